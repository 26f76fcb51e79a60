// Random sequences of postings and reversals, as a tester would try them: every
// cause on every party side, markup and discount mode, articles with one to three
// layers (two at one price) that already hold other documents' orders and
// commitments. The stock invariants are checked after every step, and once everything is reversed the
// stock is as it was. A failure names the seed that replays it.
#include <gtest/gtest.h>

#include <random>

#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

class SequenzeTest : public test::MagazzinoTest {};

struct Causa {
  const char* nome;
  const char* tipo;
  const char* clfr;
  const char* vrf;
  const char* tabella;
  bool acquisto;  // priced at a layer's purchase price
};

const Causa kCause[] = {
    {"load", "C", "F", "2", "tbMov24", true},           {"unload", "S", "C", "2", "tbMov24", false},
    {"supplier order", "X", "F", "7", "tbMovOF", true}, {"commitment", "X", "C", "6", "tbMovOC", false},
    {"price only", "P", "", "2", "tbMov24", false},     {"customer return", "C", "C", "2", "tbMov24", false},
    {"load O", "C", "O", "2", "tbMov24", true},         {"unload O", "S", "O", "2", "tbMov24", false},
};

// One posted line: its document and the rows it wrote.
struct Postata {
  QString tabella, vrf, descrizione;
  int numeroDoc = 0;
  QVector<qlonglong> righe;
};

TEST_F(SequenzeTest, EveryStepKeepsTheInvariantsAndReversingEverythingRestoresTheStock) {
  int documento = 0;
  for (unsigned seme = 1; seme <= 30; ++seme) {
    std::mt19937 rnd(seme);
    const auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };
    const long art = articolo(QString("SEQ%1").arg(seme), {{"PREZZ_ACQU", 10.0}});
    // One to three layers, the first two at one price, each with another
    // document's order and commitment on it.
    const int nStrati = tra(1, 3);
    const double prezzi[] = {10, 10, 12};
    for (int i = 0; i < nStrati; ++i) {
      const double o = tra(0, 4), c = tra(0, 3);
      const qlonglong sqz = strato(art, test::St(tra(4, 12), o, c, prezzi[i], 7));
      if (o > 0) dettaglio(art, sqz, "F", 800 + i, o);
      if (c > 0) dettaglio(art, sqz, "C", 900 + i, c);
    }
    const test::Giacenza prima = giacenza(art);
    QVector<Postata> fatte;
    bool scarico = false;
    // The layers summed by price: what an unload's reversal must give back.
    const auto perPrezzo = [&] {
      return valore("SELECT string_agg(concat_ws('/', PREZZ_ACQU, q, o, i), '; ' ORDER BY PREZZ_ACQU) FROM (SELECT PREZZ_ACQU, "
                    "sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM articoli.tbSituaz WHERE NUMERO = $1 GROUP BY 1) s",
                    {qlonglong(art)})
          .toString()
          .toStdString();
    };
    const std::string prezziPrima = perPrezzo();
    const auto dettaglioPerPrezzo = [&] {
      return valore("SELECT string_agg(concat_ws('/', p, t, r, q), '; ' ORDER BY p, t, r) FROM (SELECT s.PREZZ_ACQU p, d.TIPO t, "
                    "d.RIFORD r, sum(d.QUANTITA) q FROM articoli.tbSituaz0 d JOIN articoli.tbSituaz s ON s.SQZ = d.SQZ "
                    "WHERE d.NUMERO = $1 AND d.RIFMAG = '' GROUP BY 1, 2, 3 HAVING round(sum(d.QUANTITA)::numeric, 3) <> 0) x",
                    {qlonglong(art)})
          .toString()
          .toStdString();
    };
    const std::string dettaglioPrima = dettaglioPerPrezzo();
    QStringList storia;
    const auto traccia = [&] { return QString("seed %1: %2").arg(seme).arg(storia.join("; ")).toStdString(); };
    const auto storna = [&] {
      const Postata p = fatte.takeLast();
      apriTesta(p.tabella, p.numeroDoc);
      storia << QString("reverse %1").arg(p.descrizione);
      for (qlonglong sqz : p.righe) {
        EsitoCanc oc;
        ASSERT_EQ(MagazzinoTest::storna(p.vrf, sqz, oc, {test::kSi, test::kSi, test::kSi}), 0) << traccia();
      }
    };
    const int passi = tra(4, 8);
    for (int passo = 0; passo < passi; ++passo) {
      if (!fatte.isEmpty() && tra(0, 3) == 0) {
        storna();
        if (HasFatalFailure()) return;
      } else {
        const Causa& c = kCause[tra(0, int(std::size(kCause)) - 1)];
        const bool sconti = tra(0, 1) == 1;
        const double q = tra(1, 7);
        const double prezzo = prezzi[tra(0, nStrati - 1)];
        Postata p;
        p.tabella = c.tabella;
        p.vrf = c.vrf;
        p.descrizione = QString("%1 %2 at %3 (%4)").arg(c.nome).arg(q).arg(prezzo).arg(sconti ? "discount" : "markup");
        storia << QString("post %1").arg(p.descrizione);
        p.numeroDoc = testa(c.tabella, {{"NUMERO", ++documento},
                                         {"TIPO_CAUS", c.tipo},
                                         {"CLFR_CAUS", c.clfr},
                                         {"RICARSCON", sconti ? 1 : 0}});
        double listino = prezzo, netto = prezzo, sconto = 0;
        if (sconti) {
          listino = prezzo * 2;
          sconto = c.acquisto ? 50 : 10;
          netto = c.acquisto ? prezzo : prezzo * 1.8;
        } else if (!c.acquisto) {
          sconto = 30;
          netto = prezzo * 1.3;
        }
        IngressoMg in = linea(art, c.vrf, q, listino, netto, sconti, sconto);
        if (c.acquisto) in.riga.fornitore = 7;
        EsitoMg out;
        ASSERT_EQ(posta(in, out, {test::kSi, test::kSi, test::kSi}), 0) << traccia();
        for (const QVariantMap& r : righe("SQZ")) p.righe.append(r.value("SQZ").toLongLong());
        if (QString(c.tipo) == "S") scarico = true;
        fatte.append(p);
      }
      ASSERT_EQ(violazioni(), 0) << "the invariants break at step " << passo + 1 << ", " << traccia();
    }
    while (!fatte.isEmpty()) {
      storna();
      if (HasFatalFailure()) return;
      ASSERT_EQ(violazioni(), 0) << "the invariants break reversing, " << traccia();
    }
    const test::Giacenza dopo = giacenza(art);
    EXPECT_EQ(dopo.q, prima.q) << traccia();
    EXPECT_EQ(dopo.o, prima.o) << traccia();
    EXPECT_EQ(dopo.i, prima.i) << traccia();
    // An unload may come back into another layer of its price (a discount-mode one
    // spreads over the layers it finds), each price keeping its sums.
    if (!scarico) {
      EXPECT_EQ(dopo.strati, prima.strati) << traccia();
    }
    EXPECT_EQ(perPrezzo(), prezziPrima) << traccia();
    if (!scarico) {
      EXPECT_EQ(dopo.dettaglio, prima.dettaglio) << traccia();
    } else {
      // The detail follows the layers: the same sums per price, kind and document.
      EXPECT_EQ(dettaglioPerPrezzo(), dettaglioPrima) << traccia();
    }
  }
}

}  // namespace
