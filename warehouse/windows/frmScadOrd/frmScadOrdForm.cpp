// The form of the order schedule: the filter panel, the search boxes, the list and
// the table of its tools. What they do is in frmScadOrd.cpp.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/windows/MdFinestre.h"
#include "lookup/windows/ElencoScheda.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"

using namespace morvo;

namespace {
// Builds the schedule window from top to bottom: the two tool bars, the filter panel, then the
// list with its search boxes and bottom line. The tools and the list's columns are each described
// in a table that a loop turns into widgets, so most changes to them are changes of a row. The
// constructor makes the data controls first, because the combos and the grid take them as sources,
// and calls wire() last, when the widgets exist. Some settings made here are read again by the
// fulfilment run, such as tool names and the tooltip of Text5.
constexpr int kTwips = 15;
}  // namespace

// The table holds no window: each action receives the one it works on as `w`, so a single table
// serves every open schedule. The third column is the name by which Strumento() is asked for a
// tool; "All", "Blocca", "Simulation" and "Evasione" are looked up by the fulfilment code, so
// renaming one here means changing it there too. Captions and tooltips can change freely.
const std::vector<StrumentoScad>& frmScadOrd::Strumenti() {
  using K = Tool::Kind;
  // Built once, at the first call, and returned by reference from then on. The numbers start again
  // from 0 for each bar.
  static const std::vector<StrumentoScad> t{
      {"ActiveBar31", 0, "Applica", "Condizioni", "Applica Condizioni (Rif. Cliente del record selezionato) (F2)", K::Check,
       "Calculate", [](frmScadOrd& w) { w.Applica(-1); }},
      {"ActiveBar31", 1, "Default", "Reimposta", "Reimposta le condizioni originarie", K::Button, "Default",
       [](frmScadOrd& w) {
         // The filters go back to their defaults first, so that Applica reads the restored values
         // and not the old ones.
         w.DefaultFiltri();
         w.Applica(-1);
       }},
      {"ActiveBar31", 2, "Stampa", "Stampa", "Stampa", K::Button, "Print", [](frmScadOrd& w) { w.StampaScad(); }},
      {"ActiveBar31", 3, "Simulation", "Simulazione", "Simulazione", K::Check, "File", [](frmScadOrd&) {}},
      {"ActiveBar31", 4, "Evasione", "Evasione", "Evasione in DDT (Consegn., Q.tà-Prd., Q.tà Scarico >= 0)", K::Button, "Run",
       [](frmScadOrd& w) { w.EvasioneScad(); }},
      {"ActiveBar31", 5, "All", "Tutti", "Evasione per più DDT ...", K::Check, "", [](frmScadOrd& w) { w.All_Click(); }},
      {"ActiveBar31", 6, "Blocca", "Blocca", "anche per date di consegna ...", K::Check, "",
       [](frmScadOrd& w) { w.Blocca_Click(); }},
      {"ActiveBar31", 7, "ModDDT", "  1  ", "Modalità DDT", K::Check, "Uno",
       [](frmScadOrd& w) { w.ModdXXX(w.Strumento(QStringLiteral("ModDDT"))); }},
      {"ActiveBar31", 8, "ModCOM", "  2  ", "Modalità Commessa", K::Check, "Due",
       [](frmScadOrd& w) { w.ModdXXX(w.Strumento(QStringLiteral("ModCOM"))); }},
      {"ActiveBar31", 9, "ModDDTS", "  3  ", "Modalità DDT Scarico", K::Check, "Tre",
       [](frmScadOrd& w) { w.ModdXXX(w.Strumento(QStringLiteral("ModDDTS"))); }},
      {"ActiveBar31", 10, "Uscita", "Uscita", "Uscita (Esc)", K::Button, "Exit", [](frmScadOrd& w) { w.Uscita(); }},
      {"ActiveBar31", 11, "Dettaglio", "Dettaglio", "Dettaglio riga", K::Button, "Details", [](frmScadOrd& w) { w.Dettaglio(); }},
      {"ActiveBar31", 12, "Inverti Q.tà", "Inverti Q.tà", "Inversione Valori di Q.tà Consegn. (esclusi record evasi)", K::Button, "Undo",
       [](frmScadOrd& w) { w.InvertiQtaScad(); }},
      {"ActiveBar31", 13, "Edit", "Modifica", "Edita campi bloccati (Q.ta'-Ord, Residuo, Totale, Q.tà Resa)", K::Check, "Edit",
       [](frmScadOrd& w) { w.Edit_Click(); }},
      {"ActiveBar31", 14, "Import", "Importa", "Importa flusso dati ... (Q.tà Consegn.)", K::Button, "Load", [](frmScadOrd& w) { w.ImportArt(); }},
      {"ActiveBarPP", 0, "Deposito", "", "Deposito", K::Combo, "", nullptr},
  };
  return t;
}

// The order of the steps matters: buildFilters hands DatSL, DatGrpMr and DatCaus to its combos and
// buildList hands DatSO to the grid, so all four must exist by then. The three build methods also
// add to the same layout, and their order is the order on screen.
frmScadOrd::frmScadOrd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmScadOrd"));
  // The window deletes itself when it is closed, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Scadenzario Ordini"));
  // The sizes are in twips, 15 to a pixel, cut to two thirds in whole numbers from left to right:
  // 15000 / 15 = 1000, times 2 / 3 gives 666; 9900 / 15 = 660 gives 440. The end of the
  // constructor can only raise this minimum.
  setMinimumSize(15000 / kTwips * 2 / 3, 9900 / kTwips * 2 / 3);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  DatSO = new DataControl(this, QStringLiteral("DatSO"));
  DatSL = new DataControl(this, QStringLiteral("DatSL"));
  DatGrpMr = new DataControl(this, QStringLiteral("DatGrpMr"));
  DatCaus = new DataControl(this, QStringLiteral("DatCaus"));
  // These three only feed combos. DatSO stays visible, because buildList puts it under the list as
  // the record counter.
  for (DataControl* d : {DatSL, DatGrpMr, DatCaus}) d->hide();
  // the list reads its first screen at once, the rest while the user works
  DatSO->SetFetchAhead(200);
  buildBars(top);
  buildFilters(top);
  buildList(top);
  wire();
  // Never narrower than its filters need: a caption is never cut.
  setMinimumSize(minimumSize().expandedTo(top->minimumSize()));
}

// Walks the tool table, so a new tool needs a row there and no code here.
void frmScadOrd::buildBars(QVBoxLayout* top) {
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  ActiveBarPP = new ActiveBar(this, QStringLiteral("ActiveBarPP"));
  // The band must exist before the loop, which adds every tool to "Principale".
  for (ActiveBar* bar : {ActiveBar31, ActiveBarPP}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoScad& s : Strumenti()) {
    // Any bar name other than "ActiveBar31" ends up on ActiveBarPP, a misspelt one included.
    ActiveBar* bar = s.barra == QLatin1String("ActiveBar31") ? ActiveBar31 : ActiveBarPP;
    // The table's texts are read as UTF-8 because of accented captions such as "Q.tà"; Latin-1
    // would garble them.
    Tool* t = bar->Bands(QStringLiteral("Principale"))->Add(s.id, QString::fromUtf8(s.nome), QString::fromUtf8(s.didascalia), s.tipo);
    t->SetToolTipText(QString::fromUtf8(s.suggerimento));
    // A tool without an action is greyed out, except a combo: "Deposito" has none and stays
    // usable, as its value is what counts. "Simulation" has an empty action rather than a null
    // one, which keeps it enabled; EvasioneScad reads its checked state.
    if (!s.azione && s.tipo != Tool::Combo) t->SetEnabled(false);
  }
  auto* bars = new QHBoxLayout;
  bars->addWidget(BarraIntera(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this)));
  bars->addWidget(BarraIntera(ActiveBarPP->ToolBarOf(QStringLiteral("Principale"), this)));
  bars->addStretch(1);
  top->addLayout(bars);
}

// Works in two passes: the controls are created first, then placed in a grid of three rows and
// eleven columns. Qt's default Tab order follows creation, not placement, so moving a constructor
// call can change how the keyboard walks the panel.
void frmScadOrd::buildFilters(QVBoxLayout* top) {
  Frame1 = new QGroupBox(QStringLiteral(" Condizioni di selezione "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(Frame1);
  g->setContentsMargins(4, 2, 4, 2);
  // Makes a caption that can be found by its object name. Only Label4 and Label1 are also kept in
  // members; the others belong to Frame1 and are placed straight away.
  const auto etichetta = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, Frame1);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("No"), QStringLiteral("Sì"), QStringLiteral("Tutti")});
  Combo5 = new QComboBox(Frame1);
  Combo5->setObjectName(QStringLiteral("Combo5"));
  Combo5->setToolTip(QStringLiteral("Conforme, Non Conforme"));
  Combo5->addItems({QStringLiteral("C"), QStringLiteral("CN"), QStringLiteral("CO"), QStringLiteral("PR"), QStringLiteral("PN"),
                    QStringLiteral("VS"), QStringLiteral("CV")});
  Combo2 = new QComboBox(Frame1);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->addItems({QStringLiteral("Tutte"), QStringLiteral("Aperte"), QStringLiteral("Evase"), QStringLiteral("Da ...!")});
  // Filling an empty combo box selects its first entry by itself, so this has to come after the
  // addItems calls. With -1 the three start with nothing chosen.
  for (QComboBox* c : {Combo1, Combo5, Combo2}) c->setCurrentIndex(-1);
  DBCombo2 = new DataCombo(Frame1, QStringLiteral("DBCombo2"));
  DBCombo2->SetRowSource(DatSL, QStringLiteral("TIPO"), QStringLiteral("TIPO"));
  DBCombo5 = new DataCombo(Frame1, QStringLiteral("DBCombo5"));
  DBCombo5->SetRowSource(DatGrpMr, QStringLiteral("TIPO"), QStringLiteral("TIPO"));
  DBCombo1 = new DataCombo(Frame1, QStringLiteral("DBCombo1"));
  // Shows the description and keeps CODICE_CAUS as the code behind it. The fulfilment dialog is
  // given the recordset of this same data control.
  DBCombo1->SetRowSource(DatCaus, QStringLiteral("DESC_CAUS"), QStringLiteral("CODICE_CAUS"));
  Check1 = new CheckBox(QStringLiteral("Solo Articoli"), Frame1, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("(escluse righe di note)"));
  MaskEdBox3 = ::Casella(Frame1, QStringLiteral("MaskEdBox3"), QString(), QStringLiteral("2° Codice Articolo"));
  Text1 = new TextBox(Frame1, QStringLiteral("Text1"));
  Text1->setToolTip(QStringLiteral("1° Codice Articolo"));
  Command2 = new QPushButton(Frame1);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setToolTip(QStringLiteral("Inserisce Articolo"));
  MaskEdBox5 = ::Casella(Frame1, QStringLiteral("MaskEdBox5"), QString(), QStringLiteral("Variante 1"));
  MaskEdBox4 = ::Casella(Frame1, QStringLiteral("MaskEdBox4"), QString(), QStringLiteral("Variante 2"));
  // Gets no hint on purpose of the data it carries: RichiestaEvasione reads this box's tooltip as
  // the name of the other site, so a help text set here would be taken for a site.
  Text5 = new TextBox(Frame1, QStringLiteral("Text5"));
  Command1 = new QPushButton(Frame1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Inserisce Nominativo"));
  Check3 = new CheckBox(QStringLiteral("Altre sedi"), Frame1, QStringLiteral("Check3"));
  Text2 = new TextBox(Frame1, QStringLiteral("Text2"));
  Command3 = new QPushButton(Frame1);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command3->setToolTip(QStringLiteral("Inserisce Nominativo"));
  MaskEdBox1 = ::Casella(Frame1, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  MaskEdBox2 = ::Casella(Frame1, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  Check2 = new CheckBox(QStringLiteral("Rif. Vs. Ord./Off."), Frame1, QStringLiteral("Check2"));
  Check5 = new CheckBox(QStringLiteral("Rif. Vs. D.D.T."), Frame1, QStringLiteral("Check5"));
  for (CheckBox* c : {Check2, Check5}) c->setToolTip(QStringLiteral("Inserisce Rif. sul DDT (dopo evasione)"));
  Check888 = new CheckBox(QStringLiteral("+++ Schede Produzione"), Frame1, QStringLiteral("Check888"));
  // Starts disabled and unticked. EvasioneScad looks at its tick to mark the dialog's box of the
  // same name.
  Check888->setEnabled(false);
  for (QPushButton* b : {Command1, Command2, Command3}) b->setFixedWidth(28);

  Label4 = etichetta("Label4", QStringLiteral("Stato Lav."));
  Label1 = etichetta("Label1", QStringLiteral("Fornitore"));
  // `r` is the current grid row; each ++r below starts the next one, so a control moves to another
  // row by moving its line past an increment.
  int r = 0;
  g->addWidget(etichetta("Label2", QStringLiteral("Evaso")), r, 0);
  g->addWidget(Combo1, r, 1);
  g->addWidget(etichetta("Label3", QStringLiteral("C/CN")), r, 2);
  g->addWidget(Combo5, r, 3);
  g->addWidget(Label4, r, 4);
  g->addWidget(DBCombo2, r, 5);
  g->addWidget(etichetta("Label5", QStringLiteral("Stato righe")), r, 6);
  g->addWidget(Combo2, r, 7);
  g->addWidget(Check1, r, 8);
  g->addWidget(etichetta("Label6", QStringLiteral("Gruppo Mrc.")), r, 9);
  g->addWidget(DBCombo5, r, 10);
  ++r;
  g->addWidget(etichetta("Label7", QStringLiteral("Articolo")), r, 0);
  g->addWidget(MaskEdBox3, r, 1);
  auto* art = new QHBoxLayout;
  art->addWidget(Text1);
  art->addWidget(Command2);
  // Box and button share one cell that spans columns 2 and 3, so the next control goes into column
  // 4.
  g->addLayout(art, r, 2, 1, 2);
  g->addWidget(MaskEdBox5, r, 4);
  g->addWidget(MaskEdBox4, r, 5);
  g->addWidget(etichetta("Label8", QStringLiteral("Nominativo")), r, 6);
  auto* nom = new QHBoxLayout;
  nom->addWidget(Text5);
  nom->addWidget(Command1);
  nom->addWidget(Check3);
  // Spans columns 7 and 8, which puts the supplier's caption in column 9, under that of the goods
  // group.
  g->addLayout(nom, r, 7, 1, 2);
  g->addWidget(Label1, r, 9);
  auto* forn = new QHBoxLayout;
  forn->addWidget(Text2);
  forn->addWidget(Command3);
  g->addLayout(forn, r, 10);
  ++r;
  g->addWidget(etichetta("Label9", QStringLiteral("Data Cns. (Da ... a ...)")), r, 0);
  g->addWidget(MaskEdBox1, r, 1);
  g->addWidget(MaskEdBox2, r, 2);
  g->addWidget(etichetta("Label10", QStringLiteral("Causale Doc.to")), r, 3);
  // Spans columns 4 to 6; Check2 therefore follows in column 7.
  g->addWidget(DBCombo1, r, 4, 1, 3);
  g->addWidget(Check2, r, 7);
  g->addWidget(Check5, r, 8);
  g->addWidget(Check888, r, 9, 1, 2);
  top->addWidget(Frame1);
}

// Creates the search boxes and labels, describes the columns, ties the grid to DatSO and only then
// sets the boxes over it, since RicercheSopra needs the grid.
void frmScadOrd::buildList(QVBoxLayout* top) {
  MaskEdBox22 = ::Casella(this, QStringLiteral("MaskEdBox22"), QString(), QStringLiteral("Ricerca per ..."));
  MaskEdBox20 = ::Casella(this, QStringLiteral("MaskEdBox20"), QString(), QStringLiteral("Ricerca per ..."));
  MaskEdBox6 = ::Casella(this, QStringLiteral("MaskEdBox6"), QString(), QStringLiteral("Ricerca per Riferimento"));
  MaskEdBox12 = ::Casella(this, QStringLiteral("MaskEdBox12"), QString(), QStringLiteral("Ricerca per Numero Ordine Cliente"));
  MaskEdBox21 = ::Casella(this, QStringLiteral("MaskEdBox21"), QString(), QStringLiteral("Ricerca per Rif. Ordine Cliente"));
  MaskEdBox21->NumberWidth = 9;
  LabelCF = new QLabel(this);
  LabelCF->setObjectName(QStringLiteral("LabelCF"));
  LabelORD = new QLabel(this);
  LabelORD->setObjectName(QStringLiteral("LabelORD"));
  GridSO = new DataGrid(this, QStringLiteral("GridSO"));
  // One entry per column, in display order: caption, field, width and number format. The positions
  // count too, because two columns are hidden by index below.
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
  } columns[] = {{"Cod. Padre", "CODICE1", 1300, ""},        {"Codice", "CODICE", 1500, ""},
                 {"Descrizione", "DESCRIZION", 3000, ""},    {"U.M.", "UNITA_MIS1", 500, ""},
                 {"Q.ta'-Ord", "QUANTITA2", 1000, "#,###.#0"}, {"Residuo", "QUANTITA", 1000, "#,###.#0"},
                 {"Consegn.", "QUANTITA1", 1000, "#,###.#0"}, {"Totale", "QTA_SCARTOT", 1000, "#,###.#0"},
                 {"Q.tà Resa", "QTA_RESO", 1000, "#,###.#0"}, {"Data Cns.", "DATACONS", 900, "0#-##-##"},
                 {"Stato Lav.", "STATOLAV", 1000, ""},       {"Note", "NOTE", 2000, ""},
                 {"For.", "X_CODICE_CF", 600, ""},           {"Variante 1", "VAR", 1000, ""},
                 {"Variante 2", "VAR1", 1000, ""},           {"Numero", "NUMERO", 900, ""},
                 {"Rif.", "NUMERO_DOC", 700, ""},            {"Data Ord.", "DATA", 900, "0#-##-##"},
                 {"Nominativo", "NOMIN_CF", 2500, ""},       {"Riferimento", "RIFERIM", 1500, ""},
                 {"Rif. Vs. Ordine", "RIFVSOFF", 1500, ""},  {"Rif. Vs. D.D.T.", "RIFVSDDT", 1500, ""}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    g.NumberFormat = QString::fromLatin1(c.format);
    // A format that begins with '#' marks a quantity, which is aligned right. The date format
    // begins with '0' and an empty one with the terminator, so those columns keep the default
    // alignment.
    if (*c.format == '#') g.Alignment = dbgRight;
    // Every column starts out locked, the quantities included.
    g.Locked = true;
    cols.append(g);
  }
  // what only mode 3 shows
  cols[7].Visible = false;
  // Indexes count from 0 in the table above: 7 is QTA_SCARTOT and 8 is QTA_RESO. A column inserted
  // before them shifts both numbers, and the wrong ones would be hidden.
  cols[8].Visible = false;
  GridSO->SetColumns(cols);
  GridSO->SetDataSource(DatSO);
  GridSO->setToolTip(QStringLiteral("E l e n c o   a r t i c o l i   i n   s c a d e n z a"));
  // Each search over the column it searches.
  auto* ricerche = new RicercheSopra(this, GridSO);
  // The names must match fields of the column table, as each box sits over its column. MaskEdBox22
  // searches CODICE, the second column, not the parent code CODICE1 in the first.
  const std::pair<MaskEdBox*, const char*> cerca[] = {{MaskEdBox22, "CODICE"},  {MaskEdBox20, "DESCRIZION"}, {MaskEdBox6, "RIFERIM"},
                                                      {MaskEdBox12, "NUMERO"}, {MaskEdBox21, "NUMERO_DOC"}};
  for (const auto& [box, campo] : cerca) ricerche->Aggiungi(box, QString::fromLatin1(campo));
  top->addWidget(ricerche);
  // The stretch of 1 gives the grid the spare height when the window grows; the search boxes and
  // the bottom line keep theirs.
  top->addWidget(GridSO, 1);
  auto* bottom = new QHBoxLayout;
  // Spare width is shared 1 to 2 between the record counter and LabelORD, while LabelCF takes only
  // what its text needs.
  bottom->addWidget(DatSO, 1);
  bottom->addWidget(LabelORD, 2);
  // The current row's party beside the record counter: no row of its own above the boxes.
  bottom->addWidget(LabelCF, 0, Qt::AlignRight);
  top->addLayout(bottom);
}
