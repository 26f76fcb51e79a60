// The numeric rules of the card's satellites, as tables of cases: the status light,
// the purchase card's recompute, the places of the custom fields, the names a file
// may be built of, and the codes standing for a quantity.
#include <gtest/gtest.h>

#include "articles/engine/MdSatellitiArt.h"

namespace {

TEST(SchedeCasiTest, TheStatusLightFollowsTheLayersAndTheMinimumStock) {
  struct Caso {
    double qta, ord, imp, prod, minima;
    Semaforo atteso;
  } casi[] = {
      {10, 5, 12, 0, 4, Semaforo::Giallo},   // 10 + 5 + 0 - 12 - 4 = -1
      {10, 5, 11, 0, 4, Semaforo::Verde},    // exactly 0 is enough
      {10, 5, 12, 1, 4, Semaforo::Verde},    // what is in production counts
      {10, 5, -12, 0, 4, Semaforo::Rosso},   // a negative committed layer
      {-1, 0, 0, 0, 0, Semaforo::Rosso},     // negative on hand
      {3, -2, 0, 0, 0, Semaforo::Rosso},     // negative ordered
      {0, 0, 0, 0, 0, Semaforo::Verde},      // no layers at all
      {0, 0, 0, 0, 0.5, Semaforo::Giallo},   // nothing against a minimum
  };
  for (const Caso& c : casi) {
    SommeStrati s;
    s.quantita = c.qta;
    s.ordinato = c.ord;
    s.impegnato = c.imp;
    EXPECT_EQ(int(ColoreSemaforo(s, c.prod, c.minima)), int(c.atteso)) << c.qta << " " << c.ord << " " << c.imp << " " << c.minima;
  }
}

RigaAcquisto riga(QVariant soglia, QVariant listino, QVariant s1, QVariant s2, QVariant s3) {
  RigaAcquisto r;
  r.soglia = soglia;
  r.listino = listino;
  r.sconto1 = s1;
  r.sconto2 = s2;
  r.sconto3 = s3;
  r.netto = 999.0;
  return r;
}

TEST(SchedeCasiTest, ThePurchaseCardRecomputesItsTwoRows) {
  struct Caso {
    const char* nome;
    RigaAcquisto su, giu;
    bool liste34;
    double nettoSu, nettoGiu, listinoSu, listinoGiu;
  } casi[] = {
      // List 1: 100 less 10% = 90, less 5% = 85.5, less an empty third = 85.5.
      {"list 1, empty third discount", riga(QVariant(), 100.0, 10.0, 5.0, QVariant()), riga(5.0, 80.0, 10.0, 0.0, 0.0), false, 85.5, 72,
       100, 80},
      {"list 2 with threshold 0 is cleared", riga(QVariant(), 100.0, 0.0, 0.0, 0.0), riga(0.0, 80.0, 10.0, 0.0, 0.0), false, 100, 0, 100, 0},
      {"list 2 with threshold 1 is cleared", riga(QVariant(), 100.0, 0.0, 0.0, 0.0), riga(1.0, 80.0, 10.0, 0.0, 0.0), false, 100, 0, 100, 0},
      {"list 2 from 2 pieces on", riga(QVariant(), 100.0, 0.0, 0.0, 0.0), riga(2.0, 80.0, 10.0, 10.0, QVariant()), false, 100, 64.8, 100, 80},
      {"list 3 with ACQ3B 1 is cleared", riga(1.0, 70.0, 10.0, 0.0, 0.0), riga(50.0, 60.0, 0.0, 0.0, 0.0), true, 0, 60, 0, 60},
      {"list 3 from 2 pieces on", riga(2.0, 70.0, 10.0, 0.0, 0.0), riga(50.0, 60.0, 0.0, 0.0, 0.0), true, 63, 60, 70, 60},
      // Each step as the card shows it: 10.0035 shows as 10.00 with two decimals.
      {"every step at the price decimals", riga(QVariant(), 10.53, 5.0, 0.0, 0.0), riga(0.0, 0.0, 0.0, 0.0, 0.0), false, 10.0, 0, 10.53, 0},
  };
  for (Caso& c : casi) {
    RidisAcquisto(c.su, c.giu, c.liste34, 2);
    EXPECT_DOUBLE_EQ(c.su.netto.toDouble(), c.nettoSu) << c.nome;
    EXPECT_DOUBLE_EQ(c.giu.netto.toDouble(), c.nettoGiu) << c.nome;
    EXPECT_DOUBLE_EQ(c.su.listino.toDouble(), c.listinoSu) << c.nome;
    EXPECT_DOUBLE_EQ(c.giu.listino.toDouble(), c.listinoGiu) << c.nome;
    // An empty second or third discount is stored as 0.
    EXPECT_FALSE(c.su.sconto2.isNull()) << c.nome;
    EXPECT_FALSE(c.su.sconto3.isNull()) << c.nome;
  }
}

TEST(SchedeCasiTest, TheTotalWithVatTakesTheCurrencyFactorAboveZeroOnly) {
  struct Caso {
    double netto, fattore, iva, atteso;
  } casi[] = {{100, 0, 22, 122}, {100, 1, 22, 122}, {100, 2, 10, 220}, {50, -1, 0, 50}};
  for (const Caso& c : casi) EXPECT_DOUBLE_EQ(TotaleIvato(c.netto, c.fattore, c.iva), c.atteso) << c.fattore;
}

TEST(SchedeCasiTest, CustomFieldsArePlacedDownTheirColumn) {
  int tops[3] = {500, 500, 500};
  const int lefts[3] = {300, 3300, 6300};
  PostoCampo p;
  ASSERT_TRUE(PostoCampoPers(1, tops, lefts, 400, p));
  EXPECT_EQ(p.top, 900);
  EXPECT_EQ(p.labelTop, 675);
  EXPECT_EQ(p.left, 300);
  ASSERT_TRUE(PostoCampoPers(1, tops, lefts, 400, p));
  EXPECT_EQ(p.top, 1300);
  EXPECT_EQ(p.labelTop, 1075);
  // Another column runs on its own.
  ASSERT_TRUE(PostoCampoPers(3, tops, lefts, 400, p));
  EXPECT_EQ(p.top, 900);
  EXPECT_EQ(p.left, 6300);
  // A column beyond the three keeps the template's place and moves no top.
  for (int c : {0, 4, -1}) EXPECT_FALSE(PostoCampoPers(c, tops, lefts, 400, p)) << c;
  EXPECT_EQ(tops[0], 1300);
  EXPECT_EQ(tops[1], 500);

  struct Tipo {
    const char* colonna;
    int tipo;
  } tipi[] = {{"PARNM1", 1}, {"partx_note", 2}, {"PARDT2", 3}, {"PARBL1", 4}, {"NOTE", 0}, {"XPARNM1", 0}, {"PARN", 0}};
  for (const Tipo& t : tipi) EXPECT_EQ(TipoCampoPers(t.colonna), t.tipo) << t.colonna;
}

TEST(SchedeCasiTest, ANameFromDataStaysInItsFolder) {
  struct Caso {
    const char* nome;
    bool sicuro;
  } casi[] = {{"VITE-M8", true}, {".jpg", true}, {"A B", true}, {"../VITE", false}, {"..", false}, {"A/B", false},
              {"A\\B", false},   {"", false},    {"   ", false}, {"X..Y", false}};
  for (const Caso& c : casi) EXPECT_EQ(NomeSicuro(c.nome), c.sicuro) << c.nome;
  const ContestoDitta ditta = ContestoDaGlobali();
  EXPECT_TRUE(FileNote(ditta, "..\\..\\Morvo").isEmpty());
  EXPECT_TRUE(FileNote(ditta, "").isEmpty());
  EXPECT_TRUE(FileNote(ditta, " VITE-M8 ").endsWith("IMMAGINI\\VITE-M8.txt")) << FileNote(ditta, " VITE-M8 ").toStdString();
}

TEST(SchedeCasiTest, CodesStandingForAQuantityAreKeptAsTheirRuleSays) {
  struct Caso {
    const char* digitato;
    const char* codice;
  } casi[] = {{"  sc12 box  ", "SC12 BOX"},
              {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRST"},
              {"", ""},
              {"   ", ""}};
  for (const Caso& c : casi) EXPECT_EQ(CodiceQuantita(c.digitato), QString(c.codice)) << c.digitato;
  EXPECT_EQ(QuantitaCodice(0), 1);
  EXPECT_EQ(QuantitaCodice(12), 12);
  EXPECT_EQ(QuantitaCodice(-3), -3);
  // Typed text is a value: its own wildcards are escaped.
  EXPECT_EQ(InizioLike(" 12%_\\ "), QString("12\\%\\_\\\\%"));
}

}  // namespace
