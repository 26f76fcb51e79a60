#pragma once
#include <QString>

// The month of the last invoice that carried a party's collection charge: written
// into the party when the invoice that took it is saved, in the transaction of that
// save (ScriviMeseRiba), never while the invoice is still being edited.
struct MeseRibaCF {
  QString catalog;   // CLIENTI catalog of the company
  QString table;     // "tbClienti" or "tbFornitori"
  int code = 0;      // the party
  QString monthKey;  // month and four-digit year
};
