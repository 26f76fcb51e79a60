// The searches of the line-entry dialog and of the article window read the articles
// through an index, whatever the size of the company: the server's plan of each one
// is checked, and no read of a whole table may be in it. On the
// small company of a test the planner would rightly read the few rows whole, so
// sequential reads are disabled: a search that still reads the table (or a whole
// index without a condition on it) has no index that answers it. With
// MORVO_PIANI_ARTICOLI set (1000000) the plans are those of a company of that size,
// with the planner's own choice.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "articles/engine/MdArticoli.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "stock/engine/MdSeekA.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "tests/support/MotoreTest.h"

using namespace morvo;

namespace {

class PianiRicercaTest : public test::MotoreDbTest {};

// The reads of a table in a plan that go through all of it: a sequential scan, or an
// index read without a condition on the index ("Index Scan" with a Filter only).
void scansioni(const QJsonObject& node, QStringList& out) {
  const QString rel = node.value(QStringLiteral("Relation Name")).toString();
  const QString type = node.value(QStringLiteral("Node Type")).toString();
  const bool indexRead = type == QLatin1String("Index Scan") || type == QLatin1String("Index Only Scan");
  if (type == QLatin1String("Seq Scan") || (indexRead && !node.contains(QStringLiteral("Index Cond"))))
    out << type + QStringLiteral(" on ") + rel;
  if (type == QLatin1String("Bitmap Index Scan") && !node.contains(QStringLiteral("Index Cond")))
    out << type + QStringLiteral(" ") + node.value(QStringLiteral("Index Name")).toString();
  for (const QJsonValue& c : node.value(QStringLiteral("Plans")).toArray()) scansioni(c.toObject(), out);
}

TEST_F(PianiRicercaTest, EverySearchOfTheDialogsReadsTheArticlesThroughAnIndex) {
  const int articoli = qEnvironmentVariableIsSet("MORVO_PIANI_ARTICOLI") ? qEnvironmentVariableIntValue("MORVO_PIANI_ARTICOLI")
                                                                         : 20000;
  auto cn = connect(QStringLiteral("ARTICOLI"));
  // A company of a million articles takes longer to load than a statement may last.
  if (qEnvironmentVariableIsSet("MORVO_PIANI_ARTICOLI")) cn->execute(QStringLiteral("SET statement_timeout = 0"));
  // Eight families of hardware, as a company codes them; a variant, an alternative
  // code and a quantity code on every hundredth article.
  cn->executeScript(QStringLiteral(
                        "INSERT INTO tbArticoli (CODICE, CODICE1, CODDS, DESCRIZION, UNITA_MIS1) "
                        "SELECT f || '-' || lpad(g::text, 7, '0'), 'C' || g, 'DS' || g, "
                        "f || ' ' || m || ' M' || (g % 24 + 4) || 'X' || (g % 90 + 10), 'PZ.' "
                        "FROM generate_series(1, %1) g, LATERAL (SELECT "
                        "(ARRAY['VITE','DADO','BULLONE','RONDELLA','STAFFA','TUBO','PIASTRA','CAVO'])[g % 8 + 1] AS f, "
                        "(ARRAY['INOX','ZINCATA','OTTONE','NERA','BRUNITA'])[g % 5 + 1] AS m) x;"
                        "INSERT INTO tbArt (NUMERO) SELECT NUMERO FROM tbArticoli;"
                        "INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) SELECT NUMERO, 1, 'RED', 1 FROM tbArticoli WHERE NUMERO % 100 = 0;"
                        "INSERT INTO tbCodAlt (NUMERO, CODICE_CF, CODALT) SELECT NUMERO, 9, 'ALT-' || NUMERO FROM tbArticoli WHERE NUMERO % 100 = 0;"
                        "INSERT INTO tbCodici (NUMERO, CODICE) SELECT NUMERO, 'Q-' || NUMERO FROM tbArticoli WHERE NUMERO % 100 = 0;"
                        "ANALYZE tbArticoli; ANALYZE tbArt; ANALYZE tbVarianti; ANALYZE tbCodAlt; ANALYZE tbCodici;")
                        .arg(articoli));
  if (!qEnvironmentVariableIsSet("MORVO_PIANI_ARTICOLI")) cn->execute(QStringLiteral("SET enable_seqscan = off"));
  const long vite = long(cn->execute(QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'VITE-0000800'")).value(0, 0).toLongLong());
  ASSERT_EQ(vite, 800);  // the numbers follow the codes: ALT-800 and the variant are its

  ContestoDitta d = ContestoDaGlobali();
  d.CnfFastExe = false;
  d.CnfRicIA = false;
  ContestoDitta inizio = d;  // the description searched from its beginning
  inizio.CnfRicIA = true;
  const QString campi = QStringLiteral("tbArticoli.NUMERO, CODICE, DESCRIZION");
  // The window's list with a tail (its condition with the keyword).
  const auto elenco = [&](const CondizioneSql& tail, const QString& ordine) {
    return CondizioneSql{QueryElencoArticoli(campi, QString(), tail.sql, OrdineArticoli(ordine)), tail.params};
  };
  const auto elencoArticoli = [&](const CondizioneSql& ricerca, const QString& ordine) { return elenco(ElencoRicerca(ricerca), ordine); };
  QString primaParola, altreParole;
  QVariantList parole{QString()};
  ParoleRicerca(QStringLiteral("VITE INOX M12X90"), QStringLiteral("DESCRIZION"), primaParola, altreParole, parole);

  const struct Caso {
    const char* what;
    CondizioneSql sql;
    bool codice;  // the rows hold the article's code: VITE-0000800 is among them
  } casi[] = {
      // The line-entry dialog.
      {"dialog: code", ElencoColonnaSeekA(d, QString(), QString(), QStringLiteral("CODICE"), QStringLiteral("VITE-0000800")), true},
      {"dialog: description from its beginning",
       ElencoColonnaSeekA(inizio, QString(), QString(), QStringLiteral("DESCRIZION"), QStringLiteral("VITE INOX M12X90")), true},
      {"dialog: description, three words",
       ElencoColonnaSeekA(d, QString(), QString(), QStringLiteral("DESCRIZION"), QStringLiteral("VITE INOX M12X90")), true},
      {"dialog: description, three words, the first screenful",
       CondizioneSql{SchermataColonnaSeekA(d, QString(), QString(), QStringLiteral("DESCRIZION"), QStringLiteral("VITE INOX M12X90")),
                     ElencoColonnaSeekA(d, QString(), QString(), QStringLiteral("DESCRIZION"), QStringLiteral("VITE INOX M12X90")).params},
       true},
      {"dialog: supplier's code", ElencoColonnaSeekA(d, QString(), QString(), QStringLiteral("CODICE1"), QStringLiteral("C800")), true},
      {"dialog: drawing code", ElencoColonnaSeekA(d, QString(), QString(), QStringLiteral("CODDS"), QStringLiteral("DS800")), true},
      {"dialog: first of a column", PrimoColonnaSeekA(d, QString(), QStringLiteral("CODICE"), QStringLiteral("VITE-00008")), false},
      {"dialog: code list", ElencoCodiceSeekA(d, QString(), QStringLiteral("VITE-00008")), true},
      {"dialog: composite code and variant", CodicePiuLungoSeekA(d, QString(), QStringLiteral("VITE-0000800RED")), true},
      {"dialog: the variant", VarianteArticoloSeekA(qlonglong(vite), QStringLiteral("RED")), false},
      {"dialog: alternative code", CodiceAlternativoSeekA(QStringLiteral("ALT-800")), false},
      {"dialog: articles of an alternative code", ElencoCodiceAlternativoSeekA(d, QString(), QStringLiteral("ALT-800")), true},
      {"dialog: quantity code", CodiciQuantitaSeekA(QStringLiteral("Q-800")), false},
      {"dialog: the article by number", ElencoNumeroSeekA(d, QString(), qlonglong(vite), true), true},
      // The article window.
      {"window: code", elencoArticoli(RicercaColonna(QStringLiteral("CODICE"), QStringLiteral("VITE-00008")), QStringLiteral("CODICE")), true},
      {"window: description",
       elencoArticoli(RicercaColonna(QStringLiteral("DESCRIZION"), QStringLiteral("VITE INOX M12X9")), QStringLiteral("DESCRIZION")), true},
      {"window: description, three words",
       elencoArticoli(RicercaColonna(QStringLiteral("DESCRIZION"), primaParola, altreParole, parole.mid(1)), QStringLiteral("DESCRIZION")),
       true},
      {"window: supplier's code", elencoArticoli(RicercaColonna(QStringLiteral("CODICE1"), QStringLiteral("C800")), QStringLiteral("CODICE")),
       true},
      {"window: the whole code", elenco(ElencoCodice(QStringLiteral("VITE-0000800")), QStringLiteral("CODICE")), true},
      {"window: alternative code", elenco(ElencoCodiceAlternativo(QStringLiteral("ALT-800")), QStringLiteral("CODICE")), true},
  };
  // The composite search takes the longest beginning that is a code: the article's.
  const CondizioneSql composito = CodicePiuLungoSeekA(d, QString(), QStringLiteral("VITE-0000800RED"));
  const db::Result k = cn->execute(composito.sql, composito.params);
  ASSERT_EQ(k.rows(), 1);
  EXPECT_EQ(k.value(0, k.column(QStringLiteral("NUMERO"))).toLongLong(), vite);
  EXPECT_EQ(k.value(0, k.column(QStringLiteral("K_PREFISSO"))).toInt(), 12);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    const db::Result plan = cn->execute(QStringLiteral("EXPLAIN (FORMAT JSON) ") + c.sql.sql, c.sql.params);
    const QJsonArray top = QJsonDocument::fromJson(plan.text(0, 0).toUtf8()).array();
    ASSERT_FALSE(top.isEmpty());
    QStringList scans;
    scansioni(top.first().toObject().value(QStringLiteral("Plan")).toObject(), scans);
    EXPECT_TRUE(scans.isEmpty()) << scans.join(", ").toStdString() << "\n" << plan.text(0, 0).toStdString();
    // And each still finds the article it is for.
    const db::Result rows = cn->execute(c.sql.sql, c.sql.params);
    ASSERT_GT(rows.rows(), 0);
    if (!c.codice) continue;
    QStringList codici;
    for (int i = 0; i < rows.rows(); ++i) codici << rows.text(i, rows.column(QStringLiteral("CODICE"))).trimmed();
    EXPECT_TRUE(codici.contains(QStringLiteral("VITE-0000800"))) << codici.mid(0, 5).join(", ").toStdString();
  }
}

// The first screenful of a description search, read by a statement of its own, is the
// first rows of the whole list in its order, every column alike: with the caller
// code's filter, in another warehouse, among articles without a counter row in the
// warehouse (no row of the list), with an underscore or a percent sign in the words,
// and with fewer matches than a screenful.
// A company with a second warehouse.
class SchermataTest : public test::MagazzinoTest {};

TEST_F(SchermataTest, TheFirstScreenfulOfADescriptionIsTheBeginningOfItsWholeList) {
  auto cn = connect(QStringLiteral("ARTICOLI"));
  // 300 matches of "PERNO ACC M6", their codes running against their descriptions;
  // every third with a bill of materials, every fifth an assembly; the first by
  // description and every seventh without a counter row in the first warehouse,
  // every even one with one in the second.
  cn->executeScript(QStringLiteral(
      "INSERT INTO tbArticoli (CODICE, DESCRIZION, DIST, ASSIEME) "
      "SELECT 'P' || lpad((301 - g)::text, 3, '0'), 'PERNO ACCIAIO M6 L' || lpad(g::text, 3, '0'), "
      "CASE WHEN g % 3 = 0 THEN 1 ELSE 0 END, CASE WHEN g % 5 = 0 THEN 1 ELSE 0 END FROM generate_series(1, 300) g;"
      "INSERT INTO tbArticoli (CODICE, DESCRIZION) VALUES ('G1', 'GANCIO_A M6'), ('G2', 'GANCIOXA M6'), ('G3', 'GANCIO%A M6');"
      "INSERT INTO tbArt (NUMERO) SELECT NUMERO FROM tbArticoli WHERE DESCRIZION NOT LIKE 'PERNO%' "
      "OR NOT (right(DESCRIZION, 3) = '001' OR CAST(right(DESCRIZION, 3) AS integer) % 7 = 0);"
      "INSERT INTO tbArt2 (NUMERO) SELECT NUMERO FROM tbArticoli WHERE DESCRIZION NOT LIKE 'PERNO%' "
      "OR CAST(right(DESCRIZION, 3) AS integer) % 2 = 0;"
      "ANALYZE tbArticoli; ANALYZE tbArt; ANALYZE tbArt2;"));
  ContestoDitta d = ContestoDaGlobali();
  d.CnfFastExe = false;
  d.CnfRicIA = false;
  const struct {
    const char* codice;
    const char* suffisso;
    const char* typed;
    int whole;  // the rows of the whole list
  } casi[] = {
      {"6", "", "PERNO ACC M6", 257},      // 300 less the 43 without a counter row
      {"000", "", "PERNO ACC M6", 86},     // only articles with a bill of materials
      {"3000", "", "perno m6", 205},       // no assemblies
      {"6", "2", "PERNO L", 150},          // the second warehouse's counters
      {"6", "", "GANCIO_A", 1},            // an underscore is itself
      {"6", "", "GANCIO%A M6", 3},         // a percent sign stands for any characters
      {"6", "", "PERNO OTTONE", 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.typed);
    const QString codice = QString::fromLatin1(c.codice), suffisso = QString::fromLatin1(c.suffisso), typed = QString::fromLatin1(c.typed);
    const CondizioneSql elenco = ElencoColonnaSeekA(d, codice, suffisso, QStringLiteral("DESCRIZION"), typed);
    const int n = PrimaSchermataSeekA(d, QStringLiteral("DESCRIZION"), typed);
    ASSERT_EQ(n, 100);
    const QString schermata = SchermataColonnaSeekA(d, codice, suffisso, QStringLiteral("DESCRIZION"), typed);
    ASSERT_FALSE(schermata.isEmpty());
    const db::Result whole = cn->execute(elenco.sql, elenco.params);
    const db::Result first = cn->execute(schermata, elenco.params);
    EXPECT_EQ(whole.rows(), c.whole);
    ASSERT_EQ(first.rows(), std::min(n, whole.rows()));
    ASSERT_EQ(first.columns(), whole.columns());
    for (int r = 0; r < first.rows(); ++r)
      for (int k = 0; k < first.columns(); ++k)
        ASSERT_EQ(first.isNull(r, k) ? QString("<null>") : first.text(r, k), whole.isNull(r, k) ? QString("<null>") : whole.text(r, k))
            << "row " << r << ", column " << whole.name(k).toStdString();
  }
  // A list read at once has no screenful of its own.
  ContestoDitta inizio = d;
  inizio.CnfRicIA = true;
  EXPECT_TRUE(SchermataColonnaSeekA(inizio, QStringLiteral("6"), QString(), QStringLiteral("DESCRIZION"), QStringLiteral("PERNO")).isEmpty());
  EXPECT_TRUE(SchermataColonnaSeekA(d, QStringLiteral("6"), QString(), QStringLiteral("CODICE"), QStringLiteral("P")).isEmpty());
}

}  // namespace
