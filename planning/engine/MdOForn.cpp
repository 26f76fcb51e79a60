/*
 * Serves the window that turns the purchase proposals of a plan (tbOrdForn) into orders: the
 * arithmetic of a row's total and discount, the checks before the orders are prepared and issued,
 * the statements behind its lists, and the change of supplier. The statements are only built here,
 * with their parameters, and run by the caller. PreparaOrdiniOForn and EmettiOrdiniOForn hand the
 * real work to PianiffOF1 and PianiffOF2 and gather refusals in EsitoOForn, apart from the return
 * code.
 */
#include "planning/engine/MdOForn.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QStringList>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "parties/engine/MdRicercaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

double tondo(double v, int decimali) {
  const double f = std::pow(10.0, std::clamp(decimali, 0, 10));
  return std::round(v * f) / f;
}

// a factor of 0 or none would make every total and discount 0 or a division by zero
Fattore fattore(const QVariant& v) {
  const Fattore f = v.isNull() ? Fattore() : Fattore::DaValore(v);
  return f.zero() ? Fattore::Di(1) : f;
}

// Capped at the decimals Denaro itself holds.
int decimaliDenaro(int decimali) { return std::clamp(decimali, 0, Denaro::kDecimali); }

}  // namespace

// The price is converted by the currency factor, then discounted and rounded; cnfDC decides
// whether the quantity comes in before or after the rounding. At 1.4 for 3 pieces with no
// decimals, before gives 4.2 and so 4, after gives 1 times 3, so 3. With cnfNoFatMlt at 4 the
// quantity is left out and the result is for one piece.
Denaro TotaleOForn(const RigaOForn& r, int cnfNoFatMlt, bool cnfDC, int decimali) {
  const int dec = decimaliDenaro(decimali);
  // Written as a negation so that a quantity that is not a number is turned away too, along with 0
  // and negatives.
  if (!(r.quantita > 0) || r.prezzo.zero()) return Denaro();
  const Fattore q = Fattore::Di(r.quantita);
  Denaro t = r.prezzo.per(fattore(r.valuta));
  if (cnfNoFatMlt != 4 && cnfDC) t = t.per(q);
  // Each discount is taken on what the one before has left: 200 less 10% is 180, less a further 5%
  // is 171, not 170.
  t -= t.percento(Fattore::Di(r.sconto));
  if (!r.sconto1.isNull()) t -= t.percento(Fattore::DaValore(r.sconto1));
  if (!r.sconto2.isNull()) t -= t.percento(Fattore::DaValore(r.sconto2));
  t = t.arrotondato(dec);
  if (cnfNoFatMlt != 4 && !cnfDC) return t.per(q, dec);
  return t;
}

double ScontoDaTotaleOForn(const Denaro& totale, const RigaOForn& r, int decimali) {
  // A total of 0 gives no discount rather than 100%. The tests on price and quantity also keep a
  // zero out of the division below.
  if (totale.zero() || r.prezzo.zero() || r.quantita == 0) return 0;
  // the total is of the whole row: it is weighed against the row's undiscounted
  // amount, not the price of one piece (a total of 150 on two pieces at 100 is 25%)
  const Denaro lordo = r.prezzo.per(fattore(r.valuta)).per(Fattore::Di(r.quantita));
  // A total equal to the gross amount or above it is no discount. The row's present discounts play
  // no part: the result is one percentage on the gross.
  if (!(totale < lordo)) return 0;
  const double d = 100 * totale.comeDouble() / lordo.comeDouble() - 100;
  // a negative total would give a discount above 100 %
  if (std::fabs(d) > 100) return 0;
  return tondo(std::fabs(d), decimali);
}

int PreparaOrdiniOForn(db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF1& in, EsitoOForn& out) {
  out = EsitoOForn{};
  const QString t = db::SafeName(ditta.nomeCatalogo(Db::Produz).toLower() + QStringLiteral(".tbOrdForn"));
  // One statement gives both counts: the open proposals of the plan, and those among them without
  // a supplier, null or 0.
  const db::Result r = cn.execute(
      QStringLiteral("SELECT count(*), count(*) FILTER (WHERE COALESCE(CODICE_CF, 0) = 0) FROM %1 WHERE CODPIAN = $1 AND ELAB = 0").arg(t),
      {in.piano});
  if (r.value(0, 0).toLongLong() == 0) {
    // A refusal returns 0 like a success, so the caller must look at `rifiuto` before using the
    // groups.
    out.rifiuto = 145;
    return 0;
  }
  if (r.value(0, 1).toLongLong() > 0) {
    out.rifiuto = 707;
    return 0;
  }
  return PianiffOF1(cn, ditta, in, out.gruppi);
}

QString TipoEmissioneOForn(int oflanccar) {
  // 2 is tested first because it would also pass the test for positive values.
  if (oflanccar == 2) return QStringLiteral("RC");
  if (oflanccar > 0) return QStringLiteral("OF");
  return QString();
}

int EmettiOrdiniOForn(db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF2& in, EsitoOForn& out) {
  out = EsitoOForn{};
  const int r = PianiffOF2(cn, ditta, in, out.ordini);
  // The refusal found inside the issue is brought up to the outer result, where PreparaOrdiniOForn
  // puts its own.
  out.rifiuta(out.ordini.rifiuto, out.ordini.testoRifiuto);
  return r;
}

CondizioneSql PianiOForn() { return {QStringLiteral("SELECT * FROM tbPianoP ORDER BY CODICE"), {}}; }

// Gives the columns of a table with no rows. A name not in the list falls back to tbOrdForn.
CondizioneSql VuotoOForn(const QString& tabella) {
  static const QStringList noti{QStringLiteral("tbPianif"), QStringLiteral("tbOrdForn"), QStringLiteral("tbTracc1"),
                                QStringLiteral("tbFornitori")};
  // only the window's own tables: the name goes into the text
  const QString t = noti.contains(tabella) ? tabella : QStringLiteral("tbOrdForn");
  return {QStringLiteral("SELECT * FROM %1 WHERE false").arg(t), {}};
}

CondizioneSql ImpostazioniOForn(int piano) {
  return {QStringLiteral("SELECT CODICE, CODPIAN, UNICOLANC, RAGGRUP, RAGGCODP, INSNOTE, DEPOSITO FROM tbPianif WHERE CODPIAN = $1 "
                         "ORDER BY CODICE"),
          {piano}};
}

CondizioneSql RigaImpostazioniOForn(int codice) {
  return {QStringLiteral("SELECT * FROM tbPianif WHERE CODICE = $1"), {codice}};
}

// At most one row, to see whether the plan has proposals at all; ELAB is not tested, so issued
// ones count too.
CondizioneSql SondaProposteOForn(int piano) {
  return {QStringLiteral("SELECT * FROM tbOrdForn WHERE CODPIAN = $1 ORDER BY SQZ LIMIT 1"), {piano}};
}

namespace {
// In the date range of ProposteOForn the null this gives for such a text satisfies no BETWEEN, so
// the row is left out.
QString dataReale(const QString& col) {
  // "ddmmyy" as a date; a text that is no date sorts last instead of failing the list
  return QStringLiteral("(CASE WHEN %1 ~ '^[0-9]{6}$' THEN to_date(%1, 'DDMMYY') END)").arg(col);
}
}  // namespace

CondizioneSql ProposteOForn(const CriteriOForn& c) {
  CondizioneSql q;
  q.params << c.piano;
  QString w = QStringLiteral("CODPIAN = $1 AND ELAB = 0");
  const auto data = [](const QString& s) {
    const QString d = QString(s).remove(QLatin1Char('-')).trimmed();
    // "15-03-24" loses its dashes and becomes "15032024". The century is fixed at 20; an
    // incomplete text gives an invalid date.
    return QDate::fromString(d.left(4) + QStringLiteral("20") + d.mid(4, 2), QStringLiteral("ddMMyyyy"));
  };
  const QDate dal = data(c.dal), al = data(c.al);
  // Both ends are needed, or the dates do not filter at all. $2 and $3 can be fixed because only
  // the plan comes before them.
  if (dal.isValid() && al.isValid()) {
    q.params << dal << al;
    w += QStringLiteral(" AND %1 BETWEEN $2 AND $3").arg(dataReale(QStringLiteral("DATACONS")));
  }
  if (!c.articolo.trimmed().isEmpty()) {
    q.params << c.articolo.trimmed();
    // The number is taken after the value is appended: the article is $4 when the dates are there,
    // $2 when they are not.
    w += QStringLiteral(" AND CODICE = $%1").arg(q.params.size());
  }
  if (c.fornitore != 0) {
    q.params << qlonglong(c.fornitore);
    w += QStringLiteral(" AND CODICE_CF = $%1").arg(q.params.size());
  }
  // SQZ closes the order so that rows alike in everything else keep a steady place.
  const QString ordine = c.perSqz ? QStringLiteral("SQZ")
                                  : QStringLiteral("CODICE_CF, CODICE1, %1, CODICE, SQZ").arg(dataReale(QStringLiteral("DATACONS")));
  q.sql = QStringLiteral("SELECT * FROM tbOrdForn WHERE %1 ORDER BY %2").arg(w, ordine);
  return q;
}

CondizioneSql FornitoreOForn(long codice) {
  return {QStringLiteral("SELECT CODICE, NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA FROM tbFornitori WHERE CODICE = $1"),
          {qlonglong(codice)}};
}

CondizioneSql ElencoFornitoriOForn(const ContestoDitta& ditta, Errore& errore) {
  // the second address too: the picker's "Altra Sede" shows it
  QString colonne = QStringLiteral("NOMINATIVO1, INDIRIZZO1, CAP1, LOCALITA1, PROVINCIA1");
  const QString sql = CFApreMin(colonne, QStringLiteral("00"), QStringLiteral("tbFornitori"), ditta.CnfFastExe, ditta.CnfQrySelCF, errore);
  return {sql + QStringLiteral(" ORDER BY NOMINATIVO"), {}};
}

// Changes the supplier on all the given rows or on none. The first of `righe` is the proposal
// itself and must still be open; the others are changed whatever their ELAB.
int CambiaFornitoreOForn(db::Connection& cn, const ContestoDitta& ditta, const QVector<qlonglong>& righe, long fornitore,
                         Errore& errore) {
  errore = Errore{};
  // Also guards righe.first() below, which needs at least one element.
  if (righe.isEmpty()) return 0;
  Sezione sect(QStringLiteral("Sect. CambFornOF()"), errore);
  return sect.run([&]() -> int {
    const QString catProd = ditta.nomeCatalogo(Db::Produz);
    const QString t = db::SafeName(catProd.toLower() + QStringLiteral(".tbOrdForn"));
    const QString arr = db::ArrayText(righe);
    db::Transaction tx(cn);
    // a row held for an edit elsewhere stops the whole change; one an operation of
    // another workstation is writing is waited for
    BloccaRigheAttese(cn, catProd, QStringLiteral("tbOrdForn"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS bigint[]))"),
                      {arr});
    // the proposal must still be open: an issued one keeps the supplier of its order
    const db::Result r = cn.execute(QStringLiteral("UPDATE %1 SET CODICE_CF = $2 WHERE SQZ = ANY(CAST($1 AS bigint[])) AND "
                                                   "(ELAB = 0 OR SQZ <> $3) RETURNING SQZ")
                                        .arg(t),
                                    {arr, qlonglong(fornitore), righe.first()});
    // RETURNING lists the rows really changed. If 7 is the proposal and was issued meanwhile, {7,
    // 8, 9} returns only 8 and 9: the error leaves before the commit, and their change does not
    // stand either.
    bool proposta = false;
    for (int i = 0; i < r.rows(); ++i) proposta = proposta || r.value(i, 0).toLongLong() == righe.first();
    if (!proposta)
      throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CambFornOF"),
                       QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
    tx.commit();
    return 0;
  });
}
