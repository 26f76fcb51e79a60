#include "planning/engine/MdRicPianif.h"

#include "planning/engine/MdPianiProd.h"

namespace {

QString dataCons(const ContestoDitta& ditta) { return QStringLiteral("morvo.data_iso(DATACONS, %1) NULLS LAST").arg(ditta.StileData); }

}  // namespace

CondizioneSql RigheOrdinateInpP(const ContestoDitta& ditta, int codice, int tipo, const QString& campo) {
  const QString c = campo.trimmed().toUpper();
  const QString d = dataCons(ditta);
  QString ordine;
  if (c == QLatin1String("CODART1"))
    ordine = QStringLiteral("CODART1, %1, CODART").arg(d);
  else if (c == QLatin1String("CODART"))
    ordine = QStringLiteral("CODART, %1").arg(d);
  else if (c == QLatin1String("DESCRIZION"))
    ordine = QStringLiteral("DESCRIZION, %1").arg(d);
  else if (c == QLatin1String("CODICE_CF"))
    ordine = QStringLiteral("CODICE_CF, %1").arg(d);
  else
    return {};
  // the line's key last: lines equal in the order keep one order every time
  return {QStringLiteral("SELECT * FROM tbPianiff WHERE CODICE = $1 AND TIPOELAB = $2 AND ELAB = 0 ORDER BY ") + ordine +
              QStringLiteral(", SQZ"),
          {codice, tipo}};
}

CondizioneSql RigheCondizioniInpP(const ContestoDitta& ditta, int codice, int tipo, const QString& condizione, bool perSqz) {
  if (condizione.trimmed().isEmpty()) return RigheInpP(ditta, codice, tipo, perSqz);
  const QString ordine = perSqz ? QStringLiteral("SQZ") : QStringLiteral("CODART1, %1, CODART, SQZ").arg(dataCons(ditta));
  // the key and the type are the program's numbers; the condition is bracketed whole, so
  // that it can only narrow the plan's lines
  return {QStringLiteral("SELECT * FROM tbPianiff WHERE CODICE = %1 AND TIPOELAB = %2 AND ELAB = 0 AND (%3) ORDER BY %4")
              .arg(codice)
              .arg(tipo)
              .arg(condizione.trimmed(), ordine),
          {}};
}
