/*
 * Turns a lookup code into the key of an open window and reads that window's controls.
 * TrovaChiamanteSeekA passes the code through ChiaveSeekA, takes the window from CollForm and
 * cross-casts it to the interface, whose members then search below FinestraChiamante() by object
 * name. A code without a key gives null, while a window that lacks the interface raises error 438.
 */
#include "lookup/windows/Chiamanti.h"

#include <QRadioButton>
#include <QWidget>

#include "core/windows/CollForm.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

using namespace morvo;

DataControl* ChiamanteSeekA::Dato(const QString& name) {
  QWidget* w = FinestraChiamante();
  return w ? w->findChild<DataControl*>(name) : nullptr;
}

DataGrid* ChiamanteSeekA::GridMovv() {
  QWidget* w = FinestraChiamante();
  return w ? w->findChild<DataGrid*>(QStringLiteral("GridMovv")) : nullptr;
}

QString ChiamanteSeekA::TagChiamante() {
  QWidget* w = FinestraChiamante();
  return w ? w->property("Tag").toString() : QString();
}

QLineEdit* ChiamanteSeekA::Casella(const QString& name) {
  QWidget* w = FinestraChiamante();
  return w ? w->findChild<QLineEdit*>(name) : nullptr;
}

// Throws where the other lookups return null, because a plain false would read as an option that
// is not checked.
bool ChiamanteSeekA::Opzione(const QString& name) {
  QWidget* w = FinestraChiamante();
  auto* o = w ? w->findChild<QRadioButton*>(name) : nullptr;
  if (!o) throw MembroMancanteSeekA(name, QString());
  return o->isChecked();
}

QString ChiaveSeekA(const QString& code) {
  const QString c = code.trimmed();
  // Answered before the leading-zero test below, which would turn "0" away together with "05".
  if (c == QLatin1String("0")) return QStringLiteral("Zero");
  bool ok = false;
  const int n = c.toInt(&ok);
  // "00", "000" and texts that are no number have no window to look up.
  if (!ok || c.startsWith(QLatin1Char('0'))) return QString();
  // Several codes can share one window: 55 to 58, 606 and 2100 all give "Duecento", and 155 gives
  // the same key as 15. The key need not spell the number, as 66 gives "Millequattro".
  switch (n) {
    case 2: return QStringLiteral("Due");
    case 5: return QStringLiteral("Cinque");
    case 6: return QStringLiteral("Sei");
    case 7: return QStringLiteral("Sette");
    case 8: return QStringLiteral("Otto");
    case 9: return QStringLiteral("Nove");
    case 10: return QStringLiteral("Dieci");
    case 11: return QStringLiteral("Undici");
    case 12: return QStringLiteral("Dodici");
    case 13: return QStringLiteral("Tredici");
    case 14: return QStringLiteral("Quattordici");
    case 15: return QStringLiteral("Quindici");
    case 16: return QStringLiteral("Sedici");
    case 33: return QStringLiteral("Trentatre");
    case 36: return QStringLiteral("Trentasei");
    case 37: return QStringLiteral("Trentasette");
    case 38: return QStringLiteral("Trentaotto");
    case 55:
    case 56:
    case 57:
    case 58:
    case 606:
    case 2100: return QStringLiteral("Duecento");
    case 60: return QStringLiteral("Sessanta");
    case 66: return QStringLiteral("Millequattro");
    case 67: return QStringLiteral("Millecinque");
    case 155: return QStringLiteral("Quindici");
    case 156: return QStringLiteral("Ventidue");
    case 157: return QStringLiteral("Ventitre");
    case 400:
    case 401: return QStringLiteral("Quattrocento");
    case 402: return QStringLiteral("Quattrocdue");
    case 403: return QStringLiteral("Quattroctre");
    case 602: return QStringLiteral("Seicentodue");
    case 2000: return QStringLiteral("Duemila");
    case 2001: return QStringLiteral("Duemilauno");
    case 2002: return QStringLiteral("Duemiladue");
    case 2005: return QStringLiteral("Duemilacinq");
    case 2006: return QStringLiteral("Duemilasei");
    case 3000: return QStringLiteral("Tremila");
    case 3001: return QStringLiteral("Tremilauno");
    case 3004: return QStringLiteral("Tremilaquatt");
    case 4000:
    case 40000: return QStringLiteral("Quattromila");
    default: return QString();  // 68, 601, 999, 2003, 2010, 2020, 3100, 3500, 4001, 8000 ...
  }
}

// Null means that the code has no key, so callers must test for it; a window of the wrong kind
// throws instead.
ChiamanteSeekA* TrovaChiamanteSeekA(const QString& code) {
  const QString key = ChiaveSeekA(code);
  if (key.isEmpty()) return nullptr;
  QWidget* w = CollForm.Item(key);  // error 5 when no open window holds the key
  auto* c = dynamic_cast<ChiamanteSeekA*>(w);
  if (!c) throw MembroMancanteSeekA(QStringLiteral("ChiamanteSeekA"), code);
  return c;
}

// The caller part is added only when there is a code: name "X" with code "12" ends in "(X, caller
// 12)", and without a code in "(X)".
MorvoError MembroMancanteSeekA(const QString& what, const QString& code) {
  QString text = QStringLiteral("Object doesn't support this property or method (") + what;
  if (!code.isEmpty()) text += QStringLiteral(", caller ") + code;
  return MorvoError(438, QStringLiteral("frmSeekA"), text + QLatin1Char(')'));
}
