// Random sequences of postings, deliveries and reversals, as a tester would try them:
// every cause on every party side, markup and discount mode, customer orders
// delivered into delivery notes and supplier orders received into goods-received
// notes (in part and whole) by the generation, articles counted in the unit of the
// line or in boxes of 12 or of half a unit, with one to three layers (two at one
// price) that already hold other documents' orders and commitments. After every step
// the stock keeps its invariants: the counters are the sums of the layers, each
// layer's ordered and committed quantities the sums of its detail, every order still
// holds what is left of its rows (on its own detail, or on what a party-side "O" row
// took from it), and the layers are priced and counted in the stock unit at the
// price the line's one rule gives. Once everything is reversed the stock is as it
// was: the counters, the layers summed by price and the detail by price, kind and
// document. A failure names the seed and the steps that replay it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <random>

#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

// 8 seeds a case, each case on a database of its own: 200 seeds in 25 cases, which the
// test runs spread over their entries.
constexpr unsigned kSemiPerCaso = 8;

class SequenzeTest : public GenerazioneTest, public ::testing::WithParamInterface<unsigned> {};

struct Causa {
  const char* nome;
  const char* tipo;
  const char* clfr;
  const char* vrf;
  const char* tabella;
  bool acquisto;  // priced at a layer's purchase price
  int codice;     // the head's cause (the orders the generation fulfils need one)
};

const Causa kCause[] = {
    {"load", "C", "F", "2", "tbMov24", true, 0},           {"unload", "S", "C", "2", "tbMov24", false, 0},
    {"supplier order", "X", "F", "7", "tbMovOF", true, 9}, {"commitment", "X", "C", "6", "tbMovOC", false, 25},
    {"price only", "P", "", "2", "tbMov24", false, 0},     {"customer return", "C", "C", "2", "tbMov24", false, 0},
    {"load O", "C", "O", "2", "tbMov24", true, 0},         {"unload O", "S", "O", "2", "tbMov24", false, 0},
};

// One step to reverse: its document and the rows it wrote.
struct Postata {
  QString tabella, vrf, descrizione;
  int numeroDoc = 0;
  QVector<qlonglong> righe;
  bool ordine = false;  // a customer or supplier order the generation may fulfil
  bool sconti = false;  // in discount mode
};

// The unit factors of the articles and the layer prices a line price of 10 and of 12
// gives in each: the price of a box divided by what the box holds, at two decimals.
struct Unita {
  double fattore;
  double prezzi[2];  // per stock unit, for 10 and 12 a line unit
};
const Unita kUnita[] = {{1, {10, 12}}, {12, {0.83, 1}}, {0.5, {20, 24}}};

TEST_P(SequenzeTest, EveryStepKeepsTheInvariantsAndReversingEverythingRestoresTheStock) {
  int documento = 0;
  const unsigned primo = GetParam() * kSemiPerCaso + 1;
  // Each seed on its own: a failing one is told, and the others still run.
  const auto sequenza = [&](unsigned seme) {
    std::mt19937 rnd(seme);
    const auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };
    const Unita& u = kUnita[tra(0, 2)];
    const double f = u.fattore;
    QVariantMap colonne{{"PREZZ_ACQU", u.prezzi[0]}};
    if (f != 1) {
      colonne.insert("FATTMOLTP", f);
      colonne.insert("UNITA_MIS2", "CF.");
    }
    const long art = articolo(QString("SEQ%1").arg(seme), colonne);
    // One to three layers, the first two at one price, each with another
    // document's order and commitment on it.
    const int nStrati = tra(1, 3);
    const double prezziRiga[] = {10, 10, 12};
    const double prezziStrato[] = {u.prezzi[0], u.prezzi[0], u.prezzi[1]};
    for (int i = 0; i < nStrati; ++i) {
      const double o = tra(0, 4), c = tra(0, 3);
      const qlonglong sqz = strato(art, test::St(tra(4, 12), o, c, prezziStrato[i], 7));
      if (o > 0) dettaglio(art, sqz, "F", 80000 + i, o);
      if (c > 0) dettaglio(art, sqz, "C", 90000 + i, c);
    }
    // Due before or after the sequence's own orders: a party-side "O" step takes from
    // the earliest first.
    esegui("UPDATE articoli.tbSituaz0 SET DATA = $2 WHERE NUMERO = $1",
           {qlonglong(art), tra(0, 1) == 0 ? QDateTime(QDate(2024, 3, 1), QTime()) : QDateTime(QDate(2024, 5, 1), QTime())});
    const test::Giacenza prima = giacenza(art);
    QVector<Postata> fatte;
    // A reversal may bring the stock back into another layer of the price it left (an
    // unload's into the last layer its price finds, a load's off the free stock of the
    // layers of its price, a new layer at a price the article had): each price keeps
    // its sums. A discount-mode unload or delivery, one row for the whole quantity
    // whatever the layers it took it from, comes back into the first layer of its
    // supplier whatever that layer's price: then the sums of the article hold.
    bool sparsoTraPrezzi = false;
    // A text the server makes of the article's stock ($1 the article).
    const auto testo = [&](const char* sql, QVariantList p = {}) {
      p.prepend(qlonglong(art));
      return valore(QString::fromLatin1(sql), p).toString().toStdString();
    };
    // The layers summed by price.
    const auto perPrezzo = [&] {
      return testo("SELECT string_agg(concat_ws('/', PREZZ_ACQU, q, o, i), '; ' ORDER BY PREZZ_ACQU) FROM (SELECT PREZZ_ACQU, "
                   "round(sum(QUANTITA)::numeric, 3) q, round(sum(ORDINATO)::numeric, 3) o, round(sum(IMPEGNATO)::numeric, 3) i "
                   "FROM articoli.tbSituaz WHERE NUMERO = $1 GROUP BY 1) s");
    };
    const std::string prezziPrima = perPrezzo();
    const auto dettaglioPerPrezzo = [&] {
      return testo("SELECT string_agg(concat_ws('/', p, t, r, q), '; ' ORDER BY p, t, r) FROM (SELECT s.PREZZ_ACQU p, d.TIPO t, "
                   "d.RIFORD r, round(sum(d.QUANTITA)::numeric, 3) q FROM articoli.tbSituaz0 d JOIN articoli.tbSituaz s ON s.SQZ = d.SQZ "
                   "WHERE d.NUMERO = $1 AND d.RIFMAG = '' GROUP BY 1, 2, 3 HAVING round(sum(d.QUANTITA)::numeric, 3) <> 0) x");
    };
    const std::string dettaglioPrima = dettaglioPerPrezzo();
    const auto dettaglioPerDocumento = [&] {
      return testo("SELECT string_agg(concat_ws('/', t, r, q), '; ' ORDER BY t, r) FROM (SELECT TIPO t, RIFORD r, "
                   "round(sum(QUANTITA)::numeric, 3) q FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND RIFMAG = '' GROUP BY 1, 2 "
                   "HAVING round(sum(QUANTITA)::numeric, 3) <> 0) x");
    };
    const std::string dettaglioDocPrima = dettaglioPerDocumento();
    // What every order of the sequence has left on its rows (in stock units) and what
    // it holds: its own detail and what party-side "O" rows took from it. The orders
    // that differ, none when all is well.
    const auto ordiniScoperti = [&] {
      return testo(
          "WITH r AS (SELECT 'C' AS t, NUMERO_DOC AS d, sum(QUANTITA * CASE WHEN UNITA_MIS2 > 0 THEN UNITA_MIS2 ELSE 1 END) AS q "
          "           FROM moviment.tbMovvOC WHERE NUMERO = $1 GROUP BY 2 "
          "           UNION ALL SELECT 'F', NUMERO_DOC, sum(QUANTITA * CASE WHEN UNITA_MIS2 > 0 THEN UNITA_MIS2 ELSE 1 END) "
          "           FROM moviment.tbMovvOF WHERE NUMERO = $1 GROUP BY 2), "
          "h AS (SELECT TIPO AS t, RIFORD AS d, QUANTITA AS q FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND RIFORD BETWEEN 1 AND 79999 "
          "      UNION ALL SELECT TIPO, RIFORD, QUANTITA FROM articoli.tbSituaz0Rid WHERE NUMERO = $1 AND RIFORD BETWEEN 1 AND 79999), "
          "s AS (SELECT t, d, sum(q) AS q FROM h GROUP BY 1, 2) "
          "SELECT string_agg(format('%s %s: rows %s, held %s', t, d, round(COALESCE(r.q, 0)::numeric, 3), "
          "round(COALESCE(s.q, 0)::numeric, 3)), '; ') FROM r FULL JOIN s USING (t, d) "
          "WHERE round(COALESCE(r.q, 0)::numeric, 3) <> round(COALESCE(s.q, 0)::numeric, 3)");
    };
    // Layers at a price no line gives, or in another unit than the stock's.
    const auto stratiFuori = [&] {
      return testo("SELECT string_agg(format('%s at %s in %s', SQZ, PREZZ_ACQU, UNITA_MIS1), '; ') FROM articoli.tbSituaz "
                   "WHERE NUMERO = $1 AND (round(PREZZ_ACQU::numeric, 6) NOT IN (round($2::numeric, 6), round($3::numeric, 6)) "
                   "OR UNITA_MIS1 IS DISTINCT FROM 'PZ.')",
                   {u.prezzi[0], u.prezzi[1]});
    };
    QStringList storia;
    const auto traccia = [&] {
      return QString("seed %1 (unit factor %2): %3").arg(seme).arg(f).arg(storia.join("; ")).toStdString();
    };
    // false when a row could not be reversed
    const auto storna = [&] {
      const Postata p = fatte.takeLast();
      apriTesta(p.tabella, p.numeroDoc);
      storia << QString("reverse %1").arg(p.descrizione);
      // what is left of the rows: an order's rows as the deliveries left them
      for (qlonglong sqz : p.righe) {
        EsitoCanc oc;
        const int r = MagazzinoTest::storna(p.vrf, sqz, oc, {test::kSi, test::kSi, test::kSi});
        EXPECT_EQ(r, 0) << traccia();
        if (r != 0) return false;
      }
      return true;
    };
    // A customer order delivered into a delivery note, or a supplier order received
    // into a goods-received note: in part (some of every open row) or whole. False
    // when the order has nothing left open.
    const auto evadi = [&](const Postata& ordine, bool parte) -> bool {
      const bool cliente = ordine.vrf == "6";
      const QString righeOrdine = cliente ? "moviment.tbMovvOC" : "moviment.tbMovvOF";
      const db::Result aperte = admin->execute(
          QString("SELECT SQZ, QUANTITA FROM %1 WHERE NUMERO_DOC = $1 AND COALESCE(RUN, 0) = 0 AND QUANTITA > 0").arg(righeOrdine),
          {ordine.numeroDoc});
      if (aperte.rows() == 0) return false;
      QStringList quanto;
      for (int i = 0; i < aperte.rows(); ++i) {
        const double resto = aperte.value(i, 1).toDouble();
        const double q = parte && resto > 1 ? tra(1, int(resto) - 1) : resto;
        esegui(QString("UPDATE %1 SET QUANTITA1 = $2 WHERE SQZ = $1").arg(righeOrdine), {aperte.value(i, 0), q});
        quanto << QString::number(q);
      }
      RichiestaGenerazione r = cliente ? bolla(ordine.numeroDoc) : ricevimento(ordine.numeroDoc, 7);
      for (int i = 0; i < 3; ++i) r.risposte.registra(249, true);
      Postata p;
      p.tabella = "tbMov24";
      p.vrf = "2";
      p.descrizione = QString("%1 of %2 %3 for %4")
                          .arg(cliente ? "delivery" : "goods received", ordine.descrizione, parte ? "in part" : "whole", quanto.join("+"));
      storia << p.descrizione;
      EsitoGenerazione out;
      EXPECT_EQ(genera(r, out), 0) << traccia() << " " << out.errore.errore.description().toStdString() << " "
                                   << out.movinvv.avvisi.join(" ").toStdString();
      if (out.numeroDoc == 0) return true;
      documento = std::max(documento, int(out.numero));
      p.numeroDoc = out.numeroDoc;
      apriTesta(p.tabella, p.numeroDoc);
      for (const QVariantMap& row : righe("SQZ")) p.righe.append(row.value("SQZ").toLongLong());
      fatte.append(p);
      return true;
    };
    const int passi = tra(4, 8);
    for (int passo = 0; passo < passi; ++passo) {
      const int scelta = tra(0, 9);
      bool fatto = false;
      if (!fatte.isEmpty() && scelta <= 2) {
        if (!storna()) return;
        fatto = true;
      } else if (scelta <= 4) {
        // an order posted before, still open, fulfilled in part or whole
        QVector<int> ordini;
        for (int i = 0; i < fatte.size(); ++i)
          if (fatte[i].ordine) ordini.append(i);
        while (!fatto && !ordini.isEmpty()) {
          const int k = ordini.takeAt(tra(0, int(ordini.size()) - 1));
          const Postata ordine = fatte[k];
          fatto = evadi(ordine, tra(0, 1) == 1);
          if (fatto && ordine.vrf == "6" && ordine.sconti && nStrati == 3) sparsoTraPrezzi = true;
        }
      }
      if (!fatto) {
        const Causa& c = kCause[tra(0, int(std::size(kCause)) - 1)];
        const bool sconti = tra(0, 1) == 1;
        const double q = tra(1, 7);
        const double prezzo = prezziRiga[tra(0, nStrati - 1)];
        Postata p;
        p.tabella = c.tabella;
        p.vrf = c.vrf;
        p.ordine = c.codice != 0;
        p.sconti = sconti;
        p.descrizione = QString("%1 %2 at %3 (%4)").arg(c.nome).arg(q).arg(prezzo).arg(sconti ? "discount" : "markup");
        storia << QString("post %1").arg(p.descrizione);
        QVariantMap testaCol{{"NUMERO", ++documento}, {"TIPO_CAUS", c.tipo}, {"CLFR_CAUS", c.clfr}, {"RICARSCON", sconti ? 1 : 0}};
        if (c.codice != 0) {
          testaCol.insert("CODICE_CAUS", c.codice);
          testaCol.insert("CODICE_CF", c.acquisto ? 7 : 40);
        }
        p.numeroDoc = testa(c.tabella, testaCol);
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
        in.riga.secondaUnita = f != 1;
        if (c.acquisto) in.riga.fornitore = 7;
        EsitoMg out;
        ASSERT_EQ(posta(in, out, {test::kSi, test::kSi, test::kSi}), 0) << traccia();
        for (const QVariantMap& r : righe("SQZ")) p.righe.append(r.value("SQZ").toLongLong());
        if (QString(c.tipo) == "S" && sconti && nStrati == 3) sparsoTraPrezzi = true;
        fatte.append(p);
      }
      ASSERT_EQ(violazioni(art), 0) << "the invariants break at step " << passo + 1 << ", " << traccia();
      ASSERT_EQ(ordiniScoperti(), "") << "an order does not hold what is left of it at step " << passo + 1 << ", " << traccia();
      ASSERT_EQ(stratiFuori(), "") << "a layer of another price or unit at step " << passo + 1 << ", " << traccia();
    }
    while (!fatte.isEmpty()) {
      if (!storna()) return;
      ASSERT_EQ(violazioni(art), 0) << "the invariants break reversing, " << traccia();
      ASSERT_EQ(ordiniScoperti(), "") << "an order does not hold what is left of it reversing, " << traccia();
    }
    const test::Giacenza dopo = giacenza(art);
    EXPECT_EQ(dopo.q, prima.q) << traccia();
    EXPECT_EQ(dopo.o, prima.o) << traccia();
    EXPECT_EQ(dopo.i, prima.i) << traccia();
    // Each price keeps its sums, and the detail its sums per price, kind and document.
    if (!sparsoTraPrezzi) {
      EXPECT_EQ(perPrezzo(), prezziPrima) << traccia();
      EXPECT_EQ(dettaglioPerPrezzo(), dettaglioPrima) << traccia();
    }
    EXPECT_EQ(dettaglioPerDocumento(), dettaglioDocPrima) << traccia();
  };
  for (unsigned seme = primo; seme < primo + kSemiPerCaso; ++seme) sequenza(seme);
}

INSTANTIATE_TEST_SUITE_P(Semi, SequenzeTest, ::testing::Range(0u, 25u),
                         [](const ::testing::TestParamInfo<unsigned>& i) {
                           return "Seeds" + std::to_string(i.param * kSemiPerCaso + 1) + "To" +
                                  std::to_string((i.param + 1) * kSemiPerCaso);
                         });

}  // namespace
