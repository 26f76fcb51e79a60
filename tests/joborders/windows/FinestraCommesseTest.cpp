// The job-order window as a user works it: opened from the menu "Commesse" on the
// demo company, a new job order typed on its card, copied into the year before with
// its rows and the copy deleted with everything that hangs on it; two workstations on
// the same card; the refusals that must leave the tables as they were; the captions
// file and the window opened for one customer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTabBar>
#include <QTest>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "joborders/engine/MdComm.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmCommVR.h"
#include "joborders/windows/frmSqlComm.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/dialogs/frmSqlABC.h"
#include "parties/windows/frmClientiSA.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/support/FinestreCommesse.h"
#include "tests/support/Tagli.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"
#include "tests/support/TenutaRighe.h"

using namespace morvo;

namespace {

class FinestraCommesseTest : public test::FinestreCommesse {
 protected:
  void SetUp() override {
    FinestreCommesse::SetUp();
    test::CreaUtenteTest(*cn, "BIANCHI", "bianchi-2026");
    CnfIvaCod = 22;
    PercIva = 22;
    AliqIva = "IVA 22%";
    ValutaNome = "EURO";
    cliente = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE CODICEPLUS = 'C003'").toLongLong();
    nomeCliente = valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbClienti WHERE CODICE = $1", {cliente}).toString();
  }

  // The main window with the job-order tools wired, and "Commesse" clicked.
  frmComm* apri() { return a = FinestreCommesse::apri(); }
  // The second workstation's window, beside the first one's.
  frmComm* apriSeconda() {
    CollForm.Remove("Tremila");
    come("BIANCHI", "PC-MAGAZZINO");
    QString filter;
    ApriComm("C", 0, "Commesse", main, filter, QString());
    b = tieni(qobject_cast<frmComm*>(CollForm.Find("Tremila")));
    return b.data();
  }
  static Tool* tool(frmComm* w, const char* name) { return w->ActiveBar22->Bands("Principale")->Tools(QString::fromUtf8(name)); }
  static void lascia(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
  }
  static void scrivi(QWidget* w, const QString& text) {
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
  }
  // The card of job order `doc` opened to browse, as several workstations open it.
  frmComm* schedaInVisione(long doc) {
    CnfNnTerm = 2;
    frmComm* w = apri();
    if (!w) return nullptr;
    vaiA(w, doc);
    w->SSTab1->SetTab(1);
    return w->SSTab1->Tab() == 1 && !w->LockFlag() ? w : nullptr;
  }
  static void doppioClicScheda(frmComm* w) {
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
  }
  // Chooses the entry of a bar's combo whose text is `text` (the empty one takes the filter off).
  static void scegli(frmComm* w, const char* combo, const QString& text) {
    Tool* t = tool(w, combo);
    for (int i = 0; i < t->ListCount(); ++i)
      if (t->List(i) == text) {
        t->Choose(i);
        return;
      }
    ADD_FAILURE() << combo << " has no " << text.toStdString();
  }
  static long corrente(frmComm* w) { return long(w->DatMovCtl->Recordset()->Value("NUMERO_DOC").toLongLong()); }
  int conta(const QString& sql, const QVariantList& p = {}) const { return valore(sql, p).toInt(); }
  // The rows of every table of a document's family that keeps rows of the job order.
  int dipendenti(const QString& anno, long doc) const {
    int n = 0;
    for (const QString& t : {"tbCom", "tbComm", "tbCostiVari", "tbLista", "tbListaNote", "tbComSosp"})
      if (!valore("SELECT to_regclass($1)::text", {"commesse." + t + anno}).isNull())
        n += conta(QString("SELECT count(*) FROM %1%2 WHERE NUMERO_DOC = $1").arg(t, anno), {qlonglong(doc)});
    return n + conta("SELECT count(*) FROM tbDocc WHERE NUMERO_DOC = $1 AND TIPOSQL = $2", {qlonglong(doc), "C" + anno});
  }

  QPointer<frmComm> a, b;
  qlonglong cliente = 0;
  QString nomeCliente;
};

TEST_F(FinestraCommesseTest, NewJobOrderFromTheMenuThenItsCopyIntoTheYearBeforeAndTheCopysDeletion) {
  frmComm* w = apri();
  ASSERT_TRUE(w);
  EXPECT_FALSE(menu()->Enabled());  // one window of the kind
  EXPECT_EQ(w->TBCom, QString("tbCom26"));
  // The filters list their entries in the user's language, none chosen.
  Tool* stato = tool(w, "Stato");
  ASSERT_GE(stato->ListCount(), 4);
  EXPECT_EQ(stato->List(0), QString("Da Evadere"));
  EXPECT_EQ(stato->ListIndex(), -1);
  EXPECT_EQ(tool(w, "Visto")->List(1), QString("Sì"));
  Tool* gruppo = tool(w, "Gruppo");
  ASSERT_GT(gruppo->ListCount(), 1);
  EXPECT_EQ(gruppo->List(0), QString());
  EXPECT_EQ(w->Combo1->count(), stato->ListCount() - 1);
  const int prima = w->DatMovCtl->Recordset()->RecordCount();
  const int atteso = conta("SELECT max(NUMERO) + 1 FROM tbCom26");

  // F4: a new job order, on its card, locked; until a customer is chosen only the
  // customer button works.
  QTest::keyClick(w, Qt::Key_F4);
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  EXPECT_TRUE(w->LockFlag());
  EXPECT_TRUE(w->Command2->isEnabled());
  for (QWidget* f : QList<QWidget*>{w->MaskEdBox5, w->MaskEdBox92, w->MaskEdBox2, w->CheckEvs, w->Combo1, w->MaskEdBox9})
    EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
  const long doc = long(w->DatMovCtl->Recordset()->Value("NUMERO_DOC").toLongLong());
  // F3 goes to the customer sub-tab, F3 again chooses the customer.
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_EQ(w->SSTab2->Tab(), 1);
  int scelte = 0;
  SetModalHook([&](QDialog* d) {
    auto* p = qobject_cast<frmSeekCF*>(d);
    ASSERT_TRUE(p);
    ++scelte;
    p->MaskEdBox1->setText(QString::number(cliente));
    p->Conferma();
  });
  // The customer has a second address: kept out of this job order.
  boxes->answer(vbNo, "secondo indirizzo");
  QTest::keyClick(w, Qt::Key_F3);
  SetModalHook(nullptr);
  EXPECT_EQ(scelte, 1);
  EXPECT_TRUE(w->MaskEdBox5->isEnabled());
  EXPECT_TRUE(w->Text1->text().startsWith(nomeCliente.trimmed().left(37))) << w->Text1->text().toStdString();
  w->SSTab2->SetTab(0);
  scrivi(w->MaskEdBox5, "TELAIO SALDATO PER PRESSA");
  lascia(w->MaskEdBox5);
  w->MaskEdBox92->setFocus();
  QApplication::processEvents();
  scrivi(w->MaskEdBox92, "300626");
  lascia(w->MaskEdBox92);
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_EQ(w->SSTab1->Tab(), 0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), prima + 1);

  const db::Result h = cn->execute(
      "SELECT NUMERO, EVASO, TIPO_CAUS, ALIQCOD, PERC_IVA, ALIQIVA, VALUTA, OPERATORE, RIFCOMM, CODICE_CF, NOMIN_CF, "
      "DESCRIZIONE, DATACONS, DATA, RUNDOC FROM commesse.tbCom26 WHERE NUMERO_DOC = $1",
      {qlonglong(doc)});
  ASSERT_EQ(h.rows(), 1);
  EXPECT_EQ(h.value(0, 0).toInt(), atteso);
  EXPECT_EQ(h.text(0, 1), ElabLingArtTesto(12, 0));
  EXPECT_EQ(h.text(0, 1), QString("Da Evadere"));
  EXPECT_EQ(h.text(0, 2), QString("P"));
  EXPECT_EQ(h.value(0, 3).toInt(), 1);  // the VAT code of 22%
  EXPECT_EQ(h.value(0, 4).toDouble(), 22);
  EXPECT_EQ(h.text(0, 5), QString("IVA 22%"));
  EXPECT_EQ(h.text(0, 6), QString("EURO"));
  EXPECT_EQ(h.text(0, 7), QString("VERDI"));
  EXPECT_EQ(h.value(0, 8).toLongLong(), doc);
  EXPECT_EQ(h.value(0, 9).toLongLong(), cliente);
  EXPECT_EQ(h.text(0, 10).trimmed(), nomeCliente.trimmed());
  EXPECT_EQ(h.text(0, 11), QString("TELAIO SALDATO PER PRESSA"));
  EXPECT_EQ(h.text(0, 12), QString("300626"));
  EXPECT_EQ(h.text(0, 13), QString("150326"));
  EXPECT_EQ(h.value(0, 14).toInt(), 0);

  // "Duplica" of job order 2 (some rows fulfilled) into 2025, with its rows.
  cn->execute("UPDATE commesse.tbComm26 SET RUN = 1, QUANTITA = 0, STATO = '2', TEMPOCNS = 3 WHERE NUMERO_DOC = 2 AND TIPO <> 'V'");
  vaiA(w, 2);
  tool(w, "Duplica")->Click();
  Tool* dest = tool(w, "Anno Dest.");
  ASSERT_TRUE(dest->Visible());
  EXPECT_FALSE(tool(w, "Anno")->Enabled());
  // Moving on the list by the keys drops the pending copy.
  w->GridMov->setFocus();
  QTest::keyClick(w->GridMov, Qt::Key_Up);
  EXPECT_FALSE(dest->Visible());
  EXPECT_TRUE(tool(w, "Anno")->Enabled());
  vaiA(w, 2);
  tool(w, "Duplica")->Click();
  ASSERT_TRUE(dest->Visible());
  int i25 = -1;
  for (int i = 0; i < dest->ListCount(); ++i)
    if (dest->List(i) == "2025") i25 = i;
  ASSERT_GE(i25, 0);
  dest->SetListIndex(i25);
  const int righe = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2");
  ASSERT_GT(righe, 3);
  boxes->answer(vbYes, DizionMsg(989));
  boxes->answer(vbYes, DizionMsg(670));
  boxes->answer(vbYes, DizionMsg(663));
  boxes->answer(vbOK, DizionMsg(43));
  tool(w, "Duplica")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(dest->Visible());
  const long copia = long(valore("SELECT max(NUMERO_DOC) FROM tbCom25").toLongLong());
  ASSERT_GT(copia, 1);
  EXPECT_EQ(conta("SELECT NUMERO FROM tbCom25 WHERE NUMERO_DOC = $1", {qlonglong(copia)}), copia);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm25 WHERE NUMERO_DOC = $1", {qlonglong(copia)}), righe);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm25 WHERE NUMERO_DOC = $1 AND RUN = 0 AND QUANTITA = QUANTITA2 AND "
                  "QUANTITA1 = QUANTITA2 AND STATO = '0' AND COALESCE(TEMPOCNS, 0) = 0",
                  {qlonglong(copia)}),
            righe);

  // "Cancella" of the copy, with a sundry cost and an attachment: nothing of it stays.
  cn->execute("INSERT INTO commesse.tbCostiVari25 (NUMERO_DOC, DESCRIZION) VALUES ($1, 'TRASFERTA')", {qlonglong(copia)});
  cn->execute("INSERT INTO commesse.tbDocc (TIPOSQL, NUMERO_DOC, PATHH) VALUES ('C25', $1, '')", {qlonglong(copia)});
  ASSERT_GT(dipendenti("25", copia), righe + 1);
  Tool* anno = tool(w, "Anno");
  for (int i = 0; i < anno->ListCount(); ++i)
    if (anno->List(i) == "2025") anno->Choose(i);
  ASSERT_EQ(w->TBCom, QString("tbCom25"));
  vaiA(w, copia);
  // The copy is dated in the working year, and its key in the year's table is that of
  // job order 2, which a launch of this year refers to: the launch blocks it, naming
  // itself, and nothing goes.
  ASSERT_EQ(copia, 2);
  boxes->answer(vbYes, DizionMsg(985));
  boxes->answer(vbOK, DizionMsg(662) + "2)!");
  tool(w, "Cancella")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(dipendenti("25", copia), righe + 3);
  cn->execute("DELETE FROM produz.tbLancc WHERE CODLANC = 2");
  vaiA(w, copia);
  boxes->answer(vbYes, DizionMsg(985));
  tool(w, "Cancella")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(dipendenti("25", copia), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCom25 WHERE NUMERO_DOC = 1"), 1);  // the other one stays
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2"), righe);
}

// The card shown read-only while another workstation saves a row: the double click
// that takes it shows the rows as they are now, not as they were read.
// On an office workstation's screen the window opens as large as its tools: its bars
// whole on the list and on the card, the article codes of the rows whole ("MP-LAM-...").
TEST_F(FinestraCommesseTest, OpensWithItsToolsAndTheRowsCodesWhole) {
  test::PostoDiLavoro(principale());
  QApplication::processEvents();
  frmComm* w = apri();
  ASSERT_TRUE(w);
  QApplication::processEvents();
  EXPECT_EQ(test::Tagli(w), QStringList()) << "list";
  const long doc = valore("SELECT NUMERO_DOC FROM tbComm26 WHERE CODICE LIKE 'MP-LAM-%' ORDER BY NUMERO_DOC LIMIT 1").toLongLong();
  ASSERT_GT(doc, 0);
  vaiA(w, doc);
  w->SSTab1->SetTab(1);
  QApplication::processEvents();
  ASSERT_EQ(w->NumeroScheda(), doc);
  ASSERT_GT(w->DatMovvCtl->Recordset()->RecordCount(), 0);
  EXPECT_EQ(test::Tagli(w), QStringList()) << "card";
}

TEST_F(FinestraCommesseTest, ACardTakenAfterAnotherWorkstationSavedShowsItsRowsAsTheyAre) {
  frmComm* w = schedaInVisione(4);
  ASSERT_TRUE(w);
  db::Recordset& r = *w->DatMovvCtl->Recordset();
  ASSERT_GT(r.RecordCount(), 0);
  const qlonglong sqz = r.ValueAt(1, r.FieldIndex("SQZ")).toLongLong();
  valoreIn("COMMESSE", "UPDATE tbComm26 SET DESCRIZION = 'CAMBIATA DA BIANCHI' WHERE SQZ = $1 RETURNING 1", {sqz});
  doppioClicScheda(w);
  QApplication::processEvents();
  ASSERT_TRUE(w->LockFlag());
  db::Recordset& dopo = *w->DatMovvCtl->Recordset();
  bool vista = false;
  for (int i = 1; i <= dopo.RecordCount(); ++i)
    if (dopo.ValueAt(i, dopo.FieldIndex("SQZ")).toLongLong() == sqz)
      vista = dopo.ValueAt(i, dopo.FieldIndex("DESCRIZION")).toString() == QLatin1String("CAMBIATA DA BIANCHI");
  EXPECT_TRUE(vista) << "the rows are as they were read";
  w->SSTab1->SetTab(0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbComm26 WHERE SQZ = $1", {sqz}).toString(), QString("CAMBIATA DA BIANCHI"));
}

// A double click on the customer's box of "Rif. Cliente" opens its address window:
// read-only on a card opened to browse, editable once the card is taken for editing.
TEST_F(FinestraCommesseTest, TheCustomersBoxOpensItsAddressWindowEditableAsTheCardIs) {
  frmComm* w = schedaInVisione(4);
  ASSERT_TRUE(w);
  w->SSTab2->SetTab(1);
  const struct {
    bool prendi;  // the card taken for editing first
    bool modificabile;
  } casi[] = {{false, false}, {true, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.prendi ? "taken" : "browsed");
    if (c.prendi) doppioClicScheda(w);
    ASSERT_EQ(w->LockFlag(), c.prendi);
    bool vista = false, indirizzo = false;
    SetModalHook([&](QDialog* d) {
      if (auto* f = qobject_cast<frmClientiSA*>(d)) {
        vista = true;
        indirizzo = f->MaskEdBox17->isEnabled();
      }
      d->close();
    });
    QTest::mouseDClick(w->Text1, Qt::LeftButton);
    QApplication::processEvents();
    SetModalHook(nullptr);
    EXPECT_TRUE(vista) << "no address window";
    EXPECT_EQ(indirizzo, c.modificabile) << "the address box";
    EXPECT_FALSE(w->Text1->text().isEmpty()) << "the customer's box shown again";
  }
}

TEST_F(FinestraCommesseTest, TwoWorkstationsOnOneCard) {
  CnfNnTerm = 2;
  frmComm* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, 4);
  w->SSTab1->SetTab(1);
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  // Several workstations: the card opens for browsing, the double click edits.
  EXPECT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_FALSE(w->MaskEdBox5->isEnabled());
  doppioClicScheda(w);
  EXPECT_EQ(w->SSTab1->TabCaption(1), TxtScheda);
  EXPECT_TRUE(w->LockFlag());
  ASSERT_TRUE(w->MaskEdBox5->isEnabled());
  scrivi(w->MaskEdBox5, "FORNITURA RULLIERE ZINCATE");
  lascia(w->MaskEdBox5);

  frmComm* s = apriSeconda();
  ASSERT_TRUE(s);
  vaiA(s, 4);
  s->SSTab1->SetTab(1);
  ASSERT_EQ(s->SSTab1->Tab(), 1);  // browsing another's card is allowed
  EXPECT_EQ(s->SSTab1->TabCaption(1), TxtSchedaDC);
  auto started = std::chrono::steady_clock::now();
  boxes->answer(vbOK, "LoginName: VERDI\nHostName: PC-UFFICIO");
  doppioClicScheda(s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(s->LockFlag());
  EXPECT_EQ(s->SSTab1->TabCaption(1), TxtSchedaDC);
  EXPECT_FALSE(s->MaskEdBox5->isEnabled());
  // Nor may it be deleted meanwhile: refused at once, naming the holder.
  s->SSTab1->SetTab(0);
  ASSERT_EQ(s->SSTab1->Tab(), 0);
  vaiA(s, 4);
  const int righe = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4");
  boxes->answer(vbYes, DizionMsg(985));
  boxes->answer(vbOK, "LoginName: VERDI\nHostName: PC-UFFICIO");
  started = std::chrono::steady_clock::now();
  tool(s, "Cancella")->Click();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCom26 WHERE NUMERO_DOC = 4"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 4"), righe);

  // The first leaves: saved and released; now the second edits and sees the change.
  w->SSTab1->SetTab(0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(valore("SELECT DESCRIZIONE FROM tbCom26 WHERE NUMERO_DOC = 4").toString(), QString("FORNITURA RULLIERE ZINCATE"));
  vaiA(s, 4);
  s->SSTab1->SetTab(1);
  doppioClicScheda(s);
  EXPECT_TRUE(s->LockFlag());
  EXPECT_EQ(s->MaskEdBox5->text(), QString("FORNITURA RULLIERE ZINCATE"));
  s->SSTab1->SetTab(0);

  // Two new job orders at once: the first is still on its new card when the second
  // is made; they get two numbers.
  come("VERDI", "PC-UFFICIO");
  tool(w, "Nuova")->Click();
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  const long primo = long(w->DatMovCtl->Recordset()->Value("NUMERO_DOC").toLongLong());
  tool(s, "Nuova")->Click();
  ASSERT_EQ(s->SSTab1->Tab(), 1);
  const long secondo = long(s->DatMovCtl->Recordset()->Value("NUMERO_DOC").toLongLong());
  EXPECT_NE(primo, secondo);
  EXPECT_EQ(conta("SELECT count(DISTINCT (NUMERO, COALESCE(NUMEROBIS, ''))) FROM tbCom26 WHERE NUMERO_DOC IN ($1, $2)",
                  {qlonglong(primo), qlonglong(secondo)}),
            2);
}

TEST_F(FinestraCommesseTest, OneWorkstationLocksOnEnteringAndARefusedDoneFlagChangesNothing) {
  frmComm* w = apri();
  ASSERT_TRUE(w);
  // Job order 3 is done, its rows fulfilled.
  vaiA(w, 3);
  w->SSTab1->SetTab(1);
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  EXPECT_TRUE(w->LockFlag());
  {
    // Nobody else can take the header's record lock meanwhile.
    auto other = connect("COMMESSE");
    db::Transaction tx(*other);
    EXPECT_THROW(BloccaRighe(*other, other->DefaultDatabase(), "tbCom26", {"NUMERO_DOC"}, "NUMERO_DOC = 3", {}), MorvoError);
  }
  // A done document: only its done box can be changed.
  EXPECT_EQ(w->CheckEvs->Value(), 1);
  EXPECT_TRUE(w->CheckEvs->isEnabled());
  EXPECT_FALSE(w->MaskEdBox5->isEnabled());
  const int fatte = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 3 AND RUN = 1");
  ASSERT_GT(fatte, 0);
  {
    // Another workstation holds one of its rows: clearing the box changes nothing.
    const qlonglong sqz = valore("SELECT min(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 3").toLongLong();
    test::TenutaRighe b(info("COMMESSE"), "tbComm26", "SQZ = $1", {sqz});
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbOK);
    w->CheckEvs->click();
    EXPECT_EQ(boxes->pending(), 0);
  }
  EXPECT_EQ(w->CheckEvs->Value(), 1);
  EXPECT_FALSE(w->MaskEdBox5->isEnabled());
  w->SSTab1->SetTab(0);
  EXPECT_EQ(conta("SELECT RUNDOC FROM tbCom26 WHERE NUMERO_DOC = 3"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 3 AND RUN = 1"), fatte);
  // Now nobody holds them: clearing it reopens the document and its rows.
  vaiA(w, 3);
  w->SSTab1->SetTab(1);
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbYes, DizionMsg(3));
  w->CheckEvs->click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(w->MaskEdBox5->isEnabled());
  w->SSTab1->SetTab(0);
  EXPECT_EQ(conta("SELECT RUNDOC FROM tbCom26 WHERE NUMERO_DOC = 3"), 0);
  EXPECT_EQ(valore("SELECT EVASO FROM tbCom26 WHERE NUMERO_DOC = 3").toString(), QString("Da Evadere"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 3 AND RUN = 0 AND QUANTITA = QUANTITA2"), fatte);
}

TEST_F(FinestraCommesseTest, SeveralWorkstationsClearTheDoneFlagOnlyUnderTheRecordLock) {
  CnfNnTerm = 2;
  frmComm* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, 3);
  w->SSTab1->SetTab(1);
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  EXPECT_FALSE(w->LockFlag());
  ASSERT_TRUE(w->CheckEvs->isEnabled());
  {
    // Another workstation holds job order 3 (done): browsing it, this one cannot
    // clear the flag meanwhile.
    test::TenutaRighe b(info("COMMESSE"), "tbCom26", "NUMERO_DOC = 3", {}, {"NUMERO_DOC"});
    boxes->answer(vbOK, "Database Name: COMMESSE");
    w->CheckEvs->click();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(w->CheckEvs->Value(), 1);
    EXPECT_FALSE(w->LockFlag());
    EXPECT_EQ(conta("SELECT RUNDOC FROM tbCom26 WHERE NUMERO_DOC = 3"), 1);
  }
  // Once it has gone, the click takes the lock and clears it.
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbNo, DizionMsg(3));  // the rows stay as they are
  w->CheckEvs->click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(w->LockFlag());
  EXPECT_TRUE(w->MaskEdBox5->isEnabled());
  w->SSTab1->SetTab(0);
  EXPECT_EQ(conta("SELECT RUNDOC FROM tbCom26 WHERE NUMERO_DOC = 3"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 3 AND RUN = 1"),
            conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 3"));
}

TEST_F(FinestraCommesseTest, CaptionsFileRenamesTheListAndTheCard) {
  writeFile(commesse::PercorsoCommesseConfig(ContestoDaGlobali()),
            "# didascalie della ditta\n"
            "Numero--N. COMMESSA\n"
            "Data--DATA ORDINE\n"
            "Offerta--\n"
            "Stato--STATO DI LAVORAZIONE\n"
            "Descrizione--OGGETTO\n"
            "Cinque--\n"
            "# un commento non conta\n"
            "Ordine--RIF. CLIENTE\n"
            "Sette--\n"
            "Otto--VALORE OTTO\n"
            "senza trattini\n"
            "Dieci--MAI LETTA\n");
  frmComm* w = apri();
  ASSERT_TRUE(w);
  const QVector<GridColumn> cols = w->GridMov->Columns();
  EXPECT_EQ(cols[0].Caption, QString("N. COMMESSA"));
  EXPECT_EQ(w->Label1->text(), QString("N. COMMESSA"));
  EXPECT_EQ(cols[1].Caption, QString("DATA ORDINE"));
  EXPECT_EQ(cols[2].Caption, QString("STATO DI LAV"));  // cut to 12
  EXPECT_EQ(w->Label3->text(), QString("STATO DI LAV"));
  EXPECT_EQ(cols[4].Caption, QString("OGGETTO"));
  EXPECT_EQ(w->Label5->text(), QString("Rif. Ns. Offerta"));  // an empty entry keeps the built-in one
  EXPECT_EQ(w->Label6->text(), QString("RIF. CLIENTE"));
  EXPECT_EQ(CommConfig.value(8), QString("VALORE OTTO"));  // stored, no caption here
  EXPECT_EQ(CommConfig.value(9), QString());                // the line without "--" ended it
}

TEST_F(FinestraCommesseTest, AWindowForOneCustomerGivesItsNewJobOrdersThatCustomer) {
  frmComm* w = apri();
  ASSERT_TRUE(w);
  w->close();
  delete a.data();
  QString filter = QString::number(cliente);
  ApriComm("C", 22, "Commesse", main, filter, QString());
  a = qobject_cast<frmComm*>(CollForm.Find("Tremila"));
  ASSERT_TRUE(a);
  const int suoi = conta("SELECT count(*) FROM tbCom26 WHERE CODICE_CF = $1", {cliente});
  EXPECT_EQ(a->DatMovCtl->Recordset()->RecordCount(), suoi);
  QTest::keyClick(a, Qt::Key_F4);
  ASSERT_EQ(a->SSTab1->Tab(), 1);
  const long doc = long(a->DatMovCtl->Recordset()->Value("NUMERO_DOC").toLongLong());
  // The customer is there at once: the card is editable without choosing one.
  EXPECT_TRUE(a->MaskEdBox5->isEnabled());
  EXPECT_TRUE(a->Text1->text().startsWith(nomeCliente.trimmed().left(37)));
  a->SSTab1->SetTab(0);
  const db::Result h = cn->execute("SELECT CODICE_CF, NOMIN_CF, INDIRIZ_CF FROM commesse.tbCom26 WHERE NUMERO_DOC = $1", {qlonglong(doc)});
  EXPECT_EQ(h.value(0, 0).toLongLong(), cliente);
  EXPECT_EQ(h.text(0, 1).trimmed(), nomeCliente.trimmed());
  EXPECT_EQ(h.text(0, 2), valoreIn("CLIENTI", "SELECT INDIRIZZO FROM tbClienti WHERE CODICE = $1", {cliente}).toString());
  EXPECT_EQ(a->DatMovCtl->Recordset()->RecordCount(), suoi + 1);
  // The window of one customer blocks no menu entry.
  EXPECT_TRUE(menu()->Enabled());
}


TEST_F(FinestraCommesseTest, NewOnAListFilteredAwayFromItOpensItsCard) {
  frmComm* w = apri();
  ASSERT_TRUE(w);
  const int tutte = conta("SELECT count(*) FROM tbCom26");
  // A list narrowed by a quick search, by the state filter or by the search conditions
  // does not hold the new job order: the filters go and its card opens all the same.
  const struct {
    const char* nome;
    std::function<void()> filtra;
  } casi[] = {
      {"quick search", [&] { scrivi(w->MaskEdBox20, "NESSUNA DESCRIZIONE COSI"); }},
      {"state filter", [&] { scegli(w, "Stato", "Evaso"); }},
      {"search conditions", [&] {
         SetModalHook([](QDialog* d) {
           auto* f = qobject_cast<frmSqlComm*>(d);
           ASSERT_TRUE(f);
           f->MaskEdBox1->setText("NESSUN CLIENTE COSI");
           f->ElabCondiz();
         });
         tool(w, "Ricerca")->Click();
         SetModalHook(nullptr);
       }},
  };
  for (const auto& c : casi) {
    c.filtra();
    ASSERT_LT(w->DatMovCtl->Recordset()->RecordCount(), tutte + 0) << c.nome;
    const long prima = long(valore("SELECT max(NUMERO_DOC) FROM tbCom26").toLongLong());
    QTest::keyClick(w, Qt::Key_F4);
    ASSERT_EQ(w->SSTab1->Tab(), 1) << c.nome;
    EXPECT_TRUE(w->LockFlag()) << c.nome;
    const long nuovo = corrente(w);
    EXPECT_GT(nuovo, prima) << c.nome;
    EXPECT_EQ(valore("SELECT max(NUMERO_DOC) FROM tbCom26").toLongLong(), nuovo) << c.nome;
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_EQ(w->SSTab1->Tab(), 0) << c.nome;
    // The key's release lands in the search box the list gives the focus back to: no
    // change of its text, no search.
    QTest::keyRelease(w->MaskEdBox20, Qt::Key_Escape);
    // The list is the year's again, on the new job order, and says so.
    EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), conta("SELECT count(*) FROM tbCom26")) << c.nome;
    EXPECT_EQ(corrente(w), nuovo) << c.nome;
    EXPECT_TRUE(w->MaskEdBox20->text().isEmpty()) << c.nome;
    EXPECT_EQ(tool(w, "Stato")->ListIndex(), -1) << c.nome;
  }
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(FinestraCommesseTest, QuickSearchesWhileTypingOrOnLeavingTheBox) {
  cn->execute("UPDATE commesse.tbCom26 SET NUMEROBIS = 'B' || NUMERO_DOC WHERE NUMERO_DOC IN (2, 4)");
  cn->execute("UPDATE commesse.tbCom26 SET NUMEROBIS = '%X' WHERE NUMERO_DOC = 3");
  for (const bool allUscita : {false, true}) {
    CnfRicTab = allUscita;
    frmComm* w = apri();
    ASSERT_TRUE(w);
    const int tutte = w->DatMovCtl->Recordset()->RecordCount();
    const int carp = conta("SELECT count(*) FROM tbCom26 WHERE DESCRIZIONE ILIKE 'CARP%'");
    ASSERT_GT(carp, 0);
    ASSERT_LT(carp, tutte);
    // The description re-reads the list: at once while typing, or when the box is left.
    scrivi(w->MaskEdBox20, "CARP");
    EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), allUscita ? tutte : carp) << allUscita;
    lascia(w->MaskEdBox20);
    EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), carp) << allUscita;
    scrivi(w->MaskEdBox20, "");
    lascia(w->MaskEdBox20);
    EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), tutte) << allUscita;
    // The code moves the list to the first record whose code begins with the text.
    w->DatMovCtl->Recordset()->MoveFirst();
    scrivi(w->MaskEdBox40, "RIP");
    lascia(w->MaskEdBox40);
    EXPECT_EQ(corrente(w), 3) << allUscita;
    EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), tutte);
    // The suffix: "B4" begins only job order 4's; "4" begins none (it is inside "B4"),
    // and "%" is itself, the start of job order 3's only: the box says so and gives
    // the character back (all of it when searching on leaving).
    scrivi(w->MaskEdBox3, "B4");
    lascia(w->MaskEdBox3);
    EXPECT_EQ(corrente(w), 4) << allUscita;
    scrivi(w->MaskEdBox3, "%");
    lascia(w->MaskEdBox3);
    EXPECT_EQ(corrente(w), 3) << allUscita;
    w->DatMovCtl->Recordset()->MoveFirst();
    const long primo = corrente(w);
    boxes->answer(vbOK, DizionMsg(224));
    scrivi(w->MaskEdBox3, "4");
    lascia(w->MaskEdBox3);
    EXPECT_EQ(boxes->pending(), 0) << allUscita;
    EXPECT_EQ(corrente(w), primo) << allUscita;
    EXPECT_TRUE(w->MaskEdBox3->text().isEmpty()) << allUscita;
    w->close();
    delete a.data();
  }
}

// Numbers and keys part once a copy rolled back (the number given back, the key not):
// the list's "Num.", its search and the card show the job order's number.
TEST_F(FinestraCommesseTest, TheListAndTheCardShowAndSearchTheJobOrdersNumberNotItsKey) {
  const int ultimo = conta("SELECT max(NUMERO) FROM tbCom26");
  cn->execute("UPDATE commesse.tbCom26 SET NUMERO = NUMERO + 1000 WHERE NUMERO_DOC = 4");
  frmComm* w = apri();
  ASSERT_TRUE(w);
  const int numero = 0;
  ASSERT_EQ(w->GridMov->Column(numero).Caption, QString("Num."));
  vaiA(w, 4);
  const QModelIndex cella = w->GridMov->model()->index(w->GridMov->currentIndex().row(), numero);
  EXPECT_EQ(w->GridMov->model()->data(cella, Qt::DisplayRole).toString(), "1004");
  // The number typed finds its job order; the key alone finds none of its own.
  scrivi(w->MaskEdBox19, "1004");
  ASSERT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 1);
  EXPECT_EQ(corrente(w), 4);
  scrivi(w->MaskEdBox19, QString::number(ultimo + 500));
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 0);
  scrivi(w->MaskEdBox19, "1004");
  w->SSTab1->SetTab(1);
  ASSERT_EQ(w->NumeroScheda(), 4);
  EXPECT_EQ(w->MaskEdBox1->text().trimmed(), "1004");
}

TEST_F(FinestraCommesseTest, AWindowWhoseListCannotOpenGoesAndLeavesItsMenuEntry) {
  cn->execute("ALTER TABLE commesse.tbCom26 RENAME TO tbcom26_altrove");
  boxes->answer(vbOK);
  EXPECT_FALSE(apri());
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(CollForm.Contains("Tremila"));
  EXPECT_TRUE(menu()->Enabled());
  // Once the list can be read the same entry opens it.
  cn->execute("ALTER TABLE commesse.tbcom26_altrove RENAME TO tbCom26");
  ASSERT_TRUE(apri());
  EXPECT_FALSE(menu()->Enabled());
  EXPECT_EQ(a->TBCom, QString("tbCom26"));
}

TEST_F(FinestraCommesseTest, TheSundryDataOfAJobOrderAndOfAQuote) {
  // Job order 2: one row fulfilled, one with nothing to deliver.
  const qlonglong fatta = valore("SELECT min(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 2").toLongLong();
  const qlonglong vuota = valore("SELECT max(SQZ) FROM tbComm26 WHERE NUMERO_DOC = 2").toLongLong();
  cn->execute("UPDATE commesse.tbComm26 SET RUN = 1 WHERE SQZ = $1", {fatta});
  cn->execute("UPDATE commesse.tbComm26 SET QUANTITA = 0 WHERE SQZ = $1", {vuota});
  const int aperte = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2 AND RUN = 0 AND QUANTITA > 0");
  ASSERT_GT(aperte, 0);
  frmComm* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  ASSERT_TRUE(w->LockFlag());
  int viste = 0;
  SetModalHook([&](QDialog* d) {
    auto* v = qobject_cast<frmCommVR*>(d);
    ASSERT_TRUE(v);
    ++viste;
    // A job order shows its work dates; all of it may be changed.
    EXPECT_FALSE(v->MaskEdBox93->isHidden());
    EXPECT_FALSE(v->MaskEdBox16->isHidden());
    EXPECT_TRUE(v->MaskEdBox23->isEnabled());
    EXPECT_FALSE(v->MaskEdBox8->isEnabled());  // the operator is the program's
    v->MaskEdBox23->setFocus();
    boxes->answer(vbYes, DizionMsg(71));
    scrivi(v->MaskEdBox23, "100426");
    lascia(v->MaskEdBox23);
    QTest::keyClick(v, Qt::Key_Escape);
  });
  w->ActiveBar23->Bands("Principale")->Tools("Varie")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(viste, 1);
  EXPECT_EQ(boxes->pending(), 0);
  w->SSTab1->SetTab(0);
  // The date reached the header and the open rows with a quantity, no other row.
  EXPECT_EQ(valore("SELECT DATACONS FROM tbCom26 WHERE NUMERO_DOC = 2").toString(), QString("100426"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2 AND DATACONS = '100426'"), aperte);
  EXPECT_NE(valore("SELECT DATACONS FROM tbComm26 WHERE SQZ = $1", {fatta}).toString(), QString("100426"));
  EXPECT_NE(valore("SELECT DATACONS FROM tbComm26 WHERE SQZ = $1", {vuota}).toString(), QString("100426"));

  // Browsed on one of several workstations: shown only.
  CnfNnTerm = 2;
  vaiA(w, 4);
  w->SSTab1->SetTab(1);
  ASSERT_FALSE(w->LockFlag());
  SetModalHook([&](QDialog* d) {
    auto* v = qobject_cast<frmCommVR*>(d);
    ASSERT_TRUE(v);
    ++viste;
    for (QWidget* f : QList<QWidget*>{v->MaskEdBox23, v->MaskEdBox93, v->Check5, v->MaskEdBox12, v->DBCombo5})
      EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    QTest::keyClick(v, Qt::Key_Escape);
  });
  w->ActiveBar23->Bands("Principale")->Tools("Varie")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(viste, 2);
  w->SSTab1->SetTab(0);
  w->close();
  delete a.data();

  // A production quote has no work dates.
  CnfNnTerm = 1;
  main->ActiveBarPrc->Bands("Produzione")->Tools("Preventivi Produz.")->Click();
  QPointer<frmComm> q = qobject_cast<frmComm*>(CollForm.Find("Tremilauno"));
  ASSERT_TRUE(q);
  a = q;
  vaiA(q, 1);
  q->SSTab1->SetTab(1);
  SetModalHook([&](QDialog* d) {
    auto* v = qobject_cast<frmCommVR*>(d);
    ASSERT_TRUE(v);
    ++viste;
    EXPECT_TRUE(v->MaskEdBox93->isHidden());
    EXPECT_TRUE(v->MaskEdBox16->isHidden());
    EXPECT_TRUE(v->Label19->isHidden());
    EXPECT_TRUE(v->MaskEdBox23->isEnabled());
    QTest::keyClick(v, Qt::Key_Escape);
  });
  q->ActiveBar23->Bands("Principale")->Tools("Varie")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(viste, 3);
}

TEST_F(FinestraCommesseTest, SearchConditionsJoinTheBarsFiltersAndACancelChangesNothing) {
  frmComm* w = apri();
  ASSERT_TRUE(w);
  // Job order 3 is done; its customer's name, searched for among the open ones, finds none.
  const QString nome = valore("SELECT NOMIN_CF FROM tbCom26 WHERE NUMERO_DOC = 3").toString().trimmed();
  ASSERT_FALSE(nome.isEmpty());
  const auto cerca = [&](bool conferma) {
    int aperti = 0;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSqlComm*>(d);
      ASSERT_TRUE(f);
      ++aperti;
      EXPECT_TRUE(f->Option3->isEnabled());  // a job order has work dates
      f->MaskEdBox1->setText(nome);
      if (conferma)
        f->ElabCondiz();
      else
        QTest::keyClick(f, Qt::Key_Escape);
    });
    tool(w, "Ricerca")->Click();
    SetModalHook(nullptr);
    EXPECT_EQ(aperti, 1);
  };
  const QString suoi = "SELECT count(*) FROM tbCom26 WHERE NOMIN_CF ILIKE $1 || '%' AND ESCL = 0";
  scegli(w, "Stato", "Da Evadere");
  const int daEvadere = w->DatMovCtl->Recordset()->RecordCount();
  ASSERT_EQ(daEvadere, conta("SELECT count(*) FROM tbCom26 WHERE EVASO = 'Da Evadere'"));
  // Cancelled: the list stays as it was.
  cerca(false);
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), daEvadere);
  cerca(true);
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), conta(suoi + " AND EVASO = 'Da Evadere'", {nome}));
  // Without the state filter the same conditions find the done one too.
  scegli(w, "Stato", "");
  cerca(true);
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), conta(suoi, {nome}));
  EXPECT_GT(conta(suoi, {nome}), conta(suoi + " AND EVASO = 'Da Evadere'", {nome}));
  w->close();
  delete a.data();

  // Production quotes have no start or end of works to search by.
  main->ActiveBarPrc->Bands("Produzione")->Tools("Preventivi Produz.")->Click();
  QPointer<frmComm> q = qobject_cast<frmComm*>(CollForm.Find("Tremilauno"));
  ASSERT_TRUE(q);
  a = q;
  const int preventivi = q->DatMovCtl->Recordset()->RecordCount();
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlComm*>(d);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Option3->isEnabled());
    EXPECT_FALSE(f->Option4->isEnabled());
    QTest::keyClick(f, Qt::Key_Escape);
  });
  tool(q, "Ricerca")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(q->DatMovCtl->Recordset()->RecordCount(), preventivi);
}

TEST_F(FinestraCommesseTest, TheCardsRowSearchAndTheRowsVariants) {
  frmComm* w = apri();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  ASSERT_TRUE(w->LockFlag());
  const int righe = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2");
  ASSERT_EQ(w->DatMovvCtl->Recordset()->RecordCount(), righe);
  // "Ricerca" on the card searches the rows: filtered to the description asked.
  int ricerche = 0;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlABC*>(d);
    ASSERT_TRUE(f);
    ++ricerche;
    f->Flag();
    f->MaskEdBox2->setText("SALDATURA");
    f->Conferma();
  });
  tool(w, "Ricerca")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(ricerche, 1);
  EXPECT_EQ(w->DatMovvCtl->Recordset()->RecordCount(), 1);
  EXPECT_EQ(w->DatMovvCtl->Recordset()->Value("DESCRIZION").toString(), QString("SALDATURA TELAIO"));
  // F9: the row's quantities by variant on the same rows, editable on a locked card.
  int varianti = 0;
  const auto f9 = [&](bool editabile) {
    SetModalHook([&](QDialog* d) {
      auto* v = qobject_cast<frmDetRigVxx*>(d);
      ASSERT_TRUE(v);
      ++varianti;
      EXPECT_EQ(v->DatMovv->Recordset(), w->DatMovvCtl->Recordset());
      EXPECT_EQ(v->GridMovv->AllowUpdate, editabile);
      EXPECT_EQ(v->MaskEdBox1->isEnabled(), editabile);
    });
    QTest::keyClick(w, Qt::Key_F9);
    SetModalHook(nullptr);
  };
  f9(true);
  EXPECT_EQ(varianti, 1);
  // Back on the card the rows are all there again; browsed, the variants are shown only.
  w->SSTab1->SetTab(0);
  CnfNnTerm = 2;
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  ASSERT_FALSE(w->LockFlag());
  EXPECT_EQ(w->DatMovvCtl->Recordset()->RecordCount(), righe);
  f9(false);
  EXPECT_EQ(varianti, 2);
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
