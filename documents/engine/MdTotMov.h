#pragma once
// The price chain of one document line: from its base price through the exchange
// rate, the cascade discounts or the markup, the line factor and rounding to the line
// value, the net unit price, the value with VAT and the margin.
#include <QString>
#include <QVariant>

#include "core/engine/Denaro.h"

struct ContestoDitta;
struct Errore;

namespace morvo::db {
class Recordset;
}

// What the chain starts from.
struct VociCatena {
  Denaro prezzo;             // PREZZ_ACQU: the base price (list price or cost)
  double valuta = 1;         // VALUTA: base price times it is home currency
  double quantita = 0;       // the quantity priced
  double sconRicar = 0;      // SCON_RICAR: first discount, or the markup
  QVariant sconto1, sconto2; // SCONTO1, SCONTO2: further discounts; Null for none
  QVariant fatMlt1;          // FATMLT1: the line factor
  QVariant codiceIva;        // CODICE_IVA: the VAT percentage
  bool ricarScon = true;     // true cascade discounts, false markup
};

// What it gives, every amount exact. `scontScritto` is false when the net unit price
// is not written (CnfDC on and a divisor of 0).
struct EsitoCatena {
  Denaro vend;        // PREZZ_VEND: the line value
  Denaro scont;       // PREZZ_SCONT: the net unit price
  bool scontScritto = true;
  Denaro ivato;       // PREZZ_IVATO: the line value with VAT
  Denaro scrc;        // PREZZ_SCRC: the value less quantity times the base price
};

// The chain with the company's switches (CnfDC, CnfNoFatMlt, CnfNumDecD, NumDec).
EsitoCatena CatenaPrezzi(const ContestoDitta& ditta, const VociCatena& v);

// Prices the current row of `riga` from its PREZZ_ACQU, VALUTA, SCON_RICAR, SCONTO1,
// SCONTO2, FATMLT1 and CODICE_IVA for `quantita`, without saving it. Mode 1 writes the
// line value only; 2 prices even when the base price is 0; 0 writes every price field,
// but leaves a discount-mode row without base price as it is. PREZZ_ORIG takes the
// base price. 0, or -1 with the error in `errore` ("Sect. CalcTotMovRR()").
int CalcTotMovRR(const ContestoDitta& ditta, int mode, morvo::db::Recordset& riga, double quantita, bool ricarScon,
                 Errore& errore);

// The callers whose lines are those of quotes, orders, requests, job orders and
// production quotes, and of the bill-of-materials import (5, 6, 7, 4000, 4001, 3000,
// 3001, 2300): they keep ordered and to-deliver quantities and a delivery date.
bool ChiamanteTipoOrdine(int chiamante);

// A new line's first values, on the current row of `riga`, without saving it: the
// head's NUMERO_DOC, the line kind `tipo` when given, the article's code,
// description, unit and `quantita` when `articolo` is given (with its variants and
// drawing for an order-like caller), the company's VAT or the head's when it forces
// it or has its own, and for an order-like caller the head's delivery date (or its
// date). 0, or -1 with the error in `errore` ("Sect. CalcTotMovRR0()"); what was
// written before the error stays in the row.
int CalcTotMovRR0(const ContestoDitta& ditta, int chiamante, const QString& tipo, const morvo::db::Recordset& testa,
                  morvo::db::Recordset& riga, const morvo::db::Recordset* articolo, long numeroArticolo, double quantita,
                  Errore& errore);
