// The bill-of-materials editor as a user works it, on the demo company: a new bill
// from the menu with its parent, three components whose commitments follow the open
// load, an inserted line, a work sheet made from "Lavorazioni" and its labour level,
// the tree and the product sheet; two workstations on one card and one pending head;
// a line typed to 10, changed to 6 and deleted; the cell checks; the staged bills of
// the temporary mode and its right; the article window's drawing card and tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <chrono>
#include <functional>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "documents/windows/frmDetRigVxx.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "lookup/windows/dialogs/frmSqlABC.h"
#include "engineering/windows/frmPrdDistVr.h"
#include "engineering/windows/frmProdArtDis.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/frmDetPnf.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/support/FinestreDistinte.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class DistinteFinestraTest : public test::FinestreDistinte {
 protected:
  void SetUp() override {
    FinestreDistinte::SetUp();
    test::CreaUtenteTest(*cn, "NERI", "neri-2026", {{"C8", 0}});
  }

  Tool* menu(const char* band, const char* tool) { return principale()->ActiveBarPrc->Bands(band)->Tools(tool); }
  frmPrdDist* apri(const char* band = "Morvo", const char* tool = "Distinte Basi") {
    menu(band, tool)->Click();
    a = qobject_cast<frmPrdDist*>(CollForm.Find("Quattrocento"));
    return a.data();
  }
  static void registra(frmPrdDist* w) {
    CollForm.Remove("Quattrocento");
    CollForm.Add(w, "Quattrocento");
  }
  static Tool* tool(frmPrdDist* w, const char* name) { return w->Strumento(name); }
  static void doppioClicScheda(frmPrdDist* w) {
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    eventi();
  }
  // A cell typed into; false when the grid refused the value.
  static bool cella(DataGrid* g, int col, const QString& text) {
    QAbstractItemModel* m = g->model();
    const int row = g->DataSource()->Recordset()->AbsolutePosition() - 1;
    const bool preso = m->setData(m->index(row, col), text, Qt::EditRole);
    eventi();
    return preso;
  }
  static void digita(QWidget* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(box, text);
    QApplication::processEvents();
  }
  static void tasto(int key) {
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    QTest::keyClick(w, Qt::Key(key));
    QApplication::processEvents();
  }
  // The article picker: the article of `code` chosen, with `quantity` when given.
  static void scegli(frmSeekA* f, const QString& code, const QString& quantity = QString()) {
    const auto& rs = f->DatSeekA->Recordset();
    ASSERT_TRUE(rs);
    rs->WaitFetched();
    rs->MoveFirst();
    rs->Find("CODICE = '" + code + "'");
    ASSERT_FALSE(rs->Eof()) << code.toStdString();
    if (!quantity.isEmpty()) {
      f->MaskEdBox1->setFocus(Qt::MouseFocusReason);
      QApplication::processEvents();
      f->MaskEdBox1->selectAll();
      QTest::keyClicks(f->MaskEdBox1, quantity);
      tasto(Qt::Key_Tab);
    }
    ASSERT_TRUE(f->Cmd1->isEnabled()) << code.toStdString();
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The parent of the pending head chosen through "Articolo Distinta".
  void padre(frmPrdDist* w, const QString& code) {
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSeekA*>(d);
      ASSERT_TRUE(f);
      scegli(f, code);
    });
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    SetModalHook(nullptr);
    eventi();
  }
  // A component through F2.
  void componente(frmPrdDist* w, const QString& code, const QString& quantity) {
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSeekA*>(d);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->vrf->Text(), QString("401"));
      EXPECT_EQ(f->Label3->text(), DizionMsg(1115));
      scegli(f, code, quantity);
    });
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_F2);
    SetModalHook(nullptr);
    eventi();
  }
  int conta(const QString& sql, const QVariantList& p = {}) const { return valore(sql, p).toInt(); }
  qlonglong numero(const QString& code) const { return valore("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1", {code}).toLongLong(); }
  double qtaProd(const QString& code) const {
    return valore("SELECT COALESCE(QTAPROD, 0) FROM tbArt WHERE NUMERO = $1", {numero(code)}).toDouble();
  }
  double impegnato(const QString& code, qlonglong carico) const {
    return valore("SELECT COALESCE(SUM(QTAPROD), 0) FROM tbImpProd WHERE NUMERO = $1 AND TIPO = 'C' AND RIFLANCCAR = $2",
                  {numero(code), carico})
        .toDouble();
  }
  qlonglong caricoCerniere() const {
    return valore("SELECT p.CODICE FROM tbCarP p JOIN tbCarPP r ON r.CODICE = p.CODICE WHERE p.RUNDOC = 0 AND r.CODICED = 'PF-CERN-INOX60'")
        .toLongLong();
  }
};

TEST_F(DistinteFinestraTest, ANewBillFromTheMenuWithItsComponentsItsWorkSheetItsTreeAndItsProductSheet) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  EXPECT_FALSE(menu("Morvo", "Distinte Basi")->Enabled());
  EXPECT_FALSE(menu("Utilità", "Elab. Distinte Basi")->Enabled());  // one editor, either mode
  // The notes' language starts on its first entry, as shown.
  w->show();
  eventi();
  EXPECT_EQ(w->StrumentoRighe("Lingua")->ListIndex(), 0);
  EXPECT_EQ(w->StrumentoRighe("Lingua")->Text(), w->StrumentoRighe("Lingua")->List(0));
  EXPECT_FALSE(w->StrumentoRighe("Lingua")->Text().isEmpty());
  const int bills = conta("SELECT count(*) FROM tbDist");
  EXPECT_EQ(w->DatDistCtl->Recordset()->RecordCount(), bills);

  // "Crea Distinta": a pending head, its card locked, only its parent to choose.
  tool(w, "Crea Distinta")->Click();
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->SSTab1->TabCaption(1), QString("Scheda..."));
  EXPECT_TRUE(w->LockFlag());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->StrumentoRighe("Store")->Enabled());
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 1);
  padre(w, "PF-CERN-INOX60");
  const qlonglong cerniera = numero("PF-CERN-INOX60");
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = $1 AND CODICE = 'PF-CERN-INOX60'", {cerniera}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 0);
  EXPECT_EQ(w->SSTab1->TabCaption(1), QString("Scheda"));
  ASSERT_TRUE(w->StrumentoRighe("Store")->Enabled());

  // Three components: the open load of ten hinges commits each of them ten times.
  const qlonglong carico = caricoCerniere();
  ASSERT_GT(carico, 0);
  const double lamPrima = qtaProd("MP-LAM-INOX-2"), vitePrima = qtaProd("CM-VITE-M8X25");
  componente(w, "MP-LAM-INOX-2", "0,8");
  componente(w, "CM-VITE-M8X25", "2");
  componente(w, "CM-DADO-M8", "2");
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {cerniera}), 3);
  EXPECT_DOUBLE_EQ(impegnato("MP-LAM-INOX-2", carico), 8);
  EXPECT_DOUBLE_EQ(impegnato("CM-VITE-M8X25", carico), 20);
  EXPECT_DOUBLE_EQ(impegnato("CM-DADO-M8", carico), 20);
  EXPECT_DOUBLE_EQ(qtaProd("MP-LAM-INOX-2"), lamPrima + 8);
  EXPECT_DOUBLE_EQ(qtaProd("CM-VITE-M8X25"), vitePrima + 20);
  EXPECT_EQ(valore("SELECT DATA1 FROM tbDistt WHERE NUMERO = $1 AND CODICE = 'CM-DADO-M8'", {cerniera}).toString(), QString("150326"));

  // "Space" on the second line: an empty line stands there, the others move down.
  db::Recordset& righe = *w->DatDisttCtl->Recordset();
  righe.MoveFirst();
  righe.MoveNext();
  w->StrumentoRighe("Space")->Click();
  eventi();
  EXPECT_EQ(valore("SELECT string_agg(COALESCE(NULLIF(CODICE, ''), '-'), ',' ORDER BY SQZ) FROM tbDistt WHERE NUMERO = $1", {cerniera})
                .toString(),
            QString("MP-LAM-INOX-2,-,CM-VITE-M8X25,CM-DADO-M8"));

  // "Lavorazioni": a centre on a bill without work sheet makes the sheet (464).
  w->SSTab2->SetTab(1);
  eventi();
  ASSERT_TRUE(w->StrumentoFasi("Work Center")->Enabled());
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSeekXXX*>(d);
    ASSERT_TRUE(f);
    db::Recordset& rs = *f->DatXXX->Recordset();
    rs.MoveFirst();
    rs.Find("DESCRIZION = 'PIEGATURA'");
    ASSERT_FALSE(rs.Eof());
    f->Conferma();
  });
  boxes->answer(vbYes, DizionMsg(464));
  w->StrumentoFasi("Work Center")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  const int sch = valore("SELECT CODSCH FROM tbDist WHERE NUMERO = $1", {cerniera}).toInt();
  ASSERT_GT(sch, 2);
  EXPECT_EQ(valore("SELECT DESCRIZION || '|' || DATAC FROM tbFas WHERE CODICE = $1", {sch}).toString(),
            valore("SELECT DESCRIZION FROM tbDist WHERE NUMERO = $1", {cerniera}).toString() + "|150326");
  EXPECT_EQ(valore("SELECT DESCRIZ_CC || '|' || NUMLAV_CC || '|' || COSTUNIT_CC FROM tbFass WHERE CODICE = $1", {sch}).toString(),
            QString("PIEGATURA|1|60"));
  // "Lavoraz. 2": the centre's second labour level.
  w->StrumentoFasi("Num. Cent.")->Choose(1);
  eventi();
  EXPECT_EQ(valore("SELECT NUMLAV_CC || '|' || COSTUNIT_CC FROM tbFass WHERE CODICE = $1", {sch}).toString(), QString("2|45"));
  w->SSTab2->SetTab(0);
  eventi();

  // "Diagramma": the product, its components and its work cycle.
  QStringList testi;
  SetModalHook([&](QDialog* d) {
    auto* t = qobject_cast<frmDetPnf*>(d);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowTitle(), DizionMsg(335));
    QTreeWidgetItem* root = t->TreeView1->topLevelItem(0);
    ASSERT_TRUE(root);
    testi << root->text(0);
    for (int i = 0; i < root->childCount(); ++i) {
      testi << root->child(i)->text(0);
      for (int j = 0; j < root->child(i)->childCount(); ++j) testi << root->child(i)->child(j)->text(0).left(15).trimmed();
    }
    d->reject();
  });
  w->StrumentoRighe("Diagramma")->Click();
  SetModalHook(nullptr);
  eventi();
  ASSERT_EQ(testi.size(), 8);
  EXPECT_TRUE(testi[0].startsWith("PF-CERN-INOX60 CERNIERA INOX"));
  EXPECT_EQ(testi[1], DizionMsg(1538));
  EXPECT_EQ(testi.mid(2, 4), QStringList({"MP-LAM-INOX-2", "", "CM-VITE-M8X25", "CM-DADO-M8"}));
  EXPECT_EQ(testi[6], DizionMsg(1566));
  EXPECT_TRUE(testi[7].contains("PIEGATURA"));

  // "Scheda Produzione": the end of validity typed on the head's own row.
  SetModalHook([&](QDialog* d) {
    auto* s = qobject_cast<frmPrdDistVr*>(d);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->MaskEdBox14->isEnabled());
    EXPECT_TRUE(s->MaskEdBox6->isReadOnly());
    digita(s->MaskEdBox14, "310327");
    s->MaskEdBox13->setFocus();
    eventi();
    s->close();
  });
  w->Strumento("Scheda Produzione")->Click();
  SetModalHook(nullptr);
  eventi();

  // Esc: back to the list, everything in the tables.
  QTest::keyClick(w, Qt::Key_Escape);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(valore("SELECT DATAF FROM tbDist WHERE NUMERO = $1", {cerniera}).toString(), QString("310327"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {cerniera}), 4);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist"), bills + 1);
  // Esc on the list closes the window and gives the commands back.
  QTest::keyClick(w, Qt::Key_Escape);
  eventi();
  EXPECT_TRUE(menu("Morvo", "Distinte Basi")->Enabled());
  EXPECT_TRUE(menu("Utilità", "Elab. Distinte Basi")->Enabled());
}

TEST_F(DistinteFinestraTest, ALineTypedToTenChangedToSixAndDeletedGivesItsCommitmentBack) {
  const qlonglong cerniera = numero("PF-CERN-INOX60");
  cn->execute("INSERT INTO articoli.tbDist (NUMERO, CODICE, DESCRIZION) VALUES ($1, 'PF-CERN-INOX60', 'CERNIERA')", {cerniera});
  const qlonglong carico = caricoCerniere();
  const double prima = qtaProd("CM-ROND-M10");
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-CERN-INOX60");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->Editando());
  componente(w, "CM-ROND-M10", "10");
  EXPECT_DOUBLE_EQ(impegnato("CM-ROND-M10", carico), 100);
  // The quantity typed again: the commitment follows, in the same save.
  boxes->answer(vbYes, DizionMsg(3));
  EXPECT_TRUE(cella(w->GridDistt, 3, "6"));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbDistt WHERE NUMERO = $1", {cerniera}).toDouble(), 6);
  EXPECT_DOUBLE_EQ(impegnato("CM-ROND-M10", carico), 60);
  // "abc" is no quantity: the old one stays and nothing is asked.
  EXPECT_FALSE(cella(w->GridDistt, 3, "abc"));
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbDistt WHERE NUMERO = $1", {cerniera}).toDouble(), 6);
  // Ended in "Valido al", opened again: released, committed again.
  boxes->answer(vbYes, DizionMsg(3));
  EXPECT_TRUE(cella(w->GridDistt, 12, "140326"));
  EXPECT_DOUBLE_EQ(impegnato("CM-ROND-M10", carico), 0);
  boxes->answer(vbYes, DizionMsg(3));
  EXPECT_TRUE(cella(w->GridDistt, 12, ""));
  EXPECT_DOUBLE_EQ(impegnato("CM-ROND-M10", carico), 60);
  boxes->answer(vbYes, DizionMsg(3));
  w->StrumentoRighe("Delete")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {cerniera}), 0);
  EXPECT_DOUBLE_EQ(impegnato("CM-ROND-M10", carico), 0);
  EXPECT_DOUBLE_EQ(qtaProd("CM-ROND-M10"), prima);
}

TEST_F(DistinteFinestraTest, TheCellsOfALineAreCutAndCheckedAsTheirColumnsSay) {
  const qlonglong staffa = numero("PF-STAFFA-90");
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->Editando());
  db::Recordset& r = *w->DatDisttCtl->Recordset();
  r.MoveFirst();
  const QVariant sqz = r.Value("SQZ");
  struct Caso {
    int col;
    QString typed;
    const char* field;
    QString stored;
    bool asked;
  } casi[] = {
      {2, QString(60, 'D'), "DESCRIZION", QString(50, 'D'), true},
      {13, "ds-abcdefghijklmnopq", "CODDS", "DS-ABCDEFGHIJKL", true},
      {14, "sp12345", "CODDSSP", "SP123", true},
      {15, "vr99999", "CODDSVR", "VR999", true},
      {20, "abcd", "REVV", "ab", true},
      {17, QString(20, 'Z'), "TRATT_SUP", QString(15, 'Z'), true},
      {4, "0,5", "QUANTITA_SCARTO", "0.5", true},
      {4, "abc", "QUANTITA_SCARTO", "0.5", false},
      {11, "280226", "DATA1", "280226", true},
      {23, "7", "ORD", "7", false},
  };
  for (const Caso& c : casi) {
    if (c.asked) boxes->answer(vbYes, DizionMsg(3));
    EXPECT_EQ(cella(w->GridDistt, c.col, c.typed), c.typed != "abc") << c.col;
    EXPECT_EQ(boxes->pending(), 0) << c.col;
    EXPECT_EQ(valore(QString("SELECT %1::text FROM tbDistt WHERE SQZ = $1").arg(c.field), {sqz}).toString(), c.stored) << c.col;
  }
  // A date that is no date: 222 and the line as it was.
  boxes->answer(vbOK, DizionMsg(222));
  EXPECT_FALSE(cella(w->GridDistt, 12, "310226"));  // the 31st of February
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valore("SELECT DATA2 FROM tbDistt WHERE SQZ = $1", {sqz}).toString(), QString());
  // A "No" to the confirmation keeps the old text.
  boxes->answer(vbNo, DizionMsg(3));
  EXPECT_FALSE(cella(w->GridDistt, 2, "ALTRO"));
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbDistt WHERE SQZ = $1", {sqz}).toString(), QString(50, 'D'));
  // Editing a phase's unit price: 87.
  w->SSTab2->SetTab(1);
  eventi();
  ASSERT_GT(w->DatDisttL->Recordset()->RecordCount(), 0);
  w->DatDisttL->Recordset()->MoveFirst();
  boxes->answer(vbOK, DizionMsg(87));
  const QVariant prezzo = valore("SELECT COSTUNIT_CC FROM tbFass WHERE CODICE = 2 ORDER BY SQZ LIMIT 1");
  EXPECT_FALSE(cella(w->GridDisttL, 5, "999"));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valore("SELECT COSTUNIT_CC FROM tbFass WHERE CODICE = 2 ORDER BY SQZ LIMIT 1"), prezzo);
  Q_UNUSED(staffa);
}

TEST_F(DistinteFinestraTest, TwoWorkstationsOnOneCardAndOnOnePendingHead) {
  CnfNnTerm = 2;
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  // Several workstations: the card is browsed; the double click edits it.
  EXPECT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_FALSE(w->Check1->isEnabled());
  doppioClicScheda(w);
  EXPECT_EQ(w->SSTab1->TabCaption(1), TxtScheda);
  EXPECT_TRUE(w->LockFlag());

  frmPrdDist* s = apriSeconda();
  ASSERT_TRUE(s);
  vaiA(s, "PF-STAFFA-90");
  s->SSTab1->SetTab(1);
  eventi();
  ASSERT_EQ(s->SSTab1->currentIndex(), 1);
  EXPECT_EQ(s->SSTab1->TabCaption(1), TxtSchedaDC);
  const auto started = std::chrono::steady_clock::now();
  boxes->answer(vbOK, "LoginName: VERDI\nHostName: PC-UFFICIO");
  doppioClicScheda(s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(s->LockFlag());
  EXPECT_EQ(s->SSTab1->TabCaption(1), TxtSchedaDC);
  s->SSTab1->SetTab(0);
  eventi();
  w->SSTab1->SetTab(0);
  eventi();
  EXPECT_FALSE(w->LockFlag());

  // Two "Crea Distinta" at once: one pending head, shown to both.
  come("VERDI", "PC-UFFICIO");
  tool(w, "Crea Distinta")->Click();
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  come("BIANCHI", "PC-MAGAZZINO");
  boxes->answer(vbOK, DizionMsg(459));
  tool(s, "Crea Distinta")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(s->SSTab1->currentIndex(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 1);
  // Two parents chosen on it: the first makes the bill, the second is told and shown it.
  registra(w);
  come("VERDI", "PC-UFFICIO");
  padre(w, "PF-MANIGLIA-AL");
  registra(s);
  come("BIANCHI", "PC-MAGAZZINO");
  boxes->answer(vbOK, DizionMsg(9901));
  padre(s, "PF-CERN-INOX60");
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(s->SSTab1->currentIndex(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE CODICE IN ('PF-MANIGLIA-AL', 'PF-CERN-INOX60')"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 0);
  ASSERT_EQ(s->DatDistCtl->Recordset()->RecordCount(), 1);
  EXPECT_EQ(s->DatDistCtl->Recordset()->Value("CODICE").toString(), QString("PF-MANIGLIA-AL"));
}

TEST_F(DistinteFinestraTest, ADuplicationLeftWithoutAParentCopiesNothingLater) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  const qlonglong staffa = numero("PF-STAFFA-90");
  const int righe = conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {staffa});
  ASSERT_GT(righe, 0);
  // "Duplica", then no parent in its picker: the pending head stays without lines.
  boxes->answer(vbYes, DizionMsg(989));
  boxes->answer(vbNo, DizionMsg(458));
  boxes->answer(vbOK, DizionMsg(459));
  boxes->answer(vbOK, DizionMsg(87));
  SetModalHook([](QDialog* d) { d->reject(); });
  tool(w, "Duplica")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 1);
  // A parent chosen afterwards on the card's own button makes a bill of its own.
  padre(w, "PF-CERN-INOX60");
  EXPECT_EQ(boxes->pending(), 0);
  const qlonglong cerniera = numero("PF-CERN-INOX60");
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = $1", {cerniera}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {cerniera}), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {staffa}), righe);
}

TEST_F(DistinteFinestraTest, TheProductSheetOpenedFromTheListHoldsTheBillUntilItCloses) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  frmPrdDist* s = apriSeconda();
  ASSERT_TRUE(s);
  vaiA(w, "PF-STAFFA-90");
  bool dentro = false;
  SetModalHook([&](QDialog* d) {
    auto* sheet = qobject_cast<frmPrdDistVr*>(d);
    ASSERT_TRUE(sheet);
    dentro = true;
    // From the list the sheet is read only, and the bill is held.
    EXPECT_FALSE(sheet->MaskEdBox14->isEnabled());
    EXPECT_TRUE(w->LockFlag());
    vaiA(s, "PF-STAFFA-90");
    boxes->answer(vbOK, "LoginName: VERDI");
    s->SSTab1->SetTab(1);
    eventi();
    EXPECT_EQ(s->SSTab1->currentIndex(), 0);
    sheet->close();
  });
  come("VERDI", "PC-UFFICIO");
  tool(w, "Scheda Produzione")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(dentro);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(w->DatDistCtl->Recordset()->RecordCount(), conta("SELECT count(*) FROM tbDist"));
  // Closed, the bill is free again.
  come("BIANCHI", "PC-MAGAZZINO");
  vaiA(s, "PF-STAFFA-90");
  s->SSTab1->SetTab(1);
  eventi();
  EXPECT_EQ(s->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(s->LockFlag());
}

TEST_F(DistinteFinestraTest, TheTemporaryModeShowsFiveToolsAndDeletesAStagedBillWithItsLines) {
  frmPrdDist* w = apri("Utilità", "Elab. Distinte Basi");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->DistBaseTemp);
  QStringList visibili;
  for (Tool* t : w->ActiveBarPrc->Bands("Principale")->tools())
    if (t->Visible() && !t->Name().isEmpty()) visibili << t->Name();
  EXPECT_EQ(visibili, QStringList({"Cancella", "Export", "Componenti", "Scheda Produzione", "Uscita"}));
  EXPECT_FALSE(w->Check3->isVisible());
  EXPECT_FALSE(w->Command1->isVisible());
  EXPECT_FALSE(w->StrumentoRighe("Allegati")->Enabled()) << "staged bills keep no attachments";
  auto tr = connect("DOCTRANSF");
  ASSERT_EQ(w->DatDistCtl->Recordset()->RecordCount(), 2);
  vaiA(w, "PF-RIPARO-INOX");
  const int righe = tr->execute("SELECT count(*) FROM tbDistt").value(0, 0).toInt();
  boxes->answer(vbYes, DizionMsg(3));
  tool(w, "Cancella")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(tr->execute("SELECT count(*) FROM tbDist").value(0, 0).toInt(), 1);
  EXPECT_EQ(tr->execute("SELECT count(*) FROM tbDistt").value(0, 0).toInt(), righe - 3);
  EXPECT_EQ(w->DatDistCtl->Recordset()->RecordCount(), 1);
  // The company's bills are untouched.
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE CODICE = 'PF-RIPARO-INOX'"), 0);
  w->close();
  eventi();

  // A user with the right of the bills but not of the staged ones.
  come("NERI", "PC-UFFICIO");
  boxes->answer(vbOK, DizionMsg(140));
  menu("Utilità", "Elab. Distinte Basi")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(CollForm.Contains("Quattrocento"));
  EXPECT_TRUE(menu("Utilità", "Elab. Distinte Basi")->Enabled());
  menu("Morvo", "Distinte Basi")->Click();
  eventi();
  EXPECT_TRUE(CollForm.Contains("Quattrocento"));
}

// "Allegati" opens the attachments of the bill under its own owner code and head,
// editable only while the card is; "Gantt" asks for the planning guide, which the
// installation has not set.
TEST_F(DistinteFinestraTest, TheBillsAttachmentsAndTheGuideOpenFromTheEditor) {
  principale();
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  const qlonglong numero = w->DatDistCtl->Recordset()->Value("NUMERO").toLongLong();
  ASSERT_GT(numero, 0);
  ProprietarioAllegati visto;
  bool editabile = true;
  int aperte = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* g = qobject_cast<frmGestDocc*>(d)) {
      visto = g->proprietario;
      editabile = g->editabile;
      ++aperte;
    }
    d->close();
  });
  Tool* allegati = w->StrumentoRighe("Allegati");
  ASSERT_TRUE(allegati->Enabled());
  allegati->Click();
  eventi();
  EXPECT_EQ(aperte, 1);
  EXPECT_EQ(visto.codice, 400);
  EXPECT_EQ(visto.catalogo.toUpper(), "ARTICOLI");
  EXPECT_EQ(visto.tabella, "tbDocc");
  EXPECT_EQ(visto.tipo, "");
  EXPECT_EQ(visto.chiave, numero);
  EXPECT_FALSE(editabile) << "the list's row is only browsed";
  // On the card being edited the attachments may change.
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->LockFlag());
  allegati->Click();
  eventi();
  EXPECT_EQ(aperte, 2);
  EXPECT_EQ(visto.chiave, numero);
  EXPECT_TRUE(editabile);
  SetModalHook(nullptr);

  Tool* gantt = w->Strumento("Gantt");
  ASSERT_TRUE(gantt->Enabled());
  boxes->answer(vbOK, DizionMsg(562));
  gantt->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(gantt->Enabled()) << "the tool comes back once the guide is asked for";
}

TEST_F(DistinteFinestraTest, TheArticleWindowOpensTheDrawingCardOfItsArticleAndTheTreeOfItsBill) {
  principale();
  ASSERT_TRUE(FinestreFrmPrdArt.schedaDisegno);
  ASSERT_TRUE(FinestreFrmPrdArt.diagramma);
  // The card on the caller's own row: its change is the caller's to save.
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams("SELECT * FROM tbArticoli WHERE CODICE = 'PF-STAFFA-90'", {}, info("ARTICOLI"));
  SetModalHook([&](QDialog* d) {
    auto* c = qobject_cast<frmProdArtDis*>(d);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), DizionMsg(1584) + ", ...");
    EXPECT_TRUE(c->MaskEdBox1->isEnabled());
    c->MaskEdBox1->setFocus();
    c->MaskEdBox1->selectAll();
    QTest::keyClicks(c->MaskEdBox1, "ds-staffa");
    c->close();
  });
  FinestreFrmPrdArt.schedaDisegno(nullptr, rs, true);
  SetModalHook(nullptr);
  EXPECT_EQ(rs->Value("CODDS").toString(), QString("DS-STAFFA"));
  rs->Update();
  EXPECT_EQ(valore("SELECT CODDS FROM tbArticoli WHERE CODICE = 'PF-STAFFA-90'").toString(), QString("DS-STAFFA"));
  // Read only: every field off.
  SetModalHook([&](QDialog* d) {
    auto* c = qobject_cast<frmProdArtDis*>(d);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->MaskEdBox1->isEnabled());
    EXPECT_FALSE(c->DBCombo1->isEnabled());
    c->close();
  });
  FinestreFrmPrdArt.schedaDisegno(nullptr, rs, false);
  // The tree of the three-level frame; an article without a bill opens nothing.
  int alberi = 0;
  QStringList terzo;
  const auto figlio = [](QTreeWidgetItem* n, const QString& code) -> QTreeWidgetItem* {
    for (int i = 0; n && i < n->childCount(); ++i)
      if (n->child(i)->text(0).startsWith(code + " ")) return n->child(i);
    return nullptr;
  };
  SetModalHook([&](QDialog* d) {
    auto* t = qobject_cast<frmDetPnf*>(d);
    ASSERT_TRUE(t);
    ++alberi;
    QTreeWidgetItem* componenti = t->TreeView1->topLevelItem(0)->child(0);
    QTreeWidgetItem* flangia = figlio(figlio(componenti, "SL-LAMIERA-PIEG"), "SL-FLANGIA-D120");
    ASSERT_TRUE(flangia);
    for (int i = 0; i < flangia->childCount(); ++i) terzo << flangia->child(i)->text(0).left(15).trimmed();
    d->reject();
  });
  FinestreFrmPrdArt.diagramma(long(numero("PF-TELAIO-MAC")));
  FinestreFrmPrdArt.diagramma(long(numero("CM-VITE-M8X25")));
  SetModalHook(nullptr);
  EXPECT_EQ(alberi, 1);
  EXPECT_EQ(terzo, QStringList({"MP-TON-C40-50", "CM-VITE-M12X50"}));
}

// Browsing a card, a double click on a line opens the article window on its component,
// once: the menu's "Articoli" waits for it to close.
TEST_F(DistinteFinestraTest, ADoubleClickOnALineOpensItsArticleOnce) {
  CnfNnTerm = 2;
  principale(true);
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  w->show();
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC);
  Tool* articoli = menu("Morvo", "Articoli");
  ASSERT_TRUE(articoli->Enabled());
  const auto doppioClicRiga = [&](int row) {
    QAbstractItemModel* m = w->GridDistt->model();
    const QRect r = w->GridDistt->visualRect(m->index(row, 1));
    QTest::mouseDClick(w->GridDistt->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    eventi();
  };
  doppioClicRiga(0);
  auto* art = qobject_cast<frmPrdArt*>(CollForm.Find("Uno"));
  ASSERT_TRUE(art);
  const QString primo = w->DatDisttCtl->Recordset()->ValueAt(1, w->DatDisttCtl->Recordset()->FieldIndex("CODICE")).toString();
  ASSERT_EQ(art->DatArticol->Recordset()->RecordCount(), 1);
  EXPECT_EQ(art->DatArticol->Recordset()->Value("CODICE").toString(), primo);
  EXPECT_FALSE(articoli->Enabled());
  doppioClicRiga(1);
  EXPECT_EQ(CollForm.Find("Uno"), art);
  art->close();
  eventi();
  EXPECT_TRUE(articoli->Enabled());
  EXPECT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC);
}

// On the card "Ricerca" filters the bill's lines through the rows search dialog, and
// F9 opens the quantities by variant of the current line, editable only when the
// card is.
TEST_F(DistinteFinestraTest, TheCardSearchesItsLinesAndF9ShowsALinesVariants) {
  CnfNnTerm = 2;
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  w->show();
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC);
  const int righe = w->DatDisttCtl->Recordset()->RecordCount();
  ASSERT_GT(righe, 1);
  Tool* ricerca = w->ActiveBarPrc->Bands("Principale")->Tools("Ricerca");
  ASSERT_TRUE(ricerca->Enabled());
  bool cercato = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlABC*>(d);
    ASSERT_TRUE(f);
    cercato = true;
    f->Flag();
    f->MaskEdBox2->setText("DADO");
    f->Conferma();
  });
  ricerca->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(cercato);
  ASSERT_EQ(w->DatDisttCtl->Recordset()->RecordCount(), 1);
  EXPECT_EQ(w->DatDisttCtl->Recordset()->Value("CODICE").toString(), QString("CM-DADO-M10"));

  QString aperta;
  bool modificabile = true;
  SetModalHook([&](QDialog* d) {
    aperta = d->metaObject()->className();
    auto* v = qobject_cast<frmDetRigVxx*>(d);
    modificabile = v && v->GridMovv->AllowUpdate;
    d->close();
  });
  QTest::keyClick(w, Qt::Key_F9);
  eventi();
  SetModalHook(nullptr);
  EXPECT_EQ(aperta, QString("frmDetRigVxx"));
  EXPECT_FALSE(modificabile);  // the card is read-only
}

// The headings of code and description order the lines; the tree brings back the
// bill's own order.
// The card reads its head, lock, lines and phases together by what the list's row
// says; a head another workstation changed since the list was read still shows the
// lines in the order it names now.
TEST_F(DistinteFinestraTest, TheCardShowsTheLinesInTheOrderItsHeadNamesNotTheListsOlderOne) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  const qlonglong n = numero("PF-STAFFA-90");
  auto cn = connect("ARTICOLI");
  cn->execute("UPDATE tbDistt d SET ORD = x.o FROM (SELECT SQZ, row_number() OVER (ORDER BY SQZ DESC) AS o FROM tbDistt "
              "WHERE NUMERO = $1) x WHERE d.SQZ = x.SQZ", {n});
  cn->execute("UPDATE tbDist SET ORD = 1 WHERE NUMERO = $1", {n});
  QStringList attesi;
  const db::Result r = cn->execute("SELECT CODICE FROM tbDistt WHERE NUMERO = $1 ORDER BY SQZ DESC", {n});
  for (int i = 0; i < r.rows(); ++i) attesi << r.text(i, 0);
  ASSERT_GT(attesi.size(), 1);
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(w->LockFlag());
  QStringList codici;
  const auto& rs = w->DatDisttCtl->Recordset();
  for (int i = 1; i <= rs->RecordCount(); ++i) codici << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
  EXPECT_EQ(codici, attesi);
  w->SSTab1->SetTab(0);
  eventi();
  EXPECT_FALSE(w->LockFlag());
}

TEST_F(DistinteFinestraTest, TheHeadingsOrderTheLinesUntilTheTreeIsShown) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  const auto codici = [&] {
    QStringList c;
    const auto& rs = w->DatDisttCtl->Recordset();
    for (int i = 1; i <= rs->RecordCount(); ++i) c << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
    return c;
  };
  const QStringList propri{"MP-LAM-S235-5", "CM-VITE-M8X25", "CM-VITE-M10X40", "CM-DADO-M10"};
  ASSERT_EQ(codici(), propri);
  emit w->GridDistt->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(codici(), QStringList({"CM-DADO-M10", "CM-VITE-M10X40", "CM-VITE-M8X25", "MP-LAM-S235-5"}));
  QStringList perDescrizione;
  auto cn = connect("ARTICOLI");
  const db::Result r = cn->execute("SELECT CODICE FROM tbDistt WHERE NUMERO = $1 ORDER BY DESCRIZION, SQZ", {numero("PF-STAFFA-90")});
  for (int i = 0; i < r.rows(); ++i) perDescrizione << r.text(i, 0);
  emit w->GridDistt->horizontalHeader()->sectionClicked(2);
  EXPECT_EQ(codici(), perDescrizione);
  emit w->GridDistt->horizontalHeader()->sectionClicked(3);
  EXPECT_EQ(codici(), perDescrizione);
  SetModalHook([](QDialog* d) { d->reject(); });
  w->StrumentoRighe("Diagramma")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(codici(), propri);
}

// The tree and the card's lines read again go in one round trip, and the grid shows
// the lines as they are when the tree is made.
TEST_F(DistinteFinestraTest, TheTreeReadsTheCardsLinesInItsOwnRoundTrip) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->LockFlag());
  const auto codici = [&] {
    QStringList c;
    const auto& rs = w->DatDisttCtl->Recordset();
    for (int i = 1; i <= rs->RecordCount(); ++i) c << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
    return c;
  };
  const QStringList prima = codici();
  ASSERT_FALSE(prima.isEmpty());
  // A line the card has not read yet.
  auto cn = connect("ARTICOLI");
  cn->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA, DATA1) VALUES ($1, $2, 'ZZ-NUOVA', 'NUOVA', 1, '010126')",
              {numero("PF-STAFFA-90"), numero("CM-DADO-M10")});
  int nodi = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* t = qobject_cast<frmDetPnf*>(d))
      for (QTreeWidgetItemIterator it(t->TreeView1); *it; ++it) ++nodi;
    d->reject();
  });
  const qint64 giri = w->Connessione()->roundTrips();
  w->StrumentoRighe("Diagramma")->Click();
  const qint64 fatti = w->Connessione()->roundTrips() - giri;
  SetModalHook(nullptr);
  eventi();
  EXPECT_GT(nodi, 0);
  EXPECT_EQ(fatti, 1);
  const QStringList dopo = codici();
  EXPECT_EQ(dopo.size(), prima.size() + 1);
  EXPECT_TRUE(dopo.contains("ZZ-NUOVA"));
  w->close();
  eventi();
}

// What a page's showing sees: a call at its Show event.
class AllaMostra : public QObject {
 public:
  AllaMostra(QWidget* page, std::function<void()> f) : f_(std::move(f)) { page->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

// From the second card on, the card's record lock and its reads (head, lines, phases)
// go to the server before the card's page is shown and are read once it is: one round
// trip, already on its way when the page shows. What the card then shows is what the
// one-step entry shows: the head's lines as the tables hold them, in the order the head
// names even when it changed after the list was read; a head another workstation holds
// is refused naming it, with no lock kept and the whole list back; a head whose lines
// cannot be read is told as an error, and its lock goes and the list comes back.
TEST_F(DistinteFinestraTest, TheCardsLockAndReadsGoOutBeforeItsPageIsShown) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  // The first card opens the editor's lock connection.
  vaiA(w, "PF-RULLO-D60");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->LockFlag());
  w->SSTab1->SetTab(0);
  eventi();
  const int distinte = w->DatDistCtl->Recordset()->RecordCount();
  const qlonglong n = numero("PF-STAFFA-90");
  const QStringList propri{"MP-LAM-S235-5", "CM-VITE-M8X25", "CM-VITE-M10X40", "CM-DADO-M10"};
  QStringList rovesci = propri;
  std::reverse(rovesci.begin(), rovesci.end());
  const int fasi = conta("SELECT count(*) FROM tbFass f JOIN tbDist d ON f.CODICE = d.CODSCH WHERE d.NUMERO = $1", {n});
  auto altra = connect("ARTICOLI");
  std::shared_ptr<db::Connection> lk;
  qint64 allaMostra = -1;
  AllaMostra spia(w->SSTab1->widget(1), [&] {
    if (lk) allaMostra = lk->roundTrips();
  });
  struct Caso {
    const char* nome;
    std::function<void()> prima, dopo;
    QString box;           // what the box told (empty: none)
    QStringList righe;     // the card's lines; empty: the card is not entered
    int giri = 1;          // the round trips of an entered card
  } casi[] = {
      {"as the tables hold it", [] {}, [] {}, {}, propri},
      {"its line order changed after the list was read",
       [&] {
         altra->execute("UPDATE tbDistt d SET ORD = x.o FROM (SELECT SQZ, row_number() OVER (ORDER BY SQZ DESC) AS o FROM tbDistt "
                        "WHERE NUMERO = $1) x WHERE d.SQZ = x.SQZ", {n});
         altra->execute("UPDATE tbDist SET ORD = 1 WHERE NUMERO = $1", {n});
       },
       // The head names other lines than the list's row did: they are read again.
       [&] { altra->execute("UPDATE tbDist SET ORD = 0 WHERE NUMERO = $1", {n}); }, {}, rovesci, 2},
      {"held by another workstation",
       [&] {
         frmPrdDist* s = apriSeconda();
         ASSERT_TRUE(s);
         vaiA(s, "PF-STAFFA-90");
         s->SSTab1->SetTab(1);
         eventi();
         ASSERT_TRUE(s->LockFlag());
         come("VERDI", "PC-UFFICIO");
       },
       [&] {
         b->SSTab1->SetTab(0);
         eventi();
       },
       "LoginName: BIANCHI\nHostName: PC-MAGAZZINO", {}},
      {"its lines cannot be read", [&] { altra->execute("REVOKE SELECT ON tbDistt FROM " + schema::kRuoloProgramma); },
       [&] { altra->execute("GRANT SELECT ON tbDistt TO " + schema::kRuoloProgramma); }, DizionMsg(9975), {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    vaiA(w, "PF-STAFFA-90");
    const QVariant sqz = w->DatDistCtl->Recordset()->Value("SQZ");
    c.prima();
    lk = w->Connessione();
    const qint64 giri = lk->roundTrips();
    allaMostra = -1;
    if (!c.box.isEmpty()) boxes->answer(vbOK, c.box);
    w->SSTab1->SetTab(1);
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(allaMostra - giri, 1);  // sent, not yet read, when the page showed
    if (!c.righe.isEmpty()) {
      ASSERT_EQ(w->SSTab1->currentIndex(), 1);
      EXPECT_TRUE(w->LockFlag());
      EXPECT_EQ(lk->roundTrips() - giri, c.giri);
      QStringList codici;
      const auto& rs = w->DatDisttCtl->Recordset();
      for (int i = 1; i <= rs->RecordCount(); ++i) codici << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
      EXPECT_EQ(codici, c.righe);
      EXPECT_EQ(w->DatDisttL->Recordset()->RecordCount(), fasi);
      EXPECT_EQ(w->DatDistCtl->Recordset()->Value("SQZ"), sqz);
      w->SSTab1->SetTab(0);
      eventi();
    } else {
      EXPECT_EQ(w->SSTab1->currentIndex(), 0);
      EXPECT_FALSE(w->LockFlag());
      EXPECT_TRUE(w->Connessione()->heldLocks().isEmpty());
      EXPECT_EQ(w->DatDistCtl->Recordset()->RecordCount(), distinte);
    }
    c.dopo();
    EXPECT_FALSE(w->LockFlag());
    EXPECT_TRUE(w->Connessione()->heldLocks().isEmpty());
  }
  // After them all the next card is entered as ever.
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  EXPECT_TRUE(w->LockFlag());
  w->SSTab1->SetTab(0);
  eventi();
}

TEST_F(DistinteFinestraTest, TheCompanysClausesNarrowTheListsAndCannotWrite) {
  auto anni = connect("ANNI");
  anni->execute("UPDATE tbConf1 SET QRYINTEGRDIST = 'WHERE CODICE LIKE ''PF-S%''', QRYINTEGRART = 'AND DESCRIZION LIKE ''VITE%'''");
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  QStringList codici;
  for (int i = 1; i <= w->DatDistCtl->Recordset()->RecordCount(); ++i)
    codici << w->DatDistCtl->Recordset()->ValueAt(i, w->DatDistCtl->Recordset()->FieldIndex("CODICE")).toString();
  EXPECT_EQ(codici, QStringList({"PF-STAFFA-90", "PF-SUPP-UCP204"}));
  // The components offered: the screws only, the parent never.
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  QStringList offerti;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSeekA*>(d);
    ASSERT_TRUE(f);
    const auto& rs = f->DatSeekA->Recordset();
    for (int i = 1; i <= rs->RecordCount(); ++i) offerti << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
    d->reject();
  });
  QTest::keyClick(w, Qt::Key_F2);
  SetModalHook(nullptr);
  eventi();
  ASSERT_FALSE(offerti.isEmpty());
  for (const QString& c : offerti) EXPECT_TRUE(c.startsWith("CM-VITE")) << c.toStdString();
  QTest::keyClick(w, Qt::Key_Escape);
  eventi();
  w->close();
  eventi();

  // A clause that would write runs as the role that only reads: refused, no window.
  anni->execute("UPDATE tbConf1 SET QRYINTEGRDIST = 'WHERE nextval(pg_get_serial_sequence(''tbdist'', ''sqz'')) > 0'");
  const qlonglong before = valore("SELECT last_value FROM tbdist_sqz_seq").toLongLong();
  boxes->answer(vbOK, "soltanto leggere");
  menu("Morvo", "Distinte Basi")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(CollForm.Contains("Quattrocento"));
  EXPECT_EQ(valore("SELECT last_value FROM tbdist_sqz_seq").toLongLong(), before);

  // The components' clause too: the picker's list is never read with the program's rights.
  anni->execute("UPDATE tbConf1 SET QRYINTEGRDIST = NULL, "
                "QRYINTEGRART = 'AND nextval(pg_get_serial_sequence(''tbarticoli'', ''numero'')) > 0'");
  const qlonglong articoli = valore("SELECT last_value FROM tbarticoli_numero_seq").toLongLong();
  w = apri();
  ASSERT_TRUE(w);
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  bool mostrato = false;
  SetModalHook([&](QDialog* d) {
    mostrato = true;
    d->reject();
  });
  boxes->answer(vbOK, "soltanto leggere");
  QTest::keyClick(w, Qt::Key_F2);
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(mostrato);
  EXPECT_EQ(valore("SELECT last_value FROM tbarticoli_numero_seq").toLongLong(), articoli);
  QTest::keyClick(w, Qt::Key_Escape);
  eventi();
  w->close();
  eventi();
}

// ---- A bill from a production sheet -----------------------------------------------------------

TEST_F(DistinteFinestraTest, ANewBillTakesItsHeadAndWorkCycleFromAProductionSheet) {
  // The bracket's sheet: lines of centres 1 and 2, material 1 (centre 1), colour RAL 9010 (centre 4).
  const qlonglong staffa = numero("PF-STAFFA-90");
  cn->execute("DELETE FROM articoli.tbDist WHERE NUMERO = $1", {staffa});
  cn->execute("UPDATE articoli.tbArticoli SET DIST = 0 WHERE NUMERO = $1", {staffa});
  cn->execute("UPDATE produz.tbSdPrdd SET ESCL = 1 WHERE NUMERO_DOC = 1 AND CODICE_CC = 2");
  const int schede = conta("SELECT count(*) FROM tbFas");
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  tool(w, "Crea Distinta")->Click();
  eventi();
  ASSERT_TRUE(w->Command2->isEnabled());
  SetModalHook([](QDialog* d) {
    auto* f = qobject_cast<frmSeekXXX*>(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tag, QString("Scheda Produzione"));
    const auto& rs = f->DatXXX->Recordset();
    ASSERT_TRUE(rs);
    rs->MoveFirst();
    while (!rs->Eof() && rs->Value("NUMERO_DOC").toInt() != 1) rs->MoveNext();
    ASSERT_FALSE(rs->Eof());
    f->Conferma();
  });
  boxes->answer(vbYes, DizionMsg(1463));
  boxes->answer(vbOK, DizionMsg(43));
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(conta("SELECT DIST FROM tbArticoli WHERE NUMERO = $1", {staffa}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 0);
  const qlonglong codSch = valore("SELECT CODSCH FROM tbDist WHERE NUMERO = $1", {staffa}).toLongLong();
  ASSERT_GT(codSch, 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbFas"), schede + 1);
  // The excluded line left out; the material's centre 1 and the colour's centre 4 added with one level.
  EXPECT_EQ(valore("SELECT string_agg(CODICE_CC || '/' || NUMLAV_CC, ' ' ORDER BY SQZ) FROM tbFass WHERE CODICE = $1", {codSch}).toString(),
            QString("1/1 1/1 4/1"));
  EXPECT_EQ(valore("SELECT DATAI FROM tbFas WHERE CODICE = $1", {codSch}).toString(), QString("150326"));
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
  // A second bill of the same product is refused: 1564 and 87, nothing more.
  w->SSTab1->SetTab(0);
  eventi();
  tool(w, "Crea Distinta")->Click();
  eventi();
  SetModalHook([](QDialog* d) {
    auto* f = qobject_cast<frmSeekXXX*>(d);
    ASSERT_TRUE(f);
    const auto& rs = f->DatXXX->Recordset();
    rs->MoveFirst();
    while (!rs->Eof() && rs->Value("NUMERO_DOC").toInt() != 1) rs->MoveNext();
    f->Conferma();
  });
  boxes->answer(vbOK, DizionMsg(1564) + "\n\n" + DizionMsg(87));
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbFas"), schede + 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDist WHERE NUMERO = $1", {staffa}), 1);
}

// The editor keeps one tree window: shown again for another bill it shows that bill's
// tree in the same native window, and closing it (Esc, inside its own modal loop) still
// gives its result and its signal and reads the card's lines again.
TEST_F(DistinteFinestraTest, TheTreeWindowShownAgainShowsTheNextBillsTreeAndReloadsTheLines) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  QStringList radici;
  QList<WId> native;
  QPointer<frmDetPnf> albero;
  int chiusi = 0;
  auto cn = connect("ARTICOLI");
  for (const char* code : {"PF-RULLO-D60", "PF-STAFFA-90"}) {
    if (w->SSTab1->currentIndex() != 0) w->SSTab1->SetTab(0);
    eventi();
    vaiA(w, code);
    w->SSTab1->SetTab(1);
    eventi();
    ASSERT_TRUE(w->LockFlag()) << code;
    cn->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA, DATA1) VALUES ($1, $2, 'ZZ-NUOVA', 'NUOVA', 1, '010126')",
                {numero(code), numero("CM-DADO-M10")});
    QTimer::singleShot(0, w, [&] {
      auto* t = qobject_cast<frmDetPnf*>(QApplication::activeModalWidget());
      if (!t) {
        ADD_FAILURE() << "the tree window is not the modal window";
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
        return;
      }
      if (!albero) {
        albero = t;
        QObject::connect(t, &QDialog::finished, t, [&](int r) { chiusi += r == QDialog::Rejected; });
      }
      radici << (t->TreeView1->topLevelItem(0) ? t->TreeView1->topLevelItem(0)->text(0) : QString());
      native << (t->windowHandle() ? t->windowHandle()->winId() : WId(0));
      QTest::keyClick(t, Qt::Key_Escape);
    });
    w->StrumentoRighe("Diagramma")->Click();
    eventi();
    const auto& rs = w->DatDisttCtl->Recordset();
    QStringList codici;
    for (int i = 1; i <= rs->RecordCount(); ++i) codici << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
    EXPECT_TRUE(codici.contains("ZZ-NUOVA")) << code;
  }
  ASSERT_EQ(radici.size(), 2);
  EXPECT_TRUE(radici[0].startsWith("PF-RULLO-D60")) << radici[0].toStdString();
  EXPECT_TRUE(radici[1].startsWith("PF-STAFFA-90")) << radici[1].toStdString();
  ASSERT_TRUE(albero);
  EXPECT_FALSE(albero->isVisible());
  EXPECT_EQ(albero->result(), int(QDialog::Rejected));
  EXPECT_EQ(chiusi, 2);
  ASSERT_NE(native[0], WId(0));
  EXPECT_EQ(native[0], native[1]);
  w->close();
  eventi();
}

// Between the list and the card the focus goes where the page shown keeps it: the
// card's field it left, the list's grid back on the list.
TEST_F(DistinteFinestraTest, TheFocusFollowsThePagesOfTheEditor) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  w->activateWindow();
  eventi();
  vaiA(w, "PF-STAFFA-90");
  w->GridDist->setFocus(Qt::MouseFocusReason);
  eventi();
  ASSERT_EQ(QApplication::focusWidget(), w->GridDist);
  w->SSTab1->SetTab(1);
  eventi();
  QWidget* campo = QApplication::focusWidget();
  ASSERT_TRUE(campo);
  EXPECT_TRUE(w->SSTab1->widget(1)->isAncestorOf(campo));
  w->SSTab1->SetTab(0);
  eventi();
  EXPECT_EQ(QApplication::focusWidget(), w->GridDist);
  vaiA(w, "PF-STAFFA-90");
  w->SSTab1->SetTab(1);
  eventi();
  EXPECT_EQ(QApplication::focusWidget(), campo);
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(campo->isVisible());
  w->SSTab1->SetTab(0);
  eventi();
  w->close();
  eventi();
}

}  // namespace
