#pragma once
// Report exports: the printed rows of a run (headers, details, group totals) as a
// table in a word-processor document (.docx, .odt), a workbook (.xlsx), a web page
// (.html) or a CSV file (Windows-1252, CR LF). Numbers and dates stay typed cells;
// texts stay texts, whatever they begin with. Each file is written under a temporary
// name beside the target and renamed when complete, so a reader never finds half a file.
#include <QString>

#include "platform/report/Report.h"

namespace morvo::report {

enum class ExportFormat { Docx, Xlsx, Html, Odt, Csv, Pdf };

// The extension of a format ("docx", "xlsx", "html", "odt", "csv", "pdf").
QString ExtensionOf(ExportFormat f);

// The cells of the exports: every band a row, the columns the distinct horizontal
// positions of the cells, left to right.
struct Grid {
  int columns = 0;
  QVector<QVector<const Cell*>> rows;  // nullptr: an empty cell
  QVector<bool> heading;               // the row comes from a header band
};
Grid GridOf(const Document& doc);

// Throws MorvoError (ERR_PATH_FILE_ACCESS) when the file cannot be written.
void Export(const Document& doc, ExportFormat format, const QString& localPath);

// A CSV text cell that a spreadsheet would read as a formula gets a leading apostrophe.
QString CsvText(const QString& text);

}  // namespace morvo::report
