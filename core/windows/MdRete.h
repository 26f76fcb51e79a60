#pragma once
// The network retry rule of the windows: a step that fails because the server went
// away is tried again, and the user is asked whether to go on trying.
#include <QString>
#include <functional>

#include "platform/sys/MorvoError.h"

// The pause between network retries: lets the window system run, waits
// Int(TimeoutCmd / divisor) + extra tenths of a second, lets it run again.
void PausaRete(int divisor, int extra);
// Test hook: called instead of the wait with the number of tenths.
inline std::function<void(int)> PausaReteHook;

// The network retry rule for one call. `attempt` runs the step that may fail with
// E_FAIL; the rule retries, asks the user and reports as the installation's
// switches say. Returns 0 when the step succeeded, -1 when the user or the rule
// gave up (`askedNone` is set when the rule showed its one box instead of asking),
// and rethrows any error that is not a network failure.
struct RetryText {
  QString detail;      // what failed where (the server's text, the path): for the log only
  bool silent = false; // give up without the question
  bool alwaysAsk = false;  // ask even when CnfReteTemp is 0
};
int RetryRete(const std::function<void()>& attempt, const std::function<RetryText(const morvo::MorvoError&)>& text,
              bool* askedNone = nullptr);
