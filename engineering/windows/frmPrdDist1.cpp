/*
 * Builds and runs the dialog that collects one change to the components of bills; it writes no
 * data itself. ApriGestComp() prepares and shows it, OpzComp() enables the fields the chosen
 * operation needs, and ConfComp() accepts only when those enabled fields are filled and valid. The
 * enabled state is thus the shared rule between choosing and checking. Tag carries the outcome
 * next to the dialog result: leaving clears it, and the caller's structure is filled only if it
 * still holds the marker.
 */
#include "engineering/windows/frmPrdDist1.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdStrati.h"

using namespace morvo;

namespace {
// Twips per pixel at 96 dpi: the width of 9150 twips becomes 610 pixels.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");
// Key under which the open dialog is registered in CollForm; one dialog at a time holds it.
const QString kChiave = QStringLiteral("Duecento");
const QString kMarcatore = QStringLiteral("Gestione Componenti Distinte");

QPushButton* bottone(QWidget* parent, const char* name) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QStringLiteral("Articoli"));
  return b;
}
}  // namespace

frmPrdDist1::frmPrdDist1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrdDist1"));
  setWindowTitle(QStringLiteral("Gestione Componenti"));
  auto* top = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  VociBarra(ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar),
            {{0, "Conferma", "Ok", "Conferma (F2)"}, {1, "Calcola", "Calcola", "Calcola"}, {2, "Uscita", "Uscita", "Uscita (Esc)"}});
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  // The costing tool starts hidden, like its group Frame2 further down.
  ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Calcola"))->SetVisible(false);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      ConfComp();
    else if (t->Name() == QLatin1String("Calcola"))
      CalcComp();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  auto* tipo = new QGroupBox(QStringLiteral("Tipo Operazione:"), this);
  tipo->setObjectName(QStringLiteral("Frame3"));
  auto* tl = new QGridLayout(tipo);
  // The table holds the addresses of the member pointers, because the buttons do not exist yet;
  // the loop creates each one and stores it through its address. The order gives the place in the
  // grid and must agree with Operazione().
  const struct {
    QRadioButton** o;
    const char* name;
    const char* caption;
    const char* tip;
  } ops[] = {{&Option1, "Option1", "Elimina", nullptr},
             {&Option2, "Option2", "Fine Validità", nullptr},
             {&Option3, "Option3", "Modifica", nullptr},
             {&Option4, "Option4", "Aggiunta componente", nullptr},
             {&Option5, "Option5", "Aggiorna Articoli", "Aggiorna Articoli delle Distinte con dati del Magazzino ..."},
             {&Option6, "Option6", "Aggiorna Lavorazioni", "Aggiorna Lavorazioni delle Distinte con dati dei Centri ..."}};
  int i = 0;
  for (const auto& o : ops) {
    *o.o = new QRadioButton(QString::fromUtf8(o.caption), tipo);
    (*o.o)->setObjectName(QString::fromLatin1(o.name));
    if (o.tip) (*o.o)->setToolTip(QString::fromUtf8(o.tip));
    // Three to a row: Option5 has i = 4 and lands in row 1, column 1.
    tl->addWidget(*o.o, i / 3, i % 3);
    // clicked fires for the user's choice but not for setChecked(), so code that selects an option
    // must call OpzComp() itself, as ApriGestComp() does.
    connect(*o.o, &QRadioButton::clicked, this, [this] { OpzComp(); });
    ++i;
  }
  top->addWidget(tipo);

  Frame1 = new QGroupBox(QStringLiteral(" Parametri "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(Frame1);
  // The leading :: is needed: the class has a member Casella(name) that hides the free function
  // creating the box.
  MaskEdBox1 = ::Casella(Frame1, QStringLiteral("MaskEdBox1"), Lettere(15), QStringLiteral("Inserire il codice dell'articolo di magazzino"));
  MaskEdBox2 = ::Casella(Frame1, QStringLiteral("MaskEdBox2"), Lettere(15), QStringLiteral("Inserire il codice dell'articolo di magazzino"));
  MaskEdBox3 = ::Casella(Frame1, QStringLiteral("MaskEdBox3"), QStringLiteral("##-##-##"));
  MaskEdBox4 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox4"), 15, QStringLiteral("#,###.#0"));
  Command1 = bottone(Frame1, "Command1");
  Command2 = bottone(Frame1, "Command2");
  Check1 = new CheckBox(QStringLiteral("Ax * Bx * Cx * Péso Lordo ..."), Frame1, QStringLiteral("Check1"));
  // A null button means no article picker in that row. The label names are not decoration:
  // OpzComp() finds the labels by them and uses the result without a null test, so renaming one
  // here alone would crash it.
  const struct {
    const char* name;
    const char* text;
    QWidget* box;
    QWidget* button;
  } rows[] = {{"Label1", "Componente Distinta", MaskEdBox1, Command1},
              {"Label2", "Nuovo Componente", MaskEdBox2, Command2},
              {"Label3", "Data Fine Validità", MaskEdBox3, nullptr},
              {"Label4", "Quantità Componente", MaskEdBox4, nullptr}};
  int r = 0;
  for (const auto& x : rows) {
    auto* l = new QLabel(QString::fromUtf8(x.text), Frame1);
    l->setObjectName(QString::fromLatin1(x.name));
    g->addWidget(l, r, 0);
    g->addWidget(x.box, r, 1);
    if (x.button) g->addWidget(x.button, r, 2);
    ++r;
  }
  // After the loop r is 4, the row below the four fields; the check box spans all three columns.
  g->addWidget(Check1, r, 0, 1, 3);
  top->addWidget(Frame1);

  Frame2 = new QGroupBox(QStringLiteral(" Calcola Distinta Base "), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* c = new QGridLayout(Frame2);
  Check2 = new CheckBox(QStringLiteral("Tutti i livelli ..."), Frame2, QStringLiteral("Check2"));
  Check3 = new CheckBox(QStringLiteral("Quantità - Scarto ..."), Frame2, QStringLiteral("Check3"));
  Combo1 = new QComboBox(Frame2);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo2 = new QComboBox(Frame2);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  MaskEdBox5 = ::Casella(Frame2, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  MaskEdBox6 = ::Casella(Frame2, QStringLiteral("MaskEdBox6"), QStringLiteral("##-##-##"));
  c->addWidget(Check2, 0, 0, 1, 2);
  c->addWidget(Check3, 1, 0, 1, 2);
  c->addWidget(new QLabel(QStringLiteral("Tipo Prezzo (Articoli componenti)"), Frame2), 2, 0);
  c->addWidget(Combo1, 2, 1);
  c->addWidget(new QLabel(QStringLiteral("Deposito"), Frame2), 3, 0);
  c->addWidget(Combo2, 3, 1);
  c->addWidget(new QLabel(QStringLiteral("Inizio Validità ... Fine Validità"), Frame2), 4, 0);
  auto* dates = new QHBoxLayout;
  dates->addWidget(MaskEdBox5);
  dates->addWidget(MaskEdBox6);
  c->addLayout(dates, 4, 1);
  Frame2->hide();
  top->addWidget(Frame2);

  for (MaskEdBox* b : {MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox6}) b->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, [this] { Articolo(MaskEdBox1); });
  connect(Command2, &QPushButton::clicked, this, [this] { Articolo(MaskEdBox2); });
  // The result of lascia() is dropped here, so a wrong entry does not stop the user from moving
  // on; ConfComp() repeats the check for its two boxes.
  for (MaskEdBox* b : {MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox6})
    connect(b, &QLineEdit::editingFinished, this, [this, b] { lascia(b); });
  DizionCmbBx(178, 1, Combo1, true);
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  // With bill codes configured both switches start ticked; ApriGestComp() clears Check1 again
  // before showing the dialog.
  if (!CnfBomCodes.trimmed().isEmpty()) {
    Check3->SetValue(1);
    Check1->SetValue(1);
  }
  resize(9150 / kTwips, sizeHint().height());
}

frmPrdDist1::~frmPrdDist1() {
  // The key is released only if it still belongs to this dialog; a later one may have taken it
  // over.
  if (CollForm.Find(kChiave) == this) CollForm.Remove(kChiave);
}

// Resolves the two article boxes by name and leaves other names to the base class.
QLineEdit* frmPrdDist1::Casella(const QString& name) {
  if (name == QLatin1String("MaskEdBox1")) return MaskEdBox1;
  if (name == QLatin1String("MaskEdBox2")) return MaskEdBox2;
  return ChiamanteSeekA::Casella(name);
}

// Returns 1 to 6 in the order of the buttons, or 0 with none checked. ApriGestComp() casts the
// number to distinte::OperazioneComp, so the array must keep the order of that enumeration.
int frmPrdDist1::Operazione() const {
  const QRadioButton* o[] = {Option1, Option2, Option3, Option4, Option5, Option6};
  for (int i = 0; i < 6; ++i)
    if (o[i]->isChecked()) return i + 1;
  return 0;
}

// Switches everything in Frame1 off, then on again by operation. Operation 3, for instance, ends
// with both article boxes, their buttons and Check1 enabled, operation 5 with Check1 alone, and
// operation 6 with nothing. Since ConfComp() demands a value in each enabled box, enabling one
// here also makes it mandatory.
void frmPrdDist1::OpzComp() {
  const int op = Operazione();
  for (QWidget* w : Frame1->findChildren<QWidget*>()) w->setEnabled(false);
  Check1->setEnabled(op == 3 || op == 4 || op == 5);
  if (op >= 1 && op <= 3) {
    MaskEdBox1->setEnabled(true);
    Command1->setEnabled(true);
    Frame1->findChild<QLabel*>(QStringLiteral("Label1"))->setEnabled(true);
  }
  if (op == 3 || op == 4) Command2->setEnabled(true);
  if (op == 2) {
    MaskEdBox3->setEnabled(true);
    Frame1->findChild<QLabel*>(QStringLiteral("Label3"))->setEnabled(true);
  }
  if (op == 3 || op == 4) {
    MaskEdBox2->setEnabled(true);
    Frame1->findChild<QLabel*>(QStringLiteral("Label2"))->setEnabled(true);
  }
  if (op == 4) {
    MaskEdBox4->setEnabled(true);
    Frame1->findChild<QLabel*>(QStringLiteral("Label4"))->setEnabled(true);
    // Set at each choice of this operation, so a quantity typed earlier goes back to 1.
    MaskEdBox4->SetText(QStringLiteral("1"));
  }
  // ApriGestComp() calls this before the dialog is shown, when there is no focus to move yet.
  if (!isVisible()) return;
  if (op >= 1 && op <= 3) MaskEdBox1->setFocus();
  if (op == 4) MaskEdBox2->setFocus();
}

// Returns true when the entry may stand. A disabled or blank box passes, because whether a value
// is required is decided in ConfComp(). VrfNum() reports success as 0, VrfData() as true.
bool frmPrdDist1::lascia(MaskEdBox* box) {
  if (!box->isEnabled() || box->ClipText().trimmed().isEmpty()) return true;
  if (box == MaskEdBox4) return VrfNum(*MaskEdBox4, QVariant()) == 0;
  if (!VrfData(*box, false, 0, 0)) return false;
  // The costing's start copied into its end.
  if (box == MaskEdBox5 && MaskEdBox6->ClipText().trimmed().isEmpty()) MaskEdBox6->SetText(MaskEdBox5->ClipText());
  return true;
}

// Checks run from cheap to final: blanks, a missing or pointless operation, the formats, then the
// question. Operations 5 and 6 enable no box, so they pass the first loop untouched.
void frmPrdDist1::ConfComp() {
  const int op = Operazione();
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4})
    if (b->isEnabled() && b->ClipText().trimmed().isEmpty()) {
      MsgBox(DizionMsg(99), vbInformation, kMorvo);
      return;
    }
  // Replacing a component with itself is refused, ignoring case: "ab1" and "AB1" count as the same
  // code.
  if (op == 0 || (op == 3 && MaskEdBox1->text().trimmed().compare(MaskEdBox2->text().trimmed(), Qt::CaseInsensitive) == 0)) {
    MsgBox(DizionMsg(99), vbInformation, kMorvo);
    return;
  }
  // Checked again because F2 confirms while the focus is still in the box, before editingFinished
  // has fired.
  if (MaskEdBox3->isEnabled() && !lascia(MaskEdBox3)) return;
  if (MaskEdBox4->isEnabled() && !lascia(MaskEdBox4)) return;
  // Only removal and end of validity ask for confirmation.
  if ((op == 1 || op == 2) && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  accept();
}

// Needs a price type; the dates are optional. The order is compared only when both are given and
// readable, and equal dates pass.
void frmPrdDist1::CalcComp() {
  if (Combo1->currentIndex() < 0) {
    MsgBox(DizionMsg(99), vbInformation, kMorvo);
    return;
  }
  const QString da = MaskEdBox5->ClipText().trimmed(), a = MaskEdBox6->ClipText().trimmed();
  if (!da.isEmpty() && !a.isEmpty()) {
    const QDate d1 = mg::DataDiTesto(da, FmtData), d2 = mg::DataDiTesto(a, FmtData);
    if (d1.isValid() && d2.isValid() && d1 > d2) {
      MsgBox(DizionMsg(268), vbInformation, kMorvo);
      return;
    }
  }
  // The second price type has a question of its own.
  if (MsgBox(DizionMsg(Combo1->currentIndex() == 1 ? 462 : 461), vbYesNo | vbQuestion, kMorvo) == vbYes) accept();
}

void frmPrdDist1::Uscita() {
  Tag.clear();
  reject();
}

// Clears the marker here too, since closing the window reaches reject() without passing through
// Uscita().
void frmPrdDist1::reject() {
  Tag.clear();
  QDialog::reject();
}

// Both keys are taken before QDialog sees them, so Escape follows the same path as the Uscita
// tool.
void frmPrdDist1::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  if (e->key() == Qt::Key_F2) {
    ConfComp();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Serves both article buttons. The dialog passes itself to the picker as the caller, and is
// brought back to the front afterwards even if the section ended in an error.
void frmPrdDist1::Articolo(MaskEdBox* box) {
  if (!box) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    SeekA(this, QStringLiteral("56"), QStringLiteral("56"), {}, {});
    return 0;
  });
  activateWindow();
}

// Takes over dlg and deletes it before returning, so the caller must not use it again. Returns
// true only for a confirmed dialog; otherwise in is left as it was. didascalie must hold four
// captions.
bool ApriGestComp(frmPrdDist1* dlg, bool temp, const QString didascalie[4], distinte::GestioneComp& in) {
  QPointer<frmPrdDist1> d = dlg;
  // A leftover registration is dropped first, so that the key leads to the dialog being opened
  // now.
  if (CollForm.Contains(kChiave)) CollForm.Remove(kChiave);
  CollForm.Add(d, kChiave);
  d->Tag = kMarcatore;
  d->setWindowTitle(DizionMsg(1304));
  d->Option1->setChecked(true);
  // For a temporary bill the two operations that update articles and work phases are not offered.
  if (temp) {
    d->Option5->setEnabled(false);
    d->Option6->setEnabled(false);
  }
  QStringList c;
  for (int i = 0; i < 4; ++i) c << didascalie[i];
  d->Check1->setText(c.join(QStringLiteral(" * ")) + QStringLiteral(" ..."));
  d->Check1->SetValue(0);
  // Needed after setChecked() above, which does not fire clicked; without it the fields would not
  // match the preselected operation.
  d->OpzComp();
  DizionForm(0, d->objectName(), d, QString());
  DizionGlossario(d, {9903, 9938});
  ShowModal(d);
  bool ok = false;
  // The dialog must still exist, hold the marker and have been accepted.
  if (d && d->Tag == kMarcatore && d->result() == QDialog::Accepted) {
    ok = true;
    in.operazione = distinte::OperazioneComp(d->Operazione());
    // The fields are copied whatever the operation, and a disabled box can still hold text from an
    // earlier choice, so the reader must go by operazione to know which ones count.
    in.componente = d->MaskEdBox1->text().trimmed();
    in.nuovo = d->MaskEdBox2->text().trimmed();
    in.dataFine = d->MaskEdBox3->ClipText().trimmed();
    // Starts at 0 so that quantita has a defined value even if no number is read from the box.
    double q = 0;
    ReadNumber(d->MaskEdBox4->text(), q);
    in.quantita = q;
    in.misure = d->Check1->Value() == 1;
  }
  // Unregistered before the delete, so the key does not lead to a dialog being destroyed.
  if (d && CollForm.Find(kChiave) == d.data()) CollForm.Remove(kChiave);
  delete d.data();
  return ok;
}
