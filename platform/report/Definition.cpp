// Reading report definitions.
#include <pugixml.hpp>

#include <QFile>
#include <QPageSize>

#include "platform/report/Report.h"

namespace morvo::report {
namespace {

// Ends the reading with an error that opens with its source, as in "list.xml: <table> without a
// name". Marked noreturn, so callers need no value to return after it.
[[noreturn]] void bad(const QString& source, const QString& what) {
  throw MorvoError(ERR_REPORT_FILE, QStringLiteral("Report"), source + QStringLiteral(": ") + what);
}

// The default stands in for a missing attribute alone: format="" yields an empty string, not def.
QString attr(const pugi::xml_node& n, const char* name, const QString& def = QString()) {
  const pugi::xml_attribute a = n.attribute(name);
  return a ? QString::fromUtf8(a.value()) : def;
}
// A missing attribute gives def, but one that is present must hold a whole number: " 240 " is read
// as 240, while "12.5" or an empty value ends the reading through bad.
int intAttr(const pugi::xml_node& n, const char* name, int def, const QString& src) {
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) return def;
  bool ok = false;
  const int v = QString::fromUtf8(a.value()).trimmed().toInt(&ok);
  if (!ok) bad(src, QStringLiteral("attribute %1 of <%2> is not a whole number").arg(QLatin1String(name), QLatin1String(n.name())));
  return v;
}
// The default counts for a missing attribute alone. When the attribute is there, a word other than
// true, 1 or yes means false, so text="no" turns off a flag whose default is true.
bool boolAttr(const pugi::xml_node& n, const char* name, bool def = false) {
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) return def;
  const QString v = QString::fromUtf8(a.value()).trimmed().toLower();
  return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes");
}
QString body(const pugi::xml_node& n) { return QString::fromUtf8(n.text().get()).trimmed(); }

// Turns a FormulaError into a MorvoError that tells the source, the place in the report and the
// formula's text, so a formula that does not parse is reported while the definition is read.
NodePtr parseOrFail(const QString& text, const QString& src, const QString& where) {
  try {
    return Parse(text);
  } catch (const FormulaError& e) {
    throw MorvoError(ERR_REPORT_FORMULA, QStringLiteral("Report"),
                     QStringLiteral("%1: %2: %3 [%4]").arg(src, where, e.message, text));
  }
}

// Starts from the base font and changes just the attributes that are present, which is how fonts
// pass down from the report to a section and from the section to its items. "family" is read after
// "font" and wins when both are given.
FontSpec fontOf(const pugi::xml_node& n, const FontSpec& base) {
  FontSpec f = base;
  if (n.attribute("font")) f.family = attr(n, "font");
  if (n.attribute("family")) f.family = attr(n, "family");
  if (n.attribute("size")) f.size = attr(n, "size").toDouble();
  if (n.attribute("bold")) f.bold = boolAttr(n, "bold");
  if (n.attribute("italic")) f.italic = boolAttr(n, "italic");
  if (n.attribute("underline")) f.underline = boolAttr(n, "underline");
  if (n.attribute("color")) f.color = QColor(attr(n, "color"));
  return f;
}

// A missing or unknown word gives left.
int alignOf(const QString& a) {
  const QString l = a.trimmed().toLower();
  if (l == QLatin1String("right")) return Qt::AlignRight;
  if (l == QLatin1String("center") || l == QLatin1String("centre")) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

// Builds one item from its element. Geometry, font and texts are read alike for all kinds; the
// checks at the end depend on the kind and need expr, func and special to be filled before them.
Item itemOf(const pugi::xml_node& n, const FontSpec& font, const QString& src) {
  Item it;
  const QString tag = QString::fromUtf8(n.name());
  static const QHash<QString, Item::Kind> kinds{
      {QStringLiteral("field"), Item::Field},     {QStringLiteral("formula"), Item::Field},
      {QStringLiteral("text"), Item::Text},       {QStringLiteral("total"), Item::Total},
      {QStringLiteral("special"), Item::Special}, {QStringLiteral("line"), Item::Line},
      {QStringLiteral("box"), Item::Box},         {QStringLiteral("image"), Item::Image},
      {QStringLiteral("barcode"), Item::Barcode},
  };
  // The test comes before value(), which would answer an unknown tag with a default kind instead
  // of an error.
  if (!kinds.contains(tag)) bad(src, QStringLiteral("unknown item <%1>").arg(tag));
  it.kind = kinds.value(tag);
  // A line may be given by its two ends instead of x, y, w and h. A QRect built from two points
  // includes both, so x1=0 and x2=1000 give a width() of 1001 while right() is still 1000: take
  // the ends from the corners, not from the width.
  if (it.kind == Item::Line && n.attribute("x1")) {
    const int x1 = intAttr(n, "x1", 0, src), y1 = intAttr(n, "y1", 0, src), x2 = intAttr(n, "x2", 0, src),
              y2 = intAttr(n, "y2", 0, src);
    it.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
  } else {
    it.rect = QRect(intAttr(n, "x", 0, src), intAttr(n, "y", 0, src), intAttr(n, "w", 1440, src), intAttr(n, "h", 240, src));
  }
  it.font = fontOf(n, font);
  it.format = attr(n, "format");
  it.align = alignOf(attr(n, "align"));
  it.msg = intAttr(n, "msg", 0, src);
  it.penWidth = intAttr(n, "width", 15, src);
  it.suppressText = attr(n, "suppress");
  if (!it.suppressText.isEmpty()) it.suppress = parseOrFail(it.suppressText, src, QStringLiteral("suppress of <%1>").arg(tag));
  // The element's text has two uses. For field and formula it is the expression, taken when there
  // is no "value" attribute; for the other kinds it is plain text, and a total or barcode gets its
  // expression from "value" alone.
  it.text = tag == QLatin1String("formula") || tag == QLatin1String("field") ? QString() : body(n);
  it.expr = attr(n, "value", tag == QLatin1String("formula") || tag == QLatin1String("field") ? body(n) : QString());
  it.func = attr(n, "function", QStringLiteral("sum")).toLower();
  it.reset = attr(n, "reset", QStringLiteral("report"));
  it.special = attr(n, "kind").toLower();
  it.symbology = attr(n, "symbology", QStringLiteral("code128"));
  it.showText = boolAttr(n, "text", true);
  it.file = attr(n, "file");
  // An image without "value" skips this and keeps just its file name; a field, total or barcode
  // must have an expression.
  if (it.kind == Item::Field || it.kind == Item::Total || it.kind == Item::Barcode ||
      (it.kind == Item::Image && !it.expr.isEmpty())) {
    if (it.expr.isEmpty()) bad(src, QStringLiteral("<%1> without a value").arg(tag));
    it.node = parseOrFail(it.expr, src, QStringLiteral("<%1>").arg(tag));
  }
  if (it.kind == Item::Total) {
    static const QStringList funcs{QStringLiteral("sum"), QStringLiteral("count"), QStringLiteral("min"),
                                   QStringLiteral("max"), QStringLiteral("avg")};
    // func is in lower case by now and defaults to sum, so both "SUM" and a missing function pass.
    if (!funcs.contains(it.func)) bad(src, QStringLiteral("unknown total function %1").arg(it.func));
  }
  if (it.kind == Item::Special) {
    static const QStringList specials{QStringLiteral("page"), QStringLiteral("pages"), QStringLiteral("page-n-of-m"),
                                      QStringLiteral("date"), QStringLiteral("user")};
    if (!specials.contains(it.special)) bad(src, QStringLiteral("unknown special %1").arg(it.special));
  }
  return it;
}

// Reads what report, page, detail and group sections have in common. present tells a section found
// in the XML from one left at its defaults. The caller gives kind because a group's elements are
// named just header and footer.
Section sectionOf(const pugi::xml_node& n, const QString& kind, const FontSpec& font, const QString& src) {
  Section s;
  s.kind = kind;
  s.present = true;
  s.height = intAttr(n, "height", 240, src);
  s.keepTogether = boolAttr(n, "keep-together");
  s.newPageBefore = boolAttr(n, "new-page-before");
  s.newPageAfter = boolAttr(n, "new-page-after");
  s.optional = boolAttr(n, "optional");
  s.suppressText = attr(n, "suppress");
  if (!s.suppressText.isEmpty()) s.suppress = parseOrFail(s.suppressText, src, QStringLiteral("suppress of <%1>").arg(kind));
  s.maxPerPageText = attr(n, "max-per-page");
  const FontSpec f = fontOf(n, font);
  // Comments and loose text between the items are passed over; the items keep the order of the
  // XML.
  for (pugi::xml_node c : n.children())
    if (c.type() == pugi::node_element) s.items.append(itemOf(c, f, src));
  return s;
}

}  // namespace

// The name is matched trimmed and in any case; one that is not listed comes back unchanged.
// Liberation and Carlito have the character widths of the common families they replace here, so
// text keeps its line lengths.
QString InstalledFamily(const QString& family) {
  const QString l = family.trimmed().toLower();
  if (l == QLatin1String("courier new") || l == QLatin1String("courier")) return QStringLiteral("Liberation Mono");
  if (l == QLatin1String("arial") || l == QLatin1String("helvetica")) return QStringLiteral("Liberation Sans");
  if (l == QLatin1String("times new roman") || l == QLatin1String("times")) return QStringLiteral("Liberation Serif");
  if (l == QLatin1String("calibri")) return QStringLiteral("Carlito");
  if (l == QLatin1String("orator15 bt") || l == QLatin1String("orator")) return QStringLiteral("Liberation Mono");
  return family;
}

// Names match in any case. Of two equal names the first counts, and -1 means not found.
int Definition::FormulaIndex(const QString& n) const {
  for (int i = 0; i < formulas.size(); ++i)
    if (formulas[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
int Definition::ParamIndex(const QString& n) const {
  for (int i = 0; i < params.size(); ++i)
    if (params[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
// Names are searched through all tables before any location, so a name wins even over an earlier
// table's location. With table 0 named "a" at location "b" and table 1 named "b", looking for "b"
// gives 1.
int Definition::TableIndexByName(const QString& n) const {
  for (int i = 0; i < tables.size(); ++i)
    if (tables[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
  for (int i = 0; i < tables.size(); ++i)
    if (tables[i].location.compare(n, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Throws at the first thing it finds wrong, so the caller gets a whole definition or none. The
// report font is read before the sections because they inherit it.
Definition ParseDefinition(const QByteArray& xml, const QString& src) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(xml.constData(), size_t(xml.size()));
  if (!r) bad(src, QStringLiteral("not a report definition (%1 at %2)").arg(QLatin1String(r.description())).arg(r.offset));
  const pugi::xml_node root = doc.child("report");
  if (!root) bad(src, QStringLiteral("not a report definition (no <report>)"));
  Definition d;
  d.name = attr(root, "name");
  // Without a <font> element this is a null node with no attributes, and fontOf returns the
  // default font unchanged.
  d.font = fontOf(root.child("font"), d.font);
  if (const pugi::xml_node p = root.child("page")) {
    const QString size = attr(p, "size", QStringLiteral("A4")).toUpper();
    QPageSize ps(size == QLatin1String("LETTER") ? QPageSize::Letter : (size == QLatin1String("A3") ? QPageSize::A3 : QPageSize::A4));
    // Page measures are twentieths of a point: A4 is 595 by 842 points, so 11900 by 16840. These
    // are the defaults for width and height; a size other than LETTER or A3 counts as A4.
    const QSize tw = ps.sizePoints() * 20;
    d.pageWidth = intAttr(p, "width", tw.width(), src);
    d.pageHeight = intAttr(p, "height", tw.height(), src);
    d.landscape = attr(p, "orientation").toLower() == QLatin1String("landscape");
    // Swaps just when the page is still upright: A4 landscape turns 11900 by 16840 into 16840 by
    // 11900, while a width and height already given as landscape are not turned back.
    if (d.landscape && d.pageWidth < d.pageHeight) std::swap(d.pageWidth, d.pageHeight);
    d.marginLeft = intAttr(p, "margin-left", d.marginLeft, src);
    d.marginRight = intAttr(p, "margin-right", d.marginRight, src);
    d.marginTop = intAttr(p, "margin-top", d.marginTop, src);
    d.marginBottom = intAttr(p, "margin-bottom", d.marginBottom, src);
  }
  int nextId = 1;
  for (pugi::xml_node t : root.children("table")) {
    TableDef td;
    // A table without an id takes the one after the table before it: no id, id="5", no id gives 1,
    // 5 and 6.
    td.id = intAttr(t, "id", nextId, src);
    nextId = td.id + 1;
    td.name = attr(t, "name");
    td.catalog = attr(t, "catalog");
    td.location = attr(t, "location", td.name);
    td.link = attr(t, "link");
    if (td.name.isEmpty()) bad(src, QStringLiteral("<table> without a name"));
    d.tables.append(td);
  }
  d.query = body(root.child("query"));
  for (pugi::xml_node p : root.children("parameter"))
    d.params.append(ParamDef{attr(p, "name"), attr(p, "type", QStringLiteral("text")).toLower(), attr(p, "default")});
  for (pugi::xml_node f : root.children("formula")) {
    const FormulaDef fd{attr(f, "name"), body(f)};
    if (fd.name.isEmpty()) bad(src, QStringLiteral("<formula> without a name"));
    // The parsed tree is dropped; the call is there to report a bad formula now, with its name.
    // The definition keeps the text.
    parseOrFail(fd.text, src, QStringLiteral("formula %1").arg(fd.name));
    d.formulas.append(fd);
  }
  d.selection = body(root.child("selection"));
  for (pugi::xml_node s : root.children("sort"))
    d.sorts.append(SortDef{attr(s, "field"), attr(s, "order").toLower().startsWith(QLatin1String("desc"))});
  const FontSpec& f = d.font;
  if (auto n = root.child("report-header")) d.reportHeader = sectionOf(n, QStringLiteral("report-header"), f, src);
  if (auto n = root.child("page-header")) d.pageHeader = sectionOf(n, QStringLiteral("page-header"), f, src);
  if (auto n = root.child("detail")) d.detail = sectionOf(n, QStringLiteral("detail"), f, src);
  if (auto n = root.child("page-footer")) d.pageFooter = sectionOf(n, QStringLiteral("page-footer"), f, src);
  if (auto n = root.child("report-footer")) d.reportFooter = sectionOf(n, QStringLiteral("report-footer"), f, src);
  for (pugi::xml_node g : root.children("group")) {
    Group gr;
    // Groups are kept in the order of the XML, and an unnamed one is numbered by its place: the
    // second is Group2.
    gr.name = attr(g, "name", QStringLiteral("Group%1").arg(d.groups.size() + 1));
    gr.byText = attr(g, "by");
    if (gr.byText.isEmpty()) bad(src, QStringLiteral("<group> %1 without by").arg(gr.name));
    gr.by = parseOrFail(gr.byText, src, QStringLiteral("group %1").arg(gr.name));
    gr.keepTogether = boolAttr(g, "keep-together");
    gr.repeatHeader = boolAttr(g, "repeat-header");
    gr.descending = attr(g, "order").toLower().startsWith(QLatin1String("desc"));
    if (auto h = g.child("header")) gr.header = sectionOf(h, QStringLiteral("group-header"), f, src);
    if (auto h = g.child("footer")) gr.footer = sectionOf(h, QStringLiteral("group-footer"), f, src);
    d.groups.append(gr);
  }
  return d;
}

// The path also serves as the source named in the errors of ParseDefinition.
Definition LoadDefinition(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) bad(path, QStringLiteral("cannot be read"));
  return ParseDefinition(f.readAll(), path);
}

}  // namespace morvo::report
