#pragma once
// Report definitions and their run: a definition file of our own (XML, see
// docs/REPORTS.md) names its tables, query, parameters, formulas, selection, sorts,
// groups and sections; a run over given rows or the query's rows lays the sections
// out on pages once, in twips, for screen, printer, PDF and the exports alike.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/report/Formula.h"
#include "platform/sys/MorvoError.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

namespace morvo::report {

// The error numbers of a run: a definition that does not read, a formula that does
// not read, a name the definition lacks.
constexpr int32_t ERR_REPORT_FILE = 20500;
constexpr int32_t ERR_REPORT_FORMULA = 20515;
constexpr int32_t ERR_REPORT_NAME = 20519;

struct FontSpec {
  QString family = QStringLiteral("Arial");
  double size = 9;  // points
  bool bold = false, italic = false, underline = false;
  QColor color = Qt::black;
};
// The installed family for a family the definitions name (Courier New -> Liberation Mono ...).
QString InstalledFamily(const QString& family);

struct Item {
  enum Kind { Field, Text, Total, Special, Line, Box, Image, Barcode };
  Kind kind = Text;
  QRect rect;            // twips, relative to the section's top
  QString expr;          // Field, Total, Image (from a field), Barcode
  NodePtr node;
  QString text;          // Text, Special (template), designed text
  int msg = 0;           // a message number: the text in the user's language
  QString format;
  int align = Qt::AlignLeft;
  FontSpec font;
  QString suppressText;
  NodePtr suppress;
  QString func;          // Total: sum, count, min, max, avg
  QString reset;         // Total: "report", "page" or a group name
  QString special;       // page, pages, page-n-of-m, date, user
  QString symbology;     // Barcode
  bool showText = true;  // Barcode
  QString file;          // Image: a file of the reports folder
  int penWidth = 15;     // Line, Box (twips)
  int index = -1;        // Total: its accumulator
};

struct Section {
  QString kind;
  int height = 0;
  QString suppressText;
  NodePtr suppress;
  bool keepTogether = false;
  bool newPageBefore = false, newPageAfter = false;
  bool optional = false;      // printed only when the run's option is on
  QString maxPerPageText;     // detail: rows a page at most (a formula, evaluated once)
  QVector<Item> items;
  bool present = false;
};

struct Group {
  QString name;
  QString byText;
  NodePtr by;
  bool keepTogether = false;
  bool repeatHeader = false;
  bool descending = false;
  Section header, footer;
};

struct TableDef {
  int id = 0;
  QString name, catalog, location;
  QString link;  // tables after the first: "FIELD = {first.FIELD}" joins their rows to the first table's
};

struct ParamDef {
  QString name, type;
  QString defaultText;
};

struct FormulaDef {
  QString name, text;
};

struct SortDef {
  QString field;  // a formula ("{tbArticoli.CODICE}")
  bool descending = false;
};

struct Definition {
  QString name;
  int pageWidth = 11906, pageHeight = 16838;  // A4 portrait, twips
  bool landscape = false;
  int marginLeft = 567, marginRight = 567, marginTop = 567, marginBottom = 567;
  FontSpec font;
  QVector<TableDef> tables;
  QString query;
  QVector<ParamDef> params;
  QVector<FormulaDef> formulas;
  QString selection;
  QVector<SortDef> sorts;
  Section reportHeader, pageHeader, detail, pageFooter, reportFooter;
  QVector<Group> groups;

  int FormulaIndex(const QString& name) const;
  int ParamIndex(const QString& name) const;
  int TableIndexByName(const QString& name) const;  // -1 when absent
};

// Reads a definition; throws MorvoError (ERR_REPORT_FILE) naming what is wrong.
Definition ParseDefinition(const QByteArray& xml, const QString& source = QString());
Definition LoadDefinition(const QString& localPath);

// The rows of one table of a run.
struct DataTable {
  QString name;
  QStringList columns;
  QVector<QVector<QVariant>> rows;
  int Column(const QString& name) const;  // any case; -1 when absent
};
DataTable FromRecordset(db::Recordset& rs, const QString& name);
DataTable FromResult(const QString& name, const QStringList& columns, QVector<QVector<QVariant>> rows);

// Where the run reads a definition table: its catalog and location after re-pointing.
struct TableLocation {
  QString catalog, location;
};

// The query of a definition with its tables put in ("{tbArticoli}" -> the located
// table as a checked schema-qualified name) and its parameters bound as $n.
QString BuildQuery(const Definition& def, const QVector<TableLocation>& located, const QHash<QString, QVariant>& params,
                   QVariantList& bound);

struct RunInput {
  QVector<DataTable> tables;           // table 1, 2 ... (empty: read through `connection`)
  db::Connection* connection = nullptr;
  QVector<TableLocation> located;      // one per definition table, for the query
  QHash<QString, QString> params;      // lower-case name -> value as text
  QHash<QString, QString> formulas;    // lower-case name -> formula text
  QString selection;                   // the caller's, joined to the definition's own
  QVector<SortDef> sorts;              // after the definition's
  bool option = false;                 // prints the sections marked optional
  std::function<QString(int)> message; // a message's text; empty: as designed
  QString user;
  QDate date = QDate::currentDate();
  // A picture's local path (from the reports folder or from a field), empty when refused.
  std::function<QString(const QString& file, bool fromField)> imagePath;
};

struct Op {
  enum Kind { Text, Line, Box, Image, Barcode };
  Kind kind = Text;
  QRect rect;  // twips on the page
  QString text;
  FontSpec font;
  int align = Qt::AlignLeft;
  int pen = 15;
  bool pageNumbers = false;  // text holds %1 (page) and %2 (pages)
  std::shared_ptr<QImage> image;
  int symbology = 0;
  bool showText = true;
};

struct Page {
  QVector<Op> ops;
};

struct Cell {
  int x = 0;
  QVariant value;   // typed: numbers, dates, texts
  QString text;     // as printed
  QString format;
};
struct Band {
  QString kind;
  QVector<Cell> cells;
};

struct Document {
  QString name;
  int pageWidth = 0, pageHeight = 0;
  bool landscape = false;
  QVector<Page> pages;
  QVector<Band> bands;      // what the exports write, in print order
  QStringList warnings;     // bar codes refused (once per field and value), pictures not found
  int rows = 0;             // rows printed
};

// Runs a definition; throws MorvoError: ERR_REPORT_FORMULA for a formula that does not
// read (the message names it), ERR_REPORT_NAME for a formula, parameter or field the
// definition lacks, the database's errors for the query.
Document Run(const Definition& def, const RunInput& input);

// The steps of a run, for callers that report the step reached.
class Runner {
 public:
  Runner(const Definition& def, const RunInput& input);
  ~Runner();
  void SetParameters();   // checks and binds the parameters
  void SetFormulas();     // replaces formula texts, parses every formula
  void SetSelection();    // parses the joined selection
  void SetSorts();
  Document Execute();     // reads the rows (when none were given), selects, sorts, lays out
 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace morvo::report
