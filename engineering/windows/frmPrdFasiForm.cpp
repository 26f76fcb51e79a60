// The form of the work sheets' window: its bands, the list, the card and its phases.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engineering/windows/frmPrdFasi.h"
#include "stock/windows/EditorCella.h"

using namespace morvo;

namespace {
// Turns the twip measures below into pixels, 15 twips to a pixel at 96 dpi: the minimum size 11550
// by 9255 becomes 770 by 617.
constexpr int kTwips = 15;
}

// Builds the widgets and keeps them in the class's members. A data control is made before the grid
// and boxes bound to it, and a grid gets its columns before it gets its data source; keep that
// order when adding one.
void frmPrdFasi::form() {
  setObjectName(QStringLiteral("frmPrdFasi"));
  setWindowTitle(QStringLiteral("Schede di Lavoro"));
  setMinimumSize(11550 / kTwips, 9255 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  // The numbers are the tools' ids. The entries with -1 have no name and stand between the groups,
  // so they use up no id.
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Crea"},
                                                        {1, "Cancella"},
                                                        {2, "Scarica", nullptr, "Scarica Schede"},
                                                        {-1, nullptr},
                                                        {3, "Stampa"},
                                                        {4, "Immagine"},
                                                        {-1, nullptr},
                                                        {5, "Uscita", nullptr, "Uscita (Esc)"}});
  // Both pointers are without a value until Schede sets them, so nothing can be parented to either
  // page before this call.
  QWidget *list, *card;
  Schede(list, card);

  // The list.
  auto* lv = new QVBoxLayout(list);
  MaskEdBox8 = Casella(list, QStringLiteral("MaskEdBox8"), QStringLiteral("######"), QStringLiteral("Ricerca per ..."));
  MaskEdBox9 = Casella(list, QStringLiteral("MaskEdBox9"), Lettere(50));
  // Feeds the list and the card alike: the boxes of the card are bound to the same control, so
  // they show the row on which the list stands.
  DatFas = new DataControl(list, QStringLiteral("DatFas"));
  GridFas = new DataGrid(list, QStringLiteral("GridFas"));
  GridFas->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 800),
                       GridColumn::Of(QStringLiteral("Scheda di Lavoro"), QStringLiteral("DESCRIZION"), 5200),
                       GridColumn::Of(QStringLiteral("Inizio"), QStringLiteral("DATAI"), 1100),
                       GridColumn::Of(QStringLiteral("Fine Valid."), QStringLiteral("DATAF"), 1100)});
  // The column holds the date as a number, which loses its first zero. The 0 in the format puts it
  // back: 50312 shows as 05-03-12.
  GridFas->Column(2).NumberFormat = QStringLiteral("0#-##-##");
  GridFas->Column(3).NumberFormat = QStringLiteral("0#-##-##");
  GridFas->SetDataSource(DatFas);
  // The two search boxes are tied to the grid by field name, so the names given here must stay
  // those of columns 0 and 1.
  auto* ricerche = new RicercheSopra(list, GridFas);
  ricerche->Aggiungi(MaskEdBox8, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskEdBox9, QStringLiteral("DESCRIZION"));
  lv->addWidget(ricerche);
  lv->addWidget(GridFas, 1);
  lv->addWidget(DatFas);
  Elenco(DatFas, GridFas, QStringLiteral("tbFas"), QStringLiteral("CODICE"));

  // The card.
  auto* cv = new QVBoxLayout(card);
  auto* top = new QHBoxLayout;
  cv->addLayout(top);
  auto* g = new QGridLayout;
  top->addLayout(g, 1);
  Image1 = new QLabel(card);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setMaximumSize(2400 / kTwips, 2400 / kTwips);
  Image1->setScaledContents(true);
  top->addWidget(Image1, 0, Qt::AlignTop);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // CODICE is also the field given to Elenco for this list, so the card shows it but does not let
  // it be typed over.
  Text1->SetLocked(true);
  MaskEdBox1 = Casella(card, QStringLiteral("MaskEdBox1"), Lettere(50));
  MaskEdBox2 = CasellaNumero(card, QStringLiteral("MaskEdBox2"), 15, QStringLiteral("#,##0.00"));
  MaskEdBox2->setToolTip(QStringLiteral("Viene aggiunto ai costi dei Centri"));
  MaskEdBox3 = CasellaNumero(card, QStringLiteral("MaskEdBox3"), 15, QStringLiteral("#,##0.00"));
  MaskEdBox3->setToolTip(QStringLiteral("Q.tà ideale di semilavorato o finito da produrre"));
  // The returned row number is not needed, as the dates go into a group box of their own below
  // this grid.
  int row = Righe(g, {{"Cod.", Text1, QStringLiteral("CODICE"), nullptr, false},
                      {"Descrizione", MaskEdBox1, QStringLiteral("DESCRIZION")},
                      {"Costo Fisso", MaskEdBox2, QStringLiteral("COSTFISS")},
                      {"Lotto Economico", MaskEdBox3, QStringLiteral("LOTTOEC")}});
  g->setColumnStretch(1, 1);
  (void)row;

  auto* dates = new QGroupBox(QStringLiteral(" Date di utilizzo "), card);
  dates->setObjectName(QStringLiteral("Frame1"));
  auto* dg = new QGridLayout(dates);
  MaskEdBox4 = Casella(dates, QStringLiteral("MaskEdBox4"), QStringLiteral("##-##-##"));
  MaskEdBox5 = Casella(dates, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  MaskEdBox6 = Casella(dates, QStringLiteral("MaskEdBox6"), QStringLiteral("##-##-##"));
  MaskEdBox7 = Casella(dates, QStringLiteral("MaskEdBox7"), QStringLiteral("##-##-##"));
  // One label serves the two boxes to its right and names them in their order: start of validity
  // in column 1, end in column 2. Moving a box means changing the text too.
  auto* l1 = new QLabel(QStringLiteral("Inizio Validità ..... Fine Validità"), dates);
  l1->setObjectName(QStringLiteral("Label5"));
  auto* l2 = new QLabel(QStringLiteral("Creazione .......... Ultimo utilizzo"), dates);
  l2->setObjectName(QStringLiteral("Label6"));
  dg->addWidget(l1, 0, 0);
  dg->addWidget(MaskEdBox4, 0, 1);
  dg->addWidget(MaskEdBox5, 0, 2);
  dg->addWidget(l2, 1, 0);
  dg->addWidget(MaskEdBox6, 1, 1);
  dg->addWidget(MaskEdBox7, 1, 2);
  // Two date boxes share a row, so they are placed by hand above, then bound and handed to Campo
  // here. A new date box needs an entry in this table as well as its place in the layout.
  const struct {
    MaskEdBox* box;
    const char* field;
  } bound[] = {{MaskEdBox4, "DATAI"}, {MaskEdBox5, "DATAF"}, {MaskEdBox6, "DATAC"}, {MaskEdBox7, "DATAU"}};
  for (const auto& b : bound) {
    b.box->SetDataSource(DatFas, QString::fromLatin1(b.field));
    Campo(b.box);
  }
  cv->addWidget(dates);

  // The phases.
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  Band* phases = ActiveBar22->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  phases->Add(0, QStringLiteral("Work Center"));
  Tool* levels = phases->Add(1, QStringLiteral("Num. Cent."), QString(), Tool::Combo);
  levels->SetToolTipText(QStringLiteral("Tipo Lavorazione del Centro"));
  // The entry at index i - 1 is level i: index 0 is "Lavoraz. 1". The tenth drops the space so
  // that its text is as long as the other nine.
  for (int i = 1; i <= 10; ++i) levels->AddItem(i < 10 ? QStringLiteral("Lavoraz. %1").arg(i) : QStringLiteral("Lavoraz.10"));
  // No level is chosen at the start. With index 0 the bar would show "Lavoraz. 1" whatever level
  // the phase has.
  levels->SetListIndex(-1);
  phases->Add(2, QStringLiteral("Delete"));
  phases->Add(3, QStringLiteral("Note"));
  cv->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), this));
  DatFass = new DataControl(card, QStringLiteral("DatFass"));
  GridFass = new DataGrid(card, QStringLiteral("GridFass"));
  GridFass->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE_CC"), 700),
                        GridColumn::Of(QStringLiteral("Centro di Lavoro"), QStringLiteral("DESCRIZ_CC"), 3000),
                        GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 700),
                        GridColumn::Of(QStringLiteral("Tipo"), QStringLiteral("NUMLAV_CC"), 600),
                        GridColumn::Of(QStringLiteral("Prezzo Unit."), QStringLiteral("COSTUNIT_CC"), 1300),
                        GridColumn::Of(QStringLiteral("Impegno"), QStringLiteral("QUANT_CC"), 1200),
                        GridColumn::Of(QStringLiteral("Setup"), QStringLiteral("QUANT_SETUP"), 1200),
                        GridColumn::Of(QStringLiteral("Ord."), QStringLiteral("ORD"), 700)});
  // Columns 0 to 4, from the code to the unit price, are shown but not typed. That leaves the
  // quantity, the set-up and the order for the user, although the grid as a whole allows updates.
  for (int c = 0; c < 5; ++c) GridFass->Column(c).Locked = true;
  // Price, quantity and set-up are the amounts: right aligned, with two decimals, so 1234.5 shows
  // as 1,234.50. Column 4 is in both loops, being an amount that is also locked. A column inserted
  // before them shifts the bounds of both.
  for (int c = 4; c < 7; ++c) {
    GridFass->Column(c).NumberFormat = QStringLiteral("#,###.#0");
    GridFass->Column(c).Alignment = dbgRight;
  }
  GridFass->AllowUpdate = true;
  GridFass->setItemDelegate(new EditorCella(GridFass, {}, {}, {}, nullptr));
  GridFass->SetDataSource(DatFass);
  cv->addWidget(GridFass, 1);
  cv->addWidget(DatFass);
}
