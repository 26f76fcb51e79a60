#pragma once
// The small code tables that one editor maintains: each kind is a row of one
// table (its purpose text, table and catalog, record key, description column, the
// text of a new row, search columns, report, the main-window tool it gives back at
// close, its delete rule and its fields), and the operations that write them, each
// one transaction on the connection of the kind's catalog.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// How a purpose text names a kind.
enum class ConfrontoTag { Esatto, Inizio, InizioFine2, InizioNonFine2 };
// What a new row takes: the company's default text, its first four characters,
// the nomenclature placeholder, or a VAT register's number and texts.
enum class TestoNuovo { Intero, Quattro, Nomenclatura, Registro };
// Who may not be deleted.
enum class RegolaCanc { Nessuna, Valute, Bollettari, Intrastat, Nomenclature, UltimoReparto, Registri };

// A field of the record tab: the control, its column and, when given, its label,
// mask, whether it holds a number and whether it is only shown.
struct CampoAXXX {
  const char* controllo;
  const char* colonna;
  const char* etichetta = nullptr;
  const char* maschera = nullptr;
  bool numero = false;
  bool soloLettura = false;
};
// A column of the list.
struct ColonnaAXXX {
  const char* titolo;
  const char* campo;
  int larghezza;
};

struct TipoAXXX {
  const char* tag;
  ConfrontoTag confronto;
  const char* tabella;  // books: "tbBol", the working year's suffix follows
  Db catalogo;
  const char* chiave;
  const char* descrizione;
  const char* colonnaNuovo;
  TestoNuovo testo;
  const char* ricercaCodice;  // nullptr: no code search for the kind
  const char* ricercaTesto;   // a column the list shows: its search box stands over it
  bool testoInizio;           // the text search matches the beginning
  const char* stampa;         // report name; nullptr: none
  const char* banda;          // the main-window tool enabled again at close
  const char* strumento;
  RegolaCanc regola;
  const char* colonnaUso;     // Intrastat: the column of tbItCausali naming the code
  int didascalia;             // caption message; 0: the purpose text
  QVector<CampoAXXX> campi;
  QVector<ColonnaAXXX> colonne;
};

// Every kind, in the order of the kinds table.
const QVector<TipoAXXX>& TipiAXXX();
// The kind of a purpose text; nullptr for a text of no kind.
const TipoAXXX* TipoDiTag(const QString& tag);
// The tool a window of an unknown purpose gives back at close (as currencies).
const TipoAXXX& TipoValute();

// The report a window of the kind and purpose text prints (its name, without the
// folder and ".rpt"); empty when it prints the window's image.
QString ReportAXXX(const TipoAXXX& k, const QString& tag);

// The kind's table (a book table with the working year's suffix) and its catalog.
QString TabellaAXXX(const TipoAXXX& k, const ContestoDitta& ditta);
Catalogo CatalogoAXXX(const TipoAXXX& k, const ContestoDitta& ditta);
// The list of the kind as the editor opens it: every row, by description.
CondizioneSql ElencoAXXX(const TipoAXXX& k, const ContestoDitta& ditta);
// The categories a category may belong to: those that are no sub-category, but
// the category `code` itself; by description.
QStringList CategorieMadri(morvo::db::Connection& cn, const QVariant& code);
// The column that selects a row of the kind (the nomenclature's rows by SQZ: a
// new code's placeholder may stand on several rows).
QString ChiaveRiga(const TipoAXXX& k);

// The text a new row of the kind takes in its new-row column.
QString TestoNuovoAXXX(const TipoAXXX& k, const ContestoDitta& ditta);
// Adds a new row of the kind, in one transaction on `cn` (the kind's catalog): its
// text; a VAT register the next number under the numbering lock; a book its
// tables. The new row's key.
QVariant NuovoAXXX(morvo::db::Connection& cn, const TipoAXXX& k, const ContestoDitta& ditta);
// Why the current row of the list may not be deleted: 0, or message 119 (kept),
// 354 (in use) or 355 (not the last till department). `ultima`: the row is the
// list's last.
int RifiutoCancAXXX(morvo::db::Connection& cn, const TipoAXXX& k, const morvo::db::Recordset& row, bool ultima,
                    const ContestoDitta& ditta);
// Deletes a row in one transaction, after its record lock; a book with its tables,
// refused (354, nothing dropped) while they hold documents. 0, or the refusal.
int CancellaAXXX(morvo::db::Connection& cn, const TipoAXXX& k, const QVariant& key, const ContestoDitta& ditta);
// Whether another nomenclature row than `sqz` has the code.
bool NomenclaturaPresente(morvo::db::Connection& cn, const QString& code, const QVariant& sqz);
// The longest path a row keeps (PATHH).
constexpr int kPathMax = 255;
