#pragma once
// Printers: the current printer that layouts are drawn on, the installed printers
// (those of the system and a PDF printer of our own named "PDFCreator"), saved
// printers made current again, printer lists in combo boxes and tool bars, the
// preview-printer list, and PDF output: the next document drawn goes to a named PDF
// file, which is then opened with the desktop's program. PDF files are printed and
// turned into pictures with Qt PDF; no outside reader, no keystrokes, no clipboard.
#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QPagedPaintDevice;

namespace morvo {
class Tool;
namespace db {
class Recordset;
}
}  // namespace morvo

// The name of our PDF printer (saved settings and DriverPreview.ini name it so).
inline const QString kStampantePdf = QStringLiteral("PDFCreator");

// The current printer. Positions and sizes in twips from the paper's corner.
class Stampante {
 public:
  QString DeviceName() const { return name_; }
  bool IsPdf() const { return name_.startsWith(kStampantePdf); }
  // Makes a printer current (an installed name); ends nothing.
  void SetDevice(const QString& name) { name_ = name; }

  // The font of the next text, as a printer keeps it.
  QString FontName = QStringLiteral("Courier New");
  double FontSize = 10;
  bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
  int ForeColor = 0;  // 0xBBGGRR
  double CurrentX = 0, CurrentY = 0;
  bool Landscape = false;

  // Prints a text at the current position; the position moves past it.
  void Print(const QString& text);
  void NewPage();
  // Ends the document: a PDF is complete under its name, a paper job is sent.
  void EndDoc();
  bool InDocument() const { return painter_ != nullptr; }
  int Page() const { return page_; }

  // Where our PDF printer writes the next document (a local path); empty: the
  // shared folder's TEMP, "APPOGGIO" and the user's number.
  QString PdfOutput;
  // The file the last document went to (PDF printer), empty before any.
  QString LastOutput;

  // Test hook: receives every text printed, with its position, instead of paper
  // (for printers of the system; the PDF printer always writes its file).
  std::function<void(const Stampante&, const QString&)> onPrint;

  // The painter of the document under way (started when needed), scaled to twips.
  QPainter* Painter();

 private:
  void begin();
  QString name_ = kStampantePdf;
  std::unique_ptr<QPagedPaintDevice> device_;
  std::unique_ptr<QPainter> painter_;
  QString tmp_;
  int page_ = 0;
};

Stampante& Printer();

// The installed printers, in the system's order: ours first, then the system's.
QStringList StampantiInstallate();
// The name a user sees for a printer: ours by its dictionary name, the system's as
// they are.
QString NomeStampante(const QString& device);
// Test hook: replaces the system's printers.
inline std::function<QStringList()> StampantiSistemaHook;

// The preview-printer list (10 entries): "PDFCreator" and nine empty ones, or the
// lines of the shared folder's DriverPreview.ini that do not begin with "#".
void DriverAnteprima(QStringList& list);
// Makes the first installed printer named in the list current (our PDF printer stays
// with ElabPrvwXX): -1; none installed: message 19 and 0.
int StampPredefAnt(const QStringList& list);
// Makes a saved printer current: by name, or by TIPOSTAMP1 of the settings row when
// the name is empty; names compared on their first 50 characters.
void StampPredef(const QString& name, morvo::db::Recordset* settings);
// Fills a combo with the installed printers (mode 2: message 1075 first; mode 1:
// the current printer selected).
void StampPredefC(int mode, QComboBox* combo);
// Fills the combo tool "Stampante" (mode 1: the current printer selected).
void StampPredefA(int mode, morvo::Tool* tool);
// Selects a printer in a combo by name; message 217 when it is not listed.
void StampDefinC(QComboBox* combo, const QString& name);

// A PDF print under way.
struct LavoroPdf {
  bool attivo = false;
  QString file;  // local path of the PDF being written
};
// Names the next PDF: folder\file.PDF on our PDF printer, which becomes current
// (the printer to restore remembered). Format above 0: folder\file.PDF exists and is
// turned into a picture folder\file.JPG, copied into TEMP. -1 ready, 0 not.
int ElabPrvwXX(const QString& pdfPrinter, const QString& folder, QString& fileName, LavoroPdf& job, int format,
               QString& restore);
// Ends a PDF print: the document is finished, the printer restored, and with `open`
// the file opened with its program. Nothing when no job was started.
void DownDriverPDF(LavoroPdf& job, QString& restore, int open, QObject* window);
// Prints PDF files on the current printer, page by page. -1 sent, 0 not.
int PrintPDFs(const QStringList& files);
