/*
 * Gives a lookup access to the window that called it, in two layers. The SeekXXXCaller methods
 * search the caller's window by object name and answer null when nothing is found. The seekxxx
 * functions build on them and return references, so their users need no null checks: a missing
 * name raises error 438, a control of another class a type mismatch, and a closed recordset
 * ERR_OBJECT_CLOSED.
 */
#include "lookup/windows/Chiamanti.h"

#include <QLineEdit>

using namespace morvo;

void SeekXXXCaller::RiprendiFocus() {
  QWidget* w = CallerWindow();
  if (!w) return;
  // The window itself takes no keys: its field that had the focus does.
  if (QWidget* field = w->focusWidget()) w = field;
  w->setFocus();
}

DataControl* SeekXXXCaller::DataControlNamed(const QString& name) {
  QWidget* w = CallerWindow();
  return w ? w->findChild<DataControl*>(name) : nullptr;
}

QWidget* SeekXXXCaller::ControlNamed(const QString& name) {
  QWidget* w = CallerWindow();
  return w ? w->findChild<QWidget*>(name) : nullptr;
}

ActiveBar* SeekXXXCaller::ToolBarNamed(const QString& name) {
  QWidget* w = CallerWindow();
  return w ? w->findChild<ActiveBar*>(name) : nullptr;
}

namespace seekxxx {
namespace {

constexpr int32_t kNoSuchMember = 438;

[[noreturn]] void lacks(const QString& name) {
  throw MorvoError(kNoSuchMember, QStringLiteral("frmSeekXXX"),
                   QStringLiteral("Object doesn't support this property or method (%1)").arg(name));
}

[[noreturn]] void notOfKind(const QString& name) {
  throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("frmSeekXXX"),
                   ErrorText(ERR_TYPE_MISMATCH) + QStringLiteral(" (") + name + QLatin1Char(')'));
}

// Looks the control up as a plain QWidget first and casts it afterwards, so a missing name and a
// control of the wrong class give different errors. The reference lasts only as long as the
// caller's control.
template <class T>
T& controlOf(SeekXXXCaller& caller, const QString& name) {
  QWidget* w = caller.ControlNamed(name);
  if (!w) lacks(name);
  T* t = qobject_cast<T*>(w);
  if (!t) notOfKind(name);
  return *t;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 becomes "0.3". The 'g' format turns
// to an exponent for large values, so 1e15 becomes "1e+15".
QString textOf(const QVariant& v) {
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

}  // namespace

// A null window fails the cast too, and the error text then carries an empty name.
SeekXXXCaller* AsCaller(QWidget* window) {
  auto* c = dynamic_cast<SeekXXXCaller*>(window);
  if (!c)
    throw MorvoError(
        ERR_TYPE_MISMATCH, QStringLiteral("frmSeekXXX"),
        ErrorText(ERR_TYPE_MISMATCH) + QStringLiteral(" (") + (window ? window->objectName() : QString()) + QLatin1Char(')'));
  return c;
}

DataControl& DataOf(SeekXXXCaller& caller, const QString& name) {
  DataControl* dc = caller.DataControlNamed(name);
  if (!dc) lacks(name);
  return *dc;
}

// A data control without a recordset and one whose recordset is closed raise the same error; a
// missing data control has already thrown in DataOf.
db::Recordset& RecordsetOf(SeekXXXCaller& caller, const QString& name) {
  DataControl& dc = DataOf(caller, name);
  if (!dc.Recordset() || !dc.Recordset()->IsOpen())
    throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("frmSeekXXX"),
                     ErrorText(ERR_OBJECT_CLOSED) + QStringLiteral(" (") + name + QLatin1Char(')'));
  return *dc.Recordset();
}

// The plain QLineEdit is tried last, since a control class derived from it would match there too
// and miss its own SetText.
void SetText(SeekXXXCaller& caller, const QString& name, const QVariant& value) {
  QWidget* w = caller.ControlNamed(name);
  if (!w) lacks(name);
  const QString t = textOf(value);
  if (auto* tb = qobject_cast<TextBox*>(w))
    tb->SetText(t);
  else if (auto* mb = qobject_cast<MaskEdBox*>(w))
    mb->SetText(t);
  else if (auto* le = qobject_cast<QLineEdit*>(w))
    le->setText(t);
  else
    notOfKind(name);
}

TextBox& TextBoxOf(SeekXXXCaller& caller, const QString& name) { return controlOf<TextBox>(caller, name); }
QComboBox& ComboOf(SeekXXXCaller& caller, const QString& name) { return controlOf<QComboBox>(caller, name); }
CheckBox& CheckOf(SeekXXXCaller& caller, const QString& name) { return controlOf<CheckBox>(caller, name); }

ActiveBar& BarOf(SeekXXXCaller& caller, const QString& name) {
  ActiveBar* b = caller.ToolBarNamed(name);
  if (!b) lacks(name);
  return *b;
}

}  // namespace seekxxx
