// The journal posting of a 100-line sales invoice at three VAT rates on the demo
// company, among 20,000 registrations of the year (80,000 lines, 20,000 VAT rows,
// 40,000 open items): GestPNota and GestPNota1 in one transaction (the head with its
// protocol, the model lines, the VAT rows, the account lines, the open items, the
// balance checked), against the bare inserts of the same rows (head, lines, VAT rows,
// open items and the invoice's protocol) in one transaction sent at once through
// libpq. Both sides are checked to leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after a warm-up
// run of each; prints the median of the ratios and their spread, and the statements
// and round trips of a posting.
#include <cstdio>
#include <libpq-fe.h>

#include "accounting/engine/MdPNotaDoc.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kRegistrazioni = 20000;
constexpr int kRighe = 100;
constexpr int kPairs = 9;
// The lookup in registrazione has this number written out as '1', so the two must change together.
// The other registrations use document numbers from 100001 up and cannot be mistaken for the
// invoice's.
constexpr long kNumero = 1;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = false, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateCompany(admin, QStringLiteral("002"));
  schema::LoadDemoData(admin);
  // These globals must be set before ContestoDaGlobali builds the context further down. The suffix
  // has to match the year in the table names (tbPNota26, tbMovFV26), and the working date equals
  // the invoice's date.
  AnnoSfx = QStringLiteral("26");
  DataLav = QStringLiteral("150326");
  FmtData = QStringLiteral("ddmmyy");
  StileData = 3;
  NumDec = 2;
  CnfIvaCod = 1;
  CnfPNota = true;
  // The year's registrations, with their lines, VAT rows and open items; the invoice.
  esegui(admin, QStringLiteral(
      "INSERT INTO contabpn.tbPNota26 (NUMCAUS, CAUSALE, NUMDOC, NUMEROBIS, REGIVA, NUMPROT, CNTRLFATT, DATAREG, DATADOC, "
      "CODICE_CF, DARE, AVERE, TOTIVA) SELECT 1, 'FATTURA DI VENDITA', (100000 + g)::text, '', '1', g, 1, '150126', '150126', "
      "1 + g % 30, 122, 122, 22 FROM generate_series(1, %1) g;"
      "INSERT INTO contabpn.tbPNotaa26 (NUMREG, NUMCONTO, DAREAVERE, IMPORTO, IMPORTO1) "
      "SELECT p.NUMREG, v.c, v.s, CASE WHEN v.s = 'D' THEN v.i END, CASE WHEN v.s = 'A' THEN v.i END FROM contabpn.tbPNota26 p "
      "CROSS JOIN (VALUES ('3000000001', 'D', 122), ('900100', 'A', 100), ('762000', 'A', 22), ('999999', 'D', 0)) v(c, s, i);"
      "INSERT INTO contabpn.tbRegIva26 (NUMREG, IMPONIBILE, CODICE_IVA, IVA, DATAREG, REGIVA, PERC_IVA) "
      "SELECT NUMREG, 100, 1, 22, '150126', '1', 22 FROM contabpn.tbPNota26;"
      "INSERT INTO anni.tbPartite (NUMREG, NUMDOC, DATADOC, NUMRATA, DATA_SCAD, DARE, TOTDOC, SOGGETTO, CODICE_CF, NUMCAUS) "
      "SELECT p.NUMREG, p.NUMDOC::integer, '150126', r, '150326', 61, 61, 0, p.CODICE_CF, 1 FROM contabpn.tbPNota26 p "
      "CROSS JOIN generate_series(1, 2) r;"
      "INSERT INTO fatture.tbMovFV26 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF, TIPO_CAUS, CLFR_CAUS, NUMCAUS, CAMBIO, VALUTA, "
      "NUMDEC, GESTPART, CODICE_PAG, ALIQCOD, PERC_IVA) SELECT 1, %2, '150326', CODICE, NOMINATIVO, 'S', 'C', 1, 1, 'EURO', 2, 1, "
      "CODICE_PAG, 1, 22 FROM clienti.tbClienti WHERE CODICEPLUS = 'C001';"
      "INSERT INTO fatture.tbMovvFV26 (NUMERO_DOC, NUMERO, CODICE, PREZZ_VEND, ALIQCOD, CODICE_IVA) "
      "SELECT 1, 1, 'ART' || g, round((10 + g * 3.17)::numeric, 2), (ARRAY[1, 2, 3])[1 + g % 3], (ARRAY[22, 10, 4])[1 + g % 3] "
      "FROM generate_series(1, %3) g;"
      "UPDATE fatture.tbMovFV26 h SET TOTXXX = s.t, TOTXXX1 = s.t, TOTIVA = s.i, TOTIND = s.t + s.i FROM "
      "(SELECT sum(PREZZ_VEND) t, sum(round((PREZZ_VEND * CODICE_IVA / 100)::numeric, 2)) i FROM fatture.tbMovvFV26) s;"
      "ANALYZE contabpn.tbPNota26; ANALYZE contabpn.tbPNotaa26; ANALYZE contabpn.tbRegIva26; ANALYZE anni.tbPartite")
      .arg(kRegistrazioni).arg(kNumero).arg(kRighe));
  const ContestoDitta d = ContestoDaGlobali();

  auto cn = std::make_shared<db::Connection>();
  cn->open(ditta.info(QStringLiteral("FATTURE")));
  PGconn* pb = bare(ditta.info(QStringLiteral("FATTURE")));
  if (PQstatus(pb) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  // Shared by the lambdas below: prepara fills both, posta reads them and writes the head back, so
  // a posting needs a prepara just before it.
  const auto testa = std::make_shared<db::Recordset>();
  const auto righe = std::make_shared<db::Recordset>();
  // A subquery and not a fixed number, because the registration gets a new NUMREG from the
  // sequence at each posting. It must find at most one row, or the statements using it as a single
  // value fail; when it finds none it is NULL and the conditions on it match nothing.
  const QString registrazione = QStringLiteral("(SELECT NUMREG FROM contabpn.tbPNota26 WHERE NUMCAUS = 1 AND NUMDOC = '1')");
  // Before each run: the invoice without its registration, its head and lines read.
  const auto prepara = [&] {
    // The head is deleted last because the other deletes find NUMREG through it: with the head
    // gone first they would match nothing and leave the old lines, VAT rows and open items behind.
    // The head and lines are read after this reset, so the recordset holds the cleared NUMEROPROT.
    esegui(admin, QStringLiteral("DELETE FROM anni.tbPartite WHERE NUMREG = %1; DELETE FROM contabpn.tbPNotaa26 WHERE NUMREG = %1; "
                                 "DELETE FROM contabpn.tbRegIva26 WHERE NUMREG = %1; DELETE FROM contabpn.tbPNota26 WHERE NUMREG = %1; "
                                 "UPDATE fatture.tbMovFV26 SET NUMEROPROT = NULL")
                      .arg(registrazione));
    testa->OpenParams(QStringLiteral("SELECT * FROM fatture.tbMovFV26 WHERE NUMERO_DOC = 1"), {}, cn);
    righe->OpenParams(QStringLiteral("SELECT * FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = 1 ORDER BY SQZ"), {}, cn);
  };
  const auto posta = [&] {
    frmCtFV f;
    OpzioniGestPNota o;
    o.numero = kNumero;
    o.dataDoc = o.dataReg = QStringLiteral("150326");
    o.causale = 1;
    o.codiceCF = testa->Value("CODICE_CF").toLongLong();
    o.codicePag = testa->Value("CODICE_PAG").toLongLong();
    o.totale = Denaro::DaValore(testa->Value("TOTXXX"));
    OpzioniGestPNota1 o1;
    o1.numero = kNumero;
    o1.dataDoc = o.dataDoc;
    o1.causale = 1;
    o1.codiceCF = o.codiceCF;
    o1.nomeCF = testa->Value("NOMIN_CF").toString();
    o1.codicePag = o.codicePag;
    o1.totale = o.totale;
    o1.iva = Denaro::DaValore(testa->Value("TOTIVA"));
    EsitoPNota e1, e2;
    db::Transaction tx(*cn);
    // The || stops at the first failure, so GestPNota1 does not run after a failed GestPNota. A
    // failure returns before the head's update and the commit, and is counted in problems.
    if (f.GestPNota(*cn, d, *testa, o, e1) != 0 || f.GestPNota1(*cn, d, *testa, *righe, o1, e2) != 0) {
      ++problems;
      std::fprintf(stderr, "the posting failed: %s %s\n", qPrintable(e1.errore.errore.description() + e2.errore.errore.description()),
                   qPrintable(e2.avvisi.value(0)));
      return;
    }
    testa->Update();
    tx.commit();
  };
  // One hash over the head, lines, VAT rows, open items and the invoice's protocol. NUMREG is left
  // out because it differs from run to run, while NUMPROT is compared, so both sides must arrive
  // at the same protocol. Lines and VAT rows are joined in SQZ order, which makes their insertion
  // order part of the state. The last subquery has no condition and relies on tbMovFV26 holding a
  // single invoice.
  const auto stato = [&] {
    return admin
        .execute(QStringLiteral(
            "SELECT md5(concat_ws('#', "
            "(SELECT concat_ws('|', NUMPROT, DARE, AVERE, TOTIVA, CODICE_CF, NOMINATIVO, CODICE_PAG, NUMDOC, NUMEROBIS) FROM contabpn.tbPNota26 "
            "WHERE NUMREG = %1), "
            "(SELECT string_agg(concat_ws('|', NUMCONTO, DESCR1, DAREAVERE, IMPORTO, IMPORTO1, NOTE, PROFESS), ',' ORDER BY SQZ) "
            "FROM contabpn.tbPNotaa26 WHERE NUMREG = %1), "
            "(SELECT string_agg(concat_ws('|', CODICE_IVA, IMPONIBILE, IVA, REGIVA, NOVIS), ',' ORDER BY SQZ) FROM contabpn.tbRegIva26 "
            "WHERE NUMREG = %1), "
            "(SELECT string_agg(concat_ws('|', NUMRATA, DATA_SCAD, DARE, AVERE, TOTDOC, NUMDOC, NUMPROT), ',' ORDER BY NUMRATA) "
            "FROM anni.tbPartite WHERE NUMREG = %1), "
            "(SELECT NUMEROPROT FROM fatture.tbMovFV26)))")
                     .arg(registrazione))
        .value(0, 0)
        .toString();
  };

  // What the posting writes, as the bare side writes it: each row's columns as
  // literals, the registration's number taken from its head.
  prepara();
  posta();
  // Turns the rows found into one INSERT apiece. A row becomes JSON without the columns in tolte,
  // then its keys and values are joined into two lists, both sorted by key so that they stay
  // aligned. A value becomes a quoted literal or NULL, but numreg becomes currval, the number just
  // given to the new head. The key test is in lower case because PostgreSQL folds unquoted column
  // names that way.
  const auto colonne = [&](const QString& tabella, const QString& dove, const QString& tolte) {
    return admin
        .execute(QStringLiteral("SELECT string_agg(format('INSERT INTO %1 (%s) VALUES (%s)', k, v), '; ' ORDER BY o) FROM ("
                                "SELECT r.o, string_agg(quote_ident(j.key), ', ' ORDER BY j.key) k, "
                                "string_agg(CASE WHEN j.key = 'numreg' THEN 'currval(''contabpn.tbpnota26_numreg_seq'')' "
                                "ELSE quote_nullable(j.value) END, ', ' ORDER BY j.key) v "
                                "FROM (SELECT row_number() OVER (ORDER BY t.*::text) o, to_jsonb(t) - ARRAY[%3] AS j FROM %1 t WHERE %2) r, "
                                "jsonb_each_text(r.j) j GROUP BY r.o) s")
                     .arg(tabella, dove, tolte))
        .value(0, 0)
        .toString();
  };
  const QString testaSql = colonne(QStringLiteral("contabpn.tbPNota26"), QStringLiteral("NUMREG = ") + registrazione,
                                   QStringLiteral("'numreg'"));
  // Builds one INSERT for the whole set of lines, in SQZ order as the hash expects. The amounts
  // need their numeric casts: inside a VALUES list used as a table, quoted literals become text,
  // which PostgreSQL does not assign to a numeric column.
  const QString righeSql = admin.execute(QStringLiteral(
      "SELECT 'INSERT INTO contabpn.tbPNotaa26 (NUMREG, NUMCONTO, DESCR1, DESCR2, DAREAVERE, IMPORTO, IMPORTO1, NOTE, PROFESS) "
      "SELECT currval(''contabpn.tbpnota26_numreg_seq''), v.* FROM (VALUES ' || "
      "string_agg(format('(%L, %L, %L, %L, %L::numeric, %L::numeric, %L, %s)', NUMCONTO, DESCR1, DESCR2, DAREAVERE, IMPORTO, IMPORTO1, "
      "NOTE, PROFESS), ', ' ORDER BY SQZ) || ') v' FROM contabpn.tbPNotaa26 WHERE NUMREG = %1").arg(registrazione))
                                .value(0, 0)
                                .toString();
  const QString ivaSql = admin.execute(QStringLiteral(
      "SELECT 'INSERT INTO contabpn.tbRegIva26 (NUMREG, IMPONIBILE, CODICE_IVA, IVA, DATAREG, REGIVA, PERC_IVA, PERC_IND, NOVIS) "
      "SELECT currval(''contabpn.tbpnota26_numreg_seq''), v.* FROM (VALUES ' || "
      "string_agg(format('(%L::numeric, %s, %L::numeric, %L, %L, %s::float8, %s::float8, %s)', IMPONIBILE, CODICE_IVA, IVA, DATAREG, REGIVA, "
      "PERC_IVA, PERC_IND, NOVIS), ', ' ORDER BY SQZ) || ') v' FROM contabpn.tbRegIva26 WHERE NUMREG = %1").arg(registrazione))
                             .value(0, 0)
                             .toString();
  const QString partiteSql =
      colonne(QStringLiteral("anni.tbPartite"), QStringLiteral("NUMREG = ") + registrazione, QStringLiteral("'sqz'"));
  // The head must come first: its insert, which leaves numreg out, draws the sequence value that
  // currval returns in the statements after it. The update then copies the protocol from that new
  // head to the invoice, as the posting leaves it.
  const QByteArray nuda = (QStringLiteral("BEGIN; ") + testaSql + QStringLiteral("; ") + righeSql + QStringLiteral("; ") + ivaSql +
                           QStringLiteral("; ") + partiteSql +
                           QStringLiteral("; UPDATE fatture.tbMovFV26 SET NUMEROPROT = (SELECT NUMPROT FROM contabpn.tbPNota26 "
                                          "WHERE NUMREG = currval('contabpn.tbpnota26_numreg_seq')) WHERE NUMERO_DOC = 1; COMMIT"))
                              .toUtf8();
  const auto base = [&] {
    PQsendQuery(pb, nuda.constData());
    // The string holds many statements and libpq gives a result for each. They must be read until
    // NULL comes back, or the connection would refuse the next PQsendQuery.
    while (PGresult* r = PQgetResult(pb)) {
      const ExecStatusType s = PQresultStatus(r);
      if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        ++problems;
        std::fprintf(stderr, "bare posting failed: %s\n", PQresultErrorMessage(r));
      }
      PQclear(r);
    }
  };

  std::printf("Posting of a %d-line invoice at three VAT rates among %d registrations:\n", kRighe, kRegistrazioni);
  const Serie s = pairsStessoStato(kPairs, prepara, posta, base, stato, "posting", problems);
  stampa("GestPNota + GestPNota1 against the bare inserts", s);
  // Clears the last registration before the counted posting. The counters are read after it
  // because its two reads also go over cn and would be added to the figures.
  prepara();
  const qint64 s0 = cn->statementsRun(), r0 = cn->roundTrips();
  posta();
  std::printf("  %lld statements in %lld round trips a posting (the transaction's BEGIN and COMMIT included)\n",
              qlonglong(cn->statementsRun() - s0), qlonglong(cn->roundTrips() - r0));
  PQfinish(pb);
  return ditta.esito();
}
