// "Scadenzario Pagamenti" of a job order as a user works it: a new instalment, an
// amount typed at the job order's rate, "Calcola" asking 702 and replacing the typed
// row, the kind button, and the read-only schedule of a fulfilled job order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "joborders/windows/frmCommSCD/frmCommSCD.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class ScadCommFinestraTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    usaDemo();
    cn = connect();
    apriDizionario();
    come("VERDI", "PC-UFFICIO");
    DataLav = "150326";
    AnnoSfx = "26";
    ValutaNome = "EURO";
    NumDec = 2;
    CnfNumDecD = 2;
    FmtData = "ddmmyy";
  }
  void TearDown() override {
    cn.reset();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) const { return valoreIn("COMMESSE", sql, p); }
  QString rate(qlonglong doc) const {
    return valore("SELECT string_agg(concat_ws('|', CNT, TOTXXX::float8, TOTVALUTA::float8, TOTSALDO::float8), ' ' ORDER BY SQZ) "
                  "FROM tbComSosp26 WHERE NUMERO_DOC = $1",
                  {doc})
        .toString();
  }
  std::unique_ptr<db::Connection> cn;
};

TEST_F(ScadCommFinestraTest, NewTypedCalcolaAndTheKindButton) {
  const qlonglong doc = valore("SELECT NUMERO_DOC FROM tbCom26 WHERE DESCRIZIONE = 'STAFFE DI FISSAGGIO NASTRO'").toLongLong();
  valoreIn("COMMESSE", "UPDATE tbCom26 SET CAMBIO = 1.5 WHERE NUMERO_DOC = $1 RETURNING 1", {doc});
  const QVariantMap testa{{"DATA", "020326"}, {"DATACONS", "200326"},
                          {"CODICE_PAG", valore("SELECT CODICE_PAG FROM tbCom26 WHERE NUMERO_DOC = $1", {doc})}};
  frmCommSCD w;
  ASSERT_EQ(w.Apri("26", doc, testa, true), 0);
  EXPECT_EQ(w.windowTitle(), DizionMsg(1436));
  EXPECT_EQ(w.GridSosp->Columns()[7].Caption, DizionMsg(1053) + " (EURO)");
  w.ActiveBar31->Bands("Principale")->Tools("Nuovo")->Click();
  ASSERT_EQ(w.DatSosp->Recordset()->RecordCount(), 1);
  EXPECT_EQ(valore("SELECT DATA_SCAD FROM tbComSosp26 WHERE NUMERO_DOC = $1", {doc}).toString(), "02/03/26");
  // an amount typed at home: the currency's at the rate 1.5, the balance with it
  QVariant v = QString("100");
  EXPECT_FALSE(w.GridSosp->BeforeColUpdate(7, v));
  QApplication::processEvents();
  EXPECT_EQ(rate(doc), "V|100|150|150");
  // a down payment lowers the balance; a word in an amount is refused, nothing written
  v = QString("30");
  w.GridSosp->BeforeColUpdate(11, v);
  QApplication::processEvents();
  EXPECT_EQ(rate(doc), "V|100|150|120");
  boxes->answer(vbOK, DizionMsg(223));
  v = QString("cento");
  w.GridSosp->BeforeColUpdate(7, v);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(rate(doc), "V|100|150|120");
  // the kind button goes round
  boxes->answer(vbYes, DizionMsg(3));
  w.Tipo();
  EXPECT_EQ(rate(doc), "A|100|150|120");
  // "Calcola" asks before it replaces the typed row with the payment's instalments
  boxes->answer(vbYes, DizionMsg(702));
  boxes->answer(vbOK, DizionMsg(43));
  w.ActiveBar31->Bands("Principale")->Tools("Calcola")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  const QString nuove = rate(doc);
  EXPECT_FALSE(nuove.contains("A|100")) << nuove.toStdString();
  EXPECT_TRUE(nuove.startsWith("V|")) << nuove.toStdString();
  EXPECT_EQ(w.DatSosp->Recordset()->RecordCount(), valore("SELECT count(*) FROM tbComSosp26 WHERE NUMERO_DOC = $1", {doc}).toInt());
  // "Cancella" after its question
  const int prima = w.DatSosp->Recordset()->RecordCount();
  w.DatSosp->Recordset()->MoveFirst();
  boxes->answer(vbYes, DizionMsg(3));
  w.ActiveBar31->Bands("Principale")->Tools("Cancella")->Click();
  EXPECT_EQ(valore("SELECT count(*) FROM tbComSosp26 WHERE NUMERO_DOC = $1", {doc}).toInt(), prima - 1);
}

// "Nuovo" is under the pointer on the whole of its button: nothing of the window is
// drawn over the tool bar, and a click near its corner makes the instalment.
TEST_F(ScadCommFinestraTest, NuovoAnswersOnItsWholeButton) {
  const qlonglong doc = valore("SELECT NUMERO_DOC FROM tbCom26 WHERE DESCRIZIONE = 'STAFFE DI FISSAGGIO NASTRO'").toLongLong();
  frmCommSCD w;
  ASSERT_EQ(w.Apri("26", doc, {{"DATA", "020326"}, {"CODICE_PAG", 1}}, true), 0);
  w.show();
  QApplication::processEvents();
  QToolBar* barra = w.ActiveBar31->ToolBarOf("Principale", &w);
  QWidget* nuovo = barra->widgetForAction(w.ActiveBar31->Bands("Principale")->Tools("Nuovo")->action());
  ASSERT_TRUE(nuovo);
  ASSERT_TRUE(nuovo->isVisible());
  const QRect r(nuovo->mapTo(&w, QPoint(0, 0)), nuovo->size());
  for (int x = r.left(); x <= r.right(); x += 2)
    for (int y = r.top(); y <= r.bottom(); y += 2) {
      QWidget* sotto = w.childAt(x, y);
      ASSERT_TRUE(sotto == nuovo || nuovo->isAncestorOf(sotto)) << x << "," << y << " is " << (sotto ? qPrintable(sotto->objectName()) : "nothing");
    }
  const int prima = valore("SELECT count(*) FROM tbComSosp26 WHERE NUMERO_DOC = $1", {doc}).toInt();
  QTest::mouseClick(nuovo, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  QApplication::processEvents();
  EXPECT_EQ(valore("SELECT count(*) FROM tbComSosp26 WHERE NUMERO_DOC = $1", {doc}).toInt(), prima + 1);
}

TEST_F(ScadCommFinestraTest, AFulfilledJobOrdersScheduleIsReadOnly) {
  const qlonglong doc = valore("SELECT NUMERO_DOC FROM tbCom26 WHERE DESCRIZIONE = 'TUBI TAGLIATI A MISURA'").toLongLong();
  frmCommSCD w;
  ASSERT_EQ(w.Apri("26", doc, {{"DATA", "050326"}, {"CODICE_PAG", 1}}, false), 0);
  for (const char* t : {"Nuovo", "Cancella", "Calcola"}) EXPECT_FALSE(w.ActiveBar31->Bands("Principale")->Tools(t)->Visible()) << t;
  EXPECT_FALSE(w.GridSosp->AllowUpdate);
  w.Nuovo();
  w.Calcola();
  EXPECT_EQ(valore("SELECT count(*) FROM tbComSosp26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  // the kind button of no row says so
  boxes->answer(vbOK, DizionMsg(5));
  w.Tipo();
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
