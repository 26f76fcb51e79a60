// The generation of a target document from a source document's lines, run as a
// fulfilment window runs it: one transaction that locks, numbers, posts and marks.
#include <gtest/gtest.h>

#include "core/startup/Globals.h"
#include "platform/db/Connection.h"
#include "stock/MovInvv.h"
#include "tests/stock/MagazzinoTest.h"

using namespace morvo;

namespace {

TEST(CodiceInternoTest, ModeAndCausesGiveTheInternalCodeAndThePostingCause) {
  struct Caso {
    int modo;
    Causale s, d;
    int codice, modoDopo, posting;
  };
  const Caso casi[] = {
      {2, {25, "X", "C"}, {5, "S", "C"}, 25, 2, 5},   // order into delivery note
      {2, {9, "X", "F"}, {3, "C", "F"}, 9, 2, 3},     // supplier order into goods received
      {2, {0, "P", "P"}, {25, "X", "C"}, -55, 2, 10}, // quote into order
      {2, {0, "P", "P"}, {0, "P", ""}, -5, 2, 0},
      {4, {0, "P", ""}, {10, "X", "C"}, -6, 2, 10},   // picking list into a customer order
      {41, {0, "P", ""}, {9, "X", "F"}, -88, 2, 9},
      {4, {0, "P", ""}, {0, "P", ""}, -9, 2, 0},
      {100, {10, "X", "C"}, {5, "S", "C"}, -2, 100, 5},
      {105, {10, "X", "C"}, {0, "P", ""}, -4, 105, 0},
      {201, {9, "X", "F"}, {7, "X", "F"}, -45, 201, 7},
      {300, {9, "X", "F"}, {3, "C", "F"}, -46, 300, 3},
  };
  for (const Caso& c : casi) {
    int modo = c.modo;
    bool soloPrezzo = false;
    const int ci = CodiceInterno(modo, c.s, c.d);
    EXPECT_EQ(ci, c.codice) << "mode " << c.modo << " cause " << c.s.codice;
    EXPECT_EQ(modo, c.modoDopo) << "mode " << c.modo;
    EXPECT_EQ(CausaleDiPosting(ci, c.d.codice, soloPrezzo), c.posting) << "code " << ci;
  }
  EXPECT_EQ(TipoChiamante("Scadenzario Ordini Clienti"), Chiamante::Scadenzario);
  EXPECT_EQ(TipoChiamante("Ordini Cliente"), Chiamante::OrdiniCliente);
  EXPECT_EQ(TipoChiamante("Preventivi"), Chiamante::Ordini);
}

class GenerazioneTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (5, 'VENDITA', 'S', 'C'), "
           "(3, 'CARICO DA FORNITORE', 'C', 'F'), (10, 'ORDINE CLIENTE', 'X', 'C') ON CONFLICT (CODICE_CAUS) DO UPDATE SET "
           "TIPOLOGIA = EXCLUDED.TIPOLOGIA, CLIENT_FORN = EXCLUDED.CLIENT_FORN");
  }
  // A customer order with one line per article: ordered, to deliver now, amount.
  struct Linea {
    long art;
    QString codice;
    double ordinata, evadere, importo;
  };
  int ordine(const QVector<Linea>& linee) {
    const int doc = int(admin->execute("INSERT INTO moviment.tbMovOC (NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                       "CODICE_CF, RICARSCON) VALUES (7, '150324', '300324', 25, 'X', 'C', 40, 0) RETURNING NUMERO_DOC")
                            .value(0, 0)
                            .toInt());
    for (const Linea& l : linee) {
      admin->execute("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, "
                     "PREZZ_ACQU, PREZZ_VEND, PREZZ_SCONT, CODICE_IVA, VALUTA) VALUES ($1, $2, $3, 'RIGA', 'PZ.', $4, $5, 6, $6, $7, 22, 1)",
                     {doc, qlonglong(l.art), l.codice, l.ordinata, l.evadere, l.importo, l.ordinata ? l.importo / l.ordinata : 0.0});
    }
    return doc;
  }
  // An article with stock 25 of which 10 committed to the order `doc`.
  long impegnato(const QString& code, int doc, double impegno = 10) {
    const long a = articolo(code);
    const qlonglong s = strato(a, test::St(25, 0, impegno, 6, 0));
    dettaglio(a, s, "C", doc, impegno);
    return a;
  }
  RichiestaGenerazione bolla(int doc) const {
    RichiestaGenerazione r;
    r.tabellaSorgente = "tbMovOC";
    r.numeroSorgente = doc;
    r.tagSorgente = "Ordini Cliente";
    r.tabellaDestinazione = "tbMov24";
    r.testa = {{"DATA", "150324"}, {"DATACONS", "150324"}, {"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}};
    r.modo = 2;
    r.vrf = "12";
    return r;
  }
  int genera(const RichiestaGenerazione& r, EsitoGenerazione& out) {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    return GeneraDocumento(*cn, r, out);
  }
  QVariant sorgente(int doc, const QString& col) const {
    return valore(QString("SELECT %1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ LIMIT 1").arg(col), {doc});
  }
};

TEST_F(GenerazioneTest, AnOrderDeliveredInPartLeavesTheRestOpenAndTheCommitmentRelieved) {
  const int doc = 1;
  const long a = impegnato("BULL", doc);
  ASSERT_EQ(ordine({{a, "BULL", 10, 4, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_FALSE(out.movinvv.completo);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA, NUMERO, CODICE, PREZZ_VEND, RIFOCF");
  ASSERT_EQ(rr.size(), 1);
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 4);
  EXPECT_EQ(rr[0]["NUMERO"].toLongLong(), a);
  EXPECT_EQ(rr[0]["RIFOCF"].toInt(), doc);
  // 4 of 10 at the line's cost 6 with no markup
  EXPECT_DOUBLE_EQ(rr[0]["PREZZ_VEND"].toDouble(), 24);
  const test::Giacenza g = giacenza(a);
  EXPECT_DOUBLE_EQ(g.q, 21);
  EXPECT_DOUBLE_EQ(g.i, 6);
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA").toDouble(), 6);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toInt(), 1);
}

TEST_F(GenerazioneTest, AnOrderDeliveredInFullIsClosedAndOverDeliveryMovesTheWholeQuantity) {
  const int doc = 1;
  const long a = impegnato("TUTTO", doc);
  const long b = impegnato("OLTRE", doc);
  ASSERT_EQ(ordine({{a, "TUTTO", 10, 10, 100}, {b, "OLTRE", 10, 12, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA, NUMERO");
  ASSERT_EQ(rr.size(), 2);
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 10);
  EXPECT_DOUBLE_EQ(rr[1]["QUANTITA"].toDouble(), 12);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 15);
  EXPECT_DOUBLE_EQ(giacenza(a).i, 0);
  // over-delivery: the stock gives 12, the commitment only the 10 ordered
  EXPECT_DOUBLE_EQ(giacenza(b).q, 13);
  EXPECT_DOUBLE_EQ(giacenza(b).i, 0);
  const db::Result s = admin->execute("SELECT QUANTITA, RUN, QUANTITA1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(s.value(i, 0).toDouble(), 0);
    EXPECT_EQ(s.value(i, 1).toInt(), 1);
  }
  EXPECT_DOUBLE_EQ(s.value(1, 2).toDouble(), 12);
}

TEST_F(GenerazioneTest, ARunThatFailsOnItsThirdLineWritesNothingAndTheNextRunGetsTheSameNumber) {
  const int doc = 1;
  const long a = impegnato("UNO", doc), b = impegnato("DUE", doc), c = impegnato("TRE", doc);
  ASSERT_EQ(ordine({{a, "UNO", 10, 10, 100}, {b, "DUE", 10, 10, 100}, {c, "TRE", 10, 10, 100}}), doc);
  const test::Giacenza ga = giacenza(a), gb = giacenza(b), gc = giacenza(c);
  esegui(QString("CREATE FUNCTION moviment.rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$")
             .arg(c));
  esegui("CREATE TRIGGER rifiuta_terza BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_terza()");
  boxes->answer(vbOK, "MovInvv");
  EsitoGenerazione out;
  EXPECT_EQ(genera(bolla(doc), out), -1);
  EXPECT_EQ(giacenza(a), ga);
  EXPECT_EQ(giacenza(b), gb);
  EXPECT_EQ(giacenza(c), gc);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE RUN = 1 OR QUANTITA <> 10"), 0);
  esegui("DROP TRIGGER rifiuta_terza ON moviment.tbMovv24");
  EsitoGenerazione again;
  ASSERT_EQ(genera(bolla(doc), again), 0);
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {again.numeroDoc}).toInt(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 3);
}

TEST_F(GenerazioneTest, ASourceLineAnotherWorkstationHoldsStopsTheRunNamingTheHolder) {
  const int doc = 1;
  const long a = impegnato("TENUTO", doc);
  ASSERT_EQ(ordine({{a, "TENUTO", 10, 10, 100}}), doc);
  const test::Giacenza prima = giacenza(a);
  const qlonglong sqz = sorgente(doc, "SQZ").toLongLong();
  db::ConnectionInfo b = info(moviment);
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(b);
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(moviment) + ".tbMovvOC"), QString::number(sqz)});
  boxes->answer(vbOK, "LoginName: BIANCHI");
  EsitoGenerazione out;
  EXPECT_EQ(genera(bolla(doc), out), -1);
  EXPECT_EQ(giacenza(a), prima);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  other.close();
  EsitoGenerazione dopo;
  EXPECT_EQ(genera(bolla(doc), dopo), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
}

TEST_F(GenerazioneTest, BadInputIsRefusedAndWritesNothing) {
  const int doc = 1;
  const long a = impegnato("RIF", doc);
  ASSERT_EQ(ordine({{a, "RIF", 10, 10, 100}}), doc);
  struct Caso {
    QString sql;
    int modo;
  };
  const Caso casi[] = {
      {"UPDATE moviment.tbMovOC SET TIPO_CAUS = NULL", 2},               // no cause type: 60 and 254
      {"UPDATE moviment.tbMovOC SET CODICE_CAUS = 13, TIPO_CAUS = 'S'", 2}, // posting cause 14 missing: 254
      {"SELECT 1", 6},                                                    // a mode without its window
      {"SELECT 1", 77},                                                   // an unknown mode
  };
  for (const Caso& c : casi) {
    esegui("UPDATE moviment.tbMovOC SET CODICE_CAUS = 25, TIPO_CAUS = 'X'");
    esegui(c.sql);
    RichiestaGenerazione r = bolla(doc);
    r.modo = c.modo;
    EsitoGenerazione out;
    EXPECT_EQ(genera(r, out), -1) << c.sql.toStdString();
    EXPECT_TRUE(out.movinvv.rifiuto);
    EXPECT_FALSE(out.movinvv.avvisi.isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  }
}

}  // namespace
