#include <gtest/gtest.h>

#include <QFile>

#include "core/engine/Globals.h"
#include "core/windows/MdConf.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class MdConfTest : public test::MorvoTest {
 protected:
  // Reads the installation's Morvo.ini as the start-up does.
  int readConf() {
    UnitDati = "C";
    return VerifFileConf(QString(), NomeUnit, ServerSql, TipoAut, UtSql, PswSql, UnitDati);
  }
  void protectIni() {
    QFile::setPermissions(local("C:\\MORVOW\\ALTRO\\Morvo.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
};

TEST_F(MdConfTest, StandardFileFillsTheInstallationState) {
  writeIni(standardIni());
  ASSERT_EQ(readConf(), -1);
  EXPECT_EQ(NomeUnit, QString("WORKSTATION1"));
  EXPECT_EQ(ServerSql, QString("local"));
  EXPECT_EQ(ProvOleDb, QString());
  EXPECT_EQ(TipoAut, QString("W"));
  EXPECT_EQ(UnitDati, QString("C"));
  EXPECT_EQ(PathCondiv, QString("C:\\MORVOW\\CONDIVISA\\"));
  EXPECT_EQ(PathStampe, QString("C:\\MORVOW\\CONDIVISA\\STAMPE\\"));
  EXPECT_EQ(CodIso, QString("IT"));
  EXPECT_EQ(TimeoutConn, 15);
  EXPECT_EQ(TimeoutCmd, 30);
  EXPECT_EQ(NazBase, QString("ITALIA"));
  EXPECT_EQ(FmtData, QString("ddmmyy"));
  EXPECT_EQ(FmtData2, QString("dd/mm/yy"));
  EXPECT_EQ(StileData, 0);
  EXPECT_EQ(DizUtente, QString("Default"));
  EXPECT_EQ(IdxLingua, QString("1"));
  EXPECT_EQ(PathDocGen, QString("C:\\MORVOW\\DOCUMENTI"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MdConfTest, PositionsAndDerivedValues) {
  struct Case {
    int index;  // line of standardIni(): position + 1
    QString line;
    std::function<void()> check;
  } cases[] = {
      {2, "SRV\\ISTANZA/ SQLOLEDB ", [] {
         EXPECT_EQ(ServerSql, QString("SRV\\ISTANZA"));
         EXPECT_EQ(ProvOleDb, QString("SQLOLEDB"));
       }},
      {8, "US", [] {
         EXPECT_EQ(NazBase, QString("UNITED STATES"));
         EXPECT_EQ(FmtData, QString("mmddyy"));
         EXPECT_EQ(FmtData2, QString("dd/mm/yy"));
         EXPECT_EQ(StileData, 0);
         EXPECT_EQ(DizUtente, QString("English"));
         EXPECT_EQ(IdxLingua, QString("2"));
       }},
      {8, "it103", [] {
         EXPECT_EQ(CodIso, QString("IT"));
         EXPECT_EQ(StileData, 3);
         EXPECT_EQ(FmtData2, QString("mm/dd/yy"));
       }},
      {8, "ES3", [] {
         EXPECT_EQ(DizUtente, QString());
         EXPECT_EQ(IdxLingua, QString("1"));
         EXPECT_EQ(StileData, 3);
       }},
      {9, "  45 secondi", [] { EXPECT_EQ(TimeoutConn, 45); }},
      {10, "abc", [] { EXPECT_EQ(TimeoutCmd, 0); }},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    QStringList ini = standardIni();
    ini[c.index] = c.line;
    writeIni(ini);
    SCOPED_TRACE(c.line.toStdString());
    ASSERT_EQ(readConf(), -1);
    c.check();
  }
}

TEST_F(MdConfTest, MissingFileEndsWithItsBox) {
  boxes->answer(vbOK);
  EXPECT_EQ(readConf(), 0);
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].text, QString("Configuration file not found!\n\n[C:\\MorvoW\\Altro\\Morvo.ini]"));
  EXPECT_EQ(boxes->boxes()[0].buttons, vbOKOnly);
}

TEST_F(MdConfTest, BlankRequiredPositionsAsk) {
  // A comment, then a blank first position: the unit name is empty.
  QStringList ini = standardIni();
  ini[1] = QString();
  writeIni(ini);
  boxes->answer(vbNo);
  EXPECT_EQ(readConf(), 0);
  ASSERT_EQ(boxes->boxes().size(), 1);
  const BoxRecord& b = boxes->boxes()[0];
  EXPECT_EQ(b.text, QString("Problema su configurazione!\n[ C:\\MorvoW\\Altro\\Morvo.ini ]\n\nConfermi comunque?"));
  EXPECT_EQ(b.title, QString("Morvo"));
  EXPECT_EQ(b.buttons, vbYesNo);
  EXPECT_EQ(b.icon, vbQuestion);

  boxes->answer(vbYes);
  EXPECT_EQ(readConf(), -1);

  // Authentication starting with a blank is a blank.
  ResetGlobals();
  ini = standardIni();
  ini[3] = " W";
  writeIni(ini);
  boxes->answer(vbNo, "Problema su configurazione");
  EXPECT_EQ(readConf(), 0);
  EXPECT_EQ(TipoAut, QString(" "));
}

TEST_F(MdConfTest, AFileWithoutTheLaterPositionsAsksForTheSharedFolder) {
  writeIni(standardIni().mid(0, 7));
  boxes->answer(vbNo, "Configuration problem!");
  EXPECT_EQ(readConf(), 0);
  EXPECT_EQ(TimeoutCmd, 0);
  EXPECT_EQ(PathDocPrd, QString());
}

TEST_F(MdConfTest, PasswordsAreUnscrambledForServerLogins) {
  QStringList ini = standardIni();
  ini[3] = "S";
  ini[4] = "morvo";
  ini[5] = ScramblePsw("Segreta1") + "/" + ScramblePsw("Trasf2");
  ini[15] = ScramblePsw("Report3");
  writeIni(ini);
  protectIni();
  ASSERT_EQ(readConf(), -1);
  EXPECT_EQ(UtSql, QString("morvo"));
  EXPECT_EQ(PswSql, QString("Segreta1"));
  EXPECT_EQ(PswSqlTr, QString("Trasf2"));
  EXPECT_EQ(PswRpt, QString("Report3"));
  EXPECT_TRUE(boxes->boxes().isEmpty());

  // Windows log-in: passwords taken as they stand.
  ResetGlobals();
  ini[3] = "w";
  ini[5] = "inchiaro/altro";
  writeIni(ini);
  protectIni();
  ASSERT_EQ(readConf(), -1);
  EXPECT_EQ(TipoAut, QString("W"));
  EXPECT_EQ(PswSql, QString("inchiaro"));
  EXPECT_EQ(PswSqlTr, QString("altro"));
}

TEST_F(MdConfTest, KitDefaultPasswordStaysInClear) {
  qputenv("MORVO_KIT_SQL_PASSWORD", "kit");
  QStringList ini = standardIni();
  ini[3] = "S";
  ini[5] = "kit";
  writeIni(ini);
  protectIni();
  ASSERT_EQ(readConf(), -1);
  EXPECT_EQ(PswSql, QString("kit"));
  qunsetenv("MORVO_KIT_SQL_PASSWORD");
}

TEST_F(MdConfTest, APasswordReadableByOthersIsWarnedAbout) {
  QStringList ini = standardIni();
  ini[3] = "S";
  ini[5] = ScramblePsw("x");
  writeIni(ini);
  QFile::setPermissions(local("C:\\MORVOW\\ALTRO\\Morvo.ini"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  boxes->answer(vbOK, "leggibile da altri utenti");
  EXPECT_EQ(readConf(), -1);
  EXPECT_FALSE(boxes->boxes()[0].text.contains("x\n"));
}

TEST_F(MdConfTest, ExplicitFileReadsOnlyTheServerPositions) {
  writeFile("C:\\CLIENT\\Altro.ini", "# other installation\r\nSERVER2\r\nSRV2/PROV\r\ns\r\nutente\r\n" +
                                         ScramblePsw("pw").toLatin1() + "\r\nD\r\n\\\\share\r\nUS\r\n");
  QFile::setPermissions(local("C:\\CLIENT\\Altro.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  CodIso = "IT";
  QString unit, server, aut, user, psw, drive = "C";
  ASSERT_EQ(VerifFileConf("C:\\CLIENT\\Altro.ini", unit, server, aut, user, psw, drive), -1);
  EXPECT_EQ(unit, QString("SERVER2"));
  EXPECT_EQ(server, QString("SRV2"));
  EXPECT_EQ(aut, QString("S"));
  EXPECT_EQ(psw, QString("pw"));
  EXPECT_EQ(drive, QString("D"));
  EXPECT_EQ(PathCondiv, QString());  // position 6 is not read
  EXPECT_EQ(CodIso, QString("IT"));
  EXPECT_EQ(FmtData, QString());     // no derived values

  boxes->answer(vbOK);
  EXPECT_EQ(VerifFileConf("C:\\CLIENT\\Manca.ini", unit, server, aut, user, psw, drive), 0);
  EXPECT_EQ(boxes->boxes().last().text, QString("Configuration file not found (Client)!\n\n[C:\\CLIENT\\Manca.ini]"));
}

TEST_F(MdConfTest, ScramblingIsReversibleAndFitsTheFile) {
  for (const QString& p : {QString("a"), QString("Pass/Word#1"), QString::fromUtf8("pàssword €"), QString()}) {
    const QString s = ScramblePsw(p);
    EXPECT_EQ(UnscramblePsw(s), p);
    EXPECT_FALSE(s.contains('/'));
    EXPECT_FALSE(s.contains(' '));
    EXPECT_FALSE(s.startsWith('#'));
    if (!p.isEmpty()) {
      EXPECT_NE(s, p);
    }
  }
}

TEST_F(MdConfTest, UnitVerifyLooksForTheFileOnTheDrive) {
  EXPECT_EQ(UnitVerify("C", "MorvoW", "MorvoERP.Exe"), -1);
  EXPECT_EQ(UnitVerify("c", "MORVOW", "morvoerp.exe"), -1);
  EXPECT_EQ(UnitVerify("C", "MorvoW", "Manca.Exe"), 0);
  EXPECT_EQ(UnitVerify("D", "MorvoW", "MorvoERP.Exe"), 0);  // a drive that is not ready: silent
  EXPECT_EQ(UnitVerify(" ", "MorvoW", "MorvoERP.Exe"), 0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MdConfTest, CrmFileGivesCommandsAndServices) {
  LeggiMorvoCrm("C:\\MORVOW\\ALTRO\\Morvo-CRM.ini");
  EXPECT_TRUE(AppFileTipo.isEmpty());  // no file: nothing created

  QByteArray text = "# programs\r\npdf  /usr/bin/okular--okular-dde\r\nDOC  /usr/bin/lowriter\r\n";
  for (int i = 0; i < 18; ++i) text += "X" + QByteArray::number(i).rightJustified(2, '0') + "  prog" + QByteArray::number(i) + "\r\n";
  writeFile("C:\\MORVOW\\ALTRO\\Morvo-CRM.ini", text);
  LeggiMorvoCrm("C:\\MORVOW\\ALTRO\\Morvo-CRM.ini");
  ASSERT_EQ(AppFileTipo.size(), 15);
  EXPECT_EQ(AppFileTipo[0], QString());
  EXPECT_EQ(AppFileTipo[1], QString("PDF"));
  EXPECT_EQ(AppFileCmd[1], QString("/usr/bin/okular"));
  EXPECT_EQ(AppFileDde[1], QString("okular-dde"));
  EXPECT_EQ(AppFileCmd[2], QString("/usr/bin/lowriter"));
  EXPECT_EQ(AppFileDde[2], QString());
  EXPECT_EQ(AppFileTipo[14], QString("X11"));  // the 14th entry is the last kept
}

}  // namespace
