/*
 * Plays the server side of a mail conversation on a loopback port, so that a client can be tested
 * and its words examined afterwards. A worker object in the server's own thread buffers the bytes
 * of each socket, cuts them into command lines or whole messages and answers at once. It stores
 * what it sees in the owning server's fields under one mutex. The reading methods first wait for
 * the open connections to end, then copy those fields under the same mutex. The behaviour switches
 * are read without the mutex, so they must be set before a client connects.
 */
#include "tests/lookup/SmtpTestServer.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace morvo::test {

// Its slots run in the server's thread, so sessions_ needs no lock; the owner's fields are shared
// with the test's thread and do.
class SmtpWorker : public QObject {
 public:
  explicit SmtpWorker(SmtpTestServer* owner) : owner_(owner) {}

  // Must run in the worker's thread, where the sockets then belong. Port 0 lets the system pick a
  // free port.
  quint16 listen() {
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &SmtpWorker::onConnection);
    server_->listen(QHostAddress::LocalHost, 0);
    return server_->serverPort();
  }

 private:
  struct Session {
    QByteArray buffer;
    bool inData = false;
    bool waitAuth = false;
    ReceivedMail mail;
  };

  void record(const QString& line) {
    QMutexLocker l(&owner_->mutex_);
    owner_->dialogue_ << line;
  }

  void onConnection() {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
      {
        QMutexLocker l(&owner_->mutex_);
        ++owner_->connections_;
        ++owner_->active_;
      }
      sessions_.insert(s, Session{});
      connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadable(s); });
      // This handler's last step lowers active_, which is what settle() waits for. deleteLater is
      // used because the socket is still emitting the signal.
      connect(s, &QTcpSocket::disconnected, this, [this, s] {
        sessions_.remove(s);
        s->deleteLater();
        QMutexLocker l(&owner_->mutex_);
        --owner_->active_;
      });
      say(s, "220 morvo-test ESMTP");
    }
  }

  // Lines are parted by a bare newline: "a\nb" is recorded as two answers and sent as
  // "a\r\nb\r\n".
  void say(QTcpSocket* s, const QByteArray& text) {
    for (const QByteArray& l : text.split('\n')) record("S: " + QString::fromUtf8(l));
    QByteArray out = text;
    out.replace("\n", "\r\n");
    s->write(out + "\r\n");
  }

  // Bytes arrive in arbitrary pieces, so the loop takes every complete line or message and leaves
  // the rest buffered for the next signal.
  void onReadable(QTcpSocket* s) {
    if (!sessions_.contains(s)) return;
    sessions_[s].buffer += s->readAll();
    for (;;) {
      // Answering QUIT can end the connection and remove the session, so it is looked up afresh on
      // each pass.
      if (!sessions_.contains(s)) return;
      Session& st = sessions_[s];
      if (st.inData) {
        const qsizetype end = st.buffer.indexOf("\r\n.\r\n");
        const bool emptyBody = st.buffer.startsWith(".\r\n");
        if (end < 0 && !emptyBody) return;
        // The CRLF before the final dot belongs to the message: in "Hi\r\n.\r\n" end is 2, four
        // bytes are kept and seven removed. An empty message has only ".\r\n", because the DATA
        // line took its CRLF with it.
        QByteArray data = emptyBody ? QByteArray() : st.buffer.left(end + 2);
        st.buffer.remove(0, emptyBody ? 3 : end + 5);
        data.replace("\r\n..", "\r\n.");  // dot-stuffing undone
        st.inData = false;
        ReceivedMail m = SmtpTestServer::parse(data);
        m.from = st.mail.from;
        m.to = st.mail.to;
        // Clears the envelope, so a second message on the same connection starts without
        // recipients.
        st.mail = ReceivedMail{};
        {
          QMutexLocker l(&owner_->mutex_);
          owner_->mails_ << m;
        }
        record("C: <message>");
        say(s, "250 2.0.0 queued");
        continue;
      }
      const qsizetype nl = st.buffer.indexOf("\r\n");
      if (nl < 0) return;
      const QByteArray l = st.buffer.left(nl);
      st.buffer.remove(0, nl + 2);
      line(s, st, l);
    }
  }

  // The token is stored even when it is about to be refused.
  void plainToken(QTcpSocket* s, const QByteArray& b64) {
    {
      QMutexLocker l(&owner_->mutex_);
      owner_->authToken_ = QByteArray::fromBase64(b64);
    }
    if (owner_->acceptAuth)
      say(s, "235 2.7.0 Authentication successful");
    else
      say(s, "535 5.7.8 Authentication credentials invalid");
  }

  void line(QTcpSocket* s, Session& st, const QByteArray& l) {
    record("C: " + QString::fromUtf8(l));
    // After a bare AUTH PLAIN the next line is the token, not a command.
    if (st.waitAuth) {
      st.waitAuth = false;
      plainToken(s, l);
      return;
    }
    static const QRegularExpression addr("<([^>]*)>");
    const QByteArray upper = l.toUpper();
    if (upper.startsWith("EHLO")) {
      say(s, owner_->offerAuth ? "250-morvo-test\n250-AUTH PLAIN\n250 8BITMIME" : "250-morvo-test\n250 8BITMIME");
    } else if (upper.startsWith("HELO")) {
      say(s, "250 morvo-test");
    } else if (upper.startsWith("AUTH PLAIN")) {
      const QByteArray rest = l.mid(10).trimmed();
      if (rest.isEmpty()) {
        st.waitAuth = true;
        say(s, "334 ");
      } else {
        plainToken(s, rest);
      }
    } else if (upper.startsWith("MAIL FROM:")) {
      st.mail.from = addr.match(QString::fromUtf8(l)).captured(1);
      say(s, "250 2.1.0 Ok");
    } else if (upper.startsWith("RCPT TO:")) {
      const QString a = addr.match(QString::fromUtf8(l)).captured(1);
      if (owner_->rejectRecipients.contains(a)) {
        say(s, "550 5.1.1 No such user");
      } else {
        st.mail.to << a;
        say(s, "250 2.1.5 Ok");
      }
    } else if (upper == "DATA") {
      st.inData = true;
      say(s, "354 End data with <CR><LF>.<CR><LF>");
    } else if (upper == "QUIT") {
      say(s, "221 2.0.0 Bye");
      s->disconnectFromHost();
    } else if (upper == "RSET" || upper == "NOOP") {
      say(s, "250 Ok");
    } else {
      say(s, "502 5.5.2 Command not recognised");
    }
  }

  SmtpTestServer* owner_;
  QTcpServer* server_ = nullptr;
  QHash<QTcpSocket*, Session> sessions_;
};

SmtpTestServer::SmtpTestServer() {
  worker_ = new SmtpWorker(this);
  worker_->moveToThread(&thread_);
  thread_.start();
  // Blocks until the worker listens, so port_ is valid once the constructor returns.
  QMetaObject::invokeMethod(worker_, [this] { return worker_->listen(); }, Qt::BlockingQueuedConnection, &port_);
}

SmtpTestServer::~SmtpTestServer() {
  // The worker and its sockets go in their own thread, before it ends.
  QMetaObject::invokeMethod(worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
  // Quitting earlier would leave no event loop to run the delete, and the blocking call would
  // never return.
  thread_.quit();
  thread_.wait();
}

// Polls for at most three seconds, releasing the mutex between looks so that the worker can lower
// active_. On expiry the caller simply gets what was recorded so far.
void SmtpTestServer::settle() {
  QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    {
      QMutexLocker l(&mutex_);
      if (active_ == 0) return;
    }
    QThread::msleep(5);
  }
}

QStringList SmtpTestServer::dialogue() {
  settle();
  QMutexLocker l(&mutex_);
  return dialogue_;
}

QByteArray SmtpTestServer::authToken() {
  settle();
  QMutexLocker l(&mutex_);
  return authToken_;
}

QList<ReceivedMail> SmtpTestServer::mails() {
  settle();
  QMutexLocker l(&mutex_);
  return mails_;
}

int SmtpTestServer::connections() {
  settle();
  QMutexLocker l(&mutex_);
  return connections_;
}

ReceivedMail SmtpTestServer::parse(const QByteArray& data) {
  ReceivedMail m;
  m.data = data;
  const qsizetype split = data.indexOf("\r\n\r\n");
  const QByteArray head = split < 0 ? data : data.left(split);
  const QByteArray body = split < 0 ? QByteArray() : data.mid(split + 4);
  QString last;
  for (const QByteArray& raw : head.split('\n')) {
    const QString l = QString::fromUtf8(raw).remove('\r');
    // A folded line keeps its leading blank: "Subject: a" followed by " b" gives "a b".
    if ((l.startsWith(' ') || l.startsWith('\t')) && !last.isEmpty()) {
      m.headers[last] += l;
      continue;
    }
    const qsizetype colon = l.indexOf(':');
    if (colon <= 0) continue;
    last = l.left(colon).trimmed().toLower();
    m.headers[last] = l.mid(colon + 1).trimmed();
  }
  static const QRegularExpression word("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=", QRegularExpression::CaseInsensitiveOption);
  QByteArray subject;
  // The bytes of all encoded words are joined before decoding, so a character split between two
  // words survives. A subject without such words leaves this field empty; its text is in headers.
  auto it = word.globalMatch(m.headers.value("subject"));
  while (it.hasNext()) subject += QByteArray::fromBase64(it.next().captured(1).toLatin1());
  m.subject = QString::fromUtf8(subject);
  QByteArray b = body;
  b.replace("\r\n", "");
  m.body = m.headers.value("content-transfer-encoding").compare("base64", Qt::CaseInsensitive) == 0
               ? QString::fromUtf8(QByteArray::fromBase64(b))
               : QString::fromUtf8(body);
  return m;
}

}  // namespace morvo::test
