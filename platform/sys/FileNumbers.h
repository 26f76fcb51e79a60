#pragma once
// Text files written line by line under a number the caller chooses, so that one
// procedure can open a file and others write to it by that number (the process
// log, the command file of a device).
#include <QString>

namespace morvo::sys {

enum class FileEncoding { Cp1252, Utf8 };

enum class FileCreation { Replace, NewOnly };

// Creates (or empties) the file at a local path for output under `number`.
// Throws MorvoError: 52 for a number below 1, 55 when the number is in use, 58 when
// the file exists and must be new, 75 when the file cannot be created.
void FileOpenOutput(int number, const QString& localPath, FileEncoding encoding = FileEncoding::Cp1252,
                    FileCreation creation = FileCreation::Replace);
// Writes one line, ended by CR LF. Throws 52 when nothing is open under the number,
// 75 when the write fails.
void FilePrint(int number, const QString& line);
// Closes the file; throws 52 when nothing is open under the number.
void FileClose(int number);
bool FileIsOpen(int number);
// The local path of the file open under the number, empty when none is.
QString FilePath(int number);
// Closes every file (end of the program, tests).
void FileCloseAll();

}  // namespace morvo::sys
