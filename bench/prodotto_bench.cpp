// How long the rows of a job order from its product take (RigheDaProdotto, "Elenco
// Prodotti Semilavorati-Finiti"): a product whose bill has 1,000 lines and whose cycle
// has 100 phases, in markup mode priced on the components' first layers, among 20,000
// articles; in one transaction: the header's lock, the product, bill, lines, phases,
// components and layers read, 1,100 rows written in one statement, the header and the
// notes record updated. Against the bare SQL of the same work through libpq in one
// round trip: one INSERT ... SELECT of the priced article rows, one of the work rows,
// one update of the header. Both sides start from a job order without rows.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "joborders/engine/MdProdottoComm.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

// The bill's lines point at articles 1 + 7g, so this has to be at least 7 * kLinee + 1. With 1,000
// lines the last one asks for article 7001; a line past the end would find nothing in the bare
// side's inner join and its row would be lost.
constexpr int kArticoli = 20000;
constexpr int kLinee = 1000;
constexpr int kFasi = 100;
constexpr int kPairs = 9;

}  // namespace

// Seeds one order and one product, then hands four lambdas to the paired timer. problems is a
// reference into ditta, so failures counted inside the lambdas are already there when esito()
// gives the exit code.
int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  // Has to come before the seed, which inserts into commesse.tbCom26. The suffix 26 is also
  // written out in the SQL of prepara, nudo and stato, and passed to TabelleDi: change them
  // together.
  schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("26"));
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_VEN1, RICARICO1, PESONETTO) "
      "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 10 + g % 50, 20, 0 FROM generate_series(1, %1) g;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, UNITA_MIS1) "
      "SELECT g, 100, 5 + g % 30, 1, 'PZ.' FROM generate_series(1, %1) g WHERE g % 2 = 0;"
      "INSERT INTO articoli.tbDist (NUMERO, CODICE, CODSCH, ORD, PEZZI) VALUES (1, 'ART-1', 77, 0, 60);"
      "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA) "
      "SELECT 1, 1 + g * 7, 'ART-' || (1 + g * 7), 'ARTICOLO ' || (1 + g * 7), 'PZ.', 1 + g % 4 FROM generate_series(1, %2) g;"
      "INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC, COSTUNIT_CC, NUMLAV_CC, FI) "
      "SELECT 77, g, 'FASE ' || g, 'H', 0.5 + g % 3, 30 + g % 10, 1, 0 FROM generate_series(1, %3) g;"
      "INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, DATACONS, PERC_IVA, ALIQCOD, RICARSCON, PREZZ_LIST) "
      "VALUES (1, 1, '010326', '300326', 22, 1, 0, 1);"
      "ANALYZE articoli.tbArticoli; ANALYZE articoli.tbSituaz; ANALYZE articoli.tbDistt; ANALYZE articoli.tbFass")
                           .arg(kArticoli)
                           .arg(kLinee)
                           .arg(kFasi));
  // The bare statement has VAT 22, code 1 and the factor 1.22 written in, and stato compares
  // PREZZ_IVATO, so these values and the seeded header's have to move together with it.
  ContestoDitta d = ContestoDaGlobali();
  d.PercIva = 22;
  d.CnfIvaCod = 1;
  const commesse::Tabelle t = commesse::TabelleDi(false, QStringLiteral("26"));
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("COMMESSE")));
  PGconn* pa = bare(ditta.info(QStringLiteral("COMMESSE")));
  // libpq reports a failed connection through the status of the object it returns, so this is
  // tested before anything is timed.
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  // Runs on the admin connection, apart from the two being measured. The notes record is deleted
  // too, so the bare side's INSERT ... ON CONFLICT DO NOTHING really inserts one in each run.
  const auto prepara = [&] {
    esegui(admin, QStringLiteral("DELETE FROM commesse.tbComm26; UPDATE commesse.tbCom26 SET NUMPROD = 0, CODPROD = '', DESPROD = '', "
                                 "QTAPROD = 0; DELETE FROM commesse.tbListaNote26"));
  };
  // The input is built anew for each call, with its two answers registered beforehand. The 2 is
  // the quantity that the bare SQL multiplies by and stores in QTAPROD. A non-zero return, or
  // counts other than 1,000 article rows and 100 work rows, adds a problem without stopping the
  // benchmark.
  const auto nostra = [&] {
    commesse::IngressoProdotto in{1, 1, 2, {}};
    in.risposte.registra(670, true);
    in.risposte.registra(458, true);
    commesse::EsitoProdotto out;
    if (commesse::RigheDaProdotto(cn, d, t, in, out) != 0 || out.righeArticolo != kLinee || out.righeLavoro != kFasi) ++problems;
  };
  // The same rows priced in SQL: markup on the first layer, else on PREZZ_VEN1.
  const QByteArray nudo = QStringLiteral(
      "BEGIN; SELECT 1 FROM commesse.tbCom26 WHERE NUMERO_DOC = 1 FOR UPDATE; "
      "INSERT INTO commesse.tbListaNote26 (NUMERO_DOC) VALUES (1) ON CONFLICT DO NOTHING; "
      "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, NUMERO, VALUTA, QUANTITA, QUANTITA1, "
      "QUANTITA2, PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, CODICE_IVA, ALIQCOD, PREZZ_IVATO, PREZZ_ORIG, CODICE_CF, DATACONS, "
      "VAR, VAR1, CODDS, CODDSSP, CODDSVR, PCPART, NOMENCL) "
      "SELECT 1, 'A', l.CODICE, l.DESCRIZION, l.UNITA_MIS1, a.FATTMOLTP, l.NUMERO1, a.VALUTA, 2 * l.QUANTITA, 2 * l.QUANTITA, "
      "2 * l.QUANTITA, COALESCE(s.PREZZ_ACQU, a.PREZZ_VEN1), a.RICARICO1, p.u, CAST(2 * CAST(l.QUANTITA AS numeric) * CAST(p.u AS numeric) AS float8), 22, 1, "
      "round(CAST(2 * l.QUANTITA * p.u * 1.22 AS numeric), 2), a.PREZZ_VEN1, a.CODICE_CF, '300326', l.VAR, l.VAR1, l.CODDS, l.CODDSSP, "
      "l.CODDSVR, a.PCPARTV, a.NOMENCL FROM articoli.tbDistt l JOIN articoli.tbArticoli a ON a.NUMERO = l.NUMERO1 "
      "LEFT JOIN LATERAL (SELECT PREZZ_ACQU FROM articoli.tbSituaz x WHERE x.NUMERO = a.NUMERO ORDER BY SQZ LIMIT 1) s ON true "
      "CROSS JOIN LATERAL (SELECT round(CAST(COALESCE(s.PREZZ_ACQU, a.PREZZ_VEN1) * (1 + a.RICARICO1 / 100) AS numeric), 2)::float8 AS u) p "
      "WHERE l.NUMERO = 1 ORDER BY l.SQZ; "
      "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODCENTRO, NUMLAV, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, NUMERO, VALUTA, "
      "SCON_RICAR, QUANTITA, QUANTITA1, QUANTITA2, PREZZ_ACQU, PREZZ_SCONT, PREZZ_ORIG, PREZZ_VEND, CODICE_IVA, ALIQCOD, PREZZ_IVATO, "
      "CODICE_CF, DATACONS, FI) SELECT 1, 'L', CODICE_CC, NUMLAV_CC, '', DESCRIZ_CC, UNITA_MIS1, 1, 0, 1, 0, 2 * QUANT_CC, 2 * QUANT_CC, "
      "2 * QUANT_CC, COSTUNIT_CC, COSTUNIT_CC, COSTUNIT_CC, CAST(CAST(COSTUNIT_CC AS numeric) * 2 * CAST(QUANT_CC AS numeric) AS float8), 22, 1, "
      "round(CAST(COSTUNIT_CC * 2 * QUANT_CC * 1.22 AS numeric), 2), 0, '300326', FI FROM articoli.tbFass WHERE CODICE = 77 ORDER BY SQZ; "
      "UPDATE commesse.tbCom26 SET NUMPROD = 1, CODPROD = 'ART-1', DESPROD = 'ARTICOLO 1', QTAPROD = 2 WHERE NUMERO_DOC = 1; "
      "UPDATE commesse.tbListaNote26 SET PEZZI = 60, PREZZ_PROD = 12 WHERE NUMERO_DOC = 1; COMMIT")
                              .toUtf8();
  // The whole script, from BEGIN to COMMIT, goes out as one string.
  const auto nuda = [&] {
    if (!bareExec(pa, nudo.constData())) ++problems;
  };
  // SQZ, which the bare inserts leave to the database, sorts the rows but is not among the
  // compared columns: prepara empties the table with DELETE, which does not rewind a sequence. Row
  // order still counts, so both sides must insert in the order of the bill and of the cycle. Work
  // rows have an empty CODICE and are told apart by CODCENTRO.
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("commesse.tbComm26"),
                    QStringLiteral("TIPO, CODICE, QUANTITA, PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, CODCENTRO"),
                    QStringLiteral("TIPO, SQZ"));
  };
  // The program's side goes before the bare one. Both lambdas have the same shape, so swapping
  // them would still compile and would turn the ratio upside down.
  const Serie s = pairsStessoStato(kPairs, prepara, nostra, nuda, stato, "rows from the product", problems);
  std::printf("The rows of a job order from its product: a bill of %d lines and a cycle of %d phases, %d articles\n", kLinee, kFasi,
              kArticoli);
  stampa("against the bare INSERT ... SELECT statements", s);
  PQfinish(pa);
  return ditta.esito();
}
