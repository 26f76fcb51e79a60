// The supplier-order issue's arithmetic and checks: a proposal's total from price,
// factor and discounts, the first discount that gives a typed total (a factor of 0 or
// none counting as 1), the refusals before anything is priced, the kind a plan's
// earlier issue fixes.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "planning/engine/MdOForn.h"

using namespace morvo;

namespace {

// Adds nothing to its base; it gives the database test a suite name of its own, because GoogleTest
// does not allow TEST and TEST_F to share one. The arithmetic below runs without a database.
class OFornTest : public test::MagazzinoTest {};

TEST(OForn, TheTotalAndTheDiscountOfARow) {
  // Quantity, price, factor, first discount, then the two further discounts, which are null unless
  // given. The factor is a QVariant so that "none" can be told from 0.
  const auto riga = [](double q, double p, QVariant v, double s, QVariant s1 = {}, QVariant s2 = {}) {
    return RigaOForn{q, Denaro::Di(p), std::move(v), s, std::move(s1), std::move(s2)};
  };
  struct Totale {
    const char* nome;
    RigaOForn r;
    int noFatMlt;
    bool dc;
    double atteso;
  } totali[] = {
      {"quantity times price", riga(2, 100, 1, 0), 0, false, 200},
      {"a factor of 0 counts as 1", riga(2, 100, 0, 0), 0, false, 200},
      {"no factor counts as 1", riga(2, 100, QVariant(), 0), 0, false, 200},
      {"the factor multiplies the price", riga(1, 100, 1.5, 0), 0, false, 150},
      {"three discounts in cascade", riga(1, 100, 1, 10, 10, 10), 0, false, 72.9},
      {"an empty second discount is left out", riga(1, 100, 1, 10, QVariant(), 50), 0, false, 45},
      {"switch 4: not by the quantity", riga(3, 100, 1, 0), 4, false, 100},
      {"the quantity first, then the discounts", riga(3, 10, 1, 10), 0, true, 27},
      {"no quantity, no total", riga(0, 100, 1, 0), 0, false, 0},
      {"no price, no total", riga(2, 0, 1, 0), 0, false, 0},
      {"the unit value rounded, then times the quantity", riga(3, 0.333, 1, 0), 0, false, 0.99},
      {"with the quantity first, rounded once", riga(3, 0.333, 1, 0), 0, true, 1.0},
  };
  // Compared as Denaro, to two decimals. The last two rows show what dc changes: without it 0.333
  // is rounded to 0.33 and three make 0.99; with it 3 x 0.333 = 0.999 is rounded once to 1.00. In
  // the cascade 100 becomes 90, 81, then 72.9.
  for (const Totale& t : totali) EXPECT_EQ(TotaleOForn(t.r, t.noFatMlt, t.dc, 2), Denaro::Di(t.atteso)) << t.nome;
  struct Sconto {
    const char* nome;
    double totale;
    RigaOForn r;
    double atteso;
  } sconti[] = {
      {"80 on 100 is 20", 80, riga(1, 100, 1, 0), 20},
      {"with a factor of 0", 80, riga(1, 100, 0, 0), 20},
      {"with no factor", 80, riga(1, 100, QVariant(), 0), 20},
      {"the total reaches the price", 100, riga(1, 100, 1, 0), 0},
      {"above the price", 120, riga(1, 100, 1, 0), 0},
      {"no quantity", 80, riga(0, 100, 1, 0), 0},
      {"a total of 0", 0, riga(1, 100, 1, 0), 0},
      {"two pieces", 150, riga(2, 100, 1, 0), 25},
      {"a negative total would be a discount above 100 %", -50, riga(1, 100, 1, 0), 0},
  };
  // The discount is sought on the unit value: 150 for two pieces is 75 each, 25 % off 100. Where
  // the total is zero, negative or not below the price, or there is no quantity, the answer is 0.
  for (const Sconto& s : sconti) EXPECT_DOUBLE_EQ(ScontoDaTotaleOForn(Denaro::Di(s.totale), s.r, 2), s.atteso) << s.nome;
  EXPECT_EQ(TipoEmissioneOForn(0), QString());
  EXPECT_EQ(TipoEmissioneOForn(1), "OF");
  EXPECT_EQ(TipoEmissioneOForn(2), "RC");
  EXPECT_EQ(TipoEmissioneOForn(3), "OF");
}

TEST_F(OFornTest, NoProposalOrOneWithoutSupplierIsRefusedBeforeAnythingIsPriced) {
  DataLav = QStringLiteral("010626");
  esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, 'ACCIAI NORD')");
  const long a = articolo("PF-ART-A");
  esegui("INSERT INTO produz.tbPianif (CODPIAN, UNICOLANC, RAGGCODP, RAGGRUP) VALUES (4, 1, 0, 3)");
  IngressoPianiffOF1 in;
  in.piano = 4;
  in.dataLavoro = "010626";
  std::unique_ptr<db::Connection> cn = connect(moviment);
  EsitoOForn out;
  EXPECT_EQ(PreparaOrdiniOForn(*cn, ditta(), in, out), 0);
  // The plan exists but has no proposals yet, which is a refusal of its own.
  EXPECT_EQ(out.rifiuto, 145);
  esegui("INSERT INTO produz.tbOrdForn (CODPIAN, CODICE, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, PREZZ_VEND, DATACONS) "
         "VALUES (4, 'PF-ART-A', 801, $1, 1, 1, 3, 0, 3, '010626'), (4, 'PF-ART-A', 0, $1, 1, 1, 3, 0, 3, '010626')",
         {qlonglong(a)});
  // One row of the two lacks its supplier, and that refuses the whole plan. The count below shows
  // that no row had been given a group by then.
  EXPECT_EQ(PreparaOrdiniOForn(*cn, ditta(), in, out), 0);
  EXPECT_EQ(out.rifiuto, 707);
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbOrdForn WHERE SEZ IS NOT NULL"), 0);
  esegui("UPDATE produz.tbOrdForn SET CODICE_CF = 801");
  // The same `out` is used for the third time, so the 0 in rifiuto also shows that a good run
  // clears the earlier refusal. Both rows now share supplier and day and make one group.
  EXPECT_EQ(PreparaOrdiniOForn(*cn, ditta(), in, out), -1);
  EXPECT_EQ(out.rifiuto, 0);
  ASSERT_EQ(out.gruppi.gruppi.size(), 1);
  EXPECT_EQ(out.gruppi.gruppi[0].fornitore, 801);
}

}  // namespace
