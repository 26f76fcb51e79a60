/*
 * Checks RicavaVariabXX, which fills the global Cnf switches first from tbConf and tbConf1 of ANNI
 * and then from tbConf of PRODUZ. A test writes settings through its own two connections, calls
 * load(), and compares the globals, the status bar panes or the window colour with what it wrote.
 * Because the sources are read in turn, a failure on the way leaves some globals new and others
 * old. The globals outlive a load, so a test that cares whether a value is kept or replaced sets a
 * known one beforehand.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/engine/MdDiz.h"
#include "core/windows/principale/BarraPrincipale.h"
#include "core/engine/Globals.h"
#include "core/windows/MdVariab.h"
#include "platform/db/Pool.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// Keeps what RicavaVariabXX is given as members, so a test can look at it after load(). anni and
// produz are the test's own connections for writing settings; cn, rs1 and rs2 are handed to the
// loading, which leaves its connection and production row in cn and rs1.
class VariabTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
    // Built before any load(), because the loading writes into the panes of zStatusBar and pane()
    // reads them back from the same bar.
    CreaBarraPrincipale(bar);
    anni = connect("ANNI");
    produz = connect("PRODUZ");
  }
  void TearDown() override {
    // The order counts: the loading's connection and recordsets go first, then the test's own
    // connections, then the pool is drained, and the base class clears up last, when these members
    // no longer hold a connection.
    cn.reset();
    rs1.reset();
    rs2.reset();
    ConnDiz.reset();
    anni.reset();
    produz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  int load() {
    int mode = 3;
    return RicavaVariabXX(mode, &mainWindow, bar, step, state, cn, rs1, rs2);
  }
  QString pane(const char* name) { return bar.Bands("zStatusBar")->Tools(name)->Caption(); }

  ActiveBar bar;
  QWidget mainWindow;
  std::unique_ptr<db::Connection> anni, produz;
  QString step;
  // A starting value to be overwritten: the tests that look at state expect kConnProduzAperta or
  // kConnChiusa after load().
  int state = 99;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs1, rs2;
};

TEST_F(VariabTest, ReadsEverySwitchAndLeavesTheProductionRowOpen) {
  anni->execute(
      "UPDATE tbConf SET PNOTA = 1, IVACOD = 22, CODPADR = 3, NOFATMLT = 4, ORDCD = 2, VARSET = 5, UMART = 'KG', "
      "COLPESCNF = 7, FISCMG = 1, DC = 0, LIMITMGTOP = 50, PORTR = 61, LANDS = 41, FASTEXE = 1, ACCESSO = 1, "
      "NOSCPGCL = 1, NOSCPGFR = 1");
  anni->execute(
      "UPDATE tbConf1 SET LSTVNDSPP = 1, VRFCAMPTC0 = 1, TTASKS = 0, SEMAFORO = 2, AREASEPA = 1, AUTOFATT = 1, "
      "AUTOFATTCOD = 13, DRAWINGCODES = 'Disegno,Speciale', BOMCODES = 'A,B', HFONTNAME = ' Arial ', HFONTSIZE = 9, "
      "FONTNAME = 'Calibri', FONTSIZE = 8, TRATTSUP = 'Zincatura'");
  produz->execute(
      "UPDATE tbConf SET NUMDECD = 4, NUMDECQ = 3, FINDA = 5, PRDFCOD = 2, MESSAGGI = 1, PREVCONS = 1, CALCOF = 1, "
      "FRZRIC = 1, RICTAB1 = 1, COSTOFISSO = 12.5, NOMINATIVO = 'MORVO PROVA', TECN40 = 1");
  ASSERT_EQ(load(), 0);
  EXPECT_EQ(step, QString("Loading Variables completed ..."));
  EXPECT_TRUE(CnfPNota);
  EXPECT_EQ(CnfIvaCod, 22);
  EXPECT_EQ(CnfCodPadr, 3);
  EXPECT_EQ(CnfNoFatMlt, 4);
  EXPECT_EQ(CnfOrdCD, 2);
  EXPECT_EQ(CnfVarSet, 5);
  // Padded to four characters, so 'KG' comes back with two trailing spaces; the font name ' Arial
  // ' below loses its blanks instead.
  EXPECT_EQ(CnfUmArt, QString("KG  "));
  EXPECT_EQ(CnfColPesCnf, 7);
  EXPECT_TRUE(CnfFiscMg);
  EXPECT_FALSE(CnfDC);
  EXPECT_EQ(CnfLimitMgTop, 50);
  EXPECT_EQ(CnfPortr, 61);
  EXPECT_EQ(CnfLands, 41);
  EXPECT_TRUE(CnfFastExe);
  EXPECT_TRUE(CnfAccesso);
  EXPECT_TRUE(CnfNoScPgCl);
  EXPECT_TRUE(CnfNoScPgFr);
  EXPECT_TRUE(CnfLstVndSpp);
  EXPECT_TRUE(CnfVrfCampTc0);
  EXPECT_EQ(CnfTTasks, 0);
  EXPECT_EQ(CnfSemaforo, 2);
  EXPECT_EQ(CnfAreaSepa, 1);
  EXPECT_TRUE(CnfAutoFatt);
  EXPECT_EQ(CnfAutoFattCod, 13);
  EXPECT_EQ(CnfDrawingCodes, QString("Disegno,Speciale"));
  EXPECT_EQ(CnfBomCodes, QString("A,B"));
  EXPECT_EQ(CnfTrattSup, QString("Zincatura"));
  EXPECT_EQ(CnfHFontName, QString("Arial"));
  EXPECT_EQ(CnfHFontSize, 9);
  EXPECT_EQ(CnfFontName, QString("Calibri"));
  EXPECT_EQ(CnfFontSize, 8);
  // No UPDATE above sets AUTOCDA; NUOVO is also what a Null in that column gives, as the next test
  // shows.
  EXPECT_EQ(CnfAutoCdA, QString("NUOVO"));
  EXPECT_TRUE(AnteprMax);
  EXPECT_EQ(CnfNumDecD, 4);
  EXPECT_EQ(CnfNumDecQ, 3);
  EXPECT_EQ(CnfFindA, 5);
  EXPECT_EQ(CnfPrdFCod, 2);
  EXPECT_TRUE(CnfMessaggi);
  EXPECT_TRUE(CnfPrevCons);
  EXPECT_TRUE(CnfCalcOf);
  EXPECT_TRUE(CnfFrzRic);
  EXPECT_TRUE(CnfRicTab1);
  EXPECT_DOUBLE_EQ(CnfCostoFisso, 12.5);
  // The production row stays open for the caller, with what the start-up reads next.
  EXPECT_EQ(state, int(kConnProduzAperta));
  ASSERT_TRUE(cn && cn->isOpen());
  ASSERT_TRUE(rs1);
  EXPECT_EQ(rs1->Value("NOMINATIVO").toString(), QString("MORVO PROVA"));
  EXPECT_EQ(rs1->Value("TECN40").toInt(), 1);
  // MENUTIL is not updated here either: 2 is what the row already held.
  EXPECT_EQ(rs1->Value("MENUTIL").toInt(), 2);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// PRODUZ is read after ANNI and has the last word: RICTAB 0 then 1 gives true, 1 then 0 gives
// false. A Null NUMEROBIS in PRODUZ leaves the 'A' of ANNI, and a Null in both leaves the 'Z' set
// beforehand.
TEST_F(VariabTest, OverridesAndValuesKept) {
  struct Case {
    // SQZ = SQZ assigns a column to itself, so a table with nothing to change still gets a valid
    // UPDATE.
    const char* anni;    // UPDATE tbConf SET ... of ANNI
    const char* anni1;   // of ANNI tbConf1
    const char* produz;  // of PRODUZ tbConf
    // Runs after the updates and just before load(), to give a global the value that the loading
    // must replace or keep.
    std::function<void()> before;
    std::function<void()> check;
  } cases[] = {
      {"RICTAB = 0", "SQZ = SQZ", "RICTAB = 1", [] { CnfRicTab = false; }, [] { EXPECT_TRUE(CnfRicTab); }},
      {"RICTAB = 1", "SQZ = SQZ", "RICTAB = 0", [] {}, [] { EXPECT_FALSE(CnfRicTab); }},
      {"NUMEROBIS = ' A '", "SQZ = SQZ", "NUMEROBIS = NULL", [] {}, [] { EXPECT_EQ(CnfNumeroBis, QString("A")); }},
      {"NUMEROBIS = 'A'", "SQZ = SQZ", "NUMEROBIS = 'B '", [] {}, [] { EXPECT_EQ(CnfNumeroBis, QString("B")); }},
      {"NUMEROBIS = NULL", "SQZ = SQZ", "NUMEROBIS = NULL", [] { CnfNumeroBis = "Z"; },
       [] { EXPECT_EQ(CnfNumeroBis, QString("Z")); }},
      {"IMAGE = 0, IMAGEUNIT = 'D'", "SQZ = SQZ", "SQZ = SQZ", [] { CnfImageUnit = "X"; },
       [] { EXPECT_EQ(CnfImageUnit, QString()); }},
      {"IMAGE = 1, IMAGEUNIT = 'D'", "SQZ = SQZ", "SQZ = SQZ", [] {}, [] {
         EXPECT_TRUE(CnfImage);
         // With IMAGE on, the unit 'D' is padded to two characters; in the case before, IMAGE 0
         // empties it although the column holds the same 'D'.
         EXPECT_EQ(CnfImageUnit, QString("D "));
       }},
      {"SQZ = SQZ", "AUTOCDA = NULL", "SQZ = SQZ", [] { CnfAutoCdA = "ALTRO"; },
       [] { EXPECT_EQ(CnfAutoCdA, QString("NUOVO")); }},
      {"SQZ = SQZ", "AUTOCDA = ' DA DEFINIRE '", "SQZ = SQZ", [] {},
       [] { EXPECT_EQ(CnfAutoCdA, QString("DA DEFINIRE")); }},
      {"COLPESCNF = NULL", "HFONTSIZE = NULL, FONTNAME = NULL, CODMATPRI = NULL", "SQZ = SQZ",
       [] {
         CnfColPesCnf = 4;
         CnfHFontSize = 11;
         CnfFontName = "Courier New";
         CnfCodMatPri = "Materia";
       },
       [] {
         // A Null in these columns leaves the global alone, unlike AUTOCDA, where a Null sets
         // NUOVO.
         EXPECT_EQ(CnfColPesCnf, 4);
         EXPECT_EQ(CnfHFontSize, 11);
         EXPECT_EQ(CnfFontName, QString("Courier New"));
         EXPECT_EQ(CnfCodMatPri, QString("Materia"));
       }},
  };
  // The cases share one database and one set of globals: a column keeps what an earlier case
  // wrote, so a new case must set each column it depends on.
  for (const Case& c : cases) {
    anni->execute(QString("UPDATE tbConf SET ") + c.anni);
    anni->execute(QString("UPDATE tbConf1 SET ") + c.anni1);
    produz->execute(QString("UPDATE tbConf SET ") + c.produz);
    c.before();
    EXPECT_EQ(load(), 0) << c.anni << " / " << c.anni1 << " / " << c.produz;
    c.check();
  }
}

TEST_F(VariabTest, StatusBarAndBackColour) {
  produz->execute("UPDATE tbConf SET RIFRIVEND = '  RIVENDITORE CON UN NOME MOLTO PIU LUNGO DI TRENTA', BACKCOLOR = 255");
  NomUtente = Fisso("ROSSI", 15);
  NomDitta = "MORVO PROVA S.R.L.";
  DataLav = "050126";
  const QColor before = mainWindow.palette().color(QPalette::Window);
  ASSERT_EQ(load(), 0);
  // The name is trimmed first, then cut to 30 characters, then given three leading blanks. Cutting
  // before trimming would have ended the text at "MOL".
  EXPECT_EQ(pane("SB1"), QString("   RIVENDITORE CON UN NOME MOLTO "));
  EXPECT_EQ(pane("SB2"), QString("[ Server questo computer  Unità dati C:  Utente ROSSI ]   MORVO PROVA S.R.L."));
  // The pane shows the clock, so the test can check only its form.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(pane("SB3")).hasMatch()) << pane("SB3").toStdString();
  EXPECT_EQ(pane("SB4"), QString("05-01-26"));
  // The colour number carries red in its lowest byte, so 255 is pure red.
  EXPECT_EQ(mainWindow.palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_NE(before, QColor(255, 0, 0));

  // 0 or Null keeps the colour the window has; in the US the time has AM/PM.
  for (const char* colour : {"0", "NULL"}) {
    // Takes away the red of the load before, so that the designed colour is the one compared.
    mainWindow.setPalette(QPalette());
    const QColor designed = mainWindow.palette().color(QPalette::Window);
    produz->execute(QString("UPDATE tbConf SET BACKCOLOR = ") + colour);
    CodIso = "US";
    ASSERT_EQ(load(), 0);
    EXPECT_EQ(mainWindow.palette().color(QPalette::Window), designed) << colour;
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d (AM|PM)$").match(pane("SB3")).hasMatch()) << pane("SB3").toStdString();
  }
}

TEST_F(VariabTest, ANullWhereAValueMustBeStopsTheLoading) {
  // The column refuses a Null until its constraint is dropped.
  anni->execute("ALTER TABLE tbConf ALTER COLUMN NOFATMLT DROP NOT NULL");
  anni->execute("UPDATE tbConf SET PNOTA = 1, NOFATMLT = NULL, RICTAB = 1");
  CnfNoFatMlt = 5;
  // The table says RICTAB = 1, so a false afterwards shows that the reading stopped at the Null.
  CnfRicTab = false;
  boxes->answer(vbOK, "Error 94  - (RicavaVariabXX) Sect. Loading Variables (1) ...\n\n");
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(CnfPNota);         // read before the Null
  EXPECT_EQ(CnfNoFatMlt, 5);     // the rest keep their values
  EXPECT_FALSE(CnfRicTab);
  // A failed load leaves no connection behind, whereas a good one hands the open production row to
  // the caller.
  EXPECT_EQ(state, int(kConnChiusa));
  EXPECT_FALSE(cn);
  EXPECT_EQ(boxes->boxes().last().buttons, int(vbOKOnly));
  EXPECT_EQ(boxes->boxes().last().icon, 0);
}

TEST_F(VariabTest, ACompanyWhoseProductionSettingsCannotBeRead) {
  anni->execute("UPDATE tbConf SET PNOTA = 1");
  produz->execute("ALTER TABLE tbConf RENAME TO tbConfVecchia");
  CnfNumDecD = 6;
  // PostgreSQL folds an unquoted name to lower case, so its message about the renamed table says
  // tbconf.
  boxes->answer(vbOK, "tbconf");
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(CnfPNota);       // the new company's ANNI switches
  EXPECT_EQ(CnfNumDecD, 6);    // the old company's PRODUZ switches
  // The loading failed before it reached the date pane, which is still blank.
  EXPECT_EQ(pane("SB4"), QString(" "));
  EXPECT_EQ(step, QString("Opening Setup db(s) ..."));
}

}  // namespace
