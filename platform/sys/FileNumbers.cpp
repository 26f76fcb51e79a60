/*
 * Keeps a process-wide table of output files keyed by caller-chosen numbers. FileOpenOutput adds
 * an entry with its encoding, FilePrint writes lines through it, and FileClose removes it, which
 * frees the number for reuse. Printing to or closing a number that isn't in the table throws. The
 * table has no lock, so calls from several threads need outside synchronization.
 */
#include "platform/sys/FileNumbers.h"

#include <QFile>
#include <map>
#include <memory>

#include "platform/sys/MorvoError.h"
#include "platform/sys/TextFile.h"

namespace morvo::sys {
namespace {

struct OpenFile {
  std::unique_ptr<QFile> file;
  FileEncoding encoding = FileEncoding::Cp1252;
};

std::map<int, OpenFile>& files() {
  static std::map<int, OpenFile> f;
  return f;
}

const QString kSource = QStringLiteral("FileNumbers");

MorvoError badNumber(int number) {
  return MorvoError(ERR_BAD_FILE, kSource, ErrorText(ERR_BAD_FILE) + QStringLiteral(" (#%1)").arg(number));
}

}  // namespace

void FileOpenOutput(int number, const QString& localPath, FileEncoding encoding, FileCreation creation) {
  if (number < 1) throw badNumber(number);
  if (files().count(number))
    throw MorvoError(ERR_FILE_ALREADY_OPEN, kSource, ErrorText(ERR_FILE_ALREADY_OPEN) + QStringLiteral(" (#%1)").arg(number));
  auto f = std::make_unique<QFile>(localPath);
  const QIODevice::OpenMode mode = creation == FileCreation::NewOnly ? QIODevice::WriteOnly | QIODevice::NewOnly
                                                                     : QIODevice::WriteOnly | QIODevice::Truncate;
  // Tested before opening so that an existing file gets its own error number instead of the
  // general access error. NewOnly in the mode still refuses a file created between this test and
  // the open. An empty path skips to the access error below.
  if (!localPath.isEmpty() && creation == FileCreation::NewOnly && f->exists())
    throw MorvoError(ERR_FILE_EXISTS, kSource, ErrorText(ERR_FILE_EXISTS) + QStringLiteral(": ") + localPath);
  if (localPath.isEmpty() || !f->open(mode))
    throw MorvoError(ERR_PATH_FILE_ACCESS, kSource,
                     ErrorText(ERR_PATH_FILE_ACCESS) + QStringLiteral(": ") + localPath + QStringLiteral(" (") +
                         f->errorString() + QLatin1Char(')'));
  // Registered only after a successful open, so a failed attempt leaves the number free.
  files().emplace(number, OpenFile{std::move(f), encoding});
}

void FilePrint(int number, const QString& line) {
  const auto it = files().find(number);
  if (it == files().end()) throw badNumber(number);
  OpenFile& o = it->second;
  // The line ending is added after encoding, and the file isn't opened in text mode, so "ab" is
  // written as exactly four bytes on any platform.
  const QByteArray bytes = (o.encoding == FileEncoding::Utf8 ? line.toUtf8() : EncodeCp1252(line)) + "\r\n";
  // Flushing after each line makes a failed write surface in this call rather than at a later one.
  if (o.file->write(bytes) != bytes.size() || !o.file->flush())
    throw MorvoError(ERR_PATH_FILE_ACCESS, kSource,
                     ErrorText(ERR_PATH_FILE_ACCESS) + QStringLiteral(": ") + o.file->fileName() + QStringLiteral(" (") +
                         o.file->errorString() + QLatin1Char(')'));
}

void FileClose(int number) {
  const auto it = files().find(number);
  if (it == files().end()) throw badNumber(number);
  it->second.file->close();
  files().erase(it);
}

bool FileIsOpen(int number) { return files().count(number) > 0; }

QString FilePath(int number) {
  const auto it = files().find(number);
  // Unlike printing and closing, asking about an unknown number is not an error and gives a null
  // string.
  return it == files().end() ? QString() : it->second.file->fileName();
}

// Destroying each QFile closes it, so no separate close call is needed.
void FileCloseAll() { files().clear(); }

}  // namespace morvo::sys
