#pragma once
// The customer price lists (tbListP) as their window keeps them: the search of the
// list, the deletion of rows, and the import of rows from a text file by the
// company's import definition of kind "D" (tbImEx / tbImExx of XIMPOSTAZ).
//
// The import reads and checks the whole file first, asking nothing but the question
// of a line without its key (message 514); only then does it write, in one
// transaction: the rows the replace mode removes, the new rows, the earlier rows of
// each imported customer and article in the update mode, and the articles it
// creates. A bad line writes nothing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "core/engine/CampiFile.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// ---- The list --------------------------------------------------------------------------

// The list's statement: the article's rows (numero > 0), those of customers whose
// name begins with `cliente` and of articles whose code begins with `codice` (both
// matched literally, whatever apostrophe the name carries), in the window's order
// (by code first when `codice` is given). `vuota`: a statement that lists nothing.
CondizioneSql SqlListini(long numero, const QString& cliente, const QString& codice, bool vuota = false);
// A typed text as a LIKE pattern that matches it literally ("%", "_" and "\" are
// themselves).
QString LetteraleLike(const QString& text);

// Deletes one row, after its record lock (another workstation's stops it).
void EliminaRigaListino(morvo::db::Connection& cn, long sqz);
// Deletes the rows of `sqz` that have an end of validity, in one transaction after
// their record locks: all of them or none. The count deleted.
int EliminaListiniScaduti(morvo::db::Connection& cn, const QList<qlonglong>& sqz);

// A date typed in a cell ("15-03-24", "150324"), day first unless the company's
// FmtData says month first: true for a valid date (within 70 years of today) or a
// blank, with the stored text "ddmmyy" (or "") in `ddmmyy`.
bool DataListino(const ContestoDitta& ditta, const QString& typed, QString& ddmmyy);

// ---- The import ------------------------------------------------------------------------

// A field row of the definition.
struct CampoImport {
  QString campo;      // a column of tbListP, "DESCRIZ-ART", or a constant's text
  QString tipo;       // TIPOCAMPO
  int colonna = 1;
  int lunghezza = 1;
  int posizione = 0;  // its row (1-based) in the definition's rows
  bool costante = false;
};

struct DefinizioneImport {
  QString path;                       // PATHH as stored
  bool separato = false;              // SEPCAMP
  QString separatore;                 // SEPCAMPD
  QVector<CampoImport> campi;         // in SQZ order
  std::shared_ptr<morvo::db::Recordset> righe;  // the field rows (FORMATO, LUNGHEZZA)
  QHash<QString, QString> colonne;    // the columns of tbListP (lower case) and their types
};

// Reads the definition of kind "D" on `ximp` (XIMPOSTAZ) and the columns of tbListP
// on `art`: 0, or the message that refuses it: 28 fewer than two field rows, 12 an
// empty path (before 28), 581 a path without its file, 9993 a field that is no
// column of tbListP (its name in `campo`).
int LeggiDefinizione(morvo::db::Connection& ximp, morvo::db::Connection& art, DefinizioneImport& def, QString& campo);

// One line of the file, cut and converted.
struct RigaListino {
  int linea = 0;                  // its place in the file (1-based)
  bool perNumero = false;         // the key is the article's NUMERO (else its CODICE)
  QString chiave;                 // the key field
  QString codice;                 // the code of an article to create
  QVector<QPair<QString, QVariant>> valori;  // the columns the line gives
  QString descrizione;            // DESCRIZ-ART, for an article it creates
};

// Why a file is refused: the line and the reason (a text of the dictionary).
struct RifiutoImport {
  int linea = 0;
  QString motivo;
  bool interrotta = false;  // stopped by the user (motivo the whole text)
  // The refusal as the user is told it, in the context's language.
  QString testo(const ContestoDitta& ditta) const;
};

// How a field's text is laid out by its row of the definition (its FORMATO and
// LUNGHEZZA), before it is read: the window's check of a layout format. A row
// without a FORMATO lays out nothing and is not asked.
using FormatoCampo = std::function<void(morvo::db::Recordset& riga, QString& valore)>;

// Cuts and checks every line of `lines` by `def` (the apostrophe turned into "’",
// every field laid out by `formato`, every number and date read, the delimiter
// present). A line without a usable key
// asks `chiedi514` with the count of lines to write so far plus one: true skips it,
// false stops (the result is then empty and `fermato` true). A line whose article
// is neither found on `art` nor to be created (`creaArticoli` and a code) is left
// out. A bad line: false, `rifiuto` names it and nothing is kept.
bool LeggiRighe(const ContestoDitta& ditta, const DefinizioneImport& def, const QStringList& lines, morvo::db::Connection& art,
                bool creaArticoli, const FormatoCampo& formato, const std::function<bool(int)>& chiedi514,
                QVector<RigaListino>& righe, RifiutoImport& rifiuto, bool& fermato);
// The same on a source of lines; without `art` the lines are only checked (nothing
// asked, nothing kept). Every field is checked against its column (CampiFile.h), and
// a last line without its line end whose fields are short is refused.
bool LeggiRighe(const ContestoDitta& ditta, const DefinizioneImport& def, const FonteRighe& fonte, morvo::db::Connection* art,
                bool creaArticoli, const FormatoCampo& formato, const std::function<bool(int)>& chiedi514,
                QVector<RigaListino>& righe, RifiutoImport& rifiuto, bool& fermato);
// The file read as a stream and checked whole first (`avanzamento` told the line
// reached; its false stops the check, nothing kept), then read again for its lines.
// `letto` false when it cannot be opened.
bool LeggiFileListino(const QString& localPath, const ContestoDitta& ditta, const DefinizioneImport& def, morvo::db::Connection& art,
                      bool creaArticoli, const FormatoCampo& formato, const std::function<bool(int)>& chiedi514,
                      const LettoreImport::Avanzamento& avanzamento, QVector<RigaListino>& righe, RifiutoImport& rifiuto,
                      bool& fermato, bool* letto = nullptr);

struct OpzioniImport {
  bool sostituisci = false;   // replace mode: every open-ended real row goes first
  bool dataPerTutti = false;  // every row takes the working date as its start
  bool creaArticoli = false;  // a missing article with a code is created
};

// Writes the lines on `cn` (the company's article catalog) in one transaction, after
// the import lock (one import at a time) and the record locks of the rows it
// deletes: a row or an article another workstation holds stops it whole, naming
// the holder. The rows take the company's working date and its customers. The
// count of rows written; -1 when the code of an article to create was taken
// meanwhile; throws MorvoError (a failure of the creation of an article among them).
// Nothing is written but for a count.
int ScriviImport(const std::shared_ptr<morvo::db::Connection>& cn, const ContestoDitta& ditta, const QVector<RigaListino>& righe,
                 const OpzioniImport& o, const QHash<QString, QString>& colonne);
