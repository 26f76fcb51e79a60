#pragma once
// Windows-style paths of the installation ("C:\MORVOW\DITTE\DITTA001\") mapped onto
// folders of this machine. A drive letter maps to a folder through MORVO_DRIVES
// ("C=/srv/morvo;D=/mnt/data"); without it, drive C is the demo installation
// $MORVO_HOME. Every component is matched case-insensitively, because the same
// folder is spelt "MorvoW" in one place and "MORVOW" in another.
#include <QChar>
#include <QString>

namespace morvo::sys {

// $MORVO_HOME, or ~/.local/share/morvo-demo.
QString MorvoHome();

// Reads MORVO_DRIVES (or the demo default) into the drive table.
void LoadDrives();
// Test and set-up hooks on the drive table.
void SetDrive(QChar letter, const QString& folder);
void ClearDrives();
// The folder of a drive, empty when the drive is not mapped (a drive that is not ready).
QString DriveFolder(QChar letter);
bool DriveReady(QChar letter);
// The drive whose folder holds a local path, or a null QChar.
QChar DriveOfLocal(const QString& localPath);
// A local path as the installation names it ("C:\MORVOW\...") when it lies in a
// mapped drive's folder; any other path as given.
QString InstallationPath(const QString& localPath);
// The drive used for paths that start at a root without a letter ("\MORVOW\...").
void SetCurrentDrive(QChar letter);

// The local path of a Windows path. Native absolute paths ("/tmp/x") pass through.
// Empty when the path names a drive that is not ready.
QString LocalPath(const QString& path);

bool FileExists(const QString& path);  // a file (not a folder)
bool DirExists(const QString& path);

}  // namespace morvo::sys
