// "Copia Dominio" of the quotes window: the listed quotes copied into a second demo
// installation (its own database, reached through drive D and its Morvo.ini).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/sys/Paths.h"
#include "tests/support/MotoreTest.h"
#include "tests/support/TestCluster.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class CopiaDominioTest : public test::PrdPOFinestraTest {
 protected:
  void SetUp() override {
    PrdPOFinestraTest::SetUp();
    CnfNnTerm = 1;
    seconda_ = test::CreateTestDatabase();
    ASSERT_TRUE(cartella_.isValid());
    sys::SetDrive('D', cartella_.path());
    // The second installation: its server is "local" (the cluster the tests run) and
    // its configuration names its database.
    QByteArray ini = "# seconda installazione\r\nSEDE2\r\nlocal\r\nW\r\n\r\n\r\nD\r\nD:\\MORVOW\\CONDIVISA\r\nIT\r\n15\r\n30\r\n";
    for (int i = 10; i < 15; ++i) ini += "\r\n";
    ini += seconda_.toUtf8() + "\r\n";
    writeFile("D:\\MorvoW\\Altro\\Morvo.ini", ini);
    for (const char* d : {"'SEDE2', 'D:\\'", "'QUI', 'C:'", "'SPENTO', 'E:'"})
      eseguiIn("ANNI", QStringLiteral("INSERT INTO tbDominio (NOMINATIVO, RETE) VALUES (%1)").arg(QLatin1String(d)));
    // The second installation's own quotes carry other numbers.
    inSeconda("UPDATE tbMovPR SET NUMERO = '5' || NUMERO");
    // Three more open quotes with their rows.
    for (int i = 1; i <= 3; ++i) {
      const qlonglong doc =
          mov("INSERT INTO tbMovPR (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, TIPO_CAUS, CLFR_CAUS, RICARSCON, TOTXXX) "
              "SELECT CAST($1 AS text), CAST($2 AS text), '200226', CODICE, NOMINATIVO, 0, 'P', 'P', 0, CAST($3 AS numeric) "
              "FROM clienti.tbClienti ORDER BY CODICE OFFSET CAST($4 AS integer) LIMIT 1 RETURNING NUMERO_DOC",
              {QString::number(8800 + i), QStringLiteral("0%10226").arg(i), 100.25 * i, i})
              .toLongLong();
      for (int r = 1; r <= i; ++r)
        eseguiIn("MOVIMENT", "INSERT INTO tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA) VALUES ($1, 0, '', $2, $3)",
                 {doc, QStringLiteral("RIGA %1.%2").arg(i).arg(r), double(r)});
    }
  }
  void TearDown() override {
    PrdPOFinestraTest::TearDown();
    sys::SetDrive('D', QString());
    if (!seconda_.isEmpty()) test::DropTestDatabase(seconda_);
  }

  QVariant inSeconda(const QString& sql, const QVariantList& params = {}) const {
    db::Connection c;
    c.open(test::InfoDatabaseTest(seconda_, "MOVIMENT"));
    const db::Result r = c.execute(sql, params);
    return r.rows() > 0 && r.columns() > 0 ? r.value(0, 0) : QVariant();
  }
  // The quotes the window lists: the open ones, in key order.
  QList<qlonglong> elencati() const {
    db::Connection c;
    c.open(info("MOVIMENT"));
    const db::Result r = c.execute("SELECT NUMERO_DOC FROM tbMovPR WHERE COALESCE(RUNDOC, 0) = 0 ORDER BY NUMERO_DOC");
    QList<qlonglong> out;
    for (int i = 0; i < r.rows(); ++i) out << r.value(i, 0).toLongLong();
    return out;
  }
  // The tool, the domain typed, then the boxes that follow.
  void copia(frmPrdPO* w, const QString& dominio, const std::function<void()>& poi = {}) {
    boxes->type(dominio, DizionMsg(79));
    if (poi) poi();
    w->barPrc->FindTool("Principale", "Copia Dominio")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
  }
  int quoteSeconda() const { return inSeconda("SELECT count(*) FROM tbMovPR").toInt(); }
  int righeSeconda() const { return inSeconda("SELECT count(*) FROM tbMovvPR").toInt(); }

  QString seconda_;
  QTemporaryDir cartella_;
};

// The domain is found by its name, may not be the installation's own and must be
// reachable; each refusal is its message and nothing is written.
TEST_F(CopiaDominioTest, TheDomainsThatAreRefused) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->barPrc->FindTool("Principale", "Copia Dominio")->Enabled());
  const int prima = quoteSeconda();
  const struct {
    const char* nome;
    QString messaggio;
  } casi[] = {{"NESSUNO", DizionMsg(80)}, {"QUI", DizionMsg(81)}, {"SPENTO", DizionMsg(82) + " (E)!"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    copia(w, c.nome, [&] { boxes->answer(vbOK, c.messaggio); });
  }
  // An empty name does nothing.
  copia(w, "");
  EXPECT_EQ(quoteSeconda(), prima);
}

// Every listed quote arrives with its number, date, party, total and rows, under a
// key of the target; copying the list again asks 83, and No leaves it alone.
TEST_F(CopiaDominioTest, TheListedQuotesArriveWithTheirRows) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  const QList<qlonglong> listati = elencati();
  ASSERT_EQ(w->Testa()->RecordCount(), listati.size());
  ASSERT_GE(listati.size(), 3);
  const int prima = quoteSeconda();
  copia(w, "SEDE2", [&] { boxes->answer(vbOK, DizionMsg(43) + QStringLiteral(" (N°%1)").arg(listati.size())); });
  EXPECT_EQ(quoteSeconda(), prima + listati.size());
  for (qlonglong doc : listati) {
    SCOPED_TRACE(doc);
    const QString numero = mov("SELECT NUMERO FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString();
    const qlonglong copia =
        inSeconda("SELECT NUMERO_DOC FROM tbMovPR WHERE NUMERO = $1", {numero}).toLongLong();
    ASSERT_GT(copia, 0);
    for (const char* col : {"DATA", "CODICE_CF", "NOMIN_CF", "TOTXXX"}) {
      const QString q = QStringLiteral("SELECT CAST(%1 AS text) FROM tbMovPR WHERE NUMERO_DOC = $1").arg(QLatin1String(col));
      EXPECT_EQ(inSeconda(q, {copia}).toString(), mov(q, {doc}).toString()) << col;
    }
    const QString righe = "SELECT string_agg(COALESCE(DESCRIZION, '') || '/' || COALESCE(CAST(QUANTITA AS text), ''), '|' ORDER BY SQZ) "
                          "FROM tbMovvPR WHERE NUMERO_DOC = $1";
    EXPECT_EQ(inSeconda(righe, {copia}).toString(), mov(righe, {doc}).toString());
  }
  // The same list again.
  copia(w, "SEDE2", [&] { boxes->answer(vbNo, DizionMsg(83)); });
  EXPECT_EQ(quoteSeconda(), prima + listati.size());
  // Yes: the target keeps each number once, so the quotes it holds are not copied
  // again, and it says so; a quote new to the target arrives.
  const qlonglong nuova = listati.at(1);
  const QString numeroNuovo = mov("SELECT NUMERO FROM tbMovPR WHERE NUMERO_DOC = $1", {nuova}).toString();
  inSeconda("DELETE FROM tbMovvPR WHERE NUMERO_DOC IN (SELECT NUMERO_DOC FROM tbMovPR WHERE NUMERO = $1)", {numeroNuovo});
  inSeconda("DELETE FROM tbMovPR WHERE NUMERO = $1", {numeroNuovo});
  copia(w, "SEDE2", [&] {
    boxes->answer(vbYes, DizionMsg(83));
    boxes->answer(vbOK, DizionMsg(43) + QStringLiteral(" (N°1)\n") + DizionMsg(9205) + QStringLiteral(" (N°%1)").arg(listati.size() - 1));
  });
  EXPECT_EQ(quoteSeconda(), prima + listati.size());
  EXPECT_EQ(inSeconda("SELECT count(*) FROM tbMovPR WHERE NUMERO = $1", {numeroNuovo}).toInt(), 1);
  const QString righe = "SELECT string_agg(COALESCE(DESCRIZION, ''), '|' ORDER BY SQZ) FROM tbMovvPR WHERE NUMERO_DOC = $1";
  EXPECT_EQ(inSeconda(righe, {inSeconda("SELECT NUMERO_DOC FROM tbMovPR WHERE NUMERO = $1", {numeroNuovo})}).toString(),
            mov(righe, {nuova}).toString());
  EXPECT_EQ(boxes->pending(), 0);
}

// The quotes go into the target as COPY's lines: a text with a tab, a line end, a
// backslash or COPY's own mark of Null, a Null, an amount with four decimals, arrive
// as they stand, every column of the head and of its rows.
TEST_F(CopiaDominioTest, EveryColumnArrivesAsItStands) {
  const QList<qlonglong> listati = elencati();
  ASSERT_GE(listati.size(), 3);
  const qlonglong doc = listati.last();
  const QVector<QVariant> testi{QStringLiteral("RIGA UNO\nRIGA DUE\tTAB"), QStringLiteral("C:\\DISEGNI\\A.DWG\r"), QStringLiteral("\\N"),
                                QVariant()};
  eseguiIn("MOVIMENT", "DELETE FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc});
  for (int i = 0; i < testi.size(); ++i)
    eseguiIn("MOVIMENT",
             "INSERT INTO tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA, PREZZ_SCONT, NOTE) VALUES ($1, 0, '', $2, $3, 1.2345, $4)",
             {doc, testi[i], 0.125 * (i + 1), i % 2 ? QVariant() : QVariant(QStringLiteral("NOTA\t%1").arg(i))});
  eseguiIn("MOVIMENT", "UPDATE tbMovPR SET TOTXXX = 1234.5678, NOTE = E'PRIMA\\nSECONDA' WHERE NUMERO_DOC = $1", {doc});
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  copia(w, "SEDE2", [&] { boxes->answer(vbOK, DizionMsg(43) + QStringLiteral(" (N°%1)").arg(listati.size())); });
  const QString numero = mov("SELECT NUMERO FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}).toString();
  const qlonglong copiato = inSeconda("SELECT NUMERO_DOC FROM tbMovPR WHERE NUMERO = $1", {numero}).toLongLong();
  ASSERT_GT(copiato, 0);
  // every column but the keys, as the server writes each
  const QString testa = "SELECT CAST(to_jsonb(t) - 'numero_doc' AS text) FROM tbMovPR t WHERE NUMERO_DOC = $1";
  const QString righe = "SELECT string_agg(CAST(to_jsonb(r) - 'numero_doc' - 'sqz' AS text), '|' ORDER BY SQZ) FROM tbMovvPR r WHERE NUMERO_DOC = $1";
  EXPECT_EQ(inSeconda(testa, {copiato}).toString(), mov(testa, {doc}).toString());
  EXPECT_EQ(inSeconda(righe, {copiato}).toString(), mov(righe, {doc}).toString());
  EXPECT_EQ(inSeconda("SELECT count(*) FROM tbMovvPR WHERE NUMERO_DOC = $1 AND DESCRIZION IS NULL", {copiato}).toInt(), 1);
}

// A copy the target refuses on the third quote leaves the target as it was.
TEST_F(CopiaDominioTest, AFailureOnTheThirdQuoteLeavesTheTargetUnchanged) {
  const QList<qlonglong> listati = elencati();
  ASSERT_GE(listati.size(), 3);
  inSeconda("ALTER TABLE tbMovPR ADD CONSTRAINT prova_nominativo CHECK (NOMIN_CF <> 'RIFIUTATO')");
  eseguiIn("MOVIMENT", "UPDATE tbMovPR SET NOMIN_CF = 'RIFIUTATO' WHERE NUMERO_DOC = $1", {listati.at(2)});
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  const int prima = quoteSeconda(), righe = righeSeconda();
  copia(w, "SEDE2", [&] { boxes->answer(vbOK, DizionMsg(223)); });
  EXPECT_EQ(quoteSeconda(), prima);
  EXPECT_EQ(righeSeconda(), righe);
}

// Without planning at hand the customer orders' copy tool, their hand-over to planning, stays disabled.
TEST_F(CopiaDominioTest, TheCustomerOrdersDoNotCopy) {
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->barPrc->FindTool("Principale", "Copia Dominio")->Enabled());
}

}  // namespace
