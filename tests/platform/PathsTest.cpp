#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    QDir().mkpath(tmp.path() + "/MorvoW/Altro");
    QDir().mkpath(tmp.path() + "/MorvoW/DITTE/Ditta001");
    QFile f(tmp.path() + "/MorvoW/Altro/Morvo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    sys::ClearDrives();
    sys::SetDrive('C', tmp.path());
    sys::SetCurrentDrive('C');
  }
  void TearDown() override { sys::LoadDrives(); }
  QTemporaryDir tmp;
};

TEST_F(PathsTest, ComponentsResolveIgnoringCase) {
  struct Case {
    const char* windows;
    QString local;
  } cases[] = {
      {"C:\\MORVOW\\ALTRO\\MORVO.INI", tmp.path() + "/MorvoW/Altro/Morvo.ini"},
      {"c:\\morvow\\altro\\morvo.ini", tmp.path() + "/MorvoW/Altro/Morvo.ini"},
      {"C:\\MORVOW\\DITTE\\DITTA001\\", tmp.path() + "/MorvoW/DITTE/Ditta001/"},
      {"\\MORVOW\\DITTE\\DITTA001\\ARTICOLI.mdf", tmp.path() + "/MorvoW/DITTE/Ditta001/ARTICOLI.mdf"},
      // A name that does not exist yet keeps its spelling under the folders that do.
      {"C:\\MorvoW\\Nuova\\File.txt", tmp.path() + "/MorvoW/Nuova/File.txt"},
      // ".." never climbs above the drive's folder.
      {"C:\\..\\..\\MORVOW", tmp.path() + "/MorvoW"},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::LocalPath(c.windows), c.local) << c.windows;
  EXPECT_TRUE(sys::FileExists("C:\\MORVOW\\ALTRO\\morvo.ini"));
  EXPECT_FALSE(sys::FileExists("C:\\MORVOW\\ALTRO"));
  EXPECT_TRUE(sys::DirExists("C:\\MORVOW\\ALTRO"));
}

TEST_F(PathsTest, DriveWithoutFolderIsNotReady) {
  EXPECT_TRUE(sys::DriveReady('C'));
  EXPECT_FALSE(sys::DriveReady('D'));
  EXPECT_EQ(sys::LocalPath("D:\\MORVOW\\ALTRO\\Morvo.ini"), QString());
  EXPECT_FALSE(sys::FileExists("D:\\MORVOW\\ALTRO\\Morvo.ini"));
  // A native path passes through untouched.
  EXPECT_EQ(sys::LocalPath("/etc/hostname"), QString("/etc/hostname"));
}

TEST_F(PathsTest, DriveTableFromEnvironment) {
  qputenv("MORVO_DRIVES", QByteArray("C=/srv/morvo;d=/mnt/data;bad;E="));
  sys::LoadDrives();
  EXPECT_EQ(sys::DriveFolder('C'), QString("/srv/morvo"));
  EXPECT_EQ(sys::DriveFolder('D'), QString("/mnt/data"));
  EXPECT_EQ(sys::DriveFolder('E'), QString());
  EXPECT_EQ(sys::DriveOfLocal("/mnt/data/x/y"), QChar('D'));
  qunsetenv("MORVO_DRIVES");
  qputenv("MORVO_HOME", tmp.path().toLocal8Bit());
  sys::LoadDrives();
  EXPECT_EQ(sys::DriveFolder('C'), tmp.path());
  qunsetenv("MORVO_HOME");
}

TEST(TextFile, WindowsAndUtf8Texts) {
  EXPECT_EQ(sys::DecodeText(QByteArray("Citt\xE0 \x80")), QString::fromUtf8("Città €"));
  EXPECT_EQ(sys::DecodeText(QByteArray("Citt\xC3\xA0")), QString::fromUtf8("Città"));
  EXPECT_EQ(sys::DecodeText(QByteArray("\xEF\xBB\xBFok")), QString("ok"));
  EXPECT_EQ(sys::EncodeCp1252(QString::fromUtf8("Città €")), QByteArray("Citt\xE0 \x80"));
  // Every byte, a NUL among them, comes back as it was; the quotes of 0x93/0x94 are
  // typographic, not control characters.
  QByteArray tutti;
  for (int b = 0; b < 256; ++b) tutti.append(char(b));
  const QString t = sys::DecodeCp1252(tutti);
  EXPECT_EQ(t.size(), 256);
  EXPECT_EQ(sys::EncodeCp1252(t), tutti);
  EXPECT_EQ(sys::DecodeCp1252(QByteArray("\x93x\x94")), QString::fromUtf8("\u201Cx\u201D"));
  EXPECT_TRUE(sys::DecodeCp1252(QByteArray()).isEmpty());
}

}  // namespace

// The reader of the imports: the lines of a file and their ends whatever ends them,
// the encoding told by the whole file (a character beyond ASCII only at its end, a
// character or a CR LF across the reader's megabyte blocks), the last line's missing
// end told.
TEST(TextFile, TheLineReaderReadsAFileAsAStream) {
  QTemporaryDir dir;
  const QByteArray mega(1 << 20, 'x');
  // Lines of 99 characters up to 75 bytes before the end of the reader's first block,
  // then `coda`: its 76th byte is the block's last.
  QByteArray corte;
  QStringList righeCorte;
  while (corte.size() + 100 <= (1 << 20) - 75) {
    corte += QByteArray(99, 'x') + "\n";
    righeCorte << QString(99, 'x');
  }
  const QString x75(int((1 << 20) - corte.size() - 1), 'x');
  const QByteArray b75 = x75.toLatin1();
  const struct {
    const char* nome;
    QByteArray file;
    QStringList righe;
    bool ultimaFinita;
  } casi[] = {
      {"ends of every kind", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, false},
      {"an end after the last", "a\r\n\r\nb\n", {"a", "", "b"}, true},
      {"empty", "", {}, true},
      {"UTF-8 without its mark, beyond ASCII only after the first block", corte + corte + "\xC3\x89",
       righeCorte + righeCorte + QStringList{QString::fromUtf8("É")}, false},
      {"UTF-8 across a block", corte + b75 + "\xC3\x89\n", righeCorte + QStringList{x75 + QString::fromUtf8("É")}, true},
      {"CR LF across a block", corte + b75 + "\r\nz", righeCorte + QStringList{x75, "z"}, false},
      {"Windows-1252 after valid UTF-8", "\xC3\x89\n\xC9", {QString::fromUtf8("Ã\u2030"), QString::fromUtf8("É")}, false},
      {"the mark", "\xEF\xBB\xBFPERCH\xC3\x89", {QString::fromUtf8("PERCHÉ")}, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString path = dir.filePath("f.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.file);
    f.close();
    sys::LineReader r;
    ASSERT_TRUE(r.open(path));
    QStringList lette;
    QString line;
    bool finita = true;
    while (r.next(line)) {
      lette << QString(line);
      finita = r.lineEnded();
      EXPECT_EQ(r.lineNumber(), lette.size());
    }
    EXPECT_FALSE(r.error());
    EXPECT_EQ(lette, c.righe);
    EXPECT_EQ(finita, c.ultimaFinita);
    EXPECT_EQ(sys::ReadLines(path), c.righe);
  }
  // A line of more than a megabyte is given cut, and nothing after it.
  const QString path = dir.filePath("lunga.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(mega + mega + "\nb\n");
  f.close();
  sys::LineReader r;
  ASSERT_TRUE(r.open(path));
  QString line;
  ASSERT_TRUE(r.next(line));
  EXPECT_TRUE(r.lineCut());
  EXPECT_EQ(line.size(), 1 << 20);
  EXPECT_FALSE(r.next(line));
  EXPECT_FALSE(r.open(dir.filePath("nessuno.txt")));
}
