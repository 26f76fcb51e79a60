// "Evasione" of the quote and order window as a user works it: the demo's customer
// order into a delivery note through the fulfilment dialog, the dialog's own checks,
// and a cancelled dialog that changes nothing.
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/forms/Modal.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "core/engine/ContestoDitta.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/windows/frmEvas.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPOEvasTest : public test::PrdPOFinestraTest {
 protected:
  // The order `doc` on the card of the customer orders' window.
  frmPrdPO* ordine(int doc) {
    frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
    if (!w) return nullptr;
    w->Testa()->FindKey("NUMERO_DOC", doc);
    EXPECT_FALSE(w->Testa()->Eof());
    w->SSTab1->setCurrentIndex(1);
    eventi();
    return w;
  }
  // "Evasione" with the dialog handled by `dialogo`; whether the dialog showed.
  bool evasione(frmPrdPO* w, const std::function<void(frmEvas*)>& dialogo) {
    bool visto = false;
    SetModalHook([&](QDialog* d) {
      auto* e = qobject_cast<frmEvas*>(d);
      if (!e) {
        d->close();
        return;
      }
      visto = true;
      dialogo(e);
    });
    Tool* t = w->barPrc->FindTool("Principale", "Evasione");
    EXPECT_TRUE(t->Enabled());
    t->Click();
    SetModalHook(nullptr);
    eventi();
    return visto;
  }
  int note() const { return valoreIn("BOLLE", "SELECT count(*) FROM tbMov26").toInt(); }
};

TEST_F(PrdPOEvasTest, TheDemoOrderBecomesADeliveryNote) {
  frmPrdPO* w = ordine(10);
  ASSERT_TRUE(w);
  const int prima = note();
  boxes->answer(vbOK, DizionMsg(43));
  ASSERT_TRUE(evasione(w, [&](frmEvas* e) {
    EXPECT_EQ(e->windowTitle(), DizionMsg(1278));
    EXPECT_EQ(e->vrf(), "6");
    // a customer order: the delivery note first, its sale cause chosen, the book shown
    EXPECT_EQ(e->Opt1->text(), "D D T");
    EXPECT_TRUE(e->Opt1->isChecked());
    EXPECT_EQ(e->Opt2->text(), "Fattura Vendita");
    EXPECT_TRUE(e->DBCombo1->isEnabled());
    EXPECT_EQ(e->DBCombo1->currentText().trimmed(), "VENDITA");
    // the company keeps job orders: the job order and the receipt are offered
    EXPECT_TRUE(e->Opt5->isEnabled());
    EXPECT_TRUE(e->Opt6->isEnabled());
    EXPECT_FALSE(e->Command20->isEnabled());
    // the order's reference to the customer's order is proposed as a reference row
    EXPECT_TRUE(e->Check2->isChecked());
    EXPECT_EQ(e->Check2->text(), DizionMsg(987));
    EXPECT_FALSE(e->MaskEdBox2->isEnabled());
    // an invoice option proposes the registration date
    e->Opt2->click();
    EXPECT_TRUE(e->MaskEdBox2->isEnabled());
    EXPECT_EQ(e->MaskEdBox2->Text(), e->MaskEdBox16->Text());
    EXPECT_FALSE(e->DBCombo1->isEnabled());
    e->Opt1->click();
    e->MaskEdBox16->SetText("28-12-26");
    e->Conferma();
  }));
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(note(), prima + 1);
  const int bolla = valoreIn("BOLLE", "SELECT max(NUMERO_DOC) FROM tbMov26").toInt();
  // the 20 handles left, and the reference row of the customer's order
  EXPECT_EQ(valoreIn("BOLLE", "SELECT string_agg(concat_ws('/', CODICE, QUANTITA), ' ' ORDER BY SQZ) FROM tbMovv26 WHERE NUMERO_DOC = $1 "
                              "AND CODICE IS NOT NULL",
                     {bolla})
                .toString(),
            "PF-MANIGLIA-AL/20");
  EXPECT_EQ(valoreIn("BOLLE", "SELECT DESCRIZION FROM tbMovv26 WHERE NUMERO_DOC = $1 AND NUMERO = 0", {bolla}).toString(),
            DizionMsg(987) + " ORD. 44/26");
  EXPECT_EQ(mov("SELECT RUNDOC FROM tbMovOC WHERE NUMERO_DOC = 10").toInt(), 1);
  EXPECT_TRUE(w->CheckEvs->isChecked());
  // a second "Evasione" is refused before the dialog
  boxes->answer(vbOK, DizionMsg(67));
  EXPECT_FALSE(evasione(w, [](frmEvas*) {}));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(note(), prima + 1);
}

TEST_F(PrdPOEvasTest, TheDemoOrderBecomesAJobOrderWithoutRows) {
  frmPrdPO* w = ordine(10);
  ASSERT_TRUE(w);
  const QString commesse = QString("SELECT count(*) FROM tbCom26");
  const int prima = valoreIn("COMMESSE", commesse).toInt();
  boxes->answer(vbOK, DizionMsg(43));
  ASSERT_TRUE(evasione(w, [&](frmEvas* e) {
    EXPECT_EQ(e->Opt5->text(), "Commessa Cliente");
    // the job order offers its row options; the head alone
    e->Opt5->click();
    EXPECT_TRUE(e->Check8->isEnabled());
    EXPECT_TRUE(e->Check888->isEnabled());
    e->Check8->setChecked(true);
    e->MaskEdBox16->SetText("28-12-26");
    e->Conferma();
  }));
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(valoreIn("COMMESSE", commesse).toInt(), prima + 1);
  const int commessa = valoreIn("COMMESSE", "SELECT max(NUMERO_DOC) FROM tbCom26").toInt();
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT concat_ws('/', NUMERO, TIPO_CAUS, RIFNSORD) FROM tbCom26 WHERE NUMERO_DOC = $1", {commessa}).toString(),
            QString("%1/P/10").arg(commessa));
  // no article rows: only the reference row of the customer's order
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT string_agg(concat_ws('/', NUMERO, DESCRIZION), ' ') FROM tbComm26 WHERE NUMERO_DOC = $1", {commessa})
                .toString(),
            "0/" + DizionMsg(987) + " ORD. 44/26");
  // the order stays open and its note names the job order
  EXPECT_EQ(mov("SELECT RUNDOC FROM tbMovOC WHERE NUMERO_DOC = 10").toInt(), 0);
  EXPECT_TRUE(mov("SELECT NOTE FROM tbMovOC WHERE NUMERO_DOC = 10").toString().endsWith(DizionMsg(1318) + QString::number(commessa)));
}

TEST_F(PrdPOEvasTest, TheDialogsChecksAndACancelChangeNothing) {
  frmPrdPO* w = ordine(10);
  ASSERT_TRUE(w);
  const int prima = note();
  boxes->answer(vbOK, DizionMsg(24));
  boxes->answer(vbOK, DizionMsg(510));
  ASSERT_TRUE(evasione(w, [&](frmEvas* e) {
    // an existing document without its number nor "Ultimo Documento"
    e->Check1->setChecked(true);
    EXPECT_TRUE(e->MaskEdBox19->isEnabled());
    EXPECT_TRUE(e->Check3->isEnabled());
    e->Conferma();
    EXPECT_TRUE(e->isVisible());
    e->Check1->setChecked(false);
    EXPECT_FALSE(e->Check3->isEnabled());
    // a registration date before the document date is put back to it
    e->Opt2->click();
    e->MaskEdBox16->SetText("10-02-26");
    e->MaskEdBox2->SetText("01-02-26");
    e->Conferma();
    EXPECT_EQ(e->MaskEdBox2->Text(), e->MaskEdBox16->Text());
    // Esc: cancelled
    QTest::keyClick(e, Qt::Key_Escape);
  }));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(note(), prima);
  EXPECT_EQ(mov("SELECT RUNDOC FROM tbMovOC WHERE NUMERO_DOC = 10").toInt(), 0);
}

// The option the dialog opens on, by caller code and country; a delivery-note option
// selects its cause (the books tool shown for an unload cause); a missing cause is told.
TEST_F(PrdPOEvasTest, TheDialogsOpeningOptionByCallerAndCountry) {
  struct Caso {
    const char* codice;
    const char* paese;
    int opzione;
    int causa;  // the delivery-note cause looked for on the way (not among the dialog's causes here: message 254)
  };
  const Caso casi[] = {{"6", "IT", 1, 5}, {"6", "DE", 2, 5}, {"5", "DE", 1, 0}, {"7", "IT", 3, 3},
                       {"7", "DE", 2, 0}, {"4000", "IT", 1, 0}, {"00", "FR", 1, 0}};
  for (const Caso& c : casi) {
    CodIso = c.paese;
    auto* e = new frmEvas;
    const int sorgente = QString(c.codice).toInt();
    QRadioButton* o[] = {e->Opt1, e->Opt2, e->Opt3, e->Opt4};
    for (int i = 0; i < 4; ++i) {
      const DestinazioneEvas d = DestinazioneEvasDoc(sorgente, i + 1, ContestoDaGlobali());
      if (d.kind) o[i]->setText(d.didascalia);
    }
    e->vrf() = c.codice;
    if (c.causa) boxes->answer(vbOK, DizionMsg(254) + QString(" (%1)").arg(c.causa));
    e->show();
    eventi();
    EXPECT_EQ(boxes->pending(), 0) << c.codice << " " << c.paese;
    EXPECT_EQ(e->Opzione(), c.opzione) << c.codice << " " << c.paese;
    // the invoice options ask for the registration date, the goods-received note for the party's number
    const QString scelta = e->OptTag.value(e->Opzione() - 1);
    EXPECT_EQ(e->MaskEdBox2->isEnabled(), scelta.startsWith("Fattura")) << c.codice << " " << c.paese;
    EXPECT_EQ(e->MaskEdBox3->isEnabled(), scelta == "D D T di Carico" || scelta == "Fattura Acquisto") << c.codice << " " << c.paese;
    e->Unload();
    delete e;
  }
  CodIso = "IT";
}

}  // namespace
