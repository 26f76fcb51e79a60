#pragma once
// The working rows of a job order or production quote made from a work centre: what
// the working sheet composes (the centre with its labour type and unit cost, the
// hours typed or computed from a start and an end time, the date, an article, the
// operators, the periods that repeat the rows) written as one working row per
// operator and period, each followed by the centre's note for a job order, all in one
// transaction; and the sheet's own readings (the labour types of a centre with their
// numbers, the cost of one of them, the hours of a period).
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdRigheComm.h"
#include "platform/db/Connection.h"

namespace commesse {

// One labour type of a work centre: its number (1 to 10, the column pair TIPOLAVk /
// COSTOLk it comes from) and its name.
struct TipoLavoro {
  int numero = 0;
  QString nome;
};
// The labour types of a centre's row that have a name, in the order of their numbers;
// each keeps its own number, gaps or not.
QList<TipoLavoro> TipiLavoro(const QList<QVariant>& nomi);
// The cost COSTOLk of labour type k of centre `centro` (ARTICOLI's tbCC, the code a
// value), read from the column's digits; empty when there is no such centre. A k
// outside 1 to 10 is refused.
std::optional<Denaro> CostoTipoLavoro(morvo::db::Connection& cn, const ContestoDitta& ditta, long centro, int k);

// The hours of a period from its start and end times ("hhmm", shown "hh:mm"; in the
// US "hhmm" followed by "AM" or "PM", "AM" when missing) on a date (six digits, empty
// for the working date): minutes / 60 rounded to four decimals, at least `minimo`
// hours when fewer (a negative period keeps its value).
// The refusal 223: a time out of range.
struct OrePeriodo : EsitoOperazione {
  bool vuoto = false;     // a time missing: no hours
  double ore = 0;
};
OrePeriodo CalcolaOre(const ContestoDitta& ditta, const QString& inizio, const QString& fine, const QString& data, double minimo);

// The operators a sheet picks from (ARTICOLI's tbOperat), by name.
CondizioneSql ListaOperatori();

// The total of the sheet: unit cost times quantity, exact, at the price decimals.
Denaro TotaleScheda(const ContestoDitta& ditta, const Denaro& costo, double quantita);

struct OperatoreScheda {
  long codice = 0;
  QString nome;
  std::optional<Denaro> costo;  // the operator's unit cost, with "Costo Operatore"
};

enum class Periodo { Giorno, Settimana, Mese, Bimestre, Trimestre, Quadrimestre, Semestre };
// The date of the next period.
QDate PeriodoSeguente(const QDate& data, Periodo p);

// What the working sheet hands to the insertion.
struct SchedaLavoro {
  QDate data;                  // the first date
  long centro = 0;             // 0: none chosen
  QString descrizione;         // the centre's description
  int tipoLavoro = 0;          // the labour type's own number (1 to 10), 0 none
  QString nomeTipo;            // its name
  bool nomeDaTipo = false;     // "...": the labour type names the row
  Denaro costo;                // unit cost
  double quantita = 0;         // hours
  QString oraInizio, oraFine;  // as the time boxes hold them, "hhmm"
  QString testoInizio, testoFine;  // the time boxes' tool tips
  bool costoOperatore = false; // each operator's row takes its own cost
  QList<OperatoreScheda> operatori;
  long articolo = 0;
  QString codiceArticolo;
  double qtaArticolo = 0;
  QString codds, coddssp, coddsvr, posizione;
  QString nota;                // the centre's note: a row of its own after each working row (job orders)
  QString unita;               // the centre's unit
  int tipp = 0;
  QString pcpart, analit;
  long centroCosto = 0;
  double sconRicar = 0;        // the customer's rate at this centre
  bool escluso = false, noEvasione = false;
  bool periodicita = false;
  Periodo periodo = Periodo::Mese;
  int periodi = 1;
  bool fineMese = false;       // every date at the last day of its month
};

struct IngressoLavorazioni {
  Tabelle t;
  long numeroDoc = 0;
  // The VAT and the price mode of the card as it is being edited (TestaRigheDi of its
  // header, saved or not): the rows take them as the line entry's rows do.
  TestaRighe testa;
  // A current row without code and description that the first working row fills.
  qlonglong rigaVuota = 0;
  // The last day of a date's month; needed when the sheet asks for it.
  std::function<QDate(const QDate&)> fineMese;
};
// The refusal (`rifiuto`): 676 no centre, 677 no number of periods, 222 no date; nothing written.
struct EsitoLavorazioni : EsitoOperazione {
  QList<qlonglong> righe;      // the rows written, in their order
};
// The rows of the sheet, in one transaction on `cn` (the document's catalog): priced
// in the card's price mode with its VAT, the analytic account's data read from
// CONTAB's tbXPConti, the empty current row filled and the others added. A failure
// writes nothing. 0, or -1 (a refusal in `rifiuto`, a failure in `errore`).
int InsLavCentro(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoLavorazioni& in, const SchedaLavoro& s,
                 EsitoLavorazioni& out);

}  // namespace commesse
