// The report engine over a 10,000-row report grouped on two levels with totals,
// written to PDF, against the bare work: the same query and QPdfWriter drawing the
// same texts at the same places by hand. Pairs run interleaved after a warm-up of
// each; prints the median and spread of both and the ratio.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/sys/Format.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchSupport.h"

using namespace morvo;

namespace {

// Positions and sizes are in 1/1440 inch. byHand repeats this layout as literals (margins, x
// offsets, band heights, labels, formats), so a change here must be made there too, or the two
// sides draw different reports.
const char* kDef = R"(<report name="Vendite">
  <page size="A4" margin-left="720" margin-right="720" margin-top="720" margin-bottom="720"/>
  <font family="Arial" size="8"/>
  <table id="1" name="tbVend" catalog="ARTICOLI" location="tbVend"/>
  <query>SELECT CAT, SUB, CODICE, IMPORTO FROM {tbVend}</query>
  <page-header height="300"><text x="0" y="0" w="3000" h="300" bold="true">ELENCO VENDITE</text></page-header>
  <group name="Cat" by="{tbVend.CAT}">
    <header height="300"><field x="0" y="0" w="3000" h="300" bold="true">{tbVend.CAT}</field></header>
    <footer height="300"><text x="0" y="0" w="3000" h="300">Totale categoria</text>
      <total x="6000" y="0" w="2000" h="300" function="sum" reset="Cat" value="{tbVend.IMPORTO}" format="#,##0.00" align="right"/></footer>
  </group>
  <group name="Sub" by="{tbVend.SUB}">
    <header height="300"><field x="300" y="0" w="3000" h="300">{tbVend.SUB}</field></header>
    <footer height="300"><text x="300" y="0" w="3000" h="300">Totale</text>
      <total x="6000" y="0" w="2000" h="300" function="sum" reset="Sub" value="{tbVend.IMPORTO}" format="#,##0.00" align="right"/></footer>
  </group>
  <detail height="250">
    <field x="600" y="0" w="2000" h="250">{tbVend.CODICE}</field>
    <field x="6000" y="0" w="2000" h="250" format="#,##0.00" align="right">{tbVend.IMPORTO}</field>
  </detail>
  <page-footer height="300"><special x="0" y="0" w="4000" h="300" kind="page-n-of-m">Pagina %1 di %2</special></page-footer>
  <report-footer height="300"><text x="0" y="0" w="3000" h="300">Totale generale</text>
    <total x="6000" y="0" w="2000" h="300" function="sum" value="{tbVend.IMPORTO}" format="#,##0.00" align="right"/></report-footer>
</report>)";

// The same pages drawn by hand: query, group breaks, sums, texts, page numbers.
void byHand(db::Connection& cn, const QString& path) {
  db::Result r = cn.execute("SELECT CAT, SUB, CODICE, IMPORTO FROM articoli.tbVend ORDER BY CAT, SUB");
  // Texts are collected per page before any drawing, because the page footer prints the page
  // count, known only once the last row is placed.
  struct T {
    QRect rect;
    QString text;
    bool bold;
    int align;
  };
  std::vector<std::vector<T>> pages(1);
  // The body ends at 16838 - 720 - 300 = 15818, above the bottom margin and the 300-high page
  // footer.
  const int top = 720, bottom = 16838 - 720 - 300;
  int y = top;
  // x counts from the left margin and y is the current line. Callers advance y themselves, so two
  // texts can share a line.
  auto text = [&](int x, int w, const QString& t, bool bold = false, int align = Qt::AlignLeft) {
    pages.back().push_back(T{QRect(720 + x, y, w, 300), t, bold, align});
  };
  auto header = [&] {
    text(0, 3000, "ELENCO VENDITE", true);
    y += 300;
  };
  // Must run before the texts of a block, since they take their page and y when added. A 250-high
  // detail still fits at y = 15568, as 15568 + 250 is not above 15818; one unit lower starts a new
  // page with its header.
  auto need = [&](int h) {
    if (y + h > bottom) {
      pages.emplace_back();
      y = top;
      header();
    }
  };
  header();
  QString cat, sub;
  double sumCat = 0, sumSub = 0, all = 0;
  auto footSub = [&] {
    need(300);
    text(300, 3000, "Totale");
    text(6000, 2000, Format(sumSub, "#,##0.00"), false, Qt::AlignRight);
    y += 300;
  };
  auto footCat = [&] {
    need(300);
    text(0, 3000, "Totale categoria");
    text(6000, 2000, Format(sumCat, "#,##0.00"), false, Qt::AlignRight);
    y += 300;
  };
  // cat and sub keep the previous row's keys until the breaks are handled. Footers close inner
  // before outer, headers open outer before inner. From CAT00/SUB00 to CAT00/SUB08 only the inner
  // pair prints; from CAT00/SUB32 to CAT01/SUB01 both do. Each sum is zeroed at its group's
  // header, after the footer has printed it.
  for (int i = 0; i < r.rows(); ++i) {
    const QString c = r.text(i, 0), s = r.text(i, 1);
    const double v = r.value(i, 3).toDouble();
    if (i > 0 && (c != cat || s != sub)) footSub();
    if (i > 0 && c != cat) footCat();
    if (i == 0 || c != cat) {
      sumCat = 0;
      need(300);
      text(0, 3000, c, true);
      y += 300;
    }
    if (i == 0 || c != cat || s != sub) {
      sumSub = 0;
      need(300);
      text(300, 3000, s);
      y += 300;
    }
    cat = c;
    sub = s;
    sumCat += v;
    sumSub += v;
    all += v;
    need(250);
    text(600, 2000, r.text(i, 2));
    text(6000, 2000, Format(v, "#,##0.00"), false, Qt::AlignRight);
    y += 250;
  }
  // The loop closes a group only when a later row differs, so the last two groups are closed here.
  footSub();
  footCat();
  need(300);
  text(0, 3000, "Totale generale");
  text(6000, 2000, Format(all, "#,##0.00"), false, Qt::AlignRight);
  QPdfWriter w(path);
  // At 1440 dots per inch one painter unit is one layout unit. The page margins are zero because
  // the rectangles already include the 720.
  w.setResolution(1440);
  w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter p(&w);
  QFont f("Liberation Sans");
  // 8 points at 1440 dots per inch: 8 / 72 * 1440 = 160 pixels, the size the definition asks for.
  f.setPixelSize(160);
  QFont b = f;
  b.setBold(true);
  for (size_t n = 0; n < pages.size(); ++n) {
    // The writer already starts on its first page, so a break is needed only from the second on.
    if (n) w.newPage();
    for (const T& t : pages[n]) {
      p.setFont(t.bold ? b : f);
      p.drawText(t.rect, t.align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    }
    // The last text drawn may have left the bold font set.
    p.setFont(f);
    p.drawText(QRect(720, 16838 - 720 - 300, 4000, 300), Qt::AlignVCenter | Qt::TextSingleLine,
               QString("Pagina %1 di %2").arg(n + 1).arg(pages.size()));
  }
}

struct Stat {
  double median, lo, hi;
};
// Takes a copy, so sorting leaves the caller's samples in run order. The vector must not be empty;
// with 9 samples the median is index 4.
Stat stat(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return Stat{v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks the platform plugin when the application object is built, so this must come first. A
  // value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bench::RegistraNomi({QStringLiteral("tbvend")});
  SetNumberSeparators(',', '.');
  const QString name = test::CreateTestDatabase();
  const db::ConnectionInfo info = test::ClusterInfo(name, "ARTICOLI");
  db::Connection cn;
  cn.open(info);
  // 40 subgroups of 250 rows, each SUB in a single CAT, five to a category. Row 41 is CAT01,
  // SUB01, ART000041, 51.25. Amounts are multiples of 0.25, so the double sums are exact.
  cn.executeScript(
      "CREATE TABLE tbVend (ID integer PRIMARY KEY, CAT citext, SUB citext, CODICE citext, IMPORTO double precision);"
      "INSERT INTO tbVend SELECT g, 'CAT' || lpad((g % 8)::text, 2, '0'), 'SUB' || lpad((g % 40)::text, 2, '0'), "
      "'ART' || lpad(g::text, 6, '0'), (g % 997) * 1.25 FROM generate_series(1, 10000) g;"
      "ANALYZE tbVend;");
  QTemporaryDir dir;
  // Parsed once here, so the timings leave out reading the definition.
  const report::Definition def = report::ParseDefinition(kDef);
  int pagesOurs = 0;
  // Uses the same open connection as the bare side, so neither timing includes connecting.
  auto ours = [&] {
    report::RunInput in;
    in.connection = &cn;
    in.located = {report::TableLocation{"ARTICOLI", "tbVend"}};
    const report::Document doc = report::Run(def, in);
    pagesOurs = int(doc.pages.size());
    report::WritePdf(doc, dir.filePath("ours.pdf"));
  };
  auto bare = [&] { byHand(cn, dir.filePath("bare.pdf")); };
  auto time = [](auto&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
  };
  time(bare);
  time(ours);
  const int pairs = 9;
  std::vector<double> b, o, ratio;
  for (int i = 0; i < pairs; ++i) {
    b.push_back(time(bare));
    o.push_back(time(ours));
    // Each ratio comes from two adjacent runs, so a slow drift of the machine weighs on both. The
    // printed ratio is the median of these, not the quotient of the two medians.
    ratio.push_back(o.back() / b.back());
  }
  const Stat sb = stat(b), so = stat(o), sr = stat(ratio);
  std::printf("10000-row report, two groups with totals, to PDF (%d pages), %d interleaved pairs\n", pagesOurs, pairs);
  std::printf("  query + QPdfWriter by hand  median %8.1f ms  (%.1f .. %.1f)\n", sb.median, sb.lo, sb.hi);
  std::printf("  report engine               median %8.1f ms  (%.1f .. %.1f)\n", so.median, so.lo, so.hi);
  std::printf("  ratio                       median %8.2f     (%.2f .. %.2f)\n", sr.median, sr.lo, sr.hi);
  // PostgreSQL refuses a plain DROP DATABASE while a session is connected, so the connection
  // closes first; the server stops last because the drop needs it.
  cn.close();
  test::DropTestDatabase(name);
  test::StopOwnCluster();
  return 0;
}
