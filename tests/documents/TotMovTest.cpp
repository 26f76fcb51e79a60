// The head totals of a document from its lines: VAT slots, head discounts, charges
// placed with the company's posting links, excluded and fulfilled lines.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdCalcTotMov.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// These tests hold head and lines in recordsets filled by OpenRows, so they open no connection;
// the ones that need the dictionary or the server use TotMovDbTest.
class TotMovTest : public test::MorvoTest {};

constexpr unsigned kText = 25, kDouble = 701, kSmall = 21, kInt = 3;

// One document line. `acquisto` is the cost of one piece while `vendita` is the amount of the
// whole line: quantity 2, cost 30 and sale 100 give a cost of 60 and a taxable of 100. `aliqcod`
// picks the VAT slot and `iva` is the rate. The flags come last, so a case without them can leave
// them out.
struct Riga {
  double quantita, acquisto, vendita;
  QVariant aliqcod, iva;
  int escl = 0, run = 0, omag = 0;
};

// The head fields that the cases vary. `sconto` counts only above the threshold `fattmagg`,
// `aliqcod` with `forzaliq` sends the charges to that code, and `ritenuta` takes the VAT out of
// the gross. A QVariant left out is a null field.
struct Testa {
  QVariant sconto1, sconto, fattmagg;
  QVariant aliqcod;
  int forzaliq = 0, ritenuta = 0;
};

// Names, types and values are matched by position, so a new field goes into all three lists at the
// same place. The result fields start null, so a non-zero figure read back from them was written
// by the calculation.
std::unique_ptr<db::Recordset> testata(const Testa& t) {
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows({"NUMDEC", "SCONTO1", "SCONTO", "FATTMAGG", "TOTXXX1", "CAMBIO", "ALIQCOD", "FORZALIQ", "RITENUTA", "COLLPES1",
                "CODICE_PAG", "TOTACQ", "TOTXXX", "TOTIVA", "TOTIND", "TOTOMAG", "NUMCOLLI", "COLLPES"},
               {kSmall, kDouble, kDouble, kDouble, kDouble, kDouble, kInt, kSmall, kSmall, kSmall, kInt, kDouble, kDouble,
                kDouble, kDouble, kDouble, kText, kDouble},
               {{2, t.sconto1, t.sconto, t.fattmagg, QVariant(), 1, t.aliqcod, t.forzaliq, t.ritenuta, 1, QVariant(), QVariant(),
                 QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
               "tbMov");
  rs->MoveFirst();
  return rs;
}

// The currency factor 1 and the weight 2.5 are the same on every line; the package test relies on
// that weight.
std::unique_ptr<db::Recordset> righe(const std::vector<Riga>& rr) {
  QVector<QVector<QVariant>> rows;
  for (const Riga& r : rr)
    rows.append({r.quantita, 1, r.acquisto, r.vendita, r.aliqcod, r.iva, r.escl, r.run, r.omag, 2.5, QStringLiteral("")});
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows({"QUANTITA", "VALUTA", "PREZZ_ACQU", "PREZZ_VEND", "ALIQCOD", "CODICE_IVA", "ESCL", "RUN", "OMAG", "COLLPES", "TIPO"},
               {kDouble, kDouble, kDouble, kDouble, kInt, kDouble, kSmall, kSmall, kSmall, kDouble, kText}, rows, "tbMovv");
  return rs;
}

double campo(const db::Recordset& rs, const char* name) { return rs.Value(QLatin1String(name)).toDouble(); }

// A company with two decimals for its currency.
ContestoDitta ditta() {
  ContestoDitta d;
  d.NumDec = 2;
  return d;
}

// The head totals, failing the test on an error.
int totali(const Vincoli& v, db::Recordset& head, db::Recordset& lines, double& costo, double& imponibile, double& iva,
           const QVariant& bolli, const QVariant& incasso, const QVariant& varie, const QVariant& spediz,
           const QVariant& imballo, const QString& codice) {
  Errore e;
  // `costo` goes both ways: on entry 0 or a negative value chooses the mode (-1 leaves out the
  // fulfilled lines, -2 and -3 are the cost modes), on return it holds the cost.
  Denaro c = Denaro::Di(costo), i = Denaro::Di(imponibile), t = Denaro::Di(iva);
  const int r = CalcTotMov1(ditta(), v, head, lines, c, i, t, bolli, incasso, varie, spediz, imballo, codice, e);
  EXPECT_FALSE(e.presente()) << e.sezione.toStdString();
  costo = c.comeDouble();
  imponibile = i.comeDouble();
  iva = t.comeDouble();
  return r;
}

// Sales stamp duty under code 15 at 0 %, other charges under code 22 at 22 %.
Vincoli vincoli() {
  Vincoli v;
  v.vendite = {15, 0, 22, 22};
  // Purchases have other codes and rates, so using them for a sale would show: a charge of 10
  // would carry 1 of VAT instead of 2.2.
  v.acquisti = {16, 0, 10, 10};
  return v;
}

// TOTXXX is the taxable after the head discounts, TOTXXX1 the amount before them, TOTIND the gross
// and TOTACQ the cost. In the first case 100 less 10 % gives 90, VAT 19.8 and gross 109.8, while
// TOTXXX1 stays at 100 and TOTACQ is 2 x 30 = 60.
TEST_F(TotMovTest, TheHeadTotalsComeFromTheLinesTheirRatesDiscountsAndCharges) {
  struct Caso {
    const char* nome;
    Testa testa;
    std::vector<Riga> righe;
    double bolli, incasso;
    double costoIn;
    const char* codice;
    double totxxx, totiva, totind, totxxx1, totacq;
  };
  const Riga r100{2, 30, 100, 22, 22};
  // Two cases sit on either side of the threshold: at exactly 1000 the 5 % is not taken, at
  // 1000.01 it is, and 950.0095 becomes 950.01 with VAT 209. Charges in a slot of their own escape
  // the head discount: 90 + 10 = 100, with VAT 19.8 + 2.2 = 22. Without lines the charges reach
  // TOTXXX1 (2 + 10 = 12) but neither the taxable nor the gross.
  const Caso casi[] = {
      {"one rate, first head discount", {10}, {r100}, 0, 0, 0, "2", 90, 19.8, 109.8, 100, 60},
      {"two rates", {}, {r100, {1, 20, 50, 10, 10}}, 0, 0, 0, "2", 150, 27, 177, 150, 80},
      {"a price with VAT included, its VAT taken out", {},
       {{1, 0, (Denaro::DaTesto("122") - CalcScorp(22, Denaro::DaTesto("122"), 2)).comeDouble(), 22, 22}}, 0, 0, 0, "2", 100, 22, 122,
       100, 0},
      {"second discount not above its threshold", {QVariant(), 5, 1000}, {{1, 0, 1000, 22, 22}}, 0, 0, 0, "2", 1000, 220,
       1220, 1000, 0},
      {"second discount above its threshold", {QVariant(), 5, 1000}, {{1, 0, 1000.01, 22, 22}}, 0, 0, 0, "2", 950.01, 209,
       1159.01, 1000.01, 0},
      {"excluded and zero lines left out", {}, {r100, {1, 5, 80, 22, 22, 1}, {3, 5, 0, 10, 10}}, 0, 0, 0, "2", 100, 22, 122,
       100, 60},
      {"fulfilled lines left out on request", {}, {r100, {1, 10, 80, 22, 22, 0, 1}}, 0, 0, -1, "2", 100, 22, 122, 100, 60},
      {"fulfilled lines counted otherwise", {}, {r100, {1, 10, 80, 22, 22, 0, 1}}, 0, 0, 0, "2", 180, 39.6, 219.6, 180, 70},
      {"withholding leaves the VAT out of the gross", {QVariant(), QVariant(), QVariant(), QVariant(), 0, 1}, {r100}, 0, 0, 0,
       "2", 100, 22, 100, 100, 60},
      {"stamp duty in a slot of its own", {}, {r100}, 2, 0, 0, "2", 102, 22, 124, 102, 60},
      {"charges in a slot of their own, not discounted", {10}, {r100}, 0, 10, 0, "2", 100, 22, 122, 110, 60},
      {"charges forced into the line slot, discounted with it", {10, QVariant(), QVariant(), 10, 1}, {{1, 0, 100, 10, 10}}, 0,
       10, 0, "2", 100, 10, 110, 110, 0},
      {"charges without lines", {}, {}, 2, 10, 0, "2", 0, 0, 0, 12, 0},
      {"a line without VAT code still counts", {}, {{1, 0, 122, QVariant(), QVariant()}}, 0, 0, 0, "SC", 122, 0, 122, 122, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto head = testata(c.testa);
    auto lines = righe(c.righe);
    double costo = c.costoIn, imponibile = 0, iva = 0;
    ASSERT_EQ(totali(vincoli(), *head, *lines, costo, imponibile, iva, c.bolli, c.incasso, QVariant(), QString(""), QVariant(),
                     QString::fromLatin1(c.codice)),
              0);
    EXPECT_NEAR(campo(*head, "TOTXXX"), c.totxxx, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTIVA"), c.totiva, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTIND"), c.totind, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTXXX1"), c.totxxx1, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTACQ"), c.totacq, 1e-9);
    EXPECT_NEAR(costo, c.totacq, 1e-9);
    EXPECT_NEAR(iva, c.totiva, 1e-9);
    EXPECT_EQ(head->Value("CODICE_PAG").toInt(), 0);
  }
}

TEST_F(TotMovTest, PackagesWeightAndGiftsAreCountedFromTheLines) {
  auto head = testata({});
  auto lines = righe({{2, 0, 100, 22, 22}, {3, 0, 40, 22, 22, 0, 0, 1}, {-1, 0, 10, 22, 22}});
  double costo = 0, imponibile = 0, iva = 0;
  ASSERT_EQ(totali(vincoli(), *head, *lines, costo, imponibile, iva, 0, 0, 0, 0, 0, QStringLiteral("2")), 0);
  EXPECT_EQ(head->Value("NUMCOLLI").toString(), QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(campo(*head, "COLLPES"), 7.5);
  EXPECT_DOUBLE_EQ(campo(*head, "TOTOMAG"), 40);
  // a zero-value line counts for the packages in a delivery note only
  auto lines2 = righe({{2, 0, 100, 22, 22}, {4, 0, 0, 22, 22}});
  // Code 2 counts 2 packages and code 12 counts 2 + 4 = 6. `costo` can be passed again without a
  // reset because these lines cost nothing, so it comes back as 0, the ordinary mode.
  for (const char* codice : {"2", "12"}) {
    SCOPED_TRACE(codice);
    auto h = testata({});
    ASSERT_EQ(totali(vincoli(), *h, *lines2, costo, imponibile, iva, 0, 0, 0, 0, 0, QString::fromLatin1(codice)), 0);
    EXPECT_EQ(h->Value("NUMCOLLI").toString(), QLatin1String(codice) == QLatin1String("12") ? QStringLiteral("6") : QStringLiteral("2"));
  }
}

// The totals move by the new amounts less the old ones. With no discount the cost is 100 + 2 x 30
// - 2 x 25 = 110, the taxable 200 + 80 - 50 = 230 and the VAT 44 + 30 x 22 % = 50.6. A head
// discount works on the difference: 30 less 10 % adds 27, so 227. With a single line the old
// taxable is replaced whole, which leaves 80 and VAT 17.6.
TEST_F(TotMovTest, AChangedLineMovesTheWindowsTotalsByItsDifference) {
  struct Caso {
    const char* nome;
    QVariant sconto1, sconto, fattmagg;
    int righe, escl;
    bool cambiati;
    double costo, imponibile, iva, totale;
  };
  // Before: cost 100, taxable 200, VAT 44; the line goes from 2 x 25 cost and 50 to
  // 2 x 30 cost and 80, both at 22 %.
  const Caso casi[] = {
      {"no head discount", QVariant(), QVariant(), QVariant(), 2, 0, true, 110, 230, 50.6, 280.6},
      {"the document discount on both amounts", 10, QVariant(), QVariant(), 2, 0, true, 110, 227, 49.94, 276.94},
      {"the second discount over its threshold", QVariant(), 5, 100, 2, 0, true, 110, 228.5, 50.27, 278.77},
      {"a single line: the old amount is the whole taxable", QVariant(), QVariant(), QVariant(), 1, 0, true, 110, 80, 17.6, 97.6},
      {"an excluded line changes nothing", QVariant(), QVariant(), QVariant(), 2, 1, false, 100, 200, 44, 244},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset testa;
    testa.OpenRows({"NUMDEC", "SCONTO1", "SCONTO", "FATTMAGG", "TOTXXX1"}, {kSmall, kDouble, kDouble, kDouble, kDouble},
                   {{2, c.sconto1, c.sconto, c.fattmagg, 1000.0}}, "tbMov");
    testa.MoveFirst();
    QVector<QVector<QVariant>> rr{{2.0, 1.0, 30.0, 80.0, 22.0, 22.0, c.escl}};
    // The second row only makes the document count more than one line; its own amounts do not
    // enter the expected totals.
    if (c.righe > 1) rr.append({1.0, 1.0, 10.0, 10.0, 22.0, 22.0, 0});
    db::Recordset righe;
    righe.OpenRows({"QTA", "VALUTA", "COSTO", "IMPORTO", "IVA_N", "CODICE_IVA", "ESCL"},
                   {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kSmall}, rr, "tbMovv");
    righe.MoveFirst();
    TotaliTestata t{Denaro::Di(100), Denaro::Di(200), Denaro::Di(44), Denaro::Di(244)};
    Errore e;
    // CampiTotRiga names the columns to read, so rows with column names of their own can be used.
    // The arguments after it are the line's old quantity, unit cost and amount; the new ones come
    // from the current row.
    ASSERT_EQ(CalcTotMov(CampiTotRiga{"IMPORTO", "COSTO", "IVA_N", "QTA"}, 2, Denaro::Di(25), Denaro::Di(50), testa, righe, t, e), 0);
    EXPECT_EQ(t.cambiati, c.cambiati);
    EXPECT_EQ(t.costo.testo(), Denaro::Di(c.costo).testo());
    EXPECT_EQ(t.imponibile.testo(), Denaro::Di(c.imponibile).testo());
    EXPECT_EQ(t.iva.testo(), Denaro::Di(c.iva).testo());
    EXPECT_EQ(t.totale.testo(), Denaro::Di(c.totale).testo());
  }
}

// The totals in the cost modes, by delivery date, with the stamp duty and charges in
// slots of their own, and rounding half away from zero.
struct RigaCosti {
  // `acquisto` also fills PREZZ_ORIG, the base price of the mode at cost. A `tipo` of "L" makes a
  // labour line, `costocns` is its own cost, and `datacons` and `qtaartlav` serve the totals by
  // delivery date.
  double quantita, acquisto, vendita;
  long aliqcod;
  double iva;
  const char* tipo = "";
  QVariant costocns = QVariant(), datacons = QVariant();
  double qtaartlav = 0;
};

// `matlavcost` 1 values the lines at cost instead of at their sale amount; `qtaprod` is the
// production quantity that cost mode -3 multiplies by.
struct TestaCosti {
  QVariant sconto1;
  int matlavcost = 0, ricarscon = 0, calcqta1 = 0;
  double qtaprod = 0;
};

std::unique_ptr<db::Recordset> testataCosti(const TestaCosti& t) {
  auto rs = std::make_unique<db::Recordset>();
  const QStringList n{"NUMDEC", "SCONTO1", "SCONTO", "FATTMAGG", "TOTXXX1", "CAMBIO", "ALIQCOD", "FORZALIQ", "RITENUTA", "COLLPES1",
                      "CODICE_PAG", "TOTACQ", "TOTXXX", "TOTLXXX", "TOTIVA", "TOTIND", "TOTOMAG", "MATLAVCOST", "RICARSCON",
                      "CALCQTA1", "QTAPROD"};
  // Double is the starting type, and the two loops below correct the columns that differ. The
  // names used there must be in `n`: indexOf gives -1 for any other, which is not a valid index.
  QVector<unsigned> tipi(n.size(), kDouble);
  for (const char* c : {"NUMDEC", "FORZALIQ", "RITENUTA", "COLLPES1", "MATLAVCOST", "RICARSCON", "CALCQTA1"}) tipi[n.indexOf(c)] = kSmall;
  for (const char* c : {"ALIQCOD", "CODICE_PAG"}) tipi[n.indexOf(c)] = kInt;
  QVector<QVariant> r(n.size());
  r[n.indexOf("NUMDEC")] = 2;
  r[n.indexOf("CAMBIO")] = 1;
  r[n.indexOf("SCONTO1")] = t.sconto1;
  r[n.indexOf("MATLAVCOST")] = t.matlavcost;
  r[n.indexOf("RICARSCON")] = t.ricarscon;
  r[n.indexOf("CALCQTA1")] = t.calcqta1;
  r[n.indexOf("QTAPROD")] = t.qtaprod;
  for (const char* c : {"TOTXXX", "TOTIVA", "TOTIND"}) r[n.indexOf(c)] = 999.0;  // what a mode that writes nothing leaves
  rs->OpenRows(n, tipi, {r}, "tbMov");
  rs->MoveFirst();
  return rs;
}

std::unique_ptr<db::Recordset> righeCosti(const std::vector<RigaCosti>& rr) {
  QVector<QVector<QVariant>> rows;
  for (const RigaCosti& r : rr)
    rows.append({r.quantita, 1, r.acquisto, r.vendita, r.acquisto, qlonglong(r.aliqcod), r.iva, 0, 0, 0, 0, QString::fromLatin1(r.tipo),
                 r.costocns, r.datacons, r.qtaartlav});
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows({"QUANTITA", "VALUTA", "PREZZ_ACQU", "PREZZ_VEND", "PREZZ_ORIG", "ALIQCOD", "CODICE_IVA", "ESCL", "RUN", "OMAG",
                "COLLPES", "TIPO", "COSTOCNS", "DATACONS", "QTAARTLAV"},
               {kDouble, kDouble, kDouble, kDouble, kDouble, kInt, kDouble, kSmall, kSmall, kSmall, kDouble, kText, kDouble, kText,
                kDouble},
               rows, "tbMovv");
  return rs;
}

// Cost mode -2 splits material from labour: TOTXXX 100, TOTLXXX 50, VAT 33 on both, with the 10 %
// head discount ignored. At cost they are 2 x 30 = 60 and 1 x 10 = 10. Mode -3 gives 100 x 3 = 300
// for the material and COSTOCNS, 40, for the labour, which the production quantity does not
// multiply.
TEST_F(TotMovTest, CostModesDeliveryDateSlotsOfTheirOwnAndHalfAwayFromZero) {
  const RigaCosti materiale{2, 30, 100, 22, 22}, lavoro{1, 10, 50, 22, 22, "L", 40};
  Vincoli terzaAliquota = vincoli();
  // A code and rate that no line uses, so the charge of 5 opens a third slot and adds 5 x 4 % =
  // 0.2 of VAT: 22 + 5 + 0.2 = 27.2.
  terzaAliquota.vendite.alqi = 4;
  terzaAliquota.vendite.alpi = 4;
  // In the stamp duty case the 22 % line falls to 90, the line of code 15 stays at 100 and the
  // duty adds 2: 192, with VAT 19.8. The rounding cases use 0.125, which a double holds exactly,
  // so it is a true tie: 0.13, and -0.13 below zero.
  const struct {
    const char* nome;
    TestaCosti testa;
    std::vector<RigaCosti> righe;
    Vincoli v;
    double costoIn, bolli, incasso;
    double totxxx, totlxxx, totiva, totind, totxxx1, totacq;
  } casi[] = {
      // The labour lines' taxable apart, no head discount in the cost modes.
      {"cost mode -2", {10}, {materiale, lavoro}, vincoli(), -2, 0, 0, 100, 50, 33, 183, 150, 70},
      // Materials and labour at cost: quantity x currency x base price.
      {"cost mode -2 at cost", {QVariant(), 1}, {materiale, lavoro}, vincoli(), -2, 0, 0, 60, 10, 15.4, 85.4, 70, 70},
      // Labour at its own cost, the rest for the production quantity.
      {"cost mode -3", {QVariant(), 0, 0, 0, 3}, {materiale, lavoro}, vincoli(), -3, 0, 0, 300, 40, 74.8, 414.8, 340, 340},
      // A line slot of the stamp duty's code is never discounted; with a head discount
      // the stamp duty takes a slot of its own.
      {"stamp duty beside a line of its code, under a head discount", {10}, {{1, 0, 100, 22, 22}, {1, 0, 100, 15, 0}}, vincoli(), 0, 2,
       0, 192, 0, 19.8, 211.8, 202, 0},
      {"two rates, the charges on a third", {}, {{1, 0, 100, 22, 22}, {1, 0, 50, 10, 10}}, terzaAliquota, 0, 0, 5, 155, 0, 27.2,
       182.2, 155, 0},
      {"half away from zero", {}, {{1, 0, 0.125, 0, 0}}, vincoli(), 0, 0, 0, 0.13, 0, 0, 0.13, 0.13, 0},
      {"half away from zero, below zero", {}, {{1, 0, -0.125, 0, 0}}, vincoli(), 0, 0, 0, -0.13, 0, 0, -0.13, -0.13, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    auto head = testataCosti(c.testa);
    auto lines = righeCosti(c.righe);
    double costo = c.costoIn, imponibile = 0, iva = 0;
    ASSERT_EQ(totali(c.v, *head, *lines, costo, imponibile, iva, c.bolli, c.incasso, QVariant(), QString(""), QVariant(), "2"), 0);
    EXPECT_NEAR(campo(*head, "TOTXXX"), c.totxxx, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTIVA"), c.totiva, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTIND"), c.totind, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTXXX1"), c.totxxx1, 1e-9);
    EXPECT_NEAR(campo(*head, "TOTACQ"), c.totacq, 1e-9);
    if (c.costoIn <= -2) {
      EXPECT_NEAR(campo(*head, "TOTLXXX"), c.totlxxx, 1e-9);
    }
  }
  // By delivery date: only the lines of that date (or of none) count; the taxable,
  // the labour taxable and the worked quantity come back, the head is left as it was.
  auto head = testataCosti({});
  // With a date the three amounts change meaning. The line of 210326 is left out, so the taxable
  // is 100 + 30 = 130, the labour taxable is 50 and the worked quantity is 1 + 1 + 4 = 6; they
  // come back in `costo`, `imponibile` and `iva`, in that order.
  auto lines = righeCosti({{1, 0, 100, 22, 22, "", QVariant(), "200326", 1},
                           {1, 0, 70, 22, 22, "", QVariant(), "210326", 1},
                           {1, 0, 30, 10, 10, "", QVariant(), QVariant(), 1},
                           {1, 0, 50, 22, 22, "L", QVariant(), "200326", 4}});
  Denaro costo = Denaro::DaValore(-2), imponibile, iva;
  Errore e;
  ASSERT_EQ(CalcTotMov1(ditta(), vincoli(), *head, *lines, costo, imponibile, iva, 0, 0, 0, 0, 0, "2", e, "200326"), 0);
  EXPECT_EQ(costo.testo(), QString("130"));
  EXPECT_EQ(imponibile.testo(), QString("50"));
  EXPECT_EQ(iva.testo(), QString("6"));
  EXPECT_EQ(campo(*head, "TOTXXX"), 999);
  EXPECT_EQ(campo(*head, "TOTIND"), 999);
}

// With the dictionary of the test database: the refusals' texts.
class TotMovDbTest : public test::MorvoDizTest {};

// A document has nine VAT slots: a tenth code, of a line or of the stamp duty, is
// refused naming it, and the head keeps the totals it had.
TEST_F(TotMovDbTest, ATenthVatCodeIsRefusedNamingItAndTheHeadIsUnchanged) {
  // Codes 31 to 39 with amounts 10 to 90, 450 in all. The rate is 22 on each of them: slots go by
  // code, so lines with equal rates do not share one.
  std::vector<Riga> nove;
  for (int k = 1; k <= 9; ++k) nove.push_back({1, 0, 10.0 * k, 30 + k, 22});
  std::vector<Riga> dieci = nove;
  dieci.push_back({1, 0, 5, 77, 10});
  // The duty has code 15 and the charges code 22, neither of them among 31 to 39, so each needs a
  // tenth slot. It makes no difference that the charges' rate equals that of the lines.
  const struct {
    const char* nome;
    std::vector<Riga> righe;
    double bolli, incasso;
    long codice;
  } casi[] = {
      {"a tenth line code", dieci, 0, 0, 77},
      {"stamp duty with nine line codes", nove, 2, 0, 15},
      {"charges with nine line codes", nove, 0, 10, 22},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    auto head = testata({});
    // Totals from before the call, to tell a head left alone from one cleared or half written.
    head->SetValue("TOTXXX", 123.45);
    head->SetValue("TOTIVA", 6.78);
    auto lines = righe(c.righe);
    Denaro costo, imponibile, iva;
    Errore e;
    EXPECT_EQ(CalcTotMov1(ditta(), vincoli(), *head, *lines, costo, imponibile, iva, c.bolli, c.incasso, QVariant(), QVariant(),
                          QVariant(), QStringLiteral("2"), e),
              -1);
    EXPECT_EQ(e.errore.description(), DizionMsg(9909).arg(c.codice));
    EXPECT_DOUBLE_EQ(campo(*head, "TOTXXX"), 123.45);
    EXPECT_DOUBLE_EQ(campo(*head, "TOTIVA"), 6.78);
  }
  // Nine codes with the stamp duty on one of them fit.
  std::vector<Riga> conBolli = nove;
  // The last line takes the duty's code 15, so the duty joins its slot: 450 + 2 = 452. This holds
  // because there is no head discount; under one the duty takes a slot of its own, which here
  // would be the tenth.
  conBolli.back().aliqcod = 15;
  auto head = testata({});
  auto lines = righe(conBolli);
  double costo = 0, imponibile = 0, iva = 0;
  ASSERT_EQ(totali(vincoli(), *head, *lines, costo, imponibile, iva, 2, 0, 0, 0, 0, QStringLiteral("2")), 0);
  EXPECT_NEAR(campo(*head, "TOTXXX"), 452, 1e-9);
}

// Without the VAT codes of stamp duty and charges there are no totals: the user is
// told, the head keeps what it had, the server's text goes only to the log.
TEST_F(TotMovDbTest, LinksThatCannotBeReadGiveAMessageAndNoTotals) {
  const auto cn = connect("CONTAB");
  const ContestoDitta d = ContestoDaGlobali();
  // The faults build up on the same table, so their order counts: after the drop there would be no
  // column left to rename.
  for (const char* guasto : {"ALTER TABLE tbVincoli RENAME COLUMN PVALQB TO PVALQB_X", "DROP TABLE tbVincoli"}) {
    SCOPED_TRACE(guasto);
    cn->execute(guasto);
    auto head = testata({});
    head->SetValue("TOTXXX", 123.45);
    auto lines = righe({{1, 0, 100, 22, 22}});
    Denaro costo, imponibile, iva;
    Errore e;
    // This form of CalcTotMov1 reads the posting links itself through the connection; the tests
    // above pass them in as a Vincoli.
    EXPECT_EQ(CalcTotMov1(*cn, d, *head, *lines, costo, imponibile, iva, 0, 0, 0, 0, 0, QStringLiteral("2"), e), -1);
    EXPECT_EQ(e.errore.description(), DizionMsg(9912));
    EXPECT_DOUBLE_EQ(campo(*head, "TOTXXX"), 123.45);
  }
}

// The totals of a saved document gathered by the server are those of the walk over
// its rows, to the cent, in every mode.
TEST_F(TotMovDbTest, SavedRowsGatheredByTheServerGiveTheWalksTotals) {
  // The rows are computed from `g` by remainders, so the data are the same at each run and the
  // conditions overlap. Row 7 has quantity 0 - 1 + 0.125 = -0.875, row 15 has quantity 0 and row
  // 11 has no currency factor. Every 17th row has a rate one point above the others of its code,
  // so rows of one slot disagree on the rate and both ways must settle it alike.
  const auto cn = connect("MOVIMENT");
  // Both ways below read the codes of stamp duty and charges from this row.
  cn->execute("INSERT INTO contab.tbVincoli (PVALQB, PVALPB, PVALQI, PVALPI) VALUES (15, 0, 22, 22)");
  const int doc = cn->execute("INSERT INTO tbMovOC (NUMERO, DATA, NUMDEC, SCONTO1, SCONTO, FATTMAGG, COLLPES1, ALIQCOD, MATLAVCOST, "
                              "QTAPROD) VALUES ('1', '010326', 2, 3.5, 2, 100, 1, 22, 1, 2) RETURNING NUMERO_DOC")
                      .value(0, 0)
                      .toInt();
  // 400 rows over six codes (one the stamp duty's), labour rows, gifts, excluded,
  // fulfilled and zero rows, rows of three delivery dates, odd decimals.
  cn->execute("INSERT INTO tbMovvOC (NUMERO_DOC, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG, ALIQCOD, CODICE_IVA, TIPO, "
              "COSTOCNS, OMAG, ESCL, RUN, COLLPES, PREZZ_CONAI, DATACONS, QTAARTLAV) "
              "SELECT $1, (g % 7) - 1 + 0.125 * (g % 3), CASE WHEN g % 11 = 0 THEN NULL ELSE 1 + (g % 4) * 0.0625 END, "
              "round(((g * 37) % 1000) / 7.0, 4), CASE WHEN g % 13 = 0 THEN 0 ELSE round(((g * 53) % 5000) / 3.0, 4) END, "
              "round(((g * 17) % 900) / 9.0, 4), (ARRAY[22, 10, 4, 0, 15, 21])[1 + g % 6], (ARRAY[22, 10, 4, 0, 0, 21])[1 + g % 6] "
              "+ CASE WHEN g % 17 = 0 THEN 1 ELSE 0 END, CASE WHEN g % 5 = 0 THEN 'L' ELSE '' END, round((g % 97) * 1.37, 4), "
              "CASE WHEN g % 19 = 0 THEN 1 ELSE 0 END, CASE WHEN g % 23 = 0 THEN 1 ELSE 0 END, CASE WHEN g % 9 = 0 THEN 1 ELSE 0 END, "
              "(g % 5) * 0.33, CASE WHEN g % 3 = 0 THEN round(g * 0.0137, 4) END, "
              "(ARRAY['200326', '210326', NULL])[1 + g % 3], g % 4 FROM generate_series(1, 400) g",
              {doc});
  const QStringList campi{"TOTACQ", "TOTXXX", "TOTLXXX", "TOTXXX1", "TOTIVA", "TOTOMAG", "TOTIND", "NUMCOLLI", "COLLPES",
                          "TOTCONAI", "TOTIVACONAI"};
  const ContestoDitta d = ContestoDaGlobali();
  // `costo` chooses the mode as above. `imponibile` is read on entry too: the case with the levy
  // passes -1 there.
  const struct {
    const char* nome;
    double costo, imponibile;
    const char *codice, *data;
  } casi[] = {
      {"every line, with the levy", 0, -1, "6", ""},      {"fulfilled lines left out", -1, 0, "6", ""},
      {"zero lines counted", 0, 0, "12", ""},            {"purchase side", 0, -1, "7", ""},
      {"cost mode at cost", -2, 0, "3000", ""},           {"cost mode -3", -3, 0, "3000", ""},
      {"cost mode by delivery date", -2, 0, "3000", "200326"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    double esito[2][3];
    QStringList teste[2];
    // Way 0 walks the rows of a recordset; way 1 passes the name of the rows table, and the server
    // gathers them.
    for (int via = 0; via < 2; ++via) {
      // Opened again for each way, so that the second does not start from the first one's totals;
      // CancelUpdate() below drops the unsaved ones.
      db::Recordset head;
      head.OpenParams("SELECT * FROM tbMovOC WHERE NUMERO_DOC = $1", {doc}, *cn);
      head.MoveFirst();
      Denaro costo = Denaro::Di(c.costo), imponibile = Denaro::Di(c.imponibile), iva;
      Errore e;
      int r = 0;
      if (via == 0) {
        db::Recordset righe;
        righe.OpenParams("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc}, *cn);
        r = CalcTotMov1(*cn, d, head, righe, costo, imponibile, iva, 2, 1.5, 0, 3, 0, c.codice, e, c.data);
      } else {
        r = CalcTotMov1(*cn, d, head, QString("tbMovvOC"), costo, imponibile, iva, 2, 1.5, 0, 3, 0, c.codice, e, c.data);
      }
      ASSERT_EQ(r, 0) << e.errore.description().toStdString();
      esito[via][0] = costo.comeDouble();
      esito[via][1] = imponibile.comeDouble();
      esito[via][2] = iva.comeDouble();
      for (const QString& f : campi) teste[via] << f + "=" + head.Value(f).toString();
      head.CancelUpdate();
    }
    EXPECT_EQ(teste[1], teste[0]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(esito[1][k], esito[0][k], 0.005) << k;
    // Guards against the two ways agreeing on nothing at all.
    EXPECT_NE(esito[0][0], 0);
  }
}

// Awkward amounts carried into the window's totals line after line: taxable, VAT,
// cost and total equal the server's numeric arithmetic of the same figures to the
// cent, the line's amounts read from the server's numeric text.
TEST_F(TotMovDbTest, AwkwardLinesMoveTheTotalsAsTheServersNumericDoes) {
  // The connection serves as a calculator only: the queries of this test read no table.
  auto cn = connect("ARTICOLI");
  // The result travels as text and goes through Denaro, so both sides are written in the same way
  // and no double comes between.
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  struct Linea {
    const char* importo;  // the line's amount, its unit cost, quantity and VAT
    const char* costo;
    const char* quantita;
    int iva;
  };
  struct Caso {
    const char* nome;
    std::vector<Linea> linee;  // each one added to the totals in turn
    const char* sconto1;       // the head's document discount
    const char* imponibile;    // the server's figures
    const char* iva;
    const char* costo;
  };
  // Each line carries 0.01 x 4 % = 0.0004 of VAT. Rounded line by line it would vanish; carried
  // whole it makes 0.40 over the thousand lines.
  std::vector<Linea> centesimi(1000, Linea{"0.01", "0.01", "1", 4});
  // A third off 100 leaves 66.666666666667, and the server's expression rounds to eight decimals
  // after the discount and again after the VAT. 1001 x 0.005 is 5.005, a tie that has to become
  // 5.01.
  const std::vector<Caso> casi = {
      {"0.1 + 0.2", {{"0.1", "0", "1", 22}, {"0.2", "0", "1", 22}}, "0", "0.1 + 0.2", "(0.1 + 0.2) * 22 / 100", "0"},
      {"a third off the document", {{"100", "0", "1", 22}}, "33.333333333333", "round(100 - 100 * 33.333333333333 / 100, 8)",
       "round(round(100 - 100 * 33.333333333333 / 100, 8) * 22 / 100, 8)", "0"},
      {"1001 x 0.005 of cost", {{"5.01", "0.005", "1001", 22}}, "0", "5.01", "5.01 * 22 / 100", "1001 * 0.005"},
      {"19.99 at 22 %", {{"19.99", "0", "1", 22}}, "0", "19.99", "19.99 * 22 / 100", "0"},
      {"19.99 at 4 %", {{"19.99", "0", "1", 4}}, "0", "19.99", "19.99 * 4 / 100", "0"},
      {"a thousand lines of 0.01", centesimi, "0", "(SELECT sum(0.01) FROM generate_series(1, 1000))",
       "(SELECT sum(0.01 * 4 / 100) FROM generate_series(1, 1000))", "(SELECT sum(0.01) FROM generate_series(1, 1000))"},
      {"near the refused limit", {{"99999999999999.99", "0", "1", 22}, {"0.01", "0", "1", 22}}, "0", "99999999999999.99 + 0.01",
       "(99999999999999.99 + 0.01) * 22 / 100", "0"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset testa;
    testa.OpenParams("SELECT 2 AS NUMDEC, CAST($1 AS double precision) AS SCONTO1", {QString(c.sconto1)}, *cn);
    TotaliTestata t;
    for (const Linea& l : c.linee) {
      // The changed line among two, so that its old amount (none) is its own.
      db::Recordset righe;
      righe.OpenParams("SELECT CAST($1 AS numeric(19,4)) AS IMPORTO, CAST($2 AS numeric(19,4)) AS COSTO, "
                       "CAST($3 AS double precision) AS QTA, 1.0::double precision AS VALUTA, CAST($4 AS double precision) AS IVA_N, "
                       "0::double precision AS CODICE_IVA, 0 AS ESCL FROM generate_series(1, 2)",
                       {QString(l.importo), QString(l.costo), QString(l.quantita), l.iva}, *cn);
      Errore e;
      // The old quantity, cost and amount are zero, so the call adds the line as a new one.
      ASSERT_EQ(CalcTotMov(CampiTotRiga{"IMPORTO", "COSTO", "IVA_N", "QTA"}, 0, Denaro(), Denaro(), testa, righe, t, e), 0);
      ASSERT_TRUE(t.cambiati);
    }
    const QString imponibile = server(c.imponibile), iva = server(c.iva);
    EXPECT_EQ(t.imponibile.arrotondato(2).testo(), server(QString("round(%1, 2)").arg(imponibile)));
    EXPECT_EQ(t.iva.arrotondato(2).testo(), server(QString("round(%1, 2)").arg(iva)));
    EXPECT_EQ(t.costo.arrotondato(2).testo(), server(QString("round(%1, 2)").arg(c.costo)));
    // The total is the sum of the two rounded amounts, not the rounded sum. With a third off it is
    // 66.67 + 14.67 = 81.34, where 66.66666667 + 14.66666667 would round to 81.33.
    EXPECT_EQ(t.totale.testo(), server(QString("round(%1, 2) + round(%2, 2)").arg(imponibile, iva)));
  }
}

// Awkward amounts through the head totals: the cost, the taxable, the VAT and the
// charges come back exact and equal the server's numeric arithmetic of the same
// figures to the cent, the lines read from their numeric text.
TEST_F(TotMovDbTest, AwkwardAmountsGiveTheHeadTotalsTheServersNumericDoes) {
  auto cn = connect("ARTICOLI");
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  struct Linea {
    const char *quantita, *acquisto, *vendita;
    int iva;  // its code and rate
  };
  struct Caso {
    const char* nome;
    std::vector<Linea> linee;
    QVariant sconto1;          // the head's document discount
    const char *incasso, *varie;  // two of the charges (code 22 at 22 %)
    const char *costo, *imponibile, *iva;  // the server's figures
  };
  // Here the VAT is rounded to cents in each slot. 19.99 at 22 % gives 4.3978, so 4.40, and the
  // charges of 0.3 give 0.066, so 0.07: 4.47 in all, where a single slot of 20.29 would give 4.46.
  // The discounted taxable is rounded before its VAT is taken: 66.67, then 14.67.
  const std::vector<Caso> casi = {
      {"0.1 + 0.2", {{"1", "0", "0.1", 22}, {"1", "0", "0.2", 22}}, QVariant(), "0", "0", "0", "0.1 + 0.2",
       "round((0.1 + 0.2) * 22 / 100, 2)"},
      {"charges of 0.1 and 0.2 over 19.99", {{"1", "0", "19.99", 22}}, QVariant(), "0.1", "0.2", "0", "19.99 + 0.1 + 0.2",
       // the charges in a slot of their own, its VAT rounded by itself
       "round(19.99 * 22 / 100, 2) + round((0.1 + 0.2) * 22 / 100, 2)"},
      {"a third off the document", {{"1", "0", "100", 22}}, 33.333333333333, "0", "0", "0", "round(100 - 100 * 33.333333333333 / 100, 2)",
       "round(round(100 - 100 * 33.333333333333 / 100, 2) * 22 / 100, 2)"},
      {"1001 x 0.005 of cost", {{"1001", "0.005", "5.01", 22}}, QVariant(), "0", "0", "1001 * 0.005", "5.01",
       "round(5.01 * 22 / 100, 2)"},
      {"19.99 at 4 %", {{"1", "0", "19.99", 4}}, QVariant(), "0", "0", "0", "19.99", "round(19.99 * 4 / 100, 2)"},
      {"near the refused limit", {{"1", "0", "99999999999999.99", 0}, {"1", "0", "0.01", 0}}, QVariant(), "0", "0", "0",
       "99999999999999.99 + 0.01", "0"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto head = testata({c.sconto1, QVariant(), QVariant(), QVariant()});
    QStringList valori;
    QVariantList p;
    for (const Linea& l : c.linee) {
      p << QString(l.quantita) << QString(l.acquisto) << QString(l.vendita) << l.iva;
      // Four marks go to each line: after the second one `n` is 8, which gives ($5, $6, $7, $8).
      const int n = int(p.size());
      valori << QString("($%1, $%2, $%3, $%4)").arg(n - 3).arg(n - 2).arg(n - 1).arg(n);
    }
    db::Recordset righe;
    righe.OpenParams("SELECT CAST(q AS double precision) AS QUANTITA, 1.0::double precision AS VALUTA, "
                     "CAST(a AS numeric(19,4)) AS PREZZ_ACQU, CAST(v AS numeric(19,4)) AS PREZZ_VEND, CAST(i AS integer) AS ALIQCOD, "
                     "CAST(i AS double precision) AS CODICE_IVA, 0 AS ESCL, 0 AS RUN, 0 AS OMAG, 0::double precision AS COLLPES, "
                     "'' AS TIPO FROM (VALUES " + valori.join(", ") + ") AS x(q, a, v, i)",
                     p, *cn);
    Denaro costo, imponibile, iva;
    Errore e;
    // The two charges are parsed from their decimal text as Denaro instead of being written as
    // double literals such as 0.1.
    ASSERT_EQ(CalcTotMov1(ditta(), vincoli(), *head, righe, costo, imponibile, iva, 0, Denaro::DaTesto(c.incasso).perServer(),
                          Denaro::DaTesto(c.varie).perServer(), 0, 0, "2", e),
              0)
        << e.errore.description().toStdString();
    // The cost keeps its decimals, 5.005 in the case of 1001 pieces, while the VAT is already in
    // cents.
    EXPECT_EQ(costo.testo(), server(c.costo));
    EXPECT_EQ(imponibile.arrotondato(2).testo(), server(QString("round(%1, 2)").arg(c.imponibile)));
    EXPECT_EQ(iva.testo(), server(c.iva));
    EXPECT_EQ(Denaro::DaValore(head->Value("TOTIVA")).testo(), server(c.iva));
  }
}

}  // namespace
