#pragma once
// The business side of the article card's satellite windows: the status light,
// the files an article names (note file, pictures), the variants and codes kept
// beside the article, its descriptions in other languages, the purchase card's
// recompute and the places of the custom fields. Functions over a connection;
// those that write run one transaction; no widgets, no boxes.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "articles/engine/MdArticoli.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

// A typed beginning as a LIKE pattern: its own "%", "_" and "\" are themselves.
QString InizioLike(const QString& typed);

// ---- Status light -----------------------------------------------------------------

// The sums of an article's stock layers in one warehouse (null sums are 0).
struct SommeStrati {
  double quantita = 0, ordinato = 0, impegnato = 0;
};
SommeStrati LeggiSommeStrati(morvo::db::Connection& cn, const QString& suffix, long numero);

enum class Semaforo { Verde, Giallo, Rosso };
// Yellow when on hand + ordered + in production - committed - minimum stock is
// below 0; red whenever one of the three sums is negative.
Semaforo ColoreSemaforo(const SommeStrati& s, double inProduzione, double scortaMinima);

// ---- Files named by an article ------------------------------------------------------

// A part of a file name taken from data (an article code, an extension): true when
// it is not blank and holds no "/", "\" nor "..", so that the file it names stays in
// its folder.
bool NomeSicuro(const QString& part);
// The note file of an article: the company's picture folder, the trimmed code,
// ".txt". Empty when the code cannot name a file there.
QString FileNote(const ContestoDitta& ditta, const QString& code);
// The first line of a new note file.
extern const QString kRigaNote;
// Creates the note file with its first line; false when it could not be written.
bool CreaFileNote(const QString& path);
// The picture of an article code in the table of pictures (its PATHH, trimmed);
// empty when it has none.
QString PercorsoImmagine(morvo::db::Connection& cn, const QString& code);

// ---- Variants and codes kept beside the article ----------------------------------

// Whether the article takes its variants from the shared lists (VARVAR).
bool VariantiAnagrafiche(morvo::db::Connection& cn, long numero);
// The statement of the article's own variants (tbVarianti, or tbVarianti1 for the
// second variant), in their order.
CondizioneSql VariantiArticolo(long numero, bool seconda);
// The statement of the shared variant list (VARIE), in its order.
CondizioneSql VariantiCondivise(bool seconda);
// The statement of the customers' codes of the article.
CondizioneSql CodiciClientiArticolo(long numero);
// The statement of the codes standing for a quantity of the article, by code.
CondizioneSql CodiciQuantitaArticolo(long numero);
// The statement of the product sectors (VARIE), in their order.
CondizioneSql ElencoSettori();
// Delete a customer's code of an article (tbCodAlt) or a code standing for a
// quantity (tbCodici) by its key, in one transaction after its record lock: a row
// another workstation holds stops it (the lock refusal names the holder).
void EliminaCodiceCliente(morvo::db::Connection& cn, const QVariant& sqz);
void EliminaCodiceQuantita(morvo::db::Connection& cn, const QVariant& sqz);

// Deletes a variant of the article (tbVarianti, or tbVarianti1 for the second
// variant) unless a stock layer of the warehouse of `suffix` uses its text: the
// check and the deletion in one transaction, after the record locks of the article
// and of the variant row, so no posting uses the variant in between. 0 deleted, 47
// when a layer uses it; throws the lock refusal (naming the holder) or a failure.
int EliminaVariante(morvo::db::Connection& cn, const QString& suffix, long numero, bool seconda, const QVariant& sqz);
// Adds every row of the company's shared variant list (VARIE tbVarianti, or
// tbVarianti1) to the article's own list, in one transaction: all of them or none.
// Rows already in the list are added again. The number of rows added.
int TutteVarianti(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero, bool seconda);

// A code standing for a quantity as it is kept: the first 20 characters of the
// typed text, trimmed, in capitals.
QString CodiceQuantita(const QString& typed);
// A quantity as it is kept: 0 (or none) stands for 1.
double QuantitaCodice(double q);
// Adds a code standing for a quantity of the article, in one transaction (never an
// empty code: it is refused with -1); the new row's key.
long NuovoCodiceQuantita(morvo::db::Connection& cn, long numero, const QString& typed, double quantita);

// ---- Descriptions in other languages ---------------------------------------------------

// The language code of an entry of the language list (1 English "GR", 2 French "F",
// 3 German "D", 4 Spanish "S"); empty for the article's own description (0).
QString CodiceLingua(int index);
// The description of the article in a language; a missing one is created at once
// as "*****" (one statement of its own, outside the card's record).
QString DescrizioneLingua(morvo::db::Connection& cn, long numero, const QString& lingua);
// Stores a changed description at once.
void SalvaDescrizioneLingua(morvo::db::Connection& cn, long numero, const QString& lingua, const QString& testo);
// Whether a bill of materials exists for the article code.
bool HaDistintaBase(morvo::db::Connection& cn, const QString& code);

// ---- Accounting card -----------------------------------------------------------------

// The statements of the accounting card's lists: the VAT codes (VARIE), the
// packaging-levy materials and packaging types (ANNI), and the types of a material.
CondizioneSql ElencoAliquoteIva();
CondizioneSql ElencoMaterialiConai();
CondizioneSql ElencoTipiImballo();
CondizioneSql TipiImballoMateriale(const QVariant& materiale);
// The conditions of the pickers of the analytic accounts and of the Intrastat
// nomenclature: the code begins with what is typed, taken literally.
CondizioneSql ContiAnaliticiCome(const QString& typed);
CondizioneSql NomenclatureCome(const QString& typed);

// ---- Purchase card -------------------------------------------------------------------

// One row of the purchase card: a list's threshold, list price, three discounts and
// net price, as the article record holds them (Null for an empty field).
struct RigaAcquisto {
  QVariant soglia, listino, sconto1, sconto2, sconto3, netto;
};
// The recompute of the two rows shown (lists 1 and 2, or 3 and 4 with `liste34`):
// each net through the three cascade discounts, every step as the card shows it
// (rounded to `decimali`), the upper net rounded at the end; empty second and
// third discounts become 0; list 3 is cleared when its threshold is below 2, and
// the lower list when its threshold is below 2.
void RidisAcquisto(RigaAcquisto& superiore, RigaAcquisto& inferiore, bool liste34, int decimali);
// A row's total with VAT: with a currency factor above 0 the net in that currency.
double TotaleIvato(double netto, double fattoreValuta, double percIva);

// ---- Custom fields -----------------------------------------------------------------------

// The statement of the layout of the custom fields of a kind of window (XIMPOSTAZ
// tbSettWind), in its order.
CondizioneSql LayoutCampiPersonali(int tipo);

// The kind of a custom field by the first five letters of its column: 1 number
// (PARNM), 2 text (PARTX), 3 date (PARDT), 4 yes/no (PARBL), 0 none.
int TipoCampoPers(const QString& column);
// Where the next field of a layout column goes, in twips: the column's running top
// grows by the row step; `colonna` 1 to 3. False for another column (the field
// keeps its template's place).
struct PostoCampo {
  int left = 0, top = 0, labelTop = 0;
};
bool PostoCampoPers(int colonna, int (&tops)[3], const int (&lefts)[3], int passo, PostoCampo& posto);
