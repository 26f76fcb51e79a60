/*
 * Lists the report definitions built into the program as resources and copies them out as ordinary
 * files.
 */
#include "printing/engine/MdDefinizioni.h"

#include <QDir>
#include <QFile>

static void initReports() { Q_INIT_RESOURCE(reports); }

QStringList DefinizioniFornite() {
  initReports();
  return QDir(QStringLiteral(":/morvo/reports")).entryList(QDir::Files, QDir::Name);
}

int InstallaDefinizioni(const QString& folder, bool overwrite, bool* ok) {
  if (ok) *ok = QDir().mkpath(folder);
  int n = 0;
  for (const QString& f : DefinizioniFornite()) {
    const QString target = folder + QLatin1Char('/') + f;
    if (QFile::exists(target)) {
      if (!overwrite) continue;
      // QFile::copy refuses a target that exists, so the old file has to go first.
      QFile::remove(target);
    }
    if (QFile::copy(QStringLiteral(":/morvo/reports/") + f, target)) {
      // Files copied from a resource come out read-only; this lets the owner change them.
      QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
      ++n;
    } else if (ok) {
      *ok = false;
    }
  }
  return n;
}
