#pragma once
// The answer of a check that can also fail. The older procedures give 0 / -1 and
// fold a failure into one of the two; their cores give the three apart, and new code
// uses the cores.
enum class Esito {
  Si,     // the file exists, the table exists, the program ended in time
  No,     // the file is missing, the table is absent, the program still runs
  Guasto  // the check itself failed (already reported to the user)
};
