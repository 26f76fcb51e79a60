#include "core/engine/MdCopia.h"

#include <QWidget>
#include <memory>

#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"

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

int save(Recordset& rs) {
  int mode = 1;
  QString none;
  bool noLock = false;
  return BlockDBAdo(mode, rs, none, noLock);
}

// A value of the defaults by name, in any case; Null when absent.
QVariant def(const QVariantMap& defaults, const QString& name) {
  const auto it = defaults.constFind(name);
  if (it != defaults.constEnd()) return *it;
  for (auto i = defaults.constBegin(); i != defaults.constEnd(); ++i)
    if (i.key().compare(name, Qt::CaseInsensitive) == 0) return *i;
  return QVariant();
}

bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

int CopiaRecord(int& mode, Recordset& target, Recordset& source, QString& key, double& number) {
  QString second;
  const qsizetype plus = key.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    second = key.mid(plus + 1).trimmed();
    key = key.left(plus);
  }
  bool clear = false;
  if (mode == 3) {
    mode = 1;
  } else if (mode == 4) {
    mode = 2;
  } else if (mode == 5) {
    mode = 1;
    clear = true;
  }
  QString step = QStringLiteral("Sect. (S09-CopiaRecord) Start ...");
  try {
    if (mode == 2) {
      int add = 2;
      QString none;
      bool noLock = false;
      if (BlockDBAdo(add, target, none, noLock) != 0) return -1;
    }
    step = QStringLiteral("Sect. (S09-CopiaRecord) Edit record ...");
    const bool current = !source.Eof() && !source.Bof();
    for (int i = 0; i < source.FieldCount(); ++i) {
      const QString name = source.FieldName(i);
      step = QStringLiteral("Sect. (S09-CopiaRecord) Field name [") + name;
      if (!key.isEmpty() && current && source.HasField(key)) step += QStringLiteral(" / ") + source.Value(key).toString();
      step += QStringLiteral("] ...");
      if (same(name, "SSMA_TimeStamp")) continue;
      const int t = target.FieldIndex(name);
      if (t < 0) continue;  // a field the target lacks
      const bool isKey = !key.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0;
      // The server fills identities: the copy keeps its own key.
      if (!isKey && (source.FieldIsIdentity(i) || target.FieldIsIdentity(t))) continue;
      const bool isNumber = isKey || (!second.isEmpty() && name.compare(second, Qt::CaseInsensitive) == 0) ||
                            same(name, "tbArt.NUMERO") || same(name, "tbArticoli.NUMERO");
      if (isNumber) {
        if (number > 0) target.SetValue(t, number);
        continue;
      }
      if (clear) {
        target.SetValue(t, same(name, "VALUTA") || same(name, "UNITA_MIS2") ? QVariant(1) : clearedValue(target.FieldType(t)));
      } else {
        target.SetValue(t, source.Value(i));
      }
    }
    step = QStringLiteral("Sect. (S09-CopiaRecord) Update record ...");
    if (mode == 1) {
      if (save(target) != 0) return -1;
    } else if (mode == 2) {
      target.Update();
    }
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, step);
    return -1;
  } catch (const std::exception& e) {
    VisErrSect(AsMorvoError(e, step), step);
    return -1;
  }
}
