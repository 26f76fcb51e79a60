#pragma once
// What a customer or supplier owes or has on order, against its credit limit, and
// its open instalments.
#include <QString>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The exposure of a party: its open instalments (ANNI tbSosp, tbSospA for
// suppliers), its delivery notes not invoiced (BOLLE tbMov<yy>, tbMovCar<yy>), its
// orders not fulfilled (MOVIMENT tbMovOC, tbMovOF) and its open order movements
// (MOVIMENT tbMov<yy>). Mode 1 customers, 2 suppliers; -1 and -2 leave the
// instalments out, and the mode comes back positive. The three document totals are
// added to the caller's variables as they are read; Null totals count as 0. A
// catalog or table that cannot be read (a company without its year's tables) is a
// failure, in `errore`: the result is then only the part read before it, and no
// caller may take it for the whole exposure.
double CalcTotFido(int& mode, int code, double& notes, double& orders, double& movements, const ContestoDitta& ditta,
                   Errore& errore);

// The credit check of a customer chosen for a document: with CnfGestFido on and a
// credit limit above 0 on the party's row, whether its exposure is above the limit.
// An exposure that could not be read counts as above it (the error in `errore`).
bool FidoSuperato(const morvo::db::Recordset& party, const ContestoDitta& ditta, Errore& errore);

// The instalments' table of a side ("Clienti": tbSosp; the suppliers' tbSospA), in ANNI.
QString TabellaScadenze(const QString& side);
// Whether the company keeps the table yet.
bool ScadenzePresenti(morvo::db::Connection& cn, const QString& table);
// The open instalments of a party, as the schedule window lists them: by kind and
// due date (the dates read as dates, not as texts).
CondizioneSql ScadenzeCF(const QString& table, int code);

// An amount as the windows show it ("#,###.#0" in the user's separators) read back
// as a number; 0 for a blank or unreadable text.
double NumeroMostrato(const QString& text);
