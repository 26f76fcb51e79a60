#pragma once
// The openers of the line-entry dialog: the preparation for a document or list
// window and its modal show (the article pickers' SeekA), and the list of the
// production, analysis and print callers.
#include <QString>

#include "core/engine/MdRicerca.h"

class QWidget;
class frmSeekA;

// The preparation of the dialog for a document or list window (steps "Starting
// process ..." to "Form variables ..."): caption, caller code, warehouse suffix of
// the caller's header, the article list with the caller's filter (a whole
// condition, values as parameters), the empty recordsets, the
// alternative code of the caller, fields and tools by code, the registration as
// "Cento", last sale prices. 0 when ready to be shown; -1 after the report "Sect.
// SeekA() - " and the step, with the dialog unloaded.
int PreparaSeekA(frmSeekA* f, QWidget* caller, const QString& code, const QString& vrfCode,
                 const CondizioneSql& filter, const CondizioneSql& altFilter);
// The whole opening: the preparation, the modal show and, afterwards, the caller's
// rows on their last record (not for the pure pickers and 3004). The dialog is
// unloaded at the end unless it was hidden for the caller to read.
void EseguiSeekA(frmSeekA* f, QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
                 const CondizioneSql& altFilter);
// The list of a production, analysis or print-selection caller (ElencoSceltaSeekA,
// stock/engine/MdSeekA.h) on the warehouse `suffix` (vrf8), in `mode`: 0 the least
// instance with the stock layers, 1 and 2 an entry with the layers (2 also the
// variants), 3 a picker with the variants, -1 a picker on the list alone, -2 and -22
// pickers of articles with a bill of materials (-22 with the variants), -3 of
// articles that are no assembly. A picker (a negative mode) gets Tag "0"; a picker or
// mode 3 hides the tools from identifier 4 to 19 but "Uscita", HScroll1, Command1 and
// Command13, and but for -22 and 3 disables the quantity box and enables OK. 0 on
// success, -1 after the report (a failed opening stops before the later controls).
int ApriSeekA(frmSeekA* f, const QString& suffix, const QString& sql, int mode);
