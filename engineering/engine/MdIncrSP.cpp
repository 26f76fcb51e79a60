/*
 * Builds the SELECTs of the increment lists as text plus bound values, and runs the insert and the
 * delete on tbSdPrdIncr itself. The functions that return a CondizioneSql never touch a
 * connection, so the caller decides where each statement runs. The two writers open their own
 * transaction and commit as the last database step, so an exception on the way leaves the table as
 * it was.
 */
#include "engineering/engine/MdIncrSP.h"

#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

CondizioneSql ClientiIncrSP(const QString& campi, const QString& colonna, const QString& testo, bool vuoto) {
  // Anything but CODICE, in whatever case, falls back to NOMINATIVO, so the caller's column name
  // never reaches the SQL text.
  const bool codice = colonna.compare(QLatin1String("CODICE"), Qt::CaseInsensitive) == 0;
  const QString col = codice ? QStringLiteral("CODICE") : QStringLiteral("NOMINATIVO");
  // WHERE false returns no rows but still describes the columns of `campi`, so the result keeps
  // its layout.
  if (vuoto) return {QStringLiteral("SELECT %1 FROM tbClienti WHERE false").arg(campi), {}};
  const QString t = testo.trimmed();
  if (t.isEmpty()) return {QStringLiteral("SELECT %1 FROM tbClienti ORDER BY %2").arg(campi, codice ? col : QStringLiteral("NOMINATIVO")), {}};
  if (codice) {
    bool ok = false;
    // Going through a number drops leading zeros before the prefix is built: "007" gives "7%",
    // which finds 7, 70 and 712, while "12a" does not parse and finds nothing.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) return {QStringLiteral("SELECT %1 FROM tbClienti WHERE false").arg(campi), {}};
    return {QStringLiteral("SELECT %1 FROM tbClienti WHERE CAST(CODICE AS text) LIKE $1 ORDER BY CODICE").arg(campi),
            {QString::number(n) + QLatin1Char('%')}};
  }
  return {QStringLiteral("SELECT %1 FROM tbClienti WHERE %2 ORDER BY NOMINATIVO").arg(campi, ComeRicerca(QStringLiteral("NOMINATIVO"), QStringLiteral("$1"))),
          {InizioLetterale(t)}};
}

CondizioneSql IncrementiCliente(qlonglong cliente) {
  return {QStringLiteral("SELECT * FROM tbSdPrdIncr WHERE CODICE_CF = $1 ORDER BY LOTTO, DATA2, CODICE_MAT, SQZ"), {cliente}};
}

CondizioneSql MaterialiIncrSP() { return {QStringLiteral("SELECT CODICE, XXX FROM tbMateriali ORDER BY XXX"), {}}; }

qlonglong NuovoIncrementoSP(db::Connection& cn, qlonglong cliente, const QString& dataLav) {
  db::Transaction tx(cn);
  // RETURNING hands back the key of this very insert, whatever other connections add meanwhile.
  const qlonglong sqz =
      cn.execute(QStringLiteral("INSERT INTO tbSdPrdIncr (CODICE_CF, DATA1) VALUES ($1, $2) RETURNING SQZ"), {cliente, dataLav}).value(0, 0).toLongLong();
  tx.commit();
  return sqz;
}

void CancellaIncrementoSP(db::Connection& cn, qlonglong sqz) {
  db::Transaction tx(cn);
  CancellaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbSdPrdIncr"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  tx.commit();
}

QString NotaIncrSP(const QString& nota) { return nota.left(20); }

QString InizioIncrSP(const QString& data1, const QString& dataLav) { return data1.trimmed().isEmpty() ? dataLav : data1; }
