// The costing of bills of materials (DistBaseCalc, its multi-level run and the
// editor's "Calcola"): exact decimals throughout, rounded half away from zero where
// prices round; one transaction a run, the record locks of what it writes first.
#include <QDate>
#include <QSet>
#include <cstdio>
#include <optional>

#include "core/engine/MdLock.h"
#include "documents/engine/MdCalcDoc.h"
#include "engineering/engine/MdDistinte.h"
#include "engineering/engine/MdStdImpProd.h"
#include "lookup/engine/MdLogProcesso.h"
#include "platform/db/Transaction.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdStrati.h"

using namespace morvo;

namespace costo {

namespace {

// Counts the entries below the top bill. DistBaseCalcLiv0 fetches at most two rows more than this
// (200): the top bill and 199 entries are enough to tell that the limit is passed, without reading
// a larger tree to its end.
constexpr int kMassimoVoci = 198;
// The one file number under which Calcc opens, prints and closes its process log; the three uses
// must agree.
constexpr int kFileLog = 1;
// Beyond this many rows the record locks are checked, not taken.
constexpr int kMassimoBlocchi = 1000;

// Reads the decimal text, so no binary floating value comes between the server and the sum. A Null
// comes back as the default amount, which adds nothing; where Null and 0 differ in meaning (a
// quantity, a price) Calcola tests isNull before calling this.
Denaro dec(const db::Result& r, int i, int c) { return r.isNull(i, c) ? Denaro() : Denaro::DaTesto(r.text(i, c)); }
Fattore fat(const Denaro& d) { return Fattore::DaTesto(d.testo()); }
bool vuoto(const QString& s) { return s.trimmed().isEmpty(); }

// An empty text and one that is no valid date both give an empty string, which `periodo` turns
// into a Null parameter, and a Null bound excludes no line.
QString isoDi(const ContestoDitta& ditta, const QString& testo) {
  if (vuoto(testo)) return QString();
  const QDate d = mg::DataDiTesto(testo.trimmed(), ditta.FmtData);
  return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Works on a copy that the caller assigns back over its own result, so the components already
// noted in `mancanti` survive the stop. A stop is a message number and leaves `errore` as it was.
EsitoCosto ferma(EsitoCosto out, int messaggio, const QString& codice, const QString& dettaglio = QString()) {
  out.rifiuto = messaggio;
  out.codice = codice;
  out.dettaglio = dettaglio;
  return out;
}

}  // namespace

// The tables are taken in a fixed order: articles, heads, work sheets, phases. Keep that order, so
// that two runs wanting the same rows ask for them in the same sequence.
void BloccaCosto(db::Connection& cn, const ContestoDitta& ditta, const QStringList& codici, bool fogli, bool fasi) {
  if (codici.isEmpty()) return;
  const QString cat = cn.DefaultDatabase();
  const QString art = ditta.nomeCatalogo(Db::Articoli);
  const QString ids = db::ArrayText(codici);
  const QString teste = QStringLiteral("NUMERO <> 0 AND CODICE = ANY(CAST($1 AS citext[]))");
  // Work sheets are reached through the heads' CODSCH, and only positive ones count: a bill
  // without a work sheet adds no row here. Scrivi dates a sheet under the same condition.
  const QString schede = QStringLiteral("CODICE IN (SELECT CODSCH FROM tbDist WHERE NUMERO <> 0 AND CODSCH > 0 AND CODICE = ANY(CAST($1 AS citext[])))");
  // The limit is on the codes given, not on the rows found: 1000 codes are still locked, 1001 are
  // checked. For such a long list AltreBloccate is asked once, and when it answers false even the
  // checks of the tables are skipped.
  const bool molti = codici.size() > kMassimoBlocchi;
  const bool altri = !molti || AltreBloccate(cn);
  const auto blocca = [&](const QString& catalogo, const QString& tabella, const QString& chiave, const QString& where) {
    if (molti) {
      if (altri) VerificaBloccate(cn, catalogo, tabella, {chiave}, where, {ids});
    } else {
      BloccaRighe(cn, catalogo, tabella, {chiave}, where, {ids});
    }
  };
  blocca(art, QStringLiteral("tbArticoli"), QStringLiteral("NUMERO"), QStringLiteral("CODICE = ANY(CAST($1 AS citext[]))"));
  blocca(cat, QStringLiteral("tbDist"), QStringLiteral("SQZ"), teste);
  if (fogli) blocca(cat, QStringLiteral("tbFas"), QStringLiteral("CODICE"), schede);
  if (fasi) blocca(cat, QStringLiteral("tbFass"), QStringLiteral("SQZ"), schede);
}

namespace {

// The reads of one bill's costing, as rows of results a run may share among its bills:
// the product article, the head, the valid lines (in SQZ order) and the phases' sums;
// a row of -1 is none.
struct Letture {
  // The pointers own nothing: the results they point to must stay alive and unmoved until Calcola
  // returns. The lines are the half-open range from `da` to `a`, so equal values mean a bill
  // without lines, which is still costed with its fixed cost and labour.
  const db::Result* articolo = nullptr;
  int rigaArticolo = -1;
  const db::Result* testa = nullptr;
  int rigaTesta = -1;
  const db::Result* righe = nullptr;
  int da = 0, a = 0;
  const db::Result* fasi = nullptr;
  int rigaFasi = -1;
};

// An article the run has priced, as the server would give its values back: written
// as float8 and read as numeric, which keeps 15 significant digits.
struct Riletto {
  Denaro prezzo, netto, tara;
};
// Repeats in memory the rounding that a write and a new read would cause, so that a parent costed
// in the same run gets the figure it would get in a later one. For instance 12.3456789012345678
// becomes 12.3456789012346.
Denaro rilettoDaFloat(const Denaro& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", d.testo().toDouble());
  return Denaro::DaTesto(QString::fromLatin1(buf));
}

// What the costing of one bill writes.
struct Scrittura {
  // Amounts travel as decimal texts and become float8 only in the UPDATE statements. `sqzTesta`
  // names the exact head row that was read, so the write cannot fall on another head with the same
  // code.
  qlonglong prodotto = 0, sqzTesta = 0, codsch = 0;
  QString prezzo, netto, tara, lordo, materiale, lavoro, ore;
  bool calcolaLordo = false, scriviTesta = true, datau = false;
};

// The statements that read one bill (the head found by `testa`, a statement giving its
// SQZ, or by the run's table of codes when `testa` is empty); the columns are those
// `Calcola` reads.
QString sqlArticolo() {
  // Calcola reads these columns by position, 0 to 2, and Calcc appends the bill's ordinal as
  // column 3. A column added here moves that ordinal, and the index given to righeDi must follow.
  return QStringLiteral("NUMERO, COALESCE(UNITA_MISP, ''), COALESCE(ESCLCALCPES, 0)");
}
QString sqlTesta() {
  // Columns 0 to 4, the ordinal of Calcc being column 5. The fixed cost counts as 0 when Null, but
  // the stored price stays Null, because the tolerance test must tell a head never priced from one
  // priced at 0.
  return QStringLiteral("SQZ, NUMERO, COALESCE(CODSCH, 0), CAST(COALESCE(COSTFISS, 0) AS numeric), CAST(PREZZ_VEN1 AS numeric)");
}
QString sqlRighe(const OpzioniCosto& o) {
  // The layer price is a plain average over the layers with free stock, not weighted by quantity:
  // 10 free pieces at 2.00 and 1 at 3.00 give 2.50. Without such a layer it is Null and Calcola
  // falls back on the selling price. The other branch also names $2, so both forms of the
  // statement take the same parameters.
  const QString strati =
      o.tipoPrezzo == 1 ? QStringLiteral("(SELECT round(avg(CAST(COALESCE(s.VALUTA, 1) AS numeric) * CAST(s.PREZZ_ACQU AS numeric)), $2) "
                                         "FROM %1 s WHERE s.NUMERO = d.NUMERO1 AND (COALESCE(s.QUANTITA, 0) - COALESCE(s.IMPEGNATO, 0)) > 0)")
                              .arg(db::SafeName(QStringLiteral("tbSituaz") + o.deposito.trimmed()))
                        : QStringLiteral("round(CAST(NULL AS numeric), $2)");
  // The waste and the measures only when the run uses them: each numeric conversion
  // of thousands of lines costs the server more than the read of the line.
  const QString scarto = o.scarto ? QStringLiteral("CAST(d.QUANTITA_SCARTO AS numeric)") : QStringLiteral("NULL");
  // The unused measures are still selected, as Nulls, so the columns after them keep their
  // positions whatever the options.
  const QString misure = o.misure ? QStringLiteral("CAST(d.AA AS numeric), CAST(d.BB AS numeric), CAST(d.CC AS numeric), CAST(d.PESOLORDO AS numeric)")
                                  : QStringLiteral("NULL, NULL, NULL, NULL");
  // Columns by position: 0 code, 1 quantity, 2 waste, 3 to 6 measures, 7 whether the article
  // exists, 8 selling price, 9 weight unit, 10 net weight, 11 tare, 12 layer price, 13 article
  // number; Calcc adds the ordinal as 14. The placeholders are filled by number, not by place: %1,
  // the layer price, stands near the end.
  return QStringLiteral(
             "RTrim(d.CODICE), CAST(d.QUANTITA AS numeric), %2, %3, a.NUMERO IS NOT NULL, "
             "CAST(a.PREZZ_VEN1 AS numeric), COALESCE(a.UNITA_MISP, ''), CAST(a.PESONETTO AS numeric), CAST(a.TARA AS numeric), %1, a.NUMERO")
      .arg(strati, scarto, misure);
}
// The component is the article of the line's code (codes are unique): found through
// the line's article number when that article still has the code, a key read instead
// of a search of the codes' index; through the code otherwise.
QString sqlRigheDa(const ContestoDitta& ditta) {
  // Needs a source named `h` with NUMERO before it and ends inside a WHERE, so callers go on with
  // AND or ORDER BY. The outer join keeps lines without an article, to be reported as missing, and
  // LIMIT 1 stops a line from counting twice when both branches find it. A line is kept when its
  // validity touches the period: for January to March, one starting in February stays and one
  // ended in December goes. Dates that cannot be read exclude nothing.
  return QStringLiteral(
             "JOIN tbDistt d ON d.NUMERO = h.NUMERO "
             "LEFT JOIN LATERAL (SELECT x.NUMERO, x.PREZZ_VEN1, x.UNITA_MISP, x.PESONETTO, x.TARA FROM tbArticoli x "
             "WHERE x.NUMERO = d.NUMERO1 AND x.CODICE = CAST(RTrim(d.CODICE) AS citext) UNION ALL "
             "SELECT x.NUMERO, x.PREZZ_VEN1, x.UNITA_MISP, x.PESONETTO, x.TARA FROM tbArticoli x "
             "WHERE x.CODICE = CAST(RTrim(d.CODICE) AS citext) LIMIT 1) a ON true "
             "WHERE (NOT $3 OR ((d.DATA1 IS NULL OR RTrim(d.DATA1) = '' OR COALESCE(morvo.data_iso(d.DATA1, %1) <= CAST($4 AS date), true)) "
             "AND (CAST($5 AS date) IS NULL OR d.DATA2 IS NULL OR RTrim(d.DATA2) = '' OR COALESCE(morvo.data_iso(d.DATA2, %1) >= CAST($5 AS date), true)))) ")
      .arg(QString::number(ditta.StileData));
}
QString sqlFasi() {
  // Four values: the number of incomplete phases, the hours, the labour cost and the centre to
  // name when one is incomplete. The setup is charged at the centre's rate: 2 hours and 0.5 of
  // setup at 30 make 75. Without GROUP BY this gives one row even when there are no phases; with
  // the grouping of Calcc a bill without phases has no row.
  return QStringLiteral("count(*) FILTER (WHERE QUANT_CC IS NULL OR COSTUNIT_CC IS NULL), "
                        "SUM(CAST(COALESCE(QUANT_SETUP, 0) AS numeric) + CAST(QUANT_CC AS numeric)), "
                        "SUM((CAST(QUANT_CC AS numeric) + CAST(COALESCE(QUANT_SETUP, 0) AS numeric)) * CAST(COSTUNIT_CC AS numeric)), "
                        "min(RTrim(CODICE_CC::text)) FILTER (WHERE QUANT_CC IS NULL OR COSTUNIT_CC IS NULL)");
}

// The period's parameters of the lines' statement ($3 to $5).
struct Periodo {
  // With `filtro` false the lines' statement keeps all lines and ignores both dates.
  bool filtro = false;
  QVariant rif, inizio;
};
Periodo periodo(const ContestoDitta& ditta, const OpzioniCosto& o) {
  const bool lancio = o.modo == 1 || o.modo == 2;
  // When only a start is given, the working date stands in for the end. Launches filter even with
  // no bound at all, and then against the working date alone.
  const QString rif = !vuoto(o.fine) ? isoDi(ditta, o.fine) : isoDi(ditta, ditta.DataLav);
  const QString inizio = isoDi(ditta, o.inizio);
  return {lancio || !vuoto(o.inizio) || !vuoto(o.fine), rif.isEmpty() ? QVariant() : QVariant(rif),
          inizio.isEmpty() ? QVariant() : QVariant(inizio)};
}

// The costing of one bill from its reads: the result, and what it writes in `w`. The
// articles the run priced before (`rilette`, by number) count at their new values.
// 0 when costed, 1 on a stop (out's message), -1 on an error (out's error).
int Calcola(const ContestoDitta& ditta, const OpzioniCosto& o, const QString& codice, const Letture& x,
            const QHash<qlonglong, Riletto>* rilette, Sezione& sect, EsitoCosto& out, Scrittura& w) {
  const int d = ditta.CnfNumDecD;
  const bool lancio = o.modo == 1 || o.modo == 2;
  const bool datau = o.modo == 1 || o.modo == 2 || o.modo == 5;
  // A refusal leaves the lambda with 0, like a success, because nothing was thrown; this flag is
  // what tells the two apart after the run. A result other than 0 from `sect.run` means an error
  // already stored in `out`.
  bool fermo = false;
  const int esito = sect.run([&] {
    // The article is checked before the head, so a code that has neither is reported as 463 and
    // not as 253.
    if (x.rigaArticolo < 0) {
      out = ferma(out, 463, codice);
      fermo = true;
      return 0;
    }
    if (x.rigaTesta < 0) {
      out = ferma(out, 253, codice);
      fermo = true;
      return 0;
    }
    const db::Result& ra = *x.articolo;
    const int ia = x.rigaArticolo;
    const qlonglong prodotto = ra.value(ia, 0).toLongLong();
    const QString unitaPeso = ra.text(ia, 1).trimmed();
    // A non-zero ESCLCALCPES keeps the article's gross weight as it is; otherwise it is written as
    // net plus tare.
    const bool calcolaLordo = ra.value(ia, 2).toInt() == 0;
    const db::Result& rt = *x.testa;
    const int it = x.rigaTesta;
    const qlonglong sqzTesta = rt.value(it, 0).toLongLong();
    const qlonglong codsch = rt.value(it, 2).toLongLong();
    const Denaro fisso = dec(rt, it, 3);
    const bool prezzoTesta = !rt.isNull(it, 4);
    const Denaro pTesta = dec(rt, it, 4);

    Denaro materiale, netto, tara;
    const db::Result& l = *x.righe;
    for (int i = x.da; i < x.a; ++i) {
      const QString c = l.text(i, 0);
      // Moves the error trail to the component at hand, so a failure further down the loop names
      // the line that caused it.
      sect.step(QStringLiteral("Sect. DistBaseCalc() - Items BOM ... (") + c + QLatin1Char(')'));
      // A line without an article does not stop the costing: it is noted and left out of the
      // material and of the weights. The test comes before the one on the quantity, so an empty
      // quantity on such a line raises no refusal.
      if (!l.value(i, 7).toBool()) {
        out.mancanti << c;
        continue;
      }
      // Points into the run's table, which Calcc changes only after this costing has returned;
      // inserting into it during the loop could leave the pointer dangling.
      const Riletto* nuovo = nullptr;
      if (rilette && !rilette->isEmpty()) {
        const auto f = rilette->constFind(l.value(i, 13).toLongLong());
        if (f != rilette->constEnd()) nuovo = &*f;
      }
      // An empty quantity is refused rather than taken as 0, which would quietly make the bill
      // cheaper. An empty waste is refused only when the waste is to be subtracted.
      if (l.isNull(i, 1) || (o.scarto && l.isNull(i, 2))) {
        out = ferma(out, 9252, codice, c);
        fermo = true;
        return 0;
      }
      Denaro q = dec(l, i, 1);
      if (o.scarto) q -= dec(l, i, 2);
      // The waste comes off before the measures multiply. With quantity 10, waste 1, AA 2, BB 0.5,
      // CC 0 and no gross weight the result is 9 x 2 x 0.5 = 9: measures that are 0 or Null are
      // passed over and do not cancel the line.
      if (o.misure)
        for (int k = 3; k <= 6; ++k)
          if (!l.isNull(i, k) && !dec(l, i, k).zero()) q = q.per(fat(dec(l, i, k)));
      Denaro prezzo;
      // Order of choice: the stock-layer price when asked for and found, then the price this run
      // has just given the component, then the stored one. An empty stored price stops the bill
      // only when neither of the first two is there.
      if (o.tipoPrezzo == 1 && !l.isNull(i, 12)) {
        prezzo = dec(l, i, 12);
      } else {
        if (!nuovo && l.isNull(i, 8)) {
          out = ferma(out, 9252, codice, c);
          fermo = true;
          return 0;
        }
        // The unit price is rounded before it is multiplied, so the line agrees with the price as
        // shown: with 2 decimals, 0.125 for 100 pieces counts 0.13 x 100 = 13 and not 12.50.
        prezzo = (nuovo ? nuovo->prezzo : dec(l, i, 8)).arrotondato(d);
      }
      materiale += prezzo.per(fat(q));
      const double f = FattorePeso(ditta, unitaPeso, l.text(i, 9).trimmed());
      // Seventeen significant digits carry a double through text without changing its value.
      const Fattore conv = Fattore::DaTesto(QString::number(f, 'g', 17));
      // The article rows were read before the run priced anything, so for a sub-assembly costed
      // earlier the weights in the row are out of date.
      if (nuovo) {
        netto += nuovo->netto.per(conv);
        tara += nuovo->tara.per(conv);
      } else {
        // An empty weight adds nothing, while an empty price stops the bill.
        if (!l.isNull(i, 10)) netto += dec(l, i, 10).per(conv);
        if (!l.isNull(i, 11)) tara += dec(l, i, 11).per(conv);
      }
    }
    // The fixed cost is part of the material and joins it before the rounding: with 2 decimals,
    // 10.004 and 0.004 give 10.01, where rounding them apart would give 10.00.
    materiale = (materiale + fisso).arrotondato(d);

    Denaro lavoro;
    double ore = 0;
    // Labour depends on the head having a work sheet, also for a launch: with CODSCH 0 the
    // launch's phases are read but not counted.
    if (codsch != 0) {
      sect.step(lancio ? QStringLiteral("Sect. DistBaseCalc() - Tasks BOM ... (Production Launch)")
                       : QStringLiteral("Sect. DistBaseCalc() - Tasks BOM ... (BOM)"));
      if (x.rigaFasi >= 0) {
        const db::Result& f = *x.fasi;
        const int k = x.rigaFasi;
        if (f.value(k, 0).toInt() > 0) {
          out = ferma(out, 9252, codice, f.text(k, 3));
          fermo = true;
          return 0;
        }
        ore = dec(f, k, 1).comeDouble();
        lavoro = dec(f, k, 2).arrotondato(d);
      }
    }
    // Both parts are already rounded, so the price equals the sum of the two costs stored beside
    // it on the head and needs no rounding of its own.
    const Denaro prezzo = materiale + lavoro;

    // Tolerance (launches): a price too far from the head's stored one leaves the
    // head's costs as they were.
    bool scriviTesta = true;
    // The limits themselves are accepted: with 100 stored and a tolerance of 5, prices from 95 to
    // 105 are written and 105.01 leaves the head alone. A stored price of 0 has no margin, so a
    // different price is outside it; a head with no stored price takes the new one. The article's
    // price is written in either case.
    if (lancio && o.tolleranza > 0 && prezzoTesta) {
      const Denaro margine = pTesta.percento(Fattore::DaTesto(QString::number(o.tolleranza)));
      if (prezzo > pTesta) {
        if (pTesta + margine < prezzo) scriviTesta = false;
      } else if (pTesta - margine > prezzo) {
        scriviTesta = false;
      }
    }
    // Filled after the last point where the bill can be refused, so a refused bill leaves the
    // record of writes at its initial values.
    w.prodotto = prodotto;
    w.sqzTesta = sqzTesta;
    w.codsch = codsch;
    w.prezzo = prezzo.testo();
    w.netto = netto.testo();
    w.tara = tara.testo();
    w.lordo = (netto + tara).testo();
    w.calcolaLordo = calcolaLordo;
    w.scriviTesta = scriviTesta;
    w.materiale = materiale.testo();
    w.lavoro = lavoro.testo();
    w.ore = QString::number(ore, 'g', 17);
    w.datau = datau;
    out.prezzo = prezzo;
    out.materiale = materiale;
    out.lavoro = lavoro;
    out.ore = ore;
    out.testaScritta = scriviTesta;
    return 0;
  });
  if (esito != 0) return -1;
  return fermo ? 1 : 0;
}

// The writes of one bill, in one round trip (mode 2 replaces its sheet's phases first).
void Scrivi(db::Connection& cn, const ContestoDitta& ditta, const OpzioniCosto& o, const QString& codice, const Scrittura& s) {
  db::Batch w(cn);
  if (o.modo == 2 && s.codsch != 0) {
    // The old phases go first and the new ones follow in the same batch; in the opposite order the
    // delete would remove what was just inserted.
    w.add(QStringLiteral("DELETE FROM tbFass WHERE CODICE = $1"), {s.codsch});
    // The launch's totals become figures for one piece: a COSTOCNS of 100 for a quantity of 4 is
    // stored as 25. With a quantity of 0 or less the division is avoided and the unit columns of
    // the launch are copied. ORD is numbered again from 1 in the order of SQZ.
    w.add(QStringLiteral("INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, QUANT_SETUP, COSTUNIT_CC, QUANT_CC, ORD) "
                         "SELECT $1, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, QUANT_SETUP, "
                         "CASE WHEN CAST($4 AS numeric) > 0 THEN CAST(CAST(COSTOCNS AS numeric) / CAST($4 AS numeric) AS float8) ELSE COSTUNIT_CC END, "
                         "CASE WHEN CAST($4 AS numeric) > 0 THEN CAST(CAST(TEMPOCNS AS numeric) / CAST($4 AS numeric) AS float8) ELSE TEMPUNIT_CC END, "
                         "row_number() OVER (ORDER BY SQZ) FROM %1 WHERE CODLANC = $2 AND CODICE = CAST($3 AS citext) ORDER BY SQZ")
              .arg(db::SafeName(ditta.nomeCatalogo(Db::Produz) + QStringLiteral(".tbLancf"))),
          {s.codsch, o.lancio, codice, QString::number(o.quantita, 'g', 17)});
  }
  // Five price columns take the same price and six discount columns go to 0. PREZZ_VEN1 is the one
  // that a parent bill reads for its component, so this write is what carries a sub-assembly's
  // cost upwards.
  w.add(QStringLiteral("UPDATE tbArticoli SET PREZZ_LIST = CAST($2 AS float8), PREZZ_ACQU = CAST($2 AS float8), PREZZ_LIS2 = CAST($2 AS float8), "
                       "PREZZ_ACQ2 = CAST($2 AS float8), PREZZ_VEN1 = CAST($2 AS float8), SCONTO = 0, SCONTO200 = 0, SCONTO204 = 0, "
                       "SCONTO2 = 0, SCONTO201 = 0, SCONTO205 = 0, PESONETTO = CAST($3 AS float8), TARA = CAST($4 AS float8), "
                       "PESOLORDO = CASE WHEN $5 THEN CAST($6 AS float8) ELSE PESOLORDO END WHERE NUMERO = $1"),
        {s.prodotto, s.prezzo, s.netto, s.tara, s.calcolaLordo, s.lordo});
  // Two independent switches: $2 keeps the stored costs when the tolerance refused the new ones,
  // $7 sets the update date. A launch outside the tolerance therefore still dates the head.
  w.add(QStringLiteral("UPDATE tbDist SET PREZZ_VEN1 = CASE WHEN $2 THEN CAST($3 AS float8) ELSE PREZZ_VEN1 END, "
                       "COST_MAT = CASE WHEN $2 THEN CAST($4 AS float8) ELSE COST_MAT END, "
                       "COST_LAV = CASE WHEN $2 THEN CAST($5 AS float8) ELSE COST_LAV END, "
                       "TOTORE = CASE WHEN $2 THEN CAST($6 AS float8) ELSE TOTORE END, "
                       "DATAU = CASE WHEN $7 THEN CAST($8 AS citext) ELSE DATAU END WHERE SQZ = $1"),
        {s.sqzTesta, s.scriviTesta, s.prezzo, s.materiale, s.lavoro, s.ore, s.datau, ditta.DataLav});
  if (s.datau && s.codsch > 0) w.add(QStringLiteral("UPDATE tbFas SET DATAU = $2 WHERE CODICE = $1"), {s.codsch, ditta.DataLav});
  w.run();
}

}  // namespace

// Works in three steps: lock and read, cost in memory with Calcola, write. An early return leaves
// `tx` without its commit, so its end undoes this bill; when the caller holds the locks there is
// no `tx` and the undoing is the caller's.
EsitoCosto DistBaseCalc(db::Connection& cn, const ContestoDitta& ditta, const QString& codiceIn, const OpzioniCosto& o) {
  EsitoCosto out;
  const QString codice = codiceIn.trimmed();
  out.codice = codice;
  Sezione sect(QStringLiteral("Sect. DistBaseCalc() - Starting process ..."), out.errore);
  const bool lancio = o.modo == 1 || o.modo == 2;
  const bool datau = o.modo == 1 || o.modo == 2 || o.modo == 5;
  // A caller that took the locks undoes its whole run on a stop: no savepoint here.
  std::optional<db::Transaction> tx;
  // Declared outside the section because `Letture` keeps pointers into these results until Calcola
  // has finished.
  std::vector<db::Result> r;
  int esito = sect.run([&] {
    if (!o.bloccate) {
      // Opened before the locks, so that they and the values read after them belong to the
      // transaction that later writes.
      tx.emplace(cn);
      BloccaCosto(cn, ditta, {codice}, datau, o.modo == 2);
    }
    // The period: on for the launches always, for the others when a bound is given;
    // the reference date is the end, or the working date.
    const Periodo per = periodo(ditta, o);
    // When a code has more than one head, the one with the lowest SQZ is taken. The head, lines
    // and sheet statements share this text and so speak of the same head.
    const QString testa = QStringLiteral("(SELECT SQZ FROM tbDist WHERE NUMERO <> 0 AND CODICE = CAST($1 AS citext) ORDER BY SQZ LIMIT 1)");
    db::Batch b(cn);
    b.add(QStringLiteral("SELECT ") + sqlArticolo() + QStringLiteral(" FROM tbArticoli WHERE CODICE = CAST($1 AS citext) ORDER BY NUMERO LIMIT 1"),
          {codice});
    b.add(QStringLiteral("SELECT ") + sqlTesta() + QStringLiteral(" FROM tbDist WHERE SQZ = ") + testa, {codice});
    b.add(QStringLiteral("SELECT ") + sqlRighe(o) + QStringLiteral(" FROM tbDist h ") + sqlRigheDa(ditta) + QStringLiteral("AND h.SQZ = ") +
              testa + QStringLiteral(" ORDER BY d.SQZ"),
          {codice, ditta.CnfNumDecD, per.filtro, per.rif, per.inizio});
    // Gives its four columns in the order of sqlFasi, because Calcola reads both alike. The cost
    // is the launch's total divided by its quantity: 120 for 10 pieces counts 12, while a quantity
    // of 0 or less leaves the total undivided.
    if (lancio)
      b.add(QStringLiteral("SELECT count(*) FILTER (WHERE TEMPUNIT_CC IS NULL OR COSTOCNS IS NULL OR QUANT_SETUP IS NULL), "
                           "SUM(CAST(COALESCE(QUANT_SETUP, 0) AS numeric) + CAST(TEMPUNIT_CC AS numeric)), "
                           "SUM(CASE WHEN CAST($3 AS numeric) > 0 THEN CAST(COSTOCNS AS numeric) / CAST($3 AS numeric) ELSE CAST(COSTOCNS AS numeric) END), "
                           "min(RTrim(CODICE_CC::text)) FILTER (WHERE TEMPUNIT_CC IS NULL OR COSTOCNS IS NULL) "
                           "FROM %1 WHERE CODLANC = $1 AND CODICE = CAST($2 AS citext)")
                .arg(db::SafeName(ditta.nomeCatalogo(Db::Produz) + QStringLiteral(".tbLancf"))),
            {o.lancio, codice, QString::number(o.quantita, 'g', 17)});
    else
      b.add(QStringLiteral("SELECT ") + sqlFasi() + QStringLiteral(" FROM tbFass WHERE CODICE = (SELECT CODSCH FROM tbDist WHERE SQZ = ") + testa +
                QStringLiteral(")"),
            {codice});
    sect.step(QStringLiteral("Sect. DistBaseCalc() - Items BOM ..."));
    r = b.run();
    return 0;
  });
  if (esito != 0) return out;
  Letture x;
  x.articolo = &r[0];
  x.rigaArticolo = r[0].rows() > 0 ? 0 : -1;
  x.testa = &r[1];
  x.rigaTesta = r[1].rows() > 0 ? 0 : -1;
  x.righe = &r[2];
  x.a = r[2].rows();
  x.fasi = &r[3];
  // Both forms of the phases' statement are aggregates without grouping, so the row exists even
  // when there are no phases; its sums are then Null and count as 0.
  x.rigaFasi = 0;
  Scrittura w;
  // No table of new prices is passed: in a launch run the sub-assemblies costed earlier are
  // already written in the same transaction, and the read above finds their new prices.
  if (Calcola(ditta, o, codice, x, nullptr, sect, out, w) != 0) return out;
  esito = sect.run([&] {
    sect.step(QStringLiteral("Sect. DistBaseCalc() - Data record ... (1)"));
    sect.step(QStringLiteral("Sect. DistBaseCalc() - Data record ... (2)"));
    Scrivi(cn, ditta, o, codice, w);
    if (tx) tx->commit();
    return 0;
  });
  out.costata = esito == 0;
  return out;
}

// `ord` holds the SQZ values from the top down, and arrays compare element by element, so within a
// level [10,5] comes before [12,1]. `path` holds the bills already met on the chain: a line
// leading back to one of them is marked as a cycle and not followed, which ends the recursion.
// Unlike the costing's own filter, both validity dates are compared with the single reference
// date.
Livelli DistBaseCalcLiv0(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const OpzioniCosto& o) {
  Livelli out;
  const bool filtro = !vuoto(o.inizio) || !vuoto(o.fine);
  const QString rif = !vuoto(o.fine) ? isoDi(ditta, o.fine) : isoDi(ditta, ditta.DataLav);
  // Breadth first: a level's entries in the order of their parents' entries, each
  // parent's lines by SQZ; a chain that meets one of its own bills again stops there.
  const db::Result r = cn.execute(
      QStringLiteral(
          "WITH RECURSIVE c(n, codice, lvl, ord, path, catena, ciclo) AS ("
          "SELECT h.NUMERO, CAST(RTrim(h.CODICE) AS text), 0, ARRAY[]::bigint[], ARRAY[h.NUMERO], CAST(RTrim(h.CODICE) AS text), false "
          "FROM (SELECT NUMERO, CODICE FROM tbDist WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1) h "
          "UNION ALL SELECT d.NUMERO1, CAST(RTrim(d.CODICE) AS text), c.lvl + 1, c.ord || CAST(d.SQZ AS bigint), c.path || d.NUMERO1, "
          "c.catena || ' > ' || RTrim(d.CODICE), d.NUMERO1 = ANY(c.path) FROM c JOIN tbDistt d ON d.NUMERO = c.n "
          "WHERE NOT c.ciclo AND c.lvl <= %2 AND d.DIST = 1 AND (NOT $2 OR ("
          "(d.DATA1 IS NULL OR RTrim(d.DATA1) = '' OR COALESCE(morvo.data_iso(d.DATA1, %1) <= CAST($3 AS date), true)) AND "
          "(d.DATA2 IS NULL OR RTrim(d.DATA2) = '' OR COALESCE(morvo.data_iso(d.DATA2, %1) >= CAST($3 AS date), true))))) "
          "SELECT k, n, codice, lvl, catena FROM ("
          "SELECT 0 AS k, row_number() OVER (ORDER BY lvl, ord) AS o, n, codice, lvl, catena FROM c WHERE NOT ciclo "
          "UNION ALL SELECT 1, 0, n, codice, lvl, catena FROM (SELECT * FROM c WHERE ciclo ORDER BY lvl, ord LIMIT 1) y) z "
          "WHERE k = 1 OR o <= %3 ORDER BY k, o")
          .arg(QString::number(ditta.StileData))
          .arg(kMassimoVoci + 1)
          .arg(kMassimoVoci + 2),
      {numero, filtro, rif.isEmpty() ? QVariant() : QVariant(rif)});
  for (int i = 0; i < r.rows(); ++i) {
    // The cycle's row sorts last and is exempt from the row limit, so the top bill is already in
    // `voci` when it arrives; Calcc takes the code it reports from there. A cycle is reported even
    // when there are also too many entries.
    if (r.value(i, 0).toInt() == 1) {
      out.rifiuto = 9250;
      out.dettaglio = r.text(i, 4);
      return out;
    }
    out.voci.append({r.value(i, 1).toLongLong(), r.text(i, 2).trimmed(), r.value(i, 3).toInt()});
  }
  // The top bill does not count: 198 sub-assemblies pass and 199 are refused.
  if (out.voci.size() - 1 > kMassimoVoci) out.rifiuto = 9;
  return out;
}

// Collects the levels, asks, locks, costs and writes, then reports, inside one transaction.
// Refusals return from the lambda before the commit and errors are thrown out of it, so both undo
// the run; the code after the section runs in all cases.
EsitoCalcolo Calcc(db::Connection& cn, const ContestoDitta& ditta, const IngressoCalcolo& in) {
  EsitoCalcolo out;
  Sezione sect(QStringLiteral("Sect. Calcc() - Starting processs ..."), out.errore);
  bool logAperto = false;
  sect.run([&] {
    Livelli liv;
    if (in.tuttiLivelli) {
      sect.step(QStringLiteral("Sect. DistBaseCalcLiv() Extracting BOMs ..."));
      liv = DistBaseCalcLiv0(cn, ditta, in.numeroScheda, in.opzioni);
      if (liv.rifiuto != 0) {
        out.rifiuto = liv.rifiuto;
        out.dettaglio = liv.dettaglio;
        out.codice = liv.voci.isEmpty() ? QString() : liv.voci[0].codice;
        return 0;
      }
      const int n = int(liv.voci.size()) - 1;
      // Three states: not yet asked, yes, no. The question is put only when there are
      // sub-assemblies, and the return comes before the transaction opens, so no lock is held
      // while the user decides.
      const std::optional<bool> confermato = in.risposte.si(461);
      if (n > 0 && !confermato) {
        out.domanda = 461;
        out.testoDomanda = in.testi.domanda + QStringLiteral("\n\n[") + in.testi.elenco + QLatin1Char('(') + QString::number(n) + QStringLiteral(")]");
        return 0;
      }
      if (n > 0 && !*confermato) return 0;
    }
    db::Transaction tx(cn);
    // The same few statements for every bill: prepared once for the run.
    db::ReusedStatements reuse(cn);
    QStringList tutti;
    for (int i = 1; i < liv.voci.size(); ++i) tutti << liv.voci[i].codice;
    tutti << in.codici;
    tutti.removeDuplicates();
    // Everything the run may write is locked before the first costing. The multi-level run
    // includes the work sheets even when the bills asked for are in mode 0, since its
    // sub-assemblies are costed in mode 5, which dates them.
    BloccaCosto(cn, ditta, tutti, in.tuttiLivelli || in.opzioni.modo != 0, in.opzioni.modo == 2);
    OpzioniCosto opz = in.opzioni;
    opz.bloccate = true;
    // The options for the sub-assemblies: the caller's in everything but the mode, so a launch's
    // quantity, tolerance and phases do not apply to them.
    OpzioniCosto cinque = opz;
    cinque.modo = 5;
    const int massimo = int(liv.voci.size()) + int(in.codici.size());
    int passo = 0;
    if (in.avanzamento) in.avanzamento(0, massimo);
    // Copies the reason of the stop and leaves the lists gathered so far. For an error the bill's
    // code is added to the trail, which otherwise would not say which bill of the run failed.
    const auto stop = [&](const EsitoCosto& e) {
      out.rifiuto = e.rifiuto;
      out.codice = e.codice;
      out.dettaglio = e.dettaglio;
      if (e.errore.presente()) {
        out.errore = e.errore;
        out.errore.sezione += QStringLiteral(" [") + e.codice + QLatin1Char(']');
      }
    };
    if (in.tuttiLivelli) {
      Errore le;
      QString section;
      // Thrown inside the section, so a log that cannot be opened ends as the run's error, with
      // the transaction undone.
      if (LogFile_Open(1, in.testi.titolo, section, kFileLog, ditta, le) != 0) throw le.errore;
      logAperto = true;
      sys::FilePrint(kFileLog, QStringLiteral("  ") + in.testi.diagramma + QStringLiteral(" ..."));
      sys::FilePrint(kFileLog, QStringLiteral(" >") + liv.voci[0].codice);
      // Two spaces for each level below the first: an entry of level 1 has none, one of level 3
      // has four. The lines follow the breadth-first order of the collection.
      for (int i = 1; i < liv.voci.size(); ++i)
        sys::FilePrint(kFileLog, QString(2 * (liv.voci[i].livello - 1), QLatin1Char(' ')) + QStringLiteral("  >") + liv.voci[i].codice);
      sys::FilePrint(kFileLog, QStringLiteral("\r\n  ") + in.testi.elenco);
      for (const VoceLivello& v : liv.voci) sys::FilePrint(kFileLog, QStringLiteral("  ") + v.codice);
      sys::FilePrint(kFileLog, QString());
      sys::FilePrint(kFileLog, QStringLiteral("  ") + in.testi.valorizzazione + QStringLiteral(" (") + in.testi.elaborate + QLatin1Char(')'));
      sect.step(QStringLiteral("Sect. DistBaseCalcLiv() Processing BOMs ..."));
    }
    // The bills in the order they are costed: the sub-assemblies deepest first, then
    // the bills asked for.
    struct Passo {
      QString codice;
      bool livello = false;
    };
    QVector<Passo> passi;
    // Going backwards through a breadth-first list meets each sub-assembly before the bill that
    // uses it. One used in two places appears twice and is costed twice. These steps precede the
    // bills asked for, and the two reporting loops below depend on that.
    for (int i = int(liv.voci.size()) - 1; i >= 1; --i) passi.append({liv.voci[i].codice.trimmed(), true});
    for (const QString& c : in.codici) passi.append({c.trimmed(), false});
    // Stays parallel to `passi`: result j belongs to step j.
    QVector<EsitoCosto> esiti;  // one a bill run; the last may be the one that stopped
    if (opz.modo == 1 || opz.modo == 2) {
      // The launches' modes read and write bill by bill.
      for (const Passo& p : passi) {
        esiti.append(DistBaseCalc(cn, ditta, p.codice, p.livello ? cinque : opz));
        if (!esiti.last().costata) break;
      }
    } else if (!passi.isEmpty()) {
      // Every bill read in one round trip, costed in memory in the run's order (a
      // sub-assembly's new prices count in its parents, as the server would give
      // them back), and written per table in one round trip.
      QStringList codici;
      // Numbers the distinct codes from 1, as WITH ORDINALITY does on the server, so the ordinal
      // returned with a row finds its bill. Steps with the same code share one read.
      QHash<QString, int> kDi;
      for (const Passo& p : passi)
        if (!kDi.contains(p.codice)) {
          codici << p.codice;
          kDi.insert(p.codice, int(codici.size()));
        }
      // One period serves all the steps: neither the caller's mode here nor mode 5 is a launch,
      // and the other modes filter alike.
      const Periodo per = periodo(ditta, opz);
      const QString u = QStringLiteral("unnest(CAST($1 AS text[])) WITH ORDINALITY u(c, k)");
      // Takes the lowest SQZ for each code, the same choice of head as DistBaseCalc makes for a
      // single bill.
      const QString teste = QStringLiteral("SELECT DISTINCT ON (u.k) h.SQZ, h.NUMERO, h.CODSCH, u.k FROM ") + u +
                            QStringLiteral(" JOIN tbDist h ON h.NUMERO <> 0 AND h.CODICE = CAST(u.c AS citext) ORDER BY u.k, h.SQZ");
      const QString ids = db::ArrayText(codici);
      db::Batch b(cn);
      b.add(QStringLiteral("SELECT DISTINCT ON (u.k) ") + sqlArticolo() + QStringLiteral(", u.k FROM ") + u +
                QStringLiteral(" JOIN tbArticoli a ON a.CODICE = CAST(u.c AS citext) ORDER BY u.k, a.NUMERO"),
            {ids});
      b.add(QStringLiteral("SELECT DISTINCT ON (u.k) ") + sqlTesta() + QStringLiteral(", u.k FROM ") + u +
                QStringLiteral(" JOIN tbDist h ON h.NUMERO <> 0 AND h.CODICE = CAST(u.c AS citext) ORDER BY u.k, h.SQZ"),
            {ids});
      b.add(QStringLiteral("WITH t AS (") + teste + QStringLiteral(") SELECT ") + sqlRighe(opz) + QStringLiteral(", h.k FROM t h ") +
                sqlRigheDa(ditta) + QStringLiteral("ORDER BY h.k, d.SQZ"),
            {ids, ditta.CnfNumDecD, per.filtro, per.rif, per.inizio});
      b.add(QStringLiteral("WITH t AS (") + teste + QStringLiteral(") SELECT ") + sqlFasi() +
                QStringLiteral(", t.k FROM t JOIN tbFass f ON f.CODICE = t.CODSCH GROUP BY t.k"),
            {ids});
      sect.step(QStringLiteral("Sect. DistBaseCalc() - Items BOM ..."));
      const std::vector<db::Result> r = b.run();
      // Goes from the last row to the first, so that if an ordinal came twice the first row would
      // be the one kept.
      const auto righeDi = [](const db::Result& x, int col) {
        QHash<int, int> m;
        for (int i = x.rows() - 1; i >= 0; --i) m.insert(x.value(i, col).toInt(), i);
        return m;
      };
      const QHash<int, int> articoli = righeDi(r[0], 3), testeDi = righeDi(r[1], 5), fasi = righeDi(r[3], 4);
      // Line ranges by bill, found in one pass because the rows arrive sorted by ordinal. Ordinals
      // 1, 1, 3 give {0,2} for bill 1 and {2,3} for bill 3; bill 2 is absent and gets the empty
      // range {0,0} below.
      QHash<int, std::pair<int, int>> righe;
      for (int i = 0; i < r[2].rows();) {
        const int k = r[2].value(i, 14).toInt();
        int j = i + 1;
        while (j < r[2].rows() && r[2].value(j, 14).toInt() == k) ++j;
        righe.insert(k, {i, j});
        i = j;
      }
      QHash<qlonglong, Riletto> rilette;
      QVector<Scrittura> scritture;
      for (const Passo& p : passi) {
        const int k = kDi.value(p.codice);
        EsitoCosto e;
        e.codice = p.codice;
        Sezione s(QStringLiteral("Sect. DistBaseCalc() - Items BOM ..."), e.errore);
        Letture x;
        x.articolo = &r[0];
        x.rigaArticolo = articoli.value(k, -1);
        x.testa = &r[1];
        x.rigaTesta = testeDi.value(k, -1);
        x.righe = &r[2];
        const std::pair<int, int> da = righe.value(k, {0, 0});
        x.da = da.first;
        x.a = da.second;
        x.fasi = &r[3];
        x.rigaFasi = fasi.value(k, -1);
        Scrittura w;
        const int rc = Calcola(ditta, p.livello ? cinque : opz, p.codice, x, &rilette, s, e, w);
        e.costata = rc == 0;
        esiti.append(e);
        if (rc != 0) break;
        // Makes the new values visible to the bills that come later, its parents among them. An
        // article costed again replaces its earlier values. Without this step the parents would
        // use the prices read before the run.
        rilette.insert(w.prodotto, {rilettoDaFloat(e.prezzo), rilettoDaFloat(Denaro::DaTesto(w.netto)), rilettoDaFloat(Denaro::DaTesto(w.tara))});
        scritture.append(w);
      }
      // A bill that stopped has a result but no write, so the two sizes differ and the whole run
      // writes nothing.
      if (scritture.size() == esiti.size()) {
        // Each row takes the last values the run gave it; a head keeps the update
        // date once a bill of the run wrote it.
        QVector<int> perArticolo, perTesta;
        // These map a row to its place in the lists of last writes: for writes to A, B, A the
        // articles' list becomes [2, 1]. Each row must appear once, because PostgreSQL applies
        // just one of several matching source rows in an UPDATE with FROM, and does not say which.
        QHash<qlonglong, int> art, tes;
        QHash<qlonglong, bool> datau;
        QVector<qlonglong> schede;
        for (int j = 0; j < scritture.size(); ++j) {
          const Scrittura& w = scritture[j];
          if (art.contains(w.prodotto)) perArticolo[art.value(w.prodotto)] = j;
          else {
            art.insert(w.prodotto, int(perArticolo.size()));
            perArticolo << j;
          }
          if (tes.contains(w.sqzTesta)) perTesta[tes.value(w.sqzTesta)] = j;
          else {
            tes.insert(w.sqzTesta, int(perTesta.size()));
            perTesta << j;
          }
          // Once true it stays true: a bill costed first as a sub-assembly and then as one asked
          // for in mode 0 keeps its date, as two separate writes would leave it.
          datau[w.sqzTesta] = datau.value(w.sqzTesta) || w.datau;
          if (w.datau && w.codsch > 0 && !schede.contains(w.codsch)) schede << w.codsch;
        }
        // Parallel arrays that unnest joins again by position: a new column needs a value for each
        // row in the loop that fills its table's arrays, or the values slip to the wrong rows.
        QVector<qlonglong> an, ts;
        QStringList ap, anetto, atara, acl, alordo, tp, tm, tl, to, td;
        for (int j : perArticolo) {
          const Scrittura& w = scritture[j];
          an << w.prodotto;
          ap << w.prezzo;
          anetto << w.netto;
          atara << w.tara;
          acl << (w.calcolaLordo ? QStringLiteral("t") : QStringLiteral("f"));
          alordo << w.lordo;
        }
        for (int j : perTesta) {
          const Scrittura& w = scritture[j];
          ts << w.sqzTesta;
          tp << w.prezzo;
          tm << w.materiale;
          tl << w.lavoro;
          to << w.ore;
          td << (datau.value(w.sqzTesta) ? QStringLiteral("t") : QStringLiteral("f"));
        }
        db::Batch wb(cn);
        wb.add(QStringLiteral("UPDATE tbArticoli a SET PREZZ_LIST = CAST(u.p AS float8), PREZZ_ACQU = CAST(u.p AS float8), "
                              "PREZZ_LIS2 = CAST(u.p AS float8), PREZZ_ACQ2 = CAST(u.p AS float8), PREZZ_VEN1 = CAST(u.p AS float8), SCONTO = 0, "
                              "SCONTO200 = 0, SCONTO204 = 0, SCONTO2 = 0, SCONTO201 = 0, SCONTO205 = 0, PESONETTO = CAST(u.netto AS float8), "
                              "TARA = CAST(u.tara AS float8), PESOLORDO = CASE WHEN u.cl THEN CAST(u.lordo AS float8) ELSE a.PESOLORDO END "
                              "FROM unnest(CAST($1 AS bigint[]), CAST($2 AS text[]), CAST($3 AS text[]), CAST($4 AS text[]), CAST($5 AS boolean[]), "
                              "CAST($6 AS text[])) u(n, p, netto, tara, cl, lordo) WHERE a.NUMERO = u.n"),
               {db::ArrayText(an), db::ArrayText(ap), db::ArrayText(anetto), db::ArrayText(atara), db::ArrayText(acl), db::ArrayText(alordo)});
        // The tolerance switch of the single-bill write is absent because it concerns launches
        // alone, and those took the other branch.
        wb.add(QStringLiteral("UPDATE tbDist h SET PREZZ_VEN1 = CAST(u.p AS float8), COST_MAT = CAST(u.m AS float8), COST_LAV = CAST(u.l AS float8), "
                              "TOTORE = CAST(u.o AS float8), DATAU = CASE WHEN u.du THEN CAST($7 AS citext) ELSE h.DATAU END "
                              "FROM unnest(CAST($1 AS bigint[]), CAST($2 AS text[]), CAST($3 AS text[]), CAST($4 AS text[]), CAST($5 AS text[]), "
                              "CAST($6 AS boolean[])) u(s, p, m, l, o, du) WHERE h.SQZ = u.s"),
               {db::ArrayText(ts), db::ArrayText(tp), db::ArrayText(tm), db::ArrayText(tl), db::ArrayText(to), db::ArrayText(td), ditta.DataLav});
        if (!schede.isEmpty())
          wb.add(QStringLiteral("UPDATE tbFas SET DATAU = $2 WHERE CODICE = ANY(CAST($1 AS bigint[]))"), {db::ArrayText(schede), ditta.DataLav});
        sect.step(QStringLiteral("Sect. DistBaseCalc() - Data record ... (2)"));
        bool scritto = false;
        if (scritture.size() > 1) {
          try {
            // A nested transaction, so that a refused batch is undone by itself. In PostgreSQL a
            // failed statement otherwise blocks the transaction until a rollback, and the
            // one-by-one writing below could not follow. A single bill skips this and goes
            // straight to that loop.
            db::Transaction sp(cn);
            wb.run();
            sp.commit();
            scritto = true;
          } catch (const MorvoError&) {
            // Which bill's row the server refused: the bills written again one by
            // one, as a run of single bills writes them.
          }
        }
        for (int j = 0; !scritto && j < scritture.size(); ++j) {
          EsitoCosto& e = esiti[j];
          Sezione s(QStringLiteral("Sect. DistBaseCalc() - Data record ... (2)"), e.errore);
          if (s.run([&] {
                Scrivi(cn, ditta, passi[j].livello ? cinque : opz, passi[j].codice, scritture[j]);
                return 0;
              }) != 0) {
            e.costata = false;
            // Drops the results after the refused bill, so the failed one is last and the
            // reporting stops there as it does for a costing that failed.
            esiti.resize(j + 1);
            break;
          }
        }
      }
    }
    // What each bill run tells, in the run's order, up to the first that stopped.
    int j = 0;
    // Sub-assembly steps exist only in a multi-level run, so the log is open whenever this loop
    // prints. `j` carries on into the second loop, which takes the bills asked for.
    for (; j < esiti.size() && passi[j].livello; ++j) {
      const EsitoCosto& e = esiti[j];
      const QString& c = passi[j].codice;
      // Reported before the test on the result, so the components skipped in a bill that then
      // stopped are listed too.
      for (const QString& m : e.mancanti) {
        out.mancanti << c + QStringLiteral(": ") + m;
        sys::FilePrint(kFileLog, QStringLiteral("  ? ") + c + QStringLiteral(": ") + in.testi.mancante + QStringLiteral(" [") + m + QLatin1Char(']'));
      }
      if (!e.costata) {
        stop(e);
        return 0;
      }
      out.ordine << c;
      sys::FilePrint(kFileLog, QStringLiteral(" >") + c.left(15).leftJustified(15) + QLatin1Char(' ') + in.testi.importo + QStringLiteral(": ") +
                                   Format(e.prezzo.comeDouble(), QStringLiteral("#,###.#0")));
      if (in.avanzamento) in.avanzamento(++passo, massimo);
    }
    if (in.tuttiLivelli) sys::FilePrint(kFileLog, QString());
    sect.step(QStringLiteral("Sect. Calcc() - Loop processing ..."));
    // Only these bills count in `costate` and set the final price; the sub-assemblies appear in
    // `ordine` but not in the count.
    for (; j < esiti.size(); ++j) {
      const EsitoCosto& e = esiti[j];
      const QString& c = passi[j].codice;
      for (const QString& m : e.mancanti) out.mancanti << c + QStringLiteral(": ") + m;
      if (!e.costata) {
        stop(e);
        return 0;
      }
      out.ordine << c;
      out.prezzo = e.prezzo;
      ++out.costate;
      if (in.avanzamento) in.avanzamento(++passo, massimo);
    }
    // The single point at which the run's prices and costs are kept.
    tx.commit();
    return 0;
  });
  // After a stop the writes are undone, so the count goes back to 0; `ordine` and `mancanti` still
  // show how far the run got.
  if (out.rifiuto != 0 || out.errore.presente()) out.costate = 0;
  // Runs after a refusal or an error as well, so the log's file number is released and its text
  // reaches the caller. A failure to close goes to a local error and does not change the outcome
  // of the run.
  if (logAperto) {
    Errore le;
    out.log = LogFile_Close(kFileLog, le);
  }
  // Sent on all the ways out, also after a question or a refusal, so the caller's progress handler
  // must accept a maximum of 0.
  if (in.avanzamento) in.avanzamento(0, 0);
  return out;
}

}  // namespace costo
