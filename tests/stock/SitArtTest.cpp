// The situation of an article by date: the user's rows rebuilt from the layers of a
// warehouse, the open order rows of that warehouse and the open launches, shown for
// a period; the rebuild whole or not at all; the window as a user drives it.
#include <QApplication>
#include <QTest>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdSitArt.h"
#include "stock/windows/frmASitArt.h"
#include "tests/stock/SeekATest.h"

namespace morvo::test {
namespace {

class SitArtTest : public SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    if (HasFatalFailure()) return;
    NumUtente = 7;
    AnnoSfx = "24";
    perno = articolo("PERNO", "PERNO 10", 0, {{"SCORTA_MIN", 3}});
    altro = articolo("VITE", "VITE M6");
    for (double q : {10.0, 5.0}) esegui("INSERT INTO tbSituaz (NUMERO, QUANTITA) VALUES ($1, $2)", {qlonglong(perno), q});
    esegui("INSERT INTO tbSituaz2 (NUMERO, QUANTITA) VALUES ($1, 7)", {qlonglong(perno)});
    esegui("INSERT INTO tbSituaz (NUMERO, QUANTITA) VALUES ($1, 99)", {qlonglong(altro)});
  }
  void TearDown() override {
    if (w) {
      w->close();
      delete w.data();
    }
    SeekATest::TearDown();
  }
  // An order head of `kind` ("OF", "OC") dated 15-03-24 with one row; its number.
  int ordine(const char* kind, const QVariant& deposito, int rundoc, const QString& code, double q, const QString& cons,
             int run = 0) {
    const int n = cn->execute(QString("INSERT INTO moviment.tbMov%1 (DATA, DEPOSITO, RUNDOC) VALUES ('150324', $1, $2) "
                                      "RETURNING NUMERO_DOC")
                                  .arg(kind),
                              {deposito, rundoc})
                      .value(0, 0)
                      .toInt();
    esegui(QString("INSERT INTO moviment.tbMovv%1 (NUMERO_DOC, CODICE, QUANTITA, DATACONS, RUN) VALUES ($1, $2, $3, $4, $5)").arg(kind),
           {n, code, q, cons, run});
    return n;
  }
  int lancio(int carcomp, int dist, const QString& code, double q, const QString& cons) {
    const int n = cn->execute("INSERT INTO produz.tbLanc (DATA, CARCOMP) VALUES ('010224', $1) RETURNING CODLANC", {carcomp})
                      .value(0, 0)
                      .toInt();
    esegui("INSERT INTO produz.tbLancc (CODLANC, CODICE, QUANTITA, DATACONS, DIST) VALUES ($1, $2, $3, $4, $5)", {n, code, q, cons, dist});
    return n;
  }
  RichiestaSitArt richiesta(int deposito) {
    RichiestaSitArt r;
    r.utente = NumUtente;
    r.numero = perno;
    r.codice = "PERNO ";
    r.scortaMin = 3;
    r.deposito = deposito;
    r.anno = "24";
    r.testoScorta = "Scorta";
    r.testoGiacenza = "Giacenza";
    r.testoOrdineF = "OF";
    r.testoOrdineC = "OC";
    r.testoLancio = "LANCIO";
    r.testoNumero = "N.";
    r.testoDel = "del";
    return r;
  }
  std::unique_ptr<db::Connection> produz() {
    auto p = std::make_unique<db::Connection>();
    p->open(info("PRODUZ"));
    return p;
  }
  // The rows shown for the period: NOTE, DATACONS and the one quantity.
  QStringList mostrate(db::Connection& p, const QString& primo = "01-01-24", const QString& ultimo = "31-12-24") {
    QVariantList params;
    const db::Result r = p.execute(QuerySitArt(ContestoDaGlobali(), NumUtente, primo, ultimo, params), params);
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) {
      QString q;
      for (const char* c : {"QUANTITA", "ORDINATO", "IMPEGNATO"})
        if (!r.value(i, r.column(c)).isNull()) q += QString("%1=%2").arg(c).arg(r.value(i, r.column(c)).toDouble());
      l << QString("%1|%2|%3").arg(r.value(i, r.column("NOTE")).toString(), r.value(i, r.column("DATACONS")).toString(), q);
    }
    return l;
  }
  long perno = 0, altro = 0;
  QPointer<frmASitArt> w;
};

TEST_F(SitArtTest, TheRowsComeFromTheWarehousesLayersItsOpenOrdersAndTheOpenLaunches) {
  const int of1 = ordine("OF", 0, 0, "PERNO", 4, "150624");
  const int ofNull = ordine("OF", QVariant(), 0, "PERNO", 2, "010724");  // no warehouse: the first
  ordine("OF", 1, 0, "PERNO", 9, "010824");                             // warehouse 2
  ordine("OF", 0, 1, "PERNO", 11, "010824");                            // fulfilled order
  ordine("OF", 0, 0, "PERNO", 12, "010824", 1);                         // fulfilled row
  ordine("OF", 0, 0, "VITE", 13, "010824");                             // another article
  const int oc = ordine("OC", 0, 0, "PERNO", 6, "200524");
  ordine("OC", 0, 0, "PERNO", 1, "");        // blank date: stored, never shown
  ordine("OC", 0, 0, "PERNO", 1, "31x224");  // unreadable date: the same
  ordine("OC", 0, 0, "PERNO", 1, "150625");  // outside the period
  const int l = lancio(0, 1, "PERNO", 8, "100424");
  lancio(1, 1, "PERNO", 14, "100424");  // loaded
  lancio(0, 0, "PERNO", 15, "100424");  // not the product row
  auto p = produz();
  EXPECT_EQ(RicalcolaSitArt(*p, ContestoDaGlobali(), richiesta(1)), 2 + 2 + 4 + 1);
  EXPECT_EQ(mostrate(*p), (QStringList{
                              QString("OF N.%1 del 15-03-24|010724|ORDINATO=2").arg(ofNull),
                              QString("OF N.%1 del 15-03-24|150624|ORDINATO=4").arg(of1),
                              QString("OC N.%1 del 15-03-24|200524|IMPEGNATO=6").arg(oc),
                              QString("LANCIO N.%1 del 01-02-24|100424|QUANTITA=8").arg(l),
                              "Scorta|010124|QUANTITA=3",
                              "Giacenza|010124|QUANTITA=15",
                          }));
  // A period without 1 January leaves the stock rows out.
  EXPECT_EQ(mostrate(*p, "01-06-24", "30-06-24"), QStringList{QString("OF N.%1 del 15-03-24|150624|ORDINATO=4").arg(of1)});
  // Warehouse 2: its layers and orders; the launches whatever the warehouse.
  EXPECT_EQ(RicalcolaSitArt(*p, ContestoDaGlobali(), richiesta(2)), 2 + 1 + 1);
  EXPECT_EQ(mostrate(*p).size(), 4);
  EXPECT_EQ(mostrate(*p).last(), "Giacenza|010124|QUANTITA=7");
  // An article without layers in the warehouse: a stock of 0.
  RichiestaSitArt r = richiesta(1);
  r.numero = articolo("NUOVO", "NUOVO");
  r.codice = "NUOVO";
  RicalcolaSitArt(*p, ContestoDaGlobali(), r);
  EXPECT_EQ(mostrate(*p).last(), "Giacenza|010124|QUANTITA=0");
}

// A row of the user that another workstation holds stops the rebuild: the old rows stay.
TEST_F(SitArtTest, TheRebuildIsWholeOrTheOldRowsStay) {
  auto p = produz();
  RicalcolaSitArt(*p, ContestoDaGlobali(), richiesta(1));
  p->execute("INSERT INTO tbSitArt (NUMEROUT, NOTE, DATACONS, QUANTITA) VALUES (8, 'ALTRO UTENTE', '010124', 1)");
  db::ConnectionInfo i = info("PRODUZ");
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection bianchi;
  bianchi.open(i);
  bianchi.execute("BEGIN");
  bianchi.execute("SELECT * FROM tbSitArt WHERE NUMEROUT = 7 AND NOTE = 'Giacenza' FOR UPDATE");
  ordine("OF", 0, 0, "PERNO", 4, "150624");
  EXPECT_THROW(RicalcolaSitArt(*p, ContestoDaGlobali(), richiesta(1)), MorvoError);
  bianchi.execute("ROLLBACK");
  EXPECT_EQ(mostrate(*p), (QStringList{"Scorta|010124|QUANTITA=3", "Giacenza|010124|QUANTITA=15"}));
  EXPECT_EQ(p->execute("SELECT count(*) FROM tbSitArt WHERE NUMEROUT = 8").value(0, 0).toInt(), 1);
  // Once free, the rebuild replaces them; the other user's rows stay.
  RicalcolaSitArt(*p, ContestoDaGlobali(), richiesta(1));
  EXPECT_EQ(mostrate(*p).size(), 3);
  EXPECT_EQ(p->execute("SELECT count(*) FROM tbSitArt WHERE NUMEROUT = 8").value(0, 0).toInt(), 1);
}

TEST_F(SitArtTest, TheWindowComputesForTheChosenArticleAndWarehouse) {
  ordine("OF", 1, 0, "PERNO", 9, "010824");
  ASSERT_EQ(VisASitArt(main, "Situazione Articolo"), 0);
  w = qobject_cast<frmASitArt*>(CollForm.Find("Situazione Articolo"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->MaskEdBox1->Text(), QString("01-01-24"));
  EXPECT_EQ(w->MaskEdBox2->Text(), QString("31-12-24"));
  // No article: message 672, and another warehouse does nothing.
  boxes->answer(vbOK, DizionMsg(672));
  w->ActiveBar21->FindTool("Principale", "Calcola")->Click();
  Tool* dep = w->ActiveBar21->FindTool("Principale", "Deposito");
  ASSERT_GE(dep->ListCount(), 2);
  dep->Choose(1);
  QApplication::processEvents();
  EXPECT_EQ(w->DatSit->Recordset()->RecordCount(), 0);
  dep->Choose(0);
  // The picker's article, then the warehouse changed: the rows follow at once.
  bool shown = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSeekA*>(d);
    ASSERT_TRUE(f);
    shown = true;
    EXPECT_EQ(f->vrf->Text(), QString("2010"));
    // A pick: OK without a quantity.
    EXPECT_FALSE(f->MaskEdBox1->isEnabled());
    EXPECT_TRUE(f->Cmd1->isEnabled());
    attiva(f);
    digita(f->MaskEdBox6, "PERNO");
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
  });
  w->ActiveBar21->FindTool("Principale", "Selez. Articolo")->Click();
  SetModalHook(nullptr);
  ASSERT_TRUE(shown);
  EXPECT_EQ(w->Text1->Text(), QString("PERNO"));
  EXPECT_EQ(w->Text2->Text(), QString("PERNO 10"));
  EXPECT_EQ(w->Text3->Text(), QString::number(perno));
  EXPECT_EQ(w->Text4->Text(), QString("3"));
  EXPECT_EQ(w->DatSit->Recordset()->RecordCount(), 2);
  dep->Choose(1);
  QApplication::processEvents();
  EXPECT_EQ(w->DatSit->Recordset()->RecordCount(), 3);
  EXPECT_EQ(w->GridSit->CellText(1, 3), QString("9,00").replace(',', DecimalSeparator()));
}

}  // namespace
}  // namespace morvo::test
