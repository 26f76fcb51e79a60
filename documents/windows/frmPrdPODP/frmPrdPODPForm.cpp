// The form of the commercial conditions: its controls and their layout.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {

// Tag keeps the 1-based instalment number, because the object names do not follow the order: the
// second amount is MaskEdBox21 and carries Tag "2". A handler that needs to know which instalment
// it was given has to go by the Tag and not by the name.
MaskEdBox* importo(QWidget* parent, const char* name, int n) {
  MaskEdBox* b = CasellaNumero(parent, QLatin1String(name), 15, QStringLiteral("#,###.#0"));
  b->Tag = QString::number(n);
  return b;
}

// The due date gets the same number in its Tag as the amount of its instalment, so "3" on
// MaskEdBox24 pairs it with MaskEdBox22.
MaskEdBox* giorno(QWidget* parent, const char* name, int n) {
  MaskEdBox* b = ::Casella(parent, QLatin1String(name), QStringLiteral("##-##-##"));
  b->Tag = QString::number(n);
  return b;
}

// Index 0 is Gennaio, so a month's number is its index plus one. The empty entry at index 12 lets
// the user choose no month again once one has been picked.
const QStringList& mesi() {
  static const QStringList m{"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",  "Luglio",
                             "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre", QString()};
  return m;
}

}  // namespace

// The order of construction matters. The data controls come first because the combos take their
// row source from them, the five amounts and dates exist before the loop that lays them out, and
// the events are connected last. Qt parents own the widgets, so nothing is deleted by hand.
frmPrdPODP::frmPrdPODP(QWidget* parent)
    : SatelliteDocumento(parent, QStringLiteral("frmPrdPODP"), QStringLiteral("Condizioni Commerciali")) {
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Annotaz", "Annotazioni", "Annotazioni, riferimenti e note"},
                                                      {1, "Stampa"},
                                                      {2, "Uscita", nullptr, "Uscita (Esc)"}});
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatPagam = new DataControl(this, QStringLiteral("DatPagam"));
  DatAgenti = new DataControl(this, QStringLiteral("DatAgenti"));
  // They only supply records. They are children of the window and sit in no layout, so if they
  // were not hidden they would appear on top of the other controls.
  for (DataControl* d : {DatMovv, DatPagam, DatAgenti}) d->hide();

  auto* body = new QHBoxLayout;
  Cornice()->addLayout(body, 1);
  auto* left = new QWidget(this);
  auto* g = new QGridLayout(left);
  // The left half and Area have the same stretch, so they share the width evenly. When Area is
  // hidden the layout ignores it and the left half takes the whole width.
  body->addWidget(left, 2);

  // Payment.
  int row = 0;
  g->addWidget(Etichetta(left, "Label1", QStringLiteral("Pagamento")), row, 0);
  DBCombo2 = new DataCombo(left, QStringLiteral("DBCombo2"));
  DBCombo2->SetRowSource(DatPagam, QStringLiteral("TIPO"), QStringLiteral("CODICE_PAG"));
  g->addWidget(DBCombo2, row, 1, 1, 3);
  Text7 = new TextBox(left, QStringLiteral("Text7"));
  Text7->setReadOnly(true);
  Text7->setMaximumWidth(60);
  Text7->setToolTip(QStringLiteral("Doppio-Click elimina il Pagamento"));
  // The row counter advances inside the last addWidget of a line, here and in the blocks below. A
  // control added after that call would land on the next line, so the increment has to move with
  // the last control.
  g->addWidget(Text7, row++, 4);

  // Instalments.
  Frame2 = new QGroupBox(QStringLiteral(" Scadenze "), left);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QGridLayout(Frame2);
  MaskEdBox19 = importo(Frame2, "MaskEdBox19", 1);
  MaskEdBox21 = importo(Frame2, "MaskEdBox21", 2);
  MaskEdBox22 = importo(Frame2, "MaskEdBox22", 3);
  MaskEdBox27 = importo(Frame2, "MaskEdBox27", 4);
  MaskEdBox29 = importo(Frame2, "MaskEdBox29", 5);
  MaskEdBox20 = giorno(Frame2, "MaskEdBox20", 1);
  MaskEdBox23 = giorno(Frame2, "MaskEdBox23", 2);
  MaskEdBox24 = giorno(Frame2, "MaskEdBox24", 3);
  MaskEdBox28 = giorno(Frame2, "MaskEdBox28", 4);
  MaskEdBox30 = giorno(Frame2, "MaskEdBox30", 5);
  // Importi() and Scadenze() return the member pointers as they stand, so all ten boxes must be
  // assigned before this loop. With i = 1 the line reads "2^", MaskEdBox21, MaskEdBox23.
  for (int i = 0; i < 5; ++i) {
    f2->addWidget(new QLabel(QStringLiteral("%1^").arg(i + 1), Frame2), i, 0);
    f2->addWidget(Importi()[i], i, 1);
    f2->addWidget(Scadenze()[i], i, 2);
  }
  Check2 = new CheckBox(QStringLiteral("BLOCCATO"), Frame2, QStringLiteral("Check2"));
  Check1 = new CheckBox(QStringLiteral("No scadenze in stampa documento"), Frame2, QStringLiteral("Check1"));
  Label8 = Etichetta(Frame2, "Label8", QStringLiteral("Superbonus"));
  MaskEdBox35 = CasellaNumero(Frame2, QStringLiteral("MaskEdBox35"), 3, QStringLiteral("###"));
  f2->addWidget(Check2, 5, 0, 1, 2);
  f2->addWidget(Check1, 6, 0, 1, 3);
  f2->addWidget(Label8, 7, 0);
  f2->addWidget(MaskEdBox35, 7, 1);
  // Label and box start hidden but keep their place in the grid. A hidden widget takes no space in
  // a Qt layout, so the frame closes up until both are shown.
  Label8->hide();
  MaskEdBox35->hide();
  g->addWidget(Frame2, row++, 0, 1, 5);

  // Excluded months of a party, their days and the extra days.
  g->addWidget(Etichetta(left, "Label9", QStringLiteral("Mesi Esclusi / gg.")), row, 0);
  Combo8 = new QComboBox(left);
  Combo8->setObjectName(QStringLiteral("Combo8"));
  Combo9 = new QComboBox(left);
  Combo9->setObjectName(QStringLiteral("Combo9"));
  for (QComboBox* c : {Combo8, Combo9}) {
    c->addItems(mesi());
    // A QComboBox selects its first entry when it is filled from empty, so without this both lists
    // would open on Gennaio. Index -1 means nothing chosen yet, which differs from the blank entry
    // at index 12.
    c->setCurrentIndex(-1);
  }
  MaskEdBox3 = ::Casella(left, QStringLiteral("MaskEdBox3"), QStringLiteral("##"));
  MaskEdBox44 = ::Casella(left, QStringLiteral("MaskEdBox44"), QStringLiteral("##"));
  g->addWidget(Combo8, row, 1);
  g->addWidget(MaskEdBox3, row, 2);
  g->addWidget(Combo9, row, 3);
  g->addWidget(MaskEdBox44, row++, 4);
  g->addWidget(Etichetta(left, "Label10", QStringLiteral("++ giorni")), row, 0);
  MaskEdBox45 = ::Casella(left, QStringLiteral("MaskEdBox45"), QStringLiteral("##"));
  g->addWidget(MaskEdBox45, row++, 1);
  Frame3 = new QGroupBox(QStringLiteral(" Documenti Esclusi (Pilota) "), left);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  auto* f3 = new QGridLayout(Frame3);
  Check7 = new CheckBox(QStringLiteral("Fatture di Vendita"), Frame3, QStringLiteral("Check7"));
  Check10 = new CheckBox(QStringLiteral("Fatture Accompagnatorie"), Frame3, QStringLiteral("Check10"));
  Check8 = new CheckBox(QStringLiteral("Ricevute Fiscali"), Frame3, QStringLiteral("Check8"));
  Check11 = new CheckBox(QStringLiteral("D. D. T."), Frame3, QStringLiteral("Check11"));
  Check9 = new CheckBox(QStringLiteral("Scontrini Fiscali"), Frame3, QStringLiteral("Check9"));
  f3->addWidget(Check7, 0, 0);
  f3->addWidget(Check10, 0, 1);
  f3->addWidget(Check8, 1, 0);
  f3->addWidget(Check11, 1, 1);
  f3->addWidget(Check9, 2, 0);
  // The group keeps its own row even while hidden, so it can be shown later without moving the
  // price controls below it.
  Frame3->hide();
  g->addWidget(Frame3, row++, 0, 1, 5);

  // Prices.
  g->addWidget(Etichetta(left, "Label11", QStringLiteral("Listino Prezzi")), row, 0);
  // "0" stands last, so the position is not the value: index 0 holds "1" and index 9 holds "0". Go
  // by the entry's text and not by its index.
  Combo2 = new ComboVoci(left, QStringLiteral("Combo2"), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, false);
  g->addWidget(Combo2, row, 1);
  Option1 = new QRadioButton(QStringLiteral("Ricarico"), left);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Sconto"), left);
  Option2->setObjectName(QStringLiteral("Option2"));
  // Both radio buttons are children of the left widget, and Qt makes buttons with the same parent
  // exclude each other. Another radio button added directly to that widget would join the pair,
  // unless it gets a group of its own.
  Option2->setChecked(true);
  g->addWidget(Option1, row, 2);
  g->addWidget(Option2, row++, 3);
  g->addWidget(Etichetta(left, "Label13", QStringLiteral("Sconto % / 2° Sconto %")), row, 0);
  MaskEdBox2 = CasellaNumero(left, QStringLiteral("MaskEdBox2"), 6, QStringLiteral("##.0"));
  MaskEdBox33 = CasellaNumero(left, QStringLiteral("MaskEdBox33"), 6, QStringLiteral("##.0"));
  g->addWidget(MaskEdBox2, row, 1);
  g->addWidget(MaskEdBox33, row++, 2);
  g->addWidget(Etichetta(left, "Label14", QStringLiteral("Magg. % Fattura")), row, 0);
  MaskEdBox1 = CasellaNumero(left, QStringLiteral("MaskEdBox1"), 10, QStringLiteral("#,##0.00"));
  g->addWidget(MaskEdBox1, row, 1);
  g->addWidget(Etichetta(left, "Label15", QStringLiteral("Fattore Molt.")), row, 2);
  MaskEdBox17 = CasellaNumero(left, QStringLiteral("MaskEdBox17"), 12);
  g->addWidget(MaskEdBox17, row++, 3);
  Check12 = new CheckBox(QStringLiteral("Ultimo Prezzo Vendita"), left, QStringLiteral("Check12"));
  g->addWidget(Check12, row++, 0, 1, 3);

  // Agents and goods group.
  Label27 = Etichetta(left, "Label27", QStringLiteral("Agenti"));
  DBComboAg1 = new DataCombo(left, QStringLiteral("DBComboAg1"));
  DBComboAg2 = new DataCombo(left, QStringLiteral("DBComboAg2"));
  // Both agent lists read the same DatAgenti, so its current row belongs to neither combo alone.
  // Move it to the wanted entry before reading a value from it.
  for (DataCombo* c : {DBComboAg1, DBComboAg2}) {
    c->SetRowSource(DatAgenti, QStringLiteral("NOMINATIVO"), QStringLiteral("CODICE_AG"));
    c->setToolTip(QStringLiteral("Doppio-Click elimina l'Agente dal documento"));
  }
  g->addWidget(Label27, row, 0);
  g->addWidget(DBComboAg1, row, 1, 1, 2);
  g->addWidget(DBComboAg2, row++, 3, 1, 2);
  Image1 = Etichetta(left, "Image1", QString());
  g->addWidget(Image1, row++, 0);

  // The right-hand area ("Annotaz").
  Area = new QWidget(this);
  // One widget holds the whole right half, so showing or hiding Area acts on everything inside it.
  Area->setObjectName(QStringLiteral("Area"));
  auto* a = new QGridLayout(Area);
  body->addWidget(Area, 2);
  int r = 0;
  a->addWidget(Etichetta(Area, "Label5", QStringLiteral("Gruppo Merc.")), r, 0);
  Text3 = new TextBox(Area, QStringLiteral("Text3"));
  Text3->setReadOnly(true);
  Command13 = Pulsante(Area, "Command13", QStringLiteral("..."));
  a->addWidget(Text3, r, 1);
  a->addWidget(Command13, r++, 2);
  Label12 = Etichetta(Area, "Label12", QStringLiteral("Conforme/Non Conf."));
  Combo5 = new ComboVoci(Area, QStringLiteral("Combo5"), {"C", "CN", "CO", "PR", "PN", "VS", "CV"}, false);
  a->addWidget(Label12, r, 0);
  a->addWidget(Combo5, r++, 1);
  Label6 = Etichetta(Area, "Label6", QStringLiteral("Rif. Vostra Offerta"));
  MaskEdBox5 = ::Casella(Area, QStringLiteral("MaskEdBox5"));
  a->addWidget(Label6, r, 0);
  a->addWidget(MaskEdBox5, r++, 1, 1, 2);
  Label4 = Etichetta(Area, "Label4", QStringLiteral("Rif. Vostro D.D.T."));
  MaskEdBox6 = ::Casella(Area, QStringLiteral("MaskEdBox6"));
  a->addWidget(Label4, r, 0);
  a->addWidget(MaskEdBox6, r++, 1, 1, 2);
  Label7 = Etichetta(Area, "Label7", QStringLiteral("M.R.N."));
  MaskEdBox7 = ::Casella(Area, QStringLiteral("MaskEdBox7"));
  a->addWidget(Label7, r, 0);
  a->addWidget(MaskEdBox7, r++, 1, 1, 2);
  Label3 = Etichetta(Area, "Label3", QStringLiteral("Annotazioni / Riferimenti / Note"));
  a->addWidget(Label3, r++, 0, 1, 3);
  MaskEdBox4 = ::Casella(Area, QStringLiteral("MaskEdBox4"));
  MaskEdBox40 = ::Casella(Area, QStringLiteral("MaskEdBox40"));
  MaskEdBox41 = ::Casella(Area, QStringLiteral("MaskEdBox41"));
  MaskEdBox42 = ::Casella(Area, QStringLiteral("MaskEdBox42"));
  for (MaskEdBox* m : {MaskEdBox4, MaskEdBox40, MaskEdBox41, MaskEdBox42}) a->addWidget(m, r++, 0, 1, 3);
  // After the four note boxes r is 10, the first unused row. Giving it the stretch sends spare
  // height there and keeps the lines above packed at the top.
  a->setRowStretch(r, 1);
  // Only these captions start disabled; the boxes beside them are not touched here.
  for (QWidget* w : {Label12, Label6, Label4, Label7, Label3}) w->setEnabled(false);

  // The fields checked when left.
  for (QWidget* w : QList<QWidget*>{MaskEdBox19, MaskEdBox21, MaskEdBox22, MaskEdBox27, MaskEdBox29, MaskEdBox20, MaskEdBox23,
                                     MaskEdBox24, MaskEdBox28, MaskEdBox30, MaskEdBox35, MaskEdBox3, MaskEdBox44, MaskEdBox45,
                                     MaskEdBox2, MaskEdBox33, MaskEdBox1, MaskEdBox17, MaskEdBox5, MaskEdBox6, MaskEdBox7,
                                     MaskEdBox4, MaskEdBox40, MaskEdBox41, MaskEdBox42})
    Campo(w);
  // The connections come after the controls exist and have their starting values, so that setting
  // index -1 or checking Option2 above runs no handler. The list just above holds every masked box
  // of the window but no combo, check box or text box, so a new masked box must be added there
  // too.
  collega();
}

// Position i holds the amount whose Tag is i + 1. The list is built anew at each call, but the
// boxes in it belong to Frame2 and must not be deleted.
QList<MaskEdBox*> frmPrdPODP::Importi() const { return {MaskEdBox19, MaskEdBox21, MaskEdBox22, MaskEdBox27, MaskEdBox29}; }
// Kept parallel to Importi(): index 2 gives MaskEdBox24 here and MaskEdBox22 there. Reordering one
// list alone would pair an amount with another instalment's date.
QList<MaskEdBox*> frmPrdPODP::Scadenze() const { return {MaskEdBox20, MaskEdBox23, MaskEdBox24, MaskEdBox28, MaskEdBox30}; }
