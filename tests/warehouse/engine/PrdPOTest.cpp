// The business module of the quote and order window, on the stock engine's fixture:
// numbering, the duplicate that fails halfway, the rows whose quantity changes or that
// are deleted with their stock, the re-opening and the delivery date, and the row
// marks; each all of it or nothing, a record another workstation holds stopping it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <latch>
#include <mutex>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdSegniRighe.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/VariaRiga.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "warehouse/engine/MdPrdPO.h"
#include "documents/engine/MdAllegati.h"
#include "platform/sys/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace morvo;

namespace {

class PrdPOTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
    ValutaNome = QStringLiteral("EURO");
    AliqIva = QStringLiteral("IVA 22%");
  }
  // A customer order (or a supplier order) with one line posted through the line
  // posting, as the line entry posts it; its NUMERO_DOC.
  int ordine(int kind, long art, double qta) {
    const bool cliente = kind == 6;
    const int doc = testa(cliente ? "tbMovOC" : "tbMovOF",
                          {{"CODICE_CAUS", cliente ? 25 : 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", cliente ? "C" : "F"},
                           {"CODICE_CF", 40}, {"RICARSCON", cliente ? 0 : 1}});
    IngressoMg in = linea(art, QString::number(kind), qta, 6, 7.8, !cliente, 30);
    EsitoMg out;
    EXPECT_EQ(posta(in, out, {test::kSi, test::kSi}), 0) << out.errore.sezione.toStdString();
    return doc;
  }
  // The rows of the head as the window holds them (pooled, on MOVIMENT).
  std::shared_ptr<db::Recordset> righeFinestra() {
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabellaRighe), {numeroDoc}, info(moviment));
    rs->MoveFirst();
    return rs;
  }
  qlonglong primaRiga() { return valore(QString("SELECT min(SQZ) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}).toLongLong(); }
  double impegnato(long a) { return giacenza(a).i; }
  double ordinato(long a) { return giacenza(a).o; }
  // Another workstation holding the record lock of a row of `table` (its key text).
  // It lets go of the lock before it disconnects: the server ends a closed session
  // on its own time, and a lock taken right after the close could still meet it.
  struct Postazione {
    std::unique_ptr<db::Connection> cn = std::make_unique<db::Connection>();
    qint64 chiave = 0;
    ~Postazione() {
      if (cn->isOpen()) cn->Unlock(chiave);
    }
  };
  std::unique_ptr<Postazione> altraPostazione(const QString& table, const QString& key) {
    db::ConnectionInfo i = info(articoli);
    i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto p = std::make_unique<Postazione>();
    p->cn->open(i);
    p->chiave = db::RecordKey(*p->cn, table, key);
    EXPECT_TRUE(p->cn->TryLock(p->chiave));
    return p;
  }
};

TEST_F(PrdPOTest, AnOrderRowEditedAndThenDeletedLeavesTheStockAsBefore) {
  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    const long a = articolo(kind == 6 ? "IMP-A" : "ORD-A");
    strato(a, test::St(20, 0, 0, 6, 0));
    const test::Giacenza prima = giacenza(a);
    ordine(kind, a, 10);
    ASSERT_EQ(kind == 6 ? impegnato(a) : ordinato(a), 10);
    // The grid's ordered quantity 10 -> 6 (residual and delivery follow), saved with its stock.
    auto rows = righeFinestra();
    for (const char* c : {"QUANTITA2", "QUANTITA", "QUANTITA1"}) rows->SetValue(c, 6.0);
    Errore e;
    ASSERT_EQ(SalvaRigaConScorta(info(articoli), ditta(), *head, *rows, 10, e), 0) << e.sezione.toStdString();
    EXPECT_EQ(kind == 6 ? impegnato(a) : ordinato(a), 6);
    EXPECT_EQ(valore(QString("SELECT QUANTITA FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}).toDouble(), 6);
    EXPECT_EQ(rows->Value("QUANTITA").toDouble(), 6);  // the window shows the row as saved
    EXPECT_EQ(violazioni(), 0);
    // Up again, 6 -> 15: on the layer that holds the document already.
    rows->SetValue("QUANTITA", 15.0);
    ASSERT_EQ(SalvaRigaConScorta(info(articoli), ditta(), *head, *rows, 6, e), 0);
    EXPECT_EQ(kind == 6 ? impegnato(a) : ordinato(a), 15);
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND TIPO = $2 AND RIFORD = $3",
                    {qlonglong(a), kind == 6 ? "C" : "F", numeroDoc}),
              1);
    // The deletion gives back exactly what the row holds now.
    IngressoCanc in;
    EsitoCanc out;
    ASSERT_EQ(CancellaRigaPO(info(articoli), ditta(), kind, *head, primaRiga(), in, out), 0) << out.errore.sezione.toStdString();
    EXPECT_EQ(giacenza(a), prima);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}), 0);
  }
}

// "Eseguito" switched off gives an order row its ordered quantity back, and the row's
// commitment or order follows it in the same transaction: a later deletion gives back
// exactly what the row holds. A layer another workstation holds stops it whole.
TEST_F(PrdPOTest, UncheckingEseguitoPostsTheQuantityItGivesBack) {
  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    const long a = articolo(kind == 6 ? "ESEG-C" : "ESEG-F");
    const qlonglong sqz = strato(a, test::St(20, 0, 0, 6, 0));
    const test::Giacenza prima = giacenza(a);
    ordine(kind, a, 10);
    const auto tenuto = [&] { return kind == 6 ? impegnato(a) : ordinato(a); };
    // The row detail's quantity 10 -> 6: the residual holds 6, the ordered quantity stays 10.
    auto rows = righeFinestra();
    rows->SetValue("QUANTITA", 6.0);
    Errore e;
    ASSERT_EQ(SalvaRigaConScorta(info(articoli), ditta(), *head, *rows, 10, e), 0) << e.sezione.toStdString();
    ASSERT_EQ(tenuto(), 6);
    // On: only the mark.
    CambiaSegnoPO(info(articoli), ditta(), kind, *head, *rows, 0, true);
    EXPECT_EQ(rows->Value("RUN").toInt(), 1);
    EXPECT_EQ(rows->Value("QUANTITA").toDouble(), 6);
    EXPECT_EQ(tenuto(), 6);
    // Off while another workstation holds the layer: neither the row nor the stock change.
    {
      auto altro = altraPostazione("articoli.tbsituaz", QString::number(sqz));
      EXPECT_THROW(CambiaSegnoPO(info(articoli), ditta(), kind, *head, *rows, 0, false), MorvoError);
      EXPECT_EQ(valore(QString("SELECT RUN FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}).toInt(), 1);
      EXPECT_EQ(valore(QString("SELECT QUANTITA FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}).toDouble(), 6);
      EXPECT_EQ(tenuto(), 6);
    }
    CambiaSegnoPO(info(articoli), ditta(), kind, *head, *rows, 0, false);
    EXPECT_EQ(rows->Value("RUN").toInt(), 0);
    EXPECT_EQ(rows->Value("QUANTITA").toDouble(), 10);
    EXPECT_EQ(valore(QString("SELECT QUANTITA FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}).toDouble(), 10);
    EXPECT_EQ(tenuto(), 10);
    EXPECT_EQ(violazioni(), 0);
    IngressoCanc in;
    EsitoCanc out;
    ASSERT_EQ(CancellaRigaPO(info(articoli), ditta(), kind, *head, primaRiga(), in, out), 0) << out.errore.sezione.toStdString();
    EXPECT_EQ(giacenza(a), prima);
  }
}

// A request for quotation moves no stock, whatever cause it carries: its marks change
// only the row.
TEST_F(PrdPOTest, ARequestForQuotationsMarksMoveNoStock) {
  const long a = articolo("RICH-OFF");
  strato(a, test::St(20, 0, 0, 6, 0));
  const test::Giacenza prima = giacenza(a);
  const int doc = testa("tbMovRC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 40}});
  esegui("INSERT INTO moviment.tbMovvRC (NUMERO_DOC, NUMERO, CODICE, QUANTITA2, QUANTITA, QUANTITA1, RUN) VALUES ($1, $2, 'RICH-OFF', 10, 4, 4, 1)",
         {doc, qlonglong(a)});
  auto rows = righeFinestra();
  CambiaSegnoPO(info(articoli), ditta(), 4000, *head, *rows, 0, false);
  EXPECT_EQ(rows->Value("RUN").toInt(), 0);
  EXPECT_EQ(rows->Value("QUANTITA").toDouble(), 10);
  EXPECT_EQ(giacenza(a), prima);
}

TEST_F(PrdPOTest, ARowDeletionThatMeetsALockedLayerChangesNothing) {
  const long a = articolo("BLOCCO");
  const qlonglong sqz = strato(a, test::St(20, 0, 0, 6, 0));
  ordine(6, a, 10);
  const test::Giacenza prima = giacenza(a);
  auto altro = altraPostazione("articoli.tbsituaz", QString::number(sqz));
  IngressoCanc in;
  EsitoCanc out;
  EXPECT_EQ(CancellaRigaPO(info(articoli), ditta(), 6, *head, primaRiga(), in, out), -1);
  EXPECT_EQ(out.errore.errore.nativeError(), NATIVE_LOCK_TIMEOUT);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO"))
      << out.errore.errore.lockHolder().join("/").toStdString() << " " << out.errore.errore.description().toStdString() << " " << out.errore.sezione.toStdString();
  EXPECT_EQ(giacenza(a), prima);
  EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}), 1);
  // The same row goes once the layer is free.
  altro.reset();
  ASSERT_EQ(CancellaRigaPO(info(articoli), ditta(), 6, *head, primaRiga(), in, out), 0);
  EXPECT_EQ(impegnato(a), 0);
}

TEST_F(PrdPOTest, NumbersComeInsideTheInsertingTransactionAndAFailedDuplicateKeepsNothing) {
  auto cn = connect(moviment);
  // A document of the year before: the working year starts from 1.
  esegui("INSERT INTO moviment.tbMovPR (NUMERO, DATA) VALUES ('40', '101223')");
  const DocumentoPO uno = CreaDocumentoPO(*cn, ditta(), 5, false);
  EXPECT_EQ(uno.numero, 1);
  const db::Result h = admin->execute("SELECT TIPO_CAUS, DATA, DATACONS, CODICE_CF, NOMIN_CF, PREZZ_LIST, CAMBIO, ALIQCOD "
                                      "FROM moviment.tbMovPR WHERE NUMERO_DOC = $1",
                                      {uno.numeroDoc});
  EXPECT_EQ(h.text(0, 0), "P");
  EXPECT_EQ(h.text(0, 1), "150324");
  EXPECT_TRUE(h.isNull(0, 2));  // a quote has no delivery date of its own
  EXPECT_EQ(h.value(0, 3).toInt(), 0);
  EXPECT_EQ(h.value(0, 7).toInt(), 22);
  for (int i = 0; i < 3; ++i)
    esegui("INSERT INTO moviment.tbMovvPR (NUMERO_DOC, NUMERO, CODICE, QUANTITA2, QUANTITA, QUANTITA1, RUN) VALUES ($1, 5, 'X', 4, 1, 0, 1)",
           {uno.numeroDoc});
  // A duplicate whose rows the database refuses: neither its header nor a row stays.
  esegui("CREATE FUNCTION moviment.rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no'; END $$");
  esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON moviment.tbMovvPR FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta()");
  EXPECT_THROW(DuplicaDocumentoPO(*cn, ditta(), 5, uno.numeroDoc), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovPR"), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvPR"), 3);
  esegui("DROP TRIGGER rifiuta ON moviment.tbMovvPR");
  // The number it did not use goes to the next one.
  EXPECT_EQ(CreaDocumentoPO(*cn, ditta(), 5, false).numero, 2);
  const DocumentoPO copia = DuplicaDocumentoPO(*cn, ditta(), 5, uno.numeroDoc);
  EXPECT_EQ(copia.numero, 3);
  // The copy's rows: the ordered quantity back everywhere, none fulfilled, the quote's article kept.
  const db::Result r = admin->execute("SELECT QUANTITA2, QUANTITA, QUANTITA1, RUN, NUMERO FROM moviment.tbMovvPR WHERE NUMERO_DOC = $1",
                                      {copia.numeroDoc});
  ASSERT_EQ(r.rows(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.value(i, 0).toDouble(), 4);
    EXPECT_EQ(r.value(i, 1).toDouble(), 4);
    EXPECT_EQ(r.value(i, 2).toDouble(), 4);
    EXPECT_EQ(r.value(i, 3).toInt(), 0);
    EXPECT_EQ(r.value(i, 4).toInt(), 5);
  }
}

TEST_F(PrdPOTest, TwoCreaAtOnceGiveTwoNumbers) {
  db::LockWaitMs = 10000;
  QVector<qlonglong> numeri;
  std::mutex m;
  std::latch via(2);
  const ContestoDitta d = ditta();
  const db::ConnectionInfo mov = info(moviment);
  auto crea = [&] {
    auto cn = std::make_unique<db::Connection>();
    cn->open(mov);
    via.arrive_and_wait();
    const DocumentoPO doc = CreaDocumentoPO(*cn, d, 5, false);
    std::lock_guard<std::mutex> g(m);
    numeri.append(doc.numero);
  };
  std::thread t1(crea), t2(crea);
  t1.join();
  t2.join();
  db::LockWaitMs = 2000;
  std::sort(numeri.begin(), numeri.end());
  EXPECT_EQ(numeri, (QVector<qlonglong>{1, 2}));
}

TEST_F(PrdPOTest, ReopeningAFulfilledOrderCommitsItsRowsAgain) {
  const long a = articolo("RIAPRI");
  strato(a, test::St(30, 0, 0, 6, 0));
  ordine(6, a, 10);
  // Delivered in full: residual 0, fulfilled, commitment released (as a delivery leaves it).
  auto rows = righeFinestra();
  for (const char* c : {"QUANTITA", "QUANTITA1"}) rows->SetValue(c, 0.0);
  Errore e;
  ASSERT_EQ(SalvaRigaConScorta(info(articoli), ditta(), *head, *rows, 10, e), 0);
  esegui(QString("UPDATE moviment.%1 SET RUN = 1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc});
  ASSERT_EQ(impegnato(a), 0);
  RiapriDocumentoPO(info(articoli), ditta(), 6, *head);
  const auto r = righe("QUANTITA2, QUANTITA, QUANTITA1, RUN, PREZZ_VEND");
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0]["QUANTITA"].toDouble(), 10);
  EXPECT_EQ(r[0]["QUANTITA1"].toDouble(), 10);
  EXPECT_EQ(r[0]["RUN"].toInt(), 0);
  EXPECT_GT(r[0]["PREZZ_VEND"].toDouble(), 0);
  EXPECT_EQ(impegnato(a), 10);
}

// Re-opening gives the rows their quantities and marks back and keeps their prices: a
// row without a base price priced by its net unit price keeps its value, a row
// delivered whole keeps the value of what was ordered, and a row left open in part
// takes the value of its ordered quantity at its own unit value.
TEST_F(PrdPOTest, ReopeningKeepsThePricesOfTheRows) {
  const int doc = testa("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}, {"RUNDOC", 1}});
  struct Riga {
    const char* codice;
    double ordinata, aperta, acquisto, unitario, valore;
    int run;
  };
  // the 50 at 6,80 typed on no base price; 4 delivered whole at 12,50; 10 of which 6 are open at 3,30
  const Riga casi[] = {{"R1", 50, 50, 0, 6.8, 340, 0}, {"R2", 4, 0, 12.5, 12.5, 50, 1}, {"R3", 10, 6, 3.3, 3.3, 19.8, 0}};
  for (const Riga& r : casi)
    esegui("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, "
           "CODICE_IVA, VALUTA, RUN) VALUES ($1, $2, $3, $4, $4, $5, 0, $6, $7, 22, 1, $8)",
           {doc, r.codice, r.ordinata, r.aperta, r.acquisto, r.unitario, r.valore, r.run});
  RiapriDocumentoPO(info(articoli), ditta(), 6, *head);
  const auto r = righe("CODICE, QUANTITA, QUANTITA1, RUN, PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO");
  ASSERT_EQ(r.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(casi[i].codice);
    EXPECT_EQ(r[i]["QUANTITA"].toDouble(), casi[i].ordinata);
    EXPECT_EQ(r[i]["QUANTITA1"].toDouble(), casi[i].ordinata);
    EXPECT_EQ(r[i]["RUN"].toInt(), 0);
    EXPECT_DOUBLE_EQ(r[i]["PREZZ_ACQU"].toDouble(), casi[i].acquisto);
    EXPECT_DOUBLE_EQ(r[i]["PREZZ_SCONT"].toDouble(), casi[i].unitario);
  }
  // the values, computed apart: the ordered quantity at the row's net unit price
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', CODICE, PREZZ_VEND), ' ' ORDER BY SQZ) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 AND "
                   "abs(PREZZ_VEND - round(CAST(QUANTITA2 * PREZZ_SCONT AS numeric), 2)) < 0.005",
                   {doc})
                .toString(),
            "R1/340 R2/50 R3/33");
  EXPECT_NEAR(r[2]["PREZZ_IVATO"].toDouble(), 33 * 1.22, 0.005);
}

TEST_F(PrdPOTest, TheDeliveryDateGoesToTheRowsAndTheDetailTogetherOrNotAtAll) {
  const long a = articolo("DATA-C");
  strato(a, test::St(30, 0, 0, 6, 0));
  ordine(6, a, 10);
  esegui(QString("UPDATE moviment.%1 SET DATACONS = '300324'").arg(tabellaRighe));
  ASSERT_EQ(DateConsegnaDiverse(*connect(moviment), ditta(), 6, numeroDoc), false);
  const qlonglong sqz1 = valore("SELECT SQZ1 FROM articoli.tbSituaz0 WHERE RIFORD = $1", {numeroDoc}).toLongLong();
  // A detail row another workstation holds: neither the rows nor the detail change.
  auto altro = altraPostazione("articoli.tbsituaz0", QString::number(sqz1));
  EXPECT_THROW(RidataConsegnaPO(info(articoli), ditta(), 6, *head, "200424", true), MorvoError);
  EXPECT_EQ(valore(QString("SELECT DATACONS FROM moviment.%1").arg(tabellaRighe)).toString(), "300324");
  altro.reset();
  RidataConsegnaPO(info(articoli), ditta(), 6, *head, "200424", true);
  EXPECT_EQ(valore(QString("SELECT DATACONS FROM moviment.%1").arg(tabellaRighe)).toString(), "200424");
  EXPECT_EQ(valore("SELECT to_char(DATA, 'DDMMYY') FROM articoli.tbSituaz0 WHERE SQZ1 = $1", {sqz1}).toString(), "200424");
}

TEST_F(PrdPOTest, TheRowMarksAndTheQuantitySwapLockTheirRows) {
  const int doc = testa("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}});
  for (int i = 0; i < 3; ++i)
    esegui("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, QUANTITA2, QUANTITA, QUANTITA1, RUN, PREZZ_VEND) "
           "VALUES ($1, 'R', 8, 5, 0, $2, $3)",
           {doc, i == 2 ? 1 : 0, i == 0 ? 0.0 : 10.0});
  auto cn = connect(moviment);
  auto rows = righeFinestra();
  // "Inverti Q.tà": the first row's delivery is 0, so every open row delivers its residual.
  InvertiQta(*cn, 1, *rows);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE QUANTITA1 = 5 AND RUN = 0"), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE QUANTITA1 = 0 AND RUN = 1"), 1);
  // A row another workstation holds stops the swap back whole.
  const qlonglong ultima = valore("SELECT max(SQZ) FROM moviment.tbMovvOC WHERE RUN = 0").toLongLong();
  {
    auto altro = altraPostazione("moviment.tbmovvoc", QString::number(ultima));
    EXPECT_THROW(InvertiQta(*cn, 1, *rows), MorvoError);
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE QUANTITA1 = 5"), 2);
  }
  InvertiQta(*cn, 1, *rows);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE QUANTITA1 = 0"), 3);
  // "Eseguito" off gives the row its quantity back; "FE_Note" is refused on a row with a value.
  rows->MoveFirst();
  CambiaSegno(*cn, *rows, 0, true);
  EXPECT_EQ(rows->Value("RUN").toInt(), 1);
  CambiaSegno(*cn, *rows, 0, false);
  EXPECT_EQ(rows->Value("RUN").toInt(), 0);
  EXPECT_EQ(rows->Value("QUANTITA").toDouble(), 8);
  EXPECT_EQ(RifiutoSegno(2, *rows), 0);
  rows->MoveNext();
  EXPECT_EQ(RifiutoSegno(2, *rows), 294);
  const StatoSegni s = VerifEsegEsclFE(1, *rows, 2, false);
  EXPECT_TRUE(s.corrente && s.abilitato && s.tocca[0] && s.tocca[1] && s.tocca[2]);
  EXPECT_FALSE(s.spunta[0]);
  const StatoSegni zero = VerifEsegEsclFE(0, *rows, 0, false);
  EXPECT_FALSE(zero.tocca[0]);
  EXPECT_TRUE(zero.tocca[2]);
  // The head closes once no row has a quantity left.
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA = 0");
  EXPECT_TRUE(EvasOrdTesta(*cn, doc, "tbMovvOC", *head, "EVASO"));
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
}

// An article typed into an empty row looks for what begins with the typed text: a
// "%" or "_" typed matches only itself; the party's alternative code is a value.
TEST_F(PrdPOTest, TheTypedArticleIsLookedForAsTyped) {
  for (const char* c : {"AB%CD", "ABXCD", "AB_1", "ABZ1", "AB\\9"}) articolo(c);
  struct Caso {
    const char* digitato;
    int trovati;
  } casi[] = {{"AB%", 1}, {"AB_", 1}, {"AB", 5}, {"AB\\", 1}, {"ab%c", 1}, {"ZZ' OR '1'='1", 0}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.digitato);
    CondizioneSql filtro, alt;
    FiltriArticoloDigitato(2, k.digitato, 40, 0, filtro, alt);
    ASSERT_FALSE(filtro.vuota());
    EXPECT_TRUE(alt.vuota());
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArticoli " + filtro.sql, filtro.params), k.trovati);
  }
  CondizioneSql filtro, alt;
  FiltriArticoloDigitato(1, "x' OR 1=1", 40, 0, filtro, alt);
  EXPECT_TRUE(filtro.vuota());
  EXPECT_EQ(alt.params, QVariantList({qlonglong(40), QString("X' OR 1=1")}));
}

// ---- The list's searches -------------------------------------------------------------

// What the user types is a value: an apostrophe of either kind finds the name stored
// with the other, "%" and "_" are themselves, and a blank box with the quick lists
// gives the newest 26.
TEST_F(PrdPOTest, TheListSearchesMatchTheTypedTextAsALiteral) {
  esegui("INSERT INTO moviment.tbMovOC (NUMERO, DATA, NOMIN_CF, NOTE, RIFERIM, RUNDOC) VALUES "
         "('1', '010324', $1, 'URGENTE 100%', 'RIF-A', 0), ('2', '010324', 'D''ANGELO SPA', 'NORMALE', 'RIF_B', 1), "
         "('3', '010324', 'DANGELO', '100 PEZZI', 'RIFXB', 0), ('12', '010324', 'ROSSI', '', '', 0)",
         {QString("D") + QChar(0x2019) + "ANGELO SRL"});
  const auto numeri = [&](const CondizioneSql& q) {
    auto cn = connect(moviment);
    const db::Result r = cn->execute(q.sql, q.params);
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0);
    return l.join(",");
  };
  const ContestoDitta d = ditta();
  struct Caso {
    const char* colonna;  // "" the party name
    QString testo;
    const char* numeri;
  } casi[] = {
      {"", "D'ANG", "1,2"},
      {"", QString("D") + QChar(0x2019) + "ANG", "1,2"},
      {"", "d'angelo s", "1,2"},
      {"", "DANG", "3"},
      {"", "D%", ""},
      {"", "X' OR '1'='1", ""},
      {"NOTE", "100%", "1"},
      {"NOTE", "100", "1,3"},
      {"RIFERIM", "RIF_", "2"},
      {"NUMERO", "1", "1,12"},
      {"NUMERO", "2", "2,12"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.colonna) + " " + c.testo.toStdString());
    const CondizioneSql q = *c.colonna ? ElencoColonnaPO(d, 6, c.colonna, c.testo) : ElencoNominativoPO(d, 6, c.testo);
    EXPECT_EQ(numeri(q), c.numeri);
  }
  // The document key: every document whose key contains the typed digits.
  const qlonglong primo = valore("SELECT min(NUMERO_DOC) FROM moviment.tbMovOC").toLongLong();
  EXPECT_EQ(numeri(ElencoColonnaPO(d, 6, "NUMERO_DOC", QString::number(primo))).split(",").first(), "1");
  EXPECT_THROW(ElencoColonnaPO(d, 6, "NOTE; DROP TABLE x", "a"), MorvoError);
  EXPECT_THROW(ElencoDialogoPO(d, 6, {}, "pg_catalog.pg_authid"), MorvoError);
}

TEST_F(PrdPOTest, TheQuickListsShowTheNewest26UntilSomethingIsTyped) {
  esegui("INSERT INTO moviment.tbMovOC (NUMERO, DATA, NOMIN_CF, RUNDOC) SELECT g::text, '010324', 'CLIENTE ' || g, g % 2 FROM generate_series(1, 40) g");
  auto cn = connect(moviment);
  const auto numeri = [&](const CondizioneSql& q) {
    const db::Result r = cn->execute(q.sql, q.params);
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0);
    return l;
  };
  CnfAccesso = true;
  const ContestoDitta d = ditta();
  const QStringList vuota = numeri(ElencoNominativoPO(d, 6, ""));
  ASSERT_EQ(vuota.size(), 26);
  EXPECT_EQ(vuota.first(), "40");
  EXPECT_EQ(vuota.last(), "15");
  EXPECT_EQ(numeri(ElencoColonnaPO(d, 6, "NOTE", "   ")).size(), 26);
  // Typed: every match, newest first.
  EXPECT_EQ(numeri(ElencoNominativoPO(d, 6, "cliente 1")).size(), 11);
  EXPECT_EQ(numeri(ElencoColonnaPO(d, 6, "NUMERO", "3")).first(), "39");
  // The dialog without a condition: the open documents; with one: what it selects.
  CnfAccesso = false;
  EXPECT_EQ(numeri(ElencoDialogoPO(ditta(), 6, {}, "")).size(), 20);
  CnfOrdEvas = true;
  EXPECT_EQ(numeri(ElencoDialogoPO(ditta(), 6, {}, "")).size(), 40);
  const QString cli = db::SafeName(ditta().nomeCatalogo(Db::Clienti) + ".tbClienti");
  EXPECT_NO_THROW(numeri(ElencoDialogoPO(ditta(), 6, {"tbMovOC.CODICE_CF = " + cli + ".CODICE AND tbMovOC.NUMERO = $1", {"3"}}, cli)));
}

// ---- The deletion of a document --------------------------------------------------------

class CancellaDocTest : public PrdPOTest {
 protected:
  void SetUp() override {
    PrdPOTest::SetUp();
    altroDisco = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/morvo-d-XXXXXX"));
    sys::SetDrive(QLatin1Char('D'), altroDisco->path());
    QDir().mkpath(local("C:\\DOCUMENTI"));
  }
  // A customer (6) or supplier (7) order with three open article rows and one
  // fulfilled row, and two attachments: a copy of a model in the documents folder
  // and a file of another drive, linked.
  void prepara(int kind) {
    a1 = articolo(kind == 6 ? "CANC-C1" : "CANC-F1");
    a2 = articolo(kind == 6 ? "CANC-C2" : "CANC-F2");
    strato(a1, test::St(20, 0, 0, 6, 0));
    strato(a2, test::St(30, 0, 0, 6, 0));
    prima1 = giacenza(a1);
    prima2 = giacenza(a2);
    ordine(kind, a1, 4);
    for (const auto& [a, q] : {std::pair{a2, 5.0}, std::pair{a1, 2.0}}) {
      IngressoMg in = linea(a, QString::number(kind), q, 6, 7.8, kind != 6, 30);
      EsitoMg out;
      ASSERT_EQ(posta(in, out, {test::kSi, test::kSi}), 0) << out.errore.sezione.toStdString();
    }
    esegui(QString("INSERT INTO moviment.%1 (NUMERO_DOC, NUMERO, CODICE, QUANTITA2, QUANTITA, QUANTITA1, RUN) VALUES ($1, $2, 'CANC', 3, 3, 0, 1)")
               .arg(tabellaRighe),
           {numeroDoc, qlonglong(a1)});
    ASSERT_EQ(conta(QString("SELECT count(*) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}), 4);
    if (kind == 7)
      esegui("INSERT INTO moviment.tbTraccOrdOF (SQZ, RIFORD, QUANTITA) SELECT SQZ, 99, 1 FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1",
             {numeroDoc});
    modello = NomeAllegato(kind, numeroDoc, "", ".DOCX");
    writeFile("C:\\DOCUMENTI\\" + modello, "model copy");
    writeFile("D:\\PROGETTI\\DISEGNO.PDF", "linked");
    const QString tipo = kind == 6 ? "OC" : "OF";
    esegui("INSERT INTO moviment.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, RETE, PATHH) VALUES ($1, $2, 'Documento', '', $3), "
           "($1, $2, 'Altro ...', 'D:', '\\PROGETTI\\DISEGNO.PDF'), ($1, $2 + 1000, 'Altro ...', '', '\\DOCUMENTI\\ALTRO.DOCX')",
           {tipo, numeroDoc, "\\DOCUMENTI\\" + modello});
  }
  int canc(int kind, EsitoCanc& out, QStringList& file) {
    IngressoCanc in;
    return CancellaDocumentoPO(info(articoli), ditta(), kind, numeroDoc, in, out, file);
  }
  bool copiaModello() const { return QFileInfo::exists(local("C:\\DOCUMENTI\\" + modello)); }
  bool collegato() const { return QFileInfo::exists(local("D:\\PROGETTI\\DISEGNO.PDF")); }
  int documento(int kind) const {
    const QString sfx = kind == 6 ? "OC" : "OF";
    return conta(QString("SELECT (SELECT count(*) FROM moviment.tbMov%1 WHERE NUMERO_DOC = $1) + "
                         "(SELECT count(*) FROM moviment.tbMovv%1 WHERE NUMERO_DOC = $1) + "
                         "(SELECT count(*) FROM moviment.tbDocc WHERE NUMERO_DOC = $1)").arg(sfx),
                 {numeroDoc});
  }
  std::unique_ptr<QTemporaryDir> altroDisco;
  long a1 = 0, a2 = 0;
  test::Giacenza prima1, prima2;
  QString modello;
};

TEST_F(CancellaDocTest, AnOrderGoesWithItsRowsAttachmentsAndTheStockItsOpenRowsHeld) {
  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    prepara(kind);
    ASSERT_NE(giacenza(a1), prima1);
    EsitoCanc out;
    QStringList file;
    ASSERT_EQ(canc(kind, out, file), 0) << out.errore.sezione.toStdString() << " " << out.errore.errore.description().toStdString();
    EXPECT_EQ(giacenza(a1), prima1);
    EXPECT_EQ(giacenza(a2), prima2);
    EXPECT_EQ(violazioni(), 0);
    EXPECT_EQ(documento(kind), 0);
    // Another document's attachment and the other kind's traceability stay.
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbDocc WHERE NUMERO_DOC = $1", {numeroDoc + 1000}), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbTraccOrdOF"), 0);
    // The files go once it has committed: the model copy, not the linked file.
    ASSERT_EQ(file.size(), 1);
    EXPECT_TRUE(copiaModello());
    CancellaFileAllegati(file);
    EXPECT_FALSE(copiaModello());
    EXPECT_TRUE(collegato());
    esegui("DELETE FROM moviment.tbDocc");
  }
}

TEST_F(CancellaDocTest, AFailureAtTheHeaderBringsEverythingBack) {
  prepara(6);
  const test::Giacenza tenuta1 = giacenza(a1), tenuta2 = giacenza(a2);
  esegui("CREATE FUNCTION moviment.rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no'; END $$");
  esegui("CREATE TRIGGER rifiuta BEFORE DELETE ON moviment.tbMovOC FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta()");
  EsitoCanc out;
  QStringList file;
  EXPECT_EQ(canc(6, out, file), -1);
  EXPECT_TRUE(out.errore.errore.number() != 0);
  EXPECT_TRUE(file.isEmpty());
  EXPECT_EQ(giacenza(a1), tenuta1);
  EXPECT_EQ(giacenza(a2), tenuta2);
  EXPECT_EQ(documento(6), 1 + 4 + 2);
  EXPECT_TRUE(copiaModello());
  EXPECT_TRUE(collegato());
  esegui("DROP TRIGGER rifiuta ON moviment.tbMovOC");
}

TEST_F(CancellaDocTest, ADocumentAnotherWorkstationHoldsIsNotDeleted) {
  prepara(7);
  const test::Giacenza tenuta1 = giacenza(a1);
  const qlonglong ultima = valore("SELECT max(SQZ) FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1", {numeroDoc}).toLongLong();
  // The attachment and traceability rows are deleted with the rows and header, after
  // the reversal: held, they bring all of it back.
  const qlonglong allegato = valore("SELECT min(SQZ) FROM moviment.tbDocc WHERE NUMERO_DOC = $1", {numeroDoc}).toLongLong();
  const qlonglong traccia = valore("SELECT max(SQZ1) FROM moviment.tbTraccOrdOF").toLongLong();
  for (const auto& [tabella, chiave] : {std::pair{QString("moviment.tbmovof"), QString::number(numeroDoc)},
                                        std::pair{QString("moviment.tbmovvof"), QString::number(ultima)},
                                        std::pair{QString("moviment.tbdocc"), QString::number(allegato)},
                                        std::pair{QString("moviment.tbtraccordof"), QString::number(traccia)},
                                        // An article a window holds: its lock is asked with the reads of its stock.
                                        std::pair{QString("articoli.tbarticoli"), QString::number(a1)}}) {
    SCOPED_TRACE(tabella.toStdString());
    auto altro = altraPostazione(tabella, chiave);
    EsitoCanc out;
    QStringList file;
    EXPECT_EQ(canc(7, out, file), -1);
    EXPECT_TRUE(file.isEmpty());
    EXPECT_TRUE(copiaModello());
    EXPECT_EQ(out.errore.errore.nativeError(), NATIVE_LOCK_TIMEOUT);
    EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO")) << out.errore.errore.lockHolder().join("/").toStdString();
    EXPECT_EQ(giacenza(a1), tenuta1);
    EXPECT_EQ(documento(7), 1 + 4 + 2);
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbTraccOrdOF"), 4);
  }
}

TEST_F(CancellaDocTest, WhatIsRefusedOrAskedFirst) {
  struct Caso {
    const char* nome;
    const char* tabella;
    QVariantMap testa;
    QVector<int> risposte;
    int esito, domanda;
    bool avviso, resta;
  } casi[] = {
      {"fulfilled order", "tbMovOC", {{"TIPO_CAUS", "X"}, {"RUNDOC", 1}}, {}, -1, 0, true, true},
      {"fulfilled quote", "tbMovPR", {{"TIPO_CAUS", "P"}, {"RUNDOC", 1}}, {}, 0, 0, false, false},
      {"no cause, asked", "tbMovOC", {}, {}, -1, 76, false, true},
      {"no cause, No", "tbMovOC", {}, {test::kNo}, -1, 0, false, true},
      {"no cause, Yes", "tbMovOC", {}, {test::kSi}, 0, 0, false, false},
      {"no stock moved", "tbMovOC", {{"TIPO_CAUS", "X"}, {"NOMOVMAG", 1}}, {}, 0, 0, false, false},
  };
  const long a = articolo("CANC-R");
  strato(a, test::St(20, 0, 0, 6, 0));
  const test::Giacenza prima = giacenza(a);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const int doc = testa(c.tabella, c.testa);
    const QString righe = QString(c.tabella).insert(5, 'v');
    esegui(QString("INSERT INTO moviment.%1 (NUMERO_DOC, NUMERO, CODICE, QUANTITA2, QUANTITA, QUANTITA1) VALUES ($1, $2, 'CANC-R', 4, 4, 4)").arg(righe),
           {doc, qlonglong(a)});
    const int kind = QString(c.tabella) == "tbMovPR" ? 5 : 6;
    IngressoCanc in;
    for (const int r : c.risposte) in.risposte.registra(76, r == test::kSi);
    EsitoCanc out;
    QStringList file;
    const int esito = CancellaDocumentoPO(info(articoli), ditta(), kind, doc, in, out, file);
    EXPECT_EQ(esito, c.esito) << out.errore.errore.description().toStdString();
    EXPECT_EQ(out.domanda, c.domanda);
    EXPECT_EQ(!out.avvisi.isEmpty(), c.avviso);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(c.tabella), {doc}), c.resta ? 1 : 0);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(righe), {doc}), c.resta ? 1 : 0);
    EXPECT_EQ(giacenza(a), prima);
  }
}

}  // namespace
