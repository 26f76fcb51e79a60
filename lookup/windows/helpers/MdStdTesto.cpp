// Small text and file-system helpers.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>

#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Format.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// The typographic apostrophe (character 146 of Windows-1252).
constexpr QChar kTypographicApostrophe(0x2019);

bool inside(const QString& path, const QString& root) {
  return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// The installation's folders, as real paths of this machine.
QStringList installationRoots() {
  QStringList roots;
  for (const QString* r : {&PathRoot, &PathAltro, &PathDitta, &PathImmag, &PathCondiv, &PathStampe, &PathDocGen,
                           &PathDocOrd, &PathDocPrd}) {
    if (r->trimmed().isEmpty()) continue;
    const QString local = sys::LocalPath(r->trimmed());
    if (local.isEmpty()) continue;
    const QString real = QFileInfo(local).canonicalFilePath();
    if (!real.isEmpty()) roots << real;
  }
  return roots;
}

bool insideAny(const QString& real, const QStringList& roots) {
  if (real.isEmpty()) return false;
  return std::any_of(roots.begin(), roots.end(), [&](const QString& r) { return inside(real, r); });
}

// The real folder behind a folder path taken from data; refused when it does not
// exist or leads outside the installation's folders.
QString folderUnderRoots(const QString& folder, const QString& source, const QStringList& roots) {
  const QString local = sys::LocalPath(folder.trimmed());
  const QFileInfo fi(local);
  if (local.isEmpty() || !fi.isDir()) throw MorvoError(ERR_PATH_NOT_FOUND, source, QStringLiteral("Path not found"));
  const QString real = fi.canonicalFilePath();
  if (!insideAny(real, roots))
    throw MorvoError(ERR_PERMISSION_DENIED, source,
                     QStringLiteral("Permission denied: the folder is outside the installation's folders"));
  return real;
}

QString generalNumber(double v) {
  QString s = QString::number(v, 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  s.replace(QLatin1Char('.'), DecimalSeparator());
  return s;
}

}  // namespace

// ---- Replacements ----

QString SSTStrng(const QString& text, const QString& separator, const QString& replacement) {
  QString result = text;
  ErrSection sect(QStringLiteral("Sect. SSTStrng()"));
  sect.run([&] {
    sect.step(QStringLiteral("Sect. SSTStrng()\n\n") + text);
    if (!separator.isEmpty()) result.replace(separator, replacement);
    return 0;
  });
  return result;
}

void VrfApici(MaskEdBox& box) {
  const QString t = box.text();
  if (t.trimmed().isEmpty()) return;
  QString r = t.startsWith(QLatin1Char('\'')) ? t.mid(1) : t;
  r.replace(QLatin1Char('\''), kTypographicApostrophe);
  if (r != t) box.SetText(r);
}

void VrfApici1(QVariant& value, const QString& character, const QString& replacement) {
  if (value.isNull() || character.size() != 1) return;
  ErrSection sect(QStringLiteral("Sect. VrfApici1()"));
  sect.run([&] {
    const int type = value.typeId();
    QString t = (type == QMetaType::Double || type == QMetaType::Float) ? generalNumber(value.toDouble()) : value.toString();
    const QChar c = character.at(0);
    const qsizetype n = t.size();
    bool changed = false;
    for (qsizetype i = 0; i < n && i < t.size(); ++i) {
      if (t.at(i) != c) continue;
      t = t.left(i) + replacement + t.mid(i + 1);
      changed = true;
    }
    if (changed) value = t;
    return 0;
  });
}

// ---- Paths ----

bool SSTStrngFil(const QString& folder, const QString& prefix, QString& fullPath) {
  fullPath.clear();
  ErrSection sect(QStringLiteral("Sect. SSTStrngFil() [") + folder + prefix + QLatin1Char(']'));
  sect.run([&] {
    const QStringList roots = installationRoots();
    const QString dir = folderUnderRoots(folder, QStringLiteral("SSTStrngFil"), roots);
    QString base = folder.trimmed();
    if (!base.endsWith(QLatin1Char('\\')) && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('\\');
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
      if (f.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) continue;
      if (!f.fileName().startsWith(prefix, Qt::CaseInsensitive)) continue;
      if (!insideAny(f.canonicalFilePath(), roots)) continue;  // a link that leads out
      fullPath = base + f.fileName();
    }
    DoEvents();
    return 0;
  });
  return !fullPath.isEmpty();
}

void SSTStrngPNE(QString& path, QString& name, QString& ext, QString& nameExt) {
  name.clear();
  ext.clear();
  nameExt.clear();
  ErrSection sect(QStringLiteral("Sect. SSTStrngPNE()\n\n[") + path + QLatin1Char(']'));
  sect.run([&] {
    if (path.trimmed().isEmpty()) return 0;
    qsizetype extStart = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
      const QChar c = path.at(i);
      if (c == QLatin1Char('.') && extStart < 0) {
        extStart = i;
        ext = path.mid(i).toUpper();
      } else if (c == QLatin1Char('\\') || c == QLatin1Char('/')) {
        name = path.mid(i + 1, (extStart < 0 ? path.size() : extStart) - i - 1);
        nameExt = name + ext;
        path = path.left(i);
        break;
      }
    }
    return 0;
  });
}

bool SSTStrngDir(QStringList& list, const QString& folder, const QString& prefix) {
  constexpr int kEntries = 30;
  list = QStringList(kEntries, QString());
  ErrSection sect(QStringLiteral("Sect. SSTStrngDir() [") + folder + QLatin1Char(']'));
  return sect.run([&] {
    const QStringList roots = installationRoots();
    const QString dir = folderUnderRoots(folder, QStringLiteral("SSTStrngDir"), roots);
    const QFileInfoList dirs = QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    int n = 0;
    for (const QFileInfo& d : dirs) {
      if (n >= kEntries) break;
      if (!prefix.isEmpty() && !d.fileName().startsWith(prefix, Qt::CaseInsensitive)) continue;
      if (!insideAny(d.canonicalFilePath(), roots)) continue;
      list[n++] = d.fileName();
    }
    return 0;
  }) == 0;
}

// ---- Rich text, grids, charts ----

bool RichTextBox_FrmTxt(QTextEdit& box, int& counter, int& position, int& lineStart, QString& lineText) {
  bool found = false;
  ErrSection sect(QStringLiteral("Sect. RichTextBox_FrmTxt()"));
  sect.run([&] {
    QTextDocument* doc = box.document();
    doc->documentLayout()->documentSize();  // lays the text out, wrapping included
    const int length = doc->characterCount() - 1;
    if (position < 0 || position >= length) return 0;

    const QTextBlock block = doc->findBlock(position);
    const int blockEnd = block.position() + block.length() - 1;  // where its line break is
    int end = blockEnd;
    if (const QTextLayout* layout = block.layout()) {
      const QTextLine line = layout->lineForTextPosition(position - block.position());
      if (line.isValid()) end = std::min(blockEnd, block.position() + line.textStart() + line.textLength());
    }
    bool lineBreak = end >= blockEnd && blockEnd < length;
    // A forced line break inside a paragraph ends the line as a paragraph end does.
    if (end > position && doc->characterAt(end - 1) == QChar::LineSeparator) {
      --end;
      lineBreak = true;
    }

    for (int i = position; i < end; ++i) {
      if (doc->characterAt(i) != QLatin1Char('\'')) continue;
      QTextCursor c(doc);
      c.setPosition(i);
      c.setPosition(i + 1, QTextCursor::KeepAnchor);
      c.insertText(QStringLiteral("`"), c.charFormat());
    }
    QTextCursor c(doc);
    c.setPosition(position);
    c.setPosition(end, QTextCursor::KeepAnchor);
    lineText = c.selectedText();
    QTextCursor sel = box.textCursor();
    sel.setPosition(end);
    box.setTextCursor(sel);

    position = end + (lineBreak ? 1 : 0);
    lineStart = position;
    ++counter;
    found = true;
    return 0;
  });
  return found;
}

void QryMSFlexGrid(int mode, QTableWidget& grid, int& flag, const QString& field, const QString& quote,
                   QString& filter) {
  ErrSection sect(QStringLiteral("Sect. QryMSFlexGrid()"));
  sect.run([&] {
    const QString name = db::CheckedColumn(field.trimmed()).toUpper();
    const auto cell = [&](int r, int c) {
      const QTableWidgetItem* it = grid.item(r, c);
      return it ? it->text() : QString();
    };
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
    QString conditions;
    for (int r = 1; r < grid.rowCount(); ++r) {
      QString value;
      if (mode == 609) {
        flag = cell(r, 0).trimmed() == QLatin1String("<>") ? 1 : 0;
        value = cell(r, 1);
      } else {
        value = cell(r, 0);
      }
      // Values become literals: quoted and escaped texts, or numbers that are numbers.
      QString literal;
      if (!quote.isEmpty()) {
        literal = db::QuoteLiteral(value);
      } else {
        literal = value.trimmed();
        if (!number.match(literal).hasMatch())
          throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("QryMSFlexGrid"),
                           QStringLiteral("Type mismatch: \"%1\" is not a number").arg(value));
      }
      if (flag)
        conditions += (conditions.isEmpty() ? QString() : QStringLiteral(" AND ")) + name + QStringLiteral(" <> ") + literal;
      else
        conditions += (conditions.isEmpty() ? QString() : QStringLiteral(" OR ")) + name + QStringLiteral(" = ") + literal;
    }
    if (conditions.isEmpty()) return 0;  // no rows, no condition
    filter += (filter.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + conditions + QLatin1Char(')');
    return 0;
  });
}

int MSChartScale(QObject& valueAxis, double largest, double smallest) {
  ErrSection sect(QStringLiteral("Sect. MSChartScale()"));
  return sect.run([&] {
    const QMetaObject* mo = valueAxis.metaObject();
    if (mo->indexOfProperty("min") < 0 || mo->indexOfProperty("max") < 0)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("MSChartScale"), QStringLiteral("The chart has no value axis"));
    struct Step {
      double limit;
      double scale;
    };
    static const Step steps[] = {{1000, 1},     {5000, 5},     {10000, 10},   {50000, 50},
                                 {100000, 100}, {200000, 200}, {500000, 500}, {1000000, 1000}};
    if (largest != 0)
      for (const Step& s : steps)
        if (largest <= s.limit) {
          valueAxis.setProperty("max", s.scale);
          break;
        }
    if (smallest != 0)
      for (const Step& s : steps)
        if (smallest >= -s.limit) {
          valueAxis.setProperty("min", -s.scale);
          break;
        }
    return 0;
  });
}
