#pragma once
// Line insertion: an empty line inserted before the current line of a document's
// lines, the contents of the lines below moving down by one; and the record copy as
// the windows call it.
#include <QString>
#include <QVariantMap>

#include "core/engine/MdCopia.h"
#include "platform/db/Recordset.h"

class QWidget;
namespace morvo {
class DataControl;
class DataGrid;
}  // namespace morvo

// What a window with document lines lends to the line insertion.
class Spazz1Finestra {
 public:
  virtual ~Spazz1Finestra() = default;
  virtual morvo::DataGrid* GridMovv() = 0;
  // The grid placement of the window helpers: the grid scrolled to one of four
  // column numbers.
  virtual void ElabLeftCol(morvo::DataGrid* grid, int c1, int c2, int c3, int c4) = 0;
  // The line tool bar, and the text of its tool "UM" in the band "Principale".
  virtual QWidget* ActiveBarPP() = 0;
  virtual QString ActiveBarPPUM() = 0;
  // The order-tracing rows of a supplier order (code 7) and the note rows of a
  // special price list (code 3007); nullptr for other windows.
  virtual morvo::DataControl* DatTracc() = 0;
  virtual morvo::DataControl* DatNote() = 0;
};

// Inserts an empty line before the current line of `lines` (at the end when it
// stands at its end) and gives it the defaults of the window code. The lines keep
// their keys (SQZ): only their contents move, and the tracing or note rows move
// with them. Everything is written in one transaction: a failure leaves the lines
// as they were. `defaults` holds values by name ("DATA", "PERC_IVA" ...).
void Spazz1(Spazz1Finestra* window, QString& code, QString& field, QString& key, const QVariantMap& defaults,
            morvo::db::Recordset& lines, int& leftCol);

// The record copy of core/engine/MdCopia.h by its modes, adding and saving the row
// through the record lock routines (core/windows/MdBloccoRecord.h). 0, or -1 after
// the report (a field that fails is named in it).
int CopiaRecord(int& mode, morvo::db::Recordset& target, morvo::db::Recordset& source, QString& key, double& number);
