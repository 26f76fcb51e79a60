#pragma once
// A data combo: a list taken from the rows of one data control (the text of one
// column shown, another column the value of each entry), bound like a box to a
// field of another data control's current row. Choosing an entry in the list is
// its click; a double click on the shown text is its own event (the windows clear
// the field with it).
#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/forms/Controls.h"

namespace morvo {

class DataControl;

class DataCombo : public QComboBox, public BoundControl {
  Q_OBJECT
 public:
  explicit DataCombo(QWidget* parent = nullptr, const QString& name = QString());

  // The list: every row of `rows`, showing `listField`, valued by `boundColumn`.
  // It is filled again whenever `rows` gets a recordset or requeries.
  void SetRowSource(DataControl* rows, const QString& listField, const QString& boundColumn);
  DataControl* RowSource() const { return rows_; }
  const QString& ListField() const { return listField_; }
  const QString& BoundColumn() const { return boundColumn_; }
  // Fills the list again from the row source's recordset.
  void Reload();
  // The value of an entry, and moves the row source to that entry's row.
  QVariant ItemValue(int index) const;
  bool MoveRowSourceTo(int index) const;
  // The text shown ("" when the field's value is in no entry).
  QString Text() const;

  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override;

 signals:
  // The user chose entry `index` in the list.
  void Click(int index);
  void DoubleClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void selectValue(const QVariant& v);
  QPointer<DataControl> rows_;
  QString listField_, boundColumn_;
  QVariant shown_;
  bool filling_ = false;
};

// Whether two values of a list and a field are the same code: numbers by their
// value, texts trimmed and in any case.
bool StessoValore(const QVariant& a, const QVariant& b);

}  // namespace morvo
