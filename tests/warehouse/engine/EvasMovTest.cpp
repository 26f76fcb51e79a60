// The fulfilment of warehouse documents: the families and targets by cause and
// option, a movement of a customer-order cause into a delivery note, a goods-received
// note invoiced unchanged, the counter-movement, the refusals, and the one
// transaction: a row another workstation holds leaves nothing written.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/stock/engine/GenerazioneTest.h"
#include "tests/support/TenutaRighe.h"
#include "tests/support/VerificaDati.h"
#include "joborders/engine/MdTotComm.h"
#include "warehouse/engine/MdEvasMov.h"

using namespace morvo;

namespace {

class EvasMovTest : public GenerazioneTest {
 protected:
  void SetUp() override {
    GenerazioneTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT) VALUES (14, 'RESO DA CLIENTE', 'C', 'C', 1) "
           "ON CONFLICT (CODICE_CAUS) DO UPDATE SET CNT = 1");
  }
  // A document head of `table` with its cause, party and rows (article, code, quantity, price).
  struct Riga {
    long art;
    QString codice;
    double q, prezzo;
  };
  int documento(const QString& table, int causa, const char* tipo, const char* clfr, int cnt, int parte, const QVector<Riga>& righe) {
    const int doc = int(admin->execute(QString("INSERT INTO %1 (NUMERO, DATA, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT, CODICE_CF, "
                                               "NOMIN_CF, RICARSCON, NOTE, NUMCOLLI) SELECT 1 + count(*), '100324', $1, 'CAUSA', $2, $3, $4, $5, "
                                               "'PARTE', 0, 'N-', '3' FROM %1 RETURNING NUMERO_DOC")
                                           .arg(table),
                                       {causa, tipo, clfr, cnt, parte})
                            .value(0, 0)
                            .toInt());
    const QString rows = QString(table).replace("tbMov", "tbMovv");
    for (const Riga& r : righe)
      esegui(QString("INSERT INTO %1 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_SCONT, "
                     "CODICE_IVA, VALUTA) VALUES ($1, $2, $3, 'RIGA', 'PZ.', $4, 6, $5, $6, 22, 1)")
                 .arg(rows),
             {doc, qlonglong(r.art), r.codice, r.q, r.q * r.prezzo, r.prezzo});
    return doc;
  }
  RichiestaEvasMov richiesta(int kind, int doc, int opzione) const {
    RichiestaEvasMov r;
    r.modo = kind == 2 ? 0 : 1;
    r.kindSorgente = kind;
    r.numeroDoc = doc;
    r.chiamante = kind == 2 ? "Movimenti di Magazzino" : "D.D.T.";
    r.opzione = opzione;
    r.data = "150324";
    r.totaliCommessa = [](db::Connection& cn, const ContestoDitta& d, const QString& anno, db::Recordset& t) {
      commesse::RicalcolaTotali(cn, d, commesse::TabelleDi(false, anno), t);
    };
    return r;
  }
  int evadi(const RichiestaEvasMov& r, EsitoEvasMov& out) {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    return EvasMov(*cn, ditta(), r, out);
  }
  QString quantita(const QString& table, qlonglong doc) const {
    return valore(QString("SELECT string_agg(QUANTITA::text, ' ' ORDER BY SQZ) FROM %1 WHERE NUMERO_DOC = $1 AND CODICE IS NOT NULL").arg(table),
                  {doc})
        .toString();
  }
  static std::string esito(const EsitoEvasMov& out) {
    return (out.avvisi.join(" ") + " " + out.errore.errore.description() + " " + out.errore.sezione).toStdString();
  }
};

TEST_F(EvasMovTest, TheFamiliesAndTargetsOfEachCauseAndOption) {
  struct Famiglia {
    int modo;
    const char *tipo, *clfr;
    int famiglia;
  };
  const Famiglia famiglie[] = {{0, "X", "F", 36}, {0, "X", "C", 35}, {0, "C", "F", 292}, {0, "S", "C", 0}, {0, "P", "", 0},
                               {1, "X", "F", 36}, {1, "X", "C", 35}, {1, "C", "F", 100}, {1, "S", "C", 100}, {1, "C", "C", 100}};
  for (const Famiglia& f : famiglie) EXPECT_EQ(FamigliaEvasMov(f.modo, f.tipo, f.clfr), f.famiglia) << f.modo << f.tipo << f.clfr;
  struct Caso {
    int famiglia, opzione, codice, kind;
    const char* tabella;
    bool disponibile;
  };
  const Caso casi[] = {
      {36, 1, 2, 11, "tbMovFA24", true},   {36, 2, 0, 2, "", true},           {36, 3, 3, 8, "tbMovCar24", true},  {36, 4, -1, 0, "", false},
      {35, 1, 1, 10, "tbMovFV24", true},   {35, 2, 3, 12, "tbMov24", true},   {35, 3, 0, 2, "", true},
      {292, 1, 3, 12, "tbMov24", true},    {292, 2, 0, 2, "", true},          {292, 3, -1, 0, "", false},
      {100, 1, 2, 11, "tbMovFA24", true},  {100, 2, 100, 12, "tbMov24", true}, {100, 3, 101, 3000, "tbCom24", true},
      {100, 4, 4, 0, "", true},            {100, 0, -1, 0, "", false},
      {35, 0, 0, 2, "", true},             {0, 2, 0, 2, "", true},
  };
  for (const Caso& c : casi) {
    const DestinazioneEvasMov d = DestinazioneEvasMovDi(c.famiglia, c.opzione, ditta());
    const std::string caso = std::to_string(c.famiglia) + "/" + std::to_string(c.opzione);
    EXPECT_EQ(d.codice, c.codice) << caso;
    EXPECT_EQ(d.kind, c.kind) << caso;
    EXPECT_EQ(d.tabella.toLower(), QString(c.tabella).toLower()) << caso;
    EXPECT_EQ(d.disponibile, c.disponibile) << caso;
  }
  EXPECT_EQ(DestinazioneEvasMovDi(35, 2, ditta(), "3").tabella.toLower(), QString("tbmov324"));
  EXPECT_EQ(DestinazioneEvasMovDi(35, 2, ditta(), "1").tabella.toLower(), QString("tbmov24"));
}

TEST_F(EvasMovTest, ACustomerOrderMovementBecomesADeliveryNote) {
  CnfFiscMg = true;
  const long a = articolo("EMA"), b = articolo("EMB");
  strato(a, test::St(25, 0, 0, 6, 0));
  strato(b, test::St(25, 0, 0, 6, 0));
  const int doc = documento("moviment.tbMov24", 10, "X", "C", 1, 40, {{a, "EMA", 4, 10}, {b, "EMB", 5, 20}});
  EsitoEvasMov out;
  ASSERT_EQ(evadi(richiesta(2, doc, 2), out), 0) << esito(out);
  EXPECT_EQ(out.famiglia, 35);
  EXPECT_EQ(out.numero, 1);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "4 5");
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CNT, DATA, DATA3) FROM bolle.tbMov24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "40/5/S/C/1/150324/150324");
  EXPECT_EQ(valore("SELECT NOTE FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString(), DizionMsg(970).mid(1) + "1");
  // the source is fulfilled, its note names the delivery note; the stock went down
  EXPECT_EQ(valore("SELECT concat_ws('/', RUNDOC, NOTE) FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {doc}).toString(),
            "1/N; " + DizionMsg(946) + "1");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 21);
  EXPECT_DOUBLE_EQ(giacenza(b).q, 20);
  // the register movement "12-1" with its two lines
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 r JOIN moviment.tbMov24 h USING (NUMERO_DOC) WHERE h.FISCMG = 1 AND h.FATTFORN = '12-1'"),
            2);
  EXPECT_EQ(out.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + "1]");
  // a second run is refused: the movement is fulfilled
  EsitoEvasMov secondo;
  EXPECT_EQ(evadi(richiesta(2, doc, 2), secondo), -1);
  EXPECT_EQ(secondo.rifiuto, 67);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 1);
}

TEST_F(EvasMovTest, AGoodsReceivedNoteInvoicedUnchanged) {
  const long a = articolo("EMC");
  strato(a, test::St(12, 0, 0, 6, 0));
  const int doc = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMC", 12, 6}});
  esegui("UPDATE bolle.tbMovCar24 SET TOTXXX = 72, TOTIVA = 15.84 WHERE NUMERO_DOC = $1", {doc});
  RichiestaEvasMov r = richiesta(8, doc, 1);
  r.dataReg = "160324";
  r.rifDoc = "F-12";
  EsitoEvasMov out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out);
  EXPECT_EQ(out.famiglia, 100);
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_SCONT, PREZZ_VEND), ' ') FROM fatture.tbMovvFA24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            valore("SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_SCONT, PREZZ_VEND), ' ') FROM bolle.tbMovvCar24 WHERE NUMERO_DOC = $1",
                   {doc})
                .toString());
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, TIPO_CAUS, CLFR_CAUS, DATAREG, FATTFORN, FATTRIEP, TOTXXX, NUMCOLLI) FROM fatture.tbMovFA24 "
                   "WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "7/C/F/160324/F-12/1/72.0000/3,00");
  // no stock moved; the note is fulfilled and names the invoice
  EXPECT_DOUBLE_EQ(giacenza(a).q, 12);
  EXPECT_EQ(valore("SELECT concat_ws('/', RUNDOC, CNT, NOTE) FROM bolle.tbMovCar24 WHERE NUMERO_DOC = $1", {doc}).toString(),
            "1/1/N; " + DizionMsg(1319).toUpper() + "1");
}

TEST_F(EvasMovTest, AGoodsReceivedNoteBecomesASalesDeliveryNoteWithoutCustomer) {
  const long a = articolo("EMH");
  strato(a, test::St(12, 0, 0, 6, 0));
  const int doc = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMH", 5, 6}});
  EsitoEvasMov out;
  ASSERT_EQ(evadi(richiesta(8, doc, 2), out), 0) << esito(out);
  EXPECT_EQ(out.destinazione.codice, 100);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "5");
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, NOMIN_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CNT) FROM bolle.tbMov24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "0/" + DizionMsg(1317) + "/5/S/C/1");
  // the goods leave; the note is not marked fulfilled, its note names the delivery note
  EXPECT_DOUBLE_EQ(giacenza(a).q, 7);
  EXPECT_EQ(valore("SELECT concat_ws('/', RUNDOC, NOTE) FROM bolle.tbMovCar24 WHERE NUMERO_DOC = $1", {doc}).toString(),
            "0/N; " + DizionMsg(946) + "1");
  // a second note's rows go into that delivery note, named as the latest; once invoiced it takes none
  const int altra = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMH", 2, 6}});
  RichiestaEvasMov r = richiesta(8, altra, 2);
  r.esistente = true;
  r.ultimo = true;
  EsitoEvasMov esistente;
  ASSERT_EQ(evadi(r, esistente), 0) << esito(esistente);
  EXPECT_EQ(esistente.numeroDoc, out.numeroDoc);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "5 2");
  esegui("UPDATE bolle.tbMov24 SET RUNDOC = 1 WHERE NUMERO_DOC = $1", {out.numeroDoc});
  EsitoEvasMov evasa;
  EXPECT_EQ(evadi(r, evasa), -1);
  EXPECT_EQ(evasa.rifiuto, 206);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.numeroDoc), "5 2");
}

TEST_F(EvasMovTest, AGoodsReceivedNoteIntoANewJobOrderAndIntoAnExistingOne) {
  const long a = articolo("EMJ"), b = articolo("EMK");
  strato(a, test::St(12, 0, 0, 6, 0));
  strato(b, test::St(12, 0, 0, 6, 0));
  const int doc = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMJ", 2, 150}, {b, "EMK", 1, 40}});
  // an earlier job order, numbered apart from its key: the new one's number follows the key
  const qlonglong prima = valore("INSERT INTO commesse.tbCom24 (NUMERO, DATA, TIPO_CAUS) VALUES ('7', '010324', 'P') RETURNING NUMERO_DOC").toLongLong();
  // without the job orders' totals the rows go into no job order, and nothing is written
  RichiestaEvasMov senza = richiesta(8, doc, 3);
  senza.totaliCommessa = {};
  EsitoEvasMov rifiutata;
  EXPECT_EQ(evadi(senza, rifiutata), -1);
  EXPECT_EQ(rifiutata.rifiuto, 9659);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbCom24"), 1);
  EsitoEvasMov out;
  ASSERT_EQ(evadi(richiesta(8, doc, 3), out), 0) << esito(out);
  EXPECT_EQ(out.destinazione.codice, 101);
  EXPECT_EQ(out.numero, prima + 1);
  // the rows at the note's own prices; the job order's total is theirs, without a party or a register movement
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_SCONT, PREZZ_VEND), ' ' ORDER BY SQZ) FROM commesse.tbComm24 "
                   "WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "EMJ/2/150/300 EMK/1/40/40");
  EXPECT_EQ(valore("SELECT concat_ws('/', NUMERO, COALESCE(CODICE_CF, 0), TIPO_CAUS, CNT, TOTXXX, COALESCE(NOTE, '-'), DATACONS) FROM commesse.tbCom24 "
                   "WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            QString::number(prima + 1) + "/0/P/1/340.0000/-/150324");
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE FATTFORN LIKE '3000-%'"), 0);
  // the note stays open and names the job order by its key
  EXPECT_EQ(valore("SELECT concat_ws('/', RUNDOC, NOTE) FROM bolle.tbMovCar24 WHERE NUMERO_DOC = $1", {doc}).toString(),
            "0/N; " + DizionMsg(1318) + QString::number(out.numeroDoc));
  EXPECT_EQ(out.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + QString::number(out.numeroDoc) + "]");
  // a second note's row goes into that job order, named by its key: its net price becomes the row's cost, the total follows
  const int altra = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMJ", 1, 300}});
  RichiestaEvasMov r = richiesta(8, altra, 3);
  r.esistente = true;
  r.numeroEsistente = long(out.numeroDoc);
  EsitoEvasMov esistente;
  ASSERT_EQ(evadi(r, esistente), 0) << esito(esistente);
  EXPECT_EQ(esistente.numeroDoc, out.numeroDoc);
  EXPECT_EQ(valore("SELECT concat_ws('/', TIPO, QUANTITA, QUANTITA1, PREZZ_ACQU) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 "
                   "ORDER BY SQZ DESC LIMIT 1",
                   {out.numeroDoc})
                .toString(),
            "A/1/1/300");
  EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(),
                   valore("SELECT sum(PREZZ_VEND) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble());
  // the job order's head is what the job orders' own totals give: the health check finds nothing in it
  {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    for (const QString& r : test::VerificaDati(*cn, "001", "24").split('\n'))
      if (r.contains("COMMESSE") || r.startsWith("error")) ADD_FAILURE() << r.toStdString();
  }
  // a fulfilled job order takes no more rows, and the refusal writes nothing
  esegui("UPDATE commesse.tbCom24 SET RUNDOC = 1 WHERE NUMERO_DOC = $1", {out.numeroDoc});
  const int terza = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMJ", 1, 300}});
  RichiestaEvasMov r3 = richiesta(8, terza, 3);
  r3.esistente = true;
  r3.ultimo = true;
  EsitoEvasMov evasa;
  EXPECT_EQ(evadi(r3, evasa), -1);
  EXPECT_EQ(evasa.rifiuto, 206);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbComm24"), 3);
}

TEST_F(EvasMovTest, TheRefusalsWriteNothing) {
  const long a = articolo("EMD");
  strato(a, test::St(25, 0, 0, 6, 0));
  // a delivery note of a sale cause without the inverse flag
  const int vendita = documento("bolle.tbMov24", 5, "S", "C", 0, 40, {{a, "EMD", 1, 10}});
  // a delivery note an order's fulfilment made: its head marked (CNT 1), its cause the sale one
  const int evasa = documento("bolle.tbMov24", 5, "S", "C", 1, 40, {{a, "EMD", 1, 10}});
  // a customer's return with an inverse cause, asked for as a purchase invoice
  const int reso = documento("bolle.tbMov24", 14, "C", "C", 1, 40, {{a, "EMD", 1, 10}});
  // a customer-order movement: a counter-movement into an existing document, and the
  // latest invoice of another customer
  const int ordine = documento("moviment.tbMov24", 10, "X", "C", 1, 40, {{a, "EMD", 1, 10}});
  esegui("INSERT INTO fatture.tbMovFV24 (NUMERO, DATA, CODICE_CF, TIPO_CAUS, CLFR_CAUS) VALUES (9, '010324', 41, 'S', 'C')");
  struct Caso {
    const char* nome;
    int kind, doc, opzione;
    bool esistente;
    long numero;
    int messaggio;
  };
  const Caso casi[] = {
      {"sale cause", 12, vendita, 1, false, 0, 87},     {"sale note of a fulfilment", 12, evasa, 1, false, 0, 87},
      {"customer return", 12, reso, 1, false, 0, 206},
      {"counter-movement into a document", 2, ordine, 3, true, 0, 205},
      {"another customer's invoice", 2, ordine, 1, true, 0, 206}, {"no such invoice", 2, ordine, 1, true, 77, 206},
      {"unknown document", 2, 9999, 1, false, 0, 5},
  };
  for (const Caso& c : casi) {
    RichiestaEvasMov r = richiesta(c.kind, c.doc, c.opzione);
    r.esistente = c.esistente;
    r.ultimo = c.esistente && c.numero == 0;
    r.numeroEsistente = c.numero;
    EsitoEvasMov out;
    EXPECT_EQ(evadi(r, out), -1) << c.nome;
    EXPECT_EQ(out.rifiuto, c.messaggio) << c.nome << " " << esito(out);
  }
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovvFV24") + conta("SELECT count(*) FROM fatture.tbMovFA24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE RUNDOC = 1"), 0);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 25);
}

TEST_F(EvasMovTest, ARowHeldElsewhereStopsTheRunWhole) {
  const long a = articolo("EME");
  strato(a, test::St(25, 0, 0, 6, 0));
  const int doc = documento("moviment.tbMov24", 10, "X", "C", 1, 40, {{a, "EME", 3, 10}});
  // another workstation holds the movement's row
  const qlonglong sqz = valore("SELECT max(SQZ) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {doc}).toLongLong();
  db::ConnectionInfo bi = info(moviment);
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(bi);
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(moviment) + ".tbMovv24"), QString::number(sqz)});
  EsitoEvasMov out;
  EXPECT_EQ(evadi(richiesta(2, doc, 2), out), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << esito(out);
  other.close();
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 25);
  // once it is free the run takes number 1: the refused run used none
  EsitoEvasMov dopo;
  ASSERT_EQ(evadi(richiesta(2, doc, 2), dopo), 0) << esito(dopo);
  EXPECT_EQ(dopo.numero, 1);
}

TEST_F(EvasMovTest, AMovementOfAnotherCauseGoesToItsCounterMovement) {
  const long a = articolo("EMF");
  strato(a, test::St(25, 0, 0, 6, 0));
  // an unload whose cause has the inverse flag and a load as counterpart
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT) VALUES (15, 'SCARICO DA ORDINE', 'S', 'O', 1)");
  const int doc = documento("moviment.tbMov24", 15, "S", "O", 1, 40, {{a, "EMF", 4, 10}});
  RichiestaEvasMov r = richiesta(2, doc, 0);
  EsitoEvasMov out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out);
  EXPECT_EQ(out.famiglia, 0);
  EXPECT_TRUE(out.chiusura.isEmpty());
  EXPECT_TRUE(out.avvisi.contains(DizionMsg(43)));
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 2);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  // the counter-movement loads back what the unload took, under the counterpart cause
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RUNDOC, CODICE_CF) FROM moviment.tbMov24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "16/C/O/1/40");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 29);
  // a second run is refused
  EsitoEvasMov secondo;
  EXPECT_EQ(evadi(r, secondo), -1);
  EXPECT_EQ(secondo.rifiuto, 67);
}

TEST_F(EvasMovTest, ASubcontractOrderAndAProductionLoad) {
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT) VALUES (9, 'ORDINE FORNITORE', 'X', 'F', 1) "
         "ON CONFLICT (CODICE_CAUS) DO NOTHING");
  const long a = articolo("EMG");
  const int mov = documento("moviment.tbMov24", 26, "S", "F", 0, 7, {{a, "EMG", 2, 5}});
  const int senza = documento("moviment.tbMov24", 26, "S", "F", 0, 0, {{a, "EMG", 2, 5}});
  const int nota = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMG", 2, 5}});
  const int vendita = documento("bolle.tbMov24", 5, "S", "C", 0, 40, {{a, "EMG", 2, 5}});
  esegui("UPDATE bolle.tbMovCar24 SET FATTFORN = 'LOT-9', NOMIN_CF = 'FORNITORE DI LAMIERE SPECIALI SRL', DEPOSITO = 0 WHERE NUMERO_DOC = $1", {nota});
  std::unique_ptr<db::Connection> cn = connect(articoli);
  const auto corri = [&](int kind, int doc, int opzione, EsitoContoLav& out) {
    RichiestaContoLav r;
    r.kindSorgente = kind;
    r.numeroDoc = doc;
    r.opzione = opzione;
    r.data = "200324";
    return EvasContoLav(*cn, ditta(), r, out);
  };
  // the first subcontract order of an empty table is number 1, the next follows it
  EsitoContoLav o1, o2;
  ASSERT_EQ(corri(2, mov, 2, o1), 0) << o1.errore.errore.description().toStdString();
  ASSERT_EQ(corri(2, mov, 2, o2), 0);
  EXPECT_EQ(o1.numero, 1);
  EXPECT_EQ(o2.numero, 2);
  EXPECT_EQ(valore("SELECT concat_ws('/', NUMERO_DOC, NUMERO, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, DATA, DATACONS, NOTE) "
                   "FROM moviment.tbMovOF WHERE NUMERO_DOC = $1",
                   {o1.chiave})
                .toString(),
            "1/1/9/X/F/7/200324/200324/" + DizionMsg(1332).mid(1) + "1");
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF"), 0);
  // the table's own counter follows the keys given
  EXPECT_EQ(conta("INSERT INTO moviment.tbMovOF (NUMERO, DATA) VALUES ('X', '010124') RETURNING NUMERO_DOC"), 3);
  // the load of the note's lot, once
  EsitoContoLav c1, c2;
  ASSERT_EQ(corri(8, nota, 1, c1), 0) << c1.errore.errore.description().toStdString();
  EXPECT_EQ(valore("SELECT concat_ws('/', LOTTO, LOTTODATA, DATACAR, DATA3, DISIMPEGN, TST1) FROM articoli.tbCarP WHERE CODICE = $1", {c1.chiave})
                .toString(),
            "LOT-9/100324/200324/200324/0/FORNITORE DI LAMIERE");
  EXPECT_EQ(corri(8, nota, 1, c2), -1);
  EXPECT_EQ(c2.rifiuto, 1181);
  // the refusals
  struct Caso {
    int kind, doc, opzione, messaggio;
  };
  const Caso casi[] = {{2, senza, 2, 99}, {12, vendita, 2, 87}, {2, 9999, 2, 5}};
  for (const Caso& c : casi) {
    EsitoContoLav out;
    EXPECT_EQ(corri(c.kind, c.doc, c.opzione, out), -1) << c.doc;
    EXPECT_EQ(out.rifiuto, c.messaggio) << c.doc;
  }
  esegui("UPDATE bolle.tbMovCar24 SET FATTFORN = NULL WHERE NUMERO_DOC = $1", {nota});
  EsitoContoLav c3;
  EXPECT_EQ(corri(8, nota, 1, c3), -1);
  EXPECT_EQ(c3.rifiuto, 99);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbCarP"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOF"), 3);
}

// Two workstations loading the same lot: the second waits for the first, and once the
// wait runs out it is refused with the first one named, nothing loaded; the lot is the
// company's own, so another company's same lot does not wait.
TEST_F(EvasMovTest, TheLoadOfALotAnotherWorkstationIsLoadingIsRefusedNamingIt) {
  const long a = articolo("EMH");
  const int nota = documento("bolle.tbMovCar24", 3, "C", "F", 0, 7, {{a, "EMH", 2, 5}});
  esegui("UPDATE bolle.tbMovCar24 SET FATTFORN = 'LOT-7', DEPOSITO = 0 WHERE NUMERO_DOC = $1", {nota});
  const QString data = valore("SELECT DATA FROM bolle.tbMovCar24 WHERE NUMERO_DOC = $1", {nota}).toString();
  const int attesa = db::LockWaitMs;
  db::LockWaitMs = 300;
  std::unique_ptr<db::Connection> cn = connect(articoli);
  RichiestaContoLav r;
  r.kindSorgente = 8;
  r.numeroDoc = nota;
  r.opzione = 1;
  r.data = "200324";
  db::ConnectionInfo bi = info(articoli);
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  {
    test::TenutaRighe tenuta(bi, [&](db::Connection& c) { BloccaLottoCarico(c, ditta(), "LOT-7", data); });
    EsitoContoLav out;
    EXPECT_EQ(EvasContoLav(*cn, ditta(), r, out), -1);
    EXPECT_EQ(out.errore.errore.nativeError(), NATIVE_LOCK_TIMEOUT);
    EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << out.errore.errore.lockHolder().join(" ").toStdString();
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbCarP"), 0);
  }
  {
    // Another company's lot of the same name and date is another lock.
    test::TenutaRighe altra(bi, [&](db::Connection& c) {
      ContestoDitta d = ditta();
      d.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA002\\");
      BloccaLottoCarico(c, d, "LOT-7", data);
    });
    EsitoContoLav out;
    EXPECT_EQ(EvasContoLav(*cn, ditta(), r, out), 0) << out.errore.errore.description().toStdString();
  }
  db::LockWaitMs = attesa;
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbCarP WHERE LOTTO = 'LOT-7'"), 1);
}

// Another company's movement is fulfilled into that company's delivery note: the first
// company's movement of the same key stays open and no document is made there.
TEST_F(EvasMovTest, AnotherCompanysMovement) {
  schema::CreateCompany(*admin, "002");
  schema::CreateYear(*admin, "002", "24");
  const long a = articolo("EMA");
  strato(a, test::St(25, 0, 0, 6, 0));
  const int prima = documento("moviment.tbMov24", 10, "X", "C", 1, 40, {{a, "EMA", 2, 10}});
  const int doc = documento("moviment002.tbMov24", 10, "X", "C", 1, 40, {{a, "EMA", 4, 10}});
  ASSERT_EQ(doc, prima);
  const QString cartella = PathDitta;
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA002\\");
  EsitoEvasMov out;
  const int fatto = evadi(richiesta(2, doc, 2), out);
  PathDitta = cartella;
  ASSERT_EQ(fatto, 0) << esito(out);
  EXPECT_EQ(quantita("bolle002.tbMovv24", out.numeroDoc), "4");
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment002.tbMov24 WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {prima}).toInt(), 0);
}

}  // namespace
