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
  LineReader r;
  const bool letto = r.open(localPath);
  if (ok) *ok = letto;
  QStringList lines;
  if (!letto) return lines;
  QString line;
  while (r.next(line)) lines.append(QString(line.constData(), line.size()));
  return lines;
}

namespace {

constexpr qsizetype kBlocco = 1 << 20;
constexpr qsizetype kLineaMassima = 1 << 20;

// Whether `d` holds UTF-8 throughout, from the state `resto` (continuation bytes still
// expected from the block before) and leaving it for the next block; `alto` tells
// whether any byte beyond ASCII was met.
bool utf8Valido(const unsigned char* d, qsizetype n, int& resto, bool& alto) {
  qsizetype i = 0;
  while (i < n) {
    if (resto == 0) {
      // Plain ASCII eight bytes at a time.
      while (i + 8 <= n) {
        quint64 w;
        memcpy(&w, d + i, 8);
        if (w & 0x8080808080808080ull) break;
        i += 8;
      }
      if (i >= n) break;
    }
    const unsigned char c = d[i++];
    if (resto > 0) {
      if ((c & 0xC0) != 0x80) return false;
      --resto;
      continue;
    }
    if (c < 0x80) continue;
    alto = true;
    if (c >= 0xC2 && c <= 0xDF) resto = 1;
    else if (c >= 0xE0 && c <= 0xEF) resto = 2;
    else if (c >= 0xF0 && c <= 0xF4) resto = 3;
    else return false;
  }
  return true;
}

}  // namespace

bool LineReader::open(const QString& localPath) {
  file_.setFileName(localPath);
  if (!file_.open(QIODevice::ReadOnly)) return false;
  size_ = file_.size();
  // The encoding is the whole file's: one pass over its bytes, a block at a time.
  QByteArray blocco(kBlocco, Qt::Uninitialized);
  bool bom = false, valido = true, alto = false, primo = true;
  int resto = 0;
  while (valido) {
    const qint64 n = file_.read(blocco.data(), blocco.size());
    if (n < 0) return false;
    if (n == 0) break;
    const auto* d = reinterpret_cast<const unsigned char*>(blocco.constData());
    if (primo && n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) {
      bom = true;
      break;
    }
    primo = false;
    valido = utf8Valido(d, n, resto, alto);
  }
  utf8_ = bom || (valido && resto == 0 && alto);
  if (!file_.seek(bom ? 3 : 0)) return false;
  consumed_ = bom ? 3 : 0;
  buf_.clear();
  at_ = 0;
  number_ = 0;
  ended_ = true;
  error_ = eof_ = cut_ = false;
  return true;
}

bool LineReader::fill() {
  if (eof_) return false;
  // What is left of the buffer moves to its front, and a block follows it.
  if (at_ > 0) {
    buf_.remove(0, at_);
    at_ = 0;
  }
  const qsizetype had = buf_.size();
  buf_.resize(had + kBlocco);
  const qint64 n = file_.read(buf_.data() + had, kBlocco);
  if (n < 0) {
    error_ = true;
    buf_.resize(had);
    return false;
  }
  buf_.resize(had + n);
  if (n == 0) eof_ = true;
  return n > 0;
}

bool LineReader::next(QString& line) {
  if (error_ || cut_) return false;
  qsizetype fine = -1, scan = at_;
  for (;;) {
    const char* d = buf_.constData();
    for (qsizetype i = scan; i < buf_.size(); ++i)
      if (d[i] == '\n' || d[i] == '\r') {
        fine = i;
        break;
      }
    if (fine >= 0) {
      // A CR at the end of the buffer may be the first half of CR LF.
      if (d[fine] == '\r' && fine + 1 == buf_.size() && !eof_) {
        const qsizetype rel = fine - at_;
        fill();
        if (error_) return false;
        fine = at_ + rel;
      }
      break;
    }
    const qsizetype letti = buf_.size() - at_;
    if (letti >= kLineaMassima) {
      // No line of a text file is this long: what was read is given as the line, cut.
      fine = at_ + kLineaMassima;
      cut_ = true;
      break;
    }
    if (!fill()) {
      if (error_) return false;
      break;
    }
    scan = at_ + letti;
  }
  const char* d = buf_.constData();
  const qsizetype fino = fine >= 0 ? fine : buf_.size();
  if (fine < 0 && fino == at_) return false;  // nothing after the last line end
  const qsizetype n = fino - at_;
  line.resize(n);
  if (utf8_) {
    QChar* fineTesto = decoder_.appendToBuffer(line.data(), QByteArrayView(d + at_, n));
    line.resize(fineTesto - line.constData());
  } else {
    char16_t* o = reinterpret_cast<char16_t*>(line.data());
    for (qsizetype i = 0; i < n; ++i) {
      const unsigned char c = static_cast<unsigned char>(d[at_ + i]);
      o[i] = c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c);
    }
  }
  ++number_;
  ended_ = fine >= 0 && !cut_;
  qsizetype dopo = fino;
  if (ended_) {
    dopo = fine + 1;
    if (d[fine] == '\r' && dopo < buf_.size() && d[dopo] == '\n') ++dopo;
  }
  consumed_ += dopo - at_;
  at_ = dopo;
  return true;
}

}  // namespace morvo::sys
