/*
 * Reads and writes the work centres and their customer rows. The list functions give statement
 * text with its parameters for the caller to open, while the others run on the given connection
 * and commit their own transaction where they write. CancellaCentro relies on SchedaDelCentro to
 * refuse a centre that a work sheet still names.
 */
#include "engineering/engine/MdCentri.h"

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/MdLock.h"
#include "engineering/engine/MdIngegneria.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

// The level is appended unchecked, so the caller keeps it within 1 to 10; level 10 gives
// "TIPOLAV10".
QString ColonnaTipo(int livello) { return QStringLiteral("TIPOLAV%1").arg(livello); }
QString ColonnaCosto(int livello) { return QStringLiteral("COSTOL%1").arg(livello); }

int AvvisoCentro(const QVariant& tipo1, const QVariant& costo1, const QVariant& unita) {
  // Later tests overwrite earlier ones: a centre without type 1 and without a unit reports 469,
  // not 467.
  int n = 0;
  if (tipo1.isNull() || tipo1.toString().trimmed().isEmpty()) n = 467;
  if (!costo1.isNull() && costo1.toDouble() == 0) n = 468;
  if (unita.isNull() || unita.toString().trimmed().isEmpty()) n = 469;
  return n;
}

CondizioneSql ElencoCentri(const QString& colonne) {
  return {QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbCC ORDER BY CODICE"), {}};
}

QVariant PrimoCentro(db::Connection& cn, bool perCodice, const QString& testo) {
  // The column is one of two fixed names, so it may be part of the statement text; the typed text
  // travels as a parameter.
  const QString column = perCodice ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION");
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbCC WHERE ") + ComeRicerca(column, QStringLiteral("$1")) +
                                      QStringLiteral(" ORDER BY CODICE LIMIT 1"),
                                  {ContieneLike(testo)});
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

CondizioneSql FiltroAnalitico(const QString& testo) { return {QStringLiteral("CODCONTO LIKE $1"), {InizioLike(testo)}}; }

QVariant SchedaDelCentro(db::Connection& cn, const QVariant& codice) {
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbFass WHERE CODICE_CC = $1 ORDER BY CODICE LIMIT 1"), {codice});
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

QVariant NuovoCentro(db::Connection& cn, const QString& unita) {
  db::Transaction tx(cn);
  // An empty unit is stored as NULL; AvvisoCentro treats both as missing.
  const QVariant code =
      cn.execute(QStringLiteral("INSERT INTO tbCC (UNITA_MIS1) VALUES ($1) RETURNING CODICE"), {unita.isEmpty() ? QVariant() : QVariant(unita)})
          .value(0, 0);
  tx.commit();
  return code;
}

EsitoCancCentro CancellaCentro(db::Connection& cn, const QVariant& codice) {
  EsitoCancCentro out;
  db::Transaction tx(cn);
  // Locked before the search for phases, so that the answer and the deletion concern the same
  // locked row.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbCC"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"), {codice});
  // A phase that names the centre keeps it; looked for under the centre's lock, in the
  // transaction that deletes it.
  out.scheda = SchedaDelCentro(cn, codice);
  if (!out.scheda.isNull()) {
    out.rifiuto = 466;
    return out;  // rolled back: nothing deleted
  }
  cn.execute(QStringLiteral("DELETE FROM tbCC WHERE CODICE = $1"), {codice});
  tx.commit();
  return out;
}

CondizioneSql RigheClientiCentro(const QVariant& centro) {
  return {QStringLiteral("SELECT * FROM tbCCSc WHERE CODICE = $1 ORDER BY SQZ"), {centro}};
}

// No row can match, yet the result still has every column of tbCCSc, so a grid can be set up from
// it.
CondizioneSql NessunaRigaCliente() { return {QStringLiteral("SELECT * FROM tbCCSc WHERE false"), {}}; }

QVariant NuovaRigaCliente(db::Connection& cn, const QVariant& centro) {
  db::Transaction tx(cn);
  const QVariant sqz = cn.execute(QStringLiteral("INSERT INTO tbCCSc (CODICE) VALUES ($1) RETURNING SQZ"), {centro}).value(0, 0);
  tx.commit();
  return sqz;
}

void CancellaRigaCliente(db::Connection& cn, const QVariant& sqz) { CancellaRiga(cn, QStringLiteral("tbCCSc"), QStringLiteral("SQZ"), sqz); }
