// The words of the header satellites in the user's language: every text a window is
// designed with is a line of its glossary, in the same place in each of the four
// languages, and a window opened for an English, Spanish or Arabic user shows no
// design text in Italian.
#include <gtest/gtest.h>

#include <QLabel>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "documents/windows/frmPrdPOAL.h"
#include "documents/windows/frmPrdPOBK.h"
#include "documents/windows/frmPrdPODC/frmPrdPODC.h"
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"
#include "platform/forms/ActiveBar.h"
#include "platform/sys/TextFile.h"
#include "tests/documents/SatellitiDocTest.h"
#include "tests/support/TestiGlossario.h"

namespace morvo::test {
namespace {

class GlossarioTest : public SatellitiTest {
 protected:
  void lingua(const char* dictionary, const char* index) {
    DizUtente = dictionary;
    IdxLingua = index;
    TxtScheda = QString(dictionary) == "Default" ? QString("Scheda") : DizionMsg(1508);
  }
  void TearDown() override {
    DizUtente = "Default";
    IdxLingua = "1";
    SatellitiTest::TearDown();
  }
};

// As designed, each window's every text has its line.
TEST_F(GlossarioTest, EveryDesignTextOfTheSatellitesHasItsLine) {
  std::vector<std::unique_ptr<QWidget>> finestre;
  finestre.emplace_back(new frmPrdPODP);
  finestre.emplace_back(new frmPrdPODT);
  finestre.emplace_back(new frmPrdPODC);
  finestre.emplace_back(new frmPrdPOBK);
  finestre.emplace_back(new frmPrdPOAL);
  for (const auto& w : finestre) {
    SCOPED_TRACE(w->objectName().toStdString());
    const QVector<int> g = GlossarioSatellite(w->objectName());
    ASSERT_FALSE(g.isEmpty());
    OgniTestoNelGlossario(w.get(), g);
  }
}

// Opened by their openers for a user of each language: no design text is left in
// Italian, and some words as the user reads them.
TEST_F(GlossarioTest, TheSatellitesSpeakTheUsersLanguage) {
  PathCondiv = "C:\\MORVOW\\CONDIVISA\\";
  PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  writeFile(PathCondiv + "DITTA001\\QuoteOrder.ini", sys::EncodeCp1252("Commessa\r\n"));
  const int cliente = customer("OFFICINE MECCANICHE BRESCIANE");
  struct Lingua {
    const char* dictionary;
    const char* index;
    const char* pagamento;  // frmPrdPODP Label1
    const char* spedizione; // frmPrdPODT Label1
    const char* banca;      // frmPrdPODC tool "Banca"
  } lingue[] = {{"English", "2", "Payment", "Shipment or compiler's data", "Bank"},
                {"Spanish", "3", "Pago", "Envío o datos del compilador", "Banco"},
                {"Arabic", "4", "الدفع", "الشحن أو بيانات المُعِدّ", "البنك"}};
  for (const Lingua& l : lingue) {
    SCOPED_TRACE(l.dictionary);
    lingua(l.dictionary, l.index);
    DocumentoProva* d = documento("fatture.tbMovAC24", QString(), {{"CODICE_CF", cliente}, {"CODICE_PAG", 2}, {"NUMCAUS", 8}});
    bool ed = true;
    const auto controlla = [&](const char* nome, const std::function<void(QDialog*)>& more = {}) {
      return [&, nome, more](QDialog* dlg) {
        EXPECT_EQ(dlg->objectName(), QString(nome));
        NessunTestoItaliano(dlg, GlossarioSatellite(dlg->objectName()), l.index);
        if (more) more(dlg);
        strumento(dlg, "Uscita");
      };
    };
    gioca([&] { VisPrdPODP(new frmPrdPODP, d, 13, d->Testa->Recordset(), 0, ed); },
          {controlla("frmPrdPODP", [&](QDialog* dlg) {
            EXPECT_EQ(qobject_cast<frmPrdPODP*>(dlg)->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(l.pagamento));
          })});
    gioca([&] { VisPrdPODT(new frmPrdPODT, 13, d->Testa, ed); },
          {controlla("frmPrdPODT", [&](QDialog* dlg) {
            EXPECT_EQ(dlg->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(l.spedizione));
          })});
    // The accounting data, and the bank data their "Banca" opens.
    gioca([&] { VisPrdPODC(new frmPrdPODC, d, 13, d->Testa->Recordset(), 0, ed); },
          {controlla("frmPrdPODC", [&](QDialog* dlg) {
             auto* bar = dlg->findChild<ActiveBar*>("ActiveBar31");
             EXPECT_EQ(bar->Bands("Principale")->Tools("Banca")->Caption(), QString::fromUtf8(l.banca));
             bar->Bands("Principale")->Tools("Banca")->Click();
           }),
           controlla("frmPrdPOBK")});
    gioca([&] { VisPrdPOAL(new frmPrdPOAL, 1, d->Testa, ed); },
          {controlla("frmPrdPOAL", [&](QDialog* dlg) {
            // The company's own captions stay as it wrote them.
            EXPECT_EQ(qobject_cast<frmPrdPOAL*>(dlg)->Label1->text(), QString("Commessa"));
          })});
  }
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
}  // namespace morvo::test
