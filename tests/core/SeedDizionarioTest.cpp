// The dictionary seed against the code: every message number the code asks for has
// a text, no number is there twice, and every row has its four languages.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "schema/Schema.h"

using namespace morvo;

#ifndef MORVO_SOURCE_DIR
#error "MORVO_SOURCE_DIR names the source tree the seed is checked against"
#endif

namespace {

// Root of every path the scan and the seed reader build. The macro is pasted into QStringLiteral,
// so the build has to define it as a quoted string literal, not as bare text.
const QString kSource = QStringLiteral(MORVO_SOURCE_DIR);

// The folders of the program's own code.
const QStringList kFolders = {"core",     "lookup",      "platform",  "articles", "parties",  "stock",
                              "documents", "warehouse",  "accounting", "engineering", "joborders", "planning",
                              "shopfloor", "printing",   "exchange",  "quality",  "machines", "admin", "app"};

struct Call {
  // Already shifted by the table's offset, so it compares directly with the numbers of the seed.
  int number;  // the message number the call needs
  QString where;
};

// The message numbers the code asks for with literal numbers: DizionMsg(n), and
// DizionMsgFrm(n, "table") by the table's range (tbMenu holds the messages from 20000).
QList<Call> calls(QStringList& problems) {
  // Only a number followed at once by the closing parenthesis counts: DizionMsg(232) is a hit,
  // DizionMsg(n) is passed over. DizionMsgFrm cannot match here, as an opening parenthesis must
  // follow DizionMsg. The raw text is searched, so a call written in a comment counts too.
  static const QRegularExpression msg(QStringLiteral(R"re(\bDizionMsg\s*\(\s*(\d+)\s*\))re"));
  // The table name is optional in the pattern on purpose: a call whose table is a variable still
  // matches, with an empty second capture, and can then be reported instead of slipping through.
  static const QRegularExpression frm(QStringLiteral(
      R"re(\bDizionMsgFrm\s*\(\s*(\d+)\s*,\s*(?:(?:QStringLiteral|QString|QLatin1String)\s*\(\s*)?(?:u?"(\w+)")?)re"));
  QList<Call> out;
  for (const QString& folder : kFolders) {
    const QString dir = kSource + QLatin1Char('/') + folder;
    // A folder that does not exist is no problem entry; a scan that finds next to nothing is
    // caught by the size check in the test.
    if (!QDir(dir).exists()) continue;
    QDirIterator it(dir, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) {
        problems.append("cannot read " + path);
        continue;
      }
      const QString text = QString::fromUtf8(f.readAll());
      const QString rel = QDir(kSource).relativeFilePath(path);
      const auto lineOf = [&](qsizetype pos) { return rel + ":" + QString::number(text.left(pos).count('\n') + 1); };
      for (auto m = msg.globalMatch(text); m.hasNext();) {
        const auto hit = m.next();
        out.append({hit.captured(1).toInt(), lineOf(hit.capturedStart())});
      }
      for (auto m = frm.globalMatch(text); m.hasNext();) {
        const auto hit = m.next();
        const int n = hit.captured(1).toInt();
        const QString table = hit.captured(2);
        // The offset puts the tables in one number space: 5 in tbMenu becomes 20005, in
        // tbMessageStmp 10005, in tbMessage it stays 5. Whole names are compared, so tbMessage
        // never takes a tbMessageStmp call.
        if (table.compare("tbMenu", Qt::CaseInsensitive) == 0)
          out.append({n + 20000, lineOf(hit.capturedStart())});
        else if (table.compare("tbMessageStmp", Qt::CaseInsensitive) == 0)
          out.append({n + 10000, lineOf(hit.capturedStart())});
        else if (table.compare("tbMessage", Qt::CaseInsensitive) == 0)
          out.append({n, lineOf(hit.capturedStart())});
        else if (table.isEmpty())
          problems.append(lineOf(hit.capturedStart()) + ": write the table of DizionMsgFrm as a literal text");
        else
          problems.append(lineOf(hit.capturedStart()) + QString(": %1 text %2 has no seed (only the messages, "
                                                                 "tbMenu and tbToolbar are seeded)").arg(table).arg(n));
      }
    }
  }
  return out;
}

// The rows of a seed file: its tab-separated fields, comments and blank lines left out.
QList<QStringList> rows(const QString& file, QStringList& problems) {
  QFile f(kSource + "/schema/seed/" + file);
  if (!f.open(QIODevice::ReadOnly)) {
    problems.append("cannot read schema/seed/" + file);
    return {};
  }
  QList<QStringList> out;
  int line = 0;
  for (QString l : QString::fromUtf8(f.readAll()).split('\n')) {
    // Counted before the skips, so that the number is the line in the file and not the position
    // among the rows kept.
    ++line;
    // Without this a file with Windows line ends would carry the carriage return in its last text.
    if (l.endsWith('\r')) l.chop(1);
    if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
    // Empty fields are kept by the split, so a missing text leaves the field count alone and shows
    // as an empty field.
    QStringList fields = l.split('\t');
    // Field 0 becomes the line number, which moves the file's own columns to 1 and up; the sizes
    // and indexes in the tests below count on this.
    fields.prepend(QString::number(line));
    out.append(fields);
  }
  return out;
}

TEST(SeedDizionario, EveryMessageTheCodeAsksForHasAText) {
  QStringList problems;
  const QList<Call> used = calls(problems);
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  const QList<int> numbers = schema::SeedMessageNumbers();
  const QSet<int> seed(numbers.begin(), numbers.end());
  // The scan sees the code: the error reports ask for 154.
  ASSERT_GT(used.size(), 10);
  EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](const Call& c) { return c.number == 154; }));
  for (const Call& c : used)
    EXPECT_TRUE(seed.contains(c.number)) << c.where.toStdString() << ": schema/seed/messages.tsv has no message "
                                         << c.number;
}

TEST(SeedDizionario, MessagesAreThereOnceWithFourTexts) {
  QStringList problems;
  const QList<QStringList> file = rows("messages.tsv", problems);
  ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  ASSERT_FALSE(file.isEmpty());
  QMap<int, QString> seen;
  QList<int> numbers;
  for (const QStringList& r : file) {
    const QString line = "messages.tsv:" + r[0];
    // Line number, message number and four texts make 6. It must stop the test, because the fields
    // are indexed up to 5 below.
    ASSERT_EQ(r.size(), 6) << line.toStdString() << ": number and four texts expected";
    bool ok = false;
    const int n = r[1].toInt(&ok);
    ASSERT_TRUE(ok && n >= 0) << line.toStdString() << ": '" << r[1].toStdString() << "' is no message number";
    // Not fatal, so one run lists all the duplicates; the map holds the line of the latest row
    // seen with that number.
    EXPECT_FALSE(seen.contains(n)) << line.toStdString() << ": message " << n << " is also at line "
                                   << seen.value(n).toStdString();
    seen.insert(n, r[0]);
    numbers.append(n);
    // Fields 2 to 5 are texts 1 to 4, hence i - 1 in the report.
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(r[i].trimmed().isEmpty()) << line.toStdString() << ": text " << i - 1 << " is empty";
  }
  // The loader reads every row of the file.
  EXPECT_EQ(schema::SeedMessageNumbers(), numbers);
}

TEST(SeedDizionario, MenuCaptionsAndToolTipsAreThereOnceWithFourTexts) {
  for (const char* name : {"menu.tsv", "toolbar.tsv"}) {
    QStringList problems;
    const QList<QStringList> file = rows(name, problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_FALSE(file.isEmpty()) << name;
    QMap<QString, QString> seen;
    for (const QStringList& r : file) {
      const QString line = QString(name) + ":" + r[0];
      // Line number, band, identifier, SW and four texts make 8, and the loop below reads up to
      // field 7.
      ASSERT_EQ(r.size(), 8) << line.toStdString() << ": band, identifier, SW and four texts expected";
      bool okId = false, okSw = false;
      r[2].toInt(&okId);
      r[3].toInt(&okSw);
      EXPECT_TRUE(okId && okSw && !r[1].trimmed().isEmpty()) << line.toStdString();
      // Band, identifier and SW together are the key: the same tool may have another row under a
      // different SW.
      const QString key = r[1] + "|" + r[2] + "|" + r[3];
      EXPECT_FALSE(seen.contains(key)) << line.toStdString() << ": also at line " << seen.value(key).toStdString();
      seen.insert(key, r[0]);
      for (int i = 4; i < 8; ++i) EXPECT_FALSE(r[i].trimmed().isEmpty()) << line.toStdString() << ": text " << i - 3 << " is empty";
    }
    // The name is wrapped in a QString because comparing two char pointers would compare
    // addresses. Only the row counts are checked against the loader here, not the texts.
    const QList<schema::SeedMenuRow> loaded =
        QString(name) == "menu.tsv" ? schema::SeedMenuRows() : schema::SeedToolbarRows();
    EXPECT_EQ(loaded.size(), file.size()) << name;
  }
}

}  // namespace
