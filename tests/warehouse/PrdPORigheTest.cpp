// The row windows of the quote and order window on the demo documents: the e-invoice
// data by kind, the quantities by variant, the row search, and the rows' marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "documents/windows/frmDetRigFE.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/dialogs/frmSqlABC.h"
#include "platform/forms/Modal.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPORigheTest : public test::PrdPOFinestraTest {
 protected:
  void SetUp() override {
    PrdPOFinestraTest::SetUp();
    CnfNnTerm = 1;
  }
  // The card of a demo document, open for editing.
  frmPrdPO* scheda(const char* band, const char* tool, const char* key, int doc) {
    frmPrdPO* w = qobject_cast<frmPrdPO*>(CollForm.Find(key));
    if (!w) w = apri(band, tool, key);
    if (!w) return nullptr;
    if (w->SchedaAperta()) elenco(w);
    w->Testa()->FindKey("NUMERO_DOC", doc);
    EXPECT_FALSE(w->Testa()->Eof()) << doc;
    w->SSTab1->setCurrentIndex(1);
    eventi();
    EXPECT_TRUE(w->Modifica());
    return w;
  }
};

// The e-invoice data: an order's row has its worked state and no delivery note, a
// quote's neither; what is typed is saved in the row.
TEST_F(PrdPORigheTest, TheEInvoiceDataOfARowFollowTheKind) {
  struct Caso {
    const char* tool;
    const char* key;
    int doc;
    bool statoLavorato;
  } casi[] = {{"Ordini Cliente", "Sei", 909, true}, {"Preventivi", "Cinque", 3, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tool);
    frmPrdPO* w = scheda("Morvo", c.tool, c.key, c.doc);
    ASSERT_TRUE(w);
    bool vista = false;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmDetRigFE*>(d);
      ASSERT_TRUE(f);
      vista = true;
      EXPECT_EQ(f->windowTitle(), DizionMsg(1382));
      EXPECT_EQ(f->MaskEdBox8->isEnabled(), c.statoLavorato);
      EXPECT_EQ(f->MaskEdBox8->DataField().isEmpty(), !c.statoLavorato);
      EXPECT_FALSE(f->MaskEdBox6->isEnabled());
      EXPECT_FALSE(f->MaskEdBox7->isEnabled());
      EXPECT_TRUE(f->MaskEdBox3->isEnabled());
      scrivi(f->MaskEdBox3, "Z1234567");
      lascia(f->MaskEdBox3);
      // An impossible date is refused with message 222; a blank one is accepted.
      boxes->answer(vbOK, DizionMsg(222));
      scrivi(f->MaskEdBox1, "310226");
      EXPECT_FALSE(f->Lascia(f->MaskEdBox1));
      f->MaskEdBox1->clear();
      f->MaskEdBox1->SetDataChanged(true);
      EXPECT_TRUE(f->Lascia(f->MaskEdBox1));
      f->Chiudi();
    });
    w->FatturaElettronica();
    SetModalHook(nullptr);
    eventi();
    EXPECT_TRUE(vista);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(mov(QString("SELECT NOTE20 FROM %1 WHERE SQZ = $1").arg(c.doc == 909 ? "tbMovvOC" : "tbMovvPR"),
                  {w->Righe()->Value("SQZ")})
                  .toString(),
              QString("Z1234567"));
  }
}

// The quantities by variant: columns headed "..." for an article without variants and
// with the names of its own for one that has them; a typed letter keeps the old value.
TEST_F(PrdPORigheTest, TheVariantQuantitiesAreHeadedByTheRowsArticle) {
  const QVariant numero = art("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'CM-CUSC-6206'");
  eseguiIn("ARTICOLI", "INSERT INTO tbVarianti (NUMERO, VAR, ORD) VALUES ($1, 'ROSSO', 1), ($1, 'BLU', 2)", {numero});
  frmPrdPO* w = scheda("Morvo", "Preventivi", "Cinque", 3);
  ASSERT_TRUE(w);
  w->Righe()->MoveFirst();
  bool vista = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRigVxx*>(d);
    ASSERT_TRUE(f);
    vista = true;
    EXPECT_EQ(f->windowTitle(), DizionMsg(1438));
    EXPECT_EQ(f->GridMovv->Column(1).Caption, QString("ROSSO"));
    EXPECT_EQ(f->GridMovv->Column(2).Caption, QString("BLU"));
    EXPECT_EQ(f->GridMovv->Column(3).Caption, QString("..."));
    EXPECT_TRUE(f->GridMovv->AllowUpdate);
    QVariant v = QString("abc");
    EXPECT_FALSE(f->GridMovv->BeforeColUpdate(1, v));
    EXPECT_FALSE(f->Cambiata());
    v = QString("4");
    EXPECT_TRUE(f->GridMovv->BeforeColUpdate(1, v));
    EXPECT_TRUE(f->Cambiata());
    // The text row has no article: every column "...".
    f->DatMovv->Recordset()->MoveNext();
    eventi();
    EXPECT_EQ(f->GridMovv->Column(1).Caption, QString("..."));
    f->close();
  });
  w->Varianti();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(vista);
  EXPECT_EQ(boxes->pending(), 0);
}

// The row search: the filter shows the rows it takes; the search moves to the first
// of them; a cancelled dialog changes nothing.
TEST_F(PrdPORigheTest, TheRowSearchFiltersOrFindsTheDocumentsRows) {
  frmPrdPO* w = scheda("Morvo", "Preventivi", "Cinque", 3);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Righe()->RecordCount(), 2);
  const auto cerca = [&](const QString& codice, bool filtro, bool conferma) {
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSqlABC*>(d);
      ASSERT_TRUE(f);
      if (filtro) f->Flag();
      f->MaskEdBox2->setText(codice);
      if (conferma)
        f->Conferma();
      else
        f->Uscita();
    });
    w->RicercaRighe();
    SetModalHook(nullptr);
    eventi();
  };
  w->Righe()->MoveLast();
  cerca("CUSCINETTO", false, true);
  EXPECT_EQ(w->Righe()->RecordCount(), 2);
  EXPECT_EQ(w->Righe()->Value("CODICE").toString(), QString("CM-CUSC-6206"));
  w->Righe()->MoveLast();
  cerca("CUSCINETTO", false, false);
  EXPECT_EQ(w->Righe()->AbsolutePosition(), 2);
  cerca("IMBALLO", true, true);
  EXPECT_EQ(w->Righe()->RecordCount(), 1);
  EXPECT_EQ(w->Righe()->Value("DESCRIZION").toString(), QString("IMBALLO IN CASSA DI LEGNO A PERDERE"));
  // Back to the list and on the card again: every row.
  elenco(w);
  w->SSTab1->setCurrentIndex(1);
  eventi();
  EXPECT_EQ(w->Righe()->RecordCount(), 2);
}

}  // namespace
