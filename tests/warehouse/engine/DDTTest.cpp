// The goods-received note helpers: the rows of a note added to a delivery note or a
// job order, priced from the layers or the article's lists (DDTCComm), and the note's
// net prices written back into the articles' cost and their layers (DDTMAGAZ); each
// all or nothing, with its questions asked between runs and a record another
// workstation holds refusing it whole.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "tests/stock/engine/MagazzinoTest.h"
#include "warehouse/engine/MdDDT.h"

namespace morvo::test {
namespace {

class DDTTest : public MagazzinoTest {
 protected:
  // A row of `table` (catalog-qualified) with the columns given; its key.
  int inserisci(const QString& table, const QVariantMap& cols, const char* key) {
    QStringList names, marks;
    QVariantList values;
    for (auto it = cols.constBegin(); it != cols.constEnd(); ++it) {
      names << it.key();
      values << it.value();
      marks << QString("$%1").arg(values.size());
    }
    return admin->execute(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4").arg(table, names.join(", "), marks.join(", "), key), values)
        .value(0, 0)
        .toInt();
  }
  int numeroTesta = 0;
  int testaIn(const QString& table, QVariantMap cols) {
    cols.insert("NUMERO", ++numeroTesta);
    if (!cols.contains("DATA")) cols.insert("DATA", "150324");
    return inserisci(table, cols, "NUMERO_DOC");
  }
  // A goods-received note of supplier `fornitore` and its rows.
  int carico(int fornitore, const QVariantMap& cols = {}) {
    QVariantMap c = cols;
    c.insert("CODICE_CF", fornitore);
    return testaIn("bolle.tbMovCar24", c);
  }
  void rigaCarico(int doc, QVariantMap cols) {
    cols.insert("NUMERO_DOC", doc);
    inserisci("bolle.tbMovvCar24", cols, "SQZ");
  }
  // A row of a note: article, code, quantity, list price, net price.
  QVariantMap riga(long art, const QString& codice, const QVariant& q, double prezzo, double netto) {
    return {{"NUMERO", qlonglong(art)}, {"CODICE", codice},  {"DESCRIZION", "RIGA " + codice}, {"QUANTITA", q},
            {"PREZZ_ACQU", prezzo},     {"PREZZ_SCONT", netto}, {"VALUTA", 1.0},               {"UNITA_MIS1", "PZ."}};
  }
  QVector<QVariantMap> righeDi(const QString& table, int doc) const {
    QVector<QVariantMap> v;
    const db::Result r = admin->execute(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(table), {doc});
    for (int i = 0; i < r.rows(); ++i) {
      QVariantMap m;
      for (int c = 0; c < r.columns(); ++c) m.insert(r.name(c).toUpper(), r.value(i, c));
      v.append(m);
    }
    return v;
  }
  double num(const QString& sql, const QVariantList& p = {}) const { return valore(sql, p).toDouble(); }
  // A layer of warehouse `dep` dated `data` (the oldest first, whatever its SQZ).
  qlonglong stratoDel(long art, const StratoProva& s, const QString& data, const QString& dep = QString()) {
    const qlonglong sqz = strato(art, s, dep);
    esegui(QString("UPDATE articoli.tbSituaz%1 SET DATA = $1 WHERE SQZ = $2").arg(dep), {data, sqz});
    return sqz;
  }

  int ddtccomm(const IngressoDDTCComm& in, EsitoDDTCComm& out, db::Connection* via = nullptr) {
    if (via) return DDTCComm(*via, ditta(), in, out);
    auto cn = connect(articoli);
    return DDTCComm(*cn, ditta(), in, out);
  }
  IngressoDDTCComm verso(int modo, int carico, int destinazione) const {
    IngressoDDTCComm in;
    in.modo = modo;
    in.annoCarico = "24";
    in.numeroDocCarico = carico;
    in.anno = "24";
    in.numeroDoc = destinazione;
    return in;
  }
  // DDTMAGAZ answered Yes to both questions.
  int ddtmagaz(int doc, EsitoDDTMAGAZ& out, db::Connection* via = nullptr) {
    IngressoDDTMAGAZ in;
    in.anno = "24";
    in.numeroDoc = doc;
    in.risposte.registra(293, true);
    in.risposte.registra(531, true);
    if (via) return DDTMAGAZ(*via, ditta(), in, out);
    auto cn = connect(articoli);
    return DDTMAGAZ(*cn, ditta(), in, out);
  }
  // What DDTMAGAZ may change: every article's cost and every layer's price and rate.
  QString prezzi() const {
    return valore("SELECT string_agg(x, ' ' ORDER BY x) FROM (SELECT format('a%s=%s', NUMERO, PREZZ_VEN1) x FROM articoli.tbArticoli "
                  "UNION ALL SELECT format('s%s=%s/%s', SQZ, PREZZ_ACQU, VALUTA) FROM articoli.tbSituaz "
                  "UNION ALL SELECT format('t%s=%s/%s', SQZ, PREZZ_ACQU, VALUTA) FROM articoli.tbSituaz2) p")
        .toString();
  }
};

// The list of the target header gives the article columns a row is priced from:
// with cascade discounts the list price and its three discounts, with markup the
// list's markup over the cost. Each column of the article holds a value of its own,
// so a wrong column shows.
TEST_F(DDTTest, TheHeadersListGivesTheColumnsOfPriceDiscountsAndMarkup) {
  QVariantMap cols{{"PREZZ_VEN1", 5.0}};
  for (int n : {10, 11, 12, 13, 14, 30, 31, 32, 33, 34}) {
    cols.insert(QString("PREZZ_VEN%1").arg(n), double(n));
    cols.insert(QString("SCONTO%1").arg(n), n / 10.0);
  }
  for (int n = 100; n <= 119; ++n) cols.insert(QString("SCONTO%1").arg(n), n / 10.0);
  for (int n : {1, 2, 3, 4, 5, 20, 21, 22, 23, 24}) cols.insert(QString("RICARICO%1").arg(n), double(n));
  const long art = articolo("LISTE", cols);
  struct Caso {
    int listino;
    int k, d1, d2, m;
  };
  for (const Caso& c : {Caso{0, 34, 109, 119, 24}, Caso{3, 12, 102, 112, 3}, Caso{7, 31, 106, 116, 21}}) {
    ColonneListino col;
    ASSERT_TRUE(ColonneDDTCComm1(c.listino, col));
    EXPECT_EQ(col.prezzo, QString("PREZZ_VEN%1").arg(c.k));
    EXPECT_EQ(col.ricarico, QString("RICARICO%1").arg(c.m));
    for (const bool sconti : {true, false}) {
      SCOPED_TRACE(testing::Message() << "list " << c.listino << (sconti ? " discounts" : " markup"));
      const int doc = carico(50);
      rigaCarico(doc, riga(art, "LISTE", 2.0, 9, 9));
      const int bolla = testaIn("bolle.tbMov24", {{"PREZZ_LIST", QString::number(c.listino)}, {"RICARSCON", sconti ? 1 : 0}});
      EsitoDDTCComm out;
      ASSERT_EQ(ddtccomm(verso(100, doc, bolla), out), 0) << out.errore.errore.description().toStdString();
      const QVector<QVariantMap> r = righeDi("bolle.tbMovv24", bolla);
      ASSERT_EQ(r.size(), 1);
      if (sconti) {
        EXPECT_DOUBLE_EQ(r[0]["PREZZ_ACQU"].toDouble(), c.k);
        EXPECT_DOUBLE_EQ(r[0]["SCON_RICAR"].toDouble(), c.k / 10.0);
        EXPECT_DOUBLE_EQ(r[0]["SCONTO1"].toDouble(), c.d1 / 10.0);
        EXPECT_DOUBLE_EQ(r[0]["SCONTO2"].toDouble(), c.d2 / 10.0);
      } else {
        // no layer: the article's cost, with the list's markup
        EXPECT_DOUBLE_EQ(r[0]["PREZZ_ACQU"].toDouble(), 5.0);
        EXPECT_DOUBLE_EQ(r[0]["SCON_RICAR"].toDouble(), c.m);
      }
    }
  }
  // A list the articles have no columns for is refused, nothing written.
  ColonneListino col;
  EXPECT_FALSE(ColonneDDTCComm1(11, col));
  EXPECT_FALSE(ColonneDDTCComm1(-1, col));
  const int doc = carico(50);
  rigaCarico(doc, riga(art, "LISTE", 2.0, 9, 9));
  const int bolla = testaIn("bolle.tbMov24", {{"PREZZ_LIST", "11"}, {"RICARSCON", 1}});
  EsitoDDTCComm out;
  EXPECT_EQ(ddtccomm(verso(100, doc, bolla), out), -1);
  EXPECT_TRUE(out.rifiuto);
  EXPECT_EQ(out.avvisi, QStringList{DizionMsg(9924).arg("11")});
  EXPECT_TRUE(righeDi("bolle.tbMovv24", bolla).isEmpty());
}

// A delivery note priced at cost takes, for each article, the oldest layer with free
// quantity of the header's warehouse (DEPOSITO 1 is the second, tbSituaz2): its
// price, rate, supplier and variants; an article whose layers are all committed its
// own cost, rate and supplier; an article that is gone a price of 0. The rest of the
// row is the note's, under the target header with its VAT, in the note's order.
TEST_F(DDTTest, ADeliveryNoteAtCostTakesTheOldestFreeLayerElseTheArticlesCost) {
  const long a = articolo("STRATI", {{"PREZZ_VEN1", 6.0}, {"RICARICO1", 25.0}});
  const long b = articolo("IMPEGNATO", {{"PREZZ_VEN1", 6.5}, {"VALUTA", 1.25}, {"CODICE_CF", 77}, {"RICARICO1", 10.0}});
  // the first warehouse is not the header's: its free layer is not looked at
  stratoDel(a, St(50, 0, 0, 1, 10), "2023-01-01");
  dettaglio(a, stratoDel(a, St(5, 0, 5, 7, 11), "2024-01-01", "2"), "C", 600, 5, "2");  // oldest, but all committed
  stratoDel(a, St(10, 0, 0, 9, 13), "2024-03-01", "2");                                  // free, newer
  dettaglio(a, stratoDel(a, St(10, 0, 2, 8, 12, "ROSSO", 1.5), "2024-02-01", "2"), "C", 600, 2, "2");  // free, older: taken
  dettaglio(b, stratoDel(b, St(4, 0, 4, 3, 14), "2024-01-01", "2"), "C", 600, 4, "2");
  const int doc = carico(50);
  rigaCarico(doc, riga(a, "STRATI", 3.0, 2, 2));
  rigaCarico(doc, riga(b, "IMPEGNATO", 2.0, 2, 2));
  rigaCarico(doc, riga(999999, "SPARITO", 1.0, 4, 4));
  rigaCarico(doc, {{"NUMERO", 0}, {"DESCRIZION", "NOTA"}, {"PREZZ_ACQU", 4.0}, {"QUANTITA", 1.0}, {"VALUTA", 1.0}});
  const QVector<QVariantMap> prima = righeDi("bolle.tbMovvCar24", doc);
  const int bolla = testaIn("bolle.tbMov24", {{"DEPOSITO", 1}, {"RICARSCON", 0}, {"PERC_IVA", 22.0}, {"ALIQCOD", 22}, {"PERC_IND", 0.0}});

  EsitoDDTCComm out;
  ASSERT_EQ(ddtccomm(verso(100, doc, bolla), out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.righe, 4);
  const QVector<QVariantMap> r = righeDi("bolle.tbMovv24", bolla);
  ASSERT_EQ(r.size(), 4);
  QStringList ordine;
  for (const QVariantMap& x : r) {
    ordine << x["DESCRIZION"].toString();
    EXPECT_EQ(x["NUMERO_DOC"].toInt(), bolla);
    EXPECT_DOUBLE_EQ(x["CODICE_IVA"].toDouble(), 22);
    EXPECT_EQ(x["ALIQCOD"].toInt(), 22);
  }
  EXPECT_EQ(ordine, (QStringList{"RIGA STRATI", "RIGA IMPEGNATO", "RIGA SPARITO", "NOTA"}));
  // the oldest free layer, its markup priced: 8 + 25 % = 10 a piece
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_ACQU"].toDouble(), 8);
  EXPECT_DOUBLE_EQ(r[0]["VALUTA"].toDouble(), 1.5);
  EXPECT_EQ(r[0]["CODICE_CF"].toInt(), 12);
  EXPECT_EQ(r[0]["VAR"].toString(), "ROSSO");
  EXPECT_DOUBLE_EQ(r[0]["SCON_RICAR"].toDouble(), 25);
  EXPECT_DOUBLE_EQ(r[0]["QUANTITA"].toDouble(), 3);
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_ORIG"].toDouble(), 8);
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_SCONT"].toDouble(), 15);  // 8 x 1.5 + 25 %
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_VEND"].toDouble(), 45);
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_IVATO"].toDouble(), 54.9);
  // no free layer: the article's cost, rate and supplier
  EXPECT_DOUBLE_EQ(r[1]["PREZZ_ACQU"].toDouble(), 6.5);
  EXPECT_DOUBLE_EQ(r[1]["VALUTA"].toDouble(), 1.25);
  EXPECT_EQ(r[1]["CODICE_CF"].toInt(), 77);
  // an article that is gone: nothing to price from
  EXPECT_DOUBLE_EQ(r[2]["PREZZ_ACQU"].toDouble(), 0);
  EXPECT_DOUBLE_EQ(r[2]["VALUTA"].toDouble(), 1);
  EXPECT_DOUBLE_EQ(r[2]["PREZZ_VEND"].toDouble(), 0);
  // a row without article keeps its own base price at cost
  EXPECT_DOUBLE_EQ(r[3]["PREZZ_ACQU"].toDouble(), 4);
  // the note stays as it was
  EXPECT_EQ(righeDi("bolle.tbMovvCar24", doc), prima);
}

// The rows are written together as COPY's lines: whatever a text holds (a tab, a
// line end, a backslash, COPY's own mark of Null) comes out as it went in, a Null as
// Null, and an amount with four decimals exactly.
TEST_F(DDTTest, TheRowsKeepTheirTextsNullsAndAmountsAsTheNoteHasThem) {
  struct Caso {
    QVariant descrizione, nota;
  };
  const std::vector<Caso> casi{{QStringLiteral("RIGA UNO\nRIGA DUE\tTAB"), QStringLiteral("FINE\r")},
                               {QStringLiteral("C:\\DISEGNI\\A.DWG"), QStringLiteral("\\N")},
                               {QStringLiteral("\\N"), QVariant()},
                               {QVariant(), QStringLiteral("PERNO \u00d8 8 \u00c8 CARO 5\u20ac")}};
  const int doc = carico(50);
  for (const Caso& c : casi)
    rigaCarico(doc, {{"NUMERO", 0}, {"DESCRIZION", c.descrizione}, {"NOTE", c.nota}, {"PREZZ_ACQU", 4.1234}, {"QUANTITA", 1.0},
                     {"VALUTA", 1.0}});
  const int bolla = testaIn("bolle.tbMov24", {{"DEPOSITO", 1}, {"RICARSCON", 0}, {"PERC_IVA", 22.0}, {"ALIQCOD", 22}, {"PERC_IND", 0.0}});
  EsitoDDTCComm out;
  ASSERT_EQ(ddtccomm(verso(100, doc, bolla), out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.righe, int(casi.size()));
  const db::Result r =
      admin->execute("SELECT DESCRIZION::text, NOTE::text, PREZZ_ACQU = 4.1234 FROM bolle.tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {bolla});
  ASSERT_EQ(r.rows(), int(casi.size()));
  for (int i = 0; i < r.rows(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.value(i, 0).isNull(), casi[size_t(i)].descrizione.isNull());
    EXPECT_EQ(r.value(i, 0).toString(), casi[size_t(i)].descrizione.toString());
    EXPECT_EQ(r.value(i, 1).isNull(), casi[size_t(i)].nota.isNull());
    EXPECT_EQ(r.value(i, 1).toString(), casi[size_t(i)].nota.toString());
    EXPECT_TRUE(r.value(i, 2).toBool());
  }
}

// Into a job order (tbComm of its year, COMMESSE) the rows become ordered lines ("A")
// with the header's delivery date and the note's quantity as ordered and to deliver;
// at cost the note's net price is the base where it has one.
TEST_F(DDTTest, AJobOrderTakesKindDeliveryDateOrderedQuantitiesAndTheNetPrice) {
  const long a = articolo("COMM", {{"PREZZ_VEN1", 3.0}, {"RICARICO1", 10.0}});
  const int doc = carico(50);
  rigaCarico(doc, riga(a, "COMM", 6.0, 5, 4.5));
  rigaCarico(doc, riga(a, "COMM", 2.0, 5, 0));
  const int comm = testaIn("commesse.tbCom24", {{"DATACONS", "300424"}, {"RICARSCON", 0}, {"PERC_IVA", 10.0}, {"ALIQCOD", 10}});
  EsitoDDTCComm out;
  ASSERT_EQ(ddtccomm(verso(101, doc, comm), out), 0) << out.errore.errore.description().toStdString();
  const QVector<QVariantMap> r = righeDi("commesse.tbComm24", comm);
  ASSERT_EQ(r.size(), 2);
  for (const QVariantMap& x : r) {
    EXPECT_EQ(x["TIPO"].toString(), "A");
    EXPECT_EQ(x["DATACONS"].toString(), "300424");
    EXPECT_DOUBLE_EQ(x["QUANTITA1"].toDouble(), x["QUANTITA"].toDouble());
    EXPECT_DOUBLE_EQ(x["QUANTITA2"].toDouble(), x["QUANTITA"].toDouble());
    EXPECT_DOUBLE_EQ(x["SCON_RICAR"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(x["CODICE_IVA"].toDouble(), 10);
  }
  EXPECT_DOUBLE_EQ(r[0]["QUANTITA1"].toDouble(), 6);
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_ACQU"].toDouble(), 4.5);
  EXPECT_DOUBLE_EQ(r[0]["PREZZ_VEND"].toDouble(), 29.7);  // 4.95 x 6
  // no net price: the note's own base price stays
  EXPECT_DOUBLE_EQ(r[1]["PREZZ_ACQU"].toDouble(), 5);
  EXPECT_DOUBLE_EQ(r[1]["PREZZ_VEND"].toDouble(), 11);
}

// Bad input is refused with its message and nothing is written, not even the rows
// before the bad one.
TEST_F(DDTTest, BadInputIsRefusedWithItsMessageAndNothingWritten) {
  const long a = articolo("MALE", {{"PREZZ_VEN1", 3.0}});
  const int vuoto = carico(50);
  const int nulla = carico(50);
  rigaCarico(nulla, riga(a, "MALE", 1.0, 3, 3));
  rigaCarico(nulla, riga(a, "MALE", QVariant(), 3, 3));
  const int bolla = testaIn("bolle.tbMov24", {{"RICARSCON", 0}});
  struct Caso {
    const char* nome;
    int carico, destinazione;
    QString avviso;
  };
  for (const Caso& c : {Caso{"no rows", vuoto, bolla, DizionMsg(4)},
                        Caso{"no quantity", nulla, bolla, DizionMsg(9923).arg(2).arg("MALE")},
                        Caso{"no target", nulla, bolla + 1000, DizionMsg(8)}}) {
    EsitoDDTCComm out;
    EXPECT_EQ(ddtccomm(verso(100, c.carico, c.destinazione), out), -1) << c.nome;
    EXPECT_TRUE(out.rifiuto) << c.nome;
    EXPECT_FALSE(out.errore.presente()) << c.nome;
    EXPECT_EQ(out.avvisi, QStringList{c.avviso}) << c.nome;
  }
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24"), 0);
  // the same row with its quantity goes through
  esegui("UPDATE bolle.tbMovvCar24 SET QUANTITA = 2 WHERE QUANTITA IS NULL");
  EsitoDDTCComm out;
  EXPECT_EQ(ddtccomm(verso(100, nulla, bolla), out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24"), 2);
}

// The questions come before anything is written: 293 with the number of rows, then
// 531; a No to either ends the run with nothing changed.
TEST_F(DDTTest, DDTMAGAZAsksBothQuestionsBeforeWritingAndANoChangesNothing) {
  const long a = articolo("DOMANDE", {{"PREZZ_VEN1", 1.0}});
  strato(a, St(20, 0, 0, 1, 50));
  const int doc = carico(50);
  rigaCarico(doc, riga(a, "DOMANDE", 5.0, 3, 3));
  rigaCarico(doc, {{"NUMERO", 0}, {"DESCRIZION", "NOTA"}});
  const QString fissi = prezzi();
  auto cn = connect(articoli);
  IngressoDDTMAGAZ in;
  in.anno = "24";
  in.numeroDoc = doc;
  EsitoDDTMAGAZ out;
  EXPECT_EQ(DDTMAGAZ(*cn, ditta(), in, out), -1);
  EXPECT_EQ(out.domanda, 293);
  EXPECT_EQ(out.testoDomanda, DizionMsg(293) + "2)");
  in.risposte = Risposte{};
  in.risposte.registra(293, false);
  EXPECT_EQ(DDTMAGAZ(*cn, ditta(), in, out), 0);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_TRUE(out.avvisi.isEmpty());
  in.risposte = Risposte{};
  in.risposte.registra(293, true);
  EXPECT_EQ(DDTMAGAZ(*cn, ditta(), in, out), -1);
  EXPECT_EQ(out.domanda, 531);
  EXPECT_EQ(out.testoDomanda, DizionMsg(531));
  in.risposte.registra(531, false);
  EXPECT_EQ(DDTMAGAZ(*cn, ditta(), in, out), 0);
  EXPECT_EQ(prezzi(), fissi);
  in.risposte = Risposte{};
  in.risposte.registra(293, true);
  in.risposte.registra(531, true);
  EXPECT_EQ(DDTMAGAZ(*cn, ditta(), in, out), 0);
  EXPECT_EQ(out.aggiornate, 1);
  EXPECT_EQ(out.avvisi, QStringList{DizionMsg(43) + " (1)"});
  // a note without rows does nothing and says nothing
  const int senza = carico(50);
  in.numeroDoc = senza;
  in.risposte = Risposte{};
  EXPECT_EQ(DDTMAGAZ(*cn, ditta(), in, out), 0);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_TRUE(out.avvisi.isEmpty());
}

// A row of 10 pieces, with layers of 4 and 12 of the note's supplier (the 4 the
// older): the layer of 12 takes the net price and the row's rate, the article's cost
// the net price; the layer of 4, and the older layer of another supplier, stay.
// In the header's warehouse (DEPOSITO 1: tbSituaz2) only.
TEST_F(DDTTest, DDTMAGAZWritesTheFirstLayerOfTheSupplierThatCoversTheQuantity) {
  for (const QString& dep : {QString(), QString("2")}) {
    SCOPED_TRACE(dep.toStdString());
    const long a = articolo("COPRE" + dep, {{"PREZZ_VEN1", 1.0}});
    const qlonglong altro = stratoDel(a, St(30, 0, 0, 2, 60), "2023-06-01", dep);
    const qlonglong quattro = stratoDel(a, St(4, 0, 0, 2, 50), "2024-01-01", dep);
    const qlonglong dodici = stratoDel(a, St(12, 0, 0, 2, 50), "2024-02-01", dep);
    const qlonglong vicino = stratoDel(a, St(12, 0, 0, 2, 50), "2024-02-01", dep == "2" ? QString() : QString("2"));
    const int doc = carico(50, {{"DEPOSITO", dep == "2" ? 1 : 0}});
    QVariantMap r = riga(a, "COPRE", 10.0, 8, 7.5);
    r.insert("VALUTA", 1.1);
    rigaCarico(doc, r);
    EsitoDDTMAGAZ out;
    ASSERT_EQ(ddtmagaz(doc, out), 0) << out.errore.errore.description().toStdString();
    EXPECT_EQ(out.aggiornate, 1);
    const QString tab = "articoli.tbSituaz" + dep;
    EXPECT_DOUBLE_EQ(num(QString("SELECT PREZZ_ACQU FROM %1 WHERE SQZ = $1").arg(tab), {dodici}), 7.5);
    EXPECT_NEAR(num(QString("SELECT VALUTA FROM %1 WHERE SQZ = $1").arg(tab), {dodici}), 1.1, 1e-6);
    EXPECT_DOUBLE_EQ(num(QString("SELECT PREZZ_ACQU FROM %1 WHERE SQZ = $1").arg(tab), {quattro}), 2);
    EXPECT_DOUBLE_EQ(num(QString("SELECT PREZZ_ACQU FROM %1 WHERE SQZ = $1").arg(tab), {altro}), 2);
    EXPECT_DOUBLE_EQ(num(QString("SELECT PREZZ_ACQU FROM articoli.tbSituaz%1 WHERE SQZ = $1").arg(dep == "2" ? "" : "2"), {vicino}), 2);
    EXPECT_DOUBLE_EQ(num("SELECT PREZZ_VEN1 FROM articoli.tbArticoli WHERE NUMERO = $1", {qlonglong(a)}), 7.5);
  }
}

// A row with variants takes only a layer with the same variants (either column, as
// values: a quote matches only itself); a row without them the oldest covering layer
// whatever its variants. Rows without net price, without article, whose article is
// gone or that find no layer are passed over and not counted.
TEST_F(DDTTest, DDTMAGAZMatchesOnlyTheSameVariantsAndPassesOverTheRowsItCannotPlace) {
  const long a = articolo("VARIANTI", {{"PREZZ_VEN1", 1.0}});
  const long b = articolo("SALTATO", {{"PREZZ_VEN1", 1.0}});
  const qlonglong sBlu = stratoDel(a, St(20, 0, 0, 2, 50, "BLU"), "2024-01-01");
  const qlonglong sRosso = stratoDel(a, St(20, 0, 0, 2, 50, "ROSSO"), "2024-02-01");
  StratoProva xl = St(20, 0, 0, 2, 50, "ROSSO");
  xl.var1 = "XL";
  const qlonglong sXl = stratoDel(a, xl, "2024-03-01");
  const qlonglong sApice = stratoDel(a, St(20, 0, 0, 2, 50, "R'1"), "2024-04-01");
  stratoDel(b, St(2, 0, 0, 2, 50), "2024-01-01");  // does not cover the row's 5
  struct Caso {
    const char* nome;
    QString var, var1;
    qlonglong atteso;  // 0: no layer
  };
  for (const Caso& c : {Caso{"red", "rosso ", "", sRosso}, Caso{"red XL", "ROSSO", "XL", sXl}, Caso{"no variant", "", "", sBlu},
                        Caso{"only XL", "", "XL", sXl}, Caso{"a quote", "R'1", "", sApice},
                        Caso{"a quote that is no variant", "R' OR '1'='1", "", 0}, Caso{"green", "VERDE", "", 0}}) {
    SCOPED_TRACE(c.nome);
    esegui("UPDATE articoli.tbSituaz SET PREZZ_ACQU = 2");
    const int doc = carico(50);
    QVariantMap r = riga(a, "VARIANTI", 5.0, 8, 6);
    r.insert("VAR", c.var);
    r.insert("VAR1", c.var1);
    rigaCarico(doc, r);
    rigaCarico(doc, riga(b, "SALTATO", 5.0, 8, 6));            // no layer covers it
    rigaCarico(doc, riga(b, "SALTATO", 1.0, 8, 0));            // no net price
    rigaCarico(doc, riga(999999, "SPARITO", 1.0, 8, 6));       // article gone
    rigaCarico(doc, {{"NUMERO", 0}, {"PREZZ_SCONT", 6.0}, {"QUANTITA", 1.0}});  // no article
    EsitoDDTMAGAZ out;
    ASSERT_EQ(ddtmagaz(doc, out), 0) << out.errore.errore.description().toStdString();
    EXPECT_EQ(out.aggiornate, c.atteso ? 1 : 0);
    EXPECT_EQ(out.avvisi, QStringList{DizionMsg(43) + QString(" (%1)").arg(c.atteso ? 1 : 0)});
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz WHERE PREZZ_ACQU = 6"), c.atteso ? 1 : 0);
    if (c.atteso) {
      EXPECT_DOUBLE_EQ(num("SELECT PREZZ_ACQU FROM articoli.tbSituaz WHERE SQZ = $1", {c.atteso}), 6);
    }
    EXPECT_DOUBLE_EQ(num("SELECT PREZZ_VEN1 FROM articoli.tbArticoli WHERE NUMERO = $1", {qlonglong(b)}), 1);
  }
}

// A priced row with no quantity is bad input: refused, nothing written, though the
// row before it could be placed.
TEST_F(DDTTest, DDTMAGAZRefusesAPricedRowWithoutQuantity) {
  const long a = articolo("SENZAQ", {{"PREZZ_VEN1", 1.0}});
  strato(a, St(20, 0, 0, 2, 50));
  const int doc = carico(50);
  rigaCarico(doc, riga(a, "SENZAQ", 5.0, 8, 6));
  rigaCarico(doc, riga(a, "SENZAQ", QVariant(), 8, 6));
  const QString fissi = prezzi();
  EsitoDDTMAGAZ out;
  EXPECT_EQ(ddtmagaz(doc, out), -1);
  EXPECT_TRUE(out.rifiuto);
  EXPECT_EQ(out.avvisi, QStringList{DizionMsg(9923).arg(2).arg("SENZAQ")});
  EXPECT_EQ(prezzi(), fissi);
}

// Another workstation edits the layer, or the article, the note writes: DDTMAGAZ
// changes nothing and its error names that workstation; once it lets go, the same
// run goes through. The same for the target header DDTCComm adds rows under.
TEST_F(DDTTest, ARecordAnotherWorkstationHoldsRefusesTheWholeRunNamingTheHolder) {
  const long a = articolo("TENUTO", {{"PREZZ_VEN1", 1.0}});
  const long b = articolo("LIBERO", {{"PREZZ_VEN1", 1.0}});
  const qlonglong sa = strato(a, St(20, 0, 0, 2, 50));
  strato(b, St(20, 0, 0, 2, 50));
  const int doc = carico(50);
  rigaCarico(doc, riga(b, "LIBERO", 5.0, 8, 6));
  rigaCarico(doc, riga(a, "TENUTO", 5.0, 8, 6));
  db::ConnectionInfo altra = info(articoli);
  altra.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  const QString catalogo = db::CheckedCatalog(articoli);
  for (const auto& [tabella, chiave] : {std::pair{db::CheckedTableName(catalogo + ".tbSituaz"), sa},
                                        std::pair{db::CheckedTableName(catalogo + ".tbArticoli"), qlonglong(a)}}) {
    SCOPED_TRACE(tabella.toStdString());
    const QString fissi = prezzi();
    db::Connection other;
    other.open(altra);
    // a window's edit lock: held by the session, outside any transaction
    ASSERT_TRUE(other.TryLock(db::RecordKey(other, tabella, QString::number(chiave))));
    EsitoDDTMAGAZ out;
    EXPECT_EQ(ddtmagaz(doc, out), -1);
    ASSERT_TRUE(out.errore.presente());
    EXPECT_EQ(out.errore.errore.nativeError(), NATIVE_LOCK_TIMEOUT);
    const QString detentore = out.errore.errore.lockHolder().join(" ");
    EXPECT_TRUE(detentore.contains("BIANCHI")) << detentore.toStdString();
    EXPECT_TRUE(detentore.contains("PC-MAGAZZINO")) << detentore.toStdString();
    EXPECT_EQ(out.errore.sezione, "Sect. DDTMAGAZ()");
    EXPECT_EQ(prezzi(), fissi);
    // Let go before the close: the server ends a closed session on its own time.
    other.UnlockAll();
    other.close();
    ASSERT_EQ(ddtmagaz(doc, out), 0);
    EXPECT_EQ(out.aggiornate, 2);
    esegui("UPDATE articoli.tbSituaz SET PREZZ_ACQU = 2");
    esegui("UPDATE articoli.tbArticoli SET PREZZ_VEN1 = 1");
  }
  const int bolla = testaIn("bolle.tbMov24", {{"RICARSCON", 0}});
  db::Connection other;
  other.open(altra);
  ASSERT_TRUE(other.TryLock(db::RecordKey(other, db::CheckedTableName(db::CheckedCatalog("BOLLE") + ".tbMov24"), QString::number(bolla))));
  EsitoDDTCComm out;
  EXPECT_EQ(ddtccomm(verso(100, doc, bolla), out), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << out.errore.errore.lockHolder().join(" ").toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24"), 0);
  other.UnlockAll();
  other.close();
  EXPECT_EQ(ddtccomm(verso(100, doc, bolla), out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM bolle.tbMovv24"), 2);
}

// The round trips of a run do not grow with the note's rows.
TEST_F(DDTTest, RoundTripsDoNotGrowWithTheRows) {
  const auto giri = [&](int righe, bool magaz) {
    const int doc = carico(50);
    for (int i = 0; i < righe; ++i) {
      const long a = articolo(QString("GIRO%1-%2-%3").arg(righe).arg(magaz).arg(i), {{"PREZZ_VEN1", 1.0}});
      strato(a, St(20, 0, 0, 2, 50));
      rigaCarico(doc, riga(a, "GIRO", 5.0, 8, 6));
    }
    auto cn = connect(articoli);
    const qint64 prima = cn->roundTrips();
    if (magaz) {
      EsitoDDTMAGAZ out;
      EXPECT_EQ(ddtmagaz(doc, out, cn.get()), 0);
      EXPECT_EQ(out.aggiornate, righe);
    } else {
      EsitoDDTCComm out;
      EXPECT_EQ(ddtccomm(verso(100, doc, testaIn("bolle.tbMov24", {{"RICARSCON", 0}})), out, cn.get()), 0);
      EXPECT_EQ(out.righe, righe);
    }
    return cn->roundTrips() - prima;
  };
  for (const bool magaz : {false, true}) {
    SCOPED_TRACE(magaz ? "DDTMAGAZ" : "DDTCComm");
    const qint64 una = giri(1, magaz);
    EXPECT_EQ(giri(20, magaz), una);
  }
}

}  // namespace
}  // namespace morvo::test
