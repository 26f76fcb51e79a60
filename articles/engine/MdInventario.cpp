#include "articles/engine/MdInventario.h"

#include <QStringList>
#include <algorithm>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdLock.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// The numbers as one array value: one parameter, whatever the length of the list,
// joined as a set (unnest), never searched element by element (= ANY). Sent in the
// server's binary form of a bigint[] (a QByteArray parameter goes as binary): a list
// of the whole catalogue is neither written out as text nor parsed back.
QVariant comeArray(const QVector<long>& numeri) {
  QByteArray b;
  b.reserve(20 + numeri.size() * 12);
  const auto int32 = [&b](quint32 v) {
    const char c[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    b.append(c, 4);
  };
  int32(1);                    // dimensions
  int32(0);                    // no null elements
  int32(20);                   // element type: int8
  int32(quint32(numeri.size()));
  int32(1);                    // lower bound
  for (long n : numeri) {
    const quint64 v = quint64(qint64(n));
    int32(8);
    int32(quint32(v >> 32));
    int32(quint32(v));
  }
  return b;
}

// A list goes as a bitmap of its range when it names at least one number in this
// many of the range (the bitmap then takes at most this many bits a listed number,
// the array 64).
constexpr qint64 kDensitaMappa = 16;

QString tabellaVarie(const ContestoDitta& ditta, const QString& tabella) {
  return db::SafeName(ditta.nomeCatalogo(Db::Varie) + QLatin1Char('.') + tabella);
}

}  // namespace

TotaliInventario TotaliInventarioArticoli(db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso,
                                          const QVector<long>& numeri) {
  TotaliInventario t;
  if (numeri.isEmpty()) return t;
  // Each listed article counts once, however often the list names it.
  QVector<long> l = numeri;
  std::sort(l.begin(), l.end());
  l.erase(std::unique(l.begin(), l.end()), l.end());
  const QString sit = db::SafeName(TabellaDeposito(QStringLiteral("tbSituaz"), suffisso));
  // The value in decimal: each layer's quantity, factor and price by the digits they
  // are written with, not their binary neighbours' product.
  const QString somme = QStringLiteral(
      "SELECT COALESCE(SUM(s.QUANTITA), 0), "
      "COALESCE(SUM(CAST(s.QUANTITA AS numeric) * CAST(s.VALUTA AS numeric) * CAST(s.PREZZ_ACQU AS numeric)), 0) ");
  const qint64 primo = l.front(), ultimo = l.back();
  db::Result r;
  if (qint64(l.size()) * kDensitaMappa >= ultimo - primo + 1) {
    // A list that names a good share of the numbers of its range (the whole list of a
    // catalogue, or most of it) goes as a bitmap of that range, one bit a number: the
    // articles and their layers are then read once, in parallel, each article kept or
    // dropped by its bit as it is read, as the totals of every article would be read.
    // Joined as an array instead, every process of the parallel plan read the whole
    // list and the whole article table again.
    QByteArray bits(int((ultimo - primo) / 8 + 1), '\0');
    for (long n : l) {
      const qint64 k = n - primo;
      bits[int(k >> 3)] = char(quint8(bits[int(k >> 3)]) | (1u << (k & 7)));
    }
    r = cn.execute(somme + QStringLiteral("FROM tbArticoli a INNER JOIN %1 s ON s.NUMERO = a.NUMERO "
                                          "WHERE a.INVENTARIO = 1 AND s.QUANTITA <> 0 AND a.NUMERO BETWEEN $2::bigint AND $3::bigint "
                                          "AND CASE WHEN a.NUMERO BETWEEN $2::bigint AND $3::bigint "
                                          "THEN get_bit($1::bytea, a.NUMERO::bigint - $2::bigint) = 1 ELSE false END")
                               .arg(sit),
                   {bits, primo, ultimo});
  } else {
    // A sparse list: its numbers, joined with the articles by their key.
    r = cn.execute(somme + QStringLiteral("FROM unnest($1::bigint[]) AS l(NUMERO) INNER JOIN tbArticoli a ON a.NUMERO = l.NUMERO "
                                          "INNER JOIN %1 s ON s.NUMERO = a.NUMERO WHERE a.INVENTARIO = 1 AND s.QUANTITA <> 0")
                               .arg(sit),
                   {comeArray(l)});
  }
  t.quantita = r.value(0, 0).toDouble();
  t.valore = Denaro::DaCella(r, 0, 1).arrotondato(std::clamp(ditta.NumDec, 0, Denaro::kDecimali));
  return t;
}

int AggiornaDatiArticoli(db::Connection& cn, const ContestoDitta& ditta, const QVector<long>& numeri) {
  if (numeri.isEmpty()) return 0;
  const QVariantList p{comeArray(numeri)};
  const QString grp = tabellaVarie(ditta, QStringLiteral("tbGrpMrc")), iva = tabellaVarie(ditta, QStringLiteral("tbAlqIva")),
                mrc = tabellaVarie(ditta, QStringLiteral("tbMarche"));
  // What each listed article takes, Null where its source is missing: it then keeps
  // its own value.
  const QString nuovi =
      QStringLiteral(
          "SELECT x.NUMERO, g.CODICE_MRC IS NOT NULL AS GRP, COALESCE(g.PCPARTA, '') AS PCPARTA, "
          "COALESCE(g.PCPARTV, '') AS PCPARTV, g.TIPO, g.NOFATMLT, v1.CODICE_IVA IS NOT NULL AS IV1, "
          "v1.PERC_IVA AS PERC_IV1, v1.PERC_IND AS PERC_IN1, v.CODICE_IVA IS NOT NULL AS IVA, v.PERC_IVA, v.PERC_IND, "
          "m.CODICE IS NOT NULL AS MRC, m.CODICE_MARC "
          "FROM unnest($1::bigint[]) AS l(NUMERO) INNER JOIN tbArticoli x ON x.NUMERO = l.NUMERO "
          "LEFT JOIN %1 g ON x.CODICE_MRC > 0 AND g.CODICE_MRC = x.CODICE_MRC "
          "LEFT JOIN %2 v1 ON x.CODICE_IV1 > 0 AND v1.CODICE_IVA = x.CODICE_IV1 "
          "LEFT JOIN %2 v ON x.CODICE_IVA > 0 AND v.CODICE_IVA = x.CODICE_IVA "
          "LEFT JOIN %3 m ON x.CODICE_MARC > 0 AND m.CODICE = x.CODICE_MARC")
          .arg(grp, iva, mrc);
  const QString sql = QStringLiteral(
                          "WITH n AS (%1), d AS (SELECT n.*, "
                          "CASE WHEN n.GRP THEN n.PCPARTA ELSE a.PCPARTA END AS N_PCPARTA, "
                          "CASE WHEN n.GRP THEN n.PCPARTV ELSE a.PCPARTV END AS N_PCPARTV, "
                          "CASE WHEN n.GRP THEN n.TIPO ELSE a.CODICE_MRC1 END AS N_CODICE_MRC1, "
                          "CASE WHEN n.GRP THEN n.NOFATMLT ELSE a.NOFATMLT END AS N_NOFATMLT, "
                          "CASE WHEN n.IV1 THEN n.PERC_IV1 ELSE a.PERC_IV1 END AS N_PERC_IV1, "
                          "CASE WHEN n.IV1 THEN n.PERC_IN1 ELSE a.PERC_IN1 END AS N_PERC_IN1, "
                          "CASE WHEN n.IVA THEN n.PERC_IVA ELSE a.PERC_IVA END AS N_PERC_IVA, "
                          "CASE WHEN n.IVA THEN n.PERC_IND ELSE a.PERC_IND END AS N_PERC_IND, "
                          "CASE WHEN n.MRC THEN n.CODICE_MARC ELSE a.CODICE_MARC1 END AS N_CODICE_MARC1 "
                          "FROM n INNER JOIN tbArticoli a ON a.NUMERO = n.NUMERO WHERE n.GRP OR n.IV1 OR n.IVA OR n.MRC) "
                          "UPDATE tbArticoli a SET PCPARTA = d.N_PCPARTA, PCPARTV = d.N_PCPARTV, "
                          "CODICE_MRC1 = d.N_CODICE_MRC1, NOFATMLT = d.N_NOFATMLT, PERC_IV1 = d.N_PERC_IV1, "
                          "PERC_IN1 = d.N_PERC_IN1, PERC_IVA = d.N_PERC_IVA, PERC_IND = d.N_PERC_IND, "
                          "CODICE_MARC1 = d.N_CODICE_MARC1 FROM d WHERE a.NUMERO = d.NUMERO AND ("
                          "a.PCPARTA IS DISTINCT FROM d.N_PCPARTA OR a.PCPARTV IS DISTINCT FROM d.N_PCPARTV OR "
                          "a.CODICE_MRC1 IS DISTINCT FROM d.N_CODICE_MRC1 OR a.NOFATMLT IS DISTINCT FROM d.N_NOFATMLT OR "
                          "a.PERC_IV1 IS DISTINCT FROM d.N_PERC_IV1 OR a.PERC_IN1 IS DISTINCT FROM d.N_PERC_IN1 OR "
                          "a.PERC_IVA IS DISTINCT FROM d.N_PERC_IVA OR a.PERC_IND IS DISTINCT FROM d.N_PERC_IND OR "
                          "a.CODICE_MARC1 IS DISTINCT FROM d.N_CODICE_MARC1)")
                          .arg(nuovi);
  db::Transaction tx(cn);
  const QString catalogo = ditta.nomeCatalogo(Db::Articoli);
  // A list may hold more articles than the server's lock table: the held ones are
  // looked for instead of locked.
  if (AltreBloccate(cn))
    VerificaBloccate(cn, catalogo, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")},
                     QStringLiteral("NUMERO IN (SELECT unnest($1::bigint[]))"), p);
  const int n = int(cn.execute(sql, p).affected());
  tx.commit();
  return n;
}
