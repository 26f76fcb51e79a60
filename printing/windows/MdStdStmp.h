#pragma once
// Layouts drawn character by character: StampCalc formats one value and draws it on
// the current printer at a cell of a grid (120 twips a column, 87 with the compressed
// font, 240 a row) or stores it as a text cell of the user's rows of tbStamp; StampVid
// composes the user's cells into 200-character lines (tbStamp1) and shows them through
// the text reports "Varie.rpt" (portrait) and "Varie1.rpt" (landscape). StampVid0
// prepares a print table, deleting the user's rows of the last print. The tables are
// read and written through printing/engine/MdStampaTesto.h.
#include <QString>
#include <QVariant>
#include <memory>

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// target 0: draw at the computed position; -1: store a cell only; other: draw at the
// printer's position as it is and store a cell.
void StampCalc(QVariant& value, QString& format, const QVariant& column, const QVariant& row, int offset,
               const QVariant& compressed, int& zeroSuppression, int target, morvo::db::Recordset* cells, int page,
               QVariant& decimals, int firstPage, int lastPage, morvo::db::Recordset* layoutField);

// The text StampCalc prints for a value (its formatting steps alone).
QString StampCalcTesto(QVariant& value, QString& format, int& zeroSuppression, QVariant& decimals,
                       morvo::db::Recordset* layoutField);

// -1 when the table is ready (first use: connection and an empty recordset opened on
// DITTE, the counter raised), 0 when it failed (reported).
int StampVid0(int firstUse, std::shared_ptr<morvo::db::Connection>& cn, std::shared_ptr<morvo::db::Recordset>& rs,
              const QString& table, int& counter);

// The user's cells as lines, previewed with Varie.rpt (Varie1.rpt in landscape).
void StampVid(std::shared_ptr<morvo::db::Connection>& cn, std::shared_ptr<morvo::db::Recordset>& cells, int firstPage,
              int lastPage, int landscape, int modal);
