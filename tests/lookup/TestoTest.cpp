// Text and path helpers: fixed lengths, replacements, apostrophes, paths, folders,
// rich-text lines, grid filters and chart scales.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTextEdit>

#include "platform/forms/MsgBoxDettaglio.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// The curly apostrophe, U+2019, expected where a straight one is replaced.
const QChar kTypographic(0x2019);

class TestoTest : public test::MorvoTest {
 protected:
  void SetUp() override {
    MorvoTest::SetUp();
    installDefaults();
  }
  // Takes a Windows path and creates the folder where local() maps it. A failed assertion leaves
  // only this helper; the calling test goes on, marked as failed.
  static void mkdir(const QString& winPath) { ASSERT_TRUE(QDir().mkpath(local(winPath))); }
};

// Padding goes on the right and cutting keeps the left part. A length of 0 gives an empty text.
TEST_F(TestoTest, FixLenPadsAndCuts) {
  struct Case {
    QString text;
    int n;
    QString expected;
  } cases[] = {{"abc", 5, "abc  "}, {"abcdef", 3, "abc"}, {"", 4, "    "}, {"abc", 3, "abc"}, {"abc", 0, ""}};
  for (const Case& c : cases) EXPECT_EQ(FixLen(c.text, c.n), c.expected) << c.text.toStdString() << " " << c.n;
}

// The limit covers both texts together, but only the first is cut: with "xyz" and a limit of 7, 7
// - 3 = 4 characters of "abcdef" remain. At 9 both fit exactly, at 3 nothing of the first is left,
// and a short text is not padded.
TEST_F(TestoTest, FixLen1ShortensTheFirstTextToLeaveRoomForTheSecond) {
  struct Case {
    QString text, second;
    int limit;
    QString expected;
  } cases[] = {{"abcdef", "xyz", 10, "abcdef"}, {"abcdef", "xyz", 9, "abcdef"}, {"abcdef", "xyz", 7, "abcd"},
               {"abcdef", "xyz", 3, ""},        {"", "xyz", 5, ""},            {"abcdef", "", 2, "ab"}};
  for (const Case& c : cases) EXPECT_EQ(FixLen1(c.text, c.second, c.limit), c.expected) << c.limit;
}

// The search goes from left to right without overlaps, so "@@@" becomes "x@". Inserted text is not
// searched again, or replacing "AA" by "AAAA" would never end. An empty separator changes nothing.
TEST_F(TestoTest, SSTStrngReplacesEveryOccurrence) {
  struct Case {
    QString text, separator, replacement, expected;
  } cases[] = {
      {"SELECT * FROM tbMov@@ WHERE ANNO = '@@'", "@@", "24", "SELECT * FROM tbMov24 WHERE ANNO = '24'"},
      {"@@@", "@@", "x", "x@"},
      {"a;;b;;c", ";;", "", "abc"},
      {"senza", "@@", "24", "senza"},
      {"", "@@", "24", ""},
      {"ab", "", "x", "ab"},
      {"xAAx", "AA", "AAAA", "xAAAAx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SSTStrng(c.text, c.separator, c.replacement), c.expected) << c.text.toStdString();
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// Only the first apostrophe of a leading run is dropped: "''" loses one and the other becomes
// typographic. Blanks are not trimmed.
TEST_F(TestoTest, VrfApiciDropsALeadingApostropheAndMakesTheOthersTypographic) {
  struct Case {
    QString text, expected;
  } cases[] = {
      {"'", ""},
      {"L'ACQUA", QString("L") + kTypographic + "ACQUA"},
      {"'D'A'B'", QString("D") + kTypographic + "A" + kTypographic + "B" + kTypographic},
      {"''", QString(kTypographic)},
      {"ROSSI", "ROSSI"},
      {"", ""},
      {"   ", "   "},
  };
  MaskEdBox box;
  box.SetMask(">");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    box.SetText(c.text);
    VrfApici(box);
    EXPECT_EQ(box.Text(), c.expected);
  }
}

// The value is changed in place. The number 12.5 is first written as "12,5", and only then is
// there a comma to turn into a point; the result is a text.
TEST_F(TestoTest, VrfApici1ReplacesACharacter) {
  struct Case {
    QVariant value;
    QString character, replacement;
    QVariant expected;
  } cases[] = {
      {QString("12.5"), ".", ",", QString("12,5")},
      {QString("1,234,5"), ",", ".", QString("1.234.5")},
      {QString("L'ACQUA D'ORO"), "'", QString(kTypographic),
       QString("L") + kTypographic + "ACQUA D" + kTypographic + "ORO"},
      {QString("L'ACQUA"), "'", " ", QString("L ACQUA")},
      {QString("nessuno"), "'", " ", QString("nessuno")},
      {12.5, ",", ".", QString("12.5")},  // a number is written in the system's format first
      {QVariant(), "'", " ", QVariant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    QVariant v = c.value;
    VrfApici1(v, c.character, c.replacement);
    // A null and an empty text both read as "", so nullness has to be compared separately.
    EXPECT_EQ(v.isNull(), c.expected.isNull());
    EXPECT_EQ(v.toString(), c.expected.toString());
  }
}

// The path goes in whole and comes back as the folder. Only a dot in the last part starts an
// extension, and the last such dot counts: "archivio.tar.gz" gives "archivio.tar" and ".GZ", while
// the dot in the folder "V1.2" is ignored. The extension comes back in capitals, the name as it
// was. Without any separator the path stays whole and the name is empty, yet the extension is
// still given.
TEST_F(TestoTest, SSTStrngPNESplitsAPath) {
  struct Case {
    QString path, folder, name, ext, nameExt;
  } cases[] = {
      {"C:\\MORVOW\\IMMAGINI\\foto.jpg", "C:\\MORVOW\\IMMAGINI", "foto", ".JPG", "foto.JPG"},
      {"C:\\DOC\\V1.2\\LEGGIMI", "C:\\DOC\\V1.2", "LEGGIMI", "", "LEGGIMI"},
      {"C:\\A\\archivio.tar.gz", "C:\\A", "archivio.tar", ".GZ", "archivio.tar.GZ"},
      {"C:\\A\\", "C:\\A", "", "", ""},
      {"foto.jpg", "foto.jpg", "", ".JPG", ""},
      {"/home/ufficio/offerta.pdf", "/home/ufficio", "offerta", ".PDF", "offerta.PDF"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // The outputs start as "old" to show that they are overwritten even when the result is empty.
    QString path = c.path, name = "old", ext = "old", nameExt = "old";
    SSTStrngPNE(path, name, ext, nameExt);
    EXPECT_EQ(path, c.folder);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ext, c.ext);
    EXPECT_EQ(nameExt, c.nameExt);
  }
}

TEST_F(TestoTest, SSTStrngDirListsTheFirstThirtyMatchingSubfolders) {
  // Created from 40 down to 1, so that the order of creation cannot pass for a sorted list. The
  // number is padded to four digits, as in OC0007.
  for (int i = 40; i >= 1; --i) mkdir(QString("C:\\MORVOW\\DOCUMENTI\\OC\\OC%1").arg(i, 4, 10, QChar('0')));
  mkdir("C:\\MORVOW\\DOCUMENTI\\OC\\ALTRO");
  writeFile("C:\\MORVOW\\DOCUMENTI\\OC\\OC9999.txt", "x");
  QStringList list;
  ASSERT_TRUE(SSTStrngDir(list, "C:\\MORVOW\\DOCUMENTI\\OC\\", "OC"));
  ASSERT_EQ(list.size(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(list[i], QString("OC%1").arg(i + 1, 4, 10, QChar('0')));

  // Case does not matter in the folder or the prefix, and the closing backslash may be missing. Of
  // the forty folders only OC0040 begins with "oc004"; the other 29 entries are filled with empty
  // texts.
  ASSERT_TRUE(SSTStrngDir(list, "C:\\MORVOW\\documenti\\oc", "oc004"));
  ASSERT_EQ(list.size(), 30);
  EXPECT_EQ(list[0], "OC0040");
  EXPECT_EQ(list[1], "");

  // Sorting ignores case: by character code "B" would come before "a".
  mkdir("C:\\MORVOW\\DOCUMENTI\\POCHI\\B");
  mkdir("C:\\MORVOW\\DOCUMENTI\\POCHI\\a");
  ASSERT_TRUE(SSTStrngDir(list, "C:\\MORVOW\\DOCUMENTI\\POCHI\\", ""));
  EXPECT_EQ(list.mid(0, 3), (QStringList{"a", "B", ""}));
  EXPECT_EQ(list.size(), 30);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// What counts is where a path really leads, not how it is spelled, for the folder asked for as
// well as for the entries found in it.
TEST_F(TestoTest, SSTStrngDirRefusesFoldersOutsideTheInstallation) {
  mkdir("C:\\ESTERNA\\SEGRETA");
  mkdir("C:\\MORVOW\\DOCUMENTI\\OC\\OC0001");
  ASSERT_TRUE(QFile::link(local("C:\\ESTERNA\\"), local("C:\\MORVOW\\DOCUMENTI\\OC\\") + "OC0002"));
  ASSERT_TRUE(QFile::link(local("C:\\ESTERNA\\"), local("C:\\MORVOW\\DOCUMENTI\\") + "fuori"));

  QStringList list{"x"};
  ASSERT_TRUE(SSTStrngDir(list, "C:\\MORVOW\\DOCUMENTI\\OC\\", ""));
  EXPECT_EQ(list.mid(0, 2), (QStringList{"OC0001", ""}));  // the link that leads out is passed over

  // Four ways out of the installation: a direct path, two steps up from DOCUMENTI, a link that
  // looks like an inner folder, and a path in the host's own form.
  const QString refused[] = {"C:\\ESTERNA\\", "C:\\MORVOW\\DOCUMENTI\\..\\..\\ESTERNA\\",
                             "C:\\MORVOW\\DOCUMENTI\\fuori\\", "/tmp"};
  for (const QString& f : refused) {
    SCOPED_TRACE(f.toStdString());
    boxes->answer(vbOK, "Sect. SSTStrngDir() [" + f + "]");
    list = QStringList{"x"};
    EXPECT_FALSE(SSTStrngDir(list, f, ""));
    // Even a refused call replaces the old content with thirty empty entries, so a caller can
    // index the list after a failure.
    EXPECT_EQ(list, QStringList(30, QString()));
    // The number may stand in the box's text or in its details, so both are searched together.
    EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains("70"));
  }
  // A folder that is missing inside the installation is reported with 76, a refused one with 70.
  boxes->answer(vbOK, "Sect. SSTStrngDir() [C:\\MORVOW\\MANCA\\]");
  EXPECT_FALSE(SSTStrngDir(list, "C:\\MORVOW\\MANCA\\", ""));
  EXPECT_TRUE((boxes->boxes().last().text + DettaglioBox(*boxes, boxes->boxes().size() - 1)).contains("76"));
}

// For "OC 5" the .txt file, the folder named like a PDF and the link leading outside all drop out,
// though two of these sort after the file expected. Of the two real files, "b" is the last by
// name.
TEST_F(TestoTest, SSTStrngFilFindsTheLastMatchingPdf) {
  writeFile("C:\\MORVOW\\DOCUMENTI\\OC\\OC 5 a.PDF", "%PDF");
  writeFile("C:\\MORVOW\\DOCUMENTI\\OC\\OC 5 b.pdf", "%PDF");
  writeFile("C:\\MORVOW\\DOCUMENTI\\OC\\OC 5 c.txt", "x");
  writeFile("C:\\MORVOW\\DOCUMENTI\\OC\\OC 6.pdf", "%PDF");
  writeFile("C:\\ESTERNA\\segreto.pdf", "%PDF");
  ASSERT_TRUE(QFile::link(local("C:\\ESTERNA\\segreto.pdf"), local("C:\\MORVOW\\DOCUMENTI\\OC\\") + "OC 5 z.pdf"));
  mkdir("C:\\MORVOW\\DOCUMENTI\\OC\\OC 5 y.pdf");  // a folder, not a file

  QString path = "old";
  EXPECT_TRUE(SSTStrngFil("C:\\MORVOW\\DOCUMENTI\\OC\\", "OC 5", path));
  EXPECT_EQ(path, "C:\\MORVOW\\DOCUMENTI\\OC\\OC 5 b.pdf");
  // Prefix and extension match in either case, but the path returned keeps the name as it is on
  // disk.
  EXPECT_TRUE(SSTStrngFil("C:\\MORVOW\\DOCUMENTI\\OC\\", "OC 5 A", path));
  EXPECT_EQ(path, "C:\\MORVOW\\DOCUMENTI\\OC\\OC 5 a.PDF");
  EXPECT_TRUE(SSTStrngFil("C:\\MORVOW\\DOCUMENTI\\OC", "OC 6", path));
  EXPECT_EQ(path, "C:\\MORVOW\\DOCUMENTI\\OC\\OC 6.pdf");
  // Finding nothing is no error: the path is emptied and no box appears, unlike the unusable
  // folders below.
  EXPECT_FALSE(SSTStrngFil("C:\\MORVOW\\DOCUMENTI\\OC\\", "OC 7", path));
  EXPECT_EQ(path, "");
  EXPECT_TRUE(boxes->boxes().isEmpty());

  boxes->answer(vbOK, "Sect. SSTStrngFil() [C:\\ESTERNA\\seg]");
  path = "old";
  EXPECT_FALSE(SSTStrngFil("C:\\ESTERNA\\", "seg", path));
  EXPECT_EQ(path, "");
  boxes->answer(vbOK, "Sect. SSTStrngFil() [C:\\MORVOW\\MANCA\\OC]");
  EXPECT_FALSE(SSTStrngFil("C:\\MORVOW\\MANCA\\", "OC", path));
}

// Each call returns one displayed line and moves the three numbers on; they must be handed back
// untouched for the next call. Straight apostrophes become backquotes in the box itself too, one
// character for another, so positions stay valid.
TEST_F(TestoTest, RichTextBoxFrmTxtReadsDisplayedLines) {
  QTextEdit box;
  box.setLineWrapMode(QTextEdit::FixedColumnWidth);
  box.setLineWrapColumnOrWidth(12);
  box.setPlainText("Riga uno\nL'altra riga e' lunga\n\nfine");
  QStringList lines;
  int counter = 0, position = 0, lineStart = 0;
  QString line;
  while (RichTextBox_FrmTxt(box, counter, position, lineStart, line)) {
    lines << line;
    // Stops the test if the function never reports the end of the text.
    ASSERT_LT(lines.size(), 20);
    EXPECT_EQ(lineStart, position);
  }
  // The second paragraph wraps after "riga " at twelve columns; the empty line is a line.
  EXPECT_EQ(lines, (QStringList{"Riga uno", "L`altra riga ", "e` lunga", "", "fine"}));
  EXPECT_EQ(counter, lines.size());
  EXPECT_EQ(position, box.toPlainText().size());
  EXPECT_EQ(box.toPlainText(), "Riga uno\nL`altra riga e` lunga\n\nfine");
  EXPECT_FALSE(RichTextBox_FrmTxt(box, counter, position, lineStart, line));
}

// What a chart's value axis offers: a range.
class ValueAxis : public QObject {
  Q_OBJECT
  Q_PROPERTY(double min READ min WRITE setMin)
  Q_PROPERTY(double max READ max WRITE setMax)
 public:
  double min() const { return min_; }
  void setMin(double v) { min_ = v; }
  double max() const { return max_; }
  void setMax(double v) { max_ = v; }

 private:
  // No case rounds to 7, so a 7 or -7 in the table below means that the function did not set that
  // bound.
  double min_ = -7, max_ = 7;
};

// Each bound is the value in thousands, raised to the next step: 1000 gives 1, 1001 gives 5 and
// -150000 gives -200. The signs of the inputs do not matter, as the last case shows. Zero, or a
// magnitude above 1000000, leaves the bound alone.
TEST_F(TestoTest, MSChartScaleRoundsTheValueAxis) {
  struct Case {
    double largest, smallest, max, min;
  } cases[] = {
      {500, -20, 1, -1},          {1000, -1000, 1, -1},        {1001, -1001, 5, -5},
      {4000, 0, 5, -7},           {0, -9000, 7, -10},          {10000, -50000, 10, -50},
      {75000, -150000, 100, -200}, {450000, -1000000, 500, -1000}, {1000001, -1000001, 7, -7},
      {0, 0, 7, -7},              {-300, 300, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.largest) + " " + std::to_string(c.smallest));
    ValueAxis axis;
    EXPECT_EQ(MSChartScale(axis, c.largest, c.smallest), 0);
    EXPECT_EQ(axis.max(), c.max);
    EXPECT_EQ(axis.min(), c.min);
  }
  // An object without the two properties gives a message and -1 instead of 0.
  QObject noAxis;
  boxes->answer(vbOK, "Sect. MSChartScale()");
  EXPECT_EQ(MSChartScale(noAxis, 500, -500), -1);
}

// The grid filter runs as SQL: it is checked on the server too.
class GridFilterTest : public test::LookupTest {
 protected:
  // Rows of a grid whose row 0 is the heading.
  static void fill(QTableWidget& grid, const QList<QStringList>& rows) {
    grid.setColumnCount(2);
    // Shrinking the grid drops the surplus rows, but a cell that the new rows do not set keeps its
    // earlier item. After a refill with shorter rows, column 1 may still hold old values.
    grid.setRowCount(int(rows.size()) + 1);
    grid.setItem(0, 0, new QTableWidgetItem("Op."));
    grid.setItem(0, 1, new QTableWidgetItem("Valore"));
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c) grid.setItem(r + 1, c, new QTableWidgetItem(rows[r][c]));
  }
  // How many of the codes the filter lets through.
  int count(const QString& filter) {
    // Runs the filter on four fixed rows, three of them with a quote or a backslash in the code or
    // none at all, so a condition is judged by what the database makes of it and not only by its
    // text.
    auto c = connect("ARTICOLI");
    return c->execute("SELECT count(*) FROM (VALUES ('A1', 1), ('B''2', 2), ('x'' OR ''1''=''1', 3), "
                      "('C\\3', 4)) t(CODICE, NUMERO) WHERE " + filter)
        .value(0, 0)
        .toInt();
  }
};

TEST_F(GridFilterTest, QryMSFlexGridBuildsAConditionOnTheGridsValues) {
  QTableWidget grid;
  int flag = 0;
  QString filter;
  fill(grid, {{"A1"}, {"B'2"}});
  QryMSFlexGrid(0, grid, flag, "CODICE", "'", filter);
  EXPECT_EQ(filter, "(CODICE = 'A1' OR CODICE = 'B''2')");
  EXPECT_EQ(count(filter), 2);

  // The filter passed in is extended, not replaced. The brackets matter: AND binds more tightly
  // than OR, so without them B'2 would pass whatever its NUMERO.
  filter = "NUMERO > 0";
  QryMSFlexGrid(0, grid, flag, "CODICE", "'", filter);
  EXPECT_EQ(filter, "NUMERO > 0 AND (CODICE = 'A1' OR CODICE = 'B''2')");
  EXPECT_EQ(count(filter), 2);

  // Mode 609: "<>" in column 0 turns the values into exclusions.
  fill(grid, {{"<>", "A1"}, {"<>", "B'2"}});
  filter.clear();
  // Exclusions are joined with AND. With OR every row would differ from at least one of the values
  // and all four would pass. The flag reports which kind was built.
  QryMSFlexGrid(609, grid, flag, "CODICE", "'", filter);
  EXPECT_EQ(filter, "(CODICE <> 'A1' AND CODICE <> 'B''2')");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count(filter), 2);
  fill(grid, {{"", "A1"}});
  filter.clear();
  QryMSFlexGrid(609, grid, flag, "CODICE", "'", filter);
  EXPECT_EQ(filter, "(CODICE = 'A1')");
  EXPECT_EQ(flag, 0);

  // Numbers without quotes.
  fill(grid, {{"1"}, {"3.0"}});
  filter.clear();
  // An empty quote argument means numbers, written as typed: 3.0 stays 3.0 and still equals the 3
  // in the table.
  QryMSFlexGrid(0, grid, flag, "NUMERO", "", filter);
  EXPECT_EQ(filter, "(NUMERO = 1 OR NUMERO = 3.0)");
  EXPECT_EQ(count(filter), 2);

  // A grid without rows adds nothing.
  fill(grid, {});
  filter = "NUMERO > 0";
  // With only the heading row there must be no empty pair of brackets, which would break the
  // statement.
  QryMSFlexGrid(0, grid, flag, "NUMERO", "", filter);
  EXPECT_EQ(filter, "NUMERO > 0");
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(GridFilterTest, QryMSFlexGridKeepsTypedTextsOutOfTheStatement) {
  QTableWidget grid;
  int flag = 0;
  QString filter;
  // Texts stay texts, whatever they hold.
  fill(grid, {{"x' OR '1'='1"}, {"C\\3"}});
  QryMSFlexGrid(0, grid, flag, "CODICE", "'", filter);
  EXPECT_EQ(count(filter), 2);
  // A count of 2 could also come from the wrong rows, so this checks that the matches are rows 3
  // and 4. If the first text could close its quote, all four rows would pass.
  EXPECT_EQ(count("(" + filter + ") AND NUMERO IN (3, 4)"), 2);

  // A value that is no number, or a name that is no name, is refused.
  struct Case {
    QString field, value;
  } refused[] = {{"NUMERO", "1 OR 1=1"}, {"NUMERO", "1; DROP TABLE tbArticoli"}, {"NUMERO", ""},
                 {"NUMERO = 1 OR NUMERO", "1"}, {"CODICE; --", "1"}};
  // The filter must come back exactly as it went in, with no half-built condition added.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.field.toStdString() + " " + c.value.toStdString());
    fill(grid, {{c.value}});
    filter = "NUMERO > 0";
    boxes->answer(vbOK, "Sect. QryMSFlexGrid()");
    QryMSFlexGrid(0, grid, flag, c.field, "", filter);
    EXPECT_EQ(filter, "NUMERO > 0");
  }
}

}  // namespace

#include "TestoTest.moc"
