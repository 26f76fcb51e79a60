// How long "Esegue" of the bill-of-materials text import takes on a file of 100,001
// lines: one top assembly, 40 assemblies, 1,960 sub-assemblies and 98,000 components
// on four levels, half of the articles new. The program's run (the file read and
// checked whole, the structure walked, the records sent by COPY into tables of the
// run and moved by set-based statements: the missing articles with their counters,
// the assemblies' flag, the staged heads with their production quantities and the
// staged lines) against the bare work through libpq: COPY of the same records into
// the same tables and the same set-based statements, in one transaction. Before every
// run the staged bills and the new articles are removed; both sides are checked to
// leave the same rows.
//
// Printed also: the file's load into the tables of the run (read, checked, walked,
// copied) against COPY alone of the same rows.
#include <QDir>
#include <QFile>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "engineering/engine/MdImpDist.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdImportArt.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

// Lines in the file: 1 + 40 + 40 * 49 + 40 * 49 * 50 = 100,001. The title's counts depend on these
// three factors.
constexpr int kAssiemi = 40, kSotto = 49, kFoglie = 50;
constexpr int kPairs = 7;

// COPY names no columns further down, so the order here must match the order in which testo writes
// its fields: 9 for a head, 18 for a line. ON COMMIT DROP makes an open transaction necessary, and
// lets the next run create the same names again.
const char* kTabelle =
    "CREATE TEMP TABLE imp_teste (sqz integer, codice text, descrizion text, liveldist integer, qtaprod double precision, "
    "codds text, codice_mat text, tratt_sup text, tratt_ter text) ON COMMIT DROP; "
    "CREATE TEMP TABLE imp_righe (o integer, testa integer, codice text, descrizion text, quantita double precision, dist smallint, "
    "data1 text, data2 text, revv text, codds text, codice_mat text, tratt_sup text, tratt_ter text, aa double precision, "
    "bb double precision, cc double precision, pesolordo double precision, tara double precision) ON COMMIT DROP";

// The set-based statements after the COPY: the missing articles with their counters,
// the assemblies' flag, the staged heads (their keys from the table's own identity),
// the staged lines.
const char* kMovimenti =
    "WITH c AS (SELECT DISTINCT ON (upper(codice)) codice, descrizion, dist FROM ("
    "  SELECT codice, descrizion, 1 AS dist, -1 AS o FROM imp_teste UNION ALL SELECT codice, descrizion, 0, o FROM imp_righe) x "
    "  ORDER BY upper(codice), dist DESC, o), "
    "n AS (SELECT c.* FROM c WHERE NOT EXISTS (SELECT 1 FROM articoli.tbArticoli a WHERE a.CODICE = CAST(c.codice AS citext))), "
    "i AS (INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, DATA_ACQUI, QUANT_RIOR, VALUTA_TIP, INVENTARIO, UNITA_MIS0, "
    "  UNITA_MIS1, FATTMOLTP, UNITA_MIS2, CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, DIST, CODDS, REVV) "
    "  SELECT nextval(pg_get_serial_sequence('articoli.tbarticoli', 'numero')), n.codice, n.descrizion, '150324', 1, 'EURO', 1, "
    "  'PZ.', 'PZ.', 1, 'PZ.', 22, 22, 22, 22, 1, n.dist, '', '' FROM n RETURNING NUMERO) "
    "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM i; "
    "UPDATE articoli.tbArticoli SET DIST = 1 WHERE CODICE IN (SELECT CAST(codice AS citext) FROM imp_teste) AND COALESCE(DIST, 0) = 0; "
    "INSERT INTO doctransf.tbDist (SQZ, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DATAC, DATAI, LIVELDIST, QTAPROD, CODDS, CODICE_MAT, "
    "  TRATT_SUP, TRATT_TER) "
    "SELECT v.sqz, a.NUMERO, v.codice, v.descrizion, a.UNITA_MIS1, '150324', '150324', v.liveldist, v.qtaprod, '', '', '', '' "
    "FROM imp_teste v JOIN articoli.tbArticoli a ON a.CODICE = CAST(v.codice AS citext) ORDER BY v.sqz; "
    "INSERT INTO doctransf.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA_SCARTO, AA, BB, CC, PESOLORDO, "
    "  DATA1, DATA2, CODDS, CODDSSP, CODDSVR, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV, DIST) "
    "SELECT h.NUMERO, a.NUMERO, v.codice, v.descrizion, a.UNITA_MIS1, v.quantita, 0, a.LARGHEZZA, a.PROFONDITA, a.ALTEZZA, a.PESOLORDO, "
    "  v.data1, '', a.CODDS, a.CODDSSP, a.CODDSVR, '', '', '', '', v.dist "
    "FROM imp_righe v JOIN doctransf.tbDist h ON h.SQZ = v.testa JOIN articoli.tbArticoli a ON a.CODICE = CAST(v.codice AS citext) "
    "ORDER BY v.o";

// Runs one COPY ... FROM STDIN: the statement puts the connection into copy mode, then the whole
// buffer goes in a single call. The length is passed as an int, so data must stay under 2 GiB.
// True means that both the sending and the server's final answer were good.
bool copia(PGconn* pc, const char* sql, const QByteArray& data) {
  PGresult* r = PQexec(pc, sql);
  const bool in = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  if (!in) return false;
  const bool ok = PQputCopyData(pc, data.constData(), int(data.size())) == 1 && PQputCopyEnd(pc, nullptr) == 1;
  bool fine = ok;
  // The server reports a bad row here, after the end of the data, not when the data is sent. The
  // loop must run until the null result, or the connection would refuse the next command.
  while (PGresult* x = PQgetResult(pc)) {
    if (PQresultStatus(x) != PGRES_COMMAND_OK) {
      std::fprintf(stderr, "bare copy failed: %s\n", PQresultErrorMessage(x));
      fine = false;
    }
    PQclear(x);
  }
  return fine;
}

// Appends one field in COPY's text format: a tab after it, or a newline when it closes the record.
// A record with no ultimo field would run into the next one.
void campo(QByteArray& out, const QVariant& v, bool ultimo = false) {
  db::Connection::CopyField(out, v);
  out += ultimo ? '\n' : '\t';
}

}  // namespace

// Fills the database and writes the file, then computes the plan once, outside the timings. The
// two sides are then timed twice: the full import with its final rows compared, and the load
// alone, rolled back on each lap.
int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {true, false});
  // A reference, so that each failure counted below lands in ditta, whose esito() gives the exit
  // value.
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;

  // The file, and the articles of half its codes (with their counters).
  QByteArray file("0;TOP-0001;TELAIO MACCHINA;2\n");
  QStringList esistenti;
  // Runs across the whole file and is not reset for each sub-assembly, so component codes go from
  // CP-000000 to CP-097999 without repeats.
  int n = 0;
  for (int a = 0; a < kAssiemi; ++a) {
    const QString ca = QStringLiteral("AS-%1").arg(a, 3, 10, QLatin1Char('0'));
    file += QStringLiteral("1;%1;ASSIEME %2;2\n").arg(ca).arg(a).toLatin1();
    // Even indexes exist beforehand: 20 assemblies, 25 of each 49 sub-assemblies (1,000) and
    // 49,000 components, 50,020 in all. TOP-0001 is not among them, so 49,981 of the 100,001 codes
    // are new.
    if (a % 2 == 0) esistenti << ca;
    for (int s = 0; s < kSotto; ++s) {
      const QString cs = QStringLiteral("SA-%1-%2").arg(a, 3, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
      file += QStringLiteral("2;%1;SOTTOASSIEME %2;3\n").arg(cs).arg(s).toLatin1();
      if (s % 2 == 0) esistenti << cs;
      for (int f = 0; f < kFoglie; ++f, ++n) {
        const QString cf = QStringLiteral("CP-%1").arg(n, 6, 10, QLatin1Char('0'));
        file += QStringLiteral("3;%1;COMPONENTE %2;1.5\n").arg(cf).arg(n).toLatin1();
        if (n % 2 == 0) esistenti << cf;
      }
    }
  }
  const QString path = QDir::tempPath() + QStringLiteral("/morvo-bench-distinta.csv");
  {
    // The block closes the file through the destructor, so its content is flushed before anything
    // reads it back.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(file);
  }
  // The description is also a mark: no line of the file carries 'ESISTENTE', so azzera can tell
  // these articles from the ones a run adds. Unit 'NR' and width 10 differ from what kMovimenti
  // gives a new article, and show in the fingerprint through UNITA_MIS1 and AA.
  admin.execute(QStringLiteral("INSERT INTO articoli.tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, LARGHEZZA) "
                               "SELECT c, 'ESISTENTE', 'NR', 10 FROM unnest(CAST($1 AS text[])) c"),
                {db::ArrayText(esistenti)});
  admin.execute(QStringLiteral("INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM articoli.tbArticoli"));
  const qlonglong layout = admin.execute(QStringLiteral("INSERT INTO ximpostaz.tbImEx (NOME, TIPOTABELLA, SEPCAMP, SEPCAMPD) "
                                                        "VALUES ('BENCH', 'L', 1, ';') RETURNING NUMERO"))
                               .value(0, 0)
                               .toLongLong();
  // Same order as the fields of each line written above: level, code, description, quantity.
  for (const char* c : {"LIVELLO", "CODICE", "DESCRIZION", "QUANT_RIOR"})
    admin.execute(QStringLiteral("INSERT INTO ximpostaz.tbImExx (NUMERO, CAMPO) VALUES ($1, $2)"), {layout, QString::fromLatin1(c)});
  // Without fresh statistics after the bulk insert, the planner could choose its joins as if the
  // tables were still small.
  esegui(admin, QStringLiteral("ANALYZE articoli.tbArticoli; ANALYZE articoli.tbArt"));

  // Date, unit and the two 22 values repeat the literals in kMovimenti. Change them in both
  // places, or the two sides will write different articles.
  ContestoDitta contesto;
  contesto.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  contesto.PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  contesto.DataLav = QStringLiteral("150324");
  contesto.CnfUmArt = QStringLiteral("PZ.");
  contesto.CnfIvaCod = 22;
  contesto.PercIva = 22;
  impdist::RichiestaImport r;
  r.s.dataLav = contesto.DataLav;
  r.layout = layout;
  r.file = path;
  r.svuota = true;

  db::Connection art, ximp;
  art.open(ditta.info(QStringLiteral("ARTICOLI")));
  ximp.open(ditta.info(QStringLiteral("XIMPOSTAZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("ARTICOLI")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }

  // The records as the bare side copies them: the plan of the same file.
  impdist::Layout l;
  impdist::LeggiLayout(ximp, layout, l);
  QVector<impdist::Record> records;
  impdist::Rifiuto rif;
  impdist::RecordDaFile(RigheFileImport(path), l, r.s.o, records, rif);
  impdist::Piano piano;
  impdist::Cammina(records, r.s, {}, piano, rif);
  // Turns the plan into COPY text. Heads are numbered from base, and a line points to its head by
  // index: with base 501, the head at index 2 gets 503, and a line whose testa is 2 also gets 503.
  // It appends, so both buffers must come in empty.
  const auto testo = [&](qlonglong base, QByteArray& dt, QByteArray& dr) {
    for (int i = 0; i < piano.teste.size(); ++i) {
      const impdist::TestaStaged& t = piano.teste[i];
      for (const QVariant& v : {QVariant(base + i), QVariant(t.codice), QVariant(t.descrizion), QVariant(t.liveldist), QVariant(t.qtaprod),
                                QVariant(QString()), QVariant(QString()), QVariant(QString())})
        campo(dt, v);
      campo(dt, QString(), true);
    }
    for (int o = 0; o < piano.righe.size(); ++o) {
      const impdist::RigaStaged& x = piano.righe[o];
      // The columns from aa to tara take an empty QVariant and not an empty string, because empty
      // text is not a valid double precision value.
      for (const QVariant& v : {QVariant(o), QVariant(base + x.testa), QVariant(x.codice), QVariant(x.descrizion), QVariant(x.quantita),
                                QVariant(x.dist ? 1 : 0), QVariant(x.data1), QVariant(QString()), QVariant(QString()), QVariant(QString()),
                                QVariant(QString()), QVariant(QString()), QVariant(QString()), QVariant(), QVariant(), QVariant(), QVariant()})
        campo(dr, v);
      campo(dr, QVariant(), true);
    }
  };

  // Order matters: the counters in tbArt are found through their articles, so they go first; with
  // the articles already deleted, the subquery would match nothing and the counters would stay.
  // DIST returns to 0 because a run raises it on existing assemblies, and the next one must find
  // that work still to do.
  const auto azzera = [&] {
    esegui(admin, QStringLiteral("DELETE FROM doctransf.tbDistt; DELETE FROM doctransf.tbDist; "
                                 "DELETE FROM articoli.tbArt WHERE NUMERO IN (SELECT NUMERO FROM articoli.tbArticoli WHERE DESCRIZION <> 'ESISTENTE'); "
                                 "DELETE FROM articoli.tbArticoli WHERE DESCRIZION <> 'ESISTENTE'; UPDATE articoli.tbArticoli SET DIST = 0 WHERE DIST <> 0"));
  };
  // Compares by codes and values, leaving out NUMERO and SQZ, which come from sequences and change
  // from run to run. Each code occurs once in the file, so ordering by head and line code is
  // stable. The count of tbArt covers the counters, which the join does not touch.
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("doctransf.tbDistt l JOIN articoli.tbArticoli a ON a.NUMERO = l.NUMERO1 JOIN doctransf.tbDist h ON h.NUMERO = l.NUMERO"),
                    QStringLiteral("h.CODICE, h.LIVELDIST, h.QTAPROD, l.CODICE, l.QUANTITA, l.DIST, l.UNITA_MIS1, l.AA, a.DIST, a.DESCRIZION"),
                    QStringLiteral("h.CODICE, l.CODICE")) +
           admin.execute(QStringLiteral("SELECT count(*) FROM articoli.tbArt")).value(0, 0).toString();
  };
  int componenti = 0;
  const auto programma = [&] {
    impdist::EsitoImport e;
    if (impdist::Esegue1(art, ximp, contesto, r, e) != 0) {
      ++problems;
      std::fprintf(stderr, "the run stopped: %s %d\n", qPrintable(e.errore.errore.description()), e.rifiuto);
    }
    componenti = e.componenti;
  };
  const auto nudo = [&] {
    bool ok = bareExec(pa, "BEGIN");
    // Draws one sequence value for each head in a single query and keeps the first. testo then
    // uses base + i, which holds as long as nothing else draws from the sequence meanwhile.
    PGresult* k = PQexec(pa, QStringLiteral("SELECT nextval(pg_get_serial_sequence('doctransf.tbdist', 'sqz')) FROM generate_series(1, %1)")
                                 .arg(piano.teste.size())
                                 .toLatin1()
                                 .constData());
    const qlonglong base = QByteArray(PQgetvalue(k, 0, 0)).toLongLong();
    PQclear(k);
    // Built inside the run because the head numbers depend on base.
    QByteArray dt, dr;
    testo(base, dt, dr);
    // The chain stops at the first failure, so COMMIT is reached when everything before it worked.
    // Otherwise the ROLLBACK below closes the transaction and leaves the connection ready for the
    // next BEGIN.
    ok = ok && bareExec(pa, kTabelle) && copia(pa, "COPY imp_teste FROM STDIN", dt) && copia(pa, "COPY imp_righe FROM STDIN", dr) &&
         bareExec(pa, kMovimenti) && bareExec(pa, "COMMIT");
    if (!ok) {
      ++problems;
      bareExec(pa, "ROLLBACK");
    }
  };
  // One run apart from the pairs, to count round trips. azzera works through admin, so it adds
  // nothing to the counter of art; trips made on ximp are not in the figure either.
  const qint64 giri0 = art.roundTrips();
  azzera();
  programma();
  const qint64 giri = art.roundTrips() - giri0;
  const Serie s = pairsStessoStato(kPairs, azzera, programma, nudo, stato, "import", problems);

  // The load alone: the file read, checked, walked and copied, against COPY alone.
  const auto carica = [&] {
    return ms([&] {
      db::Transaction tx(art);
      impdist::Layout ll;
      impdist::LeggiLayout(ximp, layout, ll);
      // As "Esegue" reads a file whose notes compare no revisions: its lines cut,
      // checked and walked in one pass.
      const QString testo = TestoFileImport(path);
      impdist::Rifiuto f;
      impdist::Piano p;
      // The sizes are checked against the shared plan, since a shorter or longer one would make
      // the comparison with COPY meaningless.
      if (!impdist::PianoDaFile(RigheDiTesto(testo), ll, r.s, p, f) || p.teste.size() != piano.teste.size() ||
          p.righe.size() != piano.righe.size())
        ++problems;
      QVector<qlonglong> sqz;
      // Made-up head numbers 1, 2, 3 and so on, with no draw from the sequence: the transaction is
      // rolled back, and the bare side uses the same ones through testo(1, dt, dr).
      for (int i = 0; i < p.teste.size(); ++i) sqz << i + 1;
      impdist::CopiaPiano(art, p, sqz);
      tx.rollback();
    });
  };
  // Prepared before the clock starts, so soloCopia measures the tables and the COPY without the
  // formatting of the text.
  QByteArray dt, dr;
  testo(1, dt, dr);
  const auto soloCopia = [&] {
    return ms([&] {
      bool ok = bareExec(pa, "BEGIN") && bareExec(pa, kTabelle) && copia(pa, "COPY imp_teste FROM STDIN", dt) &&
                copia(pa, "COPY imp_righe FROM STDIN", dr);
      // Runs on success too: it drops the temporary tables, so the next lap can create them again.
      bareExec(pa, "ROLLBACK");
      if (!ok) ++problems;
    });
  };
  // No reset between laps is needed, because both sides roll back what they load.
  const Serie c = alterna(kPairs, 1, carica, soloCopia);

  // Subtracting all of esistenti gives the new articles because each existing code also appears in
  // the file.
  std::printf("\"Esegue\" of the text import: %lld lines (%d components), %d staged heads, %d staged lines, %d articles new\n",
              qlonglong(file.count('\n')), componenti, int(piano.teste.size()), int(piano.righe.size()),
              int(piano.articoli.size() - esistenti.size()));
  stampa("import, against COPY + set-based statements", s);
  stampa("file loaded into the run's tables, against COPY", c);
  std::printf("  %-46s %lld round trips (bare side 8)\n", "  round trips of one run", qlonglong(giri));
  PQfinish(pa);
  // Removed last, because the import and carica read the file again on each lap.
  QFile::remove(path);
  return ditta.esito();
}
