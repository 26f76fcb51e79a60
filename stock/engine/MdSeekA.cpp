#include "stock/engine/MdSeekA.h"

#include <QRegularExpression>
#include <cmath>

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

bool numeroTra(const QString& code, std::initializer_list<int> l) {
  const QString c = code.trimmed();
  if (c.isEmpty() || c.startsWith(QLatin1Char('0'))) return false;
  bool ok = false;
  const int n = c.toInt(&ok);
  if (!ok) return false;
  for (int x : l)
    if (x == n) return true;
  return false;
}

}  // namespace

bool CodiceSeekATra(const QString& code, std::initializer_list<const char*> codes) {
  const QString c = code.trimmed();
  for (const char* x : codes)
    if (c == QLatin1String(x)) return true;
  return false;
}

bool SoloSceltaSeekA(const QString& code) { return numeroTra(code, {55, 56, 66, 67, 155, 156, 157, 606}); }

bool CodiceDocumentoSeekA(const QString& code) {
  if (code.trimmed() == QLatin1String("0")) return true;
  return numeroTra(code, {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 33, 36, 37, 38, 60, 602, 3000, 3001, 4000, 40000});
}

bool CodiceNascondiSeekA(const QString& code) {
  return CodiceSeekATra(code, {"00", "000"}) ||
         numeroTra(code, {57, 58, 68, 601, 999, 2003, 2010, 2020, 3100, 3500, 8000});
}

bool SoloDistintaSeekA(const QString& code) {
  return CodiceSeekATra(code, {"000"}) || numeroTra(code, {400, 402, 403, 2000, 2003, 2020});
}

// ---- Searches -----------------------------------------------------------------------

QString ModelloLike(const QString& typed) {
  QString p;
  p.reserve(typed.size() + 4);
  for (QChar ch : typed) {
    if (ch == QLatin1Char('*') || ch == QLatin1Char('%'))
      p += QLatin1Char('%');
    else if (ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
      p += QLatin1Char('\\') + QString(ch);
    else
      p += ch;
  }
  return p;
}

bool HaJolly(const QString& typed) { return typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('%')); }

QString SpostaParametri(const QString& sql, int offset) {
  if (offset == 0) return sql;
  static const QRegularExpression re(QStringLiteral("\\$(\\d+)"));
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(sql);
  while (it.hasNext()) {
    const auto m = it.next();
    out += sql.mid(last, m.capturedStart() - last);
    out += QLatin1Char('$') + QString::number(m.captured(1).toInt() + offset);
    last = m.capturedEnd();
  }
  out += sql.mid(last);
  return out;
}

CondizioneSql Unisci(const CondizioneSql& a, const QString& joiner, const CondizioneSql& b) {
  CondizioneSql r;
  if (a.vuota()) {
    r.sql = b.sql;
    r.params = b.params;
    return r;
  }
  if (b.vuota()) return a;
  r.sql = a.sql + joiner + SpostaParametri(b.sql, int(a.params.size()));
  r.params = a.params + b.params;
  return r;
}

CondizioneSql ParoleDescrizione(const QString& typed, const QString& column, int first) {
  CondizioneSql c;
  const QString s = typed.trimmed();
  const QString col = db::SafeColumn(column);
  QStringList words;
  const qsizetype sp = s.indexOf(QLatin1Char(' '));
  if (sp < 0) {
    words << s;
  } else {
    words << s.left(sp);
    const qsizetype sp2 = s.indexOf(QLatin1Char(' '), sp + 1);
    if (sp2 < 0) {
      words << s.mid(sp + 1);
    } else {
      words << s.mid(sp + 1, sp2 - sp - 1) << s.mid(sp2 + 1);
    }
  }
  QStringList parts;
  for (const QString& w : words) {
    const QString t = w.trimmed();
    if (t.isEmpty()) continue;
    c.params << QLatin1Char('%') + ModelloLike(t) + QLatin1Char('%');
    parts << col + QStringLiteral(" LIKE $%1").arg(first + int(c.params.size()) - 1);
  }
  c.sql = parts.join(QStringLiteral(" AND "));
  return c;
}

QString SqlElencoSeekA(const QString& columns, const QString& suffix, const QString& tail) {
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), suffix);
  return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbArticoli INNER JOIN ") + t +
         QStringLiteral(" ON tbArticoli.NUMERO = ") + t + QStringLiteral(".NUMERO") + tail;
}

CondizioneSql SqlCodicePiuLungo(const QString& typed, const QString& suffix, const QString& order, const QString& columns) {
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), suffix);
  const QString join = QStringLiteral("tbArticoli INNER JOIN ") + t + QStringLiteral(" ON tbArticoli.NUMERO = ") + t +
                       QStringLiteral(".NUMERO");
  const QString code = Minuscolo(QStringLiteral("CODICE"));
  const QString text = typed.trimmed();
  // The article chosen (s) comes back as a row of the list, with the length of the
  // beginning that found it.
  const QString lista = QStringLiteral(" SELECT ") + columns + QStringLiteral(", (SELECT k FROM s) AS K_PREFISSO FROM ") + join +
                        QStringLiteral(" WHERE tbArticoli.NUMERO = (SELECT NUMERO FROM s)");
  CondizioneSql c;
  if (!HaJolly(text)) {
    // The longest beginning of the text that begins a code is shared with the code
    // next to the text in the order of the code index, on one side or the other: two
    // index probes find its length k. The articles of that beginning are read by a
    // range of the same index, and the first in the list's order is taken.
    c.sql = QStringLiteral(
                "WITH n AS ((SELECT %1 AS c FROM %2 WHERE %1 ~>=~ lower($1::text) ORDER BY %1 USING ~<~ LIMIT 1) "
                "UNION ALL (SELECT %1 FROM %2 WHERE %1 ~<~ lower($1::text) ORDER BY %1 USING ~>~ LIMIT 1)), "
                "k AS (SELECT coalesce(max(i), 0) AS k FROM n, generate_series(1, length($1::text)) AS i "
                "WHERE left(n.c, i) = left(lower($1::text), i)), "
                "p AS (SELECT k, left(lower($1::text), k) AS p FROM k WHERE k > 0), "
                "m AS MATERIALIZED (SELECT tbArticoli.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION FROM %2 "
                "WHERE %1 ~>=~ (SELECT p FROM p) AND %1 ~<=~ (SELECT p || chr(1114111) FROM p) "
                "AND starts_with(%1, (SELECT p FROM p))), "
                "s AS (SELECT tbArticoli.NUMERO, (SELECT k FROM p) AS k FROM m AS tbArticoli ORDER BY %3 LIMIT 1)")
                .arg(code, join, order) +
            lista;
    c.params << text;
    return c;
  }
  // With wildcards each beginning is its own pattern, the longest tried first.
  QStringList rows;
  for (qsizetype n = text.size(); n >= 1; --n) {
    c.params << ModelloLike(text.left(n)) + QLatin1Char('%');
    rows << QStringLiteral("($%1::text, %2)").arg(c.params.size()).arg(n);
  }
  c.sql = QStringLiteral(
              "WITH s AS (SELECT a.NUMERO, p.k FROM (VALUES %1) AS p(pat, k) "
              "CROSS JOIN LATERAL (SELECT tbArticoli.NUMERO FROM %2 WHERE %3 LIKE lower(p.pat) "
              "ORDER BY %4 LIMIT 1) a ORDER BY p.k DESC LIMIT 1)")
              .arg(rows.join(QStringLiteral(", ")), join, code, order) +
          lista;
  return c;
}

// ---- The side of a line ----------------------------------------------------------------

LatoRiga::LatoRiga(const QVariant& tipoCaus, const QVariant& clfrCaus)
    : tipo(tipoCaus.toString().trimmed().toUpper()), clfr(clfrCaus.toString().trimmed().toUpper()) {}

bool LatoRiga::ordineFornitore() const { return tipo == QLatin1String("X") && clfr == QLatin1String("F"); }
bool LatoRiga::caricoOrdineFornitore() const { return tipo == QLatin1String("C") || ordineFornitore(); }
bool LatoRiga::acquisto() const { return (tipo == QLatin1String("C") && clfr != QLatin1String("C")) || ordineFornitore(); }
bool LatoRiga::senzaAvvisoDisponibilita() const {
  return tipo == QLatin1String("C") || tipo == QLatin1String("P") || ordineFornitore();
}

// ---- Quantities ------------------------------------------------------------------------

bool FuoriConfezione(double quantity, double pack) {
  if (!(pack > 0)) return false;
  if (quantity < pack) return true;
  const double r = quantity / pack;
  return std::fabs(r - std::round(r)) > 1e-9;
}

double MoltiplicatoreUnita(const QVariant& fattmoltp) {
  const double f = fattmoltp.isNull() ? 0 : fattmoltp.toDouble();
  if (!(f > 0)) return 1;
  return f > 1 ? 1 / f : f;
}

QString LottoAutomatico(const QString& dataLav, const QTime& now) {
  const double secs = now.msecsSinceStartOfDay() / 1000.0;
  return dataLav + QString::number(qRound64(secs));
}

RiferimentoCarico RiferimentoDocCarico(const QString& code, const QVariant& fattforn) {
  RiferimentoCarico r;
  const QString c = code.trimmed();
  const bool otto = c == QLatin1String("8"), undici = c == QLatin1String("11");
  const QString f = fattforn.isNull() ? QString() : fattforn.toString().trimmed();
  if ((!otto && !undici) || f.isEmpty()) return r;
  const QString prefix = otto ? QStringLiteral("D") : QStringLiteral("F");
  const bool prefixed = f.startsWith(prefix, Qt::CaseInsensitive);
  if (undici || (otto && prefixed)) {
    r.testo = (prefixed ? f : prefix + f).trimmed();
    r.sblocca = true;
  }
  return r;
}

int IndiceListino(const QString& label2) {
  // Its second and third characters are the list number ("(3°)", "(10°)").
  const double n = Val(label2.mid(1, 2));
  if (n < 1 || n > 10) return -1;
  return int(n) - 1;
}

QString EtichettaListino(const QString& entry, bool ricarScon) {
  const QString n = entry.trimmed() == QLatin1String("0") ? QStringLiteral("10") : entry.trimmed();
  return QLatin1Char('(') + n + QStringLiteral("°) ") + DizionMsg(ricarScon ? 1114 : 1116);
}
