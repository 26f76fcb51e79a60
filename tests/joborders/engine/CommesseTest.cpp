// The job orders' business module: numbering, new, duplicate and delete with their
// dependants, the done flag and delivery date carried to the rows, the search
// conditions run on rows, and the helpers other subsystems call. Every operation is
// all or nothing: a row another workstation holds, or a failure halfway, leaves the
// tables as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "joborders/engine/MdComm.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

class CommesseTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    // Two years of job orders.
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "24");
      schema::CreateYear(*admin, "001", "25");
    }
    cn = connect("COMMESSE");
    StileData = 3;
    FmtData = "ddmmyy";
    ditta = ContestoDaGlobali();
    ditta.DataLav = "150324";
    ditta.NomUtente = "MARIO          ";
    ditta.CnfIvaCod = 22;
    ditta.PercIva = 22;
    ditta.AliqIva = "IVA 22%";
  }
  long testa(const QString& table, long numero, const QString& bis, const QString& data = "150324") {
    return long(cn->execute(QString("INSERT INTO %1 (NUMERO, NUMEROBIS, DATA) VALUES ($1, $2, $3) RETURNING NUMERO_DOC").arg(table),
                            {qlonglong(numero), bis, data})
                    .value(0, 0)
                    .toLongLong());
  }
  void righe(const QString& table, long doc, int n) {
    cn->execute(QString("INSERT INTO %1 (NUMERO_DOC, TIPO, DESCRIZION, QUANTITA2, QUANTITA, QUANTITA1, RUN, STATO, TEMPOCNS) "
                        "SELECT $1, CASE WHEN g % 3 = 0 THEN 'L' WHEN g % 3 = 1 THEN 'A' ELSE 'V' END, 'RIGA ' || g, 10, 2, 0, "
                        "CASE WHEN g % 2 = 0 THEN 1 ELSE 0 END, '2', 5 FROM generate_series(1, $2) g")
                    .arg(table),
                {qlonglong(doc), n});
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return cn->execute(sql, p).value(0, 0).toInt(); }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
};

TEST_F(CommesseTest, NextNumberFollowsTheNewestRowOfTheDefaultSuffix) {
  const Tabelle t = TabelleDi(false, "24");
  struct Caso {
    const char* bis;
    bool conSuffisso;
    long atteso;
    const char* suffisso;
  };
  QString sfx;
  {
    db::Transaction tx(*cn);
    EXPECT_EQ(ProssimoNumero(*cn, t.testa, "", true, sfx), 1);  // an empty year
    EXPECT_EQ(sfx, "");
  }
  cn->execute("INSERT INTO tbCom24 (NUMERO_DOC, NUMERO, NUMEROBIS, DATA) VALUES (9, 9, 'A', '010124'), (10, 10, 'B', '010124')");
  for (const Caso& c : {Caso{"A", true, 10, "A"}, Caso{"", true, 11, "B"}, Caso{"", false, 11, ""}, Caso{"Z", true, 11, "B"}}) {
    db::Transaction tx(*cn);
    EXPECT_EQ(ProssimoNumero(*cn, t.testa, c.bis, c.conSuffisso, sfx), c.atteso) << c.bis;
    EXPECT_EQ(sfx, QString(c.suffisso)) << c.bis;
  }
  // Outside a transaction there is no number.
  EXPECT_THROW(ProssimoNumero(*cn, t.testa, "", false, sfx), MorvoError);
}

TEST_F(CommesseTest, NewDocumentHasItsNumberAndEveryDefaultAtOnce) {
  ditta.CnfNumeroBis = "A";
  ditta.CnfCalcOf = true;
  ditta.CnfPrevCons = true;
  cn->execute("INSERT INTO tbCom24 (NUMERO_DOC, NUMERO, NUMEROBIS, DATA) VALUES (9, 9, 'A', '010124'), (10, 10, 'B', '010124')");
  cn->execute("SELECT setval(pg_get_serial_sequence('tbcom24', 'numero_doc'), 10)");
  NuovaCommessa in{TabelleDi(false, "24"), false, QString(), "Aperta"};
  const long k = CreaCommessa(*cn, ditta, in);
  const db::Result r = cn->execute("SELECT NUMERO, NUMEROBIS, DATA, DATACONS, EVASO, TIPO_CAUS, COALESCE(CLFR_CAUS, ''), DESCRIZIONE, "
                                   "OPERATORE, RIFCOMM, RIFCOMMBIS, PREVCONS, CALCOF, ALIQCOD, PERC_IVA, ALIQIVA, CAMBIO "
                                   "FROM tbCom24 WHERE NUMERO_DOC = $1",
                                   {qlonglong(k)});
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.value(0, 0).toInt(), 10);  // the newest "A" document's key plus one
  EXPECT_EQ(r.text(0, 1), "A");
  EXPECT_EQ(r.text(0, 2), "150324");
  EXPECT_EQ(r.text(0, 3), "150324");
  EXPECT_EQ(r.text(0, 4), "Aperta");
  EXPECT_EQ(r.text(0, 5), "P");
  EXPECT_EQ(r.text(0, 6), "");
  EXPECT_EQ(r.text(0, 7), ".....");
  EXPECT_EQ(r.text(0, 8), "MARIO");
  EXPECT_EQ(r.value(0, 9).toLongLong(), k);
  EXPECT_EQ(r.text(0, 10), "A");
  EXPECT_EQ(r.value(0, 11).toInt(), 1);
  EXPECT_EQ(r.value(0, 12).toInt(), 1);
  EXPECT_EQ(r.value(0, 13).toInt(), 22);
  EXPECT_EQ(r.value(0, 14).toDouble(), 22);
  EXPECT_EQ(r.text(0, 15), "IVA 22%");
  EXPECT_EQ(r.value(0, 16).toDouble(), 1);
  // A quote refers to itself and is of the family "P"; a list filtered to nothing
  // inherits no suffix.
  ditta.CnfNumeroBis.clear();
  testa("tbPrv24", 4, "Q");
  const long q = CreaCommessa(*cn, ditta, {TabelleDi(true, "24"), true, QString(), "Aperta"});
  const db::Result p = cn->execute("SELECT RIFNSOFF, CLFR_CAUS, COALESCE(NUMEROBIS, ''), PREVCONS FROM tbPrv24 WHERE NUMERO_DOC = $1", {qlonglong(q)});
  EXPECT_EQ(p.text(0, 0), QString::number(q));
  EXPECT_EQ(p.text(0, 1), "P");
  EXPECT_EQ(p.text(0, 2), "");
  EXPECT_EQ(p.value(0, 3).toInt(), 0);
}

TEST_F(CommesseTest, NewDocumentForOneCustomerHasItsMasterRecord) {
  const long c = long(cn->execute("INSERT INTO clienti.tbClienti (NOMINATIVO, INDIRIZZO, LOCALITA, CAP, PROVINCIA, PART_IVA, "
                                  "CODICE_AG, PREZZ_LIST) VALUES ('D''ANGELO SRL', 'VIA PO 1', 'BRESCIA', '25100', 'BS', "
                                  "'01234567890', 3, 2) RETURNING CODICE")
                          .value(0, 0)
                          .toLongLong());
  NuovaCommessa in{TabelleDi(false, "24"), false, QString(), "Aperta", c};
  const long k = CreaCommessa(*cn, ditta, in);
  const db::Result r = cn->execute("SELECT CODICE_CF, NOMIN_CF, INDIRIZ_CF, LOCALIT_CF, CAP_CF, PROVINC_CF, PARTIVA_CF, CODICE_AG, "
                                   "PREZZ_LIST, NUMERO FROM tbCom24 WHERE NUMERO_DOC = $1",
                                   {qlonglong(k)});
  EXPECT_EQ(r.value(0, 0).toLongLong(), c);
  EXPECT_EQ(r.text(0, 1), "D'ANGELO SRL");
  EXPECT_EQ(r.text(0, 2), "VIA PO 1");
  EXPECT_EQ(r.text(0, 3), "BRESCIA");
  EXPECT_EQ(r.text(0, 4), "25100");
  EXPECT_EQ(r.text(0, 5), "BS");
  EXPECT_EQ(r.text(0, 6), "01234567890");
  EXPECT_EQ(r.value(0, 7).toInt(), 3);
  EXPECT_EQ(r.value(0, 8).toInt(), 2);
  // A customer that is not there: refused, nothing written.
  in.cliente = c + 1000;
  EXPECT_THROW(CreaCommessa(*cn, ditta, in), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCom24"), 1);
}

TEST_F(CommesseTest, TheListsGroupWinsOverTheCustomersInANewDocument) {
  const qlonglong telai =
      cn->execute("INSERT INTO varie.tbGrpMrc (TIPO) VALUES ('TELA') RETURNING CODICE_MRC").value(0, 0).toLongLong();
  const qlonglong rulli =
      cn->execute("INSERT INTO varie.tbGrpMrc (TIPO) VALUES ('RULL') RETURNING CODICE_MRC").value(0, 0).toLongLong();
  // The customer's own group, or none at all: the list's filter is what the new
  // document gets, code and text.
  const struct {
    QVariant codice, gruppo;
  } clienti[] = {{rulli, "RULL"}, {QVariant(), QVariant()}};
  for (const auto& c : clienti) {
    const qlonglong cf = cn->execute("INSERT INTO clienti.tbClienti (NOMINATIVO, CODICE_MRC, GRUPPO_MRC) VALUES ('ROSSI', $1, $2) "
                                     "RETURNING CODICE",
                                     {c.codice, c.gruppo})
                             .value(0, 0)
                             .toLongLong();
    NuovaCommessa in{TabelleDi(false, "24"), false, "TELA", "Aperta", long(cf)};
    const long k = CreaCommessa(*cn, ditta, in);
    const db::Result r = cn->execute("SELECT CODICE_MRC, GRUPPO_MRC, CODICE_CF FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(k)});
    EXPECT_EQ(r.value(0, 0).toLongLong(), telai) << c.gruppo.toString().toStdString();
    EXPECT_EQ(r.text(0, 1), "TELA") << c.gruppo.toString().toStdString();
    EXPECT_EQ(r.value(0, 2).toLongLong(), cf);
  }
  // Without a filter the customer's group stays.
  const qlonglong cf = cn->execute("INSERT INTO clienti.tbClienti (NOMINATIVO, CODICE_MRC, GRUPPO_MRC) VALUES ('BIANCHI', $1, 'RULL') "
                                   "RETURNING CODICE",
                                   {rulli})
                           .value(0, 0)
                           .toLongLong();
  const long k = CreaCommessa(*cn, ditta, {TabelleDi(false, "24"), false, QString(), "Aperta", long(cf)});
  EXPECT_EQ(cn->execute("SELECT GRUPPO_MRC FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(k)}).text(0, 0), "RULL");
}

TEST_F(CommesseTest, ACopyAndANewDocumentMadeAtOnceGetTwoNumbers) {
  // Long enough for the other workstation to finish: what is tested is who waits.
  db::LockWaitMs = 30000;
  const long src = testa("tbCom24", 1, "");
  cn->execute("SELECT setval(pg_get_serial_sequence('tbcom24', 'numero_doc'), $1)", {qlonglong(src)});
  // Workstation A copies job order 1 in its year; B makes a new one before A has
  // committed. B numbers once A has finished, after the copy, and both go through.
  auto a = connect("COMMESSE");
  long copia = 0, nuovo = 0;
  QString errore;
  {
    db::Transaction ta(*a);
    copia = DuplicaCommessa(*a, ditta, {TabelleDi(false, "24"), "24", src, false, "Aperta"});
    std::thread b([&] {
      auto c = connect("COMMESSE");
      try {
        nuovo = CreaCommessa(*c, ditta, {TabelleDi(false, "24"), false, QString(), "Aperta"});
      } catch (const MorvoError& e) {
        errore = e.description();
      }
    });
    // A commits once B waits for it.
    const auto attende = [&] {
      return conta("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'") > 0;
    };
    for (int i = 0; i < 300 && !attende(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ta.commit();
    b.join();
  }
  db::LockWaitMs = 2000;
  EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
  ASSERT_GT(nuovo, 0);
  EXPECT_EQ(conta("SELECT NUMERO FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(copia)}), 2);
  EXPECT_EQ(conta("SELECT NUMERO FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(nuovo)}), 3);
  EXPECT_EQ(conta("SELECT count(DISTINCT (NUMERO, COALESCE(NUMEROBIS, ''))) FROM tbCom24"), 3);
}

TEST_F(CommesseTest, TwoWorkstationsCreatingAtOnceGetTwoNumbers) {
  QVector<long> keys(2);
  std::vector<std::thread> ts;
  for (int i = 0; i < 2; ++i)
    ts.emplace_back([&, i] {
      auto c = connect("COMMESSE");
      keys[i] = CreaCommessa(*c, ditta, {TabelleDi(false, "24"), false, QString(), "Aperta"});
    });
  for (auto& t : ts) t.join();
  EXPECT_EQ(conta("SELECT count(DISTINCT (NUMERO, COALESCE(NUMEROBIS, ''))) FROM tbCom24"), 2);
}

TEST_F(CommesseTest, DuplicateIntoAnotherYearCopiesOpenRowsOrNothing) {
  const long src = testa("tbCom24", 5, "X");
  cn->execute("UPDATE tbCom24 SET RUNDOC = 1, PREVENTIVO = 99, CODICE_CF = 7, RIFCOMM = 3 WHERE NUMERO_DOC = $1", {qlonglong(src)});
  righe("tbComm24", src, 40);
  // A failure at row 30 leaves no header and no row.
  cn->executeScript("CREATE FUNCTION commesse.ferma30() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.DESCRIZION = 'RIGA 30' THEN RAISE EXCEPTION 'fermata'; END IF; RETURN NEW; END $$;"
                    "CREATE TRIGGER ferma BEFORE INSERT ON tbComm25 FOR EACH ROW EXECUTE FUNCTION commesse.ferma30();");
  Duplicazione in{TabelleDi(false, "24"), "25", src, true, "Aperta"};
  for (int run = 0; run < 2; ++run) EXPECT_THROW(DuplicaCommessa(*cn, ditta, in), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCom25"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm25"), 0);
  cn->execute("DROP TRIGGER ferma ON tbComm25");
  const long k = DuplicaCommessa(*cn, ditta, in);
  // The failed runs gave their number back: the copy has the number the first of them
  // would have had, the year's first, whatever keys they used up.
  EXPECT_EQ(conta("SELECT NUMERO FROM tbCom25 WHERE NUMERO_DOC = $1", {qlonglong(k)}), 1);
  // A new job order follows it with the next number, no gap.
  const long nuova = CreaCommessa(*cn, ditta, {TabelleDi(false, "25"), false, QString(), "Aperta"});
  EXPECT_NE(nuova, k);
  EXPECT_EQ(conta("SELECT NUMERO FROM tbCom25 WHERE NUMERO_DOC = $1", {qlonglong(nuova)}), 2);
  const db::Result h = cn->execute("SELECT NUMERO, RUNDOC, EVASO, PREVENTIVO, CODICE_CF, RIFCOMM, NUMEROBIS, DATA FROM tbCom25 WHERE NUMERO_DOC = $1",
                                   {qlonglong(k)});
  EXPECT_EQ(h.value(0, 0).toLongLong(), 1);
  EXPECT_EQ(h.value(0, 1).toInt(), 0);
  EXPECT_EQ(h.text(0, 2), "Aperta");
  EXPECT_EQ(h.value(0, 3).toDouble(), 0);
  EXPECT_EQ(h.value(0, 4).toInt(), 7);  // the rest as the source
  EXPECT_EQ(h.value(0, 5).toInt(), 3);
  EXPECT_EQ(h.text(0, 6), "X");
  EXPECT_EQ(h.text(0, 7), "150324");
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm25 WHERE NUMERO_DOC = $1 AND RUN = 0 AND QUANTITA = QUANTITA2 AND "
                  "QUANTITA1 = QUANTITA2 AND STATO = '0' AND TEMPOCNS = 0",
                  {qlonglong(k)}),
            40);
  // The rows keep their order.
  EXPECT_EQ(cn->execute("SELECT DESCRIZION FROM tbComm25 WHERE NUMERO_DOC = $1 ORDER BY SQZ LIMIT 1", {qlonglong(k)}).text(0, 0), "RIGA 1");
  // Without rows, in the same year.
  const long h2 = DuplicaCommessa(*cn, ditta, {TabelleDi(false, "24"), "24", src, false, "Aperta"});
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm24 WHERE NUMERO_DOC = $1", {qlonglong(h2)}), 0);
  // The next number of its suffix, not its key.
  EXPECT_EQ(conta("SELECT NUMERO FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(h2)}), 6);
}

TEST_F(CommesseTest, DeleteTakesDependantsRowsAndHeaderOrNothing) {
  const long doc = testa("tbCom24", 1, "");
  righe("tbComm24", doc, 5);
  cn->execute("INSERT INTO tbCostiVari24 (NUMERO_DOC, DESCRIZION) VALUES ($1, 'TRASFERTA')", {qlonglong(doc)});
  cn->execute("INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, PATHH) VALUES ('C24', $1, '\\MORVOW\\DOCUMENTI\\X.PDF'), ('P24', $1, '')",
              {qlonglong(doc)});
  const Tabelle t = TabelleDi(false, "24");
  // Another workstation holds one of the rows: nothing is deleted, the holder is named.
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm24", {"SQZ"}, "NUMERO_DOC = $1 AND DESCRIZION = 'RIGA 3'", {qlonglong(doc)});
    try {
      CancellaCommessa(*cn, ditta, t, doc);
      ADD_FAILURE() << "deleted a document whose row another workstation holds";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 5);
  EXPECT_EQ(conta("SELECT count(*) FROM tbCostiVari24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDocc WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 2);
  // Attachments that cannot be deleted (another workstation holds one) stop it whole:
  // the sundry costs already reached stay too.
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbDocc", {"SQZ"}, "NUMERO_DOC = $1 AND TIPOSQL = 'C24'", {qlonglong(doc)});
    EXPECT_THROW(CancellaCommessa(*cn, ditta, t, doc), MorvoError);
  }
  for (const char* table : {"tbCom24", "tbCostiVari24"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO_DOC = $1").arg(table), {qlonglong(doc)}), 1) << table;
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 5);
  EXPECT_EQ(conta("SELECT count(*) FROM tbDocc WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 2);
  // A launch of another year does not block; one of the same year does, with its code.
  const QString lanc = "produz.tbLancc";
  cn->execute(QString("INSERT INTO %1 (CODLANC, TIPO, RIFCOMM, DATADOC) VALUES (71, 'C', $1, '010123')").arg(lanc), {qlonglong(doc)});
  cn->execute(QString("INSERT INTO %1 (CODLANC, TIPO, RIFCOMM, DATADOC) VALUES (72, 'C', $1, '010124')").arg(lanc), {qlonglong(doc)});
  EsitoCancellazione e = CancellaCommessa(*cn, ditta, t, doc);
  EXPECT_EQ(e.rifiuto, 662);
  EXPECT_EQ(e.lancio, "72");
  EXPECT_EQ(conta("SELECT count(*) FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 1);
  cn->execute(QString("DELETE FROM %1 WHERE CODLANC = 72").arg(lanc));
  e = CancellaCommessa(*cn, ditta, t, doc);
  EXPECT_EQ(e.rifiuto, 0);
  for (const char* table : {"tbCom24", "tbComm24", "tbCostiVari24"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO_DOC = $1").arg(table), {qlonglong(doc)}), 0) << table;
  // Only the job order's own attachments go; a quote's of the same key stays.
  EXPECT_EQ(conta("SELECT count(*) FROM tbDocc WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 1);
  EXPECT_EQ(e.file.size(), 1);
  // A quote never looks at launches.
  const long q = testa("tbPrv24", 1, "");
  cn->execute(QString("INSERT INTO %1 (CODLANC, TIPO, RIFCOMM, DATADOC) VALUES (73, 'C', $1, '010124')").arg(lanc), {qlonglong(q)});
  EXPECT_EQ(CancellaCommessa(*cn, ditta, TabelleDi(true, "24"), q).rifiuto, 0);
}

TEST_F(CommesseTest, DoneFlagAndDeliveryDateChangeRowsWholeOrNotAtAll) {
  const long doc = testa("tbCom24", 1, "");
  righe("tbComm24", doc, 4);
  cn->execute("UPDATE tbCom24 SET RUNDOC = 1 WHERE NUMERO_DOC = $1", {qlonglong(doc)});
  const Tabelle t = TabelleDi(false, "24");
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm24", {"SQZ"}, "NUMERO_DOC = $1 AND DESCRIZION = 'RIGA 1'", {qlonglong(doc)});
    EXPECT_THROW(CambiaEvaso(*cn, t, doc, false, "Aperta", true), MorvoError);
    EXPECT_THROW(DataConsegnaRighe(*cn, t, doc, "311224", false), MorvoError);
  }
  EXPECT_EQ(conta("SELECT RUNDOC FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm24 WHERE RUN = 1"), 2);
  CambiaEvaso(*cn, t, doc, false, "Aperta", true);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm24 WHERE RUN = 0 AND QUANTITA = QUANTITA2"), 4);
  EXPECT_EQ(cn->execute("SELECT EVASO FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).text(0, 0), "Aperta");
  // The date goes to the open rows with a quantity (the sundry data's rule).
  cn->execute("UPDATE tbComm24 SET RUN = 1 WHERE DESCRIZION = 'RIGA 1'");
  cn->execute("UPDATE tbComm24 SET QUANTITA = 0 WHERE DESCRIZION = 'RIGA 2'");
  EXPECT_EQ(DataConsegnaRighe(*cn, t, doc, "311224", true), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm24 WHERE DATACONS = '311224'"), 2);
  EXPECT_EQ(cn->execute("SELECT DATACONS FROM tbCom24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).text(0, 0), "311224");
}

TEST_F(CommesseTest, SearchConditionsSelectTheRightDocuments) {
  const long a = testa("tbCom24", 1, ""), b = testa("tbCom24", 2, ""), c = testa("tbCom24", 3, "");
  cn->execute("UPDATE tbCom24 SET NOMIN_CF = 'D''ANGELO SRL', CODICE_CF = 4, DATACONS = '100324', NOMIN_CF1 = 'MAGAZZINO' WHERE NUMERO_DOC = $1", {qlonglong(a)});
  cn->execute("UPDATE tbCom24 SET NOMIN_CF = 'DXANGELO', CODICE_CF = 5, DATACONS = '200324', ESCL = 1 WHERE NUMERO_DOC = $1", {qlonglong(b)});
  cn->execute("UPDATE tbCom24 SET NOMIN_CF = 'D''A%BIS', CODICE_CF = 6, DATACONS = '', DATAINIZLAV = '050324' WHERE NUMERO_DOC = $1", {qlonglong(c)});
  cn->execute("INSERT INTO tbComm24 (NUMERO_DOC, CODICE, VAR, VAR1, NOTE) VALUES ($1, 'VITE', 'ROSSO', 'XL', 'NOTA A'), "
              "($2, 'DADO', 'ROSSO', 'S', 'NOTA B')",
              {qlonglong(a), qlonglong(b)});
  const auto docs = [&](const CondizioniRicerca& k) {
    const CondizioneSql w = ElabCondiz(k, ditta);
    const CondizioneSql q = Elenco("NUMERO_DOC", "tbCom24", w, false, false);
    const db::Result r = cn->execute(q.sql, q.params);
    QList<long> l;
    for (int i = 0; i < r.rows(); ++i) l << long(r.value(i, 0).toLongLong());
    return l;
  };
  CondizioniRicerca k;
  k.righe = "tbComm24";
  EXPECT_EQ(ElabCondiz(k, ditta).sql, "ESCL = 0");
  k.esclusi = true;
  EXPECT_TRUE(ElabCondiz(k, ditta).sql.isEmpty());
  EXPECT_EQ(docs(k), (QList<long>{a, b, c}));
  // A typed "%" matches only itself; the apostrophe is a value.
  CondizioniRicerca d = k;
  d.nominativo = "D'A%";
  EXPECT_EQ(docs(d), (QList<long>{c}));
  d.nominativo = "D'A";
  EXPECT_EQ(docs(d), (QList<long>{a, c}));
  // A party code wins over the name and the destination.
  d.codiceCF = 5;
  d.destinazione = true;
  EXPECT_EQ(docs(d), (QList<long>{b}));
  CondizioniRicerca e = k;
  e.destinazione = true;
  e.nominativo = "MAGAZ";
  EXPECT_EQ(docs(e), (QList<long>{a}));
  // Dates: the from-date alone adds nothing; the range of the delivery or start date.
  CondizioniRicerca f = k;
  f.dal = QDate(2024, 3, 1);
  EXPECT_EQ(docs(f), (QList<long>{a, b, c}));
  f.al = QDate(2024, 3, 15);
  EXPECT_EQ(docs(f), (QList<long>{a}));
  f.data = CondizioniRicerca::Data::Inizio;
  EXPECT_EQ(docs(f), (QList<long>{c}));
  // "Variante" with both boxes is one subquery; "Note" ignores the second box.
  CondizioniRicerca v = k;
  v.colonnaRiga = CondizioniRicerca::Colonna::Variante;
  v.testoRiga = "ROS";
  v.variante2 = "X";
  EXPECT_EQ(docs(v), (QList<long>{a}));
  v.colonnaRiga = CondizioniRicerca::Colonna::Note;
  v.testoRiga = "NOTA";
  EXPECT_EQ(docs(v), (QList<long>{a, b}));
  // Not ticked: the excluded header is left out.
  CondizioniRicerca x;
  x.righe = "tbComm24";
  EXPECT_EQ(docs(x), (QList<long>{a, c}));
  // The delivery-date order keeps the number second, both descending together.
  EXPECT_EQ(OrdineRicerca(true, true, 3), "morvo.data_iso(DATACONS, 3) DESC, NUMERO_DOC DESC");
  EXPECT_EQ(OrdineRicerca(false, false, 3), "NUMERO_DOC");
}

// The lines of a job order as the card of its lines lists them: the view picks the
// workings or the other lines, the order the delivery date (in the date style given,
// as a parameter), the position or the entry; run on rows, not read as text.
TEST_F(CommesseTest, TheSearchsProductPickListsOnlyTheArticlesWithABill) {
  auto art = connect("ARTICOLI");
  struct Caso {
    const char* codice;
    int dist;
  } casi[] = {{"Z-DIST", 1}, {"B-NO", 0}, {"A-DIST", 1}, {"C-NULLA", -1}};
  for (const Caso& c : casi) {
    const QVariant dist = c.dist < 0 ? QVariant() : QVariant(c.dist);
    const qlonglong n = art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, DIST) VALUES ($1, $1, $2) RETURNING NUMERO",
                                     {c.codice, dist})
                            .value(0, 0)
                            .toLongLong();
    art->execute("INSERT INTO tbArt (NUMERO) VALUES ($1)", {n});
  }
  ditta.CnfOrdCD = 1;
  const db::Result r = art->execute(SqlSceltaArticoli(QString(), ArticoliProdotto(), ditta));
  QStringList scelti;
  for (int i = 0; i < r.rows(); ++i) scelti << r.text(i, r.column("CODICE"));
  EXPECT_EQ(scelti, QStringList({"A-DIST", "Z-DIST"}));
}

TEST_F(CommesseTest, TheLinesViewPicksAndOrdersTheLines) {
  const long doc = testa("tbCom24", 1, "");
  righe("tbComm24", doc, 6);  // places 1..6: L at 3 and 6, A at 1 and 4, V at 2 and 5
  righe("tbComm24", testa("tbCom24", 2, ""), 3);  // another job order's lines are never listed
  const long primo = cn->execute("SELECT min(SQZ) FROM tbComm24 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).value(0, 0).toLongLong();
  cn->execute("UPDATE tbComm24 SET DATACONS = CASE SQZ - $2 WHEN 0 THEN '200324' WHEN 1 THEN '100324' WHEN 2 THEN '010424' "
              "ELSE '050324' END, POSIZIONE = CAST(6 - (SQZ - $2) AS text) WHERE NUMERO_DOC = $1",
              {qlonglong(doc), qlonglong(primo)});
  const auto sqz = [&](const QString& vista, int ordine) {
    const VistaRighe v = VistaRigheComm(doc, vista, ordine, 3);
    const db::Result r = cn->execute(QString("SELECT SQZ FROM tbComm24 WHERE %1 ORDER BY %2").arg(v.condizione.sql, v.ordine),
                                     v.condizione.params);
    QList<int> out;
    for (int i = 0; i < r.rows(); ++i) out.append(r.value(i, 0).toInt());
    return out;
  };
  const auto di = [&](QList<int> l) {
    for (int& x : l) x += int(primo) - 1;
    return l;
  };
  const struct {
    const char* vista;
    int ordine;
    QList<int> attese;  // by their place among the six
  } casi[] = {{"", 0, {1, 2, 3, 4, 5, 6}}, {"L", 0, {3, 6}}, {"A", 0, {1, 2, 4, 5}},
              {"", 1, {4, 5, 6, 2, 1, 3}}, {"", 2, {6, 5, 4, 3, 2, 1}}, {"L", 1, {6, 3}}};
  for (const auto& c : casi) EXPECT_EQ(sqz(c.vista, c.ordine), di(c.attese)) << c.vista << " " << c.ordine;
}

TEST_F(CommesseTest, QuickListAndToolbarFilters) {
  for (int i = 1; i <= 30; ++i) testa("tbCom24", i, "");
  cn->execute("UPDATE tbCom24 SET GRUPPO_MRC = 'TELAI' WHERE NUMERO <= 28");
  const CondizioneSql f = FiltriBarra("TELAI", QString(), -1);
  // With a filter the quick list shows every match, newest first.
  const CondizioneSql q = Elenco("NUMERO", "tbCom24", f, true, false);
  const db::Result r = cn->execute(q.sql, q.params);
  EXPECT_EQ(r.rows(), 28);
  EXPECT_EQ(r.value(0, 0).toInt(), 28);
  const CondizioneSql q2 = Elenco("NUMERO", "tbCom24", f, true, true);
  EXPECT_EQ(cn->execute(q2.sql, q2.params).rows(), 26);
  // A quick search's typed "%" is itself; two conditions keep their own values.
  const CondizioneSql s = Unisci(Inizia("NUMEROBIS", "%"), f);
  EXPECT_EQ(cn->execute(Elenco("NUMERO", "tbCom24", s, false, false).sql, s.params).rows(), 0);
}

TEST_F(CommesseTest, HelpersOfOtherSubsystems) {
  // The number format of generated documents.
  const struct {
    const char* formato;
    const char* numero;
    const char* atteso;
  } formati[] = {{"000000", "123", "000123"}, {"ABC", "123", "123"}, {"00", "123", "123"}, {"", "7", "7"}, {"0000A", "12", "0012A"}};
  for (const auto& f : formati) EXPECT_EQ(FormatoNumero(f.formato, f.numero), QString(f.atteso)) << f.formato;
  // The order numbers of machine files.
  const struct {
    qlonglong n;
    std::optional<qlonglong> sqz;
    int anno, modo;
    const char* atteso;
  } ordini[] = {{123, 45, 2024, 0, "2400123_000045"}, {123, 45, 2024, 1, "2400123_......"}, {123, 45, 24, 2, "2400123"},
                {123, 45, 2024, -1, "00123000045"},   {123, {}, 2024, 0, "2400123"},        {123, {}, 2024, 1, "2400123_"},
                {123, {}, 2024, -1, "00123"},         {1234567, 45, 2024, 2, "2412345"}};
  for (const auto& o : ordini) EXPECT_EQ(OrderNo(o.n, o.sqz, o.anno, o.modo), QString(o.atteso)) << o.modo;
  // The captions file.
  QStringList l = LeggiCommesseConfig({"# intestazione", "Numero--Num. Ord.", "Data--", "Offerta--UNA DIDASCALIA LUNGA", "Stato",
                                       "Descrizione--Mai letta"});
  EXPECT_EQ(l.size(), 25);
  EXPECT_EQ(l[0], "Num. Ord.");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], "UNA DIDASCAL");  // cut to 12
  EXPECT_EQ(l[4], "");              // the line without "--" ended the reading
  QStringList otto;
  for (int i = 0; i < 10; ++i) otto << QString("V%1--E%1").arg(i);
  EXPECT_EQ(LeggiCommesseConfig(otto)[8], "E8");
  ditta.PathCondiv = "C:\\MORVOW\\CONDIV\\";
  ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  ditta.CodIso = "US";
  EXPECT_EQ(PercorsoCommesseConfig(ditta), "C:\\MORVOW\\CONDIV\\DITTA001\\CommesseConfig-US.ini");
  // Year suffixes of any other shape are refused.
  EXPECT_THROW(TabelleDi(false, "2a"), MorvoError);
  EXPECT_EQ(TabelleDi(true, "24").allegati, "P24");
}

}  // namespace
}  // namespace morvo::test
