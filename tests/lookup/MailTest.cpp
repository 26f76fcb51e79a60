/*
 * Sends mail through Email and the SMTP layer to a test server running on this machine, then
 * compares what the server received with what was asked. Settings travel by file: a test writes
 * Morvo-Mail.ini, sets PathAltro to its folder, and the program reads it from there. A mail with
 * subject and body goes to the server, while one lacking either becomes an .eml draft handed to
 * the desktop recorder. Failures are expected as message boxes, whose answers must be queued
 * before the call, and the password must appear in neither boxes nor log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/engine/Globals.h"
#include "core/windows/MdConf.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/office/SmtpMail.h"
#include "tests/lookup/LookupTest.h"
#include "tests/lookup/SmtpTestServer.h"

using namespace morvo;

namespace {

// Box texts and log lines are searched for this value, so it has to be one that no ordinary
// message would contain.
const QString kPassword = "Pw-7z!Segreta";

class MailTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    server = std::make_unique<test::SmtpTestServer>();
    ASSERT_NE(server->port(), 0);
  }
  // A negative port stands for that of the running server, so the server must exist before this is
  // called, and the file must be written again once the server is replaced.
  void writeMailIni(const QString& tls = "none", const QString& host = "127.0.0.1", int port = -1) {
    QStringList l{"# mail server of the installation",
                  "server = " + host,
                  "port=" + QString::number(port < 0 ? server->port() : port),
                  "tls=" + tls,
                  "user=ufficio@ditta.example",
                  "password=" + ScramblePsw(kPassword),
                  "sender=ufficio@ditta.example"};
    writeFile("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini", l.join("\r\n").toUtf8() + "\r\n");
  }
  // Nothing the program showed or logged holds the password.
  void expectPasswordHidden() {
    EXPECT_FALSE(allBoxTexts().contains(kPassword)) << allBoxTexts().toStdString();
    EXPECT_FALSE(logged().join('\n').contains(kPassword));
    EXPECT_FALSE(allBoxTexts().contains(ScramblePsw(kPassword)));
  }
  // Drafts are the .eml files in Temp; a mail sent through the server must leave none there.
  QStringList tempFiles() const {
    return QDir(local("C:\\MORVOW\\CONDIVISA\\Temp")).entryList({"*.eml"}, QDir::Files);
  }
  std::unique_ptr<test::SmtpTestServer> server;
};

TEST_F(MailTest, SubjectAndBodyGoOutThroughTheServer) {
  writeMailIni();
  PathAltro = "C:\\MORVOW\\ALTRO\\";
  // The blanks around the address must be gone in both the envelope and the To header.
  Email("  cliente@esempio.example ", "Non conformità N° 12 – avviso",
        "Centro di lavoro: <b>Piegatrice</b><br>Operatore: Müller");

  const QList<test::ReceivedMail> mails = server->mails();
  ASSERT_EQ(mails.size(), 1) << server->dialogue().join('\n').toStdString();
  const test::ReceivedMail& m = mails[0];
  EXPECT_EQ(m.from, QString("ufficio@ditta.example"));
  EXPECT_EQ(m.to, QStringList{"cliente@esempio.example"});
  EXPECT_EQ(m.subject, QString("Non conformità N° 12 – avviso"));
  // A subject with letters outside ASCII travels as a Base64 encoded word; the comparison above
  // uses the decoded text.
  EXPECT_TRUE(m.headers.value("subject").startsWith("=?UTF-8?B?"));
  EXPECT_EQ(m.headers.value("to"), QString("cliente@esempio.example"));
  EXPECT_EQ(m.headers.value("from"), QString("ufficio@ditta.example"));
  EXPECT_EQ(m.headers.value("content-type"), QString("text/html; charset=UTF-8"));
  EXPECT_FALSE(m.headers.contains("x-unsent"));
  EXPECT_EQ(m.body, QString("<html><head></head><body>Centro di lavoro: <b>Piegatrice</b><br>"
                            "Operatore: Müller</body></html>"));
  // The log-in reached the server, and nothing else of it went anywhere.
  EXPECT_EQ(server->authToken(), QByteArray("\0ufficio@ditta.example\0", 23) + kPassword.toUtf8());
  EXPECT_TRUE(server->dialogue().contains("C: QUIT"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(tempFiles().isEmpty());
  EXPECT_EQ(MousePointer(), vbDefault);
  expectPasswordHidden();
}

TEST_F(MailTest, SeveralRecipientsAndALongSubjectInEncodedWords) {
  writeMailIni();
  PathAltro = "C:\\MORVOW\\ALTRO\\";
  // At 34 characters repeated four times plus one, the subject has 137 and cannot fit a single
  // encoded word. Its multi-byte letters would come back damaged if a word were split inside one
  // of them.
  const QString subject = QString("Richiesta di supporto – è urgente ") .repeated(4) + "€";
  // Semicolon and comma both separate addresses, and the trailing comma must not produce an empty
  // third recipient.
  Email("a@ditta.example; b@ditta.example,", subject, "x");
  const QList<test::ReceivedMail> mails = server->mails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].to, (QStringList{"a@ditta.example", "b@ditta.example"}));
  EXPECT_EQ(mails[0].subject, subject);
  // Encoded words stay within 75 characters, on folded lines.
  const QByteArray data = mails[0].data;
  // Just the header block is measured, up to the first empty line. Trimming takes off the carriage
  // return and the blank that starts a folded line.
  for (const QByteArray& l : data.left(data.indexOf("\r\n\r\n")).split('\n'))
    EXPECT_LE(l.trimmed().size(), 78) << l.toStdString();
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MailTest, AMissingPartIsShownAsADraftInTheMailProgram) {
  // Text made of blanks counts as missing, so the third case lacks both parts and still has to
  // give a draft.
  struct Case {
    QString subject, body;
  } cases[] = {{"Solo oggetto", ""}, {"", "Solo <i>testo</i>"}, {"  ", " "}};
  PathAltro = "C:\\MORVOW\\ALTRO\\";  // no Morvo-Mail.ini: a draft needs no server
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject.toStdString() + "|" + c.body.toStdString());
    Email("cliente@esempio.example", c.subject, c.body);
    // The recorder is not emptied between cases, so the expected size grows by one each time.
    ASSERT_EQ(opened.size(), ++n);
    const QString path = opened.last().toLocalFile();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir::cleanPath(local("C:\\MORVOW\\CONDIVISA\\Temp")));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Email_ROSSI_"));
    EXPECT_TRUE(path.endsWith(".eml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The server's own parser reads the draft, so drafts and sent mails are judged by the same
    // rules.
    const test::ReceivedMail m = test::SmtpTestServer::parse(f.readAll());
    EXPECT_EQ(m.headers.value("x-unsent"), QString("1"));
    EXPECT_EQ(m.headers.value("to"), QString("cliente@esempio.example"));
    // A blank subject is written as empty, while one with text is kept unchanged.
    EXPECT_EQ(m.subject, c.subject.trimmed().isEmpty() ? QString() : c.subject);
    EXPECT_EQ(m.body, c.body.trimmed().isEmpty() ? QString() : "<html><head></head><body>" + c.body + "</body></html>");
  }
  EXPECT_EQ(tempFiles().size(), 3);
  // The server is running and could have been reached, so zero connections shows that drafts do
  // not touch it.
  EXPECT_EQ(server->connections(), 0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MailTest, ABlankRecipientGivesMessage226AndNoMail) {
  writeMailIni();
  PathAltro = "C:\\MORVOW\\ALTRO\\";
  boxes->answer(vbOK);
  Email("   ", "Oggetto", "Testo");
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].text, msg(226));
  EXPECT_EQ(boxes->boxes()[0].title, QString("Morvo"));
  EXPECT_EQ(boxes->boxes()[0].icon, vbInformation);
  // The settings are valid here, so it is the blank recipient alone that stops the mail before any
  // connection.
  EXPECT_EQ(server->connections(), 0);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(MailTest, FailuresAreReportedWithTheSectionAndNeverWithThePassword) {
  // The trail tells the two stages apart: settings that cannot be read fail under "Logon & Sync
  // session", while trouble with the server itself fails under "Processing email". reachesServer
  // says whether a connection is expected before the failure.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString trail;
    bool reachesServer;
  } cases[] = {
      {"no settings file", [] {}, "Sect. Email() - Logon & Sync session ... (cliente@esempio.example)", false},
      {"login refused", [&] { writeMailIni(); server->acceptAuth = false; },
       "Sect. Email() - Processing email ... (cliente@esempio.example)", true},
      {"recipient refused", [&] { writeMailIni(); server->rejectRecipients = {"cliente@esempio.example"}; },
       "Sect. Email() - Processing email ... (cliente@esempio.example)", true},
      {"server not listening", [&] { writeMailIni("none", "127.0.0.1", 1); },
       "Sect. Email() - Processing email ... (cliente@esempio.example)", false},
      {"bad tls value", [&] { writeMailIni("maybe"); }, "Sect. Email() - Logon & Sync session ...", false},
  };
  PathAltro = "C:\\MORVOW\\ALTRO\\";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a settings file, which is the whole set-up of the first one; the
    // others write theirs in arrange.
    QFile::remove(local("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini"));
    // A new server clears the refusals and the connection count of the case before. It must come
    // before arrange, whose lambdas use the server held at that moment for the port and the
    // refusals.
    server = std::make_unique<test::SmtpTestServer>();
    c.arrange();
    boxes->answer(vbOK, c.trail);
    Email("cliente@esempio.example", "Oggetto", "Testo");
    ASSERT_EQ(boxes->boxes().size(), ++n);
    EXPECT_TRUE(server->mails().isEmpty());
    EXPECT_EQ(server->connections() > 0, c.reachesServer);
    // The pointer has to return to normal on the failing paths too, or the window would go on
    // looking busy.
    EXPECT_EQ(MousePointer(), vbDefault);
  }
  expectPasswordHidden();
}

TEST_F(MailTest, TheLogInIsNeverSentInClear) {
  // A server that cannot encrypt never sees the log-in under STARTTLS or TLS.
  for (const char* tls : {"starttls", "tls"}) {
    SCOPED_TRACE(tls);
    server = std::make_unique<test::SmtpTestServer>();
    writeMailIni(tls);
    PathAltro = "C:\\MORVOW\\ALTRO\\";
    // Failing is the right outcome here: the mail is given up with a box and not sent over the
    // plain connection.
    boxes->answer(vbOK, "Processing email ...");
    Email("cliente@esempio.example", "Oggetto", "Testo");
    EXPECT_TRUE(server->authToken().isEmpty());
    EXPECT_TRUE(server->mails().isEmpty());
    for (const QString& l : server->dialogue()) EXPECT_FALSE(l.startsWith("C: AUTH")) << l.toStdString();
  }
  // Without encryption the log-in goes only to a server on this machine.
  office::SmtpSettings s;
  // This host is not the local machine, so with encryption off SendMail has to refuse by itself,
  // whatever the server would have offered.
  s.server = "mail.ditta.example";
  s.tls = office::SmtpTls::None;
  s.user = "ufficio";
  s.password = kPassword;
  s.sender = "ufficio@ditta.example";
  try {
    office::SendMail(s, office::MailMessage{"", {"a@b.example"}, "x", "y"});
    // Reached when SendMail returns without throwing, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE() << "sent";
  } catch (const MorvoError& e) {
    EXPECT_TRUE(e.description().contains("not sent in clear")) << e.description().toStdString();
    EXPECT_FALSE(e.description().contains(kPassword));
  }
  expectPasswordHidden();
}

TEST_F(MailTest, MailSettingsFile) {
  PathAltro = "C:\\MORVOW\\ALTRO\\";
  // With no port in the file the setting stays 0 and SmtpPort picks it from the mode: 587 for
  // STARTTLS, 465 for implicit TLS, 25 for none. A missing tls line means STARTTLS, so encryption
  // has to be switched off explicitly.
  struct Case {
    QString tls;
    office::SmtpTls mode;
    int defaultPort;
    QString url;
  } cases[] = {{"", office::SmtpTls::StartTls, 587, "smtp://smtp.ditta.example:587"},
               {"STARTTLS", office::SmtpTls::StartTls, 587, "smtp://smtp.ditta.example:587"},
               {"tls", office::SmtpTls::Implicit, 465, "smtps://smtp.ditta.example:465"},
               {"none", office::SmtpTls::None, 25, "smtp://smtp.ditta.example:25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tls.toStdString());
    // The key SERVER and the value STARTTLS are in capitals in places to show that case does not
    // matter, and the line starting with a semicolon is skipped.
    writeFile("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini",
              ("; comment\r\nSERVER=smtp.ditta.example\r\n" + (c.tls.isEmpty() ? QString() : "tls=" + c.tls + "\r\n") +
               "user=ufficio\r\npassword=" + ScramblePsw(kPassword) + "\r\nsender=ufficio@ditta.example\r\n")
                  .toUtf8());
    const office::SmtpSettings s = ReadMailSettings();
    EXPECT_EQ(s.server, QString("smtp.ditta.example"));
    EXPECT_EQ(s.tls, c.mode);
    EXPECT_EQ(s.port, 0);
    EXPECT_EQ(office::SmtpPort(s), c.defaultPort);
    EXPECT_EQ(office::SmtpUrl(s), c.url);
    EXPECT_EQ(s.user, QString("ufficio"));
    EXPECT_EQ(s.password, kPassword);
    EXPECT_EQ(s.sender, QString("ufficio@ditta.example"));
  }
  // One fault per row: a port above 65535, no server, and an unknown tls word, which must be an
  // error and not fall back to some mode.
  for (const QByteArray& bad : {QByteArray("port=70000\r\nserver=x\r\n"), QByteArray("user=u\r\n"),
                               QByteArray("server=x\r\ntls=yes\r\n")}) {
    writeFile("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini", bad);
    EXPECT_THROW(ReadMailSettings(), MorvoError) << bad.toStdString();
  }
}

TEST_F(MailTest, ThePasswordScrambledBySetUpIsReadBack) {
  QProcess setup;
  // The real set-up program is run, so the test fails if its scrambling and the reading in
  // ReadMailSettings drift apart.
  setup.start(MORVO_SETUP_PROGRAM, {"scramble"});
  ASSERT_TRUE(setup.waitForStarted());
  setup.write(kPassword.toUtf8() + "\n");
  // Closing the channel marks the end of input, so the program cannot wait for more.
  setup.closeWriteChannel();
  ASSERT_TRUE(setup.waitForFinished());
  EXPECT_EQ(setup.exitCode(), 0);
  const QString scrambled = QString::fromUtf8(setup.readAllStandardOutput()).trimmed();
  EXPECT_FALSE(scrambled.contains(kPassword));
  // Lines ending in a bare line feed are read as well as the CR LF ones of the other tests.
  writeFile("C:\\MORVOW\\ALTRO\\Morvo-Mail.ini", ("server=smtp.ditta.example\npassword=" + scrambled + "\n").toUtf8());
  PathAltro = "C:\\MORVOW\\ALTRO\\";
  EXPECT_EQ(ReadMailSettings().password, kPassword);
}

TEST_F(MailTest, AddressesThatWouldBreakTheHeadersAreRefused) {
  // In order: a line break that would add a Bcc header, angle brackets, no at sign, nothing after
  // it, and a blank inside the address.
  for (const char* a : {"a@b.example\r\nBcc: x@y.example", "<a@b.example>", "senza-chiocciola", "a@", "a b@c.example"}) {
    SCOPED_TRACE(a);
    EXPECT_THROW(office::MimeMessage(office::MailMessage{"", {a}, "x", "y"}), MorvoError);
  }
  boxes->answer(vbOK, "Invalid mail address");
  // The empty body sends this down the draft route, which must refuse the address before a file is
  // handed to the desktop.
  Email("x@y.example\nBcc: z@w.example", "Solo oggetto", "");
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
