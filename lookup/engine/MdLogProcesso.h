#pragma once
// The process log of long operations.
#include <QString>
#include <QVariant>

// The log of one run of a long operation: a new file "LogFile_Process_<user>_<time>.txt"
// in the shared Temp folder, open for output under the caller's file number (write
// its lines with morvo::sys::FilePrint). `section` receives the step text with the path.
void LogFile_Open(int process, const QVariant& title, QString& section, int fileNumber);
// Ends and closes the log; with a non-zero flag tells the user where it is.
void LogFile_Close(int show, int fileNumber);
