// The inventory at a date: the layers it reads, the lines, pages and totals it lays
// out, and the print menu of the article window that leads to it.
#include <QApplication>

#include "articles/engine/MdStampaInventario.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Paths.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/stock/SeekStTest.h"

namespace morvo::test {
namespace {

// Builds a layer in memory for the layout tests, with a description derived from its code and
// group 0 unless one is given. The longer strato calls in the LeggiInventarioTest cases do not fit
// this signature and go to a different function.
StratoInventario strato(const QString& code, double q, double price, long group = 0) {
  StratoInventario s;
  s.codice = code;
  s.descrizion = "DESCRIZIONE " + code;
  s.um = "PZ";
  s.gruppo = group;
  s.quantita = q;
  s.prezzo = price;
  return s;
}

// Page settings shared by the layout tests. The warehouse text starts with a space, which shows up
// again in the heading the empty inventory expects.
ImpaginazioneInventario pagine(bool perArticolo = false, bool perGruppo = false) {
  ImpaginazioneInventario p;
  p.ditta = "DITTA DEMO";
  p.indirizzo = "VIA ROMA 1";
  p.deposito = " 1 MAGAZZINO";
  p.data = "31-12-24";
  p.perArticolo = perArticolo;
  p.perGruppo = perGruppo;
  // Group 9 plays the group that is not found: it yields an invalid QVariant, where group 1 yields
  // "G1".
  p.nomeGruppo = [](long g) { return g == 9 ? QVariant() : QVariant(QString("G%1").arg(g)); };
  return p;
}

// The cell at a page, row and column; an invalid QVariant when there is none.
QVariant cella(const QVector<CellaInventario>& c, int page, int row, int col) {
  // A linear scan in which the first match wins, so a second cell at the same place would go
  // unseen.
  for (const CellaInventario& k : c)
    if (k.pagina == page && k.riga == row && k.colonna == col) return k.valore;
  // An invalid QVariant reads as 0 or as an empty string, so a test that a cell is absent has to
  // ask isValid().
  return {};
}
// The page count is the highest page number that holds a cell, and 0 when there are no cells.
int pagineDi(const QVector<CellaInventario>& c) {
  int n = 0;
  for (const CellaInventario& k : c) n = std::max(n, k.pagina);
  return n;
}
// The rows of a page holding article lines (a code at column 1).
QVector<int> righeDi(const QVector<CellaInventario>& c, int page) {
  // Rows come in the order the cells were laid out. The lower bound on the row keeps out the
  // heading, which has a cell at column 1 too, on row 7.
  QVector<int> r;
  for (const CellaInventario& k : c)
    if (k.pagina == page && k.colonna == 1 && k.riga >= kPrimaRigaInventario) r << k.riga;
  return r;
}

TEST(ImpaginaInventarioTest, OneLineAnArticleWeighsItsPricesByQuantity) {
  const QVector<StratoInventario> s{strato("A", 1, 10), strato("A", 3, 20), strato("B", 2, 5)};
  const auto c = ImpaginaInventario(ContestoDaGlobali(), s, pagine(true));
  EXPECT_EQ(righeDi(c, 1), (QVector<int>{9, 10}));
  EXPECT_EQ(cella(c, 1, 9, 85).toDouble(), 4);
  // The average is weighted: (1 x 10 + 3 x 20) / 4 = 17.5, where a plain mean of the two prices
  // would give 15.
  EXPECT_EQ(cella(c, 1, 9, 99).toDouble(), 17.5);
  EXPECT_EQ(cella(c, 1, 9, 116).toDouble(), 70);
  EXPECT_EQ(cella(c, 1, 10, 116).toDouble(), 10);
  // One blank row, the short ruler, the grand total.
  EXPECT_EQ(cella(c, 1, 12, 96).toString(), QString(36, QChar(0x2014)));
  EXPECT_EQ(cella(c, 1, 13, 99).toString(), DizionMsg(10204));
  // 70 for A plus 10 for B. The last line is on row 10, so the total falls three rows below it.
  EXPECT_EQ(cella(c, 1, 13, 116).toDouble(), 80);
  // One line a layer: each at its own price.
  const auto l = ImpaginaInventario(ContestoDaGlobali(), s, pagine(false));
  EXPECT_EQ(righeDi(l, 1), (QVector<int>{9, 10, 11}));
  EXPECT_EQ(cella(l, 1, 10, 99).toDouble(), 20);
  // The second layer of A stands alone here: 3 x 20 = 60, not merged with the first.
  EXPECT_EQ(cella(l, 1, 10, 116).toDouble(), 60);
}

TEST(ImpaginaInventarioTest, FiftyLinesFillPageOneAndPutTheFiftiethOnPageTwo) {
  QVector<StratoInventario> s;
  // Codes are padded to two digits, A00 to A49, so the fiftieth line is the one with code A49.
  for (int i = 0; i < 50; ++i) s << strato(QString("A%1").arg(i, 2, 10, QChar('0')), 1, 1);
  const auto c = ImpaginaInventario(ContestoDaGlobali(), s, pagine());
  ASSERT_EQ(pagineDi(c), 2);
  EXPECT_EQ(righeDi(c, 1).size(), 49);
  EXPECT_EQ(righeDi(c, 1).first(), 9);
  // Rows 9 to 57 make 49 lines, which is what a page without group headings holds.
  EXPECT_EQ(righeDi(c, 1).last(), 57);
  EXPECT_EQ(righeDi(c, 2), QVector<int>{9});
  EXPECT_EQ(cella(c, 2, 9, 1).toString(), QString("A49"));
  EXPECT_EQ(cella(c, 2, 3, 111).toString(), DizionMsg(1043) + " 2");
  // The one line on row 9, a blank row, the ruler on row 11, then the total. It covers both pages:
  // 50 lines of 1 x 1.
  EXPECT_EQ(cella(c, 2, 12, 116).toDouble(), 50);
  EXPECT_FALSE(cella(c, 1, 59, 116).isValid());
}

TEST(ImpaginaInventarioTest, AnEmptyInventoryPrintsItsHeadingAndAGrandTotalOfZero) {
  const auto c = ImpaginaInventario(ContestoDaGlobali(), {}, pagine());
  EXPECT_EQ(pagineDi(c), 1);
  // The company name is centred on column 65: "DITTA DEMO" has 10 characters, so it starts 5
  // columns before it.
  EXPECT_EQ(cella(c, 1, 1, 65 - 5).toString(), QString("DITTA DEMO"));
  // Two spaces follow the colon, one from the separator and one from the warehouse text itself.
  EXPECT_EQ(cella(c, 1, 5, 5).toString(), DizionMsg(10200) + ":  1 MAGAZZINO");
  EXPECT_EQ(cella(c, 1, 7, 1).toString(), DizionMsg(10202));
  EXPECT_TRUE(righeDi(c, 1).isEmpty());
  // With no lines the closing block keeps its spacing, as if the last line had been on row 8:
  // blank 9, ruler 10, total 11.
  EXPECT_EQ(cella(c, 1, 10, 96).toString(), QString(36, QChar(0x2014)));
  EXPECT_EQ(cella(c, 1, 11, 116).toDouble(), 0);
}

// A group whose last line comes too near the page's end has its total at the top of
// the next page, and the next group's total counts only its own lines.
TEST(ImpaginaInventarioTest, AGroupEndingNearThePageEndHasItsTotalOnTheNextPage) {
  struct Caso {
    int ultimaRiga;       // where the first group's last line falls
    int paginaTotale;     // where its total goes
    int rigaTotale;
  };
  // The boundary and both rows past it. A total goes three rows below the last line, so 55 gives
  // row 58, which still fits; 56 would need row 59 and moves to row 10 of page two, as 57 does.
  for (const Caso& k : {Caso{55, 1, 58}, Caso{56, 2, 10}, Caso{57, 2, 10}}) {
    SCOPED_TRACE(k.ultimaRiga);
    QVector<StratoInventario> s;
    // The heading takes row 9: lines from row 10.
    for (int r = 10; r <= k.ultimaRiga; ++r) s << strato(QString("A%1").arg(r), 1, 2, 1);
    s << strato("B1", 1, 100, 2) << strato("B2", 1, 100, 2);
    const auto c = ImpaginaInventario(ContestoDaGlobali(), s, pagine(false, true));
    EXPECT_EQ(cella(c, 1, 9, 18).toString(), QString("* 1 - G1 *"));
    EXPECT_EQ(righeDi(c, 1).last(), k.ultimaRiga);
    EXPECT_EQ(cella(c, k.paginaTotale, k.rigaTotale, 97).toString(), DizionMsg(10203));
    // Lines run from row 10 to ultimaRiga, so there are ultimaRiga - 9 of them at 1 x 2 each: for
    // 55, 46 lines and 92.
    EXPECT_EQ(cella(c, k.paginaTotale, k.rigaTotale, 116).toDouble(), 2.0 * (k.ultimaRiga - 9));
    // The next group on a page of its own, with its own total and the grand total.
    const int pb = k.paginaTotale + 1;
    EXPECT_EQ(cella(c, pb, 9, 18).toString(), QString("* 2 - G2 *"));
    EXPECT_EQ(righeDi(c, pb), (QVector<int>{10, 11}));
    EXPECT_EQ(cella(c, pb, 14, 116).toDouble(), 200);
    // The grand total comes right under the last group's total and adds up both groups: for 55,
    // 200 + 92 = 292.
    EXPECT_EQ(cella(c, pb, 15, 116).toDouble(), 200 + 2.0 * (k.ultimaRiga - 9));
    EXPECT_EQ(pagineDi(c), pb);
  }
  // A group that is not found is said so.
  const auto c = ImpaginaInventario(ContestoDaGlobali(), {strato("X", 1, 1, 9)}, pagine(false, true));
  // The message replaces the whole "* number - name *" heading, and the layout still goes on.
  EXPECT_EQ(cella(c, 1, 9, 18).toString(), DizionMsg(193));
}

// Adds the installed report definitions to the stock fixture, for the cases that read layers from
// the server and for those that run the reports.
class LeggiInventarioTest : public SeekStTest {
 protected:
  void SetUp() override {
    SeekStTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this one has to
    // stop by itself before using what the base did not prepare.
    if (HasFatalFailure()) return;
    bool ok = false;
    InstallaDefinizioni(local(PathStampe), true, &ok);
    ASSERT_TRUE(ok);
  }
};

TEST_F(LeggiInventarioTest, TheConditionsAreValuesAndTheDateADate) {
  // The two columns differ by one letter: the group condition is matched on CODICE_MRC, here 3,
  // and the brand condition on CODICE_MARC, here 4.
  const long a = articolo("AB-1", "ALFA", 0, {{"CODICE_MRC", 3}, {"CODICE_MARC", 4}});
  const long b = articolo("AC-2", "BETA");
  const long c = articolo("ZZ-9", "ZETA", 0, {{"INVENTARIO", 0}});
  strato(a, 2, 0, 0, 5, "R%SSO", "", 10, "2024-06-30");
  strato(a, 1, 0, 0, 0, "ROSSO", "L", 10, "2024-06-30");
  strato(a, 1, 0, 0, 0, "", "", 10, "2024-07-01");  // after the date
  strato(a, 0, 0, 0, 0, "", "", 10, "2024-01-01");  // nothing on hand
  // A negative quantity belongs in the inventory; it is the layer at zero that is left out.
  strato(b, -3, 0, 0, 0, "", "", 4, "2024-02-01");
  strato(c, 5, 0, 0, 0, "", "", 4, "2024-02-01");   // not kept in the inventory
  strato(b, 8, 0, 0, 0, "", "", 4, "2024-02-01", "2");
  const auto codici = [&](const CondizioniInventario& k) {
    QStringList l;
    // Each layer becomes code/variant/quantity, so an empty variant leaves two slashes together,
    // as in "AC-2//-3".
    for (const StratoInventario& s : LeggiInventario(*cn, ContestoDaGlobali(), k)) l << s.codice + "/" + s.var + "/" + QString::number(s.quantita);
    return l;
  };
  CondizioniInventario k;
  k.data = "300624";
  // The date is inclusive: layers of 30 June are read and the one of 1 July is not. The list
  // comparison also fixes the order of the rows.
  EXPECT_EQ(codici(k), (QStringList{"AB-1/R%SSO/2", "AB-1/ROSSO/1", "AC-2//-3"}));
  k.data = "30-06-24";
  EXPECT_EQ(codici(k).size(), 3);
  struct Caso {
    const char* nome;
    std::function<void(CondizioniInventario&)> imposta;
    QStringList atteso;
  };
  // As a LIKE pattern "R%" would take ROSSO as well, so finding R%SSO alone shows that the sign is
  // matched literally, while "RO" shows that the match is on a prefix. The quotes in the range
  // must arrive as part of the values, since inside the SQL text they would end the string.
  const QVector<Caso> casi{
      {"a typed % is itself", [](CondizioniInventario& x) { x.var = "R%"; }, {"AB-1/R%SSO/2"}},
      {"a prefix", [](CondizioniInventario& x) { x.var = "RO"; }, {"AB-1/ROSSO/1"}},
      {"the second variant", [](CondizioniInventario& x) { x.var1 = "L"; }, {"AB-1/ROSSO/1"}},
      {"a supplier", [](CondizioniInventario& x) { x.fornitore = 5; }, {"AB-1/R%SSO/2"}},
      {"a group", [](CondizioniInventario& x) { x.gruppo = 3; }, {"AB-1/R%SSO/2", "AB-1/ROSSO/1"}},
      {"a brand", [](CondizioniInventario& x) { x.marca = 4; }, {"AB-1/R%SSO/2", "AB-1/ROSSO/1"}},
      {"a code range", [](CondizioniInventario& x) { x.primoCodice = "AC"; x.ultimoCodice = "AZ"; }, {"AC-2//-3"}},
      {"a quote in the range", [](CondizioniInventario& x) { x.primoCodice = "A'"; x.ultimoCodice = "B'"; }, {"AB-1/R%SSO/2", "AB-1/ROSSO/1", "AC-2//-3"}},
      {"the second warehouse", [](CondizioniInventario& x) { x.suffisso = "2"; }, {"AC-2//8"}},
  };
  for (const Caso& x : casi) {
    SCOPED_TRACE(x.nome);
    // Fresh conditions for each case, so that one filter does not carry over into the next.
    CondizioniInventario y;
    y.data = "300624";
    x.imposta(y);
    EXPECT_EQ(codici(y), x.atteso);
  }
  // A date of seven characters, or none at all, is refused.
  for (const char* bad : {"1506240", "31-02-24", "", "xx"}) {
    SCOPED_TRACE(bad);
    // The date is refused twice, by the check and by the reading itself, which throws even when a
    // caller has not checked first. "31-02-24" has the right shape but is no day of the calendar.
    EXPECT_FALSE(DataInventarioValida(*cn, ContestoDaGlobali(), bad));
    CondizioniInventario y;
    y.data = bad;
    EXPECT_THROW(LeggiInventario(*cn, ContestoDaGlobali(), y), MorvoError);
  }
}

// The print menu as a user goes through it: the inventory option, its dialog, the preview.
TEST_F(LeggiInventarioTest, ThePrintMenuLeadsToTheInventoryPreview) {
  const long a = articolo("PERNO", "PERNO 10");
  strato(a, 1, 0, 0, 0, "", "", 10, "2024-03-01");
  strato(a, 3, 0, 0, 0, "", "", 20, "2024-03-01");
  // The QPointer turns null if the window is destroyed on closing, which makes the delete at the
  // end harmless in either case.
  QPointer<frmPrdArt> art = new frmPrdArt;
  ASSERT_EQ(VisPrdArt("PR", art, QString(), main), 0);
  Tool* stampa = art->ActiveBarPrc->FindTool("Principale", "Stampa");
  ASSERT_TRUE(stampa->Enabled());
  int shown = 0;
  SetModalHook([&](QDialog* d) {
    auto* w = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(w);
    // Counted before the clicks below, because a click can bring up the second dialog while this
    // call of the hook is still running.
    ++shown;
    if (shown == 1) {
      EXPECT_EQ(w->Tag, QString("Stampe Articoli"));
      EXPECT_EQ(w->vrf->text(), QString("100"));
      // Options are numbered from 1 and the array from 0, so option i sits at Opt[i - 1] and the
      // Opt[8] below is option 9.
      for (int i : {6, 7, 8}) EXPECT_FALSE(w->Opt[i - 1]->isEnabled()) << i;
      EXPECT_TRUE(w->Opt[8]->isEnabled());
      w->MaskEdBox2->SetText("31-12-24");
      w->Opt2()->setChecked(true);
      w->ActiveBar21->FindTool("Principale", "Anteprima")->Click();
    } else {
      EXPECT_EQ(w->Tag, QString("Stampa Inventario"));
      EXPECT_EQ(w->vrf->text(), QString("101"));
      EXPECT_EQ(w->Opt1()->text(), QString("Ordina per Codice"));
      w->Combo1->setCurrentIndex(1);
      w->ActiveBar21->FindTool("Principale", "Anteprima")->Click();
    }
  });
  stampa->Click();
  // The hook holds references to locals of this test, so it must be gone before they are.
  SetModalHook(nullptr);
  // The expectations inside the hook run only if a dialog appears; the count proves that both did.
  EXPECT_EQ(shown, 2);
  // The cells went to the user's preview lines: the one article line, 4 at 17.50 for 70.
  auto ditte = std::make_unique<db::Connection>();
  ditte->open(info("DITTE"));
  // The code starts at column 1, so the stored line begins with a space, and the pattern needs it.
  // Filtering on the user number leaves out other users' previews.
  const db::Result r = ditte->execute("SELECT DATI FROM tbStamp1 WHERE NUMEROUT = $1 AND DATI LIKE ' PERNO %'", {NumUtente});
  ASSERT_EQ(r.rows(), 1);
  EXPECT_TRUE(r.text(0, 0).contains("17,50") || r.text(0, 0).contains("17.50")) << r.text(0, 0).toStdString();
  // The decimal sign follows the locale, so either is accepted; simplified() removes the padding
  // around the amount.
  EXPECT_TRUE(r.text(0, 0).simplified().endsWith("70,00") || r.text(0, 0).simplified().endsWith("70.00")) << r.text(0, 0).toStdString();
  for (auto& p : AnteprimeAperte())
    if (p) p->close();
  art->close();
  delete art.data();
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// Each report of the menu runs on its definition and shows what it selects.
TEST_F(LeggiInventarioTest, TheReportOptionsRunTheirDefinitions) {
  CodIso = "IT";
  const long a = articolo("PERNO", "PERNO 10", 0, {{"SOGGCONAI", 1}, {"CODMATCONAI", "AL"}});
  const long b = articolo("VITE", "VITE M6");
  // Opposite signs tell the two articles apart for option 9, which must show PERNO at -2 and not
  // VITE at 5.
  strato(a, -2, 0, 0, 0, "ROSSO", "", 1, "2024-03-01");
  strato(b, 5, 0, 0, 0, "", "", 1, "2024-03-01");
  esegui("INSERT INTO tbUltVend (NUMERO, CODICE_CF, PREZZ_VEND, QUANTITA, DATA) VALUES ($1, 12, 3.5, 2, '01-03-24'), "
         "($2, 13, 1, 1, '01-03-24')",
         {qlonglong(a), qlonglong(b)});
  esegui("INSERT INTO tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, PREZZ_ACQU) VALUES ($1, 40, 'FERRAMENTA SPA', 2), "
         "($2, 41, 'ALTRO SRL', 1)",
         {qlonglong(a), qlonglong(b)});
  // Dates are day, month, year: 1 January for PERNO and 1 June for VITE. Option 3 is run with 1
  // March, between the two, and must show PERNO alone.
  esegui("UPDATE tbArt SET DATA_ULTSC = '010124' WHERE NUMERO = $1", {qlonglong(a)});
  esegui("UPDATE tbArt SET DATA_ULTSC = '010624' WHERE NUMERO = $1", {qlonglong(b)});
  QPointer<frmPrdArt> art = new frmPrdArt;
  ASSERT_EQ(VisPrdArt("PR", art, QString(), main), 0);
  struct Caso {
    int opzione;
    const char* data;
    const char* codice;
    QStringList ci, no;
  };
  // Each row gives an option, what is typed in the date and code boxes, the texts that must appear
  // and those that must not. Option 5 runs twice: without a code it lists both suppliers, with 41
  // just that one.
  const QVector<Caso> casi{
      {3, "01-03-24", "", {"PERNO"}, {"VITE"}},
      {4, "", "12", {"PERNO", "3,50"}, {"VITE"}},
      {5, "", "", {"FERRAMENTA SPA", "ALTRO SRL"}, {}},
      {5, "", "41", {"ALTRO SRL"}, {"FERRAMENTA SPA"}},
      {9, "", "", {"PERNO", "ROSSO", " 1 "}, {"VITE"}},
      {10, "", "", {"PERNO", "AL"}, {"VITE"}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.opzione);
    // Previews of the case before are closed first, so that the last one open further down belongs
    // to this case.
    for (auto& p : AnteprimeAperte())
      if (p) p->close();
    QApplication::processEvents();
    SetModalHook([&](QDialog* d) {
      auto* w = qobject_cast<frmSqlXX*>(d);
      ASSERT_TRUE(w);
      // Both boxes are set even when the case leaves them empty, which overrides whatever the
      // dialog proposes.
      w->MaskEdBox1->SetText(k.data);
      w->Text3->SetText(k.codice);
      w->Opt[k.opzione - 1]->setChecked(true);
      w->ActiveBar21->FindTool("Principale", "Anteprima")->Click();
    });
    art->ActiveBarPrc->FindTool("Principale", "Stampa")->Click();
    SetModalHook(nullptr);
    QApplication::processEvents();
    const auto l = AnteprimeAperte();
    // Must be fatal, because last() on an empty list is undefined.
    ASSERT_FALSE(l.isEmpty());
    QString testo;
    // Gathers the text of all pages, one drawing operation a line, so an expected text has to lie
    // within a single operation to be found.
    for (const report::Page& p : l.last()->CARViewer1->document().pages)
      for (const report::Op& op : p.ops)
        if (op.kind == report::Op::Text) testo += op.text + "\n";
    for (const QString& t : k.ci) EXPECT_TRUE(testo.contains(t)) << t.toStdString() << "\n" << testo.toStdString();
    for (const QString& t : k.no) EXPECT_FALSE(testo.contains(t)) << t.toStdString();
  }
  for (auto& p : AnteprimeAperte())
    if (p) p->close();
  art->close();
  delete art.data();
}

}  // namespace
}  // namespace morvo::test
