/*
 * Builds the SQL that lists last sale prices, recomputes a row's total, and deletes rows from
 * tbUltVend. The query builders touch no database: they return a CondizioneSql whose placeholders
 * must match the order of its parameters. The deleting functions take a connection, open their own
 * transaction and commit it as the last step before returning. Dates pass through morvo.data_iso
 * with the company's StileData, because sorting and range tests need real dates. SQZ is the row
 * key throughout: it breaks ties in the ordering and identifies rows for locking.
 */
#include "lookup/engine/MdUltimiPrezzi.h"

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdLock.h"
#include "core/engine/Denaro.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {
// Used as the OFFSET of a newest-first ordering, so of eight rows for a customer and article the
// three oldest are candidates for deletion.
constexpr int kTenuti = 5;
}  // namespace

// Placeholder numbers come from the parameter count at the time, since the customer is optional.
// In mode 99 the customer is $1, article $2, markup $3 and date style $4; in any other mode the
// article starts at $1 and the customer argument is ignored.
CondizioneSql SqlUltimiPrezzi(int mode, long article, long customer, bool markup, const ContestoDitta& ditta) {
  CondizioneSql q;
  q.sql = QStringLiteral(
      "SELECT tbUltVend.SQZ, tbUltVend.CODICE_CF AS X_CODICE_CF, tbUltVend.CODICE_PAG, tbUltVend.TIPODOC, tbUltVend.NUMDOC, "
      "tbUltVend.DATA, tbUltVend.RICARSCON, tbUltVend.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION, tbArticoli.UNITA_MIS1, "
      "tbUltVend.PREZZ_LIST, tbUltVend.PREZZ_VEND, tbUltVend.PREZZ_ORIG, tbUltVend.CAMBIO, tbUltVend.SCON_RICAR, "
      "tbUltVend.SCONTO1, tbUltVend.SCONTO2, tbUltVend.FATMLT1, tbUltVend.FATMLT2, tbUltVend.FATMLT3, tbUltVend.QUANTITA, "
      "tbUltVend.VAR, tbUltVend.VAR1, tbUltVend.OPERATORE "
      "FROM tbUltVend INNER JOIN tbArticoli ON tbUltVend.NUMERO = tbArticoli.NUMERO WHERE ");
  if (mode == 99) {
    q.params << qlonglong(customer);
    q.sql += QStringLiteral("tbUltVend.CODICE_CF = $%1 AND ").arg(q.params.size());
  }
  // Both values are appended before the text is built, hence size() - 1 for the article and size()
  // for the markup flag.
  q.params << qlonglong(article) << (markup ? 1 : 0);
  q.sql += QStringLiteral("tbUltVend.NUMERO = $%1 AND tbUltVend.RICARSCON = $%2").arg(q.params.size() - 1).arg(q.params.size());
  q.params << ditta.StileData;
  q.sql += QStringLiteral(" ORDER BY X_CODICE_CF, %1, morvo.data_iso(tbUltVend.DATA, $%2), tbUltVend.SQZ")
               .arg(ditta.CnfOrdCD == 1 ? QStringLiteral("tbArticoli.CODICE") : QStringLiteral("tbArticoli.DESCRIZION"))
               .arg(q.params.size());
  return q;
}

CondizioneSql SqlClienteUltimiPrezzi(const std::optional<qlonglong>& customer) {
  const QString cols = QStringLiteral("SELECT CODICE, NOMINATIVO, CAP, INDIRIZZO, LOCALITA, PROVINCIA, PERS_RIF, TELEFONO FROM tbClienti");
  // LIMIT 0 still yields the column layout, so the caller gets the same columns with or without a
  // customer.
  if (!customer) return {cols + QStringLiteral(" LIMIT 0"), {}};
  return {cols + QStringLiteral(" WHERE CODICE = $1"), {*customer}};
}

CondizioneSql SqlPagamentoUltimiPrezzi(const std::optional<qlonglong>& payment) {
  if (!payment) return {QStringLiteral("SELECT CODICE_PAG, TIPO FROM tbPagam LIMIT 0"), {}};
  return {QStringLiteral("SELECT CODICE_PAG, TIPO FROM tbPagam WHERE CODICE_PAG = $1"), {*payment}};
}

// NULLS LAST matters here: a descending sort would otherwise put rows with a null date first, and
// they would take places among the five kept. The count comes from the rows that RETURNING hands
// back, so held rows that were skipped are not in it.
int PotaUltimiPrezzi(db::Connection& cn, long customer, long article, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // By key, the rows beyond the five newest (date, then key); a row another
  // workstation holds stays as it is.
  const db::Result r = cn.execute(
      QStringLiteral("DELETE FROM tbUltVend WHERE SQZ IN (SELECT SQZ FROM tbUltVend WHERE CODICE_CF = $1 AND NUMERO = $2 "
                     "ORDER BY morvo.data_iso(DATA, $3) DESC NULLS LAST, SQZ DESC OFFSET $4) AND %1 RETURNING SQZ")
          .arg(SaltaBloccati(cn.DefaultDatabase(), QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")})),
      {qlonglong(customer), qlonglong(article), ditta.StileData, qlonglong(kTenuti)});
  tx.commit();
  return r.rows();
}

// ---- The window of every last sale price ---------------------------------------------

namespace {

// Has no leading SELECT; SqlUltimiPrezziMenu adds it. The alias X_CODICE_CF must stay, because the
// ORDER BY there refers to it.
const QString kSelezione = QStringLiteral(
    "tbUltVend.SQZ, tbUltVend.CODICE_CF AS X_CODICE_CF, tbUltVend.CODICE_PAG, tbUltVend.TIPODOC, tbUltVend.NUMDOC, "
    "tbUltVend.DATA, tbUltVend.RICARSCON, tbUltVend.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION, tbArticoli.UNITA_MIS1, "
    "tbUltVend.PREZZ_LIST, tbUltVend.PREZZ_VEND, tbUltVend.PREZZ_ORIG, tbUltVend.CAMBIO, tbUltVend.SCON_RICAR, "
    "tbUltVend.SCONTO1, tbUltVend.SCONTO2, tbUltVend.FATMLT1, tbUltVend.FATMLT2, tbUltVend.FATMLT3, tbUltVend.QUANTITA, "
    "tbUltVend.VAR, tbUltVend.VAR1, tbUltVend.OPERATORE "
    "FROM tbUltVend INNER JOIN tbArticoli ON tbUltVend.NUMERO = tbArticoli.NUMERO");

// A typed word as a LIKE pattern that matches it only as typed, "%" after it
// (and before it when `ovunque`).
QString parola(const QString& w, bool ovunque) { return (ovunque ? QStringLiteral("%") : QString()) + InizioLetterale(w); }

}  // namespace

// A single valid date does not count as a filter, matching the query, which needs both. A lone "%"
// does count as filled here, although it adds no condition to the query.
bool FiltroUltimiPrezzi::vuoto() const {
  return codice.trimmed().isEmpty() && descrizione.trimmed().isEmpty() && !(dal.isValid() && al.isValid()) && cliente <= 0;
}

// Conditions are collected first and joined with AND, so WHERE appears only when there is at least
// one.
CondizioneSql SqlUltimiPrezziMenu(const FiltroUltimiPrezzi& f, const ContestoDitta& ditta) {
  CondizioneSql q;
  QStringList cond;
  const QString code = f.codice.trimmed();
  if (!code.isEmpty() && code != QLatin1String("%"))
    cond << ComeRicerca(QStringLiteral("tbArticoli.CODICE"), q.parametro(parola(code, false)));
  const QString descr = f.descrizione.trimmed();
  if (!descr.isEmpty() && descr != QLatin1String("%")) {
    // Each word becomes its own condition, so later words may appear in any order: "vite ottone"
    // asks for descriptions that begin with "vite" and also contain "ottone". Repeated blanks
    // produce no empty words.
    const QStringList words = descr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i)
      cond << ComeRicerca(QStringLiteral("tbArticoli.DESCRIZION"), q.parametro(parola(words[i], i > 0)));
  }
  // BETWEEN includes both end dates; a row whose date converts to null drops out once a range is
  // given.
  if (f.dal.isValid() && f.al.isValid()) {
    const QString style = q.parametro(ditta.StileData);
    cond << QStringLiteral("morvo.data_iso(tbUltVend.DATA, %1) BETWEEN CAST(%2 AS date) AND CAST(%3 AS date)")
                .arg(style, q.parametro(f.dal.toString(Qt::ISODate)), q.parametro(f.al.toString(Qt::ISODate)));
  }
  if (f.cliente > 0) cond << QStringLiteral("tbUltVend.CODICE_CF = ") + q.parametro(f.cliente);
  QString limit;
  // The limit applies only with both switches on. With no condition and tutto false the list is
  // empty; with a condition it is capped, unless CnfLimitMgTop is zero or less. The limit's
  // parameter is taken before the sort's date style although its text comes last, which works
  // because placeholders are numbered.
  if (ditta.CnfQrySel && ditta.CnfFastExe) {
    if (cond.isEmpty() && !f.tutto)
      limit = QStringLiteral(" LIMIT 0");
    else if (!f.tutto && ditta.CnfLimitMgTop > 0)
      limit = QStringLiteral(" LIMIT ") + q.parametro(qlonglong(ditta.CnfLimitMgTop));
  }
  q.sql = QStringLiteral("SELECT ") + kSelezione;
  if (!cond.isEmpty()) q.sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
  const QString style = q.parametro(ditta.StileData);
  q.sql += QStringLiteral(" ORDER BY X_CODICE_CF, %1, morvo.data_iso(tbUltVend.DATA, %2), tbUltVend.SQZ")
               .arg(ditta.CnfOrdCD == 1 ? QStringLiteral("tbArticoli.CODICE") : QStringLiteral("tbArticoli.DESCRIZION"), style);
  q.sql += limit;
  return q;
}

// Discounts cascade, each taken from what the previous one left: list price 100 at rate 1 with 10,
// then 5 percent gives 90, then 85.5, not 85. With sconto false the same 10 percent gives 110, and
// sconto2 and sconto3 are ignored.
Denaro TotaleUltimaVendita(const PrezziUltimaVendita& p, int decimali) {
  const Denaro base = p.listino.per(Fattore::Di(p.cambio));
  Denaro t;
  if (p.sconto) {
    t = base - base.percento(Fattore::Di(p.percentuale));
    if (p.sconto2) t = t - t.percento(Fattore::Di(*p.sconto2));
    if (p.sconto3) t = t - t.percento(Fattore::Di(*p.sconto3));
  } else {
    t = base + base.percento(Fattore::Di(p.percentuale));
  }
  // A factor of zero means not set; multiplying by it would wipe out the price.
  for (double f : {p.fattore1, p.fattore2, p.fattore3})
    if (f > 0) t = t.per(Fattore::Di(f));
  // Rounding to the requested decimals comes last, so the steps above work on the unrounded
  // amount.
  return t.arrotondato(decimali);
}

void CancellaUltimoPrezzo(db::Connection& cn, qlonglong sqz) {
  db::Transaction tx(cn);
  CancellaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  tx.commit();
}

int ScaricaUltimiPrezzi(db::Connection& cn, const QList<qlonglong>& keys) {
  if (keys.isEmpty()) return 0;
  // The keys travel as one array parameter, so the statement text is the same for any number of
  // them. A key listed twice still matches its row once.
  const QVariantList params{db::ArrayText(QVector<qlonglong>(keys.begin(), keys.end()))};
  const QString where = QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))");
  db::Transaction tx(cn);
  // Check and delete share the same condition and parameters, so the rows verified are the rows
  // removed. The check must come first, inside the transaction.
  if (AltreBloccate(cn)) VerificaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")}, where, params);
  const db::Result r = cn.execute(QStringLiteral("DELETE FROM tbUltVend WHERE ") + where, params);
  tx.commit();
  return int(r.affected());
}

// Deleting must precede rounding, because the choice depends on the unrounded prices. With NumDec
// 2, 10.004 and 10.001 both round to 10.00: the 10.004 row stays even if older, and is then stored
// as 10.00. Rounding first would make them equal and let the date decide.
int ScaricaCorrispUltimiPrezzi(db::Connection& cn, const ContestoDitta& ditta) {
  const QVariant decimals = qlonglong(ditta.NumDec);
  db::Transaction tx(cn);
  // The whole table is walked: no row of it may be one another workstation edits.
  if (AltreBloccate(cn)) VerificaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbUltVend"), {QStringLiteral("SQZ")}, QStringLiteral("TRUE"));
  // Of each run of equal customer, article and rounded price, walked by the price as
  // it stood before the rounding and then by date, the last row stays: the highest
  // price, and of equal prices the newest. Rows without customer go too.
  const db::Result r = cn.execute(
      QStringLiteral("DELETE FROM tbUltVend WHERE CODICE_CF = 0 OR SQZ IN (SELECT SQZ FROM (SELECT SQZ, row_number() OVER ("
                     "PARTITION BY CODICE_CF, NUMERO, round(CAST(PREZZ_VEND AS numeric), CAST($1 AS integer)) "
                     "ORDER BY PREZZ_VEND DESC, morvo.data_iso(DATA, $2) DESC NULLS LAST, SQZ DESC) AS n "
                     "FROM tbUltVend WHERE CODICE_CF <> 0) AS t WHERE n > 1)"),
      {decimals, ditta.StileData});
  // The prices that stay, rounded half away from zero (as numeric rounds).
  cn.execute(QStringLiteral("UPDATE tbUltVend SET PREZZ_VEND = round(CAST(PREZZ_VEND AS numeric), CAST($1 AS integer)) "
                            "WHERE PREZZ_VEND IS DISTINCT FROM CAST(round(CAST(PREZZ_VEND AS numeric), CAST($1 AS integer)) AS double precision)"),
             {decimals});
  tx.commit();
  // Counts only the deleted rows; those whose price was merely rounded are not reported.
  return int(r.affected());
}
