// The rows grid's rules of a job order, run on a row's values without a window, and
// the row operations of the rows tool bar on the database: each in one transaction,
// a row another workstation holds stopping it whole; the unit price a row stores,
// rounded once at the price decimals.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdRigheComm.h"
#include "joborders/engine/MdTotComm.h"
#include "planning/engine/MdImpegniProd.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

class RegoleRigheTest : public MotoreTest {
 protected:
  void SetUp() override {
    MotoreTest::SetUp();
    SetNumberSeparators(',', '.');
    ditta = ContestoDaGlobali();
    ditta.CnfDC = true;
    ditta.CnfNoFatMlt = 0;
    ditta.CnfNumDecD = 2;
    ditta.NumDec = 2;
    ditta.DataLav = "150326";
    ditta.FmtData = "ddmmyy";
    testa.percIva = 22.0;
    testa.aliqCod = 22;
    testa.percInd = 0.0;
    testa.data = "100326";
    testa.dataCons = QVariant();
  }
  // A row as a typed code leaves it, with the values given.
  ValoriRiga riga(std::initializer_list<std::pair<const char*, QVariant>> v) const {
    ValoriRiga r;
    for (int c = 0; c < kColonneRiga; ++c) r.insert(CampoRiga(c), QVariant());
    r.insert("VALUTA", 1.0);
    r.insert("TIPO", "V");
    r.insert("NUMERO", 0);
    for (const auto& [k, x] : v) r.insert(QString::fromLatin1(k), x);
    return r;
  }
  // `si` the questions answered Yes.
  EsitoDigitazione digita(ValoriRiga& r, int col, const QString& text, QList<int> si = {}) const {
    Risposte risposte;
    for (const int d : si) risposte.registra(d, true);
    EsitoDigitazione out;
    DigitaRiga(ditta, testa, r, {col, text, risposte}, out);
    return out;
  }
  ContestoDitta ditta;
  TestaRighe testa;
};

TEST_F(RegoleRigheTest, TheNumericCasesOfTheGrid) {
  struct Caso {
    const char* nome;
    bool sconto;
    std::initializer_list<std::pair<const char*, QVariant>> valori;
    int colonna;
    const char* testo;
    double totale, unitario, perc, ivato;
  };
  const Caso casi[] = {
      // Markup 20 on 10 pieces at 5: 60.00 and 6.00.
      {"markup typed", false, {{"QUANTITA2", 10.0}, {"QUANTITA", 10.0}, {"QUANTITA1", 10.0}, {"PREZZ_ACQU", 5.0}}, cScontoRicarico, "20", 60, 6, 20, 73.2},
      // Discount 10 with a stored second discount of 5 and no third: 85.50.
      {"discounts in cascade", true, {{"QUANTITA2", 1.0}, {"QUANTITA", 1.0}, {"QUANTITA1", 1.0}, {"PREZZ_ACQU", 100.0}, {"SCONTO1", 5.0}},
       cScontoRicarico, "10", 85.5, 85.5, 10, 104.31},
      // A total above the base in markup mode gives the markup, below it 0 %.
      {"total above the base", false, {{"QUANTITA2", 10.0}, {"QUANTITA", 10.0}, {"QUANTITA1", 10.0}, {"PREZZ_ACQU", 5.0}}, cTotale, "60", 60, 6, 20, 73.2},
      {"total below the base", false, {{"QUANTITA2", 10.0}, {"QUANTITA", 10.0}, {"QUANTITA1", 10.0}, {"PREZZ_ACQU", 5.0}}, cTotale, "40", 40, 4, 0, 48.8},
      // 122 with VAT at 22 % is 100; at 7 % there is no VAT to take off.
      {"gross at 22 %", false, {{"QUANTITA2", 1.0}, {"QUANTITA", 1.0}, {"QUANTITA1", 1.0}, {"PREZZ_ACQU", 80.0}, {"CODICE_IVA", 22.0}},
       cIvato, "122", 100, 100, 25, 122},
      {"gross at 7 %", false, {{"QUANTITA2", 1.0}, {"QUANTITA", 1.0}, {"QUANTITA1", 1.0}, {"PREZZ_ACQU", 80.0}, {"CODICE_IVA", 7.0}},
       cIvato, "122", 122, 122, 52.5, 122},
      // A unit price typed prices with the residual, whatever is to deliver next.
      {"unit price, nothing to deliver next", false,
       {{"QUANTITA2", 10.0}, {"QUANTITA", 10.0}, {"QUANTITA1", 0.0}, {"PREZZ_ACQU", 5.0}}, cUnitario, "6", 60, 6, 20, 73.2},
      // A row with nothing left to deliver keeps its total.
      {"unit price, nothing left", false,
       {{"QUANTITA2", 10.0}, {"QUANTITA", 0.0}, {"QUANTITA1", 0.0}, {"PREZZ_ACQU", 5.0}, {"PREZZ_VEND", 55.0}}, cUnitario, "6", 55, 6, 0, 67.1},
  };
  for (const Caso& c : casi) {
    testa.ricarScon = c.sconto;
    ValoriRiga r = riga(c.valori);
    if (r.value("CODICE_IVA").isNull()) r.insert("CODICE_IVA", 22.0);
    const EsitoDigitazione e = digita(r, c.colonna, c.testo);
    EXPECT_FALSE(e.annullata) << c.nome;
    EXPECT_DOUBLE_EQ(r.value("PREZZ_VEND").toDouble(), c.totale) << c.nome;
    EXPECT_DOUBLE_EQ(r.value("PREZZ_SCONT").toDouble(), c.unitario) << c.nome;
    EXPECT_DOUBLE_EQ(r.value("SCON_RICAR").toDouble(), c.perc) << c.nome;
    EXPECT_DOUBLE_EQ(r.value("PREZZ_IVATO").toDouble(), c.ivato) << c.nome;
  }
}

TEST_F(RegoleRigheTest, QuantitiesTextsDatesAndDefaults) {
  // The ordered quantity carries the residual and the quantity to deliver, and prices.
  ValoriRiga r = riga({{"PREZZ_ACQU", 5.0}, {"SCON_RICAR", 20.0}});
  EXPECT_FALSE(digita(r, cQtaOrdinata, "10").annullata);
  EXPECT_DOUBLE_EQ(r.value("QUANTITA").toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value("QUANTITA1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value("PREZZ_VEND").toDouble(), 60);
  // The header's VAT and date reach the empty cells.
  EXPECT_DOUBLE_EQ(r.value("CODICE_IVA").toDouble(), 22);
  EXPECT_EQ(r.value("ALIQCOD").toInt(), 22);
  EXPECT_EQ(r.value("DATACONS").toString(), QString("100326"));
  // The quantity to deliver does not price.
  r.insert("PREZZ_VEND", 1.0);
  digita(r, cConsegna, "4");
  EXPECT_DOUBLE_EQ(r.value("QUANTITA1").toDouble(), 4);
  EXPECT_DOUBLE_EQ(r.value("PREZZ_VEND").toDouble(), 1);

  // An article's ordered quantity changed: asked first; No changes nothing.
  ValoriRiga a = riga({{"NUMERO", 12}, {"QUANTITA2", 5.0}, {"QUANTITA", 5.0}, {"QUANTITA1", 5.0}, {"PREZZ_ACQU", 2.0}});
  const ValoriRiga prima = a;
  EXPECT_EQ(digita(a, cQtaOrdinata, "8").domanda, 76);
  EXPECT_EQ(a, prima);
  EXPECT_EQ(digita(a, cQtaOrdinata, "8", {76}).domanda, 0);
  EXPECT_DOUBLE_EQ(a.value("QUANTITA").toDouble(), 8);
  EXPECT_DOUBLE_EQ(a.value("PREZZ_VEND").toDouble(), 16);
  // A code over a code asks too.
  ValoriRiga k = riga({{"CODICE", "OLD"}});
  EXPECT_EQ(digita(k, cCodice, "NEW").domanda, 3);
  EXPECT_EQ(k.value("CODICE").toString(), QString("OLD"));
  digita(k, cCodice, "CODICE-LUNGO-OLTRE-QUINDICI", {3});
  EXPECT_EQ(k.value("CODICE").toString(), QString("CODICE-LUNGO-OL"));
  digita(k, cDescrizione, QString(60, 'D'));
  EXPECT_EQ(k.value("DESCRIZION").toString().size(), 50);

  // A text that is no number changes nothing, and says so (223).
  ValoriRiga n = riga({{"PREZZ_ACQU", 5.0}});
  const ValoriRiga n0 = n;
  const EsitoDigitazione e = digita(n, cAcquisto, "cinque");
  EXPECT_TRUE(e.annullata);
  EXPECT_EQ(e.rifiuto, 223);
  EXPECT_EQ(n, n0);
  digita(n, cAcquisto, "1.234,5");
  EXPECT_DOUBLE_EQ(n.value("PREZZ_ACQU").toDouble(), 1234.5);

  // A typed quantity is kept at the quantity decimals (half up), a price as typed.
  const struct {
    int decimali, colonna;
    const char* testo;
    double atteso;
  } quantita[] = {{2, cQtaOrdinata, "1,235", 1.24}, {2, cResiduo, "2,3449", 2.34}, {0, cConsegna, "2,5", 3}, {3, cQtaOrdinata, "0,0004", 0}};
  for (const auto& q : quantita) {
    ditta.CnfNumDecQ = q.decimali;
    ValoriRiga x = riga({{"PREZZ_ACQU", 1.0}});
    digita(x, q.colonna, q.testo);
    EXPECT_DOUBLE_EQ(x.value(CampoRiga(q.colonna)).toDouble(), q.atteso) << q.testo;
  }
  ditta.CnfNumDecQ = 2;
  ValoriRiga q2 = riga({{"PREZZ_ACQU", 1.0}, {"QUANTITA", 3.0}});
  digita(q2, cAcquisto, "1,23456");
  EXPECT_DOUBLE_EQ(q2.value("PREZZ_ACQU").toDouble(), 1.23456);
  // The ordered quantity carries its rounded value to the residual and the quantity to deliver.
  digita(q2, cQtaOrdinata, "1,006");
  EXPECT_DOUBLE_EQ(q2.value("QUANTITA").toDouble(), 1.01);
  EXPECT_DOUBLE_EQ(q2.value("QUANTITA1").toDouble(), 1.01);

  // Dates: typed with or without dashes; none is told with the notice 222 and takes
  // the working date. Its text is the dictionary's, which this test has none of: its
  // number is what is checked here.
  OnMissingMessage = nullptr;
  ValoriRiga d = riga({});
  digita(d, cData, "16-04-26");
  EXPECT_EQ(d.value("DATACONS").toString(), QString("160426"));
  EXPECT_TRUE(digita(d, cData, "310226").avvisato(222));
  EXPECT_EQ(d.value("DATACONS").toString(), QString("150326"));
}

TEST_F(RegoleRigheTest, MarginAndAutomaticSearch) {
  ValoriRiga r = riga({{"PREZZ_VEND", 60.0}, {"PREZZ_ACQU", 5.0}, {"QUANTITA2", 10.0}});
  EXPECT_DOUBLE_EQ(Margine(ditta, r), 10);
  EXPECT_TRUE(MargineDopo(ditta, cQtaOrdinata));
  EXPECT_FALSE(MargineDopo(ditta, cConsegna));
  ditta.CnfNoFatMlt = 4;
  EXPECT_FALSE(MargineDopo(ditta, cTotale));
}

// ---- Row operations on the database ----------------------------------------------------

class OperazioniRigheTest : public MotoreDbTest {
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
    ditta.DataLav = "150326";
    ditta.FmtData = "ddmmyy";
    doc = long(cn->execute("INSERT INTO tbCom26 (NUMERO, DATA) VALUES (1, '010326') RETURNING NUMERO_DOC").value(0, 0).toLongLong());
    cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, NUMERO, QUANTITA2, QUANTITA) VALUES ($1, 'A', 7, 10, 4), "
                "($1, 'V', 0, 1, 1), ($1, 'L', 0, 6, 6)",
                {qlonglong(doc)});
  }
  void TearDown() override {
    cn.reset();
    DizAperto = false;
    ConnDiz.reset();
    MotoreDbTest::TearDown();
  }
  qlonglong sqz(const char* tipo) {
    return cn->execute("SELECT SQZ FROM tbComm26 WHERE TIPO = $1 AND NUMERO_DOC = $2", {tipo, qlonglong(doc)}).value(0, 0).toLongLong();
  }
  int righe() { return cn->execute("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = $1", {qlonglong(doc)}).value(0, 0).toInt(); }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
  long doc = 0;
  const Tabelle t = TabelleDi(false, "26");
};

TEST_F(OperazioniRigheTest, ATypedCodeOrDescriptionFindsTheArticlesBeginningWithIt) {
  // "%" and "_" typed among a code's letters match only themselves; the description
  // matches whatever case it was typed in.
  auto art = connect("ARTICOLI");
  art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION) VALUES ('AB_1%', 'VITE M6'), ('AB_1%9', 'VITE M8'), "
               "('ABX1%9', 'DADO M6'), ('AB_19', 'RONDELLA'), ('XAB_1%', 'VITE TESTA CAVA')");
  const auto trovati = [&](int colonna, const QString& testo) {
    const CondizioneSql q = RicercaAutomatica(colonna, testo);
    const db::Result r = art->execute("SELECT CODICE FROM tbArticoli " + q.sql + " ORDER BY CODICE", q.params);
    QStringList codici;
    for (int i = 0; i < r.rows(); ++i) codici << r.text(i, 0).trimmed();
    return codici;
  };
  EXPECT_EQ(trovati(cCodice, " AB_1%"), QStringList({"AB_1%", "AB_1%9"}));
  EXPECT_EQ(trovati(cCodice, "AB_19"), QStringList({"AB_19"}));
  EXPECT_EQ(trovati(cDescrizione, "vite m"), QStringList({"AB_1%", "AB_1%9"}));
}

TEST_F(OperazioniRigheTest, DeletingAnArticleRowRebuildsItsCommitmentsInTheSameTransaction) {
  QList<std::tuple<long, long, double>> chiamate;
  const ImpegniProduzione impegni = [&](db::Connection& c, const ContestoDitta&, long n, long art, double q) {
    EXPECT_TRUE(c.inTransaction());
    chiamate.append({n, art, q});
  };
  // A working row has no commitments to rebuild.
  CancellaRiga(*cn, ditta, t, doc, sqz("L"), impegni);
  EXPECT_TRUE(chiamate.isEmpty());
  EXPECT_EQ(righe(), 2);
  // Without the planning's rebuild an article row is not deleted.
  EXPECT_THROW(CancellaRiga(*cn, ditta, t, doc, sqz("A"), nullptr), MorvoError);
  EXPECT_EQ(righe(), 2);
  // A failure of the rebuild keeps the row.
  const ImpegniProduzione guasto = [](db::Connection& c, const ContestoDitta&, long, long, double) {
    c.execute("SELECT 1/0");
  };
  EXPECT_THROW(CancellaRiga(*cn, ditta, t, doc, sqz("A"), guasto), MorvoError);
  EXPECT_EQ(righe(), 2);
  // Another workstation holding the row: refused, named.
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm26", {"SQZ"}, "TIPO = 'A'", {});
    try {
      CancellaRiga(*cn, ditta, t, doc, sqz("A"), impegni);
      ADD_FAILURE() << "a held row was deleted";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
  }
  EXPECT_EQ(righe(), 2);
  EXPECT_TRUE(chiamate.isEmpty());
  CancellaRiga(*cn, ditta, t, doc, sqz("A"), impegni);
  ASSERT_EQ(chiamate.size(), 1);
  EXPECT_EQ(chiamate[0], std::make_tuple(doc, 7L, -10.0));
  EXPECT_EQ(righe(), 1);
}

TEST_F(OperazioniRigheTest, TheCommitmentsOfTheJobOrdersOpenLaunchesGoWithItsArticleRow) {
  // Article 7 committed to the open launch 40 of this job order and to an unrelated one.
  auto art = connect("ARTICOLI");
  art->execute("INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION) VALUES (7, 'ART7', 'ARTICOLO 7')");
  art->execute("INSERT INTO tbArt (NUMERO, QTAPROD) VALUES (7, 35) ON CONFLICT (NUMERO) DO UPDATE SET QTAPROD = 35");
  art->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) VALUES (7, 'L', 40, 30), (7, 'L', 41, 5)");
  auto prd = connect("PRODUZ");
  prd->execute("INSERT INTO tbLanc (CODLANC, CARCOMP) VALUES (40, 0), (41, 0), (42, 1)");
  prd->execute("INSERT INTO tbLancc (CODLANC, RIFCOMM, QUANTITA) VALUES (40, $1, 2), (41, 999, 1), (42, $1, 1)", {qlonglong(doc)});
  // An open load of the article that bears the job order's number is no load of the job order.
  art->execute("INSERT INTO tbCarP (CODICE, RUNDOC) VALUES (70, 0)");
  art->execute("INSERT INTO tbCarPP (CODICE, NUMERO, QUANTITA) VALUES (70, $1, 3)", {qlonglong(doc)});
  art->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) VALUES (7, 'C', 70, 4)");
  art->execute("UPDATE tbArt SET QTAPROD = 39 WHERE NUMERO = 7");
  const ImpegniProduzione impegni = [](db::Connection& c, const ContestoDitta& d, long n, long a, double q) {
    ElabSitProdDC(c, d, "C", n, a, q, false);
  };
  CancellaRiga(*cn, ditta, t, doc, sqz("A"), impegni);
  // 10 ordered x 2 launched: 20 released on launch 40; the closed launch 42 and launch 41 untouched.
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbImpProd WHERE RIFLANCCAR = 40").value(0, 0).toDouble(), 10);
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbImpProd WHERE RIFLANCCAR = 41").value(0, 0).toDouble(), 5);
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbImpProd WHERE TIPO = 'C' AND RIFLANCCAR = 70").value(0, 0).toDouble(), 4);
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbArt WHERE NUMERO = 7").value(0, 0).toDouble(), 19);
  // A release larger than the commitment takes the row and no more than it held.
  ElabSitProdDC(*art, ditta, "C", doc, 7, -100, false);
  EXPECT_EQ(art->execute("SELECT count(*) FROM tbImpProd WHERE RIFLANCCAR = 40").value(0, 0).toInt(), 0);
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbImpProd WHERE TIPO = 'C' AND RIFLANCCAR = 70").value(0, 0).toDouble(), 4);
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbArt WHERE NUMERO = 7").value(0, 0).toDouble(), 9);
  // An addition makes the row again.
  ElabSitProdDC(*art, ditta, "C", doc, 7, 3, false);
  EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbImpProd WHERE RIFLANCCAR = 40").value(0, 0).toDouble(), 6);
  EXPECT_DOUBLE_EQ(art->execute("SELECT sum(QTAPROD) FROM tbImpProd WHERE NUMERO = 7").value(0, 0).toDouble(),
                   art->execute("SELECT QTAPROD FROM tbArt WHERE NUMERO = 7").value(0, 0).toDouble());
}

TEST_F(OperazioniRigheTest, RowFlagsUnderTheRowsLock) {
  const qlonglong a = sqz("A");
  CambiaFlagRiga(ContestoDaGlobali(), *cn, t, a, "RUN", true);
  EXPECT_EQ(cn->execute("SELECT RUN FROM tbComm26 WHERE SQZ = $1", {a}).value(0, 0).toInt(), 1);
  // Clearing "Evasa" gives the residual back the ordered quantity.
  CambiaFlagRiga(ContestoDaGlobali(), *cn, t, a, "RUN", false);
  EXPECT_DOUBLE_EQ(cn->execute("SELECT QUANTITA FROM tbComm26 WHERE SQZ = $1", {a}).value(0, 0).toDouble(), 10);
  CambiaFlagRiga(ContestoDaGlobali(), *cn, t, a, "ESCL", true);
  EXPECT_EQ(cn->execute("SELECT ESCL FROM tbComm26 WHERE SQZ = $1", {a}).value(0, 0).toInt(), 1);
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm26", {"SQZ"}, "SQZ = $1", {a});
    EXPECT_THROW(CambiaFlagRiga(ContestoDaGlobali(), *cn, t, a, "ESCL", false), MorvoError);
    // The rows from the current one on, as an insertion takes them.
    db::Transaction tx(*cn);
    EXPECT_THROW(BloccaRigheDa(*cn, t, doc, a), MorvoError);
  }
  EXPECT_EQ(cn->execute("SELECT ESCL FROM tbComm26 WHERE SQZ = $1", {a}).value(0, 0).toInt(), 1);
  EXPECT_THROW(CambiaFlagRiga(ContestoDaGlobali(), *cn, t, a, "PREZZ_VEND", true), MorvoError);
}

// The unit price a row stores is the line's exact unit price rounded once, at the
// price decimals, as the line entry shows it: typed into the grid, priced from the
// base price in the grid, or priced again from the article. The amounts are computed
// apart by the server's own decimal arithmetic.
TEST_F(OperazioniRigheTest, TheUnitPriceARowStoresIsRoundedOnceAtThePriceDecimals) {
  SetNumberSeparators(',', '.');
  const auto tondo = [&](const QString& espressione, int decimali) {
    return cn->execute(QString("SELECT round(CAST(%1 AS numeric), $1)::float8").arg(espressione), {decimali}).value(0, 0).toDouble();
  };
  TestaRighe testa;
  testa.percIva = 22.0;
  testa.aliqCod = 1;
  testa.ricarScon = true;
  const auto riga = [](double base) {
    ValoriRiga r;
    for (int c = 0; c < kColonneRiga; ++c) r.insert(CampoRiga(c), QVariant());
    r.insert("VALUTA", 1.0);
    r.insert("TIPO", "V");
    r.insert("NUMERO", 0);
    r.insert("CODICE_IVA", 22.0);
    r.insert("PREZZ_ACQU", base);
    for (const char* q : {"QUANTITA2", "QUANTITA", "QUANTITA1"}) r.insert(q, 2.0);
    return r;
  };
  struct Caso {
    const char* nome;
    bool dc;
    int decPrezzi;
    double base;
    int colonna;
    const char* testo;
    const char* unitario;  // the exact unit price, rounded once at the price decimals
    const char* totale;    // the line total as its rule computes it
  };
  const Caso casi[] = {
      // A unit price typed with more decimals than prices have: the stored one is the
      // rounded one, and the line is two of it.
      {"unit price typed", true, 2, 240, cUnitario, "205,915", "205.915", "2 * round(205.915, 2)"},
      // Priced from the base price: the line is twice the exact unit price, rounded once
      // (the quantity multiplies first); the unit price is the exact one rounded once.
      {"priced, the quantity multiplying first", true, 2, 205.9125, cScontoRicarico, "0", "205.9125", "2 * 205.9125"},
      {"priced, the unit price multiplied", false, 2, 205.9125, cScontoRicarico, "0", "205.9125", "2 * round(205.9125, 2)"},
      // A line total typed: its unit price at the price decimals, three here.
      {"line total typed", true, 3, 240, cTotale, "411,83", "411.83 / 2", "411.83"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ditta.CnfDC = c.dc;
    ditta.CnfNoFatMlt = 0;
    ditta.CnfNumDecD = c.decPrezzi;
    ditta.NumDec = 2;
    ValoriRiga r = riga(c.base);
    EsitoDigitazione out;
    DigitaRiga(ditta, testa, r, {c.colonna, c.testo, {}}, out);
    ASSERT_FALSE(out.annullata);
    EXPECT_DOUBLE_EQ(r.value("PREZZ_SCONT").toDouble(), tondo(c.unitario, c.decPrezzi));
    EXPECT_DOUBLE_EQ(r.value("PREZZ_VEND").toDouble(), tondo(c.totale, 2));
  }
  // Priced again from the article's price: the row stores the unit price the line
  // entry shows for it.
  auto art = connect("ARTICOLI");
  art->execute("INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION, PREZZ_VEN1) VALUES (7, 'ART7', 'ARTICOLO 7', 205.9125)");
  cn->execute("UPDATE tbComm26 SET QUANTITA2 = 2, QUANTITA = 2, QUANTITA1 = 2, VALUTA = 1, PREZZ_ACQU = 200, CODICE_IVA = 22 "
              "WHERE TIPO = 'A' AND NUMERO_DOC = $1",
              {qlonglong(doc)});
  ditta.CnfDC = true;
  ditta.CnfNumDecD = 2;
  ASSERT_EQ(CalcPrzAcq(*cn, ditta, t, doc, true), 1);
  const db::Result a = cn->execute("SELECT PREZZ_SCONT, PREZZ_VEND FROM tbComm26 WHERE TIPO = 'A' AND NUMERO_DOC = $1", {qlonglong(doc)});
  EXPECT_DOUBLE_EQ(a.value(0, 0).toDouble(), tondo("205.9125", 2));
  EXPECT_DOUBLE_EQ(a.value(0, 1).toDouble(), tondo("2 * 205.9125", 2));
}

}  // namespace
}  // namespace morvo::test
