#pragma once
// The installation's configuration files: Morvo.ini (positional) and the optional
// Morvo-CRM.ini, and the probe that tells whether a drive holds the installation.
#include <QString>

// -1 when drive:\folder\file exists (up to three attempts), 0 otherwise.
int UnitVerify(const QString& drive, const QString& folder, const QString& file);

// Reads Morvo.ini (or `explicitFile`) into the installation state; -1 on success, 0 on
// failure (the boxes have been shown).
int VerifFileConf(const QString& explicitFile, QString& unitName, QString& server, QString& auth,
                  QString& login, QString& password, QString& dataDrive);

// Fills AppFileTipo, AppFileCmd and AppFileDde from a Morvo-CRM.ini; nothing when
// the file is missing.
void LeggiMorvoCrm(const QString& path);

// The reversible scrambling of the passwords kept in Morvo.ini.
QString ScramblePsw(const QString& clear);
QString UnscramblePsw(const QString& scrambled);

// The password the installation kit writes in clear (setting MORVO_KIT_SQL_PASSWORD).
QString KitSqlPassword();
