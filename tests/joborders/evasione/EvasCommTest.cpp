// The fulfilment of job orders and production quotes: the targets by source and
// option, a job order into its sales invoice with its notes, rows, stock and trail,
// the cases of the head, notes and field notes, and the one transaction: a failure
// after the rows, a row another workstation holds, two runs into one series.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "joborders/engine/MdEvasComm.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

// Fixture for runs against year 24. commessa() writes a job order and returns its key, richiesta()
// wraps that key in a request, evadi() runs it, and the test then reads the tables back through
// valore(), conta() and righe(). A test changes the request between those steps to reach its case.
class EvasCommTest : public GenerazioneTest {
 protected:
  void SetUp() override {
    // The base has to run first, since the insert below needs its database. Cause 25 is the one
    // the heads written by commessa() carry; a row already there is kept.
    GenerazioneTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (25, 'ORDINE CLIENTE', 'X', 'C') "
           "ON CONFLICT (CODICE_CAUS) DO NOTHING");
  }
  void TearDown() override {
    // Both settings are process-wide and some tests change them. They are put back here, not at
    // the end of those tests, because a failed ASSERT leaves the test body early and the next test
    // would inherit them.
    CnfNumeroBis.clear();
    CnfPNota = false;
    GenerazioneTest::TearDown();
  }
  // A row of `table` with the columns given; its NUMERO_DOC.
  int inserisci(const QString& table, const QVariantMap& colonne) {
    // Names, marks and values grow in the same loop, so mark $n stands for the n-th value. The map
    // gives its keys sorted: DATA and CODICE_CF become (CODICE_CF, DATA) with ($1, $2). An empty
    // map would make invalid SQL.
    QStringList names, marks;
    QVariantList values;
    for (auto i = colonne.constBegin(); i != colonne.constEnd(); ++i) {
      names << i.key();
      values << i.value();
      marks << QString("$%1").arg(values.size());
    }
    // The table and column names go into the statement as plain text, so they must come from
    // literals of the tests; the values are bound. The table must have a NUMERO_DOC column. For a
    // row table the result is just the key passed in.
    return valore(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(table, names.join(", "), marks.join(", ")), values).toInt();
  }
  // A job order of customer 40 with the notes given: three article rows (2, 3 and 4
  // pieces of stock committed to it) and a working row.
  int commessa(const QString& note, QVector<long>* articoli = nullptr, const QVariantMap& testa = {}) {
    // The counter runs on across the tests of the process, so the job order's own NUMERO depends
    // on which tests ran before. Use the returned key in checks, not this number.
    static int n = 0;
    QVariantMap t{{"NUMERO", ++n},      {"DATA", "100324"},        {"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"},   {"CLFR_CAUS", "C"},
                  {"CODICE_CF", 40},    {"NOMIN_CF", "ROSSI SPA"}, {"RICARSCON", 0},    {"CODICE_PAG", 3},    {"ANNOTAZ1", note},
                  {"PERC_IVA", 22},     {"ALIQCOD", 22},           {"PREVENTIVO", 500}, {"ANNOTAZ", "Aperta-"}};
    // The caller's columns replace the defaults of the same name and add the others; an invalid
    // QVariant stores a null, as the entry checks do with NOMIN_CF.
    for (auto i = testa.constBegin(); i != testa.constEnd(); ++i) t.insert(i.key(), i.value());
    const int job = inserisci("commesse.tbCom24", t);
    const double q[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
      // The code holds the job order's key, so several job orders in one test get articles of
      // their own and their stock figures do not mix.
      const QString codice = QString("EC%1-%2").arg(job).arg(i);
      const long a = impegnato(codice, job, q[i]);
      if (articoli) articoli->append(a);
      // NUMERO ties the row to its article. At 10 a piece the three rows are worth 20, 30 and 40,
      // so 90 together; with the working row's 80 the rows make 170, while the head's estimate is
      // 500. The gap shows which of the two a document was valued from.
      inserisci("commesse.tbComm24", {{"NUMERO_DOC", job}, {"NUMERO", qlonglong(a)}, {"CODICE", codice}, {"TIPO", "A"}, {"DESCRIZION", "PEZZO"},
                                      {"UNITA_MIS1", "PZ."}, {"QUANTITA", q[i]}, {"QUANTITA1", q[i]}, {"QUANTITA2", q[i]}, {"PREZZ_ACQU", 6},
                                      {"PREZZ_VEND", 10 * q[i]}, {"PREZZ_SCONT", 10}, {"CODICE_IVA", 22}, {"VALUTA", 1}});
    }
    // NUMERO 0 means no article behind the row, so no stock is tied to it: 2 at 40 gives 80.
    inserisci("commesse.tbComm24", {{"NUMERO_DOC", job}, {"NUMERO", 0}, {"TIPO", "L"}, {"DESCRIZION", "MONTAGGIO"}, {"QUANTITA", 2},
                                    {"QUANTITA1", 2}, {"PREZZ_ACQU", 40}, {"PREZZ_VEND", 80}, {"PREZZ_SCONT", 40}, {"CODICE_IVA", 22},
                                    {"VALUTA", 1}});
    return job;
  }
  // The default request takes both notes and rows into a new document dated 15 March 2024. No
  // posting function is set, so a test that turns CnfPNota on must also set r.posta for the
  // documents that are posted.
  RichiestaEvasComm richiesta(int job, int opzione = 2) const {
    RichiestaEvasComm r;
    r.numeroDoc = job;
    r.chiamante = "Gestione Commesse";
    r.opzione = opzione;
    r.data = "150324";
    r.note = true;
    r.righe = true;
    // The states that count as closed: a job order whose EVASO is one of these is refused with
    // 664, as the entry checks show.
    r.chiusi = QStringList{"Chiusa", "Annullata"};
    return r;
  }
  int evadi(const RichiestaEvasComm& r, EsitoEvasComm& out) {
    // The connection is held just for the run and released on return, so a test calling this twice
    // does not carry an open connection from one run to the next.
    std::unique_ptr<db::Connection> cn = connect(articoli);
    return EvasComm(*cn, ditta(), r, out);
  }
  static QString esito(const EsitoEvasComm& out) {
    // Text for a failed assertion: the notices, the database error and the section it arose in.
    return out.avvisi.join(" ") + " " + out.errore.errore.description() + " " + out.errore.sezione;
  }
  // The rows of a target: "DESCRIZION/QUANTITA" in their order.
  QString righe(const QString& table, qlonglong doc) const {
    // concat_ws skips nulls and gives an empty string when nothing is left, so a row without
    // quantity shows its text alone and the separator row still appears, as in "NOTA |  |
    // PEZZO/2". The float8 cast prints 2 instead of 2.00. A document without rows gives an empty
    // string.
    return valore(QString("SELECT string_agg(concat_ws('/', DESCRIZION, QUANTITA::float8), ' | ' ORDER BY SQZ) FROM %1 WHERE NUMERO_DOC = $1").arg(table),
                  {doc})
        .toString();
  }
};

// Checks the mapping by itself, with no document written. The year is passed in as a suffix, and
// the series comes between it and the table's name: series "02" with year "24" gives tbMov0224,
// while series "1" gives the same table as no series.
TEST_F(EvasCommTest, TheTargetsOfEachSourceAndOption) {
  struct Caso {
    bool preventivo;
    int opzione;
    const char *serie, *catalogo, *tabella, *codice;
    int fiscale, contabile;
    const char* scadenze;
    int etichetta;
    bool disponibile;
  };
  // The first column tells a production quote (true) from a job order (false). For a quote,
  // options 1 and 3 share one target, and so do 2 and 4.
  const Caso casi[] = {
      {false, 1, "", "BOLLE", "tbMov24", "12", 5, 0, "", 946, true},
      {false, 1, "02", "BOLLE", "tbMov0224", "12", 5, 0, "", 946, true},
      {false, 1, "1", "BOLLE", "tbMov24", "12", 5, 0, "", 946, true},
      {false, 2, "", "FATTURE", "tbMovFV24", "10", 5, 1, "10", 1283, true},
      {false, 3, "", "MOVIMENT", "tbMov24", "2", 0, 0, "", 1328, true},
      {false, 4, "", "FATTURE", "tbMovAC24", "13", 5, 8, "13", 1284, true},
      {false, 5, "", "FATTURE", "tbMovRF24", "33", 5, 33, "33", 1329, true},
      // the pro-forma: the shared catalog's one pair, whatever the series or year
      {false, 6, "", "DOCTRANSF", "tbMov", "37", 0, 0, "36", 1368, true},
      {false, 6, "02", "DOCTRANSF", "tbMov", "37", 0, 0, "36", 1368, true},
      {false, 7, "", "FATTURE", "tbMovSC24", "60", 0, 0, "", 0, true},
      {false, 8, "", "FATTURE", "tbMovRI24", "16", 5, 34, "34", 1285, true},
      // only a delivery note has series
      {false, 8, "02", "FATTURE", "tbMovRI24", "16", 5, 34, "34", 1285, true},
      {true, 1, "", "COMMESSE", "tbCom24", "3000", 0, 0, "", 1318, true},
      {true, 2, "", "MOVIMENT", "tbMovOC", "6", 0, 0, "", 1326, true},
      {true, 3, "", "COMMESSE", "tbCom24", "3000", 0, 0, "", 1318, true},
      {true, 4, "", "MOVIMENT", "tbMovOC", "6", 0, 0, "", 1326, true},
  };
  for (const Caso& c : casi) {
    const DestinazioneComm d = DestinazioneEvasComm(c.preventivo, c.opzione, c.serie, "24");
    // Names the failing case in the output: "0/1/02" is a job order, option 1, series 02.
    const std::string caso = std::to_string(c.preventivo) + "/" + std::to_string(c.opzione) + "/" + c.serie;
    EXPECT_EQ(d.catalogo, QString(c.catalogo)) << caso;
    // Table names are compared without regard to case.
    EXPECT_EQ(d.tabella.toLower(), QString(c.tabella).toLower()) << caso;
    EXPECT_EQ(d.codice, QString(c.codice)) << caso;
    EXPECT_EQ(d.causaFiscale, c.fiscale) << caso;
    EXPECT_EQ(d.causaContabile, c.contabile) << caso;
    EXPECT_EQ(d.scadenze, QString(c.scadenze)) << caso;
    EXPECT_EQ(d.etichetta, c.etichetta) << caso;
    EXPECT_EQ(d.disponibile, c.disponibile) << caso;
  }
  // A quote has no option 5; kind 0 is how the function reports that there is no target.
  EXPECT_EQ(DestinazioneEvasComm(true, 5, "", "24").kind, 0);
  // Year 25 gives the same name as year 24 above: the pro-forma's table carries no year.
  EXPECT_EQ(DestinazioneEvasComm(false, 6, "", "25").tabella, "tbMov");
}

// The invoice receipt, the pro-forma and the tax receipt, made end to end with the
// journal posting on: which are posted and with which cause, which get instalments,
// which move stock and close the job order.
TEST_F(EvasCommTest, TheReceiptsAndTheProForma) {
  // Payment code 3 is the one in the job orders' heads. Its three instalments are what fills
  // SCADTOT1 to SCADTOT3 further down.
  esegui("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE) "
         "VALUES (3, 'RI.BA. 30-60-90', 3, 1, 30, 1, 30, '1', 0) ON CONFLICT DO NOTHING");
  // With posting on, a document that needs a registration is refused if the request has no posting
  // function, so the requests below set one.
  CnfPNota = true;
  struct Caso {
    int opzione;
    const char *testa, *righe;
    const char* posture;  // "phase/cause" of every posting call
    bool rate, magazzino, evasa;
    int etichetta;
  };
  // A posted receipt calls the journal twice with the same cause, in phase 0 and then in phase 1.
  // The invoice receipt gets instalments and the tax receipt does not. The pro-forma makes no
  // call, moves no stock and leaves the job order open.
  const Caso casi[] = {
      {5, "fatture.tbMovRF24", "fatture.tbMovvRF24", "0/33 1/33", true, true, true, 1329},
      {8, "fatture.tbMovRI24", "fatture.tbMovvRI24", "0/34 1/34", false, true, true, 1285},
      {6, "doctransf.tbMov", "doctransf.tbMovv", "", false, false, false, 1368},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.opzione);
    QVector<long> art;
    // A new job order for every case brings articles with full stock, and every case writes to a
    // table still empty, hence number 1 each time.
    const int job = commessa("NOTA", &art);
    RichiestaEvasComm r = richiesta(job, c.opzione);
    // One day later than the document date, so the DATAREG check can tell which of the two dates
    // was stored.
    r.dataReg = "160324";
    r.corrispettivo = true;
    QStringList posture;
    // Stands in for the journal: it records phase and cause in call order and accepts by returning
    // 0. Another value refuses the document.
    r.posta = [&](PostaEvas& p) {
      posture << QString("%1/%2").arg(p.fase).arg(p.causale);
      return 0;
    };
    EsitoEvasComm out;
    ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
    EXPECT_EQ(out.numero, 1);
    EXPECT_EQ(posture.join(" "), QString(c.posture));
    EXPECT_TRUE(righe(c.righe, out.numeroDoc).startsWith("NOTA |  | PEZZO/2 | PEZZO/3 | PEZZO/4")) << righe(c.righe, out.numeroDoc).toStdString();
    const db::Result t = admin->execute(QString("SELECT TOTXXX + TOTIVA, COALESCE(SCADTOT1, 0) + COALESCE(SCADTOT2, 0) + COALESCE(SCADTOT3, 0), "
                                                "TIPO_CAUS, CLFR_CAUS, DATAREG, COALESCE(NUMEROBIS, '') FROM %1 WHERE NUMERO_DOC = $1")
                                            .arg(c.testa),
                                        {out.numeroDoc});
    ASSERT_EQ(t.rows(), 1);
    EXPECT_GT(t.value(0, 0).toDouble(), 0);
    // The instalments must add up to the total with VAT, to within half a cent, or be absent
    // altogether.
    if (c.rate) EXPECT_NEAR(t.value(0, 1).toDouble(), t.value(0, 0).toDouble(), 0.005);
    else EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), 0);
    // The job order's head carries X and C; the document gets the sales pair S and C instead.
    EXPECT_EQ(t.text(0, 2) + t.text(0, 3), "SC");
    // a receipt takes the registration date, the pro-forma none
    EXPECT_EQ(t.text(0, 4), c.opzione == 6 ? QString() : QString("160324"));
    // The first article starts at 25 pieces and its row takes 2, leaving 23; the pro-forma leaves
    // the 25.
    EXPECT_DOUBLE_EQ(giacenza(art[0]).q, c.magazzino ? 23 : 25);
    EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toInt(), c.evasa ? 1 : 0);
    // Four marked rows are the three articles and the working row: the whole job order is
    // fulfilled together.
    EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 AND COALESCE(RUN, 0) <> 0", {job}), c.evasa ? 4 : 0);
    // The trail is added after the old text: the document's label, its number, message 1101 and
    // the date, 150324 written as 15-03-24. The pro-forma leaves one too, although the job order
    // stays open.
    EXPECT_EQ(valore("SELECT ANNOTAZ FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toString(),
              "Aperta-" + DizionMsg(c.etichetta) + "1 " + DizionMsg(1101) + " 15-03-24-");
  }
  // The tax receipt is the one case whose stored flag is read back, showing that corrispettivo
  // reached the head.
  EXPECT_EQ(valore("SELECT CORRISPETT FROM fatture.tbMovRI24").toInt(), 1);
  // the job order the pro-forma left open is fulfilled again, into its invoice receipt
  const int proforma = valore("SELECT NUMERO_DOC FROM commesse.tbCom24 WHERE COALESCE(RUNDOC, 0) = 0 ORDER BY NUMERO_DOC DESC LIMIT 1").toInt();
  RichiestaEvasComm r = richiesta(proforma, 5);
  r.posta = [](PostaEvas&) { return 0; };
  EsitoEvasComm out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  // The first case already took number 1 in the invoice receipts.
  EXPECT_EQ(out.numero, 2);
  EXPECT_EQ(valore("SELECT RUNDOC FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {proforma}).toInt(), 1);
}

// Rows added to an existing receipt or pro-forma by its number: the suffix given must
// match, except for a till receipt, which has none.
TEST_F(EvasCommTest, AppendingByNumber) {
  // bisSalvato is the suffix stored in the existing document, bisDato the one typed in the
  // request, and messaggio the refusal expected, with 0 for a run that succeeds.
  struct Caso {
    int opzione;
    const char *testa, *righe;
    QVariant bisSalvato;
    const char* bisDato;
    int messaggio;
  };
  const Caso casi[] = {
      {8, "fatture.tbMovRI24", "fatture.tbMovvRI24", "A", "A", 0},
      {8, "fatture.tbMovRI24", "fatture.tbMovvRI24", "A", "", 666},
      {5, "fatture.tbMovRF24", "fatture.tbMovvRF24", QVariant(), "", 0},
      {6, "doctransf.tbMov", "doctransf.tbMovv", QVariant(), "", 0},
      {7, "fatture.tbMovSC24", "fatture.tbMovvSC24", QVariant(), "A", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.opzione) + "/" + c.bisDato);
    // Two cases share a table, so it is emptied before each case; otherwise two documents numbered
    // 15 would be there and the count of one head below would fail.
    esegui(QString("DELETE FROM %1").arg(c.righe));
    esegui(QString("DELETE FROM %1").arg(c.testa));
    // The customer is 40, the same as the job order's. This matters because a target of another
    // customer is refused with 666 too, which would hide what the suffix does.
    const int esistente = inserisci(c.testa, {{"NUMERO", 15}, {"NUMEROBIS", c.bisSalvato}, {"DATA", "140324"}, {"CODICE_CF", 40},
                                              {"NOMIN_CF", "ROSSI SPA"}, {"CODICE_PAG", 3}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "S"},
                                              {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
    const int job = commessa("N");
    RichiestaEvasComm r = richiesta(job, c.opzione);
    r.esistente = true;
    r.numeroEsistente = 15;
    r.bisEsistente = c.bisDato;
    EsitoEvasComm out;
    EXPECT_EQ(evadi(r, out), c.messaggio ? -1 : 0) << esito(out).toStdString();
    EXPECT_EQ(out.rifiuto, c.messaggio);
    // One head before and one after: rows are added to document 15 and no new head is made,
    // whether the run is accepted or refused.
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1").arg(c.testa)), 1);
    // Both sides are truth values: the existing document has rows exactly when no refusal is
    // expected.
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO_DOC = $1").arg(c.righe), {esistente}) > 0, c.messaggio == 0);
    if (c.messaggio == 0) EXPECT_EQ(out.numero, 15);
  }
}

// Another company's job order is fulfilled in that company's tables: a job order of the
// same key in the first company is left alone.
TEST_F(EvasCommTest, AnotherCompanysJobOrder) {
  // The second company gets its own set of tables, with 002 in the schema names, and its own year
  // 24.
  schema::CreateCompany(*admin, "002");
  schema::CreateYear(*admin, "002", "24");
  const int job = commessa("N");
  // The same NUMERO_DOC is forced into the second company, so a run that looked in the wrong
  // tables would still find a job order and the error would show in the customer's name and the
  // notes.
  esegui("INSERT INTO commesse002.tbCom24 (NUMERO_DOC, NUMERO, DATA, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, NOMIN_CF, RICARSCON, "
         "CODICE_PAG, ANNOTAZ1, PERC_IVA, ALIQCOD, PREVENTIVO) VALUES ($1, 1, '100324', 25, 'X', 'C', 0, 'BIANCHI SRL', 0, 3, "
         "'NOTA DELLA SECONDA', 22, 22, 100)",
         {job});
  esegui("INSERT INTO commesse002.tbComm24 (NUMERO_DOC, NUMERO, TIPO, DESCRIZION, QUANTITA, QUANTITA1, PREZZ_VEND, VALUTA) "
         "VALUES ($1, 0, 'L', 'MONTAGGIO', 1, 1, 50, 1)",
         {job});
  // PathDitta is global and is the one thing changed to select company 002. The old value is kept
  // to be put back.
  const QString prima = PathDitta;
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA002\\");
  RichiestaEvasComm r = richiesta(job, 3);
  // Without rows the notes carry the value, so the document has the single row "NOTA DELLA
  // SECONDA/1".
  r.righe = false;
  EsitoEvasComm out;
  double qta = 0;
  // The results are stored here and checked after PathDitta is restored. An ASSERT failing in
  // between would leave the second company selected for the tests that follow.
  int controllo = -1, fatto = -1;
  {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    controllo = ControlloEvasComm(*cn, ditta(), r, qta);
    fatto = EvasComm(*cn, ditta(), r, out);
  }
  // Restored before the first assertion, and after the connection opened for the second company
  // has gone out of scope.
  PathDitta = prima;
  EXPECT_EQ(controllo, 0);
  ASSERT_EQ(fatto, 0) << esito(out).toStdString();
  EXPECT_EQ(valore("SELECT NOMIN_CF FROM moviment002.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString(), "BIANCHI SRL");
  EXPECT_EQ(righe("moviment002.tbMovv24", out.numeroDoc), "NOTA DELLA SECONDA/1");
  // The same document table in the first company must stay empty.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(valore("SELECT RUNDOC FROM commesse002.tbCom24 WHERE NUMERO_DOC = $1", {job}).toInt(), 1);
  EXPECT_EQ(valore("SELECT concat_ws('/', COALESCE(RUNDOC, 0), ANNOTAZ) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toString(), "0/Aperta-");
}

// The company's withholding goes into an invoice, an invoice receipt and a pro-forma,
// not into a tax receipt; the receipt's instalments are net of it.
TEST_F(EvasCommTest, TheCompanysWithholding) {
  esegui("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE) "
         "VALUES (3, 'RI.BA. 30-60-90', 3, 1, 30, 1, 30, '1', 0) ON CONFLICT DO NOTHING");
  // An UPDATE on an empty table succeeds without changing anything; this stops the test there
  // instead of letting it fail later for a less clear reason.
  ASSERT_GT(conta("SELECT count(*) FROM anni.tbConf"), 0);
  // Withholding of 20 percent on the whole (100 percent) taxable amount.
  esegui("UPDATE anni.tbConf SET RITIMP = 100, RITACC = 20");
  // a customer subject to withholding
  esegui("INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO, RITENUTA) VALUES (40, 'ROSSI SPA', 1) "
         "ON CONFLICT (CODICE) DO UPDATE SET RITENUTA = 1");
  CnfPNota = true;
  struct Caso {
    int opzione;
    const char* testa;
    double ritacc;
  };
  for (const Caso& c : {Caso{2, "fatture.tbMovFV24", 20}, Caso{5, "fatture.tbMovRF24", 20}, Caso{6, "doctransf.tbMov", 20},
                        Caso{8, "fatture.tbMovRI24", 0}}) {
    SCOPED_TRACE(c.opzione);
    RichiestaEvasComm r = richiesta(commessa("N"), c.opzione);
    // Posting is on, so the requests need a function that accepts; the registration itself is not
    // examined here.
    r.posta = [](PostaEvas&) { return 0; };
    EsitoEvasComm out;
    ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
    const db::Result t = admin->execute(QString("SELECT COALESCE(RITACC, 0), TOTXXX, TOTIVA, COALESCE(SCADTOT1, 0) + COALESCE(SCADTOT2, 0) + "
                                                "COALESCE(SCADTOT3, 0) FROM %1 WHERE NUMERO_DOC = $1")
                                            .arg(c.testa),
                                        {out.numeroDoc});
    ASSERT_EQ(t.rows(), 1);
    EXPECT_DOUBLE_EQ(t.value(0, 0).toDouble(), c.ritacc);
    // Withholding reduces the taxable amount and leaves the VAT whole: 100 plus 22 of VAT gives
    // instalments of 100 * 0.8 + 22 = 102.
    if (c.opzione == 5) EXPECT_NEAR(t.value(0, 3).toDouble(), t.value(0, 1).toDouble() * 0.8 + t.value(0, 2).toDouble(), 0.02);
  }
}

// A receipt whose registration the journal refuses leaves nothing: no head, rows,
// stock, marks, trail or instalments, and its number free.
TEST_F(EvasCommTest, ARefusedRegistrationTakesTheReceiptBackWhole) {
  esegui("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE) "
         "VALUES (3, 'RI.BA. 30-60-90', 3, 1, 30, 1, 30, '1', 0) ON CONFLICT DO NOTHING");
  CnfPNota = true;
  for (int opzione : {5, 8}) {
    SCOPED_TRACE(opzione);
    const QString testa = opzione == 5 ? "fatture.tbMovRF24" : "fatture.tbMovRI24";
    const QString righeTab = opzione == 5 ? "fatture.tbMovvRF24" : "fatture.tbMovvRI24";
    QVector<long> art;
    // The articles are collected so their stock can be compared with the starting 25 after the
    // refused run.
    const int job = commessa("NOTA", &art);
    RichiestaEvasComm r = richiesta(job, opzione);
    // the rebuild after the rows and the instalments refuses
    r.posta = [](PostaEvas& p) { return p.fase == 1 ? 9502 : 0; };
    EsitoEvasComm out;
    EXPECT_EQ(evadi(r, out), -1);
    EXPECT_EQ(out.rifiuto, 9502);
    // The refusal comes in phase 1, when head and rows have already been written, so empty tables
    // here show that the transaction was undone as a whole.
    EXPECT_EQ(conta("SELECT count(*) FROM " + testa), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM " + righeTab), 0);
    EXPECT_DOUBLE_EQ(giacenza(art[0]).q, 25);
    EXPECT_EQ(valore("SELECT concat_ws('/', COALESCE(RUNDOC, 0), ANNOTAZ) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toString(), "0/Aperta-");
    EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 AND COALESCE(RUN, 0) <> 0", {job}), 0);
    // The same request is repeated with a journal that accepts. It succeeds because the job order
    // was left open, and it gets number 1 because the refused run used up none.
    r.posta = [](PostaEvas&) { return 0; };
    ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
    EXPECT_EQ(out.numero, 1);
  }
}

// ControlloEvasComm returns the message number itself, 0 meaning that the fulfilment may go on.
// When several conditions hold, the order of the checks decides which message comes out.
TEST_F(EvasCommTest, TheEntryChecks) {
  struct Caso {
    const char* nome;
    QVariantMap testa;
    int messaggio;
  };
  const Caso casi[] = {
      {"aperta", {}, 0},
      {"evasa", {{"RUNDOC", 1}}, 664},
      {"chiusa", {{"EVASO", "Chiusa"}}, 664},
      // no customer name is told before a closed job order
      {"evasa senza cliente", {{"RUNDOC", 1}, {"NOMIN_CF", QVariant()}}, 89},
      {"nome vuoto", {{"NOMIN_CF", "  "}}, 89},
      {"senza pagamento", {{"CODICE_PAG", 0}}, 208},
  };
  std::unique_ptr<db::Connection> cn = connect(articoli);
  for (const Caso& c : casi) {
    RichiestaEvasComm r = richiesta(commessa("N", nullptr, c.testa));
    double qta = -1;
    EXPECT_EQ(ControlloEvasComm(*cn, ditta(), r, qta), c.messaggio) << c.nome;
  }
  RichiestaEvasComm r = richiesta(999999);
  double qta = 0;
  // A key with no job order behind it gives message 5.
  EXPECT_EQ(ControlloEvasComm(*cn, ditta(), r, qta), 5);
  // The last argument is an output: it receives the job order's QTAPROD, here 4.
  r = richiesta(commessa("N", nullptr, {{"QTAPROD", 4}}));
  EXPECT_EQ(ControlloEvasComm(*cn, ditta(), r, qta), 0);
  EXPECT_DOUBLE_EQ(qta, 4);
}

TEST_F(EvasCommTest, AJobOrderBecomesItsSalesInvoiceWithNotesRowsStockAndTrail) {
  QVector<long> art;
  const int job = commessa("PRIMA RIGA DELLE NOTE\nSECONDA RIGA", &art);
  EsitoEvasComm out;
  // The notes have two lines, and each becomes a text row of its own ahead of the job order's
  // rows.
  ASSERT_EQ(evadi(richiesta(job), out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 1);
  // two text rows, the separator, then the job order's rows (the working row at its price)
  const QString r = righe("fatture.tbMovvFV24", out.numeroDoc);
  EXPECT_TRUE(r.startsWith("PRIMA RIGA DELLE NOTE | SECONDA RIGA |  | PEZZO/2 | PEZZO/3 | PEZZO/4 | MONTAGGIO/2")) << r.toStdString();
  // the stock went down by what the rows took
  EXPECT_DOUBLE_EQ(giacenza(art[0]).q, 23);
  // The third article's row takes 4 of its 25 pieces.
  EXPECT_DOUBLE_EQ(giacenza(art[2]).q, 21);
  // the head: the customer, the sales causes, the reference to the job order, the registration date
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, NOMIN_CF, TIPO_CAUS, CLFR_CAUS, CODICE_PAG, DATAREG, RIFERIM) FROM fatture.tbMovFV24 "
                   "WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "40/ROSSI SPA/S/C/3/150324/" + DizionMsg(1367).mid(1) + QString::number(job));
  EXPECT_GT(valore("SELECT TOTXXX FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 0);
  // the job order: fulfilled, its state, its trail
  EXPECT_EQ(valore("SELECT RUNDOC FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toInt(), 1);
  EXPECT_FALSE(valore("SELECT EVASO FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toString().isEmpty());
  EXPECT_EQ(valore("SELECT ANNOTAZ FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toString(),
            "Aperta-" + DizionMsg(1283) + "1 " + DizionMsg(1101) + " 15-03-24-");
  EXPECT_EQ(out.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + "1]");
  // a second run is refused, nothing more written
  EsitoEvasComm secondo;
  // The first run set RUNDOC, so the repeat is refused with 664, the same message the entry checks
  // give for a fulfilled job order.
  EXPECT_EQ(evadi(richiesta(job), secondo), -1);
  EXPECT_EQ(secondo.rifiuto, 664);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV24"), 1);
}

TEST_F(EvasCommTest, TheNotesCases) {
  // 70 characters, which do not fit in one row: the text is split after the first 50. Without the
  // job order's rows the first part carries the quantity 1 and the value, and the rest follows as
  // plain text.
  const QString lunga = QString("A").repeated(50) + QString("B").repeated(20);
  struct Caso {
    const char* nome;
    QString note;
    bool righe;
    QString attese;  // the target rows, the job order's own after "..."
  };
  // An empty line ends the notes: in the case with rows the pieces come straight after the
  // separator and TERZA is not carried over.
  const Caso casi[] = {
      // no rows: one value row carrying the job order's value, message 880 when the notes are empty
      {"vuote", "", false, DizionMsg(880) + "/1"},
      {"prima, vuota, terza", "PRIMA\n\nTERZA", false, "PRIMA/1"},
      {"prima, vuota, terza con righe", "PRIMA\n\nTERZA", true, "PRIMA |  | PEZZO/2"},
      {"lunga", lunga, false, QString("A").repeated(50) + "/1 | " + QString("B").repeated(20)},
  };
  for (const Caso& c : casi) {
    const int job = commessa(c.note);
    RichiestaEvasComm r = richiesta(job, 3);
    r.righe = c.righe;
    EsitoEvasComm out;
    ASSERT_EQ(evadi(r, out), 0) << c.nome << esito(out).toStdString();
    // Just the beginning is compared, so whatever follows the expected text is left open.
    EXPECT_TRUE(righe("moviment.tbMovv24", out.numeroDoc).startsWith(c.attese)) << c.nome << " " << righe("moviment.tbMovv24", out.numeroDoc).toStdString();
    if (!c.righe) {
      // the value row: the job order's estimate, at the rate of its VAT; no stock moved, the job order closed
      EXPECT_EQ(valore("SELECT concat_ws('/', PREZZ_VEND::float8, PREZZ_IVATO::float8) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1 "
                       "ORDER BY SQZ LIMIT 1",
                       {out.numeroDoc})
                    .toString(),
                "500/610")
          << c.nome;
      // 500 is the estimate in the head. The rows would have given 170, so this proves that they
      // were not counted.
      EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 500) << c.nome;
      EXPECT_EQ(valore("SELECT RUNDOC FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toInt(), 1) << c.nome;
    }
  }
  // neither notes nor rows: refused, nothing written
  RichiestaEvasComm r = richiesta(commessa("X"), 3);
  // The request must ask for at least one of the two; with neither there would be nothing to put
  // in the document, and the answer is 511.
  r.note = r.righe = false;
  EsitoEvasComm out;
  EXPECT_EQ(evadi(r, out), -1);
  EXPECT_EQ(out.rifiuto, 511);
}

TEST_F(EvasCommTest, TheHeadCases) {
  // the first document: number 1, no suffix even with a company suffix set
  CnfNumeroBis = "B";
  EsitoEvasComm primo;
  ASSERT_EQ(evadi(richiesta(commessa("N")), primo), 0) << esito(primo).toStdString();
  EXPECT_EQ(primo.numero, 1);
  EXPECT_TRUE(valore("SELECT NUMEROBIS FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1", {primo.numeroDoc}).isNull());
  // Gives the latest invoice suffix A, different from the company's B, so the next check can tell
  // a suffix taken from the setting from one copied from the previous invoice.
  esegui("UPDATE fatture.tbMovFV24 SET NUMEROBIS = 'A' WHERE NUMERO_DOC = $1", {primo.numeroDoc});
  // then the company's suffix; the quantities by the product's, the trail cut to 60
  const QString vecchia = QString("1234567890-").repeated(5);
  // Ten products multiply the rows' 2, 3 and 4 pieces to 20, 30 and 40. The old trail is 55
  // characters long, so the new entry would pass the limit of 60.
  const int job = commessa("N", nullptr, {{"QTAPROD", 10}, {"ANNOTAZ", vecchia}});
  EsitoEvasComm out;
  ASSERT_EQ(evadi(richiesta(job), out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 2);
  EXPECT_EQ(valore("SELECT NUMEROBIS FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString(), "B");
  EXPECT_TRUE(righe("fatture.tbMovvFV24", out.numeroDoc).contains("PEZZO/20 | PEZZO/30 | PEZZO/40"));
  const QString trail = valore("SELECT ANNOTAZ FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toString();
  EXPECT_LE(trail.size(), 60);
  EXPECT_TRUE(trail.startsWith("1234567890-1234567890-")) << trail.toStdString();
  // When the trail is cut, its beginning and the new entry both survive; what is lost is the end
  // of the older text.
  EXPECT_TRUE(trail.contains(DizionMsg(1283) + "2 ")) << trail.toStdString();
  // a date before the latest invoice's: refused
  RichiestaEvasComm prima = richiesta(commessa("N"));
  // One day before the invoices already in the series. A date going backwards while numbers go
  // forward is refused with 69.
  prima.data = "140324";
  EsitoEvasComm rifiuto;
  EXPECT_EQ(evadi(prima, rifiuto), -1);
  EXPECT_EQ(rifiuto.rifiuto, 69);
  // appended to the latest: no head field, no trail, its own number in the closing box
  const int terza = commessa("N");
  RichiestaEvasComm agg = richiesta(terza);
  // Chooses the latest invoice of the series as the target, with no number given.
  agg.ultimo = true;
  const QString testaPrima = valore("SELECT concat_ws('/', NUMERO, NUMEROBIS, RIFERIM, DATA) FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1",
                                    {out.numeroDoc}).toString();
  EsitoEvasComm aggiunta;
  ASSERT_EQ(evadi(agg, aggiunta), 0) << esito(aggiunta).toStdString();
  // The key returned is that of the invoice appended to, which is also why the closing box shows
  // 2.
  EXPECT_EQ(aggiunta.numeroDoc, out.numeroDoc);
  EXPECT_EQ(aggiunta.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + "2]");
  EXPECT_EQ(valore("SELECT concat_ws('/', NUMERO, NUMEROBIS, RIFERIM, DATA) FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString(),
            testaPrima);
  EXPECT_EQ(valore("SELECT ANNOTAZ FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {terza}).toString(), "Aperta-");
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV24"), 2);
  // another customer's invoice is no target to append to
  RichiestaEvasComm altro = richiesta(commessa("N", nullptr, {{"CODICE_CF", 41}}));
  altro.ultimo = true;
  EsitoEvasComm diverso;
  EXPECT_EQ(evadi(altro, diverso), -1);
  // The same refusal as for a suffix that does not match: the document asked for is not one this
  // job order can be added to.
  EXPECT_EQ(diverso.rifiuto, 666);
  // a fiscal receipt takes no suffix and leaves no trail
  EsitoEvasComm scontrino;
  const int quarta = commessa("N");
  ASSERT_EQ(evadi(richiesta(quarta, 7), scontrino), 0) << esito(scontrino).toStdString();
  EXPECT_TRUE(valore("SELECT NUMEROBIS FROM fatture.tbMovSC24 WHERE NUMERO_DOC = $1", {scontrino.numeroDoc}).isNull());
  EXPECT_EQ(valore("SELECT ANNOTAZ FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {quarta}).toString(), "Aperta-");
}

TEST_F(EvasCommTest, TheFieldNotesAndTheirFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("CommesseConfigEvas.ini");
  {
    // The file is closed at the end of this block, which writes out its buffer; the reader below
    // must find the whole text on disk.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // a comment, then three boxes: a column, no separator, an unknown column; Windows-1252 text
    f.write("# le caselle\nProdotto\xE8--DESPROD\nSenza colonna\n--NONCE\n");
  }
  // Comment lines take no place. In the others "--" parts the caption from the column, and a line
  // without it leaves an empty box that still keeps its position, so NONCE stays at index 2.
  const QVector<CasellaEvas> c = ElabConfEvas(file);
  // Nine boxes come back although the file describes three; the rest are empty. The ticks below
  // are matched to them by index, hence nine flags as well.
  ASSERT_EQ(c.size(), 9);
  EXPECT_EQ(c[0].didascalia, QString::fromUtf8("Prodottoè"));
  EXPECT_EQ(c[0].colonna, "DESPROD");
  EXPECT_TRUE(c[1].didascalia.isEmpty() && c[1].colonna.isEmpty());
  EXPECT_EQ(c[2].colonna, "NONCE");
  EXPECT_TRUE(c[3].didascalia.isEmpty());
  EXPECT_TRUE(ElabConfEvas(dir.filePath("nessuno.ini")).isEmpty());

  struct Caso {
    const char* nome;
    QVariant desprod;
    bool atteso;
  };
  // A ticked box adds a last row of caption and value, here "Prodottoè VALVOLA" with quantity 1.
  // When the job order's column is null, no row is added.
  for (const Caso& k : {Caso{"con prodotto", "VALVOLA", true}, Caso{"senza", QVariant(), false}}) {
    const int job = commessa("N", nullptr, {{"DESPROD", k.desprod}});
    RichiestaEvasComm r = richiesta(job, 3);
    r.noteCampo = true;
    r.caselle = c;
    r.spuntate = QVector<bool>(9, false);
    r.spuntate[0] = true;
    EsitoEvasComm out;
    ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
    EXPECT_EQ(righe("moviment.tbMovv24", out.numeroDoc).endsWith(QString::fromUtf8(" | Prodottoè VALVOLA/1")), k.atteso) << k.nome;
  }
  // a ticked box naming no column of the job order: refused at once, naming it, nothing written
  const int prima = conta("SELECT count(*) FROM moviment.tbMov24");
  RichiestaEvasComm r = richiesta(commessa("N"), 3);
  r.noteCampo = true;
  r.caselle = c;
  r.spuntate = QVector<bool>(9, false);
  r.spuntate[2] = true;
  EsitoEvasComm out;
  EXPECT_EQ(evadi(r, out), -1);
  EXPECT_EQ(out.rifiuto, 9553);
  // The notice names the box by its index: Chk2 is the one at position 2.
  EXPECT_TRUE(out.avvisi.join(" ").contains("Chk2")) << esito(out).toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), prima);
}

// The failure is forced at one of the last steps, so that everything written before it has to be
// undone, including a customer created during the run.
TEST_F(EvasCommTest, AFailureAfterTheRowsLeavesNothingAndTheNumberFree) {
  QVector<long> art;
  // Customer code 0 with a name is a customer not yet on file, which is what makes
  // ChiedeClienteComm answer yes.
  const int job = commessa("NOTE", &art, {{"CODICE_CF", 0}, {"NOMIN_CF", "NUOVO CLIENTE SRL"}});
  // the job order's trail cannot be written: the failure comes after the rows and the stock
  esegui("CREATE FUNCTION commesse.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'guasto'; END $$");
  // The trigger fires on any UPDATE that names ANNOTAZ in its SET list, even with an unchanged
  // value. The exception aborts the transaction in progress.
  esegui("CREATE TRIGGER guasto BEFORE UPDATE OF ANNOTAZ ON commesse.tbCom24 FOR EACH ROW EXECUTE FUNCTION commesse.guasto()");
  RichiestaEvasComm r = richiesta(job);
  {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    ASSERT_TRUE(ChiedeClienteComm(*cn, ditta(), r));
  }
  // The answer to the question just asked; the new customer is then made inside the fulfilment's
  // own transaction.
  r.creaCliente = true;
  EsitoEvasComm out;
  EXPECT_EQ(evadi(r, out), -1);
  // A database error is reported through errore, unlike a refusal, which gives a message number in
  // rifiuto.
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovvFV24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM clienti.tbClienti WHERE NOMINATIVO = 'NUOVO CLIENTE SRL'"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 AND COALESCE(RUN, 0) <> 0", {job}), 0);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toInt(), 0);
  EXPECT_DOUBLE_EQ(giacenza(art[0]).q, 25);
  // The trigger goes first, because PostgreSQL will not drop a function that a trigger still uses.
  esegui("DROP TRIGGER guasto ON commesse.tbCom24");
  esegui("DROP FUNCTION commesse.guasto()");
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  EXPECT_EQ(out.numero, 1);
  // the customer created in the run, written back into the job order
  const qlonglong codice = valore("SELECT CODICE FROM clienti.tbClienti WHERE NOMINATIVO = 'NUOVO CLIENTE SRL'").toLongLong();
  // A real code was assigned. The next two checks need it: both the job order and the invoice must
  // carry it in place of 0.
  ASSERT_GT(codice, 0);
  EXPECT_EQ(valore("SELECT CODICE_CF FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job}).toLongLong(), codice);
  EXPECT_EQ(valore("SELECT CODICE_CF FROM fatture.tbMovFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toLongLong(), codice);
}

TEST_F(EvasCommTest, TwoWorkstations) {
  QVector<long> art;
  const int job = commessa("N", &art);
  // The highest key is the job order's working row, the last one commessa() wrote.
  const qlonglong sqz = valore("SELECT max(SQZ) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1", {job}).toLongLong();
  db::ConnectionInfo bi = info(moviment);
  // The user and workstation travel in the connection's application name, which is how the blocked
  // run can say who holds the row.
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-UFFICIO");
  db::Connection other;
  other.open(bi);
  // A session lock, not tied to a transaction: it stays until the connection closes. Its key is
  // made from the table's checked name and the row's key, and must match the one the fulfilment
  // asks for.
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog("COMMESSE") + ".tbComm24"), QString::number(sqz)});
  EsitoEvasComm out;
  EXPECT_EQ(evadi(richiesta(job), out), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << esito(out).toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV24"), 0);
  EXPECT_DOUBLE_EQ(giacenza(art[0]).q, 25);
  // Closing the session frees the lock; without this the next run would find the row still held.
  other.close();
  // two job orders into one series get two numbers
  EsitoEvasComm a, b;
  // The blocked run left the job order open, so the same one can be fulfilled now, with number 1.
  ASSERT_EQ(evadi(richiesta(job), a), 0) << esito(a).toStdString();
  ASSERT_EQ(evadi(richiesta(commessa("N")), b), 0) << esito(b).toStdString();
  EXPECT_EQ(a.numero, 1);
  EXPECT_EQ(b.numero, 2);
}

TEST_F(EvasCommTest, AProductionQuoteBecomesAJobOrderWithItsAttachments) {
  const long a = articolo("PQ-1");
  // TOTXXX, TOTLXXX, BOLLI and VARIE are the amounts followed into the new job order's summary
  // below.
  const int prv = inserisci("commesse.tbPrv24", {{"NUMERO", 7}, {"DATA", "010324"}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"}, {"CLFR_CAUS", "P"},
                                                 {"CODICE_CF", 40}, {"NOMIN_CF", "ROSSI SPA"}, {"CODICE_PAG", 3}, {"RICARSCON", 0},
                                                 {"DESCRIZIONE", "TELAIO"}, {"TOTXXX", 100}, {"TOTLXXX", 40}, {"BOLLI", 2}, {"VARIE", 3}});
  inserisci("commesse.tbPrvv24", {{"NUMERO_DOC", prv}, {"NUMERO", qlonglong(a)}, {"CODICE", "PQ-1"}, {"TIPO", "A"}, {"DESCRIZION", "TUBO"},
                                  {"UNITA_MIS1", "PZ."}, {"QUANTITA", 5}, {"QUANTITA1", 5}, {"QUANTITA2", 5}, {"PREZZ_ACQU", 2},
                                  {"PREZZ_VEND", 20}, {"PREZZ_SCONT", 4}, {"CODICE_IVA", 22}, {"VALUTA", 1}});
  // Quotes and job orders share this table: TIPO is 'P' for the quote's line and blank for the job
  // order's, which is how the check below selects the new one.
  esegui("INSERT INTO commesse.tbListaNote24 (NUMERO_DOC, TIPO, PEZZI, PREZZ_PROD) VALUES ($1, 'P', 12, 8.5)", {prv});
  for (int i = 1; i <= 3; ++i)
    esegui("INSERT INTO commesse.tbDocc (TIPOSQL, NUMERO_DOC, PATHH) VALUES ('P24', $1, $2)", {prv, QString("disegno%1.pdf").arg(i)});
  // Built by hand, since richiesta() prepares requests for job orders: preventivo makes numeroDoc
  // a key of tbPrv24 instead of tbCom24.
  RichiestaEvasComm r;
  r.preventivo = true;
  r.numeroDoc = prv;
  r.chiamante = "Gestione Preventivi";
  r.opzione = 1;
  r.data = "150324";
  r.allegati = true;
  // The type under which the quote's attachments are stored; their copies are expected under C24.
  r.tipoAllegati = "P24";
  // The text that the new job order gets as its state in EVASO.
  r.testoAperto = "Aperta";
  EsitoEvasComm out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out).toStdString();
  // RIFNSOFF in the job order holds the quote's key, and the quote in turn holds the job order's,
  // so either can be reached from the other.
  EXPECT_EQ(valore("SELECT concat_ws('/', CODICE_CF, TIPO_CAUS, EVASO, RIFNSOFF, DESCRIZIONE) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            QString("40/P/Aperta/%1/TELAIO").arg(prv));
  EXPECT_EQ(righe("commesse.tbComm24", out.numeroDoc), "TUBO/5");
  // Keys of quotes and job orders come from different tables and may be equal, so the type has to
  // be part of the filter to leave out the quote's own attachments.
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', TIPOSQL, PATHH), ' ' ORDER BY SQZ) FROM commesse.tbDocc WHERE NUMERO_DOC = $1 AND TIPOSQL LIKE 'C%'",
                   {out.numeroDoc})
                .toString(),
            "C24/disegno1.pdf C24/disegno2.pdf C24/disegno3.pdf");
  // The third figure is the sum of the quote's BOLLI and VARIE, 2 + 3 = 5; pieces and price, 12
  // and 8.5, come from the quote's own line in this table.
  EXPECT_EQ(valore("SELECT concat_ws('/', TOTXXX::float8, TOTLXXX::float8, TOTSXXX::float8, PEZZI, PREZZ_PROD::float8) FROM commesse.tbListaNote24 "
                   "WHERE NUMERO_DOC = $1 AND COALESCE(btrim(TIPO), '') = ''",
                   {out.numeroDoc})
                .toString(),
            "100/40/5/12/8.5");
  // the quote points at its job order and is fulfilled
  EXPECT_EQ(valore("SELECT concat_ws('/', RUNDOC, RIFNSOFF) FROM commesse.tbPrv24 WHERE NUMERO_DOC = $1", {prv}).toString(),
            QString("1/%1").arg(out.numeroDoc));
  // The quote had no trail before, so the text begins directly with the label of its target.
  EXPECT_TRUE(valore("SELECT ANNOTAZ FROM commesse.tbPrv24 WHERE NUMERO_DOC = $1", {prv}).toString().startsWith(DizionMsg(1318)));
}

}  // namespace
