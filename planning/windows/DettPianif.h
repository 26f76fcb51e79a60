// The planning detail tree, as every window that shows a line come out of planning
// opens it: the line on top, under it the customer orders it serves.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/forms/DataControl.h"

// Shows, modally over `padre`, the tree of the line `righe` stands on, over its trace
// rows of `tabella` (tbTracc for planned lines, tbTracc1 proposals, tbTracc2 work
// orders, tbTraccLanc launch rows, tbTraccOrd + the kind for order rows). The line's
// fields: SQZ, CODART (planned lines) or CODICE, DESCRIZION, UNITA_MIS1, QUANTITA and,
// but for launch rows, CODICE_CF, whose name `nomeParte` is. Nothing when `righe` stands
// on no row. A customer order gone stops the list with message
// 8 / 1015, the tree shown with the rows before it.
void DettPianif(QWidget* padre, morvo::DataControl* righe, const QString& nomeParte, const QString& tabella);
