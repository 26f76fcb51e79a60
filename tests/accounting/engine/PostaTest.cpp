// The posting of documents of every kind an invoice can be: each registration balances,
// its VAT rows give its VAT total, its open items are what the party owes, and a
// second rebuild gives the same rows; and the worked figures of the posting, one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "tests/accounting/engine/PNotaTest.h"

namespace morvo::test {
namespace {

class PostaTest : public PNotaTest {
 protected:
  // The party lines' balance: what the open items must add up to.
  double saldoParte(long numReg) const {
    return valore("SELECT COALESCE(abs(sum(CASE WHEN DAREAVERE = 'D' THEN IMPORTO ELSE -IMPORTO1 END)), 0) FROM contabpn.tbPNotaa26 "
                  "WHERE NUMREG = $1 AND (NUMCONTO LIKE '30%' OR NUMCONTO LIKE '70%')",
                  {qlonglong(numReg)})
        .toDouble();
  }
};

TEST_F(PostaTest, EveryDocumentBalancesGivesItsVatAndItsOpenItemsAndRebuildsTheSame) {
  CnfAutoFatt = true;
  CnfAutoFattCod = 40;
  GestConai = true;
  esegui("INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, TIPODOC, REGIVA, REGIVACEE, SOGGETTO, GESTPART, NUMDOC, NUMPROT, NOTACRED) "
         "VALUES (12, 'NOTA DI CREDITO DA FORNITORE', 'A', 'TD04', 2, 4, 1, 1, 0, 1, 1)");
  esegui("INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE) VALUES (12, '700000', 'D'), (12, '800100', 'A'), (12, '342000', 'A')");
  const QVector<DocTest> documenti{
      {"a sales invoice at 22%", 10, 1, 0, {{100}}, {}},
      {"a sales invoice at 22, 10 and 4%", 10, 1, 0, {{100}, {50, 2, 10}, {25, 3, 4}}, {}},
      {"a credit note", 14, 7, 0, {{100}}, {}},
      {"a purchase with half its VAT non-deductible", 11, 2, 0, {{100, 5, 22, 50}}, {}},
      {"an EU purchase", 11, 2, fornitoreUe, {{100, 1, 22, 0, "", false, 0, "73089098", 12.5}},
       {{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 1}}},
      {"an EU purchase with half its VAT non-deductible", 11, 2, fornitoreUe, {{100, 5, 22, 50}, {40}}, {{"ESTERO", 1}, {"CEE", 1}}},
      {"an EU purchase with half its VAT non-deductible on a counter-account", 11, 2, fornitoreUe, {{100, 5, 22, 50, "801000"}},
       {{"ESTERO", 1}, {"CEE", 1}}},
      {"a supplier's credit note with half its VAT non-deductible", 11, 12, 0, {{100, 5, 22, 50}}, {}},
      {"an EU supplier's credit note with half its VAT non-deductible", 11, 12, fornitoreUe, {{100, 5, 22, 50}}, {{"ESTERO", 1}, {"CEE", 1}}},
      {"an EU sale", 10, 1, clienteUe, {{200, 41, 0, 0, "", false, 0, "84799097", 40}},
       {{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 1}, {"ALIQCOD", 41}, {"PERC_IVA", 0}}},
      {"charges and stamp duty", 10, 1, 0, {{100}}, {{"BOLLI", 2}, {"INCASSO", 3}, {"SPEDIZ", 10}}},
      {"withholding", 10, 1, clienteRit, {{100}}, {{"RITENUTA", 1}, {"RITACC", 20}, {"RITIMP", 100}}},
      {"an agents' fund contribution withheld", 10, 1, clienteRit, {{100}}, {{"RITENUTA", 1}, {"ENASARCO", 8.5}}},
      {"an advance and an allowance", 10, 1, 0, {{100}}, {{"ACCONTO", 50}, {"ABBUONO", 2}}},
      {"a rate of 1.5", 10, 1, 0, {{100}, {33.33, 2, 10}}, {{"CAMBIO", 1.5}, {"VALUTA", "DOLLARO USA"}}},
      {"takings", 60, 9, 0, {{122}, {11, 2, 10}}, {}},
      {"the packaging levy", 10, 1, 0, {{100, 1, 22, 0, "", false, 5}}, {{"TOTCONAI", 5}, {"SOGGCONAI", 1}}},
      {"lines with and without counter-accounts", 10, 1, 0, {{100, 1, 22, 0, "900200"}, {50, 1, 22, 0, "900300"}, {33.33}}, {}},
      {"one counter-account for the document", 10, 1, 0, {{100}, {50, 2, 10}}, {{"PCPART", "900200"}}},
      {"a self-invoice", 10, 40, fornitore, {{100}}, {{"CLFR_CAUS", "F"}}},
      {"excluded lines and lines at 0", 10, 1, 0, {{100}, {0}, {30, 1, 22, 0, "", true}}, {}},
      {"an accompanying invoice with a discount", 13, 8, 0, {{80}, {20, 2, 10}}, {{"SCONTO1", 10}}},
  };
  for (const DocTest& d : documenti) {
    SCOPED_TRACE(d.nome.toStdString());
    const EsitoPosta e = posta(d);
    ASSERT_TRUE(e.scritto) << e.codice() << " " << e.errore().errore.description().toStdString() << " "
                           << e.e2.avvisi.value(0).toStdString();
    const Somme s = somme(e.numReg);
    EXPECT_GT(s.dare, 0);
    EXPECT_DOUBLE_EQ(s.dare, s.avere);
    EXPECT_DOUBLE_EQ(s.dare, s.testaDare);
    EXPECT_DOUBLE_EQ(s.dare, s.testaAvere);
    // The VAT rows of the register hold the VAT total (a credit note's with its sign).
    EXPECT_DOUBLE_EQ(s.righeIva, d.causale == 7 || d.causale == 12 ? -s.totIva : s.totIva);
    // The open items are what the party owes, as the rebuild handed it to the schedule.
    const bool conPartite = d.causale != 9 && d.causale != 40;
    EXPECT_NEAR(s.partite, conPartite ? saldoParte(e.numReg) : 0, 0.001);
    if (conPartite) {
      EXPECT_EQ(partiteDi(e.numReg).size(), 2);
    }

    const QStringList linee = lineeDi(e.numReg), iva = ivaDi(e.numReg), partite = partiteDi(e.numReg);
    const EsitoPosta r = ricostruisci(d, e.numeroDoc);
    ASSERT_TRUE(r.scritto) << r.codice() << " " << r.errore().errore.description().toStdString();
    EXPECT_EQ(r.numReg, e.numReg);
    EXPECT_EQ(lineeDi(e.numReg), linee);
    EXPECT_EQ(ivaDi(e.numReg), iva);
    EXPECT_EQ(partiteDi(e.numReg), partite);
  }
}

// The worked figures of the posting, each on the registration it belongs to.
TEST_F(PostaTest, TheFiguresOfTheCasesComeOutAsGiven) {
  struct Caso {
    const char* nome;
    DocTest doc;
    std::vector<std::pair<QString, double>> conti;  // account and its amount
    double dare;
  };
  const QString c = QStringLiteral("30000%1").arg(cliente, 5, 10, QLatin1Char('0'));
  const QString cRit = QStringLiteral("30000%1").arg(clienteRit, 5, 10, QLatin1Char('0'));
  const QString fUe = QStringLiteral("701%1").arg(fornitoreUe, 7, 10, QLatin1Char('0'));
  const QString f = QStringLiteral("700%1").arg(fornitore, 7, 10, QLatin1Char('0'));
  esegui("INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, TIPODOC, REGIVA, REGIVACEE, SOGGETTO, GESTPART, NUMDOC, NUMPROT, NOTACRED) "
         "VALUES (12, 'NOTA DI CREDITO DA FORNITORE', 'A', 'TD04', 2, 4, 1, 1, 0, 1, 1)");
  esegui("INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE) VALUES (12, '700000', 'D'), (12, '800100', 'A'), (12, '342000', 'A')");
  const Caso casi[] = {
      {"122 is 100 and 22", {"", 10, 1, 0, {{100}}, {}}, {{c, 122}, {"900100", 100}, {"762000", 22}}, 122},
      {"withholding of 20 on 100", {"", 10, 1, clienteRit, {{100}}, {{"RITENUTA", 1}, {"RITACC", 20}, {"RITIMP", 100}}},
       {{cRit, 102}, {"341000", 20}, {"900100", 100}, {"762000", 22}}, 122},
      {"takings: 22 of VAT in 122", {"", 60, 9, 0, {{122}}, {}}, {{"410000", 122}, {"900100", 100}, {"762000", 22}}, 122},
      {"a receipt on the takings register: 26.84 on 122", {"", 10, 33, 0, {{122}}, {}}, {{c, 148.84}, {"900100", 122}, {"762000", 26.84}}, 148.84},
      {"an advance of 50 and an allowance of 2", {"", 10, 1, 0, {{100}}, {{"ACCONTO", 50}, {"ABBUONO", 2}}},
       {{"410000", 50}, {"802000", 2}, {"900100", 100}}, 174},
      {"the rounding lands on the first counter-account", {"", 10, 1, 0, {{10.005, 1, 22, 0, "900200"}, {10.005, 1, 22, 0, "900300"}, {10.005}}, {}},
       {{"900200", 10.00}, {"900300", 10.01}, {"900100", 10.01}}, 36.62},
      // The reverse charge in both registers; the half that may not be deducted goes to
      // the cost and comes off the VAT deducted; the supplier is owed the 100.
      {"an EU purchase of 100 with half its VAT non-deductible", {"", 11, 2, fornitoreUe, {{100, 5, 22, 50}}, {{"ESTERO", 1}, {"CEE", 1}}},
       {{fUe, 100}, {"800100", 111}, {"762100", 22}, {"342100", 22}, {"342000", 11}}, 133},
      // A credit note takes back what its invoice posted, the cost with its
      // non-deductible half and that half's VAT line, on the other sides.
      {"a supplier's credit note of 100 with half its VAT non-deductible", {"", 11, 12, 0, {{100, 5, 22, 50}}, {}},
       {{f, 122}, {"800100", 111}, {"342000", 22}}, 133},
      {"an EU supplier's credit note of 100 with half its VAT non-deductible",
       {"", 11, 12, fornitoreUe, {{100, 5, 22, 50}}, {{"ESTERO", 1}, {"CEE", 1}}},
       {{fUe, 100}, {"800100", 111}, {"762100", 22}, {"342100", 22}, {"342000", 11}}, 133},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const EsitoPosta e = posta(k.doc);
    ASSERT_TRUE(e.scritto) << e.codice() << " " << e.errore().errore.description().toStdString();
    for (const auto& [conto, importo] : k.conti) EXPECT_DOUBLE_EQ(importoSu(e.numReg, conto), importo) << conto.toStdString();
    EXPECT_DOUBLE_EQ(somme(e.numReg).testaDare, k.dare);
  }
  // The advance's registration: one party line of 52 against them, and open items on
  // what is left of 122.
  const long n = valore("SELECT max(NUMREG) FROM contabpn.tbPNota26 WHERE NUMCAUS = 1 AND DARE = 174").toLongLong();
  EXPECT_EQ(valore("SELECT count(*) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND NUMCONTO = $2 AND DAREAVERE = 'A' AND IMPORTO1 = 52",
                   {qlonglong(n), c})
                .toInt(),
            1);
  EXPECT_DOUBLE_EQ(somme(n).partite, 70);
}

// What the posting tells after the commit, from the engine: a model line on an
// account missing from the chart (102, naming it; the line is written without its
// descriptions), a purchase without the supplier's invoice number (104: posted and
// rebuilt by its own number).
TEST_F(PostaTest, ThePostingTellsWhatItMetAfterTheCommit) {
  struct Caso {
    const char* nome;
    DocTest doc;
    const char* prepara;
    int messaggio;
    const char* nomina;
    bool creazione;  // told by the creation (else by the rebuild)
  } casi[] = {
      {"a model line on an account not in the chart", {"", 13, 8, 0, {{100}}, {}},
       "INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE) VALUES (8, '555000', 'D')", 102, "'555000'!", true},
      {"a purchase without the supplier's invoice number", {"", 11, 2, 0, {{100}}, {{"FATTFORN", QVariant()}}}, "", 104, "", false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    if (*k.prepara) esegui(k.prepara);
    const EsitoPosta e = posta(k.doc);
    ASSERT_TRUE(e.scritto) << e.rifiuto() << " " << e.errore().errore.description().toStdString();
    const EsitoPNota& ep = k.creazione ? e.e1 : e.e2;
    const int i = int(ep.numeriAvvisi.indexOf(k.messaggio));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(ep.avvisi.value(i).contains(QLatin1String(k.nomina))) << ep.avvisi.value(i).toStdString();
    const Somme s = somme(e.numReg);
    EXPECT_DOUBLE_EQ(s.dare, s.avere);
    EXPECT_DOUBLE_EQ(s.dare, s.testaDare);
  }
  // The line on the missing account is there, with no descriptions.
  EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNotaa26 WHERE NUMCONTO = '555000' AND COALESCE(DESCR1, '') = ''"), 1);
  // The purchase's registration goes by its own number.
  EXPECT_EQ(valore("SELECT p.FATTFORN = f.NUMERO::text FROM contabpn.tbPNota26 p JOIN fatture.tbMovFA26 f ON f.NUMEROPROT = p.NUMPROT "
                   "WHERE p.NUMCAUS = 2")
                .toBool(),
            true);
}

// The first registration of a register takes protocol 1, the next ones follow, a
// register without a protocol on its latest registration goes on from the latest
// one that has one; a cause without a register takes none and no competence date.
TEST_F(PostaTest, ProtocolNumbersFollowTheirRegister) {
  const EsitoPosta a = posta({"", 10, 1, 0, {{100}}, {}});
  const EsitoPosta b = posta({"", 13, 8, 0, {{100}}, {}});
  const EsitoPosta f = posta({"", 11, 2, 0, {{100}}, {}});
  ASSERT_TRUE(a.scritto && b.scritto && f.scritto);
  EXPECT_EQ(a.e1.protocollo, 1);
  EXPECT_EQ(b.e1.protocollo, 2);  // the same sales register
  EXPECT_EQ(f.e1.protocollo, 1);  // the purchases register
  EXPECT_EQ(valore("SELECT NUMEROPROT FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {qlonglong(a.numeroDoc)}).toInt(), 1);
  EXPECT_EQ(valore("SELECT NUMEROPROT FROM fatture.tbMovFA26 WHERE NUMERO_DOC = $1", {qlonglong(f.numeroDoc)}).toInt(), 1);
  // A registration of the register entered without a protocol does not stop the count.
  esegui("INSERT INTO contabpn.tbPNota26 (NUMCAUS, REGIVA, CNTRLFATT, NUMDOC) VALUES (1, '1', 0, '999')");
  const EsitoPosta c = posta({"", 10, 1, 0, {{100}}, {}});
  EXPECT_EQ(c.e1.protocollo, 3);
  // Takings: no protocol, the register's competence date.
  const EsitoPosta t = posta({"", 60, 9, 0, {{122}}, {}});
  ASSERT_TRUE(t.scritto);
  EXPECT_EQ(t.e1.protocollo, 0);
  EXPECT_TRUE(valore("SELECT NUMPROT FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(t.numReg)}).isNull());
  // A purchase registration is the supplier's invoice: its number and its supplier.
  EXPECT_EQ(valore("SELECT FATTFORN || '/' || CODICE_CF FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(f.numReg)}).toString(),
            QString("%1/%2")
                .arg(valore("SELECT FATTFORN FROM fatture.tbMovFA26 WHERE NUMERO_DOC = $1", {qlonglong(f.numeroDoc)}).toString())
                .arg(fornitore));
}

// The creation alone: an invoiced delivery note is not posted; takings are one
// registration a day; a document with its registration gets no second one; a bank
// cause settles its amount with the allowance on its own account.
TEST_F(PostaTest, CreationLeavesWhatItMustAlone) {
  frmCtFV f;
  DocTest d{"", 10, 1, 0, {{100}}, {}};
  const EsitoPosta prima = posta(d);
  ASSERT_TRUE(prima.scritto);
  const int registrazioni = conta("SELECT count(*) FROM contabpn.tbPNota26");
  struct Caso {
    const char* nome;
    int modo, causale;
    long numero;
    double totale, abbuono;
    double totaleDopo;
    int nuove;  // registrations added
    int avviso;
  } casi[] = {
      {"an invoiced delivery note", 0, 34, 77, 0, 0, 1, 0, 0},
      {"the same invoice again", 0, 1, prima.numeroDoc ? valore("SELECT NUMERO FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1",
                                                                   {qlonglong(prima.numeroDoc)}).toLongLong() : 0,
       122, 0, 122, 0, 0},
      {"the deletion of an accompanying invoice", 1, 8, 5, 0, 0, 0, 0, 0},
      {"a collection with an allowance of -5", 5, 3, 12, 100, -5, 100, 1, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    apri(*cn, 10, prima.numeroDoc);
    OpzioniGestPNota o;
    o.modo = k.modo;
    o.causale = k.causale;
    o.numero = k.numero;
    o.dataDoc = o.dataReg = QStringLiteral("150326");
    o.codiceCF = cliente;
    o.totale = Denaro::Di(k.totale);
    o.abbuono = Denaro::Di(k.abbuono);
    EsitoPNota e;
    db::Transaction tx(*cn);
    ASSERT_EQ(f.GestPNota(*cn, ditta(), *testa, o, e), 0) << e.errore.errore.description().toStdString();
    testa->CancelUpdate();
    tx.commit();
    EXPECT_DOUBLE_EQ(o.totale.comeDouble(), k.totaleDopo);
    EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26") - registrazioni, k.nuove);
    if (k.modo == 5) {
      // The customer line takes the amount, the cash the amount less 5, the allowance 5.
      EXPECT_EQ(o.causale, 3);
      EXPECT_DOUBLE_EQ(o.abbuono.comeDouble(), 5);
      EXPECT_DOUBLE_EQ(importoSu(e.numReg, QStringLiteral("300000%1").arg(cliente, 4, 10, QLatin1Char('0'))), 100);
      EXPECT_DOUBLE_EQ(importoSu(e.numReg, "410000"), 95);
      EXPECT_EQ(valore("SELECT DAREAVERE || IMPORTO::numeric(10,2) FROM contabpn.tbPNotaa26 WHERE NUMREG = $1 AND NUMCONTO = '802000'",
                       {qlonglong(e.numReg)})
                    .toString(),
                QString("D5.00"));
      // A bank cause: kept by hand, no VAT register, no competence date.
      EXPECT_EQ(valore("SELECT CNTRLFATT FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(e.numReg)}).toInt(), 0);
      EXPECT_TRUE(valore("SELECT DATAREGCMP FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(e.numReg)}).isNull());
    }
  }
  // Takings twice on one day: the second is told of the first and writes nothing.
  const EsitoPosta t = posta({"", 60, 9, 0, {{122}}, {}});
  ASSERT_TRUE(t.scritto);
  apri(*cn, 60, t.numeroDoc);
  OpzioniGestPNota o;
  o.causale = 9;
  o.dataDoc = o.dataReg = QStringLiteral("150326");
  o.totale = Denaro::Di(50);
  EsitoPNota e;
  db::Transaction tx(*cn);
  ASSERT_EQ(f.GestPNota(*cn, ditta(), *testa, o, e), 0);
  tx.commit();
  EXPECT_TRUE(o.totale.zero());
  ASSERT_EQ(e.avvisi.size(), 1);
  EXPECT_EQ(e.numeroAvviso(0), 100);
  EXPECT_TRUE(e.avvisi.first().contains(QString::number(t.numReg)));
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// Open items already paid: the rebuild asks before it replaces them; No keeps them
// and rebuilds the rest, Yes replaces them too.
TEST_F(PostaTest, PaidOpenItemsAreReplacedOnlyWhenTheUserSaysSo) {
  const DocTest d{"", 10, 1, 0, {{100}}, {}};
  const EsitoPosta p = posta(d);
  ASSERT_TRUE(p.scritto);
  esegui("UPDATE anni.tbPartite SET PAGATO = 1 WHERE NUMRATA = 1");
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 200");
  const QStringList partite = partiteDi(p.numReg);
  const EsitoPosta chiede = ricostruisci(d, p.numeroDoc);
  EXPECT_FALSE(chiede.scritto);
  EXPECT_EQ(chiede.e2.domanda, 211);
  EXPECT_DOUBLE_EQ(somme(p.numReg).testaDare, 122);
  const EsitoPosta no = ricostruisci(d, p.numeroDoc, {7});
  ASSERT_TRUE(no.scritto);
  EXPECT_DOUBLE_EQ(somme(p.numReg).testaDare, 244);
  EXPECT_EQ(partiteDi(p.numReg), partite);
  const EsitoPosta si = ricostruisci(d, p.numeroDoc, {6});
  ASSERT_TRUE(si.scritto);
  EXPECT_DOUBLE_EQ(somme(p.numReg).partite, 244);
}

}  // namespace
}  // namespace morvo::test
