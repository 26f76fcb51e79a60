// The sale price proposal on a small fixture: which source wins, step by step.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/windows/MdErr.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "stock/engine/PrezScar.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

// Proposes sale prices with PrezScar and checks which source wins: the party's price rows, the
// article's lists, warehouse layers, group discounts or a fixed price. A test stores an article
// and the competing rows, prepares the line with campiCon, and calls proponi, which reloads the
// article into rs and passes it on. What comes back is read from the line's fields, from scelte
// for the layer choices asked, and from errore for a failure. The last tests call PrezScar2 and
// CalcUM directly to check VAT, unit conversion and rounding.
class PrezScarTest : public test::PrezziTest {
 protected:
  // The proposal on the article as the dialog holds it; the layer choice, when one is
  // asked for, is recorded and leaves the first layer.
  int proponi(long numero, const IngressoPrezzo& in, CampiRiga& campi) {
    rs = riga(numero);
    // Cleared on each call, so a test that looks at errore sees the last proposal and not an
    // earlier failure.
    errore = Errore{};
    return PrezScar(
        *cn, in, *rs, campi,
        [this](std::shared_ptr<db::Recordset> strati, CampiRiga&) {
          // The counts pile up over several proposals, so a test that proposes again clears scelte
          // before checking it.
          scelte.append(strati->RecordCount());
          return true;
        },
        errore);
  }
  Errore errore;  // the failure of the last proposal
  // The fields of a line whose boxes still hold what the line before left.
  static CampiRiga campiCon(double q) {
    CampiRiga c;
    c.quantita = q;
    // A proposal that forgets a field leaves one of these leftovers behind, which the expected
    // values then expose.
    c.prezzo = Denaro::DaTesto("999");
    c.sconto = c.sconto2 = c.sconto3 = 99;
    c.prezziParte = true;
    // 600 is also what a party price row reports, so the telling check is the opposite one: a
    // plain list price has to bring it back to 0 and prezziParte to false.
    c.avvisoPrezzo = 600;
    return c;
  }
  void rigaCliente(long numero, const QString& data1, const QString& data2, const QVariant& qta, double listino,
                   int cliente = 5, int gruppo = 0) {
    // Discounts 5, 2, 1 and category 4 differ from those of the articles in the table test, so the
    // fields show which source was read and not just which price.
    inserisci("tbListP", {{"NUMERO", qlonglong(numero)}, {"CODICE_CF", cliente}, {"CODICE_MRC", gruppo}, {"DATA1", data1},
                          {"DATA2", data2}, {"QUANTITA", qta}, {"LISTINO", listino}, {"SCONTO", 5}, {"SCONTO1", 2},
                          {"SCONTO2", 1}, {"CODICE_CAT", 4}});
  }
  std::shared_ptr<db::Recordset> rs;
  QList<int> scelte;
};

// ---- Party price rows --------------------------------------------------------------

struct RigaP {
  const char* data1;
  // An empty text leaves the row without an end.
  const char* data2;
  std::optional<double> qta;  // nullopt: Null
  double listino;
};
struct CasoP {
  const char* what;
  std::vector<RigaP> rows;
  double q;
  double price;  // 100 = the article's list 1
};

TEST_F(PrezScarTest, ThePartysRowInForceOnTheDocumentDateWinsOverTheList) {
  // Of the rows in force on 150324, the one with the highest minimum that the quantity reaches
  // wins: with minima 0, 10 and 50, q 5 gives 70, q 30 gives 60 and q 60 gives 50. Without a base
  // row, q 5 falls back to the list price 100. A Null minimum counts as 0. Between two base rows
  // the earlier start wins, so 311223 beats 010224 although text order says the reverse.
  const std::vector<CasoP> cases = {
      {"ended only", {{"010124", "290224", 0, 80}}, 1, 100},
      {"ended then open", {{"010123", "311223", 0, 80}, {"010124", "", 0, 90}}, 1, 90},
      {"ending on the date", {{"010124", "150324", 0, 85}}, 1, 85},
      {"ending after the date", {{"010124", "310324", 0, 87}}, 1, 87},
      {"quantity rows, q 5", {{"010124", "", 10, 60}, {"010124", "", 50, 50}}, 5, 100},
      {"quantity rows, q 30", {{"010124", "", 10, 60}, {"010124", "", 50, 50}}, 30, 60},
      {"quantity rows, q 60", {{"010124", "", 10, 60}, {"010124", "", 50, 50}}, 60, 50},
      {"base and quantity rows, q 5", {{"010124", "", 0, 70}, {"010124", "", 10, 60}, {"010124", "", 50, 50}}, 5, 70},
      {"base and quantity rows, q 30", {{"010124", "", 0, 70}, {"010124", "", 10, 60}, {"010124", "", 50, 50}}, 30, 60},
      {"base and quantity rows, q 60", {{"010124", "", 0, 70}, {"010124", "", 10, 60}, {"010124", "", 50, 50}}, 60, 50},
      {"a Null minimum is a base row", {{"010124", "", std::nullopt, 70}, {"010124", "", 10, 60}}, 30, 60},
      {"ended quantity row, open base row, q 20", {{"010123", "311223", 10, 55}, {"010124", "", 0, 70}}, 20, 70},
      {"start dates compare as dates", {{"311223", "", 0, 70}, {"010224", "", 0, 75}}, 1, 70},
      {"a row that starts after the date", {{"010424", "", 0, 40}}, 1, 100},
      {"end dates compare as dates", {{"010124", "010424", 0, 66}}, 1, 66},
  };
  int n = 0;
  for (const CasoP& c : cases) {
    SCOPED_TRACE(c.what);
    // A new article for each case keeps the rows of earlier cases out of the search.
    const long a = articolo(QStringLiteral("P-%1").arg(++n), {{"PREZZ_VEN10", 100}, {"SCONTO10", 10}, {"CODICE_CAT", 2}});
    for (const RigaP& r : c.rows)
      rigaCliente(a, r.data1, r.data2, r.qta ? QVariant(*r.qta) : QVariant(), r.listino);
    CampiRiga f = campiCon(c.q);
    ASSERT_EQ(proponi(a, vendita(), f), 0);
    EXPECT_DOUBLE_EQ(f.prezzo.comeDouble(), c.price);
    // No party row in the table costs 100, so that price identifies the article's list.
    if (c.price == 100) {
      EXPECT_EQ(f.nomeListino, "(1°) " + DizionMsg(1114));
      EXPECT_FALSE(f.prezziParte);
      EXPECT_EQ(f.avvisoPrezzo, 0);
      EXPECT_DOUBLE_EQ(f.sconto, 10);
      EXPECT_EQ(f.categoria.toInt(), 2);
    } else {
      EXPECT_EQ(f.nomeListino, "(1°) " + DizionMsg(1118));
      EXPECT_TRUE(f.prezziParte);
      EXPECT_EQ(f.avvisoPrezzo, 600);
      // A party row is not one of the article's numbered lists, hence 0.
      EXPECT_EQ(f.listinoScelto, 0);
      EXPECT_DOUBLE_EQ(f.sconto, 5);
      EXPECT_DOUBLE_EQ(f.sconto2, 2);
      EXPECT_DOUBLE_EQ(f.sconto3, 1);
      EXPECT_EQ(f.categoria.toInt(), 4);
    }
  }
  EXPECT_TRUE(scelte.isEmpty());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(PrezScarTest, RowsOfThePartysGroupCountOthersAndSimulationsDoNot) {
  const long a = articolo("G-1", {{"PREZZ_VEN10", 100}});
  rigaCliente(a, "010124", "", 0, 40, 6);         // another party
  rigaCliente(a, "010124", "", 0, 30, 0, 8);      // another group
  // Matches the party, the date and the quantity, and is cheaper than the list; SIMUL alone keeps
  // it out.
  admin->execute("INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, LISTINO, SIMUL) VALUES ($1, 5, '010124', 20, 1)",
                 {qlonglong(a)});
  IngressoPrezzo in = vendita();
  // The party's group comes from the document header. The row stored above for group 8 must not
  // match it.
  in.testata.CODICE_MRC = 7;
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("100"));

  // Addressed to group 7 with no party of its own, so it can be found only through the header's
  // group.
  rigaCliente(a, "010124", "", 0, 77, 0, 7);
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("77"));
  // Caller codes 15 and 16 take the party's own rows only; 0, 9 and 60 none.
  for (const char* code : {"15", "16", "9", "60", "0"}) {
    SCOPED_TRACE(code);
    in.codice = code;
    f = campiCon(1);
    ASSERT_EQ(proponi(a, in, f), 0);
    // What replaces 77 depends on the caller code, so the check is limited to the group's row not
    // being used.
    EXPECT_NE(f.prezzo.testo(), QString("77"));
  }
}

TEST_F(PrezScarTest, TheChosenVariantNarrowsThePartysRows) {
  const long a = articolo("V-1", {{"PREZZ_VEN10", 100}});
  // The chosen text is split at the plus sign over VAR and VAR1: BLU finds 63, and ROSSO+XL finds
  // 62 and not the 61 of plain ROSSO.
  admin->execute("INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, LISTINO, VAR, VAR1) VALUES ($1, 5, '010124', 61, 'ROSSO', ''),"
                 " ($1, 5, '010124', 62, 'ROSSO', 'XL'), ($1, 5, '010124', 63, 'BLU', '')",
                 {qlonglong(a)});
  CampiRiga f = campiCon(1);
  f.sceltaVarianti = true;
  f.variantiScelte = "BLU";
  ASSERT_EQ(proponi(a, vendita(), f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("63"));
  f = campiCon(1);
  f.sceltaVarianti = true;
  f.variantiScelte = "ROSSO+XL";
  ASSERT_EQ(proponi(a, vendita(), f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("62"));
  // A quote in the variant text stays a value.
  f = campiCon(1);
  f.sceltaVarianti = true;
  f.variantiScelte = "BL'U";
  ASSERT_EQ(proponi(a, vendita(), f), 0);
  // No row has this variant, so the list price applies. A quote that broke the statement would
  // have shown up as a failed call instead.
  EXPECT_EQ(f.prezzo.testo(), QString("100"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// ---- The article's lists -------------------------------------------------------------

TEST_F(PrezScarTest, QuantityListsMoveTheLineToAHigherList) {
  // PREZZ_VEN10 to PREZZ_VEN13 are lists 1 to 4, and PREZZ_VEN34 is list 0, which is displayed as
  // 10. QTALIST2 to QTALIST4 hold the quantities from which lists 2 to 4 apply.
  const long a = articolo("Q-1", {{"QTALIST2", 10}, {"QTALIST3", 50}, {"QTALIST4", 100}, {"PREZZ_VEN10", 100},
                                  {"PREZZ_VEN11", 90}, {"PREZZ_VEN12", 80}, {"PREZZ_VEN13", 70}, {"PREZZ_VEN34", 50},
                                  {"SCONTO11", 11}, {"SCONTO101", 3}, {"SCONTO111", 1}, {"CODICE_CAT", 2},
                                  {"CODICE_CAT2", 6}, {"VALUTA", 1.1}});
  struct Caso {
    const char* list;
    double q;
    double price;
    int n;
  };
  // The quantity decides over the header's list: 60 reaches 50 but not 100, so list 3 gives 80,
  // and a header on list 3 with 20 pieces ends on list 2 at 90. List 0 stays at 50 whatever the
  // quantity.
  for (const Caso& c : {Caso{"1", 5, 100, 1}, Caso{"1", 20, 90, 2}, Caso{"1", 60, 80, 3}, Caso{"1", 150, 70, 4},
                        Caso{"0", 5, 50, 10}, Caso{"0", 150, 50, 10}, Caso{"3", 20, 90, 2}}) {
    SCOPED_TRACE(QString("list %1, q %2").arg(c.list).arg(c.q).toStdString());
    IngressoPrezzo in = vendita();
    in.testata.PREZZ_LIST = c.list;
    CampiRiga f = campiCon(c.q);
    ASSERT_EQ(proponi(a, in, f), 0);
    EXPECT_DOUBLE_EQ(f.prezzo.comeDouble(), c.price);
    EXPECT_EQ(f.nomeListino, QString("(%1°) ").arg(c.n) + DizionMsg(1114));
    EXPECT_DOUBLE_EQ(f.cambio.toDouble(), 1.1);
    // Only list 2 has discounts and a category of its own here. The other lists show a first
    // discount of 0, not the leftover 99, and the article's general category.
    if (c.n == 2) {
      EXPECT_DOUBLE_EQ(f.sconto, 11);
      EXPECT_DOUBLE_EQ(f.sconto2, 3);
      EXPECT_DOUBLE_EQ(f.sconto3, 1);
      EXPECT_EQ(f.categoria.toInt(), 6);
    } else {
      EXPECT_DOUBLE_EQ(f.sconto, 0);
      EXPECT_EQ(f.categoria.toInt(), 2);
    }
  }
  // No list on the header, and caller code 9: list 1, whatever the quantity.
  IngressoPrezzo in = vendita();
  in.testata.PREZZ_LIST = QVariant();
  CampiRiga f = campiCon(150);
  ASSERT_EQ(proponi(a, in, f), 0);
  // 150 pieces would reach list 4 at 70 if the quantity lists were consulted.
  EXPECT_EQ(f.prezzo.testo(), QString("100"));
  in = vendita();
  in.codice = "9";
  f = campiCon(150);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("100"));
}

TEST_F(PrezScarTest, AHeaderListOutsideZeroToNineProposesNothingOfTheLineBefore) {
  const long a = articolo("L-12", {{"PREZZ_VEN10", 100}, {"SCONTO10", 10}});
  // Two numbers out of range, a text and a fraction: none selects a list. The call still succeeds,
  // and the fields are emptied so that the price 999 of the line before cannot be taken for a
  // proposal.
  for (const char* list : {"12", "-1", "abc", "2.5"}) {
    SCOPED_TRACE(list);
    IngressoPrezzo in = vendita();
    in.testata.PREZZ_LIST = list;
    CampiRiga f = campiCon(1);
    ASSERT_EQ(proponi(a, in, f), 0);
    EXPECT_EQ(f.prezzo.testo(), QString("0"));
    EXPECT_DOUBLE_EQ(f.sconto, 0);
    EXPECT_DOUBLE_EQ(f.sconto2, 0);
    EXPECT_DOUBLE_EQ(f.sconto3, 0);
    EXPECT_EQ(f.cambio.toInt(), 1);  // no rate given: 1
  }
}

TEST_F(PrezScarTest, MarkupModeReadsTheListsMarkupOverTheCost) {
  // Each markup equals the number in its column's name, so a wrong column shows at once: list 0
  // reads RICARICO24, list 7 RICARICO21 and list 3 RICARICO3.
  const long a = articolo("M-1", {{"PREZZ_VEN1", 8}, {"RICARICO24", 24}, {"RICARICO21", 21}, {"RICARICO3", 3},
                                  {"CODICE_CF", 120}, {"VALUTA", 1}});
  struct Caso {
    const char* list;
    double markup;
    int n;
  };
  for (const Caso& c : {Caso{"0", 24, 10}, Caso{"7", 21, 7}, Caso{"3", 3, 3}}) {
    SCOPED_TRACE(c.list);
    IngressoPrezzo in = vendita();
    // Turning ricarScon off selects markup mode: sconto then carries the markup, and the price box
    // carries the cost.
    in.ricarScon = false;
    in.testata.PREZZ_LIST = c.list;
    CampiRiga f = campiCon(1);
    ASSERT_EQ(proponi(a, in, f), 0);
    EXPECT_DOUBLE_EQ(f.sconto, c.markup);
    EXPECT_EQ(f.nomeListino, QString("(%1°) ").arg(c.n) + DizionMsg(1116));
    // No layer: the article's cost and supplier; the price box is not for the user.
    EXPECT_EQ(f.prezzo.testo(), QString("8"));
    // costo is optional; value_or keeps an empty one from throwing and makes the comparison fail
    // instead.
    EXPECT_EQ(f.costo.value_or(Denaro()).testo(), QString("8"));
    EXPECT_EQ(f.fornitore, QString("120"));
    EXPECT_FALSE(f.prezzoModificabile);
  }
  // Cause kind "P" leaves the price box to the user.
  IngressoPrezzo in = vendita();
  in.ricarScon = false;
  in.TIPO_CAUS = "P";
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_TRUE(f.prezzoModificabile);
}

TEST_F(PrezScarTest, LayersGiveTheCostInMarkupModeAndAskOnlyWhenThereIsAChoice) {
  const long a = articolo("S-1", {{"PREZZ_VEN1", 8}, {"RICARICO1", 30}, {"CODICE_CF", 99}});
  IngressoPrezzo in = vendita();
  in.ricarScon = false;
  // One free layer: it is taken.
  strato(a, 5, 7.5, 120, "2024-02-01");
  strato(a, 0, 6, 130, "2024-01-01");  // not free
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  // The first proposal sees one free layer, so its cost 7.5 and supplier 120 replace the article's
  // own 8 and 99, without a question.
  EXPECT_EQ(f.prezzo.testo(), QString("7.5"));
  EXPECT_EQ(f.costo.value_or(Denaro()).testo(), QString("7.5"));
  EXPECT_EQ(f.fornitore, QString("120"));
  EXPECT_DOUBLE_EQ(f.sconto, 30);
  EXPECT_TRUE(scelte.isEmpty());

  // Three free layers: the user chooses among them, oldest first.
  strato(a, 2, 7.0, 121, "2023-12-01");
  strato(a, 3, 7.2, 122, "2024-03-01");
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  // Four layers are stored, but the one with quantity 0 is not offered.
  EXPECT_EQ(scelte, QList<int>{3});

  // A user who may not see purchase prices gets the oldest without being asked.
  scelte.clear();
  in.ditta.NoPrezAcq = true;
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_TRUE(scelte.isEmpty());
  // The layer of 2023-12-01 is the oldest although it was stored third, so the date decides and
  // not the order of insertion.
  EXPECT_EQ(f.prezzo.testo(), QString("7"));
  EXPECT_EQ(f.fornitore, QString("121"));
}

TEST_F(PrezScarTest, DiscountModeWithoutAPendingVariantConsultsNoLayer) {
  const long a = articolo("S-2", {{"PREZZ_VEN10", 100}});
  strato(a, 2, 7.0, 121, "2023-12-01");
  strato(a, 3, 7.2, 122, "2024-03-01");
  rigaCliente(a, "010124", "", 0, 90);
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, vendita(), f), 0);
  EXPECT_TRUE(scelte.isEmpty());
  EXPECT_EQ(f.prezzo.testo(), QString("90"));
  EXPECT_EQ(f.fornitore, QString());
  // A variant still to be chosen asks for the layer, and leaves the price alone.
  IngressoPrezzo in = vendita();
  // This setting leaves the variant to be chosen, which is the reason to look at the layers in
  // discount mode; the price still comes from the party's row.
  in.ditta.CnfVarSet = 2;
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(scelte, QList<int>{2});
  EXPECT_EQ(f.prezzo.testo(), QString("90"));
  // With one layer its variants go into the variant boxes.
  admin->execute("DELETE FROM tbSituaz WHERE PREZZ_ACQU = 7.2");
  // After the delete the layer at 7.0 is the one left, so its variants can be taken without
  // asking.
  admin->execute("UPDATE tbSituaz SET VAR = 'ROSSO', VAR1 = 'XL'");
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.var, QString("ROSSO"));
  EXPECT_EQ(f.var1, QString("XL"));
  EXPECT_EQ(f.prezzo.testo(), QString("90"));
  in.ditta.CnfVarSet = 0;
  f = campiCon(1);
  f.sceltaVarianti = true;
  // With the variant choice in use, the layer's variants go into variantiScelte instead, joined by
  // a plus sign, the same form the party's rows are searched with.
  in.senzaRicercaVariante = true;
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.variantiScelte, QString("ROSSO+XL"));
}

// ---- Group discounts ---------------------------------------------------------------

TEST_F(PrezScarTest, GroupDiscountsReplaceTheListsThePartysOwnBeforeItsGroups) {
  const long a = articolo("D-1", {{"PREZZ_VEN10", 100}, {"SCONTO10", 10}, {"SCONTO100", 4}, {"CODICE_MRC", 3}});
  // CODICE_MRC1 is the party's group and CODICE_MRC the article's. Both must match, so the 40
  // stored for article group 4 does not apply.
  inserisci("tbListGrp", {{"CODICE_MRC1", 7}, {"CODICE_MRC", 3}, {"SCONTO", 20}, {"SCONTO1", 5}, {"SCONTO2", 2}});
  inserisci("tbListGrp", {{"CODICE_MRC1", 7}, {"CODICE_MRC", 4}, {"SCONTO", 40}});  // another article group
  IngressoPrezzo in = vendita();
  in.testata.CODICE_MRC = 7;
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("100"));
  EXPECT_DOUBLE_EQ(f.sconto, 20);
  EXPECT_DOUBLE_EQ(f.sconto2, 5);
  EXPECT_DOUBLE_EQ(f.sconto3, 2);
  // 610 tells that group discounts were applied, 600 that a party price row was, and 0 that
  // neither was. The price itself remains the list's 100.
  EXPECT_EQ(f.avvisoPrezzo, 610);
  EXPECT_TRUE(f.prezziParte);
  EXPECT_EQ(f.nomeListino, "(1°) " + DizionMsg(1118));

  inserisci("tbListGrp", {{"CODICE_CF", 5}, {"CODICE_MRC", 3}, {"SCONTO", 30}});
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_DOUBLE_EQ(f.sconto, 30);
  // The winning row is taken whole: the party's row has no second discount, so the result is 0 and
  // not the 5 of its group's row.
  EXPECT_DOUBLE_EQ(f.sconto2, 0);

  // Markup mode and codes beginning with 0 take none.
  in.codice = "01";
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  // Back to the list's own 10, although both group discount rows are still stored.
  EXPECT_DOUBLE_EQ(f.sconto, 10);
  EXPECT_EQ(f.avvisoPrezzo, 0);

  // A party price row in force leaves the group discounts out.
  in.codice = "2";
  rigaCliente(a, "010124", "", 0, 95);
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("95"));
  // The 5 belongs to the price row; the 30 and 20 of the discount rows are ignored once such a row
  // is in force.
  EXPECT_DOUBLE_EQ(f.sconto, 5);
  EXPECT_EQ(f.avvisoPrezzo, 600);
}

// ---- Fixed and VAT-inclusive prices, factors ----------------------------------------

TEST_F(PrezScarTest, CallerSixtyPricesWithVatOrTheFixedPrice) {
  // The list price with VAT would be 10 x 1.22 = 12.2, so 12.5 can only be the fixed price. It is
  // final, hence the discounts go to 0 instead of the list's 10.
  const long fisso = articolo("F-1", {{"PREZZ_VEN10", 10}, {"SCONTO10", 10}, {"FISSOIVATO", 12.5}, {"PERC_IV1", 22}});
  IngressoPrezzo in = vendita();
  in.codice = "60";
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(fisso, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("12.5"));
  EXPECT_DOUBLE_EQ(f.sconto, 0);
  EXPECT_DOUBLE_EQ(f.sconto2, 0);
  EXPECT_DOUBLE_EQ(f.sconto3, 0);

  // Without a fixed price: the list price with its VAT, rounded to the price
  // decimals; the article's exchange rate comes with it.
  const long iva = articolo("F-2", {{"PREZZ_VEN10", 10.33}, {"PERC_IV1", 22}, {"VALUTA", 1.1}});
  f = campiCon(1);
  ASSERT_EQ(proponi(iva, in, f), 0);
  // 10.33 x 1.22 = 12.6026, which is 12.60 at two decimals and 12.603 at three. testo() drops the
  // closing zero.
  EXPECT_EQ(f.prezzo.testo(), QString("12.6"));
  EXPECT_DOUBLE_EQ(f.cambio.toDouble(), 1.1);
  CnfNumDecD = 3;
  // The setting is changed both in the global and in the copy that `in` already holds, so the two
  // agree.
  in.ditta.CnfNumDecD = 3;
  f = campiCon(1);
  ASSERT_EQ(proponi(iva, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("12.603"));

  // The line totals ask for the VAT only: the fixed price does not apply then.
  Denaro importo = Denaro::DaTesto("10");
  CampiRiga g = campiCon(1);
  rs = riga(fisso);
  Errore errore;
  // Called directly, without the proposal before it: 10 becomes 12.2 although the article has a
  // fixed price, and the discount still at 99 shows that the line's fields were not touched.
  ASSERT_EQ(PrezScar2(*rs, importo, true, true, 2, g, errore), 0);
  EXPECT_EQ(importo.testo(), QString("12.2"));
  EXPECT_DOUBLE_EQ(g.sconto, 99);
}

TEST_F(PrezScarTest, FactorModeTwoPutsTheRowsFactorsIntoTheArticleAndMultipliesTheQuantity) {
  // The three 9s are there to be overwritten, so that a factor which is not stored can be noticed.
  const long a = articolo("X-1", {{"PREZZ_VEN10", 100}, {"VALORE1", 9}, {"VALORE2", 9}, {"PESONETTO", 9}});
  admin->execute("INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, LISTINO, FATMLT1, FATMLT2, FATMLT3)"
                 " VALUES ($1, 5, '010124', 40, 2, NULL, 3)",
                 {qlonglong(a)});
  IngressoPrezzo in = vendita();
  in.ditta.CnfNoFatMlt = 2;
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  // 1 x 2 x 3 = 6: the Null second factor does not take part in the product, but it is still
  // written to VALORE2 and replaces the 9. The query needs coalesce because joining text with NULL
  // gives NULL.
  EXPECT_DOUBLE_EQ(f.quantita, 6);
  EXPECT_EQ(f.prezzo.testo(), QString("40"));
  EXPECT_EQ(valore("SELECT VALORE1 || '/' || coalesce(VALORE2::text, 'null') || '/' || PESONETTO FROM tbArticoli WHERE NUMERO = $1",
                   {qlonglong(a)})
                .toString(),
            QString("2/null/3"));
  // The dialog's row shows the values written.
  EXPECT_DOUBLE_EQ(rs->Value("VALORE1").toDouble(), 2);

  // Another workstation holds the article: nothing is written and the holder is named.
  admin->execute("UPDATE tbArticoli SET VALORE1 = 9, VALORE2 = 9, PESONETTO = 9 WHERE NUMERO = $1", {qlonglong(a)});
  come("BIANCHI", "PC-MAGAZZINO");
  // The lock belongs to this recordset, opened while BIANCHI is the current user, so it must stay
  // alive until the release at the end of the test.
  db::Recordset other;
  other.Open(QString("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(a), InfoCatalogo("ARTICOLI"));
  int mode = 1;
  QString field = "NUMERO";
  bool lock = false;
  ASSERT_EQ(BlockDBAdo(mode, other, field, lock), 0);
  come("ROSSI", "PC-UFFICIO");
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  f = campiCon(1);
  EXPECT_EQ(proponi(a, in, f), -1);
  // The dialog tells the refusal the proposal handed back.
  EXPECT_TRUE(boxes->boxes().isEmpty());
  VisErrore(errore);
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  // The refusal comes before the quantity is multiplied, so the line does not end up with a
  // quantity whose factors were not stored.
  EXPECT_DOUBLE_EQ(f.quantita, 1);
  EXPECT_EQ(valore("SELECT VALORE1 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(a)}).toDouble(), 9.0);

  // While the dialog holds the lock itself, the values only go into its row.
  in.articoloBloccato = true;
  f = campiCon(1);
  // The other session still holds its lock, yet the call succeeds, because with articoloBloccato
  // set the proposal does not ask for the lock itself.
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_DOUBLE_EQ(f.quantita, 6);
  EXPECT_DOUBLE_EQ(rs->Value("VALORE1").toDouble(), 2);
  // The row is left in the middle of an edit: writing or dropping the values is up to the caller,
  // here by CancelUpdate.
  EXPECT_NE(rs->EditMode(), int(db::adEditNone));
  rs->CancelUpdate();
  int release = 1;
  // Releases the lock taken by hand above, after the last proposal that had to meet it.
  SBlockDBAdo(other, release, lock);
}

TEST_F(PrezScarTest, FactorModeOneProposesTheFirstFactorForArticlesThatTakeFactors) {
  // The article with NOFATMLT at 1 is the one that gets the factor; the other has the same price
  // row and its fattore stays null.
  const long a = articolo("X-2", {{"PREZZ_VEN10", 100}, {"NOFATMLT", 1}});
  const long b = articolo("X-3", {{"PREZZ_VEN10", 100}});
  for (long n : {a, b})
    admin->execute("INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, LISTINO, FATMLT1) VALUES ($1, 5, '010124', 40, 1.5)",
                   {qlonglong(n)});
  IngressoPrezzo in = vendita();
  in.ditta.CnfNoFatMlt = 1;
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_DOUBLE_EQ(f.fattore.toDouble(), 1.5);
  f = campiCon(1);
  ASSERT_EQ(proponi(b, in, f), 0);
  EXPECT_TRUE(f.fattore.isNull());
}

// ---- The cost beside the price, the party's code ----------------------------------------

TEST_F(PrezScarTest, TheCustomersSupplierConditionGivesTheCostBesideThePrice) {
  const long a = articolo("C-1", {{"PREZZ_VEN10", 20}, {"PREZZ_VEN1", 9}});
  inserisci("tbArtForn", {{"NUMERO", qlonglong(a)}, {"CODICE_CF", 120}, {"CODICE_CFC", 0}, {"PREZZ_ACQU", 11}});
  // The condition meant for customer 5 wins over the general one of supplier 120, although that
  // one costs less at 50 pieces. Its cost falls with the quantity: 12.5 below 100, 10 from 100 and
  // 9 from 500.
  inserisci("tbArtForn", {{"NUMERO", qlonglong(a)}, {"CODICE_CF", 130}, {"CODICE_CFC", 5}, {"PREZZ_ACQU", 12.5},
                          {"ACQ2B", 100}, {"PREZZ_ACQ2", 10}, {"ACQ3B", 500}, {"PREZZ_ACQ3", 9}, {"DLVCND", "FRANCO"}});
  IngressoPrezzo in = vendita();
  in.ditta.CnfLstVndSpp = true;
  struct Caso {
    double q;
    const char* cost;
  };
  for (const Caso& c : {Caso{50, "12.5"}, Caso{100, "10"}, Caso{600, "9"}}) {
    SCOPED_TRACE(c.q);
    CampiRiga f = campiCon(c.q);
    ASSERT_EQ(proponi(a, in, f), 0);
    EXPECT_EQ(f.costo.value_or(Denaro()).testo(), QString(c.cost));
    EXPECT_EQ(f.margine, QString("0"));
    EXPECT_TRUE(f.costoVisibile);
    EXPECT_TRUE(f.etichettaCostoVisibile);
    EXPECT_TRUE(f.margineVisibile);
    EXPECT_EQ(f.fornitore, QString("130"));
    // The condition's delivery term arrives in the first variant box.
    EXPECT_EQ(f.var, QString("FRANCO"));
    EXPECT_EQ(f.prezzo.testo(), QString("20"));
  }
  // A cost of 0: both boxes are shown empty.
  const long b = articolo("C-2", {{"PREZZ_VEN10", 20}});
  CampiRiga f = campiCon(1);
  // Leftovers again: a cost of 0 has to empty both boxes, not leave 4.5 and 3 from the line
  // before.
  f.costo = Denaro::DaTesto("4.5");
  f.margine = "3";
  ASSERT_EQ(proponi(b, in, f), 0);
  EXPECT_FALSE(f.costo.has_value());
  EXPECT_EQ(f.margine, QString());
  EXPECT_TRUE(f.costoVisibile);
  // Switch off, markup mode or a user who may not see purchase prices: untouched.
  for (int i = 0; i < 3; ++i) {
    // A copy for each pass, so exactly one setting differs from the input that fills the cost.
    IngressoPrezzo other = in;
    if (i == 0) other.ditta.CnfLstVndSpp = false;
    if (i == 1) other.ricarScon = false;
    if (i == 2) other.ditta.NoPrezAcq = true;
    f = campiCon(1);
    f.costo = Denaro::DaTesto("4.5");
    f.margine = "3";
    ASSERT_EQ(proponi(a, other, f), 0);
    // The customer's condition still empties the cost box (of a user who may not see it, too).
    if (i == 0) EXPECT_EQ(f.costo.value_or(Denaro()).testo(), QString("4.5"));
    EXPECT_EQ(f.margine, QString("3"));
    EXPECT_FALSE(f.costoVisibile);
  }
}

TEST_F(PrezScarTest, ThePartysCodeOfTheArticleForTheDocumentsThatShowIt) {
  const long a = articolo("K-1", {{"PREZZ_VEN10", 20}});
  inserisci("tbCodAlt", {{"NUMERO", qlonglong(a)}, {"CODICE_CF", 5}, {"CODALT", "CLI-778"}});
  inserisci("tbCodAlt", {{"NUMERO", qlonglong(a)}, {"CODICE_CF", 6}, {"CODALT", "ALTRO"}});
  for (const char* code : {"2", "10", "602"}) {
    SCOPED_TRACE(code);
    IngressoPrezzo in = vendita();
    in.codice = code;
    CampiRiga f = campiCon(1);
    // Document codes that show the party's code replace this leftover with CLI-778; code 14 has to
    // clear it, although the article does have a code for party 5.
    f.codiceParte = "x";
    ASSERT_EQ(proponi(a, in, f), 0);
    EXPECT_EQ(f.codiceParte, QString("CLI-778"));
  }
  IngressoPrezzo in = vendita();
  in.codice = "14";
  CampiRiga f = campiCon(1);
  f.codiceParte = "x";
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.codiceParte, QString());
}

TEST_F(PrezScarTest, AFailureComesBackWithItsStepAndKeepsTheFieldsWritten) {
  const long a = articolo("E-1", {{"PREZZ_VEN10", 20}});
  IngressoPrezzo in = vendita();
  in.magazzino = "77";  // a warehouse the company does not have
  CampiRiga f = campiCon(1);
  EXPECT_EQ(proponi(a, in, f), -1);
  EXPECT_TRUE(errore.presente());
  // The section names the step that failed, and the empty box list shows that PrezScar hands the
  // error back without telling the user itself.
  EXPECT_EQ(errore.sezione, QString("Sect. PrezScar() - 'SQL String'"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
  // The price was proposed before the failing step and is not taken back, so a caller that gets -1
  // may hold fields that are partly filled.
  EXPECT_EQ(f.prezzo.testo(), QString("20"));
}

}  // namespace

namespace {

// Needs no fixture, because CalcUM works on the line's fields alone and touches no database.
TEST(CalcUMTest, ThePriceFollowsTheUnitChosenUnlessItIsTheUnitInUse) {
  struct Caso {
    const char* vrf6;
    int index;
    QVariant factor;
    double price, want;
  };
  // The first value is the unit in use, the second the index of the chosen one. From "1" to index
  // 1 the price is multiplied, 2.5 x 12 = 30; from "2" to index 0 it is divided, 30 / 12 = 2.5.
  // "1" with 0 and "2" with 1 are the unit already in use and change nothing. Results are rounded
  // to two decimals, 10.33 x 0.25 = 2.5825 giving 2.58, and a Null factor leaves the 7 as it is.
  for (const Caso& c : {Caso{"1", 1, 12, 2.5, 30}, Caso{"2", 0, 12, 30, 2.5}, Caso{"2", 1, 12, 30, 30},
                        Caso{"1", 0, 12, 2.5, 2.5}, Caso{"1", 1, 0.25, 10.33, 2.58}, Caso{"2", 0, 3, 10, 3.33},
                        Caso{"1", 1, QVariant(), 7, 7}}) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(c.vrf6).arg(c.index).arg(c.price).toStdString());
    CampiRiga f;
    f.prezzo = Denaro::Di(c.price);
    CalcUM(f, c.vrf6, c.index, c.factor, 2);
    EXPECT_DOUBLE_EQ(f.prezzo.comeDouble(), c.want);
  }
}

// Awkward amounts through the VAT-inclusive price and the unit conversion: each the
// server's numeric to the last decimal, never a binary neighbour.
TEST_F(PrezScarTest, AwkwardAmountsGiveTheServersNumeric) {
  struct Iva {
    const char* importo;
    int perc, decimali;
  };
  // 1.15 with 10% is exactly 1.265, a tie that numeric rounds up to 1.27; in binary floating point
  // the product may fall just below the tie and give 1.26. The long amounts test that no digits
  // are lost.
  for (const Iva& c : {Iva{"19.99", 22, 2}, Iva{"19.99", 4, 2}, Iva{"0.3", 22, 2}, Iva{"1.15", 10, 2},
                       Iva{"123456789012.35", 22, 2}, Iva{"999999999999.99", 22, 2}, Iva{"0.005", 22, 3}}) {
    SCOPED_TRACE(QString("%1 at %2 %").arg(c.importo).arg(c.perc).toStdString());
    rs = riga(articolo(QString("AW-%1-%2").arg(c.importo).arg(c.perc), {{"PERC_IV1", c.perc}}));
    Denaro importo = Denaro::DaTesto(c.importo);
    CampiRiga g = campiCon(1);
    Errore e;
    ASSERT_EQ(PrezScar2(*rs, importo, true, true, c.decimali, g, e), 0);
    // The amount is put into the query as text and cast there, so the expected value does not pass
    // through a double on its way.
    const QString atteso = valore(QString("SELECT round(%1::numeric * (1 + %2::numeric / 100), %3)::text")
                                      .arg(c.importo).arg(c.perc).arg(c.decimali)).toString();
    // Compared as amounts, not as texts: the server writes closing zeros, as in 12.60, and testo()
    // leaves them out.
    EXPECT_EQ(importo, Denaro::DaTesto(atteso)) << importo.testo().toStdString() << " / " << atteso.toStdString();
  }
  struct Unita {
    const char* prezzo;
    const char* fattore;
    int scelta;  // 1 times the factor, 0 divided by it
  };
  // 0.005 x 1001 = 5.005 and 2.345 x 1 are ties again, expected as 5.01 and 2.35. The division by
  // 3 of a seventeen-digit price needs more digits than a double keeps reliably.
  for (const Unita& c : {Unita{"0.005", "1001", 1}, Unita{"0.1", "3", 1}, Unita{"123456789012345.67", "3", 0},
                         Unita{"10", "3", 0}, Unita{"2.345", "1", 1}}) {
    SCOPED_TRACE(QString("%1 by %2").arg(c.prezzo, c.fattore).toStdString());
    CampiRiga f;
    f.prezzo = Denaro::DaTesto(c.prezzo);
    // A choice of 1 is paired with unit "1" and a choice of 0 with unit "2", so a conversion
    // really takes place; equal units would return the price unchanged. The factor stays text for
    // the same reason as the price.
    CalcUM(f, c.scelta == 1 ? "1" : "2", c.scelta, QString(c.fattore), 2);
    const QString atteso = valore(QString("SELECT round(%1::numeric %2 %3::numeric, 2)::text")
                                      .arg(c.prezzo, c.scelta == 1 ? "*" : "/", c.fattore)).toString();
    EXPECT_EQ(f.prezzo, Denaro::DaTesto(atteso)) << f.prezzo.testo().toStdString() << " / " << atteso.toStdString();
  }
}

TEST_F(PrezScarTest, InMarkupModeTheLayersCostIsConvertedToTheUnitInUse) {
  const long a = articolo("U-1", {{"FATTMOLTP", 12}, {"RICARICO1", 30}});
  strato(a, 5, 30, 120, "2024-02-01");
  IngressoPrezzo in = vendita();
  in.ricarScon = false;
  in.unitaInUso = "2";
  // Both the unit in use and the chosen one count only while this flag is set. Going from unit "2"
  // to index 0 divides the layer's cost by FATTMOLTP, 30 / 12 = 2.5; with the flag off the 30 is
  // proposed as stored.
  in.sceltaUnita = true;
  in.unitaScelta = 0;
  CampiRiga f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("2.5"));
  in.sceltaUnita = false;
  f = campiCon(1);
  ASSERT_EQ(proponi(a, in, f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("30"));
}

}  // namespace
