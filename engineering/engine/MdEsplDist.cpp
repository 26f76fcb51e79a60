/*
 * Explodes a bill of materials down through its sub-assemblies, climbs from a component to the
 * bills that use it, and lays out a valued inventory of the bills in stock. The explosion and the
 * climb build their rows in memory, then replace the user's rows of tbStampDist in one
 * transaction; the inventory writes no table and returns positioned cells. The explosion reads the
 * whole tree in one batch first, so the recursive walk runs no queries. Totals, the path of open
 * bills and the warning flags live in the Esplosione object, so livello1 has to run before
 * chiusura, and one object serves one run.
 */
#include "engineering/engine/MdEsplDist.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/engine/Denaro.h"
#include "engineering/engine/MdDistinte.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdStrati.h"

using namespace morvo;

namespace distinte {

namespace {

bool vuoto(const QString& s) { return s.trimmed().isEmpty(); }

// A Null column becomes zero, so a caller that must tell Null from zero tests isNull itself, as
// conMedia and conLavoro do. The value goes from the server's text to Denaro without passing
// through a double.
Denaro dec(const db::Result& r, int i, int c) { return r.isNull(i, c) ? Denaro() : Denaro::DaTesto(r.text(i, c)); }

// One row of tbStampDist as it is written.
struct RigaStampa {
  QString livello;
  // Left invalid on rows that stand for no article (phases, totals, notes); scrivi then stores
  // Null.
  QVariant numero;
  QString codice, descrizion, unita;
  Denaro quantita;
  bool dist = false;
  Denaro costoUnit, costoTot;
  // Unset means the figure does not apply to the row; the table still receives 0 for it.
  std::optional<Denaro> costoTott, incr1, incr2, incr3;
  QString revv, data1, data2, codspare;
};

// A value in COPY's text format, then its separator.
void campo(QByteArray& out, const QString& t, char dopo = '\t') {
  // Scanning bytes is enough: the escaped characters are ASCII, and in UTF-8 such bytes never
  // occur inside a longer character. An empty text gives an empty field, which COPY's text format
  // keeps distinct from Null.
  const QByteArray u = t.toUtf8();
  for (const char c : u) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  out += dopo;
}

// The user's rows replaced by `righe`, SQZ in their order (COPY keeps it).
int scrivi(db::Connection& cn, const ContestoDitta& ditta, const QVector<RigaStampa>& righe) {
  // Opens no transaction of its own: the caller wraps the call, so that the deletion and the new
  // rows take effect together and a failed COPY leaves the old rows in place. The rows of other
  // users, under another NUMEROUT, are not touched.
  const QString t = TabellaStampaDist(ditta);
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMEROUT = $1").arg(t), {ditta.NumUtente});
  if (righe.isEmpty()) return 0;
  const QString zero = QStringLiteral("0");
  const QString utente = QString::number(ditta.NumUtente);
  QByteArray out;
  out.reserve(righe.size() * 160);
  for (const RigaStampa& r : righe) {
    // The order of these fields has to match the column list of the COPY below; a field added to
    // one goes in the same place in the other.
    campo(out, utente);
    campo(out, r.livello);
    // The Null mark is appended raw, because campo would double its backslash and COPY would read
    // it as ordinary text.
    if (r.numero.isValid() && !r.numero.isNull())
      campo(out, QString::number(r.numero.toLongLong()));
    else
      out += "\\N\t";
    campo(out, r.codice);
    campo(out, r.descrizion);
    campo(out, r.unita);
    campo(out, r.quantita.testo());
    campo(out, r.dist ? QStringLiteral("1") : zero);
    campo(out, r.costoUnit.testo());
    campo(out, r.costoTot.testo());
    campo(out, r.costoTott ? r.costoTott->testo() : zero);
    campo(out, r.incr1 ? r.incr1->testo() : zero);
    campo(out, r.incr2 ? r.incr2->testo() : zero);
    campo(out, r.incr3 ? r.incr3->testo() : zero);
    campo(out, r.revv);
    campo(out, r.data1);
    campo(out, r.data2);
    campo(out, r.codspare, '\n');
  }
  cn.CopyIn(QStringLiteral("COPY %1 (NUMEROUT, LIVELLO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DIST, COSTOUNIT, COSTOTOT, "
                           "COSTOTOTT, COSTOINCR1, COSTOINCR2, COSTOINCR3, REVV, DATA1, DATA2, CODSPARE) FROM STDIN")
                .arg(t),
            out);
  return int(righe.size());
}

// Rounds in Denaro before going to double, so the formatter receives a value already at its final
// decimals. With 2 decimals the pattern is "#,##0.00"; with 0 it has no decimal point.
QString prezzoFormato(const Denaro& d, int decimali) {
  return Format(d.arrotondato(decimali).comeDouble(), decimali > 0 ? QStringLiteral("#,##0.") + QString(decimali, QLatin1Char('0'))
                                                                  : QStringLiteral("#,##0"));
}

// A line of a bill read for the explosion.
struct Linea {
  qlonglong sqz = 0, numero1 = 0;
  // True when NUMERO1 is Null or 0. Kept apart from `articolo`, which tells whether that number
  // was found in tbArticoli; either failing on a valid line stops the run.
  bool senzaNumero = false;
  QString codice, descrizion, unita, data1, data2;
  Denaro quantita;
  bool dist = false;
  bool articolo = false;
  Denaro prezzo, media;
  // Tells a missing layers' average from one that is zero; riga falls back on the article's price
  // in both cases.
  bool conMedia = false;
  QString revv, codspare;
  bool testa = false;  // the component has a bill head
  Denaro testaPrezzo, testaFisso;
  qlonglong codsch = 0;
  bool conLavoro = false;
  Denaro lavoro;
  QString datai, dataf;
};

// Turns the lines loaded into `righe` into print rows in `out`, depth first, adding up costs on
// the way. It keeps references to the company, the options and the texts, which must outlive it.
class Esplosione {
 public:
  Esplosione(const ContestoDitta& ditta, const OpzioniEsplosione& in, const TestiEsplosione& testi)
      : ditta_(ditta), in_(in), testi_(testi) {}

  QHash<qlonglong, QVector<Linea>> righe;  // the lines of every bill reached, in order
  QHash<qlonglong, QString> codici;        // the parent codes of the bills, for the chains
  QVector<RigaStampa> out;
  EsitoEsplosione esito;

  // False: the run stops (460).
  bool livello1(qlonglong top) {
    // The path starts with the top bill itself, so a component that leads back to it is caught as
    // a cycle already at level 2.
    percorso_ = {top};
    for (const Linea& l : righe.value(top)) {
      // At this level a line with no article number stops the run even when it is outside the
      // period; in esplodi the validity is tested first, and such a line is skipped.
      if (l.senzaNumero) return ferma(l.codice);
      if (!valida(l)) continue;
      if (!l.articolo) return ferma(l.codice);
      RigaStampa r = riga(l, 1, QString(), Denaro::DaTesto(QStringLiteral("1")));
      // A sub-assembly about to be opened stays out of the total, because its components and
      // labour bring their own cost; one at the depth limit is counted at its own price. With
      // prezzo 2 the row is counted in either case.
      if (in_.prezzo == 2 || in_.profondita == 1 || !l.dist) {
        tot_ += r.costoTot;
        if (in_.progressivi) r.costoTott = tot_;
      }
      out.append(r);
      if (!l.dist || in_.profondita == 1) continue;
      // The row is passed by its index, not by reference: the recursion appends to `out`, which
      // may move its rows in memory.
      if (!esplodi(2, l, int(out.size()) - 1)) return false;
    }
    return true;
  }

  // Appends the closing rows: materials, the top bill's phases, its fixed cost, the grand total
  // and the notes. It relies on tot_, marca_ and vuota_ as the walk left them, and on `fasi`
  // having the column order of the tbFass query in Espldist.
  void chiusura(bool conFasi, const db::Result& fasi, const Denaro& costoFisso) {
    const int d = ditta_.CnfNumDecD;
    if (in_.valorizzata) {
      RigaStampa r;
      // tot_ also holds the labour and fixed costs of the sub-assemblies opened on the way; only
      // the top bill's own phases and fixed cost are still to come.
      r.descrizion = testi_.totaleMateriali + QLatin1Char(' ') + prezzoFormato(tot_, d) + QStringLiteral(" *");
      out.append(r);
    }
    Denaro ciclo;
    if (conFasi && fasi.rows() > 0) {
      out.append(RigaStampa{});
      RigaStampa h;
      h.codice = QString(17, QLatin1Char('-'));
      h.descrizion = testi_.ciclo + QLatin1Char(':');
      out.append(h);
      for (int i = 0; i < fasi.rows(); ++i) {
        RigaStampa r;
        r.codice = fasi.text(i, 0);
        r.descrizion = fasi.text(i, 1);
        r.unita = fasi.text(i, 2);
        r.quantita = dec(fasi, i, 3);
        // The unit cost is rounded before it is multiplied, so the row's total follows from the
        // unit cost stored beside it.
        r.costoUnit = dec(fasi, i, 4).arrotondato(d);
        r.costoTot = r.costoUnit.per(Fattore::DaTesto(r.quantita.testo()));
        ciclo += r.costoTot;
        out.append(r);
      }
      if (in_.valorizzata) {
        RigaStampa r;
        r.descrizion = testi_.lavorazione + QLatin1Char(' ') + prezzoFormato(ciclo, d) + QStringLiteral(" *");
        out.append(r);
      }
    }
    if (costoFisso > Denaro()) {
      RigaStampa r;
      r.descrizion = QStringLiteral("          * ") + testi_.costoFisso;
      r.costoTot = costoFisso;
      out.append(r);
    }
    if (in_.valorizzata) {
      RigaStampa r;
      r.descrizion = testi_.totale;
      // For example, 100 of materials, 30 of phases and 5 of fixed cost give 135. Phases and fixed
      // cost are never added to tot_, so nothing is counted twice here.
      r.costoTot = tot_ + ciclo + costoFisso;
      out.append(r);
      if (in_.progressivi && marca_) {
        RigaStampa m;
        m.descrizion = QStringLiteral("      *** ") + testi_.differenze + QStringLiteral(" ***");
        out.append(m);
      }
      if (in_.progressivi && vuota_) {
        RigaStampa m;
        m.descrizion = QStringLiteral(" *** ") + testi_.vuote + QStringLiteral(" ***");
        out.append(m);
      }
    }
  }

 private:
  const ContestoDitta& ditta_;
  const OpzioniEsplosione& in_;
  const TestiEsplosione& testi_;
  // The bills open from the top down to the current one. esplodi adds its bill before walking the
  // lines and removes it after, so a bill used in two separate branches is no cycle.
  QVector<qlonglong> percorso_;
  // tot_ runs over the whole explosion. b1_, b2_ and b3_ add up the block under the open row of
  // level 1, 2 and 3, and ref1_, ref2_ and ref3_ hold the figure that block is compared with when
  // it closes.
  Denaro tot_, b1_, b2_, b3_, ref1_, ref2_, ref3_;
  bool marca_ = false, vuota_ = false;

  // Records the refusal and the code that caused it, and returns false so that callers can hand
  // the stop straight up through the recursion.
  bool ferma(const QString& codice) {
    esito.rifiuto = 460;
    esito.codice = codice.trimmed();
    return false;
  }

  // A line is kept when its validity overlaps the period from inizio to fine, ends included. For
  // the period 1 to 31 March, a line starting on 31 March is kept and one that ended on 28
  // February is dropped. A blank or unreadable date does not bound, nor does a missing end of the
  // period.
  bool valida(const Linea& l) const {
    if (in_.senzaValidita) return true;
    if (!vuoto(l.data1) && in_.fine.isValid()) {
      const QDate d1 = mg::DataDiTesto(l.data1.trimmed(), ditta_.FmtData);
      if (d1.isValid() && d1 > in_.fine) return false;
    }
    if (!vuoto(l.data2) && in_.inizio.isValid()) {
      const QDate d2 = mg::DataDiTesto(l.data2.trimmed(), ditta_.FmtData);
      if (d2.isValid() && d2 < in_.inizio) return false;
    }
    return true;
  }

  RigaStampa riga(const Linea& l, int n, const QString& rientro, const Denaro& moltiplicatore) const {
    RigaStampa r;
    r.livello = QString::number(n) + QLatin1Char(']');
    r.numero = l.numero1;
    // The indent counts in the 20 characters: at level 2 it leaves 18 for the code, at levels 3
    // and 4 it leaves 16, and a longer code loses its tail. numero still identifies the article.
    r.codice = n == 1 ? l.codice.trimmed() : (rientro + l.codice.trimmed()).left(20);
    r.descrizion = l.descrizion;
    r.unita = l.unita;
    // The multiplier is the parent row's quantity, already carried down from the top. Two
    // assemblies holding 3 brackets each give 6 brackets, and 4 screws per bracket then give 24.
    r.quantita = n == 1 ? l.quantita : moltiplicatore.per(Fattore::DaTesto(l.quantita.testo()));
    r.dist = l.dist;
    r.data1 = l.data1;
    r.data2 = l.data2;
    r.costoUnit = l.prezzo.arrotondato(ditta_.CnfNumDecD);
    // The average replaces the price only when it is above zero, so an article with no free stock
    // keeps its own price. It needs no rounding here, as the query rounds it to the same decimals.
    if (in_.prezzo == 1 && l.conMedia && l.media > Denaro()) r.costoUnit = l.media;
    r.costoTot = r.costoUnit.per(Fattore::DaTesto(r.quantita.testo()));
    r.revv = l.revv;
    r.codspare = l.codspare;
    return r;
  }

  // A cost counts in its own block and in those enclosing it: one found at level 4 enters all
  // three sums, one at level 2 only b1_.
  void somme(int n, const Denaro& v) {
    b1_ += v;
    if (n >= 3) b2_ += v;
    if (n == 4) b3_ += v;
  }
  // A row shows the running sum of the block it belongs to: b1_ at level 2, b2_ at level 3. Level
  // 4 rows show none; incr3 is kept for the reference figure of the block check.
  void incrementi(int n, RigaStampa& r) const {
    if (n == 2) r.incr1 = b1_;
    if (n == 3) r.incr2 = b2_;
  }

  // The sub-assembly `l`, whose row is out[indice], exploded at level n.
  bool esplodi(int n, const Linea& l, int indice) {
    // With bills A, B and C open and B met again under C, the chain reported is "B > C > B": the
    // path from the first meeting, then the repeated code. Returning true lets the run go on; the
    // row stays in the print, unopened.
    if (percorso_.contains(l.numero1)) {
      QStringList catena;
      for (qlonglong p : percorso_.mid(percorso_.indexOf(l.numero1))) catena << codici.value(p);
      catena << codici.value(l.numero1, l.codice.trimmed());
      esito.cicli << catena.join(QStringLiteral(" > "));
      return true;
    }
    // Copied by value on purpose: rows appended below may move the storage of `out`, and a
    // reference into it would dangle.
    const Denaro moltiplicatore = out[indice].quantita;
    if (n == 2) {
      ref1_ = out[indice].costoTot;
      b1_ = Denaro();
    }
    const QString rientro = n == 2 ? QStringLiteral("  ") : QStringLiteral("    ");
    // The labour row of the sub-assembly.
    if (l.testa) {
      if (in_.progressivi && n == 3) {
        ref2_ = l.testaPrezzo;
        b2_ = Denaro();
      }
      if (in_.progressivi && n == 4) {
        ref3_ = l.testaPrezzo;
        b3_ = Denaro();
      }
      if (l.codsch != 0) {
        RigaStampa r;
        r.livello = QString::number(n) + QLatin1Char(']');
        r.numero = l.numero1;
        r.codice = (rientro + l.codice.trimmed()).left(20);
        r.descrizion = testi_.lavorazione.trimmed() + QStringLiteral(" *");
        r.costoTot = l.conLavoro ? l.lavoro : Denaro();
        r.data1 = l.datai;
        r.data2 = l.dataf;
        // The row shows the labour alone while the totals take the head's fixed cost too: with
        // labour 40 and fixed cost 5 the row reads 40 and the running total grows by 45.
        const Denaro lav = r.costoTot + l.testaFisso;
        tot_ += lav;
        if (in_.progressivi) {
          r.costoTott = tot_;
          somme(n, lav);
          incrementi(n, r);
        }
        out.append(r);
      }
    }
    percorso_.append(l.numero1);
    // A bill with no lines gives an empty list here, which the block check below reports with "x".
    const QVector<Linea> sotto = righe.value(l.numero1);
    for (const Linea& s : sotto) {
      if (!valida(s)) continue;
      if (s.senzaNumero || !s.articolo) return ferma(s.codice);
      RigaStampa r = riga(s, n, rientro, moltiplicatore);
      // For a depth of 1 to 4 this is the counterpart of the test that opens a sub-assembly below:
      // with prezzo other than 2, a row is either counted here or opened. Change one condition and
      // the other must follow, or costs are lost or doubled.
      if (in_.prezzo == 2 || n == in_.profondita || !s.dist) {
        tot_ += r.costoTot;
        if (in_.progressivi) {
          r.costoTott = tot_;
          somme(n, r.costoTot);
        }
      }
      // Done after somme, so the figure shown includes the row's own cost.
      if (in_.progressivi) incrementi(n, r);
      out.append(r);
      if (s.dist && in_.profondita > n && n < 4)
        if (!esplodi(n + 1, s, int(out.size()) - 1)) return false;
    }
    percorso_.removeLast();
    // The cost check of the block.
    if (in_.progressivi) {
      const Denaro ref = n == 2 ? ref1_ : n == 3 ? ref2_ : ref3_;
      const Denaro blocco = n == 2 ? b1_ : n == 3 ? b2_ : b3_;
      const int d = ditta_.CnfNumDecD;
      QString segno;
      // Both sides are rounded first, so a difference below the printed decimals raises no mark.
      // The number is the level of the assembly's row: a level 2 block that does not add up is
      // marked "*1".
      if (ref.arrotondato(d) != blocco.arrotondato(d)) segno = QLatin1Char('*') + QString::number(n - 1);
      // Overrides a star, since a bill with no lines has nothing to compare. It looks at the lines
      // read, so a bill whose lines are all out of validity does not count as empty.
      if (sotto.isEmpty()) segno = QStringLiteral("x");
      if (!segno.isEmpty()) {
        // The mark goes on the last row written, which closes the block; for an empty bill that is
        // its labour row or the assembly's own row. A REVV already filled is kept, yet the flag is
        // set, so the closing note appears all the same.
        RigaStampa& u = out.last();
        if (vuoto(u.revv)) u.revv = segno;
        if (segno != QLatin1String("x")) u.incr3 = ref;
        (segno.startsWith(QLatin1Char('*')) ? marca_ : vuota_) = true;
      }
    }
    return true;
  }
};

}  // namespace

CondizioneSql ListaDistinteComponente(const QString& colonne, const QVector<qlonglong>& numeri, const QString& filtro) {
  // The columns are the list's own (the window's field list), checked name by name.
  QStringList cols;
  for (const QString& c : colonne.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString n = c.trimmed();
    // CODSCH is not taken from the head: the query returns under that name the total quantity of
    // the bill's lines whose code begins with `filtro`. The list must therefore name at least one
    // other column.
    if (n.compare(QLatin1String("CODSCH"), Qt::CaseInsensitive) == 0) continue;
    cols << QStringLiteral("h.") + db::SafeColumn(n);
  }
  // The ordinality keeps the rows in the order of `numeri`, and a number given twice is listed
  // twice. A number with no head drops out; where several heads share it, the lowest SQZ is taken.
  // The filter is compared with starts_with, so "%" and "_" in it are plain characters.
  return {QStringLiteral("SELECT (SELECT SUM(d.QUANTITA) FROM tbDistt d WHERE d.NUMERO = h.NUMERO AND "
                         "starts_with(lower(CAST(d.CODICE AS text)), lower($2))) AS CODSCH, %1 "
                         "FROM unnest(CAST($1 AS integer[])) WITH ORDINALITY AS l(n, o) "
                         "JOIN LATERAL (SELECT * FROM tbDist t WHERE t.NUMERO = l.n ORDER BY t.SQZ LIMIT 1) h ON true ORDER BY l.o")
              .arg(cols.join(QStringLiteral(", "))),
          {db::ArrayText(numeri), filtro.trimmed()}};
}

QString TabellaStampaDist(const ContestoDitta& ditta) {
  return db::SafeName(ditta.nomeCatalogo(Db::Ditte) + QStringLiteral(".tbStampDist"));
}

EsitoEsplosione Espldist(db::Connection& cn, const ContestoDitta& ditta, const OpzioniEsplosione& in, const TestiEsplosione& testi) {
  Esplosione e(ditta, in, testi);
  Sezione sect(QStringLiteral("Sect. Espldist() - Opening db(s) ..."), e.esito.errore);
  sect.run([&] {
    const int profondita = std::clamp(in.profondita, 1, 4);
    OpzioniEsplosione opz = in;
    opz.profondita = profondita;
    // Read before the batch because its ORD and CODSCH shape the statements that follow. With no
    // head the explosion still runs, without phases or fixed cost.
    const db::Result testa =
        cn.execute(QStringLiteral("SELECT CODICE, COALESCE(CODSCH, 0), COALESCE(ORD, 0), CAST(COALESCE(COSTFISS, 0) AS numeric) FROM tbDist "
                                  "WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1"),
                   {in.numero});
    const bool ordTesta = testa.rows() > 0 && testa.value(0, 2).toInt() != 0;
    const qlonglong codsch = testa.rows() > 0 ? testa.value(0, 1).toLongLong() : 0;
    // The top head's choice orders the lines of all the bills reached, not only its own.
    const QString ordine = OrdineRighe(ordTesta, ditta.CnfOrdCD);
    // A plain average over the layers that still have uncommitted stock, not weighted by quantity:
    // layers at 10 and 14 give 12 whatever they hold. Warehouse 3 reads tbSituaz3, while 0 and 1
    // read tbSituaz. For the other price choices an empty set with the same columns keeps the main
    // statement in one shape.
    const QString strati =
        in.prezzo == 1 ? QStringLiteral("SELECT s.NUMERO, round(avg(CAST(COALESCE(s.VALUTA, 1) AS numeric) * CAST(COALESCE(s.PREZZ_ACQU, 0) AS numeric)), $3) AS m "
                                        "FROM %1 s WHERE s.NUMERO IN (SELECT NUMERO1 FROM l) AND (COALESCE(s.QUANTITA, 0) - COALESCE(s.IMPEGNATO, 0)) > 0 "
                                        "GROUP BY s.NUMERO")
                             .arg(db::SafeName(QStringLiteral("tbSituaz") + (in.deposito <= 1 ? QString() : QString::number(in.deposito))))
                       : QStringLiteral("SELECT 0 AS NUMERO, CAST(NULL AS numeric) AS m WHERE false");
    sect.step(QStringLiteral("Sect. Espldist() - Items loop ..."));
    // The bills reachable to the depth, each chain keeping its path: a bill met again
    // in its own chain is not followed. Their lines, then per table what they name:
    // articles, heads, the labour of the heads' work sheets, the layers' averages.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE b(n, lvl, path) AS (SELECT CAST($1 AS integer), 1, ARRAY[CAST($1 AS integer)] "
        "UNION ALL SELECT d.NUMERO1, b.lvl + 1, b.path || d.NUMERO1 FROM b JOIN tbDistt d ON d.NUMERO = b.n "
        "WHERE COALESCE(d.DIST, 0) <> 0 AND b.lvl < $2 AND d.NUMERO1 <> ALL(b.path)), "
        "l AS MATERIALIZED (SELECT d.* FROM tbDistt d WHERE d.NUMERO IN (SELECT n FROM b)), "
        "h AS (SELECT DISTINCT ON (t.NUMERO) t.NUMERO, t.CODICE, t.PREZZ_VEN1, t.COSTFISS, t.CODSCH FROM tbDist t "
        "WHERE t.NUMERO IN (SELECT NUMERO1 FROM l WHERE NUMERO1 <> 0) ORDER BY t.NUMERO, t.SQZ), "
        "w AS (SELECT f.CODICE, round(SUM((CAST(COALESCE(f.QUANT_CC, 0) AS numeric) + CAST(COALESCE(f.QUANT_SETUP, 0) AS numeric)) "
        "* CAST(COALESCE(f.COSTUNIT_CC, 0) AS numeric)), $3) AS lav, min(x.DATAI) AS datai, min(x.DATAF) AS dataf "
        "FROM tbFass f JOIN tbFas x ON x.CODICE = f.CODICE WHERE f.CODICE IN (SELECT CODSCH FROM h WHERE COALESCE(CODSCH, 0) <> 0) GROUP BY f.CODICE), "
        "m AS (%1) "
        "SELECT * FROM (SELECT d.NUMERO, d.SQZ, d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, CAST(d.QUANTITA AS numeric) AS Q, "
        "COALESCE(d.DIST, 0) AS DIST, d.DATA1, d.DATA2, d.ORD, a.NUMERO IS NOT NULL AS ART, CAST(a.PREZZ_VEN1 AS numeric) AS PV, a.REVV, "
        "a.CODSPARE, h.NUMERO IS NOT NULL AS TESTA, CAST(COALESCE(h.PREZZ_VEN1, 0) AS numeric) AS HPV, "
        "CAST(COALESCE(h.COSTFISS, 0) AS numeric) AS HCF, COALESCE(h.CODSCH, 0) AS HCS, w.lav, w.datai, w.dataf, m.m AS MEDIA, "
        "h.CODICE AS HCOD "
        "FROM l d LEFT JOIN tbArticoli a ON a.NUMERO = d.NUMERO1 LEFT JOIN h ON h.NUMERO = d.NUMERO1 AND d.NUMERO1 <> 0 "
        "LEFT JOIN w ON w.CODICE = h.CODSCH AND COALESCE(h.CODSCH, 0) <> 0 LEFT JOIN m ON m.NUMERO = d.NUMERO1) y "
        "ORDER BY NUMERO, %2").arg(strati, ordine);
    // Prepared once for the connection: planning the tree's statement outweighs its reads.
    db::ReusedStatements reuse(cn);
    db::Batch batch(cn);
    batch.add(sql, {in.numero, profondita, ditta.CnfNumDecD});
    // With no work sheet codsch is 0; whatever this returns is then ignored, as chiusura is told
    // there are no phases.
    batch.add(QStringLiteral("SELECT CODICE_CC, DESCRIZ_CC, UNITA_MIS1, CAST(QUANT_CC AS numeric), CAST(COSTUNIT_CC AS numeric) FROM tbFass "
                             "WHERE CODICE = $1 ORDER BY ") + OrdineFasi(ordTesta),
              {codsch});
    std::vector<db::Result> r = batch.run();
    const db::Result& l = r[0];
    if (testa.rows() > 0) e.codici[in.numero] = testa.text(0, 0).trimmed();
    // The indexes below follow the outer SELECT of the statement. Column 10, ORD, is not read
    // here; it is selected so that the final ORDER BY can use it.
    for (int i = 0; i < l.rows(); ++i) {
      Linea x;
      x.sqz = l.value(i, 1).toLongLong();
      x.senzaNumero = l.isNull(i, 2) || l.value(i, 2).toLongLong() == 0;
      x.numero1 = l.value(i, 2).toLongLong();
      x.codice = l.text(i, 3);
      x.descrizion = l.text(i, 4);
      x.unita = l.text(i, 5);
      x.quantita = dec(l, i, 6);
      x.dist = l.value(i, 7).toInt() != 0;
      x.data1 = l.text(i, 8);
      x.data2 = l.text(i, 9);
      x.articolo = l.value(i, 11).toBool();
      x.prezzo = dec(l, i, 12);
      x.revv = l.text(i, 13);
      x.codspare = l.text(i, 14);
      x.testa = l.value(i, 15).toBool();
      x.testaPrezzo = dec(l, i, 16);
      x.testaFisso = dec(l, i, 17);
      x.codsch = l.value(i, 18).toLongLong();
      x.conLavoro = !l.isNull(i, 19);
      x.lavoro = dec(l, i, 19);
      x.datai = l.text(i, 20);
      x.dataf = l.text(i, 21);
      x.conMedia = !l.isNull(i, 22);
      x.media = dec(l, i, 22);
      if (x.testa) e.codici[x.numero1] = l.text(i, 23).trimmed();
      // The statement sorts by bill and then by line order, so appending keeps each bill's lines
      // in sequence.
      e.righe[l.value(i, 0).toLongLong()].append(x);
    }
    // Leaves before anything is deleted: for a bill with no lines the user's rows of an earlier
    // run stay in the table.
    if (e.righe.value(in.numero).isEmpty()) return 0;
    // When the walk stops on 460 the closing rows are left out, but the rows gathered so far are
    // still written, along with the refusal and the code that caused it.
    const bool completa = e.livello1(in.numero);
    if (completa) {
      sect.step(QStringLiteral("Sect. Espldist() - Tasks loop ..."));
      e.chiusura(codsch != 0, r[1], testa.rows() > 0 ? dec(testa, 0, 3) : Denaro());
    }
    sect.step(QStringLiteral("Sect. Espldist() - Data entry ..."));
    // Opened only now, so the transaction spans just the deletion and the copy, not the reading
    // and the walk.
    db::Transaction tx(cn);
    e.esito.righe = scrivi(cn, ditta, e.out);
    tx.commit();
    return 0;
  });
  return e.esito;
}

EsitoImplosione Impldist(db::Connection& cn, const ContestoDitta& ditta, const OpzioniImplosione& in) {
  EsitoImplosione out;
  Sezione sect(QStringLiteral("Sect. Impldist()"), out.errore);
  sect.run([&] {
    const QString codice = in.codice.trimmed();
    const int profondita = std::clamp(in.profondita, 1, 4);
    // The article, and the chain above it in one statement: each step the first line
    // (by SQZ) naming the current code, its bill's head; a bill already in the chain
    // ends it.
    db::Batch b(cn);
    b.add(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, UNITA_MIS1 FROM tbArticoli WHERE CODICE = $1 ORDER BY NUMERO LIMIT 1"), {codice});
    // The chain has two alternative starts: the bill distintaScheda when it is not 0, otherwise
    // the first line naming the code. From there each step follows a single line, so the result is
    // one path upwards and not all the uses. The path begins with the article's own number, so a
    // chain that returns to the article is a cycle too.
    b.add(QStringLiteral(
              "WITH RECURSIVE x AS (SELECT COALESCE((SELECT NUMERO FROM tbArticoli WHERE CODICE = CAST($1 AS citext) ORDER BY NUMERO LIMIT 1), 0) AS n), "
              "c(k, numero, codice, descrizion, unita, path, ciclo) AS ("
              "SELECT 1, h.NUMERO, RTrim(h.CODICE), h.DESCRIZION, CAST($4 AS text), ARRAY[x.n, h.NUMERO], h.NUMERO = x.n "
              "FROM (SELECT * FROM tbDist WHERE $3 <> 0 AND NUMERO = $3 ORDER BY SQZ LIMIT 1) h CROSS JOIN x "
              "UNION ALL SELECT 1, h.NUMERO, RTrim(h.CODICE), h.DESCRIZION, CAST(h.UNITA_MIS1 AS text), ARRAY[x.n, h.NUMERO], h.NUMERO = x.n "
              "FROM (SELECT NUMERO FROM tbDistt WHERE $3 = 0 AND RTrim(CODICE) = CAST($1 AS citext) ORDER BY SQZ LIMIT 1) u "
              "JOIN LATERAL (SELECT * FROM tbDist t WHERE t.NUMERO = u.NUMERO ORDER BY t.SQZ LIMIT 1) h ON true CROSS JOIN x "
              "UNION ALL SELECT c.k + 1, h.NUMERO, RTrim(h.CODICE), h.DESCRIZION, CAST(h.UNITA_MIS1 AS text), c.path || h.NUMERO, "
              "h.NUMERO = ANY(c.path) FROM c "
              "JOIN LATERAL (SELECT NUMERO FROM tbDistt WHERE RTrim(CODICE) = CAST(c.codice AS citext) ORDER BY SQZ LIMIT 1) u ON true "
              "JOIN LATERAL (SELECT * FROM tbDist t WHERE t.NUMERO = u.NUMERO ORDER BY t.SQZ LIMIT 1) h ON true "
              "WHERE c.k < $2 AND NOT c.ciclo) "
              "SELECT k, numero, codice, descrizion, unita, ciclo, "
              "(SELECT string_agg(RTrim(CAST(t.CODICE AS text)), ' > ' ORDER BY o) FROM unnest(path) WITH ORDINALITY p(n, o) "
              "JOIN LATERAL (SELECT CODICE FROM tbDist WHERE NUMERO = p.n ORDER BY SQZ LIMIT 1) t ON true) "
              "FROM c ORDER BY k"),
          {codice, profondita - 1, in.distintaScheda, ditta.CnfUmArt});
    std::vector<db::Result> r = b.run();
    // An article not found is refused before the write, so the user's earlier rows stay.
    if (r[0].rows() == 0) {
      out.rifiuto = 460;
      out.codice = codice;
      return 0;
    }
    QVector<RigaStampa> righe;
    RigaStampa a;
    a.livello = QStringLiteral("0");
    a.numero = r[0].value(0, 0);
    a.codice = QStringLiteral("  ") + r[0].text(0, 1).trimmed();
    a.descrizion = r[0].text(0, 2);
    a.unita = r[0].text(0, 3);
    righe.append(a);
    const db::Result& c = r[1];
    QVector<RigaStampa> sopra;
    // The statement's starting row does not test the depth and may come back even when no level
    // above was asked for; this check leaves it out.
    if (profondita > 1)
      for (int i = 0; i < c.rows(); ++i) {
        // The row that closes a cycle is the last one the statement gives. Its chain of codes is
        // reported and the repeated bill is not listed again.
        if (c.value(i, 5).toBool()) {
          out.cicli << c.text(i, 6);
          break;
        }
        RigaStampa x;
        x.numero = c.value(i, 1);
        x.codice = c.text(i, 2);
        x.descrizion = c.text(i, 3);
        x.unita = c.text(i, 4);
        sopra.append(x);
      }
    const int m = int(sopra.size());
    for (int k = 0; k < m; ++k) {
      // The stars count down towards the top. With three bills above the article, the nearest
      // reads "***A", the next "**B" and the topmost "*C", so the length of the chain has to be
      // known first.
      sopra[k].codice = QString(m - k, QLatin1Char('*')) + sopra[k].codice.trimmed();
      righe.append(sopra[k]);
    }
    db::Transaction tx(cn);
    out.righe = scrivi(cn, ditta, righe);
    tx.commit();
    return 0;
  });
  return out;
}

// Values the current bills whose article has stock, at today's prices, and lays the result out as
// cells by page, row and column. `anni` serves only the company's heading, `cn` the bills. Message
// 145 and no cells when no bill qualifies.
EsitoInventario StampInvent(db::Connection& cn, db::Connection& anni, const ContestoDitta& ditta, const TestiInventario& testi) {
  EsitoInventario out;
  Sezione sect(QStringLiteral("Sect. StampInvent() - Opening databases ..."), out.errore);
  sect.run([&] {
    ImpaginazioneInventario testa;
    const db::Result conf = anni.execute(QStringLiteral("SELECT NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA FROM tbConf LIMIT 1"));
    if (conf.rows() > 0) {
      testa.ditta = conf.text(0, 0);
      testa.indirizzo = conf.text(0, 1).trimmed() + QStringLiteral("  ") + conf.text(0, 2).trimmed() + QLatin1Char(' ') + conf.text(0, 3).trimmed() +
                        QLatin1Char(' ') + conf.text(0, 4).trimmed() + QStringLiteral("  ") + testi.piva + QLatin1Char(' ') + conf.text(0, 5).trimmed();
    }
    // Only open lines count for materials, and a line whose article is gone adds nothing, since
    // SUM skips Null. Heads with NUMERO 0, closed heads and those without a positive quantity in
    // tbArt are left out. Both sums are for one piece.
    const db::Result r = cn.execute(QStringLiteral(
        "SELECT RTrim(h.CODICE), h.DESCRIZION, h.UNITA_MIS1, CAST(t.QUANTITA AS numeric), COALESCE(m.totmat, 0), COALESCE(l.totlav, 0) "
        "FROM tbDist h JOIN tbArt t ON t.NUMERO = h.NUMERO "
        "LEFT JOIN LATERAL (SELECT SUM(CAST(d.QUANTITA AS numeric) * CAST(x.PREZZ_VEN1 AS numeric)) AS totmat FROM tbDistt d "
        "LEFT JOIN tbArticoli x ON x.NUMERO = d.NUMERO1 WHERE d.NUMERO = h.NUMERO AND (d.DATA2 IS NULL OR RTrim(d.DATA2) = '')) m ON true "
        "LEFT JOIN LATERAL (SELECT SUM(CAST(f.COSTUNIT_CC AS numeric) * (CAST(f.QUANT_CC AS numeric) + CAST(f.QUANT_SETUP AS numeric))) AS totlav "
        "FROM tbFass f WHERE f.CODICE = h.CODSCH) l ON COALESCE(h.CODSCH, 0) > 0 "
        "WHERE h.NUMERO <> 0 AND t.QUANTITA > 0 AND (h.DATAF IS NULL OR RTrim(h.DATAF) = '') ORDER BY h.CODICE, h.SQZ"));
    if (r.rows() == 0) {
      out.rifiuto = 145;
      return 0;
    }
    sect.step(QStringLiteral("Sect. StampInvent() - Printing configuration ..."));
    const auto cella = [&](int pagina, int riga, int colonna, const QVariant& v, const QString& formato = QString(), const QVariant& dec = QVariant()) {
      out.celle.append(CellaInventario{pagina, riga, colonna, v, formato, dec});
    };
    // Starting column of a text centred on column 65: 20 characters start at 55, and 21 at 54, as
    // the half is rounded up.
    const auto centro = [](const QString& t) { return 65 - int(std::lround(t.size() / 2.0)); };
    const QString regola(132, QChar(0x2014));
    const QString data = Format(ditta.DataLav, QStringLiteral("0#-##-##"));
    // Fills rows 0 to 8 of a page, which is why the bills start at row 9 on each page.
    const auto intestazione = [&](int pagina) {
      cella(pagina, 0, 0, QString());
      const QString nome = testa.ditta.trimmed();
      cella(pagina, 1, centro(nome), nome);
      cella(pagina, 2, centro(testa.indirizzo), testa.indirizzo);
      const QString titolo = testi.titolo + QStringLiteral(" (") + testi.distinte + QLatin1Char(')');
      cella(pagina, 3, centro(titolo), titolo);
      cella(pagina, 3, 111, testi.pagina + QLatin1Char(' ') + QString::number(pagina));
      cella(pagina, 5, 111, testi.data + QStringLiteral("  ") + data);
      cella(pagina, 6, 0, regola);
      cella(pagina, 7, 1, testi.colonne);
      cella(pagina, 8, 0, regola);
    };
    Denaro totMat, totLav;
    int pagina = 1, riga = 9;
    intestazione(pagina);
    for (int i = 0; i < r.rows(); ++i) {
      // Rows 9 to 57 hold 49 bills. The test comes before a bill is written, so the 50th opens
      // page 2 and exactly 49 leave no empty page behind. The rule and the totals may still fall
      // on rows 58 and 59.
      if (riga > 57) {
        ++pagina;
        riga = 9;
        intestazione(pagina);
      }
      sect.step(QStringLiteral("Sect. StampInvent() - BOM Processing (") + r.text(i, 0) + QStringLiteral(") ..."));
      const Denaro q = dec(r, i, 3);
      // The cost of one piece times the stock: 4 pieces with materials 12.50 and labour 3 give 50
      // and 12, and 62 in the last column.
      const Denaro mat = dec(r, i, 4).per(Fattore::DaTesto(q.testo()));
      const Denaro lav = dec(r, i, 5).per(Fattore::DaTesto(q.testo()));
      cella(pagina, riga, 1, r.text(i, 0));
      cella(pagina, riga, 17, r.text(i, 1).left(30));
      if (!r.isNull(i, 2)) cella(pagina, riga, 49, r.text(i, 2));
      cella(pagina, riga, 55, q.comeDouble(), QStringLiteral("FMax"), ditta.NumDec);
      cella(pagina, riga, 80, mat.comeDouble(), QStringLiteral("FMax"), ditta.CnfNumDecD);
      cella(pagina, riga, 97, lav.comeDouble(), QStringLiteral("FMax"), ditta.CnfNumDecD);
      cella(pagina, riga, 114, (mat + lav).comeDouble(), QStringLiteral("FMax"), ditta.CnfNumDecD);
      totMat += mat;
      totLav += lav;
      ++riga;
    }
    // After the loop `riga` is the first free row, so the rule and the totals follow the last bill
    // on the same page.
    cella(pagina, riga, 0, regola);
    cella(pagina, riga + 1, 80, totMat.comeDouble(), QStringLiteral("FMax"), ditta.NumDec);
    cella(pagina, riga + 1, 97, totLav.comeDouble(), QStringLiteral("FMax"), ditta.NumDec);
    cella(pagina, riga + 1, 114, (totMat + totLav).comeDouble(), QStringLiteral("FMax"), ditta.NumDec);
    out.pagine = pagina;
    sect.step(QStringLiteral("Sect. StampInvent() - End operations ..."));
    return 0;
  });
  return out;
}

}  // namespace distinte
