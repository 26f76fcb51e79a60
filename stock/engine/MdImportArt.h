#pragma once
// The import of document lines from a text file: one line of the document per line
// of the file, each with an article code and a quantity, optionally a reference and
// a description, in fixed columns or with one separator character. The whole file is
// read as a stream and checked first; then, in one transaction, its lines go by COPY
// into a table of the run, the missing articles are created and the rows written by
// one statement: all of them or none, the file's lines never all in memory.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "core/engine/CampiFile.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "stock/engine/MdTotRiga.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The layout of the file, as the settings table keeps it.
struct ImpostazioniImport {
  QString percorso;       // PATHFILEA
  int inizRif = 0;        // INIZRIF: start of the reference (0: none)
  int inizCod = 0;        // INIZCOD: above 0 fixed columns, else separator mode
  int inizQta = 0;        // INIZQTA
  int inizDes = 0;        // INIZDES: 0 or empty, no description
  QString separatore;     // SEPARAT
  int dopoRec = 0;        // DOPOREC: lines skipped at the start
  bool cancFile = false;  // CANCFILE
  bool prezzi = false;    // PREZZI
  bool azzera = false;    // RESETFLD (the order schedule's settings only)
  static ImpostazioniImport Da(const morvo::db::Recordset& conf1);
};

// One line of the file with a code.
struct RigaImport {
  int riga = 0;            // its line number in the file, from 1
  QVariant riferimento;    // RIFOCF, Null when none
  QString codice;
  double quantita = 0;
  QString descrizione;     // the description of an article created for it
};

// What was read: the lines with a code, the lines read after the skipped ones, and
// for a file that cannot be imported the first wrong line and what is wrong in it
// (a message number).
struct LetturaImport {
  QVector<RigaImport> righe;
  int lette = 0;
  int conCodice = 0;       // the lines with a code (kept in `righe` when asked)
  int rigaErrata = 0;
  int errore = 0;
  RifiutoFile rifiuto;     // the refusal, as the user is told it
  bool ok() const { return rigaErrata == 0 && !rifiuto.presente(); }
};

// The messages of a wrong line: its reference or quantity is no number, its code is
// longer than an article code, it is too short for its columns.
enum : int { kImportRiga = 9965, kImportRif = 9966, kImportCodice = 9967, kImportQta = 9968, kImportCorta = 9969 };

// The lines of a file, as sys::ReadLines reads them (UTF-8 with or without its mark,
// else Windows-1252).
QStringList RigheFileImport(const QString& localPath, bool* ok = nullptr);
// The same file's text, decoded the same way, and its lines as RigheFileImport cuts
// them (a line ends at CR LF, CR or LF; the end of the last line makes no line), as
// views of that text.
QString TestoFileImport(const QString& localPath, bool* ok = nullptr);
QList<QStringView> RigheDiTesto(const QString& text);
// Splits and checks every line after the skipped ones: every field against its
// column (CampiFile.h), a cut last line refused. `tieni` false checks only (the rows
// are counted in `conCodice`, not kept).
LetturaImport LeggiRigheImport(const QStringList& lines, const ImpostazioniImport& s);
LetturaImport LeggiRigheImport(const FonteRighe& fonte, const ImpostazioniImport& s, bool tieni);
// The same giving each line with a code to `dai` as it is read, keeping none.
using DaiRigaImport = std::function<void(const RigaImport&)>;
LetturaImport LeggiRigheImport(const FonteRighe& fonte, const ImpostazioniImport& s, const DaiRigaImport& dai);
// The file read as a stream and checked whole (`avanzamento` told the line reached; its
// false stops the check, nothing read), then read again for its rows unless `righe` is
// false (only checked and counted: PercorsoFileImport gives them to ImportaRighe).
// `letto` false when the file cannot be opened.
LetturaImport LeggiFileImport(const QString& localPath, const ImpostazioniImport& s, const LettoreImport::Avanzamento& avanzamento = {},
                              bool* letto = nullptr, bool righe = true);
// A walk over the lines to import, each given to `dai` in its order: false when they
// could not be read whole (nothing is then written).
using PercorsoImport = std::function<bool(const DaiRigaImport& dai)>;
// The lines of a file LeggiFileImport found good, read again as a stream.
PercorsoImport PercorsoFileImport(const QString& localPath, const ImpostazioniImport& s);

// The prices of an imported row, from the header's list and price mode and the
// article's sale lists, computed as the line totals compute a line under the
// company's rules `regole`.
struct TestataImport {
  QVariant NUMERO_DOC, DATA, PERC_IVA, ALIQCOD, PERC_IND, PREZZ_LIST, RICARSCON, FATMLT;
};
// The prices exact (the article's read from their decimal text); the factor and the
// discounts are rates.
struct PrezziImport {
  Denaro PREZZ_ACQU;
  double FATMLT1 = 0, SCON_RICAR = 0, SCONTO1 = 0, SCONTO2 = 0;
  Denaro PREZZ_VEND, PREZZ_SCONT, PREZZ_IVATO, PREZZ_SCRC, PREZZ_ORIG;
};
// `articolo` stands on the article (its PREZZ_VEN1 and list columns).
PrezziImport PrezziRigaImport(const RegoleRiga& regole, const TestataImport& h, const morvo::db::Recordset& articolo,
                              double quantita);

// The rows of a file into the document whose rows `righeSql` (with `righeParams`)
// selects, in one transaction on `cn`, a connection of the rows' catalog that also
// reaches the company's article catalog. Missing articles are created with
// their code and the description read. The lines reach the server by COPY, a block at
// a time, into a table of the run; the rows are written from it by one statement (the
// prices, when asked, computed here a page of lines at a time). When the server
// refuses a row, `voce` is told its code (the item the user is shown) before the
// error is thrown. Throws MorvoError; nothing is written then. The number of rows
// written.
int ImportaRighe(const std::shared_ptr<morvo::db::Connection>& cn, const ContestoDitta& ditta, const QString& righeSql,
                 const QVariantList& righeParams, const TestataImport& h, const PercorsoImport& percorso, bool prezzi,
                 const std::function<void(const QString&)>& voce = {});
int ImportaRighe(const std::shared_ptr<morvo::db::Connection>& cn, const ContestoDitta& ditta, const QString& righeSql,
                 const QVariantList& righeParams, const TestataImport& h, const QVector<RigaImport>& righe, bool prezzi,
                 const std::function<void(const QString&)>& voce = {});

// The settings row of the import (ANNI tbConf1), as the settings window binds it.
CondizioneSql ImpostazioniImportSql();
// The order schedule's picking settings: the production settings row, with RESETFLD.
CondizioneSql ImpostazioniPickingSql();

// The codes of the lines that no article of the company has (a connection of
// ARTICOLI), each once (codes differing only in case are one), in the order of the file.
QStringList CodiciMancanti(morvo::db::Connection& cn, const QVector<RigaImport>& righe);
// The same for the lines of a walk: the codes are kept once each (not the lines) and
// asked for a block at a time.
QStringList CodiciMancanti(morvo::db::Connection& cn, const PercorsoImport& percorso);
