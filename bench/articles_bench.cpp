// How long the article window takes over 100,000 and 1,000,000 articles, each time
// against the bare query that gives the same rows: the first opening after log-in,
// the quick list, the first screenful of the whole list, the whole list to its last
// row (against libpq fetching the same rows, every value read), the move to a
// whole code typed in the whole list and the first key of the fast opening (against
// the bare index query). The window runs offscreen and is driven as a user drives it
// (the menu tool, keys in the code box), so its own code is what is timed. Window
// and baseline run interleaved, both warmed, in 7 pairs at least; each line prints
// the median times and the median ratio with the spread of the ratios.
// MORVO_BENCH_ARTICLES="100000" measures one size only; MORVO_BENCH_PAIRS the pairs.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <vector>

#include "articles/engine/MdArticoli.h"
#include "tests/support/MorvoTest.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/MdDiz.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/PgCluster.h"
#include "platform/db/Pool.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchSupport.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

using morvo::bench::bare;


// The median of the times (ms) that `f` gives.
template <class F>
double medianOf(int runs, F&& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(f());
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

template <class F>
double median(int runs, F&& f) {
  return medianOf(runs, [&] {
    QElapsedTimer e;
    e.start();
    f();
    return double(e.nsecsElapsed()) / 1e6;
  });
}

// The rows a bare query gives; -1 when it failed.
int bareRows(PGconn* pc, const QString& sql) {
  const QByteArray s = sql.toUtf8();
  PGresult* r = PQexec(pc, s.constData());
  const int n = PQresultStatus(r) == PGRES_TUPLES_OK ? PQntuples(r) : -1;
  if (n < 0) std::fprintf(stderr, "bare query failed: %s\n%s\n", PQresultErrorMessage(r), s.constData());
  PQclear(r);
  return n;
}

// The installation a signed-in user works in, as the article tests set it up: drive C
// in a folder of its own, the dictionary open, every box a failure.
struct Installazione {
  QTemporaryDir dir{QStringLiteral("/tmp/morvo-b-XXXXXX")};
  std::shared_ptr<ScriptedBoxes> boxes = std::make_shared<ScriptedBoxes>();
  int problems = 0;

  explicit Installazione(const QString& database) {
    ResetGlobals();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + QStringLiteral("/settings"));
    sys::ClearDrives();
    sys::SetDrive(QLatin1Char('C'), dir.path());
    sys::SetCurrentDrive(QLatin1Char('C'));
    for (const char* d : {"MORVOW/ALTRO", "MORVOW/DITTE/DITTA001", "MORVOW/IMMAGINI", "MORVOW/CONDIVISA/STAMPE",
                          "MORVOW/CONDIVISA/Temp", "MORVOW/DOCUMENTI"})
      QDir().mkpath(dir.path() + QLatin1Char('/') + QLatin1String(d));
    boxes->onProblem = [this](const QString& p) {
      ++problems;
      std::fprintf(stderr, "unexpected: %s\n", qPrintable(p));
    };
    SetBoxService(boxes);
    OnMissingMessage = [this](int n) {
      ++problems;
      std::fprintf(stderr, "the dictionary seed has no message %d\n", n);
    };
    test::InstallazioneStandard();
    NomeDatabase = database;
    ServerLocaleDir = test::ClusterSocket();
    NomUtente = Fisso(QStringLiteral("ROSSI"), 15);
    qputenv("MORVO_WORKSTATION", "PC-UFFICIO");
    DataLav = QStringLiteral("150324");
    AnnoSfx = QStringLiteral("24");
    CnfAutoCdA = QStringLiteral("NUOVO");
    CnfUmArt = QStringLiteral("PZ. ");
    CnfNnTerm = 1;
    CnfFindA = 1;
    TxtScheda = QStringLiteral("Scheda");
    TxtSchedaDC = QStringLiteral("Scheda (doppio-click)");
  }
  ~Installazione() {
    SetBoxService(nullptr);
    OnMissingMessage = nullptr;
    ResetGlobals();
    sys::LoadDrives();
  }
};

// The main window with the menu command wired, as the program starts it.
struct Menu {
  Principale* main;
  Menu() {
    RegistraArticoli();
    main = new Principale;
    CollForm.Add(main, QStringLiteral("Zero"));
    main->Load();
    main->show();
  }
  ~Menu() {
    CollForm.Clear();
    delete main;
    Principale::CancellaAzioni();
  }
  // A click on "Articoli" in the menu, up to the window shown with its list.
  frmPrdArt* apri() {
    main->ActiveBarPrc->Bands(QStringLiteral("Morvo"))->Tools(QStringLiteral("Articoli"))->Click();
    return qobject_cast<frmPrdArt*>(CollForm.Find(QStringLiteral("Uno")));
  }
  static void chiudi(frmPrdArt* w) {
    QPointer<frmPrdArt> p(w);
    if (p) p->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete p.data();
  }
};

// Pairs of (baseline, window) times, interleaved.
struct Coppie {
  std::vector<double> base, win;
  void add(double b, double w) {
    base.push_back(b);
    win.push_back(w);
  }
};

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

template <class F>
double ms(F&& f) {
  QElapsedTimer e;
  e.start();
  f();
  return double(e.nsecsElapsed()) / 1e6;
}

void stampa(const char* what, const Coppie& c, const char* reach = nullptr) {
  std::vector<double> r;
  for (size_t i = 0; i < c.base.size(); ++i) r.push_back(c.win[i] / c.base[i]);
  std::sort(r.begin(), r.end());
  std::printf("  %-44s base %9.2f ms  window %9.2f ms  ratio %6.2f  (%.2f - %.2f, %zu pairs)%s%s\n", what, mediana(c.base),
              mediana(c.win), mediana(r), r.front(), r.back(), r.size(), reach ? "  reach: " : "", reach ? reach : "");
}

// Types the last character of `code` into the code box holding the rest.
double ultimoTasto(frmPrdArt* w, const QString& code) {
  MaskEdBox* b = w->MaskEdBox52;
  {
    QSignalBlocker quiet(b);
    b->setText(code.left(code.size() - 1));
  }
  return ms([&] { QTest::keyClick(b, code.at(code.size() - 1).toLatin1()); });
}

void aspettaElenco(frmPrdArt* w) {
  while (w->DatArticol->Recordset()->Fetching()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int misura(int articles, int pairs) {
  const QString name = test::CreateTestDatabase();
  int problems = 0;
  {
    Installazione inst(name);
    const db::ConnectionInfo info = test::ClusterInfo(name, QStringLiteral("ARTICOLI"));
    {
      db::Connection admin;
      admin.open(test::ClusterInfo(name));
      test::CreaUtenteTest(admin, QStringLiteral("ROSSI"), QStringLiteral("rossi-2024"));
      // The database runs with the settings of the program's own cluster.
      for (const QString& set : db::PgCluster::ProgramSettings(true))
        admin.execute(QStringLiteral("ALTER DATABASE %1 SET %2").arg(name, set));
      db::Connection c;
      c.open(info);
      c.execute(QStringLiteral("SET statement_timeout = 0"));
      // Eight families of hardware, their codes "VITE-000008" ..., the counters of warehouse 1.
      c.executeScript(QStringLiteral(
          "INSERT INTO tbArticoli (CODICE, CODICE1, DESCRIZION, UNITA_MIS1) "
          "SELECT f || '-' || lpad(g::text, 7, '0'), 'C' || g, f || ' ' || m || ' M' || (g % 24 + 4) || 'X' || (g % 90 + 10), 'PZ.' "
          "FROM generate_series(1, %1) g, LATERAL (SELECT "
          "(ARRAY['VITE','DADO','BULLONE','RONDELLA','STAFFA','TUBO','PIASTRA','CAVO'])[g % 8 + 1] AS f, "
          "(ARRAY['INOX','ZINCATA','OTTONE','NERA','BRUNITA'])[g % 5 + 1] AS m) x;"
          "INSERT INTO tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, NUMERO % 500, NUMERO % 7, NUMERO % 3 FROM tbArticoli;"
          "ANALYZE tbArticoli; ANALYZE tbArt;")
                          .arg(articles));
      // The visibility map up to date, as a working database has it.
      c.execute(QStringLiteral("VACUUM tbArticoli"));
      c.execute(QStringLiteral("VACUUM tbArt"));
    }
    db::DrainPool();
    ConnDiz = std::make_shared<db::Connection>();
    ConnDiz->open(test::ClusterInfo(name, QStringLiteral("DIZIONARI")));
    DizAperto = true;
    PGconn* pc = bare(info);
    std::unique_ptr<Menu> menu = std::make_unique<Menu>();
    std::printf("%d articles\n", articles);

    // The first opening after log-in, the quick list on.
    CnfAccesso = true;
    QString quickSql;
    const double first = ms([&] {
      frmPrdArt* w = menu->apri();
      if (!w) ++problems;
      else quickSql = w->DatArticol->Recordset()->Source();
      Menu::chiudi(w);
    });
    const double firstBase = ms([&] { bareRows(pc, quickSql); });
    std::printf("  %-44s base %9.2f ms  window %9.2f ms  ratio %6.2f  (once)\n", "first opening after log-in (quick list)", firstBase,
                first, first / firstBase);
    Coppie quick;
    for (int i = 0; i < pairs + 1; ++i) {
      const double b = ms([&] { bareRows(pc, quickSql); });
      const double w = ms([&] { Menu::chiudi(menu->apri()); });
      if (i > 0) quick.add(b, w);  // the first pair warms both
    }
    stampa("quick list from the menu", quick, "window within 100 ms at 1,000,000");

    // The whole list: its first screenful, then to its last row.
    CnfAccesso = false;
    QString wholeSql;
    {
      frmPrdArt* w = menu->apri();
      wholeSql = w ? w->DatArticol->Recordset()->Source() : QString();
      if (w) aspettaElenco(w);
      Menu::chiudi(w);
    }
    const QString firstScreen = wholeSql + QStringLiteral(" LIMIT %1").arg(frmPrdArt::kPrimaSchermata);
    Coppie screen, whole;
    int wholeRows = 0, bareWhole = 0;
    const QByteArray wholeText = wholeSql.toUtf8();
    for (int i = 0; i < pairs + 1; ++i) {
      const double b = ms([&] { bareRows(pc, firstScreen); });
      frmPrdArt* w = nullptr;
      const double s1 = ms([&] { w = menu->apri(); });
      const double s2 = w ? s1 + ms([&] { aspettaElenco(w); }) : s1;
      if (w) wholeRows = w->DatArticol->Recordset()->RecordCount();
      Menu::chiudi(w);
      // The same rows in one result, every value read: the least a client does.
      const double p = ms([&] { bareWhole = bench::righeLette(PQexec(pc, wholeText.constData()), wholeText); });
      if (i > 0) {
        screen.add(b, s1);
        whole.add(p, s2);
      }
    }
    stampa("whole list, first screenful", screen, "window within 100 ms at 1,000,000");
    stampa("whole list to its last row (base: libpq)", whole, "within 1.3x");
    if (wholeRows != articles || bareWhole != articles) {
      ++problems;
      std::fprintf(stderr, "the whole list holds %d rows, the bare statement gives %d\n", wholeRows, bareWhole);
    }

    // A whole code typed in the whole list: the server finds the article, the list
    // moves there. Each pair on another article, deep in the list.
    {
      frmPrdArt* w = menu->apri();
      aspettaElenco(w);
      w->MaskEdBox52->setFocus();
      Coppie move;
      for (int i = 0; i < pairs + 1; ++i) {
        const int n = articles - 1 - i * (articles / (pairs + 3));
        const QString code = QStringLiteral("%1-%2")
                                 .arg(QStringList{"VITE", "DADO", "BULLONE", "RONDELLA", "STAFFA", "TUBO", "PIASTRA", "CAVO"}[n % 8])
                                 .arg(n, 7, 10, QLatin1Char('0'));
        const QString sql = QueryElencoArticoli(QStringLiteral("tbArticoli.NUMERO"), QString(),
                                                QStringLiteral(" WHERE ") + CodiceComeSql(db::QuoteLiteral(code + QLatin1Char('%'))),
                                                OrdineArticoli(frmPrdArt::OrdineConfigurato()), 1);
        const double b = ms([&] { bareRows(pc, sql); });
        const double t = ultimoTasto(w, code);
        if (w->DatArticol->Recordset()->Value(QStringLiteral("CODICE")).toString() != code) {
          ++problems;
          std::fprintf(stderr, "the list did not reach %s\n", qPrintable(code));
        }
        if (i > 0) move.add(b, t);
      }
      Menu::chiudi(w);
      stampa("whole list, move to a whole code", move, "within 2x");
    }

    // The fast opening: empty until the first key, which lists CnfLimitMgTop articles.
    CnfFastExe = CnfQrySel = true;
    CnfLimitMgTop = 26;
    {
      frmPrdArt* w = menu->apri();
      w->MaskEdBox52->setFocus();
      Coppie key;
      const QString keys = QStringLiteral("VDBRSTPC");
      for (int i = 0; i < pairs + 1; ++i) {
        const QString k = keys.mid(i % keys.size(), 1);
        const double t = ultimoTasto(w, k);
        const QString sql = w->DatArticol->Recordset()->Source();
        const QVariantList params = w->DatArticol->Recordset()->Params();
        QString bound = sql;
        if (!params.isEmpty()) bound.replace(QStringLiteral("$1"), db::QuoteLiteral(params[0].toString()));
        const double b = ms([&] { bareRows(pc, bound); });
        if (w->DatArticol->Recordset()->RecordCount() != 26) ++problems;
        if (i > 0) key.add(b, t);
      }
      Menu::chiudi(w);
      stampa("fast opening, first key", key, "within 2x");
    }
    CnfFastExe = CnfQrySel = false;
    PQfinish(pc);
    menu.reset();
    ConnDiz.reset();
    db::DrainPool();
    problems += inst.problems;
  }
  test::DropTestDatabase(name);
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::RegistraNomi();
  QList<int> sizes{100000, 1000000};
  if (!qEnvironmentVariableIsEmpty("MORVO_BENCH_ARTICLES")) {
    sizes.clear();
    for (const QString& n : qEnvironmentVariable("MORVO_BENCH_ARTICLES").split(QLatin1Char(','))) sizes << n.toInt();
  }
  const int pairs = std::max(7, qEnvironmentVariableIntValue("MORVO_BENCH_PAIRS"));
  int problems = 0;
  for (int n : sizes) problems += misura(n, pairs);
  test::StopOwnCluster();
  if (problems) std::fprintf(stderr, "%d problems\n", problems);
  return problems != 0;
}
