#pragma once
// The one place where the line-entry dialog hands a confirmed document line to the
// posting. The posting engine registers itself here at start-up; while nothing is
// registered, OK on a document code tells the user that posting is not available
// and writes nothing.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "stock/windows/frmSeekA/GridVar.h"

namespace morvo::db {
class Recordset;
}
class frmSeekA;
class ChiamanteSeekA;

// The line as the dialog holds it when OK is pressed, by the names of the dialog's
// controls: what the confirmation reads and maps into the posting's input
// (RigaDaDialogo, stock/windows/frmSeekA/ConfermaRiga.h).
struct RigaSeekA {
  QString vrf;                                     // the caller code
  std::shared_ptr<morvo::db::Recordset> articolo;  // DatSeekA on the chosen article
  QString MaskEdBox1;   // quantity
  QString MaskEdBox2;   // price
  QString MaskEdBox3;   // markup or first discount
  QString MaskEdBox9, MaskEdBox12;  // second and third discount
  QString MaskEdBox15;  // multiplier factor
  QString MaskEdBox5;   // unit net amount
  QString MaskEdBox4;   // exchange rate
  QString MaskEdBox17;  // tare
  QString MaskEdBox8;   // VAT percentage
  int Combo1ListIndex = 0;  // the unit chosen (0 first, 1 second)
  QString Combo1Text;
  QString Label2;       // the list label "(n°) ..."
  QString Text1, Text4;  // variants, batch or load document
  bool Command2Visible = false;
  QString Command2Caption;  // the chosen variants, "Variants" for none
  CelleVarianti GridVar;         // the variant quantities of the grid (its filled cells)
  QString MaskEdBoxDT;  // delivery date
  QString MaskEdBoxOrd;  // customer-order reference
  QVariant MaskEdBoxOrdTag;  // the customer of that order
  QString Text5;        // purchase price
  QString vrf1, vrf2, vrf3, vrf6, vrf7, vrf8, vrfdati;
  bool Note = false, Materiali = false, DistintaBase = false, ContoLav = false;  // ticked tools
  QString Lingua;       // the language chosen for the bill-of-materials notes
  int LinguaIndice = -1;  // its place in the tool's list; -1 none chosen
  bool UltimiPrezziAbilitato = false;  // the last-sale-prices tool as its rules leave it
  bool RicarScon = true;
  // What the posting reads besides: the category of the list, whether the unit
  // chooser is enabled, the list label's tag ("Lis.Cli."), whether the delivery date
  // and the list price are shown, the tool tip of the extra-data button, and the
  // party's own code of the article (DatCodQta's CODICE; Null when it is not open).
  QString MaskEdBox13;
  bool Combo1Enabled = false;
  QString Label2Tag;
  bool MaskEdBoxDTVisible = false;
  bool MaskEdBox2Visible = true;
  QString Command1ToolTip;
  QVariant CodiceParte;
};

struct RegistrazioneRiga {
  // The document path of the confirmation: checks the article, locks it, posts the
  // line into the caller's rows and the stock, records the last sale price. 0 when
  // the line was posted; -1 when it was refused or failed (the user was told).
  std::function<int(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& riga)> postaRiga;
  // The bill of materials of the article posted as a subcontract unload ("Conto Lav.").
  std::function<int(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& riga)> postaContoLavoro;
};

void RegistraRegistrazioneRiga(RegistrazioneRiga r);
const RegistrazioneRiga& RegistrazioneRigaAttuale();
