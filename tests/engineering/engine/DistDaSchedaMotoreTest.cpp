// A bill's work cycle from a production sheet, with no window: the excluded line, the
// material's centre, a colour centre tbCC lacks, a reused work sheet, a colour with a
// quote, and nothing half written.
#include <gtest/gtest.h>

#include "engineering/engine/MdDistDaScheda.h"
#include "platform/db/Pool.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// Seeds one article, two centres, a material and two colours over the ARTICOLI and VARIE
// databases, then lets scheda() write production sheets into PRODUZ that refer to them by the keys
// kept in articolo and materiale. The tests hand such a sheet to CicloDaScheda and read the
// resulting phases back through fasi(), in the order of SQZ. Seeding has to come first, because a
// sheet carries the material's generated key and the colour's text.
class DistDaSchedaMotoreTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    art = connect("ARTICOLI");
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
    ditta.PathAltro = "C:\\MORVOW\\ALTRO\\";
    ditta.DataLav = "50326";
    articolo = art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, DIST) VALUES ('STAFFA', 'STAFFA ZINCATA', 0) RETURNING NUMERO")
                   .value(0, 0)
                   .toLongLong();
    eseguiIn("ARTICOLI", "INSERT INTO tbCC (CODICE, DESCRIZION, UNITA_MIS1) VALUES (5, 'TAGLIO LASER DI PRECISIONE', 'H'), (6, 'PIEGA', 'H')");
    materiale = valoreIn("VARIE", "INSERT INTO tbMateriali (XXX, CODCENTRO) VALUES ('ACCIAIO', 5) RETURNING CODICE").toLongLong();
    // ROSSO points at centre 77, which the tbCC rows above do not include. The doubled quotes are
    // SQL escaping, so the stored colour is BLU 'NOTTE' with single ones.
    eseguiIn("VARIE", "INSERT INTO tbColori (XXX, CODCENTRO) VALUES ('ROSSO', 77), ('BLU ''NOTTE''', 6)");
  }
  void TearDown() override {
    // The order mirrors SetUp backwards: the fixture's own connection goes first, then the pooled
    // ones, and the base class comes last.
    art.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  qlonglong scheda(const QString& colore) {
    const qlonglong n = valoreIn("PRODUZ", "INSERT INTO tbSdPrd (NUMERO, CODICE, DESCRIZION, CODICE_MAT, COLOR) VALUES ($1, 'STAFFA', "
                                           "'STAFFA ZINCATA', $2, $3) RETURNING NUMERO_DOC",
                                 {articolo, materiale, colore})
                            .toLongLong();
    // The excluded line sits between the two kept ones, so a cycle that took it would show centre
    // 9 in the middle of the expected text.
    eseguiIn("PRODUZ", "INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, ESCL) VALUES "
                       "($1, 6, 'PIEGATURA A TRE STADI CON RIPRESA', 'H', 3, 30, 0), ($1, 9, 'ESCLUSA', 'H', 1, 5, 1), ($1, 5, 'TAGLIO', 'H', 2, 20, 0)",
             {n});
    return n;
  }
  QString fasi(qlonglong codSch) {
    // concat_ws skips NULLs, so a phase without a unit cost prints three parts instead of four, as
    // in 5/TAGLIO LASER DI PREC/1.
    return art->execute("SELECT string_agg(concat_ws('/', CODICE_CC, DESCRIZ_CC, NUMLAV_CC, COSTUNIT_CC), ' ' ORDER BY SQZ) FROM tbFass WHERE CODICE = $1",
                        {codSch})
        .value(0, 0)
        .toString();
  }
  std::unique_ptr<db::Connection> art;
  ContestoDitta ditta;
  qlonglong articolo = 0, materiale = 0;
};

TEST_F(DistDaSchedaMotoreTest, TheSheetsLinesAndTheCentresOfMaterialAndColour) {
  // Descriptions are cut to 20 characters: PIEGATURA A TRE STADI CON RIPRESA becomes PIEGATURA A
  // TRE STAD. The sheet's lines come first, then the material's centre, then the colour's.
  struct Caso {
    const char* nome;
    QString colore;
    QString fasi;
  } casi[] = {
      {"a colour whose centre tbCC lacks: no phase for it", "ROSSO", "6/PIEGATURA A TRE STAD/3/30 5/TAGLIO/2/20 5/TAGLIO LASER DI PREC/1"},
      {"a colour with a quote, found as a value", "BLU 'NOTTE'", "6/PIEGATURA A TRE STAD/3/30 5/TAGLIO/2/20 5/TAGLIO LASER DI PREC/1 6/PIEGA/1"},
      {"no colour", "  ", "6/PIEGATURA A TRE STAD/3/30 5/TAGLIO/2/20 5/TAGLIO LASER DI PREC/1"},
  };
  for (const Caso& c : casi) {
    const qlonglong s = scheda(c.colore);
    const ProdottoScheda p = LeggiProdottoScheda(*art, ditta, s);
    ASSERT_TRUE(p.articoloTrovato) << c.nome;
    EXPECT_EQ(p.numero, articolo);
    EXPECT_FALSE(p.dist);
    EXPECT_FALSE(p.distintaEsiste);
    const CicloScheda ciclo = CicloDaScheda(*art, ditta, s, 0, p.descrizione);
    EXPECT_EQ(fasi(ciclo.codSch), c.fasi) << c.nome;
    // The working date 50326 is stored padded to six digits. The closing bar shows that DATAU is
    // an empty string, since concat_ws would drop a NULL together with its separator.
    EXPECT_EQ(art->execute("SELECT concat_ws('|', DESCRIZION, DATAC, DATAI, DATAU) FROM tbFas WHERE CODICE = $1", {ciclo.codSch}).value(0, 0).toString(),
              "STAFFA ZINCATA|050326|050326|");
  }
}

TEST_F(DistDaSchedaMotoreTest, AReusedWorkSheetKeepsItsPhasesAndAFailureLeavesNoHalf) {
  const qlonglong vecchia = art->execute("INSERT INTO tbFas (DESCRIZION, DATAU) VALUES ('VECCHIA', '010101') RETURNING CODICE").value(0, 0).toLongLong();
  art->execute("INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, NUMLAV_CC) VALUES ($1, 6, 'ESISTENTE', 1)", {vecchia});
  const qlonglong s = scheda("");
  const CicloScheda ciclo = CicloDaScheda(*art, ditta, s, vecchia, "STAFFA ZINCATA");
  EXPECT_EQ(ciclo.codSch, vecchia);
  // The count covers the phases added by this call, two lines and the material's centre, and not
  // the one already there.
  EXPECT_EQ(ciclo.fasi, 3);
  EXPECT_EQ(fasi(vecchia), "6/ESISTENTE/1 6/PIEGATURA A TRE STAD/3/30 5/TAGLIO/2/20 5/TAGLIO LASER DI PREC/1");
  EXPECT_EQ(art->execute("SELECT concat_ws('|', DESCRIZION, DATAU) FROM tbFas WHERE CODICE = $1", {vecchia}).value(0, 0).toString(), "STAFFA ZINCATA|");

  // A phase that cannot be written (a unit cost the column cannot hold): no new work sheet.
  const int prima = art->execute("SELECT count(*) FROM tbFas").value(0, 0).toInt();
  // Centre 5 is the second of the two kept lines, so the refusal comes after a valid line and
  // tests that nothing before it survives.
  eseguiIn("PRODUZ", "UPDATE tbSdPrdd SET COSTUNIT_CC = 'Infinity' WHERE NUMERO_DOC = $1 AND CODICE_CC = 5", {s});
  art->execute("ALTER TABLE tbFass ADD CONSTRAINT finito CHECK (COSTUNIT_CC < 1e300)");
  EXPECT_THROW(CicloDaScheda(*art, ditta, s, 0, "STAFFA"), MorvoError);
  EXPECT_EQ(art->execute("SELECT count(*) FROM tbFas").value(0, 0).toInt(), prima);

  // The product and its bill.
  AttivaDistinta(*art, ditta, articolo);
  art->execute("INSERT INTO tbDist (NUMERO, CODICE) VALUES ($1, 'STAFFA')", {articolo});
  const ProdottoScheda p = LeggiProdottoScheda(*art, ditta, s);
  EXPECT_TRUE(p.dist);
  EXPECT_TRUE(p.distintaEsiste);
  eseguiIn("PRODUZ", "UPDATE tbSdPrd SET NUMERO = 99999 WHERE NUMERO_DOC = $1", {s});
  EXPECT_FALSE(LeggiProdottoScheda(*art, ditta, s).articoloTrovato);
}

}  // namespace
}  // namespace morvo::test
