#include <QComboBox>
#include <QTextEdit>

#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabControl.h"

using namespace morvo;

namespace {
// Whether `c` is a control the user enters data in; `changed` tells whether its data
// changed since it was last loaded.
bool isEntry(QWidget* c, bool* changed) {
  *changed = false;
  if (!c) return false;
  if (auto* b = dynamic_cast<BoundControl*>(c)) {
    *changed = b->DataChanged();
    return true;
  }
  if (qobject_cast<QComboBox*>(c) || qobject_cast<QTextEdit*>(c)) {
    *changed = c->property("DataChanged").toBool();
    return true;
  }
  return false;
}
}  // namespace

void VrfSSTab(QWidget* active, TabControl* tab) {
  ErrSection s(QStringLiteral("Sect. VrfSSTab()"));
  s.run([&] {
    if (tab->TabEnabled(0)) {
      // The name boxes of the list's search never mark the record.
      if (qobject_cast<TextBox*>(active) && active->objectName().startsWith(QLatin1String("TextNom"))) return 0;
      bool changed = false;
      if (isEntry(active, &changed) && changed) tab->SetTabEnabled(0, false);
    }
    if (!tab->TabEnabled(0)) tab->Tag = active ? active->objectName() : QString();
    DoEvents();
    return 0;
  });
}

void VrfSSTab0(int mode, TabControl* tab, QWidget* control) {
  const QString what = mode == 2 && control ? control->objectName() : QString::number(mode);
  ErrSection s(QStringLiteral("Sect. VrfSSTab0(") + what + QLatin1Char(')'));
  s.run([&] {
    if (tab->TabEnabled(0) || !tab->TabVisible(0)) return 0;
    if (mode == 1) tab->SetTabEnabled(0, true);
    if (mode == 2 && control) {
      control->setFocus();
      if (!tab->TabEnabled(0) && (tab->Tag.isEmpty() || tab->Tag != control->objectName())) tab->SetTabEnabled(0, true);
    }
    if (tab->TabEnabled(0)) tab->Tag.clear();
    return 0;
  });
}

int VerifGridEdt(DataControl* dc, DataGrid* grid) {
  ErrSection s(QStringLiteral("Sect. VerifGridEdt() - ") + (grid ? grid->objectName() : QString()));
  // Every failed save is reported, E_FAIL and network failures included: the row stays
  // in edit, so that nothing typed is lost without the user knowing.
  return s.run([&] {
    const auto& rs = dc ? dc->Recordset() : nullptr;
    if (!rs || !rs->IsOpen()) return 0;
    bool ok = false;
    const int pos = dc->Tag().toInt(&ok);
    if (!ok || pos <= 0 || rs->Eof() || rs->Bof()) return 0;
    const bool typed = grid && grid->DataChanged();
    if (rs->EditMode() == db::adEditNone && !typed) return 0;
    if (typed) grid->CommitEdit();
    rs->Update();
    return 0;
  });
}

bool VerifUT1(QWidget* window, int, int, QWidget*) {
  // Hiding the editing tabs and tools is left to the callers' own rights; what they
  // rely on is the translation.
  DizionForm(0, window->objectName(), window, QString());
  return true;
}

bool VrfCheckBox(CheckBox* box, const QString& field, long message, db::Recordset& rs) {
  ErrSection s(QStringLiteral("Sect. VrfCheckBox()"));
  bool confirmed = false;
  s.run([&] {
    if (!rs.IsOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return 0;
    const bool on = rs.Value(field).toInt() != 0;
    if ((on && box->Value() == 1) || (!on && box->Value() == 0)) return 0;
    if (MsgBox(DizionMsg(message), vbYesNo | vbQuestion, QStringLiteral("Morvo")) == vbYes) {
      confirmed = true;
      return 0;
    }
    box->SetValue(box->Value() == 0 ? 1 : 0);
    DoEvents();
    return 0;
  });
  return confirmed;
}

int InsCheckBox(CheckBox* box, const QString& field, int enable, db::Recordset& rs) {
  ErrSection s(QStringLiteral("Sect. InsCheckBox()"));
  return s.run([&] {
    if (!rs.IsOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return 0;
    if (enable != 0) box->setEnabled(true);
    const QVariant v = rs.Value(field);
    if (v.isNull()) return 0;
    const int want = v.toInt() != 0 ? 1 : 0;
    // Written only when it differs, so the box's click handler runs for real changes.
    if (box->Value() != want) box->SetValue(want);
    return 0;
  });
}

void AzzeraCampo(const QString& field, db::Recordset& rs) {
  ErrSection sect(QStringLiteral("Sect. AzzeraCampo()"));
  sect.run([&] {
    if (MsgBox(DizionMsg(230), vbYesNo + vbQuestion, QStringLiteral("Morvo")) != vbYes) return 0;
    const QVariant v = rs.Value(field);
    // Null is no text: it becomes 0.
    rs.SetValue(field, !v.isNull() && v.typeId() == QMetaType::QString ? QVariant(QString()) : QVariant(0));
    return 0;
  });
}
