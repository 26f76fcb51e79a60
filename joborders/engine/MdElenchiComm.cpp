/*
 * Builds the SELECT statements of the code list and the serial-number register, and carries out
 * their writes. The list, search and single-entry functions touch no database: they return SQL
 * text with its bound values for the caller to run. A Registro value picks table and key column
 * through TabellaRegistro and ChiaveRegistro, so both registers share the same functions. The
 * writing functions open their own transaction on the caller's connection and take the record lock
 * before changing an existing entry.
 */
#include "joborders/engine/MdElenchiComm.h"

#include "articles/engine/MdListiniCliente.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace commesse {

namespace {

QString ordine(Registro r, bool discendente) {
  // Serial numbers have one fixed order; discendente counts only for the code list, where SQZ
  // follows the same direction to settle equal codes.
  if (r == Registro::Matricole) return QStringLiteral(" ORDER BY MATRICOLA, MANUALE, CODICE");
  const QString d = discendente ? QStringLiteral(" DESC") : QString();
  return QStringLiteral(" ORDER BY ") + TestoRicerca(QStringLiteral("CODDES")) + d + QStringLiteral(", SQZ") + d;
}

bool veloce(const ContestoDitta& d) { return d.CnfFastExe && d.CnfQrySelCF; }

}  // namespace

QString TabellaRegistro(Registro r) { return r == Registro::Matricole ? QStringLiteral("tbMatricole") : QStringLiteral("tbVarie"); }
QString ChiaveRegistro(Registro r) { return r == Registro::Matricole ? QStringLiteral("CODICE") : QStringLiteral("SQZ"); }

DidascalieVarie LeggiVarieCnf(db::Connection& cn) {
  const db::Result r = cn.execute(QStringLiteral("SELECT DATITECNICI, STRINGA1, STRINGA2 FROM %1 ORDER BY SQZ LIMIT 1")
                                      .arg(db::SafeName(QStringLiteral("tbVarieCnf"))));
  if (r.rows() == 0) return {};
  return {r.text(0, 0), r.text(0, 1), r.text(0, 2)};
}

QStringList ElabCampi(const QString& riga) {
  QStringList out;
  // Pieces start at offsets 0, 19, 38, 57 and 76. A line too short for a piece gives an empty
  // caption there, so the result has five entries whatever the length.
  for (int n = 0; n < 5; ++n) out.append(riga.mid(19 * n, 15).trimmed());
  return out;
}

CondizioneSql ElencoRegistro(Registro r, const QString& colonne, const ContestoDitta& ditta, bool ricerca) {
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colonne, db::SafeName(TabellaRegistro(r)));
  // LIMIT 0 still returns the columns, so a grid can be set up before the first search.
  if (ricerca && veloce(ditta)) return {sql + ordine(r, false) + QStringLiteral(" LIMIT 0"), {}};
  if (!ricerca && r == Registro::Elenco && ditta.CnfAccesso) return {sql + ordine(r, true) + QStringLiteral(" LIMIT 26"), {}};
  return {sql + ordine(r, false), {}};
}

CondizioneSql RicercaRegistro(Registro r, int kind, const QString& digitato, const QString& colonne, const ContestoDitta& ditta) {
  const QString testo = digitato.trimmed();
  const bool matricole = r == Registro::Matricole;
  const QString colonna = matricole ? (kind == 1 ? QStringLiteral("MATRICOLA") : QStringLiteral("MANUALE"))
                                    : (kind == 1 ? QStringLiteral("CODDES") : QStringLiteral("DESCRIZIONE"));
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colonne, db::SafeName(TabellaRegistro(r)));
  QVariantList p;
  if (!testo.isEmpty()) {
    // The pattern travels as $1 and only the closing percent sign is a wildcard: typing AB looks
    // for texts beginning with AB.
    p.append(LetteraleLike(testo) + QLatin1Char('%'));
    sql += QStringLiteral(" WHERE ") + ComeRicerca(db::SafeColumn(colonna), QStringLiteral("$1"));
  }
  // Only an empty box on the code list is cut to 26 rows and reversed; with a typed text the
  // matches come complete and ascending.
  const bool primi = !matricole && ditta.CnfFastExe && testo.isEmpty();
  sql += ordine(r, primi);
  if (primi) sql += QStringLiteral(" LIMIT 26");
  return {sql, p};
}

CondizioneSql VoceRegistro(Registro r, const QString& colonne, const QVariant& chiave) {
  return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1").arg(colonne, db::SafeName(TabellaRegistro(r)), ChiaveRegistro(r)),
          {chiave}};
}

QVariant NuovaVoce(db::Connection& cn, Registro r, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  const db::Result res =
      r == Registro::Matricole
          ? cn.execute(QStringLiteral("INSERT INTO %1 (MATRICOLA) VALUES ($1) RETURNING CODICE").arg(db::SafeName(TabellaRegistro(r))),
                       {ditta.CnfAutoCdA})
          : cn.execute(QStringLiteral("INSERT INTO %1 (CODDES, DESCRIZIONE) VALUES ($1, '') RETURNING SQZ").arg(db::SafeName(TabellaRegistro(r))),
                       {ditta.CnfAutoCdA});
  // RETURNING hands back the key the database gave the row, so no second query has to look for it.
  const QVariant key = res.value(0, 0);
  tx.commit();
  return key;
}

int CancellaVoce(db::Connection& cn, Registro r, const QVariant& chiave, const QString& anno) {
  const QString t = TabellaRegistro(r), k = ChiaveRegistro(r);
  db::Transaction tx(cn);
  // The entry's record lock first: a workstation editing it keeps it.
  BloccaRighe(cn, cn.DefaultDatabase(), t, {k}, k + QStringLiteral(" = $1"), {chiave});
  // Codes are checked for use before the delete, inside the same transaction; serial numbers go
  // straight to it. The returns before the commit come when nothing has been written yet.
  if (r == Registro::Elenco) {
    const db::Result code = cn.execute(QStringLiteral("SELECT CODDES FROM %1 WHERE SQZ = $1").arg(db::SafeName(t)), {chiave});
    if (code.rows() == 0) return 0;  // gone meanwhile: nothing to delete
    const QString coddes = code.text(0, 0).trimmed();
    // Only the working year's job orders keep a code, and the special price rows.
    if (EsisteTabella(cn, QStringLiteral("tbComm") + anno) && EsisteTabella(cn, QStringLiteral("tbCom") + anno) &&
        cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE CODDES = $1 LIMIT 1").arg(db::SafeName(QStringLiteral("tbCom") + anno)),
                   {coddes})
                .rows() > 0)
      return 47;
    if (cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE CODDES = $1 LIMIT 1").arg(db::SafeName(QStringLiteral("tbListt"))), {coddes})
            .rows() > 0)
      return 47;
  }
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(db::SafeName(t), k), {chiave});
  tx.commit();
  return 0;
}

bool MatricolaPresente(db::Connection& cn, const QString& matricola) {
  return cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE MATRICOLA = $1 LIMIT 1").arg(db::SafeName(QStringLiteral("tbMatricole"))),
                    {matricola.trimmed()})
             .rows() > 0;
}

void ScriviMatricola(db::Connection& cn, const DatiMatricola& d) {
  const QString t = db::SafeName(QStringLiteral("tbMatricole"));
  const QString m = d.matricola.trimmed();
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbMatricole"), {QStringLiteral("CODICE")}, QStringLiteral("MATRICOLA = $1"), {m});
  // The serial number is the match, not CODICE: each row holding it gets the new values, and no
  // affected row means the serial is new and is inserted.
  const db::Result u = cn.execute(
      QStringLiteral("UPDATE %1 SET MATRICOLA = $1, MANUALE = $2, SCHEMA1 = $3, SCHEMA2 = $4 WHERE MATRICOLA = $1").arg(t),
      {m, d.manuale.trimmed(), d.schema1.trimmed(), d.schema2.trimmed()});
  if (u.affected() == 0)
    cn.execute(QStringLiteral("INSERT INTO %1 (MATRICOLA, MANUALE, SCHEMA1, SCHEMA2) VALUES ($1, $2, $3, $4)").arg(t),
               {m, d.manuale.trimmed(), d.schema1.trimmed(), d.schema2.trimmed()});
  tx.commit();
}

}  // namespace commesse
