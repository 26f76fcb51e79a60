#pragma once
// What the price proposals of the line-entry dialog read and write. The dialog
// copies its boxes into CampiRiga and its caller's header into IngressoPrezzo, the
// proposal changes the fields it proposes, and the dialog writes them back; a field
// the proposal does not reach keeps its value. Names are the dialog's controls.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The fields of the line being entered.
struct CampiRiga {
  double MaskEdBox1 = 0;   // "Q.tà": the quantity q
  double MaskEdBox2 = 0;   // "Listino": the list price (discount mode) or the cost (markup mode)
  double MaskEdBox3 = 0;   // "Ric.%": the first discount, or the markup
  double MaskEdBox9 = 0;   // "2°Sc."
  double MaskEdBox12 = 0;  // "3°Sc."
  QVariant MaskEdBox4;     // "Valuta": the exchange rate; Null while the box is empty
  QVariant MaskEdBox13;    // the category of the list used; Null while empty
  QVariant MaskEdBox15;    // "Fattore Mlt.": the multiplier factor; Null while empty
  // "Prezzo Acquisto": the purchase cost, a number the dialog writes in the format of
  // the unit net amount, or a text ("" = emptied).
  QVariant Text5;
  QString MaskEdBox18;     // the margin over the cost; the line totals compute it
  QString Text1, Text4;    // variants of the layer, or the delivery condition
  bool Command2Visible = false;
  QString Command2Caption = QStringLiteral("Variants");  // the chosen variant(s), "A+B"
  QString Label2Caption;   // "(n°) " and the list's name
  QString Label2Tag;       // "Lis.Cli." when a party's price row or group discount was used
  int Timer1Interval = 0;  // 600 party price row, 610 group discount (the blinking notice)
  int Combo2ListIndex = -1;  // the list selector; 0 = its first entry
  QString vrf1;            // the supplier of the cost ("120*": write the price back)
  QString vrf3;            // the party's code of the article
  QString vrfdati;         // the supplier condition's notes
  bool MaskEdBox2Enabled = true;
  // The purchase-cost display beside a sale price.
  bool Label16Visible = false;
  bool Text5Visible = false;
  bool Text5Locked = false;
  bool MaskEdBox18Visible = false;
};

// The caller's document header, as its DatMov holds it.
struct TestataRiga {
  QVariant CODICE_CF;    // the party
  QVariant CODICE_CFF;   // the second party (caller code 602)
  QVariant CODICE_MRC;   // the party's group
  QVariant DATA;         // the document date, "ddmmyy" in the order of FmtData
  QVariant PREZZ_LIST;   // the party's sale list, 0 to 9 (0 = list 10)
};

// The configuration switches and user rights the proposals follow.
struct Interruttori {
  int CnfVarSet = 0;
  int CnfNoFatMlt = 0;
  int CnfNumDecD = 2;
  bool CnfLstVndSpp = false;
  bool CnfTracOrd = false;
  bool NoPrezAcq = false;
  // The program's own switches and rights, as start-up and log-in set them.
  static Interruttori Correnti();
};

// What a proposal reads of the dialog besides its fields.
struct IngressoPrezzo {
  QString vrf;            // the caller code
  QString vrf6;           // the unit in use: "1" the first, "2" the second
  QString vrf8;           // the warehouse suffix ("" the first warehouse)
  bool RicarScon = true;  // true discount mode, false markup mode
  QString TIPO_CAUS;      // the header's cause kind ("C", "S", "X", "P")
  QString CLFR_CAUS;      // the header's party kind ("C", "F", blank)
  TestataRiga testata;
  bool MaskEdBox11Vuoto = true;  // the code-and-variant search box is empty
  bool Combo1Enabled = false;    // the unit selector
  int Combo1ListIndex = 0;       // 0 first unit, 1 second unit
  bool articoloBloccato = false; // the dialog holds the lock of the article row
  QVariant MaskEdBoxOrdTag;      // the customer of the order reference (supplier orders)
  Interruttori cnf = Interruttori::Correnti();
};

// The price box converted to the unit chosen in the unit selector: nothing when the
// unit in use (vrf6) is already the chosen one; the second unit multiplies by the
// article's FATTMOLTP, the first divides by it; rounded to CnfNumDecD decimals.
void CalcUM(CampiRiga& campi, const QString& vrf6, int combo1ListIndex, const QVariant& fattmoltp, int decimals);

// The user chooses one of several stock layers, or supplier conditions, in their
// window. The recordset stands on the first row; the window leaves it on the row
// chosen and may write the chosen row into the dialog's fields, which the callee
// then hands back in `campi`. False ends the proposal there (its window could not
// be opened; that was reported).
using SceltaRighe = std::function<bool(std::shared_ptr<morvo::db::Recordset> righe, CampiRiga& campi)>;

// Small readings the proposals share.
namespace proposta {
// A value as a number: Null, blank and texts that are no number give 0.
double Numero(const QVariant& v);
// Null, or a text of blanks only.
bool Vuoto(const QVariant& v);
// The caller code as the number it stands for (its leading digits; 0 for none).
int Codice(const QString& vrf);
// A party or supplier code as the dialog's hidden boxes hold it: "120"; "" for Null.
QString TestoCodice(const QVariant& v);
// The company's article catalog ("ARTICOLI", "ARTICOLI002"), and one of its tables
// by its qualified, checked name: the operation that calls may work in another
// catalog of the company.
QString CatalogoArticoli();
QString TabellaArticoli(const QString& table);
}  // namespace proposta
