// The code-table editor driven as a user drives it: the menu tools, new rows,
// edits under the record lock, deletions and their refusals, the searches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <chrono>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdGlossario.h"
#include "core/engine/Globals.h"
#include "parties/engine/MdAXXX.h"
#include "parties/windows/frmAXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/AttesaBlocco.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

// Tests act on the editor through its tools and its two tabs, then compare the editor's own
// recordset with what separate queries find in the tables. Tab 0 is the list and tab 1 the record:
// going to 1 takes the record lock, going back to 0 saves or drops the row and releases it.
// Replies to message boxes are queued before the click that raises them.
class CodiciTest : public test::SatellitiTest {
 protected:
  // The editor of a kind, opened as its opener opens it.
  frmAXXX* apri(const QString& tag) {
    // The main window is opened on first use, so a test may call this repeatedly, or open the
    // window itself beforehand as another user.
    if (!main) apriPrincipale();
    if (VisAXXX(tag, main) != 0) return nullptr;
    return ultima();
  }
  // The subwindows come in order of creation, so the last match is the newest editor even while an
  // older one is still open. Gives null when there is none, which is how a refused opening is
  // seen.
  frmAXXX* ultima() {
    frmAXXX* last = nullptr;
    for (QMdiSubWindow* s : main->MdiArea->subWindowList())
      if (auto* f = qobject_cast<frmAXXX*>(s->widget())) last = f;
    return last;
  }
  // Tools are looked up by their Italian name whatever the user's language: "Nuovo" still finds
  // the tool whose caption reads "New".
  static Tool* tool(frmAXXX* f, const char* name) { return f->ActiveBarPrc->Bands("Principale")->Tools(QString::fromUtf8(name)); }
  Tool* menu(const char* name) { return main->ActiveBarPrc->Bands("Morvo")->Tools(QString::fromUtf8(name)); }
  // A reference into the editor's own data: it must not be used after chiudi().
  static db::Recordset& rs(frmAXXX* f) { return *f->DatXXX->Recordset(); }
  // Rewinds first, so the row found does not depend on where the previous step left the cursor. A
  // failed ASSERT here ends this helper, not the test that called it.
  static void vaiA(frmAXXX* f, const QString& criterion) {
    rs(f).MoveFirst();
    rs(f).Find(criterion);
    ASSERT_FALSE(rs(f).Eof()) << criterion.toStdString();
  }
  // This is how a test leaves a record. Table checks on a saved edit or a dropped new row belong
  // after it.
  static void elenco(frmAXXX* f) {
    f->SSTab1->setCurrentIndex(0);
    eventi();
  }
  void chiudi(frmAXXX* f) {
    if (!f) return;
    // Closing may only schedule the deletion of the window. The deferred deletions are run here,
    // so that the editor is really gone before the next step looks for windows, tools or
    // registrations.
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// ---- The menu ----------------------------------------------------------------------

TEST_F(CodiciTest, TheMenuToolsOpenTheirKindAndWaitForItToClose) {
  apriPrincipale();
  // The menu tool and the kind it opens are given separately because they can differ: "Tipologie
  // LP" opens "Tipologie Liste Prelievo".
  struct Case {
    const char* tool;
    const char* tag;
    int caption;
    const char* table;
    int rows;
  } cases[] = {{"Stati Lavorazione", "Stati Lavorazione", 1233, "tbStatiLav", 4},
               {"Tipo Chiamate", "Tipo Chiamate", 1164, "tbTipoCh", 4},
               {"Tipologie LP", "Tipologie Liste Prelievo", 1232, "tbTipoLP", 3}};
  for (const Case& c : cases) {
    Tool* t = menu(c.tool);
    ASSERT_TRUE(t->Enabled()) << c.tool;  // greyed no more
    t->Click();
    frmAXXX* f = ultima();
    ASSERT_TRUE(f) << c.tool;
    EXPECT_EQ(f->Tag, QString(c.tag));
    EXPECT_EQ(f->windowTitle(), msg(c.caption));
    EXPECT_EQ(rs(f).RecordCount(), c.rows) << c.tool;
    EXPECT_FALSE(t->Enabled()) << c.tool << ": disabled while its editor is open";
    chiudi(f);
    EXPECT_TRUE(t->Enabled()) << c.tool << ": given back at close";
  }
}

TEST_F(CodiciTest, WorkStatesShowTheirShortNameAndTheNote) {
  apriPrincipale();
  menu("Stati Lavorazione")->Click();
  frmAXXX* f = ultima();
  ASSERT_TRUE(f);
  // In the order of the short name, the short name and the note in the list.
  EXPECT_EQ(rs(f).Value("TIPO").toString(), QString("ATTE"));
  // The code comes first, then the two columns checked here.
  ASSERT_EQ(f->GridXXX->Columns().size(), 3);
  EXPECT_EQ(f->GridXXX->Columns()[1].DataField, QString("TIPO"));
  EXPECT_EQ(f->GridXXX->Columns()[2].DataField, QString("XXX"));
  EXPECT_EQ(f->MaskEdBox3->DataField(), QString("TIPO"));
  EXPECT_EQ(f->MaskEdBox3->maxLength(), 4);  // four capitals
  EXPECT_EQ(f->MaskEdBox3->Mask(), QString(">"));
  EXPECT_EQ(f->MaskEdBox2->DataField(), QString("XXX"));
  chiudi(f);
}

TEST_F(CodiciTest, AUserWithoutTheRightGetsNoEditorAndKeepsTheTool) {
  auto admin = connect();
  // The user is created before come() switches to it, and the main window is opened after, so that
  // the window belongs to VERDI from the start.
  test::CreaUtenteTest(*admin, "VERDI", "verdi-2024", {{"C2", 0}});
  come("VERDI", "PC-MAGAZZINO");
  apriPrincipale();
  boxes->answer(vbOK, msg(140));
  menu("Tipo Chiamate")->Click();
  EXPECT_EQ(ultima(), nullptr);
  // With no editor open there is no close to give the tool back, so the refusal itself must leave
  // it enabled.
  EXPECT_TRUE(menu("Tipo Chiamate")->Enabled());
}

TEST_F(CodiciTest, AToolTheMainWindowLacksIsSkippedAtClose) {
  // The kinds without a menu entry here: their close gives back nothing, and fails nothing.
  frmAXXX* f = apri("Zone");
  ASSERT_TRUE(f);
  EXPECT_EQ(rs(f).RecordCount(), 5);
  chiudi(f);
  // A failure at close would have shown itself as a box.
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// ---- New rows ---------------------------------------------------------------------------

TEST_F(CodiciTest, ANewRowTakesTheDefaultTextOrItsFirstFourLetters) {
  // The kinds differ in catalog, key column, text column and first field. Where the text goes into
  // a four-letter short name, "NUOVO" is cut to "NUOV"; Aspetto Merci also writes to TIPO but
  // keeps the whole word.
  struct Case {
    const char* tag;
    const char* table;
    const char* catalog;
    const char* key;
    const char* column;
    const char* expected;
    const char* focus;
  } cases[] = {
      {"Gruppi Merceologici", "tbGrpMrc", "VARIE", "CODICE_MRC", "TIPO", "NUOV", "MaskEdBox3"},
      {"Stati Lavorazione", "tbStatiLav", "VARIE", "CODICE", "TIPO", "NUOV", "MaskEdBox3"},
      {"Categorie Contratti", "tbCategoria", "CONTRATTI", "CODICE_MRC", "TIPO", "NUOV", "MaskEdBox3"},
      {"Aspetto Merci", "tbAspMerc", "VARIE", "CODICE_MER", "TIPO", "NUOVO", "MaskEdBox2"},
      {"Zone", "tbZone", "VARIE", "CODICE", "XXX", "NUOVO", "MaskEdBox2"},
      {"Tipo Chiamate", "tbTipoCh", "COMMESSE", "CODICE", "XXX", "NUOVO", "MaskEdBox2"},
  };
  for (const Case& c : cases) {
    frmAXXX* f = apri(c.tag);
    ASSERT_TRUE(f) << c.tag;
    // Counted before the click, because Nuovo inserts the row at once and not when the record is
    // saved.
    const int before = conta(QString("SELECT count(*) FROM %1").arg(c.table), {}, c.catalog);
    tool(f, "Nuovo")->Click();
    ASSERT_TRUE(f->SchedaAperta()) << c.tag;
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(f->LockFlag());
    // With no focus at all the name compares as empty, so the test reports a mismatch instead of
    // following a null pointer.
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QString(c.focus)) << c.tag;
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1").arg(c.table), {}, c.catalog), before + 1);
    // Read while the cursor stands on the new row. It is needed again after the row has gone, to
    // prove that this very row was removed and not another.
    const QVariant key = rs(f).Value(c.key);
    EXPECT_EQ(valoreIn(c.catalog, QString("SELECT %1 FROM %2 WHERE %3 = $1").arg(c.column, c.table, c.key), {key}).toString(),
              QString(c.expected))
        << c.tag;
    // The tools of the list wait for the record.
    EXPECT_FALSE(tool(f, "Nuovo")->Enabled());
    EXPECT_FALSE(tool(f, "Cancella")->Enabled());
    EXPECT_FALSE(tool(f, "Ordine Crescente")->Enabled());
    elenco(f);
    EXPECT_FALSE(f->LockFlag());
    // Left with nothing typed, the new row goes: the list has its rows as before.
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1").arg(c.table), {}, c.catalog), before) << c.tag;
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE %2 = $1").arg(c.table, c.key), {key}, c.catalog), 0) << c.tag;
    // The list has to drop the row as well as the table, or it would show a record that no longer
    // exists.
    EXPECT_EQ(rs(f).RecordCount(), before) << c.tag;
    EXPECT_TRUE(tool(f, "Nuovo")->Enabled());
    chiudi(f);
  }
}

TEST_F(CodiciTest, ANewRowTypedIntoStaysOneLeftUntouchedGoes) {
  frmAXXX* f = apri("Zone");
  ASSERT_TRUE(f);
  const int before = conta("SELECT count(*) FROM tbZone", {}, "VARIE");
  tool(f, "Nuovo")->Click();
  ASSERT_TRUE(f->SchedaAperta());
  const QVariant key = rs(f).Value("CODICE");
  // Typing is followed by leaving the field, as a user would, so that whatever runs on loss of
  // focus happens before the tab changes.
  scrivi(f->MaskEdBox2, "COLLINE");
  lascia(f->MaskEdBox2);
  elenco(f);
  EXPECT_EQ(valoreIn("VARIE", "SELECT XXX FROM tbZone WHERE CODICE = $1", {key}).toString(), QString("COLLINE"));
  // Coming back to the list keeps the cursor on the row just edited.
  EXPECT_EQ(rs(f).Value("CODICE"), key);
  // Opened again and left untouched, a row of the user's stays: only a new one goes.
  f->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(f->SchedaAperta());
  elenco(f);
  // One more than at the start: the typed row was kept the first time and again after the second,
  // untouched visit.
  EXPECT_EQ(conta("SELECT count(*) FROM tbZone", {}, "VARIE"), before + 1);
  chiudi(f);
}

TEST_F(CodiciTest, AnEditInTheRecordIsSavedWhenTheListComesBack) {
  frmAXXX* f = apri("Stati Lavorazione");
  ASSERT_TRUE(f);
  vaiA(f, "TIPO = 'COLL'");
  f->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(f->LockFlag());
  scrivi(f->MaskEdBox2, "IN COLLAUDO FINALE");
  lascia(f->MaskEdBox2);
  elenco(f);
  // Read from the table through a separate query, so an edit held only in the form would not pass.
  EXPECT_EQ(valoreIn("VARIE", "SELECT XXX FROM tbStatiLav WHERE TIPO = 'COLL'").toString(), QString("IN COLLAUDO FINALE"));
  EXPECT_EQ(rs(f).Value("TIPO").toString(), QString("COLL"));
  chiudi(f);
}

TEST_F(CodiciTest, ANewVatRegisterTakesTheNextNumberNeverOneGivenBefore) {
  // 20 registers: the next is 21.
  for (int n = 7; n <= 20; ++n)
    eseguiIn("CONTAB", "INSERT INTO tbRegistri (REGIVA, TIPO, REGIVA1) VALUES ($1, 'A', $2)", {n, QString("REGISTRO %1").arg(n)});
  frmAXXX* f = apri("Registri IVA");
  ASSERT_TRUE(f);
  // The 14 rows just inserted, numbers 7 to 20, and six that were there before.
  ASSERT_EQ(rs(f).RecordCount(), 20);
  // A new register asks for confirmation, unlike a new zone, so a Yes has to be waiting.
  boxes->answer(vbYes, msg(3));
  tool(f, "Nuovo")->Click();
  ASSERT_TRUE(f->SchedaAperta());
  // SQZ identifies the row, REGIVA is the register number. The key is kept for the query on the
  // type below.
  const int sqz = rs(f).Value("SQZ").toInt();
  EXPECT_EQ(rs(f).Value("REGIVA").toInt(), 21);
  EXPECT_EQ(rs(f).Value("TIPO").toString(), QString("V"));
  EXPECT_EQ(rs(f).Value("REGIVA1").toString(), msg(776));
  EXPECT_EQ(rs(f).Value("REGIVA2").toString(), msg(776));
  // Its type can be chosen: its row is above 11.
  EXPECT_TRUE(f->Combo1->isEnabled());
  EXPECT_EQ(f->Combo1->currentText(), QString("Vendite"));
  f->Combo1->setCurrentIndex(1);
  // Setting the index from code does not emit activated(), which Qt reserves for a choice by the
  // user, so the signal is sent by hand.
  emit f->Combo1->activated(1);
  // The type is already in the table while the record is still open; it does not wait for the
  // return to the list.
  EXPECT_EQ(valoreIn("CONTAB", "SELECT TIPO FROM tbRegistri WHERE SQZ = $1", {sqz}).toString(), QString("A"));
  elenco(f);
  // Deleting register 20 gives its number to nobody: the next is 22.
  vaiA(f, "REGIVA = 20");
  boxes->answer(vbYes, msg(3));
  tool(f, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbRegistri WHERE REGIVA = 20", {}, "CONTAB"), 0);
  boxes->answer(vbYes, msg(3));
  tool(f, "Nuovo")->Click();
  // 20 rows are left and the highest number is 21. Counting rows and adding one would give 21
  // again, so the number has to follow the highest one.
  EXPECT_EQ(rs(f).Value("REGIVA").toInt(), 22);
  elenco(f);
  // An early register keeps its type and may not go.
  vaiA(f, "SQZ = 3");
  f->SSTab1->setCurrentIndex(1);
  EXPECT_FALSE(f->Combo1->isEnabled());
  EXPECT_EQ(f->Combo1->currentText(), QString("Corrispettivi"));
  elenco(f);
  // The refusal takes the place of the confirmation: no Yes is queued before it.
  boxes->answer(vbOK, msg(119));
  tool(f, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbRegistri WHERE SQZ = 3", {}, "CONTAB"), 1);
  chiudi(f);
}

TEST_F(CodiciTest, TheRegisterNumberIsUniqueAcrossWorkstations) {
  // Two workstations add a VAT register at once: the second waits for the first's
  // numbering lock and takes the number after the first's.
  const TipoAXXX* k = TipoDiTag("Registri IVA");
  ASSERT_TRUE(k);
  // Captured here, with the connection data below, so the second thread works from these copies
  // and not from the globals.
  const ContestoDitta ditta = ContestoDaGlobali();
  DizionMsg(776);  // read once, so that the other workstation finds the text at hand
  const db::ConnectionInfo altra = InfoCatalogo("CONTAB");
  auto uno = connect("CONTAB");
  QVariant primo, secondo;
  bool attese = false;
  // Declared outside the block so that it can be joined after the commit. A join inside would
  // never end: the thread waits for a lock that the open transaction holds.
  std::thread due;
  {
    db::Transaction tx(*uno);
    // The number is taken inside the open transaction, which keeps the numbering lock until the
    // commit.
    primo = NuovoAXXX(*uno, *k, ditta);
    due = std::thread([&] {
      // An exception leaving the thread would end the whole process. Swallowed here, it shows up
      // as an invalid secondo in the assertion after the join.
      try {
        db::Connection c;
        c.open(altra);
        secondo = NuovoAXXX(c, *k, ditta);
      } catch (const MorvoError&) {
      }
    });
    // Has to come before the commit: once the lock is released there is no wait left to observe,
    // and the test would prove nothing about the order of the two.
    attese = test::AttendeBlocco(altra);
    tx.commit();
  }
  // Besides ending the thread, the join makes it correct to read secondo, which the thread writes
  // without a lock.
  due.join();
  EXPECT_TRUE(attese) << "the second workstation never waited for the first's number";
  ASSERT_TRUE(primo.isValid() && secondo.isValid());
  // NuovoAXXX returns the key of the row, so the register number is looked up from it.
  const auto numero = [&](const QVariant& sqz) { return conta("SELECT REGIVA FROM tbRegistri WHERE SQZ = $1", {sqz}, "CONTAB"); };
  EXPECT_EQ(numero(secondo), numero(primo) + 1);
  // What the lock serialises, the index keeps: a second row with a number in use is refused.
  EXPECT_THROW(connect("CONTAB")->execute("INSERT INTO tbRegistri (REGIVA, TIPO) VALUES (1, 'V')"), MorvoError);
}

// ---- Deletions and their refusals --------------------------------------------------------

TEST_F(CodiciTest, AnEmptyListHasNothingToDeleteAndNoRecord) {
  eseguiIn("VARIE", "DELETE FROM tbTipAll");
  frmAXXX* f = apri("Tipologie Allegati");
  ASSERT_TRUE(f);
  boxes->answer(vbOK, msg(5));
  tool(f, "Cancella")->Click();
  f->SSTab1->setCurrentIndex(1);
  // The move to the record tab is undone, since there is no row to show; no lock is left behind
  // either.
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  EXPECT_FALSE(f->LockFlag());
  chiudi(f);
}

TEST_F(CodiciTest, OnlyTheLastTillDepartmentGoes) {
  // Codes 4 and 5 join the three departments already there, so that 3 is no longer the last one.
  eseguiIn("VARIE", "INSERT INTO tbReparti (CODICE, XXX) VALUES (4, 'REPARTO 4 - ESENTE'), (5, 'REPARTO 5 - ALTRO')");
  frmAXXX* f = apri("Reparti Cassa");
  ASSERT_TRUE(f);
  ASSERT_EQ(rs(f).RecordCount(), 5);
  vaiA(f, "CODICE = 3");
  boxes->answer(vbOK, msg(355));
  tool(f, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbReparti"), 5);
  // The cursor goes to department 5, the last, which is the one that may be deleted.
  rs(f).MoveLast();
  boxes->answer(vbYes, msg(3));
  tool(f, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbReparti WHERE CODICE = 5"), 0);
  EXPECT_EQ(rs(f).RecordCount(), 4);
  EXPECT_EQ(rs(f).AbsolutePosition(), 4);  // on the last row
  chiudi(f);
}

TEST_F(CodiciTest, CurrenciesOneToFiveAndTheEuroStayButForService) {
  // Row 8 lies outside codes 1 to 5 and its SIGLA is EU2, so it is the name EURO that keeps it.
  // Row 7 has neither mark and may go.
  eseguiIn("VARIE", "INSERT INTO tbValute (CODICE, SIGLA, XXX) VALUES (7, 'NOK', 'CORONA NORVEGESE'), (8, 'EU2', 'EURO')");
  // The order matters: ROSSI is refused on 5 and 8 first, so both rows still exist when SERVICE
  // deletes them.
  struct Case {
    const char* user;
    int code;
    bool deleted;
  } cases[] = {{"ROSSI", 1, false}, {"ROSSI", 5, false}, {"ROSSI", 8, false}, {"ROSSI", 7, true},
               {"SERVICE", 5, true}, {"SERVICE", 8, true}};
  for (const Case& c : cases) {
    come(c.user, "PC-UFFICIO");
    // Set for both users, so that the service right does not carry over from one case to the next.
    UtService = QString(c.user) == "SERVICE";
    frmAXXX* f = apri("Valute");
    ASSERT_TRUE(f);
    vaiA(f, QString("CODICE = %1").arg(c.code));
    // A row that may go brings the confirmation, a protected one the refusal in its place. The
    // queued box therefore also checks which path was taken.
    if (c.deleted)
      boxes->answer(vbYes, msg(3));
    else
      boxes->answer(vbOK, msg(119));
    tool(f, "Cancella")->Click();
    EXPECT_EQ(conta("SELECT count(*) FROM tbValute WHERE CODICE = $1", {c.code}), c.deleted ? 0 : 1) << c.user << " " << c.code;
    chiudi(f);
  }
}

TEST_F(CodiciTest, TheHomeCurrencysRateIsShownOnly) {
  CodValuta = 6;
  frmAXXX* f = apri("Valute");
  ASSERT_TRUE(f);
  // Both codes are visited in the same editor, the home currency first, so the read-only state
  // must be lifted again when another row is opened.
  for (int code : {6, 2}) {
    vaiA(f, QString("CODICE = %1").arg(code));
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->MaskEdBox5->isReadOnly(), code == 6) << code;
    // The field stays bound in both cases: the rate is shown even where it cannot be typed.
    EXPECT_EQ(f->MaskEdBox5->DataField(), QString("EXTRAEURO"));
    elenco(f);
  }
  chiudi(f);
}

TEST_F(CodiciTest, ABookHasItsTablesFromItsCreationToItsDeletion) {
  frmAXXX* f = apri("Bollettari");
  ASSERT_TRUE(f);
  EXPECT_EQ(rs(f).RecordCount(), 1);  // the year's base book
  boxes->answer(vbYes, msg(3));
  tool(f, "Nuovo")->Click();
  ASSERT_TRUE(f->SchedaAperta());
  const int book = rs(f).Value("CODICE").toInt();
  ASSERT_EQ(book, 2);
  // A table name is the stem, the book number and the two-digit year: book 2 of 24 gives tbMov224.
  for (const char* t : {"bolle.tbMov224", "bolle.tbMovv224", "bolle.tbDocc224"}) EXPECT_TRUE(tabella(t)) << t;
  elenco(f);
  // A book whose notes are in its tables stays, with its tables.
  eseguiIn("BOLLE", "INSERT INTO tbMov224 (NUMERO, DATA) VALUES (1, '150324')");
  vaiA(f, "CODICE = 2");
  boxes->answer(vbYes, msg(3));
  // Deleting a book asks two questions, and the refusal for a book with notes comes after both
  // have been answered Yes.
  boxes->answer(vbYes, msg(504));
  boxes->answer(vbOK, msg(354));
  tool(f, "Cancella")->Click();
  EXPECT_TRUE(tabella("bolle.tbMov224"));
  // The empty tables stay as well: the three go together or not at all.
  EXPECT_TRUE(tabella("bolle.tbDocc224"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbBol24 WHERE CODICE = 2", {}, "BOLLE"), 1);
  // Emptied, it goes with its tables; a No on either question keeps everything.
  eseguiIn("BOLLE", "DELETE FROM tbMov224");
  vaiA(f, "CODICE = 2");
  boxes->answer(vbYes, msg(3));
  // Yes to the first question and No to the second: the deletion must not have started in between.
  boxes->answer(vbNo, msg(504));
  tool(f, "Cancella")->Click();
  EXPECT_TRUE(tabella("bolle.tbMovv224"));
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbYes, msg(504));
  tool(f, "Cancella")->Click();
  for (const char* t : {"bolle.tbMov224", "bolle.tbMovv224", "bolle.tbDocc224"}) EXPECT_FALSE(tabella(t)) << t;
  EXPECT_EQ(conta("SELECT count(*) FROM tbBol24 WHERE CODICE = 2", {}, "BOLLE"), 0);
  // Made again, it has its tables again: none was left behind to stop it.
  boxes->answer(vbYes, msg(3));
  tool(f, "Nuovo")->Click();
  ASSERT_TRUE(f->SchedaAperta());
  // The number is read back, not assumed, and the table names below are built from it.
  const int again = rs(f).Value("CODICE").toInt();
  for (const char* t : {"bolle.tbMov", "bolle.tbMovv", "bolle.tbDocc"}) EXPECT_TRUE(tabella(t + QString::number(again) + "24")) << t;
  elenco(f);
  vaiA(f, QString("CODICE = %1").arg(again));
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbYes, msg(504));
  tool(f, "Cancella")->Click();
  for (const char* t : {"bolle.tbMov", "bolle.tbMovv", "bolle.tbDocc"}) EXPECT_FALSE(tabella(t + QString::number(again) + "24")) << t;
  // The base book is kept, and only SERVICE renames it.
  vaiA(f, "CODICE = 1");
  // The base book is refused outright, with neither of the two questions asked for other books.
  boxes->answer(vbOK, msg(119));
  tool(f, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbBol24", {}, "BOLLE"), 1);
  f->SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(f->MaskEdBox2->isReadOnly());
  elenco(f);
  chiudi(f);
}

TEST_F(CodiciTest, ANewBookWhoseTablesCannotBeMadeLeavesNoRow) {
  // Tables of a book 2 left from before: its creation fails whole.
  eseguiIn("BOLLE", "CREATE TABLE tbDocc224 (SQZ integer)");
  // The base book is number 1, so the next would be 2, and its tbDocc224 already exists.
  frmAXXX* f = apri("Bollettari");
  ASSERT_TRUE(f);
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbOK);
  tool(f, "Nuovo")->Click();
  EXPECT_FALSE(f->SchedaAperta());
  // The count is back to the base book alone: the row for book 2 must not outlive the failure of
  // its tables.
  EXPECT_EQ(conta("SELECT count(*) FROM tbBol24", {}, "BOLLE"), 1);
  // Nor may a table made along the way stay: it would stand in the way of the next attempt.
  EXPECT_FALSE(tabella("bolle.tbMov224"));
  chiudi(f);
}

TEST_F(CodiciTest, AnIntrastatCodeInUseStays) {
  // One Intrastat cause, on nature 1, in place of the demo's: nature 2 is then free.
  const int natures = conta("SELECT count(*) FROM tbItNatura", {}, "ANNI");
  eseguiIn("ANNI", "DELETE FROM tbItCausali");
  eseguiIn("ANNI", "INSERT INTO tbItCausali (CODICE, CodNatura) VALUES (1, 1)");
  frmAXXX* f = apri("Natura");
  ASSERT_TRUE(f);
  vaiA(f, "CODICE = 1");
  // A code in use is refused at once, without the confirmation that nature 2 gets below.
  boxes->answer(vbOK, msg(354));
  tool(f, "Cancella")->Click();
  vaiA(f, "CODICE = 2");
  boxes->answer(vbYes, msg(3));
  tool(f, "Cancella")->Click();
  // One fewer than before: nature 2 went and nature 1 stayed.
  EXPECT_EQ(conta("SELECT count(*) FROM tbItNatura", {}, "ANNI"), natures - 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbItNatura WHERE CODICE = 1", {}, "ANNI"), 1);
  chiudi(f);
}

// ---- Nomenclature codes --------------------------------------------------------------------

TEST_F(CodiciTest, ANomenclatureCodeIsEightDigitsAndUnique) {
  const int existing = conta("SELECT count(*) FROM tbItNomencl", {}, "ANNI");
  ASSERT_GT(existing, 0);
  // A code that certainly exists, for the duplicate check below.
  const QString taken = valoreIn("ANNI", "SELECT CODICE FROM tbItNomencl ORDER BY CODICE LIMIT 1").toString();
  frmAXXX* f = apri("Nomenclature");
  ASSERT_TRUE(f);
  tool(f, "Nuovo")->Click();
  ASSERT_TRUE(f->SchedaAperta());
  // The code can be typed on a new row, which starts with eight zeros as a placeholder.
  EXPECT_TRUE(f->MaskEdBox1->isEnabled());
  EXPECT_EQ(f->MaskEdBox1->ClipText(), QString("00000000"));
  // Seven digits: refused, the focus back in the code.
  scrivi(f->MaskEdBox1, "7318150");
  boxes->answer(vbOK, msg(223));
  // The check runs when the field is left, so the reply is queued between typing and leaving.
  lascia(f->MaskEdBox1);
  EXPECT_EQ(QApplication::focusWidget(), f->MaskEdBox1);
  // A code another row has: refused, the placeholder back.
  scrivi(f->MaskEdBox1, taken);
  boxes->answer(vbOK, msg(159));
  lascia(f->MaskEdBox1);
  EXPECT_EQ(f->MaskEdBox1->ClipText(), QString("00000000"));
  // Eight digits that no other row has: this one is accepted without a box.
  scrivi(f->MaskEdBox1, "73181599");
  lascia(f->MaskEdBox1);
  scrivi(f->MaskEdBox2, "VITI E BULLONI DI ACCIAIO");
  lascia(f->MaskEdBox2);
  elenco(f);
  EXPECT_EQ(conta("SELECT count(*) FROM tbItNomencl WHERE CODICE = '73181599'", {}, "ANNI"), 1);
  // A new row left with its placeholder goes.
  tool(f, "Nuovo")->Click();
  ASSERT_TRUE(f->SchedaAperta());
  elenco(f);
  EXPECT_EQ(conta("SELECT count(*) FROM tbItNomencl WHERE CODICE = '00000000'", {}, "ANNI"), 0);
  // Of the two new rows, the one given a real code is left.
  EXPECT_EQ(conta("SELECT count(*) FROM tbItNomencl", {}, "ANNI"), existing + 1);
  chiudi(f);
}

// ---- Searches -------------------------------------------------------------------------------

TEST_F(CodiciTest, NationsAreFoundByTheirBeginningZonesAnywhere) {
  eseguiIn("VARIE", "INSERT INTO tbZone (XXX) VALUES ('CITA'' DEL NORD'), ('ZZ ITALIA')");
  // Contains ITA and sorts before ITALIA, so a search anywhere in the text would stop here. For
  // the zones, CITA' DEL NORD has ITA in the middle and sorts ahead of ZZ ITALIA.
  eseguiIn("VARIE", "INSERT INTO tbNazioni (NAZIONE) VALUES ('ALBANIA ITALIANA')");
  struct Case {
    const char* tag;
    const char* field;
    const char* found;
  } cases[] = {{"Nazioni", "NAZIONE", "ITALIA"}, {"Zone", "XXX", "CITA' DEL NORD"}};
  for (const Case& c : cases) {
    frmAXXX* f = apri(c.tag);
    ASSERT_TRUE(f);
    rs(f).MoveFirst();
    digita(f->MaskEdBox9, "ITA");
    EXPECT_EQ(rs(f).Value(c.field).toString(), QString(c.found)) << c.tag;
    lascia(f->MaskEdBox9);
    // Leaving the search field empties it, and the row found remains current until then.
    EXPECT_TRUE(f->MaskEdBox9->text().isEmpty());
    chiudi(f);
  }
}

TEST_F(CodiciTest, TheListOrdersBothWays) {
  frmAXXX* f = apri("Zone");
  ASSERT_TRUE(f);
  tool(f, "Ordine Decrescente")->Click();
  // Read without moving the cursor: reordering puts it on the first row of the new order, the last
  // name alphabetically here and the first one after the ascending order.
  EXPECT_EQ(rs(f).Value("XXX").toString(), QString("SUD E ISOLE"));
  tool(f, "Ordine Crescente")->Click();
  EXPECT_EQ(rs(f).Value("XXX").toString(), QString("CENTRO"));
  chiudi(f);
}

// ---- The user's language ----------------------------------------------------------------------

// The tools, the tabs, the list's headings and the record's labels: as designed for an
// Italian user, in the user's language for the others.
TEST_F(CodiciTest, TheEditorsWordsAreTheUsersLanguage) {
  apriPrincipale();
  struct Case {
    const char *dictionary, *index;
    const char *nuovo, *tipNuovo, *stampa, *uscita, *elenco, *scheda, *cod, *tipo, *note, *sigla, *codice, *ricerca;
  } cases[] = {{"Default", "1", "Nuovo", "Crea", "Stampa", "Uscita", "Elenco", "Scheda", "Cod.", "Tipo", "Note", "Sigla",
                "Codice", "Ricerca per"},
               {"English", "2", "New", "Create", "Print", "Exit", "List", "Card", "Code", "Type", "Notes", "Short name",
                "Code", "Search by"},
               {"Spanish", "3", "Nuevo", "Crear", "Imprimir", "Salir", "Lista", "Ficha", "Cód.", "Tipo", "Notas", "Sigla",
                "Código", "Buscar por"}};
  for (const Case& c : cases) {
    // Both globals change before the editor is opened, and a new editor is opened for each
    // language. The main window stays the one opened at the start.
    DizUtente = c.dictionary;
    IdxLingua = c.index;
    menu("Stati Lavorazione")->Click();
    frmAXXX* f = ultima();
    ASSERT_TRUE(f) << c.dictionary;
    EXPECT_EQ(tool(f, "Nuovo")->Caption(), QString::fromUtf8(c.nuovo));
    // The tip is a text of its own, not a copy of the caption: "Create" against "New".
    EXPECT_EQ(tool(f, "Nuovo")->ToolTipText(), QString::fromUtf8(c.tipNuovo));
    EXPECT_EQ(tool(f, "Stampa")->Caption(), QString::fromUtf8(c.stampa));
    EXPECT_EQ(tool(f, "Uscita")->Caption(), QString::fromUtf8(c.uscita));
    EXPECT_EQ(f->SSTab1->tabText(0), QString::fromUtf8(c.elenco));
    EXPECT_EQ(f->SSTab1->tabText(1), QString::fromUtf8(c.scheda));
    ASSERT_EQ(f->GridXXX->Columns().size(), 3);
    EXPECT_EQ(f->GridXXX->Columns()[0].Caption, QString::fromUtf8(c.cod));
    EXPECT_EQ(f->GridXXX->Columns()[1].Caption, QString::fromUtf8(c.tipo));
    EXPECT_EQ(f->GridXXX->Columns()[2].Caption, QString::fromUtf8(c.note));
    EXPECT_EQ(f->Label3->text(), QString::fromUtf8(c.sigla));
    EXPECT_EQ(f->Label1->text(), QString::fromUtf8(c.codice));
    // The text search names the column it stands over: the notes.
    EXPECT_EQ(f->MaskEdBox9->toolTip(), QString::fromUtf8(c.ricerca) + " " + QString::fromUtf8(c.note));
    // The tools still do what they did: the list still orders.
    tool(f, "Ordine Decrescente")->Click();
    EXPECT_EQ(rs(f).RecordCount(), 4);
    chiudi(f);
  }
  // Every line of a glossary has its translation, in the same place in each language.
  for (int n : {9903, 9904, 9905, 9906}) {
    // The Italian text sets the number of lines. A line missing in another language would move the
    // words after it out of place.
    const int lines = int(DizionMsgItaliano(n).split('\n').size());
    for (const char* index : {"2", "3", "4"}) {
      IdxLingua = index;
      EXPECT_EQ(int(msg(n).split('\n').size()), lines) << n << " in column " << index;
    }
  }
  // Put back to Italian, since these are globals and would outlast the test.
  DizUtente = "Default";
  IdxLingua = "1";
}

// ---- Two workstations ------------------------------------------------------------------------

TEST_F(CodiciTest, TheSecondWorkstationOnACodeRowIsRefusedAtOnceNamingTheFirst) {
  // The refusal must come at once: the lock wait is long, the bound a few seconds.
  db::LockWaitMs = 30000;
  // Drained after the wait is changed, so that later connections are opened with the new value and
  // not reused with the former one.
  db::DrainPool();
  frmAXXX* a = apri("Stati Lavorazione");
  ASSERT_TRUE(a);
  vaiA(a, "TIPO = 'LAVO'");
  a->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(a->LockFlag());

  // Both workstations live in this one process: come() changes the current user and machine, while
  // the first editor stays open with the lock it took as ROSSI.
  come("BIANCHI", "PC-MAGAZZINO");
  frmAXXX* b = apri("Stati Lavorazione");
  ASSERT_TRUE(b);
  vaiA(b, "TIPO = 'LAVO'");
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  const auto started = std::chrono::steady_clock::now();
  b->SSTab1->setCurrentIndex(1);
  // Five seconds against a lock wait of thirty: a refusal that first waited for the lock would
  // overrun the bound.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(b->SSTab1->currentIndex(), 0);
  EXPECT_FALSE(b->LockFlag());
  // Nor may it delete the row the first is editing.
  boxes->answer(vbYes, msg(3));
  // The confirmation comes first and the lock is tried after the Yes, so two boxes are queued, in
  // that order.
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  tool(b, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbStatiLav WHERE TIPO = 'LAVO'"), 1);
  // Once the first leaves the record, the second has it.
  elenco(a);
  // Positioned again before opening, so the retry is certain to be on the row the first editor has
  // just left.
  vaiA(b, "TIPO = 'LAVO'");
  b->SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(b->LockFlag());
  elenco(b);
  chiudi(b);
  chiudi(a);
}

// ---- Brands and commercial groups ------------------------------------------------------------

TEST_F(CodiciTest, TheBrandsEditorReceivesTheSupplierPicked) {
  const int supplier = valoreIn("CLIENTI", "SELECT CODICE FROM tbFornitori ORDER BY CODICE LIMIT 1").toInt();
  frmAXXX* f = apri("Marche Articoli");
  ASSERT_TRUE(f);
  // The editor is registered under this key while it is open; the end of the test checks that
  // closing removes it.
  EXPECT_EQ(CollForm.Find("Cinquantqua"), f);
  vaiA(f, "CODICE_MARC = 'SKF'");
  f->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(f->Command1->isEnabled());
  // Set up before the click, because the click does not return until the modal dialog is closed.
  // The handler does the user's part inside it.
  modale([&](QDialog* d) {
    auto* p = qobject_cast<frmSeekCF*>(d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->vrf->text(), QString("54"));
    db::Recordset& list = *p->DatSeekCF->Recordset();
    list.MoveFirst();
    list.Find(QString("CODICE = %1").arg(supplier));
    // Confirms the current row. Without it the dialog would stay open and the click below would
    // not return.
    p->Conferma();
  });
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  // Clears the handler, which holds references to this test's locals.
  modale(nullptr);
  // The pick reaches the field first; the table has it once the list comes back.
  EXPECT_EQ(f->MaskEdBox7->text(), QString::number(supplier));
  elenco(f);
  EXPECT_EQ(valoreIn("VARIE", "SELECT CODICE_CF FROM tbMarche WHERE CODICE_MARC = 'SKF'").toInt(), supplier);
  // Ordering and print wait for the window to close once a record was opened.
  EXPECT_FALSE(tool(f, "Ordine Crescente")->Enabled());
  chiudi(f);
  EXPECT_FALSE(CollForm.Contains("Cinquantqua"));
}

TEST_F(CodiciTest, AFileLongerThanTheColumnIsRefusedWhole) {
  frmAXXX* f = apri("Gruppi Merceologici");
  ASSERT_TRUE(f);
  // A file is chosen for an open record, so on the list the tool is disabled.
  EXPECT_FALSE(tool(f, "Selezione File")->Enabled());
  f->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(f->SchedaAperta());
  EXPECT_TRUE(tool(f, "Selezione File")->Enabled());
  const QVariant key = rs(f).Value("CODICE_MRC");
  // 6 characters, 260 and 4 make a path of 270.
  const QString longPath = "/dati/" + QString(260, 'x') + ".pdf";
  // Replaces the file dialog. The lambda returns longPath by reference to the local, which
  // outlives the editor closed at the end.
  f->ScegliFile = [&](QWidget*) { return longPath; };
  boxes->answer(vbOK, msg(9922));
  tool(f, "Selezione File")->Click();
  // Swapped now but not used until the tool is clicked again, so the check after the return to the
  // list still concerns the long path.
  f->ScegliFile = [&](QWidget*) { return QString("/dati/gruppi/listino.pdf"); };
  elenco(f);
  // Null, not the beginning of the path: a cut path would point to a file that is not the one
  // chosen.
  EXPECT_TRUE(valoreIn("VARIE", "SELECT PATHH FROM tbGrpMrc WHERE CODICE_MRC = $1", {key}).isNull());
  f->SSTab1->setCurrentIndex(1);
  tool(f, "Selezione File")->Click();
  elenco(f);
  EXPECT_EQ(valoreIn("VARIE", "SELECT PATHH FROM tbGrpMrc WHERE CODICE_MRC = $1", {key}).toString(),
            QString("/dati/gruppi/listino.pdf"));
  chiudi(f);
}

}  // namespace
