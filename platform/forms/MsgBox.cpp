/*
 * Shows message and input boxes through one replaceable service: real Qt boxes by default, or
 * scripted ones that answer from a queue and record what was asked. MsgBox and InputBox pack their
 * arguments into a BoxRecord and hand it to whichever service is set. MsgBoxDettaglio also
 * publishes a detail text while its box shows, which the scripted boxes store and match against,
 * but the Qt box does not display.
 */
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"

#include <QHash>

namespace morvo {
namespace {

// A box answers Enter, Esc, the keys that move between its buttons and a chosen
// mnemonic (Alt held) only. Whatever else is typed while it is up is eaten: the user
// typing on when it comes up neither answers it (a space pressing its button, a
// letter its button's mnemonic) nor sees the rest land in the field behind it.
class MangiaTasti : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // Shift is not among these modifiers, so a capital letter is eaten like a small one.
    if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        return false;
      default:
        return true;
    }
  }
};

class QtBoxes : public BoxService {
 public:
  int msgBox(const BoxRecord& box) override {
    AttesaInTransazione("a message box");
    // Made before the box, so that it notes the window and field active until now and, being
    // destroyed after the box, gives them back once the box has gone.
    RiattivaFinestra back;
    QMessageBox mb(back.window());
    mb.setWindowTitle(box.title);
    mb.setText(box.text);
    switch (box.icon) {
      case vbCritical: mb.setIcon(QMessageBox::Critical); break;
      case vbQuestion: mb.setIcon(QMessageBox::Question); break;
      case vbExclamation: mb.setIcon(QMessageBox::Warning); break;
      case vbInformation: mb.setIcon(QMessageBox::Information); break;
      default: mb.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QMessageBox::StandardButton qt; int vb; };
    QVector<B> buttons;
    switch (box.buttons) {
      case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
      case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
      case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
      case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
      case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
      default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const B& b : buttons) set |= b.qt;
    mb.setStandardButtons(set);
    const int def = box.defaultButton;
    // The default button is a 0-based index into the list above: 1 in a Yes/No box is No. An index
    // past the end sets none and leaves the choice to Qt.
    if (def >= 0 && def < buttons.size()) mb.setDefaultButton(buttons[def].qt);
    MangiaTasti eat;
    mb.installEventFilter(&eat);
    // Keys go to the child that has the focus, usually a button, so a filter on the box alone
    // would miss them. This has to follow setStandardButtons, which creates the buttons.
    for (QWidget* w : mb.findChildren<QWidget*>()) w->installEventFilter(&eat);
    // A procedure may have the hourglass on when it asks something; the arrow shows while the box
    // is up, and the earlier shape returns afterwards.
    PointerGuard arrow(PointerGuard::Arrow);
    const auto pressed = QMessageBox::StandardButton(mb.exec());
    for (const B& b : buttons)
      if (b.qt == pressed) return b.vb;
    // Reached when the result matches no button in the list.
    return box.buttons == vbOKOnly ? vbOK : vbCancel;
  }

  std::optional<QString> inputBox(const BoxRecord& box, const QString& defaultText) override {
    AttesaInTransazione("an input box");
    bool ok = false;
    RiattivaFinestra back;
    PointerGuard arrow(PointerGuard::Arrow);
    const QString text = QInputDialog::getText(back.window(), box.title, box.text,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
  }
};

// Returned by reference so that SetBoxService can replace the service in place; the Qt boxes are
// made on first use.
std::shared_ptr<BoxService>& service() {
  static std::shared_ptr<BoxService> s = std::make_shared<QtBoxes>();
  return s;
}

// The style packs three choices into separate bits. For example 0x124 splits into buttons 4, icon
// 0x20 and default button 1, the second one. An empty title becomes the program's.
BoxRecord makeRecord(const QString& prompt, int style, const QString& title) {
  BoxRecord r;
  r.title = title.isEmpty() ? kProgramTitle : title;
  r.text = prompt;
  r.buttons = style & 0x0F;
  r.icon = style & 0x70;
  r.defaultButton = (style & 0x300) >> 8;
  return r;
}

// The button that a box answers when nobody is there to press one.
int cancelLike(int buttons) {
  // A box without a Cancel button gets its most cautious answer: No for Yes/No, Abort for
  // Abort/Retry/Ignore. An OK box can only give OK.
  switch (buttons) {
    case vbOKCancel:
    case vbRetryCancel:
    case vbYesNoCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
  }
}

}  // namespace

namespace {
// What the box of an error report leaves to the log, while it shows (the test boxes
// tell which failure was reported by it).
QString& dettaglioCorrente() {
  static QString d;
  return d;
}
}  // namespace

QHash<const ScriptedBoxes*, QStringList>& dettagliRegistrati() {
  static QHash<const ScriptedBoxes*, QStringList> h;
  return h;
}

// An unknown object or an index out of range gives an empty string, and asking adds no entry.
QString DettaglioBox(const ScriptedBoxes& boxes, qsizetype index) {
  return dettagliRegistrati().value(&boxes).value(index);
}

int MsgBoxDettaglio(const QString& prompt, int style, const QString& title, const QString& detail) {
  QString& d = dettaglioCorrente();
  // The earlier detail is put back afterwards, so a box shown while another is still up does not
  // wipe the outer one's.
  const QString before = d;
  d = detail;
  const int r = MsgBox(prompt, style, title);
  d = before;
  return r;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
  // A box waits for the user: the boxes of the program stop a debug build that shows
  // one inside a transaction, the test boxes fail the test.
  return service()->msgBox(makeRecord(prompt, style, title));
}

// A cancelled box and one confirmed with no text both give an empty string; the caller cannot tell
// them apart.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  BoxRecord r = makeRecord(prompt, vbOKCancel, title);
  r.input = true;
  return service()->inputBox(r, defaultText).value_or(QString());
}

// A null pointer brings the Qt boxes back.
void SetBoxService(std::shared_ptr<BoxService> s) {
  service() = s ? std::move(s) : std::make_shared<QtBoxes>();
}

// Numbers are queued as text so that message and input boxes draw on one queue, in the order the
// program shows them.
void ScriptedBoxes::answer(int result, const QString& textContains) {
  queue_.append({QString::number(result), textContains, false});
}
void ScriptedBoxes::type(const QString& text, const QString& textContains) {
  queue_.append({text, textContains, false});
}
void ScriptedBoxes::cancelInput(const QString& textContains) { queue_.append({QString(), textContains, true}); }

void ScriptedBoxes::clear() {
  queue_.clear();
  boxes_.clear();
  problems_.clear();
}

// Reporting a problem does not end the box: it still returns an answer and is still recorded.
void ScriptedBoxes::problem(const QString& text) {
  problems_.append(text);
  if (onProblem) onProblem(text);
}

int ScriptedBoxes::msgBox(const BoxRecord& box) {
  BoxRecord r = box;
  {
    QStringList& d = dettagliRegistrati()[this];
    // Keeps details at the same index as boxes_. Input boxes add no detail, so after two of them
    // the list is padded to two empty strings and this detail lands at index 2; after clear() the
    // same call cuts off the old ones.
    d.resize(boxes_.size());
    d.append(dettaglioCorrente());
  }
  // Stands when the queue is empty or its answer is unusable.
  int result = cancelLike(box.buttons);
  if (db::OpenTransactions() > 0)
    problem(QStringLiteral("message box while a transaction is open [%1]: %2").arg(box.title, box.text));
  if (queue_.isEmpty()) {
    problem(QStringLiteral("unexpected message box [%1]: %2").arg(box.title, box.text));
  } else {
    const Answer a = queue_.takeFirst();
    // The expected text may be in the box or in its detail. On a mismatch the answer has already
    // been taken from the queue and is still used.
    if (!a.contains.isEmpty() && !box.text.contains(a.contains) && !dettaglioCorrente().contains(a.contains))
      problem(QStringLiteral("message box without \"%1\": %2").arg(a.contains, box.text));
    bool ok = false;
    const int n = a.answer.toInt(&ok);
    if (!ok || a.cancel)
      problem(QStringLiteral("message box answered with a text: %1").arg(box.text));
    else
      result = n;
  }
  r.answer = QString::number(result);
  boxes_.append(r);
  return result;
}

// The proposed text is ignored: with nothing queued the box counts as cancelled, not as confirmed
// with its default.
std::optional<QString> ScriptedBoxes::inputBox(const BoxRecord& box, const QString&) {
  BoxRecord r = box;
  std::optional<QString> result;
  if (db::OpenTransactions() > 0)
    problem(QStringLiteral("input box while a transaction is open [%1]: %2").arg(box.title, box.text));
  if (queue_.isEmpty()) {
    problem(QStringLiteral("unexpected input box [%1]: %2").arg(box.title, box.text));
  } else {
    const Answer a = queue_.takeFirst();
    if (!a.contains.isEmpty() && !box.text.contains(a.contains) && !dettaglioCorrente().contains(a.contains))
      problem(QStringLiteral("input box without \"%1\": %2").arg(a.contains, box.text));
    if (!a.cancel) result = a.answer;
  }
  // The record shows a cancelled box as an empty answer; only the returned value keeps the
  // difference.
  r.answer = result.value_or(QString());
  boxes_.append(r);
  return result;
}

}  // namespace morvo
