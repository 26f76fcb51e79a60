// The form of the bill-of-materials editor: its main bar, the list tab with its
// searches, the card with the head fields, the work data and the inner tab of the
// components and the phases with their bars.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "lookup/windows/ElencoScheda.h"
#include "stock/windows/EditorCella.h"

using namespace morvo;

namespace {

// Window measures are written in twips, 15 to the pixel at 96 dpi, and divided down to pixels with
// integer division.
constexpr int kTwips = 15;

// The label's object name is set as well as its text, so it can be looked up by name among the
// parent's children. The name is read as Latin-1, while the text arrives already as a QString.
QLabel* etichetta(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// The caption is "..." for each of these buttons, so the tooltip is the one thing that tells the
// user what the button opens.
QPushButton* bottone(QWidget* parent, const char* name, const QString& tip) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(tip);
  return b;
}

// The caption is read as UTF-8 because headings carry accents ("Quantità", "Q.tà Prod."), while
// the field is a plain column name. Left out, the format is empty and the alignment general;
// callers that need No/Sì texts change the returned column before handing it to the grid.
GridColumn colonna(const char* caption, const char* field, int width, const QString& format = QString(), int align = dbgGeneral) {
  GridColumn c = GridColumn::Of(QString::fromUtf8(caption), QString::fromLatin1(field), width);
  c.NumberFormat = format;
  c.Alignment = align;
  return c;
}

}  // namespace

// Builds the window from the outside in: bar, list tab, card tab, then the inner tabs. The binding
// loop at the end takes the card's widgets by pointer, so it has to stay after the creation of
// each of them.
void frmPrdDist::buildForm() {
  setObjectName(QStringLiteral("frmPrdDist"));
  // Closing the window deletes the object, so the form must be created with new and a plain
  // pointer to it is not usable after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Distinte Basi"));
  // The smallest size the list and the card are drawn for.
  setMinimumSize(14000 / kTwips / 2, 9520 / kTwips / 2);
  // With integer division this opens at 933 by 634 pixels (14000 / 15 and 9520 / 15); the minimum
  // above is half of that, 466 by 317.
  resize(14000 / kTwips, 9520 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);

  // The main bar: the identifiers are those the temporary mode shows and hides by.
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  // In each entry the number is the identifier and the first text is the name the code looks tools
  // up by, as MostraBarre does with "Ricerca"; the next text is the caption. Identifiers do not
  // follow the position: 13 stands between 2 and 3. Moving an entry is therefore harmless,
  // renumbering or renaming it is not.
  VociBarra(ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar),
            {{0, "Crea Distinta", "Crea Distinta", "Crea"},
             {1, "Cancella", "Cancella", "Cancella"},
             {2, "Duplica", "Duplica", "Duplica Distinta Base"},
             {13, "Export", "Export", "Conferma Distinte Basi temporanee"},
             {3, "Componenti", "Gestione", "Gestione Componenti ..."},
             {11, "Scheda Produzione", "Scheda Prod.", "Scheda lavorazione"},
             {12, "Other", "PPU", "Proprietà, Package, U.M. ... (Articolo)"},
             {15, "Scheda Disegno", "Drawing ", "Scheda Disegno (Articolo)"},
             {4, "Ricerca", "Ricerca", "Condizioni di ricerca"},
             {5, "Calcola", "Valorizza", "Valorizza Distinte Basi visualizzate (Costo, Peso, ...)"},
             {6, "Stampa", "Print", "Stampa"},
             {7, "Immagine", "Immagine", "Immagine Articolo Distinta"},
             {14, "Gantt", "Gantt", "Diagrammi di Gantt (dimostrazione)"},
             {8, "Uscita", "Exit", "Uscita (Esc)"}});
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));

  // The tab order is relied on by number elsewhere: 0 is the list and 1 the card, and MostraBarre,
  // Diagramma and ActiveBar22_ToolClick compare currentIndex() with 1.
  SSTab1 = new TabControl(this, QStringLiteral("SSTab1"));
  // Without this a click on a tab would move the keyboard focus to the tab bar, and the Tab key
  // would stop there.
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  auto* list = new QWidget;
  auto* card = new QWidget;
  SSTab1->addTab(list, QStringLiteral("Elenco"));
  // A caption in TxtScheda replaces the default one, so it has to be set before the form is built.
  SSTab1->addTab(card, TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda);
  top->addWidget(SSTab1, 1);

  // ---- The list ----
  auto* lv = new QVBoxLayout(list);
  MaskEdBox9 = ::Casella(list, QStringLiteral("MaskEdBox9"), Lettere(15), QStringLiteral("Ricerca per Codice"));
  MaskEdBox10 = ::Casella(list, QStringLiteral("MaskEdBox10"), Lettere(50), QStringLiteral("Ricerca per Descrizione"));
  MaskEdBox11 = ::Casella(list, QStringLiteral("MaskEdBox11"), Lettere(15), QStringLiteral("Ricerca per Codice Disegno"));
  // One data control feeds both the list grid and, through the binding loop at the end, the card's
  // fields. The current row of the list is therefore the head that the card shows and edits.
  DatDistCtl = new DataControl(list, QStringLiteral("DatDist"));
  GridDist = new DataGrid(list, QStringLiteral("GridDist"));
  GridDist->SetDataSource(DatDistCtl);
  // The flag column is built apart because colonna() has no parameter for the texts that stand for
  // false and true.
  GridColumn ass = colonna("Assieme", "ASSIEME", 800, QString(), dbgCenter);
  ass.TextFalse = QStringLiteral("No");
  ass.TextTrue = QStringLiteral("Sì");
  GridDist->SetColumns({colonna("Codice", "CODICE", 1800), colonna("Descrizione", "DESCRIZION", 4200),
                        colonna("Inizio", "DATAI", 900, QStringLiteral("0#-##-##"), dbgCenter),
                        colonna("Fine Valid.", "DATAF", 900, QStringLiteral("0#-##-##"), dbgCenter), ass,
                        colonna("Variante 1", "VAR", 1100), colonna("Variante 2", "VAR1", 1100),
                        colonna("Livello", "LIVELDIST", 700, QString(), dbgCenter),
                        colonna("Q.tà Prod.", "QTAPROD", 1000, QStringLiteral("#,##0.00"), dbgRight),
                        colonna("Codice Disegno", "CODDS", 1500)});
  // Each search box is paired with the field name of a column of GridDist. A box added here needs
  // a field that the list's recordset really carries.
  auto* ricerche = new RicercheSopra(list, GridDist);
  ricerche->Aggiungi(MaskEdBox9, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskEdBox10, QStringLiteral("DESCRIZION"));
  ricerche->Aggiungi(MaskEdBox11, QStringLiteral("CODDS"));
  lv->addWidget(ricerche);
  lv->addWidget(GridDist, 1);
  lv->addWidget(DatDistCtl);
  Check2 = new CheckBox(QStringLiteral("Controllo x buttons del Toolbar"), list, QStringLiteral("Check2"));
  Check2->hide();

  // ---- The card ----
  auto* cv = new QVBoxLayout(card);
  auto* g = new QGridLayout;
  Label1 = etichetta(card, "Label1", QStringLiteral("Codice Padre"));
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // The parent code is shown but not typed. righeMosse enables Command1 beside it only while the
  // head is pending and has no lines, so a bill that already has components keeps its parent.
  Text1->SetLocked(true);
  Command1 = bottone(card, "Command1", QStringLiteral("Articolo Distinta"));
  MaskEdBox1 = ::Casella(card, QStringLiteral("MaskEdBox1"), Lettere(50));
  Label2 = etichetta(card, "Label2", QStringLiteral("U.M."));
  MaskEdBox2 = ::Casella(card, QStringLiteral("MaskEdBox2"), Lettere(4));
  Label3 = etichetta(card, "Label3", QStringLiteral("Variante 1 ..... Variante 2"));
  MaskEdBox3 = ::Casella(card, QStringLiteral("MaskEdBox3"), Lettere(15));
  MaskEdBox4 = ::Casella(card, QStringLiteral("MaskEdBox4"), Lettere(15));
  Label4 = etichetta(card, "Label4", QStringLiteral("Revisione"));
  MaskEdBox5 = ::Casella(card, QStringLiteral("MaskEdBox5"), Lettere(2), QStringLiteral("(Revisione A, B, C ...)"));
  Check3 = new CheckBox(QStringLiteral("A S S I E M E"), card, QStringLiteral("Check3"));
  Check3->setToolTip(QStringLiteral("Distinta Base fittizia ... (solo i componenti movimentano il magazzino nelle evasioni)"));
  // Bound to the head's ORD. Any nonzero value changes the order that righeDellaTesta and
  // fasiDellaTesta ask for, so the flag acts on the components and on the phases together.
  Check1 = new CheckBox(QStringLiteral("Ordine indicato"), card, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Forza ordinamento Materiali/Lavorazioni nel campo \"ORD\""));
  // Follows Command1: righeMosse gives both buttons the same enabled state.
  Command2 = bottone(card, "Command2", QStringLiteral("Scheda Produzione"));
  g->addWidget(Label1, 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(Command1, 0, 2);
  // The description spans columns 3 to 6, so it widens with the variant boxes below it and ends
  // above Command2.
  g->addWidget(MaskEdBox1, 0, 3, 1, 4);
  g->addWidget(Label2, 1, 0);
  g->addWidget(MaskEdBox2, 1, 1);
  g->addWidget(Label3, 1, 3);
  g->addWidget(MaskEdBox3, 1, 4);
  g->addWidget(MaskEdBox4, 1, 5);
  g->addWidget(Label4, 2, 0);
  g->addWidget(MaskEdBox5, 2, 1);
  g->addWidget(Check3, 2, 3);
  g->addWidget(Check1, 2, 4);
  g->addWidget(Command2, 2, 6);
  // Columns 3, 4 and 5 share the extra width as 2 to 1 to 1, while the columns with no stretch
  // factor keep about their natural size.
  g->setColumnStretch(3, 2);
  g->setColumnStretch(4, 1);
  g->setColumnStretch(5, 1);
  cv->addLayout(g);

  Frame1 = new QGroupBox(QStringLiteral(" Dati Lavorazione "), card);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(Frame1);
  MaskEdBox6 = ::Casella(Frame1, QStringLiteral("MaskEdBox6"));
  // The sheet number is the key by which the phases are read (CODSCH in fasiDellaTesta). Typed by
  // hand, it could bring up the phases of another sheet.
  MaskEdBox6->setReadOnly(true);
  MaskEdBox7 = ::Casella(Frame1, QStringLiteral("MaskEdBox7"), Lettere(50));
  Command3 = bottone(Frame1, "Command3", QStringLiteral("Inserisce la Scheda di Lavoro"));
  MaskEdBox8 = CasellaNumero(Frame1, QStringLiteral("MaskEdBox8"), 15, QStringLiteral("#,##0.00"));
  MaskEdBox8->setToolTip(QStringLiteral("Viene aggiunto al Costo dei Materiali, al posto della Scheda di Lav. o come aggiunta"));
  f->addWidget(etichetta(Frame1, "Label5", QStringLiteral("Scheda di Lavorazione")), 0, 0);
  f->addWidget(MaskEdBox6, 0, 1);
  f->addWidget(MaskEdBox7, 0, 2);
  f->addWidget(Command3, 0, 3);
  f->addWidget(etichetta(Frame1, "Label6", QStringLiteral("Costo fisso")), 0, 4);
  f->addWidget(MaskEdBox8, 0, 5);
  f->setColumnStretch(2, 3);
  cv->addWidget(Frame1);

  // Here too the position counts: 0 is the components and 1 the phases. MostraBarre enables the
  // search on 0, and ActiveBar22_ToolClick acts only on 1.
  SSTab2 = new TabControl(card, QStringLiteral("SSTab2"));
  auto* materiali = new QWidget;
  auto* lavorazioni = new QWidget;
  SSTab2->addTab(materiali, QStringLiteral("Materiali"));
  SSTab2->addTab(lavorazioni, QStringLiteral("Lavorazioni"));
  cv->addWidget(SSTab2, 1);

  // The components: the lines grid with its bar.
  auto* mv = new QVBoxLayout(materiali);
  DatDisttCtl = new DataControl(materiali, QStringLiteral("DatDistt"));
  GridDistt = new DataGrid(materiali, QStringLiteral("GridDistt"));
  GridDistt->SetDataSource(DatDisttCtl);
  // Both masks are shared: q gives quantities, weights and prices two decimals, and d puts the
  // dashes into a date held as six bare digits, so 150324 shows as 15-03-24. dataCella stores
  // typed dates in that bare form.
  const QString q = QStringLiteral("#,###.#0"), d = QStringLiteral("0#-##-##");
  GridColumn dist = colonna("Dist.", "DIST", 500, QString(), dbgCenter), assR = colonna("Ass.", "ASSIEME", 500, QString(), dbgCenter);
  for (GridColumn* c : {&dist, &assR}) {
    c->TextFalse = QStringLiteral("No");
    c->TextTrue = QStringLiteral("Sì");
  }
  // The position of each column is a contract. OrdinaRighe knows 1 and 2,
  // GridDistt_BeforeColUpdate picks its checks by number (3 quantity, 11 and 12 dates, 23 order),
  // and the locks and the cell editor below use numbers too. A column inserted in the middle
  // shifts all of these.
  QVector<GridColumn> righe{colonna("NUMERO", "NUMERO", 0),
                            colonna("Codice", "CODICE", 1500),
                            colonna("Descrizione", "DESCRIZION", 3500),
                            colonna("Quantità", "QUANTITA", 900, q, dbgRight),
                            colonna("Scarto", "QUANTITA_SCARTO", 800, q, dbgRight),
                            colonna("U.M.", "UNITA_MIS1", 500, QString(), dbgCenter),
                            colonna("Ax", "AA", 700, q, dbgRight),
                            colonna("Bx", "BB", 700, q, dbgRight),
                            colonna("Cx", "CC", 700, q, dbgRight),
                            colonna("Variante 1", "VAR", 1100),
                            colonna("Variante 2", "VAR1", 1100),
                            colonna("Valido dal", "DATA1", 900, d, dbgCenter),
                            colonna("Valido al", "DATA2", 900, d, dbgCenter),
                            colonna("Codice Disegno", "CODDS", 1300),
                            colonna("Cd. Spec.", "CODDSSP", 700),
                            colonna("Cd. Var.", "CODDSVR", 700),
                            colonna("Cod. Mat.", "CODICE_MAT", 900),
                            colonna("Tratt. Superfic.", "TRATT_SUP", 1200),
                            colonna("Tratt. Termico", "TRATT_TER", 1200),
                            colonna("Peso Lordo", "PESOLORDO", 900, q, dbgRight),
                            colonna("Rev.", "REVV", 500, QString(), dbgCenter),
                            dist,
                            assR,
                            colonna("Ord.", "ORD", 500, QStringLiteral("####"), dbgRight)};
  // The head's number stays in the grid as a hidden column 0; taking it out would move each later
  // index down by one.
  righe[0].Visible = false;
  // The component and its flags come from the article.
  for (int c : {0, 1, 21, 22}) righe[c].Locked = true;
  GridDistt->SetColumns(righe);
  // The variant columns open their pickers from a button of the cell editor; the
  // drawing codes are typed in capitals.
  GridDistt->setItemDelegate(new EditorCella(GridDistt, {}, {9, 10}, {9, 10, 13, 14, 15}, [this](int c) { VarianteRiga(c); }));
  mv->addWidget(GridDistt, 1);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b21 = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // ActiveBar21_ToolClick compares these names letter by letter, case included, so a renamed entry
  // would stop answering there.
  VociBarra(b21, {{0, "Store", "Articoli", "Articoli (F2)"},
                  {1, "Space", "Spazio", "Inserisce riga nella posizione ..."},
                  {2, "Delete", "Delete", "Cancella riga ..."},
                  {4, "Scheda Produzione", "Scheda Prodotto", "Scheda lavorazione"},
                  {3, "Allegati", "Allegati", "Documenti Allegati"},
                  {5, "Note", "Note", "(possono essere importate nei documenti con l'articolo distinta base ...)"}});
  // The combo's index is used as a number: NoteDist adds it to 31, so Default gives 31, Inglese 32
  // and Spagnolo 35. New languages belong at the end of the list.
  b21->Add(6, QStringLiteral("Lingua"), QStringLiteral("Lingua"), Tool::Combo);
  for (const char* l : {"Default", "Inglese", "Francese", "Tedesco", "Spagnolo"})
    b21->Tools(QStringLiteral("Lingua"))->AddItem(QString::fromUtf8(l));
  // Added in a second call so that it comes after the language combo, which VociBarra is not used
  // to create.
  VociBarra(b21, {{7, "Diagramma", "Diagramma", "Diagramma (Max.4 livelli)"}});
  auto* rowBar = new QHBoxLayout;
  rowBar->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), materiali));
  rowBar->addWidget(DatDisttCtl, 1);
  mv->addLayout(rowBar);

  // The phases of the work sheet with their bar.
  auto* lvf = new QVBoxLayout(lavorazioni);
  DatDisttL = new DataControl(lavorazioni, QStringLiteral("DatDisttL"));
  GridDisttL = new DataGrid(lavorazioni, QStringLiteral("GridDisttL"));
  GridDisttL->SetDataSource(DatDisttL);
  GridColumn fi = colonna("Fine/Iniz", "FI", 800, QString(), dbgCenter);
  fi.TextFalse = QStringLiteral("Off");
  fi.TextTrue = QStringLiteral("On");
  // FI must stay at index 10, because the cell editor set below puts its button on that column.
  // UNITA_MIS1 appears twice, at 3 and at 7, so a search by field name would not tell the two
  // apart.
  GridDisttL->SetColumns({colonna("Cod.", "CODICE", 600, QString(), dbgCenter), colonna("Cod.", "CODICE_CC", 600, QString(), dbgCenter),
                          colonna("Centro di Lavoro", "DESCRIZ_CC", 2800), colonna("U.M.", "UNITA_MIS1", 500, QString(), dbgCenter),
                          colonna("Num.", "NUMLAV_CC", 500, QString(), dbgCenter), colonna("Prezzo Unit.", "COSTUNIT_CC", 1000, q, dbgRight),
                          colonna("Impiego", "QUANT_CC", 900, q, dbgRight), colonna("U.M.", "UNITA_MIS1", 500, QString(), dbgCenter),
                          colonna("SQZ", "SQZ", 600, QString(), dbgCenter), colonna("Setup", "QUANT_SETUP", 900, q, dbgRight), fi,
                          colonna("Ord.", "ORD", 500, QStringLiteral("####"), dbgRight)});
  // Column 10 is the one column with a button, so the callback ignores the index it is given.
  GridDisttL->setItemDelegate(new EditorCella(GridDisttL, {}, {10}, {}, [this](int) { FineIniz(); }));
  lvf->addWidget(GridDisttL, 1);
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  Band* b22 = ActiveBar22->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  VociBarra(b22, {{0, "Work Center", "Lavorazioni", "Work Center"}});
  Tool* livelli = b22->Add(1, QStringLiteral("Num. Cent."), QStringLiteral("Num. Cent."), Tool::Combo);
  livelli->SetToolTipText(QStringLiteral("Tipo Lavorazione del Centro"));
  // Items 1 to 9 have a space before the digit and 10 has none, which makes each text ten
  // characters long. The combo index starts at zero, so "Lavoraz. 1" is index 0.
  for (int i = 1; i <= 10; ++i) livelli->AddItem(i < 10 ? QStringLiteral("Lavoraz. %1").arg(i) : QStringLiteral("Lavoraz.10"));
  VociBarra(b22, {{2, "Delete", "Delete", "Cancella riga ..."}});
  auto* phaseBar = new QHBoxLayout;
  phaseBar->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), lavorazioni));
  phaseBar->addWidget(DatDisttL, 1);
  lvf->addLayout(phaseBar);

  // The card's fields, bound to the head.
  const struct {
    QWidget* w;
    const char* field;
  } bound[] = {{Text1, "CODICE"},     {MaskEdBox1, "DESCRIZION"}, {MaskEdBox2, "UNITA_MIS1"}, {MaskEdBox3, "VAR"},
               {MaskEdBox4, "VAR1"},  {MaskEdBox5, "REVV"},       {Check3, "ASSIEME"},        {Check1, "ORD"},
               {MaskEdBox6, "CODSCH"}, {MaskEdBox7, "DESSCH"},    {MaskEdBox8, "COSTFISS"}};
  for (const auto& x : bound) {
    // The widgets are listed as plain QWidget, so the cast finds those that can be bound; one that
    // cannot would be skipped here without an error and still get the event filter and its place
    // in campi_.
    if (auto* bc = dynamic_cast<BoundControl*>(x.w)) bc->SetDataSource(DatDistCtl, QLatin1String(x.field));
    x.w->installEventFilter(this);
    campi_.append(x.w);
  }
  // The three buttons join campi_ with neither a data source nor the event filter, as they hold no
  // field of the head.
  for (QWidget* w : QList<QWidget*>{Command1, Command2, Command3}) campi_.append(w);
}
