/*
 * Helpers for the code that opens picker windows: they end a window, hand out an open recordset,
 * and write text or Tags into the caller's controls. A control type that a helper does not handle
 * ends in the error built by Missing.
 */
#include "lookup/windows/pickers/PickerSupport.h"

#include <QLabel>

#include "core/windows/CollForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"

namespace morvo::pickers {

MorvoError Missing(const QString& member) {
  return MorvoError(ERR_NO_MEMBER, QStringLiteral("Morvo"),
                    QStringLiteral("Object doesn't support this property or method (%1)").arg(member));
}

void Unload(QPointer<QDialog>& form, const QString& key) {
  if (!key.isEmpty() && CollForm.Contains(key)) {
    QWidget* w = CollForm.Find(key);
    // The key goes only if it names no window or this very form; another window registered under
    // it keeps its entry. The comparison has to come before the unload, while the form pointer
    // still holds the window.
    if (!w || w == form.data()) CollForm.Remove(key);
  }
  if (form) UnloadForm(form);
  form = nullptr;
}

db::Recordset& Current(DataControl* dc) {
  if (!dc || !dc->Recordset() || !dc->Recordset()->IsOpen())
    throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("ADODB.Recordset"),
                     QStringLiteral("Operation is not allowed when the object is closed."));
  return *dc->Recordset();
}

QString AsText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

void SetControlText(QWidget* control, const QString& text) {
  if (!control) return;
  if (auto* m = qobject_cast<MaskEdBox*>(control)) {
    m->SetText(text);
  } else if (auto* t = qobject_cast<TextBox*>(control)) {
    t->SetText(text);
  } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(control)) {
    l->setText(text);
  } else {
    throw Missing(control->objectName() + QStringLiteral(".Text"));
  }
}

// Accepts other types than SetControlText: check boxes and grids pass here, while a plain QLabel
// raises error 438.
void SetControlTag(QWidget* control, const QString& tag) {
  if (!control) return;
  if (auto* m = qobject_cast<MaskEdBox*>(control)) m->Tag = tag;
  else if (auto* t = qobject_cast<TextBox*>(control)) t->Tag = tag;
  else if (auto* c = qobject_cast<CheckBox*>(control)) c->Tag = tag;
  else if (auto* g = qobject_cast<DataGrid*>(control)) g->Tag = tag;
  else throw Missing(control->objectName() + QStringLiteral(".Tag"));
}

}  // namespace morvo::pickers
