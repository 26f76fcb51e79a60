#pragma once
// The rows of the dictionary that the translation of windows applies
// (core/windows/MdDizForm.h), read in the user's language through the program's
// dictionary connection into the program-wide dictionary recordsets. Each throws
// MorvoError.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Recordset.h"

// Long text n of tbMemo in column STRINGA`column` (1 to 4), in RsDizMemo: NUMERO
// and the text; no row when there is none.
std::shared_ptr<morvo::db::Recordset> TestoLungo(int n, int column);

// The tbForm rows of a window (CATEGORIA = window name, group SW, and ORD = `ord`,
// or rows without ORD when `ord` is empty) in their order, in RsDizForm: the text,
// OBJJ, TOOLTIPTEXT, RIF1, RIF2, RIF3.
std::shared_ptr<morvo::db::Recordset> RigheFinestra(int sw, const QString& name, const QString& ord);

// The rows of the main window's bar for group `sw`, in their order, in RsDizForm:
// MENU, ID and the text; the captions (tbMenu) or, with `tips`, the tool-tips
// (tbToolbar).
std::shared_ptr<morvo::db::Recordset> RigheBarra(const QString& sw, bool tips);

// The texts of category `category` of tbControlli in their order, blank ones left
// out, trimmed.
QStringList VociControlli(int category);
