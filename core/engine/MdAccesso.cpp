/*
 * Builds the statements behind the log-in lists and runs the checks on users. The builders only
 * pair SQL text with its parameters; the caller opens them on the right catalog, which matters
 * because the tables are named without one and tbConf exists in more than one. The password check
 * opens a connection of its own, while the rights and name lookups read through a recordset on the
 * DITTE connection settings.
 */
#include "core/engine/MdAccesso.h"

#include "core/engine/Catalogo.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdPassword.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

CondizioneSql UtentiDelProgramma(int sw) {
  return {QStringLiteral("SELECT NUMERO, SW, NOMINATIVO, DIZIONARIO, STAMPE, NOPREZACQ, NOPREZVEN, NOCANCOM, CODICE_OPER, "
                         "CODICE_OPER_PP, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, A1, A2, A3, A4, A5, A6 FROM tbUtenti "
                         "WHERE SW = $1 ORDER BY NUMERO"),
          {sw}};
}

CondizioneSql DitteInstallazione() { return {QStringLiteral("SELECT * FROM tbDitte ORDER BY CODICE"), {}}; }

CondizioneSql RivenditoreDitta() { return {QStringLiteral("SELECT RIFRIVEND FROM tbConf"), {}}; }

CondizioneSql UltimoAnnoDitta() { return {QStringLiteral("SELECT ANNO FROM tbAnni ORDER BY ANNO DESC LIMIT 1"), {}}; }

CondizioneSql AnnoDitta(int anno) { return {QStringLiteral("SELECT ANNO FROM tbAnni WHERE ANNO = $1"), {anno}}; }

// LIMIT 0 still makes the server resolve the table and the column and check the right to read
// them, so a failure shows up as an error although no row is fetched.
CondizioneSql ProvaConfigurazione() { return {QStringLiteral("SELECT SQZ FROM tbConf LIMIT 0"), {}}; }

EsitoPassword VerificaAccesso(const QString& nome, int sw, const QString& typed) {
  db::ConnectionInfo checking = Catalogo::Ditte().info();
  checking.applicationName = db::ApplicationName(QStringLiteral("-"), NomeWorkstation());
  auto own = std::make_shared<db::Connection>();
  own->open(checking);
  // The one place that reads a password hash: the row of the user being checked.
  const db::Result r =
      own->execute(QStringLiteral("SELECT NUMERO, PSWHASH FROM tbUtenti WHERE NOMINATIVO = $1 AND SW = $2"), {nome, sw});
  EsitoPassword esito;
  // An unknown name leaves the defaults: trovato false, numero 0, valida false.
  if (r.rows() == 0) return esito;
  esito.trovato = true;
  esito.numero = r.value(0, 0).toInt();
  QString stored = r.isNull(0, 1) ? QString() : r.text(0, 1);
  // A null or blank stored hash means no password, and then only an empty entry passes; anything
  // typed is refused without calling VerificaPsw.
  if (typed.isEmpty() && stored.trimmed().isEmpty())
    esito.valida = true;
  else
    esito.valida = !stored.trimmed().isEmpty() && VerificaPsw(typed, stored);
  stored.fill(QLatin1Char(' '));
  return esito;
}

// The number is joined to "C" to pick the column, so 3 reads C3 and only 1 to 10 are in the
// SELECT. An unknown user also gives a null value, so check trovato before taking null as granted.
QVariant DirittoFinestra(const QString& nome, int right, bool& trovato) {
  db::Recordset rs;
  rs.OpenParams(QStringLiteral("SELECT C1, C2, C3, C4, C5, C6, C7, C8, C9, C10 FROM tbUtenti "
                               "WHERE SW = 1 AND NOMINATIVO = $1"),
                {nome}, Catalogo::Ditte().info());
  trovato = rs.RecordCount() > 0;
  return trovato ? rs.Value(QStringLiteral("C") + QString::number(right)) : QVariant();
}

// Searches by NUMERO alone, in whatever program group the user is, and strips the blanks around
// the name.
QString NomeUtenteNumero(int numero) {
  db::Recordset rs;
  rs.OpenParams(QStringLiteral("SELECT NOMINATIVO FROM tbUtenti WHERE NUMERO = $1"), {numero}, Catalogo::Ditte().info());
  return rs.RecordCount() > 0 ? rs.Value(QStringLiteral("NOMINATIVO")).toString().trimmed() : QString();
}
