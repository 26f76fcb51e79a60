// The pick of a row's nomenclature code: the list the row-detail window opens on the
// codes that begin with what was typed.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "documents/engine/MdDettaglioRiga.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "platform/db/Connection.h"
#include "tests/support/MotoreTest.h"

using namespace morvo;

namespace {

class NomenclatureTest : public test::MotoreDbTest {};

TEST_F(NomenclatureTest, ThePickListsTheCodesBeginningWithWhatWasTyped) {
  auto anni = connect("ANNI");
  eseguiIn("ANNI", "DELETE FROM tbItNomencl");
  eseguiIn("ANNI", "INSERT INTO tbItNomencl (CODICE, XXX) VALUES ('84714100', 'B'), ('84720000', 'C'), ('84713000', 'A'), "
                   "('84_10000', 'D'), ('18471000', 'E')");
  struct Caso {
    const char* digitato;
    QStringList attesi;
  } casi[] = {{"8471", {"84713000", "84714100"}},
              {"847", {"84713000", "84714100", "84720000"}},
              {"84_", {"84_10000"}},  // the underscore typed is no wildcard
              {"%71", {}},
              {"9", {}}};
  for (const Caso& c : casi) {
    const ElencoUsoXXX e = ElencoSeekXXXRs("Nomenclature", NomenclatureDa(c.digitato), ContestoDitta());
    ASSERT_TRUE(e.valido);
    const db::Result r = anni->execute(e.sql.sql, e.sql.params);
    QStringList codici;
    for (int i = 0; i < r.rows(); ++i) codici << r.text(i, r.column("CODICE"));
    codici.sort();  // the list keeps the table's own order: only which codes it holds is its rule
    EXPECT_EQ(codici, c.attesi) << c.digitato;
  }
}

}  // namespace
