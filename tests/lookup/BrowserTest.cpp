/*
 * Checks which addresses BrowserInternet passes on to the desktop and what it returns and shows
 * for the others. The fixture sets up document folders, files inside and outside them, and a link
 * leading out. The tests then compare three things: the return value, the addresses collected in
 * opened, and the message boxes raised. A refusal gives 0 and a message, while a missing file or
 * program gives a shell code without one.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/forms/MsgBoxDettaglio.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

class BrowserTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    installDefaults();
    PathDocOrd = "C:\\MORVOW\\DOCUMENTI\\ORDINI\\";
    writeFile("C:\\MORVOW\\DOCUMENTI\\Offerta 12.pdf", "%PDF-1.4\n");
    writeFile("C:\\MORVOW\\DOCUMENTI\\ORDINI\\OC 5.docx", "PK");
    writeFile("C:\\MORVOW\\CONDIVISA\\Temp\\Analisi.xlsx", "PK");
    writeFile("C:\\MORVOW\\DOCUMENTI2\\Altro.pdf", "%PDF-1.4\n");
    writeFile("C:\\MORVOW\\DOCUMENTI\\avvia.sh", "#!/bin/sh\necho\n");
    writeFile("C:\\MORVOW\\DOCUMENTI\\note.txt", "#!/bin/sh\nrm -rf /\n");
    writeFile("C:\\MORVOW\\DOCUMENTI\\Morvo.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n");
    // The link lies inside DOCUMENTI but leads to ALTRO, so a path through it looks like a
    // document while its target is outside.
    QFile::link(local("C:\\MORVOW\\ALTRO\\"), local("C:\\MORVOW\\DOCUMENTI\\") + "altro");
    writeFile("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini", "password=x\r\n");
  }
};

TEST_F(BrowserTest, WebAndMailAddressesAndDocumentsOpen) {
  struct Case {
    QString address;
    QUrl url;
  } cases[] = {
      {"https://www.ditta.example/catalogo?anno=2024", QUrl("https://www.ditta.example/catalogo?anno=2024")},
      {"  HTTP://ditta.example ", QUrl("HTTP://ditta.example")},
      {"www.ditta.example", QUrl("http://www.ditta.example")},
      {"mailto:ufficio@ditta.example?subject=Ordine", QUrl("mailto:ufficio@ditta.example?subject=Ordine")},
      {"C:\\MORVOW\\documenti\\Offerta 12.pdf", QUrl::fromLocalFile(local("C:\\MORVOW\\DOCUMENTI\\Offerta 12.pdf"))},
      {"C:\\MORVOW\\DOCUMENTI\\ORDINI\\OC 5.docx", QUrl::fromLocalFile(local("C:\\MORVOW\\DOCUMENTI\\ORDINI\\OC 5.docx"))},
      {"C:\\MORVOW\\CONDIVISA\\Temp\\Analisi.xlsx",
       QUrl::fromLocalFile(local("C:\\MORVOW\\CONDIVISA\\Temp\\Analisi.xlsx"))},
      {"C:\\MORVOW\\DOCUMENTI\\ORDINI", QUrl::fromLocalFile(local("C:\\MORVOW\\DOCUMENTI\\ORDINI"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    opened.clear();
    // As with the Windows ShellExecute call, a result above 32 means success.
    EXPECT_GT(BrowserInternet(c.address), 32);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], c.url);
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(BrowserTest, ABlankAddressGivesMessage45) {
  boxes->answer(vbOK);
  EXPECT_EQ(BrowserInternet("  "), 0);
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].text, msg(45));
  EXPECT_EQ(boxes->boxes()[0].title, QString("Morvo"));
  EXPECT_EQ(boxes->boxes()[0].icon, vbInformation);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(BrowserTest, OtherAddressesAndFilesOutsideTheDocumentFoldersAreRefused) {
  // DOCUMENTI2 begins with the same letters as the permitted DOCUMENTI, so comparing the
  // beginnings of paths is not enough. The ".." path and the one through the link have to be
  // resolved before they are judged.
  const QString cases[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://ditta.example/listino.pdf",
      "smb://server/share",
      "http://",
      "C:\\MORVOW\\ALTRO\\Morvo-Mail.ini",
      "C:\\MORVOW\\DOCUMENTI\\..\\ALTRO\\Morvo-Mail.ini",
      "C:\\MORVOW\\DOCUMENTI2\\Altro.pdf",
      "C:\\MORVOW\\DOCUMENTI\\altro\\Morvo-Mail.ini",
      "C:\\MORVOW\\DOCUMENTI\\avvia.sh",
      "C:\\MORVOW\\DOCUMENTI\\note.txt",
      "C:\\MORVOW\\DOCUMENTI\\Morvo.desktop",
      "/etc/passwd",
      "MorvoERP.Exe",
  };
  int n = 0;
  for (const QString& a : cases) {
    SCOPED_TRACE(a.toStdString());
    boxes->answer(vbOK, "Sect. BrowserInternet()\n\n[" + a + "]");
    EXPECT_EQ(BrowserInternet(a), 0);
    // The boxes are not cleared between cases, so their number must grow by exactly one each time.
    ASSERT_EQ(boxes->boxes().size(), ++n);
    EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains("Permission denied"));
  }
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(BrowserTest, AMissingDocumentOrAMissingProgramGiveTheShellCodes) {
  EXPECT_EQ(BrowserInternet("C:\\MORVOW\\DOCUMENTI\\Manca.pdf"), kShellFileNotFound);
  EXPECT_TRUE(opened.isEmpty());
  // The desktop now reports failure. The address still reaches opened, unlike that of the missing
  // file above.
  desktopAnswer = false;
  EXPECT_EQ(BrowserInternet("C:\\MORVOW\\DOCUMENTI\\Offerta 12.pdf"), kShellNoAssociation);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(BrowserTest, AnUnsetDocumentFolderOpensNothing) {
  // The file exists, so the refusal comes from the empty folder settings. Web addresses do not
  // depend on them.
  PathDocGen.clear();
  PathDocOrd.clear();
  PathDocPrd.clear();
  PathCondiv.clear();
  boxes->answer(vbOK, "Permission denied");
  EXPECT_EQ(BrowserInternet("C:\\MORVOW\\DOCUMENTI\\Offerta 12.pdf"), 0);
  EXPECT_GT(BrowserInternet("https://ditta.example"), 32);
  EXPECT_EQ(opened.size(), 1);
}

}  // namespace
