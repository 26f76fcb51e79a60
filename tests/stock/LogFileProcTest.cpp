// The posting log's lines, character by character: the article line and the table
// of the candidate layers.
#include <gtest/gtest.h>

#include <QFile>

#include "core/windows/MdErr.h"
#include "core/engine/MdConn.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/sys/FileNumbers.h"
#include "stock/engine/MdLogFile.h"
#include "tests/stock/StockTest.h"

using namespace morvo;

namespace {

// The log lines as a run writes them: a failure handed back is told.
void riga0(const QString& codice, const QString& descrizione, const QString& um, double quantita, int file) {
  // LogFile_Proc0 shows nothing itself: it fills errore, and VisErrore turns that into a message
  // box. The box test below counts on one box for each failed call.
  Errore errore;
  LogFile_Proc0(codice, descrizione, um, quantita, file, errore);
  VisErrore(errore);
}
void strati1(db::Recordset& rs, int file) {
  Errore errore;
  LogFile_Proc1(rs, file, errore);
  VisErrore(errore);
}


// Article 7 is the one whose layers strati() reads, so rows a test adds to tbSituaz need NUMERO 7
// to appear in the table.
class LogFileProcTest : public test::StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    exec("ARTICOLI", "INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION) VALUES (7, 'VITE-M8', 'VITE M8')");
  }
  // The lines a run wrote between its header and its end.
  QStringList righe(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The file ends with a line break, so the split leaves an empty last piece and "End Process!"
    // is the last but one. Three header lines and these two pieces make the 5 taken off: a log
    // with 3 article lines splits into 8 pieces, and mid(3, 3) returns the three.
    QStringList l = QString::fromUtf8(f.readAll()).split("\r\n");
    // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value. value() below gives an empty string for an index out of range, so a short file fails
    // the check without a crash.
    EXPECT_GE(l.size(), 5);
    EXPECT_EQ(l.value(l.size() - 2), QString("End Process!"));
    return l.mid(3, l.size() - 5);
  }
  QString apri() {
    QString section;
    LogFile_Open(1, QVariant("Evasione ordini"), section, 1);
    EXPECT_TRUE(sys::FileIsOpen(1));
    // The path is asked for while file 1 is still open; the tests keep it to read the log after
    // LogFile_Close.
    return sys::FilePath(1);
  }
  std::shared_ptr<db::Recordset> strati() {
    auto rs = std::make_shared<db::Recordset>();
    rs->Open("SELECT * FROM tbSituaz WHERE NUMERO = 7 ORDER BY SQZ", InfoCatalogo("ARTICOLI"));
    return rs;
  }
};

const QString kIntestazione = " >>Suppl. ---- Price ------ Q.ty --- Ordered -- Committed";

TEST_F(LogFileProcTest, TheArticleLinePadsCutsAndFormatsEveryField) {
  const QString sessanta = QString("DESCRIZIONE LUNGA DI SESSANTA CARATTERI: VITE TE M8X20 INOX").leftJustified(60, '*');
  ASSERT_EQ(sessanta.size(), 60);
  const QString path = apri();
  // Each call overflows or underfills other fields: here the code and the description are too
  // long, next the unit is cut to KILO, and last the number outgrows its place.
  riga0("VITE-M8-INOX-LUNGA", sessanta, "PZ.", 1234.5, 1);
  riga0("DADO", "DADO M8", "KILOGR", 0.25, 1);
  riga0("TUBO", "TUBO", "MT", 123456789.5, 1);
  LogFile_Close(0, 1);
  const QStringList l = righe(path);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0], " >VITE-M8-INOX-LU " + sessanta.left(50) + " PZ.   1.234,5000");
  EXPECT_EQ(l[1], " >DADO            " + QString("DADO M8").leftJustified(50) + " KILO      0,2500");
  // A number longer than its place keeps its leftmost characters.
  EXPECT_EQ(l[2], " >TUBO            " + QString("TUBO").leftJustified(50) + " MT   123.456.789");
  // 85 is " >" (2), code (15), space, description (50), space, unit (4), space, number (11).
  for (const QString& s : l) EXPECT_EQ(s.size(), 85);
}

TEST_F(LogFileProcTest, TheLayerTableRunsFromTheCurrentLayerAndStartsTheRecordsetAgain) {
  // The second row has a supplier code and a price too wide for their columns; the third has zeros
  // and a negative quantity, which must still print.
  exec("ARTICOLI",
       "INSERT INTO tbSituaz (NUMERO, CODICE_CF, PREZZ_ACQU, QUANTITA, ORDINATO, IMPEGNATO) VALUES "
       "(7, 12, 1.5, 100, 0, 20.25), (7, 123456, 12345678.9, 2.5, 10, 0), (7, 0, 0, -3, 0, 1000)");
  const QString path = apri();
  auto rs = strati();
  strati1(*rs, 1);
  EXPECT_EQ(rs->AbsolutePosition(), 1) << "back on its first layer";
  // From layer 1 the cursor moves to layer 2, so the second table holds only the last two layers,
  // hence layers.mid(1) below.
  rs->MoveNext();
  strati1(*rs, 1);
  LogFile_Close(0, 1);
  const QStringList l = righe(path);
  // The supplier has 5 places and the price 11: 123456 becomes 12345, and 12.345.678,90 loses its
  // decimals but keeps the comma.
  const QStringList layers{" >>   12        1,50    100,0000      0,0000    20,2500",
                           " >>12345 12.345.678,      2,5000     10,0000     0,0000",
                           " >>    0        0,00     -3,0000      0,0000 1.000,0000"};
  const QStringList atteso = QStringList{kIntestazione} + layers + QStringList{QString(), kIntestazione} + layers.mid(1) +
                             QStringList{QString()};
  EXPECT_EQ(l, atteso);
  for (const QString& s : layers) EXPECT_EQ(s.size(), 55);
}

TEST_F(LogFileProcTest, ALineWithoutLayersGivesTheHeadingAndAnEmptyLine) {
  const QString path = apri();
  auto rs = strati();
  // No layer was inserted for article 7, so the recordset is empty from the start; LogFile_Proc1
  // has to cope without a current row.
  ASSERT_TRUE(rs->Eof());
  riga0("VITE-M8", "VITE M8", "PZ.", 4, 1);
  strati1(*rs, 1);
  LogFile_Close(0, 1);
  EXPECT_EQ(righe(path), (QStringList{" >VITE-M8         " + QString("VITE M8").leftJustified(50) + " PZ.       4,0000",
                                      kIntestazione, QString()}));
}

TEST_F(LogFileProcTest, ASecondRunWritesALogOfItsOwn) {
  const QString first = apri();
  riga0("PRIMA", "PRIMA", "PZ.", 1, 1);
  LogFile_Close(0, 1);
  const QString second = apri();
  riga0("SECONDA", "SECONDA", "PZ.", 2, 1);
  LogFile_Close(0, 1);
  EXPECT_NE(first, second);
  const QStringList l = righe(second);
  ASSERT_EQ(l.size(), 1);
  EXPECT_TRUE(l[0].startsWith(" >SECONDA"));
  // The first log is read again after the second run closed: one line still there means the second
  // run neither added to it nor replaced it.
  EXPECT_EQ(righe(first).size(), 1);
}

TEST_F(LogFileProcTest, AFileThatIsNotOpenIsReportedAndThePostingGoesOn) {
  // File number 3 is not opened by this test. The answer is set before the call that raises the
  // box, and the text names the routine expected to report.
  boxes->answer(vbOK, "Sect. LogFile_Proc0()");
  riga0("VITE-M8", "VITE M8", "PZ.", 4, 3);
  auto rs = strati();
  boxes->answer(vbOK, "Sect. LogFile_Proc1()");
  strati1(*rs, 3);
  EXPECT_EQ(boxes->boxes().size(), 2);
}

}  // namespace
