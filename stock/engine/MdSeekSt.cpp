/*
 * Reads, adds and deletes stock layers, their detail rows and production commitments. The query
 * builders return statement text with its values kept apart as parameters and run nothing;
 * UnitaArticolo queries at once. The functions that write open a transaction, lock the rows before
 * a delete and commit last. Layers live in a table per warehouse, while detail rows share
 * tbSituaz0 and name their warehouse in RIFMAG. The article's counters are not adjusted here: they
 * keep their old values until Ricalc sums the layers again.
 */
#include "stock/engine/MdSeekSt.h"

#include <QDateTime>
#include <QRegularExpression>

#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdSituaz.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;

// Tries the form with separators first, then bare digits, where day and month need two digits:
// "5-3-24" is read, "5324" is not. Numbers that make no calendar day, such as 31-02-24, also give
// a null date, because QDate refuses them.
QDate DataDiTesto(const QString& text, const QString& fmtData) {
  static const QRegularExpression sep(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{2}|\\d{4})$"));
  static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
  const QString t = text.trimmed();
  QRegularExpressionMatch m = sep.match(t);
  if (!m.hasMatch()) m = digits.match(t);
  if (!m.hasMatch()) return QDate();
  int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
  // The length of the text decides, not its value: "49" becomes 2049 and "50" becomes 1950, while
  // "0049" stays the year 49.
  if (m.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
  const bool monthFirst = fmtData == QLatin1String("mmddyy");
  return QDate(y, monthFirst ? a : b, monthFirst ? b : a);
}

namespace {

QDateTime oggi(const ContestoDitta& ditta) { return QDateTime(DataDiTesto(ditta.DataLav, ditta.FmtData), QTime(0, 0)); }

}  // namespace

// A condition with a value appends it first, then uses the size of the list as its placeholder
// number, which keeps text and values in step. With supplier 12, a blank VAR search and a filled
// VAR1 search, the list is numero, 12, pattern, and the pattern is $3.
ElencoStrati QueryStrati(const ContestoDitta& ditta, const QString& suffisso, long numero, FiltroStrati filtro, long fornitore, const QString& cercaVar,
                         const QString& cercaVar1, bool perFornitore) {
  ElencoStrati e;
  e.params = {qlonglong(numero)};
  QString where = QStringLiteral("NUMERO = $1");
  switch (filtro) {
    case FiltroStrati::Tutti: break;
    case FiltroStrati::Impegnati: where += QStringLiteral(" AND IMPEGNATO > 0"); break;
    case FiltroStrati::Ordinati: where += QStringLiteral(" AND ORDINATO > 0"); break;
    case FiltroStrati::Liberi: where += QStringLiteral(" AND QUANTITA - IMPEGNATO > 0"); break;
  }
  if (fornitore > 0) {
    e.params.append(qlonglong(fornitore));
    where += QStringLiteral(" AND CODICE_CF = $%1").arg(e.params.size());
  }
  const struct {
    const QString& text;
    const char* column;
  } searches[] = {{cercaVar, "VAR"}, {cercaVar1, "VAR1"}};
  for (const auto& s : searches) {
    const QString t = s.text.trimmed();
    if (t.isEmpty()) continue;
    // Typed text is a value: its own "_" and "\" are characters, "*" and "%" wildcards.
    e.params.append(QLatin1Char('%') + ModelloLike(t) + QLatin1Char('%'));
    where += QStringLiteral(" AND %1 LIKE $%2").arg(QLatin1String(s.column)).arg(e.params.size());
  }
  // Undated layers come last in the supplier order and first in the plain one. SQZ settles equal
  // dates, so the list does not shuffle between two reads.
  const QString order = perFornitore ? QStringLiteral("CODICE_CF, VAR, VAR1, DATA DESC NULLS LAST, SQZ")
                                     : QStringLiteral("DATA ASC NULLS FIRST, SQZ");
  e.sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(TabellaStrati(ditta, suffisso), where, order);
  return e;
}

// The zero amounts add nothing to the sums of Ricalc, but they also make this an empty layer,
// which Ricalc with svuota deletes if it is still at zero. With CODICE_CF 0 it matches no supplier
// filter of QueryStrati.
long NuovoStrato(db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long numero, const QString& unita) {
  db::Transaction tx(cn);
  const long sqz = long(cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO, UNITA_MIS1, DATA, QUANTITA, ORDINATO, IMPEGNATO, "
                                                  "PREZZ_ACQU, VALUTA, CODICE_CF) VALUES ($1, $2, $3, 0, 0, 0, 0, 1, 0) RETURNING SQZ")
                                       .arg(TabellaStrati(ditta, suffisso)),
                                   {qlonglong(numero), unita, oggi(ditta)})
                            .value(0, 0)
                            .toLongLong());
  tx.commit();
  return sqz;
}

// The suffix goes into RIFMAG, which together with SQZ is how DettagliStrato and EliminaStrato
// find the row again. At quantity 0 the row changes no sum.
long NuovoDettaglio(db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long sqz, long numero) {
  // The layer's warehouse is the row's: refused when it is no warehouse.
  TabellaStrati(ditta, suffisso);
  db::Transaction tx(cn);
  const long sqz1 = long(cn.execute(QStringLiteral("INSERT INTO %1 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, DATA, QUANTITA) "
                                                   "VALUES ($1, $2, $3, 'C', 0, $4, 0) RETURNING SQZ1")
                                        .arg(TabellaDettaglioStrati(ditta)),
                                    {suffisso, qlonglong(sqz), qlonglong(numero), oggi(ditta)})
                             .value(0, 0)
                             .toLongLong());
  tx.commit();
  return sqz1;
}

// One date parameter fills both DATAIMP and DATACONS, and QTAPROD 0 leaves the total that Ricalc
// takes from this table unchanged.
long NuovoImpegno(db::Connection& cn, const ContestoDitta& ditta, long numero) {
  db::Transaction tx(cn);
  const QDate d = DataDiTesto(ditta.DataLav, ditta.FmtData);
  const long sqz = long(cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO, TIPO, RIFLANCCAR, DATAIMP, DATACONS, RIFORDCLI, QTAPROD) "
                                                  "VALUES ($1, 'C', 0, $2, $2, 0, 0) RETURNING SQZ")
                                       .arg(TabellaImpegni(ditta)),
                                   {qlonglong(numero), d})
                            .value(0, 0)
                            .toLongLong());
  tx.commit();
  return sqz;
}

void EliminaStrato(db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long sqz) {
  // Built before the transaction opens: this call refuses a bad suffix, and the same suffix is
  // appended to a table name for the layer's lock below.
  const QString sit = TabellaStrati(ditta, suffisso);
  const QString catalogo = proposta::CatalogoArticoli(ditta);
  db::Transaction tx(cn);
  const QVariantList dettaglio{suffisso, qlonglong(sqz)};
  const QString dove = QStringLiteral("RIFMAG = $1 AND SQZ = $2");
  // Every row first: one that another workstation holds stops it whole.
  BloccaRighe(cn, catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")}, dove, dettaglio);
  // Details first, then the layer: Ricalc takes its locks in the same order.
  BloccaRighe(cn, catalogo, QStringLiteral("tbSituaz") + suffisso, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
              {qlonglong(sqz)});
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(TabellaDettaglioStrati(ditta), dove), dettaglio);
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(sit), {qlonglong(sqz)});
  tx.commit();
}

// SQZ1 alone finds the row, so no warehouse is asked for. The layer's own ORDINATO and IMPEGNATO
// are not changed here, though ControllaStrati compares them with the detail sums.
void EliminaDettaglio(db::Connection& cn, const ContestoDitta& ditta, long sqz1) {
  db::Transaction tx(cn);
  BloccaRighe(cn, proposta::CatalogoArticoli(ditta), QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")}, QStringLiteral("SQZ1 = $1"),
              {qlonglong(sqz1)});
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ1 = $1").arg(TabellaDettaglioStrati(ditta)), {qlonglong(sqz1)});
  tx.commit();
}

// The article's QTAPROD keeps its old total until Ricalc runs with qtaProd set.
void EliminaImpegno(db::Connection& cn, const ContestoDitta& ditta, long sqz) {
  db::Transaction tx(cn);
  BloccaRighe(cn, proposta::CatalogoArticoli(ditta), QStringLiteral("tbImpProd"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
              {qlonglong(sqz)});
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(TabellaImpegni(ditta)), {qlonglong(sqz)});
  tx.commit();
}

// ---- The statements of the window ---------------------------------------------------

CondizioneSql FornitoriSeekSt() { return CondizioneSql{QStringLiteral("SELECT CODICE FROM tbFornitori LIMIT 0"), {}}; }

CondizioneSql FornitoreStrato(const QVariant& fornitore) {
  return CondizioneSql{QStringLiteral("SELECT NOMINATIVO, VALUTA FROM tbFornitori WHERE CODICE = $1"), {fornitore}};
}

CondizioneSql DettagliVuotiSeekSt() { return CondizioneSql{QStringLiteral("SELECT SQZ FROM tbSituaz0 LIMIT 0"), {}}; }

CondizioneSql ImpegniVuotiSeekSt() { return CondizioneSql{QStringLiteral("SELECT SQZ FROM tbImpProd LIMIT 0"), {}}; }

// SQZ alone is not enough here, since tbSituaz0 holds the details of more than one warehouse.
CondizioneSql DettagliStrato(const QString& suffisso, long sqz) {
  return CondizioneSql{QStringLiteral("SELECT * FROM ") + db::SafeName(QStringLiteral("tbSituaz0")) +
                        QStringLiteral(" WHERE RIFMAG = $1 AND SQZ = $2 ORDER BY TIPO, RIFORD, DATA, SQZ1"),
                    {suffisso, qlonglong(sqz)}};
}

// Commitments without a delivery date sort last, the PostgreSQL default for an ascending order.
CondizioneSql ImpegniArticolo(long numero) {
  return CondizioneSql{QStringLiteral("SELECT * FROM ") + db::SafeName(QStringLiteral("tbImpProd")) +
                        QStringLiteral(" WHERE NUMERO = $1 ORDER BY DATACONS, SQZ"),
                    {qlonglong(numero)}};
}

CondizioneSql ComponentiDistinta(long numero) {
  return CondizioneSql{QStringLiteral("SELECT SQZ, NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA, UNITA_MIS1, VAR, VAR1 "
                                   "FROM tbDistt WHERE NUMERO = $1 ORDER BY SQZ"),
                    {qlonglong(numero)}};
}

QVariant UnitaArticolo(db::Connection& cn, long numero) {
  const db::Result r = cn.execute(QStringLiteral("SELECT UNITA_MIS1 FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numero)});
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}
