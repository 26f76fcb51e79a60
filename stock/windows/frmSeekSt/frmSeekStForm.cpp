// The form of the stock situation window: its controls, their layout, the tables of
// its tools and of its grids' columns, and the cell editor of its grids. What the
// controls do is in frmSeekSt.cpp.
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/sys/Format.h"
#include "stock/windows/EditorCella.h"
#include "stock/windows/frmSeekSt/frmSeekSt.h"

using namespace morvo;

namespace {

// Screen measures here are in twips; at 96 dots an inch, 1440 twips to the inch make 15 a pixel,
// so 11400 is 760 pixels. The column widths in the tables below are passed on undivided.
constexpr int kTwips = 15;

// A row of a grid's column table. Its place in the list is the column's index, which the Column(0)
// call and the cell editors at the end of buildGrids use as a bare number: a column inserted or
// moved means changing those numbers too.
struct Colonna {
  const char* titolo;
  const char* campo;
  int larghezza;
  const char* formato;
  bool bloccata;
};

QVector<GridColumn> colonne(std::initializer_list<Colonna> list) {
  QVector<GridColumn> out;
  for (const Colonna& c : list) {
    // Titles are read as UTF-8 because some carry accents ("Quantità"); field names and formats
    // are plain ASCII.
    GridColumn g = GridColumn::Of(QString::fromUtf8(c.titolo), QString::fromLatin1(c.campo), c.larghezza);
    g.NumberFormat = QString::fromLatin1(c.formato);
    g.Locked = c.bloccata;
    // The format decides the alignment: "#,##0.00" goes to the right, while "dd-mm-yy" and an
    // empty format keep the default. A numeric format that starts with another character, such as
    // "0.00", would not be aligned.
    if (g.NumberFormat.startsWith(QLatin1Char('#'))) g.Alignment = dbgRight;
    out.append(g);
  }
  return out;
}

QLabel* didascalia(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

// The single table behind both bars: build() makes the tools from it. It is built once and shared
// by every instance of the window, so an action captures nothing and gets its window as the
// argument. Identifiers and names repeat between the two bars ("Load" is 2 in the first and 0 in
// the second), so a tool is identified only together with its bar.
const std::vector<StrumentoSeekSt>& frmSeekSt::Strumenti() {
  using K = Tool::Kind;
  static const std::vector<StrumentoSeekSt> t{
      {"ActiveBar21", 0, "Conferma", "Conferma (F2)", K::Button, "Select", [](frmSeekSt& w) { w.Conferma(); }},
      {"ActiveBar21", 1, "Uscita", "Uscita (Esc)", K::Button, "Exit", [](frmSeekSt& w) { w.close(); }},
      {"ActiveBar21", 2, "Load", "Carico", K::Button, "Load", [](frmSeekSt& w) {
         // A new detail row needs a layer to belong to: with the detail shown but no current
         // layer, the load adds a layer instead.
         w.ElabLoad(w.Dettaglio() && w.StratoCorrente() ? Dettagli : Strati);
       }},
      {"ActiveBar21", 3, "Modifica", "Modifica dati ...", K::Button, "Edit", [](frmSeekSt& w) { w.ElabModify(w.grigliaDi(w.Dettaglio())); }},
      {"ActiveBar21", 4, "Download", "Scarico", K::Button, "Download", [](frmSeekSt& w) { w.ElabDownload(w.grigliaDi(w.Dettaglio())); }},
      {"ActiveBar21", 5, "Stampa", "Stampa", K::Button, "Print", [](frmSeekSt& w) { w.StampaSitCar(w.Dettaglio() ? Dettagli : Strati); }},
      {"ActiveBar21", 6, "Dettaglio Riga", "Dettaglio Impegni", K::Check, "Data", [](frmSeekSt& w) { w.DettaglioRiga(); }},
      {"ActiveBar22", 0, "Load", "Carico", K::Button, "Load", [](frmSeekSt& w) { w.ElabLoad(Impegni); }},
      {"ActiveBar22", 1, "Modify", "Attiva modifica dati di carico", K::Button, "Edit", [](frmSeekSt& w) { w.ElabModify(Impegni); }},
      {"ActiveBar22", 2, "Download", "Scarico", K::Button, "Download", [](frmSeekSt& w) { w.ElabDownload(Impegni); }},
      {"ActiveBar22", 3, "Stampa", "Stampa", K::Button, "Print", [](frmSeekSt& w) { w.StampaSitCar(Impegni); }},
  };
  return t;
}

void frmSeekSt::build() {
  setObjectName(QStringLiteral("frmSeekSt"));
  setWindowTitle(QStringLiteral("Situazione Carico"));
  setMinimumWidth(11400 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);

  // Both bars must exist with their tools before buildGrids, which places the second one above the
  // commitments grid.
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  // The band has to be there before the loop below looks it up by name to add the tools.
  for (ActiveBar* bar : {ActiveBar21, ActiveBar22}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoSeekSt& s : Strumenti()) {
    // The comparison is on the text, not on the pointer. Any name other than "ActiveBar21" puts
    // the tool in the second bar.
    ActiveBar* bar = s.barra == QLatin1String("ActiveBar21") ? ActiveBar21 : ActiveBar22;
    Tool* tool = bar->Bands(QStringLiteral("Principale"))->Add(s.id, QString::fromUtf8(s.nome), QString(), s.tipo);
    tool->SetToolTipText(QString::fromUtf8(s.suggerimento));
  }
  // Only "Conferma" and "Uscita" until an opener says otherwise.
  for (int id = 2; id <= 6; ++id) MostraStrumento(id, false);
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  auto* search = new QHBoxLayout;
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  for (MaskEdBox* m : {MaskEdBox1, MaskEdBox2}) {
    m->SetMask(QStringLiteral(">"));
    m->setMaxLength(15);
    m->setMaximumWidth(2400 / kTwips);
  }
  MaskEdBox1->setToolTip(QStringLiteral("Ricerca per Variante 1"));
  MaskEdBox2->setToolTip(MaskEdBox1->toolTip());
  search->addWidget(new QLabel(QStringLiteral("Variante 1"), this));
  search->addWidget(MaskEdBox1);
  search->addWidget(new QLabel(QStringLiteral("Variante 2"), this));
  search->addWidget(MaskEdBox2);
  search->addStretch(1);
  vrf = new TextBox(this, QStringLiteral("vrf"));
  // Never shown: it only carries the code given through SetVrf. A hidden widget takes no room in
  // the layout.
  vrf->hide();
  search->addWidget(vrf);
  top->addLayout(search);

  auto* upper = new QWidget(this);
  FrameDettaglio = new QWidget(this);
  FrameDettaglio->setObjectName(QStringLiteral("FrameDettaglio"));
  buildGrids(upper, FrameDettaglio);
  // The two parts share the height 3 to 2 when both are visible; with the lower one hidden the
  // layers take it all.
  top->addWidget(upper, 3);
  top->addWidget(FrameDettaglio, 2);
  FrameDettaglio->hide();
  Altezza(false);
}

void frmSeekSt::buildGrids(QWidget* upperPage, QWidget* lower) {
  // These two only hold data. They are in no layout, so without hide() they would be drawn over
  // the window's corner.
  DatArt_ = new DataControl(this, QStringLiteral("DatArt"));
  DatF_ = new DataControl(this, QStringLiteral("DatF"));
  DatArt_->hide();
  DatF_->hide();

  auto* u = new QVBoxLayout(upperPage);
  u->setContentsMargins(0, 0, 0, 0);
  CaptionSeekST = didascalia(upperPage, "CaptionSeekST", QString());
  GridSeekST = new DataGrid(upperPage, QStringLiteral("GridSeekST"));
  GridSeekST->SetColumns(colonne({{"Numero", "NUMERO", 800, "", true},
                                  {"For.", "CODICE_CF", 900, "", false},
                                  {"Prez.-Acq.", "PREZZ_ACQU", 1200, "#,##0.00", false},
                                  {"Valuta", "VALUTA", 800, "#,##0.00", false},
                                  {"Variante 1", "VAR", 1400, "", false},
                                  {"Variante 2", "VAR1", 1400, "", false},
                                  {"U.M.", "UNITA_MIS1", 600, "", false},
                                  {"Quantità", "QUANTITA", 1100, "#,##0.00", false},
                                  {"Ordinato", "ORDINATO", 1100, "#,##0.00", false},
                                  {"Impegnato", "IMPEGNATO", 1100, "#,##0.00", false},
                                  {"Data", "DATA", 900, "dd-mm-yy", false},
                                  {"Rif.", "SQZ", 700, "", true}}));
  DatSituaz_ = new DataControl(upperPage, QStringLiteral("DatSituaz"));
  GridSeekST->SetDataSource(DatSituaz_);
  u->addWidget(CaptionSeekST);
  u->addWidget(GridSeekST, 1);
  u->addWidget(DatSituaz_);

  // The lower part holds two alternative views in one layout: rows 0 to 3 are the detail and the
  // commitments side by side, rows 4 and 5 the bill of materials across both columns.
  auto* l = new QGridLayout(lower);
  l->setContentsMargins(0, 0, 0, 0);
  CaptionDC = didascalia(lower, "CaptionDC", QStringLiteral("Dettaglio Impegni-Ordini"));
  GridDC = new DataGrid(lower, QStringLiteral("GridDC"));
  GridDC->SetColumns(colonne({{"Tipo", "TIPO", 500, "", false},
                              {"Rif. Ord.", "RIFORD", 1000, "", false},
                              {"Dt. Cons.", "DATA", 900, "dd-mm-yy", false},
                              {"Quantità", "QUANTITA", 1100, "#,##0.00", false}}));
  DatDC = new DataControl(lower, QStringLiteral("DatDC"));
  GridDC->SetDataSource(DatDC);
  CaptionImpP = didascalia(lower, "CaptionImpP", QStringLiteral("Dettaglio Impegni di Produzione"));
  GridImpP = new DataGrid(lower, QStringLiteral("GridImpP"));
  GridImpP->SetColumns(colonne({{"Tipo", "TIPO", 500, "", false},
                                {"Lanc./Car.", "RIFLANCCAR", 1000, "", false},
                                {"Dt. Imp.", "DATAIMP", 900, "dd-mm-yy", false},
                                {"Dt. Cons.", "DATACONS", 900, "dd-mm-yy", false},
                                {"Ord. Cli.", "RIFORDCLI", 900, "", false},
                                {"Quantità", "QTAPROD", 1100, "#,##0.00", false}}));
  DatImpP = new DataControl(lower, QStringLiteral("DatImpP"));
  GridImpP->SetDataSource(DatImpP);
  CaptionDistt = didascalia(lower, "CaptionDistt", QStringLiteral("Elenco Articoli (Distinta Base selezionata)"));
  GridDistt = new DataGrid(lower, QStringLiteral("GridDistt"));
  GridDistt->SetColumns(colonne({{"", "NUMERO", 1, "", true},
                                 {"Codice", "CODICE", 1800, "", true},
                                 {"Descrizione", "DESCRIZION", 3200, "", true},
                                 {"Quantità", "QUANTITA", 1000, "#,##0.00", true},
                                 {"U.M.", "UNITA_MIS1", 600, "", true},
                                 {"Variante 1", "VAR", 1400, "", false},
                                 {"Variante 2", "VAR1", 1400, "", false}}));
  // The article number stays a column of the grid though the user does not see it, so the variants
  // keep indexes 5 and 6.
  GridDistt->Column(0).Visible = false;
  GridDistt->ReBind();
  // The same data control feeds GridDC and this grid, so what it is opened on must suit the grid
  // then in view.
  GridDistt->SetDataSource(DatDC);

  // Made a child of the lower part, the bar appears and disappears with it.
  auto* bar22 = ActiveBar22->ToolBarOf(QStringLiteral("Principale"), lower);
  bar22->setObjectName(QStringLiteral("BarraImpegni"));
  l->addWidget(CaptionDC, 0, 0);
  l->addWidget(CaptionImpP, 0, 1);
  l->addWidget(bar22, 1, 1);
  l->addWidget(GridDC, 2, 0);
  l->addWidget(GridImpP, 2, 1);
  l->addWidget(DatDC, 3, 0);
  l->addWidget(DatImpP, 3, 1);
  l->addWidget(CaptionDistt, 4, 0, 1, 2);
  l->addWidget(GridDistt, 5, 0, 1, 2);
  // Only the grid rows stretch; captions, bar and data controls keep their natural height.
  l->setRowStretch(2, 1);
  l->setRowStretch(5, 1);
  CaptionDistt->hide();
  GridDistt->hide();

  // The returned function runs long after buildGrids has ended, so it holds the window and the
  // grid by value.
  const auto press = [this](DataGrid* g) { return [this, g](int col) { bottone(g, col); }; };
  // Indexes into the column table above: 10 is DATA; 1, 4 and 5 are CODICE_CF, VAR and VAR1.
  GridSeekST->setItemDelegate(new EditorCella(GridSeekST, {10}, {1, 4, 5}, {4, 5}, press(GridSeekST)));
  // Here 2 is DATA and 0 is TIPO; with no button column there is no press function to pass.
  GridDC->setItemDelegate(new EditorCella(GridDC, {2}, {}, {0}, nullptr));
  GridImpP->setItemDelegate(new EditorCella(GridImpP, {2, 3}, {}, {0}, nullptr));
  GridDistt->setItemDelegate(new EditorCella(GridDistt, {}, {5, 6}, {5, 6}, press(GridDistt)));
}

// Heights become 647 pixels with the detail and 430 without; a width the user has enlarged beyond
// 760 is kept. Only the size changes: showing or hiding FrameDettaglio is left to the caller, as
// build() does.
void frmSeekSt::Altezza(bool detail) { resize(qMax(width(), 11400 / kTwips), (detail ? 9705 : 6450) / kTwips); }
