/*
 * Tests the cash register dialogue of WaitRegCas over a real serial::SerialPort, and the checksums
 * of CalcLungBuff. A pseudo-terminal replaces the cable: FakeRegister holds the master end and the
 * port opens the slave end by its name. Both ends live on one thread, so the register answers only
 * while events are processed, either by the call under test or by drain(). A test sets `reply` and
 * the awaited box answers first, then makes the call, then drains and compares the bytes received.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <functional>

#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/serial/SerialPort.h"
#include "platform/sys/FileNumbers.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// The cash register: the far end of a pseudo-terminal pair, answering what the
// program sends from the test's own event loop.
class FakeRegister {
 public:
  // If no terminal pair can be had, name_ stays empty, and SetUp fails on that. The slave
  // descriptor is kept open here as well, because on Linux reading the master fails once the last
  // slave end is closed, and a test closes the port.
  FakeRegister() {
    char name[256] = {0};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    name_ = QString::fromLocal8Bit(name);
    // readable() reads until nothing is left; on a blocking descriptor its last read would hang
    // the test.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readable(); });
  }
  ~FakeRegister() {
    // The notifier goes before the descriptor it watches is closed.
    notifier_.reset();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  QString portName() const { return name_; }

  // Called with every chunk that arrives; what it returns is sent back.
  std::function<QByteArray(const QByteArray&)> reply;
  QByteArray received;

  // Takes what is on its way: until `expected` has come (however slow the machine),
  // then what came with it.
  void drain(const QByteArray& expected) {
    // The 30 seconds are only a ceiling for a register that gets too little; the comparison after
    // the call then fails. With an empty `expected` the loop is skipped and one pass picks up
    // stray bytes.
    QElapsedTimer t;
    t.start();
    while (received.size() < expected.size() && t.elapsed() < 30000) {
      QCoreApplication::processEvents();
      readable();
    }
    QCoreApplication::processEvents();
    readable();
  }

 private:
  // Ends on -1 (nothing waiting) as well as on 0. It may be called by hand or by the notifier,
  // since whoever comes second just finds nothing to read.
  void readable() {
    char buf[512];
    for (;;) {
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return;
      const QByteArray chunk(buf, int(n));
      received += chunk;
      if (reply) {
        const QByteArray r = reply(chunk);
        // The negation uses the result of write(), which a cast to void alone does not do for
        // GCC's unused-result warning.
        if (!r.isEmpty()) (void)!write(master_, r.constData(), size_t(r.size()));
      }
    }
  }
  int master_ = -1, slave_ = -1;
  QString name_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

class RegCasTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    ASSERT_FALSE(reg.portName().isEmpty());
    port.Open(reg.portName(), "9600,N,8,1");
    frm.MSComm1 = &port;
    // The length of one waiting period in milliseconds. A silent register is questioned after the
    // second, hence the 80 ms checked further down.
    frm.TEMPATT = 40;
    // An expression, not literal text: it sends the single byte 0x06. Text such as "RDY" is sent
    // as it stands.
    frm.READYNOT = "CHR(6)";
    frm.TextMon = &monitor;
    // Reads logTool at the time of the call, so a test can switch the tool between two calls.
    frm.LogChecked = [this] { return logTool; };
  }
  // The monitor's background decides how control characters are shown: on this grey 0x06 appears
  // as 6, on the default palette as the raw character.
  void grey() {
    QPalette p = monitor.palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    monitor.setPalette(p);
  }
  // Members are destroyed in reverse order: the window goes before the port and the monitor it
  // points to, and the port before the register's terminal.
  FakeRegister reg;
  serial::SerialPort port;
  QPlainTextEdit monitor;
  bool logTool = false;
  RegCasWindow frm;
};

// The expected codes are hexadecimal digits without padding, so CR LF (0x0D 0x0A) is written "DA".
// On success the variable that held the command holds the answer.
TEST_F(RegCasTest, TheExpectedAnswerIsAcceptedAndTheReadySignalSent) {
  struct Case {
    QString expected;
    QByteArray answer;
  } cases[] = {
      {"6", "\x06"},           // ACK
      {"6", "\x06OK"},         // the first character when the last ones differ
      {"DA", "OK\r\n"},        // CR LF at the end
      {"", "READY 01\r"},      // any answer
      {"da", "\r\n"},          // codes compared in either case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    reg.received.clear();
    // Only the command is answered. The ready signal also arrives here and must not set off a
    // second answer, which would be left over for the next case.
    reg.reply = [&](const QByteArray& chunk) { return chunk.startsWith("@") ? c.answer : QByteArray(); };
    QVariant command = "@STATO";
    EXPECT_EQ(WaitRegCas(frm, c.expected, command, -1, 0), 0);
    EXPECT_EQ(command.toString(), QString::fromLatin1(c.answer));
    // The ready signal is the last thing sent and may still be under way when the call returns.
    reg.drain(QByteArray("@STATO\x06"));
    EXPECT_EQ(reg.received, QByteArray("@STATO\x06"));
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(RegCasTest, ASilentRegisterIsQuestionedAfterTheSecondWaitingPeriod) {
  // No: stop waiting, without an answer and without error.
  boxes->answer(vbNo);
  QVariant command = "@CHIUSURA";
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(WaitRegCas(frm, "6", command, 0, 0), 0);
  EXPECT_GE(t.elapsed(), 80);
  ASSERT_EQ(boxes->boxes().size(), 1);
  const BoxRecord& q = boxes->boxes()[0];
  EXPECT_EQ(q.text, msg(231));
  EXPECT_EQ(q.title, QString("Morvo"));
  EXPECT_EQ(q.buttons, vbYesNoCancel);
  EXPECT_EQ(q.defaultButton, 1);
  EXPECT_EQ(command.toString(), QString("@CHIUSURA"));
  reg.drain(QByteArray("@CHIUSURA"));
  EXPECT_EQ(reg.received, QByteArray("@CHIUSURA"));  // no ready signal
  EXPECT_EQ(MousePointer(), vbDefault);

  // Cancel gives -1 and no error box.
  boxes->answer(vbCancel);
  EXPECT_EQ(WaitRegCas(frm, "6", command, 0, 0), -1);
  // The list runs over both calls: one question each makes 2, so the cancel added no error box.
  EXPECT_EQ(boxes->boxes().size(), 2);
  EXPECT_EQ(MousePointer(), vbDefault);
}

// The first answer, 0x15, does not match "6" and leads to the question; Yes sends the command
// again, and the second answer, 0x06, is accepted. The ready signal therefore follows two copies
// of the command.
TEST_F(RegCasTest, YesSendsTheCommandAgainAndTheWrongAnswerIsShownInTheQuestion) {
  int sent = 0;
  reg.reply = [&](const QByteArray&) { return ++sent == 1 ? QByteArray("\x15") : QByteArray("\x06"); };
  boxes->answer(vbYes, "\n(\x15)");
  QVariant command = "@TOTALE";
  EXPECT_EQ(WaitRegCas(frm, "6", command, 0, 0), 0);
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].text, msg(231) + "\n(\x15)");
  EXPECT_EQ(command.toString(), QString("\x06"));
  reg.drain(QByteArray("@TOTALE@TOTALE\x06"));
  EXPECT_EQ(reg.received, QByteArray("@TOTALE@TOTALE\x06"));
}

// Mode 0 leaves the monitor alone and -1 replaces its text with the answer. Mode 1 does the same
// while the log tool is off; with the tool on it appends the dialogue, ">" before what was sent
// and "<" before what came back. The empty expected code lets any answer through.
TEST_F(RegCasTest, TheMonitorShowsAnswersAndWithTheLogToolTheWholeDialogue) {
  // The register answers commands, not the ready signal.
  reg.reply = [](const QByteArray& chunk) { return chunk.startsWith("@") ? QByteArray("\x06OK\x03") : QByteArray(); };
  frm.READYNOT = "RDY";
  struct Case {
    int mode;
    bool tool, greyMonitor;
    QString before, after;
  } cases[] = {
      {0, true, true, "vecchio", "vecchio"},                     // not shown
      {-1, true, false, "vecchio", "\x06OK\x03"},                // shown, no log
      {-1, false, true, "vecchio", "6OK3"},                      // control characters as codes
      {1, false, false, "vecchio", "\x06OK\x03"},                // log tool off
      {1, true, true, "vecchio", "vecchio\n>@X\n<6OK3\n>RDY"},  // the dialogue logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    monitor.setPalette(QPalette());
    if (c.greyMonitor) grey();
    monitor.setPlainText(c.before);
    logTool = c.tool;
    QVariant command = "@X";
    EXPECT_EQ(WaitRegCas(frm, "", command, c.mode, 0), 0);
    EXPECT_EQ(monitor.toPlainText(), c.after);
  }
  // Five cases with one command and one ready signal each. What is shown has no effect on what is
  // sent.
  reg.drain(QByteArray("@XRDY").repeated(5));
  EXPECT_EQ(reg.received, QByteArray("@XRDY").repeated(5));
}

// The last argument picks the target: 0 is the port, another number an open file. The file gets
// the command with CR LF; no answer is awaited, so the command variable keeps its text.
TEST_F(RegCasTest, WithAFileNumberTheCommandGoesToTheFile) {
  QTemporaryDir dir;
  sys::FileOpenOutput(1, dir.filePath("cassa.txt"));
  QVariant command = "@SCONTRINO;1;Vite M6";
  EXPECT_EQ(WaitRegCas(frm, "6", command, 1, 1), 0);
  // Closed before it is read back, so that the line is not still sitting in a buffer.
  sys::FileClose(1);
  QFile f(dir.filePath("cassa.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("@SCONTRINO;1;Vite M6\r\n"));
  reg.drain(QByteArray());
  EXPECT_TRUE(reg.received.isEmpty());
  EXPECT_EQ(command.toString(), QString("@SCONTRINO;1;Vite M6"));
}

// Each failure gives -1 and one box, and the mouse pointer is back to normal at the end. The box
// names the section that was running, which tells a bad setting from a closed port.
TEST_F(RegCasTest, PortAndSettingFailuresAreReportedWithTheSection) {
  reg.reply = [](const QByteArray&) { return QByteArray("\x06"); };
  frm.READYNOT = "chr(x)";
  QVariant command = "@A";
  boxes->answer(vbOK, "Sect. WaitRegCas() [ Signal to confirm the ready ]");
  EXPECT_EQ(WaitRegCas(frm, "6", command, 0, 0), -1);

  // The unreadable ready setting is taken away, so that the closed port is the only thing left to
  // fail.
  frm.READYNOT = QVariant();
  port.Close();
  boxes->answer(vbOK, "Sect. WaitRegCas() [ Starting ... ]");
  EXPECT_EQ(WaitRegCas(frm, "6", command, 0, 0), -1);

  boxes->answer(vbOK, "Bad file name or number");
  // File number 9 was not opened. The port is still closed at this point, yet the error is the
  // file's, because with a file number the port is not used.
  EXPECT_EQ(WaitRegCas(frm, "6", command, 0, 9), -1);
  EXPECT_EQ(boxes->boxes().size(), 3);
  EXPECT_EQ(MousePointer(), vbDefault);
}

// The answer is nine bytes in the Windows code page: 0xE9 is é and 0x80 the euro sign. An input
// length of 4 takes "Perc" and leaves five; a length of 0 takes all the rest, and an empty buffer
// gives an empty string.
TEST_F(RegCasTest, SerialPortControl) {
  reg.reply = [](const QByteArray& chunk) { return chunk == "?" ? QByteArray("Perch\xE9 \x80\x02") : QByteArray(); };
  port.Output("?");
  QElapsedTimer t;
  t.start();
  while (port.InBufferCount() < 9 && t.elapsed() < 30000) QCoreApplication::processEvents();
  EXPECT_EQ(port.InBufferCount(), 9);
  port.setInputLen(4);
  EXPECT_EQ(port.Input(), QString("Perc"));
  port.setInputLen(0);
  EXPECT_EQ(port.Input(), QStringLiteral("h\u00E9 \u20AC\x02"));
  EXPECT_EQ(port.InBufferCount(), 0);
  EXPECT_EQ(port.Input(), QString());

  // The device exists, so only the settings can be refused: a missing part, a speed that is no
  // number, an unknown parity, nine data bits, three stop bits.
  for (const char* s : {"9600,N,8", "abc,N,8,1", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3"}) {
    serial::SerialPort p;
    try {
      p.Open(reg.portName(), s);
      ADD_FAILURE() << s;
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.number(), serial::ERR_INVALID_PROPERTY) << s;
    }
  }
  serial::SerialPort missing;
  try {
    missing.Open("/dev/morvo-no-such-port");
    ADD_FAILURE();
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), serial::ERR_PORT_INVALID);
  }
  EXPECT_THROW(port.Open(reg.portName()), MorvoError);  // already open
  port.Close();
  EXPECT_THROW(port.Output("x"), MorvoError);
  // COM ports count from 1 and the system's from 0; a full device path is passed through
  // unchanged.
  EXPECT_EQ(serial::PortSystemName("COM1"), QString("ttyS0"));
  EXPECT_EQ(serial::PortSystemName("/dev/ttyUSB0"), QString("/dev/ttyUSB0"));
}

// The mode goes in as the kind of checksum and comes back as the result. -5 combines the codes by
// exclusive or and writes two hexadecimal digits; -1 returns the sum alone. The other modes here
// write the sum in hexadecimal, padded to four digits, and return its length before padding: "ABC"
// adds up to 198, which is C6, so the text is "00C6" and the result 2. 300 times 255 is 76500, or
// 12AD4, hence 5.
TEST_F(RegCasTest, CalcLungBuffChecksums) {
  struct Case {
    QVariant value;
    int32_t mode;
    QString text;       // what the text holds afterwards ("keep" = untouched)
    int32_t result;
  } cases[] = {
      {"AA", -5, "00", 0},                          // codes that cancel out
      {"ABC", -5, "40", 0x40},                      // 0x41 ^ 0x42 ^ 0x43
      {"ABC", -1, "keep", 198},                     // the sum, text left
      {"ABC", 0, "00C6", 2},                        // hexadecimal sum, padded
      {"ABC", 7, "00C6", 2},
      {QString(300, QChar(0xFF)), 1, "12AD4", 5},   // beyond four digits: no padding
      {"€", -1, "keep", 128},                       // ANSI code of the euro sign
      {QVariant(), 0, "0000", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toString().left(10).toStdString() + " " + std::to_string(c.mode));
    QString text = "keep";
    int32_t mode = c.mode;
    CalcLungBuff(c.value, text, mode);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(mode, c.result);
  }
  boxes->answer(vbOK, "Sect. CalcLungBuff()");
  QString text;
  int32_t mode = -5;
  // A map cannot be read as text, so this ends in the error box. The count of 1 also shows that
  // the cases above raised none.
  CalcLungBuff(QVariant(QVariantMap{{"a", 1}}), text, mode);
  EXPECT_EQ(boxes->boxes().size(), 1);
}

}  // namespace
