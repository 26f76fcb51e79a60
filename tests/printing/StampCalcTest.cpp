// Text-grid prints: the placement and formatting of StampCalc, the lines StampVid
// composes from the cells, and two users printing at the same time.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "printing/engine/MdStampaTesto.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/MdStdStmp.h"
#include "platform/sys/Format.h"
#include "printing/windows/frmSttpV.h"
#include "tests/printing/PrintingTest.h"

using namespace morvo;

namespace {

class StampCalcTest : public test::PrintingTest {};

// A layout field positioned on its row, as a document form passes it.
std::shared_ptr<db::Recordset> campo(const QString& name) {
  auto rs = std::make_shared<db::Recordset>();
  // The single row holds the field name and a null font name. Callers keep the shared pointer for
  // as long as the cases run, because those pass on only the raw pointer.
  rs->OpenRows({"CAMPO", "FONTNAME"}, {25, 25}, {{name, QVariant()}}, "tbModuli");
  rs->MoveFirst();
  return rs;
}

TEST_F(StampCalcTest, FormatCodesWidthsZerosAndTheLeadingZero) {
  // These are the currency decimals that "Max" falls back on when the caller's are null: 1234.5
  // prints as 1.234,50, while an explicit 3 gives 1.234,500. Either way the text is 15 characters
  // wide, against 12 for "#,###.#0".
  NumDec = 2;
  auto data = campo("DATADOC");
  auto other = campo("NOTE");
  // zero is the suppression flag going in and zeroAfter what the call leaves in it. A suppressed
  // 0.0 gives an empty text and keeps -1, while the "Z" format prints 0,00 and resets the flag to
  // 0. For a DATA field the stored text runs day, month, year, so 150324 gives 24 for YY and 03
  // for MM.
  struct Case {
    QVariant value;
    const char* format;
    int zero;
    QVariant decimals;
    db::Recordset* field;
    const char* expected;
    int zeroAfter;
  } cases[] = {
      {0.5, "#,###.#0", 0, {}, nullptr, "        0,50", 0},     // twelve characters, the zero restored
      {-0.5, "#,###.#0", 0, {}, nullptr, "       -0,50", 0},
      {1234.5, "#,###.#0", 0, {}, nullptr, "    1.234,50", 0},
      {0.0, "#,###.#0", -1, {}, nullptr, "", -1},                // zero suppressed
      {0.0, "Z#,###.#0", -1, {}, nullptr, "        0,00", 0},    // "Z" turns the suppression off
      {1234.5, "Max", 0, {}, nullptr, "       1.234,50", 0},     // Null decimals: the currency's
      {1234.5, "Max", 0, 3, nullptr, "      1.234,500", 0},
      {7, "0", 0, {}, nullptr, "       7", 0},                    // a 32-bit number: 8 characters
      {7, "ZI0", 0, {}, nullptr, " 7", 0},
      {7.0, "ZL0", 0, {}, nullptr, "       7", 0},
      {QString("  testo "), "", 0, {}, nullptr, "testo", 0},
      {QString("  testo "), "T", 0, {}, nullptr, "  testo ", 0},
      {QString("  testo "), "*", 0, {}, nullptr, "  testo ", 0},
      {QVariant(), "", 0, {}, nullptr, "", 0},
      {QString("150324"), "YY", 0, {}, data.get(), "24", 0},       // the year of a stored date
      {QString("150324"), "MM", 0, {}, data.get(), "03", 0},
      {QString("150324"), "YY", 0, {}, other.get(), "150324", 0},  // not a DATA field
      {QString("12"), "000", 0, {}, nullptr, "012", 0},
  };
  for (const Case& c : cases) {
    // Flag and decimals can be written back by the call, so each case works on its own copies and
    // the expected table stays as listed.
    QVariant v = c.value, dec = c.decimals;
    QString f = c.format;
    int zero = c.zero;
    EXPECT_EQ(StampCalcTesto(v, f, zero, dec, c.field), QString(c.expected)) << c.format << " " << c.value.toString().toStdString();
    EXPECT_EQ(zero, c.zeroAfter) << c.format;
  }
  // "Max" writes the decimals it used back into the caller's variable.
  QVariant v = 1.0, dec;
  QString f = "Max";
  int zero = 0;
  StampCalcTesto(v, f, zero, dec, nullptr);
  EXPECT_EQ(dec.toInt(), 2);
  // In the United States the point is the separator.
  CodIso = "US";
  // The separators are global to the process. They are switched back after the check, or the texts
  // formatted later would carry a point instead of the comma.
  SetNumberSeparators('.', ',');
  v = 0.25;
  f = "#,###.#0";
  EXPECT_EQ(StampCalcTesto(v, f, zero, dec, nullptr), QString("        0.25"));
  SetNumberSeparators(',', '.');
}

TEST_F(StampCalcTest, CellsAreStoredForTheUserOnlyInsideThePageRangeAndDrawnOnTheGrid) {
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> cells;
  int counter = 0;
  // -1 is the success value here; the call also opens the connection and the cell recordset that
  // the later steps write through.
  ASSERT_EQ(StampVid0(0, cn, cells, "tbStamp", counter), -1);
  EXPECT_EQ(counter, 1);
  // Target -1 stores the value as a cell in the recordset, target 0 draws it on the printer. The
  // flag after the offset selects the compressed grid, which is true here.
  auto put = [&](QVariant v, int col, int row, int page, int target, int first = 1, int last = 9999) {
    QString f = "#,###.#0";
    int zero = 0;
    QVariant dec;
    StampCalc(v, f, col, row, 0, true, zero, target, cells.get(), page, dec, first, last, nullptr);
  };
  put(2.5, 10, 4, 1, -1);
  put(3.5, 10, 4, 5, -1, 1, 3);  // page outside the range: nothing
  put(4.5, 10, 4, 0, -1);        // below the first page: nothing
  const db::Result r = admin->execute("SELECT NUMEROUT, PAGINA, RIGA, COLONNA, DATI FROM ditte.tbStamp ORDER BY SQZ");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.value(0, 0).toInt(), 1);
  EXPECT_EQ(r.value(0, 2).toInt(), 4);
  EXPECT_EQ(r.value(0, 3).toInt(), 10);
  EXPECT_EQ(r.text(0, 4), QString("        2,50"));
  // Drawing: the compressed grid is 87 twips a column, the normal one 120; 240 a row.
  Printer().SetDevice("Ufficio HP");
  QStringList printed;
  Printer().onPrint = [&](const Stampante& p, const QString& t) {
    printed << QString("%1/%2 %3 %4 %5").arg(p.CurrentX).arg(p.CurrentY).arg(p.FontName).arg(p.FontSize).arg(t.trimmed());
  };
  put(1.0, 10, 2, 1, 0);
  QVariant v = QString("NOTA");
  QString f;
  int zero = 0;
  QVariant dec;
  StampCalc(v, f, 10, 2, 100, false, zero, 0, nullptr, 1, dec, 1, 9999, nullptr);
  // Compressed: 10 x 87 = 870 across and 2 x 240 = 480 down. Normal: 10 x 120 = 1200 across, and
  // 480 plus the offset of 100 = 580 down. The grid choice also decides the font.
  EXPECT_EQ(printed, (QStringList{"870/480 Orator15 BT 11 1,00", "1200/580 Courier New 10 NOTA"}));
  // The deletion takes only the user's own rows.
  admin->execute("INSERT INTO ditte.tbStamp (NUMEROUT, DATI) VALUES (2, 'ALTRO')");
  ASSERT_EQ(StampVid0(1, cn, cells, "tbStamp", counter), -1);
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp WHERE NUMEROUT = 1").value(0, 0).toInt(), 0);
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp WHERE NUMEROUT = 2").value(0, 0).toInt(), 1);
}

TEST_F(StampCalcTest, LinesJoinTheCellsOfARowAndPagesArePaddedToTheirLength) {
  // Each cell is page, row, column, text. The column is where the text's first character lands,
  // and list order matters where cells overlap: xy at 42 replaces the third and fourth B of the
  // text at 40.
  QVector<CellaStampa> cells{{1, 0, 3, "AAA"}, {1, 0, 40, "BBBBB"}, {1, 0, 42, "xy"},
                             {1, 5, 0, "     10,00"}, {1, 5, 7, "     0,00"}, {1, 19, 0, "FINE"}, {2, 0, 0, "PAGINA2"}};
  const QStringList lines = RigheStampa(cells, 1, 60);
  // Page 1 is filled up to 60 lines so that page 2 starts at index 60. The last page is not
  // padded: its single line makes 61.
  ASSERT_EQ(lines.size(), 61);
  for (const QString& l : lines) EXPECT_EQ(l.size(), 200);
  EXPECT_EQ(lines[0].left(48), QString("   AAA") + QString(34, ' ') + "BBxyB   ");  // the later cell overwrites
  // The padding of a right-aligned number does not blank the number before it.
  EXPECT_EQ(lines[5].left(16), QString("     10,00  0,00"));
  EXPECT_EQ(lines[19].trimmed(), QString("FINE"));
  for (int i = 20; i < 60; ++i) EXPECT_TRUE(lines[i].trimmed().isEmpty()) << i;  // 40 blank lines
  EXPECT_EQ(lines[60].trimmed(), QString("PAGINA2"));
}

TEST_F(StampCalcTest, AScreenPrintShowsTheLinesInTheTextReportPageByPage) {
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> cells;
  int counter = 0;
  ASSERT_EQ(StampVid0(0, cn, cells, "tbStamp", counter), -1);
  for (int page = 1; page <= 2; ++page)
    for (int row = 0; row < 20; ++row) {
      QVariant v = QString("P%1 R%2").arg(page).arg(row);
      QString f;
      int zero = 0;
      QVariant dec;
      StampCalc(v, f, 5, row, 0, true, zero, -1, cells.get(), page, dec, 1, 9999, nullptr);
    }
  StampVid(cn, cells, 1, 9999, 0, 0);
  // Page 1 counts 60 lines with its padding and page 2 only its 20, so 80 rows reach the line
  // table.
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp1 WHERE NUMEROUT = 1").value(0, 0).toInt(), 80);
  ASSERT_TRUE(anteprima());
  EXPECT_EQ(anteprima()->Text1->text(), (PathStampe + "Varie.rpt").toLower());
  const QStringList pages = testi(documento());
  anteprima()->resize(1200, 900);
  QApplication::processEvents();
  foto(anteprima(), "stampa-videata");
  ASSERT_EQ(pages.size(), 2);  // 60 lines a page: the 20 lines and 40 blank ones, then page 2
  // The five leading blanks are the column 5 the cells were written at.
  EXPECT_TRUE(pages[0].startsWith("     P1 R0"));
  EXPECT_TRUE(pages[1].startsWith("     P2 R0"));
  EXPECT_FALSE(anteprima()->CARViewer1->RefreshEnabled());
}

TEST_F(StampCalcTest, APrintWithoutCellsSaysSoAndLeavesTheLinesAlone) {
  // This stands for the lines of an earlier print. With no cells to compose, the run must stop
  // before it replaces them, so the row is still counted afterwards.
  admin->execute("INSERT INTO ditte.tbStamp1 (NUMEROUT, DATI) VALUES (1, 'VECCHIA')");
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> cells;
  int counter = 0;
  ASSERT_EQ(StampVid0(0, cn, cells, "tbStamp", counter), -1);
  boxes->answer(vbOK, DizionMsg(145));
  StampVid(cn, cells, 1, 9999, 0, 0);
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp1 WHERE NUMEROUT = 1").value(0, 0).toInt(), 1);
  EXPECT_TRUE(AnteprimeAperte().isEmpty());
}

TEST_F(StampCalcTest, TwoUsersPrintingAtOnceNeverSeeEachOthersLines) {
  // The user number is a global, so one process plays both users by setting it before each step.
  // Connection, recordset and counter stay separate per user, as in two sessions.
  struct Utente {
    int numero;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> cells;
    int counter = 0;
  } u1{1}, u2{2};
  auto prepara = [&](Utente& u) {
    NumUtente = u.numero;
    ASSERT_EQ(StampVid0(0, u.cn, u.cells, "tbStamp", u.counter), -1);
  };
  auto scrivi = [&](Utente& u, int n) {
    NumUtente = u.numero;
    for (int row = 0; row < n; ++row) {
      QVariant v = QString("UTENTE%1 RIGA%2").arg(u.numero).arg(row);
      QString f;
      int zero = 0;
      QVariant dec;
      StampCalc(v, f, 0, row, 0, true, zero, -1, u.cells.get(), 1, dec, 1, 9999, nullptr);
    }
  };
  // Their steps interleave: both prepare, both write, then each composes and shows.
  prepara(u1);
  prepara(u2);
  scrivi(u1, 3);
  scrivi(u2, 5);
  NumUtente = 1;
  StampVid(u1.cn, u1.cells, 1, 9999, 0, 0);
  const QString p1 = testi(documento()).join("\n");
  chiudiAnteprime();
  NumUtente = 2;
  StampVid(u2.cn, u2.cells, 1, 9999, 0, 0);
  const QString p2 = testi(documento()).join("\n");
  EXPECT_EQ(p1.count("UTENTE1"), 3);
  EXPECT_FALSE(p1.contains("UTENTE2"));
  EXPECT_EQ(p2.count("UTENTE2"), 5);
  EXPECT_FALSE(p2.contains("UTENTE1"));
  // Each user's lines are still its own in the table.
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp1 WHERE NUMEROUT = 1 AND DATI LIKE 'UTENTE1%'").value(0, 0).toInt(), 3);
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp1 WHERE NUMEROUT = 2 AND DATI LIKE 'UTENTE2%'").value(0, 0).toInt(), 5);
  // The two counts before would also pass if a user's rows held extra lines of the other; this one
  // excludes it for user 1.
  EXPECT_EQ(admin->execute("SELECT count(*) FROM ditte.tbStamp1 WHERE NUMEROUT = 1 AND DATI LIKE 'UTENTE2%'").value(0, 0).toInt(), 0);
}

}  // namespace
