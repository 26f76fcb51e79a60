// The address panel and the supplementary-data panel over their opener's record,
// and the rename of a customer on its cards and till receipts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "parties/engine/MdTessere.h"
#include "parties/windows/frmAComun.h"
#include "parties/windows/frmClientiDE.h"
#include "parties/windows/frmClientiSA.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "tests/parties/PartiesTest.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/FakeMain.h"

using namespace morvo;

namespace {

class PannelliTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    fake = new test::FakeMain;
    CollForm.Add(fake, "Zero");
    rizzi = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE NOMINATIVO = 'IDROTERMICA RIZZI SAS'").toInt();
  }
  void TearDown() override {
    SetModalHook(nullptr);
    CollForm.Clear();
    callers.clear();
    delete fake;
    SatellitiTest::TearDown();
  }
  // A master record of a party table as its window holds it.
  DataControl* anagrafica(const char* table, const char* key, int code) {
    auto* dc = new DataControl(fake, "DatCF");
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QString("SELECT * FROM %1 WHERE %2 = %3").arg(table, key).arg(code), InfoCatalogo("CLIENTI"));
    dc->SetRecordset(rs);
    return dc;
  }
  // A document window registered under `key`, holding a customer order.
  test::FakeCaller* documento(const QString& key, const QVariantMap& fields = {}) {
    // each order of the test a number of its own
    QStringList names{"NUMERO", "DATA"}, marks{"(SELECT count(*) + 1 FROM tbMovOC)", "'150324'"};
    QVariantList params;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
      names << it.key();
      params << it.value();
      marks << QString("$%1").arg(params.size());
    }
    const int n =
        valoreIn("MOVIMENT",
                 QString("INSERT INTO tbMovOC (%1) VALUES (%2) RETURNING NUMERO_DOC").arg(names.join(", "), marks.join(", ")),
                 params)
            .toInt();
    auto c = std::make_unique<test::FakeCaller>();
    c->open("DatMov", "MOVIMENT", QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(n), InfoCatalogo("MOVIMENT"));
    c->open("DatMovv", "MOVIMENT", QString("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = %1").arg(n), InfoCatalogo("MOVIMENT"));
    c->open("DatPagam", "VARIE", "SELECT CODICE_PAG FROM tbPagam LIMIT 0", InfoCatalogo("VARIE"));
    CollForm.Add(c.get(), key);
    callers.push_back(std::move(c));
    return callers.back().get();
  }
  // The panel opened on a record; `play` is the user in it.
  void pannello(int code, const QString& kind, DataControl* header, bool editable, const std::function<void(frmClientiSA*)>& play) {
    modale([&](QDialog* d) {
      if (auto* f = qobject_cast<frmClientiSA*>(d)) play(f);
      else if (other) other(d);
      else d->reject();
    });
    QString k = kind;
    bool e = editable;
    VisClientiSA(new frmClientiSA, code, k, header, nullptr, e);
    modale(nullptr);
  }
  // Two receipts of the customer, one a year, and the years the rename walks.
  void scontrini() {
    eseguiIn("FATTURE",
             "INSERT INTO tbMovSC23 (NUMERO, DATA, CODICE_CF, NOMIN_CF) VALUES (3, '101123', $1, 'IDROTERMICA RIZZI SAS')",
             {rizzi});
    eseguiIn("FATTURE",
             "INSERT INTO tbMovSC24 (NUMERO, DATA, CODICE_CF, NOMIN_CF) VALUES (8, '120324', $1, 'IDROTERMICA RIZZI SAS')",
             {rizzi});
  }
  int nomi(const QString& name) {
    return conta("SELECT count(*) FROM tbTess WHERE CODICE = $1 AND NOMINATIVO = $2", {rizzi, name}, "CLIENTI") +
           conta("SELECT (SELECT count(*) FROM tbMovSC23 WHERE CODICE_CF = $1 AND NOMIN_CF = $2) + "
                 "(SELECT count(*) FROM tbMovSC24 WHERE CODICE_CF = $1 AND NOMIN_CF = $2)",
                 {rizzi, name}, "FATTURE");
  }
  std::function<void(QDialog*)> other;
  test::FakeMain* fake = nullptr;
  std::vector<std::unique_ptr<test::FakeCaller>> callers;
  int rizzi = 0;
};

// ---- The registered office ---------------------------------------------------------------

TEST_F(PannelliTest, ARenamedCustomerIsRenamedOnItsCardsAndReceiptsOfEveryYear) {
  scontrini();
  ASSERT_EQ(nomi("IDROTERMICA RIZZI SAS"), 4);  // two cards, two receipts
  DataControl* cf = anagrafica("tbClienti", "CODICE", rizzi);
  pannello(50, "00", cf, true, [&](frmClientiSA* f) {
    EXPECT_EQ(f->Tag, QString("Sede legale"));
    EXPECT_EQ(f->windowTitle(), msg(1245));
    EXPECT_TRUE(f->MaskEdBox16->isEnabled());
    EXPECT_TRUE(f->MaskEdBox53->isEnabled());
    EXPECT_FALSE(f->Combo4->isVisible());
    scrivi(f->MaskEdBox16, "IDROTERMICA RIZZI SRL");
    f->MaskEdBox17->setFocus();
    lascia(f->MaskEdBox16);
    EXPECT_TRUE(f->NomeCambiato());
    QTest::keyClick(f, Qt::Key_Escape);
  });
  EXPECT_EQ(cf->Recordset()->Value("NOMINATIVO").toString(), QString("IDROTERMICA RIZZI SRL"));
  EXPECT_EQ(nomi("IDROTERMICA RIZZI SRL"), 4);
  EXPECT_EQ(nomi("IDROTERMICA RIZZI SAS"), 0);
}

TEST_F(PannelliTest, ARenameThatMeetsAHeldReceiptRenamesNothingAndSaysSo) {
  scontrini();
  come("BIANCHI", "PC-CASSA");
  auto held = std::make_shared<db::Recordset>();
  held->Open(QString("SELECT * FROM tbMovSC24 WHERE CODICE_CF = %1").arg(rizzi), InfoCatalogo("FATTURE"));
  int mode = 1;
  bool lock = false;
  QString field = "NOMIN_CF";
  ASSERT_EQ(BlockDBAdo(mode, *held, field, lock), 0);
  come("ROSSI", "PC-UFFICIO");
  DataControl* cf = anagrafica("tbClienti", "CODICE", rizzi);
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-CASSA");
  boxes->answer(vbOK, msg(9921));
  pannello(50, "00", cf, true, [&](frmClientiSA* f) {
    scrivi(f->MaskEdBox16, "IDROTERMICA RIZZI SRL");
    f->MaskEdBox17->setFocus();
    lascia(f->MaskEdBox16);
    QTest::keyClick(f, Qt::Key_Escape);
  });
  EXPECT_EQ(nomi("IDROTERMICA RIZZI SAS"), 4) << "cards and receipts keep the old name";
  EXPECT_EQ(nomi("IDROTERMICA RIZZI SRL"), 0);
  int keep = 0;
  SBlockDBAdo(*held, keep, lock);
}

TEST_F(PannelliTest, ANameAnotherCustomerHasIsReplacedAndABlankOneRefused) {
  DataControl* cf = anagrafica("tbClienti", "CODICE", rizzi);
  pannello(50, "00", cf, true, [&](frmClientiSA* f) {
    // The other's name, whatever apostrophe it is typed with.
    scrivi(f->MaskEdBox16, "D'ANGELO MACCHINE UTENSILI SRL");
    boxes->answer(vbOK, msg(159));
    lascia(f->MaskEdBox16);
    EXPECT_EQ(cf->Recordset()->Value("NOMINATIVO").toString(), QString("NUOVO%1").arg(rizzi));
    EXPECT_EQ(f->MaskEdBox16->text(), QString("NUOVO%1").arg(rizzi));
    // A blank name keeps the focus in the box, and the exit waits.
    scrivi(f->MaskEdBox16, "");
    f->MaskEdBox17->setFocus();
    lascia(f->MaskEdBox16);
    EXPECT_EQ(f->focusWidget(), f->MaskEdBox16);
    EXPECT_FALSE(f->Strumento("Uscita")->Enabled());
    scrivi(f->MaskEdBox16, "IDROTERMICA RIZZI SAS");
    f->MaskEdBox17->setFocus();
    lascia(f->MaskEdBox16);
    EXPECT_TRUE(f->Strumento("Uscita")->Enabled());
    f->close();
  });
}

TEST_F(PannelliTest, TheVatNumberAndTheFiscalCodeChecks) {
  struct Case {
    const char* table;
    const char* key;
    int code;   // window code
    const char* iso;
    const char* vat;
    const char* cf;
    int expected;  // message shown, 0 none
  } cases[] = {
      {"tbClienti", "CODICE", 50, "IT", "12345678901", nullptr, 155},          // a wrong check digit
      {"tbClienti", "CODICE", 50, "DE", "12345678901", nullptr, 0},            // abroad: not an Italian number
      {"tbClienti", "CODICE", 50, "IT", "18101110171", nullptr, 156},          // another customer's
      {"tbFornitori", "CODICE", 51, "FR", nullptr, "RSSMRA80A01F205Q", 0},     // a foreign fiscal code
      {"tbClienti", "CODICE", 50, "IT", nullptr, "RSSMRA80A01F205Q", 155},     // a wrong check letter
      {"tbClienti", "CODICE", 50, "IT", nullptr, "RSSMRA80A01F205X", 0},       // a right one
      {"tbAgenti", "CODICE_AG", 52, nullptr, nullptr, "RSSMRA80A01F205Q", 155}, // agents are always checked
  };
  for (const Case& c : cases) {
    const int code = QString(c.table) == "tbClienti"
                         ? rizzi
                         : valoreIn("CLIENTI", QString("SELECT min(%1) FROM %2").arg(c.key, c.table)).toInt();
    if (c.iso) eseguiIn("CLIENTI", QString("UPDATE %1 SET ISO = $1 WHERE CODICE = $2").arg(c.table), {QString(c.iso), code});
    DataControl* cf = anagrafica(c.table, c.key, code);
    pannello(c.code, "00", cf, true, [&](frmClientiSA* f) {
      MaskEdBox* box = c.vat ? f->MaskEdBox8 : f->MaskEdBox5;
      if (c.expected == 156) boxes->answer(vbNo, msg(156));
      else if (c.expected) boxes->answer(vbOK, msg(c.expected));
      scrivi(box, QString(c.vat ? c.vat : c.cf));
      lascia(box);
      if (c.expected == 156) {
        EXPECT_TRUE(cf->Recordset()->Value("PART_IVA").toString().isEmpty()) << "No empties it";
        EXPECT_EQ(f->focusWidget(), f->MaskEdBox8);
      }
      f->reject();
    });
    EXPECT_EQ(boxes->pending(), 0) << c.table << " " << (c.vat ? c.vat : c.cf);
  }
}

TEST_F(PannelliTest, TheRegisteredOfficeNameIsChangedOnlyThroughItsTool) {
  DataControl* cf = anagrafica("tbClienti", "CODICE", rizzi);
  pannello(50, "0", cf, true, [&](frmClientiSA* f) {
    EXPECT_FALSE(f->MaskEdBox16->isEnabled());
    Tool* t = f->Strumento("Modif. Nom.");
    ASSERT_TRUE(t->Visible());
    boxes->answer(vbNo, msg(164));
    t->Click();
    EXPECT_FALSE(f->MaskEdBox16->isEnabled());
    boxes->answer(vbYes, msg(164));
    t->Click();
    EXPECT_TRUE(f->MaskEdBox16->isEnabled());
    EXPECT_TRUE(f->MaskEdBox16->hasSelectedText());
    f->reject();
  });
}

// ---- The blocks of a document ----------------------------------------------------------------

TEST_F(PannelliTest, TheThirdBlockOfAnOrderEditsItsOwnColumnsAndTakesASupplier) {
  test::FakeCaller* doc = documento("Sei", {{"CODICE_CF", rizzi}, {"NOMIN_CF", "IDROTERMICA RIZZI SAS"}});
  const int supplier = valoreIn("CLIENTI", "SELECT min(CODICE) FROM tbFornitori").toInt();
  const QString supplierName = valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbFornitori WHERE CODICE = $1", {supplier}).toString();
  other = [&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekCF*>(d)) {
      EXPECT_EQ(p->vrf->text(), QString("66666"));
      db::Recordset& list = *p->DatSeekCF->Recordset();
      list.MoveFirst();
      list.Find(QString("CODICE = %1").arg(supplier));
      p->Conferma();
    } else if (auto* t = qobject_cast<frmAComun*>(d)) {
      digita(t->MaskEdBox1(), "LECCO");
      t->Strumento("Nuovo")->Click();
    }
  };
  pannello(6, "3", doc->DatMov(), true, [&](frmClientiSA* f) {
    EXPECT_EQ(f->Tag, QString("Altra Destinazione o Mandante"));
    EXPECT_EQ(f->windowTitle(), msg(1244));
    EXPECT_EQ(f->MaskEdBox16->DataField(), QString("NOMIN_CF2"));
    EXPECT_EQ(f->Text5->DataField(), QString("TELEFONO_CF2"));
    EXPECT_TRUE(f->Command2->isVisible());
    EXPECT_TRUE(f->MaskEdBox16->isEnabled());
    EXPECT_FALSE(f->Strumento("Modif. Nom.")->Visible());
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->MaskEdBox16->text(), supplierName);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(f->MaskEdBox18->text(), QString("LECCO"));
    scrivi(f->Text5, "0341 123456");
    lascia(f->Text5);
    f->close();
  });
  db::Recordset& head = *doc->DatMov()->Recordset();
  EXPECT_EQ(head.Value("NOMIN_CF2").toString(), supplierName);
  EXPECT_EQ(head.Value("LOCALIT_CF2").toString(), QString("LECCO"));
  EXPECT_EQ(head.Value("CAP_CF2").toString(), QString("23900"));
  EXPECT_EQ(head.Value("TELEFONO_CF2").toString(), QString("0341 123456"));
  EXPECT_EQ(head.Value("NOMIN_CF").toString(), QString("IDROTERMICA RIZZI SAS")) << "the main party untouched";
}

TEST_F(PannelliTest, AFulfilledDocumentIsShownOnly) {
  test::FakeCaller* doc = documento("Sei", {{"RUNDOC", 1}, {"NOMIN_CF2", "TRASPORTI ROSSI"}});
  pannello(6, "3", doc->DatMov(), true, [&](frmClientiSA* f) {
    for (QWidget* w : QList<QWidget*>{f->MaskEdBox16, f->MaskEdBox17, f->MaskEdBox20, f->MaskEdBox18, f->MaskEdBox19, f->MaskEdBox8,
                                       f->Text5, f->Command1, f->Command2})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f->MaskEdBox16->text(), QString("TRASPORTI ROSSI"));
    f->reject();
  });
}

TEST_F(PannelliTest, TheMainPartyOfADocumentHasItsNameThroughTheTool) {
  test::FakeCaller* doc = documento("Sei", {{"NOMIN_CF", "IDROTERMICA RIZZI SAS"}});
  pannello(6, "", doc->DatMov(), true, [&](frmClientiSA* f) {
    EXPECT_EQ(f->Tag, QString("Sede Legale"));
    EXPECT_EQ(f->MaskEdBox16->DataField(), QString("NOMIN_CF"));
    EXPECT_EQ(f->Check1->DataField(), QString("SEDEAMM"));
    EXPECT_EQ(f->Text3->DataField(), QString("PERS_RIF"));
    EXPECT_FALSE(f->MaskEdBox16->isEnabled());
    EXPECT_TRUE(f->Strumento("Modif. Nom.")->Visible());
    EXPECT_FALSE(f->MaskEdBox5->isEnabled());  // no fiscal code on a document
    f->reject();
  });
}

TEST_F(PannelliTest, APartysSecondAddressWithItsSiteKind) {
  const int zanardi =
      valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE NOMINATIVO = 'CARPENTERIA METALLICA ZANARDI SNC'").toInt();
  DataControl* cf = anagrafica("tbClienti", "CODICE", zanardi);
  pannello(50, "", cf, true, [&](frmClientiSA* f) {
    EXPECT_EQ(f->MaskEdBox16->DataField(), QString("NOMINATIVO1"));
    EXPECT_EQ(f->Combo4->currentText(), QString("Filiale"));
    EXPECT_FALSE(f->Strumento("Modif. Nom.")->Visible());
    f->Combo4->setCurrentText("SEDE OPERATIVA DI PIAN CAMUNO");
    lascia(f->Combo4);
    f->close();
  });
  EXPECT_EQ(cf->Recordset()->Value("TIPOSEDE").toString(), QString("SEDE OPERATIVA DI PI"));
}

// ---- The supplementary data -------------------------------------------------------------------

TEST_F(PannelliTest, PercentagesAreRoundedToThePriceDecimals) {
  test::FakeCaller* doc = documento("Sei");
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiDE*>(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), msg(1174));
    EXPECT_TRUE(f->MaskEdBox2->isVisible());
    scrivi(f->MaskEdBox90, "4.125");
    lascia(f->MaskEdBox90);
    EXPECT_EQ(f->MaskEdBox90->text().replace(',', '.'), QString("4.13"));
    // A text that is no number: refused, the focus back.
    scrivi(f->MaskEdBox91, "20X");
    boxes->answer(vbOK, msg(223));
    lascia(f->MaskEdBox91);
    EXPECT_EQ(f->focusWidget(), f->MaskEdBox91);
    scrivi(f->MaskEdBox91, "20");
    f->ActiveBarPrc->Bands("Principale")->Tools("Uscita")->Click();
  });
  VisClientiDE(new frmClientiDE, 2, doc->DatMov()->Recordset(), true, "6");
  EXPECT_DOUBLE_EQ(doc->DatMov()->Recordset()->Value("RITACC").toDouble(), 4.13);
  EXPECT_DOUBLE_EQ(doc->DatMov()->Recordset()->Value("RITIMP").toDouble(), 20);
}

TEST_F(PannelliTest, ACorrectionNumberTakesTheDocumentDateWhenItHasNone) {
  struct Case {
    const char* date;
    const char* expected;
  } cases[] = {{nullptr, "150324"}, {"010324", "010324"}};
  for (const Case& c : cases) {
    test::FakeCaller* doc = documento(QString("Caller%1").arg(c.date ? 1 : 0), c.date ? QVariantMap{{"DATAFF", c.date}} : QVariantMap{});
    modale([&](QDialog* d) {
      auto* f = qobject_cast<frmClientiDE*>(d);
      EXPECT_EQ(f->Tag, QString("N° Registrazione Rettifica"));
      EXPECT_EQ(f->windowTitle(), msg(1175));
      scrivi(f->MaskEdBox19, "12");
      lascia(f->MaskEdBox19);
      QTest::keyClick(f, Qt::Key_Escape);
    });
    VisClientiDE(new frmClientiDE, 5, doc->DatMov()->Recordset(), true, "8");
    EXPECT_EQ(doc->DatMov()->Recordset()->Value("NUMEROFF").toInt(), 12);
    EXPECT_EQ(doc->DatMov()->Recordset()->Value("DATAFF").toString(), QString(c.expected));
  }
}

TEST_F(PannelliTest, ARegistrationWhoseAmountCameFromTheFlowsKeepsItsMarks) {
  eseguiIn("CONTABPN",
           "CREATE TABLE tbPNN (SQZ integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, NUMREG integer, DATAREG citext, "
           "NUMDOC integer, DATADOC citext, BLOC smallint DEFAULT 0, DESCRIZION citext, IMPSALD smallint DEFAULT 0, "
           "RUN smallint DEFAULT 0, IMPFLUS smallint DEFAULT 0, NUMCONTO citext)");
  eseguiIn("CONTABPN", "INSERT INTO tbPNN (NUMREG, DATAREG, IMPFLUS, NUMCONTO) VALUES (41, '150324', 1, '300001')");
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT * FROM tbPNN", InfoCatalogo("CONTABPN"));
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiDE*>(d);
    EXPECT_EQ(f->windowTitle(), msg(1432));
    EXPECT_EQ(f->MaskEdBox90->DataField(), QString("NUMREG"));
    EXPECT_FALSE(f->Check1->isEnabled());
    EXPECT_FALSE(f->Check2->isEnabled());
    EXPECT_TRUE(f->Text1->isEnabled());
    EXPECT_TRUE(f->Label3->text().endsWith(" (300001)"));
    scrivi(f->Text1, "GIROCONTO DI CHIUSURA");
    lascia(f->Text1);
    f->reject();
  });
  VisClientiDE(new frmClientiDE, 11, rs, true, "60");
  EXPECT_EQ(rs->Value("DESCRIZION").toString(), QString("GIROCONTO DI CHIUSURA"));
}

}  // namespace
