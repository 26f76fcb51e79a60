/*
 * Collects and checks the input for two runs over the production sheets, and leaves the writing to
 * the caller. The constructor builds the controls of both modes; Modo then stores the mode in Tag
 * and shows one set. Modo has to be called before the dialog is shown, because showEvent and
 * Costruisci both decide by Tag. On confirmation Costruisci recomputes the total and refuses
 * incomplete input, after which the caller reads Valori. That structure is filled from all the
 * boxes whatever the mode, so the caller should use just the members that belong to its run.
 */
#include "engineering/windows/frmProdArt/frmProdArtSP.h"

#include <QEvent>
#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/forms/MsgBox.h"
#include "engineering/engine/MdCalcoloSP.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"

using namespace morvo;

namespace {
const QString kTotale = QStringLiteral("#,###.#0");
// A null value counts as 0, so an empty percentage or value box meets the same refusal in
// Costruisci as a typed 0.
double num0(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
}  // namespace

frmProdArtSP::frmProdArtSP(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmProdArtSP"), parent) {
  setWindowTitle(QStringLiteral("Centri di Lavoro"));
  auto* lay = new QVBoxLayout(this);
  // Conferma, the check tool Aggiorna (tool 2) and Uscita, all on the bar as it is shown.
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  // A check tool holds its own state. The click handler below has no branch for it, and Valori
  // reads it with Checked().
  band->Add(2, QStringLiteral("Aggiorna"), QString(), Tool::Check)
      ->SetToolTipText(QStringLiteral("Attiva/Disattiva aggiornamento (Centro di lavoro selezionato nelle schede)"));
  band->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      Uscita();
  });

  centro_ = new QWidget(this);
  auto* g = new QGridLayout(centro_);
  g->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(centro_);
  // The centre's code and description are read-only and come from the picker behind Command1.
  // While the code is empty Valori turns it into 0, which Costruisci takes as no centre chosen.
  MaskEdBox5 = NuovaCasella("MaskEdBox5", 6, false);
  MaskEdBox5->SetMask(QStringLiteral("######"));
  MaskEdBox5->setReadOnly(true);
  MaskEdBox3 = NuovaCasella("MaskEdBox3", 50, false);
  MaskEdBox3->setReadOnly(true);
  Command1 = Bottone("Command1");
  int row = 0;
  Riga(g, row++, "Label1", QStringLiteral("Centro di Lavoro"), {MaskEdBox5, MaskEdBox3, Command1});
  MaskEdBox1 = CasellaNumero(this, QStringLiteral("MaskEdBox1"), 15, kTotale);
  MaskEdBox2 = CasellaNumero(this, QStringLiteral("MaskEdBox2"), 15, kTotale);
  MaskEdBox4 = CasellaNumero(this, QStringLiteral("MaskEdBox4"), 15, kTotale);
  MaskEdBox6 = CasellaNumero(this, QStringLiteral("MaskEdBox6"), 15, kTotale);
  // The total is worked out from the three boxes above it; without a focus policy the Tab key
  // passes it by.
  MaskEdBox6->setReadOnly(true);
  MaskEdBox6->setFocusPolicy(Qt::NoFocus);
  Riga(g, row++, "Label2", QStringLiteral("Prezzo Unitario"), {MaskEdBox1});
  Riga(g, row++, "Label3", QStringLiteral("Impiego"), {MaskEdBox2});
  Riga(g, row++, "Label4", QStringLiteral("Setup"), {MaskEdBox4});
  Riga(g, row++, "Label5", QStringLiteral("Totale"), {MaskEdBox6});
  Combo1 = Lista("Combo1", 13, {QStringLiteral("No"), QStringLiteral("Sì")});
  // Starts on the second entry, "Sì" in the captions given here, if there is one. The index itself
  // becomes escluso, so the order of the entries carries meaning: 0 is No, 1 is Sì.
  Combo1->setCurrentIndex(Combo1->count() > 1 ? 1 : 0);
  Riga(g, row++, "Label6", QStringLiteral("Escluso"), {Combo1});

  Frame1 = new QWidget(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(Frame1);
  f->setContentsMargins(0, 0, 0, 0);
  // The three buttons exclude one another because they share the parent Frame1.
  Option1 = new QRadioButton(QStringLiteral("Aggiorna Schede Produzione per Ricarico/Sconto"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Inserisce valore di"), Frame1);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3 = new QRadioButton(QStringLiteral("Ripristina valori precedenti"), Frame1);
  Option3->setObjectName(QStringLiteral("Option3"));
  Option1->setChecked(true);
  MaskEdBox7 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox7"), 15, kTotale);
  MaskEdBox8 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox8"), 15, kTotale);
  MaskEdBox9 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox9"), 15, kTotale);
  auto* l7 = new QLabel(QStringLiteral("Valore % (Ricarico/Sconto)"), Frame1);
  l7->setObjectName(QStringLiteral("Label7"));
  Label9 = new QLabel(QStringLiteral("Rapporto Lavoro/Materiale"), Frame1);
  Label9->setObjectName(QStringLiteral("Label9"));
  f->addWidget(Option1, 0, 0, 1, 2);
  f->addWidget(l7, 1, 0);
  f->addWidget(MaskEdBox7, 1, 1);
  f->addWidget(Option2, 2, 0);
  f->addWidget(MaskEdBox8, 2, 1);
  f->addWidget(Option3, 3, 0, 1, 2);
  f->addWidget(Label9, 4, 0);
  f->addWidget(MaskEdBox9, 4, 1);
  lay->addWidget(Frame1);
  Frame1->hide();

  // Starting at 0 gives Totale() a number in each box from the beginning. The filter is installed
  // on all six boxes, though eventFilter adds its own step for the last three only.
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2, MaskEdBox4, MaskEdBox7, MaskEdBox8, MaskEdBox9}) {
    b->ShowValue(0.0);
    b->installEventFilter(this);
  }
  MaskEdBox6->ShowValue(0.0);
  connect(Command1, &QPushButton::clicked, this, [this] {
    QString title = QStringLiteral("Centri di Lavoro (S.P.)");
    SeekXXX(title, this);
  });
  // Choosing an option moves straight to the box it needs. The third option needs none and has no
  // such connection.
  connect(Option1, &QRadioButton::clicked, this, [this] { MaskEdBox7->setFocus(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { MaskEdBox8->setFocus(); });
  Prepara(QString());
  Pictures(*ActiveBarPrc, {QStringLiteral("Conferma,Run"), QStringLiteral("Aggiorna,Download"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Command1, QStringLiteral("Work"), 10);
  // The total follows the three boxes as each is left.
  for (MaskEdBox* b : {MaskEdBox1, MaskEdBox2, MaskEdBox4})
    connect(b, &QLineEdit::editingFinished, this, [this, b] {
      // A nonzero result means that the text was no number and 0 was put in its place. The total
      // is then left as it was; Costruisci recomputes it before a confirmation goes through.
      if (VrfNum(*b, 0.0) == 0) Totale();
    });
  for (MaskEdBox* b : {MaskEdBox7, MaskEdBox8, MaskEdBox9}) connect(b, &QLineEdit::editingFinished, this, [b] { VrfNum(*b, 0.0); });
}

// Any tag other than "WW" shows the centre's controls. The tool Aggiorna goes with them, since it
// concerns the sheets that hold the chosen centre.
void frmProdArtSP::Modo(const QString& tag) {
  Tag = tag;
  const bool ww = tag == QLatin1String("WW");
  Frame1->setVisible(ww);
  centro_->setVisible(!ww);
  ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Aggiorna"))->SetVisible(!ww);
}

Denaro frmProdArtSP::Totale() {
  const Denaro t = TotaleRigaSP(MaskEdBox1->EditedValue(), MaskEdBox2->EditedValue(), MaskEdBox4->EditedValue(), NumDec);
  MaskEdBox6->ShowValue(t.perServer());
  return t;
}

ValoriProdArtSP frmProdArtSP::Valori() const {
  ValoriProdArtSP v;
  v.centro = Testo(MaskEdBox5).toLongLong();
  v.descrizione = MaskEdBox3->text().trimmed();
  v.costoUnit = MaskEdBox1->EditedValue();
  v.quantita = MaskEdBox2->EditedValue();
  v.setup = MaskEdBox4->EditedValue();
  // The total is worked out afresh from the values just read, not taken from the text of
  // MaskEdBox6, so it agrees with them even if the box is behind.
  v.totale = TotaleRigaSP(v.costoUnit, v.quantita, v.setup, NumDec);
  // A combo without a selection has index -1, which is returned as 0, not excluded.
  v.escluso = std::max(0, Combo1->currentIndex());
  v.aggiorna = ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Aggiorna"))->Checked();
  v.opzione = Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 1;
  v.percentuale = num0(MaskEdBox7->EditedValue());
  v.valore = num0(MaskEdBox8->EditedValue());
  v.limite = num0(MaskEdBox9->EditedValue());
  return v;
}

bool frmProdArtSP::Costruisci(QString&) {
  // The total the boxes make now, whatever box F2 came from.
  Totale();
  const ValoriProdArtSP v = Valori();
  if (Tag == QLatin1String("WC") && v.centro == 0) {
    MsgBox(DizionMsg(676), vbInformation, QStringLiteral("Morvo"));
    return false;
  }
  // The test is for exactly 0, so a discount of -5 passes. Option 3 needs no figure, and the ratio
  // threshold may stay at 0 with any option.
  if (Tag == QLatin1String("WW") && ((v.opzione == 1 && v.percentuale == 0) || (v.opzione == 2 && v.valore == 0))) {
    MsgBox(DizionMsg(99), vbInformation, QStringLiteral("Morvo"));
    return false;
  }
  return true;
}

bool frmProdArtSP::eventFilter(QObject* o, QEvent* e) {
  // The base class runs first and its answer is returned unchanged; this override only adds to it.
  const bool r = DialogoCondizioni::eventFilter(o, e);
  if (e->type() == QEvent::FocusIn && (o == MaskEdBox7 || o == MaskEdBox8 || o == MaskEdBox9)) {
    auto* box = static_cast<MaskEdBox*>(o);
    // After the selection of the whole text the dialogs make on entering a box.
    QTimer::singleShot(0, box, [box] { box->setSelection(0, 11); });
  }
  return r;
}

void frmProdArtSP::showEvent(QShowEvent* e) {
  DialogoCondizioni::showEvent(e);
  // The focus is moved once the show event has been dealt with. With MaskEdBox7 as the timer's
  // context, the call is dropped if the box is destroyed first.
  if (Tag == QLatin1String("WW")) QTimer::singleShot(0, MaskEdBox7, [this] { MaskEdBox7->setFocus(); });
}
