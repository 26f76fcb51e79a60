// Workstations that work on the same articles at once: the stock engines lock their
// counters in article order, whatever the order of the document's lines, so two of
// them never wait for each other in a circle; a deadlock the server still reports
// runs the operation again, once; and a server that goes in the middle of an
// operation is a lost connection for that operation, nothing half written, and the
// next one works.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/engine/Errore.h"
#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/Scorta.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "warehouse/engine/MdPrdMov.h"

using namespace morvo;

namespace {

class StalloTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
    ValutaNome = QStringLiteral("EURO");
    AliqIva = QStringLiteral("IVA 22%");
    db::PausaStallo = [this] { ++ripetizioni; };
  }
  void TearDown() override {
    db::PausaStallo = nullptr;
    MagazzinoTest::TearDown();
  }
  // A delivery note in BOLLE, as "Crea" makes it; the fixture's head and rows follow it.
  qlonglong bolla() {
    auto cn = connect("BOLLE");
    const DocumentoMov d = CreaMov(*cn, ditta(), 12, QString(), {});
    moviment = QStringLiteral("BOLLE");
    const QString t = TestaMov(ditta(), 12);
    esegui(QString("UPDATE bolle.%1 SET CODICE_CF = 40, NOMIN_CF = 'ROSSI SPA' WHERE NUMERO_DOC = $1").arg(t), {d.numeroDoc});
    numeroDoc = int(d.numeroDoc);
    tabellaRighe = RigheMov(ditta(), 12);
    head = std::make_shared<db::Recordset>();
    head->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(t), {d.numeroDoc}, info("BOLLE"));
    head->MoveFirst();
    return d.numeroDoc;
  }
  // The note's lines, one per article, in the order given.
  QVector<IngressoMg> righeDi(const QVector<long>& articoli, double qta) const {
    QVector<IngressoMg> r;
    for (long a : articoli) {
      r.append(linea(a, "12", qta, 10, 10, false));
      r.last().risposte = test::TuttiSi({246, 248, 249}, 2);
    }
    return r;
  }
  // A workstation's connection settings: its own user and workstation name.
  db::ConnectionInfo postazione(const char* nome) const {
    db::ConnectionInfo i = info(articoli);
    i.applicationName = db::ApplicationName(QString::fromLatin1(nome), QStringLiteral("PC-") + QString::fromLatin1(nome));
    return i;
  }
  // Waits until a session of the workstation waits for a lock (it has reached it).
  void attendiChiAttende(const db::ConnectionInfo& p) const {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (conta("SELECT count(*) FROM pg_stat_activity WHERE application_name = $1 AND wait_event_type = 'Lock'",
                 {p.applicationName}) == 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), fine) << "the workstation never reached the lock";
      std::this_thread::yield();
    }
  }
  // The server session of the workstation that waits for a lock, ended from outside
  // (as a server restart ends it); returns once it is gone.
  void terminaChiAttende(const db::ConnectionInfo& p) const {
    attendiChiAttende(p);
    const qlonglong pid = valore("SELECT pid FROM pg_stat_activity WHERE application_name = $1 AND wait_event_type = 'Lock' LIMIT 1",
                                 {p.applicationName})
                              .toLongLong();
    esegui("SELECT pg_terminate_backend($1)", {pid});
    while (conta("SELECT count(*) FROM pg_stat_activity WHERE pid = $1", {pid}) != 0) std::this_thread::yield();
  }
  std::atomic<int> ripetizioni{0};
};

// Another transaction holding an article's counter row until it lets go.
struct ContatoreTenuto {
  db::Connection cn;
  ContatoreTenuto(const db::ConnectionInfo& i, long numero) {
    cn.open(i);
    cn.BeginTrans();
    cn.execute("SELECT NUMERO FROM articoli.tbArt WHERE NUMERO = $1 FOR UPDATE", {qlonglong(numero)});
  }
  void lascia() {
    if (cn.inTransaction()) cn.RollbackTrans();
  }
  ~ContatoreTenuto() { lascia(); }
};

TEST_F(StalloTest, TwoEnginesWithTheirLinesInOppositeOrdersNeverWaitInACircle) {
  // The lines of the deletion come high article first; the posting's low first. The
  // low article held elsewhere lets both reach it: the posting waits for it first,
  // the deletion after. Taking them row by row, the deletion would have the high one
  // by then, and the two would wait for each other once the low one is let go.
  struct Caso {
    const char* nome;
    bool cancellaPrima;  // the deletion reaches the held article first
  };
  for (const Caso c : {Caso{"the posting waits first", false}, Caso{"the deletion waits first", true}}) {
    SCOPED_TRACE(c.nome);
    const long basso = articolo(QString("BASSO%1").arg(c.cancellaPrima)), alto = articolo(QString("ALTO%1").arg(c.cancellaPrima));
    ASSERT_LT(basso, alto);
    strato(basso, test::St(100, 0, 0, 2, 0));
    strato(alto, test::St(100, 0, 0, 3, 0));
    // the note to delete, its rows high article first
    bolla();
    const qlonglong daCancellare = numeroDoc;
    {
      QVector<IngressoMg> r = righeDi({alto, basso}, 5);
      EsitoMg out;
      ASSERT_EQ(PostaRigheMov(info(articoli), ditta(), 12, QString(), *head, r, out), 0) << out.errore.sezione.toStdString();
    }
    // the note to post into
    bolla();
    const std::shared_ptr<db::Recordset> testaNuova = head;
    const ContestoDitta d = ditta();
    const db::ConnectionInfo pCanc = postazione("ROSSI"), pPosta = postazione("BIANCHI");
    int esitoCanc = -9, esitoPosta = -9;
    EsitoCancMov outCanc;
    EsitoMg outPosta;
    {
      ContatoreTenuto tenuto(info(articoli), basso);
      const auto cancella = [&] {
        IngressoCanc in;
        esitoCanc = CancMov(pCanc, d, 12, QString(), daCancellare, in, outCanc);
      };
      const auto posta = [&] {
        QVector<IngressoMg> r = righeDi({basso, alto}, 7);
        esitoPosta = PostaRigheMov(pPosta, d, 12, QString(), *testaNuova, r, outPosta);
      };
      std::thread primo(c.cancellaPrima ? std::function<void()>(cancella) : std::function<void()>(posta));
      attendiChiAttende(c.cancellaPrima ? pCanc : pPosta);
      std::thread secondo(c.cancellaPrima ? std::function<void()>(posta) : std::function<void()>(cancella));
      attendiChiAttende(c.cancellaPrima ? pPosta : pCanc);
      tenuto.lascia();
      primo.join();
      secondo.join();
    }
    EXPECT_EQ(esitoCanc, 0) << outCanc.errore.errore.description().toStdString() << outCanc.errore.sezione.toStdString();
    EXPECT_EQ(esitoPosta, 0) << outPosta.errore.errore.description().toStdString() << outPosta.errore.sezione.toStdString();
    EXPECT_EQ(ripetizioni.load(), 0) << "an operation met a deadlock and ran again";
    EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24 WHERE NUMERO_DOC = $1", {daCancellare}), 0);
    // both went through: 5 sold and given back, 7 sold
    EXPECT_EQ(giacenza(basso).q, 93);
    EXPECT_EQ(giacenza(alto).q, 93);
  }
}

TEST_F(StalloTest, AStockEngineThatLocksALowerArticleAfterAHigherOneIsStopped) {
  const long basso = articolo("BASSO"), alto = articolo("ALTO");
  const mg::Magazzino m = mg::Magazzino::Di(ditta(), QString());
  auto cn = connect(articoli);
  {
    // One statement for both, or the higher after the lower: the order kept.
    db::Transaction tx(*cn);
    EXPECT_NO_THROW(mg::BloccaContatori(*cn, m, QVector<qlonglong>{alto, basso}));
    EXPECT_NO_THROW(mg::BloccaContatori(*cn, m, alto));
  }
  {
    db::Transaction tx(*cn);
    mg::BloccaContatori(*cn, m, basso);
    EXPECT_NO_THROW(mg::BloccaContatori(*cn, m, alto));
  }
  {
    // The lower one asked for after the higher one is held: a deadlock waiting to happen.
    db::Transaction tx(*cn);
    mg::BloccaContatori(*cn, m, alto);
    try {
      mg::BloccaContatori(*cn, m, basso);
      ADD_FAILURE() << "the lower article was locked after the higher one";
    } catch (const MorvoError& e) {
      EXPECT_TRUE(e.description().contains(QString::number(basso))) << e.description().toStdString();
    }
  }
}

// A deadlock between two operations, provoked: each holds one row the other wants.
// The first to wait is the one the server gives up.
class Incrocio {
 public:
  Incrocio(const db::ConnectionInfo& a, long x, long y) : info_(a), x_(x), y_(y) {}
  // The body of the operation that loses: X, then (once the other holds Y) Y.
  void vittima(db::Connection& cn) {
    cn.execute("SELECT NUMERO FROM articoli.tbArt WHERE NUMERO = $1 FOR UPDATE", {qlonglong(x_)});
    segna(1);
    attendi(2);
    cn.execute("UPDATE articoli.tbArt SET QUANTITA = COALESCE(QUANTITA, 0) + 1 WHERE NUMERO = $1", {qlonglong(y_)});
  }
  // The other side, run by the test: Y, then X once the first waits for Y.
  template <class Attesa>
  void altro(Attesa&& attendiVittima) {
    db::Connection cn;
    cn.open(info_);
    cn.BeginTrans();
    attendi(1);
    cn.execute("SELECT NUMERO FROM articoli.tbArt WHERE NUMERO = $1 FOR UPDATE", {qlonglong(y_)});
    segna(2);
    attendiVittima();
    cn.execute("UPDATE articoli.tbArt SET QUANTITA = COALESCE(QUANTITA, 0) + 10 WHERE NUMERO = $1", {qlonglong(x_)});
    // reset before the commit: the first side's next run takes X only after it
    {
      std::lock_guard l(m_);
      passo_ = 0;
    }
    cn.CommitTrans();
  }

 private:
  void segna(int p) {
    {
      std::lock_guard l(m_);
      passo_ = p;
    }
    cv_.notify_all();
  }
  void attendi(int p) {
    std::unique_lock l(m_);
    cv_.wait(l, [&] { return passo_ == p; });
  }
  db::ConnectionInfo info_;
  long x_, y_;
  std::mutex m_;
  std::condition_variable cv_;
  int passo_ = 0;
};

TEST_F(StalloTest, ADeadlockRunsTheOperationAgainOnceAndASecondOneIsToldInTheProgramsWords) {
  // The two operations change counters alone, no layer with them.
  controllaInvarianti = false;
  const long x = articolo("X1"), y = articolo("Y1"), z = articolo("Z1");
  const db::ConnectionInfo p = postazione("VERDI");
  const auto quantita = [&](long n) { return valore("SELECT COALESCE(QUANTITA, 0) FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(n)}).toInt(); };
  struct Caso {
    int incroci;         // runs that meet the other side
    bool primaConclusa;  // the body commits a transaction of its own before it meets it
    int corse, ripetizioni, esito;
  };
  const Caso casi[] = {
      {1, false, 2, 1, 0},   // met once: run again, through
      {2, false, 2, 1, -1},  // met again: told, nothing written
      {1, true, 1, 0, -1},   // a run that committed already is not made twice
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.incroci << " " << c.primaConclusa);
    ripetizioni = 0;
    const int qx = quantita(x), qy = quantita(y), qz = quantita(z);
    Incrocio inc(info(articoli), x, y);
    Errore errore;
    int esito = -9, corse = 0;
    std::thread op([&] {
      Sezione s(QStringLiteral("Sect. ProvaIncrocio()"), errore);
      esito = s.run([&] {
        auto cn = db::Acquire(p);
        if (c.primaConclusa) {
          db::Transaction prima(*cn);
          cn->execute("UPDATE articoli.tbArt SET QUANTITA = COALESCE(QUANTITA, 0) + 1 WHERE NUMERO = $1", {qlonglong(z)});
          prima.commit();
        }
        db::Transaction tx(*cn);
        // the first run always meets the other side; the second only when asked to
        if (++corse <= c.incroci) inc.vittima(*cn);
        else cn->execute("UPDATE articoli.tbArt SET QUANTITA = COALESCE(QUANTITA, 0) + 1 WHERE NUMERO = $1", {qlonglong(y)});
        tx.commit();
        return 0;
      });
    });
    for (int i = 0; i < std::min(c.incroci, c.corse); ++i) inc.altro([&] { attendiChiAttende(p); });
    op.join();
    EXPECT_EQ(corse, c.corse);
    EXPECT_EQ(ripetizioni.load(), c.ripetizioni);
    EXPECT_EQ(esito, c.esito) << errore.errore.description().toStdString();
    EXPECT_EQ(quantita(x), qx + 10 * std::min(c.incroci, c.corse));
    EXPECT_EQ(quantita(z), qz + (c.primaConclusa ? 1 : 0));
    if (c.esito == 0) {
      EXPECT_EQ(quantita(y), qy + 1);
    } else {
      // nothing of the failed run written, and the user told so in the program's words
      EXPECT_EQ(quantita(y), qy);
      EXPECT_EQ(MessaggioUtente(errore.errore), 9815);
      EXPECT_EQ(errore.sezione, QStringLiteral("Sect. ProvaIncrocio()"));
      EXPECT_EQ(db::StalloRipetuto(errore.errore), c.ripetizioni > 0);
    }
  }
}

TEST_F(StalloTest, TheServerGoingWhileTheStockIsKeptBackIsALostConnectionNotACrash) {
  const long a = articolo("VITE");
  strato(a, test::St(100, 0, 0, 2, 0));
  const mg::Magazzino m = mg::Magazzino::Di(ditta(), QString());
  db::Connection cn;
  cn.open(info(articoli));
  const int pid = cn.backendPid();
  {
    db::Transaction tx(cn);
    mg::BloccaContatori(cn, m, a);
    mg::Variazione v;
    v.QUANTITA = -5;
    mg::CambiaContatori(cn, m, a, v);
    ASSERT_NE(cn.deferred(), nullptr) << "the change is kept back";
    esegui("SELECT pg_terminate_backend($1)", {pid});
    while (conta("SELECT count(*) FROM pg_stat_activity WHERE pid = $1", {pid}) != 0) std::this_thread::yield();
    // the writing finds the server gone: its error, the stock kept back let go
    EXPECT_THROW(mg::Scrivi(cn), MorvoError);
    EXPECT_EQ(cn.deferred(), nullptr);
  }
  EXPECT_EQ(giacenza(a).q, 100);
}

TEST_F(StalloTest, TheServerGoingInTheMiddleOfAnEngineLeavesNothingHalfWritten) {
  const long basso = articolo("BASSO"), alto = articolo("ALTO");
  strato(basso, test::St(100, 0, 0, 2, 0));
  strato(alto, test::St(100, 0, 0, 3, 0));
  bolla();
  const qlonglong prima = numeroDoc;
  {
    QVector<IngressoMg> r = righeDi({alto, basso}, 5);
    EsitoMg out;
    ASSERT_EQ(PostaRigheMov(info(articoli), ditta(), 12, QString(), *head, r, out), 0);
  }
  bolla();
  const std::shared_ptr<db::Recordset> seconda = head;
  const ContestoDitta d = ditta();
  const db::ConnectionInfo p = postazione("NERI");
  const auto righeDiNota = [&](qlonglong n) { return conta("SELECT count(*) FROM bolle.tbMovv24 WHERE NUMERO_DOC = $1", {n}); };
  struct Caso {
    const char* nome;
    std::function<int(Errore&)> esegui;
  };
  const Caso casi[] = {
      {"posting",
       [&](Errore& e) {
         QVector<IngressoMg> r = righeDi({basso, alto}, 7);
         EsitoMg out;
         const int x = PostaRigheMov(p, d, 12, QString(), *seconda, r, out);
         e = out.errore;
         return x;
       }},
      {"deletion",
       [&](Errore& e) {
         IngressoCanc in;
         EsitoCancMov out;
         const int x = CancMov(p, d, 12, QString(), prima, in, out);
         e = out.errore;
         return x;
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const test::Giacenza gb = giacenza(basso), ga = giacenza(alto);
    const int r1 = righeDiNota(prima), r2 = righeDiNota(seconda->Value("NUMERO_DOC").toLongLong());
    Errore errore;
    int esito = -9;
    {
      ContatoreTenuto tenuto(info(articoli), alto);
      std::thread t([&] { esito = c.esegui(errore); });
      terminaChiAttende(p);
      t.join();
    }
    EXPECT_EQ(esito, -1);
    EXPECT_TRUE(errore.presente());
    EXPECT_EQ(giacenza(basso), gb);
    EXPECT_EQ(giacenza(alto), ga);
    EXPECT_EQ(righeDiNota(prima), r1);
    EXPECT_EQ(righeDiNota(seconda->Value("NUMERO_DOC").toLongLong()), r2);
    // the next operation finds a connection of its own and works
    Errore dopo;
    EXPECT_EQ(c.esegui(dopo), 0) << dopo.errore.description().toStdString() << dopo.sezione.toStdString();
  }
  EXPECT_EQ(conta("SELECT count(*) FROM pg_stat_activity WHERE state LIKE 'idle in transaction%' AND datname = current_database()"), 0);
}

}  // namespace
