// The pickers that open a window of the parties (other sites, banks, towns) or of
// the articles (article suppliers): what they set up in the window, and what a
// confirm or a cancel in it writes into the caller's record.
#include <gtest/gtest.h>

#include <QDialog>

#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "tests/lookup/PickerTest.h"

using namespace morvo;

namespace {

// The windows as their own subsystems build them, reduced to what the openers touch:
// a confirm hides the window with its Tag, a cancel closes it.
class FakeSedi : public QDialog, public SediWindow {
 public:
  // The order of the tools matters, because they are also reached by position: tool 0 becomes the
  // select button and tool 1 is hidden. Tool 0 starts with a tooltip so that a test can see it
  // being cleared.
  FakeSedi() : bar(this, "ActiveBar21") {
    setObjectName("frmClientiAS");
    dat = new DataControl(this, "DatSedi");
    Band* b = bar.AddBand("Principale", Band::ToolBar);
    b->Add(0, "Nuova Sede", "New")->SetToolTipText("Crea");
    b->Add(1, "Elimina", "Elimina");
    b->Add(2, "Stampa", "Stampa");
  }
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag; }
  void SetTag(const QString& t) override { tag = t; }
  DataControl* DatSedi() override { return dat; }
  ActiveBar* ActiveBar21() override { return &bar; }
  void HideRecordTab() override { recordTabHidden = true; }
  // Valid only once the opener has attached a recordset to the control; before that there is
  // nothing to dereference. The tests call it while the window is shown.
  db::Recordset& list() { return *dat->Recordset(); }

  ActiveBar bar;
  DataControl* dat;
  QString tag;
  bool recordTabHidden = false;
};

class FakeBanche : public QDialog, public BancheWindow {
 public:
  FakeBanche() {
    setObjectName("frmBanche");
    dat = new DataControl(this, "DatBanc");
    box4 = new MaskEdBox(this, "MaskEdBox4");
    box4->SetMask(">" + QString(60, '&'));
    box9 = new MaskEdBox(this, "MaskEdBox9");
    box10 = new MaskEdBox(this, "MaskEdBox10");
    // The window's own start: the codes abroad are longer.
    const bool us = CodIso == "US";
    // The masks are chosen in the constructor, so CodIso must be set before the window is created.
    // Only US gets the long ones here: a DE window starts with five digits, although the routing
    // code expected from it, 026009593, has nine.
    box9->SetMask(us ? ">&&&&&&&&&" : "#####");
    box10->SetMask(us ? ">&&&&&&&&&&&" : "#####");
    box4->SetDataSource(dat, "BANCA");
    box9->SetDataSource(dat, "ABI");
    box10->SetDataSource(dat, "CAB");
  }
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag; }
  void SetTag(const QString& t) override { tag = t; }
  DataControl* DatBanc() override { return dat; }
  MaskEdBox* MaskEdBox4() override { return box4; }
  MaskEdBox* MaskEdBox9() override { return box9; }
  MaskEdBox* MaskEdBox10() override { return box10; }
  void HideRecordTab() override { recordTabHidden = true; }
  // Moves the list to the bank with this branch name.
  void choose(const QString& sportello) {
    db::Recordset& rs = *dat->Recordset();
    // Find searches onward from the current row, so the list goes back to the first row to reach
    // banks above it. Apostrophes in the name are doubled for the criterion. If no branch matches,
    // the ASSERT leaves only this function and the caller's lambda goes on.
    rs.MoveFirst();
    rs.Find("SPORTELLO = '" + QString(sportello).replace("'", "''") + "'");
    ASSERT_FALSE(rs.Eof()) << sportello.toStdString();
  }

  DataControl* dat;
  MaskEdBox *box4, *box9, *box10;
  QString tag;
  bool recordTabHidden = false;
};

class FakeComuni : public QDialog, public ComuniWindow {
 public:
  FakeComuni() : bar(this, "ActiveBarPrc") {
    setObjectName("frmAComun");
    dat = new DataControl(this, "DatCom");
    grid = new DataGrid(this, "GridCom");
    grid->SetColumns({GridColumn::Of("Cod.", "CODICE", 600), GridColumn::Of("Comune", "COMUNE", 3000),
                      GridColumn::Of("Cap", "CAP", 800), GridColumn::Of("Prov.", "PROVINCIA", 600)});
    grid->SetDataSource(dat);
    box1 = new MaskEdBox(this, "MaskEdBox1");
    box1->setToolTip("Ricerca per ...");
    box7 = new MaskEdBox(this, "MaskEdBox7");
    box7->setToolTip("Ricerca per ...");
    Band* b = bar.AddBand("Principale", Band::ToolBar);
    b->Add(0, "Nuovo", "Nuovo")->SetToolTipText("Crea");
    b->Add(1, "Cancella", "Cancella");
    b->Add(2, "Stampa", "Stampa");
    b->Add(3, "Uscita", "Uscita");
  }
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag; }
  void SetTag(const QString& t) override { tag = t; }
  void SetStrAdo0(const QString& c) override { strAdo0 = c; }
  DataGrid* GridCom() override { return grid; }
  DataControl* DatCom() override { return dat; }
  MaskEdBox* MaskEdBox1() override { return box1; }
  MaskEdBox* MaskEdBox7() override { return box7; }
  ActiveBar* ActiveBarPrc() override { return &bar; }
  void HideRecordTab() override { recordTabHidden = true; }

  ActiveBar bar;
  DataControl* dat;
  DataGrid* grid;
  MaskEdBox *box1, *box7;
  QString tag, strAdo0;
  bool recordTabHidden = false;
};

class FakeSeekAF : public QDialog, public SeekAFWindow {
 public:
  FakeSeekAF() : bar(this, "ActiveBar21") {
    setObjectName("frmSeekAF");
    list = new DataControl(this, "DatSeekAF");
    cf = new DataControl(this, "DatCF");
    grid = new DataGrid(this, "GridSeekAF");
    grid->SetColumns({GridColumn::Of("Fornitore", "NOMINATIVO", 3000), GridColumn::Of("1° Listino", "PREZZ_LIST"),
                      GridColumn::Of("Acquisto", "PREZZ_ACQU")});
    grid->SetDataSource(list);
    price = new MaskEdBox(this, "MaskEdBox1");
    price->SetDataSource(list, "PREZZ_LIST");
    Band* b = bar.AddBand("Principale", Band::ToolBar);
    b->Add(0, "Fornitori", "Fornitori");
    b->Add(1, "Cancella", "Cancella");
    Tool* combo = b->Add(2, "Listino Acquisto", "Listino di acquisto", Tool::Combo);
    // The entries are price lists 1 to 4 and Ultimo, so the index 0 expected for a document line
    // stands for the entry 1.
    for (const char* i : {"1", "2", "3", "4", "Ultimo"}) combo->AddItem(i);
    b->Add(3, "Conferma Listino", "Ok");
    b->Add(4, "Uscita", "Uscita");
    b->Add(5, "Note", "Note");
    b->Add(6, "Allegati", "Allegati");
  }
  // The key may already have been removed by the time the window is destroyed. The check lets the
  // window go in either case and leaves no pointer to a dead window in the collection.
  ~FakeSeekAF() override {
    // As the window does on unload.
    if (CollForm.Contains("Duecentoqua")) CollForm.Remove("Duecentoqua");
  }
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag; }
  void SetTag(const QString& t) override { tag = t; }
  void SetVrf(const QString& c) override { vrf = c; }
  void SetVrf1(const QString& a) override { vrf1 = a; }
  void SetRicarScon(bool m) override { ricarScon = m; }
  // These are the controls that show prices: the bound box and the grid. A test checks that the
  // box has received a number format.
  QList<QObject*> NumberControls() override { return {price, grid}; }
  DataControl* DatSeekAF() override { return list; }
  DataControl* DatCF() override { return cf; }
  ActiveBar* ActiveBar21() override { return &bar; }
  // Adds each value to a list and does not keep just the last, so a test can tell no call at all
  // from one call with false. The argument itself is left unchanged.
  void SiNoMod(bool& allow) override { siNoMod.append(allow); }
  void EnableCustomerSearch() override { customerSearch = true; }
  void SetVrf8(const QString& s) override { vrf8 = s; }

  ActiveBar bar;
  DataControl *list, *cf;
  DataGrid* grid;
  MaskEdBox* price;
  QString tag, vrf, vrf1, vrf8;
  bool ricarScon = false, customerSearch = false;
  QList<bool> siNoMod;
};

class SitesBanksTownsTest : public test::PickerTest {
 protected:
  // A customer order of the demo customer with sites, and its header as the
  // document window holds it.
  void SetUp() override {
    PickerTest::SetUp();
    // The customer has an apostrophe in its name, so every test that uses it also checks the
    // quoting. The assertion stops the set-up at once if the demo data lacks this customer, as the
    // order below would otherwise be stored for party 0.
    customer = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE NOMINATIVO = 'D''ANGELO MACCHINE UTENSILI SRL'").toInt();
    ASSERT_GT(customer, 0);
    order = connect("MOVIMENT")
                ->execute("INSERT INTO tbMovOC (NUMERO, DATA, CODICE_CF, NOMIN_CF) VALUES (1, '150324', $1, "
                          "'D''ANGELO MACCHINE UTENSILI SRL') RETURNING NUMERO_DOC",
                          {customer})
                .value(0, 0)
                .toInt();
    // The header is opened on the one order just inserted, so its current row is that order and
    // the openers can write to it without searching.
    head = open("MOVIMENT", QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(order));
  }
  // A null field reads as an empty text here. Tests that must tell the two apart ask the header
  // with isNull.
  QString headText(const char* field) const { return head->Value(field).toString(); }
  // Runs a new query on the database, so it returns what has been saved. The head recordset can
  // hold newer values that are still waiting for Update.
  QVariant stored(const char* field) const {
    return valoreIn("MOVIMENT", QString("SELECT %1 FROM tbMovOC WHERE NUMERO_DOC = %2").arg(field).arg(order));
  }
  // A scratch record with the columns the bank and town pickers write.
  // A scratch record, empty on every call, with the columns the bank picker writes.
  std::shared_ptr<db::Recordset> scratch() {
    auto va = connect("VARIE");
    va->execute(
        "CREATE TABLE IF NOT EXISTS tbProvaPick (ID integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
        "BANCA citext, ABIX citext, CABX citext, RN citext, SWIFT citext)");
    // The rows of an earlier call are removed before the new one goes in. The recordset then opens
    // on a single row whose columns are all null, which the checks for nothing written rely on.
    va->execute("DELETE FROM tbProvaPick");
    va->execute("INSERT INTO tbProvaPick (BANCA) VALUES (NULL)");
    return open("VARIE", "SELECT * FROM tbProvaPick");
  }
  int customer = 0;
  int order = 0;
  std::shared_ptr<db::Recordset> head;
};

// ---- Other sites -------------------------------------------------------------------

TEST_F(SitesBanksTownsTest, ASiteChosenBecomesTheSecondAddressOfTheHeader) {
  auto* frm = new FakeSedi;
  // The lambda runs while the window is up, and accept or reject in it ends the wait in the
  // opener. What it does to the list beforehand decides which row is taken.
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d, frm);
    // The window is registered under this key only while it is open; after the call the key must
    // be gone. A pick for a search dialog uses Centocinqua in its place.
    EXPECT_EQ(CollForm.Find("Duecento"), frm);
    EXPECT_EQ(frm->tag, QString("Altre Sedi"));
    EXPECT_EQ(frm->windowTitle(), msg(1180));
    EXPECT_TRUE(frm->recordTabHidden);
    Tool* select = frm->bar.Bands("Principale")->Tools(0);
    EXPECT_EQ(select->Caption(), msg(953));
    EXPECT_EQ(select->ToolTipText(), QString());
    EXPECT_FALSE(frm->bar.Bands("Principale")->Tools(1)->Visible());
    // The party's sites, in site order.
    ASSERT_EQ(frm->list().RecordCount(), 2);
    EXPECT_EQ(frm->list().Value("NOMINATIVO").toString(), QString("D'ANGELO - MAGAZZINO DI LODI"));
    // The list opens on the first site, Lodi. Moving on one row before the confirm shows that the
    // current row is what gets written.
    frm->list().MoveNext();
    frm->accept();
  });
  QString kind = "C";
  // The kind C makes it a customer's site, and true asks for the address as well as the name. The
  // kind is passed by reference because it can carry a result back; here it has to stay C.
  SeekSEDI(frm, kind, customer, true, head.get());
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(CollForm.Contains("Duecento"));
  EXPECT_EQ(kind, QString("C"));
  const QVariant sqz = valoreIn("CLIENTI", "SELECT SQZ FROM tbSediC WHERE NOMINATIVO = 'D''ANGELO - STABILIMENTO DI SANT''ANGELO'");
  // The header's code field takes SQZ, the site's own number, and not the code of the customer it
  // belongs to.
  EXPECT_EQ(head->Value("CODICE_CF1").toInt(), sqz.toInt());
  EXPECT_EQ(headText("NOMIN_CF1"), QString("D'ANGELO - STABILIMENTO DI SANT'ANGELO"));
  EXPECT_EQ(head->Value("SEDEALTRA").toInt(), 1);
  EXPECT_EQ(head->Value("SEDEAMM").toInt(), 0);
  EXPECT_EQ(headText("INDIRIZ_CF1"), QString("VIA MAZZINI 60"));
  EXPECT_EQ(headText("LOCALIT_CF1"), QString("SANT'ANGELO LODIGIANO"));
  EXPECT_EQ(headText("PROVINC_CF1"), QString("LO"));
  EXPECT_EQ(headText("CAP_CF1"), QString("26866"));
  // The values wait in the header for the document window to save them.
  EXPECT_TRUE(stored("NOMIN_CF1").isNull());
  // Until this call the site exists only in the header's current row. Update writes it to the
  // table, where the next query finds it.
  head->Update();
  EXPECT_EQ(stored("LOCALIT_CF1").toString(), QString("SANT'ANGELO LODIGIANO"));
}

TEST_F(SitesBanksTownsTest, WithoutTheAddressFlagOnlyTheSiteIsWritten) {
  auto* frm = new FakeSedi;
  whileShown([&](QDialog*) { frm->accept(); });
  QString kind = "C";
  SeekSEDI(frm, kind, customer, false, head.get());
  // Nothing moved the list before the confirm, so the first site is taken. Its name and the flag
  // for another site are written, while the address columns stay null.
  EXPECT_EQ(headText("NOMIN_CF1"), QString("D'ANGELO - MAGAZZINO DI LODI"));
  EXPECT_EQ(head->Value("SEDEALTRA").toInt(), 1);
  EXPECT_TRUE(head->Value("INDIRIZ_CF1").isNull());
  EXPECT_TRUE(head->Value("CAP_CF1").isNull());
}

TEST_F(SitesBanksTownsTest, ASiteOfASupplierComesFromTheSupplierSites) {
  // Suppliers have their own numbering and their own table of sites, so the kind F and the code
  // have to belong together.
  const int supplier = valoreIn("CLIENTI", "SELECT CODICE FROM tbFornitori WHERE NOMINATIVO = 'ACCIAI SPECIALI LOMBARDI SPA'").toInt();
  auto* frm = new FakeSedi;
  whileShown([&](QDialog*) {
    EXPECT_EQ(frm->list().RecordCount(), 1);
    frm->accept();
  });
  QString kind = "F";
  SeekSEDI(frm, kind, supplier, true, head.get());
  EXPECT_EQ(headText("NOMIN_CF1"), QString("ACCIAI SPECIALI LOMBARDI - DEPOSITO DI LODI"));
}

TEST_F(SitesBanksTownsTest, ForASearchDialogTheSiteComesBackInTheKind) {
  auto* frm = new FakeSedi;
  whileShown([&](QDialog*) {
    EXPECT_EQ(CollForm.Find("Centocinqua"), frm);
    EXPECT_FALSE(CollForm.Contains("Duecento"));
    EXPECT_EQ(frm->tag, QString("Altre Sedi+"));
    frm->accept();
  });
  QString kind = "A";
  SeekSEDI(frm, kind, customer, true, head.get());
  // For a search dialog the result travels in the kind: the party's code, a plus sign and the
  // site's name. A party with code 12 would give 12+D'ANGELO - MAGAZZINO DI LODI. The header
  // passed along is left alone.
  EXPECT_EQ(kind, QString("%1+D'ANGELO - MAGAZZINO DI LODI").arg(customer));
  EXPECT_TRUE(head->Value("NOMIN_CF1").isNull());
  EXPECT_FALSE(CollForm.Contains("Centocinqua"));

  // Cancelled: the kind stays "A" and nothing is asked.
  auto* again = new FakeSedi;
  whileShown([&](QDialog*) { again->reject(); });
  // The header is given a site on purpose. For a document, a cancel would now ask whether to clear
  // it; no answer is queued, because for a search dialog the question must not come.
  head->SetValue("NOMIN_CF1", "UN'ALTRA SEDE");
  kind = "A";
  SeekSEDI(again, kind, customer, true, head.get());
  EXPECT_EQ(kind, QString("A"));
  EXPECT_EQ(headText("NOMIN_CF1"), QString("UN'ALTRA SEDE"));
}

TEST_F(SitesBanksTownsTest, CancellingOffersToClearTheSiteTheHeaderHas) {
  // A cancel asks message 207 only when the header already names a site. Yes clears the code,
  // name, address and tax number together, No keeps them all, and without a site there is no
  // question and the other fields stay as they are.
  struct Case {
    const char* site;  // the header's site before the pick
    int answer;        // 0: no question expected
    bool cleared;
  } cases[] = {{"D'ANGELO - MAGAZZINO DI LODI", vbYes, true},
               {"D'ANGELO - MAGAZZINO DI LODI", vbNo, false},
               {"", 0, false}};
  for (const Case& c : cases) {
    head->SetValue("CODICE_CF1", 7);
    head->SetValue("NOMIN_CF1", c.site);
    head->SetValue("INDIRIZ_CF1", "VIA DEL COMMERCIO 4");
    head->SetValue("PARTIVA_CF1", "01234567890");
    auto* frm = new FakeSedi;
    whileShown([&](QDialog*) { frm->reject(); });
    if (c.answer) boxes->answer(c.answer, msg(207));
    QString kind = "C";
    SeekSEDI(frm, kind, customer, true, head.get());
    // An answer still pending would mean that the question never came, so this check proves that
    // it was asked.
    EXPECT_EQ(boxes->pending(), 0) << c.site;
    EXPECT_EQ(head->Value("CODICE_CF1").toInt(), c.cleared ? 0 : 7) << c.site;
    EXPECT_EQ(headText("NOMIN_CF1"), c.cleared ? QString() : QString(c.site)) << c.site;
    EXPECT_EQ(headText("INDIRIZ_CF1"), c.cleared ? QString() : QString("VIA DEL COMMERCIO 4")) << c.site;
    EXPECT_EQ(headText("PARTIVA_CF1"), c.cleared ? QString() : QString("01234567890")) << c.site;
    EXPECT_EQ(head->Value("SEDEALTRA").toInt(), 0) << c.site;
  }
  // The first two cases ask and the third does not, which makes two boxes over the three cases.
  EXPECT_EQ(boxes->boxes().size(), 2);
}

TEST_F(SitesBanksTownsTest, APartyWithoutSitesGivesNoSite) {
  const int other = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE NOMINATIVO = 'TECNOSTAMPI VENETA SRL'").toInt();
  auto* frm = new FakeSedi;
  whileShown([&](QDialog*) {
    EXPECT_EQ(frm->list().RecordCount(), 0);
    frm->accept();
  });
  QString kind = "C";
  SeekSEDI(frm, kind, other, true, head.get());
  // A confirm on an empty list has no row to take, so the header ends up as it would after a
  // cancel.
  EXPECT_TRUE(head->Value("NOMIN_CF1").isNull());
  EXPECT_EQ(head->Value("SEDEALTRA").toInt(), 0);
}

TEST_F(SitesBanksTownsTest, ClearingAPartySlot) {
  // The slot is cleared outright or after a question. A No leaves both code and name. The generic
  // name of message 974 is the exception: the code still becomes 0 but the name stays, so nameKept
  // and cleared are both true in that case.
  struct Case {
    QString name;
    bool ask;
    int answer;
    bool nameKept, cleared;
  } cases[] = {
      {"D'ANGELO - MAGAZZINO DI LODI", false, 0, false, true},
      {"D'ANGELO - MAGAZZINO DI LODI", true, vbNo, true, false},
      {"D'ANGELO - MAGAZZINO DI LODI", true, vbYes, false, true},
      {msg(974), false, 0, true, true},  // the generic name stays
  };
  for (const Case& c : cases) {
    head->SetValue("CODICE_CF1", 3);
    head->SetValue("NOMIN_CF1", c.name);
    head->SetValue("CAP_CF1", "26900");
    if (c.ask) boxes->answer(c.answer, msg(230));
    // The text 1 selects the fields that end in _CF1. The next argument is the address flag, off
    // here, and the last one says whether to ask first.
    AzzeraCF(*head, "1", false, c.ask);
    EXPECT_EQ(head->Value("CODICE_CF1").toInt(), c.cleared ? 0 : 3) << c.name.toStdString();
    EXPECT_EQ(headText("NOMIN_CF1"), c.nameKept ? c.name : QString()) << c.name.toStdString();
    // Without the address flag the address stays.
    EXPECT_EQ(headText("CAP_CF1"), QString("26900"));
  }
}

// ---- Banks ---------------------------------------------------------------------

TEST_F(SitesBanksTownsTest, TheBankChosenGoesIntoTheNamedFields) {
  auto target = scratch();
  auto* frm = new FakeBanche;
  whileShown([&](QDialog*) {
    EXPECT_EQ(frm->tag, QString("Selezionare la Banca"));
    EXPECT_EQ(frm->windowTitle(), msg(1125));
    EXPECT_TRUE(frm->recordTabHidden);
    // "INTESA" narrows the directory to the two branches of that bank.
    EXPECT_EQ(frm->dat->Recordset()->RecordCount(), 2);
    frm->choose("FILIALE DI LODI");
    frm->accept();
  });
  // The name is typed in lower case and still finds INTESA SANPAOLO SPA. The last three arguments
  // name the columns of the target that receive the bank, its ABI and its CAB, so the same opener
  // can serve records with different column names.
  SeekBanche(frm, "1", "intesa", *target, "BANCA", "ABIX", "CABX");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(target->Value("BANCA").toString(), QString("INTESA SANPAOLO SPA"));
  // The bank codes are handled as text. Turned into a number, 03069 would lose its leading zero.
  EXPECT_EQ(target->Value("ABIX").toString(), QString("03069"));
  EXPECT_EQ(target->Value("CABX").toString(), QString("20300"));
}

TEST_F(SitesBanksTownsTest, ANameWithAnApostropheFindsItsBanks) {
  // The third bank checks that the apostrophe takes part in the search: DELL'A matches the two
  // branches of DELL'ADDA but not DELLA BRIANZA.
  connect("DIZIONARI")->execute(
      "INSERT INTO tbBanche (BANCA, CITTA, ABI, CAB, SPORTELLO) VALUES "
      "('CREDITO COOPERATIVO DELL''ADDA', 'LODI', '08324', '20300', 'SEDE'), "
      "('CREDITO COOPERATIVO DELL''ADDA', 'CODOGNO', '08324', '32880', 'FILIALE DI CODOGNO'), "
      "('CREDITO COOPERATIVO DELLA BRIANZA', 'MONZA', '08440', '20400', 'SEDE')");
  auto target = scratch();
  auto* frm = new FakeBanche;
  whileShown([&](QDialog*) {
    db::Recordset& rs = *frm->dat->Recordset();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("BANCA").toString(), QString("CREDITO COOPERATIVO DELL'ADDA"));
    frm->choose("FILIALE DI CODOGNO");
    frm->accept();
  });
  SeekBanche(frm, "3", "CREDITO COOPERATIVO DELL'A", *target, "BANCA", "ABIX", "CABX");
  EXPECT_EQ(target->Value("BANCA").toString(), QString("CREDITO COOPERATIVO DELL'ADDA"));
  EXPECT_EQ(target->Value("CABX").toString(), QString("32880"));
}

TEST_F(SitesBanksTownsTest, TheNameIsCutToItsLengthByMode) {
  const QString longName = "BANCA DI CREDITO COOPERATIVO DEI COMUNI-CILENTANI E DELL'ALTO SELE E VALLO";  // 74 characters
  connect("DIZIONARI")->execute("INSERT INTO tbBanche (BANCA, ABI, CAB, SPORTELLO) VALUES ($1, '08154', '76540', 'SEDE')",
                                {longName});
  // The stored name has 74 characters, so both limits cut it. Modes 1 and 3 keep 53 of them; mode
  // 5 keeps 40, which ends the name at BANCA DI CREDITO COOPERATIVO DEI COMUNI-.
  struct Case {
    const char* mode;
    int length;
  } cases[] = {{"1", 53}, {"3", 53}, {"5", 40}};
  for (const Case& c : cases) {
    // A new empty record for each case, so that a name written by the case before cannot pass for
    // this one's result.
    auto target = scratch();
    auto* frm = new FakeBanche;
    whileShown([&](QDialog*) { frm->accept(); });
    // A typed name longer than 30 characters looks for its first 30.
    SeekBanche(frm, c.mode, longName.left(30) + "XYZ", *target, "BANCA", "ABIX", "CABX");
    EXPECT_EQ(target->Value("BANCA").toString(), longName.left(c.length)) << c.mode;
    EXPECT_EQ(target->Value("ABIX").toString(), QString("08154")) << c.mode;
  }
}

TEST_F(SitesBanksTownsTest, TheListOpensOnSeventeenBanksOrNone) {
  auto dz = connect("DIZIONARI");
  // Twenty banks are more than the 17 the list may show. The numbers are padded to two digits so
  // that name order and number order agree, as 10 would otherwise sort before 2.
  for (int i = 1; i <= 20; ++i)
    dz->execute("INSERT INTO tbBanche (BANCA, ABI, CAB) VALUES ($1, '09999', $2)",
                {QString("BANCA DI PROVA %1").arg(i, 2, 10, QChar('0')), QString::number(10000 + i)});
  auto target = scratch();
  struct Case {
    bool fast;
    int rows;
  } cases[] = {{false, 17}, {true, 0}};
  for (const Case& c : cases) {
    CnfFastExe = c.fast;
    auto* frm = new FakeBanche;
    // The values are copied out while the window is up, because the tests do not use the window
    // after the opener returns. The -1 remains if the lambda never ran, which cannot be mistaken
    // for an empty list.
    int listed = -1;
    QString first;
    whileShown([&](QDialog*) {
      listed = frm->dat->Recordset()->RecordCount();
      if (listed > 0) first = frm->dat->Recordset()->Value("BANCA").toString();
      frm->reject();
    });
    SeekBanche(frm, "1", "", *target, "BANCA", "ABIX", "CABX");
    EXPECT_EQ(listed, c.rows);
    if (c.rows) {
      EXPECT_EQ(first, QString("BANCA DI PROVA 01"));  // in name order
    }
    // Cancelled: nothing written.
    EXPECT_TRUE(target->Value("BANCA").isNull());
  }
}

TEST_F(SitesBanksTownsTest, MaintenanceModeWritesNothing) {
  auto target = scratch();
  auto* frm = new FakeBanche;
  whileShown([&](QDialog*) {
    // Mode 0 opens the directory for upkeep: it has another Tag and keeps the record tab. Even a
    // confirm then leaves the target untouched.
    EXPECT_EQ(frm->tag, QString("Banche"));
    EXPECT_FALSE(frm->recordTabHidden);
    frm->accept();
  });
  SeekBanche(frm, "0", "INTESA", *target, "BANCA", "ABIX", "CABX");
  EXPECT_TRUE(target->Value("BANCA").isNull());
  EXPECT_TRUE(target->Value("ABIX").isNull());
}

TEST_F(SitesBanksTownsTest, AbroadTheRoutingAndSwiftCodes) {
  // US and DE share the same foreign bank table. Every case writes the bank's name, but only mode
  // 3 adds the routing and SWIFT codes.
  struct Case {
    const char* iso;
    const char* mode;
    bool codes;
  } cases[] = {{"US", "3", true}, {"US", "1", false}, {"DE", "3", true}, {"DE", "1", false}};
  for (const Case& c : cases) {
    // The country is set before the window is created, because its constructor reads CodIso to
    // choose the masks.
    CodIso = c.iso;
    auto target = scratch();
    auto* frm = new FakeBanche;
    whileShown([&](QDialog*) {
      EXPECT_EQ(frm->dat->Recordset()->RecordCount(), 2);  // tbBancheXX
      // The window bound this box to ABI when it was created, so RN here means that the opener has
      // bound it again to suit the foreign table.
      EXPECT_EQ(frm->box9->DataField(), QString("RN"));
      EXPECT_EQ(frm->box10->DataField(), QString("SWIFT"));
      frm->choose("CHARLOTTE MAIN");
      frm->accept();
    });
    SeekBanche(frm, c.mode, "", *target, "BANCA", "ABIX", "CABX");
    EXPECT_EQ(target->Value("BANCA").toString(), QString("BANK OF AMERICA NA")) << c.iso << c.mode;
    EXPECT_EQ(target->Value("RN").toString(), c.codes ? QString("026009593") : QString()) << c.iso << c.mode;
    EXPECT_EQ(target->Value("SWIFT").toString(), c.codes ? QString("BOFAUS3N") : QString()) << c.iso << c.mode;
    // The foreign codes go to the columns RN and SWIFT of the target, not to those named in the
    // call, so ABIX stays null even in mode 3.
    EXPECT_TRUE(target->Value("ABIX").isNull());
  }
}

// ---- Towns -----------------------------------------------------------------------

TEST_F(SitesBanksTownsTest, TheTownChosenGoesIntoTheCallersColumns) {
  auto* frm = new FakeComuni;
  whileShown([&](QDialog*) {
    EXPECT_EQ(frm->tag, QString("Selezionare un Comune"));
    EXPECT_EQ(frm->windowTitle(), msg(1170));
    EXPECT_TRUE(frm->recordTabHidden);
    // The column list names exactly the four columns of the window's grid, in the same order.
    EXPECT_EQ(frm->strAdo0, QString("CODICE, COMUNE, CAP, PROVINCIA"));
    Tool* select = frm->bar.Bands("Principale")->Tools(0);
    EXPECT_EQ(select->Caption(), msg(953));
    EXPECT_EQ(select->ToolTipText(), QString());
    db::Recordset& rs = *frm->dat->Recordset();
    EXPECT_EQ(rs.RecordCount(), 22);  // the first screenful
    EXPECT_EQ(rs.Value("COMUNE").toString(), QString("BERGAMO"));  // in name order
    // The list is on its first row, so the search reaches every town loaded. It only moves the
    // current row; the confirm then makes that row the choice.
    rs.Find("COMUNE = 'SANT''ANGELO LODIGIANO'");
    frm->accept();
  });
  // The three names say where the postcode, the town and the province go. The order's second
  // address is used here, so a town can be picked for it without a site.
  SeekComuni(frm, *head, "CAP_CF1", "LOCALIT_CF1", "PROVINC_CF1");
  EXPECT_EQ(headText("CAP_CF1"), QString("26866"));
  EXPECT_EQ(headText("LOCALIT_CF1"), QString("SANT'ANGELO LODIGIANO"));
  EXPECT_EQ(headText("PROVINC_CF1"), QString("LO"));
}

TEST_F(SitesBanksTownsTest, TheTownListIsShortAndACancelOrAnEmptyListWritesNothing) {
  auto va = connect("VARIE");
  // These names sort near the end, and the extra rows must not make the list longer than 22.
  for (int i = 1; i <= 10; ++i) va->execute("INSERT INTO tbComuni (COMUNE, CAP, PROVINCIA) VALUES ($1, '99999', 'XX')", {QString("ZETA %1").arg(i)});
  // The two cases reach the same result in different ways: a cancel on a filled list, and a
  // confirm on a list that the fast start leaves empty.
  struct Case {
    bool fast;
    bool confirm;
    int rows;
  } cases[] = {{false, false, 22}, {true, true, 0}};
  for (const Case& c : cases) {
    CnfFastExe = c.fast;
    auto* frm = new FakeComuni;
    int listed = -1;
    whileShown([&](QDialog*) {
      listed = frm->dat->Recordset()->RecordCount();
      c.confirm ? frm->accept() : frm->reject();
    });
    SeekComuni(frm, *head, "CAP_CF1", "LOCALIT_CF1", "PROVINC_CF1");
    EXPECT_EQ(listed, c.rows);
    EXPECT_TRUE(head->Value("LOCALIT_CF1").isNull());
    EXPECT_TRUE(head->Value("CAP_CF1").isNull());
  }
}

// ---- Article suppliers -------------------------------------------------------------

class SeekAFTest : public SitesBanksTownsTest {
 protected:
  void SetUp() override {
    SitesBanksTownsTest::SetUp();
    article = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'MP-TON-C40-30'").toInt();
    // SeekAF creates its own window through this hook, unlike the other openers, which are handed
    // one. frm is therefore set only once the opener has called the hook, and the lambdas must
    // read it while the window is shown and not before.
    NewFrmSeekAF = [this] { return frm = new FakeSeekAF; };
  }
  void TearDown() override {
    // The hook is global and its lambda holds this fixture. It has to be emptied before the
    // fixture goes, or a later call would write to a dead object.
    NewFrmSeekAF = nullptr;
    SitesBanksTownsTest::TearDown();
  }
  int article = 0;
  FakeSeekAF* frm = nullptr;
};

TEST_F(SeekAFTest, TheArticleMasterMaintainsTheSuppliers) {
  whileShown([&](QDialog* d) {
    // This also proves that the window shown is the one made by the hook.
    EXPECT_EQ(d, frm);
    EXPECT_EQ(CollForm.Find("Duecentoqua"), frm);
    EXPECT_EQ(frm->windowTitle(), msg(940));
    EXPECT_EQ(frm->vrf, QString("1"));
    EXPECT_EQ(frm->vrf1, QString::number(article));
    EXPECT_TRUE(frm->ricarScon);
    // Every condition of the article, by supplier name.
    db::Recordset& rs = *frm->list->Recordset();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("NOMINATIVO").toString(), QString("ACCIAI SPECIALI LOMBARDI SPA"));
    // The customers, for their names only: opened without rows.
    ASSERT_TRUE(frm->cf->Recordset());
    EXPECT_EQ(frm->cf->Recordset()->RecordCount(), 0);
    // The customer list has its columns but no rows. A control can be bound to it, and a customer
    // can be looked up later without loading them all at the start.
    EXPECT_TRUE(frm->cf->Recordset()->HasField("CODICE"));
    Band* b = frm->bar.Bands("Principale");
    EXPECT_EQ(b->Tools("Conferma Listino")->Caption(), msg(1071));
    EXPECT_FALSE(b->Tools("Listino Acquisto")->Visible());
    EXPECT_TRUE(b->Tools("Fornitori")->Visible());
    EXPECT_TRUE(frm->customerSearch);
    // SiNoMod has not been called at all for the article master, while a document line calls it
    // once with false.
    EXPECT_TRUE(frm->siNoMod.isEmpty());
    // Prices take the configured format.
    EXPECT_FALSE(frm->price->property("Format").toString().isEmpty());
    frm->reject();
  });
  QString supplier = "0";
  SeekAF("1", "", "", QString::number(article), supplier, true);
  EXPECT_EQ(shown, 1);
  // The supplier went in as 0 and comes back empty after the cancel, so a caller can see that none
  // was chosen.
  EXPECT_EQ(supplier, QString());
  EXPECT_FALSE(CollForm.Contains("Duecentoqua"));
}

TEST_F(SeekAFTest, ADocumentLinePicksASupplierReadOnly) {
  whileShown([&](QDialog*) {
    EXPECT_EQ(frm->vrf, QString("6"));
    EXPECT_FALSE(frm->ricarScon);
    // No recordset at all is attached here, unlike for the article master, where one is attached
    // without rows. Code that handles both cases must test the pointer first.
    EXPECT_FALSE(frm->cf->Recordset());  // no customers for a document
    Band* b = frm->bar.Bands("Principale");
    EXPECT_FALSE(b->Tools("Fornitori")->Visible());
    EXPECT_FALSE(b->Tools("Cancella")->Visible());
    EXPECT_EQ(b->Tools("Listino Acquisto")->ListIndex(), 0);
    EXPECT_EQ(b->Tools("Conferma Listino")->Caption(), QString("Ok"));
    // Exactly one call, with false: the conditions can be chosen from a document but not changed.
    EXPECT_EQ(frm->siNoMod, QList<bool>{false});
    EXPECT_FALSE(frm->customerSearch);
    frm->accept();
  });
  // The supplier the line has does not narrow the list.
  QString supplier = "7";
  // The last argument reaches the window as ricarScon, and the first one as its vrf code. Mode 6
  // hides the tools that maintain the suppliers and leaves the confirm button with its own
  // caption.
  SeekAF("6", "S", "C", QString::number(article), supplier, false);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(CollForm.Contains("Duecentoqua"));
}

TEST_F(SeekAFTest, WithoutTheWindowTheOpenerReportsIt) {
  NewFrmSeekAF = nullptr;
  // The expected message names the window that could not be created. The opener must report it and
  // return without showing anything and without leaving the key registered, as a leftover entry
  // would look like an open window to the next caller.
  boxes->answer(vbOK, "frmSeekAF");
  QString supplier = "0";
  SeekAF("6", "", "", QString::number(article), supplier, false);
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(CollForm.Contains("Duecentoqua"));
}

}  // namespace
