/*
 * Keeps time records and charges their working time to job-order lines, in tables whose names end
 * in a two-digit year. Nearly every function starts by building those names, and a suffix that is
 * no year stops it with 947 before any SQL is run. RigheEleggibili offers lines,
 * AggiungiRigheTempi copies them into a record, and EvasioneTempiComm later finds the same lines
 * again by job order, sheet, code and delivery date to charge them. That last step reads and
 * decides everything in memory first, then locks and writes in one transaction.
 */
#include "engineering/engine/MdTempiComm.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// A NULL cell counts as 0; the checks below rely on this to treat missing numbers like zeros.
double num0(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

double arrotonda(double v, int decimals) { return num0(Arrotonda(QVariant(v), decimals)); }

// Only builds the error; the caller has to throw it.
MorvoError senzaTabelle(const QString& anno) {
  return MorvoError(947, QStringLiteral("Tempi +++Commesse"), QStringLiteral("No job-order tables of the year '%1'").arg(anno));
}

// The suffix is joined into table names as text and cannot be bound as a parameter, hence this
// check ahead of each use.
bool annoValido(const QString& anno) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  return re.match(anno).hasMatch();
}

// The job-order tables of a year, qualified; 947 when the suffix is no year.
QString tabellaComm(const ContestoDitta& ditta, const QString& anno, const QString& famiglia) {
  if (!annoValido(anno)) throw senzaTabelle(anno);
  try {
    return db::SafeName(ditta.nomeCatalogo(Db::Commesse) + QLatin1Char('.') + famiglia + anno);
  } catch (const MorvoError&) {
    // A name SafeName rejects is reported like a missing year, so callers meet one error for both.
    throw senzaTabelle(anno);
  }
}

bool esiste(db::Connection& cn, const QString& qualified) {
  // to_regclass gives NULL for a table that is not there, where a SELECT on it would raise a
  // database error.
  return !cn.execute(QStringLiteral("SELECT to_regclass($1)"), {qualified}).isNull(0, 0);
}

}  // namespace

// Works out names only, without asking the database: a year that is well formed but has no tables
// passes here and fails when a statement uses it.
TabelleTempi TabelleTempiComm(const ContestoDitta& ditta, const QString& anno) {
  if (!annoValido(anno)) throw senzaTabelle(anno);
  const QString cat = ditta.nomeCatalogo(Db::Produz);
  TabelleTempi t;
  t.nomeTestate = QStringLiteral("tbProduzCm") + anno;
  t.nomeRighe = QStringLiteral("tbProduzCmm") + anno;
  try {
    t.testate = db::SafeName(cat + QLatin1Char('.') + t.nomeTestate);
    t.righe = db::SafeName(cat + QLatin1Char('.') + t.nomeRighe);
  } catch (const MorvoError&) {
    throw senzaTabelle(anno);
  }
  return t;
}

QStringList AnniTempiComm(db::Connection& cn) {
  // The prefix "tbproduzcmm" has 11 characters, so the year is characters 12 and 13. The pattern
  // is in lower case because PostgreSQL folds unquoted names.
  const db::Result r = cn.execute(QStringLiteral(
      "SELECT substr(c.relname, 12, 2) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = current_schema() AND c.relkind = 'r' AND c.relname ~ '^tbproduzcmm[0-9]{2}$' "
      "ORDER BY 1 DESC LIMIT 10"));
  QStringList l;
  for (int i = 0; i < r.rows(); ++i) l << r.value(i, 0).toString();
  return l;
}

// Builds the statement and leaves running it to the caller. The number box wins over the
// description box, and the placeholders in the text must stay in step with c.params.
CondizioneSql QueryElencoTempi(const ContestoDitta& ditta, const ElencoTempi& e) {
  const TabelleTempi t = TabelleTempiComm(ditta, e.anno);
  CondizioneSql c;
  QString where = e.filtro.vuota() ? QStringLiteral("RUNDOC = 0") : e.filtro.sql;
  c.params = e.filtro.vuota() ? QVariantList() : e.filtro.params;
  const QString numero = e.numero.trimmed();
  // A number replaces the whole condition, filter included, so a fulfilled record is found by its
  // number too. The old parameters go as well, since neither "false" nor the single $1 has a place
  // for them.
  if (!numero.isEmpty()) {
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    if (!ok) {
      where = QStringLiteral("false");
      c.params.clear();
    } else {
      c.params = QVariantList{n};
      where = QStringLiteral("NUMERO_DOC = $1");
    }
  } else if (!e.descrizione.trimmed().isEmpty()) {
    // The description's parameter is appended first, so its placeholder is the new size: after a
    // filter with two parameters it is $3. The brackets put round the filter keep an OR inside it
    // from escaping the added AND.
    c.params << InizioLetterale(e.descrizione.trimmed());
    where = QStringLiteral("(%1) AND %2").arg(where, ComeRicerca(QStringLiteral("DESCRIZIONE"), QStringLiteral("$%1").arg(c.params.size())));
  }
  c.sql = QStringLiteral("SELECT %1%2 FROM %3 WHERE %4 ORDER BY NUMERO_DOC%5")
              .arg(QString(), e.campi, t.testate, where,
                   e.rapido ? QStringLiteral(" DESC LIMIT 26") : QString());
  return c;
}

CondizioneSql RigheTempi(const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc) {
  const TabelleTempi t = TabelleTempiComm(ditta, anno);
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(t.righe), {numeroDoc}};
}

// The database assigns the number and RETURNING hands it back from the same INSERT, so two
// workstations creating records at once do not compete for one. The operator's name is cut to 15
// characters.
qlonglong NuovoTempoComm(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, const QString& testoAperto) {
  const TabelleTempi t = TabelleTempiComm(ditta, anno);
  db::Transaction tx(cn);
  const qlonglong n = cn.execute(QStringLiteral("INSERT INTO %1 (DATA, DESCRIZIONE, EVASO, CODICE_OPER, OPERATORE, STATO, RUNDOC) "
                                                "VALUES ($1, $2, $3, $4, $5, 2, 0) RETURNING NUMERO_DOC")
                                     .arg(t.testate),
                                 {ditta.DataLav, ditta.CnfAutoCdA, testoAperto, ditta.NumUtente, ditta.NomUtente.trimmed().left(15)})
                          .value(0, 0)
                          .toLongLong();
  tx.commit();
  return n;
}

void CancellaTempoComm(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc) {
  const TabelleTempi t = TabelleTempiComm(ditta, anno);
  const QString cat = ditta.nomeCatalogo(Db::Produz);
  db::Transaction tx(cn);
  // The head's lock with the rows': a record shown elsewhere keeps all of it.
  BloccaRighe(cn, cat, t.nomeTestate, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
  // The last two arguments name the head and its condition; no other line here removes the head.
  // The plain table names are used because the locks are keyed by them.
  CancellaBloccate(cn, cat, t.nomeRighe, {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc}, t.nomeTestate,
                   QStringLiteral("NUMERO_DOC = $1"));
  tx.commit();
}

// The conditions on RUN, ESCL, STATO, RIFSP and CODCENTRO are repeated in EvasioneTempiComm.
// Change both together: a line offered here but filtered out there would be refused with 947 at
// fulfilment.
QVector<RigaCommessa> RigheEleggibili(db::Connection& cn, const ContestoDitta& ditta, const QString& annoComm, qlonglong commessa,
                                      qlonglong centro) {
  const QString testate = tabellaComm(ditta, annoComm, QStringLiteral("tbCom"));
  const QString righe = tabellaComm(ditta, annoComm, QStringLiteral("tbComm"));
  // Asked before the query so that a year without tables gives 947 and not a raw database error.
  if (!esiste(cn, righe) || !esiste(cn, testate)) throw senzaTabelle(annoComm);
  const db::Result r = cn.execute(
      QStringLiteral("SELECT r.SQZ, r.NUMERO_DOC, r.RIFSP, r.CODICE, r.CODICE1, r.DESCRIZION, r.DATACONS, r.NOTE, r.QUANTITA1, t.DATA "
                     "FROM %1 r JOIN %2 t ON t.NUMERO_DOC = r.NUMERO_DOC WHERE r.NUMERO_DOC = $1 AND r.CODCENTRO = $2 "
                     "AND r.RIFSP > 0 AND COALESCE(r.RUN, 0) = 0 AND COALESCE(r.ESCL, 0) = 0 AND COALESCE(r.STATO, '') < '2' "
                     "ORDER BY r.SQZ")
          .arg(righe, testate),
      {commessa, centro});
  QVector<RigaCommessa> l;
  for (int i = 0; i < r.rows(); ++i) {
    RigaCommessa c;
    // The cells are read by position, in the order of the SELECT list above.
    c.sqz = r.value(i, 0).toLongLong();
    c.rifComm = r.value(i, 1).toLongLong();
    c.rifSp = r.value(i, 2).toLongLong();
    c.codice = r.value(i, 3).toString();
    c.codice1 = r.value(i, 4).toString();
    c.descrizion = r.value(i, 5).toString();
    c.dataCons = r.value(i, 6).toString();
    c.note = r.value(i, 7).toString();
    c.quantita1 = num0(r.value(i, 8));
    c.dataComm = r.value(i, 9).toString();
    l << c;
  }
  return l;
}

int AggiungiRigheTempi(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc,
                       const QString& annoComm, const QVector<RigaCommessa>& righe) {
  const TabelleTempi t = TabelleTempiComm(ditta, anno);
  // annoComm ends up in DATADOC, from whose last two characters EvasioneTempiComm finds the job
  // order's table again.
  if (!annoValido(annoComm)) throw senzaTabelle(annoComm);
  // Also guards righe.first() below, which needs at least one line.
  if (righe.isEmpty()) return 0;
  // One list per column, each with one entry per line: unnest pads a shorter array with NULLs,
  // which would leave cells empty without an error.
  QStringList comm, datadoc, cod, cod1, descr, dc, note, sp, qta;
  for (const RigaCommessa& r : righe) {
    comm << QString::number(r.rifComm);
    // A job order dated "050326" in the tables of year "25" gives "050325": the table's year
    // replaces the one in the date.
    datadoc << r.dataComm.left(4) + annoComm;
    cod << r.codice;
    cod1 << r.codice1;
    descr << r.descrizion;
    dc << r.dataCons;
    note << r.note;
    sp << QString::number(r.rifSp);
    // 17 significant digits bring a double back unchanged after its trip through text.
    qta << QString::number(r.quantita1, 'g', 17);
  }
  db::Transaction tx(cn);
  // One statement inserts all the rows; the ordinality column o makes them go in by the order of
  // the list passed in.
  cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, RIFCOMM, DATADOC, CODICE, CODICE1, DESCRIZION, QUANTITA, DATACONS, RIFSP, NOTE) "
                            "SELECT $1, v.c, v.dd, v.k, v.k1, v.ds, v.q, v.dc, v.sp, v.n FROM unnest(CAST($2 AS integer[]), "
                            "CAST($3 AS text[]), CAST($4 AS text[]), CAST($5 AS text[]), CAST($6 AS text[]), CAST($7 AS float8[]), "
                            "CAST($8 AS text[]), CAST($9 AS integer[]), CAST($10 AS text[])) WITH ORDINALITY "
                            "AS v(c, dd, k, k1, ds, q, dc, sp, n, o) ORDER BY v.o")
                 .arg(t.righe),
             {numeroDoc, db::ArrayText(comm), db::ArrayText(datadoc), db::ArrayText(cod), db::ArrayText(cod1), db::ArrayText(descr),
              db::ArrayText(qta), db::ArrayText(dc), db::ArrayText(sp), db::ArrayText(note)});
  cn.execute(QStringLiteral("UPDATE %1 SET DATACONS = $2 WHERE NUMERO_DOC = $1 AND COALESCE(DATACONS, '') = ''").arg(t.testate),
             {numeroDoc, righe.first().dataCons});
  tx.commit();
  return int(righe.size());
}

// Runs in three stages: read and check, match each row to a line and work out its share, then
// write. A refusal or question returns -1 with its number in out; the caller puts the answer in
// risposte and calls again, and everything is read afresh.
int EvasioneTempiComm(db::Connection& cn, const ContestoDitta& ditta, const IngressoEvasione& in, EsitoEvasione& out) {
  // Clears what an earlier run left, so an old question or old shares do not mix with this run's.
  out = EsitoEvasione();
  Sezione sect(QStringLiteral("Sect. EvasioneCm()"), out.errore);
  return sect.run([&] {
    const TabelleTempi t = TabelleTempiComm(ditta, in.anno);
    const QString prod = ditta.nomeCatalogo(Db::Produz);
    const QString sdPrdd = db::SafeName(prod + QStringLiteral(".tbSdPrdd"));

    // The record, its rows and the hours of the record's centre in each row's sheet
    // (the sheet's first line of the centre), in one round trip.
    db::Batch letture(cn);
    letture.add(QStringLiteral("SELECT RUNDOC, TEMPOTOT, CODICE_OPER, OPERATORE, CODICE_CC, STATO FROM %1 WHERE NUMERO_DOC = $1").arg(t.testate),
                {in.numeroDoc});
    letture.add(QStringLiteral("SELECT SQZ, RIFCOMM, DATADOC, CODICE, RIFSP, DATACONS FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(t.righe),
                {in.numeroDoc});
    // DISTINCT ON keeps the first line of each sheet in SQZ order: if the centre appears twice
    // with 2 and 3 hours, 2 counts.
    letture.add(QStringLiteral("SELECT DISTINCT ON (d.NUMERO_DOC) d.NUMERO_DOC, d.QUANT_CC FROM %1 d "
                               "JOIN %2 h ON h.NUMERO_DOC = $1 AND d.CODICE_CC = h.CODICE_CC "
                               "WHERE d.NUMERO_DOC IN (SELECT RIFSP FROM %3 WHERE NUMERO_DOC = $1) ORDER BY d.NUMERO_DOC, d.SQZ")
                    .arg(sdPrdd, t.testate, t.righe),
                {in.numeroDoc});
    // The results come in the order of the add calls: head, rows, sheet hours.
    const std::vector<db::Result> lette = letture.run();
    const db::Result& h = lette[0];
    const db::Result& r = lette[1];
    if (h.rows() == 0) {
      out.rifiuto = 329;
      return -1;
    }
    if (num0(h.value(0, 0)) != 0) {
      out.rifiuto = 67;
      return -1;
    }
    if (r.rows() == 0) {
      out.rifiuto = 4;
      return -1;
    }
    const double tempoTot = num0(h.value(0, 1));
    const qlonglong centro = qlonglong(num0(h.value(0, 4)));
    const qlonglong operatore = qlonglong(num0(h.value(0, 2)));
    if (tempoTot == 0 || h.value(0, 3).toString().trimmed().isEmpty() || centro == 0) {
      out.rifiuto = 99;
      return -1;
    }
    const int statoRec = int(num0(h.value(0, 5)));
    QVector<qlonglong> schede;
    for (int i = 0; i < r.rows(); ++i) schede << qlonglong(num0(r.value(i, 4)));
    // Sheet number to hours. A NULL QUANT_CC is stored as 0, which differs from a sheet missing
    // here: only the missing one is refused with 1542.
    QHash<qlonglong, double> ore;
    for (int i = 0; i < lette[2].rows(); ++i) ore.insert(lette[2].value(i, 0).toLongLong(), num0(lette[2].value(i, 1)));
    double oreTot = 0;
    for (int i = 0; i < r.rows(); ++i) {
      const auto it = ore.constFind(schede[i]);
      if (it == ore.constEnd()) {
        out.rifiuto = 1542;
        out.dettaglio = r.value(i, 3).toString().trimmed();
        out.rifSp = schede[i];
        return -1;
      }
      // Added per row, not per sheet, because each row gets its own share. Rows on sheets of 2, 2
      // and 4 hours, the first two on the same sheet, make 8; a TEMPOTOT of 6 is then shared as
      // 1.5, 1.5 and 3.
      oreTot += it.value();
    }
    out.oreTotali = oreTot;
    // Hours that add up to 0 would share nothing and still close the record.
    if (!(oreTot > 0)) {
      out.rifiuto = 99;
      return -1;
    }

    // The eligible job-order lines of every row's job order, one statement per year.
    struct Linea {
      qlonglong sqz, doc, rifSp;
      QString codice, dataCons;
      Denaro prezzo;
    };
    QHash<QString, QVector<Linea>> perAnno;  // year -> lines
    QHash<QString, QVector<qlonglong>> commPerAnno;
    for (int i = 0; i < r.rows(); ++i) {
      const QString dd = r.value(i, 2).toString().trimmed();
      // The year is the end of DATADOC: "050325" goes to the tables of "25". Rows of one record
      // may thus point to several years, each with its own table.
      commPerAnno[dd.right(2)] << qlonglong(num0(r.value(i, 1)));
    }
    QHash<QString, QString> tabRighe;
    QStringList nomi;
    for (auto it = commPerAnno.constBegin(); it != commPerAnno.constEnd(); ++it) {
      // Throws 947 when DATADOC does not end in two digits, for instance when it is blank.
      tabRighe.insert(it.key(), tabellaComm(ditta, it.key(), QStringLiteral("tbComm")));
      nomi << tabRighe.value(it.key());
    }
    // Every year's table there, asked in one statement; a year without one: 947.
    {
      const db::Result e = cn.execute(QStringLiteral("SELECT n FROM unnest(CAST($1 AS text[])) AS n WHERE to_regclass(n) IS NULL"),
                                      {db::ArrayText(nomi)});
      if (e.rows() > 0)
        for (auto it = tabRighe.constBegin(); it != tabRighe.constEnd(); ++it)
          if (it.value() == e.value(0, 0).toString()) throw senzaTabelle(it.key());
    }
    db::Batch linee(cn);
    QStringList anni;
    for (auto it = commPerAnno.constBegin(); it != commPerAnno.constEnd(); ++it) {
      // anni is filled alongside the batch, so that anni[a] names the year of perTabella[a]; the
      // hash itself has no fixed order to rely on.
      anni << it.key();
      linee.add(QStringLiteral("SELECT SQZ, NUMERO_DOC, RIFSP, CODICE, DATACONS, PREZZ_ACQU FROM %1 "
                               "WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) AND CODCENTRO = $2 AND RIFSP > 0 AND COALESCE(RUN, 0) = 0 "
                               "AND COALESCE(ESCL, 0) = 0 AND COALESCE(STATO, '') < '2' ORDER BY NUMERO_DOC, SQZ")
                    .arg(tabRighe.value(it.key())),
                {db::ArrayText(it.value()), centro});
    }
    const std::vector<db::Result> perTabella = linee.run();
    for (int a = 0; a < anni.size(); ++a) {
      const db::Result& l = perTabella[a];
      QVector<Linea>& v = perAnno[anni[a]];
      for (int i = 0; i < l.rows(); ++i)
        v.append({l.value(i, 0).toLongLong(), l.value(i, 1).toLongLong(), qlonglong(num0(l.value(i, 2))), l.value(i, 3).toString(),
                  l.value(i, 4).toString(), Denaro::DaCella(l, i, 5)});
    }

    // Each row's line and share, all in memory: nothing is written before every row
    // found its line and every question was answered.
    struct Carico {
      // The charge of one line, summed over the rows that chose it. The sum is needed because
      // UPDATE ... FROM changes a target row once, even if several joined rows match it: two
      // shares of 1.5 sent apart would add only 1.5.
      double tempo = 0;
      Denaro costo;
    };
    QHash<QString, QHash<qlonglong, Carico>> carichi;  // year -> line SQZ -> charge
    QHash<QString, QVector<qlonglong>> ordine;         // the lines in the order first charged
    QStringList sqzRighe, quote;
    for (int i = 0; i < r.rows(); ++i) {
      const QString anno = r.value(i, 2).toString().trimmed().right(2);
      const qlonglong comm = qlonglong(num0(r.value(i, 1)));
      const QString codice = r.value(i, 3).toString();
      const QString dataCons = r.value(i, 5).toString();
      const QVector<Linea>& linee = perAnno[anno];
      const Linea* scelta = nullptr;
      int trovate = 0;
      // The lines come by SQZ, so the first match is the lowest one. A line with the row's own
      // delivery date beats it and ends the search, and resetting trovate to 1 then avoids the
      // question.
      for (const Linea& l : linee) {
        if (l.doc != comm || l.rifSp != schede[i] || l.codice.compare(codice, Qt::CaseInsensitive) != 0) continue;
        ++trovate;
        if (!scelta) scelta = &l;
        if (l.dataCons == dataCons) {
          scelta = &l;
          trovate = 1;
          break;
        }
      }
      if (!scelta) {
        // No eligible line is left: the job order, the code or the sheet does not match, or the
        // line was closed or excluded since the row was added.
        out.rifiuto = 947;
        out.rifComm = comm;
        out.dettaglio = codice.trimmed();
        return -1;
      }
      if (trovate > 1 && scelta->dataCons != dataCons) {
        // No answer yet asks 275, a No sets rinuncia, and a Yes goes on with the first line. The
        // one answer serves all the rows of the run.
        const std::optional<bool> prima = in.risposte.si(275);
        if (!prima || !*prima) {
          if (prima) out.rinuncia = true;
          else out.domanda = 275;
          out.rifComm = comm;
          out.dettaglio = codice.trimmed();
          return -1;
        }
      }
      // Each share is rounded by itself: 10 hours over three equal rows at two decimals give 3.33
      // each, 9.99 together.
      const double quota = arrotonda(tempoTot * ore.value(schede[i]) / oreTot, ditta.CnfNumDecQ);
      out.quote << quota;
      sqzRighe << r.value(i, 0).toString();
      quote << QString::number(quota, 'g', 17);
      // A zero share is still written to its row, but its line is neither locked nor moved to
      // another state.
      if (quota != 0) {
        Carico& c = carichi[anno][scelta->sqz];
        if (!ordine.value(anno).contains(scelta->sqz)) ordine[anno] << scelta->sqz;
        c.tempo += quota;
        // the time's cost: the price times the share, at the amounts' decimals
        c.costo += scelta->prezzo.per(Fattore::Di(quota), std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali));
      }
    }

    // By now the refusals and the question have had their turn, and out already holds the shares
    // and the total hours.
    if (in.soloVerifica) return 0;
    // One transaction: the lines' locks (a line another workstation holds stops it
    // whole, naming the holder), then the lines, the shares and the fulfilment.
    db::Transaction tx(cn);
    db::Batch scritture(cn);
    // A simulation skips the job-order tables and their locks and stores just the rows' shares.
    if (!in.simulazione) {
      const QString comm = ditta.nomeCatalogo(Db::Commesse);
      // Either state fails the STATO < '2' test, so a charged line is no longer offered or matched
      // by a later record.
      const QString stato = statoRec == 1 ? QStringLiteral("2") : QStringLiteral("3");
      for (auto it = ordine.constBegin(); it != ordine.constEnd(); ++it) {
        // The locks are taken at once while the updates only queue in scritture. Every line of
        // every year is therefore held before the first write is sent.
        BloccaRighe(cn, comm, QStringLiteral("tbComm") + it.key(), {QStringLiteral("SQZ")},
                    QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))"), {db::ArrayText(it.value())});
        QStringList k, tm, cs;
        for (qlonglong s : it.value()) {
          const Carico c = carichi.value(it.key()).value(s);
          k << QString::number(s);
          tm << QString::number(c.tempo, 'g', 17);
          cs << c.costo.testo();
        }
        // Adds to what earlier records charged: a line with 2 hours and a charge of 1.5 ends at
        // 3.5, and NULL counts as 0.
        scritture.add(QStringLiteral("UPDATE %1 AS t SET STATO = $4, TEMPOCNS = COALESCE(t.TEMPOCNS, 0) + v.tm, "
                                     "COSTOCNS = COALESCE(t.COSTOCNS, 0) + v.cs, CODICE_OPER = $5 "
                                     "FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[]), CAST($3 AS numeric[])) AS v(k, tm, cs) "
                                     "WHERE t.SQZ = v.k")
                          .arg(tabRighe.value(it.key())),
                      {db::ArrayText(k), db::ArrayText(tm), db::ArrayText(cs), stato, operatore});
        // The time charged changes the job orders' actuals: their totals are to be
        // computed again (by the card as it is left, by the fulfilment before it runs).
        scritture.add(QStringLiteral("UPDATE %1 SET RICALCOLO = 1 WHERE NUMERO_DOC IN (SELECT NUMERO_DOC FROM %2 WHERE SQZ = "
                                     "ANY(CAST($1 AS integer[]))) AND COALESCE(RICALCOLO, 0) = 0")
                          .arg(tabellaComm(ditta, it.key(), QStringLiteral("tbCom")), tabRighe.value(it.key())),
                      {db::ArrayText(k)});
      }
    }
    // Takes in all the rows, zero shares too, so a share left by an earlier simulation is
    // overwritten.
    scritture.add(QStringLiteral("UPDATE %1 AS t SET QUANTITA1 = v.q FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[])) AS v(k, q) "
                                 "WHERE t.SQZ = v.k")
                      .arg(t.righe),
                  {db::ArrayText(sqzRighe), db::ArrayText(quote)});
    // Only an open record: a run that met it fulfilled meanwhile changes nothing.
    if (!in.simulazione)
      scritture.add(
          QStringLiteral("UPDATE %1 SET RUNDOC = 1, EVASO = $2 WHERE NUMERO_DOC = $1 AND COALESCE(RUNDOC, 0) = 0 RETURNING NUMERO_DOC")
              .arg(t.testate),
          {in.numeroDoc, in.testoEvaso});
    const std::vector<db::Result> scritte = scritture.run();
    // back() is the fulfilment's result only because that UPDATE is queued last; a statement added
    // after it would break this test. No returned row means RUNDOC was already set.
    if (!in.simulazione && scritte.back().rows() == 0) {
      out.rifiuto = 67;
      return -1;  // rolled back
    }
    tx.commit();
    return 0;
  });
}

// Removes the one row and leaves the head and the shares stored in the other rows as they are.
void CancellaRigaTempi(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz) {
  const TabelleTempi t = TabelleTempiComm(ditta, anno);
  db::Transaction tx(cn);
  CancellaBloccate(cn, ditta.nomeCatalogo(Db::Produz), t.nomeRighe, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  tx.commit();
}

// Changes the head alone: no share is worked out and no job-order line is charged, unlike
// EvasioneTempiComm. With evaso false RUNDOC goes back to 0 and the record shows again in the list
// of open ones. A number that does not exist updates nothing and raises no error.
void EvasoTempoComm(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc, bool evaso,
                    const QString& testo) {
  const TabelleTempi t = TabelleTempiComm(ditta, anno);
  cn.execute(QStringLiteral("UPDATE %1 SET RUNDOC = $2, EVASO = $3 WHERE NUMERO_DOC = $1").arg(t.testate), {numeroDoc, evaso ? 1 : 0, testo});
}
