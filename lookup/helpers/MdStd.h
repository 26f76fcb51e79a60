#pragma once
// Shared helpers of the windows: mail, web addresses and documents, the process
// log of long operations, and the command-and-answer dialogue with a cash register.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

#include "platform/office/SmtpMail.h"

class QPlainTextEdit;
class QComboBox;
class QScrollBar;
class QWidget;
class QObject;

namespace morvo {
class ActiveBar;
class MainFrame;
class DataControl;
class DataGrid;
namespace db {
class Recordset;
}
}  // namespace morvo

namespace morvo::serial {
class SerialPort;
}

// ---- Mail --------------------------------------------------------------------

// The installation's mail server, read from PathAltro + "Morvo-Mail.ini": lines
// key=value with the keys server, port, tls (none, starttls, tls), user, password
// (scrambled as Morvo.ini keeps passwords) and sender; "#" and ";" start comments.
// Throws MorvoError when the file is missing or a value is not valid.
morvo::office::SmtpSettings ReadMailSettings();

// A mail to the recipient (several separated by ";" or ","), with an HTML fragment
// as body: sent at once when subject and body are given, otherwise shown in the
// desktop's mail program for the user to complete.
void Email(const QString& recipient, const QString& subject, const QString& body);

// ---- Web addresses and documents --------------------------------------------

// Results as the shell gave them: above 32 opened.
constexpr int kShellOpened = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellNoAssociation = 31;

// Opens an http, https or mailto address ("www." addresses as http), or a document
// under one of the document folders (PathDocGen, PathDocOrd, PathDocPrd) or the
// shared folder (PathCondiv), with the desktop's program. Anything else is refused
// with an error box. 0 when nothing was opened after a box.
int BrowserInternet(const QString& address);

// ---- Process log ---------------------------------------------------------------

// The log of one run of a long operation: a new file "LogFile_Process_<user>_<time>.txt"
// in the shared Temp folder, open for output under the caller's file number (write
// its lines with morvo::sys::FilePrint). `section` receives the step text with the path.
void LogFile_Open(int process, const QVariant& title, QString& section, int fileNumber);
// Ends and closes the log; with a non-zero flag tells the user where it is.
void LogFile_Close(int show, int fileNumber);

// ---- Cash register -------------------------------------------------------------

// What the window that talks to the register lends to the dialogue.
struct RegCasWindow {
  morvo::serial::SerialPort* MSComm1 = nullptr;
  // The register's settings record: waiting period in milliseconds, ready signal.
  QVariant TEMPATT;
  QVariant READYNOT;
  QPlainTextEdit* TextMon = nullptr;  // the monitor; may be absent
  std::function<bool()> LogChecked;   // the monitor-log tool of the window's tool bar
};

// Sends a command and waits for the expected answer (hexadecimal codes of its
// last characters; empty = any answer). `command` receives the answer. With a
// file number of 1 or more the command is written to that open file instead.
// 0 when the dialogue ended without error, -1 when cancelled or failed.
int WaitRegCas(RegCasWindow& frm, const QVariant& expected, QVariant& command, int monitorMode, int fileNumber);

// Checksums of a command: mode -1 gives the sum of the character codes; -5 the
// exclusive or of them and its two hexadecimal digits in `text`; any other mode the
// sum in hexadecimal (at least four digits) in `text` and its own digit count.
void CalcLungBuff(const QVariant& value, QString& text, int32_t& mode);

// ---- Windows and tool bars ---------------------------------------------------

// The main window, as the windows reach it (registry key "Zero"), or nullptr.
morvo::MainFrame* Zero();

// Pictures of tools from the main window's image lists: each entry of `tlbCapt`
// from index 0 to the first empty one is "tool,picture key". Sets 0..4 and 6 dress
// tools of `band` ("Principale" when empty), 100 more tools of the bar without band;
// the entries after the first are emptied. True when all were applied.
bool ActBarIco(morvo::ActiveBar& bar, const QString& band, QStringList& tlbCapt, int& set);
// The same for the picture of one control (sets 5, 10..16; 9 reads the set from the
// first character of entry 0).
bool ActBarIco(QWidget* control, QStringList& tlbCapt, int& set);
// A year combo filled from `years` (up to the first empty one), on the working year.
int ActBarAnn(morvo::ActiveBar& bar, const QString& band, const QString& tool, const QStringList& years);
int ActBarAnn(QComboBox* combo, const QStringList& years);
// The minimum size of a window and the stretching of its grids, in twips (null
// controls are absent).
void RidimFinest(QWidget* window, int minWidth, int minHeight, int tabFlag, QWidget* listGrid, morvo::DataControl* listDc,
                 int widthMargin, int heightMargin, QWidget* rowGrid, morvo::DataControl* rowDc, int tabHeightMargin,
                 long rowBarOffset);
// Shows a child window in the main window: mode 0 at the left edge, 1 centred on the
// screen, 99 modal, any other value its left position in twips; `picture` becomes the
// window's Image1 when the file exists. 0, or -1 after an error.
int VisFinest(morvo::MainFrame* main, QWidget* child, int mode, const QString& picture);
// Number formats of prices and quantities from the switches: on a grid's columns, on
// a box, or ("*", "**") into the text.
void GestNumDecD(QObject* gridOrBox, QString& text);
// The bound fields of a grid's columns joined by ", ".
QString CampiGrid(morvo::DataGrid* grid);
int ElabVHScroll(QScrollBar* bar, morvo::db::Recordset& rs, const QString& field);
// The restricted state of the main window: only "Uscita" stays usable.
void OFFSw(const QString& tagValue, const QString& mode);
void ElabLeftCol(morvo::DataGrid* grid, int c1, int c2, int c3, int c4);
void InsTextTTT(const QString& tip, QWidget* control);
bool InsiemeFF(const QString& formName);
void VerifGrid(morvo::DataGrid* grid, int& keyCode);
// The exit question; true when the user confirmed. `tag` is the main window's Tag:
// "END" asks the fixed question of the restricted state, anything else message 129.
bool UscitaPrg(const QString& tag);
float NumColori();
