// The row detail as its opener sets it up for the caller's kind and the company's
// switches: which boxes a row binds and lets change, the markers, the measure bar
// and the packaging-levy boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "tests/documents/SatellitiDocTest.h"

namespace morvo::test {
namespace {

class DettaglioRigaTest : public SatellitiTest {
 protected:
  void TearDown() override {
    CnfNoFatMlt = 0;
    CodIso = "IT";
    GestConai = false;
    NoPrezAcq = NoPrezVen = false;
    SatellitiTest::TearDown();
  }
  // The detail opened on the first row of `doc`; `guarda` looks at it as shown.
  void apri(DocumentoProva* doc, int kind, bool editabile, const std::function<void(frmDetRig*)>& guarda,
            DataControl* testa = nullptr) {
    doc->Righe->Recordset()->MoveFirst();
    bool visto = false;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmDetRig*>(d);
      ASSERT_TRUE(f);
      visto = true;
      guarda(f);
      f->Chiudi();
    });
    VisDetRig(new frmDetRig, doc, kind, testa ? testa : doc->Testa, doc->Righe, editabile);
    SetModalHook(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(visto);
  }
  DocumentoProva* ordine(int numeroDoc) {
    documenti.push_back(std::make_unique<DocumentoProva>("moviment.tbMovOC", numeroDoc));
    return documenti.back().get();
  }
};

// A customer order's row: open, it binds its delivery date, sequence, notes and
// nomenclature; fulfilled, nothing of it can be changed.
TEST_F(DettaglioRigaTest, AnOrdersRowIsBoundByItsKindAndAFulfilledOneIsShownOnly) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOC WHERE RUN = 0");
  const int sqz = scalar("SELECT min(SQZ) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {doc});
  for (const bool evasa : {false, true}) {
    SCOPED_TRACE(evasa ? "fulfilled" : "open");
    exec("UPDATE moviment.tbMovvOC SET RUN = $1 WHERE SQZ = $2", {evasa ? 1 : 0, sqz});
    DocumentoProva* d = ordine(doc);
    apri(d, 6, true, [&](frmDetRig* f) {
      EXPECT_EQ(f->windowTitle(), DizionMsg(1382));
      EXPECT_EQ(f->Codice(), 6);
      const std::pair<MaskEdBox*, const char*> legate[] = {{f->MaskEdBox6, "DATACONS"}, {f->MaskEdBox17, "SQZART"},
                                                           {f->MaskEdBox18, "NOTE1"},    {f->MaskEdBox19, "NOTE2"},
                                                           {f->MaskEdBox114, "NOMENCL"}};
      for (const auto& [box, col] : legate) {
        EXPECT_EQ(box->DataField().toUpper(), QString(col));
        EXPECT_EQ(box->isEnabled(), !evasa) << col;
      }
      for (QWidget* w : std::initializer_list<QWidget*>{f->MaskEdBox5, f->MaskEdBox37, f->MaskEdBox2, f->Text1, f->HScroll1, f->Command1,
                                                        f->Command3, f->Check3})
        EXPECT_EQ(w->isEnabled(), !evasa) << w->objectName().toStdString();
      // The "Escluso" box is the row's DIST, shown only for an order's row.
      EXPECT_EQ(f->Check1->text(), DizionMsg(1185));
      EXPECT_EQ(f->Check1->DataField().toUpper(), QString("DIST"));
      EXPECT_FALSE(f->Check1->isEnabled());
      EXPECT_TRUE(f->Check4->isHidden());
    });
  }
  // Asked read-only, an open row is shown only too.
  exec("UPDATE moviment.tbMovvOC SET RUN = 0 WHERE SQZ = $1", {sqz});
  apri(ordine(doc), 6, false, [](frmDetRig* f) {
    EXPECT_FALSE(f->MaskEdBox6->isEnabled());
    EXPECT_FALSE(f->MaskEdBox5->isEnabled());
  });
}

// An order's row state: shown in the user's words, kept in the row as the English
// word rows have always held, so rows written before read the same.
TEST_F(DettaglioRigaTest, TheRowsStateIsShownInTheUsersWordsAndKeptAsBefore) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOC WHERE RUN = 0");
  const int sqz = scalar("SELECT min(SQZ) FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1", {doc});
  const struct {
    const char *dizionario, *lingua;
    QStringList voci;
  } casi[] = {{"Default", "1", {"Aggiunta", "Modificata", "Annullata!"}}, {"Spanish", "3", {"Añadida", "Modificada", "¡Anulada!"}}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.dizionario);
    DizUtente = c.dizionario;
    IdxLingua = c.lingua;
    exec("UPDATE moviment.tbMovvOC SET ACTN = 'Changed' WHERE SQZ = $1", {sqz});
    DocumentoProva* d = ordine(doc);
    apri(d, 6, true, [&](frmDetRig* f) {
      QStringList voci;
      for (int i = 0; i < f->Combo3->count(); ++i) voci << f->Combo3->itemText(i);
      EXPECT_EQ(voci, c.voci);
      EXPECT_EQ(f->Combo3->currentText(), c.voci[1]);
      f->Combo3->setCurrentIndex(2);
      emit f->Combo3->activated(2);
    });
    EXPECT_EQ(d->Righe->Recordset()->Value("ACTN").toString(), "Cancelled!");
  }
  DizUtente = "Default";
  IdxLingua = "1";
}

TEST_F(DettaglioRigaTest, ASupplierOrdersRowHasItsProductionLoadAndNoSupplierButton) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOF WHERE RUN = 0");
  documenti.push_back(std::make_unique<DocumentoProva>("moviment.tbMovOF", doc));
  apri(documenti.back().get(), 7, true, [](frmDetRig* f) {
    EXPECT_FALSE(f->Check4->isHidden());
    EXPECT_EQ(f->Check4->DataField().toUpper(), QString("CARPROD"));
    EXPECT_EQ(f->Check4->toolTip(), QString("(%1 'CARPROD')").arg(DizionMsg(1214)));
    EXPECT_FALSE(f->Command1->isEnabled());
    EXPECT_FALSE(f->Check2->isEnabled());
    EXPECT_TRUE(f->MaskEdBox6->isEnabled());
  });
}

// The multiplier mode: 5 has no measures, 0 shows the weights, above 1 the factors
// follow the row.
TEST_F(DettaglioRigaTest, TheMultiplierModeSetsTheMeasureBarAndTheFactorBoxes) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOC WHERE RUN = 0");
  struct Caso {
    int modo;
    bool barra;
    const char* box8;
    bool fattori;  // the three factor boxes enabled
  } casi[] = {{5, false, "FATMLT1", true}, {0, true, "PESONETTO", false}, {2, true, "FATMLT1", true}, {1, true, "FATMLT1", false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.modo);
    CnfNoFatMlt = c.modo;
    apri(ordine(doc), 6, true, [&](frmDetRig* f) {
      EXPECT_EQ(!f->HScroll1->isHidden(), c.barra);
      EXPECT_EQ(f->MaskEdBox8->DataField().toUpper(), QString(c.box8));
      if (c.modo == 0) {
        EXPECT_EQ(f->MaskEdBox9->DataField().toUpper(), QString("TARA"));
        EXPECT_TRUE(f->MaskEdBox10->DataField().isEmpty());
        EXPECT_FALSE(f->MaskEdBox10->isEnabled());
      } else {
        for (MaskEdBox* m : {f->MaskEdBox8, f->MaskEdBox9, f->MaskEdBox10}) EXPECT_EQ(m->isEnabled(), c.fattori);
      }
    });
  }
}

// The packaging levy: bound for the kinds that carry it in Italy with the levy
// handled, never shown elsewhere.
TEST_F(DettaglioRigaTest, ThePackagingLevyBoxesAreItalysOnly) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOC WHERE RUN = 0");
  struct Caso {
    const char* paese;
    bool gestita;
    int kind;
    bool visibili, legate;
  } casi[] = {{"IT", true, 6, true, true}, {"IT", true, 7, true, false}, {"IT", false, 6, true, false},
              {"DE", true, 6, false, false}, {"DE", true, 5, false, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.paese) + " " + std::to_string(c.kind) + (c.gestita ? " levy" : ""));
    CodIso = c.paese;
    GestConai = c.gestita;
    apri(ordine(doc), c.kind, true, [&](frmDetRig* f) {
      for (QWidget* w : std::initializer_list<QWidget*>{f->Label21, f->Label30, f->MaskEdBox13, f->MaskEdBox14, f->MaskEdBox15})
        EXPECT_EQ(!w->isHidden(), c.visibili) << w->objectName().toStdString();
      EXPECT_EQ(f->MaskEdBox13->DataField().toUpper() == "QUANTITACONAI", c.legate);
      EXPECT_EQ(f->MaskEdBox15->DataField().toUpper() == "PREZZ_CONAI", c.legate);
      if (c.legate) {
        EXPECT_TRUE(f->MaskEdBox14->isEnabled());
      }
    });
  }
}

// The header's markers: a loading cause for the warehouse documents, the
// withholding tax for kind 10; the markup mode's captions.
TEST_F(DettaglioRigaTest, TheHeaderGivesTheMarkersAndTheMarkupCaptions) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOC WHERE RUN = 0");
  struct Caso {
    int kind;
    const char* causa;
    int ritenuta, ricarscon;
    const char* marcatore;
  } casi[] = {{12, "C", 0, 1, "C"}, {8, "C", 0, 1, "C"}, {2, "S", 0, 1, ""}, {10, "C", 1, 1, "RITENUTA"}, {6, "C", 0, 0, ""}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.kind);
    DocumentoProva* d = ordine(doc);
    auto* testa = new DataControl(d, QStringLiteral("DatMov"));
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QString("SELECT '%1'::text AS TIPO_CAUS, 'F'::text AS CLFR_CAUS, %2 AS RITENUTA, %3 AS RICARSCON")
                 .arg(c.causa)
                 .arg(c.ritenuta)
                 .arg(c.ricarscon),
             InfoCatalogo("MOVIMENT"));
    testa->SetRecordset(rs);
    apri(
        d, c.kind, true,
        [&](frmDetRig* f) {
          EXPECT_EQ(f->vrf1->text(), QString(c.marcatore));
          if (c.ricarscon == 0) {
            EXPECT_EQ(f->Label1->text(), DizionMsg(1186));
            EXPECT_EQ(f->Label9->text(), DizionMsg(632));
          } else {
            EXPECT_NE(f->Label1->text(), DizionMsg(1186));
          }
        },
        testa);
  }
}

// A job order's row opens with the accounting half shut; a user who may see no
// price cannot open it.
TEST_F(DettaglioRigaTest, AJobOrdersRowOpensWithTheAccountingHalfShut) {
  const int doc = scalar("SELECT min(NUMERO_DOC) FROM moviment.tbMovvOC WHERE RUN = 0");
  for (const bool senzaPrezzi : {false, true}) {
    SCOPED_TRACE(senzaPrezzi);
    NoPrezAcq = NoPrezVen = senzaPrezzi;
    apri(ordine(doc), 3000, true, [&](frmDetRig* f) {
      Tool* t = f->ActiveBarPrc->ToolById(1);
      EXPECT_FALSE(t->Checked());
      EXPECT_TRUE(f->Contabile->isHidden());
      EXPECT_EQ(t->Enabled(), !senzaPrezzi);
      EXPECT_EQ(f->Check4->text(), DizionMsg(1514));
      EXPECT_FALSE(f->Check6->isHidden());
      EXPECT_FALSE(f->Check2->isEnabled());
    });
  }
  // Only one of the two rights missing: the tool stays.
  NoPrezAcq = true;
  NoPrezVen = false;
  apri(ordine(doc), 3001, true, [](frmDetRig* f) { EXPECT_TRUE(f->ActiveBarPrc->ToolById(1)->Enabled()); });
}

TEST_F(DettaglioRigaTest, WithoutACurrentRowNothingOpens) {
  DocumentoProva* d = ordine(-1);
  bool aperta = false;
  SetModalHook([&](QDialog* dlg) {
    aperta = true;
    dlg->reject();
  });
  boxes->answer(vbOK, DizionMsg(5));
  EXPECT_FALSE(VisDetRig(new frmDetRig, d, 6, d->Testa, d->Righe, true));
  SetModalHook(nullptr);
  EXPECT_FALSE(aperta);
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
}  // namespace morvo::test
