#pragma once
// "Scarica": the purge of a window's old documents by number range. Every document
// of the window's kind whose number lies in the range goes with its rows, its
// attachments and, when asked, the production commitments it caused; documents
// whose state forbids it are refused one by one. Stock counters are not reversed.
//
// The purge runs in two steps: the range is read and classified without a
// transaction (the refusals are told then), and every document that may go is
// deleted in one transaction, all of them or none.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"

// A table deleted with the head: its rows whose `colonna` holds the head's key,
// each row identified by `chiavi` for its record lock.
struct DipendenteScarico {
  QString tabella;
  QString colonna;
  QStringList chiavi;
};

// One kind of document the purge knows, by the caller code of its window.
struct FamigliaScarico {
  int codice = 0;
  QString catalogo;          // the catalog of the head (the company's)
  QString testa;             // head table; code 2 adds the year suffix
  QString numero;            // the number the range runs over
  QString chiave;            // the head's own key (NUMERO_DOC for the movements)
  QStringList verifica;      // columns that decide whether a document may go
  QVector<DipendenteScarico> dipendenti;
  QString allegati;          // kind of the attachments in MOVIMENT tbDocc, or empty
  QString impegni;           // kind of the production commitments in tbImpProd, or empty
};

// The kind of a caller code (2, 5, 6, 7, 203, 401, 402, 403, 2003, 4000); nullptr
// for any other.
const FamigliaScarico* FamigliaDiScarico(int codice);

// What the purge of one kind works on in the company: the head table checked and
// qualified, the catalogs of the commitments and of the attachments.
struct AmbitoScarico {
  const FamigliaScarico* f = nullptr;
  QString catalogo;   // of the head, as the caller's data control names it
  QString articoli;   // ARTICOLI of the company
  QString moviment;   // MOVIMENT of the company
  QString annoSfx;    // year of the movements (code 2)
  // The folders attachment files may be deleted from (the document folders and the
  // shared one), and the shared folder whose drive the attachments' paths are on.
  QStringList cartelleAllegati;
  QString cartellaCondivisa;
  // "schema.table" of the head, checked.
  QString tabellaTesta() const;
};
// The scope of a kind for the company; `catalogo` is the head's catalog (empty: the
// company's catalog of the kind).
AmbitoScarico AmbitoDi(const ContestoDitta& ditta, const FamigliaScarico& f, const QString& catalogo);

// Whether a document may go, from the columns the kind tests (Null counts as 0).
enum class EsitoScarico { Elimina, Salta, Rifiuta };
EsitoScarico EsitoDocumento(int codice, const QVariant& rundoc, const QVariant& cnt, const QVariant& fiscmg,
                            const QVariant& stato, const QVariant& carcomp);

// The range read and classified. The first number must exist (`primoMancante`
// otherwise, and nothing else is read); then every document in it either goes
// (its key in `chiavi`, its number at the same place in `numeri`), is passed over
// silently, or is refused (its number, in the order of the range, in `rifiutati`).
struct ClassificazioneScarico {
  bool primoMancante = false;
  QVector<qlonglong> chiavi;
  QStringList numeri;
  QStringList rifiutati;
};
ClassificazioneScarico ClassificaScarico(morvo::db::Connection& cn, const AmbitoScarico& a, long primo, long ultimo);

// What the deletion leaves to do once it has committed: the attachment files to
// delete (local paths) and those left because they lead outside the document
// folders (as the data names them).
struct FileScarico {
  QStringList daEliminare;
  QStringList fuori;
};

// A document that changed since it was classified: the purge stops whole.
struct DocumentoCambiato {
  QString numero;
};

// Deletes the documents that may go (`c.chiavi`) with their dependants, attachment
// records and, with `impegni`, their commitments; with `ricalcola` every article's
// QTAPROD of the first warehouse becomes the sum of its remaining commitments (0
// when none). Inside the caller's transaction on `cn`: a record lock that another
// workstation holds on any of the rows throws the lock refusal naming the holder,
// and a document that may no longer go (changed or gone since it was classified)
// throws DocumentoCambiato. Nothing is deleted then, once the caller rolls back.
// Throws MorvoError for the rest.
void ScaricaDocumenti(morvo::db::Connection& cn, const AmbitoScarico& a, const ClassificazioneScarico& c, bool impegni,
                      bool ricalcola, FileScarico& file);

// QTAPROD of the first warehouse's tbArt of the catalog `articoli`, for every
// article, as the sum of its commitments (0 when none): one statement, on `cn`.
// The number of counters it changed.
qlonglong RicalcolaImpegni(morvo::db::Connection& cn, const QString& articoli);

// The same two steps on a connection of their own to the head's catalog: the range
// read, and the deletion in a transaction of its own, committed when it went through.
ClassificazioneScarico ClassificaScarico(const AmbitoScarico& a, long primo, long ultimo);
void Scarica(const AmbitoScarico& a, const ClassificazioneScarico& c, bool impegni, bool ricalcola, FileScarico& file);

// Deletes the files (local paths) that still exist.
void EliminaFileScarico(const QStringList& files);
