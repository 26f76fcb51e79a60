// "Evasione" of the job-order window as a user works it: the demo's job order ready to
// invoice, through the fulfilment dialog, into a sales invoice with its notes and
// rows; then a second "Evasione" refused before the dialog, and a cancelled dialog
// that changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/support/FinestreCommesse.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"
#include "warehouse/windows/frmEvas.h"

using namespace morvo;

namespace {

class EvasCommFinestraTest : public test::FinestreCommesse {
 protected:
  void SetUp() override {
    FinestreCommesse::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
    AliqIva = "IVA 22%";
    ValutaNome = "EURO";
  }
  frmComm* apri() {
    w = FinestreCommesse::apri();
    return w.data();
  }
  // The job order of `descr` on the card.
  long scheda(const QString& descr) {
    const long doc = valore("SELECT NUMERO_DOC FROM tbCom26 WHERE DESCRIZIONE = $1", {descr}).toLongLong();
    db::Recordset& rs = *w->DatMovCtl->Recordset();
    rs.MoveFirst();
    rs.Find(QString("NUMERO_DOC = %1").arg(doc));
    EXPECT_FALSE(rs.Eof()) << doc;
    w->SSTab1->SetTab(1);
    QApplication::processEvents();
    return doc;
  }
  // "Evasione" with the dialog handled by `dialogo`; whether the dialog showed.
  bool evasione(const std::function<void(frmEvas*)>& dialogo) {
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
    Tool* t = w->ActiveBar22->Bands("Principale")->Tools("Evasione");
    EXPECT_TRUE(t->Enabled());
    t->Click();
    SetModalHook(nullptr);
    QApplication::processEvents();
    return visto;
  }
  QPointer<frmComm> w;
};

TEST_F(EvasCommFinestraTest, TheDemoJobOrderBecomesItsSalesInvoice) {
  ASSERT_TRUE(apri());
  const long doc = scheda("STAFFE DI FISSAGGIO NASTRO");
  const QString giacenzaPrima = valoreIn("ARTICOLI", "SELECT k.QUANTITA FROM tbArt k JOIN tbArticoli a USING (NUMERO) WHERE a.CODICE = 'PF-STAFFA-90'").toString();
  const int fatture = valoreIn("FATTURE", "SELECT count(*) FROM tbMovFV26").toInt();
  // the demo's brackets on hand are all committed to open customer orders: the
  // fulfilment tells that it corrected the stock on a layer of its own
  ASSERT_LT(valoreIn("ARTICOLI", "SELECT k.QUANTITA - k.IMPEGNATO FROM tbArt k JOIN tbArticoli a USING (NUMERO) WHERE a.CODICE = 'PF-STAFFA-90'")
                .toDouble(),
            40);
  boxes->answer(vbOK, DizionMsg(251));
  boxes->answer(vbOK, DizionMsg(43));
  ASSERT_TRUE(evasione([&](frmEvas* e) {
    EXPECT_EQ(e->windowTitle(), DizionMsg(1278));
    EXPECT_EQ(e->vrf(), "3000");
    EXPECT_EQ(e->Opt1->text(), "D D T");
    EXPECT_EQ(e->Opt2->text(), "Fattura Vendita");
    EXPECT_EQ(e->Opt7->text(), "Scontrino Fiscale");
    for (QRadioButton* o : {e->Opt5, e->Opt6, e->Opt7, e->Opt8}) EXPECT_TRUE(o->isEnabled()) << o->text().toStdString();
    EXPECT_EQ(e->Opt6->text(), "Fattura Proforma");
    EXPECT_EQ(e->Opt6->toolTip(), "(Non evade Mov.to + Non movimenta Mag.)");
    EXPECT_EQ(e->Check2->text(), "Trasferisci Note");
    // the company's field-note boxes come from its file when there is one
    e->Opt2->click();
    EXPECT_TRUE(e->MaskEdBox2->isEnabled());
    e->Check2->setChecked(true);
    e->Check4->setChecked(true);
    e->MaskEdBox16->SetText("15-03-26");
    e->Conferma();
  }));
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(valoreIn("FATTURE", "SELECT count(*) FROM tbMovFV26").toInt(), fatture + 1);
  const qlonglong fv = valoreIn("FATTURE", "SELECT max(NUMERO_DOC) FROM tbMovFV26").toLongLong();
  // two text rows of the notes, the separator, then the rows of the job order
  const QString righe = valoreIn("FATTURE", "SELECT string_agg(COALESCE(CODICE, '') || ':' || COALESCE(DESCRIZION, ''), ' | ' ORDER BY SQZ) "
                                            "FROM tbMovvFV26 WHERE NUMERO_DOC = $1",
                                 {fv})
                            .toString();
  EXPECT_TRUE(righe.startsWith(":Fornitura completa di montaggio in sede. | :Consegna franco destino. | : | PF-STAFFA-90:")) << righe.toStdString();
  EXPECT_TRUE(righe.contains("CM-VITE-M8X25:")) << righe.toStdString();
  EXPECT_TRUE(righe.contains("MONTAGGIO IN SEDE CLIENTE")) << righe.toStdString();
  EXPECT_NE(valoreIn("ARTICOLI", "SELECT k.QUANTITA FROM tbArt k JOIN tbArticoli a USING (NUMERO) WHERE a.CODICE = 'PF-STAFFA-90'").toString(), giacenzaPrima);
  // the job order shows itself fulfilled, its trail names the invoice
  EXPECT_EQ(valore("SELECT RUNDOC FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).toInt(), 1);
  const QString numero = valoreIn("FATTURE", "SELECT NUMERO FROM tbMovFV26 WHERE NUMERO_DOC = $1", {fv}).toString().trimmed();
  EXPECT_EQ(valore("SELECT ANNOTAZ FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).toString(),
            DizionMsg(1283) + numero + " " + DizionMsg(1101) + " 15-03-26-");
  EXPECT_TRUE(w->CheckEvs->isChecked());
  // a second "Evasione" is refused before the dialog
  boxes->answer(vbOK, DizionMsg(664));
  EXPECT_FALSE(evasione([](frmEvas*) {}));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valoreIn("FATTURE", "SELECT count(*) FROM tbMovFV26").toInt(), fatture + 1);
}

// The pro-forma chosen in the dialog: its document in the shared catalog, the job
// order left open with the trail naming it.
TEST_F(EvasCommFinestraTest, TheDemoJobOrderBecomesAProForma) {
  ASSERT_TRUE(apri());
  const long doc = scheda("TUBI TAGLIATI A MISURA");
  const int prima = valoreIn("DOCTRANSF", "SELECT count(*) FROM tbMov").toInt();
  boxes->answer(vbOK, DizionMsg(43));
  ASSERT_TRUE(evasione([&](frmEvas* e) {
    e->Opt6->click();
    EXPECT_FALSE(e->MaskEdBox2->isEnabled());
    e->Check2->setChecked(true);
    e->Check4->setChecked(true);
    e->MaskEdBox16->SetText("15-03-26");
    e->Conferma();
  }));
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(valoreIn("DOCTRANSF", "SELECT count(*) FROM tbMov").toInt(), prima + 1);
  const qlonglong pf = valoreIn("DOCTRANSF", "SELECT max(NUMERO_DOC) FROM tbMov").toLongLong();
  EXPECT_GT(valoreIn("DOCTRANSF", "SELECT count(*) FROM tbMovv WHERE NUMERO_DOC = $1", {pf}).toInt(), 0);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).toInt(), 0);
  EXPECT_TRUE(valore("SELECT ANNOTAZ FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).toString().startsWith(DizionMsg(1368)));
  EXPECT_FALSE(w->CheckEvs->isChecked());
}

TEST_F(EvasCommFinestraTest, ACancelledDialogChangesNothing) {
  ASSERT_TRUE(apri());
  const long doc = scheda("TUBI TAGLIATI A MISURA");
  ASSERT_TRUE(evasione([](frmEvas* e) { e->Uscita(); }));
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).toInt(), 0);
  EXPECT_TRUE(valore("SELECT ANNOTAZ FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).isNull());
}

}  // namespace
