#pragma once
// The rules of the line-entry dialog that need no window: its caller codes, the
// statements of its article searches, the side of a line, packs, units, batches
// and the load-document reference. The dialog (frmSeekA) reads its boxes, calls
// these and writes the result back.
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>

#include "core/engine/MdRicerca.h"

// ---- Caller codes -------------------------------------------------------------------

// Whether a caller code (as text, trimmed) is one of the texts given.
bool CodiceSeekATra(const QString& code, std::initializer_list<const char*> codes);
// The pure pickers: the dialog only chooses an article (quantity disabled, OK enabled).
bool SoloSceltaSeekA(const QString& code);
// The codes whose confirmation posts a line into the caller's document.
bool CodiceDocumentoSeekA(const QString& code);
// The codes whose confirmation only hides the dialog for its opener to read.
bool CodiceNascondiSeekA(const QString& code);
// The codes that list only articles with a bill of materials.
bool SoloDistintaSeekA(const QString& code);

// ---- Searches -----------------------------------------------------------------------


// The LIKE pattern of a text typed into a search box: "*" and "%" stand for any
// characters; every other character stands for itself ("_" and "\" included).
QString ModelloLike(const QString& typed);
// Whether a typed text holds a wildcard ("*" or "%").
bool HaJolly(const QString& typed);

// The placeholders $1, $2 ... of `sql` moved on by `offset` ($1 becomes $(1+offset)).
QString SpostaParametri(const QString& sql, int offset);
// `a` followed by `b`, the placeholders of `b` numbered after those of `a`.
CondizioneSql Unisci(const CondizioneSql& a, const QString& joiner, const CondizioneSql& b);

// A multi-word description search: the first word anywhere in `column`, the second
// word and the rest after the second blank each anywhere too (three conditions at
// most). Patterns follow ModelloLike; the first parameter is $`first`.
CondizioneSql ParoleDescrizione(const QString& typed, const QString& column, int first = 1);

// The article list: the `columns` of tbArticoli joined with tbArt<suffix> on the
// article's number, followed by `tail` (the condition and the order the caller builds).
QString SqlElencoSeekA(const QString& columns, const QString& suffix, const QString& tail);

// The composite search "code followed by variant code" in one statement: among the
// beginnings of `typed`, longest first, the first whose LIKE pattern some article
// code matches, and of the articles it matches the first in `order`. The statement
// gives that article as a row of the list (`columns` of tbArticoli joined with
// tbArt<suffix>) with the length of that beginning in K_PREFISSO; no row when no
// beginning matches.
CondizioneSql SqlCodicePiuLungo(const QString& typed, const QString& suffix, const QString& order,
                                const QString& columns = QStringLiteral("*"));

// ---- The side of a line ----------------------------------------------------------------

// What the header's cause kind (TIPO_CAUS "C" load, "S" unload, "X" order or
// commitment, "P") and party kind (CLFR_CAUS "C" customer, "F" supplier) make of a line.
struct LatoRiga {
  QString tipo, clfr;
  LatoRiga() = default;
  LatoRiga(const QVariant& tipoCaus, const QVariant& clfrCaus);
  // Loads and supplier orders: purchase packs, reorder check, the header's exchange
  // rate, the first unit only, no availability warning.
  bool caricoOrdineFornitore() const;
  // The purchase side proper: purchase VAT, lists and price proposal ("C" in vrf5).
  bool acquisto() const;
  bool ordineFornitore() const;
  // No availability warning: loads, kind "P" and supplier orders.
  bool senzaAvvisoDisponibilita() const;
  QString vrf5() const { return acquisto() ? QStringLiteral("C") : QStringLiteral("S"); }
};

// ---- Quantities ------------------------------------------------------------------------

// A pack above 0 refuses a quantity below it or not a whole multiple of it.
bool FuoriConfezione(double quantity, double pack);
// The factor the availability check multiplies a quantity in the second unit by:
// FATTMOLTP when above 0 (its reciprocal when above 1), else 1.
double MoltiplicatoreUnita(const QVariant& fattmoltp);
// The automatic batch number: the working date followed by the seconds since
// midnight, rounded to a whole number.
QString LottoAutomatico(const QString& dataLav, const QTime& now);

// The load-document reference of goods-received notes (8, prefix "D") and purchase
// invoices (11, prefix "F") from the header's FATTFORN: the reference, and whether
// the batch box takes it (11 always, 8 only for a reference that already begins
// with "D"). Empty for other codes or an empty FATTFORN.
struct RiferimentoCarico {
  QString testo;
  bool sblocca = false;
};
RiferimentoCarico RiferimentoDocCarico(const QString& code, const QVariant& fattforn);

// The list number of the list label "(n°) ..." as the selector's index (n - 1);
// -1 when the label names no list.
int IndiceListino(const QString& label2);
// The list label of a list entry ("1" ... "9", "0" for list 10): "(n°) " and the
// name (message 1114 in discount mode, 1116 in markup mode).
QString EtichettaListino(const QString& entry, bool ricarScon);
