// How long the searches of the line-entry dialog take over 100,000 and then
// 1,000,000 articles: a code search, a description search of three words (its first
// screenful, which the list shows before the rest comes, with the plan of its
// statement, and the whole list to its end) and the composite code-and-variant search, each as the dialog runs it (its list re-queried
// and shown), against the best plain SQL for the same answer through bare libpq: a
// range read of the code index for the code search, the same three conditions on the
// description's word index, and for the composite search a range read of the codes
// that begin with the article's code (the beginning the dialog has to find) and the
// read of its variant. The dialog keeps its statements prepared on its own
// connection (the database layer keeps them), so the baseline's are prepared once
// too. Each search also prints its statements and round trips on the dialog's
// connection.
// Each pair of sides must give the same rows. The dialog is opened for a customer
// order as the document openers open it and runs offscreen. The two are timed in
// pairs, in alternating order, after both have warmed up; prints the median ratio
// and its spread over the pairs.
#include <libpq-fe.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/engine/MdSeekA.h"
#include "core/engine/ContestoDitta.h"
#include "tests/support/FakeMain.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;

namespace {

using morvo::bench::bare;

constexpr int kSizes[] = {100000, 1000000};
constexpr int kPairs = 11;
constexpr int kWarm = 3;
constexpr int kCalls = 3;

// A customer order that lends its header and rows to the dialog.
class Ordine : public QWidget, public ChiamanteSeekA {
 public:
  QWidget* FinestraChiamante() override { return this; }
};

struct Misura {
  const char* what;
  std::function<void()> ours;
  std::function<int()> theirs;
  std::function<int()> rows;  // the rows of the dialog's list after its search
};

// A statement prepared once on the baseline's connection, then run with its values
// (bench::leggiPreparata).
class Preparata {
 public:
  Preparata(PGconn* pc, const char* name, const QString& sql) : pc_(pc), name_(name) {
    PGresult* r = PQprepare(pc, name, sql.toUtf8().constData(), 0, nullptr);
    ok_ = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok_) std::fprintf(stderr, "bare prepare failed: %s\n%s\n", PQresultErrorMessage(r), qPrintable(sql));
    PQclear(r);
  }
  int operator()(const QVariantList& params) const { return ok_ ? bench::leggiPreparata(pc_, name_, params) : -1; }

 private:
  PGconn* pc_;
  const char* name_;
  bool ok_ = false;
};

// The articles numbered from `from` to `to`: eight families of hardware with their
// counters, and a variant on every hundredth.
QString articoli(int from, int to) {
  return QStringLiteral(
             "INSERT INTO tbArticoli (CODICE, CODICE1, DESCRIZION, UNITA_MIS1) "
             "SELECT f || '-' || lpad(g::text, 7, '0'), 'C' || g, f || ' ' || m || ' M' || (g % 24 + 4) || 'X' || (g % 90 + 10), 'PZ.' "
             "FROM generate_series(%1, %2) g, LATERAL (SELECT "
             "(ARRAY['VITE','DADO','BULLONE','RONDELLA','STAFFA','TUBO','PIASTRA','CAVO'])[g % 8 + 1] AS f, "
             "(ARRAY['INOX','ZINCATA','OTTONE','NERA','BRUNITA'])[g % 5 + 1] AS m) x;"
             "INSERT INTO tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, NUMERO % 500, NUMERO % 7, NUMERO % 3 "
             "FROM tbArticoli WHERE NUMERO BETWEEN %1 AND %2;"
             "INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) SELECT NUMERO, 1, 'RED', 1 FROM tbArticoli "
             "WHERE NUMERO % 100 = 0 AND NUMERO BETWEEN %1 AND %2;"
             "ANALYZE tbArticoli; ANALYZE tbArt; ANALYZE tbVarianti;")
      .arg(from)
      .arg(to);
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchDitta ditta(argc, argv, {.dizionario = true});
  int& problems = ditta.problems;
  {
    DataLav = QStringLiteral("150324");
    CnfQrySel = true;
    CnfFindA = 1;
    const db::ConnectionInfo info = ditta.info(QStringLiteral("ARTICOLI"));
    int testata = 0;
    {
      db::Connection m;
      m.open(ditta.info(QStringLiteral("MOVIMENT")));
      testata = m.execute(QStringLiteral("INSERT INTO tbMovOC (DATA, TIPO_CAUS, CLFR_CAUS, RICARSCON) VALUES ('150324', 'X', 'C', 1) "
                                         "RETURNING NUMERO_DOC"))
                    .value(0, 0)
                    .toInt();
    }
    auto* main = new test::FakeMain;
    CollForm.Add(main, QStringLiteral("Zero"));

    Ordine ordine;
    const auto apriDc = [&](const QString& dcName, const QString& sql, int numeroDoc) {
      auto* dc = new DataControl(&ordine, dcName);
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(sql, {numeroDoc}, ditta.info(QStringLiteral("MOVIMENT")));
      dc->SetRecordset(rs);
    };
    apriDc(QStringLiteral("DatMov"), QStringLiteral("SELECT * FROM tbMovOC WHERE NUMERO_DOC = $1"), testata);
    apriDc(QStringLiteral("DatMovv"), QStringLiteral("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = $1"), testata);
    CollForm.Add(&ordine, QStringLiteral("Sei"));

    QPointer<frmSeekA> f(new frmSeekA);
    if (PreparaSeekA(f, &ordine, QStringLiteral("6"), QStringLiteral("6"), {}, {}) != 0) ++problems;
    f->show();
    QApplication::processEvents();
    PGconn* pc = bare(info);

    const auto cerca = [&](MaskEdBox* b, const QString& text, const QString& column) {
      b->setText(text);
      f->VerSql(b, column);
    };
    const auto righe = [&] { return f->DatSeekA->Recordset()->RecordCount(); };
    const auto composto = [&](const QString& text) {
      f->MaskEdBox11->setText(text);
      f->VerSqlMask11();
    };

    // The best plain statements for the same answers, on the index expressions.
    const QString join = QStringLiteral("tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO");
    const QString code = QStringLiteral("(morvo.testo_ricerca(CAST(tbArticoli.CODICE AS text)) COLLATE \"C\")");
    const QString desc = QStringLiteral("(morvo.testo_ricerca(CAST(tbArticoli.DESCRIZION AS text)) COLLATE \"C\")");
    const Preparata intervallo(pc, "intervallo",
                               QStringLiteral("SELECT * FROM %1 WHERE %2 >= $1 AND %2 < $2 ORDER BY %2").arg(join, code));
    const Preparata parole(pc, "parole",
                           QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE $1 AND %2 LIKE $2 AND %2 LIKE $3 ORDER BY tbArticoli.DESCRIZION")
                               .arg(join, desc));
    // The description's first screenful, as the dialog's list shows it before the rest
    // comes: the hundred articles found and ordered narrow, then read whole with their
    // counters (every article here has its counter row: no check of it).
    const Preparata schermata(
        pc, "schermata",
        QStringLiteral("SELECT * FROM %1 WHERE tbArticoli.NUMERO IN (SELECT a.NUMERO FROM tbArticoli a WHERE %2 LIKE $1 AND %2 LIKE $2 "
                       "AND %2 LIKE $3 ORDER BY a.DESCRIZION, a.NUMERO LIMIT 100) ORDER BY tbArticoli.DESCRIZION, tbArticoli.NUMERO")
            .arg(join, QString(desc).replace(QStringLiteral("tbArticoli."), QStringLiteral("a."))));
    const Preparata primo(pc, "primo",
                          QStringLiteral("SELECT * FROM %1 WHERE %2 >= $1 AND %2 < $2 ORDER BY tbArticoli.DESCRIZION LIMIT 1").arg(join, code));
    const Preparata variante(pc, "variante",
                             QStringLiteral("SELECT NUMERO FROM tbVarianti WHERE NUMERO = $1 AND (rtrim(CAST(CODICE AS text)) LIKE $2 "
                                            "OR rtrim(VAR) LIKE $2) LIMIT 1"));

    const QString codice = QStringLiteral("BULLONE-00001");
    const QString composito = QStringLiteral("VITE-0000800RED");
    int caricati = 0;
    for (const int size : kSizes) {
      {
        db::Connection c;
        c.open(info);
        // A million articles take longer to load than a statement may last.
        c.execute(QStringLiteral("SET statement_timeout = 0"));
        c.executeScript(articoli(caricati + 1, size));
        caricati = size;
      }
      // The dialog searches each size on a connection of its own, as on a company of
      // that size: a prepared statement's choice between one plan for every value and
      // a plan at each run weighs the costs of the runs it has seen, and no company
      // grows tenfold under an open dialog.
      f->CnSeekA.reset();
      db::DrainPool();
      CnfFindA = 4;
      composto(composito);
      const int compRows = righe();
      const QVariant numeroComposto = f->Articolo() ? f->Articolo()->Value(QStringLiteral("NUMERO")) : QVariant();
      const Misura misure[] = {
          {"code search", [&] { cerca(f->MaskEdBox6, codice, QStringLiteral("CODICE")); },
           [&] { return intervallo({QStringLiteral("bullone-00001"), QStringLiteral("bullone-00002")}); }, righe},
          {"description, first screen", [&] { cerca(f->MaskEdBox7, QStringLiteral("VITE INOX M12"), QStringLiteral("DESCRIZION")); },
           [&] { return schermata({QStringLiteral("%vite%"), QStringLiteral("%inox%"), QStringLiteral("%m12%")}); },
           [&] { return f->DatSeekA->Recordset()->FetchedCount(); }},
          {"description, to the end",
           [&] {
             cerca(f->MaskEdBox7, QStringLiteral("VITE INOX M12"), QStringLiteral("DESCRIZION"));
             righe();
           },
           [&] { return parole({QStringLiteral("%vite%"), QStringLiteral("%inox%"), QStringLiteral("%m12%")}); }, righe},
          {"composite code + variant", [&] { composto(composito); },
           [&] {
             const int n = primo({QStringLiteral("vite-0000800"), QStringLiteral("vite-0000801")});
             return n == 1 && variante({numeroComposto, QStringLiteral("RED%")}) == 1 ? 1 : -1;
           },
           righe},
      };
      std::printf("Line-entry dialog searches over %d articles, as a ratio to the best plain SQL (median of %d pairs)\n", size, kPairs);
      {
        // The plan of the description's first screenful, as the dialog sends it.
        const CondizioneSql q = ElencoColonnaSeekA(ContestoDaGlobali(), QStringLiteral("6"), QString(), QStringLiteral("DESCRIZION"),
                                                   QStringLiteral("VITE INOX M12"));
        const QString first = SchermataColonnaSeekA(ContestoDaGlobali(), QStringLiteral("6"), QString(), QStringLiteral("DESCRIZION"),
                                                    QStringLiteral("VITE INOX M12"));
        const int n = PrimaSchermataSeekA(ContestoDaGlobali(), QStringLiteral("DESCRIZION"), QStringLiteral("VITE INOX M12"));
        if (first.isEmpty()) ++problems;
        db::Connection c;
        c.open(info);
        const db::Result plan = c.execute(QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ") + first, q.params);
        std::printf("  the description's first screenful (%d rows):\n", n);
        for (int i = 0; i < plan.rows(); ++i) std::printf("    %s\n", qPrintable(plan.text(i, 0)));
      }
      if (compRows != 1) {
        ++problems;
        std::fprintf(stderr, "the composite search found %d rows\n", compRows);
      }
      for (const Misura& m : misure) {
        CnfFindA = QString(m.what).startsWith(QLatin1String("composite")) ? 4 : 1;
        // Both sides give the same rows, or they measure different work.
        m.ours();
        const int ourRows = m.rows(), bareRows = m.theirs();
        if (ourRows != bareRows || ourRows <= 0) {
          ++problems;
          std::fprintf(stderr, "%s: the dialog shows %d rows, the plain statement %d\n", m.what, ourRows, bareRows);
        }
        const auto ours = [&] { return bench::perChiamata(kCalls, m.ours); };
        const auto theirs = [&] {
          return bench::perChiamata(kCalls, [&] {
            if (m.theirs() < 0) ++problems;
          });
        };
        const bench::Serie serie = bench::alterna(kPairs, kWarm, ours, theirs);
        // What one search sends, once warm.
        const qint64 statements = f->CnSeekA ? f->CnSeekA->statementsRun() : 0;
        const qint64 trips = f->CnSeekA ? f->CnSeekA->roundTrips() : 0;
        m.ours();
        const qint64 perStatements = f->CnSeekA ? f->CnSeekA->statementsRun() - statements : -1;
        const qint64 perTrips = f->CnSeekA ? f->CnSeekA->roundTrips() - trips : -1;
        std::vector<double> ratios = serie.ratio;
        std::sort(ratios.begin(), ratios.end());
        std::printf("  %-26s %5d rows  bare %8.2f ms  dialog %8.2f ms  ratio %.2f (spread %.2f to %.2f), %lld statements in %lld round trips\n",
                    m.what, ourRows, bench::median(serie.base), bench::median(serie.ours), bench::median(ratios), ratios.front(),
                    ratios.back(), perStatements, perTrips);
      }
    }
    PQfinish(pc);
    if (f) f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CollForm.Clear();
    delete main;
  }
  return ditta.esito();
}
