// How long the searches of the line-entry dialog take over 100,000 articles: a code
// search, a description search of three words and the composite code-and-variant
// search, each as the dialog runs it (its list re-queried and shown), against the
// bare libpq statements that give the same rows. The dialog is opened for a
// customer order as the document openers open it and runs offscreen. The two are
// timed in pairs, in alternating order, after both have warmed up; prints the
// median ratio and its spread over the pairs.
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
#include "tests/support/FakeMain.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;

namespace {

using morvo::bench::bare;

constexpr int kArticles = 100000;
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
};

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
      db::Connection c;
      c.open(info);
      // Eight families of hardware with their counters, and a variant on every hundredth.
      c.executeScript(QStringLiteral(
          "INSERT INTO tbArticoli (CODICE, CODICE1, DESCRIZION, UNITA_MIS1) "
          "SELECT f || '-' || lpad(g::text, 6, '0'), 'C' || g, f || ' ' || m || ' M' || (g % 24 + 4) || 'X' || (g % 90 + 10), 'PZ.' "
          "FROM generate_series(1, %1) g, LATERAL (SELECT "
          "(ARRAY['VITE','DADO','BULLONE','RONDELLA','STAFFA','TUBO','PIASTRA','CAVO'])[g % 8 + 1] AS f, "
          "(ARRAY['INOX','ZINCATA','OTTONE','NERA','BRUNITA'])[g % 5 + 1] AS m) x;"
          "INSERT INTO tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, NUMERO % 500, NUMERO % 7, NUMERO % 3 FROM tbArticoli;"
          "INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) SELECT NUMERO, 1, 'RED', 1 FROM tbArticoli WHERE NUMERO % 100 = 0;"
          "ANALYZE tbArticoli; ANALYZE tbArt; ANALYZE tbVarianti;")
                          .arg(kArticles));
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
    const auto apriDc = [&](const QString& dcName, const QString& sql) {
      auto* dc = new DataControl(&ordine, dcName);
      auto rs = std::make_shared<db::Recordset>();
      rs->Open(sql, ditta.info(QStringLiteral("MOVIMENT")));
      dc->SetRecordset(rs);
    };
    apriDc(QStringLiteral("DatMov"), QStringLiteral("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(testata));
    apriDc(QStringLiteral("DatMovv"), QStringLiteral("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = %1").arg(testata));
    CollForm.Add(&ordine, QStringLiteral("Sei"));

    QPointer<frmSeekA> f(new frmSeekA);
    if (PreparaSeekA(f, &ordine, QStringLiteral("6"), QStringLiteral("6"), {}, {}) != 0) ++problems;
    f->show();
    QApplication::processEvents();
    PGconn* pc = bare(info);

    // The statements the dialog sends, taken from its list after a search.
    const auto ultima = [&] { return f->DatSeekA->Recordset()->Source(); };
    const auto parametri = [&] { return f->DatSeekA->Recordset()->Params(); };
    const auto cerca = [&](MaskEdBox* b, const QString& text, const QString& column) {
      b->setText(text);
      f->VerSql(b, column);
    };

    cerca(f->MaskEdBox6, QStringLiteral("BULLONE-0001"), QStringLiteral("CODICE"));
    const QString codeSql = ultima();
    const QVariantList codeParams = parametri();
    const int codeRows = f->DatSeekA->Recordset()->RecordCount();
    cerca(f->MaskEdBox7, QStringLiteral("VITE INOX M12"), QStringLiteral("DESCRIZION"));
    const QString descSql = ultima();
    const QVariantList descParams = parametri();
    const int descRows = f->DatSeekA->Recordset()->RecordCount();

    // The composite search of an article code followed by its variant.
    CnfFindA = 4;
    const QString composito = QStringLiteral("VITE-000800RED");
    f->MaskEdBox11->setText(composito);
    f->VerSqlMask11();
    const int compRows = f->DatSeekA->Recordset()->RecordCount();
    const CondizioneSql longest = SqlCodicePiuLungo(composito, QString(), QStringLiteral("DESCRIZION"));
    const QVariant numeroComposto = f->Articolo() ? f->Articolo()->Value(QStringLiteral("NUMERO")) : QVariant();
    const QString variantSql = QStringLiteral(
        "SELECT NUMERO FROM tbVarianti WHERE NUMERO = $1 AND (rtrim(CAST(CODICE AS text)) LIKE $2 OR rtrim(VAR) LIKE $2) LIMIT 1");

    const Misura misure[] = {
        {"code search", [&] { cerca(f->MaskEdBox6, QStringLiteral("BULLONE-0001"), QStringLiteral("CODICE")); },
         [&] { return bench::leggi(pc, codeSql, codeParams); }},
        {"description, three words", [&] { cerca(f->MaskEdBox7, QStringLiteral("VITE INOX M12"), QStringLiteral("DESCRIZION")); },
         [&] { return bench::leggi(pc, descSql, descParams); }},
        {"composite code + variant",
         [&] {
           f->MaskEdBox11->setText(composito);
           f->VerSqlMask11();
         },
         [&] {
           int n = bench::leggi(pc, longest.sql, longest.params);
           n += bench::leggi(pc, variantSql, {numeroComposto, QStringLiteral("RED%")});
           return n;
         }},
    };
    std::printf("Line-entry dialog searches over %d articles, as a ratio to the bare statements (median of %d pairs)\n", kArticles,
                kPairs);
    std::printf("  rows: code %d, description %d, composite %d\n", codeRows, descRows, compRows);
    if (codeRows <= 0 || descRows <= 0 || compRows != 1) ++problems;
    for (const Misura& m : misure) {
      CnfFindA = QString(m.what).startsWith(QLatin1String("composite")) ? 4 : 1;
      const auto ours = [&] { return bench::perChiamata(kCalls, m.ours); };
      const auto theirs = [&] {
        return bench::perChiamata(kCalls, [&] {
          if (m.theirs() < 0) ++problems;
        });
      };
      const bench::Serie serie = bench::alterna(kPairs, kWarm, ours, theirs);
      std::vector<double> ratios = serie.ratio;
      std::sort(ratios.begin(), ratios.end());
      std::printf("  %-26s bare %8.2f ms  dialog %8.2f ms  ratio %.2f (spread %.2f to %.2f)\n", m.what, bench::median(serie.base),
                  bench::median(serie.ours), bench::median(ratios), ratios.front(), ratios.back());
    }
    PQfinish(pc);
    if (f) f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CollForm.Clear();
    delete main;
  }
  return ditta.esito();
}
