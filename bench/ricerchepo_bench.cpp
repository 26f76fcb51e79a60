// How long the list of the quote and order window takes to follow a party name as
// the user types it, among 200,000 customer orders of 5,000 parties: each key gives
// the list of the orders whose party name begins with the text typed so far (the
// window's own search, its list read into the grid), against the bare SQL of the
// same query through libpq with every value read. The text is typed from its third
// character to its last, with and without the quick lists (CnfAccesso). The pairs
// are interleaved after one warm-up run of each; prints the median of the ratios and
// their spread.
#include <QApplication>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kOrdini = 200000;
constexpr int kPairs = 9;

void eventi() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  // 5,000 parties: a first word of 50, a second of 100, each with 40 orders.
  esegui(admin, QStringLiteral(
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, "
      "TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, TOTXXX, NOTE) "
      "SELECT g, g::text, '010324', '300324', 1 + g % 5000, "
      "(ARRAY['ROSSI','BIANCHI','VERDI','NERI','GALLI','CONTI','RICCI','MARINI','GRECO','BRUNO','GALLO','COSTA','FONTANA','SANTORO',"
      "'MARIANI','RINALDI','CARUSO','FERRARA','LEONE','LONGO','GENTILE','MARTINI','VITALE','LOMBARDI','SERRA','COLOMBO','MORETTI',"
      "'BARBIERI','FERRARI','ESPOSITO','ROMANO','RIZZO','DE LUCA','D''ANGELO','PELLEGRINI','PALUMBO','SANNA','FARINA','MONTI','CATTANEO',"
      "'MORELLI','AMATO','SILVESTRI','MAZZA','TESTA','GRASSI','PARISI','VILLA','CONTE','FERRI'])[1 + g % 50] || ' ' || "
      "(ARRAY['MECCANICA','IMPIANTI','COSTRUZIONI','SERVIZI','TRASPORTI','COMMERCIO','INDUSTRIE','FORNITURE','SISTEMI','METALLI'])"
      "[1 + (g / 50) % 10] || ' ' || lpad(((g / 500) % 10)::text, 2, '0') || ' SRL', 0, 25, 'ORDINE CLIENTE', 'X', 'C', 1, 0, 0, "
      "g % 1000, 'NOTA ' || g FROM generate_series(1, %1) g;"
      "ANALYZE moviment.tbMovOC").arg(kOrdini));
  CnfNnTerm = 1;
  RegistraPrdPO();
  const QString nome = QStringLiteral("MARIANI SISTEMI 03 SRL");
  const qlonglong attesi = admin.execute(QStringLiteral("SELECT count(*) FROM moviment.tbMovOC WHERE NOMIN_CF = $1"), {nome}).value(0, 0).toLongLong();
  PGconn* pa = bare(ditta.info(QStringLiteral("MOVIMENT")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  std::printf("the party-name search of the order list as typed (%s, %lld of %d orders), %d keys\n", qPrintable(nome), attesi,
              kOrdini, int(nome.size()) - 2);
  for (const bool rapidi : {false, true}) {
    CnfAccesso = rapidi;
    int kind = 6;
    auto* w = new frmPrdPO;
    if (VisPrdPO(w, kind, nullptr, CondizioneSql{}, QStringLiteral("Ordini Cliente"), 0) != 0) {
      std::fprintf(stderr, "the window did not open\n");
      return 1;
    }
    eventi();
    int ultime = 0;
    const auto programma = [&] {
      for (int n = 3; n <= nome.size(); ++n) {
        w->MaskEdBox30->setText(nome.left(n));
        w->VerSql1();
        ultime = w->Testa() ? w->Testa()->RecordCount() : -1;
      }
      if (ultime != attesi) {
        ++problems;
        std::fprintf(stderr, "the window listed %d orders, not %lld\n", ultime, attesi);
      }
    };
    const auto nudo = [&] {
      int r = 0;
      for (int n = 3; n <= nome.size(); ++n) {
        const CondizioneSql q = ElencoNominativoPO(ContestoDaGlobali(), 6, nome.left(n));
        r = leggi(pa, q.sql, q.params);
      }
      if (r != attesi) ++problems;
    };
    const Serie s = pairs(kPairs, [] {}, programma, nudo);
    stampa(rapidi ? "typed, quick lists (CnfAccesso)" : "typed", s);
    w->close();
    eventi();
  }
  PQfinish(pa);
  return ditta.esito();
}
