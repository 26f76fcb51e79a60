// The document screen print over the document tables: header block, rows, pages.
#include <gtest/gtest.h>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "printing/windows/MdStmpDoc.h"
#include "printing/windows/MdStampanti.h"
#include <QApplication>
#include <QFile>
#include <QProcess>
#include "printing/windows/MdStampRpt.h"
#include <QComboBox>
#include "printing/windows/frmSttpV.h"
#include "tests/printing/PrintingTest.h"

using namespace morvo;

namespace {

// Fixture for the document print. nuovo() writes documents through cn, a test passes that
// connection and a list of headers to StmpDoc, and celle() reads back the cells the print left in
// ditte.tbStamp.
class StmpDocTest : public test::PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    // release() gives up the connection connect() returned, so the shared_ptr becomes its owner;
    // StmpDoc is handed this same pointer.
    cn = std::shared_ptr<db::Connection>(connect("MOVIMENT").release());
  }
  // Adds one header with righe rows and returns its NUMERO_DOC. The amounts are fixed so the tests
  // can name the printed total: 100.5 + 22.11 = 122.61. The blanks around ' RIBA 30 GG ' must be
  // gone in print, and a null cliente makes a document without a party.
  int nuovo(const QString& numero, const QVariant& cliente, int righe) {
    const int doc = cn->execute("INSERT INTO tbMovPR (NUMERO, DATA, TOTXXX, TOTIVA, CODICE_CF, NOMIN_CF, CODICE_PAG, TIPO) "
                                "VALUES ($1, '150324', 100.5, 22.11, $2, 'ROSSI SPA', 3, ' RIBA 30 GG ') RETURNING NUMERO_DOC",
                                {numero, cliente})
                        .value(0, 0)
                        .toInt();
    // Codes are padded to three digits, so row 46 is COD046 on whatever page it lands. Quantities
    // are 1.5 times the row number; with righe 0 no row is written.
    for (int i = 1; i <= righe; ++i)
      cn->execute("INSERT INTO tbMovvPR (NUMERO_DOC, CODICE, DESCRIZION, QUANTITA, PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, "
                  "PREZZ_VEND, CODICE_IVA) VALUES ($1, $2, $3, $4, 2.5, 0, 10, 0, 4.125, 22)",
                  {doc, QString("COD%1").arg(i, 3, 10, QChar('0')),
                   QString("DESCRIZIONE MOLTO LUNGA DELLA RIGA NUMERO %1 DEL DOCUMENTO").arg(i), 1.5 * i});
    return doc;
  }
  // The user's cells: page, row -> the texts by column.
  QMap<QPair<int, int>, QMap<int, QString>> celle() {
    // A cell that was not printed has no entry. value() would turn it into an empty string, so a
    // test for absence has to use contains().
    QMap<QPair<int, int>, QMap<int, QString>> m;
    const db::Result r = admin->execute("SELECT PAGINA, RIGA, COLONNA, DATI FROM ditte.tbStamp WHERE NUMEROUT = 1");
    for (int i = 0; i < r.rows(); ++i) m[{r.value(i, 0).toInt(), r.value(i, 1).toInt()}][r.value(i, 2).toInt()] = r.text(i, 3);
    return m;
  }
  std::shared_ptr<db::Connection> cn;
};

TEST_F(StmpDocTest, EightyRowsRunOntoAPageThatRepeatsTheHeadingAndTheHeaderBlock) {
  nuovo("7", 12, 80);
  db::Recordset heads;
  heads.Open("SELECT * FROM tbMovPR", info("MOVIMENT"));
  heads.MoveLast();
  std::shared_ptr<db::Recordset> rows;
  // The last argument picks the output: with -1 the cells are stored and a preview opens, with 0
  // the pages go straight to the printer.
  StmpDoc(cn, heads, rows, "tbMovvPR", -1);
  const auto c = celle();
  // The heavy rule is one cell at column 0 holding 129 em dashes.
  const QString heavy(129, QChar(0x2014));
  for (int page : {1, 2}) {
    EXPECT_EQ(c.value({page, 1}).value(117), DizionMsg(1043) + " " + QString::number(page)) << page;
    EXPECT_EQ(c.value({page, 2}).value(0), heavy);
    EXPECT_EQ(c.value({page, 3}).value(3), DizionMsg(10268) + "7");
    EXPECT_EQ(c.value({page, 3}).value(40), DizionMsg(1101) + "  15-03-24");
    EXPECT_EQ(c.value({page, 3}).value(66), DizionMsg(10269) + " 100,50");
    // The document total is not stored by nuovo(); it is TOTXXX plus TOTIVA.
    EXPECT_EQ(c.value({page, 3}).value(95), DizionMsg(10270) + " 122,61");
    EXPECT_EQ(c.value({page, 4}).value(3), DizionMsg(10271) + "12 - ROSSI SPA");
    EXPECT_EQ(c.value({page, 5}).value(3), DizionMsg(10272) + "3 - RIBA 30 GG");
    EXPECT_EQ(c.value({page, 7}).value(3), DizionMsg(10273));
  }
  // Page 1: rows 9 to 53 (45 rows), the heavy rule on 54; page 2: the other 35 from row 9.
  EXPECT_EQ(c.value({1, 9}).value(3), QString("COD001"));
  EXPECT_EQ(c.value({1, 53}).value(3), QString("COD045"));
  EXPECT_EQ(c.value({1, 54}).value(0), heavy);
  EXPECT_EQ(c.value({2, 9}).value(3), QString("COD046"));
  EXPECT_EQ(c.value({2, 43}).value(3), QString("COD080"));
  EXPECT_EQ(c.value({2, 44}).value(0), heavy);
  // 45 rows on the first page and 35 on the second make up the 80, so a third page must not be
  // started.
  EXPECT_FALSE(c.contains({3, 1}));
  // The description is cut to 35; quantities and prices with the company's decimals.
  EXPECT_EQ(c.value({1, 9}).value(19), QString("DESCRIZIONE MOLTO LUNGA DELLA RIGA"));
  // Row 1 has quantity 1.5 * 1, shown with two decimals while prices take three; the numbers are
  // padded on the left with blanks.
  EXPECT_EQ(c.value({1, 9}).value(55), QString("           1,50"));
  EXPECT_EQ(c.value({1, 9}).value(71), QString("          2,500"));
  EXPECT_EQ(c.value({1, 9}).value(88), QString("        0,00"));  // zeros print in rows
  EXPECT_EQ(c.value({1, 9}).value(95), QString("       10,00"));
  EXPECT_EQ(c.value({1, 9}).value(108), QString("          4,125"));
  // The text report shows the two pages; the header list is back on its first row.
  ASSERT_TRUE(anteprima());
  anteprima()->resize(1400, 900);
  anteprima()->CARViewer1->Zoom->setCurrentIndex(0);
  // Resizing and zooming take effect through the event loop, so it runs once before foto() is
  // called on the preview.
  QApplication::processEvents();
  foto(anteprima(), "stampa-documenti");
  const QStringList pages = testi(documento());
  // An assertion rather than an expectation, because pages[1] is read next.
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[1].contains(DizionMsg(1043) + " 2"));
  EXPECT_TRUE(pages[1].contains("COD046"));
  EXPECT_EQ(heads.AbsolutePosition(), 1);
}

TEST_F(StmpDocTest, ADocumentWithoutRowsOrPartyKeepsItsRowsAndAnEmptyListPrintsNothing) {
  nuovo("8", QVariant(), 0);
  nuovo("9", 5, 2);
  db::Recordset heads;
  // The order matters: document 8, without rows, has to be printed before 9 for the row positions
  // below to hold.
  heads.Open("SELECT * FROM tbMovPR ORDER BY NUMERO_DOC", info("MOVIMENT"));
  std::shared_ptr<db::Recordset> rows;
  StmpDoc(cn, heads, rows, "tbMovvPR", -1);
  const auto c = celle();
  EXPECT_FALSE(c.value({1, 4}).contains(3));  // no party: its row stays empty
  EXPECT_EQ(c.value({1, 5}).value(3), DizionMsg(10272) + "3 - RIBA 30 GG");
  EXPECT_EQ(c.value({1, 9}).value(0), QString(129, QChar(0x2014)));  // no rows: the heavy rule at once
  // One empty row, then the next document's block (no page heading again).
  EXPECT_EQ(c.value({1, 12}).value(3), DizionMsg(10268) + "9");
  // The rows start six lines below the block's first line, as on a fresh page: 3 + 6 = 9 there, 12
  // + 6 = 18 here.
  EXPECT_EQ(c.value({1, 18}).value(3), QString("COD001"));
  // The first print's preview is closed so that the check for open previews below speaks of the
  // empty list alone.
  chiudiAnteprime();
  db::Recordset none;
  // Keys given by the database are positive, so this list opens with no rows.
  none.Open("SELECT * FROM tbMovPR WHERE NUMERO_DOC < 0", info("MOVIMENT"));
  StmpDoc(cn, none, rows, "tbMovvPR", -1);
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

}  // namespace

namespace {

// Shares nuovo() and the connection with the preview tests, but prints directly.
class StmpDocStampaTest : public StmpDocTest {};

TEST_F(StmpDocStampaTest, DirectModeDrawsThePagesOnTheCurrentPrinter) {
  nuovo("7", 12, 80);
  db::Recordset heads;
  heads.Open("SELECT * FROM tbMovPR", info("MOVIMENT"));
  std::shared_ptr<db::Recordset> rows;
  LavoroPdf job;
  QString restore, name = "DOCUMENTI";
  // The PDF job has to be started before StmpDoc, which in direct mode draws on the current
  // printer. Folder and name together give TEMP\DOCUMENTI.PDF; -1 is the result that lets the test
  // go on.
  ASSERT_EQ(ElabPrvwXX("PDFCreator", PathCondiv + "TEMP", name, job, 0, restore), -1);
  StmpDoc(cn, heads, rows, "tbMovvPR", 0);
  const QString pdf = local(PathCondiv + "TEMP\\DOCUMENTI.PDF");
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  // pdftotext ends a page with a form feed, so the split leaves an empty piece after the last
  // page; skipping it gives a count of 2 for two pages.
  const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  // The page must break after the 45th row, just as it does in the preview.
  EXPECT_TRUE(pages[0].contains("COD045"));
  EXPECT_FALSE(pages[0].contains("COD046"));
  EXPECT_TRUE(pages[1].contains(DizionMsg(1043) + " 2"));
  EXPECT_TRUE(pages[1].contains(DizionMsg(10268) + "7"));
  EXPECT_TRUE(pages[1].contains("COD080"));
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp").value(0, 0).toInt(), 0);  // nothing stored
}

}  // namespace
