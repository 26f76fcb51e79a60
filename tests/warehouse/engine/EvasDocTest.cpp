// The fulfilment of quotes and orders into their next documents: the targets by
// source and option, an order delivered in part and then whole, an invoice with its
// schedule, a goods-received note from a supplier order, the refusals, and the one
// transaction: a row another workstation holds or a failure after the rows were
// written leaves no target, no number used and the order as it was.
#include <gtest/gtest.h>

#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/stock/engine/GenerazioneTest.h"
#include "warehouse/engine/MdEvasDoc.h"

using namespace morvo;

namespace {

class EvasDocTest : public GenerazioneTest {
 protected:
  RichiestaEvasDoc richiesta(int doc, int opzione = 1) const {
    RichiestaEvasDoc r;
    r.sorgente = 6;
    r.numeroDoc = doc;
    r.chiamante = "Ordini Cliente";
    r.opzione = opzione;
    r.data = "150324";
    return r;
  }
  int evadi(const RichiestaEvasDoc& r, EsitoEvasDoc& out) {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    return EvasDoc(*cn, ditta(), r, out);
  }
  // The quantities of a document's rows, in their order.
  QString quantita(const QString& table, qlonglong doc) const {
    return valore(QString("SELECT string_agg(QUANTITA::text, ' ' ORDER BY SQZ) FROM %1 WHERE NUMERO_DOC = $1 AND CODICE IS NOT NULL").arg(table),
                  {doc})
        .toString();
  }
  // A customer order of three articles with stock: ordered 10, 5 and 2, the first to deliver 4.
  int ordineTre(long& a, long& b, long& c) {
    const int doc = 1;
    a = impegnato("EVA", doc);
    b = impegnato("EVB", doc, 5);
    c = impegnato("EVC", doc, 2);
    EXPECT_EQ(ordine({{a, "EVA", 10, 4, 100}, {b, "EVB", 5, 5, 50}, {c, "EVC", 2, 2, 20}}), doc);
    return doc;
  }
  static QString esito(const EsitoEvasDoc& out) {
    return out.avvisi.join(" ") + " " + out.errore.errore.description() + " " + out.errore.sezione;
  }
};

TEST_F(EvasDocTest, TheTargetsOfEachSourceAndOption) {
  struct Caso {
    int sorgente, opzione;
    int kind;
    const char* catalogo;
    const char* tabella;
    bool disponibile;
  };
  const Caso casi[] = {
      {5, 1, 6, "MOVIMENT", "tbMovOC", true},      {5, 2, 12, "BOLLE", "tbMov24", true},     {5, 3, 10, "FATTURE", "tbMovFV24", true},
      {5, 4, 13, "FATTURE", "tbMovAC24", true},    {5, 5, 3000, "COMMESSE", "tbCom24", true}, {5, 6, 60, "FATTURE", "tbMovSC24", true},
      {5, 7, 2, "MOVIMENT", "tbMov24", true},      {5, 8, 3001, "COMMESSE", "tbPrv24", true},
      {6, 1, 12, "BOLLE", "tbMov24", true},        {6, 2, 10, "FATTURE", "tbMovFV24", true}, {6, 3, 2, "MOVIMENT", "tbMov24", true},
      {6, 4, 13, "FATTURE", "tbMovAC24", true},    {6, 7, 0, "", "", false},
      {7, 1, 2, "MOVIMENT", "tbMov24", true},      {7, 2, 11, "FATTURE", "tbMovFA24", true}, {7, 3, 8, "BOLLE", "tbMovCar24", true},
      {7, 4, 0, "", "", false},
      {4000, 1, 7, "MOVIMENT", "tbMovOF", true},   {4000, 2, 11, "FATTURE", "tbMovFA24", false}, {4000, 3, 8, "BOLLE", "tbMovCar24", true},
  };
  for (const Caso& c : casi) {
    const DestinazioneEvas d = DestinazioneEvasDoc(c.sorgente, c.opzione, ditta());
    const std::string caso = std::to_string(c.sorgente) + "/" + std::to_string(c.opzione);
    EXPECT_EQ(d.kind, c.kind) << caso;
    if (c.kind == 0) continue;
    EXPECT_EQ(d.catalogo, QString(c.catalogo)) << caso;
    EXPECT_EQ(d.tabella.toLower(), QString(c.tabella).toLower()) << caso;
    EXPECT_EQ(d.disponibile, c.disponibile) << caso;
  }
  // a delivery note of the second book, and the book "1" is the year's own
  EXPECT_EQ(DestinazioneEvasDoc(6, 1, ditta(), "2").tabella.toLower(), QString("tbmov224"));
  EXPECT_EQ(DestinazioneEvasDoc(6, 1, ditta(), "1").tabella.toLower(), QString("tbmov24"));
}

TEST_F(EvasDocTest, AnOrderIntoAJobOrderAndAQuoteIntoAProductionQuoteWithoutRows) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  esegui("UPDATE moviment.tbMovOC SET TOTXXX = 170, RIFERIM = 'RIF', MEZZOTRASP = 'VETTORE' WHERE NUMERO_DOC = $1", {doc});
  const qlonglong prima = valore("INSERT INTO commesse.tbCom24 (NUMERO, DATA, TIPO_CAUS) VALUES ('3', '010324', 'P') RETURNING NUMERO_DOC").toLongLong();
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(richiesta(doc, 5), out), 0) << esito(out).toStdString();
  // numbered by the key, the order named, its total as the estimate, no transport data
  EXPECT_EQ(out.numero, prima + 1);
  EXPECT_EQ(valore("SELECT concat_ws('/', NUMERO, CODICE_CF, TIPO_CAUS, COALESCE(CLFR_CAUS, ''), RIFNSORD, PREVENTIVO, "
                   "COALESCE(RIFERIM, '-'), COALESCE(MEZZOTRASP, '-'), DESCRIZIONE) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            QString("%1/40/P//%2/170.0000/-/-/").arg(prima + 1).arg(doc) + DizionMsg(1323).mid(1) +
                valore("SELECT NUMERO FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString().trimmed());
  // the rows to deliver go into the job order; the stock does not move
  EXPECT_EQ(quantita("commesse.tbComm24", out.numeroDoc), "4 5 2");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 25);
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), DizionMsg(1318) + QString::number(out.numeroDoc));

  // a quote into a production quote with "Senza righe di dati": the head alone
  const int quote = int(admin->execute("INSERT INTO moviment.tbMovPR (NUMERO, DATA, CODICE_CF, TOTXXX, QTAPROD) VALUES ('12', '150324', 40, 55, 3) "
                                       "RETURNING NUMERO_DOC")
                            .value(0, 0)
                            .toInt());
  esegui("INSERT INTO moviment.tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA, QUANTITA1, PREZZ_VEND) VALUES ($1, $2, 'EVA', 'RIGA', 1, 1, 55)",
         {quote, qlonglong(a)});
  RichiestaEvasDoc r = richiesta(quote, 8);
  r.sorgente = 5;
  r.chiamante = "Preventivi";
  r.senzaRighe = true;
  EsitoEvasDoc preventivo;
  ASSERT_EQ(evadi(r, preventivo), 0) << esito(preventivo).toStdString();
  EXPECT_EQ(valore("SELECT concat_ws('/', RIFNSOFF, PREVENTIVO, QTAPROD) FROM commesse.tbPrv24 WHERE NUMERO_DOC = $1", {preventivo.numeroDoc}).toString(),
            "12/55.0000/3");
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbPrvv24"), 0);
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovPR WHERE NUMERO_DOC = $1", {quote}).toString(),
            DizionMsg(1324) + QString::number(preventivo.numeroDoc));
}

TEST_F(EvasDocTest, AnOrderIntoAReceipt) {
  CnfFiscMg = true;
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  esegui("UPDATE moviment.tbMovOC SET NUMEROBIS = 'B', BOLLI = 2, NOTE = 'N-' WHERE NUMERO_DOC = $1", {doc});
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(richiesta(doc, 6), out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 1);
  EXPECT_EQ(quantita("fatture.tbMovvSC24", out.numeroDoc), "4 5 2");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 21);
  // the party block alone, no suffix, no stamp duty; the register movement told by the date
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, TIPO_CAUS, CLFR_CAUS, COALESCE(NUMEROBIS, '-'), COALESCE(BOLLI, 0)) FROM fatture.tbMovSC24 "
                   "WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "40/S/C/-/0");
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE FISCMG = 1 AND FATTFORN = '60-150324'"), 1);
  // the order's note is left alone
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), "N-");
  // a receipt dated before the latest one is refused, nothing written
  RichiestaEvasDoc prima = richiesta(doc, 6);
  prima.data = "140324";
  EsitoEvasDoc rifiuto;
  EXPECT_EQ(evadi(prima, rifiuto), -1);
  EXPECT_EQ(rifiuto.rifiuto, 69);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovSC24"), 1);
}

TEST_F(EvasDocTest, AnOrderDeliveredInPartThenWholeThenRefused) {
  CnfFiscMg = true;
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(richiesta(doc), out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 1);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "4 5 2");
  // the order keeps 6 of the first row and stays open; the stock went down
  EXPECT_EQ(quantita("moviment.tbMovvOC", doc), "6 0 0");
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 21);
  EXPECT_DOUBLE_EQ(giacenza(b).q, 20);
  EXPECT_DOUBLE_EQ(giacenza(c).q, 23);
  // the head: the order's party, the sale cause, the note naming the order
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DATA) FROM bolle.tbMov24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "40/5/S/C/150324");
  EXPECT_EQ(valore("SELECT NOTE FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString(),
            DizionMsg(1323).mid(1) + valore("SELECT NUMERO FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString());
  // the register movement "12-1" with the three lines
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 r JOIN moviment.tbMov24 h USING (NUMERO_DOC) "
                  "WHERE h.FISCMG = 1 AND h.FATTFORN = '12-1'"),
            3);
  // the order's note names the delivery note; the closing message its number
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), DizionMsg(946) + "1");
  EXPECT_EQ(out.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + "1]");

  // 8 delivered on the 6 left: the row is closed and the order fulfilled
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 8 WHERE NUMERO_DOC = $1 AND CODICE = 'EVA'", {doc});
  EsitoEvasDoc secondo;
  ASSERT_EQ(evadi(richiesta(doc), secondo), 0) << esito(secondo).toStdString();
  EXPECT_EQ(secondo.numero, 2);
  EXPECT_EQ(quantita("bolle.tbMovv24", secondo.numeroDoc), "8");
  EXPECT_EQ(valore("SELECT RUN FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 AND CODICE = 'EVA'", {doc}).toInt(), 1);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(),
            DizionMsg(946) + "1; " + DizionMsg(946) + "2");

  EsitoEvasDoc terzo;
  EXPECT_EQ(evadi(richiesta(doc), terzo), -1);
  EXPECT_EQ(terzo.rifiuto, 67);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 2);
}

TEST_F(EvasDocTest, AnOrderIntoASalesInvoiceWithItsSchedule) {
  esegui("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE) "
         "VALUES (3, 'RI.BA. 30-60-90', 3, 1, 30, 1, 30, '1', 0) ON CONFLICT DO NOTHING");
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = QUANTITA WHERE NUMERO_DOC = $1", {doc});
  esegui("UPDATE moviment.tbMovOC SET CODICE_PAG = 3 WHERE NUMERO_DOC = $1", {doc});
  RichiestaEvasDoc r = richiesta(doc, 2);
  r.dataReg = "160324";
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  EXPECT_EQ(quantita("fatture.tbMovvFV24", out.numeroDoc), "10 5 2");
  EXPECT_EQ(valore("SELECT concat_ws('/', TIPO_CAUS, CLFR_CAUS, DATAREG, CODICE_PAG) FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "S/C/160324/3");
  // the three instalments make the invoice's total
  const db::Result t = admin->execute("SELECT TOTXXX + TOTIVA, COALESCE(SCADTOT1, 0) + COALESCE(SCADTOT2, 0) + COALESCE(SCADTOT3, 0), "
                                      "SCADTOT1 FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1",
                                      {out.numeroDoc});
  EXPECT_GT(t.value(0, 0).toDouble(), 0);
  EXPECT_GT(t.value(0, 2).toDouble(), 0);
  EXPECT_NEAR(t.value(0, 1).toDouble(), t.value(0, 0).toDouble(), 0.005);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), DizionMsg(1283) + "1");

  // with the journal posting switched on the invoice is refused before anything is read
  CnfPNota = true;
  const int altro = ordine({{a, "EVA", 1, 1, 10}});
  EsitoEvasDoc rifiuto;
  EXPECT_EQ(evadi(richiesta(altro, 2), rifiuto), -1);
  EXPECT_EQ(rifiuto.rifiuto, 9500);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV24"), 1);
}

TEST_F(EvasDocTest, AMarkupLineDeliveredInPartKeepsItsPrice) {
  // in markup mode a line of cost 5 marked up by 100%: 10 a piece, whatever the layer the goods come from
  struct Caso {
    const char* nome;
    double costoStrato, evadere;
    const char* valore;
  };
  const Caso casi[] = {{"a layer without a cost, in part", 0, 4, "40/10"},
                       {"a layer of another cost, in part", 8, 4, "40/10"},
                       {"a layer without a cost, whole", 0, 10, "100/10"}};
  int doc = 0;
  for (const Caso& c : casi) {
    ++doc;
    const QString codice = QString("EVM%1").arg(doc);
    const long a = articolo(codice);
    const qlonglong s = strato(a, test::St(25, 0, 10, c.costoStrato, 0));
    dettaglio(a, s, "C", doc, 10);
    ASSERT_EQ(ordine({{a, codice, 10, c.evadere, 100}}), doc);
    esegui("UPDATE moviment.tbMovvOC SET PREZZ_ACQU = 5, SCON_RICAR = 100 WHERE NUMERO_DOC = $1", {doc});
    EsitoEvasDoc out;
    ASSERT_EQ(evadi(richiesta(doc), out), 0) << c.nome << esito(out).toStdString();
    EXPECT_EQ(valore("SELECT concat_ws('/', PREZZ_VEND, PREZZ_SCONT) FROM bolle.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString(),
              QString(c.valore))
        << c.nome;
  }
}

TEST_F(EvasDocTest, ASupplierOrderBecomesAGoodsReceivedNote) {
  const long a = articolo("EVF");
  strato(a, test::St(10, 0, 0, 6, 0));
  const int doc = int(admin->execute("INSERT INTO moviment.tbMovOF (NUMERO, DATA, DATACONS, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                     "CODICE_CF, RICARSCON) VALUES (4, '100324', '200324', 9, 'ORDINE FORNITORE', 'X', 'F', 7, 1) "
                                     "RETURNING NUMERO_DOC")
                          .value(0, 0)
                          .toInt());
  esegui("INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, PREZZ_VEND, "
         "PREZZ_SCONT, CODICE_IVA, VALUTA, CODICE_CF) VALUES ($1, $2, 'EVF', 'LAMIERA', 'PZ.', 12, 12, 6, 72, 6, 22, 1, 7)",
         {doc, qlonglong(a)});
  RichiestaEvasDoc r;
  r.sorgente = 7;
  r.numeroDoc = doc;
  r.chiamante = "Ordini Fornitore";
  r.opzione = 3;
  r.data = "150324";
  r.rifDoc = "DDT-77";
  r.causa = 3;
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  EXPECT_EQ(quantita("bolle.tbMovvCar24", out.numeroDoc), "12");
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, FATTFORN) FROM bolle.tbMovCar24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "7/3/C/F/DDT-77");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 22);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOF WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  // the supplier's goods make a layer of their own: no warning of a layer that did not match
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz WHERE NUMERO = $1", {qlonglong(a)}), 2);
  EXPECT_FALSE(out.avvisi.contains(DizionMsg(251))) << esito(out).toStdString();
}

TEST_F(EvasDocTest, ProducedQuantitySharesAndTheNoteThatRolls) {
  const int doc = 1;
  const long a = impegnato("EVQ", doc), b = impegnato("EVR", doc, 5);
  ASSERT_EQ(ordine({{a, "EVQ", 10, 10, 100}, {b, "EVR", 5, 5, 50}}), doc);
  // 45 characters of earlier entries: the new one pushes the oldest out
  const QString prima = "DDT n°11-DDT n°12-DDT n°13-DDT n°14-DDT n°15-";
  esegui("UPDATE moviment.tbMovOC SET QTAPROD = 10, NOTE = $2 WHERE NUMERO_DOC = $1", {doc, prima});
  RichiestaEvasDoc r = richiesta(doc);
  r.prodotto = 4;
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  // 0.4 of each row delivered, 6 left to produce
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "4 2");
  EXPECT_EQ(quantita("moviment.tbMovvOC", doc), "6 3");
  EXPECT_DOUBLE_EQ(valore("SELECT QTAPROD FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toDouble(), 6);
  // (a log written before, its entries ended by "-", read as its entries)
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(),
            "DDT n°12; DDT n°13; DDT n°14; DDT n°15; " + DizionMsg(946) + "1");
}

// A source's log of what it became: the number with its series only when it has one,
// the entries apart, the oldest dropped to fit; a log written before read as entries.
TEST(NotaEvasione, TheLogNamesEachDocumentWithoutADashOfNoSeriesAndKeepsTheNewest) {
  const struct {
    const char *traccia, *numero, *bis;
    int massimo;
    const char* attesa;
  } casi[] = {{"", "5", "", 50, "DDT n°5"},
              {"", "5", "B", 50, "DDT n°5-B"},
              {"DDT n°4", "5", " ", 50, "DDT n°4; DDT n°5"},
              {"N-", "1", "", 50, "N; DDT n°1"},
              {"DDT n°1-DDT n°2-", "3", "", 50, "DDT n°1; DDT n°2; DDT n°3"},
              {"DDT n°1; DDT n°2; DDT n°3", "4", "", 30, "DDT n°2; DDT n°3; DDT n°4"},
              {"DDT n°1", "123456789", "", 10, "DDT n°1234"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.traccia);
    EXPECT_EQ(AccodaVoce(QString::fromUtf8(c.traccia), QStringLiteral("DDT n°") + NumeroConSerie(QString::fromUtf8(c.numero), QString::fromUtf8(c.bis)), c.massimo),
              QString::fromUtf8(c.attesa));
  }
}

TEST_F(EvasDocTest, RefusalsLeaveEverythingAsItWas) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  // a later delivery note: this one's date comes before it (69)
  esegui("INSERT INTO bolle.tbMov24 (NUMERO, DATA, CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RUNDOC) VALUES (5, '200324', 41, 5, 'S', 'C', 0)");
  EsitoEvasDoc out;
  EXPECT_EQ(evadi(richiesta(doc), out), -1);
  EXPECT_EQ(out.rifiuto, 69) << esito(out).toStdString();
  // the latest note is another customer's (68), and a named one that is not there
  RichiestaEvasDoc r = richiesta(doc);
  r.esistente = true;
  r.ultimo = true;
  EXPECT_EQ(evadi(r, out), -1);
  EXPECT_EQ(out.rifiuto, 68);
  r.ultimo = false;
  r.numeroEsistente = 99;
  EXPECT_EQ(evadi(r, out), -1);
  EXPECT_EQ(out.rifiuto, 68);
  // an empty date is refused before anything is read
  RichiestaEvasDoc senza = richiesta(doc);
  senza.data.clear();
  EXPECT_EQ(evadi(senza, out), -1);
  EXPECT_EQ(out.rifiuto, 509);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 1);
  EXPECT_EQ(quantita("moviment.tbMovvOC", doc), "10 5 2");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 25);
  // the latest note made the customer's: the rows go into it
  esegui("UPDATE bolle.tbMov24 SET CODICE_CF = 40");
  r.numeroEsistente = 5;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 5);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 1);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "4 5 2");
}

TEST_F(EvasDocTest, ARowAnotherWorkstationHoldsStopsTheRunAndUsesNoNumber) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  const qlonglong sqz = valore("SELECT max(SQZ) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {doc}).toLongLong();
  db::ConnectionInfo bi = info(moviment);
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(bi);
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(moviment) + ".tbMovvOC"), QString::number(sqz)});
  EsitoEvasDoc out;
  EXPECT_EQ(evadi(richiesta(doc), out), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << esito(out).toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_EQ(quantita("moviment.tbMovvOC", doc), "10 5 2");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 25);
  other.close();
  ASSERT_EQ(evadi(richiesta(doc), out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 1);

  // the existing delivery note named as the target, held by the other workstation
  const int altro = ordine({{a, "EVA", 1, 1, 10}});
  db::Connection terzo;
  terzo.open(bi);
  terzo.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog("BOLLE") + ".tbMov24"), QString::number(out.numeroDoc)});
  RichiestaEvasDoc r = richiesta(altro);
  r.esistente = true;
  r.numeroEsistente = 1;
  EsitoEvasDoc tenuto;
  EXPECT_EQ(evadi(r, tenuto), -1);
  EXPECT_TRUE(tenuto.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO")) << esito(tenuto).toStdString();
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "4 5 2");
  EXPECT_EQ(quantita("moviment.tbMovvOC", altro), "1");
  terzo.close();
}

TEST_F(EvasDocTest, AQuoteBecomesACustomerOrder) {
  const long a = articolo("EVP");
  // A quote numbered "3" with its suffix "B" (the order above had none: no dash there).
  const int doc = int(admin->execute("INSERT INTO moviment.tbMovPR (NUMERO, NUMEROBIS, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, "
                                     "CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, RIFVSOFF) VALUES ('3', 'B', '010324', '300324', 40, "
                                     "'CLIENTE', 0, 0, 'P', 'P', 0, 'RICH. 9') RETURNING NUMERO_DOC")
                          .value(0, 0)
                          .toInt());
  esegui("INSERT INTO moviment.tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU, "
         "PREZZ_VEND, PREZZ_SCONT, CODICE_IVA, VALUTA) VALUES ($1, $2, 'EVP', 'PEZZO', 'PZ.', 3, 3, 3, 5, 15, 5, 22, 1)",
         {doc, qlonglong(a)});
  RichiestaEvasDoc r;
  r.sorgente = 5;
  r.numeroDoc = doc;
  r.chiamante = "Preventivi";
  r.opzione = 1;
  r.data = "150324";
  r.rifOrdine = true;
  r.testoRifOrdine = DizionMsg(1534);
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DATACONS, NOTE) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "40/25/X/C/150324/" + DizionMsg(1322).mid(1) + "3-B");
  EXPECT_EQ(quantita("moviment.tbMovvOC", out.numeroDoc), "3");
  // the reference row of the customer's request, and the quote's log naming the order
  EXPECT_EQ(valore("SELECT DESCRIZION FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 AND NUMERO = 0", {out.numeroDoc}).toString(),
            DizionMsg(1534) + " RICH. 9");
  EXPECT_EQ(valore("SELECT NOTE FROM moviment.tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString(), DizionMsg(1326) + QString::number(out.numero));
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovPR WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
}

TEST_F(EvasDocTest, AFailureOnTheRegisterAfterTheRowsUndoesTheWholeRun) {
  CnfFiscMg = true;
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  // the register's lines cannot be written: the failure comes after the note's rows
  esegui("CREATE FUNCTION moviment.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'guasto'; END $$");
  esegui("CREATE TRIGGER guasto BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.guasto()");
  EsitoEvasDoc out;
  EXPECT_EQ(evadi(richiesta(doc), out), -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(quantita("moviment.tbMovvOC", doc), "10 5 2");
  EXPECT_TRUE(valore("SELECT NOTE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString().isEmpty());
  EXPECT_DOUBLE_EQ(giacenza(a).q, 25);
  esegui("DROP TRIGGER guasto ON moviment.tbMovv24");
  esegui("DROP FUNCTION moviment.guasto()");
  ASSERT_EQ(evadi(richiesta(doc), out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 1);
}

// An invoice for a party without a code: asked about first when its name is not in the
// master; Yes adds the party with the company's defaults and the invoice takes its code.
TEST_F(EvasDocTest, AnOccasionalPartyIsAddedToTheMasterWhenAskedFor) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = QUANTITA WHERE NUMERO_DOC = $1", {doc});
  esegui("UPDATE moviment.tbMovOC SET CODICE_CF = 0, NOMIN_CF = 'PASSANTE SNC', PARTIVA_CF = '12345678901234567890' WHERE NUMERO_DOC = $1",
         {doc});
  RichiestaEvasDoc r = richiesta(doc, 2);
  std::unique_ptr<db::Connection> cn = connect(articoli);
  EXPECT_FALSE(ChiedeParteOccasionale(*cn, ditta(), richiesta(doc, 1)));  // a delivery note asks nothing
  ASSERT_TRUE(ChiedeParteOccasionale(*cn, ditta(), r));
  r.creaParte = true;
  r.nazione = "ITALIA";
  EsitoEvasDoc out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  const qlonglong codice = valore("SELECT CODICE FROM clienti.tbClienti WHERE NOMINATIVO = 'PASSANTE SNC'").toLongLong();
  ASSERT_GT(codice, 0);
  EXPECT_EQ(valore("SELECT concat_ws('/', PART_IVA, GESTPART, NAZIONE) FROM clienti.tbClienti WHERE CODICE = $1", {codice}).toString(),
            "1234567890123456/1/ITALIA");
  EXPECT_EQ(valore("SELECT CODICE_CF FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toLongLong(), codice);
  // the name is known now: nothing more to ask
  EXPECT_FALSE(ChiedeParteOccasionale(*cn, ditta(), richiesta(ordine({{a, "EVA", 1, 1, 10}}), 2)));
}

// Another company's order is fulfilled in that company's tables: the first company's
// order of the same key is neither read nor marked, and no document is made there.
TEST_F(EvasDocTest, AnotherCompanysOrder) {
  schema::CreateCompany(*admin, "002");
  schema::CreateYear(*admin, "002", "24");
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  esegui("INSERT INTO moviment002.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, NOMIN_CF, RICARSCON) "
         "VALUES ($1, 9, '150324', '300324', 25, 'X', 'C', 0, 'BIANCHI SRL', 0)",
         {doc});
  const QString nota = valore("SELECT COALESCE(NOTE, '') FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString();
  const QString prima = PathDitta;
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA002\\");
  RichiestaEvasDoc r = richiesta(doc, 1);
  r.senzaRighe = true;
  EsitoEvasDoc out;
  const int fatto = evadi(r, out);
  PathDitta = prima;
  ASSERT_EQ(fatto, 0) << esito(out).toStdString();
  EXPECT_EQ(valore("SELECT NOMIN_CF FROM bolle002.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString().trimmed(), "BIANCHI SRL");
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_NE(valore("SELECT COALESCE(NOTE, '') FROM moviment002.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), "");
  EXPECT_EQ(valore("SELECT COALESCE(NOTE, '') FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), nota);
}

// The server session of a fulfilment ended while it waits for an article another
// operation's transaction holds (as a restart of the server ends it): the fulfilment
// gives the lost connection, the process goes on, nothing of the note is written and
// the order is as it was; the next fulfilment works.
TEST_F(EvasDocTest, TheServerGoingInTheMiddleOfAFulfilmentWritesNothing) {
  long a, b, c;
  const int doc = ordineTre(a, b, c);
  const test::Giacenza ga = giacenza(a), gb = giacenza(b);
  db::ConnectionInfo p = info(articoli);
  p.applicationName = db::ApplicationName("NERI", "PC-NERI");
  const ContestoDitta d = ditta();
  EsitoEvasDoc out;
  int risultato = -9;
  {
    db::Connection tiene;
    tiene.open(info(articoli));
    tiene.BeginTrans();
    tiene.execute("SELECT NUMERO FROM articoli.tbArt WHERE NUMERO = $1 FOR UPDATE", {qlonglong(b)});
    std::thread t([&] {
      db::Connection cn;
      cn.open(p);
      risultato = EvasDoc(cn, d, richiesta(doc), out);
    });
    const auto attende = [&] {
      return conta("SELECT count(*) FROM pg_stat_activity WHERE application_name = $1 AND wait_event_type = 'Lock'", {p.applicationName});
    };
    while (attende() == 0) std::this_thread::yield();
    const qlonglong pid = valore("SELECT pid FROM pg_stat_activity WHERE application_name = $1 AND wait_event_type = 'Lock' LIMIT 1",
                                 {p.applicationName})
                              .toLongLong();
    esegui("SELECT pg_terminate_backend($1)", {pid});
    t.join();
    tiene.RollbackTrans();
  }
  EXPECT_EQ(risultato, -1);
  EXPECT_TRUE(out.errore.presente()) << esito(out).toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24"), 0);
  EXPECT_EQ(quantita("moviment.tbMovvOC", doc), "10 5 2");
  EXPECT_EQ(giacenza(a), ga);
  EXPECT_EQ(giacenza(b), gb);
  EsitoEvasDoc dopo;
  ASSERT_EQ(evadi(richiesta(doc), dopo), 0) << esito(dopo).toStdString();
  EXPECT_EQ(quantita("bolle.tbMovv24", dopo.numeroDoc), "4 5 2");
}

}  // namespace
