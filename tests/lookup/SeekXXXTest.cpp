// The code-table picker window and its opener SeekXXX, driven as a user would.
#include <QFocusEvent>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/forms/Modal.h"
#include "tests/lookup/SeekXXXFixture.h"
#include "tests/support/UtenteAlBox.h"

using namespace morvo;
using morvo::test::FakeCaller;

namespace {

// These tests drive the picker as a user would. A test builds a fake caller with its boxes, hands
// play a lambda that acts while the picker is up, then calls the opener and checks what the boxes
// and the title hold. Two endings are told apart throughout: a picker that is Unloaded but not
// Confirmed has finished by itself, while one that is Confirmed but not Unloaded is only hidden,
// so that the opener can still read the chosen row. The play call must come before the opener,
// which returns only when the picker is done.
class SeekXXXWindowTest : public test::SeekXXXTest {
 protected:
  // The names are close enough to collide in a prefix search: DANGELO, D'ANGELO and DANTE differ
  // at the second or third letter. The codes do not follow the name order, so BIANCHI LUCA has
  // code 4 yet is the first row of the list. Apostrophes are doubled for SQL, and the NULL
  // qualifications show that the list copes with missing values.
  void addOperators() {
    eseguiIn("ARTICOLI",
         "INSERT INTO tbOperat (CODICE, NOMINATIVO, REPARTO, QUALIFICA) VALUES "
         "(1, 'ROSSI MARIO', 'TAGLIO', 'OPERATORE LASER'), (2, 'D''ANGELO LUIGI', 'SALDATURA', 'SALDATORE'), "
         "(3, 'DANTE ALIGHIERI', 'MONTAGGIO', NULL), (4, 'BIANCHI LUCA', 'PIEGATURA', NULL), "
         "(5, 'DANGELO PAOLO', 'QUALITA''', 'COLLAUDATORE')");
  }
  // Sends the focus-out event straight to the box, so no other widget has to take the focus.
  // sendEvent runs the handler before it returns, so a search started by leaving the box is
  // finished on the next line, and the event can live on the stack.
  static void leave(MaskEdBox* box) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
};

TEST_F(SeekXXXWindowTest, TypedSearchMovesTheListAndConfirmsWithF2) {
  addOperators();
  FakeCaller badges("frmSqlOp", "Operatori - Badge, Barcode");
  TextBox* code = badges.text("Text6", "old");
  TextBox* name = badges.text("Text7", "old");
  // The caller is registered before the opener runs. With this caller and title the picker shows
  // the code 2007, and the pick ends in Text6 (the code) and Text7 (the name).
  CollForm.Add(&badges, "Duemilasette");
  // A QPointer turns null when its object is destroyed. The last check can therefore tell a
  // deleted picker from one that is merely closed, without touching freed memory.
  QPointer<frmSeekXXX> seen;
  play([&](frmSeekXXX* f) {
    seen = f;
    EXPECT_EQ(f->Tag, QString("Operatori - Badge, Barcode"));
    EXPECT_EQ(f->windowTitle(), msg(1138));
    EXPECT_EQ(f->vrf->text(), QString("2007"));
    // An ASSERT inside the lambda leaves only the lambda. The opener call and the checks after it
    // still run, so one failure here can bring further ones below.
    ASSERT_EQ(f->DatXXX->Recordset()->RecordCount(), 5);
    EXPECT_EQ(f->GridXXX->Columns()[1].DataField.toUpper(), QString("NOMINATIVO"));
    EXPECT_EQ(f->GridXXX->Columns()[1].Caption, msg(1086));
    // Typed lower case, shown upper case; the list keeps all its rows and moves.
    QTest::keyClicks(f->MaskEdBox1, "da");
    EXPECT_EQ(f->MaskEdBox1->text(), QString("DA"));
    // DA begins both DANGELO PAOLO and DANTE ALIGHIERI, and the first of them in name order
    // becomes the current row. D'ANGELO LUIGI does not match, since its second character is the
    // apostrophe.
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("DANGELO PAOLO"));
    // The box has to be emptied first, or the next keys would be added to DA and search for
    // DAD'AN.
    f->MaskEdBox1->clear();
    QTest::keyClicks(f->MaskEdBox1, "d'an");
    EXPECT_EQ(f->MaskEdBox1->text(), QString("D'AN"));
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("D'ANGELO LUIGI"));
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 5);
    // Where D'ANGELO stands among the other D names depends on how the collation treats the
    // apostrophe. The caption is therefore compared with the position the recordset reports and
    // not with a fixed number.
    const int p = f->DatXXX->Recordset()->AbsolutePosition();
    EXPECT_EQ(f->DatXXX->Caption(), QString("    Record %1 di 5").arg(p));
    confirm(f);
    // With code 2007 the picker closes itself and does not count as confirmed, though the pick
    // does reach the caller. The object still exists here, so its flags can be read; it is gone
    // once the opener returns.
    EXPECT_TRUE(f->Unloaded());
    EXPECT_FALSE(f->Confirmed());
  });
  // The opener takes the title by reference and may change it, so it needs a named variable and
  // not a literal.
  QString title = "Operatori - Badge, Barcode";
  SeekXXX(title, &badges);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(code->text(), QString("2"));
  EXPECT_EQ(name->text(), QString("D'ANGELO LUIGI"));
  EXPECT_TRUE(seen.isNull()) << "the opener unloads the picker";
}

TEST_F(SeekXXXWindowTest, ASearchThatFindsNothingTakesBackTheLastCharacter) {
  addOperators();
  FakeCaller badges("frmSqlOp");
  TextBox* code = badges.text("Text6", "old");
  badges.text("Text7", "old");
  CollForm.Add(&badges, "Duemilasette");
  play([&](frmSeekXXX* f) {
    boxes->answer(vbOK, msg(224));
    QTest::keyClicks(f->MaskEdBox1, "rossix");
    EXPECT_EQ(f->MaskEdBox1->text(), QString("ROSSI"));
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("ROSSI MARIO"));
    // Emptying the box leaves the list where it is.
    f->MaskEdBox1->clear();
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("ROSSI MARIO"));
    cancel(f);
    EXPECT_TRUE(f->Unloaded());
  });
  QString title = "Operatori - Badge, Barcode";
  SeekXXX(title, &badges);
  EXPECT_EQ(code->text(), QString("old")) << "a cancel writes nothing";
}

// The keys go where the user looks: into the picker's box after message 224, into the
// caller's box once the picker is gone.
TEST_F(SeekXXXWindowTest, AfterASearchThatFindsNothingTheKeysStillReachThePickerAndThenTheCaller) {
  addOperators();
  FakeCaller badges("frmSqlOp");
  TextBox* code = badges.text("Text6", "old");
  TextBox* name = badges.text("Text7", "old");
  // Keyboard focus needs visible widgets in an active window, so here the boxes are laid out and
  // the caller is really shown. The other tests send events to a box directly and can leave the
  // caller hidden.
  auto* lay = new QVBoxLayout(&badges);
  lay->addWidget(code);
  lay->addWidget(name);
  CollForm.Add(&badges, "Duemilasette");
  badges.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&badges));
  // The focus is put on the second box on purpose: the end of the test expects it back on this
  // very box, not just somewhere in the caller.
  name->setFocus();
  play([&](frmSeekXXX* f) {
    // (A dialog counts as active while its owner is: wait for the picker itself.)
    ASSERT_TRUE(test::Attendi([&] { return QApplication::activeWindow() == f; }));
    ASSERT_EQ(QApplication::focusWidget(), f->MaskEdBox1);
    // This helper deals with the message box as a user in front of it, in place of an answer
    // queued beforehand, and letti gives the texts it has read. The message thus really takes the
    // activation away from the picker, which is what the test is about.
    test::UtenteAlBox user(boxes);
    QTest::keyClicks(QApplication::focusWidget(), "rossix");
    // Both conditions are needed. The message must have been read, and the picker must be the
    // active window again, which the window system reports some time after the message has closed.
    EXPECT_TRUE(test::Attendi([&] { return !user.letti().isEmpty() && QApplication::activeWindow() == f; }));
    EXPECT_EQ(user.letti(), QStringList{msg(224)});
    EXPECT_EQ(f->MaskEdBox1->text(), QString("ROSSI"));
    ASSERT_EQ(QApplication::focusWidget(), f->MaskEdBox1);
    // Esc, typed where the keys go, closes the picker.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(f->Unloaded());
  });
  QString title = "Operatori - Badge, Barcode";
  SeekXXX(title, &badges);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(code->text(), QString("old"));
  // Activation returns to the caller asynchronously too. focusWidget is meaningful only once that
  // has happened, so the wait comes before the focus is checked.
  EXPECT_TRUE(test::Attendi([&] { return QApplication::activeWindow() == &badges; }));
  ASSERT_EQ(QApplication::focusWidget(), name);
  QTest::keyClicks(QApplication::focusWidget(), "X");
  // The X is added at the end, giving oldX. Had the returning focus selected the text, the key
  // would have replaced it and left X alone.
  EXPECT_EQ(name->text(), QString("oldX"));
}

TEST_F(SeekXXXWindowTest, WithSearchOnLeavingTheBoxTypingRunsNothing) {
  addOperators();
  // This switch moves the search from each key to the moment the box loses the focus.
  CnfRicTab = true;
  FakeCaller badges("frmSqlOp");
  TextBox* name = badges.text("Text7");
  badges.text("Text6");
  CollForm.Add(&badges, "Duemilasette");
  play([&](frmSeekXXX* f) {
    // Starting from a known row makes a missing search visible: the list stays on BIANCHI LUCA
    // while ROSS is typed, and goes to ROSSI MARIO only when the box is left.
    f->DatXXX->Recordset()->MoveFirst();
    QTest::keyClicks(f->MaskEdBox1, "ross");
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("BIANCHI LUCA")) << "no search while typing";
    leave(f->MaskEdBox1);
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("ROSSI MARIO"));
    // Nothing found: the box is emptied.
    f->MaskEdBox1->clear();
    QTest::keyClicks(f->MaskEdBox1, "zeta");
    boxes->answer(vbOK, msg(224));
    leave(f->MaskEdBox1);
    // A failed search on leaving drops the whole text, whereas a failed search while typing drops
    // just the last character. The list stays on the row found before.
    EXPECT_EQ(f->MaskEdBox1->text(), QString());
    EXPECT_EQ(current(f, "NOMINATIVO"), QString("ROSSI MARIO"));
    // Row 0 is BIANCHI LUCA while the current row is still ROSSI MARIO. The name that reaches the
    // caller therefore shows that a double click picks the row under the mouse.
    doubleClickRow(f, 0);
  });
  QString title = "Operatori - Badge, Barcode";
  SeekXXX(title, &badges);
  EXPECT_EQ(name->text(), QString("BIANCHI LUCA")) << "the double-clicked row";
}

// The demo data is not loaded here, so there are no vehicles to list. A confirm without a row ends
// as a cancel does: the picker is unloaded and not left hidden, and the box keeps its text. The
// title already ends in a plus sign and gets no second one.
TEST_F(SeekXXXWindowTest, ConfirmOnAnEmptyListShowsMessage5AndWritesNothing) {
  FakeCaller movements("frmSqlM");
  MaskEdBox* vehicle = movements.mask("MaskEdBox9", "KEEP");
  play([&](frmSeekXXX* f) {
    EXPECT_EQ(f->vrf->text(), QString("00"));
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 0);
    EXPECT_EQ(f->DatXXX->Caption(), QString("    Record 0 di 0"));
    boxes->answer(vbOK, msg(5));
    confirm(f);
    EXPECT_TRUE(f->Unloaded());
  });
  QString title = "Automezzi+";
  SeekXXX(title, &movements);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(vehicle->text(), QString("KEEP"));
  EXPECT_EQ(title, QString("Automezzi+"));
}

TEST_F(SeekXXXWindowTest, PicksThatReturnToTheOpenerFillTheCallersBoxes) {
  loadDemo();
  // The name is made longer than its box can take. The last case expects COLOMBO PAOLO ALESSA, its
  // first 20 characters: 7 for COLOMBO, a space, 5 for PAOLO, a space and 6 of the third word.
  eseguiIn("ARTICOLI", "UPDATE tbOperat SET NOMINATIVO = 'COLOMBO PAOLO ALESSANDRO MARIA' WHERE CODICE = 5");
  // Each case selects the row where a field has the given value, confirms, and lists the boxes
  // that must be filled. The title comes back with a plus sign added, unless it already had one.
  // The same list can fill different boxes: the first case gets the group's code and type, the
  // second its code and description.
  struct Case {
    const char* title;
    const char* row;  // field = value of the row chosen
    QVariant value;
    const char* endTitle;
    QStringList boxes;  // box names
    QStringList texts;  // what they receive
  } cases[] = {
      {"Gruppi Merc.", "TIPO", "SEML", "Gruppi Merc.+", {"MaskEdBox5", "MaskEdBox3"}, {"2", "SEML"}},
      {"Gruppi Merc.\\Giornale", "TIPO", "PFIN", "Gruppi Merc.\\Giornale+", {"Text2", "MaskEdBox6"}, {"3", "PRODOTTI FINITI"}},
      {"Automezzi+", "CODICE", 2, "Automezzi+", {"MaskEdBox9"}, {"AUTOCARRO FIAT DUCATO"}},
      {"Tipologie (Documenti)", "CODICE", 3, "Tipologie (Documenti)+", {"MaskEdBox6"}, {"DISTRIBUTORE"}},
      {"Tipologie (Fatturati)", "CODICE", 2, "Tipologie (Fatturati)+", {"MaskEdBox3"}, {"RIVENDITORE"}},
      {"Colori Materiale", "CODICE", 2, "Colori Materiale+", {"Text5"}, {"RAL 7035 GRIGIO LUCE"}},
      {"Schede di Lavorazione+", "CODICE", 2, "Schede di Lavorazione+", {"MaskEdBox1"}, {"STAFFA DI FISSAGGIO"}},
      {"Centri di Lavoro (S.P.)", "CODICE", 3, "Centri di Lavoro (S.P.)+", {"MaskEdBox5", "MaskEdBox3"}, {"3", "SALDATURA"}},
      {"Centri di Lavoro (Commesse)",
       "CODICE",
       4,
       "Centri di Lavoro (Commesse)+",
       {"MaskEdBox5", "MaskEdBox3"},
       {"4", "VERNICIATURA"}},
      {"Operatori (Commesse)", "CODICE", 2, "Operatori (Commesse)+", {"Text3", "MaskEdBox4"}, {"2", "BIANCHI LUCA"}},
      {"Ricerca Operatori Scontrini", "CODICE", 5, "Ricerca Operatori Scontrini+", {"MaskEdBox3"}, {"COLOMBO PAOLO ALESSA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The article window's Tag would give "01": a "+" title returns to the opener all the same.
    FakeCaller caller("frmSqlXX", "Articoli di magazzino");
    // Every box named in any of the cases is created each time, holding a dash, so the same caller
    // serves all titles.
    for (const char* b : {"MaskEdBox1", "MaskEdBox3", "MaskEdBox4", "MaskEdBox5", "MaskEdBox6", "MaskEdBox9"})
      caller.mask(b, "-");
    for (const char* b : {"Text2", "Text3", "Text5"}) caller.text(b, "-");
    CheckBox* check = caller.check("Check1");
    check->SetValue(1);
    play([&](frmSeekXXX* f) {
      EXPECT_EQ(f->vrf->text(), QString("00"));
      selectRow(f, c.row, c.value);
      confirm(f);
      EXPECT_TRUE(f->Confirmed());
      // The picker must be hidden and not unloaded here, because the opener takes the values for
      // the caller's boxes from its current row after this lambda ends.
      EXPECT_FALSE(f->Unloaded());
    });
    QString title = c.title;
    SeekXXX(title, &caller);
    EXPECT_EQ(title, QString(c.endTitle));
    for (int i = 0; i < c.boxes.size(); ++i)
      EXPECT_EQ(caller.findChild<QLineEdit*>(c.boxes[i])->text(), c.texts[i]) << c.boxes[i].toStdString();
    // Only the title Gruppi Merc. clears the check box; with the others it keeps the 1 set above.
    EXPECT_EQ(check->Value(), QString(c.title) == "Gruppi Merc." ? 0 : 1);
  }
  // A cancel leaves the caller's boxes alone.
  FakeCaller caller("frmSqlXX");
  MaskEdBox* centre = caller.mask("MaskEdBox5", "-");
  play([&](frmSeekXXX* f) {
    // A row is selected before the cancel, so the unchanged box shows that selecting alone
    // transfers nothing.
    selectRow(f, "CODICE", 3);
    cancel(f);
  });
  QString title = "Centri di Lavoro (S.P.)";
  SeekXXX(title, &caller);
  EXPECT_EQ(centre->text(), QString("-"));
}

TEST_F(SeekXXXWindowTest, TheCallerCodeComesFromTheCallerTheTitleAndAnExplicitKey) {
  loadDemo();
  // The code decides where a pick goes. A title such as *Duecento*Gruppo carries its own key: the
  // code becomes *Duecento with its leading asterisk, and the title is cut to Gruppo. Otherwise
  // the caller's Tag and the title decide, and the Tag is compared with case: Articoli di
  // magazzino gives 01, while a capital M leaves Label1. A final plus sign wins over the Tag, so
  // Automezzi gives 10 and Automezzi+ gives 00 for the same caller.
  struct Case {
    const char* title;
    const char* callerTag;
    const char* tag;
    const char* code;
    const char* titleAfter;
  } cases[] = {
      {"*Duecento*Gruppo", "", "Gruppi Merceologici", "*Duecento", "Gruppo"},
      {"Gruppi Merceologici (Articoli)", "Articoli di magazzino", "Gruppi Merceologici (Articoli)", "01",
       "Gruppi Merceologici (Articoli)"},
      {"Gruppi Merceologici (Articoli)", "Articoli di Magazzino", "Gruppi Merceologici (Articoli)", "Label1",
       "Gruppi Merceologici (Articoli)"},
      {"Automezzi", "Dati Trasporto", "Automezzi", "10", "Automezzi"},
      {"*Duecento*Tipologie", "", "Tipologie", "*Duecento", "Tipologie"},
      {"Piano dei Conti (Finance)", "", "Piano dei Conti (Finance)", "7010", "Piano dei Conti (Finance)"},
      {"Schede di Lavorazione", "", "Schede di Lavorazione", "24", "Schede di Lavorazione"},
      {"Scheda Lavoro (Produzione)", "", "Scheda Lavoro (Produzione)", "2005", "Scheda Lavoro (Produzione)"},
      {"Centri di Lavoro", "", "Centri di Lavoro", "25", "Centri di Lavoro"},
      {"Centri di Lavoro (Produzione)", "", "Centri di Lavoro (Produzione)", "2003", "Centri di Lavoro (Produzione)"},
      {"Centri Lavoro (Produzione)", "", "Centri Lavoro (Produzione)", "2005", "Centri Lavoro (Produzione)"},
      {"Centri di Lavoro (Rilevamento)", "", "Centri di Lavoro (Rilevamento)", "3004", "Centri di Lavoro (Rilevamento)"},
      {"Operatori (Produzione)", "", "Operatori (Produzione)", "2006", "Operatori (Produzione)"},
      {"Automezzi+", "Dati Trasporto", "Automezzi+", "00", "Automezzi+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    FakeCaller caller("caller", c.callerTag);
    play([&](frmSeekXXX* f) {
      EXPECT_EQ(f->Tag, QString(c.tag));
      EXPECT_EQ(f->vrf->text(), QString(c.code));
      EXPECT_GT(f->DatXXX->Recordset()->RecordCount(), 0);
      cancel(f);
    });
    QString title = c.title;
    SeekXXX(title, &caller);
    EXPECT_EQ(title, QString(c.titleAfter));
  }
  // Each title must have opened a window. Without this count, a case whose picker was never shown
  // would skip every check in its lambda and pass.
  EXPECT_EQ(shown, int(std::size(cases)));
}

TEST_F(SeekXXXWindowTest, TheConnectedUsersListOnlyCloses) {
  // The test creates this table itself, since the database does not have it beforehand; the test
  // of a list that cannot be opened relies on its absence.
  eseguiIn("DITTE", "CREATE TABLE IF NOT EXISTS tbConness (UTENTE citext, DATA citext, ORA citext, POSTAZIONE citext, SW integer)");
  eseguiIn("DITTE",
       "INSERT INTO tbConness VALUES ('ROSSI', '150324', '0830', 'PC-UFFICIO', 1), ('BIANCHI', '150324', '0900', 'PC-MAG', 1)");
  FakeCaller users("frmSUT", "Utenti e Password");
  // Both ways of choosing are tried, the confirm key and a double click. Although the Conferma
  // tool and the search box are disabled, each of them closes the window, and neither counts as a
  // confirmation.
  for (bool byKey : {true, false}) {
    play([&](frmSeekXXX* f) {
      EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 2);
      EXPECT_EQ(f->GridXXX->Columns()[0].Caption, msg(1154));
      EXPECT_FALSE(f->MaskEdBox1->isEnabled());
      EXPECT_FALSE(f->ActiveBar21.Bands("Principale")->Tools("Conferma")->Enabled());
      EXPECT_EQ(f->vrf->text(), QString("Label1"));
      if (byKey)
        confirm(f);
      else
        doubleClickRow(f, 1);
      EXPECT_TRUE(f->Unloaded());
      EXPECT_FALSE(f->Confirmed());
    });
    QString title = "Utenti Connessi";
    SeekXXX(title, &users);
    EXPECT_EQ(title, QString("Utenti Connessi"));
  }
  EXPECT_EQ(shown, 2);
}

TEST_F(SeekXXXWindowTest, TheWorkSheetListsReSortOnTheirOptions) {
  loadDemo();
  // This sheet makes the two orders differ. By code the list reads 1,2,3,6; by description it
  // reads 1,3,6,2, as BANCO DA LAVORO moves up to second place.
  eseguiIn("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION, DATAI) VALUES (3, 'BANCO DA LAVORO', '010224')");
  FakeCaller ip("frmSqlIP");
  MaskEdBox* sheet = ip.mask("MaskEdBox1");
  // Joins the codes in the order of the list, so that one comparison checks both the rows and
  // their sequence. Recordset rows count from 1.
  auto codes = [](frmSeekXXX* f) {
    QStringList l;
    auto& rs = *f->DatXXX->Recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex("CODICE")).toString();
    return l.join(',');
  };
  play([&](frmSeekXXX* f) {
    EXPECT_FALSE(f->Frame1->isHidden());
    EXPECT_TRUE(f->Check1->isHidden());
    EXPECT_EQ(f->GridXXX->CellText(1, 2), QString("08-01-24")) << "dates keep their leading zero";
    // By description: ARMADIO, BANCO, CARTER (the demo's folded sheet), STAFFA.
    QTest::mouseClick(f->Option2, Qt::LeftButton);
    EXPECT_EQ(codes(f), QString("1,3,6,2"));
    QTest::mouseClick(f->Option1, Qt::LeftButton);
    EXPECT_EQ(codes(f), QString("1,2,3,6"));
    // The typed search still works on the re-sorted list.
    QTest::keyClicks(f->MaskEdBox1, "banco");
    EXPECT_EQ(current(f, "CODICE"), QString("3"));
    confirm(f);
  });
  QString title = "Schede di Lavorazione+";
  SeekXXX(title, &ip);
  EXPECT_EQ(sheet->text(), QString("BANCO DA LAVORO"));
}

TEST_F(SeekXXXWindowTest, SubAccountsAreReQueriedOnTheTypedText) {
  loadDemo();
  FakeCaller sites("frmClientiAS");
  auto names = [](frmSeekXXX* f) {
    QStringList l;
    auto& rs = *f->DatXXX->Recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex("CODCONTO")).toString();
    return l.join(',');
  };
  // Without the switch the list is only positioned.
  play([&](frmSeekXXX* f) {
    EXPECT_FALSE(f->MaskEdBox2->isHidden());
    const int all = f->DatXXX->Recordset()->RecordCount();
    // The pattern keeps the codes of exactly six characters. If as many remain as there are rows,
    // the list holds no account of another level.
    EXPECT_EQ(names(f).split(',').filter(QRegularExpression("^.{6}$")).size(), all) << "sub-accounts only";
    QTest::keyClicks(f->MaskEdBox1, "d'acconto da");
    EXPECT_EQ(current(f, "CODCONTO"), QString("760001"));
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), all);
    // The code box finds the code anywhere in it.
    QTest::keyClicks(f->MaskEdBox2, "20001");
    EXPECT_EQ(current(f, "CODCONTO"), QString("420001"));
    cancel(f);
  });
  QString title = "Piano dei Conti (Finance)";
  SeekXXX(title, &sites);
  // With it, the list is the accounts that begin with the text, in the order of the column searched.
  CnfQrySel1 = true;
  play([&](frmSeekXXX* f) {
    QTest::keyClicks(f->MaskEdBox1, "ritenute d'a");
    // Account 760001 comes before 341000 because the rows follow the description, the column
    // searched. In the code box below, 34 gives its four accounts in code order.
    EXPECT_EQ(names(f), QString("760001,341000"));
    f->MaskEdBox1->clear();
    EXPECT_GT(f->DatXXX->Recordset()->RecordCount(), 2) << "an empty box lists every sub-account";
    QTest::keyClicks(f->MaskEdBox2, "34");
    EXPECT_EQ(names(f), QString("341000,342000,342100,342200"));
    cancel(f);
  });
  title = "Piano dei Conti (Finance)";
  SeekXXX(title, &sites);
  EXPECT_EQ(shown, 2);
}

// The simple article list, opened as its opener opens it.
class ArticleListTest : public SeekXXXWindowTest {
 protected:
  // The base class must set up first, since the rows go into its database. SANT'ANNA and SANTINO
  // part at the fifth character, and three codes begin with PF, one more than the row limit used
  // below.
  void SetUp() override {
    SeekXXXWindowTest::SetUp();
    eseguiIn("ARTICOLI",
         "INSERT INTO tbArticoli (CODICE, DESCRIZION) VALUES ('PF-001', 'STAFFA ZINCATA'), ('PF-002', 'SANT''ANNA PIASTRA'), "
         "('PF-003', 'SANTINO PERNO'), ('MP-001', 'LAMIERA'), ('L''ANGOLO-1', 'ANGOLARE')");
  }
  // Shows the list and plays the user on it; the pick comes back with "00".
  void open(std::function<void(frmSeekXXX*)> user) {
    // This list is opened without SeekXXX, so the function does the opener's work itself: it sets
    // the Tag, attaches the recordset, sets columns and caller code, and only then shows the
    // window. It also owns the picker and deletes it once the modal loop has ended, whether the
    // window was closed or just hidden.
    auto* f = new frmSeekXXX;
    f->Tag = "Articoli di Magazzino";
    QString path = PathDitta + "ARTICOLI.mdf";
    // With both switches on, the query returns the columns but no rows, and the list fills only
    // when text is typed. A test must set the switches before it calls open.
    QString sql = CnfFastExe && CnfQrySel ? "SELECT NUMERO, CODICE, DESCRIZION FROM tbArticoli LIMIT 0"
                                          : "SELECT NUMERO, CODICE, DESCRIZION FROM tbArticoli ORDER BY DESCRIZION";
    std::shared_ptr<db::Recordset> rs;
    ASSERT_EQ(ApriDBAdo(f, f->DatXXX, path, sql, f->CnXXX, rs), 0);
    f->GridXXX->SetColumns({GridColumn::Of("Cod.", "CODICE", 1700), GridColumn::Of("Descr.", "DESCRIZION", 7000)});
    // The mask turns letters into upper case and takes at most 40 characters.
    f->MaskEdBox2->SetMask(">" + QString(40, '&'));
    f->MaskEdBox2->show();
    f->vrf->setText("00");
    play(user);
    ShowModal(f);
    delete f;
  }
};

TEST_F(ArticleListTest, PositionedOnTheFirstArticleThatBeginsWithTheText) {
  CnfFindA = 2;
  open([&](frmSeekXXX* f) {
    EXPECT_EQ(f->focusWidget(), f->MaskEdBox2) << "search by description first";
    QTest::keyClicks(f->MaskEdBox2, "sant'");
    EXPECT_EQ(current(f, "CODICE"), QString("PF-002"));
    // This list reports a failed search with message 193, not 224. SANT'X finds nothing, so the X
    // is removed and the remaining SANT' finds PF-002 again.
    boxes->answer(vbOK, msg(193));
    QTest::keyClicks(f->MaskEdBox2, "x");
    EXPECT_EQ(f->MaskEdBox2->text(), QString("SANT'"));
    EXPECT_EQ(current(f, "CODICE"), QString("PF-002")) << "found again without the character";
    QTest::keyClicks(f->MaskEdBox1, "l'an");
    EXPECT_EQ(current(f, "CODICE"), QString("L'ANGOLO-1"));
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 5);
    confirm(f);
    EXPECT_TRUE(f->Confirmed());
    EXPECT_EQ(current(f, "CODICE"), QString("L'ANGOLO-1")) << "the opener reads the hidden picker";
  });
  EXPECT_EQ(shown, 1);
}

TEST_F(ArticleListTest, WithTheFastListTheTextReQueriesAndTheWholeTableIsRefused) {
  CnfQrySel = CnfFastExe = CnfLimitMg = true;
  CnfLimitMgTop = 2;
  open([&](frmSeekXXX* f) {
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 0);
    // Three codes begin with PF, but the limit set above lets only two of them through.
    QTest::keyClicks(f->MaskEdBox1, "pf");
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 2) << "at most CnfLimitMgTop rows";
    f->MaskEdBox1->clear();
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 0);
    boxes->answer(vbOK, msg(1510));
    QTest::keyClicks(f->MaskEdBox1, "%");
    EXPECT_EQ(f->MaskEdBox1->text(), QString());
    QTest::keyClicks(f->MaskEdBox2, "sant'a");
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 1);
    EXPECT_EQ(current(f, "CODICE"), QString("PF-002"));
    cancel(f);
    EXPECT_TRUE(f->Unloaded());
  });
  // Without the limit "%" lists the whole table.
  CnfLimitMg = false;
  open([&](frmSeekXXX* f) {
    QTest::keyClicks(f->MaskEdBox1, "%");
    // All five rows come back although CnfLimitMgTop is still 2, so the row limit applies only
    // while CnfLimitMg is on.
    EXPECT_EQ(f->DatXXX->Recordset()->RecordCount(), 5);
    cancel(f);
  });
}

TEST_F(SeekXXXWindowTest, TheJobOrderListIsReQueriedOnDescriptionAndNumber) {
  eseguiIn("COMMESSE",
       "CREATE TABLE IF NOT EXISTS tbCom24 (NUMERO_DOC integer PRIMARY KEY, DATA citext, EVASO smallint, DESCRIZIONE citext, "
       "CODICE_CF integer, NOMIN_CF citext)");
  eseguiIn("COMMESSE",
       "INSERT INTO tbCom24 VALUES (10, '100124', 0, 'D''ANGELO IMPIANTO', 3, 'D''ANGELO SRL'), "
       "(11, '120124', 0, 'DANZA PALCO', 4, 'TEATRO'), (12, '150124', 1, 'D''ANGELO RICAMBI', 3, 'D''ANGELO SRL')");
  CnfQrySel = CnfFastExe = true;
  CnfLimitMgTop = 10;
  auto* f = new frmSeekXXX;
  f->Tag = "Qualità - Commesse";
  // StrAdo0 repeats the columns of the query below, and Anno is the 24 that ends the table name
  // tbCom24. Both must be in place before the window is shown, as the typed text leads to new
  // queries on that table.
  f->StrAdo0 = "NUMERO_DOC, DATA, EVASO, DESCRIZIONE, CODICE_CF, NOMIN_CF";
  f->Anno = "24";
  QString path = PathDitta + "COMMESSE.mdf";
  QString sql = "SELECT NUMERO_DOC, DATA, EVASO, DESCRIZIONE, CODICE_CF, NOMIN_CF FROM tbCom24 LIMIT 0";
  std::shared_ptr<db::Recordset> rs;
  ASSERT_EQ(ApriDBAdo(f, f->DatXXX, path, sql, f->CnXXX, rs), 0);
  f->MaskEdBox2->show();
  f->vrf->setText("00");
  play([&](frmSeekXXX* p) {
    QTest::keyClicks(p->MaskEdBox1, "d'angelo");
    // D'ANGELO finds orders 10 and 12, the closed one included, and leaves out DANZA PALCO. The
    // number 12 then narrows the list to a single order.
    EXPECT_EQ(p->DatXXX->Recordset()->RecordCount(), 2);
    QTest::keyClicks(p->MaskEdBox2, "12");
    ASSERT_EQ(p->DatXXX->Recordset()->RecordCount(), 1);
    EXPECT_EQ(current(p, "DESCRIZIONE"), QString("D'ANGELO RICAMBI"));
    doubleClickRow(p, 0);
  });
  ShowModal(f);
  // The confirmed picker is only hidden, so its current row can be read here; the delete has to
  // come after that.
  EXPECT_TRUE(f->Confirmed());
  EXPECT_EQ(current(f, "NUMERO_DOC"), QString("12"));
  delete f;
}

TEST_F(SeekXXXWindowTest, AListThatCannotBeOpenedIsNeverShown) {
  FakeCaller users("frmSUT");
  // The text is part of the expected error. It is in lower case because the database server folds
  // unquoted names, so tbConness is reported as tbconness.
  boxes->answer(vbOK, "tbconness");  // the table is not there
  QString title = "Utenti Connessi";
  SeekXXX(title, &users);
  EXPECT_EQ(shown, 0);
  // A title of no list is refused.
  boxes->answer(vbOK, "Nessuna Lista");
  title = "Nessuna Lista";
  SeekXXX(title, &users);
  EXPECT_EQ(shown, 0);
}

}  // namespace
