#pragma once
// The standard controls the windows are made of, with the few properties the
// windows rely on: a data field that binds them to a data control, a "changed by
// the user" flag, a tag, and for the masked box its mask.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace morvo {

class DataControl;

// How a box with a display format (the property "Format") shows a value: numbers by
// the format in the configured separators, anything else as it stands.
QString BoxText(const QObject* box, const QVariant& v);
// What such a box gives back for its text: the number it reads (ReadNumber), Null
// for a blank, the text itself when it is no number.
QVariant BoxValue(const QObject* box, const QString& text);

// A control that shows one field of its data control's current row.
class BoundControl {
 public:
  virtual ~BoundControl() = default;
  const QString& DataField() const { return field_; }
  // Binds to `source` on `field` (an empty field unbinds).
  void SetDataSource(DataControl* source, const QString& field);
  DataControl* DataSource() const { return source_; }
  bool DataChanged() const { return changed_; }
  void SetDataChanged(bool c) { changed_ = c; }
  // Shows a value of the recordset (not a change by the user).
  virtual void ShowValue(const QVariant& v) = 0;
  // What the user left in the control, for the recordset.
  virtual QVariant EditedValue() const = 0;

 protected:
  void userChanged() { changed_ = true; }

 private:
  QString field_;
  QPointer<DataControl> source_;
  bool changed_ = false;
};

class TextBox : public QLineEdit, public BoundControl {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr, const QString& name = QString());
  QString Text() const { return text(); }
  // Setting the text from code marks it changed, as a user's change would.
  void SetText(const QString& t);
  bool Locked() const { return isReadOnly(); }
  void SetLocked(bool l) { setReadOnly(l); }
  QString Tag;
  // A number box: the characters it holds (0: none given). Typing is never cut
  // there; a longer number is refused when the box is left (VrfNum).
  int NumberWidth = 0;

  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override;
};

// A text box with an input mask in the notation of the windows' designs:
// "#" a digit, "?" a letter, "A" a letter or digit, "&" and "C" any character,
// ">" upper-cases what follows, "<" lower-cases it, "\" takes the next character
// literally; any other character is a literal ("-", "/", ":", ".", ",").
// A mask without placeholders (">" alone) only changes the letter case.
class MaskEdBox : public QLineEdit, public BoundControl {
  Q_OBJECT
 public:
  explicit MaskEdBox(QWidget* parent = nullptr, const QString& name = QString());
  const QString& Mask() const { return mask_; }
  void SetMask(const QString& vbMask);
  // The text as shown, literals included, unfilled places as the prompt character.
  QString Text() const;
  // Only what was typed: no literals, no prompt characters.
  QString ClipText() const;
  void SetText(const QString& t);
  QChar PromptChar = QLatin1Char('_');
  int SelStart() const { return cursorPosition(); }
  void SetSelStart(int p) { setCursorPosition(p); }
  void SetSelLength(int n) { setSelection(cursorPosition(), n); }
  QString Tag;
  // A number box: the characters it holds (0: none given). Typing is never cut
  // there; a longer number is refused when the box is left (VrfNum). A box with a
  // display format (the property "Format", GestNumDecD) shows its numbers with it
  // and gives back the number typed in the configured separators.
  int NumberWidth = 0;

  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override;

 protected:
  void focusInEvent(QFocusEvent* e) override;

 private:
  void applyCase();
  // An empty box with a mask is typed from its first place.
  void cursorAtStartIfEmpty();
  QString mask_;
  int case_ = 0;  // 1 upper, -1 lower, for masks without placeholders
  bool placeholders_ = false;
};

class CheckBox : public QCheckBox, public BoundControl {
  Q_OBJECT
 public:
  explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
  // 0 unchecked, 1 checked, 2 grayed.
  int Value() const;
  void SetValue(int v);
  QString Tag;

  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override;
};

}  // namespace morvo
