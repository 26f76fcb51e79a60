// The report runner: re-pointing of the tables, the output modes, the export folder
// and file, the phases named in its error reports, the request emptied on every way
// out, the caller's selection kept out of the SQL, and the preview window.
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/forms/MsgBoxDettaglio.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/frmSttpV.h"
#include "platform/sys/Log.h"
#include "tests/printing/PrintingTest.h"

using namespace morvo;

namespace {

// The texts of an exported workbook: its first sheet and its shared strings.
QByteArray cartella(const QString& file) {
  // A workbook is a zip archive whose texts may sit in the sheet itself or in the shared strings,
  // so both parts are appended and one search covers them. A file that cannot be opened gives an
  // empty result and an absent part is skipped, so a missing export fails the checks that expect a
  // text.
  QByteArray xml;
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
  if (!z) return xml;
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"}) {
    zip_file_t* s = zip_fopen(z, part, 0);
    if (!s) continue;
    char buf[4096];
    // zip_fread returns 0 at the end and -1 on an error, and the loop stops on both.
    for (zip_int64_t n; (n = zip_fread(s, buf, sizeof buf)) > 0;) xml.append(buf, int(n));
    zip_fclose(s);
  }
  zip_close(z);
  return xml;
}

// Each test starts from twelve articles, ART01 to ART12, priced at 1.5 times their position (ART12
// costs 18) and stocked at twice their NUMERO. The helpers write one entry of each request kind,
// run the report with it and check that the request came back empty.
class StampRptTest : public test::PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    auto cn = connect("ARTICOLI");
    for (int i = 1; i <= 12; ++i)
      cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, PREZZ_VEN1) VALUES ($1, $2, 'PZ.', $3)",
                  {QString("ART%1").arg(i, 2, 10, QChar('0')), QString("ARTICOLO %1").arg(i), double(i) * 1.5});
    cn->execute("INSERT INTO tbArt (NUMERO, QUANTITA) SELECT NUMERO, NUMERO * 2 FROM tbArticoli");
    // The table is declared with a year suffix, but its fields are addressed without it. In the
    // query the braces hold the declared name and stand for the location the table is pointed to,
    // so a run that reads its own rows needs the first entry of riempi to reach tbArticoli.
    definizione("Listino.rpt", R"(<report name="Listino">
      <table id="1" name="tbArticoli22" catalog="ARTICOLI" location="tbArticoli22"/>
      <query>SELECT CODICE, DESCRIZION, PREZZ_VEN1 FROM {tbArticoli22}</query>
      <parameter name="Titolo" type="text" default="LISTINO"/>
      <formula name="Nota">'-'</formula>
      <selection>// none</selection>
      <page-header height="300"><field x="0" y="0" w="3000" h="300">{?Titolo} &amp; ' ' &amp; {@Nota}</field></page-header>
      <detail height="250">
        <field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE}</field>
        <field x="2200" y="0" w="4000" h="250">{tbArticoli.DESCRIZION}</field>
        <field x="6500" y="0" w="1500" h="250" format="#,##0.00" align="right">{tbArticoli.PREZZ_VEN1}</field>
      </detail>
    </report>)");
  }
  // The default columns are those Listino.rpt prints. Tests that print Articoli.rpt pass their own
  // statement, with the quantities joined in.
  std::shared_ptr<db::Recordset> articoli(const QString& sql = "SELECT CODICE, DESCRIZION, PREZZ_VEN1 FROM tbArticoli ORDER BY CODICE") {
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, info("ARTICOLI"));
    return rs;
  }
  QString path(const char* f) { return PathStampe + f; }
  // Entries are texts joined by +: catalog, table looked for and table to use; formula name and
  // new text; table and sort column; parameter name and value. A run consumes them, so this is
  // called again before each further run that needs them.
  void riempi() {
    StmpTab[0] = "ARTICOLI+tbArticoli+tbArticoli";
    StmpFrm[0] = "Nota+'x'";
    StmpOrd[0] = "tbArticoli22+CODICE";
    StmpPar[0] = "Titolo+PREZZI";
  }
  // Emptied means blank entries in lists of unchanged length (30, 30, 30 and 10). A cleared or
  // shortened list fails too, since callers fill the entries by index.
  bool vuoti() {
    for (const QStringList* l : {&StmpTab, &StmpFrm, &StmpOrd, &StmpPar})
      for (const QString& e : *l)
        if (!e.isEmpty()) return false;
    return StmpTab.size() == 30 && StmpFrm.size() == 30 && StmpOrd.size() == 30 && StmpPar.size() == 10;
  }
  // The mode goes in as a request and comes back as a result, so the copy the runner changed is
  // returned. The selection is a copy too, and the leading 0 asks for a preview that does not
  // block.
  int run(int mode, const QString& report, const FonteStampa& f = FonteStampa(), QString sel = QString(), int direct = 0) {
    StampRpt(0, mode, direct, report, f, StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
    return mode;
  }
};

TEST_F(StampRptTest, TablesArePointedToTheYearTheCompanyAndTheCatalogTheEntriesName) {
  struct Case {
    const char* company;
    QStringList tab;
    // A TabellaRpt lists name, location and catalog; the name stays and the other two are
    // compared. With year 24 and a "-" entry, tbMovFA24 of FATTURE becomes tbMov02 plus 24, that
    // is tbMov0224 of BOLLE.
    QVector<TabellaRpt> in, out;
  } cases[] = {
      // The year entry puts its suffix on the following targets.
      {"001", {"23", "COMMESSE+tbCom+tbCom", "COMMESSE+tbComm+tbComm"},
       {{"tbCom22", "tbCom22", "COMMESSE"}, {"tbComm22", "tbComm22", "COMMESSE"}},
       {{"tbCom22", "tbCom23", "COMMESSE"}, {"tbComm22", "tbComm23", "COMMESSE"}}},
      // Company 002: its catalogs carry the code; the shared ones keep their names.
      {"002", {"23", "COMMESSE+tbCom+tbCom"},
       {{"tbCom22", "tbCom22", "COMMESSE"}, {"tbDitte", "tbDitte", "DITTE"}},
       {{"tbCom22", "tbCom23", "COMMESSE002"}, {"tbDitte", "tbDitte", "DITTE"}}},
      // An empty entry 0 before a filled entry 1 is passed over.
      {"001", {"", "MOVIMENT+tbMovOF+tbMovOC"}, {{"tbMovOF", "tbMovOF", "MOVIMENT"}}, {{"tbMovOF", "tbMovOC", "MOVIMENT"}}},
      // Entries 0 and 1 empty: nothing is re-pointed.
      {"001", {"", "", "MOVIMENT+tbMovOF+tbMovOC"}, {{"tbMovOF", "tbMovOF", "MOVIMENT"}}, {{"tbMovOF", "tbMovOF", "MOVIMENT"}}},
      // A listed catalog whose table no entry names: its own name without the year.
      {"001", {"23", "COMMESSE+tbCom+tbCom"}, {{"tbDistt22", "tbDistt22", "COMMESSE"}}, {{"tbDistt22", "tbDistt", "COMMESSE"}}},
      // A "-" entry moves invoice tables of FATTURE to the delivery notes of BOLLE.
      {"001", {"24", "-FATTURE+BOLLE+tbMovFA+tbMov02", "-FATTURE+BOLLE+tbMovvFA+tbMovv02"},
       {{"tbMovFA24", "tbMovFA24", "FATTURE"}, {"tbMovvFA24", "tbMovvFA24", "FATTURE"}, {"tbArticoli", "tbArticoli", "ARTICOLI"}},
       {{"tbMovFA24", "tbMov0224", "BOLLE"}, {"tbMovvFA24", "tbMovv0224", "BOLLE"}, {"tbArticoli", "tbArticoli", "ARTICOLI"}}},
  };
  for (const Case& c : cases) {
    // The company code is taken from this folder name. 002 is appended to the company's own
    // catalogs, so COMMESSE becomes COMMESSE002, while 001 adds nothing.
    PathDitta = QString("C:\\MORVOW\\DITTE\\DITTA%1\\").arg(c.company);
    QStringList tab = c.tab;
    while (tab.size() < 30) tab << QString();
    QVector<TabellaRpt> t = c.in;
    QString phase;
    bool forced = false;
    RipuntaTabelle(t, tab, phase, forced);
    ASSERT_EQ(t.size(), c.out.size());
    for (int i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].location, c.out[i].location) << c.tab.join(" ").toStdString() << " " << i;
      EXPECT_EQ(t[i].catalog, c.out[i].catalog) << c.tab.join(" ").toStdString() << " " << i;
    }
    // The phase is the text that error reports name; it is expected even in the case where nothing
    // was re-pointed.
    EXPECT_TRUE(phase.startsWith("3.4 DB(s) Table ["));
    if (c.tab.value(1).startsWith('-')) {
      EXPECT_TRUE(forced);
      EXPECT_EQ(tab[1], QString("BOLLE+tbMovFA+tbMov02"));  // rewritten in place
    }
  }
}

TEST_F(StampRptTest, ThePreviewReadsTheRepointedTablesWithParametersFormulasSortsAndOneWindowPerRun) {
  riempi();
  EXPECT_EQ(run(0, path("Listino.rpt")), 0);
  EXPECT_TRUE(vuoti());
  frmSttpV* w = anteprima();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), DizionMsg(1195));
  EXPECT_EQ(w->Text1->text(), path("Listino.rpt").toLower());
  EXPECT_EQ(w->NumTent, 1);
  EXPECT_TRUE(w->isVisible());
  const QString page = testi(documento()).value(0);
  // The header joins the parameter, a blank and the formula, so PREZZI x proves that both
  // defaults, LISTINO and '-', were replaced.
  EXPECT_TRUE(page.startsWith("PREZZI x")) << page.toStdString();
  EXPECT_TRUE(page.contains("ARTICOLO 12"));
  EXPECT_TRUE(page.contains("18,00"));
  EXPECT_EQ(documento().rows, 12);
  // A second run opens a second window beside the first.
  riempi();
  run(0, path("Listino.rpt"));
  EXPECT_EQ(AnteprimeAperte().size(), 2);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// The suppliers' prices print with the configured price decimals (0,019 with three,
// not ",02"), and a zero reads 0,00 in the shipped lists.
TEST_F(StampRptTest, PurchasePricesPrintWithTheConfiguredDecimals) {
  auto cn = connect("ARTICOLI");
  // One supplier row with a price of 0.019 and zeros for list price and discount shows rounding
  // and zeros in the same run: 0,02 at two places, 0,0190 at four.
  cn->execute("INSERT INTO tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, PREZZ_LIST, SCONTO, PREZZ_ACQU) "
              "SELECT NUMERO, 7, 'FORNITORE SETTE', 'F-' || CODICE, 0, 0, 0.019 FROM tbArticoli WHERE CODICE = 'ART01'");
  struct Case {
    int decimals;
    const char *price, *zero;
  } cases[] = {{3, "0,019", "0,000"}, {2, "0,02", "0,00"}, {4, "0,0190", "0,0000"}};
  for (const Case& c : cases) {
    CnfNumDecD = c.decimals;
    EXPECT_EQ(run(0, path("FornArt.rpt")), 0);
    // Whole words are compared, because a plain search for ",00" would also find it inside "0,00".
    const QStringList words = testi(documento()).value(0).split(QRegularExpression("\\s+"));
    EXPECT_TRUE(words.contains(c.price)) << c.decimals << ": " << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains(c.zero)) << c.decimals;  // the list price 0
    // The discount keeps two places whatever the price decimals are, which the cases with three
    // and four places tell apart from the list price.
    EXPECT_TRUE(words.contains("0,00")) << c.decimals;  // the discount 0
    EXPECT_FALSE(words.contains(",00")) << c.decimals;
  }
  CnfNumDecD = 2;
}

TEST_F(StampRptTest, ATypedValueInTheCallersSelectionNeverChangesWhatItSelects) {
  // A province or a document number typed with quotes stays a value.
  riempi();
  // Inside the quotes each doubled quote is one quote character, so the whole right side is a
  // single text, ART01' Or '1'='1, which no article has as its code. Read as a condition it would
  // hold for all twelve rows.
  EXPECT_EQ(run(0, path("Listino.rpt"), FonteStampa(), "{tbArticoli.CODICE} = 'ART01'' Or ''1''=''1'"), 0);
  EXPECT_EQ(documento().rows, 0);
  chiudiAnteprime();
  riempi();
  run(0, path("Listino.rpt"), FonteStampa(), "{tbArticoli.CODICE} = 'ART01' Or {tbArticoli.CODICE} = 'ART03'");
  EXPECT_EQ(documento().rows, 2);
  chiudiAnteprime();
  // A text that does not parse stops in its phase with one box; nothing is shown.
  boxes->answer(vbOK, "6. Selection Formula");
  riempi();
  run(0, path("Listino.rpt"), FonteStampa(), "{tbArticoli.CODICE} = 'ART01"); 
  EXPECT_EQ(boxes->boxes().size(), 1);
  // The box may carry the path in its text or in its detail, so both are searched together.
  EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains(path("Listino.rpt")));
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  EXPECT_TRUE(vuoti());
}

// A definition is a file of the shared folder: its query reads as the role that can
// only read, in a read-only transaction. One that would change rows or read the
// server's files is refused with the program's words, and nothing changes.
TEST_F(StampRptTest, ADefinitionsQueryReadsAndNothingElse) {
  auto cn = connect("ARTICOLI");
  const auto stato = [&] {
    // Row count and descriptions in code order form one comparable text; a deleted row or a
    // changed description alters it.
    return cn->execute("SELECT count(*) || '/' || string_agg(DESCRIZION, ',' ORDER BY CODICE) FROM tbArticoli").text(0, 0);
  };
  const QString prima = stato();
  // All three have the outward form of a query: two change rows inside a WITH, the third calls a
  // server function. The refusal therefore cannot rest on the first word of the statement.
  const char* queries[] = {
      "WITH x AS (DELETE FROM {tbArticoli22} RETURNING *) SELECT CODICE, DESCRIZION, PREZZ_VEN1 FROM x",
      "WITH x AS (UPDATE {tbArticoli22} SET DESCRIZION = 'X' RETURNING *) SELECT CODICE, DESCRIZION, PREZZ_VEN1 FROM x",
      "SELECT pg_read_file('/etc/passwd') AS CODICE, '' AS DESCRIZION, 0 AS PREZZ_VEN1",
  };
  for (const char* q : queries) {
    // Escaping the query keeps the definition well-formed whatever markup characters the statement
    // contains.
    definizione("Prova.rpt", QString(R"(<report name="Prova">
      <table id="1" name="tbArticoli22" catalog="ARTICOLI" location="tbArticoli"/>
      <query>%1</query>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE}</field></detail>
    </report>)").arg(QString::fromUtf8(q).toHtmlEscaped()).toUtf8());
    const qsizetype before = boxes->boxes().size();
    boxes->answer(vbOK, "soltanto leggere");
    run(0, path("Prova.rpt"));
    EXPECT_EQ(boxes->boxes().size(), before + 1) << q;
    // The user must see the program's sentence, not the database's English error, so the words the
    // server would use are ruled out.
    EXPECT_FALSE(boxes->boxes().last().text.contains("permission", Qt::CaseInsensitive)) << q;
    EXPECT_FALSE(boxes->boxes().last().text.contains("read-only", Qt::CaseInsensitive)) << q;
    EXPECT_TRUE(AnteprimeAperte().isEmpty()) << q;
    EXPECT_EQ(stato(), prima) << q;
    EXPECT_TRUE(vuoti());
  }
  // What it may do, it does as the query role.
  definizione("Prova.rpt", R"(<report name="Prova">
      <table id="1" name="tbArticoli22" catalog="ARTICOLI" location="tbArticoli"/>
      <query>SELECT current_user AS CODICE FROM {tbArticoli22} LIMIT 1</query>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE}</field></detail>
    </report>)");
  EXPECT_EQ(run(0, path("Prova.rpt")), 0);
  // The query returns its own current_user, so the printed text itself shows which role ran it.
  EXPECT_TRUE(testi(documento()).value(0).contains("morvo_query")) << testi(documento()).value(0).toStdString();
}

TEST_F(StampRptTest, TheDefinitionsOwnSelectionHoldsInEveryRunAndThePreviewReadsItsRowsOnce) {
  auto cn = connect("ARTICOLI");
  for (const char* c : {"MP01", "MP02"}) {
    // These two stand beside the twelve ART articles, so a selection on the prefix MP has rows to
    // keep and rows to drop.
    cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ($1, 'MATERIA', 'KG.')", {QString(c)});
    // The list joins tbArt by NUMERO; without a row there the new articles would drop out of the
    // inner join and the test would have nothing to find.
    cn->execute("INSERT INTO tbArt (NUMERO, QUANTITA) SELECT NUMERO, 1 FROM tbArticoli WHERE CODICE = $1", {QString(c)});
  }
  // The own selection is written into the shipped definition, read from the installation, so that
  // the rest of the layout is the real one.
  QFile shipped(local(path("Articoli.rpt")));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  QByteArray xml = shipped.readAll();
  shipped.close();
  xml.replace("<report-header", "<selection>Left({tbArticoli.CODICE}, 2) = 'MP'</selection><report-header");
  definizione("Articoli.rpt", xml);
  const QString file = local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx");
  const char* list = "SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO "
                     "FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO ORDER BY CODICE";
  // The export of the article list, as the window's "Exp. Excel" runs it.
  DataControl dc;
  // The source is built from a pointer to dc, so dc has to outlive the run.
  dc.SetRecordset(articoli(list));
  boxes->answer(vbYes, DizionMsg(580));
  run(2, path("Articoli.rpt"), FonteStampa::Da(&dc));
  const QByteArray sheet = cartella(file);
  EXPECT_TRUE(sheet.contains("MP02")) << sheet.left(400).toStdString();
  // The caller's rows include ART01, so its absence shows that the definition's selection also
  // filters rows handed in from outside.
  EXPECT_FALSE(sheet.contains("ART01"));
  // Straight to the PDF printer, and into the preview.
  int mode = 20;
  QString sel;
  // Mode 20 with -1 as the third argument prints without a preview; the path written is read from
  // LastOutput.
  StampRpt(0, mode, -1, path("Articoli.rpt"), FonteStampa::Da(articoli(list)), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  ASSERT_TRUE(QFile::exists(Printer().LastOutput));
  run(99, path("Articoli.rpt"), FonteStampa::Da(articoli(list)));
  EXPECT_EQ(documento().rows, 2);
  chiudiAnteprime();

  // A definition that reads its own rows: shown and resized, the preview keeps them. (A
  // definition's query reads in a read-only transaction, so it cannot count its runs.)
  definizione("Letture.rpt", R"(<report name="Letture">
      <table id="1" name="tbArticoli" catalog="ARTICOLI" location="tbArticoli"/>
      <query>SELECT CODICE FROM {tbArticoli}</query>
      <selection>Left({tbArticoli.CODICE}, 2) = 'MP'</selection>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE}</field></detail></report>)");
  run(0, path("Letture.rpt"));
  ASSERT_TRUE(anteprima());
  // Two resizes with the events delivered give the preview the chance to lay itself out again; the
  // row count must stay at 2.
  anteprima()->resize(900, 700);
  QApplication::processEvents();
  anteprima()->resize(1000, 800);
  QApplication::processEvents();
  EXPECT_EQ(documento().rows, 2);
  chiudiAnteprime();

  // An own selection that does not parse: one box naming the phase and the file, no preview, no file.
  QFile::remove(file);
  definizione("Rotta.rpt", R"(<report name="Rotta">
      <table id="1" name="tbArticoli" catalog="ARTICOLI" location="tbArticoli"/>
      <query>SELECT CODICE FROM {tbArticoli}</query>
      <selection>{tbArticoli.CODICE} = 'MP</selection>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE}</field></detail></report>)");
  const int before = boxes->boxes().size();
  boxes->answer(vbOK, "6. Selection Formula");
  run(0, path("Rotta.rpt"));
  ASSERT_EQ(boxes->boxes().size(), before + 1);
  EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains(path("Rotta.rpt")));
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  // Events are delivered once more so that a window or a second box opened late would show up in
  // the repeated checks.
  QApplication::processEvents();
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  EXPECT_EQ(boxes->boxes().size(), before + 1);
}

// A field's text stops at its box: a long description no longer runs into the unit
// column, and the PDF reads back each column on its own.
TEST_F(StampRptTest, ALongTextIsCutAtItsBoxInThePdf) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  auto cn = connect("ARTICOLI");
  cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ('LUNGO', $1, 'LT.')",
              {QString("OLIO IDRAULICO HLP 46 IN FUSTO DA VENTI LITRI PER PRESSE E CENTRALINE OLEODINAMICHE")});
  cn->execute("INSERT INTO tbArt (NUMERO, QUANTITA) SELECT NUMERO, 20 FROM tbArticoli WHERE CODICE = 'LUNGO'");
  auto rs = articoli("SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO "
                     "FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO WHERE CODICE = 'LUNGO'");
  const QString pdf = root() + "/lungo.pdf";
  // A set PdfOutput names the file the PDF printer writes; when it is empty, as the fixture leaves
  // it, the output goes to APPOGGIO1.PDF in the shared TEMP folder.
  Printer().PdfOutput = pdf;
  QString sel;
  int mode = 20;
  StampRpt(0, mode, -1, path("Articoli.rpt"), FonteStampa::Da(rs), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  // -bbox lists each word with its rectangle, in points; a twip is a twentieth of a point, hence
  // the divisions by 20 below.
  p.start("pdftotext", {"-bbox", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // The description's box: x 2100 to 6300 twips from the left margin of 567; the unit's from 6350.
  const double descEnd = (567 + 2100 + 4200) / 20.0, unitStart = (567 + 6350) / 20.0;
  QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  bool unit = false, olio = false;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    const double x0 = m.captured(1).toDouble(), x1 = m.captured(2).toDouble();
    const QString t = m.captured(3);
    if (t == "OLIO") olio = true;
    if (t == "LT.") {
      unit = true;
      EXPECT_GE(x0, unitStart - 0.5);
    }
    // Every word of the detail line left of the unit column ends inside the description's box.
    if (x0 > (567 + 2100) / 20.0 - 1 && x0 < unitStart - 0.5) EXPECT_LE(x1, descEnd + 0.5) << t.toStdString();
  }
  // Without these two flags the checks in the loop would pass on a page where neither word was
  // found.
  EXPECT_TRUE(olio) << html.left(2000).toStdString();
  EXPECT_TRUE(unit) << html.left(2000).toStdString();
  EXPECT_FALSE(html.contains("OLEODINAMICHE"));  // cut, not laid over the next column
}

TEST_F(StampRptTest, AFormulaTheReportLacksEndsInItsPhaseAndTheApostropheRuleKeepsTextsWhole) {
  riempi();
  // Listino.rpt declares only Nota, so the run stops when it applies the formulas.
  StmpFrm[0] = "Manca+'x'";
  boxes->answer(vbOK, "5. Formule(s)");
  run(0, path("Listino.rpt"));
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains(path("Listino.rpt")));
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  EXPECT_TRUE(vuoti());
  // 'L'ARTICOLO' is one quoted text once its inner apostrophe is the typographic one.
  riempi();
  StmpFrm[0] = "Nota+'L'ARTICOLO'";
  run(0, path("Listino.rpt"));
  EXPECT_TRUE(testi(documento()).value(0).startsWith(QString("PREZZI L") + QChar(0x2019) + "ARTICOLO"));
  chiudiAnteprime();
  riempi();
  StmpFrm[0] = "Nota+'ABC'";
  run(0, path("Listino.rpt"));
  EXPECT_TRUE(testi(documento()).value(0).startsWith("PREZZI ABC"));
}

TEST_F(StampRptTest, AMissingFileGivesOneMessageAndModeOne) {
  riempi();
  boxes->answer(vbOK, DizionMsg(581));
  // 0 goes in and 1 comes back: the changed mode is how the caller learns that the file was not
  // found.
  EXPECT_EQ(run(0, path("Manca.rpt")), 1);
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].icon, int(vbInformation));
  EXPECT_TRUE(boxes->boxes()[0].text.endsWith("[" + path("Manca.rpt") + "]"));
  EXPECT_TRUE(vuoti());
}

TEST_F(StampRptTest, ExportsGoToTheDocumentsFolderAfterTheQuestionNamedAfterTheReport) {
  // The mode decides the extension (1 docx, 2 xlsx, 3 html) and CodIso the folder, Documenti for
  // IT and Documents for US. The file takes the report's base name.
  struct Case {
    int mode;
    const char* iso;
    const char* file;
  } cases[] = {{2, "IT", "C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx"},
               {2, "US", "C:\\MORVOW\\CONDIVISA\\Documents\\Articoli.xlsx"},
               {1, "IT", "C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.docx"},
               {3, "IT", "C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.html"}};
  for (const Case& c : cases) {
    CodIso = c.iso;
    auto rs = articoli("SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO "
                       "FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO ORDER BY CODICE");
    DataControl dc;
    dc.SetRecordset(rs);
    boxes->answer(vbYes, DizionMsg(580));
    EXPECT_EQ(run(c.mode, path("Articoli.rpt"), FonteStampa::Da(&dc)), c.mode);
    EXPECT_TRUE(QFile::exists(local(c.file))) << c.file;
    EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains(CartellaEsportazioni()));
    EXPECT_EQ(boxes->boxes().last().defaultButton, 1);  // the second button, No
    EXPECT_TRUE(AnteprimeAperte().isEmpty());
  }
  // No: nothing written, and the request does not linger for the next run.
  CodIso = "IT";
  // The cases above left this file behind; it is removed so that its absence after No means
  // something.
  QFile::remove(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx"));
  riempi();
  DataControl dc;
  dc.SetRecordset(articoli());
  boxes->answer(vbNo, DizionMsg(580));
  run(2, path("Articoli.rpt"), FonteStampa::Da(&dc));
  EXPECT_FALSE(QFile::exists(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx")));
  EXPECT_TRUE(vuoti());
  // A folder that cannot be written: the program's message and the file as the program names it.
  QDir(local("C:\\MORVOW\\CONDIVISA\\Documenti")).removeRecursively();
  // A plain file now stands where the folder should be, so no folder can be created and no export
  // written, whatever rights the test runs with.
  writeFile("C:\\MORVOW\\CONDIVISA\\Documenti", "not a folder");
  dc.SetRecordset(articoli("SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO "
                           "FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO ORDER BY CODICE"));
  // Two boxes follow in this order: the question, answered Yes, then the error for the failed
  // writing.
  boxes->answer(vbYes, DizionMsg(580));
  boxes->answer(vbOK, DizionMsg(9998));
  run(2, path("Articoli.rpt"), FonteStampa::Da(&dc));
  EXPECT_TRUE(boxes->boxes().last().text.endsWith("[C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx]"))
      << boxes->boxes().last().text.toStdString();
  EXPECT_FALSE(boxes->boxes().last().text.contains("//"));
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
}

TEST_F(StampRptTest, ModeTwelveUnderTheQuickListExportsEveryRowWithTheExtraColumns) {
  CnfAccesso = true;
  // The recordset is cut to five rows in descending order, as a quick list holds them. The export
  // must not stop at those five: it has to read all twelve.
  auto rs = articoli("SELECT CODICE, DESCRIZION FROM tbArticoli ORDER BY tbArticoli.NUMERO DESC LIMIT 5");
  DataControl dc;
  dc.SetRecordset(rs);
  definizione("Prezzi.rpt", R"(<report name="Prezzi"><detail height="250">
      <field x="0" y="0" w="2000" h="250">{t.CODICE}</field>
      <field x="2500" y="0" w="2000" h="250">{t.PREZZ_VEN1}</field></detail></report>)");
  boxes->answer(vbYes);
  // In mode 12 the selection argument carries extra columns rather than a condition, here
  // PREZZ_VEN1, which the recordset lacks. The mode comes back as 2, the plain workbook export.
  EXPECT_EQ(run(12, path("Prezzi.rpt"), FonteStampa::Da(&dc), ", PREZZ_VEN1"), 2);
  QFile f(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Prezzi.xlsx"));
  ASSERT_TRUE(f.exists());
  const QByteArray xml = cartella(f.fileName());
  // One row element per article, with no heading row, since the definition has only a detail band.
  EXPECT_EQ(xml.count("<row "), 12);
  EXPECT_TRUE(xml.contains("<v>18</v>"));  // the extra price column, a number
}

TEST_F(StampRptTest, ModeNinetyNineAndNinetySevenTakeTheGivenRowsAndComeBackAsZero) {
  StmpTab[0] = "x+y";
  definizione("Due.rpt", R"(<report name="Due">
      <table id="1" name="tbArticoli"/><table id="2" name="tbArt" link="NUMERO = {tbArticoli.NUMERO}"/>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE}</field>
        <field x="2500" y="0" w="2000" h="250">{tbArt.QUANTITA}</field></detail></report>)");
  FonteStampa f;
  f.tipo = FonteStampa::Righe;
  f.righe = articoli("SELECT NUMERO, CODICE FROM tbArticoli ORDER BY CODICE");
  // The second table's rows need no order: the link looks up the row whose NUMERO equals that of
  // the current article. ART03 has NUMERO 3 and so the quantity 6.
  f.righe2 = articoli("SELECT NUMERO, QUANTITA FROM tbArt");
  QString sel;
  int mode = 97;
  StampRpt(0, mode, 0, path("Due.rpt"), f, StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(StmpTab[0], QString("x+y"));  // mode 97 leaves the request alone
  const QString page = testi(documento()).value(0);
  EXPECT_TRUE(page.contains("ART03\n6")) << page.toStdString();
  mode = 99;
  // Mode 99 gives one recordset to the whole report, so QUANTITA has to come as a column of the
  // same rows. Unlike 97 it empties the request.
  StampRpt(0, mode, 0, path("Due.rpt"), FonteStampa::Da(articoli("SELECT NUMERO, CODICE, 1.5 AS QUANTITA FROM tbArticoli")),
           StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(vuoti());
}

TEST_F(StampRptTest, ThePreviewsPageButtonsAndZoomChangeThePageShownAndHelpNamesTheFile) {
  // The cross join with the series repeats each of the twelve articles twelve times; 144 rows make
  // sure of at least three pages.
  auto rs = articoli("SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO "
                     "FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO, generate_series(1, 12) "
                     "ORDER BY CODICE");
  EXPECT_EQ(run(99, path("Articoli.rpt"), FonteStampa::Da(rs)), 0);
  frmSttpV* w = anteprima();
  ASSERT_TRUE(w);
  w->resize(1000, 800);
  QApplication::processEvents();
  auto* v = w->CARViewer1;
  // Index 4 is 100 %. A fixed zoom keeps the page image independent of the window size, which the
  // comparison of images below needs.
  v->Zoom->setCurrentIndex(4);
  const int pages = v->PageCount();
  ASSERT_GE(pages, 3);
  EXPECT_EQ(v->PageLabel->text(), QString("Pagina 1 / %1").arg(pages));
  EXPECT_FALSE(v->Prev->isEnabled());
  const QImage first = v->PageImage->pixmap().toImage();
  foto(w, "anteprima-pagina1");
  v->Next->click();
  foto(w, "anteprima-pagina2");
  EXPECT_EQ(v->CurrentPage(), 1);
  EXPECT_EQ(v->PageLabel->text(), QString("Pagina 2 / %1").arg(pages));
  EXPECT_NE(v->PageImage->pixmap().toImage(), first);
  v->Last->click();
  EXPECT_EQ(v->CurrentPage(), pages - 1);
  EXPECT_FALSE(v->Next->isEnabled());
  v->First->click();
  EXPECT_EQ(v->CurrentPage(), 0);
  EXPECT_EQ(v->PageImage->pixmap().toImage(), first);
  // Zoom: 50 % is half of 100 %, fit page fits the window.
  v->Zoom->setCurrentIndex(4);
  const QSize full = v->PageImage->pixmap().size();
  v->Zoom->setCurrentIndex(2);
  EXPECT_NEAR(v->PageImage->pixmap().width(), full.width() / 2, 2);
  v->Zoom->setCurrentIndex(7);
  EXPECT_NEAR(v->PageImage->pixmap().width(), full.width() * 4, 4);
  v->Zoom->setCurrentIndex(1);
  foto(w, "anteprima-pagina-intera");
  EXPECT_LE(v->PageImage->pixmap().height(), w->height());
  // The PDF button writes the document where the user chose.
  const QString pdf = root() + "/copia.pdf";
  // Replaces the file dialog, which would wait for a user. The lambda refers to pdf, so pdf has to
  // live until the click is done.
  v->askFile = [&](report::ExportFormat) { return pdf; };
  v->Pdf->click();
  EXPECT_TRUE(QFile::exists(pdf));
  boxes->answer(vbOK, DizionMsg(960));
  v->Help->click();
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains(path("Articoli.rpt").toLower()));
  EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains("Last Modified: "));
}

TEST_F(StampRptTest, AnEnglishUserGetsTheLabelsInEnglish) {
  DizUtente = "Inglese";
  IdxLingua = "2";
  auto rs = articoli("SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO "
                     "FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO");
  run(99, path("Articoli.rpt"), FonteStampa::Da(rs));
  ASSERT_TRUE(anteprima());
  bool english = false;
  // The page number is stored as a pattern with two placeholders and marked by pageNumbers; the
  // pattern itself is compared, before any numbers are put in.
  for (const report::Op& op : documento().pages[0].ops)
    if (op.pageNumbers && op.text == "Page %1 / %2") english = true;
  EXPECT_TRUE(english);
  EXPECT_EQ(anteprima()->windowTitle(), QString("Preview"));
  EXPECT_EQ(anteprima()->CARViewer1->Zoom->itemText(0), QString("Fit width"));
  EXPECT_EQ(anteprima()->CARViewer1->Print->toolTip(), QString("Print"));
  chiudiAnteprime();
  // And in Italian for an Italian user.
  DizUtente = "Default";
  IdxLingua = "1";
  run(99, path("Articoli.rpt"), FonteStampa::Da(rs));
  ASSERT_TRUE(anteprima());
  EXPECT_EQ(anteprima()->CARViewer1->Zoom->itemText(0), QString("Adatta alla larghezza"));
  EXPECT_EQ(anteprima()->CARViewer1->Zoom->itemText(1), QString("Pagina intera"));
  EXPECT_EQ(anteprima()->CARViewer1->Print->toolTip(), QString("Stampa"));
  EXPECT_EQ(anteprima()->CARViewer1->Refresh->text(), QString("Aggiorna"));
}

}  // namespace

namespace {

class StampRptModiTest : public StampRptTest {};

TEST_F(StampRptModiTest, ModeTwentyPrintsOnceToThePdfPrinterWithoutAWindow) {
  riempi();
  QString sel;
  int mode = 20;
  StampRpt(0, mode, -1, PathStampe + "Listino.rpt", FonteStampa(), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  const QString pdf = local(PathCondiv + "TEMP\\APPOGGIO1.PDF");
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(Printer().LastOutput, pdf);
  EXPECT_TRUE(vuoti());
}

TEST_F(StampRptModiTest, ModeNinetyEightBindsTheNamedDataControlsOfAWindow) {
  QWidget window;
  // The window owns both controls as their parent. Their object names are what the entries of the
  // request refer to.
  auto* a = new DataControl(&window, "DatArt");
  a->setObjectName("DatArt");
  a->SetRecordset(articoli("SELECT NUMERO, CODICE FROM tbArticoli ORDER BY CODICE"));
  auto* b = new DataControl(&window, "DatQta");
  b->setObjectName("DatQta");
  b->SetRecordset(articoli("SELECT NUMERO, QUANTITA FROM tbArt"));
  definizione("Due.rpt", R"(<report name="Due">
      <table id="1" name="tbArticoli"/><table id="2" name="tbArt" link="NUMERO = {tbArticoli.NUMERO}"/>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.CODICE} &amp; '=' &amp; {tbArt.QUANTITA}</field></detail></report>)");
  // In mode 98 the entries hold no catalog and tables but the names of data controls, in the order
  // of the report's tables: DatArt feeds tbArticoli, DatQta feeds tbArt.
  StmpTab[0] = "DatArt";
  StmpTab[1] = "DatQta";
  FonteStampa f;
  f.tipo = FonteStampa::Finestra;
  f.finestra = &window;
  QString sel;
  int mode = 98;
  StampRpt(0, mode, 0, PathStampe + "Due.rpt", f, StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(testi(documento()).value(0).contains("ART04=8"));
  EXPECT_TRUE(vuoti());
}

TEST_F(StampRptModiTest, AModeAboveOneHundredPrintsTheOptionalSectionAndAPreviewCanOpenMaximised) {
  definizione("Opz.rpt", R"(<report name="Opz">
      <page-header height="300" optional="true"><text x="0" y="0" w="3000" h="300">OPZIONALE</text></page-header>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{t.CODICE}</field></detail></report>)");
  QString sel;
  int mode = 99;
  StampRpt(0, mode, 0, PathStampe + "Opz.rpt", FonteStampa::Da(articoli()), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  EXPECT_FALSE(testi(documento()).value(0).contains("OPZIONALE"));
  chiudiAnteprime();
  AnteprMax = true;
  // 199 is mode 99 plus 100: the same run with the sections marked optional printed as well. It
  // too comes back as 0.
  mode = 199;
  StampRpt(0, mode, 0, PathStampe + "Opz.rpt", FonteStampa::Da(articoli()), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(testi(documento()).value(0).startsWith("OPZIONALE"));
  ASSERT_TRUE(anteprima());
  EXPECT_TRUE(anteprima()->windowState() & Qt::WindowMaximized);
}

TEST_F(StampRptModiTest, AModalPreviewWaitsForTheUser) {
  bool shown = false;
  // The hook gets the dialog in place of a user, records what it is and closes it; without it the
  // modal run would not return.
  SetModalHook([&](QDialog* d) {
    shown = qobject_cast<frmSttpV*>(d) && static_cast<frmSttpV*>(d)->NumTent == 1;
    d->close();
  });
  QString sel;
  int mode = 99;
  StampRpt(-1, mode, 0, PathStampe + "Listino.rpt", FonteStampa::Da(articoli()), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  // The hook writes to the local variable shown, so it is removed before that goes out of scope.
  SetModalHook(nullptr);
  EXPECT_TRUE(shown);
}

}  // namespace

namespace {

class StampRptVarieTest : public StampRptTest {};

TEST_F(StampRptVarieTest, PicturesComeFromTheReportsFolderOrAFieldInsideTheInstallation) {
  // The content is no real picture; only the path is resolved here, so it is enough that the files
  // exist.
  writeFile(PathStampe + "logo.png", "x");
  writeFile("C:\\MORVOW\\IMMAGINI\\ART01.png", "x");
  // The second argument tells whether the name came from a field (true) or from the definition
  // (false). Paths are compared in canonical form, with links and dots resolved, because that is
  // what the function returns.
  EXPECT_EQ(ImmagineStampa("logo.png", false), QFileInfo(local(PathStampe + "logo.png")).canonicalFilePath());
  EXPECT_EQ(ImmagineStampa("C:\\MORVOW\\IMMAGINI\\ART01.png", true),
            QFileInfo(local("C:\\MORVOW\\IMMAGINI\\ART01.png")).canonicalFilePath());
  EXPECT_TRUE(ImmagineStampa("/etc/hosts", true).isEmpty());                     // outside the installation
  EXPECT_TRUE(ImmagineStampa("C:\\MORVOW\\IMMAGINI\\ART01.png", false).isEmpty());  // a definition names its own folder
  EXPECT_TRUE(ImmagineStampa("manca.png", false).isEmpty());
}

// A bar code its symbology refuses and a picture outside the installation: the user
// is told once for the run, and the log names them.
TEST_F(StampRptVarieTest, WhatARunCouldNotDrawIsToldOnceAndLogged) {
  // An EAN-13 code consists of digits, so ART01 and the others are refused. Each of the twelve
  // rows also has a picture path outside the installation, which makes 24 failures for one box.
  definizione("Etichette.rpt", R"(<report name="Etichette">
      <detail height="1500">
        <field x="0" y="0" w="2000" h="250">{t.CODICE}</field>
        <barcode x="0" y="300" w="3000" h="800" symbology="ean13" value="{t.CODICE}"/>
        <image x="3500" y="0" w="1000" h="1000" value="{t.FOTO}"/>
      </detail></report>)");
  const QString log = root() + "/Morvo.log";
  sys::SetLogFile(log);
  boxes->answer(vbOK, DizionMsg(9999));
  run(99, path("Etichette.rpt"), FonteStampa::Da(articoli("SELECT CODICE, '/etc/hosts' AS FOTO FROM tbArticoli ORDER BY CODICE")));
  // The log is redirected only for this run and set back before the checks, so the file can be
  // read and later tests do not write into it.
  sys::SetLogFile(QString());
  ASSERT_EQ(boxes->boxes().size(), 1);  // twelve rows, one box
  const QString told = boxes->boxes()[0].text;
  EXPECT_TRUE(told.contains("ART01")) << told.toStdString();
  EXPECT_TRUE(told.contains("/etc/hosts")) << told.toStdString();
  EXPECT_TRUE(told.contains(path("Etichette.rpt")));
  ASSERT_TRUE(anteprima());
  // What could not be drawn does not stop the report: the rows are still counted in full.
  EXPECT_EQ(documento().rows, 12);
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(logged.contains("ean13")) << logged.toStdString();
  EXPECT_TRUE(logged.contains("/etc/hosts")) << logged.toStdString();
}

TEST_F(StampRptVarieTest, SortEntriesAddLevelsInTheirOrderAndThePreviewExportsEveryFormat) {
  riempi();
  // All twelve articles have the unit PZ., so the first sort level ties and the second, on the
  // description, decides. The query's own order by code would give ARTICOLO 2 in second place.
  StmpOrd[0] = "tbArticoli22+UNITA_MIS1";
  StmpOrd[1] = "+{tbArticoli.DESCRIZION}";
  definizione("Listino.rpt", R"(<report name="Listino">
      <table id="1" name="tbArticoli22" catalog="ARTICOLI" location="tbArticoli22"/>
      <query>SELECT CODICE, DESCRIZION, UNITA_MIS1, PREZZ_VEN1 FROM {tbArticoli22} ORDER BY CODICE</query>
      <parameter name="Titolo"/><formula name="Nota">''</formula>
      <detail height="250"><field x="0" y="0" w="2000" h="250">{tbArticoli.DESCRIZION}</field></detail></report>)");
  run(0, path("Listino.rpt"));
  const QStringList lines = testi(documento()).value(0).split('\n');
  ASSERT_EQ(lines.size(), 12);
  // By text: ARTICOLO 1, ARTICOLO 10, ARTICOLO 11, ARTICOLO 12, ARTICOLO 2 ...
  EXPECT_EQ(lines.mid(0, 5), (QStringList{"ARTICOLO 1", "ARTICOLO 10", "ARTICOLO 11", "ARTICOLO 12", "ARTICOLO 2"}));
  report::ReportView* v = anteprima()->CARViewer1;
  for (const char* ext : {"docx", "xlsx", "html", "odt", "csv"}) {
    const QString file = root() + "/export." + ext;
    v->askFile = [&](report::ExportFormat) { return file; };
    // Each menu action carries the object name Export plus the extension, which is how it is found
    // without depending on its translated label.
    QAction* a = v->ExportBtn->menu()->findChild<QAction*>(QString("Export") + ext);
    ASSERT_TRUE(a) << ext;
    a->trigger();
    EXPECT_TRUE(QFile::exists(file)) << ext;
  }
}

}  // namespace
