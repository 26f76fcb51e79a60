// The accounting data over a document header (the VAT code given to every row, the
// Intrastat cause, the rules by kind) and the bank data it opens.
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "documents/windows/frmPrdPOBK.h"
#include "documents/windows/frmPrdPODC/frmPrdPODC.h"
#include "platform/forms/Modal.h"
#include "tests/documents/SatellitiTest.h"

namespace morvo::test {
namespace {

class ContabiliTest : public SatellitiTest {
 protected:
  void contabili(DocumentoProva* d, int kind, const std::function<void(frmPrdPODC*)>& play, long righe = 0,
                 std::vector<std::function<void(QDialog*)>> more = {}) {
    std::vector<std::function<void(QDialog*)>> players{[&](QDialog* dlg) {
      auto* w = qobject_cast<frmPrdPODC*>(dlg);
      ASSERT_NE(w, nullptr);
      play(w);
      if (w->isVisible()) strumento(w, "Uscita");
    }};
    for (auto& m : more) players.push_back(m);
    bool ed = true;
    gioca([&] { VisPrdPODC(new frmPrdPODC, d, kind, d->Testa->Recordset(), righe, ed); }, players);
  }
  // A quote with three rows at VAT 22 %.
  DocumentoProva* preventivo() {
    DocumentoProva* d = documento("moviment.tbMovPR", "Cinque", {{"NUMERO", 61}, {"ALIQCOD", 1}, {"PERC_IVA", 22}});
    const long k = d->Testa->Recordset()->Value("NUMERO_DOC").toLongLong();
    for (const char* code : {"A1", "A2", "A3"})
      exec("INSERT INTO moviment.tbMovvPR (NUMERO_DOC, CODICE, ALIQCOD, CODICE_IVA) VALUES ($1, $2, 1, 22)", {qlonglong(k), code});
    d->Righe->Recordset()->Requery();
    return d;
  }
  static void iva(frmPrdPODC* w, int code) {
    for (int i = 0; i < w->DBCombo4->count(); ++i)
      if (w->DBCombo4->ItemValue(i).toInt() == code) {
        w->DBCombo4->setCurrentIndex(i);
        emit w->DBCombo4->activated(i);
        return;
      }
    ADD_FAILURE() << "no VAT code " << code;
  }
  QStringList aliquote(DocumentoProva* d) {
    QStringList out;
    const db::Result r = cn->execute("SELECT ALIQCOD, CODICE_IVA FROM moviment.tbMovvPR WHERE NUMERO_DOC = $1 ORDER BY SQZ",
                                     {d->Testa->Recordset()->Value("NUMERO_DOC")});
    for (int i = 0; i < r.rows(); ++i) out << QString("%1/%2").arg(r.value(i, 0).toInt()).arg(r.value(i, 1).toDouble());
    return out;
  }
};

// The VAT code of the header, and on Yes of every row, all together.
TEST_F(ContabiliTest, AVatCodeGoesToEveryRowOnlyWhenAsked) {
  for (int answer : {vbNo, vbYes}) {
    SCOPED_TRACE(answer);
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    exec("DELETE FROM moviment.tbMovvPR WHERE CODICE LIKE 'A_'");
    exec("DELETE FROM moviment.tbMovPR WHERE NUMERO = '61'");
    DocumentoProva* d = preventivo();
    contabili(d, 5, [&](frmPrdPODC* w) {
      EXPECT_EQ(w->windowTitle(), msg(1432));
      boxes->answer(answer, msg(1007) + "?");
      iva(w, 2);  // 10 %
    }, 3);
    EXPECT_EQ(d->Testa->Recordset()->Value("ALIQCOD").toInt(), 2);
    EXPECT_DOUBLE_EQ(d->Testa->Recordset()->Value("PERC_IVA").toDouble(), 10);
    const QStringList want = answer == vbYes ? QStringList{"2/10", "2/10", "2/10"} : QStringList{"1/22", "1/22", "1/22"};
    EXPECT_EQ(aliquote(d), want);
    EXPECT_EQ(d->Ricalcola->Value(), 1);
  }
}

// A row another workstation holds: no row changes, the holder is named.
TEST_F(ContabiliTest, ARowAnotherWorkstationHoldsStopsTheWholeChange) {
  DocumentoProva* d = preventivo();
  db::ConnectionInfo other = info("MOVIMENT");
  other.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection b;
  b.open(other);
  const QString sqz = value("SELECT max(SQZ) FROM moviment.tbMovvPR").toString();
  ASSERT_TRUE(b.execute("SELECT pg_try_advisory_lock(morvo.record_key('moviment.tbmovvpr', $1))", {sqz}).value(0, 0).toBool());
  contabili(d, 5, [&](frmPrdPODC* w) {
    boxes->answer(vbYes, msg(1007) + "?");
    boxes->answer(vbOK, "BIANCHI");
    iva(w, 2);
  }, 3);
  EXPECT_EQ(aliquote(d), (QStringList{"1/22", "1/22", "1/22"}));
}

// The Intrastat cause belongs to an EU party; the kinds' own flags.
TEST_F(ContabiliTest, TheKindsFlagsAndTheIntrastatCause) {
  DocumentoProva* rc = documento("moviment.tbMovRC", "Quattromila", {{"NUMERO", 5}});
  contabili(rc, 4000, [&](frmPrdPODC* w) {
    EXPECT_EQ(w->Check6->text(), msg(972));
    EXPECT_EQ(w->Check6->DataField(), QString("INSVALART"));
    EXPECT_TRUE(w->Check69->DataField().isEmpty());
    EXPECT_TRUE(w->MaskEdBox25->isEnabled());
    EXPECT_FALSE(w->DBCombo6->isEnabled());
    foto(w, "frmPrdPODC");
    w->Check7->click();
    EXPECT_TRUE(w->DBCombo6->isEnabled());
    w->Check7->click();
    EXPECT_FALSE(w->DBCombo6->isEnabled());
  });
  EXPECT_EQ(rc->Ricalcola->Value(), 1);
  // A delivery note with rows: the counter-account is locked.
  DocumentoProva* ddt = documento("bolle.tbMov24", "Dodici", {{"NUMERO", 73}, {"SOGGCONAI", 1}});
  contabili(ddt, 12, [&](frmPrdPODC* w) {
    EXPECT_FALSE(w->MaskEdBox25->isEnabled());
    EXPECT_FALSE(w->MaskEdBox38->isEnabled());
    EXPECT_EQ(w->Text5->DataField(), QString("NUMCAUS"));
  }, 2);
  EXPECT_EQ(ddt->Ricalcola->Value(), 0);
}

// The cause's description beside its number.
TEST_F(ContabiliTest, TheCauseShowsItsDescription) {
  DocumentoProva* d = documento("fatture.tbMovAC24", "Tredici", {{"NUMERO", 74}, {"NUMCAUS", 8}});
  contabili(d, 13, [&](frmPrdPODC* w) { EXPECT_EQ(w->Text6->text(), QString("FATTURA ACCOMPAGNATORIA")); });
}

// The bank data of a supplier order: the bank's codes bound, the party's own
// details not; choosing no collection bank over one asks whether it goes.
TEST_F(ContabiliTest, TheBankDataOfADocument) {
  DocumentoProva* d = documento("moviment.tbMovOF", "Sette", {{"NUMERO", 75}, {"BANCAINC", "1"}});
  bool ed = true;
  SetModalHook([&](QDialog* dlg) {
    if (auto* w = qobject_cast<frmPrdPOBK*>(dlg)) {
      EXPECT_EQ(w->windowTitle(), msg(1125));
      EXPECT_EQ(w->MaskEdBox9->DataField(), QString("ABI"));
      EXPECT_EQ(w->MaskEdBox21->DataField(), QString("CAB"));
      EXPECT_TRUE(w->MaskEdBox15->DataField().isEmpty());
      EXPECT_TRUE(w->MaskEdBox10->DataField().isEmpty());
      EXPECT_FALSE(w->Text22->text().isEmpty());  // the collection bank's name
      foto(w, "frmPrdPOBK");
      boxes->answer(vbYes, msg(230));
      w->Command7_Click();
      EXPECT_TRUE(w->Text22->text().isEmpty());
      strumento(w, "Uscita");
    } else {
      dlg->close();  // the banks' picker: nothing chosen
    }
  });
  auto* bk = new frmPrdPOBK;
  VisPrdPOBK(bk, nullptr, 7, d->Testa->Recordset(), ed);
  SetModalHook(nullptr);
  EXPECT_EQ(d->Testa->Recordset()->Value("BANCAINC").toString(), QString("0"));
}

}  // namespace
}  // namespace morvo::test
