// The source-document picker: the open customer orders and job orders, its quick
// list, its searches and what a choice writes into each kind of caller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <functional>

#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/frmSeekFF.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// A caller as the planning window is: the two order boxes.
class Pianificazione : public QWidget, public ChiamanteFF {
 public:
  Pianificazione() {
    da = new QLineEdit(this);
    da->setObjectName("MaskEdBoxOC1");
    a = new QLineEdit(this);
    a->setObjectName("MaskEdBoxOC2");
  }
  QWidget* FinestraFF() override { return this; }
  QLineEdit *da, *a;
};

// A caller as the production loads are: RIFORDCLI of the current row of DatCarP.
class Carichi : public QWidget, public ChiamanteFF {
 public:
  Carichi() { dati = new DataControl(this, "DatCarP"); }
  QWidget* FinestraFF() override { return this; }
  DataControl* dati;
};

// A caller as the fulfilment dialog is.
class Evasione : public QWidget, public ChiamanteFF {
 public:
  Evasione() {
    numero = new QLineEdit(this);
    numero->setObjectName("MaskEdBox19");
    bis = new QLineEdit(this);
    bis->setObjectName("MaskEdBox18");
  }
  QWidget* FinestraFF() override { return this; }
  QLineEdit *numero, *bis;
};

class SeekFFTest : public test::LookupTest {
 protected:
  // Document g carries number g + 100, so the two cannot be mistaken for each other in a search.
  // Document 7 alone has a name with an apostrophe; the other open orders are all "CLIENTE ...".
  void SetUp() override {
    LookupTest::SetUp();
    auto mov = connect("MOVIMENT");
    // Thirty open customer orders (numbers 101 to 130) and two fulfilled ones.
    mov->execute(
        "INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF, TOTXXX, NOTE, RUNDOC) "
        "SELECT g, (g + 100)::text, '010324', g % 3 + 1, CASE WHEN g = 7 THEN 'L''ANGOLO SRL' ELSE 'CLIENTE ' || g END, g * 10, "
        "'ORDINE ' || g, 0 FROM generate_series(1, 30) g");
    mov->execute("INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, NOMIN_CF, RUNDOC) VALUES (31, '131', 'EVASO SPA', 1), (32, '132', 'EVASO SPA', 1)");
    auto admin = connect();
    // The job orders of year "24" go into tbCom24, so the year is created before its rows are
    // inserted. Of the two rows only document 5 is open.
    schema::CreateYear(*admin, "001", "24");
    connect("COMMESSE")->execute(
        "INSERT INTO tbCom24 (NUMERO_DOC, NUMERO, NUMEROBIS, NOMIN_CF, DESCRIZIONE, RUNDOC) VALUES "
        "(5, 1, 'A', 'CLIENTE 1', 'IMPIANTO', 0), (6, 2, 'B', 'CLIENTE 2', 'CARPENTERIA', 1)");
    CnfAccesso = true;
  }
  void TearDown() override {
    SetModalHook(nullptr);
    // The callers are locals of the tests. A test that ends early skips its own Remove, and this
    // drops the pointer it left behind.
    CollForm.Clear();
    db::DrainPool();
    LookupTest::TearDown();
  }
  // Opens the picker; the user plays in `play` (the picker shown, its list open).
  void apri(const QString& kind, const std::function<void(frmSeekFF&)>& play, const QString& anno = "24") {
    bool shown = false;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSeekFF*>(d);
      // Leaves only the hook, not the test; `shown` then stays false and the check at the end
      // fails too.
      ASSERT_TRUE(f);
      shown = true;
      // Rows may still be arriving when the dialog appears; counts and positions hold only after
      // the last one.
      f->DatSeekFF->Recordset()->WaitFetched();
      play(*f);
      // A picker the user part left open is closed here, otherwise SeekFF would go on waiting for
      // it.
      if (f->isVisible()) f->reject();
    });
    SeekFF(kind, 0, anno);
    SetModalHook(nullptr);
    EXPECT_TRUE(shown);
  }
  static QStringList colonna(frmSeekFF& f, const char* field) {
    QStringList l;
    auto& rs = *f.DatSeekFF->Recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex(field)).toString();
    return l;
  }
  // Rows count from 1. If the document is not in the list, the current row stays where it was.
  static void vaiA(frmSeekFF& f, int numeroDoc) {
    auto& rs = *f.DatSeekFF->Recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i)
      if (rs.ValueAt(i, rs.FieldIndex("NUMERO_DOC")).toInt() == numeroDoc) rs.SetAbsolutePosition(i);
  }
  static void cercaNumero(frmSeekFF& f, const QString& n) {
    f.MaskEdBox11->setFocus();
    f.MaskEdBox11->clear();
    QTest::keyClicks(f.MaskEdBox11, n);
    // The box is left by a hand-made event, so the search does not depend on the focus really
    // moving to another control.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.MaskEdBox11, &out);
  }
};

// Documents 30 down to 5 make the 26. The limit belongs to the quick list only: after a search by
// name the list holds all matches, and number 103, not found before, is found.
TEST_F(SeekFFTest, TheQuickListHoldsTheNewest26OpenOrdersAndANameLiftsTheLimit) {
  apri("PO", [&](frmSeekFF& f) {
    EXPECT_EQ(f.DatSeekFF->Recordset()->RecordCount(), 26);
    const QStringList numbers = colonna(f, "NUMERO_DOC");
    EXPECT_EQ(numbers.first(), QString("30"));
    EXPECT_EQ(numbers.last(), QString("5"));
    EXPECT_FALSE(numbers.contains("31"));  // fulfilled
    EXPECT_FALSE(f.MaskEdBox12->isHidden());
    EXPECT_EQ(f.GridSeekFF->Column(1).DataField, QString("NUMERO_DOC"));
    EXPECT_EQ(f.GridSeekFF->Column(6).DataField, QString("NOTE"));

    // Number 103 (document 3) is older than the 26: not found, the list back on its first row.
    boxes->answer(vbOK, msg(8));
    cercaNumero(f, "103");
    EXPECT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(f.DatSeekFF->Recordset()->AbsolutePosition(), 1);
    cercaNumero(f, "125");
    EXPECT_EQ(f.DatSeekFF->Recordset()->Value("NUMERO_DOC").toInt(), 25);

    // A name reads every match; an apostrophe is a letter of it.
    f.MaskEdBox12->setFocus();
    QTest::keyClicks(f.MaskEdBox12, "L'ANG");
    EXPECT_EQ(colonna(f, "NUMERO_DOC"), QStringList({"7"}));
    f.MaskEdBox12->clear();
    QTest::keyClicks(f.MaskEdBox12, "CLIENTE");
    // Thirty open orders less document 7, whose name is different; the two fulfilled ones stay
    // out.
    EXPECT_EQ(f.DatSeekFF->Recordset()->RecordCount(), 29);
    cercaNumero(f, "103");
    EXPECT_EQ(f.DatSeekFF->Recordset()->Value("NUMERO_DOC").toInt(), 3);
  });
}

// An empty "from" box takes the pick, otherwise the "to" box does: 12 fills the first, 20 the
// second, and 22 replaces the 20. Each round opens a new picker, so what was picked before is
// known only from the caller's boxes.
TEST_F(SeekFFTest, POPickedTwiceFillsTheFromBoxThenTheToBox) {
  Pianificazione p;
  CollForm.Add(&p, "Duemila");
  for (int doc : {12, 20, 22}) {
    apri("PO", [&](frmSeekFF& f) {
      vaiA(f, doc);
      QTest::keyClick(f.GridSeekFF, Qt::Key_F2);
      EXPECT_TRUE(f.Scelto());
      EXPECT_FALSE(f.isVisible());
    });
  }
  EXPECT_EQ(p.da->text(), QString("12"));
  EXPECT_EQ(p.a->text(), QString("22"));  // the third pick overwrites the "to" box
  // The collection was given the address of a local, so the entry goes before the window does.
  CollForm.Remove("Duemila");
}

TEST_F(SeekFFTest, TheLoadsRowAndTheFulfilmentBoxesTakeTheChoice) {
  Carichi c;
  // Open gets a shared connection here, so the ownership passes from the unique pointer to a
  // shared one.
  auto cn = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
  cn->execute("INSERT INTO tbCarP (RIFORDCLI) VALUES (0)");
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT * FROM tbCarP", cn);
  c.dati->SetRecordset(rs);
  CollForm.Add(&c, "Quattrocdue");
  apri("CO", [&](frmSeekFF& f) {
    vaiA(f, 14);
    // The toolbar's confirm, where the other tests use F2; both must lead to the same choice.
    f.ActiveBarPrc->Bands("Principale")->Tools("Conferma")->Click();
  });
  // Read from the row in memory: the choice is written into the caller's current row, and this
  // does not check that it was saved.
  EXPECT_EQ(rs->Value("RIFORDCLI").toInt(), 14);
  CollForm.Remove("Quattrocdue");

  Evasione e;
  CollForm.Add(&e, "Cento");
  // Job orders come from the year's own table. Document 5 is the only open one and the list
  // already stands on it, so F2 needs no move first. A job order has a second part to its number,
  // which goes into the other box.
  apri("CM", [&](frmSeekFF& f) {
    EXPECT_EQ(colonna(f, "NUMERO_DOC"), QStringList({"5"}));
    EXPECT_EQ(f.GridSeekFF->Column(0).DataField, QString("NUMERO_DOC"));
    EXPECT_EQ(f.GridSeekFF->Column(6).DataField, QString("DESCRIZIONE"));
    QTest::keyClick(f.GridSeekFF, Qt::Key_F2);
  });
  EXPECT_EQ(e.numero->text(), QString("5"));
  EXPECT_EQ(e.bis->text(), QString("A"));
  CollForm.Remove("Cento");
}

TEST_F(SeekFFTest, AnUnregisteredCallerGetsNothingAndThePickerStaysOpen) {
  Pianificazione p;  // not registered as "Duemila"
  apri("PO", [&](frmSeekFF& f) {
    boxes->answer(vbOK, "");
    QTest::keyClick(f.GridSeekFF, Qt::Key_F2);
    // A confirm that reaches no caller must not count as a choice: the picker stays open, and
    // apri() closes it afterwards.
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Scelto());
  });
  EXPECT_TRUE(p.da->text().isEmpty());
  EXPECT_TRUE(p.a->text().isEmpty());
}

TEST_F(SeekFFTest, NoOpenDocumentGivesAnEmptyListAndMessage5) {
  // Changed before the picker opens, because the list is read on opening.
  connect("MOVIMENT")->execute("UPDATE tbMovOC SET RUNDOC = 1");
  Pianificazione p;
  CollForm.Add(&p, "Duemila");
  apri("PO", [&](frmSeekFF& f) {
    EXPECT_EQ(f.DatSeekFF->Recordset()->RecordCount(), 0);
    boxes->answer(vbOK, msg(5));
    // There is no current row to hand over, so the confirm only gives the message and leaves the
    // picker open.
    QTest::keyClick(f.GridSeekFF, Qt::Key_F2);
    EXPECT_TRUE(f.isVisible());
  });
  EXPECT_TRUE(p.da->text().isEmpty());
  CollForm.Remove("Duemila");
}

}  // namespace
