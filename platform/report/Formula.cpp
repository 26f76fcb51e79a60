/*
 * Turns a formula text into a tree of nodes, then either computes a value from that tree or
 * renders it as SQL. Lexer cuts the text into tokens on demand, and Parser, holding one token of
 * lookahead, builds the tree with one method per precedence level. Evaluate walks the tree
 * recursively, asking an EvalContext for fields, formulas and parameters, and hands functions to
 * call(). ToSql walks the same tree but gives up with nullopt where a node has no SQL form, so the
 * two walks must agree on what an operator means. Bad syntax throws FormulaError with a position;
 * errors during evaluation leave the position at -1.
 */
#include "platform/report/Formula.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>

namespace morvo::report {
namespace {

struct Token {
  enum Kind { End, Number, Text, Ident, Ref, Op };
  Kind kind = End;
  QString text;
  double number = 0;
  int pos = 0;
};

// Keeps a reference to the text, not a copy, so the string must outlive the lexer. Once the text
// is used up, next() gives an End token however often it is called.
class Lexer {
 public:
  explicit Lexer(const QString& s) : s_(s) {}
  Token next() {
    skip();
    Token t;
    t.pos = i_;
    if (i_ >= s_.size()) return t;
    const QChar c = s_.at(i_);
    // Everything up to the next closing brace is taken as it stands, so a name may hold spaces or
    // operator signs: { orders.NET-SUM } gives the text orders.NET-SUM.
    if (c == QLatin1Char('{')) {
      const qsizetype e = s_.indexOf(QLatin1Char('}'), i_);
      if (e < 0) throw FormulaError{QStringLiteral("unclosed {"), int(i_)};
      t.kind = Token::Ref;
      t.text = s_.mid(i_ + 1, e - i_ - 1).trimmed();
      i_ = int(e) + 1;
      return t;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // A quote doubled inside the text stands for itself.
      t.kind = Token::Text;
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) throw FormulaError{QStringLiteral("unclosed text"), t.pos};
        if (s_.at(i_) == c) {
          // Only the quote character that opened the text needs doubling: 'it''s' and "it's" both
          // give it's.
          if (i_ + 1 < s_.size() && s_.at(i_ + 1) == c) {
            t.text += c;
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        t.text += s_.at(i_++);
      }
      return t;
    }
    if (c.isDigit() || (c == QLatin1Char('.') && i_ + 1 < s_.size() && s_.at(i_ + 1).isDigit())) {
      int j = i_;
      while (j < s_.size() && (s_.at(j).isDigit() || s_.at(j) == QLatin1Char('.'))) ++j;
      bool ok = false;
      t.kind = Token::Number;
      t.number = s_.mid(i_, j - i_).toDouble(&ok);
      if (!ok) throw FormulaError{QStringLiteral("bad number"), i_};
      i_ = j;
      return t;
    }
    if (c.isLetter() || c == QLatin1Char('_')) {
      int j = i_;
      while (j < s_.size() && (s_.at(j).isLetterOrNumber() || s_.at(j) == QLatin1Char('_'))) ++j;
      t.kind = Token::Ident;
      t.text = s_.mid(i_, j - i_);
      i_ = j;
      return t;
    }
    // The two-character operators stand first because the first match wins; with < ahead of <=,
    // the text a <= b would give < and then a stray =.
    for (const char* op : {"<>", "<=", ">=", "=", "<", ">", "+", "-", "*", "/", "&", "(", ")", ",", ";"}) {
      const QLatin1String o(op);
      if (QStringView(s_).mid(i_).startsWith(o)) {
        t.kind = Token::Op;
        t.text = o;
        i_ += int(o.size());
        return t;
      }
    }
    throw FormulaError{QStringLiteral("unexpected character '%1'").arg(c), i_};
  }

 private:
  // Skips blanks and // comments in turn until neither is left. It runs before operators are
  // matched, so two slashes begin a comment that lasts to the end of the line, while a single
  // slash stays a division.
  void skip() {
    for (;;) {
      while (i_ < s_.size() && s_.at(i_).isSpace()) ++i_;
      if (i_ + 1 < s_.size() && s_.at(i_) == QLatin1Char('/') && s_.at(i_ + 1) == QLatin1Char('/')) {
        while (i_ < s_.size() && s_.at(i_) != QLatin1Char('\n')) ++i_;
        continue;
      }
      return;
    }
  }
  const QString& s_;
  int i_ = 0;
};

NodePtr make(Node::Kind k, const QString& name = QString(), QVector<NodePtr> args = {}) {
  auto n = std::make_shared<Node>();
  n->kind = k;
  n->name = name;
  n->args = std::move(args);
  return n;
}

// Keywords arrive from the lexer as plain identifiers and are told apart here. The kind is tested
// too, so a quoted 'and' stays a text.
bool isWord(const Token& t, const char* w) {
  return t.kind == Token::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Recursive descent: each level parses its operands by calling the next tighter one, from expr()
// down to primary(). On entry to a level tok_ is the first unread token, and on return it is the
// first token the level did not use.
class Parser {
 public:
  explicit Parser(const QString& s) : lex_(s) { advance(); }
  NodePtr parse() {
    // A text of blanks or comments alone also ends up here, and the constant's unset value is
    // Null.
    if (tok_.kind == Token::End) {
      auto n = make(Node::Const);
      return n;
    }
    NodePtr n = expr();
    if (tok_.kind == Token::Op && tok_.text == QLatin1String(";")) advance();
    // One closing semicolon is accepted; whatever follows it is an error, so leftovers such as the
    // second = in a = b = c are reported instead of ignored.
    if (tok_.kind != Token::End) throw FormulaError{QStringLiteral("unexpected '%1'").arg(tok_.text), tok_.pos};
    return n;
  }

 private:
  void advance() { tok_ = lex_.next(); }
  bool op(const char* o) const { return tok_.kind == Token::Op && tok_.text == QLatin1String(o); }
  void expect(const char* o) {
    if (!op(o)) throw FormulaError{QStringLiteral("'%1' expected").arg(QLatin1String(o)), tok_.pos};
    advance();
  }
  NodePtr expr() {
    // If is recognized only where a whole expression may begin: at the start, in brackets, as an
    // argument, or after If, Then or Else. In 1 + If ... it reaches primary() and is refused.
    if (isWord(tok_, "If")) {
      advance();
      NodePtr c = expr();
      if (!isWord(tok_, "Then")) throw FormulaError{QStringLiteral("Then expected"), tok_.pos};
      advance();
      NodePtr a = expr();
      // Without Else the third argument is a Null constant, so an If node has three arguments in
      // either case and Evaluate can index them unchecked. In nested Ifs an Else goes to the
      // innermost one still open.
      NodePtr b = make(Node::Const);
      if (isWord(tok_, "Else")) {
        advance();
        b = expr();
      }
      return make(Node::If, QString(), {c, a, b});
    }
    return orExpr();
  }
  NodePtr orExpr() {
    NodePtr l = andExpr();
    while (isWord(tok_, "Or")) {
      advance();
      l = make(Node::Binary, QStringLiteral("or"), {l, andExpr()});
    }
    return l;
  }
  NodePtr andExpr() {
    NodePtr l = notExpr();
    while (isWord(tok_, "And")) {
      advance();
      l = make(Node::Binary, QStringLiteral("and"), {l, notExpr()});
    }
    return l;
  }
  // Not binds looser than a comparison, so Not {a} = 1 means Not ({a} = 1). It calls itself for
  // its operand, which allows Not Not x.
  NodePtr notExpr() {
    if (isWord(tok_, "Not")) {
      advance();
      return make(Node::Unary, QStringLiteral("not"), {notExpr()});
    }
    return compare();
  }
  // Takes at most one comparison and does not loop, so comparisons cannot be chained without
  // brackets.
  NodePtr compare() {
    NodePtr l = concat();
    for (const char* o : {"=", "<>", "<=", ">=", "<", ">"}) {
      if (op(o)) {
        advance();
        return make(Node::Binary, QLatin1String(o), {l, concat()});
      }
    }
    return l;
  }
  // & binds looser than + and -, so 'n' & 1 + 2 adds first and gives n3.
  NodePtr concat() {
    NodePtr l = additive();
    while (op("&")) {
      advance();
      l = make(Node::Binary, QStringLiteral("&"), {l, additive()});
    }
    return l;
  }
  // The loop makes the operators group from the left: 10 - 4 - 3 becomes (10 - 4) - 3, which is 3.
  NodePtr additive() {
    NodePtr l = term();
    while (op("+") || op("-")) {
      const QString o = tok_.text;
      advance();
      l = make(Node::Binary, o, {l, term()});
    }
    return l;
  }
  NodePtr term() {
    NodePtr l = unary();
    while (op("*") || op("/") || isWord(tok_, "Mod")) {
      // Mod shares the level of * and /, so 7 Mod 4 * 2 is 3 * 2 = 6. Its name is stored in lower
      // case however it was typed, because Evaluate compares it with "mod".
      const QString o = tok_.kind == Token::Op ? tok_.text : QStringLiteral("mod");
      advance();
      l = make(Node::Binary, o, {l, unary()});
    }
    return l;
  }
  NodePtr unary() {
    if (op("-")) {
      advance();
      return make(Node::Unary, QStringLiteral("-"), {unary()});
    }
    // A leading plus leaves no node behind, so its operand is not checked to be a number.
    if (op("+")) {
      advance();
      return unary();
    }
    return primary();
  }
  NodePtr primary() {
    // A copy, because advance() overwrites tok_ while the text and position are still needed
    // below.
    const Token t = tok_;
    switch (t.kind) {
      case Token::Number: {
        advance();
        auto n = make(Node::Const);
        n->value = t.number;
        return n;
      }
      case Token::Text: {
        advance();
        auto n = make(Node::Const);
        n->value = t.text;
        return n;
      }
      case Token::Ref: {
        advance();
        if (t.text.startsWith(QLatin1Char('@'))) return make(Node::FormulaRef, t.text.mid(1).trimmed());
        if (t.text.startsWith(QLatin1Char('?'))) return make(Node::Param, t.text.mid(1).trimmed());
        auto n = make(Node::Field);
        // The last point separates table and field: {a.b.TOTAL} gives table a.b and name TOTAL.
        // Without a point dot is -1, so mid(dot + 1) takes the whole text as the name and the
        // table stays empty.
        const qsizetype dot = t.text.lastIndexOf(QLatin1Char('.'));
        n->table = dot >= 0 ? t.text.left(dot).trimmed() : QString();
        n->name = t.text.mid(dot + 1).trimmed();
        if (n->name.isEmpty()) throw FormulaError{QStringLiteral("empty field name"), t.pos};
        return n;
      }
      case Token::Ident: {
        advance();
        if (t.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
          auto n = make(Node::Const);
          n->value = t.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
          return n;
        }
        // A keyword in operand position means an operand is missing, as in 1 + Then; this message
        // is clearer than the one for an unknown function.
        for (const char* kw : {"And", "Or", "Not", "Then", "Else", "If", "Mod"})
          if (t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0)
            throw FormulaError{QStringLiteral("unexpected %1").arg(t.text), t.pos};
        // Every other word is a function call. The name is lowered because checkCall() and call()
        // look it up in lower case, and the brackets may be left out, as in CurrentDate.
        auto n = make(Node::Call, t.text.toLower());
        if (op("(")) {
          advance();
          if (!op(")")) {
            n->args.append(expr());
            while (op(",")) {
              advance();
              n->args.append(expr());
            }
          }
          expect(")");
        }
        checkCall(*n, t.pos);
        return n;
      }
      case Token::Op:
        if (t.text == QLatin1String("(")) {
          advance();
          NodePtr n = expr();
          expect(")");
          return n;
        }
        break;
      case Token::End: break;
    }
    throw FormulaError{t.kind == Token::End ? QStringLiteral("unexpected end") : QStringLiteral("unexpected '%1'").arg(t.text),
                       t.pos};
  }
  // Rejects unknown names and wrong argument counts while parsing. call() relies on this when it
  // reads a[0], a[1] or a[2] without checking, so a new function needs a row here with the right
  // limits as well as a branch there. Without the branch it would parse and then fail during
  // evaluation.
  static void checkCall(const Node& n, int pos) {
    // name -> least and most arguments
    static const QHash<QString, QPair<int, int>> known{
        {QStringLiteral("date"), {3, 3}},      {QStringLiteral("left"), {2, 2}},     {QStringLiteral("right"), {2, 2}},
        {QStringLiteral("mid"), {2, 3}},       {QStringLiteral("len"), {1, 1}},      {QStringLiteral("length"), {1, 1}},
        {QStringLiteral("trim"), {1, 1}},      {QStringLiteral("ltrim"), {1, 1}},    {QStringLiteral("rtrim"), {1, 1}},
        {QStringLiteral("uppercase"), {1, 1}}, {QStringLiteral("ucase"), {1, 1}},    {QStringLiteral("lowercase"), {1, 1}},
        {QStringLiteral("lcase"), {1, 1}},     {QStringLiteral("totext"), {1, 2}},   {QStringLiteral("cstr"), {1, 2}},
        {QStringLiteral("tonumber"), {1, 1}},  {QStringLiteral("val"), {1, 1}},      {QStringLiteral("round"), {1, 2}},
        {QStringLiteral("abs"), {1, 1}},       {QStringLiteral("int"), {1, 1}},      {QStringLiteral("truncate"), {1, 1}},
        {QStringLiteral("year"), {1, 1}},      {QStringLiteral("month"), {1, 1}},    {QStringLiteral("day"), {1, 1}},
        {QStringLiteral("isnull"), {1, 1}},    {QStringLiteral("instr"), {2, 2}},    {QStringLiteral("replace"), {3, 3}},
        {QStringLiteral("space"), {1, 1}},     {QStringLiteral("startswith"), {2, 2}}, {QStringLiteral("currentdate"), {0, 0}},
        {QStringLiteral("today"), {0, 0}},
    };
    const auto it = known.find(n.name);
    if (it == known.end()) throw FormulaError{QStringLiteral("unknown function %1").arg(n.name), pos};
    if (n.args.size() < it->first || n.args.size() > it->second)
      throw FormulaError{QStringLiteral("wrong number of arguments for %1").arg(n.name), pos};
  }

  Lexer lex_;
  Token tok_;
};

// Tests the stored type, not whether the value could be converted: the text '5' is not a number
// here, and neither is a Boolean.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
      return true;
    default: return false;
  }
}
bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }
QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

// Booleans count as 1 and 0; texts and dates are refused rather than converted, so '5' * 2 throws.
// The operand must not be Null, and callers sort that out first. `what` only names the operator or
// function in the message.
double num(const QVariant& v, const char* what) {
  if (isNumber(v)) return v.toDouble();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
  throw FormulaError{QStringLiteral("a number is required for %1").arg(QLatin1String(what))};
}

QString text(const QVariant& v) {
  // Fifteen significant digits hide the rounding noise of doubles: 0.1 + 0.2 prints as 0.3, and
  // 5.0 as 5.
  if (isNumber(v)) return QString::number(v.toDouble(), 'g', 15);
  if (isDate(v)) return dateOf(v).toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return v.toString();
}

// Returns a negative, zero or positive result. Booleans compare with numbers as 1 and 0, and dates
// compare by day with the time dropped. Any other mix compares by text form, so 5 = '5' is true.
// Both sides must be non-Null, which Evaluate checks beforehand.
int compare(const QVariant& a, const QVariant& b) {
  if ((isNumber(a) || a.typeId() == QMetaType::Bool) && (isNumber(b) || b.typeId() == QMetaType::Bool)) {
    const double x = num(a, "="), y = num(b, "=");
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (isDate(a) && isDate(b)) {
    const QDate x = dateOf(a), y = dateOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Texts compare as the database compares them: without regard to case.
  return QString::compare(text(a), text(b), Qt::CaseInsensitive);
}

QVariant call(const Node& n, EvalContext& ctx) {
  QVector<QVariant> a;
  // All arguments are evaluated before the function is chosen, so an error in one of them surfaces
  // even when another is Null.
  for (const NodePtr& x : n.args) a.append(Evaluate(*x, ctx));
  const QString& f = n.name;
  // Has to come before the Null check below, which would otherwise return Null for the very case
  // this function asks about.
  if (f == QLatin1String("isnull")) return a[0].isNull();
  if (f == QLatin1String("currentdate") || f == QLatin1String("today")) return QDate::currentDate();
  for (const QVariant& v : a)
    if (v.isNull()) return QVariant();
  if (f == QLatin1String("date")) {
    QDate d(int(num(a[0], "Date")), int(num(a[1], "Date")), int(num(a[2], "Date")));
    if (!d.isValid()) throw FormulaError{QStringLiteral("not a date")};
    return d;
  }
  if (f == QLatin1String("left")) return text(a[0]).left(int(num(a[1], "Left")));
  if (f == QLatin1String("right")) return text(a[0]).right(int(num(a[1], "Right")));
  if (f == QLatin1String("mid")) {
    // Positions in formulas count from 1, those of QString from 0: Mid('abcdef', 3, 2) starts at
    // index 2 and gives cd. A start below 1 is treated as 1.
    const int start = int(num(a[1], "Mid")) - 1;
    return a.size() > 2 ? text(a[0]).mid(std::max(0, start), int(num(a[2], "Mid"))) : text(a[0]).mid(std::max(0, start));
  }
  if (f == QLatin1String("len") || f == QLatin1String("length")) return double(text(a[0]).size());
  if (f == QLatin1String("trim")) return text(a[0]).trimmed();
  if (f == QLatin1String("ltrim")) {
    QString s = text(a[0]);
    int i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return s.mid(i);
  }
  if (f == QLatin1String("rtrim")) {
    QString s = text(a[0]);
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
  }
  if (f == QLatin1String("uppercase") || f == QLatin1String("ucase")) return text(a[0]).toUpper();
  if (f == QLatin1String("lowercase") || f == QLatin1String("lcase")) return text(a[0]).toLower();
  if (f == QLatin1String("totext") || f == QLatin1String("cstr")) {
    if (a.size() > 1 && isNumber(a[0])) return QString::number(a[0].toDouble(), 'f', int(num(a[1], "ToText")));
    return text(a[0]);
  }
  if (f == QLatin1String("tonumber") || f == QLatin1String("val")) {
    if (isNumber(a[0])) return a[0].toDouble();
    bool ok = false;
    // A decimal comma is accepted as well as a point: '12,5' gives 12.5. Thousands separators are
    // not, since '1.234,5' becomes 1.234.5 and throws.
    const double d = text(a[0]).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw FormulaError{QStringLiteral("not a number: %1").arg(text(a[0]))};
    return d;
  }
  if (f == QLatin1String("round")) {
    // Scales by a power of ten, rounds, then scales back. Round(2.345, 1) goes 23.45, 23, 2.3, and
    // negative digits round to the left of the point: Round(1234, -2) is 1200. Halves move away
    // from zero.
    const double p = std::pow(10.0, a.size() > 1 ? num(a[1], "Round") : 0.0);
    return std::round(num(a[0], "Round") * p) / p;
  }
  if (f == QLatin1String("abs")) return std::fabs(num(a[0], "Abs"));
  // Int goes down and Truncate goes towards zero, which differs for negatives: -2.5 gives -3 and
  // -2.
  if (f == QLatin1String("int")) return std::floor(num(a[0], "Int"));
  if (f == QLatin1String("truncate")) return std::trunc(num(a[0], "Truncate"));
  if (f == QLatin1String("year") || f == QLatin1String("month") || f == QLatin1String("day")) {
    if (!isDate(a[0])) throw FormulaError{QStringLiteral("a date is required for %1").arg(f)};
    const QDate d = dateOf(a[0]);
    return double(f == QLatin1String("year") ? d.year() : (f == QLatin1String("month") ? d.month() : d.day()));
  }
  // The position counts from 1, and 0 means not found, since indexOf then returns -1.
  if (f == QLatin1String("instr")) return double(text(a[0]).indexOf(text(a[1]), 0, Qt::CaseInsensitive) + 1);
  if (f == QLatin1String("replace")) return text(a[0]).replace(text(a[1]), text(a[2]), Qt::CaseInsensitive);
  if (f == QLatin1String("space")) return QString(std::max(0, int(num(a[0], "Space"))), QLatin1Char(' '));
  if (f == QLatin1String("startswith")) return text(a[0]).startsWith(text(a[1]), Qt::CaseInsensitive);
  throw FormulaError{QStringLiteral("unknown function %1").arg(f)};
}

}  // namespace

NodePtr Parse(const QString& text) {
  Parser p(text);
  return p.parse();
}

// Non-zero numbers are true. Texts and dates are false whatever they hold, even the text 'True'.
bool IsTrue(const QVariant& v) {
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (isNumber(v)) return v.toDouble() != 0;
  return false;
}

QVariant Evaluate(const Node& n, EvalContext& ctx) {
  switch (n.kind) {
    case Node::Const: return n.value;
    case Node::Field: return ctx.field(n);
    case Node::FormulaRef: return ctx.formula(n.name);
    case Node::Param: return ctx.param(n.name);
    // Evaluates only the chosen branch, so a condition can guard a division by zero or another
    // error in the branch not taken. A Null condition takes the Else branch.
    case Node::If: return IsTrue(Evaluate(*n.args[0], ctx)) ? Evaluate(*n.args[1], ctx) : Evaluate(*n.args[2], ctx);
    case Node::Call: return call(n, ctx);
    case Node::Unary: {
      const QVariant v = Evaluate(*n.args[0], ctx);
      if (v.isNull()) return v;
      if (n.name == QLatin1String("not")) return !IsTrue(v);
      return -num(v, "-");
    }
    case Node::Binary: {
      const QString& o = n.name;
      // Three-valued logic as in SQL: one False settles the result even beside a Null, and
      // otherwise a Null makes it Null. The right side is skipped when the left is False. And and
      // Or are handled ahead of the shared Null check because they can have a result when one side
      // is Null.
      if (o == QLatin1String("and")) {
        const QVariant l = Evaluate(*n.args[0], ctx);
        if (!l.isNull() && !IsTrue(l)) return false;
        const QVariant r = Evaluate(*n.args[1], ctx);
        if (!r.isNull() && !IsTrue(r)) return false;
        if (l.isNull() || r.isNull()) return QVariant();
        return true;
      }
      if (o == QLatin1String("or")) {
        const QVariant l = Evaluate(*n.args[0], ctx);
        // The mirror of And: one true side gives True even beside a Null, and a true left side
        // leaves the right one unevaluated.
        if (IsTrue(l)) return true;
        const QVariant r = Evaluate(*n.args[1], ctx);
        if (IsTrue(r)) return true;
        if (l.isNull() || r.isNull()) return QVariant();
        return false;
      }
      const QVariant l = Evaluate(*n.args[0], ctx), r = Evaluate(*n.args[1], ctx);
      if (o == QLatin1String("&")) return text(l) + text(r);  // Null joins as an empty text
      if (l.isNull() || r.isNull()) return QVariant();
      if (o == QLatin1String("=")) return compare(l, r) == 0;
      if (o == QLatin1String("<>")) return compare(l, r) != 0;
      if (o == QLatin1String("<")) return compare(l, r) < 0;
      if (o == QLatin1String(">")) return compare(l, r) > 0;
      if (o == QLatin1String("<=")) return compare(l, r) <= 0;
      if (o == QLatin1String(">=")) return compare(l, r) >= 0;
      if (o == QLatin1String("+")) {
        // One text operand is enough to make + join: 1 + '2' gives 12 as a text. This test comes
        // before the date and number cases, which would refuse a text.
        if (isText(l) || isText(r)) return text(l) + text(r);
        // The date must be on the left; a number plus a date reaches num() and throws. Fractions
        // of a day are cut off.
        if (isDate(l)) return dateOf(l).addDays(qint64(num(r, "+")));
        return num(l, "+") + num(r, "+");
      }
      if (o == QLatin1String("-")) {
        // Whole days from right to left operand: Date(2024, 3, 1) - Date(2024, 2, 28) is 2, as
        // that February has 29 days.
        if (isDate(l) && isDate(r)) return double(dateOf(r).daysTo(dateOf(l)));
        if (isDate(l)) return dateOf(l).addDays(-qint64(num(r, "-")));
        return num(l, "-") - num(r, "-");
      }
      if (o == QLatin1String("*")) return num(l, "*") * num(r, "*");
      if (o == QLatin1String("/")) {
        const double d = num(r, "/");
        if (d == 0) throw FormulaError{QStringLiteral("division by zero")};
        return num(l, "/") / d;
      }
      if (o == QLatin1String("mod")) {
        const double d = num(r, "Mod");
        if (d == 0) throw FormulaError{QStringLiteral("division by zero")};
        // The result takes the sign of the left operand: -7 Mod 3 is -1.
        return std::fmod(num(l, "Mod"), d);
      }
      throw FormulaError{QStringLiteral("unknown operator %1").arg(o)};
    }
  }
  return QVariant();
}

void Walk(const NodePtr& n, const std::function<void(Node&)>& fn) {
  if (!n) return;
  // The node is visited before its arguments, which are read afterwards, so fn may replace them
  // and the new ones are walked. Formulas named by a FormulaRef are not entered.
  fn(*n);
  for (const NodePtr& a : n->args) Walk(a, fn);
}

namespace {

// Null and Booleans are written as literals and take no parameter. Other values are appended
// first, so the list's new size is the placeholder number: with two parameters already present the
// next is $3. The casts tell the server the type, and citext keeps text comparison blind to case,
// as compare() is.
std::optional<QString> constSql(const QVariant& v, QVariantList& params) {
  if (v.isNull()) return QStringLiteral("NULL");
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  params.append(v);
  const QString p = QStringLiteral("$%1").arg(params.size());
  if (isNumber(v)) return p + QStringLiteral("::double precision");
  if (isDate(v)) return p + QStringLiteral("::date");
  return p + QStringLiteral("::citext");
}

std::optional<QString> toSql(const Node& n, const SqlContext& ctx, QVariantList& params, int depth) {
  // Formula references are expanded in place, so a formula that refers to itself would recurse
  // forever; the limit turns that into nullopt. Ordinary nesting counts towards it too.
  if (depth > 32) return std::nullopt;
  auto sub = [&](int i) { return toSql(*n.args[i], ctx, params, depth + 1); };
  switch (n.kind) {
    case Node::Const: return constSql(n.value, params);
    case Node::Field: {
      // An unset callback in the context is treated like an unknown name and makes the formula
      // untranslatable.
      const QString c = ctx.column ? ctx.column(n) : QString();
      if (c.isEmpty()) return std::nullopt;
      return c;
    }
    case Node::FormulaRef: {
      NodePtr f = ctx.formula ? ctx.formula(n.name) : nullptr;
      if (!f) return std::nullopt;
      return toSql(*f, ctx, params, depth + 1);
    }
    case Node::Param: {
      if (!ctx.param) return std::nullopt;
      const auto v = ctx.param(n.name);
      if (!v) return std::nullopt;
      return constSql(*v, params);
    }
    case Node::If: {
      // Every part is translated before the check, so a failed one can leave parameters of the
      // others behind; ToSql removes them.
      const auto c = sub(0), a = sub(1), b = sub(2);
      if (!c || !a || !b) return std::nullopt;
      // The three-argument arg() fills all places in one pass, so a %1 inside an inserted piece is
      // not taken for a placeholder. The brackets keep the tree's grouping whatever precedence SQL
      // gives the operators.
      return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(*c, *a, *b);
    }
    case Node::Unary: {
      const auto a = sub(0);
      if (!a) return std::nullopt;
      return n.name == QLatin1String("not") ? QStringLiteral("(NOT COALESCE(%1, FALSE))").arg(*a)
                                            : QStringLiteral("(-%1)").arg(*a);
    }
    case Node::Binary: {
      static const QHash<QString, QString> ops{
          {QStringLiteral("and"), QStringLiteral("AND")}, {QStringLiteral("or"), QStringLiteral("OR")},
          {QStringLiteral("="), QStringLiteral("=")},     {QStringLiteral("<>"), QStringLiteral("<>")},
          {QStringLiteral("<"), QStringLiteral("<")},     {QStringLiteral(">"), QStringLiteral(">")},
          {QStringLiteral("<="), QStringLiteral("<=")},   {QStringLiteral(">="), QStringLiteral(">=")},
          {QStringLiteral("*"), QStringLiteral("*")},     {QStringLiteral("-"), QStringLiteral("-")},
      };
      const auto a = sub(0), b = sub(1);
      if (!a || !b) return std::nullopt;
      // COALESCE makes a Null join as an empty text, as Evaluate does; a bare || would turn the
      // whole result into NULL.
      if (n.name == QLatin1String("&"))
        return QStringLiteral("(COALESCE(CAST(%1 AS text), '') || COALESCE(CAST(%2 AS text), ''))").arg(*a, *b);
      const auto it = ops.find(n.name);
      if (it == ops.end()) return std::nullopt;  // + (texts or numbers), /, Mod: evaluated on the rows
      return QStringLiteral("(%1 %2 %3)").arg(*a, *it, *b);
    }
    case Node::Call: {
      static const QHash<QString, QString> fns{
          {QStringLiteral("uppercase"), QStringLiteral("upper")}, {QStringLiteral("ucase"), QStringLiteral("upper")},
          {QStringLiteral("lowercase"), QStringLiteral("lower")}, {QStringLiteral("lcase"), QStringLiteral("lower")},
          {QStringLiteral("trim"), QStringLiteral("btrim")},      {QStringLiteral("ltrim"), QStringLiteral("ltrim")},
          {QStringLiteral("rtrim"), QStringLiteral("rtrim")},
      };
      if (n.name == QLatin1String("isnull")) {
        const auto a = sub(0);
        if (!a) return std::nullopt;
        return QStringLiteral("(%1 IS NULL)").arg(*a);
      }
      const auto it = fns.find(n.name);
      if (it == fns.end()) return std::nullopt;
      const auto a = sub(0);
      if (!a) return std::nullopt;
      // The cast back to citext keeps later comparisons of the result blind to case.
      return QStringLiteral("%1(CAST(%2 AS text))::citext").arg(*it, *a);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> ToSql(const Node& n, const SqlContext& ctx, QVariantList& params) {
  const qsizetype before = params.size();
  auto r = toSql(n, ctx, params, 0);
  // Cuts the list back to its length on entry, so after a failure the caller can keep using its
  // own parameters with their numbers unchanged.
  if (!r) params.resize(before);
  return r;
}

// The brackets stop an Or in one side from regrouping: x Or y with z gives (x Or y) And (z), where
// plain joining would tie z to y alone. A condition left on its own is returned without brackets.
QString JoinAnd(const QString& a, const QString& b) {
  const QString x = a.trimmed(), y = b.trimmed();
  if (x.isEmpty()) return y;
  if (y.isEmpty()) return x;
  return QStringLiteral("(") + x + QStringLiteral(") And (") + y + QStringLiteral(")");
}

}  // namespace morvo::report
