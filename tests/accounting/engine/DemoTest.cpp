// The demo company posts its invoices: its causes, model lines, registers, links and
// parties give balanced registrations with their VAT rows, open items and Intrastat
// rows, as the fulfilment of a demo order into an invoice will post it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "accounting/engine/MdPNotaEvas.h"
#include "accounting/engine/MdPNotaDoc.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/accounting/engine/PNotaTest.h"

namespace morvo::test {
namespace {

class DemoPNotaTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    usaDemo();
    admin = connect();
    PNotaTest::Globali(connect("DIZIONARI"));
    CnfPNota = admin->execute("SELECT PNOTA FROM anni.tbConf").value(0, 0).toInt() == 1;
    cn = std::shared_ptr<db::Connection>(connect("FATTURE").release());
  }
  void TearDown() override {
    cn.reset();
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

  // An invoice of the demo party `piu` (CODICEPLUS) with lines of demo articles, written
  // and posted in one transaction; the registration's number.
  long fattura(const QString& tabella, int causale, const QString& piu, bool fornitore,
               const QVector<std::pair<QString, double>>& righe, int aliq, double perc, long numero) {
    const QString anagrafe = fornitore ? QStringLiteral("clienti.tbFornitori") : QStringLiteral("clienti.tbClienti");
    db::Transaction tx(*cn);
    const long nd = cn->execute(
                          QStringLiteral("INSERT INTO %1 (NUMERO, DATA, CODICE_CF, NOMIN_CF, ESTERO, CEE, CODCAUSINT, CODICE_PAG, GESTPART, "
                                         "TIPO_CAUS, CLFR_CAUS, NUMCAUS, VALUTA, CAMBIO, ALIQCOD, PERC_IVA, FATTFORN) "
                                         "SELECT $1, '150326', CODICE, NOMINATIVO, ESTERO, CEE, CASE WHEN CEE = 1 THEN 1 END, CODICE_PAG, 1, "
                                         "$3, $4, $5, 'EURO', 1, $6, $7, CASE WHEN $8 THEN $2 END FROM %2 WHERE CODICEPLUS = $9 "
                                         "RETURNING NUMERO_DOC")
                              .arg(tabella, anagrafe),
                          {qlonglong(numero), QString::number(numero), fornitore ? "C" : "S", fornitore ? "F" : "C", causale, aliq, perc,
                           fornitore ? 1 : 0, piu})
                          .value(0, 0)
                          .toLongLong();
    QString righeT = tabella;
    righeT.replace(QStringLiteral("tbMov"), QStringLiteral("tbMovv"));
    for (const auto& [codice, prezzo] : righe)
      cn->execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, PREZZ_VEND, ALIQCOD, CODICE_IVA, NOMENCL, COLLPES) "
                                 "SELECT $1, NUMERO, CODICE, DESCRIZION, $2, $3, $4, NOMENCL, 10 FROM articoli.tbArticoli WHERE CODICE = $5")
                      .arg(righeT),
                  {qlonglong(nd), prezzo, aliq, perc, codice});
    cn->execute(QStringLiteral("UPDATE %1 h SET TOTXXX = s.t, TOTXXX1 = s.t, TOTIVA = s.i, TOTIND = s.t + s.i FROM "
                               "(SELECT sum(PREZZ_VEND) t, sum(round((PREZZ_VEND * CODICE_IVA / 100)::numeric, 2)) i FROM %2 "
                               "WHERE NUMERO_DOC = $1) s WHERE h.NUMERO_DOC = $1")
                    .arg(tabella, righeT),
                {qlonglong(nd)});
    db::Recordset testa, righeRs;
    testa.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(tabella), {qlonglong(nd)}, *cn);
    righeRs.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(righeT), {qlonglong(nd)}, *cn);
    frmCtFV f;
    OpzioniGestPNota o;
    o.numero = numero;
    o.dataDoc = o.dataReg = QStringLiteral("150326");
    o.causale = causale;
    o.codiceCF = testa.Value("CODICE_CF").toLongLong();
    o.codicePag = testa.Value("CODICE_PAG").toLongLong();
    o.totale = Denaro::DaValore(testa.Value("TOTXXX"));
    EsitoPNota e1, e2;
    EXPECT_EQ(f.GestPNota(*cn, ContestoDaGlobali(), testa, o, e1), 0) << e1.errore.errore.description().toStdString();
    OpzioniGestPNota1 o1;
    o1.numero = numero;
    o1.dataDoc = o.dataDoc;
    o1.causale = causale;
    o1.codiceCF = o.codiceCF;
    o1.nomeCF = testa.Value("NOMIN_CF").toString();
    o1.codicePag = o.codicePag;
    o1.totale = o.totale;
    o1.iva = Denaro::DaValore(testa.Value("TOTIVA"));
    const int r = f.GestPNota1(*cn, ContestoDaGlobali(), testa, righeRs, o1, e2);
    EXPECT_EQ(r, 0) << e2.errore.errore.description().toStdString() << " "
                    << e2.avvisi.value(0).toStdString();
    // Every account the models and links name is in the demo chart.
    for (const QString& a : e1.avvisi + e2.avvisi) ADD_FAILURE() << a.toStdString();
    if (r != 0) return 0;
    testa.Update();
    tx.commit();
    return e2.numReg;
  }

  // Debit lines = credit lines = DARE = AVERE, and the VAT rows give TOTIVA.
  void quadra(long nr) const {
    const db::Result r = admin->execute(
        "SELECT (SELECT sum(IMPORTO) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND DAREAVERE = 'D'), "
        "(SELECT sum(IMPORTO1) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND DAREAVERE = 'A'), DARE, AVERE, TOTIVA, "
        "(SELECT COALESCE(sum(IVA), 0) FROM contabpn.tbRegIva26 WHERE NUMREG = $1 AND NOVIS = 0) FROM contabpn.tbPNota26 WHERE NUMREG = $1",
        {qlonglong(nr)});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_GT(r.value(0, 0).toDouble(), 0);
    for (int c = 1; c < 4; ++c) EXPECT_DOUBLE_EQ(r.value(0, c).toDouble(), r.value(0, 0).toDouble());
    EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), r.value(0, 4).toDouble());
  }

  std::unique_ptr<db::Connection> admin;
  std::shared_ptr<db::Connection> cn;
};

TEST_F(DemoPNotaTest, TheDemoCompanyPostsItsInvoices) {
  EXPECT_TRUE(CnfPNota);
  // The demo's accompanying invoices took the first protocol numbers of the sales register.
  const int protocollo = valore("SELECT COALESCE(max(NUMPROT), 0) + 1 FROM contabpn.tbPNota26").toInt();
  const long vendita =
      fattura("fatture.tbMovFV26", 1, "C001", false, {{"PF-STAFFA-90", 120}, {"PF-RULLO-D60", 80}, {"PF-CARRELLO-300", 450}}, 1, 22, 1);
  ASSERT_GT(vendita, 0);
  quadra(vendita);
  EXPECT_EQ(valore("SELECT NUMPROT FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(vendita)}).toInt(), protocollo);
  EXPECT_GT(valore("SELECT count(*) FROM anni.tbPartite WHERE NUMREG = $1", {qlonglong(vendita)}).toInt(), 0);

  // The EU customer: its Intrastat rows by the articles' codes.
  const long ue = fattura("fatture.tbMovFV26", 1, "C029", false, {{"PF-TELAIO-MAC", 2400}, {"PF-SUPP-UCP204", 90}}, 41, 0, 2);
  ASSERT_GT(ue, 0);
  quadra(ue);
  EXPECT_EQ(valore("SELECT string_agg(TIPODOC || ' ' || CODNOMEN || ' ' || TOTEURO::numeric(12,2), ',') FROM contabpn.tbIntra26").toString(),
            QString("F.V. 84799097 2490.00"));

  // The EU supplier: the VAT in both registers, the supplier's line without it.
  const long acquisto = fattura("fatture.tbMovFA26", 2, "F021", true, {{"MP-LAM-INOX-2", 1000}}, 1, 22, 15);
  ASSERT_GT(acquisto, 0);
  quadra(acquisto);
  EXPECT_EQ(valore("SELECT string_agg(REGIVA || ':' || IVA::numeric(10,2), ',' ORDER BY SQZ) FROM contabpn.tbRegIva26 WHERE NUMREG = $1",
                   {qlonglong(acquisto)})
                .toString(),
            QString("2:220.00,4:220.00"));
  EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO1 FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND NUMCONTO LIKE '701%'", {qlonglong(acquisto)})
                       .toDouble(),
                   1000);
}

// The demo's customer order fulfilled into a sales invoice: the invoice, its payment
// schedule and its registration are written in the fulfilment's one transaction.
TEST_F(DemoPNotaTest, TheDemoOrderFulfilledIntoAnInvoiceIsPosted) {
  ASSERT_TRUE(CnfPNota);
  const long prima = valore("SELECT COALESCE(max(NUMREG), 0) FROM contabpn.tbPNota26").toLongLong();
  RichiestaEvasDoc r;
  r.sorgente = 6;
  r.numeroDoc = 10;
  r.chiamante = "Ordini Cliente";
  r.opzione = 2;
  r.data = r.dataReg = "311226";
  r.posta = PostaEvasione;
  // in discount mode the rows go at their own list price (the demo's articles have no priced layers), with the
  // customer's payment terms
  admin->execute("UPDATE moviment.tbMovOC SET RICARSCON = 1, CODICE_PAG = 2 WHERE NUMERO_DOC = 10");
  EsitoEvasDoc out;
  std::unique_ptr<db::Connection> articoli = connect("ARTICOLI");
  ASSERT_EQ(EvasDoc(*articoli, ContestoDaGlobali(), r, out), 0)
      << (out.avvisi.join(" ") + out.errore.errore.description() + out.errore.sezione).toStdString();
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', CODICE, QUANTITA), ' ' ORDER BY SQZ) FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = $1",
                   {out.numeroDoc})
                .toString(),
            "PF-MANIGLIA-AL/20");
  const long reg = valore("SELECT max(NUMREG) FROM contabpn.tbPNota26").toLongLong();
  ASSERT_GT(reg, prima);
  quadra(reg);
  EXPECT_GT(valore("SELECT NUMEROPROT FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toInt(), 0);
  EXPECT_GT(valore("SELECT SCADTOT1 FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 0);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = 10").toInt(), 1);

  // without the posting given, the invoice is refused and nothing is written
  const int fatture = valore("SELECT count(*) FROM fatture.tbMovFV26").toInt();
  admin->execute("UPDATE moviment.tbMovOC SET RUNDOC = 0 WHERE NUMERO_DOC = 10");
  admin->execute("UPDATE moviment.tbMovvOC SET RUN = 0, QUANTITA = 5, QUANTITA1 = 5 WHERE NUMERO_DOC = 10 AND CODICE = 'PF-MANIGLIA-AL'");
  r.posta = nullptr;
  EXPECT_EQ(EvasDoc(*articoli, ContestoDaGlobali(), r, out), -1);
  EXPECT_EQ(out.rifiuto, 9500);
  EXPECT_EQ(valore("SELECT count(*) FROM fatture.tbMovFV26").toInt(), fatture);
}

}  // namespace
}  // namespace morvo::test
