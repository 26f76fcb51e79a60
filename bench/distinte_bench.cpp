// Two works of the bill-of-materials editor against the bare SQL doing the same.
//
// 1. Opening the card of the top bill of a five-level structure (15 lines a bill, 3
//    of them sub-assemblies with a bill of their own: 1,815 lines in all) and then
//    building its tree (three levels of lines and the 10 phases of its work sheet),
//    in the editor as the user opens them (the head's record lock, the head, its
//    lines and phases, then the tree window filled; the window closed at once),
//    against one recursive CTE through libpq that reads the same head, the same three
//    levels of lines and the phases, every value read.
// 2. "Aggiorna Articoli" of the component management over 2,000 listed bills of 20
//    lines each (the heads and every line refreshed from the article master, one
//    transaction), against one UPDATE ... FROM tbArticoli of the same lines. Before
//    every run the lines' descriptions are spoilt again; both sides are checked to
//    leave the same lines.
//
// The pairs are interleaved (the side that goes first alternates) after warm-up runs
// of each; prints the median of the ratios and their spread.
//
// MORVO_BENCH_PAIRS=n: n pairs (at least 7; 9 unless told). MORVO_BENCH_ALBERI=n: only
// the card and its tree, n times, not against the bare side (for a profile of the
// program): the medians of the card's and the tree's times, and of the time the
// program's thread worked in each, are printed.
// MORVO_BENCH_SOLO_ALBERO=1: the card and its tree measured, "Aggiorna Articoli" not.
// MORVO_BENCH_LOG=file: the server logs every statement of the runs with its plan and
// the time of each step (auto_explain), copied to that file at the end.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <cstdio>
#include <ctime>
#include <libpq-fe.h>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "engineering/engine/MdCompDist.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "lookup/windows/frmDetPnf.h"
#include "platform/forms/Modal.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kRighe = 15;   // lines a bill of the structure
constexpr int kSotto = 3;    // of which sub-assemblies
constexpr int kLivelli = 5;  // bills' levels
constexpr int kDistinte = 2000;
constexpr int kRigheLista = 20;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  const int kPairs = qEnvironmentVariableIsEmpty("MORVO_BENCH_PAIRS") ? 9 : std::max(7, qEnvironmentVariableIntValue("MORVO_BENCH_PAIRS"));
  const int soloAlberi = qEnvironmentVariableIntValue("MORVO_BENCH_ALBERI");
  const QString logServer = qEnvironmentVariable("MORVO_BENCH_LOG");
  const bool soloAlbero = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO_ALBERO") != 0;
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  DataLav = QStringLiteral("150326");
  NomUtente = Fisso(QStringLiteral("ADMIN"), 15);
  CnfNnTerm = 1;
  TxtScheda = QStringLiteral("Scheda");
  TxtSchedaDC = QStringLiteral("Scheda (doppio-click)");

  // ---- The five-level structure -----------------------------------------------------------
  // Bill k (1 the top) has lines 1..15; its lines 1..3 are the bills 3k-1, 3k, 3k+1.
  int bills = 0;
  for (int l = 0, n = 1; l < kLivelli; ++l, n *= kSotto) bills += n;
  const int leaves = bills * kRighe;
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DIST) "
      "SELECT g, 'ST-' || lpad(g::text, 5, '0'), 'STRUTTURA ' || g, 'PZ.', CASE WHEN g <= %1 THEN 1 ELSE 0 END "
      "FROM generate_series(1, %1 + %2) g;"
      "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbDist (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, CODSCH, DATAC, DATAI) "
      "SELECT NUMERO, CODICE, DESCRIZION, 'PZ.', CASE WHEN NUMERO = 1 THEN 1 ELSE 0 END, '010126', '010126' "
      "FROM articoli.tbArticoli WHERE NUMERO <= %1;"
      "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DIST, DATA1) "
      "SELECT h.NUMERO, c.n, a.CODICE, a.DESCRIZION, 'PZ.', r, a.DIST, '010126' FROM articoli.tbDist h, generate_series(1, %3) r, "
      "LATERAL (SELECT CASE WHEN r <= %4 AND %4 * h.NUMERO - %4 + 1 + r <= %1 THEN %4 * h.NUMERO - %4 + 1 + r "
      "ELSE %1 + (h.NUMERO * %3 + r) %% %2 + 1 END AS n) c JOIN articoli.tbArticoli a ON a.NUMERO = c.n;"
      "INSERT INTO articoli.tbCC (CODICE, DESCRIZION, UNITA_MIS1, COSTOL1) VALUES (1, 'TAGLIO', 'ORE', 50);"
      "INSERT INTO articoli.tbFas (CODICE, DESCRIZION) VALUES (1, 'CICLO');"
      "INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC) "
      "SELECT 1, 1, 'TAGLIO ' || g, 'ORE', g FROM generate_series(1, 10) g;"
      "ANALYZE articoli.tbArticoli; ANALYZE articoli.tbDist; ANALYZE articoli.tbDistt; ANALYZE articoli.tbFass")
      .arg(bills).arg(leaves).arg(kRighe).arg(kSotto).replace(QStringLiteral("%%"), QStringLiteral("%")));
  const int righe = admin.execute(QStringLiteral("SELECT count(*) FROM articoli.tbDistt")).value(0, 0).toInt();
  if (righe != bills * kRighe) ++problems;

  if (!logServer.isEmpty()) {
    db::Connection su;
    su.open(test::ClusterAdminInfo(ditta.info().database));
    su.execute(QStringLiteral("ALTER DATABASE %1 SET session_preload_libraries = 'auto_explain'").arg(ditta.info().database));
    for (const char* o : {"auto_explain.log_min_duration = 0", "auto_explain.log_analyze = on", "auto_explain.log_buffers = on",
                          "auto_explain.log_nested_statements = on", "log_min_duration_statement = 0"})
      su.execute(QStringLiteral("ALTER DATABASE %1 SET %2").arg(ditta.info().database, QString::fromLatin1(o)));
  }
  const auto copiaLog = [&] {
    if (logServer.isEmpty()) return;
    QFile::remove(logServer);
    QFile::copy(test::ClusterSocket() + QStringLiteral("/server.log"), logServer);
  };

  RegistraDistinte();
  auto* main = new Principale;
  CollForm.Add(main, QStringLiteral("Zero"));
  main->Load();
  main->show();
  main->ActiveBarPrc->Bands(QStringLiteral("Morvo"))->Tools(QStringLiteral("Distinte Basi"))->Click();
  QPointer<frmPrdDist> w = qobject_cast<frmPrdDist*>(CollForm.Find(QStringLiteral("Quattrocento")));
  if (!w) {
    std::fprintf(stderr, "the bill-of-materials editor did not open\n");
    return 1;
  }
  int nodi = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* t = qobject_cast<frmDetPnf*>(d)) {
      nodi = 0;
      for (QTreeWidgetItemIterator it(t->TreeView1); *it; ++it) ++nodi;
    }
    d->reject();
  });
  const auto lascia = [&] {
    if (w->SSTab1->currentIndex() != 0) w->SSTab1->SetTab(0);
    db::Recordset& list = *w->DatDistCtl->Recordset();
    list.MoveFirst();
    list.Find(QStringLiteral("NUMERO = 1"));
    if (list.Eof()) ++problems;
    QApplication::processEvents();
  };
  // The tree: the root, two groups, three levels of lines (15 + 45 + 135) and 10 phases.
  const int attesi = 3 + kRighe + kRighe * kSotto + kRighe * kSotto * kSotto + 10;
  const auto entraEAlbero = [&] {
    w->SSTab1->SetTab(1);
    if (!w->LockFlag() || w->DatDisttCtl->Recordset()->RecordCount() != kRighe || w->DatDisttL->Recordset()->RecordCount() != 10)
      ++problems;
    w->StrumentoRighe("Diagramma")->Click();
    if (nodi != attesi) ++problems;
  };
  PGconn* pa = bare(ditta.info(QStringLiteral("ARTICOLI")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const QString cte = QStringLiteral(
      "WITH RECURSIVE h AS (SELECT NUMERO, CODICE, DESCRIZION, CODSCH, ORD FROM tbDist WHERE NUMERO = $1 FOR UPDATE), "
      "l(livello, SQZ, NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ASSIEME, DIST) AS ("
      "SELECT 1, d.SQZ, d.NUMERO, d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, d.QUANTITA, d.ASSIEME, d.DIST FROM tbDistt d "
      "WHERE d.NUMERO = $1 UNION ALL SELECT l.livello + 1, d.SQZ, d.NUMERO, d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, "
      "d.QUANTITA, d.ASSIEME, d.DIST FROM l JOIN tbDistt d ON d.NUMERO = l.NUMERO1 WHERE l.DIST = 1 AND l.livello < 3) "
      "SELECT 'T', NULL::int, h.NUMERO, NULL::int, h.CODICE, h.DESCRIZION, NULL, NULL::float8, h.ORD, h.CODSCH FROM h "
      "UNION ALL SELECT 'L', livello, NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ASSIEME, DIST FROM l "
      "UNION ALL SELECT 'F', f.SQZ, f.CODICE, f.CODICE_CC, NULL, f.DESCRIZ_CC, f.UNITA_MIS1, f.QUANT_CC, NULL, NULL "
      "FROM tbFass f JOIN h ON f.CODICE = h.CODSCH");
  const auto nudo = [&] {
    if (!bareExec(pa, "BEGIN")) ++problems;
    if (leggi(pa, cte, {1}) != attesi - 2) ++problems;
    if (!bareExec(pa, "COMMIT")) ++problems;
  };
  // the editor and the main window closed as the user leaves them
  const auto chiudi = [&] {
    lascia();
    w->close();
    delete w.data();
    SetModalHook(nullptr);
    CollForm.Clear();
    delete main;
    Principale::CancellaAzioni();
  };
  if (soloAlberi > 0) {
    // The card and the tree apart, each with the time the program's own thread spent
    // working in it (the rest is the server's and the wait for it).
    const auto lavoro = [] {
      timespec t{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    std::vector<double> scheda, schedaCpu, albero, alberoCpu;
    for (int i = 0; i < soloAlberi; ++i) {
      lascia();
      const double c0 = lavoro();
      scheda.push_back(ms([&] { w->SSTab1->SetTab(1); }));
      const double c1 = lavoro();
      if (!w->LockFlag() || w->DatDisttCtl->Recordset()->RecordCount() != kRighe || w->DatDisttL->Recordset()->RecordCount() != 10)
        ++problems;
      const double c2 = lavoro();
      albero.push_back(ms([&] { w->StrumentoRighe("Diagramma")->Click(); }));
      alberoCpu.push_back(lavoro() - c2);
      schedaCpu.push_back(c1 - c0);
      if (nodi != attesi) ++problems;
    }
    std::printf("card %.2f ms (its own thread %.2f ms), tree %.2f ms (%.2f ms); medians of %d\n", median(scheda), median(schedaCpu),
                median(albero), median(alberoCpu), soloAlberi);
    chiudi();
    PQfinish(pa);
    copiaLog();
    return ditta.esito();
  }
  const Serie s = pairs(kPairs, lascia, entraEAlbero, nudo);
  // Where the time goes: the card and the tree apart, with the round trips of each on
  // the editor's connections (the card's lock connection and the list's).
  std::vector<double> tScheda, tAlbero;
  qint64 giriScheda = 0, giriAlbero = 0;
  for (int i = 0; i < kPairs; ++i) {
    lascia();
    auto lista = Catalogo::Articoli().connessione();
    const qint64 g0 = lista->roundTrips() + (w->Connessione() != lista ? w->Connessione()->roundTrips() : 0);
    tScheda.push_back(ms([&] { w->SSTab1->SetTab(1); }));
    const auto cn = w->Connessione();
    const qint64 g1 = lista->roundTrips() + (cn != lista ? cn->roundTrips() : 0);
    tAlbero.push_back(ms([&] { w->StrumentoRighe("Diagramma")->Click(); }));
    const qint64 g2 = lista->roundTrips() + (cn != lista ? cn->roundTrips() : 0);
    giriScheda = g1 - g0;
    giriAlbero = g2 - g1;
  }
  chiudi();
  if (soloAlbero) {
    std::printf("the card of the top bill of %d bills in five levels (%d lines) opened and its tree built\n", bills, righe);
    stampa("card and tree against one recursive query", s);
    std::printf("  %-46s card %.2f ms in %lld round trips, tree %.2f ms in %lld round trips (medians; bare side 3)\n",
                "  of which", median(tScheda), qlonglong(giriScheda), median(tAlbero), qlonglong(giriAlbero));
    PQfinish(pa);
    copiaLog();
    return ditta.esito();
  }

  // ---- "Aggiorna Articoli" over 2,000 bills of 20 lines ---------------------------------------
  esegui(admin, QStringLiteral(
      "DELETE FROM articoli.tbDistt; DELETE FROM articoli.tbDist; DELETE FROM articoli.tbFass;"
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DIST, CODDS, LARGHEZZA) "
      "SELECT 100000 + g, 'LS-' || lpad(g::text, 5, '0'), 'LISTA ' || g, 'NR.', CASE WHEN g <= %1 THEN 1 ELSE 0 END, "
      "CASE WHEN g %% 2 = 0 THEN 'DS-' || g ELSE '' END, g %% 7 FROM generate_series(1, %1 + 1000) g;"
      "INSERT INTO articoli.tbDist (NUMERO, CODICE, DESCRIZION, UNITA_MIS1) "
      "SELECT 100000 + g, 'LS-' || lpad(g::text, 5, '0'), 'VECCHIA', 'NR.' FROM generate_series(1, %1) g;"
      "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA) "
      "SELECT 100000 + g, 100000 + %1 + 1 + (g * 7 + r) %% 1000, 'LS-' || lpad((%1 + 1 + (g * 7 + r) %% 1000)::text, 5, '0'), "
      "'VECCHIA', 'X', r FROM generate_series(1, %1) g, generate_series(1, %2) r;"
      "ANALYZE articoli.tbArticoli; ANALYZE articoli.tbDist; ANALYZE articoli.tbDistt")
      .arg(kDistinte).arg(kRigheLista).replace(QStringLiteral("%%"), QStringLiteral("%")));
  QVector<qlonglong> elenco;
  for (int g = 1; g <= kDistinte; ++g) elenco << 100000 + g;
  const auto guasta = [&] {
    admin.execute(QStringLiteral("UPDATE articoli.tbDistt SET DESCRIZION = 'VECCHIA', UNITA_MIS1 = 'X', CODDS = ''"));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("articoli.tbDistt"),
                    QStringLiteral("SQZ, DESCRIZION, UNITA_MIS1, DIST, ASSIEME, CODDS, CODDSSP, CODDSVR"), QStringLiteral("SQZ"));
  };
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("ARTICOLI")));
  const ContestoDitta contesto = ContestoDaGlobali();
  const auto programma = [&] {
    distinte::GestioneComp in;
    in.operazione = distinte::OperazioneComp::AggiornaArticoli;
    in.distinte = elenco;
    const distinte::EsitoComp e = distinte::GestCompDist(cn, contesto, in);
    if (e.rifiuto != 0 || e.righe != kDistinte * kRigheLista) ++problems;
  };
  const QByteArray aggiorna = QStringLiteral(
      "UPDATE tbDistt d SET DESCRIZION = a.DESCRIZION, UNITA_MIS1 = a.UNITA_MIS1, DIST = COALESCE(a.DIST, 0), "
      "ASSIEME = COALESCE(a.ASSIEME, 0), CODDS = CASE WHEN COALESCE(RTrim(a.CODDS), '') <> '' THEN a.CODDS ELSE d.CODDS END, "
      "CODDSSP = CASE WHEN COALESCE(RTrim(a.CODDSSP), '') <> '' THEN a.CODDSSP ELSE d.CODDSSP END, "
      "CODDSVR = CASE WHEN COALESCE(RTrim(a.CODDSVR), '') <> '' THEN a.CODDSVR ELSE d.CODDSVR END "
      "FROM tbArticoli a WHERE d.NUMERO BETWEEN 100001 AND %1 AND a.CODICE = CAST(RTrim(d.CODICE) AS citext)")
                                   .arg(100000 + kDistinte)
                                   .toUtf8();
  const auto nudoAggiorna = [&] {
    if (!bareExec(pa, aggiorna.constData())) ++problems;
  };
  const qint64 giri1 = cn.roundTrips();
  guasta();
  programma();
  const qint64 giriAgg = cn.roundTrips() - giri1;
  const Serie u = pairsStessoStato(kPairs, guasta, programma, nudoAggiorna, stato, "refresh from the articles", problems);

  std::printf("the card of the top bill of %d bills in five levels (%d lines) opened and its tree built\n", bills, righe);
  stampa("card and tree against one recursive query", s);
  std::printf("  %-46s card %.2f ms in %lld round trips, tree %.2f ms in %lld round trips (medians; bare side 3)\n",
              "  of which", median(tScheda), qlonglong(giriScheda), median(tAlbero), qlonglong(giriAlbero));
  std::printf("\"Aggiorna Articoli\" over %d bills of %d lines\n", kDistinte, kRigheLista);
  stampa("refresh against one UPDATE ... FROM", u);
  std::printf("  %-46s %lld round trips (bare side 1)\n", "  round trips of one run", qlonglong(giriAgg));
  PQfinish(pa);
  copiaLog();
  return ditta.esito();
}
