#pragma once
// The generation of a target document from the lines of a source document: every
// source line selected is posted on the stock of its article (counters and layers,
// the article created when its code is unknown), written as a target line, and
// marked as fulfilled on the source; the totals of the target head and, for a partial
// fulfilment, of the source head follow.
//
// MovInvv works inside the caller's transaction on `Mydb`, a connection of the
// company's article catalog whose search path reaches the documents' catalog (see
// mg::PercorsoOperazione); the source head, the source lines, the target head and the
// target lines are recordsets open on that connection. It shows nothing: 0 when the
// run is to be kept, -1 when nothing is (the caller rolls back; `avvisi` then holds
// the refusal, or a question to ask in `domanda`).
// GeneraDocumento is the whole operation a fulfilment window runs: locks, head,
// numbering, generation and commit, all in one transaction.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <memory>

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The source window as the generation reads it.
struct FinestraSorgente {
  QString Tag;                                        // the caller kind ("Ordini Cliente" ...)
  std::shared_ptr<morvo::db::Recordset> DatMov;      // the source head, on its document
  std::shared_ptr<morvo::db::Recordset> DatMovv;     // the source lines
  std::shared_ptr<morvo::db::Recordset> DatTracc;    // traceability of the source line; the run reads it line by line
  QString didascaliaPezzi;  // the caption of the pieces column of the source's line grid (dimensions line)
  QVariant vrf7;            // the party whose last sale prices the run records (0 or Null: none)
};

// The caller kinds told by the source window's Tag.
enum class Chiamante { Altro, Scadenzario, Ordini, OrdiniCliente, Lavorazione, RichiestaOfferta, Mandati, Commesse, Sospesi };
Chiamante TipoChiamante(const QString& tag);

// The internal cause code of a run, from the mode, the source head's cause, cause type
// and party kind and the target head's (after modes 4 and 41 the mode may become 2).
struct Causale {
  int codice = 0;
  QString tipo, clfr;
};
int CodiceInterno(int& ap0, const Causale& sorgente, const Causale& destinazione);
// The posting cause of an internal code: its number (0 none), and for none the cause
// type "P" when the code is one of those that post nothing.
int CausaleDiPosting(int codiceInterno, int causaDestinazione, bool& soloPrezzo);

struct EsitoMovInvv {
  int domanda = 0;        // 249 or 1542: ask it (Yes/No), then run again with the answer appended
  QString testoDomanda;   // the text of the question to ask
  QVector<int> risposte;  // the answers given to message 249, in order
  QVector<int> risposteSchede;  // the answers given to message 1542 (a line without production sheet), in order
  QStringList avvisi;     // messages to show once the transaction has ended
  bool rifiuto = false;   // the run was refused (bad input); `avvisi` says why
  int righe = 0;          // target lines written
  bool completo = true;   // every selected line was fulfilled in full
  bool articoloCreato = false, stratoCreato = false, sottoScorta = false;
};

// The thirteen parameters: mode, source window, target connection, target head and
// lines, target lines table, traceability view, quantity factor, layer matching, the
// caller or target code, the note-line flag, the exclusion flag, the process log: the
// file number of a log open for output (LogFile_Open), 0 for none; the run writes its
// steps, lines and layers there and leaves opening and closing to the caller, who
// does both outside its transaction (GeneraDocumento does). Unless the caller is the
// order schedule, the main window's progress bar follows the run when one is registered.
int MovInvv(int& ap0, FinestraSorgente& frmX, morvo::db::Connection& Mydb, morvo::db::Recordset& Myrd1,
            morvo::db::Recordset& Myrd2, const QString& TabMyrd2, morvo::db::Recordset* MyrdT, double coeffmltp, int perfcorr,
            const QString& vrf, int NoteSiNo, int EsclSiNo, int LogFile, EsitoMovInvv& out);

// What a fulfilment window asks for: the source document (head table and key), the
// target head table ("tbMov24", "tbMovOC" ...) and the columns its new head takes
// (cause, party, dates); the mode and the flags of MovInvv.
struct RichiestaGenerazione {
  QString tabellaSorgente;      // "tbMovOC"
  int numeroSorgente = 0;       // NUMERO_DOC of the source head
  QString tagSorgente;          // the source window's Tag
  QString tabellaDestinazione;  // "tbMov24"
  QVariantMap testa;            // columns of the new target head
  int modo = 2;
  double coeffmltp = 1;
  int perfcorr = 0;
  QString vrf;
  int NoteSiNo = 0, EsclSiNo = 0;
  QString catalogoDocumenti = QStringLiteral("MOVIMENT");  // of the source
  QString catalogoDestinazione;                             // of the target; empty: the source's
  QString didascaliaPezzi;  // as FinestraSorgente
  QVariant vrf7;
  int LogFile = 0;      // 1: the run writes the process log (under file number 1)
  QString didascalia;   // the source window's caption, the log's title
};
struct EsitoGenerazione {
  int numeroDoc = 0;  // NUMERO_DOC of the target head
  long numero = 0;    // its number in the series
  EsitoMovInvv movinvv;
};
// One transaction on `cn` (a connection of the article catalog): the source head and
// the lines it touches are locked (another workstation's lock stops it, naming the
// holder), the target head is created and numbered, MovInvv runs, and everything is
// committed, or nothing. 0, or -1 (a refusal in `out.movinvv.avvisi`, a question in
// `domanda`, or a failure already reported). With LogFile the process log is opened
// before the transaction and closed after it, whatever its end, and the user is told
// where it is.
int GeneraDocumento(morvo::db::Connection& cn, const RichiestaGenerazione& in, EsitoGenerazione& out);
