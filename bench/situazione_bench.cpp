// How long the stock views take over 100,000 articles with 1,000,000 stock layers (10
// an article, the ordered ones with their detail rows): the stock situation window
// opened as the article window's "Situazione" tool opens it, up to its layer list
// filled and shown (20 articles a run), and its recomputation of the warehouse row
// (200 articles a run), "Calcola" over the whole list (the inventory totals of its
// 100,000 article numbers) and the refresh of the group, VAT and brand copies, and the
// inventory at a date; each against the bare set-based SQL of the same work (for the
// window, the statement that gives its rows) through libpq.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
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
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "articles/windows/InterfacceArticoli.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "stock/engine/MdSeekSt.h"
#include "stock/engine/MdSituaz.h"
#include "stock/windows/frmSeekSt/VisSeekSt.h"
#include "stock/windows/frmSeekSt/frmSeekSt.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kArticles = 100000;
constexpr int kLayers = 10;
constexpr int kWindows = 20;
constexpr int kOpenings = 200;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  // The main window reads and writes its size in the settings: kept out of the user's.
  QTemporaryDir impostazioni(QStringLiteral("/tmp/morvo-b-XXXXXX"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni.path());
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
    // The window as the article window's "Situazione" tool opens it (its opener, with
    // the article's row), over the program's main window; the modal loop is played by a
    // hook that takes the time once the layer list is filled and shown, and closes it.
    auto* principale = new Principale;
    CollForm.Add(principale, QStringLiteral("Zero"));
    principale->Load();
    principale->show();
    RegistraSituazione();
    QVector<std::shared_ptr<db::Recordset>> righeArticolo;
    const auto articoloFinestra = [](int i) { return long(1 + i * (kArticles / kWindows) + 7); };
    for (int i = 0; i < kWindows; ++i) {
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(articoloFinestra(i))}, art);
      righeArticolo.append(rs);
    }
    QElapsedTimer orologio;
    double fino = 0;
    int mostrate = 0, righeFinestra = 0;
    SetModalHook([&](QDialog* d) {
      auto* w = qobject_cast<frmSeekSt*>(d);
      if (!w) {
        ++problems;
        std::fprintf(stderr, "another window than the stock situation opened\n");
        d->close();
        return;
      }
      QPointer<frmSeekSt> guard(w);
      QApplication::processEvents();
      while (guard && guard->DatSituaz()->Recordset() && guard->DatSituaz()->Recordset()->Fetching())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
      if (!guard) return;
      fino = double(orologio.nsecsElapsed()) / 1e6;
      ++mostrate;
      righeFinestra += guard->GridSeekST->model()->rowCount();
      guard->close();
    });
    // One run: the window opened on kWindows articles; the time up to each list shown.
    const auto finestre = [&] {
      double t = 0;
      for (int i = 0; i < kWindows; ++i) {
        orologio.start();
        FinestreFrmPrdArt.situazione(QString(), articoloFinestra(i), righeArticolo[i]);
        t += fino;
      }
      QApplication::processEvents();
      return t;
    };
    // The same rows through libpq: the best plain SQL for the list (an index read).
    const auto righeNude = [&] {
      return ms([&] {
        for (int i = 0; i < kWindows; ++i)
          if (leggi(pa, QStringLiteral("SELECT * FROM articoli.tbSituaz WHERE NUMERO = $1 ORDER BY DATA ASC NULLS FIRST, SQZ"),
                    {qlonglong(articoloFinestra(i))}) != kLayers)
            ++problems;
      });
    };
    const Serie apertura = alterna(kPairs, 1, finestre, righeNude);
    if (mostrate != (kPairs + 1) * kWindows || righeFinestra != mostrate * kLayers) {
      ++problems;
      std::fprintf(stderr, "%d windows shown with %d layers\n", mostrate, righeFinestra);
    }
    // Where the window's time goes: its controls alone, made and deleted without data.
    std::vector<double> controlli;
    for (int k = 0; k < kPairs; ++k)
      controlli.push_back(ms([&] {
        for (int i = 0; i < kWindows; ++i) delete new frmSeekSt;
      }));
    SetModalHook(nullptr);
    CollForm.Clear();
    delete principale;
    Principale::CancellaAzioni();
    QApplication::processEvents();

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
    const auto aggiornaNostra = [&] { aggiornati = AggiornaDatiArticoli(*cn, ContestoDaGlobali(), numeri); };
    // The best plain SQL for the same rows: one statement over the three sources (every
    // article here has its group, VAT rates and brand), writing only the rows that
    // differ, as the refresh writes them.
    const auto aggiornaNuda = [&] {
      if (!bareExec(pa, "BEGIN; UPDATE articoli.tbArticoli a SET PCPARTA = COALESCE(g.PCPARTA, ''), PCPARTV = COALESCE(g.PCPARTV, ''), "
                        "CODICE_MRC1 = g.TIPO, NOFATMLT = g.NOFATMLT, PERC_IV1 = v1.PERC_IVA, PERC_IN1 = v1.PERC_IND, "
                        "PERC_IVA = v.PERC_IVA, PERC_IND = v.PERC_IND, CODICE_MARC1 = m.CODICE_MARC "
                        "FROM varie.tbGrpMrc g, varie.tbAlqIva v1, varie.tbAlqIva v, varie.tbMarche m "
                        "WHERE g.CODICE_MRC = a.CODICE_MRC AND v1.CODICE_IVA = a.CODICE_IV1 AND v.CODICE_IVA = a.CODICE_IVA "
                        "AND m.CODICE = a.CODICE_MARC AND (a.PCPARTA IS DISTINCT FROM COALESCE(g.PCPARTA, '') "
                        "OR a.PCPARTV IS DISTINCT FROM COALESCE(g.PCPARTV, '') OR a.CODICE_MRC1 IS DISTINCT FROM g.TIPO "
                        "OR a.NOFATMLT IS DISTINCT FROM g.NOFATMLT OR a.PERC_IV1 IS DISTINCT FROM v1.PERC_IVA "
                        "OR a.PERC_IN1 IS DISTINCT FROM v1.PERC_IND OR a.PERC_IVA IS DISTINCT FROM v.PERC_IVA "
                        "OR a.PERC_IND IS DISTINCT FROM v.PERC_IND OR a.CODICE_MARC1 IS DISTINCT FROM m.CODICE_MARC); COMMIT"))
        ++problems;
    };
    // What a refresh leaves: the copies of every article.
    const auto copie = [&] {
      return impronta(admin, QStringLiteral("articoli.tbArticoli"),
                      QStringLiteral("NUMERO, PCPARTA, PCPARTV, CODICE_MRC1, NOFATMLT, PERC_IV1, PERC_IN1, PERC_IVA, PERC_IND, CODICE_MARC1"),
                      QStringLiteral("NUMERO"));
    };
    const Serie aggiorna = pairsStessoStato(kPairs, copieVecchie, aggiornaNostra, aggiornaNuda, copie, "refresh", problems);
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
    stampa("stock situation window to its list shown (x20)", apertura);
    std::printf("  %-46s %8.1f ms (the controls made and deleted, without data)\n", "  of which the window's controls (x20)",
                median(controlli));
    stampa("its recomputation of the warehouse row (x200)", ricalc);
    stampa("Calcola: inventory totals of the whole list", totali);
    stampa("Calcola: refresh of groups, VAT and brands", aggiorna);
    stampa("inventory at a date (the layers read)", inventario);

    PQfinish(pa);
  }
  return ditta.esito();
}
