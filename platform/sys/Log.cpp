/*
 * Appends dated entries to a chosen file or to standard error, with one mutex guarding both the
 * path and the writing.
 */
#include "platform/sys/Log.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <cstdio>

namespace morvo::sys {
namespace {
QMutex& mutex() {
  static QMutex m;
  return m;
}
QString& path() {
  static QString p;
  return p;
}
}  // namespace

void SetLogFile(const QString& localPath) {
  QMutexLocker l(&mutex());
  path() = localPath;
}

QString LogFile() {
  QMutexLocker l(&mutex());
  return path();
}

void Log(const QString& text) {
  // Built before locking; "a\nb" becomes "a | b", keeping one line per entry.
  const QByteArray line =
      (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + QString(text).replace(QLatin1Char('\n'), QLatin1String(" | ")) +
       QLatin1Char('\n'))
          .toUtf8();
  QMutexLocker l(&mutex());
  if (!path().isEmpty()) {
    // Opened anew for each entry; if that fails, the entry goes to standard error.
    QFile f(path());
    if (f.open(QIODevice::Append)) {
      f.write(line);
      return;
    }
  }
  std::fputs(line.constData(), stderr);
}

}  // namespace morvo::sys
