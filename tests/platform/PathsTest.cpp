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
