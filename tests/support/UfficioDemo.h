#pragma once
// The office of the window tests on the demo: the demo company, the user VERDI signed
// up and working at PC-UFFICIO with the dictionary open, the working date 15-03-26 of
// year 26, one workstation, two decimals, the card tab's captions. `cn` is a connection
// of the test's own beside the program's.
#include <memory>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"

namespace morvo::test {

class UfficioDemo : public MorvoDbTest {
 protected:
  void SetUp() override {
    // A refusal that must come at once cannot pass for one that waited.
    db::LockWaitMs = 30000;
    MorvoDbTest::SetUp();
    usaDemo();
    cn = connect();
    CreaUtenteTest(*cn, "VERDI", "verdi-2026");
    apriDizionario();
    come("VERDI", "PC-UFFICIO");
    DataLav = "150326";
    AnnoSfx = "26";
    CnfNnTerm = 1;
    NumDec = 2;
    TxtScheda = "Scheda";
    TxtSchedaDC = "Scheda (doppio-click)";
  }
  void TearDown() override {
    cn.reset();
    ConnDiz.reset();
    db::DrainPool();
    db::LockWaitMs = 2000;
    MorvoDbTest::TearDown();
  }

  std::unique_ptr<db::Connection> cn;
};

}  // namespace morvo::test
