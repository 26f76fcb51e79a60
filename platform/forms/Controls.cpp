/*
 * Gives Qt's line edits and check box a common data-bound behaviour. ShowValue() puts a value into
 * the box and clears its changed flag, user input is reported through userChanged(), and
 * EditedValue() hands the content back. BoxText() and BoxValue() convert between value and text
 * according to the box's Format property. The masked box also translates its mask into Qt's
 * notation and can give its text with or without the literals.
 */
#include "platform/forms/Controls.h"

#include <QPointer>
#include <QTimer>

#include "platform/forms/DataControl.h"
#include "platform/sys/Format.h"

namespace morvo {

QString BoxText(const QObject* box, const QVariant& v) {
  if (v.isNull()) return QString();
  const QString fmt = box->property("Format").toString();
  if (fmt.isEmpty()) return v.toString();
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Format(v, fmt);
    default: {
      // A number kept as text (numeric columns) reads with the point, and is shown
      // from its digits.
      bool ok = false;
      // Only a test: a double keeps about 15 to 17 digits, so formatting from it could alter a
      // longer number.
      v.toString().toDouble(&ok);
      return ok ? Format(v.toString(), fmt) : v.toString();
    }
  }
}

// Without a format the text is returned as it is, even empty. With one, blank text becomes null,
// and text that ReadNumber() refuses comes back as typed.
QVariant BoxValue(const QObject* box, const QString& text) {
  if (box->property("Format").toString().isEmpty()) return text;
  if (text.trimmed().isEmpty()) return QVariant();
  double v = 0;
  return ReadNumber(text, v) ? QVariant(v) : QVariant(text);
}

namespace {
// The place holder of an unfilled position of a masked box. Not the blank: a blank
// the user types is part of the text (a search on two words).
constexpr QChar kUnfilled(0x2007);
}  // namespace

void BoundControl::SetDataSource(DataControl* source, const QString& field) {
  // Crosses from this base to the QObject side of the concrete control, which therefore has to
  // derive from both.
  auto* self = dynamic_cast<QObject*>(this);
  if (source_) source_->Unbind(self);
  source_ = source;
  field_ = field;
  // A null source or an empty field name leaves the control unbound.
  if (source_ && !field_.isEmpty()) source_->Bind(self);
}

// ---------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
  setObjectName(name);
  // textEdited follows the user's typing but not setText(), so a value shown by code is not
  // reported as a user's change.
  connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void TextBox::SetText(const QString& t) {
  // Compared before setText(), while the old text is still there to differ from.
  if (t != text()) SetDataChanged(true);
  setText(t);
}

void TextBox::ShowValue(const QVariant& v) {
  setText(BoxText(this, v));
  SetDataChanged(false);
}

QVariant TextBox::EditedValue() const { return BoxValue(this, text()); }

// ---------------------------------------------------------------------------

MaskEdBox::MaskEdBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
  setObjectName(name);
  connect(this, &QLineEdit::textEdited, this, [this] {
    applyCase();
    userChanged();
  });
}

// Translates one character at a time into Qt classes that permit a character without requiring it:
// "##/##" becomes "00/00". A literal that Qt would interpret is escaped, so the D of "D##" becomes
// \D, and so is any character after a backslash in the mask.
void MaskEdBox::SetMask(const QString& vbMask) {
  mask_ = vbMask;
  QString qt;
  placeholders_ = false;
  case_ = 0;
  bool escape = false;
  for (QChar c : vbMask) {
    if (escape) {
      qt += QLatin1Char('\\');
      qt += c;
      escape = false;
      continue;
    }
    switch (c.unicode()) {
      case '#': qt += QLatin1Char('0'); placeholders_ = true; break;
      case '9': qt += QLatin1Char('0'); placeholders_ = true; break;
      case '?': qt += QLatin1Char('a'); placeholders_ = true; break;
      case 'A': qt += QLatin1Char('n'); placeholders_ = true; break;
      case '&':
      case 'C': qt += QLatin1Char('x'); placeholders_ = true; break;
      case '>': qt += QLatin1Char('>'); case_ = 1; break;
      case '<': qt += QLatin1Char('<'); case_ = -1; break;
      case '\\': escape = true; break;
      default:
        // Characters with a meaning in Qt's notation are taken literally.
        if (QStringLiteral("90aAnNxX!{}[]HhBbDd#").contains(c)) qt += QLatin1Char('\\');
        qt += c;
        break;
    }
  }
  // An input mask with no place to fill would leave nothing to type into, so a mask such as ">"
  // sets none and leaves the case to applyCase().
  if (placeholders_)
    setInputMask(qt + QLatin1Char(';') + kUnfilled);
  else
    setInputMask(QString());
  applyCase();
}

void MaskEdBox::applyCase() {
  if (placeholders_ || case_ == 0) return;
  const QString t = text();
  const QString c = case_ > 0 ? t.toUpper() : t.toLower();
  if (c != t) {
    // setText() moves the cursor to the end; without putting it back, typing in the middle of a
    // word would jump there.
    const int p = cursorPosition();
    setText(c);
    setCursorPosition(p);
  }
}

QString MaskEdBox::Text() const {
  if (!placeholders_) return text();
  // Unfilled places show the prompt character, as the box displays them.
  QString d = displayText();
  return d.replace(kUnfilled, PromptChar);
}

// Walks the mask and the displayed text in step, with i as the display position: a literal,
// escaped or not, takes one position, while the backslash, > and < take none. Under "##/##" a box
// showing 12/34 gives "1234", and one with only the first two places filled gives "12".
QString MaskEdBox::ClipText() const {
  if (!placeholders_) return text();
  QString out;
  const QString d = displayText();
  // Literals are the characters of the mask that are not placeholders.
  int i = 0;
  bool escape = false;
  for (QChar c : mask_) {
    if (escape) {
      escape = false;
      ++i;
      continue;
    }
    if (c == QLatin1Char('\\')) {
      escape = true;
      continue;
    }
    if (c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
    // Has to name the same placeholders as the switch in SetMask(), or typed characters would be
    // dropped as literals.
    const bool ph = QStringLiteral("#9?A&C").contains(c);
    if (i < d.size() && ph && d.at(i) != kUnfilled) out += d.at(i);
    ++i;
  }
  return out;
}

void MaskEdBox::SetText(const QString& t) {
  if (t != text()) SetDataChanged(true);
  setText(t);
  applyCase();
}

void MaskEdBox::ShowValue(const QVariant& v) {
  setText(BoxText(this, v));
  applyCase();
  SetDataChanged(false);
  cursorAtStartIfEmpty();
}

// With no place filled, typing has to begin at the first one; a box with content keeps its cursor.
void MaskEdBox::cursorAtStartIfEmpty() {
  if (placeholders_ && ClipText().trimmed().isEmpty()) setCursorPosition(0);
}

void MaskEdBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // After the click that gave the focus has placed the cursor.
  QPointer<MaskEdBox> self(this);
  QTimer::singleShot(0, this, [self] {
    // A selection, as made by tabbing into the box, is left alone, because moving the cursor would
    // drop it.
    if (self && self->hasFocus() && !self->hasSelectedText()) self->cursorAtStartIfEmpty();
  });
}

QVariant MaskEdBox::EditedValue() const { return BoxValue(this, placeholders_ ? ClipText() : text()); }

// ---------------------------------------------------------------------------

CheckBox::CheckBox(const QString& caption, QWidget* parent, const QString& name) : QCheckBox(caption, parent) {
  setObjectName(name);
  // clicked is not raised by setCheckState(), so SetValue() and ShowValue() do not count as user
  // input.
  connect(this, &QCheckBox::clicked, this, [this] { userChanged(); });
}

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::SetValue(int v) {
  setCheckState(v == 1 ? Qt::Checked : (v == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

void CheckBox::ShowValue(const QVariant& v) {
  // Reduced to 0 or 1 before SetValue(): a field holding -1 or 2 shows as checked, whereas passed
  // on directly -1 would clear the box and 2 would set the partial state.
  SetValue(v.isNull() ? 0 : (v.toInt() != 0 ? 1 : 0));
  SetDataChanged(false);
}

// The partial state, 2, is handed back as 0.
QVariant CheckBox::EditedValue() const { return Value() == 1 ? 1 : 0; }

}  // namespace morvo
