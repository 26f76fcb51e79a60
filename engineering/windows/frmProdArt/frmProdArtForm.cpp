// The form of the production sheets' window: its tool bar, the list with its search
// boxes, the sheet with its blank, material, painting, costs and working lines.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "stock/windows/EditorCella.h"

using namespace morvo;

namespace {

// Sizes are written in twips and divided down to pixels at 15 to one: 15000 / 15 gives a minimum
// width of 1000, 10005 / 15 a height of 667, and 420 / 15 a button 28 wide. The division is
// between integers, so a size that is no multiple of 15 loses its fraction.
constexpr int kTwips = 15;
// Amounts, weights and measures share this picture of two decimals with grouped thousands, in the
// sheet's boxes as well as in both grids.
const QString kNumero = QStringLiteral("#,###.#0");
// Two decimals at least and six at most: 12.5 reads 12.50, while 12.345678 keeps all its digits.
const QString kPercento = QStringLiteral("#,##0.00####");

// The object name is used at run time: ApplicaIncrSP finds "Label4", "Label7" and "Label19" by it
// to quote their captions. There an empty caption for Label4 or Label7 also means that nothing is
// missing, so renaming one of those two would switch off the check as well as the text. The parent
// widget owns the label.
QLabel* etichetta(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Narrow "..." button that stands beside the box its picker fills; the tip is set only when one is
// given.
QPushButton* bottone(QWidget* parent, const char* name, const QString& tip = QString()) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMaximumWidth(420 / kTwips);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

// Makes a check box. It is not ::Casella, the global function called below for the masked text
// boxes.
CheckBox* casella(QWidget* parent, const char* name, const QString& caption, const QString& tip = QString()) {
  auto* c = new CheckBox(caption, parent, QString::fromLatin1(name));
  if (!tip.isEmpty()) c->setToolTip(tip);
  return c;
}

}  // namespace

// Builds the controls and their bindings in dependency order: DatMovCtl is made with the list
// before the sheet's boxes are bound to it, and DBCombo2 exists before the last line gives it its
// row source. The handlers of the sheet use the pointers assigned here, so form() must have run
// before any of them.
void frmProdArt::form() {
  setObjectName(QStringLiteral("frmProdArt"));
  setWindowTitle(QStringLiteral("Schede Produzione"));
  setMinimumSize(15000 / kTwips, 10005 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  // The first number of an entry is its id, not its place: Duplica stands second with id 5, and
  // Uscita stands last with id 3. Moving an entry therefore must not renumber it. The entries of
  // -1 carry no name and divide the groups.
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"),
                       {{0, "Neww"},
                        {5, "Duplica", nullptr, "Duplica Scheda"},
                        {1, "Cancc"},
                        {-1, nullptr},
                        {7, "Ricerca", nullptr, "Condizioni di Ricerca"},
                        {6, "Calcola", nullptr, "Calcola (F2)"},
                        {9, "CalcolaTot", "TOT"},
                        {8, "WC", nullptr, "Aggiorna Centri di lavoro"},
                        {11, "RicScon", nullptr, "Ricalcola (Ricarico/Sconto)"},
                        {4, "Special Prices", "Prezzi Speciali",
                         "Trasferisce Prezzi delle Schede sui Listini Speciali (Articoli di Magazzino)"},
                        {-1, nullptr},
                        {2, "Stampa"},
                        {10, "Gantt", nullptr, "Diagrammi di Gantt (dimostrazione)"},
                        {-1, nullptr},
                        {3, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  // Fills both pointers, which hold no valid value before this call. They are the parents of
  // everything built below, so nothing may be created on them earlier.
  Schede(list, card);

  // ---- The list ----
  auto* lv = new QVBoxLayout(list);
  // The four search boxes follow their columns: six digits for the sheet number and the customer
  // code, a Lettere(21) mask for the article code, and free text of up to 50 characters for the
  // description.
  MaskEdBox51 = ::Casella(list, QStringLiteral("MaskEdBox51"), QStringLiteral("######"), QStringLiteral("Ricerca per ..."));
  MaskEdBox52 = ::Casella(list, QStringLiteral("MaskEdBox52"), Lettere(21), QStringLiteral("Ricerca per ..."));
  MaskEdBox53 = ::Casella(list, QStringLiteral("MaskEdBox53"), QString(), QStringLiteral("Ricerca per ..."));
  MaskEdBox53->setMaxLength(50);
  MaskEdBox54 = ::Casella(list, QStringLiteral("MaskEdBox54"), QStringLiteral("######"), QStringLiteral("Ricerca per ..."));
  Check9 = casella(list, "Check9", QStringLiteral("Controllo x buttons del Toolbar"));
  Check9->hide();
  DatMovCtl = new DataControl(list, QStringLiteral("DatMov"));
  GridSdPrd = new DataGrid(list, QStringLiteral("GridSdPrd"));
  // The settings below address these columns by position, from 0: 1 and 2 are the dates, 3 the
  // confirmation, 7 the batch and 8 the agreed total. Inserting or moving a column means adjusting
  // those indexes too.
  GridSdPrd->SetColumns({GridColumn::Of(QStringLiteral("Rif."), QStringLiteral("NUMERO_DOC"), 800),
                         GridColumn::Of(QStringLiteral("Data Agg."), QStringLiteral("DATA"), 1000),
                         GridColumn::Of(QStringLiteral("Data S.P."), QStringLiteral("DATASP"), 1000),
                         GridColumn::Of(QStringLiteral("Conf."), QStringLiteral("CONFIRM"), 600),
                         GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 2200),
                         GridColumn::Of(QStringLiteral("Descrizione Articolo"), QStringLiteral("DESCRIZION"), 4800),
                         GridColumn::Of(QStringLiteral("Rif.Cli."), QStringLiteral("CODICE_CF"), 900),
                         GridColumn::Of(QStringLiteral("Lotto"), QStringLiteral("LOTTO"), 1200),
                         GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("TOTCONC"), 1400)});
  // The date is treated as a run of digits. The leading 0 of the picture restores a first digit
  // that a number has lost, so 50324 is shown as 05-03-24.
  GridSdPrd->Column(1).NumberFormat = QStringLiteral("0#-##-##");
  GridSdPrd->Column(2).NumberFormat = QStringLiteral("0#-##-##");
  // CONFIRM is a flag in the row; the grid shows it as SI or NO.
  GridSdPrd->Column(3).TextFalse = QStringLiteral("NO");
  GridSdPrd->Column(3).TextTrue = QStringLiteral("SI");
  GridSdPrd->Column(3).Alignment = dbgCenter;
  for (int c : {7, 8}) {
    GridSdPrd->Column(c).NumberFormat = kNumero;
    GridSdPrd->Column(c).Alignment = dbgRight;
  }
  GridSdPrd->SetDataSource(DatMovCtl);
  // Each box is tied to a field that is also a column of the grid: NUMERO_DOC is column 0, CODICE
  // 4, DESCRIZION 5 and CODICE_CF 6. A renamed field has to change in both places.
  auto* ricerche = new RicercheSopra(list, GridSdPrd);
  ricerche->Aggiungi(MaskEdBox51, QStringLiteral("NUMERO_DOC"));
  ricerche->Aggiungi(MaskEdBox52, QStringLiteral("CODICE"));
  ricerche->Aggiungi(MaskEdBox53, QStringLiteral("DESCRIZION"));
  ricerche->Aggiungi(MaskEdBox54, QStringLiteral("CODICE_CF"));
  lv->addWidget(ricerche);
  lv->addWidget(GridSdPrd, 1);
  lv->addWidget(DatMovCtl);
  scheda_ = SchedaElenco(DatMovCtl);
  // Names the table and the key field of the sheets. scheda_.Chiave() is later passed as the
  // sheet's number when working lines are added, so the key must stay the one those lines refer
  // to.
  scheda_.Su([] { return QStringLiteral("tbSdPrd"); }, QStringLiteral("NUMERO_DOC"));
  // Receives the address of scheda_, which is why that object is a member and is completed before
  // this call.
  Lista(DatMovCtl, GridSdPrd, &scheda_);

  // ---- The sheet ----
  auto* cv = new QVBoxLayout(card);
  auto* top = new QHBoxLayout;
  cv->addLayout(top);

  // The article, the customer, the dates and the batch.
  auto* g = new QGridLayout;
  top->addLayout(g, 3);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // The article code is shown here but cannot be typed.
  Text1->SetLocked(true);
  Label30 = etichetta(card, "Label30", QString());
  MaskEdBox6 = ::Casella(card, QStringLiteral("MaskEdBox6"));
  MaskEdBox6->setMaxLength(50);
  Text3 = new TextBox(card, QStringLiteral("Text3"));
  Text3->setMaxLength(15);
  Command1 = bottone(card, "Command1");
  // The customer code is read-only because it comes from the party picker: Command2_Click shows it
  // again from the row, together with the name in Label31.
  MaskEdBox7 = CasellaNumero(card, QStringLiteral("MaskEdBox7"), 6);
  MaskEdBox7->setReadOnly(true);
  Command2 = bottone(card, "Command2");
  Label31 = etichetta(card, "Label31", QString());
  // Both date boxes are checked in Lascia when they are left, but only if they were changed and
  // are not blank.
  MaskEdBox8 = ::Casella(card, QStringLiteral("MaskEdBox8"), QStringLiteral("##-##-##"));
  MaskEdBox9 = ::Casella(card, QStringLiteral("MaskEdBox9"), QStringLiteral("##-##-##"));
  // Batch and division factor. A bad number in either is replaced by 1, where the other number
  // boxes fall back to 0, and ApplicaIncrSP refuses to run while one of them is 0.
  MaskEdBox10 = CasellaNumero(card, QStringLiteral("MaskEdBox10"), 15, kNumero);
  MaskEdBox11 = CasellaNumero(card, QStringLiteral("MaskEdBox11"), 15, kNumero);
  Check2 = casella(card, "Check2", QStringLiteral("Forza lotto/q.tà"));
  // The widgets of one line share the value of row, and the last of them raises it with row++. A
  // widget added to a line must go before that last call, or it lands one line lower.
  int row = 0;
  g->addWidget(etichetta(card, "Label1", QStringLiteral("Articolo di magazzino")), row, 0);
  g->addWidget(Text1, row, 1, 1, 2);
  g->addWidget(Label30, row++, 3, 1, 3);
  g->addWidget(etichetta(card, "Label2", QStringLiteral("Descrizione")), row, 0);
  g->addWidget(MaskEdBox6, row++, 1, 1, 5);
  g->addWidget(etichetta(card, "Label3", QStringLiteral("Operatore")), row, 0);
  g->addWidget(Text3, row, 1, 1, 2);
  g->addWidget(Command1, row++, 3);
  g->addWidget(etichetta(card, "Label4", QStringLiteral("Cliente")), row, 0);
  g->addWidget(MaskEdBox7, row, 1);
  g->addWidget(Command2, row, 2);
  g->addWidget(Label31, row++, 3, 1, 3);
  g->addWidget(etichetta(card, "Label5", QStringLiteral("Data Agg.")), row, 0);
  g->addWidget(MaskEdBox8, row, 1);
  g->addWidget(etichetta(card, "Label6", QStringLiteral("Data S.P.")), row, 2);
  g->addWidget(MaskEdBox9, row++, 3);
  g->addWidget(etichetta(card, "Label7", QStringLiteral("Lotto/fattore divisione")), row, 0);
  g->addWidget(MaskEdBox10, row, 1);
  g->addWidget(MaskEdBox11, row, 2);
  g->addWidget(Check2, row++, 3, 1, 2);
  g->setColumnStretch(4, 1);

  // The marks.
  auto* marks = new QVBoxLayout;
  top->addLayout(marks, 1);
  Check3 = casella(card, "Check3", QStringLiteral("Confermato"), QStringLiteral("Obbligatorio per evasioni in commesse ..."));
  Check4 = casella(card, "Check4", QStringLiteral("Vistato"));
  Check5 = casella(card, "Check5", QStringLiteral("Escluso"), QStringLiteral("Scheda esclusa da aggiornamenti"));
  Check6 = casella(card, "Check6", QStringLiteral("Prezzi Speciali"),
                   QStringLiteral("Esclusa Simulazione, la creazione di Prezzi Speciali attiva automaticamente il flag"));
  // This is the recalculation mark read by Marcata() and set by Marca(). It is missing from the
  // table of bound fields below, so it belongs to the window and not to the sheet's row.
  Check8 = casella(card, "Check8", QStringLiteral("Ricalcola"));
  for (QWidget* w : {static_cast<QWidget*>(Check3), static_cast<QWidget*>(Check4), static_cast<QWidget*>(Check5),
                     static_cast<QWidget*>(Check6), static_cast<QWidget*>(Check8)})
    marks->addWidget(w);
  marks->addStretch(1);

  auto* middle = new QHBoxLayout;
  cv->addLayout(middle);

  // The blank and its material.
  auto* frame1 = new QGroupBox(QStringLiteral(" Materiale "), card);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f1 = new QGridLayout(frame1);
  // X, Y and Z of the blank are the fields AX, BX and CX. Choosing a material overwrites Z with
  // that material's thickness; a value typed afterwards stays until the next choice.
  MaskEdBox12 = CasellaNumero(frame1, QStringLiteral("MaskEdBox12"), 15, kNumero);
  MaskEdBox13 = CasellaNumero(frame1, QStringLiteral("MaskEdBox13"), 15, kNumero);
  MaskEdBox14 = CasellaNumero(frame1, QStringLiteral("MaskEdBox14"), 15, kNumero);
  // The list is empty for now: its row source is attached at the very end, once DatMat exists.
  DBCombo2 = new DataCombo(frame1, QStringLiteral("DBCombo2"));
  // Percentages keep the decimals typed (up to six).
  MaskEdBox15 = CasellaNumero(frame1, QStringLiteral("MaskEdBox15"), 15, kPercento);
  MaskEdBox15->setToolTip(QStringLiteral("(per eventuale perdita di materiale o ...)"));
  // By the formula in the tip, a blank of 1000 x 500 with Z 2 and a specific weight of 7.85 weighs
  // 1 * 0.5 * 2 * 7.85 = 7.85 kg. The box can also be typed in, and a change sets the
  // recalculation mark.
  MaskEdBox16 = CasellaNumero(frame1, QStringLiteral("MaskEdBox16"), 15, kNumero);
  MaskEdBox16->setToolTip(QStringLiteral("(X/1000 * Y/1000 * Z * Peso Specifico)"));
  MaskEdBox17 = CasellaNumero(frame1, QStringLiteral("MaskEdBox17"), 15, kNumero);
  f1->addWidget(etichetta(frame1, "Label8", QStringLiteral("Dimensioni X (mm)")), 0, 0);
  f1->addWidget(MaskEdBox12, 0, 1);
  f1->addWidget(etichetta(frame1, "Label9", QStringLiteral("Y (mm)")), 0, 2);
  f1->addWidget(MaskEdBox13, 0, 3);
  f1->addWidget(etichetta(frame1, "Label10", QStringLiteral("Z (Spessore)")), 0, 4);
  f1->addWidget(MaskEdBox14, 0, 5);
  f1->addWidget(etichetta(frame1, "Label11", QStringLiteral("Materiale")), 1, 0);
  f1->addWidget(DBCombo2, 1, 1, 1, 5);
  f1->addWidget(etichetta(frame1, "Label12", QStringLiteral("Increm. %")), 2, 0);
  f1->addWidget(MaskEdBox15, 2, 1);
  f1->addWidget(etichetta(frame1, "Label13", QStringLiteral("Peso (Kg.)")), 2, 2);
  f1->addWidget(MaskEdBox16, 2, 3);
  f1->addWidget(etichetta(frame1, "Label14", QStringLiteral("Costo materiale")), 2, 4);
  f1->addWidget(MaskEdBox17, 2, 5);
  middle->addWidget(frame1, 3);

  // Painting.
  auto* frame2 = new QGroupBox(card);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QGridLayout(frame2);
  // Governs the two colour buttons: Check1_Click enables them when it is ticked; when it is
  // cleared it disables them and empties both colours and their costs.
  Check1 = casella(frame2, "Check1", QStringLiteral("Verniciatura/Colore"));
  Text5 = new TextBox(frame2, QStringLiteral("Text5"));
  Text5->setToolTip(QStringLiteral("Tipo colore"));
  // Both colour boxes are locked, so a colour enters the sheet through Command3 or Command4 and
  // its cost is stored along with it.
  Text5->SetLocked(true);
  Command3 = bottone(frame2, "Command3");
  Text6 = new TextBox(frame2, QStringLiteral("Text6"));
  Text6->SetLocked(true);
  Command4 = bottone(frame2, "Command4");
  // Following the tip, a sheet of 1000 x 500 with a colour cost of 10 gives 1 * 0.5 * 10 = 5.
  // ElabCmd34 reads this box to tell whether the sheet already has a painting cost.
  MaskEdBox18 = CasellaNumero(frame2, QStringLiteral("MaskEdBox18"), 15, kNumero);
  MaskEdBox18->setToolTip(QStringLiteral("(X/1000 * Y/1000 * Costo Colore)"));
  f2->addWidget(Check1, 0, 0, 1, 2);
  f2->addWidget(Text5, 1, 0);
  f2->addWidget(Command3, 1, 1);
  f2->addWidget(Text6, 2, 0);
  f2->addWidget(Command4, 2, 1);
  f2->addWidget(etichetta(frame2, "Label15", QStringLiteral("Costo verniciatura")), 3, 0);
  f2->addWidget(MaskEdBox18, 3, 1);
  middle->addWidget(frame2, 2);

  // The further costs and the totals.
  auto* frame3 = new QGroupBox(card);
  frame3->setObjectName(QStringLiteral("Frame3"));
  auto* f3 = new QGridLayout(frame3);
  MaskEdBox19 = CasellaNumero(frame3, QStringLiteral("MaskEdBox19"), 15, kNumero);
  MaskEdBox20 = CasellaNumero(frame3, QStringLiteral("MaskEdBox20"), 15, kNumero);
  MaskEdBox21 = CasellaNumero(frame3, QStringLiteral("MaskEdBox21"), 15, kNumero);
  MaskEdBox22 = CasellaNumero(frame3, QStringLiteral("MaskEdBox22"), 15, kPercento);
  // Starts the increment preset, which needs a customer, a batch and a division factor on the
  // sheet.
  Command5 = bottone(frame3, "Command5", QStringLiteral("Calcola Increm. % (Menu Utilità + Schede Produzione Increm.)"));
  // The previous increment, bound to INCRTOT1. A change is stored in the row but starts no
  // calculation, unlike one in MaskEdBox22 beside it.
  MaskEdBox23 = CasellaNumero(frame3, QStringLiteral("MaskEdBox23"), 15, kPercento);
  MaskEdBox24 = CasellaNumero(frame3, QStringLiteral("MaskEdBox24"), 15, kNumero);
  // The tick and the amount are separate fields with similar names: the tick is TOTCONC1, while
  // the amount in MaskEdBox25 is TOTCONC, the field the list shows as "Totale". Check7_Click
  // enables the amount box only while the tick is on.
  Check7 = casella(frame3, "Check7", QStringLiteral("Totale concordato"));
  MaskEdBox25 = CasellaNumero(frame3, QStringLiteral("MaskEdBox25"), 15, kNumero);
  f3->addWidget(etichetta(frame3, "Label16", QStringLiteral("1° Costo integrativo")), 0, 0);
  f3->addWidget(MaskEdBox19, 0, 1);
  f3->addWidget(etichetta(frame3, "Label17", QStringLiteral("2° Costo integrativo")), 1, 0);
  f3->addWidget(MaskEdBox20, 1, 1);
  f3->addWidget(etichetta(frame3, "Label18", QStringLiteral("Totale parziale")), 2, 0);
  f3->addWidget(MaskEdBox21, 2, 1);
  f3->addWidget(etichetta(frame3, "Label19", QStringLiteral("Increm. %")), 3, 0);
  f3->addWidget(MaskEdBox22, 3, 1);
  f3->addWidget(Command5, 3, 2);
  f3->addWidget(etichetta(frame3, "Label20", QStringLiteral("Preced. %")), 3, 3);
  f3->addWidget(MaskEdBox23, 3, 4);
  f3->addWidget(etichetta(frame3, "Label21", QStringLiteral("Totale")), 4, 0);
  f3->addWidget(MaskEdBox24, 4, 1);
  f3->addWidget(Check7, 5, 0);
  f3->addWidget(MaskEdBox25, 5, 1);
  middle->addWidget(frame3, 3);

  Text7 = new TextBox(card, QStringLiteral("Text7"));
  Text7->setPlaceholderText(QStringLiteral("Note"));
  cv->addWidget(Text7);

  // What the boxes show of the row, each checked when it is left.
  const struct {
    // Held as a plain QWidget so that text boxes, check boxes and the combo fit in one table.
    QWidget* w;
    const char* field;
  } bound[] = {{Text1, "CODICE"},       {MaskEdBox6, "DESCRIZION"}, {Text3, "OPERATORE"},  {MaskEdBox7, "CODICE_CF"},
               {MaskEdBox8, "DATA"},    {MaskEdBox9, "DATASP"},     {MaskEdBox10, "LOTTO"},  {MaskEdBox11, "QTADIV"},
               {Check2, "LOTTOFRZ"},    {MaskEdBox12, "AX"},        {MaskEdBox13, "BX"},     {MaskEdBox14, "CX"},
               {DBCombo2, "CODICE_MAT"}, {MaskEdBox15, "INCRMAT"},  {MaskEdBox16, "PESO"},   {MaskEdBox17, "COSTOMAT"},
               {Check3, "CONFIRM"},     {Check4, "VISTO"},          {Check5, "ESCL"},        {Check6, "SPPR"},
               {Check1, "VERNIC"},      {Text5, "COLOR"},           {Text6, "COLOR1"},       {Text7, "NOTE"},
               {MaskEdBox18, "COSTOVER"}, {MaskEdBox19, "COSTO1"},  {MaskEdBox20, "COSTO2"}, {MaskEdBox21, "TOTPARZ"},
               {MaskEdBox22, "INCRTOT"}, {MaskEdBox23, "INCRTOT1"}, {MaskEdBox24, "TOTXXX"}, {Check7, "TOTCONC1"},
               {MaskEdBox25, "TOTCONC"}};
  for (const auto& b : bound) {
    // BoundControl is a second base of these widgets, hence the dynamic_cast. A widget without
    // that base would be passed over silently: it would still be registered by Campo, but no field
    // would fill it.
    if (auto* bc = dynamic_cast<BoundControl*>(b.w)) bc->SetDataSource(DatMovCtl, QString::fromLatin1(b.field));
    Campo(b.w);
  }

  // ---- The working lines ----
  cv->addWidget(etichetta(card, "Label22", QStringLiteral("Elenco lavorazioni (singolo pezzo)")));
  // This second bar belongs to the working lines alone. LivelloRiga looks up its band "Principale"
  // and its tool "Num. Cent." by these exact names.
  ActiveBar22 = new ActiveBar(this, QStringLiteral("ActiveBar22"));
  Band* lines = ActiveBar22->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  lines->Add(0, QStringLiteral("Work Center"));
  lines->Add(1, QStringLiteral("Distinta base"));
  lines->Add(2, QStringLiteral("Delete"));
  Tool* levels = lines->Add(3, QStringLiteral("Num. Cent."), QString(), Tool::Combo);
  levels->SetToolTipText(QStringLiteral("Tipo Lavorazione del Centro"));
  // The captions count from 1 and the items from 0: item 0 is "Lavoraz. 1" and item 9 is
  // "Lavoraz.10", written without the space so that it has the same length as the others.
  for (int i = 1; i <= 10; ++i) levels->AddItem(i < 10 ? QStringLiteral("Lavoraz. %1").arg(i) : QStringLiteral("Lavoraz.10"));
  // Starts with nothing chosen. LivelloRiga goes back to this state after a pick, so that choosing
  // the same level again counts as a change.
  levels->SetListIndex(-1);
  cv->addWidget(ActiveBar22->ToolBarOf(QStringLiteral("Principale"), this));
  DatMovv = new DataControl(card, QStringLiteral("DatMovv"));
  GridSdPrdd = new DataGrid(card, QStringLiteral("GridSdPrdd"));
  // Positions matter here as well: RigaFI takes column 8 for FI and treats any other column it is
  // given as ESCL. The loops below rely on the same numbering.
  GridSdPrdd->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE_CC"), 700),
                          GridColumn::Of(QStringLiteral("Centro di Lavoro"), QStringLiteral("DESCRIZ_CC"), 3000),
                          GridColumn::Of(QStringLiteral("U.M."), QStringLiteral("UNITA_MIS1"), 700),
                          GridColumn::Of(QStringLiteral("Num."), QStringLiteral("NUMLAV_CC"), 600),
                          GridColumn::Of(QStringLiteral("Prezzo Unit."), QStringLiteral("COSTUNIT_CC"), 1300),
                          GridColumn::Of(QStringLiteral("Impiego"), QStringLiteral("QUANT_CC"), 1200),
                          GridColumn::Of(QStringLiteral("Setup"), QStringLiteral("QUANT_SETUP"), 1200),
                          GridColumn::Of(QStringLiteral("Totale"), QStringLiteral("TOTXXX"), 1300),
                          GridColumn::Of(QStringLiteral("FineIniz"), QStringLiteral("FI"), 800),
                          GridColumn::Of(QStringLiteral("Ord."), QStringLiteral("ORD"), 700),
                          GridColumn::Of(QStringLiteral("Escluso"), QStringLiteral("ESCL"), 800)});
  // What remains open to typing is 4 (unit price), 5 (usage), 6 (set-up) and 9 (order). The total
  // in 7 is locked though it is formatted like the amounts, and 8 and 10 are switched through
  // RigaFI instead of being typed.
  for (int c : {0, 1, 2, 3, 7, 8, 10}) GridSdPrdd->Column(c).Locked = true;
  for (int c : {4, 5, 6, 7}) {
    GridSdPrdd->Column(c).NumberFormat = kNumero;
    GridSdPrdd->Column(c).Alignment = dbgRight;
  }
  // FI and ESCL are shown as On or Off although RigaFI stores the first as text and the second as
  // a number.
  for (int c : {8, 10}) {
    GridSdPrdd->Column(c).TextFalse = QStringLiteral("Off");
    GridSdPrdd->Column(c).TextTrue = QStringLiteral("On");
    GridSdPrdd->Column(c).Alignment = dbgCenter;
  }
  // A Qt view does not take ownership of its delegate; the grid is passed as parent so that the
  // delegate is deleted with it.
  GridSdPrdd->setItemDelegate(new EditorCella(GridSdPrdd, {}, {}, {}, nullptr));
  GridSdPrdd->SetDataSource(DatMovv);
  cv->addWidget(GridSdPrdd, 1);
  cv->addWidget(DatMovv);

  // The materials of the list, hidden.
  DatMat = new DataControl(this, QStringLiteral("DatMat"));
  DatMat->hide();
  // XXX is the text shown and CODICE the value kept, which is what ends up in CODICE_MAT. The
  // current row of DatMat also supplies SPESS, PESOSP and COSTO to materialeScelto, so its query
  // has to return those fields too.
  DBCombo2->SetRowSource(DatMat, QStringLiteral("XXX"), QStringLiteral("CODICE"));
}
