#pragma once
// The formula language of report definitions, one parser for formula fields, record
// selections and suppression conditions:
//   {table.FIELD} (any case), {@formula}, {?parameter}; numbers, 'texts' or "texts",
//   True, False, Date(y, m, d); + - * / Mod, & (joins texts), = <> < > <= >=, And, Or,
//   Not, If ... Then ... Else ...; functions (Left, Right, Mid, Len, Trim, LTrim, RTrim,
//   UpperCase, LowerCase, ToText, ToNumber, Round, Abs, Int, Year, Month, Day, IsNull,
//   InStr, Replace, Space, StartsWith, CurrentDate).
// A selection becomes SQL with every constant a bound parameter, or is evaluated on
// the rows; its text never reaches the server.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace morvo::report {

struct Node;
using NodePtr = std::shared_ptr<Node>;

struct Node {
  enum Kind { Const, Field, FormulaRef, Param, Unary, Binary, If, Call };
  Kind kind = Const;
  QVariant value;            // Const
  QString table, name;       // Field (table may be empty), FormulaRef, Param, Call, operator of Unary/Binary
  QVector<NodePtr> args;
  // Field bound to a data column: table index and column index (-1 when not bound).
  int tableIndex = -1, columnIndex = -1;
};

// The error of a formula that does not read, or names something the report lacks.
struct FormulaError {
  QString message;
  int position = -1;
};

// Parses a formula; throws FormulaError. An empty text parses to Null.
NodePtr Parse(const QString& text);

// What evaluation asks of the report: values of fields, formulas and parameters.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual QVariant field(const Node& n) = 0;
  virtual QVariant formula(const QString& name) = 0;
  virtual QVariant param(const QString& name) = 0;
};

// Evaluates; Null propagates through operators and functions. Throws FormulaError for
// a type that an operator cannot take (a text divided by a number ...).
QVariant Evaluate(const Node& n, EvalContext& ctx);
// A condition's truth: Null and False are false.
bool IsTrue(const QVariant& v);

// Calls fn on every node, depth first.
void Walk(const NodePtr& n, const std::function<void(Node&)>& fn);

// The SQL of a condition, with constants appended to `params` as $n. `column` gives the
// SQL column of a field (empty: not translatable); `formula` the parsed formula of a
// name (nullptr: unknown). nullopt when some part has no SQL form; then the caller
// evaluates the formula on the rows.
struct SqlContext {
  std::function<QString(const Node&)> column;
  std::function<NodePtr(const QString&)> formula;
  std::function<std::optional<QVariant>(const QString&)> param;
};
std::optional<QString> ToSql(const Node& n, const SqlContext& ctx, QVariantList& params);

// Two conditions joined with And, each side bracketed (an empty side drops out).
QString JoinAnd(const QString& a, const QString& b);

}  // namespace morvo::report
