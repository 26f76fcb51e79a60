// The warehouse causes: the reserved causes every installation has, the window as a
// document's picker (SceltaCausMag) and in its maintenance, and the copy of a cause
// into a head (ElabCausMag).
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "lookup/windows/Chiamanti.h"
#include "parties/windows/ElabCausMag.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/frmSttpV.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/FakeMain.h"
#include "warehouse/windows/frmCausali/frmCausali.h"

using namespace morvo;

namespace {

// Gives each case an order head in tbMovOC standing on cause 5, with `head` open on that row. The
// cases change `head` in memory and read the table again by `order` to tell a copied cause from a
// saved one.
class CausaliTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    fake = new test::FakeMain;
    CollForm.Add(fake, "Zero");
    // The head starts as 5, VENDITA, S, C, 0, the values the cases compare with; RETURNING gives
    // the document number the database chose.
    order = valoreIn("MOVIMENT",
                     "INSERT INTO tbMovOC (NUMERO, DATA, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT) "
                     "VALUES ('1', '150324', 5, 'VENDITA', 'S', 'C', 0) RETURNING NUMERO_DOC")
                .toInt();
    head = std::make_shared<db::Recordset>();
    head->Open(QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(order), InfoCatalogo("MOVIMENT"));
  }
  void TearDown() override {
    // The hook and the registered opener are program-wide, so they are cleared here or the next
    // case would inherit them.
    SetModalHook(nullptr);
    ApreSceltaCausMag = nullptr;
    head.reset();
    // The collection is emptied while the form it points to still exists, and the form is deleted
    // after that.
    CollForm.Clear();
    delete fake;
    SatellitiTest::TearDown();
  }
  // Reads one column of the whole list by row number, counting from 1. The cases check the current
  // row after calling it, so it must not move the recordset.
  static QStringList righe(DataControl* dc, const char* column) {
    QStringList l;
    db::Recordset& rs = *dc->Recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex(column)).toString();
    return l;
  }
  // Joins the five cause columns of the head, so that one comparison covers them. A NULL and an
  // empty text look the same here; a case that cares must ask isNull itself.
  QString causaTesta() const {
    return QString("%1|%2|%3|%4|%5")
        .arg(head->Value("CODICE_CAUS").toString(), head->Value("DESC_CAUS").toString(), head->Value("TIPO_CAUS").toString(),
             head->Value("CLFR_CAUS").toString(), head->Value("CNT").toString());
  }
  // Adds a cause straight into the table, past the window, and gives its new code. A null `desc`
  // is stored as NULL, while an empty text would stay a text.
  int causa(const QString& desc, const QString& type, const QString& side) {
    return valoreIn("VARIE", "INSERT INTO tbCausaliMg (DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES ($1, $2, $3) RETURNING CODICE_CAUS",
                    {desc.isNull() ? QVariant() : QVariant(desc), type, side})
        .toInt();
  }
  test::FakeMain* fake = nullptr;
  int order = 0;
  std::shared_ptr<db::Recordset> head;
};

// ---- The reserved causes -------------------------------------------------------------------

TEST_F(CausaliTest, EveryInstallationHasTheReservedCausesWithTheTypeAndSubjectThePostingsTake) {
  // `tipoLato` is TIPOLOGIA followed by CLIENT_FORN: cause 5 is "SC", type S and side C. In SQL a
  // NULL in either column makes the joined value NULL, so a half-filled cause does not match.
  struct Causa {
    int codice;
    const char* tipoLato;
  };
  // Loads and unloads of suppliers, customers and production, the orders, the
  // inventory, the subcontract unload the order schedule takes, the sales causes.
  for (const Causa& c : {Causa{1, "C_"}, Causa{2, "SF"}, Causa{3, "CF"}, Causa{5, "SC"}, Causa{8, "SC"}, Causa{9, "XF"},
                         Causa{10, "XC"}, Causa{11, "S_"}, Causa{12, "C_"}, Causa{14, "CC"}, Causa{16, "CO"}, Causa{18, "SO"},
                         Causa{20, "C_"}, Causa{22, "SC"}, Causa{25, "XC"}, Causa{26, "SF"}, Causa{27, "P_"}}) {
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(valoreIn("VARIE", "SELECT TIPOLOGIA || CLIENT_FORN FROM tbCausaliMg WHERE CODICE_CAUS = $1", {c.codice}).toString(),
              QString(c.tipoLato));
  }
  // Causes 9 and 25, both of type X in the list above, must both carry CNT = 1, hence the exact 2.
  EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg WHERE CODICE_CAUS IN (9, 25) AND CNT = 1"), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg WHERE CAUSVEND = 1 AND NOT (TIPOLOGIA = 'S' AND CLIENT_FORN IN ('C', 'O'))"), 0);
  // The firm's own causes come after them.
  EXPECT_GT(causa("NUOVA", "C", "F"), 28);
}

// ---- The picker ----------------------------------------------------------------------------

TEST_F(CausaliTest, ThePickerListsTheTypeStandsOnTheHeadsCauseAndCopiesThePickUnsaved) {
  // The steps are handed over before SceltaCausMag is called, because that call returns only when
  // the modal window has closed.
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmCausali*>(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tag, QString("Causali di Magazzino"));
    EXPECT_EQ(f->windowTitle(), msg(1453));
    // A picker offers no card: the second tab is hidden here, while the maintenance case below
    // expects it visible.
    EXPECT_FALSE(f->SSTab1->TabVisible(1));
    EXPECT_FALSE(f->Strumento("Cancella")->Visible());
    EXPECT_FALSE(f->Strumento("Stampa")->Visible());
    // In the picker the "Nuovo" tool takes the current row instead of adding a cause, so it has
    // another caption.
    EXPECT_EQ(f->Strumento("Nuovo")->Caption(), msg(953));
    EXPECT_EQ(f->StrAdo0, QString("CODICE_CAUS, CNT, DESC_CAUS, TIPOLOGIA, CLIENT_FORN"));
    // Only unloads, and the head's cause is the current row.
    for (const QString& t : righe(f->DatCaus, "TIPOLOGIA")) EXPECT_EQ(t, QString("S"));
    EXPECT_EQ(f->DatCaus->Recordset()->Value("CODICE_CAUS").toInt(), 5);
    // A search keeps to the type: the load "INVENTARIO INIZIALE" is not offered.
    digita(f->MaskEdBox2, "IN");
    EXPECT_EQ(righe(f->DatCaus, "CODICE_CAUS"), QStringList{"26"});
    f->Strumento("Nuovo")->Click();  // the confirmation
  });
  EXPECT_EQ(SceltaCausMag(new frmCausali, nullptr, head.get(), "S"), 0);
  // The whole cause is replaced together: 5 becomes 26 and side C becomes F, with the description
  // of the new cause. The type stays S because the list held nothing else.
  EXPECT_EQ(causaTesta(), QString("26|INVIO C/LAVORAZIONE|S|F|0"));
  // The caller saves the head.
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT CODICE_CAUS FROM tbMovOC WHERE NUMERO_DOC = $1", {order}).toInt(), 5);
}

// Back on the picker, the list shows what another workstation added meanwhile, still
// on the row it was on.
TEST_F(CausaliTest, ThePickerReadsTheListAgainWhenItIsActivatedKeepingItsRow) {
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmCausali*>(d);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->DatCaus->Recordset()->Value("CODICE_CAUS").toInt(), 5);
    const QStringList before = righe(f->DatCaus, "DESC_CAUS");
    // The row is added on the database while the window is open, so the list read at opening
    // cannot contain it.
    causa("RESO ALTRA POSTAZIONE", "S", "C");
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the activation before it returns, so the list read on the next line is
    // already the new one.
    QApplication::sendEvent(f, &activate);
    const QStringList after = righe(f->DatCaus, "DESC_CAUS");
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(after.contains("RESO ALTRA POSTAZIONE"));
    EXPECT_EQ(f->DatCaus->Recordset()->Value("CODICE_CAUS").toInt(), 5);
    f->reject();
  });
  EXPECT_EQ(SceltaCausMag(new frmCausali, nullptr, head.get(), "S"), -1);  // cancelled
}

TEST_F(CausaliTest, ACancelAnEmptyListAndAnEmptyCauseRecordsetLeaveTheHeadAsItWas) {
  const QString before = causaTesta();
  // Esc.
  modale([&](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  // The result tells the caller whether to go on: 0 for a cause copied, -1 for a head left alone.
  EXPECT_EQ(SceltaCausMag(new frmCausali, nullptr, head.get(), "S"), -1);
  EXPECT_EQ(causaTesta(), before);
  // A type no cause has: the confirmation on the empty list writes nothing, and says nothing.
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmCausali*>(d);
    EXPECT_EQ(f->DatCaus->Recordset()->RecordCount(), 0);
    f->Strumento("Nuovo")->Click();
  });
  // Confirming with no row to take ends in -1, the same result as a cancel, so the caller needs no
  // separate case for it.
  EXPECT_EQ(SceltaCausMag(new frmCausali, nullptr, head.get(), "Z"), -1);
  EXPECT_EQ(causaTesta(), before);
  // ElabCausMag on a recordset at its end: message 254, nothing copied.
  db::Recordset none;
  none.Open("SELECT * FROM tbCausaliMg WHERE CODICE_CAUS = 0", InfoCatalogo("VARIE"));
  // The answer is queued before the call that shows the box. The pending count of 0 afterwards
  // proves that message 254 really appeared and used it.
  boxes->answer(vbOK, msg(254));
  EXPECT_EQ(ElabCausMag(*head, none), -1);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(causaTesta(), before);
}

TEST_F(CausaliTest, ACauseWithoutDescriptionGivesTheHeadAnEmptyTextThroughTheRegisteredOpener) {
  const int code = causa(QString(), "C", "F");
  // CNT is set to 1 because the head starts at 0: the copied flag can then be told from the old
  // one.
  eseguiIn("VARIE", "UPDATE tbCausaliMg SET CNT = 1 WHERE CODICE_CAUS = $1", {code});
  // Fills the program-wide ApreSceltaCausMag, through which the picker is opened below without
  // naming its window class.
  RegistraCausali();
  ASSERT_TRUE(bool(ApreSceltaCausMag));
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmCausali*>(d);
    ASSERT_TRUE(f);
    // The picker opens on the head's cause where it can, so the case goes to the new one itself;
    // the assertion that follows checks that the last row is the one meant.
    f->DatCaus->Recordset()->MoveLast();
    ASSERT_EQ(f->DatCaus->Recordset()->Value("CODICE_CAUS").toInt(), code);
    // F2 confirms the current row as the click on "Nuovo" does in the picker case above.
    QTest::keyClick(f, Qt::Key_F2);
  });
  EXPECT_EQ(ApreSceltaCausMag(nullptr, *head, "C"), 0);
  // NULL has to be excluded apart, because the joined text below would show an empty field for it
  // too.
  ASSERT_FALSE(head->Value("DESC_CAUS").isNull());
  EXPECT_EQ(causaTesta(), QString("%1||C|F|1").arg(code));
}

TEST_F(CausaliTest, TheSearchTakesTheTypedTextAsItselfWhateverApostrophe) {
  // Each text with a LIKE wildcard or escape has a decoy beside it. Taken as a pattern, "50%"
  // would also find "500 SCONTO" and "A_" would also find "AXB"; taken as typed, each finds one
  // row.
  for (const char* d : {"50% SCONTO", "500 SCONTO", "A_B", "AXB", "C\\D", "CXD"}) causa(d, "S", "C");
  // The stored description has the typographic apostrophe U+2019, while the case types the plain
  // one of the keyboard. The two must match.
  causa(QString("L") + QChar(0x2019) + "ACQUA", "C", "_");
  struct Caso {
    const char* typed;
    QStringList found;
  } casi[] = {{"50%", {"50% SCONTO"}}, {"A_", {"A_B"}}, {"C\\", {"C\\D"}}, {"L'AC", {QString("L") + QChar(0x2019) + "ACQUA"}},
              {"VEND", {"VENDITA"}}};
  for (const Caso& c : casi) {
    QStringList found;
    modale([&](QDialog* d) {
      auto* f = qobject_cast<frmCausali*>(d);
      digita(f->MaskEdBox2, QString::fromUtf8(c.typed));
      // The rows are copied out before the window closes and compared after VisCausali has
      // returned.
      found = righe(f->DatCaus, "DESC_CAUS");
      f->reject();
    });
    // The maintenance list is not limited to a type, so the S causes and the C cause with the
    // apostrophe are searched together.
    VisCausali(new frmCausali);
    EXPECT_EQ(found, c.found) << c.typed;
  }
}

// ---- The maintenance -------------------------------------------------------------------------

TEST_F(CausaliTest, ANewCauseIsTheRowItsInsertGaveEvenWithAnotherWorkstationAddingOne) {
  // Another workstation's new cause, not yet described: the same placeholder.
  const int other = causa("NUOVO", QString(), QString());
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmCausali*>(d);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->SSTab1->TabVisible(1));
    f->Strumento("Nuovo")->Click();
    ASSERT_TRUE(f->SchedaAperta());
    EXPECT_TRUE(f->LockFlag());
    const int code = f->DatCaus->Recordset()->Value("CODICE_CAUS").toInt();
    // Two rows now carry the same placeholder text. The card must stand on the one its own insert
    // gave, whose code is higher than that of the row added before.
    EXPECT_GT(code, other);
    // While the new card is open the list holds that row alone; the next case checks that the full
    // list comes back.
    EXPECT_EQ(f->DatCaus->Recordset()->RecordCount(), 1);
    EXPECT_EQ(f->focusWidget(), f->MaskEdBox1);
    for (const char* t : {"Nuovo", "Cancella", "Stampa"}) EXPECT_FALSE(f->Strumento(t)->Enabled()) << t;
    for (QWidget* w : std::initializer_list<QWidget*>{f->MaskEdBox1, f->Combo1, f->Combo2}) EXPECT_TRUE(w->isEnabled());
    scrivi(f->MaskEdBox1, "VENDITA AL BANCO");
    lascia(f->MaskEdBox1);
    f->Combo1->setCurrentText("S");
    // Qt emits activated only for a choice made by the user, not for setCurrentText, so the signal
    // is sent by hand for the window to react.
    emit f->Combo1->activated(f->Combo1->currentIndex());
    // Type S alone does not open the sales flag: it becomes available when the side is C as well,
    // as checked after the second combo.
    EXPECT_FALSE(f->Check2->isEnabled());
    f->Combo2->setCurrentText("C");
    emit f->Combo2->activated(f->Combo2->currentIndex());
    EXPECT_TRUE(f->Check2->isEnabled());
    lascia(f->Combo1);
    lascia(f->Combo2);
    f->Check2->click();
    lascia(f->Check2);
    // Going back to the list tab is what closes the card. The pending events must run before the
    // lock and the tools are checked.
    f->SSTab1->setCurrentIndex(0);
    eventi();
    EXPECT_FALSE(f->LockFlag());
    EXPECT_TRUE(f->Strumento("Nuovo")->Enabled());
    // The four columns are joined in order: VENDITA AL BANCO, S, C and the flag 1. This shows that
    // each field left was written to the row.
    EXPECT_EQ(valoreIn("VARIE", "SELECT DESC_CAUS || TIPOLOGIA || CLIENT_FORN || CAUSVEND FROM tbCausaliMg WHERE CODICE_CAUS = $1",
                       {code})
                  .toString(),
              QString("VENDITA AL BANCOSC1"));
    f->reject();
  });
  VisCausali(new frmCausali);
  // The other workstation's row is left alone.
  EXPECT_EQ(valoreIn("VARIE", "SELECT DESC_CAUS FROM tbCausaliMg WHERE CODICE_CAUS = $1", {other}).toString(), QString("NUOVO"));
}

// "Nuovo" and back to the list with nothing typed: the cause goes, asking nothing, and
// the list (which showed the new cause alone) has its causes again, on the one it stood
// on; a type chosen from its list keeps the cause.
TEST_F(CausaliTest, ANewCauseLeftUntouchedGoesAndTheListIsAsBeforeOneWithATypeStays) {
  for (bool tipo : {false, true}) {
    // Counted afresh in each pass, because the second pass leaves one cause more in the table.
    const int prima = conta("SELECT count(*) FROM tbCausaliMg");
    int code = 0;
    modale([&](QDialog* d) {
      auto* f = qobject_cast<frmCausali*>(d);
      ASSERT_TRUE(f);
      // The case stands on the last row, so that coming back to it cannot be confused with a list
      // that merely opens on its first row.
      f->DatCaus->Recordset()->MoveLast();
      const QStringList cause = righe(f->DatCaus, "CODICE_CAUS");
      const QVariant stava = f->DatCaus->Recordset()->Value("CODICE_CAUS");
      f->Strumento("Nuovo")->Click();
      ASSERT_TRUE(f->SchedaAperta());
      code = f->DatCaus->Recordset()->Value("CODICE_CAUS").toInt();
      EXPECT_EQ(f->DatCaus->Recordset()->RecordCount(), 1);
      // Choosing a type is the only difference between the passes, so it alone decides whether the
      // cause is kept.
      if (tipo) {
        f->Combo1->setCurrentText("C");
        emit f->Combo1->activated(f->Combo1->currentIndex());
        lascia(f->Combo1);
      }
      f->SSTab1->setCurrentIndex(0);
      eventi();
      EXPECT_FALSE(f->SchedaAperta());
      if (!tipo) {
        EXPECT_EQ(righe(f->DatCaus, "CODICE_CAUS"), cause);
        EXPECT_EQ(f->DatCaus->Recordset()->Value("CODICE_CAUS"), stava);
      }
      f->reject();
    });
    VisCausali(new frmCausali);
    // A failed ASSERT inside the lambda leaves the lambda only, not the test. A code still 0 shows
    // that the steps did not get as far as the new cause.
    ASSERT_NE(code, 0);
    // With nothing typed the count is back to `prima`; with a type it is `prima` + 1, and the next
    // line checks that the extra row is this one with its type saved.
    EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg"), prima + (tipo ? 1 : 0)) << tipo;
    EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg WHERE CODICE_CAUS = $1 AND TIPOLOGIA = 'C'", {code}), tipo ? 1 : 0) << tipo;
  }
}

TEST_F(CausaliTest, AReservedCauseKeepsItsDescriptionTypeAndSubjectAndIsNeverDeleted) {
  const int own = causa("RESO IN GARANZIA", "C", "C");
  // Moves the list to a cause by its code, starting from the first row so that the order of the
  // calls does not matter. The window works on the current row, so this comes before each delete
  // or card.
  auto apri = [&](frmCausali* f, int code) {
    db::Recordset& rs = *f->DatCaus->Recordset();
    rs.MoveFirst();
    rs.Find(QString("CODICE_CAUS = %1").arg(code));
    ASSERT_FALSE(rs.Eof());
  };
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmCausali*>(d);
    ASSERT_TRUE(f);
    // Deleting 28 is refused; 29 on is asked.
    eseguiIn("VARIE", "INSERT INTO tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (28, 'RISERVATA', 'C', '_')");
    // Row 28 was inserted behind the window's back, so the list is read again before it can be
    // found.
    f->DatCaus->Refresh();
    apri(f, 28);
    boxes->answer(vbOK, msg(119));
    f->Strumento("Cancella")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    apri(f, own);
    // Answering No must keep the row; the same question is then answered Yes, so both ways out of
    // it are covered.
    boxes->answer(vbNo, msg(3));
    f->Strumento("Cancella")->Click();
    EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg WHERE CODICE_CAUS = $1", {own}), 1);
    apri(f, own);
    boxes->answer(vbYes, msg(3));
    f->Strumento("Cancella")->Click();
    // Two rows matched before the deletions. One is left, and the next line shows that it is 28,
    // so the firm's own cause is the one that went.
    EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg WHERE CODICE_CAUS IN (28, $1)", {own}), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM tbCausaliMg WHERE CODICE_CAUS = 28"), 1);
    // The card of a reserved cause: only the inverse flag, inventory, document type and notes.
    struct Caso {
      int code;
      bool service;
      bool fields, sales;
    } casi[] = {{5, false, false, true}, {3, false, false, false}, {3, true, true, false}};
    // Cause 5 is S and C, so its sales flag is open although its fields are locked. Cause 3 is C
    // and F, so the flag stays shut, even when service mode opens the description, type and side.
    for (const Caso& c : casi) {
      SCOPED_TRACE(c.code);
      UtService = c.service;
      apri(f, c.code);
      ASSERT_TRUE(f->ApriScheda(false));
      EXPECT_TRUE(f->LockFlag());
      for (QWidget* w : std::initializer_list<QWidget*>{f->MaskEdBox1, f->Combo1, f->Combo2}) EXPECT_EQ(w->isEnabled(), c.fields);
      for (QWidget* w : std::initializer_list<QWidget*>{f->Check1, f->Check3, f->MaskEdBox7, f->Text1}) EXPECT_TRUE(w->isEnabled());
      EXPECT_EQ(f->Check2->isEnabled(), c.sales);
      // The card is closed in each round so that its lock is let go before the next cause is
      // opened.
      ASSERT_TRUE(f->ChiudiScheda());
      EXPECT_FALSE(f->LockFlag());
    }
    // UtService is program-wide, so it is put back before the window closes and later cases run as
    // an ordinary user.
    UtService = false;
    f->reject();
  });
  VisCausali(new frmCausali);
}

TEST_F(CausaliTest, ThePrintPreviewsEveryCauseWithItsTypeAndFlags) {
  bool ok = false;
  // The report definitions must be in the print folder before the preview is asked for.
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  causa("ZZ PROVA STAMPA", "S", "C");
  QString file, text;
  // Starts at -1 so that a preview that did not open differs from one with no rows.
  int rows = -1;
  modale([&](QDialog* d) {
    // The same steps serve two windows. The click on "Stampa" in frmCausali opens the preview,
    // which enters this lambda a second time and takes this branch; the outer run goes on once the
    // preview has closed.
    if (auto* w = qobject_cast<frmSttpV*>(d)) {
      file = w->Text1->text();
      const report::Document& doc = w->CARViewer1->document();
      rows = doc.rows;
      // The drawn texts are gathered from every page while the viewer still exists, since its
      // document is only referred to here.
      for (const report::Page& p : doc.pages)
        for (const report::Op& op : p.ops)
          if (op.kind == report::Op::Text) text += op.text + "\n";
      w->close();
      return;
    }
    auto* f = qobject_cast<frmCausali*>(d);
    ASSERT_TRUE(f);
    f->Strumento("Stampa")->Click();
    f->reject();
  });
  VisCausali(new frmCausali);
  EXPECT_EQ(file, (PathStampe + "CausMag.rpt").toLower());
  // The preview must hold as many rows as the table, reserved causes and the one just added alike.
  EXPECT_EQ(rows, conta("SELECT count(*) FROM tbCausaliMg"));
  for (const char* t : {"Causali di Magazzino", "ZZ PROVA STAMPA", "INVIO C/LAVORAZIONE"})
    EXPECT_TRUE(text.contains(t)) << t << "\n" << text.toStdString();
}

}  // namespace
