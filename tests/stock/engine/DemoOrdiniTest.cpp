// The demo installation's open orders of the bearing 6205 are as the line posting
// leaves them: reversing their rows frees the layer of its commitment and order, and
// posting the same lines again gives back the demo's layers, detail, counters and
// rows. The reserved warehouse causes the postings name are there.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "stock/engine/MovInvv.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

// Works on a database that already holds demo documents and checks them by undoing and redoing
// them. The first test takes a snapshot of an article's stock and order rows, reverses a customer
// order and a supplier order, posts equal lines and compares the outcome with the snapshot. The
// other tests read the warehouse causes and three documents, then generate an order from a quote.
// Articles are found by code, and violazioniDi() counts breaches of the stock sums, so 0 means
// consistent. The calls to righe(), storna() and posta() name no document, so apriTesta() has to
// come first.
class DemoOrdiniTest : public test::MagazzinoDemoTest {
 protected:
  void SetUp() override {
    MagazzinoDemoTest::SetUp();
    // The working day is fixed, as day, month and two-digit year, to the same value the generation
    // test puts in DATA.
    DataLav = QStringLiteral("100226");
  }
  long numero(const QString& code) const {
    return long(valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = $1", {code}).toLongLong());
  }
  // Counters equal to the sums of the layers, the detail to the layers' quantities.
  int violazioniDi(long art) const {
    // The dep column tells the two warehouses apart: '' for tbSituaz and tbArt, '2' for tbSituaz2
    // and tbArt2. Each COALESCE is needed because the sum of no rows is NULL and a comparison with
    // NULL is never true: a counter of 12 with no layers would otherwise go uncounted. Detail of
    // type F must add up to a layer's ORDINATO, type C to its IMPEGNATO.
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

// The first test also splits this list on a comma and one space to get the column names, so that
// separator must be kept, even where the two literals join. Columns not listed, such as SQZ, are
// not compared.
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
  // Both warehouses are recorded before anything is reversed, because the final comparison needs
  // the untouched state. The 12 committed and 100 ordered are the quantities of the two orders
  // below, so reversing both must bring the counters to 0.
  const test::Giacenza demo = giacenza(a), demo2 = giacenza(a, "2");
  EXPECT_DOUBLE_EQ(demo.i, 12);
  EXPECT_DOUBLE_EQ(demo.o, 100);

  struct Ordine {
    const char* tabella;
    int numero;
    const char* vrf;
    double q, prezzo;
    int fornitore;
    bool prezzoAlFornitore;
  };
  // The vrf codes go with the table: "6" for tbMovOC, the same code the generation test uses for
  // that table, and "7" for tbMovOF. Only the supplier order carries a supplier and sets
  // prezzoAlFornitore.
  const Ordine ordini[] = {{"tbMovOC", 7, "6", 12, 5.4, 0, false}, {"tbMovOF", 3, "7", 100, 2.9, 6, true}};
  QVector<QVector<QVariantMap>> righeDemo;
  for (const Ordine& o : ordini) {
    apriTesta(o.tabella, o.numero);
    // The row has to be read before storna() removes it. There must be exactly one, since the
    // reversal takes the SQZ of the first row only.
    righeDemo << righe(kColonne);
    ASSERT_EQ(righeDemo.last().size(), 1);
    EsitoCanc oc;
    ASSERT_EQ(storna(o.vrf, righe("SQZ")[0].value("SQZ").toLongLong(), oc), 0);
  }
  const test::Giacenza libera = giacenza(a);
  EXPECT_DOUBLE_EQ(libera.i, 0);
  EXPECT_DOUBLE_EQ(libera.o, 0);
  EXPECT_TRUE(libera.dettaglio.isEmpty());
  // Open orders change what is committed and ordered, not what is on hand, so the quantity must
  // not move when they are reversed.
  EXPECT_DOUBLE_EQ(libera.q, demo.q);

  for (int i = 0; i < 2; ++i) {
    const Ordine& o = ordini[i];
    SCOPED_TRACE(o.tabella);
    // The reversal loop ended with the supplier order open. Without opening the head again, the
    // customer line would be posted on that document.
    apriTesta(o.tabella, o.numero);
    IngressoMg in = linea(a, o.vrf, o.q, o.prezzo, o.prezzo, true, 0);
    in.riga.fornitore = o.fornitore;
    in.riga.prezzoAlFornitore = o.prezzoAlFornitore;
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
    const QVector<QVariantMap> nuove = righe(kColonne);
    ASSERT_EQ(nuove.size(), 1);
    for (const QString& c : QString(kColonne).split(", ")) {
      // Values are compared as text, so a difference of variant type alone does not count, and
      // NULL equals an empty string.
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
    // Type and side are compared as one string: cause 3 must give "CF" and cause 11 "S_". If
    // either column is NULL the SQL concatenation is NULL too, and the check fails.
    EXPECT_EQ(valore("SELECT TIPOLOGIA || CLIENT_FORN FROM varie.tbCausaliMg WHERE CODICE_CAUS = $1", {c.codice}).toString(),
              QString(c.tipo) + c.lato);
  }
  // For these causes only the presence of exactly one row is checked, not the type or side.
  for (int n : {2, 8, 14, 16, 18, 20, 27}) EXPECT_EQ(conta("SELECT count(*) FROM varie.tbCausaliMg WHERE CODICE_CAUS = $1", {n}), 1) << n;
  // A cause the firm adds gets a number past the reserved ones.
  EXPECT_GT(valore("INSERT INTO varie.tbCausaliMg (DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES ('NUOVA', 'C', 'F') RETURNING CODICE_CAUS")
                .toInt(),
            28);
}

TEST_F(DemoOrdiniTest, TheQuoteThePartlyDeliveredOrderAndTheSupplierOrderLoadWithThePostingLinks) {
  struct Documento {
    const char* tabella;
    int doc;
    const char* parti;  // the party table of the head's CODICE_CF
    const char* tipo;
    int righe;
  };
  for (const Documento& d : {Documento{"PR", 1, "tbClienti", "P", 2}, Documento{"OC", 10, "tbClienti", "X", 2},
                             Documento{"OF", 4, "tbFornitori", "X", 2}}) {
    SCOPED_TRACE(d.tabella);
    // The short name completes both table names: "PR" gives moviment.tbMovPR for the heads and
    // moviment.tbMovvPR for the rows.
    const QString testa = QString("moviment.tbMov%1").arg(d.tabella), righe = QString("moviment.tbMovv%1").arg(d.tabella);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 t JOIN clienti.%2 p ON p.CODICE = t.CODICE_CF AND p.NOMINATIVO = t.NOMIN_CF "
                            "WHERE t.NUMERO_DOC = $1 AND t.NUMERO = $1::text AND t.RUNDOC = 0 AND t.TIPO_CAUS = $2")
                        .arg(testa, d.parti),
                    {d.doc, d.tipo}),
              1);
    // article lines of demo articles, their value the list price of what is left less its
    // discounts (the company multiplies by the quantity before the discounts)
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 r JOIN articoli.tbArticoli a ON a.NUMERO = r.NUMERO AND a.CODICE = r.CODICE "
                            "WHERE r.NUMERO_DOC = $1 AND r.QUANTITA2 > 0 AND abs(r.PREZZ_VEND - round((r.PREZZ_ACQU * COALESCE(r.VALUTA, 1) * "
                            "CASE WHEN r.RUN = 1 THEN r.QUANTITA2 ELSE r.QUANTITA END * (1 - COALESCE(r.SCON_RICAR, 0) / 100) * "
                            "(1 - COALESCE(r.SCONTO1, 0) / 100) * (1 - COALESCE(r.SCONTO2, 0) / 100))::numeric, 2)) < 0.005")
                        .arg(righe),
                    {d.doc}),
              d.righe);
    // the head's taxable is the lines' still open
    EXPECT_NEAR(valore(QString("SELECT t.TOTXXX - (SELECT sum(PREZZ_VEND) FROM %2 WHERE NUMERO_DOC = t.NUMERO_DOC AND RUN = 0) "
                               "FROM %1 t WHERE NUMERO_DOC = $1")
                           .arg(testa, righe),
                       {d.doc})
                    .toDouble(),
                0, 0.005);
  }
  // The order: the guards delivered, 30 of the 50 handles; what is left to deliver now.
  const db::Result oc = admin->execute(
      "SELECT r.CODICE, r.QUANTITA2, r.QUANTITA, r.QUANTITA1, r.RUN FROM moviment.tbMovvOC r WHERE r.NUMERO_DOC = 10 ORDER BY r.SQZ");
  ASSERT_EQ(oc.rows(), 2);
  EXPECT_EQ(oc.text(0, 0), QString("PF-RIPARO-INOX"));
  EXPECT_EQ(oc.value(0, 2).toDouble(), 0);
  // A fully delivered row stays in the order with QUANTITA at 0 and RUN at 1.
  EXPECT_EQ(oc.value(0, 4).toInt(), 1);
  EXPECT_EQ(oc.text(1, 0), QString("PF-MANIGLIA-AL"));
  EXPECT_GT(oc.value(1, 2).toDouble(), 0);
  // QUANTITA2 keeps the quantity ordered while QUANTITA falls to what is left: 50 ordered less 30
  // delivered leaves 20. QUANTITA1 must equal that remainder, and RUN stays 0 while something is
  // open.
  EXPECT_LT(oc.value(1, 2).toDouble(), oc.value(1, 1).toDouble());
  EXPECT_EQ(oc.value(1, 3).toDouble(), oc.value(1, 2).toDouble());
  EXPECT_EQ(oc.value(1, 4).toInt(), 0);
  // Nothing of the supplier order has been delivered, so what is left equals what was ordered.
  // Each row must also repeat the CODICE_CF of its head.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF r JOIN moviment.tbMovOF t ON t.NUMERO_DOC = r.NUMERO_DOC "
                  "WHERE r.NUMERO_DOC = 4 AND r.CODICE_CF = t.CODICE_CF AND r.QUANTITA = r.QUANTITA2 AND r.RUN = 0"),
            2);

  // One row of posting links: its accounts are accounts of the chart, its VAT codes
  // those of the documents and of the exempt stamp duty.
  EXPECT_EQ(conta("SELECT count(*) FROM contab.tbVincoli"), 1);
  // Turning the row into JSON gives one name and value pair per column, so the accounts can be
  // checked in a loop. The names are in lower case because PostgreSQL folds unquoted column names
  // that way.
  const db::Result conti = admin->execute(
      "SELECT c.k, c.v FROM contab.tbVincoli v, LATERAL (SELECT key, value FROM jsonb_each_text(to_jsonb(v))) c(k, v) "
      "WHERE c.k IN ('pvabb', 'paabb', 'genivav', 'genivaa', 'gencas', 'gencli', 'genclie', 'genfor', 'genfore', 'genven', "
      "'genacq', 'pvboll', 'paboll', 'pvinca', 'painca', 'pvvar', 'pavar', 'pvsped', 'pasped', 'pvimb', 'paimb')");
  // IN silently drops a name that matches no column; the count of 21, one for each name listed,
  // catches that.
  EXPECT_EQ(conti.rows(), 21);
  for (int i = 0; i < conti.rows(); ++i)
    EXPECT_EQ(conta("SELECT count(*) FROM contab.tbPConti WHERE CODCONTO = $1", {conti.text(i, 1)}), 1) << conti.text(i, 0).toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM contab.tbVincoli WHERE PVALQI = 1 AND PVALPI = 22 AND PAALQI = 1 AND PAALPI = 22 "
                  "AND PVALQB IN (SELECT CODICE_IVA FROM varie.tbAlqIva WHERE PERC_IVA = 0)"),
            1);

  // The quote is ready to become an order: the generation takes the next number of
  // the year and commits its quantities on the articles' layers.
  const double carrelli = giacenza(numero("PF-CARRELLO-300")).i, cerniere = giacenza(numero("PF-CERN-INOX60")).i;
  RichiestaGenerazione r;
  r.tabellaSorgente = "tbMovPR";
  r.numeroSorgente = 1;
  r.chiamante = "Preventivi";
  r.tabellaDestinazione = "tbMovOC";
  // Cause 25 goes with type X and side C, as the test of the reserved causes expects, and the
  // party is taken from the quote's own head.
  r.testa = {{"DATA", "100226"}, {"DATACONS", "160226"}, {"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"},
             {"CODICE_CF", valore("SELECT CODICE_CF FROM moviment.tbMovPR WHERE NUMERO_DOC = 1")}};
  r.codice = "6";
  std::unique_ptr<db::Connection> cn = connect(articoli);
  EsitoGenerazione out;
  ASSERT_EQ(GeneraDocumento(*cn, ditta(), r, out), 0) << out.movinvv.avvisi.join(" ").toStdString();
  // The new order is already in the table, so it is left out of the maximum. The cast matters
  // because NUMERO is text, and as text '9' would rank above '10'.
  EXPECT_EQ(out.numero, valore("SELECT max(NUMERO::integer) FROM moviment.tbMovOC WHERE NUMERO_DOC <> $1", {out.numeroDoc}).toInt() + 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {out.numeroDoc}), 2);
  // The commitments were read before the generation, so these checks measure only its effect: 2
  // more of one article and 40 of the other.
  EXPECT_DOUBLE_EQ(giacenza(numero("PF-CARRELLO-300")).i, carrelli + 2);
  EXPECT_DOUBLE_EQ(giacenza(numero("PF-CERN-INOX60")).i, cerniere + 40);
  // Both quote rows now have RUN at 1, and the taxable check above sums only rows with RUN at 0.
  // The generation therefore has to stay after that loop.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvPR WHERE NUMERO_DOC = 1 AND RUN = 1"), 2);
}

}  // namespace
