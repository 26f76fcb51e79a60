#pragma once
// What the price proposals of the line-entry dialog read and write. The dialog
// copies its boxes into CampiRiga and its caller's header into IngressoPrezzo, the
// proposal changes the fields it proposes, and the dialog writes them back; a field
// the proposal does not reach keeps its value.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The fields of the line being entered.
struct CampiRiga {
  double quantita = 0;   // the quantity q
  Denaro prezzo;         // the list price (discount mode) or the cost (markup mode)
  double sconto = 0;     // the first discount, or the markup
  double sconto2 = 0;    // the second and third discount
  double sconto3 = 0;
  QVariant cambio;       // the exchange rate; Null while not given
  QVariant categoria;    // the category of the list used; Null while not given
  QVariant fattore;      // the multiplier factor; Null while not given
  // The purchase cost shown beside a sale price, read from the box's text and shown in
  // the format of the unit net amount; none: the box is empty.
  std::optional<Denaro> costo;
  QString margine;       // the margin over the cost; the line totals compute it
  QString var, var1;     // variants of the layer, or the delivery condition
  bool sceltaVarianti = false;  // the variants are chosen on a button (no variant boxes)
  QString variantiScelte = QStringLiteral("Variants");  // the chosen variant(s), "A+B"; "Variants" for none
  QString nomeListino;   // "(n°) " and the list's name
  bool prezziParte = false;  // a party's price row or group discount was used
  int avvisoPrezzo = 0;  // 600 party price row, 610 group discount (the blinking notice)
  int listinoScelto = -1;  // the list selector; 0 = its first entry
  QString fornitore;     // the supplier of the cost ("120*": write the price back)
  QString codiceParte;   // the party's code of the article
  QString noteFornitore; // the supplier condition's notes
  bool prezzoModificabile = true;
  // The purchase-cost display beside a sale price.
  bool etichettaCostoVisibile = false;
  bool costoVisibile = false;
  bool costoBloccato = false;
  bool margineVisibile = false;
};

// The caller's document header, as its DatMov holds it.
struct TestataRiga {
  QVariant CODICE_CF;    // the party
  QVariant CODICE_CFF;   // the second party (caller code 602)
  QVariant CODICE_MRC;   // the party's group
  QVariant DATA;         // the document date, "ddmmyy" in the order of FmtData
  QVariant PREZZ_LIST;   // the party's sale list, 0 to 9 (0 = list 10)
};

// What a proposal reads of the dialog besides its fields.
struct IngressoPrezzo {
  QString codice;            // the caller code
  QString unitaInUso;        // the unit in use: "1" the first, "2" the second
  QString magazzino;         // the warehouse suffix ("" the first warehouse)
  bool ricarScon = true;     // true discount mode, false markup mode
  QString TIPO_CAUS;         // the header's cause kind ("C", "S", "X", "P")
  QString CLFR_CAUS;         // the header's party kind ("C", "F", blank)
  TestataRiga testata;
  bool senzaRicercaVariante = true;  // no code-and-variant search was typed
  bool sceltaUnita = false;  // the unit can be chosen
  int unitaScelta = 0;       // 0 first unit, 1 second unit
  bool articoloBloccato = false;  // the dialog holds the lock of the article row
  QVariant clienteOrdine;    // the customer of the order reference (supplier orders)
  // The company: its switches (CnfVarSet, CnfNoFatMlt, CnfNumDecD, CnfLstVndSpp,
  // CnfTracOrd), the user's right to see purchase prices, its catalogs.
  ContestoDitta ditta;
  // A change of the article row still pending in the dialog, saved before the
  // proposal writes the row's factors; false when it could not be (that was
  // reported). Empty: nothing is pending.
  std::function<bool(morvo::db::Recordset& articolo)> salvaArticolo;
};

// The price box converted to the unit chosen: nothing when the unit in use is
// already the chosen one; the second unit multiplies by the article's FATTMOLTP, the
// first divides by it; rounded to CnfNumDecD decimals.
void CalcUM(CampiRiga& campi, const QString& unitaInUso, int unitaScelta, const QVariant& fattmoltp, int decimals);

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
// A recordset column holding an amount, from the server's digits (Null is 0).
Denaro Importo(const morvo::db::Recordset& rs, const QString& campo);
// Null, or a text of blanks only.
bool Vuoto(const QVariant& v);
// The caller code as the number it stands for (its leading digits; 0 for none).
int Codice(const QString& vrf);
// A party or supplier code as the dialog's hidden boxes hold it: "120"; "" for Null.
QString TestoCodice(const QVariant& v);
// The company's article catalog ("ARTICOLI", "ARTICOLI002"), and one of its tables
// by its qualified, checked name: the operation that calls may work in another
// catalog of the company.
QString CatalogoArticoli(const ContestoDitta& ditta);
QString TabellaArticoli(const ContestoDitta& ditta, const QString& table);
}  // namespace proposta
