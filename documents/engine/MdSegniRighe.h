#pragma once
// The marks of the rows of an order-like document (quotes, orders, job orders, the
// order schedule) and their quantities to fulfil: the three marks "Eseguito" (RUN,
// the row is fulfilled), "Escluso" (ESCL, the row is left out) and "FE_Note" (VX10,
// an e-invoice note row) as the rows tool bar shows them and as a click switches
// them; the swap of the quantity to fulfil of every open row between all and none;
// and the closing of an order head once no row of it is left open.
//
// Each works on a rows recordset (its current row, or all its rows) and a connection
// of the rows' catalog. What writes runs in one transaction on that connection and
// takes the record locks of every row it changes first: a row another workstation
// holds stops it whole, naming the holder (MorvoError, native error 1222), and
// nothing is changed. Nothing here asks or shows anything.
#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The three tools "Eseguito", "Escluso", "FE_Note", in that order.
struct StatoSegni {
  bool corrente = false;      // the rows stand on a row
  bool tocca[3] = {false, false, false};  // whether the tool takes the states below
  bool abilitato = false;
  bool spunta[3] = {false, false, false};
};

// The marks of the current row as the tools show them. `posizione` is the rows data
// control's position (0: no row); `abilitato` the caller's enabled state, which
// becomes true when there is a current row. "FE_Note" always, "Eseguito" and
// "Escluso" only in mode 1, take that enabled state; the checks follow the row's
// RUN and ESCL in any mode above 0, its VX10 in every mode.
StatoSegni VerifEsegEsclFE(int mode, const morvo::db::Recordset& righe, int posizione, bool abilitato);

// The field of a mark mode: 0 "RUN", 1 "ESCL", 2 "VX10".
QString CampoSegno(int mode);
// The question asked before switching a mark: 74 for "Eseguito", 75 for "Escluso",
// 0 for "FE_Note"; and the refusal of an e-invoice note row that has a value (294),
// 0 when it may be switched.
int DomandaSegno(int mode);
int RifiutoSegno(int mode, const morvo::db::Recordset& righe);

// Switches the mark of mode `mode` of the current row of `righe` on (`acceso`) or
// off, in one transaction on `cn` (a connection of the rows' catalog) with the row's
// record lock: "Eseguito" switched off gives the row its quantity back from its
// starting quantity (QUANTITA2). The row is read again afterwards.
void CambiaSegno(morvo::db::Connection& cn, morvo::db::Recordset& righe, int mode, bool acceso);

// "Inverti Q.tà": the field of the mode (1 QUANTITA1, 2 QUANTITA3, 3 QTA_SCAR, any
// other QUANTITA1) of every row of `righe` that is not fulfilled takes the row's
// QUANTITA when the first row's field is 0 or Null, 0 otherwise; a Null QUANTITA2
// takes QUANTITA; in modes 1 to 3 a Null QUANTITA3 becomes 0. All rows in one
// transaction on `cn`, their locks taken first. The rows are read again and stand on
// their first. Nothing happens without rows.
void InvertiQta(morvo::db::Connection& cn, int mode, morvo::db::Recordset& righe);

// After a fulfilment: when the document `numeroDoc` has no row of `tabellaRighe`
// (of the catalog `cn` works in) with a quantity that is not excluded, its head (the
// current row of `testa`) is locked and marked fulfilled (RUNDOC 1; for tables
// other than the order rows "tbMovvOC" and "tbMovvOF" also EVASO = `testoEvaso`,
// the dictionary's fulfilled text), in one transaction on `cn`, and read again.
// True when it was marked.
bool EvasOrdTesta(morvo::db::Connection& cn, long numeroDoc, const QString& tabellaRighe, morvo::db::Recordset& testa,
                  const QString& testoEvaso);
