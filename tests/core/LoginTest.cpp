/*
 * Drives the log-in window through its real entry point, ElabInfoMorvo, against a test database,
 * and checks what the user sees and what the program keeps afterwards. login() installs a modal
 * hook that runs a script on the window in the user's place, then hands back the call's result.
 * Expected message boxes are queued in `boxes` before the action that raises them. Results come
 * back two ways: through the fixture's own variables (year, company, single, user) and through
 * program-wide globals such as NomUtente, DataLav and IdxLingua. Those globals outlast one log-in,
 * so tests that sign in repeatedly reset the ones they depend on between rounds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/windows/login/Login.h"
#include "core/windows/login/MdLogin.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/UtenteAlBox.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

// Fixture holding one company, one user and two years, which several expectations rely on: with a
// single added user the name ADMIN is still proposed, and the newest year, 2026, is the one the
// window starts from.
class LoginTest : public test::MorvoDbTest {
 protected:
  // The base class goes first and the dictionary is opened before any test asks DizionMsg for an
  // expected text. Years 2025 and 2026 give the year control one step down and none up.
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
    ditte = connect("DITTE");
    ditte->execute("INSERT INTO tbDitte (CODICE, TIPO) VALUES (1, 'MORVO PROVA S.R.L.')");
    connect("ANNI")->execute("INSERT INTO tbAnni (ANNO) VALUES (2025), (2026)");
    connect("PRODUZ")->execute("UPDATE tbConf SET RIFRIVEND = 'Rivenditore di prova'");
    admin = test::CreaUtenteTest(*ditte, "ADMIN", "amministra");
  }
  // Undoes what a test may leave in the process: the modal hook, the replaced services and the
  // right-to-left layout of the Arabic case. The recordset and the connections are let go before
  // the pool is drained, and the base class comes last.
  void TearDown() override {
    SetModalHook(nullptr);
    LoginServizi = ServiziLogin{};
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    user.reset();
    ConnDiz.reset();
    ditte.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }

  // Runs the log-in with `play` in the user's place.
  int login(const std::function<void(Login*)>& play, int enabled = -1) {
    // Cleared on each call, so that `shown` tells whether this log-in, and not an earlier one,
    // opened the window.
    shown = false;
    // The hook receives the dialog as a plain QDialog; the cast holds only while Login is the one
    // dialog that reaches it. The lambda captures `play` by reference, which is why the hook is
    // removed before this function returns.
    SetModalHook([&](QDialog* d) {
      shown = true;
      play(static_cast<Login*>(d));
    });
    // year, company, single and user are the fixture's own variables and are written by a
    // successful log-in, so a second login() in the same test starts from the first one's values.
    // enabled is -1 for a real log-in and 0 for the information box.
    const int r = ElabInfoMorvo(caption, year, company, enabled, single, user);
    SetModalHook(nullptr);
    return r;
  }
  // Sets the texts directly, without key events; tests concerned with typing use QTest::keyClicks
  // instead.
  static void type(Login* w, const QString& name, const QString& password) {
    w->txtUserName->SetText(name);
    w->txtPassword->SetText(password);
  }
  static void confirm(Login* w, const QString& name, const QString& password) {
    type(w, name, password);
    w->Tool31("OK")->Click();
  }
  // The company's catalogs and its row in tbDitte.
  void addCompany(int code, const QString& name, bool catalogs, const QString& drive = QString()) {
    // With catalogs false only the row in tbDitte is written: the company can be chosen in the
    // list but has nothing to open.
    if (catalogs) {
      auto cn = connect();
      // The code is padded to three digits, so company 2 becomes "002" and its years are reached
      // as ANNI002.
      schema::CreateCompany(*cn, QString("%1").arg(code, 3, 10, QChar('0')));
    }
    // An empty drive is stored as NULL, not as an empty text; such a company stays on the
    // installation's drive.
    ditte->execute("INSERT INTO tbDitte (CODICE, TIPO, RETE) VALUES ($1, $2, $3)",
                   {code, name, drive.isEmpty() ? QVariant() : QVariant(drive)});
  }
  // The argument is a Qt date format without the year, since the window joins today's day and
  // month to the working year. On 7 March, "ddMM" gives "0703" and with "26" the expected date is
  // "070326".
  static QString today(const char* order) { return QDate::currentDate().toString(order); }

  std::unique_ptr<db::Connection> ditte;
  int admin = 0;
  // Start values handed to ElabInfoMorvo; year and company are replaced by the choice made in the
  // window when the log-in succeeds.
  QString caption = "@/MORVO ERP", year = "2026", company = "001";
  // 0 for normal use, -1 once the single-user button is checked and the log-in confirmed.
  int single = 0;
  // Filled with the signed-in user's record; it stays null when the log-in is refused or
  // cancelled.
  std::shared_ptr<db::Recordset> user;
  bool shown = false;
};

TEST_F(LoginTest, SignsInAndStoresTheUsersValues) {
  // Two restrictions are set and the one on NoPrezVen is left out, so the checks below would
  // notice flags that are mixed up or all switched on together.
  const int rossi = test::CreaUtenteTest(*ditte, "ROSSI", "rossi2026", {{"NOPREZACQ", 1}, {"NOCANCOM", 1}});
  // Kept to show that an Italian user with the default reports leaves the print folder as it was.
  const QString stampe = PathStampe;
  const int r = login([&](Login* w) {
    // Two users: the name proposed is ADMIN and the password is next.
    EXPECT_EQ(w->txtUserName->text(), QString("ADMIN"));
    EXPECT_EQ(w->focusWidget(), w->txtPassword);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(w->Label10->text(), caption);
    EXPECT_EQ(w->Label10Tag, QString("1"));
    EXPECT_EQ(w->Label8->text(), QString("Rivenditore di prova"));
    EXPECT_TRUE(w->Label9->text().startsWith("Versione "));
    EXPECT_FALSE(w->Label9->toolTip().isEmpty());  // the date of C:\MORVOW\MorvoERP.Exe
    EXPECT_EQ(w->Image1->toolTip(), QString("[ Server questo computer  Unità dati C: ]"));
    // ClipText is the bare digits, while text() also has the separators, hence the dash at index 2
    // in the next check.
    EXPECT_EQ(w->MaskEdBox1->ClipText(), today("ddMM") + "26");
    EXPECT_EQ(w->MaskEdBox1->text().mid(2, 1), QString("-"));
    EXPECT_EQ(w->Text1->Text(), QString("26"));
    EXPECT_EQ(w->VScroll1->value(), 2026);
    EXPECT_EQ(w->DBCombo1->currentText(), QString("MORVO PROVA S.R.L."));
    EXPECT_EQ(w->DBCombo2->count(), 0);
    EXPECT_TRUE(w->lblWarning->text().isEmpty());
    EXPECT_EQ(w->DatUT->Recordset()->RecordCount(), 2);
    // The list behind the window must not carry the password hashes; the same holds for the user's
    // record returned at the end.
    EXPECT_FALSE(w->DatUT->Recordset()->HasField("PSWHASH"));
    // Typed in lower case, shown and taken in upper case.
    w->txtUserName->clear();
    // Real key events, because the change to upper case is checked as the user types.
    QTest::keyClicks(w->txtUserName, "rossi");
    EXPECT_EQ(w->txtUserName->text(), QString("ROSSI"));
    w->txtPassword->SetText("rossi2026");
    w->Tool31("OK")->Click();
    EXPECT_FALSE(w->isVisible());
  });
  // Without this check a log-in that never opened the window would pass over all the expectations
  // inside the lambda.
  EXPECT_TRUE(shown);
  ASSERT_EQ(r, 0);
  // The name is kept at a fixed width of 15: ROSSI and ten blanks. Comparisons elsewhere trim it
  // first.
  EXPECT_EQ(NomUtente, QString("ROSSI          "));
  EXPECT_TRUE(PswUtente.isEmpty());
  EXPECT_EQ(NumUtente, rossi);
  EXPECT_FALSE(UtService);
  EXPECT_TRUE(NoPrezAcq);
  EXPECT_FALSE(NoPrezVen);
  EXPECT_TRUE(NoCanCom);
  EXPECT_EQ(DizUtente, QString("Default"));
  EXPECT_EQ(IdxLingua, QString("1"));
  EXPECT_EQ(DataLav, today("ddMM") + "26");
  EXPECT_EQ(AnnoSfx, QString("26"));
  EXPECT_EQ(year, QString("2026"));
  EXPECT_EQ(company, QString("001"));
  EXPECT_EQ(single, 0);
  EXPECT_EQ(NomDitta, QString("MORVO PROVA S.R.L."));
  EXPECT_EQ(PathStampe, stampe);
  EXPECT_EQ(TxtScheda, QString("Scheda"));
  EXPECT_EQ(TxtSchedaDC, QString("Scheda (doppio-click)"));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->Value("NOMINATIVO").toString(), QString("ROSSI"));
  EXPECT_FALSE(user->HasField("PSWHASH"));
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

TEST_F(LoginTest, WrongCredentialsAreRefused) {
  test::CreaUtenteTest(*ditte, "SENZAPSW", "");
  // The hash column holds the plain text PIPPO, and the last case types exactly that: a match of
  // the two texts must not count as a valid password.
  ditte->execute("INSERT INTO tbUtenti (NOMINATIVO, PSWHASH) VALUES ('VECCHIO', 'PIPPO')");
  // The messages are listed in the order they appear. An unknown name gives two, 149 and then 152;
  // a wrong password or an empty name gives 152 alone.
  struct Case {
    const char* name;
    const char* password;
    QList<int> messages;
  } cases[] = {
      {"ADMIN", "sbagliata", {152}},
      {"ADMIN", "", {152}},
      {"NESSUNO", "amministra", {149, 152}},
      {"", "", {152}},
      {"SENZAPSW", "qualcosa", {152}},
      {"VECCHIO", "PIPPO", {152}},  // a password kept as text is no password
  };
  for (const Case& c : cases) {
    // The answers are queued before the window opens, one for each expected box. pending() being 0
    // afterwards proves that all of them were really shown.
    for (int m : c.messages) boxes->answer(vbOK, DizionMsg(m));
    const int r = login([&](Login* w) {
      confirm(w, c.name, c.password);
      EXPECT_TRUE(w->isVisible()) << c.name;
      EXPECT_FALSE(w->OK);
      EXPECT_TRUE(PswUtente.isEmpty());
      w->Tool31("Uscita")->Click();
    });
    EXPECT_EQ(r, -1) << c.name;
    EXPECT_EQ(boxes->pending(), 0) << c.name;
    // A refusal must leave no trace in the globals or in the returned record, otherwise the next
    // case would start from a half-made log-in.
    EXPECT_TRUE(DataLav.isEmpty());
    EXPECT_FALSE(user);
  }
  EXPECT_EQ(boxes->boxes().last().title, QString("Morvo"));
}

// A refused try leaves no connection behind on the server, under the typed name or
// any other; once signed in, every connection of the program carries the user and
// the workstation.
TEST_F(LoginTest, RefusedTriesLeaveNoConnectionsAndTheSignedInOnesAreNamed) {
  // Set before the log-in because the workstation becomes part of the name the program's
  // connections carry, here ADMIN@WS4.
  qputenv("MORVO_WORKSTATION", "WS4");
  // pg_stat_activity lists the sessions of the whole server, so the count is limited to the
  // current database. The pattern travels as a parameter, so the quotes in one of the names need
  // no escaping.
  auto sessions = [&](const QString& like) {
    return ditte->execute("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND application_name LIKE $1",
                          {like})
        .value(0, 0)
        .toInt();
  };
  login([&](Login* w) {
    // Even rounds type INTRUSO0, INTRUSO2 and so on, odd rounds a name full of quotes. Both must
    // end in the same two messages: the quoted text is looked up as a name like any other and not
    // found.
    for (int i = 0; i < 20; ++i) {
      boxes->answer(vbOK, DizionMsg(149));
      boxes->answer(vbOK, DizionMsg(152));
      confirm(w, i % 2 ? QString("' OR '1'='1") : QString("INTRUSO%1").arg(i), "x");
      EXPECT_FALSE(w->OK);
    }
    // Counted while the window is still open, so sessions left by the refused tries would show
    // before the good log-in can replace them.
    EXPECT_EQ(sessions("%' OR '1'='1%"), 0);
    EXPECT_EQ(sessions("INTRUSO%"), 0);
    confirm(w, "ADMIN", "amministra");
  });
  ASSERT_FALSE(NomUtente.trimmed().isEmpty());
  EXPECT_EQ(sessions("INTRUSO%"), 0);
  // The program's own connections (not the test's): all named after the user.
  EXPECT_EQ(sessions("-@%"), 0);
  EXPECT_GE(sessions("ADMIN@WS4"), 1);
  qunsetenv("MORVO_WORKSTATION");
}

TEST_F(LoginTest, AUserWithoutPasswordAndShortPasswords) {
  test::CreaUtenteTest(*ditte, "SENZAPSW", "");
  test::CreaUtenteTest(*ditte, "CORTA", "abc");
  boxes->answer(vbOK, DizionMsg(150));  // signed in, but told to choose a longer password
  EXPECT_EQ(login([&](Login* w) { confirm(w, "SENZAPSW", ""); }), 0);
  boxes->answer(vbOK, DizionMsg(150));
  // The blanks around the typed password do not count: the user was created with "abc". At three
  // characters it is accepted, but brings the advice of message 150.
  EXPECT_EQ(login([&](Login* w) { confirm(w, "CORTA", " abc "); }), 0);
  EXPECT_EQ(NomUtente.trimmed(), QString("CORTA"));
  // The SERVICE user is not told.
  test::CreaUtenteTest(*ditte, "SERVICE", "srv");
  // "srv" is as short as "abc", yet no answer is queued here: it is the user name that spares
  // SERVICE the message.
  EXPECT_EQ(login([&](Login* w) { confirm(w, "SERVICE", "srv"); }), 0);
  EXPECT_TRUE(UtService);
}

TEST_F(LoginTest, ANameWithABlankInside) {
  // Stored in mixed case and typed in lower case, the name must still be found. NomUtente then
  // holds it in upper case, eleven characters and four blanks, with the inner blank kept.
  test::CreaUtenteTest(*ditte, "Mario Rossi", "mario2026");
  ASSERT_EQ(login([&](Login* w) {
              w->txtUserName->clear();
              QTest::keyClicks(w->txtUserName, "mario rossi");
              w->txtPassword->SetText("mario2026");
              w->Tool31("OK")->Click();
            }),
            0);
  EXPECT_EQ(NomUtente, QString("MARIO ROSSI    "));
}

TEST_F(LoginTest, EscCancelsAndEnterConfirms) {
  const int r = login([&](Login* w) {
    type(w, "ADMIN", "amministra");
    // Esc is pressed with valid credentials already typed, so it is the key and not a refusal that
    // gives -1. The working date and the company name stay empty, and the year passed in is
    // unchanged.
    QTest::keyClick(w->txtPassword, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(r, -1);
  EXPECT_TRUE(DataLav.isEmpty());
  EXPECT_TRUE(NomDitta.isEmpty());
  EXPECT_EQ(year, QString("2026"));

  EXPECT_EQ(login([&](Login* w) {
              type(w, "ADMIN", "amministra");
              // Enter confirms from the name box too, not only from the password, the last field
              // filled.
              QTest::keyClick(w->txtUserName, Qt::Key_Return);
            }),
            0);
  EXPECT_EQ(NomUtente.trimmed(), QString("ADMIN"));
}

TEST_F(LoginTest, SingleUserChoice) {
  EXPECT_EQ(login([&](Login* w) {
              // Three clicks go on, off and on again, which shows that the button toggles; a
              // button that only switched on would pass with one click. The value reaches `single`
              // when the log-in is confirmed.
              Tool* t = w->Tool31("Single_User");
              t->Click();
              t->Click();
              t->Click();
              EXPECT_TRUE(t->Checked());
              confirm(w, "ADMIN", "amministra");
            }),
            0);
  EXPECT_EQ(single, -1);
}

TEST_F(LoginTest, MoreThanTwoUsersStartWithAnEmptyName) {
  // ADMIN makes three users in all. With two, as in the first test, ADMIN is proposed and the
  // focus starts on the password; from three on, the user has to type the name.
  test::CreaUtenteTest(*ditte, "ROSSI", "rossi2026");
  test::CreaUtenteTest(*ditte, "BIANCHI", "bianchi2026");
  login([&](Login* w) {
    EXPECT_EQ(w->txtUserName->text(), QString());
    EXPECT_EQ(w->focusWidget(), w->txtUserName);
    w->Tool31("Uscita")->Click();
  });
}

TEST_F(LoginTest, ASecondCompany) {
  addCompany(2, "SECONDA S.P.A.", true);
  // Years that the first company does not have, so the window can only show 24 by reading the
  // chosen company's own catalog and taking its latest year.
  connect("ANNI002")->execute("INSERT INTO tbAnni (ANNO) VALUES (2023), (2024)");
  const int r = login([&](Login* w) {
    EXPECT_EQ(w->DBCombo1->count(), 2);
    w->DBCombo1->setCurrentIndex(1);
    // Changing the index in code does not stand for a user's choice, so the handler is run by
    // hand, always after the index is set since it works on the current entry.
    w->DBCombo1_Click();
    EXPECT_EQ(w->Text1->Text(), QString("24"));
    EXPECT_EQ(w->MaskEdBox1->ClipText(), today("ddMM") + "24");
    EXPECT_EQ(w->DBCombo1->toolTip(), QString("C:\\MORVOW\\DITTE\\DITTA002\\"));
    EXPECT_TRUE(w->Tool31("OK")->Enabled());
    confirm(w, "ADMIN", "amministra");
  });
  ASSERT_EQ(r, 0);
  EXPECT_EQ(company, QString("002"));
  EXPECT_EQ(year, QString("2024"));
  EXPECT_EQ(AnnoSfx, QString("24"));
  EXPECT_EQ(NomDitta, QString("SECONDA S.P.A."));
  EXPECT_EQ(UnitDati, QString("C"));
}

TEST_F(LoginTest, ACompanyOnItsOwnDrive) {
  // The drive is given as "d:" on purpose: it must come out as the single capital letter D in
  // UnitDati and in the paths.
  addCompany(2, "SECONDA S.P.A.", true, "d:");
  connect("ANNI002")->execute("INSERT INTO tbAnni (ANNO) VALUES (2026)");
  ASSERT_EQ(login([&](Login* w) {
              w->DBCombo1->setCurrentIndex(1);
              w->DBCombo1_Click();
              // UnitDati changes as soon as the company is chosen, before the log-in is confirmed.
              // That is why going back to the first company must restore C, as checked further
              // down.
              EXPECT_EQ(UnitDati, QString("D"));
              EXPECT_EQ(w->Image1->toolTip(), QString("[ Server questo computer  Unità dati D: ]"));
              EXPECT_EQ(w->DBCombo1->toolTip(), QString("D:\\MORVOW\\DITTE\\DITTA002\\"));
              // Back to the first company: back to the installation's drive.
              w->DBCombo1->setCurrentIndex(0);
              w->DBCombo1_Click();
              EXPECT_EQ(UnitDati, QString("C"));
              w->DBCombo1->setCurrentIndex(1);
              w->DBCombo1_Click();
              confirm(w, "ADMIN", "amministra");
            }),
            0);
  EXPECT_EQ(UnitDati, QString("D"));
  EXPECT_EQ(company, QString("002"));
}

TEST_F(LoginTest, ACompanyWhoseDatabasesAreMissing) {
  addCompany(2, "SENZA PRODUZIONE S.R.L.", true);
  connect("ANNI002")->execute("INSERT INTO tbAnni (ANNO) VALUES (2024)");
  // Each catalog is a schema of the same database. Dropping this one leaves company 2 with its
  // years but without its production data, a different failure from company 3, which has no
  // catalogs.
  connect()->execute("DROP SCHEMA produz002 CASCADE");
  addCompany(3, "SENZA ARCHIVI S.R.L.", false);
  const int r = login([&](Login* w) {
    boxes->answer(vbOK, DizionMsg(748));
    w->DBCombo1->setCurrentIndex(1);
    w->DBCombo1_Click();
    // After the failed choice the combo, the year and the date must all be the first company's
    // again. A leftover 24 would pair one company with another's year.
    EXPECT_EQ(w->DBCombo1->currentIndex(), 0);
    EXPECT_EQ(w->Text1->Text(), QString("26"));
    EXPECT_EQ(w->MaskEdBox1->ClipText(), today("ddMM") + "26");
    EXPECT_TRUE(w->Tool31("OK")->Enabled());
    // No catalog at all: the opening's own report, and the first company again.
    boxes->answer(vbOK, "ANNI003");
    w->DBCombo1->setCurrentIndex(2);
    w->DBCombo1_Click();
    EXPECT_EQ(w->DBCombo1->currentIndex(), 0);
    EXPECT_EQ(w->DBCombo1->toolTip(), QString("C:\\MORVOW\\DITTE\\DITTA001\\"));
    EXPECT_TRUE(w->Tool31("OK")->Enabled());
    // Signing in after two failed choices shows that the window is still usable and that the
    // globals belong to company 001.
    confirm(w, "ADMIN", "amministra");
  });
  ASSERT_EQ(r, 0);
  EXPECT_EQ(company, QString("001"));
  EXPECT_EQ(NomDitta, QString("MORVO PROVA S.R.L."));
  EXPECT_EQ(AnnoSfx, QString("26"));
}

TEST_F(LoginTest, TheUsersLanguage) {
  // The dictionary is the user's setting and the country the installation's. "Default" follows the
  // country, so it gives Italian for IT but English for US, while a named dictionary prevails even
  // in Italy. scheda is the number of the message expected in TxtScheda, and the next number is
  // the one for TxtSchedaDC.
  struct Case {
    const char* country;
    const char* dictionary;
    const char* language;
    const char* index;
    Qt::LayoutDirection direction;
    int scheda;  // 0: the Italian text
    bool stampeUs;
  } cases[] = {
      {"IT", "Default", "Default", "1", Qt::LeftToRight, 0, false},
      {"US", "Default", "English", "2", Qt::LeftToRight, 1508, true},
      {"IT", "Spanish", "Spanish", "3", Qt::LeftToRight, 1508, false},
      {"IT", "Arabic", "Arabic", "4", Qt::RightToLeft, 1508, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The users pile up from one round to the next, so each needs a name of its own.
    const QString name = QString("UTENTE%1").arg(++n);
    test::CreaUtenteTest(*ditte, name, "parola2026", {{"DIZIONARIO", c.dictionary}});
    // The globals are set afresh in each round because the previous log-in changed them: after the
    // US case, for example, PathStampe already ends in STAMPE-US and would make the Spanish case
    // fail.
    CodIso = c.country;
    FmtData = CodIso == "US" ? "mmddyy" : "ddmmyy";
    DataLav.clear();
    PathStampe = PathCondiv + "STAMPE\\";
    IdxLingua = "1";
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    ASSERT_EQ(login([&](Login* w) {
                EXPECT_EQ(w->lblWarning->text().isEmpty(), CodIso == "IT") << c.country;
                // The US order puts the month first: 7 March gives "0307" and then "26", against
                // "070326" elsewhere.
                EXPECT_EQ(w->MaskEdBox1->ClipText(), today(CodIso == "US" ? "MMdd" : "ddMM") + "26");
                confirm(w, name, "parola2026");
              }),
              0)
        << c.dictionary;
    EXPECT_EQ(DizUtente, QString(c.language));
    EXPECT_EQ(IdxLingua, QString(c.index));
    EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction) << c.dictionary;
    EXPECT_EQ(TxtScheda, c.scheda ? DizionMsg(c.scheda) : QString("Scheda"));
    EXPECT_EQ(TxtSchedaDC, c.scheda ? DizionMsg(c.scheda + 1) : QString("Scheda (doppio-click)"));
    EXPECT_EQ(PathStampe.endsWith("STAMPE-US\\"), c.stampeUs);
  }
  // The loop compares TxtScheda with the same dictionary lookup the program uses. This literal,
  // after the Arabic case that ran last, proves that the lookup really returned the Arabic text.
  EXPECT_EQ(TxtScheda, QString::fromUtf8("البطاقة"));
  // A user whose reports are another set: the other folder even in Italy.
  test::CreaUtenteTest(*ditte, "STAMPA", "parola2026", {{"STAMPE", "Special"}});
  CodIso = "IT";
  FmtData = "ddmmyy";
  PathStampe = PathCondiv + "STAMPE\\";
  ASSERT_EQ(login([&](Login* w) { confirm(w, "STAMPA", "parola2026"); }), 0);
  EXPECT_EQ(PathStampe, PathCondiv + "STAMPE-US\\");
}

// The window's own words come from the dictionary: Italian at the log-in of an Italian
// installation (no word of another language), the user's language in the information
// box once an English user is known.
TEST_F(LoginTest, TheCaptionsAreTheDictionarysInTheLanguageOfTheMoment) {
  // The first case is a real log-in (-1), the second the information box (0), which opens with the
  // user's language already set.
  struct Case {
    const char* index;
    int enabled;
    const char *exit, *ok, *single, *dealer, *company, *date;
  } cases[] = {{"1", -1, "Uscita", "OK", "Monoutente", "Rivenditore autorizzato:", "Azienda", "Data di lavoro"},
               {"2", 0, "Exit", "OK", "Single user", "Authorized dealer:", "Company", "Working date"}};
  for (const Case& c : cases) {
    IdxLingua = c.index;
    DizUtente = QString(c.index) == "1" ? "Default" : "English";
    login(
        [&](Login* w) {
          EXPECT_EQ(w->Tool31("Uscita")->Caption(), QString(c.exit));
          EXPECT_EQ(w->Tool31("OK")->Caption(), QString(c.ok));
          EXPECT_EQ(w->Tool31("Single_User")->Caption(), QString(c.single));
          QStringList labels;
          // The captions are searched among all the labels of the window, since these three are
          // told apart by their text and not by a member.
          for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
          EXPECT_TRUE(labels.contains(c.dealer)) << labels.join('|').toStdString();
          EXPECT_TRUE(labels.contains(c.company)) << labels.join('|').toStdString();
          EXPECT_TRUE(labels.contains(c.date)) << labels.join('|').toStdString();
          w->Tool31("Uscita")->Click();
        },
        c.enabled);
    EXPECT_TRUE(shown) << c.index;
  }
  IdxLingua = "1";
  DizUtente = "Default";
}

TEST_F(LoginTest, AnotherCountryProposesNoDate) {
  // For a country other than Italy and the US the date box starts empty, while the year is still
  // proposed. The date typed below is then taken as it stands: 15 March 2026.
  CodIso = "DE";
  const int r = login([&](Login* w) {
    EXPECT_EQ(w->MaskEdBox1->ClipText(), QString());
    EXPECT_EQ(w->Text1->Text(), QString("26"));
    EXPECT_EQ(w->lblWarning->text(), DizionMsg(619));
    // Without a working date there is no log-in.
    boxes->answer(vbOK, DizionMsg(222));
    confirm(w, "ADMIN", "amministra");
    EXPECT_TRUE(w->isVisible());
    w->MaskEdBox1->SetText("150326");
    confirm(w, "ADMIN", "amministra");
  });
  ASSERT_EQ(r, 0);
  EXPECT_EQ(DataLav, QString("150326"));
}

TEST_F(LoginTest, TheWorkingDateIsCheckedAgainstTheYear) {
  // Read as day, month and year against the working year 26: 310226 is 31 February, 1501 has no
  // year, 150125 is a real date but of year 25, and 011326 has month 13. The other two are good.
  struct Case {
    const char* typed;
    bool valid;
  } cases[] = {{"310226", false}, {"150126", true}, {"1501", false}, {"150125", false}, {"291226", true}, {"011326", false}};
  login([&](Login* w) {
    for (const Case& c : cases) {
      w->MaskEdBox1->SetText(c.typed);
      if (!c.valid) boxes->answer(vbOK, DizionMsg(222));
      // The handler is called directly and its result tells whether the date was accepted; message
      // 222 is queued only for the cases that must raise it.
      EXPECT_EQ(w->MaskEdBox1_LostFocus(), c.valid) << c.typed;
      // A refused date gives way to the working date (none yet).
      if (!c.valid) {
        EXPECT_EQ(w->MaskEdBox1->ClipText(), QString()) << c.typed;
      }
    }
    // Confirming checks the date as leaving the box does.
    w->MaskEdBox1->SetText("300226");
    boxes->answer(vbOK, DizionMsg(222));
    confirm(w, "ADMIN", "amministra");
    EXPECT_TRUE(w->isVisible());
    w->Tool31("Uscita")->Click();
  });
  // The first check after the window is prepared is skipped.
  login([&](Login* w) {
    EXPECT_TRUE(w->MaskEdBox1->Tag.isEmpty());  // the activation used it up
    // A tag of "1" buys one skipped check: 999999 is accepted although it is no date, and the tag
    // is emptied so that the next check is a real one.
    w->MaskEdBox1->Tag = "1";
    w->MaskEdBox1->SetText("999999");
    EXPECT_TRUE(w->MaskEdBox1_LostFocus());
    EXPECT_TRUE(w->MaskEdBox1->Tag.isEmpty());
    w->Tool31("Uscita")->Click();
  });
}

TEST_F(LoginTest, ARefusedDateTakesTheFocusBackToTheDate) {
  // The two usual ways out of the box. Both move the focus before the date is refused, so the
  // window has to bring it back.
  struct Way {
    const char* name;
    std::function<void(Login*)> leave;
  } ways[] = {
      {"Tab", [](Login* w) { QTest::keyClick(w->MaskEdBox1, Qt::Key_Tab); }},
      {"a click into the password", [](Login* w) { QTest::mouseClick(w->txtPassword, Qt::LeftButton); }},
  };
  for (const Way& way : ways) {
    // A refused date gives way to DataLav. Without this line the second round would find 150326
    // there, left by the first round's log-in.
    DataLav.clear();
    ASSERT_EQ(login([&](Login* w) {
                // The focus changes only in an active window, and the whole test rests on real
                // focus events.
                ASSERT_TRUE(QTest::qWaitForWindowActive(w));
                {
                  // Reads and closes the box as a user would, in place of a queued answer. The
                  // block ends its work before the log-in is confirmed; inside it `user` is this
                  // object and not the fixture's record.
                  test::UtenteAlBox user(boxes);
                  QTest::mouseClick(w->MaskEdBox1, Qt::LeftButton);
                  ASSERT_EQ(QApplication::focusWidget(), w->MaskEdBox1);
                  w->MaskEdBox1->selectAll();
                  QTest::keyClicks(w->MaskEdBox1, "011326");
                  way.leave(w);
                  // The box and the return of the focus pass through the event loop, so the test
                  // waits for both: the message read and the log-in window active again.
                  EXPECT_TRUE(test::Attendi([&] { return !user.letti().isEmpty() && QApplication::activeWindow() == w; }))
                      << way.name;
                  EXPECT_EQ(user.letti(), QStringList{DizionMsg(222)}) << way.name;
                  // An assertion, because the next keys are sent to whichever widget has the focus
                  // and would otherwise be typed into the wrong one.
                  ASSERT_EQ(QApplication::focusWidget(), w->MaskEdBox1) << way.name;
                  // The keys the user types next go into the date.
                  QTest::keyClicks(QApplication::focusWidget(), "150326");
                  EXPECT_EQ(w->MaskEdBox1->ClipText(), QString("150326")) << way.name;
                }
                confirm(w, "ADMIN", "amministra");
              }),
              0)
        << way.name;
    EXPECT_EQ(DataLav, QString("150326")) << way.name;
  }
}

TEST_F(LoginTest, YearUpAndDown) {
  login([&](Login* w) {
    // 2027 is not among the company's years, so the control itself must go back to 2026, not just
    // the text beside it.
    w->VScroll1->setValue(2027);  // no such year: back to the date's year
    EXPECT_EQ(w->VScroll1->value(), 2026);
    EXPECT_EQ(w->Text1->Text(), QString("26"));
    w->VScroll1->setValue(2025);
    EXPECT_EQ(w->Text1->Text(), QString("25"));
    EXPECT_EQ(w->MaskEdBox1->ClipText(), today("ddMM") + "25");
    confirm(w, "ADMIN", "amministra");
  });
  EXPECT_EQ(AnnoSfx, QString("25"));
  EXPECT_EQ(year, QString("2025"));
}

// Up raises the year, however the user asks: the arrows, the keys, the wheel.
TEST_F(LoginTest, TheYearGoesTheWayTheUserPoints) {
  // A third year makes room for two steps down from 26, which the sequence below needs.
  connect("ANNI")->execute("INSERT INTO tbAnni (ANNO) VALUES (2024)");
  // Clicks two pixels below the top edge or three above the bottom one, where the arrows are, and
  // at half the width.
  const auto click = [](QScrollBar* sb, bool upper) {
    QTest::mouseClick(sb, Qt::LeftButton, Qt::NoModifier, QPoint(sb->width() / 2, upper ? 2 : sb->height() - 3));
  };
  // 120 is the angle Qt reports for one notch of a common wheel, positive when turned away from
  // the user. sendEvent delivers at once, so the year can be checked right after.
  const auto wheel = [](QScrollBar* sb, int notches) {
    const QPointF at(sb->width() / 2.0, sb->height() / 2.0);
    QWheelEvent e(at, sb->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(sb, &e);
  };
  // The steps build on each other: each year is the one reached from the step before, so their
  // order matters. A plain vertical QScrollBar lowers its value on Up; here Up must raise it. The
  // last step shows that nothing moves beyond 26.
  struct Step {
    const char* what;
    std::function<void(QScrollBar*)> act;
    const char* year;
  } steps[] = {
      {"the lower arrow", [&](QScrollBar* sb) { click(sb, false); }, "25"},
      {"the lower arrow again", [&](QScrollBar* sb) { click(sb, false); }, "24"},
      {"the upper arrow", [&](QScrollBar* sb) { click(sb, true); }, "25"},
      {"the Up key", [](QScrollBar* sb) { QTest::keyClick(sb, Qt::Key_Up); }, "26"},
      {"the Down key", [](QScrollBar* sb) { QTest::keyClick(sb, Qt::Key_Down); }, "25"},
      {"the wheel down", [&](QScrollBar* sb) { wheel(sb, -1); }, "24"},
      {"the wheel up", [&](QScrollBar* sb) { wheel(sb, 1); }, "25"},
      {"the upper arrow twice", [&](QScrollBar* sb) { click(sb, true); click(sb, true); }, "26"},
      {"the upper arrow past the last year", [&](QScrollBar* sb) { click(sb, true); }, "26"},
  };
  ASSERT_EQ(login([&](Login* w) {
              ASSERT_EQ(w->Text1->Text(), QString("26"));
              for (const Step& s : steps) {
                s.act(w->VScroll1);
                EXPECT_EQ(w->Text1->Text(), QString(s.year)) << s.what;
                EXPECT_EQ(w->MaskEdBox1->ClipText(), today("ddMM") + s.year) << s.what;
                EXPECT_EQ(w->VScroll1->value(), 2000 + QString(s.year).toInt()) << s.what;
              }
              confirm(w, "ADMIN", "amministra");
            }),
            0);
  EXPECT_EQ(year, QString("2026"));
}

TEST_F(LoginTest, InformationBox) {
  // Stands for a user who is already signed in: the box must show these values and leave them as
  // they are.
  NomUtente = Fisso("ROSSI", 15);
  DataLav = "010126";
  NumUtente = 7;
  QString y, c;
  year = y;
  company = c;
  const int r = login(
      [&](Login* w) {
        // All the inputs are disabled, not merely ignored, so neither the identity nor the working
        // date can be altered from this box.
        for (QWidget* input : std::initializer_list<QWidget*>{w->txtUserName, w->txtPassword, w->MaskEdBox1, w->VScroll1,
                                                              w->DBCombo1, w->DBCombo2})
          EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
        EXPECT_FALSE(w->Tool31("OK")->Enabled());
        EXPECT_FALSE(w->Tool31("Single_User")->Enabled());
        EXPECT_EQ(w->txtUserName->text(), QString("ROSSI"));
        EXPECT_EQ(w->MaskEdBox1->ClipText(), QString("010126"));
        QTest::keyClick(w, Qt::Key_Return);  // nothing to confirm
        EXPECT_TRUE(w->isVisible());
        w->Tool31("Uscita")->Click();
      },
      0);
  // Closing the information box also gives -1, so this result alone does not tell a refused log-in
  // from a box that was only looked at.
  EXPECT_EQ(r, -1);
  EXPECT_EQ(NomUtente, Fisso("ROSSI", 15));
  EXPECT_EQ(NumUtente, 7);
  EXPECT_EQ(DataLav, QString("010126"));
  EXPECT_TRUE(company.isEmpty());
  EXPECT_FALSE(user);
}

TEST_F(LoginTest, ServicesOfOtherModulesWhenTheStartUpGivesThem) {
  QStringList calls;
  connect("DIZIONARI")->execute("INSERT INTO tbMemo (NUMERO, STRINGA1) VALUES (22, 'memo 22')");
  // Each service writes its arguments into `calls`, so the final comparison checks how often, in
  // what order and with what values the window called them.
  LoginServizi.ActBarIco = [&](ActiveBar& bar, const QString& band, QStringList& request, int list) {
    calls << QString("%1 %2 %3 %4").arg(bar.objectName(), band, request.value(0)).arg(list);
  };
  // Returns true for any date: the service replaces the window's own check instead of adding to
  // it.
  LoginServizi.VrfData = [&](MaskEdBox* box, bool yearCheck, int year, int force) {
    calls << QString("date %1 %2 %3 %4").arg(box->ClipText()).arg(yearCheck).arg(year).arg(force);
    return true;
  };
  ASSERT_EQ(login([&](Login* w) {
              // The information text only once the window has been open a moment.
              const QString tip = w->Tool32("Info")->ToolTipText();
              // The pointer enters while the opening timer is still running, so the tooltip must
              // stay as it was and the service must not be called.
              w->ActiveBar32_MouseEnter();
              EXPECT_EQ(w->Tool32("Info")->ToolTipText(), tip);
              // Once the window's moment has passed (its timer has run and stopped).
              ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Timer1->isActive(); }, 30000));
              w->Tool32("Info")->Click();
              EXPECT_EQ(w->Tool32("Info")->ToolTipText(), QString("memo 22"));
              // Year 99 does not match the working year 26 and the built-in check would refuse it;
              // it passes only because the given service decides.
              w->MaskEdBox1->SetText("311299");  // the check is the given one
              EXPECT_TRUE(w->MaskEdBox1_LostFocus());
              confirm(w, "ADMIN", "amministra");
            }),
            0);
  // One request for the information text, then the date twice: with 0 on leaving the box and with
  // -1 on confirming. A call made too early by the pointer would show up as an extra entry.
  EXPECT_EQ(calls, (QStringList{"ActiveBar32 Info Info,Help 0", "date 311299 1 26 0", "date 311299 1 26 -1"}));
  EXPECT_EQ(DataLav, QString("311299"));
}

TEST_F(LoginTest, NoUsersNoWindow) {
  ditte->execute("DELETE FROM tbUtenti");
  // A single box with both messages on two lines, shown before any window opens; the script for
  // the window can therefore be empty.
  boxes->answer(vbOK, DizionMsg(10) + "\n" + DizionMsg(149));
  EXPECT_EQ(login([&](Login*) {}), -1);
  EXPECT_FALSE(shown);
  EXPECT_EQ(boxes->boxes().last().icon, int(vbInformation));
}

TEST_F(LoginTest, AnotherTestSignsInThroughTheSupport) {
  test::CreaUtenteTest(*ditte, "ROSSI", "rossi2026");
  // The helper used by other test files must give the same results as the window driven by hand: 0
  // and the globals filled, or -1 with message 152 for a wrong password.
  EXPECT_EQ(test::AccediTest("ROSSI", "rossi2026"), 0);
  EXPECT_EQ(NomUtente.trimmed(), QString("ROSSI"));
  EXPECT_EQ(AnnoSfx, QString("26"));
  boxes->answer(vbOK, DizionMsg(152));
  EXPECT_EQ(test::AccediTest("ROSSI", "altra"), -1);
}

TEST_F(LoginTest, YearsOfTheCompany) {
  auto anni = connect("ANNI");
  anni->execute("DELETE FROM tbAnni");
  // Thirteen years, more than the ten places in ListAnni, so the cut can be seen: 2026 down to
  // 2017, with 2014 to 2016 left out.
  anni->execute("INSERT INTO tbAnni (ANNO) SELECT generate_series(2014, 2026)");
  db::Recordset rs;
  rs.Open("SELECT ANNO FROM tbAnni ORDER BY ANNO", InfoPath(PathDitta + "ANNI.mdf"));
  // Moves to the third row, to check that building the list puts the caller's recordset back where
  // it was.
  rs.Move(2);
  ASSERT_EQ(EserciziAzienda(rs, 0), 0);
  QStringList expected;
  for (int y = 2026; y > 2016; --y) expected << QString::number(y);
  EXPECT_EQ(ListAnni, expected);
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  // From the current row.
  rs.SetAbsolutePosition(5);
  ASSERT_EQ(EserciziAzienda(rs, -1), 0);
  EXPECT_EQ(ListAnni, (QStringList{"2018", "2017", "2016", "2015", "2014", "", "", "", "", ""}));
  EXPECT_EQ(rs.AbsolutePosition(), 5);
  // Past the last row there is no position to return to, and the recordset must be left at its
  // end.
  rs.MoveLast();
  rs.MoveNext();
  ASSERT_EQ(EserciziAzienda(rs, 0), 0);
  EXPECT_TRUE(rs.Eof());
  anni->execute("DELETE FROM tbAnni");
  rs.Requery();
  ASSERT_EQ(EserciziAzienda(rs, 0), 0);
  // Without any year the list still has ten entries, all empty, so code that reads it by index
  // finds its places.
  EXPECT_EQ(ListAnni, EmptyTexts(10));
}

}  // namespace
