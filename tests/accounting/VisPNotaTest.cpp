// The window's side of a posting: a question ends a run and is asked, the operation
// runs again with the answer under the question's number, and the messages come after.
#include <gtest/gtest.h>

#include "accounting/windows/VisPNota.h"
#include "core/engine/MdDiz.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {
namespace {

class VisPNotaTest : public MorvoDizTest {};

TEST_F(VisPNotaTest, QuestionsAreAskedBetweenRunsAndTheMessagesToldAfter) {
  // A posting that asks 211, then 112, and goes through with two messages.
  QVector<Risposte> visti;
  const auto operazione = [&](const Risposte& risposte, EsitoPNota& e) {
    visti << risposte;
    for (int domanda : {211, 112})
      if (!risposte.contiene(domanda)) {
        e.domanda = domanda;
        return -1;
      }
    e.avvisa(102, DizionMsg(102) + " '999999'!");
    e.avvisa(104, DizionMsg(104));
    return 0;
  };
  boxes->answer(vbYes, DizionMsg(211).left(20));
  boxes->answer(vbNo, DizionMsg(112).left(20));
  boxes->answer(vbOK, "'999999'");
  boxes->answer(vbOK, DizionMsg(104).left(20));
  EXPECT_EQ(EseguiConDomande(operazione), 0);
  ASSERT_EQ(visti.size(), 3);
  EXPECT_EQ(visti[2].si(211), std::optional<bool>(true));
  EXPECT_EQ(visti[2].si(112), std::optional<bool>(false));
  const auto& b = boxes->boxes();
  ASSERT_EQ(b.size(), 4);
  EXPECT_EQ(b[0].buttons, vbYesNo);
  EXPECT_EQ(b[0].icon, vbQuestion);
  EXPECT_EQ(b[2].icon, vbInformation);
  EXPECT_EQ(b[3].icon, vbQuestion);
  EXPECT_EQ(b[3].buttons, vbOKOnly);
}

TEST_F(VisPNotaTest, ARefusalOrAFailureIsToldOnce) {
  boxes->answer(vbOK, "PVABB");
  EXPECT_EQ(EseguiConDomande([](const Risposte&, EsitoPNota& e) {
              e.rifiuto = true;
              e.avvisa(103, DizionMsg(103) + " 'PVABB'");
              return -1;
            }),
            -1);
  boxes->answer(vbOK, "guasto di prova");
  EXPECT_EQ(EseguiConDomande([](const Risposte&, EsitoPNota& e) {
              e.errore = Errore{MorvoError(5, "Journal", "guasto di prova"), "Sect. GestPNota1()"};
              return -1;
            }),
            -1);
  EXPECT_EQ(boxes->boxes().size(), 2);
}

}  // namespace
}  // namespace morvo::test
