// The form of the production plans: its band, the list and the card.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "planning/windows/frmPP/frmPP.h"

using namespace morvo;

namespace {
// Divides the form's measures into pixels: 9000 by 6000 becomes 600 by 400.
constexpr int kTwips = 15;
}

// Containers come before their contents: Schede supplies the list and card pages, and the controls
// are then created inside them. The data controls precede the grid and the combo that read them.
void frmPP::form() {
  setObjectName(QStringLiteral("frmPP"));
  setWindowTitle(QStringLiteral("Piani Produttivi"));
  setMinimumSize(9000 / kTwips, 6000 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  // These names are the keys that the constructor's Azioni table and Strumenti use to find the
  // tools, so a rename must be made in both files.
  ActiveBar21 = Barra(QStringLiteral("ActiveBar21"), {{0, "Crea"},
                                                      {1, "Cancella"},
                                                      {-1, nullptr},
                                                      {2, "Note"},
                                                      {3, "Stampa"},
                                                      {-1, nullptr},
                                                      {4, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  DatPP = new DataControl(list, QStringLiteral("DatPP"));
  // DatCal only feeds the calendar combo, so it stays hidden on the form, while DatPP is shown
  // under the list for moving between plans.
  DatCal = new DataControl(this, QStringLiteral("DatCal"));
  DatCal->hide();
  GridPP = new DataGrid(list, QStringLiteral("GridPP"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 700),
                           GridColumn::Of(QStringLiteral("Piano Produttivo"), QStringLiteral("DESCRIZION1"), 3600),
                           GridColumn::Of(QStringLiteral("Note"), QStringLiteral("DESCRIZION2"), 3000),
                           GridColumn::Of(QStringLiteral("Data"), QStringLiteral("DATA"), 1000),
                           GridColumn::Of(QStringLiteral("Ult. Mod."), QStringLiteral("DATAULT"), 1000)};
  // Indexes 3 and 4 are DATA and DATAULT; they follow the order of the columns above.
  cols[3].NumberFormat = cols[4].NumberFormat = QStringLiteral("0#-##-##");
  GridPP->SetColumns(cols);
  GridPP->SetDataSource(DatPP);
  lv->addWidget(GridPP, 1);
  lv->addWidget(DatPP);
  Elenco(DatPP, GridPP, QStringLiteral("tbPianoP"), QStringLiteral("CODICE"));

  auto* ch = new QHBoxLayout(card);
  auto* g = new QGridLayout;
  ch->addLayout(g, 1);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // The code is the key given when the plan is created, so the card shows it without letting it be
  // edited.
  Text1->SetLocked(true);
  // Both texts stop at 30 characters, this one through its mask and MaskEdBox5 through a maximum
  // length.
  MaskEdBox2 = Casella(card, QStringLiteral("MaskEdBox2"), Lettere(30));
  MaskEdBox5 = Casella(card, QStringLiteral("MaskEdBox5"));
  MaskEdBox5->setMaxLength(30);
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), QStringLiteral("##-##-##"));
  MaskEdBox4 = Casella(card, QStringLiteral("MaskEdBox4"), QStringLiteral("##-##-##"));
  DBCombo1 = new DataCombo(card, QStringLiteral("DBCombo1"));
  // The user sees the calendar's description, while its CODICE is the value that goes with the
  // plan's CODCALEND field below.
  DBCombo1->SetRowSource(DatCal, QStringLiteral("DESCRIZION"), QStringLiteral("CODICE"));
  int row = Righe(g, {{"Codice", Text1, QStringLiteral("CODICE"), nullptr, false},
                      {"Descrizione Piano", MaskEdBox2, QStringLiteral("DESCRIZION1")},
                      {"Note", MaskEdBox5, QStringLiteral("DESCRIZION2")},
                      {"Data creazione", MaskEdBox3, QStringLiteral("DATA")},
                      {"Ultimo utilizzo", MaskEdBox4, QStringLiteral("DATAULT")},
                      {"Calendario produttivo", DBCombo1, QStringLiteral("CODCALEND")}});
  auto* frame = new QGroupBox(QStringLiteral(" Stato elaborativo "), card);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* fv = new QVBoxLayout(frame);
  Check1 = new CheckBox(QStringLiteral("Ordini Fornitori"), frame, QStringLiteral("Check1"));
  Check2 = new CheckBox(QStringLiteral("Ordini Lavorazione"), frame, QStringLiteral("Check2"));
  Check3 = new CheckBox(QStringLiteral("Solo Simulazione"), frame, QStringLiteral("Check3"));
  const std::pair<CheckBox*, const char*> flags[] = {{Check1, "ELAB1"}, {Check2, "ELAB2"}, {Check3, "ELAB3"}};
  // The check boxes sit in their own frame, outside the table given to Righe, so each is bound to
  // its field and passed to Campo here.
  for (const auto& [c, f] : flags) {
    fv->addWidget(c);
    c->SetDataSource(DatPP, QString::fromLatin1(f));
    Campo(c);
  }
  // The frame takes the first row after the fields, and the increment leaves row on the empty one
  // below, which absorbs the spare height.
  g->addWidget(frame, row++, 1);
  g->setRowStretch(row, 1);
  g->setColumnStretch(1, 1);
  // Left empty here; ElabPianiProd loads the picture when it opens the window.
  Image1 = new QLabel(card);
  Image1->setObjectName(QStringLiteral("Image1"));
  ch->addWidget(Image1, 0, Qt::AlignTop);
}
