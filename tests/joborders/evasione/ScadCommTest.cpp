// The payment schedule of a job order: the kind round, the checks of a typed cell, a
// new instalment, "Calcola" replacing typed rows, and a held instalment that refuses
// "Calcola" whole, naming its holder.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "joborders/engine/MdScadComm.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

// The job orders are written straight into commesse.tbCom24 by SQL, so the tests fix the figures a
// schedule is derived from and read the result back from tbComSosp24.
class ScadCommTest : public GenerazioneTest {
 protected:
  void SetUp() override {
    GenerazioneTest::SetUp();
    // NUMERO_RATE 3 is why "Calcola" must leave three rows. A payment already stored under this
    // code is kept as it is.
    esegui("INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE) "
           "VALUES (3, 'RI.BA. 30-60-90', 3, 1, 30, 1, 30, '1', 0) ON CONFLICT DO NOTHING");
  }
  // Returns the key NUMERO_DOC, which the engine calls take, not the running NUMERO. TOTXXX 1000
  // plus TOTIVA 220 gives the 1220 the instalments must add up to.
  int commessa(int pagamento) {
    return valore("INSERT INTO commesse.tbCom24 (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, CODICE_PAG, TIPO, CAMBIO, TOTXXX, TOTIVA) "
                  "SELECT COALESCE(max(NUMERO), 0) + 1, '100324', '300424', 40, 'ROSSI SPA', $1, 'RI.BA.', 1.5, 1000, 220 FROM commesse.tbCom24 "
                  "RETURNING NUMERO_DOC",
                  {pagamento})
        .toInt();
  }
  // The whole schedule as one text, so two snapshots compare in one check. string_agg over no rows
  // gives null, read here as an empty string: no instalments.
  QString rate(int doc) const {
    return valore("SELECT string_agg(concat_ws('|', CNT, NUMRATA, TOTXXX::float8, DATA_SCAD), ' ' ORDER BY SQZ) FROM commesse.tbComSosp24 "
                  "WHERE NUMERO_DOC = $1",
                  {doc})
        .toString();
  }
};

TEST_F(ScadCommTest, TheKindGoesRoundAndTheCellsAreChecked) {
  EXPECT_EQ(commesse::TipoSeguente("V"), "A");
  EXPECT_EQ(commesse::TipoSeguente("A"), "N");
  EXPECT_EQ(commesse::TipoSeguente("N"), "R");
  EXPECT_EQ(commesse::TipoSeguente("R"), "V");
  EXPECT_EQ(commesse::TipoSeguente("X"), "");
  EXPECT_EQ(commesse::TipoSeguente(""), "");

  const QVariantMap testa{{"DATA", "100324"}, {"DATACONS", "300424"}};
  // The row before the typing. Its ABBUONO counts in the balance: a down payment of 20 leaves 150
  // - 20 - 10 = 120, while clearing the allowance leaves 150.
  const QVariantMap riga{{"CAMBIO", 1.5}, {"TOTVALUTA", 150}, {"ACCONTO", 0}, {"ABBUONO", 10}};
  // messaggio is the number of the refusal, 0 for an accepted text; attesi is the full set of
  // cells an accepted text changes, the typed one included.
  struct Caso {
    const char* colonna;
    QString testo;
    QVariantMap testa;
    int messaggio;
    QVariantMap attesi;
  };
  // Over-long texts are cut, to 10 characters for NUMEROBIS and 80 for NOTE, whereas an unreadable
  // or too large number is refused with 223. Typing 100 in TOTXXX at CAMBIO 1.5 gives TOTVALUTA
  // 100 x 1.5 = 150.
  const Caso casi[] = {
      {"NUMEROBIS", "ABCDEFGHIJKLM", testa, 0, {{"NUMEROBIS", "ABCDEFGHIJ"}}},
      {"NOTE", QString(90, 'x'), testa, 0, {{"NOTE", QString(80, 'x')}}},
      {"NUMERO", "", testa, 0, {{"NUMERO", 0}}},
      {"NUMERO", "12a", testa, 223, {}},
      // an amount at home: the currency's at the rate, down payment and allowance gone
      {"TOTXXX", "100", testa, 0, {{"TOTXXX", "100"}, {"TOTVALUTA", "150"}, {"ACCONTO", 0}, {"ABBUONO", 0}, {"TOTSALDO", "150"}}},
      {"ACCONTO", "20", testa, 0, {{"ACCONTO", "20"}, {"TOTSALDO", "120"}}},
      {"ABBUONO", "", testa, 0, {{"ABBUONO", "0"}, {"TOTSALDO", "150"}}},
      {"TOTXXX", "dieci", testa, 223, {}},
      {"TOTXXX", "9999999999999999", testa, 223, {}},
      // an empty date: the delivery date first, then the job order's
      {"DATA", "", testa, 0, {{"DATA", "300424"}}},
      {"DATA", "", QVariantMap{{"DATA", "100324"}}, 0, {{"DATA", "100324"}}},
      {"DATA", "32-13-24", testa, 24, {}},
      {"DATA_SCAD", "15-05-24", testa, 0, {{"DATA_SCAD", "15/05/24"}}},
  };
  for (const Caso& c : casi) {
    const commesse::CellaScadenza r = commesse::ControllaCella(ditta(), riga, c.colonna, c.testo, c.testa);
    const std::string nome = std::string(c.colonna) + "=" + c.testo.toStdString();
    EXPECT_EQ(r.rifiuto, c.messaggio) << nome;
    if (c.messaggio != 0) continue;
    // The size is checked too, because the loop looks only for the expected keys and would miss a
    // further changed cell. Values compare as text, so 0 and "0" are equal.
    EXPECT_EQ(r.valori.size(), c.attesi.size()) << nome;
    for (auto i = c.attesi.constBegin(); i != c.attesi.constEnd(); ++i) EXPECT_EQ(r.valori.value(i.key()).toString(), i.value().toString()) << nome << " " << i.key().toStdString();
  }
}

TEST_F(ScadCommTest, NewInstalmentsAndCalcolaReplacingThem) {
  std::unique_ptr<db::Connection> cn = connect(articoli);
  // no payment code: refused, nothing written
  const int senza = commessa(0);
  Errore e;
  EXPECT_EQ(commesse::CalcolaScadenze(*cn, ditta(), "24", senza, e), 208);
  EXPECT_EQ(rate(senza), "");
  // a new instalment falls due on the job order's own date, at its rate and payment
  const int doc = commessa(3);
  // The result is the SQZ of the new row, the key the single-row calls take.
  const qlonglong sqz = commesse::NuovaRata(*cn, ditta(), "24", doc, e);
  ASSERT_GT(sqz, 0) << e.errore.description().toStdString();
  EXPECT_EQ(valore("SELECT concat_ws('|', CNT, NUMRATA, DATA, DATA_SCAD, CODICE_PAG, TIPO, CAMBIO, VALUTA) FROM commesse.tbComSosp24 WHERE SQZ = $1",
                   {sqz})
                .toString(),
            "V|1|100324|10/03/24|3|RI.BA.|1.5|" + ValutaNome);
  // the kind button four times brings it back
  for (const char* atteso : {"A", "N", "R", "V"}) EXPECT_EQ(commesse::CambiaTipoRata(*cn, ditta(), "24", sqz, e).toString(), atteso);
  // "Calcola": the typed row replaced by the three instalments of the payment, the whole total
  ASSERT_EQ(commesse::CalcolaScadenze(*cn, ditta(), "24", doc, e), 0) << e.errore.description().toStdString();
  EXPECT_EQ(valore("SELECT count(*) FROM commesse.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toInt(), 3);
  // The typed row's key is gone as well, so an SQZ read before "Calcola" no longer leads to a row
  // after it.
  EXPECT_EQ(valore("SELECT count(*) FROM commesse.tbComSosp24 WHERE SQZ = $1", {sqz}).toInt(), 0);
  // 1220 does not split evenly to the cent (406.67 x 3 = 1220.01), so the sum also covers the
  // rounding remainder.
  EXPECT_DOUBLE_EQ(valore("SELECT sum(TOTXXX)::float8 FROM commesse.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toDouble(), 1220);
  // one deleted under its lock
  const qlonglong primo = valore("SELECT min(SQZ) FROM commesse.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toLongLong();
  ASSERT_EQ(commesse::CancellaRata(*cn, ditta(), "24", primo, e), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM commesse.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toInt(), 2);
}

TEST_F(ScadCommTest, AHeldInstalmentRefusesCalcolaWhole) {
  std::unique_ptr<db::Connection> cn = connect(articoli);
  const int doc = commessa(3);
  Errore e;
  const qlonglong sqz = commesse::NuovaRata(*cn, ditta(), "24", doc, e);
  ASSERT_GT(sqz, 0);
  const QString prima = rate(doc);
  db::ConnectionInfo bi = info(moviment);
  // Set before open, so the session carries the name the refusal must report.
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-UFFICIO");
  db::Connection other;
  other.open(bi);
  // This lock belongs to the session and lasts until other is closed. Its key joins the checked
  // table name and the SQZ as text; it has to be the key the engine locks with, or the two would
  // not meet.
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog("COMMESSE") + ".tbComSosp24"), QString::number(sqz)});
  Errore rifiuto;
  EXPECT_EQ(commesse::CalcolaScadenze(*cn, ditta(), "24", doc, rifiuto), -1);
  EXPECT_TRUE(rifiuto.errore.lockHolder().join(" ").contains("BIANCHI")) << rifiuto.errore.description().toStdString();
  EXPECT_EQ(rate(doc), prima);
  Errore tipo;
  // The single-row call reports the conflict in another way: a null QVariant, with the reason in
  // Errore.
  EXPECT_TRUE(commesse::CambiaTipoRata(*cn, ditta(), "24", sqz, tipo).isNull());
  EXPECT_TRUE(tipo.presente());
  EXPECT_EQ(rate(doc), prima);
  other.close();
}

// Another company's schedule is kept in that company's tables: its instalments are made,
// rebuilt and deleted there, and the first company's job order of the same key is left alone.
TEST_F(ScadCommTest, AnotherCompanysSchedule) {
  schema::CreateCompany(*admin, "002");
  schema::CreateYear(*admin, "002", "24");
  const int doc = commessa(3);
  // Both companies hold the same NUMERO_DOC, so a statement sent to the wrong one would find a job
  // order there and show in the checks.
  esegui("INSERT INTO commesse002.tbCom24 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF, CODICE_PAG, TIPO, CAMBIO, TOTXXX, TOTIVA) "
         "VALUES ($1, 1, '100324', 41, 'BIANCHI SRL', 3, 'RI.BA.', 1, 500, 110)",
         {doc});
  const QString prima = PathDitta;
  // PathDitta is shared state that outlives the test. Results are gathered in locals and checked
  // only after it is restored, because a failing ASSERT returns at once and would leave later
  // tests on company 002.
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA002\\");
  Errore e;
  qlonglong sqz = 0;
  int calcolo = -1, cancella = -1;
  double totale = 0;
  QString tipo;
  {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    sqz = commesse::NuovaRata(*cn, ditta(), "24", doc, e);
    tipo = commesse::CambiaTipoRata(*cn, ditta(), "24", sqz, e).toString();
    calcolo = commesse::CalcolaScadenze(*cn, ditta(), "24", doc, e);
    totale = valore("SELECT sum(TOTXXX)::float8 FROM commesse002.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toDouble();
    const qlonglong primo = valore("SELECT min(SQZ) FROM commesse002.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toLongLong();
    cancella = commesse::CancellaRata(*cn, ditta(), "24", primo, e);
  }
  PathDitta = prima;
  ASSERT_GT(sqz, 0) << e.errore.description().toStdString();
  EXPECT_EQ(tipo, "A");
  ASSERT_EQ(calcolo, 0) << e.errore.description().toStdString();
  EXPECT_EQ(cancella, 0) << e.errore.description().toStdString();
  // Three instalments less the one deleted. The sum was read before the deletion, hence the full
  // 500 + 110 = 610.
  EXPECT_EQ(valore("SELECT count(*) FROM commesse002.tbComSosp24 WHERE NUMERO_DOC = $1", {doc}).toInt(), 2);
  EXPECT_DOUBLE_EQ(totale, 610);
  EXPECT_EQ(rate(doc), "");
}

}  // namespace
