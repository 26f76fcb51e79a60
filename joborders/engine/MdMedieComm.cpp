/*
 * Works out the average hours and costs of past job orders and writes them into a quote.
 * CentriDelPreventivo fixes an order of work centres, and that position is the index under which
 * EstraeComm sums a centre's hours and ConfMedie reads them back. The two header costs sit
 * directly after the last centre, so the same centre list must go to both calls, unchanged in
 * between. EstraeComm only reads, year by year; ConfMedie does all the writing in one transaction.
 * Both clear their result first and do their work inside a Sezione bound to its error field.
 */
#include "joborders/engine/MdMedieComm.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "articles/engine/MdListiniCliente.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdRicerca.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace commesse {

namespace {

// Eight centres plus the two costs fill the ten slots exactly. Raising kCentriMassimi needs kSlot
// at least two above it, or the costs would be written past the end of the vector.
constexpr int kSlot = 10;
constexpr int kCentriMassimi = 8;

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// A blank cell counts as 0 here; where blank must mean something else, as with the exchange value
// or the multiplier in ConfMedie, the caller tests vuoto first.
double num(const QVariant& v) { return vuoto(v) ? 0.0 : v.toDouble(); }
// Keeps the last two characters, so "2024" and "24" both give 24, while "7" throws because it has
// only one digit.
int anno(const QString& a) {
  bool ok = false;
  const int y = a.trimmed().right(2).toInt(&ok);
  if (!ok || a.trimmed().right(2).size() != 2)
    throw MorvoError(ERR_ARGUMENTS, QStringLiteral("EstraeComm"), QStringLiteral("Invalid year %1").arg(a));
  return y;
}

}  // namespace

// The first row of a centre fixes its place and its description: codes 5, 3, 5 give the slots 5,
// 3. The search is linear, which suits the few centres a quote may have.
QList<CentroMedie> CentriDelPreventivo(const QList<CentroMedie>& righe) {
  QList<CentroMedie> slot;
  for (const CentroMedie& r : righe) {
    bool presente = false;
    for (const CentroMedie& s : slot)
      if (s.codice == r.codice) presente = true;
    if (!presente) slot.append({r.codice, r.descrizione.trimmed()});
  }
  return slot;
}

int EstraeComm(db::Connection& cn, const ContestoDitta& ditta, const QString& annoDa, const QString& annoA, const FiltroMedie& f,
               const QList<CentroMedie>& centri, EsitoMedie& out) {
  (void)ditta;
  out = EsitoMedie{};
  Sezione sect(QStringLiteral("Sect. EstraeComm()"), out.errore);
  return sect.run([&] {
    const int da = anno(annoDa), a = anno(annoA);
    if (da > a) {
      out.rifiuta(269);
      return -1;
    }
    const int n = int(centri.size());
    // Must come before any slot is filled: with n = 8 the costs take slots 8 and 9, the last two.
    if (n > kCentriMassimi) {
      out.rifiuta(9915);
      return -1;
    }
    for (int yy = da; yy <= a; ++yy) {
      const QString sfx = QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
      const Tabelle t = TabelleDi(false, sfx);
      // to_regclass gives NULL for a table that does not exist instead of failing, so a missing
      // year is found without an SQL error. The loop then stops rather than skipping: with 22 and
      // 24 present and 23 missing, only year 22 is read.
      const db::Result c = cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL AND to_regclass($2) IS NOT NULL"),
                                      {db::CheckedTableName(t.testa), db::CheckedTableName(t.righe)});
      if (!c.value(0, 0).toBool()) {
        out.fermata = true;
        break;
      }
      const QString h = db::SafeName(t.testa), r = db::SafeName(t.righe);
      // The conditions and their parameters grow together: each AggiungiParametro call adds a
      // value to p and supplies its placeholder, so a condition dropped from w must take its
      // parameter with it.
      QStringList w;
      QVariantList p;
      if (!f.stato.trimmed().isEmpty()) w << QStringLiteral("h.EVASO = ") + AggiungiParametro(p, f.stato.trimmed());
      w << ComeRicerca(QStringLiteral("h.CODPROD"), AggiungiParametro(p, LetteraleLike(f.prodotto.trimmed()) + QLatin1Char('%')));
      if (f.cnc == FiltroMedie::Conformita::Prima)
        w << QStringLiteral("(h.CNC IS NULL OR btrim(h.CNC) = '' OR h.CNC = %1)").arg(AggiungiParametro(p, f.testoConforme));
      else if (f.cnc == FiltroMedie::Conformita::Seconda)
        w << QStringLiteral("(h.CNC IS NOT NULL AND h.CNC = %1)").arg(AggiungiParametro(p, f.testoNonConforme));
      if (f.cliente > 0) w << QStringLiteral("h.CODICE_CF = ") + AggiungiParametro(p, qlonglong(f.cliente));
      // The header columns repeat on each working row, and the order by NUMERO_DOC is what lets
      // the loop below group them. The join leaves out a job order without rows of type L, so it
      // gets no line and does not weigh on the averages.
      const db::Result x = cn.execute(
          QStringLiteral("SELECT h.NUMERO_DOC, h.CODICE_CF, h.NOMIN_CF, h.DATAINIZLAV, h.DATAFINLAV, h.DESPROD, h.QTAPROD, "
                         "h.COSTOMEDIO, h.COSTIVARI, r.CODCENTRO, r.QUANTITA FROM %1 h JOIN %2 r ON h.NUMERO_DOC = r.NUMERO_DOC "
                         "WHERE %3 AND upper(btrim(COALESCE(CAST(r.TIPO AS text), ''))) = 'L' ORDER BY h.NUMERO_DOC, r.CODCENTRO, r.SQZ")
              .arg(h, r, w.join(QStringLiteral(" AND "))),
          p);
      // The index advances only in the inner loop, which always consumes at least the row it
      // starts on. Rows of documents 7, 7, 9 therefore make two lines.
      for (int i = 0; i < x.rows();) {
        const long doc = long(x.value(i, 0).toLongLong());
        RigaMedie riga;
        riga.anno = sfx;
        riga.numeroDoc = doc;
        riga.codiceCF = long(num(x.value(i, 1)));
        riga.nominativo = x.text(i, 2).trimmed();
        riga.inizio = x.text(i, 3).trimmed();
        riga.fine = x.text(i, 4).trimmed();
        riga.prodotto = x.text(i, 5).trimmed();
        riga.qtaProd = num(x.value(i, 6));
        QVector<double> acc(kSlot, 0.0);
        const double costoMedio = num(x.value(i, 7)), costiVari = num(x.value(i, 8));
        for (; i < x.rows() && x.value(i, 0).toLongLong() == doc; ++i) {
          const long centro = long(num(x.value(i, 9)));
          // Hours on a centre the quote does not have are dropped, but the job order keeps its
          // line and still counts in the divisor of ConfMedie.
          for (int k = 0; k < n; ++k)
            if (centri[k].codice == centro) {
              acc[k] = (Denaro::Di(acc[k]) + Denaro::Di(num(x.value(i, 10)))).comeDouble();
              break;
            }
        }
        acc[n] = costoMedio;
        acc[n + 1] = costiVari;
        // Written as a negated comparison so that a NaN becomes 0 as well as a negative value.
        for (double& v : acc)
          if (!(v > 0)) v = 0;
        riga.valori = acc;
        out.righe.append(riga);
      }
    }
    return 0;
  });
}

// Cheap checks come first, then the locks, the reading, the pairing check and the calculation in
// memory; the two UPDATEs come last. A refusal inside the transaction returns before the commit,
// with nothing written.
int ConfMedie(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, long numeroDoc, const QVector<qlonglong>& sqz,
              const QList<CentroMedie>& centri, const QList<RigaMedie>& righe, bool ricarScon, EsitoConfMedie& out) {
  out = EsitoConfMedie{};
  Sezione sect(QStringLiteral("Sect. ConfMedie()"), out.errore);
  return sect.run([&] {
    if (righe.isEmpty()) {
      out.rifiuta(145);
      return -1;
    }
    const int n = int(centri.size());
    // Equal sizes let one index k address both sqz and centri below.
    if (n > kCentriMassimi || sqz.size() != n) {
      out.rifiuta(9915);
      return -1;
    }
    // Column totals and the number of lines: a job order without hours on a centre
    // counts in the divisor too.
    QVector<Denaro> tot(kSlot);
    for (const RigaMedie& r : righe)
      for (int k = 0; k < kSlot && k < r.valori.size(); ++k) tot[k] += Denaro::Di(r.valori[k]);
    // Cannot be 0, since an empty list was refused above. Three lines with 10, 0 and 5 hours give
    // 15 / 3 = 5.
    const Fattore m = Fattore::Di(double(righe.size()));
    const int decQ = std::clamp(d.CnfNumDecQ, 0, Denaro::kDecimali), decD = std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali);
    const int decN = std::clamp(d.NumDec, 0, Denaro::kDecimali);

    db::Transaction tx(cn);
    // The locks precede the SELECT so that prices are computed from rows already held, not from
    // values another workstation may still be changing.
    BloccaRighe(cn, cn.DefaultDatabase(), t.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"),
                {qlonglong(numeroDoc)});
    BloccaRighe(cn, cn.DefaultDatabase(), t.righe, {QStringLiteral("SQZ")},
                QStringLiteral("NUMERO_DOC = $1 AND SQZ = ANY(CAST($2 AS integer[]))"), {qlonglong(numeroDoc), db::ArrayText(sqz)});
    const db::Result r = cn.execute(QStringLiteral("SELECT SQZ, CODCENTRO, VALUTA, PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, "
                                                   "FATMLT1, CODICE_IVA, TIPO FROM %1 WHERE NUMERO_DOC = $1 "
                                                   "AND SQZ = ANY(CAST($2 AS integer[]))")
                                        .arg(db::SafeName(t.righe)),
                                    {qlonglong(numeroDoc), db::ArrayText(sqz)});
    // The SELECT has no ORDER BY, so its rows are looked up by key rather than by position.
    QHash<qlonglong, int> riga;
    for (int i = 0; i < r.rows(); ++i) riga.insert(r.value(i, 0).toLongLong(), i);
    // One working row per centre, in the centres' order: anything else would pair a
    // row with another centre's average.
    for (int k = 0; k < n; ++k) {
      // A key that is missing or belongs to another quote is not in the result and gives -1, which
      // refuses the whole confirmation.
      const int i = riga.value(sqz[k], -1);
      if (i < 0 || long(num(r.value(i, 1))) != centri[k].codice ||
          r.text(i, 9).trimmed().compare(QLatin1String("L"), Qt::CaseInsensitive) != 0) {
        out.rifiuta(9915);
        return -1;
      }
    }
    QJsonArray cambi;
    for (int k = 0; k < n; ++k) {
      const int i = riga.value(sqz[k]);
      const Denaro a = tot[k].diviso(m, decQ);
      QJsonObject o;
      o.insert(QStringLiteral("sqz"), sqz[k]);
      for (const char* c : {"quantita", "quantita1", "quantita2"}) o.insert(QLatin1String(c), a.comeDouble());
      const Denaro prezzo = Denaro::DaCella(r, i, 3);
      // Without hours or a base price, only the quantities change: the price keys stay out of the
      // JSON and the flag 0 makes the UPDATE keep the stored prices.
      if (a > Denaro() && !prezzo.zero()) {
        const double valuta = vuoto(r.value(i, 2)) ? 1.0 : num(r.value(i, 2));
        const Denaro base = prezzo.per(Fattore::Di(valuta));
        Denaro p;
        // In discount mode each percentage applies to what the previous one left: 100 with 10 and
        // then 5 gives 90, then 85.5. In markup mode 100 with 10 gives 110, and SCONTO1 and
        // SCONTO2 are not used.
        if (ricarScon) {
          p = base - base.percento(Fattore::Di(num(r.value(i, 4))));
          if (!r.isNull(i, 5)) p -= p.percento(Fattore::Di(num(r.value(i, 5))));
          if (!r.isNull(i, 6)) p -= p.percento(Fattore::Di(num(r.value(i, 6))));
        } else {
          p = base + base.percento(Fattore::Di(num(r.value(i, 4))));
        }
        // A blank multiplier has to be skipped, because num would turn it into 0 and wipe out the
        // price.
        if (!vuoto(r.value(i, 7))) p = p.per(Fattore::Di(num(r.value(i, 7))));
        // The unit price is rounded before it is multiplied, so the total agrees with the stored
        // unit price: at two decimals 1.234 becomes 1.23, and 10 units give 12.30, not 12.34.
        p = p.arrotondato(decD);
        const Denaro vend = p.per(Fattore::DaTesto(a.testo()), decD);
        // The amounts as their decimal text, which the columns read exactly.
        o.insert(QStringLiteral("prezz_vend"), vend.testo());
        o.insert(QStringLiteral("prezz_scont"), p.testo());
        o.insert(QStringLiteral("prezz_ivato"), CalcTotIvato(0, vend, r.value(i, 8), d.CnfNumDecD).testo());
        o.insert(QStringLiteral("prezzi"), 1);
      } else {
        o.insert(QStringLiteral("prezzi"), 0);
      }
      cambi.append(o);
    }
    // One statement updates all the rows. It matches on SQZ alone, which is enough because the
    // check above proved that each key belongs to this quote.
    cn.execute(QStringLiteral("UPDATE %1 t SET QUANTITA = v.quantita, QUANTITA1 = v.quantita1, QUANTITA2 = v.quantita2, "
                              "PREZZ_VEND = CASE WHEN v.prezzi = 1 THEN v.prezz_vend ELSE t.PREZZ_VEND END, "
                              "PREZZ_SCONT = CASE WHEN v.prezzi = 1 THEN v.prezz_scont ELSE t.PREZZ_SCONT END, "
                              "PREZZ_IVATO = CASE WHEN v.prezzi = 1 THEN v.prezz_ivato ELSE t.PREZZ_IVATO END "
                              "FROM json_to_recordset($1) AS v(sqz integer, quantita float8, quantita1 float8, quantita2 float8, "
                              "prezz_vend numeric, prezz_scont numeric, prezz_ivato numeric, prezzi integer) WHERE t.SQZ = v.sqz")
                   .arg(db::SafeName(t.righe)),
               {QString::fromUtf8(QJsonDocument(cambi).toJson(QJsonDocument::Compact))});
    // Slots n and n + 1 hold the costs only if the lines were extracted with this same number of
    // centres; otherwise hours would land in the header.
    cn.execute(QStringLiteral("UPDATE %1 SET COSTOMEDIO = $2, COSTIVARI = $3 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)),
               {qlonglong(numeroDoc), tot[n].diviso(m, decN).perServer(), tot[n + 1].diviso(m, decN).perServer()});
    tx.commit();
    return 0;
  });
}

}  // namespace commesse
