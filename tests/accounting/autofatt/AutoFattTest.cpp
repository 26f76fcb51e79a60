// The batch invoicing of job orders on the demo company (three job orders of one
// customer, one of another, posting on): the run's cases as tables, the invoice it
// writes with its rows, marks, totals, instalments and registration, the log, one
// transaction an invoice (a failure at the second job order of a summary leaves
// both open and the run goes on), a job order another workstation holds, and the
// job orders' own fulfilment beside the run: each job order invoiced once.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "accounting/engine/MdAutoFatt.h"
#include "documents/engine/MdCalcDoc.h"
#include "accounting/engine/MdPNotaEvas.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "joborders/engine/MdEvasComm.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/TenutaRighe.h"

namespace morvo::test {
namespace {

class AutoFattTest : public MotoreDbTest {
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
    c004 = valore("SELECT CODICE FROM clienti.tbClienti WHERE CODICEPLUS = 'C004'").toLongLong();
    c003 = valore("SELECT CODICE FROM clienti.tbClienti WHERE CODICEPLUS = 'C003'").toLongLong();
    lotti = elenco("SELECT NUMERO_DOC FROM commesse.tbCom26 WHERE DESCRIZIONE LIKE 'STAFFE PER TELAI%' ORDER BY NUMERO");
  }
  void TearDown() override {
    CnfPNota = false;
    CnfNumeroBis.clear();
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
  QVector<qlonglong> elenco(const QString& sql) const {
    const db::Result r = admin->execute(sql);
    QVector<qlonglong> v;
    for (int i = 0; i < r.rows(); ++i) v << r.value(i, 0).toLongLong();
    return v;
  }
  // The demo's three job orders of C004 and the one of C003, by date (their rows are
  // delivered on 25 and 30 March), invoiced on 15-03-26.
  RichiestaAutoFatt richiesta(QStringList clienti = {}) const {
    RichiestaAutoFatt r;
    r.dal = "010326";
    r.al = "310326";
    r.dataFatture = "150326";
    r.clienti = clienti.isEmpty() ? QStringList{QString::number(c004), QString::number(c003)} : clienti;
    r.monitor = true;
    r.testoEvaso = "Evasa";
    r.posta = PostaEvasione;
    return r;
  }
  int esegui(const RichiestaAutoFatt& r, EsitoAutoFatt& out) {
    std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
    const int e = ElabAutoFatt(*cn, ContestoDaGlobali(), r, out);
    return e;
  }
  static std::string testo(const EsitoAutoFatt& out) {
    return (out.testo + " " + out.errore.errore.description() + " " + out.errore.sezione).toStdString();
  }
  int fatture() const { return valore("SELECT count(*) FROM fatture.tbMovFV26").toInt(); }
  int aperte(const QVector<qlonglong>& docs) const {
    return valore("SELECT count(*) FROM commesse.tbCom26 WHERE NUMERO_DOC = ANY($1) AND COALESCE(RUNDOC, 0) = 0", {db::ArrayText(docs)}).toInt();
  }
  std::unique_ptr<db::Connection> admin;
  qlonglong c004 = 0, c003 = 0;
  QVector<qlonglong> lotti;
};

TEST_F(AutoFattTest, TheCriteriaAreCheckedFirst) {
  struct Caso {
    const char *dal, *al;
    long nDal, nAl;
    const char* data;
    int messaggio;
  };
  const Caso casi[] = {
      {"010326", "150326", 0, 0, "150326", 0},   {"", "", 1, 9, "150326", 0},       {"", "", 0, 0, "150326", 223},
      {"010326", "", 0, 0, "150326", 223},       {"", "", 5, 0, "150326", 223},     {"", "", 5, 3, "150326", 223},
      {"150326", "010326", 0, 0, "150326", 223}, {"311326", "150326", 0, 0, "150326", 223},
      {"01'326", "150326", 0, 0, "150326", 223}, {"010326", "150326", 0, 0, "", 223},
  };
  for (const Caso& c : casi) {
    RichiestaAutoFatt r;
    r.dal = c.dal;
    r.al = c.al;
    r.numeroDal = c.nDal;
    r.numeroAl = c.nAl;
    r.dataFatture = c.data;
    EXPECT_EQ(ControlloAutoFatt(r), c.messaggio) << c.dal << "/" << c.al << "/" << c.nDal << "/" << c.nAl << "/" << c.data;
  }
  // nothing in the range: 145, nothing written
  RichiestaAutoFatt r = richiesta();
  r.dal = r.al = "010126";
  EsitoAutoFatt out;
  EXPECT_EQ(esegui(r, out), -1);
  EXPECT_EQ(out.rifiuto, 145);
}

// The invoices a run would give (simulation: the same grouping, nothing written).
TEST_F(AutoFattTest, TheInvoicesOfEachCase) {
  struct Caso {
    const char* nome;
    bool riepilogative;
    int fattriepc;
    QString pagamento;      // an UPDATE of the second job order, or empty
    QString causa;          // its warehouse cause, or empty
    int fattureC004, commesse;
  };
  const Caso casi[] = {
      {"summary", true, 0, "", "", 1, 3},
      {"one per job order", false, 0, "", "", 3, 3},
      {"the customer wants summaries", false, 1, "", "", 1, 3},
      {"two payment codes", true, 0, "CODICE_PAG = CODICE_PAG + 1", "", 2, 3},
      {"a cause that is no sale", true, 0, "", "CODICE_CAUS = 25", 1, 2},
      {"a cause that sells", true, 0, "", "CODICE_CAUS = 5", 1, 3},
      {"no payment code", true, 0, "CODICE_PAG = 0", "", 1, 2},
  };
  const int prima = fatture();
  for (const Caso& c : casi) {
    admin->execute("UPDATE clienti.tbClienti SET FATTRIEPC = $1 WHERE CODICE = $2", {c.fattriepc, c004});
    const QVariant pag = valore("SELECT CODICE_PAG FROM commesse.tbCom26 WHERE NUMERO_DOC = $1", {lotti[1]});
    if (!c.pagamento.isEmpty()) admin->execute("UPDATE commesse.tbCom26 SET " + c.pagamento + " WHERE NUMERO_DOC = $1", {lotti[1]});
    if (!c.causa.isEmpty()) admin->execute("UPDATE commesse.tbCom26 SET " + c.causa + " WHERE NUMERO_DOC = $1", {lotti[1]});
    RichiestaAutoFatt r = richiesta({QString::number(c004)});
    r.riepilogative = c.riepilogative;
    r.simulazione = true;
    EsitoAutoFatt out;
    ASSERT_EQ(esegui(r, out), 0) << c.nome << testo(out);
    EXPECT_EQ(out.fatture, c.fattureC004) << c.nome << testo(out);
    EXPECT_EQ(out.commesse, c.commesse) << c.nome;
    admin->execute("UPDATE commesse.tbCom26 SET CODICE_PAG = $2, CODICE_CAUS = 0 WHERE NUMERO_DOC = $1", {lotti[1], pag});
  }
  admin->execute("UPDATE clienti.tbClienti SET FATTRIEPC = 0 WHERE CODICE = $1", {c004});
  // the list: "Not" leaves the listed customers out; an empty list takes every one
  RichiestaAutoFatt r = richiesta({QString::number(c004)});
  r.simulazione = true;
  r.escludi = true;
  EsitoAutoFatt senza;
  ASSERT_EQ(esegui(r, senza), 0);
  r.clienti.clear();
  EsitoAutoFatt tutti;
  ASSERT_EQ(esegui(r, tutti), 0);
  EXPECT_EQ(senza.commesse + 3, tutti.commesse);
  EXPECT_GE(tutti.commesse, 5);
  // by number: the three lots alone
  r = richiesta({QString::number(c004)});
  r.simulazione = true;
  r.dal.clear();
  r.al.clear();
  r.numeroDal = long(valore("SELECT min(NUMERO) FROM commesse.tbCom26 WHERE NUMERO_DOC = ANY($1)", {db::ArrayText(lotti)}).toLongLong());
  r.numeroAl = r.numeroDal + 1;
  EsitoAutoFatt numeri;
  ASSERT_EQ(esegui(r, numeri), 0);
  EXPECT_EQ(numeri.commesse, 2);
  // a plus code other than the customer's leaves it out; its own keeps it
  r = richiesta({QString::number(c004)});
  r.simulazione = true;
  r.codicePlus = "C999";
  EsitoAutoFatt plus;
  ASSERT_EQ(esegui(r, plus), 0);
  EXPECT_EQ(plus.commesse, 0);
  r.codicePlus = "c004";
  ASSERT_EQ(esegui(r, plus), 0);
  EXPECT_EQ(plus.commesse, 3);
  // the simulation wrote nothing and closed nothing
  EXPECT_EQ(fatture(), prima);
  EXPECT_EQ(aperte(lotti), 3);
}

TEST_F(AutoFattTest, TheLogShowsTheNumbersAndTheTotal) {
  const long ultimo = valore("SELECT COALESCE(max(NUMERO), 0) FROM fatture.tbMovFV26").toLongLong();
  admin->execute("UPDATE commesse.tbCom26 SET CODICE_PAG = 0 WHERE NUMERO_DOC = $1", {lotti[2]});
  RichiestaAutoFatt r = richiesta();
  r.simulazione = true;
  EsitoAutoFatt out;
  ASSERT_EQ(esegui(r, out), 0);
  const QStringList righe = out.testo.split('\n');
  ASSERT_EQ(righe.size(), 5) << testo(out);
  // C003 sorts first by code when its code is lower
  const bool primo004 = c004 < c003;
  // the lot without payment sorts first among C004's
  const int base = primo004 ? 0 : 1;
  const QString sk = righe[base], a = righe[base + 1], b = righe[base + 2];
  const qlonglong n004 = primo004 ? ultimo + 1 : ultimo + 2;
  EXPECT_TRUE(a.startsWith(" " + DizionMsg(947) + QString::number(lotti[0]).rightJustified(4) + " " + DizionMsg(942) + " 03-03-26 ")) << a.toStdString();
  EXPECT_TRUE(a.endsWith("  " + DizionMsg(951).trimmed() + " " + QString::number(n004))) << a.toStdString();
  EXPECT_TRUE(b.endsWith("   ''    ''")) << b.toStdString();
  // the skipped job order: its number, its amount, the reason
  EXPECT_TRUE(sk.startsWith(" " + DizionMsg(770))) << sk.toStdString();
  EXPECT_TRUE(sk.endsWith("  " + DizionMsg(941))) << sk.toStdString();
  EXPECT_TRUE(righe.last().startsWith(QString(20, ' ') + DizionMsg(954).left(24).leftJustified(24))) << righe.last().toStdString();
  // without "Monitor": the run's text and the total line only
  r.monitor = false;
  ASSERT_EQ(esegui(r, out), 0);
  EXPECT_EQ(out.testo.split('\n').size(), 2);
  EXPECT_TRUE(out.testo.startsWith(DizionMsg(1011)));
}

TEST_F(AutoFattTest, ASummaryInvoiceWithItsRowsMarksTotalsScheduleAndRegistration) {
  ASSERT_TRUE(CnfPNota);
  const long regPrima = valore("SELECT COALESCE(max(NUMREG), 0) FROM contabpn.tbPNota26").toLongLong();
  const long ultimo = valore("SELECT COALESCE(max(NUMERO), 0) FROM fatture.tbMovFV26").toLongLong();
  EsitoAutoFatt out;
  ASSERT_EQ(esegui(richiesta(), out), 0) << testo(out);
  EXPECT_EQ(out.fatture, 2) << testo(out);
  EXPECT_EQ(out.commesse, 4);
  EXPECT_EQ(out.rifiutate, 0);
  const qlonglong fv = valore("SELECT NUMERO_DOC FROM fatture.tbMovFV26 WHERE CODICE_CF = $1", {c004}).toLongLong();
  ASSERT_GT(fv, 0);
  // reference row, rows, separator, reference row ... in the job orders' order
  const QString righe = valore("SELECT string_agg(concat_ws('/', DESCRIZION, QUANTITA::float8), ' | ' ORDER BY SQZ) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1", {fv}).toString();
  const QString rif = DizionMsg(1249).trimmed() + " " + DizionMsg(947);
  EXPECT_EQ(righe.count(rif), 3) << righe.toStdString();
  EXPECT_TRUE(righe.startsWith(rif + QString::number(lotti[0]) + " " + DizionMsg(942) + " 03-03-26 | ")) << righe.toStdString();
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1 AND COALESCE(DESCRIZION, '') = ''", {fv}).toInt(), 2);
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1 AND QUANTITA = 20", {fv}).toInt(), 3) << righe.toStdString();
  // the head: number, customer, causes, date, TIPODOC of cause 1, totals from the rows
  const db::Result h = admin->execute("SELECT NUMERO, TIPO_CAUS, CLFR_CAUS, DATA, DATAREG, TOTXXX, TOTIVA, TIPODOC, "
                                      "COALESCE(SCADTOT1, 0) + COALESCE(SCADTOT2, 0) + COALESCE(SCADTOT3, 0), NUMEROPROT FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1",
                                      {fv});
  EXPECT_EQ(h.value(0, 0).toLongLong(), c004 < c003 ? ultimo + 1 : ultimo + 2);
  EXPECT_EQ(h.text(0, 1) + h.text(0, 2) + h.text(0, 3) + h.text(0, 4), "SC150326150326");
  EXPECT_DOUBLE_EQ(h.value(0, 5).toDouble(), 3 * 20 * 6.5);
  EXPECT_DOUBLE_EQ(h.value(0, 6).toDouble(), 3 * 20 * 6.5 * 0.22);
  EXPECT_EQ(h.text(0, 7), valore("SELECT btrim(TIPODOC) FROM contab.tbCaus WHERE NUMERO = 1").toString());
  EXPECT_NEAR(h.value(0, 8).toDouble(), h.value(0, 5).toDouble() + h.value(0, 6).toDouble(), 0.005);
  EXPECT_GT(h.value(0, 9).toInt(), 0);
  // the job orders: rows invoiced, heads fulfilled
  EXPECT_EQ(aperte(lotti), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM commesse.tbComm26 WHERE NUMERO_DOC = ANY($1) AND (RUN <> 1 OR QUANTITA <> 0 OR QUANTITA1 <> QUANTITA2)",
                   {db::ArrayText(lotti)})
                .toInt(),
            0);
  EXPECT_EQ(valore("SELECT min(EVASO) FROM commesse.tbCom26 WHERE NUMERO_DOC = ANY($1)", {db::ArrayText(lotti)}).toString(), "Evasa");
  // two registrations, each balanced
  const db::Result reg = admin->execute(
      "SELECT p.NUMREG, (SELECT sum(IMPORTO) FROM contabpn.tbPNotaa26 a WHERE a.NUMREG = p.NUMREG AND DAREAVERE = 'D'), "
      "(SELECT sum(IMPORTO1) FROM contabpn.tbPNotaa26 a WHERE a.NUMREG = p.NUMREG AND DAREAVERE = 'A') FROM contabpn.tbPNota26 p WHERE p.NUMREG > $1",
      {qlonglong(regPrima)});
  ASSERT_EQ(reg.rows(), 2);
  for (int i = 0; i < reg.rows(); ++i) {
    EXPECT_GT(reg.value(i, 1).toDouble(), 0);
    EXPECT_DOUBLE_EQ(reg.value(i, 1).toDouble(), reg.value(i, 2).toDouble());
  }
  // a second run makes nothing more of the lots
  const int dopo = fatture();
  EsitoAutoFatt secondo;
  esegui(richiesta({QString::number(c004)}), secondo);
  EXPECT_EQ(secondo.fatture, 0) << testo(secondo);
  EXPECT_EQ(fatture(), dopo);
  // the statements of an invoice do not grow with its job orders: three take no more than one
  ASSERT_EQ(out.istruzioni.size(), 2);
  const int i004 = c004 < c003 ? 0 : 1;
  EXPECT_LE(out.istruzioni[i004], out.istruzioni[1 - i004]);
  EXPECT_LE(out.viaggi[i004], out.viaggi[1 - i004]);
}

// Packages and weights: a summary invoice with automatic weights adds every job order's
// (a negative value adds nothing); a job order alone gives its own even without them.
TEST_F(AutoFattTest, PackagesAndWeightsAddUpAsTheHeadsAreJoined) {
  ASSERT_EQ(lotti.size(), 3);
  admin->execute("UPDATE commesse.tbCom26 SET COLLPES1 = 1, NUMCOLLI = '2', PESO = '10,5', TARA = '1' WHERE NUMERO_DOC = $1", {lotti[0]});
  admin->execute("UPDATE commesse.tbCom26 SET NUMCOLLI = '3', PESO = '4', TARA = '-2' WHERE NUMERO_DOC = $1", {lotti[1]});
  admin->execute("UPDATE commesse.tbCom26 SET COLLPES1 = 0, NUMCOLLI = '1', PESO = '7.25 kg', TARA = NULL WHERE CODICE_CF = $1", {c003});
  EsitoAutoFatt out;
  ASSERT_EQ(esegui(richiesta(), out), 0) << testo(out);
  ASSERT_EQ(out.fatture, 2) << testo(out);
  const auto pesi = [&](qlonglong cf, const char* colonne) {
    return valore(QString("SELECT concat_ws('/', %1) FROM fatture.tbMovFV26 WHERE CODICE_CF = $1").arg(colonne), {cf}).toString();
  };
  // with automatic weights the invoice's totals count its packages from its rows
  EXPECT_EQ(pesi(c004, "btrim(PESO), btrim(TARA)"), TestoPeso(14.5) + "/" + TestoPeso(1));
  EXPECT_EQ(pesi(c003, "btrim(NUMCOLLI), btrim(PESO), btrim(TARA)"), TestoColli(1) + "/" + TestoPeso(7.25) + "/0");
}

TEST_F(AutoFattTest, ASummaryInvoiceFailingAtItsSecondJobOrderIsTakenBackWhole) {
  // the invoice rows of the second lot cannot be written
  admin->execute("CREATE FUNCTION fatture.rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no'; END $$");
  admin->execute(QString("CREATE TRIGGER rifiuta BEFORE INSERT ON fatture.tbMovvFV26 FOR EACH ROW WHEN (NEW.DESCRIZION LIKE '%%1%') "
                         "EXECUTE FUNCTION fatture.rifiuta()")
                     .arg(DizionMsg(947) + QString::number(lotti[1])));
  const int prima = fatture();
  const long ultimo = valore("SELECT COALESCE(max(NUMERO), 0) FROM fatture.tbMovFV26").toLongLong();
  EsitoAutoFatt out;
  ASSERT_EQ(esegui(richiesta(), out), 0) << testo(out);
  // the C004 invoice is gone, its three job orders open with their rows, the run went on with C003
  EXPECT_EQ(out.fatture, 1);
  EXPECT_EQ(out.rifiutate, 3);
  EXPECT_EQ(fatture(), prima + 1);
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovFV26 WHERE CODICE_CF = $1", {c004}).toInt(), 0);
  EXPECT_EQ(aperte(lotti), 3);
  EXPECT_EQ(valore("SELECT count(*) FROM commesse.tbComm26 WHERE NUMERO_DOC = ANY($1) AND RUN = 1", {db::ArrayText(lotti)}).toInt(), 0);
  EXPECT_EQ(out.testo.count(DizionMsg(9554)), 3) << testo(out);
  // the number the failed invoice had is given again
  EXPECT_EQ(valore("SELECT max(NUMERO) FROM fatture.tbMovFV26").toLongLong(), ultimo + 1);
}

TEST_F(AutoFattTest, AJobOrderAnotherWorkstationHoldsIsLeftOpenNamingTheHolder) {
  EsitoAutoFatt out;
  {
    TenutaRighe b(info("COMMESSE"), "tbCom26", "NUMERO_DOC = $1", {lotti[1]}, {"NUMERO_DOC"});
    ASSERT_EQ(esegui(richiesta(), out), 0) << testo(out);
  }
  EXPECT_EQ(out.rifiutate, 1);
  EXPECT_EQ(out.commesse, 3);
  EXPECT_EQ(aperte(lotti), 1);
  EXPECT_EQ(aperte({lotti[1]}), 1);
  const QString riga = out.testo.split('\n').filter(DizionMsg(9554)).value(0);
  EXPECT_TRUE(riga.contains(DizionMsg(87))) << testo(out);
  // the two lots left are one invoice
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovFV26 WHERE CODICE_CF = $1", {c004}).toInt(), 1);
}

TEST_F(AutoFattTest, ABatchRunAndAFulfilmentInvoiceAJobOrderOnce) {
  const auto evadi = [&](qlonglong doc, EsitoEvasComm& e) {
    RichiestaEvasComm r;
    r.numeroDoc = doc;
    r.chiamante = "Gestione Commesse";
    r.opzione = 2;
    r.data = r.dataReg = "150326";
    r.note = r.righe = true;
    r.posta = PostaEvasione;
    std::unique_ptr<db::Connection> cn = connect("ARTICOLI");
    return EvasComm(*cn, ContestoDaGlobali(), r, e);
  };
  // the fulfilment comes between the run's reading and its invoice of C004: the run
  // finds the lot closed under its lock and leaves it
  RichiestaAutoFatt r = richiesta();
  const bool primo003 = c003 < c004;
  int evasioni = 0;
  r.avanzamento = [&](int fatte, int) {
    if (primo003 && fatte == 1) {
      EsitoEvasComm e;
      if (evadi(lotti[2], e) == 0) ++evasioni;
    }
  };
  if (!primo003) {
    EsitoEvasComm e;
    ASSERT_EQ(evadi(lotti[2], e), 0);
    ++evasioni;
  }
  EsitoAutoFatt out;
  ASSERT_EQ(esegui(r, out), 0) << testo(out);
  EXPECT_EQ(evasioni, 1);
  EXPECT_EQ(out.commesse, 3) << testo(out);
  // the lot is on the fulfilment's invoice only
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovvFV26 WHERE DESCRIZION LIKE $1", {"%" + DizionMsg(947) + QString::number(lotti[2]) + " %"}).toInt(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovFV26 WHERE CODICE_CF = $1", {c004}).toInt(), 2);
  // and the fulfilment of a lot the run invoiced is refused
  EsitoEvasComm dopo;
  EXPECT_EQ(evadi(lotti[0], dopo), -1);
  EXPECT_EQ(dopo.rifiuto, 664);
}

// The run reads the accounting cause, its model and the chart's accounts once for all
// its invoices: its two invoices are posted alike, and the next run reads them again,
// so a cause and an account changed between two runs reach the second one's postings.
TEST_F(AutoFattTest, TheCauseAndAccountsReadOnceARunAreReadAgainByTheNext) {
  ASSERT_TRUE(CnfPNota);
  const qlonglong regPrima = valore("SELECT COALESCE(max(NUMREG), 0) FROM contabpn.tbPNota26").toLongLong();
  // the cause's name and every line's account description of the registrations after `da`
  const auto registrazioni = [&](qlonglong da) {
    QStringList v;
    const db::Result r = admin->execute("SELECT p.NUMREG, btrim(p.CAUSALE), a.NUMCONTO, btrim(a.DESCR1) FROM contabpn.tbPNota26 p "
                                        "JOIN contabpn.tbPNotaa26 a ON a.NUMREG = p.NUMREG WHERE p.NUMREG > $1 ORDER BY p.NUMREG, a.SQZ",
                                        {da});
    for (int i = 0; i < r.rows(); ++i) v << r.text(i, 1) + "/" + r.text(i, 2).trimmed() + "/" + r.text(i, 3);
    return v;
  };
  RichiestaAutoFatt primo = richiesta({QString::number(c004)});
  primo.riepilogative = false;
  EsitoAutoFatt out;
  ASSERT_EQ(esegui(primo, out), 0) << testo(out);
  ASSERT_EQ(out.fatture, 3) << testo(out);
  const QStringList prima = registrazioni(regPrima);
  ASSERT_FALSE(prima.isEmpty());
  // the run's three registrations: the same cause and accounts, read once
  ASSERT_EQ(prima.size() % 3, 0);
  const int n = int(prima.size()) / 3;
  EXPECT_EQ(prima.mid(0, n), prima.mid(n, n));
  EXPECT_EQ(prima.mid(0, n), prima.mid(2 * n, n));
  EXPECT_TRUE(prima.first().startsWith(valore("SELECT btrim(CAUSALE) FROM contab.tbCaus WHERE NUMERO = 1").toString() + "/"));
  // an account a line took its description from, and the cause, renamed
  const db::Result conto = admin->execute("SELECT a.NUMCONTO FROM contabpn.tbPNotaa26 a JOIN contab.tbPConti c ON c.CODCONTO = a.NUMCONTO "
                                          "WHERE a.NUMREG > $1 AND btrim(a.DESCR1) = btrim(c.DESCR1) ORDER BY a.SQZ LIMIT 1",
                                          {regPrima});
  ASSERT_EQ(conto.rows(), 1);
  const QString numConto = conto.text(0, 0).trimmed();
  admin->execute("UPDATE contab.tbCaus SET CAUSALE = 'VENDITA RINOMINATA' WHERE NUMERO = 1");
  admin->execute("UPDATE contab.tbPConti SET DESCR1 = 'CONTO RINOMINATO' WHERE CODCONTO = $1", {conto.value(0, 0)});
  const qlonglong regDopo = valore("SELECT max(NUMREG) FROM contabpn.tbPNota26").toLongLong();
  EsitoAutoFatt secondo;
  ASSERT_EQ(esegui(richiesta({QString::number(c003)}), secondo), 0) << testo(secondo);
  ASSERT_EQ(secondo.fatture, 1) << testo(secondo);
  const QStringList dopo = registrazioni(regDopo);
  ASSERT_FALSE(dopo.isEmpty());
  for (const QString& l : dopo) EXPECT_TRUE(l.startsWith("VENDITA RINOMINATA/")) << l.toStdString();
  EXPECT_TRUE(dopo.contains("VENDITA RINOMINATA/" + numConto + "/CONTO RINOMINATO")) << dopo.join(" | ").toStdString();
}

}  // namespace
}  // namespace morvo::test
