/*
 * Builds the queries and runs the writes behind the customers' cards. The list and lookup
 * functions only return SQL text with its parameters, for a caller to run; the others work on the
 * connection they are given. Deletion and rename both lock the card rows before changing them,
 * inside one transaction, and both look into the yearly receipt tables, whose names ScontriniAnno
 * builds. Card validity is decided on dates, after DataTesto has read the stored texts.
 */
#include "parties/engine/MdTessere.h"

#include <QDate>

#include "core/engine/MdLock.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// to_regclass gives NULL for a relation that does not exist instead of raising an error, so a
// missing year's table reads as false and does not abort the transaction the caller may be in.
bool esiste(db::Connection& cn, const QString& qualified) {
  return db::KnownTable(qualified) &&
         cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(qualified)}).value(0, 0).toBool();
}

}  // namespace

CondizioneSql ElencoTessere(const QString& columns, long customer) {
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbTess");
  if (customer > 0) {
    q.sql += QStringLiteral(" WHERE CODICE = $1");
    q.params << qlonglong(customer);
  }
  q.sql += QStringLiteral(" ORDER BY NOMINATIVO, NUMTESS");
  return q;
}

CondizioneSql RicercaTessere(const QString& columns, const QString& column, const QString& typed) {
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbTess WHERE ") + ComeNome(column, typed, q.params, true) +
          QStringLiteral(" ORDER BY Nominativo, NumTess");
  return q;
}

CondizioneSql ClienteTessere(long customer) {
  return {QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbClienti WHERE CODICE = $1"), {qlonglong(customer)}};
}

CondizioneSql ClienteDellaTessera(const QVariant& customer) {
  return {QStringLiteral("SELECT CODICE, NOMINATIVO, PREZZ_LIST, RICARSCON, SCONTO1 FROM tbClienti WHERE CODICE = $1"), {customer}};
}

QVariant NuovaTessera(db::Connection& cn, long customer, const QString& name, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // $3 fills both the issue date and the start of validity. The end is left blank, which
  // TesseraValida reads as no end. RETURNING gives the new key in the same statement.
  const QVariant sqz =
      cn.execute(QStringLiteral("INSERT INTO tbTess (CODICE, NOMINATIVO, DATA, DATADAL, DATAAL, NUMTESS) VALUES ($1, $2, $3, $3, '', $4) "
                                "RETURNING SQZ"),
                 {qlonglong(customer), name.trimmed(), ditta.DataLav, ditta.CnfAutoCdA.trimmed().left(15)})
          .value(0, 0);
  tx.commit();
  return sqz;
}

bool NumeroTesseraUsato(db::Connection& cn, const QString& number, const QVariant& sqz) {
  // The card's own row is left out, so keeping its number is no duplicate. A comparison with Null
  // matches no row, so sqz has to be a real key.
  return cn.execute(QStringLiteral("SELECT 1 FROM tbTess WHERE NUMTESS = $1 AND SQZ <> $2 LIMIT 1"), {number.trimmed(), sqz}).rows() > 0;
}

QString ScontriniAnno(const ContestoDitta& ditta, const QString& annoSfx) {
  return db::CheckedTableName(db::CheckedCatalog(ditta.nomeCatalogo(Db::Fatture)) + QStringLiteral(".tbMovSC") + annoSfx);
}

bool TesseraSuScontrini(db::Connection& cn, const QString& number, const ContestoDitta& ditta) {
  const QString t = ScontriniAnno(ditta, ditta.AnnoSfx);
  if (!esiste(cn, t)) return false;
  return cn.execute(QStringLiteral("SELECT 1 FROM ") + db::SafeName(t) + QStringLiteral(" WHERE NUMTESS = $1 LIMIT 1"),
                    {number.trimmed()})
             .rows() > 0;
}

int CancellaTessera(db::Connection& cn, const QVariant& sqz, const QString& number, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // The card is locked before the receipts are looked at, and the refusal with 47 returns before
  // the commit, so it deletes nothing.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbTess"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  // A receipt written since the question keeps the card too.
  if (TesseraSuScontrini(cn, number, ditta)) return 47;
  cn.execute(QStringLiteral("DELETE FROM tbTess WHERE SQZ = $1"), {sqz});
  tx.commit();
  return 0;
}

// With day first, "15/03/24" becomes "150324", then a = 15, b = 3 and y = 2024: 15 March 2024.
// Years 00 to 49 fall in 2000-2049, 50 to 99 in 1950-1999. An impossible day such as 31 February
// gives an invalid date, so callers test isValid().
QDate DataTesto(const QString& text, const ContestoDitta& ditta) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  if (t.size() != 6) return QDate();
  bool ok = false;
  t.toInt(&ok);
  if (!ok) return QDate();
  const int a = t.left(2).toInt(), b = t.mid(2, 2).toInt();
  int y = t.mid(4, 2).toInt();
  y += y < 50 ? 2000 : 1900;
  return ditta.FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

// Both ends count as valid days. A blank or unreadable start refuses the card; a blank end leaves
// it open, but an end that is filled in and unreadable refuses it.
bool TesseraValida(const QString& dataDal, const QString& dataAl, const ContestoDitta& ditta) {
  const QDate today = DataTesto(ditta.DataLav, ditta);
  const QDate from = DataTesto(dataDal, ditta);
  if (!today.isValid() || !from.isValid() || from > today) return false;
  if (dataAl.trimmed().isEmpty()) return true;
  const QDate to = DataTesto(dataAl, ditta);
  return to.isValid() && to >= today;
}

void NomCUpdt(db::Connection& cn, long customer, const QString& name, const ContestoDitta& ditta) {
  const QString newName = name.trimmed();
  const QVariantList p{newName, qlonglong(customer)};
  db::Transaction tx(cn);
  // Every row first: a card or a receipt someone holds keeps them all as they are.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbTess"), {QStringLiteral("SQZ")}, QStringLiteral("CODICE = $1"),
              {qlonglong(customer)});
  // The first pass only locks and collects the tables; no name is written until every lock is
  // held. "2024" gives the suffix "24". A year listed twice gives the same table name and is taken
  // once, and a year without a table is skipped.
  QStringList receipts;
  for (const QString& y : ditta.ListAnni) {
    const QString yy = y.trimmed().right(2);
    if (yy.size() != 2) continue;
    const QString t = ScontriniAnno(ditta, yy);
    if (receipts.contains(t) || !esiste(cn, t)) continue;
    receipts.append(t);
    // The qualified name is split at its first dot, since the lock takes catalog and table apart.
    BloccaRighe(cn, t.section(QLatin1Char('.'), 0, 0), t.section(QLatin1Char('.'), 1), {QStringLiteral("NUMERO_DOC")},
                QStringLiteral("CODICE_CF = $1"), {qlonglong(customer)});
  }
  cn.execute(QStringLiteral("UPDATE tbTess SET NOMINATIVO = $1 WHERE CODICE = $2"), p);
  for (const QString& t : receipts)
    cn.execute(QStringLiteral("UPDATE ") + db::SafeName(t) + QStringLiteral(" SET NOMIN_CF = $1 WHERE CODICE_CF = $2"), p);
  tx.commit();
}
