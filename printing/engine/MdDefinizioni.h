#pragma once
// The report definitions the program ships ("Articoli.rpt", "Varie.rpt",
// "Varie1.rpt"), written into a reports folder of an installation.
#include <QString>
#include <QStringList>

// The names of the shipped definitions.
QStringList DefinizioniFornite();
// Copies them into a local folder (created when missing); an existing file is kept
// unless `overwrite`. Returns the number written; throws nothing (false on failure).
int InstallaDefinizioni(const QString& localFolder, bool overwrite, bool* ok = nullptr);
