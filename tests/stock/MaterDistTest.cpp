// Notes and components of a bill of materials as lines after the article line.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/windows/MdErr.h"
#include "stock/windows/frmSeekA/ConfermaRiga.h"
#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MaterDist.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

// The bill lives in the ARTICOLI catalogue and the document in MOVIMENT. Lines are written through
// mov and righe, which share one connection, so that a transaction on mov covers them.
class MaterDistTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    // The settings and the article use 22 while the document head below has 10, so the VAT on a
    // written line tells where it came from.
    PercIva = 22;
    CnfIvaCod = 22;
    CnfIvaArt = true;
    prodotto = articolo("PROD-1", {{"NOTE", QString(80, 'N')}});
    articolo("COMP-A", {{"REVV", "R3"}});
    articolo("COMP-B");
    // STRINGA1 mixes both kinds of line break and has an empty line before its last one. STRINGA3
    // is 65 characters long, and STRINGA2 stays unset to stand for a language without notes.
    admin->execute("INSERT INTO tbDist (NUMERO, CODICE, STRINGA1, STRINGA3) VALUES ($1, 'PROD-1', $2, $3)",
                   {qlonglong(prodotto), "Prima riga\nSeconda riga\r\nTerza riga\n\nDopo la riga vuota",
                    QString("Nota %1 lingua tre").arg(QString(60, 'x'))});
    // Components in SQZ order: B, A, an ended one, C.
    admin->execute(
        "INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, VAR, VAR1, VX1, VX00, CODDS, DATA2) VALUES"
        " ($1, 0, 'COMP-B', 'COMPONENTE B', 'PZ', 2.5, 'ROSSO', 'XL', '3', '', 'DS-B', ''),"
        " ($1, 0, 'COMP-A', 'COMPONENTE A', 'KG', 0.5, '', '', '', '', 'DS-A', ''),"
        " ($1, 0, 'COMP-X', 'COMPONENTE SCADUTO', 'PZ', 1, '', '', '', '', '', '010124'),"
        " ($1, 0, 'COMP-C', 'COMPONENTE C', 'M', 1, '', '', '', '', '', NULL)",
        {qlonglong(prodotto)});
    mov = db::Acquire(InfoCatalogo("MOVIMENT"));
    // DATA and DATACONS differ so that a test can see which one a line took. The last value,
    // FORZALIQ 1, makes the head's VAT win over the article's.
    mov->execute("INSERT INTO tbMovOC (DATA, DATACONS, PERC_IVA, ALIQCOD, PERC_IND, FORZALIQ) VALUES ('150324', '300424', 10, 10, 0, 1)");
    // The document's lines: A before, the article line just written, Z after.
    for (const char* c : {"A", "PROD-1", "Z"})
      mov->execute("INSERT INTO tbMovvOC (NUMERO_DOC, CODICE, QUANTITA) VALUES (1, $1, 4)", {QString(c)});
    testata = std::make_shared<db::Recordset>();
    testata->Open("SELECT * FROM tbMovOC", InfoCatalogo("MOVIMENT"));
  }
  void TearDown() override {
    // righe was opened on mov, so it is released before the connection, and both go before the
    // base class tears down.
    righe.reset();
    mov.reset();
    PrezziTest::TearDown();
  }
  // The document's lines, on the operation's connection, on the article line.
  void apriRighe() {
    righe = std::make_shared<db::Recordset>();
    // Opening on mov, not on the catalogue, is what lets the routines write: a recordset on
    // another connection is refused, as a test below checks.
    righe->Open("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = 1 ORDER BY SQZ", mov);
    righe->Find("CODICE = 'PROD-1'");
  }
  // The code chooses the kind of document: "5" is a quote, "6" a customer order, "7" a supplier
  // order. With insert false, inserisci stays empty and the new lines go to the end of the
  // document.
  IngressoDist dist(const QString& code, bool insert) const {
    IngressoDist in;
    in.codiceChiamante = code;
    // after the current line, as the document window inserts it
    if (insert) in.inserisci = InserimentoNellaFinestra(nullptr);
    // The trailing space is deliberate input: the bill must still be found, and the message box
    // shows [PROD-1] without it.
    in.codice = "PROD-1 ";
    in.note = QString(80, 'N');
    in.quantita = 4;
    return in;
  }
  // The lines as the line entry writes them: a failure handed back is told.
  int materiali(const IngressoDist& in, db::Recordset& r) {
    Errore errore;
    // The context is built again on each call, so a setting changed halfway through a test, such
    // as CnfOrdCD, counts from the next call.
    const int esito = MaterDist(*mov, ContestoDaGlobali(), in, *testata, r, errore);
    // When a transaction is open on mov, the box does not appear here but once that transaction
    // has ended.
    VisErrore(errore);
    return esito;
  }
  int note(const IngressoDist& in, db::Recordset& r) {
    Errore errore;
    const int esito = NoteDist(*mov, ContestoDaGlobali(), in, *testata, r, errore);
    VisErrore(errore);
    return esito;
  }
  // The lines of the document in SQZ order: code, or description for a note line.
  QString linee() {
    // Note lines have an empty or NULL code; nullif turns the empty one into NULL so that coalesce
    // falls through to the description in both cases.
    const db::Result r = mov->execute(
        "SELECT coalesce(nullif(CODICE, ''), DESCRIZION) FROM tbMovvOC WHERE NUMERO_DOC = 1 ORDER BY SQZ");
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l.append(r.text(i, 0));
    return l.join(" | ");
  }
  long prodotto = 0;
  std::shared_ptr<db::Connection> mov;
  std::shared_ptr<db::Recordset> testata, righe;
};

TEST_F(MaterDistTest, ComponentsInForceFollowTheLineTimesItsQuantity) {
  apriRighe();
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(materiali(dist("6", false), *righe), 0);
    tx.commit();
  }
  // The cursor was on PROD-1, yet without inserisci the components land after Z.
  EXPECT_EQ(linee(), QString("A | PROD-1 | Z | COMP-B | COMP-A | COMP-C"));
  const db::Result r = mov->execute(
      "SELECT CODICE, QUANTITA, DESCRIZION, UNITA_MIS1, VAR, VAR1, VX1, VX00, CODDS, RUN, DATACONS, CODICE1, REVV"
      " FROM tbMovvOC WHERE CODICE LIKE 'COMP-%' ORDER BY SQZ");
  ASSERT_EQ(r.rows(), 3);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 10);  // 4 pieces of 2.5
  EXPECT_EQ(r.text(0, 2), QString("COMPONENTE B"));
  EXPECT_EQ(r.text(0, 3), QString("PZ"));
  EXPECT_EQ(r.text(0, 4), QString("ROSSO"));
  EXPECT_EQ(r.text(0, 5), QString("XL"));
  // VX1 is the text '3' in the bill and a number on the line; the empty VX00 becomes NULL, not
  // zero.
  EXPECT_DOUBLE_EQ(r.value(0, 6).toDouble(), 3);
  EXPECT_TRUE(r.isNull(0, 7));
  EXPECT_EQ(r.text(0, 8), QString("DS-B"));
  EXPECT_EQ(r.value(0, 9).toInt(), 1);
  EXPECT_EQ(r.text(0, 10), QString("300424"));  // a customer order: the head's delivery date
  EXPECT_EQ(r.text(0, 11), QString());
  // 4 pieces of 0.5.
  EXPECT_DOUBLE_EQ(r.value(1, 1).toDouble(), 2);
  EXPECT_EQ(r.text(1, 12), QString());  // revisions only for supplier orders and job orders
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MaterDistTest, AQuoteTakesTheHeadsDateAndASupplierOrderTheRevisions) {
  apriRighe();
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(materiali(dist("5", false), *righe), 0);
    ASSERT_EQ(materiali(dist("7", false), *righe), 0);
    tx.commit();
  }
  // The two calls ran in the order quote, supplier order, and SQZ keeps that order, so the first
  // date is the quote's DATA and the second the supplier order's DATACONS.
  EXPECT_EQ(mov->execute("SELECT string_agg(DATACONS, ' ' ORDER BY SQZ) FROM tbMovvOC WHERE CODICE = 'COMP-A'").text(0, 0),
            QString("150324 300424"));
  // string_agg skips NULLs; the '-' keeps the quote's missing revision visible in its position.
  EXPECT_EQ(mov->execute("SELECT string_agg(coalesce(REVV, '-'), ' ' ORDER BY SQZ) FROM tbMovvOC WHERE CODICE = 'COMP-A'").text(0, 0),
            QString("- R3"));
  // By code with CnfOrdCD 1.
  mov->execute("DELETE FROM tbMovvOC WHERE CODICE LIKE 'COMP-%'");
  CnfOrdCD = 1;
  // The recordset was opened before the DELETE, so it is opened again to match the table and stand
  // on the article line.
  apriRighe();
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(materiali(dist("6", false), *righe), 0);
    tx.commit();
  }
  // With CnfOrdCD 1 the components come by code, A before B, instead of the bill's own order.
  EXPECT_EQ(linee(), QString("A | PROD-1 | Z | COMP-A | COMP-B | COMP-C"));
}

TEST_F(MaterDistTest, InsertedInTheMiddleTheFollowingLinesStayAfterThem) {
  apriRighe();
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(materiali(dist("6", true), *righe), 0);
    tx.commit();
  }
  EXPECT_EQ(linee(), QString("A | PROD-1 | COMP-B | COMP-A | COMP-C | Z"));
  // An inserted line does not take the component's variants.
  EXPECT_EQ(mov->execute("SELECT coalesce(VAR, '') FROM tbMovvOC WHERE CODICE = 'COMP-B'").text(0, 0), QString());
  // Making room for three lines must not alter the line that follows: Z still has its quantity of
  // 4.
  EXPECT_EQ(mov->execute("SELECT QUANTITA FROM tbMovvOC WHERE CODICE = 'Z'").value(0, 0).toDouble(), 4.0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MaterDistTest, AFailureOnTheThirdComponentLeavesNoneOnceTheLineIsRolledBack) {
  // COMP-C is the last component in force, so COMP-B and COMP-A have already been written when the
  // trigger raises its error.
  admin->executeScript(
      "CREATE FUNCTION moviment.no_c() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.CODICE = 'COMP-C' THEN RAISE EXCEPTION 'riga rifiutata'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER no_c BEFORE INSERT OR UPDATE ON moviment.tbMovvOC FOR EACH ROW EXECUTE FUNCTION moviment.no_c();");
  apriRighe();
  boxes->answer(vbOK, "Sect. MaterDist() [PROD-1]");
  {
    db::Transaction tx(*mov);
    // This extra line belongs to the same transaction, which ends without a commit: the rollback
    // has to remove it together with the two components.
    mov->execute("INSERT INTO tbMovvOC (NUMERO_DOC, CODICE, QUANTITA) VALUES (1, 'PROD-2', 1)");
    EXPECT_EQ(materiali(dist("6", false), *righe), -1);
    EXPECT_EQ(boxes->boxes().size(), 0);  // the report waits for the rollback
  }
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(linee(), QString("A | PROD-1 | Z"));
}

TEST_F(MaterDistTest, TheLinesAreWrittenOnlyInsideTheOperation) {
  apriRighe();
  boxes->answer(vbOK, "Sect. MaterDist() [PROD-1]");
  // No transaction is open on mov, so MaterDist refuses with -1 before any line is written.
  EXPECT_EQ(materiali(dist("6", false), *righe), -1);
  auto elsewhere = std::make_shared<db::Recordset>();
  // Here a transaction is open, but this recordset has a connection of its own, outside it, so
  // NoteDist refuses too.
  elsewhere->Open("SELECT * FROM tbMovvOC ORDER BY SQZ", InfoCatalogo("MOVIMENT"));
  boxes->answer(vbOK, "Sect. NoteDist() [PROD-1]");
  {
    db::Transaction tx(*mov);
    EXPECT_EQ(note(dist("6", false), *elsewhere), -1);
  }
  EXPECT_EQ(linee(), QString("A | PROD-1 | Z"));
}

TEST_F(MaterDistTest, NotesOfTheBillUpToTheFirstEmptyLineInTheChosenLanguage) {
  apriRighe();
  IngressoDist in = dist("6", true);
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(note(in, *righe), 0);
    tx.commit();
  }
  // "Dopo la riga vuota" is absent because reading stops at the empty line; both "\n" and "\r\n"
  // separate lines and leave no stray character.
  EXPECT_EQ(linee(), QString("A | PROD-1 | Prima riga | Seconda riga | Terza riga | Z"));
  // The head forces its VAT on the lines.
  const db::Result r = mov->execute(
      "SELECT CODICE_IVA, ALIQCOD, coalesce(UNITA_MIS1, 'null'), DATACONS FROM tbMovvOC WHERE DESCRIZION = 'Prima riga'");
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 10);
  EXPECT_EQ(r.value(0, 1).toInt(), 10);
  // The query would return 'null' for a NULL unit, so the empty text proves that an empty string
  // was stored.
  EXPECT_EQ(r.text(0, 2), QString());
  EXPECT_EQ(r.text(0, 3), QString("300424"));

  // The third language, cut to 50 characters; a language without notes writes none.
  mov->execute("DELETE FROM tbMovvOC WHERE CODICE IS NULL OR CODICE = ''");
  apriRighe();
  in.inserisci = nullptr;
  // lingua counts from zero: 2 reads STRINGA3. Languages 1, which is unset, and 7, which has no
  // column in this bill, return 0 like a success and add no line.
  in.lingua = 2;
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(note(in, *righe), 0);
    in.lingua = 1;
    ASSERT_EQ(note(in, *righe), 0);
    in.lingua = 7;
    ASSERT_EQ(note(in, *righe), 0);
    tx.commit();
  }
  // 50 characters are "Nota " (5) and 45 of the 60 x.
  EXPECT_EQ(linee(), QString("A | PROD-1 | Z | Nota ") + QString(45, 'x'));
}

TEST_F(MaterDistTest, TheArticlesNoteAloneWhenNoteIsTicked) {
  apriRighe();
  IngressoDist in = dist("6", false);
  // With nota set, the text in in.note replaces the bill's notes: none of STRINGA1 appears in the
  // result.
  in.nota = true;
  CnfIvaArt = true;
  admin->execute("UPDATE moviment.tbMovOC SET FORZALIQ = 0");
  // The head was read in SetUp with FORZALIQ 1; without the Requery, testata would still carry the
  // old value.
  testata->Requery();
  {
    db::Transaction tx(*mov);
    ASSERT_EQ(note(in, *righe), 0);
    // A note made only of spaces counts as none: the call succeeds, and the result below holds
    // just the line from the first call, cut from 80 to 50 characters.
    in.note = "   ";
    ASSERT_EQ(note(in, *righe), 0);
    tx.commit();
  }
  EXPECT_EQ(linee(), QString("A | PROD-1 | Z | ") + QString(50, 'N'));
  // The article's own VAT: the head does not force its own.
  EXPECT_DOUBLE_EQ(mov->execute("SELECT CODICE_IVA FROM tbMovvOC WHERE DESCRIZION LIKE 'NNN%'").value(0, 0).toDouble(), 22);
}

}  // namespace
