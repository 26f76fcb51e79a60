/*
 * Works out the cost of a production sheet from plain values, and recalculates lists of sheets in
 * the database. CalcMask1 finds weight and material cost, calls CalcMask2 for the painting and
 * gives both results to CalcMask3 for labour and totals; the three fill one EsitoSP and stop at
 * the first failure. Each runs in a Sezione whose step texts name the phase reached. CalcolaSchede
 * reads the master data once, then takes the list in parts: lock, read, compute, gather in
 * ScrittureSP, write, commit. A failed computation or a held sheet ends the run only after the
 * sheets before it are committed.
 */
#include "engineering/engine/MdCalcoloSP.h"

#include <QHash>
#include <QLocale>
#include <optional>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

constexpr int32_t kInvalidUseOfNull = 94;
// The sheets a part of the run locks, reads and writes at once.
constexpr int kParte = 500;

[[noreturn]] void nullo(const QString& source) {
  throw MorvoError(kInvalidUseOfNull, source, QStringLiteral("Invalid use of Null"));
}

// Empty, zero and negative all count as not given; the dimensions, the material increment and the
// sheet's divisor are tested this way.
bool positivo(const QVariant& v) { return !v.isNull() && v.toDouble() > 0; }
double num0(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A value that is multiplied: an empty one cannot be.
Fattore fattore(const QVariant& v, const QString& source) {
  if (v.isNull()) nullo(source);
  return Fattore::DaValore(v);
}
Denaro importo(const QVariant& v, const QString& source) { return Denaro::DaFattore(fattore(v, source)); }
// An amount that is only added: empty is nothing.
Denaro importo0(const QVariant& v) { return v.isNull() ? Denaro() : Denaro::DaFattore(Fattore::DaValore(v)); }
// Goes through the decimal text, so the amount's digits are not passed through a double.
Fattore comeFattore(const Denaro& d) { return Fattore::DaTesto(d.testo()); }
const Fattore& mille() {
  static const Fattore f = Fattore::Di(1000);
  return f;
}

// The end of a trail text: "Phase 1" with sheet AB gives " - [Phase 1/AB]", without a code " -
// [Phase 1]".
QString coda(const QString& fase, const QString& codice) {
  return QStringLiteral(" - [") + fase + (codice.isEmpty() ? QString() : QLatin1Char('/') + codice) + QLatin1Char(']');
}

// The row of the batch table for a batch: the first whose quantity reaches it, else
// the last; -1 for an empty table.
int rigaLotto(const QVector<LottoSP>& lotti, double lotto) {
  // With rows for 10, 50 and 100, a batch of 30 takes index 1 and a batch of 500 the last, index
  // 2. The first match wins, so the result depends on the order in which the rows were read.
  if (lotti.isEmpty()) return -1;
  for (int i = 0; i < lotti.size(); ++i)
    if (lotti[i].quantita >= lotto) return i;
  return int(lotti.size()) - 1;
}

}  // namespace

int CalcMask2(int mode, const NumeriSP& n, int numDec, const QString& codice, EsitoSP& out) {
  (void)mode;
  const QString src = QStringLiteral("CalcMask2");
  Sezione sect(QStringLiteral("Sect. CalcMask2()") + (codice.isEmpty() ? QString() : QStringLiteral(" - [") + codice + QLatin1Char(']')),
               out.errore);
  return sect.run([&] {
    // The painted area in square metres: X/1000, times Y/1000 when Y is given.
    Denaro area;
    // Without X the area stays 0, and Y then multiplies 0. X 500 and Y 2000 give 0.5, then 1
    // square metre; X alone gives 0.5.
    if (positivo(n.ax)) area = importo(n.ax, src).diviso(mille());
    if (positivo(n.bx)) area = area.per(fattore(n.bx, src)).diviso(mille());
    const Fattore a = comeFattore(area);
    // Both colour costs must have a value, even when the area is 0: an empty one raises the Null
    // error, so a caller passes 0 for a missing colour. The rounding to numDec comes once, on the
    // sum.
    const Denaro costo = importo(n.costoCol, src).per(a) + importo(n.costoCol1, src).per(a);
    out.costoVer = costo.arrotondato(numDec);
    return 0;
  });
}

int CalcMask3(int mode, const NumeriSP& n, const QVector<RigaSP>& righe, const QVector<LottoSP>& lotti, int numDec,
              const QString& codice, EsitoSP& out) {
  const QString src = QStringLiteral("CalcMask3");
  Sezione sect(QStringLiteral("Sect. CalcMask3()") + coda(QStringLiteral("Phase 1"), codice), out.errore);
  return sect.run([&] {
    const double lotto = num0(n.lotto);
    const int riga = rigaLotto(lotti, lotto);
    Denaro r, u;
    // A sheet without lines has no labour or set-up, so it needs no divisor and cannot be refused
    // with 1107.
    if (!righe.isEmpty()) {
      double d = 0;
      if (n.lottoFrz) {
        if (riga < 0) {
          out.rifiuto = 1107;
          return -1;
        }
        d = lotti[riga].divisore;
        // The sheet's own divisor goes before the table's, except in mode 2, where the batch has
        // just changed. If the choice is 0 the batch quantity itself serves, and if that is 0 too
        // the step is refused rather than dividing by zero.
        if (mode != 2 && positivo(n.qtaDiv)) d = n.qtaDiv.toDouble();
        if (d == 0) d = lotto;
        if (d == 0) {
          out.rifiuto = 1107;
          return -1;
        }
      }
      sect.step(QStringLiteral("Sect. CalcMask3()") + coda(QStringLiteral("Phase 2"), codice));
      // Stays 0 without the forced batch; the set-up is then not divided.
      const Fattore divisore = Fattore::Di(d);
      for (const RigaSP& l : righe) {
        // Skipped before its values are read, so an excluded line may have an empty cost or
        // quantity without failing the sheet.
        if (l.escluso) continue;
        // Labour and set-up are summed apart. For unit cost 2, quantity 0.5, set-up 10, batch 100
        // and divisor 50, the forced batch gives labour 1 and set-up 2 x 10 / 50 = 0.4; otherwise
        // labour becomes 1 x 100 = 100 and set-up 20. An empty set-up counts as nothing, an empty
        // cost or quantity is an error.
        r += importo(l.costoUnit, src).per(fattore(l.quantita, src));
        Denaro s = importo0(l.setup);
        if (n.lottoFrz) s = s.diviso(divisore);
        if (!l.costoUnit.isNull()) u += importo(l.costoUnit, src).per(comeFattore(s));
      }
      sect.step(QStringLiteral("Sect. CalcMask3()") + coda(QStringLiteral("Phase 3"), codice));
      // Without the forced batch the labour of the whole batch is added to one piece.
      r = n.lottoFrz ? r.arrotondato(numDec) : r.per(Fattore::Di(lotto), numDec);
      u = u.arrotondato(numDec);
    }
    // Set here as well for a sheet without lines, which passes over the block above.
    sect.step(QStringLiteral("Sect. CalcMask3()") + coda(QStringLiteral("Phase 3"), codice));
    const Denaro parziale = importo0(n.costoMat) + r + u + importo0(n.costoVer) + importo0(n.costo1) + importo0(n.costo2);
    // The mark-up is taken on the unrounded partial total: 123.456 with 10 per cent is 135.8016,
    // stored as 135.80 at two decimals. An empty mark-up is 0; a negative one lowers the total.
    const Denaro totale = (parziale + parziale.percento(Fattore::Di(num0(n.incrTot)))).arrotondato(numDec);
    out.totParz = parziale;
    out.totXXX = totale;
    // With an agreed price totConc stays empty, which ScrittureSP writes as NULL so that the
    // stored price is kept.
    if (!n.totConc1) out.totConc = out.totXXX;
    // Fills a missing divisor, or replaces it in mode 2, with the table's own figure, not with the
    // batch quantity used as a fallback above. This happens with or without the forced batch;
    // otherwise the field stays empty and the stored divisor is kept.
    if ((mode == 2 || num0(n.qtaDiv) == 0) && riga >= 0) out.qtaDiv = lotti[riga].divisore;
    out.marcaTolta = true;
    return 0;
  });
}

int CalcMask1(int mode, const NumeriSP& n, const QVector<RigaSP>& righe, const QVector<LottoSP>& lotti, const MaterialeSP* mat,
              int numDec, const QString& codice, EsitoSP& out) {
  // Outside mode 1 a missing material is a refusal the user can answer; in mode 1 it reaches the
  // section below and becomes the Null error.
  if (mode != 1 && !mat) {
    out.rifiuto = 87;
    return -1;
  }
  const QString src = QStringLiteral("CalcMask1");
  Sezione sect(QStringLiteral("Sect. CalcMask1()") + coda(QStringLiteral("Phase 1"), codice), out.errore);
  Denaro costoMat;
  const int r = sect.run([&] {
    if (!mat) nullo(src);
    // The weight: the specific weight (kg/dm3) times X/1000 (m), Y/1000 (m) and Z
    // (mm): a dimension not given leaves the factor as it is, and without X it is 0.
    Denaro peso = importo(mat->pesoSp, src);
    // Metres times metres times millimetres are cubic decimetres, so no further factor is needed.
    // Specific weight 7.85 with 500 x 200 x 2 goes 3.925, 0.785, 1.57 kilograms.
    if (positivo(n.ax)) {
      peso = peso.per(fattore(n.ax, src)).diviso(mille());
      if (positivo(n.bx)) peso = peso.per(fattore(n.bx, src)).diviso(mille());
      if (positivo(n.cx)) peso = peso.per(fattore(n.cx, src));
    } else {
      peso = Denaro();
    }
    sect.step(QStringLiteral("Sect. CalcMask1()") + coda(QStringLiteral("Phase 2"), codice));
    // Rounded before it is priced, so the material cost follows from the weight that is stored. At
    // 3.00 a kilogram 1.57 costs 4.71, and a 10 per cent increment makes 5.181, rounded to 5.18.
    peso = peso.arrotondato(numDec);
    Denaro c = importo(mat->costo, src).per(comeFattore(peso));
    if (positivo(n.incrMat)) c += c.percento(Fattore::DaValore(n.incrMat));
    costoMat = c.arrotondato(numDec);
    out.peso = peso.comeDouble();
    out.costoMat = costoMat;
    return 0;
  });
  if (r != 0) return -1;
  if (CalcMask2(mode, n, numDec, codice, out) != 0) return -1;
  // Step 3 reads the two costs from its input, so a copy carries the fresh ones in place of those
  // the caller had. Both optionals are filled here, because steps 1 and 2 have returned 0.
  NumeriSP con = n;
  con.costoMat = out.costoMat->perServer();
  con.costoVer = out.costoVer->perServer();
  out.marcaTolta = false;
  if (CalcMask3(mode, con, righe, lotti, numDec, codice, out) != 0) return -1;
  out.marcaTolta = true;
  return 0;
}

Denaro TotaleRigaSP(const QVariant& costoUnit, const QVariant& quantita, const QVariant& setup, int numDec) {
  // The set-up counts whole here, not spread over the batch as in CalcMask3: quantity 0.5, set-up
  // 10 and unit cost 2 give 21.
  const Denaro q = importo0(quantita) + importo0(setup);
  return q.per(Fattore::DaValore(costoUnit.isNull() ? QVariant(0) : costoUnit), numDec);
}

QVector<LottoSP> LeggiLotti(db::Connection& cn, const ContestoDitta& ditta) {
  // The order matters, since rigaLotto takes the first row that reaches the batch. An empty
  // quantity or divisor is read as 0.
  const db::Result r = cn.execute(QStringLiteral("SELECT QUANTITA, QTADIV FROM %1 ORDER BY CODICE")
                                      .arg(db::SafeName(ditta.nomeCatalogo(Db::Varie) + QStringLiteral(".tbLotti"))));
  QVector<LottoSP> l;
  l.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) l.append({num0(r.value(i, 0)), num0(r.value(i, 1))});
  return l;
}

QVector<RigaSP> RigheCostoSP(db::Connection& cn, qlonglong numeroDoc) {
  const db::Result r =
      cn.execute(QStringLiteral("SELECT COSTUNIT_CC, QUANT_CC, QUANT_SETUP, ESCL FROM tbSdPrdd WHERE NUMERO_DOC = $1 ORDER BY SQZ"), {numeroDoc});
  QVector<RigaSP> l;
  l.reserve(r.rows());
  // The unit cost is read with exactValue because it enters the sums as an amount; the quantities
  // are plain numbers. An empty ESCL counts as not excluded.
  for (int i = 0; i < r.rows(); ++i) l.append({r.exactValue(i, 0), r.value(i, 1), r.value(i, 2), num0(r.value(i, 3)) != 0});
  return l;
}

// ---- The run over a list -------------------------------------------------------------------

namespace {

// A sheet's row as read, held until its turn in the loop. The colour costs and the thickness in
// numeri are still empty then; they come from the master data.
struct SchedaLetta {
  QString codice;
  QVariant materiale, colore, colore1;
  bool escluso = false;
  NumeriSP numeri;
};

// A number for a float8[] parameter: its shortest exact text, or NULL.
void aggiungi(QStringList& testi, QVector<bool>& nulli, const QVariant& v) {
  // Both lists grow by one at each call, empty value or not, so that one index means the same
  // sheet in all the columns.
  nulli.append(v.isNull());
  testi.append(v.isNull() ? QString() : QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest));
}
// An amount for a numeric[] parameter: its decimal text, or NULL.
void aggiungi(QStringList& testi, QVector<bool>& nulli, const std::optional<Denaro>& v) {
  nulli.append(!v);
  testi.append(v ? v->testo() : QString());
}

}  // namespace

void ScrittureSP::aggiungi(qlonglong numeroDoc, const std::array<QVariant, 3>& propri, const EsitoSP& e) {
  // The places are fixed: 0 the key, 1 to 3 the run's own values, 4 the weight, 5 to 9 the
  // amounts, 10 the divisor. They must match the parameters $1 to $11 and the names after v in
  // scrivi.
  const QVariant valori[5] = {numeroDoc, propri[0], propri[1], propri[2], e.peso};
  for (int i = 0; i < 5; ++i) {
    if (i >= 1 && i <= 3 && tipi_[size_t(i - 1)] != QLatin1String("float8")) {
      // text, and the amounts of numeric columns, as their own text
      nulli_[size_t(i)].append(valori[i].isNull());
      testi_[size_t(i)].append(valori[i].toString());
    } else {
      ::aggiungi(testi_[size_t(i)], nulli_[size_t(i)], valori[i]);
    }
  }
  // In the order of cm, cv, tp, tx and tc in the statement; two swapped here would land in each
  // other's columns without an error.
  const std::optional<Denaro>* importi[5] = {&e.costoMat, &e.costoVer, &e.totParz, &e.totXXX, &e.totConc};
  for (int i = 0; i < 5; ++i) ::aggiungi(testi_[size_t(5 + i)], nulli_[size_t(5 + i)], *importi[i]);
  ::aggiungi(testi_[10], nulli_[10], e.qtaDiv);
}

void ScrittureSP::scrivi(db::Connection& cn, const QString& tabella, const QString& set, const QVariantList& extra) const {
  if (isEmpty()) return;
  // The type names become part of the SQL text and cannot be bound as parameters, so only these
  // four are let through.
  for (const QString& t : tipi_)
    if (t != QLatin1String("float8") && t != QLatin1String("numeric") && t != QLatin1String("text") && t != QLatin1String("integer"))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ScrittureSP"), QStringLiteral("No column type %1.").arg(t));
  QVariantList p;
  for (size_t i = 0; i < testi_.size(); ++i) p << db::ArrayText(testi_[i], nulli_[i]);
  // The eleven arrays take $1 to $11, so the caller's first extra value is $12, the number its SET
  // text must use.
  p << extra;
  // Row i of v is built from element i of each array and joined to its sheet by NUMERO_DOC. The
  // texts go into one arg call, which fills all the places in a single pass, so a percent sign
  // inside SET is not filled again.
  cn.execute(QStringLiteral("UPDATE %1 AS t SET %2, PESO = v.peso, COSTOMAT = v.cm, COSTOVER = v.cv, TOTPARZ = v.tp, TOTXXX = v.tx, "
                            "TOTCONC = COALESCE(v.tc, t.TOTCONC), QTADIV = COALESCE(v.qd, t.QTADIV) "
                            "FROM unnest(CAST($1 AS integer[]), CAST($2 AS %3[]), CAST($3 AS %4[]), CAST($4 AS %5[]), "
                            "CAST($5 AS float8[]), CAST($6 AS numeric[]), CAST($7 AS numeric[]), CAST($8 AS numeric[]), "
                            "CAST($9 AS numeric[]), CAST($10 AS numeric[]), CAST($11 AS float8[])) "
                            "AS v(k, p1, p2, p3, peso, cm, cv, tp, tx, tc, qd) WHERE t.NUMERO_DOC = v.k")
                 .arg(db::SafeName(tabella), set, tipi_[0], tipi_[1], tipi_[2]),
             p);
}

int CalcolaSchede(db::Connection& cn, const ContestoDitta& ditta, const IngressoCalcoloSchede& in, EsitoCalcoloSchede& out) {
  Sezione sect(QStringLiteral("Sect. CalcolaSP()"), out.errore);
  return sect.run([&] {
    const QString prod = ditta.nomeCatalogo(Db::Produz);
    const QString varie = ditta.nomeCatalogo(Db::Varie);
    // The master data of the whole run, in one round trip: the batch table, the
    // colours by their descriptions (the first of a description), the materials.
    QVector<LottoSP> lotti;
    QHash<QString, QVariant> colori;
    QHash<qlonglong, MaterialeSP> materiali;
    {
      // The results come back in the order of the adds: batch table, colours, materials. They are
      // read once, so all the parts of a run use the same prices.
      db::Batch b(cn);
      b.add(QStringLiteral("SELECT QUANTITA, QTADIV FROM %1 ORDER BY CODICE").arg(db::SafeName(varie + QStringLiteral(".tbLotti"))));
      b.add(QStringLiteral("SELECT XXX, COSTO FROM %1 ORDER BY CODICE").arg(db::SafeName(varie + QStringLiteral(".tbColori"))));
      b.add(QStringLiteral("SELECT CODICE, SPESS, PESOSP, COSTO FROM %1").arg(db::SafeName(varie + QStringLiteral(".tbMateriali"))));
      const std::vector<db::Result> r = b.run();
      for (int i = 0; i < r[0].rows(); ++i) lotti.append({num0(r[0].value(i, 0)), num0(r[0].value(i, 1))});
      for (int i = 0; i < r[1].rows(); ++i) {
        const QString k = r[1].value(i, 0).toString().toLower();
        // Keys are in lower case, so the search ignores case. The rows come by CODICE, and the
        // first one with a description keeps its place.
        if (!r[1].isNull(i, 0) && !colori.contains(k)) colori.insert(k, r[1].exactValue(i, 1));
      }
      for (int i = 0; i < r[2].rows(); ++i)
        materiali.insert(r[2].value(i, 0).toLongLong(), {r[2].value(i, 1), r[2].value(i, 2), r[2].exactValue(i, 3)});
    }
    const auto costoColore = [&](const QVariant& c) -> QVariant {
      const QString t = c.toString().trimmed();
      // Gives 0 and not an empty value, which CalcMask2 would refuse: a sheet without a colour has
      // no painting cost but is still computed.
      if (c.isNull() || t.isEmpty()) return 0.0;
      const auto it = colori.constFind(t.toLower());
      return it == colori.constEnd() ? QVariant(0.0) : it.value();
    };
    const QString tSdPrd = db::SafeName(prod + QStringLiteral(".tbSdPrd"));
    const QString tSdPrdd = db::SafeName(prod + QStringLiteral(".tbSdPrdd"));

    // A negative start counts as 0. A start at or past the end of the list leaves nothing to do
    // and gives 0.
    for (int inizio = std::max(0, in.da); inizio < in.schede.size(); inizio += kParte) {
      const QVector<qlonglong> parte = in.schede.mid(inizio, kParte);
      db::Transaction tx(cn);
      // The record locks first, in the list's order: a sheet another workstation
      // holds ends the run there, the ones before it are written.
      const int tenuta = BloccaInOrdine(cn, prod, QStringLiteral("tbSdPrd"), QStringLiteral("NUMERO_DOC"), parte);
      std::optional<MorvoError> rifiuto;
      // Kept and not thrown at once, because the sheets locked before the held one must first be
      // computed and committed.
      if (tenuta >= 0) rifiuto = RifiutoBlocco(&cn);
      const int fine = tenuta >= 0 ? tenuta : int(parte.size());
      // Just the sheets whose lock was obtained; empty when the very first of the part is held.
      const QVector<qlonglong> letti = parte.mid(0, fine);
      QHash<qlonglong, SchedaLetta> schede;
      QHash<qlonglong, QVector<RigaSP>> righe;
      if (!letti.isEmpty()) {
        db::Batch b(cn);
        const QString chiavi = db::ArrayText(letti);
        b.add(QStringLiteral("SELECT NUMERO_DOC, CODICE, CODICE_MAT, ESCL, COLOR, COLOR1, AX, BX, INCRMAT, LOTTO, LOTTOFRZ, QTADIV, "
                             "COSTO1, COSTO2, INCRTOT, TOTCONC1, TOTCONC FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))")
                  .arg(tSdPrd),
              {chiavi});
        // The excluded lines are left out by the query, so each line read below is marked as not
        // excluded.
        b.add(QStringLiteral("SELECT NUMERO_DOC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP FROM %1 "
                             "WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) AND ESCL = 0 ORDER BY NUMERO_DOC, SQZ")
                  .arg(tSdPrdd),
              {chiavi});
        const std::vector<db::Result> r = b.run();
        for (int i = 0; i < r[0].rows(); ++i) {
          SchedaLetta s;
          s.codice = r[0].value(i, 1).toString().trimmed();
          s.materiale = r[0].value(i, 2);
          s.escluso = num0(r[0].value(i, 3)) != 0;
          s.colore = r[0].value(i, 4);
          s.colore1 = r[0].value(i, 5);
          NumeriSP& n = s.numeri;
          n.ax = r[0].value(i, 6);
          n.bx = r[0].value(i, 7);
          n.incrMat = r[0].value(i, 8);
          n.lotto = r[0].value(i, 9);
          n.lottoFrz = num0(r[0].value(i, 10)) != 0;
          n.qtaDiv = r[0].value(i, 11);
          n.costo1 = r[0].exactValue(i, 12);
          n.costo2 = r[0].exactValue(i, 13);
          n.incrTot = r[0].value(i, 14);
          n.totConc1 = num0(r[0].value(i, 15)) != 0;
          schede.insert(r[0].value(i, 0).toLongLong(), s);
        }
        for (int i = 0; i < r[1].rows(); ++i)
          righe[r[1].value(i, 0).toLongLong()].append({r[1].exactValue(i, 1), r[1].value(i, 2), r[1].value(i, 3), false});
      }

      // The computation of each sheet, until one fails.
      ScrittureSP scritte({QStringLiteral("numeric"), QStringLiteral("numeric"), QStringLiteral("float8")});
      int fallita = -1;
      // Goes by the list and not by the hash, whose order is arbitrary, so that the sheets before
      // a failed one are exactly those already handled.
      for (int i = 0; i < letti.size(); ++i) {
        const auto it = schede.constFind(letti[i]);
        if (it == schede.constEnd()) continue;  // deleted meanwhile
        const SchedaLetta& s = it.value();
        const qlonglong codMat = s.materiale.isNull() ? 0 : s.materiale.toLongLong();
        const auto m = materiali.constFind(codMat);
        if (codMat == 0 || s.escluso || m == materiali.constEnd()) {
          ++out.saltate;
          continue;
        }
        NumeriSP n = s.numeri;
        n.costoCol = costoColore(s.colore);
        n.costoCol1 = costoColore(s.colore1);
        n.cx = m->spessore;
        EsitoSP e;
        // A sheet without counted lines gets an empty list and so no labour. On failure the loop
        // ends before aggiungi, and the sheet's row is left untouched.
        if (CalcMask1(1, n, righe.value(letti[i]), lotti, &m.value(), ditta.NumDec, s.codice, e) != 0) {
          fallita = i;
          out.calcolo = e;
          break;
        }
        scritte.aggiungi(letti[i], {n.costoCol, n.costoCol1, n.cx}, e);
      }
      // One statement for the part.
      scritte.scrivi(cn, prod + QStringLiteral(".tbSdPrd"), QStringLiteral("COSTOCOL = v.p1, COSTOCOL1 = v.p2, CX = v.p3, DATA = $12"), {ditta.DataLav});
      out.calcolate += int(scritte.size());
      // Comes before both exits below, so the sheets already computed stay written however the run
      // ends.
      tx.commit();
      // Looked at before the held sheet, because the failed one comes earlier in the list. A run
      // restarted after it meets the held sheet in its turn.
      if (fallita >= 0) {
        // From an index in the part to one in the whole list: the eighth sheet of a part starting
        // at 500 is 507, and the caller goes on from 508.
        out.fallita = inizio + fallita;
        return -1;
      }
      if (rifiuto) {
        // Puts the held sheet's number into the trail before the refusal is thrown.
        sect.step(QStringLiteral("Sect. CalcolaSP() - [") + QString::number(parte[tenuta]) + QLatin1Char(']'));
        throw *rifiuto;
      }
    }
    return 0;
  });
}
