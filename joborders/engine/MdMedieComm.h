#pragma once
// The average working values of past job orders for a production quote: the job
// orders of the quote's product over a range of years, each with the hours it spent
// on every work centre of the quote and its two cost figures; and, on confirmation,
// the averages written into the quote's working rows (hours and price) and its
// header's two costs, all in one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "joborders/engine/MdComm.h"
#include "platform/db/Connection.h"

namespace commesse {

// The work centres of the quote, in the order they first appear among its working
// rows (code and description): the grid's columns.
struct CentroMedie {
  long codice = 0;
  QString descrizione;
};

// The slots of the centres of working rows walked in their order.
QList<CentroMedie> CentriDelPreventivo(const QList<CentroMedie>& righeLavorazione);

// What the extraction filters on.
struct FiltroMedie {
  QString prodotto;     // CODPROD begins with it (as typed: "%" and "_" are themselves)
  QString stato;        // EVASO equals it (empty: any)
  // The conformity filter: none, the first entry (no value, blank or the text of code
  // 0) or the second (the text of code 1).
  enum class Conformita { Nessuna, Prima, Seconda } cnc = Conformita::Nessuna;
  QString testoConforme, testoNonConforme;
  long cliente = 0;     // CODICE_CF (0: any)
};

// One extracted job order: the grid's line.
struct RigaMedie {
  QString anno;  // two digits
  long numeroDoc = 0;
  long codiceCF = 0;
  QString nominativo, inizio, fine, prodotto;
  double qtaProd = 0;
  QVector<double> valori;  // ten: the hours of each centre, then COSTOMEDIO and COSTIVARI, 0 when not above 0
};

// The job orders of every year from `annoDa` to `annoA` (two digits, the later year
// not before the earlier), each year's tables read in one statement: working rows of
// the job orders that meet the filter, summed by centre. A year whose tables are not
// there ends the extraction, the lines already read kept (`fermata` set). Message 269
// when `annoDa` is after `annoA`; a product with more than eight centres is refused
// with message 9915 (the two costs must follow them among ten columns).
struct EsitoMedie : EsitoOperazione {
  bool fermata = false;
  QList<RigaMedie> righe;
};
int EstraeComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& annoDa, const QString& annoA,
               const FiltroMedie& f, const QList<CentroMedie>& centri, EsitoMedie& out);

// The averages of the lines written into the quote `numeroDoc`: its working rows
// (`sqz`, in the order they are shown, each paired with the centre of the same
// place) take the average hours of their centre as their three quantities and, when
// that average and their base price are not 0, their price in the quote's price
// mode; the header takes the average COSTOMEDIO and COSTIVARI. Before anything is
// written, a quote whose working rows are not one per centre in the centres' order,
// or that has more than eight centres, is refused (message 9915). Under the record
// locks of the rows and the header, in one transaction. 0, or -1 (a refusal in
// `rifiuto`: 145 no line; a failure in `errore`).
struct EsitoConfMedie : EsitoOperazione {};
int ConfMedie(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc,
              const QVector<qlonglong>& sqz, const QList<CentroMedie>& centri, const QList<RigaMedie>& righe, bool ricarScon,
              EsitoConfMedie& out);

}  // namespace commesse
