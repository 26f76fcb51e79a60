// The supplier choice of a plan's purchase proposals: prices from the chosen list,
// notes of the supplier condition by the one customer order behind a proposal, the
// article's supplier on request, and the groups (one supplier order each) by
// supplier, parent code and the plan's days; a supplier missing from the master stops
// the grouping with the groups before it kept.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "planning/engine/PianiffOF.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

// Serves both steps of the issue: PianiffOF1 prices the proposals of plan 4 and writes their group
// number in SEZ, and PianiffOF2 turns such groups into orders. The tests of the second step write
// SEZ themselves, so they do not depend on the first.
class PianiffOFTest : public test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    DataLav = QStringLiteral("010626");
    CnfNumDecD = 2;
    // Supplier 899, used further down, is left out on purpose: it is the one missing from the
    // master.
    esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, 'ACCIAI NORD'), (802, 'TUBI SUD')");
    a_ = articolo("PF-ART-A");
    b_ = articolo("PF-ART-B");
    // Article A belongs to supplier 802 while its proposals name 801, so a change of supplier
    // shows when the article's own is asked for. B is the other way round, with 801.
    esegui("UPDATE articoli.tbArticoli SET PREZZ_LIST = 5, SCONTO = 10, SCONTO200 = 0, SCONTO204 = 0, CODICE_CF = 802 WHERE NUMERO = $1",
           {qlonglong(a_)});
    esegui("UPDATE articoli.tbArticoli SET PREZZ_LIST = 2, CODICE_CF = 801 WHERE NUMERO = $1", {qlonglong(b_)});
    // the supplier conditions of A with 801: the general one and one for customer 55;
    // its first condition also holds list 2
    esegui("INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, CODICE_CFC, NOTE1, NOTE2, PREZZ_LIS2, SCONTO2) VALUES "
           "($1, 801, 0, 'GEN1', 'GEN2', 8, 25), ($1, 801, 55, 'CLI1', 'CLI2', 0, 0)",
           {qlonglong(a_)});
    // Customer 55 has a supplier condition of its own and 56 has none, so the order behind a
    // proposal decides which notes it gets.
    esegui("INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, CODICE_CF) VALUES (7001, '1', 55), (7002, '2', 56), (7003, '3', 57)");
  }

  struct Riga {
    const char* codice;  // "" a note row
    const char* padre;
    int fornitore;
    double quantita;
    const char* consegna;
    QVector<int> ordini;  // the customer orders behind it
  };
  // What a row of tbOrdForn must hold after the run, in the order the rows were given. A sez of 0
  // stands for a row without a group.
  struct Atteso {
    int sez;
    double importo;
    const char* note1;
    int fornitore;
  };
  // An esito of -1 is a run carried to its end, 0 one that stopped.
  struct Caso {
    const char* nome;
    bool unicoLanc, raggCodP;
    int raggrup;
    IngressoPianiffOF1 in;
    QVector<Riga> righe;
    int esito;
    QVector<Atteso> attesi;
    QStringList gruppi;  // supplier/parent/group
  };

  // Empties the three plan tables and builds plan 4 anew, so that no case sees the rows of the one
  // before.
  void prepara(const Caso& c) {
    for (const char* t : {"tbOrdForn", "tbTracc1", "tbPianif"}) esegui(QString("DELETE FROM produz.%1").arg(t));
    esegui("INSERT INTO produz.tbPianif (CODPIAN, UNICOLANC, RAGGCODP, RAGGRUP) VALUES (4, $1, $2, $3)",
           {c.unicoLanc ? 1 : 0, c.raggCodP ? 1 : 0, c.raggrup});
    int sqz = 100;
    for (const Riga& r : c.righe) {
      const QString codice = QString::fromLatin1(r.codice);
      // A note row has no article, so its NUMERO is 0.
      const long numero = codice == "PF-ART-A" ? a_ : codice == "PF-ART-B" ? b_ : 0;
      // Rows enter with a price of 3 and an amount of 30 whatever their quantity, so an expected
      // 30 means that the amount was left alone. SQZ grows from 101 in the order of the case, and
      // the results are read back in that order.
      esegui("INSERT INTO produz.tbOrdForn (SQZ, CODPIAN, CODICE, CODICE1, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, "
             "SCONTO1, SCONTO2, PREZZ_VEND, DATACONS) VALUES ($1, 4, $2, $3, $4, $5, $6, 1, 3, 0, 0, 0, 30, $7)",
             {++sqz, codice, QString::fromLatin1(r.padre), r.fornitore, qlonglong(numero), r.quantita, QString::fromLatin1(r.consegna)});
      // One trace for each customer order behind the row. Two traces mean that no single customer
      // can be named, and the row then gets no notes.
      for (int o : r.ordini) esegui("INSERT INTO produz.tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (4, $1, $2, 1)", {sqz, o});
    }
  }

  long a_ = 0, b_ = 0;
};

TEST_F(PianiffOFTest, TheProposalsArePricedNotedAndGroupedIntoOrders) {
  // A listino of 0 keeps the prices as they are, 1 and 2 choose a list; a regola of 1 takes the
  // supplier from the article.
  const auto in = [](int listino, int regola, bool note) {
    IngressoPianiffOF1 i;
    i.piano = 4;
    i.listino = listino;
    i.regolaFornitore = regola;
    i.note = note;
    i.dataLavoro = QStringLiteral("010626");
    return i;
  };
  // With days grouped by three, the 1st opens a span that reaches the 3rd, so the 5th starts group
  // 2. List 1 gives 10 x 5 = 50 less 10 %, 45; list 2 gives 8 less 25 % = 6, times 10 = 60. With
  // the article's supplier, A moves to 802 and B to 801, and since groups are numbered by supplier
  // the first row ends in group 2. The row of the missing supplier does get its number 2, but its
  // group is not listed.
  const Caso casi[] = {
      {"days 1, 3 and 5 within three days make two orders", false, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 801, 1, "030626", {}}, {"PF-ART-B", "", 801, 1, "050626", {}}},
       -1, {{1, 30, "", 801}, {1, 30, "", 801}, {2, 30, "", 801}}, {"801//1", "801//2"}},
      {"without summing the days do not part them", true, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 801, 1, "030626", {}}, {"PF-ART-B", "", 801, 1, "050626", {}}},
       -1, {{1, 30, "", 801}, {1, 30, "", 801}, {1, 30, "", 801}}, {"801//1"}},
      {"parent codes kept apart, named in the list", true, true, 3, in(0, 0, false),
       {{"PF-ART-B", "P1", 801, 1, "010626", {}}, {"PF-ART-B", "P2", 801, 1, "010626", {}}},
       -1, {{1, 30, "", 801}, {2, 30, "", 801}}, {"801/P1/1", "801/P2/2"}},
      {"two suppliers, two orders", true, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 802, 1, "010626", {}}},
       -1, {{1, 30, "", 801}, {2, 30, "", 802}}, {"801//1", "802//2"}},
      {"a note row stays with its order whatever its date", false, false, 3, in(0, 0, true),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"", "", 0, 0, "301226", {}}, {"PF-ART-B", "", 801, 1, "020626", {}}},
       -1, {{1, 30, "", 801}, {1, 30, "", 0}, {1, 30, "", 801}}, {"801//1"}},
      {"the notes of the one customer's condition win over the general ones", true, false, 3, in(0, 0, false),
       {{"PF-ART-A", "", 801, 1, "010626", {7001}}, {"PF-ART-A", "", 801, 1, "010626", {7002}},
        {"PF-ART-A", "", 801, 1, "010626", {7001, 7002}}},
       -1, {{1, 30, "CLI1", 801}, {1, 30, "GEN1", 801}, {1, 30, "", 801}}, {"801//1"}},
      {"list 1: ten units at 5 less 10% make 45, the next of the article keeps its price", true, false, 3, in(1, 0, false),
       {{"PF-ART-A", "", 801, 10, "010626", {7001}}, {"PF-ART-A", "", 801, 10, "010626", {7001}}},
       -1, {{1, 45, "", 801}, {1, 30, "CLI1", 801}}, {"801//1"}},
      {"list 2 comes from the first supplier condition", true, false, 3, in(2, 0, false),
       {{"PF-ART-A", "", 801, 10, "010626", {}}}, -1, {{1, 60, "", 801}}, {"801//1"}},
      {"the article's supplier on request", true, false, 3, in(0, 1, false),
       {{"PF-ART-A", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 802, 1, "010626", {}}},
       -1, {{2, 30, "", 802}, {1, 30, "", 801}}, {"801//1", "802//2"}},
      {"a supplier missing from the master stops the grouping", true, false, 3, in(0, 0, false),
       {{"PF-ART-B", "", 801, 1, "010626", {}}, {"PF-ART-B", "", 899, 1, "010626", {}}},
       0, {{1, 30, "", 801}, {2, 30, "", 899}}, {"801//1"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    prepara(c);
    std::unique_ptr<db::Connection> cn = connect(moviment);
    EsitoPianiffOF1 out;
    EXPECT_EQ(PianiffOF1(*cn, ditta(), c.in, out), c.esito) << out.errore.sezione.toStdString();
    EXPECT_EQ(out.fornitoreMancante, c.esito == 0);
    // value(0) gives an empty string when there is no warning, so a missing one fails the check
    // instead of reading past the list.
    if (c.esito == 0) EXPECT_TRUE(out.avvisi.value(0).contains("899")) << out.avvisi.join(" ").toStdString();
    QStringList gruppi;
    for (const GruppoOF& g : out.gruppi) {
      // Parent code and number are in the key because one supplier can have several groups, as
      // 801/P1/1 and 801/P2/2.
      gruppi << QString("%1/%2/%3").arg(g.fornitore).arg(g.codicePadre).arg(g.sez);
      EXPECT_FALSE(g.nominativo.isEmpty());
    }
    EXPECT_EQ(gruppi, c.gruppi);
    // Read over another connection than the one that did the work, so what counts is what was
    // really committed. The nulls become 0 and "" to match the expected rows.
    const db::Result r = admin->execute("SELECT COALESCE(SEZ, 0), PREZZ_VEND, COALESCE(NOTE1, ''), CODICE_CF FROM produz.tbOrdForn ORDER BY SQZ");
    // Has to stop the test on a mismatch, since the loop uses the same index on both lists.
    ASSERT_EQ(r.rows(), c.attesi.size());
    for (int i = 0; i < r.rows(); ++i) {
      EXPECT_EQ(r.value(i, 0).toInt(), c.attesi[i].sez) << i;
      EXPECT_DOUBLE_EQ(r.value(i, 1).toDouble(), c.attesi[i].importo) << i;
      EXPECT_EQ(r.text(i, 2), QString::fromLatin1(c.attesi[i].note1)) << i;
      EXPECT_EQ(r.value(i, 3).toInt(), c.attesi[i].fornitore) << i;
    }
  }
}


// The orders of the groups: one order a group, numbered as the plan says, its head
// from the supplier, its rows from the group's proposals (processed, with their
// traceability); a failure keeps the orders before it whole and the failed one not
// at all, its number free.
TEST_F(PianiffOFTest, EachGroupBecomesOneOrderNumberedAsThePlanSays) {
  // the orders are numbered in the context's year, whatever the signed-in one
  ContestoDitta anno26 = ditta();
  anno26.AnnoSfx = QStringLiteral("26");
  // The order cause is added if it is not there yet, so the insert does no harm when the base data
  // already hold it.
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) SELECT 9, 'ORDINE FORNITORE', 'X', 'F' "
         "WHERE NOT EXISTS (SELECT 1 FROM varie.tbCausaliMg WHERE CODICE_CAUS = 9)");
  // Used at the end of the test, where the head of an order to 802 must show this currency and
  // this EU mark.
  esegui("UPDATE clienti.tbFornitori SET VALUTA = 'USD', ISO = 'DE', CEE = 1 WHERE CODICE = 802");
  // The first links of the prefix case: the proposal's trace leads to order 7001, that to customer
  // 55, the customer to zone 3 and the zone to "NO". With 7 as the last number the order becomes
  // NO8.
  esegui("INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO, ZONA) VALUES (55, 'CLIENTE 55', 3)");
  esegui("INSERT INTO varie.tbZone (XXX, PREFIX) VALUES ('3', 'NO')");
  struct Proposta {
    int fornitore, sez;
    const char* codice;
    const char* consegna;
    int ordine;  // the customer order behind it, 0 none
  };
  struct Caso {
    const char* nome;
    QString tipo;
    bool numera;
    QString formato;
    int inizio;
    const char* ultimo;      // the shown number of the last order of the table ("" none)
    const char* dataUltimo;  // and its date
    QVector<Proposta> proposte;
    QVector<GruppoOF> gruppi;
    int esito;
    QStringList ordini;      // number/supplier/delivery/rows/cause of each order made
  };
  // The rows of group 1 are not next to each other, so they must be gathered by SEZ and not by
  // position. Its order takes the earlier delivery of the two, the 3rd and not the 5th.
  const QVector<Proposta> dueGruppi{{801, 1, "PF-ART-B", "050626", 0}, {801, 2, "PF-ART-A", "090626", 0}, {801, 1, "PF-ART-A", "030626", 0}};
  const QVector<GruppoOF> g12{{801, "", "", 1}, {801, "", "", 2}};
  // The count goes on from the last number. 000123 with six zeros gives 000124, with a format of
  // two zeros plain 124. From position 3 of A-000123 the counting part is 000123, so A- is kept
  // and 124 follows. A last order dated December 2025 belongs to another year than 26, so the
  // count restarts at 1.
  const Caso casi[] = {
      {"two groups of one supplier, two orders, each with its own first delivery", "OF", false, "", 0, "", "", dueGruppi, g12, -1,
       {"K/801/030626/2/-1", "K/801/090626/1/-1"}},
      {"the table's count and a format of zeros", "OF", true, "000000", 0, "000123", "010226", {{801, 1, "PF-ART-B", "050626", 0}},
       {{801, "", "", 1}}, -1, {"000124/801/050626/1/-1"}},
      {"the counting part from position 3 keeps the prefix", "OF", true, "", 3, "A-000123", "010226", {{801, 1, "PF-ART-B", "050626", 0}},
       {{801, "", "", 1}}, -1, {"A-124/801/050626/1/-1"}},
      {"a short format leaves the number", "OF", true, "00", 0, "000123", "010226", {{801, 1, "PF-ART-B", "050626", 0}},
       {{801, "", "", 1}}, -1, {"124/801/050626/1/-1"}},
      {"a new year starts from 1", "OF", true, "", 0, "000123", "011225", {{801, 1, "PF-ART-B", "050626", 0}}, {{801, "", "", 1}}, -1,
       {"1/801/050626/1/-1"}},
      {"a request for quotation posts nothing", "RC", false, "", 0, "", "", {{801, 1, "PF-ART-B", "050626", 0}}, {{801, "", "", 1}}, -1,
       {"K/801/050626/1/-11"}},
      {"the zone's prefix of the plan's customer", "OF", true, "", 0, "7", "010226", {{801, 1, "PF-ART-B", "050626", 7001}}, {{801, "", "", 1}},
       -1, {"NO8/801/050626/1/-1"}},
      {"a supplier not in the master gives a head without its data", "OF", false, "", 0, "", "", {{899, 1, "PF-ART-B", "050626", 0}},
       {{899, "", "", 1}}, -1, {"K/899/050626/1/-1"}},
      {"no group, no order", "OF", false, "", 0, "", "", {}, {}, 0, {}},
  };
  const auto ordini = [&](const QString& tipo) {
    QStringList out;
    // The filter on NOTE leaves out the order a case inserts as the last of the table, which has
    // none, so that just the orders made by the run are listed. Rows without an article code are
    // not counted.
    const db::Result r = admin->execute(QString("SELECT h.NUMERO, h.NUMERO_DOC, h.CODICE_CF, h.DATACONS, h.CODICE_CAUS, "
                                                "(SELECT count(*) FROM moviment.tbMovv%1 v WHERE v.NUMERO_DOC = h.NUMERO_DOC AND v.CODICE IS NOT NULL) "
                                                "FROM moviment.tbMov%1 h WHERE h.NOTE IS NOT NULL ORDER BY h.NUMERO_DOC")
                                            .arg(tipo));
    for (int i = 0; i < r.rows(); ++i) {
      // Without numbering an order shows its own NUMERO_DOC as number. That key differs from run
      // to run, so it is replaced by a fixed "K".
      const QString numero = r.text(i, 0).trimmed() == r.text(i, 1) ? QString("K") : r.text(i, 0).trimmed();
      out << QString("%1/%2/%3/%4/%5").arg(numero, r.text(i, 2), r.text(i, 3), r.text(i, 5), r.text(i, 4));
    }
    return out;
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Traces and rows are deleted before the heads they belong to, and for both kinds, since the
    // cases switch between OF and RC.
    for (const char* t : {"produz.tbOrdForn", "produz.tbTracc1", "produz.tbPianoP", "moviment.tbTraccOrdOF", "moviment.tbTraccOrdRC",
                          "moviment.tbMovvOF", "moviment.tbMovOF", "moviment.tbMovvRC", "moviment.tbMovRC"})
      esegui(QString("DELETE FROM %1").arg(t));
    // Starts at 0, so that the value found after the run was set by it: 1 for orders, 2 for
    // requests.
    esegui("INSERT INTO produz.tbPianoP (CODICE, OFLANCCAR) VALUES (4, 0)");
    // Tests the first character: an empty string means that the table holds no earlier order.
    if (*c.ultimo)
      esegui(QString("INSERT INTO moviment.tbMov%1 (NUMERO, DATA) VALUES ($1, $2)").arg(c.tipo), {QString(c.ultimo), QString(c.dataUltimo)});
    int sqz = 200;
    for (const Proposta& p : c.proposte) {
      const long numero = QString(p.codice) == "PF-ART-A" ? a_ : b_;
      // Each proposal is for 2 pieces at 3, and this 2 is the quantity counted again in the
      // posting check.
      esegui("INSERT INTO produz.tbOrdForn (SQZ, CODPIAN, CODICE, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, SCONTO1, "
             "SCONTO2, PREZZ_VEND, DATACONS, SEZ) VALUES ($1, 4, $2, $3, $4, 2, 1, 3, 0, 0, 0, 6, $5, $6)",
             {++sqz, QString(p.codice), p.fornitore, qlonglong(numero), QString(p.consegna), p.sez});
      if (p.ordine) esegui("INSERT INTO produz.tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (4, $1, $2, 2)", {sqz, p.ordine});
    }
    IngressoPianiffOF2 in;
    in.piano = 4;
    in.tipo = c.tipo;
    in.numera = c.numera;
    in.formato = c.formato;
    in.inizio = c.inizio;
    in.data = "010626";
    in.gruppi = c.gruppi;
    const auto ordinato = [&] { return valore("SELECT COALESCE(sum(ORDINATO), 0) FROM articoli.tbArt").toDouble(); };
    // Taken right before the run, because the article totals are not reset between cases and the
    // difference is what this run posted. For three proposals as orders it is 6, for a request 0.
    const double prima = ordinato();
    std::unique_ptr<db::Connection> cn = connect(articoli);
    EsitoPianiffOF2 out;
    EXPECT_EQ(PianiffOF2(*cn, anno26, in, out), c.esito) << out.errore.sezione.toStdString() << out.errore.errore.description().toStdString()
                                                        << out.testo().toStdString();
    EXPECT_EQ(ordini(c.tipo), c.ordini);
    EXPECT_EQ(out.ordini.size(), c.ordini.size());
    // an order posts its quantities as ordered, two a proposal; a request posts nothing
    EXPECT_DOUBLE_EQ(ordinato() - prima, c.tipo == "RC" ? 0.0 : 2.0 * c.proposte.size());
    // A run without groups is refused and has nothing more to check. It must leave here, because
    // first() below needs at least one proposal.
    if (c.proposte.isEmpty()) {
      EXPECT_EQ(out.rifiuto, 145);
      continue;
    }
    // every proposal is processed, its traceability carried to its order row
    EXPECT_EQ(conta("SELECT count(*) FROM produz.tbOrdForn WHERE ELAB = 0"), 0);
    // The join holds when the trace carries the SQZ of the new order row, not that of the proposal
    // it came from.
    EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.tbTraccOrd%1 t JOIN moviment.tbMovv%1 v ON v.SQZ = t.SQZ WHERE t.RIFORD = 7001").arg(c.tipo)),
              c.proposte.first().ordine ? 1 : 0);
    EXPECT_EQ(conta("SELECT OFLANCCAR FROM produz.tbPianoP WHERE CODICE = 4"), c.tipo == "RC" ? 2 : 1);
  }
  // the head takes the supplier's data: its currency, and the EU mark of a foreign one
  for (const char* q : {"DELETE FROM moviment.tbTraccOrdOF", "DELETE FROM moviment.tbMovvOF", "DELETE FROM moviment.tbMovOF",
                        "DELETE FROM produz.tbOrdForn"})
    esegui(q);
  // The tables were emptied once more, so the head of this order is the only one found. The
  // proposal itself is in VALUTA 1 and the USD expected below comes from the supplier.
  esegui("INSERT INTO produz.tbOrdForn (CODPIAN, CODICE, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, DATACONS, SEZ) "
         "VALUES (4, 'PF-ART-B', 802, $1, 1, 1, 3, 3, '050626', 1)",
         {qlonglong(b_)});
  // tipo is left at its default, and the order is looked for among those of kind OF.
  IngressoPianiffOF2 in;
  in.piano = 4;
  in.data = "010626";
  in.gruppi = {{802, "", "", 1}};
  std::unique_ptr<db::Connection> cn = connect(articoli);
  EsitoPianiffOF2 out;
  ASSERT_EQ(PianiffOF2(*cn, anno26, in, out), -1) << out.testo().toStdString();
  const db::Result h = admin->execute("SELECT NOMIN_CF, VALUTA, CEE, CODCAUSINT FROM moviment.tbMovOF");
  ASSERT_EQ(h.rows(), 1);
  EXPECT_EQ(h.text(0, 0).trimmed(), "TUBI SUD");
  EXPECT_EQ(h.text(0, 1).trimmed(), "USD");
  EXPECT_EQ(h.value(0, 2).toInt(), 1);
  EXPECT_EQ(h.value(0, 3).toInt(), 1);
}

// A run whose third order fails keeps the first two whole, leaves the third group's
// proposals open and its number free; a second run over processed proposals makes
// nothing again.
TEST_F(PianiffOFTest, AFailedOrderStopsTheRunAndKeepsTheOrdersBeforeIt) {
  // the orders are numbered in the context's year, whatever the signed-in one
  ContestoDitta anno26 = ditta();
  anno26.AnnoSfx = QStringLiteral("26");
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) SELECT 9, 'ORDINE FORNITORE', 'X', 'F' "
         "WHERE NOT EXISTS (SELECT 1 FROM varie.tbCausaliMg WHERE CODICE_CAUS = 9)");
  esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (803, 'GUASTO')");
  esegui("INSERT INTO produz.tbPianoP (CODICE) VALUES (4)");
  int sqz = 300;
  // Gives SQZ 301 to 304 and groups 1 to 4. f - 800 would put the last proposal of 801 in group 1
  // again, so it is set to 4 by its SQZ. The values in braces are evaluated from left to right, so
  // sqz has already been raised when it is compared.
  for (int f : {801, 802, 803, 801})
    esegui("INSERT INTO produz.tbOrdForn (SQZ, CODPIAN, CODICE, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, DATACONS, SEZ) "
           "VALUES ($1, 4, 'PF-ART-B', $2, $3, 1, 1, 3, 3, '050626', $4)",
           {++sqz, f, qlonglong(b_), f == 801 && sqz == 304 ? 4 : f - 800});
  // Makes the failure happen at the rows of the order to 803, not at its head, so the test also
  // shows that no head is left behind without rows.
  esegui("CREATE FUNCTION moviment.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.CODICE_CF = 803 THEN RAISE EXCEPTION 'guasto'; END IF; RETURN NEW; END $$");
  esegui("CREATE TRIGGER guasto BEFORE INSERT ON moviment.tbMovvOF FOR EACH ROW EXECUTE FUNCTION moviment.guasto()");
  IngressoPianiffOF2 in;
  in.piano = 4;
  in.numera = true;
  in.data = "010626";
  in.gruppi = {{801, "", "", 1}, {802, "", "", 2}, {803, "", "", 3}, {801, "", "", 4}};
  std::unique_ptr<db::Connection> cn = connect(articoli);
  EsitoPianiffOF2 out;
  // The run stops at the failed group and does not pass on to the next: the fourth, though good,
  // is still open in the check on ELAB below.
  EXPECT_EQ(PianiffOF2(*cn, anno26, in, out), 0);
  ASSERT_EQ(out.ordini.size(), 2);
  EXPECT_EQ(out.fornitoreFallito, 803);
  // The message names the supplier that failed and the numbers of the orders already made, 1 and
  // 2.
  EXPECT_TRUE(out.testo().contains("803") && out.testo().contains("1, 2")) << out.testo().toStdString();
  EXPECT_EQ(admin->execute("SELECT string_agg(NUMERO || ':' || CODICE_CF, ' ' ORDER BY NUMERO_DOC) FROM moviment.tbMovOF").text(0, 0), "1:801 2:802");
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF"), 2);
  EXPECT_EQ(admin->execute("SELECT string_agg(SQZ || ':' || ELAB, ' ' ORDER BY SQZ) FROM produz.tbOrdForn").text(0, 0), "301:1 302:1 303:0 304:0");
  // mended, the run goes on from the failed group, with the number left free
  esegui("DROP TRIGGER guasto ON moviment.tbMovvOF");
  // The same four groups go in again, over the same connection. The first two have their proposals
  // processed and give nothing new; the third takes number 3, which the failure did not use up,
  // and the fourth gets 4.
  EXPECT_EQ(PianiffOF2(*cn, anno26, in, out), -1) << out.testo().toStdString();
  EXPECT_EQ(admin->execute("SELECT string_agg(NUMERO || ':' || CODICE_CF, ' ' ORDER BY NUMERO_DOC) FROM moviment.tbMovOF").text(0, 0),
            "1:801 2:802 3:803 4:801");
  // Four rows in all, one a proposal: a repeat of the first two orders would make six.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF"), 4);
}

}  // namespace
