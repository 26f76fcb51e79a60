#include "platform/sys/TextFile.h"

#include <QFile>
#include <QStringDecoder>

namespace morvo::sys {
namespace {
// Windows-1252 in the range 0x80..0x9F, where it differs from Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  bool ascii = true;
  for (char c : bytes)
    if (uchar(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return QString::fromLatin1(bytes);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString u = utf8(bytes);
  if (!utf8.hasError()) return u;
  return DecodeCp1252(bytes);
}

QString DecodeCp1252(const QByteArray& bytes) {
  if (!bytes.isEmpty()) {
    // Windows-1252 is Latin-1 but for 0x80-0x9F: the text widened at once, those
    // put right after (a file of megabytes was a character appended at a time).
    QString s = QString::fromLatin1(bytes);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = 0, n = s.size(); i < n; ++i)
      if (d[i] >= 0x80 && d[i] < 0xA0) d[i] = kCp1252High[d[i] - 0x80];
    return s;
  }
  QString s;
  s.reserve(bytes.size());
  return s;
}

QByteArray EncodeCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(char(u));
      continue;
    }
    char mapped = '?';
    for (int i = 0; i < 32; ++i)
      if (kCp1252High[i] == u) {
        mapped = char(0x80 + i);
        break;
      }
    out.append(mapped);
  }
  return out;
}

QStringList ReadLines(const QString& localPath, bool* ok) {
  QFile f(localPath);
  if (!f.open(QIODevice::ReadOnly)) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  QString text = DecodeText(f.readAll());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // A final line end does not open another line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace morvo::sys
