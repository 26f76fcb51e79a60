// The planned lines corrected before their release: the grid's rules as one table of
// cases (value, typed value, widths, switches), the procurement warning, a supplier
// change re-priced from that supplier's conditions, one supplier for every open line
// refused whole by a line held elsewhere, and two workstations editing one line.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "planning/engine/RighePianif.h"
#include "platform/db/Recordset.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "tests/support/TenutaRighe.h"
#include "tests/support/VerificaDati.h"

using namespace morvo;

namespace {

// Fixture that adds one plan, its settings row and two suppliers to the stock tests' database.
// Lines go in by plain SQL and are checked by plain SQL, so the engine's own reader is used only
// for the snapshot that letta() hands to the edit under test.
class RighePianifTest : public test::MagazzinoTest {
 public:
  void SetUp() override {
    MagazzinoTest::SetUp();
    // The working date is ddMMyy text, here 1 June 2024. TheProcurementWarning counts its days
    // from it, and the supplier condition that ended on 010524 is over because of it, so changing
    // this date changes what those tests prove.
    DataLav = QStringLiteral("010624");
    esegui("INSERT INTO produz.tbPianoP (CODICE, DESCRIZION1) VALUES (1, 'MRP 1')");
    impostazioni = valore("INSERT INTO produz.tbPianif (CODPIAN, RAGGRUP) VALUES (1, 3) RETURNING CODICE").toInt();
    esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, 'ACCIAI NORD'), (802, 'VITERIE SUD')");
  }

  // Key the server gave to the tbPianif row. The lines carry it as their CODICE; it is not the
  // plan number, which is 1 and stands in CODPIAN.
  int impostazioni = 0;

  // A planned line of the plan with the columns given (SQL values), its SQZ.
  int linea(const QString& colonne = QString(), const QString& valori = QString()) {
    // The leading comma is added only when there is something to follow it, so linea() without
    // arguments is still valid SQL. Both pieces then go in through one arg(c, v) call, which fills
    // %1 and %2 in a single pass, so a percent sign inside the values is not taken for a
    // placeholder.
    const QString c = colonne.isEmpty() ? QString() : QStringLiteral(", ") + colonne;
    const QString v = valori.isEmpty() ? QString() : QStringLiteral(", ") + valori;
    return valore(QStringLiteral("INSERT INTO produz.tbPianiff (CODICE, TIPOELAB, CODART, DATACONS%1) VALUES ($1, 1, 'PF-VITE', '100624'%2) "
                                 "RETURNING SQZ")
                      .arg(c, v),
                  {impostazioni})
        .toInt();
  }
  // The line as a window reads it.
  RigaPianif letta(int sqz) {
    // Each read opens its own connection and returns a copy of the row as it is now. A test that
    // keeps this copy while another connection writes holds a stale line, which is how the two
    // workstations are played.
    db::Recordset rs;
    std::unique_ptr<db::Connection> cn = connect("PRODUZ");
    rs.Open(QStringLiteral("SELECT * FROM produz.tbPianiff WHERE CODICE = %1 AND SQZ = %2").arg(impostazioni).arg(sqz), *cn);
    return RigaPianifDa(rs);
  }
  // The condition is pasted into the SELECT, so the server computes the expected amount apart from
  // the engine. Literals such as 0.335 are exact numerics there: 3 * 0.335 is 1.005 and rounds to
  // 1.01, with no binary rounding error in the expected side.
  bool vero(const QString& condizione, int sqz) {
    return valore(QStringLiteral("SELECT ") + condizione + QStringLiteral(" FROM produz.tbPianiff WHERE SQZ = $1"), {sqz}).toBool();
  }
  // No WHERE here: the whole of tbPianiff is listed by SQZ, columns parted by a blank and rows by
  // " | ". A comparison with this text therefore also catches a change to a line the test did not
  // mean to touch, and an empty table gives an empty string.
  QString righe(const QString& colonne) {
    QStringList l;
    std::unique_ptr<db::Connection> cn = connect("PRODUZ");
    const db::Result r = cn->execute(QStringLiteral("SELECT %1 FROM produz.tbPianiff ORDER BY SQZ").arg(colonne));
    for (int i = 0; i < r.rows(); ++i) {
      QStringList c;
      for (int j = 0; j < r.columns(); ++j) c << r.value(i, j).toString();
      l << c.join(' ');
    }
    return l.join(" | ");
  }
};

// The three builders fill the field's name and just the one value member that kind of field needs:
// a double for quantities and discounts, a Denaro for prices and values, a text for dates, notes
// and revisions.
ModificaRigaP numero(CampoRigaP c, double n) {
  ModificaRigaP m;
  m.campo = c;
  m.numero = n;
  return m;
}
// The amount is parsed from text, not passed as a double, so a decimal typed in a case reaches the
// engine as it is written.
ModificaRigaP importo(CampoRigaP c, const char* n) {
  ModificaRigaP m;
  m.campo = c;
  m.importo = Denaro::DaTesto(QString::fromLatin1(n));
  return m;
}
ModificaRigaP testo(CampoRigaP c, const char* t) {
  ModificaRigaP m;
  m.campo = c;
  m.testo = QString::fromUtf8(t);
  return m;
}

// Rounding order is what most tells the first cases apart. For 3 pieces at 0.335, rounding once
// gives 1.005, so 1.01; rounding the unit first gives 0.34 * 3 = 1.02; the unit value alone is
// 0.34. The cascade is 1.5 * 100 * 0.729 = 109.35, times 2 = 218.70. A typed 150 against a list
// value of 200 gives a discount of 25, and the other discount goes to 0.
TEST_F(RighePianifTest, TheGridRulesCases) {
  struct Caso {
    const char* nome;
    const char* colonne;
    const char* valori;
    bool dc;
    int noFatMlt;
    ModificaRigaP m;
    const char* atteso;  // a condition on the line written, the amounts computed apart
  } casi[] = {
      {"quantity 0: no value whatever the discounts", "QUANTITA, PREZZ_ACQU, VALUTA, SCON_RICAR, PREZZ_VEND", "5, 10, 1, 10, 45", false, 0,
       numero(CampoRigaP::Quantita, 0), "QUANTITA = 0 AND PREZZ_VEND = 0"},
      {"price 0: no value", "QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND", "5, 10, 1, 50", false, 0, importo(CampoRigaP::Prezzo, "0"),
       "PREZZ_ACQU = 0 AND PREZZ_VEND = 0"},
      {"CnfDC on: quantity times price, rounded once", "QUANTITA, PREZZ_ACQU, VALUTA", "3, 0.335, 1", true, 0,
       numero(CampoRigaP::Sconto, 0), "PREZZ_VEND = round(3 * 0.335, 2)"},
      {"CnfDC off: the unit value rounded, times the quantity", "QUANTITA, PREZZ_ACQU, VALUTA", "3, 0.335, 1", false, 0,
       numero(CampoRigaP::Sconto, 0), "PREZZ_VEND = round(round(0.335, 2) * 3, 2)"},
      {"CnfNoFatMlt 4: the unit value alone", "QUANTITA, PREZZ_ACQU, VALUTA", "3, 0.335, 1", true, 4, numero(CampoRigaP::Sconto, 0),
       "PREZZ_VEND = round(0.335, 2)"},
      {"the factor and three discounts in cascade", "QUANTITA, PREZZ_ACQU, VALUTA, SCONTO1, SCONTO2", "2, 100, 1.5, 10, 10", false, 0,
       numero(CampoRigaP::Sconto, 10), "SCON_RICAR = 10 AND PREZZ_VEND = round(round(1.5 * 100 * 0.9 * 0.9 * 0.9, 2) * 2, 2)"},
      {"a Null second discount is left out", "QUANTITA, PREZZ_ACQU, VALUTA, SCONTO2", "1, 100, 1, 50", false, 0,
       numero(CampoRigaP::Sconto, 10), "SCONTO1 IS NULL AND PREZZ_VEND = 45"},
      {"a typed value above the list price: no discount", "QUANTITA, PREZZ_ACQU, VALUTA, SCON_RICAR, SCONTO1, SCONTO2",
       "1, 100, 1, 10, 5, 5", false, 0, importo(CampoRigaP::Valore, "120"),
       "PREZZ_VEND = 120 AND SCON_RICAR = 0 AND SCONTO1 = 0 AND SCONTO2 = 0"},
      {"a typed value gives the first discount", "QUANTITA, PREZZ_ACQU, VALUTA, SCONTO1", "2, 100, 1, 5", false, 0,
       importo(CampoRigaP::Valore, "150"), "PREZZ_VEND = 150 AND SCON_RICAR = 25 AND SCONTO1 = 0"},
      {"a typed value giving a discount above 100 %: first discount 0", "QUANTITA, PREZZ_ACQU, VALUTA", "1, 100, 1", false, 0,
       importo(CampoRigaP::Valore, "-50"), "SCON_RICAR = 0"},
      {"a note of 30 is cut to 25 by any edit", "QUANTITA, PREZZ_ACQU, VALUTA, NOTE", "1, 10, 1, repeat('n', 30)", false, 0,
       numero(CampoRigaP::Quantita, 2), "NOTE = repeat('n', 25) AND PREZZ_VEND = 20"},
      {"a revision ab1 is cut to ab by another edit", "QUANTITA, PREZZ_ACQU, VALUTA, REVV", "1, 10, 1, 'ab1'", false, 0,
       numero(CampoRigaP::Quantita, 1), "REVV::text = 'ab'"},
      {"the revision typed becomes upper case", "QUANTITA, REVV", "1, 'x'", false, 0, testo(CampoRigaP::Revisione, "ab1"),
       "REVV::text = 'AB'"},
      {"the quantity at its decimals", "QUANTITA, PREZZ_ACQU, VALUTA", "1, 10, 1", false, 0, numero(CampoRigaP::Quantita, 2.346),
       "QUANTITA = 2.35 AND PREZZ_VEND = 23.5"},
      {"the need date", "QUANTITA", "1", false, 0, testo(CampoRigaP::Consegna, "200624"), "DATACONS = '200624'"},
      {"a note goes in as it is typed", "QUANTITA", "1", false, 0, testo(CampoRigaP::Note, "l'acciaio'); DELETE --"),
       "NOTE::text = 'l''acciaio''); DELETE --' AND (SELECT count(*) FROM produz.tbPianiff) > 1"},
  };
  // Lines of earlier cases stay in the table, so every check filters by SQZ. The last case needs
  // them: its count above 1 shows that the DELETE typed inside the note was stored as text and not
  // run.
  for (const Caso& c : casi) {
    // These switches are globals and keep their value from one case to the next, so all four are
    // set before each edit. With CnfNumDecQ at 2 a typed 2.346 is stored as 2.35, and at price 10
    // the line is worth 23.5.
    CnfDC = c.dc;
    CnfNoFatMlt = c.noFatMlt;
    CnfNumDecD = 2;
    CnfNumDecQ = 2;
    // Inserting by SQL lets a line start in a state an edit would not leave behind, such as a note
    // of 30 characters or the revision ab1, and so shows that an edit of another field trims them
    // too.
    const int sqz = linea(QString::fromLatin1(c.colonne), QString::fromLatin1(c.valori));
    std::unique_ptr<db::Connection> cn = connect("PRODUZ");
    EsitoRigaPianif out;
    // A return of 0 says only that the call ran. A refused edit also returns 0 and is told through
    // out.rifiuto, so the next check has to look at both scritta and rifiuto.
    ASSERT_EQ(ModificaRigaPianif(*cn, ditta(), letta(sqz), c.m, out), 0) << c.nome;
    EXPECT_TRUE(out.scritta && out.rifiuto == 0) << c.nome << " " << out.testoRifiuto.toStdString();
    EXPECT_TRUE(vero(QString::fromLatin1(c.atteso), sqz))
        << c.nome << ": " << righe("QUANTITA, PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, PREZZ_VEND, NOTE, REVV").toStdString();
  }
  // An empty text means the data check found nothing to report after all the edits of the table.
  EXPECT_EQ(test::VerificaDati(*admin, "001", "24"), "");
}

// Both inputs are refusals and not errors: the call returns 0 with a message number, and the
// caller still has a usable connection for its next edit.
TEST_F(RighePianifTest, AWrongNeedDateOrAnAmountTooLargeIsRefusedAndNothingWritten) {
  const int sqz = linea("QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND", "1, 10, 1, 10");
  std::unique_ptr<db::Connection> cn = connect("PRODUZ");
  EsitoRigaPianif out;
  // 310224 has the right form but names 31 February, so checking for six digits would not be
  // enough to refuse it.
  ASSERT_EQ(ModificaRigaPianif(*cn, ditta(), letta(sqz), testo(CampoRigaP::Consegna, "310224"), out), 0);
  EXPECT_EQ(out.rifiuto, 223);
  ASSERT_EQ(ModificaRigaPianif(*cn, ditta(), letta(sqz), numero(CampoRigaP::Quantita, 1e15), out), 0);
  EXPECT_EQ(out.rifiuto, 223) << "a value beyond what the line's amount holds is refused, never cut";
  // Quantity, value and date are read together because each refused edit aimed at a different
  // column; the line must still be worth 1 * 10 and be due on 100624.
  EXPECT_EQ(righe("QUANTITA, PREZZ_VEND, DATACONS"), "1 10 100624");
}

// From 1 June to 11 June there are ten days. Fifteen days of procurement do not fit, ten fit
// exactly and give no warning, so the comparison is strict. No procurement time or no need date
// gives no warning either.
TEST_F(RighePianifTest, TheProcurementWarning) {
  const struct {
    const char* consegna;
    double giorni;
    bool tardi;
  } casi[] = {{"110624", 15, true}, {"110624", 10, false}, {"110624", 5, false}, {"110624", 0, false}, {"", 15, false}};
  for (const auto& c : casi)
    EXPECT_EQ(ApprovvigionamentoTardivoP(ditta(), QString::fromLatin1(c.consegna), c.giorni), c.tardi) << c.consegna << " " << c.giorni;
}

// Three ways to price a line from tbArtForn are run in turn: the band found from the quantity, no
// condition at all, and a condition and list picked by hand. The line `senza` goes through the
// last two, so its state after one is the start of the next.
TEST_F(RighePianifTest, AnotherSupplierRepricesTheLineFromItsConditions) {
  const long art = articolo("PF-VITE");
  // an ended condition of the supplier, then a valid one with a quantity band
  esegui("INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, CODICE1, PREZZ_LIST, DATAF) VALUES ($1, 802, 'OLD', 20, '010524')", {qlonglong(art)});
  // The first list is 10 with discount 2, the second 9 with discount 5 from 100 pieces. The line
  // of 150 pieces must take the second: 150 * 9 * 0.95 = 1282.50. A price of 20 would mean the
  // ended condition was used.
  esegui("INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, CODICE1, PREZZ_LIST, SCONTO, ACQ2B, PREZZ_LIS2, SCONTO2) "
         "VALUES ($1, 802, 'VS-10', 10, 2, 100, 9, 5)",
         {qlonglong(art)});
  const int sqz = linea("NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, CODICE_CF, PREZZ_VEND", QStringLiteral("%1, 150, 12, 1, 801, 1800").arg(art));
  // Five pieces are well below the band at 100. This line can therefore show later that a list
  // chosen by hand is applied without regard to the quantity.
  const int senza = linea("NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, CODICE_CF, PREZZ_VEND", QStringLiteral("%1, 5, 12, 1, 802, 60").arg(art));
  std::unique_ptr<db::Connection> cn = connect("PRODUZ");
  EsitoRigaPianif out;
  ASSERT_EQ(CambiaFornitoreRigaPianif(*cn, ditta(), letta(sqz), 802, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_TRUE(out.condizione);
  EXPECT_TRUE(vero("CODICE_CF = 802 AND PREZZ_ACQU = 9 AND SCON_RICAR = 5 AND CODART1 = 'VS-10' AND PREZZ_VEND = round(150 * 9 * 0.95, 2)", sqz))
      << righe("CODICE_CF, PREZZ_ACQU, SCON_RICAR, CODART1, PREZZ_VEND").toStdString();
  // a supplier without conditions: the supplier only
  ASSERT_EQ(CambiaFornitoreRigaPianif(*cn, ditta(), letta(senza), 801, out), 0);
  // The same result object was left true by the call before, so this also shows that each call
  // sets the flag anew.
  EXPECT_FALSE(out.condizione);
  // With no condition to read, price 12 and value 60 stay as they were; only the supplier moves.
  EXPECT_TRUE(vero("CODICE_CF = 801 AND PREZZ_ACQU = 12 AND PREZZ_VEND = 60", senza));
  // a condition chosen among the article's: its second list
  const int cond = valore("SELECT SQZ FROM articoli.tbArtForn WHERE CODICE1 = 'VS-10'").toInt();
  CondizioneSceltaP scelta;
  scelta.condizione = cond;
  // List 2 is taken although 5 pieces do not reach its band: 5 * 9 * 0.95 = 42.75. The supplier
  // returns to 802 as well, because it comes from the chosen condition.
  scelta.lista = 2;
  ASSERT_EQ(CondizioneRigaPianif(*cn, ditta(), letta(senza), scelta, out), 0);
  EXPECT_TRUE(vero("CODICE_CF = 802 AND PREZZ_ACQU = 9 AND SCON_RICAR = 5 AND PREZZ_VEND = round(5 * 9 * 0.95, 2)", senza))
      << righe("CODICE_CF, PREZZ_ACQU, SCON_RICAR, PREZZ_VEND").toStdString();
  // An SQZ that matches neither condition inserted above. The choice is refused by number and the
  // call still returns 0.
  scelta.condizione = cond + 100;
  ASSERT_EQ(CondizioneRigaPianif(*cn, ditta(), letta(senza), scelta, out), 0);
  EXPECT_EQ(out.rifiuto, 10628);
  EXPECT_EQ(test::VerificaDati(*admin, "001", "24"), "");
}

// The snapshot passed to an edit is what the engine compares with the stored line, so it must be
// the copy the user was looking at, not one read just before the call.
TEST_F(RighePianifTest, TheSecondOfTwoWorkstationsEditingOneLineIsToldItChanged) {
  const int sqz = linea("QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND", "4, 10, 1, 40");
  // Both copies are taken before either workstation writes; reading b after A's edit would leave
  // nothing to detect.
  const RigaPianif a = letta(sqz), b = letta(sqz);
  std::unique_ptr<db::Connection> cnA = connect("PRODUZ"), cnB = connect("PRODUZ");
  EsitoRigaPianif out;
  ASSERT_EQ(ModificaRigaPianif(*cnA, ditta(), a, numero(CampoRigaP::Quantita, 6), out), 0);
  ASSERT_TRUE(out.scritta);
  // B still shows 4 pieces: its price would be saved with a value of 4 pieces
  ASSERT_EQ(ModificaRigaPianif(*cnB, ditta(), b, importo(CampoRigaP::Prezzo, "11"), out), 0);
  // Had B's edit gone in, price 11 would be stored with a value of 44 for 4 pieces beside the
  // quantity 6 that A saved.
  EXPECT_FALSE(out.scritta);
  EXPECT_EQ(out.rifiuto, 10620);
  EXPECT_TRUE(out.testoRifiuto.contains(DizionMsg(10622, ditta()))) << out.testoRifiuto.toStdString();
  EXPECT_EQ(righe("QUANTITA, PREZZ_ACQU, PREZZ_VEND"), "6 10 60");
  // read again, B's price goes with the quantity A saved
  ASSERT_EQ(ModificaRigaPianif(*cnB, ditta(), letta(sqz), importo(CampoRigaP::Prezzo, "11"), out), 0);
  EXPECT_TRUE(out.scritta);
  // With a fresh copy the same price is accepted and valued on A's quantity: 6 * 11 = 66.
  EXPECT_EQ(righe("QUANTITA, PREZZ_ACQU, PREZZ_VEND"), "6 11 66");
  // a line A deleted: B is told, nothing written
  const RigaPianif vecchia = letta(sqz);
  // The copy was read after the last edit, so A's delete passes the same check. B then uses that
  // very copy, and gets 10621 for a line that is gone where a changed line gave 10620.
  ASSERT_EQ(CancellaRigaPianif(*cnA, ditta(), vecchia, out), 0);
  ASSERT_TRUE(out.scritta);
  ASSERT_EQ(CambiaFornitoreRigaPianif(*cnB, ditta(), vecchia, 801, out), 0);
  EXPECT_EQ(out.rifiuto, 10621);
  EXPECT_EQ(righe("SQZ"), "");
}

TEST_F(RighePianifTest, AHeldLineRefusesTheSameSupplierWhole) {
  // Five lines cover the choice: one already at 801, two open ones without supplier, one of type 3
  // and one already released. Only the first three belong to the open lines of type 1.
  const int uno = linea("CODICE_CF", "801");
  const int due = linea("CODICE_CF", "0");
  linea("CODICE_CF", "0");
  esegui("INSERT INTO produz.tbPianiff (CODICE, TIPOELAB, CODART, CODICE_CF) VALUES ($1, 3, 'ALTRO', 0)", {impostazioni});
  esegui("INSERT INTO produz.tbPianiff (CODICE, TIPOELAB, CODART, CODICE_CF, ELAB) VALUES ($1, 1, 'EVASA', 0, 1)", {impostazioni});
  const QString prima = righe("CODICE_CF");
  std::unique_ptr<db::Connection> cn = connect("PRODUZ");
  EsitoStessoForn out;
  // Supplier 0 is refused before any line is touched. It returns 0 with a message number, unlike
  // the held line below, which returns -1.
  ASSERT_EQ(StessoFornitorePianif(*cn, ditta(), impostazioni, 1, 0, out), 0);
  EXPECT_EQ(out.rifiuto, 707);
  // The holder's name is taken from the application name of its connection, so the second
  // connection has to sign with another user and workstation for the message to be checked.
  db::ConnectionInfo bi = info("PRODUZ");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  {
    // Only one of the three lines is held. The third line is free and would change if the lines
    // were written one at a time without undoing, which the comparison with `prima` would show.
    // The hold ends with these braces, and the call after them depends on that.
    test::TenutaRighe tenuta(bi, "tbPianiff", "SQZ = $1", {due}, {"CODICE", "SQZ"});
    EXPECT_EQ(StessoFornitorePianif(*cn, ditta(), impostazioni, 1, 801, out), -1);
    const QString e = out.errore.errore.lockHolder().join(' ');
    EXPECT_TRUE(e.contains("BIANCHI")) << e.toStdString();
    EXPECT_EQ(righe("CODICE_CF"), prima) << "no line changed";
  }
  ASSERT_EQ(StessoFornitorePianif(*cn, ditta(), impostazioni, 1, 801, out), 0);
  // The count covers every open line of the type, including the first, which already had 801.
  EXPECT_EQ(out.righe, 3);
  EXPECT_EQ(righe("CODICE_CF"), "801 | 801 | 801 | 0 | 0") << "another type and a released line keep theirs";
  (void)uno;
  // under another type only its own open lines change
  ASSERT_EQ(StessoFornitorePianif(*cn, ditta(), impostazioni, 3, 802, out), 0);
  EXPECT_EQ(out.righe, 1);
  EXPECT_EQ(righe("CODICE_CF"), "801 | 801 | 801 | 802 | 0");
  // a held line refuses an edit of itself too, naming the holder
  {
    test::TenutaRighe tenuta(bi, "tbPianiff", "SQZ = $1", {due}, {"CODICE", "SQZ"});
    EsitoRigaPianif r;
    // letta() can still read the held row, since a plain SELECT does not wait for a row lock in
    // PostgreSQL; it is the write that is refused.
    EXPECT_EQ(ModificaRigaPianif(*cn, ditta(), letta(due), testo(CampoRigaP::Note, "x"), r), -1);
    EXPECT_TRUE(r.errore.errore.lockHolder().join(' ').contains("BIANCHI"));
  }
}

}  // namespace
