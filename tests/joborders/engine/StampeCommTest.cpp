// The print requests of job orders, production quotes, picking lists and the job-order
// analyses: which report each choice asks for, its formula values, and the selection
// built from the dialog's boxes with every text as a quoted literal.
#include <gtest/gtest.h>

#include "joborders/engine/MdStampeComm.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

// Pins the text helpers first, since the selections and formulas checked further down are built
// from the same literals and dates.
TEST(StampeCommTest, LiteralsDatesAndNotesAsTheFormulasTakeThem) {
  EXPECT_EQ(LetteraleFormula("O'BRIEN"), "'O''BRIEN'");
  // Text that itself looks like a formula must stay text. Each apostrophe is doubled, so the two
  // at either end become four, and the enclosing one makes five.
  EXPECT_EQ(LetteraleFormula("'' + {tbCom.Note} + ''"), "''''' + {tbCom.Note} + '''''");
  EXPECT_EQ(DataFormula(QDate(2026, 3, 5)), "Date(2026,3,5)");
  EXPECT_EQ(DataFormula(QDate()), "Date(1899,12,30)") << "an empty box is the date zero";

  // The notes: the lines up to the first empty one, each cut to 50, apostrophes as backquotes.
  const QString lunga(60, 'x');
  // The CR LF counts as one break and becomes a single space, the 60 x's are cut to 50, and the
  // line after the empty one is dropped.
  EXPECT_EQ(PezziNote("Consegna all'ingresso\r\n" + lunga + "\r\n\r\nnon stampata"),
            QStringList({"Consegna all`ingresso " + QString(50, 'x')}));
  // A null note still gives one piece, an empty one, so the result is not an empty list.
  EXPECT_EQ(PezziNote(QString()), QStringList({QString()}));
  // At most 1016 characters, in pieces of 254.
  QStringList righe;
  // Thirty lines of 50 joined by 29 spaces make 1529 characters, enough to pass the 1016 limit.
  for (int i = 0; i < 30; ++i) righe.append(QString(50, QChar('a' + i % 26)));
  const QStringList pezzi = PezziNote(righe.join('\n'));
  ASSERT_EQ(pezzi.size(), 4);
  EXPECT_EQ(pezzi[0].size(), 254);
  // 1016 is exactly four times 254, so the last piece is full as well.
  EXPECT_EQ(pezzi[3].size(), 1016 - 3 * 254);
  // Joined without a separator, the pieces give back the first 1016 characters. The limit counts
  // characters, not lines: it falls 47 characters into the twentieth line.
  EXPECT_EQ(pezzi.join(QString()), righe.join(' ').left(1016));
}

// Sets only what the cases share. The same option number means a different print on the record tab
// (scheda true) than on the list, so both are needed to name one.
SceltaStampaComm scelta(int opzione, bool scheda = false) {
  SceltaStampaComm s;
  s.opzione = opzione;
  s.scheda = scheda;
  s.anno = "2026";
  s.numeroDoc = 7;
  return s;
}

TEST(StampeCommTest, TheJobOrderPrintsAskForTheirReportsAndSelections) {
  struct Caso {
    const char* nome;
    SceltaStampaComm s;
    GenereStampa genere;
    const char* report;
    const char* selezione;
  };
  // The end date is left null on purpose: the check of Form2 after the loop relies on it.
  SceltaStampaComm dettaglio = scelta(1);
  dettaglio.codice = 12;
  dettaglio.dal = QDate(2026, 1, 1);
  // A department is filled in beside the customer to show that it drops out of the selection, and
  // the group has an apostrophe to show the quoting.
  SceltaStampaComm lavOper = scelta(2);
  lavOper.check1 = true;
  lavOper.cliente = 40;
  lavOper.operatore = 3;
  lavOper.reparto = "VERN";
  lavOper.gruppo = "D'ANG";
  // Here codice is matched against the work centre, while option 1 matches the same field against
  // the customer: its meaning depends on the option.
  SceltaStampaComm senzaCliente = scelta(3);
  senzaCliente.codice = 5;
  senzaCliente.reparto = "VERN";
  // The state is compared by the text of the box, and this option takes it even though
  // combo1Attivo is not set.
  SceltaStampaComm ore = scelta(6);
  ore.combo1 = "Da Evadere";
  // For the list it is the index of the box that decides: 1 asks for RUN = True, 0 for RUN =
  // False, and 2 adds no condition.
  SceltaStampaComm lista = scelta(10);
  lista.combo1Attivo = true;
  lista.combo1 = "Sì";
  lista.combo1Indice = 1;
  lista.cliente = 4;
  SceltaStampaComm tutti = lista;
  tutti.combo1 = "Tutti";
  tutti.combo1Indice = 2;
  // Option 2 on the record tab prints the articles of document 7, so the selection starts from the
  // document number instead of a customer.
  SceltaStampaComm schedaNo = scelta(2, true);
  schedaNo.combo1Attivo = true;
  schedaNo.combo1 = "No";
  schedaNo.combo1Indice = 0;
  SceltaStampaComm prev = scelta(1, true);
  prev.preventivi = true;
  Caso casi[] = {
      {"detail with customer", dettaglio, GenereStampa::Report, "Comm1", "{tbCom.CODICE_CF} = 12"},
      {"workings/operators with everything", lavOper, GenereStampa::Report, "CommLavOper1",
       "{tbCom.CODICE_CF} = 40 AND {tbComm.Codice_Oper} = 3 AND {tbCom.Gruppo_Mrc} = 'D''ANG'"},
      {"states with work centre and department", senzaCliente, GenereStampa::Report, "CommStati",
       "{tbComm.CodCentro} = 5 AND StartsWith({tbOperat.Reparto}, 'VERN')"},
      {"hours of difference of one state", ore, GenereStampa::Report, "CommOreDiff", "{tbCom.Evaso} = 'Da Evadere'"},
      {"list of fulfilled rows", lista, GenereStampa::Report, "CommListaAL", "{tbCom.CODICE_CF} = 4 AND {tbComm.RUN} = True"},
      {"list of all rows", tutti, GenereStampa::Report, "CommListaAL", "{tbCom.CODICE_CF} = 4"},
      {"record tab articles, open rows", schedaNo, GenereStampa::Report, "Comm2",
       "{tbCom.NUMERO_DOC} = 7 And {tbComm.Tipo} <> 'L' AND {tbComm.RUN} = False"},
      {"quote detail of the record", prev, GenereStampa::Report, "Prev1",
       "{tbPrv.NUMERO_DOC} = 7 And {@Dataa} >= {@Form1} And {@Dataa} <= {@Form2}"},
      {"screen and data", scelta(4), GenereStampa::VideataDati, "", ""},
      {"full screen", scelta(5), GenereStampa::Elenco, "CommVidCompl", ""},
      {"document layout not offered", scelta(4, true), GenereStampa::Nulla, "", ""},
      {"commissions not offered", scelta(9), GenereStampa::Nulla, "", ""},
      {"by group", scelta(7), GenereStampa::Report, "CommGrpMrc", ""},
  };
  // The checks in the loop do not stop at a failure, so every case is run and the name tells which
  // one went wrong.
  for (const Caso& c : casi) {
    const RichiestaStampa r = ElabStmpComm(c.s);
    EXPECT_EQ(r.genere, c.genere) << c.nome;
    EXPECT_EQ(r.report, QString(c.report)) << c.nome;
    EXPECT_EQ(r.selezione, QString::fromUtf8(c.selezione)) << c.nome;
    // Only reports name their tables: the two-digit year first, then the header table and the row
    // table, which are different ones for quotes.
    if (c.genere == GenereStampa::Report) {
      EXPECT_EQ(r.tab, QStringList({"26", c.s.preventivi ? "COMMESSE+tbPrv+tbPrv" : "COMMESSE+tbCom+tbCom",
                                    c.s.preventivi ? "COMMESSE+tbPrvv+tbPrvv" : "COMMESSE+tbComm+tbComm"}))
          << c.nome;
    }
  }
  // The date formulas of the detail, an empty box as the date zero.
  EXPECT_EQ(ElabStmpComm(dettaglio).frm, QStringList({"Form1+Date(2026,1,1)", "Form2+Date(1899,12,30)"}));
  // A department is ignored with a customer.
  EXPECT_FALSE(ElabStmpComm(lavOper).selezione.contains("Reparto"));
  // The offered options: the document layouts and commissions are shown greyed.
  const QVector<OpzioneStampa> o = OpzioniStampaComm(false, true);
  ASSERT_EQ(o.size(), 10);
  // The list counts from 0, so entry 3 is option 4 and entry 8 is option 9, the two that gave
  // Nulla above.
  EXPECT_EQ(o[3].didascalia, "Stampa Documento");
  EXPECT_FALSE(o[3].offerta);
  EXPECT_FALSE(o[8].offerta);
  EXPECT_EQ(OpzioniStampaComm(true, false).size(), 4);
}

TEST(StampeCommTest, TheNotesPrintsCarryTheLabelsAndTheNotesAsLiterals) {
  SceltaStampaComm s = scelta(6, true);
  s.etichettaDescrizione = "Descrizione dell'impianto";
  s.etichettaProdotto = "Prodotto";
  s.etichettaQuantita = "Q.tà";
  // The second line is cut to 50, so the note is 17 + 1 + 50 = 68 characters and fits one piece:
  // three labels and one Note make the four formulas.
  s.note = QString("Nota dell'ufficio\n") + QString(300, 'n');
  const RichiestaStampa r = ElabStmpComm(s);
  EXPECT_EQ(r.report, "CommTestaNote");
  ASSERT_EQ(r.frm.size(), 4) << r.frm.join(" | ").toStdString();
  EXPECT_EQ(r.frm[0], "Descrizione+'Descrizione dell''impianto'");
  EXPECT_EQ(r.frm[2], QString::fromUtf8("QtaRich+'Q.tà'"));
  // A note's apostrophe becomes a backquote, while a label keeps its own, doubled.
  EXPECT_EQ(r.frm[3], "Note+'Nota dell`ufficio " + QString(50, 'n') + "'");
  // The quotes' record tab has it as its fourth option.
  s.preventivi = true;
  s.opzione = 4;
  EXPECT_EQ(ElabStmpComm(s).report, "CommTestaNote1");
  EXPECT_EQ(ElabStmpComm(s).frm, r.frm);
}

TEST(StampeCommTest, TheAnalysesTakeTheirYearFromTheDatesAndTheSummaryItsValuesAsParameters) {
  SceltaAnalisi s;
  s.opzione = 2;
  s.dal = QDate(2025, 2, 1);
  s.al = QDate(2025, 12, 31);
  // A different year from the two dates, so that the result shows which of them the year was taken
  // from.
  s.dataLav = QDate(2026, 3, 15);
  s.centro = 5;
  s.reparto = "MONT'";
  RichiestaAnalisi a = ElabAnalComm(s);
  EXPECT_EQ(a.anno, 2025);
  EXPECT_EQ(a.stampa.report, "CommLavOper");
  EXPECT_EQ(a.stampa.tab[0], "25");
  // The department ends in an apostrophe: doubled, and followed by the closing one, it gives three
  // in a row.
  EXPECT_EQ(a.stampa.selezione, "{tbComm.CodCentro} = 5 AND StartsWith({tbOperat.Reparto}, 'MONT''')");
  EXPECT_EQ(a.stampa.frm, QStringList({"Form1+Date(2025,2,1)", "Form2+Date(2025,12,31)"}));
  // By group and by category: the working date's year, no date formulas.
  for (int o : {5, 6}) {
    s.opzione = o;
    a = ElabAnalComm(s);
    EXPECT_EQ(a.anno, 2026) << o;
    EXPECT_TRUE(a.stampa.frm.isEmpty()) << o;
  }
  // The summary: the grouped statement with the dates, and the customer when chosen.
  s = SceltaAnalisi();
  s.opzione = 7;
  s.dal = QDate(2026, 1, 1);
  s.al = QDate(2026, 12, 31);
  a = ElabAnalComm(s);
  EXPECT_EQ(a.stampa.genere, GenereStampa::Elenco);
  EXPECT_EQ(a.stampa.report, "CommRiep");
  s.cliente = 12;
  // In the summary this text comes out as the Cliente formula, whole and with its apostrophe
  // doubled.
  s.reparto = "D'ANGELO MACCHINE UTENSILI SRL";
  a = ElabAnalComm(s);
  EXPECT_TRUE(a.stampa.frm.contains("Cliente+'D''ANGELO MACCHINE UTENSILI SRL'")) << a.stampa.frm.join(" | ").toStdString();
}

TEST(StampeCommTest, ThePickingListPrintsSelectTheListAndItsMarkedRows) {
  SceltaStampaLista s;
  s.scheda = true;
  s.opzione = 6;
  s.numeroDoc = 9;
  s.annoSfx = "26";
  s.posizione = "A'1";
  s.combo1Indice = 1;
  s.tipoLista = 2;
  s.ordine2 = true;
  const RichiestaStampa r = ElabStmpLista(s);
  EXPECT_EQ(r.report, "CommListaPrelQta");
  EXPECT_EQ(r.selezione, "{tbLista.NUMERO_DOC} = 9 AND UpperCase({tbLista.POSIZIONE}) = 'A''1' AND {tbLista.STMPREC} = True AND "
                         "{tbLista.CODICE_TLP} = 2");
  EXPECT_EQ(r.ord, QStringList({"tbLista+POSIZIONE1", "tbLista+SQZ"}));
  // Only the option changes. The position and the marked-rows condition both go although their
  // fields are still set, while the list type stays.
  s.opzione = 3;
  EXPECT_EQ(ElabStmpLista(s).selezione, "{tbLista.NUMERO_DOC} = 9 AND {tbLista.CODICE_TLP} = 2") << "no position outside 6 and 7";
  s.scheda = false;
  EXPECT_EQ(ElabStmpLista(s).genere, GenereStampa::DatiLista);
}

// The summary of the job orders' rows, run on job orders of two customers: the rows
// delivered in the dates, grouped by article, and of the customer chosen only.
class RiepilogoCommTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      // The year's tables must exist before the inserts below, and this connection is closed at
      // the end of the block, before the test's own is opened.
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    cn = connect("COMMESSE");
    const auto commessa = [&](int numero, int cliente) {
      return cn->execute("INSERT INTO tbCom26 (NUMERO, DATA, CODICE_CF) VALUES ($1, '010326', $2) RETURNING NUMERO_DOC", {numero, cliente})
          .value(0, 0)
          .toLongLong();
    };
    const qlonglong a = commessa(1, 12), b = commessa(2, 13);
    // Dates are day, month, year: '150127' is 15 January 2027, so the VITE row lies outside the
    // 2026 range and must not appear.
    cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, QUANTITA, PREZZ_VEND, DATACONS) VALUES "
                "($1, 'A', 'TUBO', 'TUBO 40', 2, 10, '150326'), ($1, 'A', 'TUBO', 'TUBO 40', 3, 15, '200326'), "
                "($1, 'A', 'VITE', 'VITE M6', 9, 90, '150127'), ($2, 'A', 'TUBO', 'TUBO 40', 1, 5, '100326'), "
                "($2, 'A', 'DADO', 'DADO M6', 4, 8, '011226')",
                {a, b});
  }
  void TearDown() override {
    // Released before the base class's teardown, the reverse of the order in SetUp.
    cn.reset();
    MotoreDbTest::TearDown();
  }
  // The summary's rows, as "code quantity total".
  QStringList righe(int cliente) {
    SceltaAnalisi s;
    s.opzione = 7;
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 12, 31);
    s.cliente = cliente;
    const RichiestaAnalisi a = ElabAnalComm(s);
    // Runs the statement with its own parameters, so the SQL and the order of its values are
    // tested against real rows.
    const db::Result r = cn->execute(a.riepilogo.sql, a.riepilogo.params);
    QStringList out;
    for (int i = 0; i < r.rows(); ++i)
      out << QString("%1 %2 %3").arg(r.text(i, 0).trimmed()).arg(r.value(i, 4).toDouble()).arg(r.value(i, 5).toDouble());
    return out;
  }
  std::unique_ptr<db::Connection> cn;
};

TEST_F(RiepilogoCommTest, TheRowsOfTheDatesByArticleAndOfTheCustomerChosen) {
  // Customer 0 means all customers. TUBO adds up 2 + 3 + 1 = 6 pieces and 10 + 15 + 5 = 30: the
  // row amounts are summed as they are, not multiplied by the quantity.
  EXPECT_EQ(righe(0), QStringList({"DADO 4 8", "TUBO 6 30"}));
  EXPECT_EQ(righe(12), QStringList({"TUBO 5 25"}));
  // A customer without rows gives no lines at all, not a line of zeros.
  EXPECT_EQ(righe(99), QStringList());
}

}  // namespace
}  // namespace morvo::test
