// How long the sale price proposal takes for an article with 200 price rows of its
// customer, among 100,000 articles, against the bare libpq reads it needs (the
// customer's price rows, the free layers, the customer's code of the article).
// The two are timed in pairs, in alternating order, after both have warmed up;
// prints the median ratio and its spread over the pairs.
#include <libpq-fe.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "stock/engine/PrezScar.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kArticles = 100000;
constexpr int kPairs = 15;
constexpr int kWarm = 5;
// Calls in one timed sample: a single call lasts a few milliseconds.
constexpr int kCalls = 5;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.dizionario = true});
  int& problems = ditta.problems;
  const db::ConnectionInfo info = ditta.info(QStringLiteral("ARTICOLI"));
  long article = 0;
  {
    db::Connection c;
    c.open(info);
    // 100,000 articles with their lists and counters; two price rows of other
    // customers for each, a layer for every tenth, a customer's code for each.
    c.executeScript(
        QStringLiteral(
            "INSERT INTO tbArticoli (CODICE, DESCRIZION, PREZZ_VEN10, SCONTO10, PREZZ_VEN1, CODICE_MRC) "
            "SELECT 'ART-' || lpad(g::text, 6, '0'), 'ARTICOLO ' || g, 10 + g % 90, g % 20, 5 + g % 40, g % 7 "
            "FROM generate_series(1, %1) g;"
            "INSERT INTO tbArt (NUMERO, QUANTITA) SELECT NUMERO, NUMERO % 50 FROM tbArticoli;"
            "INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, DATA2, QUANTITA, LISTINO) "
            "SELECT a.NUMERO, 10 + (a.NUMERO + k) % 40, '0101' || (20 + k), '', 0, 9 + k FROM tbArticoli a, "
            "generate_series(1, 2) k;"
            "INSERT INTO tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, CODICE_CF, DATA) "
            "SELECT NUMERO, 10, 4.5, 120, timestamp '2024-01-01' FROM tbArticoli WHERE NUMERO % 10 = 0;"
            "INSERT INTO tbCodAlt (NUMERO, CODICE_CF, CODALT) SELECT NUMERO, 10 + NUMERO % 40, 'C-' || NUMERO FROM "
            "tbArticoli;")
            .arg(kArticles));
    article = long(c.execute(QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'ART-050000'"))
                       .value(0, 0)
                       .toLongLong());
    // The benchmark article's 200 rows of customer 5: prices ended over two years,
    // quantity rows, and base rows in force.
    c.execute(
        QStringLiteral("INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, DATA2, QUANTITA, LISTINO, SCONTO) "
                       "SELECT $1, 5, to_char(date '2022-01-01' + g * 4, 'DDMMYY'), "
                       "  CASE WHEN g <= 150 THEN to_char(date '2022-01-01' + g * 4 + 3, 'DDMMYY') ELSE '' END, "
                       "  CASE WHEN g > 150 AND g <= 190 THEN (g - 150) * 10 ELSE 0 END, 20 - g * 0.01, g % 10 "
                       "FROM generate_series(1, 200) g"),
        {qlonglong(article)});
    c.execute(QStringLiteral("INSERT INTO tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, CODICE_CF, DATA) VALUES "
                             "($1, 4, 7.1, 121, '2024-01-05'), ($1, 6, 7.3, 122, '2024-02-05')"),
              {qlonglong(article)});
    c.execute(QStringLiteral("INSERT INTO tbCodAlt (NUMERO, CODICE_CF, CODALT) VALUES ($1, 5, 'CLI-5-ART')"),
              {qlonglong(article)});
    c.executeScript(
        QStringLiteral("ANALYZE tbArticoli; ANALYZE tbArt; ANALYZE tbListP; ANALYZE tbSituaz; ANALYZE tbCodAlt;"));
  }
  StileData = 3;
  CnfNumDecD = 2;
  {

    // The dialog's article row and its line: a sale to customer 5, 120 pieces.
    auto cn = db::Acquire(info);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(QStringLiteral("SELECT * FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO "
                                  "WHERE tbArticoli.NUMERO = $1"),
                   {qlonglong(article)}, info);
    IngressoPrezzo in;
    in.codice = QStringLiteral("2");
    in.unitaInUso = QStringLiteral("1");
    in.TIPO_CAUS = QStringLiteral("S");
    in.CLFR_CAUS = QStringLiteral("C");
    in.testata.CODICE_CF = 5;
    in.testata.CODICE_MRC = 0;
    in.testata.DATA = QStringLiteral("150324");
    in.testata.PREZZ_LIST = QStringLiteral("1");
    in.ditta = ContestoDaGlobali();
    Denaro price;
    const auto ours = [&] {
      return perChiamata(kCalls, [&] {
        CampiRiga f;
        f.quantita = 120;
        Errore errore;
        if (PrezScar(*cn, in, *rs, f, nullptr, errore) != 0) ++problems;
        price = f.prezzo;
      });
    };

    // The same reads bare: the statements the proposal runs, on a connection of libpq.
    PGconn* pc = bare(info);
    const qlonglong num = article;
    int rows = 0;
    const auto theirs = [&] {
      return perChiamata(kCalls, [&] {
        rows = leggi(pc,
                     QStringLiteral("SELECT SQZ, LISTINO, SCONTO, SCONTO1, SCONTO2, FATMLT1, FATMLT2, FATMLT3, CODICE_CAT, QUANTITA "
                                    "FROM tbListP WHERE NUMERO = $1 AND SIMUL = 0 AND morvo.data_iso(DATA1, 3) <= morvo.data_iso($2, 3) "
                                    "AND (DATA2 IS NULL OR btrim(DATA2) = '' OR morvo.data_iso(DATA2, 3) >= morvo.data_iso($2, 3)) "
                                    "AND CODICE_CF = $3 ORDER BY morvo.data_iso(DATA1, 3), QUANTITA NULLS FIRST, VAR, VAR1, SQZ"),
                     {num, QStringLiteral("150324"), 5});
        leggi(pc,
              QStringLiteral("SELECT * FROM tbSituaz WHERE NUMERO = $1 AND QUANTITA - IMPEGNATO > 0 ORDER BY DATA ASC NULLS FIRST, SQZ"),
              {num});
        leggi(pc, QStringLiteral("SELECT CODALT FROM tbCodAlt WHERE NUMERO = $1 AND CODICE_CF = $2 ORDER BY SQZ LIMIT 1"), {num, 5});
      });
    };

    const Serie serie = alterna(kPairs, kWarm, ours, theirs);
    const std::vector<double>& a = serie.ours;
    const std::vector<double>& b = serie.base;
    const std::vector<double>& ratios = serie.ratio;
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%d articles; the article has 200 price rows of its customer (%d in force on the date)\n", kArticles,
                rows);
    std::printf("proposed price %s\n", qPrintable(price.testo()));
    std::printf(
        "  %-40s libpq %7.3f ms  PrezScar %7.3f ms (a call)  ratio %.2f (%d pairs, spread %.2f .. %.2f, middle half "
        "%.2f .. %.2f)\n",
        "sale price proposal", median(b), median(a), median(ratios), kPairs, sorted.front(), sorted.back(),
        sorted[sorted.size() / 4], sorted[(sorted.size() * 3) / 4]);
    if (!(price > Denaro())) {
      ++problems;
      std::fprintf(stderr, "no price was proposed\n");
    }
    PQfinish(pc);
  }
  return ditta.esito();
}
