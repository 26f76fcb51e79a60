// The business module of the warehouse-document window and the fiscal register, on
// the stock engine's fixture: the numbering rules and their race, the defaults of a
// new document, the register movement kept in step with its document, and the
// deletions of a line or a document, each all of it or nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <latch>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "documents/engine/MdMagazFiscal.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "warehouse/engine/MdPrdMov.h"

using namespace morvo;

namespace {

// Drives the document functions against a real database and reads the results back with plain SQL.
// The inherited members `head`, `numeroDoc`, `tabellaRighe` and `moviment` describe the current
// document. bolla() points them at a new one, and vendi(), righeBolla() and sqzRiga() then depend
// on them, so bolla() has to come first in a test that uses those helpers.
class PrdMovTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
    ValutaNome = QStringLiteral("EURO");
    AliqIva = QStringLiteral("IVA 22%");
  }
  // A delivery note (12) or goods-received note (8) in BOLLE, as "Crea" makes it; the
  // head and rows recordsets of the fixture follow it, so that `posta` posts into it.
  qlonglong bolla(int kind) {
    // The kind picks both tables through TestaMov and RigheMov: 12 works in tbMov24 and 8 in
    // tbMovCar24. From here on `moviment` holds BOLLE, so tests that call this name the register's
    // tables with their schema in the SQL instead of relying on connect(moviment).
    auto cn = connect("BOLLE");
    const DocumentoMov d = CreaMov(*cn, ditta(), kind, QString(), {});
    moviment = QStringLiteral("BOLLE");
    const QString t = TestaMov(ditta(), kind);
    // The customer is written before `head` is opened, because the recordset reads the row once
    // and would otherwise hold a note without customer until a Requery.
    esegui(QString("UPDATE bolle.%1 SET CODICE_CF = 40, NOMIN_CF = 'ROSSI SPA' WHERE NUMERO_DOC = $1").arg(t), {d.numeroDoc});
    numeroDoc = int(d.numeroDoc);
    tabellaRighe = RigheMov(ditta(), kind);
    head = std::make_shared<db::Recordset>();
    head->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(t), {d.numeroDoc}, info("BOLLE"));
    head->MoveFirst();
    return d.numeroDoc;
  }
  int righeBolla() { return conta(QString("SELECT count(*) FROM bolle.%1 WHERE NUMERO_DOC = $1").arg(tabellaRighe), {numeroDoc}); }
  // Only lines under a header marked FISCMG = 1 count. The inner join also drops lines whose
  // header is gone, so the headers are counted separately by testeRegistro().
  int righeRegistro() {
    return conta("SELECT count(*) FROM moviment.tbMovv24 r JOIN moviment.tbMov24 h USING (NUMERO_DOC) WHERE h.FISCMG = 1");
  }
  int testeRegistro() { return conta("SELECT count(*) FROM moviment.tbMov24 WHERE FISCMG = 1"); }
  // `i` counts from 0 in SQZ order, which is the order of posting: after two sales sqzRiga(0) is
  // the first line and sqzRiga(1) the second.
  qlonglong sqzRiga(int i) {
    return valore(QString("SELECT SQZ FROM bolle.%1 WHERE NUMERO_DOC = $1 ORDER BY SQZ OFFSET $2 LIMIT 1").arg(tabellaRighe), {numeroDoc, i})
        .toLongLong();
  }
  // Posts a sale of `qta` of article `a` into the delivery note.
  void vendi(long a, double qta) {
    // The two ready answers stand in for the operator's replies. A failed ASSERT leaves only this
    // helper and not the calling test, so the checks that follow a refused sale still run and can
    // fail as well.
    IngressoMg in = linea(a, "12", qta, 10, 10, false, 0);
    EsitoMg out;
    ASSERT_EQ(posta(in, out, {test::kSi, test::kSi}), 0) << out.errore.errore.description().toStdString() << out.errore.sezione.toStdString();
  }
  // A second database session holding one record lock for as long as the object lives. The
  // destructor's body runs before `cn` is destroyed, so the connection is still there to release
  // the lock; the key is kept because Unlock needs it.
  struct Postazione {
    std::unique_ptr<db::Connection> cn = std::make_unique<db::Connection>();
    qint64 chiave = 0;
    ~Postazione() {
      if (cn->isOpen()) cn->Unlock(chiave);
    }
  };
  // Locks one record under another workstation's name, the one the tests look for in lockHolder().
  // The table is part of the key, so the same articoli connection serves for a stock layer or a
  // register line. The caller must keep the returned pointer in a variable: dropping it releases
  // the lock at once.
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

// Each case fills the table, asks for one new movement and compares number and series. With 1, 2,
// 4, 5 present, recovery gives 3; with 1 to 5 it finds no gap and gives 6. With 7B and 9 present,
// series B goes on from 7 to 8B, while after a load the series is ignored and 9 leads to 10.
TEST_F(PrdMovTest, TheNextNumberFollowsTheRecoveryAndSeriesRules) {
  struct Caso {
    const char* nome;
    QVector<QPair<int, QString>> esistenti;  // number and bis of the movements there
    const char* serie;                       // CnfNumeroBis
    bool recupera, carico;
    long numero;
    const char* bis;
  } casi[] = {
      {"empty table", {}, "", false, false, 1, ""},
      {"a gap recovered", {{1, ""}, {2, ""}, {4, ""}, {5, ""}}, "", true, false, 3, ""},
      {"no gap to recover", {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}}, "", true, false, 6, ""},
      {"the series", {{7, "B"}, {9, ""}}, "B", false, false, 8, "B"},
      {"after a load, no series", {{7, "B"}, {9, ""}}, "B", false, true, 10, ""},
  };
  auto cn = connect(moviment);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // CreaMov adds a row in every case, so without emptying the table the next case would number
    // after the previous one's rows.
    esegui("DELETE FROM moviment.tbMov24");
    for (const auto& [n, b] : c.esistenti)
      esegui("INSERT INTO moviment.tbMov24 (NUMERO, NUMEROBIS, DATA) VALUES ($1, $2, '010324')", {n, b});
    CnfNumeroBis = QString::fromLatin1(c.serie);
    OpzioniCreaMov o;
    o.recupera = c.recupera;
    o.correnteCarico = c.carico;
    const DocumentoMov d = CreaMov(*cn, ditta(), 2, QString(), o);
    EXPECT_EQ(d.numero, c.numero);
    EXPECT_EQ(d.bis, QString::fromLatin1(c.bis));
    // The number is also read back from the table, so a result that differs from the row written
    // would show.
    EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toLongLong(), c.numero);
  }
}

TEST_F(PrdMovTest, ANewDocumentTakesTheDefaultsOfItsKind) {
  CnfPrdFSc = false;
  auto mov = connect(moviment);
  const DocumentoMov m = CreaMov(*mov, ditta(), 2, QString(), {});
  // A plain movement gets no cause at all, unlike the goods-received note below with cause 3 and
  // the delivery note with cause 5.
  EXPECT_TRUE(valore("SELECT CODICE_CAUS FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {m.numeroDoc}).isNull());
  EXPECT_EQ(valore("SELECT RICARSCON FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {m.numeroDoc}).toInt(), 1);
  auto bolle = connect("BOLLE");
  const DocumentoMov c = CreaMov(*bolle, ditta(), 8, QString(), {});
  const db::Result r = admin->execute("SELECT CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DESC_CAUS, RICARSCON, DATA FROM bolle.tbMovCar24 WHERE NUMERO_DOC = $1",
                                      {c.numeroDoc});
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.value(0, 0).toInt(), 3);
  EXPECT_EQ(r.text(0, 1), "C");
  EXPECT_EQ(r.text(0, 2), "F");
  EXPECT_EQ(r.text(0, 3), DizionMsg(1116).toUpper());
  EXPECT_EQ(r.value(0, 4).toInt(), 1);
  EXPECT_EQ(r.text(0, 5), "150324");
  // A delivery note sells: cause 5, discount mode left to the table.
  const DocumentoMov d = CreaMov(*bolle, ditta(), 12, QString(), {});
  EXPECT_EQ(valore("SELECT CODICE_CAUS FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toInt(), 5);
  // An accompanying invoice: its registration date and accounting cause.
  auto fatture = connect("FATTURE");
  const DocumentoMov f = CreaMov(*fatture, ditta(), 13, QString(), {});
  EXPECT_EQ(valore("SELECT DATAREG FROM fatture.tbMovAC24 WHERE NUMERO_DOC = $1", {f.numeroDoc}).toString(), "150324");
  EXPECT_EQ(valore("SELECT NUMCAUS FROM fatture.tbMovAC24 WHERE NUMERO_DOC = $1", {f.numeroDoc}).toInt(), 8);
  EXPECT_TRUE(valore("SELECT NUMCAUS FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {m.numeroDoc}).isNull());
  // With the journal on and no posting given it is refused: nothing is written.
  CnfPNota = true;
  EXPECT_EQ(CreaMov(*fatture, ditta(), 13, QString(), {}).rifiuto, 9102);
  // The one row is the invoice created before the journal was switched on. A count of 2 would mean
  // the refused call had still left a header behind.
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC24"), 1);
}

TEST_F(PrdMovTest, TwoWorkstationsCreatingAtOnceGetDifferentNumbers) {
  constexpr int kPostazioni = 4;
  // Every thread opens its connection first and then waits here, so the four CreaMov calls start
  // together and not one after another at the pace of the connections.
  std::latch via(kPostazioni);
  // Sized in advance so that each thread writes only its own element; no lock is needed, and the
  // vector is read only after the joins.
  std::vector<long> numeri(kPostazioni);
  std::vector<std::thread> t;
  const ContestoDitta d = ditta();
  for (int i = 0; i < kPostazioni; ++i)
    t.emplace_back([&, i] {
      auto cn = connect("BOLLE");
      via.arrive_and_wait();
      numeri[i] = CreaMov(*cn, d, 12, QString(), {}).numero;
    });
  for (auto& x : t) x.join();
  // Which workstation gets which number is left to chance, so the numbers are sorted before
  // comparing. Exactly 1 to 4 proves that there is neither a duplicate nor a hole.
  std::sort(numeri.begin(), numeri.end());
  EXPECT_EQ(numeri, (std::vector<long>{1, 2, 3, 4}));
  // "Recup. Num." on two workstations at once: the freed number goes to one of them.
  esegui("DELETE FROM bolle.tbMov24 WHERE NUMERO = 3");
  std::latch insieme(2);
  std::vector<long> ripresi(2);
  std::vector<std::thread> r;
  for (int i = 0; i < 2; ++i)
    r.emplace_back([&, i] {
      auto cn = connect("BOLLE");
      OpzioniCreaMov o;
      o.recupera = true;
      insieme.arrive_and_wait();
      ripresi[i] = CreaMov(*cn, d, 12, QString(), o).numero;
    });
  for (auto& x : r) x.join();
  std::sort(ripresi.begin(), ripresi.end());
  // After the deletion 1, 2 and 4 remain. One thread takes the free 3; the other then finds no gap
  // and goes on after 4 with 5. Two 3s would mean both had seen the same gap.
  EXPECT_EQ(ripresi, (std::vector<long>{3, 5}));
}

// The reference is the kind, a dash and the number, with a one-digit kind padded so that it fills
// two characters: "8-12" becomes " 8-12". The text without a dash also gets the space and keeps
// its first ten characters, 11 in all. The letters are looked up on the normalised text: 12 gives
// TD, 8 gives LT, 13 gives AI, and an unknown kind gives an empty string.
TEST_F(PrdMovTest, TheRegisterReferenceIsNormalisedAndLettered) {
  const struct {
    const char* in;
    const char* out;
    const char* lettere;
  } casi[] = {{"12-345", "12-345", "TD"}, {"8-12", " 8-12", "LT"}, {"13-7B", "13-7B", "AI"}, {"ABCDEFGHIJK", " ABCDEFGHIJ", ""}};
  for (const auto& c : casi) {
    EXPECT_EQ(RiferimentoFiscale(c.in), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(LettereFiscali(RiferimentoFiscale(c.in)), QString::fromLatin1(c.lettere)) << c.in;
  }
}

TEST_F(PrdMovTest, ANewDeliveryNoteGetsItsRegisterMovementInTheSameTransaction) {
  CnfFiscMg = true;
  // Delivery note 345 and goods-received note 12.
  esegui("INSERT INTO bolle.tbMov24 (NUMERO, DATA) VALUES (344, '010324')");
  esegui("INSERT INTO bolle.tbMovCar24 (NUMERO, DATA) VALUES (11, '010324')");
  auto cn = connect("BOLLE");
  const DocumentoMov d = CreaMov(*cn, ditta(), 12, QString(), {});
  // The highest number present is 344 and recovery is off, so the free numbers below it are not
  // used. The number matters here because it becomes part of the register reference "12-345".
  ASSERT_EQ(d.numero, 345);
  const db::Result r = admin->execute("SELECT FATTFORN, FISCMG, NOMOVMAG, NOTE, NUMERO, NUMERO_DOC, CODICE_CAUS FROM moviment.tbMov24 WHERE FISCMG = 1");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.text(0, 0), "12-345");
  EXPECT_EQ(r.value(0, 1).toInt(), 1);
  EXPECT_EQ(r.value(0, 2).toInt(), 1);
  EXPECT_EQ(r.text(0, 3), "FW-DOC. TD");
  EXPECT_EQ(r.value(0, 4).toLongLong(), r.value(0, 5).toLongLong()) << "the register header carries its own key as its number";
  EXPECT_EQ(r.value(0, 6).toInt(), 5);
  CreaMov(*cn, ditta(), 8, QString(), {});
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE FISCMG = 1 AND FATTFORN = ' 8-12' AND NOTE = 'FW-DOC. LT'"), 1);
  // Two register movements of one document cannot be: the unique index refuses it,
  // and the document then is not written either.
  esegui("DELETE FROM bolle.tbMov24 WHERE NUMERO = 345");
  // Only the note was deleted, and its register header is still there. The new note takes 345
  // again, so its reference "12-345" meets the existing one; the exception must also undo the
  // note's own header, which the count below verifies.
  EXPECT_THROW(CreaMov(*cn, ditta(), 12, QString(), {}), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24 WHERE NUMERO = 345"), 0);
  // Plain movements keep their own numbers beside the register's.
  auto mov = connect(moviment);
  // Both register headers, for "12-345" and " 8-12", get number 1 here, so a plain movement
  // numbered 1 is then inserted beside two register rows with the same number.
  esegui("UPDATE moviment.tbMov24 SET NUMERO = 1 WHERE FISCMG = 1");
  EXPECT_NO_THROW(esegui("INSERT INTO moviment.tbMov24 (NUMERO, DATA) VALUES (1, '010324')"));
}

TEST_F(PrdMovTest, PostedLinesGetTheirRegisterTwinsAndDeletionsTakeThemAway) {
  CnfFiscMg = true;
  const long a = articolo("VITE");
  const long b = articolo("DADO");
  strato(a, test::St(100, 0, 0, 2, 0));
  strato(b, test::St(100, 0, 0, 3, 0));
  bolla(12);
  vendi(a, 5);
  vendi(b, 7);
  EXPECT_EQ(righeBolla(), 2);
  EXPECT_EQ(righeRegistro(), 2);
  // PREZZ_VEND in the register is the amount of the whole line and not a unit price, hence five
  // times PREZZ_ACQU for a quantity of 5.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE CODICE = 'VITE' AND QUANTITA = 5 AND PREZZ_VEND = 5 * PREZZ_ACQU"), 1);
  // A deleted line takes its register twin with it, and its stock goes back.
  IngressoCanc in;
  EsitoCancMov out;
  // `head` was opened before the two sales, so it is read again and put back on its row before the
  // deletion works from it.
  head->Requery();
  head->MoveFirst();
  ASSERT_EQ(CancRigaMov(info(articoli), ditta(), 12, QString(), *head, sqzRiga(0), in, out), 0) << out.errore.sezione.toStdString();
  EXPECT_EQ(righeBolla(), 1);
  EXPECT_EQ(righeRegistro(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE CODICE = 'VITE'"), 0);
  // The sale took 5 out of the layer of 100 and the deletion put them back. The second article's
  // sale of 7 stays in force until the whole document is deleted below.
  EXPECT_EQ(giacenza(a).q, 100);
  // A deleted document takes its register movement with it.
  ASSERT_EQ(CancMov(info(articoli), ditta(), 12, QString(), numeroDoc, in, out), 0) << out.errore.sezione.toStdString();
  EXPECT_EQ(testeRegistro(), 0);
  EXPECT_EQ(righeRegistro(), 0);
  EXPECT_EQ(giacenza(b).q, 100);
}

TEST_F(PrdMovTest, TheRegisterHeaderIsSearchedOnceForTheLinesOfOneOperation) {
  CnfFiscMg = true;
  const long a = articolo("VITE");
  strato(a, test::St(100, 0, 0, 2, 0));
  bolla(12);
  vendi(a, 1);
  vendi(a, 2);
  auto cn = connect("BOLLE");
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabellaRighe), {numeroDoc}, info("BOLLE"));
  // The sales have already written their register lines. Removing the lines but not the header
  // lets the loop add them again under a header that can be found.
  esegui("DELETE FROM moviment.tbMovv24");
  RegistroFiscale cache;
  // The lines wait to be written with the operation's rows, in one statement.
  cache.differite = true;
  QStringList avvisi;
  db::Transaction tx(*cn);
  // Both lines carry the same reference and cause, so the first call finds the register header and
  // the second takes it from the cache. That is why `ricerche` must be 1 for two lines.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    IngressoFiscale f;
    f.modo = ModoFiscale::AggiungiRiga;
    f.causa = 5;
    f.riferimento = RiferimentoMov(12, *head);
    MagazFiscal(*cn, ditta(), f, head.get(), rows.get(), &cache, avvisi);
  }
  EXPECT_EQ(cache.righe.size(), 2);
  // Up to this point the two lines exist only in the cache. They have to be written before the
  // commit, so that they belong to the same transaction as the rest of the operation.
  ScriviRegistroFiscale(*cn, ditta(), cache);
  tx.commit();
  EXPECT_EQ(cache.ricerche, 1);
  EXPECT_TRUE(avvisi.isEmpty());
  EXPECT_EQ(righeRegistro(), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE CODICE = 'VITE' AND QUANTITA IN (1, 2) AND PREZZ_VEND = QUANTITA * PREZZ_ACQU "
                  "AND VALUTA = 1 AND SCONTO2 = 0"),
            2);
  // A line whose twin is gone already: message 460 with its code, nothing else.
  esegui("DELETE FROM moviment.tbMovv24");
  // The loop above left the recordset past its last row, so it goes back to the first one, whose
  // code the warning must name.
  rows->MoveFirst();
  db::Transaction tx2(*cn);
  IngressoFiscale f;
  f.modo = ModoFiscale::TogliRiga;
  f.causa = 5;
  f.riferimento = RiferimentoMov(12, *head);
  MagazFiscal(*cn, ditta(), f, head.get(), rows.get(), nullptr, avvisi);
  tx2.commit();
  ASSERT_EQ(avvisi.size(), 1);
  EXPECT_TRUE(avvisi[0].contains("VITE"));
}

// The trigger refuses any insert into the register's lines, while the headers are in another table
// and unaffected. The refused register line must take the document line and the stock change with
// it, so the note stays empty and the layer keeps its 100. The line is posted directly because
// vendi() expects success.
TEST_F(PrdMovTest, AFailedRegisterLineLeavesTheDocumentLineUnwritten) {
  CnfFiscMg = true;
  const long a = articolo("VITE");
  strato(a, test::St(100, 0, 0, 2, 0));
  bolla(12);
  esegui("CREATE FUNCTION moviment.rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'no'; END$$");
  esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta()");
  IngressoMg in = linea(a, "12", 5, 10, 10, false, 0);
  EsitoMg out;
  EXPECT_EQ(posta(in, out, {test::kSi, test::kSi}), -1);
  EXPECT_EQ(righeBolla(), 0);
  EXPECT_EQ(giacenza(a).q, 100);
}

TEST_F(PrdMovTest, ADeletionMetByAHeldRowKeepsTheWholeDocument) {
  CnfFiscMg = true;
  const long a = articolo("A1"), b = articolo("B2"), c = articolo("C3");
  strato(a, test::St(50, 0, 0, 2, 0));
  // The middle article's layer key is kept for the lock below. With the first and third lines
  // free, the test shows that nothing done for them survives when the second is refused.
  const qlonglong sb = strato(b, test::St(50, 0, 0, 2, 0));
  strato(c, test::St(50, 0, 0, 2, 0));
  bolla(12);
  vendi(a, 1);
  vendi(b, 2);
  vendi(c, 3);
  esegui("INSERT INTO bolle.tbDocc24 (TIPOSQL, NUMERO_DOC, PATHH) VALUES ('24', $1, 'C:\\ALLEGATI\\X.PDF')", {numeroDoc});
  // Taken after the sales, because a refused deletion must leave the stock as sold and not as
  // first loaded: for the second article 50 - 2 = 48.
  const test::Giacenza ga = giacenza(a), gb = giacenza(b), gc = giacenza(c);
  const int registro = righeRegistro();
  // The state that both refused deletions must leave untouched: header, three lines, attachment
  // record, stock of each article, register header and register lines.
  const auto tuttoCome = [&] {
    EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {numeroDoc}), 1);
    EXPECT_EQ(righeBolla(), 3);
    EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbDocc24"), 1);
    EXPECT_EQ(giacenza(a), ga);
    EXPECT_EQ(giacenza(b), gb);
    EXPECT_EQ(giacenza(c), gc);
    EXPECT_EQ(testeRegistro(), 1);
    EXPECT_EQ(righeRegistro(), registro);
  };
  IngressoCanc in;
  EsitoCancMov out;
  {
    // The second line's layer, held by another workstation: its reversal is refused.
    auto altro = altraPostazione("articoli.tbsituaz", QString::number(sb));
    EXPECT_EQ(CancMov(info(articoli), ditta(), 12, QString(), numeroDoc, in, out), -1);
    EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO"));
    tuttoCome();
  }
  {
    // A register line held elsewhere.
    const qlonglong reg = valore("SELECT max(SQZ) FROM moviment.tbMovv24").toLongLong();
    auto altro = altraPostazione("moviment.tbmovv24", QString::number(reg));
    EXPECT_EQ(CancMov(info(articoli), ditta(), 12, QString(), numeroDoc, in, out), -1);
    EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO"));
    tuttoCome();
  }
  // The other workstation's locks ended with their blocks. The same call now succeeds, which shows
  // that the locks alone had stopped it.
  ASSERT_EQ(CancMov(info(articoli), ditta(), 12, QString(), numeroDoc, in, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbDocc24"), 0);
  EXPECT_EQ(giacenza(b).q, 50);
}

TEST_F(PrdMovTest, TheDeletionRefusesAFulfilledDocumentAndAPaidInvoice) {
  auto cn = connect(moviment);
  const DocumentoMov m = CreaMov(*cn, ditta(), 2, QString(), {});
  esegui("UPDATE moviment.tbMov24 SET RUNDOC = 1 WHERE NUMERO_DOC = $1", {m.numeroDoc});
  IngressoCanc in;
  EsitoCancMov out;
  EXPECT_EQ(CancMov(info(articoli), ditta(), 2, QString(), m.numeroDoc, in, out), -1);
  EXPECT_EQ(out.rifiuto, 67);
  // A movement without cause goes without touching stock.
  esegui("UPDATE moviment.tbMov24 SET RUNDOC = 0 WHERE NUMERO_DOC = $1", {m.numeroDoc});
  EXPECT_EQ(CancMov(info(articoli), ditta(), 2, QString(), m.numeroDoc, in, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  // An accompanying invoice whose open item is paid: 88; the service user passes.
  auto fa = connect("FATTURE");
  const DocumentoMov f = CreaMov(*fa, ditta(), 13, QString(), {});
  esegui("UPDATE fatture.tbMovAC24 SET NUMCAUS = 8 WHERE NUMERO_DOC = $1", {f.numeroDoc});
  // The open item carries the invoice's number and not its NUMERO_DOC, together with the invoice's
  // date and cause 8. PAGATO = 1 is what makes the deletion answer 88.
  esegui("INSERT INTO anni.tbPartite (NUMDOC, DATADOC, SOGGETTO, NUMCAUS, PAGATO) VALUES ($1, '150324', 0, 8, 1)", {qlonglong(f.numero)});
  EXPECT_EQ(CancMov(info(articoli), ditta(), 13, QString(), f.numeroDoc, in, out), -1);
  EXPECT_EQ(out.rifiuto, 88);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC24"), 1);
  UtService = true;
  EXPECT_EQ(CancMov(info(articoli), ditta(), 13, QString(), f.numeroDoc, in, out), 0);
  // For the service user the open item is deleted with the invoice even though it is paid, so none
  // is left without its document.
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite"), 0);
}

TEST_F(PrdMovTest, TheShownTotalsAndTheDeletedLineShare) {
  // Each part is rounded before adding: 100.00 + 22.00 = 122.00, whereas the raw sum is 122.005.
  // In the next check two halves of a cent become 0.01 each and give 0.02, not 0.01. With no
  // decimals 10.5 goes up to 11, and 11 + 2 = 13.
  EXPECT_EQ(TotaleDocumentoMov(Denaro::Di(100.004), Denaro::Di(22.001), 2).testo(), Denaro::Di(122.00).testo());
  EXPECT_EQ(TotaleDocumentoMov(Denaro::Di(0.005), Denaro::Di(0.005), 2).testo(), Denaro::Di(0.02).testo());
  EXPECT_EQ(TotaleDocumentoMov(Denaro::Di(10.5), Denaro::Di(2.31), 0).testo(), Denaro::Di(13).testo());
  const int doc = testa("tbMov24");
  esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, CODICE_IVA) VALUES ($1, 2, 1, 30, 100, 22)", {doc});
  auto r = std::make_shared<db::Recordset>();
  r->OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1", {doc}, info(moviment));
  r->MoveFirst();
  // The second argument is the document's discount in percent. Cost is quantity times purchase
  // price, 2 x 30 = 60. PREZZ_VEND is already the amount of the line, so the taxable share is 100
  // less 10% = 90, and the tax is 22% of 90 = 19.8.
  const QuotaRigaMov q = QuotaRiga(*r, 10);
  EXPECT_EQ(q.costo.testo(), QString("60"));
  EXPECT_EQ(q.imponibile.testo(), QString("90"));
  EXPECT_EQ(q.iva.testo(), QString("19.8"));
  EXPECT_EQ(QuotaRiga(*r, 0).imponibile.testo(), QString("100"));
}

// Works on plain values without fixture or database. For one line of two, each share is subtracted
// (50 - 30 = 20, 150 - 100 = 50, 33 - 22 = 11) and the total is made again as 50 + 11 = 61. An
// excluded line, or a header showing no taxable amount, changes nothing and leaves `cambiati`
// false, so no total goes negative.
TEST(TotaliMovTest, TheShownTotalsOnceALineIsDeleted) {
  const auto tot = [](double c, double i, double v, double t, bool cambiati = false) {
    return TotaliTestata{Denaro::Di(c), Denaro::Di(i), Denaro::Di(v), Denaro::Di(t), cambiati};
  };
  const auto quota = [](double c, double i, double v) { return QuotaRigaMov{Denaro::Di(c), Denaro::Di(i), Denaro::Di(v)}; };
  const struct {
    const char* nome;
    TotaliTestata mostrati;
    QuotaRigaMov quota;
    bool unica, esclusa;
    TotaliTestata dopo;
  } casi[] = {
      {"the only line", tot(30, 100, 22, 122), quota(30, 100, 22), true, false, tot(0, 0, 0, 0, true)},
      {"one of two", tot(50, 150, 33, 183), quota(30, 100, 22), false, false, tot(20, 50, 11, 61, true)},
      {"an excluded line", tot(50, 150, 33, 183), quota(30, 100, 22), false, true, tot(50, 150, 33, 183, false)},
      {"no taxable shown", tot(0, 0, 0, 0), quota(30, 100, 22), false, false, tot(0, 0, 0, 0, false)},
      {"rounding of the total", tot(0, 100.004, 22.001, 0), quota(0, 0, 0), false, false, tot(0, 100.004, 22.001, 122.00, true)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const TotaliTestata t = TotaliSenzaRigaMov(c.mostrati, c.quota, c.unica, c.esclusa, 2);
    EXPECT_EQ(t.costo.testo(), c.dopo.costo.testo());
    EXPECT_EQ(t.imponibile.testo(), c.dopo.imponibile.testo());
    EXPECT_EQ(t.iva.testo(), c.dopo.iva.testo());
    EXPECT_EQ(t.totale.testo(), c.dopo.totale.testo());
    EXPECT_EQ(t.cambiati, c.dopo.cambiati);
  }
}

TEST_F(PrdMovTest, TheListStatementsKeepTypedTextAValue) {
  // The table name is replaced only where it qualifies a column, so the bare NUMERO and X pass
  // through unchanged.
  EXPECT_EQ(SistemaStrAdo0("tbMov24.CODICE_CAUS, NUMERO, tbMov24.RICARSCON, X, tbMov24.ANNOTAZ", "tbMov224"),
            "tbMov224.CODICE_CAUS, NUMERO, tbMov224.RICARSCON, X, tbMov224.ANNOTAZ");
  // The doubled quotes are SQL escapes: the stored values are A'B and O'NEIL, next to AB and ONEIL
  // without a quote.
  esegui("INSERT INTO moviment.tbMov24 (NUMERO, NUMEROBIS, NOMIN_CF, DATA) VALUES (1, 'A''B', 'O''NEIL', '010324'), (2, 'AB', 'ONEIL', '010324')");
  // Counts the rows the list returns for the three search fields. Zero or an empty text sets no
  // condition, the texts match anywhere in the column, and the conditions add up: "B" alone fits
  // both rows, and number 2 leaves one. A typed % is looked for as a character, so it finds
  // nothing.
  const auto quanti = [&](long n, const QString& bis, const QString& nome) {
    const CondizioneSql q = ElencoMov(ditta(), 2, QString(), CondizioneVerSql(n, bis, nome));
    db::Recordset rs;
    rs.OpenParams(q.sql, q.params, info(moviment));
    return rs.RecordCount();
  };
  EXPECT_EQ(quanti(0, "", ""), 2);
  EXPECT_EQ(quanti(0, "'", ""), 1);
  EXPECT_EQ(quanti(0, "", "O'N"), 1);
  EXPECT_EQ(quanti(2, "B", ""), 1);
  EXPECT_EQ(quanti(0, "%", ""), 0);
}

}  // namespace

namespace {

TEST_F(PrdMovTest, LinesPostedAsOneOperationWriteTheirRowsStockAndRegisterTogether) {
  CnfFiscMg = true;
  const long a = articolo("VITE"), b = articolo("DADO");
  strato(a, test::St(100, 0, 0, 2, 0));
  const qlonglong sb = strato(b, test::St(100, 0, 0, 3, 0));
  bolla(12);
  // The first article comes twice, so its two lines must add up on one layer: 100 - 5 - 1 = 94.
  // The second ends at 100 - 7 = 93.
  QVector<IngressoMg> righe{linea(a, "12", 5, 10, 10, false), linea(b, "12", 7, 10, 10, false), linea(a, "12", 1, 10, 10, false)};
  for (IngressoMg& r : righe) r.risposte = test::TuttiSi({246, 248, 249}, 2);
  EsitoMg out;
  {
    // The second article's layer held elsewhere: nothing of the three is written.
    auto altro = altraPostazione("articoli.tbsituaz", QString::number(sb));
    EXPECT_EQ(PostaRigheMov(info(articoli), ditta(), 12, QString(), *head, righe, out), -1);
    EXPECT_EQ(righeBolla(), 0);
    EXPECT_EQ(righeRegistro(), 0);
    EXPECT_EQ(giacenza(a).q, 100);
  }
  // The same lines are posted again once the layer is free. Had the refused attempt left anything
  // behind, the counts would exceed 3 and the stock would fall below 94 and 93.
  ASSERT_EQ(PostaRigheMov(info(articoli), ditta(), 12, QString(), *head, righe, out), 0) << out.errore.sezione.toStdString();
  EXPECT_EQ(righeBolla(), 3);
  EXPECT_EQ(righeRegistro(), 3);
  EXPECT_EQ(giacenza(a).q, 94);
  EXPECT_EQ(giacenza(b).q, 93);
}

}  // namespace

namespace {

TEST_F(PrdMovTest, CalcolaWritesTheHeaderTotalsFromEveryLine) {
  const long a = articolo("VITE");
  strato(a, test::St(100, 0, 0, 2, 0));
  bolla(12);
  vendi(a, 5);
  vendi(a, 2);
  // The amounts are changed behind the header's back, so only a new calculation from the lines can
  // give the expected totals. The sold quantity of 5 does not multiply the price, which is already
  // the amount of the line.
  esegui(QString("UPDATE bolle.%1 SET PREZZ_VEND = 100.004, CODICE_IVA = 22 WHERE SQZ = $1").arg(tabellaRighe), {sqzRiga(0)});
  esegui(QString("UPDATE bolle.%1 SET PREZZ_VEND = 0, CODICE_IVA = 22 WHERE SQZ = $1").arg(tabellaRighe), {sqzRiga(1)});
  auto cn = connect("BOLLE");
  head->Requery();
  head->MoveFirst();
  Denaro costo, imponibile, iva;
  Errore e;
  ASSERT_EQ(CalcolaDocMov(*cn, ditta(), 12, QString(), *head, costo, imponibile, iva, e), 0) << e.sezione.toStdString();
  EXPECT_EQ(TotaleDocumentoMov(imponibile, iva, 2).testo(), QString("122"));
  // The tolerance accepts the header amount either rounded, 100.00, or as the line has it,
  // 100.004. The document total above is exact because it is made from rounded parts.
  EXPECT_NEAR(valore("SELECT TOTXXX FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {numeroDoc}).toDouble(), 100.0, 0.005);
  EXPECT_NEAR(valore("SELECT TOTIVA FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {numeroDoc}).toDouble(), 22.0, 0.005);
}

// Numbers 1 and 30 are swapped between the first and the last key, so an order by key and an order
// by number cannot be mistaken for each other. Thirty rows also exceed the 26 of a quick opening,
// so its limit shows.
TEST_F(PrdMovTest, TheMovementsListGoesByKeyWithTheFiscalRegisterElseByNumberTheNewestFirstWhenQuick) {
  // thirty heads whose numbers do not follow their keys, more than a quick opening shows
  esegui(QString("INSERT INTO moviment.%1 (NUMERO, NUMEROBIS, DATA) SELECT CASE g WHEN 1 THEN 30 WHEN 30 THEN 1 ELSE g END, '', "
                 "'010324' FROM generate_series(1, 30) g ORDER BY g")
             .arg(TestaMov(ditta(), 2)));
  auto cn = connect("MOVIMENT");
  const auto lista = [&](bool fiscale, bool rapido, const char* colonna) {
    // The two settings are changed on a copy of the company context, so each call chooses its own
    // combination without affecting the others.
    ContestoDitta d = ditta();
    d.CnfFiscMg = fiscale;
    d.CnfAccesso = rapido;
    const CondizioneSql q = ElencoMov(d, 2, QString());
    const db::Result r = cn->execute(q.sql, q.params);
    const int c = r.column(QString::fromLatin1(colonna));
    QList<int> v;
    // A missing column is reported as a failure and gives an empty list, since reading at a
    // negative index would hide the cause.
    if (c < 0) {
      ADD_FAILURE() << "the list reads no " << colonna;
      return v;
    }
    for (int i = 0; i < r.rows(); ++i) v << r.value(i, c).toInt();
    return v;
  };
  const int primo = conta(QString("SELECT min(NUMERO_DOC) FROM moviment.%1").arg(TestaMov(ditta(), 2)));
  QList<int> chiavi, ultimeChiavi, numeri;
  for (int k = 0; k < 30; ++k) chiavi << primo + k;
  // 29 down to 4 makes 26 keys, the newest first; the numbers from 30 down to 5 are 26 as well.
  for (int k = 29; k >= 4; --k) ultimeChiavi << primo + k;
  for (int n = 30; n >= 5; --n) numeri << n;
  // the register's order: the keys, every movement; the newest 26 first when quick
  EXPECT_EQ(lista(true, false, "NUMERO_DOC"), chiavi);
  EXPECT_EQ(lista(true, true, "NUMERO_DOC"), ultimeChiavi);
  EXPECT_EQ(lista(true, false, "NUMERO").size(), 30) << "the number is still read";
  // else by number, the newest 26 first on the quick opening
  EXPECT_EQ(lista(false, true, "NUMERO"), numeri);
  // Number 1 sits on the highest key, so finding it first shows that the full list goes by number,
  // from the lowest up.
  EXPECT_EQ(lista(false, false, "NUMERO").first(), 1);
}

}  // namespace
