#pragma once
// What a customer or supplier owes or has on order, against its credit limit.
#include <QString>

#include "platform/db/Recordset.h"

// The exposure of a party: its open instalments (ANNI tbSosp, tbSospA for
// suppliers), its delivery notes not invoiced (BOLLE tbMov<yy>, tbMovCar<yy>), its
// orders not fulfilled (MOVIMENT tbMovOC, tbMovOF) and its open order movements
// (MOVIMENT tbMov<yy>). Mode 1 customers, 2 suppliers; -1 and -2 leave the
// instalments out, and the mode comes back positive. The three document totals are
// added to the caller's variables as they are read; they enter the result only when
// every catalog could be read. A table the company does not have (yet) counts 0.
double CalcTotFido(int& mode, int code, double& notes, double& orders, double& movements);

// The credit check of a customer chosen for a document (the picker's confirmation):
// with CnfGestFido on and a credit limit above 0 on the party's row, an exposure
// above the limit asks message 996 and message 3. True when the choice may go on.
bool VerificaFido(const morvo::db::Recordset& party);

// An amount as the windows show it ("#,###.#0" in the user's separators) read back
// as a number; 0 for a blank or unreadable text.
double NumeroMostrato(const QString& text);
