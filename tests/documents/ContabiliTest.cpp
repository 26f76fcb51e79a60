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
#include "tests/documents/SatellitiDocTest.h"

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

// The cause is typed while the document is edited: a number it is not, or one the
// column cannot hold, is refused with message 223 and the number it had; a known one
// shows its description, a blank one clears it. Read-only, the box takes nothing.
TEST_F(ContabiliTest, TheCauseIsTypedAndCheckedAsANumber) {
  struct Caso {
    const char* digitato;
    bool rifiutato;
    QVariant numero;       // NUMCAUS afterwards
    const char* causale;   // the description shown
  } casi[] = {
      {"abc", true, 8, "FATTURA ACCOMPAGNATORIA"},
      {"-1", true, 8, "FATTURA ACCOMPAGNATORIA"},
      {"1.5", true, 8, "FATTURA ACCOMPAGNATORIA"},
      {"99999999999", true, 8, "FATTURA ACCOMPAGNATORIA"},
      {"1", false, 1, "FATTURA DI VENDITA"},
      {" 33 ", false, 33, "RICEVUTA FISCALE"},
      {"", false, QVariant(), ""},
  };
  long n = 80;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.digitato);
    DocumentoProva* d = documento("fatture.tbMovAC24", QString(), {{"NUMERO", qlonglong(n++)}, {"NUMCAUS", 8}});
    contabili(d, 13, [&](frmPrdPODC* w) {
      ASSERT_TRUE(w->Text5->isEnabled());
      w->Text5->setFocus();
      w->Text5->selectAll();
      if (*c.digitato) QTest::keyClicks(w->Text5, c.digitato);
      else QTest::keyClick(w->Text5, Qt::Key_Delete);
      if (c.rifiutato) boxes->answer(vbOK, msg(223));
      EXPECT_EQ(w->Lascia(w->Text5), !c.rifiutato);
      EXPECT_EQ(w->Text6->text(), QString(c.causale));
      EXPECT_EQ(w->Segnata(), !c.rifiutato);
      if (c.rifiutato) EXPECT_EQ(w->Text5->text(), QString("8"));
    });
    EXPECT_EQ(boxes->pending(), 0);
    const QVariant v = d->Testa->Recordset()->Value("NUMCAUS");
    EXPECT_EQ(v.isNull(), c.numero.isNull());
    if (!c.numero.isNull()) EXPECT_EQ(v.toInt(), c.numero.toInt());
    EXPECT_EQ(d->Ricalcola->Value(), c.rifiutato ? 0 : 1);
    if (!c.rifiutato) {
      ASSERT_EQ(d->salva(), 0);
      const QVariant saved = value("SELECT NUMCAUS FROM fatture.tbMovAC24 WHERE NUMERO = $1", {qlonglong(n - 1)});
      EXPECT_EQ(saved.isNull(), c.numero.isNull());
      if (!c.numero.isNull()) EXPECT_EQ(saved.toInt(), c.numero.toInt());
    }
  }
  // Shown only, from a document nobody edits.
  DocumentoProva* d = documento("fatture.tbMovAC24", QString(), {{"NUMERO", 99}, {"NUMCAUS", 8}});
  bool ed = false;
  gioca([&] { VisPrdPODC(new frmPrdPODC, d, 13, d->Testa->Recordset(), 0, ed); },
        {[&](QDialog* dlg) {
          auto* w = qobject_cast<frmPrdPODC*>(dlg);
          ASSERT_NE(w, nullptr);
          EXPECT_FALSE(w->Text5->isEnabled());
          EXPECT_EQ(w->Text6->text(), QString("FATTURA ACCOMPAGNATORIA"));
          strumento(w, "Uscita");
        }});
}

// A party's own record: the accounting data bind the party's defaults (exemption,
// virtual stamp, one collection a month) and none of a document's amounts or cause;
// the bank data a supplier's account, IBAN and BIC. What is typed lands in the
// party's row.
TEST_F(ContabiliTest, ThePartyMastersBindTheirOwnFields) {
  const int cliente = customer("OFFICINE MECCANICHE BRESCIANE");
  auto party = std::make_shared<db::Recordset>();
  party->OpenParams("SELECT * FROM tbClienti WHERE CODICE = $1", {cliente}, InfoCatalogo("CLIENTI"));
  bool ed = true;
  gioca([&] { VisPrdPODC(new frmPrdPODC, nullptr, 50, party, 0, ed); },
        {[&](QDialog* dlg) {
          auto* w = qobject_cast<frmPrdPODC*>(dlg);
          ASSERT_NE(w, nullptr);
          EXPECT_EQ(w->Text24->DataField(), QString("DICHESEN"));
          EXPECT_EQ(w->MaskEdBox1->DataField(), QString("DATADICHESEN"));
          EXPECT_EQ(w->Check8->DataField(), QString("VIRT_CHECK"));
          EXPECT_TRUE(w->Check8->isEnabled());
          EXPECT_EQ(w->Check15->DataField(), QString("RBCUMUL"));
          EXPECT_TRUE(w->Check15->isEnabled());
          EXPECT_EQ(w->Check6->DataField(), QString("AUTOFATT"));
          EXPECT_EQ(w->Check6->text(), msg(1598));
          for (QWidget* b : QList<QWidget*>{w->MaskEdBox3, w->MaskEdBox34, w->MaskEdBox35, w->MaskEdBox36, w->MaskEdBox4, w->MaskEdBox5,
                                            w->Text5})
            EXPECT_TRUE(dynamic_cast<BoundControl*>(b)->DataField().isEmpty()) << b->objectName().toStdString();
          EXPECT_TRUE(w->MaskEdBox25->isEnabled());
          w->Text24->setFocus();
          QTest::keyClicks(w->Text24, "DICH. 12/26");
          EXPECT_TRUE(w->Lascia(w->Text24));
          w->Check15->click();
        }});
  EXPECT_EQ(party->Value("DICHESEN").toString(), QString("DICH. 12/26"));
  EXPECT_EQ(party->Value("RBCUMUL").toInt(), 1);

  const int fornitore = supplier("ACCIAI");
  auto supplierRow = std::make_shared<db::Recordset>();
  supplierRow->OpenParams("SELECT * FROM tbFornitori WHERE CODICE = $1", {fornitore}, InfoCatalogo("CLIENTI"));
  SetModalHook([&](QDialog* dlg) {
    auto* w = qobject_cast<frmPrdPOBK*>(dlg);
    ASSERT_TRUE(w);
    const struct {
      MaskEdBox* box;
      const char* field;
    } bindings[] = {{w->MaskEdBox9, "VAR2"}, {w->MaskEdBox21, "VAR22"}, {w->MaskEdBox10, "VAR3"},
                    {w->MaskEdBox54, "CIN"},  {w->MaskEdBox15, "VAR4"},  {w->MaskEdBox18, "BIC"}};
    for (const auto& b : bindings) {
      EXPECT_EQ(b.box->DataField(), QString(b.field)) << b.field;
      EXPECT_TRUE(b.box->isEnabled()) << b.field;
    }
    w->MaskEdBox18->setFocus();
    w->MaskEdBox18->selectAll();
    QTest::keyClicks(w->MaskEdBox18, "BCITITMM");
    EXPECT_TRUE(w->Lascia(w->MaskEdBox18));
    strumento(w, "Uscita");
  });
  VisPrdPOBK(new frmPrdPOBK, nullptr, 51, supplierRow, ed);
  SetModalHook(nullptr);
  EXPECT_EQ(supplierRow->Value("BIC").toString().trimmed(), QString("BCITITMM"));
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
