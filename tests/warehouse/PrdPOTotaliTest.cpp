// The totals, the fulfilled mark and the delivery date of the quote and order window
// as a user works them: a fulfilled order re-opened keeps its prices and totals, rows
// that came only from the line entry leave their totals saved with the head, and a
// new delivery date not carried to the rows moves nothing.
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/forms/Modal.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPOTotaliTest : public test::PrdPOFinestraTest {
 protected:
  void SetUp() override {
    PrdPOFinestraTest::SetUp();
    CnfNnTerm = 1;
  }
  void scheda(frmPrdPO* w, qlonglong doc) {
    w->Testa()->FindKey("NUMERO_DOC", doc);
    ASSERT_FALSE(w->Testa()->Eof());
    w->SSTab1->setCurrentIndex(1);
    eventi();
  }
  // The head totals and, computed apart from the window, what the document's open rows
  // add up to: the taxable, and the VAT of each rate on its taxable.
  struct Totali {
    QVariant imponibile, iva, totale;
    double righe = 0, ivaRighe = 0;
  };
  Totali totali(const char* testa, const char* righe, qlonglong doc) {
    Totali t;
    t.imponibile = mov(QString("SELECT TOTXXX FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {doc});
    t.iva = mov(QString("SELECT TOTIVA FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {doc});
    t.totale = mov(QString("SELECT TOTIND FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {doc});
    const QString aperte = QString("FROM %1 WHERE NUMERO_DOC = $1 AND COALESCE(RUN, 0) = 0 AND COALESCE(ESCL, 0) = 0").arg(righe);
    t.righe = mov("SELECT COALESCE(sum(PREZZ_VEND), 0) " + aperte, {doc}).toDouble();
    t.ivaRighe = mov("SELECT COALESCE(sum(iva), 0) FROM (SELECT round(CAST(sum(PREZZ_VEND) * CODICE_IVA / 100 AS numeric), 2) AS iva " + aperte +
                         " GROUP BY CODICE_IVA) x",
                     {doc})
                     .toDouble();
    return t;
  }
};

// A fulfilled order unticked ("Evaso", Yes to 86 and 625): its rows are to deliver again,
// at the prices they had. The second row has no base price: its 50 pieces were priced
// by typing the net unit price 6,80, as the grid allows; pricing it again from its base
// price would make it 0.
TEST_F(PrdPOTotaliTest, AReopenedOrderKeepsItsPricesAndTotals) {
  CnfMessaggi = true;  // the base price is typed without the question
  CnfOrdEvas = true;   // the list shows the fulfilled documents too
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "CARPENTERIA", true);
  riga(w, "CM-CUSC-6205", "4");
  riga(w, "CM-VITE-M10X40", "50");
  cella(w, 1, 8, "0");
  cella(w, 1, 13, "6,8");
  elenco(w);
  const QString righe = "SELECT string_agg(concat_ws('/', CODICE, QUANTITA2, QUANTITA, PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND), ' ' ORDER BY SQZ) "
                        "FROM tbMovvOC WHERE NUMERO_DOC = $1";
  const QString prezzi = mov(righe, {doc}).toString();
  ASSERT_DOUBLE_EQ(mov("SELECT PREZZ_VEND FROM tbMovvOC WHERE NUMERO_DOC = $1 AND CODICE = 'CM-VITE-M10X40'", {doc}).toDouble(), 50 * 6.8);
  const Totali prima = totali("tbMovOC", "tbMovvOC", doc);
  ASSERT_GT(prima.righe, 340);
  ASSERT_NEAR(prima.imponibile.toDouble(), prima.righe, 0.005);

  // fulfilled by its mark, then re-opened
  scheda(w, doc);
  boxes->answer(vbYes, DizionMsg(3));
  w->CheckEvs->click();
  eventi();
  elenco(w);
  EXPECT_EQ(mov("SELECT RUNDOC FROM tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  scheda(w, doc);
  ASSERT_TRUE(w->CheckEvs->isEnabled());
  boxes->answer(vbYes, DizionMsg(86));
  boxes->answer(vbYes, DizionMsg(625));
  w->CheckEvs->click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  elenco(w);
  EXPECT_EQ(mov("SELECT RUNDOC FROM tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_EQ(mov(righe, {doc}).toString(), prezzi);
  const Totali dopo = totali("tbMovOC", "tbMovvOC", doc);
  EXPECT_NEAR(dopo.righe, prima.righe, 0.005);
  EXPECT_NEAR(dopo.imponibile.toDouble(), dopo.righe, 0.005);
  EXPECT_NEAR(dopo.iva.toDouble(), prima.iva.toDouble(), 0.005);
}

// A supplier order whose rows all came from the line entry (F2): leaving the card saves
// the head's taxable, VAT and total, as the rows give them.
TEST_F(PrdPOTotaliTest, RowsFromTheLineEntryAloneLeaveTheHeadTotalsSaved) {
  frmPrdPO* w = apri("Morvo", "Ordini Fornitore", "Sette");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "INOX CENTER");
  // the line entry asks about quantities under the supplier's reorder lot
  boxes->answer(vbYes, "lotto di riordino");
  riga(w, "CM-CUSC-6205", "4");
  // and about the demo's open order 4 for the same screws
  boxes->answer(vbYes, "ordini aperti allo stesso fornitore");
  boxes->answer(vbYes, "lotto di riordino");
  riga(w, "CM-VITE-M10X40", "100");
  ASSERT_EQ(w->Righe()->RecordCount(), 2);
  elenco(w);
  const Totali t = totali("tbMovOF", "tbMovvOF", doc);
  ASSERT_GT(t.righe, 0);
  ASSERT_FALSE(t.imponibile.isNull());
  ASSERT_FALSE(t.iva.isNull());
  ASSERT_FALSE(t.totale.isNull());
  EXPECT_NEAR(t.imponibile.toDouble(), t.righe, 0.005);
  EXPECT_NEAR(t.iva.toDouble(), t.ivaRighe, 0.005);
  EXPECT_NEAR(t.totale.toDouble(), t.righe + t.ivaRighe, 0.011);
}

// A new delivery date on a customer order: No to question 71 moves neither the rows'
// dates nor the dates of the stock detail the order holds; Yes moves both.
TEST_F(PrdPOTotaliTest, ANewDeliveryDateNotCarriedToTheRowsMovesNothing) {
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "CARPENTERIA", true);
  riga(w, "CM-VITE-M10X40", "10");
  elenco(w);
  const auto date = [&] {
    return mov("SELECT string_agg(COALESCE(DATACONS, '-'), ' ' ORDER BY SQZ) FROM tbMovvOC WHERE NUMERO_DOC = $1", {doc}).toString() + " | " +
           art("SELECT string_agg(COALESCE(to_char(DATA, 'DDMMYY'), '-'), ' ' ORDER BY SQZ1) FROM tbSituaz0 WHERE TIPO = 'C' AND RIFORD = $1",
               {doc})
               .toString();
  };
  ASSERT_GT(art("SELECT count(*) FROM tbSituaz0 WHERE TIPO = 'C' AND RIFORD = $1", {doc}).toInt(), 0) << "the order holds its commitment";
  const QString prima = date();
  ASSERT_FALSE(prima.contains("200426"));
  const auto nuovaData = [&](const QString& testo) {
    scheda(w, doc);
    scrivi(w->MaskEdBox18, testo);
    lascia(w->MaskEdBox18);
    eventi();
  };
  boxes->answer(vbNo, DizionMsg(71));
  nuovaData("20-04-26");
  EXPECT_EQ(boxes->pending(), 0);
  elenco(w);
  EXPECT_EQ(mov("SELECT DATACONS FROM tbMovOC WHERE NUMERO_DOC = $1", {doc}).toString(), "200426");
  EXPECT_EQ(date(), prima);
  boxes->answer(vbYes, DizionMsg(71));
  nuovaData("21-04-26");
  EXPECT_EQ(boxes->pending(), 0);
  elenco(w);
  EXPECT_EQ(date(), "210426 | 210426");
}

}  // namespace
