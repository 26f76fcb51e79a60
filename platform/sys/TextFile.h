#pragma once
// Text files exchanged with other programs: Windows-1252 unless they carry a UTF-8
// byte-order mark or are valid UTF-8 with characters beyond ASCII.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvo::sys {

QString DecodeText(const QByteArray& bytes);
QByteArray EncodeCp1252(const QString& text);
// Bytes read as Windows-1252, whatever they hold (a device's answer, not a file).
QString DecodeCp1252(const QByteArray& bytes);
// The lines of a text file (CR LF or LF ends), empty when it cannot be read.
// `ok` tells whether the file could be read.
QStringList ReadLines(const QString& localPath, bool* ok = nullptr);

}  // namespace morvo::sys
