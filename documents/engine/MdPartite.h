#pragma once
// The instalments a user changed by hand in a document's header (its SCADTOT1..5 and
// SCADDAT1..5), carried into the document's instalment rows (ANNI tbSosp, tbSospA)
// and journal open items (tbPartite); and the open items a header's edit leaves to
// be written with the header's own save.
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "documents/engine/MdCalcPg.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// One instalment of a header: its amount (SCADTOT<n>) and its due date (SCADDAT<n>,
// "dd/mm/yy").
struct RataTesta {
  QVariant importo;
  QString data;
};

// CalcPartScad: one instalment of the header into one row, which it locks nothing
// of and does not save. Mode 4 writes an instalment row (TOTXXX, TOTVALUTA at the
// row's exchange rate, TOTSALDO, DATA_SCAD "dd/mm/yy"), mode 3 a journal open item
// (DARE, or AVERE for the supplier side `lato` 1, TOTDOC, TOTVALUTA, DATA_SCAD in
// six digits); both ACCONTO and ABBUONO 0. The instalment's number is the row's
// NUMRATA. 0, or -1 with the error.
int CalcPartScad(int modo, const RataTesta& rata, int lato, morvo::db::Recordset& riga, const ContestoDitta& ditta,
                 Errore& errore);

// The instalments of one document header as the user left them: what CalcDocScPr
// writes when the header is saved.
struct RateModificate {
  QString codice;     // the document kind ("10", "11", "13", "14", "33", "38")
  long numero = 0;
  QString numeroBis;  // trimmed; empty: no condition on it
  QString data;       // the document date text
  std::array<RataTesta, 5> rate;
};
// The header's current instalments and keys.
RateModificate RateDellaTesta(const QString& codice, const morvo::db::Recordset& testa);

// CalcDocScPr: the instalments 1 to 5 of the document's rows of tbSosp (tbSospA for
// kind 11), then of its journal open items, each from the header's instalment of its
// number; the walk stops at the first instalment whose amount is 0 or empty. The rows
// of both tables are locked first: one that another workstation holds stops it
// whole, naming the holder, and nothing is written. Runs inside the caller's
// transaction on `cn`. 0, or -1 with the error.
int CalcDocScPr(morvo::db::Connection& cn, const ContestoDitta& ditta, const RateModificate& rate, Errore& errore);

// The open-item work a header's satellite leaves to the header's save, in order:
// schedules rebuilt (CalcPg plans) and instalments edited by hand.
class ScadenzeInSospeso {
 public:
  void aggiungi(const PianoScadenze& piano) { lavori_.append({piano, std::nullopt}); }
  void aggiungi(const RateModificate& rate) { lavori_.append({std::nullopt, rate}); }
  void aggiungi(const ScadenzeInSospeso& altre) { lavori_ += altre.lavori_; }
  bool vuoto() const { return lavori_.isEmpty(); }
  int quanti() const { return int(lavori_.size()); }
  void svuota() { lavori_.clear(); }

  // Writes it all on `cn`, inside the transaction that saves the header. 0, or -1
  // with the error (the caller rolls the save back). `messaggi` as ScriviPianoScadenze.
  int Scrivi(morvo::db::Connection& cn, const ContestoDitta& ditta, QVector<int>& messaggi, Errore& errore) const;

 private:
  struct Lavoro {
    std::optional<PianoScadenze> piano;
    std::optional<RateModificate> rate;
  };
  QVector<Lavoro> lavori_;
};
