#pragma once
// The line grids of the document windows: what runs before a cell the user changed
// is stored. A typed line is cut to its columns, its empty amounts become 0, its VAT
// defaults to the head's, a number is checked, an article line's quantity or code
// asks first, the price chain runs forward (from the quantity, base price,
// discounts or markup and factor to the line value) or backward (from a typed unit
// total, total or total with VAT to the percentage), and the head's totals as the
// window shows them follow the line by its difference.
//
// One module for every document window: the warehouse documents' grid (quantity in
// column 5) and the quote and order grid (ordered, residual and delivered
// quantities, a delivery date and a revision) differ only by their columns
// (ColonneRighe) and by the rules the order grid adds, chosen by the window code.
// The functions work on the rows recordset's current row (the grid's row) and the
// head's row; they save nothing and show nothing: a question comes back in the
// result and the window asks it and runs the function again with the answer.
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "documents/engine/MdCalcTotMov.h"

struct ContestoDitta;

namespace morvo::db {
class Recordset;
}

// The columns of a line grid by what each holds; -1 where the grid has none.
struct ColonneRighe {
  int codPadre = 1, codice = 2, descrizione = 3, um = 4;
  int ordinata = -1;   // the ordered quantity (QUANTITA2)
  int quantita = 5;    // the quantity the price chain prices (QUANTITA)
  int consegna = -1;   // the quantity to deliver (QUANTITA1)
  int prezzo = 6, percentuale = 7, sconto2 = 8, sconto3 = 9, fattore = 10;
  int unitario = 11, totale = 12, iva = 13, ivato = 14;
  int dataCons = -1, revisione = -1;
  int aliqcod = 15, numero = 16, percInd = 17;
  // The amount columns an empty cell of becomes 0 and a typed value of must be a
  // number: from the first quantity to the total with VAT; the VAT column is checked
  // as a number in the order grid only.
  int primaNumerica = 5, ultimaNumerica = 14;
  bool ivaNumerica = false;
  bool maiuscoleCodici = true;  // the warehouse grid upper-cases its codes
  QVector<QString> campi;       // the field each column shows, by index

  // The warehouse-document grid and the quote and order grid.
  static const ColonneRighe& Magazzino();
  static const ColonneRighe& Ordini();
  QString campo(int colonna) const { return colonna >= 0 && colonna < campi.size() ? campi[colonna] : QString(); }
  bool ordine() const { return ordinata >= 0; }
};

// What the window hands over for one changed cell.
struct IngressoCella {
  int colonna = -1;         // the edited column
  QVariant testo;           // the cell as the user left it
  int codice = 0;           // the window code: 2, 8, 12, 13; 5, 6, 7, 4000, 4001
  bool ricarScon = true;    // the document's pricing mode: true discounts, false markup
  bool revisioneVisibile = false;
  TotaliTestata totali;     // the head's four total boxes as the window shows them
  Risposte risposte;        // the answers to the questions asked so far (76, 3)
};

// The question is 76 or 3; the refusal 223 (with `annulla`): the value is no number,
// or none the line can hold.
struct EsitoCella : EsitoOperazione {
  bool annulla = false;     // the cell keeps its old value and the edit ends
  QVariant valore;          // what the edited cell stores (also written into the row)
  TotaliTestata totali;     // the boxes to show when `totali.cambiati`
  // The stock quantity (QUANTITA) of an article line changed: it was `quantitaPrima`;
  // the window posts the difference when it saves the row.
  bool quantitaArticolo = false;
  double quantitaPrima = 0;
};

// The rules of the edited cell of the current row of `riga`, with the head `testa`.
// 0 with the cell's value in `out.valore` (or `out.annulla`); -1 with a question to
// ask in `out.domanda` (nothing is decided yet), or the error in `out.errore`
// ("Sect. BeforeColUpdate()"). The row's other fields are set as the rules say, not
// saved; the edited cell's field too.
int PrimaDiAggiornareCella(const ContestoDitta& ditta, const ColonneRighe& colonne, const morvo::db::Recordset& testa,
                           morvo::db::Recordset& riga, const IngressoCella& in, EsitoCella& out);

// The first cell typed into the grid's empty new line, checked before the row is
// made: a text cut to its column, an empty amount 0, a number read as the user's
// numbers are written. 0 with what the cell stores in `valore` (Null for an empty
// cell that takes nothing); 223 when the text is no number, or none a line holds:
// no row is to be made.
int CellaRigaNuova(const ColonneRighe& colonne, int colonna, const QVariant& testo, bool revisioneVisibile, QVariant& valore);

// The grid's empty new line, typed into: a row added to `righe` with the head's key
// and VAT and, for the order grid, its delivery date (a customer order's reference
// RIFVSOFF, cut to 20 characters, into NOTE10), saved, current. 0, or -1 with the
// error in `errore` ("Sect. BeforeColUpdate()"; no row is left behind).
int NuovaRigaGriglia(const ContestoDitta& ditta, int codice, const morvo::db::Recordset& testa, morvo::db::Recordset& righe,
                     Errore& errore);

// The totals a window shows once the current row of `righe` is deleted, before the
// document is recomputed: its purchase cost (QUANTITA x VALUTA x PREZZ_ACQU), its
// value less the head discount `scontoTestata` % and its VAT taken off them, the
// total their sum at the head's decimals; the whole totals when it is the only row;
// nothing when the row is excluded (ESCL) or the taxable shown is not above 0.
TotaliTestata TotaliSenzaRiga(const morvo::db::Recordset& righe, double scontoTestata, const TotaliTestata& mostrati, int numDec);

// The commission or markup amount of an order line after a quantity or price
// column changed: the total less the base price times the ordered quantity, at
// the price decimals (CnfNumDecD).
double AggioRiga(const ContestoDitta& ditta, const morvo::db::Recordset& riga);
