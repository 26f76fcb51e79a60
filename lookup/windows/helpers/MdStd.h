#pragma once
// Shared helpers of the windows: mail, web addresses and documents, the
// command-and-answer dialogue with a cash register, the tool bars, the edit state
// of a window, value checks and texts. It brings the helpers of the main window
// (core/windows/MdFinestre.h, MdCaselle.h) and the value and log services of the
// engines (lookup/engine/MdStdVal.h, MdLogProcesso.h) with it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

#include "core/windows/MdCaselle.h"
#include "core/windows/MdFinestre.h"
#include "lookup/engine/MdLogProcesso.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/office/SmtpMail.h"

class QIcon;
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

// ---- Process log ------------------------------------------------------------------

// The process log of the engines (lookup/engine/MdLogProcesso.h) for the signed-in
// company and user: a failure is reported with its trail.
void LogFile_Open(int process, const QVariant& title, QString& section, int fileNumber);
// Ends and closes the log; with a non-zero `show` tells the user where it is.
void LogFile_Close(int show, int fileNumber);

// ---- Windows and tool bars ---------------------------------------------------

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
// A status light (the pictures of set 5): shown with the picture "Stoplight,<key>"
// ("SLGreen", "SLYellow", "SLRed") when the main window is there to give it, the key
// in its property "Picture" and the tip.
void MostraSemaforo(QWidget* luce, const QString& chiave, const QString& suggerimento);
bool InsiemeFF(const QString& formName);
void VerifGrid(morvo::DataGrid* grid, int& keyCode);
float NumColori();

// ---- Edit state of a window ------------------------------------------------------
// A window being edited keeps its mark on its tab control: TabEnabled(0) False (the
// list cannot be chosen) and Tag the control that set the mark.

namespace morvo {
class CheckBox;
class TabControl;
}  // namespace morvo

// From the tab control's mouse event: a changed data-entry control sets the mark.
void VrfSSTab(QWidget* active, morvo::TabControl* tab);
// Mode 1 clears the mark; mode 2 (a field losing the focus) gives `control` the focus
// back and clears the mark unless `control` is the field that set it.
void VrfSSTab0(int mode, morvo::TabControl* tab, QWidget* control);
// Saves the grid's current row when it is being edited. 0; -1 when the save failed
// (reported, the row stays in edit).
int VerifGridEdt(morvo::DataControl* dc, morvo::DataGrid* grid);
// Translates an import/export window; always true.
bool VerifUT1(QWidget* window, int tabs, int tools, QWidget* control);
// From a check box's click: true when the user confirms the change of `field`
// (message `message`); No puts the box back.
bool VrfCheckBox(morvo::CheckBox* box, const QString& field, long message, morvo::db::Recordset& rs);
// Sets the box from `field` (a Null field leaves it); a non-zero `enable` enables it.
// 0, or -1 after an error.
int InsCheckBox(morvo::CheckBox* box, const QString& field, int enable, morvo::db::Recordset& rs);
// Asks message 230; on Yes the field of the current row becomes "" when it holds a
// text, 0 otherwise. The row is not saved.
void AzzeraCampo(const QString& field, morvo::db::Recordset& rs);

// ---- Value checks and rounding -------------------------------------------------

namespace morvo {
class TextBox;
class MaskEdBox;
namespace db {
class Recordset;
}
}  // namespace morvo

// Arrotonda (lookup/engine/MdStdVal.h) with the company's decimals NumDec for Null
// `decimals`, given back to the caller.
QVariant Arrotonda(const QVariant& value, QVariant& decimals);
// Arrotonda0 in the company's currency CodValuta.
QVariant Arrotonda0(QVariant& value);

// Converts a value by the format of a layout row (FORMATO, LUNGHEZZA): "Z" prints
// zero as blank; date formats ("YYYY-MM-DD", "YYYYMMDD", "####-##-##", ">" + a date
// pattern) write a stored date text, "<" + pattern the value's first LUNGHEZZA
// characters; "W" writes fixed decimals without separator (the value written with
// the decimal comma, point for US); "X" right-aligns in LUNGHEZZA places; anything
// else is a Format pattern. A Null or blank format leaves the value.
void VrfFormato(morvo::db::Recordset& row, QString& value);

// The amount text of an electronic document: point as separator, the given decimals
// (0 = as it is); type "TD04" makes the amount positive, also for the caller.
QString ElabValDec(double& amount, const QString& docType, int decimals);

// ---- Texts and paths -------------------------------------------------------------

#include <QStringList>

class QObject;
class QTextEdit;
class QTableWidget;

// Every occurrence of the separator replaced, left to right, without overlap.
QString SSTStrng(const QString& text, const QString& separator, const QString& replacement);

// The search text of a box made fit to be stored and shown: a leading apostrophe is
// dropped, every other one becomes the typographic apostrophe. It is not an escape:
// searches pass the text to SQL as a parameter.
void VrfApici(morvo::MaskEdBox& box);
// Every occurrence of one character of the value replaced by another.
void VrfApici1(QVariant& value, const QString& character, const QString& replacement);

// The last PDF file (any case of the extension) of a folder whose name begins with
// the prefix: `fullPath` = folder + name. The folder must lie in the installation's
// folders; files that lead outside them are passed over. True when one was found.
bool SSTStrngFil(const QString& folder, const QString& prefix, QString& fullPath);
// Splits a path: `path` becomes its folder (without the final "\"), `name` the file
// name without extension, `ext` the extension upper-cased with its point, `nameExt`
// both. A path without "\" keeps itself and gives only the extension.
void SSTStrngPNE(QString& path, QString& name, QString& ext, QString& nameExt);
// The first thirty subfolders of a folder whose names begin with the prefix (all for
// an empty prefix), in name order; `list` always has thirty entries. The folder must
// lie in the installation's folders. False after an error.
bool SSTStrngDir(QStringList& list, const QString& folder, const QString& prefix);

// Reads a rich text box one displayed line at a time (a wrapped line counts as a
// line), from position and line start 0 and counter 0: `lineText` gets the line
// without its line break, and the three numbers move on to the next line.
// Apostrophes of the line become backquotes in the box. False when no line is left.
bool RichTextBox_FrmTxt(QTextEdit& box, int& counter, int& position, int& lineStart, QString& lineText);

// Appends to `filter` a condition on `field` built from the values of a grid (row 0
// is the grid's heading row): values equal to any of them, or with mode 609 and "<>"
// in column 0 different from all of them (`flag` tells which). A `quote` makes the
// values text literals, properly escaped; without it the values must be numbers.
void QryMSFlexGrid(int mode, QTableWidget& grid, int& flag, const QString& field, const QString& quote,
                   QString& filter);

// Sets the value axis of a chart (a QValueAxis, or any object with the properties
// "min" and "max") to a rounded range for the largest and smallest values shown.
// 0, or -1 after an error.
int MSChartScale(QObject& valueAxis, double largest, double smallest);
