#pragma once
// The accounting pickers over the company's CONTAB catalog: a sub-account of the
// chart of accounts for a field of the caller, an analytic account or a cost centre
// for the current row of a recordset the caller hands over, an analytic cause, and
// the description of one account.
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "lookup/windows/Chiamanti.h"

namespace morvo {
class DataControl;
class MaskEdBox;
class TextBox;
namespace db {
class Recordset;
}
}  // namespace morvo

// The sub-account picker for `field`, a masked box or a data grid (whose current
// cell holds the account). `filter`: empty (no class), a class such as "8" or "9"
// the account must begin with, "*" (the whole chart; the chosen account's
// description is returned in it) or "**" (the accounts of class 9, with the
// ordering options). `order`: the column the list is ordered by, empty for CODCONTO.
void SeekPConti(QWidget* field, QString& filter, QString& order);

// The analytic-account picker. Mode 3: the chosen account goes into ANALIT of the
// current row of `source`, left for the caller to save. Mode 4: the current row of
// `rows` takes the account's CODCONTO, TIPOCONTO, TIPOCOSTO, SPECIFCOSTO and
// CODCENTROC, and DATACONS the working date, and is saved. `extra` is a further
// condition of the caller's own (SQL text without the leading AND, may be empty),
// whose values the caller has quoted. The caller form is not used by these modes.
// `extra` is a condition the caller builds; its values go in `params` ($1, $2 ...).
void SeekXPConti(int mode, QString& extra, morvo::DataControl* source, morvo::DataControl* rows, QWidget* callerForm,
                 const QVariantList& params = {});

// The cost-centre picker. Mode 3: the current line of `rows` takes the chosen
// centre's NUMERO in CODCENTROC and is saved; without lines message 229.
void SeekXCdC(int mode, morvo::DataControl* rows, QWidget* callerForm);

// The analytic-cause picker; a cancel empties the same controls. The caller
// reference is released (set to nullptr) on return.
void SeekXCaus(int mode, CausCaller*& caller);

// The description DESCR1 of one account of the chart, read by reopening `rs` (the
// caller's recordset, on its own connection; on CONTAB of the company when it has
// none) on that account's row; empty for a Null or blank code or an unknown account.
QString DescrPConti(const QVariant& code, std::shared_ptr<morvo::db::Recordset>& rs);
