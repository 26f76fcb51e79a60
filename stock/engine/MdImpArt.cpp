/*
 * Builds the article list of the production commitments window as SQL text, with the searches over
 * it, and reads or rewrites single records. The list and search functions share one join of
 * articles and warehouse counters, so they give the same columns in the same order. Search values
 * travel beside the text as parameters, while table names and conditions are put into it.
 */
#include "stock/engine/MdImpArt.h"

#include "articles/engine/MdArticoli.h"
#include "platform/db/Connection.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdSituaz.h"

using namespace morvo;

// The inner join leaves out an article with no counter row in the chosen warehouse. The condition
// must bring its own leading " WHERE ", or be empty.
QString QueryElencoImpArt(const QString& suffisso, const QString& condizione, const QString& ordine) {
  const QString art = db::SafeName(TabellaDeposito(QStringLiteral("tbArt"), suffisso));
  return QStringLiteral("SELECT tbArticoli.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION, c.QUANTITA, c.ORDINATO, "
                        "c.IMPEGNATO, c.QTAPROD FROM tbArticoli INNER JOIN %1 c ON tbArticoli.NUMERO = c.NUMERO%2 ORDER BY %3")
      .arg(art, condizione, OrdineArticoli(ordine));
}

double RicontaQtaProd(db::Connection& cn, const ContestoDitta& ditta, long numero) {
  // The first warehouse's row keeps the total, whatever warehouse the list shows.
  const db::Result r = cn.execute(QStringLiteral("UPDATE %1 SET QTAPROD = (SELECT COALESCE(SUM(QTAPROD), 0) FROM %2 WHERE NUMERO = $1) "
                                                 "WHERE NUMERO = $1 RETURNING QTAPROD")
                                      .arg(TabellaContatori(ditta, QString()), TabellaImpegni(ditta)),
                                  {qlonglong(numero)});
  // No returned row means the article has no counter row: nothing was written, and the 0 looks the
  // same as a real total of 0.
  return r.rows() ? r.value(0, 0).toDouble() : 0;
}

QString QueryElencoImpegnati(bool conImpegno, const QString& ordine) {
  // The empty suffix picks the table where RicontaQtaProd keeps the total, so the QTAPROD filter
  // sees the recounted value.
  return QueryElencoImpArt(QString(), conImpegno ? QStringLiteral(" WHERE c.QTAPROD <> 0") : QString(), ordine);
}

CondizioneSql RicercaImpArt(bool codice, const QString& testo) {
  if (testo.isEmpty()) return CondizioneSql();
  if (codice) return CondizioneSql{ComeRicerca(QStringLiteral("tbArticoli.CODICE"), QStringLiteral("$1")), {ModelloLike(testo) + QLatin1Char('%')}};
  return ParoleDescrizione(testo, QStringLiteral("tbArticoli.DESCRIZION"));
}

CondizioneSql ElencoRicercaImpArt(const QString& suffisso, const CondizioneSql& ricerca, const QString& campo) {
  return CondizioneSql{QueryElencoImpArt(suffisso, ricerca.vuota() ? QString() : QStringLiteral(" WHERE ") + ricerca.sql, campo),
                       ricerca.params};
}

std::optional<QVariant> PrimoImpArt(db::Connection& cn, const QString& suffisso, const CondizioneSql& ricerca, const QString& campo) {
  // WHERE is added unconditionally, so the search must not be empty, unlike in
  // ElencoRicercaImpArt.
  const db::Result r =
      cn.execute(QueryElencoImpArt(suffisso, QStringLiteral(" WHERE ") + ricerca.sql, campo) + QStringLiteral(" LIMIT 1"), ricerca.params);
  if (r.rows() == 0) return std::nullopt;
  return r.value(0, 0);
}

// LIMIT 0 returns the columns without rows.
CondizioneSql ImpegniVuotiImpArt() { return CondizioneSql{QStringLiteral("SELECT * FROM tbImpProd LIMIT 0"), {}}; }

CondizioneSql SchedaImpArt(long numero) {
  return CondizioneSql{QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numero)}};
}

std::optional<OrdineImpArt> LeggiOrdineImpArt(db::Connection& cn, qlonglong ordine) {
  const db::Result r = cn.execute(QStringLiteral("SELECT NUMERO, NUMERO_DOC, EVASO, DATA, DATACONS, CODICE_CF, NOMIN_CF, NOTE "
                                                 "FROM tbMovOC WHERE NUMERO_DOC = $1"),
                                  {ordine});
  if (r.rows() == 0) return std::nullopt;
  // Filled by position: the SELECT columns must keep the order of the struct's fields.
  return OrdineImpArt{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4), r.text(0, 5), r.text(0, 6), r.text(0, 7)};
}
