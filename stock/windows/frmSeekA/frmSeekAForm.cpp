// The form of the line-entry dialog: its controls, their layout and its tool bar.
// What the controls do is in frmSeekA.cpp and the files beside it.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lookup/windows/helpers/MdStd.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

// Builds the dialog's window entirely in code. The constructor calls build, which stacks from top
// to bottom the tool bar, the search boxes, the article list with its note, the entry frame, the
// variant grid and the buttons, and only then calls connectEvents. The controls are assigned to
// members of the form, which the searches and handlers in the neighbouring files use. The initial
// enabled and hidden states matter as much as the layout, since those handlers test them. Most
// sizes are written in twips and divided by kTwips, 15 to the pixel.
constexpr int kTwips = 15;

// The parent owns the box, so callers keep a plain pointer. An empty mask, a chars of 0 or an
// empty tip leaves that setting untouched.
MaskEdBox* box(QWidget* parent, const char* name, int chars, const QString& mask = QString(), const QString& tip = QString()) {
  auto* b = new MaskEdBox(parent, QString::fromLatin1(name));
  if (!mask.isEmpty()) b->SetMask(mask);
  if (chars > 0) b->setMaxLength(chars);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

TextBox* testo(QWidget* parent, const char* name, const QString& tip = QString()) {
  auto* t = new TextBox(parent, QString::fromLatin1(name));
  if (!tip.isEmpty()) t->setToolTip(tip);
  return t;
}

// The name passes through fromLatin1 and stays plain, while the caption arrives as a QString
// because captions carry accents, as in "Q.tà".
QLabel* etichetta(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// A QPushButton inside a QDialog has autoDefault on from the start, so Enter in a text box would
// click one. A button made without this helper brings that behaviour back.
QPushButton* bottone(QWidget* parent, const char* name, const QString& caption, const QString& tip = QString()) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Enter in a box is no confirmation: no button is the dialog's default.
  b->setAutoDefault(false);
  b->setDefault(false);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

frmSeekA::frmSeekA(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekA"));
  setWindowTitle(QStringLiteral("Selezionare un Articolo"));
  setModal(true);
  // The control pointers are assigned in build, so connectEvents has to follow it. The order also
  // means that values set while building do not reach the handlers connected there.
  build();
  connectEvents();
}

void frmSeekA::build() {
  // Integer division drops the remainder: 13800 / 15 gives 920 pixels and 8200 / 15 gives 546.
  setMinimumSize(13800 / kTwips, 8200 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);

  // This has to come first: it creates ActiveBar21 and its band "Principale", which the next
  // statement asks for by the same name.
  buildBar();
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  // Hidden state boxes, read and written by name.
  for (auto [p, n] : {std::pair{&vrf, "vrf"}, {&vrf1, "vrf1"}, {&vrf2, "vrf2"}, {&vrf3, "vrf3"}, {&vrf4, "vrf4"},
                      {&vrf5, "vrf5"}, {&vrf6, "vrf6"}, {&vrf7, "vrf7"}, {&vrf8, "vrf8"}, {&vrfdati, "vrfdati"}}) {
    *p = testo(this, n);
    (*p)->hide();
  }

  // The searches above the list.
  auto* searches = new QHBoxLayout;
  // The limits of 15 characters for a code and 50 for a description are the ones dopoIlNome
  // applies to a name typed into the list, so change them together.
  MaskEdBox6 = box(this, "MaskEdBox6", 15, QStringLiteral(">"), QStringLiteral("Ricerca per Codice"));
  MaskEdBox7 = box(this, "MaskEdBox7", 50, QStringLiteral(">"), QStringLiteral("Ricerca per Descrizione"));
  MaskEdBox10 = box(this, "MaskEdBox10", 15, QStringLiteral(">"), QStringLiteral("Ricerca per 2°Codice"));
  MaskEdBox19 = box(this, "MaskEdBox19", 20, QStringLiteral(">"), QStringLiteral("Ricerca per Codice Disegno"));
  MaskEdBox11 = box(this, "MaskEdBox11", 20, QStringLiteral(">"), QStringLiteral("Ricerca composta per Codice + Variante"));
  // Unlike the other search boxes, this one has no branch in cercaAllaModifica: its search runs
  // only from cercaAllUscita, when the box is left.
  MaskEdBox16 = box(this, "MaskEdBox16", 20, QStringLiteral(">"), QStringLiteral("Ricerca per Codice Fornitore"));
  MaskEdBox6->setMinimumWidth(2300 / kTwips);
  MaskEdBox7->setMinimumWidth(4200 / kTwips);
  searches->addWidget(MaskEdBox6);
  // The stretch of 3 gives the description box the spare width of the row, as the other boxes have
  // none.
  searches->addWidget(MaskEdBox7, 3);
  searches->addWidget(MaskEdBox10);
  searches->addWidget(MaskEdBox19);
  searches->addWidget(MaskEdBox11);
  searches->addWidget(MaskEdBox16);
  top->addLayout(searches);

  // Each search puts a new recordset into this control through leggiSu, while the control itself
  // stays the same. The grid can therefore be bound to it once, below.
  DatSeekA = new DataControl(this, QStringLiteral("DatSeekA"));
  GridSeekA = new DataGrid(this, QStringLiteral("GridSeekA"));
  // The order of the columns is relied on elsewhere: dopoIlNome takes column 0 as CODICE and
  // column 1 as DESCRIZION. The alignment and number formats that follow also go by index. The
  // widths are passed as they stand, without dividing by kTwips.
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 2300),
                           GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZION"), 4950),
                           GridColumn::Of(QStringLiteral("Quantità"), QStringLiteral("QUANTITA"), 1150),
                           GridColumn::Of(QStringLiteral("Ordinato"), QStringLiteral("ORDINATO"), 1100),
                           GridColumn::Of(QStringLiteral("Impegnato"), QStringLiteral("IMPEGNATO"), 1100),
                           GridColumn::Of(QStringLiteral("Acquisto"), QStringLiteral("PREZZ_VEN1"), 1150)};
  // Starting at 2 leaves the code and the description with their default alignment and sets
  // columns 2 to 5, the figures, to the right.
  for (int i = 2; i < cols.size(); ++i) cols[i].Alignment = dbgRight;
  cols[2].NumberFormat = QStringLiteral("#,##0.00");
  cols[3].NumberFormat = QStringLiteral("#,##0.00");
  cols[4].NumberFormat = QStringLiteral("#,##0.00");
  cols[5].NumberFormat = QStringLiteral("#,##0.00");
  GridSeekA->SetColumns(cols);
  GridSeekA->SetDataSource(DatSeekA);
  // These triggers let a key start an edit, but righeColonne turns AllowUpdate on only while the
  // current article's code begins with CnfAutoCdA.
  GridSeekA->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Only the list has a vertical stretch, so it takes the height gained when the dialog is
  // enlarged.
  top->addWidget(GridSeekA, 1);
  auto* under = new QHBoxLayout;
  under->addWidget(DatSeekA);
  // Starts empty; aggiornaNota fills it with the NOTE field of the current article, or clears it
  // when there is none.
  Label11 = etichetta(this, "Label11", QString());
  Label11->setToolTip(QStringLiteral("Note"));
  under->addWidget(Label11, 1);
  top->addLayout(under);

  // Hidden controls that hold the results of side queries; VerSqlMask11 fills DatSeekVV, DatCodQta
  // and DatSeekCodA this way. Only the first entry spells out std::pair, which fixes the type the
  // braced entries after it convert to, so every member listed must have the same type.
  for (auto [p, n] : {std::pair{&DatSeekA1, "DatSeekA1"}, {&DatSeekA0, "DatSeekA0"}, {&DatSeekAL, "DatSeekAL"},
                      {&DatSeekVV, "DatSeekVV"}, {&DatSeekVV1, "DatSeekVV1"}, {&DatSeekCodA, "DatSeekCodA"},
                      {&DatListP, "DatListP"}, {&DatCodQta, "DatCodQta"}, {&DatSeekD, "DatSeekD"}, {&DatSeekDD, "DatSeekDD"}}) {
    *p = new DataControl(this, QString::fromLatin1(n));
    (*p)->hide();
  }

  Frame1 = new QWidget(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // The entry controls become children of Frame1, so hiding or disabling the frame acts on all of
  // them together.
  buildEntry(Frame1);
  top->addWidget(Frame1);
  // The leading :: is needed because inside the class the member GridVar hides the type of the
  // same name.
  GridVar = new ::GridVar(this);
  GridVar->setObjectName(QStringLiteral("GridVar"));
  GridVar->setToolTip(QStringLiteral("Inserire per ogni Variante la quantità corrispondente"));
  // The grid receives the address of CelleVar, a member of this form, and not a separate set of
  // cells.
  GridVar->SetCelle(&CelleVar);
  // The grid must start hidden, because VerSql returns without searching for as long as it is
  // visible.
  GridVar->hide();
  top->addWidget(GridVar);
  // OK and the dialog's own buttons stay below the frame and the grid alike.
  auto* buttons = new QHBoxLayout;
  Check4 = new QCheckBox(QStringLiteral("Nessun controllo disponibilità"), this);
  Check4->setObjectName(QStringLiteral("Check4"));
  Command1 = bottone(this, "Command1", QStringLiteral("[DB]"), QStringLiteral("Database esterno ..."));
  Command13 = bottone(this, "Command13", QStringLiteral("?"), QStringLiteral("Aiuto"));
  Cmd1 = bottone(this, "Cmd1", QStringLiteral("OK"), QStringLiteral("Conferma l'Articolo selezionato (F2)"));
  // There is no article to confirm yet. DatSeekA_MoveComplete disables the button again when the
  // current article changes, except for certain codes in vrf.
  Cmd1->setEnabled(false);
  buttons->addWidget(Check4);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command13);
  buttons->addWidget(Cmd1);
  top->addLayout(buttons);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // An interval of 0 makes a started timer fire as soon as the event loop has dealt with its
  // pending events. It is not started here.
  Timer1->setInterval(0);
}

// Creates the entry controls, places them in rows, then sets the state before an article is
// chosen. MaskEdBox1 stays enabled while MaskEdBox2 and MaskEdBox3 are disabled;
// DatSeekA_MoveComplete tests these states to decide whether to reset the quantity and the tools.
void frmSeekA::buildEntry(QWidget* frame) {
  auto* g = new QGridLayout(frame);
  g->setContentsMargins(0, 4, 0, 0);
  Label1 = etichetta(frame, "Label1", QStringLiteral("Q.tà"));
  MaskEdBox1 = box(frame, "MaskEdBox1", 14, QString(), QStringLiteral("Inserire Q.tà e premere [Tab]"));
  MaskEdBox1->Tag = QStringLiteral("QUANTITA");  // the quantity format, not the price's
  MaskEdBox1->setProperty("Format", QStringLiteral("#,##0.00"));
  Combo1 = new QComboBox(frame);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setToolTip(QStringLiteral("Unità di Misura di Acquisto o Vendita"));
  Label2 = etichetta(frame, "Label2", QStringLiteral("Listino"));
  Combo2 = new QComboBox(frame);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->setToolTip(QStringLiteral("Listini Prezzi"));
  MaskEdBox2 = box(frame, "MaskEdBox2", 18, QString(), QStringLiteral("Importo riferito a una unità"));
  MaskEdBox2->setProperty("Format", QStringLiteral("#,##0.00"));
  Label3 = etichetta(frame, "Label3", QStringLiteral("Ric.%"));
  MaskEdBox3 = box(frame, "MaskEdBox3", 8);
  MaskEdBox3->setProperty("Format", QStringLiteral("##.00"));
  Label8 = etichetta(frame, "Label8", QStringLiteral("2°Sc."));
  MaskEdBox9 = box(frame, "MaskEdBox9", 8);
  MaskEdBox9->setProperty("Format", QStringLiteral("##.00"));
  Label12 = etichetta(frame, "Label12", QStringLiteral("3°Sc."));
  MaskEdBox12 = box(frame, "MaskEdBox12", 8);
  MaskEdBox12->setProperty("Format", QStringLiteral("##.00"));
  // This label and label6 are locals because no member refers to them. The frame owns them, and
  // afterwards they can be found only by object name.
  auto* label4 = etichetta(frame, "Label4", QStringLiteral("Valuta"));
  MaskEdBox4 = box(frame, "MaskEdBox4", 12);
  auto* label6 = etichetta(frame, "Label6", QStringLiteral("Iva"));
  MaskEdBox8 = box(frame, "MaskEdBox8", 6);

  Label5 = etichetta(frame, "Label5", QStringLiteral("Totali"));
  MaskEdBox5 = box(frame, "MaskEdBox5", 18, QString(), QStringLiteral("Importo riferito a una unità"));
  MaskEdBox5->setProperty("Format", QStringLiteral("#,##0.00"));
  Label13 = etichetta(frame, "Label13", QStringLiteral("Totali Ivati"));
  MaskEdBox14 = box(frame, "MaskEdBox14", 18);
  MaskEdBox14->setProperty("Format", QStringLiteral("#,##0.00"));
  Text2 = testo(frame, "Text2", QStringLiteral("Totale per Q.tà"));
  Text3 = testo(frame, "Text3", QStringLiteral("Totale Ivato per Q.tà"));
  // Read-only rather than disabled, so the totals can still be selected and copied.
  Text2->setReadOnly(true);
  Text3->setReadOnly(true);
  MaskEdBox13 = box(frame, "MaskEdBox13", 6);
  Label15 = etichetta(frame, "Label15", QStringLiteral("Fattore Mlt."));
  MaskEdBox15 = box(frame, "MaskEdBox15", 10, QString(), QStringLiteral("(Fattore moltiplicativo, ricavato da Cli./For.)"));
  Label14 = etichetta(frame, "Label14", QStringLiteral("Tara"));
  MaskEdBox17 = box(frame, "MaskEdBox17", 10);

  Label16 = etichetta(frame, "Label16", QStringLiteral("Prezzo Acquisto  +  Ric. %"));
  Text5 = testo(frame, "Text5");
  MaskEdBox18 = box(frame, "MaskEdBox18", 8);
  Label9 = etichetta(frame, "Label9", QStringLiteral("Doc.to Carico"));
  Text1 = testo(frame, "Text1", QStringLiteral("Rif. Doc.to Carico o Alternativo ..."));
  Text4 = testo(frame, "Text4", QStringLiteral("Variante 2"));
  LabelDT = etichetta(frame, "LabelDT", QStringLiteral("Data Cons."));
  // A length of 0 makes box skip setMaxLength: the mask already fixes the number of positions,
  // eight here and six for the order reference.
  MaskEdBoxDT = box(frame, "MaskEdBoxDT", 0, QStringLiteral("##-##-##"));
  LabelORD = etichetta(frame, "LabelORD", QStringLiteral("Rif. Ord."));
  MaskEdBoxOrd = box(frame, "MaskEdBoxOrd", 0, QStringLiteral("######"));

  HScroll1 = new QScrollBar(Qt::Horizontal, frame);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  // The bar rests at 0 between two end positions, so a step either way gives -1 or 1. With the
  // usual minimum of 0 it could not move down from rest.
  HScroll1->setRange(-1, 1);
  HScroll1->setValue(0);
  HScroll1->setMaximumWidth(600 / kTwips);
  HScroll1->setToolTip(QStringLiteral("F5 Q.tà, F6 Prezzo"));
  Command2 = bottone(frame, "Command2", QStringLiteral("Variants"));

  // Wide enough for the amounts as they are written ("1.234,50", "30-03-24").
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox5, MaskEdBox14, MaskEdBox4, MaskEdBox15,
                                                     MaskEdBox17, MaskEdBox18, MaskEdBoxDT, MaskEdBoxOrd})
    w->setMinimumWidth(1300 / kTwips);
  // 800 / 15 gives 53 pixels for these short fields, against 86 for the amounts above and 100 for
  // the text boxes below.
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox3, MaskEdBox9, MaskEdBox12, MaskEdBox8, MaskEdBox13})
    w->setMinimumWidth(800 / kTwips);
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text5, Text1, Text4}) w->setMinimumWidth(1500 / kTwips);
  Combo1->setMinimumWidth(900 / kTwips);
  // Three rows of fields, each at its own width, and the step control with "Variants".
  const auto riga = [&](int row, std::initializer_list<QWidget*> widgets) {
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* w : widgets) h->addWidget(w);
    // The closing stretch takes up the spare width; without it the fields would spread across the
    // row.
    h->addStretch(1);
    // Each row is a separate layout in the grid's only column, so fields in different rows do not
    // line up and a wide one does not push the others.
    g->addLayout(h, row, 0);
  };
  // Fields appear from left to right as listed. Qt's default tab order follows creation instead,
  // and the two agree now, so a field moved here should also be created in the matching place.
  riga(0, {Label1, MaskEdBox1, Combo1, Label2, Combo2, MaskEdBox2, Label3, MaskEdBox3, Label8, MaskEdBox9, Label12, MaskEdBox12, label4,
           MaskEdBox4, label6, MaskEdBox8});
  riga(1, {Label5, MaskEdBox5, Label13, MaskEdBox14, Text2, Text3, MaskEdBox13, Label15, MaskEdBox15, Label14, MaskEdBox17});
  riga(2, {Label16, Text5, MaskEdBox18, Label9, Text1, Text4, LabelDT, MaskEdBoxDT, LabelORD, MaskEdBoxOrd});
  riga(3, {HScroll1, Command2});

  // The state of a dialog with no article yet: the quantity first.
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox9, MaskEdBox12, MaskEdBox15,
                                                     Label8, Label12, Combo1, Combo2, MaskEdBox5, MaskEdBox14, MaskEdBox13})
    w->setEnabled(false);
  for (TextBox* t : {Text1, Text4}) {
    t->setReadOnly(true);
    // With click focus only, Tab passes over these two boxes, though the mouse still reaches them.
    t->setFocusPolicy(Qt::ClickFocus);
  }
  // Hidden widgets take no room in a row, so the third row shows just Label9 and Text1 and the
  // fourth just HScroll1 until others are shown.
  for (QWidget* w : std::initializer_list<QWidget*>{Label15, MaskEdBox15, Label14, MaskEdBox17, Text4, LabelDT, MaskEdBoxDT,
                                                     LabelORD, MaskEdBoxOrd, Command2, Label16, Text5, MaskEdBox18})
    w->hide();
}

// The second argument of each tool is the name Strumento is called with elsewhere, so changing it
// breaks those calls. The caption is free to differ, as "Distinta Base" shows "Note D.B.".
void frmSeekA::buildBar() {
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  const auto add = [&](int id, const char* name, const QString& caption, const QString& tip, Tool::Kind kind = Tool::Button) {
    // Names are decoded as UTF-8 because "Giù" has an accented letter; read as Latin-1 its two
    // bytes would become two wrong characters.
    Tool* t = b->Add(id, QString::fromUtf8(name), caption, kind);
    if (!tip.isEmpty()) t->SetToolTipText(tip);
    return t;
  };
  add(0, "Ordina Codice", QStringLiteral("Ordina Codice"), QStringLiteral("Ordina per Codice"));
  add(1, "Ordina Descrizione", QStringLiteral("Ordina Descrizione"), QStringLiteral("Ordina per Descrizione"));
  add(2, "Giù", QStringLiteral("Giù"), QString());
  add(3, "Su", QStringLiteral("Su"), QString());
  b->AddSeparator();
  add(4, "Ordinato Fornitori", QStringLiteral("Ordinato Fornitori"), QStringLiteral("Ordinato a Fornitori (Articolo corrente)"));
  // The id is not a position: 11 stands here between 4 and 5, and the order on the bar is the
  // order of these calls.
  add(11, "Ultimi P. Vend.", QStringLiteral("L.P."), QStringLiteral("Ultimo Prezzo Vendita"))->SetEnabled(false);
  add(5, "Immagine", QStringLiteral("..."), QStringLiteral("Immagine Articolo"));
  add(17, "Allegati", QStringLiteral("Add-On"), QStringLiteral("Documenti Allegati"));
  add(6, "Import", QStringLiteral("Import"), QStringLiteral("Importa Articoli da file esterno"))->SetEnabled(false);
  b->AddSeparator();
  add(8, "Uscita", QStringLiteral("Exit"), QStringLiteral("Uscita senza conferma (Esc)"));
  b->AddSeparator();
  // A check tool keeps its state between clicks. With CnfNoteDist set, DatSeekA_MoveComplete may
  // uncheck this one and check "Distinta Base" for an article whose DIST is true.
  add(13, "Note", QStringLiteral("Note"), QStringLiteral("Inserisce 2° riga di descrizione Articolo"), Tool::Check);
  add(14, "Materiali", QStringLiteral("Materiali"), QStringLiteral("Inserisce Componenti Distinta Base (senza movim. magazzino)"), Tool::Check);
  add(15, "Distinta Base", QStringLiteral("Note D.B."), QStringLiteral("Inserisce Note della Distinta Base"), Tool::Check);
  Tool* lingua = add(19, "Lingua", QStringLiteral("Lingua"), QString(), Tool::Combo);
  for (const char* l : {"Default", "Inglese", "Francese", "Tedesco", "Spagnolo"}) lingua->AddItem(QString::fromLatin1(l));
  // Starts disabled. DatSeekA_MoveComplete enables it when vrf holds 8 or 12 and the article's
  // DIST is true, and unchecks it when DIST is false.
  add(16, "Conto Lav.", QStringLiteral("To Work"), QStringLiteral("Inserisce Componenti Distinta Base (C/to Lavoro)"), Tool::Check)
      ->SetEnabled(false);
}
