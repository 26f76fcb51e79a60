// The custom fields of a header, captioned by the company's settings file.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "documents/windows/frmPrdPOAL.h"
#include "platform/forms/Modal.h"
#include "platform/sys/TextFile.h"
#include "tests/documents/SatellitiDocTest.h"

namespace morvo::test {
namespace {

// Opens the custom fields window on a test document's header and compares its captions with a
// settings file that the test itself writes.
class AltroTest : public SatellitiTest {
 protected:
  // The captions file of company 001 (Windows path in the shared folder).
  QString file(bool us = false) const {
    return PathCondiv + "DITTA001\\QuoteOrder" + (us ? "-US" : "") + ".ini";
  }
  // Encoded as Windows-1252, so an accented caption such as Quantità must be decoded the same way
  // to match.
  void scrivi(const QString& text, bool us = false) { writeFile(file(us), sys::EncodeCp1252(text)); }
  // The labels and check boxes as the window shows them.
  QStringList didascalie(frmPrdPOAL* w) {
    // Labels first, then check boxes: the order in which the lines of the file are handed out, so
    // position n in the list is caption n.
    QStringList l;
    for (QLabel* x : {w->Label1, w->Label2, w->Label3, w->Label4, w->Label5, w->Label6}) l << x->text();
    for (CheckBox* c : {w->Check7, w->Check8, w->Check9, w->Check10, w->Check11, w->Check12}) l << c->text();
    return l;
  }
  void altro(DocumentoProva* d, int mode, const std::function<void(frmPrdPOAL*)>& play) {
    // The first function opens the modal window and the second works on it while it is open. play
    // may close the window itself, hence the test of isVisible() before the exit button is
    // pressed.
    gioca([&] { VisPrdPOAL(new frmPrdPOAL, mode, d->Testa, true); }, {[&](QDialog* dlg) {
            auto* w = qobject_cast<frmPrdPOAL*>(dlg);
            ASSERT_NE(w, nullptr);
            play(w);
            if (w->isVisible()) strumento(w, "Uscita");
          }});
  }
};

TEST_F(AltroTest, TheCaptionsComeFromTheSettingsFile) {
  PathCondiv = "C:\\MORVOW\\CONDIVISA\\";
  PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  DocumentoProva* d = documento("moviment.tbMovOC", "Sei", {{"NUMERO", 81}});
  const QString dots = ".";
  struct Caso {
    const char* nome;
    QString testo;
    QStringList attese;
  } casi[] = {
      {"a comment and two captions", "# campi\r\nCommessa\r\nQuantità\r\n",
       {"Commessa", "Quantità", dots, dots, dots, dots, dots, dots, dots, dots, dots, dots}},
      {"twelve captions and one more", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
  };
  // The # line takes no caption, a field without a line shows a dot, and a thirteenth line is
  // ignored.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    scrivi(c.testo);
    altro(d, 1, [&](frmPrdPOAL* w) {
      EXPECT_EQ(w->windowTitle(), msg(1437));
      EXPECT_EQ(didascalie(w), c.attese);
      foto(w, QString("frmPrdPOAL-%1").arg(c.attese.value(0)));
      EXPECT_EQ(w->MaskEdBox250->DataField(), QString("CODPROD"));
      EXPECT_TRUE(w->MaskEdBox250->isEnabled());
      w->MaskEdBox1->setText("CANTIERE 7");
      // Text set from code is marked as changed by hand before Lascia leaves the box; the value is
      // then looked for in the header's TST1.
      w->MaskEdBox1->SetDataChanged(true);
      w->Lascia(w->MaskEdBox1);
      w->Check7->click();
    });
    EXPECT_EQ(d->Testa->Recordset()->Value("TST1").toString(), QString("CANTIERE 7"));
  }
  // Without the product fields (launches, production loads).
  altro(d, 0, [&](frmPrdPOAL* w) { EXPECT_FALSE(w->MaskEdBox250->isEnabled()); });
  // Outside Italy the file is the "-US" one; a missing file opens nothing.
  CodIso = "US";
  boxes->answer(vbOK, file(true));
  // Called without gioca, since with the file missing there is no window to play on, only the box
  // naming its path.
  VisPrdPOAL(new frmPrdPOAL, 1, d->Testa, true);
  scrivi("Job\r\n", true);
  altro(d, 1, [&](frmPrdPOAL* w) { EXPECT_EQ(w->Label1->text(), QString("Job")); });
}

TEST_F(AltroTest, NoCurrentRowOpensNothing) {
  DocumentoProva* d = documento("moviment.tbMovOC", "Sei", {{"NUMERO", 82}});
  // Steps past the header's row, so the recordset has no current one.
  d->Testa->Recordset()->MoveNext();
  boxes->answer(vbOK, msg(5));
  VisPrdPOAL(new frmPrdPOAL, 1, d->Testa, true);
}

}  // namespace
}  // namespace morvo::test
