#pragma once
// The program's log: what a user is not shown (the server's own text of an error
// the program explained in its own words) goes here, one dated line per entry.
#include <QString>

namespace morvo::sys {

// The file the log is appended to; empty writes to the standard error stream.
void SetLogFile(const QString& localPath);
QString LogFile();
void Log(const QString& text);

}  // namespace morvo::sys
