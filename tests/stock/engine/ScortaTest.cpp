// The stock's held-back writes and the statements sent beside them on the same
// connection.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

class ScortaTest : public test::MagazzinoTest {};

// A statement that reads the stock under a name of its own (a view, a function, a
// table of the run filled from it) sees what the transaction has changed and kept
// back, whatever it calls the stock; what was kept is written once.
TEST_F(ScortaTest, AStatementReadingStockUnderAnotherNameSeesTheHeldBackChanges) {
  const long n = articolo("VISTA1");
  strato(n, test::St(10, 0, 0, 10, 7));
  esegui(QStringLiteral("CREATE VIEW %1.giacenze_viste AS SELECT NUMERO AS articolo, QUANTITA AS giacenza FROM %1.tbArt").arg(articoli));
  esegui(QStringLiteral("CREATE FUNCTION %1.giacenza_di(n bigint) RETURNS double precision LANGUAGE sql STABLE AS "
                        "$$ SELECT QUANTITA FROM %1.tbArt WHERE NUMERO = n $$")
             .arg(articoli));
  struct Caso {
    const char* nome;
    QStringList prima;  // statements of the run before the read
    const char* lettura;
  };
  const Caso casi[] = {
      {"a view", {}, "SELECT giacenza FROM giacenze_viste WHERE articolo = $1"},
      {"a function", {}, "SELECT giacenza_di($1)"},
      {"a table of the run",
       {"CREATE TEMP TABLE run_lancio (articolo bigint) ON COMMIT DROP", "INSERT INTO run_lancio VALUES (0)"},
       "SELECT g.giacenza FROM run_lancio r JOIN giacenze_viste g ON g.articolo = r.articolo + $1"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::shared_ptr<db::Connection> cn(connect(articoli).release());
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    const mg::Magazzino m = mg::Magazzino::Di(ContestoDaGlobali(), QString());
    mg::Variazione v;
    v.QUANTITA = 5;
    mg::CambiaContatori(*cn, m, n, v);
    ASSERT_NE(mg::Scorta::Di(*cn), nullptr) << "the change is held back by the stock";
    for (const QString& s : c.prima) cn->execute(s);
    EXPECT_DOUBLE_EQ(cn->execute(QString::fromLatin1(c.lettura), {qlonglong(n)}).value(0, 0).toDouble(), 15);
    // a second change after the read: the first is not written again with it
    v.QUANTITA = 3;
    mg::CambiaContatori(*cn, m, n, v);
    EXPECT_DOUBLE_EQ(cn->execute(QString::fromLatin1(c.lettura), {qlonglong(n)}).value(0, 0).toDouble(), 18);
    // left without commit: the counters stay those of the layers
  }
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT QUANTITA FROM %1.tbArt WHERE NUMERO = $1").arg(articoli), {qlonglong(n)}).toDouble(), 10);
}

}  // namespace
