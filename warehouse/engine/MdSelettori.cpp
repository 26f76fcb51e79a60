/*
 * Reads a year's books from that year's own table and words them with the warehouse formatter.
 */
#include "warehouse/engine/MdSelettori.h"

#include "articles/engine/MdArticoli.h"

using namespace morvo;

// A table name cannot be a bound parameter, so SafeName must check it before it joins the text.
QVector<Bollettario> BollettariAnno(db::Connection& cn, const QString& anno) {
  const QString table = db::SafeName(QStringLiteral("tbBol") + anno);
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE, TIPO FROM %1 ORDER BY CODICE").arg(table));
  QVector<Bollettario> out;
  out.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) out.append(Bollettario{r.value(i, 0).toInt(), r.text(i, 1)});
  return out;
}

// A change to VoceDeposito changes these entries too.
QString VoceBollettario(const Bollettario& b) { return VoceDeposito(Deposito{b.codice, b.tipo}); }
