// The working sheet of job orders and production quotes, its opener InsLavCentro and
// the operator picker of the working rows.
#include "joborders/windows/frmComm1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdQuery.h"
#include "joborders/engine/MdDateComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// Converts sizes given in twips to pixels: 10500 / 15 makes the sheet 700 pixels wide, 13700 / 15
// makes it 913 with the period frame open.
constexpr int kTwips = 15;

QLabel* etichetta(QWidget* p, const char* name, const QString& text) {
  auto* l = new QLabel(text, p);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QPushButton* bottone(QWidget* p, const char* name, const QString& text, const QString& tip) {
  auto* b = new QPushButton(text, p);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(tip);
  return b;
}

// Callers leave `locked` at its default, so these boxes show what a picker or a calculation put
// there and the user does not type into them.
TextBox* casellaTesto(QWidget* p, const char* name, bool locked = true) {
  auto* t = new TextBox(p, QString::fromLatin1(name));
  t->SetLocked(locked);
  return t;
}

// The price format of the configured decimals.
QString formatoPrezzo() {
  // Values other than 3 to 6 take the two-decimal format, so an unset or odd configuration still
  // shows amounts.
  switch (CnfNumDecD) {
    case 3: return QStringLiteral("#,###.##0");
    case 4: return QStringLiteral("#,###.###0");
    case 5: return QStringLiteral("#,###.####0");
    case 6: return QStringLiteral("#,###.#####0");
    default: return QStringLiteral("#,###.#0");
  }
}

// The quantity format of the configured decimals.
QString formatoQuantita() {
  // With n = 3 the text is "#,###." + "##" + "0", that is "#,###.##0". Zero decimals is a case of
  // its own because the repeat count n - 1 would be -1; a configured 12 is cut to 8.
  const int n = std::clamp(CnfNumDecQ, 0, 8);
  return n == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,###.") + QString(n - 1, QLatin1Char('#')) + QLatin1Char('0');
}

// The last argument makes leftJustified cut as well as pad: "Nominativo" with n = 7 becomes
// "Nominat".
QString padTagliato(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

}  // namespace

frmComm1::frmComm1(QWidget* parent) : QDialog(parent) {
  build();
  // CallerTag() hands this text to the pickers. It is kept apart from the window title, which
  // InsLavCentro replaces with a dictionary text.
  Tag = QStringLiteral("Scheda di Lavorazione");
}

// Removes the registration only if it still points to this sheet, so destroying one sheet cannot
// unregister another. It matters when the sheet is destroyed by something other than InsLavCentro,
// which unregisters it before deleting it.
frmComm1::~frmComm1() {
  if (CollForm.Find(QStringLiteral("Tremilaquatt")) == this) CollForm.Remove(QStringLiteral("Tremilaquatt"));
}

// Creates every control with a fixed object name and lays them out. The names are not decoration:
// bands and tools are looked up by name, and InsLavCentro passes the form's own name to
// DizionForm.
void frmComm1::build() {
  setObjectName(QStringLiteral("frmComm1"));
  setWindowTitle(QStringLiteral("Scheda di Lavorazione"));
  auto* v = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // The tick of this tool is the only record that periods are wanted. periodicita(), Conferma()
  // and Scheda() look it up by this exact name, accent included, so a rename must touch them all.
  b->Add(0, QStringLiteral("Periodicità"), QString(), Tool::Check);
  b->Add(1, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  v->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  // Dispatches by tool name; a tool that is neither of the two named leaves the sheet, so a tool
  // added to the band needs its own branch before the last one.
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QStringLiteral("Periodicità"))
      periodicita();
    else if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else
      Uscita();
  });
  // Never shown: it only holds the header recordset that InsLavCentro sets, for whoever asks
  // through DatMov().
  DatMovCtl = new DataControl(this, QStringLiteral("DatMov"));
  DatMovCtl->hide();

  auto* body = new QHBoxLayout;
  v->addLayout(body);
  auto* g = new QGridLayout;
  body->addLayout(g, 3);
  MaskEdBox1 = ::Casella(this, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  Text2 = casellaTesto(this, "Text2");
  MaskEdBox5 = ::Casella(this, QStringLiteral("MaskEdBox5"), Lettere(50));
  MaskEdBox5->setReadOnly(true);
  Command4 = bottone(this, "Command4", QStringLiteral("Centri"), QStringLiteral("Centri di Lavoro (F3)"));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEnabled(false);
  Check2 = new CheckBox(QStringLiteral("..."), this, QStringLiteral("Check2"));
  MaskEdBox4 = CasellaNumero(this, QStringLiteral("MaskEdBox4"), 15, formatoPrezzo());
  MaskEdBox2 = CasellaNumero(this, QStringLiteral("MaskEdBox2"), 12, formatoQuantita());
  Text1 = casellaTesto(this, "Text1");
  Text1->setAlignment(Qt::AlignRight);
  MaskDal1 = ::Casella(this, QStringLiteral("MaskDal1"), QStringLiteral("##:##"), QStringLiteral("Dalle ore"));
  MaskAl1 = ::Casella(this, QStringLiteral("MaskAl1"), QStringLiteral("##:##"), QStringLiteral("Alle ore"));
  Option1 = new QRadioButton(QStringLiteral("Costo Centro Lavoro"), this);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Costo Operatore"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  // The explicit group keeps the two cost sources exclusive between themselves, whatever other
  // radio buttons share the same parent.
  auto* costi = new QButtonGroup(this);
  costi->addButton(Option1);
  costi->addButton(Option2);
  Option1->setChecked(true);
  // TipoCostoComm outlives the sheet, so the next one opens with the same choice. `clicked` fires
  // on a user's click and not on setChecked(), so the presets made here and in showEvent() do not
  // write it back.
  connect(Option1, &QRadioButton::clicked, this, [] { TipoCostoComm = 0; });
  connect(Option2, &QRadioButton::clicked, this, [] { TipoCostoComm = 1; });
  Command3 = bottone(this, "Command3", QStringLiteral("Operatori"), QStringLiteral("Operatori (F4)"));
  FGridFA = new QTableWidget(0, 3, this);
  FGridFA->setObjectName(QStringLiteral("FGridFA"));
  FGridFA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGridFA->verticalHeader()->hide();
  FGridFA->horizontalHeader()->setStretchLastSection(true);
  Text11 = casellaTesto(this, "Text11");
  Text11->hide();
  Text9 = casellaTesto(this, "Text9");
  Text10 = casellaTesto(this, "Text10");
  Command1 = bottone(this, "Command1", QStringLiteral("Articoli"), QStringLiteral("Articolo Magazzino (F5)"));
  MaskEdBox6 = CasellaNumero(this, QStringLiteral("MaskEdBox6"), 12, formatoQuantita());
  Option10 = new QRadioButton(QStringLiteral("Listino Vendita per l'Articolo"), this);
  Option10->setObjectName(QStringLiteral("Option10"));
  // Without auto-exclusion a click can also clear this button; a radio button standing alone would
  // otherwise stay checked once chosen.
  Option10->setAutoExclusive(false);
  Option10->setEnabled(false);
  MaskEdBox36 = ::Casella(this, QStringLiteral("MaskEdBox36"), Lettere(30));
  MaskEdBox20 = ::Casella(this, QStringLiteral("MaskEdBox20"), Lettere(30));
  MaskEdBox21 = ::Casella(this, QStringLiteral("MaskEdBox21"), Lettere(30));
  MaskEdBox8 = ::Casella(this, QStringLiteral("MaskEdBox8"), Lettere(20));
  MaskEdBox7 = ::Casella(this, QStringLiteral("MaskEdBox7"), Lettere(50));
  Text6 = casellaTesto(this, "Text6");
  Text5 = casellaTesto(this, "Text5");
  Text7 = casellaTesto(this, "Text7");
  Text8 = casellaTesto(this, "Text8");
  Text12 = casellaTesto(this, "Text12");
  // Hidden carriers: the user never sees these values, but Scheda() reads them into the row's
  // TIPP, PCPART, ANALIT and cost centre. Text11, hidden above, does the same for the article key.
  for (TextBox* t : {Text5, Text7, Text8, Text12}) t->hide();
  Check3 = new CheckBox(QStringLiteral("Escluso"), this, QStringLiteral("Check3"));
  Check5 = new CheckBox(QStringLiteral("No Evasione"), this, QStringLiteral("Check5"));
  Label4 = etichetta(this, "Label4", QStringLiteral("Importo Unitario"));
  Label11 = etichetta(this, "Label11", QStringLiteral("Totale"));
  LabelDis = etichetta(this, "Label20", QStringLiteral("Codice Disegno, Speciale, Variante"));
  // `r` moves on with the `r++` in the last widget of a row; a widget added after that one lands
  // in the next row.
  int r = 0;
  g->addWidget(etichetta(this, "Label1", QStringLiteral("Data")), r, 0);
  g->addWidget(MaskEdBox1, r++, 1);
  g->addWidget(etichetta(this, "Label2", QStringLiteral("Centro di Lavoro")), r, 0);
  g->addWidget(Text2, r, 1);
  g->addWidget(MaskEdBox5, r, 2, 1, 2);
  g->addWidget(Command4, r++, 4);
  g->addWidget(etichetta(this, "Label3", QStringLiteral("Tipo Lavorazione")), r, 0);
  g->addWidget(Combo1, r, 1, 1, 3);
  g->addWidget(Check2, r++, 4);
  g->addWidget(Label4, r, 0);
  g->addWidget(MaskEdBox4, r, 1);
  g->addWidget(etichetta(this, "Label5", QStringLiteral("Quantità")), r, 2);
  g->addWidget(MaskEdBox2, r, 3);
  g->addWidget(Text6, r++, 4);
  g->addWidget(etichetta(this, "Label6", QStringLiteral("Dalle - Alle")), r, 0);
  g->addWidget(MaskDal1, r, 1);
  g->addWidget(MaskAl1, r, 2);
  g->addWidget(Label11, r, 3);
  g->addWidget(Text1, r++, 4);
  g->addWidget(Option1, r, 0, 1, 2);
  g->addWidget(Option2, r, 2, 1, 2);
  g->addWidget(Command3, r++, 4);
  g->addWidget(FGridFA, r++, 0, 1, 5);
  g->addWidget(etichetta(this, "Label7", QStringLiteral("Articolo Magazzino")), r, 0);
  g->addWidget(Text9, r, 1);
  g->addWidget(Text10, r, 2, 1, 2);
  g->addWidget(Command1, r++, 4);
  g->addWidget(etichetta(this, "Label8", QStringLiteral("Quantità (U.M.)")), r, 0);
  g->addWidget(MaskEdBox6, r, 1);
  g->addWidget(Option10, r++, 2, 1, 3);
  g->addWidget(LabelDis, r, 0);
  g->addWidget(MaskEdBox36, r, 1);
  g->addWidget(MaskEdBox20, r, 2);
  g->addWidget(MaskEdBox21, r++, 3);
  g->addWidget(etichetta(this, "Label9", QStringLiteral("Posizione (Item)")), r, 0);
  g->addWidget(MaskEdBox8, r++, 1, 1, 2);
  g->addWidget(etichetta(this, "Label10", QStringLiteral("Note")), r, 0);
  g->addWidget(MaskEdBox7, r++, 1, 1, 4);
  g->addWidget(Check3, r, 0);
  g->addWidget(Check5, r++, 1);
  // All in one cell, which shows nothing because the four boxes stay hidden.
  for (QWidget* w : QList<QWidget*>{Text5, Text7, Text8, Text12}) g->addWidget(w, r, 0);

  Frame1 = new QGroupBox(QStringLiteral(" Periodicità "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QVBoxLayout(Frame1);
  Check1 = new CheckBox(QStringLiteral("Fine Mese"), Frame1, QStringLiteral("Check1"));
  // The month's end comes from the payment schedule's rule; without it the box stays off.
  Check1->setEnabled(frmComm::FineMese != nullptr);
  f->addWidget(Check1);
  // Numbering starts at 3 because Option1 and Option2 are the cost sources; the seven periods
  // become Option3 to Option9, just below Option10.
  int n = 3;
  // The order is binding: Scheda() casts the position in `Periodi` to commesse::Periodo, and
  // periodicita() picks "Mese" as position 2. A period inserted in the middle would shift the
  // meaning of those after it.
  for (const char* p : {"Giorno", "Settimana", "Mese", "Bimestre", "Trimestre", "Quadrimestre", "Semestre"}) {
    auto* o = new QRadioButton(QString::fromUtf8(p), Frame1);
    o->setObjectName(QStringLiteral("Option%1").arg(n++));
    Periodi.append(o);
    f->addWidget(o);
  }
  f->addWidget(etichetta(Frame1, "Label12", QStringLiteral("N° Periodi")));
  MaskEdBox3 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox3"), 3);
  f->addWidget(MaskEdBox3);
  body->addWidget(Frame1, 1);
  Frame1->hide();

  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // `activated` comes only from a choice by the user, so filling the list or selecting an entry
  // from code does not reread the cost over the one in the box.
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
  // eventFilter() recalculates when one of these loses the focus; a new box that affects the total
  // must be added here and there.
  for (MaskEdBox* m : {MaskEdBox4, MaskEdBox2, MaskEdBox6, MaskDal1, MaskAl1}) m->installEventFilter(this);
  resize(10500 / kTwips, 8200 / kTwips);
}

void frmComm1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog can be shown more than once; the presets below belong to the first showing only, or
  // they would undo the user's choice and move the focus.
  if (attivata_) return;
  attivata_ = true;
  // Only 1 needs handling, since build() has already checked Option1.
  if (TipoCostoComm == 1) Option2->setChecked(true);
  MaskEdBox1->setFocus();
  MaskEdBox1->SetSelStart(0);
  // Eight characters cover the whole "##-##-##" mask, so typing replaces the proposed date.
  MaskEdBox1->SetSelLength(8);
}

// A blank or unreadable text counts as 0, which Conferma() treats as a missing quantity or number
// of periods.
double frmComm1::numero(const MaskEdBox* box) const {
  double v = 0;
  return ReadNumber(box->ClipText(), v) ? v : 0.0;
}

namespace {
// A cost box's amount read from its digits (a text that is no number counts as 0).
Denaro importo(const MaskEdBox* box) {
  Denaro d;
  return ImportoDigitato(box->ClipText(), d) ? d : Denaro();
}
}  // namespace

// Refreshes the displayed total only. Scheda() never reads Text1: it passes cost and quantity
// separately, so a stale total cannot reach the written rows.
void frmComm1::CalcTot() {
  ErrSection s(QStringLiteral("Sect. CalcTot()"));
  s.run([&] {
    Text1->SetText(Format(commesse::TotaleScheda(ContestoDaGlobali(), importo(MaskEdBox4), numero(MaskEdBox2)).testo(), formatoPrezzo()));
    return 0;
  });
}

// Follows the tick of the "Periodicità" tool: shows or hides the frame and widens or narrows the
// sheet, keeping its height.
void frmComm1::periodicita() {
  const bool on = ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Periodicità"))->Checked();
  Frame1->setVisible(on);
  resize((on ? 13700 : 10500) / kTwips, height());
  // Each opening of the frame proposes "Mese" again, and the count goes back to 1 in both
  // directions, so values set earlier do not survive a toggle.
  if (on) Periodi[2]->setChecked(true);
  MaskEdBox3->SetText(QStringLiteral("1"));
}

void frmComm1::Command4_Click() {
  QString title = QStringLiteral("Centri di Lavoro (Rilevamento)");
  SeekXXX(title, this);
  // Runs whether or not a centre was chosen: the total is simply worked out again from what the
  // boxes hold.
  CalcTot();
}

// Proposes the cost of the chosen labour type at the chosen centre. Text2 starts as "0" and a text
// that is no number also converts to 0, so nothing is looked up before there is a centre.
void frmComm1::Combo1_Click() {
  if (Combo1->count() == 0 || Text2->Text().trimmed().toLong() <= 0 || Combo1->currentIndex() < 0) return;
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  s.run([&] {
    // The type's own number, kept as the entry's data; the position in the list would be the wrong
    // key.
    const int k = Combo1->currentData().toInt();
    const std::optional<Denaro> costo =
        commesse::CostoTipoLavoro(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), Text2->Text().trimmed().toLong(), k);
    // A type without a cost leaves the amount in the box as it was.
    if (costo) MaskEdBox4->SetText(Format(costo->testo(), formatoPrezzo()));
    // Any entry but the first ticks the box that makes the labour type name the row; Scheda()
    // passes it on as `nomeDaTipo`.
    if (Combo1->currentIndex() > 0) Check2->SetValue(1);
    return 0;
  });
  CalcTot();
}

void frmComm1::Command3_Click() {
  // The picker answers through AggiungiOperatore() on this sheet; the focus then goes to the
  // quantity even if nobody was chosen.
  OperProduz(1, this, nullptr);
  MaskEdBox2->setFocus();
}

// Appends one line per call without looking for the code among those present, so choosing an
// operator twice gives two lines. With "Costo Centro Lavoro" the cost cell is not created, and
// Scheda() then leaves that operator's cost unset.
void frmComm1::AggiungiOperatore(long codice, const QString& nome, const Denaro& costo) {
  const int r = FGridFA->rowCount();
  FGridFA->insertRow(r);
  FGridFA->setItem(r, 0, new QTableWidgetItem(QString::number(codice)));
  FGridFA->setItem(r, 1, new QTableWidgetItem(nome));
  if (Option2->isChecked()) {
    // The unit cost box takes the latest operator's cost while the grid keeps each one: after
    // operators at 20 and 25 the box shows 25 and the lines still hold 20 and 25.
    MaskEdBox4->SetText(Format(costo.testo(), formatoPrezzo()));
    CalcTot();
    FGridFA->setItem(r, 2, new QTableWidgetItem(Format(costo.testo(), formatoPrezzo())));
  }
}

void frmComm1::Command1_Click() {
  Option10->setEnabled(true);
  Option10->setChecked(true);
  // Two ways to the article: SeekA is told the window code "3004", while SeekArtMg is given the
  // key, code and description boxes directly.
  if (!CnfLimitMg) {
    SeekA(this, QStringLiteral("3004"), QStringLiteral("3004"), {}, {});
  } else {
    SeekArtMg(Text11, Text9, Text10, nullptr);
    // The hidden key tells whether the sheet holds an article; only then is a quantity of 1
    // proposed.
    if (!Text11->Text().trimmed().isEmpty()) MaskEdBox6->SetText(QStringLiteral("1"));
  }
}

// Turns the start and end times into hours and uses them as the quantity. The date goes along with
// the times into the calculation.
void frmComm1::orari() {
  const commesse::OrePeriodo o =
      commesse::CalcolaOre(ContestoDaGlobali(), MaskDal1->ClipText(), MaskAl1->ClipText(), MaskEdBox1->ClipText(), 0);
  // On a refusal the quantity stays as it was and the user is taken back to the start time to
  // correct it.
  if (o.rifiutato()) {
    MostraEsito(o);
    MaskDal1->setFocus();
    return;
  }
  // No period to compute: a quantity typed by hand must not be overwritten.
  if (o.vuoto) return;
  MaskEdBox2->SetText(Format(o.ore, formatoQuantita()));
  CalcTot();
}

// Reacts to the focus leaving or entering the watched boxes and then passes the event on in every
// case, so the boxes still do their own focus handling.
bool frmComm1::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    auto* box = qobject_cast<MaskEdBox*>(o);
    if (box == MaskDal1 || box == MaskAl1) {
      // Queued so that the focus change is complete first: orari() may show a message or move the
      // focus itself, which would disturb a change still under way. With `this` as context the
      // call is dropped if the sheet is destroyed meanwhile.
      QMetaObject::invokeMethod(this, [this] { orari(); }, Qt::QueuedConnection);
    } else if (box == MaskEdBox4 || box == MaskEdBox6 || box == MaskEdBox2) {
      // A number that is none: 223, and 0 (1 for the quantity).
      QMetaObject::invokeMethod(
          this,
          [this, box] {
            // A box left blank is not checked, so passing through it raises no message.
            if (!box->ClipText().trimmed().isEmpty()) VrfNum(*box, box == MaskEdBox2 ? 1 : 0);
            // MaskEdBox6 is the article's quantity and has no part in the total.
            if (box != MaskEdBox6) CalcTot();
          },
          Qt::QueuedConnection);
    }
  } else if (e->type() == QEvent::FocusIn && (o == MaskDal1 || o == MaskAl1)) {
    auto* box = static_cast<MaskEdBox*>(o);
    box->SetSelStart(0);
    // Selects the time as far as "##:##" reaches, 5 characters, so that typing replaces it.
    box->SetSelLength(lunghezzaOra_);
  }
  return QDialog::eventFilter(o, e);
}

// Escape is taken here rather than left to QDialog, so that it goes through Uscita() and clears
// the confirmation flag.
void frmComm1::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F2: Conferma(); return;
    case Qt::Key_F3: Command4_Click(); return;
    case Qt::Key_F4: Command3_Click(); return;
    case Qt::Key_F5: Command1_Click(); return;
    case Qt::Key_Escape: Uscita(); return;
    default: QDialog::keyPressEvent(e);
  }
}

// Checks in order of severity: a missing centre and a missing number of periods are refused and
// leave the sheet open, while a zero cost or quantity is only questioned and may be confirmed.
void frmComm1::Conferma() {
  const QString centro = Text2->Text().trimmed();
  if (centro.isEmpty() || centro == QLatin1String("0")) {
    MsgBox(DizionMsg(676), vbInformation, kMorvo);
    return;
  }
  const bool periodi = ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Periodicità"))->Checked();
  // The count matters only while the tool is ticked; otherwise a blank one is accepted.
  if (periodi && numero(MaskEdBox3) == 0) {
    MsgBox(DizionMsg(677), vbInformation, kMorvo);
    return;
  }
  if ((importo(MaskEdBox4).zero() || numero(MaskEdBox2) == 0) && MsgBox(DizionMsg(248), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // Must be set before hide(): hiding a modal dialog can already end the wait, and InsLavCentro
  // looks at this flag as soon as the wait is over.
  confermata_ = true;
  hide();
  accept();
}

void frmComm1::Uscita() {
  confermata_ = false;
  reject();
}

// Copies the controls into a plain record without changing them. InsLavCentro calls it after the
// sheet is hidden, so the sheet must still exist then. Numeric texts that are blank or unreadable
// become 0.
commesse::SchedaLavoro frmComm1::Scheda() const {
  const ContestoDitta ditta = ContestoDaGlobali();
  commesse::SchedaLavoro s;
  s.data = commesse::LeggiData(ditta, MaskEdBox1->ClipText());
  s.centro = Text2->Text().trimmed().toLong();
  s.descrizione = MaskEdBox5->ClipText().trimmed();
  // With nothing selected the type's number and name keep the record's defaults.
  if (Combo1->currentIndex() >= 0) {
    s.tipoLavoro = Combo1->currentData().toInt();
    s.nomeTipo = Combo1->currentText();
  }
  s.nomeDaTipo = Check2->Value() == 1;
  s.costo = importo(MaskEdBox4);
  s.quantita = numero(MaskEdBox2);
  s.oraInizio = MaskDal1->ClipText();
  s.oraFine = MaskAl1->ClipText();
  // The tooltip doubles as the wording for the time, starting as "Dalle ore" and "Alle ore", so a
  // changed tooltip also changes what is handed to the insertion.
  s.testoInizio = MaskDal1->toolTip();
  s.testoFine = MaskAl1->toolTip();
  s.costoOperatore = Option2->isChecked();
  // One entry per grid line, in the order chosen. The cells are tested because the cost cell is
  // missing for operators added with "Costo Centro Lavoro".
  for (int r = 0; r < FGridFA->rowCount(); ++r) {
    commesse::OperatoreScheda o;
    o.codice = FGridFA->item(r, 0) ? FGridFA->item(r, 0)->text().toLong() : 0;
    o.nome = FGridFA->item(r, 1) ? FGridFA->item(r, 1)->text() : QString();
    Denaro c;
    // The cost is read back from the displayed text, hence at the configured price decimals, and
    // is set only when it can be read; "no cost" stays distinct from a cost of 0.
    if (FGridFA->item(r, 2) && !FGridFA->item(r, 2)->text().trimmed().isEmpty() && ImportoDigitato(FGridFA->item(r, 2)->text(), c))
      o.costo = c;
    s.operatori.append(o);
  }
  s.articolo = Text11->Text().trimmed().toLong();
  s.codiceArticolo = Text9->Text().trimmed();
  s.qtaArticolo = numero(MaskEdBox6);
  s.codds = MaskEdBox36->ClipText().trimmed();
  s.coddssp = MaskEdBox20->ClipText().trimmed();
  s.coddsvr = MaskEdBox21->ClipText().trimmed();
  s.posizione = MaskEdBox8->ClipText().trimmed();
  s.nota = MaskEdBox7->ClipText().trimmed();
  s.unita = Text6->Text().trimmed();
  s.tipp = Text5->Text().trimmed().toInt();
  s.pcpart = Text7->Text().trimmed();
  s.analit = Text8->Text().trimmed();
  s.centroCosto = Text12->Text().trimmed().toLong();
  bool ok = false;
  // Text2's Tag carries the customer's rate for the centre. An empty Tag fails the conversion and
  // leaves `sconRicar` unset, whereas a Tag of "0" sets a real rate of 0.
  const double rate = Text2->Tag.toDouble(&ok);
  if (ok) s.sconRicar = rate;
  s.escluso = Check3->Value() == 1;
  s.noEvasione = Check5->Value() == 1;
  s.periodicita = ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Periodicità"))->Checked();
  // The button's position is the period: "Giorno" gives 0, "Mese" 2, "Semestre" 6. Period and
  // count are filled in even with the tool unticked; `periodicita` tells whether they were asked
  // for.
  for (int i = 0; i < Periodi.size(); ++i)
    if (Periodi[i]->isChecked()) s.periodo = commesse::Periodo(i);
  s.periodi = int(numero(MaskEdBox3));
  s.fineMese = Check1->Value() == 1;
  return s;
}

// ---- The opener -------------------------------------------------------------------------

QList<qlonglong> InsLavCentro(frmComm1* sheet, frmComm* w) {
  // The sheet may be destroyed while it is open, for instance with its parent; the QPointer then
  // turns null, and the tests of `f` below rely on that. This function takes over the sheet, so
  // the caller must not use its pointer afterwards.
  QPointer<frmComm1> f = sheet;
  QList<qlonglong> scritte;
  ErrSection s(QStringLiteral("Sect. InsLavCentro()"));
  s.run([&] {
    // Registered before it is shown, because the pickers the user opens from the sheet look for it
    // under this name.
    CollForm.Add(f, QStringLiteral("Tremilaquatt"));
    f->setWindowTitle(DizionMsg(1136));
    f->DatMovCtl->SetRecordset(w->DatMovCtl->Recordset());
    f->RicarScon_ = w->DatMovCtl->Recordset()->Value(QStringLiteral("RICARSCON")).toInt() != 0;
    f->MaskEdBox1->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
    f->MaskEdBox4->SetText(Format(0.0, QStringLiteral("#,###.#0")));
    f->MaskEdBox2->SetText(Format(0.0, formatoQuantita()));
    f->Text1->SetText(Format(0.0, QStringLiteral("#,###.#0")));
    // "0" stands for no centre yet: Conferma() refuses it and Combo1_Click() looks nothing up.
    f->Text2->SetText(QStringLiteral("0"));
    // Hides the amounts without removing them: the boxes are still calculated, Conferma() still
    // asks about a zero cost, and Scheda() still passes the cost on.
    if (NoPrezAcq) {
      f->MaskEdBox4->hide();
      f->Text1->hide();
      f->Label4->setText(f->Label4->text() + QStringLiteral("  ....."));
      f->Label11->setText(f->Label11->text() + QStringLiteral("  ....."));
    }
    DizionForm(2, f->objectName(), f, QString());
    // Done after DizionForm(), so that nothing it writes replaces the configured label.
    if (!CnfDrawingCodes.isEmpty()) {
      // The last two characters are a separator and a digit, not part of the label:
      // "Disegno/Tipo;2" shows "Disegno/Tipo", and the final 2 hides the third box, the variant.
      f->LabelDis->setText(CnfDrawingCodes.left(CnfDrawingCodes.size() - 2));
      if (CnfDrawingCodes.endsWith(QLatin1Char('2'))) f->MaskEdBox21->hide();
    }
    QStringList icone{QStringLiteral("Periodicità,Calculate"), QStringLiteral("Conferma,Run"), QStringLiteral("Uscita,Exit")};
    int set = 0;
    if (Zero()) ActBarIco(*f->ActiveBar21, QString(), icone, set);
    // As the padding is trimmed away again, what remains is the cut: headings of at most 7, 47 and
    // 20 characters.
    f->FGridFA->setHorizontalHeaderLabels({padTagliato(DizionMsg(1142), 7).trimmed(), padTagliato(DizionMsg(1138), 47).trimmed(),
                                           padTagliato(DizionMsg(917), 20).trimmed()});
    // The time boxes by country: the US ones take "AM" or "PM".
    if (CodIso == QLatin1String("US"))
      for (MaskEdBox* m : {f->MaskDal1, f->MaskAl1}) m->SetMask(QStringLiteral("##:## &&"));
    ShowModal(f);
    // Either the sheet was destroyed while open or the user left it; nothing is written and the
    // returned list stays empty.
    if (!f || !f->Confermata()) return 0;
    commesse::IngressoLavorazioni in;
    in.t = w->Tabelle();
    in.numeroDoc = w->NumeroScheda();
    // The card as it is being edited: its VAT and price mode, saved or not.
    w->DatMovCtl->CommitBound();
    in.testa = commesse::TestaRigheDi(*w->DatMovCtl->Recordset());
    // May be null. Check1 is disabled in that case, so the user cannot ask for the month's end
    // without a rule to compute it.
    in.fineMese = frmComm::FineMese;
    // A current row without code and description takes the first working row.
    if (db::Recordset* r = w->RigaCorrente();
        r && r->Value(QStringLiteral("CODICE")).toString().trimmed().isEmpty() &&
        r->Value(QStringLiteral("DESCRIZION")).toString().trimmed().isEmpty())
      in.rigaVuota = r->Value(QStringLiteral("SQZ")).toLongLong();
    // `out` and `risposte` live outside the lambda so that they last across its repetitions: the
    // answers already given are there when the insertion is tried again.
    commesse::EsitoLavorazioni out;
    Risposte risposte;
    // The refusal or the failure told once the transaction has ended.
    ChiediERipeti(risposte, out, [&] {
      // Scoped to one attempt: the pointer is back to normal when the lambda returns, before a
      // question or message is shown.
      PointerGuard hourglass(PointerGuard::Hourglass);
      return commesse::InsLavCentro(*w->ConnessioneScheda(), ContestoDaGlobali(), in, f->Scheda(), out);
    });
    // Reached only after the last attempt; the rows are those reported by it.
    scritte = out.righe;
    return 0;
  });
  // Placed after the guarded section, so the sheet is unloaded whether it was confirmed, left or
  // the writing failed. It is unregistered before the delete, so that no one finds a sheet being
  // destroyed.
  if (f) {
    if (CollForm.Find(QStringLiteral("Tremilaquatt")) == f.data()) CollForm.Remove(QStringLiteral("Tremilaquatt"));
    delete f.data();
  }
  return scritte;
}

// One picker with three destinations. `caller` may be something else than a working sheet in mode
// 1, which then does nothing, and is not used in mode 2; in the other modes it must not be null.
void OperProduz(int mode, QWidget* caller, db::Recordset* rs) {
  ErrSection s(QStringLiteral("Sect. OperProduz()"));
  s.run([&] {
    pickers::ListPick p(QStringLiteral("Operatori (Produzione)"), DizionMsg(1138));
    const CondizioneSql q = commesse::ListaOperatori();
    if (!p.open(Catalogo::Articoli().percorso(), q.sql, q.params)) return -1;
    p.columns({pickers::Col(QStringLiteral("CODICE"), QStringLiteral("Cod."), 800, dbgCenter),
               pickers::Col(QStringLiteral("NOMINATIVO"), QStringLiteral("Nominativo"), 3800),
               pickers::Col(QStringLiteral("REPARTO"), QStringLiteral("Reparto"), 1500),
               pickers::Col(QStringLiteral("QUALIFICA"), QStringLiteral("Qualifica"), 1500)});
    p.translate(QStringLiteral("01138"));
    pickers::ListPick::box(p.MaskEdBox1(), p.MaskEdBox1()->Mask(), 1480);
    const bool scelto = p.pick();
    // Leaving the picker ends the matter except in mode 2, where it has a meaning of its own: the
    // row's operator is cleared.
    if (!scelto && mode != 2) return 0;
    if (mode == 1) {
      if (auto* sheet = qobject_cast<frmComm1*>(caller)) {
        db::Recordset& r = p.row();
        sheet->AggiungiOperatore(long(r.Value(QStringLiteral("CODICE")).toLongLong()),
                                 r.Value(QStringLiteral("NOMINATIVO")).toString().trimmed(),
                                 Denaro::DaCampo(r.Fields(QStringLiteral("COSTUNIT"))));
      }
    } else if (mode == 2) {
      // Without a recordset there is no row to write to, even if an operator was chosen.
      if (!rs) return 0;
      int uno = 1;
      // `p.row()` is read only when a choice was made; otherwise 0 is stored as "no operator".
      AggRecAdo(uno, *rs, QStringLiteral("CODICE_OPER"), scelto ? p.row().Value(QStringLiteral("CODICE")) : QVariant(0));
    } else {
      db::Recordset& r = p.row();
      // The targets are found by object name, so the calling window must keep controls called
      // "Text1" and "MaskEdBox88".
      pickers::SetControlText(caller->findChild<QWidget*>(QStringLiteral("Text1")), pickers::AsText(r.Value(QStringLiteral("CODICE"))));
      pickers::SetControlText(caller->findChild<QWidget*>(QStringLiteral("MaskEdBox88")),
                              pickers::AsText(r.Value(QStringLiteral("NOMINATIVO"))));
    }
    return 0;
  });
}
