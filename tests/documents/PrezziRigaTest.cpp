// A line's price chain and a new line's first values from its head and article.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "documents/engine/MdTotMov.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class PrezziRigaTest : public test::MorvoTest {};

constexpr unsigned kText = 25, kDouble = 701, kInt = 3, kSmall = 21;

// riga fills these by position. The first seven are what the calculation reads, the last five what
// it writes, and all are opened as floating point numbers.
const QStringList kPrezzi{"PREZZ_ACQU", "VALUTA", "SCON_RICAR", "SCONTO1", "SCONTO2", "FATMLT1", "CODICE_IVA",
                          "PREZZ_VEND", "PREZZ_SCONT", "PREZZ_IVATO", "PREZZ_SCRC", "PREZZ_ORIG"};

std::unique_ptr<db::Recordset> riga(double prezzo, double sconRicar, const QVariant& sconto1, const QVariant& fatMlt1,
                                    double iva = 22) {
  auto rs = std::make_unique<db::Recordset>();
  // No case computes a 99, so finding it afterwards means that the column was not written.
  const QVariant vuoto(99.0);  // what the row held before: changed or kept
  rs->OpenRows(kPrezzi, QVector<unsigned>(kPrezzi.size(), kDouble),
               {{prezzo, 1.0, sconRicar, sconto1, QVariant(), fatMlt1, iva, vuoto, vuoto, vuoto, vuoto, vuoto}}, "tbMovv");
  rs->MoveFirst();
  return rs;
}

double v(const db::Recordset& rs, const char* n) { return rs.Value(QLatin1String(n)).toDouble(); }

TEST_F(PrezziRigaTest, ThePriceChainByFactorModeAndQuantityRule) {
  // dc chooses how the value is rounded, fatMlt how the factor enters, and modo which fields are
  // written and whether a line without price is calculated. scrc is the expected difference
  // between the line's value and base price x quantity.
  const struct {
    const char* nome;
    bool dc;
    int fatMlt, modo;
    double prezzo, sconRicar;
    QVariant sconto1, fatMlt1;
    double quantita;
    bool ricarScon;
    double vend, scont, ivato, scrc;
  } casi[] = {
      {"value is price times quantity: 3 at 10.00 less 10 % and 5 %", true, 0, 0, 10, 10, 5, QVariant(), 3, true, 25.65, 8.55,
       31.29, -4.35},
      {"the rounded unit price times the quantity, rounded again", false, 0, 0, 3.333, 0, QVariant(), QVariant(), 3, true, 9.99,
       3.33, 12.19, -0.01},
      {"the same with the value as price times quantity", true, 0, 0, 3.333, 0, QVariant(), QVariant(), 3, true, 10, 3.33, 12.2,
       0},
      {"factor mode 4: the factor is the quantity", true, 4, 0, 4, 0, QVariant(), 2.5, 7, false, 10, 4, 12.2, -18},
      {"factor mode 1: the factor on top of the quantity", true, 1, 0, 4, 0, QVariant(), 2.5, 2, false, 20, 10, 24.4, 12},
      {"factor mode 6: the factor's increment, not the quantity", true, 6, 0, 4, 0, QVariant(), 1.5, 3, false, 6, 2, 7.32, -6},
      {"markup", true, 0, 0, 10, 20, QVariant(), QVariant(), 2, false, 24, 12, 29.28, 4},
      {"mode 2 prices a list line without list price", true, 0, 2, 0, 10, QVariant(), QVariant(), 2, true, 0, 0, 0, 0},
  };
  // Worked numbers: 10 x 0.90 x 0.95 = 8.55, x 3 = 25.65, and 25.65 - 30 = -4.35. With dc off,
  // 3.333 is first rounded to 3.33 and gives 9.99; with it on, 9.999 is rounded once to 10. Factor
  // mode 4 values 4 x 2.5 = 10 against a base of 4 x 7 = 28, hence -18. Factor mode 6 has a unit
  // price of 4 x (1.5 - 1) = 2, times 3 pieces.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ContestoDitta d;
    d.CnfDC = c.dc;
    d.CnfNoFatMlt = c.fatMlt;
    d.CnfNumDecD = 2;
    d.NumDec = 2;
    auto r = riga(c.prezzo, c.sconRicar, c.sconto1, c.fatMlt1);
    Errore e;
    ASSERT_EQ(CalcTotMovRR(d, c.modo, *r, c.quantita, c.ricarScon, e), 0) << e.errore.description().toStdString();
    EXPECT_NEAR(v(*r, "PREZZ_VEND"), c.vend, 1e-9);
    EXPECT_NEAR(v(*r, "PREZZ_SCONT"), c.scont, 1e-9);
    EXPECT_NEAR(v(*r, "PREZZ_IVATO"), c.ivato, 1e-9);
    EXPECT_NEAR(v(*r, "PREZZ_SCRC"), c.scrc, 1e-9);
    // PREZZ_ORIG keeps the price as it came in, before discounts and without rounding: 3.333 stays
    // 3.333.
    EXPECT_NEAR(v(*r, "PREZZ_ORIG"), c.prezzo, 1e-9);
  }
}

// A list-priced line without list price keeps what was typed into it (modes 0 and 1);
// mode 1 writes the value only.
TEST_F(PrezziRigaTest, WhatEachModeLeavesAsItWas) {
  ContestoDitta d;
  d.CnfDC = true;
  d.CnfNumDecD = 2;
  // With a price of 0 both modes succeed and write nothing, even though a discount of 10 is set.
  // Mode 2, in the table above, writes zeros for the same line.
  for (int modo : {0, 1}) {
    auto r = riga(0, 10, QVariant(), QVariant());
    Errore e;
    ASSERT_EQ(CalcTotMovRR(d, modo, *r, 2, true, e), 0);
    for (const char* n : {"PREZZ_VEND", "PREZZ_SCONT", "PREZZ_IVATO", "PREZZ_SCRC", "PREZZ_ORIG"}) EXPECT_EQ(v(*r, n), 99) << modo << n;
  }
  auto r = riga(10, 0, QVariant(), QVariant());
  Errore e;
  // With a price present, mode 1 updates the line's value, 2 x 10 = 20, and must leave the other
  // four results at 99.
  ASSERT_EQ(CalcTotMovRR(d, 1, *r, 2, true, e), 0);
  EXPECT_EQ(v(*r, "PREZZ_VEND"), 20);
  for (const char* n : {"PREZZ_SCONT", "PREZZ_IVATO", "PREZZ_SCRC", "PREZZ_ORIG"}) EXPECT_EQ(v(*r, n), 99) << n;
  // A row without the price columns is an error with its trail, not a price.
  db::Recordset corta;
  // Only the base price exists here. The call has to report -1 and name its section in the error,
  // so that the caller can tell this from a line worth 0.
  corta.OpenRows({"PREZZ_ACQU"}, {kDouble}, {{10.0}}, "tbMovv");
  corta.MoveFirst();
  EXPECT_EQ(CalcTotMovRR(d, 0, corta, 1, true, e), -1);
  EXPECT_EQ(e.sezione, QString("Sect. CalcTotMovRR()"));
}

// The test finds a column's type and first value by name through indexOf, so this order can change
// without touching the rows below.
const QStringList kRiga{"NUMERO_DOC", "TIPO", "NUMERO", "CODICE", "CODICE1", "DESCRIZION", "UNITA_MIS1", "QUANTITA", "QUANTITA1",
                        "QUANTITA2", "CODICE_IVA", "ALIQCOD", "PERC_IND", "DATACONS", "VAR", "VAR1", "CODDS", "CODDSSP", "CODDSVR"};

TEST_F(PrezziRigaTest, ANewLineTakesItsHeadItsArticleAndTheVatDefaults) {
  ContestoDitta d;
  // The company's defaults. They differ from the head's ALIQCOD 4 and PERC_IND 50, so the VAT code
  // on the line shows which side it came from.
  d.PercIva = 22;
  d.CnfIvaCod = 22;
  d.PercInd = 0;
  db::Recordset articolo;
  articolo.OpenRows({"CODICE", "DESCRIZION", "UNITA_MIS1", "VAR", "VAR1", "CODDS", "CODDSSP", "CODDSVR"},
                    QVector<unsigned>(8, kText), {{"VITE", "VITE M8", "PZ.", "ROSSO", "L", "D-1", "S", "V"}}, "tbArticoli");
  articolo.MoveFirst();
  // chiamante is the number of the calling window, and 6 is an order. iva and aliqcod always come
  // from the same side, head or company: a head's rate of 10 brings its code 4 along.
  const struct {
    const char* nome;
    int chiamante;
    bool conArticolo;
    QVariant forzaliq, percIva, data, dataCons;
    double iva;
    int aliqcod;
    const char* consegna;  // DATACONS of the line, "-" when left as it was
  } casi[] = {
      {"a delivery note line with article: the company's VAT", 12, true, 0, QVariant(), "010326", QVariant(), 22, 22, "-"},
      {"a head with its own VAT gives it, though it does not force it", 12, true, 0, 10.0, "010326", QVariant(), 10, 4, "-"},
      {"a head forcing its VAT", 12, true, 1, QVariant(), "010326", QVariant(), 0, 4, "-"},
      {"an order line: the delivery date wins", 6, true, 0, QVariant(), "010326", "200326", 22, 22, "200326"},
      {"an order line of a head without delivery date: its date", 6, false, 0, QVariant(), "010326", QVariant(), 22, 22, "010326"},
      {"a line without article keeps its quantities", 2, false, 0, QVariant(), "010326", QVariant(), 22, 22, "-"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset testa;
    testa.OpenRows({"NUMERO_DOC", "FORZALIQ", "PERC_IVA", "ALIQCOD", "PERC_IND", "DATA", "DATACONS"},
                   {kInt, kSmall, kDouble, kInt, kDouble, kText, kText}, {{41, c.forzaliq, c.percIva, 4, 50.0, c.data, c.dataCons}},
                   "tbMov");
    testa.MoveFirst();
    db::Recordset r;
    // The row starts empty except for three fields, whose values show later whether they were
    // replaced or kept. The "-" in DATACONS stands for a date left alone.
    QVector<QVariant> prima(kRiga.size());
    prima[kRiga.indexOf("QUANTITA")] = 7.0;
    prima[kRiga.indexOf("CODICE1")] = "PADRE";
    prima[kRiga.indexOf("DATACONS")] = "-";
    QVector<unsigned> tipi(kRiga.size(), kText);
    for (const char* n : {"NUMERO_DOC", "NUMERO", "ALIQCOD"}) tipi[kRiga.indexOf(n)] = kInt;
    for (const char* n : {"QUANTITA", "QUANTITA1", "QUANTITA2", "CODICE_IVA", "PERC_IND"}) tipi[kRiga.indexOf(n)] = kDouble;
    r.OpenRows(kRiga, tipi, {prima}, "tbMovv");
    r.MoveFirst();
    Errore e;
    // A line without article is called with a null pointer, yet with the same number 314 and
    // quantity 3; neither of the two may then reach the row.
    ASSERT_EQ(CalcTotMovRR0(d, c.chiamante, "L", testa, r, c.conArticolo ? &articolo : nullptr, 314, 3, e), 0)
        << e.errore.description().toStdString();
    EXPECT_EQ(r.Value("NUMERO_DOC").toInt(), 41);
    EXPECT_EQ(r.Value("TIPO").toString(), QString("L"));
    EXPECT_DOUBLE_EQ(r.Value("CODICE_IVA").toDouble(), c.iva);
    EXPECT_EQ(r.Value("ALIQCOD").toInt(), c.aliqcod);
    EXPECT_EQ(r.Value("DATACONS").toString(), QString(c.consegna));
    // Ordered quantity and variant are filled for order lines alone; a delivery note line with the
    // same article leaves them empty.
    const bool ordine = c.chiamante == 6;
    if (c.conArticolo) {
      EXPECT_EQ(r.Value("NUMERO").toInt(), 314);
      EXPECT_EQ(r.Value("CODICE").toString(), QString("VITE"));
      // The article replaces the code fields as a whole, so the former PADRE must go; without an
      // article it stays, as does the quantity of 7.
      EXPECT_EQ(r.Value("CODICE1").toString(), QString());
      EXPECT_EQ(r.Value("UNITA_MIS1").toString(), QString("PZ."));
      EXPECT_DOUBLE_EQ(r.Value("QUANTITA").toDouble(), 3);
      EXPECT_EQ(r.Value("QUANTITA2").isNull(), !ordine);
      EXPECT_EQ(r.Value("VAR").toString(), ordine ? QString("ROSSO") : QString());
    } else {
      EXPECT_TRUE(r.Value("NUMERO").isNull());
      EXPECT_EQ(r.Value("CODICE1").toString(), QString("PADRE"));
      EXPECT_DOUBLE_EQ(r.Value("QUANTITA").toDouble(), 7);
    }
  }
}

// The numbers form no range: 3001 counts as an order caller and 3002 does not, 7 does and 8 does
// not. A new caller has to be decided one by one.
TEST(ChiamantiOrdineTest, TheOrderLikeCallers) {
  for (int c : {5, 6, 7, 4000, 4001, 3000, 3001, 2300}) EXPECT_TRUE(ChiamanteTipoOrdine(c)) << c;
  for (int c : {2, 8, 10, 12, 13, 3002}) EXPECT_FALSE(ChiamanteTipoOrdine(c)) << c;
}

}  // namespace
