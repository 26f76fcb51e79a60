#pragma once
// The article creation service (articles/engine/MdNewArt.h) as a window calls it: the
// user confirms a generated code (message 3) and is told a failure.
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Recordset.h"

// ap0: 0 create only (an existing code fails), 1 find or create, 2 find or create
// and give a found article the description `apdes`. An empty `apcod` asks for a
// generated code, which the user confirms; `apcod` holds the code used on return.
// `recsetclone` is any open recordset on the article catalog: its connection is used
// (inside its transaction when it is in one) and it holds the article's row
// (CampiNewArt) on return. `Myrd` is the caller's list of warehouses; the counter
// rows are written for every warehouse of tbDepositi, so that no article misses one.
// With `Simulaz` a missing article counts as created and nothing is written. True
// when the article exists or was created as asked; a failure has been told.
bool NewArt(int& ap0, QString& apcod, QString& apdes, bool& distbase, const QVariant& CodDis, const QVariant& Revis,
            std::shared_ptr<morvo::db::Recordset>& recsetclone, morvo::db::Recordset& Myrd, bool& Simulaz);
