#pragma once
// A small SMTP server on the loopback interface, in a thread of its own (the mail
// library waits for the server's last answers without letting the caller's event
// loop run). It speaks enough of the protocol for a client (EHLO, AUTH PLAIN, MAIL,
// RCPT, DATA, QUIT), records what the client says and keeps the messages it got.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

namespace morvo::test {

struct ReceivedMail {
  QString from;
  QStringList to;
  QByteArray data;  // the message as it came, without the final dot
  // Headers (names lower-cased, folded lines joined) and the decoded body.
  QMap<QString, QString> headers;
  QString subject;  // encoded words decoded
  QString body;
};

class SmtpWorker;

class SmtpTestServer {
 public:
  SmtpTestServer();
  ~SmtpTestServer();
  quint16 port() const { return port_; }

  // Behaviour, set before the client connects.
  bool offerAuth = true;
  bool acceptAuth = true;
  QStringList rejectRecipients;  // answered 550

  // What happened, once every client has gone (waits a little for that).
  QStringList dialogue();       // client lines ("C: ...") and answers ("S: ...")
  QByteArray authToken();       // the decoded PLAIN token: "\0user\0password"
  QList<ReceivedMail> mails();
  int connections();

  static ReceivedMail parse(const QByteArray& data);

 private:
  friend class SmtpWorker;
  void settle();
  QMutex mutex_;
  QStringList dialogue_;
  QByteArray authToken_;
  QList<ReceivedMail> mails_;
  int connections_ = 0;
  int active_ = 0;
  QThread thread_;
  SmtpWorker* worker_ = nullptr;
  quint16 port_ = 0;
};

}  // namespace morvo::test
