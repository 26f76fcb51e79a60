#pragma once
// The PostgreSQL cluster the tests run on. Under ctest one cluster serves the whole
// run (the morvo_cluster fixture starts it, MORVO_TEST_CLUSTER names its folder);
// a test program started by hand starts its own and stops it when it exits. The
// cluster holds the database morvo_template with the installation's catalogs,
// from which every test gets a fresh database of its own.
#include <QString>

#include "platform/db/Connection.h"

namespace morvo::test {

inline const QString kTemplateDb = QStringLiteral("morvo_template");

// The socket folder of the test cluster, starting it when this process owns it.
QString ClusterSocket();
// Stops the cluster this process started for itself, if any (at the end of the run).
void StopOwnCluster();
// Connection settings for a database of the test cluster, as the program's role;
// and as the cluster's superuser (creating databases and roles).
db::ConnectionInfo ClusterInfo(const QString& database, const QString& catalog = QString());
db::ConnectionInfo ClusterAdminInfo(const QString& database);
// A role that must give a password ("giusta"), for the tests of refused log-ins.
inline const QString kPasswordRole = QStringLiteral("morvo_pw");
// Sets up a new test cluster before it starts: the password role's log-in rule.
void PrepareCluster(const QString& dataDir);
// Creates (again) the template database from the schema definitions.
void BuildTemplate(const QString& socketDir);
// A new database copied from the template; its name.
QString CreateTestDatabase();
void DropTestDatabase(const QString& name);

}  // namespace morvo::test
