// The data health check on a small company whose data are as the engines leave them:
// nothing reported; then each fault made alone, and the check names it, its table,
// its key and the two values. The documents' totals are computed by the program's
// own totals (CalcTotMov1, the job orders' CalcTot): those pass, and a row changed
// after them does not.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "admin/engine/MdVerificaDati.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/Globals.h"
#include "documents/engine/MdTotDoc.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdTotComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/VerificaDati.h"

using namespace morvo;

namespace {

// VAT 1 at 22 %, 2 at 10 %, 4 exempt (the stamp duty's); the links give the stamp duty
// code 4 and the other charges code 1 on sales, code 2 on purchases.
const char* kAnagrafiche = R"(
INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA) VALUES (1, 'IVA 22%', 22), (2, 'IVA 10%', 10), (4, 'ESENTE', 0);
INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE) VALUES (1, 'RIMESSA DIRETTA', 1), (3, 'RI.BA. 30-60-90', 3);
INSERT INTO contab.tbVincoli (PVALQB, PVALPB, PVALQI, PVALPI, PAALQB, PAALPB, PAALQI, PAALPI) VALUES (4, 0, 1, 22, 4, 0, 2, 10);
INSERT INTO contab.tbPConti (CODCONTO, DESCR1) VALUES ('300000', 'CLIENTI'), ('900100', 'RICAVI'), ('762000', 'IVA SU VENDITE');
INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO, ALIQCOD, CODICE_PAG) VALUES (1, 'CLIENTE UNO', 1, 3);
INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO, ALIQCOD, CODICE_PAG) VALUES (1, 'FORNITORE UNO', 1, 1);
INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, FATTMOLTP) VALUES
  (1, 'ART-A', 'ARTICOLO A', 'PZ.', 'PZ.', 1), (2, 'ART-B', 'ARTICOLO B', 'PZ.', 'CF.', 12);
INSERT INTO articoli.tbArt (NUMERO) VALUES (1), (2);
INSERT INTO articoli.tbArt2 (NUMERO) VALUES (1), (2);
)";

// The stock and the open orders as the postings leave them: 10 of A committed by
// customer order 1 on the main warehouse's layer, 2 boxes of 12 of B ordered by
// supplier order 1 (24 pieces on the layer), a fulfilled row that holds nothing.
const char* kScorta = R"(
INSERT INTO articoli.tbSituaz (SQZ, NUMERO, QUANTITA, IMPEGNATO, ORDINATO, PREZZ_ACQU) VALUES (1, 1, 50, 10, 0, 2), (2, 2, 0, 0, 24, 10);
INSERT INTO articoli.tbSituaz2 (SQZ, NUMERO, QUANTITA, PREZZ_ACQU) VALUES (1, 1, 5, 2);
INSERT INTO articoli.tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, QUANTITA) VALUES ('', 1, 1, 'C', 1, 10), ('', 2, 2, 'F', 1, 24);
UPDATE articoli.tbArt SET QUANTITA = 50, IMPEGNATO = 10 WHERE NUMERO = 1;
UPDATE articoli.tbArt SET ORDINATO = 24 WHERE NUMERO = 2;
UPDATE articoli.tbArt2 SET QUANTITA = 5 WHERE NUMERO = 1;
INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DEPOSITO, NUMDEC, ALIQCOD, CODICE_PAG)
VALUES (1, '1', '020326', 1, 25, 'X', 'C', 0, 2, 1, 1);
INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, QUANTITA, QUANTITA2, UNITA_MIS2, PREZZ_ACQU, VALUTA, PREZZ_VEND, ALIQCOD,
                               CODICE_IVA, RUN)
VALUES (1, 1, 'ART-A', 10, 14, 1, 2, 1, 50, 1, 22, 0), (1, 1, 'ART-A', 0, 4, 1, 2, 1, 20, 1, 22, 1);
INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DEPOSITO, NUMDEC, ALIQCOD, CODICE_PAG)
VALUES (1, '1', '030326', 1, 9, 'X', 'F', 0, 2, 1, 1);
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, UNITA_MIS1, QUANTITA, QUANTITA2, UNITA_MIS2, PREZZ_ACQU, VALUTA, PREZZ_VEND,
                               ALIQCOD, CODICE_IVA)
VALUES (1, 2, 'ART-B', 'CF.', 2, 2, 12, 120, 1, 240, 1, 22);
)";

// A delivery note with a head discount, stamp duty and shipping; an accompanying
// invoice of three instalments with its registration; a job order with an article row
// and a working row.
const char* kDocumenti = R"(
INSERT INTO bolle.tbMov26 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, NUMDEC, ALIQCOD, SCONTO1, BOLLI, SPEDIZ)
VALUES (1, 1, '100326', 1, 5, 'S', 'C', 2, 1, 10, 2, 15);
INSERT INTO bolle.tbMovv26 (NUMERO_DOC, NUMERO, CODICE, QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND, ALIQCOD, CODICE_IVA) VALUES
  (1, 1, 'ART-A', 3, 2, 1, 15, 1, 22), (1, 0, 'MONTAGGIO', 1, 0, 1, 33.33, 2, 10), (1, 1, 'ART-A', 1, 2, 1, 0, 1, 22);
INSERT INTO fatture.tbMovAC26 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, NUMDEC, ALIQCOD, CODICE_PAG)
VALUES (1, 1, '120326', 1, 8, 'S', 'C', 2, 1, 3);
INSERT INTO fatture.tbMovvAC26 (NUMERO_DOC, NUMERO, CODICE, QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND, ALIQCOD, CODICE_IVA) VALUES
  (1, 1, 'ART-A', 10, 2, 1, 100, 1, 22), (1, 0, 'TRASPORTO', 1, 0, 1, 50, 2, 10);
INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, TIPO_CAUS, NUMDEC, ALIQCOD, CODICE_PAG)
VALUES (1, 1, '050326', 1, 'P', 2, 1, 1);
INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, NUMERO, CODICE, QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND, ALIQCOD, CODICE_IVA) VALUES
  (1, 'A', 1, 'ART-A', 4, 2, 1, 30, 1, 22), (1, 'L', 0, 'SALDATURA', 2, 20, NULL, 70, 1, 22);
)";

// The invoice's instalments, registration and open items, from the totals the
// program wrote on it (150 taxable, 27 VAT, 177 in all; three instalments of 59).
const char* kContabilita = R"(
INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, CODICE_CF, TOTXXX, TOTSALDO, CODICE_PAG)
SELECT 'A', 1, '120326', n, '30/04/26', 1, 59, 177, 3 FROM generate_series(1, 3) n;
INSERT INTO contabpn.tbPNota26 (NUMREG, DATAREG, DATADOC, NUMCAUS, CODICE_CF, SOGGETTO, NUMDOC, CODICE_PAG, DARE, AVERE)
VALUES (1, '120326', '120326', 1, 1, 0, '1', 3, 177, 177);
INSERT INTO contabpn.tbPNotaa26 (SQZ, NUMREG, NUMCONTO, DAREAVERE, IMPORTO, IMPORTO1) VALUES
  (1, 1, '300000', 'D', 177, NULL), (2, 1, '900100', 'A', NULL, 150), (3, 1, '762000', 'A', NULL, 27);
INSERT INTO contabpn.tbRegIva26 (SQZ, NUMREG, IMPONIBILE, CODICE_IVA, IVA, PERC_IVA) VALUES (1, 1, 100, 1, 22, 22), (2, 1, 50, 2, 5, 10);
INSERT INTO anni.tbPartite (NUMREG, NUMPART, NUMDOC, DATADOC, NUMRATA, DATA_SCAD, DARE, TOTDOC, TOTSALDO, SOGGETTO, CODICE_CF)
SELECT 1, '000001/26', 1, '120326', n, '300426', 59, 59, 177, 0, 1 FROM generate_series(1, 3) n;
)";

class VerificaDatiTest : public test::MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    admin = connect();
    schema::CreateYear(*admin, "001", "26");
    admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI')");
    schema::CreateWarehousesOf(*admin, "001");
    cn = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
    AnnoSfx = QStringLiteral("26");
    DataLav = QStringLiteral("150326");
    FmtData = QStringLiteral("ddmmyy");
    StileData = 3;
    NumDec = 2;
    CnfNumDecQ = 3;
    CnfNumDecD = 2;
    CnfPNota = true;
    admin->executeScript(QString::fromUtf8(kAnagrafiche));
  }
  void TearDown() override {
    cn.reset();
    admin.reset();
    MotoreDbTest::TearDown();
  }

  ContestoDitta ditta() const { return ContestoDaGlobali(); }

  // The company as the engines leave it: its documents totalled by the program.
  void coerente() {
    admin->executeScript(QString::fromUtf8(kScorta));
    admin->executeScript(QString::fromUtf8(kDocumenti));
    totali("moviment.tbMovOC", "moviment.tbMovvOC", 1, "6", -1, -1);
    totali("moviment.tbMovOF", "moviment.tbMovvOF", 1, "7", -1, 0);
    totali("bolle.tbMov26", "bolle.tbMovv26", 1, "12", 0, -1);
    totali("fatture.tbMovAC26", "fatture.tbMovvAC26", 1, "13", 0, -1);
    totaliCommessa(1);
    admin->executeScript(QString::fromUtf8(kContabilita));
  }

  // The head totals of a document as its window or the generation computes them.
  void totali(const char* testa, const char* righe, long numeroDoc, const char* codice, double costo, double imponibile) {
    db::Recordset h;
    h.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(QLatin1String(testa)), {qlonglong(numeroDoc)}, cn);
    ASSERT_FALSE(h.Eof()) << testa << " " << numeroDoc;
    Denaro c = Denaro::Di(costo), i = Denaro::Di(imponibile), iva;
    Errore e;
    ASSERT_EQ(CalcTotMov1(*cn, ditta(), h, QLatin1String(righe), c, i, iva, h.Value("BOLLI"), h.Value("INCASSO"), h.Value("VARIE"),
                          h.Value("SPEDIZ"), h.Value("IMBALLO"), QLatin1String(codice), e),
              0)
        << e.errore.description().toStdString();
    h.Update();
  }
  void totaliCommessa(long numeroDoc, bool preventivo = false) {
    auto commesse = connect("COMMESSE");
    Errore e;
    ASSERT_EQ(commesse::CalcTot(*commesse, ditta(), commesse::TabelleDi(preventivo, "26"), numeroDoc, e), 0)
        << e.errore.description().toStdString();
  }

  // The findings as "check|table|key|expected|found".
  QStringList rilievi() {
    EsitoVerificaDati esito;
    EXPECT_EQ(VerificaDati(*cn, ditta(), esito), 0) << esito.errore.errore.description().toStdString();
    QStringList r;
    for (const Rilievo& x : esito.rilievi)
      r << QStringLiteral("%1|%2|%3|%4|%5").arg(x.controllo).arg(x.tabella, x.chiave, x.atteso, x.trovato);
    return r;
  }
  QVariant valore(const QString& sql) const { return admin->execute(sql).value(0, 0); }

  std::unique_ptr<db::Connection> admin;
  std::shared_ptr<db::Connection> cn;
};

TEST_F(VerificaDatiTest, AConsistentCompanyReportsNothing) {
  coerente();
  // The fixture is what it says: the program's totals of the delivery note, worked out
  // by hand (15 less 10 % with the 15 of shipping at 22 %, 33.33 less 10 % at 10 %,
  // the stamp duty of 2 exempt in a slot of its own).
  EXPECT_EQ(valore("SELECT format('%s %s %s', TOTXXX, TOTIVA, TOTIND) FROM bolle.tbMov26").toString(),
            QStringLiteral("60.5000 9.2700 69.7700"));
  EXPECT_EQ(valore("SELECT format('%s %s %s', TOTXXX, TOTIVA, TOTIND) FROM fatture.tbMovAC26").toString(),
            QStringLiteral("150.0000 27.0000 177.0000"));
  EXPECT_EQ(test::VerificaDati(*cn), QString());
}

TEST_F(VerificaDatiTest, AnEmptyCompanyReportsNothing) { EXPECT_EQ(test::VerificaDati(*cn), QString()); }

// Each fault made alone in the consistent company, and what the check says of it.
struct Guasto {
  const char* nome;
  const char* sql;
  QStringList rilievi;
};

class GuastiTest : public VerificaDatiTest, public ::testing::WithParamInterface<Guasto> {};

TEST_P(GuastiTest, IsReported) {
  coerente();
  admin->executeScript(QString::fromUtf8(GetParam().sql));
  EXPECT_EQ(rilievi(), GetParam().rilievi);
}

const Guasto kGuasti[] = {
    {"CounterOffByOne", "UPDATE articoli.tbArt2 SET QUANTITA = 6 WHERE NUMERO = 1", {"9700|ARTICOLI.tbArt2|ART-A|5|6"}},
    {"LayerWithoutItsCounter", "DELETE FROM articoli.tbArt2 WHERE NUMERO = 1", {"9700|ARTICOLI.tbArt2|ART-A|5|"}},
    {"CommitmentDetailShort", "UPDATE articoli.tbSituaz0 SET QUANTITA = 9 WHERE TIPO = 'C'",
     {"9704|ARTICOLI.tbSituaz|ART-A SQZ 1|9|10", "9706|MOVIMENT.tbMovOC|1 ART-A|10|9"}},
    {"OrderedOnTheLayerWithoutDetail",
     "UPDATE articoli.tbSituaz SET ORDINATO = 30 WHERE SQZ = 2; UPDATE articoli.tbArt SET ORDINATO = 30 WHERE NUMERO = 2",
     {"9703|ARTICOLI.tbSituaz|ART-B SQZ 2|24|30"}},
    {"DetailRowWithoutItsLayer",
     "INSERT INTO articoli.tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, QUANTITA) VALUES ('2', 9, 1, 'C', 0, 4)",
     {"9705|ARTICOLI.tbSituaz0|ART-A SQZ 9 RIFMAG '2' TIPO C RIFORD 0||4"}},
    {"DetailRowWithoutItsOrder",
     "INSERT INTO articoli.tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, QUANTITA) VALUES ('', 1, 1, 'C', 77, 3);"
     "UPDATE articoli.tbSituaz SET IMPEGNATO = 13 WHERE SQZ = 1; UPDATE articoli.tbArt SET IMPEGNATO = 13 WHERE NUMERO = 1",
     {"9707|ARTICOLI.tbSituaz0|RIFORD 77 TIPO C ART-A|0|3"}},
    {"ClosedOrderStillCommits", "UPDATE moviment.tbMovOC SET RUNDOC = 1; UPDATE moviment.tbMovvOC SET RUN = 1, QUANTITA = 0",
     {"9708|MOVIMENT.tbMovOC|1 ART-A|0|10"}},
    {"OrderWithoutItsCommitment",
     "DELETE FROM articoli.tbSituaz0 WHERE TIPO = 'C'; UPDATE articoli.tbSituaz SET IMPEGNATO = 0 WHERE SQZ = 1;"
     "UPDATE articoli.tbArt SET IMPEGNATO = 0 WHERE NUMERO = 1",
     {"9706|MOVIMENT.tbMovOC|1 ART-A|10|0"}},
    // The remaining quantity counts in stock units: 2 boxes of 12 are the 24 ordered.
    {"SupplierOrderRowInItsOwnUnit", "UPDATE moviment.tbMovvOF SET UNITA_MIS2 = 1", {"9706|MOVIMENT.tbMovOF|1 ART-B|2|24"}},
    {"DeliveryNoteRowChangedAfterItsTotals", "UPDATE bolle.tbMovv26 SET PREZZ_VEND = 25 WHERE PREZZ_VEND = 15",
     {"9709|BOLLE.tbMov26|1|69.50|60.50", "9710|BOLLE.tbMov26|1|11.25|9.27", "9711|BOLLE.tbMov26|1|80.75|69.77"}},
    {"JobOrderWorkingChangedAfterItsTotals", "UPDATE commesse.tbComm26 SET PREZZ_VEND = 80 WHERE TIPO = 'L'",
     {"9710|COMMESSE.tbCom26|1|24.20|22.00", "9711|COMMESSE.tbCom26|1|134.20|122.00", "9713|COMMESSE.tbCom26|1|80.00|70.00"}},
    // Invoiced, a job order's rows hold no quantity left: it keeps the purchase total it had.
    {"InvoicedJobOrderKeepsItsPurchaseTotal", "UPDATE commesse.tbCom26 SET RUNDOC = 1; UPDATE commesse.tbComm26 SET RUN = 1, QUANTITA = 0", {}},
    {"OpenJobOrderPurchaseTotalOff", "UPDATE commesse.tbCom26 SET TOTACQ = TOTACQ + 1", {"9712|COMMESSE.tbCom26|1|48.00|49.00"}},
    {"RegistrationOutOfBalance", "UPDATE contabpn.tbPNotaa26 SET IMPORTO1 = 28 WHERE NUMCONTO = '762000'",
     {"9714|CONTABPN.tbPNotaa26|NUMREG 1 1|177.00|178.00", "9716|CONTABPN.tbPNota26|NUMREG 1 1|178.00|177.00"}},
    {"RegistrationHeadNotItsLines", "UPDATE contabpn.tbPNota26 SET DARE = 170", {"9715|CONTABPN.tbPNota26|NUMREG 1 1|177.00|170.00"}},
    // Within a cent the VAT row stands; a cent beyond it does not.
    {"VatRowOneCentOff", "UPDATE contabpn.tbRegIva26 SET IVA = 22.01 WHERE SQZ = 1", {}},
    {"VatRowTwoCentsOff", "UPDATE contabpn.tbRegIva26 SET IVA = 22.02 WHERE SQZ = 1",
     {"9717|CONTABPN.tbRegIva26|NUMREG 1 1 SQZ 1|22.00|22.02"}},
    {"OpenItemsNotTheirTotal", "UPDATE anni.tbPartite SET DARE = 60 WHERE NUMRATA = 1", {"9718|ANNI.tbPartite|NUMREG 1 1|177.00|178.00"}},
    {"InstalmentsNotTheirTotal", "UPDATE anni.tbSosp SET TOTXXX = 60 WHERE NUMRATA = 1", {"9719|ANNI.tbSosp|A 1 2026|177.00|178.00"}},
    {"InstalmentsNotTheInvoicesAmount", "UPDATE fatture.tbMovAC26 SET ACCONTO = 27", {"9720|FATTURE.tbMovAC26|1|150.00|177.00"}},
    {"InvoiceWithoutItsInstalments", "DELETE FROM anni.tbSosp", {"9721|FATTURE.tbMovAC26|1|177.00|"}},
    {"InvoiceWithoutItsRegistration",
     "DELETE FROM anni.tbPartite; DELETE FROM contabpn.tbRegIva26; DELETE FROM contabpn.tbPNotaa26; DELETE FROM contabpn.tbPNota26",
     {"9729|FATTURE.tbMovAC26|1||"}},
    // A purchase invoice's registration holds the supplier's number where the posting
    // keeps it: in its document number when that is a whole number, else in NUMDOC.
    {"PurchaseInvoiceRegisteredUnderTheSuppliersNumber",
     "INSERT INTO fatture.tbMovFA26 (NUMERO, DATA, CODICE_CF, FATTFORN) VALUES (1, '130326', 1, 'FT 7/A'), (2, '130326', 1, '318');"
     "INSERT INTO contabpn.tbPNota26 (NUMREG, DATAREG, DATADOC, NUMCAUS, CODICE_CF, SOGGETTO, NUMDOC, FATTFORN, DARE, AVERE) VALUES "
     "(2, '130326', '130326', 2, 1, 1, 'FT 7/A', '1', 0, 0), (3, '130326', '130326', 2, 1, 1, '318', '318', 0, 0)",
     {}},
    {"PurchaseInvoiceRegisteredOnTheCustomersSide",
     "INSERT INTO fatture.tbMovFA26 (NUMERO, DATA, CODICE_CF, FATTFORN) VALUES (1, '130326', 1, 'FT 7/A');"
     "INSERT INTO contabpn.tbPNota26 (NUMREG, DATAREG, DATADOC, NUMCAUS, CODICE_CF, SOGGETTO, NUMDOC, FATTFORN, DARE, AVERE) VALUES "
     "(2, '130326', '130326', 2, 1, 0, 'FT 7/A', '1', 0, 0)",
     {"9729|FATTURE.tbMovFA26|1 FT 7/A||"}},
    {"VatCodeOfARowNotInTheTable", "UPDATE moviment.tbMovvOC SET ALIQCOD = 9 WHERE RUN = 0", {"9722|MOVIMENT.tbMovvOC|1||9"}},
    {"VatCodeOfACustomerNotInTheTable", "UPDATE clienti.tbClienti SET ALIQCOD = 22", {"9722|CLIENTI.tbClienti|1||22"}},
    {"PaymentNotInTheTable", "UPDATE fatture.tbMovAC26 SET CODICE_PAG = 7", {"9723|FATTURE.tbMovAC26|1||7"}},
    {"CauseNotInTheTable", "UPDATE bolle.tbMov26 SET CODICE_CAUS = 99", {"9724|BOLLE.tbMov26|1||99"}},
    // a sale's head naming a load from a supplier
    {"CauseOtherThanTheHeadCopied", "UPDATE bolle.tbMov26 SET CODICE_CAUS = 3", {"9730|BOLLE.tbMov26|1|C/F|S/C"}},
    {"AccountNotInTheChart", "UPDATE contabpn.tbPNotaa26 SET NUMCONTO = '999998' WHERE SQZ = 2",
     {"9725|CONTABPN.tbPNotaa26|NUMREG 1 1 SQZ 2||999998"}},
    {"CustomerNotThere", "UPDATE moviment.tbMovOC SET CODICE_CF = 55", {"9726|MOVIMENT.tbMovOC|1||55"}},
    {"SupplierNotThere", "UPDATE moviment.tbMovOF SET CODICE_CF = 56", {"9727|MOVIMENT.tbMovOF|1||56"}},
};

INSTANTIATE_TEST_SUITE_P(VerificaDati, GuastiTest, ::testing::ValuesIn(kGuasti),
                         [](const ::testing::TestParamInfo<Guasto>& i) { return std::string(i.param.nome); });

// The totals of documents of every kind the program keeps totals of, with the head's
// charges and discounts, computed by the program: none is reported. A row changed
// after them: each is.
struct Documento {
  const char* testa;
  const char* righe;
  const char* codice;  // as the callers pass it, with their cost and levy modes
  double costo, imponibile;
  const char* colonne;  // the head's own columns, beyond key, number, date and party
  const char* valori;
  const char* righeValori;  // (NUMERO, TIPO, QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND, PREZZ_ORIG, COSTOCNS, ALIQCOD, CODICE_IVA,
                            //  RUN, ESCL, PREZZ_CONAI)
};

const Documento kDocumentiTotali[] = {
    // two VAT codes, a fulfilled row and an excluded one left out
    {"moviment.tbMovOC", "moviment.tbMovvOC", "6", -1, -1, "ALIQCOD", "1",
     "(1, 'A', 3, 2, 1, 17.35, NULL, NULL, 1, 22, 0, 0, NULL), (0, 'A', 1, 0, 1, 9.99, NULL, NULL, 2, 10, 0, 0, NULL),"
     "(1, 'A', 5, 2, 1, 50, NULL, NULL, 1, 22, 1, 0, NULL), (1, 'A', 4, 2, 1, 40, NULL, NULL, 1, 22, 0, 1, NULL)"},
    // three thirds of a cent each, summed before the slot rounds
    {"moviment.tbMovOC", "moviment.tbMovvOC", "6", -1, -1, "ALIQCOD", "1",
     "(1, 'A', 1, 0.3333, 1, 0.333, NULL, NULL, 1, 22, 0, 0, NULL), (1, 'A', 1, 0.3333, 1, 0.333, NULL, NULL, 1, 22, 0, 0, NULL),"
     "(1, 'A', 1, 0.3333, 1, 0.334, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // the packaging levy's VAT
    {"moviment.tbMovPR", "moviment.tbMovvPR", "5", -1, -1, "ALIQCOD", "1",
     "(1, 'A', 10, 2, 1, 120, NULL, NULL, 1, 22, 0, 0, 1.23), (1, 'A', 2, 2, 1, 30, NULL, NULL, 2, 10, 0, 0, 0.77)"},
    // a purchase: its charges at the purchase links' code, in a slot of their own
    {"moviment.tbMovOF", "moviment.tbMovvOF", "7", -1, 0, "ALIQCOD, SPEDIZ", "1, 12",
     "(1, 'A', 6, 4.5, 1, 27, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // the second discount above FATTMAGG
    {"bolle.tbMov26", "bolle.tbMovv26", "12", 0, -1, "ALIQCOD, SCONTO, FATTMAGG", "1, 5, 100",
     "(1, 'A', 1, 2, 1, 150.01, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // the stamp duty with a row of its code and no discount: in that row's slot
    {"bolle.tbMov26", "bolle.tbMovv26", "12", 0, -1, "ALIQCOD, BOLLI", "1, 2",
     "(1, 'A', 1, 2, 1, 80, NULL, NULL, 1, 22, 0, 0, NULL), (0, 'A', 1, 0, 1, 5, NULL, NULL, 4, 0, 0, 0, NULL)"},
    // the stamp duty with a discount: a slot of its own, not discounted
    {"moviment.tbMov26", "moviment.tbMovv26", "2", 0, -1, "ALIQCOD, BOLLI, SCONTO1", "1, 2, 5",
     "(1, 'A', 7, 2, 1, 77.77, NULL, NULL, 1, 22, 0, 0, NULL), (0, 'A', 1, 0, 1, 5, NULL, NULL, 4, 0, 0, 0, NULL)"},
    // charges of the head's code, among the rows': into its slot
    {"fatture.tbMovAC26", "fatture.tbMovvAC26", "13", 0, -1, "ALIQCOD, SPEDIZ, INCASSO", "1, 10, 3",
     "(0, 'A', 1, 0, 1, 40, NULL, NULL, 2, 10, 0, 0, NULL), (1, 'A', 2, 2, 1, 60.5, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // charges of another code than the head's: a slot of their own
    {"fatture.tbMovAC26", "fatture.tbMovvAC26", "13", 0, -1, "ALIQCOD, VARIE", "2, 7",
     "(1, 'A', 2, 2, 1, 60.5, NULL, NULL, 2, 10, 0, 0, NULL)"},
    // the head's VAT forced: the charges into the first slot
    {"fatture.tbMovFV26", "fatture.tbMovvFV26", "10", 0, -1, "ALIQCOD, FORZALIQ, IMBALLO", "2, 1, 4",
     "(1, 'A', 2, 2, 1, 19.99, NULL, NULL, 2, 10, 0, 0, NULL), (1, 'A', 1, 2, 1, 10, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // withholding: the VAT out of the document total; the company's decimals
    {"fatture.tbMovFV26", "fatture.tbMovvFV26", "10", 0, -1, "ALIQCOD, RITENUTA, NUMDEC", "1, 1, NULL",
     "(1, 'A', 3, 1.25, 1.5, 300, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // a goods-received note: a row of value 0, the purchase side's charges
    {"bolle.tbMovCar26", "bolle.tbMovvCar26", "8", 0, 0, "ALIQCOD, SPEDIZ", "1, 5",
     "(1, 'A', 4, 3, 1, 12, NULL, NULL, 1, 22, 0, 0, NULL), (1, 'A', 2, 3, 1, 0, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // a job order's estimate: materials and workings, its sundry costs as charges
    {"commesse.tbCom26", "commesse.tbComm26", "3000", 0, 0, "ALIQCOD, COSTIVARI", "1, 10",
     "(1, 'A', 3, 2, 1, 45, NULL, NULL, 1, 22, 0, 0, NULL), (0, 'L', 1.5, 25, NULL, 52.5, NULL, NULL, 1, 22, 0, 0, NULL)"},
    // a job order's actual values: the recorded cost of the workings, materials per piece
    {"commesse.tbCom26", "commesse.tbComm26", "3000", 0, 0, "ALIQCOD, PREVCONS, QTAPROD", "1, 1, 3",
     "(1, 'A', 3, 2, 1, 45, NULL, NULL, 1, 22, 0, 0, NULL), (0, 'L', 1.5, 25, NULL, 52.5, NULL, 41.25, 1, 22, 0, 0, NULL)"},
    // a production quote: the estimate, whatever its head asks
    {"commesse.tbPrv26", "commesse.tbPrvv26", "3001", 0, 0, "ALIQCOD, PREVCONS, BOLLI", "1, 1, 2",
     "(1, 'A', 3, 2, 1, 45, NULL, NULL, 1, 22, 0, 0, NULL), (0, 'L', 1.5, 25, NULL, 52.5, NULL, 41.25, 1, 22, 0, 0, NULL)"},
    // a job order valued at its purchase prices, the original ones with RICARSCON
    {"commesse.tbCom26", "commesse.tbComm26", "3000", 0, 0, "ALIQCOD, MATLAVCOST, RICARSCON", "1, 1, 1",
     "(1, 'A', 3, 2, 1.1, 45, 2.5, NULL, 1, 22, 0, 0, NULL), (0, 'L', 1.5, 25, 1, 52.5, 27, NULL, 1, 22, 0, 0, NULL)"},
};

TEST_F(VerificaDatiTest, TheProgramsOwnTotalsPassAndRowsChangedAfterThemDoNot) {
  CnfPNota = false;  // invoices without their registration here
  QStringList documenti;
  for (int i = 0; i < int(std::size(kDocumentiTotali)); ++i) {
    const Documento& d = kDocumentiTotali[i];
    const long n = 100 + i;
    admin->execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, %2) VALUES (%3, '%3', '010326', 1, %4)")
                       .arg(QLatin1String(d.testa), QLatin1String(d.colonne))
                       .arg(n)
                       .arg(QLatin1String(d.valori)));
    admin->execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, TIPO, QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND, PREZZ_ORIG, "
                                  "COSTOCNS, ALIQCOD, CODICE_IVA, RUN, ESCL, PREZZ_CONAI) SELECT %2, n, t, q, CAST(a AS float8), "
                                  "CAST(va AS float8), CAST(pv AS float8), CAST(po AS float8), CAST(cc AS float8), al, "
                                  "CAST(iv AS float8), ru, es, CAST(co AS float8) "
                                  "FROM (VALUES %3) AS v(n, t, q, a, va, pv, po, cc, al, iv, ru, es, co)")
                       .arg(QLatin1String(d.righe))
                       .arg(n)
                       .arg(QLatin1String(d.righeValori)));
    if (QLatin1String(d.codice) == QLatin1String("3000") || QLatin1String(d.codice) == QLatin1String("3001"))
      totaliCommessa(n, QLatin1String(d.codice) == QLatin1String("3001"));
    else
      totali(d.testa, d.righe, n, d.codice, d.costo, d.imponibile);
    QString tab = QString::fromLatin1(d.testa);
    tab = tab.left(tab.indexOf(QLatin1Char('.'))).toUpper() + tab.mid(tab.indexOf(QLatin1Char('.')));
    documenti << tab + QLatin1Char('|') + QString::number(n);
  }
  if (HasFatalFailure()) return;
  EXPECT_EQ(test::VerificaDati(*cn), QString());

  // The first row of each changed in every value a total reads.
  for (int i = 0; i < int(std::size(kDocumentiTotali)); ++i)
    admin->execute(QStringLiteral("UPDATE %1 SET PREZZ_VEND = PREZZ_VEND + 1, PREZZ_ACQU = PREZZ_ACQU + 1, PREZZ_ORIG = PREZZ_ORIG + 1, "
                                  "COSTOCNS = COSTOCNS + 1 WHERE SQZ = (SELECT min(SQZ) FROM %1 WHERE NUMERO_DOC = $1)")
                       .arg(QLatin1String(kDocumentiTotali[i].righe)),
                   {100 + i});
  QStringList nominati;
  for (const QString& r : rilievi()) {
    const QStringList c = r.split(QLatin1Char('|'));
    EXPECT_TRUE(c[0] == QLatin1String("9709") || c[0] == QLatin1String("9710") || c[0] == QLatin1String("9711") ||
                c[0] == QLatin1String("9712") || c[0] == QLatin1String("9713"))
        << r.toStdString();
    const QString documento = c[1].toLower().replace(QLatin1String("26"), QString()) + QLatin1Char('|') + c[2];
    if (!nominati.contains(documento)) nominati << documento;
  }
  for (QString d : documenti) {
    d = d.toLower().replace(QLatin1String("26"), QString());
    EXPECT_TRUE(nominati.contains(d)) << d.toStdString() << " is not reported";
  }
}

// A warehouse without its tables, or a year without them, stops the check and names
// what is missing.
TEST_F(VerificaDatiTest, MissingTablesAreNamed) {
  admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (3, 'CONTO VISIONE')");
  apriDizionario();
  EsitoVerificaDati esito;
  EXPECT_EQ(VerificaDati(*cn, ditta(), esito), -1);
  const QString mancanti = esito.errore.errore.description();
  EXPECT_TRUE(mancanti.contains(QLatin1String("articoli.tbart3"))) << mancanti.toStdString();
  EXPECT_TRUE(mancanti.contains(QLatin1String("articoli.tbsituaz3"))) << mancanti.toStdString();
  ContestoDitta altro = ditta();
  altro.AnnoSfx = QStringLiteral("27");
  EXPECT_EQ(VerificaDati(*cn, altro, esito), -1);
  EXPECT_TRUE(esito.errore.errore.description().contains(QLatin1String("moviment.tbmov27")))
      << esito.errore.errore.description().toStdString();
  ConnDiz.reset();
  DizAperto = false;
}

}  // namespace

// A fresh demo installation, as morvo-setup makes it (its documents made by the
// program's engines), read whole by the check for both companies and both years (its
// three warehouses, its second delivery-note book, every kind of document): nothing
// reported.
class VerificaDemoTest : public test::MotoreDbTest {};

TEST_F(VerificaDemoTest, AFreshDemoReportsNothing) {
  usaDemo();
  auto cn = connect("ARTICOLI");
  NumDec = 2;
  StileData = 3;
  for (const char* ditta : {"001", "002"})
    for (const char* anno : {"25", "26"}) EXPECT_EQ(test::VerificaDati(*cn, QLatin1String(ditta), QLatin1String(anno)), QString()) << ditta << " " << anno;
}
