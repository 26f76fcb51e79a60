// The form of the planning window: the bars, the criteria with the options and the run
// box, the results. What they do is in frmInpP.cpp.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lookup/windows/ElencoScheda.h"
#include "planning/windows/frmInpP/frmInpP.h"

using namespace morvo;

namespace {
// Twips per pixel at 96 dpi, 1440 / 96 = 15: sizes written in twips are divided by it to give
// pixels.
constexpr int kTwips = 15;

// One row of the tool table that buildBars reads. Caption and tooltip text is decoded as UTF-8,
// since some of it is accented ("Tracciabilità"); barra is plain ASCII and is compared with the
// bar's object name.
struct StrumentoInpP {
  const char* barra;
  // Numbered from 0 again in each bar, so an id identifies a tool only together with its barra. A
  // new tool goes after the last id of its bar: renumbering the others would move the indexes by
  // which the window enables them.
  int id;
  const char* nome;
  const char* suggerimento;
  Tool::Kind tipo;
};

// By their index in the bar: the window enables them by it.
const StrumentoInpP kStrumenti[] = {
    {"ActiveBar22", 0, "Stampa", "Stampa", Tool::Button},
    {"ActiveBar22", 1, "Evasione", "Evasione", Tool::Button},
    {"ActiveBar22", 2, "Ricerca", "Condizioni di Ricerca", Tool::Button},
    {"ActiveBar22", 3, "Uscita", "Uscita", Tool::Button},
    {"ActiveBar22", 4, "Ordinato", "Stampa Ordinato", Tool::Button},
    {"ActiveBar22", 5, "Tracciabilità", "Stampa Tracciabilità", Tool::Button},
    {"ActiveBar22", 6, "Deposito", "Deposito", Tool::Combo},
    {"ActiveBar22", 7, "Modify", "Modifica", Tool::Check},
    {"ActiveBar22", 8, "EvasSkip", "EvasSkip", Tool::Button},
    {"ActiveBar22", 9, "Gantt", "Gantt", Tool::Button},
    {"ActiveBar21", 0, "Fornitori", "Fornitori", Tool::Button},
    {"ActiveBar21", 1, "Cancella", "Cancella record", Tool::Button},
    {"ActiveBar21", 2, "Anagrafica Articolo", "Anagrafica Articolo", Tool::Button},
    {"ActiveBar21", 3, "Forn. Art.", "Fornitori dell'articolo", Tool::Button},
    {"ActiveBar21", 4, "Stesso Fornitore", "Stesso Fornitore", Tool::Button},
    {"ActiveBar21", 5, "Dettaglio Pianif.", "Dettaglio Pianificazione Articolo", Tool::Button},
};

}  // namespace

// The order of construction matters. The data controls come first because the page builders bind
// boxes to them, buildBars comes before buildRisultati, which places ActiveBar21, and SSTab1_ must
// exist before the pages that take it as parent. The control pointers have no initial value in the
// class, so none may be read before its builder has set it. No rows are loaded here; the
// constructor only builds and connects.
frmInpP::frmInpP(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmInpP"));
  // Closing the window destroys it, so it has to be created with new, and a pointer kept by its
  // opener is dangling after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Pianificazione della Produzione"));
  // Worked left to right in integers: 14000 / 15 = 933, times 2 = 1866, over 3 = 622 pixels wide;
  // 9000 / 15 = 600, times 2 over 3 = 400 high. The window can thus shrink to about two thirds of
  // its nominal size.
  setMinimumSize(14000 / kTwips * 2 / 3, 9000 / kTwips * 2 / 3);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  DatPiano = new DataControl(this, QStringLiteral("DatPiano"));
  DatP = new DataControl(this, QStringLiteral("DatP"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatTracc = new DataControl(this, QStringLiteral("DatTracc"));
  DatForn = new DataControl(this, QStringLiteral("DatForn"));
  // DatMovv is left out because buildRisultati shows it below the grid. The other four only supply
  // data and stand in no layout: left visible, they would lie over the window's top left corner.
  for (DataControl* d : {DatPiano, DatP, DatTracc, DatForn}) d->hide();
  buildBars(top);
  SSTab1_ = new TabControl(this, QStringLiteral("SSTab1"));
  top->addWidget(SSTab1_, 1);
  buildCriteri();
  buildRisultati();
  // the list of orders to make: nothing fills it here
  auto* lista = new QWidget(SSTab1_);
  auto* lv = new QVBoxLayout(lista);
  lv->addWidget(Etichetta(lista, "Label17", QStringLiteral("LISTA ORDINI FORNITORE DA GENERARE")));
  lv->addStretch(1);
  SSTab1_->addTab(lista, QStringLiteral("Lista Ordini da ..."));
  // Pages are counted in the order of the addTab calls: Criteri 0, Risultati 1, this one 2. A page
  // added before it would shift the number, and this line would hide the wrong tab.
  SSTab1_->SetTabVisible(2, false);
  // Last, when the controls of all pages exist: a connection made on a pointer not yet set would
  // be undefined behaviour.
  wire();
}

// Fills both bars from kStrumenti but places only ActiveBar22, above the tabs. ActiveBar21 holds
// the tools that act on a planned line and is placed later by buildRisultati, inside the results
// page.
void frmInpP::buildBars(QVBoxLayout* top) {
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  // The band has to be there before the loop below, which looks it up by this same name to add
  // each tool.
  for (ActiveBar* bar : {ActiveBar22, ActiveBar21}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoInpP& s : kStrumenti) {
    // A row whose barra is not exactly "ActiveBar22" goes to ActiveBar21, misspelt names included.
    ActiveBar* bar = QLatin1String(s.barra) == QLatin1String("ActiveBar22") ? ActiveBar22 : ActiveBar21;
    const QString nome = QString::fromUtf8(s.nome);
    Tool* t = bar->Bands(QStringLiteral("Principale"))->Add(s.id, nome, nome, s.tipo);
    t->SetToolTipText(QString::fromUtf8(s.suggerimento));
  }
  auto* bars = new QHBoxLayout;
  bars->addWidget(BarraIntera(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), this)));
  bars->addStretch(1);
  top->addLayout(bars);
}

// Builds page 0 in two columns: on the left the plan, its type and the two option tabs, on the
// right the traffic light and the run box. The left column has the stretch, so it takes the extra
// width. Boxes given DatP as data source follow a field of the settings row; the others hold only
// what code or the user puts in them, and have to be filled and saved explicitly.
void frmInpP::buildCriteri() {
  auto* pagina = new QWidget(SSTab1_);
  auto* v = new QHBoxLayout(pagina);
  auto* sinistra = new QVBoxLayout;
  v->addLayout(sinistra, 1);

  // " Impostazioni Principali "
  auto* frame1 = new QGroupBox(QStringLiteral(" Impostazioni Principali "), pagina);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g1 = new QGridLayout(frame1);
  DBCombo1 = new DataCombo(frame1, QStringLiteral("DBCombo1"));
  DBCombo1->SetRowSource(DatPiano, QStringLiteral("DESCRIZION1"), QStringLiteral("CODICE"));
  Combo1_ = new QComboBox(frame1);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  // The position in this list is the index the combo reports, from 0 for "Ordini Fornitori" to 3
  // for "Simulazione con Impegni Produz.". Reordering the captions changes the meaning of an
  // index, so new types belong at the end.
  Combo1_->addItems({QStringLiteral("Ordini Fornitori"), QStringLiteral("Ordini di Lavorazione"), QStringLiteral("Solo Simulazione"),
                     QStringLiteral("Simulazione con Impegni Produz.")});
  Check5 = new CheckBox(QStringLiteral("Tutte le modalità"), frame1, QStringLiteral("Check5"));
  MaskEdBox1_ = ::Casella(frame1, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  MaskEdBox1_->SetDataSource(DatP, QStringLiteral("DATA"));
  Command3 = new QPushButton(QStringLiteral("?"), frame1);
  Command3->setObjectName(QStringLiteral("Command3"));
  g1->addWidget(Etichetta(frame1, "Label2", QStringLiteral("PIANO PRODUTTIVO")), 0, 0);
  g1->addWidget(DBCombo1, 0, 1, 1, 2);
  g1->addWidget(Command3, 0, 3);
  g1->addWidget(Etichetta(frame1, "Label3", QStringLiteral("TIPO ELABORAZIONE")), 1, 0);
  g1->addWidget(Combo1_, 1, 1);
  g1->addWidget(Check5, 1, 2);
  g1->addWidget(Etichetta(frame1, "Label5", QStringLiteral("Data Operaz.")), 2, 0);
  g1->addWidget(MaskEdBox1_, 2, 1);
  g1->setColumnStretch(1, 1);
  sinistra->addWidget(frame1);

  Label18 = Etichetta(pagina, "Label18", QString());
  sinistra->addWidget(Label18);
  SSTab2_ = new TabControl(pagina, QStringLiteral("SSTab2"));
  sinistra->addWidget(SSTab2_, 1);

  // options, tab 0: what the demand is
  auto* t0 = new QWidget(SSTab2_);
  auto* g = new QGridLayout(t0);
  MaskEdBox2 = ::Casella(t0, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  MaskEdBox3 = ::Casella(t0, QStringLiteral("MaskEdBox3"), QStringLiteral("##-##-##"));
  MaskEdBox2->SetDataSource(DatP, QStringLiteral("DATA1"));
  MaskEdBox3->SetDataSource(DatP, QStringLiteral("DATA2"));
  // Not to be confused with Check6, which has the same caption. This one stands beside the
  // delivery dates, covers customer, supplier and work orders and is kept in DTANALTUT; Check6
  // covers customer orders alone and is kept in OCANALTUT.
  Check66 = new CheckBox(QStringLiteral("Analizza Tutti"), t0, QStringLiteral("Check66"));
  Check66->setToolTip(QStringLiteral("(considera tutti gli Ordini Cliente, Fornitore, Lavoraz. da evadere)"));
  Check66->SetDataSource(DatP, QStringLiteral("DTANALTUT"));
  MaskEdBox4 = ::Casella(t0, QStringLiteral("MaskEdBox4"), QStringLiteral("#####"));
  MaskEdBox4->SetDataSource(DatP, QStringLiteral("RAGGRUP"));
  // The two labels and MaskEdBox4 read as one sentence across the row, the number of days standing
  // between them. Their object names are Label4 and Label6, not the member names, so a lookup by
  // object name must use those.
  Label4a = Etichetta(t0, "Label4", QStringLiteral("Somma Articoli uguali con Data Consegna compresa ..."));
  Label4b = Etichetta(t0, "Label6", QStringLiteral("gg."));
  Text1 = new TextBox(t0, QStringLiteral("Text1"));
  // Text1 and MaskEdBox5 cannot be typed in: the article comes from the picker behind Command5,
  // which keeps the two in step. Only MaskEdBox5 is bound, to CODART, so Text1 does not follow a
  // change of the settings row by itself.
  Text1->setReadOnly(true);
  MaskEdBox5 = ::Casella(t0, QStringLiteral("MaskEdBox5"));
  MaskEdBox5->setReadOnly(true);
  MaskEdBox5->SetDataSource(DatP, QStringLiteral("CODART"));
  Command5 = new QPushButton(QStringLiteral("..."), t0);
  Command5->setObjectName(QStringLiteral("Command5"));
  Check11 = new CheckBox(QStringLiteral("Codice Padre"), t0, QStringLiteral("Check11"));
  Check11->setToolTip(QStringLiteral("Considera Codice Padre di Articoli presenti in soli Ordini Cliente ..."));
  Check11->SetDataSource(DatP, QStringLiteral("MGCODPAD"));
  // The order filter and its two range boxes have no data source, unlike the dates above: moving
  // to another settings row does not change them.
  Check13_ = new CheckBox(QStringLiteral("Ordini Cliente/Commesse"), t0, QStringLiteral("Check13"));
  MaskEdBoxOC1_ = ::Casella(t0, QStringLiteral("MaskEdBoxOC1"), QStringLiteral("#####"));
  MaskEdBoxOC2_ = ::Casella(t0, QStringLiteral("MaskEdBoxOC2"), QStringLiteral("#####"));
  Command8 = new QPushButton(QStringLiteral("..."), t0);
  Command8->setObjectName(QStringLiteral("Command8"));
  Check6 = new CheckBox(QStringLiteral("Analizza Tutti"), t0, QStringLiteral("Check6"));
  Check6->setToolTip(QStringLiteral("(considera tutti gli Ordini Cliente da evadere)"));
  Check6->SetDataSource(DatP, QStringLiteral("OCANALTUT"));
  Command2 = new QPushButton(QStringLiteral("Default"), t0);
  Command2->setObjectName(QStringLiteral("Command2"));
  // Counts the grid rows, so a row can be inserted without renumbering those after it. It ends at
  // 5, and the stretch then goes to the empty row 6, which takes the spare height and keeps the
  // options together at the top.
  int r = 0;
  g->addWidget(Etichetta(t0, "Label7", QStringLiteral("Data consegna (dal ... al ...)")), r, 0);
  g->addWidget(MaskEdBox2, r, 1);
  g->addWidget(MaskEdBox3, r, 2);
  g->addWidget(Check66, r, 3);
  ++r;
  g->addWidget(Label4a, r, 0);
  g->addWidget(MaskEdBox4, r, 1);
  g->addWidget(Label4b, r, 2);
  ++r;
  g->addWidget(Etichetta(t0, "Label8", QStringLiteral("Articolo")), r, 0);
  g->addWidget(Text1, r, 1);
  g->addWidget(MaskEdBox5, r, 2);
  g->addWidget(Command5, r, 3);
  ++r;
  g->addWidget(Check11, r, 1);
  ++r;
  g->addWidget(Check13_, r, 0);
  g->addWidget(MaskEdBoxOC1_, r, 1);
  g->addWidget(MaskEdBoxOC2_, r, 2);
  g->addWidget(Command8, r, 3);
  ++r;
  g->addWidget(Check6, r, 1);
  g->addWidget(Command2, r, 3);
  g->setRowStretch(r + 1, 1);
  SSTab2_->addTab(t0, QStringLiteral("Criteri"));

  // options, tab 1: how it is netted, exploded and summed
  auto* t1 = new QWidget(SSTab2_);
  auto* h = new QGridLayout(t1);
  // Makes a check box of this tab with its object name, caption and optional tooltip; nullptr
  // leaves the tooltip out. It sets no data source, so these boxes, unlike Check66, Check11 and
  // Check6, do not follow DatP on their own. The caller still has to put the box in the grid.
  const auto casella = [&](const char* name, const char* caption, const char* tip, const char* campo = nullptr) {
    auto* c = new CheckBox(QString::fromUtf8(caption), t1, QString::fromLatin1(name));
    if (tip) c->setToolTip(QString::fromUtf8(tip));
    (void)campo;
    return c;
  };
  Check2 = casella("Check2", "Esclude somma Articoli", "Non somma Articoli uguali con date di consegna entro ...");
  Check4 = casella("Check4", "Senza Scorta minima", "Calcolo senza la scorta minima degli Articoli");
  Check12 = casella("Check12", "No Magazzino", "Non considera il Magazzino");
  Check122 = casella("Check122", "No Ordini Forn./Lavoraz.", "Non considera Ordini Fornitore e di lavorazione");
  Check1 = casella("Check1", "Esplodi Distinte Basi", "Se presenti Distinte, vengono esplose negli Articoli componenti");
  // A single digit place: the explosion level can be entered only up to 9.
  MaskEdBox15 = ::Casella(t1, QStringLiteral("MaskEdBox15"), QStringLiteral("#"), QStringLiteral("Livello di esplosione"));
  MaskEdBox15->SetDataSource(DatP, QStringLiteral("LIVDB"));
  Check9 = casella("Check9", "Raggruppa Cod. Padre", "Presente solo su Ordini Cliente che ...");
  Check10 = casella("Check10", "Forza valori Mov. Orig.", "I Movimenti generati hanno gli stessi valori ...");
  Check14 = casella("Check14", "Inserisce note", "Riporta anche eventuali note presenti negli Ordini");
  Check3 = casella("Check3", "Tracciabilità",
                   "A scapito di prestazioni, ins. rif. Ordini Cliente, Scorte, Lotti, ... negli Articoli pianificati");
  Check7 = casella("Check7", "Ordini Fornitori", nullptr);
  Check8 = casella("Check8", "Ordini Lavorazione", nullptr);
  Check15 = casella("Check15", "No Ord.Forn. se ...", "No Ord.Forn. con data consegna precedente alla Data Operaz.");
  Check16 = casella("Check16", "No Varianti", nullptr);
  Check17_ = casella("Check17", "Carico da Produzione", nullptr);
  // Three digit places and none for a sign, so the shift is at most 999 days. The days are
  // subtracted: with 5, a line due on the 20th moves to the 15th.
  MaskEdBox20 = ::Casella(t1, QStringLiteral("MaskEdBox20"), QStringLiteral("###"),
                          QStringLiteral("N° giorni da sottrarre dai risultati della pianificazione, rispetto alle date degli Ordini Cliente"));
  MaskEdBox20->SetDataSource(DatP, QStringLiteral("DELTA"));
  Frame2 = new QGroupBox(t1);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QVBoxLayout(Frame2);
  // The three buttons share Frame2 as parent, which is what makes them exclusive in Qt. With
  // another parent, one of them could be checked together with the others.
  Option1 = new QRadioButton(QStringLiteral("Ordini Clienti"), Frame2);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Sole Scorte min."), Frame2);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option11 = new QRadioButton(QStringLiteral("Commesse"), Frame2);
  Option11->setObjectName(QStringLiteral("Option11"));
  // One choice is set from the start, and exclusive buttons cannot be cleared by a click, so the
  // user can never leave the group without a choice.
  Option1->setChecked(true);
  for (QRadioButton* o : {Option1, Option2, Option11}) f2->addWidget(o);
  int q = 0;
  h->addWidget(Check2, q, 0);
  h->addWidget(Check12, q, 1);
  ++q;
  h->addWidget(Check4, q, 0);
  h->addWidget(Check122, q, 1);
  ++q;
  h->addWidget(Check1, q, 0);
  h->addWidget(MaskEdBox15, q, 1);
  ++q;
  h->addWidget(Check9, q, 0);
  h->addWidget(Check10, q, 1);
  ++q;
  h->addWidget(Check14, q, 0);
  h->addWidget(Check3, q, 1);
  ++q;
  h->addWidget(Check7, q, 0);
  h->addWidget(Check8, q, 1);
  ++q;
  h->addWidget(Check15, q, 0);
  h->addWidget(Check16, q, 1);
  ++q;
  h->addWidget(Check17_, q, 0);
  // Spans rows 7 and 8 of the second column, beside Check17_ and the "Delta (gg.)" label. Anything
  // else put in column 1 of row 8 would overlap it.
  h->addWidget(Frame2, q, 1, 2, 1);
  ++q;
  h->addWidget(Etichetta(t1, "Label9", QStringLiteral("Delta (gg.)")), q, 0);
  ++q;
  h->addWidget(MaskEdBox20, q, 0);
  h->setRowStretch(q + 1, 1);
  SSTab2_->addTab(t1, QStringLiteral("Opzioni"));

  // the run box and the traffic light
  auto* destra = new QVBoxLayout;
  v->addLayout(destra);
  Stoplight = new QLabel(pagina);
  Stoplight->setObjectName(QStringLiteral("Stoplight"));
  destra->addWidget(Stoplight, 0, Qt::AlignRight);
  destra->addStretch(1);
  Frame3 = new QGroupBox(pagina);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  auto* f3 = new QVBoxLayout(Frame3);
  Command1 = new QPushButton(QStringLiteral("RUN >>"), Frame3);
  Command1->setObjectName(QStringLiteral("Command1"));
  Label1 = Etichetta(Frame3, "Label1", QStringLiteral("Phase 1 of 2"));
  Label12 = Etichetta(Frame3, "Label12", QStringLiteral("(0)"));
  Check100 = new CheckBox(QStringLiteral("Block Next Phase"), Frame3, QStringLiteral("Check100"));
  Check100->setToolTip(QStringLiteral("Blocca elaboraz. prima di iniziare prossimo processo"));
  Label706 = Etichetta(Frame3, "Label706", QString());
  // The question wraps inside the box; on one line it would widen the right column and squeeze the
  // options while the run works.
  Label706->setWordWrap(true);
  Command706Si = new QPushButton(QStringLiteral("Sì"), Frame3);
  Command706Si->setObjectName(QStringLiteral("Command706Si"));
  Command706No = new QPushButton(QStringLiteral("No"), Frame3);
  Command706No->setObjectName(QStringLiteral("Command706No"));
  auto* risposte = new QHBoxLayout;
  risposte->addWidget(Command706Si);
  risposte->addWidget(Command706No);
  // The casts give the braced list one element type: with QLabel and CheckBox pointers mixed, the
  // compiler could not deduce it for the loop.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label12), static_cast<QWidget*>(Check100),
                     static_cast<QWidget*>(Label706)})
    f3->addWidget(w);
  f3->addLayout(risposte);
  f3->addWidget(Command1);
  // At rest the box shows only the RUN button. Hidden widgets take no room in the layout, and
  // being hidden explicitly they stay so when the page is shown, until code shows them for a run
  // or for the stop question.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label12), static_cast<QWidget*>(Check100),
                     static_cast<QWidget*>(Label706), static_cast<QWidget*>(Command706Si), static_cast<QWidget*>(Command706No)})
    w->hide();
  destra->addWidget(Frame3);
  SSTab1_->addTab(pagina, QStringLiteral("Criteri"));
}

// Builds page 1 from top to bottom: the search strip with the line tools, the grid and line
// fields, then the data control with the way back to the criteria. It relies on ActiveBar21 and
// DatMovv, both made earlier in the constructor.
void frmInpP::buildRisultati() {
  auto* pagina = new QWidget(SSTab1_);
  auto* v = new QVBoxLayout(pagina);
  auto* strip = new QHBoxLayout;
  // The two search boxes have an empty mask, since codes and descriptions have no fixed shape.
  MaskEdBox18 = ::Casella(pagina, QStringLiteral("MaskEdBox18"), QString(), QStringLiteral("Ricerca per Codice ..."));
  MaskEdBox19 = ::Casella(pagina, QStringLiteral("MaskEdBox19"), QString(), QStringLiteral("Ricerca per Descrizione ..."));
  MaskEdBox7 = ::Casella(pagina, QStringLiteral("MaskEdBox7"), QString(), QStringLiteral("Fornitore"));
  // Display only: it shows the supplier's name for the current line, while the line's supplier
  // itself is held in Text2.
  MaskEdBox7->setReadOnly(true);
  strip->addWidget(MaskEdBox18, 2);
  strip->addWidget(MaskEdBox19, 3);
  strip->addWidget(MaskEdBox7, 3);
  strip->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), pagina));
  v->addLayout(strip);
  // Called between the strip and the bottom row because the layout stacks items in the order they
  // are added; moved, the grid would change place on the page.
  costruisciRighe(pagina, v);
  auto* bottom = new QHBoxLayout;
  // Created as a child of the window, the data control becomes a child of this page once the row
  // joins the page's layout, so it is seen only with the results.
  bottom->addWidget(DatMovv, 1);
  Command7 = new QPushButton(QStringLiteral("<< Criteri"), pagina);
  Command7->setObjectName(QStringLiteral("Command7"));
  bottom->addWidget(Command7);
  v->addLayout(bottom);
  SSTab1_->addTab(pagina, QStringLiteral("Risultati"));
}
