// Running a definition: the rows, the selection, the sorts, the layout on pages.
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/barcode/Barcode.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/sys/Format.h"

namespace morvo::report {

// The first match wins when two columns differ only in case. The search is linear, so bind()
// stores the result in the node and rows are then read by index.
int DataTable::Column(const QString& n) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(n, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

DataTable FromRecordset(db::Recordset& rs, const QString& name) {
  DataTable t;
  t.name = name;
  for (int i = 0; i < rs.FieldCount(); ++i) t.columns.append(rs.FieldName(i));
  const int n = rs.RecordCount();
  t.rows.reserve(n);
  // Records are numbered from 1 and fields from 0.
  for (int p = 1; p <= n; ++p) {
    QVector<QVariant> row(t.columns.size());
    for (int c = 0; c < t.columns.size(); ++c) row[c] = rs.ValueAt(p, c);
    t.rows.append(std::move(row));
  }
  return t;
}

DataTable FromResult(const QString& name, const QStringList& columns, QVector<QVector<QVariant>> rows) {
  DataTable t;
  t.name = name;
  t.columns = columns;
  t.rows = std::move(rows);
  return t;
}

// Each match of the pattern is either a table, "{name}", or a parameter, "{?name}"; the text
// between matches is copied as it is. With "FROM {tbArticoli} WHERE a = {?x} OR b = {?x}" the
// parameter is bound twice, as $1 and $2, since the number is the length of `bound` after each
// append.
QString BuildQuery(const Definition& def, const QVector<TableLocation>& located, const QHash<QString, QVariant>& params,
                   QVariantList& bound) {
  QString q = def.query;
  if (q.isEmpty()) {
    if (def.tables.isEmpty()) throw MorvoError(ERR_REPORT_FILE, QStringLiteral("Report"), QStringLiteral("no query and no table"));
    q = QStringLiteral("SELECT * FROM {") + def.tables.first().name + QLatin1Char('}');
  }
  static const QRegularExpression ph(QStringLiteral("\\{([?]?)\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\}"));
  QString out;
  qsizetype last = 0;
  for (auto it = ph.globalMatch(q); it.hasNext();) {
    const auto m = it.next();
    out += q.mid(last, m.capturedStart() - last);
    last = m.capturedEnd();
    const QString name = m.captured(2);
    if (!m.captured(1).isEmpty()) {
      if (!params.contains(name.toLower()))
        throw MorvoError(ERR_REPORT_NAME, QStringLiteral("Report"), QStringLiteral("parameter not found: %1").arg(name));
      bound.append(params.value(name.toLower()));
      out += QStringLiteral("$%1").arg(bound.size());
      continue;
    }
    const int t = def.TableIndexByName(name);
    if (t < 0) throw MorvoError(ERR_REPORT_NAME, QStringLiteral("Report"), QStringLiteral("table not found: %1").arg(name));
    // A table without a re-pointed location falls back to the one in the definition. Names cannot
    // be bound as values, so they go through SafeName before they enter the text.
    const TableLocation& l = t < located.size() ? located[t] : TableLocation{def.tables[t].catalog, def.tables[t].location};
    out += l.catalog.isEmpty() ? db::SafeName(l.location) : db::SafeName(l.catalog.toLower() + QLatin1Char('.') + l.location);
  }
  out += q.mid(last);
  return out;
}

namespace {

[[noreturn]] void missing(const QString& what) {
  throw MorvoError(ERR_REPORT_NAME, QStringLiteral("Report"), what);
}
// Turns a FormulaError into the MorvoError callers of a run expect, with `where` and the formula's
// text in the message.
NodePtr parseFormula(const QString& text, const QString& where) {
  try {
    return Parse(text);
  } catch (const FormulaError& e) {
    throw MorvoError(ERR_REPORT_FORMULA, QStringLiteral("Report"), QStringLiteral("%1: %2 [%3]").arg(where, e.message, text));
  }
}

// Types a parameter's text for the formulas and the query. Numbers take a comma or a point: "12,5"
// gives 12.5, but "1.234,5" becomes "1.234.5" and is refused. A boolean is true for "true" or "1"
// and false for anything else, without an error. Other types keep the text untrimmed.
QVariant paramValue(const ParamDef& p, const QString& text) {
  const QString t = text.trimmed();
  if (p.type == QLatin1String("number")) {
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw MorvoError(ERR_REPORT_FORMULA, QStringLiteral("Report"), QStringLiteral("parameter %1 is not a number: %2").arg(p.name, text));
    return v;
  }
  if (p.type == QLatin1String("date")) {
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    // A two-digit year reads as 19yy in Qt, so a century is added: "250324" gives 25 March 1924,
    // then 2024. An invalid date stays invalid through addYears and is refused below.
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("ddMMyy")).addYears(100);
    if (!d.isValid()) throw MorvoError(ERR_REPORT_FORMULA, QStringLiteral("Report"), QStringLiteral("parameter %1 is not a date: %2").arg(p.name, text));
    return d;
  }
  if (p.type == QLatin1String("boolean")) return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
  return text;
}

}  // namespace

// The state of one run and the context its formulas are evaluated in: Evaluate calls back into
// field(), formula() and param(), which answer for the row last given to setRow(). The set steps
// prepare parameters, formulas, selection and sorts; execute() then loads the rows, binds,
// selects, sorts and lays them out. The position (page, y, cur) and the totals are not reset, so
// an object serves one execute().
struct Runner::Impl : EvalContext {
  const Definition& defIn;
  Definition def;  // with the run's formula texts
  // A reference, so the caller's input must live until Execute() has returned.
  const RunInput& in;
  QHash<QString, QVariant> params;
  QHash<QString, NodePtr> formulas;      // lower-case name -> parsed
  QHash<QString, int> formulaState;      // 1 evaluating (cycle guard)
  NodePtr selection;
  QVector<SortDef> sorts;
  QVector<DataTable> tables;
  QVector<int> links;                    // table -> column of first table its link reads, per table
  QVector<int> linkCols;                 // column of the linked table
  // For each linked table, the lower-cased text of the key to its row, so setRow() finds the
  // matching row without a search.
  QVector<QHash<QString, int>> linkIndex;
  int row = -1;                          // current row of table 1
  // -1 means no row, and the fields of that table then read as null.
  QVector<int> rowOf;                    // current row of every table
  // Totals.
  struct Acc {
    // Points into the items of `def`, so their lists must not change once execute() has collected
    // the totals.
    const Item* item;
    double sum = 0, min = 0, max = 0;
    qlonglong count = 0;
  };
  QVector<Acc> totals;
  int page = 0;
  QStringList warnings;
  QSet<QString> warned;

  Impl(const Definition& d, const RunInput& i) : defIn(d), def(d), in(i) {}

  // ---- evaluation
  QVariant field(const Node& n) override {
    if (n.tableIndex < 0) bind(const_cast<Node&>(n));
    const int r = rowOf.value(n.tableIndex, -1);
    if (r < 0) return QVariant();
    return tables[n.tableIndex].rows[r][n.columnIndex];
  }
  // A formula is evaluated anew at every use, as its value depends on the current row. The state
  // is 1 only while it runs: a formula that reaches itself, directly or through others, finds the
  // 1 and throws instead of recursing without end. The catch puts the state back for an error on
  // the way out.
  QVariant formula(const QString& name) override {
    const QString k = name.toLower();
    const auto it = formulas.find(k);
    if (it == formulas.end()) missing(QStringLiteral("formula not found: %1").arg(name));
    if (formulaState.value(k) == 1) throw MorvoError(ERR_REPORT_FORMULA, QStringLiteral("Report"), QStringLiteral("formula %1 refers to itself").arg(name));
    formulaState[k] = 1;
    QVariant v;
    try {
      v = Evaluate(**it, *this);
    } catch (...) {
      formulaState[k] = 0;
      throw;
    }
    formulaState[k] = 0;
    return v;
  }
  QVariant param(const QString& name) override {
    const QString k = name.toLower();
    if (!params.contains(k)) missing(QStringLiteral("parameter not found: %1").arg(name));
    return params.value(k);
  }
  QVariant eval(const NodePtr& n, const QString& where) {
    try {
      return Evaluate(*n, *this);
    } catch (const FormulaError& e) {
      throw MorvoError(ERR_REPORT_FORMULA, QStringLiteral("Report"), QStringLiteral("%1: %2").arg(where, e.message));
    }
  }

  // A field reference to a column: its table by name, else the first table holding it.
  void bind(Node& n) {
    int t = -1;
    // With a single table the name before the point is ignored: rows read through the query come
    // as one table, whichever definition table a column belongs to.
    if (tables.size() == 1) t = 0;
    else if (!n.table.isEmpty()) {
      const int d = def.TableIndexByName(n.table);
      if (d >= 0) {
        // Table ids count from 1 and give the position in the run's tables. If the named table
        // lacks the column, the search below takes the first table that has it.
        const int id = def.tables[d].id - 1;
        if (id >= 0 && id < tables.size() && tables[id].Column(n.name) >= 0) t = id;
      }
    }
    if (t < 0)
      for (int i = 0; i < tables.size(); ++i)
        if (tables[i].Column(n.name) >= 0) {
          t = i;
          break;
        }
    const int c = t >= 0 ? tables[t].Column(n.name) : -1;
    if (c < 0) missing(QStringLiteral("field not found: {%1%2%3}").arg(n.table, n.table.isEmpty() ? QString() : QStringLiteral("."), n.name));
    n.tableIndex = t;
    n.columnIndex = c;
  }
  // Finds unknown names before a page is laid out, even in formulas that no row would reach.
  // Fields are bound whether or not they already have an index, so the indexes are those of this
  // run's tables.
  void bindAll(const NodePtr& n) {
    Walk(n, [&](Node& x) {
      if (x.kind == Node::Field) bind(x);
      if (x.kind == Node::FormulaRef && !formulas.contains(x.name.toLower())) missing(QStringLiteral("formula not found: %1").arg(x.name));
      if (x.kind == Node::Param && !params.contains(x.name.toLower())) missing(QStringLiteral("parameter not found: %1").arg(x.name));
    });
  }

  // Moves every table to the row that goes with row `r` of table 1. A linked table goes to the row
  // with the same key, or to none; a table without a link stays on its first row. With r = -1 no
  // table has a row.
  void setRow(int r) {
    row = r;
    rowOf[0] = r;
    for (int t = 1; t < tables.size(); ++t) {
      if (r < 0 || links[t] < 0) {
        rowOf[t] = r < 0 ? -1 : (tables[t].rows.isEmpty() ? -1 : 0);
        continue;
      }
      const QVariant key = tables[0].rows[r][links[t]];
      rowOf[t] = linkIndex[t].value(key.toString().toLower(), -1);
    }
  }

  // ---- steps
  void setParameters() {
    // Defaults go in first and the caller's values replace them. A parameter with neither is
    // present but null, so formulas can still name it.
    for (const ParamDef& p : def.params)
      if (!p.defaultText.isEmpty()) params.insert(p.name.toLower(), paramValue(p, p.defaultText));
      else params.insert(p.name.toLower(), QVariant());
    for (auto it = in.params.begin(); it != in.params.end(); ++it) {
      const int i = def.ParamIndex(it.key());
      if (i < 0) missing(QStringLiteral("parameter not found: %1").arg(it.key()));
      params.insert(it.key().toLower(), paramValue(def.params[i], it.value()));
    }
  }
  void setFormulas() {
    for (auto it = in.formulas.begin(); it != in.formulas.end(); ++it) {
      const int i = def.FormulaIndex(it.key());
      if (i < 0) missing(QStringLiteral("formula not found: %1").arg(it.key()));
      def.formulas[i].text = it.value();
    }
    // Parses every formula, used or not, once the caller's texts are in place; an error in any of
    // them stops the run.
    for (const FormulaDef& f : def.formulas) formulas.insert(f.name.toLower(), parseFormula(f.text, QStringLiteral("formula ") + f.name));
  }
  void setSelection() {
    QString own = def.selection.trimmed();
    // An own selection that begins with "//" counts as none at all, including any lines after the
    // first. Without a caller's selection either, every row is taken.
    if (own.startsWith(QLatin1String("//"))) own.clear();
    const QString all = JoinAnd(own, in.selection);
    selection = all.isEmpty() ? nullptr : parseFormula(all, QStringLiteral("selection"));
  }
  void setSorts() {
    // The caller's sorts come last, so they only order rows the definition's sorts leave equal.
    sorts = def.sorts;
    sorts += in.sorts;
  }

  // Rows given by the caller are used as they are; otherwise the query's result becomes the single
  // table of the run.
  void loadRows() {
    if (!in.tables.isEmpty()) {
      tables = in.tables;
      return;
    }
    if (!in.connection) throw MorvoError(ERR_REPORT_FILE, QStringLiteral("Report"), QStringLiteral("no data for the report"));
    QVariantList bound;
    QString sql = BuildQuery(def, in.located, params, bound);
    // A selection that has an SQL form is asked of the server, its constants bound.
    if (selection) {
      // Worked on as a copy: if the selection turns out to have no SQL form, `bound` must still
      // hold just the values of the plain query.
      QVariantList p = bound;
      SqlContext sc;
      sc.column = [](const Node& n) { return QStringLiteral("q.") + db::SafeColumn(n.name); };
      sc.formula = [this](const QString& n) { return formulas.value(n.toLower()); };
      sc.param = [this](const QString& n) -> std::optional<QVariant> {
        if (!params.contains(n.toLower())) return std::nullopt;
        return params.value(n.toLower());
      };
      if (const auto w = ToSql(*selection, sc, p)) {
        // The query becomes a subselect named q, so the selection reads the columns it returns. A
        // condition that comes out NULL counts as false.
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS q WHERE COALESCE(") + *w + QStringLiteral(", FALSE)");
        bound = p;
        sqlSelected = true;
      }
    }
    // A definition is a file anyone with the shared folder can edit: its query reads
    // and nothing else, in a read-only transaction of its own that is rolled back
    // whatever the statement did (the caller connects as the role that can only read).
    db::Connection& cn = *in.connection;
    // The rollback below would otherwise undo the caller's own pending work.
    if (cn.inTransaction())
      throw MorvoError(ERR_REPORT_FILE, QStringLiteral("Report"), QStringLiteral("the report's query needs a connection of its own"));
    const auto end = [&cn] {
      try {
        cn.execute(QStringLiteral("ROLLBACK"));
      } catch (const MorvoError&) {
        cn.close();  // a connection that cannot roll back is of no further use
      }
    };
    cn.execute(QStringLiteral("BEGIN READ ONLY"));
    db::Result r;
    try {
      r = cn.execute(sql, bound);
    } catch (const MorvoError&) {
      end();
      throw;
    }
    // The rows are read from `r` after this point, when the transaction is over or the connection
    // even closed.
    end();
    DataTable t;
    t.name = def.tables.isEmpty() ? QStringLiteral("Table1") : def.tables.first().name;
    for (int c = 0; c < r.columns(); ++c) t.columns.append(r.name(c));
    t.rows.reserve(r.rows());
    for (int i = 0; i < r.rows(); ++i) {
      QVector<QVariant> v(r.columns());
      for (int c = 0; c < r.columns(); ++c) v[c] = r.value(i, c);
      t.rows.append(std::move(v));
    }
    tables = {std::move(t)};
  }
  // Tells execute() that the rows arrive already selected, so it does not evaluate the selection
  // on each of them.
  bool sqlSelected = false;

  void prepareLinks() {
    rowOf = QVector<int>(tables.size(), -1);
    links = QVector<int>(tables.size(), -1);
    linkIndex = QVector<QHash<QString, int>>(tables.size());
    for (int t = 1; t < tables.size(); ++t) {
      const TableDef* td = nullptr;
      for (const TableDef& x : def.tables)
        if (x.id == t + 1) td = &x;
      if (!td || td->link.isEmpty()) continue;
      // "FIELD = {first.FIELD}": this table's column and the first table's.
      const QStringList parts = td->link.split(QLatin1Char('='));
      if (parts.size() != 2) throw MorvoError(ERR_REPORT_FILE, QStringLiteral("Report"), QStringLiteral("bad link of table %1").arg(td->name));
      QString mine = parts[0].trimmed(), theirs = parts[1].trimmed();
      theirs.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
      // Keeps what follows the last point, or the whole text when there is none:
      // "{tbArticoli.CODICE}" gives CODICE. The column is then looked up in table 1, whatever
      // table the link names.
      theirs = theirs.mid(theirs.lastIndexOf(QLatin1Char('.')) + 1);
      const int mc = tables[t].Column(mine), tc = tables[0].Column(theirs);
      if (mc < 0 || tc < 0) missing(QStringLiteral("link field not found: %1").arg(td->link));
      links[t] = tc;
      // Runs from the last row to the first because insert() replaces an earlier entry: with the
      // same key in rows 2 and 5, row 2 goes in last and is the one found.
      for (int i = tables[t].rows.size() - 1; i >= 0; --i) linkIndex[t].insert(tables[t].rows[i][mc].toString().toLower(), i);
    }
  }

  // ---- layout
  Document doc;
  // Points into doc.pages. Appending a page may move them all, so startPage() sets it again each
  // time.
  Page* cur = nullptr;
  int y = 0, bottom = 0, detailsOnPage = 0, maxPerPage = 0;
  QVector<int> openGroups;  // levels whose header has printed on this run
  QHash<QString, std::shared_ptr<QImage>> images;

  // The lowest point a section may reach. With a margin of 567 and a page footer 600 high, A4
  // gives 16838 - 567 - 600 = 15671. That height stays reserved on pages where the footer's
  // suppress formula hides it.
  int contentBottom() const {
    return def.pageHeight - def.marginBottom - (def.pageFooter.present && !def.pageFooter.optional ? def.pageFooter.height : 0);
  }
  // The suppress formula is evaluated on the current row, so the answer can differ from one row to
  // the next.
  bool shown(const Section& s) {
    if (!s.present) return false;
    if (s.optional && !in.option) return false;
    if (s.suppress && IsTrue(eval(s.suppress, s.kind + QStringLiteral(" suppress")))) return false;
    return true;
  }
  // Sections go through place() and not put(), which could itself start a page. Page totals are
  // cleared before the headers print. The page header goes to the exports on page 1 only and
  // repeated group headers not at all, so an export does not have headings scattered among its
  // rows.
  void startPage() {
    doc.pages.append(Page());
    cur = &doc.pages.last();
    ++page;
    detailsOnPage = 0;
    y = def.marginTop;
    for (Acc& a : totals)
      if (a.item->reset.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) a = Acc{a.item};
    if (page == 1 && shown(def.reportHeader)) place(def.reportHeader);
    if (shown(def.pageHeader)) place(def.pageHeader, page == 1);
    if (page > 1)
      for (int l : openGroups)
        if (def.groups[l].repeatHeader && shown(def.groups[l].header)) place(def.groups[l].header, false);
  }
  // Puts the page footer at its fixed place above the bottom margin, wherever the body ended. It
  // must run before startPage(), while the page number and the page totals are still those of the
  // page being closed.
  void endPage() {
    if (def.pageFooter.present && shown(def.pageFooter)) {
      y = def.pageHeight - def.marginBottom - def.pageFooter.height;
      place(def.pageFooter, false);
    }
  }
  void newPage() {
    endPage();
    startPage();
  }
  // Places a section at the cursor, on a new page when it does not fit.
  void put(const Section& s, int keepWith = 0) {
    if (!shown(s)) return;
    if (s.newPageBefore && y > topOfBody) newPage();
    if (y + s.height + keepWith > contentBottom() && y > topOfBody) newPage();
    place(s);
    if (s.newPageAfter) newPage();
  }
  // Where the body began on page 1, below its headers. A y beyond it means there is something on
  // the page worth breaking after.
  int topOfBody = 0;

  QString itemText(const Item& it, QVariant& value) {
    switch (it.kind) {
      case Item::Text: {
        QString t = it.msg && in.message ? in.message(it.msg) : QString();
        value = t.isEmpty() ? it.text : t;
        return value.toString();
      }
      case Item::Field: value = eval(it.node, QStringLiteral("field ") + it.expr); break;
      case Item::Total: {
        const Acc& a = totals[it.index];
        if (it.func == QLatin1String("count")) value = double(a.count);
        else if (a.count == 0) value = it.func == QLatin1String("sum") ? QVariant(0.0) : QVariant();
        else if (it.func == QLatin1String("sum")) value = a.sum;
        else if (it.func == QLatin1String("min")) value = a.min;
        else if (it.func == QLatin1String("max")) value = a.max;
        else value = a.sum / double(a.count);
        break;
      }
      case Item::Special:
        if (it.special == QLatin1String("date")) value = in.date;
        else if (it.special == QLatin1String("user")) value = in.user;
        else value = double(page);
        break;
      default: return QString();
    }
    if (value.isNull()) return QString();
    if (value.typeId() == QMetaType::QDate && it.format.isEmpty()) return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::Double && it.format.isEmpty()) return FormatLibero(value.toDouble());
    return Format(value, it.format);
  }

  // Turns the items of a section into drawing operations on the page and into cells for the
  // exports, then moves the cursor down by the section's full height, even when items were left
  // out. A `continue` inside the switch drops the item altogether; a `break` goes on to append its
  // operation.
  void place(const Section& s, bool exportBand = true) {
    Band band;
    band.kind = s.kind;
    for (const Item& it : s.items) {
      if (it.suppress && IsTrue(eval(it.suppress, QStringLiteral("suppress")))) continue;
      Op op;
      op.rect = it.rect.translated(def.marginLeft, y);
      op.font = it.font;
      op.align = it.align;
      op.pen = it.penWidth;
      switch (it.kind) {
        case Item::Line: op.kind = Op::Line; break;
        case Item::Box: op.kind = Op::Box; break;
        case Item::Image: {
          op.kind = Op::Image;
          QString file = it.file;
          bool fromField = false;
          if (it.node) {
            file = eval(it.node, QStringLiteral("image")).toString().trimmed();
            fromField = true;
          }
          if (file.isEmpty()) continue;
          const QString path = in.imagePath ? in.imagePath(file, fromField) : QString();
          // A reference into the cache, so a logo printed on every page is loaded once and shared.
          // A picture that cannot be read leaves a null entry and is tried again at its next use.
          auto& img = images[path];
          if (!img && !path.isEmpty()) {
            img = std::make_shared<QImage>(path);
            if (img->isNull()) img.reset();
          }
          if (!img) {
            warnOnce(QStringLiteral("image:") + file, QStringLiteral("picture not shown: %1").arg(file));
            continue;
          }
          op.image = img;
          break;
        }
        case Item::Barcode: {
          op.kind = Op::Barcode;
          op.symbology = barcode::SymbologyOf(it.symbology);
          op.text = eval(it.node, QStringLiteral("barcode")).toString().trimmed();
          op.showText = it.showText;
          QString why;
          if (op.text.isEmpty()) continue;
          if (!barcode::Accepts(op.symbology, op.text, &why)) {
            warnOnce(QStringLiteral("bc:") + it.expr,
                     QStringLiteral("bar code %1 refused for %2 = \"%3\": %4").arg(it.symbology, it.expr, op.text, why));
            continue;
          }
          band.cells.append(Cell{it.rect.x(), op.text, op.text, QString()});
          break;
        }
        default: {
          QVariant v;
          op.kind = Op::Text;
          op.text = itemText(it, v);
          // The number of pages is unknown until the layout ends, so the text keeps %1 and %2 for
          // the painter to fill in. A text "Pag." without %1 becomes "Pag. %1 / %2", drawn on page
          // 3 of 7 as "Pag. 3 / 7".
          if (it.kind == Item::Special && (it.special == QLatin1String("pages") || it.special == QLatin1String("page-n-of-m"))) {
            QString t = it.msg && in.message ? in.message(it.msg) : QString();
            if (t.isEmpty()) t = it.text;
            if (it.special == QLatin1String("pages")) t = QStringLiteral("%2");
            else if (!t.contains(QLatin1String("%1"))) t = (t.isEmpty() ? t : t + QLatin1Char(' ')) + QStringLiteral("%1 / %2");
            op.text = t;
            op.pageNumbers = true;
            break;  // not exported: the pages belong to the paper
          }
          if (it.kind == Item::Special && it.special == QLatin1String("page")) {
            op.text = QStringLiteral("%1");
            op.pageNumbers = true;
            break;
          }
          band.cells.append(Cell{it.rect.x(), v, op.text, it.format});
          break;
        }
      }
      cur->ops.append(op);
    }
    y += s.height;
    // A section with only lines, boxes, pictures or page numbers has no cells and gives the
    // exports no empty band.
    if (exportBand && !band.cells.isEmpty()) doc.bands.append(std::move(band));
  }
  void warnOnce(const QString& key, const QString& text) {
    if (warned.contains(key)) return;
    warned.insert(key);
    warnings.append(text);
  }

  void accumulate() {
    for (Acc& a : totals) {
      const Item& it = *a.item;
      const QVariant v = eval(it.node, QStringLiteral("total ") + it.expr);
      if (it.func == QLatin1String("count")) {
        // Counts values of any type that are not null. The other functions below also skip what
        // does not convert to a number, and their count is the divisor of the average.
        if (!v.isNull()) ++a.count;
        continue;
      }
      if (v.isNull()) continue;
      bool ok = false;
      const double d = v.toDouble(&ok);
      if (!ok) continue;
      // The first value sets both ends; starting from 0, the minimum of 5 and 8 would come out as
      // 0.
      if (a.count == 0) a.min = a.max = d;
      a.min = std::min(a.min, d);
      a.max = std::max(a.max, d);
      a.sum += d;
      ++a.count;
    }
  }
  void resetTotals(const QString& group) {
    for (Acc& a : totals)
      if (a.item->reset.compare(group, Qt::CaseInsensitive) == 0) a = Acc{a.item};
  }

  Document execute() {
    loadRows();
    if (tables.isEmpty()) tables.append(DataTable{});
    prepareLinks();
    // Every expression binds to its columns once, before the rows.
    auto bindSection = [&](Section& s) {
      if (s.suppress) bindAll(s.suppress);
      for (Item& it : s.items) {
        if (it.node) bindAll(it.node);
        if (it.suppress) bindAll(it.suppress);
      }
    };
    for (Section* s : {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter, &def.reportFooter}) bindSection(*s);
    for (Group& g : def.groups) {
      bindAll(g.by);
      bindSection(g.header);
      bindSection(g.footer);
    }
    for (auto& f : formulas) bindAll(f);
    if (selection) bindAll(selection);
    // Gives each total its accumulator. It works on `def`, the run's own copy, since the index is
    // written into the item.
    auto collect = [&](Section& s) {
      for (Item& it : s.items)
        if (it.kind == Item::Total) {
          it.index = totals.size();
          totals.append(Acc{&it});
        }
    };
    for (Section* s : {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter, &def.reportFooter}) collect(*s);
    for (Group& g : def.groups) {
      collect(g.header);
      collect(g.footer);
    }

    // Selection on the rows, unless the server applied it.
    QVector<int> order;
    // Table 1 drives the report: `order` holds its row numbers, and the other tables only follow
    // through setRow().
    const int n = tables[0].rows.size();
    order.reserve(n);
    for (int r = 0; r < n; ++r) {
      if (selection && !sqlSelected) {
        setRow(r);
        if (!IsTrue(eval(selection, QStringLiteral("selection")))) continue;
      }
      order.append(r);
    }
    // Groups sort first, then the sort fields, all stable.
    struct Key {
      NodePtr node;
      bool desc;
    };
    QVector<Key> keys;
    // The group values must lead the sort because the layout compares a row with the one before it
    // only; equal values apart from each other would open the same group twice.
    for (const Group& g : def.groups) keys.append(Key{g.by, g.descending});
    for (const SortDef& s : sorts) {
      QString f = s.field.trimmed();
      // A bare column name is taken as a field: CODICE becomes {CODICE}.
      if (!f.startsWith(QLatin1Char('{'))) f = QLatin1Char('{') + f + QLatin1Char('}');
      NodePtr k = parseFormula(f, QStringLiteral("sort"));
      bindAll(k);
      keys.append(Key{k, s.descending});
    }
    if (!keys.isEmpty() && !order.isEmpty()) {
      // Keys are evaluated once a row and not at each comparison. The list is indexed by row
      // number, so rows that were not selected leave an empty entry.
      QVector<QVector<QVariant>> values(n);
      for (int r : order) {
        setRow(r);
        values[r].reserve(keys.size());
        for (const Key& k : keys) values[r].append(eval(k.node, QStringLiteral("sort")));
      }
      auto less = [&](int a, int b) {
        for (int i = 0; i < keys.size(); ++i) {
          const QVariant& x = values[a][i];
          const QVariant& y2 = values[b][i];
          int c;
          // Nulls come before values, or after them when descending, as the sign is turned below.
          // If either side is text both are compared as text without regard to case; values that
          // cannot be compared count as equal.
          if (x.isNull() || y2.isNull()) c = x.isNull() == y2.isNull() ? 0 : (x.isNull() ? -1 : 1);
          else if (x.typeId() == QMetaType::QString || y2.typeId() == QMetaType::QString)
            c = QString::compare(x.toString(), y2.toString(), Qt::CaseInsensitive);
          else c = QVariant::compare(x, y2) == QPartialOrdering::Less ? -1 : (QVariant::compare(x, y2) == QPartialOrdering::Greater ? 1 : 0);
          if (keys[i].desc) c = -c;
          if (c != 0) return c < 0;
        }
        return false;
      };
      // Rows the server already gave in this order (its ORDER BY) keep it without a
      // sort: a stable sort of them would leave them as they are.
      if (!std::is_sorted(order.begin(), order.end(), less)) std::stable_sort(order.begin(), order.end(), less);
    }

    doc.name = def.name;
    doc.pageWidth = def.pageWidth;
    doc.pageHeight = def.pageHeight;
    doc.landscape = def.landscape;
    // The headers of page 1 and the row limit may read fields, so the first row is set before
    // them. Without rows those fields are null.
    setRow(order.isEmpty() ? -1 : order.first());
    if (!def.detail.maxPerPageText.isEmpty()) {
      NodePtr m = parseFormula(def.detail.maxPerPageText, QStringLiteral("max-per-page"));
      bindAll(m);
      maxPerPage = int(eval(m, QStringLiteral("max-per-page")).toDouble());
    }
    startPage();
    topOfBody = y;
    const int depth = def.groups.size();
    QVector<QVariant> prev(depth);
    for (int i = 0; i < order.size(); ++i) {
      setRow(order[i]);
      QVector<QVariant> k(depth);
      for (int l = 0; l < depth; ++l) k[l] = eval(def.groups[l].by, QStringLiteral("group ") + def.groups[l].name);
      // The outermost group level whose value differs from the row before, or `depth` when none
      // does. Every level inside it closes and opens too: with three levels and a change at level
      // 1, the footers of 2 and 1 print, then the headers of 1 and 2. The first row opens them
      // all.
      int changed = depth;
      if (i == 0) changed = 0;
      else
        for (int l = 0; l < depth; ++l)
          if (k[l] != prev[l] && !(k[l].toString().compare(prev[l].toString(), Qt::CaseInsensitive) == 0 &&
                                   k[l].typeId() == QMetaType::QString)) {
            changed = l;
            break;
          }
      if (i > 0 && changed < depth) {
        // Footers belong to the group that ends, so their fields must read its last row. A level
        // leaves openGroups only after its footer is placed: a page begun by the footer still
        // repeats the header, later pages do not.
        setRow(order[i - 1]);
        for (int l = depth - 1; l >= changed; --l) {
          put(def.groups[l].footer);
          openGroups.removeAll(l);
        }
        setRow(order[i]);
      }
      for (int l = changed; l < depth; ++l) {
        // After the footers have printed the old totals and before accumulate() adds the first row
        // of the new group.
        resetTotals(def.groups[l].name);
        // Keeps a header with the inner headers and one detail row, not with the whole group:
        // inner headers of 300 and 250 and a detail of 240 ask for 790 twips below it.
        int keep = 0;
        if (def.groups[l].keepTogether) {
          for (int m = l + 1; m < depth; ++m) keep += def.groups[m].header.present ? def.groups[m].header.height : 0;
          keep += def.detail.present ? def.detail.height : 0;
        }
        put(def.groups[l].header, keep);
        // Only after the header is placed; otherwise a page started for it would repeat it and
        // then print it again.
        openGroups.append(l);
      }
      prev = k;
      accumulate();
      // With a limit of 20, the 21st row starts a new page. startPage() sets the count back to 0,
      // also when put() breaks the page for lack of room. A limit of 0 or less means none.
      if (maxPerPage > 0 && detailsOnPage >= maxPerPage) newPage();
      put(def.detail);
      ++detailsOnPage;
      ++doc.rows;
    }
    if (!order.isEmpty()) {
      setRow(order.last());
      for (int l = depth - 1; l >= 0; --l) put(def.groups[l].footer);
    }
    // The groups are closed, so a page started for the report footer must not repeat their
    // headers.
    openGroups.clear();
    put(def.reportFooter);
    // newPage() has closed every page but the last. A run without rows also comes through here and
    // still gives one page.
    endPage();
    doc.warnings = warnings;
    // Moves the document out, so a second call would start from an emptied one.
    return std::move(doc);
  }
};

Runner::Runner(const Definition& def, const RunInput& input) : d_(std::make_unique<Impl>(def, input)) {}
Runner::~Runner() = default;
void Runner::SetParameters() { d_->setParameters(); }
void Runner::SetFormulas() { d_->setFormulas(); }
void Runner::SetSelection() { d_->setSelection(); }
void Runner::SetSorts() { d_->setSorts(); }
Document Runner::Execute() { return d_->execute(); }

// All four steps must come before Execute(): it checks every name against the parameters and
// formulas they register, and applies the selection and sorts they leave.
Document Run(const Definition& def, const RunInput& input) {
  Runner r(def, input);
  r.SetParameters();
  r.SetFormulas();
  r.SetSelection();
  r.SetSorts();
  return r.Execute();
}

}  // namespace morvo::report
