// The rows of a job order as a user fills them on the demo company: articles from the
// line entry, a quantity and a markup typed into the grid, working rows from a work
// centre's sheet with two operators, a row excluded from the totals, and the totals
// written when the card is left; another workstation holding a row stops the row
// tools whole, naming itself; the totals sheet and the averages of past job orders;
// the working rows taking the VAT of the card as it is edited, and the totals of a job
// order against which time was recorded elsewhere.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QToolBar>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <latch>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include <functional>

#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "documents/engine/MdTotMov.h"
#include "joborders/engine/MdEvasComm.h"
#include "joborders/engine/MdTotComm.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmComm0.h"
#include "joborders/windows/frmComm1.h"
#include "joborders/windows/frmSqlComm1.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/windows/frmDetRigBO.h"
#include "documents/windows/frmDetRigLv.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "planning/engine/MdImpegniProd.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Format.h"
#include "schema/Schema.h"
#include "stock/engine/Scorta.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "stock/windows/frmSeekA/ConfermaRiga.h"
#include "stock/windows/frmSeekA/RegistraRiga.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/documents/DoppioClicGriglia.h"
#include "tests/joborders/PeriodoTempi.h"
#include "tests/support/FinestreCommesse.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/UtenteAlBox.h"
#include "tests/support/Utenti.h"
#include "tests/support/TenutaRighe.h"

using namespace morvo;

namespace {

class RigheCommesseTest : public test::FinestreCommesse {
 protected:
  void SetUp() override {
    FinestreCommesse::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
    CnfNumDecD = 2;
    CnfNumDecQ = 2;
    CnfFindA = 1;
    StileData = 3;
    RegistraFinestreSeekA();
    RegistraPostingRighe();
    frmComm::ImpegniProduzione = [](db::Connection& c, const ContestoDitta& d, long n, long a, double q) {
      ElabSitProdDC(c, d, "C", n, a, q, false);
    };
  }
  void Ripulisci() override {
    RegistraRegistrazioneRiga({});
    NewFrmSeekA = nullptr;
  }

  frmComm* apri(const char* strumento = "Commesse", const char* chiave = "Tremila") {
    w = FinestreCommesse::apri(strumento, chiave);
    return w.data();
  }
  void scheda(long doc) {
    db::Recordset& rs = *w->DatMovCtl->Recordset();
    rs.MoveFirst();
    rs.Find(QString("NUMERO_DOC = %1").arg(doc));
    ASSERT_FALSE(rs.Eof()) << doc;
    w->SSTab1->SetTab(1);
    ASSERT_EQ(w->SSTab1->Tab(), 1);
    ASSERT_TRUE(w->Modificabile());
  }
  Tool* strumento(const char* name) const { return w->ActiveBarPP->Bands("Principale")->Tools(QString::fromUtf8(name)); }
  // Moves the rows to the one with `sqz`.
  void riga(qlonglong sqz) {
    db::Recordset& r = *w->DatMovvCtl->Recordset();
    r.MoveFirst();
    r.FindKey("SQZ", sqz);
    ASSERT_FALSE(r.Eof()) << sqz;
  }
  // Types `text` into a cell of the rows grid as a user does, and presses Enter.
  void cella(int row, int col, const QString& text) {
    DataGrid* g = w->GridMovv;
    const QModelIndex i = g->model()->index(row, col);
    g->setFocus();
    g->setCurrentIndex(i);
    g->edit(i);
    QApplication::processEvents();
    auto* e = g->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(e) << "no editor at " << row << "," << col;
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
  }
  static void attiva(QWidget* d) {
    d->activateWindow();
    QApplication::setActiveWindow(d);
    test::Attendi([d] { return d->isActiveWindow(); }, 1000);
    QApplication::processEvents();
  }
  // Picks the row of a picker's list whose `field` is `value` and confirms it.
  static void scegliInLista(frmSeekXXX* p, const char* field, const QVariant& value) {
    db::Recordset& rs = *p->DatXXX->Recordset();
    rs.MoveFirst();
    rs.Find(QString("%1 = %2").arg(field, value.toString()));
    ASSERT_FALSE(rs.Eof()) << field << "=" << value.toString().toStdString();
    p->Conferma();
  }
  // F2 on the card: the line entry, the article `code`, its quantity, OK.
  void articolo(const QString& code, const QString& qta) {
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSeekA*>(d);
      if (!f) {
        d->close();
        return;
      }
      attiva(f);
      f->MaskEdBox6->setFocus();
      QTest::keyClicks(f->MaskEdBox6, code);
      QApplication::processEvents();
      const auto& rs = f->DatSeekA->Recordset();
      ASSERT_TRUE(rs && rs->RecordCount() > 0) << code.toStdString();
      rs->MoveFirst();
      rs->Find("CODICE = '" + code + "'");
      ASSERT_FALSE(rs->Eof()) << code.toStdString();
      f->MaskEdBox1->setFocus();
      f->MaskEdBox1->selectAll();
      QTest::keyClicks(f->MaskEdBox1, qta);
      QTest::keyClick(f->MaskEdBox1, Qt::Key_Tab);
      QApplication::processEvents();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_F2);
      QApplication::processEvents();
      if (f && f->isVisible()) QTest::keyClick(f, Qt::Key_Escape);
    });
    QTest::keyClick(w, Qt::Key_F2);
    SetModalHook(nullptr);
    QApplication::processEvents();
  }
  double somma(const QString& sql, const QVariantList& p = {}) const { return valore(sql, p).toDouble(); }

  QPointer<frmComm> w;
};

TEST_F(RigheCommesseTest, TheRoadArticlesAQuantityAndAMarkupWorkingRowsAnExcludedRowAndTheTotals) {
  // Job order 4 computes its final offer: 10 % markup, 5 % discount.
  cn->execute("UPDATE commesse.tbCom26 SET CALCOF = 1, RICARICO = 10, SCONTO1 = 5, PREVENTIVO = 0 WHERE NUMERO_DOC = 4");
  ASSERT_TRUE(apri());
  scheda(4);
  const qlonglong ultima = valore("SELECT max(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 4").toLongLong();

  // Two articles from the line entry, each with one layer of free stock (the demo's
  // 40x40 tubes came from two suppliers: their layers would be chosen from).
  articolo("MP-LAM-S235-3", "10");
  articolo("MP-TUBO-60X30", "5");
  const db::Result nuove = cn->execute("SELECT SQZ, TIPO, NUMERO FROM commesse.tbComm26 WHERE NUMERO_DOC = 4 AND SQZ > $1 ORDER BY SQZ",
                                       {ultima});
  ASSERT_EQ(nuove.rows(), 2);
  EXPECT_EQ(nuove.text(0, 1), QString("A"));
  EXPECT_TRUE(w->RicalcoloSegnato());

  // The second article's ordered quantity and markup typed into the grid.
  const qlonglong tubo = nuove.value(1, 0).toLongLong();
  riga(tubo);
  const int r = w->DatMovvCtl->Recordset()->AbsolutePosition() - 1;
  boxes->answer(vbYes, DizionMsg(76));
  cella(r, commesse::cQtaOrdinata, "8");
  EXPECT_EQ(boxes->pending(), 0);
  cella(r, commesse::cScontoRicarico, "25");
  const db::Result t = cn->execute("SELECT QUANTITA2, QUANTITA, PREZZ_ACQU, SCON_RICAR, PREZZ_VEND, PREZZ_IVATO, PREZZ_SCRC "
                                   "FROM commesse.tbComm26 WHERE SQZ = $1",
                                   {tubo});
  EXPECT_DOUBLE_EQ(t.value(0, 0).toDouble(), 8);
  EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), 8);
  EXPECT_DOUBLE_EQ(t.value(0, 3).toDouble(), 25);
  const double acq = t.value(0, 2).toDouble();
  ASSERT_GT(acq, 0);
  const double vend = std::round(acq * 1.25 * 100) / 100 * 8;
  EXPECT_NEAR(t.value(0, 4).toDouble(), vend, 0.005);
  EXPECT_NEAR(t.value(0, 5).toDouble(), std::round(vend * 122) / 100, 0.005);
  EXPECT_NEAR(t.value(0, 6).toDouble(), std::round((vend - acq * 8) * 100) / 100, 0.005);

  // Shift+F2: the welding centre, two operators, 3 hours.
  int sheets = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
      if (p->Tag == "Operatori (Produzione)")
        scegliInLista(p, "CODICE", sheets == 1 ? 3 : 4), ++sheets;
      else
        scegliInLista(p, "CODICE", 3);
      return;
    }
    auto* s = qobject_cast<frmComm1*>(d);
    ASSERT_TRUE(s);
    ASSERT_EQ(CollForm.Find("Tremilaquatt"), s);
    attiva(s);
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(s->Text2->Text(), QString("3"));
    EXPECT_EQ(s->MaskEdBox5->ClipText().trimmed(), QString("SALDATURA"));
    EXPECT_EQ(s->Combo1->count(), 3);
    sheets = 1;
    QTest::keyClick(s, Qt::Key_F4);
    QTest::keyClick(s, Qt::Key_F4);
    EXPECT_EQ(s->FGridFA->rowCount(), 2);
    attiva(s);
    s->MaskEdBox2->setFocus();
    s->MaskEdBox2->selectAll();
    QTest::keyClicks(s->MaskEdBox2, "3");
    QTest::keyClick(s->MaskEdBox2, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(s->Text1->Text(), QString("144,00")) << s->MaskEdBox4->ClipText().toStdString() << "/" << s->MaskEdBox4->text().toStdString() << "/" << s->MaskEdBox2->ClipText().toStdString();
    QTest::keyClick(s, Qt::Key_F2);
  });
  QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
  SetModalHook(nullptr);
  const db::Result l = cn->execute("SELECT TIPO, CODICE_OPER, QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_IVATO, CODCENTRO FROM "
                                   "commesse.tbComm26 WHERE NUMERO_DOC = 4 AND TIPO = 'L' AND SQZ > $1 ORDER BY SQZ", {ultima});
  ASSERT_EQ(l.rows(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(l.value(i, 1).toInt(), i == 0 ? 3 : 4);
    EXPECT_DOUBLE_EQ(l.value(i, 2).toDouble(), 3);
    EXPECT_DOUBLE_EQ(l.value(i, 3).toDouble(), 48);
    EXPECT_DOUBLE_EQ(l.value(i, 4).toDouble(), 144);
    EXPECT_DOUBLE_EQ(l.value(i, 5).toDouble(), 175.68);
    EXPECT_EQ(l.value(i, 6).toInt(), 3);
  }

  // "Esclusa" on the test row: left out of the totals.
  const qlonglong collaudo = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO = 'V'").toLongLong();
  riga(collaudo);
  boxes->answer(vbYes, DizionMsg(75));
  strumento("Esclusa")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(strumento("Esclusa")->Checked());
  EXPECT_EQ(valore("SELECT ESCL FROM tbComm26 WHERE SQZ = $1", {collaudo}).toInt(), 1);

  // Esc: the card goes, its totals recomputed first.
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_EQ(w->SSTab1->Tab(), 0);
  EXPECT_FALSE(w->RicalcoloSegnato());
  const double materiali = somma("SELECT sum(PREZZ_VEND) FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO <> 'L' AND ESCL = 0");
  const double lavorazioni = somma("SELECT sum(PREZZ_VEND) FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO = 'L' AND ESCL = 0");
  const double acquisti = somma(
      "SELECT sum(round(CAST(VALUTA * PREZZ_ACQU * QUANTITA AS numeric), 4)) FROM tbComm26 WHERE NUMERO_DOC = 4 AND ESCL = 0 "
      "AND PREZZ_VEND <> 0");
  const db::Result h = cn->execute("SELECT TOTXXX, TOTLXXX, TOTACQ, PREVENTIVO FROM commesse.tbCom26 WHERE NUMERO_DOC = 4");
  EXPECT_NEAR(h.value(0, 0).toDouble(), materiali, 0.005);
  EXPECT_NEAR(h.value(0, 1).toDouble(), lavorazioni, 0.005);
  EXPECT_NEAR(h.value(0, 2).toDouble(), acquisti, 0.005);
  const double t0 = (materiali + lavorazioni) * 1.1;
  EXPECT_NEAR(h.value(0, 3).toDouble(), std::round((t0 - t0 * 0.05) * 100) / 100, 0.005);
}


TEST_F(RigheCommesseTest, AnotherWorkstationHoldingARowStopsTheRowToolsWholeAndIsNamed) {
  ASSERT_TRUE(apri());
  scheda(2);
  const auto contenuti = [&] {
    const db::Result r = cn->execute("SELECT SQZ, TIPO, DESCRIZION, PREZZ_ACQU FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 ORDER BY SQZ");
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l << r.text(i, 0) + "|" + r.text(i, 1) + "|" + r.text(i, 2) + "|" + r.text(i, 3);
    return l;
  };
  const QStringList prima = contenuti();
  const QString daConsegnare =
      "SELECT string_agg(coalesce(QUANTITA1, 0)::text, ',' ORDER BY SQZ) FROM commesse.tbComm26 WHERE NUMERO_DOC = 2";
  const qlonglong primaRiga = valore("SELECT min(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 2").toLongLong();
  const qlonglong tubo = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND CODICE = 'MP-TUBO-40X40'").toLongLong();
  cn->execute("UPDATE articoli.tbArticoli SET PREZZ_VEN1 = 9.99 WHERE CODICE IN ('MP-LAM-S235-3', 'MP-TUBO-40X40')");
  {
    db::ConnectionInfo altra = info("COMMESSE");
    altra.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    test::TenutaRighe b(altra, "tbComm26", QString("SQZ = %1").arg(tubo), {});
    // "Spazio" above the held row.
    riga(primaRiga);
    boxes->answer(vbOK, "BIANCHI");
    strumento("Spazio")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    // "Cancella" of the held row.
    riga(tubo);
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbOK, "BIANCHI");
    strumento("Cancella")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    // "Calcola Prezzi Acq." over the article rows, one of them held.
    boxes->answer(vbYes, DizionMsg(126));
    boxes->answer(vbYes, DizionMsg(531));
    boxes->answer(vbOK, "BIANCHI");
    w->ActiveBar21->Bands("Principale")->Tools("Calcola Prezzi Acq.")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    // "Esclusa" refused: the tool shows the row's stored state again.
    boxes->answer(vbYes, DizionMsg(75));
    boxes->answer(vbOK, "BIANCHI");
    strumento("Esclusa")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_FALSE(strumento("Esclusa")->Checked());
    EXPECT_EQ(contenuti(), prima);
    EXPECT_EQ(w->DatMovvCtl->Recordset()->RecordCount(), prima.size());
    // "Inversione" over every open row, one of them held: refused whole.
    const QVariant consegne = valore(daConsegnare);
    boxes->answer(vbOK, "BIANCHI");
    strumento("Inversione")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(valore(daConsegnare), consegne);
  }
  // Once free, "Inversione" gives every open row its quantity to deliver, and a
  // second click takes it away again (or the other way round).
  const QString aperte = "SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2 AND RUN = 0 AND ";
  const int righeAperte = valore(aperte + "true").toInt();
  ASSERT_GT(righeAperte, 0);
  strumento("Inversione")->Click();
  const int piene = valore(aperte + "QUANTITA1 = QUANTITA").toInt();
  const int vuote = valore(aperte + "coalesce(QUANTITA1, 0) = 0").toInt();
  EXPECT_TRUE(piene == righeAperte || vuote == righeAperte) << piene << " " << vuote;
  strumento("Inversione")->Click();
  EXPECT_EQ(valore(aperte + (piene == righeAperte ? "coalesce(QUANTITA1, 0) = 0" : "QUANTITA1 = QUANTITA")).toInt(), righeAperte);
  // Once free, the same commands go through.
  riga(tubo);
  boxes->answer(vbYes, DizionMsg(126));
  boxes->answer(vbYes, DizionMsg(531));
  boxes->answer(vbOK, DizionMsg(43));
  w->ActiveBar21->Bands("Principale")->Tools("Calcola Prezzi Acq.")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_ACQU FROM tbComm26 WHERE SQZ = $1", {tubo}).toDouble(), 9.99);
  EXPECT_EQ(valore("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'L' AND PREZZ_ACQU = 9.99").toInt(), 0);
  EXPECT_TRUE(w->RicalcoloSegnato());
}

TEST_F(RigheCommesseTest, SpaceOnTheThirdOfFiveRowsAndARowTypedOnTheNewLine) {
  ASSERT_TRUE(apri());
  scheda(2);
  const db::Result r = cn->execute("SELECT SQZ, DESCRIZION FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 ORDER BY SQZ");
  ASSERT_EQ(r.rows(), 5);
  riga(r.value(2, 0).toLongLong());
  strumento("Spazio")->Click();
  const db::Result d = cn->execute("SELECT SQZ, DESCRIZION, TIPO, CODICE_IVA, DATACONS FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 ORDER BY SQZ");
  ASSERT_EQ(d.rows(), 6);
  EXPECT_GT(d.value(5, 0).toLongLong(), r.value(4, 0).toLongLong());
  EXPECT_EQ(d.value(2, 0).toLongLong(), r.value(2, 0).toLongLong());
  EXPECT_TRUE(d.text(2, 1).isEmpty());
  EXPECT_EQ(d.text(2, 2), QString("V"));
  EXPECT_DOUBLE_EQ(d.value(2, 3).toDouble(), 22);
  EXPECT_EQ(d.text(2, 4), QString("300326"));
  for (int i = 2; i < 5; ++i) EXPECT_EQ(d.text(i + 1, 1), r.text(i, 1)) << i;
  EXPECT_FALSE(w->RicalcoloSegnato());

  // A code typed on the new line below the last row makes a "V" row with the
  // document's VAT and date; a quantity typed there prices it.
  const int righe = w->DatMovvCtl->Recordset()->RecordCount();
  cella(righe, commesse::cCodice, "EXTRA-01");
  const db::Result n = cn->execute("SELECT TIPO, CODICE, CODICE_IVA, ALIQCOD, DATACONS, VALUTA FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 "
                                   "ORDER BY SQZ DESC LIMIT 1");
  EXPECT_EQ(n.text(0, 0), QString("V"));
  EXPECT_EQ(n.text(0, 1), QString("EXTRA-01"));
  EXPECT_DOUBLE_EQ(n.value(0, 2).toDouble(), 22);
  EXPECT_EQ(n.value(0, 3).toInt(), 1);  // the document's VAT code
  EXPECT_EQ(n.text(0, 4), QString("300326"));
  EXPECT_DOUBLE_EQ(n.value(0, 5).toDouble(), 1);  // the currency factor of every new line
  EXPECT_TRUE(w->RicalcoloSegnato());
  cella(righe, commesse::cAcquisto, "7");
  cella(righe, commesse::cQtaOrdinata, "3");
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbComm26 WHERE NUMERO_DOC = 2 AND CODICE = 'EXTRA-01'").toDouble(), 21);
  // The grid left with the cursor on the new line: it goes back to the last row's
  // description.
  DataGrid* g = w->GridMovv;
  g->setFocus();
  g->setCurrentIndex(g->model()->index(righe + 1, commesse::cCodice));
  ASSERT_TRUE(g->IsNewLine(g->currentIndex().row()));
  w->MaskEdBox5->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(g->currentIndex().row(), righe);
  EXPECT_EQ(g->currentIndex().column(), commesse::cDescrizione);
  // A fulfilled row takes no edit.
  boxes->answer(vbYes, DizionMsg(74));
  strumento("Evasa")->Click();
  EXPECT_EQ(valore("SELECT RUN FROM tbComm26 WHERE NUMERO_DOC = 2 AND CODICE = 'EXTRA-01'").toInt(), 1);
  g->setCurrentIndex(g->model()->index(righe, commesse::cAcquisto));
  g->edit(g->currentIndex());
  QApplication::processEvents();
  EXPECT_FALSE(g->viewport()->findChild<QLineEdit*>());
}

TEST_F(RigheCommesseTest, TheWorkingSheetRefusesWithoutCentreAndLeftWithEscWritesNothing) {
  ASSERT_TRUE(apri());
  scheda(4);
  const int prima = valore("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4").toInt();
  SetModalHook([&](QDialog* d) {
    auto* s = qobject_cast<frmComm1*>(d);
    ASSERT_TRUE(s);
    boxes->answer(vbOK, DizionMsg(676));
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_TRUE(s->isVisible());
    // A centre with a zero cost: asked, and No keeps the sheet.
    s->Text2->SetText("6");
    s->MaskEdBox4->SetText("0");
    boxes->answer(vbNo, DizionMsg(248));
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_TRUE(s->isVisible());
    // "Periodicità" with no number of periods.
    s->MaskEdBox4->SetText("40");
    s->MaskEdBox2->SetText("2");
    s->ActiveBar21->Bands("Principale")->Tools("Periodicità")->Click();
    s->MaskEdBox3->SetText("0");
    boxes->answer(vbOK, DizionMsg(677));
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_TRUE(s->isVisible());
    QTest::keyClick(s, Qt::Key_Escape);
  });
  QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
  SetModalHook(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4").toInt(), prima);
  EXPECT_FALSE(w->RicalcoloSegnato());
}

TEST_F(RigheCommesseTest, TheMainCalcolaSumsTheListedJobOrders) {
  cn->execute("UPDATE commesse.tbCom26 SET PREVENTIVO = 1000, CAMBIO = 1, TOTACQ = 400, RICARSCON = 0, PREVCONS = 0, QTAPROD = 0, COSTOMEDIO = 0, "
              "COSTIVARI = 0");
  ASSERT_TRUE(apri());
  const int n = w->DatMovCtl->Recordset()->RecordCount();
  ASSERT_GT(n, 0);
  boxes->answer(vbOK, QString("(1) %1").arg(Format(1000.0 * n, "#,###")));
  w->ActiveBar22->Bands("Principale")->Tools("Calcola")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_FALSE(boxes->boxes().isEmpty());
  EXPECT_TRUE(boxes->boxes().last().text.contains(QString("(2) %1").arg(Format(400.0 * n, "#,###"))));
}

TEST_F(RigheCommesseTest, TheTotalsSheetFiguresAndTheDiscountFromATypedOffer) {
  cn->execute("UPDATE commesse.tbCom26 SET TOTXXX = 1100, SPEDIZ = 100, TOTLXXX = 400, CALCQTA1 = 0, QTAPROD = 2, RICARICO = 10, "
              "CAMBIO = 2, CALCOF = 1, SCONTO1 = 5, PREVENTIVO = 0, RICARSCON = 1, TOTIVA = 0, COSTOMEDIO = 0, COSTIVARI = 0 "
              "WHERE NUMERO_DOC = 4");
  auto head = std::make_shared<db::Recordset>();
  head->OpenParams("SELECT * FROM tbCom26 WHERE NUMERO_DOC = 4", {}, info("COMMESSE"));
  frmComm0 f;
  f.Tabelle = commesse::TabelleDi(false, "26");
  f.DatMov->SetRecordset(head);
  f.setWindowTitle("Commesse");
  f.Collega();
  f.CalcTotDoc();
  EXPECT_EQ(f.Label29->text(), Format(2000.0, "#,###.#0"));
  EXPECT_EQ(f.Label30->text(), Format(800.0, "#,###.#0"));
  EXPECT_EQ(f.Label31->text(), Format(100.0, "#,###.#0"));
  EXPECT_EQ(f.Label32->text(), Format(2900.0, "#,###.#0"));
  EXPECT_EQ(f.Label44->text(), Format(3190.0, "#,###.#0"));
  EXPECT_EQ(f.Label46->text(), Format(1595.0, "#,###.#0"));
  EXPECT_DOUBLE_EQ(head->Value("PREVENTIVO").toDouble(), 1515.25);
  EXPECT_EQ(f.Label37->text(), Format(130.5, "#,###.#0"));
  EXPECT_EQ(f.Label49->text(), Format(4.5, "#,###.#0"));
  EXPECT_FALSE(f.Cambiata());
  // "Consuntivo": nothing per unit and the offer untouched; the sheet is changed.
  f.Opt2->click();
  EXPECT_EQ(head->Value("PREVCONS").toInt(), 1);
  f.CalcTotDoc();
  EXPECT_EQ(f.Label29->text(), Format(1000.0, "#,###.#0"));
  EXPECT_DOUBLE_EQ(head->Value("PREVENTIVO").toDouble(), 1515.25);
  EXPECT_TRUE(f.Cambiata());
  f.Opt1->click();
  f.CalcTotDoc();
  // A final offer of 1,435.50 typed against 1,595 in currency: a discount of 10 %.
  f.show();
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  test::Attendi([&] { return f.isActiveWindow(); }, 1000);
  f.MaskEdBox3->setFocus();
  f.MaskEdBox3->selectAll();
  QTest::keyClicks(f.MaskEdBox3, "1435,5");
  f.MaskEdBox39->setFocus();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_DOUBLE_EQ(head->Value("SCONTO1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(head->Value("PREVENTIVO").toDouble(), 1435.5);
  f.hide();
}

TEST_F(RigheCommesseTest, TheAveragesOfPastJobOrdersGoIntoTheQuote) {
  // Quote 1 of the product RULLIERA, its working row on centre 5; two job orders of it.
  cn->execute("UPDATE commesse.tbPrv26 SET NUMPROD = 1, CODPROD = 'RULLIERA', RICARSCON = 0 WHERE NUMERO_DOC = 1");
  cn->execute("UPDATE commesse.tbPrvv26 SET CODCENTRO = 5, SCON_RICAR = 0, VALUTA = 1 WHERE NUMERO_DOC = 1 AND TIPO = 'L'");
  cn->execute("UPDATE commesse.tbCom26 SET CODPROD = 'RULLIERA', COSTOMEDIO = 30, COSTIVARI = 10 WHERE NUMERO_DOC IN (2, 4)");
  cn->execute("UPDATE commesse.tbCom26 SET EVASO = 'Da Evadere' WHERE NUMERO_DOC IN (2, 4)");
  cn->execute("INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODCENTRO, QUANTITA) VALUES (4, 'L', 5, 14)");
  ASSERT_TRUE(apri("Preventivi Produz.", "Tremilauno"));
  scheda(1);
  const qlonglong lav = valore("SELECT SQZ FROM tbPrvv26 WHERE NUMERO_DOC = 1 AND TIPO = 'L'").toLongLong();
  SetModalHook([&](QDialog* d) {
    auto* a = qobject_cast<frmSqlComm1*>(d);
    ASSERT_TRUE(a);
    EXPECT_EQ(CollForm.Find("Duecento"), a);
    EXPECT_EQ(a->MaskEdBox1->ClipText().trimmed(), QString("RULLIERA"));
    EXPECT_EQ(a->Centri().size(), 1);
    a->Combo3->setCurrentIndex(0);  // "Da Evadere"
    a->ActiveBar21->Bands("Principale")->Tools("Estrae Comm.")->Click();
    ASSERT_EQ(a->Flex1->rowCount(), 2);
    boxes->answer(vbYes, DizionMsg(683));
    QTest::keyClick(a, Qt::Key_F2);
    EXPECT_FALSE(a->isVisible());
  });
  w->ActiveBar23->Bands("Principale")->Tools("Calcola Medie")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  // Job order 2 spent 20 hours at centre 5 (its welding row), job order 4 the 14 added.
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbPrvv26 WHERE SQZ = $1", {lav}).toDouble(), 17);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbPrvv26 WHERE SQZ = $1", {lav}).toDouble(), 17 * 40);
  EXPECT_DOUBLE_EQ(valore("SELECT COSTOMEDIO FROM tbPrv26 WHERE NUMERO_DOC = 1").toDouble(), 30);
  EXPECT_TRUE(w->RicalcoloSegnato());
  EXPECT_TRUE(w->OptTutte->isChecked());
}

TEST_F(RigheCommesseTest, TheDemoJobOrdersCarryTheTotalsTheirRowsGive) {
  auto c = connect("COMMESSE");
  const ContestoDitta d = ContestoDaGlobali();
  for (long doc : {5L, 6L, 7L, 8L, 9L, 10L}) {
    const auto totali = [&] {
      const db::Result r = c->execute("SELECT TOTXXX, TOTLXXX, TOTACQ, PREVENTIVO FROM tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)});
      return QStringList{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3)};
    };
    const QStringList prima = totali();
    Errore e;
    ASSERT_EQ(commesse::CalcTot(*c, d, commesse::TabelleDi(false, "26"), doc, e), 0) << doc;
    EXPECT_EQ(totali(), prima) << doc;
  }
  // Each row of these job orders and of the trolley's quote is priced as the grid
  // prices it under the demo's switches.
  ContestoDitta dg = d;
  dg.CnfDC = valoreIn("ANNI", "SELECT DC FROM tbConf").toInt() != 0;
  dg.CnfNoFatMlt = valoreIn("ANNI", "SELECT NOFATMLT FROM tbConf").toInt();
  dg.CnfNumDecD = 2;
  for (const char* tab : {"tbCom26 h JOIN tbComm26 r ON r.NUMERO_DOC = h.NUMERO_DOC WHERE h.NUMERO_DOC BETWEEN 5 AND 10",
                          "tbPrv26 h JOIN tbPrvv26 r ON r.NUMERO_DOC = h.NUMERO_DOC WHERE h.NUMERO_DOC = 2"}) {
    const db::Result r =
        c->execute(QString("SELECT r.*, h.RICARSCON AS modo FROM %1 ORDER BY r.SQZ").arg(tab));
    ASSERT_GT(r.rows(), 0) << tab;
    for (int k = 0; k < r.rows(); ++k) {
      const auto rs = mg::RecordDi(r, k);
      const QString riga = QString("%1 %2").arg(r.text(k, r.column("NUMERO_DOC")), r.text(k, r.column("DESCRIZION")));
      // Every row carries its currency factor (a row typed on the grid's new line too):
      // the price chain multiplies the base price by it.
      EXPECT_FALSE(rs->Value("VALUTA").isNull()) << riga.toStdString();
      Errore e;
      ASSERT_EQ(CalcTotMovRR(dg, 0, *rs, rs->Value("QUANTITA1").toDouble(), r.value(k, r.column("MODO")).toInt() != 0, e), 0);
      for (const char* f : {"PREZZ_VEND", "PREZZ_SCONT", "PREZZ_IVATO"})
        EXPECT_DOUBLE_EQ(rs->Value(f).toDouble(), r.value(k, r.column(f)).toDouble()) << f << " " << riga.toStdString();
    }
  }
  // The quote of the trolley finds the three job orders that made it.
  EXPECT_EQ(valore("SELECT count(*) FROM tbCom26 WHERE CODPROD = (SELECT CODPROD FROM tbPrv26 WHERE NUMERO_DOC = 2) AND RUNDOC = 1")
                .toInt(),
            3);
}

TEST_F(RigheCommesseTest, TheAutomaticArticleSearchListsTheArticlesTheTypedCodeBegins) {
  ASSERT_TRUE(apri());
  scheda(4);
  strumento("Auto Art.")->Click();
  ASSERT_TRUE(strumento("Auto Art.")->Checked());
  const int righe = w->DatMovvCtl->Recordset()->RecordCount();
  QStringList elencati;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSeekA*>(d);
    ASSERT_TRUE(f);
    const auto& rs = f->DatSeekA->Recordset();
    ASSERT_TRUE(rs);
    for (int i = 1; i <= rs->RecordCount(); ++i) elencati << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
    QTest::keyClick(f, Qt::Key_Escape);
  });
  cella(righe, commesse::cCodice, "MP-TUBO");
  SetModalHook(nullptr);
  ASSERT_FALSE(elencati.isEmpty());
  for (const QString& c : elencati) EXPECT_TRUE(c.startsWith("MP-TUBO", Qt::CaseInsensitive)) << c.toStdString();
  // Left without a choice, the row is no article's and keeps the code typed.
  EXPECT_EQ(valore("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4 AND CODICE = 'MP-TUBO' AND NUMERO = 0").toInt(), 1);
  EXPECT_EQ(w->DatMovvCtl->Recordset()->RecordCount(), righe + 1);
  EXPECT_EQ(w->DatMovvCtl->Recordset()->Value("CODICE").toString(), QString("MP-TUBO"));
  // "%" typed is itself: no article's code begins with it.
  elencati.clear();
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSeekA*>(d);
    ASSERT_TRUE(f);
    const auto& rs = f->DatSeekA->Recordset();
    ASSERT_TRUE(rs);
    for (int i = 1; i <= rs->RecordCount(); ++i) elencati << rs->ValueAt(i, rs->FieldIndex("CODICE")).toString();
    QTest::keyClick(f, Qt::Key_Escape);
  });
  cella(righe + 1, commesse::cCodice, "%TUBO");
  SetModalHook(nullptr);
  EXPECT_TRUE(elencati.isEmpty()) << elencati.join(",").toStdString();
  EXPECT_EQ(valore("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4 AND CODICE = '%TUBO' AND NUMERO = 0").toInt(), 1);
  EXPECT_EQ(valore("SELECT count(*) FROM tbComm26 WHERE NUMERO < 0").toInt(), 0);
}

TEST_F(RigheCommesseTest, TheRowDetailOpensOnTheRowsItServes) {
  // The first working row of job order 2: one hour done of a hundred, at 25 an hour.
  cn->execute("UPDATE commesse.tbComm26 SET STATO = '0', TEMPOCNS = 1, COSTOCNS = 25, PREZZ_SCONT = 25, QUANTITA1 = 100, QUANTITA2 = 100 "
              "WHERE SQZ = (SELECT SQZ FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'L' ORDER BY SQZ LIMIT 1)");
  ASSERT_TRUE(apri());
  scheda(2);
  Tool* dettaglio = strumento("Dettaglio Riga");
  const qlonglong tubo = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND CODICE = 'MP-TUBO-40X40'").toLongLong();
  const qlonglong trasporto = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'V'").toLongLong();
  const qlonglong saldatura = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'L' ORDER BY SQZ LIMIT 1").toLongLong();
  int aperte = 0;
  bool editabile = false;
  int lavori = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* l = qobject_cast<frmDetRigLv*>(d)) {
      ++lavori;
      EXPECT_EQ(l->vrf, QString("3000"));
      EXPECT_EQ(l->Label11->text(), l->DatMovv->Recordset()->Value("DESCRIZION").toString());
      EXPECT_EQ(l->Label10->text(), l->DatMovv->Recordset()->Value("CODCENTRO").toString());
      EXPECT_EQ(l->DatMovv->Recordset(), w->DatMovvCtl->Recordset());
      // A step of 2 hours in the time view: the time and the cost of two hours.
      ASSERT_TRUE(l->VistaTempo());
      ASSERT_TRUE(l->Command1->isEnabled());
      l->MaskEdBox2->setText("2");
      l->Command1->click();
      EXPECT_TRUE(l->Modificata());
      EXPECT_EQ(l->DatMovv->Recordset()->Value("STATO").toString(), QString("1"));
      QTest::keyClick(l, Qt::Key_Escape);
      return;
    }
    auto* f = qobject_cast<frmDetRig*>(d);
    ASSERT_TRUE(f);
    ++aperte;
    EXPECT_EQ(f->Codice(), 3000);
    EXPECT_EQ(f->DatMovv()->Recordset(), w->DatMovvCtl->Recordset());
    EXPECT_EQ(f->MaskEdBox6->isEnabled(), editabile);  // the delivery date
  });
  // The double click on an article row and the tool on a free row: the general detail.
  const auto doppioClic = [&](qlonglong sqz) {
    riga(sqz);
    DataGrid* g = w->GridMovv;
    const int r = w->DatMovvCtl->Recordset()->AbsolutePosition() - 1;
    const QPoint at = g->visualRect(g->model()->index(r, commesse::cDescrizione)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
  };
  editabile = true;
  doppioClic(tubo);
  EXPECT_EQ(aperte, 1);
  riga(trasporto);
  EXPECT_TRUE(dettaglio->Enabled());
  dettaglio->Click();
  EXPECT_EQ(aperte, 2);
  // A working row has a window of its own.
  riga(saldatura);
  EXPECT_TRUE(dettaglio->Enabled());
  doppioClic(saldatura);
  EXPECT_EQ(aperte, 2);
  EXPECT_EQ(lavori, 1);
  EXPECT_DOUBLE_EQ(valore("SELECT TEMPOCNS FROM tbComm26 WHERE SQZ = $1", {saldatura}).toDouble(), 3);
  EXPECT_DOUBLE_EQ(valore("SELECT COSTOCNS FROM tbComm26 WHERE SQZ = $1", {saldatura}).toDouble(), 75);
  riga(tubo);
  EXPECT_TRUE(dettaglio->Enabled());
  // Browsed on one of several workstations, the detail is shown only.
  w->SSTab1->SetTab(0);
  CnfNnTerm = 2;
  db::Recordset& rs = *w->DatMovCtl->Recordset();
  rs.MoveFirst();
  rs.Find("NUMERO_DOC = 2");
  w->SSTab1->SetTab(1);
  ASSERT_FALSE(w->Modificabile());
  editabile = false;
  riga(tubo);
  EXPECT_TRUE(dettaglio->Enabled());
  dettaglio->Click();
  EXPECT_EQ(aperte, 3);
  SetModalHook(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(RigheCommesseTest, AWorkingRowsOperatorAccountAndCostCentreArePicked) {
  ASSERT_TRUE(apri());
  scheda(2);
  const qlonglong saldatura = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'L' ORDER BY SQZ LIMIT 1").toLongLong();
  const QString nome = valoreIn("ARTICOLI", "SELECT NOMINATIVO FROM tbOperat WHERE CODICE = 3").toString().trimmed();
  riga(saldatura);
  QVariant centro, conto;
  int liste = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* l = qobject_cast<frmDetRigLv*>(d)) {
      ASSERT_TRUE(l->Command2->isEnabled());
      l->Command2->click();
      EXPECT_EQ(l->DatMovv->Recordset()->Value("CODICE_OPER").toInt(), 3);
      EXPECT_EQ(l->Text2->text(), nome);
      l->Command5->click();
      l->Command4->click();
      QTest::keyClick(l, Qt::Key_Escape);
      return;
    }
    auto* p = qobject_cast<frmSeekXXX*>(d);
    ASSERT_TRUE(p);
    ++liste;
    if (p->Tag == "Operatori (Produzione)") {
      scegliInLista(p, "CODICE", 3);
      return;
    }
    db::Recordset& rs = *p->DatXXX->Recordset();
    ASSERT_GT(rs.RecordCount(), 0) << p->Tag.toStdString();
    rs.MoveFirst();
    (rs.HasField("CODCONTO") ? conto : centro) = rs.Value(rs.HasField("CODCONTO") ? "CODCONTO" : "NUMERO");
    p->Conferma();
  });
  strumento("Dettaglio Riga")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(liste, 3);
  const auto& r = w->DatMovvCtl->Recordset();
  EXPECT_EQ(r->Value("SQZ").toLongLong(), saldatura);
  EXPECT_EQ(r->Value("CODICE_OPER").toInt(), 3);
  EXPECT_EQ(r->Value("CODCONTO").toString(), conto.toString());
  EXPECT_EQ(valore("SELECT CODCONTO FROM tbComm26 WHERE SQZ = $1", {saldatura}).toString(), conto.toString());
  EXPECT_FALSE(centro.isNull());
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(RigheCommesseTest, TheBackOrderOfARowShowsTheSupplierOrderItNames) {
  ASSERT_TRUE(apri());
  scheda(2);
  const qlonglong tubo = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND CODICE = 'MP-TUBO-40X40'").toLongLong();
  const qlonglong trasporto = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'V'").toLongLong();
  const QString fornitore = valoreIn("MOVIMENT", "SELECT NOMIN_CF FROM tbMovOF WHERE NUMERO_DOC = 2").toString();
  Tool* bo = strumento("Back-Order");
  int viste = 0;
  std::function<void(frmDetRigBO*)> gioca;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRigBO*>(d);
    ASSERT_TRUE(f);
    ++viste;
    EXPECT_EQ(f->windowTitle(), DizionMsg(1377));
    EXPECT_EQ(CollForm.Item("Tremilaventi"), f);
    EXPECT_EQ(f->DatMovv()->Recordset(), w->DatMovvCtl->Recordset());
    gioca(f);
    QTest::keyClick(f, Qt::Key_Escape);
  });
  // An article row: the supplier order typed, its header and supplier shown; then no
  // order, and the frame is blank.
  riga(tubo);
  ASSERT_TRUE(bo->Enabled());
  gioca = [&](frmDetRigBO* f) {
    EXPECT_TRUE(f->Label4->isHidden());
    EXPECT_TRUE(f->MaskEdBox3->isEnabled());
    f->MaskEdBox3->setFocus();
    f->MaskEdBox3->selectAll();
    QTest::keyClicks(f->MaskEdBox3, "2");
    f->LasciaRiferimento();
    EXPECT_EQ(f->MaskEdBox10->text().trimmed(), QString("2"));
    EXPECT_TRUE(f->TextNom->toPlainText().startsWith(fornitore.trimmed().left(37))) << f->TextNom->toPlainText().toStdString();
    EXPECT_EQ(w->DatMovvCtl->Recordset()->Value("RIFOF").toInt(), 2);
    f->MaskEdBox3->selectAll();
    QTest::keyClicks(f->MaskEdBox3, "99");  // no such order
    f->LasciaRiferimento();
    EXPECT_TRUE(f->MaskEdBox10->text().trimmed().isEmpty());
    EXPECT_TRUE(f->TextNom->toPlainText().isEmpty());
  };
  bo->Click();
  EXPECT_FALSE(CollForm.Contains("Tremilaventi"));
  // A description row says so.
  riga(trasporto);
  gioca = [&](frmDetRigBO* f) { EXPECT_FALSE(f->Label4->isHidden()); };
  bo->Click();
  // Browsed on one of several workstations: shown only.
  w->SSTab1->SetTab(0);
  CnfNnTerm = 2;
  db::Recordset& rs = *w->DatMovCtl->Recordset();
  rs.MoveFirst();
  rs.Find("NUMERO_DOC = 2");
  w->SSTab1->SetTab(1);
  ASSERT_FALSE(w->Modificabile());
  riga(tubo);
  gioca = [&](frmDetRigBO* f) {
    EXPECT_FALSE(f->MaskEdBox3->isEnabled());
    EXPECT_FALSE(f->Command1->isEnabled());
  };
  bo->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(viste, 3);
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(RigheCommesseTest, ALabourTypeKeepsItsNumberAndItsCostThroughTheSheet) {
  // Centre 7 names no first type; centre 8 no second one.
  cn->execute("INSERT INTO articoli.tbCC (CODICE, DESCRIZION, UNITA_MIS1, TIPOLAV1, COSTOL1, TIPOLAV2, COSTOL2, TIPOLAV3, COSTOL3, "
              "TIPOLAV4, COSTOL4) VALUES (7, 'ROBOT A', 'ORE', NULL, 11, 'MIG', 50, '  ', 99, 'ROBOT', 70), "
              "(8, 'ROBOT B', 'ORE', 'TAGLIO', 30, '', 99, 'MIG', 40, 'ROBOT', 75)");
  ASSERT_TRUE(apri());
  scheda(4);
  // The centre, the entry chosen in the types' list (-1: left as the sheet shows it),
  // and what the row gets.
  const struct {
    int centro, voce;
    int numlav;
    double costo;
    const char* descrizione;
    int tipi;
  } casi[] = {{7, -1, 2, 50, "ROBOT A", 2}, {7, 1, 4, 70, "ROBOT", 2}, {8, 2, 4, 75, "ROBOT", 3}, {8, 1, 3, 40, "MIG", 3}};
  for (const auto& c : casi) {
    int voci = 0;
    SetModalHook([&](QDialog* d) {
      if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
        scegliInLista(p, "CODICE", c.centro);
        return;
      }
      auto* s = qobject_cast<frmComm1*>(d);
      ASSERT_TRUE(s);
      attiva(s);
      QTest::keyClick(s, Qt::Key_F3);
      voci = s->Combo1->count();
      if (c.voce >= 0) {
        s->Combo1->setCurrentIndex(c.voce);
        emit s->Combo1->activated(c.voce);
      }
      s->MaskEdBox2->setFocus();
      s->MaskEdBox2->selectAll();
      QTest::keyClicks(s->MaskEdBox2, "2");
      QTest::keyClick(s->MaskEdBox2, Qt::Key_Tab);
      QApplication::processEvents();
      QTest::keyClick(s, Qt::Key_F2);
    });
    QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
    SetModalHook(nullptr);
    EXPECT_EQ(voci, c.tipi) << c.centro << "/" << c.voce;
    const db::Result r = cn->execute("SELECT NUMLAV, PREZZ_ACQU, DESCRIZION, PREZZ_VEND FROM commesse.tbComm26 WHERE NUMERO_DOC = 4 "
                                     "AND CODCENTRO = $1 ORDER BY SQZ DESC LIMIT 1",
                                     {c.centro});
    ASSERT_EQ(r.rows(), 1) << c.centro << "/" << c.voce;
    EXPECT_EQ(r.value(0, 0).toInt(), c.numlav) << c.centro << "/" << c.voce;
    EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), c.costo) << c.centro << "/" << c.voce;
    EXPECT_EQ(r.text(0, 2), QString(c.descrizione)) << c.centro << "/" << c.voce;
    EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 2 * c.costo) << c.centro << "/" << c.voce;
  }
  // The customer's mark-up at centre 7 does not stay when centre 8 is chosen after it
  // on the same sheet.
  const qlonglong cliente = valore("SELECT CODICE_CF FROM tbCom26 WHERE NUMERO_DOC = 4").toLongLong();
  cn->execute("INSERT INTO articoli.tbCCSc (CODICE, CODICE_CF, SCON_RICAR) VALUES (7, $1, 10)", {cliente});
  QList<int> centri{7, 8};
  QString ricarico7;
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
      scegliInLista(p, "CODICE", centri.takeFirst());
      return;
    }
    auto* s = qobject_cast<frmComm1*>(d);
    ASSERT_TRUE(s);
    attiva(s);
    QTest::keyClick(s, Qt::Key_F3);
    ricarico7 = s->Text2->Tag;
    QTest::keyClick(s, Qt::Key_F3);
    s->MaskEdBox2->SetText("2");
    QTest::keyClick(s, Qt::Key_F2);
  });
  QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
  SetModalHook(nullptr);
  EXPECT_EQ(ricarico7, QString("10"));
  const db::Result r = cn->execute("SELECT SCON_RICAR, PREZZ_VEND FROM commesse.tbComm26 WHERE NUMERO_DOC = 4 AND CODCENTRO = 8 "
                                   "ORDER BY SQZ DESC LIMIT 1");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 0);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 60);  // 2 hours at 30, no mark-up
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(RigheCommesseTest, TheWorkingSheetWithEachOperatorsCostAndAZeroCostAcceptedMarksTheTotals) {
  ASSERT_TRUE(apri());
  scheda(4);
  // The rows the working sheet writes here, not the job order's own working rows.
  const qlonglong ultima = valore("SELECT max(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 4").toLongLong();
  ASSERT_FALSE(w->RicalcoloSegnato());
  // "Costo Operatore": operators 3 (27.00) and 1 (28.50), each row at its own cost.
  int operatore = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
      if (p->Tag == "Operatori (Produzione)")
        scegliInLista(p, "CODICE", operatore++ == 0 ? 3 : 1);
      else
        scegliInLista(p, "CODICE", 3);
      return;
    }
    auto* s = qobject_cast<frmComm1*>(d);
    ASSERT_TRUE(s);
    attiva(s);
    QTest::keyClick(s, Qt::Key_F3);
    s->Option2->click();
    QTest::keyClick(s, Qt::Key_F4);
    QTest::keyClick(s, Qt::Key_F4);
    ASSERT_EQ(s->FGridFA->rowCount(), 2);
    s->MaskEdBox2->setFocus();
    s->MaskEdBox2->selectAll();
    QTest::keyClicks(s->MaskEdBox2, "2");
    QTest::keyClick(s->MaskEdBox2, Qt::Key_Tab);
    QApplication::processEvents();
    QTest::keyClick(s, Qt::Key_F2);
  });
  QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
  SetModalHook(nullptr);
  TipoCostoComm = 0;
  const db::Result r = cn->execute("SELECT CODICE_OPER, PREZZ_ACQU, PREZZ_VEND FROM commesse.tbComm26 WHERE NUMERO_DOC = 4 "
                                   "AND TIPO = 'L' AND SQZ > $1 ORDER BY SQZ", {ultima});
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.value(0, 0).toInt(), 3);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 27);
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 54);
  EXPECT_EQ(r.value(1, 0).toInt(), 1);
  EXPECT_DOUBLE_EQ(r.value(1, 1).toDouble(), 28.5);
  EXPECT_DOUBLE_EQ(r.value(1, 2).toDouble(), 57);
  // The working rows alone mark the totals.
  EXPECT_TRUE(w->RicalcoloSegnato());

  // A zero cost is asked about; Yes writes the row as it is.
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
      scegliInLista(p, "CODICE", 6);
      return;
    }
    auto* s = qobject_cast<frmComm1*>(d);
    ASSERT_TRUE(s);
    attiva(s);
    QTest::keyClick(s, Qt::Key_F3);
    s->MaskEdBox4->SetText("0");
    s->MaskEdBox2->SetText("1");
    boxes->answer(vbYes, DizionMsg(248));
    QTest::keyClick(s, Qt::Key_F2);
  });
  QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
  SetModalHook(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4 AND CODCENTRO = 6 AND PREZZ_ACQU = 0").toInt(), 1);
}

TEST_F(RigheCommesseTest, TheCellEditTheVatButtonAndALongDescription) {
  ASSERT_TRUE(apri());
  scheda(4);
  DataGrid* g = w->GridMovv;
  const qlonglong collaudo = valore("SELECT SQZ FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO = 'V'").toLongLong();
  riga(collaudo);
  const int r = w->DatMovvCtl->Recordset()->AbsolutePosition() - 1;
  // While a cell is edited the list tab, the bars and "Evasione" wait; after it, they
  // are back.
  Tool* evasione = w->ActiveBar22->Bands("Principale")->Tools("Evasione");
  ASSERT_TRUE(evasione->Enabled());
  const auto utilizzabili = [&] {
    QVector<bool> u{w->SSTab1->isTabEnabled(0), evasione->Enabled()};
    for (ActiveBar* b : {w->ActiveBarPP, w->ActiveBar21, w->ActiveBar23}) u << b->Bands("Principale")->toolBar(nullptr)->isEnabled();
    return u;
  };
  const QModelIndex i = g->model()->index(r, commesse::cDescrizione);
  g->setFocus();
  g->setCurrentIndex(i);
  g->edit(i);
  QApplication::processEvents();
  auto* e = g->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(e);
  EXPECT_EQ(utilizzabili(), QVector<bool>(5, false)) << "list tab, Evasione, rows bar, satellites, production bar";
  // A description longer than a row keeps sounds at each character past it.
  int bip = 0;
  w->Bip = [&] { ++bip; };
  e->selectAll();
  QTest::keyClicks(e, QString(50, 'D'));
  EXPECT_EQ(bip, 0);
  QTest::keyClicks(e, "EF");
  EXPECT_EQ(bip, 2);
  QTest::keyClick(e, Qt::Key_Return);
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
  EXPECT_EQ(utilizzabili(), QVector<bool>(5, true)) << "list tab, Evasione, rows bar, satellites, production bar";
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbComm26 WHERE SQZ = $1", {collaudo}).toString(), QString(50, 'D'));

  // The VAT button: another rate for the row, its total with VAT again, the totals marked.
  w->CalcTot();
  ASSERT_FALSE(w->RicalcoloSegnato());
  const db::Result prima = cn->execute("SELECT ALIQCOD, PREZZ_VEND FROM commesse.tbComm26 WHERE SQZ = $1", {collaudo});
  QVariant codice;
  double aliquota = 0;
  SetModalHook([&](QDialog* d) {
    auto* p = qobject_cast<frmSeekXXX*>(d);
    ASSERT_TRUE(p);
    db::Recordset& l = *p->DatXXX->Recordset();
    for (l.MoveFirst(); !l.Eof(); l.MoveNext())
      if (l.Value("CODICE_IVA").toString() != prima.text(0, 0) && l.Value("PERC_IVA").toDouble() > 0) break;
    ASSERT_FALSE(l.Eof());
    codice = l.Value("CODICE_IVA");
    aliquota = l.Value("PERC_IVA").toDouble();
    p->Conferma();
  });
  riga(collaudo);
  w->BottoneIva();
  SetModalHook(nullptr);
  QApplication::processEvents();
  const db::Result dopo = cn->execute("SELECT ALIQCOD, CODICE_IVA, PREZZ_IVATO FROM commesse.tbComm26 WHERE SQZ = $1", {collaudo});
  EXPECT_EQ(dopo.text(0, 0), codice.toString());
  EXPECT_DOUBLE_EQ(dopo.value(0, 1).toDouble(), aliquota);
  EXPECT_NEAR(dopo.value(0, 2).toDouble(), prima.value(0, 1).toDouble() * (1 + aliquota / 100), 0.005);
  EXPECT_TRUE(w->RicalcoloSegnato());
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(RigheCommesseTest, TheServiceUserIsAskedBeforeTheListedJobOrdersAreRecomputed) {
  UtService = true;
  // Job order 4's totals are stale.
  cn->execute("UPDATE commesse.tbCom26 SET TOTXXX = 1 WHERE NUMERO_DOC = 4");
  ASSERT_TRUE(apri());
  Tool* calcola = w->ActiveBar22->Bands("Principale")->Tools("Calcola");
  const auto totale = [&] { return valore("SELECT TOTXXX FROM tbCom26 WHERE NUMERO_DOC = 4").toDouble(); };
  // No to any of the three questions: the sums only.
  const QList<QList<int>> rifiuti{{vbNo}, {vbYes, vbNo}, {vbYes, vbYes, vbNo}};
  for (const QList<int>& risposte : rifiuti) {
    const int domande[] = {702, 35, 531};
    for (int k = 0; k < risposte.size(); ++k) boxes->answer(risposte[k], DizionMsg(domande[k]));
    boxes->answer(vbOK, DizionMsg(667));
    calcola->Click();
    EXPECT_EQ(boxes->pending(), 0) << risposte.size();
    EXPECT_DOUBLE_EQ(totale(), 1) << risposte.size();
  }
  // Yes to all three: every job order priced and totalled again first.
  boxes->answer(vbYes, DizionMsg(702));
  boxes->answer(vbYes, DizionMsg(35));
  boxes->answer(vbYes, DizionMsg(531));
  boxes->answer(vbOK, DizionMsg(667));
  calcola->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_NEAR(totale(), somma("SELECT sum(PREZZ_VEND) FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO <> 'L' AND ESCL = 0"), 0.005);
  EXPECT_GT(totale(), 1);
}

}  // namespace

// The customer chosen on the card gives it its VAT code (a second code at 22 %), not yet
// saved: the working sheet's rows take it as the line entry's rows do, and the invoice
// made of the job order has one VAT code for its one rate, a code of the VAT table.
TEST_F(RigheCommesseTest, TheWorkingRowsTakeTheVatOfTheCardAsItIsEditedAndItsInvoiceOneCodePerRate) {
  const int codice =
      cn->execute("INSERT INTO varie.tbAlqIva (TIPO, PERC_IVA, PERC_IND) VALUES ('IVA 22% SCISSIONE PAGAMENTI', 22, 0) RETURNING CODICE_IVA")
          .value(0, 0)
          .toInt();
  ASSERT_NE(codice, 1);
  cn->execute("UPDATE clienti.tbClienti SET ALIQCOD = $1, ALIQIVA = 'IVA 22% SCISSIONE PAGAMENTI', PERC_IVA = 22, PERC_IND = 0 "
              "WHERE CODICEPLUS = 'C002'",
              {codice});
  // Job order 4, emptied, as the company's default code 1 made it.
  cn->execute("DELETE FROM commesse.tbComm26 WHERE NUMERO_DOC = 4");
  cn->execute("UPDATE commesse.tbCom26 SET ALIQCOD = 1, ALIQIVA = 'IVA 22%', PERC_IVA = 22, PERC_IND = 0 WHERE NUMERO_DOC = 4");
  const qlonglong cliente = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE CODICEPLUS = 'C002'").toLongLong();
  ASSERT_TRUE(apri());
  scheda(4);
  // F3 to the customer's page, F3 again: the customer chosen.
  QTest::keyClick(w, Qt::Key_F3);
  SetModalHook([&](QDialog* d) {
    auto* p = qobject_cast<frmSeekCF*>(d);
    ASSERT_TRUE(p);
    p->MaskEdBox1->setText(QString::number(cliente));
    p->Conferma();
  });
  QTest::keyClick(w, Qt::Key_F3);
  SetModalHook(nullptr);
  ASSERT_EQ(w->DatMovCtl->Recordset()->Value("ALIQCOD").toInt(), codice);
  ASSERT_EQ(valore("SELECT ALIQCOD FROM tbCom26 WHERE NUMERO_DOC = 4").toInt(), 1);
  w->SSTab2->SetTab(0);
  // Shift+F2: two hours of welding; F2: an article.
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
      scegliInLista(p, "CODICE", 3);
      return;
    }
    auto* s = qobject_cast<frmComm1*>(d);
    ASSERT_TRUE(s);
    attiva(s);
    QTest::keyClick(s, Qt::Key_F3);
    s->MaskEdBox2->setFocus();
    s->MaskEdBox2->selectAll();
    QTest::keyClicks(s->MaskEdBox2, "2");
    QTest::keyClick(s->MaskEdBox2, Qt::Key_Tab);
    QApplication::processEvents();
    QTest::keyClick(s, Qt::Key_F2);
  });
  QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
  SetModalHook(nullptr);
  articolo("MP-TUBO-40X40", "5");
  const db::Result righe = cn->execute("SELECT TIPO, ALIQCOD, CODICE_IVA FROM commesse.tbComm26 WHERE NUMERO_DOC = 4 ORDER BY SQZ");
  ASSERT_EQ(righe.rows(), 2);
  for (int i = 0; i < righe.rows(); ++i) {
    EXPECT_EQ(righe.value(i, 1).toInt(), codice) << righe.text(i, 0).toStdString();
    EXPECT_DOUBLE_EQ(righe.value(i, 2).toDouble(), 22) << righe.text(i, 0).toStdString();
  }
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_EQ(w->SSTab1->Tab(), 0);

  RichiestaEvasComm r;
  r.numeroDoc = 4;
  r.chiamante = "Gestione Commesse";
  r.opzione = 2;
  r.data = r.dataReg = "150326";
  r.righe = true;
  EsitoEvasComm out;
  {
    auto c = connect("ARTICOLI");
    ASSERT_EQ(EvasComm(*c, ContestoDaGlobali(), r, out), 0) << (out.avvisi.join(" ") + out.errore.errore.description()).toStdString();
  }
  const QString fattura = "FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1 AND PREZZ_VEND <> 0";
  ASSERT_EQ(valore("SELECT count(*) " + fattura, {out.numeroDoc}).toInt(), 2);
  EXPECT_EQ(valore("SELECT count(*) FROM (SELECT CODICE_IVA " + fattura + " GROUP BY CODICE_IVA HAVING count(DISTINCT ALIQCOD) > 1) d",
                   {out.numeroDoc}).toInt(),
            0);
  EXPECT_EQ(valore("SELECT count(*) " + fattura + " AND ALIQCOD NOT IN (SELECT CODICE_IVA FROM varie.tbAlqIva)", {out.numeroDoc}).toInt(), 0);
}

// A shop-floor station records time against job order 4 after its totals were written:
// the card shows the totals to be recomputed, and leaving it writes those its rows give.
TEST_F(RigheCommesseTest, TimeRecordedElsewhereMarksTheTotalsAndLeavingTheCardWritesThem) {
  auto c = connect("COMMESSE");
  const ContestoDitta d = ContestoDaGlobali();
  Errore e;
  ASSERT_EQ(commesse::CalcTot(*c, d, commesse::TabelleDi(false, "26"), 4, e), 0);
  // Welding, centre 3 at 48 an hour, from 10:00 to 11:29 and stopped there: 1.5 hours.
  const qlonglong sqz = test::PeriodoTempi(*c, d, 4, 3, 3, "1000", "1129", commesse::ComandoTempi::Sosta);
  ASSERT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbComm26 WHERE SQZ = $1", {sqz}).toDouble(), 72);

  ASSERT_TRUE(apri());
  scheda(4);
  EXPECT_TRUE(w->RicalcoloSegnato());
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_EQ(w->SSTab1->Tab(), 0);
  const double materiali = somma("SELECT sum(PREZZ_VEND) FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO <> 'L' AND ESCL = 0");
  const double lavorazioni = somma("SELECT sum(PREZZ_VEND) FROM tbComm26 WHERE NUMERO_DOC = 4 AND TIPO = 'L' AND ESCL = 0");
  ASSERT_GE(lavorazioni, 72);
  const db::Result h = cn->execute("SELECT TOTXXX, TOTLXXX FROM commesse.tbCom26 WHERE NUMERO_DOC = 4");
  EXPECT_NEAR(h.value(0, 0).toDouble(), materiali, 0.005);
  EXPECT_NEAR(h.value(0, 1).toDouble(), lavorazioni, 0.005);
}

// The keys of the tool tips, where the user's focus is: F2 in the rows grid is the
// line entry ("Articoli (F2)") and Shift+F2 the working sheet, not a cell edit; F4 on
// the list is "Nuova", also with the focus on the year list the window opens with.
TEST_F(RigheCommesseTest, F2InTheRowsGridAndF4OnTheYearListAreTheWindowsKeys) {
  ASSERT_TRUE(apri());
  // F4 where the window puts the focus as it opens, the year list of the main bar.
  QComboBox* anno = nullptr;
  for (QComboBox* c : w->findChildren<QComboBox*>())
    if (c->currentText() == w->ActiveBar22->Bands("Principale")->Tools("Anno")->Text() && c->parentWidget() &&
        qobject_cast<QToolBar*>(c->parentWidget()))
      anno = c;
  ASSERT_TRUE(anno);
  anno->setFocus();
  const int prima = w->DatMovCtl->Recordset()->RecordCount();
  QTest::keyClick(anno, Qt::Key_F4);
  QApplication::processEvents();
  EXPECT_FALSE(anno->view()->isVisible()) << "the year list dropped";
  EXPECT_EQ(w->SSTab1->Tab(), 1) << "F4 made no new job order";
  EXPECT_EQ(valore("SELECT count(*) FROM tbCom26").toInt(), prima + 1);
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_EQ(w->SSTab1->Tab(), 0);

  scheda(4);
  const struct {
    Qt::KeyboardModifiers tasti;
    const char* finestra;
  } casi[] = {{Qt::NoModifier, "frmSeekA"}, {Qt::ShiftModifier, "frmComm1"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.finestra);
    QString aperta;
    SetModalHook([&](QDialog* d) {
      aperta = QString::fromLatin1(d->metaObject()->className());
      d->close();
    });
    const QModelIndex i = w->GridMovv->model()->index(0, commesse::cDescrizione);
    w->GridMovv->setFocus();
    w->GridMovv->setCurrentIndex(i);
    QTest::keyClick(w->GridMovv, Qt::Key_F2, c.tasti);
    QApplication::processEvents();
    SetModalHook(nullptr);
    EXPECT_EQ(aperta, QString::fromLatin1(c.finestra));
    EXPECT_FALSE(w->GridMovv->InModifica()) << "F2 edited the cell";
    if (w->GridMovv->InModifica()) w->GridMovv->CancelEdit();
  }
}

// "Commesse" opened from the menu and F4 pressed at once, where the window put the
// keys: a new job order on its card, and no list dropped.
TEST_F(RigheCommesseTest, F4OnOpeningCommesseMakesANewJobOrder) {
  ASSERT_TRUE(apri());
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
  QWidget* dove = QApplication::focusWidget();
  ASSERT_TRUE(dove);
  ASSERT_TRUE(w->isAncestorOf(dove)) << "the keys are not in the window: " << qPrintable(dove->objectName());
  const int prima = valore("SELECT count(*) FROM tbCom26").toInt();
  QTest::keyClick(dove, Qt::Key_F4);
  QApplication::processEvents();
  for (QComboBox* c : w->findChildren<QComboBox*>()) EXPECT_FALSE(c->view()->isVisible()) << qPrintable(c->objectName()) << " dropped";
  EXPECT_EQ(w->SSTab1->Tab(), 1) << "F4 made no new job order";
  EXPECT_EQ(valore("SELECT count(*) FROM tbCom26").toInt(), prima + 1);
}

// A word typed into a price of a row is refused with its message; the row keeps what
// it had.
TEST_F(RigheCommesseTest, AWordInANumberCellSaysSoAndChangesNothing) {
  ASSERT_TRUE(apri());
  scheda(4);
  const qlonglong sqz = valore("SELECT min(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 4").toLongLong();
  riga(sqz);
  const int r = w->DatMovvCtl->Recordset()->AbsolutePosition() - 1;
  const QString tutte = "SELECT string_agg(concat_ws('/', SQZ, PREZZ_ACQU, PREZZ_VEND), '|' ORDER BY SQZ) FROM tbComm26 WHERE NUMERO_DOC = 4";
  const QString prima = valore(tutte).toString();
  boxes->answer(vbOK, DizionMsg(223));
  cella(r, commesse::cAcquisto, "cinque");
  EXPECT_EQ(boxes->pending(), 0) << "nothing was said";
  EXPECT_EQ(valore(tutte).toString(), prima);
}

// A double click on the fourth row's description opens that row's window; its arrows
// take it to the first row; typed into the grid afterwards, the text goes into the
// row the grid then stands on, and into no other.
TEST_F(RigheCommesseTest, ARowWindowMovingTheRowsLeavesNoCellEditorOnAnotherRow) {
  // Four free rows more, whatever job order 4 holds.
  cn->execute("INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, QUANTITA2, QUANTITA, QUANTITA1, RUN, ESCL) "
              "SELECT 4, 'V', 'R' || n, 'RIGA ' || n, n, n, n, 0, 0 FROM generate_series(1, 4) n");
  ASSERT_TRUE(apri());
  scheda(4);
  const QString tutte =
      "SELECT string_agg(concat_ws('/', SQZ, CODICE, DESCRIZION, QUANTITA2, PREZZ_VEND), '|' ORDER BY SQZ) FROM tbComm26 WHERE NUMERO_DOC = 4";
  w->ElabVis(QStringLiteral("*"));
  QApplication::processEvents();
  const QStringList prima = valore(tutte).toString().split('|');
  db::Recordset& r = *w->DatMovvCtl->Recordset();
  const auto codiceRiga = [&](int i) { return r.ValueAt(i + 1, r.FieldIndex("CODICE")).toString(); };
  const auto sqzRiga = [&](int i) { return r.ValueAt(i + 1, r.FieldIndex("SQZ")).toLongLong(); };
  const QString quarta = codiceRiga(3);
  const qlonglong primaRiga = sqzRiga(0);

  const test::DoppioClic d = test::DoppioClicEScrivi(w->GridMovv, 3, commesse::cDescrizione, "ZZZ", [] {
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
  });
  EXPECT_EQ(d.codiceFinestra, quarta);
  EXPECT_EQ(d.codiceDopo, codiceRiga(0));
  const QStringList dopo = valore(tutte).toString().split('|');
  ASSERT_EQ(dopo.size(), prima.size());
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbComm26 WHERE SQZ = $1", {primaRiga}).toString(), QString("ZZZ"));
  for (int i = 0; i < prima.size(); ++i)
    if (!prima[i].startsWith(QString::number(primaRiga) + "/")) EXPECT_EQ(dopo[i], prima[i]) << i;
  EXPECT_FALSE(d.avvisi.join('\n').contains("commitData")) << d.avvisi.join('\n').toStdString();
}

// The side tools that work on the card's document only are disabled on the list,
// where a click did nothing, and usable on the card.
TEST_F(RigheCommesseTest, TheCardsOwnSideToolsWaitForTheCard) {
  ASSERT_TRUE(apri());
  Band* lato = w->ActiveBar23->Bands("Principale");
  for (const char* t : {"Scheda Prodotto", "Varie"}) EXPECT_FALSE(lato->Tools(t)->Enabled()) << t << " on the list";
  scheda(4);
  for (const char* t : {"Scheda Prodotto", "Varie"}) EXPECT_TRUE(lato->Tools(t)->Enabled()) << t << " on the card";
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_EQ(w->SSTab1->Tab(), 0);
  for (const char* t : {"Scheda Prodotto", "Varie"}) EXPECT_FALSE(lato->Tools(t)->Enabled()) << t << " back on the list";
}

