// The production calendars' window: a new calendar with its weekends, a day marked and
// unmarked, the calendars that stay, the description and the hours.
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "engineering/windows/VisIngegneria.h"
#include "engineering/windows/frmCalend.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

class CalendariTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    ASSERT_EQ(VisCalend(nullptr, QString(), &w), 0);
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    chiudi(w);
    IngegneriaTest::TearDown();
  }
  int conta(const QString& sql, const QVariantList& p = {}) const { return valoreIn("PRODUZ", sql, p).toInt(); }
  QColor colore() const {
    QTableWidgetItem* i = w->FGridCal->currentItem();
    return i ? i->background().color() : QColor();
  }
  frmCalend* w = nullptr;
};

TEST_F(CalendariTest, ANewCalendarHoldsTheWorkingYearsWeekendsAndADayIsMarkedAndUnmarked) {
  // The working date's month is shown, March 2024: five week rows from Friday.
  EXPECT_TRUE(w->Text1->text().endsWith(" 2024")) << w->Text1->text().toStdString();
  EXPECT_EQ(w->VScroll1->value(), 3);
  EXPECT_EQ(w->FGridCal->rowCount(), 5);
  EXPECT_EQ(w->FGridCal->item(0, 4)->text(), QString("1"));

  boxes->answer(vbYes, msg(3));
  ASSERT_EQ(w->ElabNuovo(), 0);
  const int cal = w->Calendario().toInt();
  ASSERT_GT(cal, 2);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT DESCRIZION || ORAAM1 || ORAAM2 || ORAPM1 || ORAPM2 FROM tbCalend WHERE CODICE = $1", {cal}).toString(),
            QString("NUOVO08.3012.3014.0018.00"));
  // Exactly the Saturdays and Sundays of 2024, with the calendar's hours.
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = $1", {cal}), 104);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND (TIPO <> 1 OR ORAPM2 <> '18.00' OR "
                  "extract(isodow FROM to_date(CAST(DATA AS text), 'DD-MM-YY')) NOT IN (6, 7) OR right(CAST(DATA AS text), 2) <> '24')",
                  {cal}),
            0);
  // The month is drawn again on the new calendar: 2 March 2024 is a Saturday.
  ASSERT_TRUE(w->VaiAlGiorno(2));
  EXPECT_EQ(colore(), frmCalend::ColoreGiorno(1));
  EXPECT_TRUE(w->Option2->isChecked());

  // Wednesday 13 March: a day off, then a working day again.
  ASSERT_TRUE(w->VaiAlGiorno(13));
  EXPECT_TRUE(w->Option1->isChecked());
  w->Option2->click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '13-03-24' AND TIPO = 1", {cal}), 1);
  EXPECT_EQ(colore(), frmCalend::ColoreGiorno(1));
  w->Option2->click();  // already a day off: nothing more
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '13-03-24'", {cal}), 1);
  w->Option1->click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '13-03-24'", {cal}), 0);
  // An overtime day made elsewhere is shown red; a day off on it leaves its row.
  eseguiIn("PRODUZ", "INSERT INTO tbCalendd (CODICE, DATA, TIPO) VALUES ($1, '14-03-24', 2)", {cal});
  ASSERT_TRUE(w->VaiAlGiorno(14));
  EXPECT_EQ(colore(), frmCalend::ColoreGiorno(2));
  EXPECT_TRUE(w->Option3->isChecked());
  w->Option2->click();
  EXPECT_EQ(colore(), frmCalend::ColoreGiorno(1));
  EXPECT_EQ(conta("SELECT TIPO FROM tbCalendd WHERE CODICE = $1 AND DATA = '14-03-24'", {cal}), 2);
}

TEST_F(CalendariTest, CalendarOneTheLastOneAndOneAPlanNamesStay) {
  // Calendar 1.
  vaiA(w->DatCal, "CODICE", 1);
  boxes->answer(vbOK, msg(119));
  EXPECT_EQ(w->ElabCanc(), -1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalend WHERE CODICE = 1"), 1);
  // The demo's second calendar, named by a plan: 47, its days stay.
  eseguiIn("PRODUZ", "UPDATE tbPianoP SET CODCALEND = 2");
  vaiA(w->DatCal, "CODICE", 2);
  const int days = conta("SELECT count(*) FROM tbCalendd WHERE CODICE = 2");
  ASSERT_GT(days, 0);
  boxes->answer(vbOK, msg(47));
  EXPECT_EQ(w->ElabCanc(), -1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = 2"), days);
  // Free of the plan it goes with its days.
  eseguiIn("PRODUZ", "UPDATE tbPianoP SET CODCALEND = 1");
  vaiA(w->DatCal, "CODICE", 2);
  boxes->answer(vbYes, msg(3));
  EXPECT_EQ(w->ElabCanc(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalend WHERE CODICE = 2"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCalendd WHERE CODICE = 2"), 0);
}

TEST_F(CalendariTest, TheDescriptionKeepsTwentyCharactersAndTheHoursMustBeTimes) {
  vaiA(w->DatCal, "CODICE", 2);
  EXPECT_TRUE(w->TextCal->isEnabled());
  scrivi(w->TextCal, "TURNO PRODUZIONE ESTIVO 2");  // 25 characters
  lascia(w->TextCal);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT DESCRIZION FROM tbCalend WHERE CODICE = 2").toString(), QString("TURNO PRODUZIONE EST"));
  // Hours that are no time are refused and nothing is written.
  for (const char* bad : {"8.3", "25.70"}) {
    SCOPED_TRACE(bad);
    w->MaskEdBox1->SetText(QString::fromLatin1(bad));
    boxes->answer(vbOK, msg(223));
    lascia(w->MaskEdBox1);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(valoreIn("PRODUZ", "SELECT ORAAM1 FROM tbCalend WHERE CODICE = 2").toString(), QString("07.00"));
  }
  w->MaskEdBox1->SetText("07:30");
  lascia(w->MaskEdBox1);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT ORAAM1 FROM tbCalend WHERE CODICE = 2").toString(), QString("07.30"));
  // A day off marked now takes the new hours.
  ASSERT_TRUE(w->VaiAlGiorno(20));
  w->Option2->click();
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT ORAAM1 FROM tbCalendd WHERE CODICE = 2 AND DATA = '20-03-24'").toString(), QString("07.30"));
  // Calendar 1 keeps its description.
  vaiA(w->DatCal, "CODICE", 1);
  EXPECT_FALSE(w->TextCal->isEnabled());
}

TEST_F(CalendariTest, TheYearBarReachesTwoYearsEachSideAndStartsOnJanuary) {
  w->VScroll2->setValue(5);
  EXPECT_TRUE(w->Text1->text().endsWith(" 2026")) << w->Text1->text().toStdString();
  EXPECT_EQ(w->VScroll1->value(), 1);
  // January 2026 of calendar 1 has its weekends marked (the demo's).
  ASSERT_TRUE(w->VaiAlGiorno(3));
  EXPECT_EQ(colore(), frmCalend::ColoreGiorno(1));
  w->VScroll2->setValue(1);
  EXPECT_TRUE(w->Text1->text().endsWith(" 2022")) << w->Text1->text().toStdString();
  // The weekend button marks the working year on the current calendar, after its question.
  vaiA(w->DatCal, "CODICE", 2);
  boxes->answer(vbYes, msg(705));
  boxes->answer(vbOK, msg(43));
  w->Command1->click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valoreIn("PRODUZ", "SELECT count(*) FROM tbCalendd WHERE CODICE = 2 AND right(CAST(DATA AS text), 2) = '24'").toInt(), 104);
  // The other years' days stay.
  EXPECT_GT(valoreIn("PRODUZ", "SELECT count(*) FROM tbCalendd WHERE CODICE = 2 AND right(CAST(DATA AS text), 2) = '26'").toInt(), 0);
  EXPECT_EQ(w->VScroll1->value(), 3);
}

}  // namespace
