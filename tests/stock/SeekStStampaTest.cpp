// The prints of the stock situation window: the article's layers (of the window's
// warehouse), their detail by order and its production commitments.
#include <QApplication>

#include "core/engine/Globals.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/stock/SeekStTest.h"

namespace morvo::test {
namespace {

// Installs the report definitions before each test and closes the previews after it. The list from
// AnteprimeAperte outlives a single print, so a preview left open could be taken for the result of
// a later one.
class SeekStStampaTest : public SeekStTest {
 protected:
  void SetUp() override {
    SeekStTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so it is tested here before
    // anything is installed on a half-built fixture.
    if (HasFatalFailure()) return;
    bool ok = false;
    InstallaDefinizioni(local(PathStampe), true, &ok);
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    chiudiAnteprime();
    SeekStTest::TearDown();
  }
  static void chiudiAnteprime() {
    for (auto& p : AnteprimeAperte())
      if (p) p->close();
    QApplication::processEvents();
  }
  // What the newest preview shows, its texts one a line.
  static QString anteprima() {
    // The newest preview is the last of the list. Without one the text is empty, which fails the
    // EXPECT_TRUE checks but would satisfy the EXPECT_FALSE ones, so the test makes both kinds on
    // the same text.
    const auto l = AnteprimeAperte();
    if (l.isEmpty() || !l.last()) return {};
    QString t;
    for (const report::Page& p : l.last()->CARViewer1->document().pages)
      for (const report::Op& op : p.ops)
        if (op.kind == report::Op::Text) t += op.text + "\n";
    return t;
  }
};

TEST_F(SeekStStampaTest, TheWindowPrintsItsLayersTheirDetailAndTheCommitments) {
  const long n = articolo("PERNO", "PERNO 10");
  const long altro = articolo("VITE", "VITE M6");
  // The ROSSO and BLU layers hold 10 + 7 = 17, the "17,00" looked for below. The 99 of VITE and
  // the 55 of VERDE in the second warehouse must stay out of the first print.
  const long s = strato(n, 10, 4, 0, 0, "ROSSO", "", 2.5);
  strato(n, 7, 0, 0, 0, "BLU", "", 3);
  strato(altro, 99, 0, 0);
  strato(n, 55, 0, 0, 0, "VERDE", "", 1, "2024-03-01", "2");
  dettaglio("", s, n, "F", 321, 4);
  esegui("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) VALUES ($1, 'L', 4711, 12)", {qlonglong(n)});
  QString strati, dettagli, impegni, secondo;
  ASSERT_TRUE(apri(QString(), QString(), n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Stampa");
    strati = anteprima();
    // Closed before the next print: if that one opened nothing, anteprima() would otherwise read
    // this preview again.
    chiudiAnteprime();
    strumento(w, "ActiveBar21", "Dettaglio Riga");
    strumento(w, "ActiveBar21", "Stampa");
    dettagli = anteprima();
    chiudiAnteprime();
    strumento(w, "ActiveBar22", "Stampa");
    impegni = anteprima();
  }));
  chiudiAnteprime();
  for (const char* t : {"PERNO", "ROSSO", "BLU", "17,00"}) EXPECT_TRUE(strati.contains(t)) << t << "\n" << strati.toStdString();
  for (const char* t : {"VITE", "VERDE"}) EXPECT_FALSE(strati.contains(t)) << t;
  for (const char* t : {"PERNO", "321", "4,00"}) EXPECT_TRUE(dettagli.contains(t)) << t << "\n" << dettagli.toStdString();
  for (const char* t : {"PERNO", "4711", "12,00"}) EXPECT_TRUE(impegni.contains(t)) << t << "\n" << impegni.toStdString();
  // The second warehouse's layers.
  ASSERT_TRUE(apri(QString(), "2", n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Stampa");
    secondo = anteprima();
  }));
  EXPECT_TRUE(secondo.contains("VERDE")) << secondo.toStdString();
  EXPECT_FALSE(secondo.contains("ROSSO"));
}

}  // namespace
}  // namespace morvo::test
