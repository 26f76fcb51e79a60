/*
 * Turns lists of production sheets into stored results in three separate runs: special price rows,
 * a new mark-up with its totals, and a work centre's line per sheet. Every run works inside a
 * Sezione bound to the caller's error field, reads in bulk into hashes keyed by sheet number, then
 * walks the caller's list so its order decides the outcome. Rows are locked before they are
 * changed, and values go back as parallel arrays in a few statements. The price and work centre
 * runs commit once; the mark-up run commits block by block and can be resumed from an index after
 * a sheet fails.
 */
#include "engineering/engine/MdAggiornaSP.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <cmath>
#include <optional>

#include "core/engine/MdLock.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// The sheets a part of the mark-up run locks, reads and writes at once.
constexpr int kParte = 500;

// A NULL column counts as 0, so the tests below treat a missing flag, price or increment like a
// zero one.
double num0(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// An amount as read (its digits), none as 0.
Denaro importo0(const QVariant& v) { return v.isNull() ? Denaro() : Denaro::DaValore(v); }

// Shortest text that reads back as the same double, so a quantity passes through an array
// parameter without losing digits.
QString testo(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// Appends to both lists at once: the flag at an index tells whether the text at that index is
// NULL, so the two must stay the same length.
void aggiungi(QStringList& testi, QVector<bool>& nulli, const QVariant& v) {
  nulli.append(v.isNull());
  testi.append(v.isNull() ? QString() : testo(v.toDouble()));
}
// An amount as read (its decimal text) for a numeric[] parameter.
void aggiungiImporto(QStringList& testi, QVector<bool>& nulli, const QVariant& v) {
  nulli.append(v.isNull());
  testi.append(v.isNull() ? QString() : Denaro::DaValore(v).testo());
}

// Qualifies the table with the catalogue the company uses for that database, which lets one
// connection reach tables of several of them.
QString tabella(const ContestoDitta& ditta, Db db, const char* nome) {
  return db::SafeName(ditta.nomeCatalogo(db) + QLatin1Char('.') + QLatin1String(nome));
}

}  // namespace

// ---- Special prices ------------------------------------------------------------------------------

CondizioneSql ElencoPrezziSpeciali(const QString& campi, qlonglong articolo) {
  // With an article the text filters on $1 and one value is bound; with 0 both the filter and the
  // value go, and NUMERO leads the order instead. Text and values must change together, or the
  // parameter count no longer matches.
  return {QStringLiteral("SELECT %1 FROM tbSdPrd WHERE %2CODICE_CF > 0 AND TOTCONC > 0 AND CONFIRM = 1 ORDER BY %3CODICE_CF, LOTTO")
              .arg(campi, articolo > 0 ? QStringLiteral("NUMERO = $1 AND ") : QString(), articolo > 0 ? QString() : QStringLiteral("NUMERO, ")),
          articolo > 0 ? QVariantList{articolo} : QVariantList{}};
}

// Looks for a row that is still open (DATA2 empty) and not a simulation, for the sheet's own
// article and customer; if several qualify, the lowest SQZ wins.
QString InizioPrezzoCorrente(db::Connection& cn, const ContestoDitta& ditta, qlonglong scheda) {
  const db::Result r = cn.execute(QStringLiteral("SELECT p.DATA1 FROM %1 s JOIN %2 p ON p.NUMERO = s.NUMERO AND p.CODICE_CF = s.CODICE_CF "
                                                 "WHERE s.NUMERO_DOC = $1 AND COALESCE(p.DATA2, '') = '' AND COALESCE(p.SIMUL, 0) = 0 "
                                                 "ORDER BY p.SQZ LIMIT 1")
                                      .arg(tabella(ditta, Db::Produz, "tbSdPrd"), tabella(ditta, Db::Articoli, "tbListP")),
                                  {scheda});
  // No row and a row whose DATA1 is NULL or blank give the same empty text.
  return r.rows() == 0 ? QString() : r.value(0, 0).toString().trimmed();
}

// Date, sheets and customers are all checked before the transaction opens, so a refusal leaves the
// price list untouched.
int ElabSpecialPrices(db::Connection& cn, const ContestoDitta& ditta, const IngressoPrezziSpeciali& in, EsitoPrezziSpeciali& out) {
  // The result is cleared before the section is built on its error field, so nothing from an
  // earlier run survives.
  out = EsitoPrezziSpeciali();
  Sezione sect(QStringLiteral("Sect. ElabSpecialPrices()"), out.errore);
  return sect.run([&] {
    if (in.data.trimmed().isEmpty()) {
      out.rifiuto = 509;
      return -1;
    }
    const QString sdPrd = tabella(ditta, Db::Produz, "tbSdPrd");
    const QString listP = tabella(ditta, Db::Articoli, "tbListP");
    const QString clienti = tabella(ditta, Db::Clienti, "tbClienti");
    // The sheets, then their customers, each in one statement.
    struct Scheda {
      qlonglong articolo = 0, cliente = 0;
      QString codice;
      QVariant prezzo, lotto;
      bool valida = false;
    };
    // Keyed by sheet number because the query returns rows in no set order; the list's order is
    // restored by walking in.schede.
    QHash<qlonglong, Scheda> schede;
    {
      const db::Result r = cn.execute(QStringLiteral("SELECT NUMERO_DOC, NUMERO, CODICE, CODICE_CF, TOTCONC, LOTTO, CONFIRM FROM %1 "
                                                     "WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))")
                                          .arg(sdPrd),
                                      {db::ArrayText(in.schede)});
      for (int i = 0; i < r.rows(); ++i) {
        Scheda s;
        s.articolo = r.value(i, 1).toLongLong();
        s.codice = r.value(i, 2).toString();
        s.cliente = qlonglong(num0(r.value(i, 3)));
        // The price is taken in its exact form and later sent as numeric, while the batch is an
        // ordinary number sent as float8.
        s.prezzo = r.exactValue(i, 4);
        s.lotto = r.value(i, 5);
        // Tested here as well as in the list's statement, since the numbers may come from a search
        // that did not filter on these columns.
        s.valida = num0(r.value(i, 6)) != 0 && num0(s.prezzo) != 0 && s.cliente != 0;
        schede.insert(r.value(i, 0).toLongLong(), s);
      }
    }
    QVector<qlonglong> scritte, articoli, codiciCf;
    // Sheets not found or not valid are dropped silently. Articles and customers are collected
    // once each, as several sheets may share them.
    for (qlonglong n : in.schede) {
      const auto it = schede.constFind(n);
      if (it == schede.constEnd() || !it->valida) continue;
      scritte << n;
      if (!articoli.contains(it->articolo)) articoli << it->articolo;
      if (!codiciCf.contains(it->cliente)) codiciCf << it->cliente;
    }
    // With nothing to write the run ends as a success, and the articles' earlier prices are
    // neither closed nor deleted.
    if (scritte.isEmpty()) return 0;
    QHash<qlonglong, QString> nomi;
    {
      const db::Result r = cn.execute(QStringLiteral("SELECT CODICE, NOMINATIVO FROM %1 WHERE CODICE = ANY(CAST($1 AS integer[]))").arg(clienti),
                                      {db::ArrayText(codiciCf)});
      for (int i = 0; i < r.rows(); ++i) nomi.insert(r.value(i, 0).toLongLong(), r.value(i, 1).toString());
    }
    // One missing customer refuses the whole run, not just its sheet; the first one in list order
    // is reported.
    for (qlonglong n : scritte)
      if (!nomi.contains(schede.value(n).cliente)) {
        out.rifiuto = 9074;
        out.cliente = schede.value(n).cliente;
        return -1;
      }

    // Six parallel lists, one entry per sheet written: unnest pairs them by position, so every
    // pass of the loop must append to all of them.
    QStringList num, cod, cf, nom, prz, qta;
    QVector<bool> nprz, nqta;
    for (qlonglong n : scritte) {
      const Scheda& s = schede[n];
      num << QString::number(s.articolo);
      cod << s.codice;
      cf << QString::number(s.cliente);
      nom << nomi.value(s.cliente);
      aggiungiImporto(prz, nprz, s.prezzo);
      aggiungi(qta, nqta, s.lotto);
    }

    db::Transaction tx(cn);
    const QString art = ditta.nomeCatalogo(Db::Articoli);
    const QString arts = db::ArrayText(articoli);
    // The earlier rows of every article written, once, before its new rows: a row held
    // elsewhere would keep a second current price, so it stops the run.
    if (in.simulazione) {
      // A simulation replaces only simulated rows of these articles, whoever the customer; real
      // prices stay as they are.
      CancellaBloccate(cn, art, QStringLiteral("tbListP"), {QStringLiteral("SQZ")},
                       QStringLiteral("NUMERO = ANY(CAST($1 AS integer[])) AND SIMUL = 1"), {arts});
    } else {
      // The condition is the union of what the next DELETE (closed rows) and UPDATE (real rows)
      // touch. Widening either statement means widening this lock too.
      BloccaRighe(cn, art, QStringLiteral("tbListP"), {QStringLiteral("SQZ")},
                  QStringLiteral("NUMERO = ANY(CAST($1 AS integer[])) AND (COALESCE(DATA2, '') <> '' OR COALESCE(SIMUL, 0) = 0)"), {arts});
      // The sheets are locked as well, because the run marks them after the insert.
      BloccaRighe(cn, ditta.nomeCatalogo(Db::Produz), QStringLiteral("tbSdPrd"), {QStringLiteral("NUMERO_DOC")},
                  QStringLiteral("NUMERO_DOC = ANY(CAST($1 AS integer[]))"), {db::ArrayText(scritte)});
      // Closed rows must go before the current ones are closed: in the other order the DELETE
      // would also remove the prices just closed. A price closed by this run is therefore kept
      // until the next real run on its article.
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) AND COALESCE(DATA2, '') <> ''").arg(listP), {arts});
      // After the DELETE only open rows are left, so no earlier closing date is overwritten. It
      // must also precede the insert, or the new prices would be closed at once.
      cn.execute(QStringLiteral("UPDATE %1 SET DATA2 = $2 WHERE NUMERO = ANY(CAST($1 AS integer[])) AND COALESCE(SIMUL, 0) = 0").arg(listP),
                 {arts, in.data});
    }
    // The ordinality keeps the rows in list order on insertion, and RETURNING gives one row per
    // price written, which is how they are counted.
    const db::Result ins = cn.execute(
        QStringLiteral("INSERT INTO %1 (NUMERO, CODICE, CODICE_CF, NOMINATIVO, DATA1, LISTINO, QUANTITA, SIMUL) "
                       "SELECT v.n, v.c, v.cf, v.nm, $7, v.p, v.q, $8 FROM unnest(CAST($1 AS integer[]), CAST($2 AS text[]), "
                       "CAST($3 AS integer[]), CAST($4 AS text[]), CAST($5 AS numeric[]), CAST($6 AS float8[])) WITH ORDINALITY "
                       "AS v(n, c, cf, nm, p, q, o) ORDER BY v.o RETURNING SQZ")
            .arg(listP),
        {db::ArrayText(num), db::ArrayText(cod), db::ArrayText(cf), db::ArrayText(nom), db::ArrayText(prz, nprz), db::ArrayText(qta, nqta),
         in.data, in.simulazione ? 1 : 0});
    if (!in.simulazione)
      cn.execute(QStringLiteral("UPDATE %1 SET SPPR = 1, DATASP = $2 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))").arg(sdPrd),
                 {db::ArrayText(scritte), in.data});
    tx.commit();
    // Set only after the commit, so a failure on the way leaves the count at 0.
    out.scritte = ins.rows();
    return 0;
  });
}

// ---- The mark-up -------------------------------------------------------------------------------

std::optional<double> NuovoIncremento(const Denaro& totXXX, const Denaro& totParz, double percentuale) {
  // TOTPARZ is the divisor, so without it no increment exists.
  if (totParz.zero()) return std::nullopt;
  // With TOTXXX 110, TOTPARZ 100 and P 10 the target is 121 and the increment 21. With P -10 the
  // target is 99, below 100, so there is none; a target equal to TOTPARZ gives 0.
  const Denaro obiettivo = totXXX + totXXX.percento(Fattore::Di(percentuale));
  if (obiettivo < totParz) return std::nullopt;
  // The increment is a percentage: computed from the exact amounts, kept as a number.
  return (obiettivo - totParz).per(Fattore::Di(100)).diviso(Fattore::DaTesto(totParz.testo()), 2).comeDouble();
}

std::optional<double> RapportoLavoroMateriale(const Denaro& totLinee, double lotto, bool lottoFrz, const Denaro& costi) {
  // Lines totalling 20 with a batch of 5 give t = 100, so costs of 40 make a ratio of 40. With the
  // batch forced t stays 20 and the ratio is 200.
  const Denaro t = lottoFrz ? totLinee : totLinee.per(Fattore::Di(lotto));
  // Also reached when the batch is 0 and not forced. The caller then has no ratio to compare and
  // does not skip the sheet for its limit.
  if (t.zero()) return std::nullopt;
  // A ratio, compared with the limit typed: a number from the exact amounts.
  return costi.per(Fattore::Di(100)).diviso(Fattore::DaTesto(t.testo())).comeDouble();
}

// Unlike the other two runs, this one does not clear the result: the counts add up when the caller
// resumes from a later index with the same result object.
int CalcRicSco(db::Connection& cn, const ContestoDitta& ditta, const IngressoRicarico& in, EsitoRicarico& out) {
  Sezione sect(QStringLiteral("Sect. CalcRicSco() - Inizialization ..."), out.errore);
  return sect.run([&] {
    const QString prod = ditta.nomeCatalogo(Db::Produz);
    const QString tSdPrd = db::SafeName(prod + QStringLiteral(".tbSdPrd"));
    const QString tSdPrdd = db::SafeName(prod + QStringLiteral(".tbSdPrdd"));
    sect.step(QStringLiteral("Sect. CalcRicSco() - Opening db(s) ..."));
    QVector<LottoSP> lotti;
    QHash<qlonglong, MaterialeSP> materiali;
    {
      // Batches and materials are read once, before any block, and serve every sheet; the results
      // come back in the order the statements were added.
      db::Batch b(cn);
      b.add(QStringLiteral("SELECT QUANTITA, QTADIV FROM %1 ORDER BY CODICE").arg(tabella(ditta, Db::Varie, "tbLotti")));
      b.add(QStringLiteral("SELECT CODICE, SPESS, PESOSP, COSTO FROM %1").arg(tabella(ditta, Db::Varie, "tbMateriali")));
      const std::vector<db::Result> r = b.run();
      for (int i = 0; i < r[0].rows(); ++i) lotti.append({num0(r[0].value(i, 0)), num0(r[0].value(i, 1))});
      for (int i = 0; i < r[1].rows(); ++i)
        materiali.insert(r[1].value(i, 0).toLongLong(), {r[1].value(i, 1), r[1].value(i, 2), r[1].value(i, 3)});
    }
    // A negative start counts as 0. For 1200 sheets from 0 the blocks start at 0, 500 and 1000,
    // the last holding 200.
    for (int inizio = std::max(0, in.da); inizio < in.schede.size(); inizio += kParte) {
      const QVector<qlonglong> parte = in.schede.mid(inizio, kParte);
      // One transaction per block: a problem in a later block leaves the earlier blocks saved.
      db::Transaction tx(cn);
      // Gives the position in the block of the first sheet held elsewhere, or a negative number
      // when all were locked.
      const int tenuta = BloccaInOrdine(cn, prod, QStringLiteral("tbSdPrd"), QStringLiteral("NUMERO_DOC"), parte);
      std::optional<MorvoError> rifiuto;
      // The refusal is kept rather than thrown here, so the sheets before the held one can still
      // be computed and saved.
      if (tenuta >= 0) rifiuto = RifiutoBlocco(&cn);
      // With the sheet at position 3 held, positions 0 to 2 are worked. As this is a prefix of the
      // block, an index here is also an index in the block.
      const QVector<qlonglong> letti = parte.mid(0, tenuta >= 0 ? tenuta : int(parte.size()));
      struct Letta {
        QString codice;
        qlonglong materiale = 0;
        bool escluso = false, totConc1 = false;
        NumeriSP n;
        Denaro totXXX, totParz;
        double incrTot = 0, incrTot1 = 0;
      };
      QHash<qlonglong, Letta> schede;
      QHash<qlonglong, QVector<RigaSP>> righe;
      if (!letti.isEmpty()) {
        // Read after the locks are taken, so the figures computed from are those the write will
        // replace.
        db::Batch b(cn);
        const QString chiavi = db::ArrayText(letti);
        b.add(QStringLiteral("SELECT NUMERO_DOC, CODICE, CODICE_MAT, ESCL, TOTCONC1, COSTOCOL, COSTOCOL1, AX, BX, CX, INCRMAT, LOTTO, "
                             "LOTTOFRZ, QTADIV, COSTOMAT, COSTOVER, COSTO1, COSTO2, INCRTOT, INCRTOT1, TOTPARZ, TOTXXX FROM %1 "
                             "WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))")
                  .arg(tSdPrd),
              {chiavi});
        b.add(QStringLiteral("SELECT NUMERO_DOC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, TOTXXX FROM %1 "
                             "WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) AND ESCL = 0 ORDER BY NUMERO_DOC, SQZ")
                  .arg(tSdPrdd),
              {chiavi});
        const std::vector<db::Result> r = b.run();
        for (int i = 0; i < r[0].rows(); ++i) {
          Letta s;
          s.codice = r[0].value(i, 1).toString().trimmed();
          s.materiale = qlonglong(num0(r[0].value(i, 2)));
          s.escluso = num0(r[0].value(i, 3)) != 0;
          s.totConc1 = num0(r[0].value(i, 4)) != 0;
          NumeriSP& n = s.n;
          n.costoCol = r[0].exactValue(i, 5);
          n.costoCol1 = r[0].exactValue(i, 6);
          n.ax = r[0].value(i, 7);
          n.bx = r[0].value(i, 8);
          n.cx = r[0].value(i, 9);
          n.incrMat = r[0].value(i, 10);
          n.lotto = r[0].value(i, 11);
          n.lottoFrz = num0(r[0].value(i, 12)) != 0;
          n.qtaDiv = r[0].value(i, 13);
          n.costoMat = r[0].exactValue(i, 14);
          n.costoVer = r[0].exactValue(i, 15);
          n.costo1 = r[0].exactValue(i, 16);
          n.costo2 = r[0].exactValue(i, 17);
          s.incrTot = num0(r[0].value(i, 18));
          s.incrTot1 = num0(r[0].value(i, 19));
          s.totParz = Denaro::DaCella(r[0], i, 20);
          s.totXXX = Denaro::DaCella(r[0], i, 21);
          n.totConc1 = s.totConc1;
          schede.insert(r[0].value(i, 0).toLongLong(), s);
        }
        for (int i = 0; i < r[1].rows(); ++i)
          righe[r[1].value(i, 0).toLongLong()].append({r[1].exactValue(i, 1), r[1].value(i, 2), r[1].value(i, 3), false});
        // The lines' totals, for the ratio.
        QHash<qlonglong, Denaro> totLinee;
        // Sums the totals stored on the lines, excluded lines already left out by the query; a
        // sheet without lines has no entry and later reads as zero.
        for (int i = 0; i < r[1].rows(); ++i) totLinee[r[1].value(i, 0).toLongLong()] += Denaro::DaCella(r[1], i, 4);
        // The walk: each sheet computed in memory until one fails.
        ScrittureSP scritte({QStringLiteral("float8"), QStringLiteral("float8"), QStringLiteral("text")});
        int fallita = -1;
        for (int i = 0; i < letti.size(); ++i) {
          sect.step(QStringLiteral("Sect. CalcRicSco() - Production Sheet N°") + QString::number(letti[i]) + QStringLiteral(" ..."));
          const auto f = schede.constFind(letti[i]);
          if (f == schede.constEnd()) continue;  // deleted meanwhile
          const Letta& s = f.value();
          const auto m = materiali.constFind(s.materiale);
          // These conditions hold for all three options. The material test also guarantees that m
          // can be dereferenced in the computation below.
          bool salta = s.totConc1 || s.materiale == 0 || s.escluso || m == materiali.constEnd();
          if (!salta && in.opzione == OpzioneRicarico::Percentuale && (s.totXXX.zero() || s.incrTot == 0 || s.totParz.zero())) salta = true;
          // A zero, negative or NULL INCRTOT1 means there is nothing to restore.
          if (!salta && in.opzione == OpzioneRicarico::Ripristina && !(s.incrTot1 > 0)) salta = true;
          double nuovo = s.incrTot, precedente = s.incrTot;
          bool datato = false;
          if (!salta && in.opzione == OpzioneRicarico::Percentuale) {
            // A limit of 0 turns the ratio test off; a ratio exactly equal to the limit still lets
            // the sheet through.
            if (in.limite != 0) {
              const auto x = RapportoLavoroMateriale(totLinee.value(letti[i]), num0(s.n.lotto), s.n.lottoFrz,
                                                     importo0(s.n.costoMat) + importo0(s.n.costoVer) + importo0(s.n.costo1) +
                                                         importo0(s.n.costo2));
              if (x && *x > in.limite) salta = true;
            }
            if (!salta) {
              // A target below the partial total has no increment: the sheet is passed over.
              const auto p = NuovoIncremento(s.totXXX, s.totParz, in.percentuale);
              if (!p)
                salta = true;
              else
                nuovo = *p;
            }
            datato = true;
          } else if (!salta && in.opzione == OpzioneRicarico::Valore) {
            nuovo = in.valore;
            datato = true;
          } else if (!salta) {
            // Restoring puts INCRTOT1 into both columns and leaves the date alone: from INCRTOT 21
            // and INCRTOT1 15 both end at 15. The other options move the old INCRTOT into
            // INCRTOT1, so 15 replaced by 21 leaves 15 there to restore.
            nuovo = s.incrTot1;
            precedente = s.incrTot1;
          }
          if (salta) {
            ++out.saltate;
            continue;
          }
          // A copy, since the sheet read is const; only the increment differs from the stored
          // figures.
          NumeriSP n = s.n;
          n.incrTot = nuovo;
          EsitoSP e;
          // A failed computation ends the walk before this sheet is queued, so it stays unchanged
          // while the ones before it in the block are still written and committed.
          if (CalcMask1(1, n, righe.value(letti[i]), lotti, &m.value(), ditta.NumDec, s.codice, e) != 0) {
            fallita = i;
            out.calcolo = e;
            break;
          }
          // The three values must follow the types given to ScrittureSP and the names p1, p2 and
          // p3 in the assignment below: previous increment, new increment, date.
          scritte.aggiungi(letti[i], {datato ? QVariant(s.incrTot) : QVariant(precedente), nuovo, datato ? QVariant(ditta.DataLav) : QVariant()},
                           e);
        }
        // The increment and the totals together; a date left alone comes as NULL.
        scritte.scrivi(cn, prod + QStringLiteral(".tbSdPrd"), QStringLiteral("INCRTOT1 = v.p1, INCRTOT = v.p2, DATA = COALESCE(v.p3, t.DATA)"));
        out.calcolate += int(scritte.size());
        tx.commit();
        // Turned into an index of the whole list: position 12 of the block starting at 500 gives
        // 512, and the caller can resume from 513. This return comes before the kept refusal,
        // because a held sheet lies further on and is met again on resuming.
        if (fallita >= 0) {
          out.fallita = inizio + fallita;
          return -1;
        }
      } else {
        // Reached when the very first sheet of the block is held: nothing was read, and the
        // transaction is closed before the refusal is thrown.
        tx.commit();
      }
      // Thrown only now, after the commit, so the work on the preceding sheets is not lost; the
      // step names the held sheet first.
      if (rifiuto) {
        sect.step(QStringLiteral("Sect. CalcRicSco() - Production Sheet N°") + QString::number(parte[tenuta]) + QStringLiteral(" ..."));
        throw *rifiuto;
      }
    }
    sect.step(QStringLiteral("Sect. CalcRicSco() - Process End ..."));
    return 0;
  });
}

// ---- A work centre over the list ------------------------------------------------------------

int ElabCentriSP(db::Connection& cn, const ContestoDitta& ditta, const IngressoCentri& in, EsitoCentri& out) {
  out = EsitoCentri();
  Sezione sect(QStringLiteral("Sect. ElabCentriSP()"), out.errore);
  return sect.run([&] {
    // Computed once, as every line gets the same values, and before the checks, so the caller has
    // the total even when the run is refused.
    out.totale = TotaleRigaSP(in.costoUnit, in.quantita, in.setup, ditta.NumDec);
    if (in.centro == 0) {
      out.rifiuto = 676;
      return -1;
    }
    const QString prod = ditta.nomeCatalogo(Db::Produz);
    const QString tSdPrd = db::SafeName(prod + QStringLiteral(".tbSdPrd"));
    const QString tSdPrdd = db::SafeName(prod + QStringLiteral(".tbSdPrdd"));
    db::Transaction tx(cn);
    // The centre inside the transaction, its row locked against a deletion meanwhile.
    const db::Result c = cn.execute(
        QStringLiteral("SELECT CODICE, DESCRIZION, UNITA_MIS1 FROM %1 WHERE CODICE = $1 FOR SHARE").arg(tabella(ditta, Db::Articoli, "tbCC")),
        {in.centro});
    if (c.rows() == 0) {
      out.rifiuto = 676;
      return -1;
    }
    const QString schede = db::ArrayText(in.schede);
    db::Batch b(cn);
    b.add(QStringLiteral("SELECT NUMERO_DOC FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) AND COALESCE(ESCL, 0) = 0").arg(tSdPrd),
          {schede});
    // DISTINCT ON with this order keeps the lowest SQZ of each sheet, so when the centre appears
    // on several lines only the first is updated.
    b.add(QStringLiteral("SELECT DISTINCT ON (NUMERO_DOC) NUMERO_DOC, SQZ FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) "
                         "AND CODICE_CC = $2 ORDER BY NUMERO_DOC, SQZ")
              .arg(tSdPrdd),
          {schede, in.centro});
    const std::vector<db::Result> r = b.run();
    QSet<qlonglong> attive;
    for (int i = 0; i < r[0].rows(); ++i) attive.insert(r[0].value(i, 0).toLongLong());
    QHash<qlonglong, qlonglong> linea;
    for (int i = 0; i < r[1].rows(); ++i) linea.insert(r[1].value(i, 0).toLongLong(), r[1].value(i, 1).toLongLong());
    // The two lists hold different keys: sheet numbers for the lines to add, SQZ of existing lines
    // for those to update.
    QVector<qlonglong> nuove, aggiornate;
    QSet<qlonglong> viste;
    for (qlonglong n : in.schede) {
      // Excluded or vanished sheets are passed over, and a number listed twice counts once, so it
      // cannot receive two lines.
      if (!attive.contains(n) || viste.contains(n)) continue;
      viste.insert(n);
      const auto it = linea.constFind(n);
      // For sheets 7, 7 and 9, where only 7 has the centre, 9 gets a new line and the line of 7 is
      // updated if aggiorna is set, otherwise left alone and not counted.
      if (it == linea.constEnd())
        nuove << n;
      else if (in.aggiorna)
        aggiornate << it.value();
    }
    const QVariant escl = in.escluso;
    if (!aggiornate.isEmpty()) {
      BloccaRighe(cn, prod, QStringLiteral("tbSdPrdd"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS integer[]))"),
                  {db::ArrayText(aggiornate)});
      // Only the entered values and the total change; the line keeps its own description, unit and
      // FI.
      cn.execute(QStringLiteral("UPDATE %1 SET COSTUNIT_CC = $2, QUANT_CC = $3, QUANT_SETUP = $4, ESCL = $5, TOTXXX = $6 "
                                "WHERE SQZ = ANY(CAST($1 AS integer[]))")
                     .arg(tSdPrdd),
                 {db::ArrayText(aggiornate), in.costoUnit, in.quantita, in.setup, escl, out.totale.perServer()});
    }
    // Description and unit come from the centre's row, still locked by this transaction, so they
    // match the centre as it stands at the commit.
    if (!nuove.isEmpty())
      cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, FI, COSTUNIT_CC, QUANT_CC, "
                                "QUANT_SETUP, ESCL, TOTXXX) SELECT v.n, $2, $3, 1, $4, '1', $5, $6, $7, $8, $9 "
                                "FROM unnest(CAST($1 AS integer[])) WITH ORDINALITY AS v(n, o) ORDER BY v.o")
                     .arg(tSdPrdd),
                 {db::ArrayText(nuove), in.centro, c.value(0, 1), c.value(0, 2), in.costoUnit, in.quantita, in.setup, escl, out.totale.perServer()});
    tx.commit();
    // Both counts are filled after the commit, so a refused or failed run reports 0 for each.
    out.aggiunte = int(nuove.size());
    out.aggiornate = int(aggiornate.size());
    return 0;
  });
}
