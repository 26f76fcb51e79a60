// The form of the operators' window: its band, the list and the card with the photo.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engineering/engine/MdOperat.h"
#include "engineering/windows/frmOper.h"

using namespace morvo;

namespace {
// Sizes in this form are written in twips, fifteen to a pixel: 8400 / kTwips makes the minimum
// width 560 pixels and 6600 / kTwips the height 440.
constexpr int kTwips = 15;
}

// The order of the steps counts: Schede fills the two page pointers, so no child can be made
// before it, and DatOper must exist before the grid, the search row and Check1 are bound to it.
void frmOper::form() {
  setObjectName(QStringLiteral("frmOper"));
  setWindowTitle(QStringLiteral("Operatori"));
  setMinimumSize(8400 / kTwips, 6600 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Crea"},
                                                        {1, "Cancella"},
                                                        {-1, nullptr},
                                                        {2, "Foto", nullptr, "Selezione della foto ..."},
                                                        {3, "Stampa"},
                                                        {-1, nullptr},
                                                        {4, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  // The search box has the same length limit as MaskEdBox1 on the card, so a name can be searched
  // for at its full length.
  MaskEdBox9 = Casella(list, QStringLiteral("MaskEdBox9"), Lettere(kNominativoOperatore), QStringLiteral("Ricerca per ..."));
  DatOper = new DataControl(list, QStringLiteral("DatOper"));
  GridOper = new DataGrid(list, QStringLiteral("GridOper"));
  GridOper->SetColumns({GridColumn::Of(QStringLiteral("Codice"), QStringLiteral("CODICE"), 900),
                        GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 4800)});
  GridOper->SetDataSource(DatOper);
  auto* ricerche = new RicercheSopra(list, GridOper);
  ricerche->Aggiungi(MaskEdBox9, QStringLiteral("NOMINATIVO"));
  lv->addWidget(ricerche);
  // Only the grid has a stretch, so it takes the spare height while the search row and DatOper
  // keep theirs.
  lv->addWidget(GridOper, 1);
  lv->addWidget(DatOper);
  Elenco(DatOper, GridOper, QStringLiteral("tbOperat"), QStringLiteral("CODICE"));

  auto* ch = new QHBoxLayout(card);
  auto* g = new QGridLayout;
  ch->addLayout(g, 1);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // CODICE is the key handed to Elenco above, so the card shows it but does not let it be typed
  // over.
  Text1->SetLocked(true);
  MaskEdBox1 = Casella(card, QStringLiteral("MaskEdBox1"), Lettere(kNominativoOperatore));
  MaskEdBox2 = Casella(card, QStringLiteral("MaskEdBox2"), Lettere(20));
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), Lettere(20));
  MaskEdBox4 = CasellaNumero(card, QStringLiteral("MaskEdBox4"), 15, QStringLiteral("#,###.#0"));
  MaskEdBox5 = Casella(card, QStringLiteral("MaskEdBox5"), QStringLiteral("###"));
  MaskEdBox6 = Casella(card, QStringLiteral("MaskEdBox6"), Lettere(5));
  Text2 = new TextBox(card, QStringLiteral("Text2"));
  Text2->setToolTip(QStringLiteral("Note varie ..."));
  Check1 = new CheckBox(QStringLiteral("Mandati Attività"), card, QStringLiteral("Check1"));
  // The returned row is the first free one below the fields: Check1 takes it, and the increment
  // leaves row on the empty line that gets the stretch.
  int row = Righe(g, {{"Codice", Text1, QStringLiteral("CODICE"), nullptr, false},
                      {"Nominativo", MaskEdBox1, QStringLiteral("NOMINATIVO")},
                      {"Reparto", MaskEdBox2, QStringLiteral("REPARTO")},
                      {"Qualifica", MaskEdBox3, QStringLiteral("QUALIFICA")},
                      {"Costo/Unità lavoro", MaskEdBox4, QStringLiteral("COSTUNIT")},
                      {"Codice Risorsa", MaskEdBox5, QStringLiteral("CODICERIS")},
                      {"Matricola", MaskEdBox6, QStringLiteral("MATRICOLA")},
                      {"Note", Text2, QStringLiteral("NOTE")}});
  g->addWidget(Check1, row++, 1);
  // Check1 is not among the rows given to Righe, so it is bound to its column and announced
  // through Campo by hand.
  Check1->SetDataSource(DatOper, QStringLiteral("MANDATT"));
  Campo(Check1);
  g->setRowStretch(row, 1);
  g->setColumnStretch(1, 1);
  Picture1 = new QLabel(card);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedSize(kFotoLarghezza / kTwips, kFotoAltezza / kTwips);
  Picture1->setFrameShape(QFrame::Box);
  // A QLabel does not scale its picture unless told to: a photo smaller than the box sits in the
  // top left corner, a larger one is cut at the right and the bottom.
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setToolTip(QStringLiteral("Foto per stampa badge ..."));
  ch->addWidget(Picture1, 0, Qt::AlignTop);
}
