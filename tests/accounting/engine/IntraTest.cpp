// The Intrastat rows of EU documents: removed and rebuilt by GestIntra, one row per
// document, series and nomenclature code.
#include <gtest/gtest.h>

#include "accounting/engine/MdStdXItr.h"
#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "tests/accounting/engine/PNotaTest.h"

namespace morvo::test {
namespace {

class IntraTest : public PNotaTest {
 protected:
  // A document written as it is, with no posting.
  long scrivi(const QString& tabella, const QVariantMap& h, const QVector<RigaTest>& righeDoc) {
    const long nd = inserisci(*admin, tabella, h);
    QString righeT = tabella;
    righeT.replace(QStringLiteral("tbMov"), QStringLiteral("tbMovv"));
    for (const RigaTest& r : righeDoc)
      admin->execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, PREZZ_VEND, NOMENCL, COLLPES) VALUES ($1, $2, $3, $4, $5)").arg(righeT),
                     {qlonglong(nd), qlonglong(r.articolo), r.prezzo, r.nomencl.isEmpty() ? QVariant() : QVariant(r.nomencl), r.peso});
    return nd;
  }
  QVariantMap ue(long numero, const QVariant& bis = QVariant(), const QString& data = "150326") const {
    return {{"NUMERO", qlonglong(numero)}, {"NUMEROBIS", bis},   {"DATA", data},      {"CODICE_CF", qlonglong(clienteUe)},
            {"NOMIN_CF", "HUBER"},         {"ESTERO", 1},        {"CEE", 1},          {"CODCAUSINT", 1},
            {"CAMBIO", 1}};
  }
  // GestIntra on a document of `tabella`, in a transaction committed when it went through.
  int intra(int modo, int causale, const QString& tabella, long nd, EsitoPNota& e, const QVector<int>& risposte = {}) {
    db::Transaction tx(*cn);
    testa = std::make_shared<db::Recordset>();
    testa->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(tabella), {qlonglong(nd)}, *cn);
    QString righeT = tabella;
    righeT.replace(QStringLiteral("tbMov"), QStringLiteral("tbMovv"));
    righe = std::make_shared<db::Recordset>();
    righe->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(righeT), {qlonglong(nd)}, *cn);
    IngressoGestIntra in;
    in.modo = modo;
    in.causale = causale;
    for (const int a : risposte) in.risposte.registra(112, a == 6);  // 6 Yes
    const int r = GestIntra(*cn, ditta(), *testa, *righe, in, e);
    if (r == 0) tx.commit();
    return r;
  }
  QStringList righeIntra() const {
    QStringList out;
    const db::Result r = admin->execute(
        "SELECT TIPODOC, NUMDOC, COALESCE(NUMEROBIS, ''), CODNOMEN, TOTEURO, TOTSTAT, MASSA, ANNO, TRIMESTRE, MESE, RETTIFICA, TIPO_CF, "
        "ISO, ORIG, PROVOD, CODNAT, CODMOD FROM contabpn.tbIntra26 ORDER BY CODICE");
    for (int i = 0; i < r.rows(); ++i) {
      QStringList c;
      for (int j = 0; j < r.columns(); ++j)
        c << (r.type(j) == 1700 ? QString::number(r.value(i, j).toDouble(), 'f', 2) : r.text(i, j));
      out << c.join(QLatin1Char('|'));
    }
    return out;
  }
};

// One row per nomenclature code: the amounts and the weights of its lines summed; lines
// without an article or a known code give nothing; the period of the registration date.
TEST_F(IntraTest, OneRowPerCodeWithTheSumsOfItsLines) {
  QVariantMap h = ue(5);
  h.insert("DATAREG", "101126");
  const long nd = scrivi("fatture.tbMovFV26", h,
                         {{100, 1, 22, 0, "", false, 0, "73089098", 10}, {50, 1, 22, 0, "", false, 0, "73089098", 5},
                          {25, 1, 22, 0, "", false, 0, "73089098", QVariant()}, {40, 1, 22, 0, "", false, 0, "84799097", 2},
                          {30, 1, 22, 0, "", false, 0, ""}, {20, 1, 22, 0, "", false, 0, "99999999"},
                          {15, 1, 22, 0, "", false, 0, "84799097", 1, 0}});
  EsitoPNota e;
  ASSERT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(righeIntra(), (QStringList{"F.V.|5||73089098|175.00|0.00|15|2026|4|11|0|C|DE|DE|BS|1|3",
                                       "F.V.|5||84799097|40.00|0.00|2|2026|4|11|0|C|DE|DE|BS|1|3"}));
  // April: the second quarter; a processing cause writes the statistical value.
  esegui("UPDATE fatture.tbMovFV26 SET DATAREG = '200426', CODCAUSINT = 2");
  ASSERT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e, {6}), 0);
  EXPECT_EQ(righeIntra().value(0), QString("F.V.|5||73089098|0.00|175.00|15|2026|2|4|0|C|DE|DE|BS|4|3"));
}

// Nothing changes for a domestic party, a party outside the EU, a document without an
// Intrastat cause, or a cause of no VAT register.
TEST_F(IntraTest, DocumentsThatAreNoIntraEuMovementChangeNothing) {
  esegui("INSERT INTO contabpn.tbIntra26 (TIPODOC, NUMDOC, CODNOMEN) VALUES ('F.V.', 5, '73089098')");
  struct Caso {
    const char* nome;
    QVariantMap cambi;
    int causale;
  } casi[] = {
      {"a domestic party", {{"ESTERO", 0}}, 1},
      {"a party outside the EU", {{"CEE", 0}}, 1},
      {"no Intrastat cause", {{"CODCAUSINT", QVariant()}}, 1},
      {"a cause of no register", {}, 34},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    QVariantMap h = ue(5);
    for (auto it = k.cambi.constBegin(); it != k.cambi.constEnd(); ++it) h.insert(it.key(), it.value());
    const long nd = scrivi("fatture.tbMovFV26", h, {{100, 1, 22, 0, "", false, 0, "84799097", 3}});
    for (int modo : {0, 1}) {
      EsitoPNota e;
      EXPECT_EQ(intra(modo, k.causale, "fatture.tbMovFV26", nd, e), 0);
      EXPECT_EQ(righeIntra().size(), 1);
      EXPECT_TRUE(righeIntra().value(0).startsWith("F.V.|5||73089098"));
    }
    esegui("DELETE FROM fatture.tbMovvFV26");
    esegui("DELETE FROM fatture.tbMovFV26");
  }
}

// An Intrastat cause that is not there: message 111 naming it, the rows as they were;
// the registration's rebuild goes through and tells it.
TEST_F(IntraTest, AMissingIntrastatCauseIsToldAndChangesNothing) {
  QVariantMap h = ue(5);
  h.insert("CODCAUSINT", 9);
  const long nd = scrivi("fatture.tbMovFV26", h, {{100, 1, 22, 0, "", false, 0, "73089098", 1}});
  esegui("INSERT INTO contabpn.tbIntra26 (TIPODOC, NUMDOC, CODNOMEN, TOTEURO) VALUES ('F.V.', 5, '73089098', 70)");
  const QStringList prima = righeIntra();
  EsitoPNota e;
  ASSERT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e, {6}), 0) << e.errore.errore.description().toStdString();
  ASSERT_EQ(e.avvisi.size(), 1);
  EXPECT_EQ(e.numeroAvviso(0), 111);
  EXPECT_TRUE(e.avvisi.first().contains(QLatin1String("'9'"))) << e.avvisi.first().toStdString();
  EXPECT_EQ(righeIntra(), prima);
  const EsitoPosta p = posta({"", 10, 1, clienteUe, {{80, 41, 0, 0, "", false, 0, "73089098", 1}},
                              {{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 9}}, 6});
  ASSERT_TRUE(p.scritto) << p.errore().errore.description().toStdString();
  EXPECT_TRUE(p.e2.avvisato(111));
  EXPECT_EQ(righeIntra(), prima);
}

// Removing an accompanying invoice's rows takes its own series only: 5/A goes, 5/B stays.
TEST_F(IntraTest, RemovalTakesTheDocumentsOwnSeriesOnly) {
  esegui("INSERT INTO contabpn.tbIntra26 (TIPODOC, NUMDOC, NUMEROBIS, CODNOMEN) VALUES "
         "('F.AC.', 5, 'A', '73089098'), ('F.AC.', 5, 'A', '84799097'), ('F.AC.', 5, 'B', '73089098'), ('F.V.', 5, 'A', '73089098')");
  const long nd = scrivi("fatture.tbMovAC26", ue(5, "A"), {{100}});
  EsitoPNota e;
  ASSERT_EQ(intra(1, 8, "fatture.tbMovAC26", nd, e), 0) << e.errore.errore.description().toStdString();
  EXPECT_EQ(valore("SELECT string_agg(TIPODOC || NUMDOC || NUMEROBIS, ',' ORDER BY CODICE) FROM contabpn.tbIntra26").toString(),
            QString("F.AC.5B,F.V.5A"));
}

// The rows of a credit note are marked as a correction, on either side.
TEST_F(IntraTest, CreditNotesAreCorrections) {
  esegui("INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, REGIVA, SOGGETTO, NOTACRED) VALUES "
         "(12, 'NOTA DI CREDITO DA FORNITORE', 'A', 2, 1, 1)");
  const long n = scrivi("fatture.tbMovNA26", ue(3), {{100, 1, 22, 0, "", false, 0, "73089098", 1}});
  QVariantMap f = ue(4);
  f.insert("CODICE_CF", qlonglong(fornitoreUe));
  const long a = scrivi("fatture.tbMovFA26", f, {{100, 1, 22, 0, "", false, 0, "73089098", 1}});
  EsitoPNota e;
  ASSERT_EQ(intra(0, 7, "fatture.tbMovNA26", n, e), 0);
  ASSERT_EQ(intra(0, 12, "fatture.tbMovFA26", a, e), 0);
  const QStringList r = righeIntra();
  ASSERT_EQ(r.size(), 2);
  EXPECT_TRUE(r[0].startsWith("N.C.|3|")) << r[0].toStdString();
  EXPECT_EQ(r[0].section('|', 10, 11), QString("1|C"));
  EXPECT_TRUE(r[1].startsWith("N.F.|4|")) << r[1].toStdString();
  EXPECT_EQ(r[1].section('|', 10, 12), QString("1|F|AT"));
}

// Rows that exist are replaced only when the user says so, unless the rebuild of the
// registration asks for it.
TEST_F(IntraTest, ExistingRowsAreReplacedOnlyWhenTheUserSaysSo) {
  const long nd = scrivi("fatture.tbMovFV26", ue(5), {{100, 1, 22, 0, "", false, 0, "73089098", 1}});
  EsitoPNota e;
  ASSERT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e), 0);
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 300");
  EXPECT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e), -1);
  EXPECT_EQ(e.domanda, 112);
  ASSERT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e, {7}), 0);  // No
  EXPECT_TRUE(righeIntra().value(0).contains("|100.00|"));
  ASSERT_EQ(intra(0, 1, "fatture.tbMovFV26", nd, e, {6}), 0);  // Yes
  EXPECT_TRUE(righeIntra().value(0).contains("|300.00|"));
  EXPECT_EQ(righeIntra().size(), 1);
  // The rebuild of the EU document's registration replaces them unasked.
  esegui("DELETE FROM contabpn.tbIntra26");
  const EsitoPosta p = posta({"", 10, 1, clienteUe, {{80, 41, 0, 0, "", false, 0, "73089098", 1}},
                              {{"ESTERO", 1}, {"CEE", 1}, {"CODCAUSINT", 1}}, 9});
  ASSERT_TRUE(p.scritto);
  esegui("UPDATE fatture.tbMovvFV26 SET PREZZ_VEND = 90 WHERE NUMERO_DOC = $1", {qlonglong(p.numeroDoc)});
  const EsitoPosta r = ricostruisci({"", 10, 1, clienteUe, {}, {}}, p.numeroDoc);
  ASSERT_TRUE(r.scritto) << r.errore().errore.description().toStdString();
  EXPECT_EQ(valore("SELECT TOTEURO::text FROM contabpn.tbIntra26 WHERE NUMDOC = 9").toString(), QString("90.0000"));
}

// A registration entered by hand gives one row of its own values; one the program
// keeps for a document gives none (its document has its rows).
TEST_F(IntraTest, ARegistrationEnteredByHandGivesOneRow) {
  const long nr = admin->execute("INSERT INTO contabpn.tbPNota26 (NUMCAUS, DATAREG, NUMDOC, CODICE_CF, NOMINATIVO, ESTERO, CEE, "
                                 "CODCAUSINT, DARE, AVERE, TOTIVA, CAMBIO, CNTRLFATT) VALUES "
                                 "(1, '050726', '77', $1, 'HUBER', 1, 1, 1, 122, 122, 22, 1, 0) RETURNING NUMREG",
                                 {qlonglong(clienteUe)})
                      .value(0, 0)
                      .toLongLong();
  db::Transaction tx(*cn);
  testa = std::make_shared<db::Recordset>();
  testa->OpenParams("SELECT * FROM contabpn.tbPNota26 WHERE NUMREG = $1", {qlonglong(nr)}, *cn);
  IngressoGestIntra in;
  in.causale = 5;
  EsitoPNota e;
  ASSERT_EQ(GestIntra(*cn, ditta(), *testa, *testa, in, e), 0) << e.errore.errore.description().toStdString();
  tx.commit();
  EXPECT_EQ(righeIntra(), QStringList{"F.V.|77|||100.00|0.00|1|2026|3|7|0|C|DE|DE|BS|1|3"});
  ASSERT_EQ(e.avvisi.size(), 1);
  EXPECT_EQ(e.numeroAvviso(0), 113);
  esegui("DELETE FROM contabpn.tbIntra26");
  esegui("UPDATE contabpn.tbPNota26 SET CNTRLFATT = 1");
  db::Transaction tx2(*cn);
  testa->Requery();
  ASSERT_EQ(GestIntra(*cn, ditta(), *testa, *testa, in, e), 0);
  tx2.commit();
  EXPECT_TRUE(righeIntra().isEmpty());
}

}  // namespace
}  // namespace morvo::test
