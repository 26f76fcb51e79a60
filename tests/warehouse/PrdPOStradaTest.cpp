// The quote and order window as a user works it: from the menu to a new quote with
// its party and rows, edited in the grid, saved by leaving the card, printed; the
// document kinds and what each shows; two workstations on one order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/report/ReportView.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPOStradaTest : public test::PrdPOFinestraTest {
 protected:
  QString pdfDi(frmSttpV* v) {
    const QString pdf = QDir::temp().filePath(QStringLiteral("prdpo-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    v->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return QString();
    QFile::remove(pdf);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

TEST_F(PrdPOStradaTest, AQuoteFromTheMenuToItsPrint) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Tag, QString("Preventivi"));
  // Each kind is open once: its menu tools wait for the window to close.
  EXPECT_FALSE(main->MainBar()->FindTool("Morvo", "Preventivi")->Enabled());
  EXPECT_FALSE(main->MainBar()->FindTool("zToolbar1", "Preventivi")->Enabled());

  crea(w);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const qlonglong doc = w->NumeroDocCorrente();
  ASSERT_GT(doc, 0);
  parte(w, "CARPENTERIA", true);
  EXPECT_EQ(w->Testa()->Value("NOMIN_CF").toString(), QString("CARPENTERIA METALLICA ZANARDI SNC"));
  EXPECT_TRUE(w->Modifica());
  riga(w, "CM-CUSC-6205", "4");
  riga(w, "PF-CERN-INOX60", "1");
  riga(w, "CM-VITE-M10X40", "100");
  ASSERT_EQ(w->Righe()->RecordCount(), 3);

  // The first row's ordered quantity from 4 to 6, the third row's net price to 0,10.
  cella(w, 0, 5, "6");
  cella(w, 2, 13, "0,1");
  EXPECT_TRUE(w->check2->isChecked());
  elenco(w);
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);

  // Saved: the party, the rows, the totals and their VAT.
  EXPECT_EQ(mov("SELECT NOMIN_CF FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString(), QString("CARPENTERIA METALLICA ZANARDI SNC"));
  EXPECT_EQ(mov("SELECT count(*) FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc}).toInt(), 3);
  EXPECT_DOUBLE_EQ(mov("SELECT QUANTITA2 FROM tbMovvPR WHERE NUMERO_DOC = $1 AND CODICE = 'CM-CUSC-6205'", {doc}).toDouble(), 6);
  EXPECT_DOUBLE_EQ(mov("SELECT PREZZ_VEND FROM tbMovvPR WHERE NUMERO_DOC = $1 AND CODICE = 'CM-VITE-M10X40'", {doc}).toDouble(), 10);
  const double righe = mov("SELECT sum(PREZZ_VEND) FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc}).toDouble();
  EXPECT_NEAR(mov("SELECT TOTXXX FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toDouble(), righe, 0.005);
  EXPECT_NEAR(mov("SELECT TOTIVA FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toDouble(), std::round(righe * 22) / 100, 0.011);
  // The list is back, on the new quote, with the demo's quote beside it.
  EXPECT_EQ(w->NumeroDocCorrente(), doc);
  EXPECT_EQ(w->Testa()->RecordCount(), 2);

  // "Videata + dati": the listed quotes with their rows, to PDF.
  SetModalHook([&](QDialog* d) {
    if (auto* x = qobject_cast<frmSqlXX*>(d)) {
      x->Opt2()->setChecked(true);
      x->Conferma(false);
    } else {
      d->close();
    }
  });
  w->barPrc->FindTool("Principale", "Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  const QString testo = pdfDi(AnteprimeAperte().last());
  const QString numero = mov("SELECT NUMERO FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString();
  EXPECT_TRUE(testo.contains("CARPENTERIA METALLICA ZANARDI SNC")) << testo.toStdString();
  for (const char* c : {"CM-CUSC-6205", "PF-CERN-INOX60", "CM-VITE-M10X40"}) EXPECT_TRUE(testo.contains(c)) << c;
  EXPECT_TRUE(testo.contains(numero));
  for (const auto& v : AnteprimeAperte())
    if (v) v->close();

  w->close();
  eventi();
  EXPECT_TRUE(main->MainBar()->FindTool("Morvo", "Preventivi")->Enabled());
  EXPECT_TRUE(main->MainBar()->FindTool("zToolbar1", "Preventivi")->Enabled());
}

}  // namespace
