// Credit exposure, the payment-schedule window and the credit check of the picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "parties/engine/MdStdFido.h"
#include "parties/windows/frmClientiSC.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Format.h"
#include "tests/support/Semaforo.h"
#include "tests/parties/PartiesTest.h"

using namespace morvo;
using morvo::test::FakeCaller;

namespace {

class FidoTest : public test::PartiesTest {
 protected:
  void SetUp() override {
    PartiesTest::SetUp();
    cust = customer("D'ANGELO");  // credit limit 15000
    other_ = customer("TORNERIA");
    // The customer's open orders of the demo count in its exposure: the cases count
    // their own documents alone.
    exec("DELETE FROM moviment.tbMovOC WHERE CODICE_CF = $1", {cust});
  }
  // Documents of the party: a delivery note, an order and an order movement not
  // fulfilled, and the same fulfilled (which do not count), and one of another party.
  void documents(int code, double note, double order, double movement) {
    exec("INSERT INTO bolle.tbMov24 (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, $2, 0), ($1, 999, 1), ($3, 999, 0)",
         {code, note, other_});
    exec("INSERT INTO moviment.tbMovOC (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, $2, 0), ($1, 999, 1), ($3, 999, 0)",
         {code, order, other_});
    exec("INSERT INTO moviment.tbMov24 (CODICE_CF, TOTXXX, RUNDOC, CNT, TIPO_CAUS, CLFR_CAUS) VALUES "
         "($1, $2, 0, 1, 'X', 'C'), ($1, 999, 0, 0, 'X', 'C'), ($1, 999, 0, 1, 'S', 'C'), ($1, 999, 0, 1, 'X', 'F')",
         {code, movement});
  }
  // The open instalments (ANNI tbSosp), due "dd/mm/yy".
  void instalments(int code, std::initializer_list<std::pair<double, const char*>> rows) {
    for (const auto& [amount, due] : rows)
      exec("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, TIPO, DATA_SCAD, TOTXXX, NUMRATA, CODICE_CF) "
           "VALUES ('V', 7, '100124', 'RI.BA.', $1, $2, 1, $3)",
           {QDate::fromString(due, "yyyy-MM-dd").toString("dd/MM/yy"), amount, code});
  }
  int cust = 0, other_ = 0;

  // The exposure of the signed-in company's party; an error it gives fails the test.
  static double CalcTotFido(int& mode, int code, double& notes, double& orders, double& movements) {
    Errore errore;
    const double r = ::CalcTotFido(mode, code, notes, orders, movements, ContestoDaGlobali(), errore);
    EXPECT_FALSE(errore.presente()) << errore.sezione.toStdString();
    return r;
  }
};

TEST_F(FidoTest, ExposureSumsWhatThePartyOwesAndHasOnOrder) {
  documents(cust, 30, 20, 5);
  double notes = 0, orders = 0, movements = 0;
  int mode = 1;
  // No open instalments yet: their share is 0.
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, cust, notes, orders, movements), 55);
  EXPECT_DOUBLE_EQ(notes, 30);
  EXPECT_DOUBLE_EQ(orders, 20);
  EXPECT_DOUBLE_EQ(movements, 5);
  // With instalments of 100 and 50.
  instalments(cust, {{100, "2024-01-31"}, {50, "2024-04-30"}});
  notes = orders = movements = 0;
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, cust, notes, orders, movements), 205);
  // Without the instalments, and the mode comes back positive; totals are added to.
  mode = -1;
  notes = 1;
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, cust, notes, orders, movements), 55);
  EXPECT_EQ(mode, 1);
  EXPECT_DOUBLE_EQ(notes, 31);
  EXPECT_DOUBLE_EQ(orders, 40);
  // A party with nothing.
  notes = orders = movements = 0;
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, customer("ESPOSITO"), notes, orders, movements), 0);
  EXPECT_DOUBLE_EQ(notes + orders + movements, 0);
}

// The exposure of instalments, a note and an order; and one that cannot be read in
// full fails the credit check instead of passing on what was read.
TEST_F(FidoTest, AnExposureThatCannotBeReadFailsTheCheck) {
  documents(cust, 30, 20, 0);
  instalments(cust, {{100, "2024-01-31"}, {50, "2024-04-30"}});
  // A total without amount counts nothing.
  exec("INSERT INTO moviment.tbMovOC (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, NULL, 0)", {cust});
  int mode = 1;
  double n = 0, o = 0, m = 0;
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, cust, n, o, m), 200);
  mode = -1;
  n = o = m = 0;
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, cust, n, o, m), 50);
  // The year's delivery notes cannot be read.
  exec("ALTER TABLE bolle.tbMov24 RENAME TO tbMovRinominata");
  mode = 1;
  n = o = m = 0;
  Errore errore;
  ::CalcTotFido(mode, cust, n, o, m, ContestoDaGlobali(), errore);
  EXPECT_TRUE(errore.presente());
  // The picker reports it and asks as for an exceeded limit; No leaves the head alone.
  CnfGestFido = true;
  FakeCaller* doc = documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF", 0}});
  boxes->answer(vbOK, "Sect. CalcTotFido()");
  boxes->answer(vbNo, msg(996) + "\n" + msg(3));
  scegli("C", "6", [&](frmSeekCF* p) {
    suCodice(p, cust);
    p->Conferma();
  });
  EXPECT_EQ(doc->DatMov()->Recordset()->Value("CODICE_CF").toInt(), 0);
}

TEST_F(FidoTest, SuppliersReadTheirOwnTables) {
  const int f = supplier("ACCIAI");
  exec("DELETE FROM moviment.tbMovOF WHERE CODICE_CF = $1", {f});  // the supplier's open orders of the demo
  exec("INSERT INTO bolle.tbMovCar24 (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, 40, 0)", {f});
  exec("INSERT INTO moviment.tbMovOF (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, 60, 0)", {f});
  exec("INSERT INTO moviment.tbMov24 (CODICE_CF, TOTXXX, RUNDOC, CNT, TIPO_CAUS, CLFR_CAUS) VALUES ($1, 7, 0, 1, 'X', 'F')", {f});
  // Customer documents under the same code do not count.
  exec("INSERT INTO moviment.tbMovOC (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, 500, 0)", {f});
  int mode = 2;
  double n = 0, o = 0, m = 0;
  EXPECT_DOUBLE_EQ(CalcTotFido(mode, f, n, o, m), 107);
}

// The credit check of an order's customer, by its exposure against its limit.
TEST_F(FidoTest, TheCreditCheckAsksOnlyAboveTheLimit) {
  CnfGestFido = true;
  const struct {
    const char* name;
    double order;  // the open order making the exposure
    bool asked;
    int answer;
    bool written;
  } cases[] = {
      {"below", 14999.99, false, 0, true},
      {"exactly at the limit", 15000, false, 0, true},
      {"above, No", 15000.01, true, vbNo, false},
      {"above, Yes", 15000.01, true, vbYes, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM moviment.tbMovOC");
    exec("INSERT INTO moviment.tbMovOC (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, $2, 0)", {cust, c.order});
    if (CollForm.Contains("Sei")) CollForm.Remove("Sei");
    FakeCaller* doc = documento("Sei", "MOVIMENT", "tbMovOC", {{"CODICE_CF", 0}});
    if (c.asked) boxes->answer(c.answer, msg(996) + "\n" + msg(3));
    scegli("C", "6", [&](frmSeekCF* p) {
      suCodice(p, cust);
      p->Conferma();
    });
    EXPECT_EQ(lastState, frmSeekCF::Chiusa);
    const auto& head = *doc->DatMov()->Recordset();
    if (c.written) {
      EXPECT_EQ(head.Value("CODICE_CF").toInt(), cust);
      EXPECT_EQ(head.Value("NOMIN_CF").toString(), QString("D'ANGELO MACCHINE UTENSILI SRL"));
    } else {
      // No closes the picker and leaves the head as it was.
      EXPECT_EQ(head.Value("CODICE_CF").toInt(), 0);
      EXPECT_TRUE(head.Value("NOMIN_CF").isNull());
      EXPECT_EQ(head.EditMode(), db::adEditNone);
    }
  }
}

TEST_F(FidoTest, NoLimitOrNoSwitchMeansNoCheck) {
  exec("INSERT INTO moviment.tbMovOC (CODICE_CF, TOTXXX, RUNDOC) VALUES ($1, 1000000, 0)", {cust});
  const struct {
    const char* name;
    bool gestFido;
    QVariant fido;
    const char* code;
  } cases[] = {
      {"switch off", false, 15000, "6"},
      {"no limit", true, QVariant(), "6"},
      {"limit 0", true, 0, "6"},
      {"a caller without the schedule tool", true, 15000, "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CnfGestFido = c.gestFido;
    exec("UPDATE clienti.tbClienti SET FIDO = $1 WHERE CODICE = $2", {c.fido, cust});
    CollForm.Clear();
    CollForm.Add(main, "Zero");
    FakeCaller* doc = documento(QString(c.code) == "6" ? "Sei" : "Dieci", QString(c.code) == "6" ? "MOVIMENT" : "FATTURE",
                                QString(c.code) == "6" ? "tbMovOC" : "tbMovFV24");
    scegli("C", c.code, [&](frmSeekCF* p) {
      suCodice(p, cust);
      p->Conferma();
    });
    EXPECT_EQ(doc->DatMov()->Recordset()->Value(QString(c.code) == "6" ? "CODICE_CF" : "CODICE_CF1").toInt(), cust);
  }
}

// The schedule window, opened read-only from the picker.
TEST_F(FidoTest, TheScheduleWindowShowsTotalsBarsAndLight) {
  CnfGestFido = true;
  CnfSemaforo = 1;
  documents(cust, 3000, 2000, 500);
  instalments(cust, {{4000, "2024-01-31"}, {1500, "2024-06-30"}});
  const struct {
    const char* name;
    QVariant fido;
    double unpaid;
    const char* light;
    int shape2, shape3;
  } cases[] = {
      // Exposure 3000 + 2000 + 500 + 5500 = 11000.
      {"within the limit", 22000, 0, "SLGreen", 4000, 2000},
      {"unpaid items", 22000, 120, "SLYellow", 4000, 2000},
      {"limit exceeded", 5500, 120, "SLRed", 2000, 4000},
      {"no limit", QVariant(), 0, "SLGreen", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("UPDATE clienti.tbClienti SET FIDO = $1, TOTINSOL = $2 WHERE CODICE = $3", {c.fido, c.unpaid, cust});
    bool seen = false;
    other = [&](QDialog* d) {
      auto* w = qobject_cast<frmClientiSC*>(d);
      ASSERT_NE(w, nullptr);
      seen = true;
      EXPECT_EQ(w->windowTitle(), msg(1436));
      EXPECT_EQ(w->Tag, QString("Clienti"));
      EXPECT_EQ(w->DatScad->Recordset()->RecordCount(), 2);
      EXPECT_EQ(w->GridScad->Columns()[6].Caption, msg(1053) + " (EURO)");
      EXPECT_EQ(w->Text7->text(), Format(5500, "#,###.#0"));
      // The instalment due before the working date (15-03-24) is overdue and blinks.
      EXPECT_EQ(w->Label4->text(), Format(5500, "#,###.#0") + " - " + Format(4000, "#,###.#0"));
      EXPECT_TRUE(w->Timer1->isActive());
      EXPECT_EQ(w->Text1->text(), Format(3000, "#,###.#0"));
      EXPECT_EQ(w->Text3->text(), Format(2000, "#,###.#0"));
      EXPECT_EQ(w->Text4->text(), Format(500, "#,###.#0"));
      EXPECT_EQ(w->Text5->text(), Format(11000, "#,###.#0"));
      const QString margin = c.fido.isNull() ? QString() : Format(c.fido.toDouble() - 11000, "#,###.#0");
      EXPECT_EQ(w->Text6->text(), margin);
      EXPECT_EQ(w->LarghezzaShape2(), c.shape2);
      EXPECT_EQ(w->LarghezzaShape3(), c.shape3);
      EXPECT_EQ(w->Luce(), QString(c.light));
      EXPECT_EQ(test::LampadaAccesa(w->Stoplight),
                QString(c.light) == "SLRed" ? "rosso" : (QString(c.light) == "SLYellow" ? "giallo" : "verde"));
      if (QString(c.light) == "SLRed") {
        EXPECT_EQ(w->Stoplight->toolTip(), msg(996));
      }
      if (QString(c.light) == "SLYellow") {
        EXPECT_EQ(w->Stoplight->toolTip(), QString("Totale Insoluti/N° Insol."));
      }
      // Read-only from the picker.
      EXPECT_FALSE(w->MaskEdBox35->isEnabled());
      EXPECT_FALSE(w->ActiveBar21->Bands("Principale")->Tools("Calcola")->Enabled());
      w->Comando("Uscita");
    };
    scegli("C", "6", [&](frmSeekCF* p) {
      suCodice(p, cust);
      p->Comando("Scadenzario");
      p->Uscita();
    });
    EXPECT_TRUE(seen);
  }
}

TEST_F(FidoTest, WithoutTheSwitchTheWindowComparesTheInstalmentsAlone) {
  CnfGestFido = false;
  documents(cust, 3000, 2000, 500);
  exec("UPDATE clienti.tbClienti SET FIDO = 1000 WHERE CODICE = $1", {cust});
  other = [&](QDialog* d) {
    auto* w = qobject_cast<frmClientiSC*>(d);
    ASSERT_NE(w, nullptr);
    // No instalments: an empty list.
    EXPECT_EQ(w->DatScad->Recordset()->RecordCount(), 0);
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Text5->text(), QString("0,00"));  // a zero reads 0,00
    EXPECT_EQ(w->Text6->text(), Format(1000, "#,##0.00"));
    EXPECT_EQ(w->LarghezzaShape2(), 4000);
    EXPECT_EQ(w->LarghezzaShape3(), 0);
    EXPECT_FALSE(w->Timer1->isActive());
    // Printing asks first.
    boxes->answer(vbNo, msg(3));
    w->Comando("Stampa");
    w->close();
  };
  scegli("C", "6", [&](frmSeekCF* p) {
    suCodice(p, cust);
    p->Comando("Scadenzario");
    p->Uscita();
  });
}

// The schedule tool of the picker, for each side: that side's own table, the party's
// instalments only, in due-date order across months and years, read only.
TEST_F(FidoTest, TheScheduleOfEachSideListsItsInstalmentsByDueDate) {
  const int f = supplier("ACCIAI");
  const struct {
    const char* kind;
    const char* side;
    const char* table;
    int code;
  } casi[] = {{"C", "Clienti", "tbSosp", cust}, {"F", "Fornitori", "tbSospA", f}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.side);
    exec(QStringLiteral("INSERT INTO anni.%1 (CNT, NUMERO, DATA, TIPO, DATA_SCAD, TOTXXX, NUMRATA, CODICE_CF) VALUES "
                        "('V', 7, '100124', 'RI.BA.', '05/01/25', 1, 3, $1), ('V', 7, '100124', 'RI.BA.', '28/12/24', 2, 2, $1), "
                        "('V', 7, '100124', 'RI.BA.', '15/03/24', 3, 1, $1), ('V', 8, '100124', 'RI.BA.', '01/01/24', 9, 1, $2)")
             .arg(QLatin1String(c.table)),
         {c.code, other_});
    bool seen = false;
    other = [&](QDialog* d) {
      auto* w = qobject_cast<frmClientiSC*>(d);
      ASSERT_NE(w, nullptr);
      seen = true;
      EXPECT_EQ(w->Tag, QString::fromLatin1(c.side));
      db::Recordset& rs = *w->DatScad->Recordset();
      QList<double> importi;
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) importi << rs.Value("TOTXXX").toDouble();
      EXPECT_EQ(importi, (QList<double>{3, 2, 1}));
      EXPECT_FALSE(w->MaskEdBox35->isEnabled());
      w->close();
    };
    scegli(c.kind, "6", [&](frmSeekCF* p) {
      suCodice(p, c.code);
      p->Comando("Scadenzario");
      p->Uscita();
    });
    EXPECT_TRUE(seen);
  }
}

TEST_F(FidoTest, ShownAmountsReadBackInTheUsersSeparators) {
  EXPECT_DOUBLE_EQ(NumeroMostrato(Format(12345.67, "#,###.#0")), 12345.67);
  EXPECT_DOUBLE_EQ(NumeroMostrato(Format(-120.5, "#,###.#0")), -120.5);
  EXPECT_DOUBLE_EQ(NumeroMostrato(""), 0);
}

}  // namespace

namespace {

// Opened editable (the party windows), the limit typed in the window goes into the
// party's record and the margin follows it.
TEST_F(FidoTest, AnEditableWindowTakesANewLimit) {
  CnfGestFido = true;
  documents(cust, 3000, 2000, 500);  // exposure 5500
  auto party = std::make_shared<db::Recordset>();
  party->Open(QString("SELECT * FROM tbClienti WHERE CODICE = %1").arg(cust), InfoCatalogo("CLIENTI"));
  bool seen = false;
  SetModalHook([&](QDialog* d) {
    auto* w = qobject_cast<frmClientiSC*>(d);
    ASSERT_NE(w, nullptr);
    seen = true;
    EXPECT_TRUE(w->MaskEdBox35->isEnabled());
    EXPECT_EQ(w->MaskEdBox35->text(), Format(15000, "#,##0.00"));
    EXPECT_EQ(w->Text6->text(), Format(9500, "#,###.#0"));
    w->MaskEdBox35->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->MaskEdBox35->text(), QString("15000") + DecimalSeparator() + "00");
    w->MaskEdBox35->selectAll();
    QTest::keyClicks(w->MaskEdBox35, "20000");
    emit w->MaskEdBox35->editingFinished();
    EXPECT_DOUBLE_EQ(party->Value("FIDO").toDouble(), 20000);
    EXPECT_EQ(w->MaskEdBox35->text(), Format(20000, "#,##0.00"));
    EXPECT_EQ(w->Text6->text(), Format(14500, "#,###.#0"));
    // Not a number: refused, the old limit back.
    w->MaskEdBox35->setFocus();
    QApplication::processEvents();
    w->MaskEdBox35->selectAll();
    QTest::keyClicks(w->MaskEdBox35, "ABC");
    boxes->answer(vbOK, msg(223));
    emit w->MaskEdBox35->editingFinished();
    EXPECT_DOUBLE_EQ(party->Value("FIDO").toDouble(), 20000);
    w->close();
  });
  auto* w = new frmClientiSC;
  VisClientiSC(w, party, cust, "Clienti", true);
  delete w;
  SetModalHook(nullptr);
  EXPECT_TRUE(seen);
  // Pending in the party's record: the party window saves it.
  EXPECT_DOUBLE_EQ(value("SELECT FIDO FROM clienti.tbClienti WHERE CODICE = $1", {cust}).toDouble(), 15000);
}

}  // namespace
