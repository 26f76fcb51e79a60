/*
 * Turns Windows paths into paths of this machine and back through one process-wide table of drive
 * letters. The table fills itself from the environment on first use, unless LoadDrives or
 * ClearDrives has run before. LocalPath picks a base folder from the letter, the current drive or
 * the working folder, then walks the components below it, correcting their case against the disk.
 * InstallationPath goes the other way, from the mapped folder that fits best. An unmapped drive
 * gives an empty path, which the existence checks answer with false.
 */
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace morvo::sys {
namespace {

struct DriveTable {
  QHash<QChar, QString> folders;
  QChar current = QLatin1Char('C');
  bool loaded = false;
};

DriveTable& table() {
  static DriveTable t;
  return t;
}

// SetDrive calls this first too: a load left for later would clear the folder it had just set.
void ensureLoaded() {
  if (!table().loaded) LoadDrives();
}

// Finds the entry of `dir` that equals `name` ignoring case; the name itself when none does.
QString matchEntry(const QString& dir, const QString& name) {
  // An exact match saves listing the folder and wins over an entry that differs in case. The
  // unmatched name returned at the end lets the path of a new file be built.
  if (QFileInfo::exists(dir + QLatin1Char('/') + name)) return name;
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return name;
}

// Resolves the relative components under `base`, each case-insensitively, never above `base`.
QString resolveUnder(const QString& base, const QString& rest, bool trailingSlash) {
  QStringList done;
  for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      // At the base itself there is nothing to drop, so "DITTE/../../X" gives "X" under the base.
      if (!done.isEmpty()) done.removeLast();
      continue;
    }
    done.append(part);
  }
  QString path = base;
  if (path.isEmpty()) path = QStringLiteral("/");
  for (const QString& part : done) {
    const QString name = matchEntry(path, part);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    path += name;
  }
  if (trailingSlash && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

QString MorvoHome() {
  const QString home = qEnvironmentVariable("MORVO_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(home);
  return QDir::homePath() + QStringLiteral("/.local/share/morvo-demo");
}

void LoadDrives() {
  DriveTable& t = table();
  t.folders.clear();
  t.loaded = true;
  const QString spec = qEnvironmentVariable("MORVO_DRIVES");
  if (spec.trimmed().isEmpty()) {
    t.folders.insert(QLatin1Char('C'), MorvoHome());
    return;
  }
  for (const QString& item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int eq = item.indexOf(QLatin1Char('='));
    // The letter must be one character right before the sign: "DD=/x" is skipped. A letter given
    // twice keeps its last folder.
    if (eq != 1) continue;
    const QString folder = item.mid(eq + 1).trimmed();
    if (!folder.isEmpty()) t.folders.insert(item.at(0).toUpper(), QDir::cleanPath(folder));
  }
}

void SetDrive(QChar letter, const QString& folder) {
  ensureLoaded();
  if (folder.isEmpty())
    table().folders.remove(letter.toUpper());
  else
    table().folders.insert(letter.toUpper(), QDir::cleanPath(folder));
}

// Marking the empty table as loaded keeps the next lookup from filling it from the environment.
void ClearDrives() {
  table().folders.clear();
  table().loaded = true;
}

QString DriveFolder(QChar letter) {
  ensureLoaded();
  return table().folders.value(letter.toUpper());
}

bool DriveReady(QChar letter) {
  const QString folder = DriveFolder(letter);
  return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QChar DriveOfLocal(const QString& localPath) {
  ensureLoaded();
  const QString p = QDir::cleanPath(localPath);
  QChar best;
  qsizetype bestLen = -1;
  for (auto it = table().folders.cbegin(); it != table().folders.cend(); ++it) {
    const QString& f = it.value();
    // The added slash keeps "/srv/morvo2" out of "/srv/morvo"; a drive mapped to "/" needs its own
    // test because "//" begins no cleaned path. The longest folder wins: with C at "/srv" and D at
    // "/srv/data", "/srv/data/x" fits both, and 9 characters beat 4, so D.
    if ((p == f || p.startsWith(f + QLatin1Char('/')) || f == QLatin1String("/")) && f.size() > bestLen) {
      best = it.key();
      bestLen = f.size();
    }
  }
  return best;
}

QString InstallationPath(const QString& localPath) {
  if (localPath.isEmpty()) return {};
  const QString chosen = QDir::cleanPath(localPath);
  const QChar drive = DriveOfLocal(chosen);
  if (drive.isNull()) return localPath;
  const QString rel = QDir(DriveFolder(drive)).relativeFilePath(chosen);
  return QString(drive) + QStringLiteral(":\\") + (rel == QLatin1String(".") ? QString() : QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

void SetCurrentDrive(QChar letter) { table().current = letter.toUpper(); }

QString LocalPath(const QString& path) {
  if (path.isEmpty()) return {};
  const bool windows = path.contains(QLatin1Char('\\')) ||
                       (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter());
  if (!windows) return path;  // already a path of this machine

  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool trailing = p.endsWith(QLatin1Char('/'));
  if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
    const QString folder = DriveFolder(p.at(0));
    if (folder.isEmpty()) return {};
    // The rest is split at its slashes, so "C:DITTE" and "C:\DITTE" give the same path.
    return resolveUnder(folder, p.mid(2), trailing);
  }
  if (p.startsWith(QLatin1Char('/'))) {
    ensureLoaded();
    const QString folder = DriveFolder(table().current);
    if (folder.isEmpty()) return {};
    return resolveUnder(folder, p, trailing);
  }
  return resolveUnder(QDir::currentPath(), p, trailing);
}

bool FileExists(const QString& path) {
  const QString local = LocalPath(path);
  return !local.isEmpty() && QFileInfo(local).isFile();
}

bool DirExists(const QString& path) {
  const QString local = LocalPath(path);
  return !local.isEmpty() && QFileInfo(local).isDir();
}

}  // namespace morvo::sys
