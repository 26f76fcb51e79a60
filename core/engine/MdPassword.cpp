/*
 * Turns a password into a salted hash text, checks a typed password against such a text, and
 * writes a user's row with it. HashPsw draws a random salt and joins scheme, iteration count, salt
 * and hash with "$". VerificaPsw splits that text and repeats the derivation with the stored salt
 * and count, so hashes made with different counts keep verifying. Both go through derive, which
 * normalises the password first. ImpostaUtente checks its input, then creates or updates the row
 * in a single statement.
 */
#include "core/engine/MdPassword.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

const QString kSchema = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this is refused rather than computed for minutes.
constexpr int kMaxIterazioni = 10000000;

// Normalising here, on the one path that hashing and checking share, makes " abc " and "ABC" give
// the same key.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int bytes) {
  return Pbkdf2Sha256(NormalizzaPsw(password).toUtf8(), salt, iterations, bytes);
}

}  // namespace

// Written here on the toolkit's message authentication code: the toolkit's own key
// derivation sits in its network library, which the program does not load.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int bytes) {
  QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
  QByteArray key;
  // Each pass adds one 32-byte block until there are enough: 32 bytes take one pass, 40 take two
  // and the 64 bytes are cut to 40. Block numbers start at 1, as the standard requires.
  for (quint32 block = 1; key.size() < bytes; ++block) {
    hmac.reset();
    hmac.addData(salt);
    // The block number is hashed with its high byte first, so block 1 goes in as 0, 0, 0, 1.
    // Another byte order would give other keys, and the stored hashes would no longer match.
    const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
    hmac.addData(index, 4);
    QByteArray u = hmac.result();
    QByteArray t = u;
    // Starts at 1 because the first u, made from salt and block number, already counts as one
    // iteration. Each later u is the code of the one before, and all of them are XORed into t.
    for (int i = 1; i < iterations; ++i) {
      hmac.reset();
      hmac.addData(u);
      u = hmac.result();
      for (qsizetype j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
    }
    key += t;
  }
  key.truncate(bytes);
  return key;
}

namespace {

// Compares in a time that does not depend on where the texts differ.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences pile up in diff with no early exit; a single unequal byte leaves it non-zero.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QString NormalizzaPsw(const QString& typed) { return typed.trimmed().toUpper(); }

QString HashPsw(const QString& password, int iterations) {
  // The same limits as in VerificaPsw, so a hash written here is not refused later for its count.
  if (iterations < 1 || iterations > kMaxIterazioni)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("HashPsw"), ErrorText(ERR_INVALID_CALL));
  QByteArray salt(kSaltBytes, '\0');
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  const QByteArray hash = derive(password, salt, iterations, kHashBytes);
  // Base 64 has no "$" among its characters, so the text splits back into exactly four parts.
  return QStringList{kSchema, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                     QString::fromLatin1(hash.toBase64())}
      .join(QLatin1Char('$'));
}

bool VerificaPsw(const QString& password, const QString& stored) {
  const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
  if (parts.size() != 4 || parts[0] != kSchema) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1 || iterations > kMaxIterazioni) return false;
  const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The key is derived to the length of the stored hash, so a very short one would match many
  // passwords; under 16 bytes it is refused.
  if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() < 16) return false;
  return sameBytes(derive(password, salt.decoded, iterations, int(hash.decoded.size())), hash.decoded);
}

int ImpostaUtente(db::Connection& cn, const QString& name, const QString& password, const QVariantMap& columns,
                  int iterations) {
  const QString user = name.trimmed().toUpper();
  // The log-in boxes take 15 characters: a longer name or password could never sign in.
  if (user.isEmpty() || user.size() > 15 || NormalizzaPsw(password).size() > 15)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ImpostaUtente"),
                     QStringLiteral("A user name of 1 to 15 characters and a password of at most 15 are required"));
  QStringList names{QStringLiteral("SW"), QStringLiteral("NOMINATIVO"), QStringLiteral("PSWHASH")};
  // A password of blanks only counts as empty and stores Null. The values stand in the same order
  // as names, since the placeholders are numbered by position.
  QVariantList values{1, user, NormalizzaPsw(password).isEmpty() ? QVariant() : QVariant(HashPsw(password, iterations))};
  QStringList updates{QStringLiteral("PSWHASH = EXCLUDED.PSWHASH")};
  for (auto it = columns.begin(); it != columns.end(); ++it) {
    const QString col = db::CheckedColumn(it.key()).toUpper();
    // names already holds the columns taken so far, so this refuses the key columns, PSWHASH, and
    // a column given twice in different case, such as "a1" and "A1".
    if (names.contains(col) || col == QLatin1String("NUMERO"))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ImpostaUtente"), QStringLiteral("Column %1 is not a setting").arg(col));
    names << col;
    values << it.value();
    updates << QStringLiteral("%1 = EXCLUDED.%1").arg(col);
  }
  QStringList params;
  for (int i = 1; i <= names.size(); ++i) params << QStringLiteral("$%1").arg(i);
  // With one extra column A1 the values are $1 to $4, and an existing user gets PSWHASH and A1
  // replaced. SW and NOMINATIVO identify the row and are not updated. RETURNING gives NUMERO for
  // an insert and an update alike.
  const db::Result r = cn.execute(QStringLiteral("INSERT INTO ditte.tbUtenti (%1) VALUES (%2) ON CONFLICT (SW, NOMINATIVO) "
                                                 "DO UPDATE SET %3 RETURNING NUMERO")
                                      .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")),
                                           updates.join(QStringLiteral(", "))),
                                  values);
  return r.value(0, 0).toInt();
}
