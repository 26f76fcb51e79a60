#pragma once
// The fixture of the printing tests: a test installation with the dictionary open,
// the shipped report definitions in its reports folder, user number 1 signed in, and
// the text-print page lengths of the company configuration.
#include <QString>
#include <QWidget>
#include <QStringList>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "tests/support/MorvoTest.h"

class frmSttpV;

namespace morvo::test {

class PrintingTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a definition into the reports folder.
  void definizione(const QString& file, const QByteArray& xml);
  // The newest preview window left open, and its document.
  frmSttpV* anteprima();
  const report::Document& documento();
  // All the texts of a document's pages, page by page.
  static QStringList testi(const report::Document& doc);
  void chiudiAnteprime();
  // A picture of a window into the folder MORVO_SHOTS names, when it is set.
  static void foto(QWidget* w, const QString& name);
  std::unique_ptr<db::Connection> admin;  // the whole database
};

}  // namespace morvo::test
