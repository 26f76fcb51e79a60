// The form of the article window: its controls, their layout and the table of its
// tools. What the controls do is in frmPrdArt.cpp.
#include <QGridLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <functional>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "articles/windows/frmPrdArt/SatellitiPrezzi.h"
#include "articles/windows/frmPrdArt/frmPrdArtStrumenti.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"

using namespace morvo;

namespace {

// Twips per pixel at 96 dpi (1440 / 96). Positions and sizes below are written in twips and
// divided by this; the division is whole, so 14050 gives 936 pixels.
constexpr int kTwips = 15;

// Makes a text box with its object name. An empty mask or a length of 0 leaves that property as
// the control sets it.
MaskEdBox* box(QWidget* parent, const char* name, int chars, const QString& mask = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) b->SetMask(mask);
  if (chars > 0) b->setMaxLength(chars);
  return b;
}

// A number box: typing is never cut at its width; a longer number is refused when
// the box is left (VrfNum).
MaskEdBox* numero(QWidget* parent, const char* name, int chars) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  b->NumberWidth = chars;
  b->setAlignment(Qt::AlignRight);
  return b;
}

// Calls a member that returns int and drops the result, so the table can hold it as an action
// without a return value.
void esegui(frmPrdArt& w, int (frmPrdArt::*f)()) { (w.*f)(); }

}  // namespace

// The single description of the tools, read by buildBars to create them, by dressTools for their
// pictures and by ToolNonDisponibile for their state. Row order is the order on the bar; ids need
// not follow it (Ordina is 12, Deposito 11, Uscita 10). Names are also lookup keys, so two tools
// must not share one.
const std::vector<StrumentoArticoli>& frmPrdArt::Strumenti() {
  using K = Tool::Kind;
  // Built at the first call and shared by later windows. No action captures a window: each gets
  // the one it works on as its argument. The last, optional member of a row tells whether the
  // window the tool opens is there to be opened.
  static const std::vector<StrumentoArticoli> t{
      // The main bar, band "Principale".
      {"ActiveBarPrc", 0, "Crea", "Crea (F4)", K::Button, "New", 1, [](frmPrdArt& w) { esegui(w, &frmPrdArt::NewArt); }},
      {"ActiveBarPrc", 1, "Cancella", "", K::Button, "Delete", 1, [](frmPrdArt& w) { esegui(w, &frmPrdArt::Cancella); }},
      {"ActiveBarPrc", 2, "Duplica", "", K::Button, "Duplicate", 1, [](frmPrdArt& w) { esegui(w, &frmPrdArt::Duplica); }},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      // The exports write the list through its report definition.
      {"ActiveBarPrc", 4, "Ricerca", "", K::Button, "Search", 1, [](frmPrdArt& w) { RicercaCondizioni(w); }},
      {"ActiveBarPrc", 5, "Calcola", "", K::Button, "Calculate", 0, [](frmPrdArt& w) { w.Calcola(); }},
      {"ActiveBarPrc", 6, "Stampa", "Stampa (F8)", K::Button, "Print", 0, [](frmPrdArt& w) { w.ElabStampeArt(); }},
      {"ActiveBarPrc", 7, "Exp. Word", "", K::Button, "Word", 3, [](frmPrdArt& w) { w.Esporta(1); }},
      {"ActiveBarPrc", 8, "Exp. Excel", "", K::Button, "Excel", 3, [](frmPrdArt& w) { w.Esporta(2); }},
      {"ActiveBarPrc", 9, "Exp. Html", "", K::Button, "Internet", 1, [](frmPrdArt& w) { w.Esporta(3); }},
      {"ActiveBarPrc", -1, "", "", K::Separator, "", 0, nullptr},
      {"ActiveBarPrc", 12, "Ordina", "", K::Check, "Uno", 2, [](frmPrdArt& w) { w.Ordina(); }},
      {"ActiveBarPrc", 11, "Deposito", "", K::Combo, "", 0, nullptr},
      {"ActiveBarPrc", 10, "Uscita", "Uscita (Esc)", K::Button, "Exit", 0, [](frmPrdArt& w) { w.close(); }},
      // The card's bars: each tool opens a satellite window of the article.
      {"ActiveBar23", 0, "S.C.", "Scheda Contabile + Conai", K::Button, "Data", 0, [](frmPrdArt& w) { w.SchedaContabile(); }},
      {"ActiveBar23", 1, "Listini Q.tà", "Listini Vendita Q.tà/Categ. + Codici Alternativi Q.tà", K::Button, "Legend", 0, [](frmPrdArt& w) { w.ListiniQta(); }},
      {"ActiveBar23", 5, "Codici Vari", "Codici Alternativi Cliente, Varianti ...", K::Button, "Item2", 2, [](frmPrdArt& w) { w.CodiciVari(); }},
      {"ActiveBar23", 6, "Listini Cliente", "Listini personalizzati a Cliente", K::Button, "File", 0, ListiniClienteArticolo},
      {"ActiveBar23", 7, "Fornitori", "Fornitori Articolo", K::Button, "Supplier", 2, FornitoriArticolo},
      {"ActiveBar23", 9, "Situazione", "Situazione di Carico", K::Button, "Edit", 0, [](frmPrdArt& w) { w.Situazione(); },
       [] { return bool(FinestreFrmPrdArt.situazione); }},
      {"ActiveBar23", 10, "Acquisto +++", "Listini Acquisto (se nessun Fornitore ...) + Varie ...", K::Button, "New", 1, [](frmPrdArt& w) { w.Acquisto(); }},
      {"ActiveBar23", 14, "Allegati", "Documenti Allegati", K::Button, "AddOn", 2, [](frmPrdArt& w) { w.Allegati(); },
       [] { return bool(FinestreFrmPrdArt.allegati); }},
      {"ActiveBar23", 15, "Etichette", "Stampa Etichetta", K::Button, "Barcode", 2, nullptr},
      {"ActiveBar23", 16, "DB", "Database esterno ...", K::Button, "BOM", 3, [](frmPrdArt& w) { TabellaDatiArticolo(w); }},
      {"ActiveBar23", 18, "Ultimi P.Vendita", "Ultimo Prezzo Vendita", K::Button, "Bank", 0, [](frmPrdArt& w) { UltimiPrezziArticolo(w); }},
      {"ActiveBar24", 0, "Diagramma", "Diagramma Distinta Base (Max.4 livelli)", K::Button, "Item1", 2, [](frmPrdArt& w) { w.Diagramma(); },
       [] { return bool(FinestreFrmPrdArt.diagramma); }},
      {"ActiveBar24", 1, "D.B.", "Stampa Distinta Base", K::Button, "BOM", 3, [](frmPrdArt& w) { w.StampaDistinta(); }},
      {"ActiveBar24", 2, "Scheda Produzione", "Scheda lavorazione", K::Button, "Work", 1, [](frmPrdArt& w) { w.SchedaProduzione(); },
       [] { return bool(FinestreFrmPrdArt.schedaProduzione); }},
      {"ActiveBar24", 3, "Immagine", "Immagine Articolo (Bmp, Tif, JPeg, ...)", K::Button, "Image", 1, [](frmPrdArt& w) { w.Immagine(); }},
      {"ActiveBar24", 4, "Note", "Note Articolo (file esterno collegato)", K::Button, "Default", 0, [](frmPrdArt& w) { w.NoteArticolo(); }},
      {"ActiveBar24", 5, "Other", "Proprietà, Package, U.M. ...", K::Button, "Details", 2, [](frmPrdArt& w) { w.Proprieta(); }},
      {"ActiveBar24", 6, "Scheda Disegno", "", K::Button, "Legend", 0, [](frmPrdArt& w) { w.SchedaDisegno(); },
       [] { return bool(FinestreFrmPrdArt.schedaDisegno); }},
      {"ActiveBar24", 7, "CP", "Campi personalizzabili ...", K::Button, "Causals", 2, [](frmPrdArt& w) { w.CampiPersonali(); }},
  };
  return t;
}

namespace {
// A tool is unavailable when it has no action or when its own test says no. Etichette, without an
// action, is unavailable; Situazione depends on its entry in FinestreFrmPrdArt; Deposito also has
// no action but is a combo, which needs none to be usable.
bool nonDisponibile(const StrumentoArticoli& s) {
  return (!s.azione || (s.disponibile && !s.disponibile())) && s.tipo != Tool::Combo;
}
}  // namespace

// Finds the tool by name and runs its test again at each call, so the answer follows the present
// state, while buildBars asks once. A name not in the table counts as available.
bool frmPrdArt::ToolNonDisponibile(const QString& name) {
  for (const StrumentoArticoli& s : Strumenti())
    if (name == QString::fromUtf8(s.nome)) return nonDisponibile(s);
  return false;
}

// The order of the steps matters: the bars and tabs come first, then the data controls, because
// buildList and buildCard bind their widgets to them, and wire last, when the controls it needs
// exist.
frmPrdArt::frmPrdArt(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmPrdArt"));
  // Closing the window, from the Uscita tool too, also deletes it, so a pointer kept elsewhere
  // does not outlive close().
  setAttribute(Qt::WA_DeleteOnClose);
  // The smallest size the list and the card are drawn for; the layouts stretch the rest.
  setMinimumSize(14050 / kTwips, 9270 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  // A click on a tab never takes the keys from the field being edited: the window
  // leaves the field itself, and a refused field keeps them.
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  auto* list = new QWidget(SSTab1);
  auto* card = new QWidget(SSTab1);
  // The card's bars stand above both tabs: their tools work on the list's current
  // article too.
  auto* cardBars = new QHBoxLayout;
  buildBars(top, cardBars, this);
  top->addLayout(cardBars);
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  // A text in TxtScheda replaces the standard caption of the card's tab.
  SSTab1->addTab(card, TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda);
  top->addWidget(SSTab1, 1);

  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  // The list shows its first screenful at once and reads the rest while the user works.
  DatArticol->SetFetchAhead(kPrimaSchermata);
  // These data controls feed lookups and stay hidden. DatArticol is left out of the loop because
  // buildList shows it under the grid.
  for (DataControl** dc : {&DatCateg, &DatMarche, &DatCodA, &DatVar, &DatCodQta, &DatFor}) {
    *dc = new DataControl(this);
    (*dc)->hide();
  }
  DatCateg->setObjectName(QStringLiteral("DatCateg"));
  DatMarche->setObjectName(QStringLiteral("DatMarche"));
  DatCodA->setObjectName(QStringLiteral("DatCodA"));
  DatVar->setObjectName(QStringLiteral("DatVar"));
  DatCodQta->setObjectName(QStringLiteral("DatCodQta"));
  DatFor->setObjectName(QStringLiteral("DatFor"));

  buildList(list);
  // buildCard takes this layout back through page->layout(), so it must be installed before that
  // call.
  new QVBoxLayout(card);
  buildCard(card);
  wire();
}

// Creates the three bars, fills them from the table, then puts the main bar in its own row and the
// two card bars side by side in cardBars, which the constructor adds beneath it. The band has to
// exist on each bar before the loop looks it up.
void frmPrdArt::buildBars(QVBoxLayout* top, QHBoxLayout* cardBars, QWidget* card) {
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  ActiveBar23 = new ActiveBar(this, QStringLiteral("ActiveBar23"));
  ActiveBar24 = new ActiveBar(this, QStringLiteral("ActiveBar24"));
  for (ActiveBar* bar : {ActiveBarPrc, ActiveBar23, ActiveBar24}) bar->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoArticoli& s : Strumenti()) {
    // The bar is found by its object name among the window's children, so barra in the table must
    // be one of the three names given above; another name would give a null pointer, used on the
    // next line.
    ActiveBar* bar = findChild<ActiveBar*>(QString::fromLatin1(s.barra));
    Band* band = bar->Bands(QStringLiteral("Principale"));
    // Separators leave the loop here, before the availability test, which would call them
    // unavailable for having no action.
    if (s.tipo == Tool::Separator) {
      band->AddSeparator();
      continue;
    }
    Tool* t = band->Add(s.id, QString::fromUtf8(s.nome), QString(), s.tipo);
    if (*s.suggerimento) t->SetToolTipText(QString::fromUtf8(s.suggerimento));
    // Tools are only ever switched off here; the others keep the state they were created with.
    if (nonDisponibile(s)) t->SetEnabled(false);
  }
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  cardBars->addWidget(ActiveBar23->ToolBarOf(QStringLiteral("Principale"), card));
  cardBars->addWidget(ActiveBar24->ToolBarOf(QStringLiteral("Principale"), card));
  cardBars->addStretch(1);
}

// Goes through the whole table once for each bar and hands ActBarIco one picture at a time, as
// "name,key" with the number of its image set: Crea becomes "Crea,New" from set 1. Rows with no
// picture, such as separators and the Deposito combo, are skipped.
void frmPrdArt::dressTools() {
  // The pictures of the tools, from the main window's image sets (Form_Load).
  for (ActiveBar* bar : {ActiveBarPrc, ActiveBar23, ActiveBar24})
    for (const StrumentoArticoli& s : Strumenti()) {
      if (QLatin1String(s.barra) != bar->objectName() || !*s.immagine) continue;
      QString key = QString::fromLatin1(s.immagine);
      // The picture of Ordina depends on the order set in the configuration: "Due" when CnfOrdCD
      // is 2, otherwise the "Uno" of the table.
      if (QLatin1String(s.nome) == QLatin1String("Ordina") && CnfOrdCD == 2) key = QStringLiteral("Due");
      QStringList l{QString::fromUtf8(s.nome) + QLatin1Char(',') + key};
      int set = s.insieme;
      ActBarIco(*bar, QString(), l, set);
    }
}

namespace {

// The strip of the search boxes above the list: told when its width changes.
class StrisciaRicerche : public QWidget {
 public:
  using QWidget::QWidget;
  // Called after each resize. It stays empty until buildList sets it, hence the test before the
  // call.
  std::function<void()> ridisposta;

 protected:
  // The base class handles the event first, then the boxes are placed again using the new size.
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (ridisposta) ridisposta();
  }
};

// The code and description searches sit over their columns, the others share what
// is right of them; the description column takes the width a larger window gives.
void disponiRicerche(QWidget* strip, DataGrid* grid, const QList<MaskEdBox*>& boxes, int designDescription) {
  // Runs whenever the strip, the columns or the scroll position change. It widens the description
  // column first, because the places of the boxes are then read from the header.
  QHeaderView* h = grid->horizontalHeader();
  // resizeSection emits sectionResized, which is connected to this very function; without the flag
  // it would enter itself again halfway through. The flag is static, so each later return must
  // come after it is cleared.
  static bool busy = false;  // the resize below tells again
  if (busy || h->count() < 2 || boxes.size() < 2) return;
  busy = true;
  int others = 0;
  // Sums the visible columns except the description; a hidden one takes no room.
  for (int i = 0; i < h->count(); ++i)
    if (i != 1 && !h->isSectionHidden(i)) others += h->sectionSize(i);
  // The description gets what the other columns leave, but never less than its design width. With
  // the others at 512, a viewport of 1000 gives it 488; a viewport of 800 would leave 288, so a
  // design width of 346 is kept and the grid scrolls sideways.
  const int description = qMax(designDescription, grid->viewport()->width() - others);
  if (h->sectionSize(1) != description) h->resizeSection(1, description);
  // Both lie on the list's page: the column's place there, then in the strip.
  QWidget* page = strip->parentWidget();
  // Gives the left edge of a column in the strip's coordinates. Grid and strip are siblings, so
  // the point goes through their common page. sectionViewportPosition already counts the
  // horizontal scroll, so the boxes move along with their columns.
  const auto x = [&](int section) {
    return strip->mapFrom(page, grid->viewport()->mapTo(page, QPoint(h->sectionViewportPosition(section), 0))).x();
  };
  const int height = strip->height();
  boxes[0]->setGeometry(x(0), 0, h->sectionSize(0), height);
  boxes[1]->setGeometry(x(1), 0, h->sectionSize(1), height);
  QList<MaskEdBox*> rest;
  // isHidden is true only for a box hidden on purpose, while isVisible would also be false for all
  // of them before the window is shown.
  for (int i = 2; i < boxes.size(); ++i)
    if (!boxes[i]->isHidden()) rest << boxes[i];
  // The remaining boxes start at the third column or, if there is none, where the description
  // ends.
  const int left = h->count() > 2 ? x(2) : x(1) + h->sectionSize(1);
  // Equal shares of the space left: a strip of 900 with left at 500 and four boxes gives 100 each.
  // The minimum of 1 keeps the width positive when that space is used up or left lies beyond the
  // strip.
  const int each = rest.isEmpty() ? 0 : qMax(1, (strip->width() - left) / int(rest.size()));
  for (int i = 0; i < rest.size(); ++i) rest[i]->setGeometry(left + i * each, 0, each, height);
  busy = false;
}

}  // namespace

// Builds the list page from top to bottom: the search strip, the grid, and a footer with the data
// control and the totals label. Row 1, the grid, takes the spare height.
void frmPrdArt::buildList(QWidget* page) {
  auto* g = new QGridLayout(page);
  auto* strip = new StrisciaRicerche(page);
  strip->setObjectName(QStringLiteral("Ricerche"));
  // The order counts: disponiRicerche puts the first box over column 0 and the second over column
  // 1, and shares the rest of the strip among the others. The mask ">" turns what is typed into
  // capitals.
  const struct {
    MaskEdBox** b;
    const char* name;
    int chars;
    const char* mask;
    const char* tip;
  } searches[] = {{&MaskEdBox52, "MaskEdBox52", 15, ">", "Ricerca per Codice"},
                  {&MaskEdBox53, "MaskEdBox53", 50, "", "Ricerca per Descrizione"},
                  {&MaskEdBox14, "MaskEdBox14", 15, "", "Ricerca per 2°Codice"},
                  {&MaskEdBox4, "MaskEdBox4", 20, "", "Ricerca per Codice Disegno"},
                  {&MaskEdBox15, "MaskEdBox15", 20, "", "Ricerca composta per Codice + Variante"},
                  {&MaskEdBox1, "MaskEdBox1", 20, "", "Ricerca per Codice Fornitore"}};
  QList<MaskEdBox*> boxes;
  for (const auto& s : searches) {
    *s.b = box(strip, s.name, s.chars, QString::fromLatin1(s.mask));
    (*s.b)->setToolTip(QString::fromUtf8(s.tip));
    boxes << *s.b;
  }
  // The strip has no layout of its own to ask for a height, so it takes that of one box.
  strip->setFixedHeight(MaskEdBox52->sizeHint().height());
  g->addWidget(strip, 0, 0, 1, 6);

  GridArt = new DataGrid(page, QStringLiteral("GridArt"));
  // Code and description must stay the first two columns, because the search boxes are placed over
  // them by index. Widths are in twips; quantity marks the columns shown right-aligned with two
  // decimals.
  const struct {
    const char* caption;
    const char* field;
    int width;
    bool quantity;
  } columns[] = {{"Codice", "CODICE", 2200, false},     {"Descrizione", "DESCRIZION", 5200, false},
                 {"U.M.", "UNITA_MIS1", 700, false},    {"Q.tà", "QUANTITA", 1200, true},
                 {"Ord.to", "ORDINATO", 1200, true},    {"Impegn.", "IMPEGNATO", 1200, true},
                 {"Q.tà Prd.", "QTAPROD", 1200, true}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn gc = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    if (c.quantity) {
      gc.NumberFormat = QStringLiteral("#,##0.00");
      gc.Alignment = dbgRight;
    }
    cols.append(gc);
  }
  GridArt->SetColumns(cols);
  GridArt->SetDataSource(DatArticol);
  g->addWidget(GridArt, 1, 0, 1, 6);
  // The design width of the description in pixels, 5200 / 15 = 346, which disponiRicerche uses as
  // its minimum.
  const int description = columns[1].width / 15;
  DataGrid* grid = GridArt;
  // Captures by value, since the callback runs long after this method has returned and its locals
  // are gone.
  const auto dispose = [strip, grid, boxes, description] { disponiRicerche(strip, grid, boxes, description); };
  strip->ridisposta = dispose;
  // Besides the strip's own resize, the boxes follow column widths, header geometry and sideways
  // scrolling. With the strip as context object, Qt drops these connections when it is destroyed.
  connect(GridArt->horizontalHeader(), &QHeaderView::sectionResized, strip, dispose);
  connect(GridArt->horizontalHeader(), &QHeaderView::geometriesChanged, strip, dispose);
  connect(GridArt->horizontalScrollBar(), &QScrollBar::valueChanged, strip, dispose);
  DatArticol->setParent(page);
  g->addWidget(DatArticol, 2, 0, 1, 3);
  Label52 = new QLabel(page);
  Label52->setObjectName(QStringLiteral("Label52"));
  Label52->setToolTip(QStringLiteral("Totale Q.tà e Prezzo Acquisto reale"));
  // Hidden until Calcola has totals to write in it.
  Label52->hide();
  g->addWidget(Label52, 2, 3, 1, 3);
  g->setRowStretch(1, 1);
}

// Builds the card in two parts: a grid of labelled fields bound to the current row of DatArticol,
// and below it a frame with the sale lists, placed by coordinates. It expects the page to have a
// QVBoxLayout already.
void frmPrdArt::buildCard(QWidget* page) {
  auto* v = qobject_cast<QVBoxLayout*>(page->layout());
  auto* g = new QGridLayout;
  v->addLayout(g);
  MaskEdBox36 = box(page, "MaskEdBox36", 15, QStringLiteral(">"));
  MaskEdBox37 = box(page, "MaskEdBox37", 15, QStringLiteral(">"));
  MaskEdBox38 = box(page, "MaskEdBox38", 50);
  MaskEdBox3 = box(page, "MaskEdBox3", 15, QStringLiteral(">"));
  MaskEdBox3->setToolTip(QStringLiteral("Codice Disegno"));
  Text5 = new TextBox(page, QStringLiteral("Text5"));
  Text3 = new TextBox(page, QStringLiteral("Text3"));
  // The group cannot be typed here; as the tooltip says, a double click removes it.
  Text3->SetLocked(true);
  Text3->setToolTip(QStringLiteral("Doppio-Click per eliminare ..."));
  Command13 = new QPushButton(page);
  Command13->setObjectName(QStringLiteral("Command13"));
  Command13->setText(QStringLiteral("..."));
  Command13->setEnabled(false);
  Check1 = new CheckBox(QStringLiteral("Auto"), page, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Attiva autocodifica ..."));
  MaskEdBox2 = box(page, "MaskEdBox2", 2, QStringLiteral("##"));
  MaskEdBox2->hide();

  // Each entry becomes one row with its label and its binding to a column of the article. Extra
  // widgets placed further down rely on this order: Command13 goes beside the last row, the group.
  const struct {
    QWidget* w;
    const char* field;
    const char* label;
  } fields[] = {{MaskEdBox36, "CODICE", "Codice"}, {MaskEdBox37, "CODICE1", "2° Codice"},
                {MaskEdBox38, "DESCRIZION", "Descrizione"}, {MaskEdBox3, "CODDS", "Cod. Disegno"},
                {Text5, "NOTE", "Note"}, {Text3, "CODICE_MRC1", "Gruppo"}};
  int row = 0;
  for (const auto& f : fields) {
    g->addWidget(new QLabel(QString::fromUtf8(f.label), page), row, 0);
    g->addWidget(f.w, row, 1);
    // The table holds plain QWidget pointers, so the binding interface is reached by a cast at run
    // time. A control added here must also be a BoundControl, or the cast gives null.
    dynamic_cast<BoundControl*>(f.w)->SetDataSource(DatArticol, QString::fromLatin1(f.field));
    ++row;
  }
  g->addWidget(Check1, 0, 2);
  g->addWidget(MaskEdBox2, 0, 3);
  // After six fields row is 6, so row - 1 is the line of Text3. The combos below go on from row 6.
  g->addWidget(Command13, row - 1, 2);
  MaskEdBox36->setEnabled(false);
  // The category and the brand, chosen from their lists.
  DBCombo5 = new DataCombo(page, QStringLiteral("DBCombo5"));
  DBCombo6 = new DataCombo(page, QStringLiteral("DBCombo6"));
  // Each combo has two sources: the rows to choose from come from its own data control, with
  // CODICE as the key, while the chosen value belongs to a field of the article in DatArticol.
  const struct {
    DataCombo* c;
    DataControl* list;
    const char *field, *listField, *label;
  } combos[] = {{DBCombo5, DatCateg, "CODICE_CAT", "XXX", "Categoria"}, {DBCombo6, DatMarche, "CODICE_MARC", "MARCA", "Marca"}};
  for (const auto& c : combos) {
    c.c->setToolTip(QStringLiteral("Doppio-Click per eliminare ..."));
    c.c->SetRowSource(c.list, QString::fromLatin1(c.listField), QStringLiteral("CODICE"));
    c.c->SetDataSource(DatArticol, QString::fromLatin1(c.field));
    // The combos start disabled, as do the code box and Command13.
    c.c->setEnabled(false);
    g->addWidget(new QLabel(QString::fromUtf8(c.label), page), row, 0);
    g->addWidget(c.c, row++, 1);
  }
  // The status light of the article's availability, shown while the card is.
  Stoplight = new QLabel(page);
  Stoplight->setObjectName(QStringLiteral("Stoplight"));
  Stoplight->setFixedSize(28, 28);
  Stoplight->hide();
  g->addWidget(Stoplight, 1, 2);

  // The sale lists: five rows placed as the card draws them.
  auto* frame = new QWidget(page);
  frame->setObjectName(QStringLiteral("FrameListini"));
  // The children are placed by setGeometry, without a layout, so the frame has no size hint from
  // them; this minimum of 680 by 180 pixels keeps the card's layout from squeezing it.
  frame->setMinimumSize(10200 / kTwips, 2700 / kTwips);
  v->addWidget(frame);
  v->addStretch(1);
  Label83 = new QLabel(frame);
  Label83->setObjectName(QStringLiteral("Label83"));
  Label83->setGeometry(120 / kTwips, 0, 4200 / kTwips, 300 / kTwips);
  Label17 = new QLabel(frame);
  Label17->setObjectName(QStringLiteral("Label17"));
  Label17->setGeometry(4365 / kTwips, 0, 2800 / kTwips, 300 / kTwips);
  // The lists the page shows ("1 - 5", "6 - 10"), beside the rows.
  Label3 = new QLabel(frame);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(120 / kTwips, 320 / kTwips, 1800 / kTwips, 300 / kTwips);
  // In these six arrays the index is the row on the card, not the number in the name: the names
  // run downwards, so row 0 has MaskEdBox66 as its price and MaskEdBox81 as its net. A name moved
  // in one array would mix two rows.
  const char* prezzi[] = {"MaskEdBox66", "MaskEdBox65", "MaskEdBox64", "MaskEdBox49", "MaskEdBox48"};
  const char* sc1[] = {"MaskEdBox71", "MaskEdBox70", "MaskEdBox69", "MaskEdBox68", "MaskEdBox67"};
  const char* sc2[] = {"MaskEdBox99", "MaskEdBox98", "MaskEdBox97", "MaskEdBox96", "MaskEdBox95"};
  const char* sc3[] = {"MaskEdBox113", "MaskEdBox112", "MaskEdBox111", "MaskEdBox110", "MaskEdBox109"};
  const char* netti[] = {"MaskEdBox81", "MaskEdBox80", "MaskEdBox79", "MaskEdBox78", "MaskEdBox77"};
  const char* ivati[] = {"MaskEdBox76", "MaskEdBox75", "MaskEdBox74", "MaskEdBox73", "MaskEdBox72"};
  for (int r = 0; r < 5; ++r) {
    // The sum is made in twips and divided once, so rounding does not build up: row 4 is at (320 +
    // 4 * 340) / 15 = 112, while steps already cut to 22 pixels would put it at 109.
    const int y = (320 + r * 340) / kTwips, h = 300 / kTwips;
    const struct {
      MaskEdBox** b;
      const char* name;
      int chars, x, width;
    } row5[] = {{&Prezzo[r], prezzi[r], 14, 2000, 1500}, {&Sconto1[r], sc1[r], 8, 4365, 800},
                {&Sconto2[r], sc2[r], 8, 5200, 800},     {&Sconto3[r], sc3[r], 8, 6035, 800},
                {&Netto[r], netti[r], 16, 7000, 1400},   {&Ivato[r], ivati[r], 16, 8450, 1400}};
    for (const auto& c : row5) {
      *c.b = numero(frame, c.name, c.chars);
      (*c.b)->setGeometry(c.x / kTwips, y, c.width / kTwips, h);
    }
    // Net and VAT-included prices are shown but not typed, which is why campiScheda and
    // campoNumerico leave them out.
    Netto[r]->setReadOnly(true);
    Ivato[r]->setReadOnly(true);
  }
  MaskEdBox33 = numero(frame, "MaskEdBox33", 14);
  MaskEdBox33->setToolTip(QStringLiteral("(per Vendita con Scontrini)"));
  // Stands just under the five rows: its top is at 138 pixels, and the last row ends at 112 + 20 =
  // 132.
  MaskEdBox33->setGeometry(2000 / kTwips, 2080 / kTwips, 1500 / kTwips, 300 / kTwips);
  // The fixed price has a column of its own in the article and is bound directly; the boxes of the
  // five rows get no data source in this method.
  MaskEdBox33->SetDataSource(DatArticol, QStringLiteral("FISSOIVATO"));
  // Both radio buttons have the frame as parent, so Qt makes them exclude each other; the discount
  // view is the one chosen at the start.
  Option2 = new QRadioButton(QStringLiteral("Listini Vendita (Sc.%)"), frame);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setGeometry(120 / kTwips, 2400 / kTwips, 2600 / kTwips, 260 / kTwips);
  Option2->setChecked(true);
  Option1 = new QRadioButton(QStringLiteral("Listini Vendita (Ric.%)"), frame);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setGeometry(2800 / kTwips, 2400 / kTwips, 2600 / kTwips, 260 / kTwips);
  VScroll2 = new QScrollBar(Qt::Vertical, frame);
  VScroll2->setObjectName(QStringLiteral("VScroll2"));
  // Two positions, one for each page of five lists: the same five rows of boxes serve lists 1 to 5
  // and 6 to 10.
  VScroll2->setRange(1, 2);
  VScroll2->setPageStep(1);
  VScroll2->setGeometry(9880 / kTwips, 320 / kTwips, 240 / kTwips, 1660 / kTwips);
}

// The boxes of the card that take typed text: six single ones, then four for each of the five
// rows, 26 in all. The order is by row, price before its discounts. The locked group, the combos
// and the read-only results are not in it.
QList<QWidget*> frmPrdArt::campiScheda() const {
  QList<QWidget*> l{MaskEdBox36, MaskEdBox37, MaskEdBox38, MaskEdBox3, Text5, MaskEdBox33};
  for (int r = 0; r < 5; ++r) l << Prezzo[r] << Sconto1[r] << Sconto2[r] << Sconto3[r];
  return l;
}

// Compares by identity, so any object can be passed, null or foreign ones included. Discounts
// count as numbers here, unlike in campoPrezzo. A number box added to the card has to be added
// here as well as in campiScheda.
bool frmPrdArt::campoNumerico(QObject* o) const {
  if (o == MaskEdBox33) return true;
  for (int r = 0; r < 5; ++r)
    if (o == Prezzo[r] || o == Sconto1[r] || o == Sconto2[r] || o == Sconto3[r]) return true;
  return false;
}

// A narrower test than campoNumerico: the discount boxes give false, so a rule for prices, such as
// refusing a negative value, does not reach them.
bool frmPrdArt::campoPrezzo(MaskEdBox* m) const {
  // List prices, the base cost and the fixed price: no meaning below zero.
  if (m == MaskEdBox33) return true;
  // The rows are looked up by pointer, so the answer is the same whichever page of lists the boxes
  // are showing.
  for (int r = 0; r < 5; ++r)
    if (m == Prezzo[r]) return true;
  return false;
}
