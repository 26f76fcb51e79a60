// How long entering the card of a job order with 500 rows takes in the job-order
// window (the header's record lock, the header, the rows in delivery-date order, as
// "Order-2" shows them, with everything the card does around them), among 2,000 job
// orders of 200 rows; against the bare work through libpq: in one transaction the
// header locked and read by its key and its rows read in the same order, every value
// read. Leaving the card (the lock released) is outside the timing on both sides.
//
// The pairs are interleaved (the side that goes first alternates) after warm-up runs
// of each; prints the median of the ratios and their spread.
#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <libpq-fe.h>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kDocumenti = 2000;
constexpr int kRighe = 200;
constexpr int kRigheDoc = 500;
constexpr int kPairs = 9;
constexpr int kDoc = 1000;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("26"));
  DataLav = QStringLiteral("150326");
  AnnoSfx = QStringLiteral("26");
  NomUtente = Fisso(QStringLiteral("ADMIN"), 15);
  CnfNnTerm = 1;
  OrdComm = 1;  // the rows in "Order-2"
  TxtScheda = QStringLiteral("Scheda");
  TxtSchedaDC = QStringLiteral("Scheda (doppio-click)");
  esegui(admin, QStringLiteral(
      "INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, EVASO, TIPO_CAUS, "
      "DESCRIZIONE, RIFCOMM, VALUTA, CAMBIO, NUMDEC) "
      "SELECT g, g, '150126', '300626', 1, 'CLIENTE ' || g, 'VIA ROMA ' || g, 'Da Evadere', 'P', 'COMMESSA ' || g, g, 'EURO', 1, 2 "
      "FROM generate_series(1, %1) g;"
      "SELECT setval(pg_get_serial_sequence('commesse.tbcom26', 'numero_doc'), %1);"
      "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, "
      "PREZZ_ACQU, PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS, RUN, POSIZIONE, STATO) "
      "SELECT d, (ARRAY['A', 'L', 'V'])[1 + r % 3], 'ART-' || (r % 997), 'RIGA ' || r || ' DELLA COMMESSA ' || d, 'NR', "
      "1 + r % 9, 1 + r % 9, 1 + r % 9, round((r % 700) / 7.0, 4), round((r % 3000) / 3.0 + 1, 4), 22, 22, 1, "
      "lpad((1 + r % 28)::text, 2, '0') || lpad((1 + r % 12)::text, 2, '0') || '26', r % 2, r % 40, '0' "
      "FROM generate_series(1, %1) d, generate_series(1, CASE WHEN d = %4 THEN %3 ELSE %2 END) r;"
      "ANALYZE commesse.tbCom26; ANALYZE commesse.tbComm26")
      .arg(kDocumenti).arg(kRighe).arg(kRigheDoc).arg(kDoc));

  RegistraCommesse();
  auto* main = new Principale;
  CollForm.Add(main, QStringLiteral("Zero"));
  main->Load();
  main->show();
  main->ActiveBarPrc->Bands(QStringLiteral("Produzione"))->Tools(QStringLiteral("Commesse"))->Click();
  QPointer<frmComm> w = qobject_cast<frmComm*>(CollForm.Find(QStringLiteral("Tremila")));
  if (!w) {
    std::fprintf(stderr, "the job-order window did not open\n");
    return 1;
  }
  // The card reopens the header's data control on its record, and leaving it the list:
  // the list is taken afresh each time.
  const auto lascia = [&] {
    if (w->SSTab1->Tab() != 0) w->SSTab1->SetTab(0);
    db::Recordset& list = *w->DatMovCtl->Recordset();
    list.MoveFirst();
    list.Find(QStringLiteral("NUMERO_DOC = %1").arg(kDoc));
    if (list.Eof()) ++problems;
    QApplication::processEvents();
  };
  // Up to the card ready with its rows bound; `dipinta` also paints it (what the
  // toolkit draws has no counterpart on the bare side).
  const auto entra = [&] {
    w->SSTab1->SetTab(1);
    if (!w->LockFlag() || w->DatMovvCtl->Recordset()->RecordCount() != kRigheDoc) ++problems;
  };
  const auto dipinta = [&] {
    entra();
    QApplication::processEvents();
  };

  PGconn* pa = bare(ditta.info(QStringLiteral("COMMESSE")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const QString testa = QStringLiteral("SELECT * FROM tbCom26 WHERE NUMERO_DOC = $1 FOR UPDATE NOWAIT");
  const QString righe = QStringLiteral(
      "SELECT * FROM tbComm26 WHERE NUMERO_DOC = $1 ORDER BY morvo.data_iso(DATACONS, $2) NULLS FIRST, SQZ");
  const auto nudo = [&] {
    if (!bareExec(pa, "BEGIN")) ++problems;
    if (leggi(pa, testa, {kDoc}) != 1) ++problems;
    if (leggi(pa, righe, {kDoc, StileData}) != kRigheDoc) ++problems;
    if (!bareExec(pa, "COMMIT")) ++problems;
  };
  const Serie s = pairs(kPairs, lascia, entra, nudo);
  const Serie p = pairs(kPairs, lascia, dipinta, nudo);
  lascia();
  std::printf("entering the card of a %d-row job order among %d job orders of %d rows\n", kRigheDoc, kDocumenti, kRighe);
  stampa("lock, header, rows in delivery-date order", s);
  stampa("the same with the card painted", p);
  w->close();
  delete w.data();
  CollForm.Clear();
  delete main;
  Principale::CancellaAzioni();
  PQfinish(pa);
  return ditta.esito();
}
