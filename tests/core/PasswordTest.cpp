/*
 * Checks how a password becomes a stored string and how a typed one is matched against it, first
 * on the hash functions alone and then through rows of tbUtenti. HashPsw normalises the text,
 * salts it and packs scheme, count, salt and key into one string; VerificaPsw unpacks that string
 * and derives the key again. ImpostaUtente stores the result, so the database tests read PSWHASH
 * back and verify it instead of comparing strings. Most calls pass a count of 1000 or 2000, which
 * keeps the derivation quick.
 */
#include <gtest/gtest.h>

#include "core/engine/MdPassword.h"
#include "platform/db/Pool.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

TEST(PasswordHash, StoredFormAndDefaultStrength) {
  const QString h = HashPsw("segreta");
  const QStringList parts = h.split('$');
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0], QString("pbkdf2-sha256"));
  EXPECT_EQ(parts[1].toInt(), kIterazioniPsw);
  // A floor under the default count: lowering the constant below it fails here, even though hashes
  // would still verify.
  EXPECT_GE(kIterazioniPsw, 300000);
  EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
  EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
  EXPECT_FALSE(h.contains("segreta", Qt::CaseInsensitive));
  // Checked with the count it was made with (a quicker hash here: the count is the hash's own).
  const QString quick = HashPsw("segreta", 2000);
  EXPECT_EQ(quick.split('$')[1], QString("2000"));
  EXPECT_TRUE(VerificaPsw("SEGRETA", quick));
}

// The key derivation gives the standard's published keys, so hashes stored by any
// build of the program still verify.
TEST(PasswordHash, KeyDerivationGivesThePublishedKeys) {
  // The 40-byte case needs more than one SHA-256 output of 32 bytes, so it also covers joining a
  // second block and cutting it to 8 bytes.
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    int bytes;
    const char* hex;
  } cases[] = {
      {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pbkdf2Sha256(c.password, c.salt, c.iterations, c.bytes).toHex(), QByteArray(c.hex)) << c.iterations;
}

TEST(PasswordHash, ComparedTrimmedAndUpperCased) {
  // Both sides are normalised: " Rossi " is hashed as "ROSSI", and "  RoSsI" becomes the same
  // before the comparison. A prefix such as "ross" still fails.
  const QString h = HashPsw(" Rossi ", 1000);
  struct Case {
    const char* typed;
    bool matches;
  } cases[] = {{"rossi", true}, {"ROSSI", true}, {"  RoSsI", true}, {"rossi1", false}, {"ross", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(VerificaPsw(c.typed, h), c.matches) << c.typed;
}

TEST(PasswordHash, SaltMakesEveryHashDifferent) {
  const QString a = HashPsw("MORVO", 1000), b = HashPsw("MORVO", 1000);
  // Two users with the same password get different strings, so a stored hash can only be checked
  // through VerificaPsw, never by equality.
  EXPECT_NE(a, b);
  EXPECT_TRUE(VerificaPsw("morvo", a));
  EXPECT_TRUE(VerificaPsw("morvo", b));
}

TEST(PasswordHash, AnythingButOurHashNeverMatches) {
  const QString good = HashPsw("MORVO", 1000);
  QStringList parts = good.split('$');
  // Each copy spoils one field and leaves the others valid, so every field is shown to count. The
  // replaced key and salt keep their proper lengths, and 999 instead of 1000 already derives
  // another key.
  QStringList badHash = parts, badSalt = parts, badCount = parts, badSchema = parts;
  badHash[3] = QString::fromLatin1(QByteArray(32, 'x').toBase64());
  badSalt[2] = QString::fromLatin1(QByteArray(16, 'y').toBase64());
  badCount[1] = "999";
  badSchema[0] = "pbkdf2-sha1";
  for (const QString& stored : {QString("MORVO"), QString("morvo"), QString(), QString("$$$"), badHash.join('$'),
                                badSalt.join('$'), badCount.join('$'), badSchema.join('$'),
                                QString("pbkdf2-sha256$0$AAAA$AAAA"), QString("pbkdf2-sha256$100000000$c2FsdA==$aGFzaA==")})
    EXPECT_FALSE(VerificaPsw("MORVO", stored)) << stored.toStdString();
}

class UtentiTest : public test::MorvoDbTest {
 protected:
  void TearDown() override {
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
};

TEST_F(UtentiTest, CreatesAndChangesAUser) {
  auto cn = connect("DITTE");
  const int n = ImpostaUtente(*cn, " rossi ", "rossi", {{"A4", 0}, {"C5", 0}, {"DIZIONARIO", "English"}}, 1000);
  db::Result r = cn->execute("SELECT NUMERO, SW, NOMINATIVO, PSWHASH, A4, C5, A1, DIZIONARIO FROM tbUtenti");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.value(0, 0).toInt(), n);
  EXPECT_EQ(r.value(0, 1).toInt(), 1);
  EXPECT_EQ(r.text(0, 2), QString("ROSSI"));
  EXPECT_TRUE(VerificaPsw("ROSSI", r.text(0, 3)));
  EXPECT_EQ(r.value(0, 4).toInt(), 0);
  EXPECT_EQ(r.value(0, 5).toInt(), 0);
  // A1 was not among the given columns and reads 1, while A4 and C5 hold the 0 they were given.
  EXPECT_EQ(r.value(0, 6).toInt(), 1);
  EXPECT_EQ(r.text(0, 7), QString("English"));

  // Again: the same row, a new password, the other columns as given now.
  EXPECT_EQ(ImpostaUtente(*cn, "ROSSI", "nuova", {{"C5", 1}}, 1000), n);
  r = cn->execute("SELECT PSWHASH, C5, A4 FROM tbUtenti WHERE NUMERO = $1", {n});
  EXPECT_TRUE(VerificaPsw("NUOVA", r.text(0, 0)));
  EXPECT_FALSE(VerificaPsw("ROSSI", r.text(0, 0)));
  EXPECT_EQ(r.value(0, 1).toInt(), 1);
  // A4 was left out of the second call and keeps its 0: a change touches only the columns it
  // names.
  EXPECT_EQ(r.value(0, 2).toInt(), 0);

  // No password: none stored.
  ImpostaUtente(*cn, "ROSSI", "   ", {}, 1000);
  // Three blanks trim to nothing, which is stored as NULL and not as the hash of an empty text.
  EXPECT_TRUE(cn->execute("SELECT PSWHASH FROM tbUtenti WHERE NUMERO = $1", {n}).isNull(0, 0));
  EXPECT_GT(test::CreaUtenteTest(*cn, "BIANCHI", "bianchi"), n);
}

TEST_F(UtentiTest, RefusesWhatTheLogInCouldNeverTake) {
  auto cn = connect("DITTE");
  // An empty name, then a name and a password of 16 characters each, one past the longest
  // accepted.
  for (const auto& [name, password] : std::vector<std::pair<QString, QString>>{
           {"", "x"}, {"SEDICICARATTERII", "x"}, {"ROSSI", "PASSWORDDI16CHAR"}}) {
    EXPECT_THROW(ImpostaUtente(*cn, name, password, {}, 1000), MorvoError) << name.toStdString();
  }
  EXPECT_THROW(ImpostaUtente(*cn, "ROSSI", "x", {{"PSWHASH", "abc"}}, 1000), MorvoError);
  // A column name cannot be bound as a statement parameter, so an unknown one has to be refused
  // before it reaches the SQL.
  EXPECT_THROW(ImpostaUtente(*cn, "ROSSI", "x", {{"A1; DROP TABLE tbUtenti", 1}}, 1000), MorvoError);
  // Refusal comes before any write: none of the five calls leaves a row behind.
  EXPECT_EQ(cn->execute("SELECT count(*) FROM tbUtenti").value(0, 0).toInt(), 0);
  // Fifteen characters are fine.
  EXPECT_GT(ImpostaUtente(*cn, "QUINDICICARATTE", "QUINDICICARATTE", {}, 1000), 0);
}

}  // namespace
