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
// The list of a production, analysis or print-selection caller: `sql` (empty: the
// first article) on the warehouse `suffix`; a negative mode lists the stock columns
// of the first warehouse (-2 and -22 only articles with a bill of materials, -3 no
// assemblies) with Tag "0"; modes other than 0 ordered as CnfOrdCD says; a negative
// mode or one above 2 hides every tool but "Uscita", HScroll1, Command1 and
// Command13; except for -22 and 3 the quantity box is disabled and OK enabled.
// 0 on success, -1 after the report.
int ApriSeekA(frmSeekA* f, const QString& suffix, const QString& sql, int mode);
