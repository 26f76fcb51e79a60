#pragma once
// Creation of the installation's catalogs. Each database file of the system is a
// schema of one PostgreSQL database; its tables are defined in the folder
// sql/<catalog>/: <subject>.sql for the catalog's tables, <subject>.anno.sql for
// yearly tables with {AA} where the year suffix goes, <subject>.deposito.sql for
// warehouse tables with {DEP} (empty for the first warehouse, its number from the
// second on), written with IF NOT EXISTS because the set-up runs them again for
// every warehouse. Files run in name order. The business documents share one
// layout, the tables morvo.layout_tbMov / morvo.layout_tbMovv (sql/morvo/), from
// which each kind is made with CREATE TABLE ... (LIKE ... INCLUDING ALL).
#include <QString>
#include <QStringList>

namespace morvo::db {
class Connection;
}

namespace morvo::schema {

// The roles of an installation: the program signs in as the first, which owns the
// business catalogs and is no superuser; the user query dialog reads as the second,
// which can only read them (and not the users' password hashes).
inline const QString kRuoloProgramma = QStringLiteral("morvo_app");
inline const QString kRuoloQuery = QStringLiteral("morvo_query");
// Creates the two roles (when missing) and their rights on the current database;
// run by a superuser.
void CreateRoles(db::Connection& cn);
// Takes temporary tables and advisory locks from the query role (and from PUBLIC,
// through which every role has them), leaving them to the program's role; run by a
// superuser, on a new database made from a template too (a database's own rights
// are not copied).
void LimitQueryRole(db::Connection& cn);
// Gives the query role read access to every catalog the program's role owns.
void GrantQueryRole(db::Connection& cn);
// Tells the name checks of the database layer which catalogs and tables exist
// (table families with their year or warehouse suffix), from the definitions.
void RegisterNames();

// The shared catalogs (DITTE, DIZIONARI, VARIE, DOCTRANSF) and a company's catalogs.
const QStringList& SharedCatalogs();
const QStringList& CompanyCatalogs();
// The catalogs that have yearly tables.
QStringList YearCatalogs();
QStringList WarehouseCatalogs();

// The catalog name of a company: "ARTICOLI" for 001, "ARTICOLI002" for 002.
QString CompanyCatalog(const QString& base, const QString& company);
// The schema of a catalog name.
QString SchemaOf(const QString& catalog);

// The shared functions, types and table layouts (sql/base.sql, then the folder
// sql/morvo/ in the schema morvo); run once per database.
void CreateBase(db::Connection& cn);
// The shared catalogs with their tables and the dictionary seed.
void CreateShared(db::Connection& cn);
// A company's catalogs (company "001", "002" ...), each with its tables, and the
// tables of its warehouses.
void CreateCompany(db::Connection& cn, const QString& company);
// The yearly tables of a company for a two-digit year suffix.
void CreateYear(db::Connection& cn, const QString& company, const QString& annoSfx);
// The tables of a company's warehouse (1 for the first); a table that exists is
// left as it is.
void CreateWarehouse(db::Connection& cn, const QString& company, int warehouse);
// The tables of every warehouse in the company's tbDepositi (ARTICOLI catalog):
// every warehouse row must have its counter and stock tables.
void CreateWarehousesOf(db::Connection& cn, const QString& company);
// The yearly tables of every working year in the company's tbAnni (ANNI catalog)
// that has none yet.
void CreateYearsOf(db::Connection& cn, const QString& company);
// Base, shared catalogs and company 001: a new installation.
void CreateInstallation(db::Connection& cn);

// Loads the demo rows (schema/demo/*.sql, in file-name order): the master data, code
// tables and settings of the demo, and the records that move nothing. After each file
// the warehouses and working years it added get their tables, so a later file can fill
// them. The demo's documents are made afterwards by the program (demo/engine/).
void LoadDemoData(db::Connection& cn);
// The demo rows that name the documents the program made (schema/demo/dopo/*.sql: their
// attachments, a job order's sundry costs), loaded once they are there.
void LoadDemoDataAfterDocuments(db::Connection& cn);
// The demo installation's catalogs and rows: the installation, company 002, the demo rows.
void CreateDemo(db::Connection& cn);

// Loads the dictionary seed into the DIZIONARI catalog: the messages
// (schema/seed/messages.tsv), the captions of the main window's menus and tools
// (menu.tsv into tbMenu) and the tool-tips of its buttons (toolbar.tsv into tbToolbar).
void LoadDictionarySeed(db::Connection& cn);
// The seed's message numbers (tests check the code's numbers against it).
QList<int> SeedMessageNumbers();

// One row of menu.tsv or toolbar.tsv: the tool with identifier `id` in the band
// `menu`, for the caller's group `sw`, and its Italian, English, Spanish and Arabic texts.
struct SeedMenuRow {
  QString menu;
  int id = 0;
  int sw = 1;
  QStringList texts;
};
QList<SeedMenuRow> SeedMenuRows();
QList<SeedMenuRow> SeedToolbarRows();

// The tables of a further delivery-note book (2, 3 ...) of a year, from the book
// template of the BOLLE catalog: their names, and their creation on `cn`, a
// connection of the company's BOLLE catalog (inside the caller's transaction).
QStringList BookTables(const QString& annoSfx, long book);
void CreateBook(db::Connection& cn, const QString& annoSfx, long book);

// True when a catalog (schema) exists.
bool CatalogExists(db::Connection& cn, const QString& catalog);

}  // namespace morvo::schema
