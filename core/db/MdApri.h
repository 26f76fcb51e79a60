#pragma once
// Opening a database: the caller's connection (built when it is not open) and a
// recordset on a statement, handed to a window's data control.
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// 0 when the connection and, for a non-empty SQL, the recordset are open; -1 after
// the failure has been reported (and the window, when given, unloaded where the
// failure calls for it). A path beginning with "SLT" opens silently.
int ApriDBAdo(QWidget* window, morvo::DataControl* dc, QString& path, QString& sql,
              std::shared_ptr<morvo::db::Connection>& cn, std::shared_ptr<morvo::db::Recordset>& rs);
