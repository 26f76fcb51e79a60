/*
 * Builds a small company in a test database, runs the posting engine on it and reads the resulting
 * stock back for comparison. Articles and layers are written through `admin`, while each engine
 * run gets a connection and a transaction of its own, so `admin` sees a run's work only once it is
 * committed. A test opens a document head with `testa` or `apriTesta` first: these set `head`,
 * `numeroDoc` and `tabellaRighe`, on which the posting, reversal and row-reading helpers depend.
 * At the end of a test the counters, layers and detail rows are checked against each other before
 * the connections are closed.
 */
#include "tests/stock/engine/MagazzinoTest.h"

#include <QCoreApplication>

#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/RisposteInOrdine.h"
#include "schema/Schema.h"
#include "stock/engine/MdStrati.h"

namespace morvo::test {

// GoogleTest finds this overload through the namespace of Giacenza, so a failed comparison shows
// the stock in words instead of raw bytes.
void PrintTo(const Giacenza& g, std::ostream* os) {
  *os << "{q=" << g.q << " o=" << g.o << " i=" << g.i << " strati=[" << g.strati.join(" | ").toStdString() << "] dettaglio=["
      << g.dettaglio.join(" | ").toStdString() << "]}";
}

namespace {
// The warehouse is part of the table name: `tbArt` with "" gives articoli.tbArt, with "2"
// articoli.tbArt2. A table name cannot be a statement parameter, hence the text concatenation.
QString tab(const QString& dep, const char* name) { return QStringLiteral("articoli.") + QLatin1String(name) + dep; }
}  // namespace

void MagazzinoTest::SetUp() {
  MotoreDbTest::SetUp();
  admin = connect();
  // Virtual, and run before the globals below are set: an override can rely on `admin` but not on
  // the working date or the catalog names.
  preparaDitta();
  apriDizionario();
  NomUtente = QStringLiteral("ROSSI");
  DataLav = QStringLiteral("150324");
  AnnoSfx = QStringLiteral("24");
  FmtData = QStringLiteral("ddmmyy");
  StileData = 3;
  CnfUmArt = QStringLiteral("PZ.");
  CnfNumDecD = 2;
  CnfNumDecQ = 3;
  NumDec = 2;
  articoli = QStringLiteral("ARTICOLI");
  moviment = QStringLiteral("MOVIMENT");
}

void MagazzinoTest::preparaDitta() {
  schema::CreateYear(*admin, "001", "24");
  // The second warehouse is registered before the warehouses are created; the other helpers then
  // expect tbArt2 and tbSituaz2 to exist.
  admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI')");
  schema::CreateWarehousesOf(*admin, "001");
}

void MagazzinoTest::TearDown() {
  // `admin` is null when SetUp failed before connecting. EXPECT rather than ASSERT lets the
  // cleanup below run even when the check fails.
  if (controllaInvarianti && admin) {
    EXPECT_EQ(violazioni(), 0) << "the stock invariants do not hold after the test";
  }
  // The head holds a connection of its own, so it is released before the pool is drained; `admin`
  // goes last, just before the base fixture takes over.
  head.reset();
  QCoreApplication::processEvents();
  ConnDiz.reset();
  db::DrainPool();
  admin.reset();
  MotoreDbTest::TearDown();
}

long MagazzinoTest::articolo(const QString& code, const QVariantMap& columns) {
  QStringList names{"CODICE", "DESCRIZION", "UNITA_MIS1"}, marks{"$1", "$2", "$3"};
  QVariantList values{code, QStringLiteral("ARTICOLO ") + code, "PZ."};
  for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
    // A column given by the test replaces the default in place instead of being listed twice,
    // which the INSERT would reject: "descrizion" is found at 1, so values[1] changes and $2 stays
    // its mark.
    const int at = int(names.indexOf(i.key().toUpper()));
    if (at >= 0) {
      values[at] = i.value();
      continue;
    }
    names << i.key();
    values << i.value();
    // Numbered after the value is appended, so the first extra column, the fourth value, gets $4.
    marks << QString("$%1").arg(values.size());
  }
  const long n = long(admin->execute(QString("INSERT INTO articoli.tbArticoli (%1) VALUES (%2) RETURNING NUMERO")
                                         .arg(names.join(", "), marks.join(", ")),
                                     values)
                          .value(0, 0)
                          .toLongLong());
  // `allinea` only updates counters; without these rows its UPDATE would match nothing and the
  // article would have no stock to read.
  admin->execute("INSERT INTO articoli.tbArt (NUMERO) VALUES ($1)", {qlonglong(n)});
  admin->execute("INSERT INTO articoli.tbArt2 (NUMERO) VALUES ($1)", {qlonglong(n)});
  return n;
}

// `s.sqz` is ignored: the database assigns the number, which is returned for use with `dettaglio`.
qlonglong MagazzinoTest::strato(long numero, const StratoProva& s, const QString& dep) {
  const qlonglong sqz =
      admin
          ->execute(QString("INSERT INTO %1 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, VAR1, "
                            "UNITA_MIS1, DATA) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, 'PZ.', '2024-03-01') RETURNING SQZ")
                        .arg(tab(dep, "tbSituaz")),
                    {qlonglong(numero), s.q, s.o, s.i, s.prezzo, s.valuta, s.fornitore, s.var, s.var1})
          .value(0, 0)
          .toLongLong();
  // The counters are recomputed from all layers, not incremented: after layers of 10 and 5 the
  // article's QUANTITA is 15.
  allinea(numero, dep);
  return sqz;
}

// Neither the layer nor the counters change here. The test must make the rows add up itself: a
// layer with 4 ordered needs "F" rows totalling 4, or `violazioni` counts it at the end.
void MagazzinoTest::dettaglio(long numero, qlonglong sqz, const QString& tipo, int riford, double q, const QString& dep) {
  admin->execute("INSERT INTO articoli.tbSituaz0 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA) VALUES ($1, $2, $3, $4, $5, "
                 "'2024-03-30', $6)",
                 {dep, qlonglong(numero), sqz, tipo, riford, q});
}

// The sums have no GROUP BY, so an article without layers still yields one row, and COALESCE turns
// its nulls into 0: the counters are cleared rather than left as they were.
void MagazzinoTest::allinea(long numero, const QString& dep) {
  admin->execute(QString("UPDATE %1 a SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i FROM (SELECT COALESCE(sum(QUANTITA), 0) q, "
                         "COALESCE(sum(ORDINATO), 0) o, COALESCE(sum(IMPEGNATO), 0) i FROM %2 WHERE NUMERO = $1) s WHERE a.NUMERO = $1")
                     .arg(tab(dep, "tbArt"), tab(dep, "tbSituaz")),
                 {qlonglong(numero)});
}

Giacenza MagazzinoTest::giacenza(long numero, const QString& dep) const {
  Giacenza g;
  const db::Result a = admin->execute(QString("SELECT QUANTITA, ORDINATO, IMPEGNATO FROM %1 WHERE NUMERO = $1").arg(tab(dep, "tbArt")),
                                      {qlonglong(numero)});
  g.q = a.value(0, 0).toDouble();
  g.o = a.value(0, 1).toDouble();
  g.i = a.value(0, 2).toDouble();
  // Sorted by the formatted text and not by SQZ, so equal layers created in a different order
  // compare equal. A layer of 10 on hand and 2 committed at 1.5 from supplier 7, variant RED,
  // begins "10.000/0.000/2.000 p1.5000 v1.0000 f7 [RED|]".
  const db::Result s = admin->execute(
      QString("SELECT format('%s/%s/%s p%s v%s f%s [%s|%s] %s', round(QUANTITA::numeric, 3), round(ORDINATO::numeric, 3), "
              "round(IMPEGNATO::numeric, 3), round(PREZZ_ACQU::numeric, 4), round(VALUTA::numeric, 4), CODICE_CF, rtrim(VAR), "
              "rtrim(VAR1), UNITA_MIS1) FROM %1 WHERE NUMERO = $1 ORDER BY 1")
          .arg(tab(dep, "tbSituaz")),
      {qlonglong(numero)});
  for (int i = 0; i < s.rows(); ++i) g.strati.append(s.text(i, 0));
  // The detail is identified by its layer's price and supplier, since SQZ differs from run to run.
  // The inner join drops a detail row whose layer is gone; `violazioni` is what reports those.
  const db::Result d = admin->execute(
      QString("SELECT format('p%s f%s %s %s %s', round(s.PREZZ_ACQU::numeric, 4), s.CODICE_CF, d.TIPO, d.RIFORD, round(d.QUANTITA::numeric, 3)) "
              "FROM articoli.tbSituaz0 d JOIN %1 s ON s.SQZ = d.SQZ WHERE d.RIFMAG = $2 AND d.NUMERO = $1 ORDER BY 1")
          .arg(tab(dep, "tbSituaz")),
      {qlonglong(numero), dep});
  for (int i = 0; i < d.rows(); ++i) g.dettaglio.append(d.text(i, 0));
  return g;
}

QVector<StratoProva> MagazzinoTest::strati(long numero, const QString& dep) const {
  QVector<StratoProva> v;
  const db::Result s = admin->execute(QString("SELECT QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, rtrim(VAR), "
                                              "rtrim(VAR1), SQZ FROM %1 WHERE NUMERO = $1 ORDER BY SQZ")
                                          .arg(tab(dep, "tbSituaz")),
                                      {qlonglong(numero)});
  for (int i = 0; i < s.rows(); ++i) {
    StratoProva p;
    p.q = s.value(i, 0).toDouble();
    p.o = s.value(i, 1).toDouble();
    p.i = s.value(i, 2).toDouble();
    p.prezzo = s.value(i, 3).toDouble();
    p.valuta = s.value(i, 4).toDouble();
    p.fornitore = s.value(i, 5).toInt();
    p.var = s.value(i, 6).toString();
    p.var1 = s.value(i, 7).toString();
    p.sqz = s.value(i, 8).toLongLong();
    v.append(p);
  }
  return v;
}

int MagazzinoTest::testa(const QString& table, const QVariantMap& columns) {
  QStringList names{"NUMERO", "DATA", "DATACONS"}, marks{"$1", "$2", "$3"};
  // The counter advances even when `columns` supplies its own NUMERO, so a later head never reuses
  // the skipped number.
  QVariantList values{++ultimoNumero, "150324", "300324"};
  for (auto i = columns.constBegin(); i != columns.constEnd(); ++i) {
    const int at = int(names.indexOf(i.key().toUpper()));
    if (at >= 0) {
      values[at] = i.value();
      continue;
    }
    names << i.key();
    values << i.value();
    marks << QString("$%1").arg(values.size());
  }
  numeroDoc = admin->execute(QString("INSERT INTO moviment.%1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(table, names.join(", "), marks.join(", ")),
                             values)
                  .value(0, 0)
                  .toInt();
  apriTesta(table, numeroDoc);
  return numeroDoc;
}

void MagazzinoTest::apriTesta(const QString& table, int numero) {
  numeroDoc = numero;
  tabellaRighe = table;
  // The letter at index 4 is doubled, so `table` must be the bare name beginning with tbMov; a
  // catalog prefix would shift the position.
  tabellaRighe.insert(5, tabellaRighe.at(4));  // tbMovOC -> tbMovvOC, tbMov24 -> tbMovv24
  head = std::make_shared<db::Recordset>();
  head->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(table), {numeroDoc}, info(moviment));
  head->MoveFirst();
}

QVector<QVariantMap> MagazzinoTest::righe(const QString& columns) const {
  QVector<QVariantMap> v;
  const db::Result r = admin->execute(QString("SELECT %1 FROM moviment.%2 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(columns, tabellaRighe),
                                      {numeroDoc});
  for (int i = 0; i < r.rows(); ++i) {
    QVariantMap m;
    // PostgreSQL folds unquoted names to lower case; upper-casing the keys lets tests look fields
    // up as they are written in the SQL. Two result columns of the same name would leave only the
    // last in the map.
    for (int c = 0; c < r.columns(); ++c) m.insert(r.name(c).toUpper(), r.value(i, c));
    v.append(m);
  }
  return v;
}

IngressoMg MagazzinoTest::linea(long numero, const QString& codice, double qta, double listino, double netto, bool ricarScon,
                                double sconto) const {
  IngressoMg in;
  in.riga.articolo = numero;
  in.riga.codiceChiamante = codice;
  in.riga.quantita = qta;
  in.riga.prezzoListino = Denaro::Di(listino);
  in.riga.sconto = sconto;
  in.riga.cambio = 1;
  in.riga.netto = Denaro::Di(netto);
  // from the first purchase list
  in.riga.condizioneFornitore = 1;
  in.riga.listino = 1;
  in.riga.ricarScon = ricarScon;
  return in;
}

int MagazzinoTest::posta(IngressoMg& in, EsitoMg& out, const QVector<int>& risposte) { return posta(ditta(), in, out, risposte); }

int MagazzinoTest::posta(const ContestoDitta& d, IngressoMg& in, EsitoMg& out, const QVector<int>& risposte) {
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  // Taken before the first attempt, so that each restore goes back to the weights the test had,
  // not to those of an earlier attempt.
  const auto ripristina = pesiTesta();
  // One complete attempt, with its own transaction and rows recordset, so that it can be repeated
  // from the start once a question has an answer.
  const auto una = [&] {
    out = EsitoMg{};
    db::Transaction tx(*cn);
    // `tabellaRighe` carries no catalog name, so the document's catalog must be made reachable
    // before the rows are opened.
    mg::PercorsoOperazione(*cn, moviment);
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabellaRighe), {numeroDoc}, cn);
    // Existing rows leave the cursor past the last one; an empty recordset has no row to move to
    // and stays as opened.
    if (rows->RecordCount() > 0) {
      rows->MoveLast();
      rows->MoveNext();
    }
    const int r = EsegueMg(*cn, d, *head, *rows, in, out);
    if (r == 0) tx.commit();
    // Only a question restores the head. After any other non-zero result it stays as the engine
    // left it, for the test to inspect.
    if (r != 0 && out.chiede()) ripristina();
    return r;
  };
  // Lets a test post the same `in` twice without the answers of the first posting carrying over.
  in.risposte = Risposte{};
  return test::RispondiInOrdine(in.risposte, risposte, out, una);
}

int MagazzinoTest::storna(const QString& codice, qlonglong sqz, EsitoCanc& out, const QVector<int>& risposte) {
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  IngressoCanc in;
  in.codiceChiamante = codice;
  const auto ripristina = pesiTesta();
  const auto una = [&] {
    out = EsitoCanc{};
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(QString("SELECT * FROM %1 WHERE SQZ = $1").arg(tabellaRighe), {sqz}, cn);
    // -2 comes from the fixture, not the engine: the SQZ is not in the rows table of the open
    // head.
    if (rows->RecordCount() != 1) return -2;
    rows->MoveFirst();
    const int r = CancArtt(*cn, ditta(), *head, *rows, in, out);
    if (r == 0) {
      // The engine works from this row, so it is deleted only after a successful reversal, and in
      // the same transaction: stock and document change together or not at all.
      rows->Delete();
      tx.commit();
    }
    if (r != 0 && out.chiede()) ripristina();
    return r;
  };
  return test::RispondiInOrdine(in.risposte, risposte, out, una);
}

std::function<void()> MagazzinoTest::pesiTesta() {
  // The head's weights as they stood: a run given up for a question leaves them so, as
  // the window puts them back before asking.
  const int modo = head->EditMode();
  QVector<QPair<QString, QVariant>> pesi;
  for (const char* f : {"NUMCOLLI", "PESO", "TARA"})
    if (head->HasField(f)) pesi.append({f, head->Value(f)});
  return [this, modo, pesi] {
    if (modo == db::adEditNone) {
      // The head was not being edited, so any pending edit came from the attempt and can be
      // dropped whole. In the other branch a cancel would also lose the test's own edits, so only
      // the weights are set back: PESO 10 raised to 12 returns to 10.
      if (head->EditMode() != db::adEditNone) head->CancelUpdate();
    } else {
      for (const auto& [f, v] : pesi) head->SetValue(f, v);
    }
  };
}

// A single attempt without answers: a question comes back to the test as a non-zero result, with
// nothing committed and the head not restored.
int MagazzinoTest::distinta(IngressoDistinta& in, EsitoDistinta& out) {
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  out = EsitoDistinta{};
  db::Transaction tx(*cn);
  mg::PercorsoOperazione(*cn, moviment);
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabellaRighe), {numeroDoc}, cn);
  const int r = EsegueDist(*cn, ditta(), in, *head, *rows, out);
  if (r == 0) tx.commit();
  return r;
}

// The result adds three counts: counter rows differing from their layer sums, layers differing
// from their detail, and detail without a layer. Values are rounded to 3 decimals so
// floating-point residue does not count. The left joins with COALESCE compare missing rows as 0: a
// counter of 5 with no layers is one violation. `numero` 0 selects all articles.
int MagazzinoTest::violazioni(long numero) const {
  // Invariant 1: the counters of every article and warehouse are the sums of its
  // layers. Invariant 3: the "F" detail of every layer adds up to its ORDINATO, the
  // "C" detail to its IMPEGNATO, and no detail row is left without its layer.
  const QString sql = QStringLiteral(
      "WITH l AS (SELECT * FROM (SELECT '' AS dep, * FROM articoli.tbSituaz UNION ALL SELECT '2', * FROM articoli.tbSituaz2) x "
      "           WHERE $1 = 0 OR NUMERO = $1), "
      "a AS (SELECT * FROM (SELECT '' AS dep, NUMERO, QUANTITA, ORDINATO, IMPEGNATO FROM articoli.tbArt UNION ALL "
      "      SELECT '2', NUMERO, QUANTITA, ORDINATO, IMPEGNATO FROM articoli.tbArt2) AS a0 WHERE $1 = 0 OR NUMERO = $1), "
      "s AS (SELECT dep, NUMERO, sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM l GROUP BY dep, NUMERO), "
      "d AS (SELECT RIFMAG AS dep, SQZ, COALESCE(sum(QUANTITA) FILTER (WHERE TIPO = 'F'), 0) f, "
      "      COALESCE(sum(QUANTITA) FILTER (WHERE TIPO = 'C'), 0) c FROM articoli.tbSituaz0 WHERE $1 = 0 OR NUMERO = $1 "
      "      GROUP BY RIFMAG, SQZ) "
      "SELECT (SELECT count(*) FROM a LEFT JOIN s USING (dep, NUMERO) "
      "        WHERE round(CAST(a.QUANTITA AS numeric), 3) <> round(CAST(COALESCE(s.q, 0) AS numeric), 3) "
      "           OR round(CAST(a.ORDINATO AS numeric), 3) <> round(CAST(COALESCE(s.o, 0) AS numeric), 3) "
      "           OR round(CAST(a.IMPEGNATO AS numeric), 3) <> round(CAST(COALESCE(s.i, 0) AS numeric), 3)) "
      "     + (SELECT count(*) FROM l LEFT JOIN d USING (dep, SQZ) "
      "        WHERE round(CAST(l.ORDINATO AS numeric), 3) <> round(CAST(COALESCE(d.f, 0) AS numeric), 3) "
      "           OR round(CAST(l.IMPEGNATO AS numeric), 3) <> round(CAST(COALESCE(d.c, 0) AS numeric), 3)) "
      "     + (SELECT count(*) FROM d LEFT JOIN l USING (dep, SQZ) WHERE l.SQZ IS NULL)");
  return int(valore(sql, {qlonglong(numero)}).toLongLong());
}

}  // namespace morvo::test
