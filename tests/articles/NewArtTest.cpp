// The article creation service of the other folders: its silent form on a
// connection and the company context, and the form a window calls.
#include <gtest/gtest.h>

#include "articles/engine/MdNewArt.h"
#include "articles/windows/VisNewArt.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

// Exercises article creation against a real test database through two entry points: NewArt, which
// talks to the user through message boxes, and NuovoArt, which takes a request and hands back a
// result without showing anything. One article, VITE-M8, exists before each test, so counts start
// at one. The window form works on the connection of the clone recordset and leaves it on the
// article found or written, while the silent form is given its connection and company context
// directly. Both are checked for generated codes, for defaults, and for undoing only their own
// work when a lock stops them inside a caller's transaction.
class NewArtTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    articolo("VITE-M8", "VITE INOX M8X20");
    clone = std::make_shared<db::Recordset>();
    // LIMIT 0 opens the clone without rows, so a row found in it after a call was put there by the
    // service.
    clone->Open("SELECT NUMERO FROM tbArticoli LIMIT 0", InfoCatalogo("ARTICOLI"));
    depositi.Open("SELECT CODICE FROM tbDepositi ORDER BY CODICE", InfoCatalogo("ARTICOLI"));
  }
  // The code goes by reference because the service writes a generated one back into it; tests that
  // pass an empty code read the result there.
  bool chiama(int mode, QString& code, QString descr, bool dist = false, QVariant drawing = QVariant(),
              QVariant revision = QVariant(), bool simulation = false) {
    return NewArt(mode, code, descr, dist, drawing, revision, clone, depositi, simulation);
  }
  int articoli() { return conta("SELECT count(*) FROM tbArticoli"); }
  std::shared_ptr<db::Recordset> clone;
  db::Recordset depositi;
};

TEST_F(NewArtTest, AnExistingCodeIsFoundAsEachModeSays) {
  const long vite = numero("VITE-M8");
  // Mode 1: found, nothing written, the clone on the article.
  QString code = "VITE-M8";
  EXPECT_TRUE(chiama(1, code, "ALTRA DESCRIZIONE"));
  EXPECT_EQ(clone->RecordCount(), 1);
  EXPECT_EQ(clone->Value("NUMERO").toLongLong(), vite);
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toString(), QString("VITE INOX M8X20"));
  // Mode 0: an existing code is a failure.
  EXPECT_FALSE(chiama(0, code, "ALTRA DESCRIZIONE"));
  // Still only the article from SetUp: the refused call has not added a second row under the same
  // code.
  EXPECT_EQ(articoli(), 1);
  // Mode 2: its description is replaced.
  EXPECT_TRUE(chiama(2, code, "VITE INOX M8X25"));
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toString(), QString("VITE INOX M8X25"));
  // The clone shows the new description as well, so a caller can read it without querying again.
  EXPECT_EQ(clone->Value("DESCRIZION").toString(), QString("VITE INOX M8X25"));
}

TEST_F(NewArtTest, AMissingCodeIsCreatedWithItsDefaultsInEveryWarehouse) {
  QString code = "DADO-M8";
  ASSERT_TRUE(chiama(1, code, "", true, "DIS-44", "B"));
  const long n = numero("DADO-M8");
  ASSERT_GT(n, 0);
  EXPECT_EQ(clone->Value("NUMERO").toLongLong(), n);
  // The columns are read below by position, counted from 0 in the order of this SELECT; adding one
  // in the middle shifts every index after it.
  const db::Result r = cn->execute(
      "SELECT DESCRIZION, DATA_ACQUI, QUANT_RIOR, VALUTA_TIP, INVENTARIO, UNITA_MIS0, UNITA_MIS1, UNITA_MIS2, FATTMOLTP, "
      "CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, DIST, CODDS, REVV FROM tbArticoli WHERE NUMERO = $1",
      {qlonglong(n)});
  EXPECT_EQ(r.text(0, 0), DizionMsg(880));  // an empty description
  // The date comes from the company context's DataLav, as the test with another company's defaults
  // shows.
  EXPECT_EQ(r.text(0, 1), QString("150324"));
  EXPECT_EQ(r.value(0, 2).toDouble(), 1.0);
  EXPECT_EQ(r.text(0, 3), QString("EURO"));
  EXPECT_EQ(r.value(0, 4).toInt(), 1);
  for (int c : {5, 6, 7}) EXPECT_EQ(r.text(0, c), QString("PZ."));
  EXPECT_EQ(r.value(0, 8).toDouble(), 1.0);
  EXPECT_EQ(r.value(0, 9).toInt(), 22);
  EXPECT_EQ(r.value(0, 10).toDouble(), 22.0);
  EXPECT_EQ(r.value(0, 11).toInt(), 22);
  EXPECT_EQ(r.value(0, 12).toDouble(), 22.0);
  EXPECT_EQ(r.value(0, 13).toDouble(), 1.0);
  EXPECT_EQ(r.value(0, 14).toInt(), 1);
  EXPECT_EQ(r.text(0, 15), QString("DIS-44"));
  EXPECT_EQ(r.text(0, 16), QString("B"));
  // Each warehouse has its own table, and the new article needs exactly one row in each, with all
  // quantities at zero. The count fails on a missing row and on a doubled one alike.
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1 AND QUANTITA = 0 AND ORDINATO = 0 AND IMPEGNATO = 0 AND QTAPROD = 0").arg(t),
                    {qlonglong(n)}),
              1)
        << t;
  // Mode 0 creates a new code too.
  code = "DADO-M10";
  EXPECT_TRUE(chiama(0, code, "DADO M10"));
  EXPECT_GT(numero("DADO-M10"), n);
}

TEST_F(NewArtTest, ThreeWarehousesWithTheCodes125GetTheirRows) {
  // The warehouses change after SetUp has opened depositi, and it is not reopened before the call.
  auto admin = connect();
  admin->execute("DELETE FROM articoli.tbDepositi WHERE CODICE = 12");
  admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (5, 'QUINTO')");
  schema::CreateWarehousesOf(*admin, "001");
  QString code = "NUOVO-5";
  ASSERT_TRUE(chiama(1, code, "CINQUE"));
  const long n = numero("NUOVO-5");
  for (const char* t : {"tbArt", "tbArt2", "tbArt5"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), {qlonglong(n)}), 1) << t;
  // Warehouse 12 is gone from tbDepositi but its table still exists, so this query runs and must
  // find no row for the new article.
  EXPECT_EQ(conta("SELECT count(*) FROM tbArt12 WHERE NUMERO = $1", {qlonglong(n)}), 0);
}

TEST_F(NewArtTest, ASimulationWritesNothing) {
  QString code = "MANCANTE";
  EXPECT_TRUE(chiama(1, code, "NON SCRITTO", false, QVariant(), QVariant(), true));
  EXPECT_EQ(articoli(), 1);
  // With an empty code the simulation still fills one in, and no answer is queued because it must
  // not ask for confirmation.
  code.clear();
  EXPECT_TRUE(chiama(1, code, "NON SCRITTO", false, QVariant(), QVariant(), true));
  EXPECT_FALSE(code.isEmpty());
  EXPECT_EQ(articoli(), 1);
}

TEST_F(NewArtTest, AGeneratedCodeIsConfirmedAndAlwaysFree) {
  // If last is 1, the article written by hand takes number 2 but holds the code NUOVO3. The next
  // number, 3, would build that same code, so the service has to move on to NUOVO4, which is last
  // + 3.
  const long last = long(valore("SELECT MAX(NUMERO) FROM tbArticoli").toLongLong());
  // The code the next number would give is taken by an article written by hand.
  articolo(QString("NUOVO%1").arg(last + 2), "PRESO A MANO");
  QString code;
  boxes->answer(vbNo, DizionMsg(3));
  // Answering no makes the call fail before anything is written: the two articles are the one from
  // SetUp and the one made by hand.
  EXPECT_FALSE(chiama(1, code, "RIFIUTATO"));
  EXPECT_EQ(articoli(), 2);
  boxes->answer(vbYes, DizionMsg(3));
  ASSERT_TRUE(chiama(1, code, "GENERATO"));
  // Not the existing article: another, free code.
  EXPECT_EQ(code, QString("NUOVO%1").arg(last + 3));
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = $1", {code}).toString(), QString("GENERATO"));
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = $1", {QString("NUOVO%1").arg(last + 2)}).toString(),
            QString("PRESO A MANO"));
  EXPECT_EQ(articoli(), 3);
}

TEST_F(NewArtTest, InsideTheCallersTransactionAFailureLeavesItsWorkAlone) {
  // The caller's own operation: its rows and the service's are committed together.
  auto tx = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
  tx->BeginTrans();
  tx->execute("INSERT INTO tbCodici (NUMERO, CODICE) VALUES (1, 'DEL CHIAMANTE')");
  clone = std::make_shared<db::Recordset>();
  // Opening the clone on tx is what brings the service into the caller's transaction; with the
  // clone from SetUp it would write on another connection.
  clone->Open("SELECT NUMERO FROM tbArticoli LIMIT 0", tx);
  QString code = "NEL-LAVORO";
  ASSERT_TRUE(chiama(1, code, "NEL LAVORO DEL CHIAMANTE"));
  EXPECT_TRUE(tx->inTransaction());
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NEL-LAVORO'"), 0);  // not committed yet
  EXPECT_EQ(clone->Value("CODICE").toString(), QString("NEL-LAVORO"));
  // A failure of the service (the article is open on a card elsewhere) is told and rolled
  // back to where the service began: the caller's rows stay.
  const long vite = numero("VITE-M8");
  auto other = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "articoli.tbarticoli", QString::number(vite))));
  code = "VITE-M8";
  boxes->answer(vbOK, DizionMsg(87));
  // Mode 2 is used because it has to rewrite the article and so meets the lock; mode 1 would only
  // find it.
  EXPECT_FALSE(chiama(2, code, "NON SCRITTA"));
  EXPECT_TRUE(tx->inTransaction());
  tx->CommitTrans();
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = 'NEL-LAVORO'"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCodici WHERE CODICE = 'DEL CHIAMANTE'"), 1);
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toString(), QString("VITE INOX M8X20"));
}

// ---- The silent form ----

TEST_F(NewArtTest, AGeneratedCodeComesBackAsTheQuestionAndIsMadeOnceConfirmed) {
  auto c = connect("ARTICOLI");
  const long last = long(valore("SELECT MAX(NUMERO) FROM tbArticoli").toLongLong());
  RichiestaNuovoArt r;
  r.descrizione = "GENERATO";
  EsitoNuovoArt esito;
  // -1 covers both a pending question and a failure. The caller tells them apart by domanda, here
  // 3, and by errore, which stays empty.
  EXPECT_EQ(NuovoArt(*c, ContestoDaGlobali(), r, esito), -1);
  EXPECT_EQ(esito.domanda, 3);
  EXPECT_FALSE(esito.riuscito);
  EXPECT_FALSE(esito.errore.presente());
  EXPECT_EQ(articoli(), 1);
  // The same request is sent again with the answer to question 3 recorded in it; the service keeps
  // no state between the two calls.
  r.risposte.registra(3, true);
  ASSERT_EQ(NuovoArt(*c, ContestoDaGlobali(), r, esito), 0);
  EXPECT_EQ(esito.domanda, 0);
  // The unanswered first call used up no number: the code is still built from last + 1.
  EXPECT_EQ(esito.codice, QString("NUOVO%1").arg(last + 1));
  EXPECT_EQ(esito.numero, numero(esito.codice));
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(esito.numero)}).toString(), QString("GENERATO"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(NewArtTest, TheNewArticleTakesTheDefaultsOfTheCompanyItIsGiven) {
  // Another company than the signed-in one: its defaults, never the program-wide ones.
  ContestoDitta ditta = ContestoDaGlobali();
  ditta.CnfAutoCdA = "ALTRA";
  ditta.CnfUmArt = "KG. ";
  ditta.CnfIvaCod = 10;
  ditta.PercIva = 10;
  ditta.ValutaNome = "FRANCO SVIZZERO";
  ditta.DataLav = "010224";
  auto c = connect("ARTICOLI");
  RichiestaNuovoArt r;
  // The code is left empty, so confirmation is needed; recording the answer beforehand lets a
  // single call go through.
  r.risposte.registra(3, true);
  EsitoNuovoArt esito;
  ASSERT_EQ(NuovoArt(*c, ditta, r, esito), 0);
  EXPECT_TRUE(esito.codice.startsWith("ALTRA")) << esito.codice.toStdString();
  const db::Result a = cn->execute("SELECT UNITA_MIS1, CODICE_IVA, PERC_IVA, VALUTA_TIP, DATA_ACQUI FROM tbArticoli WHERE NUMERO = $1",
                                   {qlonglong(esito.numero)});
  ASSERT_EQ(a.rows(), 1);
  EXPECT_EQ(a.text(0, 0).trimmed(), QString("KG."));
  EXPECT_EQ(a.value(0, 1).toInt(), 10);
  EXPECT_EQ(a.value(0, 2).toDouble(), 10.0);
  // The currency name is cut to 12 characters: FRANCO SVIZZERO has 15 and loses its last three.
  EXPECT_EQ(a.text(0, 3).trimmed(), QString("FRANCO SVIZZ"));
  EXPECT_EQ(a.text(0, 4), QString("010224"));
}

TEST_F(NewArtTest, AFailureIsGivenBackWithItsTrailAndShowsNothing) {
  // The article is held on a card elsewhere: mode 2 may not rewrite it.
  const long vite = numero("VITE-M8");
  auto other = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
  // The lock is taken under the article's record key on a separate connection, as a card open on
  // another workstation would hold it.
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "articoli.tbarticoli", QString::number(vite))));
  auto c = connect("ARTICOLI");
  c->BeginTrans();
  c->execute("INSERT INTO tbCodici (NUMERO, CODICE) VALUES (1, 'DEL CHIAMANTE')");
  RichiestaNuovoArt r;
  r.modo = 2;
  r.codice = "VITE-M8";
  r.descrizione = "NON SCRITTA";
  EsitoNuovoArt esito;
  EXPECT_EQ(NuovoArt(*c, ContestoDaGlobali(), r, esito), -1);
  ASSERT_TRUE(esito.errore.presente());
  // The native error lets the caller recognise a lock conflict, and sezione names the routine
  // where it arose, so the caller can build its own report.
  EXPECT_EQ(esito.errore.errore.nativeError(), NATIVE_LOCK_TIMEOUT);
  EXPECT_EQ(esito.errore.sezione, QString("Sect. NewArt()"));
  EXPECT_FALSE(esito.riuscito);
  EXPECT_TRUE(boxes->boxes().isEmpty());
  // Back to where the service began: the caller's work stays for its own commit.
  EXPECT_TRUE(c->inTransaction());
  // The commit must still work after the failure: the row inserted before the call is kept, and
  // the article keeps its old description.
  c->CommitTrans();
  EXPECT_EQ(conta("SELECT count(*) FROM tbCodici WHERE CODICE = 'DEL CHIAMANTE'"), 1);
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toString(), QString("VITE INOX M8X20"));
}

}  // namespace
