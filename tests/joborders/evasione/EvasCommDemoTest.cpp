// The demo's job order ready to invoice, fulfilled into a sales invoice with the
// journal posting on: the invoice, its instalments and a balanced registration come
// in the fulfilment's one transaction; a failing registration leaves nothing; time
// recorded against the job order after its totals: its header and its invoice agree.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "accounting/engine/MdPNotaEvas.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "joborders/engine/MdEvasComm.h"
#include "tests/joborders/PeriodoTempi.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

class EvasCommDemoTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    usaDemo();
    admin = connect();
    apriDizionario();
    NomUtente = QStringLiteral("ROSSI");
    DataLav = QStringLiteral("150326");
    AnnoSfx = QStringLiteral("26");
    FmtData = QStringLiteral("ddmmyy");
    StileData = 3;
    NumDec = 2;
    CnfIvaCod = 1;
    CnfPNota = admin->execute("SELECT PNOTA FROM anni.tbConf").value(0, 0).toInt() == 1;
  }
  void TearDown() override {
    CnfPNota = false;
    QCoreApplication::processEvents();
    ConnDiz.reset();
    db::DrainPool();
    admin.reset();
    MotoreDbTest::TearDown();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) const {
    const db::Result r = admin->execute(sql, p);
    return r.rows() ? r.value(0, 0) : QVariant();
  }
  RichiestaEvasComm richiesta() const {
    RichiestaEvasComm r;
    r.numeroDoc = valore("SELECT NUMERO_DOC FROM commesse.tbCom26 WHERE DESCRIZIONE = 'STAFFE DI FISSAGGIO NASTRO'").toLongLong();
    r.chiamante = "Gestione Commesse";
    r.opzione = 2;
    r.data = r.dataReg = "150326";
    r.note = r.righe = true;
    r.posta = PostaEvasione;
    return r;
  }
  std::unique_ptr<db::Connection> admin;
};

TEST_F(EvasCommDemoTest, TheDemoJobOrderIsInvoicedPostedAndScheduled) {
  ASSERT_TRUE(CnfPNota);
  const long prima = valore("SELECT COALESCE(max(NUMREG), 0) FROM contabpn.tbPNota26").toLongLong();
  const RichiestaEvasComm r = richiesta();
  ASSERT_GT(r.numeroDoc, 0);
  std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
  double qta = 0;
  EXPECT_EQ(ControlloEvasComm(*cn, ContestoDaGlobali(), r, qta), 0);
  EsitoEvasComm out;
  ASSERT_EQ(EvasComm(*cn, ContestoDaGlobali(), r, out), 0) << (out.avvisi.join(" ") + out.errore.errore.description() + out.errore.sezione).toStdString();
  // a balanced registration: debit and credit, and the VAT rows the head's
  const long reg = valore("SELECT max(NUMREG) FROM contabpn.tbPNota26").toLongLong();
  ASSERT_GT(reg, prima);
  const db::Result q = admin->execute(
      "SELECT (SELECT sum(IMPORTO) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND DAREAVERE = 'D'), "
      "(SELECT sum(IMPORTO1) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND DAREAVERE = 'A'), TOTIVA, "
      "(SELECT COALESCE(sum(IVA), 0) FROM contabpn.tbRegIva26 WHERE NUMREG = $1 AND NOVIS = 0) FROM contabpn.tbPNota26 WHERE NUMREG = $1",
      {qlonglong(reg)});
  ASSERT_EQ(q.rows(), 1);
  EXPECT_GT(q.value(0, 0).toDouble(), 0);
  EXPECT_DOUBLE_EQ(q.value(0, 1).toDouble(), q.value(0, 0).toDouble());
  EXPECT_DOUBLE_EQ(q.value(0, 3).toDouble(), q.value(0, 2).toDouble());
  // the instalments make the invoice's total
  const db::Result t = admin->execute("SELECT TOTXXX + TOTIVA, COALESCE(SCADTOT1, 0) + COALESCE(SCADTOT2, 0) + COALESCE(SCADTOT3, 0), "
                                      "NUMEROPROT FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1",
                                      {out.numeroDoc});
  EXPECT_GT(t.value(0, 0).toDouble(), 0);
  EXPECT_NEAR(t.value(0, 1).toDouble(), t.value(0, 0).toDouble(), 0.005);
  EXPECT_GT(t.value(0, 2).toInt(), 0);
  EXPECT_EQ(out.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + QString::number(out.numero) + "]");
}

TEST_F(EvasCommDemoTest, WithoutThePostingTheInvoiceIsRefusedAndNothingWritten) {
  ASSERT_TRUE(CnfPNota);
  RichiestaEvasComm r = richiesta();
  r.posta = nullptr;
  const int fatture = valore("SELECT count(*) FROM fatture.tbMovFV26").toInt();
  std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
  EsitoEvasComm out;
  EXPECT_EQ(EvasComm(*cn, ContestoDaGlobali(), r, out), -1);
  EXPECT_EQ(out.rifiuto, 9500);
  // a registration the journal refuses takes the invoice back with it
  r.posta = [](PostaEvas&) { return 9502; };
  EsitoEvasComm rifiuto;
  EXPECT_EQ(EvasComm(*cn, ContestoDaGlobali(), r, rifiuto), -1);
  EXPECT_EQ(rifiuto.rifiuto, 9502);
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovFV26").toInt(), fatture);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM commesse.tbCom26 WHERE NUMERO_DOC = $1", {r.numeroDoc}).toInt(), 0);
}

// A shop-floor station records two and a half hours of assembly against the job order
// whose header totals were written before; the fulfilment into its invoice then gives
// a header and an invoice of the same amounts: those of the job order's rows.
TEST_F(EvasCommDemoTest, TimeRecordedAfterTheTotalsTheHeaderAndItsInvoiceAgree) {
  ASSERT_TRUE(CnfPNota);
  const RichiestaEvasComm r = richiesta();
  ASSERT_GT(r.numeroDoc, 0);
  const ContestoDitta ditta = ContestoDaGlobali();
  std::unique_ptr<db::Connection> comm = connect("COMMESSE");
  // Assembly, centre 5 at 38 an hour, from 08:00 to 10:29: 2.5 hours.
  const qlonglong sqz = PeriodoTempi(*comm, ditta, r.numeroDoc, 5, 1, "0800", "1029", commesse::ComandoTempi::Chiusura);
  ASSERT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM commesse.tbComm26 WHERE SQZ = $1", {sqz}).toDouble(), 95);

  std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
  EsitoEvasComm out;
  ASSERT_EQ(EvasComm(*cn, ditta, r, out), 0) << (out.avvisi.join(" ") + out.errore.errore.description() + out.errore.sezione).toStdString();
  // What the rows are worth, summed apart: the job order's and the invoice's.
  const double righe = valore("SELECT sum(PREZZ_VEND) FROM commesse.tbComm26 WHERE NUMERO_DOC = $1 AND COALESCE(ESCL, 0) = 0",
                              {r.numeroDoc}).toDouble();
  const double iva = valore("SELECT sum(round(CAST(PREZZ_VEND AS numeric) * CAST(CODICE_IVA AS numeric) / 100, 2)) FROM commesse.tbComm26 "
                            "WHERE NUMERO_DOC = $1 AND COALESCE(ESCL, 0) = 0",
                            {r.numeroDoc}).toDouble();
  ASSERT_GT(righe, 95);
  EXPECT_NEAR(valore("SELECT sum(PREZZ_VEND) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), righe, 0.005);
  const db::Result h = admin->execute("SELECT COALESCE(TOTXXX, 0) + COALESCE(TOTLXXX, 0), TOTIVA FROM commesse.tbCom26 WHERE NUMERO_DOC = $1",
                                      {r.numeroDoc});
  const db::Result f = admin->execute("SELECT TOTXXX, TOTIVA FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {out.numeroDoc});
  EXPECT_NEAR(h.value(0, 0).toDouble(), righe, 0.005);
  EXPECT_NEAR(f.value(0, 0).toDouble(), righe, 0.005);
  EXPECT_NEAR(h.value(0, 1).toDouble(), iva, 0.005);
  EXPECT_NEAR(f.value(0, 1).toDouble(), iva, 0.005);
}

}  // namespace
}  // namespace morvo::test
