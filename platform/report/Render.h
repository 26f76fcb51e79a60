#pragma once
// Drawing a laid-out report: one painting routine for the screen, the printer and PDF.
#include <QImage>
#include <QPageLayout>
#include <QString>

#include "platform/report/Report.h"

class QPainter;
class QPrinter;

namespace morvo::report {

// The paper of a document: its size and orientation, no margins.
QPageLayout LayoutOf(const Document& doc);
// Paints page `index` with the painter's origin at the paper's corner; `dpiX`/`dpiY`
// are the device's dots per inch.
void PaintPage(QPainter& p, const Document& doc, int index, double dpiX, double dpiY);
// The page as a picture at `dpi`.
QImage PageImage(const Document& doc, int index, double dpi);
// Writes the document as PDF to a temporary file beside `localPath`, then renames it;
// throws MorvoError when the file cannot be written.
void WritePdf(const Document& doc, const QString& localPath, const QString& title = QString());
// Prints every page (or pages from..to, 1-based) on a printer set up by the caller.
void PrintDocument(const Document& doc, QPrinter& printer, int from = 0, int to = 0);

}  // namespace morvo::report
