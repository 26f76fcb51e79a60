// The operators' window and their badges: a new operator on his own card, his photo,
// the badges and bar-code lists previewed as PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTest>

#include "core/engine/Globals.h"
#include "documents/windows/MdDocFile.h"
#include "engineering/windows/VisIngegneria.h"
#include "engineering/windows/frmOper.h"
#include "engineering/windows/frmSqlOp.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

class OperatoriTest : public test::IngegneriaTest {
 protected:
  QVariant op(const QString& sql, const QVariantList& p = {}) const { return valoreIn("ARTICOLI", sql, p); }
  // The code is the one the database assigns, so tests refer to the row by it and not by a name
  // that may repeat.
  int operatore(const QString& name) { return op("INSERT INTO tbOperat (NOMINATIVO) VALUES ($1) RETURNING CODICE", {name}).toInt(); }
  // A picture of w x h pixels in the company's pictures folder.
  QString immagine(const QString& name, int w, int h) {
    const QString folder = sys::LocalPath(PathCondiv + "DITTA001\\IMMAGINI");
    QDir().mkpath(folder);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    const QString path = folder + "/" + name;
    EXPECT_TRUE(img.save(path));
    return path;
  }
  // The preview's PDF of the badge window, with its text.
  QString anteprima(frmSqlOp* w) {
    const QString pdf = sys::LocalPath(PathCondiv + "TEMP") + "/APPOGGIO1.PDF";
    // A PDF left by an earlier preview would satisfy the existence check below, so it goes first.
    QFile::remove(pdf);
    // The answer is queued beforehand because the box comes up inside the call to Anteprima.
    boxes->answer(vbYes, msg(58));
    // The preview is the program's own window, whatever the desktop has to open a PDF.
    bool desktop = false;
    // The comma expression notes the call in `desktop` and then returns false, as if the desktop
    // could open nothing.
    sys::SetDesktopOpener([&](const QUrl&) { return desktop = true, false; });
    const int before = int(AnteprimeAperte().size());
    EXPECT_EQ(w->Anteprima(), 0);
    // The opener above holds a reference to the local `desktop`, so it is replaced before this
    // method returns.
    sys::SetDesktopOpener([](const QUrl&) { return true; });
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(desktop);
    const QString text = pdftotext() ? testoPdf(pdf) : QString();
    EXPECT_EQ(int(AnteprimeAperte().size()), before + 1);
    // last() needs a list that is not empty; a preview that failed to open is reported by the
    // check above instead of crashing here.
    if (int(AnteprimeAperte().size()) == before + 1) {
      frmSttpV* v = AnteprimeAperte().last();
      EXPECT_TRUE(v->isVisible());
      if (!text.isEmpty()) {
        // pdftotext ends each page with a form feed, so two of them in the text mean two pages in
        // the viewer.
        EXPECT_EQ(v->CARViewer1->PageCount(), int(text.count('\f')));
      }
      v->close();
      // Lets a preview that deletes itself on close go now, so that the count taken by the next
      // call starts from settled windows.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return text;
  }
};

// ---- Operators -------------------------------------------------------------------------

TEST_F(OperatoriTest, ANewOperatorOpensOnHisOwnCardNamedAsTheCompanyNamesNewRows) {
  // Another workstation's new operator, not yet named, and one listed last.
  const int other = operatore("NUOVO");
  operatore("ZANETTI PIERO");
  frmOper* w = nullptr;
  ASSERT_EQ(VisOper(nullptr, &w), 0);
  EXPECT_EQ(w->windowTitle(), msg(1464));
  EXPECT_FALSE(w->Strumento("Foto")->Enabled());
  w->Strumento("Crea")->Click();
  ASSERT_TRUE(w->SchedaAperta());
  const int mine = w->Text1->text().toInt();
  EXPECT_GT(mine, other);
  EXPECT_EQ(w->MaskEdBox1->text(), QString("NUOVO"));
  // The default name is selected, so the first key typed replaces it.
  EXPECT_EQ(w->MaskEdBox1->selectedText(), QString("NUOVO"));
  EXPECT_TRUE(w->Strumento("Foto")->Enabled());
  EXPECT_FALSE(w->Strumento("Crea")->Enabled());
  // Names keep the typographic apostrophe and lose a leading one.
  scrivi(w->MaskEdBox1, "'D'ANGELO ROSA");
  lascia(w->MaskEdBox1);
  // Text that is no number brings message 223 when the box is left; the decimal comma typed next,
  // 27,5, is stored as 27.5.
  scrivi(w->MaskEdBox4, "abc");
  boxes->answer(vbOK, msg(223));
  lascia(w->MaskEdBox4);
  EXPECT_EQ(boxes->pending(), 0);
  scrivi(w->MaskEdBox4, "27,5");
  lascia(w->MaskEdBox4);
  elenco(w);
  // Read only after the return to the list, when the card's edits are in the table. COALESCE keeps
  // a null cost from turning the whole joined text null, which would hide the name as well.
  EXPECT_EQ(op("SELECT NOMINATIVO || '|' || COALESCE(CAST(COSTUNIT AS text), '') FROM tbOperat WHERE CODICE = $1", {mine}).toString(),
            QString("D") + QChar(0x2019) + "ANGELO ROSA|27.5");
  // The other workstation's row must still have its default name: the edits went to the new card's
  // code alone.
  EXPECT_EQ(op("SELECT NOMINATIVO FROM tbOperat WHERE CODICE = $1", {other}).toString(), QString("NUOVO"));
  chiudi(w);
}

TEST_F(OperatoriTest, ANewOperatorLeftUntouchedGoesAndTheListIsAsBefore) {
  operatore("ZANETTI PIERO");
  operatore("BIANCHI ANNA");
  frmOper* w = nullptr;
  ASSERT_EQ(VisOper(nullptr, &w), 0);
  const int before = w->DatOper->Recordset()->RecordCount();
  w->Strumento("Crea")->Click();
  ASSERT_TRUE(w->SchedaAperta());
  const int mine = w->Text1->text().toInt();
  // The row is in the table while its card is still open, so leaving the card untouched has to
  // delete it and not merely skip a save.
  ASSERT_EQ(op("SELECT count(*) FROM tbOperat WHERE CODICE = $1", {mine}).toInt(), 1);
  elenco(w);
  EXPECT_FALSE(w->SchedaAperta());
  EXPECT_EQ(op("SELECT count(*) FROM tbOperat WHERE CODICE = $1", {mine}).toInt(), 0);
  // The list's own recordset is checked besides the table, since a deleted row could still be
  // standing in it.
  EXPECT_EQ(w->DatOper->Recordset()->RecordCount(), before);
  EXPECT_TRUE(w->Strumento("Crea")->Enabled());
  chiudi(w);
}

TEST_F(OperatoriTest, ThePhotoIsCutToItsBoxAndACancelTakesItAway) {
  const QString large = immagine("grande.png", 200, 100);  // 3000 twips wide
  // At 15 twips a pixel this one is 1500 twips wide, within the box's 1800.
  const QString small = immagine("piccola.png", 100, 120);
  frmOper* w = nullptr;
  ASSERT_EQ(VisOper(nullptr, &w), 0);
  vaiA(w->DatOper, "CODICE", 1);
  scheda(w);
  ASSERT_TRUE(w->SchedaAperta());
  QString askedFolder;
  // Stands in for the file dialog: it checks the mode and title asked for, keeps the starting
  // folder and returns the chosen path.
  DocApriFileHook = [&](const QString& mode, const QString&, const QString& title, const QString& folder) {
    EXPECT_EQ(mode, QString("O"));
    EXPECT_EQ(title, QString("Open Image ..."));
    askedFolder = folder;
    return large;
  };
  // Message 563 goes with the cut: 200 pixels wide come down to 120.
  boxes->answer(vbOK, msg(563));
  w->Strumento("Foto")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // Canonical paths make two spellings of the same folder equal.
  EXPECT_EQ(QDir(askedFolder).canonicalPath(), QDir(QFileInfo(large).absolutePath()).canonicalPath());
  ASSERT_FALSE(w->Picture1->pixmap().isNull());
  EXPECT_EQ(w->Picture1->pixmap().width(), 120);  // the box's 1800 twips
  // A path too long to keep: 587, and the photo stays.
  DocApriFileHook = [&](const QString&, const QString&, const QString&, const QString&) { return "/" + QString(300, 'x') + ".png"; };
  boxes->answer(vbOK, msg(587));
  w->Strumento("Foto")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(w->Picture1->pixmap().isNull());
  // A picture that fits says nothing.
  DocApriFileHook = [&](const QString&, const QString&, const QString&, const QString&) { return small; };
  // No answer is queued this time, as the picture needs no cutting.
  w->Strumento("Foto")->Click();
  elenco(w);
  const QString stored = op("SELECT PATHH FROM tbOperat WHERE CODICE = 1").toString();
  // The stored path is in the program's own notation, so it is turned into a local one before the
  // two files are compared.
  EXPECT_EQ(QFileInfo(sys::LocalPath(stored)).canonicalFilePath(), QFileInfo(small).canonicalFilePath()) << stored.toStdString();
  // Opened again the card shows it; a cancel takes it away.
  scheda(w);
  EXPECT_FALSE(w->Picture1->pixmap().isNull());
  // An empty path is what a cancelled dialog gives.
  DocApriFileHook = [](const QString&, const QString&, const QString&, const QString&) { return QString(); };
  w->Strumento("Foto")->Click();
  EXPECT_TRUE(w->Picture1->pixmap().isNull());
  elenco(w);
  // A null and an empty path both count as no photo here.
  EXPECT_EQ(op("SELECT COALESCE(PATHH, '') FROM tbOperat WHERE CODICE = 1").toString(), QString());
  chiudi(w);
}

// ---- Badges ------------------------------------------------------------------------------

TEST_F(OperatoriTest, TheBadgesAndTheListAreAPdfWithNamesAndFiveDigitCodes) {
  operatore("GALLI ENZO");
  const int seven = operatore("FERRARI LUIGI");
  // The five-digit 00007 and the page count below rest on this code, so the test stops here if the
  // demo's operators change.
  ASSERT_EQ(seven, 7);
  frmSqlOp* w = nullptr;
  ASSERT_EQ(VisSqlOp(nullptr, QString(), &w), 0);
  EXPECT_TRUE(w->Option1->isChecked());
  // All seven on two pages of badges, with the company's name.
  QString text = anteprima(w);
  // Placed after the first preview, so that its file, window and return value are checked even
  // where the text cannot be read.
  if (!pdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  EXPECT_EQ(text.count('\f'), 2) << text.toStdString();
  for (const char* t : {"MORVO DEMO S.R.L.", "ROSSI MARIO", "00001", "FERRARI LUIGI", "00007"})
    EXPECT_TRUE(text.contains(t)) << t << "\n" << text.toStdString();
  // Operator 7 alone, on the list too: 00007.
  w->Text6->setText("7");
  // The second option turns the badges into the list, whose heading carries the page number looked
  // for below.
  w->Option2->setChecked(true);
  text = anteprima(w);
  EXPECT_EQ(text.count('\f'), 1);
  EXPECT_TRUE(text.contains("FERRARI LUIGI"));
  EXPECT_TRUE(text.contains("00007"));
  EXPECT_FALSE(text.contains("ROSSI MARIO"));
  EXPECT_TRUE(text.contains(msg(10322) + " 1"));
  // A number that is no operator's, and a text: all of them or none.
  w->Text6->setText("ABC");
  // ABC is no number, so it filters nothing and every operator is printed.
  text = anteprima(w);
  EXPECT_TRUE(text.contains("ROSSI MARIO"));
  // 70 is a number but belongs to no operator: after the Yes to 58 the run finds nothing, says 99
  // and returns -1. Anteprima is called directly because the helper expects a success and a PDF.
  w->Text6->setText("70");
  boxes->answer(vbYes, msg(58));
  boxes->answer(vbOK, msg(99));
  EXPECT_EQ(w->Anteprima(), -1);
  chiudi(w);
}

TEST_F(OperatoriTest, NoOperatorsGive99AndNoPreviewPrinterGives19) {
  frmSqlOp* w = nullptr;
  ASSERT_EQ(VisSqlOp(nullptr, QString(), &w), 0);
  const QStringList kept = w->Anteprime;
  // With a printer name that does not exist only message 19 is expected, without the question 58
  // that precedes a print.
  w->Anteprime = QStringList{"STAMPANTE CHE NON C'E'"};
  boxes->answer(vbOK, msg(19));
  EXPECT_EQ(w->Anteprima(), -1);
  EXPECT_EQ(boxes->pending(), 0);
  // The names are put back so that the next failure can come only from the emptied table.
  w->Anteprime = kept;
  eseguiIn("ARTICOLI", "DELETE FROM tbOperat");
  boxes->answer(vbYes, msg(58));
  boxes->answer(vbOK, msg(99));
  EXPECT_EQ(w->ElabStamp(), -1);
  EXPECT_EQ(boxes->pending(), 0);
  // "No" prints nothing.
  boxes->answer(vbNo, msg(58));
  // The result is -1 here as well, so a refusal and an empty selection look alike to the caller.
  EXPECT_EQ(w->ElabStamp(), -1);
  chiudi(w);
}

}  // namespace
