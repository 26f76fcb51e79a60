#pragma once
// The opener of the job-order window and the wiring of its menu tools.
#include <QString>

namespace morvo {
class MainFrame;
}

// Opens a job-order ("C") or production-quote (any other kind) window of a variant
// (0 the menu, 1 analytic, 2 contracts, 22 one customer, 23 one document of the
// year given), with its caption. `filter` is the customer's or document's key for
// variants 22 and 23, rewritten into the condition the window applies. A window
// whose list cannot be opened is not kept.
void ApriComm(const QString& kind, int variant, const QString& caption, morvo::MainFrame* main, QString& filter,
              const QString& year);
// The main window's tools "Commesse" and "Preventivi Produz." (right C5).
void RegistraCommesse();
