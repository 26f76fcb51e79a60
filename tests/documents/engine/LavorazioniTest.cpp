// A working row's step: the time and cost it reaches, awkward amounts kept exact.
#include <gtest/gtest.h>

#include "documents/engine/MdLavorazioni.h"

namespace morvo::test {
namespace {

TEST(LavorazioniTest, AStepAddsOrTakesAwayTheTimeAndTheExactCost) {
  // vistaTempo says what v means. In the time view it is hours, priced at costoUnita: 10 + 0.3333
  // x 19.99 = 16.662667. In the cost view it is money, so the unit cost of 50 is ignored and the
  // time stays 2.
  struct Caso {
    const char* nome;
    double tempo;
    const char* costo;  // before
    bool vistaTempo, aggiunge;
    const char *v, *costoUnita;
    double tempoDopo;
    const char* costoDopo;
  };
  const Caso casi[] = {
      {"0.1 + 0.2 of cost", 0, "0.1", false, true, "0.2", "0", 0, "0.3"},
      {"1001 hours at 0.005", 0, "0", true, true, "1001", "0.005", 1001, "5.005"},
      {"a third of an hour at 19.99", 1, "10", true, true, "0.3333", "19.99", 1.3333, "16.662667"},
      {"0.1 off 0.3 of cost", 2, "0.3", false, false, "0.1", "50", 2, "0.2"},
      {"more taken away than there is", 1, "20", true, false, "3", "19.99", 0, "0"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const StatoLavorazione prima{c.tempo, Denaro::DaTesto(c.costo), 0};
    const StatoLavorazione dopo =
        PassoLavorazione(prima, c.vistaTempo, c.aggiunge, Fattore::DaTesto(c.v), Denaro::DaTesto(c.costoUnita), false);
    // The last case takes 3 hours from 1 and 59.97 from 20, and both stop at zero instead of going
    // negative.
    EXPECT_DOUBLE_EQ(dopo.tempo, c.tempoDopo);
    // The cost is compared as text, so 5.005 must come out with its third decimal, neither rounded
    // to cents nor carrying a binary tail.
    EXPECT_EQ(dopo.costo.testo(), c.costoDopo);
    EXPECT_EQ(dopo.stato, 1);
  }
  EXPECT_EQ(PassoLavorazione({}, true, true, Fattore::DaTesto("1"), Denaro::DaTesto("1"), true).stato, 2);
}

TEST(LavorazioniTest, TheCostLimitIsPassedOnlyBeyondItExactly) {
  const StatoLavorazione s{0, Denaro::DaTesto("0.1"), 1};
  const LimiteLavorazione limite{0, Denaro::DaTesto("0.3")};
  // 0.1 + 0.2 reaches 0.3: not beyond it (its doubles would be).
  EXPECT_FALSE(PassaLimite(s, false, Fattore::DaTesto("0.2"), limite));
  EXPECT_TRUE(PassaLimite(s, false, Fattore::DaTesto("0.2001"), limite));
  // The time view measures the time against the planned time.
  EXPECT_TRUE(PassaLimite({2, Denaro(), 1}, true, Fattore::DaTesto("1.5"), {3, Denaro::DaTesto("1000")}));
  // 2 + 1 hours only equals the planned 3, so it is within the limit, and the zero cost limit
  // plays no part in the time view.
  EXPECT_FALSE(PassaLimite({2, Denaro(), 1}, true, Fattore::DaTesto("1"), {3, Denaro()}));
}

}  // namespace
}  // namespace morvo::test
