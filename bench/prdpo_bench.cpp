// How long saving a 200-line customer order takes in the quote and order window: the
// card left with "Ricalcola" checked (the totals gathered by the server, the header
// written and released, the list read again and put back on the order), among 1,000
// open orders of 200 lines; against the bare form of the same work through libpq: one
// grouped sum of the order's rows, the header's update with the same totals and the
// list's query with every value read (in one transaction for the writes). Both sides
// are checked to leave the same header.
//
// The window is the program's own, opened by its opener offscreen; before every run
// the card is opened again on the order (locked at once, one workstation) and the
// header's totals emptied, untimed. The pairs are interleaved after one warm-up run of
// each; prints the median of the ratios and their spread.
#include <QApplication>
#include <QTabWidget>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kOrdini = 1000;
constexpr int kRighe = 200;
constexpr int kPairs = 9;
constexpr int kOrdine = 500;  // the order saved, in the middle of the list

void eventi() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  esegui(admin, QStringLiteral(
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, "
      "TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA) "
      "SELECT g, g::text, '010324', '300324', 1 + g % 50, 'CLIENTE ' || (1 + g % 50), 0, 25, 'ORDINE CLIENTE', 'X', 'C', 1, 0, 0, "
      "'EURO', 1, 2, 22, 22 FROM generate_series(1, %1) g;"
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, VALUTA, "
      "PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, ALIQCOD, CODICE_IVA, COLLPES, DATACONS, RUN) "
      "SELECT d, 0, 'COD' || r, 'RIGA ' || r, 'PZ.', 1 + r % 9, 1 + r % 9, 1 + r % 9, 1, round((r % 700) / 7.0, 4), 0, "
      "round((r % 3000) / 3.0 + 1, 4), round((1 + r % 9) * ((r % 3000) / 3.0 + 1), 2), (ARRAY[22, 10, 4])[1 + r % 3], "
      "(ARRAY[22, 10, 4])[1 + r % 3], (r % 5) * 0.25, '300324', 0 "
      "FROM generate_series(1, %1) d, generate_series(1, %2) r;"
      "ANALYZE moviment.tbMovOC; ANALYZE moviment.tbMovvOC")
      .arg(kOrdini).arg(kRighe));
  CnfNnTerm = 1;
  TxtScheda = QStringLiteral("Scheda");
  TxtSchedaDC = QStringLiteral("Scheda (doppio-click)");
  RegistraPrdPO();
  int kind = 6;
  auto* w = new frmPrdPO;
  if (VisPrdPO(w, kind, nullptr, CondizioneSql{}, QStringLiteral("Ordini Cliente"), 0) != 0) {
    std::fprintf(stderr, "the window did not open\n");
    return 1;
  }
  eventi();

  const QString totali = QStringLiteral("TOTACQ, TOTXXX, TOTXXX1, TOTIVA, TOTOMAG, TOTIND, NUMCOLLI, COLLPES");
  // The order's card open for editing, "Ricalcola" checked, its totals emptied.
  const auto prepara = [&] {
    eventi();
    if (w->SchedaAperta()) {
      w->SSTab1->setCurrentIndex(0);
      eventi();
    }
    admin.execute(QStringLiteral("UPDATE moviment.tbMovOC SET (%1) = (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL) "
                                 "WHERE NUMERO_DOC = %2").arg(totali).arg(kOrdine));
    w->ApriElenco(kOrdine);
    w->SSTab1->setCurrentIndex(1);
    eventi();
    if (!w->SchedaAperta() || !w->Modifica() || w->NumeroDocCorrente() != kOrdine) {
      ++problems;
      std::fprintf(stderr, "the card did not open for editing\n");
    }
    w->check2->setChecked(true);
  };
  // What leaving the card does, up to the list shown again; its paint comes after,
  // with the next events (untimed, as the bare side paints nothing).
  const auto programma = [&] {
    w->SSTab1->setCurrentIndex(0);
    if (w->SchedaAperta() || w->NumeroDocCorrente() != kOrdine || w->Testa()->RecordCount() != kOrdini) {
      ++problems;
      std::fprintf(stderr, "the card was not left on the list\n");
    }
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("moviment.tbMovOC"), totali, QStringLiteral("NUMERO_DOC"));
  };

  // The header as the window leaves it: the bare side writes the same values.
  prepara();
  programma();
  const db::Result h =
      admin.execute(QStringLiteral("SELECT %1 FROM moviment.tbMovOC WHERE NUMERO_DOC = %2").arg(totali).arg(kOrdine));
  QStringList valori;
  for (int c = 0; c < h.columns(); ++c) valori << (h.isNull(0, c) ? QStringLiteral("NULL") : QLatin1Char('\'') + h.text(0, c) + QLatin1Char('\''));
  const QByteArray aggiorna = QStringLiteral("BEGIN; UPDATE tbMovOC SET (%1) = (%2) WHERE NUMERO_DOC = %3; COMMIT")
                                  .arg(totali, valori.join(QStringLiteral(", ")))
                                  .arg(kOrdine)
                                  .toUtf8();
  const QString raggruppa = QStringLiteral(
      "SELECT ALIQCOD, min(CODICE_IVA), sum(CAST(PREZZ_VEND AS numeric)), sum(CAST(QUANTITA AS numeric) * CAST(PREZZ_ACQU AS numeric) "
      "* CAST(VALUTA AS numeric)), sum(CAST(QUANTITA AS numeric)) FILTER (WHERE QUANTITA > 0), sum(CAST(COLLPES AS numeric)) "
      "FROM tbMovvOC WHERE NUMERO_DOC = $1 AND ESCL = 0 AND RUN = 0 AND PREZZ_VEND <> 0 GROUP BY ALIQCOD ORDER BY min(SQZ)");
  const CondizioneSql elenco = ElencoPO(ContestoDaGlobali(), 6);
  PGconn* pa = bare(ditta.info(QStringLiteral("MOVIMENT")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const auto nudo = [&] {
    if (leggi(pa, raggruppa, {kOrdine}) != 3) ++problems;
    if (!bareExec(pa, aggiorna.constData())) ++problems;
    if (leggi(pa, elenco.sql, elenco.params) != kOrdini) ++problems;
  };
  const Serie s = pairsStessoStato(kPairs, prepara, programma, nudo, stato, "saved order", problems);
  std::printf("a %d-line customer order saved by leaving its card, among %d open orders of %d lines\n", kRighe, kOrdini, kRighe);
  stampa("the card left with Ricalcola", s);
  if (w->SchedaAperta()) {
    w->SSTab1->setCurrentIndex(0);
    eventi();
  }
  w->close();
  eventi();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CollForm.Clear();
  PQfinish(pa);
  return ditta.esito();
}
