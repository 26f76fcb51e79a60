// The short list of a party table (CFApreMin): the text for each table and flag,
// the empty list under the fast-open switches, and every text run on the company's
// CLIENTI catalog with what its callers append.
#include <gtest/gtest.h>

#include "parties/engine/MdRicercaCF.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class ElencoMinimoTest : public test::MorvoDbTest {};

const QString kBase =
    "CODICE, NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, CODICEPLUS, FIDO, PRIVATO, PART_IVA, COD_FISC, ESTERO, SOSP_CF, "
    "GESTPART, RITENUTA";
const QString kAgenti = "CODICE_AG, NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, CODICEPLUS";
const QString kPagamento = ", CODICE_PAG, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, FORZALIQ, VALUTA";
const QString kPrezzi = ", PREZZ_LIST, SCONTO, SCONTO1, FATTMAGG, FATMLT";

TEST_F(ElencoMinimoTest, EachTableAndFlagGivesItsColumnsAndTheSwitchesAnEmptyList) {
  struct Caso {
    QString extra, flags, table;
    bool fastExe, qrySelCF;
    QString expected;
    bool empty;  // reads no row
  };
  const QVector<Caso> casi{
      {"", "11", "tbClienti", false, false, "SELECT " + kBase + ", RICARSCON" + kPagamento + kPrezzi + ", ULTVEND FROM tbClienti", false},
      {"", "11", "tbClienti", true, true,
       "SELECT " + kBase + ", RICARSCON" + kPagamento + kPrezzi + ", ULTVEND FROM (SELECT * FROM tbClienti LIMIT 0) AS tbClienti", true},
      // One switch alone is no empty list.
      {"", "", "tbClienti", true, false, "SELECT " + kBase + ", RICARSCON FROM tbClienti", false},
      {"", "", "tbClienti", false, true, "SELECT " + kBase + ", RICARSCON FROM tbClienti", false},
      // Suppliers have no last-sale flag; the table is compared in any case.
      {"", "01", "tbFornitori", false, false, "SELECT " + kBase + kPrezzi + " FROM tbFornitori", false},
      {"", "01", "TBFORNITORI", false, false, "SELECT " + kBase + kPrezzi + " FROM TBFORNITORI", false},
      // Agents never get the credit, VAT-number, payment or price columns.
      {"", "11", "tbAgenti", false, false, "SELECT " + kAgenti + " FROM tbAgenti", false},
      {"", "11", "tbAgenti", true, true, "SELECT " + kAgenti + " FROM (SELECT * FROM tbAgenti LIMIT 0) AS tbAgenti", true},
      // Further columns come before the flags' columns, with ", " in front.
      {"PREFATTURA, VAR1", "10", "tbClienti", false, false,
       "SELECT " + kBase + ", RICARSCON, PREFATTURA, VAR1" + kPagamento + " FROM tbClienti", false},
      {"VAR1", "1", "tbFornitori", false, false, "SELECT " + kBase + ", VAR1" + kPagamento + " FROM tbFornitori", false},
      // No table: the caller writes its FROM.
      {"", "00", "", true, true, "SELECT " + kBase, false},
  };
  eseguiIn("CLIENTI", "INSERT INTO tbClienti (NOMINATIVO) VALUES ('ROSSI SRL'), ('BIANCHI SPA')");
  eseguiIn("CLIENTI", "INSERT INTO tbFornitori (NOMINATIVO) VALUES ('VERDI SNC')");
  eseguiIn("CLIENTI", "INSERT INTO tbAgenti (NOMINATIVO) VALUES ('NERI LUCA')");
  for (const Caso& c : casi) {
    SCOPED_TRACE((c.table + " " + c.flags + " " + c.extra).toStdString());
    QString columns = c.extra;
    Errore e;
    const QString sql = CFApreMin(columns, c.flags, c.table, c.fastExe, c.qrySelCF, e);
    EXPECT_FALSE(e.presente());
    EXPECT_EQ(sql, c.expected);
    EXPECT_EQ(columns, sql);
    if (c.table.isEmpty()) continue;
    // What the callers append: a condition on the table's own name, then the order.
    const QString key = c.table.compare("tbAgenti", Qt::CaseInsensitive) == 0 ? "CODICE_AG" : "CODICE";
    const int all = valoreIn("CLIENTI", "SELECT count(*) FROM " + c.table).toInt();
    const QString tail = " WHERE " + c.table + "." + key + " > 0 ORDER BY NOMINATIVO";
    const int read = valoreIn("CLIENTI", "SELECT count(*) FROM (" + sql + tail + ") AS l").toInt();
    EXPECT_GT(all, 0);
    EXPECT_EQ(read, c.empty ? 0 : all);
  }
}

TEST_F(ElencoMinimoTest, ATableTheSchemaDoesNotDefineIsRefusedWithTheTextSoFar) {
  for (const char* table : {"tbNessuna", "tbClienti; DELETE FROM tbClienti", "tbClienti WHERE 1 = 1"}) {
    SCOPED_TRACE(table);
    QString columns;
    Errore e;
    const QString sql = CFApreMin(columns, "00", table, false, false, e);
    EXPECT_TRUE(e.presente());
    EXPECT_EQ(e.sezione, QString("Sect. CFApreMin()"));
    EXPECT_EQ(sql, "SELECT " + kBase);
    EXPECT_EQ(columns, sql);
  }
}

}  // namespace
