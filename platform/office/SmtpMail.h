#pragma once
// Mail: one HTML message sent to an SMTP server, or written as an .eml draft and
// handed to the desktop's mail program for the user to complete and send.
// The password of the server is never part of an error text.
#include <QString>
#include <QStringList>

namespace morvo::office {

enum class SmtpTls {
  None,      // plain connection: credentials only to a server on this machine
  StartTls,  // plain connection upgraded with STARTTLS before anything else
  Implicit,  // TLS from the first byte (smtps)
};

struct SmtpSettings {
  QString server;
  int port = 0;  // 0: 25, 587 or 465 by the TLS mode
  SmtpTls tls = SmtpTls::StartTls;
  QString user;      // empty: no log-in
  QString password;  // in clear, in memory only
  QString sender;    // the envelope and From address; the user when empty
  int timeoutSeconds = 60;
};

struct MailMessage {
  QString from;     // may be empty for a draft
  QStringList to;
  QString subject;
  QString htmlBody;  // a whole HTML document, may be empty
};

// The port used for the settings.
int SmtpPort(const SmtpSettings& s);
// "smtp://server:port" or "smtps://server:port".
QString SmtpUrl(const SmtpSettings& s);

// The message in MIME form: UTF-8 subject as encoded words, the body as one
// text/html part in base64. A draft is marked unsent, so that a mail program
// opens it for editing. Throws MorvoError for an address that cannot stand in a
// header (line breaks, angle brackets, no "@").
QByteArray MimeMessage(const MailMessage& m, bool draft = false);

// Sends the message, letting the window system run while the server answers.
// Throws MorvoError with the server's or the library's reason (the password
// removed from it).
void SendMail(const SmtpSettings& s, const MailMessage& m);

// Writes the message as a draft "<baseName>.eml" in the local folder (a suffix
// keeps an existing file) and opens it with the desktop's mail program. Returns
// the file's local path; throws MorvoError when it cannot be written or opened.
QString ShowMail(const QString& folder, const QString& baseName, const MailMessage& m);

}  // namespace morvo::office
