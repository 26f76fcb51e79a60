// The bills of materials with no window: the rules every writer keeps (validity,
// order, the pending head and its parent, the deletion and its checks, the assembly
// flag), the production commitments that line changes move, the component
// management over many bills (all or nothing), and the tree.
#include <gtest/gtest.h>

#include <QDate>
#include <latch>
#include <thread>

#include "core/engine/MdLock.h"
#include "engineering/engine/MdCompDist.h"
#include "engineering/engine/MdDistinte.h"
#include "engineering/engine/MdStdImpProd.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdImpProd.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/TenutaRighe.h"

namespace morvo::test {
namespace {

using namespace distinte;

// Drives the bills engine against real databases: ARTICOLI for articles, bills, loads and
// commitments, PRODUZ for launches. The helpers insert the starting rows and return their keys, a
// test calls one engine function, and v, n and d read the outcome back by SQL. The working date of
// 15 March 2026 in ditta decides which lines count as open, so the dates in the tests are chosen
// around it. Commitments live twice, as tbImpProd rows and as the QTAPROD counter of tbArt, and
// invariante() checks that the two agree.
class DistinteMotoreTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    art = connect("ARTICOLI");
    prod = connect("PRODUZ");
    ditta.FmtData = "ddmmyy";
    ditta.DataLav = "150326";
    ditta.CnfNumDecQ = 3;
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
    ditta.PathAltro = "C:\\MORVOW\\ALTRO\\";
  }
  void TearDown() override {
    // Both connections are given up before the pool is drained, and the base class tears down
    // last.
    art.reset();
    prod.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  // Reads the first cell of the answer. n and d convert it through QVariant, which turns a NULL
  // into 0.
  QVariant v(const QString& sql, const QVariantList& p = {}) { return art->execute(sql, p).value(0, 0); }
  int n(const QString& sql, const QVariantList& p = {}) { return v(sql, p).toInt(); }
  double d(const QString& sql, const QVariantList& p = {}) { return v(sql, p).toDouble(); }
  // An article with its counter row of the first warehouse.
  qlonglong articolo(const QString& code, int dist = 0, int assieme = 0) {
    // The drawing code is derived from the article code, DADO giving DS-DADO, so a test can tell a
    // value copied from the article from one typed on a line.
    const qlonglong a = art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, DIST, ASSIEME, CODDS) "
                                     "VALUES ($1, $2, 'PZ.', $3, $4, $5) RETURNING NUMERO",
                                     {code, "ARTICOLO " + code, dist, assieme, "DS-" + code})
                            .value(0, 0)
                            .toLongLong();
    art->execute("INSERT INTO tbArt (NUMERO) VALUES ($1)", {a});
    return a;
  }
  // Returns the head's SQZ, not the article's NUMERO. Engine calls that act on a head take this
  // key, while lines and loads refer to the article number, so the two must not be swapped.
  qlonglong testa(qlonglong numero, const QString& code, int ord = 0, int codsch = 0, int assieme = 0) {
    return art->execute("INSERT INTO tbDist (NUMERO, CODICE, DESCRIZION, ORD, CODSCH, ASSIEME, DATAC, DATAI) "
                        "VALUES ($1, $2, $3, $4, $5, $6, '010126', '010126') RETURNING SQZ",
                        {numero, code, "DISTINTA " + code, ord, codsch, assieme})
        .value(0, 0)
        .toLongLong();
  }
  // numero is the article that owns the bill and numero1 the component. The start is fixed at 1
  // January 2026, so at the working date a line is open unless data2 gives an earlier end.
  qlonglong riga(qlonglong numero, qlonglong numero1, const QString& code, double q, const QString& data2 = QString(), int ord = 0,
                 int dist = 0, int assieme = 0) {
    return art->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA, DATA1, DATA2, ORD, DIST, ASSIEME) "
                        "VALUES ($1, $2, $3, $4, $5, '010126', $6, $7, $8, $9) RETURNING SQZ",
                        {numero, numero1, code, "COMPONENTE " + code, q, data2, ord, dist, assieme})
        .value(0, 0)
        .toLongLong();
  }
  // Open means RUNDOC 0 here; the tests close a load by setting it to 1. The code returned is what
  // commitments carry in RIFLANCCAR with TIPO 'C'.
  qlonglong caricoAperto(qlonglong prodotto, double q) {
    const qlonglong c = art->execute("INSERT INTO tbCarP (DATACAR, RUNDOC) VALUES ('100326', 0) RETURNING CODICE").value(0, 0).toLongLong();
    art->execute("INSERT INTO tbCarPP (CODICE, NUMERO, QUANTITA) VALUES ($1, $2, $3)", {c, prodotto, q});
    return c;
  }
  // A launch counts as open with STATO 1 and CARCOMP 0, and changing either one takes it out. Its
  // commitments use TIPO 'L', which keeps a launch and a load with the same number apart.
  qlonglong lancioAperto(qlonglong prodotto, double q) {
    const qlonglong l = prod->execute("INSERT INTO tbLanc (DATA, STATO, CARCOMP) VALUES ('100326', 1, 0) RETURNING CODLANC").value(0, 0).toLongLong();
    prod->execute("INSERT INTO tbLancc (CODLANC, NUMERO, QUANTITA) VALUES ($1, $2, $3)", {l, prodotto, q});
    return l;
  }
  // A commitment of the company, so that it keeps commitments at all.
  void unImpegno(qlonglong articolo, qlonglong carico, double q) {
    art->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, QTAPROD) VALUES ($1, 'C', $2, 0, $3)", {articolo, carico, q});
    // The counter rises with the row it mirrors; without this update invariante() would fail
    // before the engine had done anything.
    art->execute("UPDATE tbArt SET QTAPROD = COALESCE(QTAPROD, 0) + $2 WHERE NUMERO = $1", {articolo, q});
  }
  double qtaProd(qlonglong a) { return d("SELECT COALESCE(QTAPROD, 0) FROM tbArt WHERE NUMERO = $1", {a}); }
  double impegnato(qlonglong a, const QString& tipo, qlonglong rif) {
    // The customer order is not part of the filter, so rows of the same load for different orders
    // are added together.
    return d("SELECT COALESCE(SUM(QTAPROD), 0) FROM tbImpProd WHERE NUMERO = $1 AND TIPO = $2 AND RIFLANCCAR = $3", {a, tipo, rif});
  }
  // The counters are the sums of the commitment rows.
  void invariante() {
    // An article with no commitment rows must have a zero or NULL counter, and one with rows
    // exactly their sum. The answer is the number of articles that disagree.
    EXPECT_EQ(n("SELECT count(*) FROM tbArt a WHERE COALESCE(a.QTAPROD, 0) <> COALESCE((SELECT SUM(QTAPROD) FROM tbImpProd i "
                "WHERE i.NUMERO = a.NUMERO), 0)"),
              0);
  }
  // Runs a statement built by the engine with its own parameters and keeps the row order, so a
  // comparison checks both the selection and the sorting.
  QStringList codiciRighe(const CondizioneSql& q) {
    const db::Result r = art->execute(q.sql, q.params);
    QStringList out;
    for (int i = 0; i < r.rows(); ++i) out << r.text(i, r.column("CODICE"));
    return out;
  }

  std::unique_ptr<db::Connection> art, prod;
  ContestoDitta ditta;
};

// ---- The rules ---------------------------------------------------------------------------------

TEST_F(DistinteMotoreTest, ValidityAtADateIsTheSameInTheProgramAndInTheStatements) {
  const QDate day(2026, 3, 15);
  // Each pair of dates is judged twice, by RigaValida in the program and by CondizioneValidita in
  // SQL, and both must give the same answer. With 15 March as the day, an end of 140326 is too
  // early and a start of 160326 too late, while 150326 on either side still counts.
  struct Caso {
    const char* dal;
    const char* al;
    bool valida;
  } casi[] = {
      {"150326", "150326", true},   // both ends inclusive
      {"", "140326", false},        // ended the day before
      {"160326", "", false},        // not started yet
      {"", "", true},               // open on both sides
      {"  ", "  ", true},           // blanks are open
      {"010126", "311226", true},
      {"150326", "", true},
      {"", "150326", true},
  };
  const qlonglong p = articolo("P"), c = articolo("C");
  for (const Caso& x : casi) {
    art->execute("DELETE FROM tbDistt");
    riga(p, c, "C", 1, QString::fromLatin1(x.al));
    // riga() fixes the start date, so the case's own start has to be written afterwards.
    art->execute("UPDATE tbDistt SET DATA1 = $1", {QString::fromLatin1(x.dal)});
    EXPECT_EQ(RigaValida(x.dal, x.al, day, "ddmmyy"), x.valida) << x.dal << " " << x.al;
    EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE " + CondizioneValidita("", "$1", 0), {day}), x.valida ? 1 : 0) << x.dal << " " << x.al;
  }
}

TEST_F(DistinteMotoreTest, LinesFollowSqzTheCodeOrTheirOwnOrder) {
  const qlonglong p = articolo("P"), a = articolo("A"), b = articolo("B"), c = articolo("C");
  // Insertion order C, A, B, code order A, B, C and own order B, C, A all differ, so no two ways
  // of sorting can be mistaken for each other.
  riga(p, c, "C", 1, QString(), 2);
  riga(p, a, "A", 1, QString(), 3);
  riga(p, b, "B", 1, QString(), 1);
  struct Caso {
    bool ord;
    int cnfOrdCD;
    QStringList attesi;
  } casi[] = {{false, 0, {"C", "A", "B"}}, {false, 1, {"A", "B", "C"}}, {true, 1, {"B", "C", "A"}}, {true, 0, {"B", "C", "A"}}};
  // With the bill's own order switched on, the company's setting for sorting by code makes no
  // difference: the last two cases expect the same list.
  for (const Caso& x : casi) EXPECT_EQ(codiciRighe(RigheDi(p, OrdineRighe(x.ord, x.cnfOrdCD))), x.attesi) << x.ord << x.cnfOrdCD;
}

TEST_F(DistinteMotoreTest, TheEditorsListOpensOnTheCurrentBillsAndItsPickOnTheArticlesWithABill) {
  // The bills as the search dialog opens the list: an end of validity blank in any way
  // keeps a bill current, an assembly stays in the list.
  struct Testa {
    const char* codice;
    QVariant dataf;
    int assieme;
    bool inElenco;
  } teste[] = {{"T-NULLA", QVariant(), 0, true},  {"T-SCADUTA", "311225", 0, false}, {"T-VUOTA", "", 0, true},
               {"T-ASSIEME", QVariant(), 1, true}, {"T-SPAZI", "   ", 0, true},    {"A-SCADUTA", "010126", 1, false}};
  QStringList attese;
  for (const Testa& t : teste) {
    // The assembly flag goes on the head alone. T-ASSIEME stays in the list and A-SCADUTA leaves
    // it, so the end date decides and not the flag.
    const qlonglong sqz = testa(articolo(t.codice), t.codice, 0, 0, t.assieme);
    art->execute("UPDATE tbDist SET DATAF = $2 WHERE SQZ = $1", {sqz, t.dataf});
    if (t.inElenco) attese << t.codice;
  }
  // The heads were inserted unsorted and the list is asked for by CODICE, so the expected codes
  // have to be sorted the same way.
  attese.sort();
  EXPECT_EQ(codiciRighe(ElencoDistinte("CODICE", QString(), DistinteCorrenti(), 1)), attese);

  // The article pick of a new bill: marked with a bill and no assembly, in the pick's order.
  ditta.CnfOrdCD = 1;
  // Only the pair DIST 1 and ASSIEME 0 qualifies. Z-DIST is inserted before A-DIST, so finding
  // A-DIST first proves the sorting. The articles of the heads above were created with DIST 0 and
  // stay out too.
  struct Articolo {
    const char* codice;
    int dist, assieme;
  } articoli[] = {{"Z-DIST", 1, 0}, {"B-ASSIEME", 1, 1}, {"C-NULLA", 0, 0}, {"A-DIST", 1, 0}, {"D-SOLO-ASSIEME", 0, 1}};
  for (const Articolo& a : articoli) articolo(a.codice, a.dist, a.assieme);
  const db::Result r = art->execute(SqlSceltaArticoli(QString(), ArticoliDaDistinta(), ditta));
  QStringList scelti;
  for (int i = 0; i < r.rows(); ++i) scelti << r.text(i, r.column("CODICE"));
  EXPECT_EQ(scelti, QStringList({"A-DIST", "Z-DIST"}));
}

TEST_F(DistinteMotoreTest, TheLaterStockTestWinsAndComponentsAreNamed) {
  const qlonglong p = articolo("P"), q = articolo("Q");
  struct Caso {
    // Stock on hand or on order gives 455, a production commitment gives 456. The last case has
    // both, 5 in stock and 5 committed, and must report 456.
    double quantita, ordinato, impegnato, qtaProd;
    int messaggio;
  } casi[] = {{0, 0, 0, 0, 0}, {5, 0, 0, 0, 455}, {0, 3, 0, 0, 455}, {0, 0, 0, 5, 456}, {5, 0, 2, 5, 456}};
  for (const Caso& x : casi) {
    art->execute("UPDATE tbArt SET QUANTITA = $2, ORDINATO = $3, IMPEGNATO = $4, QTAPROD = $5 WHERE NUMERO = $1",
                 {p, x.quantita, x.ordinato, x.impegnato, x.qtaProd});
    const ControlloCanc c = ControllaCancellazione(*art, ditta, p, false);
    EXPECT_EQ(c.rifiuto, x.messaggio) << x.quantita << " " << x.qtaProd;
    EXPECT_FALSE(c.componente);
    // Staged bills look at no stock.
    EXPECT_EQ(ControllaCancellazione(*art, ditta, p, true).rifiuto, 0);
  }
  testa(q, "Q");
  riga(q, p, "P", 1);
  // P still has the quantities of the last case, so the component flag is expected beside a stock
  // refusal and not in place of it.
  EXPECT_TRUE(ControllaCancellazione(*art, ditta, p, false).componente);
}

TEST_F(DistinteMotoreTest, TheTextOfALinePadsItsColumnsAndMarksAnAssembly) {
  // The columns are 15, 50 and 4 characters wide with one space between them. CODICE-LUNGHISSIMO-X
  // is cut to CODICE-LUNGHISS, METRI to METR, and a missing unit leaves four blanks. The quantity
  // follows unpadded, with a decimal comma.
  struct Caso {
    QVariant codice, descrizione, unita, quantita;
    bool assieme;
    QString atteso;
  } casi[] = {
      {"VITE", "VITE M8", "PZ.", 2.5, false, QString("VITE").leftJustified(15) + " " + QString("VITE M8").leftJustified(50) + " PZ.  2,5"},
      {"CODICE-LUNGHISSIMO-X", QString(60, 'D'), QVariant(), 3, true,
       "CODICE-LUNGHISS " + QString(50, 'D') + "      3  (Assieme)"},
      {"X", "", "METRI", 0, false, QString("X").leftJustified(15) + " " + QString(50, ' ') + " METR 0"},
  };
  for (const Caso& c : casi) {
    RigaAlbero r;
    r.codice = c.codice;
    r.descrizione = c.descrizione;
    r.unita = c.unita;
    r.quantita = c.quantita;
    r.assieme = c.assieme;
    QString t;
    Errore e;
    RigaArtDist(t, r, "Assieme", e);
    EXPECT_FALSE(e.presente());
    EXPECT_EQ(t, c.atteso);
  }
}

// ---- The pending head and the parent -------------------------------------------------------------

TEST_F(DistinteMotoreTest, OnePendingHeadForTheCompanyWhoeverCreatesIt) {
  // The pending head is the tbDist row with NUMERO 0. The first call creates it and puts the given
  // date in both DATAC and DATAI; later calls return the same SQZ with esistente set, whatever
  // date they bring.
  const Attesa a = CreaDistinta(*art, "150326");
  EXPECT_FALSE(a.esistente);
  EXPECT_EQ(v("SELECT DATAC || DATAI FROM tbDist WHERE SQZ = $1", {a.sqz}).toString(), QString("150326150326"));
  const Attesa b = CreaDistinta(*art, "160326");
  EXPECT_TRUE(b.esistente);
  EXPECT_EQ(b.sqz, a.sqz);
  // A duplication finds it too, and changes it not.
  const qlonglong p = articolo("P");
  // The source has its own order and the assembly flag set, unlike the pending head that the
  // duplication is about to find.
  const qlonglong src = testa(p, "P", 1, 0, 1);
  const Attesa c = DuplicaDistinta(*art, src, true, "170326");
  EXPECT_TRUE(c.esistente);
  EXPECT_EQ(c.sqz, a.sqz);
  EXPECT_EQ(n("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 1);

  // Two workstations at the same instant: one head.
  art->execute("DELETE FROM tbDist WHERE NUMERO = 0");
  // Both threads open their connection first and wait here, so the two creations start as close
  // together as possible. Without the latch one would probably finish before the other began.
  std::latch go{2};
  QVariant s1, s2;
  auto crea = [&](QVariant& out) {
    db::Connection c;
    c.open(info("ARTICOLI"));
    go.arrive_and_wait();
    out = CreaDistinta(c, "150326").sqz;
  };
  // std::thread copies its arguments, so std::ref is needed for the results to reach s1 and s2.
  // They are read after both joins.
  std::thread t1(crea, std::ref(s1)), t2(crea, std::ref(s2));
  t1.join();
  t2.join();
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(n("SELECT count(*) FROM tbDist WHERE NUMERO = 0"), 1);
}

// Follows a single head through its choices: refused for a code in use, accepted, refused to a
// late second choice, then moved while it has no lines. The steps depend on each other, since each
// starts from the parent the previous one left.
TEST_F(DistinteMotoreTest, ThePendingHeadBecomesOneBillOnceAndNoArticleHasTwo) {
  const qlonglong p = articolo("PADRE", 1), q = articolo("ALTRO", 1);
  testa(q, "ALTRO");
  const QVariant sqz = CreaDistinta(*art, "150326").sqz;
  Padre padre;
  padre.numero = q;
  padre.codice = "altro";  // another case: the same code
  // 240 means the code already has a bill. The comparison ignores case, so altro meets ALTRO, and
  // the head must still be pending afterwards.
  EXPECT_EQ(ScegliPadre(*art, sqz, padre, 0).rifiuto, 240);
  EXPECT_EQ(n("SELECT NUMERO FROM tbDist WHERE SQZ = $1", {sqz}), 0);

  padre.numero = p;
  padre.codice = "PADRE";
  padre.descrizion = "PADRE DESCRITTO";
  padre.unita = "PZ.";
  padre.revv = "B";
  EXPECT_EQ(ScegliPadre(*art, sqz, padre, 0).rifiuto, 0);
  EXPECT_EQ(v("SELECT NUMERO || CODICE || DESCRIZION || REVV FROM tbDist WHERE SQZ = $1", {sqz}).toString(),
            QString("%1PADREPADRE DESCRITTOB").arg(p));
  // A second choice on the same head, from a workstation that still saw it pending.
  Padre altro = padre;
  altro.numero = articolo("TERZO", 1);
  altro.codice = "TERZO";
  // No shown parent is passed here, so the call expects a pending head. It gets 9901 together with
  // the number of the article that took the head first.
  const EsitoPadre e = ScegliPadre(*art, sqz, altro, 0);
  EXPECT_EQ(e.rifiuto, 9901);
  EXPECT_EQ(e.numero, p);
  EXPECT_EQ(n("SELECT count(*) FROM tbDist WHERE NUMERO = $1", {altro.numero}), 0);
  // A bill without components, chosen again from the card that shows its parent
  // ("Scheda Produzione" on a card that had a product): it takes the new one.
  EXPECT_EQ(ScegliPadre(*art, sqz, altro, 0, p).rifiuto, 0);
  EXPECT_EQ(n("SELECT NUMERO FROM tbDist WHERE SQZ = $1", {sqz}), altro.numero);
  // Once it has a component it keeps its parent.
  art->execute("INSERT INTO tbDistt (NUMERO, CODICE) VALUES ($1, 'COMP')", {altro.numero});
  // The shown parent is right this time too, so the component line alone causes the refusal.
  EXPECT_EQ(ScegliPadre(*art, sqz, padre, 0, altro.numero).rifiuto, 9901);
  EXPECT_EQ(n("SELECT NUMERO FROM tbDist WHERE SQZ = $1", {sqz}), altro.numero);
  art->execute("DELETE FROM tbDistt WHERE NUMERO = $1", {altro.numero});
  // This makes PADRE the parent again, which the insert right below relies on: its number 999 is
  // new, so it can collide by code only, and in another case.
  EXPECT_EQ(ScegliPadre(*art, sqz, padre, 0, altro.numero).rifiuto, 0);
  // The index keeps a parent code to one bill whatever writes the table.
  EXPECT_THROW(art->execute("INSERT INTO tbDist (NUMERO, CODICE) VALUES (999, 'padre')"), MorvoError);
  // Pending heads have no code yet: nothing binds them.
  art->execute("INSERT INTO tbDist (NUMERO, CODICE) VALUES (0, '')");
}

TEST_F(DistinteMotoreTest, ADuplicationThatFailsOnALineLeavesNoLineAndTheSourceAsItWas) {
  // Copying happens in two stages: DuplicaDistinta makes the pending head, and ScegliPadre copies
  // the lines once the new parent is known, taking the source article as its last argument. The
  // test breaks the second stage in the middle.
  const qlonglong src = articolo("SORGENTE", 1), nuovo = articolo("COPIA", 1);
  const qlonglong sqzSrc = testa(src, "SORGENTE", 0, 0);
  QVector<qlonglong> comp;
  for (int i = 0; i < 35; ++i) comp << articolo(QString("C%1").arg(i, 2, 10, QChar('0')));
  // Quantities run from 1 to 35, so the trigger's value of 30 singles out one line, C29, with 29
  // good lines before it.
  for (int i = 0; i < 35; ++i) riga(src, comp[i], QString("C%1").arg(i, 2, 10, QChar('0')), i + 1);
  // A picture of the line table as text in SQZ order, compared again after the failure to show
  // that the source did not change.
  const QString prima = v("SELECT string_agg(NUMERO || ':' || NUMERO1 || ':' || QUANTITA, ',' ORDER BY SQZ) FROM tbDistt").toString();
  // The 30th line copied fails.
  art->execute(
      "CREATE FUNCTION articoli.rifiuta_trentesima() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.NUMERO <> " + QString::number(src) + " AND NEW.QUANTITA = 30 THEN RAISE EXCEPTION 'trentesima'; END IF; RETURN NEW; END $$");
  // The trigger is created after the source lines are in, and its function also lets rows of the
  // source through, so it can stop nothing but a copy.
  art->execute("CREATE TRIGGER rifiuta BEFORE INSERT ON tbDistt FOR EACH ROW EXECUTE FUNCTION articoli.rifiuta_trentesima()");
  const Attesa a = DuplicaDistinta(*art, sqzSrc, false, "150326");
  Padre padre;
  padre.numero = nuovo;
  padre.codice = "COPIA";
  EXPECT_THROW(ScegliPadre(*art, a.sqz, padre, src), MorvoError);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {nuovo}), 0);
  EXPECT_EQ(n("SELECT NUMERO FROM tbDist WHERE SQZ = $1", {a.sqz}), 0);  // still pending
  EXPECT_EQ(v("SELECT string_agg(NUMERO || ':' || NUMERO1 || ':' || QUANTITA, ',' ORDER BY SQZ) FROM tbDistt").toString(), prima);
  // Without the fault every line goes with the new parent from the start.
  art->execute("DROP TRIGGER rifiuta ON tbDistt");
  // The same pending head and the same parent are used again, so the failed attempt must have left
  // both free for a second try.
  const EsitoPadre ok = ScegliPadre(*art, a.sqz, padre, src);
  EXPECT_EQ(ok.righe, 35);
  // Component and quantity are unique within the source, so 35 matches mean that each source line
  // has exactly one copy, with its description and start date.
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt c JOIN tbDistt s ON s.NUMERO = $1 AND s.NUMERO1 = c.NUMERO1 AND s.QUANTITA = c.QUANTITA "
              "AND s.DESCRIZION = c.DESCRIZION AND s.DATA1 = c.DATA1 WHERE c.NUMERO = $2",
              {src, nuovo}),
            35);
}

// ---- Deletion ------------------------------------------------------------------------------------

TEST_F(DistinteMotoreTest, ADeletionGoesWholeOrNotAtAll) {
  // The obstacles are raised and removed one at a time: a held line, an open load, an open launch,
  // use in another bill. Each has to be cleared before the next step, or its refusal would hide
  // the one being tested.
  const qlonglong p = articolo("P", 1);
  const qlonglong sqz = testa(p, "P");
  const qlonglong c1 = articolo("C1"), c2 = articolo("C2");
  const qlonglong r1 = riga(p, c1, "C1", 1);
  riga(p, c2, "C2", 2);
  {
    // Another workstation holds a line: refused naming it, nothing deleted.
    test::TenutaRighe b(info("ARTICOLI"), "tbDistt", "SQZ = $1", {r1});
    // A line in use raises an exception, unlike the business refusals below, which come back as a
    // code in rifiuto. The holder b keeps the line until this block ends.
    EXPECT_THROW(CancellaDistinta(*art, ditta, sqz, p, false, false), MorvoError);
    EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {p}), 2);
    EXPECT_EQ(n("SELECT count(*) FROM tbDist WHERE SQZ = $1", {sqz}), 1);
  }
  // An open production load of the article: 456, unless the user is the service user.
  const qlonglong carico = caricoAperto(p, 4);
  EXPECT_EQ(CancellaDistinta(*art, ditta, sqz, p, false, false).rifiuto, 456);
  // Closing the load leaves the launch as the one obstacle, so the next refusal cannot be due to
  // the load.
  art->execute("UPDATE tbCarP SET RUNDOC = 1 WHERE CODICE = $1", {carico});
  // An open launch stops everyone.
  const qlonglong lancio = lancioAperto(p, 5);
  // The last argument is true for the service user. The launch refuses even then, and the lancio
  // flag tells this 456 from the one a load gives.
  EsitoCanc e = CancellaDistinta(*art, ditta, sqz, p, false, true);
  EXPECT_EQ(e.rifiuto, 456);
  EXPECT_TRUE(e.lancio);
  prod->execute("UPDATE tbLanc SET STATO = 2 WHERE CODLANC = $1", {lancio});
  // A component of another bill read again inside: 457.
  const qlonglong q = articolo("Q", 1);
  testa(q, "Q");
  const qlonglong rq = riga(q, p, "P", 1);
  EXPECT_EQ(CancellaDistinta(*art, ditta, sqz, p, false, false).rifiuto, 457);
  art->execute("DELETE FROM tbDistt WHERE SQZ = $1", {rq});
  e = CancellaDistinta(*art, ditta, sqz, p, false, false);
  EXPECT_EQ(e.rifiuto, 0);
  // righe counts the component lines removed, C1 and C2, and leaves out the head.
  EXPECT_EQ(e.righe, 2);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {p}), 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbDist WHERE SQZ = $1", {sqz}), 0);
}

TEST_F(DistinteMotoreTest, AStagedBillGoesWithItsLines) {
  auto tr = connect("DOCTRANSF");
  const qlonglong p = articolo("P", 1);
  // The staged bill lives in DOCTRANSF but carries the number of a company article, so the stock
  // set below could be found by mistake.
  const qlonglong sqz = tr->execute("INSERT INTO tbDist (NUMERO, CODICE) VALUES ($1, 'P') RETURNING SQZ", {p}).value(0, 0).toLongLong();
  tr->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA) VALUES ($1, 7, 'X', 1), ($1, 8, 'Y', 2)", {p});
  // The stock of the company's article does not keep a staged bill.
  art->execute("UPDATE tbArt SET QUANTITA = 10, QTAPROD = 3 WHERE NUMERO = $1", {p});
  // With true for a staged bill the 10 in stock and the 3 committed are ignored; for a company
  // bill they would give a refusal.
  EXPECT_EQ(CancellaDistinta(*tr, ditta, sqz, p, true, false).rifiuto, 0);
  EXPECT_EQ(tr->execute("SELECT count(*) FROM tbDistt").value(0, 0).toInt(), 0);
  EXPECT_EQ(tr->execute("SELECT count(*) FROM tbDist").value(0, 0).toInt(), 0);
}

// ---- Assembly ------------------------------------------------------------------------------------

TEST_F(DistinteMotoreTest, TheAssemblyFlagGoesWithTheArticlesOrIsRefused) {
  const qlonglong p = articolo("P", 1), q = articolo("Q", 1);
  // The head starts with work sheet code 5, which is enough for 451. The refused change must leave
  // the article's flag at 0.
  const qlonglong sqz = testa(p, "P", 0, 5);
  EXPECT_EQ(CambiaAssieme(*art, ditta, sqz, true), 451);  // a work sheet
  EXPECT_EQ(n("SELECT ASSIEME FROM tbArticoli WHERE NUMERO = $1", {p}), 0);
  art->execute("UPDATE tbDist SET CODSCH = 0 WHERE SQZ = $1", {sqz});
  EXPECT_EQ(CambiaAssieme(*art, ditta, sqz, true), 0);
  // The flag is kept on the article and on the head. The sum of 2 shows that both were set by the
  // one call.
  EXPECT_EQ(n("SELECT ASSIEME FROM tbArticoli WHERE NUMERO = $1", {p}) + n("SELECT ASSIEME FROM tbDist WHERE SQZ = $1", {sqz}), 2);
  testa(q, "Q");
  riga(q, p, "P", 1);
  // Being a component of another bill blocks clearing the flag, and the article keeps its 1.
  EXPECT_EQ(CambiaAssieme(*art, ditta, sqz, false), 453);  // a component of Q
  EXPECT_EQ(n("SELECT ASSIEME FROM tbArticoli WHERE NUMERO = $1", {p}), 1);
  art->execute("DELETE FROM tbDistt");
  art->execute("DELETE FROM tbArt WHERE NUMERO = $1", {p});
  art->execute("DELETE FROM tbArticoli WHERE NUMERO = $1", {p});
  // Unlike 451 and 453, 250 does not mean that nothing was written: the article is missing, but
  // the head's flag is still cleared.
  EXPECT_EQ(CambiaAssieme(*art, ditta, sqz, false), 250);  // the head changes alone
  EXPECT_EQ(n("SELECT ASSIEME FROM tbDist WHERE SQZ = $1", {sqz}), 0);
}

// ---- Production commitments ----------------------------------------------------------------------

TEST_F(DistinteMotoreTest, AChangeOfABillReachesEveryOpenLoadAndLaunchOfTheProduct) {
  const qlonglong prodotto = articolo("PRODOTTO", 1), comp = articolo("COMP");
  // The loads are for 2, 3 and 7 units. The last one is closed right after, so 7 times the line
  // quantity must not show up anywhere.
  const qlonglong c1 = caricoAperto(prodotto, 2), c2 = caricoAperto(prodotto, 3), chiuso = caricoAperto(prodotto, 7);
  art->execute("UPDATE tbCarP SET RUNDOC = 1 WHERE CODICE = $1", {chiuso});
  const qlonglong l1 = lancioAperto(prodotto, 10);
  const qlonglong caricato = lancioAperto(prodotto, 20);
  prod->execute("UPDATE tbLanc SET CARCOMP = 1 WHERE CODLANC = $1", {caricato});
  // With no commitment at all the company keeps none: nothing happens.
  ElabSitProdDC(*art, ditta, "D", prodotto, comp, 4, false);
  EXPECT_EQ(n("SELECT count(*) FROM tbImpProd"), 0);
  // A commitment on an unrelated article and load is enough to switch the mechanism on, and it
  // does not touch the sums checked for comp.
  unImpegno(articolo("ALTRO"), 99, 1);
  // With 4 per unit the loads of 2 and 3 get 8 and 12, and the launch of 10 gets 40, so the
  // counter must reach 60.
  ElabSitProdDC(*art, ditta, "D", prodotto, comp, 4, false);
  EXPECT_EQ(impegnato(comp, "C", c1), 8);
  EXPECT_EQ(impegnato(comp, "C", c2), 12);
  EXPECT_EQ(impegnato(comp, "C", chiuso), 0);
  EXPECT_EQ(impegnato(comp, "L", l1), 40);
  EXPECT_EQ(impegnato(comp, "L", caricato), 0);
  EXPECT_EQ(qtaProd(comp), 60);
  // A release larger than a row removes it and never takes the counter below zero.
  art->execute("UPDATE tbImpProd SET QTAPROD = 1 WHERE NUMERO = $1 AND TIPO = 'C' AND RIFLANCCAR = $2", {comp, c1});
  // The row was cut from 8 to 1, so the counter drops by the same 7 to stay in step: 1 + 12 + 40 =
  // 53. The release then asks for 8 where 1 is left.
  art->execute("UPDATE tbArt SET QTAPROD = 53 WHERE NUMERO = $1", {comp});
  ElabSitProdDC(*art, ditta, "D", prodotto, comp, -4, false);
  EXPECT_EQ(n("SELECT count(*) FROM tbImpProd WHERE NUMERO = $1", {comp}), 0);
  EXPECT_EQ(qtaProd(comp), 0);
  invariante();
}

TEST_F(DistinteMotoreTest, AnAssemblyCommitsItsOpenComponentsOneLevelDown) {
  const qlonglong prodotto = articolo("PRODOTTO", 1), gruppo = articolo("GRUPPO", 1, 1);
  const qlonglong a = articolo("A"), b = articolo("B"), fine = articolo("FINITO");
  testa(gruppo, "GRUPPO", 0, 0, 1);
  riga(gruppo, a, "A", 2);
  riga(gruppo, b, "B", 3);
  riga(gruppo, fine, "FINITO", 5, "010126");  // ended: commits nothing
  const qlonglong c = caricoAperto(prodotto, 10);
  unImpegno(articolo("ALTRO"), 99, 1);
  // Quantities multiply down the level: 1.5 groups in each of 10 products with 2 of A per group
  // give 30, and 3 of B give 45. The group itself gets no commitment.
  ElabSitProdDC(*art, ditta, "D", prodotto, gruppo, 1.5, true);
  EXPECT_EQ(impegnato(a, "C", c), 30);
  EXPECT_EQ(impegnato(b, "C", c), 45);
  EXPECT_EQ(impegnato(fine, "C", c), 0);
  EXPECT_EQ(impegnato(gruppo, "C", c), 0);
  invariante();
  // An assembly whose lines all ended commits nothing.
  art->execute("UPDATE tbDistt SET DATA2 = '010126' WHERE NUMERO = $1", {gruppo});
  // Kept to compare with the counter after the second run, in which no open line is left to
  // commit.
  const double prima = qtaProd(a);
  ElabSitProdDC(*art, ditta, "D", prodotto, gruppo, 1, true);
  EXPECT_EQ(qtaProd(a), prima);
}

TEST_F(DistinteMotoreTest, LoadsJoinAndLaunchesJoinTheirCommitmentRows) {
  const qlonglong comp = articolo("COMP"), senza = articolo("SENZA");
  // Without its tbArt row this article has no counter to update, which the last step of the test
  // needs.
  art->execute("DELETE FROM tbArt WHERE NUMERO = $1", {senza});
  RigaImpegno r;
  // The amount moved is this quantity times the last argument of ElabPIP. The argument before that
  // is the customer order, and the one after the row is the load or launch.
  r.numero1 = comp;
  r.quantita = 3;
  // Mode 2, an addition for a load and a customer order: then the same again joins it.
  ElabPIP(*art, ditta, 2, r, 50, 7, 2);
  // Two calls of 3 times 2 make 12 on one row, since article, load 50 and order 7 are the same.
  ElabPIP(*art, ditta, 2, r, 50, 7, 2);
  EXPECT_EQ(n("SELECT count(*) FROM tbImpProd WHERE NUMERO = $1", {comp}), 1);
  EXPECT_EQ(impegnato(comp, "C", 50), 12);
  // An addition with customer order 0 joins the row of any order.
  ElabPIP(*art, ditta, 2, r, 50, 0, 1);
  EXPECT_EQ(n("SELECT count(*) FROM tbImpProd WHERE NUMERO = $1", {comp}), 1);
  // Order 0 added 3 more to the row of order 7, so 12 becomes 15 with no second row.
  EXPECT_EQ(impegnato(comp, "C", 50), 15);
  // Launches: 5 adds, 7 releases; 6 and 8 commit the job-order line's article.
  ElabPIP(*art, ditta, 5, r, 60, 0, 4);
  ElabPIP(*art, ditta, 7, r, 60, 0, 1);
  // Committed 3 times 4, released 3 times 1: 9 remain on launch 60.
  EXPECT_EQ(impegnato(comp, "L", 60), 9);
  RigaImpegno j;
  // Modes 6 and 8 read the article from numero and the quantity from quantita2, where the other
  // modes used here read numero1 and quantita.
  j.numero = comp;
  j.quantita2 = 6;
  ElabPIP(*art, ditta, 6, j, 61, 0, 1);
  ElabPIP(*art, ditta, 8, j, 61, 0, 1);
  EXPECT_EQ(impegnato(comp, "L", 61), 0);
  // Mode 3 releases a load's row.
  ElabPIP(*art, ditta, 3, r, 50, 0, 5);
  EXPECT_EQ(impegnato(comp, "C", 50), 0);
  // A release larger than a row takes the row, and no more than it held off the stock
  // record: the other launch's commitment stays counted.
  ElabPIP(*art, ditta, 5, r, 62, 0, 1);
  // The release asks for 30 while the row of launch 60 holds 9. Taking more than 9 off the counter
  // would eat into the 3 that launch 62 has just committed.
  ElabPIP(*art, ditta, 7, r, 60, 0, 10);
  EXPECT_EQ(impegnato(comp, "L", 60), 0);
  EXPECT_EQ(qtaProd(comp), 3);
  invariante();
  // An article without a stock record gets nothing.
  r.numero1 = senza;
  // The counter of comp and the invariant are checked again after this call, to show that the
  // skipped article left no trace elsewhere.
  ElabPIP(*art, ditta, 2, r, 50, 0, 1);
  EXPECT_EQ(n("SELECT count(*) FROM tbImpProd WHERE NUMERO = $1", {senza}), 0);
  EXPECT_EQ(qtaProd(comp), 3);
  invariante();
}

TEST_F(DistinteMotoreTest, ALineAddedChangedAndDeletedGivesItsCommitmentBack) {
  const qlonglong prodotto = articolo("PRODOTTO", 1), comp = articolo("COMP");
  testa(prodotto, "PRODOTTO");
  const qlonglong c = caricoAperto(prodotto, 5);
  unImpegno(articolo("ALTRO"), 99, 1);
  const qlonglong sqz = riga(prodotto, comp, "COMP", 10);
  // MuoviImpegni takes the line before and after the change. An empty Impegno stands for no line,
  // so this is an addition: 10 per unit on a load of 5 gives 50.
  MuoviImpegni(*art, ditta, prodotto, Impegno{}, ImpegnoDi(comp, 10, 0, QString()), false);
  EXPECT_EQ(impegnato(comp, "C", c), 50);
  // 10 -> 6: the difference is released.
  art->execute("UPDATE tbDistt SET QUANTITA = 6 WHERE SQZ = $1", {sqz});
  // From 10 to 6 per unit, 4 times 5 is released and 30 stays. MuoviImpegni is told both
  // quantities, but CancellaRiga further down is given just the key, so the stored line had to be
  // changed as well.
  MuoviImpegni(*art, ditta, prodotto, ImpegnoDi(comp, 10, 0, QString()), ImpegnoDi(comp, 6, 0, QString()), false);
  EXPECT_EQ(impegnato(comp, "C", c), 30);
  // Ended in "Valido al": all of it; open again: back.
  MuoviImpegni(*art, ditta, prodotto, ImpegnoDi(comp, 6, 0, QString()), ImpegnoDi(comp, 6, 0, "140326"), false);
  EXPECT_EQ(impegnato(comp, "C", c), 0);
  // An end of 140326 is the day before the working date, so the earlier state counts as nothing
  // and the whole 6 times 5 comes back.
  MuoviImpegni(*art, ditta, prodotto, ImpegnoDi(comp, 6, 0, "140326"), ImpegnoDi(comp, 6, 0, QString()), false);
  EXPECT_EQ(impegnato(comp, "C", c), 30);
  // The deletion releases the commitment itself, with no separate call to MuoviImpegni: 6 per unit
  // on the load of 5 takes off the remaining 30.
  CancellaRiga(*art, ditta, sqz, false);
  EXPECT_EQ(impegnato(comp, "C", c), 0);
  EXPECT_EQ(qtaProd(comp), 0);
  // An ended line deleted changes nothing; a staged bill moves nothing.
  const qlonglong finita = riga(prodotto, comp, "COMP", 4, "010326");
  CancellaRiga(*art, ditta, finita, false);
  // The last argument marks a staged bill. The same values without it would commit 50, as at the
  // start of the test.
  MuoviImpegni(*art, ditta, prodotto, Impegno{}, ImpegnoDi(comp, 10, 0, QString()), true);
  EXPECT_EQ(qtaProd(comp), 0);
  // A line another workstation holds stays, with its commitment.
  const qlonglong tenuta = riga(prodotto, comp, "COMP", 1);
  MuoviImpegni(*art, ditta, prodotto, Impegno{}, ImpegnoDi(comp, 1, 0, QString()), false);
  {
    test::TenutaRighe b(info("ARTICOLI"), "tbDistt", "SQZ = $1", {tenuta});
    // The deletion fails on the held line, and the 1 times 5 committed for it must still be there
    // afterwards: line and commitment go together or stay together.
    EXPECT_THROW(CancellaRiga(*art, ditta, tenuta, false), MorvoError);
  }
  EXPECT_EQ(impegnato(comp, "C", c), 5);
  invariante();
}

// ---- The component management --------------------------------------------------------------------

class GestioneCompTest : public DistinteMotoreTest {
 protected:
  // Builds four parents. P1, P2 and P3 have VITE in quantities 1, 2 and 3 and DADO in quantity 2;
  // P4 has a head and no lines. The expected counts in the tests below come from this layout.
  void SetUp() override {
    DistinteMotoreTest::SetUp();
    for (const char* c : {"P1", "P2", "P3", "P4"}) padri << articolo(c, 1);
    vite = articolo("VITE");
    dado = articolo("DADO");
    rondella = articolo("RONDELLA");
    for (int i = 0; i < 3; ++i) {
      testa(padri[i], QString("P%1").arg(i + 1));
      riga(padri[i], vite, "VITE", i + 1);
      riga(padri[i], dado, "DADO", 2);
    }
    testa(padri[3], "P4");  // no lines
  }
  // Runs one operation over the four bills together. The bills are passed as article numbers, not
  // as heads' SQZ, and the unused parameters keep their empty defaults.
  EsitoComp esegui(OperazioneComp op, const QString& comp, const QString& nuovo = QString(), double q = 0, const QString& data = QString()) {
    GestioneComp in;
    in.operazione = op;
    in.componente = comp;
    in.nuovo = nuovo;
    in.quantita = q;
    in.dataFine = data;
    in.dataLav = "150326";
    in.distinte = padri;
    return GestCompDist(*art, ditta, in);
  }
  // Text of the component lines, sorted by bill and sequence. The tests take it before a run that
  // must fail and compare it afterwards.
  QString righe() { return v("SELECT string_agg(NUMERO || ':' || CODICE || ':' || QUANTITA || ':' || DATA2, ',' ORDER BY NUMERO, SQZ) FROM tbDistt").toString(); }
  QVector<qlonglong> padri;
  qlonglong vite = 0, dado = 0, rondella = 0;
};

TEST_F(GestioneCompTest, AddingAComponentSkipsTheBillsWithoutLines) {
  const EsitoComp e = esegui(OperazioneComp::Aggiunta, "", "RONDELLA", 4);
  EXPECT_EQ(e.rifiuto, 0);
  EXPECT_EQ(e.righe, 3);
  // The new lines start at the working date, not at the 010126 that riga() writes, so they can be
  // told apart from the seeded ones.
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO1 = $1 AND QUANTITA = 4 AND DATA1 = '150326'", {rondella}), 3);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO = $1", {padri[3]}), 0);
  // A code not in the master: 460 naming it, nothing added.
  const QString prima = righe();
  const EsitoComp x = esegui(OperazioneComp::Aggiunta, "", "NON-ESISTE", 1);
  EXPECT_EQ(x.rifiuto, 460);
  EXPECT_EQ(x.codice, QString("NON-ESISTE"));
  EXPECT_EQ(righe(), prima);
}

TEST_F(GestioneCompTest, EndingOrDeletingACodeTakesEveryLineOfIt) {
  riga(padri[0], vite, "VITE", 9);  // used twice in one bill
  // The lower-case code finds VITE. Three bills with one line each and the extra line in P1 make
  // 4.
  EXPECT_EQ(esegui(OperazioneComp::FineValidita, "vite", QString(), 0, "310326").righe, 4);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO1 = $1 AND DATA2 = '310326'", {vite}), 4);
  EXPECT_EQ(esegui(OperazioneComp::Elimina, "DADO").righe, 3);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO1 = $1", {dado}), 0);
  // A line another workstation holds stops the run whole.
  const QVariant sqz = v("SELECT min(SQZ) FROM tbDistt WHERE NUMERO1 = $1", {vite});
  const QString prima = righe();
  {
    test::TenutaRighe b(info("ARTICOLI"), "tbDistt", "SQZ = $1", {sqz});
    EXPECT_THROW(esegui(OperazioneComp::Elimina, "VITE"), MorvoError);
  }
  EXPECT_EQ(righe(), prima);
}

TEST_F(GestioneCompTest, ReplacingNeverMakesABillNameItself) {
  // P2 is listed, and the new component is P2 itself: its own bill keeps its line.
  const EsitoComp e = esegui(OperazioneComp::Modifica, "VITE", "P2");
  // Three bills contain VITE but P2 is left out, so two lines change and no error is raised for
  // the one that was skipped.
  EXPECT_EQ(e.righe, 2);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO = $1 AND NUMERO1 = $2", {padri[1], vite}), 1);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO = $1 AND NUMERO1 = $1", {padri[1]}), 0);
  // Besides number and code, a replaced line takes over the description and the bill flag of the
  // new article, which was created with DIST 1.
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO1 = $1 AND CODICE = 'P2' AND DESCRIZION = 'ARTICOLO P2' AND DIST = 1", {padri[1]}), 2);
}

TEST_F(GestioneCompTest, AMissingArticleOnTheThirdBillWritesNothing) {
  art->execute("UPDATE tbArticoli SET DESCRIZION = 'VITE NUOVA', CODDS = '' WHERE NUMERO = $1", {vite});
  // The line keeps the number of DADO and loses just its code, so the 460 shows that the refresh
  // finds the article by code. P3 is third in the list, after two bills that could be refreshed.
  art->execute("UPDATE tbDistt SET CODICE = 'SPARITO' WHERE NUMERO = $1 AND NUMERO1 = $2", {padri[2], dado});
  const QString prima = righe();
  const EsitoComp e = esegui(OperazioneComp::AggiornaArticoli, "");
  EXPECT_EQ(e.rifiuto, 460);
  EXPECT_EQ(e.codice, QString("SPARITO"));
  EXPECT_EQ(righe(), prima);
  // The new description of VITE belongs to the first two bills as well, so its absence shows that
  // they were not written before the failure.
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE DESCRIZION = 'VITE NUOVA'"), 0);
  // Put right, every line is refreshed; a blank drawing code of the article keeps the line's.
  art->execute("UPDATE tbDistt SET CODICE = 'DADO' WHERE CODICE = 'SPARITO'");
  // VITE's own drawing code was blanked above, so MIO must survive the refresh. DADO still has
  // one, and its lines must receive DS-DADO.
  art->execute("UPDATE tbDistt SET CODDS = 'MIO' WHERE NUMERO1 = $1", {vite});
  EXPECT_EQ(esegui(OperazioneComp::AggiornaArticoli, "").rifiuto, 0);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE DESCRIZION = 'VITE NUOVA' AND CODDS = 'MIO'"), 3);
  EXPECT_EQ(n("SELECT count(*) FROM tbDistt WHERE NUMERO1 = $1 AND CODDS = 'DS-DADO'", {dado}), 3);
}

TEST_F(GestioneCompTest, RefreshingThePhasesKeepsTheLevelZeroOnes) {
  // Two different costs, 50 and 70, reveal which of the two columns the refresh reads.
  const int cc = art->execute("INSERT INTO tbCC (DESCRIZION, COSTOL1, COSTOL2) VALUES ('TAGLIO', 50, 70) RETURNING CODICE").value(0, 0).toInt();
  const int sch = art->execute("INSERT INTO tbFas (DESCRIZION) VALUES ('SCHEDA') RETURNING CODICE").value(0, 0).toInt();
  art->execute("UPDATE tbDist SET CODSCH = $1 WHERE NUMERO = $2", {sch, padri[0]});
  // NUMLAV_CC 2 selects COSTOL2, so the cost goes from 1 to 70. The phase added next has 0 there
  // and must keep its 1.
  const qlonglong l2 = art->execute("INSERT INTO tbFass (CODICE, CODICE_CC, NUMLAV_CC, COSTUNIT_CC) VALUES ($1, $2, 2, 1) RETURNING SQZ", {sch, cc})
                           .value(0, 0)
                           .toLongLong();
  const qlonglong l0 = art->execute("INSERT INTO tbFass (CODICE, CODICE_CC, NUMLAV_CC, COSTUNIT_CC) VALUES ($1, $2, 0, 1) RETURNING SQZ", {sch, cc})
                           .value(0, 0)
                           .toLongLong();
  // The count includes the phase that was refreshed and leaves out the one with level 0.
  EXPECT_EQ(esegui(OperazioneComp::AggiornaLavorazioni, "").righe, 1);
  EXPECT_EQ(d("SELECT COSTUNIT_CC FROM tbFass WHERE SQZ = $1", {l2}), 70);
  EXPECT_EQ(d("SELECT COSTUNIT_CC FROM tbFass WHERE SQZ = $1", {l0}), 1);
}

TEST_F(GestioneCompTest, TheRunsMoveTheCommitmentsOfTheOpenLines) {
  // P1 alone has an open load. The runs change the other bills too, but their quantities must not
  // reach the commitments.
  const qlonglong c = caricoAperto(padri[0], 10);
  unImpegno(articolo("ALTRO"), 99, 1);
  // P1's screw (1 a unit) becomes a washer: 10 released, 10 committed.
  art->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, QTAPROD) VALUES ($1, 'C', $2, 0, 10)", {vite, c});
  // Row and counter are both set by hand to what P1's line of 1 would have committed on a load of
  // 10.
  art->execute("UPDATE tbArt SET QTAPROD = 10 WHERE NUMERO = $1", {vite});
  esegui(OperazioneComp::Modifica, "VITE", "RONDELLA");
  EXPECT_EQ(impegnato(vite, "C", c), 0);
  EXPECT_EQ(impegnato(rondella, "C", c), 10);
  esegui(OperazioneComp::Aggiunta, "", "VITE", 3);
  // The added line has 3 per unit, so the load of 10 commits 30.
  EXPECT_EQ(impegnato(vite, "C", c), 30);
  // The end date lies before the working date, so the commitment is released at once and not when
  // some later date is reached.
  esegui(OperazioneComp::FineValidita, "VITE", QString(), 0, "140326");
  EXPECT_EQ(impegnato(vite, "C", c), 0);
  esegui(OperazioneComp::Elimina, "RONDELLA");
  EXPECT_EQ(impegnato(rondella, "C", c), 0);
  invariante();
}

// ---- The tree ------------------------------------------------------------------------------------

TEST_F(DistinteMotoreTest, TheTreeOpensThreeLevelsOfSubAssembliesWithABill) {
  // TOP holds CON, CON holds L2, L2 holds L3 and L3 holds L4. FOGLIA appears on two levels, as a
  // component of both TOP and CON. Lines are inserted against their ORD so that sorting shows.
  const qlonglong top = articolo("TOP", 1), senza = articolo("SENZA", 1), con = articolo("CON", 1);
  const qlonglong l2 = articolo("L2", 1), l3 = articolo("L3", 1), l4 = articolo("L4"), foglia = articolo("FOGLIA");
  testa(top, "TOP", 1);
  riga(top, foglia, "FOGLIA", 1, QString(), 3);
  riga(top, senza, "SENZA", 1, QString(), 2, 1);  // a sub-assembly without a bill
  riga(top, con, "CON", 1, QString(), 1, 1, 1);
  testa(con, "CON");
  riga(con, foglia, "FOGLIA", 2, QString(), 2);
  riga(con, l2, "L2", 2, QString(), 1, 1);
  testa(l2, "L2");
  riga(l2, l3, "L3", 3, QString(), 0, 1);
  testa(l3, "L3");
  // L3 has a bill with this line in it, so an empty node for L3 proves the depth limit and not a
  // lack of components.
  riga(l3, l4, "L4", 4);  // a fourth level
  const int cc = art->execute("INSERT INTO tbCC (DESCRIZION) VALUES ('TAGLIO') RETURNING CODICE").value(0, 0).toInt();
  const int sch = art->execute("INSERT INTO tbFas (DESCRIZION) VALUES ('SCHEDA') RETURNING CODICE").value(0, 0).toInt();
  art->execute("UPDATE tbDist SET CODSCH = $1 WHERE NUMERO = $2", {sch, top});
  // SECONDA is inserted first but has ORD 2, so sorting by ORD and sorting by sequence give
  // opposite results.
  art->execute("INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, QUANT_CC, ORD) VALUES ($1, $2, 'SECONDA', 1, 2), ($1, $2, 'PRIMA', 1, 1)", {sch, cc});
  // The texts passed in become the titles of the two groups and the mark on an assembly line.
  const Albero a = DiagrDist(*art, ditta, top, {"COMPONENTI", "CICLO", "ASSIEME"});
  ASSERT_TRUE(a.trovata);
  EXPECT_FALSE(a.errore.presente());
  QHash<QString, QStringList> figli;
  QHash<QString, QString> testo;
  // The engine returns a flat list in which each node names its parent's key. Collecting keys by
  // parent keeps the order of the children, which the checks below depend on.
  for (const NodoAlbero& nodo : a.nodi) {
    figli[nodo.padre] << nodo.chiave;
    testo[nodo.chiave] = nodo.testo;
  }
  const auto codici = [&](const QString& k) {
    QStringList c;
    // The code fills the first 15 characters of a line's text, so cutting and trimming them gives
    // it back.
    for (const QString& f : figli.value(k)) c << testo[f].left(15).trimmed();
    return c;
  };
  EXPECT_EQ(testo[kRadice], QString("TOP DISTINTA TOP"));
  EXPECT_EQ(codici(kRadice), QStringList({"COMPONENTI", "CICLO"}));
  // ORD orders every level.
  EXPECT_EQ(codici(kComponenti), QStringList({"CON", "SENZA", "FOGLIA"}));
  const QString kCon = figli[kComponenti][0], kSenza = figli[kComponenti][1];
  EXPECT_TRUE(testo[kCon].endsWith("  (ASSIEME)"));
  // SENZA is flagged as having a bill but no head was written for it, so it stays in the tree as a
  // leaf.
  EXPECT_TRUE(figli.value(kSenza).isEmpty());
  EXPECT_EQ(codici(kCon), QStringList({"L2", "FOGLIA"}));
  const QString kL2 = figli[kCon][0];
  EXPECT_EQ(codici(kL2), QStringList({"L3"}));
  // The third level is a leaf: no fourth one.
  EXPECT_TRUE(figli.value(figli[kL2][0]).isEmpty());
  EXPECT_EQ(figli.value(kCiclo).size(), 2);
  EXPECT_TRUE(testo[figli[kCiclo][0]].contains("PRIMA"));
  // Without the head's ORD: the lines' own sequence, or their codes when the company
  // orders by code; the phases by their sequence.
  art->execute("UPDATE tbDist SET ORD = 0 WHERE NUMERO = $1", {top});
  // The lines went in as FOGLIA, SENZA, CON, which is the expected sequence when ORD is off;
  // sorting by code gives CON, FOGLIA, SENZA.
  for (const auto& [perCodice, attesi] : {std::pair{0, QStringList({"FOGLIA", "SENZA", "CON"})},
                                          std::pair{1, QStringList({"CON", "FOGLIA", "SENZA"})}}) {
    // A copy, so that the changed setting does not stay in the fixture's ditta.
    ContestoDitta d = ditta;
    d.CnfOrdCD = perCodice;
    const Albero b = DiagrDist(*art, d, top, {"COMPONENTI", "CICLO", "ASSIEME"});
    QStringList livello1, ciclo;
    for (const NodoAlbero& nodo : b.nodi) {
      if (nodo.padre == kComponenti) livello1 << nodo.testo.left(15).trimmed();
      if (nodo.padre == kCiclo) ciclo << nodo.testo;
    }
    EXPECT_EQ(livello1, attesi) << perCodice;
    ASSERT_EQ(ciclo.size(), 2);
    // The setting for sorting by code does not reach the phases: SECONDA, inserted first, leads in
    // both rounds.
    EXPECT_TRUE(ciclo[0].contains("SECONDA"));
  }
  // An article without a bill has no tree.
  EXPECT_FALSE(DiagrDist(*art, ditta, foglia, {}).trovata);
}

// The tree writes its lines from the statement's texts: each as RigaArtDist writes the
// same values (whole quantities as written, fractions converted, widths cut and padded).
TEST_F(DistinteMotoreTest, TheTreesLinesAreTheLineTextOfTheirValues) {
  // The lines all point at the same article FOGLIA while their codes and texts differ, so the tree
  // must take its text from the line and not from the article.
  const qlonglong top = articolo("TOP", 1), foglia = articolo("FOGLIA");
  testa(top, "TOP");
  // The quantities sit where number formatting tends to change: negative zero, 15 and 16 digits,
  // 0.1 + 0.2 which is not exactly 0.3 in binary, very small, very large and NULL. The accented
  // text checks that widths are counted in characters and not in UTF-8 bytes.
  struct Caso {
    QString codice, descrizione;
    QVariant unita, quantita;
    int assieme;
  } casi[] = {
      {"VITE", "VITE M8", "PZ.", 2.5, 0},
      {"CODICE-LUNGHISSIMO-X", QString(60, 'D'), QVariant(), 3.0, 1},
      {"X", "", "METRI", 0.0, 0},
      {"NEG", "NEGATIVA", "KG", -4.0, 0},
      {"ZERO-NEG", "", "KG", -0.0, 0},
      {"QUINDICI", "CIFRE", "PZ.", 123456789012345.0, 0},
      {"SEDICI", "CIFRE", "PZ.", 1234567890123456.0, 0},
      {"SOMMA", "DECIMI", "PZ.", 0.1 + 0.2, 0},
      {"PICCOLA", "", "PZ.", 1e-7, 0},
      {"GRANDE", "", "PZ.", 1e20, 0},
      {"ACCENTI", QString::fromUtf8("PERNO À SFERA ÈÌÒÙ ") + QString(40, 'Z'), QString::fromUtf8("MÈT"), 1.25, 0},
      {"NULLA", "QUANTITA NULLA", "PZ.", QVariant(), 0},
  };
  QHash<QString, QString> attesi;
  for (const Caso& c : casi) {
    const qlonglong sqz = art->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ASSIEME, DATA1) "
                                       "VALUES ($1, $2, $3, $4, $5, $6, $7, '010126') RETURNING SQZ",
                                       {top, foglia, c.codice, c.descrizione, c.unita, c.quantita, c.assieme})
                              .value(0, 0)
                              .toLongLong();
    // The line's values as the program reads them.
    const db::Result r = art->execute("SELECT CODICE, DESCRIZION, UNITA_MIS1, QUANTITA FROM tbDistt WHERE SQZ = $1", {sqz});
    // The expected text is built from values read back from the table, so any change made by
    // storing them affects both sides equally.
    RigaAlbero x;
    x.codice = r.value(0, 0);
    x.descrizione = r.value(0, 1);
    x.unita = r.value(0, 2);
    x.quantita = r.value(0, 3);
    x.assieme = c.assieme != 0;
    Errore e;
    // The text is written straight into the hash under the key the tree gives a first-level
    // component: the group's key, a slash and the line's SQZ.
    RigaArtDist(attesi[kComponenti + "/" + QString::number(sqz)], x, "ASSIEME", e);
    ASSERT_FALSE(e.presente()) << c.codice.toStdString();
  }
  const Albero a = DiagrDist(*art, ditta, top, {"COMPONENTI", "CICLO", "ASSIEME"});
  ASSERT_TRUE(a.trovata);
  int viste = 0;
  for (const NodoAlbero& nodo : a.nodi) {
    // The root, the group titles and any phases have other parents and no expected text here.
    if (nodo.padre != kComponenti) continue;
    ++viste;
    ASSERT_TRUE(attesi.contains(nodo.chiave)) << nodo.chiave.toStdString();
    EXPECT_EQ(nodo.testo, attesi[nodo.chiave]) << nodo.chiave.toStdString();
  }
  // Without this count the loop would also pass on a tree that lost some or all of its component
  // lines.
  EXPECT_EQ(viste, int(std::size(casi)));
}

}  // namespace
}  // namespace morvo::test
