// The rules of the document windows' line grids before a cell is stored, over a rows
// recordset: the price chain forward and backward, the checks and questions of the
// two grids, the totals the window shows, and the row computations of the detail
// window and of the document helpers.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "documents/engine/MdDettaglioRiga.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "documents/engine/MdRicercaRighe.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/RisposteInOrdine.h"

using namespace morvo;

namespace {

// Column type codes for OpenRows, which takes one code per column name, in the same order as the
// names and as the values of a row.
constexpr unsigned kText = 25, kDouble = 701, kSmall = 21, kInt = 3;
// The two answers a test can give to a question of the grid; cella hands them on in the order they
// are listed.
constexpr int kSi = 6, kNo = 7;

class GrigliaRigheTest : public test::MorvoTest {};

// Both decimal settings are 2, so the amounts expected below are rounded to cents. noFatMlt picks
// how a line's factor enters the price, and with 0 the factor plays no part in the cases here.
ContestoDitta ditta(int noFatMlt = 0) {
  ContestoDitta d;
  d.NumDec = 2;
  d.CnfNumDecD = 2;
  d.CnfNoFatMlt = noFatMlt;
  d.DataLav = QStringLiteral("150324");
  return d;
}

// A head with its VAT, dates and order reference.
std::unique_ptr<db::Recordset> testa(const QVariant& rifvsoff = QVariant(), int righeTot = 0) {
  (void)righeTot;
  auto rs = std::make_unique<db::Recordset>();
  // PERC_IVA 22 is what a line without VAT falls back to, DATACONS is the delivery date a new line
  // copies, and RIFVSOFF is the order reference that ends up in NOTE10.
  rs->OpenRows({"NUMERO_DOC", "NUMDEC", "SCONTO1", "PERC_IVA", "ALIQCOD", "PERC_IND", "DATA", "DATACONS", "RIFVSOFF", "FORZALIQ"},
               {kInt, kSmall, kDouble, kDouble, kInt, kDouble, kText, kText, kText, kSmall},
               {{7, 2, QVariant(), 22.0, 22, 0.0, QStringLiteral("100324"), QStringLiteral("300324"), rifvsoff, 0}}, "tbMovOC");
  rs->MoveFirst();
  return rs;
}

// The rows of the order grid: one per given line, each with its quantities and prices.
struct Linea {
  // The cases fill this by position, so the order of the fields matters: {2, 2, 50, 0, 50, 100,
  // 22.0, 0, 0, 1} reaches as far as escl = 1. The first three have no default and are given in
  // every case.
  double ordinata, residuo, prezzo, sconto = 0, unitario = 0, totale = 0;
  QVariant iva = 22.0;
  long articolo = 0;
  int run = 0, escl = 0;
};
// The residual fills both QUANTITA and QUANTITA1, while the ordered quantity goes to QUANTITA2.
// Factors, the two extra discounts and PREZZ_IVATO start as Null. An empty list gives a recordset
// with columns but no row, which the new-line test needs.
std::unique_ptr<db::Recordset> righe(const std::vector<Linea>& ll) {
  QVector<QVector<QVariant>> rows;
  for (const Linea& l : ll)
    rows.append({7, QStringLiteral("C"), QString("COD"), QStringLiteral("PZ."), l.ordinata, l.residuo, l.residuo, l.prezzo, l.sconto,
                 QVariant(), QVariant(), QVariant(), l.unitario, l.totale, l.iva, QVariant(), QStringLiteral("300324"), QVariant(), 22,
                 qlonglong(l.articolo), 0.0, 1.0, l.run, l.escl, QVariant(), QVariant(), QVariant()});
  auto rs = std::make_unique<db::Recordset>();
  // These positions are not the grid's column numbers: PREZZ_ACQU is at position 7 here but is
  // column 8 of the order grid. ColonneRighe is what ties a grid column to its field, so a column
  // can be added here without renumbering the cases.
  rs->OpenRows({"NUMERO_DOC", "CODICE1", "CODICE", "UNITA_MIS1", "QUANTITA2", "QUANTITA", "QUANTITA1", "PREZZ_ACQU", "SCON_RICAR",
                "SCONTO1", "SCONTO2", "FATMLT1", "PREZZ_SCONT", "PREZZ_VEND", "CODICE_IVA", "PREZZ_IVATO", "DATACONS", "REVV",
                "ALIQCOD", "NUMERO", "PERC_IND", "VALUTA", "RUN", "ESCL", "NOTE10", "PREZZ_SCRC", "SQZ"},
               {kInt, kText, kText, kText, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble,
                kDouble, kDouble, kText, kText, kInt, kInt, kDouble, kDouble, kSmall, kSmall, kText, kDouble, kInt},
               rows, "tbMovvOC");
  rs->MoveFirst();
  return rs;
}

// A Null field reads as 0 here, so an expected 0 does not tell a stored zero from an empty field;
// where that matters the tests use isNull.
double f(const db::Recordset& rs, const char* c) { return rs.Value(QLatin1String(c)).toDouble(); }

// One cell of the order grid, with the answers to its questions.
int cella(const ContestoDitta& d, db::Recordset& h, db::Recordset& r, int col, const QVariant& testo, EsitoCella& out,
          int codice = 6, bool ricarScon = true, const QVector<int>& risposte = {}, TotaliTestata totali = {}) {
  // The result is 0 both for a value taken and for one refused; a refusal shows in out.annulla and
  // out.rifiuto. A question still waiting for its answer gives -1 with its number in out.domanda.
  IngressoCella in;
  in.colonna = col;
  in.testo = testo;
  in.codice = codice;
  in.ricarScon = ricarScon;
  in.totali = totali;
  return test::RispondiInOrdine(in.risposte, risposte, out, [&] {
    // The outcome is cleared whenever the check runs, so a question or a refusal left by an
    // earlier run cannot be mistaken for the result of this one.
    out = EsitoCella{};
    return PrimaDiAggiornareCella(d, ColonneRighe::Ordini(), h, r, in, out);
  });
}

// One cell is changed per case and the other price fields must follow. Typing a price, percentage
// or quantity works forward to the totals; typing a total works back to the unit price and the
// percentage.
TEST_F(GrigliaRigheTest, ThePriceChainGivesTheLineItsValues) {
  // The cases of the line grids' rules, in the order grid's columns: 6 residual,
  // 8 base price, 9 percentage, 13 unit total, 14 total, 16 total with VAT.
  struct Caso {
    // The last four numbers are the row's state after the call: SCON_RICAR, PREZZ_SCONT,
    // PREZZ_VEND and PREZZ_IVATO. ricarScon true reads the percentage as a discount, false as a
    // markup.
    const char* nome;
    Linea linea;
    int colonna;
    QVariant testo;
    bool ricarScon;
    int noFatMlt;
    double percentuale, unitario, totale, ivato;
  };
  // Second case: 12.345 x 3 = 37.035, stored as 37.04; the discount from 20 is 38.275 %, stored as
  // 38.28; with VAT 37.04 x 1.22 = 45.19. In the markup case 80 is below 2 x 50, so the percentage
  // stays at 0 instead of going negative. In the last case 10 x 4 = 40 is both unit price and
  // total, since the quantity of 2 does not enter.
  const Caso casi[] = {
      {"discount mode: 2 x 50.00 totalled 90.00 is a 10 % discount", {2, 2, 50}, 14, 90.0, true, 0, 10, 45, 90, 109.8},
      {"a typed unit total of 12.345 over 3 is 37.04", {3, 3, 20}, 13, QStringLiteral("12,345"), true, 0, 38.28, 12.345, 37.04, 45.19},
      {"a gross of 122.00 at 22 % is 100.00", {1, 1, 100}, 16, 122.0, true, 0, 0, 100, 100, 122},
      {"a gross of 122.00 at 23 %: no rate known, the total is the gross", {1, 1, 100, 0, 0, 0, 23.0}, 16, 122.0, true, 0, 0, 122,
       122, 122},
      {"a negative quantity prices nothing", {1, 1, 50}, 6, -2.0, true, 0, 0, 0, 0, 0},
      {"forward in discount mode", {4, 4, 25}, 9, 10.0, true, 0, 10, 22.5, 90, 109.8},
      {"forward in markup mode", {4, 4, 25}, 9, 10.0, false, 0, 10, 27.5, 110, 134.2},
      {"markup mode: a total below the cost keeps the total and no markup", {2, 2, 50}, 14, 80.0, false, 0, 0, 40, 80, 97.6},
      {"a factor of 4 multiplies the price, not the quantity", {2, 2, 10}, 12, 4.0, true, 4, 0, 40, 40, 48.8},
  };
  // Head and row are built anew for each case, because the call writes into the row and a second
  // case would start from the first one's prices.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ContestoDitta d = ditta(c.noFatMlt);
    auto h = testa();
    auto r = righe({c.linea});
    EsitoCella out;
    // An assertion ends the whole test here, since after a failed call the prices below would say
    // nothing; the trace names the case that stopped it.
    ASSERT_EQ(cella(d, *h, *r, c.colonna, c.testo, out, 6, c.ricarScon), 0) << out.errore.sezione.toStdString();
    EXPECT_FALSE(out.annulla);
    // The tolerance only absorbs binary fractions. A percentage left at 38.275 instead of 38.28
    // would fail.
    EXPECT_NEAR(f(*r, "SCON_RICAR"), c.percentuale, 1e-9);
    EXPECT_NEAR(f(*r, "PREZZ_SCONT"), c.unitario, 1e-9);
    EXPECT_NEAR(f(*r, "PREZZ_VEND"), c.totale, 1e-9);
    EXPECT_NEAR(f(*r, "PREZZ_IVATO"), c.ivato, 1e-9);
  }
}

TEST_F(GrigliaRigheTest, TheWarehouseGridRunsTheSameChainOverItsColumns) {
  // The same backward case in the warehouse grid: quantity in 5, total in 12.
  const ContestoDitta d = ditta();
  db::Recordset h;
  // This head has no dates and no order reference: the cells typed here are checked without them.
  h.OpenRows({"NUMERO_DOC", "NUMDEC", "SCONTO1", "PERC_IVA", "ALIQCOD", "PERC_IND"}, {kInt, kSmall, kDouble, kDouble, kInt, kDouble},
             {{1, 2, QVariant(), 22.0, 22, 0.0}}, "tbMov24");
  h.MoveFirst();
  db::Recordset r;
  // Unlike the order rows, these have a description and a single quantity, and the factor is 1
  // rather than Null. The line starts consistent: 2 x 50 = 100, and 122 with VAT.
  r.OpenRows({"NUMERO_DOC", "CODICE1", "CODICE", "DESCRIZION", "UNITA_MIS1", "QUANTITA", "PREZZ_ACQU", "SCON_RICAR", "SCONTO1",
              "SCONTO2", "FATMLT1", "PREZZ_SCONT", "PREZZ_VEND", "CODICE_IVA", "PREZZ_IVATO", "ALIQCOD", "NUMERO", "PERC_IND", "VALUTA"},
             {kInt, kText, kText, kText, kText, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble,
              kInt, kInt, kDouble, kDouble},
             {{1, QVariant(), QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("PZ"), 2.0, 50.0, 0.0, QVariant(), QVariant(), 1.0,
               50.0, 100.0, 22.0, 122.0, 22, 0, 0.0, 1.0}},
             "tbMovv24");
  r.MoveFirst();
  // The input is filled by hand because cella is tied to the order grid's columns.
  IngressoCella in;
  in.colonna = 12;
  in.testo = 90.0;
  in.codice = 2;
  // The shown totals come in the order cost, taxable, VAT, total, and here they match the one line
  // of the document.
  in.totali = {Denaro::Di(100), Denaro::Di(100), Denaro::Di(22), Denaro::Di(122)};
  EsitoCella out;
  ASSERT_EQ(PrimaDiAggiornareCella(d, ColonneRighe::Magazzino(), h, r, in, out), 0);
  EXPECT_NEAR(f(r, "SCON_RICAR"), 10, 1e-9);
  // With one line in the document the taxable is exactly the new line value.
  EXPECT_TRUE(out.totali.cambiati);
  EXPECT_EQ(out.totali.imponibile.testo(), QString("90"));
  EXPECT_EQ(out.totali.totale.testo(), QString("109.8"));
  // A code longer than its column is cut and upper-cased there.
  in.colonna = 1;
  // Fifteen characters are kept, so the cut falls inside the last word. The row's CODICE1 is Null
  // beforehand, and the call must end without a question.
  in.testo = QStringLiteral("codice-padre-lungo");
  ASSERT_EQ(PrimaDiAggiornareCella(d, ColonneRighe::Magazzino(), h, r, in, out), 0)
      << out.domanda << " " << out.errore.sezione.toStdString() << " " << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.valore.toString(), QStringLiteral("CODICE-PADRE-LU"));
}

// The same 6 is typed over an ordered quantity of 10 in each case. Document code, article number
// and the RUN flag decide whether the user is asked and whether the 6 is taken.
TEST_F(GrigliaRigheTest, TheOrderedQuantityAsksOnArticleLinesAndDrivesResidualAndDelivery) {
  const ContestoDitta d = ditta();
  struct Caso {
    const char* nome;
    int codice;
    Linea linea;
    QVector<int> risposte;
    bool domanda;
    double ordinata;  // what the cell stores; residual and delivered follow it
  };
  // The eighth value of a line is its article number and the ninth its RUN flag. The last case has
  // both set: RUN suppresses the question and the new quantity alike.
  const Caso casi[] = {
      {"an article line of an order asks 76; Yes takes the new quantity", 6, {10, 10, 5, 0, 0, 0, 22.0, 3}, {kSi}, true, 6},
      {"No keeps the old one", 6, {10, 10, 5, 0, 0, 0, 22.0, 3}, {kNo}, true, 10},
      {"a quote asks nothing", 5, {10, 10, 5, 0, 0, 0, 22.0, 3}, {}, false, 6},
      {"a line without article asks nothing", 6, {10, 10, 5}, {}, false, 6},
      {"a fulfilled line keeps its ordered quantity, without a word", 6, {10, 10, 5, 0, 0, 0, 22.0, 3, 1}, {}, false, 10},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto h = testa();
    auto r = righe({c.linea});
    EsitoCella out;
    // First without an answer, to see the question itself. The second call works on the same row,
    // so anything the unanswered one had written there would carry over into the checks below.
    if (c.domanda) {
      ASSERT_EQ(cella(d, *h, *r, 5, 6.0, out, c.codice), -1);
      EXPECT_EQ(out.domanda, 76);
    }
    ASSERT_EQ(cella(d, *h, *r, 5, 6.0, out, c.codice, true, c.risposte), 0);
    // The cell's own value is read from the outcome, while residual and delivered quantity are
    // read from the row, where the call has already written them.
    EXPECT_NEAR(out.valore.toDouble(), c.ordinata, 1e-9);
    EXPECT_NEAR(f(*r, "QUANTITA"), c.ordinata, 1e-9);
    EXPECT_NEAR(f(*r, "QUANTITA1"), c.ordinata, 1e-9);
    // The row starts with a total of 0, so the 50 expected where the old 10 is kept shows that the
    // price chain runs there too; with 6 taken it is 5 x 6 = 30.
    EXPECT_NEAR(f(*r, "PREZZ_VEND"), 5 * c.ordinata, 1e-9);
    // An article line whose residual changed tells the window to post the difference.
    EXPECT_EQ(out.quantitaArticolo, c.linea.articolo > 0 && c.ordinata != 10);
    if (out.quantitaArticolo) EXPECT_NEAR(out.quantitaPrima, 10, 1e-9);
  }
}

// One row serves all the steps in turn, so each refusal must leave it as it was for the next one.
TEST_F(GrigliaRigheTest, BadInputAndTheCodeQuestionLeaveTheLineAsItWas) {
  const ContestoDitta d = ditta();
  auto h = testa();
  auto r = righe({{2, 2, 50, 0, 50, 100}});
  EsitoCella out;
  // Letters in an amount: the old value and message 223.
  ASSERT_EQ(cella(d, *h, *r, 8, QStringLiteral("cinquanta"), out), 0);
  EXPECT_TRUE(out.annulla);
  EXPECT_EQ(out.rifiuto, 223);
  EXPECT_NEAR(f(*r, "PREZZ_ACQU"), 50, 1e-9);
  // A number no line can hold is refused, not cut.
  ASSERT_EQ(cella(d, *h, *r, 8, QStringLiteral("1000000000000000000"), out), 0);
  EXPECT_TRUE(out.annulla);
  EXPECT_EQ(out.rifiuto, 223);
  // The code of a line that has one asks 3; No puts it back and the totals stay.
  ASSERT_EQ(cella(d, *h, *r, 2, QStringLiteral("ALTRO"), out, 6, true, {kNo}, {Denaro::Di(100), Denaro::Di(100), Denaro::Di(22), Denaro::Di(122)}), 0);
  EXPECT_TRUE(out.annulla);
  EXPECT_EQ(out.valore.toString(), QStringLiteral("COD"));
  EXPECT_FALSE(out.totali.cambiati);
  // An empty VAT takes the head's.
  ASSERT_EQ(cella(d, *h, *r, 15, QString(), out), 0);
  EXPECT_NEAR(f(*r, "CODICE_IVA"), 22, 1e-9);
}

TEST_F(GrigliaRigheTest, ANewLineTakesTheHeadsKeyVATDeliveryAndOrderReference) {
  const ContestoDitta d = ditta();
  // The customer's reference of 26 characters goes into NOTE10 cut to 20 and trimmed.
  auto h = testa(QStringLiteral("ORDINE  N. 1234567  0   DEL"));
  auto r = righe({});
  Errore e;
  // The 6 is the order's document code, as in cella, and 5 further down is a quote. The new row
  // must also become the current one, since the values are read without moving to it.
  ASSERT_EQ(NuovaRigaGriglia(d, 6, *h, *r, e), 0);
  EXPECT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->Value("NUMERO_DOC").toInt(), 7);
  EXPECT_EQ(r->Value("NOTE10").toString(), QStringLiteral("ORDINE  N. 1234567"));
  EXPECT_EQ(r->Value("DATACONS").toString(), QStringLiteral("300324"));
  EXPECT_NEAR(f(*r, "CODICE_IVA"), 22, 1e-9);
  // A quote's line keeps no reference.
  auto r2 = righe({});
  // The head still carries its reference, so the empty NOTE10 comes from the document code alone.
  ASSERT_EQ(NuovaRigaGriglia(d, 5, *h, *r2, e), 0);
  EXPECT_TRUE(r2->Value("NOTE10").isNull());
}

// The first cell typed into the empty line, before its row is made: texts cut to
// their columns (the warehouse grid's codes in capitals), empty amounts 0, an empty
// factor or VAT nothing, a number read, anything else refused with 223.
TEST_F(GrigliaRigheTest, TheEmptyLinesFirstCellIsCheckedBeforeTheRow) {
  const ColonneRighe& o = ColonneRighe::Ordini();
  const ColonneRighe& m = ColonneRighe::Magazzino();
  // Ten characters longer than the description column, so that the cut shows.
  const QString lunga(60, QChar('d'));
  // esito is 0 or the number of the refusal message. A Null attesa means that no value is handed
  // on, which covers both the refused texts and the empty fields that take nothing.
  struct Caso {
    const char* nome;
    const ColonneRighe* griglia;
    int colonna;
    QVariant digitato;
    int esito;
    QVariant attesa;
  } casi[] = {
      {"a description cut to 50", &o, 3, lunga, 0, lunga.left(50)},
      {"an order code as typed", &o, 2, QStringLiteral("abc-1"), 0, QStringLiteral("abc-1")},
      {"a warehouse code in capitals, cut to 15", &m, 2, QStringLiteral("abcdefghijklmnopq"), 0, QStringLiteral("ABCDEFGHIJKLMNO")},
      {"a unit cut to 4", &o, 4, QStringLiteral("PEZZI"), 0, QStringLiteral("PEZZ")},
      {"a revision shown is cut to 2", &o, 18, QStringLiteral("ABC"), 0, QStringLiteral("AB")},
      {"an ordered quantity", &o, 5, QStringLiteral("12"), 0, 12.0},
      {"an empty amount is 0", &o, 14, QString(), 0, 0.0},
      {"an empty factor takes nothing", &o, 12, QString(), 0, QVariant()},
      {"an empty VAT takes nothing", &o, 15, QStringLiteral(" "), 0, QVariant()},
      {"letters in a quantity", &o, 5, QStringLiteral("dodici"), 223, QVariant()},
      {"letters in a price", &m, 6, QStringLiteral("1x"), 223, QVariant()},
      {"a number no line holds", &o, 14, QStringLiteral("1000000000000000000"), 223, QVariant()},
      {"a delivery date is left to the window", &o, 17, QStringLiteral("300324"), 0, QStringLiteral("300324")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The output starts with a text that no case expects, so a call that returned without setting
    // it would fail the checks below.
    QVariant valore = QStringLiteral("prima");
    EXPECT_EQ(CellaRigaNuova(*c.griglia, c.colonna, c.digitato, true, valore), c.esito);
    // Compared before the value itself, because a Null turned into text or number would look like
    // an empty string or 0.
    EXPECT_EQ(valore.isNull(), c.attesa.isNull());
    // Amounts must come back as numbers: a typed "12" is expected as 12.0 and compared as such,
    // the other cases as text.
    if (c.attesa.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(valore.toDouble(), c.attesa.toDouble());
    else if (!c.attesa.isNull()) EXPECT_EQ(valore.toString(), c.attesa.toString());
  }
  // A revision the grid does not show is no text of its.
  QVariant valore;
  // The flag says whether the grid shows the revision column. Without it, column 18 is not held to
  // two characters and the three letters pass unchanged.
  EXPECT_EQ(CellaRigaNuova(o, 18, QStringLiteral("ABC"), false, valore), 0);
  EXPECT_EQ(valore.toString(), QStringLiteral("ABC"));
}

// The row is still in the recordset when its share is worked out, and the call returns new totals
// that the window can show once the row is gone.
TEST_F(GrigliaRigheTest, TheDeletedRowsShareOfTheShownTotals) {
  struct Caso {
    const char* nome;
    std::vector<Linea> righe;
    double costo, imponibile, iva, totale;
  };
  // Not the sum of the rows below, on purpose visible in the first case: subtracting its 100 from
  // 150 would leave 50, but a document without rows must show 0.
  const TotaliTestata mostrati{Denaro::Di(60), Denaro::Di(150), Denaro::Di(33), Denaro::Di(183)};
  // Third case: the first row costs 2 x 10 = 20 and is worth 50 plus 11 of VAT, so 60 - 20 = 40,
  // 150 - 50 = 100, 33 - 11 = 22 and 183 - 61 = 122. A row with ESCL set was not part of the
  // totals, so nothing is taken off for it.
  const Caso casi[] = {
      {"the only row: every box to 0", {{2, 2, 30, 0, 50, 100}}, 0, 0, 0, 0},
      {"the only row, excluded: the boxes stay", {{2, 2, 30, 0, 50, 100, 22.0, 0, 0, 1}}, 60, 150, 33, 183},
      {"one of two rows", {{2, 2, 10, 0, 25, 50}, {2, 2, 20, 0, 50, 100}}, 40, 100, 22, 122},
      {"one of two rows, excluded", {{2, 2, 10, 0, 25, 50, 22.0, 0, 0, 1}, {2, 2, 20, 0, 50, 100}}, 60, 150, 33, 183},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto r = righe(c.righe);
    // The 0 selects the first row; in the cases with two rows that is the one priced 10 and worth
    // 50.
    const TotaliTestata t = TotaliSenzaRiga(*r, 0, mostrati, 2);
    EXPECT_EQ(t.costo.testo(), Denaro::Di(c.costo).testo());
    EXPECT_EQ(t.imponibile.testo(), Denaro::Di(c.imponibile).testo());
    EXPECT_EQ(t.iva.testo(), Denaro::Di(c.iva).testo());
    EXPECT_EQ(t.totale.testo(), Denaro::Di(c.totale).testo());
  }
}

// noFatMlt is the company's factor mode and mode tells which field of the detail window was
// changed. After each call the price with VAT must agree with the new total.
TEST_F(GrigliaRigheTest, TheDetailWindowRecomputesTheRowByItsFactorMode) {
  // Net price 10, quantity 2, factors 3 and 4 and 5: the quantity from the factors
  // in turn, unless the mode keeps it.
  struct Caso {
    const char* nome;
    int noFatMlt;
    int mode;
    double quantita, scont, vend;
  };
  // Mode 2 gives 3 x 4 x 5 = 60 pieces at 10, mode 3 stops at 3 x 4 = 12. Mode 4 totals 10 x 3 =
  // 30 whatever the quantity, and mode 6 raises the net price to 30 and multiplies it by the 2
  // pieces. In the last case the factors are left alone although the factor mode is 2.
  const Caso casi[] = {
      {"factors multiply in turn", 2, 5, 60, 10, 600},
      {"mode 3: the third factor is left out", 3, 5, 12, 10, 120},
      {"mode 4: the total is the price times factor 1, the quantity stays", 4, 5, 2, 10, 30},
      {"mode 6: factor 1 multiplies the price, the quantity stays", 6, 5, 2, 30, 60},
      {"the VAT alone recomputes only the total with VAT", 2, 1, 2, 10, 20},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset r;
    r.OpenRows({"QUANTITA", "FATMLT1", "FATMLT2", "FATMLT3", "PREZZ_SCONT", "PREZZ_ACQU", "VALUTA", "PREZZ_VEND", "PREZZ_IVATO",
                "CODICE_IVA", "SCON_RICAR", "SCONTO1", "SCONTO2", "PREZZ_SCRC"},
               {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble,
                kDouble},
               {{2.0, 3.0, 4.0, 5.0, 10.0, 12.0, 1.0, 20.0, 24.4, 22.0, 5.0, 0.0, 0.0, 1.0}}, "tbMovvOC");
    r.MoveFirst();
    CampiDettaglio campi;
    // The factor cases need this switch on; the net price case further down runs with the
    // defaults, over a row that has no factor columns.
    campi.fattoriAbilitati = true;
    Errore e;
    ASSERT_EQ(CalcTotDettaglio(ditta(c.noFatMlt), c.mode, campi, r, e), 0);
    EXPECT_NEAR(f(r, "QUANTITA"), c.quantita, 1e-9);
    EXPECT_NEAR(f(r, "PREZZ_SCONT"), c.scont, 1e-9);
    EXPECT_NEAR(f(r, "PREZZ_VEND"), c.vend, 1e-9);
    EXPECT_NEAR(f(r, "PREZZ_IVATO"), c.vend * 1.22, 1e-9);
  }
  // A typed net price becomes the base price and clears the discounts.
  db::Recordset r;
  r.OpenRows({"QUANTITA", "PREZZ_SCONT", "PREZZ_ACQU", "VALUTA", "PREZZ_VEND", "PREZZ_IVATO", "CODICE_IVA", "SCON_RICAR", "SCONTO1",
              "SCONTO2", "PREZZ_SCRC", "PREZZ_ORIG"},
             {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble},
             {{3.0, 8.5, 10.0, 1.0, 25.5, 31.11, 22.0, 15.0, 5.0, 2.0, 1.0, 6.8}}, "tbMovvOC");
  r.MoveFirst();
  Errore e;
  // The typed 8.5 replaces the base price of 10. The old discounts must go to 0 with it, or they
  // would be taken off a price that already contains them. The total is 3 x 8.5 = 25.5.
  ASSERT_EQ(CalcTotDettaglio(ditta(2), 4, CampiDettaglio{}, r, e), 0);
  EXPECT_NEAR(f(r, "PREZZ_ACQU"), 8.5, 1e-9);
  for (const char* c : {"SCON_RICAR", "SCONTO1", "SCONTO2", "PREZZ_SCRC"}) EXPECT_EQ(f(r, c), 0) << c;
  EXPECT_NEAR(f(r, "PREZZ_VEND"), 25.5, 1e-9);
  QString margine, percentuale;
  // The margin is per piece, 8.50 - 6.80 = 1.70, and the percentage is taken on the net price:
  // 1.70 / 8.50 = 20 %, where on the cost it would be 25 %. Both come back as text with a decimal
  // comma.
  MargineRiga(ditta(), r, 6, margine, percentuale);
  EXPECT_EQ(margine, QStringLiteral("1,70"));
  EXPECT_EQ(percentuale, QStringLiteral("20,00"));
  // With a net price of 0 there is nothing to divide by, so the percentage is left empty while the
  // margin is still given.
  r.SetValue("PREZZ_SCONT", 0.0);
  MargineRiga(ditta(), r, 6, margine, percentuale);
  EXPECT_FALSE(margine.isEmpty());
  EXPECT_TRUE(percentuale.isEmpty());
}

TEST_F(GrigliaRigheTest, TheRowSearchAndTheFormulaStep) {
  // The document number travels as a bound parameter, while the search condition is joined to the
  // text as given. The last argument adds a filter on NOFATT for 2 and none for 3; an empty
  // condition must not leave a dangling AND.
  const CondizioneSql s = SelezioneRighe("NUMERO_DOC", 12, "CODICE LIKE 'AB%'", 2);
  EXPECT_EQ(s.sql, QStringLiteral("\"numero_doc\" = $1 AND CODICE LIKE 'AB%' AND NOFATT = 1"));
  EXPECT_EQ(s.params, QVariantList{qlonglong(12)});
  EXPECT_EQ(SelezioneRighe("NUMERO_DOC", 12, "", 3).sql, QStringLiteral("\"numero_doc\" = $1"));
  // The result is passed in and out, and starts at 7 so that a step which does nothing can be told
  // from one that yields 0. A divisor of 0 or below and an unknown operator both keep the former
  // value.
  double r = 7;
  CalcQtaLst1("/", r, 10, 0);
  EXPECT_EQ(r, 7);
  CalcQtaLst1("/", r, 10, -2);
  EXPECT_EQ(r, 7);
  CalcQtaLst1("/", r, 10, 4);
  EXPECT_EQ(r, 2.5);
  CalcQtaLst1("*", r, 3, 4);
  EXPECT_EQ(r, 12);
  CalcQtaLst1("?", r, 3, 4);
  EXPECT_EQ(r, 12);
}

}  // namespace
