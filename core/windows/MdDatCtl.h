#pragma once
// What every list window shares: the record counter of its data control, the
// refresh on activation, Shift+click on its grid, the search typed in a box, the
// multi-word description search and the party-name filter of document lists. The
// statements of the query dialog and of the filters are the engine's
// (core/engine/MdInterrogazioni.h, core/engine/MdRicerca.h).
#include <QString>
#include <QWidget>

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

// The record counter of a data control in the user's words ("Record 2 di 5"; "+" when
// more rows follow).
QString DidascaliaRecord(int posizione, int righe, bool altre = false);
// The counter after a move; -1 on error.
int AdoNumRec(morvo::DataControl* dc, int reason);
// Modes: 0 requery, 10 requery and keep the row, 1 first row, 2 last row.
void AdoFormAct(int& mode, morvo::DataControl* dc, int& skip);
// Shift + left button requeries, Shift + right button opens the query dialog.
void AdoGCMouse(morvo::DataControl* dc, int& shift, int& button);
// The user query dialog on a data control's table.
void QueryDB(morvo::DataControl* dc);
// An UPDATE typed in the user query dialog, by a user with the right to write
// there: the rows it changes are locked first (a row another workstation holds
// stops it whole), then it runs, in one transaction. 0, or -1 after the report.
int EseguiUpdateUtente(const morvo::db::ConnectionInfo& info, const QString& statement);

// The members of a document or movement list window that the party-name filter uses.
class QueryDB1Host {
 public:
  virtual ~QueryDB1Host() = default;
  virtual int SSTab1Tab() const = 0;       // the tab shown; 0 is the list
  virtual QString FormTag() const = 0;     // the window's purpose text
  virtual void SetCheck1(int value) = 0;
  virtual void SetFirstToolEnabled(bool enabled) = 0;
};
void QueryDB1(QueryDB1Host* window, morvo::DataControl* dc, QString& baseSql, QString& order, morvo::MaskEdBox* nameBox);

// Moves the list to the first row that the search typed in the box finds; the
// text is used as typed. A search that finds nothing takes back the last character
// typed (or empties the box, with CnfRicTab).
void ElaboraRicerca(morvo::db::Recordset& rs, morvo::MaskEdBox* box, QString& prefix);
// What a search box's text that finds nothing gives: message 224, the focus back in
// the box and its last character taken back (with CnfRicTab the whole text).
void NessunRisultato(morvo::MaskEdBox* box);
// The patterns of a multi-word search on `field`: the first word as a LIKE value
// for the caller's own condition, the other words as a ready SQL condition.
// The words after the first become "AND field LIKE $n" pieces, their patterns
// appended to `params` (numbered after what it holds already).
void SekkDescr(morvo::MaskEdBox* box, const QString& field, QString& firstPattern, QString& extraCondition,
               QVariantList& params);
// Puts the grid's cursor on the last row, in the column of line entry.
void SettCursA(morvo::DataControl* dc, morvo::DataGrid* grid);
// Binds a control to a field (enabled as asked), or unbinds and disables it.
void SettDataField(morvo::BoundControl* control, const QString& field, bool enabled);
