// One level of a bill of materials posted as rows of a warehouse document: the
// components unloaded layer by layer, an assembly opened one level, lines out of
// validity left out, the product loaded or written without stock effect.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

// Builds small bills of materials, posts one level of them through distinta() and checks the rows,
// layers, counters and notices that result. riga() writes one line of a bill, livello() prepares
// the request for a parent article and a quantity, and testa() must have opened a document before
// the posting. Layers have to be there first, since the components are unloaded from them.
class DistintaTest : public test::MagazzinoTest {
 public:
  // The code is stored apart from the child's number, so a line can name an article that does not
  // exist, as the last test does.
  void riga(long padre, long figlio, const QString& codice, double q, bool assieme = false, const QString& data2 = QString()) {
    esegui("INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA, ASSIEME, DATA2) VALUES ($1, $2, $3, $4, $5, $6)",
           {qlonglong(padre), qlonglong(figlio), codice, q, assieme ? 1 : 0, data2});
  }
  // The article is given here by number; the tests of the product pass 0 and then overwrite it
  // with a code, which the request accepts as well.
  IngressoDistinta livello(int operazione, const QString& tipo, long padre, double quantita) {
    IngressoDistinta in;
    in.operazione = operazione;
    in.tipo = tipo;
    in.quantita = quantita;
    in.articolo = qlonglong(padre);
    return in;
  }
};

TEST_F(DistintaTest, AComponentIsUnloadedOverItsLayersOneRowAPortion) {
  const long padre = articolo("PADRE");
  const long comp = articolo("COMP");
  strato(comp, test::St(4, 0, 0, 10, 0));
  // The need is 1 x 10 = 10. The first layer gives its 4 and disappears, the second gives 6 of its
  // 8 and keeps 2, hence two rows and one layer left.
  strato(comp, test::St(8, 0, 0, 10, 0));
  riga(padre, comp, "COMP", 1);
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}});
  IngressoDistinta in = livello(1, "S", padre, 10);
  EsitoDistinta out;
  ASSERT_EQ(distinta(in, out), 0);
  const auto rows = righe("NUMERO, QUANTITA");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 4);
  EXPECT_DOUBLE_EQ(rows[1].value("QUANTITA").toDouble(), 6);
  const auto s = strati(comp);
  ASSERT_EQ(s.size(), 1);
  EXPECT_DOUBLE_EQ(s[0].q, 2);
  EXPECT_DOUBLE_EQ(giacenza(comp).q, 2);
  // This counts the rows written, not the lines of the bill: one line became two rows.
  EXPECT_EQ(out.righe, 2);
}

TEST_F(DistintaTest, OnlyValidLinesArePostedAndAnAssemblyIsOpenedOneLevel) {
  const long padre = articolo("PRODOTTO");
  const long gruppo = articolo("GRUPPO");
  const long vite = articolo("VITE"), dado = articolo("DADO"), rondella = articolo("RONDELLA"), scaduto = articolo("SCADUTO");
  // Each layer is large enough for the whole need, so every posted component gives a single row
  // and the list below stays predictable.
  for (long a : {vite, dado, rondella, scaduto}) strato(a, test::St(1000, 0, 0, 1, 0));
  riga(padre, gruppo, "GRUPPO", 2, true);
  riga(padre, scaduto, "SCADUTO", 1, false, "311299");  // out of validity, even in the future
  riga(padre, vite, "VITE", 1, false, "  ");             // a blank end date is valid
  riga(gruppo, vite, "VITE", 3);
  riga(gruppo, dado, "DADO", 4);
  riga(gruppo, rondella, "RONDELLA", 5);
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}});
  IngressoDistinta in = livello(1, "S", padre, 10);
  EsitoDistinta out;
  ASSERT_EQ(distinta(in, out), 0);
  QStringList scritte;
  for (const auto& r : righe("CODICE, QUANTITA")) scritte << QString("%1 %2").arg(r.value("CODICE").toString()).arg(r.value("QUANTITA").toDouble());
  // The group's own lines take its place in the order: 10 x 2 = 20 groups need 60, 80 and 100
  // pieces. The direct VITE line adds 10 in a row of its own, not merged with the first, and 1000
  // - 70 leaves 930.
  EXPECT_EQ(scritte, QStringList({"VITE 60", "DADO 80", "RONDELLA 100", "VITE 10"}));
  EXPECT_DOUBLE_EQ(giacenza(vite).q, 930);
  EXPECT_DOUBLE_EQ(giacenza(scaduto).q, 1000);
  // The opened assembly is not unloaded itself, so it gets no layer.
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz WHERE NUMERO = $1", {qlonglong(gruppo)}), 0);

  // A bill without valid lines posts nothing.
  const long vuoto = articolo("VUOTO");
  riga(vuoto, vite, "VITE", 1, false, "010124");
  // A second head gives righe() an empty document to look at; the first one already has rows.
  testa("tbMov24", {{"NUMERO", 2}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}});
  IngressoDistinta nulla = livello(1, "S", vuoto, 10);
  ASSERT_EQ(distinta(nulla, out), 0);
  EXPECT_TRUE(righe("SQZ").isEmpty());
}

TEST_F(DistintaTest, TheProductLoadedAtItsBillCostOrWrittenWithoutStock) {
  const long prod = articolo("FINITO", {{"PREZZ_ACQU", 9.0}});
  testa("tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}});
  IngressoDistinta in = livello(0, "C", 0, 3);
  in.articolo = QStringLiteral("FINITO");
  in.testaDistinta = true;
  // The bill price differs from the article's 9.0 so that the checks can tell which one reached
  // the row and the layer.
  in.prezzoDistinta = 12.5;
  in.aggiornaPrezzo = true;
  EsitoDistinta out;
  ASSERT_EQ(distinta(in, out), 0);
  auto rows = righe("QUANTITA, PREZZ_ACQU");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 3);
  EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_ACQU").toDouble(), 12.5);
  auto s = strati(prod);
  ASSERT_EQ(s.size(), 1);
  EXPECT_DOUBLE_EQ(s[0].prezzo, 12.5);
  EXPECT_DOUBLE_EQ(s[0].q, 3);
  EXPECT_DOUBLE_EQ(giacenza(prod).q, 3);

  // Operation 10: one row, the stock untouched.
  testa("tbMov24", {{"NUMERO", 2}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}});
  // Taken after the load, so 3 pieces are on hand; writing a row of 7 must leave layers and
  // counters exactly so.
  const test::Giacenza prima = giacenza(prod);
  IngressoDistinta solo = livello(10, "C", 0, 7);
  solo.articolo = QStringLiteral("FINITO");
  ASSERT_EQ(distinta(solo, out), 0);
  rows = righe("QUANTITA, PREZZ_ACQU");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 7);
  EXPECT_EQ(giacenza(prod), prima);
}

TEST_F(DistintaTest, AnUnknownComponentIsToldAndTheRestOfTheLevelPosts) {
  const long padre = articolo("KIT");
  const long vite = articolo("VITE2");
  strato(vite, test::St(50, 0, 0, 1, 0));
  // The unknown component comes first, so the VITE2 row proves that the posting went on past it.
  riga(padre, 999999, "NESSUNO", 1);
  riga(padre, vite, "VITE2", 2);
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}});
  IngressoDistinta in = livello(1, "S", padre, 5);
  EsitoDistinta out;
  // An unknown component yields a notice, not a failure: the result is still 0. The valid line
  // takes 2 x 5 = 10 from the layer of 50 and leaves 40.
  ASSERT_EQ(distinta(in, out), 0);
  ASSERT_EQ(out.avvisi.size(), 1);
  EXPECT_TRUE(out.avvisi[0].contains("[NESSUNO]")) << out.avvisi[0].toStdString();
  // the notice carries its number, as every notice of the common result does
  EXPECT_EQ(out.numeroAvviso(0), 253);
  EXPECT_TRUE(out.avvisi[0].startsWith(DizionMsg(253, ditta()))) << out.avvisi[0].toStdString();
  const auto rows = righe("CODICE, QUANTITA");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 10);
  EXPECT_DOUBLE_EQ(giacenza(vite).q, 40);
}

}  // namespace
