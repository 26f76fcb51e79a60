#pragma once
// The lists of the pickers: the code tables the code-table picker (frmSeekXXX) opens
// by title and by purpose, the searches it runs on what is typed, the rows its
// confirm reads, and the lists of the small pickers, of the plain article pick and of
// the source-document picker. Each gives the statement with its values as
// parameters, and the catalog it is read on where the caller does not choose it.
#include <QString>
#include <QVariant>

#include "core/engine/Catalogo.h"
#include "core/engine/MdRicerca.h"

struct ContestoDitta;

// ---- The code tables by title (SeekXXX) -----------------------------------------------

// The kind of a list, which lays out the picker.
enum class FamigliaXXX { Nessuna, Gruppi, Automezzi, Tipologie, Colori, Conti, SchedeLavoro, CentriLavoro, Operatori, Utenti };

struct ElencoXXX {
  FamigliaXXX famiglia = FamigliaXXX::Nessuna;  // Nessuna for a title that names no list
  QString tag;          // the picker's purpose
  int didascalia = 0;   // the message of its caption
  Db catalogo = Db::Varie;
  QString sorgente;     // a statement, or a table opened whole
};
ElencoXXX ElencoSeekXXX(const QString& title);

// ---- The code tables by purpose (SeekXXXRs) ----------------------------------------------

struct ElencoUsoXXX {
  bool valido = false;  // false for a purpose that names no list
  Db catalogo = Db::Varie;
  CondizioneSql sql;
};
// `extra` is the caller's condition (without its keyword), which the nomenclatures take;
// its values are passed on for every purpose.
ElencoUsoXXX ElencoSeekXXXRs(const QString& purpose, const CondizioneSql& extra, const ContestoDitta& ditta);

// ---- The picker's searches ------------------------------------------------------------------

// The lists the picker re-queries on what is typed ("Scheda Produzione", "Qualità -
// Commesse" with its columns and year, "Codici Materia Prima"): the rows whose code
// (the description of the job orders) begins with `typed`, all for an empty text, at
// most `limit`.
CondizioneSql SqlRicercaDigitataXXX(const QString& tag, const QString& typed, const QString& columns, const QString& anno,
                                    int limit);
// The job orders of the year whose number is `typed` (all for an empty text), with
// the row limit of the quick lists (CnfFastExe: none while nothing is typed,
// CnfLimitMgTop unless "%" is typed).
CondizioneSql SqlCommesseXXX(const QString& columns, const QString& anno, const QString& typed, const ContestoDitta& ditta);
// The plain article list on what is typed: the articles whose `column` begins with
// it, in that column's order, with the row limit of the quick lists.
CondizioneSql SqlArticoliXXX(const QString& column, const QString& typed, const ContestoDitta& ditta);
// The first article, in the order of `column`, whose `column` begins with `typed`.
CondizioneSql SqlPrimoArticoloXXX(const QString& column, const QString& typed);
// The work sheets, or with `sottoconti` the sub-accounts, ordered by `column`.
QString SqlOrdinaXXX(bool sottoconti, const QString& column);

// ---- What the confirm reads -----------------------------------------------------------------

// The launch row `rifDist` of the launch `codLanc` (its SQZ).
CondizioneSql SqlRigaLancioXXX(qlonglong codLanc, qlonglong rifDist);
// The customer's mark-up or discount at a work centre (SCON_RICAR).
CondizioneSql SqlScontoCentroXXX(qlonglong centre, qlonglong party);

// ---- The small pickers -----------------------------------------------------------------------

// The suppliers of an article (tbArtForn, ARTICOLI) by name, and the empty customer
// list the article-suppliers window looks customers up in (CLIENTI).
CondizioneSql SqlFornitoriArticolo(long article);
QString SqlClientiVuoto();
// The plain article list (ARTICOLI): code and description in the order of CnfOrdCD,
// empty with the quick lists (CnfFastExe and CnfQrySel).
QString SqlArticoliMg(const ContestoDitta& ditta);
// The other sites of a party of kind "F" (suppliers) or any other (customers), on CLIENTI.
CondizioneSql SqlSediParte(const QString& kind, long party);
// The currencies (VARIE).
QString SqlValute();
// The banks of the directory (DIZIONARI) whose name begins with `typed`: the Italian
// directory by bank and branch code, any other country's by routing number and
// SWIFT; 17 rows, none while nothing is typed with the quick lists.
CondizioneSql SqlBanche(const QString& typed, const ContestoDitta& ditta);
// The towns (VARIE) with `columns`, by name: 22 rows, none with the quick lists.
CondizioneSql SqlComuni(const QString& columns, const ContestoDitta& ditta);
// The commodity groups, the brands and the categories (only those without a
// subcategory with `soloPrincipali`), on VARIE.
QString SqlGruppiMerceologici();
QString SqlMarche();
QString SqlCategorie(bool soloPrincipali);

// The criterion prefixes (over the rows already read) of the positioned searches of a
// code list, by its purpose (`tag`): the first box's (the description or name column,
// "COLUMN LIKE '"), and the code box's ("NUMERO_DOC = " for the job orders of the
// quality list, the accounts' codes but the closing account, the kinds' codes); empty
// where the list has no such search. The typed text goes after it.
QString CriterioRicercaXXX(const QString& tag);
QString CriterioCodiceXXX(const QString& tag);

// The criterion (of the rows already read) that finds a variant among an article's
// variants: VAR equal to `variante`, trimmed.
QString CriterioVariante(const QString& variante);

// ---- The plain article pick (SeekAA) -----------------------------------------------------------

// The article list with the stock of the warehouse `warehouse` ("1" and empty: the
// first), narrowed by the caller's `condition` (without its keyword), in the order of
// CnfOrdCD, empty with the quick lists.
QString SqlSceltaArticoli(const QString& warehouse, const QString& condition, const ContestoDitta& ditta);

// ---- The source-document picker (SeekFF) ------------------------------------------------------

// The open documents (RUNDOC 0) with `columns`: customer orders, or with `commesse` the
// job orders of the year `anno`; with `name` those whose party name begins with it;
// by number, and with `ultimiPrima` (CnfAccesso) the newest first and, until a name
// is typed, only the newest 26.
CondizioneSql SqlDocumentiAperti(bool commesse, const QString& anno, const QString& columns, const QString& name,
                                 bool ultimiPrima);
