// The tables of the article, party and document catalogs: where they are made,
// their keys and defaults, the yearly and warehouse families, and the demo rows.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

class CatalogTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = test::CreateTestDatabase();
    cn.open(test::ClusterInfo(name));
  }
  void TearDown() override {
    cn.close();
    test::DropTestDatabase(name);
  }
  // The database replaced by a copy of the demo installation's.
  void demo() {
    cn.close();
    test::DropTestDatabase(name);
    test::EnsureDemoTemplate();
    name = test::CreateTestDatabase(test::kDemoDb);
    cn.open(test::ClusterInfo(name));
  }
  // True when schema.table exists (names fold to lower case as they were created).
  bool tableExists(const QString& schema, const QString& table) {
    return !cn.execute("SELECT to_regclass($1)", {schema + "." + table.toLower()}).isNull(0, 0);
  }
  QString columnType(const QString& schema, const QString& table, const QString& column) {
    const db::Result r = cn.execute(
        "SELECT data_type FROM information_schema.columns WHERE table_schema = $1 AND table_name = $2 "
        "AND column_name = $3",
        {schema, table.toLower(), column.toLower()});
    return r.rows() ? r.text(0, 0) : QString();
  }
  int count(const QString& sql, const QVariantList& params = {}) { return cn.execute(sql, params).value(0, 0).toInt(); }

  QString name;
  db::Connection cn;
};

struct TableCase {
  const char* catalog;
  const char* table;
};
const TableCase kCatalogTables[] = {
    {"ARTICOLI", "tbArticoli"},   {"ARTICOLI", "tbDepositi"},   {"ARTICOLI", "tbArt"},
    {"ARTICOLI", "tbLingArt"},    {"CLIENTI", "tbClienti"},     {"CLIENTI", "tbFornitori"},
    {"CLIENTI", "tbAgenti"},      {"CLIENTI", "tbEmailC"},      {"CLIENTI", "tbEmailF"},
    {"MOVIMENT", "tbMovPR"},      {"MOVIMENT", "tbMovvPR"},     {"MOVIMENT", "tbMovOC"},
    {"MOVIMENT", "tbMovvOC"},     {"MOVIMENT", "tbMovOF"},      {"MOVIMENT", "tbMovvOF"},
    {"MOVIMENT", "tbMovRC"},      {"MOVIMENT", "tbMovvRC"},     {"MOVIMENT", "tbTraccOrdOF"},
    {"MOVIMENT", "tbTraccOrdRC"},
};

TEST_F(CatalogTablesTest, EveryCompanyHasTheTablesInItsOwnCatalogs) {
  schema::CreateCompany(cn, "002");
  for (const char* company : {"001", "002"}) {
    for (const TableCase& c : kCatalogTables) {
      const QString schema = schema::SchemaOf(schema::CompanyCatalog(c.catalog, company));
      EXPECT_TRUE(tableExists(schema, c.table)) << company << " " << qPrintable(schema) << "." << c.table;
    }
  }
  EXPECT_TRUE(tableExists("articoli002", "tbArticoli"));
  // The companies' rows are apart: a code may exist in both.
  cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ('BULLONE')");
  cn.execute("INSERT INTO articoli002.tbArticoli (CODICE) VALUES ('BULLONE')");
  EXPECT_EQ(count("SELECT count(*) FROM articoli002.tbArticoli"), 1);
  // Layouts are not catalog tables; no catalog copies a yearly table by itself.
  EXPECT_FALSE(tableExists("moviment", "layout_tbMov"));
  EXPECT_FALSE(tableExists("bolle", "tbMovCar24"));
}

TEST_F(CatalogTablesTest, ColumnsThatOtherSubsystemsReadAreThere) {
  struct Col {
    const char* schema;
    const char* table;
    const char* column;
    const char* type;
  } cols[] = {
      {"articoli", "tbArticoli", "NUMERO", "integer"},
      {"articoli", "tbArticoli", "CODICE", "USER-DEFINED"},  // citext
      {"articoli", "tbArticoli", "PREZZ_VEN34", "double precision"},
      {"articoli", "tbArticoli", "SCONTO119", "double precision"},
      {"articoli", "tbArticoli", "RICARICO24", "double precision"},
      {"articoli", "tbArticoli", "QTALIST10", "double precision"},
      {"articoli", "tbArticoli", "CODICE_CAT10", "integer"},
      {"articoli", "tbArticoli", "SCONTO207", "double precision"},
      {"articoli", "tbArticoli", "INVENTARIO", "smallint"},
      {"articoli", "tbArt", "QTAPROD", "double precision"},
      {"articoli", "tbArt", "COSTOINVENT", "double precision"},
      {"articoli", "tbArt", "DATA_ULTSC", "USER-DEFINED"},
      {"clienti", "tbClienti", "FIDO", "numeric"},
      {"clienti", "tbClienti", "ULTVEND", "smallint"},
      {"clienti", "tbClienti", "VETTORE1", "USER-DEFINED"},
      {"clienti", "tbFornitori", "VETTORE", "smallint"},
      {"clienti", "tbFornitori", "ALBO", "USER-DEFINED"},
      {"clienti", "tbFornitori", "RITENUTA", "smallint"},
      {"clienti", "tbAgenti", "CODICE_AG", "integer"},
      {"clienti", "tbEmailC", "SENDFATMAIL", "smallint"},
      {"moviment", "tbMovOC", "NUMERO", "USER-DEFINED"},  // formatted numbers of the order family
      {"moviment", "tbMovOC", "SCADDAT5", "USER-DEFINED"},
      {"moviment", "tbMovOC", "TOTXXX", "numeric"},
      {"moviment", "tbMovvOC", "VX10", "smallint"},
      {"moviment", "tbMovvOC", "CODICE_IVA", "double precision"},
      {"moviment", "tbTraccOrdOF", "RIFORD", "integer"},
  };
  for (const Col& c : cols)
    EXPECT_EQ(columnType(c.schema, c.table, c.column), QString(c.type)) << c.schema << "." << c.table << "." << c.column;
  // Columns that belong to one kind of party only.
  struct Absent {
    const char* table;
    const char* column;
  } absent[] = {{"tbFornitori", "ULTVEND"}, {"tbFornitori", "CODICE_AG"}, {"tbClienti", "VETTORE"}, {"tbClienti", "ALBO"}};
  for (const Absent& a : absent) EXPECT_TRUE(columnType("clienti", a.table, a.column).isEmpty()) << a.table << "." << a.column;
  // Lists join an article with its counters and a header with its rows by
  // unqualified names: no column of the counters is also an article column, and
  // the rows carry none of the header's party or reference columns.
  EXPECT_EQ(count("SELECT count(*) FROM information_schema.columns a JOIN information_schema.columns c "
                  "ON c.column_name = a.column_name AND c.table_schema = 'articoli' AND c.table_name = 'tbart' "
                  "WHERE a.table_schema = 'articoli' AND a.table_name = 'tbarticoli' AND a.column_name <> 'numero'"),
            0);
  for (const char* col : {"NOMIN_CF", "RIFERIM", "RIFVSOFF", "RIFVSDDT", "DEPOSITO"})
    EXPECT_TRUE(columnType("moviment", "tbMovvOC", col).isEmpty()) << col;
  for (const char* col : {"CODICE", "CODICE1", "DESCRIZION", "QUANTITA", "QUANTITA1", "VAR", "RUN", "PREZZ_SCONT", "CODDS"})
    EXPECT_TRUE(columnType("moviment", "tbMovOC", col).isEmpty()) << col;
}

TEST_F(CatalogTablesTest, TheArticleCodeIsUnique) {
  cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ($1)", {"VITE-M8"});
  EXPECT_THROW(cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ($1)", {"VITE-M8"}), MorvoError);
  // Codes compare as the users type them: without regard to case.
  EXPECT_THROW(cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ($1)", {"vite-m8"}), MorvoError);
  // Changing another article to an existing code is refused as well.
  cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ($1)", {"VITE-M10"});
  EXPECT_THROW(cn.execute("UPDATE articoli.tbArticoli SET CODICE = 'VITE-M8' WHERE CODICE = 'VITE-M10'"), MorvoError);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbArticoli"), 2);
  EXPECT_THROW(cn.execute("INSERT INTO articoli.tbArticoli (DESCRIZION) VALUES ('SENZA CODICE')"), MorvoError);
  // One description per article and language.
  const int n = count("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = 'VITE-M8'");
  cn.execute("INSERT INTO articoli.tbLingArt (NUMERO, LINGUA) VALUES ($1, 'GR')", {n});
  EXPECT_THROW(cn.execute("INSERT INTO articoli.tbLingArt (NUMERO, LINGUA) VALUES ($1, 'GR')", {n}), MorvoError);
}

TEST_F(CatalogTablesTest, EveryDocumentTableTakesANumberOnceInItsSeriesAndYear) {
  schema::CreateYear(cn, "001", "24");
  {
    db::Connection bolle;
    bolle.open(test::ClusterInfo(name, "BOLLE"));
    db::Transaction tx(bolle);
    schema::CreateBook(bolle, "24", 2);
    tx.commit();
  }
  // Every header table of the document layout, whatever its catalog, year or book.
  const db::Result t = cn.execute(
      "SELECT table_schema || '.' || table_name FROM information_schema.columns WHERE column_name = 'numerobis' "
      "AND table_schema <> 'morvo' AND table_name IN (SELECT table_name FROM information_schema.columns "
      "WHERE column_name = 'totalepag') ORDER BY 1");
  QStringList tabelle;
  for (int i = 0; i < t.rows(); ++i) tabelle << t.text(i, 0);
  for (const char* attesa : {"moviment.tbmovoc", "moviment.tbmovpr", "moviment.tbmov24", "bolle.tbmov24", "bolle.tbmov224",
                             "bolle.tbmovcar24", "fatture.tbmovfv24", "fatture.tbmovsc24", "commesse.tbcom24"})
    EXPECT_TRUE(tabelle.contains(attesa)) << attesa;
  struct Caso {
    const char* numero;
    QVariant serie;
    QVariant data;
    bool accolto;
  };
  const Caso casi[] = {
      {"5", QVariant(), "010324", true},
      {"5", "", "150324", false},     // no series and an empty one are the same
      {"5", QVariant(), "311224", false},
      {"5", "B", "010324", true},     // another series
      {"5", "b", "020324", false},    // series compare as the users type them
      {"5", QVariant(), "010325", true},  // another year
      {"6", QVariant(), "010324", true},
      {"7", QVariant(), QVariant(), true},  // no date, no year to be held to
      {"7", QVariant(), QVariant(), true},
  };
  for (const QString& tab : tabelle) {
    SCOPED_TRACE(tab.toStdString());
    db::Transaction tx(cn);  // never committed: each table is left empty
    for (const Caso& c : casi) {
      db::Transaction riga(cn);
      bool accolto = true;
      try {
        cn.execute(QString("INSERT INTO %1 (NUMERO, NUMEROBIS, DATA) VALUES ($1, $2, $3)").arg(tab), {c.numero, c.serie, c.data});
        riga.commit();
      } catch (const MorvoError& e) {
        accolto = false;
        EXPECT_FALSE(e.providerErrors().isEmpty());
        if (!e.providerErrors().isEmpty())
          EXPECT_EQ(e.providerErrors().first().sqlState, QString("23505")) << e.description().toStdString();
      }
      EXPECT_EQ(accolto, c.accolto) << c.numero << " " << c.serie.toString().toStdString() << " " << c.data.toString().toStdString();
    }
    EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(tab)), 6);
  }
}

TEST_F(CatalogTablesTest, NewRowsStartWithTheirDefaults) {
  // An article given only its code, and its counter row given only its number.
  const db::Result a = cn.execute(
      "INSERT INTO articoli.tbArticoli (CODICE) VALUES ('NUOVO') RETURNING NUMERO, INVENTARIO, QUANT_RIOR, "
      "FATTMOLTP, VALUTA, PREZZ_VEN10, SCONTO119, RICARICO1, DIST, DESCRIZION, DATA_ACQUI, CODICE_MRC");
  const int numero = a.value(0, 0).toInt();
  EXPECT_GT(numero, 0);
  EXPECT_EQ(a.value(0, 1).toInt(), 1);
  EXPECT_EQ(a.value(0, 2).toDouble(), 1.0);
  EXPECT_EQ(a.value(0, 3).toDouble(), 1.0);
  EXPECT_EQ(a.value(0, 4).toDouble(), 1.0);
  for (int c = 5; c <= 8; ++c) EXPECT_EQ(a.value(0, c).toDouble(), 0.0) << a.name(c).toStdString();
  EXPECT_EQ(a.text(0, 9), QString(""));
  EXPECT_EQ(a.text(0, 10), QString(""));
  EXPECT_FALSE(a.isNull(0, 11));
  EXPECT_GT(cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ('NUOVO2') RETURNING NUMERO").value(0, 0).toInt(),
            numero);
  const db::Result c = cn.execute(
      "INSERT INTO articoli.tbArt (NUMERO) VALUES ($1) RETURNING QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, QTAINVENT, "
      "DATA_ULTCR, DATA_ULTSC",
      {numero});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.value(0, i).toDouble(), 0.0) << c.name(i).toStdString();
  EXPECT_EQ(c.text(0, 5), QString(""));
  EXPECT_EQ(c.text(0, 6), QString(""));
  EXPECT_EQ(cn.execute("INSERT INTO articoli.tbLingArt (NUMERO, LINGUA) VALUES ($1, 'F') RETURNING DESCRIZIONE", {numero})
                .text(0, 0),
            QString("*****"));

  // A document header and its rows: keys by the database, state of a new document.
  const db::Result h = cn.execute(
      "INSERT INTO moviment.tbMovOC (DATA) VALUES ('010324') RETURNING NUMERO_DOC, RUNDOC, GESTPART, PREZZ_LIST, CAMBIO, "
      "RICARSCON, CNT, DEPOSITO");
  const int doc = h.value(0, 0).toInt();
  EXPECT_GT(doc, 0);
  EXPECT_EQ(h.value(0, 1).toInt(), 0);
  EXPECT_EQ(h.value(0, 2).toInt(), 1);
  EXPECT_EQ(h.text(0, 3), QString("1"));
  EXPECT_EQ(h.value(0, 4).toDouble(), 1.0);
  EXPECT_EQ(h.value(0, 5).toInt(), 0);
  EXPECT_EQ(h.value(0, 6).toInt(), 0);
  EXPECT_EQ(h.value(0, 7).toInt(), 0);
  const int doc2 = cn.execute("INSERT INTO moviment.tbMovOC (DATA) VALUES ('020324') RETURNING NUMERO_DOC").value(0, 0).toInt();
  // SQZ is unique over the whole rows table, not per document, and rises.
  QList<int> sqz;
  for (int d : {doc, doc2, doc})
    sqz.append(cn.execute("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE) VALUES ($1, 'X') RETURNING SQZ", {d})
                   .value(0, 0)
                   .toInt());
  EXPECT_LT(sqz[0], sqz[1]);
  EXPECT_LT(sqz[1], sqz[2]);
  const db::Result r = cn.execute("SELECT RUN, ESCL, OMAG, NOFATT, VX10, NUMERO FROM moviment.tbMovvOC WHERE SQZ = $1", {sqz[0]});
  for (int i = 0; i < r.columns(); ++i) EXPECT_EQ(r.value(0, i).toInt(), 0) << r.name(i).toStdString();
  // Each kind keeps its own numbering of keys.
  EXPECT_EQ(cn.execute("INSERT INTO moviment.tbMovOF (DATA) VALUES ('010324') RETURNING NUMERO_DOC").value(0, 0).toInt(), 1);
  EXPECT_THROW(cn.execute("INSERT INTO moviment.tbMovvOF (CODICE) VALUES ('SENZA TESTATA')"), MorvoError);

  // Parties: codes by the database, numbered per table; no credit limit by default.
  const db::Result p = cn.execute("INSERT INTO clienti.tbClienti (NOMINATIVO) VALUES ('ROSSI SRL') RETURNING CODICE, SOSP_CF, FIDO, PRIVATO");
  EXPECT_EQ(p.value(0, 0).toInt(), 1);
  EXPECT_EQ(p.value(0, 1).toInt(), 0);
  EXPECT_TRUE(p.isNull(0, 2));
  EXPECT_EQ(p.value(0, 3).toInt(), 0);
  EXPECT_EQ(cn.execute("INSERT INTO clienti.tbFornitori (NOMINATIVO) VALUES ('ROSSI SRL') RETURNING CODICE, VETTORE")
                .value(0, 0)
                .toInt(),
            1);
  EXPECT_EQ(cn.execute("INSERT INTO clienti.tbAgenti (NOMINATIVO) VALUES ('VERDI') RETURNING CODICE_AG").value(0, 0).toInt(), 1);
  // Texts compare without regard to case, LIKE included.
  EXPECT_EQ(count("SELECT count(*) FROM clienti.tbClienti WHERE NOMINATIVO LIKE 'rossi%'"), 1);
}

TEST_F(CatalogTablesTest, YearlyDocumentTablesAppearForTheirYear) {
  struct YearCase {
    const char* catalog;
    const char* table;
  } yearly[] = {
      {"MOVIMENT", "tbMov"},  {"MOVIMENT", "tbMovv"}, {"BOLLE", "tbMov"},     {"BOLLE", "tbMovv"},
      {"BOLLE", "tbMovCar"},  {"BOLLE", "tbMovvCar"}, {"FATTURE", "tbMovAC"}, {"FATTURE", "tbMovvAC"},
      {"FATTURE", "tbMovFV"}, {"FATTURE", "tbMovvFV"}, {"FATTURE", "tbMovFA"}, {"FATTURE", "tbMovvFA"},
      {"FATTURE", "tbMovNA"}, {"FATTURE", "tbMovvNA"}, {"FATTURE", "tbMovSC"}, {"FATTURE", "tbMovvSC"},
      {"FATTURE", "tbMovRF"}, {"FATTURE", "tbMovvRF"}, {"FATTURE", "tbMovRI"}, {"FATTURE", "tbMovvRI"},
  };
  for (const YearCase& c : yearly)
    EXPECT_FALSE(tableExists(schema::SchemaOf(c.catalog), QString(c.table) + "24")) << c.catalog << " " << c.table;
  schema::CreateCompany(cn, "002");
  schema::CreateYear(cn, "001", "24");
  schema::CreateYear(cn, "002", "24");
  for (const char* company : {"001", "002"})
    for (const YearCase& c : yearly) {
      const QString schema = schema::SchemaOf(schema::CompanyCatalog(c.catalog, company));
      EXPECT_TRUE(tableExists(schema, QString(c.table) + "24")) << qPrintable(schema) << " " << c.table;
      EXPECT_FALSE(tableExists(schema, QString(c.table) + "25")) << qPrintable(schema) << " " << c.table;
    }
  // Yearly documents number on NUMERO as a whole number, each table by itself.
  EXPECT_EQ(columnType("bolle", "tbMov24", "NUMERO"), QString("integer"));
  EXPECT_EQ(cn.execute("INSERT INTO moviment.tbMov24 (NUMERO) VALUES (1) RETURNING NUMERO_DOC").value(0, 0).toInt(), 1);
  EXPECT_EQ(cn.execute("INSERT INTO bolle.tbMov24 (NUMERO) VALUES (1) RETURNING NUMERO_DOC").value(0, 0).toInt(), 1);
  EXPECT_EQ(cn.execute("INSERT INTO bolle.tbMovCar24 (NUMERO) VALUES (1) RETURNING NUMERO_DOC").value(0, 0).toInt(), 1);
  // Every kind has the one layout, with the same defaults.
  EXPECT_EQ(count("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'fatture002' AND table_name = 'tbmovfv24'"),
            count("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'moviment' AND table_name = 'tbmovoc'"));
  EXPECT_EQ(cn.execute("INSERT INTO fatture002.tbMovFV24 (NUMERO) VALUES (7) RETURNING GESTPART").value(0, 0).toInt(), 1);
  schema::CreateYear(cn, "001", "25");
  EXPECT_TRUE(tableExists("fatture", "tbMovvSC25"));
  EXPECT_FALSE(tableExists("fatture002", "tbMovvSC25"));
}

TEST_F(CatalogTablesTest, EveryWarehouseRowHasItsCounterTable) {
  // A new company has its main warehouse, with tbArt.
  EXPECT_EQ(cn.execute("SELECT TIPO FROM articoli.tbDepositi WHERE CODICE = 1").text(0, 0), QString("MAGAZZINO"));
  EXPECT_TRUE(tableExists("articoli", "tbArt"));
  cn.execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'SECONDO'), (12, 'DODICESIMO')");
  EXPECT_FALSE(tableExists("articoli", "tbArt2"));
  const int n = cn.execute("INSERT INTO articoli.tbArticoli (CODICE) VALUES ('A') RETURNING NUMERO").value(0, 0).toInt();
  cn.execute("INSERT INTO articoli.tbArt (NUMERO, QUANTITA) VALUES ($1, 5)", {n});
  schema::CreateWarehousesOf(cn, "001");
  EXPECT_TRUE(tableExists("articoli", "tbArt2"));
  EXPECT_TRUE(tableExists("articoli", "tbArt12"));
  EXPECT_FALSE(tableExists("articoli", "tbArt3"));
  // Running it again keeps the tables and their rows.
  schema::CreateWarehousesOf(cn, "001");
  EXPECT_EQ(count("SELECT QUANTITA FROM articoli.tbArt WHERE NUMERO = $1", {n}), 5);
  // Another company's warehouses are its own.
  schema::CreateCompany(cn, "002");
  EXPECT_TRUE(tableExists("articoli002", "tbArt"));
  EXPECT_FALSE(tableExists("articoli002", "tbArt2"));
  cn.execute("INSERT INTO articoli002.tbDepositi (CODICE, TIPO) VALUES (3, 'TERZO')");
  schema::CreateWarehousesOf(cn, "002");
  EXPECT_TRUE(tableExists("articoli002", "tbArt3"));
  EXPECT_FALSE(tableExists("articoli", "tbArt3"));
  // Warehouse codes have at most two digits.
  for (int bad : {0, 100})
    EXPECT_THROW(cn.execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES ($1, 'X')", {bad}), MorvoError) << bad;
  EXPECT_THROW(schema::CreateWarehousesOf(cn, "1; DROP"), MorvoError);
  EXPECT_THROW(schema::CreateWarehousesOf(cn, "003"), MorvoError);  // no such company
}

TEST_F(CatalogTablesTest, TheDemoRowsLoad) {
  demo();
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbDepositi"), 3);
  const int articles = count("SELECT count(*) FROM articoli.tbArticoli");
  EXPECT_GE(articles, 40);
  // Every article has its counter row in every warehouse.
  for (const char* t : {"tbArt", "tbArt2", "tbArt3"})
    EXPECT_EQ(count(QString("SELECT count(*) FROM articoli.tbArticoli a JOIN articoli.%1 c ON c.NUMERO = a.NUMERO").arg(t)),
              articles)
        << t;
  EXPECT_GT(count("SELECT count(*) FROM articoli.tbArt2 WHERE QUANTITA > 0"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbArticoli WHERE length(CODICE) > 15 OR length(DESCRIZION) > 50"), 0);
  // Stored dates read through the date rules.
  EXPECT_EQ(cn.execute("SELECT morvo.data_iso(DATA_ULTCR, 103) FROM articoli.tbArt WHERE QUANTITA > 0 LIMIT 1").value(0, 0).toDate(),
            QDate(2024, 2, 12));
  EXPECT_GE(count("SELECT count(*) FROM clienti.tbClienti"), 30);
  EXPECT_GE(count("SELECT count(*) FROM clienti.tbFornitori"), 20);
  EXPECT_EQ(count("SELECT count(*) FROM clienti.tbAgenti"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM clienti.tbClienti WHERE NOMINATIVO LIKE $1", {"D'ANGELO %"}), 1);
  EXPECT_EQ(count("SELECT count(*) FROM clienti.tbClienti WHERE SOSP_CF = 1"), 1);
  EXPECT_GE(count("SELECT count(*) FROM clienti.tbClienti WHERE FIDO > 0"), 1);
  EXPECT_GE(count("SELECT count(*) FROM clienti.tbFornitori WHERE VETTORE = 1"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM clienti.tbClienti c LEFT JOIN clienti.tbAgenti a ON a.CODICE_AG = c.CODICE_AG "
                  "WHERE a.CODICE_AG IS NULL"),
            0);
  EXPECT_GE(count("SELECT count(*) FROM clienti.tbEmailC e JOIN clienti.tbClienti c ON c.CODICE = e.CODICE "
                  "WHERE e.SENDFATMAIL = 1"),
            1);
  // New rows after the demo take the next keys.
  EXPECT_GT(cn.execute("INSERT INTO clienti.tbClienti (NOMINATIVO) VALUES ('NUOVO') RETURNING CODICE").value(0, 0).toInt(), 30);
}

TEST_F(CatalogTablesTest, TheDemoYearsGetTheirTablesAndTheDocumentsOfProduction) {
  demo();
  // Every working year of both companies, once.
  for (const char* t : {"moviment.tbMov25", "moviment.tbMov26", "commesse.tbCom26", "commesse.tbCostiVari26",
                        "commesse002.tbCostiVari25", "bolle002.tbBol26"})
    EXPECT_TRUE(tableExists(QString(t).section('.', 0, 0), QString(t).section('.', 1))) << t;
  EXPECT_FALSE(tableExists("moviment", "tbMov24"));
  schema::CreateYearsOf(cn, "001");
  // Orders fulfilled and open, with rows and attachments; new ones take the next keys.
  EXPECT_GT(count("SELECT count(*) FROM moviment.tbMovOC WHERE RUNDOC = 1"), 0);
  EXPECT_GT(count("SELECT count(*) FROM moviment.tbMovOC WHERE RUNDOC = 0"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM moviment.tbMovOC o WHERE NOT EXISTS (SELECT 1 FROM moviment.tbMovvOC v "
                  "WHERE v.NUMERO_DOC = o.NUMERO_DOC)"),
            0);
  EXPECT_GT(count("SELECT count(*) FROM moviment.tbDocc d JOIN moviment.tbMovOC o ON o.NUMERO_DOC = d.NUMERO_DOC "
                  "WHERE d.TIPOSQL = 'OC'"),
            0);
  EXPECT_GT(cn.execute("INSERT INTO moviment.tbMovOC (NUMERO) VALUES ('7') RETURNING NUMERO_DOC").value(0, 0).toInt(), 6);
  // A launch and a load of each state, their rows, and the totals in production
  // equal to the commitments.
  EXPECT_EQ(count("SELECT count(*) FROM produz.tbLanc WHERE STATO <> 0 AND CARCOMP <> 0"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbCarP WHERE RUNDOC = 0"), 2);
  EXPECT_GT(count("SELECT count(*) FROM produz.tbLancf"), 0);
  EXPECT_GT(count("SELECT count(*) FROM articoli.tbImpProd"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbArt a WHERE a.QTAPROD <> COALESCE((SELECT SUM(QTAPROD) FROM "
                  "articoli.tbImpProd i WHERE i.NUMERO = a.NUMERO), 0)"),
            0);
  // The job order's sundry costs and their total.
  EXPECT_DOUBLE_EQ(cn.execute("SELECT COSTIVARI FROM commesse.tbCom26 WHERE NUMERO_DOC = 1").value(0, 0).toDouble(), 1700);
  EXPECT_EQ(count("SELECT count(*) FROM commesse.tbCostiVari26 WHERE PREZZ_VEND <> QUANTITA * PREZZ_ACQU"), 0);
}

}  // namespace
