/*
 * Tests per-user rights: users are written to tbUtenti, and the outcome is read from VerifUT's
 * answer, from the tools of an ActiveBar after DirittiMenu, and from the recorded message boxes.
 * VerifUT finds the user through the global NomUtente, while DirittiMenu is handed the user's row
 * and also sets the global Abil flags. SetUp opens the dictionary, from which DizionMsg takes the
 * expected texts. The last test checks instead, through server globals and an environment
 * variable, which password the query role gets.
 */
#include <gtest/gtest.h>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/principale/BarraPrincipale.h"
#include "core/engine/Globals.h"
#include "core/windows/MdDiritti.h"
#include "platform/db/Pool.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class DirittiTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
    ditte = connect("DITTE");
    CreaBarraPrincipale(bar);
  }
  void TearDown() override {
    // ConnDiz is a global that would outlive the fixture, so it is released by hand, with ditte,
    // before the pool is drained.
    ConnDiz.reset();
    ditte.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  // The user's row as the log-in hands it over.
  std::shared_ptr<db::Recordset> row(const QString& name, const QVariantMap& rights) {
    // The map needs only the columns that differ from the defaults: the user "BASE" leaves A1 out
    // and still gets the base program.
    test::CreaUtenteTest(*ditte, name, "parola2026", rights);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams("SELECT NUMERO, NOMINATIVO, A1, A2, A3, A4, A5, A6, C9 FROM tbUtenti WHERE NOMINATIVO = $1", {name},
                   InfoCatalogo("DITTE"));
    return rs;
  }
  Tool* tool(const char* band, const char* name) { return bar.Bands(band)->Tools(name); }
  // True when no tool differs from the wanted state, so allEnabled(band, false) means the whole
  // band is off, not just some tool in it. A band with nothing but separators gives true.
  bool allEnabled(const char* band, bool enabled) {
    for (Tool* t : bar.Bands(band)->tools())
      if (t->kind() != Tool::Separator && t->Enabled() != enabled) return false;
    return true;
  }

  std::unique_ptr<db::Connection> ditte;
  ActiveBar bar;
};

TEST_F(DirittiTest, WindowRights) {
  test::CreaUtenteTest(*ditte, "ROSSI", "rossi2026", {{"C5", 0}, {"C7", 0}});
  // Right n is read from column Cn. Right 3 is expected to pass, so Null grants, while the 0 in C5
  // and C7 refuses.
  ditte->execute("UPDATE tbUtenti SET C3 = NULL WHERE NOMINATIVO = 'ROSSI'");
  NomUtente = Fisso("ROSSI", 15);
  struct Case {
    int right;
    bool granted;
  } cases[] = {{5, false}, {7, false}, {3, true}, {1, true}, {9, true}, {10, false}};
  for (const Case& c : cases) {
    // The reply must be queued before VerifUT opens its box. Rights 5, 7 and 10 are refused, which
    // makes the three boxes counted below.
    if (!c.granted) boxes->answer(vbOK, DizionMsg(140));
    EXPECT_EQ(VerifUT(c.right), c.granted) << c.right;
  }
  // C10, which no window checks, is the query dialog's write right: nobody's by default.
  EXPECT_EQ(boxes->boxes().size(), 3);
  EXPECT_EQ(boxes->boxes().first().title, QString("Morvo"));
  EXPECT_EQ(boxes->boxes().first().icon, int(vbInformation));

  NomUtente = Fisso("NESSUNO", 15);
  boxes->answer(vbOK, DizionMsg(149));
  EXPECT_FALSE(VerifUT(2));
}

TEST_F(DirittiTest, AdminAndServiceReadNothing) {
  // With the table renamed, a read of tbUtenti would fail and open a box; rights granted without a
  // box show that these two names are decided without it.
  ditte->execute("ALTER TABLE tbUtenti RENAME TO tbUtentiVecchi");
  for (const char* name : {"ADMIN", "SERVICE"}) {
    NomUtente = Fisso(name, 15);
    for (int right = 1; right <= 10; ++right) EXPECT_TRUE(VerifUT(right)) << name;
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DirittiTest, ARightThatCannotBeReadIsDenied) {
  test::CreaUtenteTest(*ditte, "ROSSI", "rossi2026");
  NomUtente = Fisso("ROSSI", 15);
  // Granted first, so that the refusals below come from the failed reads and not from the user's
  // own rights.
  EXPECT_TRUE(VerifUT(5));
  // The users' table cannot be read: reported, and no window opens.
  ditte->execute("ALTER TABLE tbUtenti RENAME TO tbUtentiVecchi");
  boxes->answer(vbOK, "Sect. VerifUT()");
  EXPECT_FALSE(VerifUT(5));
  ditte->execute("ALTER TABLE tbUtentiVecchi RENAME TO tbUtenti");
  // A right the table has no column for.
  boxes->answer(vbOK, "Sect. VerifUT()");
  EXPECT_FALSE(VerifUT(11));
  // The server cannot be reached.
  ServerLocaleDir = root() + "/nessun-server";
  boxes->answer(vbOK, "Sect. VerifUT()");
  EXPECT_FALSE(VerifUT(5));
}

TEST_F(DirittiTest, EveryModuleRight) {
  CnfBarraPuls = true;
  // The last two arguments are the tecn40 and menutil values of IndustryAndUtilityMenus; 2 and 2
  // show both menus in full, so only the user's row can take something away.
  DirittiMenu(bar, *row("ADMIN", {}), 2, 2);
  EXPECT_TRUE(AbilBase && AbilPian && AbilComm && AbilQual && AbilScad && AbilLP);
  for (const char* band : {"Calendari e Barcode", "Morvo", "Pianificazione", "Produzione", "Analisi", "Qualità",
                           "Impostazioni", "Utilità", "Tech 40"})
    EXPECT_TRUE(allEnabled(band, true)) << band;
  EXPECT_TRUE(bar.Bands("zToolbar1")->Visible());
  EXPECT_TRUE(bar.Bands("zToolbarA")->Visible());
  for (int id : {82, 84, 90, 92, 93, 104, 175, 176}) EXPECT_TRUE(bar.ToolById(id)->Visible()) << id;
  EXPECT_TRUE(tool("zPrincipale", "Tecnologia 4.0")->Visible());
  EXPECT_TRUE(tool("zPrincipale", "Utilità")->Visible());
}

TEST_F(DirittiTest, OnlyTheBaseProgram) {
  CnfBarraPuls = true;
  DirittiMenu(bar, *row("BASE", {{"A2", 0}, {"A3", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}}), 2, 2);
  EXPECT_TRUE(AbilBase);
  EXPECT_FALSE(AbilPian || AbilComm || AbilQual || AbilScad || AbilLP);
  EXPECT_TRUE(allEnabled("Pianificazione", false));
  EXPECT_TRUE(allEnabled("Morvo", false));
  EXPECT_TRUE(allEnabled("Qualità", false));
  EXPECT_FALSE(tool("Impostazioni", "Barra qualità")->Enabled());
  EXPECT_TRUE(tool("Calendari e Barcode", "Stampa")->Enabled());
  EXPECT_TRUE(tool("Produzione", "Lanci Produttivi")->Enabled());
  // Commesse is off here but on for the later user who lacks only A4 to A6, so it depends on A2 or
  // A3; Liste Prelievo is off for both.
  EXPECT_FALSE(tool("Produzione", "Commesse")->Enabled());
  EXPECT_FALSE(tool("Produzione", "Liste Prelievo")->Enabled());
  EXPECT_TRUE(tool("Analisi", "Analisi Commesse")->Enabled());
  EXPECT_TRUE(bar.Bands("zToolbar1")->Visible());
  // The buttons the user has no module for are hidden.
  for (int id : {82, 102, 103, 84, 85, 87, 88, 90, 91, 94}) EXPECT_TRUE(bar.ToolById(id)->Visible()) << id;
  for (int id : {92, 93, 104, 175, 176}) EXPECT_FALSE(bar.ToolById(id)->Visible()) << id;
}

TEST_F(DirittiTest, ATimeRecordingOnlyUser) {
  CnfBarraPuls = true;
  // The six module rights are 0 but C9 keeps its default, and that alone leaves the time tools
  // usable.
  DirittiMenu(bar, *row("TEMPI", {{"A1", 0}, {"A2", 0}, {"A3", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}}), 2, 2);
  EXPECT_FALSE(AbilBase);
  EXPECT_FALSE(bar.Bands("zToolbar1")->Visible());
  EXPECT_FALSE(bar.Bands("zToolbarA")->Visible());
  for (const char* band : {"Calendari e Barcode", "Morvo", "Pianificazione", "Analisi", "Utilità", "Qualità"})
    EXPECT_TRUE(allEnabled(band, false)) << band;
  for (Tool* t : bar.Bands("Produzione")->tools()) {
    if (t->kind() == Tool::Separator) continue;
    const bool times = t->Name() == "Rilevamento Tempi" || t->Name() == "Rilevamento Tempi Commesse" ||
                       t->Name() == "... Tempi +++Commesse";
    EXPECT_EQ(t->Enabled(), times) << t->Name().toStdString();
  }
  // The settings band stays usable, its three administration tools untouched.
  EXPECT_TRUE(tool("Impostazioni", "Elaborazione")->Enabled());
  EXPECT_TRUE(tool("Impostazioni", "Imposta Stampante")->Enabled());
  EXPECT_TRUE(tool("Impostazioni", "Utenti e Password")->Enabled());
  EXPECT_FALSE(tool("Impostazioni", "Barra qualità")->Enabled());

  // Without C9 the time tools go too.
  ActiveBar other;
  // A new bar starts as designed, so nothing the first DirittiMenu call switched off can be
  // mistaken for the effect of C9.
  CreaBarraPrincipale(other);
  DirittiMenu(other, *row("NULLA", {{"A1", 0}, {"A2", 0}, {"A3", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}, {"C9", 0}}), 2, 2);
  EXPECT_FALSE(other.Bands("Produzione")->Tools("Rilevamento Tempi")->Enabled());
}

TEST_F(DirittiTest, ADemoUserWithoutQualityScheduleAndPicking) {
  CnfBarraPuls = true;
  // C5 and C7 are not among the columns row() selects, so the results below follow from A4 to A6
  // being 0.
  DirittiMenu(bar, *row("ROSSI", {{"A4", 0}, {"A5", 0}, {"A6", 0}, {"C5", 0}, {"C7", 0}}), 2, 2);
  EXPECT_TRUE(allEnabled("Qualità", false));
  EXPECT_TRUE(allEnabled("Pianificazione", true));
  EXPECT_TRUE(tool("Morvo", "Distinte Basi")->Enabled());
  for (const char* t : {"Scadenzario Ordini Cliente", "Scadenzario Ordini Fornitore", "Stati Lavorazione"})
    EXPECT_FALSE(tool("Morvo", t)->Enabled()) << t;
  EXPECT_TRUE(tool("Morvo", "Auto-Fatture")->Enabled());
  EXPECT_TRUE(tool("Produzione", "Commesse")->Enabled());
  EXPECT_FALSE(tool("Produzione", "Liste Prelievo")->Enabled());
  EXPECT_TRUE(tool("Calendari e Barcode", "Configura Etichette")->Enabled());
  for (int id : {104, 175, 176}) EXPECT_FALSE(bar.ToolById(id)->Visible()) << id;
  EXPECT_TRUE(bar.ToolById(93)->Visible());
}

TEST_F(DirittiTest, TheButtonTableOnlyWithTheButtonBar) {
  // Main had hidden the bar (BARRAPULS off): the rights show it, the buttons stay as designed.
  CnfBarraPuls = false;
  bar.Bands("zToolbar1")->SetVisible(false);
  DirittiMenu(bar, *row("BASE", {{"A3", 0}}), 2, 2);
  EXPECT_TRUE(bar.Bands("zToolbar1")->Visible());
  EXPECT_TRUE(bar.ToolById(93)->Visible());
}

TEST_F(DirittiTest, IndustryAndUtilityMenus) {
  struct Case {
    int tecn40, menutil;
    // tecn40 0 hides the main menu entry, 1 shows it but hides Invio Dati2, and 2 shows both.
    // menutil 0 hides Utilità, 1 shows it with the generating tool disabled, and 2 enables that
    // too. At 0 only the menu entry goes: the tools checked beneath it keep their designed state.
    bool tech, send2, util, generate;
  } cases[] = {{0, 0, false, true, false, true}, {1, 1, true, false, true, false}, {2, 2, true, true, true, true}};
  for (const Case& c : cases) {
    ActiveBar b;
    CreaBarraPrincipale(b);
    DirittiMenu(b, *row(QString("U%1").arg(c.tecn40), {}), c.tecn40, c.menutil);
    EXPECT_EQ(b.Bands("zPrincipale")->Tools("Tecnologia 4.0")->Visible(), c.tech) << c.tecn40;
    EXPECT_EQ(b.Bands("Tech 40")->Tools("Invio Dati2")->Visible(), c.send2) << c.tecn40;
    EXPECT_EQ(b.Bands("zPrincipale")->Tools("Utilità")->Visible(), c.util) << c.menutil;
    EXPECT_EQ(b.Bands("Utilità")->Tools("Genera Commesse/Carichi Produz.")->Enabled(), c.generate) << c.menutil;
  }
}

TEST_F(DirittiTest, ABarWithoutTheBandsIsAnError) {
  ActiveBar empty;
  empty.AddBand("zPrincipale", Band::MenuBar);
  // A bar with zPrincipale alone is not enough. DirittiMenu lets the error out to its caller,
  // whereas DisattivaProd reports it in a box and returns -1.
  EXPECT_THROW(DirittiMenu(empty, *row("ROSSI", {}), 2, 2), MorvoError);
  boxes->answer(vbOK, "Sect. DisattivaProd()");
  EXPECT_EQ(DisattivaProd(empty, 1), -1);
}

}  // namespace

namespace {

// On a server with password log-ins the query role needs a password of its own: the
// program's is never handed to it; without one the role cannot be reached, the
// log-in tells the user (message 9976) and a typed query or a print is refused.
TEST_F(DirittiTest, TheQueryRoleNeedsItsOwnPasswordOnASharedServer) {
  const QByteArray kept = qgetenv("MORVO_QUERY_PASSWORD");
  qunsetenv("MORVO_QUERY_PASSWORD");
  const QString server = ServerSql, aut = TipoAut;
  db::ConnectionInfo program;
  program.user = "morvo_app";
  program.password = "segreta";
  struct Case {
    const char* server;
    const char* aut;
    bool present;
  } cases[] = {{"local", "S", true}, {"erp.ditta.it:5432", "W", true}, {"erp.ditta.it:5432", "S", false}};
  // Without the variable, only the remote server with log-in type S is refused; the local one and
  // type W pass. That row must stay last, because InfoQuery below runs with the server and log-in
  // type the loop leaves set.
  for (const Case& c : cases) {
    ServerSql = c.server;
    TipoAut = c.aut;
    EXPECT_EQ(PasswordQueryPresente(), c.present) << c.server << " " << c.aut;
  }
  // Shared server, password log-in, nothing set: refused with the program's words.
  try {
    InfoQuery(program);
    ADD_FAILURE() << "the query role took the program's password";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.description(), DizionMsg(9976));
  }
  // Its own password, never the program's.
  qputenv("MORVO_QUERY_PASSWORD", "soloper-lettura");
  EXPECT_TRUE(PasswordQueryPresente());
  const db::ConnectionInfo q = InfoQuery(program);
  EXPECT_EQ(q.password, QString("soloper-lettura"));
  EXPECT_NE(q.user, program.user);
  // A null array means the variable was not set before, so it is removed again; an empty value
  // would be a different state.
  if (kept.isNull()) qunsetenv("MORVO_QUERY_PASSWORD"); else qputenv("MORVO_QUERY_PASSWORD", kept);
  ServerSql = server;
  TipoAut = aut;
}

}  // namespace
