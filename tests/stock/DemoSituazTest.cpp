// The demo's stock situation: its layers and detail rows keep the counters' rules,
// and it has what the stock windows show (negative layers, both kinds of
// commitment, open orders over the year, in two warehouses).
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "stock/engine/MdSituaz.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {
namespace {

class DemoSituazTest : public MorvoDbTest {};

TEST_F(DemoSituazTest, TheDemoLayersKeepTheirCountersAndShowEveryCase) {
  usaDemo();
  auto admin = connect();
  auto cn = connect("ARTICOLI");
  const auto conta = [&](const QString& sql) { return cn->execute(sql).value(0, 0).toInt(); };
  for (const char* s : {"", "2"}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(ControllaStrati(*cn, ContestoDaGlobali(), s).isEmpty());
    EXPECT_GT(conta(QString("SELECT count(*) FROM tbSituaz%1 WHERE QUANTITA < 0").arg(s)), 0);
    EXPECT_GT(conta(QString("SELECT count(*) FROM tbSituaz0 WHERE RIFMAG = '%1'").arg(s)), 0);
  }
  EXPECT_EQ(conta("SELECT count(DISTINCT TIPO) FROM tbImpProd WHERE TIPO IN ('L', 'C')"), 2);
  // Open order rows in at least four months of the year, supplier orders of both warehouses.
  EXPECT_GE(conta("SELECT count(DISTINCT substr(r.DATACONS, 3, 2)) FROM moviment.tbMovvOF r "
                  "JOIN moviment.tbMovOF t ON t.NUMERO_DOC = r.NUMERO_DOC WHERE t.RUNDOC = 0 AND r.RUN = 0") +
                conta("SELECT count(DISTINCT substr(r.DATACONS, 3, 2)) FROM moviment.tbMovvOC r "
                      "JOIN moviment.tbMovOC t ON t.NUMERO_DOC = r.NUMERO_DOC WHERE t.RUNDOC = 0 AND r.RUN = 0"),
            4);
  EXPECT_EQ(conta("SELECT count(DISTINCT COALESCE(DEPOSITO, 0)) FROM moviment.tbMovOF WHERE RUNDOC = 0"), 2);
  cn.reset();
  admin.reset();
  db::DrainPool();
}

}  // namespace
}  // namespace morvo::test
