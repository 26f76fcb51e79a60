// The guides: a PDF of the documents folder when it is there, else the guide's web
// page; names and addresses from the installation's settings, kept inside their
// folder and to http and https. The support request's text.
#include <gtest/gtest.h>

#include <QFile>

#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdGuide.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// Each test writes Morvo-Web.ini through impostazioni before it calls ElabBIGT, so SetUp leaves
// only the files that the guide names may point at.
class GuideTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    installDefaults();
    writeFile("C:\\MORVOW\\CONDIVISA\\Documenti\\Guida BI.pdf", "%PDF-1.4\n");
    writeFile("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini", "password=x\r\n");
    // The link itself lies in the documents folder while its target lies outside, so a check of
    // the name alone would let it pass. The link.pdf row further down depends on it.
    QFile::link(local("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini"), local("C:\\MORVOW\\CONDIVISA\\Documenti\\") + "link.pdf");
  }
  void impostazioni(const QByteArray& righe) { writeFile("C:\\MORVOW\\ALTRO\\Morvo-Web.ini", righe); }
};

TEST_F(GuideTest, TheLocalGuideOpensElseItsPageOnTheWeb) {
  impostazioni("guida1=Guida BI.pdf\r\nguida1web=https://www.morvo.example/guida-bi\r\nguida1webus=https://www.morvo.example/en/bi\r\n"
               "guida2=Progetti.pdf\r\nguida2web=https://www.morvo.example/progetti\r\n");
  ElabBIGT(1, nullptr);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Guida BI.pdf")));
  opened.clear();
  ElabBIGT(2, nullptr);  // its file is not there
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl("https://www.morvo.example/progetti"));
  // In the US the English page, and the documents folder of its name.
  opened.clear();
  // Guida BI.pdf is still in Documenti and the settings are unchanged, yet the page of guida1webus
  // must open: the country code moves both the folder searched and the key read.
  CodIso = "US";
  ElabBIGT(1, nullptr);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl("https://www.morvo.example/en/bi"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(GuideTest, NamesLeavingTheFolderAndOtherSchemesOpenNothing) {
  // Each of the first four rows pairs a refused file name with a refused address, because a good
  // one in either place would open something. The last row has an empty name and no address at
  // all.
  const char* casi[] = {
      "guida3=..\\..\\ALTRO\\Morvo-Mail.ini\r\nguida3web=file:///etc/passwd\r\n",
      "guida3=/etc/passwd\r\nguida3web=javascript:alert(1)\r\n",
      "guida3=link.pdf\r\nguida3web=ftp://morvo.example/g.pdf\r\n",
      "guida3=C:\\MORVOW\\ALTRO\\Morvo-Mail.ini\r\nguida3web=http://\r\n",
      "guida3=\r\n",
  };
  for (const char* c : casi) {
    SCOPED_TRACE(c);
    impostazioni(c);
    opened.clear();
    boxes->answer(vbOK, msg(562));
    ElabBIGT(3, nullptr);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes->pending(), 0);
  }
  const QString root = local("C:\\MORVOW\\CONDIVISA\\Documenti");
  EXPECT_TRUE(FileGuida(root, "..").isEmpty());
  // One step down into a and two up end above the root, although the path starts inside it.
  EXPECT_TRUE(FileGuida(root, "a/../../b.pdf").isEmpty());
  // Common file systems allow 255 characters in a name, so 256 is one too many.
  EXPECT_TRUE(FileGuida(root, QString(256, 'x')).isEmpty());
  EXPECT_EQ(FileGuida(root, "Guida BI.pdf"), root + "/Guida BI.pdf");
}

TEST_F(GuideTest, TheSupportRequestNamesTheSenderAndTheWorkingMode) {
  // The sender is cut from the caption by position: 74 padded columns, then 20 characters. "ROSSI
  // MARIO" has 11, so nine blanks stay in the Sender line, and " altro" falls outside the cut.
  const QString caption = QString("MORVO ERP - Versione  18.33").leftJustified(74, ' ') + "ROSSI MARIO         " + " altro";
  const QStringList lines = TestoRichiestaSupporto(caption, true).split('\n');
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], "Sender: ROSSI MARIO         ");
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_TRUE(lines[2].startsWith("Morvo 18.33  Patch  ("));
  EXPECT_TRUE(lines[2].endsWith(") - Multi-User"));
  EXPECT_EQ(lines[3], QString(78, '-'));
  EXPECT_EQ(lines[4], "Description of the problem or other necessity:");
  EXPECT_TRUE(TestoRichiestaSupporto(caption, false).contains(") - Single User\n"));
}

}  // namespace
