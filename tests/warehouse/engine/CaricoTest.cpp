// Workstations at work on one server at once, on the demo installation: each, on
// connections of its own under its own user and workstation, creates customer orders
// whose lines take the same few articles in orders of their own, fulfils them into
// delivery notes and invoices, posts further lines on the notes, deletes some notes
// and orders; a bounded number of rounds each. Afterwards the data health check
// reports nothing, every operation that said it committed left its document, no
// operation met a deadlock, and no session is left in a transaction or holding a
// lock. Four workstations here; MORVO_CARICO_POSTAZIONI and MORVO_CARICO_GIRI set
// the long form (twenty workstations and more rounds).
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <atomic>
#include <mutex>
#include <thread>

#include "accounting/engine/MdPNotaEvas.h"
#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdStrati.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "tests/support/VerificaDati.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/engine/MdPrdPO.h"

using namespace morvo;

namespace {

int daAmbiente(const char* nome, int base) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue(nome, &ok);
  return ok && n > 0 ? n : base;
}

class CaricoTest : public test::MagazzinoDemoTest {
 protected:
  void SetUp() override {
    MagazzinoDemoTest::SetUp();
    // the demo company's VAT code and journal posting
    CnfIvaCod = 1;
    PercIva = 22;
    CnfPNota = admin->execute("SELECT PNOTA FROM anni.tbConf").value(0, 0).toInt() == 1;
    // Many workstations on few articles under the sanitizers: a wait for another
    // operation's transaction is not a refusal here.
    attesaPrima = db::LockWaitMs;
    db::LockWaitMs = 60000;
    db::PausaStallo = [this] { ++stalli; };
  }
  void TearDown() override {
    db::PausaStallo = nullptr;
    db::LockWaitMs = attesaPrima;
    MagazzinoTest::TearDown();
  }
  int attesaPrima = 0;

 public:
  std::atomic<int> stalli{0};
};

// One workstation's work: its connections, its documents and what went wrong.
struct Postazione {
  db::ConnectionInfo articoli;
  QString moviment;
  ContestoDitta ditta;
  QVector<long> pool;
  QRandomGenerator caso;
  QStringList errori;
  QVector<qlonglong> ordiniTenuti, noteTenute, noteTolte, ordiniTolti, fatture;

  void errore(const QString& cosa, const Errore& e) {
    errori.append(QStringLiteral("%1: %2 [%3] %4")
                      .arg(articoli.applicationName, cosa,
                           e.errore.providerErrors().isEmpty() ? QString() : e.errore.providerErrors().first().sqlState,
                           e.errore.description() + QLatin1Char(' ') + e.sezione));
  }
  // Some articles of the pool, in an order of their own.
  QVector<long> righe(int n) {
    QVector<long> r = pool;
    for (int i = int(r.size()) - 1; i > 0; --i) std::swap(r[i], r[int(caso.bounded(i + 1))]);
    return r.mid(0, n);
  }

  qlonglong ordine() {
    db::Connection cn;
    cn.open(info(moviment));
    const DocumentoPO d = CreaDocumentoPO(cn, ditta, 6, false);
    // the customer of the demo's open order, with its payment
    cn.execute("UPDATE moviment.tbMovOC h SET CODICE_CF = s.CODICE_CF, NOMIN_CF = s.NOMIN_CF, CODICE_PAG = s.CODICE_PAG "
               "FROM moviment.tbMovOC s WHERE s.NUMERO::text = '10' AND h.NUMERO_DOC = $1",
               {d.numeroDoc});
    return d.numeroDoc;
  }
  db::ConnectionInfo info(const QString& catalogo) const {
    db::ConnectionInfo i = articoli;
    i.catalog = catalogo;
    return i;
  }
  // The order's lines, each as the line entry posts it: a transaction of its own.
  bool postaOrdine(qlonglong doc, const QVector<long>& articoliRighe) {
    auto testa = std::make_shared<db::Recordset>();
    testa->OpenParams("SELECT * FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}, info(moviment));
    testa->MoveFirst();
    for (long a : articoliRighe) {
      IngressoMg in;
      in.riga.articolo = a;
      in.riga.codiceChiamante = QStringLiteral("6");
      in.riga.quantita = 1 + int(caso.bounded(3));
      in.riga.prezzoListino = Denaro::Di(10);
      in.riga.netto = Denaro::Di(10);
      in.riga.cambio = 1;
      in.riga.condizioneFornitore = 1;
      in.riga.listino = 1;
      in.risposte = test::TuttiSi({246, 248, 249}, 4);
      EsitoMg out;
      int r = -1;
      {
        auto cn = db::Acquire(articoli);
        db::Transaction tx(*cn);
        mg::PercorsoOperazione(*cn, moviment);
        auto rows = std::make_shared<db::Recordset>();
        rows->OpenParams("SELECT * FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc}, cn);
        if (rows->RecordCount() > 0) {
          rows->MoveLast();
          rows->MoveNext();
        }
        r = EsegueMg(*cn, ditta, *testa, *rows, in, out);
        if (r == 0) tx.commit();
      }
      if (r != 0) {
        errore(QStringLiteral("order line %1").arg(a), out.errore);
        return false;
      }
    }
    // the totals, as the window computes them once the lines are in
    testa->Requery();
    testa->MoveFirst();
    db::Connection cn;
    cn.open(info(moviment));
    Denaro acquisto, imponibile, iva;
    Errore e;
    if (CalcolaDocPO(cn, ditta, 6, *testa, acquisto, imponibile, iva, e) != 0) {
      errore(QStringLiteral("order totals %1").arg(doc), e);
      return false;
    }
    return true;
  }
  qlonglong evadi(qlonglong ordine, int opzione) {
    db::Connection cn;
    cn.open(articoli);
    RichiestaEvasDoc r;
    r.sorgente = 6;
    r.numeroDoc = ordine;
    r.chiamante = QStringLiteral("Ordini Cliente");
    r.opzione = opzione;
    r.data = QStringLiteral("100326");
    r.dataReg = QStringLiteral("100326");
    r.rifDoc = QStringLiteral("CARICO");
    if (opzione == 1) r.causa = 5;
    // an invoice is posted in the journal in the same transaction, as the window has it
    r.posta = PostaEvasione;
    r.risposte = test::TuttiSi({249, 1542}, 4);
    EsitoEvasDoc out;
    if (EvasDoc(cn, ditta, r, out) != 0) {
      Errore e = out.errore;
      if (!e.presente()) e.sezione = out.avvisi.join(QLatin1Char(' ')) + QStringLiteral(" message %1 question %2").arg(out.rifiuto).arg(out.domanda);
      errore(QStringLiteral("fulfilment of %1").arg(ordine), e);
      return 0;
    }
    return out.numeroDoc;
  }
  bool postaNota(qlonglong nota, const QVector<long>& articoliRighe) {
    db::Recordset testa;
    testa.OpenParams("SELECT * FROM bolle.tbMov26 WHERE NUMERO_DOC = $1", {nota}, info(QStringLiteral("BOLLE")));
    testa.MoveFirst();
    QVector<IngressoMg> righe;
    for (long a : articoliRighe) {
      IngressoMg in;
      in.riga.articolo = a;
      in.riga.quantita = 1;
      in.riga.prezzoListino = Denaro::Di(10);
      in.riga.netto = Denaro::Di(10);
      in.riga.cambio = 1;
      in.riga.condizioneFornitore = 1;
      in.riga.listino = 1;
      in.risposte = test::TuttiSi({246, 248, 249}, 4);
      righe.append(in);
    }
    EsitoMg out;
    if (PostaRigheMov(articoli, ditta, 12, QString(), testa, righe, out) != 0) {
      errore(QStringLiteral("note lines %1").arg(nota), out.errore);
      return false;
    }
    testa.Requery();
    testa.MoveFirst();
    db::Connection cn;
    cn.open(info(QStringLiteral("BOLLE")));
    Denaro costo, imponibile, iva;
    Errore e;
    if (CalcolaDocMov(cn, ditta, 12, QString(), testa, costo, imponibile, iva, e) != 0) {
      errore(QStringLiteral("note totals %1").arg(nota), e);
      return false;
    }
    return true;
  }
  bool cancellaNota(qlonglong nota) {
    IngressoCanc in;
    in.risposte = test::TuttiSi({76, 249}, 2);
    EsitoCancMov out;
    if (CancMov(articoli, ditta, 12, QString(), nota, in, out) != 0) {
      Errore e = out.errore;
      if (!e.presente()) e.sezione = QStringLiteral("refused %1 question %2").arg(out.rifiuto).arg(out.domanda);
      errore(QStringLiteral("note deletion %1").arg(nota), e);
      return false;
    }
    return true;
  }
  bool cancellaOrdine(qlonglong ordine) {
    IngressoCanc in;
    EsitoCanc out;
    QStringList file;
    if (CancellaDocumentoPO(articoli, ditta, 6, ordine, in, out, file) != 0) {
      Errore e = out.errore;
      if (!e.presente()) e.sezione = out.avvisi.join(QLatin1Char(' ')) + QStringLiteral(" question %1").arg(out.domanda);
      errore(QStringLiteral("order deletion %1").arg(ordine), e);
      return false;
    }
    return true;
  }

  void lavora(int giri) {
    for (int g = 0; g < giri; ++g) {
      // an order fulfilled into a delivery note, further lines on the note, every
      // other note deleted again
      const qlonglong a = ordine();
      if (!postaOrdine(a, righe(5))) continue;
      const qlonglong nota = evadi(a, 1);
      if (nota == 0) continue;
      if (!postaNota(nota, righe(3))) continue;
      if (g % 2 == 1) {
        if (cancellaNota(nota)) noteTolte.append(nota);
      } else {
        noteTenute.append(nota);
      }
      // an order fulfilled into an invoice
      const qlonglong b = ordine();
      if (postaOrdine(b, righe(4))) {
        if (const qlonglong f = evadi(b, 2); f != 0) fatture.append(f);
      }
      // an order deleted with its commitment
      const qlonglong c = ordine();
      if (postaOrdine(c, righe(4))) {
        if (g % 2 == 0) {
          if (cancellaOrdine(c)) ordiniTolti.append(c);
        } else {
          ordiniTenuti.append(c);
        }
      }
    }
  }
};

TEST_F(CaricoTest, WorkstationsAtOnceOnTheSameArticlesMeetNoDeadlockAndLeaveTheDataWhole) {
  const int postazioni = daAmbiente("MORVO_CARICO_POSTAZIONI", 4), giri = daAmbiente("MORVO_CARICO_GIRI", 3);
  // the hot articles: a few with stock on hand and no bill of materials
  QVector<long> pool;
  {
    const db::Result r = admin->execute(
        "SELECT a.NUMERO FROM articoli.tbArticoli a JOIN articoli.tbArt k ON k.NUMERO = a.NUMERO "
        "WHERE COALESCE(a.DIST, 0) = 0 AND k.QUANTITA >= 20 ORDER BY a.NUMERO LIMIT 6");
    for (int i = 0; i < r.rows(); ++i) pool.append(long(r.value(i, 0).toLongLong()));
  }
  ASSERT_GE(pool.size(), 5) << "the demo has too few articles with stock";
  // the stock the work will need
  admin->execute("UPDATE articoli.tbSituaz SET QUANTITA = QUANTITA + 100000 WHERE SQZ IN (SELECT min(SQZ) FROM articoli.tbSituaz "
                 "WHERE NUMERO = ANY(CAST($1 AS integer[])) AND QUANTITA > 0 GROUP BY NUMERO)",
                 {db::ArrayText(QVector<qlonglong>(pool.begin(), pool.end()))});
  admin->execute("UPDATE articoli.tbArt k SET QUANTITA = (SELECT sum(QUANTITA) FROM articoli.tbSituaz s WHERE s.NUMERO = k.NUMERO) "
                 "WHERE NUMERO = ANY(CAST($1 AS integer[]))",
                 {db::ArrayText(QVector<qlonglong>(pool.begin(), pool.end()))});
  ASSERT_EQ(test::VerificaDati(*admin), "") << "the demo before the work";

  const ContestoDitta d = ditta();
  std::vector<std::unique_ptr<Postazione>> p;
  for (int i = 0; i < postazioni; ++i) {
    auto x = std::make_unique<Postazione>();
    x->articoli = info(articoli);
    x->articoli.applicationName = db::ApplicationName(QStringLiteral("UTENTE%1").arg(i + 1), QStringLiteral("PC-%1").arg(i + 1));
    x->moviment = moviment;
    x->ditta = d;
    x->pool = pool;
    x->caso.seed(quint32(1000 + i));
    p.push_back(std::move(x));
  }
  std::vector<std::thread> t;
  for (auto& x : p) t.emplace_back([&x, giri] { x->lavora(giri); });
  for (auto& x : t) x.join();

  QStringList errori;
  for (const auto& x : p) errori += x->errori;
  EXPECT_TRUE(errori.isEmpty()) << errori.join('\n').toStdString();
  EXPECT_EQ(stalli.load(), 0) << "operations met a deadlock and ran again";
  // every commit reported is there, every deletion reported is gone
  for (const auto& x : p) {
    SCOPED_TRACE(x->articoli.applicationName.toStdString());
    for (qlonglong n : x->noteTenute) EXPECT_GT(conta("SELECT count(*) FROM bolle.tbMovv26 WHERE NUMERO_DOC = $1", {n}), 0) << n;
    for (qlonglong n : x->noteTolte) EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov26 WHERE NUMERO_DOC = $1", {n}), 0) << n;
    for (qlonglong n : x->ordiniTenuti) EXPECT_GT(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {n}), 0) << n;
    for (qlonglong n : x->ordiniTolti) EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {n}), 0) << n;
    for (qlonglong n : x->fatture) EXPECT_GT(conta("SELECT count(*) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1", {n}), 0) << n;
    EXPECT_EQ(x->noteTenute.size() + x->noteTolte.size(), giri);
  }
  db::DrainPool();
  EXPECT_EQ(conta("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND state LIKE 'idle in transaction%'"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM pg_locks l JOIN pg_database b ON b.oid = l.database WHERE b.datname = current_database() "
                  "AND l.locktype = 'advisory'"),
            0);
  EXPECT_EQ(test::VerificaDati(*admin), "");
}

}  // namespace
