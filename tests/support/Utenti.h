#pragma once
// Users of a test database, and signing one in through the real log-in window.
#include <QString>
#include <QVariantMap>

namespace morvo::db {
class Connection;
}

namespace morvo::test {

// Creates (or changes) a user of the program in DITTE tbUtenti with a password and
// the columns given (rights "A1".."A6", "C1".."C10" at 0 to deny them, "DIZIONARIO" ...).
// The hash is the one the log-in checks, with few iterations so that tests stay quick.
// Gives the user's NUMERO.
int CreaUtenteTest(db::Connection& cn, const QString& name, const QString& password,
                   const QVariantMap& columns = {});

// Signs `name` in to `company` ("001" ...) through the log-in window, as a user would,
// with the company's last year as the working year; the installation state and the
// dictionary must be set. Boxes the log-in shows (message 150 for a short password
// in Italy) are the caller's to answer. Gives ElabInfoMorvo's result.
int AccediTest(const QString& name, const QString& password, const QString& company = QStringLiteral("001"));

}  // namespace morvo::test
