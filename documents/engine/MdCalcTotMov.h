#pragma once
// The totals of a document window after one of its lines changed: the change of the
// line's cost, taxable amount and VAT is carried into the header's totals, without
// adding all the lines up again.
#include <QString>

#include "core/engine/Denaro.h"

struct Errore;

namespace morvo::db {
class Recordset;
}

// An amount a field of the current row holds: a numeric column read from its decimal
// text, a text as the user's numbers are written; Null, or a text that is no number,
// counts 0 (as every total counts it).
Denaro ImportoDelCampo(const morvo::db::Recordset& rs, const QString& campo);

// The fields of the line that hold its amount, its unit cost, its VAT percentage and
// its quantity (the bound fields of the window's line grid).
struct CampiTotRiga {
  QString importo, costo, iva, quantita;
};

// The header's totals as the window shows them: in, the boxes before the change; out,
// the new totals, with `cambiati` set when the window is to show them.
struct TotaliTestata {
  Denaro costo, imponibile, iva, totale;
  bool cambiati = false;
};

// The current row of `righe` is the changed line; `quantita`, `costoPrima` and
// `importoPrima` its quantity, unit cost and amount before the change. The header's
// document discount SCONTO1 (when above 0) and, when its FATTMAGG is above 0 and its
// TOTXXX1 less that discount exceeds it, its discount SCONTO take their share of both
// amounts. With a single line and an old amount above 0, the old amount is the taxable
// total as it stood. Every amount is exact, the line's read from the row's decimal
// text; the total is taxable plus VAT, each rounded half away from zero to the head's
// NUMDEC.
// A line marked excluded (ESCL) changes nothing. 0, or -1 with the error in `errore`
// ("Sect. CalcTotMov() " and the step; the totals as they were).
int CalcTotMov(const CampiTotRiga& campi, double quantita, const Denaro& costoPrima, const Denaro& importoPrima,
               const morvo::db::Recordset& testata, const morvo::db::Recordset& righe, TotaliTestata& totali, Errore& errore);
