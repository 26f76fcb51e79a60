// The picking lists' engine: a row's quantity from pieces, dimensions and specific
// weight; the typed cell and the new row after the last drawing; the copy of a list,
// whole or not at all; the calculation of the list's total into the job order with
// the centres' times and costs carried into its working rows under their locks; the
// fulfilment of the article rows into the four target kinds.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdListaPrel.h"
#include "platform/db/Transaction.h"
#include "tests/stock/engine/MagazzinoTest.h"

namespace morvo::test {
namespace {

using namespace listaprel;

// The tests write job orders, list rows and working rows by SQL, call the engine on the connection
// cn with the table names of year 24, and read the tables back.
class ListaPrelTest : public MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    NumDec = 2;
    t = TabelleDi("24");
    cn = connect("COMMESSE");
    // The fulfilment tests expect these codes in the target heads: 9 on a supplier order, 10 on a
    // commitment, 11 on an issue. The update on conflict forces the description, type and party
    // even where a code is already stored.
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (9, 'ORDINE FORNITORE', 'X', 'F'), "
           "(10, 'IMPEGNO CLIENTE', 'X', 'C'), (11, 'SCARICO PRODUZIONE', 'S', '') ON CONFLICT (CODICE_CAUS) DO UPDATE SET "
           "DESC_CAUS = EXCLUDED.DESC_CAUS, TIPOLOGIA = EXCLUDED.TIPOLOGIA, CLIENT_FORN = EXCLUDED.CLIENT_FORN");
    esegui("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO) VALUES (4, 'R') ON CONFLICT DO NOTHING");
    // Supplier 50 carries payment 4, whose TIPO "R" must reach the head of its order along with
    // the address.
    esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO, INDIRIZZO, LOCALITA, CODICE_PAG, PREZZ_LIST) VALUES "
           "(50, 'ACCIAI SUD', 'VIA DEL FERRO 1', 'NAPOLI', 4, 2), (60, 'BULLONERIA NORD', 'VIA DADI 2', 'MILANO', 0, 1)");
  }
  void TearDown() override {
    // The connection is a member and would otherwise stay open until the fixture is destroyed,
    // after the base teardown has run.
    cn.reset();
    MagazzinoTest::TearDown();
  }
  // Inserts a job order whose key and number are both n unless extra says otherwise. Customer 40
  // and RUNDOC 0 are the defaults the refusal cases depart from.
  long commessa(long n, qlonglong cliente = 40, const QVariantMap& extra = {}) {
    QStringList nomi{"NUMERO_DOC", "NUMERO", "DATA", "CODICE_CF", "NOMIN_CF", "CODICE_CAUS", "TIPO_CAUS", "RUNDOC", "PREZZ_LIST"};
    QVariantList v{qlonglong(n), qlonglong(n), "150324", cliente, "OFFICINE ROSSI", 0, "P", 0, 1};
    for (auto i = extra.constBegin(); i != extra.constEnd(); ++i) {
      // A column already among the defaults has its value replaced in place. Appending it would
      // name the column twice, which PostgreSQL refuses in an INSERT.
      if (const int at = int(nomi.indexOf(i.key())); at >= 0) {
        v[at] = i.value();
        continue;
      }
      nomi << i.key();
      v << i.value();
    }
    QStringList m;
    // The placeholders are numbered only after the merge, so there is one for each value, in the
    // order of v.
    for (int i = 1; i <= v.size(); ++i) m << QString("$%1").arg(i);
    esegui(QString("INSERT INTO commesse.tbCom24 (%1) VALUES (%2)").arg(nomi.join(", "), m.join(", ")), v);
    return n;
  }
  // A row of the list: columns and values.
  qlonglong riga(long doc, const QVariantMap& c) {
    QStringList nomi{"NUMERO_DOC"}, m{"$1"};
    QVariantList v{qlonglong(doc)};
    for (auto i = c.constBegin(); i != c.constEnd(); ++i) {
      nomi << i.key();
      v << i.value();
      // The value is appended first, so its position is the new size: the first column of c
      // becomes $2, after the document's $1.
      m << QString("$%1").arg(v.size());
    }
    return valore(QString("INSERT INTO commesse.tbLista24 (%1) VALUES (%2) RETURNING SQZ").arg(nomi.join(", "), m.join(", ")), v).toLongLong();
  }
  // The row starts with time 9 and cost 99, so a rebuild that should clear it to 0 is told apart
  // from one that never touched it.
  qlonglong lavoro(long doc, int centro) {
    return valore("INSERT INTO commesse.tbComm24 (NUMERO_DOC, TIPO, CODCENTRO, TEMPOCNS, COSTOCNS) VALUES ($1, 'L', $2, 9, 99) RETURNING SQZ",
                  {qlonglong(doc), centro})
        .toLongLong();
  }
  // An article row of the list for a supplier.
  qlonglong articoloRiga(long doc, const QString& codice, double q, int fornitore, const QVariantMap& extra = {}) {
    // An article is created only the first time its code is asked for. Several job orders in one
    // test list the same codes, and their rows then share one article number.
    const long a = conta("SELECT count(*) FROM articoli.tbArticoli WHERE CODICE = $1", {codice}) ? conta("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = $1", {codice})
                                                                                                : articolo(codice);
    QVariantMap c{{"CODICE", codice}, {"NUMERO", qlonglong(a)}, {"DESCRIZION", codice}, {"UNITA_MIS1", "PZ."}, {"QUANTITA", q},
                  {"PREZZ_ACQU", 2}, {"CODICE_CF", fornitore}};
    // Assigning by key lets extra replace a default as well as add a column.
    for (auto i = extra.constBegin(); i != extra.constEnd(); ++i) c[i.key()] = i.value();
    return riga(doc, c);
  }
  std::unique_ptr<db::Connection> cn;
  Tabelle t;
};

// The cases fix the order of rounding: the weight of one piece is rounded to the given decimals
// and only then multiplied. With unit 0, 0.0785 becomes 0.08 and times 4 gives 0.32, where
// rounding at the end would give 0.31. Each step up in unit makes the weight ten times larger. A
// missing B or C counts as 1, so A 100 at weight 1 in unit 2 is 0.01, and 0.02 for two pieces.
TEST(QuantitaListaTest, PiecesDimensionsAndSpecificWeight) {
  const struct {
    double pezzi, a, b, c, peso;
    int unita;
    double attesa;
  } casi[] = {
      {4, 100, 50, 2, 7.85, 0, 0.32},   // 0.0785 rounded 0.08, by 4
      {4, 100, 50, 2, 7.85, 1, 3.16},   // 0.785 → 0.79 × 4
      {4, 100, 50, 2, 7.85, 2, 31.4},   // 7.85 × 4
      {3, 0, 50, 2, 7.85, 0, 3},        // no A: the pieces
      {5, 100, 50, 2, 0, 0, 5},         // no specific weight: the pieces
      {0, 100, 50, 2, 7.85, 2, 7.85},   // no pieces: the weight alone
      {2, 100, 0, 0, 1, 2, 0.02},       // only A
  };
  for (const auto& c : casi)
    EXPECT_DOUBLE_EQ(QuantitaRiga(c.pezzi, c.a, c.b, c.c, c.peso, c.unita, 2), c.attesa) << c.pezzi << " " << c.a << " " << c.unita;
  // 0.333 x 3 is 0.999, rounded to 1.00 and written without trailing zeros.
  EXPECT_EQ(TotaleRiga(0.333, Denaro::DaTesto("3"), 2).testo(), QString("1"));
  // 1.005 has no exact double and is stored slightly below its value, so rounding the binary
  // number would give 1.00. The expected 1.01 asks for decimal rounding.
  EXPECT_EQ(TotaleRiga(1.005, Denaro::DaTesto("1"), 2).testo(), QString("1.01"));
}

TEST_F(ListaPrelTest, ATypedCellComputesTheQuantityAndTheTotalAndAWrongNumberWritesNothing) {
  commessa(1);
  // the first cell typed: the row with the job order's key, the default unit and the type
  const qlonglong sqz = CreaRiga(*cn, t, {1, "mm", 3, false});
  EXPECT_EQ(valore("SELECT NUMERO_DOC || '|' || UNITA_MIS11 || '|' || CODICE_TLP FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toString(),
            "1|mm|3");
  // The specific weight is written directly, before the cells are typed: without it the quantity
  // would be just the pieces.
  esegui("UPDATE commesse.tbLista24 SET PESOSP = 7.85 WHERE SQZ = $1", {sqz});
  // The cells are saved one at a time, as a user types them, and each save works on what the
  // earlier ones stored. The decimal comma in "10,5" is accepted.
  for (auto [col, testo] : {std::pair{cA, "100"}, {cB, "50"}, {cC, "2"}, {cPezzi, "4"}, {cCostoUnit, "10,5"}})
    ASSERT_TRUE(SalvaCella(*cn, t, sqz, col, testo, 0, 2)) << col;
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toDouble(), 0.32);
  // 0.32 x 10.5 = 3.36, from the rounded quantity that is stored.
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toDouble(), 3.36);
  // a typed total gives way to quantity times unit cost; a quantity given is priced
  ASSERT_TRUE(SalvaCella(*cn, t, sqz, cTotale, "99", 0, 2));
  EXPECT_EQ(valore("SELECT QUANTITA || '|' || PREZZ_ACQU || '|' || PREZZ_VEND FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toString(),
            "0.32|10.5000|3.3600");
  // A typed quantity stands even though the dimensions would give 0.32, and the total follows it:
  // 2 x 10.5 = 21.
  ASSERT_TRUE(SalvaCella(*cn, t, sqz, cQuantita, "2", 0, 2));
  EXPECT_EQ(valore("SELECT QUANTITA || '|' || PREZZ_ACQU || '|' || PREZZ_VEND FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toString(),
            "2|10.5000|21.0000");
  // Typing the pieces brings the dimensions back into play: the same 4 as before still recomputes
  // the quantity and overwrites the typed 2.
  ASSERT_TRUE(SalvaCella(*cn, t, sqz, cPezzi, "4", 0, 2));
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toDouble(), 0.32);
  // The middle character is the letter O. A text that is no number returns false and leaves the
  // stored 100 alone.
  EXPECT_FALSE(SalvaCella(*cn, t, sqz, cA, "1O0", 0, 2));
  EXPECT_FALSE(SalvaCella(*cn, t, sqz, cPezzi, "1e300", 0, 2)) << "too large is refused, never cut";
  EXPECT_DOUBLE_EQ(valore("SELECT AX FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toDouble(), 100);
  // Texts are treated differently from numbers: too long a position is cut to three characters,
  // and a unit is cut to four and put in capitals.
  ASSERT_TRUE(SalvaCella(*cn, t, sqz, cPosizione, "12345", 0, 2));
  ASSERT_TRUE(SalvaCella(*cn, t, sqz, cUnita, "kgxx9", 0, 2));
  EXPECT_EQ(valore("SELECT POSIZIONE || '|' || UNITA_MIS1 FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toString(), "123|KGXX");
  // a row another workstation holds is not written
  auto b = connect("COMMESSE");
  db::Transaction tb(*b);
  // The second connection keeps this row locked for as long as its transaction is open, which is
  // until tb goes out of scope at the end of the test.
  BloccaRighe(*b, "COMMESSE", "tbLista24", {"SQZ"}, "SQZ = $1", {sqz});
  // A lock conflict throws, while a badly typed value returns false, so callers have to handle
  // both.
  EXPECT_THROW(SalvaCella(*cn, t, sqz, cA, "7", 0, 2), MorvoError);
  EXPECT_DOUBLE_EQ(valore("SELECT AX FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toDouble(), 100);
}

// Awkward amounts typed as the unit cost: the cost and the total stored are the
// server's numeric of what was typed, to the cent.
TEST_F(ListaPrelTest, AwkwardCostsStoreTheServersNumeric) {
  commessa(1);
  const qlonglong sqz = CreaRiga(*cn, t, {1, "mm", 3, false});
  const struct {
    const char *quantita, *costo, *numerico;  // the cell texts, and the cost as the server reads it
  } casi[] = {
      {"1001", "0,005", "0.005"},
      {"3", "0,1", "0.1"},
      {"1", "12345678901234,56", "12345678901234.56"},  // 16 digits: beyond a double's
      {"0,333", "3", "3"},
      {"2,5", "19,99", "19.99"},
  };
  // The cases reuse one row, so the cost is typed after the quantity: the last save then computes
  // the total from both values of the case.
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.quantita) + " x " + c.costo);
    ASSERT_TRUE(SalvaCella(*cn, t, sqz, cQuantita, c.quantita, 0, 2));
    ASSERT_TRUE(SalvaCella(*cn, t, sqz, cCostoUnit, c.costo, 0, 2));
    // The expected total starts from the quantity as stored, so a rounding made when the quantity
    // was saved is not counted as a fault of the total.
    const QString q = valore("SELECT QUANTITA::text FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toString();
    // The server works out the expected text with its own numeric type: 1001 x 0.005 = 5.005,
    // rounded half up to 5.01 and shown as 5.0100. The cost keeps four decimals, the total is
    // rounded to two.
    EXPECT_EQ(valore("SELECT PREZZ_ACQU || '|' || PREZZ_VEND FROM commesse.tbLista24 WHERE SQZ = $1", {sqz}).toString(),
              valore(QString("SELECT round(%1::numeric, 4) || '|' || round(round(%2::numeric * %1::numeric, 2), 4)").arg(c.numerico, q))
                  .toString());
  }
}

TEST_F(ListaPrelTest, TheListOpenedForAJobOrderShowsThatJobOrderByItsKey) {
  // Keys and numbers part once a copy rolled back: the job-order window hands over the key.
  commessa(1, 40, {{"NUMERO", 3}});
  // Key 2 has number 1, and number 1 is what a filter on the wrong column would look for:
  // FiltroListePrelievo(1) would then show key 2 instead of key 1.
  commessa(2, 40, {{"NUMERO", 1}});
  commessa(3, 40, {{"NUMERO", 2}});
  // Runs the list's own query with the given condition and joins the keys found, so a missing,
  // extra or misplaced job order shows in one comparison.
  const auto chiavi = [&](const CondizioneSql& where) {
    const CondizioneSql q = Elenco("NUMERO_DOC", t, where, false);
    const db::Result r = cn->execute(q.sql, q.params);
    QStringList k;
    for (int i = 0; i < r.rows(); ++i) k << r.value(i, 0).toString();
    return k.join(",");
  };
  const struct {
    QString filtro;
    bool accettato;
    QString chiavi;
  } casi[] = {
      {commesse::FiltroListePrelievo(1), true, "1"},
      {commesse::FiltroListePrelievo(3), true, "3"},
      {"", true, "1,2,3"},
      {" WHERE NUMERO_DOC = 2 OR 1 = 1", false, ""},  // the value is a number or nothing
      {" WHERE NUMERO_DOC = ", false, ""},
  };
  for (const auto& c : casi) {
    CondizioneSql where;
    // The refused filters begin like a valid one, then add a further condition or leave the number
    // out. Refusal is the return value; where is looked at only after acceptance.
    ASSERT_EQ(CondizioneFiltro(c.filtro, where), c.accettato) << c.filtro.toStdString();
    if (c.accettato) {
      EXPECT_EQ(chiavi(where), c.chiavi) << c.filtro.toStdString();
    }
  }
  // Again the key decides: job order 3 is the one whose number is 2.
  EXPECT_EQ(chiavi(DelDocumento(2)), "2");
}

TEST_F(ListaPrelTest, CreaFollowsTheLastDrawingAndPosition) {
  commessa(1);
  commessa(2);
  // The last row of the list, from which the new one takes its drawing, path and position, the
  // position raised from 7 to 8.
  riga(1, {{"CODICE1", "T1"}, {"POSIZIONE", "7"}, {"RETE", "Z:"}, {"PATHH", "\\DIS\\T1.DWG"}});
  // The final true asks to follow the last drawing; the tests above pass false and get a row
  // without one.
  const qlonglong s = CreaRiga(*cn, t, {1, "mm", 0, true});
  EXPECT_EQ(valore("SELECT CODICE1 || '|' || POSIZIONE || '|' || RETE || '|' || PATHH FROM commesse.tbLista24 WHERE SQZ = $1", {s}).toString(),
            "T1|8|Z:|\\DIS\\T1.DWG");
  riga(2, {{"DESCRIZION", "SENZA DISEGNO"}});
  const qlonglong v = CreaRiga(*cn, t, {2, "cm", 0, true});
  // With no drawing on the last row there is nothing to follow, and both columns stay null instead
  // of becoming an empty text or a position 1.
  EXPECT_TRUE(valore("SELECT CODICE1 FROM commesse.tbLista24 WHERE SQZ = $1", {v}).isNull());
  EXPECT_TRUE(valore("SELECT POSIZIONE FROM commesse.tbLista24 WHERE SQZ = $1", {v}).isNull());
}

TEST_F(ListaPrelTest, DuplicaCopiesEveryRowWithItsMarksClearedOrNone) {
  commessa(1);
  commessa(2);
  commessa(3);
  // Marks, times and costs are set here so their clearing can be seen; PESOSP here and STMPREC on
  // the second row are expected to survive the copy.
  riga(1, {{"CODICE1", "T1"}, {"ELAB", 1}, {"DISP", 1}, {"LAVORATO", 1}, {"ESCL", 1}, {"TEMPOCNS1", 2}, {"COSTOCNS4", 8}, {"PESOSP", 7.85}});
  riga(1, {{"CODICE1", "T2"}, {"STMPREC", 1}});
  // Job order 3 has no rows: an empty source is refused with 145 and the target is left alone.
  EXPECT_EQ(DuplicaLista(*cn, t, 3, 2), 145);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbLista24 WHERE NUMERO_DOC = 2"), 0);
  // a failure at the second row leaves the target without rows
  esegui("CREATE FUNCTION commesse.rifiuta_t2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.CODICE1 = 'T2' AND NEW.NUMERO_DOC = 2 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$");
  // The trigger fires only for T2 going into job order 2. T1 comes first in the source, so the
  // copy has to undo work already done, not merely stop.
  esegui("CREATE TRIGGER rifiuta_t2 BEFORE INSERT ON commesse.tbLista24 FOR EACH ROW EXECUTE FUNCTION commesse.rifiuta_t2()");
  EXPECT_THROW(DuplicaLista(*cn, t, 1, 2), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbLista24 WHERE NUMERO_DOC = 2"), 0);
  esegui("DROP TRIGGER rifiuta_t2 ON commesse.tbLista24");
  EXPECT_EQ(DuplicaLista(*cn, t, 1, 2), 0);
  // concat_ws leaves nulls out, so T2, which has no PESOSP, shows one field fewer: its last 1 is
  // STMPREC.
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('|', CODICE1, ELAB, DISP, LAVORATO, ESCL, TEMPOCNS1, COSTOCNS4, PESOSP, STMPREC), ',' "
                   "ORDER BY SQZ) FROM commesse.tbLista24 WHERE NUMERO_DOC = 2")
                .toString(),
            "T1|0|0|0|0|0|0.0000|7.85|0,T2|0|0|0|0|0|0.0000|1");
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbLista24 WHERE NUMERO_DOC = 1 AND ELAB = 1"), 1) << "the source keeps its marks";
}

// The second field of the request chooses what is summed: 0 the article totals, 1 the working
// costs, 2 both. The third skips excluded rows and is true by default; the last limits the sum to
// one CODICE_TLP. A null cost counts as zero, so 20 + null + 5 = 25, and 32 with the article's 7.
// The markup applies to its own row: 110 + 50 = 160.
TEST_F(ListaPrelTest, TheTotalsOfTheList) {
  const struct {
    const char* caso;
    QVector<QVariantMap> righe;
    RichiestaCalcolo in;
    double atteso;
  } casi[] = {
      {"articles", {{{"PREZZ_VEND", 100}}, {{"PREZZ_VEND", 50}}}, {}, 150},
      {"markup 10 on the first", {{{"PREZZ_VEND", 100}, {"SCON_RICAR", 10}}, {{"PREZZ_VEND", 50}}}, {}, 160},
      {"workings, a null cost", {{{"PREZZ_VEND", 7}, {"COSTOCNS1", 20}, {"COSTOCNS2", QVariant()}, {"COSTOCNS3", 5}}}, {0, 1}, 25},
      {"articles and workings", {{{"PREZZ_VEND", 7}, {"COSTOCNS1", 20}, {"COSTOCNS2", QVariant()}, {"COSTOCNS3", 5}}}, {0, 2}, 32},
      {"an excluded row skipped", {{{"PREZZ_VEND", 100}, {"ESCL", 1}}, {{"PREZZ_VEND", 50}}}, {}, 50},
      {"an excluded row counted", {{{"PREZZ_VEND", 100}, {"ESCL", 1}}, {{"PREZZ_VEND", 50}}}, {0, 0, false}, 150},
      {"an empty list", {}, {}, 0},
      {"type 2 only", {{{"PREZZ_VEND", 100}, {"CODICE_TLP", 2}}, {{"PREZZ_VEND", 50}, {"CODICE_TLP", 1}}}, {0, 0, true, false, 2}, 100},
  };
  long n = 0;
  for (const auto& c : casi) {
    // COSTOMEDIO starts at 999, so a total that was returned but not stored is noticed, above all
    // for the empty list, which must store 0.
    commessa(++n, 40, {{"COSTOMEDIO", 999}});
    for (const QVariantMap& r : c.righe) riga(n, r);
    // The cases cannot know their job order's key in advance, so the request is copied and the key
    // filled in.
    RichiestaCalcolo in = c.in;
    in.numeroDoc = n;
    const EsitoCalcolo e = CalcolaLista(*cn, t, in);
    EXPECT_EQ(e.rifiuto, 0) << c.caso;
    EXPECT_EQ(e.totale.testo(), Denaro::Di(c.atteso).testo()) << c.caso;
    EXPECT_DOUBLE_EQ(valore("SELECT COSTOMEDIO FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(n)}).toDouble(), c.atteso) << c.caso;
  }
  // The last two requests are refused through rifiuto, not by an exception: 67 for a job order
  // with RUNDOC set, 5 for a key that does not exist.
  commessa(++n, 40, {{"RUNDOC", 1}});
  EXPECT_EQ(CalcolaLista(*cn, t, {n}).rifiuto, 67);
  EXPECT_EQ(CalcolaLista(*cn, t, {n + 1}).rifiuto, 5);
}

TEST_F(ListaPrelTest, TheRebuildCarriesTheCentresTimesOntoTheFirstWorkingRowOfEachCentre) {
  commessa(1);
  // Centre 10 has two working rows. The one inserted first receives the sums; the second must end
  // at zero, or the centre's time would count twice.
  const qlonglong w10 = lavoro(1, 10), w10b = lavoro(1, 10), w20 = lavoro(1, 20), w30 = lavoro(1, 30);
  // two rows on centre 10; centre 40 has no working row; centre 20 has a cost without time
  riga(1, {{"CODCENTROC1", 10}, {"TEMPOCNS1", 1.5}, {"COSTOCNS1", 30}, {"CODCENTROC2", 40}, {"TEMPOCNS2", 2}, {"COSTOCNS2", 4}});
  riga(1, {{"CODCENTROC1", 10}, {"TEMPOCNS1", 0.5}, {"COSTOCNS1", 10}, {"CODCENTROC3", 20}, {"TEMPOCNS3", 0}, {"COSTOCNS3", 6}});
  riga(1, {{"CODCENTROC4", 30}, {"TEMPOCNS4", 3}, {"COSTOCNS4", 60}, {"ESCL", 1}});
  // Working costs only, excluded rows skipped, and the rebuild of the working rows switched on by
  // the fourth field.
  RichiestaCalcolo in{1, 1, true, true};
  const EsitoCalcolo e = CalcolaLista(*cn, t, in);
  // 30 + 4 + 10 + 6 = 50. The costs of centres 40 and 20 are in the total although neither reaches
  // a working row; the excluded 60 is not.
  EXPECT_EQ(e.totale.testo(), "50");
  const auto tc = [&](qlonglong s) {
    return valore("SELECT TEMPOCNS || '|' || COSTOCNS FROM commesse.tbComm24 WHERE SQZ = $1", {s}).toString();
  };
  // The two list rows on centre 10 are added up: time 1.5 + 0.5 = 2, cost 30 + 10 = 40.
  EXPECT_EQ(tc(w10), "2|40");
  EXPECT_EQ(tc(w10b), "0|0");
  // Centre 20 has cost 6 but time 0, and a cost without time is not carried; the starting 9 and 99
  // are cleared all the same.
  EXPECT_EQ(tc(w20), "0|0");
  EXPECT_EQ(tc(w30), "0|0") << "an excluded row is not carried";
  // another workstation holds a working row: refused, nothing changed
  esegui("UPDATE commesse.tbComm24 SET TEMPOCNS = 5 WHERE SQZ = $1", {w30});
  // The time 5 and the cost 1 differ from what a rebuild would write, 0 and 50, so even a partly
  // finished run would show.
  esegui("UPDATE commesse.tbCom24 SET COSTOMEDIO = 1 WHERE NUMERO_DOC = 1");
  auto b = connect("COMMESSE");
  db::Transaction tb(*b);
  // A single held working row is enough to refuse the calculation, even one on a centre that would
  // receive nothing.
  BloccaRighe(*b, "COMMESSE", "tbComm24", {"SQZ"}, "SQZ = $1", {w30});
  EXPECT_THROW(CalcolaLista(*cn, t, in), MorvoError);
  EXPECT_EQ(tc(w30), "5|0");
  EXPECT_EQ(tc(w10), "2|40");
  EXPECT_DOUBLE_EQ(valore("SELECT COSTOMEDIO FROM commesse.tbCom24 WHERE NUMERO_DOC = 1").toDouble(), 1);
}

TEST_F(ListaPrelTest, TheRoundTripsOfTheCalculationDoNotGrowWithTheRows) {
  commessa(1);
  commessa(2);
  // Both job orders get working rows on the same four centres, so the number of list rows is the
  // only difference in work between them.
  for (int c = 1; c <= 4; ++c) {
    lavoro(1, c);
    lavoro(2, c);
  }
  riga(1, {{"CODCENTROC1", 1}, {"TEMPOCNS1", 1}, {"PREZZ_VEND", 1}});
  for (int i = 0; i < 60; ++i) riga(2, {{"CODCENTROC1", 1 + i % 4}, {"TEMPOCNS1", 1}, {"PREZZ_VEND", 1}});
  // Counts the waits for the server on cn during one calculation with the rebuild on. A statement
  // sent row by row would make the 60-row list cost more.
  const auto giri = [&](long n) {
    const qint64 prima = cn->roundTrips();
    CalcolaLista(*cn, t, {n, 0, true, true});
    return cn->roundTrips() - prima;
  };
  giri(1);  // the first run prepares the statements
  EXPECT_EQ(giri(2), giri(1)) << "a list of 60 rows waits for the server as often as one of 1";
}


// ---- Fulfilment -------------------------------------------------------------------

class EvasListaTest : public ListaPrelTest {
 protected:
  // Job order n: rows of supplier 50 (with dimensions) and 60, an excluded row, an
  // available row and a free row without article.
  void lista(long n, const QVariantMap& testa = {}) {
    commessa(n, 40, testa);
    // The dimensions and pieces on this row are what give it a second line in the supplier
    // documents. Its key is kept in a, so that a test can lock the row.
    a = articoloRiga(n, "LAMIERA", 3, 50, {{"AX", 100}, {"BX", 200}, {"CX", 3}, {"PEZZI", 2}});
    b = articoloRiga(n, "BULLONE", 10, 60);
    articoloRiga(n, "ESCLUSO", 1, 50, {{"ESCL", 1}});
    articoloRiga(n, "DISPONIBILE", 1, 50, {{"DISP", 1}});
    riga(n, {{"DESCRIZION", "SOLO TESTO"}, {"NUMERO", 0}});
  }
  // The request with its defaults for the tests: a new document dated 200324. Callers change
  // single fields for an existing document or to leave out the second line.
  RichiestaEvasione richiesta(long n, Destinazione d) const {
    RichiestaEvasione r;
    r.numeroDoc = n;
    r.tipo = d;
    r.data = "200324";
    r.notaTesta = "Rif. Commessa N. ";
    r.didascaliaPezzi = "N° Pz.: ";
    return r;
  }
  // Each run gets a connection of its own, as a separate workstation would. It returns 0 on
  // success and -1 otherwise; then out.rifiuto holds a message number, or out.errore the fault of
  // a failed statement or a held row.
  int evadi(const RichiestaEvasione& r, EsitoEvasione& out) {
    auto c = connect(articoli);
    return EvasLista(*c, ditta(), t, r, out);
  }
  // Three digits follow each code: ESCL, ELAB, ELABROF. "LAMIERA:010" is a row already on a
  // supplier order. The free row, with NUMERO 0, is left out.
  QString marchi(long n) const {
    return valore("SELECT string_agg(CODICE || ':' || ESCL || ELAB || ELABROF, ',' ORDER BY SQZ) FROM commesse.tbLista24 WHERE NUMERO_DOC = $1 "
                  "AND NUMERO > 0",
                  {qlonglong(n)})
        .toString();
  }
  qlonglong a = 0, b = 0;
};

TEST_F(EvasListaTest, EachTargetKindTakesItsRowsAndSetsItsMark) {
  // The two movements take the rows of both suppliers and the available one, and set ESCL. The
  // supplier kinds take one supplier's rows, leave the available one, and set ELAB or ELABROF.
  // Their righe is 2 for a single article because LAMIERA's dimensions add a line without a code.
  const struct {
    Destinazione tipo;
    const char* testa;
    const char* causa;  // CODICE_CAUS|TIPO_CAUS|CLFR_CAUS|CNT|CODICE_CF
    const char* codici; // the target's article lines
    int righe;          // every target line
    const char* marchi;
  } casi[] = {
      {Destinazione::Impegno, "tbMov24", "10|X|C|1|40", "LAMIERA,BULLONE,DISPONIBILE", 3,
       "LAMIERA:100,BULLONE:100,ESCLUSO:100,DISPONIBILE:100"},
      {Destinazione::Scarico, "tbMov24", "11|S||0|", "LAMIERA,BULLONE,DISPONIBILE", 3, "LAMIERA:100,BULLONE:100,ESCLUSO:100,DISPONIBILE:100"},
      {Destinazione::OrdineFornitore, "tbMovOF", "9|X|F|1|50", "LAMIERA", 2, "LAMIERA:010,BULLONE:000,ESCLUSO:100,DISPONIBILE:000"},
      {Destinazione::RichiestaOfferta, "tbMovRC", "0|P||0|50", "LAMIERA", 2, "LAMIERA:001,BULLONE:000,ESCLUSO:100,DISPONIBILE:000"},
  };
  long n = 0;
  for (const auto& c : casi) {
    lista(++n);
    EsitoEvasione out;
    ASSERT_EQ(evadi(richiesta(n, c.tipo), out), 0) << c.testa << " " << out.rifiuto << " " << out.errore.sezione.toStdString() << " "
                                                  << out.errore.errore.description().toStdString() << " " << out.avvisi.join("/").toStdString();
    const QString h = QString("moviment.") + c.testa;
    QString r = h;
    // Derives the rows table from the head table by doubling the v: the dot of "moviment.tbMov24"
    // is at 8, the v at 13, and inserting it again at 14 gives "moviment.tbMovv24".
    r.insert(r.indexOf('.') + 6, r.at(r.indexOf('.') + 5));
    // In SQL a null joined with || makes the whole text null, hence the COALESCE on the columns an
    // issue may leave empty.
    EXPECT_EQ(valore(QString("SELECT CODICE_CAUS || '|' || TIPO_CAUS || '|' || COALESCE(CLFR_CAUS, '') || '|' || COALESCE(CNT, 0) || '|' || "
                             "COALESCE(CODICE_CF::text, '') FROM %1 WHERE NUMERO_DOC = $1")
                         .arg(h),
                     {out.numeroDoc})
                  .toString(),
              c.causa);
    EXPECT_EQ(valore(QString("SELECT NOTE FROM %1 WHERE NUMERO_DOC = $1").arg(h), {out.numeroDoc}).toString(), QString("Rif. Commessa N. %1").arg(n));
    // Lines with a blank code are left out here and counted by the next check, which covers every
    // line.
    EXPECT_EQ(valore(QString("SELECT string_agg(CODICE, ',' ORDER BY SQZ) FROM %1 WHERE NUMERO_DOC = $1 AND btrim(COALESCE(CODICE, '')) <> ''").arg(r),
                     {out.numeroDoc})
                  .toString(),
              c.codici);
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO_DOC = $1").arg(r), {out.numeroDoc}), c.righe) << c.testa;
    EXPECT_EQ(marchi(n), c.marchi) << c.testa;
  }
  // the supplier's head: its address and payment kind
  EXPECT_EQ(valore("SELECT INDIRIZ_CF || '|' || LOCALIT_CF || '|' || TIPO || '|' || DATACONS FROM moviment.tbMovOF").toString(),
            "VIA DEL FERRO 1|NAPOLI|R|200324");
}

TEST_F(EvasListaTest, SupplierRunsServeOneSupplierEachThenNothingIsLeft) {
  lista(1);
  EsitoEvasione o1, o2, o3;
  // The first run serves supplier 50, whose row comes first in the list. Its mark is what makes
  // the next run move on to supplier 60.
  ASSERT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), o1), 0);
  EXPECT_EQ(o1.numero, 1) << "an empty table numbers from 1";
  ASSERT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), o2), 0);
  EXPECT_EQ(valore("SELECT CODICE_CF FROM moviment.tbMovOF WHERE NUMERO_DOC = $1", {o2.numeroDoc}).toInt(), 60);
  EXPECT_EQ(o2.numero, 2);
  // Supplier 50 still has an excluded and an available row, but neither may be ordered, so the
  // third run finds nothing and adds no head.
  EXPECT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), o3), -1);
  EXPECT_EQ(o3.rifiuto, 145);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOF"), 2);
}

TEST_F(EvasListaTest, RefusalsWriteNothing) {
  // ORDINATO blocks only the two supplier kinds; the commitment at the end of the test goes
  // through on the same job order.
  lista(1, {{"ORDINATO", 1}});
  commessa(2);
  riga(2, {{"DESCRIZION", "SOLO TESTO"}, {"NUMERO", 0}});
  lista(3);
  esegui("UPDATE commesse.tbLista24 SET CODICE_CF = NULL WHERE NUMERO_DOC = 3");
  // Customer 0 means none: a commitment needs a customer and is refused with 89.
  commessa(4, 0);
  articoloRiga(4, "LAMIERA", 1, 50);
  const struct {
    const char* caso;
    long n;
    Destinazione d;
    int messaggio;
  } casi[] = {
      {"ordered: no supplier order", 1, Destinazione::OrdineFornitore, 689},
      {"ordered: no request", 1, Destinazione::RichiestaOfferta, 689},
      {"free rows only", 2, Destinazione::Impegno, 145},
      {"free rows only", 2, Destinazione::Scarico, 145},
      {"free rows only", 2, Destinazione::OrdineFornitore, 145},
      {"free rows only", 2, Destinazione::RichiestaOfferta, 145},
      {"no supplier", 3, Destinazione::OrdineFornitore, 290},
      {"no customer", 4, Destinazione::Impegno, 89},
      {"no job order", 9, Destinazione::Impegno, 5},
  };
  for (const auto& c : casi) {
    EsitoEvasione out;
    EXPECT_EQ(evadi(richiesta(c.n, c.d), out), -1) << c.caso;
    EXPECT_EQ(out.rifiuto, c.messaggio) << c.caso;
  }
  for (const char* h : {"tbMov24", "tbMovOF", "tbMovRC"}) EXPECT_EQ(conta(QString("SELECT count(*) FROM moviment.%1").arg(h)), 0) << h;
  // ESCLUSO is left out of the check because lista itself sets its ESCL; another marked row could
  // only come from a refused run.
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbLista24 WHERE ELAB = 1 OR ELABROF = 1 OR (ESCL = 1 AND CODICE <> 'ESCLUSO')"), 0);
  // an ordered list still moves its rows
  EsitoEvasione m;
  EXPECT_EQ(evadi(richiesta(1, Destinazione::Impegno), m), 0);
}

TEST_F(EvasListaTest, AnExistingDocumentMustBeTheCustomersAndOpen) {
  lista(1);
  // An open document of the right kind but of customer 77, while the job order belongs to 40.
  const int altro = testa("tbMov24", {{"CODICE_CAUS", 10}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 77}});
  RichiestaEvasione r = richiesta(1, Destinazione::Impegno);
  // Asks for the last document instead of a numbered one. It is found but belongs to another
  // customer, and the answer is the same 68 as for a number that does not exist.
  r.ultimo = true;
  EsitoEvasione out;
  EXPECT_EQ(evadi(r, out), -1);
  EXPECT_EQ(out.rifiuto, 68);
  r.ultimo = false;
  r.numeroEsistente = altro + 1000;
  EXPECT_EQ(evadi(r, out), -1);
  EXPECT_EQ(out.rifiuto, 68) << "none found";
  // The suffix contains a quote, doubled here for the SQL literal. It must be matched as plain
  // text, or the document would not be found or the statement would fail.
  esegui("UPDATE moviment.tbMov24 SET CODICE_CF = 40, NUMEROBIS = 'A''B' WHERE NUMERO_DOC = $1", {altro});
  r.numeroEsistente = altro;
  r.suffissoEsistente = "A'B";
  ASSERT_EQ(evadi(r, out), 0) << out.rifiuto;
  EXPECT_EQ(out.numeroDoc, altro);
  // The three movable rows join the existing document, and no second head is made.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {altro}), 3);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 1);
}

TEST_F(EvasListaTest, AFailedRunLeavesNoHeadNoMarkAndTheSameNumber) {
  lista(1);
  esegui("CREATE FUNCTION moviment.rifiuta_riga() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'refused by the test'; END $$");
  // The failure is placed on the rows table, so it strikes when a line is written. No head may
  // remain, and the marks must stay as they were.
  esegui("CREATE TRIGGER rifiuta_riga BEFORE INSERT ON moviment.tbMovvOF FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_riga()");
  EsitoEvasione out;
  EXPECT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), out), -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOF"), 0);
  EXPECT_EQ(marchi(1), "LAMIERA:000,BULLONE:000,ESCLUSO:100,DISPONIBILE:000");
  esegui("DROP TRIGGER rifiuta_riga ON moviment.tbMovvOF");
  ASSERT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), out), 0);
  // The failed run used up no number: the order that follows is still the first.
  EXPECT_EQ(out.numero, 1);
}

TEST_F(EvasListaTest, ARowAnotherWorkstationHoldsRefusesTheRunAndAFinishedRunIsNotRepeated) {
  lista(1);
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    // The lock lasts to the end of this block, where the transaction closes; the runs after it
    // find the row free.
    BloccaRighe(*b, "COMMESSE", "tbLista24", {"SQZ"}, "SQZ = $1", {a});
    EsitoEvasione out;
    EXPECT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), out), -1);
    EXPECT_TRUE(out.errore.presente());
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOF"), 0);
  }
  // the second workstation's run after the first one's: the marks read again, the row ordered once
  EsitoEvasione o1, o2;
  ASSERT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), o1), 0);
  ASSERT_EQ(evadi(richiesta(1, Destinazione::OrdineFornitore), o2), 0);
  // The second run goes to BULLONE, so each article is ordered exactly once over the two.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF WHERE CODICE = 'LAMIERA'"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF WHERE CODICE = 'BULLONE'"), 1);
}


TEST_F(EvasListaTest, ARequestForQuotationListsTheMaterialsOfAnArticleWithABill) {
  commessa(1);
  const long kit = articolo("KIT", {{"DIST", 1}});
  const long vite = articolo("VITE"), dado = articolo("DADO");
  esegui("INSERT INTO articoli.tbDist (NUMERO, CODICE) VALUES ($1, 'KIT')", {qlonglong(kit)});
  // Quantities for one KIT. The list asks for 4, so the request must show 2 x 4 = 8 VITE and 0.5 x
  // 4 = 2 DADO, and no line for KIT itself.
  esegui("INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA) VALUES ($1, $2, 'VITE', 'VITE', 'PZ.', 2), "
         "($1, $3, 'DADO', 'DADO', 'PZ.', 0.5)",
         {qlonglong(kit), qlonglong(vite), qlonglong(dado)});
  articoloRiga(1, "KIT", 4, 50, {{"DIST", 1}});
  RichiestaEvasione r = richiesta(1, Destinazione::RichiestaOfferta);
  r.secondaRiga = false;
  EsitoEvasione out;
  ASSERT_EQ(evadi(r, out), 0) << out.rifiuto;
  EXPECT_EQ(valore("SELECT string_agg(CODICE || ':' || QUANTITA, ',' ORDER BY SQZ) FROM moviment.tbMovvRC WHERE NUMERO_DOC = $1", {out.numeroDoc})
                .toString(),
            "VITE:8,DADO:2");
  // The mark goes on the list's own row, the KIT, since its materials are not rows of the list.
  EXPECT_EQ(marchi(1), "KIT:001");
  // the commitment of a movement is in the article's counters
  commessa(2);
  // A commitment does not look for a supplier, so a row with CODICE_CF 0 is accepted here.
  articoloRiga(2, "VITE", 5, 0);
  ASSERT_EQ(evadi(richiesta(2, Destinazione::Impegno), out), 0) << out.rifiuto;
  EXPECT_DOUBLE_EQ(giacenza(vite).i, 5);
}

}  // namespace
}  // namespace morvo::test
