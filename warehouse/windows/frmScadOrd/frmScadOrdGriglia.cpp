// The list grid's editing: the quantity to fulfil, the delivery date, the note, the
// description and the variants are typed in the list and saved into the order row;
// "Edit" unlocks the ordered and open quantities, the total unloaded and the
// returned quantity.
#include <QApplication>

#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "platform/db/Recordset.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"

using namespace morvo;

namespace {
// Typed in the list at any time.
constexpr int kAperte[] = {2, 6, 9, 11, 13, 14};
// Typed only while "Edit" is checked.
constexpr int kBloccate[] = {4, 5, 7, 8};

bool numerica(int col) { return col == 4 || col == 5 || col == 6 || col == 7 || col == 8; }
}  // namespace

void frmScadOrd::EditFields(bool blocca) {
  for (int c : kBloccate) GridSO->Column(c).Locked = blocca;
  GridSO->ReBind();
}

void frmScadOrd::Edit_Click() {
  Tool* t = Strumento(QStringLiteral("Edit"));
  if (!t) return;
  EditFields(!t->Checked());
}

void frmScadOrd::preparaGriglia() {
  GridSO->AllowUpdate = true;
  for (int c : kAperte) GridSO->Column(c).Locked = false;
  EditFields(true);
  // a typed value is the order row's at once
  connect(GridSO, &DataGrid::AfterColUpdate, this, [this](int) {
    ErrSection s(QStringLiteral("Sect. GridSO_AfterColUpdate()"));
    s.run([&] {
      const auto& rs = DatSO->Recordset();
      if (rs && rs->EditMode() != db::adEditNone) rs->Update();
      return 0;
    });
  });
  GridSO->BeforeColUpdate = [](int col, QVariant& v) {
    QString t = v.toString();
    if (col == 6 && t.trimmed().isEmpty()) {
      v = 0;
      return true;
    }
    if (numerica(col)) {
      // a value of the wrong kind keeps the cell as it was
      QString n = t.trimmed();
      n.remove(QLatin1Char('.'));
      n.replace(QLatin1Char(','), QLatin1Char('.'));
      bool ok = false;
      const double d = n.isEmpty() ? 0 : n.toDouble(&ok);
      if (!n.isEmpty() && !ok) return false;
      v = d;
      return true;
    }
    if (col == 9) {
      if (t.trimmed().isEmpty()) return true;
      if (!VrfDataCella(t, false, 1)) return false;
      v = t;
      return true;
    }
    if (col == 11) v = t.left(25);
    if (col == 2 && t.size() > 50) {
      QApplication::beep();
      v = t.left(50);
    }
    if (col == 13 || col == 14) v = t.left(15).toUpper();
    return true;
  };
}
