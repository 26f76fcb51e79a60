#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace morvo::schema {
namespace {

QString resource(const QString& name) {
  QFile f(QStringLiteral(":/schema/") + name);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// The scripts of a catalog's folder sql/<catalog>/ of one kind, in file-name order:
// "" the catalog's tables, "anno" its yearly tables, "deposito" its warehouse tables.
QStringList scripts(const QString& catalog, const QString& kind) {
  const QString dir = QStringLiteral(":/schema/sql/") + catalog.toLower();
  QStringList out;
  for (const QString& f : QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    const QStringList parts = f.split(QLatin1Char('.'));
    const QString k = parts.size() == 3 ? parts[1] : QString();
    if (k == kind) out.append(resource(QStringLiteral("sql/%1/%2").arg(catalog.toLower(), f)));
  }
  return out;
}

void checkCompany(const QString& company) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{3}$"));
  if (!re.match(company).hasMatch())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Schema"), QStringLiteral("Invalid company code '%1'").arg(company));
}

// What a superuser creates is created as the program's role, so that the program,
// which signs in with that role, owns its catalogs and can create the yearly tables.
QString asProgram(db::Connection& cn) {
  const db::Result r = cn.execute(QStringLiteral(
      "SELECT (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) "
      "AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $1)"),
      {kRuoloProgramma});
  return r.value(0, 0).toBool() ? QStringLiteral("SET ROLE %1;\n").arg(kRuoloProgramma) : QString();
}

// Runs a script inside one schema: its unqualified names are created there. The
// warehouse templates run again for every warehouse, so the notices of what
// already exists are kept quiet.
// The connection's search path is put back as it was, not reset: a pooled connection
// may work in another catalog than the one it was opened for (Connection::UseCatalog).
void runIn(db::Connection& cn, const QString& schema, const QString& script) {
  const QString s = db::CheckedCatalog(schema);
  const QString path = cn.execute(QStringLiteral("SELECT current_setting('search_path')")).text(0, 0);
  const auto putBack = [&] { cn.execute(QStringLiteral("SELECT set_config('search_path', $1, false)"), {path}); };
  try {
    cn.executeScript(QStringLiteral("SET client_min_messages = warning;\n%3CREATE SCHEMA IF NOT EXISTS %1;\n"
                                    "SET search_path = %1, morvo, public;\n%2\n"
                                    "RESET ROLE;\nRESET client_min_messages;")
                         .arg(s, script, asProgram(cn)));
  } catch (const MorvoError&) {
    if (!cn.inTransaction()) {
      try {
        putBack();
      } catch (const MorvoError&) {
        // The script's own error is the one to report.
      }
    }
    throw;
  }
  putBack();
}

void createCatalog(db::Connection& cn, const QString& base, const QString& company) {
  const QString schema = SchemaOf(CompanyCatalog(base, company));
  runIn(cn, schema, scripts(base, QString()).join(QLatin1Char('\n')));
}

}  // namespace

const QStringList& SharedCatalogs() {
  static const QStringList l{QStringLiteral("DITTE"), QStringLiteral("DIZIONARI"), QStringLiteral("VARIE"),
                             QStringLiteral("DOCTRANSF")};
  return l;
}

const QStringList& CompanyCatalogs() {
  static const QStringList l{QStringLiteral("ARTICOLI"), QStringLiteral("MOVIMENT"), QStringLiteral("BOLLE"),
                             QStringLiteral("FATTURE"),  QStringLiteral("COMMESSE"), QStringLiteral("PRODUZ"),
                             QStringLiteral("CLIENTI"),  QStringLiteral("ANNI"),     QStringLiteral("CONTAB"),
                             QStringLiteral("CONTABPN"), QStringLiteral("CONTRATTI"), QStringLiteral("XIMPOSTAZ")};
  return l;
}

QStringList YearCatalogs() {
  QStringList l;
  for (const QString& c : CompanyCatalogs())
    if (!scripts(c, QStringLiteral("anno")).isEmpty()) l.append(c);
  return l;
}

QStringList WarehouseCatalogs() {
  QStringList l;
  for (const QString& c : CompanyCatalogs())
    if (!scripts(c, QStringLiteral("deposito")).isEmpty()) l.append(c);
  return l;
}

QString CompanyCatalog(const QString& base, const QString& company) {
  if (company.isEmpty() || company == QLatin1String("001") || SharedCatalogs().contains(base.toUpper()))
    return base.toUpper();
  return base.toUpper() + company;
}

QString SchemaOf(const QString& catalog) { return db::CheckedCatalog(catalog); }

void CreateRoles(db::Connection& cn) {
  // Roles belong to the whole server: created once, kept when they exist.
  cn.executeScript(QStringLiteral(
      "DO $$ BEGIN\n"
      "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN\n"
      "    CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT;\n"
      "  END IF;\n"
      "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%2') THEN\n"
      "    CREATE ROLE %2 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT;\n"
      "  END IF;\n"
      "END $$;\n"
      "DO $$ BEGIN\n"
      "  EXECUTE format('GRANT CONNECT, CREATE, TEMPORARY ON DATABASE %I TO %1', current_database());\n"
      "  EXECUTE format('GRANT CONNECT ON DATABASE %I TO %2', current_database());\n"
      "END $$;\n"
      // Tables the program creates later (a new year, a new warehouse, a new
      // company) can be read by the query role from the start.
      "ALTER DEFAULT PRIVILEGES FOR ROLE %1 GRANT USAGE ON SCHEMAS TO %2;\n"
      "ALTER DEFAULT PRIVILEGES FOR ROLE %1 GRANT SELECT ON TABLES TO %2;\n")
                       .arg(kRuoloProgramma, kRuoloQuery));
  LimitQueryRole(cn);
}

void LimitQueryRole(db::Connection& cn) {
  // The query role only reads. Temporary tables and advisory locks are everyone's
  // by default (PUBLIC): taken from PUBLIC and given back to the program's role,
  // so that a typed query can neither fill the server with tables nor hold the keys
  // the windows take as record locks. The functions' rights live in the database,
  // and its clones keep them; a database's own rights are set again on each.
  cn.executeScript(QStringLiteral(
      "DO $$ DECLARE f regprocedure; BEGIN\n"
      "  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC, %2', current_database());\n"
      "  EXECUTE format('GRANT TEMPORARY ON DATABASE %I TO %1', current_database());\n"
      "  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p WHERE p.pronamespace = 'pg_catalog'::regnamespace\n"
      "           AND p.proname LIKE 'pg\\_%advisory\\_%' LOOP\n"
      "    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC, %2', f);\n"
      "    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %1', f);\n"
      "  END LOOP;\n"
      "END $$;\n")
                       .arg(kRuoloProgramma, kRuoloQuery));
}

void GrantQueryRole(db::Connection& cn) {
  // What exists already: every business schema readable, nothing else; the users'
  // password hashes not even that.
  cn.executeScript(QStringLiteral(
      "DO $$ DECLARE s text; BEGIN\n"
      "  FOR s IN SELECT nspname FROM pg_namespace WHERE nspowner = (SELECT oid FROM pg_roles WHERE rolname = '%1') LOOP\n"
      "    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %2', s);\n"
      "    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %2', s);\n"
      "  END LOOP;\n"
      "  IF to_regclass('ditte.tbutenti') IS NOT NULL THEN\n"
      "    REVOKE SELECT ON ditte.tbutenti FROM %2;\n"
      "    EXECUTE (SELECT format('GRANT SELECT (%s) ON ditte.tbutenti TO %2', string_agg(quote_ident(attname), ', '))\n"
      "             FROM pg_attribute WHERE attrelid = 'ditte.tbutenti'::regclass AND attnum > 0 AND NOT attisdropped\n"
      "             AND attname <> 'pswhash');\n"
      "  END IF;\n"
      "END $$;\n")
                       .arg(kRuoloProgramma, kRuoloQuery));
}

void CreateBase(db::Connection& cn) {
  const QString role = asProgram(cn);
  if (!role.isEmpty()) {
    // The extensions are the superuser's to create; the rest is the program's.
    cn.executeScript(QStringLiteral("SET client_min_messages = warning; CREATE EXTENSION IF NOT EXISTS citext SCHEMA public; "
                                    "CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public; RESET client_min_messages;"));
  }
  cn.executeScript(role + resource(QStringLiteral("sql/base.sql")) + QStringLiteral("\nRESET ROLE;"));
  runIn(cn, QStringLiteral("morvo"), scripts(QStringLiteral("MORVO"), QString()).join(QLatin1Char('\n')));
}

void CreateShared(db::Connection& cn) {
  for (const QString& c : SharedCatalogs()) runIn(cn, SchemaOf(c), scripts(c, QString()).join(QLatin1Char('\n')));
  LoadDictionarySeed(cn);
}

void CreateCompany(db::Connection& cn, const QString& company) {
  checkCompany(company);
  for (const QString& c : CompanyCatalogs()) createCatalog(cn, c, company);
  if (WarehouseCatalogs().isEmpty()) return;
  CreateWarehouse(cn, company, 1);
  CreateWarehousesOf(cn, company);
}

void CreateYear(db::Connection& cn, const QString& company, const QString& annoSfx) {
  checkCompany(company);
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  if (!re.match(annoSfx).hasMatch())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Schema"), QStringLiteral("Invalid year suffix '%1'").arg(annoSfx));
  for (const QString& c : YearCatalogs()) {
    QString script = scripts(c, QStringLiteral("anno")).join(QLatin1Char('\n'));
    runIn(cn, SchemaOf(CompanyCatalog(c, company)), script.replace(QStringLiteral("{AA}"), annoSfx));
  }
}

void CreateWarehouse(db::Connection& cn, const QString& company, int warehouse) {
  checkCompany(company);
  if (warehouse < 1 || warehouse > 999)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Schema"), QStringLiteral("Invalid warehouse %1").arg(warehouse));
  const QString dep = warehouse == 1 ? QString() : QString::number(warehouse);
  for (const QString& c : WarehouseCatalogs()) {
    QString script = scripts(c, QStringLiteral("deposito")).join(QLatin1Char('\n'));
    runIn(cn, SchemaOf(CompanyCatalog(c, company)), script.replace(QStringLiteral("{DEP}"), dep));
  }
}

void CreateWarehousesOf(db::Connection& cn, const QString& company) {
  checkCompany(company);
  const QString table = SchemaOf(CompanyCatalog(QStringLiteral("ARTICOLI"), company)) + QStringLiteral(".tbDepositi");
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM %1 ORDER BY CODICE").arg(table));
  for (int i = 0; i < r.rows(); ++i) CreateWarehouse(cn, company, r.value(i, 0).toInt());
}

void CreateYearsOf(db::Connection& cn, const QString& company) {
  checkCompany(company);
  const QStringList catalogs = YearCatalogs();
  if (catalogs.isEmpty()) return;
  // A year has its tables when the first table of the first yearly family exists.
  static const QRegularExpression first(QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\{AA\\}"),
                                        QRegularExpression::CaseInsensitiveOption);
  const auto m = first.match(scripts(catalogs.first(), QStringLiteral("anno")).join(QLatin1Char('\n')));
  if (!m.hasMatch()) return;
  const QString probe = SchemaOf(CompanyCatalog(catalogs.first(), company)) + QLatin1Char('.') + m.captured(1).toLower();
  const QString years = SchemaOf(CompanyCatalog(QStringLiteral("ANNI"), company)) + QStringLiteral(".tbAnni");
  const db::Result r = cn.execute(QStringLiteral("SELECT ANNO FROM %1 ORDER BY ANNO").arg(years));
  for (int i = 0; i < r.rows(); ++i) {
    const QString sfx = QStringLiteral("%1").arg(r.value(i, 0).toInt() % 100, 2, 10, QLatin1Char('0'));
    if (cn.execute(QStringLiteral("SELECT to_regclass($1) IS NULL"), {probe + sfx}).value(0, 0).toBool())
      CreateYear(cn, company, sfx);
  }
}

void CreateInstallation(db::Connection& cn) {
  if (cn.execute(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).value(0, 0).toBool())
    CreateRoles(cn);
  CreateBase(cn);
  CreateShared(cn);
  CreateCompany(cn, QStringLiteral("001"));
  GrantQueryRole(cn);
}

namespace {
// The companies of the database: those whose ARTICOLI catalog exists.
QStringList companiesWithArticles(db::Connection& cn) {
  QStringList l;
  const db::Result r = cn.execute(QStringLiteral(
      "SELECT nspname FROM pg_namespace WHERE nspname ~ '^articoli([0-9]{3})?$' ORDER BY nspname"));
  for (int i = 0; i < r.rows(); ++i) {
    const QString code = r.text(i, 0).mid(8);
    l.append(code.isEmpty() ? QStringLiteral("001") : code);
  }
  return l;
}
// The delivery-note books a year's tbBol lists beyond the base book, made where their
// tables are missing, each in the company's BOLLE catalog.
void CreateBooksOf(db::Connection& cn, const QString& company) {
  const QString bolle = SchemaOf(CompanyCatalog(QStringLiteral("BOLLE"), company));
  const db::Result anni = cn.execute(
      QStringLiteral("SELECT substr(relname, 6) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE n.nspname = $1 AND c.relkind = 'r' AND relname ~ '^tbbol[0-9]{2}$' ORDER BY 1"),
      {bolle});
  for (int a = 0; a < anni.rows(); ++a) {
    const QString sfx = anni.text(a, 0);
    const db::Result libri = cn.execute(QStringLiteral("SELECT CODICE FROM %1.tbbol%2 WHERE CODICE > 1 ORDER BY CODICE").arg(bolle, sfx));
    for (int i = 0; i < libri.rows(); ++i) {
      const long libro = long(libri.value(i, 0).toLongLong());
      if (!cn.execute(QStringLiteral("SELECT to_regclass($1) IS NULL"), {QStringLiteral("%1.tbmov%2%3").arg(bolle).arg(libro).arg(sfx)})
               .value(0, 0)
               .toBool())
        continue;
      const QString prima = cn.execute(QStringLiteral("SELECT current_setting('search_path')")).text(0, 0);
      cn.execute(QStringLiteral("SELECT set_config('search_path', $1, false)"), {bolle + QStringLiteral(", morvo, public")});
      // Created as the program's role, as the rest of the catalog: the program writes them.
      const QString ruolo = asProgram(cn);
      if (!ruolo.isEmpty()) cn.executeScript(ruolo);
      CreateBook(cn, sfx, libro);
      if (!ruolo.isEmpty()) cn.execute(QStringLiteral("RESET ROLE"));
      cn.execute(QStringLiteral("SELECT set_config('search_path', $1, false)"), {prima});
    }
  }
}

}  // namespace

void LoadDemoData(db::Connection& cn) {
  const QStringList files = QDir(QStringLiteral(":/schema/demo")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  for (const QString& f : files) {
    cn.executeScript(resource(QStringLiteral("demo/") + f));
    for (const QString& company : companiesWithArticles(cn)) {
      CreateWarehousesOf(cn, company);
      CreateYearsOf(cn, company);
      CreateBooksOf(cn, company);
    }
  }
}

void LoadDemoDataAfterDocuments(db::Connection& cn) {
  const QStringList files = QDir(QStringLiteral(":/schema/demo/dopo")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  for (const QString& f : files) cn.executeScript(resource(QStringLiteral("demo/dopo/") + f));
}

void CreateDemo(db::Connection& cn) {
  CreateInstallation(cn);
  CreateCompany(cn, QStringLiteral("002"));
  LoadDemoData(cn);
  GrantQueryRole(cn);
}

void RegisterNames() {
  static bool done = false;
  if (done) return;
  done = true;
  QList<db::NameFamily> catalogs{{QStringLiteral("morvo")}, {QStringLiteral("public")}};
  for (const QString& c : SharedCatalogs()) catalogs.append({c.toLower()});
  for (const QString& c : CompanyCatalogs()) catalogs.append({c.toLower(), db::NameSuffix::Company});
  db::RegisterCatalogFamilies(catalogs);
  // Every table the definitions create, with its family's suffix: the build lists
  // them (schema/tools/NomiTabelle.cpp), so the start reads no script for them.
  static const struct {
    const char* name;
    int suffixes;
  } kTabelle[] = {
#include "NomiTabelle.inc"
  };
  QList<db::NameFamily> families;
  families.reserve(int(std::size(kTabelle)));
  for (const auto& t : kTabelle) families.append({QString::fromLatin1(t.name), t.suffixes});
  db::RegisterTableFamilies(families);
}

namespace {
struct SeedRow {
  int number;
  QStringList texts;
};

QList<SeedRow> seedRows() {
  QList<SeedRow> rows;
  const QString text = resource(QStringLiteral("seed/messages.tsv"));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    QStringList f = line.split(QLatin1Char('\t'));
    bool ok = false;
    const int n = f.value(0).toInt(&ok);
    if (!ok) continue;
    f.removeFirst();
    while (f.size() < 4) f.append(QString());
    rows.append({n, f.mid(0, 4)});
  }
  return rows;
}

// The rows of a seed of menu texts (menu.tsv captions, toolbar.tsv tool-tips): band,
// tool identifier, SW and the four texts. A malformed row stops the load: a seed
// that loads half is worse than one that does not load.
QList<SeedMenuRow> menuRows(const QString& file) {
  QList<SeedMenuRow> rows;
  const QString text = resource(QStringLiteral("seed/") + file);
  int lineNo = 0;
  for (QString line : text.split(QLatin1Char('\n'))) {
    ++lineNo;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    bool okId = false, okSw = false;
    SeedMenuRow r;
    r.menu = f.value(0);
    r.id = f.value(1).toInt(&okId);
    r.sw = f.value(2).toInt(&okSw);
    if (f.size() != 7 || r.menu.trimmed().isEmpty() || !okId || !okSw)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Schema"),
                       QStringLiteral("seed/%1, line %2: band, identifier, SW and four texts expected").arg(file).arg(lineNo));
    r.texts = f.mid(3, 4);
    rows.append(r);
  }
  return rows;
}

void loadMenuSeed(db::Connection& cn, const QString& table, const QString& file) {
  for (const SeedMenuRow& r : menuRows(file)) {
    QVariantList p{r.menu, r.id, r.sw};
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE MENU = $1 AND ID = $2 AND SW = $3").arg(table), p);
    for (const QString& t : r.texts) p.append(t.isEmpty() ? QVariant() : QVariant(t));
    cn.execute(QStringLiteral("INSERT INTO %1 (MENU, ID, SW, STRINGA1, STRINGA2, STRINGA3, STRINGA4) "
                              "VALUES ($1, $2, $3, $4, $5, $6, $7)").arg(table), p);
  }
}
}  // namespace

void LoadDictionarySeed(db::Connection& cn) {
  db::Transaction tx(cn);
  {
    for (const SeedRow& r : seedRows()) {
      QString table = QStringLiteral("dizionari.tbMessage");
      int n = r.number;
      if (n >= 20000) {
        table = QStringLiteral("dizionari.tbMenu");
        n -= 20000;
      } else if (n >= 10000) {
        table = QStringLiteral("dizionari.tbMessageStmp");
        n -= 10000;
      }
      QVariantList p{n};
      for (const QString& t : r.texts) p.append(t.isEmpty() ? QVariant() : QVariant(t));
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(table), {n});
      cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4) "
                                "VALUES ($1, $2, $3, $4, $5)").arg(table), p);
    }
    loadMenuSeed(cn, QStringLiteral("dizionari.tbMenu"), QStringLiteral("menu.tsv"));
    loadMenuSeed(cn, QStringLiteral("dizionari.tbToolbar"), QStringLiteral("toolbar.tsv"));
    tx.commit();
  }
}

QList<SeedMenuRow> SeedMenuRows() { return menuRows(QStringLiteral("menu.tsv")); }
QList<SeedMenuRow> SeedToolbarRows() { return menuRows(QStringLiteral("toolbar.tsv")); }

QList<int> SeedMessageNumbers() {
  QList<int> l;
  for (const SeedRow& r : seedRows()) l.append(r.number);
  return l;
}

namespace {
QString bookScript(const QString& annoSfx, long book) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  if (!re.match(annoSfx).hasMatch() || book < 2)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Schema"),
                     QStringLiteral("Invalid book %1 of year '%2'").arg(book).arg(annoSfx));
  QString script = scripts(QStringLiteral("BOLLE"), QStringLiteral("libro")).join(QLatin1Char('\n'));
  return script.replace(QStringLiteral("{LIB}"), QString::number(book)).replace(QStringLiteral("{AA}"), annoSfx);
}
}  // namespace

QStringList BookTables(const QString& annoSfx, long book) {
  static const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
  QStringList names;
  auto it = create.globalMatch(bookScript(annoSfx, book));
  while (it.hasNext()) names.append(it.next().captured(1));
  return names;
}

void CreateBook(db::Connection& cn, const QString& annoSfx, long book) {
  // Unqualified, the names are those of the connection's own catalog, first on its path.
  cn.executeScript(bookScript(annoSfx, book));
}

bool CatalogExists(db::Connection& cn, const QString& catalog) {
  return cn.execute(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = $1"), {catalog.toLower()}).rows() > 0;
}

}  // namespace morvo::schema
