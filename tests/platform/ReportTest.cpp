// The report engine on small fixtures: the formula language, the selection's SQL, a
// two-level grouped report rendered to PDF and PNG and read back with pdftotext, bar
// codes, pictures, translated labels, and the exports.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/Export.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/sys/Format.h"
#include "tests/platform/ValoriMostrati.h"

using namespace morvo;
using namespace morvo::report;

namespace {

// Supplies a formula with values from three tables. A field is looked up by its name alone, in
// capitals and without its table, so keys in `fields` must be in capitals; formulas and parameters
// are looked up exactly as written. A missing name gives an invalid QVariant, as the NULLO field
// does.
struct Ctx : EvalContext {
  QHash<QString, QVariant> fields, formulas, params;
  QVariant field(const Node& n) override { return fields.value(n.name.toUpper()); }
  QVariant formula(const QString& n) override { return formulas.value(n); }
  QVariant param(const QString& n) override { return params.value(n); }
};

// Parses and evaluates in one go, so a FormulaError from either step reaches the caller.
QVariant eval(const QString& text, Ctx& c) { return Evaluate(*Parse(text), c); }

TEST(Formula, TheLanguageThePartsPass) {
  Ctx c;
  // NULLO is present but holds no value. In the cases below a comparison with it takes the Else
  // branch, while arithmetic on it gives no value again and not 1.
  c.fields = {{"QUANTITA", 12.5}, {"CODICE", QString("vite-m8")}, {"PROV", QString("MI")}, {"NULLO", QVariant()},
              {"DATA", QDate(2024, 3, 1)}};
  c.formulas = {{"Qta", 3.0}};
  c.params = {{"Anno", 2024.0}};
  struct Case {
    const char* text;
    QVariant expected;
  } cases[] = {
      {"{tbArt.QUANTITA} * 2", 25.0},
      {"{TBART.quantita} + 1", 13.5},  // field names in any case
      {"'L' & {tbArt.CODICE}", QString("Lvite-m8")},
      {"{tbArt.CODICE} = 'VITE-M8'", true},  // texts compare as the database does
      {"{tbArt.PROV} = 'MI' Or {tbArt.PROV} = 'TO'", true},
      {"Not ({tbArt.QUANTITA} > 20) And {@Qta} = 3", true},
      {"If {tbArt.QUANTITA} >= 10 Then 'molti' Else 'pochi'", QString("molti")},
      {"If {tbArt.NULLO} = 1 Then 'a' Else 'b'", QString("b")},
      {"{tbArt.NULLO} + 1", QVariant()},
      {"IsNull({tbArt.NULLO})", true},
      {"Date(2024, 3, 1) = {tbArt.DATA}", true},
      {"Year({tbArt.DATA}) = {?Anno}", true},
      {"Left(UpperCase({tbArt.CODICE}), 4)", QString("VITE")},
      {"Mid('ABCDEF', 2, 3) & Right('XYZ', 1)", QString("BCDZ")},
      {"Round(2.345, 2)", 2.35},
      {"10 Mod 4 + -1", 1.0},
      {"'it''s'", QString("it's")},
      {"True And False", false},
      {"Trim('  a  ') & Len('abc')", QString("a3")},
      {"ToText(3.14159, 2)", QString("3.14")},
      {"StartsWith({tbArt.CODICE}, 'VI')", true},
  };
  for (const Case& cs : cases) EXPECT_EQ(eval(cs.text, c), cs.expected) << cs.text;
  // Parse alone refuses these, with no context and no row at hand: an unknown function or a
  // missing argument is caught as early as an unclosed quote.
  for (const char* bad : {"{tbArt.A} =", "If 1 Then", "'open", "Foo(1)", "Left('a')", "1 +* 2", "(1", "{tbArt.A} 'x'"})
    EXPECT_THROW(Parse(bad), FormulaError) << bad;
  EXPECT_THROW(eval("'a' / 2", c), FormulaError);
}

TEST(Formula, ASelectionBecomesSqlWithItsValuesBound) {
  SqlContext sc;
  // The column callback decides how a field is written in SQL, here {tbCF.PROV} as q.prov. Values
  // take the other way, into `params`, in the order of their $n.
  sc.column = [](const Node& n) { return "q." + n.name.toLower(); };
  QVariantList params;
  // A typed value with quotes and SQL in it stays a value.
  const auto sql = ToSql(*Parse("{tbCF.PROV} = 'MI'' OR 1=1 --' Or {tbCF.FATT} >= 100"), sc, params);
  ASSERT_TRUE(sql);
  // The citext cast makes the database compare texts without regard to case, as the evaluator does
  // with 'vite-m8' and 'VITE-M8'. The doubled quote of the formula is bound as a single one.
  EXPECT_EQ(*sql, QString("((q.prov = $1::citext) OR (q.fatt >= $2::double precision))"));
  EXPECT_EQ(params, (QVariantList{QString("MI' OR 1=1 --"), 100.0}));
  // What has no SQL form is left to the rows.
  params.clear();
  // Mid has no translation, so the result is empty and the condition must be tested on the rows.
  // Nothing may stay in `params` then, since a bound value would have no placeholder to belong to.
  EXPECT_FALSE(ToSql(*Parse("Mid({tbCF.PROV}, 1, 1) = 'M'"), sc, params));
  EXPECT_TRUE(params.isEmpty());
  // Both sides of a join are bracketed, so an own "Or" keeps its meaning.
  EXPECT_EQ(JoinAnd("{t.A} = 1 Or {t.A} = 2", "{t.B} = 'x'"), QString("({t.A} = 1 Or {t.A} = 2) And ({t.B} = 'x')"));
  // With one side empty the other comes back as it is, without brackets or "And".
  EXPECT_EQ(JoinAnd("", "{t.B} = 'x'"), QString("{t.B} = 'x'"));
}

// Rows of a small sales list: category, subcategory, code, amount.
DataTable vendite(int rows) {
  DataTable t;
  t.name = "tbVend";
  t.columns = {"CAT", "SUB", "CODICE", "IMPORTO", "EAN"};
  // Thirty rows make a category and ten a subcategory, with amounts one above the row index. Row
  // 59 is CAT1, S2, ART059, 60.0. Odd rows get an EAN ending in X, which the bar code cannot
  // encode.
  for (int i = 0; i < rows; ++i)
    t.rows.append({QString("CAT%1").arg(i / 30), QString("S%1").arg((i / 10) % 3), QString("ART%1").arg(i, 3, 10, QChar('0')),
                   double(i + 1), QString("400638133393%1").arg(i % 2 ? "X" : "1")});
  return t;
}

// Measures are in twips, 1440 to the inch, and x counts from the left margin. The selection keeps
// amounts up to 60, so 60 of the 90 rows built by the fixture. The "Cat" group repeats its heading
// after a page break and "Sub" does not ask for it. A total with a reset starts again with its
// group; the one in the report footer has none and runs through the whole report. The tests below
// depend on these positions and amounts, so a change here moves their expected numbers.
const char* kGrouped = R"(<report name="Vendite">
  <page size="A4" orientation="portrait" margin-left="720" margin-right="720" margin-top="720" margin-bottom="720"/>
  <font family="Arial" size="9"/>
  <table id="1" name="tbVend" catalog="VARIE" location="tbVend"/>
  <formula name="Doppio">{tbVend.IMPORTO} * 2</formula>
  <selection>{tbVend.IMPORTO} &lt;= 60</selection>
  <sort field="{tbVend.CODICE}"/>
  <report-header height="600">
    <image x="0" y="0" w="720" h="480" file="logo.png"/>
    <text x="1000" y="0" w="6000" h="400" size="14" bold="true" msg="1195">Vendite per categoria</text>
  </report-header>
  <page-header height="300">
    <text x="0" y="0" w="3000" h="300" bold="true">ELENCO</text>
    <text x="6000" y="0" w="2000" h="300" align="right">IMPORTO</text>
  </page-header>
  <group name="Cat" by="{tbVend.CAT}" keep-together="true" repeat-header="true">
    <header height="300"><field x="0" y="0" w="3000" h="300" bold="true">'Categoria ' &amp; {tbVend.CAT}</field></header>
    <footer height="300">
      <text x="0" y="0" w="3000" h="300">Totale categoria</text>
      <total x="6000" y="0" w="2000" h="300" function="sum" reset="Cat" value="{tbVend.IMPORTO}" format="#,##0.00" align="right"/>
    </footer>
  </group>
  <group name="Sub" by="{tbVend.SUB}">
    <header height="300"><field x="300" y="0" w="3000" h="300">'Sotto ' &amp; {tbVend.SUB}</field></header>
    <footer height="300">
      <text x="300" y="0" w="3000" h="300">Totale sotto</text>
      <total x="6000" y="0" w="2000" h="300" function="sum" reset="Sub" value="{tbVend.IMPORTO}" format="#,##0.00" align="right"/>
      <total x="8200" y="0" w="1000" h="300" function="count" reset="Sub" value="{tbVend.CODICE}"/>
    </footer>
  </group>
  <detail height="400">
    <field x="600" y="0" w="2000" h="300">{tbVend.CODICE}</field>
    <field x="6000" y="0" w="2000" h="300" format="#,##0.00" align="right">{tbVend.IMPORTO}</field>
    <field x="8200" y="0" w="1000" h="300" suppress="{tbVend.IMPORTO} &lt; 3">{@Doppio}</field>
    <barcode x="9300" y="0" w="1400" h="380" symbology="ean13" value="{tbVend.EAN}" text="false"/>
  </detail>
  <page-footer height="300">
    <special x="0" y="0" w="4000" h="300" kind="page-n-of-m">Pagina %1 di %2</special>
    <special x="6000" y="0" w="3000" h="300" kind="user"/>
  </page-footer>
  <report-footer height="300">
    <text x="0" y="0" w="3000" h="300" bold="true">Totale generale</text>
    <total x="6000" y="0" w="2000" h="300" function="sum" value="{tbVend.IMPORTO}" format="#,##0.00" align="right"/>
  </report-footer>
</report>)";

// Runs pdftotext and returns what it writes; callers pass "-" as the output name to get the text
// on standard output. If the tool is absent or takes more than 30 seconds, the check fails and the
// text may be empty.
QString run(const QStringList& args) {
  QProcess p;
  p.start("pdftotext", args);
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives each test its own folder, logo, sales table and run input. Tests change `input` before
// they call Run, and what they set stays for later runs in the same test.
class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comma for decimals and point for thousands, set outside the fixture's own data: the expected
    // texts, such as 1.365,00, rest on it.
    SetNumberSeparators(',', '.');
    ASSERT_TRUE(dir.isValid());
    QImage logo(40, 30, QImage::Format_RGB32);
    // One flat red, so that a single pixel is enough to recognise the picture on the rendered
    // page.
    logo.fill(QColor(220, 0, 0));
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    input.tables = {vendite(90)};
    input.user = "ADMIN";
    // The engine asks here where a picture lies. A name with a slash gets an empty path, a plain
    // name a file in the temporary folder.
    input.imagePath = [this](const QString& f, bool) {
      // Only the reports folder.
      return f.contains('/') ? QString() : dir.filePath(f);
    };
  }
  QTemporaryDir dir;
  RunInput input;
};

TEST_F(ReportFixture, TwoLevelGroupsWithTotalsHeadersFootersAndPageNumbersOnEveryPage) {
  const Definition def = ParseDefinition(kGrouped, "Vendite.rpt");
  const Document doc = report::Run(def, input);
  EXPECT_EQ(doc.rows, 60);  // the definition's own selection
  // Three pages follow from the heights: 60 details of 400, eight group instances of 600 and 900
  // for the report's own bands make 29700 twips, while two A4 pages leave about 29600 between
  // their margins, page headings and page footers. Fewer pages would leave the repeated headings
  // hardly tested.
  ASSERT_GE(doc.pages.size(), 3);
  const QString pdf = dir.filePath("vendite.pdf");
  WritePdf(doc, pdf);
  if (qEnvironmentVariableIsSet("MORVO_SHOTS")) QFile::copy(pdf, "/tmp/vendite.pdf");
  // pdftotext closes a page with a form feed, so the split leaves an empty piece after the last
  // page, which is skipped to make the count comparable.
  const QStringList pages = run({"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), doc.pages.size());
  const int n = int(pages.size());
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(pages[i].contains("ELENCO")) << i;
    EXPECT_TRUE(pages[i].contains(QString("Pagina %1 di %2").arg(i + 1).arg(n))) << pages[i].toStdString();
    EXPECT_TRUE(pages[i].contains("ADMIN")) << i;
    // A category running on repeats its heading on the next page.
    if (i > 0) EXPECT_TRUE(pages[i].contains("Categoria CAT")) << i;
  }
  const QString all = pages.join("\n");
  EXPECT_TRUE(all.contains("Vendite per categoria"));
  // Totals: sub-group S0 of CAT0 is rows 1..10 = 55, CAT0 = 1..30 = 465, CAT1 = 31..60 = 1.365; all = 1.830.
  const auto line = [&](const QString& label, const QString& value) {
    // Both parts are escaped because the point in 1.365,00 would otherwise match any character.
    // The gap is free, as the layout mode pads columns with a varying number of spaces.
    return all.contains(QRegularExpression(QRegularExpression::escape(label) + "\\s+" + QRegularExpression::escape(value)));
  };
  // Checks the sum and the count of one subgroup together: amounts 1 to 10 give 55,00 over 10
  // rows.
  EXPECT_TRUE(all.contains(QRegularExpression("Totale sotto\\s+55,00\\s+10\\n")));
  EXPECT_TRUE(line("Totale categoria", "465,00"));
  EXPECT_TRUE(line("Totale categoria", "1.365,00"));
  EXPECT_TRUE(line("Totale generale", "1.830,00"));
  // Row 60 has the amount 61 and is the first one past the selection. It would also open CAT2, so
  // that category must not appear even as a heading.
  EXPECT_FALSE(all.contains("ART060"));  // not selected
  EXPECT_FALSE(all.contains("CAT2"));
  // The formula field and its suppression: row 1 and 2 hide it, row 3 shows 6.
  EXPECT_TRUE(all.contains(QRegularExpression("ART002\\s+3,00\\s+6")));
  EXPECT_TRUE(all.contains(QRegularExpression("ART000\\s+1,00\\s*\\n")));

  // Positions: the page heading at the top of every page, the footer at the bottom.
  const QString box = run({"-bbox", pdf, "-"});
  QRegularExpression word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>ELENCO</word>");
  int found = 0;
  for (auto it = word.globalMatch(box); it.hasNext();) {
    const auto m = it.next();
    EXPECT_NEAR(m.captured(1).toDouble(), 36.0, 2.0);  // 720 twips = 36 points from the left
    EXPECT_LT(m.captured(2).toDouble(), 80.0);
    ++found;
  }
  // One heading found for each page; without this count, a pattern that matched nothing would pass
  // the loop above.
  EXPECT_EQ(found, n);
  QRegularExpression pagina("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>Pagina</word>");
  // Heights count from the top in points. A4 is about 842 high; less the 36 of the margin and the
  // 15 of the footer band, the footer starts near 791.
  for (auto it = pagina.globalMatch(box); it.hasNext();) EXPECT_GT(it.next().captured(1).toDouble(), 780.0);

  // The picture and a bar code are drawn on the page.
  const QImage png = PageImage(doc, 0, 96);
  ASSERT_TRUE(png.save(dir.filePath("p1.png")));
  // The middle of the logo: 1080 twips across and 960 down, margins included, which at 96 dots per
  // inch is pixel 72, 64. The report header is taken to start at the top margin of the first page.
  const QColor logoPx = png.pixelColor(int((720 + 360) * 96 / 1440.0), int((720 + 240) * 96 / 1440.0));
  EXPECT_GT(logoPx.red(), 180);
  EXPECT_LT(logoPx.green(), 60);
  int dark = 0;
  // The strip of the bar code column, pixels 668 to 760. No other element of the definition
  // reaches into it, so dark pixels there are bars.
  const int bx0 = int((720 + 9300) * 96 / 1440.0), bx1 = int((720 + 10700) * 96 / 1440.0);
  for (int y = 0; y < png.height(); ++y)
    for (int x = bx0; x < bx1; ++x)
      if (qGray(png.pixel(x, y)) < 80) ++dark;
  EXPECT_GT(dark, 200);
}

TEST_F(ReportFixture, DataTheSymbologyRefusesIsReportedOnceNamingFieldAndValue) {
  const Document doc = report::Run(ParseDefinition(kGrouped), input);
  // Every second row has an EAN with a letter in it.
  ASSERT_EQ(doc.warnings.size(), 1);
  // Thirty of the selected rows carry the refused value, yet one warning stands for them all. It
  // must name the field and the value, or the user could not find the row.
  EXPECT_TRUE(doc.warnings[0].contains("{tbVend.EAN}"));
  EXPECT_TRUE(doc.warnings[0].contains("400638133393X"));
}

TEST_F(ReportFixture, ALabelWithAMessageNumberPrintsInTheUsersLanguage) {
  // Number 1195 is the msg attribute of the title in the definition. The text written there is
  // what prints when no translator is set, as the grouped test shows.
  input.message = [](int n) { return n == 1195 ? QString("Sales by category") : QString(); };
  const Document doc = report::Run(ParseDefinition(kGrouped), input);
  const QString pdf = dir.filePath("en.pdf");
  WritePdf(doc, pdf);
  const QString text = run({"-layout", pdf, "-"});
  EXPECT_TRUE(text.contains("Sales by category"));
  EXPECT_FALSE(text.contains("Vendite per categoria"));
}

TEST_F(ReportFixture, TheCallersSelectionIsBracketedAgainstTheOwnOrAndNamesAreChecked) {
  Definition def = ParseDefinition(kGrouped);
  // Without brackets "And" would bind tighter than "Or" and let 40 rows through: all 30 of one
  // category and the 10 of S1 in the other. With them it is 10 and 10.
  def.selection = "{tbVend.CAT} = 'CAT0' Or {tbVend.CAT} = 'CAT2'";
  input.selection = "{tbVend.SUB} = 'S1'";
  EXPECT_EQ(report::Run(def, input).rows, 20);  // S1 of CAT0 and of CAT2, not every row of CAT2
  input.selection = "{tbVend.NOPE} = 1";
  // Caught by hand because the error's number and text are both checked; FAIL ends the test if the
  // unknown field was let through.
  try {
    report::Run(def, input);
    FAIL();
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), ERR_REPORT_NAME);
    EXPECT_TRUE(e.description().contains("NOPE"));
  }
  // The faulty selection has to go first, or the next run would throw because of it and prove
  // nothing about the formula name.
  input.selection.clear();
  // The definition has no formula "Manca", and a caller may replace formulas but not add one.
  input.formulas = {{"Manca", "1"}};
  EXPECT_THROW(report::Run(def, input), MorvoError);
  // A formula given by the caller replaces the definition's text, also where the selection uses it.
  input.formulas.clear();
  // With the definition's own text, twice the amount is at most 40 up to amount 20, so 20 rows.
  // The replacement by four stops at amount 10, so 10 rows. The replacing name is matched in any
  // case: "doppio" for "Doppio".
  def.selection = "{@Doppio} <= 40";
  EXPECT_EQ(report::Run(def, input).rows, 20);
  input.formulas = {{"doppio", "{tbVend.IMPORTO} * 4"}};
  EXPECT_EQ(report::Run(def, input).rows, 10);
}

// A text wider than its box is cut to what fits on every row and page, the same each
// time (a text measured once a font); the same text in a wide box of another font
// stays whole; rows given out of order come out in the definition's order.
TEST_F(ReportFixture, ATextTooWideIsCutTheSameOnEveryRowAndRowsFollowTheSort) {
  // The same text goes into a box of 700 twips, 35 points, which cannot hold its 22 capitals at
  // size 9, and into a bold one of 7000, which can. Width kept for one font and used for the other
  // would show in one of the two columns.
  const char* def = R"(<report name="Tagli">
  <page size="A4" margin-left="720" margin-right="720" margin-top="720" margin-bottom="720"/>
  <font family="Arial" size="9"/>
  <table id="1" name="tbVend" catalog="VARIE" location="tbVend"/>
  <sort field="{tbVend.CODICE}"/>
  <detail height="300">
    <field x="0" y="0" w="1400" h="300">{tbVend.CODICE}</field>
    <field x="1500" y="0" w="700" h="300">{tbVend.SUB}</field>
    <field x="3000" y="0" w="7000" h="300" bold="true">{tbVend.SUB}</field>
  </detail>
</report>)";
  const QString lungo = "DESCRIZIONELUNGHISSIMA";
  DataTable t;
  t.name = "tbVend";
  t.columns = {"CAT", "SUB", "CODICE", "IMPORTO", "EAN"};
  // More rows than a page holds, in reverse order.
  for (int i = 119; i >= 0; --i) t.rows.append({QString("C"), lungo, QString("ART%1").arg(i, 3, 10, QChar('0')), 1.0, QString()});
  input.tables = {t};
  const Document doc = report::Run(ParseDefinition(def), input);
  ASSERT_GE(doc.pages.size(), 2);
  const QString pdf = dir.filePath("tagli.pdf");
  WritePdf(doc, pdf);
  const QString text = run({"-layout", pdf, "-"});
  // Captures the code, the cut text and the whole one. The long text has no spaces, so a run of
  // non-blanks takes in all that was printed.
  const QRegularExpression riga("ART(\\d{3})\\s+(\\S+)\\s+(\\S+)");
  // Serves as the next expected code and as the count of rows seen: reaching 120 proves that none
  // was lost, doubled or left unmatched.
  int attesa = 0;
  QString taglio;
  for (auto it = riga.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    EXPECT_EQ(m.captured(1).toInt(), attesa) << "rows out of the sort's order";
    ++attesa;
    // The first row's cut becomes the measure for the rest, so the test does not depend on how
    // many letters the installed font lets through.
    if (taglio.isEmpty()) taglio = m.captured(2);
    EXPECT_EQ(m.captured(2), taglio) << "the narrow box cut the same text differently";
    EXPECT_EQ(m.captured(3), lungo);
  }
  EXPECT_EQ(attesa, 120);
  // Together these allow just a real cut: something is printed, less than the whole, and it is the
  // beginning of the text.
  EXPECT_FALSE(taglio.isEmpty());
  EXPECT_LT(taglio.size(), lungo.size());
  EXPECT_TRUE(lungo.startsWith(taglio));
}

TEST(ReportDefinition, RefusesWhatDoesNotRead) {
  // In turn: a wrong root element, a field with no formula, a formula that breaks off, a total
  // function the engine does not know, and no XML at all. They are refused when the definition is
  // read, before any data is needed.
  for (const char* bad : {"<nope/>", "<report><detail><field/></detail></report>",
                          "<report><detail><field>{a.B} =</field></detail></report>",
                          "<report><detail><total function=\"median\" value=\"1\"/></detail></report>", "not xml"})
    EXPECT_THROW(ParseDefinition(bad), MorvoError) << bad;
}

// Reads one entry of a zip archive, which is what xlsx, docx and odt files are. A missing archive
// or entry gives an empty array, so callers need a check for something present before one for
// something absent.
QByteArray unzip(const QString& path, const char* name) {
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!z) return {};
  QByteArray out;
  if (zip_file_t* f = zip_fopen(z, name, 0)) {
    char buf[4096];
    // The read gives zero at the end and a negative number on failure; both end the loop with what
    // was read so far.
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) out.append(buf, int(n));
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

// Three columns but two headings: the date has none, which is why the CSV's first line ends in an
// empty field.
const char* kList = R"(<report name="Lista">
  <page-header height="300"><text x="0" y="0" w="2000" h="300">Codice</text><text x="3000" y="0" w="2000" h="300">Prezzo</text></page-header>
  <detail height="300">
    <field x="0" y="0" w="2000" h="300">{t.CODICE}</field>
    <field x="3000" y="0" w="2000" h="300" format="#,###.#0">{t.PREZZO}</field>
    <field x="6000" y="0" w="2000" h="300">{t.DATA}</field>
  </detail>
</report>)";

// The table of shown values through a print's fields: the patterns of the layouts,
// and a number printed with no pattern of its own in the user's separator.
TEST_F(ReportFixture, AmountsInFieldsAreWrittenByTheOneFunction) {
  // One value printed four times, three times with a pattern and once without, so a row of output
  // lines up with the columns of the table of expected texts.
  const char* def = R"(<report name="Importi">
  <detail height="300">
    <field x="0" y="0" w="2000" h="300" format="#,###.#0">{t.V}</field>
    <field x="2000" y="0" w="2000" h="300" format="#,##0.000">{t.V}</field>
    <field x="4000" y="0" w="2000" h="300" format="#,##0.###">{t.V}</field>
    <field x="6000" y="0" w="2000" h="300">{t.V}</field>
  </detail>
</report>)";
  DataTable t;
  t.name = "t";
  t.columns = {"V"};
  // The amount added at the end is outside the table and is checked apart, through the last
  // printed row.
  for (const test::ValoreMostrato& c : test::kValori) t.rows.append(QVariantList{c.value});
  t.rows.append(QVariantList{9.8});
  input.tables = {t};
  const Document doc = report::Run(ParseDefinition(def), input);
  // The texts are read from the laid-out bands, so no PDF tool or font has a say. Cells are taken
  // in the order of the definition's fields, which the indexes below rely on.
  QVector<QStringList> printed;
  for (const Band& b : doc.bands)
    if (b.kind == "detail") {
      QStringList texts;
      for (const Cell& c : b.cells) texts << c.text;
      printed << texts;
    }
  ASSERT_EQ(printed.size(), int(std::size(test::kValori)) + 1);
  for (int i = 0; i < int(std::size(test::kValori)); ++i) {
    const test::ValoreMostrato& c = test::kValori[i];
    SCOPED_TRACE(c.value);
    ASSERT_EQ(printed[i].size(), 4);
    EXPECT_EQ(printed[i][0], QString(c.due));
    EXPECT_EQ(printed[i][1], QString(c.tre));
    EXPECT_EQ(printed[i][2], QString(c.libero));
  }
  // With no pattern of its own a number gets no padding: a whole one prints without separator and
  // 9.8 as 9,8.
  EXPECT_EQ(printed[6][3], QString("4"));
  EXPECT_EQ(printed.back()[3], QString("9,8"));
}

TEST_F(ReportFixture, ExportsKeepTypesEscapeTextAndReplaceFilesWhole) {
  DataTable t;
  t.name = "t";
  t.columns = {"CODICE", "PREZZO", "DATA"};
  // Values picked to go wrong in one format or another: a text that looks like a formula, markup
  // with quotes, a missing date, a semicolon inside a text and an accented letter.
  t.rows = {{QString("=SUM(A1:A9)"), 1234.5, QDate(2024, 3, 1)},
            {QString("<b>&\"x\""), -2.0, QVariant()},
            {QString("caffè;+1"), 0.25, QDate(2023, 12, 31)}};
  input.tables = {t};
  const Document doc = report::Run(ParseDefinition(kList), input);
  const QString out = dir.filePath("out");
  QDir().mkpath(out);
  for (ExportFormat f : {ExportFormat::Xlsx, ExportFormat::Docx, ExportFormat::Html, ExportFormat::Odt, ExportFormat::Csv}) {
    // An older file of the same name is replaced.
    const QString path = out + "/Lista." + ExtensionOf(f);
    // Closed before the export starts, so the old content is on disk and its file is free to be
    // replaced.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Export(doc, f, path);
  }
  // One file for each of the five formats. Hidden ones are counted too, since a leftover temporary
  // file could have a name that begins with a dot.
  EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 5);  // no temporary file left

  const QString sheet = QString::fromUtf8(unzip(out + "/Lista.xlsx", "xl/worksheets/sheet1.xml"));
  const QString strings = QString::fromUtf8(unzip(out + "/Lista.xlsx", "xl/sharedStrings.xml"));
  // Row 1 holds the headings, so the first data row is 2. The number is stored with a point
  // whatever separators the user has, since the spreadsheet applies its own when it shows it.
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"B2\"[^>]*><v>1234.5</v></c>"))) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"B3\"[^>]*><v>-2</v></c>")));
  // A date is stored as a count of days, and the style number is what makes the cell show it as a
  // date.
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C2\" s=\"\\d+\"><v>45352</v></c>")));  // 1 March 2024
  // A cell of type "s" holds an index into the shared strings, so the text with the equals sign
  // must be found there and no formula element in the sheet.
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"A2\"[^>]*t=\"s\"")));
  EXPECT_FALSE(sheet.contains("<f>"));
  EXPECT_TRUE(strings.contains("=SUM(A1:A9)"));

  const QString docx = QString::fromUtf8(unzip(out + "/Lista.docx", "word/document.xml"));
  // Quotes may stay plain inside an element's text, so angle brackets and the ampersand are the
  // ones escaped here; the HTML further down writes its quotes as entities as well.
  EXPECT_TRUE(docx.contains("&lt;b&gt;&amp;\"x\""));
  EXPECT_TRUE(docx.contains("1.234,5"));
  const QString odt = QString::fromUtf8(unzip(out + "/Lista.odt", "content.xml"));
  // Here the typed value is checked, with a point and no grouping, where the Word document carries
  // the printed form 1.234,5.
  EXPECT_TRUE(odt.contains("office:value-type=\"float\" office:value=\"1234.5\""));
  EXPECT_TRUE(odt.contains("office:date-value=\"2024-03-01\""));
  EXPECT_EQ(unzip(out + "/Lista.odt", "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));

  QFile html(out + "/Lista.html");
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString h = QString::fromUtf8(html.readAll());
  EXPECT_TRUE(h.contains("&lt;b&gt;&amp;&quot;x&quot;"));
  EXPECT_FALSE(h.contains("<b>&"));

  QFile csv(out + "/Lista.csv");
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray c = csv.readAll();
  // Compared byte for byte: lines end in CR LF and the accent is one byte of Windows-1252. A text
  // that starts with "=" gets an apostrophe before it, while the number -2 does not. Quotes go
  // around a text that holds a semicolon or a quote, and inner quotes are doubled. Numbers have a
  // decimal comma but no thousands point, and the missing date leaves an empty last field.
  EXPECT_EQ(c, QByteArray("Codice;Prezzo;\r\n'=SUM(A1:A9);1234,5;01/03/2024\r\n\"<b>&\"\"x\"\"\";-2;\r\n\"caff\xe8;+1\";0,25;31/12/2023\r\n"));
}

}  // namespace
