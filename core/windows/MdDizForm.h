#pragma once
// The dictionary as the windows use it: its opening and closing, texts of its other
// tables, coded values and print-form labels with their boxes; the translation of
// windows, menus and coded-value lists into the user's language, and the notes
// window of the long texts. The look-ups themselves are the engine's
// (core/engine/MdDiz.h, core/engine/MdTraduzioni.h).
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/engine/MdDiz.h"

class QObject;
class QWidget;
namespace morvo {
class ActiveBar;
namespace db {
class Connection;
class Recordset;
}  // namespace db
}  // namespace morvo

// Mode 1 opens the dictionary (ConnDiz, RsDizForm, RsDizMsg, RsDizMemo) and sets
// DizAperto; any other mode closes it. 0 done, -1 failed (already reported).
int DizionAC(int mode);

// Text number n of a dictionary table ("tbForm", "tbMenu") as stored, whether or not
// the dictionary is open; the not-found text when it has none (after a box when the
// table cannot be read).
QString DizionMsgFrm(int n, const QString& table);

// The coded value of TestoCodificato (core/engine/MdDiz.h); empty after a box when
// the dictionary cannot be read.
QString ElabLingArt(int category, QString& text, QString& textCode, int& code);

// The print-form label of EtichettaModulo (core/engine/MdDiz.h); a layout without
// the item gives message 10 naming it, and an empty text.
QString ElabLingMod(morvo::db::Connection& cn, int modd, const QString& cnt1, const QString& testo);

// Long text n of tbMemo in the user's language. With an empty `text` it is shown in
// the notes window; otherwise it is put into `text`. On return `n` holds the notes
// window's display kind (21 to 24 by language, or what the notes window left).
void DizionMemo(int& n, QString& text);

// The notes window that shows long texts belongs to the documents subsystem, which
// registers it here: kind in and out, the source recordset, the extra value (0),
// editable in and out. While none is registered DizionMemo shows nothing.
using DocNoteFn = std::function<void(int& kind, const std::shared_ptr<morvo::db::Recordset>& source,
                                     QVariant& extra, bool& editable)>;
void RegistraDocNote(DocNoteFn fn);

// Translates a window from its tbForm rows (CATEGORIA = window name, group SW, and
// ORD = `ord`, or rows without ORD when `ord` is empty). OBJJ names the control:
// "SSTab..." tab caption RIF1; "Grid..." column RIF1 (0-99 caption, and outside Italy
// 100-199 number format, 200-249 text for False, 250-299 text for True of column
// RIF1 minus the range's start); "ActiveBar..." tool RIF3 of band RIF2; "ListView..."
// header of column RIF1; "Text..." the box's text; "MSChart..." the chart's "title";
// "MSHFG..." cell (0, RIF1) of the flexible grid; any other control its caption.
// TOOLTIPTEXT set makes the text a tool-tip (tool bars and other controls). Indexes
// count from 0. A row naming a control the window lacks ends the translation with
// one box.
void DizionForm(int sw, const QString& name, QWidget* window, const QString& ord);

// Translates the main window's bar: captions from tbMenu, tool-tips from tbToolbar,
// each row addressing the tool with identifier ID in the band MENU, for group `sw`.
void DizionTraduz(const QString& sw, morvo::ActiveBar& bar);

// Fills a list with the texts of category `category` of tbControlli, in order. Modes 1
// and 10: a QComboBox or QListWidget; modes 2 and 20: a combo tool (morvo::Tool) of a
// tool bar; modes 10 and 20 add an empty item at the end. An Italian user keeps the
// designed items unless `forced`.
void DizionCmbBx(int category, int mode, QObject* control, bool forced);

// Sets the application's layout direction for the user's language: right to left for
// Arabic, left to right otherwise, and loads the toolkit's own translations for it
// (called at the start, in the installation's language, and once the user is known).
void ApplicaLingua();
// The language of the toolkit's translations for DizUtente: "it", "en", "es", "ar".
QString LinguaQt();
