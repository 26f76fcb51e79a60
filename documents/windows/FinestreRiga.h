#pragma once
// The row windows of the document windows: the row detail ("Dettaglio riga"), the
// row's quantities by variant and its e-invoice data. Each is opened modally on the
// caller's rows data control, on its current row: what the user changes lands in that
// row, and the row moves with the window's arrows through the caller's rows.
#include <QString>
#include <functional>

class QWidget;
class frmDetRig;
class frmDetRigVxx;
class frmDetRigFE;

namespace morvo {
class DataControl;
namespace db {
class Recordset;
}
}  // namespace morvo

// How the caller saves a row the detail window changed. The document windows whose
// rows hold stock save through their own business module (the row and the stock its
// new quantity moves, in one transaction); without it the row is saved as it is.
// `quantitaPrima` is the row's QUANTITA before the change. False when the save was
// refused (the user was told; the row keeps the change, unsaved).
using SalvaRigaDettaglio = std::function<bool(morvo::db::Recordset& righe, double quantitaPrima)>;

// The row-detail window for the caller's kind (5, 6, 7, 4000, 4001 quotes and
// orders; 2, 8, 10 ... warehouse documents; 3000, 3001 job orders; 3002 picking
// lists; 3030 the job-order monitor, always read-only) on the current row of
// `righe`, with the caller's header `testa`; editable as asked (a fulfilled order
// row never is). Shown modally and unloaded. True when an amount of the row changed
// (the window's caption ended with "+"): the caller recomputes its totals.
bool VisDetRig(frmDetRig* frm, QWidget* caller, int kind, morvo::DataControl* testa, morvo::DataControl* righe, bool editable,
               const SalvaRigaDettaglio& salva = {});

// The row's quantities by variant (VX1 to VX9) over the caller's rows, headed with the
// names of the current row's article's variants. A fulfilled document's rows are
// shown only (but for the bills of materials, loads, plans and work orders). Nothing
// without a current row.
void VisDetRigVxx(frmDetRigVxx* frm, QWidget* caller, int kind, morvo::DataControl* testa, morvo::DataControl* righe,
                  bool& editable);

// The e-invoice data of the current row (document references, CIG, CUP, progress
// report; the delivery note for invoices, the worked state for orders). Message 5
// without a current row.
void VisDetRigFE(frmDetRigFE* frm, QWidget* caller, int kind, morvo::DataControl* righe, bool editable);

// The row search of a document: the search dialog over the rows of `tabella` of the
// document `chiave` (its key column NUMERO_DOC, or NUMERO for `tbDistt`), then the
// rows filtered to those it takes (true when a condition filtered them) or the rows
// moved to the first of them (false). A cancelled dialog changes nothing.
bool SekkSqlABC(morvo::DataControl* righe, const QString& tabella, qlonglong chiave);
