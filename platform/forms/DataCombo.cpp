/*
 * Fills a drop-down from one data control's rows and keeps the bound field's value apart from the
 * entry selected. ShowValue and a user's choice both set that value, EditedValue returns it, and
 * each refill looks it up again in the new list. A value with no matching entry therefore shows
 * blank but is not lost.
 */
#include "platform/forms/DataCombo.h"

#include <QEvent>
#include <QLineEdit>

#include "platform/forms/DataControl.h"

namespace morvo {

namespace {
// Qt::UserRole itself holds the bound value that addItem stores, so the row number needs a role of
// its own.
constexpr int kRowRole = Qt::UserRole + 1;

bool numero(const QVariant& v, double& d) {
  if (v.isNull()) return false;
  bool ok = false;
  d = v.toString().trimmed().toDouble(&ok);
  return ok;
}
}  // namespace

// "007" equals 7 as numbers; "ab " equals "AB" as text. Null reads as empty text, so it equals a
// blank string.
bool StessoValore(const QVariant& a, const QVariant& b) {
  double x = 0, y = 0;
  if (numero(a, x) && numero(b, y)) return x == y;
  return a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

DataCombo::DataCombo(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  // The shown text is read-only: the list is the only way to change it, and a
  // double click on the text is the combo's own event.
  setEditable(true);
  lineEdit()->setReadOnly(true);
  lineEdit()->installEventFilter(this);
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (filling_ || i < 0) return;
    // Value and changed flag are set before Click, so a handler that reads EditedValue or commits
    // gets the new choice.
    shown_ = ItemValue(i);
    userChanged();
    emit Click(i);
  });
}

void DataCombo::SetRowSource(DataControl* rows, const QString& listField, const QString& boundColumn) {
  // Without this the former row source would go on triggering Reload.
  if (rows_) disconnect(rows_, nullptr, this, nullptr);
  rows_ = rows;
  listField_ = listField;
  boundColumn_ = boundColumn;
  if (rows_)
    connect(rows_, &DataControl::RecordsetChanged, this, [this] { Reload(); });
  Reload();
}

void DataCombo::Reload() {
  filling_ = true;
  clear();
  const auto rs = rows_ ? rows_->Recordset() : nullptr;
  if (rs && rs->IsOpen() && rs->HasField(listField_) && rs->HasField(boundColumn_)) {
    // Read through a second cursor: the row source stays where it was.
    const auto c = rs->Clone();
    int pos = 0;
    for (c->MoveFirst(); !c->Eof(); c->MoveNext()) {
      // Positions count from 1: entry 0 carries 1, as SetAbsolutePosition takes it.
      ++pos;
      addItem(c->Value(listField_).toString().trimmed(), c->Value(boundColumn_));
      setItemData(count() - 1, pos, kRowRole);
    }
  }
  filling_ = false;
  selectValue(shown_);
}

QVariant DataCombo::ItemValue(int index) const { return index >= 0 && index < count() ? itemData(index) : QVariant(); }

bool DataCombo::MoveRowSourceTo(int index) const {
  const auto rs = rows_ ? rows_->Recordset() : nullptr;
  if (!rs || !rs->IsOpen() || index < 0 || index >= count()) return false;
  const int pos = itemData(index, kRowRole).toInt();
  // The recordset may have shrunk since the list was filled.
  if (pos < 1 || pos > rs->RecordCount()) return false;
  rs->SetAbsolutePosition(pos);
  return true;
}

QString DataCombo::Text() const { return currentIndex() >= 0 ? currentText() : QString(); }

// The first match wins when entries share a value; Null selects nothing.
void DataCombo::selectValue(const QVariant& v) {
  filling_ = true;
  int found = -1;
  if (!v.isNull())
    for (int i = 0; i < count(); ++i)
      if (StessoValore(itemData(i), v)) {
        found = i;
        break;
      }
  setCurrentIndex(found);
  if (found < 0) lineEdit()->clear();
  filling_ = false;
}

void DataCombo::ShowValue(const QVariant& v) {
  shown_ = v;
  selectValue(v);
  SetDataChanged(false);
}

QVariant DataCombo::EditedValue() const { return shown_; }

bool DataCombo::eventFilter(QObject* o, QEvent* e) {
  if (o == lineEdit() && e->type() == QEvent::MouseButtonDblClick && isEnabled()) {
    emit DoubleClick();
    return true;
  }
  return QComboBox::eventFilter(o, e);
}

}  // namespace morvo
