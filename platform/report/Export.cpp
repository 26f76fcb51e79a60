/*
 * Turns a laid-out Document into a file of the chosen format. Export hands PDF to WritePdf with
 * the document as it is; for the other formats GridOf first folds the bands into rows and columns,
 * and one writer per format puts them out. The grid points into the document, which must outlive
 * it unchanged. DOCX, ODT and XLSX are built under a temporary name and renamed over the target,
 * while HTML and CSV go through QSaveFile, so an export that fails leaves an earlier file in
 * place. Writing failures found here are thrown by cannot.
 */
#include "platform/report/Export.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <pugixml.hpp>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QUuid>
#include <cstdio>
#include <list>
#include <sstream>

#include "platform/report/Render.h"
#include "platform/sys/Format.h"
#include "platform/sys/Libreria.h"
#include "platform/sys/TextFile.h"

namespace morvo::report {
namespace {

// The archive and spreadsheet libraries are opened by the first export that needs
// them, not at the program's start.
#define MORVO_FUNZIONE(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
// Each function member is a pointer with the name and type of the C function, fetched from the
// library, so the headers are used for the types alone. lib must stay the first member: members
// are initialised in the order of declaration, and the pointers come from it.
struct LibZip {
  sys::Libreria lib{"libzip.so.4", "libzip.so"};
  MORVO_FUNZIONE(zip_close);
  MORVO_FUNZIONE(zip_discard);
  MORVO_FUNZIONE(zip_file_add);
  MORVO_FUNZIONE(zip_open);
  MORVO_FUNZIONE(zip_set_file_compression);
  MORVO_FUNZIONE(zip_source_buffer);
  MORVO_FUNZIONE(zip_source_free);
  MORVO_FUNZIONE(zip_strerror);
};
struct Xlsx {
  sys::Libreria lib{"libxlsxwriter.so.4", "libxlsxwriter.so"};
  MORVO_FUNZIONE(format_set_bold);
  MORVO_FUNZIONE(format_set_num_format);
  MORVO_FUNZIONE(workbook_add_format);
  MORVO_FUNZIONE(workbook_add_worksheet);
  MORVO_FUNZIONE(workbook_close);
  MORVO_FUNZIONE(workbook_new);
  MORVO_FUNZIONE(worksheet_write_datetime);
  MORVO_FUNZIONE(worksheet_write_number);
  MORVO_FUNZIONE(worksheet_write_string);
};
#undef MORVO_FUNZIONE
// A local static is built by the first call, once even when several threads arrive together, and
// lives until the program ends.
const LibZip& libzip() {
  static const LibZip l;
  return l;
}
const Xlsx& xlsx() {
  static const Xlsx l;
  return l;
}


[[noreturn]] void cannot(const QString& path, const QString& why = QString()) {
  throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("Report"),
                   QStringLiteral("cannot write %1%2").arg(path, why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
}

// Goes by the type held, not by the content: a QString "12" is text and is written as text.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort: return true;
    default: return false;
  }
}
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }
// The time of day is dropped; exports show the date alone.
QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

// A temporary name in the target's folder, renamed over the target when complete.
QString tempBeside(const QString& path) {
  // The same folder means the same file system, which a rename needs to replace the target in one
  // step. The random part keeps two exports to one target apart: "list.xlsx" becomes ".list.xlsx."
  // and 12 hexadecimal digits.
  const QFileInfo fi(path);
  return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') +
         QUuid::createUuid().toString(QUuid::Id128).left(12);
}
void commit(const QString& tmp, const QString& path) {
  // std::rename replaces an existing target, which QFile::rename refuses to do. The temporary file
  // must be complete and closed by now.
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(tmp);
    cannot(path);
  }
}

// The spreadsheet's number format of a pattern of ours: grouping and the decimals kept.
QString excelFormat(const QString& pattern) {
  // An empty result tells writeXlsx to use no format. Otherwise a comma before the dot asks for
  // grouping, and each # or 0 right after the dot becomes a fixed decimal: "#,###.##" gives
  // "#,##0.00", and "0.0#" gives "0.00".
  if (pattern.isEmpty()) return QString();
  const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
  int decimals = 0;
  if (dot >= 0)
    for (qsizetype i = dot + 1; i < pattern.size() && (pattern[i] == QLatin1Char('#') || pattern[i] == QLatin1Char('0')); ++i) ++decimals;
  QString f = pattern.left(dot < 0 ? pattern.size() : dot).contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (decimals > 0) f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return f;
}

// Owns an archive while it is built. libzip writes the file when the archive is closed, so an
// object destroyed without a successful close() discards what was added. The members are destroyed
// after the destructor's body, so the buffers in keep are still there during the discard.
struct Zip {
  zip_t* z = nullptr;
  std::list<QByteArray> keep;  // the buffers live until the archive is closed
  QString path;
  explicit Zip(const QString& p) : path(p) {
    int err = 0;
    z = libzip().zip_open(QFile::encodeName(p).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) cannot(p);
  }
  ~Zip() {
    if (z) libzip().zip_discard(z);
  }
  void add(const char* name, QByteArray data, bool store = false) {
    // The last argument of 0 leaves the buffer ours: libzip reads it at close and does not free
    // it. So the data goes into keep first, and a list does not move its elements when it grows.
    keep.push_back(std::move(data));
    zip_source_t* s = libzip().zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
    if (!s) cannot(path);
    const zip_int64_t i = libzip().zip_file_add(z, name, s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // An accepted source belongs to the archive; a refused one is still ours and must be freed
    // here.
    if (i < 0) {
      libzip().zip_source_free(s);
      cannot(path);
    }
    if (store) libzip().zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
  }
  void close() {
    // z is cleared after success alone. When the close fails the handle is still open: it supplies
    // the reason here and is then discarded by the destructor.
    if (libzip().zip_close(z) != 0) cannot(path, QString::fromUtf8(libzip().zip_strerror(z)));
    z = nullptr;
  }
};

// The raw format adds no line breaks or indentation. Saving also escapes characters such as & and
// <, so the writers set cell texts as they are.
QByteArray xmlOf(const pugi::xml_document& d) {
  std::ostringstream os;
  d.save(os, "", pugi::format_raw, pugi::encoding_utf8);
  return QByteArray::fromStdString(os.str());
}

// Writes the grid as one table with the page size after it. The order of the elements matters in
// this format: tblPr comes before the rows, and sectPr must be the last child of the body.
void writeDocx(const Document& doc, const Grid& g, const QString& path) {
  pugi::xml_document d;
  auto decl = d.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  auto root = d.append_child("w:document");
  root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  auto bodyN = root.append_child("w:body");
  auto tbl = bodyN.append_child("w:tbl");
  auto tblPr = tbl.append_child("w:tblPr");
  tblPr.append_child("w:tblW").append_attribute("w:w") = "0";
  tblPr.child("w:tblW").append_attribute("w:type") = "auto";
  for (int r = 0; r < g.rows.size(); ++r) {
    auto tr = tbl.append_child("w:tr");
    for (int c = 0; c < g.columns; ++c) {
      // A gap in the grid still gets a cell with a paragraph: the later cells keep their columns,
      // and a w:tc needs at least one paragraph.
      auto tc = tr.append_child("w:tc");
      auto p = tc.append_child("w:p");
      const Cell* cell = g.rows[r][c];
      if (cell && isNumber(cell->value)) p.append_child("w:pPr").append_child("w:jc").append_attribute("w:val") = "right";
      auto run = p.append_child("w:r");
      // The run's properties must come before its text.
      if (g.heading[r]) run.append_child("w:rPr").append_child("w:b");
      auto t = run.append_child("w:t");
      // Without this, spaces at the ends of the text may be dropped by the program that opens the
      // file.
      t.append_attribute("xml:space") = "preserve";
      t.text().set(cell ? cell->text.toUtf8().constData() : "");
    }
  }
  auto sect = bodyN.append_child("w:sectPr");
  auto pg = sect.append_child("w:pgSz");
  // The format measures pages in twentieths of a point, the unit ParseDefinition uses for its page
  // sizes, so no conversion is made.
  pg.append_attribute("w:w") = doc.pageWidth;
  pg.append_attribute("w:h") = doc.pageHeight;
  if (doc.pageWidth > doc.pageHeight) pg.append_attribute("w:orient") = "landscape";
  auto mar = sect.append_child("w:pgMar");
  for (const char* a : {"w:top", "w:right", "w:bottom", "w:left"}) mar.append_attribute(a) = 567;

  const QString tmp = tempBeside(path);
  {
    // The block ends the archive's life before the rename below, which must find a finished file.
    Zip z(tmp);
    z.add("[Content_Types].xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
          "</Types>");
    z.add("_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"word/document.xml\"/></Relationships>");
    z.add("word/document.xml", xmlOf(d));
    try {
      z.close();
    } catch (...) {
      // Removes what a failed close may have left, then passes the error on, so commit is not
      // reached and the target stays as it was.
      QFile::remove(tmp);
      throw;
    }
  }
  commit(tmp, path);
}

// Differs from writeDocx in that cells carry a typed value beside the text shown: a number
// displayed as "1.234,50" has the value 1234.5, which programs can calculate with. The page size
// is not used.
void writeOdt(const Document&, const Grid& g, const QString& path) {
  pugi::xml_document d;
  auto decl = d.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto root = d.append_child("office:document-content");
  root.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
  root.append_attribute("xmlns:text") = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
  root.append_attribute("xmlns:table") = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
  root.append_attribute("office:version") = "1.2";
  auto tbl = root.append_child("office:body").append_child("office:text").append_child("table:table");
  tbl.append_attribute("table:name") = "Report";
  auto col = tbl.append_child("table:table-column");
  // The repeat count must be positive, so a grid without columns still declares one.
  col.append_attribute("table:number-columns-repeated") = std::max(1, g.columns);
  for (int r = 0; r < g.rows.size(); ++r) {
    auto tr = tbl.append_child("table:table-row");
    for (int c = 0; c < g.columns; ++c) {
      auto tc = tr.append_child("table:table-cell");
      const Cell* cell = g.rows[r][c];
      if (cell && isNumber(cell->value)) {
        tc.append_attribute("office:value-type") = "float";
        tc.append_attribute("office:value") = cell->value.toDouble();
      } else if (cell && isDate(cell->value)) {
        tc.append_attribute("office:value-type") = "date";
        tc.append_attribute("office:date-value") = dateOf(cell->value).toString(Qt::ISODate).toUtf8().constData();
      } else {
        tc.append_attribute("office:value-type") = "string";
      }
      tc.append_child("text:p").text().set(cell ? cell->text.toUtf8().constData() : "");
    }
  }
  const QString tmp = tempBeside(path);
  {
    Zip z(tmp);
    // OpenDocument wants this entry first and uncompressed, so that the file's type can be read at
    // a fixed place near its start.
    z.add("mimetype", "application/vnd.oasis.opendocument.text", true);
    z.add("META-INF/manifest.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
          "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
          "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
          "</manifest:manifest>");
    z.add("content.xml", xmlOf(d));
    try {
      z.close();
    } catch (...) {
      QFile::remove(tmp);
      throw;
    }
  }
  commit(tmp, path);
}

// The library writes the file in workbook_close, which also frees the workbook with its sheets and
// formats, even on failure. None of those pointers may be used after it.
void writeXlsx(const Document& doc, const Grid& g, const QString& path) {
  const QString tmp = tempBeside(path);
  const QByteArray tmpName = QFile::encodeName(tmp);
  lxw_workbook* wb = xlsx().workbook_new(tmpName.constData());
  if (!wb) cannot(path);
  // 31 characters is the format's limit for a sheet name.
  const QByteArray sheetName = (doc.name.isEmpty() ? QStringLiteral("Report") : doc.name.left(31)).toUtf8();
  lxw_worksheet* ws = xlsx().workbook_add_worksheet(wb, sheetName.constData());
  // The library refuses names with characters such as "/" or "?"; a null name lets it choose its
  // own.
  if (!ws) ws = xlsx().workbook_add_worksheet(wb, nullptr);
  lxw_format* bold = xlsx().workbook_add_format(wb);
  xlsx().format_set_bold(bold);
  lxw_format* dateFmt = xlsx().workbook_add_format(wb);
  xlsx().format_set_num_format(dateFmt, "dd/mm/yyyy");
  // One format for each pattern, shared by the cells that use it, instead of a new one for each
  // cell. value() gives null for a pattern not met yet.
  QMap<QString, lxw_format*> numFmts;
  for (int r = 0; r < g.rows.size(); ++r) {
    for (int c = 0; c < g.columns; ++c) {
      const Cell* cell = g.rows[r][c];
      if (!cell) continue;
      if (isNumber(cell->value)) {
        const QString f = excelFormat(cell->format);
        lxw_format* fmt = nullptr;
        if (!f.isEmpty()) {
          fmt = numFmts.value(f);
          if (!fmt) {
            fmt = xlsx().workbook_add_format(wb);
            xlsx().format_set_num_format(fmt, f.toUtf8().constData());
            numFmts.insert(f, fmt);
          }
        }
        xlsx().worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell->value.toDouble(), fmt);
      } else if (isDate(cell->value)) {
        const QDate dd = dateOf(cell->value);
        lxw_datetime dt{dd.year(), dd.month(), dd.day(), 0, 0, 0};
        xlsx().worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &dt, dateFmt);
      } else {
        // A text cell: written as a string, so "=..." is never read as a formula.
        const QByteArray t = cell->text.toUtf8();
        xlsx().worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t.constData(), g.heading[r] ? bold : nullptr);
      }
    }
  }
  if (xlsx().workbook_close(wb) != LXW_NO_ERROR) {
    QFile::remove(tmp);
    cannot(path);
  }
  commit(tmp, path);
}

void writeText(const QByteArray& bytes, const QString& path) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) cannot(path);
  // The result needs no test here: after a failed write QSaveFile's commit() returns false and the
  // target is left alone.
  f.write(bytes);
  if (!f.commit()) cannot(path);
}

// The title and the cell texts are escaped, so a "<" in the data shows as a character and cannot
// open a tag.
void writeHtml(const Document& doc, const Grid& g, const QString& path) {
  QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + doc.name.toHtmlEscaped() +
              QStringLiteral("</title>\n<style>table{border-collapse:collapse;font-family:Arial,sans-serif;font-size:10pt}"
                             "td,th{border:1px solid #999;padding:2px 6px}td.n{text-align:right}</style></head><body>\n<table>\n");
  for (int r = 0; r < g.rows.size(); ++r) {
    h += QStringLiteral("<tr>");
    for (int c = 0; c < g.columns; ++c) {
      const Cell* cell = g.rows[r][c];
      const QString tag = g.heading[r] ? QStringLiteral("th") : QStringLiteral("td");
      h += QLatin1Char('<') + tag + (cell && isNumber(cell->value) ? QStringLiteral(" class=\"n\"") : QString()) + QLatin1Char('>');
      if (cell) h += cell->text.toHtmlEscaped();
      h += QStringLiteral("</") + tag + QLatin1Char('>');
    }
    h += QStringLiteral("</tr>\n");
  }
  h += QStringLiteral("</table>\n</body></html>\n");
  writeText(h.toUtf8(), path);
}

// Quotes a field that holds the separator, a quote or a line break, and doubles the quotes inside
// it: a;"b" becomes "a;""b""".
QString csvField(const QString& t) {
  if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
    return QLatin1Char('"') + QString(t).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
  return t;
}

void writeCsv(const Document&, const Grid& g, const QString& path) {
  QString out;
  for (int r = 0; r < g.rows.size(); ++r) {
    for (int c = 0; c < g.columns; ++c) {
      // Written before the test for a gap, so that empty cells keep their columns: a row with
      // nothing in the middle gives "a;;c".
      if (c > 0) out += QLatin1Char(';');
      const Cell* cell = g.rows[r][c];
      if (!cell) continue;
      if (isNumber(cell->value)) {
        // Ten decimals, then the zeros at the end and a bare dot are cut: 12.5 goes from
        // "12.5000000000" to "12.5", and 100 ends as "100" because the loop stops once the dot is
        // gone. Numbers do not pass through CsvText, so -5 stays a number.
        QString n = QString::number(cell->value.toDouble(), 'f', 10);
        while (n.contains(QLatin1Char('.')) && (n.endsWith(QLatin1Char('0')) || n.endsWith(QLatin1Char('.')))) n.chop(1);
        out += n.replace(QLatin1Char('.'), DecimalSeparator());
      } else if (isDate(cell->value)) {
        out += dateOf(cell->value).toString(QStringLiteral("dd/MM/yyyy"));
      } else {
        // CsvText comes first, so that its apostrophe lands inside the quotes: =A1;B1 becomes
        // "'=A1;B1".
        out += csvField(CsvText(cell->text));
      }
    }
    out += QStringLiteral("\r\n");
  }
  writeText(sys::EncodeCp1252(out), path);
}

}  // namespace

// A spreadsheet would take a text that starts with one of these characters as a formula; the
// apostrophe makes it plain text, so "=1+1" becomes "'=1+1". The test for empty protects at(0),
// which needs a character.
QString CsvText(const QString& t) {
  if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.at(0))) return QLatin1Char('\'') + t;
  return t;
}

QString ExtensionOf(ExportFormat f) {
  switch (f) {
    case ExportFormat::Docx: return QStringLiteral("docx");
    case ExportFormat::Xlsx: return QStringLiteral("xlsx");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Odt: return QStringLiteral("odt");
    case ExportFormat::Csv: return QStringLiteral("csv");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
  }
  // Reached just for a value outside the enumeration.
  return QString();
}

// Each distinct x among the cells of all bands becomes one column, so cells align when their x is
// exactly equal. The rows hold pointers to the document's own cells, and null where a band has
// nothing in a column.
Grid GridOf(const Document& doc) {
  Grid g;
  QMap<int, int> xs;
  for (const Band& b : doc.bands)
    for (const Cell& c : b.cells) xs.insert(c.x, 0);
  int i = 0;
  // QMap runs through its keys in ascending order, so the columns go from left to right: x values
  // 100, 1500 and 700 get the numbers 0, 2 and 1.
  for (auto it = xs.begin(); it != xs.end(); ++it) it.value() = i++;
  g.columns = xs.size();
  bool pageHeaderSeen = false;
  for (const Band& b : doc.bands) {
    // The page heading once, as the table's heading.
    if (b.kind == QLatin1String("page-header")) {
      if (pageHeaderSeen) continue;
      pageHeaderSeen = true;
    }
    QVector<const Cell*> row(g.columns, nullptr);
    // Of two cells of one band with the same x, the later one takes the place.
    for (const Cell& c : b.cells) row[xs.value(c.x)] = &c;
    g.rows.append(row);
    // Group headers, footers and totals count as headings too, and the writers with a heading
    // style set them apart like the page heading.
    g.heading.append(b.kind != QLatin1String("detail"));
  }
  return g;
}

void Export(const Document& doc, ExportFormat format, const QString& path) {
  // PDF leaves before the grid is built, since it needs no columns; its case in the switch below
  // just completes the list.
  if (format == ExportFormat::Pdf) {
    WritePdf(doc, path);
    return;
  }
  const Grid g = GridOf(doc);
  switch (format) {
    case ExportFormat::Docx: writeDocx(doc, g, path); break;
    case ExportFormat::Xlsx: writeXlsx(doc, g, path); break;
    case ExportFormat::Html: writeHtml(doc, g, path); break;
    case ExportFormat::Odt: writeOdt(doc, g, path); break;
    case ExportFormat::Csv: writeCsv(doc, g, path); break;
    case ExportFormat::Pdf: break;
  }
}

}  // namespace morvo::report
