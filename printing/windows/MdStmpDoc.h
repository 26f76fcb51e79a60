#pragma once
// The screen print of documents: for every document of a header recordset a header
// block (number, date, totals, party, payment) and the table of its rows, in a fixed
// character layout, page after page. Mode -1 builds the text cells and shows the text
// report; mode 0 draws on the current printer.
#include <QString>
#include <memory>

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

void StmpDoc(std::shared_ptr<morvo::db::Connection>& cn, morvo::db::Recordset& heads,
             std::shared_ptr<morvo::db::Recordset>& rows, const QString& rowsTable, int mode);
