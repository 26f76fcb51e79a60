// The accompanying invoices of the warehouse-document window with the journal on:
// "Crea", "Calcola" and "Cancella" write, rebuild and remove the invoice's
// registration in the transaction of the invoice, and a posting that fails or
// refuses leaves the invoice as it was.
#include <gtest/gtest.h>

#include <thread>

#include "accounting/engine/MdContabMov.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Recordset.h"
#include "tests/accounting/engine/PNotaTest.h"
#include "warehouse/engine/MdPrdMov.h"

using namespace morvo;

namespace {

class ContabMovTest : public test::PNotaTest {
 protected:
  void SetUp() override {
    PNotaTest::SetUp();
    CnfNoScPgCl = true;  // the schedule has tests of its own
    contab = ContabilitaFattureAccompagnatorie();
    fatture = connect("FATTURE");
  }
  void TearDown() override {
    testaMov.reset();
    fatture.reset();
    PNotaTest::TearDown();
  }
  // "Crea" of an accompanying invoice; its party and two lines (100 and 50 at 22 %)
  // written as the card would.
  DocumentoMov nuova(const ContabilitaMov* c) {
    DocumentoMov d = CreaMov(*fatture, ditta(), 13, QString(), {}, c);
    if (d.numeroDoc == 0) return d;
    esegui("UPDATE fatture.tbMovAC26 SET CODICE_CF = $1, NOMIN_CF = 'OFFICINE ROSSETTI SRL', GESTPART = 1 WHERE NUMERO_DOC = $2",
           {qlonglong(cliente), d.numeroDoc});
    for (double prezzo : {100.0, 50.0})
      esegui("INSERT INTO fatture.tbMovvAC26 (NUMERO_DOC, NUMERO, CODICE, QUANTITA, PREZZ_VEND, ALIQCOD, CODICE_IVA) "
             "VALUES ($1, 0, 'ART', 1, $2, 1, 22)",
             {d.numeroDoc, prezzo});
    return d;
  }
  // The header as the card holds it.
  db::Recordset& apriMov(qlonglong numeroDoc) {
    testaMov = std::make_shared<db::Recordset>();
    testaMov->OpenParams("SELECT * FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {numeroDoc},
                         *fatture);
    testaMov->MoveFirst();
    return *testaMov;
  }
  // "Calcola" with "Ricalcola" ticked.
  int calcola(qlonglong numeroDoc, EsitoCalcolaMov& out, const ContabilitaMov* c) {
    apriMov(numeroDoc);
    OpzioniCalcolaMov o;
    o.contab = c;
    o.ricostruisci = true;
    return CalcolaDocMov(*fatture, ditta(), 13, QString(), *testaMov, o, out);
  }
  int registrazioni() { return conta("SELECT count(*) FROM contabpn.tbPNota26"); }
  int righeContabili() { return conta("SELECT count(*) FROM contabpn.tbPNotaa26"); }
  int righeIva() { return conta("SELECT count(*) FROM contabpn.tbRegIva26"); }
  long numRegDi(long numero) {
    return valore("SELECT NUMREG FROM contabpn.tbPNota26 WHERE NUMCAUS = 8 AND NUMDOC = $1", {QString::number(numero)}).toLongLong();
  }
  void guasto(const QString& tabella, const QString& evento) {
    esegui("CREATE OR REPLACE FUNCTION contabpn.fallisci() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'guasto di prova'; END $$");
    esegui(QStringLiteral("CREATE TRIGGER guasto BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION contabpn.fallisci()").arg(evento, tabella));
  }

  ContabilitaMov contab;
  std::unique_ptr<db::Connection> fatture;
  std::shared_ptr<db::Recordset> testaMov;
};

TEST_F(ContabMovTest, TheInvoiceAndItsRegistrationAreCreatedRebuiltAndDeletedTogether) {
  // "Crea": the registration at once, its protocol in the header.
  const DocumentoMov d = nuova(&contab);
  ASSERT_GT(d.numeroDoc, 0);
  EXPECT_EQ(d.rifiuto, 0);
  const long numReg = numRegDi(d.numero);
  ASSERT_GT(numReg, 0);
  EXPECT_EQ(valore("SELECT NUMPROT FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(numReg)}).toInt(), 1);
  EXPECT_EQ(valore("SELECT NUMEROPROT FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toInt(), 1);
  EXPECT_EQ(valore("SELECT DATAREG FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(numReg)}).toString(), "150326");

  // "Calcola": the totals and the registration from every line, in one commit.
  EsitoCalcolaMov c;
  ASSERT_EQ(calcola(d.numeroDoc, c, &contab), 0) << c.errore.errore.description().toStdString() << " " << c.rifiuto;
  EXPECT_EQ(c.imponibile.testo(), QString("150"));
  EXPECT_EQ(c.iva.testo(), QString("33"));
  EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toDouble(), 150);
  const Somme s = somme(numReg);
  EXPECT_DOUBLE_EQ(s.dare, 183);
  EXPECT_DOUBLE_EQ(s.avere, 183);
  EXPECT_DOUBLE_EQ(s.testaDare, 183);
  EXPECT_DOUBLE_EQ(s.righeIva, 33);
  EXPECT_DOUBLE_EQ(importoSu(numReg, "900100"), 150);

  // "Cancella": the invoice with its registration, lines and VAT rows.
  IngressoCanc in;
  EsitoCancMov out;
  ASSERT_EQ(CancMov(info("ARTICOLI"), ditta(), 13, QString(), d.numeroDoc, in, out, &contab), 0)
      << out.errore.errore.description().toStdString() << " " << out.rifiuto;
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovvAC26"), 0);
  EXPECT_EQ(registrazioni(), 0);
  EXPECT_EQ(righeContabili(), 0);
  EXPECT_EQ(righeIva(), 0);
}

TEST_F(ContabMovTest, ARegistrationOfAnotherSeriesStaysWhenAnInvoiceGoes) {
  const DocumentoMov d = nuova(&contab);
  ASSERT_GT(d.numeroDoc, 0);
  // The same number in series B, posted by hand through the same procedures.
  esegui("INSERT INTO contabpn.tbPNota26 (NUMCAUS, NUMDOC, NUMEROBIS, CNTRLFATT, DATAREG) VALUES (8, $1, 'B', 1, '150326')",
         {QString::number(d.numero)});
  IngressoCanc in;
  EsitoCancMov out;
  ASSERT_EQ(CancMov(info("ARTICOLI"), ditta(), 13, QString(), d.numeroDoc, in, out, &contab), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26 WHERE NUMEROBIS = 'B'"), 1);
  EXPECT_EQ(registrazioni(), 1);
}

TEST_F(ContabMovTest, APostingThatFailsOrRefusesLeavesTheInvoiceAsItWas) {
  // Creation: the registration's lines cannot be written; no header, no number used.
  {
    guasto("contabpn.tbPNotaa26", "INSERT");
    EXPECT_THROW(CreaMov(*fatture, ditta(), 13, QString(), {}, &contab), MorvoError);
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 0);
    EXPECT_EQ(registrazioni(), 0);
    esegui("DROP TRIGGER guasto ON contabpn.tbPNotaa26");
  }
  // Creation refused by the posting (its cause names a register that is gone): its
  // message, nothing written.
  {
    esegui("UPDATE contab.tbCaus SET REGIVA = 9 WHERE NUMERO = 8");
    const DocumentoMov r = CreaMov(*fatture, ditta(), 13, QString(), {}, &contab);
    EXPECT_EQ(r.rifiuto, 10);
    EXPECT_EQ(r.numeroDoc, 0);
    ASSERT_FALSE(r.avvisi.isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 0);
    esegui("UPDATE contab.tbCaus SET REGIVA = 1 WHERE NUMERO = 8");
  }
  // Without the posting: refused, never written without its registration.
  {
    const DocumentoMov r = CreaMov(*fatture, ditta(), 13, QString(), {}, nullptr);
    EXPECT_EQ(r.rifiuto, 9102);
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 0);
  }

  const DocumentoMov d = nuova(&contab);
  ASSERT_GT(d.numeroDoc, 0);
  const long numReg = numRegDi(d.numero);
  const QStringList linee = lineeDi(numReg);

  // Recalculation: the VAT row cannot be written; the header keeps its totals
  // and the registration its lines.
  {
    guasto("contabpn.tbRegIva26", "INSERT");
    EsitoCalcolaMov c;
    EXPECT_EQ(calcola(d.numeroDoc, c, &contab), -1);
    EXPECT_TRUE(c.errore.presente());
    EXPECT_TRUE(valore("SELECT TOTXXX FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).isNull() ||
                valore("SELECT TOTXXX FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toDouble() == 0);
    EXPECT_EQ(lineeDi(numReg), linee);
    EXPECT_EQ(righeIva(), 0);
    esegui("DROP TRIGGER guasto ON contabpn.tbRegIva26");
    // The run after the fault writes the totals it could not write before.
    ASSERT_EQ(calcola(d.numeroDoc, c, &contab), 0) << c.errore.errore.description().toStdString();
    EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toDouble(), 150);
    EXPECT_EQ(righeIva(), 1);
  }
  const int conRighe = righeContabili();

  // Deletion: the registration's head cannot be deleted; the invoice, its lines and
  // the whole registration stay.
  {
    guasto("contabpn.tbPNota26", "DELETE");
    IngressoCanc in;
    EsitoCancMov out;
    EXPECT_EQ(CancMov(info("ARTICOLI"), ditta(), 13, QString(), d.numeroDoc, in, out, &contab), -1);
    EXPECT_TRUE(out.errore.presente());
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovvAC26"), 2);
    EXPECT_EQ(registrazioni(), 1);
    EXPECT_EQ(righeContabili(), conRighe);
    EXPECT_EQ(righeIva(), 1);
    esegui("DROP TRIGGER guasto ON contabpn.tbPNota26");
  }
  // A registration printed in the VAT register keeps its invoice (107).
  {
    esegui("UPDATE contabpn.tbPNota26 SET STAMPIVA = 1 WHERE NUMREG = $1", {qlonglong(numReg)});
    IngressoCanc in;
    EsitoCancMov out;
    EXPECT_EQ(CancMov(info("ARTICOLI"), ditta(), 13, QString(), d.numeroDoc, in, out, &contab), -1);
    EXPECT_EQ(out.rifiuto, 107);
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 1);
    EXPECT_EQ(registrazioni(), 1);
    EXPECT_EQ(RegistrazioneStampataMov(*fatture, ditta(), *testaMov), 107);
  }
  // Without the posting, deletion and recalculation refuse and change nothing.
  {
    esegui("UPDATE contabpn.tbPNota26 SET STAMPIVA = 0 WHERE NUMREG = $1", {qlonglong(numReg)});
    IngressoCanc in;
    EsitoCancMov out;
    EXPECT_EQ(CancMov(info("ARTICOLI"), ditta(), 13, QString(), d.numeroDoc, in, out, nullptr), -1);
    EXPECT_EQ(out.rifiuto, 9102);
    EsitoCalcolaMov c;
    EXPECT_EQ(calcola(d.numeroDoc, c, nullptr), -1);
    EXPECT_EQ(c.rifiuto, 9102);
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 1);
    EXPECT_EQ(registrazioni(), 1);
  }
}

TEST_F(ContabMovTest, ANewNumberIsCarriedIntoTheRegistrationAndTheRegisterMovement) {
  CnfFiscMg = true;
  const DocumentoMov uno = nuova(&contab), due = nuova(&contab);
  ASSERT_EQ(due.numero, uno.numero + 1);
  const long numReg = numRegDi(due.numero);
  ASSERT_GT(numReg, 0);
  const QString registro = "SELECT count(*) FROM moviment.tbMov26 WHERE FISCMG = 1 AND FATTFORN = $1";
  ASSERT_EQ(conta(registro, {QString("13-%1").arg(due.numero)}), 1);
  db::Recordset& h = apriMov(due.numeroDoc);
  // A number another invoice holds: 114, nothing changed.
  EsitoContabMov e;
  EXPECT_EQ(CambiaNumeroMov(*fatture, ditta(), 13, h, uno.numero, QString(), &contab, e), -1);
  EXPECT_EQ(e.rifiuto, 114);
  EXPECT_EQ(h.Value("NUMERO").toLongLong(), due.numero);
  EXPECT_EQ(numRegDi(due.numero), numReg);
  // Without the posting the number stays.
  EXPECT_EQ(CambiaNumeroMov(*fatture, ditta(), 13, h, 7, QString(), nullptr, e), -1);
  EXPECT_EQ(e.rifiuto, 9102);
  // 7: the invoice, its registration and its register movement together.
  ASSERT_EQ(CambiaNumeroMov(*fatture, ditta(), 13, h, 7, QString(), &contab, e), 0) << e.errore.errore.description().toStdString()
                                                                                    << " " << e.rifiuto;
  EXPECT_EQ(h.Value("NUMERO").toLongLong(), 7);
  EXPECT_EQ(valore("SELECT NUMERO FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {due.numeroDoc}).toLongLong(), 7);
  EXPECT_EQ(numRegDi(7), numReg);
  EXPECT_EQ(conta(registro, {QString("13-7")}), 1);
  EXPECT_EQ(conta(registro, {QString("13-%1").arg(due.numero)}), 0);
}

// The server session of "Calcola" ended in the middle of the registration's rebuild,
// while it waits for the registration another transaction holds (as a restart of the
// server ends it): the lost connection is its error, the process goes on, neither the
// invoice's totals nor its registration are half written, and after a reconnect the
// next "Calcola" rebuilds them whole.
TEST_F(ContabMovTest, TheServerGoingInTheMiddleOfTheJournalPostingWritesNothing) {
  const DocumentoMov d = nuova(&contab);
  ASSERT_GT(d.numeroDoc, 0);
  EsitoCalcolaMov prima;
  ASSERT_EQ(calcola(d.numeroDoc, prima, &contab), 0);
  const long numReg = numRegDi(d.numero);
  esegui("UPDATE fatture.tbMovvAC26 SET PREZZ_VEND = 200 WHERE NUMERO_DOC = $1 AND PREZZ_VEND = 100", {d.numeroDoc});
  const int pid = fatture->backendPid();
  EsitoCalcolaMov out;
  int esito = -9;
  {
    std::unique_ptr<db::Connection> tiene = connect("CONTABPN");
    tiene->BeginTrans();
    tiene->execute("SELECT NUMREG FROM contabpn.tbPNota26 WHERE NUMREG = $1 FOR UPDATE", {qlonglong(numReg)});
    std::thread t([&] { esito = calcola(d.numeroDoc, out, &contab); });
    while (conta("SELECT count(*) FROM pg_stat_activity WHERE pid = $1 AND wait_event_type = 'Lock'", {pid}) == 0) std::this_thread::yield();
    esegui("SELECT pg_terminate_backend($1)", {pid});
    t.join();
    tiene->RollbackTrans();
  }
  EXPECT_EQ(esito, -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toDouble(), 150);
  EXPECT_DOUBLE_EQ(somme(numReg).dare, 183);
  EXPECT_DOUBLE_EQ(somme(numReg).avere, 183);
  // the next operation, on a connection opened again
  testaMov.reset();
  fatture = connect("FATTURE");
  EsitoCalcolaMov dopo;
  ASSERT_EQ(calcola(d.numeroDoc, dopo, &contab), 0) << dopo.errore.errore.description().toStdString();
  EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {d.numeroDoc}).toDouble(), 250);
  const long rebuilt = numRegDi(d.numero);
  EXPECT_DOUBLE_EQ(somme(rebuilt).dare, 305);
  EXPECT_DOUBLE_EQ(somme(rebuilt).avere, 305);
}

}  // namespace
