// Printers: the preview-printer list, choosing printers, PDF output opened with its
// program, and PDF files printed and turned into pictures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QUrl>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "core/windows/principale/MdComandi.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Desktop.h"
#include "printing/windows/frmImpStamp.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "platform/report/Render.h"
#include "tests/printing/PrintingTest.h"

using namespace morvo;

namespace {

class StampantiTest : public test::PrintingTest {
 protected:
  void TearDown() override {
    sys::SetDesktopOpener(nullptr);
    PrintingTest::TearDown();
  }
};

TEST_F(StampantiTest, ThePreviewPrinterListComesFromDriverPreviewIni) {
  QStringList list;
  DriverAnteprima(list);
  EXPECT_EQ(list, (QStringList{"PDFCreator", "", "", "", "", "", "", "", "", ""}));
  writeFile(PathCondiv + "DriverPreview.ini", "# printers that preview\r\n  Ufficio HP  \r\n\r\n");
  DriverAnteprima(list);
  EXPECT_EQ(list, (QStringList{"Ufficio HP", "", "", "", "", "", "", "", "", ""}));
  // The system's order decides, not the list's.
  Printer().SetDevice("PDFCreator");
  EXPECT_EQ(StampPredefAnt({"Magazzino Zebra", "Ufficio HP"}), -1);
  EXPECT_EQ(Printer().DeviceName(), QString("Ufficio HP"));
  // Our PDF printer stays for ElabPrvwXX: the current printer does not change.
  EXPECT_EQ(StampPredefAnt({"PDFCreator"}), -1);
  EXPECT_EQ(Printer().DeviceName(), QString("Ufficio HP"));
  boxes->answer(vbOK, DizionMsg(19));
  EXPECT_EQ(StampPredefAnt({"Nessuna"}), 0);
}

// "Imposta Stampante" lists our PDF printer, by what it is, and the system's; the
// choice confirmed is the current printer, a cancelled one changes nothing.
TEST_F(StampantiTest, ThePrinterSetUpListsOurPdfPrinterAndTheSystemsAndSetsTheChoice) {
  StampantiSistemaHook = [] { return QStringList{"Ufficio HP"}; };
  RegistraImpostaStampante();
  Printer().SetDevice(kStampantePdf);
  const auto choose = [&](int row, bool confirm) {
    QStringList shown;
    SetModalHook([&](QDialog* d) {
      auto* list = d->findChild<QListWidget*>("List1");
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
      list->setCurrentRow(row);
      if (confirm)
        d->accept();
      else
        d->reject();
    });
    ElabImpStamp();
    SetModalHook(nullptr);
    return shown;
  };
  const QStringList shown = choose(1, true);
  EXPECT_EQ(shown, (QStringList{DizionMsg(9908), "Ufficio HP"}));
  EXPECT_FALSE(shown.join(' ').contains(kStampantePdf));
  EXPECT_EQ(Printer().DeviceName(), QString("Ufficio HP"));
  choose(0, false);
  EXPECT_EQ(Printer().DeviceName(), QString("Ufficio HP"));
  choose(0, true);
  EXPECT_EQ(Printer().DeviceName(), kStampantePdf);
  ImpostaStampanteHook = nullptr;
}

TEST_F(StampantiTest, SavedPrintersAreFoundByTheirFirstFiftyCharacters) {
  const QString longName = "Stampante di reparto con un nome molto lungo, oltre cinquanta caratteri";
  StampantiSistemaHook = [&] { return QStringList{"Ufficio HP", longName}; };
  StampPredef(longName.left(50), nullptr);
  EXPECT_EQ(Printer().DeviceName(), longName);
  boxes->answer(vbOK, DizionMsg(217));
  StampPredef(longName, nullptr);  // longer than 50: never equal
  EXPECT_EQ(boxes->boxes().size(), 1);
  db::Recordset conf;
  conf.OpenRows({"TIPOSTAMP1"}, {25}, {{QString("Ufficio HP")}}, "tbMConf");
  conf.MoveFirst();
  StampPredef("", &conf);
  EXPECT_EQ(Printer().DeviceName(), QString("Ufficio HP"));
  QComboBox combo;
  StampPredefC(2, &combo);
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), DizionMsg(1075));
  EXPECT_EQ(combo.itemText(3), longName.left(50));
  StampPredefC(1, &combo);
  EXPECT_EQ(combo.currentText(), QString("Ufficio HP"));
  // Our PDF printer shows by its dictionary name and is still found by its device name.
  EXPECT_EQ(combo.itemText(0), DizionMsg(9908).left(50));
  EXPECT_EQ(combo.itemData(0).toString(), kStampantePdf);
  StampDefinC(&combo, "PDFCreator");
  EXPECT_EQ(combo.currentIndex(), 0);
  boxes->answer(vbOK, DizionMsg(217));
  StampDefinC(&combo, "Nessuna");
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_TRUE(combo.isEnabled());
}

TEST_F(StampantiTest, ThePdfPreviewOfADrawnDocumentIsWrittenThenShownInTheProgramsPreviewAndThePrinterRestored) {
  Printer().SetDevice("Ufficio HP");
  QList<QUrl> opened;
  sys::SetDesktopOpener([&](const QUrl& u) {
    opened << u;
    return true;
  });
  LavoroPdf job;
  QString restore, name = "APPOGGIO" + QString::number(NumUtente);
  ASSERT_EQ(ElabPrvwXX("PDFCreator", PathCondiv + "TEMP", name, job, 0, restore), -1);
  EXPECT_EQ(restore, QString("Ufficio HP"));
  EXPECT_TRUE(Printer().IsPdf());
  Printer().CurrentX = 1440;
  Printer().CurrentY = 1440;
  Printer().Print("DOCUMENTO DI PROVA");
  const int before = int(AnteprimeAperte().size());
  DownDriverPDF(job, restore, -1, nullptr);
  const QString pdf = local(PathCondiv + "TEMP\\APPOGGIO1.PDF");
  ASSERT_TRUE(QFile::exists(pdf));
  // The preview needs no program of the desktop: the program's own window shows the page.
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(int(AnteprimeAperte().size()), before + 1);
  frmSttpV* w = AnteprimeAperte().last();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), DizionMsg(1195));
  ASSERT_EQ(w->CARViewer1->PageCount(), 1);
  const QImage page = report::PageImage(w->CARViewer1->document(), 0, 96);
  EXPECT_FALSE(page.isNull());
  // The page holds the drawn text: not all of it is the paper's white.
  bool drawn = false;
  for (int y = 0; y < page.height() && !drawn; ++y)
    for (int x = 0; x < page.width() && !drawn; ++x) drawn = page.pixelColor(x, y).lightness() < 128;
  EXPECT_TRUE(drawn);
  w->close();
  EXPECT_EQ(Printer().DeviceName(), QString("Ufficio HP"));
  // Without a job nothing happens.
  DownDriverPDF(job, restore, -1, nullptr);
  EXPECT_TRUE(opened.isEmpty());

  // Printing the PDF sends its page to the current printer; a picture of it goes to TEMP.
  QStringList printed;
  Printer().onPrint = [&](const Stampante&, const QString& t) { printed << t; };
  EXPECT_EQ(PrintPDFs({pdf}), -1);
  EXPECT_EQ(printed.size(), 1);
  writeFile("C:\\MORVOW\\DOCUMENTI\\x.txt", "");
  QFile::copy(pdf, local("C:\\MORVOW\\DOCUMENTI\\SCHEDA.PDF"));
  QString scheda = "SCHEDA";
  EXPECT_EQ(ElabPrvwXX("PDFCreator", "C:\\MORVOW\\DOCUMENTI", scheda, job, 1, restore), -1);
  QImage jpg(local(PathCondiv + "TEMP\\SCHEDA.jpg"));
  EXPECT_FALSE(jpg.isNull());
  EXPECT_GT(jpg.width(), 1000);
  boxes->answer(vbOK, DizionMsg(560));
  EXPECT_EQ(PrintPDFs({local("C:\\MORVOW\\DOCUMENTI\\MANCA.PDF")}), 0);
}

}  // namespace
