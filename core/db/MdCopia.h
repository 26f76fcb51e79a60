#pragma once
// Record copy and line insertion: a record copied field by field into another
// recordset (or cleared), and an empty line inserted before the current line of a
// document's lines, the contents of the lines below moving down by one.
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/db/Recordset.h"

class QWidget;

namespace morvo {
class DataControl;
class DataGrid;
}  // namespace morvo

// Modes: 1 (and 3) copy into the current target row and save, 2 (and 4) add a
// target row, copy and save, 5 clear the current target row and save, 10 copy
// without saving; the caller's mode becomes the mapped one. The key is a field,
// optionally "+" a second one: neither is copied, both take the number when it is
// above 0. Fields the server fills (identity, time stamp) are never copied, fields
// the target lacks are skipped. 0, or -1 after a reported failure.
int CopiaRecord(int& mode, morvo::db::Recordset& target, morvo::db::Recordset& source, QString& key, double& number);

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
