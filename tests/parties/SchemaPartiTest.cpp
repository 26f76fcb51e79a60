// The party tables as the picker and the copies read them: every column, key and
// default, the other-sites, payment and cause tables, and the demo rows they need.
#include <gtest/gtest.h>

#include "tests/parties/PartiesTest.h"

using namespace morvo;

namespace {

// Reads the table definitions from the database itself, so a column dropped or renamed in the
// schema fails here by name instead of inside a window that reads it.
class SchemaPartiTest : public test::PartiesTest {
 protected:
  // Table and column are lowered because PostgreSQL folds unquoted names to lower case while
  // information_schema compares the text exactly: tbClienti and CODICE_AG are looked up as
  // tbclienti and codice_ag. The schema name is passed as given, so callers must write it in lower
  // case.
  bool has(const QString& schemaName, const QString& table, const QString& column) const {
    return scalar("SELECT count(*) FROM information_schema.columns WHERE table_schema = $1 AND table_name = $2 AND column_name = $3",
                  {schemaName, table.toLower(), column.toLower()}) == 1;
  }
};

TEST_F(SchemaPartiTest, CustomersAndSuppliersCarryEveryColumnTheyAreReadBy) {
  // Columns that customers and suppliers must both have; a column of one table only belongs in the
  // lists further down, which also check that the other table lacks it.
  const QStringList both{
      "CODICE", "NOMINATIVO", "NOMINATIVOO", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA", "TELEFONO", "TELEFONOO", "FAX",
      "FAXX", "PERS_RIF", "NOMINATIVO1", "NOMINATIVO11", "INDIRIZZO1", "CAP1", "LOCALITA1", "PROVINCIA1", "TELEFONO1",
      "FAX1", "PERS_RIF1", "TIPOSEDE", "CODICEPLUS", "PART_IVA", "COD_FISC", "ISO", "NAZIONE", "PRIVATO", "ESTERO", "CEE",
      "ISO1", "PROVINTRA", "SOSP_CF", "FIDO", "TOTINSOL", "NUMINSOL", "CODICE_PAG", "VAR2", "VAR22", "BANCAINC", "INCASSO",
      "BOLLI", "VIRT_CHECK", "VARIE", "RBCUMUL", "MESERIBA", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND", "FORZALIQ",
      "VALUTA", "LINGUART", "PREZZ_LIST", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "RICARSCON", "ZONA", "SETTORE",
      "TIPANA", "CODICE_MRC", "GRUPPO_MRC", "CODICE_CAUS", "GESTPART", "PCPART", "RITENUTA", "CODCAUSRIT", "PREFATTURA",
      "AUTOFATT", "TIPODOC", "RESA", "PORTO", "TRASPMEZZ", "SPEDIZIONE", "GARANZIA", "VAR1", "ANNOTAZ", "NOTE_VARIE",
      "COSTOORA", "COSTOTRASF", "OREMINFATT", "SOGGCONAI", "ESENCONAI", "CODVETT", "VETTORE1", "VETTORE2", "VETTORE3"};
  for (const QString& c : both) {
    // The name is streamed so that a failure says which column is missing, as the line is the same
    // for the whole list.
    EXPECT_TRUE(has("clienti", "tbClienti", c)) << c.toStdString();
    EXPECT_TRUE(has("clienti", "tbFornitori", c)) << c.toStdString();
  }
  for (const char* c : {"ULTVEND", "CODICE_AG", "CODICE_AG1"}) {
    EXPECT_TRUE(has("clienti", "tbClienti", c)) << c;
    EXPECT_FALSE(has("clienti", "tbFornitori", c)) << c;
  }
  for (const char* c : {"VETTORE", "VETTSPFIS", "VETTSPPER", "ALBO"}) {
    EXPECT_TRUE(has("clienti", "tbFornitori", c)) << c;
    EXPECT_FALSE(has("clienti", "tbClienti", c)) << c;
  }
  // Agents carry their code as CODICE_AG, the field the picker's first column has for kind A.
  for (const char* c : {"CODICE_AG", "NOMINATIVO", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA", "CODICEPLUS"})
    EXPECT_TRUE(has("clienti", "tbAgenti", c)) << c;
  for (const char* c : {"CODICE", "SQZ", "EMAIL", "SENDFATMAIL"}) EXPECT_TRUE(has("clienti", "tbEmailC", c)) << c;
}

TEST_F(SchemaPartiTest, KeysAndDefaultsOfANewParty) {
  // Codes are given by each table on its own: a customer and a supplier may share one.
  const int c = scalar("INSERT INTO clienti.tbClienti (NOMINATIVO) VALUES ('NUOVO') RETURNING CODICE");
  // The supplier takes the very code the customer has just been given; a uniqueness shared by both
  // tables would make this insert fail.
  exec("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES ($1, 'ALTRO')", {c});
  const db::Result r = cn->execute("SELECT SOSP_CF, PRIVATO, ESTERO, RBCUMUL, VIRT_CHECK, RICARSCON, GESTPART, FIDO FROM clienti.tbClienti WHERE CODICE = $1", {c});
  // Columns 0 to 6 of the select are the flags and must read 0 though the insert named only
  // NOMINATIVO; FIDO, column 7, must stay null, since a limit of 0 is not the same as none.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.value(0, i).toInt(), 0) << i;
  EXPECT_TRUE(r.isNull(0, 7));  // no credit limit
  EXPECT_EQ(value("SELECT VETTORE FROM clienti.tbFornitori WHERE CODICE = $1", {c}).toInt(), 0);
  // The same code twice within the customers must be refused by the key.
  EXPECT_ANY_THROW(exec("INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO) VALUES ($1, 'DOPPIO')", {c}));
  // Names compare without regard to case.
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbClienti WHERE NOMINATIVO = 'nuovo'"), 1);
}

TEST_F(SchemaPartiTest, OtherSitesPaymentsAndCausesHaveTheirTables) {
  for (const char* t : {"tbSediC", "tbSediF"})
    for (const char* c : {"CODICE", "SQZ", "NOMINATIVO", "NOMINATIVOO", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA",
                          "CODICEPLUS", "TELEFONO", "FAX", "PERS_RIF", "CODICE_AG"})
      EXPECT_TRUE(has("clienti", t, c)) << t << " " << c;
  const int s1 = scalar("INSERT INTO clienti.tbSediC (CODICE, NOMINATIVO) VALUES (1, 'A') RETURNING SQZ");
  const int s2 = scalar("INSERT INTO clienti.tbSediC (CODICE, NOMINATIVO) VALUES (2, 'B') RETURNING SQZ");
  // The rows belong to customers 1 and 2, and the second still gets the greater SQZ: the number
  // runs on through the table and does not start again for each CODICE.
  EXPECT_GT(s2, s1);
  for (const char* c : {"CODICE_PAG", "TIPO", "NUMERO_RATE", "SPESE", "TP", "PCPART", "INIZIO_SCAD", "INTERVALLO"})
    EXPECT_TRUE(has("varie", "tbPagam", c)) << c;
  for (const char* c : {"CODICE_CAUS", "DESC_CAUS", "TIPOLOGIA", "CLIENT_FORN", "CNT", "CAUSVEND", "INVENTARIO", "TIPODOC", "NOTE"})
    EXPECT_TRUE(has("varie", "tbCausaliMg", c)) << c;
  // Every document kind has the head fields the copy writes.
  for (const auto& [schemaName, table] : {std::pair{"moviment", "tbMovOC"}, std::pair{"moviment", "tbMov24"},
                                          std::pair{"bolle", "tbMovCar24"}, std::pair{"fatture", "tbMovFV24"}})
    for (const char* c : {"NAZIONE", "ZONA", "TIPOCAUSRIT", "SPEDIZVETT", "SEDEAMM", "CF_CAUS", "CODCAUSINT", "VETTORE3"})
      EXPECT_TRUE(has(schemaName, table, c)) << table << " " << c;
  // The kind of second address that makes it the administrative office.
  EXPECT_EQ(value("SELECT STRINGA1 FROM dizionari.tbControlli WHERE CATEGORIA = 100 AND RIF1 = 1").toString(),
            QString("Sede Amministrativa"));
}

TEST_F(SchemaPartiTest, TheDemoPartiesHaveWhatThePickerShows) {
  // Every payment code of a demo party exists.
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbClienti c LEFT JOIN varie.tbPagam p ON p.CODICE_PAG = c.CODICE_PAG "
                   "WHERE c.CODICE_PAG IS NOT NULL AND p.CODICE_PAG IS NULL"),
            0);
  // The left join leaves p.CODICE_PAG null where no payment matches, so the count is of dangling
  // codes; parties without a payment code are left out, as they have nothing to match.
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbFornitori c LEFT JOIN varie.tbPagam p ON p.CODICE_PAG = c.CODICE_PAG "
                   "WHERE c.CODICE_PAG IS NOT NULL AND p.CODICE_PAG IS NULL"),
            0);
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbClienti WHERE TIPOSEDE = 'Sede Amministrativa'"), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbClienti WHERE TIPOSEDE = 'Filiale'"), 1);
  // The sites are reached from the name through CODICE, so the demo's numbering may change without
  // touching the test.
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbSediC c JOIN clienti.tbClienti p ON p.CODICE = c.CODICE "
                   "WHERE p.NOMINATIVO = 'CARPENTERIA METALLICA ZANARDI SNC'"),
            2);
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbClienti WHERE RBCUMUL = 1 AND INCASSO > 0"), 1);
  // The apostrophe travels as a bound parameter and needs no doubling in the SQL text.
  EXPECT_EQ(scalar("SELECT count(*) FROM clienti.tbClienti WHERE NOMINATIVO LIKE $1", {"D'ANGELO%"}), 1);
}

}  // namespace
