#pragma once
// What the journal posting of documents shares: the result its procedures hand back
// (the question to ask, the messages to show once the transaction has ended, the
// refusal), the names of the accounting tables of a year, and the balance check a
// registration must pass before the transaction that wrote it may commit.
//
// The posting runs inside the caller's transaction, on the caller's connection (the
// connection of the operation that writes the document): an invoice and its
// registration are written together or not at all. Each procedure works in a
// savepoint of its own, so that a refusal or a failure leaves nothing of the
// registration whatever the caller does next; the caller rolls its transaction back
// on -1. Nothing is shown here: a question ends the procedure with `domanda` set (the
// caller rolls back, asks, appends the answer to the procedure's `risposte` and runs
// the whole operation again), and `avvisi` are told after the commit.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace morvo::db {
class Recordset;
}  // namespace morvo::db

// The question is 211 or 112; a refusal (bad input: nothing written) has its number
// in `rifiuto` and its one message in `avvisi`. Each notice of the posting is a
// message: its whole text in the user's language (the dictionary's text and what it
// names) with its number beside it (`avvisa`), which gives it its icon.
struct EsitoPNota : EsitoOperazione {
  long numReg = 0;                // the registration created, found or rebuilt
  long protocollo = 0;            // its VAT protocol number (0 none)
  bool nessunaModifica = false;   // the registration was left as it was (locked, cause 34, a duplicate)
};

// The year suffix of the journal tables: the given one, or the company's AnnoSfx.
// Anything but two digits is refused (MorvoError).
QString AnnoPN(const ContestoDitta& ditta, const QString& anno);
// A yearly table of the company's CONTABPN ("tbPNota", "tbPNotaa", "tbRegIva",
// "tbRitAcc", "tbIntra" and the year), checked and quoted; `chiave` the same
// unquoted, as the record locks name it.
QString TabellaPN(const ContestoDitta& ditta, const QString& stem, const QString& anno);
QString ChiavePN(const ContestoDitta& ditta, const QString& stem, const QString& anno);
// A table of the company's CONTAB, ANNI or CLIENTI catalog, or of the shared VARIE, checked and quoted.
QString TabellaDi(const ContestoDitta& ditta, Db db, const QString& table);

// A party's own account from a master account of the model: its first two
// characters, "1" for a foreign party ("0" otherwise) and the party code in seven
// digits ("3000000123").
QString ContoCF(const QString& mastro, bool estero, long codice);

// How a document is named in the messages: "15/A del 150326".
QString NomeDocumento(const ContestoDitta& ditta, const QVariant& numero, const QVariant& numeroBis, const QString& data);

// The balance of a registration: the debit lines, the credit lines and the head's
// DARE and AVERE must all be the same amount at the currency's decimals. Read on
// `cn`, inside the transaction that wrote it. Throws RifiutoPNota (message 9925,
// naming the document and the difference) when they differ.
void VerificaQuadratura(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, long numReg,
                        const QString& documento);

// A registration line as the procedures build it (tbPNotaa of the year).
struct RigaPN {
  qlonglong sqz = 0;             // 0: a line still to be added
  QString conto, descr1, descr2;
  QString lato = QStringLiteral("D");  // "D" debit, "A" credit
  QVariant importo, importo1;    // the debit and the credit amount as stored (Null: none)
  QString nota;
  int profess = 0;
  bool cancellata = false;
  bool dare() const { return lato != QLatin1String("A"); }
  // The amount of the line's side.
  Denaro valore() const;
  void imposta(const Denaro& d);
};
// The lines as the json the statements read them from (json_populate_recordset over
// the lines table): with their SQZ for the lines that exist, without for new ones.
QString JsonRighe(const QVector<const RigaPN*>& righe, bool conSqz);

// How the procedures read the rows they are given: a field of a recordset's current
// row or of a result's row (Null when there is none), a whole number, a trimmed text.
namespace pnota {
QVariant campo(const morvo::db::Recordset& rs, const char* f);
QVariant campo(const morvo::db::Result& r, const char* f, int riga = 0);
int intero(const QVariant& v);
QString testoT(const QVariant& v);
}  // namespace pnota

// Bad input met by a procedure: its message, and nothing written.
struct RifiutoPNota {
  int numero = 0;
  QString testo;
};
// A question met by a procedure: the operation ends to ask it.
struct DomandaPNota {
  int numero = 0;
};

// A refusal's whole text: the message (with what it names) and the note that the
// document was not written.
RifiutoPNota Rifiuto(const ContestoDitta& ditta, int numero, const QString& nomina = QString());

// The savepoint of a procedure: a transaction nested in the caller's (its savepoint
// goes to the server with the procedure's first batch, no round trip of its own),
// rolled back when the procedure gives -1, released otherwise, the caller's commit
// writing it.
class PuntoPNota {
 public:
  explicit PuntoPNota(morvo::db::Connection& cn) : cn_(cn), tx_(cn) {}
  // A batch of the procedure.
  morvo::db::Batch batch() { return morvo::db::Batch(cn_); }
  // Back to the savepoint.
  void annulla() { tx_.rollback(); }
  void conferma() { tx_.commit(); }

 private:
  morvo::db::Connection& cn_;
  morvo::db::Transaction tx_;
};

// What the postings of one run of documents (a batch invoicing) read of the tables the
// run does not write: the cause with its register, model lines and the head's columns,
// the posting links, the registers, the chart's accounts. Read by the first posting
// that needs them and kept for the run, so that every later one reads only what is its
// own; the run makes one and drops it when it ends (the next run reads them again). A
// posting given none reads them each time.
struct LetturePNota {
  struct Causa {
    morvo::db::Result causa, registro, modello, vincoli, contro, sagoma;
  };
  QHash<QString, std::shared_ptr<const Causa>> cause;  // by year, cause and counterpart
  std::shared_ptr<const morvo::db::Result> vincoli, registri;
  QHash<QString, std::shared_ptr<const morvo::db::Result>> conti;  // by the accounts asked for
};

// Runs a procedure of the posting on `cn`: inside the caller's transaction (there
// must be one), in a transaction of its own nested in it that a refusal, a question or
// a failure rolls back. `nome` names the procedure. 0 done; -1 with `out` telling why.
int EseguiPNota(morvo::db::Connection& cn, const QString& sezione, const QString& nome, EsitoPNota& out,
                const std::function<int(Sezione&, PuntoPNota&)>& corpo);

// The balance check of VerificaQuadratura as a statement of a batch ($1 the
// registration), and the judgement of its row.
QString SqlQuadratura(const ContestoDitta& ditta, const QString& anno);
void GiudicaQuadratura(const morvo::db::Result& r, const ContestoDitta& ditta, const QString& documento);

// The rows of a result as a recordset of their own, in memory (no table behind it,
// positioned on its first row): what the procedures that work on a recordset's
// current row are given.
void RecordsetDa(const morvo::db::Result& r, morvo::db::Recordset& rs);
