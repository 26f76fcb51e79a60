#pragma once
// The openers of the article window of line entry ("Selezionare un Articolo") as an
// article picker: SeekA prepares it for a document or list window that enters lines
// (the window itself writes the chosen articles into the caller), SeekAA for a plain
// pick whose article it copies, for most caller codes, into the caller itself.
//
// The article window belongs to the line-entry library, above this one: it offers
// itself through FinestraSeekA (lookup/windows/Chiamanti.h) and sets NewFrmSeekA at
// start-up. While it is not set the openers report that the window is missing.
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "core/engine/MdRicerca.h"
#include "lookup/windows/Chiamanti.h"

namespace morvo {
class DataControl;
class MaskEdBox;
class TextBox;
namespace db {
class Recordset;
}
}  // namespace morvo

// The opening for a document or list window (`caller`, found by its code as the
// article window writes into it): prepared, shown modally, then the caller's rows on
// their last record (not for the pure pickers and 3004); unloaded unless it was
// hidden for the caller to read. Every failure is reported once.
void SeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
           const CondizioneSql& altFilter);
// The same on a window the caller made (the line-entry openers, the tests).
void SeekA(FinestraSeekA* window, QWidget* caller, const QString& code, const QString& vrfCode,
           const CondizioneSql& filter, const CondizioneSql& altFilter);

// The plain pick: the article list with the stock of `warehouse` ("1" and empty: the
// first) narrowed by `condition` (SQL without WHERE, the caller's own), shown
// modally; a confirmation copies the chosen article into `caller` as the code says.
void SeekAA(QWidget* caller, const QString& code, const QString& warehouse, const QString& condition);
void SeekAA(FinestraSeekA* window, QWidget* caller, const QString& code, const QString& warehouse, const QString& condition);

// The codes whose article SeekAA writes into the caller itself (the article window
// only hides for them).
bool CodiceNascondeSeekAA(const QString& code);

// The article button of a search dialog (caller code 55 or 2100, registered as
// "Duecento"): the simple article list into `box` with CnfLimitMg, the article
// window otherwise (SeekA for 55, SeekAA for 2100).
void ArticoloPerDialogo(QWidget* dialog, const QString& code, QLineEdit* box);
