#include "stock/engine/MdImpArt.h"

#include "articles/engine/MdArticoli.h"
#include "platform/db/Connection.h"
#include "stock/engine/MdSituaz.h"

using namespace morvo;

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
  return r.rows() ? r.value(0, 0).toDouble() : 0;
}
