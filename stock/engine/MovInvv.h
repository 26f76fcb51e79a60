#pragma once
// The generation of a target document from the lines of a source document: every
// source line selected is posted on the stock of its article (counters and layers,
// the article created when its code is unknown), written as a target line, and
// marked as fulfilled on the source; the totals of the target head and, for a partial
// fulfilment, of the source head follow.
//
// MovInvv works inside the caller's transaction on `cn`, a connection of the
// company's article catalog whose search path reaches the documents' catalog (see
// mg::PercorsoOperazione); the source head, the source lines, the target head and the
// target lines are recordsets open on that connection. It shows nothing: 0 when the
// run is to be kept, -1 when nothing is (the caller rolls back; `avvisi` then holds
// the refusal, `domanda` a question to ask, `errore` a failure).
// GeneraDocumento is the whole operation a fulfilment window runs: locks, head,
// numbering, generation and commit, all in one transaction.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The source document as the generation reads it.
struct DocumentoSorgente {
  QString chiamante;                                  // the source window's kind ("Ordini Cliente" ...)
  std::shared_ptr<morvo::db::Recordset> testa;        // the source head, on its document
  std::shared_ptr<morvo::db::Recordset> righe;        // the source lines
  std::shared_ptr<morvo::db::Recordset> tracciabilita;  // traceability of the source line; the run reads it line by line
  QString didascaliaPezzi;  // the caption of the pieces column of the source's line grid (dimensions line)
  QVariant cliente;         // the party whose last sale prices the run records (0 or Null: none)
  // The source's document kind and its rows table (catalog-qualified): a source
  // fulfilled in part gets its remaining totals by the documents' own rule, as its
  // window computes them; kind 0: by the run's own sums of what remains.
  int kind = 0;
  QString tabellaRighe;
};

// The caller kinds told by the source window's kind.
enum class Chiamante { Altro, Scadenzario, Ordini, OrdiniCliente, Lavorazione, RichiestaOfferta, Mandati, Commesse, Sospesi };
Chiamante TipoChiamante(const QString& tag);

// The internal cause code of a run, from the mode, the source head's cause, cause type
// and party kind and the target head's (after modes 4 and 41 the mode may become 2).
struct Causale {
  int codice = 0;
  QString tipo, clfr;
};
int CodiceInterno(int& modo, const Causale& sorgente, const Causale& destinazione);
// The posting cause of an internal code: its number (0 none), and for none the cause
// type "P" when the code is one of those that post nothing.
int CausaleDiPosting(int codiceInterno, int causaDestinazione, bool& soloPrezzo);

// The progress of a run, 0 to 100: 30 started, 60 the lines begin, 100 the lines
// done, 0 at its end however it ends.
using Avanzamento = std::function<void(int percento)>;

struct Vincoli;

// What a run over many documents reads once for all of them, on the first document
// that needs it: the posting causes (by code) and the company's VAT constraints of
// the totals. A run of one document leaves it unset and reads them itself.
struct MemoriaGenerazione {
  struct Causa {
    QString desc, tipo, clfr;
    bool inventario = false;
  };
  QHash<int, Causa> causali;
  std::shared_ptr<Vincoli> vincoli;
  // The search paths and tables a document of the run found: the next with the same
  // sets its path with its first reads.
  QSet<QString> tabelleTrovate;
  // SQZ numbers a document of the run took ahead and did not use, by table: the next
  // documents take them first (a sequence's numbers are never given twice, whatever
  // became of the transaction that took them).
  QHash<QString, QVector<qlonglong>> sqzAvanzati;
};

// What a run takes: the mode, the source document, the target lines table, the
// target's traceability rows, the quantity factor, the layer matching, the caller or
// target code, whether note lines and excluded lines go, the process log, the
// answers given, the progress.
struct IngressoMovInvv {
  int modo = 2;                 // the run's mode; modes 3, 4, 41 and 5 run as 2 and leave it so
  DocumentoSorgente sorgente;
  QString tabellaRighe;         // the target lines table ("tbMovv24" ...)
  QString catalogoRighe;        // its catalog, when known: the lines' SQZ numbers are then taken up front
  morvo::db::Recordset* tracciabilita = nullptr;  // the target's traceability rows (supplier orders)
  double coefficiente = 1;      // every quantity multiplied by it
  int corrispondenza = 0;       // 0 the layer that fits best, -1 a new layer when none fits
  QString codice;               // the caller or target code ("12", "2" ...)
  bool righeNota = false;       // the note lines of the source are fulfilled too
  bool escluse = false;         // the target lines are written as excluded
  // The file number of a process log open for output (LogFile_Open), 0 for none: the
  // run writes its steps, lines and layers there; opening and closing it is the
  // caller's, outside its transaction.
  int log = 0;
  Risposte risposte;            // the answers to 249 and to 1542 (a line without production sheet)
  Avanzamento avanzamento;      // told the progress; not for the order schedule
  // The order schedule's bulk run: its source lines are only the rows it fulfils, and
  // every one of them goes (otherwise the schedule's run takes the current line alone).
  bool righeScadenzario = false;
  std::shared_ptr<MemoriaGenerazione> memoria;  // a run of many documents: what it read once
};

// The question is 249 or 1542 (its text made by the run); a refusal (bad input) has
// its text among the notices.
struct EsitoMovInvv : EsitoOperazione {
  int righe = 0;          // target lines written
  bool completo = true;   // every selected line was fulfilled in full
  bool articoloCreato = false, stratoCreato = false, sottoScorta = false;
  // Failures the run went on after, to show once it has ended: the process log that
  // could not take a line (the run goes on without it), the head of a production
  // movement that could not be made (its step is left).
  QVector<Errore> segnalazioni;
};

// The run on `testa` and `righe`, the target head and lines (mode 1 makes its own
// head in `testa`).
int MovInvv(morvo::db::Connection& cn, const ContestoDitta& ditta, IngressoMovInvv& in, morvo::db::Recordset& testa,
            morvo::db::Recordset& righe, EsitoMovInvv& out);

// The work a fulfilment adds to the generation, inside its one transaction: the source
// head and lines (locked, read), the target head and lines, the target lines table,
// whether the head is new, and the messages to show once the transaction committed.
struct LavoroGenerazione {
  morvo::db::Connection& cn;
  morvo::db::Recordset& testaSorgente;
  morvo::db::Recordset& righeSorgente;
  morvo::db::Recordset* testa = nullptr;  // the target head; null while it is composed
  morvo::db::Recordset* righe = nullptr;
  QString tabellaRighe;
  bool nuova = true;
  QStringList avvisi;
  // the rows of RichiestaGenerazione::sottoNumerazione, read with the number
  std::vector<morvo::db::Result> lettureNumerate;
};
// A step of that work: 0 goes on; a message number refuses the run (everything rolled
// back, the number included); a failure throws MorvoError.
using PassoGenerazione = std::function<int(LavoroGenerazione&)>;

// What a fulfilment window asks for: the source document (head table and key), the
// target head table ("tbMov24", "tbMovOC" ...) and the columns its new head takes
// (cause, party, dates); the mode and the options of MovInvv.
struct RichiestaGenerazione {
  QString tabellaSorgente;      // "tbMovOC"
  int numeroSorgente = 0;       // NUMERO_DOC of the source head
  // The source lines' table when it is not the head's rows table (a picking list's
  // rows under its job order), and the lines taken: only those meeting the condition
  // (its values from $2 on), all of them when it is empty. Only these are locked.
  QString tabellaRigheSorgente;
  QString selezioneRighe;
  QVariantList parametriSelezione;
  QString chiamante;            // the source window's kind
  QString tabellaDestinazione;  // "tbMov24"
  QVariantMap testa;            // columns of the new target head
  int modo = 2;
  double coefficiente = 1;
  int corrispondenza = 0;
  QString codice;
  bool righeNota = false, escluse = false;
  QString catalogoDocumenti = QStringLiteral("MOVIMENT");  // of the source
  QString catalogoDestinazione;                             // of the target; empty: the source's
  QString didascaliaPezzi;  // as DocumentoSorgente
  QVariant cliente;
  bool log = false;         // the run writes the process log (under file number 1)
  QString titoloLog;        // the source window's caption, the log's title
  Risposte risposte;        // as IngressoMovInvv
  Avanzamento avanzamento;  // as IngressoMovInvv
  std::shared_ptr<MemoriaGenerazione> memoria;  // as IngressoMovInvv
  // An existing target (its NUMERO_DOC) the lines go into: it is locked with the
  // source, no head is made and `testa` is not used.
  qlonglong destinazioneEsistente = 0;
  // The fulfilment's own work: the new head's columns composed from the locked source
  // (before the insert), the steps after the head is numbered and before the lines
  // (the number's checks, the register, the party), and after the lines (the source's
  // marks, reference rows, schedule, posting).
  std::function<int(LavoroGenerazione&, QVariantMap& testa)> componi;
  // Reads the composing needs, run under the numbering lock in the round trip that
  // reads the number (LavoroGenerazione::lettureNumerate).
  QVector<QPair<QString, QVariantList>> sottoNumerazione;
  PassoGenerazione primaDelMovimento, dopoIlMovimento;
  // When set, it writes the target lines in place of MovInvv (a document copied
  // unchanged, with no stock moved), inside the same transaction.
  PassoGenerazione alPostoDelMovimento;
};
// `errore`: the failure, when one ended it (the run's own included)
// `avvisi`: the fulfilment steps' messages, to show after the commit
struct EsitoGenerazione : EsitoOperazione {
  int numeroDoc = 0;  // NUMERO_DOC of the target head
  long numero = 0;    // its number in the series
  QString percorsoLog;  // the process log written (a path of the installation), to tell the user
  Errore erroreLog;     // a process log that could not be opened or closed: the run goes on without it
  EsitoMovInvv movinvv;
  // `rifiuto`: the message number a step of the fulfilment refused the run with (its
  // text among `movinvv.avvisi`)
};
// One transaction on `cn` (a connection of the article catalog): the source head and
// the lines it touches are locked (another workstation's lock stops it, naming the
// holder), the target head is created and numbered, MovInvv runs, and everything is
// committed, or nothing. 0, or -1 (a refusal in `out.movinvv.avvisi`, a question in
// `domanda`, a failure in `out.errore`). With `log` the process log is opened before
// the transaction and closed after it, whatever its end, and its path is given back.
int GeneraDocumento(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaGenerazione& in, EsitoGenerazione& out);
