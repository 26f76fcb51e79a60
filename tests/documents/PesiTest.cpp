// The weights and packages of a head built up from its rows and taken off again, the
// conversion between weight units and the VAT contained in a gross amount.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "documents/engine/MdCalcDoc.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class PesiTest : public test::MorvoTest {};

constexpr unsigned kText = 25, kDouble = 701, kSmall = 21;

// Packages and weights are text columns in a head, so they can hold "30,5" or "12.5 kg". COLLPES1
// is the automatic flag that decides which updates are let through.
std::unique_ptr<db::Recordset> testata(bool automatico, const QVariant& colli = QVariant(), const QVariant& peso = QVariant(),
                                       const QVariant& tara = QVariant()) {
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows({"COLLPES1", "NUMCOLLI", "PESO", "TARA"}, {kSmall, kText, kText, kText},
               {{automatico ? 1 : 0, colli, peso, tara}}, "tbMov");
  rs->MoveFirst();
  return rs;
}

// An article keeps its weights as numbers, unlike the head. Any of them may be Null, and without a
// unit they are taken as they stand.
std::unique_ptr<db::Recordset> articolo(const QVariant& netto, const QVariant& tara, const QVariant& lordo,
                                        const QVariant& unita = QVariant()) {
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows({"PESONETTO", "TARA", "PESOLORDO", "UNITA_MISP"}, {kDouble, kDouble, kDouble, kText},
               {{netto, tara, lordo, unita}}, "tbArticoli");
  rs->MoveFirst();
  return rs;
}

// Reads a head's field with the same function family that writes it, because a plain number
// conversion would turn a text like "30,5" into 0.
double letto(const db::Recordset& rs, const char* campo) { return AggiornaPesoTara1(rs, QLatin1String(campo), 1); }

// A head changed by a row or a document; the test fails on any error.
int aggiorna(const char* segno, db::Recordset& head, const db::Recordset& fonte, double& q) {
  Errore e;
  const int r = AggiornaPesoTara(QLatin1String(segno), head, fonte, q, e);
  EXPECT_FALSE(e.presente()) << e.sezione.toStdString();
  return r;
}

TEST_F(PesiTest, ARowAddsItsPackagesAndWeightsAndItsRemovalTakesThemOff) {
  struct Caso {
    const char* nome;
    QVariant netto, tara, lordo;
    double colli, pesoLordo, pesoNetto;
  };
  // Per piece the gross weight is net plus tare when there is a tare: 10 x (1.5 + 0.2) = 17.
  // Without one the article's own gross weight counts, 10 x 1.8 = 18. The third case has both, and
  // 17 shows which one is used.
  for (const Caso& c : {Caso{"net and tare", 1.5, 0.2, QVariant(), 10, 17, 15},
                        Caso{"gross weight without tare", 1.5, QVariant(), 1.8, 10, 18, 15},
                        Caso{"gross weight and tare: the sum wins", 1.5, 0.2, 1.8, 10, 17, 15}}) {
    SCOPED_TRACE(c.nome);
    // The flag must be on: a row's quantity leaves a head without it unchanged, as the next test
    // checks.
    auto head = testata(true);
    auto art = articolo(c.netto, c.tara, c.lordo);
    double q = 10;
    ASSERT_EQ(aggiorna("+", *head, *art, q), 0);
    EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), c.colli);
    EXPECT_DOUBLE_EQ(letto(*head, "PESO"), c.pesoLordo);
    // The head's TARA holds the net weight, not the tare: 10 x 1.5 = 15, where the tare would be
    // 2.
    EXPECT_DOUBLE_EQ(letto(*head, "TARA"), c.pesoNetto);
    // A second row of 4, then the first row deleted: the head keeps the second.
    double q4 = 4;
    ASSERT_EQ(aggiorna("+", *head, *art, q4), 0);
    q = 10;
    ASSERT_EQ(aggiorna("-", *head, *art, q), 0);
    EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), 4);
    EXPECT_NEAR(letto(*head, "PESO"), c.pesoLordo * 0.4, 1e-9);
    EXPECT_NEAR(letto(*head, "TARA"), c.pesoNetto * 0.4, 1e-9);
    // Taking off more than there is stops at 0.
    q = 10;
    ASSERT_EQ(aggiorna("-", *head, *art, q), 0);
    EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), 0);
    EXPECT_DOUBLE_EQ(letto(*head, "PESO"), 0);
    EXPECT_DOUBLE_EQ(letto(*head, "TARA"), 0);
  }
}

TEST_F(PesiTest, TheAutomaticFlagDecidesWhichModesRun) {
  struct Caso {
    bool automatico;
    double modo;
    bool cambia;
  };
  // A quantity and mode -1 reach automatic heads only, -2 reaches only the others, and -3 reaches
  // both.
  for (const Caso& c : {Caso{false, 10, false}, Caso{true, 10, true}, Caso{false, -1, false}, Caso{true, -1, true},
                        Caso{false, -2, true}, Caso{true, -2, false}, Caso{false, -3, true}, Caso{true, -3, true}}) {
    SCOPED_TRACE(QString("automatic %1, mode %2").arg(c.automatico).arg(c.modo).toStdString());
    // The starting values are 1, 2 and 3 so that an untouched head can be told from one that was
    // cleared or overwritten.
    auto head = testata(c.automatico, "1", "2", "3");
    std::unique_ptr<db::Recordset> fonte;
    // The sign of the mode decides the kind of source: an article with weights per piece, or
    // another document's head with its totals as text.
    if (c.modo >= 0) {
      fonte = articolo(1.5, 0.2, QVariant());
    } else {
      fonte = std::make_unique<db::Recordset>();
      fonte->OpenRows({"NUMCOLLI", "PESO", "TARA"}, {kText, kText, kText}, {{"2", "30,5", "20"}}, "tbMov");
      fonte->MoveFirst();
    }
    double q = c.modo;
    ASSERT_EQ(aggiorna("+", *head, *fonte, q), 0);
    if (!c.cambia) {
      EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), 1);
      EXPECT_DOUBLE_EQ(letto(*head, "PESO"), 2);
      EXPECT_DOUBLE_EQ(letto(*head, "TARA"), 3);
    } else if (c.modo >= 0) {
      // Added to what was there: 1 + 10 packages, 2 + 10 x 1.7 = 19 gross and 3 + 10 x 1.5 = 18
      // net.
      EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), 11);
      EXPECT_DOUBLE_EQ(letto(*head, "PESO"), 19);
      EXPECT_DOUBLE_EQ(letto(*head, "TARA"), 18);
    } else {
      // The mode has been replaced by 1, so the source's totals are added once: 1 + 2, 2 + 30.5
      // and 3 + 20. The 30.5 comes from a text with a decimal comma.
      EXPECT_DOUBLE_EQ(q, 1);
      EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), 3);
      EXPECT_DOUBLE_EQ(letto(*head, "PESO"), 32.5);
      EXPECT_DOUBLE_EQ(letto(*head, "TARA"), 23);
    }
  }
}

TEST_F(PesiTest, ASourceDocumentWithoutPackagesAddsNone) {
  auto head = testata(false, "5");
  auto fonte = std::make_unique<db::Recordset>();
  fonte->OpenRows({"NUMCOLLI", "PESO", "TARA"}, {kText, kText, kText}, {{QVariant(), "12.5 kg", QVariant()}}, "tbMov");
  fonte->MoveFirst();
  // Mode -3 runs whatever the head's flag, so the 5 that stays is due to the Null packages and not
  // to a skipped update. The weight text carries a unit, and its number is still added.
  double q = -3;
  ASSERT_EQ(aggiorna("+", *head, *fonte, q), 0);
  EXPECT_DOUBLE_EQ(letto(*head, "NUMCOLLI"), 5);
  EXPECT_DOUBLE_EQ(letto(*head, "PESO"), 12.5);
  EXPECT_DOUBLE_EQ(letto(*head, "TARA"), 0);
}

TEST_F(PesiTest, WeightsAreConvertedIntoTheTargetUnit) {
  struct Caso {
    const char* target;
    QVariant unita;
    const char* iso;
    double netto, tara;
  };
  // Q.LI to KG. multiplies by 100, but only with the country IT; with US the same pair leaves the
  // weights as they are. A Null unit converts nothing either. GR. to TON. divides by 1,000,000 and
  // KG. to GR. multiplies by 1,000.
  for (const Caso& c : {Caso{"KG.", "Q.LI", "IT", 150, 20}, Caso{"KG.", "Q.LI", "US", 1.5, 0.2},
                        Caso{"KG.", QVariant(), "IT", 1.5, 0.2}, Caso{"", "TON.", "IT", 1.5, 0.2},
                        Caso{"TON.", "GR.", "IT", 0.0000015, 0.0000002}, Caso{"GR.", "KG.", "IT", 1500, 200}}) {
    SCOPED_TRACE(QString("%1 from %2 (%3)").arg(c.target, c.unita.toString(), c.iso).toStdString());
    ContestoDitta ditta;
    ditta.CodIso = QLatin1String(c.iso);
    auto art = articolo(1.5, 0.2, QVariant(), c.unita);
    // The two sums start at 1 and 2 because the call adds to them; a version that assigned its
    // result would miss by exactly these amounts.
    double netto = 1, tara = 2;
    CalcolaPesoTara(ditta, QLatin1String(c.target), netto, tara, *art);
    EXPECT_NEAR(netto, 1 + c.netto, 1e-12);
    EXPECT_NEAR(tara, 2 + c.tara, 1e-12);
  }
  // A Null weight adds nothing.
  ContestoDitta ditta;
  ditta.CodIso = QStringLiteral("IT");
  // The Null net weight must not stop the tare, which is still added: 2 + 0.2.
  auto art = articolo(QVariant(), 0.2, QVariant(), "KG.");
  double netto = 1, tara = 2;
  CalcolaPesoTara(ditta, QStringLiteral("KG."), netto, tara, *art);
  EXPECT_DOUBLE_EQ(netto, 1);
  EXPECT_DOUBLE_EQ(tara, 2.2);
}

TEST_F(PesiTest, CalcScorpGivesTheVatInsideAGrossAmountAtTheKnownRates) {
  struct Caso {
    float rate;
    const char *gross, *want;
  };
  // VAT = gross x rate / (100 + rate), rounded: 10 x 22 / 122 = 1.803 gives 1.8, and 20.79 x 4 /
  // 104 = 0.7996 gives 0.8. A rate outside the known ones, such as 23, yields 0, which is why the
  // order grid then takes the whole gross as its total.
  for (const Caso& c : {Caso{22, "122", "22"}, Caso{23, "122", "0"}, Caso{21, "121", "21"}, Caso{20, "120", "20"},
                        Caso{10, "110", "10"}, Caso{5, "105", "5"}, Caso{4, "104", "4"}, Caso{22, "10", "1.8"}, Caso{0, "100", "0"},
                        Caso{22, "24.39", "4.4"}, Caso{4, "20.79", "0.8"}}) {
    SCOPED_TRACE(QString("%1 at %2").arg(c.gross).arg(c.rate).toStdString());
    // Amounts go in and out as decimal text, so the comparison is exact and has no trailing zeros:
    // 4.40 reads "4.4".
    EXPECT_EQ(CalcScorp(c.rate, Denaro::DaTesto(c.gross), 2).testo(), c.want);
  }
}

}  // namespace
