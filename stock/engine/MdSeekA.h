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
#include <optional>

#include "core/engine/ContestoDitta.h"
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
QString EtichettaListino(const ContestoDitta& ditta, const QString& entry, bool ricarScon);

// ---- The statements of the dialog ----------------------------------------------------
// Each gives a statement on the company's article catalog (unless it says another)
// with its values as parameters ($1 ...); the dialog opens it on its data controls.

struct ContestoDitta;
struct FormulaQta;
namespace morvo::db {
class Connection;
}

// The configured order of the lists: DESCRIZION, or CODICE with CnfOrdCD 1.
QString OrdineConfiguratoSeekA(const ContestoDitta& ditta);

// The list a document or list caller opens the dialog on: the caller's filter (a
// condition beginning with WHERE) in the configured order; no row at all (LIMIT 0)
// for a caller without filters when the searches read the list (CnfFastExe and
// CnfQrySel).
CondizioneSql ElencoInizialeSeekA(const ContestoDitta& ditta, const QString& suffisso, const CondizioneSql& filtro,
                                  const CondizioneSql& alternativo);
// The list of one article, $1 its NUMERO, in the configured order when asked.
CondizioneSql ElencoNumeroSeekA(const ContestoDitta& ditta, const QString& suffisso, const QVariant& numero, bool ordinato);
// The list of a production, analysis or print caller: `sql` as the caller gives it
// (empty: one article, its NUMERO, VARVAR and DIST); a negative mode (a picker) the
// stock columns of the first warehouse followed by `sql` as further columns (",
// VARVAR, DIST"; a whole statement adds none), -2 and -22 only articles with a bill
// of materials, -3 no assemblies, and no row at all when the searches read the list
// (CnfFastExe and CnfQrySel); every mode but 0 in the configured order.
CondizioneSql ElencoSceltaSeekA(const ContestoDitta& ditta, const QString& sql, int mode);

// The data controls the dialog's checks read again, opened empty until then.
enum class VuotoSeekA {
  Strati,             // the layers of the warehouse of the suffix
  DettagliStrati,     // their order and commitment detail
  ScontiGruppo,       // group discounts
  Varianti,           // the article's variants (the composite search)
  CodiciAlternativi,  // alternative codes
  Listini,            // price lists
  OrdiniClienti,      // customer orders (MOVIMENT): the order reference of a line
  CodiciQuantita,     // the code table with its quantities
};
CondizioneSql ElencoVuotoSeekA(VuotoSeekA quale, const QString& suffisso = QString());
// The alternative codes of the caller's condition on them.
CondizioneSql CodiciAlternativiSeekA(const CondizioneSql& condizione);

// ---- The searches of the dialog ----------------------------------------------------------

// A search box on one column (CODICE, DESCRIZION, CODICE1, CODDS) read as the list:
// the articles whose column begins with the typed text (a description, without
// CnfRicIA, holds its words anywhere), with the filter of the caller code, ordered
// by the column (the drawing code in the configured order); with CnfFastExe an
// empty text lists nothing and CnfLimitMgTop limits the rows.
CondizioneSql ElencoColonnaSeekA(const ContestoDitta& ditta, const QString& codice, const QString& suffisso,
                                 const QString& colonna, const QString& testo);
// The rows of that list read at once, the rest following while the user works (0:
// every row at once): the description's word search, whose matches can be a good
// part of the catalog, when the company sets no row limit of its own. Its order is
// then whole (the description, then the article's number), so that both readings
// give the same rows in the same order.
int PrimaSchermataSeekA(const ContestoDitta& ditta, const QString& colonna, const QString& testo);
// The first screenful of that list when it is read in two goes (PrimaSchermataSeekA
// above 0): its first rows in its order, with its columns and parameters, the
// articles found and ordered on their own by number and description before their
// rows are read whole and joined to their counters (a long list's matches are not
// all read whole and joined before the limit). Empty when the list is read at once.
QString SchermataColonnaSeekA(const ContestoDitta& ditta, const QString& codice, const QString& suffisso,
                              const QString& colonna, const QString& testo);
// The same search when the list stays and moves: the first article found, in the
// configured order, its NUMERO the statement's only column.
CondizioneSql PrimoColonnaSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& colonna,
                                const QString& testo);
// The whole list in the configured order.
CondizioneSql ElencoTuttoSeekA(const ContestoDitta& ditta, const QString& suffisso);
// The articles whose code begins with the typed text, in the configured order.
CondizioneSql ElencoCodiceSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& testo);
// The composite search "code followed by variant code" (SqlCodicePiuLungo) in the
// configured order.
CondizioneSql CodicePiuLungoSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& testo);
// The variant of article $1 whose code or description begins with the text typed
// after its code.
CondizioneSql VarianteArticoloSeekA(const QVariant& numero, const QString& testo);
// The rows of the code table whose code begins with the typed text, by code.
CondizioneSql CodiciQuantitaSeekA(const QString& testo);
// The first alternative code that begins with the typed text.
CondizioneSql CodiceAlternativoSeekA(const QString& testo);
// The articles with an alternative code that begins with the typed text (every
// article for none), in the configured order.
CondizioneSql ElencoCodiceAlternativoSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& testo);
// The article of the supplier's code `codice` (its first supplier row); none when no
// supplier row has the code.
std::optional<QVariant> ArticoloCodiceFornitore(morvo::db::Connection& cn, const QString& codice);
// The list of the condition dialog's condition (none: every article) in the
// configured order, and of the tool that orders the list by `colonna` (the
// bill-of-materials codes only articles with, 401 without one); CnfLimitMgTop limits
// both when the searches read the list.
CondizioneSql ElencoCondizioneSeekA(const ContestoDitta& ditta, const QString& suffisso, const CondizioneSql& condizione);
CondizioneSql ElencoOrdinatoSeekA(const ContestoDitta& ditta, const QString& codice, const QString& suffisso,
                                  const QString& colonna);

// ---- The reads of the line -----------------------------------------------------------------

// Whether supplier `fornitore` has goods on order of article `numero` in the
// warehouse of the suffix.
CondizioneSql OrdinatoFornitoreSeekA(const QString& suffisso, qlonglong numero, qlonglong fornitore);
// The stock and commitments of article `numero` in the warehouse of the suffix
// (X_QUANTITA, X_IMPEGNATO), of the variant and second variant when given.
CondizioneSql DisponibileSeekA(const QString& suffisso, qlonglong numero, const QString& variante, const QString& variante2);
// The customer of customer order `numero` (MOVIMENT).
CondizioneSql ClienteOrdineSeekA(qlonglong numero);
// Whether an article of code `codice` has a bill of materials already.
bool HaDistintaBase(morvo::db::Connection& cn, const QVariant& codice);
// The row of the listed article with its code and picture.
CondizioneSql ImmagineArticoloSeekA(const QVariant& numero);
// The operators and the titles of the formula dialog of the quantity and price step,
// from the company's settings (a connection of ANNI).
void LeggiFormulaQta(morvo::db::Connection& cn, FormulaQta& formula);
