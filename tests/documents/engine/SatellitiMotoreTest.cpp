// What the header satellites compute without a window: a payment applied to a
// header with its collection charges, the captions file of the custom fields.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/engine/Globals.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "platform/db/Recordset.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

class SatellitiMotoreTest : public MotoreTest {};

TEST_F(SatellitiMotoreTest, APaymentCarriesItsCollectionChargesPerInstalment) {
  // The charge is first brought back to one instalment, then multiplied by the new number: 9 / 3 x
  // 2 = 6, or 2.5 / 1 x 3 = 7.5. Null instalments before count as one, so 3 becomes 6. A payment
  // whose SPESE is 1 brings the charge to 0, except for type 50, which keeps its 9.
  struct Caso {
    const char* nome;
    int tipo;
    QVariant ratePrima;
    int rate, spese;
    double incasso, atteso;
    int messaggio;
  } casi[] = {
      {"three instalments to two, with charges", 6, 3, 2, 2, 9, 6, 539},
      {"to a payment without charges", 6, 3, 2, 1, 9, 0, 98},
      {"a list that stood on no payment", 6, QVariant(), 2, 2, 3, 6, 539},
      {"one instalment before", 6, 1, 3, 2, 2.5, 7.5, 539},
      {"a party master takes the code alone", 50, 3, 2, 1, 9, 9, 98},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset head, pay;
    head.OpenRows({"CODICE_PAG", "TIPO", "INCASSO", "PCPART"}, {23, 25, 1700, 25}, {{1, "VECCHIO", c.incasso, QVariant()}}, "tbMovOC");
    pay.OpenRows({"CODICE_PAG", "TIPO", "NUMERO_RATE", "SPESE", "TP", "PCPART"}, {23, 25, 23, 23, 25, 25},
                 {{7, "NUOVO", c.rate, c.spese, "1", "900100"}}, "tbPagam");
    EXPECT_EQ(ApplicaPagamento(c.tipo, head, c.ratePrima, pay, ContestoDaGlobali()), c.messaggio);
    EXPECT_EQ(head.Value("CODICE_PAG").toInt(), 7);
    EXPECT_EQ(head.Value("TIPO").toString(), QString(c.tipo == 50 ? "VECCHIO" : "NUOVO"));
    EXPECT_DOUBLE_EQ(head.Value("INCASSO").toDouble(), c.atteso);
    // The payment does have a counter-account, but types 6 and 50 must not take it.
    EXPECT_TRUE(head.Value("PCPART").isNull());
  }
  // Receipts also take the payment's counter-account.
  db::Recordset head, pay;
  head.OpenRows({"CODICE_PAG", "TIPO", "INCASSO", "PCPART"}, {23, 25, 1700, 25}, {{1, "VECCHIO", 0, QVariant()}}, "tbMovSC");
  pay.OpenRows({"CODICE_PAG", "TIPO", "NUMERO_RATE", "SPESE", "TP", "PCPART"}, {23, 25, 23, 23, 25, 25},
               {{7, "NUOVO", 1, 1, "1", "900100"}}, "tbPagam");
  // Type 60 is the one that copies PCPART, from the same payment values used above.
  ApplicaPagamento(60, head, 1, pay, ContestoDaGlobali());
  EXPECT_EQ(head.Value("PCPART").toString(), QString("900100"));
}

TEST_F(SatellitiMotoreTest, TheCaptionsFileSkipsItsCommentsAndReadsWindows1252) {
  PathCondiv = "C:\\MORVOW\\CONDIVISA\\";
  PathDitta = "C:\\MORVOW\\DITTE\\DITTA002\\";
  CodIso = "IT";
  // The path joins the shared folder, the last folder of the company's path and the file name. For
  // IT the name has no suffix; US adds -US.
  EXPECT_EQ(PercorsoQuoteOrder(ContestoDaGlobali()), QString("C:\\MORVOW\\CONDIVISA\\DITTA002\\QuoteOrder.ini"));
  CodIso = "US";
  EXPECT_EQ(PercorsoQuoteOrder(ContestoDaGlobali()), QString("C:\\MORVOW\\CONDIVISA\\DITTA002\\QuoteOrder-US.ini"));
  // Byte E0 is the accented a in Windows-1252 and is not valid UTF-8 in this position, so reading
  // the file with the wrong encoding would spoil the first caption.
  writeFile("C:\\MORVOW\\CONDIVISA\\DITTA002\\QuoteOrder.ini", QByteArray("# campi\r\nQuantit\xe0\r\n#altro\r\nCollaudo\r\n"));
  bool ok = false;
  EXPECT_EQ(DidascalieQuoteOrder(local("C:\\MORVOW\\CONDIVISA\\DITTA002\\QuoteOrder.ini"), ok),
            (QStringList{QString::fromUtf8("Quantità"), "Collaudo"}));
  EXPECT_TRUE(ok);
  // ok is still true from the call before, so the reader itself must set it to false when the file
  // is missing.
  DidascalieQuoteOrder(local("C:\\MORVOW\\CONDIVISA\\DITTA002\\Manca.ini"), ok);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace morvo::test
