/*
 * Reads an article's variant lists, decides whether a line gets the variant grid and sums the free
 * stock behind its filled cells. The reads run on the caller's connection and take no locks of
 * their own, so the free stock is a figure of the moment. NomiVariantiRiga looks up the article's
 * VARVAR mark itself before it goes through LeggiVarianti, whose other callers pass that mark in.
 */
#include "stock/engine/MdVarianti.h"

#include "platform/db/Connection.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using proposta::Codice;
using proposta::Numero;

namespace {

QStringList lista(db::Connection& cn, const QString& sql, const QVariantList& params) {
  QStringList out;
  const db::Result r = cn.execute(sql, params);
  // A Null name stays in the list as an empty string, so positions still match the rows read.
  for (int i = 0; i < r.rows(); ++i) out.append(r.isNull(i, 0) ? QString() : r.text(i, 0));
  return out;
}

}  // namespace

ListeVarianti LeggiVarianti(db::Connection& cn, const QVariant& numero, bool varvar) {
  ListeVarianti l;
  if (varvar) {
    l.prima = lista(cn, QStringLiteral("SELECT XXX FROM %1 ORDER BY ORD, XXX").arg(db::SafeName(QStringLiteral("varie.tbVarianti"))), {});
    l.seconda = lista(cn, QStringLiteral("SELECT XXX FROM %1 ORDER BY ORD, XXX").arg(db::SafeName(QStringLiteral("varie.tbVarianti1"))), {});
  } else {
    l.prima = lista(cn, QStringLiteral("SELECT VAR FROM tbVarianti WHERE NUMERO = $1 ORDER BY ORD, VAR"), {numero});
    l.seconda = lista(cn, QStringLiteral("SELECT VAR FROM tbVarianti1 WHERE NUMERO = $1 ORDER BY ORD, VAR"), {numero});
  }
  return l;
}

bool GrigliaVoluta(int cnfVarSet, bool cnfCarScar, int varianti, const QString& tipoCaus, const QString& clfrCaus,
                   const QString& codice) {
  if (cnfVarSet >= 2 || varianti == 0) return false;
  const int code = Codice(codice);
  if (code == 401 || code == 402) return false;
  return cnfCarScar || LatoRiga(tipoCaus, clfrCaus).caricoOrdineFornitore();
}

double LiberaVarianti(db::Connection& cn, const QString& vrf8, const QVariant& numero, const QVector<VarianteRiga>& piene,
                      bool conSeconda, bool varvarqta) {
  const QString table = db::SafeName(QStringLiteral("tbSituaz") + vrf8);
  const QString base = QStringLiteral("SELECT COALESCE(SUM(QUANTITA - IMPEGNATO), 0) FROM %1 WHERE NUMERO = $1").arg(table);
  double free = 0;
  // Each cell adds its own sum, so a variant given twice counts twice. For one cell, layers of 10
  // with 4 committed and 5 with 5 committed add 6.
  for (const VarianteRiga& c : piene) {
    if (varvarqta) {
      free += Numero(cn.execute(base, {numero}).value(0, 0));
      // The whole stock does not depend on the cell, so one pass is enough; with no filled cell
      // the result is still 0.
      break;
    }
    // Trailing blanks and case are ignored on the layer's side: a stored "RED  " matches "red".
    QString sql = base + QStringLiteral(" AND CAST(rtrim(VAR) AS citext) = $2");
    QVariantList params{numero, c.var};
    if (conSeconda) {
      sql += QStringLiteral(" AND CAST(rtrim(VAR1) AS citext) = $3");
      params.append(c.var1);
    }
    free += Numero(cn.execute(sql, params).value(0, 0));
  }
  return free;
}

bool NomiVariantiRiga(db::Connection& cn, const QVariant& numero, int quanti, QStringList& nomi) {
  nomi.clear();
  const db::Result a = cn.execute(QStringLiteral("SELECT VARVAR FROM tbArticoli WHERE NUMERO = $1"), {numero});
  if (a.rows() == 0) return false;
  // True says only that the article exists: a short list gives fewer than `quanti` names, or none.
  nomi = LeggiVarianti(cn, numero, a.value(0, 0).toInt() != 0).prima.mid(0, quanti);
  return true;
}
