// What the benchmarks share: a bare libpq connection for the baseline, timing,
// interleaved warmed pairs and their print.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QFile>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <unistd.h>
#include <vector>

#include "platform/db/Connection.h"
#include "schema/Schema.h"

namespace morvo::bench {

// The names the program checks table names against, as its start-up registers them,
// and the tables a benchmark makes of its own: while nothing is registered every name
// is refused.
inline void RegistraNomi(const QStringList& proprie = {}) {
  schema::RegisterNames();
  if (!proprie.isEmpty()) db::RegisterKnownTables(proprie);
}

inline PGconn* bare(const db::ConnectionInfo& i) {
  const db::LibpqParams p = db::ToLibpq(i);
  std::vector<const char*> k, v;
  for (int n = 0; n < p.keys.size(); ++n) {
    k.push_back(p.keys[n].constData());
    v.push_back(p.values[n].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  return PQconnectdbParams(k.data(), v.data(), 0);
}

inline bool bareExec(PGconn* pc, const char* sql) {
  PGresult* r = PQexec(pc, sql);
  const ExecStatusType s = PQresultStatus(r);
  const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "bare statement failed: %s\n%s\n", PQresultErrorMessage(r), sql);
  PQclear(r);
  return ok;
}

// The rows of a result, every value read; -1 when it failed (told with `what`). The
// result is cleared.
inline int righeLette(PGresult* r, const QByteArray& what) {
  int n = -1;
  if (PQresultStatus(r) == PGRES_TUPLES_OK) {
    n = PQntuples(r);
    size_t bytes = 0;
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < PQnfields(r); ++col) bytes += size_t(PQgetlength(r, row, col)) + (PQgetvalue(r, row, col)[0] != 0);
    if (bytes == size_t(-1)) n = -2;
  } else {
    std::fprintf(stderr, "bare read failed: %s\n%s\n", PQresultErrorMessage(r), what.constData());
  }
  PQclear(r);
  return n;
}

// The values of a statement's parameters as the texts libpq sends.
struct Valori {
  explicit Valori(const QVariantList& params) {
    for (const QVariant& v : params) texts.push_back(v.toString().toUtf8());
    for (const QByteArray& t : texts) values.push_back(t.constData());
  }
  int size() const { return int(values.size()); }
  std::vector<QByteArray> texts;
  std::vector<const char*> values;
};

// A statement with its parameters (as texts) through libpq, every value of its rows
// read; the rows, or -1.
inline int leggi(PGconn* pc, const QString& sql, const QVariantList& params) {
  const Valori v(params);
  const QByteArray s = sql.toUtf8();
  return righeLette(PQexecParams(pc, s.constData(), v.size(), nullptr, v.values.data(), nullptr, nullptr, 0), s);
}

// The same for a statement prepared on the connection as `name` (PQprepare).
inline int leggiPreparata(PGconn* pc, const char* name, const QVariantList& params) {
  const Valori v(params);
  return righeLette(PQexecPrepared(pc, name, v.size(), v.values.data(), nullptr, nullptr, 0), name);
}

// Statements one after the other (VACUUM runs only outside a transaction).
inline void esegui(db::Connection& c, const QString& script) {
  for (const QString& st : script.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!st.trimmed().isEmpty()) c.execute(st);
}

// The processor time so far of a process of this machine (a server process of the
// cluster, which runs here), in ms: the machine's load moves it less than the wall time.
inline double processoreDi(qlonglong pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0.0;
  const QByteArray t = f.readAll();
  const QList<QByteArray> c = t.mid(t.lastIndexOf(')') + 2).split(' ');
  return c.size() > 12 ? (c[11].toDouble() + c[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK)) : 0.0;
}

inline double ms(const std::function<void()>& f) {
  QElapsedTimer e;
  e.start();
  f();
  return double(e.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The time of one call, out of `calls` calls timed as one sample (a single call
// lasts a few milliseconds).
inline double perChiamata(int calls, const std::function<void()>& f) {
  return ms([&] {
           for (int k = 0; k < calls; ++k) f();
         }) /
         calls;
}

// MORVO_BENCH_SOLO=n: n runs of the program's side alone (for a profile: attach
// `perf record -p` to the bench once they start), each with its wall time, its own
// processor time and its server process's; MORVO_BENCH_LINES the size they run at
// (200 unless told). False when no solo run was asked for, or not at this size.
inline bool soloChiesto(int righe) {
  const int linee = qEnvironmentVariableIsSet("MORVO_BENCH_LINES") ? qEnvironmentVariableIntValue("MORVO_BENCH_LINES") : 200;
  return qEnvironmentVariableIntValue("MORVO_BENCH_SOLO") > 0 && righe == linee;
}
inline void corseSole(db::Connection& cn, const char* nome, int righe, const std::function<void()>& prepare,
                      const std::function<void()>& ours, const qint64& statements, const qint64& trips) {
  const qlonglong pid = cn.execute(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0).toLongLong();
  const int n = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO");
  for (int k = 0; k < n; ++k) {
    prepare();
    const std::clock_t c0 = std::clock();
    const double s0 = processoreDi(pid);
    const double t = ms(ours);
    const double cpu = double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
    const double server = processoreDi(pid) - s0;
    std::printf("  %s of %d lines alone %.1f ms: its own processor time %.1f ms (%.3f a line), its server's %.0f ms (%.3f a line); "
                "%lld statements, %lld round trips\n",
                nome, righe, t, cpu, cpu / righe, server, server / righe, statements, trips);
  }
}

struct Serie {
  std::vector<double> ours, base, ratio;
};

// One warm-up run of each side, then `n` pairs in which the side that goes first
// alternates; `prepare` fills the data again before every run.
inline Serie pairs(int n, const std::function<void()>& prepare, const std::function<void()>& ours,
                   const std::function<void()>& base) {
  prepare();
  ours();
  prepare();
  base();
  Serie s;
  for (int i = 0; i < n; ++i) {
    double o = 0, b = 0;
    if (i % 2 == 0) {
      prepare();
      o = ms(ours);
      prepare();
      b = ms(base);
    } else {
      prepare();
      b = ms(base);
      prepare();
      o = ms(ours);
    }
    s.ours.push_back(o);
    s.base.push_back(b);
    s.ratio.push_back(o / b);
  }
  return s;
}

// Runs `run` once on data `prepare` filled again and checks that it leaves the state
// `atteso` (as `stato` reads it); another state is a problem, told as `cosa`.
inline void verificaStato(const std::function<void()>& prepare, const std::function<void()>& run,
                          const std::function<QString()>& stato, const QString& atteso, const char* cosa, int& problems) {
  prepare();
  run();
  if (stato() != atteso) {
    ++problems;
    std::fprintf(stderr, "%s\n", cosa);
  }
}

// `pairs`, the two sides checked to leave the same state (as `stato` reads it): `ours`,
// run once first, gives the state the bare side must leave, and a timed run of ours
// too; `cosa` names the work in the messages.
inline Serie pairsStessoStato(int n, const std::function<void()>& prepare, const std::function<void()>& ours,
                              const std::function<void()>& base, const std::function<QString()>& stato, const char* cosa,
                              int& problems) {
  prepare();
  ours();
  const QString atteso = stato();
  const QByteArray nuda = QByteArray("the bare side does not leave what the ") + cosa + " leaves";
  verificaStato(prepare, base, stato, atteso, nuda.constData(), problems);
  Serie s = pairs(n, prepare, ours, base);
  const QByteArray nostra = QByteArray("a timed ") + cosa + " left another state";
  verificaStato(prepare, ours, stato, atteso, nostra.constData(), problems);
  return s;
}

// What a side leaves in a table, as one text for verificaStato: an md5 of the columns
// `colonne` of every row, in the order of `ordine`.
inline QString impronta(db::Connection& c, const QString& tabella, const QString& colonne, const QString& ordine) {
  return c.execute(QStringLiteral("SELECT md5(string_agg(concat_ws('|', %2), ',' ORDER BY %3)) FROM %1").arg(tabella, colonne, ordine))
      .value(0, 0)
      .toString();
}

// `warm` warm-up runs of each side, then `n` pairs in which the side that goes first
// alternates; each side gives its own time.
inline Serie alterna(int n, int warm, const std::function<double()>& ours, const std::function<double()>& base) {
  for (int i = 0; i < warm; ++i) {
    ours();
    base();
  }
  Serie s;
  for (int i = 0; i < n; ++i) {
    double o = 0, b = 0;
    if (i % 2 == 0) {
      o = ours();
      b = base();
    } else {
      b = base();
      o = ours();
    }
    s.ours.push_back(o);
    s.base.push_back(b);
    s.ratio.push_back(o / b);
  }
  return s;
}

inline void stampa(const char* what, const Serie& s) {
  const auto [lo, hi] = std::minmax_element(s.ratio.begin(), s.ratio.end());
  std::printf("  %-46s bare %8.1f ms  ours %8.1f ms  ratio median %.2f (min %.2f, max %.2f, %d pairs)\n", what,
              median(s.base), median(s.ours), median(s.ratio), *lo, *hi, int(s.ratio.size()));
}

// A side's line: `stampa`, with the statements and round trips of the side's run.
inline void stampaLato(const char* what, const Serie& s, int statements, int trips) {
  stampa(what, s);
  std::printf("  %-46s %d statements, %d round trips\n", "", statements, trips);
}

// The statements of a query string as the bench writes them (each ends with ';', the
// last may not).
inline int contaIstruzioni(const QByteArray& sql) {
  return int(sql.count(';')) + (sql.trimmed().endsWith(';') ? 0 : 1);
}

// The tables a bench's run changes, with their keys; a table by article holds the
// document's articles' rows only (`condizione`, e.g. "NUMERO < 1000001"), the rest of
// the company's stay untouched. Each is copied once into the schema "bench" and put
// back from the copy before every run.
struct TabellaBench {
  const char* nome;
  const char* chiave;
  bool perArticolo;
};

class CopieBench {
 public:
  CopieBench(db::Connection& admin, std::vector<TabellaBench> tabelle, QString condizione)
      : admin_(admin), tabelle_(std::move(tabelle)), condizione_(std::move(condizione)) {}

  const std::vector<TabellaBench>& tabelle() const { return tabelle_; }
  // Its copy: two catalogs hold tables of one name.
  static QString copiaDi(const TabellaBench& t) {
    return QStringLiteral("bench.") + QString::fromLatin1(t.nome).replace(QLatin1Char('.'), QLatin1Char('_'));
  }
  // " WHERE ..." for a table by article, nothing for the others.
  QString filtro(const TabellaBench& t) const { return t.perArticolo ? QStringLiteral(" WHERE ") + condizione_ : QString(); }

  // The copies of the tables as they are now (the schema "bench" made already), and
  // the script that puts every table back as it was, its identity after its highest key.
  void copia() {
    ripristino_.clear();
    for (const TabellaBench& t : tabelle_) {
      const QString n = QString::fromLatin1(t.nome), k = QString::fromLatin1(t.chiave);
      admin_.execute(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2%3").arg(copiaDi(t), n, filtro(t)));
      ripristino_ += (t.perArticolo ? QStringLiteral("DELETE FROM %1%2; ").arg(n, filtro(t)) : QStringLiteral("TRUNCATE %1; ").arg(n)) +
                     QStringLiteral("INSERT INTO %1 SELECT * FROM %2; "
                                    "SELECT setval(pg_get_serial_sequence('%1', '%3'), COALESCE((SELECT max(%3) FROM %1), 0) + 1, false);")
                         .arg(n, copiaDi(t), k.toLower());
    }
    for (const TabellaBench& t : tabelle_)
      if (!t.perArticolo || pulisci_) ripristino_ += QStringLiteral("VACUUM ANALYZE %1;").arg(QString::fromLatin1(t.nome));
  }
  // The tables by article vacuumed too at every putting back: the rows deleted and
  // inserted again at every run otherwise leave their dead versions in the indexes,
  // which both sides then walk.
  void pulisciOgniVolta() { pulisci_ = true; }
  void prepara() { esegui(admin_, ripristino_); }

  // What the tables hold, as one md5.
  QString statoSql() const {
    QStringList parti;
    for (const TabellaBench& t : tabelle_)
      parti << QStringLiteral("(SELECT string_agg(t::text, ',' ORDER BY t.%2) FROM %1 t%3)").arg(QString::fromLatin1(t.nome), t.chiave, filtro(t));
    return QStringLiteral("SELECT md5(concat(%1))").arg(parti.join(QStringLiteral(", ")));
  }
  QString stato() const { return admin_.execute(statoSql()).value(0, 0).toString(); }

  // What the tables hold now kept aside (as the program's side left them), for
  // `differenze` to show what another side left otherwise.
  void tieni() {
    for (const TabellaBench& t : tabelle_) {
      admin_.execute(QStringLiteral("DROP TABLE IF EXISTS %1_atteso").arg(copiaDi(t)));
      admin_.execute(QStringLiteral("CREATE TABLE %1_atteso AS SELECT * FROM %2%3").arg(copiaDi(t), QString::fromLatin1(t.nome), filtro(t)));
    }
  }
  // The rows a side left that differ from those kept by `tieni`: for each table the
  // first few on either side, as their texts ("+" this side's, "-" the program's).
  QString differenze() const {
    QString out;
    for (const TabellaBench& t : tabelle_) {
      const QString n = QString::fromLatin1(t.nome), a = copiaDi(t) + QStringLiteral("_atteso");
      const db::Result r = admin_.execute(
          QStringLiteral("(SELECT '+' AS s, x::text FROM (SELECT * FROM %1%3 EXCEPT SELECT * FROM %2) x LIMIT 3) UNION ALL "
                         "(SELECT '-', y::text FROM (SELECT * FROM %2 EXCEPT SELECT * FROM %1%3) y LIMIT 3)")
              .arg(n, a, filtro(t)));
      for (int i = 0; i < r.rows(); ++i) out += n + QLatin1Char(' ') + r.text(i, 0) + QLatin1Char(' ') + r.text(i, 1) + QLatin1Char('\n');
    }
    return out;
  }

  // A table's columns but its key, in their order.
  QString colonne(const TabellaBench& t) const {
    const QString n = QString::fromLatin1(t.nome);
    return admin_
        .execute(QStringLiteral("SELECT string_agg(column_name, ', ' ORDER BY ordinal_position) FROM information_schema.columns "
                                "WHERE table_schema = $1 AND table_name = $2 AND column_name <> $3"),
                 {n.section(QLatin1Char('.'), 0, 0), n.section(QLatin1Char('.'), 1).toLower(), QString::fromLatin1(t.chiave).toLower()})
        .value(0, 0)
        .toString();
  }
  QString letterale(const QString& s) const {
    return admin_.execute(QStringLiteral("SELECT quote_literal($1::text)"), {s}).value(0, 0).toString();
  }

  // The bare statements that take the copies to what the tables hold now: per table
  // the rows added, the rows changed and the rows gone, each one statement, the rows as
  // literals; without BEGIN and COMMIT.
  QByteArray nudo() const {
    QByteArray out;
    for (const TabellaBench& t : tabelle_) {
      const QString n = QString::fromLatin1(t.nome), k = QString::fromLatin1(t.chiave), c = copiaDi(t), col = colonne(t);
      const QString nuove = admin_
                                .execute(QStringLiteral("SELECT json_agg(t) FROM %1 t WHERE %3 NOT IN (SELECT %3 FROM %2)%4")
                                             .arg(n, c, k, t.perArticolo ? QStringLiteral(" AND ") + condizione_ : QString()))
                                .value(0, 0)
                                .toString();
      const QString cambiate =
          admin_
              .execute(QStringLiteral("SELECT json_agg(t) FROM (SELECT * FROM %1%4 EXCEPT SELECT * FROM %2) t WHERE %3 IN (SELECT %3 FROM %2)")
                           .arg(n, c, k, filtro(t)))
              .value(0, 0)
              .toString();
      const QString via =
          admin_.execute(QStringLiteral("SELECT string_agg(%3::text, ',') FROM %2 WHERE %3 NOT IN (SELECT %3 FROM %1)").arg(n, c, k))
              .value(0, 0)
              .toString();
      if (!nuove.isEmpty())
        out += QStringLiteral("INSERT INTO %1 SELECT * FROM json_populate_recordset(NULL::%1, %2);").arg(n, letterale(nuove)).toUtf8();
      if (!cambiate.isEmpty()) {
        QStringList da;
        for (const QString& x : col.split(QStringLiteral(", "))) da << QStringLiteral("v.") + x;
        out += QStringLiteral("UPDATE %1 t SET (%2) = (%3) FROM json_populate_recordset(NULL::%1, %4) v WHERE t.%5 = v.%5;")
                   .arg(n, col, da.join(QStringLiteral(", ")), letterale(cambiate), k)
                   .toUtf8();
      }
      if (!via.isEmpty()) out += QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3);").arg(n, k, via).toUtf8();
    }
    return out;
  }

  // The physical limit of the same changes, as one query string: per table the rows
  // changed by one narrow UPDATE ... FROM (VALUES ...) of only the columns that changed
  // (typed values, joined on the key), the rows gone deleted by key, then the new rows
  // of every table by COPY ... FROM STDIN, their rows (COPY's text form) in `righe` in
  // the order of the COPY statements; with BEGIN and COMMIT.
  struct Limite {
    QByteArray sql;
    std::vector<QByteArray> righe;
  };
  Limite limite() const {
    Limite l;
    QByteArray copie;
    l.sql = "BEGIN;";
    for (const TabellaBench& t : tabelle_) {
      const QString n = QString::fromLatin1(t.nome), k = QString::fromLatin1(t.chiave).toLower(), c = copiaDi(t);
      const QString ristretta = t.perArticolo ? QStringLiteral(" AND t.") + condizione_ : QString();
      // The columns with their types, in their order.
      const db::Result tipi = admin_.execute(
          QStringLiteral("SELECT attname::text, format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = $1::regclass "
                         "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
          {n});
      QStringList tutte, cambiano, tipoDi;
      QString tipoChiave;
      QStringList confronti;
      for (int r = 0; r < tipi.rows(); ++r) {
        const QString col = tipi.value(r, 0).toString(), tipo = tipi.value(r, 1).toString();
        tutte << col;
        if (col == k) {
          tipoChiave = tipo;
          continue;
        }
        confronti << QStringLiteral("bool_or(t.%1 IS DISTINCT FROM c.%1)").arg(col);
        tipoDi << tipo;
      }
      const db::Result diverse = admin_.execute(
          QStringLiteral("SELECT %1 FROM %2 t JOIN %3 c ON c.%4 = t.%4 WHERE true%5").arg(confronti.join(QStringLiteral(", ")), n, c, k, ristretta));
      QStringList valori{QStringLiteral("quote_nullable(t.%1) || '::%2'").arg(k, tipoChiave)}, da{k};
      QStringList set, prima, dopo;
      int i = 0;
      for (const QString& col : tutte) {
        if (col == k) continue;
        if (diverse.rows() > 0 && diverse.value(0, i).toBool()) {
          cambiano << col;
          valori << QStringLiteral("quote_nullable(t.%1) || '::%2'").arg(col, tipoDi[i]);
          set << QStringLiteral("%1 = v.%1").arg(col);
          prima << QStringLiteral("t.") + col;
          dopo << QStringLiteral("c.") + col;
        }
        ++i;
      }
      if (!cambiano.isEmpty()) {
        const QString righe =
            admin_
                .execute(QStringLiteral("SELECT string_agg('(' || array_to_string(ARRAY[%1], ', ') || ')', ', ' ORDER BY t.%2) FROM %3 t JOIN %4 c "
                                        "ON c.%2 = t.%2 WHERE (%5) IS DISTINCT FROM (%6)%7")
                             .arg(valori.join(QStringLiteral(", ")), k, n, c, prima.join(QStringLiteral(", ")), dopo.join(QStringLiteral(", ")),
                                  ristretta))
                .value(0, 0)
                .toString();
        l.sql += QStringLiteral("UPDATE %1 t SET %2 FROM (VALUES %3) v(%4) WHERE t.%5 = v.%5;")
                     .arg(n, set.join(QStringLiteral(", ")), righe, (da + cambiano).join(QStringLiteral(", ")), k)
                     .toUtf8();
      }
      const QString via =
          admin_.execute(QStringLiteral("SELECT string_agg(c.%3::text, ',' ORDER BY c.%3) FROM %2 c WHERE NOT EXISTS (SELECT FROM %1 t WHERE t.%3 = c.%3)")
                             .arg(n, c, k))
              .value(0, 0)
              .toString();
      if (!via.isEmpty()) l.sql += QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3);").arg(n, k, via).toUtf8();
      // The new rows in COPY's text form: the values as their types write them, tab
      // between them, backslash, tab and line ends escaped, Null as \N.
      QStringList campi;
      for (const QString& col : tutte)
        campi << QStringLiteral("coalesce(replace(replace(replace(replace(t.%1::text, E'\\\\', E'\\\\\\\\'), E'\\t', E'\\\\t'), "
                                "E'\\n', E'\\\\n'), E'\\r', E'\\\\r'), E'\\\\N')")
                     .arg(col);
      const QByteArray dati =
          admin_
              .execute(QStringLiteral("SELECT string_agg(array_to_string(ARRAY[%1], E'\\t'), E'\\n' ORDER BY t.%2) || E'\\n' FROM %3 t "
                                      "WHERE %2 NOT IN (SELECT %2 FROM %4)%5")
                           .arg(campi.join(QStringLiteral(", ")), k, n, c, ristretta))
              .value(0, 0)
              .toString()
              .toUtf8();
      if (!dati.isEmpty()) {
        copie += QStringLiteral("COPY %1 (%2) FROM STDIN;").arg(n, tutte.join(QStringLiteral(", "))).toUtf8();
        l.righe.push_back(dati);
      }
    }
    l.sql += copie + "COMMIT";
    return l;
  }

 private:
  db::Connection& admin_;
  std::vector<TabellaBench> tabelle_;
  QString condizione_;
  QString ripristino_;
  bool pulisci_ = false;
};

// Runs a query string whose COPY ... FROM STDIN statements take `righe` in turn (the
// server asks for each COPY's rows as it reaches it: one wait a COPY beyond the query's
// own); false, told, if any statement failed.
inline bool bareCopia(PGconn* pc, const QByteArray& sql, const std::vector<QByteArray>& righe) {
  if (PQsendQuery(pc, sql.constData()) == 0) {
    std::fprintf(stderr, "bare script not sent: %s\n", PQerrorMessage(pc));
    return false;
  }
  bool ok = true;
  size_t prossima = 0;
  while (PGresult* r = PQgetResult(pc)) {
    const ExecStatusType s = PQresultStatus(r);
    if (s == PGRES_COPY_IN) {
      const QByteArray& d = prossima < righe.size() ? righe[prossima] : QByteArray();
      ++prossima;
      if (PQputCopyData(pc, d.constData(), int(d.size())) != 1 || PQputCopyEnd(pc, nullptr) != 1) ok = false;
    } else if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "bare script failed: %s\n", PQresultErrorMessage(r));
      ok = false;
    }
    PQclear(r);
  }
  if (prossima != righe.size()) ok = false;
  return ok;
}

// The machine's load average now (the first three figures of /proc/loadavg).
inline QByteArray caricoMacchina() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return "?";
  const QList<QByteArray> c = f.readAll().split(' ');
  return c.size() >= 3 ? c[0] + ' ' + c[1] + ' ' + c[2] : QByteArray("?");
}

}  // namespace morvo::bench
