// The demo installation's open orders of the bearing 6205 are as the line posting
// leaves them: reversing their rows frees the layer of its commitment and order, and
// posting the same lines again gives back the demo's layers, detail, counters and
// rows. The reserved warehouse causes the postings name are there.
#include <gtest/gtest.h>

#include "core/startup/Globals.h"
#include "schema/Schema.h"
#include "tests/stock/MagazzinoTest.h"

using namespace morvo;

namespace {

class DemoOrdiniTest : public test::MagazzinoTest {
 protected:
  void preparaDitta() override {
    schema::CreateCompany(*admin, "002");
    schema::LoadDemoData(*admin);
  }
  void SetUp() override {
    MagazzinoTest::SetUp();
    DataLav = QStringLiteral("100226");
    AnnoSfx = QStringLiteral("26");
    // Other demo articles keep ordered and committed quantities without detail by
    // order; the bearings are checked here one by one.
    controllaInvarianti = false;
  }
  long numero(const QString& code) const {
    return long(valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = $1", {code}).toLongLong());
  }
  // Counters equal to the sums of the layers, the detail to the layers' quantities.
  int violazioniDi(long art) const {
    return conta(
        "WITH l AS (SELECT '' dep, * FROM articoli.tbSituaz WHERE NUMERO = $1 UNION ALL "
        "           SELECT '2', * FROM articoli.tbSituaz2 WHERE NUMERO = $1), "
        "a AS (SELECT '' dep, * FROM articoli.tbArt WHERE NUMERO = $1 UNION ALL SELECT '2', * FROM articoli.tbArt2 WHERE NUMERO = $1) "
        "SELECT (SELECT count(*) FROM a WHERE a.QUANTITA <> (SELECT COALESCE(sum(QUANTITA), 0) FROM l WHERE l.dep = a.dep) "
        "          OR a.ORDINATO <> (SELECT COALESCE(sum(ORDINATO), 0) FROM l WHERE l.dep = a.dep) "
        "          OR a.IMPEGNATO <> (SELECT COALESCE(sum(IMPEGNATO), 0) FROM l WHERE l.dep = a.dep)) "
        "     + (SELECT count(*) FROM l WHERE l.ORDINATO <> (SELECT COALESCE(sum(QUANTITA), 0) FROM articoli.tbSituaz0 d "
        "                                                 WHERE d.RIFMAG = l.dep AND d.SQZ = l.SQZ AND d.TIPO = 'F') "
        "          OR l.IMPEGNATO <> (SELECT COALESCE(sum(QUANTITA), 0) FROM articoli.tbSituaz0 d "
        "                             WHERE d.RIFMAG = l.dep AND d.SQZ = l.SQZ AND d.TIPO = 'C'))",
        {qlonglong(art)});
  }
};

const char* kColonne =
    "NUMERO, CODICE, UNITA_MIS1, UNITA_MIS2, COLLPES, PESONETTO, QUANTITA, QUANTITA1, QUANTITA2, DATACONS, VALUTA, "
    "SCON_RICAR, PREZZ_ACQU, CODICE_IVA, ALIQCOD, PREZZ_SCONT, LISTT, PREZZ_VEND, PREZZ_SCRC, PREZZ_ORIG, PREZZ_IVATO, CODICE_CF";

TEST_F(DemoOrdiniTest, TheOpenOrdersAreAsTheLinePostingLeavesThem) {
  const long a = numero("CM-CUSC-6205"), b = numero("CM-CUSC-6304");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_EQ(violazioniDi(a), 0);
  EXPECT_EQ(violazioniDi(b), 0);
  EXPECT_EQ(strati(a).size(), 3);
  EXPECT_EQ(strati(a, "2").size(), 2);
  EXPECT_EQ(strati(b, "2").size(), 2);
  const test::Giacenza demo = giacenza(a), demo2 = giacenza(a, "2");
  EXPECT_DOUBLE_EQ(demo.i, 12);
  EXPECT_DOUBLE_EQ(demo.o, 100);

  struct Ordine {
    const char* tabella;
    int numero;
    const char* vrf;
    double q, prezzo;
    const char* fornitore;
  };
  const Ordine ordini[] = {{"tbMovOC", 7, "6", 12, 5.4, ""}, {"tbMovOF", 3, "7", 100, 2.9, "6*"}};
  QVector<QVector<QVariantMap>> righeDemo;
  for (const Ordine& o : ordini) {
    apriTesta(o.tabella, o.numero);
    righeDemo << righe(kColonne);
    ASSERT_EQ(righeDemo.last().size(), 1);
    EsitoCanc oc;
    ASSERT_EQ(storna(o.vrf, righe("SQZ")[0].value("SQZ").toLongLong(), oc), 0);
  }
  const test::Giacenza libera = giacenza(a);
  EXPECT_DOUBLE_EQ(libera.i, 0);
  EXPECT_DOUBLE_EQ(libera.o, 0);
  EXPECT_TRUE(libera.dettaglio.isEmpty());
  EXPECT_DOUBLE_EQ(libera.q, demo.q);

  for (int i = 0; i < 2; ++i) {
    const Ordine& o = ordini[i];
    SCOPED_TRACE(o.tabella);
    apriTesta(o.tabella, o.numero);
    IngressoMg in = linea(a, o.vrf, o.q, o.prezzo, o.prezzo, true, 0);
    in.riga.vrf1 = QLatin1String(o.fornitore);
    in.riga.Label2 = QStringLiteral("(1°) Listino");
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
    const QVector<QVariantMap> nuove = righe(kColonne);
    ASSERT_EQ(nuove.size(), 1);
    for (const QString& c : QString(kColonne).split(", ")) {
      EXPECT_EQ(nuove[0].value(c).toString(), righeDemo[i][0].value(c).toString()) << c.toStdString();
    }
  }
  EXPECT_EQ(giacenza(a), demo);
  EXPECT_EQ(giacenza(a, "2"), demo2);
  EXPECT_EQ(violazioniDi(a), 0);
}

TEST_F(DemoOrdiniTest, TheReservedCausesThePostingsNameAreThere) {
  struct Causa {
    int codice;
    const char* tipo;
    const char* lato;
  };
  for (const Causa& c : {Causa{3, "C", "F"}, Causa{5, "S", "C"}, Causa{9, "X", "F"}, Causa{10, "X", "C"}, Causa{11, "S", "_"},
                         Causa{12, "C", "_"}, Causa{25, "X", "C"}}) {
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(valore("SELECT TIPOLOGIA || CLIENT_FORN FROM varie.tbCausaliMg WHERE CODICE_CAUS = $1", {c.codice}).toString(),
              QString(c.tipo) + c.lato);
  }
  for (int n : {2, 8, 14, 16, 18, 20, 27}) EXPECT_EQ(conta("SELECT count(*) FROM varie.tbCausaliMg WHERE CODICE_CAUS = $1", {n}), 1) << n;
  // A cause the firm adds gets a number past the reserved ones.
  EXPECT_GT(valore("INSERT INTO varie.tbCausaliMg (DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES ('NUOVA', 'C', 'F') RETURNING CODICE_CAUS")
                .toInt(),
            28);
}

}  // namespace
