// The demo installation's quotes, orders and request for quotation are as the quote
// and order window leaves them: their totals are the ones the window computes, the
// open customer and supplier orders of the bearing 6304 hold its commitment and order
// with their detail (deleting their rows frees the layer), the fulfilled documents
// hold nothing, and the text rows have no article. And the demo's chains run: the
// quote into an order and that into a delivery note, the open order into a sales
// invoice, the supplier order into a goods-received note and that into a purchase
// invoice.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "stock/engine/VariaRiga.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/engine/MdEvasMov.h"
#include "warehouse/engine/MdPrdPO.h"

using namespace morvo;

namespace {

class DemoPrdPOTest : public test::MagazzinoDemoTest {
 protected:
  void SetUp() override {
    MagazzinoDemoTest::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
  }
  long numero(const QString& code) const {
    return long(valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = $1", {code}).toLongLong());
  }
};

TEST_F(DemoPrdPOTest, TheDocumentsTotalsAreTheOnesTheWindowComputes) {
  struct Documento {
    int kind;
    int doc;
  };
  for (const Documento& d : {Documento{5, 2}, Documento{5, 3}, Documento{6, 909}, Documento{7, 906}}) {
    SCOPED_TRACE(d.doc);
    const QString testa = TestaPO(d.kind);
    const double imponibile = valore(QString("SELECT TOTXXX FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(testa), {d.doc}).toDouble();
    const double imposta = valore(QString("SELECT TOTIVA FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(testa), {d.doc}).toDouble();
    ASSERT_GT(imponibile, 0);
    apriTesta(testa, d.doc);
    std::unique_ptr<db::Connection> cn = connect(moviment);
    Denaro acquisto, imp, iva;
    Errore e;
    // A fulfilled quote's rows are all fulfilled: its stored totals are of all of them.
    if (d.doc == 2) continue;
    ASSERT_EQ(CalcolaDocPO(*cn, ditta(), d.kind, *head, acquisto, imp, iva, e), 0) << e.sezione.toStdString();
    EXPECT_NEAR(imp.comeDouble(), imponibile, 0.005);
    EXPECT_NEAR(iva.comeDouble(), imposta, 0.005);
  }
  // Every demo document of these kinds has rows; the text rows have no article and no value.
  for (const char* t : {"PR", "OC", "OF", "RC"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.tbMov%1 h WHERE NOT EXISTS "
                            "(SELECT 1 FROM moviment.tbMovv%1 r WHERE r.NUMERO_DOC = h.NUMERO_DOC)")
                        .arg(t)),
              0);
  }
  EXPECT_EQ(conta("SELECT count(*) FROM (SELECT NUMERO_DOC FROM moviment.tbMovvPR WHERE NUMERO = 0 UNION ALL "
                  "SELECT NUMERO_DOC FROM moviment.tbMovvOC WHERE NUMERO = 0 AND NUMERO_DOC >= 909 UNION ALL "
                  "SELECT NUMERO_DOC FROM moviment.tbMovvRC WHERE NUMERO = 0) t"),
            6);  // quotes 2 and 3, orders 909, 910 (which took quote 2's) and 947, the request
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvPR WHERE NUMERO = 0 AND (PREZZ_VEND <> 0 OR CODICE IS NOT NULL)"), 0);
}

TEST_F(DemoPrdPOTest, TheOpenOrdersHoldTheBearingsStockAndTheFulfilledNone) {
  const long a = numero("CM-CUSC-6304");
  ASSERT_GT(a, 0);
  EXPECT_EQ(violazioni(a), 0) << "counters, layers and detail of the demo";
  const test::Giacenza demo = giacenza(a);
  EXPECT_DOUBLE_EQ(demo.i, 5);
  EXPECT_DOUBLE_EQ(demo.o, 30);
  // The detail names the open orders only, with their open quantities.
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0 WHERE NUMERO = $1", {qlonglong(a)}), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0 d JOIN moviment.tbMovOC h ON h.NUMERO_DOC = d.RIFORD "
                  "WHERE d.TIPO = 'C' AND h.RUNDOC = 1"),
            0);
  EXPECT_DOUBLE_EQ(valore("SELECT sum(QUANTITA) FROM moviment.tbMovvOC WHERE NUMERO_DOC = 909 AND NUMERO = $1", {qlonglong(a)}).toDouble(), 5);
  // The supplier order's row is traced to the customer order it serves.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbTraccOrdOF t JOIN moviment.tbMovvOF r ON r.SQZ = t.SQZ "
                  "WHERE r.NUMERO_DOC = 906 AND t.RIFORD = 909 AND t.QUANTITA = 5"),
            1);

  // Deleting the open rows with their stock, as the window deletes them, frees the layer.
  struct Riga {
    int kind;
    const char* testa;
    int doc;
  };
  for (const Riga& r : {Riga{6, "tbMovOC", 909}, Riga{7, "tbMovOF", 906}}) {
    SCOPED_TRACE(r.doc);
    apriTesta(r.testa, r.doc);
    const qlonglong sqz =
        valore(QString("SELECT SQZ FROM moviment.%1 WHERE NUMERO_DOC = $1 AND NUMERO = $2").arg(RighePO(r.kind)), {r.doc, qlonglong(a)})
            .toLongLong();
    IngressoCanc in;
    EsitoCanc out;
    int esito = CancellaRigaPO(info(articoli), ditta(), r.kind, *head, sqz, in, out);
    while (esito != 0 && out.domanda != 0) {
      in.risposte.registra(out.domanda, true);
      esito = CancellaRigaPO(info(articoli), ditta(), r.kind, *head, sqz, in, out);
    }
    ASSERT_EQ(esito, 0) << out.errore.sezione.toStdString();
  }
  const test::Giacenza libera = giacenza(a);
  EXPECT_DOUBLE_EQ(libera.i, 0);
  EXPECT_DOUBLE_EQ(libera.o, 0);
  EXPECT_TRUE(libera.dettaglio.isEmpty());
  EXPECT_DOUBLE_EQ(libera.q, demo.q);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbTraccOrdOF"), 0);
  EXPECT_EQ(violazioni(a), 0);
}

// The demo's request for quotation carries the cause a new one takes: none of its
// rows holds stock.
TEST_F(DemoPrdPOTest, TheRequestForQuotationOrdersNothing) {
  std::unique_ptr<db::Connection> cn = connect(moviment);
  const DocumentoPO nuova = CreaDocumentoPO(*cn, ditta(), 4000, false);
  const db::Result cause = admin->execute(
      "SELECT r.TIPO_CAUS, COALESCE(r.CLFR_CAUS, ''), n.TIPO_CAUS, COALESCE(n.CLFR_CAUS, '') FROM moviment.tbMovRC r, moviment.tbMovRC n "
      "WHERE r.NUMERO_DOC = 1 AND n.NUMERO_DOC = $1",
      {nuova.numeroDoc});
  ASSERT_EQ(cause.rows(), 1);
  EXPECT_EQ(cause.text(0, 0), cause.text(0, 2));
  EXPECT_EQ(cause.text(0, 1), cause.text(0, 3));
  apriTesta("tbMovRC", 1);
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams("SELECT * FROM moviment.tbMovvRC WHERE NUMERO_DOC = 1 ORDER BY SQZ", {}, info(moviment));
  ASSERT_EQ(rows->RecordCount(), 3);
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) EXPECT_FALSE(RigaMuoveScorta(*head, *rows)) << rows->Value("CODICE").toString().toStdString();
}

TEST_F(DemoPrdPOTest, TheDemoDocumentsRunThroughTheirChains) {
  std::unique_ptr<db::Connection> cn = connect(articoli);
  const auto righe = [&](const QString& table, qlonglong doc) {
    return valore(QString("SELECT string_agg(concat_ws('/', CODICE, QUANTITA), ' ' ORDER BY SQZ) FROM %1 WHERE NUMERO_DOC = $1 "
                          "AND COALESCE(CODICE, '') <> ''")
                      .arg(table),
                  {doc})
        .toString();
  };
  const auto esito = [](const auto& out) { return (out.avvisi.join(" ") + " " + out.errore.errore.description()).toStdString(); };
  const auto evadiDoc = [&](int sorgente, const char* chiamante, qlonglong doc, int opzione, QVariant causa = {}) {
    RichiestaEvasDoc r;
    r.sorgente = sorgente;
    r.numeroDoc = doc;
    r.chiamante = chiamante;
    r.opzione = opzione;
    r.data = "100326";
    r.dataReg = "100326";
    r.rifDoc = "DEMO-1";
    r.causa = causa;
    EsitoEvasDoc out;
    EXPECT_EQ(EvasDoc(*cn, ditta(), r, out), 0) << chiamante << " " << opzione << ": " << esito(out);
    return out.numeroDoc;
  };
  // the quote into a customer order, and the order into a delivery note, rows for rows
  const qlonglong preventivo = valore("SELECT NUMERO_DOC FROM moviment.tbMovPR WHERE NUMERO::text = '1'").toLongLong();
  const QString delPreventivo = righe("moviment.tbMovvPR", preventivo);
  ASSERT_FALSE(delPreventivo.isEmpty());
  const qlonglong ordine = evadiDoc(5, "Preventivi", preventivo, 1);
  ASSERT_GT(ordine, 0);
  EXPECT_EQ(righe("moviment.tbMovvOC", ordine), delPreventivo);
  const qlonglong bolla = evadiDoc(6, "Ordini Cliente", ordine, 1, 5);
  ASSERT_GT(bolla, 0);
  EXPECT_EQ(righe("bolle.tbMovv26", bolla), delPreventivo);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {ordine}).toInt(), 1);

  // the order delivered in part into a sales invoice of the 20 handles still to deliver
  const qlonglong aperto = valore("SELECT NUMERO_DOC FROM moviment.tbMovOC WHERE NUMERO::text = '10'").toLongLong();
  const QString residuo = valore("SELECT string_agg(concat_ws('/', CODICE, QUANTITA1), ' ' ORDER BY SQZ) FROM moviment.tbMovvOC "
                                 "WHERE NUMERO_DOC = $1 AND COALESCE(CODICE, '') <> '' AND RUN = 0",
                                 {aperto})
                              .toString();
  const qlonglong fattura = evadiDoc(6, "Ordini Cliente", aperto, 2);
  ASSERT_GT(fattura, 0);
  EXPECT_EQ(righe("fatture.tbMovvFV26", fattura), residuo);
  // with the customer's payment, scheduled to the invoice's total
  const auto rate = [&](const QString& table, qlonglong doc) {
    const db::Result t = admin->execute(QString("SELECT CODICE_PAG, TOTXXX + TOTIVA, COALESCE(SCADTOT1, 0) + COALESCE(SCADTOT2, 0) + "
                                                "COALESCE(SCADTOT3, 0) + COALESCE(SCADTOT4, 0) FROM %1 WHERE NUMERO_DOC = $1")
                                            .arg(table),
                                        {doc});
    EXPECT_GT(t.value(0, 1).toDouble(), 0) << table.toStdString();
    EXPECT_NEAR(t.value(0, 2).toDouble(), t.value(0, 1).toDouble(), 0.005) << table.toStdString();
    return t.value(0, 0).toInt();
  };
  EXPECT_EQ(rate("fatture.tbMovFV26", fattura), valore("SELECT CODICE_PAG FROM clienti.tbClienti WHERE CODICEPLUS = 'C004'").toInt());

  // the supplier order into a goods-received note, and the note into a purchase invoice
  const qlonglong fornitore = valore("SELECT NUMERO_DOC FROM moviment.tbMovOF WHERE NUMERO::text = '4'").toLongLong();
  const QString ordinato = righe("moviment.tbMovvOF", fornitore);
  ASSERT_FALSE(ordinato.isEmpty());
  const qlonglong carico = evadiDoc(7, "Ordini Fornitore", fornitore, 3, 3);
  ASSERT_GT(carico, 0);
  EXPECT_EQ(righe("bolle.tbMovvCar26", carico), ordinato);
  RichiestaEvasMov m;
  m.modo = 1;
  m.kindSorgente = 8;
  m.numeroDoc = carico;
  m.chiamante = "D.D.T. di Carico";
  m.opzione = 1;
  m.data = "100326";
  m.dataReg = "100326";
  m.rifDoc = "F-DEMO";
  EsitoEvasMov out;
  ASSERT_EQ(EvasMov(*cn, ditta(), m, out), 0) << esito(out);
  EXPECT_EQ(out.famiglia, 100);
  EXPECT_EQ(righe("fatture.tbMovvFA26", out.numeroDoc), ordinato);
  EXPECT_EQ(rate("fatture.tbMovFA26", out.numeroDoc), valore("SELECT CODICE_PAG FROM clienti.tbFornitori WHERE CODICEPLUS = 'F002'").toInt());
  EXPECT_EQ(valore("SELECT RUNDOC FROM bolle.tbMovCar26 WHERE NUMERO_DOC = $1", {carico}).toInt(), 1);
}

}  // namespace
