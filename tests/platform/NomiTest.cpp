// A program that registered no names: its own main, none of the program's start-up.
// Every name built at run time is refused then, the system catalogs first of all.
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;
using namespace morvo::db;

TEST(NomiNonRegistrati, EveryNameIsRefused) {
  ASSERT_FALSE(KnownTablesRegistered());
  for (const char* name : {"pg_catalog.pg_authid", "pg_authid", "tbArticoli", "articoli.tbArticoli", "tbMov24"}) {
    EXPECT_THROW(SafeName(name), MorvoError) << name;
    EXPECT_THROW(CheckedTableName(name), MorvoError) << name;
    EXPECT_FALSE(KnownTable(name)) << name;
  }
  for (const char* catalog : {"pg_catalog", "articoli", "information_schema"}) EXPECT_THROW(CheckedCatalog(catalog), MorvoError) << catalog;
  // A connection to a catalog names it on its search path: refused before it is opened.
  ConnectionInfo info;
  info.catalog = QStringLiteral("pg_catalog");
  EXPECT_THROW(ToLibpq(info), MorvoError);
  // Columns are no registered names: their shape is the whole check.
  EXPECT_EQ(SafeColumn("DESCRIZION"), QString("\"descrizion\""));
}
