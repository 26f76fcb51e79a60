// The payment terms, the address block and the delivery-note reference copied into
// documents: the collection costs by instalment, the lines of a party's block, the
// reference of a delivery note in an invoice row.
#include <gtest/gtest.h>

#include "parties/engine/MdDocPagamento.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

constexpr unsigned kText = 25, kDouble = 701, kInt = 3;

class PagamentoDocTest : public test::MorvoTest {};

TEST_F(PagamentoDocTest, APaymentChangeCarriesTheCollectionCostsByInstalment) {
  struct Caso {
    const char* nome;
    QVariant ratePrima;
    int rateNuove, spese;
    double incasso;
    int messaggio;
  };
  const Caso casi[] = {
      {"9.00 from 3 to 2 instalments charged: 6.00", 3, 2, 2, 6, 539},
      {"the same to a payment that charges none: 0", 3, 2, 1, 0, 98},
      {"a list that stood on no payment: 9.00 times 2", QVariant(), 2, 2, 18, 539},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset h;
    h.OpenRows({"CODICE_PAG", "TIPO", "INCASSO"}, {kInt, kText, kDouble}, {{1, QStringLiteral("RIBA 3"), 9.0}}, "tbMovOC");
    h.MoveFirst();
    db::Recordset p;
    p.OpenRows({"CODICE_PAG", "TIPO", "NUMERO_RATE", "SPESE", "PCPART"}, {kInt, kText, kInt, kInt, kText},
               {{4, QStringLiteral("RIBA 2"), c.rateNuove, c.spese, QVariant()}}, "tbPagam");
    p.MoveFirst();
    EXPECT_EQ(CambioPagam("6", h, p, c.ratePrima), c.messaggio);
    EXPECT_EQ(h.Value("CODICE_PAG").toInt(), 4);
    EXPECT_EQ(h.Value("TIPO").toString(), QStringLiteral("RIBA 2"));
    EXPECT_NEAR(h.Value("INCASSO").toDouble(), c.incasso, 1e-9);
  }
}

TEST_F(PagamentoDocTest, TheAddressBlockAndTheDeliveryNoteReference) {
  db::Recordset h;
  h.OpenRows({"NOMIN_CF", "INDIRIZ_CF", "CAP_CF", "LOCALIT_CF", "PROVINC_CF", "NOMIN_CF1", "INDIRIZ_CF1", "CAP_CF1", "LOCALIT_CF1",
              "PROVINC_CF1"},
             {kText, kText, kText, kText, kText, kText, kText, kText, kText, kText},
             {{QStringLiteral("OFFICINE MECCANICHE ROSSI E FIGLI S.P.A."), QStringLiteral("VIA ROMA 1"), QStringLiteral("20100"),
               QStringLiteral("MILANO"), QStringLiteral("MI"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
             "tbMovOC");
  h.MoveFirst();
  EXPECT_EQ(TestoNominativo(ContestoDaGlobali(), h, 37, QString(), "6"),
            QStringLiteral("OFFICINE MECCANICHE ROSSI E FIGLI S.P\r\nVIA ROMA 1\r\n20100 MILANO (MI)"));
  // A second address with nothing in it: its town line stays, empty.
  EXPECT_EQ(TestoNominativo(ContestoDaGlobali(), h, 37, "1", "6"), QString());
  db::Recordset ddt;
  ddt.OpenRows({"NUMERO", "NUMEROBIS", "DATA", "ALIQCOD", "PERC_IVA", "PERC_IND"}, {kInt, kText, kText, kInt, kDouble, kDouble},
               {{125, QStringLiteral("B"), QStringLiteral("100324"), 22, 22.0, 0.0}, {125, QStringLiteral("/B"), QStringLiteral("100324"), 10, 10.0, 0.0}},
               "tbMov24");
  db::Recordset riga;
  riga.OpenRows({"DDT_NUMDOC", "DDT_DATA", "ALIQCOD", "CODICE_IVA", "PERC_IND"}, {kText, kText, kInt, kDouble, kDouble},
                {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}}, "tbMovvFV24");
  riga.MoveFirst();
  ddt.MoveFirst();
  ElabDDTRif(ddt, riga);
  EXPECT_EQ(riga.Value("DDT_NUMDOC").toString(), QStringLiteral("125/B"));
  EXPECT_EQ(riga.Value("ALIQCOD").toInt(), 22);
  // A row that has a VAT code keeps it; a suffix that starts with "/" gives one "/".
  ddt.MoveNext();
  ElabDDTRif(ddt, riga);
  EXPECT_EQ(riga.Value("DDT_NUMDOC").toString(), QStringLiteral("125/B"));
  EXPECT_EQ(riga.Value("ALIQCOD").toInt(), 22);
}

}  // namespace
