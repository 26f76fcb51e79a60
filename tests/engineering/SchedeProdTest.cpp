// The production sheets driven as a user drives them.
#include <gtest/gtest.h>

#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

class SchedeProdTest : public test::IngegneriaTest {};

TEST_F(SchedeProdTest, TheWindowOpensOnEverySheet) {
  NomUtente = "ADMIN";
  frmProdArt* w = new frmProdArt();
  ASSERT_EQ(VisAnalisiSdPrd(w, 0, QString(), QString(), false, nullptr), 0);
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 3);
  chiudi(w);
}

}  // namespace
