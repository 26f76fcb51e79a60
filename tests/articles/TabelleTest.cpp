// The article tables: counter rows and layers for every warehouse, and the rows
// that cannot outlive their article.
#include <gtest/gtest.h>

#include "schema/Schema.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

class TabelleTest : public test::ArticoliTest {};

TEST_F(TabelleTest, EveryWarehouseHasItsCountersAndLayers) {
  for (const char* t : {"tbart", "tbart2", "tbart12", "tbsituaz", "tbsituaz2", "tbsituaz12"})
    EXPECT_EQ(conta("SELECT count(*) FROM information_schema.tables WHERE table_schema = 'articoli' AND table_name = $1", {t}), 1) << t;
  // Layers are numbered by the database, in the order they are made, per warehouse.
  const long a = articolo("VITE-M8", "VITE");
  const int l1 = valore("INSERT INTO tbSituaz2 (NUMERO, QUANTITA) VALUES ($1, 5) RETURNING SQZ", {qlonglong(a)}).toInt();
  const int l2 = valore("INSERT INTO tbSituaz2 (NUMERO, QUANTITA) VALUES ($1, 3) RETURNING SQZ", {qlonglong(a)}).toInt();
  EXPECT_LT(l1, l2);
  const db::Result r = cn->execute("SELECT ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, VAR1 FROM tbSituaz2 WHERE SQZ = $1", {l1});
  for (int c = 0; c < 3; ++c) EXPECT_EQ(r.value(0, c).toDouble(), 0.0) << c;
  EXPECT_EQ(r.value(0, 3).toDouble(), 1.0);
  EXPECT_EQ(r.value(0, 4).toInt(), 0);
  EXPECT_EQ(r.text(0, 5), QString());
}

TEST_F(TabelleTest, CountersAndDescriptionsGoWithTheirArticle) {
  const long a = articolo("VITE-M8", "VITE");
  cn->execute("INSERT INTO tbLingArt (NUMERO, LINGUA) VALUES ($1, 'GR')", {qlonglong(a)});
  // No counter row or description of an article that does not exist.
  EXPECT_THROW(cn->execute("INSERT INTO tbArt2 (NUMERO) VALUES (99999)"), MorvoError);
  EXPECT_THROW(cn->execute("INSERT INTO tbLingArt (NUMERO, LINGUA) VALUES (99999, 'F')"), MorvoError);
  // An article's number does not change under its rows.
  EXPECT_THROW(cn->execute("UPDATE tbArticoli SET NUMERO = 99999 WHERE NUMERO = $1", {qlonglong(a)}), MorvoError);
  // Nor does a second article take its code.
  EXPECT_THROW(cn->execute("INSERT INTO tbArticoli (CODICE) VALUES ('VITE-M8')"), MorvoError);
  cn->execute("DELETE FROM tbArticoli WHERE NUMERO = $1", {qlonglong(a)});
  for (const char* t : {"tbArt", "tbArt2", "tbArt12", "tbLingArt"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), {qlonglong(a)}), 0) << t;
}

}  // namespace

namespace {

class DemoTest : public test::MorvoDbTest {};

TEST_F(DemoTest, TheDemoArticlesHaveTheirLayersListsAndBills) {
  usaDemo();
  auto cn = connect();
  const auto count = [&](const QString& sql) { return cn->execute(sql).value(0, 0).toInt(); };
  // Every counter is the sum of its warehouse's layers.
  for (const char* w : {"", "2", "3"})
    EXPECT_EQ(count(QString("SELECT count(*) FROM articoli.tbArt%1 c WHERE c.QUANTITA <> COALESCE((SELECT sum(QUANTITA) FROM "
                            "articoli.tbSituaz%1 s WHERE s.NUMERO = c.NUMERO), 0) OR c.ORDINATO <> COALESCE((SELECT sum(ORDINATO) "
                            "FROM articoli.tbSituaz%1 s WHERE s.NUMERO = c.NUMERO), 0)")
                        .arg(w)),
              0)
        << w;
  EXPECT_GT(count("SELECT count(*) FROM articoli.tbSituaz2"), 0);
  // The lists the card shows are priced; the supplier codes and bills are there.
  EXPECT_GT(count("SELECT count(*) FROM articoli.tbArticoli WHERE PREZZ_VEN34 > 0 AND SCONTO31 > 0"), 10);
  EXPECT_GT(count("SELECT count(*) FROM articoli.tbArtForn WHERE CODICE1 <> ''"), 10);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbDist"), 6);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbDistt"), 18);
  EXPECT_EQ(count("SELECT count(*) FROM articoli.tbCodAlt"), 3);
}

}  // namespace
