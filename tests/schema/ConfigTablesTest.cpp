// The tables that the start-up, the log-in, the switches, the rights and the grid
// layouts read: present in every company's catalogs, their defaults, their
// invariants and the demo rows.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/sys/MorvoError.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

// Gives each test a database of its own, so tests may insert, update and create companies without
// undoing their work. The helpers below read the PostgreSQL catalogs and single values over the
// fixture's one connection.
class ConfigTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = test::CreateTestDatabase();
    cn.open(test::ClusterInfo(name));
  }
  void TearDown() override {
    // The connection goes first: PostgreSQL refuses to drop a database that still has a session
    // open on it.
    cn.close();
    test::DropTestDatabase(name);
  }
  // The database replaced by a copy of the demo installation's.
  void demo() {
    // Same order as in TearDown, close and then drop. Everything the test wrote before this call
    // is lost, so call it first.
    cn.close();
    test::DropTestDatabase(name);
    test::EnsureDemoTemplate();
    // Overwriting the name makes TearDown drop the copy; the database made by SetUp is already
    // gone by then.
    name = test::CreateTestDatabase(test::kDemoDb);
    cn.open(test::ClusterInfo(name));
  }
  // PostgreSQL folds unquoted names to lower case, so "ANNI" and "tbConf" are stored as anni and
  // tbconf. The catalog comparison is exact, hence the lowering of both arguments.
  bool tableExists(const QString& schema, const QString& table) {
    return cn.execute("SELECT 1 FROM pg_tables WHERE schemaname = $1 AND tablename = $2",
                      {schema.toLower(), table.toLower()})
               .rows() > 0;
  }
  // Column name -> (nullable, has a default) of a table.
  struct Col {
    bool nullable;
    bool hasDefault;
  };
  // Keys come out in upper case whatever the case of the arguments, so look columns up as
  // "RISOLUZ". A table that does not exist gives an empty hash, not an error. An identity column
  // counts as having a default, since its column_default is Null although PostgreSQL fills it in.
  QHash<QString, Col> columns(const QString& schema, const QString& table) {
    QHash<QString, Col> out;
    const db::Result r = cn.execute(
        "SELECT column_name, is_nullable = 'YES', column_default IS NOT NULL OR is_identity = 'YES' "
        "FROM information_schema.columns WHERE table_schema = $1 AND table_name = $2",
        {schema.toLower(), table.toLower()});
    for (int i = 0; i < r.rows(); ++i) out.insert(r.text(i, 0).toUpper(), {r.value(i, 1).toBool(), r.value(i, 2).toBool()});
    return out;
  }
  // First column of the first row. A query without rows gives an invalid QVariant, which also
  // answers isNull() with true and toInt() with 0, so the result does not tell "no row" from a
  // Null.
  QVariant one(const QString& sql, const QVariantList& p = {}) {
    const db::Result r = cn.execute(sql, p);
    return r.rows() > 0 ? r.value(0, 0) : QVariant();
  }
  // The database the connection is open on, which TearDown has to drop.
  QString name;
  db::Connection cn;
};

struct TableCase {
  const char* catalog;  // base catalog name
  const char* table;
};

// Tables repeated for each company. The tests reach those of company 001 as anni or produz and
// those of 002 as anni002 or produz002. The pair matters, not the table alone: tbConf appears
// under both ANNI and PRODUZ.
const TableCase kCompanyTables[] = {
    {"ANNI", "tbAnni"},         {"ANNI", "tbConf"},        {"ANNI", "tbConf1"},
    {"PRODUZ", "tbConf"},       {"COMMESSE", "tbComCnf"},  {"COMMESSE", "tbPrvCnf"},
    {"COMMESSE", "tbVarieCnf"},
};
// Tables held once for the whole installation, in catalogs without a company suffix.
const TableCase kSharedTables[] = {
    {"DITTE", "tbDitte"}, {"DITTE", "tbUtenti"}, {"DITTE", "tbTasks"},
    {"VARIE", "tbValute"}, {"VARIE", "tbAlqIva"},
};

TEST_F(ConfigTablesTest, TablesExistInTheCatalogsOfEachCompany) {
  for (const TableCase& t : kSharedTables) EXPECT_TRUE(tableExists(t.catalog, t.table)) << t.catalog << "." << t.table;
  // Checked before the company is created, so that finding the same tables afterwards proves
  // CreateCompany made them.
  for (const TableCase& t : kCompanyTables) EXPECT_FALSE(tableExists(QString(t.catalog) + "002", t.table));
  schema::CreateCompany(cn, "002");
  // Company 001 is not created here: its catalogs must come with the fresh database.
  for (const QString& company : QStringList{"001", "002"})
    for (const TableCase& t : kCompanyTables) {
      const QString s = schema::SchemaOf(schema::CompanyCatalog(t.catalog, company));
      EXPECT_TRUE(tableExists(s, t.table)) << s.toStdString() << "." << t.table;
      // Each company gets its own configuration row.
      if (QString(t.table).startsWith("tbConf")) {
        // The prefix picks tbConf and tbConf1; tbComCnf, tbPrvCnf and tbVarieCnf do not start with
        // it and may be empty.
        EXPECT_EQ(one(QString("SELECT count(*) FROM %1.%2").arg(s, t.table)).toInt(), 1) << s.toStdString() << "." << t.table;
      }
    }
  // The shared catalogs are not repeated per company.
  EXPECT_FALSE(schema::CatalogExists(cn, "DITTE002"));
  EXPECT_FALSE(schema::CatalogExists(cn, "VARIE002"));

  // Same-named tables of different catalogs and companies are different tables.
  EXPECT_TRUE(columns("anni", "tbConf").contains("RISOLUZ"));
  EXPECT_FALSE(columns("produz", "tbConf").contains("RISOLUZ"));
  EXPECT_TRUE(columns("produz", "tbConf").contains("RETETEMP"));
  // Written in company 002 and read back from company 001, whose name must still be Null. A table
  // shared by the two would show SECONDA.
  cn.execute("UPDATE anni002.tbConf SET NOMINATIVO = 'SECONDA'");
  EXPECT_TRUE(one("SELECT NOMINATIVO FROM anni.tbConf").isNull());
}

// The switches the start-up loads: a value must be there (a Null stops the
// loading), so each is NOT NULL with a default; the "Null kept" ones stay nullable.
TEST_F(ConfigTablesTest, SwitchColumnsHoldAValueUnlessTheirNullKeepsThePreviousOne) {
  // mustHold columns need both NOT NULL and a default. For nullKept columns just the nullability
  // is checked, as they may still have a default: AUTOCDA is nullable, yet the created row holds
  // NUOVO.
  struct Case {
    const char* schema;
    const char* table;
    QStringList mustHold;
    QStringList nullKept;
  } cases[] = {
      {"anni", "tbConf",
       {"PNOTA", "IVAART", "IVACOD", "PRDFSC", "CODPADR", "NOSCONTI", "NOSCONTI1", "NOFATMLT", "RICTAB", "RICIA",
        "ORDCD", "IMAGE", "IMAGEUNIT", "CARSCAR", "VARSET", "UMART", "RIDISART", "PESIART", "FISCMG", "DC",
        "AUTOLOTTO", "AUTOCOLPES", "QRYSEL", "QRYSELCF", "QRYSEL1", "MAGOPEN", "LIMITMG", "LIMITMGTOP", "PORTR",
        "LANDS", "FASTEXE", "ACCESSO", "AUTOARTIC", "NOTEART", "NOTEDIST", "GESTFIDO", "ORDEVAS", "DOPOSTAMP",
        "TRACORD", "FRZMOVORD", "VALUTACORR", "NOSCPGCL", "NOSCPGFR", "RISOLUZ"},
       {"COLPESCNF", "NUMEROBIS"}},
      {"anni", "tbConf1",
       {"LSTVNDSPP", "VRFCAMPTC0", "TTASKS", "TTASKS1", "SEMAFORO", "AREASEPA", "AUTOFATT", "AUTOFATTCOD", "DIMCOD",
        "DIMDES"},
       {"AUTOCDA", "DRAWINGCODES", "CODMATPRI", "BOMCODES", "GARANZ_NOTE", "TRATTSUP", "TRATTTER", "HFONTNAME",
        "HFONTSIZE", "FONTNAME", "FONTSIZE", "QRYINTEGRCF"}},
      {"produz", "tbConf",
       {"NUMDECD", "NUMDECQ", "FINDA", "PRDFCOD", "MESSAGGI", "PREVCONS", "CALCOF", "FRZRIC", "RICTAB", "RICTAB1",
        "COSTOFISSO", "RIFRIVEND", "RETETEMP", "NNTERM", "BARRAPULS", "BACKLOGO", "TECN40", "MENUTIL"},
       {"BACKCOLOR", "NUMEROBIS", "PATHLOGO", "PRODUZM1", "PRODUZM2", "PRODUZM3", "ALERT_EMAIL"}},
  };
  for (const Case& c : cases) {
    const auto cols = columns(c.schema, c.table);
    for (const QString& n : c.mustHold) {
      // Has to stop the test: on a const hash, operator[] gives a zeroed Col for an absent key,
      // and its nullable = false would pass the next check.
      ASSERT_TRUE(cols.contains(n)) << c.schema << "." << c.table << " lacks " << n.toStdString();
      EXPECT_FALSE(cols[n].nullable) << c.schema << "." << c.table << "." << n.toStdString();
      // Without a default, an insert that leaves out a NOT NULL column fails, and the
      // configuration row could not be made with DEFAULT VALUES.
      EXPECT_TRUE(cols[n].hasDefault) << c.schema << "." << c.table << "." << n.toStdString();
    }
    for (const QString& n : c.nullKept) {
      ASSERT_TRUE(cols.contains(n)) << c.schema << "." << c.table << " lacks " << n.toStdString();
      EXPECT_TRUE(cols[n].nullable) << c.schema << "." << c.table << "." << n.toStdString();
    }
  }
}

TEST_F(ConfigTablesTest, TheCreatedConfigurationRowsHoldTheDefaults) {
  struct Case {
    const char* table;
    const char* column;
    // Compared as text, so one list serves number and string columns: 100 matches a column whose
    // value reads "100". A number column that printed decimals, such as 2.00, would not match 2.
    QVariant expected;  // null: the column is Null
  } cases[] = {
      {"anni.tbConf", "PNOTA", 0},        {"anni.tbConf", "UMART", "QT."},      {"anni.tbConf", "DC", 1},
      {"anni.tbConf", "ORDCD", 1},        {"anni.tbConf", "CODPADR", 1},        {"anni.tbConf", "LIMITMGTOP", 100},
      {"anni.tbConf", "IMAGEUNIT", ""},   {"anni.tbConf", "BACKCOLOR", 16777215}, {"anni.tbConf", "BARRAPULS", 1},
      {"anni.tbConf", "NUMEROBIS", QVariant()},
      {"anni.tbConf1", "AUTOCDA", "NUOVO"}, {"anni.tbConf1", "TTASKS", 1},    {"anni.tbConf1", "DIMCOD", 0},
      {"anni.tbConf1", "OPERAT1", 2},     {"anni.tbConf1", "VALORE3", "Peso Netto"},
      {"anni.tbConf1", "QRYINTEGRCF", QVariant()},
      {"produz.tbConf", "NUMDECD", 2},    {"produz.tbConf", "NUMDECQ", 2},      {"produz.tbConf", "FINDA", 2},
      {"produz.tbConf", "PRDFCOD", 1},    {"produz.tbConf", "TECN40", 2},       {"produz.tbConf", "MENUTIL", 2},
      {"produz.tbConf", "BARRAPULS", 1},  {"produz.tbConf", "BACKLOGO", 1},     {"produz.tbConf", "RIFRIVEND", ""},
      {"produz.tbConf", "COSTOFISSO", 0}, {"produz.tbConf", "BACKCOLOR", QVariant()},
  };
  for (const Case& c : cases) {
    const QVariant v = one(QString("SELECT %1 FROM %2").arg(c.column, c.table));
    if (c.expected.isNull())
      EXPECT_TRUE(v.isNull()) << c.table << "." << c.column;
    else
      EXPECT_EQ(v.toString(), c.expected.toString()) << c.table << "." << c.column;
  }
}

TEST_F(ConfigTablesTest, ConfigurationTablesHoldOneRowAndTheirRanges) {
  // The row made with the company is already there. DEFAULT VALUES breaks no column rule by
  // itself, so the refusal comes from the limit of one row.
  for (const char* t : {"anni.tbConf", "anni.tbConf1", "produz.tbConf"})
    EXPECT_THROW(cn.execute(QString("INSERT INTO %1 DEFAULT VALUES").arg(t)), MorvoError) << t;
  // The cases sit on both sides of the limits. For NUMDECD the default 2 and the tested 6 are
  // valid while 1 and 7 are refused. FINDA accepts 62 but not 7, so its rule is not a plain upper
  // limit.
  struct Case {
    const char* assignment;
    bool accepted;
  } cases[] = {
      {"NUMDECD = 6", true},  {"NUMDECD = 7", false}, {"NUMDECD = 1", false}, {"NUMDECQ = 4", true},
      {"NUMDECQ = 0", false}, {"FINDA = 62", true},   {"FINDA = 7", false},   {"PRDFCOD = 5", false},
      {"TECN40 = 3", false},  {"MENUTIL = 0", true},  {"NUMDECD = NULL", false},
  };
  for (const Case& c : cases) {
    // Each case runs in its own transaction. The rollback undoes an accepted update, so the next
    // case starts from the defaults again, and it also ends the transaction that PostgreSQL marks
    // as aborted after a refused one.
    cn.BeginTrans();
    bool ok = true;
    try {
      // No WHERE is needed, as the table holds one row. That row must exist: an update that
      // touches no row checks no constraint and would count as accepted.
      cn.execute(QString("UPDATE produz.tbConf SET %1").arg(c.assignment));
    } catch (const MorvoError&) {
      ok = false;
    }
    cn.RollbackTrans();
    EXPECT_EQ(ok, c.accepted) << c.assignment;
  }
}

TEST_F(ConfigTablesTest, UsersKeepNoPasswordInClear) {
  const auto cols = columns("ditte", "tbUtenti");
  // Also guards the loop below, which would pass without checking anything if the table were
  // missing and the hash empty.
  ASSERT_TRUE(cols.contains("PSWHASH"));
  for (auto it = cols.begin(); it != cols.end(); ++it)
    if (it.key() != "PSWHASH") {
      // Both searches are needed, because "PASSWORD" does not contain the letters "PSW" in a row.
      EXPECT_FALSE(it.key().contains("PASSWORD")) << it.key().toStdString();
      EXPECT_FALSE(it.key().contains("PSW")) << it.key().toStdString();
    }
  // The hash is compared exactly: its column is not case-insensitive.
  EXPECT_EQ(one("SELECT data_type FROM information_schema.columns WHERE table_schema = 'ditte' "
                "AND table_name = 'tbutenti' AND column_name = 'pswhash'").toString(),
            QString("text"));
}

// Every right but the query dialog's write right (C10), which is nobody's until given.
TEST_F(ConfigTablesTest, AUserWrittenWithTheDefaultsHoldsEveryRightButTheQueryWrite) {
  // Names just the user, so the values read below come from the table itself, the positive NUMERO
  // included.
  cn.execute("INSERT INTO ditte.tbUtenti (NOMINATIVO) VALUES ('ADMIN')");
  const db::Result r = cn.execute("SELECT * FROM ditte.tbUtenti");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_GT(r.value(0, r.column("NUMERO")).toInt(), 0);
  EXPECT_EQ(r.value(0, r.column("SW")).toInt(), 1);
  // A new user starts without a hash; Null stands for "none set yet".
  EXPECT_TRUE(r.isNull(0, r.column("PSWHASH")));
  EXPECT_EQ(r.text(0, r.column("DIZIONARIO")), QString("Default"));
  EXPECT_EQ(r.text(0, r.column("STAMPE")), QString("Default"));
  for (const char* c : {"NOPREZACQ", "NOPREZVEN", "NOCANCOM", "CODICE_OPER"}) EXPECT_EQ(r.value(0, r.column(c)).toInt(), 0) << c;
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(r.value(0, r.column(QString("C%1").arg(i))).toInt(), 1) << "C" << i;
  // The one right in the C series that starts at 0; the loop above stops at C9 for this reason.
  EXPECT_EQ(r.value(0, r.column("C10")).toInt(), 0);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(r.value(0, r.column(QString("A%1").arg(i))).toInt(), 1) << "A" << i;

  // One name per product, whatever its case; the same name under another product.
  EXPECT_THROW(cn.execute("INSERT INTO ditte.tbUtenti (NOMINATIVO) VALUES ('admin')"), MorvoError);
  // Uniqueness covers SW together with the name. The refused 'admin' took the default SW 1 and met
  // 'ADMIN' there; with SW 0 the same name is free.
  EXPECT_NO_THROW(cn.execute("INSERT INTO ditte.tbUtenti (SW, NOMINATIVO) VALUES (0, 'ADMIN')"));
}

TEST_F(ConfigTablesTest, GridLayoutsKeepOneRowPerGridAndPosition) {
  for (const char* t : {"commesse.tbComCnf", "commesse.tbPrvCnf"}) {
    cn.execute(QString("INSERT INTO %1 (GRIGLIA, COLONNA, INTESTAZIONE, CAMPO) VALUES (1, 1, 'Numero', 'NUMERO')").arg(t));
    // Repeats the pair (1, 1) of the row above, so the key on grid and position refuses it.
    EXPECT_THROW(cn.execute(QString("INSERT INTO %1 (GRIGLIA, COLONNA) VALUES (1, 1)").arg(t)), MorvoError) << t;
    // The pair (3, 1) is new, so this refusal is about the grid number itself: 3 is outside the
    // accepted values.
    EXPECT_THROW(cn.execute(QString("INSERT INTO %1 (GRIGLIA, COLONNA) VALUES (3, 1)").arg(t)), MorvoError) << t;
    const db::Result r = cn.execute(QString("SELECT GRIGLIA, INTESTAZIONE, CAMPO, BLOCCATO, LARGHEZZA, FORMATO, ALLINEAM "
                                            "FROM %1 ORDER BY GRIGLIA, COLONNA").arg(t));
    // The one row left is the first insert; neither refused insert added anything. It left out
    // BLOCCATO and FORMATO, read below as columns 3 and 5, so those show the defaults.
    ASSERT_EQ(r.rows(), 1) << t;
    EXPECT_EQ(r.value(0, 3).toInt(), 0);
    EXPECT_TRUE(r.isNull(0, 5));
  }
}

TEST_F(ConfigTablesTest, DemoRowsLoadForBothCompanies) {
  demo();

  // Ordered by code, so row 0 is company 1 and row 1 is company 2. The name checks further down
  // rely on this when they read TIPO from d.
  const db::Result d = cn.execute("SELECT CODICE, TIPO FROM ditte.tbDitte ORDER BY CODICE");
  ASSERT_EQ(d.rows(), 2);
  EXPECT_EQ(d.value(0, 0).toInt(), 1);
  EXPECT_EQ(d.value(1, 0).toInt(), 2);
  // No user comes from SQL: users are created by code that hashes their passwords.
  EXPECT_EQ(one("SELECT count(*) FROM ditte.tbUtenti").toInt(), 0);

  for (const char* s : {"anni", "anni002"}) {
    const db::Result y = cn.execute(QString("SELECT ANNO, VALUTACOD, VALUTAPRDF FROM %1.tbAnni ORDER BY ANNO").arg(s));
    ASSERT_EQ(y.rows(), 2) << s;
    EXPECT_EQ(y.value(0, 0).toInt(), 2025);
    EXPECT_EQ(y.value(1, 0).toInt(), 2026);
    // Code and name must agree with the shared currency table: code 6 is looked up in
    // varie.tbValute below and has to give EURO there too.
    EXPECT_EQ(y.value(1, 1).toInt(), 6);
    EXPECT_EQ(y.text(1, 2), QString("EURO"));
  }
  // The home currency and default VAT code the start-up reads.
  EXPECT_EQ(one("SELECT DECIMALI FROM varie.tbValute WHERE CODICE = $1", {6}).toInt(), 2);
  EXPECT_EQ(one("SELECT XXX FROM varie.tbValute WHERE CODICE = $1", {6}).toString(), QString("EURO"));
  // Follows the reference as the program would: the default code is read from company 002's own
  // table and must match exactly one row of the shared VAT table.
  const int ivaCod = one("SELECT IVACOD FROM anni002.tbConf").toInt();
  const db::Result iva = cn.execute("SELECT TIPO, PERC_IVA, PERC_IND FROM varie.tbAlqIva WHERE CODICE_IVA = $1", {ivaCod});
  ASSERT_EQ(iva.rows(), 1);
  EXPECT_DOUBLE_EQ(iva.value(0, 1).toDouble(), 22.0);
  EXPECT_DOUBLE_EQ(iva.value(0, 2).toDouble(), 0.0);
  // A set, because several VAT codes may carry the same rate. The comparison is exact both ways: a
  // missing rate fails, and so does an extra one. Whole numbers like these have exact double
  // values.
  QSet<double> rates;
  const db::Result all = cn.execute("SELECT PERC_IVA FROM varie.tbAlqIva");
  for (int i = 0; i < all.rows(); ++i) rates.insert(all.value(i, 0).toDouble());
  EXPECT_EQ(rates, (QSet<double>{22.0, 10.0, 4.0, 0.0}));

  // Each company's configuration row names that company; the switches keep their defaults.
  EXPECT_EQ(one("SELECT NOMINATIVO FROM produz.tbConf").toString(), d.text(0, 1));
  // Compared with the company list instead of a literal, so the demo names can change as long as
  // both places change together.
  EXPECT_EQ(one("SELECT NOMINATIVO FROM produz002.tbConf").toString(), d.text(1, 1));
  EXPECT_EQ(one("SELECT NOMINATIVO FROM anni002.tbConf").toString(), d.text(1, 1));
  EXPECT_EQ(one("SELECT NUMDECD FROM produz002.tbConf").toInt(), 2);
  for (const char* t : {"anni.tbConf", "anni002.tbConf", "anni.tbConf1", "anni002.tbConf1", "produz.tbConf",
                        "produz002.tbConf"})
    EXPECT_EQ(one(QString("SELECT count(*) FROM %1").arg(t)).toInt(), 1) << t;

  // Codes given by the demo leave the next code free for new rows.
  EXPECT_EQ(one("INSERT INTO varie.tbValute (XXX) VALUES ('NUOVO') RETURNING CODICE").toInt(), 7);
  // In PostgreSQL, inserting a row with an explicit code does not advance the generator behind the
  // column. The demo load has to move it on, or new rows would get codes already in use. Here the
  // next currency is 7, right after the euro's 6, and the next VAT code is 42.
  EXPECT_EQ(one("INSERT INTO varie.tbAlqIva (TIPO) VALUES ('NUOVO') RETURNING CODICE_IVA").toInt(), 42);
}

}  // namespace
