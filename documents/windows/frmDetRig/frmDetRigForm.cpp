// The form of the row-detail window: its controls with the columns of the row they
// show, the left half (the article, the quantity and its factors, dates, references,
// codes, notes, variants, flags) and the accounting half shown with "Accounting"
// (VAT, counter-account, nomenclature, category, CONAI and the price column).
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include "documents/windows/frmDetRig/frmDetRig.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {

// A label, a box and what stands beside it, one row of a grid layout.
void riga(QGridLayout* g, int& r, QLabel* etichetta, QWidget* campo, QWidget* accanto = nullptr) {
  g->addWidget(etichetta, r, 0);
  g->addWidget(campo, r, 1);
  if (accanto) g->addWidget(accanto, r, 2);
  // r is the caller's own counter, taken by reference, so advancing it here puts the next call one
  // row lower. Code that fills a row by hand has to advance it itself.
  ++r;
}

// Captions hold accented letters such as "Quantità", hence the UTF-8 decoding. Without a nome the
// label keeps an empty object name, so code that looks controls up by name can't find it.
QLabel* etichetta(QWidget* parent, const char* testo, const char* nome = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(testo), parent);
  if (nome) l->setObjectName(QLatin1String(nome));
  return l;
}

QPushButton* bottone(QWidget* parent, const char* nome) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QLatin1String(nome));
  b->setMaximumWidth(30);
  return b;
}

}  // namespace

frmDetRig::frmDetRig(QWidget* parent) : QDialog(parent) {
  // Has to come before collega: the member pointers are assigned in costruisci.
  costruisci();
  collega();
}

// Builds both halves top to bottom, then binds, then installs the event filters. That order
// matters: the binding table reads the member pointers, and the filter loop finds just the
// children that exist by then. Qt's default tab order follows creation order, so moving a
// construction also moves the field in the tab sequence.
void frmDetRig::costruisci() {
  setObjectName(QStringLiteral("frmDetRig"));
  setWindowTitle(QStringLiteral("Dettaglio riga"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);

  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  // Starts checked to match the accounting half, which is built visible.
  b->Add(1, QStringLiteral("Accounting"), QString(), Tool::Check)->SetChecked(true);
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));

  datMovv = new DataControl(this, QStringLiteral("DatMovv"));
  // vrf and vrf1 are hidden boxes outside the layouts and without a column in the table below,
  // though as TextBox children they still get the event filter.
  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf->hide();
  vrf1 = new TextBox(this, QStringLiteral("vrf1"));
  vrf1->hide();

  auto* halves = new QHBoxLayout;
  top->addLayout(halves, 1);
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("Sinistra"));
  // 8100 / 15 - 10 gives 530 pixels. The width is fixed and Contabile has the stretch, so widening
  // the window widens the accounting half alone.
  left->setFixedWidth(8100 / 15 - 10);
  Contabile = new QWidget(this);
  Contabile->setObjectName(QStringLiteral("Contabile"));
  halves->addWidget(left);
  halves->addWidget(Contabile, 1);

  // ---- The left half ------------------------------------------------------------------
  auto* g = new QGridLayout(left);
  g->setContentsMargins(0, 0, 0, 0);
  int r = 0;
  Label10 = etichetta(left, "", "Label10");
  Label10->setStyleSheet(QStringLiteral("font-weight: bold"));
  Label11 = etichetta(left, "", "Label11");
  Label11->setWordWrap(true);
  g->addWidget(Label10, r++, 0, 1, 3);
  g->addWidget(Label11, r++, 0, 1, 3);
  MaskEdBox41 = Casella(left, QStringLiteral("MaskEdBox41"), Lettere(10));
  MaskEdBox5 = CasellaNumero(left, QStringLiteral("MaskEdBox5"), 15);
  MaskEdBox16 = CasellaNumero(left, QStringLiteral("MaskEdBox16"), 15, QStringLiteral("#,##0.####"));
  MaskEdBox8 = CasellaNumero(left, QStringLiteral("MaskEdBox8"), 15);
  MaskEdBox9 = CasellaNumero(left, QStringLiteral("MaskEdBox9"), 15);
  MaskEdBox10 = CasellaNumero(left, QStringLiteral("MaskEdBox10"), 15);
  // The factors start disabled but are bound like the quantity, so they show FATMLT1, FATMLT2 and
  // FATMLT3 of the row without taking input until something enables them.
  for (MaskEdBox* f : {MaskEdBox8, MaskEdBox9, MaskEdBox10}) f->setEnabled(false);
  riga(g, r, etichetta(left, "U.M."), MaskEdBox41);
  riga(g, r, etichetta(left, "Quantità"), MaskEdBox5);
  riga(g, r, etichetta(left, "Colli/Peso"), MaskEdBox16);
  Label18 = etichetta(left, "Fattore moltiplicativo 1-2-3 (Quantità)", "Label18");
  auto* fattori = new QHBoxLayout;
  for (MaskEdBox* f : {MaskEdBox8, MaskEdBox9, MaskEdBox10}) fattori->addWidget(f);
  g->addWidget(Label18, r, 0);
  // Three boxes share one cell, so riga can't be used. Label10 to "Colli/Peso" fill rows 0 to 4,
  // the label and the boxes go to row 5, and the r++ leaves r at 6.
  g->addLayout(fattori, r++, 1);
  HScroll1 = new QScrollBar(Qt::Horizontal, left);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  // Three positions with rest in the middle: one step left gives -1, one step right gives 1. At an
  // end a further step in the same direction changes no value and emits no valueChanged, so the
  // bar has to return to 0 before it can signal that direction again.
  HScroll1->setRange(-1, 1);
  HScroll1->setValue(0);
  HScroll1->setMaximumWidth(60);
  // r has already moved on to 6, so r - 1 puts the bar in row 5 beside the factors.
  g->addWidget(HScroll1, r - 1, 2);
  MaskEdBox6 = Casella(left, QStringLiteral("MaskEdBox6"), QStringLiteral("##-##-##"));
  riga(g, r, etichetta(left, "Data Consegna"), MaskEdBox6);
  Combo3 = new QComboBox(left);
  Combo3->setObjectName(QStringLiteral("Combo3"));
  riga(g, r, etichetta(left, "Stato"), Combo3);
  MaskEdBox12 = Casella(left, QStringLiteral("MaskEdBox12"), Lettere(30));
  riga(g, r, etichetta(left, "Codice Padre"), MaskEdBox12);
  Text2 = new TextBox(left, QStringLiteral("Text2"));
  Command1 = bottone(left, "Command1");
  riga(g, r, etichetta(left, "Fornitore"), Text2, Command1);
  Text6 = new TextBox(left, QStringLiteral("Text6"));
  Text6->setToolTip(QStringLiteral("(RIFOCF)"));
  Text6->SetLocked(true);
  riga(g, r, etichetta(left, "Rif. Ord."), Text6);
  MaskEdBox18 = CasellaNumero(left, QStringLiteral("MaskEdBox18"), 10);
  MaskEdBox19 = Casella(left, QStringLiteral("MaskEdBox19"), Lettere(10));
  auto* offerta = new QHBoxLayout;
  offerta->addWidget(MaskEdBox18);
  offerta->addWidget(MaskEdBox19);
  g->addWidget(etichetta(left, "Rif. Offerta (Numero, Bis)"), r, 0);
  // The label takes r first and the layout then advances it; swapping the two lines would put the
  // label one row below its boxes.
  g->addLayout(offerta, r++, 1);
  MaskEdBox17 = CasellaNumero(left, QStringLiteral("MaskEdBox17"), 10);
  MaskEdBox17->setToolTip(QStringLiteral("Solo per ordini cliente, ordini fornitore (SQZART)"));
  riga(g, r, etichetta(left, "Rif. Evas."), MaskEdBox17);
  MaskEdBox22 = Casella(left, QStringLiteral("MaskEdBox22"), Lettere(20));
  MaskEdBox22->setToolTip(QStringLiteral("(RMA)"));
  riga(g, r, etichetta(left, "R.M.N"), MaskEdBox22);
  MaskEdBox36 = Casella(left, QStringLiteral("MaskEdBox36"));
  MaskEdBox20 = Casella(left, QStringLiteral("MaskEdBox20"));
  MaskEdBox21 = Casella(left, QStringLiteral("MaskEdBox21"));
  auto* disegni = new QHBoxLayout;
  for (MaskEdBox* f : {MaskEdBox36, MaskEdBox20, MaskEdBox21}) disegni->addWidget(f);
  Label4 = etichetta(left, "Codice Disegno, Speciale, Variante", "Label4");
  g->addWidget(Label4, r, 0);
  g->addLayout(disegni, r++, 1);
  MaskEdBox2 = Casella(left, QStringLiteral("MaskEdBox2"));
  riga(g, r, etichetta(left, "Note"), MaskEdBox2);
  MaskEdBox1 = Casella(left, QStringLiteral("MaskEdBox1"), Lettere(20));
  MaskEdBox7 = Casella(left, QStringLiteral("MaskEdBox7"), Lettere(20));
  Command4 = bottone(left, "Command4");
  Command5 = bottone(left, "Command5");
  auto* varianti = new QHBoxLayout;
  varianti->addWidget(MaskEdBox1);
  varianti->addWidget(Command4);
  varianti->addWidget(MaskEdBox7);
  varianti->addWidget(Command5);
  g->addWidget(etichetta(left, "Variante 1-2, S/N, ..."), r, 0);
  // Spans columns 1 and 2 because both buttons sit inside the row layout, each next to its own
  // box, not in column 2 as with riga.
  g->addLayout(varianti, r++, 1, 1, 2);
  auto* segni = new QGridLayout;
  Check1 = new CheckBox(QStringLiteral("Escluso"), left, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Riga esclusa dal calcolo ..."));
  Check2 = new CheckBox(QStringLiteral("No Provvigione"), left, QStringLiteral("Check2"));
  Check3 = new CheckBox(QStringLiteral("Omaggio"), left, QStringLiteral("Check3"));
  Check5 = new CheckBox(QStringLiteral("No Evasione"), left, QStringLiteral("Check5"));
  Check4 = new CheckBox(QStringLiteral("Carico Produzione"), left, QStringLiteral("Check4"));
  Check6 = new CheckBox(QStringLiteral("Inviato sul server"), left, QStringLiteral("Check6"));
  // A hidden widget takes no room in a Qt layout, so row 2 of segni, which holds just these two,
  // collapses until one of them is shown.
  Check4->hide();
  Check6->hide();
  Command2 = bottone(left, "Command2");
  auto* provv = new QHBoxLayout;
  provv->addWidget(Check2);
  provv->addWidget(Command2);
  segni->addWidget(Check1, 0, 0);
  segni->addLayout(provv, 0, 1);
  segni->addWidget(Check3, 1, 0);
  segni->addWidget(Check5, 1, 1);
  segni->addWidget(Check4, 2, 0);
  segni->addWidget(Check6, 2, 1);
  g->addLayout(segni, r++, 0, 1, 3);
  // r now points past the last row. Giving that empty row the stretch lets it soak up spare
  // height, so the rows above stay packed at the top.
  g->setRowStretch(r, 1);
  g->setColumnStretch(1, 1);

  // ---- The accounting half ------------------------------------------------------------
  auto* c = new QGridLayout(Contabile);
  c->setContentsMargins(0, 0, 0, 0);
  r = 0;
  MaskEdBox39 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox39"), 6);
  Text1 = new TextBox(Contabile, QStringLiteral("Text1"));
  MaskEdBox3 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox3"), 6);
  Label3 = etichetta(Contabile, "Aliquota Iva (%, Codice, % Indetraibile)", "Label3");
  auto* iva = new QHBoxLayout;
  iva->addWidget(MaskEdBox39);
  iva->addWidget(Text1);
  iva->addWidget(MaskEdBox3);
  c->addWidget(Label3, r, 0);
  c->addLayout(iva, r++, 1, 1, 2);
  MaskEdBox43 = Casella(Contabile, QStringLiteral("MaskEdBox43"), Lettere(6));
  Command3 = bottone(Contabile, "Command3");
  riga(c, r, etichetta(Contabile, "Contropartita"), MaskEdBox43, Command3);
  MaskEdBox114 = Casella(Contabile, QStringLiteral("MaskEdBox114"), Lettere(20));
  MaskEdBox114->setToolTip(QStringLiteral("Codice di Nomenclatura prodotto (per Intrastat)"));
  riga(c, r, etichetta(Contabile, "Nomenclatura"), MaskEdBox114);
  Text3 = new TextBox(Contabile, QStringLiteral("Text3"));
  riga(c, r, etichetta(Contabile, "Categoria"), Text3);
  MaskEdBox42 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox42"), 15);
  riga(c, r, etichetta(Contabile, "Valuta"), MaskEdBox42);
  MaskEdBox44 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox44"), 4);
  riga(c, r, etichetta(Contabile, "Listino"), MaskEdBox44);
  MaskEdBox45 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox45"), 4);
  Label20 = etichetta(Contabile, "Flag Stampa", "Label20");
  riga(c, r, Label20, MaskEdBox45);
  MaskEdBox13 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox13"), 15);
  MaskEdBox14 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox14"), 15);
  MaskEdBox15 = CasellaNumero(Contabile, QStringLiteral("MaskEdBox15"), 15);
  // Disabled like the factors, but these three also have no column in the table below.
  for (MaskEdBox* f : {MaskEdBox13, MaskEdBox14, MaskEdBox15}) f->setEnabled(false);
  Label21 = etichetta(Contabile, "Q.tà Co.Na.I.", "Label21");
  riga(c, r, Label21, MaskEdBox13);
  riga(c, r, etichetta(Contabile, "Contrib. Co.Na.I."), MaskEdBox14);
  Label30 = etichetta(Contabile, "Totale Co.Na.I.", "Label30");
  riga(c, r, Label30, MaskEdBox15);
  auto* prezzi = new QGroupBox(Contabile);
  auto* p = new QGridLayout(prezzi);
  // The group box has its own grid, so it needs a counter apart from r, which still tracks the
  // rows of c.
  int pr = 0;
  MaskEdBox37 = CasellaNumero(prezzi, QStringLiteral("MaskEdBox37"), 15);
  MaskEdBox38 = CasellaNumero(prezzi, QStringLiteral("MaskEdBox38"), 15);
  MaskEdBox40 = CasellaNumero(prezzi, QStringLiteral("MaskEdBox40"), 15);
  MaskEdBox4 = CasellaNumero(prezzi, QStringLiteral("MaskEdBox4"), 15);
  MaskEdBox11 = CasellaNumero(prezzi, QStringLiteral("MaskEdBox11"), 15);
  Text4 = new TextBox(prezzi, QStringLiteral("Text4"));
  Text5 = new TextBox(prezzi, QStringLiteral("Text5"));
  for (TextBox* t : {Text4, Text5}) {
    t->SetLocked(true);
    t->setAlignment(Qt::AlignRight);
  }
  Label1 = etichetta(prezzi, "Totale Unit. Scontato", "Label1");
  Label9 = etichetta(prezzi, "Totale", "Label9");
  riga(p, pr, Label1, MaskEdBox37);
  riga(p, pr, Label9, MaskEdBox38);
  riga(p, pr, etichetta(prezzi, "Totale Ivato"), MaskEdBox40);
  riga(p, pr, etichetta(prezzi, "Aggio"), MaskEdBox4);
  riga(p, pr, etichetta(prezzi, "Acquisto Unit."), MaskEdBox11);
  riga(p, pr, etichetta(prezzi, "Margine"), Text4);
  riga(p, pr, etichetta(prezzi, "Margine %"), Text5);
  c->addWidget(prezzi, r++, 0, 1, 3);
  c->setRowStretch(r, 1);
  c->setColumnStretch(1, 1);

  top->addWidget(datMovv);

  // The columns of the design; the opener binds the others by kind.
  const struct {
    // BoundControl is the base that the mask boxes, text boxes and check boxes share, which lets
    // one table hold the three kinds. A box left out, such as MaskEdBox6 or MaskEdBox22, gets no
    // column here.
    BoundControl* ctl;
    const char* col;
  } colonne[] = {{MaskEdBox41, "UNITA_MIS1"}, {MaskEdBox5, "QUANTITA"},     {MaskEdBox16, "COLLPES"},    {MaskEdBox8, "FATMLT1"},
                 {MaskEdBox9, "FATMLT2"},     {MaskEdBox10, "FATMLT3"},     {MaskEdBox39, "CODICE_IVA"}, {Text1, "ALIQCOD"},
                 {MaskEdBox3, "PERC_IND"},    {MaskEdBox42, "VALUTA"},      {MaskEdBox37, "PREZZ_SCONT"}, {MaskEdBox4, "PREZZ_SCRC"},
                 {MaskEdBox38, "PREZZ_VEND"}, {MaskEdBox40, "PREZZ_IVATO"}, {MaskEdBox11, "PREZZ_ORIG"}, {MaskEdBox44, "LISTT"},
                 {MaskEdBox45, "TIPP"},       {MaskEdBox43, "PCPART"},      {MaskEdBox1, "VAR"},         {MaskEdBox7, "VAR1"},
                 {MaskEdBox12, "CODICE1"},    {MaskEdBox2, "NOTE"},         {MaskEdBox36, "CODDS"},      {MaskEdBox20, "CODDSSP"},
                 {MaskEdBox21, "CODDSVR"},    {Text2, "CODICE_CF"},         {Text3, "CODICE_CAT"},       {Text6, "RIFOCF"},
                 {Check1, "ESCL"},            {Check2, "NOPROV"},           {Check3, "OMAG"},            {Check5, "NOFATT"}};
  for (const auto& k : colonne) k.ctl->SetDataSource(datMovv, QLatin1String(k.col));

  // The article's code and description are shown by the move handler.
  for (QWidget* w : findChildren<QWidget*>()) {
    // The search is recursive, so it also reaches the price boxes inside the group box. Push
    // buttons and the scroll bar are of none of the four kinds and stay unfiltered.
    if (qobject_cast<MaskEdBox*>(w) || qobject_cast<TextBox*>(w) || qobject_cast<CheckBox*>(w) || qobject_cast<QComboBox*>(w))
      w->installEventFilter(this);
  }
  // The row buttons of the data control are watched as well: a filter sees a press before the
  // button does, and so can act before the row changes.
  for (QToolButton* t : datMovv->findChildren<QToolButton*>()) t->installEventFilter(this);
  // 1000 by 506 pixels: 7600 / 15 is an integer division that drops the fraction.
  resize(15000 / 15, 7600 / 15);
}

// Gathers the mask boxes by walking the window's children, so a box added in costruisci is
// included without a list to update. Hidden and disabled ones come too, for example MaskEdBox13,
// and so do those in the group box. The pointers stay owned by the form.
QVector<MaskEdBox*> frmDetRig::Caselle() const {
  QVector<MaskEdBox*> v;
  for (MaskEdBox* m : findChildren<MaskEdBox*>()) v.append(m);
  return v;
}
