#pragma once
// The amounts of a document line: the unit net amount, the unit amount with VAT,
// the line total without and with VAT and the margin over the purchase cost, from
// the values entered for the line. The line-entry dialog shows them; the import of
// lines and the posting compute their amounts the same way.
#include <QString>
#include <QVariant>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"

// The values of a line as the user entered them: the price and the cost exact, the
// quantity, rates and factors as typed.
struct VociRiga {
  double quantita = 0;               // Q
  Denaro prezzo;                     // P0: the list price, or the cost in markup mode
  double cambio = 1;                 // X: the exchange rate
  double sconto1 = 0;                // D1: the first discount, or the markup
  std::optional<double> sconto2;     // D2, D3: ignored when not given
  std::optional<double> sconto3;
  std::optional<double> fattore;     // F: the multiplier factor, when given
  bool ricarScon = true;             // true discount mode, false markup mode
  bool codice60 = false;             // the compact sale of caller code 60
  // The article's sale VAT (CODICE_IV1, PERC_IV1): Null where the article has none.
  QVariant codiceIva1, percIva1;
  // The purchase cost the margin is computed over, when one is shown.
  std::optional<Denaro> costo;
};

// The switches the amounts follow.
struct RegoleRiga {
  bool dc = false;       // CnfDC: the quantity multiplies before the discounts
  int noFatMlt = 0;      // CnfNoFatMlt: the mode of the multiplier factor
  int numDecD = 2;       // CnfNumDecD: decimals of amounts
  int numDec = 2;        // NumDec: decimals of the home currency
  // The company's.
  static RegoleRiga Di(const ContestoDitta& ditta);
};

// The amounts exact, each rounded half up where the line rounds it.
struct TotaliRiga {
  Denaro unitario;            // the unit net amount (MaskEdBox5)
  Denaro unitarioIvato;       // the unit amount with VAT (MaskEdBox14)
  Denaro totale;              // the line total (Text2)
  Denaro totaleIvato;         // the line total with VAT (Text3)
  std::optional<double> margine;  // the margin percentage over the cost (MaskEdBox18)
  int decimali = 2;           // the decimals the amounts were rounded to
};

// The amounts of a line. The price times the exchange rate is the amount A; with
// CnfDC the quantity multiplies it before the discounts (not in factor mode 4), in
// factor mode 6 a factor raises it by a rounded increment; then the cascade
// discounts (discount mode) or the markup (markup mode); factor modes 1 and 4
// multiply by the factor; everything is rounded to the amount decimals (the home
// currency's for code 60 when fewer); without CnfDC the rounded amount is then
// multiplied by the quantity. Code 60 adds no VAT.
TotaliRiga CalcTot(const VociRiga& v, const RegoleRiga& r);

// The formula of the quantity and price step, as its dialog shows and leaves it:
// operand 1 combined with operand 2 by the first operator and, when a third operand
// other than "0" is given and factor mode is not 3, with it by the second operator.
// Operators by code: 0 "+", 1 "-", 2 "*", 3 "/". The captions of the operands come
// from the company's settings.
struct FormulaQta {
  QString caption;                           // message 1187 (quantity) or 1188 (price)
  int operatore1 = 2, operatore2 = 2;
  QString titolo1, titolo2, titolo3;         // VALORE1 to VALORE3 of the settings
  QString operando1, operando2, operando3;   // as typed
  bool datiAggiuntivi = false;               // the operands come from the article's extra data
};
// False (and no result) for an operand that is no number, an unknown operator or a
// division by zero.
bool RisultatoFormula(const FormulaQta& f, int noFatMlt, double& risultato);
