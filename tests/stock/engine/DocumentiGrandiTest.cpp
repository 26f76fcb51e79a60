// Documents of many lines: a warehouse document of 2,000 unload lines over 250
// articles, posted in one transaction together with the loads of another document,
// then deleted as the program deletes a document (its rows reversed from the first);
// and two workstations posting documents that share their articles, in opposite line
// orders, at the same time.
#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>
#include <array>
#include <functional>
#include <latch>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/CancArtt.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/MovInvv.h"
#include "stock/engine/Scorta.h"
#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

// What a failed posting or reversal says, for the failure message.
std::string perche(int domanda, const QStringList& avvisi, const Errore& errore) {
  return QString("question %1, messages [%2], error [%3] %4")
      .arg(domanda)
      .arg(avvisi.join(" | "), errore.sezione, errore.errore.description())
      .toStdString();
}

// The rows of one article of a document, or its layers, as "quantity@price" in SQZ
// order; a layer as "quantity/ordered/committed@price".
using PerArticolo = QMap<qlonglong, QStringList>;

// Posted line after line, or as one document (its articles read first, its rows and
// stock written at the end, mg::Lotto).
class DocumentoGrandeTest : public test::MagazzinoTest, public ::testing::WithParamInterface<bool> {
 public:
  PerArticolo stratiPerArticolo() const {
    PerArticolo m;
    const db::Result r = admin->execute("SELECT NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU FROM articoli.tbSituaz ORDER BY NUMERO, SQZ");
    for (int i = 0; i < r.rows(); ++i)
      m[r.value(i, 0).toLongLong()] << QString("%1/%2/%3@%4")
                                             .arg(r.value(i, 1).toDouble())
                                             .arg(r.value(i, 2).toDouble())
                                             .arg(r.value(i, 3).toDouble())
                                             .arg(r.value(i, 4).toDouble());
    return m;
  }
  PerArticolo righeDi(int doc) const {
    PerArticolo m;
    const db::Result r = admin->execute("SELECT NUMERO, QUANTITA, PREZZ_ORIG FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
    for (int i = 0; i < r.rows(); ++i)
      m[r.value(i, 0).toLongLong()] << QString("%1@%2").arg(r.value(i, 1).toDouble()).arg(r.value(i, 2).toDouble());
    return m;
  }
  // What a posting and its reversal must leave as it was, one line per article: the
  // counters of both warehouses, the layers summed by price (a layer the reversal
  // makes again has a new SQZ and date) and the order and commitment detail summed by
  // price, kind and document.
  QStringList fotografia() const {
    const db::Result r = admin->execute(
        "SELECT a.NUMERO, concat_ws(' ', round(a.QUANTITA::numeric, 3), round(a.ORDINATO::numeric, 3), round(a.IMPEGNATO::numeric, 3), "
        "  '| 2:', round(a2.QUANTITA::numeric, 3), round(a2.ORDINATO::numeric, 3), round(a2.IMPEGNATO::numeric, 3), '| layers', "
        "  (SELECT string_agg(format('%s:%s/%s/%s', p, q, o, i), ' ' ORDER BY p) FROM (SELECT round(PREZZ_ACQU::numeric, 4) p, "
        "     round(sum(QUANTITA)::numeric, 3) q, round(sum(ORDINATO)::numeric, 3) o, round(sum(IMPEGNATO)::numeric, 3) i "
        "     FROM articoli.tbSituaz s WHERE s.NUMERO = a.NUMERO GROUP BY 1) x WHERE q <> 0 OR o <> 0 OR i <> 0), '| detail', "
        "  (SELECT string_agg(format('%s:%s:%s:%s', p, t, f, q), ' ' ORDER BY p, t, f) FROM (SELECT round(s.PREZZ_ACQU::numeric, 4) p, "
        "     d.TIPO t, d.RIFORD f, round(sum(d.QUANTITA)::numeric, 3) q FROM articoli.tbSituaz0 d JOIN articoli.tbSituaz s ON s.SQZ = d.SQZ "
        "     WHERE d.RIFMAG = '' AND d.NUMERO = a.NUMERO GROUP BY 1, 2, 3) y WHERE q <> 0)) "
        "FROM articoli.tbArt a JOIN articoli.tbArt2 a2 ON a2.NUMERO = a.NUMERO ORDER BY a.NUMERO");
    QStringList v;
    for (int i = 0; i < r.rows(); ++i) v << r.text(i, 0) + ": " + r.text(i, 1);
    return v;
  }
};

// The first differences between two lists of the same articles, and how many there are.
int differenze(const QStringList& attese, const QStringList& trovate, std::string& testo) {
  int n = 0;
  for (qsizetype i = 0; i < std::max(attese.size(), trovate.size()); ++i) {
    const QString a = attese.value(i), t = trovate.value(i);
    if (a == t) continue;
    if (++n <= 5) testo += "\n  expected " + a.toStdString() + "\n  found    " + t.toStdString();
  }
  return n;
}

// One line of an article's part of the document: an unload (markup mode, at a list
// price) into the unload document, or a load (discount mode, net 11.00 from supplier
// 7) into the load document.
struct Passo {
  bool carico;
  double qta;
  double listino = 15;
};
Passo U(double q, double listino = 15) { return {false, q, listino}; }
Passo L(double q) { return {true, q}; }

// The articles of the document fall in four kinds, each with its layers before the
// posting and what its lines must leave, worked out by hand from the layer walk: an
// unload takes the layer of its list price, else the first with free quantity; a
// layer emptied by a portion goes and the next portion comes from the layer that is
// second of those left (the first when only one is left); a load adds to the layer of
// its price and supplier, else makes one at the end; an emptied layer is deleted.
struct Specie {
  const char* nome;
  QVector<test::StratoProva> prima;  // in SQZ order; the detail of ordered and committed on them
  QVector<Passo> passi;              // 8 unloads each
  QStringList righeScarico, righeCarico, dopo;
};

const Specie& specie(int k) {
  static const Specie tutte[] = {
      // 3: 5 -> 2 | 4: the 2 at 8 and the layer is gone; the layer second of those
      // left is the one at 10, which gives the other 2 | 12: the 6 at 9 and the layer
      // is gone; one layer left, which gives 6 | then 13 more from the layer at 10.
      {"layers taken in turn",
       {test::St(5, 0, 0, 8, 0), test::St(6, 0, 0, 9, 0), test::St(40, 0, 0, 10, 0)},
       {U(3), U(4), U(12), U(2), U(1), U(3), U(2), U(5)},
       {"3@8", "2@8", "2@10", "6@9", "6@10", "2@10", "1@10", "3@10", "2@10", "5@10"},
       {},
       {"19/0/0@10"}},
      // 3 off the 4 at 8 | a load of 6 makes a layer at 11 | 5: the 1 left at 8 goes
      // with its layer, the other 4 from the second of those left, the loaded one |
      // 4 off the layer at 9 | 5 more onto the layer at 11 | 6 empties the one at 9 |
      // 7 in four lines empty the one at 11: no layer is left.
      {"loads taken by the unloads that follow",
       {test::St(4, 0, 0, 8, 0), test::St(10, 0, 0, 9, 0)},
       {U(3), L(6), U(5), U(4), L(5), U(6), U(2), U(3), U(1), U(1)},
       {"3@8", "1@8", "4@11", "4@9", "6@9", "2@11", "3@11", "1@11", "1@11"},
       {"6@11", "5@11"},
       {}},
      // Only the free quantity is taken and a layer still holding an order or a
      // commitment stays: 5 = the free 4 at 8 and 1 from the layer at 9 | 3 at 9 |
      // 4 = the last 1 at 9 (its 3 ordered keep it) and 3 from the layer at 10 | then
      // 14 more from the layer at 10.
      {"layers holding orders and commitments",
       {test::St(6, 0, 2, 8, 0), test::St(5, 3, 0, 9, 0), test::St(30, 0, 0, 10, 0)},
       {U(5), U(3), U(4), U(2), U(1), U(6), U(2), U(3)},
       {"4@8", "1@9", "3@9", "1@9", "3@10", "2@10", "1@10", "6@10", "2@10", "3@10"},
       {},
       {"2/0/2@8", "0/3/0@9", "13/0/0@10"}},
      // Lines at the list price 9 take the layer at 9 first: 4 | 5 = the 2 left and
      // its layer goes, then 3 from the second of those left, the one at 10 | 3 from
      // the first free layer, at 8 | 7 empties it | 8 more from the layer at 10.
      {"the layer of the line's price first",
       {test::St(10, 0, 0, 8, 0), test::St(6, 0, 0, 9, 0), test::St(20, 0, 0, 10, 0)},
       {U(4, 9), U(5, 9), U(3, 9), U(7), U(2), U(2), U(3), U(1)},
       {"4@9", "2@9", "3@10", "3@8", "7@8", "2@10", "2@10", "3@10", "1@10"},
       {},
       {"9/0/0@10"}},
  };
  return tutte[k % 4];
}

TEST_P(DocumentoGrandeTest, ADocumentOf2000LinesPostsInOneTransactionAndItsDeletionGivesEveryArticleBackItsStock) {
  const bool unoSolo = GetParam();
  constexpr int kArticoli = 250;
  const ContestoDitta d = ditta();
  QVector<long> arts;
  for (int k = 0; k < kArticoli; ++k) {
    const long a = articolo(QString("DG%1").arg(k, 3, 10, QLatin1Char('0')));
    for (const test::StratoProva& s : specie(k).prima) {
      const qlonglong sqz = strato(a, s);
      // another document's order and commitment on the layer
      if (s.o > 0) dettaglio(a, sqz, "F", 901, s.o);
      if (s.i > 0) dettaglio(a, sqz, "C", 900, s.i);
    }
    arts << a;
  }
  const QStringList prima = fotografia();
  ASSERT_EQ(prima.size(), kArticoli);

  const int scarico = testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const auto testaScarico = head;
  const int carico = testa("tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 1}});
  const auto testaCarico = head;

  // The lines in document order: the articles' first lines, in a shuffled article
  // order, then their second lines, and so on.
  struct Riga {
    int k;
    Passo p;
  };
  QVector<Riga> documento;
  std::mt19937 rnd(31);
  for (int passo = 0; passo < 10; ++passo) {
    QVector<int> ordine(kArticoli);
    std::iota(ordine.begin(), ordine.end(), 0);
    std::shuffle(ordine.begin(), ordine.end(), rnd);
    for (int k : ordine)
      if (passo < specie(k).passi.size()) documento.append({k, specie(k).passi[passo]});
  }
  ASSERT_EQ(std::count_if(documento.begin(), documento.end(), [](const Riga& r) { return !r.p.carico; }), 2000);

  {
    std::shared_ptr<db::Connection> cn(connect(articoli).release());
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    auto righeScarico = std::make_shared<db::Recordset>(), righeCarico = std::make_shared<db::Recordset>();
    righeScarico->OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {scarico}, cn);
    righeCarico->OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {carico}, cn);
    std::optional<mg::Lotto> lotto;
    const qint64 giri = cn->roundTrips();
    if (unoSolo) {
      lotto.emplace(*cn);
      lotto->leggi(mg::Magazzino::Di(d, QString()), QVector<qlonglong>(arts.begin(), arts.end()));
      lotto->righe(righeScarico, 2000);
      lotto->righe(righeCarico, 200);
    } else {
      // Written line after line, the counters still locked up front in article order,
      // as every engine takes them.
      mg::BloccaContatori(*cn, mg::Magazzino::Di(d, QString()), QVector<qlonglong>(arts.begin(), arts.end()));
    }
    for (qsizetype n = 0; n < documento.size(); ++n) {
      const Riga& r = documento[n];
      const QString codice = QString("DG%1").arg(r.k, 3, 10, QLatin1Char('0'));
      IngressoMg in = r.p.carico ? linea(arts[r.k], "2", r.p.qta, 22, 11, true, 50)
                                 : linea(arts[r.k], "2", r.p.qta, r.p.listino, r.p.listino * 1.3, false, 30);
      if (r.p.carico) in.riga.fornitore = 7;
      EsitoMg out;
      // No question is expected: none is answered.
      ASSERT_EQ(EsegueMg(*cn, d, r.p.carico ? *testaCarico : *testaScarico, r.p.carico ? *righeCarico : *righeScarico, in, out), 0)
          << "line " << n + 1 << " (" << codice.toStdString() << "): " << perche(out.domanda, out.avvisi, out.errore);
    }
    if (unoSolo) {
      lotto->scrivi();
      lotto.reset();
      // One document's round trips do not grow with its lines: reading, a few numbers
      // taken in advance, writing.
      EXPECT_LT(cn->roundTrips() - giri, 40);
    }
    tx.commit();
  }

  // Every article's counters are those before plus what its lines loaded less what
  // they unloaded, and the sums of its layers; its layers and rows are those its kind
  // worked out.
  EXPECT_EQ(violazioni(), 0);
  const PerArticolo stratiDopo = stratiPerArticolo(), rs = righeDi(scarico), rc = righeDi(carico);
  const db::Result contatori = admin->execute("SELECT NUMERO, QUANTITA, ORDINATO, IMPEGNATO FROM articoli.tbArt ORDER BY NUMERO");
  ASSERT_EQ(contatori.rows(), kArticoli);
  int sbagliati = 0;
  qsizetype righe = 0;
  for (int k = 0; k < kArticoli; ++k) {
    const Specie& s = specie(k);
    double q = 0, o = 0, i = 0;
    for (const test::StratoProva& p : s.prima) {
      q += p.q;
      o += p.o;
      i += p.i;
    }
    for (const Passo& p : s.passi) q += p.carico ? p.qta : -p.qta;
    const qlonglong a = arts[k];
    ASSERT_EQ(contatori.value(k, 0).toLongLong(), a);
    const bool bene = contatori.value(k, 1).toDouble() == q && contatori.value(k, 2).toDouble() == o &&
                      contatori.value(k, 3).toDouble() == i && stratiDopo.value(a) == s.dopo && rs.value(a) == s.righeScarico &&
                      rc.value(a) == s.righeCarico;
    righe += s.righeScarico.size() + s.righeCarico.size();
    if (!bene && ++sbagliati <= 4) {
      ADD_FAILURE() << "article " << k << " (" << s.nome << "): counters " << contatori.text(k, 1).toStdString() << "/"
                    << contatori.text(k, 2).toStdString() << "/" << contatori.text(k, 3).toStdString() << " for " << q << "/" << o << "/"
                    << i << "; layers [" << stratiDopo.value(a).join(" ").toStdString() << "] for [" << s.dopo.join(" ").toStdString()
                    << "]; unload rows [" << rs.value(a).join(" ").toStdString() << "] for [" << s.righeScarico.join(" ").toStdString()
                    << "]; load rows [" << rc.value(a).join(" ").toStdString() << "] for [" << s.righeCarico.join(" ").toStdString() << "]";
    }
  }
  EXPECT_EQ(sbagliati, 0) << "articles whose stock or rows are not what their lines make";
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), righe);

  // The documents deleted one after the other, each in one transaction as the
  // document deletion runs: every row reversed from the first, then the rows deleted.
  for (const auto& [doc, h] : {std::pair{scarico, testaScarico}, std::pair{carico, testaCarico}}) {
    std::shared_ptr<db::Connection> cn(connect(articoli).release());
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc}, cn);
    ASSERT_GT(rows->RecordCount(), 0);
    std::optional<mg::Lotto> lotto;
    const qint64 giri = cn->roundTrips();
    if (unoSolo) {
      // As one document: the rows' articles by code, read and locked beforehand.
      lotto.emplace(*cn);
      QStringList codici;
      for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) codici.append(rows->Value("CODICE").toString());
      lotto->leggiCodici(mg::Magazzino::Di(d, QString()), codici);
    } else {
      // Row after row, the counters still locked up front in article order.
      mg::BloccaContatori(*cn, mg::Magazzino::Di(d, QString()), QVector<qlonglong>(arts.begin(), arts.end()));
    }
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      IngressoCanc in;
      in.codiceChiamante = "2";
      EsitoCanc out;
      ASSERT_EQ(CancArtt(*cn, d, *h, *rows, in, out), 0)
          << "row " << rows->Value("SQZ").toLongLong() << " of " << rows->Value("CODICE").toString().toStdString() << ": "
          << perche(out.domanda, out.avvisi, out.errore);
    }
    if (unoSolo) {
      lotto->scrivi();
      lotto.reset();
      EXPECT_LT(cn->roundTrips() - giri, 20) << "the reversal's round trips grow with its rows";
    }
    cn->execute("DELETE FROM tbMovv24 WHERE NUMERO_DOC = $1", {doc});
    tx.commit();
  }
  EXPECT_EQ(violazioni(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 0);
  std::string testo;
  EXPECT_EQ(differenze(prima, fotografia(), testo), 0) << "articles whose stock the deletion did not give back:" << testo;
}

INSTANTIATE_TEST_SUITE_P(Modi, DocumentoGrandeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "AsOneDocument" : "LineAfterLine"; });

// The rows of a document posted as one are built by field number and handed to the
// stock whole, where a line posted alone goes through the recordset field by field:
// the same lines posted both ways, into two heads, leave rows that differ only in
// their number and head (every column compared), and the values an article gives its
// row are those reckoned here.
using RigheComeUnaTest = test::MagazzinoTest;

TEST_F(RigheComeUnaTest, RowsOfADocumentPostedAsOneCarryEveryColumnOfTheSameLinesPostedOneByOne) {
  const ContestoDitta d = ditta();
  // Each way posts into articles of its own, alike but for their code and description,
  // from the same layers.
  struct Articoli {
    long semplice, ricco, varianti;
  };
  const auto articoliDi = [&](const QString& serie) {
    Articoli a{articolo("RC1" + serie),
               articolo("RC2" + serie, {{"CODICE1", "X-RC2"}, {"PESONETTO", 2.5}, {"TARA", 0.25}, {"GARANZIA", "  24 MESI "},
                                        {"NOMENCL", "8471"}, {"CODDS", "DS1"}, {"REVV", "B"}, {"NOFATT", 1}, {"PCPARTV", " 40.1 "}}),
               articolo("RC3" + serie, {{"VARVARQTA", 1}})};
    for (long n : {a.semplice, a.ricco, a.varianti}) {
      strato(n, test::St(5, 0, 0, 8, 0));
      strato(n, test::St(50, 0, 0, 9, 0));
    }
    return a;
  };
  // markup mode over two layers (a row each), a second and third discount, quantities
  // per variant (one of them left out), discount mode (one row)
  const auto righeDi = [&](const Articoli& a) {
    QVector<IngressoMg> l;
    l << linea(a.semplice, "2", 7, 15, 19.5, false, 30);
    IngressoMg r = linea(a.ricco, "2", 4, 15, 19.5, false, 30);
    r.riga.sconto2 = 5;
    r.riga.sconto3 = 2.5;
    l << r;
    IngressoMg v = linea(a.varianti, "2", 3.5, 9, 12, false, 25);
    v.riga.quantitaVx = {1.0, QVariant(), 2.5};
    l << v;
    l << linea(a.semplice, "2", 6, 22, 11, true, 10);
    return l;
  };
  const Articoli primi = articoliDi("A"), secondi = articoliDi("B");

  const int uno = testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  for (IngressoMg in : righeDi(primi)) {
    EsitoMg out;
    ASSERT_EQ(posta(d, in, out), 0) << perche(out.domanda, out.avvisi, out.errore);
  }
  const int due = testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  {
    std::shared_ptr<db::Connection> cn(connect(articoli).release());
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {due}, cn);
    int scritte = 0;
    {
      mg::Lotto lotto(*cn);
      lotto.leggi(mg::Magazzino::Di(d, QString()), {secondi.semplice, secondi.ricco, secondi.varianti});
      lotto.righe(rows, 8);
      for (IngressoMg in : righeDi(secondi)) {
        EsitoMg out;
        ASSERT_EQ(EsegueMg(*cn, d, *head, *rows, in, out), 0) << perche(out.domanda, out.avvisi, out.errore);
        scritte += out.righeScritte;
        // the row just written is the recordset's current one, with its number
        EXPECT_EQ(rows->Value("SQZ").toLongLong(), out.ultimaRiga);
      }
      lotto.scrivi();
      ASSERT_FALSE(lotto.scritturaFallita());
    }
    // the recordset holds the rows as they were written
    EXPECT_EQ(rows->RecordCount(), scritte);
    tx.commit();
  }
  const auto colonne = [&](int doc) {
    return valore("SELECT string_agg((to_jsonb(r) - 'sqz' - 'numero_doc' - 'numero' - 'codice' - 'descrizion')::text || ' ' || "
                  "left(r.CODICE, 3), E'\\n' ORDER BY r.SQZ) FROM moviment.tbMovv24 r "
                  "WHERE NUMERO_DOC = $1",
                  {doc})
        .toString();
  };
  ASSERT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {uno}), 5);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1 AND CODICE LIKE 'RC_B' AND DESCRIZION = 'ARTICOLO ' || CODICE",
                  {due}),
            5);
  EXPECT_EQ(colonne(due).toStdString(), colonne(uno).toStdString());
  // what the article gives the row, reckoned: weights by the quantity, the warranty and
  // the party's account trimmed, the quantities per variant given
  const db::Result r = admin->execute(
      "SELECT QUANTITA, PESONETTO, TARA, NOTE, PCPART, NOMENCL, CODDS, NOFATT, VX1, VX2, VX3 FROM moviment.tbMovv24 "
      "WHERE NUMERO_DOC = $1 AND NUMERO IN ($2, $3) ORDER BY SQZ",
      {due, qlonglong(secondi.ricco), qlonglong(secondi.varianti)});
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.value(0, 0).toDouble(), 4);
  EXPECT_EQ(r.value(0, 1).toDouble(), 10);
  EXPECT_EQ(r.value(0, 2).toDouble(), 1);
  EXPECT_EQ(r.text(0, 3), "24 MESI");
  EXPECT_EQ(r.text(0, 4), "40.1");
  EXPECT_EQ(r.text(0, 5), "8471");
  EXPECT_EQ(r.text(0, 6), "DS1");
  EXPECT_EQ(r.value(0, 7).toInt(), 1);
  EXPECT_EQ(r.value(1, 8).toDouble(), 1);
  EXPECT_TRUE(r.value(1, 9).isNull());
  EXPECT_EQ(r.value(1, 10).toDouble(), 2.5);
}

// Two workstations at once, each with a connection of its own on a thread of its
// own, posting documents over the same articles with their lines in opposite orders.
// Each document takes its articles in article order before its first line, as every
// engine that posts many lines in one transaction does: the one that comes second
// waits (the lock wait is given room enough), no deadlock, both complete, nothing lost.
class PostazioniTest : public GenerazioneTest {
 public:
  db::ConnectionInfo postazione(const char* utente, const char* pc) const {
    db::ConnectionInfo ci = info(articoli);
    ci.applicationName = db::ApplicationName(utente, pc);
    ci.lockTimeoutMs = 300000;
    ci.commandTimeout = 300;
    return ci;
  }
  // Runs the two workstations' work at once; what each failed with, empty when it did not.
  std::array<std::string, 2> insieme(const std::function<std::string(int)>& lavoro) {
    std::latch via(2);
    std::array<std::string, 2> errori;
    const auto corsa = [&](int w) {
      via.arrive_and_wait();
      try {
        errori[size_t(w)] = lavoro(w);
      } catch (const MorvoError& e) {
        errori[size_t(w)] = e.description().toStdString();
      }
    };
    std::thread uno(corsa, 0), due(corsa, 1);
    uno.join();
    due.join();
    return errori;
  }
};

TEST_F(PostazioniTest, TwoWorkstationsPostingDocumentsOnTheSameArticlesInOppositeOrdersBothCompleteAndLoseNothing) {
  constexpr int kArticoli = 60, kDocumenti = 3;
  QVector<qlonglong> arts;
  for (int k = 0; k < kArticoli; ++k) {
    const long a = articolo(QString("PZ%1").arg(k, 2, 10, QLatin1Char('0')));
    strato(a, test::St(200, 0, 0, 10, 0));
    arts << a;
  }
  // The first workstation unloads 3 and 2 of every article, the articles ascending;
  // the second loads 4 and 3 at 12.00 from supplier 7, the articles descending.
  QVector<int> documenti[2];
  for (int n = 0; n < kDocumenti; ++n) {
    documenti[0] << testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
    documenti[1] << testa("tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 0}});
  }
  QVector<IngressoMg> linee[2];
  for (const double q : {3, 2})
    for (int k = 0; k < kArticoli; ++k) linee[0] << linea(arts[k], "2", q, 15, 19.5, false, 30);
  for (const double q : {4, 3})
    for (int k = kArticoli - 1; k >= 0; --k) {
      linee[1] << linea(arts[k], "2", q, 12, 12, false, 0);
      linee[1].last().riga.fornitore = 7;
    }
  const ContestoDitta d = ditta();
  const db::ConnectionInfo dove[2] = {postazione("ROSSI", "PC-UFFICIO"), postazione("BIANCHI", "PC-MAGAZZINO")};
  const mg::Magazzino m = mg::Magazzino::Di(d, QString());
  const QString mov = moviment;

  const auto errori = insieme([&](int w) -> std::string {
    auto cn = std::make_shared<db::Connection>();
    cn->open(dove[w]);
    for (const int doc : documenti[w]) {
      auto h = std::make_shared<db::Recordset>();
      h->OpenParams("SELECT * FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {doc}, cn);
      h->MoveFirst();
      db::Transaction tx(*cn);
      mg::PercorsoOperazione(*cn, mov);
      QVector<qlonglong> numeri;
      for (const IngressoMg& l : linee[w])
        if (!numeri.contains(l.riga.articolo)) numeri << l.riga.articolo;
      std::sort(numeri.begin(), numeri.end());
      mg::BloccaContatori(*cn, m, numeri);
      db::Recordset rows;
      rows.OpenParams("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc}, cn);
      for (qsizetype i = 0; i < linee[w].size(); ++i) {
        IngressoMg in = linee[w][i];
        EsitoMg out;
        if (EsegueMg(*cn, d, *h, rows, in, out) != 0)
          return QString("document %1, line %2: ").arg(doc).arg(i + 1).toStdString() + perche(out.domanda, out.avvisi, out.errore);
      }
      tx.commit();
    }
    return {};
  });
  EXPECT_EQ(errori[0], "") << "the first workstation";
  EXPECT_EQ(errori[1], "") << "the second workstation";

  EXPECT_EQ(violazioni(), 0);
  for (int k = 0; k < kArticoli; ++k) {
    const test::Giacenza g = giacenza(arts[k]);
    EXPECT_EQ(g.q, 200 - kDocumenti * 5 + kDocumenti * 7) << "article " << k;
    EXPECT_EQ(g.o, 0) << "article " << k;
    EXPECT_EQ(g.i, 0) << "article " << k;
  }
  for (int w = 0; w < 2; ++w)
    for (const int doc : documenti[w]) {
      EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {doc}), 2 * kArticoli) << "document " << doc;
      EXPECT_EQ(valore("SELECT sum(QUANTITA) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {doc}).toDouble(), (w == 0 ? 5 : 7) * kArticoli)
          << "document " << doc;
    }
}

// The same through the generation a fulfilment window runs: a delivery note from one
// customer order and an invoice from another (two numberings, so nothing but the
// articles stands between them), the orders' lines the other way round.
TEST_F(PostazioniTest, TwoGenerationsAtOnceFromOrdersOfTheSameArticlesInOppositeOrdersBothCompleteAndLoseNothing) {
  constexpr int kArticoli = 60;
  QVector<long> arts;
  QVector<Linea> righe[2];
  for (int k = 0; k < kArticoli; ++k) {
    const QString codice = QString("GZ%1").arg(k, 2, 10, QLatin1Char('0'));
    arts << articolo(codice);
    righe[0].append({arts.last(), codice, 20, 3, 100});
    righe[1].prepend({arts.last(), codice, 20, 4, 100});
  }
  const int uno = ordine(righe[0]), due = ordine(righe[1]);
  // 500 on hand, 20 of them committed to each order.
  for (const long a : arts) {
    const qlonglong s = strato(a, test::St(500, 0, 40, 6, 0));
    dettaglio(a, s, "C", uno, 20);
    dettaglio(a, s, "C", due, 20);
  }
  RichiestaGenerazione richieste[2] = {bolla(uno), bolla(due)};
  richieste[1].tabellaDestinazione = "tbMovFV24";
  richieste[1].catalogoDestinazione = "FATTURE";
  richieste[1].codice = "FV";
  const ContestoDitta d = ditta();
  const db::ConnectionInfo dove[2] = {postazione("ROSSI", "PC-UFFICIO"), postazione("BIANCHI", "PC-MAGAZZINO")};
  EsitoGenerazione esiti[2];

  const auto errori = insieme([&](int w) -> std::string {
    db::Connection cn;
    cn.open(dove[w]);
    EsitoGenerazione& e = esiti[w];
    if (GeneraDocumento(cn, d, richieste[w], e) != 0) return perche(e.movinvv.domanda, e.movinvv.avvisi, e.errore);
    return {};
  });
  EXPECT_EQ(errori[0], "") << "the delivery note";
  EXPECT_EQ(errori[1], "") << "the invoice";
  EXPECT_EQ(esiti[0].movinvv.righe, kArticoli);
  EXPECT_EQ(esiti[1].movinvv.righe, kArticoli);

  EXPECT_EQ(violazioni(), 0);
  for (int k = 0; k < kArticoli; ++k) {
    const test::Giacenza g = giacenza(arts[k]);
    EXPECT_EQ(g.q, 500 - 3 - 4) << "article " << k;
    EXPECT_EQ(g.i, 40 - 3 - 4) << "article " << k;
  }
  // each delivery relieved its own order's commitment
  EXPECT_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz0 WHERE TIPO = 'C' AND RIFORD = $1", {uno}).toDouble(), 17 * kArticoli);
  EXPECT_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz0 WHERE TIPO = 'C' AND RIFORD = $1", {due}).toDouble(), 16 * kArticoli);
  EXPECT_EQ(valore("SELECT sum(QUANTITA) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {esiti[0].numeroDoc}).toDouble(), 3 * kArticoli);
  EXPECT_EQ(valore("SELECT sum(QUANTITA) FROM fatture.tbMovvFV24 WHERE NUMERO_DOC = $1", {esiti[1].numeroDoc}).toDouble(), 4 * kArticoli);
}

}  // namespace
