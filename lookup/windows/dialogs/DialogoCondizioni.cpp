/*
 * Runs the search-condition dialogs from set-up to dismissal, and fills the lists bound to data
 * controls. A derived constructor adds its controls with the builder methods and then calls
 * Prepara, which reaches only the children that exist by then. F2, Esc and the tool bar end in
 * Conferma or Uscita; a confirm passes through the derived Costruisci and then Consegna. The flags
 * scaricato_ and controllo_ keep a dialog from unloading twice and one date check from starting
 * another.
 */
#include "lookup/windows/dialogs/DialogoCondizioni.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdUtil.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/engine/Condizione.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

// ---- DataCombo ---------------------------------------------------------------------

DataCombo::DataCombo(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  connect(this, QOverload<int>::of(&QComboBox::activated), this, &DataCombo::scelta);
}

void DataCombo::SetRowSource(DataControl* rows, const QString& listField) {
  rows_ = rows;
  field_ = listField;
  // The unique connection lets the same rows be set again without the list being refilled twice
  // for one signal.
  if (rows) connect(rows, &DataControl::RecordsetChanged, this, &DataCombo::Riempi, Qt::UniqueConnection);
  Riempi();
}

void DataCombo::Riempi() {
  // Listeners would otherwise see the index change while the list is emptied and filled again.
  const QSignalBlocker quiet(this);
  clear();
  // The blank entry takes index 0, so entry n is row n of the recordset, whose positions start at
  // 1. With three rows the list has four entries, and picking entry 2 moves to row 2. It is added
  // before the recordset is tested, so a closed source still leaves the blank entry.
  addItem(QString());
  const auto rs = rows_ ? rows_->Recordset() : nullptr;
  if (!rs || !rs->IsOpen()) return;
  // The record count bounds the loop, so the fetch has to be complete first.
  rs->WaitFetched();
  for (int i = 1; i <= rs->RecordCount(); ++i) addItem(rs->ValueAt(i, rs->FieldIndex(field_)).toString().trimmed());
  setCurrentIndex(0);
}

void DataCombo::scelta(int index) {
  // A click in the list moves the data control to the row of the entry.
  const auto rs = rows_ ? rows_->Recordset() : nullptr;
  // Picking the blank entry leaves the data control on its old row, and Codice still reads that
  // row. Scelto tells whether an entry is really picked.
  if (index <= 0 || !rs || !rs->IsOpen() || index > rs->RecordCount()) return;
  rs->SetAbsolutePosition(index);
}

bool DataCombo::Scegli(const QString& text) {
  const int i = findText(text);
  // findText gives -1 for no match and 0 for the blank entry; neither counts as a pick.
  if (i <= 0) return false;
  setCurrentIndex(i);
  // setCurrentIndex does not emit activated, so the row is moved by hand here.
  scelta(i);
  return true;
}

QVariant DataCombo::Codice(const QString& field) const {
  const auto rs = rows_ ? rows_->Recordset() : nullptr;
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return QVariant();
  return rs->Value(field);
}

// ---- The dialog --------------------------------------------------------------------

DialogoCondizioni::DialogoCondizioni(const QString& formName, QWidget* parent) : QDialog(parent) {
  setObjectName(formName);
  setModal(true);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
}

DialogoCondizioni::~DialogoCondizioni() {
  // An opener that deletes a dialog still registered gives its key up with it.
  if (!scaricato_) ScaricaForm(objectName());
}

void DialogoCondizioni::Prepara(const QString& image) {
  DizionForm(0, objectName(), this, QString());
  if (!image.isEmpty()) {
    QString folder = QStringLiteral("#"), file = image;
    VerifUDF(Image1, folder, file);
  }
  // F2, Esc and the selection on entering reach the dialog from every input control.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)) w->installEventFilter(this);
  for (DataControl* dc : findChildren<DataControl*>())
    connect(dc, &DataControl::Error, this, [](int number, const QString& text) {
      if (number == 383) return;
      VisErrDati(number, text);
    });
}

void DialogoCondizioni::Pictures(ActiveBar& bar, const QStringList& entries, int set) {
  if (!Zero()) return;
  QStringList l = entries;
  ActBarIco(bar, QString(), l, set);
}

void DialogoCondizioni::Picture(QWidget* button, const QString& entry, int set) {
  if (!Zero()) return;
  QStringList l{entry};
  ActBarIco(button, l, set);
}

QLineEdit* DialogoCondizioni::Casella(const QString& name) { return findChild<QLineEdit*>(name); }

QString DialogoCondizioni::Testo(const QLineEdit* box) {
  if (const auto* m = qobject_cast<const MaskEdBox*>(box)) return m->ClipText().trimmed();
  return box ? box->text().trimmed() : QString();
}

bool DialogoCondizioni::Piena(const MaskEdBox* box) { return box && !box->ClipText().trimmed().isEmpty(); }

void DialogoCondizioni::Conferma() {
  ErrSection s(QStringLiteral("Sect. Conferma()"));
  s.run([&] {
    QString condition;
    // A refusal leaves before Consegna and hide. After a success, hide ends the modal loop without
    // setting an accepted result, so openers go by Confermato and not by what exec returns.
    if (!Costruisci(condition)) return -1;
    Consegna(condition.trimmed());
    hide();
    return 0;
  });
}

void DialogoCondizioni::Uscita() {
  SetMousePointer(vbDefault);
  Unload();
}

void DialogoCondizioni::Unload() {
  if (scaricato_) return;
  // Set before hide, which takes the focus away: the event filter then queues no date check for a
  // dialog being closed.
  scaricato_ = true;
  Tag.clear();
  ScaricaForm(objectName());
  hide();
}

// Qt also comes here when the window is closed from its title bar, so that counts as a cancel too.
void DialogoCondizioni::reject() { Uscita(); }

void DialogoCondizioni::CoppiaDate(MaskEdBox* from, MaskEdBox* to, int year) { coppie_.append({from, to, year}); }

void DialogoCondizioni::lasciaData(MaskEdBox* box) {
  for (const Coppia& c : coppie_) {
    if (box != c.from && box != c.to) continue;
    if (!Piena(box)) return;
    // A message box or focus move during the check would raise another FocusOut and queue a second
    // check.
    controllo_ = true;
    const bool ok = VrfData(*box, false, c.year, 0);
    controllo_ = false;
    // Each time a valid first date is left, it replaces whatever the second box held.
    if (ok && box == c.from && c.to) c.to->SetText(box->ClipText());
    return;
  }
}

bool DialogoCondizioni::VerificaDate(MaskEdBox* from, MaskEdBox* to, int orderMessage, bool fillTo) {
  // True does not mean that a date was given: an empty first box ends the check before the second
  // is looked at.
  if (!Piena(from)) return true;
  if (to && !Piena(to) && (fillTo || focusWidget() == from)) to->SetText(from->ClipText());
  for (MaskEdBox* b : {from, to}) {
    if (!b || !Piena(b)) continue;
    // Checked as it stands, whatever box the focus was in.
    if (!VrfData(*b, false, 2, -1) || !Condizione::LeggiData(b->ClipText(), FmtData).isValid()) {
      if (b->isVisible()) b->setFocus();
      return false;
    }
  }
  // Compared as dates because text would sort wrongly: day first, "31-01-24" comes after
  // "01-02-24". Equal dates pass.
  if (orderMessage && to && Piena(to) && Condizione::LeggiData(from->ClipText(), FmtData) > Condizione::LeggiData(to->ClipText(), FmtData)) {
    MsgBox(DizionMsg(orderMessage), vbInformation, QStringLiteral("Morvo"));
    return false;
  }
  return true;
}

void DialogoCondizioni::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool DialogoCondizioni::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F2 || key == Qt::Key_Escape) {
      // Handled here and swallowed, otherwise a key the control ignores would travel up to the
      // dialog and run the action twice.
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    // Put off until the event is done, since the mouse press that gives the focus also places the
    // cursor and would undo the selection.
    if (auto* box = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (e->type() == QEvent::FocusOut && !controllo_ && !scaricato_) {
    // A check that may refuse runs once the focus has moved.
    if (auto* box = qobject_cast<MaskEdBox*>(o)) {
      // The box may be destroyed, or the dialog hidden by a confirm, before the timer fires; both
      // are tested again then.
      QPointer<MaskEdBox> b(box);
      QTimer::singleShot(0, this, [this, b] {
        if (b && !scaricato_ && isVisible()) lasciaData(b);
      });
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- Building the form -----------------------------------------------------------

ActiveBar* DialogoCondizioni::BarraStrumenti(QVBoxLayout* lay, const QString& name, const QString& confirmTool) {
  auto* bar = new ActiveBar(this, name);
  Band* band = bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, confirmTool)->SetToolTipText(QStringLiteral("Conferma (F2)"));
  band->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(bar->ToolBarOf(QStringLiteral("Principale"), this));
  // The tool name is captured by value because the reference passed in may be gone when a tool is
  // clicked.
  connect(bar, &ActiveBar::ToolClick, this, [this, confirmTool](Tool* t) {
    if (t->Name() == confirmTool)
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });
  return bar;
}

MaskEdBox* DialogoCondizioni::NuovaCasella(const char* name, int chars, bool upper) {
  auto* b = new MaskEdBox(this, QString::fromLatin1(name));
  if (upper) b->SetMask(QStringLiteral(">"));
  b->setMaxLength(chars);
  return b;
}

MaskEdBox* DialogoCondizioni::NuovaData(const char* name) {
  auto* b = new MaskEdBox(this, QString::fromLatin1(name));
  b->SetMask(QStringLiteral("##-##-##"));
  return b;
}

QPushButton* DialogoCondizioni::Bottone(const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default, so Enter in a text box could otherwise press this
  // one.
  b->setAutoDefault(false);
  return b;
}

QLabel* DialogoCondizioni::Riga(QGridLayout* g, int row, const char* labelName, const QString& caption,
                               std::initializer_list<QWidget*> controls) {
  QLabel* l = nullptr;
  if (labelName) {
    l = new QLabel(caption, this);
    l->setObjectName(QString::fromLatin1(labelName));
    g->addWidget(l, row, 0);
  }
  // Controls start at column 1 even without a label, which keeps them aligned with the labelled
  // rows; the result is then null.
  int col = 1;
  for (QWidget* w : controls) g->addWidget(w, row, col++);
  return l;
}

QComboBox* DialogoCondizioni::Lista(const char* name, int category, const QStringList& designed) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(designed);
  DizionCmbBx(category, 1, c, false);
  // A combo box selects its first entry when filled, so the choice is cleared last.
  c->setCurrentIndex(-1);
  return c;
}

void SceltaParte(const QString& kind, const QString& code) {
  if (ApreSceltaCF) ApreSceltaCF(kind, code);
}

bool ApriLista(DataControl* dc, const QString& path, const QString& sql) {
  QString p = path, text = sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  if (ApriDBAdo(nullptr, dc, p, text, cn, rs) != 0) return false;
  dc->SetRecordset(rs);
  return true;
}
