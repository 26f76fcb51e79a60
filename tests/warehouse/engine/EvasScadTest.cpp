// The order schedule's bulk fulfilment: how the rows group into documents (one
// delivery note per order, one job order per party and warehouse, one subcontract
// note per warehouse), the orders' fulfilled marks, the goods-received notes of the
// supplier schedule with the quantity they give back to the customer rows, and the
// run's safety: one transaction per document, a failure or a held row stopping the
// run with the documents before it whole, and rows fulfilled elsewhere left out.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/stock/engine/GenerazioneTest.h"
#include "tests/support/TenutaRighe.h"
#include "warehouse/engine/MdEvasScad.h"

using namespace morvo;

namespace {

class EvasScadTest : public GenerazioneTest {
 protected:
  void SetUp() override {
    GenerazioneTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (26, 'C/TO LAVORO', 'S', 'F'), "
           "(9, 'ORDINE FORNITORE', 'X', 'F') ON CONFLICT (CODICE_CAUS) DO NOTHING");
  }
  RichiestaEvasScad richiesta(DestinazioneScad d = DestinazioneScad::Ddt) const {
    RichiestaEvasScad r;
    r.filtri.parteRiga = 40;
    r.destinazione = d;
    r.data = "150324";
    return r;
  }
  // Plans and runs; the plan is given back for a second run.
  int evadi(const RichiestaEvasScad& r, EsitoEvasScad& out, QVector<DocumentoScad>* piano = nullptr) {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    EsitoEvasScad p;
    if (PreparaEvasScad(*cn, ditta(), r, p) != 0) {
      out = p;
      return -1;
    }
    if (piano) *piano = p.documenti;
    return EvasScadOrd(*cn, ditta(), r, p.documenti, out);
  }
  int evadiPiano(const RichiestaEvasScad& r, const QVector<DocumentoScad>& piano, EsitoEvasScad& out) {
    std::unique_ptr<db::Connection> cn = connect(articoli);
    return EvasScadOrd(*cn, ditta(), r, piano, out);
  }
  QString quantita(const QString& table, qlonglong doc) const {
    return valore(QString("SELECT string_agg(QUANTITA::text, ' ' ORDER BY SQZ) FROM %1 WHERE NUMERO_DOC = $1 AND CODICE IS NOT NULL").arg(table),
                  {doc})
        .toString();
  }
  int rundoc(int doc) const { return valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(); }
  static std::string esito(const EsitoEvasScad& out) {
    return (out.avvisi.join(" ") + " " + out.errore.errore.description() + " " + out.errore.sezione).toStdString();
  }
  // Three orders of customer 40: the first keeps 6 of its first row open.
  void treOrdini(long& a, long& b, long& c) {
    a = impegnato("SA", 1);
    b = impegnato("SB", 2);
    c = impegnato("SC", 3);
    ASSERT_EQ(ordine({{a, "SA", 10, 4, 100}}), 1);
    ASSERT_EQ(ordine({{b, "SB", 5, 5, 50}}), 2);
    ASSERT_EQ(ordine({{c, "SC", 2, 2, 20}}), 3);
  }
};

TEST_F(EvasScadTest, OrdersOfOneCustomerGiveOneDeliveryNoteEachOrOneJobOrder) {
  CnfFiscMg = true;
  long a, b, c;
  treOrdini(a, b, c);
  // another customer's order stays out of a run without "All"
  esegui("UPDATE moviment.tbMovOC SET CODICE_CF = 41, NOMIN_CF = 'ALTRO' WHERE NUMERO_DOC = 3");
  EsitoEvasScad out;
  ASSERT_EQ(evadi(richiesta(), out), 0) << esito(out);
  ASSERT_EQ(out.documenti.size(), 2);
  EXPECT_EQ(out.documenti[0].numero, 1);
  EXPECT_EQ(out.documenti[1].numero, 2);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.documenti[0].numeroDoc), "4");
  EXPECT_EQ(quantita("bolle.tbMovv24", out.documenti[1].numeroDoc), "5");
  // the order left with an open row keeps RUNDOC 0, the one delivered whole gets 1
  EXPECT_EQ(rundoc(1), 0);
  EXPECT_EQ(rundoc(2), 1);
  EXPECT_EQ(rundoc(3), 0);
  EXPECT_EQ(quantita("moviment.tbMovvOC", 1), "6");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 21);
  EXPECT_DOUBLE_EQ(giacenza(b).q, 20);
  EXPECT_DOUBLE_EQ(giacenza(c).q, 25);
  // each note its party, its sale cause and its register movement
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', CODICE_CF, CODICE_CAUS, TIPO_CAUS, DATA), ' ' ORDER BY NUMERO) FROM bolle.tbMov24").toString(),
            "40/5/S/150324 40/5/S/150324");
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE FISCMG = 1"), 2);
  // nothing left to fulfil
  EsitoEvasScad niente;
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 0");
  EXPECT_EQ(evadi(richiesta(), niente), -1);
  EXPECT_EQ(niente.rifiuto, 5);

  // the same customer's two open orders into one job order
  esegui("UPDATE moviment.tbMovOC SET CODICE_CF = 40, NOMIN_CF = NULL");
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = QUANTITA WHERE RUN = 0");
  EsitoEvasScad commessa;
  ASSERT_EQ(evadi(richiesta(DestinazioneScad::Commessa), commessa), 0) << esito(commessa);
  ASSERT_EQ(commessa.documenti.size(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbCom24"), 1);
  EXPECT_EQ(quantita("commesse.tbComm24", commessa.documenti[0].numeroDoc), "6 2");
  EXPECT_EQ(commessa.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + QString::number(commessa.documenti[0].numero) + "]");
}

// The lines' numbers are taken ahead for several documents of a run: every document's
// lines still follow its order's rows, no number comes twice, and a second run goes on
// from numbers of its own.
TEST_F(EvasScadTest, ARunOfManyDocumentsNumbersEveryDocumentsLinesInTheirOrder) {
  QStringList attese;
  for (int o = 1; o <= 9; ++o) {
    QVector<Linea> righe;
    QStringList codici;
    for (int r = 0; r < 3; ++r) {
      const QString codice = QString("M%1-%2").arg(o).arg(3 - r);  // not in code order: the rows' own order counts
      righe.append({impegnato(codice, o), codice, 2, 2, 20});
      codici << codice;
    }
    ASSERT_EQ(ordine(righe), o);
    attese << codici.join(' ');
  }
  const auto righeDei = [&] {
    return valore("SELECT string_agg(c, ',' ORDER BY d) FROM (SELECT NUMERO_DOC AS d, string_agg(CODICE, ' ' ORDER BY SQZ) AS c "
                  "FROM bolle.tbMovv24 WHERE CODICE IS NOT NULL GROUP BY NUMERO_DOC) x")
        .toString();
  };
  EsitoEvasScad out;
  ASSERT_EQ(evadi(richiesta(), out), 0) << esito(out);
  ASSERT_EQ(out.documenti.size(), 9);
  EXPECT_EQ(righeDei(), attese.join(','));
  // a second run over orders of the same rows: its lines after the first run's, in order
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 0");
  for (int o = 10; o <= 12; ++o) {
    const QString codice = QString("N%1").arg(o);
    ASSERT_EQ(ordine({{impegnato(codice, o), codice, 1, 1, 10}, {impegnato(codice + "B", o), codice + "B", 1, 1, 10}}), o);
    attese << codice + " " + codice + "B";
  }
  EsitoEvasScad dopo;
  ASSERT_EQ(evadi(richiesta(), dopo), 0) << esito(dopo);
  ASSERT_EQ(dopo.documenti.size(), 3);
  EXPECT_EQ(righeDei(), attese.join(','));
  EXPECT_EQ(conta("SELECT count(*) - count(DISTINCT SQZ) FROM bolle.tbMovv24"), 0);
}

TEST_F(EvasScadTest, TheSupplierScheduleReceivesGoodsAndGivesTheQuantityBackToTheCustomerRow) {
  long a, b, c;
  treOrdini(a, b, c);
  const qlonglong cliente = valore("SELECT SQZ FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1").toLongLong();
  const int of = int(admin->execute("INSERT INTO moviment.tbMovOF (NUMERO, DATA, DATACONS, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                    "CODICE_CF, NOMIN_CF, RICARSCON) VALUES (4, '100324', '200324', 9, 'ORDINE FORNITORE', 'X', 'F', 7, 'FORN', 1) "
                                    "RETURNING NUMERO_DOC")
                         .value(0, 0)
                         .toInt());
  esegui("INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, PREZZ_VEND, "
         "PREZZ_SCONT, CODICE_IVA, VALUTA, CODICE_CF, RIFOCF) VALUES ($1, $2, 'SA', 'LAMIERA', 'PZ.', 12, 3, 6, 72, 6, 22, 1, 7, $3)",
         {of, qlonglong(a), cliente});
  RichiestaEvasScad r = richiesta(DestinazioneScad::DdtCarico);
  r.filtri.ocof = 1;
  r.filtri.parteRiga = 7;
  r.causa = 3;
  EsitoEvasScad out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out);
  ASSERT_EQ(out.documenti.size(), 1);
  EXPECT_EQ(quantita("bolle.tbMovvCar24", out.documenti[0].numeroDoc), "3");
  EXPECT_DOUBLE_EQ(giacenza(a).q, 28);
  EXPECT_DOUBLE_EQ(valore("SELECT QTA_RESO FROM moviment.tbMovvOC WHERE SQZ = $1", {cliente}).toDouble(), 3);
  EXPECT_EQ(valore("SELECT QUANTITA FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1", {of}).toDouble(), 9);
  // a delivery note is no target of the supplier schedule
  RichiestaEvasScad sbagliata = r;
  sbagliata.destinazione = DestinazioneScad::Ddt;
  esegui("UPDATE moviment.tbMovvOF SET QUANTITA1 = 1");
  EsitoEvasScad no;
  EXPECT_EQ(evadi(sbagliata, no), -1);
  EXPECT_EQ(no.rifiuto, 9994);
}

TEST_F(EvasScadTest, ModeThreeMakesOneSubcontractNotePerWarehouseAndWantsASupplier) {
  long a, b, c;
  treOrdini(a, b, c);
  strato(b, test::St(25, 0, 0, 6, 0), "2");
  esegui("UPDATE moviment.tbMovOC SET DEPOSITO = 1 WHERE NUMERO_DOC = 2");
  esegui("UPDATE moviment.tbMovvOC SET QTA_SCAR = 1");
  esegui("INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO, INDIRIZZO, LOCALITA) VALUES (77, 'TERZISTA SRL', 'VIA ROMA 1', 'MILANO') "
         "ON CONFLICT DO NOTHING");
  RichiestaEvasScad r = richiesta(DestinazioneScad::DdtContoLavoro);
  r.filtri.modo = ModoScad::DdtScarico;
  EsitoEvasScad senza;
  EXPECT_EQ(evadi(r, senza), -1);
  EXPECT_EQ(senza.rifiuto, 290);
  r.fornitore = 77;
  EsitoEvasScad out;
  ASSERT_EQ(evadi(r, out), 0) << esito(out);
  ASSERT_EQ(out.documenti.size(), 2);
  EXPECT_EQ(valore("SELECT string_agg(concat_ws('/', CODICE_CF, NOMIN_CF, COALESCE(DEPOSITO, 0), CODICE_CAUS), ' ' ORDER BY NUMERO) "
                   "FROM bolle.tbMov24")
                .toString(),
            "77/TERZISTA SRL/0/26 77/TERZISTA SRL/1/26");
  EXPECT_EQ(quantita("bolle.tbMovv24", out.documenti[0].numeroDoc), "1 1");
  EXPECT_EQ(quantita("bolle.tbMovv24", out.documenti[1].numeroDoc), "1");
  // the subcontract run does not fulfil the orders
  EXPECT_EQ(rundoc(2), 0);
  EXPECT_FALSE(out.chiusura.isEmpty());
  // a supplier that is not in the master
  r.fornitore = 78;
  EsitoEvasScad manca;
  EXPECT_EQ(evadi(r, manca), -1);
  EXPECT_EQ(manca.rifiuto, 68);
}

TEST_F(EvasScadTest, AFailingThirdDocumentLeavesTheFirstTwoWholeAndItsOrderAndNumberFree) {
  long a, b, c;
  treOrdini(a, b, c);
  esegui("CREATE FUNCTION bolle.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.NUMERO = 3 THEN RAISE EXCEPTION 'guasto'; END IF; "
         "RETURN NEW; END $$");
  esegui("CREATE TRIGGER guasto BEFORE INSERT ON bolle.tbMov24 FOR EACH ROW EXECUTE FUNCTION bolle.guasto()");
  EsitoEvasScad out;
  EXPECT_EQ(evadi(richiesta(), out), -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(out.fallito, valore("SELECT NUMERO FROM moviment.tbMovOC WHERE NUMERO_DOC = 3").toString().trimmed());
  ASSERT_EQ(out.documenti.size(), 2);
  EXPECT_EQ(quantita("bolle.tbMovv24", out.documenti[0].numeroDoc), "4");
  EXPECT_EQ(quantita("bolle.tbMovv24", out.documenti[1].numeroDoc), "5");
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 2);
  EXPECT_EQ(quantita("moviment.tbMovvOC", 3), "2");
  EXPECT_EQ(rundoc(3), 0);
  EXPECT_DOUBLE_EQ(giacenza(c).q, 25);
  esegui("DROP TRIGGER guasto ON bolle.tbMov24");
  EsitoEvasScad dopo;
  ASSERT_EQ(evadi(richiesta(), dopo), 0) << esito(dopo);
  // order 1's open row takes the number the failed document left free, order 3 the next
  ASSERT_EQ(dopo.documenti.size(), 2);
  EXPECT_EQ(dopo.documenti[0].numero, 3);
  EXPECT_EQ(dopo.documenti[1].numero, 4);
}

TEST_F(EvasScadTest, TwoWorkstationsNeverDeliverARowTwiceAndAHeldRowNamesItsHolder) {
  long a, b, c;
  treOrdini(a, b, c);
  // a row of the second order held by another workstation stops the run there
  const qlonglong sqz = valore("SELECT SQZ FROM moviment.tbMovvOC WHERE NUMERO_DOC = 2").toLongLong();
  db::ConnectionInfo bi = info(moviment);
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(bi);
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(moviment) + ".tbMovvOC"), QString::number(sqz)});
  EsitoEvasScad out;
  QVector<DocumentoScad> piano;
  EXPECT_EQ(evadi(richiesta(), out, &piano), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << esito(out);
  ASSERT_EQ(out.documenti.size(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 1);
  EXPECT_EQ(quantita("moviment.tbMovvOC", 2), "5");
  other.close();
  // a second workstation runs the plan it made before the first run: what was
  // delivered is left out and listed, the rest goes
  EsitoEvasScad secondo;
  ASSERT_EQ(evadiPiano(richiesta(), piano, secondo), 0) << esito(secondo);
  ASSERT_EQ(secondo.documenti.size(), 3);
  EXPECT_EQ(secondo.documenti[0].numeroDoc, 0);
  EXPECT_EQ(secondo.documenti[0].saltate.size(), 1);
  EXPECT_GT(secondo.documenti[1].numeroDoc, 0);
  EXPECT_GT(secondo.documenti[2].numeroDoc, 0);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24 r JOIN bolle.tbMov24 h USING (NUMERO_DOC) WHERE r.CODICE = 'SA'"), 1);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 21);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 3);
}

// The run's closing message: a run that made its documents names them all; an order
// whose document was not made is named with the reason in the program's words (the
// workstation that holds it, the failure), never as "no data found".
TEST_F(EvasScadTest, TheClosingMessageNamesTheDocumentsAndWhyAnOrderWasNotFulfilled) {
  long a, b, c;
  treOrdini(a, b, c);
  const QString secondo = valore("SELECT NUMERO FROM moviment.tbMovOC WHERE NUMERO_DOC = 2").toString().trimmed();
  {
    db::ConnectionInfo bi = info(moviment);
    bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    test::TenutaRighe tenuta(bi, "tbMovvOC", "NUMERO_DOC = $1", {2});
    EsitoEvasScad tenuto;
    EXPECT_EQ(evadi(richiesta(), tenuto), -1);
    ASSERT_EQ(tenuto.avvisi.size(), 1) << esito(tenuto);
    const QString perche = tenuto.avvisi.first();
    EXPECT_TRUE(perche.startsWith(DizionMsg(9658).arg(secondo, DizionMsg(87)))) << perche.toStdString();
    EXPECT_TRUE(perche.contains("BIANCHI")) << perche.toStdString();
    EXPECT_FALSE(perche.contains(DizionMsg(141))) << perche.toStdString();
    EXPECT_FALSE(perche.contains("Order")) << perche.toStdString();
  }

  // a failure of the next run's second note: told as the database's error, its text in the log
  esegui("CREATE FUNCTION bolle.guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.NUMERO = 3 THEN RAISE EXCEPTION 'guasto'; END IF; "
         "RETURN NEW; END $$");
  esegui("CREATE TRIGGER guasto BEFORE INSERT ON bolle.tbMov24 FOR EACH ROW EXECUTE FUNCTION bolle.guasto()");
  EsitoEvasScad guasto;
  EXPECT_EQ(evadi(richiesta(), guasto), -1);
  ASSERT_FALSE(guasto.fallito.isEmpty());
  EXPECT_EQ(guasto.avvisi, QStringList{DizionMsg(9658).arg(guasto.fallito, DizionMsg(9555))}) << esito(guasto);
  esegui("DROP TRIGGER guasto ON bolle.tbMov24");

  // the rest goes: the closing message names every document of the run
  EsitoEvasScad fatto;
  ASSERT_EQ(evadi(richiesta(), fatto), 0) << esito(fatto);
  QStringList numeri;
  for (const DocumentoScad& d : fatto.documenti)
    if (d.numeroDoc > 0) numeri << QString::number(d.numero);
  ASSERT_FALSE(numeri.isEmpty());
  EXPECT_EQ(numeri.size(), 2);
  EXPECT_EQ(fatto.chiusura, DizionMsg(43) + "\n\n" + DizionMsg(970) + numeri.join(", ") + "]");
}

// The demo's schedule: customer C002's two orders, one per warehouse, give two
// delivery notes of the rows with a quantity to deliver; the supplier order bought
// for them gives a goods-received note and its quantity back to the customer row.

// Another company's schedule makes that company's delivery notes: nothing is written in
// the first company's tables.
TEST_F(EvasScadTest, AnotherCompanysScheduleMakesItsOwnNotes) {
  schema::CreateCompany(*admin, "002");
  schema::CreateYear(*admin, "002", "24");
  const long a = impegnato("SA", 1);
  esegui("INSERT INTO moviment002.tbMovOC (NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, RICARSCON) "
         "VALUES (7, '150324', '300324', 25, 'X', 'C', 40, 0)");
  esegui("INSERT INTO moviment002.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, PREZZ_VEND, "
         "PREZZ_SCONT, CODICE_IVA, VALUTA) VALUES (1, $1, 'SA', 'RIGA', 'PZ.', 10, 4, 6, 400, 100, 22, 1)",
         {qlonglong(a)});
  const QString cartella = PathDitta;
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA002\\");
  EsitoEvasScad out;
  const int fatto = evadi(richiesta(), out);
  PathDitta = cartella;
  ASSERT_EQ(fatto, 0) << esito(out);
  ASSERT_EQ(out.documenti.size(), 1);
  EXPECT_EQ(quantita("bolle002.tbMovv24", out.documenti[0].numeroDoc), "4");
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMov24"), 0);
  EXPECT_EQ(quantita("moviment002.tbMovvOC", 1), "6");
}

class DemoScadTest : public test::MagazzinoDemoTest {
 protected:
};

TEST_F(DemoScadTest, TheDemoScheduleFulfilsOneNotePerOrderAndReceivesTheSupplierOrder) {
  std::unique_ptr<db::Connection> cn = connect(articoli);
  RichiestaEvasScad r;
  r.filtri.parteRiga = long(valore("SELECT CODICE FROM clienti.tbClienti WHERE CODICEPLUS = 'C002'").toLongLong());
  r.data = "100326";
  EsitoEvasScad piano;
  ASSERT_EQ(PreparaEvasScad(*cn, ditta(), r, piano), 0) << piano.avvisi.join(" ").toStdString();
  QStringList gruppi;
  for (const DocumentoScad& d : piano.documenti)
    if (d.righe.first().numeroDoc >= 940) gruppi << QString("%1:%2:%3").arg(d.righe.first().numeroDoc).arg(d.deposito).arg(d.righe.size());
  EXPECT_EQ(gruppi, QStringList({"940:0:2", "941:1:1"}));  // the rows with a quantity to deliver
  QVector<DocumentoScad> nostri;
  for (const DocumentoScad& d : piano.documenti)
    if (d.righe.first().numeroDoc >= 940) nostri << d;
  EsitoEvasScad out;
  ASSERT_EQ(EvasScadOrd(*cn, ditta(), r, nostri, out), 0) << (out.avvisi.join(" ") + out.errore.errore.description()).toStdString();
  ASSERT_EQ(out.documenti.size(), 2);
  EXPECT_EQ(valore("SELECT string_agg(QUANTITA::text, ' ' ORDER BY QUANTITA) FROM bolle.tbMovv26 WHERE NUMERO_DOC = $1 AND CODICE IS NOT NULL",
                   {out.documenti[0].numeroDoc})
                .toString(),
            "12 20");

  RichiestaEvasScad f;
  f.filtri.ocof = 1;
  f.filtri.parteRiga = long(valore("SELECT CODICE FROM clienti.tbFornitori WHERE CODICEPLUS = 'F001'").toLongLong());
  f.destinazione = DestinazioneScad::DdtCarico;
  f.data = "100326";
  EsitoEvasScad pf;
  ASSERT_EQ(PreparaEvasScad(*cn, ditta(), f, pf), 0) << pf.avvisi.join(" ").toStdString();
  QVector<DocumentoScad> suo;
  for (const DocumentoScad& d : pf.documenti)
    if (d.righe.first().numeroDoc == 942) suo << d;
  ASSERT_EQ(suo.size(), 1);
  EsitoEvasScad of;
  ASSERT_EQ(EvasScadOrd(*cn, ditta(), f, suo, of), 0) << (of.avvisi.join(" ") + of.errore.errore.description()).toStdString();
  EXPECT_DOUBLE_EQ(valore("SELECT QTA_RESO FROM moviment.tbMovvOC WHERE NUMERO_DOC = 941 AND CODICE = 'PF-STAFFA-90'").toDouble(), 40);
}

}  // namespace

// A delivery note's round trips do not grow with its rows: the lines' stock writes,
// and what each line gives back of its order's reductions, go per table with the
// rest (each line's release once sent the stock's kept writes ahead of it, in two
// round trips a line).
TEST_F(EvasScadTest, ADeliveryNotesRoundTripsDoNotGrowWithItsRows) {
  const auto giri = [&](int righe) -> qint64 {
    esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 0");  // the earlier orders stay out of the run
    QVector<Linea> linee;
    for (int r = 0; r < righe; ++r) {
      const QString codice = QString("G%1-%2").arg(righe).arg(r);
      const long a = articolo(codice);
      // stock with no commitment of this order: each line gives back the order's
      // reductions instead
      strato(a, test::St(25, 0, 0, 6, 0));
      linee.append({a, codice, 10, 4, 100});
    }
    EXPECT_GT(ordine(linee), 0);
    std::unique_ptr<db::Connection> cn = connect(articoli);
    EsitoEvasScad piano, out;
    EXPECT_EQ(PreparaEvasScad(*cn, ditta(), richiesta(), piano), 0);
    const qint64 prima = cn->roundTrips();
    EXPECT_EQ(EvasScadOrd(*cn, ditta(), richiesta(), piano.documenti, out), 0) << esito(out);
    EXPECT_EQ(out.documenti.size(), 1);
    return cn->roundTrips() - prima;
  };
  giri(1);  // the year's first note and the run's first reads
  const qint64 due = giri(2);
  EXPECT_EQ(giri(8), due);
}
