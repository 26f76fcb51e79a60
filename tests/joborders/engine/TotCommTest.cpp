// The totals and costing of job orders: the header totals from the saved rows with
// the final offer, the summary over a list with the service user's recomputation,
// the base prices taken again from the articles, and what the totals sheet shows.
#include <gtest/gtest.h>

#include "platform/sys/Format.h"

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdTotComm.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "stock/engine/Scorta.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

class TotCommTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    apriDizionario();
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    ditta.NumDec = 2;
    ditta.CnfNumDecD = 2;
  }
  void TearDown() override {
    cn.reset();
    DizAperto = false;
    ConnDiz.reset();
    MotoreDbTest::TearDown();
  }
  // A header whose values are given, as a record.
  std::shared_ptr<db::Recordset> testa(const QVariantMap& v) {
    cn->execute("DELETE FROM tbCom26 WHERE NUMERO_DOC = 900");
    cn->execute("INSERT INTO tbCom26 (NUMERO_DOC, NUMERO, DATA) VALUES (900, 900, '010326')");
    const db::Result r = cn->execute("SELECT * FROM tbCom26 WHERE NUMERO_DOC = 900");
    return mg::RecordDi(r, 0, v);
  }
  long documento(const char* tabella, std::initializer_list<std::pair<const char*, QVariant>> v) {
    QStringList cols{"NUMERO", "DATA"};
    QStringList vals{"nextval(pg_get_serial_sequence('commesse." + QString(tabella).toLower() + "', 'numero_doc'))", "'010326'"};
    QVariantList p;
    for (const auto& [k, x] : v) {
      cols << k;
      p << x;
      vals << QString("$%1").arg(p.size());
    }
    return long(cn->execute(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(tabella, cols.join(", "), vals.join(", ")), p)
                    .value(0, 0)
                    .toLongLong());
  }
  QVariant campo(const char* tabella, long doc, const char* c) {
    return cn->execute(QString("SELECT %1 FROM %2 WHERE NUMERO_DOC = $1").arg(c, tabella), {qlonglong(doc)}).value(0, 0);
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
};

TEST_F(TotCommTest, TheFinalOfferOfTheHeader) {
  QVariantMap v{{"CALCOF", 1}, {"TOTXXX", 1100}, {"SPEDIZ", 100}, {"TOTLXXX", 400}, {"CALCQTA1", 0}, {"QTAPROD", 2},
                {"RICARICO", 10}, {"CAMBIO", 0}, {"SCONTO1", 5}, {"PREVENTIVO", 0}};
  EXPECT_EQ(OffertaFinale(ditta, *testa(v)), std::optional<Denaro>(Denaro::DaValore(3030.5)));
  // An offer stored above the computed one stays; so does any without a discount.
  v["PREVENTIVO"] = 4000;
  EXPECT_EQ(OffertaFinale(ditta, *testa(v)), std::nullopt);
  v["PREVENTIVO"] = 0;
  v["SCONTO1"] = QVariant();
  EXPECT_EQ(OffertaFinale(ditta, *testa(v)), std::nullopt);
  // In the customer's currency: divided by the rate.
  v["SCONTO1"] = 0;
  v["CAMBIO"] = 2;
  EXPECT_EQ(OffertaFinale(ditta, *testa(v)), std::optional<Denaro>(Denaro::DaValore(1595)));
}

TEST_F(TotCommTest, CalcTotWritesTheTotalsOfTheSavedRowsAndTheOffer) {
  const long doc = documento("tbCom26", {{"CALCOF", 1}, {"RICARICO", 10}, {"SCONTO1", 5}, {"CAMBIO", 0}, {"PREVENTIVO", 0}});
  cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, QUANTITA, PREZZ_ACQU, VALUTA, PREZZ_VEND, COSTOCNS, CODICE_IVA, ALIQCOD, ESCL) "
              "VALUES ($1, 'A', 10, 5, 1, 60, 0, 22, 22, 0), ($1, 'A', 2, 10, 1, 24, 0, 22, 22, 1), "
              "($1, 'L', 3, 40, 1, 120, 150, 22, 22, 0), ($1, 'V', 1, 0, 1, 300, 0, 22, 22, 0)",
              {qlonglong(doc)});
  const Tabelle t = TabelleDi(false, "26");
  Errore e;
  ASSERT_EQ(CalcTot(*cn, ditta, t, doc, e), 0) << e.errore.description().toStdString();
  // The same sums as the rows give, the excluded row left out.
  const auto somma = [&](const char* expr) {
    return cn->execute(QString("SELECT sum(%1) FROM tbComm26 WHERE NUMERO_DOC = $1 AND ESCL = 0").arg(expr), {qlonglong(doc)})
        .value(0, 0)
        .toDouble();
  };
  EXPECT_DOUBLE_EQ(campo("tbCom26", doc, "TOTXXX").toDouble(), somma("CASE WHEN TIPO <> 'L' THEN PREZZ_VEND ELSE 0 END"));
  EXPECT_DOUBLE_EQ(campo("tbCom26", doc, "TOTLXXX").toDouble(), somma("CASE WHEN TIPO = 'L' THEN PREZZ_VEND ELSE 0 END"));
  EXPECT_DOUBLE_EQ(campo("tbCom26", doc, "TOTACQ").toDouble(), somma("VALUTA * PREZZ_ACQU * QUANTITA"));
  // 480 with 10 % markup less 5 %.
  EXPECT_DOUBLE_EQ(campo("tbCom26", doc, "PREVENTIVO").toDouble(), 501.6);
  // Valued at actual costs: the working row counts what it cost.
  cn->execute("UPDATE tbCom26 SET PREVCONS = 1 WHERE NUMERO_DOC = $1", {qlonglong(doc)});
  ASSERT_EQ(CalcTot(*cn, ditta, t, doc, e), 0);
  EXPECT_DOUBLE_EQ(campo("tbCom26", doc, "TOTLXXX").toDouble(), 150);
  EXPECT_DOUBLE_EQ(campo("tbCom26", doc, "PREVENTIVO").toDouble(), 501.6);  // not computed then
  // A production quote stays an estimate whatever its header says.
  const long prv = documento("tbPrv26", {{"PREVCONS", 1}});
  cn->execute("INSERT INTO tbPrvv26 (NUMERO_DOC, TIPO, QUANTITA, PREZZ_VEND, COSTOCNS, CODICE_IVA, ALIQCOD) "
              "VALUES ($1, 'L', 3, 120, 150, 22, 22)",
              {qlonglong(prv)});
  ASSERT_EQ(CalcTot(*cn, ditta, TabelleDi(true, "26"), prv, e), 0);
  EXPECT_DOUBLE_EQ(campo("tbPrv26", prv, "TOTLXXX").toDouble(), 120);
  // A header that is gone is an error, not a success.
  EXPECT_EQ(CalcTot(*cn, ditta, t, 123456, e), -1);
  EXPECT_TRUE(e.presente());
}

TEST_F(TotCommTest, TotFattSumsOffersAtHomeAndCostsOnce) {
  // Markup mode: the purchase total, times the quantity, plus the further costs.
  const long a = documento("tbCom26", {{"RICARSCON", 0}, {"TOTACQ", 100}, {"QTAPROD", 2}, {"COSTOMEDIO", 10}, {"COSTIVARI", 5.0},
                                       {"TOTXXX", 999}, {"PREVENTIVO", 300}, {"CAMBIO", 2}});
  // Discount mode: materials and workings, which hold the further costs already.
  const long b = documento("tbCom26", {{"RICARSCON", 1}, {"TOTXXX", 150}, {"TOTLXXX", 50}, {"QTAPROD", 0}, {"COSTOMEDIO", 10},
                                       {"COSTIVARI", 5.0}, {"PREVENTIVO", 400}, {"CAMBIO", 1}});
  // Actual values: materials and workings, without the quantity.
  const long c = documento("tbCom26", {{"PREVCONS", 1}, {"TOTXXX", 70}, {"TOTLXXX", 30}, {"QTAPROD", 3}, {"PREVENTIVO", 100}});
  EsitoTotFatt out;
  QList<int> passi;
  ASSERT_EQ(TotFatt(*cn, ditta, TabelleDi(false, "26"), {a, b, c}, false, [&](int i) { passi << i; }, out), 0);
  EXPECT_EQ(out.offerto.testo(), QString("1100"));
  EXPECT_EQ(out.costi.testo(), QString("515"));
  EXPECT_EQ(passi, QList<int>({1, 2, 3}));
  EXPECT_TRUE(TestoTotFatt(ContestoDaGlobali(), out).contains("(3) 585"));
}

// Awkward amounts over a list of job orders: the offers at home and the costs equal
// the server's numeric arithmetic of the same figures to the cent, an amount with more
// digits than a double keeps included (COSTOMEDIO is numeric, read from its text: its
// double would give 370.67 where the amount gives 370.66).
TEST_F(TotCommTest, AwkwardAmountsSumAsTheServersNumericDoes) {
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT round(" + espressione + ", 2)::text").value(0, 0).toString()).testo();
  };
  const long a = documento("tbCom26", {{"RICARSCON", 0}, {"TOTACQ", 0.005}, {"QTAPROD", 1001}, {"COSTOMEDIO", "19.99"},
                                       {"COSTIVARI", 0.0}, {"PREVENTIVO", 0.1}, {"CAMBIO", 1}});
  const long b = documento("tbCom26", {{"RICARSCON", 0}, {"TOTACQ", 0.01}, {"QTAPROD", 0}, {"COSTOMEDIO", "123456789012345.6599"},
                                       {"COSTIVARI", 0.0}, {"PREVENTIVO", 0.2}, {"CAMBIO", 3}});
  // A third: 100 at a rate of 1/3, to the twelfth decimal a rate keeps.
  const long c = documento("tbCom26", {{"RICARSCON", 0}, {"TOTACQ", 0.0}, {"QTAPROD", 0}, {"COSTOMEDIO", "0"}, {"COSTIVARI", 0.0},
                                       {"PREVENTIVO", 100}, {"CAMBIO", 1.0 / 3}});
  EsitoTotFatt out;
  ASSERT_EQ(TotFatt(*cn, ditta, TabelleDi(false, "26"), {a, b, c}, false, nullptr, out), 0);
  EXPECT_EQ(out.offerto.arrotondato(2).testo(), server("0.1 * 1 + 0.2 * 3 + 100 * 0.333333333333"));
  EXPECT_EQ(out.costi.arrotondato(2).testo(), server("0.005 * 1001 + 19.99 + 0.01 + 123456789012345.6599"));
  // The summary in whole units, as the server rounds them (its grouping aside).
  const QString utile = cn->execute("SELECT round((0.7 + 100 * 0.333333333333) - (0.005 * 1001 + 19.99 + 0.01 + "
                                    "123456789012345.6599), 0)::text")
                            .value(0, 0)
                            .toString();
  QString testo = TestoTotFatt(ContestoDaGlobali(), out);
  testo.remove(morvo::GroupSeparator());
  EXPECT_TRUE(testo.contains("(3) " + utile)) << testo.toStdString();
}

TEST_F(TotCommTest, TheServiceRecomputationGoesOneJobOrderAtATime) {
  const Tabelle t = TabelleDi(false, "26");
  const long a = documento("tbCom26", {{"RICARSCON", 0}});
  const long b = documento("tbCom26", {{"RICARSCON", 0}});
  for (long d : {a, b})
    cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, QUANTITA, QUANTITA1, PREZZ_ACQU, SCON_RICAR, VALUTA, CODICE_IVA, ALIQCOD) "
                "VALUES ($1, 'A', 4, 4, 10, 50, 1, 22, 22)",
                {qlonglong(d)});
  EsitoTotFatt out;
  {
    // Another workstation holds a row of the second: the first is done, the second not.
    auto altro = connect("COMMESSE");
    db::Transaction tx(*altro);
    BloccaRighe(*altro, altro->DefaultDatabase(), "tbComm26", {"SQZ"}, "NUMERO_DOC = $1", {qlonglong(b)});
    EXPECT_EQ(TotFatt(*cn, ditta, t, {a, b}, true, nullptr, out), -1);
    EXPECT_EQ(out.errore.errore.nativeError(), 1222);
  }
  EXPECT_EQ(out.ricalcolate, 1);
  EXPECT_DOUBLE_EQ(campo("tbCom26", a, "TOTXXX").toDouble(), 60);
  EXPECT_DOUBLE_EQ(campo("tbCom26", b, "TOTXXX").toDouble(), 0);
  EXPECT_TRUE(campo("tbComm26", b, "PREZZ_VEND").isNull());
  ASSERT_EQ(TotFatt(*cn, ditta, t, {a, b}, true, nullptr, out), 0);
  EXPECT_DOUBLE_EQ(campo("tbCom26", b, "TOTXXX").toDouble(), 60);
  EXPECT_EQ(out.costi.testo(), QString("80"));
}

TEST_F(TotCommTest, PurchasePricesOfTheArticleRowsInOneGo) {
  auto art = connect("ARTICOLI");
  art->execute("INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION, PREZZ_VEN1) VALUES (51, 'A51', 'A 51', 12), (52, 'A52', 'A 52', 7)");
  const Tabelle t = TabelleDi(false, "26");
  const long doc = documento("tbCom26", {});
  cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, NUMERO, QUANTITA, QUANTITA1, PREZZ_ACQU, SCON_RICAR, VALUTA, PREZZ_VEND, "
              "CODICE_IVA) VALUES ($1, 'A', 51, 2, 2, 10, 0, 1, 20, 22), ($1, 'A', 52, 1, 1, 7, 0, 1, 7, 22), "
              "($1, 'L', 51, 1, 1, 40, 0, 1, 40, 22), ($1, 'V', 51, 1, 1, 3, 0, 1, 3, 22)",
              {qlonglong(doc)});
  {
    auto altro = connect("COMMESSE");
    db::Transaction tx(*altro);
    BloccaRighe(*altro, altro->DefaultDatabase(), "tbComm26", {"SQZ"}, "NUMERO = 52", {});
    EXPECT_THROW(CalcPrzAcq(*cn, ditta, t, doc, false), MorvoError);
  }
  EXPECT_DOUBLE_EQ(cn->execute("SELECT PREZZ_ACQU FROM tbComm26 WHERE TIPO = 'A' AND NUMERO = 51").value(0, 0).toDouble(), 10);
  EXPECT_EQ(CalcPrzAcq(*cn, ditta, t, doc, false), 1);
  const db::Result r = cn->execute("SELECT TIPO, NUMERO, PREZZ_ACQU, PREZZ_VEND FROM tbComm26 ORDER BY SQZ");
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 12);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 24);
  EXPECT_DOUBLE_EQ(r.value(1, 2).toDouble(), 7);
  EXPECT_DOUBLE_EQ(r.value(2, 2).toDouble(), 40);
  EXPECT_DOUBLE_EQ(r.value(3, 2).toDouble(), 3);
}

TEST_F(TotCommTest, ARowWithNothingLeftToDeliverIsPricedForWhatItStillHolds) {
  auto art = connect("ARTICOLI");
  art->execute("INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION, PREZZ_VEN1) VALUES (61, 'A61', 'A 61', 12)");
  const Tabelle t = TabelleDi(false, "26");
  // The quantities to deliver, the residual and the ordered one of each row, and the
  // quantity its line is worth: what is to deliver; after "Inversione" the residual;
  // once delivered what was ordered.
  const struct {
    double daConsegnare, residuo, ordinata, attesa;
  } casi[] = {{3, 5, 5, 3}, {0, 4, 4, 4}, {0, 0, 2, 2}, {0, 0, 0, 0}};
  for (const char* via : {"CalcPrzAcq", "TotFatt"}) {
    const long doc = documento("tbCom26", {{"RICARSCON", 0}});
    for (const auto& c : casi)
      cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, NUMERO, QUANTITA1, QUANTITA, QUANTITA2, RUN, PREZZ_ACQU, SCON_RICAR, "
                  "VALUTA, PREZZ_VEND, CODICE_IVA) VALUES ($1, 'A', 61, $2, $3, $4, $5, $6, 0, 1, 99, 22)",
                  {qlonglong(doc), c.daConsegnare, c.residuo, c.ordinata, c.residuo == 0 ? 1 : 0,
                   QString(via) == "TotFatt" ? 12 : 10});
    if (QString(via) == "CalcPrzAcq") {
      EXPECT_EQ(CalcPrzAcq(*cn, ditta, t, doc, false), 4);
    } else {
      EsitoTotFatt out;
      ASSERT_EQ(TotFatt(*cn, ditta, t, {doc}, true, nullptr, out), 0);
    }
    const db::Result r = cn->execute("SELECT PREZZ_VEND, QUANTITA1, QUANTITA FROM tbComm26 WHERE NUMERO_DOC = $1 ORDER BY SQZ",
                                     {qlonglong(doc)});
    ASSERT_EQ(r.rows(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(r.value(i, 0).toDouble(), 12 * casi[i].attesa) << via << " row " << i;
      // The quantities themselves stay as they were.
      EXPECT_DOUBLE_EQ(r.value(i, 1).toDouble(), casi[i].daConsegnare) << via << " row " << i;
      EXPECT_DOUBLE_EQ(r.value(i, 2).toDouble(), casi[i].residuo) << via << " row " << i;
    }
  }
}

Denaro D(const QVariant& v) { return Denaro::DaValore(v); }

TEST_F(TotCommTest, TheNumbersOfTheTotalsSheet) {
  ValoriFoglio v;
  v.totxxx = D(1100);
  v.spese = D(100);
  v.totlxxx = D(400);
  v.qtaProd = 2;
  v.ricarico = 10;
  v.cambio = 2;
  v.calcOf = true;
  v.sconto1 = 5;
  v.totIva = D(0);
  FoglioDocumento f = CalcTotDoc(ditta, v, true, false);
  EXPECT_EQ(f.materiali.testo(), QString("2000"));
  EXPECT_EQ(f.lavorazioni.testo(), QString("800"));
  EXPECT_EQ(f.spese.testo(), QString("100"));
  EXPECT_EQ(f.costi.testo(), QString("2900"));
  EXPECT_EQ(f.offertaCalcolata.testo(), QString("3190"));
  EXPECT_EQ(f.offertaValuta.testo(), QString("1595"));
  ASSERT_TRUE(f.preventivo);
  EXPECT_EQ(f.preventivo->testo(), QString("1515.25"));
  // The profit and its percentage both in the home currency: 1,515.25 x 2 - 2,900.
  v.preventivo = D(1515.25);
  f = CalcTotDoc(ditta, v, true, false);
  EXPECT_EQ(f.utile.testo(), QString("130.5"));
  EXPECT_DOUBLE_EQ(f.utilePerc, 4.5);
  EXPECT_EQ(f.totaleIvato.testo(), QString("1515.25"));
  // "Consuntivo": nothing per unit, the offer untouched.
  f = CalcTotDoc(ditta, v, false, true);
  EXPECT_EQ(f.materiali.testo(), QString("1000"));
  EXPECT_EQ(f.costi.testo(), QString("1500"));
  EXPECT_FALSE(f.preventivo);
  // Without the final offer, in markup mode, a typed offer gives the markup back.
  ValoriFoglio m;
  m.totxxx = D(1000);
  m.ricarico = 10;
  m.cambio = 1;
  m.preventivo = D(1200);
  EXPECT_EQ(CalcTotDoc(ditta, m, true, false).ricarico, std::optional<double>(20));
  m.cambio = 0;
  EXPECT_EQ(CalcTotDoc(ditta, m, true, false).ricarico, std::optional<double>(20));
  EXPECT_DOUBLE_EQ(ScontoDaOfferta(D(950), D(1000)), 5);
  // The estimate frame and the actual frame of a day.
  const FoglioStima s = CalcTotDoc1(500, 300, QVariant(), 10, 100, D(700));
  EXPECT_EQ(s.costi.testo(), QString("800"));
  EXPECT_EQ(s.differenza.testo(), QString("100"));
  EXPECT_EQ(s.ricavo.testo(), QString("1000"));
  EXPECT_DOUBLE_EQ(s.utilePerc, 20);
  GiornoRighe g{D(300), D(100), 4};
  const FoglioGiorno d = CalcTotDoc2(m, g, D(50), true, true, D(10), 4, 150);
  EXPECT_EQ(d.materiali.testo(), QString("250"));
  EXPECT_EQ(d.costi.testo(), QString("360"));
  EXPECT_EQ(d.ricavo.testo(), QString("600"));
  EXPECT_EQ(d.utile.testo(), QString("240"));
}

// Awkward amounts through the totals sheet: every figure it shows equals the server's
// numeric arithmetic of the same steps to the cent (1001 x 0.005 is 5.01, not the
// 5.00 of its double; a third as the rate; a 15-digit amount kept whole).
TEST_F(TotCommTest, TheTotalsSheetComputesAwkwardAmountsAsTheServersNumeric) {
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  struct Caso {
    const char* nome;
    const char *totxxx, *totlxxx, *spese, *totIva;
    double qtaProd, ricarico, cambio, sconto1;
    const char* cambioTesto;  // the rate as the server reads it (a third to its twelfth decimal)
  };
  const Caso casi[] = {
      {"1001 x 0.005, a third of a markup and of a rate", "19.99", "0.005", "0.01", "19.995", 1001, 33.333333333333, 1.0 / 3, 22,
       "0.333333333333"},
      {"0.1 + 0.2 at 22 % off", "0.1", "0.2", "0", "0.066", 1, 0, 1, 22, "1"},
      {"fifteen whole digits", "123456789012345.66", "0", "0", "0", 1, 0, 1, 0, "1"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ValoriFoglio v;
    v.totxxx = Denaro::DaTesto(c.totxxx);
    v.totlxxx = Denaro::DaTesto(c.totlxxx);
    v.spese = Denaro::DaTesto(c.spese);
    v.totIva = Denaro::DaTesto(c.totIva);
    v.qtaProd = c.qtaProd;
    v.ricarico = c.ricarico;
    v.cambio = c.cambio;
    v.calcOf = true;
    v.sconto1 = c.sconto1;
    const FoglioDocumento f = CalcTotDoc(ditta, v, true, false);
    const QString q = QString::number(c.qtaProd), k = c.cambioTesto;
    const QString m = QString("round((%1 - %2) * %3, 2)").arg(c.totxxx, c.spese, q);
    const QString l = QString("round(%1 * %2, 2)").arg(c.totlxxx, q);
    const QString costi = QString("round(%1 + %2 + %3, 2)").arg(m, l, c.spese);
    const QString oc = QString("round(%1 + %1 * %2 / 100, 2)").arg(costi).arg(c.ricarico, 0, 'g', 14);
    const QString ov = QString("round(%1 / %2, 2)").arg(oc, k);
    const QString prev = QString("round(%1 - %1 * %2 / 100, 2)").arg(ov).arg(c.sconto1);
    const QString utile = QString("round(%1 * %2 - %3, 2)").arg(prev, k, costi);
    EXPECT_EQ(f.materiali.testo(), server(m));
    EXPECT_EQ(f.lavorazioni.testo(), server(l));
    EXPECT_EQ(f.costi.testo(), server(costi));
    EXPECT_EQ(f.offertaCalcolata.testo(), server(oc));
    EXPECT_EQ(f.offertaValuta.testo(), server(ov));
    ASSERT_TRUE(f.preventivo);
    EXPECT_EQ(f.preventivo->testo(), server(prev));
    EXPECT_EQ(f.iva.testo(), server(QString("round(%1, 2)").arg(c.totIva)));
    EXPECT_EQ(f.totaleIvato.testo(), server(QString("round(%1 + round(%2, 2), 2)").arg(prev, c.totIva)));
    EXPECT_EQ(f.utile.testo(), server(utile));
    const QString perc = cn->execute(QString("SELECT CASE WHEN %1 > 0 THEN round(100 * %2 / %1, 2) ELSE 0 END::text").arg(costi, utile))
                             .value(0, 0)
                             .toString();
    EXPECT_DOUBLE_EQ(f.utilePerc, perc.toDouble());
  }
}

}  // namespace
}  // namespace morvo::test
