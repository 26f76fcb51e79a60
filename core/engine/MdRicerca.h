#pragma once
// How a search compares a text and how a list sorts one, the same in every picker and
// window: lower case (as the program compares texts), the typographic apostrophes
// read as the plain one (a text is found whatever apostrophe it was stored or typed
// with; what is stored stays as it was stored), in the byte order of "C". The SQL
// function morvo.testo_ricerca (schema/sql/base.sql) does it on both sides, so an
// index on TestoRicerca(column) answers "begins with" and gives the list's order.
#include <QString>
#include <QVariantList>

// The text of a column (or any text expression) as searches compare it:
// "(morvo.testo_ricerca(CAST(col AS text)) COLLATE "C")".
QString TestoRicerca(const QString& column);
// "column LIKE pattern", both sides as searches compare them. `pattern` is SQL text:
// a parameter ("$1") or a quoted literal; "%" and "_" keep their meaning.
QString ComeRicerca(const QString& column, const QString& pattern);
// "column = value", both sides as searches compare them.
QString UgualeRicerca(const QString& column, const QString& value);
// A text as searches compare it, for the rows already on the client.
QString TestoRicercaLocale(const QString& text);
// The LIKE pattern (LIKE's own escape, the backslash) of what begins with `text`:
// a "%", "_" or "\" typed matches only itself.
QString InizioLetterale(const QString& text);

// The patterns of a multi-word search on `field` of the words of `text`: the first
// word as a LIKE value for the caller's own condition ("%" in front, "*" read as
// "%"; empty for a search of everything), the other words (at most two) as a ready
// condition, "AND field LIKE $n" pieces, their patterns appended to `params`
// (numbered after what it holds already).
void ParoleRicerca(const QString& text, const QString& field, QString& firstPattern, QString& extraCondition,
                   QVariantList& params);

// Appends a value to a statement's parameters and gives its placeholder ("$3"): the
// one way a statement built piece by piece numbers its values.
QString AggiungiParametro(QVariantList& params, const QVariant& value);

// A condition (or a statement, or an order) with the values of its $1, $2 ...
// placeholders: what engines hand the windows instead of SQL text the windows write.
struct CondizioneSql {
  QString sql;
  QVariantList params;
  bool vuota() const { return sql.trimmed().isEmpty(); }
  // The placeholder of one more value of this condition's.
  QString parametro(const QVariant& value) { return AggiungiParametro(params, value); }
};
