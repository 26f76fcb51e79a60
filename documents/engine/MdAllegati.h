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
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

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
// One attachment row (its SQZ) deleted the same way.
void CancellaAllegato(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& catalogo, const QString& tabella,
                      qlonglong sqz, QStringList& file);
// Deletes the local files that exist; one that cannot be deleted is left.
void CancellaFileAllegati(const QStringList& file);
