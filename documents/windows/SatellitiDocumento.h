#pragma once
// The header satellites a document window opens from its tool bar, and what the
// document window lends them. Each opener sets the window up for the document's
// kind over the caller's header row, shows it modally and unloads it:
//
//   VisPrdPODP  "Condizioni Commerciali": payment and instalments, prices, agents,
//               goods group, references and notes (frmPrdPODP);
//   VisPrdPODT  "Dati Trasporto": shipment, carrier, vehicle, packages, dates (frmPrdPODT);
//   VisPrdPODC  "Dati Contabili": VAT, causes, currency, charges, flags (frmPrdPODC),
//               whose "Banca" tool opens
//   VisPrdPOBK  "Dati Bancari": the party's and the collection bank (frmPrdPOBK);
//   VisPrdPOAL  the custom fields of the header, captioned by QuoteOrder.ini (frmPrdPOAL).
//
// Every edit lands in the caller's current header row; the caller saves it, or drops
// it, with its own save. The open items a payment change or an instalment edit makes
// are handed to the caller (ChiamanteSatelliti::ScadenzeAlSalvataggio) and the caller
// writes them in the transaction that saves the header (docs/DEVELOPING.md).
#include <QString>
#include <QWidget>
#include <memory>

#include "documents/engine/MdPartite.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"

class frmPrdPODP;
class frmPrdPODT;
class frmPrdPODC;
class frmPrdPOBK;
class frmPrdPOAL;

// What a document window lends to its satellites. By default each member is the
// window's child of that object name ("DatMovv", "DatPagam", "Check2", "SSTab1"),
// so a window whose controls carry their names only implements the two members
// without a default.
class ChiamanteSatelliti {
 public:
  virtual ~ChiamanteSatelliti() = default;
  // The document window itself (the focus goes back to it).
  virtual QWidget* FinestraSatelliti() = 0;
  // The open items a satellite leaves for the header's save, in order: the caller
  // keeps them (ScadenzeInSospeso::aggiungi) and writes them with
  // ScadenzeInSospeso::Scrivi in the transaction that saves the header; a cancelled
  // edit drops them with the header's changes.
  virtual void ScadenzeAlSalvataggio(const ScadenzeInSospeso& lavori) = 0;

  // Its Tag ("Gestione Commesse", "Gestione Preventivi", "Attività ..." ...): the
  // window's property "Tag" by default.
  virtual QString TagSatelliti();
  // Its rows, and its own payment list (lined up with the header after a change).
  virtual morvo::DataControl* DatMovv();
  virtual morvo::DataControl* DatPagam();
  // Its "Ricalcola" box, ticked when a satellite changed the document.
  virtual morvo::CheckBox* Check2();
  // The caption of its record tab (SSTab1, tab 1): a new document's ends in "...".
  virtual QString DidascaliaScheda();
  // The job-order and production-quote windows: their tool 9 of ActiveBar22 checked.
  virtual void Strumento9Premuto() {}
};

// ---- The openers ---------------------------------------------------------------------

// The commercial conditions of the caller's header `testa` (kind 2, 5, 6, 7, 8, 12, 13,
// 3000, 4000, 4001; the invoice kinds 10, 11, 14, 16, 33, 38, 22, 36, 60; the party
// masters 50 and 51 with their party row and no caller), `righe` the document's rows,
// `modificabile` whether the caller is editing. Afterwards, when the window changed
// something, the caller's "Ricalcola" is ticked (or its tool 9 pressed) and its own
// payment list lined up with the header; the open items of a payment change or of
// edited instalments go to the caller's ScadenzeAlSalvataggio.
void VisPrdPODP(frmPrdPODP* frm, ChiamanteSatelliti* chiamante, int tipo, std::shared_ptr<morvo::db::Recordset> testa,
                long righe, bool& modificabile);
// The transport data of the caller's header (its data control `testa`); kinds 0, 5, 6,
// 7, 8, 12, 13, 602, 3000, 3001, 4000, 4001, the party masters 50 and 51.
void VisPrdPODT(frmPrdPODT* frm, int tipo, morvo::DataControl* testa, bool modificabile);
// The accounting data of the caller's header; afterwards, on a change, the caller's
// "Ricalcola" ticked (or its tool 9 pressed; nothing for the party masters).
void VisPrdPODC(frmPrdPODC* frm, ChiamanteSatelliti* chiamante, int tipo, std::shared_ptr<morvo::db::Recordset> testa,
                long righe, bool& modificabile);
// The bank data of a header (or of a party master, kinds 50 and 51).
void VisPrdPOBK(frmPrdPOBK* frm, QWidget* chiamante, int tipo, std::shared_ptr<morvo::db::Recordset> testa, bool modificabile);
// The custom fields of the caller's header (its data control); mode 1 also the product
// fields (the quote and order editor), 0 without them (launches, production loads).
void VisPrdPOAL(frmPrdPOAL* frm, int modo, morvo::DataControl* testa, bool modificabile);

// ---- Shared by the document windows ------------------------------------------------------

// The payment the list `elenco` stands on (or the current row of `pagamenti` without a
// list) into the header: the user is told what happens to the collection charges
// (message 98, or 539 with 1362), then the code, text and charges are set (unsaved).
// With the kind "9999" the payment list is instead lined up with the header's code.
void CambioPagam(const QString& tipo, morvo::db::Recordset& testa, morvo::DataControl* pagamenti, morvo::DataCombo* elenco);
