// The small code tables, banks, towns, the chart of accounts and the analytic
// tables: their columns where the lists read them, the keys that refuse
// duplicates, the defaults new rows get, the demo rows and the pickers' lists.
#include <QStringList>

#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// One table and the columns expected of it. The two column lists are written as words parted by
// blanks: expectTable() compares leading with the start of the table in order, and looks for
// others at any position. Both the test of the first company and the test of the second run over
// the same array of these.
struct TableCase {
  const char* catalog;  // base catalog name; company catalogs get the company's suffix
  const char* table;
  const char* leading;  // the first columns, in this order ("SELECT *" lists show them by position)
  const char* others;   // further columns the lists, editors and other subsystems name
};

// The table name alone is no key: tbBanche stands here twice, under DIZIONARI and XIMPOSTAZ, with
// different columns. A row added here is checked for companies 001 and 002 alike, and an empty
// last field means that only the leading columns are checked.
const TableCase kTables[] = {
    {"VARIE", "tbZone", "CODICE XXX", "PREFIX"},
    {"VARIE", "tbAspMerc", "CODICE_MER TIPO", "XXX"},
    {"VARIE", "tbMateriali", "CODICE XXX", "SPESS PESOSP COSTO DISATT CODCENTRO"},
    {"VARIE", "tbColori", "CODICE XXX", "COSTO DISATT CODCENTRO"},
    {"VARIE", "tbNazioni", "CODICE NAZIONE", ""},
    {"VARIE", "tbProvincie", "CODICE XXX", ""},
    {"VARIE", "tbGrpMrc", "CODICE_MRC TIPO NOTE", "PCPART PCPARTA PCPARTV NOFATMLT PATHH"},
    {"VARIE", "tbSettori", "CODICE XXX", "SOTTOCATEGORIA"},
    {"VARIE", "tbVarianti", "CODICE XXX", "NOTE ORD"},
    {"VARIE", "tbVarianti1", "CODICE XXX", "NOTE ORD"},
    {"VARIE", "tbMarche", "CODICE", "CODICE_MARC MARCA CODICE_CF"},
    {"VARIE", "tbAuto", "CODICE MEZZOTRASP AUTISTA", "XXX"},
    {"VARIE", "tbTipologie", "CODICE TIPANA XXX", ""},
    {"VARIE", "tbTipAll", "CODICE XXX", ""},
    {"VARIE", "tbReparti", "CODICE XXX ALIQCOD", "CODICE_IVA PERC_IND"},
    {"VARIE", "tbStatiLav", "CODICE TIPO XXX", ""},
    {"VARIE", "tbComuni", "CODICE", "COMUNE CAP PROVINCIA REGIONE PREFTEL"},
    {"DIZIONARI", "tbBanche", "SQZ", "BANCA INDIRIZZO CAP CITTA PV ABI CAB SPORTELLO"},
    {"DIZIONARI", "tbBancheXX", "SQZ", "BANCA INDIRIZZO CAP CITTA PV RN SWIFT SPORTELLO ABI CAB"},
    {"XIMPOSTAZ", "tbBanche", "RIFBANCA NOMINATIVO",
     "ABI CAB CIN CC DESCCONTR BIC PRIMOREC ESTRCONTO SALDO1 SALDO6 SALDO12"},
    {"XIMPOSTAZ", "tbMailLoc", "SQZ OGGETTO", "NOTE"},
    {"CONTAB", "tbPConti", "CODCONTO DESCR1 DESCR2", "SQZ RIFBANCA NUOVO"},
    {"CONTAB", "tbXPConti", "CODCONTO DESCR1", "TIPOCONTO TIPOCOSTO SPECIFCOSTO CODCENTROC NUOVO SQZ"},
    {"CONTAB", "tbXCdC", "NUMERO CENTRO", ""},
    {"CONTAB", "tbXCaus", "NUMERO CAUSALE TIPOCAUS", ""},
    {"CONTAB", "tbRegistri", "SQZ", "REGIVA TIPO REGIVA1 REGIVA2 XXX CEE REVCHARGE IVASOSP LIQIVA IVA74TER CONTSEMPL"},
    {"CONTRATTI", "tbCategoria", "CODICE_MRC TIPO", "XXX"},
    {"ANNI", "tbItNatura", "CODICE XXX", ""},
    {"ANNI", "tbItModi", "CODICE XXX", ""},
    {"ANNI", "tbItCondizioni", "CODICE XXX", ""},
    {"ANNI", "tbItNomencl", "CODICE XXX", "SQZ"},
    {"COMMESSE", "tbTipoCh", "CODICE XXX", ""},
    {"COMMESSE", "tbTipoLP", "CODICE XXX", ""},
    {"ARTICOLI", "tbCC", "CODICE DESCRIZION UNITA_MIS1",
     "TIPOLAV1 TIPOLAV10 COSTOL1 COSTOL10 PCPART ANALIT CODCENTROC TIPP NOTE NOTE1 PATHH RETE"},
    {"ARTICOLI", "tbCCSc", "CODICE", "SQZ CODICE_CF SCON_RICAR NOTE"},
    {"ARTICOLI", "tbFas", "CODICE DESCRIZION DATAI DATAF", "DATAC DATAU COSTFISS LOTTOEC NOTE_VARIE PATHH RETE"},
    {"ARTICOLI", "tbFass", "CODICE",
     "SQZ CODICE_CC DESCRIZ_CC UNITA_MIS1 NUMLAV_CC COSTUNIT_CC QUANT_CC QUANT_SETUP ORD FI"},
    {"ARTICOLI", "tbOperat", "CODICE NOMINATIVO REPARTO QUALIFICA",
     "COSTUNIT NOTE CODICERIS MATRICOLA MANDATT PATHH"},
    {"PRODUZ", "tbPianoP", "CODICE DESCRIZION1",
     "DESCRIZION2 DATA DATAULT CODCALEND ELAB1 ELAB2 ELAB3 NOTE OLTIPPRD NUMORDCPNM NUMORDCPNMF NUMORDCPNMN "
     "OFLANCCAR"},
};

// Lowers the names because PostgreSQL folds unquoted names to lower case in its catalogs:
// "CODICE_MER TIPO" becomes codice_mer and tipo. Skipping empty parts makes "" an empty list
// instead of a list with one empty name, which no table could satisfy.
QStringList words(const char* s) { return QString::fromLatin1(s).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Fixture whose connection is opened without naming a catalog, so the statements run on cn write
// the schema before the table, as in contab.tbPConti. The pickers' test opens further connections
// by catalog to use bare names.
class CodeTablesTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    cn = connect();
  }
  void TearDown() override {
    // The connection is closed before the base class tears down, the reverse of SetUp, so this
    // fixture holds no session on the database while it is being cleaned up.
    cn.reset();
    MorvoDbTest::TearDown();
  }
  // The columns of a table in their order; empty when the table does not exist.
  QStringList columnsOf(const QString& schema, const QString& table) {
    // Names are bound as values here, not written as identifiers, so PostgreSQL does not fold them
    // and they must be lowered by hand. Ordering by ordinal_position gives the columns as "SELECT
    // *" shows them, which the check of the leading ones relies on.
    QStringList cols;
    db::Result r = cn->execute(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = $1 AND table_name = $2 "
        "ORDER BY ordinal_position",
        {schema.toLower(), table.toLower()});
    for (int i = 0; i < r.rows(); ++i) cols.append(r.text(i, 0));
    return cols;
  }
  // Must return void, since ASSERT_FALSE leaves the function with a plain return. A missing table
  // therefore ends only this call, and the caller's loop goes on to the next table.
  void expectTable(const TableCase& t, const QString& company) {
    // For company 002 the catalog CONTAB leads to the schema contab002, while a shared one such as
    // VARIE stays varie. The same table list thus serves both kinds.
    const QString schema = schema::SchemaOf(schema::CompanyCatalog(t.catalog, company));
    const QString where = schema + "." + t.table;
    const QStringList cols = columnsOf(schema, t.table);
    ASSERT_FALSE(cols.isEmpty()) << where.toStdString() << " is missing";
    const QStringList leading = words(t.leading);
    // mid() returns fewer names when the table has fewer columns than expected, so a table that is
    // too short fails the comparison and is not read past its end.
    EXPECT_EQ(cols.mid(0, leading.size()), leading) << where.toStdString();
    for (const QString& c : words(t.others)) EXPECT_TRUE(cols.contains(c)) << where.toStdString() << " lacks " << c.toStdString();
  }
  // Held by pointer so that a test can drop the connection and take another one, as the demo tests
  // do around usaDemo().
  std::unique_ptr<db::Connection> cn;
};

// Runs against company 001, which the base fixture's database already has.
TEST_F(CodeTablesTest, EveryTableHasTheColumnsItsReadersName) {
  for (const TableCase& t : kTables) expectTable(t, "001");
}

TEST_F(CodeTablesTest, ASecondCompanyGetsItsOwnTablesAndSharesTheOthers) {
  schema::CreateCompany(*cn, "002");
  // Counts the tables whose catalog changes for company 002. If CompanyCatalog() returned the base
  // name for all of them, expectTable() would look at the first company's tables and pass; a count
  // above zero rules that out.
  int company = 0;
  for (const TableCase& t : kTables) {
    expectTable(t, "002");
    if (schema::CompanyCatalog(t.catalog, "002") != QString(t.catalog)) ++company;
  }
  EXPECT_GT(company, 0);
  // The company's rows stay apart: a row of company 002 is not seen by company 001.
  cn->execute("INSERT INTO contab002.tbPConti (CODCONTO, DESCR1) VALUES ('800100', 'ACQUISTI 002')");
  // Zero holds because this database has no demo rows: the chart of company 001 starts empty, so a
  // row seen here could only be the one written for 002.
  EXPECT_EQ(cn->execute("SELECT count(*) FROM contab.tbPConti").value(0, 0).toInt(), 0);
  // Shared tables are not copied per company.
  EXPECT_TRUE(columnsOf("varie002", "tbZone").isEmpty());
  EXPECT_TRUE(columnsOf("dizionari002", "tbBanche").isEmpty());
}

TEST_F(CodeTablesTest, EachYearStartsWithItsBaseDeliveryNoteBook) {
  schema::CreateYear(*cn, "001", "24");
  schema::CreateCompany(*cn, "002");
  // The companies get different years, 24 for 001 and 25 for 002, so that the last check can tell
  // a year made for one company from a year made for both.
  schema::CreateYear(*cn, "002", "25");
  for (const char* table : {"bolle.tbBol24", "bolle002.tbBol25"}) {
    // A table name cannot be a bound parameter, so it is put into the text with arg(); the names
    // come from the fixed list above.
    db::Result r = cn->execute(QString("SELECT CODICE, TIPO FROM %1 ORDER BY CODICE").arg(table));
    // Row 0 is read right below, so the test stops here when the book is missing. Exactly one row
    // also means that creating the year did not add the book twice.
    ASSERT_EQ(r.rows(), 1) << table;
    EXPECT_EQ(r.value(0, 0).toInt(), 1) << table;
    EXPECT_FALSE(r.text(0, 1).trimmed().isEmpty()) << table;
    // A further book takes the next number.
    EXPECT_EQ(cn->execute(QString("INSERT INTO %1 (TIPO) VALUES ('BOLLETTARIO 2') RETURNING CODICE").arg(table))
                  .value(0, 0)
                  .toInt(),
              2)
        << table;
  }
  // Company 001 was given year 24 alone, and making year 25 for company 002 must not have touched
  // it.
  EXPECT_TRUE(columnsOf("bolle", "tbBol25").isEmpty());
}

// The two rows of a case share the code and differ in the text beside it, so the refusal comes
// from the code and not from a whole row being repeated.
TEST_F(CodeTablesTest, CodesThatMustBeUniqueRefuseASecondRow) {
  struct Case {
    const char* what;
    const char* sql;  // run twice: the second must fail
    // Values bound to $1 and $2. The pair a00001 and A00001 shows that account codes compare
    // without regard to case, so the second is refused as a duplicate.
    QVariantList first, second;
  } cases[] = {
      {"account", "INSERT INTO contab.tbPConti (CODCONTO, DESCR1) VALUES ($1, $2)", {"420001", "BANCA 1"},
       {"420001", "BANCA 2"}},
      {"account, other case", "INSERT INTO contab.tbPConti (CODCONTO, DESCR1) VALUES ($1, $2)", {"a00001", "X"},
       {"A00001", "Y"}},
      {"analytic account", "INSERT INTO contab.tbXPConti (CODCONTO, DESCR1) VALUES ($1, $2)", {"100101", "MATERIE"},
       {"100101", "ALTRO"}},
      {"VAT register number", "INSERT INTO contab.tbRegistri (REGIVA, REGIVA1) VALUES ($1, $2)", {7, "VENDITE"},
       {7, "ACQUISTI"}},
      {"nomenclature code", "INSERT INTO anni.tbItNomencl (CODICE, XXX) VALUES ($1, $2)", {"73269098", "LAVORI"},
       {"73269098", "ALTRI"}},
      {"town code", "INSERT INTO varie.tbComuni (CODICE, COMUNE) VALUES ($1, $2)", {1, "LODI"}, {1, "CODOGNO"}},
      {"bank number", "INSERT INTO ximpostaz.tbBanche (RIFBANCA, NOMINATIVO) VALUES ($1, $2)", {1, "A"}, {1, "B"}},
      {"work centre", "INSERT INTO articoli.tbCC (CODICE, DESCRIZION) VALUES ($1, $2)", {3, "SALDATURA"},
       {3, "PIEGATURA"}},
  };
  for (const Case& c : cases) {
    // The first insert stands outside EXPECT_THROW: if it failed, its exception would end the test
    // as a failure and not pass for the expected refusal. No transaction is open, so the refused
    // statement leaves the connection usable for the next case.
    cn->execute(c.sql, c.first);
    EXPECT_THROW(cn->execute(c.sql, c.second), MorvoError) << c.what;
  }
  // A new nomenclature row keeps the placeholder code until its code is typed:
  // two rows may wait at once.
  cn->execute("INSERT INTO anni.tbItNomencl (XXX) VALUES ('NUOVO')");
  // The uniqueness seen above for 73269098 must therefore leave out the placeholder, or the second
  // new row could not be added until the first had its code.
  EXPECT_NO_THROW(cn->execute("INSERT INTO anni.tbItNomencl (XXX) VALUES ('NUOVO')"));
  // Codes that are no key may repeat: two new banks wait with the codes "XXXXX".
  cn->execute("INSERT INTO dizionari.tbBanche (BANCA, ABI, CAB) VALUES ('NUOVO', 'XXXXX', 'XXXXX')");
  // These rows are told apart by SQZ, which the database numbers; ABI and CAB are ordinary
  // columns.
  EXPECT_NO_THROW(cn->execute("INSERT INTO dizionari.tbBanche (BANCA, ABI, CAB) VALUES ('NUOVO', 'XXXXX', 'XXXXX')"));
}

// Runs on tables without demo rows, so the first key the database hands out is 1. A returned 1 is
// not always a key, though: for tbPConti it is the default of NUOVO.
TEST_F(CodeTablesTest, NewRowsGetTheirKeyAndDefaults) {
  struct Case {
    const char* insert;  // returns the columns to check
    // One value for each column after RETURNING, in the same order. For tbRegistri, 1 is SQZ, "V"
    // is TIPO, and the three zeros are CEE, REVCHARGE and CONTSEMPL.
    QVariantList expected;
  } cases[] = {
      {"INSERT INTO varie.tbColori (XXX) VALUES ('RAL 1013') RETURNING CODICE, DISATT", {1, 0}},
      {"INSERT INTO varie.tbMateriali (XXX) VALUES ('FE') RETURNING CODICE, DISATT", {1, 0}},
      {"INSERT INTO varie.tbVarianti (XXX) VALUES ('ROSSO') RETURNING CODICE, ORD", {1, 0}},
      {"INSERT INTO varie.tbGrpMrc (TIPO) VALUES ('NUOV') RETURNING CODICE_MRC, NOFATMLT", {1, 0}},
      {"INSERT INTO varie.tbAspMerc (TIPO) VALUES ('NUOVO') RETURNING CODICE_MER", {1}},
      {"INSERT INTO contab.tbPConti (CODCONTO) VALUES ('800900') RETURNING NUOVO, RIFBANCA", {1, 0}},
      {"INSERT INTO contab.tbXPConti (CODCONTO) VALUES ('100900') RETURNING NUOVO, CODCENTROC", {1, 0}},
      {"INSERT INTO contab.tbRegistri (REGIVA) VALUES (1) RETURNING SQZ, TIPO, CEE, REVCHARGE, CONTSEMPL",
       {1, "V", 0, 0, 0}},
      {"INSERT INTO anni.tbItNomencl (XXX) VALUES ('NUOVO') RETURNING CODICE", {"00000000"}},
      {"INSERT INTO articoli.tbFass (CODICE, CODICE_CC) VALUES (1, 1) RETURNING SQZ, NUMLAV_CC, FI", {1, 1, 0}},
      {"INSERT INTO articoli.tbOperat (NOMINATIVO) VALUES ('NUOVO') RETURNING CODICE, MANDATT", {1, 0}},
      {"INSERT INTO produz.tbPianoP (DESCRIZION1) VALUES ('MRP') RETURNING CODCALEND, ELAB1, ELAB2, ELAB3, "
       "NUMORDCPNM, OLTIPPRD, OFLANCCAR",
       {1, 0, 0, 0, 0, 0, 0}},
      {"INSERT INTO produz.tbPianif (CODPIAN) VALUES (1) RETURNING CODICE, UNICOLANC, RAGGCODP, INSNOTE, TRACC", {1, 0, 0, 0, 0}},
      {"INSERT INTO produz.tbOrdForn (CODPIAN) VALUES (1) RETURNING SQZ, ELAB, PERFCORR, CARPROD, ESCL", {1, 0, 0, 0, 0}},
      {"INSERT INTO produz.tbTracc1 (CODPIAN, SQZ) VALUES (1, 1) RETURNING SQZ1", {1}},
      {"INSERT INTO produz.tbTracc2 (CODPIAN, SQZ) VALUES (1, 1) RETURNING SQZ1", {1}},
      {"INSERT INTO ximpostaz.tbBanche (PRIMOREC) VALUES (' IB') RETURNING RIFBANCA, PRIMOREC", {1, " IB"}},
  };
  for (const auto& c : cases) {
    db::Result r = cn->execute(c.insert);
    ASSERT_EQ(r.rows(), 1) << c.insert;
    // Both sides are compared as text, so a number, a flag and a letter go through the same check
    // whatever type the column has. Blanks count: " IB" has to come back with its leading one.
    for (int i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(r.value(0, i).toString(), c.expected[i].toString()) << c.insert << " column " << i;
  }
  // Flags hold 0 or 1 only.
  EXPECT_THROW(cn->execute("UPDATE varie.tbColori SET DISATT = 2"), MorvoError);
  // The register number is 2 because 1 was used above and would be refused as a duplicate; the
  // value 5 in CEE is then the reason for the error.
  EXPECT_THROW(cn->execute("INSERT INTO contab.tbRegistri (REGIVA, CEE) VALUES (2, 5)"), MorvoError);
  // An UPDATE checks a constraint on the rows it changes and succeeds on an empty table. This one
  // needs the tbOrdForn row inserted by the cases above, as the one on tbColori needs its own.
  EXPECT_THROW(cn->execute("UPDATE produz.tbOrdForn SET ELAB = 2"), MorvoError);
  // the traceability of proposals and work orders lives with the plan only
  EXPECT_EQ(cn->execute("SELECT count(*) FROM information_schema.tables WHERE lower(table_name) IN ('tbtracc1', 'tbtracc2') "
                        "AND table_schema NOT LIKE 'produz%'")
                .value(0, 0)
                .toInt(),
            0);
  // A VAT register needs its number.
  EXPECT_THROW(cn->execute("INSERT INTO contab.tbRegistri (REGIVA1) VALUES ('SENZA NUMERO')"), MorvoError);
}

TEST_F(CodeTablesTest, DemoRowsLoadAndLeaveTheCountersPastTheirCodes) {
  // The connection is let go before usaDemo() and taken again after it, so that cn works on the
  // database with the demo rows.
  cn.reset();
  usaDemo();
  cn = connect();
  struct Case {
    const char* table;
    const char* key;
    // The text is placed straight after the table name, giving for example INSERT INTO
    // varie.tbZone (XXX) VALUES ('ZONA NUOVA') RETURNING CODICE. The key is left out so that the
    // database's counter has to supply it.
    const char* newRow;  // column list and values of a row without its key
  } cases[] = {
      {"varie.tbZone", "CODICE", "(XXX) VALUES ('ZONA NUOVA')"},
      {"varie.tbAspMerc", "CODICE_MER", "(TIPO) VALUES ('NUOVO')"},
      {"varie.tbMateriali", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"varie.tbColori", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"varie.tbNazioni", "CODICE", "(NAZIONE) VALUES ('PORTOGALLO')"},
      {"varie.tbProvincie", "CODICE", "(XXX) VALUES ('PAVIA')"},
      {"varie.tbGrpMrc", "CODICE_MRC", "(TIPO) VALUES ('NUOV')"},
      {"varie.tbSettori", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"varie.tbVarianti", "CODICE", "(XXX) VALUES ('GIALLO')"},
      {"varie.tbVarianti1", "CODICE", "(XXX) VALUES ('ANODIZZATO')"},
      {"varie.tbMarche", "CODICE", "(MARCA) VALUES ('NUOVA')"},
      {"varie.tbAuto", "CODICE", "(MEZZOTRASP) VALUES ('NUOVO')"},
      {"varie.tbTipologie", "CODICE", "(TIPANA) VALUES ('NUOVO')"},
      {"varie.tbTipAll", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"varie.tbReparti", "CODICE", "(XXX) VALUES ('REPARTO 4')"},
      {"varie.tbStatiLav", "CODICE", "(TIPO) VALUES ('NUOV')"},
      {"varie.tbComuni", "CODICE", "(COMUNE) VALUES ('PAVIA')"},
      {"dizionari.tbBanche", "SQZ", "(BANCA) VALUES ('NUOVO')"},
      {"dizionari.tbBancheXX", "SQZ", "(BANCA) VALUES ('NUOVO')"},
      {"ximpostaz.tbBanche", "RIFBANCA", "(NOMINATIVO) VALUES ('NUOVA BANCA')"},
      {"ximpostaz.tbMailLoc", "SQZ", "(OGGETTO) VALUES ('NUOVO')"},
      {"contab.tbXCdC", "NUMERO", "(CENTRO) VALUES ('NUOVO')"},
      {"contab.tbXCaus", "NUMERO", "(CAUSALE) VALUES ('NUOVA')"},
      {"contab.tbRegistri", "SQZ", "(REGIVA) VALUES (99)"},
      {"contab.tbPConti", "SQZ", "(CODCONTO) VALUES ('800400')"},
      {"contab.tbXPConti", "SQZ", "(CODCONTO) VALUES ('100301')"},
      {"contratti.tbCategoria", "CODICE_MRC", "(TIPO) VALUES ('NUOV')"},
      {"anni.tbItNatura", "CODICE", "(XXX) VALUES ('NUOVA')"},
      {"anni.tbItModi", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"anni.tbItCondizioni", "CODICE", "(XXX) VALUES ('NUOVA')"},
      {"anni.tbItNomencl", "SQZ", "(CODICE) VALUES ('73181590')"},
      {"commesse.tbTipoCh", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"commesse.tbTipoLP", "CODICE", "(XXX) VALUES ('NUOVO')"},
      {"articoli.tbCC", "CODICE", "(DESCRIZION) VALUES ('NUOVO')"},
      {"articoli.tbFas", "CODICE", "(DESCRIZION) VALUES ('NUOVA')"},
      {"articoli.tbFass", "SQZ", "(CODICE, CODICE_CC) VALUES (2, 3)"},
      {"articoli.tbOperat", "CODICE", "(NOMINATIVO) VALUES ('NUOVO')"},
      {"produz.tbPianoP", "CODICE", "(DESCRIZION1) VALUES ('MRP')"},
      {"produz.tbPianif", "CODICE", "(CODPIAN) VALUES (1)"},
      {"produz.tbOrdForn", "SQZ", "(CODPIAN) VALUES (1)"},
      {"produz.tbTracc1", "SQZ1", "(CODPIAN, SQZ) VALUES (1, 1)"},
  };
  // The demo plan: its settings row, twenty proposals of three suppliers with two note
  // lines, and traceability only to proposals and customer orders that exist.
  const auto quanti = [&](const char* sql) { return cn->execute(sql).value(0, 0).toInt(); };
  // The plan is counted before the loop below, which adds rows with CODPIAN 1 to tbPianif,
  // tbOrdForn and tbTracc1. Run afterwards, this count would be 2.
  EXPECT_EQ(quanti("SELECT count(*) FROM produz.tbPianif WHERE CODPIAN = 1"), 1);
  EXPECT_EQ(quanti("SELECT count(*) FROM produz.tbOrdForn WHERE CODPIAN = 1 AND ELAB = 0 AND SQZ <= 20"), 20);
  EXPECT_EQ(quanti("SELECT count(DISTINCT CODICE_CF) FROM produz.tbOrdForn WHERE CODPIAN = 1"), 3);
  // A note line is known by its quantity of zero and its blank code; rtrim also covers a code
  // stored as blanks.
  EXPECT_EQ(quanti("SELECT count(*) FROM produz.tbOrdForn WHERE CODPIAN = 1 AND QUANTITA = 0 AND rtrim(CODICE) = ''"), 2);
  EXPECT_EQ(quanti("SELECT count(*) FROM produz.tbOrdForn WHERE CODPIAN = 1 AND QUANTITA > 0 AND NUMERO = 0"), 0);
  // The left joins keep a trace row whose proposal or order is missing and give NULL on that side,
  // so the count is the number of traces that lead nowhere.
  EXPECT_EQ(quanti("SELECT count(*) FROM produz.tbTracc1 t LEFT JOIN produz.tbOrdForn p ON p.SQZ = t.SQZ "
                   "LEFT JOIN moviment.tbMovOC o ON o.NUMERO_DOC = t.RIFORD WHERE t.CODPIAN = 1 AND (p.SQZ IS NULL OR o.NUMERO_DOC IS NULL)"),
            0);
  // The zero above would also hold for an empty table; this makes sure there were traces to check.
  EXPECT_GT(quanti("SELECT count(*) FROM produz.tbTracc1 WHERE CODPIAN = 1"), 0);
  for (const Case& c : cases) {
    // The highest key is read before the insert. Without rows max() is NULL and is read as 0,
    // which the next line reports as missing demo rows.
    const int before = cn->execute(QString("SELECT count(*), max(%1) FROM %2").arg(c.key, c.table)).value(0, 1).toInt();
    EXPECT_GT(before, 0) << c.table << " has no demo rows";
    db::Result r = cn->execute(QString("INSERT INTO %1 %2 RETURNING %3").arg(c.table, c.newRow, c.key));
    // Rows loaded with their codes written out do not move a PostgreSQL sequence by themselves.
    // Had the counter been left at its start, the new key would be 1 and either collide with a
    // demo row or fall below the maximum.
    EXPECT_GT(r.value(0, 0).toInt(), before) << c.table;
  }
  // A town whose name holds an apostrophe is found by a typed prefix, in any case.
  db::Result town = cn->execute("SELECT CAP, PROVINCIA FROM varie.tbComuni WHERE COMUNE LIKE $1 ORDER BY COMUNE",
                                {"sant'angelo%"});
  // The prefix is passed as a value, so its apostrophe needs no doubling, and it is typed in lower
  // case to show that LIKE ignores case here. Exactly one town may match, as its fields are read
  // from row 0.
  ASSERT_EQ(town.rows(), 1);
  EXPECT_EQ(town.text(0, 0), QString("26866"));
  EXPECT_EQ(town.text(0, 1), QString("LO"));
  // Every bank number of the chart's bank accounts is a bank of the company.
  EXPECT_EQ(cn->execute("SELECT count(*) FROM contab.tbPConti p LEFT JOIN ximpostaz.tbBanche b "
                        "ON b.RIFBANCA = p.RIFBANCA WHERE p.RIFBANCA > 0 AND b.RIFBANCA IS NULL")
                .value(0, 0)
                .toInt(),
            0);
  // The work centres named by materials, colours and phases exist.
  EXPECT_EQ(cn->execute("SELECT count(*) FROM (SELECT CODCENTRO AS c FROM varie.tbMateriali UNION ALL "
                        "SELECT CODCENTRO FROM varie.tbColori UNION ALL SELECT CODICE_CC FROM articoli.tbFass) x "
                        "WHERE x.c <> 0 AND NOT EXISTS (SELECT 1 FROM articoli.tbCC WHERE CODICE = x.c)")
                .value(0, 0)
                .toInt(),
            0);
}

// The lists of the pickers, as they are opened on their catalog, on the demo rows.
TEST_F(CodeTablesTest, ThePickersListsOpenOnTheDemoRows) {
  cn.reset();
  usaDemo();
  cn = connect();
  struct Case {
    const char* catalog;
    const char* sql;
    // Checked by position from the first column on; a list may return more columns than are named
    // here.
    const char* columns;  // the leading columns of the list
    // Exact counts tie the cases to the demo rows: adding a colour with DISATT 0, for instance,
    // changes the count of 3. Lists with LIMIT expect no more than that limit, as the 22 towns do.
    int rows;             // rows expected, -1 for "some"
  } cases[] = {
      {"VARIE", "SELECT * FROM tbGrpMrc ORDER BY TIPO", "codice_mrc tipo note", 6},
      {"VARIE", "SELECT * FROM tbAuto", "codice mezzotrasp autista", 3},
      {"VARIE", "SELECT * FROM tbTipologie ORDER BY TIPANA", "codice tipana xxx", 4},
      {"VARIE", "SELECT * FROM tbColori WHERE DISATT = 0 ORDER BY XXX", "codice xxx", 3},
      {"VARIE", "SELECT * FROM tbVarianti ORDER BY ORD, XXX", "codice xxx", 4},
      {"VARIE", "SELECT * FROM tbVarianti1 ORDER BY ORD, XXX", "codice xxx", 3},
      {"VARIE", "SELECT * FROM tbReparti", "codice xxx aliqcod", 3},
      {"VARIE", "SELECT * FROM tbSettori ORDER BY XXX", "codice xxx", 5},
      {"VARIE", "SELECT * FROM tbSettori WHERE SOTTOCATEGORIA IS NULL OR RTrim(SOTTOCATEGORIA) = '' ORDER BY XXX",
       "codice xxx", 3},
      {"VARIE", "SELECT * FROM tbStatiLav ORDER BY TIPO", "codice tipo xxx", 4},
      {"VARIE", "SELECT CODICE, COMUNE, CAP, PROVINCIA FROM tbComuni ORDER BY COMUNE LIMIT 22",
       "codice comune cap provincia", 22},
      {"DIZIONARI", "SELECT * FROM tbBanche WHERE BANCA LIKE 'intesa%' ORDER BY BANCA, ABI, CAB LIMIT 17", "sqz banca",
       2},
      {"DIZIONARI", "SELECT * FROM tbBancheXX ORDER BY Banca, Abi, Cab LIMIT 17", "sqz banca", 2},
      {"XIMPOSTAZ", "SELECT RIFBANCA, NOMINATIVO FROM tbBanche WHERE length(NOMINATIVO) > 0", "rifbanca nominativo", 2},
      {"XIMPOSTAZ", "SELECT SQZ, OGGETTO FROM tbMailLoc ORDER BY SQZ", "sqz oggetto", 3},
      {"ANNI", "SELECT * FROM tbItNomencl WHERE CODICE LIKE '73%'", "codice xxx", 2},
      {"COMMESSE", "SELECT * FROM tbTipoLP ORDER BY XXX", "codice xxx", 3},
      {"COMMESSE", "SELECT * FROM tbTipoCh ORDER BY XXX", "codice xxx", 4},
      {"ARTICOLI", "SELECT * FROM tbCC ORDER BY DESCRIZION", "codice descrizion unita_mis1", 7},
      {"ARTICOLI", "SELECT * FROM tbOperat ORDER BY Nominativo", "codice nominativo reparto qualifica", 5},
      {"ARTICOLI", "SELECT * FROM tbFas", "codice descrizion datai dataf", 3},
      {"PRODUZ", "SELECT CODICE, DESCRIZION1 FROM tbPianoP ORDER BY CODICE", "codice descrizion1", 2},
      // The sub-accounts: six characters, "999999" and accounts without a description left out.
      {"CONTAB",
       "SELECT CODCONTO, DESCR1, DESCR2 FROM tbPConti WHERE CODCONTO <> '999999' AND length(rtrim(CODCONTO)) = 6 "
       "AND rtrim(DESCR1) <> '' ORDER BY CODCONTO",
       "codconto descr1 descr2", 34},
      {"CONTAB", "SELECT * FROM tbXPConti WHERE length(rtrim(CODCONTO)) > 4 ORDER BY CODCONTO", "codconto descr1", 7},
      {"CONTAB", "SELECT NUMERO, CENTRO FROM tbXCdC", "numero centro", 4},
      {"CONTAB", "SELECT NUMERO, CAUSALE, TIPOCAUS FROM tbXCaus", "numero causale tipocaus", 8},
      {"CONTAB", "SELECT * FROM tbRegistri ORDER BY TIPO", "sqz regiva", 6},
      {"CONTRATTI", "SELECT * FROM tbCategoria ORDER BY TIPO", "codice_mrc tipo", 3},
  };
  for (const Case& c : cases) {
    // A connection on the list's own catalog lets the statement use bare table names. That is how
    // tbBanche opens the bank directory under DIZIONARI and the company's banks under XIMPOSTAZ.
    auto list = connect(c.catalog);
    db::Result r = list->execute(c.sql);
    if (c.rows >= 0)
      EXPECT_EQ(r.rows(), c.rows) << c.sql;
    else
      EXPECT_GT(r.rows(), 0) << c.sql;
    const QStringList cols = words(c.columns);
    // The result gives column names in lower case, also where the statement writes them otherwise,
    // so they are compared with the lowered words.
    for (int i = 0; i < cols.size(); ++i) EXPECT_EQ(r.name(i), cols[i]) << c.sql;
  }
  // The sub-account list is in code order and holds no account of another length.
  auto contab = connect("CONTAB");
  // rtrim takes trailing blanks off before the length is measured, so a shorter code filled up
  // with blanks does not pass for a sub-account.
  db::Result subs = contab->execute(
      "SELECT CODCONTO FROM tbPConti WHERE CODCONTO <> '999999' AND length(rtrim(CODCONTO)) = 6 ORDER BY CODCONTO");
  QStringList codes;
  for (int i = 0; i < subs.rows(); ++i) codes.append(subs.text(i, 0));
  // A copy sorted by Qt serves as the yardstick, so the order given by the database is checked
  // against one worked out apart from it.
  QStringList sorted = codes;
  sorted.sort();
  EXPECT_EQ(codes, sorted);
  EXPECT_FALSE(codes.contains("999999"));
  // An empty list would pass both the order check and the check for 999999; finding a known
  // account shows that rows were really read.
  EXPECT_TRUE(codes.contains("420001"));
  // The description of one account, read by its code passed as a value.
  EXPECT_EQ(contab->execute("SELECT DESCR1 FROM tbPConti WHERE CODCONTO = $1", {"900100"}).text(0, 0),
            QString("VENDITA PRODOTTI FINITI"));
}

}  // namespace
