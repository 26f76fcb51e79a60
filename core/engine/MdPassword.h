#pragma once
// User passwords. tbUtenti keeps none in the clear: PSWHASH holds a salted PBKDF2
// hash in one text, "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in
// base 64). The log-in compares a password trimmed and upper-cased, so that is the
// form that is hashed.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace morvo::db {
class Connection;
}

// Iterations of a new hash.
constexpr int kIterazioniPsw = 310000;

// PBKDF2 (RFC 8018) with HMAC-SHA-256: `bytes` bytes of key from the password.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int bytes);

// The form a typed password is compared in: trimmed, upper case.
QString NormalizzaPsw(const QString& typed);
// A new hash of a password (normalised here) with a random salt.
QString HashPsw(const QString& password, int iterations = kIterazioniPsw);
// True when the password (normalised here) gives the stored hash; false for a
// stored text that is not such a hash.
bool VerificaPsw(const QString& password, const QString& stored);

// Creates the user `name` (trimmed, upper case, at most 15 characters) of this
// program (SW 1) in DITTE tbUtenti, or changes it when it exists: the password (an
// empty one leaves the user without: PSWHASH Null) and the columns given by name
// (rights A1..A6 and C1..C10, DIZIONARIO, STAMPE, NOPREZACQ ...). Works on any
// connection to the installation's database; throws MorvoError. Gives the user's NUMERO.
int ImpostaUtente(morvo::db::Connection& cn, const QString& name, const QString& password,
                  const QVariantMap& columns = {}, int iterations = kIterazioniPsw);
