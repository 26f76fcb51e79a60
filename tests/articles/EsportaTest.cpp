// The article window's exports to Word, Excel and HTML, as a user runs them.
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

// Runs the article window's exports and checks the files they leave in the documents folder. SetUp
// installs the print definitions and stores 40 articles. The tests queue the answer to the
// question, click the export tool and look for the file; for Excel, foglio takes the sheet's XML
// out of the workbook so that its rows can be counted.
class EsportaTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    bool ok = false;
    InstallaDefinizioni(local(PathStampe), true, &ok);
    ASSERT_TRUE(ok);
    SvuotaRichiesta();
    // Codes are padded to three digits and the quantity equals the number: i = 7 gives ART007 with
    // 7 pieces.
    for (int i = 1; i <= 40; ++i) articolo(QString("ART%1").arg(i, 3, 10, QChar('0')), QString("ARTICOLO %1").arg(i), i);
  }
  // Gives an empty array when the archive or the sheet can't be opened, so the row count in the
  // test is 0 and fails there.
  QByteArray foglio(const QString& path) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray xml;
    if (zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0)) {
      char buf[8192];
      // zip_fread gives 0 at the end and -1 on an error; both end the loop.
      for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) xml.append(buf, int(n));
      zip_fclose(f);
    }
    zip_close(z);
    return xml;
  }
};

TEST_F(EsportaTest, ExpExcelWritesEveryArticleIntoTheDocumentsFolderAfterTheQuestion) {
  CnfAccesso = true;  // the quick list shows only the newest articles
  ASSERT_TRUE(apriFinestra());
  ASSERT_EQ(w->DatArticol->Recordset()->RecordCount(), 26);
  const QString file = local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx");
  // No: nothing is written.
  boxes->answer(vbNo, DizionMsg(580));
  tool(w, "Exp. Excel")->Click();
  EXPECT_FALSE(QFile::exists(file));
  boxes->answer(vbYes, DizionMsg(580));
  tool(w, "Exp. Excel")->Click();
  ASSERT_TRUE(QFile::exists(file));
  const QByteArray xml = foglio(file);
  // The report heading, the column heading, 40 articles and the count line.
  EXPECT_EQ(xml.count("<row "), 43);
  EXPECT_TRUE(xml.contains("<v>40</v>"));  // quantities stay numbers
  EXPECT_EQ(w->DatArticol->Recordset()->RecordCount(), 26);  // the list itself is unchanged
  // Word and HTML beside it.
  boxes->answer(vbYes, DizionMsg(580));
  tool(w, "Exp. Word")->Click();
  EXPECT_TRUE(QFile::exists(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.docx")));
  boxes->answer(vbYes, DizionMsg(580));
  tool(w, "Exp. Html")->Click();
  QFile html(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.html"));
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString h = QString::fromUtf8(html.readAll());
  // The quick list's 26 newest are ART015 to ART040, so ART001 shows that the export reaches
  // beyond the rows on screen.
  EXPECT_TRUE(h.contains("ART001"));
  EXPECT_TRUE(h.contains("ART040"));
  EXPECT_FALSE(h.contains("<script"));
}

TEST_F(EsportaTest, WithoutTheQuickListTheListShownIsExported) {
  ASSERT_TRUE(apriFinestra());
  const int shown = w->DatArticol->Recordset()->RecordCount();
  boxes->answer(vbYes, DizionMsg(580));
  tool(w, "Exp. Excel")->Click();
  const QByteArray xml = foglio(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Articoli.xlsx"));
  // The same three extra rows as above: the two headings and the count line.
  EXPECT_EQ(xml.count("<row "), shown + 3);
}

}  // namespace
