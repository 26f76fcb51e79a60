// The explosion and implosion of bills into the print table, and the costing of
// bills (one, a list, every level), with no window: the numbers each rule gives, in
// exact decimals as the server's numeric gives them, the cycles every walk meets, and
// a costing run that stops leaving nothing written.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <QDir>
#include <QFile>
#include <latch>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "engineering/engine/MdEsplDist.h"
#include "engineering/engine/MdStdImpProd.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/TenutaRighe.h"

namespace morvo::test {
namespace {

using namespace distinte;

class CostoDistinteTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    art = connect("ARTICOLI");
    ditte = connect("DITTE");
    ditta = ContestoDaGlobali();
    ditta.FmtData = "ddmmyy";
    ditta.DataLav = "150326";
    ditta.StileData = 3;
    ditta.CnfNumDecD = 2;
    ditta.CnfOrdCD = 0;
    ditta.NumUtente = 7;
    testi = {"Totale Materiali:", "Ciclo", "Lavorazione:", "Totale", "Costo Fisso", "Differenze", "Vuote"};
  }
  void TearDown() override {
    art.reset();
    ditte.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  QVariant v(const QString& sql, const QVariantList& p = {}) { return art->execute(sql, p).value(0, 0); }
  QString t(const QString& sql, const QVariantList& p = {}) { return art->execute(sql, p).text(0, 0); }
  qlonglong articolo(const QString& code, double prezzo = 0, int dist = 0) {
    const qlonglong a = art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, DIST, PREZZ_VEN1) VALUES ($1, $2, 'PZ.', $3, $4) "
                                     "RETURNING NUMERO",
                                     {code, "ARTICOLO " + code, dist, prezzo})
                            .value(0, 0)
                            .toLongLong();
    art->execute("INSERT INTO tbArt (NUMERO) VALUES ($1)", {a});
    return a;
  }
  void testa(qlonglong numero, const QString& code, qlonglong codsch = 0, double fisso = 0, QVariant prezzo = 0.0) {
    art->execute("INSERT INTO tbDist (NUMERO, CODICE, DESCRIZION, CODSCH, COSTFISS, PREZZ_VEN1, DATAC, DATAI, DATAU) "
                 "VALUES ($1, $2, $3, $4, $5, $6, '010126', '010126', '010126')",
                 {numero, code, "DISTINTA " + code, codsch, fisso, prezzo});
  }
  qlonglong riga(qlonglong numero, qlonglong numero1, const QString& code, QVariant q, int dist = 0, const QString& data1 = "010126",
                 const QString& data2 = QString()) {
    return art->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA, DIST, DATA1, DATA2) "
                        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING SQZ",
                        {numero, numero1, code, "COMPONENTE " + code, q, dist, data1, data2})
        .value(0, 0)
        .toLongLong();
  }
  // A work sheet with phases (hours, set-up, cost per hour).
  qlonglong scheda(const QVector<std::array<QVariant, 3>>& fasi) {
    const qlonglong s = art->execute("INSERT INTO tbFas (DESCRIZION, DATAI, DATAF, DATAU) VALUES ('CICLO', '010126', '', '010126') RETURNING CODICE")
                            .value(0, 0)
                            .toLongLong();
    int k = 0;
    for (const auto& f : fasi)
      art->execute("INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC, QUANT_SETUP, COSTUNIT_CC) "
                   "VALUES ($1, $2, 'FASE', 'ORE', $3, $4, $5)",
                   {s, ++k, f[0], f[1], f[2]});
    return s;
  }
  void strato(qlonglong numero, double prezzo, double q = 5, double impegnato = 0) {
    art->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, IMPEGNATO, PREZZ_ACQU, VALUTA) VALUES ($1, $2, $3, $4, 1)", {numero, q, impegnato, prezzo});
  }
  struct Riga {
    QString livello, codice, descr, revv;
    QString q, cu, ct, ctt, i1, i3;
  };
  QVector<Riga> righe(int utente = 7) {
    const db::Result r = ditte->execute(
        "SELECT COALESCE(LIVELLO, ''), COALESCE(CODICE, ''), COALESCE(DESCRIZION, ''), COALESCE(REVV, ''), CAST(QUANTITA AS numeric)::text, "
        "CAST(COSTOUNIT AS numeric)::text, CAST(COSTOTOT AS numeric)::text, CAST(COSTOTOTT AS numeric)::text, CAST(COSTOINCR1 AS numeric)::text, "
        "CAST(COSTOINCR3 AS numeric)::text FROM tbStampDist WHERE NUMEROUT = $1 ORDER BY SQZ",
        {utente});
    QVector<Riga> out;
    for (int i = 0; i < r.rows(); ++i)
      out.append({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5), r.text(i, 6), r.text(i, 7), r.text(i, 8),
                  r.text(i, 9)});
    return out;
  }
  const Riga* trova(const QVector<Riga>& rr, const QString& codice) {
    for (const Riga& r : rr)
      if (r.codice.trimmed() == codice) return &r;
    return nullptr;
  }
  EsitoEsplosione esplodi(qlonglong numero, int profondita, std::function<void(OpzioniEsplosione&)> f = {}) {
    OpzioniEsplosione o;
    o.numero = numero;
    o.profondita = profondita;
    o.valorizzata = true;
    o.progressivi = true;
    o.inizio = QDate(2026, 1, 1);
    o.fine = QDate(2026, 12, 31);
    if (f) f(o);
    return Espldist(*art, ditta, o, testi);
  }
  costo::IngressoCalcolo ingresso(const QStringList& codici) {
    costo::IngressoCalcolo in;
    in.testi = {"Valorizzare?", "Elenco Distinte", "Distinte Basi", "Diagramma", "Valorizzazione", "Elaborate", "Importo", "Non trovato"};
    in.codici = codici;
    return in;
  }
  costo::OpzioniCosto opz(int modo = 0) {
    costo::OpzioniCosto o;
    o.modo = modo;
    return o;
  }
  QString prezzo(const QString& code) { return t("SELECT CAST(PREZZ_VEN1 AS numeric)::text FROM tbArticoli WHERE CODICE = $1", {code}); }
  QString costoTesta(const QString& code) { return t("SELECT CAST(PREZZ_VEN1 AS numeric)::text FROM tbDist WHERE CODICE = $1", {code}); }

  std::unique_ptr<db::Connection> art, ditte;
  ContestoDitta ditta;
  TestiEsplosione testi;
};

// ---- Explosion ----------------------------------------------------------------------------

// P: 3 of the sub-assembly S (a bill of 2 X at 5 and 0.1 Y at 10, no work sheet), 1 Z
// at 4. Quantities multiply down the levels exactly; the sub-assembly is counted by
// its contents; the totals close the list.
TEST_F(CostoDistinteTest, LeQuantitaSiMoltiplicanoEsatteLungoILivelli) {
  const qlonglong p = articolo("P", 0, 1), s = articolo("S", 30, 1), x = articolo("X", 5), y = articolo("Y", 10), z = articolo("Z", 4);
  testa(p, "P");
  testa(s, "S", 0, 0, 13);
  riga(p, s, "S", 3, 1);
  riga(p, z, "Z", 1);
  riga(s, x, "X", 2);
  riga(s, y, "Y", 0.1);
  const EsitoEsplosione e = esplodi(p, 4);
  ASSERT_FALSE(e.errore.presente()) << e.errore.errore.description().toStdString();
  ASSERT_EQ(e.rifiuto, 0);
  const QVector<Riga> rr = righe();
  ASSERT_NE(trova(rr, "X"), nullptr);
  EXPECT_EQ(trova(rr, "X")->livello, "2]");
  EXPECT_EQ(trova(rr, "X")->q, "6");
  EXPECT_EQ(trova(rr, "Y")->q, "0.3");
  EXPECT_EQ(trova(rr, "Y")->ct, "3");
  // 6 x 5 + 0.3 x 10 + 4 = 37.
  const Riga* tot = nullptr;
  for (const Riga& r : rr)
    if (r.descr == "Totale") tot = &r;
  ASSERT_NE(tot, nullptr);
  EXPECT_EQ(tot->ct, "37");
  // The block of S sums 33, its own row 90: marked "*1" with the reference, legend closing.
  const Riga& ultimaS = *trova(rr, "Y");
  EXPECT_EQ(ultimaS.revv, "*1");
  EXPECT_EQ(ultimaS.i3, "90");
  EXPECT_TRUE(rr.last().descr.contains("Differenze"));
  // Depth 1: only P's own lines, each counted.
  const EsitoEsplosione e1 = esplodi(p, 1);
  ASSERT_EQ(e1.rifiuto, 0);
  const QVector<Riga> r1 = righe();
  EXPECT_EQ(trova(r1, "X"), nullptr);
  for (const Riga& r : r1)
    if (r.descr == "Totale") EXPECT_EQ(r.ct, "94");  // 3 x 30 + 4
}

// The cases of the print that differ only in their data.
TEST_F(CostoDistinteTest, CasiDellEsplosione) {
  const qlonglong p = articolo("P", 0, 1), s = articolo("S", 12, 1), a = articolo("A", 5), b = articolo("B", 7), v = articolo("V", 1, 1),
                  w = articolo("W", 3, 1), l = articolo("L", 2);
  const qlonglong vuota = scheda({});
  testa(p, "P");
  testa(s, "S");       // no work sheet: its parts 2 x 5 = 10 against its row 12
  testa(w, "W", vuota);  // a work sheet without phases
  riga(p, s, "S", 1, 1);
  riga(p, v, "V", 1, 1);  // a sub-assembly with no bill head and no lines: "x"
  riga(p, w, "W", 1, 1);
  riga(s, a, "A", 2);
  riga(s, b, "B", 1, 0, "010127");  // starts after the window: no row
  riga(w, l, "L", 1);
  ASSERT_EQ(esplodi(p, 4).rifiuto, 0);
  QVector<Riga> rr = righe();
  EXPECT_EQ(trova(rr, "B"), nullptr);
  EXPECT_EQ(trova(rr, "A")->revv, "*1");
  EXPECT_EQ(trova(rr, "A")->i3, "12");
  EXPECT_EQ(trova(rr, "V")->revv, "x");
  bool lavW = false, legendaX = false;
  for (const Riga& r : rr) {
    if (r.codice.trimmed() == "W" && r.descr.startsWith("Lavorazione")) lavW = r.ct == "0";
    if (r.descr.contains("Vuote")) legendaX = true;
  }
  EXPECT_TRUE(lavW);
  EXPECT_TRUE(legendaX);
  // Without the validity window B is listed.
  ASSERT_EQ(esplodi(p, 4, [](OpzioniEsplosione& o) { o.senzaValidita = true; }).rifiuto, 0);
  EXPECT_NE(trova(righe(), "B"), nullptr);
  // Per disponibilità: no free layer keeps PREZZ_VEN1; free layers at 2.67 and 2.68
  // (one more fully committed) give 2.68, the plain mean rounded half away from zero.
  strato(a, 9, 5, 5);
  ASSERT_EQ(esplodi(p, 4, [](OpzioniEsplosione& o) { o.prezzo = 1; }).rifiuto, 0);
  EXPECT_EQ(trova(righe(), "A")->cu, "5");
  strato(a, 2.67);
  strato(a, 2.68, 100);
  ASSERT_EQ(esplodi(p, 4, [](OpzioniEsplosione& o) { o.prezzo = 1; }).rifiuto, 0);
  rr = righe();
  EXPECT_EQ(trova(rr, "A")->cu, "2.68");
  EXPECT_EQ(trova(rr, "A")->ct, "5.36");
}

// Parts that add up to their parent's cost give no mark, in exact decimals.
TEST_F(CostoDistinteTest, IlBloccoCheTornaNonHaSegno) {
  const qlonglong p = articolo("P", 0, 1), s = articolo("S", 0.3, 1), a = articolo("A", 0.1);
  testa(p, "P");
  testa(s, "S");
  riga(p, s, "S", 1, 1);
  riga(s, a, "A", 3);
  ASSERT_EQ(esplodi(p, 4).rifiuto, 0);
  const QVector<Riga> rr = righe();
  EXPECT_EQ(trova(rr, "A")->revv, "");
  for (const Riga& r : rr) EXPECT_FALSE(r.descr.contains("Differenze"));
}

// A -> B -> C -> A: every walk names the chain and goes no further; the rest prints.
TEST_F(CostoDistinteTest, IlCicloVieneNominatoInOgniPercorso) {
  const qlonglong a = articolo("A", 0, 1), b = articolo("B", 0, 1), c = articolo("C", 0, 1), x = articolo("X", 2);
  testa(a, "A");
  testa(b, "B");
  testa(c, "C");
  riga(a, b, "B", 1, 1);
  riga(b, c, "C", 1, 1);
  riga(c, a, "A", 1, 1);
  riga(c, x, "X", 1);
  const EsitoEsplosione e = esplodi(a, 4);
  ASSERT_EQ(e.rifiuto, 0);
  ASSERT_EQ(e.cicli.size(), 1);
  EXPECT_EQ(e.cicli[0], "A > B > C > A");
  const QVector<Riga> rr = righe();
  EXPECT_NE(trova(rr, "X"), nullptr);
  int comeA = 0;
  for (const Riga& r : rr)
    if (r.codice.trimmed() == "A") ++comeA;
  EXPECT_EQ(comeA, 1);

  OpzioniImplosione i;
  i.codice = "X";
  i.profondita = 4;
  const EsitoImplosione ei = Impldist(*art, ditta, i);
  ASSERT_EQ(ei.rifiuto, 0);
  // X is in C, C in B, B in A, A in C: the chain stops before C comes again.
  const QVector<Riga> ri = righe();
  ASSERT_EQ(ri.size(), 4);
  EXPECT_EQ(ri[1].codice, "***C");
  EXPECT_EQ(ri[3].codice, "*A");
  i.codice = "C";
  const EsitoImplosione ec = Impldist(*art, ditta, i);
  ASSERT_EQ(ec.cicli.size(), 1);
  EXPECT_EQ(ec.cicli[0], "C > B > A > C");

  costo::IngressoCalcolo in = ingresso({"A"});
  in.numeroScheda = a;
  in.tuttiLivelli = true;
  in.risposte.registra(461, true);
  const costo::EsitoCalcolo k = costo::Calcc(*art, ditta, in);
  EXPECT_EQ(k.rifiuto, 9250);
  EXPECT_EQ(k.dettaglio, "A > B > C > A");
  EXPECT_EQ(t("SELECT DATAU FROM tbDist WHERE CODICE = 'C'"), "010126");
}

// The implosion: the first line by SQZ at each step, asterisks from the article up;
// depth 1 the article alone; a code with a quote found as any other.
TEST_F(CostoDistinteTest, ImplosioneLungoLaPrimaRiga) {
  const qlonglong x = articolo("AB'C"), s = articolo("S", 0, 1), t2 = articolo("T", 0, 1), p = articolo("P", 0, 1);
  testa(s, "S");
  testa(t2, "T");
  testa(p, "P");
  riga(s, x, "AB'C", 1);
  riga(t2, x, "AB'C", 1);
  riga(p, s, "S", 1, 1);
  OpzioniImplosione i;
  i.codice = "AB'C";
  ASSERT_EQ(Impldist(*art, ditta, i).rifiuto, 0);
  QVector<Riga> rr = righe();
  ASSERT_EQ(rr.size(), 3);
  EXPECT_EQ(rr[0].livello, "0");
  EXPECT_EQ(rr[0].codice, "  AB'C");
  EXPECT_EQ(rr[1].codice, "**S");
  EXPECT_EQ(rr[2].codice, "*P");
  i.profondita = 1;
  ASSERT_EQ(Impldist(*art, ditta, i).rifiuto, 0);
  EXPECT_EQ(righe().size(), 1);
  i.codice = "NESSUNO";
  EXPECT_EQ(Impldist(*art, ditta, i).rifiuto, 460);
  // From the card: the card's bill, with the default unit, then its users.
  ditta.CnfUmArt = "NR.";
  i.codice = "AB'C";
  i.profondita = 4;
  i.distintaScheda = s;
  ASSERT_EQ(Impldist(*art, ditta, i).rifiuto, 0);
  rr = righe();
  ASSERT_EQ(rr.size(), 3);
  EXPECT_EQ(rr[1].codice, "**S");
  EXPECT_EQ(ditte->execute("SELECT UNITA_MIS1 FROM tbStampDist WHERE NUMEROUT = 7 ORDER BY SQZ OFFSET 1 LIMIT 1").text(0, 0), "NR.");
}

// Two users exploding at once each keep their own rows.
TEST_F(CostoDistinteTest, DueUtentiStampanoLeLoroRighe) {
  const qlonglong p = articolo("P", 0, 1), q = articolo("Q", 0, 1), a = articolo("A", 1), b = articolo("B", 1);
  testa(p, "P");
  testa(q, "Q");
  riga(p, a, "A", 1);
  riga(q, b, "B", 1);
  riga(q, a, "A", 1);
  ContestoDitta altra = ditta;
  altra.NumUtente = 8;
  auto cn2 = connect("ARTICOLI");
  std::latch via{1};
  std::thread t1([&] {
    via.wait();
    OpzioniEsplosione o;
    o.numero = q;
    o.profondita = 4;
    Espldist(*cn2, altra, o, testi);
  });
  via.count_down();
  ASSERT_EQ(esplodi(p, 4).rifiuto, 0);
  t1.join();
  EXPECT_EQ(righe(7).size(), 3);  // A, the total of materials, the total
  EXPECT_EQ(trova(righe(8), "B") != nullptr, true);
  EXPECT_EQ(trova(righe(7), "B"), nullptr);
}

// ---- Costing -------------------------------------------------------------------------------

// The numeric rules of one bill's costing, each on its own small bill.
TEST_F(CostoDistinteTest, RegoleDelCosto) {
  const qlonglong a = articolo("A", 10), b = articolo("B", 0.1);
  struct Caso {
    const char* nome;
    std::function<void(qlonglong)> righe;
    std::function<void(costo::OpzioniCosto&)> opzioni;
    const char* atteso;
  };
  int k = 0;
  const Caso casi[] = {
      {"3 x 0.1", [&](qlonglong n) { riga(n, b, "B", 3); }, {}, "0.3"},
      {"the line's code names the component, not its stale article number", [&](qlonglong n) { riga(n, a, "B", 2); }, {}, "0.2"},
      {"two layers 10 and 20 give 15",
       [&](qlonglong n) {
         strato(a, 10, 1);
         strato(a, 20, 50);
         riga(n, a, "A", 1);
       },
       [](costo::OpzioniCosto& o) { o.tipoPrezzo = 1; }, "15"},
      {"2 x 3 x 4", [&](qlonglong n) {
         const qlonglong s = riga(n, b, "B", 2);
         art->execute("UPDATE tbDistt SET AA = 3, BB = 0, CC = 4, PESOLORDO = NULL WHERE SQZ = $1", {s});
         art->execute("UPDATE tbArticoli SET PREZZ_VEN1 = 1 WHERE NUMERO = $1", {b});
       },
       [](costo::OpzioniCosto& o) { o.misure = true; }, "24"},
      {"only the end: a line ended before it counts",
       [&](qlonglong n) {
         art->execute("UPDATE tbArticoli SET PREZZ_VEN1 = 0.1 WHERE NUMERO = $1", {b});
         riga(n, b, "B", 10, 0, "010126", "010226");
       },
       [](costo::OpzioniCosto& o) { o.fine = "010626"; }, "1"},
      {"only the start: a line starting after the working date is out",
       [&](qlonglong n) {
         riga(n, b, "B", 10, 0, "010426");
         riga(n, b, "B", 1);
       },
       [](costo::OpzioniCosto& o) { o.inizio = "010126"; }, "0.1"},
      {"quantity less scrap", [&](qlonglong n) {
         const qlonglong r = riga(n, b, "B", 5);
         art->execute("UPDATE tbDistt SET QUANTITA_SCARTO = 2 WHERE SQZ = $1", {r});
         art->execute("UPDATE tbArticoli SET PREZZ_VEN1 = 1 WHERE NUMERO = $1", {b});
       },
       [](costo::OpzioniCosto& o) { o.scarto = true; }, "3"},
      {"null set-up counts the hours only; fixed cost added", [&](qlonglong n) {
         const qlonglong s = scheda({{{2, QVariant(), 10}}, {{1, 0.5, 4}}});
         art->execute("UPDATE tbDist SET CODSCH = $2, COSTFISS = 1.5 WHERE NUMERO = $1", {n, s});
       },
       {}, "27.5"},  // 1.5 + 2 x 10 + 1.5 x 4
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString code = "PR" + QString::number(++k);
    const qlonglong n = articolo(code, 0, 1);
    testa(n, code);
    c.righe(n);
    costo::OpzioniCosto o = opz(5);
    if (c.opzioni) c.opzioni(o);
    const costo::EsitoCosto e = costo::DistBaseCalc(*art, ditta, code, o);
    ASSERT_TRUE(e.costata) << e.rifiuto << " " << e.errore.errore.description().toStdString();
    EXPECT_EQ(prezzo(code), c.atteso);
    EXPECT_EQ(costoTesta(code), c.atteso);
    art->execute("DELETE FROM tbSituaz");
  }
}

// Mode 0 leaves the update dates, mode 5 stamps head and sheet; the gross weight is
// computed unless excluded; a missing component is skipped and named; no article
// or no head stops with 463 or 253; a null price stops naming the line.
TEST_F(CostoDistinteTest, DateEPesiEArresti) {
  const qlonglong p = articolo("P", 0, 1), a = articolo("A", 2);
  art->execute("UPDATE tbArticoli SET PESONETTO = 1.25, TARA = 0.25 WHERE NUMERO = $1", {a});
  const qlonglong s = scheda({{{1, 0, 10}}});
  testa(p, "P", s);
  riga(p, a, "A", 2);
  riga(p, 0, "MANCANTE", 1);
  costo::EsitoCosto e = costo::DistBaseCalc(*art, ditta, "P", opz(0));
  ASSERT_TRUE(e.costata);
  EXPECT_EQ(e.mancanti, QStringList{"MANCANTE"});
  EXPECT_EQ(t("SELECT DATAU FROM tbDist WHERE NUMERO = $1", {p}), "010126");
  EXPECT_EQ(t("SELECT DATAU FROM tbFas WHERE CODICE = $1", {s}), "010126");
  EXPECT_EQ(t("SELECT CAST(PESOLORDO AS numeric)::text FROM tbArticoli WHERE NUMERO = $1", {p}), "1.5");
  EXPECT_EQ(prezzo("P"), "14");
  art->execute("UPDATE tbArticoli SET ESCLCALCPES = 1, PESOLORDO = 9 WHERE NUMERO = $1", {p});
  e = costo::DistBaseCalc(*art, ditta, "P", opz(5));
  ASSERT_TRUE(e.costata);
  EXPECT_EQ(t("SELECT DATAU FROM tbDist WHERE NUMERO = $1", {p}), "150326");
  EXPECT_EQ(t("SELECT DATAU FROM tbFas WHERE CODICE = $1", {s}), "150326");
  EXPECT_EQ(t("SELECT CAST(PESOLORDO AS numeric)::text FROM tbArticoli WHERE NUMERO = $1", {p}), "9");
  EXPECT_EQ(costo::DistBaseCalc(*art, ditta, "NESSUNO", opz(5)).rifiuto, 463);
  articolo("SENZA", 0, 1);
  EXPECT_EQ(costo::DistBaseCalc(*art, ditta, "SENZA", opz(5)).rifiuto, 253);
  art->execute("UPDATE tbArticoli SET PREZZ_VEN1 = NULL WHERE NUMERO = $1", {a});
  e = costo::DistBaseCalc(*art, ditta, "P", opz(5));
  EXPECT_FALSE(e.costata);
  EXPECT_EQ(e.rifiuto, 9252);
  EXPECT_EQ(e.dettaglio, "A");
  EXPECT_EQ(prezzo("P"), "14");
}

// From a launch: tolerance 10 on a stored 100; 111 keeps the head's costs, 109 is
// written; mode 2 replaces the phases, and keeps the old ones when an insert fails.
TEST_F(CostoDistinteTest, LancioTolleranzaEFasi) {
  auto prod = connect("PRODUZ");
  const qlonglong p = articolo("P", 0, 1), a = articolo("A", 1);
  const qlonglong s = scheda({{{1, 0, 5}}, {{2, 0, 5}}});
  testa(p, "P", s, 0, 100);
  riga(p, a, "A", 1);
  const qlonglong l = prod->execute("INSERT INTO tbLanc (DATA, STATO) VALUES ('100326', 1) RETURNING CODLANC").value(0, 0).toLongLong();
  const auto fase = [&](double costo) {
    prod->execute("DELETE FROM tbLancf");
    prod->execute("INSERT INTO tbLancf (CODLANC, CODICE, CODICE_CC, DESCRIZ_CC, COSTUNIT_CC, TEMPUNIT_CC, QUANT_SETUP, COSTOCNS, TEMPOCNS) "
                  "VALUES ($1, 'P', 9, 'MONTAGGIO', 20, 0.5, 0, $2, 4)",
                  {l, costo});
  };
  costo::OpzioniCosto o = opz(1);
  o.lancio = l;
  o.quantita = 2;
  o.tolleranza = 10;
  fase(220);  // 1 + 220 / 2 = 111
  costo::EsitoCosto e = costo::DistBaseCalc(*art, ditta, "P", o);
  ASSERT_TRUE(e.costata) << e.errore.errore.description().toStdString();
  EXPECT_EQ(prezzo("P"), "111");
  EXPECT_EQ(costoTesta("P"), "100");
  EXPECT_EQ(t("SELECT DATAU FROM tbDist WHERE NUMERO = $1", {p}), "150326");
  fase(216);  // 109
  ASSERT_TRUE(costo::DistBaseCalc(*art, ditta, "P", o).costata);
  EXPECT_EQ(costoTesta("P"), "109");
  // Mode 2: the launch's phase replaces the sheet's two.
  o.modo = 2;
  o.tolleranza = 0;
  ASSERT_TRUE(costo::DistBaseCalc(*art, ditta, "P", o).costata);
  EXPECT_EQ(v("SELECT count(*) FROM tbFass WHERE CODICE = $1", {s}).toInt(), 1);
  EXPECT_EQ(t("SELECT CAST(COSTUNIT_CC AS numeric)::text || ' ' || CAST(QUANT_CC AS numeric)::text FROM tbFass WHERE CODICE = $1", {s}), "108 2");
  // A refused phase insert: the sheet keeps its phase, the prices stay.
  art->execute("CREATE FUNCTION rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no'; END $$");
  art->execute("CREATE TRIGGER rifiuta BEFORE INSERT ON tbFass FOR EACH ROW EXECUTE FUNCTION rifiuta()");
  fase(400);
  e = costo::DistBaseCalc(*art, ditta, "P", o);
  EXPECT_FALSE(e.costata);
  EXPECT_TRUE(e.errore.presente());
  EXPECT_EQ(t("SELECT CAST(COSTUNIT_CC AS numeric)::text FROM tbFass WHERE CODICE = $1", {s}), "108");
  EXPECT_EQ(costoTesta("P"), "109");
}

// A list's "Calcola" is one transaction: the 30th head refused leaves every article
// and head as it was; a record another workstation holds stops it at once.
TEST_F(CostoDistinteTest, CalcolaDiUnElencoTuttoONiente) {
  const qlonglong a = articolo("A", 3);
  QStringList codici;
  for (int i = 1; i <= 40; ++i) {
    const QString c = QString("D%1").arg(i, 2, 10, QChar('0'));
    const qlonglong n = articolo(c, 1, 1);
    testa(n, c);
    riga(n, a, "A", 1);
    codici << c;
  }
  art->execute("CREATE FUNCTION rifiuta30() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "IF NEW.CODICE = 'D30' THEN RAISE EXCEPTION 'no'; END IF; RETURN NEW; END $$");
  art->execute("CREATE TRIGGER rifiuta30 BEFORE UPDATE ON tbDist FOR EACH ROW EXECUTE FUNCTION rifiuta30()");
  costo::IngressoCalcolo in = ingresso(codici);
  costo::EsitoCalcolo e = costo::Calcc(*art, ditta, in);
  EXPECT_TRUE(e.errore.presente());
  EXPECT_EQ(e.codice, "D30");
  EXPECT_EQ(v("SELECT count(*) FROM tbArticoli WHERE PREZZ_VEN1 = 3").toInt(), 1);
  EXPECT_EQ(v("SELECT count(*) FROM tbDist WHERE PREZZ_VEN1 = 3").toInt(), 0);
  art->execute("DROP TRIGGER rifiuta30 ON tbDist");
  {
    test::TenutaRighe b(info("ARTICOLI"), "tbArticoli", "CODICE = 'D12'", {}, {"NUMERO"});
    e = costo::Calcc(*art, ditta, in);
    EXPECT_TRUE(e.errore.presente());
    EXPECT_EQ(e.errore.errore.nativeError(), 1222);
    EXPECT_EQ(v("SELECT count(*) FROM tbArticoli WHERE PREZZ_VEN1 = 3").toInt(), 1);
  }
  {
    // The sub-assembly's head held elsewhere.
    test::TenutaRighe b(info("ARTICOLI"), "tbDist", "CODICE = 'D40'", {}, {"SQZ"});
    e = costo::Calcc(*art, ditta, in);
    EXPECT_EQ(e.errore.errore.nativeError(), 1222);
  }
  // The run's own connection holding a head's lock (the editor's) does not stop it.
  db::Transaction propria(*art);
  BloccaRighe(*art, art->DefaultDatabase(), "tbDist", {"SQZ"}, "CODICE = 'D01'", {});
  e = costo::Calcc(*art, ditta, in);
  propria.commit();
  EXPECT_FALSE(e.errore.presente()) << e.errore.errore.description().toStdString();
  EXPECT_EQ(e.costate, 40);
  EXPECT_EQ(v("SELECT count(*) FROM tbDist WHERE PREZZ_VEN1 = 3").toInt(), 40);
}

// Every level: A-B-C with A-D gives the entries A, B, D, C and costs C, D, B, then
// A with their fresh prices; the question comes first, nothing written before it.
TEST_F(CostoDistinteTest, TuttiILivelli) {
  const qlonglong a = articolo("A", 0, 1), b = articolo("B", 0, 1), c = articolo("C", 0, 1), d = articolo("D", 0, 1), x = articolo("X", 2);
  for (auto [n, code] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}, {d, "D"}}) testa(n, code);
  riga(a, b, "B", 2, 1);
  riga(a, d, "D", 1, 1);
  riga(b, c, "C", 3, 1);
  riga(c, x, "X", 1);
  riga(d, x, "X", 5);
  const costo::Livelli l = costo::DistBaseCalcLiv0(*art, ditta, a, opz(5));
  ASSERT_EQ(l.voci.size(), 4);
  EXPECT_EQ(l.voci[1].codice, "B");
  EXPECT_EQ(l.voci[2].codice, "D");
  EXPECT_EQ(l.voci[3].codice, "C");
  costo::IngressoCalcolo in = ingresso({"A"});
  in.numeroScheda = a;
  in.tuttiLivelli = true;
  costo::EsitoCalcolo e = costo::Calcc(*art, ditta, in);
  EXPECT_EQ(e.domanda, 461);
  EXPECT_TRUE(e.testoDomanda.contains("(3)"));
  EXPECT_EQ(prezzo("C"), "0");
  in.risposte.registra(461, true);
  QVector<std::pair<int, int>> passi;
  in.avanzamento = [&](int v, int m) { passi.append({v, m}); };
  e = costo::Calcc(*art, ditta, in);
  ASSERT_FALSE(e.errore.presente()) << e.errore.errore.description().toStdString();
  ASSERT_EQ(e.rifiuto, 0);
  EXPECT_EQ(e.ordine, (QStringList{"C", "D", "B", "A"}));
  EXPECT_EQ(prezzo("C"), "2");
  EXPECT_EQ(prezzo("B"), "6");
  EXPECT_EQ(prezzo("A"), "22");
  EXPECT_EQ(e.prezzo.testo(), "22");
  EXPECT_EQ(t("SELECT DATAU FROM tbDist WHERE CODICE = 'B'"), "150326");
  EXPECT_EQ(t("SELECT DATAU FROM tbDist WHERE CODICE = 'A'"), "010126");  // the top in mode 0
  ASSERT_FALSE(passi.isEmpty());
  EXPECT_EQ(passi.last(), (std::pair{0, 0}));
  QFile f(local(e.log));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.log.toStdString();
  const QString log = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(log.contains("\n  >B\r")) << log.toStdString();
  EXPECT_FALSE(log.contains("arrayyLv"));  // no internal name in the user's log
  EXPECT_TRUE(log.contains("\n  >D\r"));
  EXPECT_TRUE(log.contains("\n    >C\r"));
  EXPECT_TRUE(log.contains(" >C" + QString(15, QChar(' ')) + "Importo: 2,00")) << log.toStdString();
}

// Every level costed from one read, in memory, and written per table leaves what the
// bills costed one by one leave: a sub-assembly used at two levels, prices with more
// decimals than the server keeps through a float, weights in other units, a work
// sheet and a fixed cost, and a top that is also one of the sub-assemblies' parents.
TEST_F(CostoDistinteTest, TuttiILivelliComeUnaDistintaAllaVolta) {
  art->execute("UPDATE tbArticoli SET PESONETTO = NULL");
  const qlonglong a = articolo("A", 0, 1), b = articolo("B", 0, 1), c = articolo("C", 0, 1), x = articolo("X", 1.0 / 3.0),
                  y = articolo("Y", 2.123456789);
  art->execute("UPDATE tbArticoli SET UNITA_MISP = 'KG', PESONETTO = 0.333333, TARA = 0.01 WHERE NUMERO = $1", {x});
  art->execute("UPDATE tbArticoli SET UNITA_MISP = 'GR', PESONETTO = 125.5, TARA = 3 WHERE NUMERO = $1", {y});
  art->execute("UPDATE tbArticoli SET UNITA_MISP = 'KG' WHERE NUMERO IN ($1, $2, $3)", {a, b, c});
  const qlonglong s = scheda({{0.7, 0.1, 31.3}, {1.25, 0, 17}});
  testa(a, "A", s, 0.77);
  testa(b, "B", 0, 0.05);
  testa(c, "C", s);
  riga(a, b, "B", 3, 1);
  riga(a, c, "C", 0.5, 1);
  riga(a, y, "Y", 1.7);
  riga(b, c, "C", 7, 1);
  riga(b, x, "X", 0.7);
  riga(c, x, "X", 1.3);
  riga(c, y, "Y", 2);
  const QString stato =
      "SELECT string_agg(concat_ws('|', a.CODICE, CAST(a.PREZZ_VEN1 AS numeric), CAST(a.PREZZ_LIST AS numeric), CAST(a.PESONETTO AS numeric), "
      "CAST(a.TARA AS numeric), CAST(a.PESOLORDO AS numeric), CAST(h.PREZZ_VEN1 AS numeric), CAST(h.COST_MAT AS numeric), "
      "CAST(h.COST_LAV AS numeric), CAST(h.TOTORE AS numeric), h.DATAU), ',' ORDER BY a.CODICE) "
      "FROM tbArticoli a LEFT JOIN tbDist h ON h.NUMERO = a.NUMERO";
  const QString prima = t(stato);
  // One bill at a time (the sub-assemblies deepest first: C under B, C under A, B; then
  // A), in a transaction undone after.
  QString attesa;
  {
    db::Transaction uno(*art);
    const costo::Livelli l = costo::DistBaseCalcLiv0(*art, ditta, a, opz(5));
    ASSERT_EQ(l.voci.size(), 4);
    for (int i = int(l.voci.size()) - 1; i >= 1; --i) ASSERT_TRUE(costo::DistBaseCalc(*art, ditta, l.voci[i].codice, opz(5)).costata);
    ASSERT_TRUE(costo::DistBaseCalc(*art, ditta, "A", opz(0)).costata);
    attesa = t(stato);
    uno.rollback();
  }
  ASSERT_NE(attesa, prima);
  ASSERT_EQ(t(stato), prima);
  costo::IngressoCalcolo in = ingresso({"A"});
  in.numeroScheda = a;
  in.tuttiLivelli = true;
  in.risposte.registra(461, true);
  const costo::EsitoCalcolo e = costo::Calcc(*art, ditta, in);
  ASSERT_FALSE(e.errore.presente()) << e.errore.errore.description().toStdString();
  ASSERT_EQ(e.rifiuto, 0);
  EXPECT_EQ(e.ordine, (QStringList{"C", "C", "B", "A"}));
  EXPECT_EQ(t(stato), attesa);
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// "Inventario Distinte": the products with stock and an open bill, 49 a page; a
// closed bill or line left out, a product without priced lines printed at zero.
TEST_F(CostoDistinteTest, InventarioDistinte) {
  auto anni = connect("ANNI");
  const qlonglong a = articolo("A", 2);
  const qlonglong s = scheda({{{1, 0.5, 10}}});
  for (int i = 1; i <= 50; ++i) {
    const QString c = QString("INV%1").arg(i, 2, 10, QChar('0'));
    const qlonglong n = articolo(c, 0, 1);
    testa(n, c, i == 1 ? s : 0);
    riga(n, a, "A", 3);
    art->execute("UPDATE tbArt SET QUANTITA = 2 WHERE NUMERO = $1", {n});
  }
  // INV02: a line ended (in the future too) does not count: no material.
  art->execute("UPDATE tbDistt SET DATA2 = '311299' WHERE NUMERO = (SELECT NUMERO FROM tbArticoli WHERE CODICE = 'INV02')");
  // A closed bill is not listed, whatever its stock.
  const qlonglong chiusa = articolo("CHIUSA", 0, 1);
  testa(chiusa, "CHIUSA");
  art->execute("UPDATE tbDist SET DATAF = '010326' WHERE NUMERO = $1", {chiusa});
  art->execute("UPDATE tbArt SET QUANTITA = 5 WHERE NUMERO = $1", {chiusa});
  const EsitoInventario e = StampInvent(*art, *anni, ditta, {"Inventario", "Distinte", "Pagina", "Data", "Colonne", "P.IVA"});
  ASSERT_FALSE(e.errore.presente()) << e.errore.errore.description().toStdString();
  ASSERT_EQ(e.rifiuto, 0);
  EXPECT_EQ(e.pagine, 2);
  const auto a_ = [&](int pagina, int riga, int colonna) -> QVariant {
    for (const CellaInventario& c : e.celle)
      if (c.pagina == pagina && c.riga == riga && c.colonna == colonna) return c.valore;
    return QVariant("(none)");
  };
  EXPECT_EQ(a_(1, 9, 1).toString(), "INV01");
  EXPECT_EQ(a_(1, 9, 80).toDouble(), 12.0);   // 2 x 3 x 2
  EXPECT_EQ(a_(1, 9, 97).toDouble(), 30.0);   // 2 x (1 + 0.5) x 10
  EXPECT_EQ(a_(1, 10, 80).toDouble(), 0.0);   // INV02, printed as a zero
  EXPECT_EQ(a_(1, 10, 80).isNull(), false);
  EXPECT_EQ(a_(1, 57, 1).toString(), "INV49");
  EXPECT_EQ(a_(2, 9, 1).toString(), "INV50");
  EXPECT_EQ(a_(2, 3, 111).toString(), "Pagina 2");
  EXPECT_EQ(a_(2, 11, 80).toDouble(), 48 * 12.0 + 12.0);  // the totals under the rule
  for (const CellaInventario& c : e.celle) EXPECT_NE(c.valore.toString(), "CHIUSA");
  // No product with stock: 145.
  art->execute("UPDATE tbArt SET QUANTITA = 0");
  EXPECT_EQ(StampInvent(*art, *anni, ditta, {}).rifiuto, 145);
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// More than 198 sub-assemblies: message 9, nothing costed.
TEST_F(CostoDistinteTest, OltreIlLimiteDeiLivelli) {
  const qlonglong top = articolo("TOP", 0, 1);
  testa(top, "TOP");
  for (int i = 1; i <= 199; ++i) {
    const QString c = QString("S%1").arg(i, 3, 10, QChar('0'));
    const qlonglong n = articolo(c, 1, 1);
    testa(n, c);
    riga(top, n, c, 1, 1);
  }
  costo::IngressoCalcolo in = ingresso({"TOP"});
  in.numeroScheda = top;
  in.tuttiLivelli = true;
  in.risposte.registra(461, true);
  const costo::EsitoCalcolo e = costo::Calcc(*art, ditta, in);
  EXPECT_EQ(e.rifiuto, 9);
  EXPECT_EQ(v("SELECT count(*) FROM tbDist WHERE DATAU = '150326'").toInt(), 0);
  // 198 are costed.
  art->execute("DELETE FROM tbDistt WHERE CODICE = 'S199'");
  EXPECT_EQ(costo::Calcc(*art, ditta, in).rifiuto, 0);
  EXPECT_EQ(v("SELECT count(*) FROM tbDist WHERE DATAU = '150326'").toInt(), 198);
}

// "Lista Distinte" searched by component: the list's order, and the quantity of the
// components whose code begins with the text as typed, "%" and "_" only themselves.
TEST_F(CostoDistinteTest, ListaPerComponenteConFiltroLetterale) {
  const qlonglong x1 = articolo("X1", 0, 1), x2 = articolo("X2", 0, 1);
  const qlonglong c1 = articolo("AB'C%_1"), c2 = articolo("ab'c%_2"), c3 = articolo("AB'CZZ"), c4 = articolo("ABXC%_");
  testa(x1, "X1");
  testa(x2, "X2");
  riga(x1, c1, "AB'C%_1", 2);
  riga(x1, c2, "ab'c%_2", 3);
  riga(x1, c3, "AB'CZZ", 7);
  riga(x2, c4, "ABXC%_", 1);
  const CondizioneSql q = ListaDistinteComponente("CODICE, DESCRIZION, NUMERO, CODSCH", {x2, x1}, "ab'c%_");
  const db::Result r = art->execute(q.sql, q.params);
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.text(0, r.column("CODICE")), "X2");
  EXPECT_TRUE(r.isNull(0, r.column("CODSCH")));
  EXPECT_EQ(r.text(1, r.column("CODICE")), "X1");
  EXPECT_EQ(r.value(1, r.column("CODSCH")).toDouble(), 5.0);
  // A column name that is not one is refused, never run.
  EXPECT_ANY_THROW(ListaDistinteComponente("CODICE; DROP TABLE tbDist", {x1}, "A"));
}

}  // namespace
}  // namespace morvo::test
