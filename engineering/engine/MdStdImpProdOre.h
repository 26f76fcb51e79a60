#pragma once
// The hours of a period between two time boxes ("from" and "to") of the production
// helpers: the times checked for the user's country, the hours with four decimals,
// the minimum of billable hours, and the cost of the period. Plain (the hours as
// text) or bound to a record (the period's date-times, the hours and the cost written
// into named fields). The arithmetic alone: the windows' part (the boxes, their masks
// for the country, the message) is engineering/windows/MdOreBox.h.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/EsitoOperazione.h"

struct IngressoOre {
  QString inizio, fine;          // the boxes' texts, "hhmm" (US: followed by "AM"/"PM")
  QString data;                  // six digits; empty: the working date
  bool legato = false;           // record-bound
  QString tagInizio, tagFine;    // the record's date-time fields the boxes name
  QString campoInizio;           // the field the start box is bound to (DataField)
  QString bersaglio;             // plain: empty; bound: the field of the hours
  std::optional<QString> costo;  // none: no costing; "": with price; other: the mark only
  double minimo = 0;             // minimum billable hours, 0 none
  QVariantMap record;            // the record's fields as read (bound mode)
};

// The refusal 223: a time out of range, nothing written.
struct EsitoOre : EsitoOperazione {
  QString inizio, fine;    // the boxes as they end (capitals, US "AM" added, the minimum)
  QString ore;             // plain mode: the hours as text; empty: none
  QVariantMap scritti;     // bound mode: the fields to write
};

// The rules of the issue of hours of a recorded period; IT and every country but the
// US follow the same rules (24 hours, "dd/mm/yy hh:mm:ss").
EsitoOre CalcolaOre(const ContestoDitta& ditta, const IngressoOre& in);
