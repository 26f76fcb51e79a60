// The form of the supplier-order issue: the three tabs (criteria, results, order
// list), the bars and the table of their tools. What they do is in frmOForn.cpp.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "lookup/windows/ElencoScheda.h"
#include "planning/windows/frmOForn/frmOForn.h"

using namespace morvo;

// One table serves every form: it is filled on the first call, and its captureless lambdas receive
// the form they act on. buildBars adds the tools in row order, so moving a row moves its tool. Ids
// start again from 0 in each bar, so an id means something only together with its bar. The two
// print tools share Stampa and differ only in its flag.
const std::vector<StrumentoOForn>& frmOForn::Strumenti() {
  using K = Tool::Kind;
  static const std::vector<StrumentoOForn> t{
      {"ActiveBar22", 0, "Stampa", "Stampa", K::Button, [](frmOForn& w) { w.Stampa(false); }},
      {"ActiveBar22", 1, "Tracciabilità", "Stampa Tracciabilità Ordine Fornitore-Cliente", K::Button, [](frmOForn& w) { w.Stampa(true); }},
      {"ActiveBar22", 2, "Modify", "Modifica", K::Check, [](frmOForn& w) { w.ModPiano(); }},
      {"ActiveBar22", 3, "Evasione", "&Elabora Ordini ...", K::Button, [](frmOForn& w) { w.Evasione(); }},
      {"ActiveBar22", 4, "Deposito", "Deposito", K::Combo, nullptr},
      {"ActiveBar22", 5, "Uscita", "Uscita", K::Button, [](frmOForn& w) { w.Uscita(); }},
      {"ActiveBar21", 0, "Fornitori", "Fornitori", K::Button, [](frmOForn& w) { w.CambFornOF(); }},
      {"ActiveBar21", 1, "Forn. Art.", "Fornitori dell'articolo", K::Button, [](frmOForn& w) { w.FornitoriArticolo(); }},
      {"ActiveBar21", 2, "Cancella", "Cancella record", K::Button, [](frmOForn& w) { w.Cancella(); }},
      {"ActiveBar21", 3, "Dettaglio Pianif.", "Dettaglio Pianificazione Articolo", K::Button, [](frmOForn& w) { w.DettPianif(); }},
  };
  return t;
}

// The order of the steps matters. The data controls and bars come first, because buildCriteri ties
// DBCombo1 to DatPiano, and buildRisultati ties GridOF to DatMovv and takes the toolbar of
// ActiveBar21. wire() comes last, when the widgets of all three pages exist.
frmOForn::frmOForn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmOForn"));
  // Closing the window deletes it, so it has to be created with new, and a plain pointer kept
  // elsewhere dangles after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Emissione Ordini Fornitori"));
  // Integer arithmetic from left to right: 14000 / 15 = 933, times 2 = 1866, over 3 = 622; the
  // height gives 600, 1200, 400. The minimum is thus 622 by 400 pixels.
  setMinimumSize(14000 / 15 * 2 / 3, 9000 / 15 * 2 / 3);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  DatPiano = new DataControl(this, QStringLiteral("DatPiano"));
  DatP = new DataControl(this, QStringLiteral("DatP"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatForn = new DataControl(this, QStringLiteral("DatForn"));
  DatTracc = new DataControl(this, QStringLiteral("DatTracc"));
  // DatMovv is left out on purpose: it is the one data control the user sees, placed under the
  // grid by buildRisultati.
  for (DataControl* d : {DatPiano, DatP, DatForn, DatTracc}) d->hide();
  buildBars(top);
  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  top->addWidget(SSTab1, 1);
  // Tabs are appended in call order, which fixes their indexes: criteria 0, results 1, order list
  // 2.
  buildCriteri();
  buildRisultati();
  buildLista();
  wire();
}

// Both bars get their band and tools here, but only ActiveBar22 is laid out at the top of the
// form. The toolbar of ActiveBar21 is made later, inside the results page, since its tools work on
// the rows shown there.
void frmOForn::buildBars(QVBoxLayout* top) {
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  for (ActiveBar* bar : {ActiveBar22, ActiveBar21}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoOForn& s : Strumenti()) {
    // The comparison is exact, and any name other than ActiveBar22 puts the tool on ActiveBar21.
    ActiveBar* bar = s.barra == QLatin1String("ActiveBar22") ? ActiveBar22 : ActiveBar21;
    // The table holds UTF-8 text with accented letters, as in "Tracciabilità", so a Latin-1
    // conversion would garble it.
    const QString nome = QString::fromUtf8(s.nome);
    Tool* t = bar->Bands(QStringLiteral("Principale"))->Add(s.id, nome, nome, s.tipo);
    t->SetToolTipText(QString::fromUtf8(s.suggerimento));
    // A tool without an action is greyed, except a combo, which is useful for its value alone:
    // "Deposito" has a null action and stays enabled.
    if (!s.azione && s.tipo != Tool::Combo) t->SetEnabled(false);
  }
  auto* bars = new QHBoxLayout;
  bars->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), this));
  bars->addStretch(1);
  top->addLayout(bars);
}

void frmOForn::buildCriteri() {
  auto* pagina = new QWidget(SSTab1);
  auto* g = new QGridLayout(pagina);
  // No member keeps these labels, so the object name is what lets findChild reach them.
  const auto etichetta = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, pagina);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  DBCombo1 = new DataCombo(pagina, QStringLiteral("DBCombo1"));
  // The list shows DESCRIZION1 while CODICE identifies the chosen plan. The rows come from
  // DatPiano, which must therefore exist before this page is built.
  DBCombo1->SetRowSource(DatPiano, QStringLiteral("DESCRIZION1"), QStringLiteral("CODICE"));
  // MaskEdBox1 takes the issue date; MaskEdBox2 and MaskEdBox4 are the two ends of the delivery
  // range, despite the gap in their numbers.
  MaskEdBox1 = ::Casella(pagina, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  MaskEdBox2 = ::Casella(pagina, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  MaskEdBox4 = ::Casella(pagina, QStringLiteral("MaskEdBox4"), QStringLiteral("##-##-##"));
  Check14 = new CheckBox(QStringLiteral("Inserisce anche le Note"), pagina, QStringLiteral("Check14"));
  // An explicit hide holds even when the page is shown, and the grid gives a hidden widget no
  // room, so the last row shows just the search button.
  Check14->hide();
  Check14->setEnabled(false);
  Text1 = new TextBox(pagina, QStringLiteral("Text1"));
  // The supplier cannot be typed: Text1 is disabled and MaskEdBox3 below is read-only, so both are
  // filled by code.
  Text1->setEnabled(false);
  MaskEdBox3 = ::Casella(pagina, QStringLiteral("MaskEdBox3"));
  MaskEdBox3->setReadOnly(true);
  Command1 = new QPushButton(QStringLiteral("..."), pagina);
  Command1->setObjectName(QStringLiteral("Command1"));
  // Unlike the supplier, the article code can be typed here; only its companion MaskEdBox6 is
  // read-only.
  MaskEdBox5 = ::Casella(pagina, QStringLiteral("MaskEdBox5"));
  MaskEdBox6 = ::Casella(pagina, QStringLiteral("MaskEdBox6"));
  MaskEdBox6->setReadOnly(true);
  Command5 = new QPushButton(QStringLiteral("..."), pagina);
  Command5->setObjectName(QStringLiteral("Command5"));
  Combo1 = new QComboBox(pagina);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // The position equals the price list number, with 0 for the default: index 3 is "Listino 3".
  // Inserting or sorting entries would break that match.
  Combo1->addItems({QStringLiteral("Predefinito"), QStringLiteral("Listino 1"), QStringLiteral("Listino 2"),
                    QStringLiteral("Listino 3"), QStringLiteral("Listino 4")});
  Option1 = new QRadioButton(QStringLiteral("Fornitore predefinito"), pagina);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setToolTip(QStringLiteral("(Mantiene il fornitore inserito)"));
  // Radio buttons with the same parent exclude each other, so checking one at the start means that
  // exactly one of the two is set from then on.
  Option1->setChecked(true);
  Option2 = new QRadioButton(QStringLiteral("Fornitore ultimo"), pagina);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setToolTip(QStringLiteral("(Inserisce il fornitore dell'ultimo acquisto)"));
  Check66 = new CheckBox(QStringLiteral("Num. Ordini con Campo Numero"), pagina, QStringLiteral("Check66"));
  MaskEdBox9 = ::Casella(pagina, QStringLiteral("MaskEdBox9"), QString(), QStringLiteral("Formato del campo"));
  MaskEdBox99 = ::Casella(pagina, QStringLiteral("MaskEdBox99"), QString(), QStringLiteral("Elabora (Numero+1) dopo ... caratteri"));
  Command3 = new QPushButton(QStringLiteral("Cerca"), pagina);
  Command3->setObjectName(QStringLiteral("Command3"));
  // r is the current grid row, raised before each new line of fields, so a line can be inserted
  // without renumbering the ones below.
  int r = 0;
  g->addWidget(etichetta("Label1", QStringLiteral("PIANO PRODUTTIVO")), r, 0);
  g->addWidget(DBCombo1, r, 1, 1, 3);
  ++r;
  g->addWidget(etichetta("Label2", QStringLiteral("Data emissione")), r, 0);
  g->addWidget(MaskEdBox1, r, 1);
  ++r;
  g->addWidget(etichetta("Label3", QStringLiteral("Data consegna (dal ... al ...)")), r, 0);
  g->addWidget(MaskEdBox2, r, 1);
  g->addWidget(MaskEdBox4, r, 2);
  ++r;
  g->addWidget(etichetta("Label4", QStringLiteral("Fornitore")), r, 0);
  g->addWidget(Text1, r, 1);
  g->addWidget(MaskEdBox3, r, 2);
  g->addWidget(Command1, r, 3);
  ++r;
  g->addWidget(etichetta("Label5", QStringLiteral("Articolo di Magazzino")), r, 0);
  g->addWidget(MaskEdBox5, r, 1);
  g->addWidget(MaskEdBox6, r, 2);
  g->addWidget(Command5, r, 3);
  ++r;
  g->addWidget(etichetta("Label6", QStringLiteral("Listino Prezzi")), r, 0);
  g->addWidget(Combo1, r, 1);
  g->addWidget(Option1, r, 2);
  g->addWidget(Option2, r, 3);
  ++r;
  g->addWidget(Check66, r, 0, 1, 2);
  g->addWidget(MaskEdBox9, r, 2);
  g->addWidget(MaskEdBox99, r, 3);
  ++r;
  g->addWidget(Check14, r, 0);
  g->addWidget(Command3, r, 3);
  // r has reached 7 here. The empty row 8 takes all the spare height and keeps the fields packed
  // at the top.
  g->setRowStretch(r + 1, 1);
  SSTab1->addTab(pagina, QStringLiteral("Criteri di Selezione"));
}

// Needs buildBars to have run, because the strip above the grid ends with the toolbar of
// ActiveBar21.
void frmOForn::buildRisultati() {
  auto* pagina = new QWidget(SSTab1);
  auto* v = new QVBoxLayout(pagina);
  auto* strip = new QHBoxLayout;
  MaskEdBox18 = ::Casella(pagina, QStringLiteral("MaskEdBox18"), QString(), QStringLiteral("Ricerca per ..."));
  MaskEdBox19 = ::Casella(pagina, QStringLiteral("MaskEdBox19"), QString(), QStringLiteral("Ricerca per ..."));
  MaskEdBox8 = ::Casella(pagina, QStringLiteral("MaskEdBox8"), QString(), QStringLiteral("Articolo di Magazzino"));
  MaskEdBox8->setReadOnly(true);
  MaskEdBox7 = ::Casella(pagina, QStringLiteral("MaskEdBox7"), QString(), QStringLiteral("Fornitore"));
  MaskEdBox7->setReadOnly(true);
  MaskEdBox10 = ::Casella(pagina, QStringLiteral("MaskEdBox10"), QStringLiteral("##-##-##"), QStringLiteral("Consegna"));
  // The stretch factors share the width in 11 parts, so MaskEdBox19 gets 3 of them. The toolbar
  // has factor 0 and keeps its natural width.
  strip->addWidget(MaskEdBox18, 2);
  strip->addWidget(MaskEdBox19, 3);
  strip->addWidget(MaskEdBox8, 2);
  strip->addWidget(MaskEdBox7, 3);
  strip->addWidget(MaskEdBox10, 1);
  strip->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), pagina));
  v->addLayout(strip);
  GridOF = new DataGrid(pagina, QStringLiteral("GridOF"));
  // The position in this table is the column index used by the locking loop below. A column
  // inserted in the middle shifts the later ones, and the index list has to be changed with it.
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
  } columns[] = {{"Ord.", "SEZ", 500, ""},          {"Cod.Padre", "CODICE1", 1300, ""},
                 {"Codice", "CODICE", 1500, ""},     {"Descrizione", "DESCRIZION", 3000, ""},
                 {"U.M.", "UNITA_MIS1", 500, ""},    {"Q.ta'", "QUANTITA", 1000, "#,###.#0"},
                 {"Listino", "PREZZ_ACQU", 1000, "#,###.#0"}, {"Valuta", "VALUTA", 700, ""},
                 {"Sc.%", "SCON_RICAR", 600, "##.#0"}, {"2°Sc.%", "SCONTO1", 600, ""},
                 {"3°Sc.%", "SCONTO2", 600, ""},     {"Totale", "PREZZ_VEND", 1100, "#,###.#0"},
                 {"Note", "NOTE", 2000, ""},         {"For.", "CODICE_CF", 600, ""},
                 {"IVA", "ALIQCOD", 500, ""},        {"Numero", "NUMERO", 800, ""},
                 {"Rev.", "REVV", 400, ""},          {"Variante 1", "VAR", 1000, ""},
                 {"Variante 2", "VAR1", 1000, ""}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn col = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    col.NumberFormat = QString::fromLatin1(c.format);
    // Only formats that start with '#' align right: quantity, price, first discount and total. An
    // empty format yields the terminating zero, so the second and third discounts keep the default
    // alignment.
    if (*c.format == '#') col.Alignment = dbgRight;
    cols.append(col);
  }
  // the group, the article, its number, the supplier and the tax code are not typed here
  for (int c : {0, 2, 3, 4, 7, 13, 14, 15}) cols[c].Locked = true;
  GridOF->SetColumns(cols);
  GridOF->SetDataSource(DatMovv);
  // Typing is allowed in the grid as a whole; the Locked flags set above take single columns out
  // of it.
  GridOF->AllowUpdate = true;
  v->addWidget(GridOF, 1);
  auto* bottom = new QHBoxLayout;
  // DatMovv was created as a child of the form; adding it to this layout makes it a child of the
  // page.
  bottom->addWidget(DatMovv, 1);
  Command7 = new QPushButton(QStringLiteral("<< Criteri"), pagina);
  Command7->setObjectName(QStringLiteral("Command7"));
  Command6 = new QPushButton(QStringLiteral("Ordini >>"), pagina);
  Command6->setObjectName(QStringLiteral("Command6"));
  bottom->addWidget(Command7);
  bottom->addWidget(Command6);
  v->addLayout(bottom);
  SSTab1->addTab(pagina, QStringLiteral("Risultati"));
}

// The table starts with one row and four columns, and the three labels below it start empty: this
// method sets only the frame in which the orders are later shown.
void frmOForn::buildLista() {
  auto* pagina = new QWidget(SSTab1);
  auto* v = new QVBoxLayout(pagina);
  auto* titolo = new QLabel(QStringLiteral("LISTA ORDINI FORNITORE DA GENERARE"), pagina);
  titolo->setObjectName(QStringLiteral("Label17"));
  v->addWidget(titolo);
  FGrid1 = new QTableWidget(1, 4, pagina);
  FGrid1->setObjectName(QStringLiteral("FGrid1"));
  FGrid1->setToolTip(QStringLiteral("Doppio-Click per cancellare Ordine"));
  // Without this, a double click would open a cell editor, while the tooltip promises that it
  // deletes the order.
  FGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole-row, single selection makes a click point at one order and not at a cell or a group of
  // orders.
  FGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid1->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(FGrid1, 1);
  Label18 = new QLabel(pagina);
  Label18->setObjectName(QStringLiteral("Label18"));
  Label19 = new QLabel(pagina);
  Label19->setObjectName(QStringLiteral("Label19"));
  Label20 = new QLabel(pagina);
  Label20->setObjectName(QStringLiteral("Label20"));
  for (QLabel* l : {Label18, Label19, Label20}) v->addWidget(l);
  Command4 = new QPushButton(QStringLiteral("<< Risultati"), pagina);
  Command4->setObjectName(QStringLiteral("Command4"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Command4);
  v->addLayout(bottom);
  // The ampersand makes L the keyboard shortcut of this tab.
  SSTab1->addTab(pagina, QStringLiteral("&Lista Ordini da ..."));
}
