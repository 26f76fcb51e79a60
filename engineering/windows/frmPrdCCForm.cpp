// The form of the work centres' window: its bands, the list, the card with the
// labour types and the customer rows.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engineering/windows/frmPrdCC.h"
#include "stock/windows/EditorCella.h"

using namespace morvo;

namespace {
// Twips to a pixel: the minimum size below, 9600 by 8400, becomes 640 by 560 pixels.
constexpr int kTwips = 15;
}

// The class gives its widget pointers no initial value, so nothing may touch them before this has
// run; the constructor calls it first. Connections are made after it, so the values set here start
// none of the window's handlers.
void frmPrdCC::form() {
  setObjectName(QStringLiteral("frmPrdCC"));
  setWindowTitle(QStringLiteral("Centri di Lavoro"));
  setMinimumSize(9600 / kTwips, 8400 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  // The names are also keys: Azioni ties the actions to them, and Strumenti and the tools' own
  // checks look up "Crea" and "Cancella".
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Crea"},
                                                        {1, "Cancella"},
                                                        {-1, nullptr},
                                                        {2, "Stampa"},
                                                        {3, "Immagine", nullptr, "(Immagine del Centro ..."},
                                                        {4, "Note"},
                                                        {-1, nullptr},
                                                        {5, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  // The list.
  auto* lv = new QVBoxLayout(list);
  MaskEdBox8 = ::Casella(list, QStringLiteral("MaskEdBox8"), QStringLiteral("######"), QStringLiteral("Ricerca per ..."));
  MaskEdBox9 = ::Casella(list, QStringLiteral("MaskEdBox9"), Lettere(50));
  // Made ahead of the grid and the card, since both are bound to it.
  DatCC = new DataControl(list, QStringLiteral("DatCC"));
  GridCC = new DataGrid(list, QStringLiteral("GridCC"));
  // TIPOLAV1 and COSTOL1 have no column here, yet fotografa reads them from the list's row: the
  // list has to carry more than its grid shows.
  GridCC->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 800),
                      GridColumn::Of(QStringLiteral("Centro di Lavoro"), QStringLiteral("DESCRIZION"), 5200),
                      GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 900)});
  GridCC->SetDataSource(DatCC);
  auto* ricerche = new RicercheSopra(list, GridCC);
  ricerche->Aggiungi(MaskEdBox8, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskEdBox9, QStringLiteral("DESCRIZION"));
  lv->addWidget(ricerche);
  lv->addWidget(GridCC, 1);
  lv->addWidget(DatCC);
  Elenco(DatCC, GridCC, QStringLiteral("tbCC"), QStringLiteral("CODICE"));

  // The card.
  auto* cv = new QVBoxLayout(card);
  auto* g = new QGridLayout;
  cv->addLayout(g);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // The code is the key of the list, so it can be read on the card but not changed.
  Text1->SetLocked(true);
  MaskEdBox1 = ::Casella(card, QStringLiteral("MaskEdBox1"), Lettere(50));
  Combo1 = new ComboTesto(card, QStringLiteral("Combo1"));
  Combo1->setToolTip(QStringLiteral("Unità di Misura sulla quale si basano i progressivi q.tà + costi unitari"));
  MaskEdBox2 = ::Casella(card, QStringLiteral("MaskEdBox2"), QStringLiteral("######"));
  MaskEdBox3 = ::Casella(card, QStringLiteral("MaskEdBox3"), QStringLiteral("######"));
  MaskEdBox4 = ::Casella(card, QStringLiteral("MaskEdBox4"), QStringLiteral("###"), QStringLiteral("Centro di Costo/Ricavo (Analitica)"));
  MaskEdBox5 = ::Casella(card, QStringLiteral("MaskEdBox5"), QStringLiteral("#"));
  Text2 = new TextBox(card, QStringLiteral("Text2"));
  // The two accounts share one line of the card, so they sit in a widget of their own, which Righe
  // places like a single field.
  auto* accounts = new QWidget(card);
  auto* ah = new QHBoxLayout(accounts);
  // Without margins the boxes line up with the fields of the other rows.
  ah->setContentsMargins(0, 0, 0, 0);
  ah->addWidget(MaskEdBox2);
  ah->addWidget(MaskEdBox3);
  ah->addStretch(1);
  int row = Righe(g, {{"Cod.", Text1, QStringLiteral("CODICE"), nullptr, false},
                      {"Descrizione Centro", MaskEdBox1, QStringLiteral("DESCRIZION")},
                      {"U.M.", Combo1, QStringLiteral("UNITA_MIS1")},
                      {"Contropartita Contabile e Analitica", accounts, QString(), nullptr, false},
                      {"Centro C/R", MaskEdBox4, QStringLiteral("CODCENTROC")},
                      {"Flag Stampa", MaskEdBox5, QStringLiteral("TIPP")},
                      {"Note", Text2, QStringLiteral("NOTE")}});
  // Righe received the holder with no column name, so each account is bound and announced through
  // Campo here. Lascia handles these two boxes in its own way when they are left.
  MaskEdBox2->SetDataSource(DatCC, QStringLiteral("PCPART"));
  MaskEdBox3->SetDataSource(DatCC, QStringLiteral("ANALIT"));
  Campo(MaskEdBox2);
  Campo(MaskEdBox3);
  g->setColumnStretch(1, 1);
  (void)row;

  // The labour types: five rows of a type and its cost, two pages.
  Frame1 = new QGroupBox(QStringLiteral(" Lavorazioni del Centro "), card);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* fg = new QGridLayout(Frame1);
  // A first text only: ElabVScroll2 replaces it with the caption of the page shown.
  Label10 = new QLabel(QStringLiteral("1 2 3 4 5"), Frame1);
  Label10->setObjectName(QStringLiteral("Label10"));
  auto* lt = new QLabel(QStringLiteral("Tipo di Lavorazione"), Frame1);
  lt->setObjectName(QStringLiteral("Label11"));
  auto* lc = new QLabel(QStringLiteral("Costo Unitario"), Frame1);
  lc->setObjectName(QStringLiteral("Label12"));
  fg->addWidget(Label10, 0, 0);
  fg->addWidget(lt, 0, 1);
  fg->addWidget(lc, 0, 2);
  // The names run from MaskEdBox11 to MaskEdBox15 for the types and from MaskEdBox21 to
  // MaskEdBox25 for the costs. No column is bound here: that depends on the page and is done by
  // ElabVScroll2.
  for (int i = 0; i < 5; ++i) {
    Tipo[i] = ::Casella(Frame1, QStringLiteral("MaskEdBox1%1").arg(i + 1));
    Costo[i] = CasellaNumero(Frame1, QStringLiteral("MaskEdBox2%1").arg(i + 1), 15, QStringLiteral("#,##0.00"));
    fg->addWidget(Tipo[i], i + 1, 1);
    fg->addWidget(Costo[i], i + 1, 2);
    // Announced once, although the box serves two columns: a change of page binds the same box
    // again and makes no new one.
    Campo(Tipo[i]);
    Campo(Costo[i]);
  }
  VScroll2 = new QScrollBar(Qt::Vertical, Frame1);
  VScroll2->setObjectName(QStringLiteral("VScroll2"));
  // The value of the bar is the page number itself, so ElabVScroll2 takes it without conversion.
  VScroll2->setRange(1, 2);
  VScroll2->setPageStep(1);
  VScroll2->setValue(1);
  // Starts at row 1, under the headings, and spans the five rows of boxes.
  fg->addWidget(VScroll2, 1, 3, 5, 1);
  fg->setColumnStretch(1, 3);
  fg->setColumnStretch(2, 1);
  cv->addWidget(Frame1);

  // The customers' discounts or mark-ups.
  Frame2 = new QGroupBox(QStringLiteral(" Sconto-Ricarico Cliente per Centro "), card);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QVBoxLayout(Frame2);
  // The layout is passed along so that the band goes into this frame, above the grid added later.
  // toolRighe tells the tools apart by these names.
  ActiveBar22 = BarraSeconda(this, QStringLiteral("ActiveBar22"), {{0, "Crea"}, {1, "Cancella"}, {2, "Cod.Cli.", nullptr, "Cliente ..."}}, f2);
  DatMov = new DataControl(Frame2, QStringLiteral("DatMov"));
  GridMov = new DataGrid(Frame2, QStringLiteral("GridMov"));
  GridMov->SetColumns({GridColumn::Of(QStringLiteral("Cod.Cli."), QStringLiteral("CODICE_CF"), 1100),
                       GridColumn::Of(QStringLiteral("Sc./Ric. %"), QStringLiteral("SCON_RICAR"), 1200),
                       GridColumn::Of(QStringLiteral("Note"), QStringLiteral("NOTE"), 3000)});
  // Column 1 is SCON_RICAR, counting from zero; the index must follow if the columns above change
  // order.
  GridMov->Column(1).NumberFormat = QStringLiteral("#,###.#0");
  GridMov->Column(1).Alignment = dbgRight;
  // Cells can be edited in place; what is typed passes through BeforeColUpdate, set in the
  // constructor.
  GridMov->AllowUpdate = true;
  // The customer's code comes from the picker behind the cell's button.
  GridMov->setItemDelegate(new EditorCella(GridMov, {}, {0}, {}, [this](int) { CodiceCliente(); }));
  GridMov->SetDataSource(DatMov);
  f2->addWidget(GridMov, 1);
  f2->addWidget(DatMov);
  // Takes the height left over by the fields and the labour types, so a taller window shows more
  // customer rows.
  cv->addWidget(Frame2, 1);
}
