#pragma once
// The posting of one confirmed document line: the stock of the article in the
// document's warehouse (its counters and layers, the order and commitment detail) as
// the head's warehouse cause says, and the document row or rows, with the line added
// to the caller's totals. One call writes a row per variant cell with a quantity
// and, for an unload in markup mode, per layer the quantity is taken from.
//
// The function works inside the caller's transaction on `cn` (a connection of the
// company's article catalog whose search path reaches the document's catalog, see
// mg::PercorsoOperazione), on the document's head (read; its weights changed and not
// saved) and its rows (open on `cn`; rows added or the empty current row reused). It
// shows nothing: a question it needs answered ends it (-1 with `domanda` set) and the
// caller rolls back, asks, and runs it again with the answer recorded in `risposte`;
// the messages to tell the user after the transaction are in `avvisi`, a failure in
// `errore`.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "documents/engine/MdMagazFiscal.h"
#include "stock/engine/MaterDist.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// A cell of the variant grid with a quantity: its first-list and second-list variant.
struct CellaVariante {
  QString var, var1;
  double quantita = 0;
};

// The line as the user confirmed it, in the unit it was entered in.
struct RigaDaPostare {
  QString codiceChiamante;   // the caller code ("2", "6", "4000" ...)
  qlonglong articolo = 0;    // NUMERO of the article
  QString magazzino;         // the warehouse suffix ("" the first warehouse)
  double quantita = 0;
  Denaro prezzoListino;      // the list price (discount mode) or the cost (markup mode)
  double sconto = 0;         // the first discount, or the markup
  std::optional<double> sconto2, sconto3;  // not given: not written
  std::optional<double> fattore;           // the multiplier factor, when given
  double cambio = 1;         // the exchange rate; 0 is the home currency's
  Denaro netto;              // the unit net price
  bool ricarScon = true;     // true discount mode, false markup mode
  bool secondaUnita = false; // the line is in the article's second unit
  qlonglong fornitore = 0;   // the supplier of the price
  bool prezzoAlFornitore = false;  // the price is written back into the supplier's conditions ("120*")
  int condizioneFornitore = 0;     // the purchase list (1 to 4) the price came from; 0 none
  int listino = 0;           // the sale list used (LISTT; 99 a party's own prices)
  qlonglong categoria = 0;   // the category of the list used
  // The variants: as typed (variant boxes), as chosen on the variants button
  // ("A+B"; empty for none), or the cells of the variant grid.
  QString var, var1;
  QString variantiScelte;
  QVector<CellaVariante> celle;
  QVector<QVariant> quantitaVx;  // VX1 to VX9 of an article with quantities per variant
  std::optional<Denaro> costo;   // the purchase price the sale is priced over (CnfLstVndSpp)
  QString dataConsegna;      // the delivery date typed for the line ("ddmmyy"); empty none
  qlonglong ordineCliente = 0;   // the customer order a supplier order line serves
  qlonglong clienteOrdine = 0;   // and its customer
  QString codice1;           // the code the line shows for the party
  QVariant codiceDellaParte; // the party's own code of the article; Null none
  QString noteFornitore;     // the supplier condition's notes ("A+B")
  QString datiAggiuntivi;    // the description of the line's extra data (factor mode 5)
  bool forzaStrati = false;  // the rest is forced on the layers without asking
  // The lines that follow: the article's note, the notes of its bill of materials in a
  // language (-1 none chosen), its components.
  bool note = false, distinta = false, materiali = false;
  int lingua = -1;
};

// What the posting reads of the line and of the document window it goes into.
struct IngressoMg {
  RigaDaPostare riga;
  QString chiamante;          // the document window's kind ("Gestione Commesse Analitiche" ...)
  double scontoTestata = 0;   // the document's head discount percent
  bool righeSenzaCorrente = false;  // the document window stands on no row
  InserisciRiga inserisciRiga;  // opens a line after the reused row (the lines that follow it)
  Risposte risposte;          // the answers to the questions met (246, 248, 249)
  // The fiscal register header of the document, held by a caller that posts several
  // lines of it in one transaction (its lines then wait there to be written with the
  // rest, ScriviRegistroFiscale); null: the line's own.
  RegistroFiscale* registro = nullptr;
};

// What the posting leaves for its caller.
// The question is 246, 248 or 249; the notices are information messages.
struct EsitoMg : EsitoOperazione {
  bool fuocoListino = false; // after message 247 in discount mode: the list price is to be corrected
  Denaro prezzoStrato;       // the purchase price of the layer used (the row's PREZZ_ORIG)
  bool forzata = false;      // the rest was forced on the layers
  qlonglong ultimaRiga = 0;  // SQZ of the last row written
  int righeScritte = 0;
  bool riusata = false;      // the first row filled the caller's empty current row
  // What the line adds to the caller's totals (codes 2, 5, 6, 7, 4000, 40000), added to
  // what the caller handed in: cost and VAT at the value decimals, the taxable exact.
  bool totali = false;
  Denaro costo, imponibile, iva;
  // The line as the last pass leaves it, when a pass prepared a further portion, in
  // the unit it was entered in.
  bool porzione = false;
  double quantita = 0, cambio = 1;
  Denaro netto;  // at the price decimals
  bool tracciabilita = false;  // a traceability row of the supplier order was written
};

// 0 posted; -1 nothing is to be kept (a question to ask, a refusal in `avvisi`, a
// failure in `errore` or reported by a service of another folder): the caller rolls
// the transaction back.
int EsegueMg(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, morvo::db::Recordset& righe,
             IngressoMg& in, EsitoMg& out);
