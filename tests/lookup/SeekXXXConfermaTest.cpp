// The confirm of the code-table picker writing the chosen row into the caller
// windows registered for its caller codes, on the callers' tables.
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/forms/Modal.h"
#include "tests/lookup/SeekXXXFixture.h"

using namespace morvo;
using morvo::test::FakeCaller;

namespace {

// Each test seeds its tables, registers a caller window in CollForm, queues the user's part with
// play and then opens the picker. The key given to CollForm.Add has to match the caller code that
// the picker shows in vrf, since the confirm finds its target through that registration. Results
// are read back either through a fresh connection, for what was saved, or from the caller's
// recordset and boxes, for what is still pending.
class SeekXXXConfermaTest : public test::SeekXXXTest {
 protected:
  void SetUp() override {
    SeekXXXTest::SetUp();
    // The two centres cover different cases. Centre 1 has a single work type and all its texts;
    // centre 7 has a description of 33 characters, NULL and blank work types between filled ones,
    // and NULL in ANALIT and NOTE.
    eseguiIn("ARTICOLI",
         "INSERT INTO tbCC (CODICE, DESCRIZION, UNITA_MIS1, COSTOL1, TIPOLAV1, TIPOLAV2, TIPOLAV3, TIPOLAV4, TIPOLAV10, "
         "PCPART, ANALIT, CODCENTROC, TIPP, NOTE) VALUES "
         "(1, 'TAGLIO LASER', 'ORE', 85, 'TAGLIO LAMIERA', NULL, NULL, NULL, NULL, '800300', '100102', 1, 1, 'LASER'), "
         "(7, 'VERNICIATURA A POLVERE EPOSSIDICA', 'MQ', 14.5, 'A POLVERE', NULL, '  ', 'EPOSSIDICA', 'RITOCCO', "
         "'800300', NULL, 2, 1, NULL)");
  }

  // A picker opened as a window opens it for itself, with its own caller code.
  void openSelf(const QString& tag, const QString& path, const QString& sql, const QString& code,
                std::function<void(frmSeekXXX*)> user) {
    auto* f = new frmSeekXXX;
    f->Tag = tag;
    QString p = path, s = sql;
    std::shared_ptr<db::Recordset> rs;
    ASSERT_EQ(ApriDBAdo(f, f->DatXXX, p, s, f->CnXXX, rs), 0);
    // The code is set before the window is shown, because the confirm runs inside ShowModal and
    // needs it to find the caller.
    f->vrf->setText(code);
    // The hook must be in place before ShowModal, which hands the dialog to the callback. This
    // also counts the window in shown, like a picker opened through SeekXXX.
    play(user);
    ShowModal(f);
    EXPECT_TRUE(f->Unloaded());
    delete f;
  }

  void createLaunches() {
    // The launch tables of the company; a row's cost has a limit here, so that a
    // save of it can fail.
    eseguiIn("PRODUZ", "ALTER TABLE tbLancc ADD CONSTRAINT tbLancc_costo_prova CHECK (COSTO < 1000)");
    eseguiIn("PRODUZ",
         "INSERT INTO tbLanc (CODLANC, DESCRLANC, TEMPOTOT) VALUES (1, 'LANCIO ARMADI', 2), (2, 'LANCIO D''ANGELO', 0)");
    // The two costs sit on either side of the limit once a centre is added: row 5 goes from 100 to
    // 114.5 with centre 7, while row 6 would go from 990 to 1075 with centre 1 and be refused.
    eseguiIn("PRODUZ",
         "INSERT INTO tbLancc (CODLANC, SQZ, CODICE, QUANTITA, COSTO) VALUES (1, 5, 'ART-1', 10, 100), (1, 6, 'ART-2', 4, 990)");
    // RIFDIST ties phase 50 to launch row 5 and phase 60 to row 6. The fixed SQZ values let
    // phases() leave these two out and list just what a confirm added.
    eseguiIn("PRODUZ",
         "INSERT INTO tbLancf (CODLANC, SQZ, RIFDIST, CODICE, CODSCHED, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, TEMPTOT_CC, FI) VALUES "
         "(1, 50, 5, 'ART-1', 2, 1, 'TAGLIO LASER', 1, 1, 1), (1, 60, 6, 'ART-2', 3, 1, 'TAGLIO LASER', 1, 1, 1)");
  }

  // The launch window with the phases of one launch row (0: none), its tool ticked or not.
  struct Launch {
    // Launch owns the window while CollForm is given the bare pointer, so a test has to keep the
    // returned value alive as long as a picker may write to it.
    std::unique_ptr<FakeCaller> w;
    Tool* rowTool = nullptr;
  };
  Launch launchWindow(int row, bool ticked) {
    Launch l;
    l.w = std::make_unique<FakeCaller>("frmLancP");
    l.w->data("DatLP", "SELECT * FROM tbLanc WHERE CODLANC = 1", "PRODUZ");
    l.w->data("DatLPP", "SELECT * FROM tbLancc WHERE CODLANC = 1 ORDER BY SQZ", "PRODUZ");
    // Without a row the list holds the phases of the whole launch; with one it holds the phases
    // whose RIFDIST is that row.
    DataControl* f = l.w->data("DatLPF",
                               row ? QString("SELECT * FROM tbLancf WHERE CODLANC = 1 AND RIFDIST = %1 ORDER BY SQZ").arg(row)
                                   : QString("SELECT * FROM tbLancf WHERE CODLANC = 1 ORDER BY SQZ"),
                               "PRODUZ");
    // The tag repeats the row number next to the statement, and "0" marks a list tied to no row. A
    // ticked tool together with that tag is the refused case tested below.
    f->SetTag(QString::number(row));
    ActiveBar* bar = l.w->bar("ActiveBar22");
    l.rowTool = bar->AddBand("Principale", Band::ToolBar)->Add(1, "Riga", "Riga", Tool::Check);
    l.rowTool->SetChecked(ticked);
    CollForm.Add(l.w.get(), "Duemilatre");
    return l;
  }
  // Picks a centre for the launch window. The opener is passed as null, so the link to the window
  // is its registration under "Duemilatre", matching the code 2003 checked here.
  void pickCentre(int code) {
    play([code](frmSeekXXX* f) {
      EXPECT_EQ(f->vrf->text(), QString("2003"));
      selectRow(f, "CODICE", code);
      confirm(f);
    });
    QString title = "Centri di Lavoro (Produzione)";
    SeekXXX(title, nullptr);
  }
  QString phases() {
    auto cn = connect("PRODUZ");
    // COALESCE prints a NULL article as '-', so an empty field in the result means that an empty
    // string was stored.
    auto r = cn->execute(
        "SELECT SQZ, RIFDIST, COALESCE(CODICE, '-'), CODSCHED, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, "
        "COSTTOT_CC, TEMPUNIT_CC, TEMPTOT_CC, FI FROM tbLancf WHERE CODLANC = 1 AND SQZ NOT IN (50, 60) ORDER BY SQZ");
    QStringList rows;
    for (int i = 0; i < r.rows(); ++i) {
      QStringList f;
      // Column 0 is SQZ, used for ordering alone. It is left out so that the expected strings do
      // not depend on the number given to a new phase.
      for (int c = 1; c < r.columns(); ++c) f << r.text(i, c);
      rows << f.join('|');
    }
    return rows.join('\n');
  }
};

// The confirm adds a row to tbFass for the sheet that is current in DatFas, saves it and refreshes
// the caller's DatFass.
TEST_F(SeekXXXConfermaTest, AWorkCentreBecomesAPhaseOfTheWorkSheet) {
  eseguiIn("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION) VALUES (4, 'ARMADIO')");
  eseguiIn("ARTICOLI",
       "INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, COSTUNIT_CC) VALUES (4, 1, 'TAGLIO LASER', 1, 85)");
  FakeCaller sheets("frmPrdFasi", "Schede di Lavoro");
  sheets.data("DatFas", "SELECT * FROM tbFas WHERE CODICE = 4", "ARTICOLI");
  DataControl* rows = sheets.data("DatFass", "SELECT * FROM tbFass WHERE CODICE = 4 ORDER BY SQZ", "ARTICOLI");
  CollForm.Add(&sheets, "Quattrocuno");
  play([](frmSeekXXX* f) {
    EXPECT_EQ(f->vrf->text(), QString("25"));
    // The typed text is in lower case and comes from the last word of the description, so the
    // search has to match inside the text and without regard to case.
    QTest::keyClicks(f->MaskEdBox1, "epossid");
    EXPECT_EQ(current(f, "CODICE"), QString("7"));
    confirm(f);
  });
  QString title = "Centri di Lavoro";
  SeekXXX(title, &sheets);
  // A separate connection sees saved rows only. Row 0 is the seeded cutting phase and row 1 the
  // one added by the confirm.
  auto r = connect("ARTICOLI")
               ->execute(
                   "SELECT CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC FROM tbFass WHERE CODICE = 4 ORDER "
                   "BY SQZ");
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.value(1, 1).toInt(), 7);
  EXPECT_EQ(r.text(1, 2), QString("VERNICIATURA A POLVE")) << "the description cut to 20 characters";
  EXPECT_EQ(r.text(1, 3), QString("MQ"));
  EXPECT_EQ(r.value(1, 4).toInt(), 1);
  EXPECT_DOUBLE_EQ(r.value(1, 5).toDouble(), 14.5);
  EXPECT_EQ(rows->Recordset()->RecordCount(), 2) << "the phases are requeried";
}

// With the tool unticked the phase belongs to the launch as a whole: RIFDIST and CODSCHED are 0,
// the article is empty and no cost in tbLancc changes.
TEST_F(SeekXXXConfermaTest, ALaunchPhaseWithoutTheSelectedRowHasNoArticleAndAddsOnlyTime) {
  createLaunches();
  Launch l = launchWindow(0, false);
  pickCentre(1);
  EXPECT_EQ(phases(), QString("0||0|1|TAGLIO LASER|ORE|1|85|85|1|1|1"));
  // The launch started at 2 and the new phase has a total time of 1, which gives 3.
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT TEMPOTOT FROM tbLanc WHERE CODLANC = 1").toDouble(), 3);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT string_agg(COSTO::text, ',' ORDER BY SQZ) FROM tbLancc").toString(), QString("100,990"))
      << "no launch row has SQZ 0";
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT count(*) FROM tbLancf WHERE CODLANC = 1").toInt(), 3);
  EXPECT_EQ(l.w->DataControlNamed("DatLPF")->Recordset()->AbsolutePosition(), 3) << "on the new phase";
}

// With the tool ticked and a list tied to row 5, the new phase takes the row's number and article,
// and its cost is added to that row.
TEST_F(SeekXXXConfermaTest, ALaunchPhaseOfTheSelectedRowCarriesItsCostAndTime) {
  createLaunches();
  Launch l = launchWindow(5, true);
  pickCentre(7);
  // The 2 after ART-1 is the CODSCHED of phase 50, the phase that was current in the list. Centre
  // 7 costs 14.5 for one working, so unit and total cost are equal.
  EXPECT_EQ(phases(), QString("5|ART-1|2|7|VERNICIATURA A POLVE|MQ|1|14.5|14.5|1|1|1"));
  // 100 + 14.5 = 114.5 on row 5, while row 6 keeps its 990.
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT string_agg(COSTO::text, ',' ORDER BY SQZ) FROM tbLancc").toString(), QString("114.5,990"));
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT TEMPOTOT FROM tbLanc WHERE CODLANC = 1").toDouble(), 3);
}

// A ticked tool asks for a phase of the selected row. When the list has no row or no current phase
// to take it from, message 357 is shown and neither a phase nor time is added.
TEST_F(SeekXXXConfermaTest, ALaunchPhaseForTheSelectedRowNeedsPhasesTiedToARow) {
  createLaunches();
  Launch l = launchWindow(0, true);  // the phases list is tied to no row
  boxes->answer(vbOK, msg(357));
  pickCentre(1);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT count(*) FROM tbLancf").toInt(), 2);
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT TEMPOTOT FROM tbLanc WHERE CODLANC = 1").toDouble(), 2);
  // No phase current: the same.
  CollForm.Clear();
  // Clear also dropped the main window registered by SetUp, so it is put back before a second
  // launch window takes the "Duemilatre" key.
  CollForm.Add(main, "Zero");
  Launch m = launchWindow(5, true);
  m.w->DataControlNamed("DatLPF")->Recordset()->MoveLast();
  // One step past the last record leaves the recordset without a current one. The tag is still 5
  // and the tool still ticked, so the missing phase is the sole reason for the refusal.
  m.w->DataControlNamed("DatLPF")->Recordset()->MoveNext();
  boxes->answer(vbOK, msg(357));
  pickCentre(1);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT count(*) FROM tbLancf").toInt(), 2);
}

// Fixes the order of the three saves: phase, row cost, launch time. When the cost fails, the phase
// written before it remains and the time after it is not touched.
TEST_F(SeekXXXConfermaTest, ALaunchRowCostThatCannotBeSavedLeavesTheTimeAlone) {
  createLaunches();
  Launch l = launchWindow(6, true);  // the row's cost would pass its limit
  boxes->answer(vbOK, msg(223));
  pickCentre(1);
  EXPECT_EQ(phases(), QString("6|ART-2|3|1|TAGLIO LASER|ORE|1|85|85|1|1|1")) << "the phase stays saved";
  // 990 + 85 = 1075 breaks the COSTO < 1000 constraint, so the stored cost is unchanged.
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT COSTO FROM tbLancc WHERE SQZ = 6").toDouble(), 990);
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT TEMPOTOT FROM tbLanc WHERE CODLANC = 1").toDouble(), 2);
}

TEST_F(SeekXXXConfermaTest, AWorkCentreForATimeRecordFillsTheSheetAndItsWorkTypes) {
  // Two customers have a mark-up at centre 7. The document in DatMov belongs to customer 12, so
  // -5.5 has to be chosen and not the 8 of customer 13.
  eseguiIn("ARTICOLI", "INSERT INTO tbCCSc (CODICE, CODICE_CF, SCON_RICAR) VALUES (7, 12, -5.5), (7, 13, 8)");
  eseguiIn("MOVIMENT", "INSERT INTO tbMovOC (NUMERO_DOC, CODICE_CF) VALUES (1, 12)");
  FakeCaller sheet("frmComm1");
  sheet.data("DatMov", "SELECT * FROM tbMovOC WHERE NUMERO_DOC = 1", "MOVIMENT");
  TextBox* code = sheet.text("Text2");
  MaskEdBox* descr = sheet.mask("MaskEdBox5");
  // The boxes that start with KEEP are those whose source column is NULL in centre 7, which shows
  // that a NULL skips the box instead of emptying it.
  MaskEdBox* note = sheet.mask("MaskEdBox7", "KEEP");
  TextBox* unit = sheet.text("Text6");
  MaskEdBox* cost = sheet.mask("MaskEdBox4");
  TextBox* account = sheet.text("Text7");
  TextBox* analytic = sheet.text("Text8", "KEEP");
  TextBox* centre = sheet.text("Text12");
  TextBox* print = sheet.text("Text5");
  QComboBox* types = sheet.combo("Combo1");
  // An old entry in a disabled list makes both effects visible: the confirm has to replace the
  // entries and to enable the box.
  types->addItem("OLD");
  types->setEnabled(false);
  CollForm.Add(&sheet, "Tremilaquatt");
  play([](frmSeekXXX* f) {
    EXPECT_EQ(f->vrf->text(), QString("3004"));
    // Rows count from 0, so this is the second one. The double click confirms by itself, with no
    // F2 after it.
    doubleClickRow(f, 1);  // ordered by description: TAGLIO, VERNICIATURA
  });
  QString title = "Centri di Lavoro (Rilevamento)";
  SeekXXX(title, &sheet);
  EXPECT_EQ(code->text(), QString("7"));
  EXPECT_EQ(code->Tag, QString("-5.5")) << "the customer's mark-up at this centre";
  EXPECT_EQ(descr->text(), QString("VERNICIATURA A POLVERE EPOSSIDICA"));
  EXPECT_EQ(note->text(), QString("KEEP")) << "a centre without a note leaves the box";
  EXPECT_EQ(unit->text(), QString("MQ"));
  EXPECT_EQ(cost->text(), QString("14.5"));
  EXPECT_EQ(account->text(), QString("800300"));
  EXPECT_EQ(analytic->text(), QString("KEEP"));
  EXPECT_EQ(centre->text(), QString("2"));
  EXPECT_EQ(print->text(), QString("1"));
  EXPECT_TRUE(types->isEnabled());
  // Of the five columns seeded, TIPOLAV2 is NULL and TIPOLAV3 holds just blanks. Both are skipped,
  // and the other three keep the order of their columns.
  ASSERT_EQ(types->count(), 3);
  EXPECT_EQ(types->itemText(0), QString("A POLVERE"));
  EXPECT_EQ(types->itemText(1), QString("EPOSSIDICA"));
  EXPECT_EQ(types->itemText(2), QString("RITOCCO"));
  EXPECT_EQ(types->currentIndex(), 0);
}

// The chosen account is saved at once to the current site, under a lock released afterwards. If
// another recordset holds the lock, message 87 is shown and the site keeps its account.
TEST_F(SeekXXXConfermaTest, TheOtherSiteAccountIsSavedUnderTheSiteLock) {
  eseguiIn("CLIENTI",
       "CREATE TABLE IF NOT EXISTS tbSediC (CODICE integer, SQZ integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
       "NOMINATIVO citext, NUMCONTO citext, DESCR1 citext, DESCR2 citext)");
  eseguiIn("CLIENTI", "INSERT INTO tbSediC (CODICE, NOMINATIVO) VALUES (1, 'MAGAZZINO NORD'), (1, 'MAGAZZINO SUD')");
  // Of these four accounts the list offers two: '30' is too short and '999999' is excluded.
  eseguiIn("CONTAB",
       "INSERT INTO tbPConti (CODCONTO, DESCR1, DESCR2) VALUES ('30', 'CLIENTI', NULL), ('300000', 'CLIENTI ITALIA', 'MASTRO'), "
       "('760001', 'RITENUTE D''ACCONTO DA VERSARE', NULL), ('999999', 'TECNICO', NULL)");
  FakeCaller sites("frmClientiAS");
  DataControl* dc = sites.data("DatSedi", "SELECT * FROM tbSediC WHERE CODICE = 1 ORDER BY SQZ", "CLIENTI");
  CollForm.Add(&sites, "Duecento");
  auto pick = [&](const char* account) {
    play([account](frmSeekXXX* f) {
      EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 2) << "six-character sub-accounts but 999999";
      EXPECT_EQ(f->vrf->text(), QString("7010"));
      selectRow(f, "CODCONTO", account);
      confirm(f);
    });
    QString title = "Piano dei Conti (Finance)";
    SeekXXX(title, &sites);
  };
  // The second site is made current so that a write to the first row of the list would be noticed.
  dc->Recordset()->MoveLast();
  pick("760001");
  auto r = connect("CLIENTI")->execute("SELECT NUMCONTO, DESCR1, DESCR2 FROM tbSediC WHERE NOMINATIVO = 'MAGAZZINO SUD'");
  EXPECT_EQ(r.text(0, 0), QString("760001"));
  EXPECT_EQ(r.text(0, 1), QString("RITENUTE D'ACCONTO DA VERSARE"));
  EXPECT_TRUE(r.isNull(0, 2));
  EXPECT_EQ(dc->Recordset()->Value("NOMINATIVO").toString(), QString("MAGAZZINO SUD")) << "still on the site";
  EXPECT_FALSE(dc->Recordset()->HoldsLocks());

  // Another workstation edits the site: nothing is written.
  auto other = std::make_shared<db::Recordset>();
  // A second recordset on the same row plays the other workstation. Its lock must be held before
  // the next pick, and a result of 0 confirms that it was taken.
  other->Open("SELECT * FROM tbSediC WHERE NOMINATIVO = 'MAGAZZINO SUD'", info("CLIENTI"));
  int mode = 1;
  QString field = "SQZ";
  bool otherLock = false;
  ASSERT_EQ(BlockDBAdo(mode, *other, field, otherLock), 0);
  boxes->answer(vbOK, msg(87));
  pick("300000");
  EXPECT_EQ(connect("CLIENTI")->execute("SELECT NUMCONTO FROM tbSediC WHERE NOMINATIVO = 'MAGAZZINO SUD'").text(0, 0),
            QString("760001"));
  // The lock is given back after the check, with the same otherLock flag that BlockDBAdo was
  // given.
  int keep = 0;
  SBlockDBAdo(*other, keep, otherLock);
}

// Two windows with equally named boxes are registered together, and each pick must reach the
// window its caller code stands for. The code comes from the opener through SeekXXX, or is set
// directly by openSelf.
TEST_F(SeekXXXConfermaTest, TheSameControlsOfTwoWindowsReceiveTheSamePurposes) {
  createLaunches();
  eseguiIn("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION) VALUES (4, 'ARMADIO'), (5, 'STAFFA')");
  eseguiIn("ARTICOLI", "INSERT INTO tbOperat (CODICE, NOMINATIVO) VALUES (3, 'VERDI GIUSEPPE'), (4, 'D''ANGELO ANNA')");
  FakeCaller tickets("frmSB", "Schede/Bolle di Lavorazione");
  FakeCaller analyses("frmAnalisi");
  // Every box starts with "-", so one that a pick did not write can be told from one that was
  // emptied.
  for (FakeCaller* w : {&tickets, &analyses})
    for (const char* b : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text9", "Text10"}) w->text(b, "-");
  CollForm.Add(&tickets, "Duemilacinq");
  CollForm.Add(&analyses, "Duemilasei");
  auto texts = [](FakeCaller& w, QStringList names) {
    QStringList l;
    for (const QString& n : names) l << w.findChild<TextBox*>(n)->text();
    return l.join('|');
  };
  const QString articoli = PathDitta + "ARTICOLI.mdf";
  // By the opener, for the work tickets.
  play([](frmSeekXXX* f) {
    selectRow(f, "CODICE", 7);
    confirm(f);
  });
  QString title = "Centri Lavoro (Produzione)";
  SeekXXX(title, &tickets);
  play([](frmSeekXXX* f) {
    QTest::keyClicks(f->MaskEdBox1, "staf");
    confirm(f);
  });
  title = "Scheda Lavoro (Produzione)";
  SeekXXX(title, &tickets);
  EXPECT_EQ(texts(tickets, {"Text5", "Text3", "Text4", "Text2"}), QString("7|VERNICIATURA A POLVERE EPOSSIDICA|5|STAFFA"));
  // By the analyses window itself, with its own code.
  openSelf("Centri Lavoro (Produzione)", articoli, "SELECT * FROM tbCC ORDER BY DESCRIZION", "2006", [](frmSeekXXX* f) {
    QTest::keyClicks(f->MaskEdBox1, "taglio");
    confirm(f);
  });
  // Here a bare table name is passed in place of a SELECT statement.
  openSelf("Scheda Lavoro (Produzione)", articoli, "tbFas", "2006", [](frmSeekXXX* f) {
    selectRow(f, "CODICE", 4);
    confirm(f);
  });
  openSelf("Movimenti di Produzione (Produzione)", PathDitta + "PRODUZ.mdf", "SELECT * FROM tbLanc ORDER BY CODLANC", "2006",
           [](frmSeekXXX* f) {
             // The apostrophe is part of the typed text, so the search must cope with a quote; it
             // has to land on launch 2, LANCIO D'ANGELO.
             QTest::keyClicks(f->MaskEdBox1, "d'ang");
             confirm(f);
           });
  play([](frmSeekXXX* f) {
    QTest::keyClicks(f->MaskEdBox1, "d'angelo");
    confirm(f);
  });
  title = "Operatori (Produzione)";
  SeekXXX(title, &analyses);
  EXPECT_EQ(texts(analyses, {"Text5", "Text3", "Text4", "Text2", "Text10", "Text9", "Text6", "Text7"}),
            QString("1|TAGLIO LASER|4|ARMADIO|2|LANCIO D'ANGELO|4|D'ANGELO ANNA"));
  // The operator went to the analyses window, so the boxes of the same name in the tickets window
  // still hold their mark.
  EXPECT_EQ(texts(tickets, {"Text6", "Text7"}), QString("-|-"));
  // Two pickers for the tickets, three opened by openSelf and one for the operator.
  EXPECT_EQ(shown, 6);
}

// These callers save their own records, so a confirm changes the recordset or the box and leaves
// the database row as it was. The same group is also treated differently by two callers: a missing
// account empties the article's field but keeps the document's.
TEST_F(SeekXXXConfermaTest, DocumentAndArticleFieldsStayPendingForTheCaller) {
  // MPR lacks PCPART and PCPARTA, which drives the missing account cases. SERV has blanks around
  // its PCPART, which must be gone in the document: ' 800300 ' becomes '800300'.
  eseguiIn("VARIE",
       "INSERT INTO tbGrpMrc (CODICE_MRC, TIPO, NOTE, PCPART, PCPARTA, PCPARTV, NOFATMLT) VALUES "
       "(1, 'MPR', 'MATERIE PRIME', NULL, NULL, '900100', 2), (2, 'SERV', 'SERVIZI', ' 800300 ', '800200', NULL, 0)");
  eseguiIn("VARIE", "INSERT INTO tbAuto (CODICE, MEZZOTRASP, AUTISTA) VALUES (1, 'FURGONE', 'ROSSI'), (2, 'AUTOCARRO', 'BIANCHI')");
  eseguiIn("VARIE", "INSERT INTO tbTipologie (CODICE, TIPANA) VALUES (1, 'RIVENDITORE'), (2, 'GROSSISTA')");
  eseguiIn("ARTICOLI",
       "INSERT INTO tbArticoli (CODICE, DESCRIZION, PCPARTA, PCPARTV, CODICE_MRC) VALUES ('A-1', 'ARTICOLO', 'X1', 'X2', 9)");
  eseguiIn("MOVIMENT", "INSERT INTO tbMovOC (NUMERO_DOC, PCPART, MEZZOTRASP) VALUES (1, 'OLD', 'OLD')");

  // The article window: a group without a purchase account empties the article's.
  FakeCaller article("frmPrdArt", "Articoli di magazzino");
  DataControl* art = article.data("DatArticol", "SELECT * FROM tbArticoli WHERE CODICE = 'A-1'", "ARTICOLI");
  CollForm.Add(&article, "Uno");
  play([](frmSeekXXX* f) {
    EXPECT_EQ(f->vrf->text(), QString("01"));
    QTest::keyClicks(f->MaskEdBox1, "mpr");
    confirm(f);
  });
  QString title = "Gruppi Merceologici (Articoli)";
  SeekXXX(title, &article);
  db::Recordset& a = *art->Recordset();
  EXPECT_EQ(a.EditMode(), db::adEditInProgress) << "the article window saves";
  EXPECT_EQ(a.Value("PCPARTA").toString(), QString());
  EXPECT_EQ(a.Value("PCPARTV").toString(), QString("900100"));
  EXPECT_EQ(a.Value("CODICE_MRC").toInt(), 1);
  EXPECT_EQ(a.Value("CODICE_MRC1").toString(), QString("MPR"));
  EXPECT_EQ(a.Value("NOFATMLT").toInt(), 2);
  // The table still holds X1 while the recordset already shows an empty account, so the edit is
  // pending.
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT PCPARTA FROM tbArticoli WHERE CODICE = 'A-1'").toString(), QString("X1"));

  // The commercial conditions of a document, under the explicit key.
  FakeCaller conditions("frmPrdPODP");
  DataControl* head = conditions.data("DatMov", "SELECT * FROM tbMovOC WHERE NUMERO_DOC = 1", "MOVIMENT");
  CollForm.Add(&conditions, "Duecento");
  auto pickGroup = [&](const char* tipo) {
    play([tipo](frmSeekXXX* f) {
      EXPECT_EQ(f->vrf->text(), QString("*Duecento"));
      selectRow(f, "TIPO", tipo);
      confirm(f);
    });
    // A title of the form *key*name carries the registry key itself, and the picker then shows
    // "*Duecento" as its code in place of a number.
    QString t = "*Duecento*Gruppo";
    SeekXXX(t, &conditions);
  };
  pickGroup("MPR");
  EXPECT_EQ(head->Recordset()->Value("GRUPPO_MRC").toString(), QString("MPR"));
  EXPECT_EQ(head->Recordset()->Value("PCPART").toString(), QString("OLD")) << "a group without its account keeps the document's";
  pickGroup("SERV");
  EXPECT_EQ(head->Recordset()->Value("CODICE_MRC").toInt(), 2);
  EXPECT_EQ(head->Recordset()->Value("PCPART").toString(), QString("800300"));
  // The key is freed because the next window registers under the same "Duecento" and must be the
  // one that is found.
  CollForm.Remove("Duecento");

  // The transport data of the same document.
  FakeCaller transport("frmPrdPODT", "Dati Trasporto");
  DataControl* head2 = transport.data("DatMov", "SELECT * FROM tbMovOC WHERE NUMERO_DOC = 1", "MOVIMENT");
  CollForm.Add(&transport, "Duecento");
  play([](frmSeekXXX* f) {
    EXPECT_EQ(f->vrf->text(), QString("10"));
    QTest::keyClicks(f->MaskEdBox1, "autoc");
    confirm(f);
  });
  title = "Automezzi";
  SeekXXX(title, &transport);
  EXPECT_EQ(head2->Recordset()->Value("MEZZOTRASP").toString(), QString("AUTOCARRO"));
  // Neither window on this document has saved, so a new connection still reads the seeded OLD.
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT MEZZOTRASP FROM tbMovOC WHERE NUMERO_DOC = 1").toString(), QString("OLD"));
  CollForm.Remove("Duecento");

  // The party type of an other site goes into its box.
  FakeCaller sites("frmClientiAS");
  TextBox* type = sites.text("Text27");
  CollForm.Add(&sites, "Duecento");
  play([](frmSeekXXX* f) {
    QTest::keyClicks(f->MaskEdBox1, "gross");
    confirm(f);
  });
  title = "*Duecento*Tipologie";
  SeekXXX(title, &sites);
  EXPECT_EQ(type->text(), QString("GROSSISTA"));
  EXPECT_TRUE(type->DataChanged()) << "as the user's own change";
}

TEST_F(SeekXXXConfermaTest, TheBillOfMaterialsTakesTheWorkSheetPending) {
  eseguiIn("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION, COSTFISS) VALUES (4, 'ARMADIO', 25)");
  eseguiIn("ARTICOLI",
       "CREATE TABLE IF NOT EXISTS tbDist (NUMERO integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, CODICE citext, "
       "CODSCH integer, DESSCH citext, COSTFISS double precision)");
  eseguiIn("ARTICOLI", "INSERT INTO tbDist (CODICE) VALUES ('DB-1')");
  FakeCaller boms("frmPrdDist");
  DataControl* dist = boms.data("DatDist", "SELECT * FROM tbDist", "ARTICOLI");
  CollForm.Add(&boms, "Quattrocento");
  play([](frmSeekXXX* f) {
    EXPECT_EQ(f->vrf->text(), QString("24"));
    // No row is selected first: tbFas holds one sheet, and the list opens with it current.
    confirm(f);
  });
  QString title = "Schede di Lavorazione";
  SeekXXX(title, &boms);
  EXPECT_EQ(dist->Recordset()->Value("CODSCH").toInt(), 4);
  EXPECT_EQ(dist->Recordset()->Value("DESSCH").toString(), QString("ARMADIO"));
  EXPECT_DOUBLE_EQ(dist->Recordset()->Value("COSTFISS").toDouble(), 25);
  // CODSCH was never stored and is NULL, which toInt reads as 0; a saved pick would give 4.
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT CODSCH FROM tbDist").toInt(), 0) << "the row is not saved here";
}

// Covers the two ways in which the target can be missing: the window is not registered, or it is
// registered without one of its boxes. In both cases the picker reports an error and returns to
// the test.
TEST_F(SeekXXXConfermaTest, ACallerThatIsNotRegisteredGetsNothing) {
  FakeCaller tickets("frmSB");
  TextBox* code = tickets.text("Text5", "-");
  tickets.text("Text3", "-");
  // The window is not in the registry: the registry's error is shown.
  play([](frmSeekXXX* f) { confirm(f); });
  QString title = "Centri Lavoro (Produzione)";
  boxes->answer(vbOK, "Invalid procedure call");
  SeekXXX(title, &tickets);
  EXPECT_EQ(code->text(), QString("-"));
  // Registered, but lacking a box: the error names it.
  CollForm.Add(&tickets, "Duemilacinq");
  // Deleting the child takes it out of the window, so a lookup by name no longer finds Text3.
  delete tickets.findChild<TextBox*>("Text3");
  play([](frmSeekXXX* f) { confirm(f); });
  boxes->answer(vbOK, "Text3");
  title = "Centri Lavoro (Produzione)";
  SeekXXX(title, &tickets);
  // Text5 is written before Text3 is looked up, so it already holds the code of the first centre
  // in the list.
  EXPECT_EQ(code->text(), QString("1")) << "what was written before the error stays";
}

}  // namespace
