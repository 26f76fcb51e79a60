#include "parties/windows/frmVAgend.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

frmVAgend::frmVAgend(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVAgend"));
  setWindowTitle(QStringLiteral("Note"));
  auto* layout = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar)->Add(0, QStringLiteral("Uscita"), QStringLiteral("Exit"));
  layout->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool*) { close(); });
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
  layout->addWidget(RichTextBox1);
  resize(520, 360);
}

void frmVAgend::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void DocNote(int kind, db::Recordset& source, bool editable) {
  QPointer<frmVAgend> window;
  try {
    SetMousePointer(vbHourglass);
    const bool memo = kind >= 21 && kind <= 24;
    const bool distinta = kind >= 31 && kind <= 35;
    if (kind != 1 && kind != 2 && !memo && !distinta)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DocNote"), ErrorText(ERR_INVALID_CALL));
    window = new frmVAgend;
    window->setWindowTitle(DizionMsg(995));
    // A long text of the dictionary is its row's text column, and only read.
    if (memo) editable = false;
    // Kind 1 the notes NOTE_VARIE of a record, kind 2 its long notes NOTE1, kinds 31
    // to 35 the notes of a bill of materials in one of its five languages (STRINGA1
    // to STRINGA5), in a fixed-pitch font: they go into documents line by line.
    QString field = kind == 2 ? QStringLiteral("NOTE1") : QStringLiteral("NOTE_VARIE");
    if (distinta) {
      field = QStringLiteral("STRINGA%1").arg(kind - 30);
      window->Tag = QStringLiteral("Note Distinta");
      QFont f(QStringLiteral("Courier New"));
      f.setStyleHint(QFont::TypeWriter);
      window->RichTextBox1->setFont(f);
    }
    const QVariant notes = memo ? source.Value(1) : source.Value(field);
    window->RichTextBox1->setPlainText(notes.isNull() ? QString() : notes.toString());
    window->RichTextBox1->setReadOnly(!editable);
    SetMousePointer(vbDefault);
    ShowModal(window);
    if (window && editable && window->RichTextBox1->document()->isModified())
      source.SetValue(field, window->RichTextBox1->toPlainText());
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  delete window.data();
}

void RegistraNote() {
  RegistraDocNote([](int& kind, const std::shared_ptr<db::Recordset>& source, QVariant&, bool& editable) {
    if (source) DocNote(kind, *source, editable);
  });
}
