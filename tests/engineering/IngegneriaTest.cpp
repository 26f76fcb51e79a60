/*
 * Puts each window test over a known state: report definitions installed, the printer set to PDF
 * and a desktop opener that opens nothing. SetUp comes first, then apri builds the main window in
 * which menu and finestra look; the other helpers work on the window or list handed to them, and
 * centro writes straight to the database. TearDown closes the previews and drops the hooks before
 * the base fixture is taken down.
 */
#include "tests/engineering/IngegneriaTest.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include "core/windows/CollForm.h"
#include "documents/windows/MdDocFile.h"
#include "engineering/windows/VisIngegneria.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/sys/Desktop.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/frmSttpV.h"

namespace morvo::test {

void IngegneriaTest::SetUp() {
  SatellitiTest::SetUp();
  NumUtente = 1;
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  SvuotaRichiesta();
  Printer().SetDevice(kStampantePdf);
  Printer().PdfOutput.clear();
  // Nothing is opened on the desktop.
  sys::SetDesktopOpener([](const QUrl&) { return true; });
}

void IngegneriaTest::TearDown() {
  for (const auto& w : AnteprimeAperte())
    if (w) {
      w->NumTent = 0;
      w->close();
    }
  // A window that deletes itself on close does so through a DeferredDelete event; sending those
  // now destroys it while the fixture still stands.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Printer().EndDoc();
  Printer().PdfOutput.clear();
  DocApriFileHook = nullptr;
  sys::SetDesktopOpener(nullptr);
  SatellitiTest::TearDown();
}

void IngegneriaTest::apri() {
  Principale::CancellaAzioni();
  RegistraIngegneria();
  main = new Principale;
  CollForm.Add(main, "Zero");
  main->Load();
  main->show();
}

Tool* IngegneriaTest::menu(const char* band, const char* tool) {
  return main->ActiveBarPrc->Bands(QString::fromUtf8(band))->Tools(QString::fromUtf8(tool));
}

void IngegneriaTest::chiudi(QWidget* w) {
  if (!w) return;
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool IngegneriaTest::pdftotext() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

// Empty when the tool does not start or takes over 30 seconds. Each page ends with a form feed,
// which callers count as pages.
QString IngegneriaTest::testoPdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

void IngegneriaTest::vaiA(DataControl* dc, const QString& key, const QVariant& value) {
  ASSERT_TRUE(dc->Recordset());
  ASSERT_TRUE(VaiA(*dc->Recordset(), key, value)) << key.toStdString() << " " << value.toString().toStdString();
}

int IngegneriaTest::centro(const QString& desc, const QVariantList& costs, const QString& unit) {
  QStringList cols{"DESCRIZION", "UNITA_MIS1"}, marks{"$1", "$2"};
  QVariantList values{desc, unit};
  // Each cost adds two columns: with one cost the values grow from 2 to 4, so its marks are $3 and
  // $4.
  for (int i = 0; i < costs.size(); ++i) {
    cols << QString("TIPOLAV%1").arg(i + 1) << QString("COSTOL%1").arg(i + 1);
    values << QString("LAVORAZIONE %1").arg(i + 1) << costs[i];
    marks << QString("$%1").arg(values.size() - 1) << QString("$%1").arg(values.size());
  }
  return valoreIn("ARTICOLI", QString("INSERT INTO tbCC (%1) VALUES (%2) RETURNING CODICE").arg(cols.join(", "), marks.join(", ")), values)
      .toInt();
}

}  // namespace morvo::test
