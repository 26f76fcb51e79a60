/*
 * Composes the SQL that lists, searches and filters parties, and checks whether an invoice's open
 * item is closed. Nearly everything here returns text, with its parameters where it has them, for
 * the caller to run; PartitaChiusa takes a connection and queries by itself. The kind letter picks
 * the table, through TabellaCF for the typed search and through separate branches in SqlSeekCF.
 * Where no rows are wanted at first, LIMIT 0 still gives the caller a result with its columns.
 */
#include "parties/engine/MdRicercaCF.h"

#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"

using namespace morvo;

QString CFApreMin(QString& colonne, const QString& flags, const QString& tabella, bool fastExe, bool qrySelCF,
                  Errore& errore) {
  const QString table = tabella.trimmed();
  const QString kind = table.toUpper();
  const bool agents = kind == QLatin1String("TBAGENTI");
  QString sql = QStringLiteral("SELECT ");
  if (agents) {
    sql += QStringLiteral("CODICE_AG, NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, CODICEPLUS");
  } else {
    sql += QStringLiteral(
        "CODICE, NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, CODICEPLUS, FIDO, PRIVATO, PART_IVA, COD_FISC, ESTERO, "
        "SOSP_CF, GESTPART, RITENUTA");
    if (kind == QLatin1String("TBCLIENTI")) sql += QStringLiteral(", RICARSCON");
  }
  // The caller's extra columns are read here, before the end of the function overwrites the same
  // variable with the whole statement. A caller that reuses the variable must refill it before the
  // next call.
  if (!colonne.isEmpty()) sql += QStringLiteral(", ") + colonne;
  // The agents' table has no payment, VAT or price columns.
  if (!agents && flags.mid(0, 1) == QLatin1String("1"))
    sql += QStringLiteral(", CODICE_PAG, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, FORZALIQ, VALUTA");
  // mid() past the end gives an empty string, so short flags simply add nothing: "1" adds the
  // payment columns alone, "01" the price columns alone.
  if (!agents && flags.mid(1, 1) == QLatin1String("1")) {
    sql += QStringLiteral(", PREZZ_LIST, SCONTO, SCONTO1, FATTMAGG, FATMLT");
    if (kind != QLatin1String("TBFORNITORI")) sql += QStringLiteral(", ULTVEND");
  }
  Sezione sect(QStringLiteral("Sect. CFApreMin()"), errore);
  sect.run([&] {
    if (table.isEmpty()) return 0;
    // The name is joined to the text as it stands, so this check has to come before both FROM
    // forms.
    db::CheckedTableName(table);
    // An empty list keeps the table's name, so the caller's WHERE and ORDER BY
    // (qualified or not) still apply to it.
    if (fastExe && qrySelCF)
      sql += QStringLiteral(" FROM (SELECT * FROM ") + table + QStringLiteral(" LIMIT 0) AS ") + table;
    else
      sql += QStringLiteral(" FROM ") + table;
    return 0;
  });
  colonne = sql;
  return sql;
}

QString TabellaCF(const QString& kind) {
  if (kind == QLatin1String("C")) return QStringLiteral("tbClienti");
  if (kind == QLatin1String("A")) return QStringLiteral("tbAgenti");
  return QStringLiteral("tbFornitori");
}

// The filter is chosen from the code first, and the kind then decides whether it is used. "C" with
// code 211 gives SELECT * FROM tbClienti WHERE RICARSCON = 1 ORDER BY NOMINATIVO; agents, carriers
// and withholding suppliers take their fixed table text and drop the filter.
CondizioneSql SqlSeekCF(const QString& kind, const QString& code, const ContestoDitta& ditta, bool* utente) {
  QString filter;
  bool user = false;
  const QString c = code.trimmed();
  if (c == QLatin1String("70") || c == QLatin1String("71"))
    filter = QStringLiteral("ISO IS NOT NULL AND RTRIM(ISO) <> 'IT'");
  else if (c == QLatin1String("211"))
    filter = QStringLiteral("RICARSCON = 1");
  // The company's condition is a fallback: a customer list opened with code 70 already has its ISO
  // filter, so the stored text is not used and utente stays false.
  if ((kind == QLatin1String("C") || kind == QLatin1String("F")) && filter.isEmpty() && !ditta.CnfQryIntegrCF.trimmed().isEmpty()) {
    filter = ditta.CnfQryIntegrCF.trimmed();
    user = true;
  }
  if (!filter.isEmpty()) filter = QStringLiteral(" WHERE ") + filter;
  QString table;
  if (kind == QLatin1String("C"))
    table = QStringLiteral("tbClienti") + filter;
  else if (kind == QLatin1String("A")) {
    table = QStringLiteral("tbAgenti");
    user = false;
  } else if (kind == QLatin1String("F"))
    table = QStringLiteral("tbFornitori") + filter;
  else if (kind == QLatin1String("V")) {
    table = QStringLiteral("tbFornitori WHERE VETTORE = 1");
    user = false;
  } else {
    table = QStringLiteral("tbFornitori WHERE RITENUTA = 1");
    user = false;
  }
  QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY NOMINATIVO");
  if (ditta.CnfFastExe && ditta.CnfQrySelCF) sql += QStringLiteral(" LIMIT 0");
  if (utente) *utente = user;
  return {sql, {}};
}

CondizioneSql RicercaCF(const QString& kind, const QString& field, const QString& typed, const ContestoDitta& ditta) {
  QString extra;
  if (kind == QLatin1String("V")) extra = QStringLiteral("VETTORE = 1 AND ");
  if (kind == QLatin1String("R")) extra = QStringLiteral("RITENUTA = 1 AND ");
  // The checked column serves twice, in the condition and in the ORDER BY.
  const QString f = db::SafeColumn(field);
  // Whatever apostrophe the name was stored or typed with.
  CondizioneSql q{QStringLiteral("SELECT * FROM ") + TabellaCF(kind) + QStringLiteral(" WHERE ") + extra +
                      ComeRicerca(f, QStringLiteral("$1")) + QStringLiteral(" ORDER BY ") + f,
                  {typed + QLatin1Char('%')}};
  // An empty text leaves a bare % as the pattern, which narrows nothing, so CnfFastExe avoids
  // reading the whole table.
  if (typed.isEmpty() && ditta.CnfFastExe) q.sql += QStringLiteral(" LIMIT 0");
  return q;
}

// The LIKE form ends inside an open quote, as in NOMINATIVO LIKE ', so the caller must add both
// the rest of the pattern and the closing quote. The = form opens no quote.
QString CriterioCF(const QString& field, bool uguale) {
  return field + (uguale ? QStringLiteral(" = ") : QStringLiteral(" LIKE '"));
}

QString CriterioCodiceCF(qlonglong codice) { return QStringLiteral("CODICE_CF = ") + QString::number(codice); }

// Trimmed first, then quoted: L'ORA becomes NOMINATIVO = 'L''ORA'.
QString CriterioNominativo(const QString& nominativo) {
  QString n = nominativo.trimmed();
  return QStringLiteral("NOMINATIVO = '") + n.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

CondizioneSql ValuteCF() { return {QStringLiteral("SELECT CODICE FROM tbValute"), {}}; }

CondizioneSql EmailCF() { return {QStringLiteral("SELECT SQZ FROM tbEmailC LIMIT 0"), {}}; }

// A customer that does not convert to a number, Null included, is searched as code 0.
CondizioneSql EmailFattureCF(const QVariant& customer) {
  return {QStringLiteral("SELECT EMAIL FROM tbEmailC WHERE CODICE = $1 AND SENDFATMAIL = 1 ORDER BY SQZ"),
          {customer.toLongLong()}};
}

bool PartitaChiusa(const ContestoDitta& ditta, const QVariant& numero, const QString& data, double causa) {
  const db::ConnectionInfo anni = ditta.catalogo(Db::Anni).info();
  auto cn = db::Acquire(anni);
  // The order matters: the table is looked for only once the catalog is known to exist.
  // to_regclass gives Null for a missing table instead of raising an error, so a company without
  // tbPartite ends in false.
  if (!schema::CatalogExists(*cn, anni.catalog) ||
      !cn->execute(QStringLiteral("SELECT to_regclass('tbPartite') IS NOT NULL")).value(0, 0).toBool())
    return false;
  const db::Result r = cn->execute(
      QStringLiteral("SELECT PAGATO, LIQUID FROM tbPartite WHERE NUMDOC = $1 AND DATADOC = $2 AND SOGGETTO = 0 AND NUMCAUS = $3 LIMIT 1"),
      {numero, data, causa});
  // The row count is tested before the values are read. An invoice with no matching row counts as
  // not closed, and either flag alone is enough to close it.
  return r.rows() > 0 && (Vero(r.value(0, 0)) || Vero(r.value(0, 1)));
}

CondizioneSql CausaleMagazzinoCF(int code) {
  return {QStringLiteral("SELECT * FROM tbCausaliMg WHERE CODICE_CAUS = $1"), {code}};
}

CondizioneSql PagamentoDocumentoCF(int payment) {
  return {QStringLiteral("SELECT CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP FROM tbPagam WHERE CODICE_PAG = $1"), {payment}};
}

CondizioneSql PagamentoCF(int payment) {
  return {QStringLiteral("SELECT TIPO, TP, NUMERO_RATE FROM tbPagam WHERE CODICE_PAG = $1"), {payment}};
}
