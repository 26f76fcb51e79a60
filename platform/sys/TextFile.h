#pragma once
// Text files exchanged with other programs: Windows-1252 unless they carry a UTF-8
// byte-order mark or are valid UTF-8 with characters beyond ASCII.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace morvo::sys {

QString DecodeText(const QByteArray& bytes);
QByteArray EncodeCp1252(const QString& text);
// Bytes read as Windows-1252, whatever they hold (a device's answer, not a file).
QString DecodeCp1252(const QByteArray& bytes);
// The lines of a text file (CR LF or LF ends), empty when it cannot be read.
// `ok` tells whether the file could be read.
QStringList ReadLines(const QString& localPath, bool* ok = nullptr);

// A text file read a line at a time, in the memory of a buffer whatever its size:
// UTF-8 when it begins with the byte-order mark or is valid UTF-8 throughout (a pass
// over the bytes when it is opened), else Windows-1252. A line ends at CR LF, LF or
// CR; the end of the last line makes no line of its own.
class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  // False when the file cannot be read.
  bool open(const QString& localPath);
  // The next line, without its end, into `line` (its buffer used again): false after
  // the last one, or when the file stops being readable (error()).
  bool next(QString& line);
  // The number of the line last read, from 1.
  qint64 lineNumber() const { return number_; }
  // Whether the line last read had its line end (only the last line may lack it).
  bool lineEnded() const { return ended_; }
  bool error() const { return error_; }
  // Whether the line last read was cut at a megabyte, having no end before it; no
  // line follows it.
  bool lineCut() const { return cut_; }
  bool utf8() const { return utf8_; }
  // Bytes read so far and in all, for a progress.
  qint64 position() const { return consumed_; }
  qint64 size() const { return size_; }

 private:
  bool fill();
  QFile file_;
  QByteArray buf_;
  qsizetype at_ = 0;
  qint64 number_ = 0, consumed_ = 0, size_ = 0;
  bool ended_ = true, error_ = false, utf8_ = false, eof_ = false, cut_ = false;
  QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

}  // namespace morvo::sys
