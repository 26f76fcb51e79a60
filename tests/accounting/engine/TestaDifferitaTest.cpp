// The invoice head's kept changes: whatever name a statement reads the head under, it
// finds the head as changed; a savepoint writes nothing, and going back to one with
// changes kept refuses the invoice.
#include <gtest/gtest.h>

#include <memory>

#include "accounting/engine/TestaDifferita.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

class TestaDifferitaTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    usaDemo();  // the invoices' tables of the year
    cn = connect("FATTURE");
    doc = cn->execute("INSERT INTO fatture.tbMovFV26 (NUMERO, DATA, NOMIN_CF) VALUES ('1', '150326', 'PRIMA') RETURNING NUMERO_DOC").value(0, 0).toLongLong();
    // names the head's table does not go by
    cn->executeScript(
        "CREATE VIEW fatture.v_testa AS SELECT NUMERO_DOC, NOMIN_CF FROM fatture.tbMovFV26;"
        "CREATE FUNCTION fatture.nome_testa(bigint) RETURNS text LANGUAGE sql STABLE AS "
        "$$ SELECT NOMIN_CF::text FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1 $$;");
  }
  // The head opened with its changes kept by `d`.
  std::unique_ptr<db::Recordset> apri(const std::shared_ptr<TestaDifferita>& d) {
    auto testa = std::make_unique<db::Recordset>();
    testa->OpenParams("SELECT * FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {doc}, *cn);
    testa->MoveFirst();
    cn->setDeferred(d);
    testa->SetWriteSink([d](db::Recordset::Change& c) { return d->aggiungi(c); });
    return testa;
  }
  std::unique_ptr<db::Connection> cn;
  qlonglong doc = 0;
};

TEST_F(TestaDifferitaTest, AStatementFindsTheHeadChangedWhateverNameItReadsItBy) {
  const struct {
    const char* come;
    QString sql;
  } casi[] = {
      {"the table", "SELECT NOMIN_CF FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1"},
      {"a view", "SELECT NOMIN_CF FROM fatture.v_testa WHERE NUMERO_DOC = $1"},
      {"a function", "SELECT fatture.nome_testa($1)"},
  };
  int n = 0;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.come);
    db::Transaction tx(*cn);
    const auto d = std::make_shared<TestaDifferita>("fatture.tbmovfv26");
    auto testa = apri(d);
    const QString nome = QStringLiteral("CAMBIATA %1").arg(++n);
    testa->SetValue("NOMIN_CF", nome);
    testa->Update();
    EXPECT_TRUE(d->pending()) << "kept, not written yet";
    EXPECT_EQ(cn->execute(c.sql, {doc}).text(0, 0), nome);
    EXPECT_FALSE(d->pending());
    d->chiudi();
    tx.commit();
    cn->setDeferred(nullptr);
  }
  EXPECT_EQ(cn->execute("SELECT NOMIN_CF FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {doc}).text(0, 0), "CAMBIATA 3");
}

TEST_F(TestaDifferitaTest, ASavepointWritesNothingAndGoingBackToItRefusesTheInvoice) {
  db::Transaction tx(*cn);
  const auto d = std::make_shared<TestaDifferita>("fatture.tbmovfv26");
  auto testa = apri(d);
  testa->SetValue("NOMIN_CF", "SECONDA");
  testa->Update();
  {
    db::Transaction sp(*cn);
    EXPECT_TRUE(d->pending()) << "the savepoint did not write it";
  }  // back to the savepoint: what was kept is lost
  EXPECT_THROW(d->chiudi(), MorvoError);
  tx.rollback();
  cn->setDeferred(nullptr);
  // written by a statement inside a savepoint, then gone back to: lost too
  db::Transaction tx2(*cn);
  const auto d2 = std::make_shared<TestaDifferita>("fatture.tbmovfv26");
  auto testa2 = apri(d2);
  {
    db::Transaction sp(*cn);
    testa2->SetValue("NOMIN_CF", "TERZA");
    testa2->Update();
    cn->execute("SELECT 1");
    EXPECT_FALSE(d2->pending());
  }
  EXPECT_THROW(d2->chiudi(), MorvoError);
  tx2.rollback();
  cn->setDeferred(nullptr);
  EXPECT_EQ(cn->execute("SELECT NOMIN_CF FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {doc}).text(0, 0), "PRIMA");
}

}  // namespace
}  // namespace morvo::test
