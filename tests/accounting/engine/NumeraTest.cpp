// The renumbering of a document: the order of its series checked in the table, for
// every user; the document and everything that names it by number changed together.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "tests/accounting/engine/PNotaTest.h"

namespace morvo::test {
namespace {

class NumeraTest : public PNotaTest {
 protected:
  // CambNum on the document, in a transaction of its own committed when it went through.
  int rinumera(int tipo, long numeroDoc, long nuovo, const QVariant& nuovoBis, EsitoPNota& e, const QString& kind = QString()) {
    db::Transaction tx(*cn);
    apri(*cn, tipo, numeroDoc);
    OpzioniCambNum o;
    o.vecchio = testa->Value("NUMERO").toLongLong();
    o.vecchioBis = testa->Value("NUMEROBIS");
    o.nuovo = nuovo;
    o.nuovoBis = nuovoBis;
    o.codiceCF = testa->Value("CODICE_CF").toLongLong();
    o.tipo = kind.isEmpty() ? QString::number(tipo) : kind;
    frmCtFV f;
    const int r = f.CambNum(*cn, ditta(), *testa, o, e);
    if (r == 0) {
      testa->Update();
      tx.commit();
    } else {
      testa->CancelUpdate();
    }
    return r;
  }
  DocTest fattura(long numero, const QString& bis) const {
    DocTest d{"", 10, 1, 0, {{100}}, {}, numero};
    if (!bis.isEmpty()) d.testa.insert("NUMEROBIS", bis);
    return d;
  }
};

// The order of the series, read in the table: a number in use, or one that would jump
// over a neighbour, is refused; the others go through.
TEST_F(NumeraTest, TheOrderOfTheSeriesIsCheckedInTheTable) {
  struct Caso {
    const char* nome;
    QVector<long> vicini;
    long numero, nuovo;
    bool ammesso;
  } casi[] = {
      {"lowering 7 to 5 past 6", {6}, 7, 5, false},
      {"lowering 7 to 6 onto 6", {6}, 7, 6, false},
      {"lowering 7 to 6 after 5", {5}, 7, 6, true},
      {"raising 5 to 7 past 6", {6}, 5, 7, false},
      {"raising 7 to 8 before 9", {9}, 7, 8, true},
      {"raising 7 to 9 onto 9", {9}, 7, 9, false},
  };
  int serie = 0;
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const QString bis = QStringLiteral("S%1").arg(++serie);
    for (long v : k.vicini) ASSERT_TRUE(posta(fattura(v, bis)).scritto);
    const EsitoPosta p = posta(fattura(k.numero, bis));
    ASSERT_TRUE(p.scritto);
    EsitoPNota e;
    const int r = rinumera(10, p.numeroDoc, k.nuovo, bis, e);
    EXPECT_EQ(r == 0, k.ammesso);
    const long ora = valore("SELECT NUMERO FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {qlonglong(p.numeroDoc)}).toLongLong();
    const QString reg = valore("SELECT NUMDOC FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(p.numReg)}).toString();
    if (k.ammesso) {
      EXPECT_EQ(ora, k.nuovo);
      EXPECT_EQ(reg, QString::number(k.nuovo));
    } else {
      EXPECT_EQ(e.numeroAvviso(0), 114);
      EXPECT_EQ(ora, k.numero);
      EXPECT_EQ(reg, QString::number(k.numero));
    }
  }
}

// The new suffix goes into the registration, the open items and the payment items of
// the document's series and year; those of another series or year stay.
TEST_F(NumeraTest, ASuffixChangeCarriesIntoEveryRowOfTheDocument) {
  const EsitoPosta p = posta(fattura(5, "A"));
  const EsitoPosta altra = posta(fattura(5, "C"));
  ASSERT_TRUE(p.scritto && altra.scritto);
  for (const auto& [bis, data] : {std::pair{"A", "150326"}, {"C", "150326"}, {"A", "150325"}})
    esegui("INSERT INTO anni.tbSosp (CNT, NUMERO, NUMEROBIS, DATA, NUMRATA, TOTXXX) VALUES ('V', 5, $1, $2, 1, 122)", {bis, data});
  esegui("INSERT INTO anni.tbPartite (NUMREG, NUMDOC, NUMEROBIS, DATADOC, SOGGETTO, CODICE_CF, NUMCAUS, DARE) "
         "VALUES (9999, 5, 'A', '150325', 0, $1, 1, 50)",
         {qlonglong(cliente)});
  EsitoPNota e;
  ASSERT_EQ(rinumera(10, p.numeroDoc, 5, "B", e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(valore("SELECT NUMEROBIS FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(p.numReg)}).toString(), QString("B"));
  EXPECT_EQ(valore("SELECT NUMEROBIS FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(altra.numReg)}).toString(), QString("C"));
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite WHERE NUMREG = $1 AND NUMEROBIS = 'B'", {qlonglong(p.numReg)}), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite WHERE NUMREG = $1 AND NUMEROBIS = 'C'", {qlonglong(altra.numReg)}), 2);
  EXPECT_EQ(valore("SELECT string_agg(NUMEROBIS || DATA, ',' ORDER BY SQZ) FROM anni.tbSosp").toString(), QString("B150326,C150326,A150325"));
  EXPECT_EQ(valore("SELECT NUMEROBIS FROM anni.tbPartite WHERE NUMREG = 9999").toString(), QString("A"));
  EXPECT_EQ(valore("SELECT NUMEROBIS FROM fatture.tbMovFV26 WHERE NUMERO_DOC = $1", {qlonglong(p.numeroDoc)}).toString(), QString("B"));
}

// A purchase invoice has two numbers: its own, which the document, its Intrastat rows
// and its payment items name, and the supplier's, by which its registration, its
// withholding rows and its open items are kept. A renumbering moves the own number
// only; the suffix goes everywhere; the registration keeps being found. A document
// without the supplier's number was posted by its own, and there the registration
// follows. Another supplier's invoice of the same number is never touched.
TEST_F(NumeraTest, APurchaseInvoiceKeepsEachNumberInItsOwnRole) {
  const QVariantMap ue{{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 1}, {"RITENUTA", 1}};
  const RigaTest riga{100, 1, 22, 0, "", false, 0, "73089098", 4};
  struct Caso {
    const char* nome;
    QVariant fattForn;   // the supplier's number on the head (Null: none)
    long numero, nuovo;  // the own number and the new one
    const char* nuovoBis;
    const char* registrazione;  // FATTFORN/NUMDOC/NUMEROBIS of the registration afterwards
    const char* altri;          // the withholding rows, the open items: number and suffix
    int avviso;                 // 104 when the rebuild tells that the supplier's number is missing
  } casi[] = {
      {"the own number changes", "15", 40, 41, "", "15/15/", "15,15|15,15", 0},
      {"the suffix changes", "16", 42, 42, "B", "16/16/B", "16B,16B|16B,16B", 0},
      {"no supplier's number: posted by its own", QVariant(), 60, 61, "", "61/0/", "61,61|61,61", 104},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    esegui("DELETE FROM anni.tbSospA");
    esegui("DELETE FROM contabpn.tbIntra26");
    QVariantMap h = ue;
    h.insert("FATTFORN", k.fattForn);
    const EsitoPosta p = posta({"", 11, 2, fornitoreUe, {riga}, h, k.numero});
    ASSERT_TRUE(p.scritto) << p.errore().errore.description().toStdString();
    // The other supplier's invoice of the same number, and its withholding row.
    const long stesso = k.fattForn.isNull() ? k.numero : k.fattForn.toLongLong();
    const EsitoPosta q = posta({"", 11, 2, fornitore, {{100}}, {{"FATTFORN", QString::number(stesso)}}, k.numero + 500});
    ASSERT_TRUE(q.scritto) << q.errore().errore.description().toStdString();
    const QString n = QString::number(stesso);
    esegui("INSERT INTO contabpn.tbRitAcc26 (NUMFATT, MOVFATT, MOVPAG) VALUES ($3, $1, NULL), ($3, NULL, $1), ($3, $2, NULL)",
           {qlonglong(p.numReg), qlonglong(q.numReg), n});
    esegui("INSERT INTO anni.tbSospA (NUMERO, DATA, CODICE_CF, NUMRATA, TOTXXX, FATTFORN) VALUES ($1, '150326', $2, 1, 100, $3)",
           {qlonglong(k.numero), qlonglong(fornitoreUe), k.fattForn});
    EsitoPNota e;
    ASSERT_EQ(rinumera(11, p.numeroDoc, k.nuovo, k.nuovoBis, e), 0) << e.errore.errore.description().toStdString();
    const auto reg = [&](long nr) {
      return valore("SELECT FATTFORN || '/' || NUMDOC || '/' || COALESCE(NUMEROBIS, '') FROM contabpn.tbPNota26 WHERE NUMREG = $1",
                    {qlonglong(nr)})
          .toString();
    };
    EXPECT_EQ(reg(p.numReg), QString(k.registrazione));
    EXPECT_EQ(valore("SELECT string_agg(NUMFATT || COALESCE(NUMEROBIS, ''), ',' ORDER BY SQZ) FROM contabpn.tbRitAcc26 "
                     "WHERE MOVFATT = $1 OR MOVPAG = $1",
                     {qlonglong(p.numReg)})
                      .toString() +
                  "|" +
                  valore("SELECT string_agg(NUMDOC || COALESCE(NUMEROBIS, ''), ',' ORDER BY SQZ) FROM anni.tbPartite WHERE NUMREG = $1",
                         {qlonglong(p.numReg)})
                      .toString(),
              QString(k.altri));
    // The own number: the document, its Intrastat row, its payment item.
    const QString proprio = QString::number(k.nuovo) + k.nuovoBis;
    EXPECT_EQ(valore("SELECT NUMERO || COALESCE(NUMEROBIS, '') || '/' || COALESCE(FATTFORN, '') FROM fatture.tbMovFA26 WHERE NUMERO_DOC = $1",
                     {qlonglong(p.numeroDoc)})
                  .toString(),
              proprio + "/" + k.fattForn.toString());
    EXPECT_EQ(valore("SELECT TIPODOC || NUMDOC || COALESCE(NUMEROBIS, '') FROM contabpn.tbIntra26 WHERE CODICE_CF = $1",
                     {qlonglong(fornitoreUe)})
                  .toString(),
              "F.A." + proprio);
    EXPECT_EQ(valore("SELECT NUMERO || COALESCE(NUMEROBIS, '') FROM anni.tbSospA").toString(), proprio);
    // The other supplier's invoice is as it was.
    EXPECT_EQ(reg(q.numReg), QString("%1/%1/").arg(n));
    EXPECT_EQ(valore("SELECT NUMFATT FROM contabpn.tbRitAcc26 WHERE MOVFATT = $1", {qlonglong(q.numReg)}).toString(), n);
    // The next rebuild finds the same registration.
    const EsitoPosta r = ricostruisci({"", 11, 2, fornitoreUe, {}, {}}, p.numeroDoc);
    ASSERT_TRUE(r.scritto) << r.rifiuto() << " " << r.errore().errore.description().toStdString();
    EXPECT_EQ(r.numReg, p.numReg);
    EXPECT_EQ(r.e2.avvisato(104), k.avviso == 104);
  }
}

// A number that the registration of a deleted document still holds is a number in
// use: refused with the program's message, nothing changed.
TEST_F(NumeraTest, ANumberADeletedDocumentsRegistrationHoldsIsRefused) {
  struct Caso {
    const char* nome;
    DocTest tenuto, doc;  // the deleted document, the one renumbered
    long nuovo;
    const char* nuovoBis;
  } casi[] = {
      {"a sales invoice onto the deleted invoice's number", {"", 10, 1, 0, {{100}}, {}, 8}, {"", 10, 1, 0, {{100}}, {}, 7}, 8, ""},
      {"a purchase onto the suffix of the same supplier's deleted invoice",
       {"", 11, 2, 0, {{100}}, {{"FATTFORN", "77"}, {"NUMEROBIS", "B"}}, 20}, {"", 11, 2, 0, {{100}}, {{"FATTFORN", "77"}}, 21}, 21, "B"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const EsitoPosta via = posta(k.tenuto), p = posta(k.doc);
    ASSERT_TRUE(via.scritto && p.scritto);
    esegui(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(righeDi(k.tenuto.tipo)), {qlonglong(via.numeroDoc)});
    esegui(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(testaDi(k.tenuto.tipo)), {qlonglong(via.numeroDoc)});
    const QString prima = valore("SELECT NUMDOC || '/' || COALESCE(FATTFORN, '') || '/' || COALESCE(NUMEROBIS, '') FROM contabpn.tbPNota26 "
                                 "WHERE NUMREG = $1",
                                 {qlonglong(p.numReg)})
                              .toString();
    EsitoPNota e;
    EXPECT_EQ(rinumera(k.doc.tipo, p.numeroDoc, k.nuovo, k.nuovoBis, e), -1);
    EXPECT_FALSE(e.errore.presente()) << e.errore.errore.description().toStdString();
    ASSERT_TRUE(e.rifiuto);
    EXPECT_EQ(e.numeroAvviso(0), 114);
    EXPECT_TRUE(e.avvisi.value(0).contains(QString::number(k.nuovo))) << e.avvisi.value(0).toStdString();
    EXPECT_EQ(valore("SELECT NUMERO || COALESCE(NUMEROBIS, '') FROM " + testaDi(k.doc.tipo) + " WHERE NUMERO_DOC = $1",
                     {qlonglong(p.numeroDoc)})
                  .toString(),
              QString::number(k.doc.numero));
    EXPECT_EQ(valore("SELECT NUMDOC || '/' || COALESCE(FATTFORN, '') || '/' || COALESCE(NUMEROBIS, '') FROM contabpn.tbPNota26 "
                     "WHERE NUMREG = $1",
                     {qlonglong(p.numReg)})
                  .toString(),
              prima);
  }
}

// What may not be renumbered, and the kinds that carry less.
TEST_F(NumeraTest, PrintedRegistrationsStayAndOtherKindsCarryLess) {
  const EsitoPosta p = posta(fattura(5, ""));
  ASSERT_TRUE(p.scritto);
  esegui("UPDATE contabpn.tbPNota26 SET STAMPIVA = 1");
  EsitoPNota e;
  EXPECT_EQ(rinumera(10, p.numeroDoc, 8, QVariant(), e), -1);
  EXPECT_EQ(e.numeroAvviso(0), 107);
  EXPECT_EQ(valore("SELECT NUMERO FROM fatture.tbMovFV26").toInt(), 5);
  // With the journal switch off only the payment items follow the document.
  esegui("UPDATE contabpn.tbPNota26 SET STAMPIVA = 0");
  esegui("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, TOTXXX) VALUES ('V', 5, '150326', 1, 122)");
  CnfPNota = false;
  ASSERT_EQ(rinumera(10, p.numeroDoc, 8, QVariant(), e), 0);
  EXPECT_EQ(valore("SELECT NUMERO FROM anni.tbSosp").toInt(), 8);
  EXPECT_EQ(valore("SELECT NUMDOC FROM contabpn.tbPNota26").toString(), QString("5"));
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite WHERE NUMDOC = 5"), 2);
  CnfPNota = true;
  // A delivery note: the document alone.
  const long bolla = admin->execute("INSERT INTO bolle.tbMov26 (NUMERO, DATA, CODICE_CF) VALUES (5, '150326', $1) RETURNING NUMERO_DOC",
                                    {qlonglong(cliente)})
                         .value(0, 0)
                         .toLongLong();
  {
    db::Transaction tx(*cn);
    testa = std::make_shared<db::Recordset>();
    testa->OpenParams("SELECT * FROM bolle.tbMov26 WHERE NUMERO_DOC = $1", {qlonglong(bolla)},
                      *cn);
    OpzioniCambNum o{5, 6, QVariant(), QVariant(), cliente, "12"};
    frmCtFV f;
    ASSERT_EQ(f.CambNum(*cn, ditta(), *testa, o, e), 0) << e.errore.errore.description().toStdString();
    testa->Update();
    tx.commit();
  }
  EXPECT_EQ(valore("SELECT NUMERO FROM bolle.tbMov26").toInt(), 6);
  EXPECT_EQ(valore("SELECT NUMDOC FROM contabpn.tbPNota26").toString(), QString("5"));
}

// An EU credit note's Intrastat rows follow its number.
TEST_F(NumeraTest, ACreditNotesIntrastatRowsFollowItsNumber) {
  const EsitoPosta p = posta({"", 14, 7, clienteUe, {{100, 41, 0, 0, "", false, 0, "73089098", 5}},
                              {{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 1}}, 3});
  ASSERT_TRUE(p.scritto) << p.errore().errore.description().toStdString();
  ASSERT_EQ(valore("SELECT TIPODOC || NUMDOC FROM contabpn.tbIntra26").toString(), QString("N.C.3"));
  EsitoPNota e;
  ASSERT_EQ(rinumera(14, p.numeroDoc, 4, QVariant(), e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(valore("SELECT TIPODOC || NUMDOC FROM contabpn.tbIntra26").toString(), QString("N.C.4"));
}

}  // namespace
}  // namespace morvo::test
