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
// The demo installation's database, made once a cluster from morvo_template by the
// set-up program's demo builder (morvo-setup demo-database): the master data and the
// documents the program's engines make. A demo test's database is a copy of it.
inline const QString kDemoDb = QStringLiteral("morvo_demo");

// The socket folder of the test cluster, starting it when this process owns it.
QString ClusterSocket();
// Ends this process's use of the test cluster: closes its connection for creating
// and dropping databases and stops the cluster it started for itself, if any.
void StopOwnCluster();

// Deletes the own clusters of killed runs whose server is gone.
void RemoveAbandonedClusters();
// Connection settings for a database of the test cluster, as the program's role;
// and as the cluster's superuser (creating databases and roles).
db::ConnectionInfo ClusterInfo(const QString& database, const QString& catalog = QString());
db::ConnectionInfo ClusterAdminInfo(const QString& database);
// Settings of the connection on which this process creates and drops its test
// databases (its application name carries the process id).
db::ConnectionInfo AdminInfo();
// A role that must give a password ("giusta"), for the tests of refused log-ins.
inline const QString kPasswordRole = QStringLiteral("morvo_pw");
// The folder in which a test cluster's data folder goes: /dev/shm when it is a memory
// file system with room for a parallel run, else /tmp.
QString ClusterDataParent();
// Sets up a new test cluster before it starts: the password role's log-in rule and
// the server settings for tests (see TestCluster.cpp).
void PrepareCluster(const QString& dataDir);
// Creates (again) the template database from the schema definitions.
void BuildTemplate(const QString& socketDir);
// Creates (again) the demo template from the template, by running the set-up program;
// a failure throws MorvoError with the program's output.
void BuildDemoTemplate(const QString& socketDir);
// The demo template of the cluster the tests run on, built when it is not there yet
// (one builder at a time: the others wait for it).
void EnsureDemoTemplate();
// A new database copied from a template (morvo_template, or kDemoDb); its name.
QString CreateTestDatabase(const QString& tmpl = kTemplateDb);
void DropTestDatabase(const QString& name);
// Waits until the server process `pid` has ended: a connection that the client
// closed lets go of its locks only then, a moment later.
void WaitForBackendEnd(int pid);

}  // namespace morvo::test
