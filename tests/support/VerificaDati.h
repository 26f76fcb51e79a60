#pragma once
// The data health check (admin/engine/MdVerificaDati.h) for a test: its findings as
// text, one line each, so that a test can end with
//   EXPECT_EQ(test::VerificaDati(*cn), "");
// Each line tells the check in the dictionary's words, the table, the key and the two
// values: "[9706] <text> | MOVIMENT.tbMovOC | 940 PF-RULLO-D60 | expected 24 | found 0".
// A check that cannot run is one line too: "error: <its error>".
#include <QString>

#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"

namespace morvo::test {

// Company `ditta` ("001", "002") in year `anno` (two digits), with the company's own
// journal posting, customer instalments and quantity decimals (its tbConf rows), and
// the rest of the context from the program-wide state (as the test set it).
QString VerificaDati(db::Connection& cn, const QString& ditta = QStringLiteral("001"), const QString& anno = QStringLiteral("26"));
// The same for a context of the test's own.
QString VerificaDati(db::Connection& cn, const ContestoDitta& contesto);

}  // namespace morvo::test
