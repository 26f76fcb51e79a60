// What the posting refuses, and what a failure leaves: nothing. A refusal names what
// is wrong; after a refusal or a failure there is no head, line, VAT row or open item
// of the document, the document itself is not written, and no protocol number is used.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "tests/accounting/engine/PNotaTest.h"

namespace morvo::test {
namespace {

class RifiutiTest : public PNotaTest {
 protected:
  // Nothing of any document or registration is there.
  void nulla() const {
    EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNotaa26"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbRegIva26"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV26") + conta("SELECT count(*) FROM fatture.tbMovFA26"), 0);
  }
  // The next posting takes protocol 1: none was used.
  void primoProtocollo() {
    const EsitoPosta e = posta({"", 10, 1, 0, {{100}}, {}});
    ASSERT_TRUE(e.scritto) << e.errore().errore.description().toStdString();
    EXPECT_EQ(e.e1.protocollo, 1);
  }
  // The whole registration as texts, to tell it unchanged.
  QStringList tutto(long numReg) const {
    QStringList s = lineeDi(numReg) + ivaDi(numReg) + partiteDi(numReg);
    s << valore("SELECT DARE::text || '/' || TOTIVA::text FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(numReg)}).toString();
    return s;
  }
};

// Bad input met by the creation: the message, the name of what is missing, nothing written.
TEST_F(RifiutiTest, CreationRefusesAMissingCauseRegisterOrAllowanceAccount) {
  esegui("INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, REGIVA, SOGGETTO, GESTPART, NUMDOC, NUMPROT) VALUES (50, 'SENZA REGISTRO', 'V', 9, 0, 1, 1, 1)");
  struct Caso {
    const char* nome;
    int causale;
    double abbuono;
    int messaggio;
    const char* nomina;
  } casi[] = {
      {"a cause that is not there", 51, 0, 10, "51"},
      {"a cause whose register is not there", 50, 0, 10, "9"},
      {"an allowance without its account", 1, 5, 103, "PVABB"},
  };
  esegui("UPDATE contab.tbVincoli SET PVABB = NULL");
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    DocTest d{"", 10, k.causale, 0, {{100}}, {}};
    frmCtFV f;
    EsitoPNota e;
    {
      db::Transaction tx(*cn);
      const long nd = cn->execute("INSERT INTO fatture.tbMovFV26 (NUMERO, DATA, CODICE_CF) VALUES (1, '150326', $1) RETURNING NUMERO_DOC",
                                  {qlonglong(cliente)})
                          .value(0, 0)
                          .toLongLong();
      apri(*cn, 10, nd);
      OpzioniGestPNota o;
      o.causale = k.causale;
      o.numero = 1;
      o.dataDoc = o.dataReg = "150326";
      o.abbuono = Denaro::Di(k.abbuono);
      EXPECT_EQ(f.GestPNota(*cn, ditta(), *testa, o, e), -1);
    }
    ASSERT_TRUE(e.rifiuto);
    ASSERT_EQ(e.avvisi.size(), 1);
    EXPECT_EQ(e.numeroAvviso(0), k.messaggio);
    EXPECT_TRUE(e.avvisi.first().contains(QLatin1String(k.nomina))) << e.avvisi.first().toStdString();
    nulla();
  }
}

// Bad input met by the rebuild: the registration stays as it was.
TEST_F(RifiutiTest, RebuildRefusalsLeaveTheRegistrationAsItWas) {
  const DocTest d{"", 10, 1, 0, {{100}}, {}};
  const EsitoPosta p = posta(d);
  ASSERT_TRUE(p.scritto);
  const QStringList prima = tutto(p.numReg);
  struct Caso {
    const char* nome;
    const char* prepara;
    const char* rimette;
    int messaggio;  // 0: nothing done, nothing said
    bool domanda;
  } casi[] = {
      {"a registration entered by hand", "UPDATE contabpn.tbPNota26 SET CNTRLFATT = 0", "UPDATE contabpn.tbPNota26 SET CNTRLFATT = 1",
       106, true},
      {"a registration printed in the VAT register", "UPDATE contabpn.tbPNota26 SET STAMPIVA = 1",
       "UPDATE contabpn.tbPNota26 SET STAMPIVA = 0", 107, true},
      {"a locked registration", "UPDATE contabpn.tbPNota26 SET BLOC = 1", "UPDATE contabpn.tbPNota26 SET BLOC = 0", 0, false},
      {"no registration", "UPDATE contabpn.tbPNota26 SET NUMDOC = '999'", "UPDATE contabpn.tbPNota26 SET NUMDOC = '1'", 105, false},
  };
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 200");
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    esegui(k.prepara);
    const EsitoPosta r = ricostruisci(d, p.numeroDoc);
    esegui(k.rimette);
    if (k.messaggio == 0) {
      EXPECT_TRUE(r.scritto);
      EXPECT_TRUE(r.e2.nessunaModifica);
    } else {
      EXPECT_EQ(r.rifiuto(), k.messaggio);
      EXPECT_EQ(AvvisoInterroga(r.e2.numeroAvviso(0)), k.domanda);
    }
    EXPECT_EQ(tutto(p.numReg), prima);
  }
}

// What would be left out of the registration today refuses the posting, naming it.
TEST_F(RifiutiTest, NothingIsLeftOutSilently) {
  QVector<RigaTest> dieci;
  for (int i = 0; i < 10; ++i) dieci << RigaTest{10, 100 + i, 22};
  QVector<RigaTest> ventuno;
  for (int i = 0; i < 21; ++i) ventuno << RigaTest{10, 1, 22, 0, QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'))};
  struct Caso {
    const char* nome;
    DocTest doc;
    const char* prepara;
    int messaggio;
    const char* nomina;
  } casi[] = {
      {"a tenth VAT code", {"", 10, 1, 0, dieci, {}}, "", 9926, "109"},
      {"a twenty-first counter-account", {"", 10, 1, 0, ventuno, {}}, "", 9927, "900020"},
      {"an advance without its account", {"", 10, 1, 0, {{100}}, {{"ACCONTO", 50}}}, "DELETE FROM contab.tbPConti WHERE CODCONTO = '410000'",
       109, "410000"},
      {"an allowance without its account", {"", 10, 1, 0, {{100}}, {{"ABBUONO", 2}}}, "DELETE FROM contab.tbPConti WHERE CODCONTO = '802000'",
       110, "802000"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    if (*k.prepara) esegui(k.prepara);
    const EsitoPosta e = posta(k.doc);
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.rifiuto(), k.messaggio);
    ASSERT_FALSE(e.e2.avvisi.isEmpty());
    EXPECT_TRUE(e.e2.avvisi.first().contains(QLatin1String(k.nomina))) << e.e2.avvisi.first().toStdString();
    nulla();
  }
  primoProtocollo();
}

// A registration with no line to take the amounts (a cause with no model lines), or
// with an amount no line can gather (lines with their own counter-accounts and a
// charge whose account is not linked): message 108, naming the document, nothing written.
TEST_F(RifiutiTest, ARegistrationWithNoLineForItsAmountsIsRefused) {
  struct Caso {
    const char* nome;
    DocTest doc;
    const char* prepara;
    const char* rimette;
  } casi[] = {
      {"a cause with no model lines", {"", 10, 36, 0, {{100}}, {}, 31},
       "INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, REGIVA, SOGGETTO, GESTPART, NUMDOC, NUMPROT) "
       "VALUES (36, 'FATTURA SENZA MODELLO', 'V', 1, 0, 1, 1, 1)",
       "DELETE FROM contab.tbCaus WHERE NUMERO = 36"},
      {"a charge with no account and no line to gather it",
       {"", 10, 1, 0, {{100, 1, 22, 0, "900200"}}, {{"BOLLI", 2}}, 32}, "UPDATE contab.tbVincoli SET PVBOLL = NULL",
       "UPDATE contab.tbVincoli SET PVBOLL = '901000'"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    esegui(k.prepara);
    const EsitoPosta e = posta(k.doc);
    esegui(k.rimette);
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.rifiuto(), 108);
    ASSERT_FALSE(e.e2.avvisi.isEmpty());
    EXPECT_TRUE(e.e2.avvisi.first().contains(QString::number(k.doc.numero))) << e.e2.avvisi.first().toStdString();
    nulla();
  }
  primoProtocollo();
}

// A registration that does not balance is refused before the commit, naming the
// document and the difference.
TEST_F(RifiutiTest, AnUnbalancedRegistrationIsRefused) {
  // A model with two revenue lines: each takes the whole taxable amount.
  esegui("INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE) VALUES (8, '900200', 'A')");
  const EsitoPosta e = posta({"", 13, 8, 0, {{100}}, {}, 42});
  EXPECT_FALSE(e.scritto);
  EXPECT_EQ(e.rifiuto(), 9925);
  const QString t = e.e2.avvisi.value(0);
  EXPECT_TRUE(t.contains(QLatin1String("42"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QLatin1String("100.00"))) << t.toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovAC26"), 0);
}

// A cause that settles its party within the registration: its creation fills the
// party's line and leaves revenue and VAT to the rebuild. Committed without the
// rebuild it would not balance, so the creation alone is refused with an amount;
// with nothing to post yet (a new document) or with the rebuild that follows it, it
// balances and is written. Every registration committed balances.
TEST_F(RifiutiTest, ARegistrationThatSettlesItsPartyBalancesOrIsRefused) {
  esegui("INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, TIPODOC, REGIVA, SOGGETTO, GESTPART, NUMDOC, NUMPROT) VALUES "
         "(35, 'RICEVUTA SALDATA', 'V', 'TD01', 1, 0, 2, 1, 1)");
  esegui("INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE) VALUES (35, '300000', 'D'), (35, '900100', 'A'), (35, '762000', 'A')");
  // The creation alone, as a window that creates the document does.
  const auto crea = [&](long numero, double totale, EsitoPNota& e) {
    db::Transaction tx(*cn);
    const long nd = inserisci(*cn, testaDi(10), {{"NUMERO", qlonglong(numero)}, {"DATA", "150326"}, {"CODICE_CF", qlonglong(cliente)},
                                                  {"NOMIN_CF", nomi.value(cliente)}, {"NUMCAUS", 35}, {"GESTPART", 1}});
    apri(*cn, 10, nd);
    OpzioniGestPNota o;
    o.causale = 35;
    o.numero = numero;
    o.dataDoc = o.dataReg = "150326";
    o.codiceCF = cliente;
    o.totale = Denaro::Di(totale);
    frmCtFV f;
    const int r = f.GestPNota(*cn, ditta(), *testa, o, e);
    if (r == 0) {
      testa->Update();
      tx.commit();
    } else {
      testa->CancelUpdate();
    }
    return r;
  };
  EsitoPNota e;
  EXPECT_EQ(crea(1, 122, e), -1);
  EXPECT_EQ(e.rifiuto ? e.numeroAvviso(0) : 0, 9925);
  nulla();
  primoProtocollo();
  // A new document with nothing to post yet: every line at 0.
  ASSERT_EQ(crea(2, 0, e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26 WHERE NUMREG = $1 AND DARE = 0", {qlonglong(e.numReg)}), 1);
  EXPECT_EQ(somme(e.numReg).dare, 0);
  // Created and rebuilt in one transaction: the party settled on its whole amount.
  const EsitoPosta p = posta({"", 10, 35, 0, {{100}}, {}, 3});
  ASSERT_TRUE(p.scritto) << p.rifiuto() << " " << p.errore().errore.description().toStdString();
  const Somme s = somme(p.numReg);
  EXPECT_DOUBLE_EQ(s.dare, 122);
  EXPECT_DOUBLE_EQ(s.avere, 122);
  EXPECT_DOUBLE_EQ(s.testaDare, 122);
  EXPECT_DOUBLE_EQ(importoSu(p.numReg, QStringLiteral("3000%1").arg(cliente, 6, 10, QLatin1Char('0'))), 122);
  EXPECT_EQ(valore("SELECT PARTCHIUSA FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(p.numReg)}).toInt(), 1);
  // A model with the settlement too (the party's line on both sides and the cash): its
  // lines move the amount twice while its head counts the document once, so even the
  // rebuild does not balance it: refused, nothing written.
  esegui("INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE) VALUES (35, '300000', 'A'), (35, '410000', 'D')");
  const int prima = conta("SELECT count(*) FROM contabpn.tbPNota26");
  const EsitoPosta saldata = posta({"", 10, 35, 0, {{100}}, {}, 4});
  EXPECT_FALSE(saldata.scritto);
  EXPECT_EQ(saldata.rifiuto(), 9925);
  EXPECT_EQ(conta("SELECT count(*) FROM contabpn.tbPNota26"), prima);
  EXPECT_EQ(conta("SELECT count(*) FROM fatture.tbMovFV26 WHERE NUMERO = 4"), 0);
}

// A failure anywhere in the posting (the second VAT row, the open items) or a
// workstation that dies before the commit: nothing remains, no protocol is used.
TEST_F(RifiutiTest, AFailureOrAKilledProcessLeavesNoHalfRegistration) {
  esegui("CREATE FUNCTION contabpn.fallisci() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'guasto di prova'; END $$");
  const DocTest due{"", 10, 1, 0, {{100}, {50, 2, 10}}, {}};
  struct Caso {
    const char* nome;
    const char* tabella;
    const char* quando;
  } casi[] = {
      {"the second VAT row", "contabpn.tbRegIva26", "WHEN (NEW.CODICE_IVA = 2)"},
      {"the open items", "anni.tbPartite", ""},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    esegui(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON %1 FOR EACH ROW %2 EXECUTE FUNCTION contabpn.fallisci()")
               .arg(k.tabella, k.quando));
    const EsitoPosta e = posta(due);
    EXPECT_FALSE(e.scritto);
    EXPECT_TRUE(e.errore().presente());
    nulla();
    esegui(QStringLiteral("DROP TRIGGER guasto ON %1").arg(k.tabella));
  }
  // A workstation that goes away with its posting done and not committed.
  {
    auto altra = connect("FATTURE");
    const qlonglong pid = altra->execute("SELECT pg_backend_pid()").value(0, 0).toLongLong();
    bool fatto = false;
    try {
      posta(due, {}, altra.get(), [&] {
        fatto = true;
        esegui("SELECT pg_terminate_backend($1)", {pid});
      });
    } catch (const MorvoError&) {
      // The commit of a connection that is gone fails.
    }
    EXPECT_TRUE(fatto);
  }
  nulla();
  primoProtocollo();
}

}  // namespace
}  // namespace morvo::test
