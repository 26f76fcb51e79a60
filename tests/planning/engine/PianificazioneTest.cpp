// The planning run: the worked cases of demand netting, explosion, merging and
// batch sizing; the purchase price of a line; the run as one whole (a failure
// or a stop keeps the previous lines, a held plan or line refuses it naming the
// holder, a cycle in the bills is named); exact quantities; the article filter
// as a value.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "planning/engine/Pianificazione.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "tests/support/AttesaBlocco.h"
#include "tests/support/TenutaRighe.h"
#include "tests/support/VerificaDati.h"

using namespace morvo;

namespace {

// Test fixture for the planning run, built on a test database. A test fills articles, bills and
// orders through art, distinta and ordine, adjusts the choices from scelte, runs the engine
// through the esegui overload that takes a ScelteP, and compares the whole result as text from
// linee and tracce. Whole lists are compared, so a surplus line fails a test just as a missing one
// does.
class PianificazioneTest : public test::MagazzinoTest {
 public:
  void SetUp() override {
    MagazzinoTest::SetUp();
    controllaInvarianti = false;  // stock is set on the counters, not through layers
    // The working date is a global that the engine reads by itself; it is not part of ScelteP.
    // Undated order rows, requirement documents and minimum stock lines are expected on 010624
    // because of this assignment, so changing it shifts those expected dates.
    DataLav = QStringLiteral("010624");
    // Two plans are registered but only plan 1 gets a settings row below. The criteria test relies
    // on plan 2 having none, and the test with two plans adds that row itself.
    esegui(
        "INSERT INTO produz.tbPianoP (CODICE, DESCRIZION1) VALUES (1, 'MRP "
        "1'), (2, 'MRP 2')");
    // The key generated here is what produz.tbPianiff holds in its CODICE column, while CODPIAN is
    // the plan number a ScelteP asks for. The two may differ, so the key is read back and not
    // assumed to be 1.
    impostazioni = valore(
                       "INSERT INTO produz.tbPianif (CODPIAN, RAGGRUP) "
                       "VALUES (1, 3) RETURNING CODICE")
                       .toInt();
    esegui(
        "INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, "
        "'ACCIAI NORD')");
    esegui(
        "INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO) VALUES (501, "
        "'ROSSI SRL'), (502, 'VERDI SPA')");
  }

  using MagazzinoTest::esegui;
  // Key of plan 1's settings row, set in SetUp. linee selects by it, and the locking tests hold
  // this very row.
  int impostazioni = 0;
  // Last automatic order number. ordine increments before use, so the first automatic order is
  // 101. A test that passes 101 explicitly should not also take automatic numbers, as both would
  // give the same document.
  int prossimoOrdine = 100;

  // An article with its stock (on hand, committed, in production) in
  // warehouse 1.
  long art(const QString& codice, double q = 0, const QVariantMap& colonne = {}, double impegnato = 0) {
    const long n = articolo(codice, colonne);
    // Stock is written just when there is something to write, so an article with neither quantity
    // keeps the counters that articolo gave it. Having 0 on hand with some committed still counts
    // as stock to write.
    if (q != 0 || impegnato != 0) strato(n, test::St(q, 0, impegnato, 1, 0));
    return n;
  }
  // A customer order (its NUMERO_DOC) of customer `cliente` with rows (code,
  // quantity to deliver as text, delivery date "ddmmyy" or empty).
  struct R {
    QString codice;
    QString q;
    QString data;
  };
  // Inserts an open order (RUNDOC 0) and returns its number; numero 0 means take the next one. The
  // head goes in first and the rows after it, in the order given, which matters to the tests that
  // follow rows or traces in sequence.
  int ordine(const QVector<R>& righe, long cliente = 501, int numero = 0) {
    const int doc = numero ? numero : ++prossimoOrdine;
    esegui(
        "INSERT INTO moviment.tbMovOC (NUMERO_DOC, CODICE_CF, RUNDOC, "
        "RICARSCON, DATA) VALUES ($1, $2, 0, 1, '010524')",
        {doc, qlonglong(cliente)});
    // Each row is an INSERT from the article table, so a code with no article inserts nothing and
    // raises no error. DIST is copied from the article at this moment: a bill added after the
    // order is not seen by the row, and such tests set DIST on the rows afterwards. An empty date
    // becomes NULL through NULLIF.
    for (const R& r : righe)
      esegui(
          "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, NUMERO, "
          "DESCRIZION, QUANTITA1, DATACONS, RUN, "
          "DIST) SELECT $1, a.CODICE, a.NUMERO, a.DESCRIZION, CAST($3 AS "
          "float8), NULLIF($4, ''), 0, COALESCE(a.DIST, 0) "
          "FROM articoli.tbArticoli a WHERE a.CODICE = $2",
          {doc, r.codice, r.q, r.data});
    return doc;
  }
  // Gives an existing article a bill: marks it with DIST 1, writes the head with its NOESPL and
  // SOLAPROD flags, then the component rows. The value assieme goes on all rows of the call, as
  // does DATA2, which travels in testa although it is a column of the rows and not of the head.
  void distinta(const QString& padre, const QVector<QPair<QString, double>>& righe, int assieme = 0,
                const QVariantMap& testa = {}) {
    const qlonglong n = valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = $1", {padre}).toLongLong();
    esegui("UPDATE articoli.tbArticoli SET DIST = 1 WHERE NUMERO = $1", {n});
    esegui(
        "INSERT INTO articoli.tbDist (NUMERO, CODICE, NOESPL, SOLAPROD) "
        "VALUES ($1, $2, $3, $4)",
        {n, padre, testa.value("NOESPL", 0), testa.value("SOLAPROD", 0)});
    // The LEFT JOIN from a one-row subselect keeps a row even when the component has no article,
    // with NUMERO1 0; the test of the missing component needs that. The component's DIST is copied
    // now, so bills are written from the bottom up: S before P, or P's row for S would say that S
    // has no bill.
    for (const auto& r : righe)
      esegui(
          "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA, "
          "ASSIEME, DIST, DATA2) "
          "SELECT $1, COALESCE(a.NUMERO, 0), $2, $3, $4, COALESCE(a.DIST, "
          "0), $5 FROM (SELECT 1) x "
          "LEFT JOIN articoli.tbArticoli a ON a.CODICE = $2",
          {n, r.first, r.second, assieme, testa.value("DATA2", QString()).toString()});
  }

  // The base every case starts from: plan 1, customer orders as the source (posizione 0), three
  // days of grouping, no explosion, no traceability, no delta. The lines written carry TIPOELAB
  // equal to posizione plus one, as the tests on the other two sources show. The operation date is
  // given with dashes here and as plain ddmmyy elsewhere; both forms are accepted.
  ScelteP scelte() const {
    ScelteP s;
    s.piano = 1;
    s.posizione = 0;
    s.dataOperaz = QStringLiteral("01-06-24");
    s.raggrup = 3;
    return s;
  }
  // Runs the plan with questions 1546 and 126 already answered yes, so that a run does not come
  // back with a pending question. Without a connection in su it opens one of its own on PRODUZ and
  // closes it on return; the locking tests pass theirs so that the run shares their session and
  // transaction. The using declaration above keeps the inherited SQL esegui visible, which this
  // overload would otherwise hide.
  int esegui(const ScelteP& s, EsitoPianificazione& out, const ControlliP& c = {}, db::Connection* su = nullptr) {
    Risposte r;
    r.registra(1546, true);
    r.registra(126, true);
    std::unique_ptr<db::Connection> cn;
    if (!su) {
      cn = connect(QStringLiteral("PRODUZ"));
      su = cn.get();
    }
    return EseguiPianificazione(*su, ditta(), s, r, c, out);
  }
  // The plan's lines: "code quantity need-date" in code and date order.
  QStringList linee(int codice = 0) const {
    QStringList v;
    // trim_scale drops trailing zeros so that a stored 5.000 compares as 5. The sort goes through
    // data_iso because ddmmyy text does not sort by time: 010724 would come before 300624. SQZ
    // settles lines of equal article and date. There is no filter on TIPOELAB, so lines of other
    // sources in the same plan would show up too.
    const auto r = admin->execute(
        "SELECT CODART, CAST(trim_scale(QUANTITA) AS text), DATACONS FROM "
        "produz.tbPianiff WHERE CODICE = $1 "
        "ORDER BY CODART, morvo.data_iso(CAST(DATACONS AS text), 3), SQZ",
        {codice ? codice : impostazioni});
    for (int i = 0; i < r.rows(); ++i) v << QStringLiteral("%1 %2 %3").arg(r.text(i, 0), r.text(i, 1), r.text(i, 2));
    return v;
  }
  // Prints each trace row as article, order, quantity, then QUANTITAF after F and QUANTITAL after
  // L, in the order the rows were written for an article. The inner join hides trace rows whose
  // plan line is gone, so a test for leftovers has to count produz.tbTracc directly.
  QStringList tracce() const {
    QStringList v;
    const auto r = admin->execute(
        "SELECT p.CODART, t.RIFORD, CAST(trim_scale(t.QUANTITA) AS text), "
        "CAST(trim_scale(t.QUANTITAF) AS text), "
        "CAST(trim_scale(t.QUANTITAL) AS text) FROM produz.tbTracc t JOIN "
        "produz.tbPianiff p ON p.SQZ = t.SQZ "
        "WHERE t.CODPIAN = 1 ORDER BY p.CODART, t.SQZ1");
    for (int i = 0; i < r.rows(); ++i)
      v << QStringLiteral("%1 %2: %3 F%4 L%5").arg(r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4));
    return v;
  }
  // Text for a failed assertion. A run can end in a refusal, a pending question or a database
  // error, and the return value does not tell them apart, so all three are printed.
  static std::string testo(const EsitoPianificazione& o) {
    return (QStringLiteral("rifiuto %1 %2 domanda %3 errore %4 %5")
                .arg(o.rifiuto)
                .arg(o.testoRifiuto)
                .arg(o.domanda)
                .arg(o.errore.errore.description(), o.errore.sezione))
        .toStdString();
  }
};

// ---- demand collection and first netting
// -------------------------------------------------

TEST_F(PianificazioneTest, TheFirstNettingCases) {
  // minimum stock 10, 2 on hand, 3 ordered from suppliers, 4 in production
  const auto scortaOrdinataInProduzione = [](PianificazioneTest& t) {
    // The four counters are all different (2 on hand, 1 committed, 3 ordered, 4 in production) so
    // that a formula using the wrong one gives a different result in the two cases that share this
    // setup.
    const long n = t.art("X", 2, {{"SCORTA_MIN", 10}}, 1);
    t.esegui("UPDATE articoli.tbArt SET ORDINATO = 3, QTAPROD = 4 WHERE NUMERO = $1", {qlonglong(n)});
  };
  // One table-driven case: dati fills the emptied tables, opzioni changes the base choices, atteso
  // is the exact output of linee, in its sort order.
  struct Caso {
    const char* nome;
    std::function<void(PianificazioneTest&)> dati;
    std::function<void(ScelteP&)> opzioni;
    QStringList atteso;
  } casi[] = {
      {"the worked example: days 1, 2, 6 with 10 on hand give one line of 5 on "
       "day 6",
       [](PianificazioneTest& t) {
         // Days 1 and 2 form a group of 8, day 6 a group of 7. The 10 on hand cover the first and
         // leave 2, so 7 - 2 = 5 on day 6. The 4 committed must not reduce the stock here, or the
         // line would come out as 9.
         t.art("X", 10, {}, 4);
         t.ordine({{"X", "5", "010624"}, {"X", "3", "020624"}, {"X", "7", "060624"}});
       },
       [](ScelteP&) {},
       {"X 5 060624"}},
      {"stock larger than the first group serves the next",
       [](PianificazioneTest& t) {
         // The balance is carried from group to group: 12 - 5 = 7, then 7 - 4 = 3, and the last
         // group needs 6 - 3 = 3. The 20th and the 25th are too far apart for the three-day
         // grouping, so they stay separate groups.
         t.art("X", 12);
         t.ordine({{"X", "5", "010624"}, {"X", "4", "200624"}, {"X", "6", "250624"}});
       },
       [](ScelteP&) {},
       {"X 3 250624"}},
      {"minimum stock added once, to the first group",
       [](PianificazioneTest& t) {
         // The first group becomes 2 + 5 = 7 and restores the minimum; the second stays at 3.
         // Adding the minimum to each group would give 8 on the second line and build up stock
         // nobody asked for.
         t.art("X", 0, {{"SCORTA_MIN", 5}});
         t.ordine({{"X", "2", "010624"}, {"X", "3", "200624"}});
       },
       [](ScelteP&) {},
       {"X 7 010624", "X 3 200624"}},
      {"no summing: one line per row",
       [](PianificazioneTest& t) {
         // Same article and same date, which would normally be summed to 5. With unicoLanc set,
         // each order row keeps its own line.
         t.art("X");
         t.ordine({{"X", "2", "010624"}, {"X", "3", "010624"}});
       },
       [](ScelteP& s) { s.unicoLanc = true; },
       {"X 2 010624", "X 3 010624"}},
      {"an undated row takes the working date",
       [](PianificazioneTest& t) {
         // The row without a date counts as 010624, which lies within three days of 030624. The
         // two are summed to 5, and the group takes its latest date.
         t.art("X");
         t.ordine({{"X", "2", ""}, {"X", "3", "030624"}});
       },
       [](ScelteP&) {},
       {"X 5 030624"}},
      {"three tenths summed are three tenths: a pack of 0.3 with a need of 0.9 "
       "stays 0.9",
       [](PianificazioneTest& t) {
         // The sum has to be exact. Binary floating point can land a hair above 0.9, and the pack
         // check would then see three packs and a remainder and round up to 1.2. In exact decimals
         // 0.9 is three whole packs and stays as it is.
         t.art("X", 0, {{"QTAPACKC", 0.3}});
         t.ordine({{"X", "0.1", "010624"}, {"X", "0.1", "010624"}, {"X", "0.1", "010624"}, {"X", "0.6", "010624"}});
       },
       [](ScelteP&) {},
       {"X 0.9 010624"}},
      {"a supplier order of 50 and two groups of 40: the second is planned for "
       "30",
       [](PianificazioneTest& t) {
         // The supplier order is due before both groups and is used up in date order: 40 go to the
         // first, which disappears, and the 10 left reduce the second to 30.
         t.art("X");
         t.ordine({{"X", "40", "050624"}, {"X", "40", "200624"}});
         t.esegui("INSERT INTO moviment.tbMovOF (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
         t.esegui(
             "INSERT INTO moviment.tbMovvOF (NUMERO_DOC, CODICE, "
             "QUANTITA, DATACONS, RUN) VALUES (1, 'X', 50, '010624', 0)");
       },
       [](ScelteP& s) { s.ordFornitori = true; },
       {"X 30 200624"}},
      {"a launch covers a product's first group",
       [](PianificazioneTest& t) {
         // DIST 1 makes X an article with a bill, the kind that launches can cover. The launch of
         // 3 is due before the need of 4, so 1 is left to plan.
         t.art("X", 0, {{"DIST", 1}});
         t.ordine({{"X", "4", "050624"}});
         t.esegui("INSERT INTO produz.tbLanc (CODLANC, CARCOMP) VALUES (1, 0)");
         t.esegui(
             "INSERT INTO produz.tbLancc (CODLANC, CODICE, QUANTITA, "
             "DATACONS, DIST) VALUES (1, 'X', 3, '010624', 1)");
       },
       [](ScelteP& s) { s.ordLavorazione = true; },
       {"X 1 050624"}},
      {"requirement documents are dated by the working date",
       [](PianificazioneTest& t) {
         // The document row says 300624, yet the line is expected on the working date 010624.
         // Stock still counts: 4 - 1 = 3.
         t.art("X", 1);
         t.esegui("INSERT INTO articoli.tbFab (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
         t.esegui(
             "INSERT INTO articoli.tbFabb (NUMERO_DOC, CODICE, QUANTITA, "
             "DATACONS) VALUES (1, 'X', 4, '300624')");
       },
       [](ScelteP& s) { s.posizione = 2; },
       {"X 3 010624"}},
      {"minimum stock with supplier orders only: on hand + ordered - committed",
       scortaOrdinataInProduzione,
       [](ScelteP& s) {
         // Available is 2 + 3 - 1 = 4, so 10 - 4 = 6 are missing. The 4 in production play no
         // part. With no order behind it, the line takes the working date.
         s.domanda = DomandaP::SoleScorte;
         s.ordFornitori = true;
       },
       {"X 6 010624"}},
      {"minimum stock with launches only: on hand - in production",
       scortaOrdinataInProduzione,
       [](ScelteP& s) {
         // Available is 2 - 4 = -2, so 10 + 2 = 12 are missing. Neither the 3 ordered nor the 1
         // committed enters this formula.
         s.domanda = DomandaP::SoleScorte;
         s.ordLavorazione = true;
       },
       {"X 12 010624"}},
      {"the parent code keeps rows apart",
       [](PianificazioneTest& t) {
         // Both rows share article and date and differ just in CODICE1, set afterwards because
         // ordine does not fill it. With raggCodP the parent code becomes part of the grouping
         // key, so 2 and 3 are not summed to 5.
         t.art("X");
         const int o = t.ordine({{"X", "2", "010624"}, {"X", "3", "010624"}});
         t.esegui(
             "UPDATE moviment.tbMovvOC SET CODICE1 = CASE WHEN QUANTITA1 "
             "= 2 THEN 'P1' ELSE 'P2' END WHERE NUMERO_DOC = $1",
             {o});
       },
       [](ScelteP& s) { s.raggCodP = true; },
       {"X 2 010624", "X 3 010624"}},
  };
  for (auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The cases share one test and one database, so stock, orders and earlier plan lines of the
    // previous case must go, or they would be netted into the next. Rows are deleted before their
    // heads and articles last. The settings row, suppliers and customers from SetUp stay.
    for (const char* t : {"DELETE FROM produz.tbPianiff", "DELETE FROM moviment.tbMovvOC", "DELETE FROM moviment.tbMovOC",
                          "DELETE FROM moviment.tbMovvOF", "DELETE FROM moviment.tbMovOF", "DELETE FROM produz.tbLancc",
                          "DELETE FROM produz.tbLanc", "DELETE FROM articoli.tbFabb", "DELETE FROM articoli.tbFab",
                          "DELETE FROM articoli.tbArtForn", "DELETE FROM articoli.tbArticoli"})
      esegui(t);
    c.dati(*this);
    ScelteP s = scelte();
    c.opzioni(s);
    EsitoPianificazione out;
    // A refused run also returns 0, so this check alone would not prove that anything was planned;
    // the one after it rules out a refusal.
    ASSERT_EQ(esegui(s, out), 0) << testo(out);
    EXPECT_FALSE(out.rifiutato()) << testo(out);
    EXPECT_EQ(linee(), c.atteso);
  }
}

// ---- explosion and the netting between levels
// --------------------------------------------

TEST_F(PianificazioneTest, TheExplosionCases) {
  // P 10 needs S 10 x 2 = 20 and A 10 x 3 = 30. Stock of 5 leaves 15 of S, and at the second level
  // B is 15 x 4 = 60; exploding the gross 20 would give 80. S gets its bill before P so that P's
  // row for S is marked as a sub-assembly.
  const auto prodotto = [](PianificazioneTest& t) {
    t.art("P");
    t.art("S", 5);
    t.art("A");
    t.art("B");
    t.distinta("S", {{"B", 4}});
    t.distinta("P", {{"S", 2}, {"A", 3}});
    t.ordine({{"P", "10", "100624"}});
  };
  struct Caso {
    const char* nome;
    std::function<void(PianificazioneTest&)> dati;
    std::function<void(ScelteP&)> opzioni;
    QStringList atteso;
  } casi[] = {
      {"the worked example: P 10 gives S 20 netted to 15, then B 60 and A 30",
       prodotto,
       [](ScelteP& s) { s.livelli = 2; },
       {"A 30 100624", "B 60 100624"}},
      {"one level: the sub-assembly stays, netted against its stock",
       prodotto,
       [](ScelteP& s) { s.livelli = 1; },
       {"A 30 100624", "S 15 100624"}},
      {"a bill marked not to explode keeps its parent",
       [](PianificazioneTest& t) {
         // NOESPL sits on the bill's head. P is not replaced by its components even though two
         // levels are asked, so its own line of 10 remains.
         t.art("P");
         t.art("A");
         t.distinta("P", {{"A", 3}}, 0, {{"NOESPL", 1}});
         t.ordine({{"P", "10", "100624"}});
       },
       [](ScelteP& s) { s.livelli = 2; },
       {"P 10 100624"}},
      {"a bill only to produce: the parent goes, no component",
       [](PianificazioneTest& t) {
         // With SOLAPROD the bill still takes P out of the plan, but its components are not
         // written. The expected result is therefore an empty plan, unlike NOESPL, which keeps the
         // parent.
         t.art("P");
         t.art("A");
         t.distinta("P", {{"A", 3}}, 0, {{"SOLAPROD", 1}});
         t.ordine({{"P", "10", "100624"}});
       },
       [](ScelteP& s) { s.livelli = 2; },
       {}},
      {"a row expired before the operation date gives no component",
       [](PianificazioneTest& t) {
         // DATA2 is the row's last valid date, and 010524 lies before the operation date of 1
         // June. P is exploded all the same, so with its one row expired nothing is left.
         t.art("P");
         t.art("A");
         t.distinta("P", {{"A", 3}}, 0, {{"DATA2", "010524"}});
         t.ordine({{"P", "10", "100624"}});
       },
       [](ScelteP& s) { s.livelli = 2; },
       {}},
      {"a phantom assembly is exploded within its level",
       [](PianificazioneTest& t) {
         // The P row for F is marked as an assembly (assieme 1), so F uses up no level: with
         // livelli 1 the run still reaches A, at 1 x 3 x 2 = 6. Without the mark, F itself would
         // be the line.
         t.art("P");
         t.art("F");
         t.art("A");
         t.distinta("F", {{"A", 2}});
         t.distinta("P", {{"F", 3}}, 1);
         t.ordine({{"P", "1", "100624"}});
       },
       [](ScelteP& s) { s.livelli = 1; },
       {"A 6 100624"}},
      {"a component ordered and also a product: one balance serves both",
       [](PianificazioneTest& t) {
         // A is needed directly, 3 on day 5, and through P, 2 x 3 = 6 on day 10. The stock of 4
         // serves the direct need first and leaves 1, so 6 - 1 = 5. If the explosion started again
         // from the full stock, the result would be 2.
         t.art("P");
         t.art("A", 4);
         t.distinta("P", {{"A", 3}});
         t.ordine({{"P", "2", "100624"}, {"A", "3", "050624"}});
       },
       [](ScelteP& s) { s.livelli = 1; },
       {"A 5 100624"}},
      {"a supplier order serves an article ordered and also a component once",
       [](PianificazioneTest& t) {
         // A is needed twice on the same day, 10 directly and 10 through P, against one supplier
         // order of 8. The right total is 20 - 8 = 12; using the order once in the first netting
         // and again after the explosion would give 4.
         t.art("P");
         t.art("A");
         t.distinta("P", {{"A", 1}});
         t.ordine({{"P", "10", "050624"}, {"A", "10", "050624"}});
         t.esegui("INSERT INTO moviment.tbMovOF (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
         t.esegui("INSERT INTO moviment.tbMovvOF (NUMERO_DOC, CODICE, QUANTITA, DATACONS, RUN) VALUES (1, 'A', 8, '010624', 0)");
       },
       [](ScelteP& s) {
         s.livelli = 1;
         s.ordFornitori = true;
       },
       {"A 12 050624"}},
      {"a sub-assembly at two levels is netted against its stock once",
       [](PianificazioneTest& t) {
         // S is reached directly under P and again under Q, 4 each time. Its 5 in stock are spent
         // once, so 8 - 5 = 3 of S remain and need 3 of B. With a fresh balance at each level both
         // needs would look covered and B would vanish. Three levels are needed to get through Q
         // and S to B.
         t.art("P");
         t.art("Q");
         t.art("S", 5);
         t.art("B");
         t.distinta("S", {{"B", 1}});
         t.distinta("Q", {{"S", 1}});
         t.distinta("P", {{"S", 1}, {"Q", 1}});
         t.ordine({{"P", "4", "100624"}});
       },
       [](ScelteP& s) { s.livelli = 3; },
       {"B 3 100624"}},
  };
  for (auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The same clearing as in the first netting test, with the bills added; a bill left over from
    // one case would otherwise explode the articles of the next.
    for (const char* t : {"DELETE FROM produz.tbPianiff", "DELETE FROM moviment.tbMovvOC", "DELETE FROM moviment.tbMovOC",
                          "DELETE FROM moviment.tbMovvOF", "DELETE FROM moviment.tbMovOF", "DELETE FROM articoli.tbDistt",
                          "DELETE FROM articoli.tbDist", "DELETE FROM articoli.tbArticoli"})
      esegui(t);
    c.dati(*this);
    ScelteP s = scelte();
    // Explosion is on for all these cases, while the levels come from opzioni. A case that forgot
    // livelli would be refused with message 712 and not planned.
    s.esplodi = true;
    c.opzioni(s);
    EsitoPianificazione out;
    ASSERT_EQ(esegui(s, out), 0) << testo(out);
    EXPECT_FALSE(out.rifiutato()) << testo(out);
    EXPECT_EQ(linee(), c.atteso);
  }
}

// A bill row whose code has no article must not stop the run. The other component is planned as
// usual, 2 x 3 = 6, and the missing code comes back in avvisi beside message 253 so that the user
// can find it.
TEST_F(PianificazioneTest, AComponentMissingFromTheArticlesIsToldAndPassedOver) {
  art("P");
  art("A");
  distinta("P", {{"A", 3}, {"NESSUNO", 1}});
  ordine({{"P", "2", "100624"}});
  ScelteP s = scelte();
  s.esplodi = true;
  s.livelli = 1;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(linee(), QStringList{"A 6 100624"});
  EXPECT_EQ(out.avvisi, QStringList{DizionMsg(253) + " (NESSUNO)"});
}

// With posizione 1 the customer orders are read as work to launch: X drops out because it has no
// bill, P because its bill is marked NOESPL, and Q stays as itself since explosion is off. The
// line written is of type 2.
TEST_F(PianificazioneTest, WorkOrdersReadOnlyProductsAndSkipThoseNotToExplode) {
  art("P");
  art("Q");
  art("X");
  art("A");
  distinta("P", {{"A", 1}}, 0, {{"NOESPL", 1}});
  distinta("Q", {{"A", 1}});
  ordine({{"P", "2", "100624"}, {"Q", "3", "100624"}, {"X", "4", "100624"}});
  ScelteP s = scelte();
  s.posizione = 1;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(linee(), QStringList{"Q 3 100624"});
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff WHERE TIPOELAB = 2"), 1);
}

// The weights are multiplied by the parent's quantity, 10 x 0.2 = 2 and 10 x 0.05 = 0.5. They are
// not multiplied by the component's own need of 30, which would give 6 and 1.5.
TEST_F(PianificazioneTest, AComponentWeighsTheParentQuantityTimesItsUnitWeights) {
  art("P");
  art("A", 0, {{"PESONETTO", 0.2}, {"TARA", 0.05}});
  distinta("P", {{"A", 3}});
  ordine({{"P", "10", "100624"}});
  ScelteP s = scelte();
  s.esplodi = true;
  s.livelli = 1;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(valore("SELECT CAST(trim_scale(PESONETTO) AS text) || ' ' || CAST(trim_scale(TARA) AS text) FROM produz.tbPianiff")
                .toString(),
            "2 0.5");
}

// A note is an order row without a code, tied to the article row before it by position alone. NOTA
// UNO follows X, so it becomes a line with X's supplier 801. Y needs 3 and has 10 in stock, so it
// gets no line, and NOTA DUE must go with it; otherwise it would look like a note on X.
TEST_F(PianificazioneTest, NoteRowsFollowTheArticleLineTheyComeAfter) {
  art("X", 0, {{"CODICE_CF", 801}});
  art("Y", 10);
  const int o = ordine({{"X", "2", "100624"}});
  esegui("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, QUANTITA1, DESCRIZION, RUN) VALUES ($1, NULL, 0, 'NOTA UNO', 0)",
         {o});
  // Inserted on its own and not through ordine, because the rows must alternate: X, note, Y, note.
  // Changing the order of these inserts changes which article each note belongs to.
  esegui(
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, NUMERO, QUANTITA1, DATACONS, RUN) "
      "SELECT $1, CODICE, NUMERO, 3, '100624', 0 FROM articoli.tbArticoli WHERE CODICE = 'Y'",
      {o});
  esegui("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, QUANTITA1, DESCRIZION, RUN) VALUES ($1, NULL, 0, 'NOTA DUE', 0)",
         {o});
  ScelteP s = scelte();
  s.insNote = true;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  // Sorted by SQZ, the order of writing, since a note has meaning just after its line. COALESCE
  // stands in for the note's NULL code, printed as a dash.
  const auto r = admin->execute("SELECT COALESCE(CODART, '-'), DESCRIZION, CODICE_CF FROM produz.tbPianiff ORDER BY SQZ");
  QStringList v;
  for (int i = 0; i < r.rows(); ++i) v << r.text(i, 0) + " " + r.text(i, 1) + " " + r.text(i, 2);
  EXPECT_EQ(v, (QStringList{"X ARTICOLO X 801", "- NOTA UNO 801"})) << "the note after the covered row is dropped";
}

// ---- merging, batch sizing, delta
// ---------------------------------------------------------

TEST_F(PianificazioneTest, TheConsolidationCases) {
  struct Caso {
    const char* nome;
    std::function<void(PianificazioneTest&)> dati;
    std::function<void(ScelteP&)> opzioni;
    QStringList atteso;
  } casi[] = {
      {"23 with a reorder of 30 and a pack of 12 gives 36",
       [](PianificazioneTest& t) {
         // The reorder quantity comes first and the pack second: 23 is raised to 30, then to the
         // next multiple of 12, which is 36. In the opposite order 23 would become 24 and then 30,
         // which is not a whole number of packs. The reorder quantity is found through the
         // article's supplier, so both must be 801.
         const long n = t.art("X", 0, {{"QTAPACKC", 12}, {"CODICE_CF", 801}});
         t.esegui(
             "INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, "
             "QUANT_RIOR) VALUES ($1, 801, 30)",
             {qlonglong(n)});
         t.ordine({{"X", "23", "100624"}});
       },
       [](ScelteP&) {},
       {"X 36 100624"}},
      {"5 with a pack of 12 gives 12",
       [](PianificazioneTest& t) {
         // Less than one pack still takes a whole pack: 5 becomes 12.
         t.art("X", 0, {{"QTAPACKC", 12}});
         t.ordine({{"X", "5", "100624"}});
       },
       [](ScelteP&) {},
       {"X 12 100624"}},
      {"24 with a pack of 12 stays",
       [](PianificazioneTest& t) {
         // An exact multiple must not be rounded further; always adding a pack after the division
         // would turn 24 into 36.
         t.art("X", 0, {{"QTAPACKC", 12}});
         t.ordine({{"X", "24", "100624"}});
       },
       [](ScelteP&) {},
       {"X 24 100624"}},
      // three orders: traceability keeps them apart until the lines are merged
      {"days 10, 12, 15 within 3 days: 10 and 12 merge on 12, 15 apart",
       [](PianificazioneTest& t) {
         // The merged line takes the sum, 4 + 6 = 10, and the later of the two dates. The 15th is
         // five days after the first need and three after the second, and starts a line of its
         // own.
         t.art("X");
         t.ordine({{"X", "4", "100624"}});
         t.ordine({{"X", "6", "120624"}});
         t.ordine({{"X", "5", "150624"}});
       },
       [](ScelteP& s) { s.tracc = true; },
       {"X 10 120624", "X 5 150624"}},
      {"delta 2 brings the need date forward",
       [](PianificazioneTest& t) {
         // 15 March less 2 days is 13 March. The delta moves the date and leaves the quantity
         // alone.
         t.art("X");
         t.ordine({{"X", "4", "150324"}});
       },
       [](ScelteP& s) { s.delta = 2; },
       {"X 4 130324"}},
      {"a component covered by stock gives no line",
       [](PianificazioneTest& t) {
         // The need for A is 10 x 3 = 30 against 100 in stock. P has been exploded and A is
         // covered, so neither leaves a line.
         t.art("P");
         t.art("A", 100);
         t.distinta("P", {{"A", 3}});
         t.ordine({{"P", "10", "100624"}});
       },
       [](ScelteP& s) {
         s.esplodi = true;
         s.livelli = 1;
       },
       {}},
      {"supplier orders due before serve a component; one due after does not",
       [](PianificazioneTest& t) {
         // The component is needed on day 10. The 4 due on day 5 arrive in time, and the 5 due on
         // day 20 do not, so 10 - 4 = 6. Counting both would leave 1 and a shortage on the day of
         // need.
         t.art("P");
         t.art("A");
         t.distinta("P", {{"A", 1}});
         t.ordine({{"P", "10", "100624"}});
         t.esegui("INSERT INTO moviment.tbMovOF (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
         t.esegui(
             "INSERT INTO moviment.tbMovvOF (NUMERO_DOC, CODICE, "
             "QUANTITA, DATACONS, RUN) VALUES (1, 'A', 4, '050624', 0), "
             "(1, 'A', 5, '200624', 0)");
       },
       [](ScelteP& s) {
         s.esplodi = true;
         s.livelli = 1;
         s.ordFornitori = true;
       },
       {"A 6 100624"}},
  };
  for (auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Supplier conditions are cleared as well here, because the first case sets a reorder quantity
    // of 30 that must not reach the following ones.
    for (const char* t : {"DELETE FROM produz.tbPianiff", "DELETE FROM moviment.tbMovvOC", "DELETE FROM moviment.tbMovOC",
                          "DELETE FROM moviment.tbMovvOF", "DELETE FROM moviment.tbMovOF", "DELETE FROM articoli.tbDistt",
                          "DELETE FROM articoli.tbDist", "DELETE FROM articoli.tbArtForn", "DELETE FROM articoli.tbArticoli"})
      esegui(t);
    c.dati(*this);
    ScelteP s = scelte();
    c.opzioni(s);
    EsitoPianificazione out;
    ASSERT_EQ(esegui(s, out), 0) << testo(out);
    EXPECT_FALSE(out.rifiutato()) << testo(out);
    EXPECT_EQ(linee(), c.atteso);
  }
}

// ---- traceability
// -----------------------------------------------------------------------

TEST_F(PianificazioneTest, TraceRowsFollowTheOrdersAndTheirCoverage) {
  art("P");
  art("A");
  distinta("P", {{"A", 1}});
  // Order numbers are given explicitly since the expected trace rows name them. The two customers
  // keep the orders distinct, yet their needs for A fall on the same day and end up in one line.
  ordine({{"P", "6", "100624"}}, 501, 101);
  ordine({{"P", "4", "100624"}}, 502, 102);
  esegui("INSERT INTO moviment.tbMovOF (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
  esegui(
      "INSERT INTO moviment.tbMovvOF (NUMERO_DOC, CODICE, QUANTITA, "
      "DATACONS, RUN) VALUES (1, 'A', 7, '050624', 0)");
  ScelteP s = scelte();
  s.esplodi = true;
  s.livelli = 1;
  s.tracc = true;
  s.ordFornitori = true;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  // The need is 6 + 4 = 10 and the supplier order brings 7, so the line is 3. The trace rows keep
  // the gross quantities 6 and 4; taking away what was supplied, 6 and 1, leaves 0 and 3, which
  // add up to the line again.
  EXPECT_EQ(linee(), QStringList{"A 3 100624"});
  // the worked allocation: 7 supplied goes 6 to order 101, 1 to order 102
  EXPECT_EQ(tracce(), (QStringList{"A 101: 6 F6 L0", "A 102: 4 F1 L0"}));
  EXPECT_EQ(out.tracce, 2);

  // orders 101, 102, 101 merged into one line: three rows
  for (const char* t : {"DELETE FROM moviment.tbMovvOF", "DELETE FROM moviment.tbMovvOC", "DELETE FROM moviment.tbMovOC"})
    esegui(t);
  art("X");
  ordine({{"X", "1", "100624"}}, 501, 101);
  ordine({{"X", "2", "110624"}}, 502, 102);
  // This row is added to order 101 after order 102 was written, so the merge meets 101, 102 and
  // 101 again. The line is 1 + 2 + 3 = 6 on the last date, and the repeated order keeps two trace
  // rows and is not summed into one.
  esegui(
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, QUANTITA1, "
      "DATACONS, RUN) VALUES (101, 'X', 3, '120624', 0)");
  s = scelte();
  s.tracc = true;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(linee(), QStringList{"X 6 120624"});
  EXPECT_EQ(tracce(), (QStringList{"X 101: 1 F0 L0", "X 102: 2 F0 L0", "X 101: 3 F0 L0"}));

  // a run without traceability writes no trace row
  s.tracc = false;
  // The same out object is used again after a run that counted three trace rows, so the 0 expected
  // next also shows that a run resets its result.
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(out.tracce, 0);
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbTracc t JOIN produz.tbPianiff "
                  "p ON p.SQZ = t.SQZ"),
            0);

  // a line covered in the last netting loses its rows
  for (const char* t : {"DELETE FROM moviment.tbMovvOC", "DELETE FROM moviment.tbMovOC"}) esegui(t);
  // P's bill is still there from the first part, since just the orders were deleted. With 100 of A
  // in stock the need of 6 is covered after the explosion, when its trace rows already exist.
  strato(valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = 'A'").toInt(), test::St(100, 0, 0, 1, 0));
  ordine({{"P", "6", "100624"}}, 501, 101);
  s = scelte();
  s.esplodi = true;
  s.livelli = 1;
  s.tracc = true;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(linee(), QStringList{});
  // Counted on the table itself and not through tracce, whose join would hide trace rows that lost
  // their plan line.
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbTracc"), 0);
  EXPECT_EQ(test::VerificaDati(*admin, "001", "24"), "");
}

// A sub-assembly merged for two orders and then exploded: its own trace rows go with it,
// and the count the run tells is the rows it wrote.
TEST_F(PianificazioneTest, TheTraceRowsToldAreTheRowsWrittenAfterTwoLevels) {
  art("P");
  art("S");
  art("A");
  distinta("P", {{"S", 1}});
  distinta("S", {{"A", 1}});
  // P's bill was written before S had one, so its row for S was copied with DIST 0. It is
  // corrected here so that the row announces a sub-assembly.
  esegui("UPDATE articoli.tbDistt SET DIST = 1 WHERE CODICE = 'S'");
  ordine({{"P", "6", "100624"}}, 501, 101);
  ordine({{"P", "4", "110624"}}, 502, 102);
  esegui("UPDATE moviment.tbMovvOC SET DIST = 1");
  ScelteP s = scelte();
  s.esplodi = true;
  s.livelli = 2;
  s.tracc = true;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  ASSERT_FALSE(out.rifiutato()) << testo(out);
  EXPECT_EQ(linee(), QStringList{"A 10 110624"});
  EXPECT_EQ(tracce(), QStringList{"A 102: 10 F0 L0"});
  // The count covers the whole table, with no join to the plan lines. Trace rows left behind by
  // the exploded S, or counted and then removed, would make the two numbers differ.
  EXPECT_EQ(out.tracce, conta("SELECT count(*) FROM produz.tbTracc"));
}

// ---- the run as one whole
// --------------------------------------------------------------

TEST_F(PianificazioneTest, TheCriteriaAreCheckedBeforeAnythingIsWritten) {
  // A good run comes first, so that there is a line to lose. After each refused set of choices the
  // plan must still show exactly this line, which proves that the checks come before the old lines
  // are cleared.
  art("X");
  ordine({{"X", "2", "100624"}});
  EsitoPianificazione prima;
  ASSERT_EQ(esegui(scelte(), prima), 0);
  const QStringList allora = linee();
  ASSERT_EQ(allora.size(), 1);
  struct Caso {
    const char* nome;
    std::function<void(ScelteP&)> cambia;
    int messaggio;
  } casi[] = {
      {"no plan", [](ScelteP& s) { s.piano = 0; }, 711},
      {"no operation date", [](ScelteP& s) { s.dataOperaz.clear(); }, 99},
      {"one delivery date without the other", [](ScelteP& s) { s.dataDal = "010624"; }, 99},
      {"minimum stock netted against nothing", [](ScelteP& s) { s.domanda = DomandaP::SoleScorte; }, 99},
      {"an order range without its end",
       [](ScelteP& s) {
         s.ordiniCliente = true;
         s.ordineDal = "1";
       },
       99},
      {"an order number too large",
       [](ScelteP& s) {
         // Both ends are filled, so the range is complete, but 99999999999 does not fit a 32-bit
         // integer. It is refused with message 223, the one also used for an unreadable date, and
         // not with 99 for a missing value.
         s.ordiniCliente = true;
         s.ordineDal = "1";
         s.ordineAl = "99999999999";
       },
       223},
      {"a date that is no date", [](ScelteP& s) { s.dataOperaz = "3206xx"; }, 223},
      {"explosion without levels", [](ScelteP& s) { s.esplodi = true; }, 712},
      {"a plan without settings row", [](ScelteP& s) { s.piano = 2; }, 10},
  };
  for (auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ScelteP s = scelte();
    c.cambia(s);
    EsitoPianificazione out;
    ASSERT_EQ(esegui(s, out), 0) << testo(out);
    EXPECT_EQ(out.rifiuto, c.messaggio);
    EXPECT_EQ(linee(), allora);
  }
  // supplier orders without an order range ask twice; a No keeps everything
  ScelteP s = scelte();
  EsitoPianificazione out;
  std::unique_ptr<db::Connection> cn = connect("PRODUZ");
  Risposte r;
  // A question is asked by returning -1 with its number in domanda. The caller records the answer
  // in Risposte and calls again from the start, and answers already recorded are not asked twice.
  // A yes to 1546 leads to 126; a no to 126 ends the run with 0, no pending question and the
  // earlier lines untouched.
  ASSERT_EQ(EseguiPianificazione(*cn, ditta(), s, r, {}, out), -1);
  EXPECT_EQ(out.domanda, 1546);
  r.registra(1546, true);
  ASSERT_EQ(EseguiPianificazione(*cn, ditta(), s, r, {}, out), -1);
  EXPECT_EQ(out.domanda, 126);
  r.registra(126, false);
  ASSERT_EQ(EseguiPianificazione(*cn, ditta(), s, r, {}, out), 0);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_EQ(linee(), allora);
}

// Lines of different sources live side by side in one plan, told apart by TIPOELAB. The test
// writes one line of type 1 and one of type 3, empties the source of the first and runs again: an
// empty source is no refusal, it clears its own type, sets vuota and adds message 145.
TEST_F(PianificazioneTest, AnEmptySourceClearsTheEarlierLinesOfTheType) {
  art("X");
  const int o = ordine({{"X", "2", "100624"}});
  EsitoPianificazione out;
  ASSERT_EQ(esegui(scelte(), out), 0);
  ASSERT_EQ(linee().size(), 1);
  ScelteP simul = scelte();
  simul.posizione = 2;
  esegui("INSERT INTO articoli.tbFab (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
  esegui(
      "INSERT INTO articoli.tbFabb (NUMERO_DOC, CODICE, QUANTITA) VALUES "
      "(1, 'X', 4)");
  ASSERT_EQ(esegui(simul, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff WHERE TIPOELAB = 3"), 1);
  // RUNDOC 1 takes the order out of the demand without deleting it, which leaves the run with
  // nothing to read.
  esegui("UPDATE moviment.tbMovOC SET RUNDOC = 1 WHERE NUMERO_DOC = $1", {o});
  ASSERT_EQ(esegui(scelte(), out), 0);
  EXPECT_FALSE(out.rifiutato());
  EXPECT_TRUE(out.vuota);
  EXPECT_EQ(out.avvisi, QStringList{DizionMsg(145)});
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff WHERE TIPOELAB = 1"), 0) << "the earlier lines of the type are cleared";
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff WHERE TIPOELAB = 3"), 1) << "another type keeps its lines";
  // With tutteModalita the clearing is no longer limited to the type being run, so the type 3 line
  // goes too, although this run again finds nothing to plan.
  ScelteP tutte = scelte();
  tutte.tutteModalita = true;
  ASSERT_EQ(esegui(tutte, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff"), 0) << "every type goes under every mode";
}

// Checks that a run is kept whole or not at all. A small run of ten lines is followed by a large
// one that a trigger breaks midway; both the lines and the trace rows must then be those of the
// small run, and the same large run must pass once the trigger is gone.
TEST_F(PianificazioneTest, AFailureOnTheFiveHundredthLineKeepsThePreviousRun) {
  QStringList codici;
  for (int i = 0; i < 600; ++i) codici << QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0'));
  // The articles are inserted in one statement to spare 600 calls. This bypasses the articolo
  // helper, so the matching tbArt rows have to be added by hand.
  esegui(
      "INSERT INTO articoli.tbArticoli (CODICE) SELECT unnest(CAST($1 AS "
      "text[]))",
      {db::ArrayText(codici)});
  esegui(
      "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM "
      "articoli.tbArticoli");
  esegui(
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, RUNDOC, RICARSCON, "
      "CODICE_CF) VALUES (1, 0, 1, 501)");
  esegui(
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, NUMERO, "
      "QUANTITA1, DATACONS, RUN) "
      "SELECT 1, CODICE, NUMERO, 1, '100624', 0 FROM articoli.tbArticoli "
      "WHERE CODICE < 'X010'");
  ScelteP s = scelte();
  s.tracc = true;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  const QStringList prima = linee(), tracciePrima = tracce();
  ASSERT_EQ(prima.size(), 10);
  ASSERT_EQ(tracciePrima.size(), 10);
  // Every article gets a second need on day 20. That is ten days after the first ten rows, too far
  // to be grouped, so the full run gives 600 + 10 = 610 lines.
  esegui(
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, NUMERO, "
      "QUANTITA1, DATACONS, RUN) "
      "SELECT 1, CODICE, NUMERO, 2, '200624', 0 FROM articoli.tbArticoli");
  esegui("CREATE SEQUENCE produz.conta_righe");
  // The trigger counts with a sequence because nextval can be called from any row's trigger and
  // raises at one exact insert. By then 499 lines have been written, so the run has real work to
  // undo. PostgreSQL does not roll a sequence back, so a further attempt would count on from
  // there.
  esegui(
      "CREATE FUNCTION produz.guasto() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN "
      "IF nextval('produz.conta_righe') = 500 THEN RAISE EXCEPTION "
      "'guasto'; END IF; RETURN NEW; END $$");
  esegui(
      "CREATE TRIGGER guasto BEFORE INSERT ON produz.tbPianiff FOR EACH ROW "
      "EXECUTE FUNCTION produz.guasto()");
  EXPECT_EQ(esegui(s, out), -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(linee(), prima);
  EXPECT_EQ(tracce(), tracciePrima);
  esegui("DROP TRIGGER guasto ON produz.tbPianiff");
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(linee().size(), 610);
  EXPECT_EQ(test::VerificaDati(*admin, "001", "24"), "");
}

// Contrasts two ways to interrupt a run. A stop (fermare) undoes everything and leaves the
// previous lines; a block before the next phase (bloccaProssima) keeps what the finished phase
// wrote. Both return 0 without an error, and the caller tells them apart by fermata and bloccata.
TEST_F(PianificazioneTest, AStopDuringTheExplosionKeepsThePreviousRunAndABlockKeepsTheFirstPhase) {
  art("P");
  art("A");
  distinta("P", {{"A", 3}});
  ordine({{"P", "2", "100624"}});
  ScelteP s = scelte();
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0);
  ASSERT_EQ(linee(), QStringList{"P 2 100624"});
  s.esplodi = true;
  s.livelli = 1;
  // The quantity changes from 2 to 5 so that old and new lines can be told apart: P 2 means the
  // previous run survived, P 5 that the new one was written.
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 5");
  std::atomic<bool> inEsplosione{false};
  ControlliP c;
  c.avanzamento = [&](FaseP f, int, int) {
    if (f == FaseP::Esplosione) inEsplosione = true;
  };
  // fermare answers yes just after the progress callback has reported the explosion. The demand
  // phase is therefore already complete when the stop arrives, and its lines must be undone too.
  c.fermare = [&] { return inEsplosione.load(); };
  ASSERT_EQ(esegui(s, out, c), 0) << testo(out);
  EXPECT_TRUE(out.fermata);
  EXPECT_TRUE(inEsplosione);
  EXPECT_EQ(linee(), QStringList{"P 2 100624"}) << "the previous run's lines stay";

  ControlliP blocca;
  blocca.bloccaProssima = [] { return true; };
  ASSERT_EQ(esegui(s, out, blocca), 0) << testo(out);
  EXPECT_TRUE(out.bloccata);
  EXPECT_EQ(out.ultimaFase, FaseP::Domanda);
  EXPECT_EQ(linee(), QStringList{"P 5 100624"}) << "the first phase's lines, unexploded";
}

// The loop A, B, C is made of rows marked as assemblies, which are followed within a single level,
// so a limit on levels would not end it. The run must recognise the repeated article, refuse with
// 10500 and name the chain from the article that repeats, not from Z, which merely leads to it.
TEST_F(PianificazioneTest, ABillContainingItselfIsRefusedNamingTheChain) {
  art("Z");
  art("A");
  art("B");
  art("C");
  ordine({{"Z", "1", "100624"}});
  EsitoPianificazione out;
  ASSERT_EQ(esegui(scelte(), out), 0);
  const QStringList prima = linee();
  distinta("Z", {{"A", 1}});
  distinta("A", {{"B", 1}}, 1);
  distinta("B", {{"C", 1}}, 1);
  distinta("C", {{"A", 1}}, 1);
  // The order was taken before Z had a bill, so its row was copied with DIST 0. Without this
  // update the row would not announce Z as an article to explode.
  esegui("UPDATE moviment.tbMovvOC SET DIST = 1");
  ScelteP s = scelte();
  s.esplodi = true;
  s.livelli = 2;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(out.rifiuto, 10500);
  EXPECT_TRUE(out.testoRifiuto.contains("A > B > C > A")) << out.testoRifiuto.toStdString();
  EXPECT_EQ(linee(), prima);
}

// A loop met first beyond the levels asked (A > M > N > M ends at the third level) and
// then within them from a second article of the demand (N > M > N): refused either way.
TEST_F(PianificazioneTest, ALoopMetAgainFromASecondArticleOfTheDemandIsRefused) {
  // The orders are planned once before the bills exist, which gives the lines that must survive
  // the refusal. A comes before N in the demand, so the walk that goes beyond the two levels is
  // made first and must not mark M and N as already checked.
  for (const char* c : {"A", "M", "N"}) art(c);
  ordine({{"A", "1", "100624"}, {"N", "1", "100624"}});
  EsitoPianificazione out;
  ASSERT_EQ(esegui(scelte(), out), 0);
  const QStringList prima = linee();
  distinta("A", {{"M", 1}});
  distinta("M", {{"N", 1}});
  distinta("N", {{"M", 1}});
  esegui("UPDATE moviment.tbMovvOC SET DIST = 1");
  ScelteP s = scelte();
  s.esplodi = true;
  s.livelli = 2;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(out.rifiuto, 10500);
  EXPECT_TRUE(out.testoRifiuto.contains("M > N > M")) << out.testoRifiuto.toStdString();
  EXPECT_EQ(linee(), prima);
}

// The code holds a quote, which would end a literal if the filter were pasted into the SQL, and a
// percent sign, which would also match AB'CX if it were used as a pattern. The exact article alone
// must be planned.
TEST_F(PianificazioneTest, TheArticleFilterIsAValue) {
  art("AB'C%");
  art("AB'CX");
  ordine({{"AB'C%", "1", "100624"}, {"AB'CX", "2", "100624"}});
  ScelteP s = scelte();
  s.articolo = "AB'C%";
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  EXPECT_EQ(linee(), QStringList{"AB'C% 1 100624"});
}

// The lock on the settings row stands for the whole plan. If another session holds it, the run
// gives up with -1 and a database error carrying the holder, which is taken from the application
// name set on that connection. Nothing is written.
TEST_F(PianificazioneTest, APlanHeldElsewhereIsRefusedNamingTheHolder) {
  art("X");
  ordine({{"X", "2", "100624"}});
  db::ConnectionInfo bi = info("PRODUZ");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  {
    test::TenutaRighe tenuta(bi, "tbPianif", "CODICE = $1", {impostazioni}, {"CODICE"});
    EsitoPianificazione out;
    EXPECT_EQ(esegui(scelte(), out), -1);
    const QString e = out.errore.errore.lockHolder().join(' ');
    EXPECT_TRUE(e.contains("BIANCHI")) << e.toStdString();
    EXPECT_EQ(linee(), QStringList{});
  }
  // the workstation that holds the settings row itself runs
  std::unique_ptr<db::Connection> mio = connect("PRODUZ");
  {
    // The lock and the run share the connection mio, and a session does not conflict with locks of
    // its own. The run works inside this outer transaction, so its line is visible to the admin
    // connection, which linee uses, just after the commit.
    db::Transaction tx(*mio);
    BloccaRighe(*mio, "PRODUZ", "tbPianif", {"CODICE"}, "CODICE = $1", {impostazioni});
    EsitoPianificazione out;
    EXPECT_EQ(esegui(scelte(), out, {}, mio.get()), 0) << testo(out);
    tx.commit();
  }
  EXPECT_EQ(linee(), QStringList{"X 2 100624"});
}

// Here a plan line is held, not the settings row, so the run gets started and meets the lock
// later. It waits, then fails as a whole, and the earlier line must stay as it was.
TEST_F(PianificazioneTest, AHeldLineMakesTheRunWaitAndFailWhole) {
  art("X");
  ordine({{"X", "2", "100624"}});
  EsitoPianificazione out;
  ASSERT_EQ(esegui(scelte(), out), 0);
  const QStringList prima = linee();
  const qlonglong sqz = valore("SELECT SQZ FROM produz.tbPianiff").toLongLong();
  // Were any part of the failed run kept, the line would show 7 in place of 2.
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 7");
  db::ConnectionInfo bi = info("PRODUZ");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::ConnectionInfo ai = info("PRODUZ");
  ai.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  {
    test::TenutaRighe tenuta(bi, "tbPianiff", "SQZ = $1", {sqz}, {"CODICE", "SQZ"});
    int esito = 0;
    EsitoPianificazione suo;
    // The run blocks, so it needs a thread of its own while the main thread watches for the wait.
    // It opens its connection inside the thread, under a name that AttendeBlocco can look for.
    // esito and suo are read after the join, never while the thread may still write them.
    std::thread a([&] {
      db::Connection cn;
      cn.open(ai);
      Risposte r;
      r.registra(1546, true);
      r.registra(126, true);
      esito = EseguiPianificazione(cn, ditta(), scelte(), r, {}, suo);
    });
    EXPECT_TRUE(test::AttendeBlocco(info(), ai.applicationName)) << "the run waits for the held line";
    // The holder is released at the end of the enclosing block, after this join. The run therefore
    // ends because it gives up waiting, not because the line became free.
    a.join();
    EXPECT_EQ(esito, -1);
    EXPECT_TRUE(suo.errore.presente());
  }
  EXPECT_EQ(linee(), prima) << "nothing of the run is kept";
}

// The lock is per plan: two plans may run at once, while a second run of the same plan is turned
// away. Both read the same order, and each writes its own full line of 2, since one plan's result
// does not reduce the demand seen by the other.
TEST_F(PianificazioneTest, TwoPlansRunAtOnceEachWriteTheirOwnLines) {
  const int secondo = valore(
                          "INSERT INTO produz.tbPianif (CODPIAN, RAGGRUP) "
                          "VALUES (2, 3) RETURNING CODICE")
                          .toInt();
  art("X");
  ordine({{"X", "2", "100624"}});
  db::ConnectionInfo ai = info("PRODUZ"), bi = info("PRODUZ");
  ai.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  // the first holds its plan's lock until the second has run
  std::unique_ptr<db::Connection> a = std::make_unique<db::Connection>();
  a->open(ai);
  // This outer transaction keeps the first run uncommitted, so its lock on plan 1 lasts until the
  // commit below. That gives a true overlap without threads.
  db::Transaction tx(*a);
  EsitoPianificazione oa;
  ASSERT_EQ(esegui(scelte(), oa, {}, a.get()), 0) << testo(oa);
  std::unique_ptr<db::Connection> b = std::make_unique<db::Connection>();
  b->open(bi);
  ScelteP s2 = scelte();
  s2.piano = 2;
  EsitoPianificazione ob;
  ASSERT_EQ(esegui(s2, ob, {}, b.get()), 0) << testo(ob);
  // the same plan on the second workstation while the first runs it: refused at once, naming it
  EsitoPianificazione stesso;
  // The second connection has just completed plan 2 and now asks for plan 1. It gets -1 with the
  // holder's name at once; waiting here would hang the test, since the same thread has yet to
  // commit the first transaction.
  EXPECT_EQ(esegui(scelte(), stesso, {}, b.get()), -1);
  EXPECT_TRUE(stesso.errore.errore.lockHolder().join(' ').contains("ROSSI")) << testo(stesso);
  tx.commit();
  EXPECT_EQ(linee(), QStringList{"X 2 100624"});
  EXPECT_EQ(linee(secondo), QStringList{"X 2 100624"});
}

// ---- the purchase price of a line
// ---------------------------------------------------------

TEST(CalcPVend0, ThePriceOfALine) {
  // The supplier's condition and the article get different prices and discounts in each band, so
  // the result shows which source and which band was used. A band is filled in the order quantity,
  // list price, discounts, purchase price.
  CondizioneFornP c;
  c.fornitore = 801;
  c.fasce[0].listino = Denaro::Di(10);
  c.fasce[0].acquisto = Denaro::Di(10);
  c.fasce[1] = {100, Denaro::Di(9), 1, 0, 0, Denaro::Di(9)};
  c.fasce[2] = {500, Denaro::Di(8), 2, 0, 0, Denaro::Di(8)};
  ArticoloPrezzoP a;
  a.fasce[0].listino = Denaro::Di(12);
  a.fasce[0].sconto = 5;
  a.fasce[1] = {100, Denaro::Di(9), 10, 11, 12, Denaro()};
  a.fasce[2] = {500, Denaro::Di(8), 20, 21, 22, Denaro()};
  a.prezzoVen1 = Denaro::Di(15);
  OpzioniPrezzoP o;
  // zeroBanda removes the list price of the article's third band, and senzaListino that of its
  // first. The last three fields are the expected price and the first two discounts.
  struct Caso {
    const char* nome;
    double q;
    long fornitore;
    QString dataF;
    bool zeroBanda = false;
    bool senzaListino = false;
    double prezzo, sconto, sconto1;
  } casi[] = {
      {"supplier band 1", 50, 801, "", false, false, 10, 0, 0},
      {"supplier band 2 from 100", 100, 801, "", false, false, 9, 1, 0},
      {"supplier band 2 to 499", 499, 801, "", false, false, 9, 1, 0},
      {"supplier band 3 from 500", 500, 801, "", false, false, 8, 2, 0},
      {"an expired condition: the article's list", 50, 801, "010524", false, false, 12, 5, 0},
      {"a condition valid to a later date", 50, 801, "311224", false, false, 10, 0, 0},
      {"no supplier: the article's list", 50, 0, "", false, false, 12, 5, 0},
      {"article bands: 300 goes on to band 3 with its discounts", 300, 0, "", false, false, 8, 20, 21},
      {"article band list price 0 stops the search", 300, 0, "", true, false, 9, 10, 0},
      {"no list price: the sale price without discounts", 50, 0, "", false, true, 15, 0, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // Condition and article are copied for each case, because the flags blank out prices that the
    // next case needs again.
    CondizioneFornP cc = c;
    cc.dataF = k.dataF;
    ArticoloPrezzoP aa = a;
    if (k.zeroBanda) aa.fasce[2].listino = Denaro();
    if (k.senzaListino) aa.fasce[0].listino = Denaro();
    RigaPrezzoP r;
    r.fornitore = k.fornitore;
    r.quantita = Denaro::Di(k.q);
    r.dataCons = "100624";
    // The empty SorgentePrezzoP means there is no order row to take a price from, so the choice is
    // between supplier and article. Supplier bands begin at their quantity: 499 still pays 9, 500
    // pays 8. Article bands do not follow that rule, as 300 already takes the third. With the line
    // due on 100624, a condition that ended on 010524 is passed over, and one with no end date
    // holds.
    const PrezzoP p = CalcPVend0(r, SorgentePrezzoP{}, &aa, {cc}, o);
    EXPECT_EQ(p.prezzo, Denaro::Di(k.prezzo));
    EXPECT_DOUBLE_EQ(p.sconto, k.sconto);
    EXPECT_DOUBLE_EQ(p.sconto1, k.sconto1);
  }
  // a customer order without discounts (RICARSCON 0) keeps the row's price,
  // discounts 0
  SorgentePrezzoP s;
  // From here on there is an order row with price 7.5 and discount 30. With ricarscon false the
  // price is kept and the discount is dropped to 0.
  s.presente = true;
  s.ricarscon = false;
  s.prezzo = Denaro::Di(7.5);
  s.sconto = 30.0;
  s.codice = "X";
  RigaPrezzoP r;
  r.quantita = Denaro::Di(5);
  o.forzaTot = true;
  PrezzoP p = CalcPVend0(r, s, &a, {}, o);
  EXPECT_EQ(p.prezzo, Denaro::Di(7.5));
  EXPECT_DOUBLE_EQ(p.sconto, 0);
  // a note line keeps what was passed in, or the row's with the values forced
  s.ricarscon = true;
  // An empty code together with insNote makes this a note line, for which no price is looked up.
  // Without forzaTot the values passed in dato come back, so the price is 3; with it, the row's
  // own 7.5 and 30 are used, the discount included because ricarscon is now true.
  s.codice.clear();
  o.insNote = true;
  o.forzaTot = false;
  PrezzoP dato;
  dato.prezzo = Denaro::Di(3);
  p = CalcPVend0(r, s, &a, {}, o, dato);
  EXPECT_EQ(p.prezzo, Denaro::Di(3));
  o.forzaTot = true;
  p = CalcPVend0(r, s, &a, {}, o, dato);
  EXPECT_EQ(p.prezzo, Denaro::Di(7.5));
  EXPECT_DOUBLE_EQ(p.sconto, 30);
}

}  // namespace

// ---- the demo company ----------------------------------------------------------------------

// The demo's plan on its own customer orders: every option the planning window offers for
// supplier orders at once, a clean run and a clean health check after it.
class PianificazioneDemoTest : public test::MagazzinoDemoTest {};

TEST_F(PianificazioneDemoTest, TheDemoPlanRunsWithExplosionAndTraceability) {
  ScelteP s;
  s.piano = 1;
  s.dataOperaz = QStringLiteral("100326");
  s.raggrup = 3;
  s.esplodi = true;
  s.livelli = 3;
  s.tracc = true;
  s.ordFornitori = true;
  s.ordLavorazione = true;
  s.delta = 2;
  Risposte r;
  // This fixture derives from the demo one and does not have the esegui overload that answers the
  // questions, so the answers are recorded here and reused by the second run.
  r.registra(1546, true);
  r.registra(126, true);
  std::unique_ptr<db::Connection> cn = connect(QStringLiteral("PRODUZ"));
  EsitoPianificazione out;
  ASSERT_EQ(EseguiPianificazione(*cn, ditta(), s, r, {}, out), 0)
      << out.errore.errore.description().toStdString() << " " << out.errore.sezione.toStdString();
  EXPECT_FALSE(out.rifiutato()) << out.testoRifiuto.toStdString();
  // The count the run reports must match the lines really stored for this plan and source.
  EXPECT_EQ(out.righe, conta("SELECT count(*) FROM produz.tbPianiff WHERE CODICE = 1 AND TIPOELAB = 1"));
  // The frame's purchased parts, netted in date order on one balance an article (need date
  // the parent's less the delta of 2; stock 1 frame, 18 folded sheets and launch 3's 5, so
  // 31 frames and 8 sheets to make, whose own parts the stock covers):
  // - tubes, 9 a frame: 9, 27 and 18 from the 204 in stock; order 946's 225 with the
  //   minimum stock of 60 added once, less the 150 left and supplier order 903's 60 due
  //   before, leaves 75, bought in the supplier's reorder quantity of 120;
  // - bolts, 24 a frame: order 4's 24 from the 8,360 in stock; order 947's 8,000 with the
  //   minimum of 2,000 leaves 1,664, and each later need (72, 48, 600) finds no stock and
  //   supplier order 904's 500 due after it: each bought in the supplier's reorder quantity
  //   of 5,000, a whole number of packs of 100.
  EXPECT_EQ(valore("SELECT string_agg(concat_ws(' ', CODART, CAST(QUANTITA AS numeric(18, 3)), DATACONS, CODICE_CF, RIFORD), "
                   "', ' ORDER BY CODART, morvo.data_iso(CAST(DATACONS AS text), 3)) FROM produz.tbPianiff "
                   "WHERE CODICE = 1 AND TIPOELAB = 1 AND CODART IN ('MP-TUBO-40X40', 'CM-VITE-M8X25', 'MP-LAM-S235-3', "
                   "'SL-LAMIERA-PIEG', 'MP-LAM-INOX-2', 'SL-FLANGIA-D120')")
                .toString()
                .toStdString(),
            "CM-VITE-M8X25 5000.000 030626 5 947, CM-VITE-M8X25 5000.000 100626 5 944, CM-VITE-M8X25 5000.000 280626 5 945, "
            "CM-VITE-M8X25 5000.000 080726 5 946, MP-TUBO-40X40 120.000 080726 3 946");
  // ELAB must be back to 0 on all lines once the run has ended.
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff WHERE ELAB <> 0"), 0);
  // the customer's note under order 947's bolts is no line without "Inserisce note"
  EXPECT_EQ(conta("SELECT count(*) FROM produz.tbPianiff WHERE CODICE = 1 AND trim(COALESCE(CODART, '')) = ''"), 0);

  // "Inserisce note", as the window allows it (one line a row, no explosion, no
  // traceability): orders read in row order, the note right after the bolts' line
  // becomes a note line of its text, to the bolts' supplier
  ScelteP n;
  // A fresh set of choices, so that the explosion and traceability of the first run are off, as
  // the note option needs. This run replaces the first one's lines, since plan and source are the
  // same.
  n.piano = 1;
  n.dataOperaz = QStringLiteral("100326");
  n.unicoLanc = true;
  n.insNote = true;
  n.ordFornitori = true;
  n.ordLavorazione = true;
  EsitoPianificazione conNote;
  ASSERT_EQ(EseguiPianificazione(*cn, ditta(), n, r, {}, conNote), 0)
      << conNote.errore.errore.description().toStdString() << " " << conNote.errore.sezione.toStdString();
  EXPECT_FALSE(conNote.rifiutato()) << conNote.testoRifiuto.toStdString();
  // For each line without a code, the inner query takes the line with the nearest lower SQZ, which
  // is the one written just before it. This checks position as well as content: the note has
  // quantity 0, carries supplier 5 and stands directly after the bolts it belongs to.
  EXPECT_EQ(valore("SELECT string_agg(concat_ws(' / ', p.DESCRIZION, p.CODICE_CF, CAST(p.QUANTITA AS numeric(18, 3)), "
                   "(SELECT concat_ws(' ', a.CODART, a.CODICE_CF) FROM produz.tbPianiff a WHERE a.CODICE = 1 AND a.SQZ < p.SQZ "
                   "ORDER BY a.SQZ DESC LIMIT 1)), ', ') "
                   "FROM produz.tbPianiff p WHERE p.CODICE = 1 AND p.TIPOELAB = 1 AND trim(COALESCE(p.CODART, '')) = ''")
                .toString()
                .toStdString(),
            "IMBALLO IN SCATOLE DA 500 PEZZI / 5 / 0.000 / CM-VITE-M8X25 5");
  EXPECT_EQ(test::VerificaDati(*admin), "");
}

// ---- the run against a netting written apart ---------------------------------------------

// 200 articles on four levels (products, two levels of sub-assemblies, parts) with stock,
// minimum stock, reorder and pack quantities, supplier orders and launches; orders of every
// product within one summing window, so that each article makes one group at its level.
// The same rules written as grouped statements, one a level, on the same rows: every
// planned line (article, quantity, need date) must be the same.
class NettingApartTest : public PianificazioneTest {
 protected:
  void fixture() {
    // k picks the level letter from PSTC and n numbers the 50 articles of each. The remainders
    // spread the rules so that they meet in different combinations. C012, for instance, has a
    // minimum stock of 5 and packs of 6.
    esegui(
        "INSERT INTO articoli.tbArticoli (CODICE, DESCRIZION, DIST, SCORTA_MIN, QTAPACKC, CODICE_CF) "
        "SELECT substr('PSTC', k + 1, 1) || lpad(CAST(n AS text), 3, '0'), 'ART', CASE WHEN k < 3 THEN 1 ELSE 0 END, "
        "CASE WHEN n % 4 = 0 THEN 5 ELSE 0 END, CASE WHEN k = 3 AND n % 3 = 0 THEN 6 WHEN k IN (1, 2) AND n % 5 = 0 THEN 4 ELSE "
        "0 END, 801 "
        "FROM generate_series(0, 3) k, generate_series(1, 50) n");
    // Stock follows from the code, so the data are the same at each run: C012 gets (12 x 7 + 4 x
    // 3) % 13 = 5 on hand and 12 % 3 = 0 committed.
    esegui(
        "INSERT INTO articoli.tbArt (NUMERO, QUANTITA, IMPEGNATO) SELECT NUMERO, "
        "(CAST(substr(CODICE, 2) AS integer) * 7 + strpos('PSTC', substr(CODICE, 1, 1)) * 3) % 13, CAST(substr(CODICE, 2) AS "
        "integer) % 3 "
        "FROM articoli.tbArticoli");
    // Reorder quantities go to one code in six, products excepted. On C012 they meet the pack of
    // 6, so a small need is raised to 25 and then to 30.
    esegui(
        "INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, QUANT_RIOR) SELECT NUMERO, 801, 25 FROM articoli.tbArticoli "
        "WHERE CODICE NOT LIKE 'P%' AND CAST(substr(CODICE, 2) AS integer) % 6 = 0");
    // bills: P n > S n, S n+1, C n, C n+7; S n > T n, T n+3, C n+11; T n > C n, C n+5
    esegui(
        "WITH r(p, c, kc, dn, q) AS (VALUES ('P', 'S', 0, 0, -1.0), ('P', 'S', 1, 1, 1.0), ('P', 'C', 2, 0, 2.0), ('P', 'C', 3, "
        "6, 0.5), "
        "('S', 'T', 0, 0, 2.0), ('S', 'T', 1, 2, 1.0), ('S', 'C', 2, 10, 1.5), ('T', 'C', 0, 0, 3.0), ('T', 'C', 1, 4, 0.25)), "
        "x AS (SELECT a.NUMERO, a.CODICE AS pc, r.kc, r.c || lpad(CAST((n + r.dn - 1) % 50 + 1 AS text), 3, '0') AS cc, "
        "CASE WHEN r.q < 0 THEN 1 + n % 3 ELSE r.q END AS q FROM r CROSS JOIN generate_series(1, 50) n "
        "JOIN articoli.tbArticoli a ON a.CODICE = r.p || lpad(CAST(n AS text), 3, '0') WHERE true) "
        "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA, ASSIEME, DIST) "
        "SELECT x.NUMERO, b.NUMERO, x.cc, x.q, 0, b.DIST FROM x JOIN articoli.tbArticoli b ON b.CODICE = x.cc ORDER BY x.NUMERO, "
        "x.kc");
    esegui("INSERT INTO articoli.tbDist (NUMERO, CODICE) SELECT NUMERO, CODICE FROM articoli.tbArticoli WHERE DIST = 1");
    esegui("INSERT INTO moviment.tbMovOF (NUMERO_DOC, RUNDOC) VALUES (1, 0)");
    // Due dates run over 25 days, so some orders arrive in time for the need and others too late.
    // Article number 10 of each level gets 10 % 20 + 3 = 13 pieces on 11 June.
    esegui(
        "INSERT INTO moviment.tbMovvOF (NUMERO_DOC, CODICE, NUMERO, QUANTITA, DATACONS, RUN) "
        "SELECT 1, CODICE, NUMERO, n % 20 + 3, to_char(DATE '2024-06-01' + n % 25, 'DDMMYY'), 0 "
        "FROM (SELECT CODICE, NUMERO, CAST(substr(CODICE, 2) AS integer) AS n FROM articoli.tbArticoli) a WHERE n % 5 = 0");
    esegui("INSERT INTO produz.tbLanc (CODLANC, CARCOMP) VALUES (1, 0)");
    // Launches exist just for articles with a bill. Number 14 gets 14 % 9 + 2 = 7 pieces on 15
    // June.
    esegui(
        "INSERT INTO produz.tbLancc (CODLANC, CODICE, NUMERO, QUANTITA, DATACONS, DIST) "
        "SELECT 1, CODICE, NUMERO, n % 9 + 2, to_char(DATE '2024-06-01' + n % 15, 'DDMMYY'), 1 "
        "FROM (SELECT CODICE, NUMERO, DIST, CAST(substr(CODICE, 2) AS integer) AS n FROM articoli.tbArticoli) a WHERE DIST = 1 "
        "AND n % 7 = 0");
    esegui(
        "INSERT INTO moviment.tbMovOC (NUMERO_DOC, CODICE_CF, RUNDOC, RICARSCON, DATA) SELECT o, 501, 0, 1, '010524' "
        "FROM generate_series(1, 5) o");
    // Each product is ordered twice, with fractions on some. P001 gets 2.5 on 9 June in order 3
    // and 3.5 on 14 June in order 4. All dates fall between 1 and 20 June, so a window of 30 days
    // takes both rows into one group.
    esegui(
        "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, NUMERO, QUANTITA1, DATACONS, RUN, DIST) "
        "SELECT (n + r) % 5 + 1, a.CODICE, a.NUMERO, (n * r) % 17 + 1 + CASE WHEN n % 4 = 1 THEN 0.5 ELSE 0 END, "
        "to_char(DATE '2024-06-01' + (n * 3 + r * 5) % 20, 'DDMMYY'), 0, 1 FROM generate_series(1, 50) n, generate_series(1, 2) "
        "r "
        "JOIN articoli.tbArticoli a ON true WHERE a.CODICE = 'P' || lpad(CAST(n AS text), 3, '0')");
  }

  // One level's netting: the demand `dem` (numero, g, d) of an article summed into one
  // group due on its latest date, netted against stock, minimum stock, supplier orders
  // due by then and, for articles with a bill, launches; sized to reorder and pack
  // quantities unless `grezzo`.
  static QString netta(const QString& dem, bool grezzo) {
    // The steps run in a fixed order: minimum stock, stock on hand, supplier orders, launches,
    // reorder quantity, pack. With a need of 3, 5 on hand, none committed and a minimum of 5, the
    // need becomes 8 and 3 remain after stock. LEAST and GREATEST keep a supply from taking away
    // more than is needed. Without a pack quantity the article's own reorder quantity serves as
    // the multiple. dem may be a table name or a subselect with its alias, as it is pasted after
    // FROM.
    return QStringLiteral(
               "WITH d AS (SELECT numero, sum(g) AS g, max(d) AS d FROM %1 GROUP BY numero), "
               "a AS (SELECT d.numero, d.g, d.d, t.CODICE, CAST(k.QUANTITA AS numeric) AS q, CAST(k.IMPEGNATO AS numeric) AS i, "
               "CASE WHEN t.SCORTA_MIN > 0 THEN CAST(t.SCORTA_MIN AS numeric) ELSE 0 END AS m, t.DIST AS dist, "
               "CASE WHEN t.QTAPACKC > 0 THEN CAST(t.QTAPACKC AS numeric) ELSE COALESCE(CAST(t.QUANT_RIOR AS numeric), 0) END AS "
               "b, "
               "COALESCE((SELECT CAST(f.QUANT_RIOR AS numeric) FROM articoli.tbArtForn f WHERE f.NUMERO = t.NUMERO "
               "AND f.CODICE_CF = t.CODICE_CF AND t.CODICE_CF > 0 ORDER BY f.SQZ LIMIT 1), 0) AS s, "
               "COALESCE((SELECT sum(CAST(r.QUANTITA AS numeric)) FROM moviment.tbMovvOF r WHERE r.CODICE = t.CODICE "
               "AND morvo.data_iso(CAST(r.DATACONS AS text), 3) <= d.d), 0) AS fo, "
               "COALESCE((SELECT sum(CAST(r.QUANTITA AS numeric)) FROM produz.tbLancc r WHERE r.DIST = 1 AND r.CODICE = t.CODICE "
               "AND morvo.data_iso(CAST(r.DATACONS AS text), 3) <= d.d), 0) AS la "
               "FROM d JOIN articoli.tbArticoli t ON t.NUMERO = d.numero JOIN articoli.tbArt k ON k.NUMERO = t.NUMERO), "
               "s1 AS (SELECT *, g + CASE WHEN m > 0 AND m > q - i - g THEN m ELSE 0 END AS g1 FROM a), "
               "s2 AS (SELECT *, q > 0 AND q >= g1 AS coperta, g1 - CASE WHEN q > 0 THEN q ELSE 0 END AS g2 FROM s1), "
               "s3 AS (SELECT *, g2 - LEAST(fo, GREATEST(g2, 0)) AS g3 FROM s2), "
               "s4 AS (SELECT *, g3 - CASE WHEN dist <> 0 THEN LEAST(la, GREATEST(g3, 0)) ELSE 0 END AS g4 FROM s3), "
               "s5 AS (SELECT numero, d, b, CASE WHEN %2 THEN g4 ELSE GREATEST(g4, s) END AS g5 FROM s4 WHERE NOT coperta AND g4 "
               "> 0) "
               "SELECT numero, d, CASE WHEN %2 OR b <= 0 OR mod(g5, b) = 0 THEN g5 WHEN g5 < b THEN b "
               "ELSE (floor(g5 / b) + 1) * b END AS g FROM s5")
        .arg(dem, grezzo ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // The components of the lines of `netti` (numero, d, g): their demand, on the parent's date.
  static QString componenti(const QString& netti, bool assiemi) {
    // The netted quantity of the parent is multiplied by the bill row's. assiemi chooses between
    // components that have a bill, which go on to the next level, and parts, which are gathered
    // for the final netting.
    return QStringLiteral(
               "SELECT c.NUMERO AS numero, n.g * CAST(r.QUANTITA AS numeric) AS g, n.d FROM %1 n "
               "JOIN articoli.tbDistt r ON r.NUMERO = n.numero JOIN articoli.tbArticoli c ON c.CODICE = r.CODICE WHERE c.DIST = "
               "%2")
        .arg(netti, assiemi ? QStringLiteral("1") : QStringLiteral("0"));
  }
};

TEST_F(NettingApartTest, EveryPlannedLineIsTheOneTheGroupedNettingGives) {
  fixture();
  ScelteP s = scelte();
  // The window of 30 days is wider than the spread of the order dates. The comparison depends on
  // it, because netta forms a single group per article and cannot reproduce several.
  s.raggrup = 30;
  s.esplodi = true;
  s.livelli = 3;
  s.ordFornitori = true;
  s.ordLavorazione = true;
  s.delta = 2;
  EsitoPianificazione out;
  ASSERT_EQ(esegui(s, out), 0) << testo(out);
  ASSERT_FALSE(out.rifiutato()) << testo(out);

  std::unique_ptr<db::Connection> cn = connect();
  // Temporary tables belong to one session, so all the steps use the connection cn. Each step is
  // stored before the next reads it.
  const auto tab = [&](const QString& nome, const QString& sql) {
    cn->execute(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(nome, sql));
  };
  tab("domanda0",
      "SELECT NUMERO AS numero, CAST(QUANTITA1 AS numeric) AS g, morvo.data_iso(CAST(DATACONS AS text), 3) AS d FROM "
      "moviment.tbMovvOC");
  // The products' own netting is left unsized (grezzo), because these lines are exploded and not
  // bought. S and T are netted and sized at the two levels that follow.
  tab("netti0", netta("domanda0", true));
  tab("netti1", netta("(" + componenti("netti0", true) + ") x", false));
  tab("netti2", netta("(" + componenti("netti1", true) + ") x", false));
  // Parts are needed under products and under both levels of sub-assemblies, so the three demands
  // are joined before one netting, which spends stock and supplier orders once. UNION ALL is
  // essential: a plain UNION would drop one of two equal needs.
  tab("parti",
      componenti("netti0", false) + " UNION ALL " + componenti("netti1", false) + " UNION ALL " + componenti("netti2", false));
  // The delta of 2 days is taken off at the very end. Supplier orders and launches are compared
  // with the undiminished need date, and an earlier subtraction would exclude some that arrive in
  // time.
  const db::Result atteso =
      cn->execute(QStringLiteral("SELECT a.CODICE, CAST(trim_scale(n.g) AS text), to_char(n.d - 2, 'DDMMYY') FROM (%1) n "
                                 "JOIN articoli.tbArticoli a ON a.NUMERO = n.numero ORDER BY a.CODICE")
                      .arg(netta("parti", false)));
  QStringList attese;
  for (int i = 0; i < atteso.rows(); ++i)
    attese << QStringLiteral("%1 %2 %3").arg(atteso.text(i, 0), atteso.text(i, 1), atteso.text(i, 2));
  // Two empty lists would be equal, so the comparison needs proof that there is something in it.
  ASSERT_GT(attese.size(), 20) << "the fixture plans enough parts to compare";
  EXPECT_EQ(linee(), attese);
}
