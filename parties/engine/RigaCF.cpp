/*
 * Keeps a row's changes aside until they are applied, and reads field values and date texts for
 * the copies. A held change sits at one position in both fields_ and values_, and index_ finds
 * that position by name; reads look there first and then in the recordset. Applica replays the
 * changes, and Scarta empties all three containers together.
 */
#include "parties/engine/RigaCF.h"

#include <algorithm>

#include "platform/sys/MorvoError.h"

using namespace morvo;

QVariant RigaSospesa::Value(const QString& field) const {
  const auto it = index_.constFind(field.toLower());
  if (it != index_.constEnd()) return values_[*it];
  return rs_.Value(field);
}

void RigaSospesa::SetValue(const QString& field, const QVariant& value) {
  // A field the row lacks fails here, as writing it into the row would.
  (void)rs_.Fields(field);
  const QString key = field.toLower();
  const auto it = index_.constFind(key);
  if (it != index_.constEnd()) {
    // A second write replaces the value in place, so a field is applied once, in the order it was
    // first set.
    values_[*it] = value;
    return;
  }
  // The position is taken before the appends: with two fields held, the new one gets 2, where both
  // lists then put it.
  index_.insert(key, int(fields_.size()));
  fields_.append(field);
  values_.append(value);
}

void RigaSospesa::Applica() {
  // If the row was already being edited, CancelUpdate would also drop the earlier edits, so in
  // that case only the fields touched here are put back.
  const bool wasEditing = rs_.EditMode() != db::adEditNone;
  QVector<QPair<QString, QVariant>> before;
  try {
    for (int i = 0; i < fields_.size(); ++i) {
      const QVariant old = rs_.Value(fields_[i]);
      const QVariant& now = values_[i];
      // A Null text and an empty one can compare equal, so nullness is compared too.
      if (old == now && old.isNull() == now.isNull()) continue;
      // Noted before the write, so that a field whose write fails is restored as well.
      before.append({fields_[i], old});
      rs_.SetValue(fields_[i], now);
    }
  } catch (...) {
    if (!wasEditing) {
      rs_.CancelUpdate();
    } else {
      for (auto it = before.crbegin(); it != before.crend(); ++it) rs_.SetValue(it->first, it->second);
    }
    throw;
  }
  // Reached only when every write succeeded; after a failure the changes are still held.
  Scarta();
}

void RigaSospesa::Scarta() {
  fields_.clear();
  values_.clear();
  index_.clear();
}

bool Vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The type decides: the text "0" is set, the number 0 is not.
bool Impostato(const QVariant& v) {
  if (v.isNull()) return false;
  switch (v.typeId()) {
    case QMetaType::QString: return !v.toString().trimmed().isEmpty();
    case QMetaType::Bool: return v.toBool();
    default: {
      bool ok = false;
      const double d = v.toDouble(&ok);
      return ok ? d != 0 : !v.toString().trimmed().isEmpty();
    }
  }
}

QString Testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

double Numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Unlike Impostato, a text counts by its number: "1" is true, "0" and "abc" are false.
bool Vero(const QVariant& v) {
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d != 0 : false;
}

namespace {
// "24" gives 2024, "75" gives 1975, and "2024" stays as it is.
int anno(const QString& digits) {
  const int y = digits.toInt();
  if (digits.size() > 2) return y;
  return y < 50 ? 2000 + y : 1900 + y;
}
bool ordineUsa(const ContestoDitta& ditta) { return ditta.CodIso == QLatin1String("US") || ditta.FmtData == QLatin1String("mmddyy"); }
}  // namespace

QDate DataDaTesto(const QString& text, const ContestoDitta& ditta) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('-'));
  t.remove(QLatin1Char('/'));
  if ((t.size() != 6 && t.size() != 8) || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
    return QDate();
  const int a = t.left(2).toInt(), b = t.mid(2, 2).toInt();
  const int y = anno(t.mid(4));
  return ordineUsa(ditta) ? QDate(y, a, b) : QDate(y, b, a);
}

// With day first, "150324" gives "032024". Only outer blanks are removed, so the digits must come
// without separators.
QString ChiaveMese(const QString& date, const ContestoDitta& ditta) {
  const QString t = date.trimmed();
  if (t.size() < 6) return QString();
  const QString month = ordineUsa(ditta) ? t.left(2) : t.mid(2, 2);
  return month + QString::number(anno(t.mid(4))).rightJustified(4, QLatin1Char('0'));
}
