/*
 * Holds the program's current printer, draws on it in twips, and offers the printer lists and
 * choices the windows use. Stampante opens its document at the first drawing call and closes it in
 * EndDoc; on the PDF printer the result is a file, on others a print job. A PDF job is a bracket:
 * ElabPrvwXX points the shared printer at a file, the caller prints, and DownDriverPDF ends the
 * document, puts the former printer back and may show the file. PrintPDFs sends existing PDFs to
 * the same printer page by page.
 */
#include "printing/windows/MdStampanti.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <cstdio>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/PaginePdf.h"
#include "platform/report/Report.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/Log.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

// A single instance for the whole program: device, font, position and PdfOutput last from one
// caller to the next until someone changes them.
Stampante& Printer() {
  static Stampante p;
  return p;
}

void Stampante::begin() {
  // Called before every drawing step, it does its work once per document. Landscape and PdfOutput
  // are read here, so changing them in an open document takes effect with the next one.
  if (painter_) return;
  page_ = 1;
  if (IsPdf()) {
    QString out = PdfOutput;
    if (out.isEmpty()) {
      const QString temp = sys::LocalPath(PathCondiv + QStringLiteral("TEMP"));
      QDir().mkpath(temp);
      out = temp + QStringLiteral("/APPOGGIO") + QString::number(NumUtente) + QStringLiteral(".PDF");
    }
    QDir().mkpath(QFileInfo(out).absolutePath());
    LastOutput = out;
    tmp_ = out + QStringLiteral(".part");
    auto w = std::make_unique<QPdfWriter>(tmp_);
    // At 1440 dpi one PDF unit is one twip and the scale below is 1.
    w->setResolution(1440);
    w->setCreator(QStringLiteral("Morvo"));
    w->setPageLayout(QPageLayout(QPageSize(CodIso == QLatin1String("US") ? QPageSize::Letter : QPageSize::A4),
                                 Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    device_ = std::move(w);
  } else {
    auto pr = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name_), QPrinter::HighResolution);
    // Puts the origin at the corner of the paper instead of the printable area, so positions mean
    // the same as in the PDF.
    pr->setFullPage(true);
    pr->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device_ = std::move(pr);
  }
  painter_ = std::make_unique<QPainter>(device_.get());
  // Callers give coordinates in twips; on a 600 dpi printer the factor is 600 / 1440, so 1440
  // twips cover 600 dots, one inch.
  painter_->scale(device_->logicalDpiX() / 1440.0, device_->logicalDpiY() / 1440.0);
}

QPainter* Stampante::Painter() {
  // Null while onPrint stands in for a real printer, so callers have to test the result, as
  // PrintPDFs does.
  if (onPrint && !IsPdf()) return nullptr;
  begin();
  return painter_.get();
}

void Stampante::Print(const QString& text) {
  if (onPrint && !IsPdf()) {
    onPrint(*this, text);
    return;
  }
  begin();
  QFont f(report::InstalledFamily(FontName));
  // Points to twips with rounding: 10 points give 200. The floor of 1 is there because Qt refuses
  // a pixel size of zero or less.
  f.setPixelSize(std::max(1, int(FontSize * 20 + 0.5)));
  f.setBold(FontBold);
  f.setItalic(FontItalic);
  f.setUnderline(FontUnderline);
  f.setStrikeOut(FontStrikethru);
  painter_->setFont(f);
  // Red is in the lowest byte: 255 is pure red and 16711680 pure blue.
  painter_->setPen(QColor(ForeColor & 0xFF, (ForeColor >> 8) & 0xFF, (ForeColor >> 16) & 0xFF));
  const QFontMetricsF m(f, device_.get());
  // CurrentY is the top of the line while drawText wants the baseline, hence the ascent.
  // Afterwards only CurrentX moves on; going to the next line is up to the caller.
  painter_->drawText(QPointF(CurrentX, CurrentY + m.ascent() * 1440.0 / device_->logicalDpiY()), text);
  CurrentX += m.horizontalAdvance(text) * 1440.0 / device_->logicalDpiX();
}

void Stampante::NewPage() {
  if (onPrint && !IsPdf()) return;
  // Without an open document this starts one and then leaves its first page blank, which is why
  // PrintPDFs asks InDocument first.
  begin();
  static_cast<QPagedPaintDevice*>(device_.get())->newPage();
  ++page_;
  CurrentX = CurrentY = 0;
}

void Stampante::EndDoc() {
  if (!painter_) return;
  // The painter has to finish before its device goes, and the device before the rename, since the
  // PDF writer completes the file only then. tmp_ is empty for real printers, which skip the
  // rename.
  painter_->end();
  painter_.reset();
  device_.reset();
  if (!tmp_.isEmpty()) {
    // The PDF takes its name only once it is complete.
    std::rename(QFile::encodeName(tmp_).constData(), QFile::encodeName(LastOutput).constData());
    tmp_.clear();
  }
  CurrentX = CurrentY = 0;
}

QString NomeStampante(const QString& device) { return device == kStampantePdf ? DizionMsg(9908) : device; }

QStringList StampantiInstallate() {
  // The PDF printer comes first and the order matters: it decides which one StampPredefAnt picks,
  // and the positions are used as list indexes by StampPredefC and StampPredefA.
  QStringList l{kStampantePdf};
  l += StampantiSistemaHook ? StampantiSistemaHook() : QPrinterInfo::availablePrinterNames();
  return l;
}

void DriverAnteprima(QStringList& list) {
  list = EmptyTexts(10);
  const QString path = sys::LocalPath(PathCondiv + QStringLiteral("DriverPreview.ini"));
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    list[0] = kStampantePdf;
    return;
  }
  int i = 0;
  // Ten entries at most. Lines starting with "#" take no place, whereas a blank line uses one up
  // as an empty entry.
  for (const QString& line : sys::ReadLines(path)) {
    if (i >= 10) break;
    if (line.startsWith(QLatin1Char('#'))) continue;
    list[i++] = line.trimmed();
  }
}

int StampPredefAnt(const QStringList& list) {
  // The installed printers lead the search, not the list, so the PDF printer wins wherever it
  // stands in the list; in that case the current printer is left alone. -1 means found.
  for (const QString& p : StampantiInstallate()) {
    for (int i = 0; i < list.size() && i < 10; ++i) {
      if (list[i].isEmpty() || list[i] != p) continue;
      if (p != kStampantePdf) Printer().SetDevice(p);
      return -1;
    }
  }
  MsgBox(DizionMsg(19), vbInformation, kProgramTitle);
  return 0;
}

void StampPredef(const QString& name, db::Recordset* settings) {
  ErrSection s(QStringLiteral("Sect. StampPredef()"));
  s.run([&] {
    // Names are compared by their first 50 characters, the length StampPredefC stores with its
    // items. An empty name falls through to the settings row.
    if (Printer().DeviceName().left(50) == name && !name.isEmpty()) return 0;
    QString wanted = name;
    if (wanted.isEmpty()) {
      const QVariant v = settings && !settings->Eof() && !settings->Bof() ? settings->Value(QStringLiteral("TIPOSTAMP1")) : QVariant();
      if (v.isNull() || v.toString().trimmed().isEmpty()) return 0;
      wanted = v.toString();
    }
    bool found = false;
    // No stop at the first match: when two devices share their first 50 characters, the later one
    // is chosen.
    for (const QString& p : StampantiInstallate())
      if (p.left(50) == wanted) {
        Printer().SetDevice(p);
        found = true;
      }
    if (!found) MsgBox(DizionMsg(217), vbInformation, kProgramTitle);
    return 0;
  });
}

void StampPredefC(int mode, QComboBox* combo) {
  ErrSection s(QStringLiteral("Sect. StampPredefC()"));
  s.run([&] {
    combo->clear();
    if (mode == 2) combo->addItem(DizionMsg(1075));
    const QStringList printers = StampantiInstallate();
    // The program's own PDF printer shows by its dictionary name; every item keeps
    // the device name it stands for.
    for (const QString& p : printers) combo->addItem(NomeStampante(p).left(50), p.left(50));
    // A current printer that is not in the list gives index -1, raised to 0, which is the PDF
    // printer. Mode 2 selects nothing here, and its extra first item would shift the positions by
    // one.
    if (mode == 1) combo->setCurrentIndex(std::max(0, int(printers.indexOf(Printer().DeviceName()))));
    return 0;
  });
}

void StampPredefA(int mode, Tool* tool) {
  ErrSection s(QStringLiteral("Sect. StampPredefA()"));
  s.run([&] {
    tool->Clear();
    const QStringList printers = StampantiInstallate();
    for (const QString& p : printers) tool->AddItem(NomeStampante(p));
    if (mode == 1) tool->SetListIndex(std::max(0, int(printers.indexOf(Printer().DeviceName()))));
    return 0;
  });
}

void StampDefinC(QComboBox* combo, const QString& name) {
  if (combo->count() == 0 || name.isEmpty()) return;
  combo->setEnabled(false);
  int found = -1;
  for (int i = 0; i < combo->count(); ++i) {
    // Every try changes the current item, so the combo's change signals fire during the search; it
    // ends on the match, or on no item with a message.
    combo->setCurrentIndex(i);
    if (combo->currentText() == name || combo->currentData().toString() == name) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    combo->setCurrentIndex(-1);
    MsgBox(DizionMsg(217), vbInformation, kProgramTitle);
  }
  combo->setEnabled(true);
}

int ElabPrvwXX(const QString& pdfPrinter, const QString& folder, QString& fileName, LavoroPdf& job, int format,
               QString& restore) {
  QString phase = QStringLiteral("1. Change Printer Driver");
  ErrSection s{QString()};
  const int r = s.run([&] {
    auto at = [&](const QString& ph) {
      phase = ph;
      s.step(QStringLiteral("Sect. ElabPrvwXX() - ") + phase + QStringLiteral("\n\n[") + folder + QLatin1Char('\\') + fileName + QLatin1Char(']'));
    };
    at(phase);
    // Filled only when still empty, so a second call before the printer is put back does not
    // overwrite the first name with the PDF printer's.
    if (!Printer().DeviceName().isEmpty() && restore.isEmpty()) restore = Printer().DeviceName();
    const QString localFolder = sys::LocalPath(folder);
    if (localFolder.isEmpty()) throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("ElabPrvwXX"), QStringLiteral("Path not found"));
    QDir().mkpath(localFolder);
    if (format > 0) {
      // A picture of an existing PDF: its first page.
      at(QStringLiteral("4. Converting File"));
      const QString pdf = localFolder + QLatin1Char('/') + fileName + QStringLiteral(".PDF");
      report::PaginePdf doc;
      if (!QFileInfo::exists(pdf) || !doc.apri(pdf) || doc.pagine() < 1) {
        if (!doc.errore().isEmpty()) sys::Log(doc.errore());
        MsgBox(DizionMsg(560) + QStringLiteral("! (PrintPDFs)\n\n[") + pdf + QLatin1Char(']'), vbInformation, kProgramTitle);
        return 0;
      }
      at(QStringLiteral("6. Copying file (.JPG)"));
      const QSizeF pt = doc.misura(0);
      const QImage img = doc.disegna(0, (pt * 150.0 / 72.0).toSize());
      const QString jpg = localFolder + QLatin1Char('/') + fileName + QStringLiteral(".JPG");
      if (!img.save(jpg, "JPG")) throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("ElabPrvwXX"), jpg);
      const QString temp = sys::LocalPath(PathCondiv + QStringLiteral("TEMP"));
      // Outside TEMP the picture is moved there. The old copy is removed first because QFile::copy
      // does not overwrite.
      if (QFileInfo(localFolder).canonicalFilePath() != QFileInfo(temp).canonicalFilePath()) {
        QDir().mkpath(temp);
        const QString dest = temp + QLatin1Char('/') + fileName + QStringLiteral(".jpg");
        QFile::remove(dest);
        QFile::copy(jpg, dest);
        QFile::remove(jpg);
      }
      return 1;
    }
    at(QStringLiteral("7. Setting Printer"));
    job.attivo = true;
    job.file = localFolder + QLatin1Char('/') + fileName + QStringLiteral(".PDF");
    // A document still open is finished first under its own name; only then does the shared
    // printer get the new device and file. Printing itself is left to the caller.
    Printer().EndDoc();
    Printer().SetDevice(pdfPrinter.startsWith(kStampantePdf) ? pdfPrinter : kStampantePdf);
    Printer().PdfOutput = job.file;
    return 1;
  });
  // The body returns 1 when it has done its work; callers get -1 for that and 0 for anything else.
  return r == 1 ? -1 : 0;
}

void DownDriverPDF(LavoroPdf& job, QString& restore, int open, QObject* window) {
  ErrSection s(QStringLiteral("Sect. DownDriverPDF()"));
  s.run([&] {
    if (!job.attivo) return 0;
    // Completes the file before it is looked for below. After a StampRpt run nothing is open, as
    // the PDF was written directly, and this does nothing.
    Printer().EndDoc();
    const QString out = job.file;
    Printer().PdfOutput.clear();
    // Resetting the job makes a second call return at once; the file name was copied to out
    // beforehand.
    job = LavoroPdf();
    if (!restore.isEmpty()) {
      // The former printer comes back only if it is still installed; otherwise the PDF printer
      // stays current.
      for (const QString& p : StampantiInstallate())
        if (p == restore) Printer().SetDevice(p);
      if (window && window->property("Tag").toString() == QLatin1String("Stampa Etichette"))
        window->setProperty("LabelCheck", Printer().DeviceName());
    }
    // The preview shows in the program's own window; the desktop's program only when
    // the file cannot be read there.
    if (open != 0 && QFileInfo::exists(out) && !AnteprimaPdf(out)) sys::OpenWithDesktop(QUrl::fromLocalFile(out));
    return 0;
  });
}

int PrintPDFs(const QStringList& files) {
  QString phase = QStringLiteral("Sending PDF's file ...");
  QString file;
  ErrSection s{QString()};
  const int r = s.run([&] {
    for (const QString& f : files) {
      if (f.isEmpty()) continue;
      file = f;
      s.step(QStringLiteral("Sect. PrintPDFs() - ") + phase + QStringLiteral("\n\n[") + file + QLatin1Char(']'));
      const QString local = sys::LocalPath(f);
      report::PaginePdf doc;
      // The first file that cannot be read ends the run with 0; those before it have already been
      // printed, one document each.
      if (local.isEmpty() || !QFileInfo::exists(local) || !doc.apri(local)) {
        if (!doc.errore().isEmpty()) sys::Log(doc.errore());
        MsgBox(DizionMsg(560) + QStringLiteral("! (PrintPDFs)\n\n[") + f + QLatin1Char(']'), vbInformation, kProgramTitle);
        return 0;
      }
      Stampante& p = Printer();
      for (int i = 0; i < doc.pagine(); ++i) {
        // The first page of a file needs a new sheet only if a document was already open; without
        // one, drawing opens it.
        if (i > 0 || p.InDocument()) p.NewPage();
        const QSizeF pt = doc.misura(i);
        // Pages go as pictures at 300 dpi, in twips on the paper.
        const QImage img = doc.disegna(i, (pt * 300.0 / 72.0).toSize());
        if (QPainter* painter = p.Painter()) painter->drawImage(QRectF(0, 0, pt.width() * 20, pt.height() * 20), img);
        else if (p.onPrint) p.onPrint(p, QStringLiteral("[page %1 of %2]").arg(i + 1).arg(f));
      }
      p.EndDoc();
    }
    return 1;
  });
  return r == 1 ? -1 : 0;
}
