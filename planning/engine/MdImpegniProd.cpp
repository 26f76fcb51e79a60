#include "planning/engine/MdImpegniProd.h"

#include <QDate>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "platform/db/Connection.h"

using namespace morvo;

namespace {

double num(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? 0.0 : v.toDouble(); }

QString tabella(const ContestoDitta& d, Db db, const char* nome) {
  return d.catalogo(db).schema() + QLatin1Char('.') + QLatin1String(nome);
}

// The working date as a date: six digits in the company's order.
QDate dataLavoro(const ContestoDitta& d) {
  const QString t = d.DataLav.trimmed();
  if (t.size() != 6) return QDate::currentDate();
  const int a = t.left(2).toInt(), b = t.mid(2, 2).toInt(), y = 2000 + t.right(2).toInt();
  const bool us = d.FmtData.compare(QLatin1String("mmddyy"), Qt::CaseInsensitive) == 0;
  const QDate x = us ? QDate(y, a, b) : QDate(y, b, a);
  return x.isValid() ? x : QDate::currentDate();
}

struct Fonte {
  QString tipo;  // "C" a load, "L" a launch
  qlonglong rif = 0;
  double quantita = 0;
};

struct Impegno {
  qlonglong sqz = 0;  // 0: a new row
  double qta = 0;
  bool cambiato = false, tolto = false;
};

}  // namespace

void ElabSitProdDC(db::Connection& cn, const ContestoDitta& d, const QString& tipo, long numero, long articolo, double quantita,
                   bool assieme) {
  const QString imp = db::SafeName(tabella(d, Db::Articoli, "tbImpProd"));
  if (!cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(imp)).value(0, 0).toBool()) return;
  const bool commessa = tipo.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;

  QList<Fonte> fonti;
  // Loads are of a product; a job order has none of its own.
  if (!commessa) {
    const db::Result c =
        cn.execute(QStringLiteral("SELECT p.CODICE, pp.QUANTITA FROM %1 pp JOIN %2 p ON pp.CODICE = p.CODICE "
                                  "WHERE COALESCE(p.RUNDOC, 0) = 0 AND pp.NUMERO = $1 ORDER BY pp.SQZ")
                       .arg(db::SafeName(tabella(d, Db::Articoli, "tbCarPP")), db::SafeName(tabella(d, Db::Articoli, "tbCarP"))),
                   {qlonglong(numero)});
    for (int i = 0; i < c.rows(); ++i) fonti.append({QStringLiteral("C"), c.value(i, 0).toLongLong(), num(c.value(i, 1))});
  }
  const QString lanc = tabella(d, Db::Produz, "tbLanc"), lancc = tabella(d, Db::Produz, "tbLancc");
  if (cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL AND to_regclass($2) IS NOT NULL"),
                 {db::CheckedTableName(lanc), db::CheckedTableName(lancc)})
          .value(0, 0)
          .toBool()) {
    const db::Result l = cn.execute(QStringLiteral("SELECT l.CODLANC, c.QUANTITA FROM %1 c JOIN %2 l ON c.CODLANC = l.CODLANC "
                                                   "WHERE COALESCE(l.CARCOMP, 0) = 0 AND c.%3 = $1 ORDER BY c.SQZ")
                                        .arg(db::SafeName(lancc), db::SafeName(lanc),
                                             commessa ? QStringLiteral("RIFCOMM") : QStringLiteral("NUMERO")),
                                    {qlonglong(numero)});
    for (int i = 0; i < l.rows(); ++i) fonti.append({QStringLiteral("L"), l.value(i, 0).toLongLong(), num(l.value(i, 1))});
  }
  if (fonti.isEmpty()) return;

  // What is committed: the article, or the components of its bill of materials.
  QList<QPair<qlonglong, double>> parti;
  if (assieme) {
    const db::Result b = cn.execute(QStringLiteral("SELECT NUMERO1, QUANTITA FROM %1 WHERE NUMERO = $1 "
                                                   "AND (DATA2 IS NULL OR btrim(DATA2) = '') ORDER BY SQZ")
                                        .arg(db::SafeName(tabella(d, Db::Articoli, "tbDistt"))),
                                    {qlonglong(articolo)});
    for (int i = 0; i < b.rows(); ++i) parti.append({b.value(i, 0).toLongLong(), num(b.value(i, 1))});
  } else {
    parti.append({qlonglong(articolo), 1.0});
  }
  if (parti.isEmpty()) return;
  QVector<qlonglong> numeri;
  for (const auto& p : parti)
    if (!numeri.contains(p.first)) numeri.append(p.first);

  const QString art = db::SafeName(tabella(d, Db::Articoli, "tbArt"));
  QHash<qlonglong, double> scorta;
  {
    const db::Result s =
        cn.execute(QStringLiteral("SELECT NUMERO, QTAPROD FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) ORDER BY NUMERO FOR UPDATE")
                       .arg(art),
                   {db::ArrayText(numeri)});
    for (int i = 0; i < s.rows(); ++i) scorta.insert(s.value(i, 0).toLongLong(), num(s.value(i, 1)));
  }
  const auto chiave = [](qlonglong n, const QString& t, qlonglong rif) { return QStringLiteral("%1|%2|%3").arg(n).arg(t).arg(rif); };
  QHash<QString, Impegno> impegni;
  QStringList ordine;
  {
    const db::Result r = cn.execute(QStringLiteral("SELECT SQZ, NUMERO, TIPO, RIFLANCCAR, QTAPROD FROM %1 "
                                                   "WHERE NUMERO = ANY(CAST($1 AS integer[])) ORDER BY SQZ FOR UPDATE")
                                        .arg(imp),
                                    {db::ArrayText(numeri)});
    for (int i = 0; i < r.rows(); ++i) {
      const QString k = chiave(r.value(i, 1).toLongLong(), r.text(i, 2).trimmed().toUpper(), r.value(i, 3).toLongLong());
      if (impegni.contains(k)) continue;  // the first row found is the one used
      impegni.insert(k, {r.value(i, 0).toLongLong(), num(r.value(i, 4))});
      ordine.append(k);
    }
  }
  QHash<qlonglong, bool> scortaCambiata;
  for (const Fonte& f : fonti) {
    for (const auto& [n, fattore] : parti) {
      if (!scorta.contains(n)) continue;  // no stock record: no commitment
      const double delta = quantita * f.quantita * fattore;
      const QString k = chiave(n, f.tipo, f.rif);
      auto it = impegni.find(k);
      if (quantita >= 0) {
        if (it == impegni.end() || it->tolto) {
          it = impegni.insert(k, Impegno{});
          ordine.append(k);
        }
        it->qta += delta;
        it->cambiato = true;
        scorta[n] += delta;
        scortaCambiata[n] = true;
      } else {
        if (it == impegni.end() || it->tolto) continue;
        const double via = std::fabs(delta);
        const double tolta = std::min(via, it->qta);
        if (via >= it->qta)
          it->tolto = true;
        else
          it->qta -= via;
        it->cambiato = true;
        scorta[n] = std::max(0.0, scorta[n] - tolta);
        scortaCambiata[n] = true;
      }
    }
  }

  QVector<qlonglong> via, cambiati;
  QVector<double> qCambiate;
  QVector<qlonglong> nNum, nRif;
  QStringList nTipo;
  QVector<double> nQ;
  for (const QString& k : ordine) {
    const Impegno& x = impegni[k];
    if (!x.cambiato) continue;
    if (x.tolto) {
      if (x.sqz) via.append(x.sqz);
      continue;
    }
    if (x.sqz) {
      cambiati.append(x.sqz);
      qCambiate.append(x.qta);
    } else {
      const QStringList p = k.split(QLatin1Char('|'));
      nNum.append(p[0].toLongLong());
      nTipo.append(p[1]);
      nRif.append(p[2].toLongLong());
      nQ.append(x.qta);
    }
  }
  const QString oggi = dataLavoro(d).toString(Qt::ISODate);
  const auto reali = [](const QVector<double>& v) {
    QStringList s;
    for (double x : v) s.append(QString::number(x, 'g', 17));
    return QStringLiteral("{") + s.join(QLatin1Char(',')) + QLatin1Char('}');
  };
  db::Batch b(cn);
  if (!via.isEmpty()) b.add(QStringLiteral("DELETE FROM %1 WHERE SQZ = ANY(CAST($1 AS integer[]))").arg(imp), {db::ArrayText(via)});
  if (!cambiati.isEmpty())
    b.add(QStringLiteral("UPDATE %1 i SET QTAPROD = v.q, DATAIMP = CASE WHEN $3 THEN CAST($4 AS date) ELSE i.DATAIMP END, "
                         "DATACONS = CASE WHEN $3 THEN CAST($4 AS date) ELSE i.DATACONS END "
                         "FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[])) AS v(s, q) WHERE i.SQZ = v.s")
              .arg(imp),
          {db::ArrayText(cambiati), reali(qCambiate), quantita >= 0, oggi});
  if (!nNum.isEmpty())
    b.add(QStringLiteral("INSERT INTO %1 (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, DATAIMP, DATACONS, QTAPROD) "
                         "SELECT n, t, r, 0, CAST($5 AS date), CAST($5 AS date), q FROM unnest(CAST($1 AS integer[]), "
                         "CAST($2 AS text[]), CAST($3 AS integer[]), CAST($4 AS float8[])) WITH ORDINALITY AS v(n, t, r, q, o) ORDER BY o")
              .arg(imp),
          {db::ArrayText(nNum), db::ArrayText(nTipo), db::ArrayText(nRif), reali(nQ), oggi});
  QVector<qlonglong> sNum;
  QVector<double> sQ;
  for (auto it = scortaCambiata.cbegin(); it != scortaCambiata.cend(); ++it) {
    sNum.append(it.key());
    sQ.append(scorta.value(it.key()));
  }
  if (!sNum.isEmpty())
    b.add(QStringLiteral("UPDATE %1 a SET QTAPROD = v.q FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[])) AS v(n, q) "
                         "WHERE a.NUMERO = v.n")
              .arg(art),
          {db::ArrayText(sNum), reali(sQ)});
  if (!b.empty()) b.run();
}
