/*
 * Writes the text log of a long run, from a dated header to a closing line. Opening builds a name
 * from the Temp folder, the user and the time, creates the file through its local path and
 * remembers the installation path under the file number. Closing looks the path up by that number,
 * so both calls must use the same one. Failures inside either are caught by its Sezione and
 * reported through `errore`.
 */
#include "lookup/engine/MdLogProcesso.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "core/engine/ContestoDitta.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/MorvoError.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// The installation path of every log still open, by its file number.
QHash<int, QString>& logPaths() {
  static QHash<int, QString> p;
  return p;
}

// The working date as "dd/mm/yy".
QString logDate(const QString& dataLav) {
  const QString d = dataLav.trimmed();
  // Only one to six digits are taken for a date; other text comes back trimmed but otherwise as it
  // was.
  if (d.isEmpty() || d.size() > 6 || d.contains(QRegularExpression(QStringLiteral("\\D")))) return d;
  // A date that has lost its leading zero is filled up first: "50324" becomes "050324" and then
  // "05/03/24".
  const QString p = d.rightJustified(6, QLatin1Char('0'));
  return p.left(2) + QLatin1Char('/') + p.mid(2, 2) + QLatin1Char('/') + p.mid(4, 2);
}

}  // namespace

QString CartellaTemp(const QString& pathCondiv) {
  if (pathCondiv.trimmed().isEmpty())
    throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("MdStd"), QStringLiteral("The shared folder is not set"));
  QString p = pathCondiv;
  // The separator is added only when it is missing, so a folder given with or without it leads to
  // the same Temp path.
  if (!p.endsWith(QLatin1Char('\\'))) p += QLatin1Char('\\');
  return p + QStringLiteral("Temp\\");
}

QString PercorsoLocale(const QString& winPath) {
  const QString local = sys::LocalPath(winPath);
  if (local.isEmpty())
    throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("MdStd"), ErrorText(ERR_PATH_NOT_FOUND) + QStringLiteral(": ") + winPath);
  return local;
}

QString UtentePerFile(const QString& nomUtente) {
  QString u = nomUtente.trimmed();
  // Letters of any alphabet stay, while blanks, dots and separators become "_": "a.b c" gives
  // "a_b_c". A blank name gives "_", so the part is never empty.
  for (QChar& c : u)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))) c = QLatin1Char('_');
  return u.isEmpty() ? QStringLiteral("_") : u;
}

QString MarcaTempo() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")); }

int LogFile_Open(int process, const QVariant& title, QString& section, int fileNumber, const ContestoDitta& ditta,
                 Errore& errore) {
  Sezione sect(QStringLiteral("Sect. LogFile_Open()"), errore);
  return sect.run([&] {
    // A new file for every run, so that runs and users never overwrite each other's log.
    const QString base = CartellaTemp(ditta.PathCondiv) + QStringLiteral("LogFile_Process_") + UtentePerFile(ditta.NomUtente) +
                         QLatin1Char('_') + MarcaTempo();
    // The first try has no suffix, the next ones end in "-1" to "-99". Only an existing file leads
    // to another try; any other error, or the hundredth name taken, ends the loop by throwing.
    for (int i = 0;; ++i) {
      const QString path = base + (i ? QStringLiteral("-%1").arg(i) : QString()) + QStringLiteral(".txt");
      sect.step(QStringLiteral("Sect. LogFile_Open()\n\n[") + path + QLatin1Char(']'));
      // Set before the file is opened, so that after a failure the caller still holds the path
      // tried last.
      section = QStringLiteral("Opening log-file ...\n[") + path + QLatin1Char(']');
      const QString local = PercorsoLocale(path);
      QDir().mkpath(QFileInfo(local).absolutePath());
      try {
        sys::FileOpenOutput(fileNumber, local, sys::FileEncoding::Utf8, sys::FileCreation::NewOnly);
      } catch (const MorvoError& e) {
        if (e.number() == ERR_FILE_EXISTS && i < 99) continue;
        throw;
      }
      // Reached only once the file is open, so failed tries leave no entry behind.
      logPaths().insert(fileNumber, path);
      break;
    }
    sys::FilePrint(fileNumber, QStringLiteral("# Morvo"));
    sys::FilePrint(fileNumber, QStringLiteral("# Execution Process(") + QString::number(process) + QStringLiteral(") '") +
                                   title.toString() + QLatin1Char('\'') + QString(10, QLatin1Char(' ')) +
                                   QStringLiteral("Date ") + logDate(ditta.DataLav));
    sys::FilePrint(fileNumber, QString());
    return 0;
  });
}

QString LogFile_Close(int fileNumber, Errore& errore) {
  QString path;
  Sezione sect(QStringLiteral("Sect. LogFile_Close()"), errore);
  const int r = sect.run([&] {
    sys::FilePrint(fileNumber, QStringLiteral("End Process!"));
    // Taking the entry out keeps a later file with the same number from getting this path. A
    // number that LogFile_Open did not register falls back to the path known to the file layer,
    // asked for while the file is still open.
    path = logPaths().contains(fileNumber) ? logPaths().take(fileNumber) : sys::FilePath(fileNumber);
    sys::FileClose(fileNumber);
    return 0;
  });
  // The path may already be filled when the close fails, so the result of the section decides.
  return r == 0 ? path : QString();
}
