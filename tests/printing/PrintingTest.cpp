/*
 * Prepares and dismantles the global state that the printing code reads, and lets a test look at
 * what a run left open. Setup signs in a user, empties the request, installs the definitions and
 * directs printing to PDF; teardown closes the windows first and drops the connections before the
 * pool is drained. In between, tests reach the newest preview through the list of open ones and
 * flatten its document into texts.
 */
#include "tests/printing/PrintingTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/frmSttpV.h"

namespace morvo::test {

void PrintingTest::SetUp() {
  MorvoDbTest::SetUp();
  apriDizionario();
  NomUtente = Fisso("ROSSI", 15);
  NumUtente = 1;
  CnfPortr = 60;
  CnfLands = 40;
  CnfNumDecQ = 2;
  CnfNumDecD = 3;
  SvuotaRichiesta();
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  admin = connect();
  Printer().SetDevice(kStampantePdf);
  Printer().PdfOutput.clear();
  StampantiSistemaHook = [] { return QStringList{"Ufficio HP", "Magazzino Zebra"}; };
}

void PrintingTest::TearDown() {
  chiudiAnteprime();
  Printer().EndDoc();
  Printer().onPrint = nullptr;
  StampantiSistemaHook = nullptr;
  admin.reset();
  ConnDiz.reset();
  db::DrainPool();
  MorvoDbTest::TearDown();
}

void PrintingTest::definizione(const QString& file, const QByteArray& xml) { writeFile(PathStampe + file, xml); }

frmSttpV* PrintingTest::anteprima() {
  const auto l = AnteprimeAperte();
  return l.isEmpty() ? nullptr : l.last().data();
}

// With no window open this gives a shared empty document, so callers can read its row count
// without a check.
const report::Document& PrintingTest::documento() {
  static const report::Document none;
  frmSttpV* w = anteprima();
  return w ? w->CARViewer1->document() : none;
}

QStringList PrintingTest::testi(const report::Document& doc) {
  QStringList pages;
  for (const report::Page& p : doc.pages) {
    QStringList t;
    for (const report::Op& op : p.ops)
      if (op.kind == report::Op::Text) t << op.text;
    pages << t.join('\n');
  }
  return pages;
}

void PrintingTest::foto(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("MORVO_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(dir + "/" + name + ".png");
}

void PrintingTest::chiudiAnteprime() {
  for (const auto& w : AnteprimeAperte())
    if (w) {
      w->NumTent = 0;
      w->close();
    }
  // Windows that delete themselves on closing do so through a posted event, delivered here without
  // waiting for the event loop.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace morvo::test
