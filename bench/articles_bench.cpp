// How long the article window takes over 100,000 articles: opening the list from
// the menu, and a code search as the user types it, each against the bare libpq
// query that gives the same rows. The window runs offscreen and is driven as a user
// drives it (the menu tool, keys in the code box), so its own code is what is timed.
// Prints each as a ratio (median of several runs) to the bare query.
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

#include "articles/MdArticoli.h"
#include "tests/support/MorvoTest.h"
#include "articles/VisPrdArt.h"
#include "articles/frmPrdArt.h"
#include "core/dictionary/MdDiz.h"
#include "core/mainwindow/Principale.h"
#include "core/startup/CollForm.h"
#include "core/startup/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "tests/support/TestCluster.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

constexpr int kArticles = 100000;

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

PGconn* bare(const db::ConnectionInfo& i) {
  const db::LibpqParams p = db::ToLibpq(i);
  std::vector<const char*> k, v;
  for (int n = 0; n < p.keys.size(); ++n) {
    k.push_back(p.keys[n].constData());
    v.push_back(p.values[n].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  return PQconnectdbParams(k.data(), v.data(), 0);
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

// Typing `code` into the code box key by key, `runs` times (the box emptied before
// each): the median time of each key, that is of the search it runs, and the list's
// statement after it.
struct Battute {
  std::vector<double> ms;
  QStringList sql;
};
Battute digitaCodice(frmPrdArt* w, const QString& code, int runs) {
  MaskEdBox* b = w->MaskEdBox52;
  b->setFocus();
  std::vector<std::vector<double>> t(code.size());
  Battute out;
  for (int r = 0; r < runs; ++r) {
    {
      QSignalBlocker quiet(b);
      b->clear();
    }
    out.sql.clear();
    for (int k = 0; k < code.size(); ++k) {
      QElapsedTimer e;
      e.start();
      QTest::keyClick(b, code.at(k).toLatin1());
      t[k].push_back(double(e.nsecsElapsed()) / 1e6);
      out.sql << w->DatArticol->Recordset()->Source();
    }
  }
  for (auto& k : t) {
    std::sort(k.begin(), k.end());
    out.ms.push_back(k[k.size() / 2]);
  }
  return out;
}

// The lines of one way of searching: the first key, the slowest, the last (the whole
// code) and all the keys together, each against its bare query.
void stampaBattute(const QString& code, const std::vector<double>& win, const std::vector<double>& lib) {
  const size_t last = win.size() - 1;
  const size_t slow = size_t(std::max_element(win.begin(), win.end()) - win.begin());
  double wsum = 0, lsum = 0;
  for (size_t k = 0; k < win.size(); ++k) {
    wsum += win[k];
    lsum += lib[k];
  }
  const auto line = [](const QString& what, double l, double w) {
    std::printf("  %-34s libpq %8.2f ms  window %8.2f ms  ratio %.2f\n", qPrintable(what), l, w, w / l);
  };
  line(QStringLiteral("code search, first key \"%1\"").arg(code.left(1)), lib[0], win[0]);
  line(QStringLiteral("code search, slowest key \"%1\"").arg(code.left(int(slow) + 1)), lib[slow], win[slow]);
  line(QStringLiteral("code search, whole code"), lib[last], win[last]);
  line(QStringLiteral("typing the %1 keys, in all").arg(win.size()), lsum, wsum);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString name = test::CreateTestDatabase();
  int problems = 0;
  {
    Installazione inst(name);
    const db::ConnectionInfo info = test::ClusterInfo(name, QStringLiteral("ARTICOLI"));
    {
      db::Connection admin;
      admin.open(test::ClusterInfo(name));
      test::CreaUtenteTest(admin, QStringLiteral("ROSSI"), QStringLiteral("rossi-2024"));
      db::Connection c;
      c.open(info);
      // Eight families of hardware, their codes "VITE-000008" ..., the counters of warehouse 1.
      c.executeScript(QStringLiteral(
          "INSERT INTO tbArticoli (CODICE, CODICE1, DESCRIZION, UNITA_MIS1) "
          "SELECT f || '-' || lpad(g::text, 6, '0'), 'C' || g, f || ' ' || m || ' M' || (g % 24 + 4) || 'X' || (g % 90 + 10), 'PZ.' "
          "FROM generate_series(1, %1) g, LATERAL (SELECT "
          "(ARRAY['VITE','DADO','BULLONE','RONDELLA','STAFFA','TUBO','PIASTRA','CAVO'])[g % 8 + 1] AS f, "
          "(ARRAY['INOX','ZINCATA','OTTONE','NERA','BRUNITA'])[g % 5 + 1] AS m) x;"
          "INSERT INTO tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, NUMERO % 500, NUMERO % 7, NUMERO % 3 FROM tbArticoli;"
          "ANALYZE tbArticoli; ANALYZE tbArt;")
                          .arg(kArticles));
    }
    ConnDiz = std::make_shared<db::Connection>();
    ConnDiz->open(test::ClusterInfo(name, QStringLiteral("DIZIONARI")));
    DizAperto = true;
    PGconn* pc = bare(info);
    const int runs = 7;
    std::unique_ptr<Menu> menu = std::make_unique<Menu>();

    // (a) Opening from the menu with the quick-list switch on: the newest 26 articles.
    CnfAccesso = true;
    QString listSql;
    int listRows = 0;
    const double winOpen = medianOf(runs, [&] {
      QElapsedTimer e;
      e.start();
      frmPrdArt* w = menu->apri();
      const double ms = double(e.nsecsElapsed()) / 1e6;
      if (!w) {
        ++problems;
        return ms;
      }
      listSql = w->DatArticol->Recordset()->Source();
      listRows = w->DatArticol->Recordset()->RecordCount();
      Menu::chiudi(w);
      return ms;
    });
    const double libOpen = median(runs, [&] { bareRows(pc, listSql); });
    const int bareOpenRows = bareRows(pc, listSql);

    // (b) The whole list (quick list off), and one article's code typed into its code
    // box key by key: the list moves to the first article that begins so; the first
    // key matches an eighth of the articles.
    CnfAccesso = false;
    const QString code = QStringLiteral("VITE-050008");
    QElapsedTimer wholeTimer;
    wholeTimer.start();
    frmPrdArt* w = menu->apri();
    const double winWhole = double(wholeTimer.nsecsElapsed()) / 1e6;
    const QString wholeSql = w ? w->DatArticol->Recordset()->Source() : QString();
    const int wholeRows = w ? w->DatArticol->Recordset()->RecordCount() : 0;
    const Battute listKeys = digitaCodice(w, code, runs);
    const bool found = w->DatArticol->Recordset()->Value(QStringLiteral("CODICE")).toString() == code;
    Menu::chiudi(w);
    // The same condition asked bare: the first article in the list's order that
    // begins so, where the window moves.
    std::vector<double> listBare;
    for (int k = 1; k <= code.size(); ++k) {
      const QString sql = QStringLiteral("SELECT tbArticoli.NUMERO FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO WHERE ") +
                          CodiceComeSql(db::QuoteLiteral(code.left(k) + QLatin1Char('%'))) + QStringLiteral(" ORDER BY ") +
                          Minuscolo(frmPrdArt::OrdineConfigurato()) + QStringLiteral(" LIMIT 1");
      listBare.push_back(median(runs, [&] { bareRows(pc, sql); }));
    }

    const double libWhole = median(runs, [&] { bareRows(pc, wholeSql); });

    // The window's own short list: opened empty, filled by the search with the rows
    // of CnfLimitMgTop (26 here).
    CnfFastExe = CnfQrySel = true;
    CnfLimitMgTop = 26;
    QString emptySql;
    const double winEmpty = medianOf(runs, [&] {
      QElapsedTimer e;
      e.start();
      frmPrdArt* f = menu->apri();
      const double ms = double(e.nsecsElapsed()) / 1e6;
      if (!f) {
        ++problems;
        return ms;
      }
      emptySql = f->DatArticol->Recordset()->Source();
      Menu::chiudi(f);
      return ms;
    });
    const double libEmpty = median(runs, [&] { bareRows(pc, emptySql); });
    w = menu->apri();
    const Battute selKeys = digitaCodice(w, code, runs);
    {
      QSignalBlocker quiet(w->MaskEdBox52);
      w->MaskEdBox52->clear();
    }
    QTest::keyClick(w->MaskEdBox52, code.at(0).toLatin1());
    const int key1Rows = w->DatArticol->Recordset()->RecordCount();
    Menu::chiudi(w);
    std::vector<double> selBare;
    for (const QString& sql : selKeys.sql) selBare.push_back(median(runs, [&] { bareRows(pc, sql); }));

    std::printf("%d articles\n", kArticles);
    std::printf("quick-list switch on (CnfAccesso): the window lists %d rows, the bare query %d\n", listRows, bareOpenRows);
    std::printf("  %-34s libpq %8.2f ms  window %8.2f ms  ratio %.2f\n", "open the list from the menu", libOpen, winOpen, winOpen / libOpen);
    std::printf("whole list (quick-list switch off): the window lists %d rows\n", wholeRows);
    std::printf("  %-34s libpq %8.2f ms  window %8.2f ms  ratio %.2f\n", "open the list from the menu (once)",
                libWhole, winWhole, winWhole / libWhole);
    stampaBattute(code, listKeys.ms, listBare);
    if (!found) {
      ++problems;
      std::fprintf(stderr, "the code search did not reach %s\n", qPrintable(code));
    }
    std::printf("fast opening (CnfFastExe, CnfQrySel, CnfLimitMgTop 26): the first key lists %d rows\n", key1Rows);
    std::printf("  %-34s libpq %8.2f ms  window %8.2f ms  ratio %.2f\n", "open the list from the menu", libEmpty, winEmpty, winEmpty / libEmpty);
    stampaBattute(code, selKeys.ms, selBare);
    PQfinish(pc);
    menu.reset();
    ConnDiz.reset();
    db::DrainPool();
    problems += inst.problems;
  }
  test::DropTestDatabase(name);
  test::StopOwnCluster();
  if (problems) std::fprintf(stderr, "%d problems\n", problems);
  return problems != 0;
}
