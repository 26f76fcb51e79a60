#include "parties/engine/MdTessere.h"

#include <QDate>

#include "core/engine/MdConn.h"
#include "core/engine/MdLock.h"
#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

QString catalogoDitta(const QString& base) { return InfoPath(PathDitta + base + QStringLiteral(".mdf")).catalog; }

bool esiste(db::Connection& cn, const QString& qualified) {
  return db::KnownTable(qualified) &&
         cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(qualified)}).value(0, 0).toBool();
}

}  // namespace

QVariant NuovaTessera(db::Connection& cn, long customer, const QString& name) {
  db::Transaction tx(cn);
  const QVariant sqz =
      cn.execute(QStringLiteral("INSERT INTO tbTess (CODICE, NOMINATIVO, DATA, DATADAL, DATAAL, NUMTESS) VALUES ($1, $2, $3, $3, '', $4) "
                                "RETURNING SQZ"),
                 {qlonglong(customer), name.trimmed(), DataLav, CnfAutoCdA.trimmed().left(15)})
          .value(0, 0);
  tx.commit();
  return sqz;
}

bool NumeroTesseraUsato(db::Connection& cn, const QString& number, const QVariant& sqz) {
  return cn.execute(QStringLiteral("SELECT 1 FROM tbTess WHERE NUMTESS = $1 AND SQZ <> $2 LIMIT 1"), {number.trimmed(), sqz}).rows() > 0;
}

QString ScontriniAnno(const QString& annoSfx) {
  return db::CheckedTableName(db::CheckedCatalog(catalogoDitta(QStringLiteral("FATTURE"))) + QStringLiteral(".tbMovSC") + annoSfx);
}

bool TesseraSuScontrini(db::Connection& cn, const QString& number) {
  const QString t = ScontriniAnno(AnnoSfx);
  if (!esiste(cn, t)) return false;
  return cn.execute(QStringLiteral("SELECT 1 FROM ") + db::SafeName(t) + QStringLiteral(" WHERE NUMTESS = $1 LIMIT 1"),
                    {number.trimmed()})
             .rows() > 0;
}

int CancellaTessera(db::Connection& cn, const QVariant& sqz, const QString& number) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbTess"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  // A receipt written since the question keeps the card too.
  if (TesseraSuScontrini(cn, number)) return 47;
  cn.execute(QStringLiteral("DELETE FROM tbTess WHERE SQZ = $1"), {sqz});
  tx.commit();
  return 0;
}

QDate DataTesto(const QString& text) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  if (t.size() != 6) return QDate();
  bool ok = false;
  t.toInt(&ok);
  if (!ok) return QDate();
  const int a = t.left(2).toInt(), b = t.mid(2, 2).toInt();
  int y = t.mid(4, 2).toInt();
  y += y < 50 ? 2000 : 1900;
  return FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

bool TesseraValida(const QString& dataDal, const QString& dataAl, const QString& dataLav) {
  const QDate today = DataTesto(dataLav);
  const QDate from = DataTesto(dataDal);
  if (!today.isValid() || !from.isValid() || from > today) return false;
  if (dataAl.trimmed().isEmpty()) return true;
  const QDate to = DataTesto(dataAl);
  return to.isValid() && to >= today;
}

void NomCUpdt(db::Connection& cn, long customer, const QString& name, const QStringList& years) {
  const QString newName = name.trimmed();
  const QVariantList p{newName, qlonglong(customer)};
  db::Transaction tx(cn);
  // Every row first: a card or a receipt someone holds keeps them all as they are.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbTess"), {QStringLiteral("SQZ")}, QStringLiteral("CODICE = $1"),
              {qlonglong(customer)});
  QStringList receipts;
  for (const QString& y : years) {
    const QString yy = y.trimmed().right(2);
    if (yy.size() != 2) continue;
    const QString t = ScontriniAnno(yy);
    if (receipts.contains(t) || !esiste(cn, t)) continue;
    receipts.append(t);
    BloccaRighe(cn, t.section(QLatin1Char('.'), 0, 0), t.section(QLatin1Char('.'), 1), {QStringLiteral("NUMERO_DOC")},
                QStringLiteral("CODICE_CF = $1"), {qlonglong(customer)});
  }
  cn.execute(QStringLiteral("UPDATE tbTess SET NOMINATIVO = $1 WHERE CODICE = $2"), p);
  for (const QString& t : receipts)
    cn.execute(QStringLiteral("UPDATE ") + db::SafeName(t) + QStringLiteral(" SET NOMIN_CF = $1 WHERE CODICE_CF = $2"), p);
  tx.commit();
}
