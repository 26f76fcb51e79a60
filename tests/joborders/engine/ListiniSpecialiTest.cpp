// Special price lists: the sheet's layout from a list's settings, the deletions that
// must go whole (a list with its own attachments only, the sheet's rows with their
// notes), an empty row put in with the later rows and their notes moved down, a
// cell's note, the staging of a price cell and its refusals, the staged amounts, and
// the copy of the staged rows into a job order in one transaction.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdListiniSpeciali.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

// The helpers below put in bare lists, list rows and job order headers and return the keys, which
// the tests then pass to the functions they call.
class ListiniSpecialiTest : public MotoreDbTest {
 protected:
  // The schema for year 26 is made first, since the job order tables used here carry the year in
  // their names.
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    apriDizionario();
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    ditta.NumDec = 2;
    ditta.CnfNumDecD = 2;
    ditta.DataLav = "150326";
  }
  // The connection is let go before the base class finishes, and the two dictionary globals are
  // reset because they would otherwise carry over to the next test.
  void TearDown() override {
    cn.reset();
    DizAperto = false;
    ConnDiz.reset();
    MotoreDbTest::TearDown();
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return cn->execute(sql, p).value(0, 0).toInt(); }
  // The key returned is the number passed in: NUMERO_DOC identifies the list, and its rows and
  // attachments refer to it by that number.
  qlonglong lista(int numero) {
    return cn->execute("INSERT INTO tbList (NUMERO_DOC, TITOLO, CODICE_TC) VALUES ($1, 'LISTINO', 1) RETURNING NUMERO_DOC", {numero})
        .value(0, 0)
        .toLongLong();
  }
  // Returns the row's SQZ, which the database assigns. Tests rely on it growing with each insert,
  // as a sheet is read in SQZ order.
  qlonglong rigaLista(qlonglong l, const QString& coddes) {
    return cn->execute("INSERT INTO tbListt (NUMERO_DOC, CODDES, CAMPO1, CAMPO2) VALUES ($1, $2, 'DESC', '12,50') RETURNING SQZ", {l, coddes})
        .value(0, 0)
        .toLongLong();
  }
  // One number serves as both document key and visible number, and the VAT rate 22 with code 1 is
  // the pair the staging tests pass in.
  long commessa(int numero) {
    cn->execute("INSERT INTO tbCom26 (NUMERO_DOC, NUMERO, DATA, PERC_IVA, ALIQCOD) VALUES ($1, $1, '010326', 22, 1)", {numero});
    return numero;
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
};

// Columns are the leading description columns, then price columns up to the first blank caption,
// then the article columns when asked for.
TEST_F(ListiniSpecialiTest, TheSheetsColumnsFollowTheListsLayout) {
  // COLONNAINIZ of 2 makes the first two captions descriptions. The seventh has text but lies
  // beyond the blank sixth, so it must not appear.
  ValoriListino v{{"COLONNAINIZ", 2}, {"COLONNADIMINIZ", 0}, {"COLONNADIM", 0}, {"CAMPO1", "MISURA"}, {"CAMPO2", "TIPO"},
                  {"CAMPO3", "PREZZO"}, {"CAMPO4", "PREZZO2"}, {"CAMPO5", "P3"},   {"CAMPO6", " "},
                  {"CAMPO7", "OLTRE"}};
  QVector<ColonnaFoglio> c = DisposizioneFoglio(ContestoDaGlobali(), v, true);
  ASSERT_EQ(c.size(), 5) << "two description columns and the price columns 3 to 5: the blank sixth caption ends them";
  // The vector counts from 0: index 1 is the last description column and index 2 the first price
  // column.
  EXPECT_FALSE(c[1].prezzo);
  EXPECT_TRUE(c[2].prezzo);
  EXPECT_EQ(c[4].campo, "CAMPO5");
  // A width of 0: the caption's length times 120 twips.
  EXPECT_EQ(c[2].larghezza, 720);
  // "MISURA" has six letters, as "PREZZO" has: 6 x 120 = 720.
  EXPECT_EQ(c[0].larghezza, 720);
  // A width given in the settings takes the place of the one worked out from the caption.
  v["COLONNADIM"] = 1500;
  EXPECT_EQ(DisposizioneFoglio(ContestoDaGlobali(), v, true)[2].larghezza, 1500);
  // The article columns only in maintenance mode with VISCDDS.
  v["VISCDDS"] = 1;
  c = DisposizioneFoglio(ContestoDaGlobali(), v, true);
  // The four article columns come after the five of the list, so PCPART at index 7 is the third of
  // them.
  ASSERT_EQ(c.size(), 9);
  EXPECT_EQ(c[7].campo, "PCPART");
  EXPECT_TRUE(c[7].bloccata);
  // IndiceColonna counts from 1, unlike the vector: the answer 9 is the element at index 8.
  EXPECT_EQ(IndiceColonna(c, "NOMENCL"), 9);
  // VISCDDS is still set here, so the missing article columns are due to the mode argument alone.
  EXPECT_EQ(DisposizioneFoglio(ContestoDaGlobali(), v, false).size(), 5);
  // A description column without caption keeps the grid's default.
  v["CAMPO2"] = QVariant();
  EXPECT_EQ(DisposizioneFoglio(ContestoDaGlobali(), v, false)[1].larghezza, 0);
}

// The attachments table is shared between lists, job orders and quotes, and the document number is
// not enough to tell them apart; TIPOSQL is.
TEST_F(ListiniSpecialiTest, DeletingAListTakesOnlyItsOwnAttachmentsAndNeedsNoRows) {
  const qlonglong l = lista(5);
  // Four attachments under the same number 5. Null and empty TIPOSQL both belong to the list; C26
  // and P26 belong to other documents.
  cn->execute("INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, RETE, PATHH) VALUES (NULL, 5, 'X:', '\\L.PDF'), ('', 5, 'X:', '\\M.PDF'), "
              "('C26', 5, 'X:', '\\C.PDF'), ('P26', 5, 'X:', '\\P.PDF')");
  const qlonglong r = rigaLista(l, "A1");
  QStringList file;
  // A list that still has rows is refused with 204, and the refusal comes before anything is
  // removed: the four attachments are still there.
  EXPECT_EQ(CancellaListino(*cn, ditta, l, file), 204);
  EXPECT_EQ(conta("SELECT count(*) FROM tbList"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDocc"), 4);
  // With false as the last argument the call removes the single row named by its key; with true
  // and a key of 0 it empties the whole sheet.
  CancellaRigheListino(*cn, l, r, false);
  EXPECT_EQ(CancellaListino(*cn, ditta, l, file), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbList"), 0);
  EXPECT_EQ(cn->execute("SELECT string_agg(TIPOSQL, ',' ORDER BY TIPOSQL) FROM tbDocc").value(0, 0).toString(), "C26,P26")
      << "the job order's and the production quote's attachments of the same number stay";
  // A list another workstation holds is not deleted.
  const qlonglong l2 = lista(6);
  auto b = connect("COMMESSE");
  db::Transaction tb(*b);
  BloccaRighe(*b, b->DefaultDatabase(), "tbList", {"NUMERO_DOC"}, "NUMERO_DOC = $1", {l2});
  // Written as try and catch rather than EXPECT_THROW because the error number has to be checked
  // as well. A held list arrives as an exception, not as a returned number like 204.
  try {
    CancellaListino(*cn, ditta, l2, file);
    ADD_FAILURE() << "a held list was deleted";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), 1222);
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbList WHERE NUMERO_DOC = 6"), 1);
}

// Notes hang on a row by its SQZ, so deleting a row has to take them along in the same step.
TEST_F(ListiniSpecialiTest, DeletingTheSheetsRowsTakesTheirNotesAllOrNone) {
  const qlonglong l = lista(1);
  QVector<qlonglong> r;
  for (const char* c : {"A", "B", "C"}) r.append(rigaLista(l, c));
  for (qlonglong s : r) cn->execute("INSERT INTO tbListtNote (SQZ, COL, NOTE_VARIE) VALUES ($1, 2, 'NOTA')", {s});
  // A note whose SQZ is not in this list. It must outlast both deletions, which is why the note
  // count ends at 1.
  cn->execute("INSERT INTO tbListtNote (SQZ, COL, NOTE_VARIE) VALUES (999999, 2, 'ALTRA LISTA')");
  {
    // Another workstation holds the third row: "Cancella Tutto" deletes nothing.
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    // The held row is the last of the three, so a deletion that went row by row and kept what it
    // had done would leave one row instead of three.
    BloccaRighe(*b, b->DefaultDatabase(), "tbListt", {"SQZ"}, "SQZ = $1", {r[2]});
    try {
      CancellaRigheListino(*cn, l, 0, true);
      ADD_FAILURE() << "rows were deleted past a held one";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
    EXPECT_EQ(conta("SELECT count(*) FROM tbListt"), 3);
    EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote"), 4);
  }
  // The other session's lock ended with the braces above; the same rows can now be deleted.
  CancellaRigheListino(*cn, l, r[0], false);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListt"), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote WHERE SQZ = $1", {r[0]}), 0);
  CancellaRigheListino(*cn, l, 0, true);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListt"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote"), 1) << "only the rows' own notes go";
}

// Rows keep their SQZ and the contents move along them. Room at the third row sends C to the
// fourth key, D to the fifth and E to a row newly added, and the notes change SQZ to follow their
// text.
TEST_F(ListiniSpecialiTest, ASpaceMovesTheLaterRowsDownWithTheirNotes) {
  const qlonglong l = lista(1);
  const qlonglong altra = lista(2);
  QVector<qlonglong> r;
  for (const char* c : {"A", "B", "C", "D", "E"}) r.append(rigaLista(l, c));
  // Put in last, this row of another list has a higher SQZ than the five above, so a move that
  // went by SQZ alone, without the list's number, would reach it.
  const qlonglong fuori = rigaLista(altra, "X");
  // Further columns are filled so that the check sees the whole content move, not just CODDES.
  cn->execute("UPDATE tbListt SET CODICE = 'ART-' || CODDES, CAMPO3 = '7' WHERE NUMERO_DOC = $1", {l});
  cn->execute("INSERT INTO tbListtNote (SQZ, COL, NOTE_VARIE) VALUES ($1, 2, 'NOTA C'), ($2, 1, 'NOTA E'), ($3, 1, 'NOTA A')",
              {r[2], r[4], r[0]});
  // One line for the sheet, in SQZ order: a row reads CODDES/CODICE/CAMPO3 with a dash for null,
  // so an emptied row shows as "-/-/-".
  const auto righe = [&] {
    QStringList out;
    const db::Result x = cn->execute("SELECT COALESCE(CODDES, '-') || '/' || COALESCE(CODICE, '-') || '/' || COALESCE(CAMPO3, '-') "
                                     "FROM tbListt WHERE NUMERO_DOC = $1 ORDER BY SQZ",
                                     {l});
    for (int i = 0; i < x.rows(); ++i) out << x.text(i, 0);
    return out.join(' ');
  };
  {
    // Another workstation holds a later row: nothing moves.
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    // The row held is the last one, while the move starts at the third. Rows C and D are free, yet
    // they must stay where they are too.
    BloccaRighe(*b, b->DefaultDatabase(), "tbListt", {"SQZ"}, "SQZ = $1", {r[4]});
    try {
      SpazioRigaListino(*cn, l, r[2]);
      ADD_FAILURE() << "rows moved past a held one";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
    EXPECT_EQ(righe(), "A/ART-A/7 B/ART-B/7 C/ART-C/7 D/ART-D/7 E/ART-E/7");
  }
  SpazioRigaListino(*cn, l, r[2]);
  EXPECT_EQ(righe(), "A/ART-A/7 B/ART-B/7 -/-/- C/ART-C/7 D/ART-D/7 E/ART-E/7") << "the third row empty, its content now fourth";
  // The added row has the highest SQZ of the list. It does not follow r[4] directly, since the
  // other list's row came in between, so it is looked up.
  const qlonglong sesta = cn->execute("SELECT max(SQZ) FROM tbListt WHERE NUMERO_DOC = $1", {l}).value(0, 0).toLongLong();
  // The note of C has gone from r[2] to r[3] with its text.
  EXPECT_EQ(cn->execute("SELECT SQZ FROM tbListtNote WHERE NOTE_VARIE = 'NOTA C'").value(0, 0).toLongLong(), r[3]);
  EXPECT_EQ(cn->execute("SELECT SQZ FROM tbListtNote WHERE NOTE_VARIE = 'NOTA E'").value(0, 0).toLongLong(), sesta);
  EXPECT_EQ(cn->execute("SELECT SQZ FROM tbListtNote WHERE NOTE_VARIE = 'NOTA A'").value(0, 0).toLongLong(), r[0]) << "rows above stay";
  // The emptied row must not inherit a note, or the old remark would stand beside whatever is
  // typed there next.
  EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote WHERE SQZ = $1", {r[2]}), 0);
  EXPECT_EQ(cn->execute("SELECT CODDES FROM tbListt WHERE SQZ = $1", {fuori}).value(0, 0).toString(), "X") << "another list is not touched";
  // On the last row: an empty row at its place, its content on the new one.
  SpazioRigaListino(*cn, l, sesta);
  // Seven rows now: the key that held E is blank and E sits on a further new row.
  EXPECT_EQ(righe(), "A/ART-A/7 B/ART-B/7 -/-/- C/ART-C/7 D/ART-D/7 -/-/- E/ART-E/7");
}

// A note is made blank when it is asked for with the last argument true, and is taken away again
// if it is still blank after editing.
TEST_F(ListiniSpecialiTest, ACellNoteLivesWhileItHasText) {
  const qlonglong l = lista(1);
  const qlonglong r = rigaLista(l, "A");
  // Column 0 is turned down even though creation was asked for.
  EXPECT_FALSE(LeggiNotaCella(*cn, r, 0, true)) << "the row's code never gets a note";
  // With false the call just looks: it finds nothing and, as the count shows, leaves nothing
  // behind.
  EXPECT_FALSE(LeggiNotaCella(*cn, r, 2, false));
  EXPECT_EQ(conta("SELECT count(*) FROM tbListtNote"), 0);
  const auto nuova = LeggiNotaCella(*cn, r, 2, true);
  ASSERT_TRUE(nuova);
  EXPECT_TRUE(nuova->testo.isEmpty());
  // Asking again must find the first note by row and column; a second record would split the text
  // of one cell in two.
  EXPECT_EQ(LeggiNotaCella(*cn, r, 2, true)->id, nuova->id) << "made once";
  EXPECT_FALSE(LeggiNotaCella(*cn, r, 3, false)) << "a note belongs to its column";
  cn->execute("UPDATE tbListtNote SET NOTE_VARIE = 'SOLO SU MISURA' WHERE ID = $1", {nuova->id});
  // The result tells whether the note was deleted, so text gives false and the note stays.
  EXPECT_FALSE(TogliNotaVuota(*cn, nuova->id));
  EXPECT_EQ(LeggiNotaCella(*cn, r, 2, false)->testo, "SOLO SU MISURA");
  // Spaces count as no text.
  cn->execute("UPDATE tbListtNote SET NOTE_VARIE = '   ' WHERE ID = $1", {nuova->id});
  EXPECT_TRUE(TogliNotaVuota(*cn, nuova->id)) << "edited to blank: deleted";
  EXPECT_FALSE(LeggiNotaCella(*cn, r, 2, false));
}

// The refusals are told apart by number: 87 for a column that holds no price, 145 for a blank
// price, 223 for text that is not a usable number.
TEST_F(ListiniSpecialiTest, ACellIsStagedOnlyWhenItIsAPrice) {
  const long c = commessa(7);
  const IvaCommessa iva{22, 1, QVariant()};
  // Code and description are in small letters on purpose: the staged row is expected in capitals.
  const RigaListino riga{"art-1", "descrizione", "050101", "N1"};
  // The argument after the column is the number of description columns, 2 here, so columns 0 to 2
  // are no prices and 3 is the first that is. "1e400" is written as a number but is too large for
  // a double.
  const struct {
    int colonna;
    const char* testo;
    int atteso;
  } casi[] = {{0, "12,50", 87}, {2, "12,50", 87}, {3, "", 145}, {3, "  ", 145}, {3, "dodici", 223}, {3, "1e400", 223}};
  for (const auto& k : casi) {
    EXPECT_EQ(StageCella(*cn, ditta, c, iva, riga, k.colonna, 2, k.testo), k.atteso) << k.colonna << " " << k.testo;
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbMovv"), 0) << "a refused cell stages nothing";
  qlonglong sqz = 0;
  // The comma is read as the decimal sign. The new row's key comes back through the last argument,
  // which the calls above leave out.
  ASSERT_EQ(StageCella(*cn, ditta, c, iva, riga, 3, 2, "12,50", &sqz), 0);
  const db::Result r = cn->execute("SELECT CODICE, DESCRIZION, QUANTITA, PREZZ_ACQU, PREZZ_VEND, CODICE_IVA, ALIQCOD, UNITA_MIS2 "
                                   "FROM tbMovv WHERE SQZ = $1",
                                   {sqz});
  EXPECT_EQ(r.value(0, 0).toString(), "ART-1");
  EXPECT_EQ(r.value(0, 1).toString(), "DESCRIZIONE");
  EXPECT_EQ(r.value(0, 2).toDouble(), 1);
  EXPECT_EQ(r.text(0, 3), "12.5000");
  // PREZZ_ACQU is the unit price and PREZZ_VEND the row's total; they agree because a staged row
  // starts with quantity 1.
  EXPECT_EQ(r.text(0, 4), "12.5000");
  EXPECT_EQ(r.value(0, 5).toDouble(), 22);
  EXPECT_EQ(r.value(0, 6).toInt(), 1);
  EXPECT_EQ(r.value(0, 7).toDouble(), 1);
}

// The function works on values alone: it takes the column typed in, the text and the amounts
// before, and gives back the new amounts, or nothing if the text cannot be read.
TEST_F(ListiniSpecialiTest, TheStagedTotalIsQuantityTimesUnit) {
  const ImportiStaged prima{1, "12.5", "12.5"};
  auto dopo = DigitaStaged(ditta, "QUANTITA", "3", prima);
  ASSERT_TRUE(dopo);
  EXPECT_EQ(dopo->totale, "37.5");
  // Letters keep the old value; an empty cell is 0.
  EXPECT_FALSE(DigitaStaged(ditta, "QUANTITA", "tre", prima));
  // Started again from prima, where the quantity is still 1, not from the 3 typed above. An
  // emptied unit price makes the total 0.
  dopo = DigitaStaged(ditta, "PREZZ_ACQU", "", prima);
  ASSERT_TRUE(dopo);
  EXPECT_EQ(dopo->totale, "0");
  // 0.333 x 10 = 3.33, with the quantity's third decimal taken into the product and not rounded
  // away first.
  dopo = DigitaStaged(ditta, "QUANTITA", "0,333", {1, "10", "10"});
  ASSERT_TRUE(dopo);
  EXPECT_EQ(dopo->totale, "3.33") << "at the company's decimals";
}

// Copying reads the staged rows of one job order and writes its document rows in a single
// transaction, adding VAT on the way. An ordinary refusal is returned as a number; a lock or a
// database failure throws.
TEST_F(ListiniSpecialiTest, TheStagedRowsReachTheJobOrderAllOrNone) {
  const long c = commessa(8);
  const Tabelle t = TabelleDi(false, "26");
  EXPECT_EQ(CopiaStaged(*cn, ditta, t, c), 5) << "nothing staged";
  const IvaCommessa iva{22, 1, QVariant()};
  ASSERT_EQ(StageCella(*cn, ditta, c, iva, {"A1", "PRIMA", "", ""}, 3, 2, "12,50"), 0);
  ASSERT_EQ(StageCella(*cn, ditta, c, iva, {"A2", "SECONDA", "", ""}, 4, 2, "100"), 0);
  // Stands for a quantity changed on the staged sheet: unit price 12.50 stays and the total
  // becomes 3 x 12.50 = 37.50.
  cn->execute("UPDATE tbMovv SET QUANTITA = 3, PREZZ_VEND = 37.5 WHERE CODICE = 'A1'");
  // A job order another workstation holds gets no row.
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    // The lock is on the job order's header, not on its rows, so the copy has to claim the header
    // before it adds to the document.
    BloccaRighe(*b, b->DefaultDatabase(), "tbCom26", {"NUMERO_DOC"}, "NUMERO_DOC = $1", {qlonglong(c)});
    EXPECT_THROW(CopiaStaged(*cn, ditta, t, c), MorvoError);
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0);
  // The second row failing adds none.
  cn->execute("CREATE FUNCTION rifiuta_righe() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.CODICE = 'A2' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$");
  cn->execute("CREATE TRIGGER rifiuta BEFORE INSERT ON tbComm26 FOR EACH ROW EXECUTE FUNCTION rifiuta_righe()");
  // A1 is staged before A2 and is accepted by the trigger, so finding no rows afterwards shows
  // that it was rolled back with the failing one.
  EXPECT_THROW(CopiaStaged(*cn, ditta, t, c), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0);
  cn->execute("DROP TRIGGER rifiuta ON tbComm26");
  int n = 0;
  // The two failed copies left the staged rows in place, so the same copy can simply be run again;
  // n receives the number of rows written.
  ASSERT_EQ(CopiaStaged(*cn, ditta, t, c, &n), 0);
  EXPECT_EQ(n, 2);
  const db::Result r = cn->execute("SELECT TIPO, CODICE, QUANTITA, QUANTITA2, PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, CODICE_IVA, "
                                   "DATACONS FROM tbComm26 WHERE NUMERO_DOC = $1 ORDER BY SQZ",
                                   {qlonglong(c)});
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.value(0, 0).toString(), "V");
  EXPECT_EQ(r.value(0, 1).toString(), "A1");
  EXPECT_EQ(r.value(0, 2).toDouble(), 3);
  EXPECT_EQ(r.value(0, 3).toDouble(), 3);
  EXPECT_EQ(r.value(0, 4).toDouble(), 12.5);
  EXPECT_EQ(r.value(0, 5).toDouble(), 12.5);
  EXPECT_EQ(r.value(0, 6).toDouble(), 37.5);
  // 37.50 + 22 % = 37.50 + 8.25 = 45.75. The VAT is on the row's total, not on the unit price.
  EXPECT_EQ(r.value(0, 7).toDouble(), 45.75);
  EXPECT_EQ(r.value(0, 8).toDouble(), 22);
  // The working date of the company context, not the job order's own date, 010326.
  EXPECT_EQ(r.value(0, 9).toString(), "150326");
  EXPECT_EQ(r.value(1, 7).toDouble(), 122);
  // The staged rows stay until the next application empties them.
  EXPECT_EQ(conta("SELECT count(*) FROM tbMovv WHERE NUMERO_DOC = $1", {qlonglong(c)}), 2);
  // Emptying is a separate call: a copy run twice without it would find the same rows staged
  // again.
  AzzeraStaged(*cn, c);
  EXPECT_EQ(conta("SELECT count(*) FROM tbMovv WHERE NUMERO_DOC = $1", {qlonglong(c)}), 0);
}

// A path on the data drive is stored without its letter, so it follows the data when the drive
// changes; a path elsewhere keeps its drive in rete.
TEST_F(ListiniSpecialiTest, APicturePathIsKeptUnderItsRoot) {
  ImmagineListino img;
  ASSERT_EQ(PercorsoImmagine("D:\\MORVOW\\IMMAGINI\\A.JPG", "D", img), 0);
  EXPECT_EQ(img.rete, "");
  EXPECT_EQ(img.pathh, "\\MORVOW\\IMMAGINI\\A.JPG");
  EXPECT_EQ(PercorsoDaAprire(img.rete, img.pathh, "E"), "E:\\MORVOW\\IMMAGINI\\A.JPG") << "found again on the new data drive";
  ASSERT_EQ(PercorsoImmagine("X:\\FOTO\\B.JPG", "D", img), 0);
  EXPECT_EQ(img.rete, "X:");
  // A path with parent steps is turned down when stored, and the next check shows the same when
  // one is opened: an empty text comes back instead of a path.
  EXPECT_EQ(PercorsoImmagine("D:\\MORVOW\\..\\..\\etc\\passwd", "D", img), 9750);
  EXPECT_EQ(PercorsoDaAprire("", "\\A\\..\\..\\B.JPG", "D"), "");
  // An empty path is accepted and clears the picture; img still held B.JPG from the call before.
  ASSERT_EQ(PercorsoImmagine("", "D", img), 0);
  EXPECT_TRUE(img.pathh.isEmpty());
}

}  // namespace
}  // namespace morvo::test
