/*
 * Builds an HTML mail and either sends it through an SMTP server with libcurl or saves it as an
 * .eml draft and opens it on the desktop. Both ways build the message with the same function,
 * which checks the addresses and throws before a connection is made or a file written. Sending
 * stays on the calling thread and returns when the transfer is over, but it processes window
 * events meanwhile, so other code of the program can run in between.
 */
#include "platform/office/SmtpMail.h"

// The calls go through pointers of our own: the macros that check their types would
// stand in their way.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <mutex>

#include "platform/sys/Desktop.h"
#include "platform/sys/Indirizzi.h"
#include "platform/sys/Libreria.h"
#include "platform/sys/MorvoError.h"

namespace morvo::office {
namespace {

const QString kSource = QStringLiteral("SMTP");

MorvoError mailError(int32_t number, const QString& text) { return MorvoError(number, kSource, text); }

// An address as it may stand in a header and in the envelope.
QString checkedAddress(const QString& raw) {
  const QString a = raw.trimmed();
  // At least one character must stand on each side of the first "@": "a@b" passes, "@b" and "a@"
  // do not.
  bool ok = !a.isEmpty() && a.indexOf(QLatin1Char('@')) > 0 && a.indexOf(QLatin1Char('@')) < a.size() - 1;
  // These characters would end the header line, close the angle brackets of the envelope or begin
  // another address.
  for (QChar c : a)
    if (c.unicode() < 0x20 || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char(',') ||
        c == QLatin1Char(';') || c.isSpace())
      ok = false;
  if (!ok) throw mailError(ERR_INVALID_CALL, QStringLiteral("Invalid mail address: ") + a.simplified());
  return a;
}

// RFC 2047 encoded words of at most 75 characters, never splitting a character.
QByteArray encodedWords(const QString& text) {
  QByteArray out;
  QByteArray chunk;
  // Words are joined by a line break and a space, which a mail reader drops between encoded words.
  // The frame around the base64 takes 12 characters, so a full word is 52 + 12 = 64 long, 73 with
  // "Subject: " before it.
  const auto flush = [&] {
    if (chunk.isEmpty()) return;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
    chunk.clear();
  };
  const QList<uint> points = text.toUcs4();
  // Going by code point keeps surrogate pairs and UTF-8 sequences whole. A character that no
  // longer fits closes the chunk and starts the next: 40 plain letters give words of 39 and 1.
  for (uint cp : points) {
    const QByteArray bytes = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1).toUtf8();
    // 39 bytes are 52 base64 characters: with "Subject: " every line stays under 78.
    if (chunk.size() + bytes.size() > 39) flush();
    chunk += bytes;
  }
  flush();
  return out;
}

QByteArray base64Lines(const QByteArray& data) {
  const QByteArray b = data.toBase64();
  QByteArray out;
  // MIME allows 76 characters a line: 100 bytes become 136 characters, in lines of 76 and 60.
  // Empty data gives no line.
  for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
  return out;
}

// The mail library is opened when the first mail goes, not at the program's start.
struct Curl {
  // Declared before the pointers, which are initialised from it in order.
  sys::Libreria lib{"libcurl.so.4", "libcurl-gnutls.so.4"};
#define MORVO_CURL(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
  MORVO_CURL(curl_easy_cleanup);
  MORVO_CURL(curl_easy_init);
  MORVO_CURL(curl_easy_setopt);
  MORVO_CURL(curl_easy_strerror);
  MORVO_CURL(curl_global_init);
  MORVO_CURL(curl_multi_add_handle);
  MORVO_CURL(curl_multi_cleanup);
  MORVO_CURL(curl_multi_info_read);
  MORVO_CURL(curl_multi_init);
  MORVO_CURL(curl_multi_perform);
  MORVO_CURL(curl_multi_poll);
  MORVO_CURL(curl_multi_remove_handle);
  MORVO_CURL(curl_slist_append);
  MORVO_CURL(curl_slist_free_all);
#undef MORVO_CURL
};
// Thrown from its making (a missing library), the next mail tries again.
const Curl& curl() {
  static const Curl c;
  return c;
}

bool loopback(const QString& server) { return sys::HostLocale(server); }

void globalInit() {
  static std::once_flag once;
  // curl wants its global set-up once, before the first handle. If loading the library throws
  // here, the flag stays unset and the next mail runs this again.
  std::call_once(once, [] { curl().curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The message and how much of it curl has taken; it must stay alive and in place during the
// transfer, as curl holds its address.
struct Upload {
  QByteArray data;
  qsizetype offset = 0;
};

// curl calls this repeatedly for the next piece, and a return of 0 ends the message. With 40000
// bytes and room for 16384, the calls return 16384, 16384, 7232 and 0.
size_t readPayload(char* buffer, size_t size, size_t count, void* user) {
  auto* up = static_cast<Upload*>(user);
  const qsizetype room = qsizetype(size * count);
  const qsizetype n = qMin(room, up->data.size() - up->offset);
  if (n <= 0) return 0;
  memcpy(buffer, up->data.constData() + up->offset, size_t(n));
  up->offset += n;
  return size_t(n);
}

// The deleters release curl's objects through the loaded library's pointers, so that every exit
// from SendMail, exceptions included, frees them.
struct EasyDeleter {
  void operator()(CURL* c) const { curl().curl_easy_cleanup(c); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl().curl_multi_cleanup(m); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl().curl_slist_free_all(l); }
};

}  // namespace

int SmtpPort(const SmtpSettings& s) {
  // A port that is set wins; zero or less takes the usual port of the encryption mode.
  if (s.port > 0) return s.port;
  switch (s.tls) {
    case SmtpTls::None: return 25;
    case SmtpTls::StartTls: return 587;
    case SmtpTls::Implicit: return 465;
  }
  return 25;
}

QString SmtpUrl(const SmtpSettings& s) {
  QString host = s.server.trimmed();
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = QLatin1Char('[') + host + QLatin1Char(']');
  return (s.tls == SmtpTls::Implicit ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host +
         QLatin1Char(':') + QString::number(SmtpPort(s));
}

QByteArray MimeMessage(const MailMessage& m, bool draft) {
  if (m.to.isEmpty()) throw mailError(ERR_INVALID_CALL, QStringLiteral("The mail has no recipient"));
  QStringList to;
  for (const QString& a : m.to) to << checkedAddress(a);
  QByteArray h;
  h += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  // Stands in the Message-ID when there is no sender, which a draft may lack; otherwise the
  // sender's domain is used.
  QString domain = QStringLiteral("morvo.invalid");
  if (!m.from.trimmed().isEmpty()) {
    const QString from = checkedAddress(m.from);
    h += "From: " + from.toUtf8() + "\r\n";
    domain = from.mid(from.indexOf(QLatin1Char('@')) + 1);
  }
  h += "To: " + to.join(QStringLiteral(", ")).toUtf8() + "\r\n";
  h += "Subject: " + encodedWords(m.subject) + "\r\n";
  h += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toUtf8() + ">\r\n";
  // Mail programs that know this header open the file as a message still to be edited and sent.
  if (draft) h += "X-Unsent: 1\r\n";
  h += "MIME-Version: 1.0\r\n";
  h += "Content-Type: text/html; charset=UTF-8\r\n";
  h += "Content-Transfer-Encoding: base64\r\n";
  // The empty line ends the headers; whatever follows is body.
  h += "\r\n";
  // As base64, the HTML may hold any characters and lines of any length.
  h += base64Lines(m.htmlBody.toUtf8());
  return h;
}

void SendMail(const SmtpSettings& s, const MailMessage& msg) {
  const QString server = s.server.trimmed();
  if (server.isEmpty()) throw mailError(ERR_INVALID_CALL, QStringLiteral("No mail server is set"));
  // Stops before anything is sent; a server on this machine is exempt.
  if (!s.user.isEmpty() && s.tls == SmtpTls::None && !loopback(server))
    throw mailError(ERR_INVALID_CALL,
                    QStringLiteral("The mail server %1 is set without encryption: the log-in is not sent in clear "
                                   "(set tls to starttls or tls)")
                        .arg(server));
  QString sender = s.sender.trimmed();
  // The log-in name serves as sender only when it looks like an address.
  if (sender.isEmpty() && s.user.contains(QLatin1Char('@'))) sender = s.user.trimmed();
  if (sender.isEmpty()) throw mailError(ERR_INVALID_CALL, QStringLiteral("No sender address is set for the mail"));
  MailMessage m = msg;
  // Replaces any sender the caller gave, so the From header and the envelope name the same
  // address.
  m.from = sender;

  Upload up;
  // Built before curl is touched: a bad address throws here, with nothing to undo.
  up.data = MimeMessage(m, false);

  globalInit();
  std::unique_ptr<CURL, EasyDeleter> easy(curl().curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl().curl_multi_init());
  if (!easy || !multi) throw mailError(E_FAIL, QStringLiteral("The mail library cannot start"));
  std::unique_ptr<curl_slist, ListDeleter> rcpt;
  for (const QString& a : m.to) {
    curl_slist* l = curl().curl_slist_append(rcpt.get(), ("<" + checkedAddress(a).toUtf8() + ">").constData());
    // A failed append returns null and leaves the earlier list as it was, still owned by `rcpt`.
    if (!l) throw mailError(E_FAIL, QStringLiteral("Out of memory"));
    if (!rcpt) rcpt.reset(l);  // later appends keep the same head
  }

  const QByteArray url = SmtpUrl(s).toUtf8();
  const QByteArray from = "<" + sender.toUtf8() + ">";
  const QByteArray user = s.user.toUtf8();
  const QByteArray password = s.password.toUtf8();
  char errbuf[CURL_ERROR_SIZE] = {0};
  CURL* c = easy.get();
  curl().curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl().curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // With encryption asked for, the transfer fails if the server does not offer it, rather than
  // going on in clear.
  curl().curl_easy_setopt(c, CURLOPT_USE_SSL, long(s.tls == SmtpTls::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
  if (!s.user.isEmpty()) {
    curl().curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl().curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  }
  curl().curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
  curl().curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  curl().curl_easy_setopt(c, CURLOPT_READFUNCTION, readPayload);
  curl().curl_easy_setopt(c, CURLOPT_READDATA, &up);
  curl().curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl().curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  // Keeps curl from using signals for its timeouts, which would act on the whole process.
  curl().curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Connecting may take 30 seconds at most, or the whole limit if shorter: a limit of 120 gives 30
  // and 120, a limit of 10 gives 10 and 10.
  curl().curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMin(s.timeoutSeconds, 30)));
  curl().curl_easy_setopt(c, CURLOPT_TIMEOUT, long(s.timeoutSeconds));

  // One thread: the transfer advances in steps and the window system runs between them.
  curl().curl_multi_add_handle(multi.get(), c);
  int running = 1;
  CURLcode result = CURLE_OK;
  while (running) {
    const CURLMcode mc = curl().curl_multi_perform(multi.get(), &running);
    if (mc != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running) {
      // Waits up to 20 ms, less when the connection has something to do, so the loop neither spins
      // nor leaves the windows frozen for long.
      curl().curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
      if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
  }
  int left = 0;
  // The steps above report only trouble of the multi handle; how the transfer itself ended comes
  // as a message. It must be read before the handle is removed, which discards it.
  while (CURLMsg* info = curl().curl_multi_info_read(multi.get(), &left))
    if (info->msg == CURLMSG_DONE) result = info->data.result;
  curl().curl_multi_remove_handle(multi.get(), c);

  if (result != CURLE_OK) {
    // curl's own text for this failure is more exact than the general one for the code, but it can
    // be empty.
    QString reason = QString::fromUtf8(errbuf).trimmed();
    if (reason.isEmpty()) reason = QString::fromUtf8(curl().curl_easy_strerror(result));
    // The server's reply may be part of the text shown. An empty password is skipped because
    // replacing an empty text would put asterisks between all characters.
    if (!s.password.isEmpty()) reason.replace(s.password, QStringLiteral("****"));
    throw mailError(E_FAIL, QStringLiteral("The mail could not be sent through %1: %2").arg(server, reason));
  }
}

QString ShowMail(const QString& folder, const QString& baseName, const MailMessage& m) {
  // Made first, so an invalid recipient leaves no folder or file behind.
  const QByteArray content = MimeMessage(m, true);
  if (!QDir().mkpath(folder))
    throw mailError(ERR_PATH_NOT_FOUND, ErrorText(ERR_PATH_NOT_FOUND) + QStringLiteral(": ") + folder);
  QString path;
  // Creating with NewOnly never overwrites an earlier mail: a taken "offer.eml" leads to
  // "offer-1.eml", and so on up to "offer-99.eml".
  for (int i = 0;; ++i) {
    path = QDir(folder).filePath(baseName + (i ? QStringLiteral("-%1").arg(i) : QString()) + QStringLiteral(".eml"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (f.write(content) != content.size())
        throw mailError(ERR_PATH_FILE_ACCESS, ErrorText(ERR_PATH_FILE_ACCESS) + QStringLiteral(": ") + path);
      // Leaving the loop destroys `f`, which closes the file and writes out its buffer before
      // another program opens it.
      break;
    }
    // Another name is tried only if this one is taken; a file that does not exist and still cannot
    // be created, as in a folder without write permission, fails at once.
    if (!f.exists() || i >= 99)
      throw mailError(ERR_PATH_FILE_ACCESS, ErrorText(ERR_PATH_FILE_ACCESS) + QStringLiteral(": ") + path);
  }
  // The file stays on disk when no program opens it, and the error names its path.
  if (!sys::OpenWithDesktop(QUrl::fromLocalFile(path)))
    throw mailError(ERR_FILE_NOT_FOUND, QStringLiteral("No mail program opens ") + path);
  return path;
}

}  // namespace morvo::office
