// The line-entry dialog driven as a user drives it, for each family of its callers:
// documents (post a line), pure pickers (write into the caller), hide codes (the
// opener reads), bills of materials (a head or a line), and a caller code whose key
// no open window holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "tests/stock/SeekATest.h"

using namespace morvo;

namespace {

class ChiamantiTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    vite = articolo("VITE-M8", "VITE INOX M8X20", 100,
                    {{"CODICE_IVA", 22}, {"PERC_IVA", 22.0}, {"CODICE_IV1", 10}, {"PERC_IV1", 10.0}, {"PREZZ_VEN10", 2.5},
                     {"PREZZ_LIST", 1.2}});
    dado = articolo("DADO-M8", "DADO INOX M8", 40);
    staffa = articolo("STAFFA-L", "STAFFA A L", 5, {{"DIST", 1}, {"UNITA_MIS1", "NR."}, {"REVV", "B"}});
  }
  int righe() const { return conta(QString("SELECT count(*) FROM moviment.tbMovvOC WHERE NUMERO_DOC = %1").arg(testata)); }
  long vite = 0, dado = 0, staffa = 0;
};

TEST_F(ChiamantiTest, ADocumentLineIsEnteredAndOKSaysThatPostingIsNotAvailableWritingNothing) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"CODICE_CF", 5}});
  boxes->answer(vbOK, DizionMsg(9960));
  scegli(doc, "6", [&](frmSeekA* f) {
    EXPECT_EQ(f->windowTitle(), DizionMsg(1393));
    EXPECT_EQ(CollForm.Find("Cento"), f);
    EXPECT_EQ(f->vrf->Text(), QString("6"));
    // The code search box has the cursor; typing finds the article.
    EXPECT_TRUE(f->MaskEdBox6->hasFocus());
    digita(f->MaskEdBox6, "VITE");
    EXPECT_EQ(codici(f), QStringList{"VITE-M8"});
    EXPECT_FALSE(f->Cmd1->isEnabled());
    quantita(f, "10");
    // The check ran: sale side, first unit, the ten sale lists, the sale VAT.
    EXPECT_TRUE(f->Cmd1->isEnabled());
    EXPECT_EQ(f->vrf5->Text(), QString("S"));
    EXPECT_EQ(f->vrf6->Text(), QString("1"));
    EXPECT_EQ(f->Combo2->count(), 10);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox8->text()), seeka::Numero(QString("10")));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("10")));
    test::SeekATest::foto(f, "seeka-riga-ordine-cliente");
    tasto(Qt::Key_F2);
    // Nothing posted: the dialog is still there for another try.
    EXPECT_FALSE(f->isHidden());
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(righe(), 0);
  EXPECT_EQ(ultimoStato, frmSeekA::Aperta);
  // The dialog gave the slot back when it went.
  EXPECT_EQ(CollForm.Find("Cento"), nullptr);
}

TEST_F(ChiamantiTest, ThePostingRegisteredReceivesTheEnteredLineAndTheDialogClosesOrStays) {
  registraPosting(0);
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "3");
    tasto(Qt::Key_F2);
  });
  ASSERT_EQ(postate.size(), 1u);
  const RigaSeekA& r = postate.front();
  EXPECT_EQ(r.vrf, QString("6"));
  EXPECT_DOUBLE_EQ(seeka::Numero(r.MaskEdBox1), 3.0);
  EXPECT_EQ(r.articolo->Value("NUMERO").toLongLong(), vite);
  EXPECT_EQ(r.vrf2, QString("0"));
  EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);

  // With CnfMagOpen the dialog stays for the next line, OK disabled, the cursor in the search box.
  CnfMagOpen = true;
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "DADO");
    quantita(f, "2");
    tasto(Qt::Key_F2);
    EXPECT_FALSE(f->Cmd1->isEnabled());
    EXPECT_FALSE(f->isHidden());
    EXPECT_TRUE(f->MaskEdBox6->hasFocus());
  });
  ASSERT_EQ(postate.size(), 2u);
  EXPECT_EQ(postate.back().articolo->Value("NUMERO").toLongLong(), dado);
  EXPECT_EQ(ultimoStato, frmSeekA::Aperta);
}

TEST_F(ChiamantiTest, FunctionKeysNeverReachTheFieldsAndEscClosesFromAnyField) {
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  articolo("NUOVO9", "DA BATTEZZARE", 10);
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "NUOVO");
    // F2 on the list of a new article opens no cell editor: the dialog takes it.
    clic(f->GridSeekA);
    ASSERT_TRUE(f->GridSeekA->AllowUpdate);
    tasto(Qt::Key_F2);
    EXPECT_FALSE(f->GridSeekA->DataChanged());
    // Esc in the quantity box closes without a line.
    quantita(f, "1");
    clic(f->MaskEdBox1);
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);
  EXPECT_EQ(righe(), 0);
}

TEST_F(ChiamantiTest, TheMainWindowsCodeClosesAfterALineEvenWithCnfMagOpen) {
  CollForm.Remove("Zero");
  test::ChiamanteProva* zero = documento("Zero", "tbMovOC", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}});
  registraPosting(0);
  CnfMagOpen = true;
  scegli(zero, "0", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    tasto(Qt::Key_F2);
  });
  EXPECT_EQ(postate.size(), 1u);
  EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);
}

TEST_F(ChiamantiTest, TheLastSalePricesToolFollowsThePartyAndTheQuantity) {
  test::ChiamanteProva* doc =
      documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"ULTVEND", 1}, {"CODICE_CF", 5}});
  bool shown = false;
  FinestreDialogoSeekA.ultimiPrezzi = [&](frmSeekA& f) { shown = f.vrf7->Text() == "5"; };
  scegli(doc, "6", [&](frmSeekA* f) {
    EXPECT_EQ(f->vrf7->Text(), QString("5"));
    EXPECT_TRUE(f->UltimiPrezziAbilitato());
    Tool* t = f->Strumento("Ultimi P. Vend.");
    EXPECT_TRUE(t->Enabled());
    digita(f->MaskEdBox6, "VITE");
    clic(f->MaskEdBox1);
    EXPECT_FALSE(t->Enabled());  // not while the quantity is typed
    quantita(f, "2");
    EXPECT_TRUE(t->Enabled());
    t->Click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(t->Enabled());
    tasto(Qt::Key_Escape);
  });
  // A user who may not see sale prices never gets it.
  NoPrezVen = true;
  scegli(doc, "6", [&](frmSeekA* f) {
    EXPECT_FALSE(f->UltimiPrezziAbilitato());
    EXPECT_FALSE(f->Strumento("Ultimi P. Vend.")->Enabled());
    EXPECT_TRUE(f->MaskEdBox2->isHidden());
    tasto(Qt::Key_Escape);
  });
}

struct Lato {
  const char* code;
  const char* key;
  const char* table;
  const char* tipo;
  const char* clfr;
  const char* vrf5;
  int lists;
  const char* vat;
};

TEST_F(ChiamantiTest, DocumentCallersOnThePurchaseAndTheSaleSide) {
  const Lato cases[] = {
      {"2", "Due", "tbMov24", "S", "C", "S", 10, "10"},   // an unload to a customer
      {"2", "Due", "tbMov24", "C", "F", "C", 4, "22"},    // a load from a supplier
      {"6", "Sei", "tbMovOC", "X", "C", "S", 10, "10"},   // a customer order
      {"7", "Sette", "tbMovOF", "X", "F", "C", 4, "22"},  // a supplier order
  };
  for (const Lato& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.tipo + c.clfr);
    test::ChiamanteProva* doc = documento(c.key, c.table, {{"TIPO_CAUS", c.tipo}, {"CLFR_CAUS", c.clfr}, {"RICARSCON", 1}});
    scegli(doc, c.code, [&](frmSeekA* f) {
      digita(f->MaskEdBox6, "VITE");
      quantita(f, "4");
      EXPECT_TRUE(f->Cmd1->isEnabled());
      EXPECT_EQ(f->vrf5->Text(), QString(c.vrf5));
      EXPECT_EQ(f->Combo2->count(), c.lists);
      EXPECT_EQ(f->MaskEdBox8->text(), QString(c.vat));
      // The supplier order has no composite search.
      EXPECT_EQ(f->MaskEdBox11->isHidden(), QString(c.code) == "7");
      tasto(Qt::Key_Escape);
    });
    EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);
    CollForm.Remove(c.key);
  }
}

TEST_F(ChiamantiTest, PurePickersWriteTheChosenArticleIntoTheCaller) {
  test::ChiamanteProva* search = finestra("Duecento");
  search->casella("MaskEdBox5");
  search->casella("MaskEdBox6");
  // 55: the code into MaskEdBox5, OK at once without a quantity.
  scegli(search, "55", [&](frmSeekA* f) {
    EXPECT_FALSE(f->MaskEdBox1->isEnabled());
    EXPECT_TRUE(f->Cmd1->isEnabled());
    digita(f->MaskEdBox6, "DADO");
    EXPECT_TRUE(f->Cmd1->isEnabled());
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
  });
  EXPECT_EQ(search->testo("MaskEdBox5"), QString("DADO-M8"));
  EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);
  // 606: code and description; the search box has the cursor at activation.
  scegli(search, "606", [&](frmSeekA* f) {
    EXPECT_TRUE(f->MaskEdBox6->hasFocus());
    digita(f->MaskEdBox6, "VITE");
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
  });
  EXPECT_EQ(search->testo("MaskEdBox5"), QString("VITE-M8"));
  EXPECT_EQ(search->testo("MaskEdBox6"), QString("VITE INOX M8X20"));
  EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);
}

TEST_F(ChiamantiTest, HideCodesLeaveTheChosenArticleForTheOpener) {
  const QString sql = SqlElencoSeekA("tbArticoli.NUMERO, CODICE, DESCRIZION, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_VEN1, DIST", QString(), QString());
  // 601: F2 works without a quantity.
  long chosen = scegliLista("601", sql, 1, false, [&](frmSeekA* f) {
    EXPECT_TRUE(f->MaskEdBox6->hasFocus());
    digita(f->MaskEdBox6, "DADO");
    tasto(Qt::Key_F2);
  });
  EXPECT_EQ(ultimoStato, frmSeekA::Nascosta);
  EXPECT_EQ(chosen, dado);
  // "00": a print selection; the composite search is not offered to it, OK hides.
  chosen = scegliLista("00", QString(), -1, false, [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "STAFFA");
    f->MaskEdBox11->setText("VITE");
    f->VerSqlMask11();
    EXPECT_EQ(codici(f), QStringList{"STAFFA-L"});
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
  });
  EXPECT_EQ(ultimoStato, frmSeekA::Nascosta);
  EXPECT_EQ(chosen, staffa);
  // Esc closes: the opener gets nothing.
  chosen = scegliLista("601", sql, 1, false, [&](frmSeekA*) { tasto(Qt::Key_Escape); });
  EXPECT_EQ(ultimoStato, frmSeekA::Chiusa);
  EXPECT_EQ(chosen, 0);
}

TEST_F(ChiamantiTest, ABillOfMaterialsTakesItsHeadAndItsLines) {
  // 400: the new bill's head takes the article, which must not have a bill yet.
  test::ChiamanteProva* bom = distinta(0);
  bom->DatDist()->Recordset()->AddNew();
  // The bill's head picks in the picker of articles with a bill (-2), the head's columns added.
  const QString sql = ", PREZZ_VEN1, VARVAR, DIST, SCORTA_MIN, UNITA_MIS1, UNITA_MIS2, PCPARTV, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV, CODICE_CAT";
  scegliLista("400", sql, -2, true, [&](frmSeekA* f) {
    EXPECT_EQ(codici(f), QStringList{"STAFFA-L"});
    EXPECT_TRUE(f->Cmd1->isEnabled());
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
  });
  EXPECT_EQ(ultimoStato, frmSeekA::Nascosta);
  db::Recordset& head = *bom->DatDist()->Recordset();
  EXPECT_EQ(head.Value("NUMERO").toLongLong(), staffa);
  EXPECT_EQ(head.Value("CODICE").toString(), QString("STAFFA-L"));
  EXPECT_EQ(head.Value("UNITA_MIS1").toString(), QString("NR."));
  EXPECT_EQ(head.Value("REVV").toString(), QString("B"));
  // The head is the bill window's to save.
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist"), 0);
  head.Update();
  CollForm.Remove("Quattrocento");

  // An article that has a bill already: message 240, nothing written, the dialog stays.
  test::ChiamanteProva* other = distinta(0);
  other->DatDist()->Recordset()->AddNew();
  boxes->answer(vbOK, DizionMsg(240));
  scegliLista("400", sql, -2, true, [&](frmSeekA* f) {
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
    EXPECT_FALSE(f->isHidden());
  });
  EXPECT_EQ(other->DatDist()->Recordset()->Value("CODICE").toString(), QString());
  CollForm.Remove("Quattrocento");

  // 401: a component line with the quantity typed; a blank last line is filled in place.
  test::ChiamanteProva* lines = distinta(staffa);
  esegui("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA) VALUES ($1, $2, 'DADO-M8', 4)", {qlonglong(staffa), qlonglong(dado)});
  const QString components = SqlElencoSeekA("*", QString(), " WHERE DIST = 0");
  scegliLista("401", components, 3, true, [&](frmSeekA* f) {
    // The tools from identifier 4 on are hidden but "Uscita".
    EXPECT_FALSE(f->Strumento("Import")->Visible());
    EXPECT_TRUE(f->Strumento("Uscita")->Visible());
    EXPECT_TRUE(f->MaskEdBox1->isEnabled());
    EXPECT_FALSE(f->Cmd1->isEnabled());
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "2,5");
    EXPECT_TRUE(f->Cmd1->isEnabled());
    tasto(Qt::Key_F2);
  });
  EXPECT_EQ(ultimoStato, frmSeekA::Nascosta);
  lines->DatDistt()->Refresh();
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {qlonglong(staffa)}), 2);
  EXPECT_EQ(valore("SELECT QUANTITA FROM tbDistt WHERE NUMERO = $1 AND NUMERO1 = $2", {qlonglong(staffa), qlonglong(vite)}).toDouble(), 2.5);
  EXPECT_EQ(valore("SELECT DATA1 FROM tbDistt WHERE NUMERO1 = $1", {qlonglong(vite)}).toString(), QString("150324"));
  esegui("INSERT INTO tbDistt (NUMERO, NUMERO1) VALUES ($1, 0)", {qlonglong(staffa)});
  lines->DatDistt()->Refresh();
  scegliLista("401", components, 3, true, [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "DADO");
    quantita(f, "8");
    tasto(Qt::Key_F2);
  });
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {qlonglong(staffa)}), 3);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1 AND CODICE = '' ", {qlonglong(staffa)}), 0);
  EXPECT_EQ(valore("SELECT QUANTITA FROM tbDistt WHERE NUMERO = $1 AND NUMERO1 = $2 AND QUANTITA = 8", {qlonglong(staffa), qlonglong(dado)})
                .toDouble(),
            8.0);
}

TEST_F(ChiamantiTest, ACodeWhoseKeyNoWindowHoldsIsTheErrorReportAndWritesNothing) {
  // A goods-received note (8): no window of the program registers "Otto".
  test::ChiamanteProva* doc = documento(QString(), "tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}});
  registraPosting(0);
  // One error, one box: leaving the quantity again meets the same missing window.
  boxes->answer(vbOK, "Sect. MaskEdBox1_LostFocus()");
  scegli(doc, "8", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    EXPECT_FALSE(f->Cmd1->isEnabled());
    // F2 without OK goes back to the quantity.
    tasto(Qt::Key_F2);
    EXPECT_FALSE(f->Cmd1->isEnabled());
    tasto(Qt::Key_Escape);
  });
  EXPECT_TRUE(postate.empty());
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(boxes->boxes().size(), 1);
  // A pure picker whose window is not open: the confirmation reports it and writes nothing.
  test::ChiamanteProva* alone = finestra(QString());
  alone->casella("MaskEdBox2");
  boxes->answer(vbOK, "Sect. Cmd1_Click()");
  scegli(alone, "66", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "DADO");
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
    EXPECT_FALSE(f->isHidden());
    EXPECT_TRUE(f->Cmd1->isVisible());
  });
  EXPECT_EQ(alone->testo("MaskEdBox2"), QString());
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
