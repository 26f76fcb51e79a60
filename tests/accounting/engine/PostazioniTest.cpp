// Two workstations: postings into one register at the same time get every protocol
// number once; a rebuild, a removal of Intrastat rows or a renumbering that meets what
// another workstation holds is refused at once, naming it; of two renumberings to one
// number, one is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "accounting/engine/MdStdXItr.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Transaction.h"
#include "tests/accounting/engine/PNotaTest.h"

namespace morvo::test {
namespace {

class PostazioniTest : public PNotaTest {
 protected:
  // A connection of another workstation.
  std::unique_ptr<db::Connection> postazione(const char* utente, const char* pc) const {
    db::ConnectionInfo i = info("FATTURE");
    i.applicationName = db::ApplicationName(QLatin1String(utente), QLatin1String(pc));
    auto c = std::make_unique<db::Connection>();
    c->open(i);
    return c;
  }
  // The dictionary read once before the threads use it.
  void leggiDizionario() {
    for (int n : {102, 1202, 1205, 1207, 1209, 942}) DizionMsg(n);
  }
};

TEST_F(PostazioniTest, FiftyPostingsEachIntoOneRegisterTakeEveryProtocolOnce) {
  leggiDizionario();
  std::atomic<int> fallite{0};
  const auto lavora = [&](long primo, const char* utente) {
    auto c = postazione(utente, "PC-PROVA");
    for (long n = primo; n < primo + 50; ++n) {
      DocTest d{"", n % 2 ? 10 : 13, n % 2 ? 1 : 8, 0, {{100}, {10, 2, 10}}, {}, n};
      const EsitoPosta e = posta(d, {}, c.get());
      if (!e.scritto) ++fallite;
    }
  };
  std::thread a(lavora, 1, "ROSSI"), b(lavora, 101, "BIANCHI");
  a.join();
  b.join();
  EXPECT_EQ(fallite.load(), 0);
  const db::Result r = admin->execute("SELECT count(*), count(DISTINCT NUMPROT), min(NUMPROT), max(NUMPROT) FROM contabpn.tbPNota26 "
                                      "WHERE REGIVA = '1'");
  EXPECT_EQ(r.value(0, 0).toInt(), 100);
  EXPECT_EQ(r.value(0, 1).toInt(), 100);
  EXPECT_EQ(r.value(0, 2).toInt(), 1);
  EXPECT_EQ(r.value(0, 3).toInt(), 100);
  // Every document has the protocol of its registration.
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV26 f JOIN contabpn.tbPNota26 p ON p.NUMCAUS = 1 AND p.NUMDOC = f.NUMERO::text "
                  "WHERE f.NUMEROPROT = p.NUMPROT") +
                conta("SELECT count(*) FROM fatture.tbMovAC26 f JOIN contabpn.tbPNota26 p ON p.NUMCAUS = 8 AND p.NUMDOC = f.NUMERO::text "
                      "WHERE f.NUMEROPROT = p.NUMPROT"),
            100);
}

// Whatever of the registration another workstation holds, the rebuild stops at once
// and names it; nothing changes.
TEST_F(PostazioniTest, TheRebuildOfWhatAnotherWorkstationHoldsIsRefusedNamingIt) {
  const DocTest d{"", 10, 1, 0, {{100}}, {}};
  const EsitoPosta p = posta(d);
  ASSERT_TRUE(p.scritto);
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 300");
  struct Caso {
    const char* nome;
    const char* tabella;
    const char* chiave;
  } casi[] = {
      {"its head", "contabpn.tbpnota26", "SELECT NUMREG FROM contabpn.tbPNota26 WHERE NUMREG = $1"},
      {"one of its lines", "contabpn.tbpnotaa26", "SELECT max(SQZ) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1"},
      {"one of its VAT rows", "contabpn.tbregiva26", "SELECT max(SQZ) FROM contabpn.tbRegIva26 WHERE NUMREG = $1"},
      {"one of its open items", "anni.tbpartite", "SELECT max(SQZ) FROM anni.tbPartite WHERE NUMREG = $1"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const QStringList prima = lineeDi(p.numReg) + ivaDi(p.numReg) + partiteDi(p.numReg);
    auto altra = postazione("BIANCHI", "PC-MAGAZZINO");
    const QString chiave = valore(QLatin1String(k.chiave), {qlonglong(p.numReg)}).toString();
    ASSERT_TRUE(altra->execute("SELECT pg_try_advisory_lock(morvo.record_key($1, $2))", {QLatin1String(k.tabella), chiave})
                    .value(0, 0)
                    .toBool());
    const EsitoPosta r = ricostruisci(d, p.numeroDoc);
    EXPECT_FALSE(r.scritto);
    EXPECT_EQ(r.e2.errore.errore.nativeError(), 1222);
    EXPECT_TRUE(r.e2.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << r.e2.errore.errore.lockHolder().join(" ").toStdString();
    EXPECT_EQ(lineeDi(p.numReg) + ivaDi(p.numReg) + partiteDi(p.numReg), prima);
    // Let go before it goes: a closed session's locks end on the server's own time.
    altra->execute("SELECT pg_advisory_unlock_all()");
  }
  // Let go, the same rebuild goes through.
  const EsitoPosta r = ricostruisci(d, p.numeroDoc);
  ASSERT_TRUE(r.scritto);
  EXPECT_DOUBLE_EQ(somme(p.numReg).testaDare, 366);
}

// An Intrastat row another workstation holds stops the rebuild of the EU document's
// registration and the removal of its rows at once, naming the holder; nothing changes.
TEST_F(PostazioniTest, AHeldIntrastatRowStopsItsRebuildAndItsRemoval) {
  const DocTest d{"", 10, 1, clienteUe, {{200, 41, 0, 0, "", false, 0, "84799097", 40}},
                  {{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 1}, {"ALIQCOD", 41}, {"PERC_IVA", 0}}};
  const EsitoPosta p = posta(d);
  ASSERT_TRUE(p.scritto) << p.errore().errore.description().toStdString();
  ASSERT_EQ(conta("SELECT count(*) FROM contabpn.tbIntra26"), 1);
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 300");
  const auto tutto = [&] {
    return lineeDi(p.numReg) + ivaDi(p.numReg) + partiteDi(p.numReg) +
           QStringList{valore("SELECT CODICE || '|' || TOTEURO::text FROM contabpn.tbIntra26").toString()};
  };
  const QStringList prima = tutto();
  auto altra = postazione("BIANCHI", "PC-MAGAZZINO");
  ASSERT_TRUE(altra->execute("SELECT pg_try_advisory_lock(morvo.record_key('contabpn.tbintra26', $1))",
                             {valore("SELECT CODICE::text FROM contabpn.tbIntra26")})
                  .value(0, 0)
                  .toBool());
  // The rebuild of the registration, which rebuilds the rows with it.
  const EsitoPosta r = ricostruisci(d, p.numeroDoc);
  EXPECT_FALSE(r.scritto);
  EXPECT_EQ(r.e2.errore.errore.nativeError(), 1222);
  EXPECT_TRUE(r.e2.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << r.e2.errore.errore.lockHolder().join(" ").toStdString();
  EXPECT_EQ(tutto(), prima);
  // The removal of the document's rows.
  {
    db::Transaction tx(*cn);
    apri(*cn, 10, p.numeroDoc);
    IngressoGestIntra in;
    in.modo = 1;
    in.causale = 1;
    EsitoPNota e;
    EXPECT_EQ(GestIntra(*cn, ditta(), *testa, *righe, in, e), -1);
    EXPECT_EQ(e.errore.errore.nativeError(), 1222);
    EXPECT_TRUE(e.errore.errore.lockHolder().join(" ").contains("BIANCHI"));
  }
  EXPECT_EQ(tutto(), prima);
}

// A renumbering that meets a row another workstation holds (the registration, an open
// item, a payment item) is refused at once, naming the holder: the document, its
// registration and every row that names it keep the old number.
TEST_F(PostazioniTest, ARenumberingThatMeetsAHeldRowChangesNothing) {
  const EsitoPosta p = posta({"", 10, 1, 0, {{100}}, {}, 7});
  ASSERT_TRUE(p.scritto);
  esegui("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, TOTXXX) VALUES ('V', 7, '150326', 1, 122)");
  struct Caso {
    const char* nome;
    const char* tabella;
    const char* chiave;
  } casi[] = {
      {"its registration", "contabpn.tbpnota26", "SELECT NUMREG FROM contabpn.tbPNota26 WHERE NUMREG = $1"},
      {"one of its open items", "anni.tbpartite", "SELECT max(SQZ) FROM anni.tbPartite WHERE NUMREG = $1"},
      {"its payment item", "anni.tbsosp", "SELECT max(SQZ) FROM anni.tbSosp WHERE $1::integer IS NOT NULL"},
  };
  const auto numeri = [&] {
    return valore("SELECT (SELECT NUMERO FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1) || '|' || "
                  "(SELECT NUMDOC FROM contabpn.tbPNota26 WHERE NUMREG = $2) || '|' || "
                  "(SELECT string_agg(NUMDOC::text, ',' ORDER BY SQZ) FROM anni.tbPartite WHERE NUMREG = $2) || '|' || "
                  "(SELECT string_agg(NUMERO::text, ',') FROM anni.tbSosp)",
                  {qlonglong(p.numeroDoc), qlonglong(p.numReg)})
        .toString();
  };
  ASSERT_EQ(numeri(), QString("7|7|7,7|7"));
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    auto altra = postazione("BIANCHI", "PC-MAGAZZINO");
    const QString chiave = valore(QLatin1String(k.chiave), {qlonglong(p.numReg)}).toString();
    ASSERT_TRUE(altra->execute("SELECT pg_try_advisory_lock(morvo.record_key($1, $2))", {QLatin1String(k.tabella), chiave})
                    .value(0, 0)
                    .toBool());
    db::Transaction tx(*cn);
    apri(*cn, 10, p.numeroDoc);
    OpzioniCambNum o{7, 8, QVariant(), QVariant(), cliente, "10"};
    EsitoPNota e;
    frmCtFV f;
    EXPECT_EQ(f.CambNum(*cn, ditta(), *testa, o, e), -1);
    EXPECT_EQ(e.errore.errore.nativeError(), 1222);
    EXPECT_TRUE(e.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << e.errore.errore.lockHolder().join(" ").toStdString();
    testa->CancelUpdate();
    tx.commit();
    EXPECT_EQ(numeri(), QString("7|7|7,7|7"));
    altra->execute("SELECT pg_advisory_unlock_all()");
  }
}

// A rebuild stopped halfway (its VAT rows replaced, a line held by another
// workstation) takes back what it wrote, even when its caller commits all the same.
TEST_F(PostazioniTest, AStoppedRebuildTakesBackWhatItWrote) {
  const DocTest d{"", 10, 1, 0, {{100}}, {}};
  const EsitoPosta p = posta(d);
  ASSERT_TRUE(p.scritto);
  const QStringList prima = lineeDi(p.numReg) + ivaDi(p.numReg);
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 300");
  auto altra = postazione("BIANCHI", "PC-MAGAZZINO");
  ASSERT_TRUE(altra->execute("SELECT pg_try_advisory_lock(morvo.record_key('contabpn.tbpnotaa26', $1))",
                             {valore("SELECT max(SQZ)::text FROM contabpn.tbPNotaa26")})
                  .value(0, 0)
                  .toBool());
  {
    db::Transaction tx(*cn);
    apri(*cn, 10, p.numeroDoc);
    OpzioniGestPNota1 o;
    o.numero = testa->Value("NUMERO").toLongLong();
    o.dataDoc = "150326";
    o.causale = 1;
    o.codiceCF = cliente;
    o.nomeCF = testa->Value("NOMIN_CF").toString();
    o.codicePag = 90;
    EsitoPNota e;
    frmCtFV f;
    EXPECT_EQ(f.GestPNota1(*cn, ditta(), *testa, *righe, o, e), -1);
    EXPECT_EQ(e.errore.errore.nativeError(), 1222);
    testa->CancelUpdate();
    tx.commit();
  }
  EXPECT_EQ(lineeDi(p.numReg) + ivaDi(p.numReg), prima);
}

// Two workstations renumber two documents to the same number at once: one of them
// is refused, and no two documents share the number.
TEST_F(PostazioniTest, OfTwoRenumberingsToOneNumberOneIsRefused) {
  leggiDizionario();
  const EsitoPosta quattro = posta({"", 10, 1, 0, {{100}}, {}, 4});
  const EsitoPosta sei = posta({"", 10, 1, 0, {{100}}, {}, 6});
  ASSERT_TRUE(quattro.scritto && sei.scritto);
  std::atomic<int> riusciti{0}, rifiutati{0};
  const auto rinumera = [&](long numeroDoc, long vecchio, const char* utente) {
    auto c = postazione(utente, "PC-PROVA");
    db::Transaction tx(*c);
    const Aperti a = apriSu(*c, 10, numeroDoc);
    OpzioniCambNum o;
    o.vecchio = vecchio;
    o.nuovo = 5;
    o.codiceCF = cliente;
    o.tipo = QStringLiteral("10");
    EsitoPNota e;
    frmCtFV f;
    if (f.CambNum(*c, ditta(), *a.testa, o, e) == 0) {
      a.testa->Update();
      tx.commit();
      ++riusciti;
    } else {
      a.testa->CancelUpdate();
      ++rifiutati;
    }
  };
  std::thread x(rinumera, quattro.numeroDoc, 4, "ROSSI"), y(rinumera, sei.numeroDoc, 6, "BIANCHI");
  x.join();
  y.join();
  EXPECT_EQ(riusciti.load(), 1);
  EXPECT_EQ(rifiutati.load(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV26 WHERE NUMERO = 5"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26 WHERE NUMDOC = '5'"), 1);
}

}  // namespace
}  // namespace morvo::test
