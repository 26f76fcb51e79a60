/*
 * Keeps an article's warehouse row equal to the sums of its stock layers, and reports where stored
 * figures and sums disagree. Ricalc locks the warehouse row, sums the layers and writes the row
 * when it differs; on request it first removes empty layers and details, or also sums the
 * production commitments. ControllaStrati changes nothing and compares two levels: warehouse row
 * against layers, and layer against detail rows. Both get their table names from the functions at
 * the top, which put the warehouse suffix through TabellaDeposito.
 */
#include "stock/engine/MdSituaz.h"

#include <cmath>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;

namespace {

// Differences smaller than this are the rounding of sums of doubles.
constexpr double kTolleranza = 1e-6;

// The suffix becomes part of a table name, which an SQL parameter cannot carry, so it has to be
// checked before any statement is built with it.
QString tabella(const ContestoDitta& ditta, const QString& radice, const QString& suffisso) {
  // TabellaDeposito refuses a suffix that is no warehouse number.
  return proposta::TabellaArticoli(ditta, TabellaDeposito(radice, suffisso));
}

double comeNumero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

}  // namespace

QString TabellaStrati(const ContestoDitta& ditta, const QString& suffisso) {
  return tabella(ditta, QStringLiteral("tbSituaz"), suffisso);
}
QString TabellaContatori(const ContestoDitta& ditta, const QString& suffisso) {
  return tabella(ditta, QStringLiteral("tbArt"), suffisso);
}
// Takes no suffix: details of different warehouses share this table, and statements on it must
// filter by RIFMAG where the warehouse matters.
QString TabellaDettaglioStrati(const ContestoDitta& ditta) { return proposta::TabellaArticoli(ditta, QStringLiteral("tbSituaz0")); }
// Commitments carry no warehouse here, so the QTAPROD total is per article, whatever suffix Ricalc
// is given.
QString TabellaImpegni(const ContestoDitta& ditta) { return proposta::TabellaArticoli(ditta, QStringLiteral("tbImpProd")); }

// Takes one of two paths with the same result for a plain recount: a batch when no option is set
// and no transaction is open, otherwise statement by statement in a transaction. The batch relies
// on being a transaction of its own, which it would not be inside the caller's.
EsitoRicalc Ricalc(db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long numero, const OpzioniRicalc& o) {
  const QString art = TabellaContatori(ditta, suffisso), sit = TabellaStrati(ditta, suffisso), det = TabellaDettaglioStrati(ditta);
  const QString catalogo = proposta::CatalogoArticoli(ditta);
  const QVariant n = qlonglong(numero);
  EsitoRicalc e;
  if (!o.svuota && !o.qtaProd && !cn.inTransaction()) {
    // The usual recount in one round trip: the statements of one batch outside a
    // transaction are one transaction of their own. The row first (a posting that
    // changes the layers changes this row too, so the sums read after the lock are
    // those of the postings committed before it), then the sums, then the row
    // written when it differs.
    const QString somme = QStringLiteral("SELECT COALESCE(SUM(QUANTITA), 0) AS q, COALESCE(SUM(ORDINATO), 0) AS o, "
                                         "COALESCE(SUM(IMPEGNATO), 0) AS i FROM %1 WHERE NUMERO = $1")
                              .arg(sit);
    db::Batch b(cn);
    b.add(QStringLiteral("SELECT QTAPROD FROM %1 WHERE NUMERO = $1 FOR UPDATE").arg(art), {n});
    // The final SELECT reads the sums from s, so they come back even when the UPDATE touches
    // nothing; the count from u tells whether it did. With 10 stored and layers of 6 and 5, q is
    // 11 and the count 1; a second run gives 11 and 0.
    b.add(QStringLiteral("WITH s AS (%2), u AS (UPDATE %1 a SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i FROM s "
                         "WHERE a.NUMERO = $1 AND (a.QUANTITA IS DISTINCT FROM s.q OR a.ORDINATO IS DISTINCT FROM s.o OR "
                         "a.IMPEGNATO IS DISTINCT FROM s.i) RETURNING 1) SELECT s.q, s.o, s.i, (SELECT count(*) FROM u) FROM s")
              .arg(art, somme),
          {n});
    const std::vector<db::Result> r = b.run();
    // Without a warehouse row the sums are ignored, even if layers exist, and trovato is not set.
    if (r[0].rows() == 0) return e;
    e.trovato = true;
    e.quantita = r[1].value(0, 0).toDouble();
    e.ordinato = r[1].value(0, 1).toDouble();
    e.impegnato = r[1].value(0, 2).toDouble();
    // Taken from the locked row as stored; this path does not sum the commitments.
    e.qtaProd = comeNumero(r[0].value(0, 0));
    e.scritto = r[1].value(0, 3).toLongLong() > 0;
    return e;
  }
  db::Transaction tx(cn);
  // The row first: a posting that changes the layers changes this row too, so the
  // sums read after the lock are those of the postings committed before it.
  const db::Result riga =
      cn.execute(QStringLiteral("SELECT QUANTITA, ORDINATO, IMPEGNATO, QTAPROD FROM %1 WHERE NUMERO = $1 FOR UPDATE").arg(art), {n});
  if (riga.rows() == 0) {
    tx.commit();
    return e;
  }
  e.trovato = true;

  if (o.svuota) {
    // Detail rows at 0 and those of no layer, then the empty layers with their detail.
    const QString stratiArticolo = QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO = $2").arg(sit);
    // The placeholder is a parameter because the article number is $2 in the detail condition,
    // after the suffix, and $1 in the layer condition.
    const auto vuoti = [&](const char* param) {
      return QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO = %2 AND COALESCE(QUANTITA, 0) = 0 AND "
                            "COALESCE(ORDINATO, 0) = 0 AND COALESCE(IMPEGNATO, 0) = 0")
          .arg(sit, QLatin1String(param));
    };
    // Picks details at 0, details of any amount under an empty layer, and details of this article
    // whose layer is gone. With layer 7 empty and layer 8 holding 5, a detail of 3 under 7 goes, a
    // detail of 0 under 8 goes, and a detail of 2 under 8 stays.
    const QString dettagli = QStringLiteral("RIFMAG = $1 AND ((SQZ IN (%1) AND (QUANTITA = 0 OR SQZ IN (%2))) OR "
                                            "(NUMERO = $2 AND SQZ NOT IN (SELECT SQZ FROM %3)))")
                                 .arg(stratiArticolo, vuoti("$2"), sit);
    const QVariantList p{suffisso, n};
    BloccaRighe(cn, catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")}, dettagli, p);
    BloccaRighe(cn, catalogo, TabellaDeposito(QStringLiteral("tbSituaz"), suffisso), {QStringLiteral("SQZ")},
                QStringLiteral("SQZ IN (%1)").arg(vuoti("$1")), {n});
    // Details must go before the layers, because their condition looks the empty layers up in the
    // layer table. After the layers were deleted, a detail could be found only through its own
    // NUMERO.
    e.dettagliEliminati = int(cn.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(det) + dettagli, p).affected());
    e.stratiEliminati = int(cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ IN (%2)").arg(sit, vuoti("$1")), {n}).affected());
  }

  // The layers just deleted held zero or Null in all three columns, so the clean-up does not
  // change these sums.
  const db::Result s = cn.execute(QStringLiteral("SELECT COALESCE(SUM(QUANTITA), 0), COALESCE(SUM(ORDINATO), 0), "
                                                 "COALESCE(SUM(IMPEGNATO), 0) FROM %1 WHERE NUMERO = $1")
                                      .arg(sit),
                                  {n});
  e.quantita = s.value(0, 0).toDouble();
  e.ordinato = s.value(0, 1).toDouble();
  e.impegnato = s.value(0, 2).toDouble();
  QString set = QStringLiteral("QUANTITA = $2, ORDINATO = $3, IMPEGNATO = $4");
  QString diverso = QStringLiteral("QUANTITA IS DISTINCT FROM $2 OR ORDINATO IS DISTINCT FROM $3 OR IMPEGNATO IS DISTINCT FROM $4");
  QVariantList p{n, e.quantita, e.ordinato, e.impegnato};
  // The two texts and the parameter list grow together: $5 may appear only when its value is
  // appended.
  if (o.qtaProd) {
    e.qtaProd = cn.execute(QStringLiteral("SELECT COALESCE(SUM(QTAPROD), 0) FROM %1 WHERE NUMERO = $1").arg(TabellaImpegni(ditta)), {n})
                    .value(0, 0)
                    .toDouble();
    set += QStringLiteral(", QTAPROD = $5");
    diverso += QStringLiteral(" OR QTAPROD IS DISTINCT FROM $5");
    p.append(e.qtaProd);
  } else {
    e.qtaProd = comeNumero(riga.value(0, 3));
  }
  // IS DISTINCT FROM also catches a stored Null, which a plain comparison would skip, and replaces
  // it with the sum. The test is exact, without kTolleranza, so even a rounding difference is
  // rewritten. When nothing differs no row is updated and scritto is false.
  e.scritto = cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO = $1 AND (%3)").arg(art, set, diverso), p).affected() > 0;
  tx.commit();
  return e;
}

// Takes no locks and opens no transaction. A numero of 0 or less checks the whole warehouse; an
// empty result means that no difference was found.
QVector<RotturaStrati> ControllaStrati(db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long numero) {
  const QString art = TabellaContatori(ditta, suffisso), sit = TabellaStrati(ditta, suffisso), det = TabellaDettaglioStrati(ditta);
  QVector<RotturaStrati> rotture;
  const bool uno = numero > 0;
  const QString filtro = uno ? QStringLiteral(" WHERE NUMERO = $1") : QString();
  const QVariantList p1 = uno ? QVariantList{qlonglong(numero)} : QVariantList{};
  // Repeats in C++ the test of the WHERE clauses, with the same tolerance, to tell which column of
  // a returned row is at fault. A stored Null counts as different even when the sum is 0.
  const auto diversi = [](const QVariant& registrato, double somma) {
    return registrato.isNull() || std::fabs(registrato.toDouble() - somma) > kTolleranza;
  };

  // Invariant 1: every warehouse row against its layers, and layers without a row.
  const db::Result r1 = cn.execute(
      QStringLiteral("SELECT COALESCE(a.NUMERO, s.NUMERO), a.NUMERO IS NOT NULL, a.QUANTITA, a.ORDINATO, a.IMPEGNATO, "
                     "COALESCE(s.q, 0), COALESCE(s.o, 0), COALESCE(s.i, 0) "
                     "FROM (SELECT NUMERO, QUANTITA, ORDINATO, IMPEGNATO FROM %1%3) a "
                     "FULL JOIN (SELECT NUMERO, SUM(QUANTITA) AS q, SUM(ORDINATO) AS o, SUM(IMPEGNATO) AS i FROM %2%3 "
                     "GROUP BY NUMERO) s ON s.NUMERO = a.NUMERO "
                     "WHERE a.NUMERO IS NULL OR a.QUANTITA IS NULL OR a.ORDINATO IS NULL OR a.IMPEGNATO IS NULL "
                     "OR abs(a.QUANTITA - COALESCE(s.q, 0)) > %4 OR abs(a.ORDINATO - COALESCE(s.o, 0)) > %4 "
                     "OR abs(a.IMPEGNATO - COALESCE(s.i, 0)) > %4 ORDER BY 1")
          .arg(art, sit, filtro, QString::number(kTolleranza)),
      p1);
  // The order matches the SELECT: stored values from column 2, sums from column 5.
  static const char* colonne[] = {"QUANTITA", "ORDINATO", "IMPEGNATO"};
  for (int i = 0; i < r1.rows(); ++i) {
    const bool riga = r1.value(i, 1).toBool();
    for (int c = 0; c < 3; ++c) {
      const QVariant reg = riga ? r1.value(i, 2 + c) : QVariant();
      const double somma = r1.value(i, 5 + c).toDouble();
      // With stored 10, 0, 2 and sums 10, 0, 3 only IMPEGNATO is reported. Layers without a
      // warehouse row get an entry for all three columns, with registrato Null, even where the sum
      // is 0.
      if (riga && !diversi(reg, somma)) continue;
      RotturaStrati b;
      b.invariante = 1;
      b.numero = long(r1.value(i, 0).toLongLong());
      b.colonna = QLatin1String(colonne[c]);
      b.somma = somma;
      b.registrato = reg;
      rotture.append(b);
    }
  }

  // Invariant 3: every layer against its detail rows, and detail rows of no layer.
  const QString filtroDet = uno ? QStringLiteral(" AND (NUMERO = $2 OR SQZ IN (SELECT SQZ FROM %1 WHERE NUMERO = $2))").arg(sit)
                                : QString();
  const QString filtroStrati = uno ? QStringLiteral(" WHERE NUMERO = $2") : QString();
  // The suffix is $1 here, which moves the article number to $2 in both filters.
  QVariantList p3{suffisso};
  if (uno) p3.append(qlonglong(numero));
  const db::Result r3 = cn.execute(
      QStringLiteral("SELECT COALESCE(l.NUMERO, d.NUMERO), COALESCE(l.SQZ, d.SQZ), l.SQZ IS NOT NULL, l.ORDINATO, l.IMPEGNATO, "
                     "COALESCE(d.f, 0), COALESCE(d.c, 0) "
                     "FROM (SELECT SQZ, NUMERO, ORDINATO, IMPEGNATO FROM %1%4) l "
                     "FULL JOIN (SELECT SQZ, MIN(NUMERO) AS NUMERO, SUM(QUANTITA) FILTER (WHERE TIPO = 'F') AS f, "
                     "SUM(QUANTITA) FILTER (WHERE TIPO = 'C') AS c FROM %2 WHERE RIFMAG = $1%3 GROUP BY SQZ) d "
                     "ON d.SQZ = l.SQZ "
                     "WHERE l.SQZ IS NULL OR l.ORDINATO IS NULL OR l.IMPEGNATO IS NULL "
                     "OR abs(l.ORDINATO - COALESCE(d.f, 0)) > %5 OR abs(l.IMPEGNATO - COALESCE(d.c, 0)) > %5 ORDER BY 1, 2")
          .arg(sit, det, filtroDet, filtroStrati, QString::number(kTolleranza)),
      p3);
  for (int i = 0; i < r3.rows(); ++i) {
    const bool strato = r3.value(i, 2).toBool();
    for (int c = 0; c < 2; ++c) {
      const QVariant reg = strato ? r3.value(i, 3 + c) : QVariant();
      const double somma = r3.value(i, 5 + c).toDouble();
      if (strato && !diversi(reg, somma)) continue;
      // Details without a layer are reported only for the kind that has an amount: a "C" total of
      // 4 and no "F" rows give one entry, IMPEGNATO with somma 4 and registrato Null.
      if (!strato && somma == 0) continue;
      RotturaStrati b;
      b.invariante = 3;
      b.numero = long(r3.value(i, 0).toLongLong());
      b.sqz = long(r3.value(i, 1).toLongLong());
      // The offset skips QUANTITA, which has no counterpart in the details: "F" rows are held
      // against ORDINATO and "C" rows against IMPEGNATO.
      b.colonna = QLatin1String(colonne[1 + c]);
      b.somma = somma;
      b.registrato = reg;
      rotture.append(b);
    }
  }
  return rotture;
}
