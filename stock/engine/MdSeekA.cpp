/*
 * Turns company settings, a caller code and typed text into SQL statements with positional
 * parameters, and decides the small numeric and text rules of a stock line. In the column
 * searches, condizioneColonna makes the condition, with ModelloLike preparing the pattern;
 * SqlElencoSeekA wraps it in the join with the suffix's table, and filter, order and limit follow
 * as plain text. The statement text and its parameter list travel together in a CondizioneSql, so
 * whoever appends a value must number its placeholder to match. ArticoloCodiceFornitore,
 * HaDistintaBase and LeggiFormulaQta run their query themselves on the connection they are given.
 * ElencoColonnaSeekA, PrimaSchermataSeekA and SchermataColonnaSeekA depend on one another and must
 * agree on condition, order and parameters.
 */
#include "stock/engine/MdSeekA.h"

#include <QRegularExpression>
#include <cmath>

#include "articles/engine/MdArticoli.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdTotRiga.h"

using namespace morvo;

namespace {

bool numeroTra(const QString& code, std::initializer_list<int> l) {
  const QString c = code.trimmed();
  // A leading zero is refused so that "055" is not taken for 55. It also means "0", "00" and "000"
  // can never match here; the callers that accept them compare them as text.
  if (c.isEmpty() || c.startsWith(QLatin1Char('0'))) return false;
  bool ok = false;
  const int n = c.toInt(&ok);
  if (!ok) return false;
  for (int x : l)
    if (x == n) return true;
  return false;
}

}  // namespace

// Compares whole texts, case included, so "0", "00" and "000" stay three different codes.
bool CodiceSeekATra(const QString& code, std::initializer_list<const char*> codes) {
  const QString c = code.trimmed();
  for (const char* x : codes)
    if (c == QLatin1String(x)) return true;
  return false;
}

bool SoloSceltaSeekA(const QString& code) { return numeroTra(code, {55, 56, 66, 67, 155, 156, 157, 606}); }

bool CodiceDocumentoSeekA(const QString& code) {
  // Code 0 needs its own test because numeroTra refuses anything that begins with a zero.
  if (code.trimmed() == QLatin1String("0")) return true;
  return numeroTra(code, {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 33, 36, 37, 38, 60, 602, 3000, 3001, 4000, 40000});
}

bool CodiceNascondiSeekA(const QString& code) {
  return CodiceSeekATra(code, {"00", "000"}) ||
         numeroTra(code, {57, 58, 68, 601, 999, 2003, 2010, 2020, 3100, 3500, 8000});
}

// These codes may belong to another group as well: "000", 2003 and 2020 are also in
// CodiceNascondiSeekA, so the groups are not exclusive.
bool SoloDistintaSeekA(const QString& code) {
  return CodiceSeekATra(code, {"000"}) || numeroTra(code, {400, 402, 403, 2000, 2003, 2020});
}

// ---- Searches -----------------------------------------------------------------------

QString ModelloLike(const QString& typed) {
  // Translates character by character: "A*_1" becomes "A%\_1", the backslash being LIKE's default
  // escape in PostgreSQL. No closing "%" is added; a caller that wants "begins with" appends it.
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

// Must be given the text as typed, not the result of ModelloLike, where wildcards are already
// rewritten. An underscore does not count, since it stands for itself.
bool HaJolly(const QString& typed) { return typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('%')); }

QString SpostaParametri(const QString& sql, int offset) {
  if (offset == 0) return sql;
  // Takes the whole run of digits, so $12 is never read as $1 followed by a 2. Anything of this
  // shape counts as a placeholder, wherever it stands in the statement.
  static const QRegularExpression re(QStringLiteral("\\$(\\d+)"));
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(sql);
  // Matches are read from the untouched input and written to a separate text, so a number already
  // moved is not moved again. With offset 2, "X = $1 AND Y = $2" becomes "X = $3 AND Y = $4".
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
  // With one side empty the joiner is dropped too, otherwise a dangling " AND " would remain. The
  // numbering of the other side is then already right.
  if (a.vuota()) {
    r.sql = b.sql;
    r.params = b.params;
    return r;
  }
  if (b.vuota()) return a;
  // The offset is the number of values in `a`, so both sides must number their placeholders from
  // $1 without gaps. With two values in `a`, $1 of `b` becomes $3, which is where the joined list
  // puts its value.
  r.sql = a.sql + joiner + SpostaParametri(b.sql, int(a.params.size()));
  r.params = a.params + b.params;
  return r;
}

CondizioneSql ParoleDescrizione(const QString& typed, const QString& column, int first) {
  CondizioneSql c;
  const QString s = typed.trimmed();
  const QString col = db::SafeColumn(column);
  QStringList words;
  // Cuts at the first two blanks only: "vite testa tonda m4" gives "vite", "testa" and "tonda m4",
  // so the third pattern keeps its inner blank and must be found as one piece.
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
    // Two blanks in a row leave an empty middle piece. Skipping it avoids a "%%" condition, and
    // since nothing was appended the numbering has no gap.
    if (t.isEmpty()) continue;
    // The value is appended before its placeholder is written, which is why the number below is
    // first + count - 1: with first 3, the second word gets 3 + 2 - 1 = $4.
    c.params << QLatin1Char('%') + ModelloLike(t) + QLatin1Char('%');
    // As searches compare texts, which the description's word index answers.
    parts << ComeRicerca(col, QStringLiteral("$%1").arg(first + int(c.params.size()) - 1));
  }
  c.sql = parts.join(QStringLiteral(" AND "));
  return c;
}

QString SqlElencoSeekA(const QString& columns, const QString& suffix, const QString& tail) {
  // The inner join leaves out articles without a row in the suffix's table. Both tables have a
  // NUMERO, so callers have to write tbArticoli.NUMERO, and `tail` must bring its own leading
  // blank.
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), suffix);
  return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbArticoli INNER JOIN ") + t +
         QStringLiteral(" ON tbArticoli.NUMERO = ") + t + QStringLiteral(".NUMERO") + tail;
}

// Both branches below define a query named s with the columns NUMERO and k, which the shared
// closing part reads. Any change to s must be made in both.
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
  // Example: codes "ab10", "ab12" and "ac1", searched text "ab12x". The neighbours are "ac1" above
  // and "ab12" below, sharing 1 and 4 characters, so k is 4 and the range is read for "ab12". With
  // nothing shared k is 0, p is empty and no row comes back. The reduced set m is renamed
  // tbArticoli so that `order` still resolves; `order` may therefore use only NUMERO, CODICE and
  // DESCRIZION.
  if (!HaJolly(text)) {
    // The longest beginning of the text that begins a code is shared with the code
    // next to the text in the order of the code index, on one side or the other: two
    // index probes find its length k. The articles of that beginning are read by a
    // range of the same index, and the first in the list's order is taken. The
    // comparisons are the plain ones on the "C" expression of the index (byte order,
    // as the pattern operators compare), which its default operator class serves.
    c.sql = QStringLiteral(
                "WITH t AS (SELECT morvo.testo_ricerca($1::text) AS t), "
                "n AS ((SELECT %1 AS c FROM %2 WHERE %1 >= (SELECT t FROM t) ORDER BY %1 LIMIT 1) "
                "UNION ALL (SELECT %1 FROM %2 WHERE %1 < (SELECT t FROM t) ORDER BY %1 DESC LIMIT 1)), "
                "k AS (SELECT coalesce(max(i), 0) AS k FROM n, t, generate_series(1, length(t.t)) AS i "
                "WHERE left(n.c, i) = left(t.t, i)), "
                "p AS (SELECT k, left(t.t, k) AS p FROM k, t WHERE k > 0), "
                "m AS MATERIALIZED (SELECT tbArticoli.NUMERO, tbArticoli.CODICE, tbArticoli.DESCRIZION FROM %2 "
                "WHERE %1 >= (SELECT p FROM p) AND %1 <= (SELECT p || chr(1114111) FROM p) "
                "AND starts_with(%1, (SELECT p FROM p))), "
                "s AS (SELECT tbArticoli.NUMERO, (SELECT k FROM p) AS k FROM m AS tbArticoli ORDER BY %3 LIMIT 1)")
                .arg(code, join, order) +
            lista;
    // The text is passed without ModelloLike because this branch compares ranges and prefixes, not
    // LIKE patterns; escaping "_" would add a backslash to the text being compared.
    c.params << text;
    return c;
  }
  // With wildcards each beginning is its own pattern, the longest tried first.
  QStringList rows;
  // Text "A*1" gives the patterns "A%1%", "A%%" and "A%" with lengths 3, 2 and 1, so the
  // parameters are twice the length of the text. The text is cut before it is escaped, so a "\_"
  // pair is never split. At least one row results, because a text with a wildcard is not empty.
  for (qsizetype n = text.size(); n >= 1; --n) {
    c.params << ModelloLike(text.left(n)) + QLatin1Char('%') << int(n);
    rows << QStringLiteral("($%1::text, $%2::integer)").arg(c.params.size() - 1).arg(c.params.size());
  }
  // The lateral query takes the first article in `order` for each pattern; the outer sort then
  // keeps the one with the longest beginning.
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

// The constructor has trimmed and upper-cased both fields, so plain comparison is enough. A
// default-constructed side has empty fields and answers false to all four questions, which makes
// vrf5 "S".
bool LatoRiga::ordineFornitore() const { return tipo == QLatin1String("X") && clfr == QLatin1String("F"); }
bool LatoRiga::caricoOrdineFornitore() const { return tipo == QLatin1String("C") || ordineFornitore(); }
// Differs from caricoOrdineFornitore for a load from a customer: tipo "C" with clfr "C" is a load
// but not a purchase, so vrf5 gives "S". A load with an empty clfr does count as a purchase.
bool LatoRiga::acquisto() const { return (tipo == QLatin1String("C") && clfr != QLatin1String("C")) || ordineFornitore(); }
bool LatoRiga::senzaAvvisoDisponibilita() const {
  return tipo == QLatin1String("C") || tipo == QLatin1String("P") || ordineFornitore();
}

// ---- Quantities ------------------------------------------------------------------------

bool FuoriConfezione(double quantity, double pack) {
  if (!(pack > 0)) return false;
  // Needed apart from the ratio test: a quantity of 0, or -12 with a pack of 6, has a whole ratio
  // and would otherwise pass.
  if (quantity < pack) return true;
  const double r = quantity / pack;
  // The tolerance absorbs binary rounding: 0.3 / 0.1 comes out just below 3 and is still accepted,
  // while 15 / 6 = 2.5 is refused.
  return std::fabs(r - std::round(r)) > 1e-9;
}

double MoltiplicatoreUnita(const QVariant& fattmoltp) {
  const double f = fattmoltp.isNull() ? 0 : fattmoltp.toDouble();
  // Null, zero, negative and non-numeric values all end here with the neutral factor 1. Below, 12
  // gives 1/12 and 0.5 stays 0.5, so the result is above 0 and at most 1.
  if (!(f > 0)) return 1;
  return f > 1 ? 1 / f : f;
}

QString LottoAutomatico(const QString& dataLav, const QTime& now) {
  const double secs = now.msecsSinceStartOfDay() / 1000.0;
  // The seconds are not padded: 00:01:05 appends "65" and 08:30:15.600 appends "30616". Calls that
  // round to the same second on the same date give the same number.
  return dataLav + QString::number(qRound64(secs));
}

RiferimentoCarico RiferimentoDocCarico(const QString& code, const QVariant& fattforn) {
  RiferimentoCarico r;
  const QString c = code.trimmed();
  const bool otto = c == QLatin1String("8"), undici = c == QLatin1String("11");
  const QString f = fattforn.isNull() ? QString() : fattforn.toString().trimmed();
  // The default result, an empty text with sblocca false, is the answer for "nothing to propose".
  if ((!otto && !undici) || f.isEmpty()) return r;
  const QString prefix = otto ? QStringLiteral("D") : QStringLiteral("F");
  const bool prefixed = f.startsWith(prefix, Qt::CaseInsensitive);
  // For code 11, "123" becomes "F123" and "F123" stays as it is. For code 8, "D123" is taken but
  // "123" is not, and the result stays empty. A lower-case prefix is recognised and kept as typed.
  if (undici || (otto && prefixed)) {
    r.testo = (prefixed ? f : prefix + f).trimmed();
    r.sblocca = true;
  }
  return r;
}

int IndiceListino(const QString& label2) {
  // Its second and third characters are the list number ("(3°)", "(10°)").
  const double n = Val(label2.mid(1, 2));
  // Range check before the conversion to an index: 1 to 10 become 0 to 9.
  if (n < 1 || n > 10) return -1;
  return int(n) - 1;
}

QString EtichettaListino(const ContestoDitta& ditta, const QString& entry, bool ricarScon) {
  // List 10 is entered as "0". Its label begins "(10°)", from which IndiceListino reads 10 and
  // returns 9, so the two functions must keep the same label layout.
  const QString n = entry.trimmed() == QLatin1String("0") ? QStringLiteral("10") : entry.trimmed();
  return QLatin1Char('(') + n + QStringLiteral("°) ") + DizionMsg(ricarScon ? 1114 : 1116, ditta);
}

// ---- The statements of the dialog ----------------------------------------------------

namespace {

// The filter a caller code keeps on every search of the list.
QString filtroCodice(const QString& code) {
  // Both clauses begin with AND, so the result can only follow an existing condition, never stand
  // directly after WHERE.
  if (SoloDistintaSeekA(code)) return QStringLiteral(" AND DIST = 1");
  if (CodiceSeekATra(code, {"3000", "3001"})) return QStringLiteral(" AND ASSIEME = 0");
  return QString();
}

// The order of a column in the searches' lists: codes by the index of their
// lower-case text.
QString ordine(const QString& column) {
  // The name becomes part of the statement text and cannot be passed as a parameter, so it goes
  // through the column check before use.
  db::CheckedColumn(column);
  return column.compare(QLatin1String("CODICE"), Qt::CaseInsensitive) == 0 ? Minuscolo(QStringLiteral("CODICE")) : column;
}

QString ordineLista(const ContestoDitta& ditta) { return ordine(OrdineConfiguratoSeekA(ditta)); }

// The row limit of a list the searches read: none unless CnfFastExe and CnfQrySel;
// its value is appended to `params`.
QString limiteElenco(const ContestoDitta& ditta, QVariantList& params) {
  if (!(ditta.CnfFastExe && ditta.CnfQrySel && ditta.CnfLimitMgTop > 0)) return QString();
  // The placeholder number is the size of the list after the append, so the condition's own values
  // must already be in it: after two of them the clause is " LIMIT $3".
  params << ditta.CnfLimitMgTop;
  return QStringLiteral(" LIMIT $%1").arg(params.size());
}

// Whether a search box on `column` searches the words of a description.
bool cercaParole(const ContestoDitta& ditta, const QString& column, const QString& text) {
  return column == QLatin1String("DESCRIZION") && !ditta.CnfRicIA && !text.isEmpty();
}

// Whether the company limits the rows of a search box's list (CnfFastExe).
bool limitaColonna(const ContestoDitta& ditta, const QString& text) {
  // Mirrors the limit branches of ElencoColonnaSeekA and must change with them. An empty text
  // counts as limited, because that list gets LIMIT 0; a lone "%" asks for the whole list and is
  // not limited.
  return ditta.CnfFastExe && (text.isEmpty() || (text != QLatin1String("%") && ditta.CnfLimitMgTop > 0));
}

// The rows a list shows at once.
constexpr int kPrimaSchermata = 100;

// The condition of a search box on one column, its pattern $1 (or the words of a
// description from $1 on).
CondizioneSql condizioneColonna(const ContestoDitta& ditta, const QString& column, const QString& text) {
  // The word search may use several parameters, the other case exactly one. Callers that append a
  // value must therefore count the parameters instead of assuming $2.
  if (cercaParole(ditta, column, text)) return ParoleDescrizione(text, column);
  CondizioneSql c;
  c.params << ModelloLike(text) + QLatin1Char('%');
  // The columns with a search index are compared as the index holds them.
  static const QStringList indexed{QStringLiteral("CODICE"), QStringLiteral("DESCRIZION"), QStringLiteral("CODICE1"),
                                   QStringLiteral("CODDS")};
  c.sql = indexed.contains(column) ? ColonnaComeSql(column, QStringLiteral("$1")) : db::SafeColumn(column) + QStringLiteral(" LIKE $1");
  return c;
}

}  // namespace

QString OrdineConfiguratoSeekA(const ContestoDitta& ditta) {
  return ditta.CnfOrdCD == 1 ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION");
}

CondizioneSql ElencoInizialeSeekA(const ContestoDitta& ditta, const QString& suffisso, const CondizioneSql& filtro,
                                  const CondizioneSql& alternativo) {
  // `alternativo` serves only this test: when it is present the list is not opened empty, but
  // neither its condition nor its values enter the statement.
  const bool vuota = filtro.vuota() && alternativo.vuota() && ditta.CnfFastExe && ditta.CnfQrySel;
  // This filter already carries its WHERE, unlike the condition ElencoCondizioneSeekA receives;
  // only the separating blank is normalised.
  const QString where = filtro.vuota() ? QString() : QLatin1Char(' ') + filtro.sql.trimmed();
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso,
                                   where + QStringLiteral(" ORDER BY ") + OrdineConfiguratoSeekA(ditta) +
                                       (vuota ? QStringLiteral(" LIMIT 0") : QString())),
                    filtro.params};
}

CondizioneSql ElencoNumeroSeekA(const ContestoDitta& ditta, const QString& suffisso, const QVariant& numero, bool ordinato) {
  QString tail = QStringLiteral(" WHERE tbArticoli.NUMERO = $1");
  if (ordinato) tail += QStringLiteral(" ORDER BY ") + ordineLista(ditta);
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso, tail), {numero}};
}

CondizioneSql ElencoSceltaSeekA(const ContestoDitta& ditta, const QString& sql, int mode) {
  QString statement = sql;
  // Kept apart from the statement because ORDER BY is added later and LIMIT has to come after it.
  QString limit;
  if (statement.trimmed().isEmpty()) {
    // The least a hidden instance needs: one article.
    statement = QStringLiteral("SELECT NUMERO, VARVAR, DIST FROM tbArticoli");
    limit = QStringLiteral(" LIMIT 1");
  }
  if (mode < 0) {
    // A picker takes the caller's text as further columns; a whole statement is not one.
    const QString extra = statement.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ? QString() : statement;
    QString where;
    if (mode == -2 || mode == -22) where = QStringLiteral(" WHERE DIST = 1");
    if (mode == -3) where = QStringLiteral(" WHERE ASSIEME = 0");
    statement = SqlElencoSeekA(QStringLiteral("tbArticoli.NUMERO, CODICE, DESCRIZION, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD") + extra,
                               QString(), where);
    // Replaces any limit set above, so a picker called with an empty text is not cut to one
    // article.
    limit = ditta.CnfFastExe && ditta.CnfQrySel ? QStringLiteral(" LIMIT 0") : QString();
  }
  // The order is appended to the text, so a statement given with a mode other than 0 must not end
  // with an ORDER BY or LIMIT of its own.
  if (mode != 0) statement += QStringLiteral(" ORDER BY ") + OrdineConfiguratoSeekA(ditta);
  return CondizioneSql{statement + limit, {}};
}

CondizioneSql ElencoVuotoSeekA(VuotoSeekA quale, const QString& suffisso) {
  // LIMIT 0 returns the column layout without rows. Only Strati depends on the suffix; the other
  // tables have fixed names.
  switch (quale) {
    case VuotoSeekA::Strati:
      return CondizioneSql{QStringLiteral("SELECT NUMERO FROM ") + TabellaDeposito(QStringLiteral("tbSituaz"), suffisso) +
                        QStringLiteral(" LIMIT 0"),
                           {}};
    case VuotoSeekA::DettagliStrati: return CondizioneSql{QStringLiteral("SELECT NUMERO FROM tbSituaz0 LIMIT 0"), {}};
    case VuotoSeekA::ScontiGruppo: return CondizioneSql{QStringLiteral("SELECT SQZ FROM tbListGrp LIMIT 0"), {}};
    case VuotoSeekA::Varianti: return CondizioneSql{QStringLiteral("SELECT NUMERO FROM tbVarianti LIMIT 0"), {}};
    case VuotoSeekA::CodiciAlternativi: return CondizioneSql{QStringLiteral("SELECT NUMERO FROM tbCodAlt LIMIT 0"), {}};
    case VuotoSeekA::Listini: return CondizioneSql{QStringLiteral("SELECT NUMERO FROM tbListP LIMIT 0"), {}};
    case VuotoSeekA::OrdiniClienti: return CondizioneSql{QStringLiteral("SELECT NUMERO_DOC FROM tbMovOC LIMIT 0"), {}};
    case VuotoSeekA::CodiciQuantita: return CondizioneSql{QStringLiteral("SELECT NUMERO FROM tbCodici LIMIT 0"), {}};
  }
  return CondizioneSql();
}

CondizioneSql CodiciAlternativiSeekA(const CondizioneSql& condizione) {
  // WHERE is written unconditionally, so the condition must not be empty.
  return CondizioneSql{QStringLiteral("SELECT NUMERO FROM tbCodAlt WHERE ") + condizione.sql, condizione.params};
}

// ---- The searches of the dialog ----------------------------------------------------------

CondizioneSql ElencoColonnaSeekA(const ContestoDitta& ditta, const QString& codice, const QString& suffisso,
                                 const QString& colonna, const QString& testo) {
  CondizioneSql cond = condizioneColonna(ditta, colonna, testo);
  QString limit;
  if (ditta.CnfFastExe) {
    if (testo.isEmpty()) {
      limit = QStringLiteral(" LIMIT 0");
    } else if (testo != QLatin1String("%") && ditta.CnfLimitMgTop > 0) {
      // The limit follows the values of the condition: a description search of three words uses $1
      // to $3 and the limit becomes $4.
      cond.params << ditta.CnfLimitMgTop;
      limit = QStringLiteral(" LIMIT $%1").arg(cond.params.size());
    }
  }
  QString order = colonna == QLatin1String("CODDS") ? ordineLista(ditta) : ordine(colonna);
  // A list read in two goes needs an order without ties (PrimaSchermataSeekA).
  if (PrimaSchermataSeekA(ditta, colonna, testo) > 0) order += QStringLiteral(", tbArticoli.NUMERO");
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso,
                                   QStringLiteral(" WHERE ") + cond.sql + filtroCodice(codice) + QStringLiteral(" ORDER BY ") +
                                       order + limit),
                    cond.params};
}

int PrimaSchermataSeekA(const ContestoDitta& ditta, const QString& colonna, const QString& testo) {
  // Not zero only for a word search without a limit, that is with CnfFastExe off, with the text
  // "%", or with CnfLimitMgTop not above 0.
  return cercaParole(ditta, colonna, testo) && !limitaColonna(ditta, testo) ? kPrimaSchermata : 0;
}

QString SchermataColonnaSeekA(const ContestoDitta& ditta, const QString& codice, const QString& suffisso,
                              const QString& colonna, const QString& testo) {
  const int n = PrimaSchermataSeekA(ditta, colonna, testo);
  if (n <= 0) return QString();
  // The same condition and order as the whole list (ElencoColonnaSeekA), which has no
  // limit of its own here. The first articles found (k) are ordered narrow, by a sort
  // that keeps only the best of them; when each has its counter row in the warehouse
  // they are the list's first rows. An article without one is no row of the list: then
  // the articles are taken again, each checked for its counter row before the limit.
  const QString where = condizioneColonna(ditta, colonna, testo).sql + filtroCodice(codice);
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), suffisso);
  const QString order = QStringLiteral(" ORDER BY ") + ordine(colonna) + QStringLiteral(", tbArticoli.NUMERO");
  // Written as a number and not as a parameter, so that the parameter list stays identical to that
  // of the whole list.
  const QString limit = QStringLiteral(" LIMIT %1").arg(n);
  // Example: if k finds 100 articles and 98 have a counter row, tutti is false, the first half of
  // the UNION gives nothing and the second searches again with the EXISTS test. The comparison of
  // counts relies on one counter row at most per article. The order is repeated at the end because
  // IN does not preserve it.
  return QStringLiteral("WITH k AS MATERIALIZED (SELECT tbArticoli.NUMERO FROM tbArticoli WHERE ") + where + order + limit +
         QStringLiteral("), p AS MATERIALIZED (SELECT (SELECT count(*) FROM k INNER JOIN ") + t +
         QStringLiteral(" c ON c.NUMERO = k.NUMERO) = (SELECT count(*) FROM k) AS tutti) ") +
         SqlElencoSeekA(QStringLiteral("*"), suffisso,
                        QStringLiteral(" WHERE tbArticoli.NUMERO IN (SELECT NUMERO FROM k WHERE (SELECT tutti FROM p) UNION ALL "
                                       "(SELECT tbArticoli.NUMERO FROM tbArticoli WHERE ") +
                            where + QStringLiteral(" AND NOT (SELECT tutti FROM p) AND EXISTS (SELECT 1 FROM ") + t +
                            QStringLiteral(" c WHERE c.NUMERO = tbArticoli.NUMERO)") + order + limit + QStringLiteral("))") + order);
}

CondizioneSql PrimoColonnaSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& colonna,
                                const QString& testo) {
  const CondizioneSql cond = condizioneColonna(ditta, colonna, testo);
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("tbArticoli.NUMERO"), suffisso,
                                   QStringLiteral(" WHERE ") + cond.sql + QStringLiteral(" ORDER BY ") + ordineLista(ditta) +
                                       QStringLiteral(" LIMIT 1")),
                    cond.params};
}

CondizioneSql ElencoTuttoSeekA(const ContestoDitta& ditta, const QString& suffisso) {
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso, QStringLiteral(" ORDER BY ") + ordineLista(ditta)), {}};
}

CondizioneSql ElencoCodiceSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& testo) {
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso,
                                   QStringLiteral(" WHERE ") + CodiceComeSql(QStringLiteral("$1")) + QStringLiteral(" ORDER BY ") +
                                       ordineLista(ditta)),
                    {ModelloLike(testo) + QLatin1Char('%')}};
}

CondizioneSql CodicePiuLungoSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& testo) {
  return SqlCodicePiuLungo(testo, suffisso, ordineLista(ditta));
}

CondizioneSql VarianteArticoloSeekA(const QVariant& numero, const QString& testo) {
  return RicercaVariante(long(numero.toLongLong()), ModelloLike(testo));
}

CondizioneSql CodiciQuantitaSeekA(const QString& testo) {
  CondizioneSql c = RicercaCodiciQuantita(ModelloLike(testo));
  // Appended to the finished text, so the statement from RicercaCodiciQuantita must not already
  // end with an order or a limit.
  c.sql += QStringLiteral(" ORDER BY CODICE");
  return c;
}

CondizioneSql CodiceAlternativoSeekA(const QString& testo) { return RicercaCodiceAlternativo(ModelloLike(testo)); }

CondizioneSql ElencoCodiceAlternativoSeekA(const ContestoDitta& ditta, const QString& suffisso, const QString& testo) {
  const QString order = QStringLiteral(" ORDER BY ") + ordineLista(ditta);
  // Handled apart because the pattern "%" on tbCodAlt would list only the articles that have an
  // alternative code, not the whole catalog.
  if (testo.isEmpty())
    return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso, QStringLiteral(" WHERE tbArticoli.NUMERO > 0") + order), {}};
  // IN is used instead of a join so that an article with several matching alternative codes
  // appears once.
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso,
                                   QStringLiteral(" WHERE tbArticoli.NUMERO IN (SELECT NUMERO FROM tbCodAlt WHERE ") +
                                       ComeRicerca(QStringLiteral("CODALT"), QStringLiteral("$1")) + QLatin1Char(')') + order),
                    {ModelloLike(testo) + QLatin1Char('%')}};
}

std::optional<QVariant> ArticoloCodiceFornitore(db::Connection& cn, const QString& codice) {
  // An exact comparison with the code as given, without wildcards. Ordering by SQZ makes the
  // choice repeatable when several supplier rows share the code.
  const db::Result r = cn.execute(QStringLiteral("SELECT NUMERO FROM tbArtForn WHERE CODICE1 = $1 ORDER BY SQZ LIMIT 1"), {codice});
  if (r.rows() == 0) return std::nullopt;
  return r.value(0, 0);
}

CondizioneSql ElencoCondizioneSeekA(const ContestoDitta& ditta, const QString& suffisso, const CondizioneSql& condizione) {
  const QString where = condizione.vuota() ? QString() : QStringLiteral(" WHERE ") + condizione.sql;
  QVariantList params = condizione.params;
  // Must come after the condition's values have been copied, since it numbers its placeholder from
  // the size of `params`.
  const QString limit = limiteElenco(ditta, params);
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso, where + QStringLiteral(" ORDER BY ") + ordineLista(ditta) + limit),
                       params};
}

CondizioneSql ElencoOrdinatoSeekA(const ContestoDitta& ditta, const QString& codice, const QString& suffisso,
                                  const QString& colonna) {
  QString where;
  if (CodiceSeekATra(codice, {"400", "402", "403"})) where = QStringLiteral(" WHERE DIST = 1");
  if (codice.trimmed() == QLatin1String("401")) where = QStringLiteral(" WHERE DIST = 0");
  QVariantList params;
  const QString limit = limiteElenco(ditta, params);
  return CondizioneSql{SqlElencoSeekA(QStringLiteral("*"), suffisso, where + QStringLiteral(" ORDER BY ") + ordine(colonna) + limit),
                       params};
}

// ---- The reads of the line -----------------------------------------------------------------

CondizioneSql OrdinatoFornitoreSeekA(const QString& suffisso, qlonglong numero, qlonglong fornitore) {
  return CondizioneSql{QStringLiteral("SELECT NUMERO FROM ") + TabellaDeposito(QStringLiteral("tbSituaz"), suffisso) +
                        QStringLiteral(" WHERE NUMERO = $1 AND ORDINATO > 0 AND CODICE_CF = $2 LIMIT 1"),
                    {numero, fornitore}};
}

CondizioneSql DisponibileSeekA(const QString& suffisso, qlonglong numero, const QString& variante, const QString& variante2) {
  QString cond;
  QVariantList params{numero};
  if (!variante.trimmed().isEmpty()) {
    params << variante.trimmed();
    cond += QStringLiteral(" AND rtrim(VAR) = $%1").arg(params.size());
    // The second variant is considered only inside the first: given alone it is ignored and the
    // sums cover the whole article. With both given they are $2 and $3.
    if (!variante2.trimmed().isEmpty()) {
      params << variante2.trimmed();
      cond += QStringLiteral(" AND rtrim(VAR1) = $%1").arg(params.size());
    }
  }
  // Sums without GROUP BY always return one row; when no layer matches, both are NULL rather than
  // 0.
  return CondizioneSql{QStringLiteral("SELECT SUM(QUANTITA) AS X_QUANTITA, SUM(IMPEGNATO) AS X_IMPEGNATO FROM ") +
                        TabellaDeposito(QStringLiteral("tbSituaz"), suffisso) + QStringLiteral(" WHERE NUMERO = $1") + cond,
                    params};
}

CondizioneSql ClienteOrdineSeekA(qlonglong numero) {
  return CondizioneSql{QStringLiteral("SELECT CODICE_CF FROM tbMovOC WHERE NUMERO_DOC = $1"), {numero}};
}

bool HaDistintaBase(db::Connection& cn, const QVariant& codice) {
  return cn.execute(QStringLiteral("SELECT SQZ FROM tbDist WHERE CODICE = $1 LIMIT 1"), {codice}).rows() > 0;
}

CondizioneSql ImmagineArticoloSeekA(const QVariant& numero) {
  return CondizioneSql{QStringLiteral("SELECT NUMERO, CODICE, IMMAGINE FROM tbArticoli WHERE NUMERO = $1"), {numero}};
}

void LeggiFormulaQta(db::Connection& cn, FormulaQta& f) {
  const db::Result r = cn.execute(QStringLiteral("SELECT OPERAT1, OPERAT2, VALORE1, VALORE2, VALORE3 FROM tbConf1 LIMIT 1"));
  // Without a settings row the caller's values in `f` stay as they were, so it should have set its
  // defaults before the call.
  if (r.rows() == 0) return;
  f.operatore1 = r.value(0, 0).toInt();
  f.operatore2 = r.value(0, 1).toInt();
  f.titolo1 = r.text(0, 2);
  f.titolo2 = r.text(0, 3);
  f.titolo3 = r.text(0, 4);
}
