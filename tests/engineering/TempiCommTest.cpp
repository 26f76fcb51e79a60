// The time records over job orders driven as a user drives them: from the production
// menu, "Nuovo", a work centre, "Commessa" with "ALL", the total, "Evasione"; and a
// record another workstation holds.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "core/windows/CollForm.h"
#include "engineering/engine/MdTempiComm.h"
#include "engineering/windows/frmProdArtCM/frmProdArtCM.h"
#include "lookup/windows/dialogs/frmSqlLnc.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "lookup/windows/pickers/frmSeekComm.h"
#include "platform/forms/Modal.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

// Each test starts from the production menu, works the window through its controls, then reads the
// stored rows with SQL to see what was really written. Dialogs and message boxes are scripted
// ahead of the click that raises them, because that click does not return until they are answered.
class TempiCommTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    NomUtente = "ADMIN";
    // Day, month, year: a new record is expected to carry this as its DATA. The queries below name
    // the 26 tables literally, so the date, the suffix and the SQL have to change together.
    DataLav = "150326";
    AnnoSfx = "26";
    CnfNumDecQ = 2;
    CnfNumDecD = 2;
    // With one workstation a card is locked as soon as it opens; the last test raises this before
    // opening the window to get the read-only card.
    CnfNnTerm = 1;
  }
  // Gives null when the menu opened no such window, so callers assert the result before using it.
  frmProdArtCM* apriTempi() {
    apri();
    menu("Produzione", "... Tempi +++Commesse")->Click();
    eventi();
    return finestra<frmProdArtCM>();
  }
  // The demo's job order of the bending lines.
  qlonglong piegature() const { return comm("SELECT NUMERO_DOC FROM tbCom26 WHERE DESCRIZIONE = 'PIEGATURE STAFFE E LAMIERE'").toLongLong(); }
  // Reads the database rather than the window's recordsets, so a value shown but not stored fails
  // the check.
  QVariant comm(const QString& sql, const QVariantList& p = {}) const { return valoreIn("COMMESSE", sql, p); }
  QVariant prod(const QString& sql, const QVariantList& p = {}) const { return valoreIn("PRODUZ", sql, p); }
};

TEST_F(TempiCommTest, ANewRecordOfTenHoursSharedOverTheLinesOfAJobOrder) {
  frmProdArtCM* w = apriTempi();
  ASSERT_TRUE(w);
  EXPECT_EQ(CollForm.Find("Duemilaventu"), w);
  EXPECT_EQ(w->Anno, "26");
  EXPECT_FALSE(menu("Produzione", "... Tempi +++Commesse")->Enabled());
  // The demo's open record is listed.
  EXPECT_EQ(w->DatCm->Recordset()->RecordCount(), 1);
  EXPECT_FALSE(w->Strumento("Duplica")->Enabled());

  w->Strumento("Nuovo")->Click();
  eventi();
  ASSERT_TRUE(w->SchedaAperta());
  ASSERT_TRUE(w->LockFlag());
  const qlonglong n = w->RecordCorrente();
  // RUNDOC starts at 0 and becomes 1 once "Evasione" has gone through.
  EXPECT_EQ(prod("SELECT concat_ws('|', DATA, CODICE_OPER, OPERATORE, STATO, RUNDOC) FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {n}).toString(),
            "150326|1|ADMIN|2|0");
  // The bending centre 2 from the picker.
  modale([this](QDialog* d) {
    auto* p = qobject_cast<frmSeekXXX*>(d);
    ASSERT_TRUE(p);
    vaiA(p->DatXXX, "CODICE", 2);
    p->Conferma();
  });
  // The picker's handler has to be in place before this click, which opens the modal dialog and
  // waits for it.
  w->Command1->click();
  modale(nullptr);
  eventi();
  EXPECT_EQ(w->MaskEdBox5->ClipText().trimmed(), "2");
  // The total to be shared out: typing alone is not enough, the box must also be left for its
  // value to be taken.
  scrivi(w->MaskEdBox8, "10");
  lascia(w->MaskEdBox8);
  // "Commessa" with "ALL" on the demo's job order of the bending lines.
  const qlonglong jo = piegature();
  // A job order missing from the demo reads as 0 and stops the test here, before the picker looks
  // for it.
  ASSERT_GT(jo, 0);
  modale([this, jo](QDialog* d) {
    auto* p = qobject_cast<frmSeekComm*>(d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->vrf, "2021");
    EXPECT_FALSE(p->Frame1->isEnabled());
    vaiA(p->DatCom, "NUMERO_DOC", jo);
    // Moving the order list also moves its lines: both lines of the chosen order must be loaded
    // before confirming.
    EXPECT_EQ(p->DatComm->Recordset()->RecordCount(), 2);
    // "ALL" has to be checked before Conferma, so that both lines come over in one go, after the
    // question queued below.
    p->ActiveBar21->Bands("Principale")->Tools("ALL")->SetChecked(true);
    boxes->answer(vbYes, msg(126));
    p->Conferma();
  });
  w->ActiveBar22->Bands("Principale")->Tools("Commessa")->Click();
  modale(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(w->DatMovv->Recordset()->RecordCount(), 2);
  // Once the record has lines its work centre can no longer be changed.
  EXPECT_FALSE(w->Command1->isEnabled());

  // Sheets 1 and 3 foresee 0.03 and 0.1 hours of centre 2: 10 shares as 2.31 and 7.69.
  boxes->answer(vbYes, msg(126));
  boxes->answer(vbYes, msg(531));
  boxes->answer(vbOK, msg(43));
  w->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  // Each share is 10 x foreseen / 0.13: 0.3 / 0.13 gives 2.31 and 1 / 0.13 gives 7.69, which add
  // up to 10 again.
  EXPECT_EQ(prod("SELECT string_agg(QUANTITA1::text, ' ' ORDER BY SQZ) FROM tbProduzCmm26 WHERE NUMERO_DOC = $1", {n}).toString(),
            "2.31 7.69");
  // The job-order lines receive the same hours, costed at 60 an hour: 2.31 x 60 = 138.6 and 7.69 x
  // 60 = 461.4.
  EXPECT_EQ(comm("SELECT string_agg(concat_ws('/', TEMPOCNS, COSTOCNS, STATO, CODICE_OPER), ' ' ORDER BY SQZ) FROM tbComm26 "
                 "WHERE NUMERO_DOC = $1 AND CODCENTRO = 2 AND RIFSP > 0", {jo})
                .toString(),
            "2.31/138.6/3/1 7.69/461.4/3/1");
  EXPECT_EQ(prod("SELECT RUNDOC FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {n}).toInt(), 1);
  EXPECT_TRUE(w->Check1->isChecked());
  // Once fulfilled: 67, nothing charged twice.
  boxes->answer(vbOK, msg(67));
  w->Strumento("Evasione")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // Still 2.31 + 7.69; a second charge would have made it 20.
  EXPECT_EQ(comm("SELECT sum(TEMPOCNS) FROM tbComm26 WHERE NUMERO_DOC = $1 AND CODCENTRO = 2 AND RIFSP > 0", {jo}).toDouble(), 10.0);
  chiudi(w);
  EXPECT_TRUE(menu("Produzione", "... Tempi +++Commesse")->Enabled());
}

TEST_F(TempiCommTest, ANewRecordLeftUntouchedGoesAndTheListIsAsBefore) {
  frmProdArtCM* w = apriTempi();
  ASSERT_TRUE(w);
  const int before = w->DatCm->Recordset()->RecordCount();
  w->Strumento("Nuovo")->Click();
  eventi();
  ASSERT_TRUE(w->SchedaAperta());
  const qlonglong n = w->RecordCorrente();
  // "Nuovo" stores the row at once, so going back to the list has to delete it, not merely forget
  // it.
  ASSERT_EQ(prod("SELECT count(*) FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {n}).toInt(), 1);
  w->SSTab1->setCurrentIndex(0);
  eventi();
  EXPECT_FALSE(w->SchedaAperta());
  EXPECT_EQ(prod("SELECT count(*) FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {n}).toInt(), 0);
  EXPECT_EQ(w->DatCm->Recordset()->RecordCount(), before);
  chiudi(w);
}

TEST_F(TempiCommTest, ARecordShownOnACardIsRefusedToAnotherWorkstationNamingIt) {
  frmProdArtCM* w = apriTempi();
  ASSERT_TRUE(w);
  // No card is open yet, so this is the record the list stands on.
  const qlonglong n = w->RecordCorrente();
  ASSERT_GT(n, 0);
  scheda(w);
  ASSERT_TRUE(w->LockFlag());
  // A second connection plays the other workstation, since the card's lock belongs to the window's
  // own connection.
  auto other = connect("PRODUZ");
  try {
    CancellaTempoComm(*other, ContestoDaGlobali(), "26", n);
    // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
    FAIL() << "the record shown on the card went";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), 1222);
    EXPECT_FALSE(e.lockHolder().isEmpty());
  }
  // Both lines are still there: the refusal came before anything was deleted.
  EXPECT_EQ(prod("SELECT count(*) FROM tbProduzCmm26 WHERE NUMERO_DOC = $1", {n}).toInt(), 2);
  // The job-order line another workstation holds stops "Evasione", nothing written.
  const qlonglong jo = piegature();
  const qlonglong linea = comm("SELECT min(SQZ) FROM tbComm26 WHERE NUMERO_DOC = $1 AND CODCENTRO = 2", {jo}).toLongLong();
  auto holder = connect("COMMESSE");
  // Locks go by key, schema and table in lower case plus the row's number; the key must be the one
  // "Evasione" asks for, or the two would never meet.
  ASSERT_TRUE(holder->TryLock(db::RecordKey(*holder, "commesse.tbcomm26", QString::number(linea))));
  boxes->answer(vbYes, msg(126));
  boxes->answer(vbYes, msg(531));
  // No text is given, so the wording of this box is not checked.
  boxes->answer(vbOK);
  w->Strumento("Evasione")->Click();
  eventi();
  // The sum covers the order's other lines of the centre too: one held line keeps the free ones
  // from being charged as well.
  EXPECT_EQ(comm("SELECT sum(TEMPOCNS) FROM tbComm26 WHERE NUMERO_DOC = $1 AND CODCENTRO = 2", {jo}).toDouble(), 0.0);
  EXPECT_EQ(prod("SELECT RUNDOC FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {n}).toInt(), 0);
  holder->UnlockAll();
  chiudi(w);
}

TEST_F(TempiCommTest, TheSearchByStateAndARowsNoteCutToItsColumn) {
  frmProdArtCM* w = apriTempi();
  ASSERT_TRUE(w);
  // Takes the position in the state list, counted from 0, so 1 picks state 2; returns how many
  // records the search leaves listed.
  const auto cerca = [&](int stato) {
    modale([stato](QDialog* d) {
      auto* c = qobject_cast<frmSqlLnc*>(d);
      ASSERT_TRUE(c);
      EXPECT_FALSE(c->DBCombo4->isEnabled());
      c->Combo1->setCurrentIndex(stato);
      c->Conferma();
    });
    w->Strumento("Ricerca")->Click();
    modale(nullptr);
    eventi();
    return w->DatCm->Recordset()->RecordCount();
  };
  // The demo's record is "Terminato!" (state 2, the second entry).
  EXPECT_EQ(cerca(0), 0);
  // This search also brings the record back after the empty one, so that the card can be opened
  // next.
  EXPECT_EQ(cerca(1), 1);
  scheda(w);
  ASSERT_TRUE(w->LockFlag());
  ASSERT_GT(w->DatMovv->Recordset()->RecordCount(), 0);
  const qlonglong sqz = w->DatMovv->Recordset()->Value("SQZ").toLongLong();
  // The recordset counts its rows from 1, the grid's model from 0.
  const int row = w->DatMovv->Recordset()->AbsolutePosition() - 1;
  ASSERT_TRUE(w->GridCmm->model()->setData(w->GridCmm->model()->index(row, 9), "UNA NOTA DI BEN TRENTA CARATTERI", Qt::EditRole));
  eventi();
  // The note is accepted and cut to its first 25 characters, not refused.
  EXPECT_EQ(prod("SELECT NOTE FROM tbProduzCmm26 WHERE SQZ = $1", {sqz}).toString(), "UNA NOTA DI BEN TRENTA CA");
  // The quantity: "2.5" and "3,5" are the numbers they read as; a text that is no
  // number leaves the cell and the row as they were.
  const struct {
    const char* typed;
    bool taken;
    // What the row holds after the attempt; the cases run in order, so the refused "tre" must
    // leave the 3.5 of the case before it.
    double stored;
  } casi[] = {{"2.5", true, 2.5}, {"3,5", true, 3.5}, {"tre", false, 3.5}};
  for (const auto& c : casi) {
    EXPECT_EQ(w->GridCmm->model()->setData(w->GridCmm->model()->index(row, 5), QString::fromLatin1(c.typed), Qt::EditRole), c.taken) << c.typed;
    eventi();
    EXPECT_DOUBLE_EQ(prod("SELECT QUANTITA FROM tbProduzCmm26 WHERE SQZ = $1", {sqz}).toDouble(), c.stored) << c.typed;
  }
  chiudi(w);
}

TEST_F(TempiCommTest, SeveralWorkstationsShowTheRecordReadOnlyUntilItIsTaken) {
  CnfNnTerm = 3;
  frmProdArtCM* w = apriTempi();
  ASSERT_TRUE(w);
  scheda(w);
  ASSERT_TRUE(w->SchedaAperta());
  EXPECT_FALSE(w->LockFlag());
  EXPECT_FALSE(w->MaskEdBox2->isEnabled());
  const qlonglong n = w->RecordCorrente();
  // Another workstation holds it: the double click is refused, naming the holder.
  auto other = connect("PRODUZ");
  // Taken after the card is shown: a read-only card holds no lock, so another workstation can
  // still get the record.
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "produz.tbproduzcm26", QString::number(n))));
  boxes->answer(vbOK);
  emit w->SSTab1->tabBar()->tabBarDoubleClicked(1);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(w->LockFlag());
  other->UnlockAll();
  // The same gesture succeeds once the holder has let go, without reopening the card.
  emit w->SSTab1->tabBar()->tabBarDoubleClicked(1);
  eventi();
  EXPECT_TRUE(w->LockFlag());
  EXPECT_TRUE(w->MaskEdBox2->isEnabled());
  chiudi(w);
}

}  // namespace
