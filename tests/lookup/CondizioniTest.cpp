// The search-condition dialogs: what each field adds to the condition, and the rows
// each condition selects when the opener puts it behind its WHERE.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "core/engine/Globals.h"
#include "lookup/engine/Condizione.h"
#include "lookup/windows/dialogs/frmSqlABC.h"
#include "lookup/windows/dialogs/frmSqlIP.h"
#include "lookup/windows/dialogs/frmSqlLnc.h"
#include "lookup/windows/dialogs/frmSqlM.h"
#include "lookup/windows/dialogs/frmSqlPrd.h"
#include "platform/db/Pool.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// The three documents are chosen so that the fields divide them differently, which lets a list of
// document numbers show which condition was applied.
class CondizioniTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    AnnoSfx = "24";
    auto mov = connect("MOVIMENT");
    // Dates are text in the order day, month, year: '010524' is 1 May 2024 and sorts before
    // '100324', 10 March, so comparing them as plain text would give wrong ranges. MRN is blank in
    // document 1 and NULL in document 3, and both must count as having none.
    mov->execute(
        "INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CNC, ESTERO, NOTE, LOCALIT_CF, MRN) VALUES "
        "(1, '1', '100324', '200324', 1, 'ROSSI SPA', 0, NULL, 0, 'URGENTE', 'MILANO', ''), "
        "(2, '2', '150324', '300324', 2, 'L''ANGOLO SRL', 1, 'CN', 1, '', 'LYON', '24IT123'), "
        "(3, '3', '200424', '010524', 3, 'BIANCHI A\\B', 0, 'C', 1, 'URGENTISSIMO', 'NIZZA', NULL)");
    // VITE-8 is also the beginning of VITE-80, which separates exact from prefix searches. The
    // percent sign and the backslash are special characters in a LIKE pattern and must be found as
    // ordinary ones.
    mov->execute(
        "INSERT INTO tbMovvOC (NUMERO_DOC, CODICE, CODICE1, CODDS, DESCRIZION, DATACONS, NOTE, ESCL, RUN) VALUES "
        "(1, 'VITE-8', 'V8', 'D-100', 'VITE TE', '200324', 'PRIMA', 0, 0), "
        "(2, 'VITE-80', 'V80', 'D-200', 'VITE L''ANGOLO', '250324', 'SECONDA', 0, 0), "
        "(3, 'DADO', 'D', 'D-300', 'DADO 100%', '010524', 'A\\B', 0, 0)");
    auto cli = connect("CLIENTI");
    // The codes 1 to 3 are the CODICE_CF of the three documents, so a condition on the party type
    // can join the two tables.
    cli->execute("INSERT INTO tbClienti (CODICE, NOMINATIVO, TIPANA, ESTERO, NOTE, LOCALITA) VALUES "
                 "(1, 'ROSSI SPA', 'PF', 0, 'X', 'MILANO'), (2, 'L''ANGOLO SRL', 'AZ', 1, 'Y', 'LYON'), (3, 'BIANCHI', 'AZ', 1, 'Z', 'NIZZA')");
  }
  void TearDown() override {
    db::DrainPool();
    LookupTest::TearDown();
  }
  // Types key by key, so the box's own key handling runs, and leaves the focus in the box.
  static void scrivi(MaskEdBox* b, const QString& text) {
    b->setFocus();
    QTest::keyClicks(b, text);
  }
  // Sends the focus-out event without moving the focus. sendEvent delivers it at once, so the
  // event can live on the stack. The callers then run processEvents before they look at the
  // outcome.
  static void lascia(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
  }
  // The document numbers the condition selects, with the master table the caption
  // asks the opener to add to its FROM list.
  QStringList documenti(const QString& condition, const QString& caption, const char* table = "tbMovOC",
                        const QVariantList& params = {}) {
    QString from = table;
    // The mark "***, " is five characters long, so mid(5) leaves just the table name, which is
    // added to the FROM list after the main table.
    if (caption.startsWith("***, ")) from += ", " + caption.mid(5);
    // The three texts go in with a single arg call, which does not look for placeholders again
    // inside what it has inserted, so percent signs in the condition survive.
    const QString sql = QString("SELECT %1.NUMERO_DOC FROM %2%3 ORDER BY 1").arg(table, from, condition.isEmpty() ? "" : " WHERE " + condition);
    const db::Result r = connect("MOVIMENT")->execute(sql, params);
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0);
    return l;
  }
};

TEST_F(CondizioniTest, TheDocumentDialogSelectsTheDocumentsOfEachField) {
  // In the code box a closing "<" asks for an exact match: "VITE-8<" finds document 1, while
  // "VITE-8" finds document 2 with its VITE-80 as well.
  const struct Case {
    const char* what;
    std::function<void(frmSqlM&)> fill;
    QStringList expected;
  } cases[] = {
      {"not fulfilled", [](frmSqlM& d) { d.Combo1->setCurrentIndex(0); }, {"1", "3"}},
      {"fulfilled or not", [](frmSqlM& d) { d.Combo1->setCurrentIndex(2); }, {"1", "2", "3"}},
      {"C/CN on C takes the empty ones too", [](frmSqlM& d) { d.Combo5->setCurrentIndex(0); }, {"1", "3"}},
      {"article code exact", [](frmSqlM& d) { scrivi(d.MaskEdBox5, "VITE-8<"); }, {"1"}},
      {"article code prefix", [](frmSqlM& d) { scrivi(d.MaskEdBox5, "VITE-8"); }, {"1", "2"}},
      {"second code", [](frmSqlM& d) { d.Check2->setChecked(true); scrivi(d.MaskEdBox5, "V8<"); }, {"1"}},
      {"document date", [](frmSqlM& d) { d.Opt13->setChecked(true); scrivi(d.MaskEdBox2, "010324"); scrivi(d.MaskEdBox4, "310324"); }, {"1", "2"}},
      {"delivery date of the header", [](frmSqlM& d) { d.Opt7->setChecked(true); scrivi(d.MaskEdBox2, "250324"); scrivi(d.MaskEdBox4, "310524"); }, {"2", "3"}},
      {"delivery date of the rows", [](frmSqlM& d) {
         // Check1 moves the range from the header's delivery date to that of the rows. Document 2
         // has a row for 25 March, inside 21 to 26 March, although its header says 30 March.
         d.Opt7->setChecked(true);
         d.Check1->setChecked(true);
         scrivi(d.MaskEdBox2, "210324");
         scrivi(d.MaskEdBox4, "260324");
       }, {"2"}},
      {"party name with an apostrophe", [](frmSqlM& d) { scrivi(d.MaskEdBox3, "L'ANG"); }, {"2"}},
      {"party name with a backslash", [](frmSqlM& d) { scrivi(d.MaskEdBox3, "BIANCHI A\\"); }, {"3"}},
      {"notes of the header", [](frmSqlM& d) { d.Opt6->setChecked(true); scrivi(d.MaskEdBox1, "URG"); }, {"1", "3"}},
      {"town of the header", [](frmSqlM& d) { d.Opt16->setChecked(true); scrivi(d.MaskEdBox1, "IZZ"); }, {"3"}},
      {"row description with a percent sign", [](frmSqlM& d) { scrivi(d.MaskEdBox12, "DADO 100"); }, {"3"}},
      {"no M.R.N.", [](frmSqlM& d) { scrivi(d.MaskEdBox13, "24"); d.Check4->setChecked(true); }, {"1", "3"}},
      {"M.R.N.", [](frmSqlM& d) { scrivi(d.MaskEdBox13, "24IT"); }, {"2"}},
      {"foreign", [](frmSqlM& d) { d.Combo2->setCurrentIndex(1); }, {"2", "3"}},
      {"party type and foreign", [](frmSqlM& d) { scrivi(d.MaskEdBox6, "AZ"); d.Combo2->setCurrentIndex(1); }, {"2", "3"}},
      {"party type and notes", [](frmSqlM& d) {
         // The type AZ leaves parties 2 and 3, and "URG" leaves documents 1 and 3, so document 3
         // remains. tbClienti has a NOTE column too, holding 'Z' for party 3, so the condition
         // must mean the document's notes.
         scrivi(d.MaskEdBox6, "AZ");
         d.Opt6->setChecked(true);
         scrivi(d.MaskEdBox1, "URG");
       }, {"3"}},
      {"party type and town", [](frmSqlM& d) {
         scrivi(d.MaskEdBox6, "AZ");
         d.Opt16->setChecked(true);
         scrivi(d.MaskEdBox1, "LYO");
       }, {"2"}},
      {"nothing", [](frmSqlM&) {}, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for every case, so no field carries over into the next.
    frmSqlM d;
    d.Tag = "6";
    d.vrf->setText("6");
    d.SpcTB = "OC";
    d.show();
    c.fill(d);
    // F2 goes to the box being typed in, as it would from the keyboard. Without a focus widget the
    // dialog itself receives the key.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&d), Qt::Key_F2);
    EXPECT_EQ(d.Tag, QString("6"));
    EXPECT_FALSE(d.isVisible());
    // The dialog's result comes in three parts that belong together: the condition in the Tag, its
    // values in Parametri, and in the caption the table to join, if there is one.
    EXPECT_EQ(documenti(d.ActiveBarPrc->Tag, d.windowTitle(), "tbMovOC", d.Parametri()), c.expected) << d.ActiveBarPrc->Tag.toStdString();
    // What was typed reaches the server as values only, never in the statement's text.
    EXPECT_FALSE(d.ActiveBarPrc->Tag.contains(QRegularExpression("'[^']+'"))) << d.ActiveBarPrc->Tag.toStdString();
  }
}

TEST_F(CondizioniTest, APartyTypeInASupplierListJoinsTheSuppliers) {
  frmSqlM d;
  d.Tag = "7";
  d.SpcTB = "OC";
  // With Cmd31 off and Cmd32 on, the party type is looked up among the suppliers, and the caption
  // names tbfornitori as the table to join.
  d.Cmd31->setEnabled(false);
  d.Cmd32->setEnabled(true);
  d.show();
  scrivi(d.MaskEdBox6, "AZ");
  d.Conferma();
  EXPECT_TRUE(d.windowTitle().startsWith("***, "));
  EXPECT_TRUE(d.windowTitle().contains("tbfornitori", Qt::CaseInsensitive)) << d.windowTitle().toStdString();
}

TEST_F(CondizioniTest, DatesAreCheckedByTheConfirmWhereverTheFocusIs) {
  frmSqlM d;
  d.Tag = "6";
  d.SpcTB = "OC";
  d.Opt13->setChecked(true);
  d.show();
  // F2 while the focus is still in the first date: the second is taken from it.
  scrivi(d.MaskEdBox2, "150324");
  QTest::keyClick(d.MaskEdBox2, Qt::Key_F2);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.Parametri(), QVariantList({"150324", "150324"}));
  EXPECT_EQ(documenti(d.ActiveBarPrc->Tag, d.windowTitle(), "tbMovOC", d.Parametri()), QStringList({"2"}));

  // The first date after the second: message 268, nothing handed over.
  d.ActiveBarPrc->Tag.clear();
  d.show();
  // The dialog is shown again with the earlier dates still in its boxes, so they are emptied
  // before typing.
  d.MaskEdBox2->clear();
  d.MaskEdBox4->clear();
  scrivi(d.MaskEdBox2, "200324");
  scrivi(d.MaskEdBox4, "100324");
  boxes->answer(vbOK, msg(268));
  QTest::keyClick(d.MaskEdBox4, Qt::Key_F2);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.ActiveBarPrc->Tag.isEmpty());

  // A date that is none: message 222.
  d.MaskEdBox4->clear();
  // There is no day 32 and no month 13. The first date is still the valid 200324, so the message
  // concerns the second.
  scrivi(d.MaskEdBox4, "321324");
  boxes->answer(vbOK, msg(222));
  QTest::keyClick(d.MaskEdBox4, Qt::Key_F2);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.ActiveBarPrc->Tag.isEmpty());
}

TEST_F(CondizioniTest, TheRowsDialogSelectsTheRowsAndStartsAfreshEachTime) {
  // One shared dialog serves all the cases here, which is why the loop empties the boxes and sets
  // the Tag before each show.
  frmSqlABC& d = *frmSqlABC::Istanza();
  const struct Case {
    const char* what;
    std::function<void()> fill;
    QStringList expected;
  } cases[] = {
      {"code", [&] { scrivi(d.MaskEdBox1, "VITE"); }, {"1", "2"}},
      {"drawing code", [&] { scrivi(d.MaskEdBox66, "D-3"); }, {"3"}},
      {"description with an apostrophe", [&] { scrivi(d.MaskEdBox2, "VITE L'"); }, {"2"}},
      {"one delivery date searches that day", [&] {
         // The opener enables the dates of rows that have them.
         d.MaskEdBox9->setEnabled(true);
         d.MaskEdBox10->setEnabled(true);
         scrivi(d.MaskEdBox9, "250324");
         // Leaving the first date copies it into the second. The range 250324 to 250324 then finds
         // the row of document 2.
         lascia(d.MaskEdBox9);
         QApplication::processEvents();
         EXPECT_EQ(d.MaskEdBox10->ClipText(), QString("250324"));
       }, {"2"}},
      {"notes with a backslash", [&] {
         // The further boxes take text once "Flag" is on.
         EXPECT_FALSE(d.MaskEdBox7->isEnabled());
         d.ActiveBar31->Bands("Principale")->Tools("Flag")->Click();
         scrivi(d.MaskEdBox7, "A\\");
       }, {"3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (MaskEdBox* b : d.findChildren<MaskEdBox*>()) b->clear();
    d.Tag = "Ricerca";
    d.show();
    c.fill();
    d.ActiveBar31->Bands("Principale")->Tools("Conferma")->Click();
    EXPECT_FALSE(d.isVisible());
    // This dialog writes the values into apsql itself, so no parameters are passed, and without a
    // caption tbMovvOC is the only table.
    EXPECT_EQ(documenti(d.apsql, QString(), "tbMovvOC"), c.expected) << d.apsql.toStdString();
  }
  d.Unload();
  // The reference d is dead from here on, since it names the object being deleted.
  delete &d;
}

TEST_F(CondizioniTest, TheProductionDialogsGiveTheirPieces) {
  {
    frmSqlIP d;
    d.Tag = "Condizioni ...";
    d.show();
    d.Conferma();
    EXPECT_EQ(d.ActiveBarPrc->Tag, QString("(DATAF IS NULL OR RTrim(DATAF) = '') AND ASSIEME = 0"));
  }
  {
    frmSqlIP d;
    // The Tag set by the opener decides the pieces: with this one the condition on DATAF is left
    // out.
    d.Tag = "Condizioni Pianif.";
    d.show();
    d.Conferma();
    EXPECT_EQ(d.ActiveBarPrc->Tag, QString("ASSIEME = 0"));
    d.show();
    d.Check2->setChecked(true);
    scrivi(d.MaskEdBox5, "B");
    scrivi(d.MaskEdBox6, "A");
    // A range from B to A is refused, so the dialog stays open and the Tag keeps the text of the
    // confirm before.
    boxes->answer(vbOK, msg(269));
    d.Conferma();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ActiveBarPrc->Tag, QString("ASSIEME = 0"));
    d.MaskEdBox6->clear();
    d.Conferma();
    // Open upwards: the second comparison has no characters to compare.
    EXPECT_EQ(d.ActiveBarPrc->Tag, Condizione::Intervallo("CODART", "B", ""));
  }
  {
    connect("PRODUZ")->execute("INSERT INTO tbLanc (CODLANC, DESCRLANC, DATACONS, STATO, DEPOSITO) VALUES "
                               "(1, 'PRIMO', '100324', 0, 0), (2, 'SECONDO', '200324', 1, 1), (3, 'TERZO', '', 1, 0)");
    const auto lanci = [&](const QString& condition) {
      const db::Result r = connect("PRODUZ")->execute("SELECT CODLANC FROM tbLanc" + (condition.isEmpty() ? QString() : " WHERE " + condition) +
                                                      " ORDER BY 1");
      QStringList l;
      for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0);
      return l;
    };
    frmSqlLnc d;
    d.Tag = "Ricerca di Lanci";
    d.show();
    scrivi(d.MaskEdBox1, "010324");
    lascia(d.MaskEdBox1);
    QApplication::processEvents();
    EXPECT_EQ(d.MaskEdBox3->ClipText(), QString("010324"));
    // The copy was made on leaving the first date, so emptying the second afterwards leaves the
    // first standing alone.
    d.MaskEdBox3->setFocus();
    d.MaskEdBox3->clear();
    d.Conferma();
    EXPECT_EQ(d.ActiveBarPrc->Tag, QString());  // one date alone: no date piece
    d.show();
    d.MaskEdBox1->clear();
    d.MaskEdBox3->clear();
    d.Combo1->setCurrentIndex(1);
    d.Conferma();
    EXPECT_EQ(lanci(d.ActiveBarPrc->Tag), QStringList({"2", "3"}));
    d.show();
    // SetText fills both dates without any typing. The state chosen before still applies: lots 2
    // and 3 have state 1, but lot 3 has no date, so lot 2 is left.
    d.MaskEdBox1->SetText("150324");
    d.MaskEdBox3->SetText("310324");
    d.Conferma();
    EXPECT_EQ(lanci(d.ActiveBarPrc->Tag), QStringList({"2"}));
  }
  {
    frmSqlLnc d;
    d.Tag = "Ricerca di Rilevam.";
    // Removing the first entry moves the others up by one. Index 0 must now give STATO = 1, so the
    // value cannot be the bare index.
    d.Combo1->removeItem(0);
    d.show();
    d.Combo1->setCurrentIndex(0);
    d.Conferma();
    EXPECT_EQ(d.ActiveBarPrc->Tag, QString("STATO = 1"));
  }
  {
    frmSqlPrd d;
    d.Tag = "Condizioni";
    d.show();
    // Entry 4 adds no condition at all, whereas entry 2 below gives STATO <= 1. This dialog hands
    // over its result in the text of Cmd1.
    d.Combo1->setCurrentIndex(4);
    d.Conferma();
    EXPECT_EQ(d.Cmd1->text(), QString());
    d.show();
    d.Combo1->setCurrentIndex(2);
    scrivi(d.MaskEdBox2, "D'ANGELO");
    d.Conferma();
    // Uguale builds the expected comparison, so the apostrophe in the name is written by the same
    // rules on both sides.
    EXPECT_EQ(d.Cmd1->text(), QString("STATO <= 1 AND ") + Condizione::Uguale("NOMINATIVO", "D'ANGELO"));
  }
}

}  // namespace
