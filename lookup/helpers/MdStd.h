#pragma once
// Shared helpers of the windows: mail, web addresses and documents, the process
// log of long operations, and the command-and-answer dialogue with a cash register.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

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

// The icon of the freedesktop theme breeze that tells what a tool does, chosen by
// meaning from one map of tool names ("Crea", "Stampa" ...; "tool,key" first, for a
// tool whose picture key changes its meaning); empty when none fits, and the tool
// then shows its caption.
QString NomeIcona(const QString& tool, const QString& key = QString());
// That icon from the theme the program sets; null when none fits.
QIcon IconaTool(const QString& tool, const QString& key = QString());
// Sets the icon theme the program's pictures come from, the same on any desktop.
void ImpostaTemaIcone();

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

// ---- Value checks and rounding -------------------------------------------------

namespace morvo {
class TextBox;
class MaskEdBox;
namespace db {
class Recordset;
}
}  // namespace morvo

// Normalises the number typed into a box, written back in the system's number
// format ("." read as the decimal point, otherwise the system's separators). A
// bound box the user did not change is accepted as it is. A text that is no number
// gives message 223 and the old value back. 0 accepted, -1 rejected.
int VrfNum(morvo::TextBox& ctl, const QVariant& oldValue);
int VrfNum(morvo::MaskEdBox& ctl, const QVariant& oldValue);

// Checks the date typed into a box: "ddmmyy" (digits in the order of FmtData) or a
// text with "/" or "-" as its third character; two-digit years below 50 are 20yy.
// q is the two-digit working year or a mode: 0 checks a changed box, 1 accepts an
// empty one, 1 and 2 leave a rejected text in place. With `yearCheck` the year must
// be q; without it another year than q only warns (message 133). `force` -1 checks
// an unchanged box too. A rejected date gives message 222 and, unless q is 1 or 2,
// the working date in the box, selected, with the focus.
bool VrfData(morvo::MaskEdBox& box, bool yearCheck, int q, int force);
bool VrfData(morvo::TextBox& box, bool yearCheck, int q, int force);

// Rounds half away from zero on the decimal digits of the value (written with at
// most ten decimals); magnitudes below 0.000001 give 0, a value without fraction
// comes back unchanged. A Null `decimals` becomes NumDec, also for the caller.
// Throws MorvoError (type mismatch) for a value that is no number.
QVariant Arrotonda(const QVariant& value, QVariant& decimals);
QVariant Arrotonda(const QVariant& value, int decimals);

// Rounds to whole units (written back into `value`), and for the lira (CodValuta 3)
// then to thousands.
QVariant Arrotonda0(QVariant& value);

// The Italian VAT number: blank, or eleven digits with the right check digit. The
// argument is trimmed.
bool CheckPiva(QString& piva);
// The Italian fiscal code: blank, or sixteen characters whose last one (in any
// case) is the check letter of the first fifteen (letters in place of digits allowed).
bool CheckCF(const QString& cf);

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

// The text padded with blanks and cut to exactly n characters.
QString FixLen(const QString& text, int n);
// The first text, shortened at its end so that it and `second` fit in `limit`.
QString FixLen1(const QString& text, const QString& second, int limit);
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
