// The generation between the pairs of source and target documents the fulfilment
// windows use: quotes into orders, orders into invoices, picking lists into their four
// targets, job orders, the order schedule's modes on one line at a time; two
// workstations generating on the same articles, and a run whose connection dies.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/engine/MdDiz.h"
#include "core/engine/GlbLogin.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MovInvv.h"
#include "tests/stock/engine/GenerazioneTest.h"
#include "tests/support/AttesaBlocco.h"

using namespace morvo;

namespace {

class CoppieTest : public GenerazioneTest {
 protected:
  void SetUp() override {
    GenerazioneTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (9, 'ORDINE FORNITORE', 'X', 'F'), "
           "(11, 'SCARICO PRODUZIONE', 'S', '') ON CONFLICT (CODICE_CAUS) DO UPDATE SET "
           "DESC_CAUS = EXCLUDED.DESC_CAUS, TIPOLOGIA = EXCLUDED.TIPOLOGIA, CLIENT_FORN = EXCLUDED.CLIENT_FORN");
  }
  void TearDown() override {
    IdxLingua = QStringLiteral("1");
    GenerazioneTest::TearDown();
  }
  // A row of `table` ("moviment.tbMovPR" ...) with the columns given; its NUMERO_DOC.
  int inserisci(const QString& table, const QVariantMap& colonne) {
    QStringList names, marks;
    QVariantList values;
    for (auto i = colonne.constBegin(); i != colonne.constEnd(); ++i) {
      names << i.key();
      values << i.value();
      marks << QString("$%1").arg(values.size());
    }
    return valore(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(table, names.join(", "), marks.join(", ")), values)
        .toInt();
  }
  // A source line of article `art`: 10 at cost 6 and amount 100, the columns given over it.
  void riga(const QString& table, int doc, long art, const QString& codice, const QVariantMap& colonne = {}) {
    QVariantMap c{{"NUMERO_DOC", doc}, {"NUMERO", qlonglong(art)}, {"CODICE", codice}, {"DESCRIZION", "RIGA"}, {"UNITA_MIS1", "PZ."},
                  {"QUANTITA", 10},    {"QUANTITA1", 10},            {"PREZZ_ACQU", 6},   {"PREZZ_VEND", 100},   {"PREZZ_SCONT", 10},
                  {"CODICE_IVA", 22},  {"VALUTA", 1}};
    for (auto i = colonne.constBegin(); i != colonne.constEnd(); ++i) c.insert(i.key(), i.value());
    inserisci(table, c);
  }
  RichiestaGenerazione richiesta(const QString& src, int doc, const QString& tag, const QString& dst, const QVariantMap& head, int modo,
                                 const QString& vrf, const QString& catSrc = "MOVIMENT", const QString& catDst = QString()) const {
    RichiestaGenerazione r;
    r.tabellaSorgente = src;
    r.numeroSorgente = doc;
    r.chiamante = tag;
    r.tabellaDestinazione = dst;
    r.testa = head;
    r.testa.insert("DATA", "150324");
    r.testa.insert("DATACONS", "150324");
    r.modo = modo;
    r.codice = vrf;
    r.catalogoDocumenti = catSrc;
    r.catalogoDestinazione = catDst;
    return r;
  }
  // The lines of a head in table `righe`: `colonne` of each, in SQZ order.
  db::Result righeDi(const QString& righe, int doc, const QString& colonne) const {
    return admin->execute(QString("SELECT %1 FROM %2 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(colonne, righe), {doc});
  }
};

TEST_F(CoppieTest, AQuoteBecomesACustomerOrderThatCommitsWhatItTakes) {
  struct Caso {
    double seconda;  // what the second line takes now of its 10
    int rundoc;
  };
  for (const Caso& c : {Caso{10, 1}, Caso{4, 0}}) {
    esegui("DELETE FROM moviment.tbMovvPR");
    esegui("DELETE FROM moviment.tbMovPR");
    const QString k = QString::number(c.seconda);
    const long a = articolo("PRA" + k), b = articolo("PRB" + k);
    strato(a, test::St(25, 0, 0, 6, 0));
    strato(b, test::St(25, 0, 0, 6, 0));
    const int pr = inserisci("moviment.tbMovPR", {{"NUMERO", "P1"}, {"DATA", "100324"}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"},
                                                  {"CLFR_CAUS", "P"}, {"CODICE_CF", 40}, {"RICARSCON", 0}});
    riga("moviment.tbMovvPR", pr, a, "PRA" + k, {{"DATACONS", "300324"}});
    riga("moviment.tbMovvPR", pr, b, "PRB" + k, {{"QUANTITA1", c.seconda}, {"DATACONS", "300324"}});
    EsitoGenerazione out;
    ASSERT_EQ(genera(richiesta("tbMovPR", pr, "Preventivi", "tbMovOC",
                               {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}}, 2, "OC"),
                      out),
              0)
        << c.seconda;
    const db::Result t = righeDi("moviment.tbMovvOC", out.numeroDoc, "NUMERO, QUANTITA, QUANTITA1, QUANTITA2, DATACONS, RIFOCF");
    ASSERT_EQ(t.rows(), 2) << c.seconda;
    const double prese[] = {10, c.seconda};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(t.value(i, 0).toLongLong(), i == 0 ? a : b);
      // the order's lines are open in full: what they take is still to deliver
      for (int col = 1; col <= 3; ++col) EXPECT_DOUBLE_EQ(t.value(i, col).toDouble(), prese[i]) << c.seconda << " col " << col;
      EXPECT_EQ(t.text(i, 4).trimmed(), "300324");
      EXPECT_EQ(t.value(i, 5).toInt(), 0) << "an order from a quote names no source document";
    }
    // cause 10: committed to the new order, nothing leaves the stock
    const test::Giacenza gb = giacenza(b);
    EXPECT_DOUBLE_EQ(giacenza(a).i, 10);
    EXPECT_DOUBLE_EQ(gb.q, 25);
    EXPECT_DOUBLE_EQ(gb.i, c.seconda);
    EXPECT_EQ(gb.dettaglio.size(), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0 WHERE RIFORD = $1 AND TIPO = 'C'", {out.numeroDoc}), 2);
    const db::Result s = righeDi("moviment.tbMovvPR", pr, "QUANTITA, COALESCE(RUN, 0), QUANTITA1");
    EXPECT_DOUBLE_EQ(s.value(0, 0).toDouble(), 0);
    EXPECT_EQ(s.value(0, 1).toInt(), 1);
    EXPECT_DOUBLE_EQ(s.value(1, 0).toDouble(), 10 - c.seconda);
    EXPECT_EQ(s.value(1, 1).toInt(), c.seconda == 10 ? 1 : 0);
    EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMovPR WHERE NUMERO_DOC = $1", {pr}).toInt(), c.rundoc) << c.seconda;
  }
}

TEST_F(CoppieTest, AnOrderIntoAnInvoiceCarriesTheNotesAndTheProgressOfWork) {
  struct Caso {
    QString tag, vrf, catalogo, testa;
    bool copiate;
  };
  const Caso casi[] = {
      {"Ordini Cliente", "FV", "FATTURE", "tbMovFV24", true},   // sales invoice
      {"Ordini Cliente", "AC", "FATTURE", "tbMovAC24", true},   // accompanying invoice
      {"Ordini Cliente", "12", "MOVIMENT", "tbMov24", true},    // delivery note
      {"Ordini", "FV", "FATTURE", "tbMovFV24", false},          // not the customer-order window
  };
  int n = 0;
  for (const Caso& c : casi) {
    const int doc = 1 + n;
    const QString codice = QString("NOTE%1").arg(++n);
    const long a = impegnato(codice, doc);
    ASSERT_EQ(ordine({{a, codice, 10, 10, 100}}), doc);
    esegui("UPDATE moviment.tbMovvOC SET NOTE10 = 'ACCONTO', NOTE11 = 'RATA 1', NOTE20 = 'SALDO', NOTE21 = 'RATA 2', DATA = '010324', "
           "SAL = 'SAL 2 DI 3' WHERE NUMERO_DOC = $1",
           {doc});
    RichiestaGenerazione r = richiesta("tbMovOC", doc, c.tag, c.testa,
                                       {{"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}}, 2, c.vrf, "MOVIMENT",
                                       c.catalogo);
    EsitoGenerazione out;
    ASSERT_EQ(genera(r, out), 0) << c.testa.toStdString();
    QString righe = c.testa;
    righe.insert(5, righe.at(4));
    const db::Result t = righeDi(c.catalogo.toLower() + "." + righe, out.numeroDoc,
                                      "QUANTITA, NOTE10, NOTE11, NOTE20, NOTE21, DATA, SAL, RIFOCF, PREZZ_VEND");
    ASSERT_EQ(t.rows(), 1);
    EXPECT_DOUBLE_EQ(t.value(0, 0).toDouble(), 10);
    const QStringList attese{"ACCONTO", "RATA 1", "SALDO", "RATA 2", "010324", "SAL 2 DI 3"};
    for (int i = 0; i < attese.size(); ++i)
      EXPECT_EQ(t.text(0, 1 + i).trimmed(), c.copiate ? attese[i] : QString()) << c.testa.toStdString() << " " << c.tag.toStdString();
    EXPECT_EQ(t.value(0, 7).toInt(), doc);
    EXPECT_DOUBLE_EQ(t.value(0, 8).toDouble(), 100);
    // cause 5 from a customer order: the stock goes and the commitment with it
    EXPECT_DOUBLE_EQ(giacenza(a).q, 15);
    EXPECT_DOUBLE_EQ(giacenza(a).i, 0);
    EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
    EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  }
}

TEST_F(CoppieTest, APickingListGoesIntoItsFourTargetsMarkingEachRowOnce) {
  struct Caso {
    int modo;
    QString testa;
    int causa;
    QString tipo, clfr, vrf;
    QString marca;           // the row's mark the run sets
    double q, o, i;          // the counters after the run, from 25 on hand
  };
  const Caso casi[] = {
      {4, "tbMov24", 10, "X", "C", "2", "ESCL", 25, 0, 5},        // commitment movement, cause 10
      {41, "tbMov24", 10, "X", "C", "2", "ESCL", 25, 0, 5},       // the same with the dimensions asked
      {4, "tbMov24", 11, "S", "", "2", "ESCL", 20, 0, 0},         // unload, cause 11
      {4, "tbMovOF", 9, "X", "F", "7", "ELAB", 25, 5, 0},         // supplier order, cause 9
      {41, "tbMovOF", 9, "X", "F", "7", "ELAB", 25, 5, 0},
      {4, "tbMovRC", 0, "P", "", "4000", "ELABROF", 25, 0, 0},    // request for quotation: no stock effect
      {41, "tbMovRC", 0, "P", "", "4000", "ELABROF", 25, 0, 0},
  };
  int n = 0;
  for (const Caso& c : casi) {
    const QString codice = QString("LISTA%1").arg(++n);
    const long a = articolo(codice);
    strato(a, test::St(25, 0, 0, 6, 0));
    // the job order whose list it is: no cause of its own
    const int lista = inserisci("commesse.tbCom24", {{"NUMERO", n}, {"DATA", "100324"}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"},
                                                     {"CLFR_CAUS", ""}, {"CODICE_CF", 40}, {"RICARSCON", 0}});
    riga("commesse.tbComm24", lista, a, codice, {{"QUANTITA", 5}, {"QUANTITA1", 0}, {"CODICE_CF", 50}, {"NOTE", "DA LISTA"}});
    const auto genera2 = [&](EsitoGenerazione& out) {
      RichiestaGenerazione r = richiesta("tbCom24", lista, "Lista di Prelievo", c.testa,
                                         {{"CODICE_CAUS", c.causa}, {"TIPO_CAUS", c.tipo}, {"CLFR_CAUS", c.clfr}, {"CODICE_CF", 50}},
                                         c.modo, c.vrf, "COMMESSE", "MOVIMENT");
      return genera(r, out);
    };
    EsitoGenerazione out;
    ASSERT_EQ(genera2(out), 0) << n;
    QString righe = c.testa;
    righe.insert(5, righe.at(4));
    const db::Result t = righeDi("moviment." + righe, out.numeroDoc, "NUMERO, QUANTITA, DESCRIZION, COALESCE(RIFOCF, 0)");
    ASSERT_EQ(t.rows(), 1) << n;
    EXPECT_EQ(t.value(0, 0).toLongLong(), a);
    EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), 5);
    EXPECT_EQ(t.text(0, 2).trimmed(), "DA LISTA") << "the list row's note describes the target line";
    EXPECT_EQ(t.value(0, 3).toInt(), 0);
    const test::Giacenza g = giacenza(a);
    EXPECT_DOUBLE_EQ(g.q, c.q) << n;
    EXPECT_DOUBLE_EQ(g.o, c.o) << n;
    EXPECT_DOUBLE_EQ(g.i, c.i) << n;
    for (const QString& m : {QString("ESCL"), QString("ELAB"), QString("ELABROF")})
      EXPECT_EQ(valore(QString("SELECT COALESCE(%1, 0) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1").arg(m), {lista}).toInt(),
                m == c.marca ? 1 : 0)
          << n << " " << m.toStdString();
    // the list's quantities and its head are not fulfilment's to change
    EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM commesse.tbComm24 WHERE NUMERO_DOC = $1", {lista}).toDouble(), 5);
    EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {lista}).toInt(), 0);
    // a second run of the same kind finds the row marked: no line, no stock
    EsitoGenerazione secondo;
    ASSERT_EQ(genera2(secondo), 0) << n;
    EXPECT_EQ(righeDi("moviment." + righe, secondo.numeroDoc, "SQZ").rows(), 0) << n;
    EXPECT_EQ(giacenza(a), g) << n;
  }
}

TEST_F(CoppieTest, AJobOrderIsFulfilledWithItsLabourAtTheRecordedCostAndMarkedFulfilled) {
  struct Caso {
    int modo;
    QString lingua, evaso;
    int righe;
    double q, i;  // the article's counters after the run, from 25 with 10 committed
  };
  const Caso casi[] = {
      {5, "1", "Evaso", 2, 15, 0},      // lines written, stock posted
      {5, "2", "Fulfilled", 2, 15, 0},  // the text in the user's language
      {0, "1", "Evaso", 0, 15, 0},      // no target lines, but the stock posted and the job order marked
  };
  int n = 0;
  for (const Caso& c : casi) {
    IdxLingua = c.lingua;
    const QString codice = QString("COMM%1").arg(++n);
    const int job = inserisci("commesse.tbCom24", {{"NUMERO", n}, {"DATA", "100324"}, {"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"},
                                                   {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}, {"RICARSCON", 0}, {"PREVCONS", 1}});
    const long a = impegnato(codice, job);
    riga("commesse.tbComm24", job, a, codice, {{"TIPO", "A"}});
    riga("commesse.tbComm24", job, 0, "", {{"TIPO", "L"}, {"DESCRIZION", "MONTAGGIO"}, {"QUANTITA", 8}, {"QUANTITA1", 8}, {"PREZZ_ACQU", 40},
                                           {"PREZZ_VEND", 480}, {"COSTOCNS", 300}, {"TEMPOCNS", 6}});
    EsitoGenerazione out;
    ASSERT_EQ(genera(richiesta("tbCom24", job, "Gestione Commesse", "tbMov24",
                               {{"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}}, c.modo, "12", "COMMESSE",
                               "MOVIMENT"),
                      out),
              0)
        << c.modo;
    const db::Result t = righeDi("moviment.tbMovv24", out.numeroDoc, "NUMERO, QUANTITA, PREZZ_ACQU, PREZZ_VEND, DESCRIZION, SCON_RICAR, PREZZ_SCONT, PREZZ_IVATO");
    ASSERT_EQ(t.rows(), c.righe) << c.modo;
    if (c.righe == 2) {
      EXPECT_EQ(t.value(0, 0).toLongLong(), a);
      EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), 10);
      // the labour: its recorded 6 hours at 300 / 6, at cost, whatever the job order sells them at
      EXPECT_EQ(t.value(1, 0).toLongLong(), 0);
      EXPECT_DOUBLE_EQ(t.value(1, 1).toDouble(), 6);
      EXPECT_DOUBLE_EQ(t.value(1, 2).toDouble(), 50);
      EXPECT_DOUBLE_EQ(t.value(1, 3).toDouble(), 300);
      EXPECT_EQ(t.text(1, 4).trimmed(), "MONTAGGIO");
      EXPECT_DOUBLE_EQ(t.value(1, 5).toDouble(), 0);
      EXPECT_DOUBLE_EQ(t.value(1, 6).toDouble(), 50);
      EXPECT_DOUBLE_EQ(t.value(1, 7).toDouble(), 366);
    }
    const test::Giacenza g = giacenza(a);
    EXPECT_DOUBLE_EQ(g.q, c.q) << c.modo;
    EXPECT_DOUBLE_EQ(g.i, c.i) << c.modo;
    const db::Result s = righeDi("commesse.tbComm24", job, "QUANTITA, COALESCE(RUN, 0), QUANTITA1");
    EXPECT_DOUBLE_EQ(s.value(0, 0).toDouble(), 0);
    EXPECT_EQ(s.value(0, 1).toInt(), 1);
    // the labour line of a job order with recorded costs keeps its quantities
    EXPECT_DOUBLE_EQ(s.value(1, 0).toDouble(), 8);
    EXPECT_EQ(s.value(1, 1).toInt(), 0);
    EXPECT_DOUBLE_EQ(s.value(1, 2).toDouble(), 8);
    const db::Result h = admin->execute("SELECT RUNDOC, EVASO, CNT FROM commesse.tbCom24 WHERE NUMERO_DOC = $1", {job});
    EXPECT_EQ(h.value(0, 0).toInt(), 1);
    EXPECT_EQ(h.text(0, 1), c.evaso);
    EXPECT_NE(h.value(0, 2).toInt(), 0);
  }
}

// The order schedule calls the generation itself, once per schedule row, with the
// source window standing on that row: this caller does the same in one transaction.
class ScadenzarioTest : public CoppieTest {
 protected:
  int scadenza(const QString& tag, const QString& srcCat, const QString& src, int doc, int riga, const QString& dstCat,
               const QString& dst, const QVariantMap& head, int modo, const QString& vrf, EsitoMovInvv& out, int& numeroDoc) {
    std::shared_ptr<db::Connection> cn(connect(articoli).release());
    db::Transaction tx(*cn);
    cn->execute("SELECT set_config('search_path', $1, true)",
                {QStringList{db::CheckedCatalog(articoli), db::CheckedCatalog(dstCat), db::CheckedCatalog(srcCat), "morvo", "public"}.join(",")});
    QString righeSrc = src, righeDst = dst;
    righeSrc.insert(5, righeSrc.at(4));
    righeDst.insert(5, righeDst.at(4));
    IngressoMovInvv in;
    DocumentoSorgente& f = in.sorgente;
    f.chiamante = tag;
    f.testa = std::make_shared<db::Recordset>();
    f.testa->OpenParams(QString("SELECT * FROM %1.%2 WHERE NUMERO_DOC = $1").arg(srcCat.toLower(), src), {doc}, cn);
    f.testa->MoveFirst();
    f.righe = std::make_shared<db::Recordset>();
    f.righe->OpenParams(QString("SELECT * FROM %1.%2 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(srcCat.toLower(), righeSrc), {doc}, cn);
    f.righe->MoveFirst();
    f.righe->Move(riga);
    QVariantMap h = head;
    h.insert("NUMERO", ++ultimoNumero);
    h.insert("DATA", "150324");
    h.insert("DATACONS", "150324");
    QStringList names, marks;
    QVariantList values;
    for (auto i = h.constBegin(); i != h.constEnd(); ++i) {
      names << i.key();
      values << i.value();
      marks << QString("$%1").arg(values.size());
    }
    const QString tab = dstCat.toLower() + "." + dst;
    numeroDoc = cn->execute(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(tab, names.join(", "), marks.join(", ")), values)
                    .value(0, 0)
                    .toInt();
    db::Recordset testa, righe;
    testa.OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(tab), {numeroDoc}, cn);
    testa.MoveFirst();
    righe.OpenParams(QString("SELECT * FROM %1.%2 WHERE NUMERO_DOC = $1").arg(dstCat.toLower(), righeDst), {numeroDoc}, cn);
    in.modo = modo;
    in.tabellaRighe = righeDst;
    in.codice = vrf;
    const int r = MovInvv(*cn, ditta(), in, testa, righe, out);
    if (r == 0) tx.commit();
    return r;
  }
};

TEST_F(ScadenzarioTest, EachModeFulfilsTheOneRowTheScheduleStandsOn) {
  struct Caso {
    int modo;
    QString tag, src, dst, dstCat;
    QVariantMap head;
    QString vrf;
    QVariantMap riga;    // the columns of the schedule row (QUANTITA 10)
    double scritta;      // the target line's quantity
    double quantita;     // the row's QUANTITA after the run
    QString campo;       // the fulfil field
    double campoDopo;
    double scartot;      // QTA_SCARTOT after the run
    double q, o, i;      // the counters after the run
    bool rifSqz;         // the target names the source row (else the source document)
  };
  const QVariantMap commessa{{"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"}, {"CLFR_CAUS", ""}, {"CODICE_CF", 40}};
  const QVariantMap bollaC{{"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}};
  const QVariantMap ordineF{{"CODICE_CAUS", 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}};
  const QVariantMap caricoF{{"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}};
  const Caso casi[] = {
      // into a job order: no stock effect, the order row left as it was
      {105, "Scadenzario Ordini Clienti", "tbMovOC", "tbCom24", "COMMESSE", commessa, "3000", {{"QUANTITA1", 4}}, 4, 10, "QUANTITA1", 4, 0,
       25, 0, 10, false},
      {106, "Scadenzario Ordini Clienti", "tbMovOC", "tbCom24", "COMMESSE", commessa, "3000", {{"QUANTITA1", 9}, {"QUANTITA3", 3}}, 3, 10,
       "QUANTITA3", 3, 0, 25, 0, 10, false},
      // the quantity to unload: the row keeps its quantity and adds to what it has unloaded
      {200, "Scadenzario Ordini Clienti", "tbMovOC", "tbMov24", "MOVIMENT", bollaC, "12", {{"QTA_SCAR", 4}, {"QTA_SCARTOT", 1}}, 4, 10,
       "QTA_SCAR", 6, 5, 21, 0, 10, false},
      // into a supplier order: ordered, the row and its quantity to unload untouched
      {201, "Scadenzario Ordini Clienti", "tbMovOC", "tbMovOF", "MOVIMENT", ordineF, "7", {{"QTA_SCAR", 4}}, 4, 10, "QTA_SCAR", 4, 0, 25,
       4, 10, true},
      // supplier orders into a goods-received note: loaded, the order relieved, 6 left
      {300, "Scadenzario Ordini Fornitori", "tbMovOF", "tbMov24", "MOVIMENT", caricoF, "8", {{"QUANTITA1", 4}}, 4, 6, "QUANTITA1", 6, 0, 29,
       6, 0, false},
  };
  int n = 0;
  for (const Caso& c : casi) {
    esegui("DELETE FROM moviment.tbMovvOC");
    esegui("DELETE FROM moviment.tbMovOC");
    esegui("DELETE FROM moviment.tbMovvOF");
    esegui("DELETE FROM moviment.tbMovOF");
    const QString codice = QString("SCAD%1").arg(++n), altro = QString("ALTRO%1").arg(n);
    const bool fornitore = c.src == "tbMovOF";
    const long a = articolo(codice), b = articolo(altro);
    const int doc = inserisci("moviment." + c.src, {{"NUMERO", n}, {"DATA", "100324"}, {"DATACONS", "300324"},
                                                    {"CODICE_CAUS", fornitore ? 9 : 25}, {"TIPO_CAUS", "X"},
                                                    {"CLFR_CAUS", fornitore ? "F" : "C"}, {"CODICE_CF", fornitore ? 50 : 40},
                                                    {"RICARSCON", 0}});
    // 25 on hand, and what the source holds of it: 10 committed, or 10 ordered
    const qlonglong s = strato(a, test::St(25, fornitore ? 10 : 0, fornitore ? 0 : 10, 6, fornitore ? 50 : 0));
    dettaglio(a, s, fornitore ? "F" : "C", doc, 10);
    strato(b, test::St(25, 0, 0, 6, 0));
    // the production sheet a job order takes its rows from
    esegui("INSERT INTO produz.tbSdPrd (NUMERO, CODICE_CF, CONFIRM, LOTTO) VALUES ($1, 40, 1, 10)", {qlonglong(a)});
    QString righeSrc = c.src;
    righeSrc.insert(5, righeSrc.at(4));
    riga("moviment." + righeSrc, doc, b, altro);  // the row before: not the schedule's
    QVariantMap cols = c.riga;
    cols.insert("QUANTITA2", 10);
    cols.insert("CODICE_CF", fornitore ? 50 : 0);
    riga("moviment." + righeSrc, doc, a, codice, cols);
    EsitoMovInvv out;
    int numeroDoc = 0;
    ASSERT_EQ(scadenza(c.tag, "MOVIMENT", c.src, doc, 1, c.dstCat, c.dst, c.head, c.modo, c.vrf, out, numeroDoc), 0)
        << c.modo << " " << out.avvisi.join(" ").toStdString();
    QString righeDst = c.dst;
    righeDst.insert(5, righeDst.at(4));
    const db::Result t = righeDi(c.dstCat.toLower() + "." + righeDst, numeroDoc, "NUMERO, QUANTITA, RIFOCF");
    ASSERT_GE(t.rows(), 1) << c.modo;
    EXPECT_EQ(t.value(0, 0).toLongLong(), a) << c.modo;
    EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), c.scritta) << c.modo;
    const db::Result sr = righeDi("moviment." + righeSrc, doc, QString("SQZ, QUANTITA, COALESCE(RUN, 0), %1, QTA_SCARTOT").arg(c.campo));
    EXPECT_EQ(t.value(0, 2).toInt(), c.rifSqz ? sr.value(1, 0).toInt() : doc) << c.modo;
    for (int i = 1; i < t.rows(); ++i) EXPECT_EQ(t.value(i, 0).toLongLong(), 0) << c.modo << " only the row's own article";
    EXPECT_DOUBLE_EQ(sr.value(1, 1).toDouble(), c.quantita) << c.modo;
    EXPECT_EQ(sr.value(1, 2).toInt(), 0) << c.modo;
    EXPECT_DOUBLE_EQ(sr.value(1, 3).toDouble(), c.campoDopo) << c.modo;
    EXPECT_DOUBLE_EQ(sr.value(1, 4).toDouble(), c.scartot) << c.modo;
    const test::Giacenza g = giacenza(a);
    EXPECT_DOUBLE_EQ(g.q, c.q) << c.modo;
    EXPECT_DOUBLE_EQ(g.o, c.o) << c.modo;
    EXPECT_DOUBLE_EQ(g.i, c.i) << c.modo;
    // the row before is neither fulfilled nor posted, and the schedule marks no head
    EXPECT_DOUBLE_EQ(sr.value(0, 1).toDouble(), 10) << c.modo;
    EXPECT_DOUBLE_EQ(giacenza(b).q, 25) << c.modo;
    EXPECT_EQ(valore(QString("SELECT COALESCE(RUNDOC, 0) FROM moviment.%1 WHERE NUMERO_DOC = $1").arg(c.src), {doc}).toInt(), 0);
  }
}

TEST_F(CoppieTest, TwoGenerationsOnTheSameArticlesAtOnceLoseNothing) {
  // The first workstation's generation is open when the second starts on the same
  // articles: into the same kind of document the second waits for the numbering;
  // into another kind it meets the articles held and is refused whole, naming the
  // holder, and goes through once the first has finished.
  struct Caso {
    QString testa, catalogo, vrf;
    bool rifiutata;
  };
  int n = 0;
  for (const Caso& c : {Caso{"tbMov24", "MOVIMENT", "12", false}, Caso{"tbMovFV24", "FATTURE", "FV", true}}) {
    esegui("DELETE FROM moviment.tbMovvOC");
    esegui("DELETE FROM moviment.tbMovOC");
    ++n;
    const long a = articolo(QString("CONCA%1").arg(n)), b = articolo(QString("CONCB%1").arg(n));
    const qlonglong sa = strato(a, test::St(50, 0, 20, 6, 0)), sb = strato(b, test::St(50, 0, 20, 6, 0));
    const int uno = ordine({{a, QString("CONCA%1").arg(n), 10, 10, 100}, {b, QString("CONCB%1").arg(n), 10, 4, 100}});
    // the second order's lines the other way round
    const int due = ordine({{b, QString("CONCB%1").arg(n), 10, 10, 100}, {a, QString("CONCA%1").arg(n), 10, 3, 100}});
    for (const qlonglong s : {sa, sb}) {
      dettaglio(s == sa ? a : b, s, "C", uno, 10);
      dettaglio(s == sa ? a : b, s, "C", due, 10);
    }
    RichiestaGenerazione r2 = bolla(due);
    r2.tabellaDestinazione = c.testa;
    r2.catalogoDestinazione = c.catalogo;
    r2.codice = c.vrf;
    db::ConnectionInfo rossi = info(articoli);
    rossi.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
    db::Connection primo;
    primo.open(rossi);
    EsitoGenerazione e1, e2;
    int esito2 = -2;
    std::thread altro;
    {
      db::Transaction tx(primo);
      ASSERT_EQ(GeneraDocumento(primo, ditta(), bolla(uno), e1), 0);
      altro = std::thread([&] {
        db::ConnectionInfo ci = info(articoli);
        ci.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
        db::Connection cn;
        cn.open(ci);
        esito2 = GeneraDocumento(cn, ditta(), r2, e2);
      });
      if (c.rifiutata) altro.join();
      else EXPECT_TRUE(test::AttendeBlocco(info(articoli), db::ApplicationName("BIANCHI", "PC-MAGAZZINO")))
          << "the second workstation never waited for the first";
      tx.commit();
    }
    if (altro.joinable()) altro.join();
    if (c.rifiutata) {
      EXPECT_EQ(esito2, -1);
      EXPECT_TRUE(e2.errore.errore.lockHolder().contains("ROSSI")) << e2.errore.errore.lockHolder().join(" ").toStdString();
      EXPECT_EQ(conta(QString("SELECT count(*) FROM %1.%2").arg(c.catalogo.toLower(), c.testa)), 0);
      EXPECT_EQ(sorgente(due, "RUN").toInt(), 0);
      // nothing of the second was written: the first alone is on the stock
      EXPECT_DOUBLE_EQ(giacenza(a).q, 40);
      EXPECT_DOUBLE_EQ(giacenza(b).q, 46);
      ASSERT_EQ(genera(r2, e2), 0);
    } else {
      EXPECT_EQ(esito2, 0);
      EXPECT_EQ(e2.numero, e1.numero + 1);
    }
    // 10 + 3 and 4 + 10 delivered, each relieving its own order's commitment
    EXPECT_DOUBLE_EQ(giacenza(a).q, 37) << c.testa.toStdString();
    EXPECT_DOUBLE_EQ(giacenza(a).i, 7) << c.testa.toStdString();
    EXPECT_DOUBLE_EQ(giacenza(b).q, 36) << c.testa.toStdString();
    EXPECT_DOUBLE_EQ(giacenza(b).i, 6) << c.testa.toStdString();
    EXPECT_DOUBLE_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz WHERE NUMERO IN ($1, $2)", {qlonglong(a), qlonglong(b)}).toDouble(),
                     73);
    EXPECT_DOUBLE_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz0 WHERE RIFORD = $1", {uno}).toDouble(), 6);
    EXPECT_DOUBLE_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz0 WHERE RIFORD = $1", {due}).toDouble(), 7);
  }
}

TEST_F(CoppieTest, ARunWhoseConnectionDiesOnItsThirdLineLeavesEverythingAsItWas) {
  const int doc = 1;
  const long a = impegnato("VIVO", doc), b = impegnato("VIVA", doc), c = impegnato("MORTA", doc);
  ASSERT_EQ(ordine({{a, "VIVO", 10, 10, 100}, {b, "VIVA", 10, 10, 100}, {c, "MORTA", 10, 10, 100}}), doc);
  const test::Giacenza ga = giacenza(a), gb = giacenza(b), gc = giacenza(c);
  // the server ends the workstation's session while it writes the third line, as
  // when its program is killed
  esegui(QString("CREATE FUNCTION moviment.termina_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; "
                 "RETURN NEW; END $$")
             .arg(c));
  esegui("CREATE TRIGGER termina_terza BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.termina_terza()");
  EsitoGenerazione out;
  int r = 0;
  try {
    r = genera(bolla(doc), out);
  } catch (const MorvoError&) {
    r = -1;
  }
  EXPECT_EQ(r, -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(giacenza(a), ga);
  EXPECT_EQ(giacenza(b), gb);
  EXPECT_EQ(giacenza(c), gc);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE RUN = 1 OR QUANTITA <> 10"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOC WHERE RUNDOC = 1"), 0);
  esegui("DROP TRIGGER termina_terza ON moviment.tbMovv24");
  EsitoGenerazione again;
  ASSERT_EQ(genera(bolla(doc), again), 0);
  EXPECT_EQ(again.numero, 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 3);
}

}  // namespace
