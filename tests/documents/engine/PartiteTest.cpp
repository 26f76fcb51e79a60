// Hand-edited instalments carried into the instalment rows and the journal open
// items, the pending work a header's save writes, and the accounting causes of the
// journal entries.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "documents/engine/MdCausCont.h"
#include "documents/engine/MdPartite.h"
#include "parties/engine/MdStdDocCF.h"
#include "platform/db/Transaction.h"
#include "tests/documents/engine/ScadenzeTest.h"

namespace morvo::test {
namespace {

class PartiteTest : public ScadenzeTest {
 protected:
  // One open row of `table` with the columns given, on `cn`.
  std::unique_ptr<db::Recordset> riga(const QString& table, const QVariantMap& columns) {
    // A QVariantMap walks in key order, so names and values stay paired. The marker is numbered
    // after its value is appended, which makes the first one $1.
    QStringList names, marks;
    QVariantList values;
    for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
      names << i.key();
      values << i.value();
      marks << QStringLiteral("$%1").arg(values.size());
    }
    // The row is inserted through admin and then reopened by its SQZ on cn, the connection the
    // code under test writes through. The caller owns the recordset and can edit the row at once.
    const int sqz = admin->execute(QStringLiteral("INSERT INTO anni.%1 (%2) VALUES (%3) RETURNING SQZ")
                                       .arg(table, names.join(", "), marks.join(", ")),
                                   values)
                        .value(0, 0)
                        .toInt();
    auto rs = std::make_unique<db::Recordset>();
    rs->OpenParams(QStringLiteral("SELECT * FROM anni.%1 WHERE SQZ = $1").arg(table), {sqz}, cn);
    return rs;
  }
};

// One instalment of the header into one row, in each mode.
TEST_F(PartiteTest, CalcPartScadWritesOneInstalmentInEachTerms) {
  // Mode 4 writes a tbSosp row and mode 3 a tbPartite item, and CAMBIO works in opposite
  // directions in them. With 300 at rate 2, tbSosp keeps TOTXXX 300 and gets TOTVALUTA 150, while
  // tbPartite gets 150 in AVERE and keeps 300 in TOTVALUTA. For a journal item lato picks the
  // column: 1 fills AVERE, 0 fills DARE.
  struct Caso {
    const char* nome;
    int modo, lato;
    const char* tabella;
    QVariant cambio;
    RataTesta rata;
    QVariantMap attese;
  } casi[] = {
      {"an instalment row", 4, 0, "tbSosp", QVariant(), {300, "15/05/24"},
       {{"TOTXXX", 300.0}, {"TOTVALUTA", 300.0}, {"TOTSALDO", 300.0}, {"DATA_SCAD", "15/05/24"}}},
      {"at its exchange rate", 4, 0, "tbSosp", 2, {300, "15/05/24"}, {{"TOTXXX", 300.0}, {"TOTVALUTA", 150.0}}},
      {"no date keeps its own", 4, 0, "tbSosp", QVariant(), {300, ""}, {{"DATA_SCAD", "30/04/24"}}},
      {"a six-digit date", 4, 0, "tbSosp", QVariant(), {300, "150524"}, {{"DATA_SCAD", "15/05/24"}}},
      {"a supplier's journal item", 3, 1, "tbPartite", 2, {300, "15/05/24"},
       {{"AVERE", 150.0}, {"TOTDOC", 150.0}, {"TOTVALUTA", 300.0}, {"DATA_SCAD", "150524"}}},
      {"a customer's journal item", 3, 0, "tbPartite", QVariant(), {300, "15/05/24"}, {{"DARE", 300.0}, {"DATA_SCAD", "150524"}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The two tables hold dates in different forms: 30/04/24 in tbSosp, 300424 in tbPartite. The
    // starting row has to follow its table's form, and the expected values do too.
    const bool journal = QString(c.tabella) == "tbPartite";
    // TOTVALUTA, ACCONTO and ABBUONO start with values that are wrong on purpose, so the checks
    // fail if CalcPartScad leaves them untouched.
    auto rs = riga(c.tabella, {{"NUMRATA", 2}, {"CAMBIO", c.cambio}, {"DATA_SCAD", journal ? "300424" : "30/04/24"},
                               {"TOTVALUTA", 1}, {"ACCONTO", 5}, {"ABBUONO", 5}});
    Errore e;
    // CalcPartScad only sets the fields of the open row. Update writes them, and the commit comes
    // before the values are read back from the table.
    db::Transaction tx(*cn);
    ASSERT_EQ(CalcPartScad(c.modo, c.rata, c.lato, *rs, ditta(), e), 0) << e.sezione.toStdString();
    rs->Update();
    tx.commit();
    for (auto i = c.attese.constBegin(); i != c.attese.constEnd(); ++i) {
      const QVariant got = valore(QStringLiteral("SELECT %1 FROM anni.%2 WHERE SQZ = $1").arg(i.key(), c.tabella), {rs->Value("SQZ")});
      // The type of the expected value picks the comparison: amounts as doubles, dates as the
      // exact text stored.
      if (i.value().typeId() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(got.toDouble(), i.value().toDouble()) << i.key().toStdString();
      else
        EXPECT_EQ(got.toString(), i.value().toString()) << i.key().toStdString();
    }
    // Both started at 5, so a sum of 0 shows that rewriting an instalment clears its advance and
    // its allowance.
    EXPECT_EQ(valore(QStringLiteral("SELECT ACCONTO + ABBUONO FROM anni.%1 WHERE SQZ = $1").arg(c.tabella), {rs->Value("SQZ")}).toDouble(), 0);
  }
}

// The header's instalments into the document's rows and items: 1 to 5 only, up to
// the first empty one, the rows of both tables locked first.
TEST_F(PartiteTest, EditedInstalmentsReachBothTablesUpToTheFirstEmptyOne) {
  for (int n = 1; n <= 6; ++n) {
    riga("tbSosp", {{"CNT", "A"}, {"NUMERO", 3}, {"DATA", "150324"}, {"NUMRATA", n}, {"TOTXXX", 100}, {"DATA_SCAD", "01/01/24"}});
    // Cause 8 is the one GestCausCont gives kind 13, the kind of the edited document, and the
    // items carry the same number and date as the tbSosp rows.
    riga("tbPartite", {{"NUMDOC", 3}, {"DATADOC", "150324"}, {"NUMCAUS", 8}, {"NUMRATA", n}, {"DARE", 100}, {"DATA_SCAD", "010124"}});
  }
  // Another kind's instalment of the same number is not the document's.
  riga("tbSosp", {{"CNT", "V"}, {"NUMERO", 3}, {"DATA", "150324"}, {"NUMRATA", 1}, {"TOTXXX", 100}});
  // The third instalment is left empty and the fourth filled, so the 400 must not arrive: the
  // writing stops at the gap rather than skipping over it.
  RateModificate r;
  r.codice = "13";
  r.numero = 3;
  r.data = "150324";
  r.rate[0] = {150, "31/03/24"};
  r.rate[1] = {250, "30/04/24"};
  r.rate[2] = {QVariant(), ""};
  r.rate[3] = {400, "31/05/24"};
  ScadenzeInSospeso lavori;
  lavori.aggiungi(r);
  // Scrivi works inside the caller's transaction, so the caller decides between commit and
  // rollback for both tables together.
  db::Transaction tx(*cn);
  QVector<int> messaggi;
  Errore e;
  ASSERT_EQ(lavori.Scrivi(*cn, ditta(), messaggi, e), 0) << e.sezione.toStdString();
  tx.commit();
  EXPECT_EQ(rate("tbSosp", 3, "A"), (QStringList{"150.00|31/03/24", "250.00|30/04/24", "100.00|01/01/24", "100.00|01/01/24",
                                                "100.00|01/01/24", "100.00|01/01/24"}));
  // The row of kind V shares number, date and instalment with the document, so only CNT keeps it
  // out of the update. Its date was never given, hence nothing after the bar.
  EXPECT_EQ(rate("tbSosp", 3, "V"), QStringList{"100.00|"});
  const db::Result p = admin->execute("SELECT DARE::float8, DATA_SCAD FROM anni.tbPartite WHERE NUMDOC = 3 ORDER BY NUMRATA");
  EXPECT_DOUBLE_EQ(p.value(0, 0).toDouble(), 150);
  EXPECT_EQ(p.value(1, 1).toString(), QString("300424"));
  // Index 3 is instalment 4: it still holds 100, not the 400 that stood after the gap.
  EXPECT_DOUBLE_EQ(p.value(3, 0).toDouble(), 100);

  // Another workstation holding one item of the journal: nothing changes in either table.
  db::ConnectionInfo other = info("ANNI");
  // The second connection carries its own user and workstation name, which is what the refusal is
  // later expected to report.
  other.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  auto b = std::make_unique<db::Connection>();
  b->open(other);
  // Instalment 5 lies beyond the gap and would not be written anyway. Holding it still blocks the
  // save, because the document's rows are all locked before the first write.
  const QString sqz = valore("SELECT SQZ FROM anni.tbPartite WHERE NUMDOC = 3 AND NUMRATA = 5").toString();
  // A PostgreSQL advisory lock taken this way belongs to the session, so it lasts while b stays
  // open. It conflicts with Scrivi only because both derive the key from the lower-case table name
  // and the SQZ.
  ASSERT_TRUE(b->execute("SELECT pg_try_advisory_lock(morvo.record_key('anni.tbpartite', $1))", {sqz}).value(0, 0).toBool());
  r.rate[0] = {999, "31/03/24"};
  ScadenzeInSospeso again;
  again.aggiungi(r);
  db::Transaction tx2(*cn);
  EXPECT_EQ(again.Scrivi(*cn, ditta(), messaggi, e), -1);
  tx2.rollback();
  EXPECT_EQ(e.errore.nativeError(), 1222);
  EXPECT_TRUE(e.errore.lockHolder().join(" ").contains("BIANCHI"));
  // The first instalment keeps the 150 of the earlier save; the 999 of the refused one never
  // arrives.
  EXPECT_EQ(rate("tbSosp", 3, "A").value(0), QString("150.00|31/03/24"));
}

// The pending work of a header runs in order: a schedule rebuilt, then its instalments
// edited.
TEST_F(PartiteTest, PendingWorkRunsInItsOrder) {
  termini({2, 3, 0, 2, 0});
  testata("fatture.tbMovAC24", {{"NUMERO", 12}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 1000}});
  IngressoCalcPg in = ingresso("13");
  // With scrivi false CalcPg writes no instalment rows and hands the work back in out.piano, to be
  // run later with the header's save.
  in.scrivi = false;
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_TRUE(rate("tbSosp", 12, "A").isEmpty());  // only planned
  ScadenzeInSospeso lavori;
  // The schedule goes in before the edit. In the other order the rebuilt schedule would come last
  // and put its own second instalment over the edited one.
  lavori.aggiungi(out.piano);
  // calcola has already stored the computed instalments in the header, so r starts from those and
  // only the second, index 1, is changed.
  RateModificate r = RateDellaTesta("13", *head);
  r.rate[1] = {600, "15/06/24"};
  lavori.aggiungi(r);
  db::Transaction tx(*cn);
  QVector<int> messaggi;
  Errore e;
  ASSERT_EQ(lavori.Scrivi(*cn, ditta(), messaggi, e), 0) << e.sezione.toStdString();
  tx.commit();
  // 1000 splits into 500 and 500, then the second becomes 600. The first is not adjusted, so an
  // edited schedule may add up to more than the document, here 1100.
  EXPECT_EQ(rate("tbSosp", 12, "A"), (QStringList{"500.00|30/04/24", "600.00|15/06/24"}));
}

// ---- Accounting causes ----------------------------------------------------------------

class CausaliContabiliTest : public ScadenzeTest {
 protected:
  // Adds three causes to the common data and prepares a blank journal entry. Cause 7 is left out
  // on purpose, since a later test needs a kind whose cause is not in the table.
  void SetUp() override {
    ScadenzeTest::SetUp();
    esegui("INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, NOTE, REGIVA, GESTPART, GESTRIT, SOGGETTO, NUMDOC, NUMPROT, AUTONUM) VALUES "
           "(1, 'FATTURA DI VENDITA', 'V', 'NOTA VENDITE', 1, 1, 0, 0, 1, 1, 0), "
           "(5, 'GIROCONTO', NULL, 'NOTA GIRO', 0, 0, 0, 0, 0, 0, 0), "
           "(12, 'UNA CAUSALE CON UNA DESCRIZIONE DI QUARANTA', NULL, 'NOTA DODICI', 0, 2, 1, 1, 0, 0, 1)");
    entry = std::make_unique<db::Recordset>();
    // LIMIT 0 brings the table's columns without a row, and AddNew then opens a new one in memory.
    // These tests read the entry's fields directly and never save it.
    entry->Open("SELECT * FROM contabpn.tbPNota24 LIMIT 0", cn);
    entry->AddNew();
    // The registration date must be there before a cause is applied, because a cause with a VAT
    // register copies it into DATAREGCMP.
    entry->SetValue("DATAREG", "150324");
  }
  std::unique_ptr<db::Recordset> causa(int n) {
    auto rs = std::make_unique<db::Recordset>();
    rs->OpenParams("SELECT * FROM contab.tbCaus WHERE NUMERO = $1", {n}, cn);
    return rs;
  }
  std::unique_ptr<db::Recordset> entry;
};

TEST_F(CausaliContabiliTest, ElabDatiCausCopiesTheCauseAsItsNumberWants) {
  // Cause 12 shows the conversions: its text is cut to 30 characters, and its GESTPART of 2
  // becomes GESTPART 1 with NOAPRCHIUD 2. In mode 1 the flags passed in win over the cause's own:
  // cause 1 holds GESTPART 1 and GESTRIT 0, yet the entry gets 0 and 1.
  struct Caso {
    const char* nome;
    int numero, modo, gestPart, gestRit;
    const char* nota;
    const char* attesaNota;
    QVariantMap attese;
  } casi[] = {
      {"a cause up to 9 never takes the cause's note", 5, 0, 0, 0, "", "",
       {{"CAUSALE", "GIROCONTO"}, {"GESTPART", 0}, {"NOAPRCHIUD", 0}}},
      {"above 9 it does when none is given", 12, 0, 0, 0, "", "NOTA DODICI",
       {{"CAUSALE", "UNA CAUSALE CON UNA DESCRIZION"}, {"GESTPART", 1}, {"GESTRIT", 1}, {"NOAPRCHIUD", 2}, {"NOPAGFATT", 1},
        {"AUTONUM", 1}, {"SOGGETTO", 1}}},
      {"a given note stays", 12, 0, 0, 0, "MIA", "MIA", {{"NOTE", "MIA"}}},
      {"mode 1 takes the party's flags", 1, 1, 0, 1, "", "", {{"GESTPART", 0}, {"GESTRIT", 1}, {"DATAREGCMP", "150324"}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto k = causa(c.numero);
    // The note goes in and comes out through the same variable, so it has to be a fresh copy for
    // each case. Cause 5 does have a note, NOTA GIRO, and it must still come back empty.
    QString nota = c.nota;
    Errore e;
    // The cases share one entry, so a cause has to overwrite whatever the one before it left
    // there.
    ASSERT_EQ(ElabDatiCaus(c.modo, *entry, *k, c.numero, QString(), nota, c.gestPart, c.gestRit, ditta(), e), 0);
    EXPECT_EQ(nota, QString(c.attesaNota));
    EXPECT_EQ(entry->Value("NUMCAUS").toInt(), c.numero);
    EXPECT_EQ(entry->Value("OPERATORE").toString(), QString("ROSSI"));
    EXPECT_EQ(entry->Value("NUMDOC").toString(), QString("0"));
    for (auto i = c.attese.constBegin(); i != c.attese.constEnd(); ++i)
      EXPECT_EQ(entry->Value(i.key()).toString(), i.value().toString()) << i.key().toStdString();
  }
  // A cause without a VAT register leaves the competence date empty.
  auto giro = causa(5);
  QString nota;
  Errore e;
  // The last case left 150324 in DATAREGCMP of this same entry, so the call has to clear the
  // field, not merely leave it alone.
  ElabDatiCaus(0, *entry, *giro, 5, QString(), nota, 0, 0, ditta(), e);
  EXPECT_TRUE(entry->Value("DATAREGCMP").isNull());
}

TEST_F(CausaliContabiliTest, GestCausCont0ListsTheKindsCause) {
  db::Recordset list;
  int messaggio = 0;
  Errore e;
  EXPECT_EQ(GestCausCont0("10", list, ditta(), messaggio, e), 0);
  EXPECT_EQ(list.Value("CAUSALE").toString(), QString("FATTURA DI VENDITA"));
  // Kind 14 leads to cause 7, which SetUp did not insert. That is a refusal with a message, unlike
  // a kind without any cause, which returns 0 and leaves the recordset closed.
  EXPECT_EQ(GestCausCont0("14", list, ditta(), messaggio, e), -1);  // cause 7 is not there
  EXPECT_EQ(messaggio, 380);
  db::Recordset none;
  EXPECT_EQ(GestCausCont0("5", none, ditta(), messaggio, e), 0);  // no kind: nothing to list
  EXPECT_FALSE(none.IsOpen());
}

// A registration printed in any official book refuses; so does one that cannot be read.
TEST_F(CausaliContabiliTest, VrfCntbRefusesWhatIsPrintedOrUnknown) {
  // The purchase has NUMDOC 0 and its number in FATTFORN, so looking for F-16 in NUMDOC would find
  // nothing and wrongly let it pass.
  esegui("INSERT INTO contabpn.tbPNota24 (NUMCAUS, NUMDOC, FATTFORN, NUMEROBIS, STAMPIVACEE) VALUES "
         "(1, '15', NULL, NULL, 0), (1, '16', NULL, NULL, 1), (2, '0', 'F-16', NULL, 1), (1, '17', NULL, 'B', 1)");
  struct Caso {
    const char* nome;
    int causa;
    const char* numero;
    // A Null suffix matches a registration with any suffix, so 17 is refused through its row B.
    // Suffix C finds no row, and a registration that is not there counts as not printed.
    QVariant bis;
    int atteso;
  } casi[] = {
      {"not printed", 1, "15", QVariant(), 0},
      {"printed in the EU register", 1, "16", QVariant(), -1},
      {"a purchase looks at the supplier's number", 2, "F-16", QVariant(), -1},
      {"no suffix given: any suffix", 1, "17", QVariant(), -1},
      {"its suffix", 1, "17", "B", -1},
      {"another suffix", 1, "17", "C", 0},
  };
  auto journal = connect("CONTABPN");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    db::Recordset marks;
    int messaggio = 0;
    Errore e;
    EXPECT_EQ(VrfCntb(*journal, marks, c.causa, c.numero, c.bis, ditta(), messaggio, e), c.atteso);
    EXPECT_EQ(messaggio, c.atteso ? 107 : 0);
    // A refusal for a printed registration is an answer, not a failure: it sets the message and
    // leaves the error empty.
    EXPECT_FALSE(e.presente());
  }
  // The year's journal cannot be read: refused, with the error.
  AnnoSfx = "23";
  // SetUp created the tables of year 24 only, so suffix 23 names a journal that does not exist.
  // Registration 15 passed above as not printed, so this refusal comes from the failed read alone.
  db::Recordset marks;
  int messaggio = 0;
  Errore e;
  EXPECT_EQ(VrfCntb(*journal, marks, 1, "15", QVariant(), ditta(), messaggio, e), -1);
  EXPECT_EQ(messaggio, 107);
  EXPECT_TRUE(e.presente());
  // The service user is never refused.
  UtService = true;
  // The year is still the unreadable 23 and registration 16 is a printed one, yet the answer is 0:
  // being the service user outweighs both reasons to refuse.
  EXPECT_EQ(VrfCntb(*journal, marks, 1, "16", QVariant(), ditta(), messaggio, e), 0);
}

// The cause of a document kind, as one table: the kind's fixed cause whatever the
// mode and the record say.
TEST_F(CausaliContabiliTest, GestCausContGivesTheKindsCause) {
  // Kind 36 depends on the side: 1 for C, 2 for F and 0 when none is given. Kind 38 has no fixed
  // number and takes the configured CnfAutoFattCod, so 40 gives 40 and 0 gives no cause. Blanks
  // around the code are ignored, and an unknown or empty code gives 0.
  struct Caso {
    const char* codice;
    const char* lato;
    int autoFatt;
    double attesa;
  } casi[] = {
      {"10", "", 0, 1},  {"12", "C", 0, 1}, {"37", "", 0, 1},  {"36", "C", 0, 1},   {"36", "F", 0, 2},  {"36", "", 0, 0},
      {"11", "F", 0, 2}, {"8", "F", 0, 2},  {"14", "C", 0, 7}, {"13", "C", 0, 8},   {"60", "", 0, 9},   {"33", "", 0, 33},
      {"16", "", 0, 34}, {"38", "F", 40, 40}, {"38", "F", 0, 0}, {"99", "C", 0, 0}, {" 10 ", "", 0, 1}, {"", "C", 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.codice) + "/" + c.lato);
    // The setting is global, so it is written for every case, before ditta() is called, and reset
    // after the loop.
    CnfAutoFattCod = c.autoFatt;
    EXPECT_EQ(GestCausCont(c.codice, c.lato, QString(), nullptr, ditta()), c.attesa);
  }
  // A header naming another cause, or a cause row chosen, changes nothing.
  CnfAutoFattCod = 0;
  auto header = std::make_unique<db::Recordset>();
  // The header names cause 5, while kind 13 must still give 8 under both modes.
  header->OpenRows({"NUMCAUS", "NUMERO"}, {23, 23}, {{5, 5}}, "tbMovAC24");
  EXPECT_EQ(GestCausCont("13", "C", "-", header.get(), ditta()), 8);
  EXPECT_EQ(GestCausCont("13", "C", "+", header.get(), ditta()), 8);
}

// A customer or supplier into a journal entry: its data, its currency's rate and
// decimals, its agents (customers only), the counter-account but on a credit note,
// the EU flag only with a nation, and the company's withholding for a party subject
// to it.
TEST_F(CausaliContabiliTest, ElabDatiPNCopiesThePartyIntoTheEntry) {
  // The party names its currency by the description, DOLLARO USA, not by the code USD. The rate
  // and the 3 decimals expected in the entry come from this row.
  esegui("INSERT INTO varie.tbValute (SIGLA, XXX, EXTRAEURO, DECIMALI) VALUES ('USD', 'DOLLARO USA', 1.0825, 3)");
  esegui("UPDATE anni.tbConf SET INTEGRAT = 4, RITACC = 20, RITIMP = 100, ENASARCO = 8.5, TIPOCAUSRIT = 'A'");
  const int agente = conta("INSERT INTO clienti.tbAgenti (NOMINATIVO) VALUES ('MARIO BIANCHI') RETURNING CODICE_AG");
  // The blanks around the counter-account are deliberate: the entry must receive it trimmed.
  esegui("UPDATE clienti.tbClienti SET CODICE_PAG = 90, ALIQCOD = 22, PERC_IVA = 22, PERC_IND = 0, VALUTA = 'DOLLARO USA', "
         "CODICE_AG = $2, ESTERO = 1, GESTPART = 1, FLAG8 = 1, PA = 1, AUTOFATT = 0, PCPART = ' 401002 ', ISO = 'DE', CEE = 1, "
         "CODCAUSRIT = 'Z' WHERE CODICE = $1",
         {cliente, agente});
  // CEE is set here but the nation is empty, so the entry's CEE must come out 0. The missing
  // currency gives rate 1 and 2 decimals.
  esegui("UPDATE clienti.tbFornitori SET CODICE_PAG = 90, VALUTA = NULL, AUTOFATT = 1, RITENUTA = 1, ISO = '', CEE = 1, "
         "PCPART = '601001' WHERE CODICE = $1",
         {fornitore});
  struct Caso {
    const char* nome;
    const char* lato;
    int notaCredito;
    QVariantMap attese;
  } casi[] = {
      {"a customer of the EU in dollars", "C", 0,
       {{"CODICE_CF", cliente}, {"NOMINATIVO", "OFFICINE ROSSETTI SRL"}, {"CODICE_PAG", 90}, {"ALIQCOD", 22}, {"CAMBIO", 1.0825},
        {"NUMDEC", 3}, {"CODICE_AG", agente}, {"ESTERO", 1}, {"GESTPART", 1}, {"FLAG8", 1}, {"PA", 1}, {"GESTRIT", 0},
        {"PCPART", "401002"}, {"CEE", 1}, {"CODCAUSINT", 1}, {"CODCAUSRIT", "Z"}, {"RITACC", QVariant()}}},
      {"a customer's credit note takes no counter-account", "C", 1, {{"PCPART", ""}, {"CEE", 1}}},
      {"a supplier without a nation, subject to withholding", "F", 0,
       {{"CODICE_CF", fornitore}, {"NOMINATIVO", "ACCIAI DEL NORD SPA"}, {"CAMBIO", 1}, {"NUMDEC", 2}, {"CODICE_AG", QVariant()},
        {"FLAG5", 1}, {"GESTRIT", 1}, {"PCPART", "601001"}, {"CEE", 0}, {"CODCAUSINT", 0}, {"INTEGRAT", 4}, {"RITACC", 20},
        {"RITIMP", 100}, {"ENASARCO", 8.5}, {"TIPOCAUSRIT", "A"}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const bool cliente_ = c.lato == QString("C");
    auto party = std::make_unique<db::Recordset>();
    party->OpenParams(cliente_ ? "SELECT * FROM clienti.tbClienti WHERE CODICE = $1" : "SELECT * FROM clienti.tbFornitori WHERE CODICE = $1",
                      {cliente_ ? cliente : fornitore}, cn);
    auto e = std::make_unique<db::Recordset>();
    e->Open("SELECT * FROM contabpn.tbPNota24 LIMIT 0", cn);
    e->AddNew();
    // The credit note flag is read from the entry itself, so it has to be set before the party is
    // copied; set later, the counter-account would already be in.
    e->SetValue("NOTACRED", c.notaCredito);
    Errore errore;
    ASSERT_EQ(ElabDatiPN(c.lato, *e, *party, info("VARIE"), ditta(), errore), 0) << errore.errore.description().toStdString();
    for (auto i = c.attese.constBegin(); i != c.attese.constEnd(); ++i) {
      SCOPED_TRACE(i.key().toStdString());
      const QVariant v = e->Value(i.key());
      // Null is checked first and apart, because a Null read as a double gives 0 and would pass
      // for a stored zero.
      if (i.value().isNull()) {
        EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
      } else if (i.value().typeId() == QMetaType::QString) {
        EXPECT_EQ(v.toString(), i.value().toString());
      } else {
        EXPECT_DOUBLE_EQ(v.toDouble(), i.value().toDouble());
      }
    }
  }
  // A currency that cannot be read stops the copy there, with its error.
  auto party = std::make_unique<db::Recordset>();
  party->OpenParams("SELECT * FROM clienti.tbClienti WHERE CODICE = $1", {cliente}, cn);
  auto e = std::make_unique<db::Recordset>();
  e->Open("SELECT * FROM contabpn.tbPNota24 LIMIT 0", cn);
  e->AddNew();
  Errore errore;
  // The customer has a foreign currency, so its rate must be looked up, and the connection given
  // here does not lead to the currency table.
  EXPECT_EQ(ElabDatiPN("C", *e, *party, info("ARTICOLI"), ditta(), errore), -1);
  EXPECT_TRUE(errore.presente());
  // The copy is not undone on failure: the party's code, written before the currency, stays, while
  // the agent, which comes after it, is still Null. A caller must drop the entry when it gets -1.
  EXPECT_EQ(e->Value("CODICE_CF").toInt(), cliente);
  EXPECT_TRUE(e->Value("CODICE_AG").isNull());
}

// The withholding settings: each one the source holds goes into the entry, a Null one
// leaves the entry's value; without a source, the company's own.
TEST_F(CausaliContabiliTest, ElabRitenutaCopiesOnlyWhatTheSourceHolds) {
  // These two are the fields the source leaves Null, so 15 and 2 must survive the copy.
  entry->SetValue("RITACC", 15);
  entry->SetValue("ENASARCO", 2);
  auto source = std::make_unique<db::Recordset>();
  source->OpenRows({"INTEGRAT", "RITACC", "RITIMP", "ENASARCO", "TIPOCAUSRIT"}, {701, 701, 701, 701, 25},
                   {{4, QVariant(), 100, QVariant(), "B"}}, "tbConf");
  Errore e;
  ASSERT_EQ(ElabRitenuta(*entry, source.get(), ditta(), e), 0);
  EXPECT_DOUBLE_EQ(entry->Value("INTEGRAT").toDouble(), 4);
  EXPECT_DOUBLE_EQ(entry->Value("RITACC").toDouble(), 15);
  EXPECT_DOUBLE_EQ(entry->Value("RITIMP").toDouble(), 100);
  EXPECT_DOUBLE_EQ(entry->Value("ENASARCO").toDouble(), 2);
  EXPECT_EQ(entry->Value("TIPOCAUSRIT").toString(), QString("B"));
  // The company's settings, its withholding rate left Null.
  esegui("UPDATE anni.tbConf SET INTEGRAT = 0, RITACC = NULL, RITIMP = 50, ENASARCO = 1.5, TIPOCAUSRIT = NULL");
  ASSERT_EQ(ElabRitenuta(*entry, nullptr, ditta(), e), 0);
  // Zero is a value and replaces the 4 from before; only Null leaves the entry as it was, as with
  // RITACC at 15 and TIPOCAUSRIT at B.
  EXPECT_DOUBLE_EQ(entry->Value("INTEGRAT").toDouble(), 0);
  EXPECT_DOUBLE_EQ(entry->Value("RITACC").toDouble(), 15);
  EXPECT_DOUBLE_EQ(entry->Value("RITIMP").toDouble(), 50);
  EXPECT_DOUBLE_EQ(entry->Value("ENASARCO").toDouble(), 1.5);
  EXPECT_EQ(entry->Value("TIPOCAUSRIT").toString(), QString("B"));
  EXPECT_FALSE(e.presente());
}

TEST_F(CausaliContabiliTest, VrfRigaPNWantsTheAmountOfItsSide) {
  // The registration number is given because the refusal text has to end with it.
  auto head = std::make_unique<db::Recordset>();
  head->OpenRows({"NUMREG"}, {23}, {{57}}, "tbPNota24");
  // Side D needs IMPORTO and side A needs IMPORTO1; an amount on the other side does not count.
  // Without a side the row is refused even with both amounts filled.
  struct Caso {
    QVariant lato, dare, avere;
    int atteso;
  } casi[] = {{QVariant(), 1, 1, -1}, {"D", QVariant(), 1, -1}, {"A", 1, QVariant(), -1}, {"D", 1, QVariant(), 0}, {"A", QVariant(), 1, 0}};
  for (const Caso& c : casi) {
    auto row = std::make_unique<db::Recordset>();
    row->OpenRows({"DAREAVERE", "IMPORTO", "IMPORTO1"}, {25, 701, 701}, {{c.lato, c.dare, c.avere}}, "tbPNotaa24");
    QString testo;
    EXPECT_EQ(VrfRigaPN(ContestoDaGlobali(), *head, *row, testo), c.atteso);
    if (c.atteso) {
      EXPECT_TRUE(testo.endsWith("57)!")) << testo.toStdString();
    }
  }
}

}  // namespace
}  // namespace morvo::test
