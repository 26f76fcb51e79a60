// The confirmation of a supplier condition for a document line, on the rows of a
// supplier order held by a caller window registered under its document key: the
// layer follows the new supplier and price, the line takes the supplier and the
// chosen list, and a refused move writes nothing.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/ConfListino.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/stock/PrezziTest.h"
#include "tests/stock/SeekATest.h"

using namespace morvo;

namespace {

// Checks ConfListino against a supplier order built in the database and mirrored in a caller
// window. SetUp creates the article and the supplier row to choose from, and ordine() then adds
// the document, its stock layer and the window registered for code "7", so it has to run before
// the confirmation. Each test passes a choice made by scelta() and looks at three places: the
// layer through strato(), the stored line through linea() and the window's own rows through
// righe(). The dialog test further down repeats the confirmation with the line-entry dialog as the
// caller.
class ConfListinoTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    art = articolo("TUBO-40X40");
    // The supplier row chosen: list 1 12.00 less 10% = 10.80; list 2 from 100 pieces.
    inserisci("tbArtForn", {{"NUMERO", qlonglong(art)}, {"CODICE_CF", 121}, {"NOMINATIVO", "INOX SRL"}, {"CODICE1", "T40-INOX"},
                            {"PREZZ_LIST", 12.0}, {"SCONTO", 10.0}, {"PREZZ_ACQU", 10.8}, {"ACQ2B", 100}, {"PREZZ_LIS2", 11.0},
                            {"SCONTO2", 0.0}, {"PREZZ_ACQ2", 11.0}, {"NOTE1", "OFF. 12/24"}});
    // Opened only after the insert above, so that the recordset holds the supplier row that
    // scelta() hands on.
    fornitore = std::make_shared<db::Recordset>();
    fornitore->Open("SELECT * FROM tbArtForn", InfoCatalogo("ARTICOLI"));
  }
  void TearDown() override {
    // CollForm was given a bare pointer to the window, so it is emptied before the window is
    // destroyed; the other order would leave it pointing at a deleted object.
    CollForm.Clear();
    chiamante.reset();
    PrezziTest::TearDown();
  }
  // A supplier order of supplier 120 with one line of 5 pieces at 10.00, posted in
  // the layer of supplier 120 at that price; its window registered as "Sette".
  void ordine(long fornitoreRiga = 120) {
    // The generated document number is kept in doc, which ties together the line, the window's two
    // queries and linea().
    doc = admin->execute("INSERT INTO moviment.tbMovOF (DATA, DATACONS, TIPO_CAUS, CLFR_CAUS, RICARSCON, DEPOSITO) "
                         "VALUES ('150324', '300324', 'X', 'F', 0, 0) RETURNING NUMERO_DOC")
              .value(0, 0)
              .toLongLong();
    // The starting figures agree with each other: 5 pieces at 10.00 make the amount of 50.00. Only
    // the line's supplier follows the parameter.
    inserisci("moviment.tbMovvOF", {{"NUMERO_DOC", doc}, {"NUMERO", qlonglong(art)}, {"QUANTITA", 5.0}, {"VALUTA", 1.0},
                                    {"CODICE_CF", qlonglong(fornitoreRiga)}, {"PREZZ_ACQU", 10.0}, {"PREZZ_SCONT", 10.0},
                                    {"PREZZ_VEND", 50.0}, {"CODICE_IVA", 22.0}});
    // The layer belongs to supplier 120 whatever the parameter says, so ordine(121) gives a line
    // whose supplier differs from that of its layer. The key returned is kept for the test that
    // locks this very row.
    vecchio = long(admin->execute("INSERT INTO tbSituaz (NUMERO, ORDINATO, PREZZ_ACQU, VALUTA, CODICE_CF, DATA) "
                                  "VALUES ($1, 5, 10, 1, 120, '2024-01-10') RETURNING SQZ",
                                  {qlonglong(art)})
                       .value(0, 0)
                       .toLongLong());
    chiamante = std::make_unique<test::ChiamanteProva>();
    chiamante->apri("DatMov", "MOVIMENT", QString("SELECT * FROM tbMovOF WHERE NUMERO_DOC = %1").arg(doc));
    chiamante->apri("DatMovv", "MOVIMENT", QString("SELECT * FROM tbMovvOF WHERE NUMERO_DOC = %1 ORDER BY SQZ").arg(doc));
    auto* grid = new DataGrid(chiamante.get(), "GridMovv");
    // The layout of the supplier-order grid: list price 7, discounts 8 to 10, net 12,
    // amount 13, VAT rate 14, amount with VAT 15.
    const char* campi[] = {"CODICE", "DESCRIZION", "UNITA_MIS1", "QUANTITA", "VAR", "VAR1", "CODICE1", "PREZZ_ACQU",
                           "SCON_RICAR", "SCONTO1", "SCONTO2", "VALUTA", "PREZZ_SCONT", "PREZZ_VEND", "CODICE_IVA", "PREZZ_IVATO"};
    QVector<GridColumn> cols;
    // The order of the names fixes the positions, counted from zero: PREZZ_ACQU falls at 7 and
    // PREZZ_IVATO at 15. Inserting a name in the middle would shift all those after it.
    for (const char* c : campi) cols.append(GridColumn::Of(c, c, 800));
    grid->SetColumns(cols);
    grid->SetDataSource(chiamante->DatMovv());
    for (const char* b : {"MaskEdBox5", "MaskEdBox6", "MaskEdBox101", "MaskEdBox100"}) chiamante->casella(b)->setText("0");
    auto* check = new QCheckBox(chiamante.get());
    // The first test finds the box again by this object name.
    check->setObjectName("Check2");
    CollForm.Add(chiamante.get(), "Sette");
  }
  // Asks the table, so it shows what has been stored, whereas righe() shows what the caller window
  // holds.
  QVariant linea(const char* col) { return valore(QString("SELECT %1 FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1").arg(col), {doc}); }
  // A missing layer gives "-" and an emptied one that still exists would give "0", so the tests
  // can tell a removed layer from one with nothing on order.
  QString strato(int fornitoreStrato, double prezzo) {
    const db::Result r = admin->execute("SELECT ORDINATO FROM tbSituaz WHERE NUMERO = $1 AND CODICE_CF = $2 AND PREZZ_ACQU = $3",
                                        {qlonglong(art), fornitoreStrato, prezzo});
    return r.rows() == 0 ? QString("-") : QString::number(r.value(0, 0).toDouble());
  }
  SceltaListino scelta(const QString& lista, bool ricarScon = true) {
    SceltaListino s;
    s.scelto = lista;
    s.RicarScon = ricarScon;
    // The choice only borrows the recordset; the fixture keeps ownership and must outlive the
    // call.
    s.riga = fornitore.get();
    return s;
  }
  db::Recordset& righe() { return *chiamante->DatMovv()->Recordset(); }

  long art = 0, vecchio = 0;
  qlonglong doc = 0;
  std::shared_ptr<db::Recordset> fornitore;
  std::unique_ptr<test::ChiamanteProva> chiamante;
};

TEST_F(ConfListinoTest, TheOrderedQuantityFollowsTheNewSupplierAndTheLineTakesTheList) {
  ordine();
  EXPECT_EQ(ConfListino("7", scelta("1")), 0);
  EXPECT_EQ(strato(120, 10), QString("-"));  // emptied, it goes
  EXPECT_EQ(strato(121, 10.8), QString("5"));
  EXPECT_EQ(linea("CODICE_CF").toInt(), 121);
  EXPECT_DOUBLE_EQ(linea("PREZZ_ORIG").toDouble(), 10.8);
  // The grid's cells of the line: the list with its discounts, the net, the amount.
  db::Recordset& r = righe();
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQU").toDouble(), 12.0);
  EXPECT_DOUBLE_EQ(r.Value("SCON_RICAR").toDouble(), 10.0);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_SCONT").toDouble(), 10.8);
  // 5 pieces at the net price of 10.80 make 54.00, and the line's 22% VAT brings that to 65.88.
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_VEND").toDouble(), 54.0);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_IVATO").toDouble(), 65.88);
  EXPECT_TRUE(chiamante->findChild<QCheckBox*>("Check2")->isChecked());
}

TEST_F(ConfListinoTest, TheLinesOwnSupplierAsksAndNoStillWritesThePrices) {
  // The line already has supplier 121, the one being chosen, and this is what raises the question.
  ordine(121);
  boxes->answer(vbNo, DizionMsg(262));
  EXPECT_EQ(ConfListino("7", scelta("2")), 0);
  EXPECT_EQ(strato(120, 10), QString("5"));  // nothing moved
  EXPECT_EQ(strato(121, 11), QString("-"));
  db::Recordset& r = righe();
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQU").toDouble(), 11.0);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_SCONT").toDouble(), 11.0);
  // A null and a zero both count as an original price that was not written.
  EXPECT_TRUE(linea("PREZZ_ORIG").isNull() || linea("PREZZ_ORIG").toDouble() == 0);
}

TEST_F(ConfListinoTest, TheLastPurchasePriceIsRefusedInDiscountMode) {
  ordine();
  SceltaListino s = scelta("Ultimo Prezzo");
  s.quinto = true;
  s.ultimoPrezzo = Denaro::DaTesto("9.5");
  boxes->answer(vbOK, DizionMsg(261));
  // The refusal still returns 0, as do the locked layer and the caller that is not open, so 0 does
  // not mean that the line was changed.
  EXPECT_EQ(ConfListino("7", s), 0);
  EXPECT_EQ(strato(120, 10), QString("5"));
  EXPECT_EQ(linea("CODICE_CF").toInt(), 120);
  EXPECT_DOUBLE_EQ(righe().Value("PREZZ_SCONT").toDouble(), 10.0);
}

TEST_F(ConfListinoTest, ALayerHeldElsewhereLeavesTheLineAndItsLayerAsTheyWere) {
  ordine();
  db::ConnectionInfo i = InfoCatalogo("ARTICOLI");
  // The second connection carries its own login and workstation name, which is how the message can
  // say who holds the layer.
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  auto bianchi = std::make_shared<db::Connection>();
  bianchi->open(i);
  // The lock is on the layer's key, not on the article's. It has to be obtained, or the checks
  // below would prove nothing about a held layer.
  ASSERT_TRUE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tbsituaz", QString::number(vecchio))));
  boxes->answer(vbOK, "BIANCHI");
  EXPECT_EQ(ConfListino("7", scelta("1")), 0);
  EXPECT_EQ(strato(120, 10), QString("5"));
  EXPECT_EQ(strato(121, 10.8), QString("-"));
  EXPECT_EQ(linea("CODICE_CF").toInt(), 120);
  EXPECT_DOUBLE_EQ(righe().Value("PREZZ_SCONT").toDouble(), 10.0);
}

TEST_F(ConfListinoTest, NothingChosenOrACallerThatIsNotOpenWritesNothing) {
  ordine();
  boxes->answer(vbOK, DizionMsg(259));
  // Here the result is 1: without a chosen list, or without a supplier row, the confirmation stops
  // at its message.
  EXPECT_EQ(ConfListino("7", scelta("")), 1);
  SceltaListino senza = scelta("1");
  senza.riga = nullptr;
  boxes->answer(vbOK, DizionMsg(260));
  EXPECT_EQ(ConfListino("7", senza), 1);
  // The customer-order key holds no window.
  boxes->answer(vbOK);
  EXPECT_EQ(ConfListino("6", scelta("1")), 0);
  EXPECT_EQ(strato(120, 10), QString("5"));
  EXPECT_EQ(linea("CODICE_CF").toInt(), 120);
  EXPECT_EQ(ChiaveConfListino("11"), QString("Due"));
  EXPECT_EQ(ChiaveConfListino("101"), QString("Cento"));
  // A code with no caller window of its own gives an empty key.
  EXPECT_EQ(ChiaveConfListino("14"), QString());
}

// The line-entry dialog as the caller (code 101): the chosen list goes into its price
// and discount boxes, its caption, supplier, supplier's code and notes; nothing is
// written to the document.
class ConfListinoDialogoTest : public test::SeekATest {};

TEST_F(ConfListinoDialogoTest, TheLineEntryDialogTakesTheChosenList) {
  const long tubo = articolo("TUBO-40X40", "TUBO QUADRO 40X40", 10);
  // The two lists have different prices and discounts, so the values 11, 5, 2 and 1 read back
  // below can only come from list 2.
  esegui("INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, PREZZ_LIST, SCONTO, SCONTO200, PREZZ_ACQU, "
         "ACQ2B, PREZZ_LIS2, SCONTO2, SCONTO201, SCONTO205, PREZZ_ACQ2, NOTE1, NOTE2) "
         "VALUES ($1, 121, 'INOX SRL', 'T40-INOX', 12, 10, 0, 10.8, 100, 11, 5, 2, 1, 10.13, 'OFF. 12/24', 'RIF. 7')",
         {qlonglong(tubo)});
  auto riga = std::make_shared<db::Recordset>();
  riga->Open("SELECT * FROM tbArtForn", InfoCatalogo("ARTICOLI"));
  test::ChiamanteProva* doc = documento("Sette", "tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}});
  scegli(doc, "7", [&](frmSeekA* f) {
    SceltaListino s;
    s.scelto = "2";
    s.RicarScon = true;
    s.riga = riga.get();
    // The dialog was opened with code "7" but is addressed as "101", whose key is "Cento". It must
    // still be open at this point, so the call is made inside the callback.
    EXPECT_EQ(ConfListino("101", s), 0);
    const CampiRiga c = f->Campi();
    EXPECT_EQ(c.prezzo.testo(), QString("11"));
    EXPECT_DOUBLE_EQ(c.sconto, 5);
    EXPECT_DOUBLE_EQ(c.sconto2, 2);
    EXPECT_DOUBLE_EQ(c.sconto3, 1);
    EXPECT_TRUE(f->Label2->text().startsWith("(2°) ")) << f->Label2->text().toStdString();
    EXPECT_EQ(f->vrf1->Text().trimmed(), QString("121"));
    EXPECT_EQ(f->vrf3->Text(), QString("T40-INOX"));
    // The two notes of the supplier row are joined by a plus sign.
    EXPECT_EQ(f->vrfdati->Text(), QString("OFF. 12/24+RIF. 7"));
    tasto(Qt::Key_Escape);
  });
  // Esc closed the dialog without posting, so the boxes were filled and no order line exists.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF"), 0);
}

}  // namespace
