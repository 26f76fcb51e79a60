// The code list of job orders and the serial-number register: the captions of the
// technical data, the lists and searches with typed texts as values, the deletion that
// keeps a code still used (and one another workstation holds), and the serial data of a
// job order written into the register.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdElenchiComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

// Field k starts at column 19 * k, so at 0, 19, 38, 57 and 76, and gives at most 15 characters
// without their padding. "Tensione di rete V" has 18 characters and comes back as "Tensione di
// ret".
TEST(ElabCampiTest, ACaptionLineIsFiveFifteenCharacterFieldsNineteenApart) {
  const QString riga = QString("Potenza kW").leftJustified(19) + QString("Tensione di rete V").leftJustified(19) +
                       QString().leftJustified(19) + QString("Lunghezza mm").leftJustified(19) + "Larghezza";
  EXPECT_EQ(ElabCampi(riga), QStringList({"Potenza kW", "Tensione di ret", "", "Lunghezza mm", "Larghezza"}));
  // A short or empty line still gives five entries, which lets callers read index 4 without
  // looking at the size first.
  EXPECT_EQ(ElabCampi("Solo uno"), QStringList({"Solo uno", "", "", "", ""}));
  EXPECT_EQ(ElabCampi(QString()), QStringList({"", "", "", "", ""}));
}

// Each test works on rows this setup provides and no test inserts, such as CARP-01, COLL-02,
// RIP-07 and three serial numbers. A change to that data changes the expected texts below.
class ElenchiCommTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      usaDemo();
      auto admin = connect();
    }
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    // NuovaVoce writes this text as the code of a new entry.
    ditta.CnfAutoCdA = "<AUTO>";
  }
  void TearDown() override {
    // The connection is closed before the base class tears down; as a member it would otherwise
    // stay open until the fixture itself is destroyed.
    cn.reset();
    MotoreDbTest::TearDown();
  }
  // The key of a code, or an invalid QVariant when no row has it, so isValid() serves the tests as
  // "still there".
  QVariant sqz(const QString& coddes) {
    const db::Result r = cn->execute("SELECT SQZ FROM tbVarie WHERE CODDES = $1", {coddes});
    return r.rows() > 0 ? r.value(0, 0) : QVariant();
  }
  // Joins one column in the order the query returns its rows, so a comparison checks selection and
  // order together. The query's column list must contain the column named.
  QString codici(const CondizioneSql& q, const char* colonna = "CODDES") {
    const db::Result r = cn->execute(q.sql, q.params);
    QStringList c;
    for (int i = 0; i < r.rows(); ++i) c.append(r.text(i, r.column(colonna)));
    return c.join(' ');
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
};

TEST_F(ElenchiCommTest, TheCaptionsComeFromTheFirstConfigurationRow) {
  DidascalieVarie d = LeggiVarieCnf(*cn);
  EXPECT_EQ(d.datiTecnici, "Dati tecnici dell'impianto");
  EXPECT_EQ(ElabCampi(d.stringa1), QStringList({"Potenza kW", "Tensione V", "Peso kg", "Lunghezza mm", "Larghezza mm"}));
  EXPECT_EQ(ElabCampi(d.stringa2)[4], "Garanzia mesi");
  cn->execute("DELETE FROM tbVarieCnf");
  // An empty table gives empty captions, not an error.
  d = LeggiVarieCnf(*cn);
  EXPECT_TRUE(d.datiTecnici.isEmpty() && d.stringa1.isEmpty());
}

TEST_F(ElenchiCommTest, ListsAndSearchesTakeTheTypedTextAsAValue) {
  const QString col = "SQZ, CODDES, DESCRIZIONE";
  cn->execute("INSERT INTO tbVarie (CODDES, DESCRIZIONE) VALUES ('RIP_X', 'RIPARAZIONE 50% SCONTO'), ('RIPAX', 'RIPARAZIONE')");
  EXPECT_EQ(codici(ElencoRegistro(Registro::Elenco, col, ditta, false)), "CARP-01 COLL-02 RIP-07 RIP_X RIPAX");
  // As a LIKE wildcard the "_" would also match RIP-07 and RIPAX. The lower case typed here shows
  // that case does not count.
  EXPECT_EQ(codici(RicercaRegistro(Registro::Elenco, 1, "rip_", col, ditta)), "RIP_X") << "'_' is itself";
  // The number picks the column searched: here 1 is the code and 2 the description, while in the
  // serial-number register 2 is the manual.
  EXPECT_EQ(codici(RicercaRegistro(Registro::Elenco, 2, "RIPARAZIONE 50%", col, ditta)), "RIP_X");
  // Taken as SQL, this text would make the condition true for each row; as a value it matches no
  // code.
  EXPECT_EQ(codici(RicercaRegistro(Registro::Elenco, 1, "' OR ''='", col, ditta)), "");
  EXPECT_EQ(codici(RicercaRegistro(Registro::Elenco, 1, "", col, ditta)), "CARP-01 COLL-02 RIP-07 RIP_X RIPAX");
  // CnfAccesso opens the code list on its newest codes; fast lists open empty in the pickers.
  ditta.CnfAccesso = true;
  EXPECT_EQ(codici(ElencoRegistro(Registro::Elenco, col, ditta, false)), "RIPAX RIP_X RIP-07 COLL-02 CARP-01");
  ditta.CnfFastExe = true;
  ditta.CnfQrySelCF = true;
  EXPECT_EQ(codici(ElencoRegistro(Registro::Elenco, col, ditta, true)), "");
  // Reading one entry by its key takes no ContestoDitta, so the settings that empty the picker's
  // list cannot hide it.
  EXPECT_EQ(codici(VoceRegistro(Registro::Elenco, col, sqz("RIP-07"))), "RIP-07");
  // The register by serial number; a search by manual.
  const QString m = "CODICE, MATRICOLA, MANUALE";
  // The three settings are still on: with false as last argument the list is filled, and
  // CnfAccesso does not turn the register's order round.
  EXPECT_EQ(codici(ElencoRegistro(Registro::Matricole, m, ditta, false), "MATRICOLA"), "MT-2025-0001 MT-2026-0002 MT-2026-0003");
  EXPECT_EQ(codici(RicercaRegistro(Registro::Matricole, 2, "man-rull", m, ditta), "MATRICOLA"), "MT-2026-0003");
}

// CancellaVoce answers 47 and keeps the row when the code is in use, and 0 when it is deleted or
// already gone. The year given decides which job orders count; special prices count whatever the
// year.
TEST_F(ElenchiCommTest, ACodeAJobOrderOfTheYearOrASpecialPriceUsesIsKept) {
  // CARP-01 is the code of a job order of 2026 and of a special price row.
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, sqz("CARP-01"), "26"), 47);
  EXPECT_TRUE(sqz("CARP-01").isValid());
  // A code only a job order of 2026 uses: kept in 2026, not in 2025 nor in a year without tables.
  cn->execute("INSERT INTO tbVarie (CODDES, DESCRIZIONE) VALUES ('SOLO-26', 'SOLO NEL 2026')");
  cn->execute("UPDATE tbCom26 SET CODDES = 'solo-26' WHERE NUMERO_DOC = 4");
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, sqz("SOLO-26"), "26"), 47) << "the code is compared as a text of any case";
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, sqz("SOLO-26"), "19"), 0);
  EXPECT_FALSE(sqz("SOLO-26").isValid());
  // A code only a special price row uses.
  const QVariant coll = sqz("COLL-02");
  cn->execute("INSERT INTO tbList (NUMERO_DOC, TITOLO, CODICE_TC) VALUES (90, 'LISTINO', 1)");
  cn->execute("INSERT INTO tbListt (NUMERO_DOC, CODDES) VALUES (90, 'COLL-02')");
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, coll, "25"), 47);
  // With the price row gone the same call succeeds, although its header 90 is still there.
  cn->execute("DELETE FROM tbListt WHERE CODDES = 'COLL-02'");
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, coll, "25"), 0);
  // The variable coll keeps the key read before the deletion; asking sqz again would give an
  // invalid one, and the next call needs the key of a vanished row.
  EXPECT_FALSE(sqz("COLL-02").isValid());
  // An entry gone meanwhile: nothing to do.
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, coll, "26"), 0);
}

TEST_F(ElenchiCommTest, AnEntryAnotherWorkstationHoldsIsNotDeletedNorOverwritten) {
  const QVariant key = NuovaVoce(*cn, Registro::Elenco, ditta);
  EXPECT_EQ(cn->execute("SELECT CODDES FROM tbVarie WHERE SQZ = $1", {key}).value(0, 0).toString(), "<AUTO>");
  const QVariant mat = cn->execute("SELECT CODICE FROM tbMatricole WHERE MATRICOLA = 'MT-2026-0002'").value(0, 0);
  db::ConnectionInfo bi = info("COMMESSE");
  // The holder's name in the error is looked for below, so this connection needs a user of its
  // own.
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-OFFICINA");
  db::Connection other;
  other.open(bi);
  {
    // The row locks last as long as this transaction, which ends with the block; the deletions
    // after it then go through.
    db::Transaction tb(other);
    BloccaRighe(other, other.DefaultDatabase(), "tbVarie", {"SQZ"}, "SQZ = $1", {key});
    BloccaRighe(other, other.DefaultDatabase(), "tbMatricole", {"CODICE"}, "CODICE = $1", {mat});
    for (int i = 0; i < 2; ++i) {
      try {
        if (i == 0)
          CancellaVoce(*cn, Registro::Elenco, key, "26");
        else
          ScriviMatricola(*cn, {"MT-2026-0002", "MAN-NUOVO", "S1", "S2"});
        ADD_FAILURE() << "a held entry was changed";
      } catch (const MorvoError& e) {
        // A held row is reported by an exception, unlike a code in use, which is a return value.
        EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
        EXPECT_TRUE(e.lockHolder().join(" ").contains("BIANCHI")) << e.lockHolder().join(" ").toStdString();
      }
    }
  }
  EXPECT_TRUE(cn->execute("SELECT 1 FROM tbVarie WHERE SQZ = $1", {key}).rows() == 1);
  EXPECT_EQ(cn->execute("SELECT MANUALE FROM tbMatricole WHERE CODICE = $1", {mat}).value(0, 0).toString(), "MAN-VERN-02");
  EXPECT_EQ(CancellaVoce(*cn, Registro::Elenco, key, "26"), 0);
  EXPECT_EQ(CancellaVoce(*cn, Registro::Matricole, mat, "26"), 0) << "a serial number is never kept back";
}

TEST_F(ElenchiCommTest, TheSerialDataOfAJobOrderGoOverItsNumberOrIntoANewEntry) {
  EXPECT_TRUE(MatricolaPresente(*cn, " MT-2026-0003 "));
  EXPECT_FALSE(MatricolaPresente(*cn, "MT-2026-9999"));
  // The number exists, so its row is rewritten and the count stays 1. The empty last field must be
  // stored as empty text: a NULL would make the whole joined string below NULL.
  ScriviMatricola(*cn, {"MT-2026-0003", "MAN-RULL-02", "SCH-EL-301", ""});
  EXPECT_EQ(cn->execute("SELECT count(*) FROM tbMatricole WHERE MATRICOLA = 'MT-2026-0003'").value(0, 0).toInt(), 1);
  EXPECT_EQ(cn->execute("SELECT MANUALE || '|' || SCHEMA1 || '|' || SCHEMA2 FROM tbMatricole WHERE MATRICOLA = 'MT-2026-0003'")
                .value(0, 0)
                .toString(),
            "MAN-RULL-02|SCH-EL-301|");
  ScriviMatricola(*cn, {"MT-2026-0004 ", "MAN-NUOVO", "A", "B"});
  // Three entries at the start plus MT-2026-0004 make four; writing MT-2026-0003 added none.
  EXPECT_EQ(cn->execute("SELECT count(*) FROM tbMatricole").value(0, 0).toInt(), 4);
  EXPECT_TRUE(MatricolaPresente(*cn, "MT-2026-0004"));
}

}  // namespace
}  // namespace morvo::test
