/*
 * Copies or clears a recordset row field by field and saves it as the mode asks. CopiaRecord first
 * maps mode and key through ModoDiCopia, adds the target row if one is wanted, lets CopiaCampi
 * fill it and then updates. The step text is passed along by reference, so a failure at any point
 * is reported with the field or phase reached. The last two functions serve line insertion with a
 * statement and a unit text.
 */
#include "core/engine/MdCopia.h"

#include <memory>

#include "platform/db/Connection.h"

using namespace morvo;
using db::Recordset;

namespace {

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The value a cleared field takes, by its type: texts empty, flags false, numbers 0.
// Dates, time stamps and binary fields cannot hold 0: they become Null.
QVariant clearedValue(int type) {
  switch (type) {
    case 129: case 200: case 201: case 202: case 203: return QVariant(QString());
    case db::adBoolean: return QVariant(false);
    case db::adDate: case db::adDBTimeStamp: case db::adLongVarBinary: return QVariant();
    default: return QVariant(0);
  }
}

}  // namespace

// Both arguments are rewritten for the caller: mode 5 with key "NUMERO+RIGA" comes back as mode 1
// and key "NUMERO", with azzera set and seconda "RIGA". A caller that clears several rows must set
// 5 again before each call, or the next one copies. Modes not listed, such as 10, pass unchanged.
ModoCopia ModoDiCopia(int& mode, QString& key) {
  ModoCopia m;
  const qsizetype plus = key.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    m.seconda = key.mid(plus + 1).trimmed();
    key = key.left(plus);
  }
  if (mode == 3) {
    mode = 1;
  } else if (mode == 4) {
    mode = 2;
  } else if (mode == 5) {
    mode = 1;
    m.azzera = true;
  }
  return m;
}

void CopiaCampi(Recordset& target, Recordset& source, const QString& key, const ModoCopia& modo, double number,
                QString& step) {
  step = QStringLiteral("Sect. (CopiaRecord) Edit record ...");
  // Without a current row the key's value is left out of the step text. Clearing reads only the
  // source's field names, so it needs no source row.
  const bool current = !source.Eof() && !source.Bof();
  for (int i = 0; i < source.FieldCount(); ++i) {
    const QString name = source.FieldName(i);
    step = QStringLiteral("Sect. (CopiaRecord) Field name [") + name;
    if (!key.isEmpty() && current && source.HasField(key)) step += QStringLiteral(" / ") + source.Value(key).toString();
    step += QStringLiteral("] ...");
    if (same(name, "SSMA_TimeStamp")) continue;
    const int t = target.FieldIndex(name);
    if (t < 0) continue;  // a field the target lacks
    const bool isKey = !key.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0;
    // The server fills identities: the copy keeps its own key.
    if (!isKey && (source.FieldIsIdentity(i) || target.FieldIsIdentity(t))) continue;
    const bool isNumber = isKey || (!modo.seconda.isEmpty() && name.compare(modo.seconda, Qt::CaseInsensitive) == 0) ||
                          same(name, "tbArt.NUMERO") || same(name, "tbArticoli.NUMERO");
    if (isNumber) {
      // The continue stands outside this test: with number 0 a key field keeps what the target
      // has, and is neither copied nor cleared.
      if (number > 0) target.SetValue(t, number);
      continue;
    }
    if (modo.azzera) {
      // These two fields restart from 1; the others are cleared by the target's type, not the
      // source's.
      target.SetValue(t, same(name, "VALUTA") || same(name, "UNITA_MIS2") ? QVariant(1) : clearedValue(target.FieldType(t)));
    } else {
      target.SetValue(t, source.Value(i));
    }
  }
}

int CopiaRecord(int& mode, Recordset& target, Recordset& source, QString& key, double& number, Errore& errore) {
  const ModoCopia modo = ModoDiCopia(mode, key);
  QString step = QStringLiteral("Sect. (CopiaRecord) Start ...");
  try {
    // The row must exist before CopiaCampi, which writes into the current one.
    if (mode == 2) target.AddNew();
    CopiaCampi(target, source, key, modo, number, step);
    step = QStringLiteral("Sect. (CopiaRecord) Update record ...");
    // Mode 10 leaves the values pending for the caller. If no field was set, there is nothing to
    // update.
    if ((mode == 1 || mode == 2) && target.EditMode() != db::adEditNone) {
      try {
        target.Update();
      } catch (const MorvoError&) {
        // A row not saved holds no connection of its own.
        if (mode == 1 && !target.HoldsLocks()) target.Unpin();
        throw;
      }
    }
    return 0;
  } catch (const MorvoError& e) {
    errore = Errore{e, step};
  } catch (const std::exception& e) {
    errore = Errore{AsMorvoError(e, step), step};
  }
  return -1;
}

CondizioneSql RigheSeguaci(const QString& code, qlonglong sqz) {
  if (code == QLatin1String("7"))
    return {QStringLiteral("SELECT SQZ, RIFORD, QUANTITA FROM tbTraccOrdOF WHERE SQZ = $1"), {sqz}};
  if (code == QLatin1String("3007")) return {QStringLiteral("SELECT SQZ FROM tbListtNote WHERE SQZ = $1"), {sqz}};
  return {};
}

QString PrimaUnitaMisura(db::Connection* dizionario, const QString& lingua) {
  if (!dizionario || !dizionario->isOpen()) return QString();
  // Empty or non-numeric text converts to 0 and so reads STRINGA1, as does "7".
  const int idx = lingua.toInt();
  const db::Result r = dizionario->execute(
      QStringLiteral("SELECT STRINGA%1 FROM dizionari.tbControlli WHERE CATEGORIA = 157 AND RIF1 = 0 ORDER BY NUMERO LIMIT 1")
          .arg(idx >= 1 && idx <= 4 ? idx : 1));
  return r.rows() > 0 ? r.text(0, 0) : QString();
}
