#pragma once
// Attachments of any record: the rows of tbDocc in the owner's own catalog, each
// naming a file by a drive (RETE, "X:", or empty for the shared folder's drive) and
// a path (PATHH). This module keeps the rules every attachment writer follows: the
// owner codes with their file prefixes and folders, the names of new files, the
// full path of a row (never outside the drive it names), the deletion of an owner's
// attachments inside the caller's transaction, and the files that go once the
// transaction has committed.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The file prefix of an owner code ("CO" for customer orders, "JO" for job orders;
// empty for the codes that name their files by the bare number).
QString PrefissoAllegati(int codiceProprietario);
// The folder the file dialog of "Allega Doc." starts in: PathDocOrd for quotes and
// orders, PathDocPrd for articles, production loads and job orders, PathDocGen for
// the rest; the standard models (owner kind "AGMD") the company's models folder.
QString RadiceAllegati(const ContestoDitta& ditta, int codiceProprietario, const QString& tipoProprietario);
// The folder of the files made from models (where the models lie too): the shared
// folder's drive and "\DOCUMENTI\" ("\DOCUMENTS\" outside Italy).
QString CartellaModelli(const ContestoDitta& ditta);

// The name of a new file of the owner: prefix, the key in four places ("0042"; a
// longer key keeps its first four digits), the suffix ("" first, then "A" ... "Z")
// and the extension (".DOCX"). CO0012.DOCX, CO0012A.DOCX, JO1234.DOCX, 0042.XLSX.
QString NomeAllegato(int codiceProprietario, qlonglong chiave, const QString& suffisso, const QString& estensione);

// The model and extension of an attachment type (0 "Documento", 1 "Foglio XLS",
// 3 "Disegno"): MODELLO.DOCX (MODELLO.ODT when only that one is there),
// MODELLO.XLSX, MODELLO.DWG in the models folder. False for the other types.
bool ModelloDelTipo(const ContestoDitta& ditta, int tipo, QString& modello, QString& estensione);

// The copy of `modello` (a local path) made for the owner in the models folder,
// created exclusively: when another workstation took the name first, the next
// suffix letter is taken. The PATHH to store (the folder without its drive and the
// name) comes back, with the local path in `locale`. Throws MorvoError: the folder
// cannot be written, or every name up to "Z" is taken (message 9153).
QString CopiaModello(const ContestoDitta& ditta, int codiceProprietario, qlonglong chiave, const QString& modello,
                     const QString& estensione, QString& locale);

// The full path of a row as the installation names it: RETE and the trimmed PATHH,
// the shared folder's drive in front when that gives no drive. Empty when PATHH is blank.
QString PercorsoAllegato(const ContestoDitta& ditta, const QVariant& rete, const QVariant& pathh);
// The local file of a row, resolved under the folder of the drive it names: a path
// that leads out of it (".."), or a drive that is not mapped, gives the empty text.
QString FileAllegato(const ContestoDitta& ditta, const QVariant& rete, const QVariant& pathh);
// Whether a file is a document the program opens: not an executable, a script, a
// desktop entry or a library (by extension and, on disk, by its execute bit).
bool TipoDocumentoApribile(const QString& fileLocale);

// The owner selection of the rows of one owner, with its values: the owner kind
// (TIPOSQL), the key (NUMERO_DOC, or NUMERO_DOC1 with the party code for the owner
// codes 5000 and 5001), the supplier (CODICE_CF) for owner code 204. Empty (vuota)
// when it would select nothing in particular: no key, no party and no kind.
CondizioneSql SelezioneAllegati(int codiceProprietario, const QString& tipoProprietario, qlonglong chiave, const QString& parte);

// The attachments of one owner deleted inside the caller's transaction on `cn`
// (catalog `catalogo`, table `tabella`, normally "tbDocc"), their record locks taken
// first: a row another workstation holds stops it whole (the lock refusal, native
// error 1222, naming the holder). `file` receives the local files stored without a
// drive of their own, to delete once the transaction has committed (CancellaFile).
// An empty owner selection is refused (ERR_INVALID_CALL): the table is never emptied.
void CancellaAllegati(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& catalogo, const QString& tabella,
                      int codiceProprietario, const QString& tipoProprietario, qlonglong chiave, const QString& parte,
                      QStringList& file);
// CancellaAllegati in a batch of the operation: the rows read and deleted under
// their locks by statements added to `b` (none for an owner without attachments
// costs no round trip of its own). Once the batch is answered,
// EsitoCancellaAllegati throws the refusal and gives the files as CancellaAllegati.
struct CancellazioneAllegati {
  int lettura = -1, cancellazione = -1;
};
CancellazioneAllegati CancellaAllegati(morvo::db::Batch& b, const morvo::db::Connection& cn, const QString& catalogo,
                                       const QString& tabella, int codiceProprietario, const QString& tipoProprietario,
                                       qlonglong chiave, const QString& parte);
void EsitoCancellaAllegati(morvo::db::Connection& cn, const ContestoDitta& ditta, const CancellazioneAllegati& c,
                           const std::vector<morvo::db::Result>& risposte, QStringList& file);
// One attachment row (its SQZ) deleted the same way.
void CancellaAllegato(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& catalogo, const QString& tabella,
                      qlonglong sqz, QStringList& file);
// Deletes the local files that exist; one that cannot be deleted is left.
void CancellaFileAllegati(const QStringList& file);

// ---- The window's list and new rows ------------------------------------------------

// One owner of attachments, as its window hands it over.
struct ProprietarioAllegati {
  int codice = 0;            // the owner code (6 customer orders, 1 articles ...)
  QString catalogo;          // the catalog that holds its tbDocc
  QString tabella = QStringLiteral("tbDocc");
  QString tipo;              // TIPOSQL ("OC", "A" ...; "AGMD" the standard models)
  qlonglong chiave = 0;
  QString parte;             // the supplier of 204, the party key of 5000/5001
};
// The owner's attachments (the standard models: every row of kind "AGMD") with the
// type filter (TIPODOC beginning with `tipoDoc`, a literal; empty: all) and the
// category (`categoria` above 0: CODICEDOC), in `ordine` ("SQZ" or "NOTE"). Empty
// (vuota) when the owner is none.
CondizioneSql ElencoAllegati(const ProprietarioAllegati& p, const QString& tipoDoc, int categoria, const QString& ordine);
// The attachment categories, in description order.
QString CategorieAllegati();

// A new attachment row of the owner. Types 0 "Documento", 1 "Foglio XLS", 3
// "Disegno": a copy of the type's model, named by the naming rule (CopiaModello);
// types 2 "Immagine" and 4 "Altro ...": the chosen file `scelto` (a path of the
// installation, "X:\..."), linked, its drive in RETE unless it lies on the shared
// folder. The row is written in a transaction on `cn`; when it fails the copy made
// for it is removed. Its SQZ comes back. Throws MorvoError.
struct NuovoAllegato {
  int tipo = -1;
  QString tipoTesto;    // the type's text as the list shows it
  QString scelto;       // types 2 and 4
  int categoria = 0;    // CODICEDOC, 0 none
};
qlonglong CreaAllegato(morvo::db::Connection& cn, const ContestoDitta& ditta, const ProprietarioAllegati& p, const NuovoAllegato& n);

// ---- Opening a file ------------------------------------------------------------------

// One entry of the program table (Morvo-CRM.ini): a three-letter type and the program.
struct ProgrammaFile {
  QString tipo;
  QString comando;
};
// How a file is opened: the program of the table whose type is the file's extension
// (exactly three letters), with the path as one argument after the entry's own
// (ProgrammaDiTabella); otherwise the desktop's program for the file. 0 opened;
// otherwise the message to show: 12 no such file, 60 an archive (RAR, ZIP), 131 not
// a document, a program the entry may not run or nothing answered for it, 9154 a
// path out of its drive. "MSG" without a program: 0 and nothing done.
// `avvia` and `desktop` run the program and hand the file over (the tests set them).
using AvviaProgramma = std::function<bool(const QString& programma, const QStringList& argomenti)>;
using ApriConDesktop = std::function<bool(const QString& fileLocale)>;
int ApriFileAllegato(const QString& fileLocale, const QVector<ProgrammaFile>& programmi, const AvviaProgramma& avvia,
                     const ApriConDesktop& desktop);
// The program of a table entry and the arguments the entry gives it, the file's path
// to follow them: the command split as a command line (double quotes group, no
// shell); unquoted, a command that names an existing file whole is that file. A
// program named with a drive ("C:\PROGRAMMI\VIEW.EXE") is read under that drive's
// folder, a bare name ("soffice") is looked for as the system looks for programs.
// False when nothing may run: an empty command, a path that climbs ("..") or leaves
// its drive, a drive that is not mapped, a relative path.
bool ProgrammaDiTabella(const QString& comando, QString& programma, QStringList& argomenti);
// The values of a header row as bookmarks take them: DATA* columns of six digits as
// "dd-mm-yy", the others as text; Null: none.
std::optional<QString> ValoreSegnalibroDi(const QString& colonna, const QVariant& valore);

// ---- Production-sheet files of a job order's rows ("Compila SP") -------------------------

// The production documents folder: PathDocPrd, optionally followed by "--" and its
// parameters in fixed places: LL (two digits, the length of the folder-name prefix),
// a separator, P (one digit; above 1 the article key is read from the description),
// a separator and the marker after which the description holds the key.
struct RegoleDocPrd {
  QString radice;      // the folder, as the installation names it
  int ll = 0, p = 0;
  QString marcatore;
};
RegoleDocPrd LeggiRegoleDocPrd(const QString& pathDocPrd);

// What the search found for one row.
struct SchedaDiRiga {
  QVariant rifsp;      // the row's production-sheet reference
  QString chiave;      // the article key looked for
  QString cartella;    // the folder chosen (local), empty when none
  QString file;        // the PDF found (local), empty when none
};
// For each row of `righe` (CODICE, DESCRIZION, RIFSP, CODDS, CODDSSP, CODDSVR, in
// their order), the folder of the key's prefix (the subfolders of the root whose
// names begin with the key's first LL characters, in the order of their number
// part, at most 30) and in it the PDF whose name begins with the key. Only names
// read from the folders are joined to the root: a key never makes a path.
QVector<SchedaDiRiga> CompilaDatiSP(const RegoleDocPrd& regole, morvo::db::Recordset& righe);
