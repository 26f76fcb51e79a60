// How long the stock views take over 100,000 articles with 1,000,000 stock layers (10
// an article, the ordered ones with their detail rows): the stock situation window
// opening on one article and its recomputation of the warehouse row (each repeated
// over 200 articles), "Calcola" over the whole list (the inventory totals of its
// 100,000 article numbers) and the refresh of the group, VAT and brand copies, and the
// inventory at a date; each against the bare set-based SQL of the same work through
// libpq.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

#include "articles/engine/MdInventario.h"
#include "articles/engine/MdStampaInventario.h"
#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "stock/engine/MdSeekSt.h"
#include "stock/engine/MdSituaz.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kArticles = 100000;
constexpr int kLayers = 10;
constexpr int kOpenings = 200;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  {
    esegui(admin, QStringLiteral(
        "INSERT INTO varie.tbGrpMrc (CODICE_MRC, TIPO, PCPARTA, PCPARTV, NOFATMLT) "
        "SELECT g, 'G' || g, '60.' || g, '58.' || g, g % 2 FROM generate_series(1, 20) g;"
        "INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA, PERC_IND) VALUES (1, 'IVA 22', 22, 0), (2, 'IVA 10', 10, 40);"
        "INSERT INTO varie.tbMarche (CODICE, CODICE_MARC, MARCA) SELECT g, 'M' || g, 'MARCA ' || g FROM generate_series(1, 5) g;"
        "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, INVENTARIO, CODICE_MRC, CODICE_IV1, CODICE_IVA, "
        "CODICE_MARC) SELECT g, 'ART-' || lpad(g::text, 6, '0'), 'ARTICOLO ' || g, 'PZ', CASE WHEN g % 50 = 0 THEN 0 ELSE 1 END, "
        "g % 20 + 1, 1, 2, g % 5 + 1 FROM generate_series(1, %1) g;"
        "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM articoli.tbArticoli;"
        "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, DATA) "
        "SELECT g, CASE WHEN r = 10 THEN -1 ELSE r END, CASE WHEN r = 1 THEN 5 ELSE 0 END, 0, 1.5 + r, 1, r, 'V' || r, "
        "TIMESTAMP '2024-01-01' + r * INTERVAL '10 days' FROM generate_series(1, %1) g, generate_series(1, %2) r;"
        "INSERT INTO articoli.tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, QUANTITA) "
        "SELECT '', SQZ, NUMERO, 'F', 1, ORDINATO FROM articoli.tbSituaz WHERE ORDINATO <> 0;"
        "UPDATE articoli.tbArt t SET QUANTITA = s.q, ORDINATO = s.o FROM (SELECT NUMERO, SUM(QUANTITA) q, SUM(ORDINATO) o "
        "FROM articoli.tbSituaz GROUP BY NUMERO) s WHERE s.NUMERO = t.NUMERO;"
        "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbSituaz;"
        "VACUUM ANALYZE articoli.tbSituaz0;")
                            .arg(kArticles)
                            .arg(kLayers));
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    PGconn* pa = bare(art);
    const auto niente = [] {};
    QVector<long> numeri;
    numeri.reserve(kArticles);
    for (int n = 1; n <= kArticles; ++n) numeri.append(n);

    // ---- The stock situation window on one article, and its recomputation -------------
    int righe = 0;
    const Serie apertura = pairs(kPairs,
        niente,
        [&] {
          for (int i = 0; i < kOpenings; ++i) {
            const ElencoStrati e = QueryStrati(ContestoDaGlobali(), QString(), 1 + i * (kArticles / kOpenings), FiltroStrati::Tutti);
            righe += cn->execute(e.sql, e.params).rows();
          }
        },
        [&] {
          for (int i = 0; i < kOpenings; ++i) {
            const QByteArray sql = QStringLiteral("SELECT * FROM articoli.tbSituaz WHERE NUMERO = %1 ORDER BY DATA, SQZ")
                                       .arg(1 + i * (kArticles / kOpenings))
                                       .toUtf8();
            if (!bareExec(pa, sql.constData())) ++problems;
          }
        });
    if (righe == 0) ++problems;
    const auto fuoriPasso = [&] {
      esegui(admin, QStringLiteral("UPDATE articoli.tbArt SET QUANTITA = 0 WHERE NUMERO % %1 = 1").arg(kArticles / kOpenings));
    };
    const Serie ricalc = pairs(kPairs,
        fuoriPasso,
        [&] {
          for (int i = 0; i < kOpenings; ++i) Ricalc(*cn, ContestoDaGlobali(), QString(), 1 + i * (kArticles / kOpenings));
        },
        [&] {
          for (int i = 0; i < kOpenings; ++i) {
            const QByteArray sql =
                QStringLiteral("BEGIN; SELECT 1 FROM articoli.tbArt WHERE NUMERO = %1 FOR UPDATE; UPDATE articoli.tbArt a SET "
                               "(QUANTITA, ORDINATO, IMPEGNATO) = (SELECT COALESCE(SUM(QUANTITA), 0), COALESCE(SUM(ORDINATO), 0), "
                               "COALESCE(SUM(IMPEGNATO), 0) FROM articoli.tbSituaz s WHERE s.NUMERO = a.NUMERO) WHERE NUMERO = %1; COMMIT")
                    .arg(1 + i * (kArticles / kOpenings))
                    .toUtf8();
            if (!bareExec(pa, sql.constData())) ++problems;
          }
        });
    if (!ControllaStrati(*cn, ContestoDaGlobali(), QString()).isEmpty()) {
      ++problems;
      std::fprintf(stderr, "the recomputation left counters out of step\n");
    }

    // ---- "Calcola": the totals of the whole list, and the refresh --------------------------
    TotaliInventario tot;
    const Serie totali = pairs(kPairs,
        niente, [&] { tot = TotaliInventarioArticoli(*cn, ContestoDaGlobali(), QString(), numeri); },
        [&] {
          if (!bareExec(pa, "SELECT SUM(s.QUANTITA), SUM(s.QUANTITA * s.VALUTA * s.PREZZ_ACQU) FROM articoli.tbSituaz s "
                            "JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO WHERE a.INVENTARIO = 1 AND s.QUANTITA <> 0"))
            ++problems;
        });
    if (tot.quantita == 0) ++problems;
    const auto copieVecchie = [&] {
      esegui(admin, QStringLiteral("UPDATE articoli.tbArticoli SET PCPARTA = '', PCPARTV = '', CODICE_MRC1 = '', PERC_IV1 = 0, "
                                   "PERC_IVA = 0, CODICE_MARC1 = ''; VACUUM articoli.tbArticoli;"));
    };
    int aggiornati = 0;
    const Serie aggiorna = pairs(kPairs,
        copieVecchie, [&] { aggiornati = AggiornaDatiArticoli(*cn, ContestoDaGlobali(), numeri); },
        [&] {
          if (!bareExec(pa, "BEGIN; UPDATE articoli.tbArticoli a SET PCPARTA = COALESCE(g.PCPARTA, ''), PCPARTV = COALESCE(g.PCPARTV, ''), "
                            "CODICE_MRC1 = g.TIPO, NOFATMLT = g.NOFATMLT FROM varie.tbGrpMrc g WHERE g.CODICE_MRC = a.CODICE_MRC; "
                            "UPDATE articoli.tbArticoli a SET PERC_IV1 = v.PERC_IVA, PERC_IN1 = v.PERC_IND FROM varie.tbAlqIva v "
                            "WHERE v.CODICE_IVA = a.CODICE_IV1; UPDATE articoli.tbArticoli a SET PERC_IVA = v.PERC_IVA, "
                            "PERC_IND = v.PERC_IND FROM varie.tbAlqIva v WHERE v.CODICE_IVA = a.CODICE_IVA; "
                            "UPDATE articoli.tbArticoli a SET CODICE_MARC1 = m.CODICE_MARC FROM varie.tbMarche m "
                            "WHERE m.CODICE = a.CODICE_MARC; COMMIT"))
            ++problems;
        });
    if (aggiornati != kArticles) {
      ++problems;
      std::fprintf(stderr, "the refresh changed %d articles\n", aggiornati);
    }

    // ---- The inventory at a date ---------------------------------------------------------
    CondizioniInventario c;
    c.data = QStringLiteral("311224");
    int strati = 0;
    const Serie inventario = pairs(kPairs,
        niente, [&] { strati = LeggiInventario(*cn, ContestoDaGlobali(), c).size(); },
        [&] {
          if (!bareExec(pa, "SELECT a.CODICE, a.DESCRIZION, a.UNITA_MIS1, s.VAR, s.VAR1, a.CODICE_MRC, s.QUANTITA, s.PREZZ_ACQU, "
                            "s.VALUTA FROM articoli.tbArticoli a JOIN articoli.tbSituaz s ON a.NUMERO = s.NUMERO "
                            "WHERE a.INVENTARIO = 1 AND s.QUANTITA <> 0 AND s.DATA <= DATE '2024-12-31' ORDER BY a.CODICE, s.SQZ"))
            ++problems;
        });
    if (strati == 0) ++problems;

    std::printf("stock views over %d articles and %d layers\n", kArticles, kArticles * kLayers);
    stampa("stock situation window on one article (x200)", apertura);
    stampa("its recomputation of the warehouse row (x200)", ricalc);
    stampa("Calcola: inventory totals of the whole list", totali);
    stampa("Calcola: refresh of groups, VAT and brands", aggiorna);
    stampa("inventory at a date (the layers read)", inventario);

    PQfinish(pa);
  }
  return ditta.esito();
}
