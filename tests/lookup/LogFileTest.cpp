/*
 * Runs process logs from opening to closing, first through the calls that report in message boxes,
 * then through those that take a company context and hand errors back, and finally tries the
 * numbered files beneath them. A log lives under a file number: LogFile_Open creates the file in
 * the Temp folder and takes the number, FilePrint adds lines, and LogFile_Close writes the end
 * line and frees the number. The tests therefore ask FilePath for the path while the number is in
 * use and read the content after the close.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdLogProcesso.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/sys/FileNumbers.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// User ROSSI and working date 150324 come from the base fixture, which is why the expected names
// and the header date are constants.
class LogFileTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    installDefaults();
  }
  QString temp() const { return local("C:\\MORVOW\\CONDIVISA\\Temp\\"); }
  static QString read(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
  }
};

TEST_F(LogFileTest, OneFilePerUserAndRunWithHeaderLinesAndEnd) {
  QString section;
  LogFile_Open(7, QVariant("Evasione documenti – ordini"), section, 1);
  ASSERT_TRUE(sys::FileIsOpen(1));
  const QString local = sys::FilePath(1);
  const QString name = QFileInfo(local).fileName();
  // The time stamp differs from run to run, so the name is checked by pattern. A further number
  // after the three digits is accepted but not required.
  EXPECT_TRUE(QRegularExpression("^LogFile_Process_ROSSI_\\d{8}-\\d{6}-\\d{3}(-\\d+)?\\.txt$").match(name).hasMatch())
      << name.toStdString();
  EXPECT_EQ(QFileInfo(local).absolutePath(), QDir::cleanPath(temp()));
  // The section text shows the installation's C: path, while the file number holds the local path
  // behind it; the two share just the file name.
  EXPECT_EQ(section, "Opening log-file ...\n[C:\\MORVOW\\CONDIVISA\\Temp\\" + name + "]");

  sys::FilePrint(1, "  Articolo 100 - Vite M6");
  LogFile_Close(0, 1);
  EXPECT_FALSE(sys::FileIsOpen(1));
  EXPECT_EQ(read(local), QString("# Morvo\r\n"
                                 "# Execution Process(7) 'Evasione documenti – ordini'          Date 15/03/24\r\n"
                                 "\r\n"
                                 "  Articolo 100 - Vite M6\r\n"
                                 "End Process!\r\n"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(LogFileTest, EveryRunAndEveryUserWriteTheirOwnFile) {
  QString section;
  QStringList paths;
  for (const char* user : {"ROSSI", "ROSSI", "BIANCHI"}) {
    // The user is set before the open because the file name is built from it there.
    NomUtente = Fisso(user, 15);
    LogFile_Open(1, QVariant(QString("Run di ") + user), section, 1);
    paths << sys::FilePath(1);
    sys::FilePrint(1, QString("riga di ") + user);
    LogFile_Close(0, 1);
  }
  // A set drops duplicates, so three entries prove that the two ROSSI runs did not share a file.
  EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 3);
  EXPECT_TRUE(QFileInfo(paths[2]).fileName().startsWith("LogFile_Process_BIANCHI_"));
  const QString second = read(paths[1]);
  EXPECT_TRUE(second.contains("riga di ROSSI"));
  // A second header here would mean that one run had appended to the file of another.
  EXPECT_EQ(second.count("# Morvo"), 1);
  EXPECT_FALSE(read(paths[2]).contains("ROSSI"));
  EXPECT_EQ(QDir(temp()).entryList({"LogFile_Process_*"}, QDir::Files).size(), 3);
}

TEST_F(LogFileTest, CloseWithTheShowFlagTellsWhereTheLogIs) {
  QString section;
  // An empty description is accepted, and the log works under a number other than 1.
  LogFile_Open(2, QVariant(), section, 3);
  const QString name = QFileInfo(sys::FilePath(3)).fileName();
  boxes->answer(vbOK);
  LogFile_Close(-1, 3);
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].text, msg(552) + "!\n\n[C:\\MORVOW\\CONDIVISA\\Temp\\" + name + "]");
  EXPECT_EQ(boxes->boxes()[0].title, QString("Morvo"));
  EXPECT_EQ(boxes->boxes()[0].icon, vbInformation);
}

TEST_F(LogFileTest, ErrorsAreReportedWithTheirTrail) {
  // No log open under the number.
  boxes->answer(vbOK, "Sect. LogFile_Close()");
  LogFile_Close(-1, 4);
  ASSERT_EQ(boxes->boxes().size(), 1);

  // The Temp folder is a file: the log cannot be created.
  QDir(temp()).removeRecursively();
  // A plain file now holds the folder's name, so the folder can neither be used nor created again.
  writeFile("C:\\MORVOW\\CONDIVISA\\Temp", "not a folder");
  QString section;
  boxes->answer(vbOK, "Sect. LogFile_Open()\n\n[C:\\MORVOW\\CONDIVISA\\Temp\\LogFile_Process_ROSSI_");
  LogFile_Open(1, QVariant("x"), section, 1);
  // The recorder keeps earlier boxes, so the count includes the one from the failed close above.
  EXPECT_EQ(boxes->boxes().size(), 2);
  EXPECT_FALSE(sys::FileIsOpen(1));
  EXPECT_TRUE(section.startsWith("Opening log-file ...\n[C:\\MORVOW\\CONDIVISA\\Temp\\LogFile_Process_ROSSI_"));

  // A file number in use by another file.
  writeFile("C:\\MORVOW\\CONDIVISA\\Altro.txt", "");
  // The blocking file goes away so that the number in use is the cause reported. Number 2 stays
  // open until TearDown closes it.
  QFile::remove(local("C:\\MORVOW\\CONDIVISA\\Temp"));
  sys::FileOpenOutput(2, local("C:\\MORVOW\\CONDIVISA\\Altro.txt"));
  boxes->answer(vbOK, "File already open");
  LogFile_Open(1, QVariant("x"), section, 2);
  EXPECT_EQ(boxes->boxes().size(), 3);
}

TEST_F(LogFileTest, TheEngineWritesForTheCompanyItIsGivenAndTellsNobody) {
  // The context names another shared folder, user and working date than the
  // program's own: the log follows the context.
  ContestoDitta ditta = ContestoDaGlobali();
  ditta.PathCondiv = "C:\\MORVOW\\ALTRA";
  ditta.NomUtente = Fisso("VERDI L.", 15);
  ditta.DataLav = "010224";
  QString section;
  Errore errore;
  ASSERT_EQ(LogFile_Open(3, QVariant("Inventario"), section, 2, ditta, errore), 0);
  EXPECT_FALSE(errore.presente());
  const QString local = sys::FilePath(2);
  // The local variable hides the fixture's method of the same name, hence this->.
  EXPECT_EQ(QFileInfo(local).absolutePath(), QDir::cleanPath(this->local("C:\\MORVOW\\ALTRA\\Temp\\")));
  // Blank and dot both become underscores: "VERDI L." gives VERDI_L_, and the separator before the
  // date adds the second underscore at the end.
  EXPECT_TRUE(QFileInfo(local).fileName().startsWith("LogFile_Process_VERDI_L__")) << local.toStdString();
  const QString path = LogFile_Close(2, errore);
  EXPECT_FALSE(errore.presente());
  EXPECT_FALSE(sys::FileIsOpen(2));
  EXPECT_EQ(path, "C:\\MORVOW\\ALTRA\\Temp\\" + QFileInfo(local).fileName());
  EXPECT_TRUE(read(local).startsWith("# Morvo\r\n# Execution Process(3) 'Inventario'          Date 01/02/24\r\n"));
  EXPECT_TRUE(QDir(temp()).entryList({"LogFile_Process_*"}, QDir::Files).isEmpty());

  // A failure is handed back with its trail, and no box is shown.
  EXPECT_TRUE(LogFile_Close(2, errore).isEmpty());
  EXPECT_TRUE(errore.presente());
  EXPECT_EQ(errore.sezione, "Sect. LogFile_Close()");
  ditta.PathCondiv.clear();
  // A fresh object, since errore still holds the failure of the close before.
  Errore senzaCartella;
  EXPECT_EQ(LogFile_Open(3, QVariant("Inventario"), section, 2, ditta, senzaCartella), -1);
  EXPECT_EQ(senzaCartella.errore.number(), ERR_PATH_NOT_FOUND);
  EXPECT_FALSE(sys::FileIsOpen(2));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// There is no fixture here to close files left open, so the test frees both numbers itself.
TEST(FileNumbers, LinesInTheChosenEncoding) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt");
  sys::FileOpenOutput(1, a);
  sys::FileOpenOutput(2, b, sys::FileEncoding::Utf8);
  // A number in use is refused whatever the path, and 0 is no valid number.
  EXPECT_THROW(sys::FileOpenOutput(2, a), MorvoError);
  EXPECT_THROW(sys::FileOpenOutput(0, a), MorvoError);
  sys::FilePrint(1, "Però €");
  sys::FilePrint(2, "Però €");
  sys::FileClose(1);
  sys::FileClose(2);
  EXPECT_THROW(sys::FilePrint(1, "x"), MorvoError);
  EXPECT_THROW(sys::FileClose(1), MorvoError);
  QFile fa(a), fb(b);
  ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
  // Without an encoding argument the text is written in the Windows code page, one byte each for ò
  // (F2) and € (80); the second file holds the same text in UTF-8.
  EXPECT_EQ(fa.readAll(), QByteArray("Per\xF2 \x80\r\n"));
  EXPECT_EQ(fb.readAll(), QString("Però €\r\n").toUtf8());
}

}  // namespace
