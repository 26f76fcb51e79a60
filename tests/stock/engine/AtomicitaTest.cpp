// A posting is whole or not at all: a document of many lines that fails halfway, or
// whose connection dies halfway, leaves counters, layers, detail and rows as they
// were. Two workstations posting the same article at once lose no quantity, and the
// second one's line is refused at once while the first holds the article.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

class AtomicitaTest : public test::MagazzinoTest {
 public:
  // Twenty articles, each with a layer of 50 at 10.00 and a supplier order of 5 on it.
  QVector<long> documento20() {
    QVector<long> v;
    for (int i = 1; i <= 20; ++i) {
      const long art = articolo(QString("DOC%1").arg(i, 2, 10, QLatin1Char('0')));
      const qlonglong l = strato(art, test::St(50, 5, 0, 10, 3));
      dettaglio(art, l, "F", 500, 5);
      v << art;
    }
    return v;
  }
  QVector<test::Giacenza> fotografia(const QVector<long>& arts) const {
    QVector<test::Giacenza> g;
    for (long a : arts) g << giacenza(a);
    return g;
  }
  // Posts the twenty lines (an unload of 4 each) in one transaction on `cn`; before
  // line `prima` runs, `prima_di` is called. The result of the first line that failed.
  int postaTutte(const std::shared_ptr<db::Connection>& cn, const QVector<long>& arts, int prima,
                 const std::function<void()>& primaDi, EsitoMg* fallito = nullptr) {
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    for (int i = 0; i < arts.size(); ++i) {
      if (i + 1 == prima && primaDi) primaDi();
      auto rows = std::make_shared<db::Recordset>();
      rows->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabellaRighe), {numeroDoc}, cn);
      if (rows->RecordCount() > 0) {
        rows->MoveLast();
        rows->MoveNext();
      }
      IngressoMg in = linea(arts[i], "2", 4, 15, 15, false, 0);
      EsitoMg out;
      const int r = EsegueMg(*cn, ditta(), *head, *rows, in, out);
      if (r != 0) {
        if (fallito) *fallito = out;
        return r;
      }
    }
    tx.commit();
    return 0;
  }
};

TEST_F(AtomicitaTest, ADocumentThatFailsOnItsTwelfthLineWritesNothing) {
  const QVector<long> arts = documento20();
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const QVector<test::Giacenza> prima = fotografia(arts);
  // The server refuses the twelfth article's row.
  esegui(QString("CREATE FUNCTION moviment.rifiuta_dodicesima() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$")
             .arg(arts[11]));
  esegui("CREATE TRIGGER rifiuta_dodicesima BEFORE INSERT OR UPDATE ON moviment.tbMovv24 FOR EACH ROW "
         "EXECUTE FUNCTION moviment.rifiuta_dodicesima()");
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  EsitoMg fallito;
  EXPECT_EQ(postaTutte(cn, arts, 0, nullptr, &fallito), -1);
  EXPECT_EQ(fotografia(arts), prima);
  EXPECT_TRUE(righe("SQZ").isEmpty());
  // The failure is handed back with the step it was met in, for the window to tell.
  EXPECT_TRUE(fallito.errore.presente());
  EXPECT_TRUE(fallito.errore.sezione.startsWith("Sect. EsegueMg()")) << fallito.errore.sezione.toStdString();
  EXPECT_TRUE(fallito.errore.errore.description().contains("refused by the test"));
  // Without the trigger the same document posts whole.
  esegui("DROP TRIGGER rifiuta_dodicesima ON moviment.tbMovv24");
  std::shared_ptr<db::Connection> cn2(connect(articoli).release());
  ASSERT_EQ(postaTutte(cn2, arts, 0, nullptr), 0);
  EXPECT_EQ(righe("SQZ").size(), 20);
  for (long a : arts) EXPECT_DOUBLE_EQ(giacenza(a).q, 46);
}

TEST_F(AtomicitaTest, ADocumentWhoseConnectionDiesHalfwayWritesNothing) {
  const QVector<long> arts = documento20();
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const QVector<test::Giacenza> prima = fotografia(arts);
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  const qlonglong pid = cn->execute("SELECT pg_backend_pid()").value(0, 0).toLongLong();
  int r = 0;
  try {
    r = postaTutte(cn, arts, 12, [&] { esegui("SELECT pg_terminate_backend($1)", {pid}); });
  } catch (const MorvoError&) {
    r = -1;
  }
  EXPECT_EQ(r, -1);
  EXPECT_EQ(fotografia(arts), prima);
  EXPECT_TRUE(righe("SQZ").isEmpty());
}

TEST_F(AtomicitaTest, TwoWorkstationsLoadingTheSameArticleAtOnceLoseNothing) {
  const long art = articolo("CONC");
  testa("tbMov24", {{"NUMERO", 1}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 0}});
  const int doc1 = numeroDoc;
  auto head1 = head;
  testa("tbMov24", {{"NUMERO", 2}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 0}});
  const int doc2 = numeroDoc;
  auto head2 = head;
  constexpr int kVolte = 50;
  IngressoMg linee[2][kVolte];
  for (auto& riga : linee)
    for (auto& l : riga) l = linea(art, "2", 100, 10, 10, false, 0);
  db::ConnectionInfo a = info(articoli);
  db::ConnectionInfo b = a;
  a.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  std::latch start(2);
  QString errore[2];
  int fatte[2] = {0, 0};
  const auto carica = [&](int w, db::ConnectionInfo ci, std::shared_ptr<db::Recordset> testata, int doc) {
    try {
      auto cn = std::make_shared<db::Connection>();
      cn->open(ci);
      start.arrive_and_wait();
      for (int i = 0; i < kVolte; ++i) {
        db::Transaction tx(*cn);
        mg::PercorsoOperazione(*cn, moviment);
        auto rows = std::make_shared<db::Recordset>();
        rows->OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc}, cn);
        if (rows->RecordCount() > 0) {
          rows->MoveLast();
          rows->MoveNext();
        }
        EsitoMg out;
        if (EsegueMg(*cn, ditta(), *testata, *rows, linee[w][i], out) != 0) {
          errore[w] = QString("line %1 was not posted").arg(i);
          return;
        }
        tx.commit();
        ++fatte[w];
      }
    } catch (const MorvoError& e) {
      errore[w] = e.description();
    }
  };
  std::thread one(carica, 0, a, head1, doc1), two(carica, 1, b, head2, doc2);
  one.join();
  two.join();
  ASSERT_TRUE(errore[0].isEmpty()) << errore[0].toStdString();
  ASSERT_TRUE(errore[1].isEmpty()) << errore[1].toStdString();
  EXPECT_EQ(fatte[0] + fatte[1], 2 * kVolte);
  EXPECT_DOUBLE_EQ(giacenza(art).q, 10000);
  EXPECT_DOUBLE_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz WHERE NUMERO = $1", {qlonglong(art)}).toDouble(), 10000);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO = $1", {qlonglong(art)}), 2 * kVolte);
}

// Another posting's transaction is waited for, as long as the lock wait lasts, and
// then refused naming its holder; a window's edit lock (held outside any
// transaction) is refused at once: with a lock wait of a minute the refusal comes
// all the same, and names the window's user.
TEST_F(AtomicitaTest, TheSecondWorkstationIsRefusedNamingTheFirstWhetherAPostingOrAWindowHoldsTheArticle) {
  const long art = articolo("LOCK");
  const mg::Magazzino m = mg::Magazzino::Di(ditta(), QString());
  for (const bool finestra : {false, true}) {
    db::ConnectionInfo a = info(articoli);
    db::ConnectionInfo b = a;
    a.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
    b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    if (finestra) b.lockTimeoutMs = 60000;
    db::Connection first, second;
    first.open(a);
    second.open(b);
    std::unique_ptr<db::Transaction> tx1;
    if (finestra) {
      ASSERT_TRUE(first.TryLock(db::RecordKey(first, db::CheckedTableName(db::CheckedCatalog(articoli) + ".tbArticoli"),
                                              QString::number(art))));
    } else {
      tx1 = std::make_unique<db::Transaction>(first);
      mg::BloccaArticolo(first, m, art);
    }
    QString rifiuto;
    try {
      db::Transaction tx2(second);
      mg::BloccaArticolo(second, m, art);
      tx2.commit();
    } catch (const MorvoError& e) {
      rifiuto = e.lockHolder().join(" ");
    }
    EXPECT_TRUE(rifiuto.contains("ROSSI")) << finestra << rifiuto.toStdString();
    EXPECT_TRUE(rifiuto.contains("PC-UFFICIO")) << finestra << rifiuto.toStdString();
    if (tx1) tx1->rollback();
    // Let go before the close: the server ends a closed session on its own time.
    first.UnlockAll();
    first.close();
    // Once the first has finished, the second gets the article.
    db::Transaction tx3(second);
    EXPECT_NO_THROW(mg::BloccaArticolo(second, m, art)) << finestra;
  }
}

TEST_F(AtomicitaTest, ALayerWhoseDetailAnotherWorkstationHoldsIsNotEmptiedHalfway) {
  // The unload of side "O" empties the layer, which goes with its detail row; another
  // workstation holds that row: the whole line is refused, its holder named.
  const long art = articolo("TIENI");
  const qlonglong l = strato(art, test::St(5, 0, 5, 10, 0));
  dettaglio(art, l, "C", 600, 5);
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "O"}, {"RICARSCON", 0}});
  const test::Giacenza prima = giacenza(art);
  const qlonglong riga = valore("SELECT SQZ1 FROM articoli.tbSituaz0 WHERE SQZ = $1", {l}).toLongLong();
  db::ConnectionInfo b = info(articoli);
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(b);
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(articoli) + ".tbSituaz0"), QString::number(riga)});
  IngressoMg in = linea(art, "2", 5, 10, 13, false, 30);
  EsitoMg out;
  EXPECT_EQ(posta(in, out), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().contains("BIANCHI")) << out.errore.errore.lockHolder().join(" ").toStdString();
  EXPECT_EQ(giacenza(art), prima);
  EXPECT_TRUE(righe("SQZ").isEmpty());
  other.execute("SELECT pg_advisory_unlock_all()");
  other.close();
  // Released, the same line posts: layer and detail go together.
  ASSERT_EQ(posta(in, out), 0);
  EXPECT_TRUE(strati(art).isEmpty());
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0 WHERE NUMERO = $1", {qlonglong(art)}), 0);
  EXPECT_DOUBLE_EQ(giacenza(art).q, 0);
  EXPECT_DOUBLE_EQ(giacenza(art).i, 0);
}

}  // namespace
