// The transport data over a document header: the carrier fields by the means of
// transport, the stamps of date and time, packages and weights, the carrier picker.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "platform/forms/Modal.h"
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "tests/documents/SatellitiDocTest.h"

namespace morvo::test {
namespace {

class TrasportoTest : public SatellitiTest {
 protected:
  void trasporto(DocumentoProva* d, int kind, const std::function<void(frmPrdPODT*)>& play,
                 std::vector<std::function<void(QDialog*)>> more = {}) {
    std::vector<std::function<void(QDialog*)>> players{[&](QDialog* dlg) {
      auto* w = qobject_cast<frmPrdPODT*>(dlg);
      ASSERT_NE(w, nullptr);
      play(w);
      if (w->isVisible()) strumento(w, "Uscita");
    }};
    for (auto& m : more) players.push_back(m);
    gioca([&] { VisPrdPODT(new frmPrdPODT, kind, d->Testa, true); }, players);
  }
  static void mezzo(frmPrdPODT* w, const QString& text) {
    const int i = w->Combo4->findText(text);
    ASSERT_GE(i, 0);
    w->Combo4->setCurrentIndex(i);
    emit w->Combo4->activated(i);
  }
  QVariant campo(DocumentoProva* d, const char* f) { return d->Testa->Recordset()->Value(f); }
};

// A delivery note by carrier sent by the sender instead: the carrier lines and the
// carrier's times and dates go and are locked; an empty means keeps them open.
TEST_F(TrasportoTest, TheCarrierFieldsFollowTheMeansOfTransport) {
  DocumentoProva* d = documento("bolle.tbMov24", "Dodici",
                                {{"NUMERO", 71}, {"TRASPMEZZ", "Vettore"}, {"VETTORE1", "TRASPORTI ROSSI"}, {"VETTORE2", "BRESCIA"},
                                 {"VETTORE3", "P.IVA 1"}, {"ORA1", "08.30"}, {"DATA1", "15-03-24"}});
  // today as the session has it, not the clock's: the stamp is that day across midnight
  OggiSessione = QDate(2024, 3, 20);
  trasporto(d, 12, [&](frmPrdPODT* w) {
    EXPECT_EQ(w->windowTitle(), msg(1431));
    EXPECT_TRUE(w->Text17->isEnabled());
    EXPECT_TRUE(w->MaskEdBox2->isEnabled());
    foto(w, "frmPrdPODT");
    mezzo(w, "Mittente");
    EXPECT_FALSE(w->Text17->isEnabled());
    EXPECT_FALSE(w->MaskEdBox19->isEnabled());
    EXPECT_TRUE(w->Text17->text().isEmpty());
    // "<>" stamps the sender's date and time.
    w->Command12->click();
    EXPECT_EQ(campo(d, "DATA3").toString(), QString("20-03-24"));
    EXPECT_FALSE(campo(d, "ORA3").toString().isEmpty());
    mezzo(w, "Vettore");
    EXPECT_TRUE(w->Text17->isEnabled());
    w->Command12->click();
    EXPECT_EQ(campo(d, "DATA1").toString(), QString("20-03-24"));
  });
  OggiSessione = QDate();
  for (const char* f : {"VETTORE1", "VETTORE2", "VETTORE3", "ORA2", "DATA2"}) EXPECT_EQ(campo(d, f).toString(), QString()) << f;
  EXPECT_EQ(campo(d, "TRASPMEZZ").toString(), QString("Vettore"));
  EXPECT_EQ(d->Testa->Recordset()->EditMode() != db::adEditNone, true);
}

// A quote whose means is not the carrier loses its carrier lines at once; one with
// no means keeps them editable.
TEST_F(TrasportoTest, OpeningClearsCarrierLinesThatDoNotApply) {
  struct Caso {
    const char* nome;
    QVariant mezzo;
    bool restano;
  } casi[] = {{"sent by the sender", "Mittente", false}, {"no means", QVariant(), true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    DocumentoProva* d = documento("moviment.tbMovPR", "Cinque", {{"TRASPMEZZ", c.mezzo}, {"VETTORE1", "TRASPORTI ROSSI"}});
    trasporto(d, 5, [&](frmPrdPODT* w) {
      EXPECT_EQ(w->Text17->isEnabled(), c.restano);
      // A quote has no places, dates or aspect of the goods.
      EXPECT_TRUE(w->MaskEdBox19->DataField().isEmpty());
      EXPECT_FALSE(w->Command12->isEnabled());
      EXPECT_EQ(w->Text4->DataField(), QString("VALIDITA"));
    });
    EXPECT_EQ(campo(d, "VETTORE1").toString().isEmpty(), !c.restano);
  }
}

// Typing the packages while they are computed stops their computation; a bad cost
// keeps the box.
TEST_F(TrasportoTest, PackagesAndCosts) {
  DocumentoProva* d = documento("moviment.tbMovOC", "Sei", {{"COLLPES1", 0}});
  trasporto(d, 6, [&](frmPrdPODT* w) {
    w->Check8->click();
    EXPECT_FALSE(w->MaskEdBox16->isEnabled());
    EXPECT_EQ(campo(d, "COLLPES1").toInt(), 1);
    // Computed packages typed over (as the document totals would write them): the
    // computation stops.
    w->MaskEdBox1->setEnabled(true);
    w->MaskEdBox1->setText("12");
    w->MaskEdBox1->SetDataChanged(true);
    EXPECT_TRUE(w->Lascia(w->MaskEdBox1));
    EXPECT_EQ(w->Check8->Value(), 0);
    w->MaskEdBox47->setFocus();
    QTest::keyClicks(w->MaskEdBox47, "abc");
    boxes->answer(vbOK, msg(223));
    EXPECT_FALSE(w->Lascia(w->MaskEdBox47));
  });
  EXPECT_EQ(campo(d, "COLLPES1").toInt(), 0);
  EXPECT_TRUE(campo(d, "COSTOORA").isNull());
}

// The carrier picker writes the chosen carrier into the document's lines.
TEST_F(TrasportoTest, TheCarrierPickerFillsTheLines) {
  exec("INSERT INTO clienti.tbFornitori (NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, VETTORE) "
       "VALUES ('AUTOTRASPORTI BENINI SRL', 'VIA ROMA 1', '25100', 'BRESCIA', 'BS', 1)");
  DocumentoProva* d = documento("bolle.tbMov24", "Dodici", {{"NUMERO", 72}, {"TRASPMEZZ", "Vettore"}});
  trasporto(d, 12, [&](frmPrdPODT* w) { w->Command9->click(); },
            {[&](QDialog* dlg) {
              auto* p = qobject_cast<frmSeekCF*>(dlg);
              ASSERT_NE(p, nullptr);
              EXPECT_EQ(p->vrf->text(), QString("1222"));
              p->MaskEdBox2->setText("AUTOTRASPORTI");
              p->Conferma();
            }});
  EXPECT_TRUE(campo(d, "VETTORE1").toString().startsWith("AUTOTRASPORTI B")) << campo(d, "VETTORE1").toString().toStdString();
  EXPECT_TRUE(campo(d, "VETTORE2").toString().contains("BRESCIA"));
}

// A customer's own record: its warehouse cause, carrier code and vehicle, no packages.
TEST_F(TrasportoTest, APartyMastersDefaults) {
  const int c = customer("OFFICINE MECCANICHE BRESCIANE");
  auto party = std::make_shared<db::Recordset>();
  party->OpenParams("SELECT * FROM tbClienti WHERE CODICE = $1", {c}, InfoCatalogo("CLIENTI"));
  DataControl header(nullptr, "DatCF");
  header.SetRecordset(party);
  SetModalHook([&](QDialog* dlg) {
    auto* w = qobject_cast<frmPrdPODT*>(dlg);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DBCombo5->DataField(), QString("CODICE_CAUS"));
    EXPECT_EQ(w->Text29->DataField(), QString("CODVETT"));
    EXPECT_TRUE(w->MaskEdBox16->DataField().isEmpty());
    EXPECT_FALSE(w->MaskEdBox16->isEnabled());
    EXPECT_TRUE(w->Command20->isEnabled());
    // The list holds the unload causes of a customer.
    ASSERT_GT(w->DBCombo5->count(), 0);
    w->DBCombo5->setCurrentIndex(0);
    emit w->DBCombo5->activated(0);
    strumento(w, "Uscita");
  });
  VisPrdPODT(new frmPrdPODT, 50, &header, true);
  SetModalHook(nullptr);
  EXPECT_EQ(value("SELECT TIPOLOGIA FROM varie.tbCausaliMg WHERE CODICE_CAUS = $1", {party->Value("CODICE_CAUS")}).toString(),
            QString("S"));
}

}  // namespace
}  // namespace morvo::test
