#include <gtest/gtest.h>

#include <QStringList>
#include <QVector>

#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "platform/db/Transaction.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// A small operation of the engine's shape: it writes two rows in one transaction and
// asks before each (3, then 76); a No to either gives it up with nothing written. A
// quantity not above zero is refused before anything is asked.
struct EsitoDueRighe : EsitoOperazione {
  int scritte = 0;
};

int ScriviDueRighe(db::Connection& cn, int quantita, const Risposte& risposte, EsitoDueRighe& out) {
  if (quantita <= 0) {
    out.rifiuta(10401, QStringLiteral("quantità non valida"));
    return -1;
  }
  LetturaRisposte lettura(risposte);
  db::Transaction t(cn);
  for (const int domanda : {3, 76}) {
    cn.execute(QStringLiteral("INSERT INTO tbProva (QUANTITA) VALUES ($1)"), {quantita});
    const std::optional<bool> si = lettura.prossima(domanda);
    if (!si) {
      out.domanda = domanda;
      return -1;  // the transaction rolls back: asked with none open
    }
    if (!*si) return -1;
  }
  t.commit();
  out.scritte = 2;
  return 0;
}

class ChiediERipetiTest : public test::MorvoDizTest {
 protected:
  void SetUp() override {
    MorvoDizTest::SetUp();
    cn = connect("ARTICOLI");
    cn->executeScript("CREATE TABLE tbProva (QUANTITA integer)");
  }
  void TearDown() override {
    cn.reset();
    MorvoDizTest::TearDown();
  }
  int righe() { return cn->execute(QStringLiteral("SELECT count(*) FROM tbProva")).value(0, 0).toInt(); }

  // Runs the operation through the loop with the given answers, recording each question
  // as it is asked and whether a transaction was open on the operation's connection.
  int esegui(int quantita, QVector<bool> rispondi, QVector<int>& chieste, EsitoDueRighe& out) {
    ChiedenteDiProva chiedente([&](int numero, const QString&) {
      chieste.append(numero);
      EXPECT_FALSE(cn->inTransaction()) << "question " << numero << " asked inside the transaction";
      return rispondi.isEmpty() ? false : rispondi.takeFirst();
    });
    Risposte risposte;
    return ChiediERipeti(risposte, out, [&] { return ScriviDueRighe(*cn, quantita, risposte, out); });
  }

  std::unique_ptr<db::Connection> cn;
};

TEST_F(ChiediERipetiTest, BothAnswersReachTheOperationInTurn) {
  QVector<int> chieste;
  EsitoDueRighe out;
  EXPECT_EQ(esegui(5, {true, true}, chieste, out), 0);
  EXPECT_EQ(chieste, (QVector<int>{3, 76}));
  EXPECT_EQ(out.scritte, 2);
  EXPECT_EQ(righe(), 2);
}

TEST_F(ChiediERipetiTest, NoToEitherQuestionStopsWithNothingWritten) {
  struct Caso {
    QVector<bool> rispondi;
    QVector<int> chieste;
  };
  for (const Caso& c : {Caso{{true, false}, {3, 76}}, Caso{{false}, {3}}}) {
    QVector<int> chieste;
    EsitoDueRighe out;
    EXPECT_EQ(esegui(5, c.rispondi, chieste, out), -1);
    EXPECT_EQ(chieste, c.chieste);
    EXPECT_EQ(out.domanda, 0) << "a No is an answer: nothing is left to ask";
    EXPECT_EQ(righe(), 0);
  }
}

TEST_F(ChiediERipetiTest, RefusalStopsWithoutAsking) {
  boxes->answer(vbOK, QStringLiteral("quantità non valida"));
  QVector<int> chieste;
  EsitoDueRighe out;
  EXPECT_EQ(esegui(0, {true, true}, chieste, out), -1);
  EXPECT_TRUE(chieste.isEmpty());
  EXPECT_EQ(out.rifiuto, 10401);
  EXPECT_EQ(righe(), 0);
  EXPECT_EQ(boxes->pending(), 0) << "the refusal is shown";
}

// A posting meets each question once: one asked again is the operation's fault, told
// as its failure, not asked without end.
TEST_F(ChiediERipetiTest, AQuestionAskedAgainWhereEachIsMetOnceIsAFailure) {
  boxes->answer(vbOK);
  int chieste = 0;
  ChiedenteDiProva chiedente([&](int, const QString&) { return ++chieste > 0; });
  Risposte risposte;
  EsitoOperazione out;
  OpzioniChiedi unaVolta;
  unaVolta.unaVolta = true;
  EXPECT_EQ(ChiediERipeti(risposte, out, [&] {
              out.domanda = 211;
              return -1;
            }, unaVolta),
            -1);
  EXPECT_EQ(chieste, 1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(boxes->pending(), 0) << "the failure is shown";
}

// A question met once per line: the n-th time takes the n-th answer given to it, each
// question counted on its own.
TEST(Risposte, EachTimeAQuestionIsMetTakesItsOwnAnswer) {
  Risposte r;
  r.registra(249, true);
  r.registra(246, false);
  r.registra(249, false);
  LetturaRisposte l(r);
  EXPECT_EQ(l.prossima(249), std::optional<bool>(true));
  EXPECT_EQ(l.prossima(246), std::optional<bool>(false));
  EXPECT_EQ(l.prossima(249), std::optional<bool>(false));
  EXPECT_EQ(l.prossima(249), std::nullopt);
  EXPECT_EQ(l.prossima(248), std::nullopt);
  EXPECT_EQ(r.volte(249), 2);
}

// The one icon rule and the text a question is asked in: the message's with what it
// names under it, or the engine's own.
TEST_F(ChiediERipetiTest, IconAndTextOfAQuestion) {
  EXPECT_EQ(StileDomanda(76), vbYesNo | vbExclamation);
  EXPECT_EQ(StileDomanda(249), vbYesNo | vbQuestion);
  EsitoOperazione e;
  e.domanda = 76;
  EXPECT_EQ(TestoDomanda(e), DizionMsg(76));
  e.argomentiDomanda = {DizionMsg(254)};
  EXPECT_EQ(TestoDomanda(e), DizionMsg(76) + "\n\n[" + DizionMsg(254) + "]");
  e.testoDomanda = QStringLiteral("testo del motore");
  EXPECT_EQ(TestoDomanda(e), QStringLiteral("testo del motore"));
}

}  // namespace
