#include "joborders/engine/MdTotComm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdTotDoc.h"
#include "documents/engine/MdTotMov.h"
#include "joborders/engine/MdJsonComm.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "platform/sys/Log.h"
#include "stock/engine/Scorta.h"

using namespace morvo;

namespace commesse {

namespace {

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double num(const QVariant& v) { return vuoto(v) ? 0.0 : v.toDouble(); }
QVariant campo(const db::Recordset& rs, const char* c) {
  return rs.HasField(QLatin1String(c)) ? rs.Value(QLatin1String(c)) : QVariant();
}
double num(const db::Recordset& rs, const char* c) { return num(campo(rs, c)); }
bool vero(const db::Recordset& rs, const char* c) { return num(rs, c) != 0; }
// An amount of the record: a numeric column read from its decimal text.
Denaro importo(const db::Recordset& rs, const char* c) {
  const QVariant v = rs.HasField(QLatin1String(c)) ? rs.Fields(QLatin1String(c)).ExactValue() : QVariant();
  return vuoto(v) ? Denaro() : Denaro::DaValore(v);
}
Fattore fattore(double v) { return Fattore::Di(v); }
// An amount a figure is divided by, as the factor it is written as (a shown figure:
// two decimals at most).
Fattore fattore(const Denaro& v) { return Fattore::DaTesto(v.testo()); }
// (a function: a global amount would be made before the money type's own constants)
Denaro cento() { return Denaro::DaValore(100); }
// What the sheet shows: two decimals, half up, read back by the steps after.
Denaro mostrato(const Denaro& v) { return v.arrotondato(2); }
// A percentage the sheet computed exactly, as the rate it shows.
double tasso(const Denaro& v) { return v.comeDouble(); }
// A figure of a box (its decimal text, or a number): empty is 0.
Denaro importo(const QVariant& v) { return vuoto(v) ? Denaro() : Denaro::DaValore(v); }


const char* const kTotali[] = {"TOTACQ", "TOTXXX", "TOTLXXX", "TOTXXX1", "TOTIVA", "TOTOMAG", "TOTIND", "CODICE_PAG",
                               "NUMCOLLI", "COLLPES", "TOTCONAI", "TOTIVACONAI", "PREVENTIVO"};

// The totals of the header `testa` (a record of every column of its table) recomputed
// from its saved rows on `cn`, set into it (with its final offer when `offerta`) and
// written into the table, the mark of totals to compute again cleared; inside the
// caller's transaction.
void totaliInTesta(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, const Vincoli& vincoli, db::Recordset& testa,
                   bool offerta) {
  const QVariant numeroDoc = testa.Value(QStringLiteral("NUMERO_DOC"));
  Denaro costo = Denaro::DaValore(ModoCosti(t, testa)), imponibile = Denaro::DaValore(-1), iva;
  Errore e;
  if (CalcTotMov1(cn, d, vincoli, testa, t.righe, costo, imponibile, iva, campo(testa, "BOLLI"), campo(testa, "INCASSO"),
                  campo(testa, "VARIE"), campo(testa, "SPEDIZ"), campo(testa, "IMBALLO"),
                  t.preventivo ? QStringLiteral("3001") : QStringLiteral("3000"), e) != 0)
    throw e.errore;
  if (offerta && !vero(testa, "PREVCONS") && vero(testa, "CALCOF"))
    if (const std::optional<Denaro> p = OffertaFinale(d, testa)) testa.SetValue(QStringLiteral("PREVENTIVO"), p->perServer());
  QStringList sets;
  QVariantList params{numeroDoc};
  for (const char* c : kTotali) {
    if (!testa.HasField(QLatin1String(c))) continue;
    params.append(testa.Value(QLatin1String(c)));
    sets.append(QStringLiteral("%1 = $%2").arg(QLatin1String(c)).arg(params.size()));
  }
  if (testa.HasField(QStringLiteral("RICALCOLO"))) {
    testa.SetValue(QStringLiteral("RICALCOLO"), 0);
    sets.append(QStringLiteral("RICALCOLO = 0"));
  }
  cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa), sets.join(QStringLiteral(", "))),
             params);
}

// The totals of one document recomputed on `cn`, inside the caller's transaction, and
// written into its header; with `offerta`, its final offer too.
void ricalcolaTesta(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, long numeroDoc, bool offerta) {
  // The header and the posting links in one round trip.
  db::Batch b(cn);
  b.add(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)), {qlonglong(numeroDoc)});
  b.add(SqlVincoli(d));
  std::vector<db::Result> letti;
  try {
    letti = b.run();
  } catch (const MorvoError& e) {
    if (b.failed() != 1) throw;
    // Totals without the VAT codes of the charges would be wrong.
    sys::Log(QStringLiteral("CalcTot: tbVincoli: ") + e.description());
    throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("CalcTotMov1"), DizionMsg(9912, d));
  }
  const db::Result& h = letti[0];
  if (h.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CalcTot"), DizionMsg(9901, d));
  const auto rs = mg::RecordDi(h, 0);
  totaliInTesta(cn, d, t, VincoliDi(letti[1]), *rs, offerta);
}

// The rows of a result priced again by the line's price chain and written back in one
// statement (only those that changed).
void scriviPrezzi(db::Connection& cn, const Tabelle& t, QJsonArray& cambiate) {
  if (cambiate.isEmpty()) return;
  static const char* const c[] = {"PREZZ_ACQU", "PREZZ_VEND", "PREZZ_SCONT", "PREZZ_IVATO", "PREZZ_SCRC", "PREZZ_ORIG"};
  QStringList sets;
  for (const char* x : c) sets.append(QStringLiteral("%1 = v.%1").arg(QString::fromLatin1(x).toLower()));
  cn.execute(QStringLiteral("UPDATE %1 t SET %2 FROM json_populate_recordset(NULL::%1, $1) v WHERE t.SQZ = v.sqz")
                 .arg(db::SafeName(t.righe), sets.join(QStringLiteral(", "))),
             {QString::fromUtf8(QJsonDocument(cambiate).toJson(QJsonDocument::Compact))});
}

// The quantity a row is priced for again: its quantity to deliver; a row with none
// left to deliver (after "Inversione", or delivered) is priced for its residual, or
// for what was ordered when nothing is left, so that its line keeps its value.
double quantitaPrezzo(const db::Recordset& r) {
  for (const char* c : {"QUANTITA1", "QUANTITA", "QUANTITA2"})
    if (const double q = num(campo(r, c)); q > 0) return q;
  return 0;
}

QJsonObject prezziDi(db::Recordset& r) {
  QJsonObject o;
  for (const char* x : {"SQZ", "PREZZ_ACQU", "PREZZ_VEND", "PREZZ_SCONT", "PREZZ_IVATO", "PREZZ_SCRC", "PREZZ_ORIG"})
    o.insert(QString::fromLatin1(x).toLower(), ValoreJson(r.Value(QLatin1String(x))));
  return o;
}

}  // namespace

int ModoCosti(const Tabelle& t, const db::Recordset& testa) { return !t.preventivo && vero(testa, "PREVCONS") ? -3 : -2; }

Denaro SpeseTesta(const db::Recordset& testa) {
  Denaro e;
  for (const char* c : {"BOLLI", "INCASSO", "VARIE", "SPEDIZ", "IMBALLO", "COSTOMEDIO", "COSTIVARI"}) e += importo(testa, c);
  return e;
}

Denaro SpeseGiorno(const db::Recordset& testa) {
  Denaro e;
  for (const char* c : {"BOLLI", "INCASSO", "VARIE", "SPEDIZ", "IMBALLO"}) e += importo(testa, c);
  return e;
}

std::optional<Denaro> OffertaFinale(const ContestoDitta& d, const db::Recordset& testa) {
  const Denaro e = SpeseTesta(testa);
  Denaro tot = importo(testa, "TOTXXX") + importo(testa, "TOTLXXX");
  if (tot > Denaro()) tot -= e;
  const double qta = num(testa, "QTAPROD");
  if (!vero(testa, "CALCQTA1") && qta > 0) tot = tot.per(fattore(qta));
  tot += e;
  tot += tot.percento(fattore(num(testa, "RICARICO")));
  const double cambio = num(testa, "CAMBIO");
  if (cambio > 0) tot = tot.diviso(fattore(cambio));
  const QVariant sconto = campo(testa, "SCONTO1");
  if (!(tot > Denaro()) || !(importo(testa, "PREVENTIVO") < tot) || vuoto(sconto)) return std::nullopt;
  return (tot - tot.percento(fattore(num(sconto)))).arrotondato(std::clamp(d.NumDec, 0, Denaro::kDecimali));
}

bool TotaliDaRicalcolare(db::Connection& cn, const Tabelle& t, long numeroDoc) {
  const db::Result r = cn.execute(
      QStringLiteral("SELECT COALESCE(RICALCOLO, 0) <> 0 FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)), {qlonglong(numeroDoc)});
  return r.rows() > 0 && r.value(0, 0).toBool();
}

void RicalcolaTotali(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, db::Recordset& testa) {
  const std::optional<Vincoli> vincoli = LeggiVincoli(cn, d);
  // Totals without the VAT codes of the charges would be wrong.
  if (!vincoli) throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("CalcTotMov1"), DizionMsg(9912, d));
  totaliInTesta(cn, d, t, *vincoli, testa, true);
}

int CalcTot(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, long numeroDoc, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcTot()"), errore);
  return sect.run([&] {
    db::Transaction tx(cn);
    ricalcolaTesta(cn, d, t, numeroDoc, true);
    tx.commit();
    return 0;
  });
}

int TotFatt(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, const QVector<qlonglong>& numeri, bool ricalcola,
            const std::function<void(int)>& avanzamento, EsitoTotFatt& out) {
  out = EsitoTotFatt{};
  Sezione sect(QStringLiteral("Sect. TotFatt()"), out.errore);
  return sect.run([&] {
    const QString testa = db::SafeName(t.testa), righe = db::SafeName(t.righe);
    if (ricalcola) {
      for (int i = 0; i < numeri.size(); ++i) {
        const qlonglong n = numeri[i];
        if (avanzamento) avanzamento(i + 1);
        // One job order per transaction: its header and rows locked, priced, totalled.
        db::Transaction tx(cn);
        BloccaRighe(cn, cn.DefaultDatabase(), t.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {n});
        BloccaRighe(cn, cn.DefaultDatabase(), t.righe, {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {n});
        const db::Result h = cn.execute(QStringLiteral("SELECT RICARSCON FROM %1 WHERE NUMERO_DOC = $1").arg(testa), {n});
        if (h.rows() == 0) continue;
        const bool ricarScon = num(h.value(0, 0)) != 0;
        const db::Result r = cn.execute(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(righe), {n});
        QJsonArray cambiate;
        for (int k = 0; k < r.rows(); ++k) {
          const auto rs = mg::RecordDi(r, k);
          Errore e;
          if (CalcTotMovRR(d, 0, *rs, quantitaPrezzo(*rs), ricarScon, e) != 0) throw e.errore;
          cambiate.append(prezziDi(*rs));
        }
        scriviPrezzi(cn, t, cambiate);
        ricalcolaTesta(cn, d, t, long(n), false);
        tx.commit();
        ++out.ricalcolate;
      }
    }
    const db::Result h = cn.execute(QStringLiteral("SELECT NUMERO_DOC, TOTACQ, CAMBIO, TOTXXX, TOTLXXX, PREVCONS, PREVENTIVO, "
                                                   "RICARSCON, COSTOMEDIO, COSTIVARI, QTAPROD FROM %1 "
                                                   "WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))")
                                        .arg(testa),
                                    {db::ArrayText(numeri)});
    Denaro offerto, costi;
    for (int i = 0; i < h.rows(); ++i) {
      if (avanzamento && !ricalcola) avanzamento(i + 1);
      const auto rs = mg::RecordDi(h, i);
      const db::Recordset& x = *rs;
      // The amounts from the server's text (a record of the row has them as doubles).
      const auto importo = [&](const char* c) { return Denaro::DaCella(h, i, h.column(QLatin1String(c))); };
      // The offers in the home currency: the offer is in the customer's.
      const double cambio = num(x, "CAMBIO");
      offerto += importo("PREVENTIVO").per(fattore(cambio > 0 ? cambio : 1.0));
      const double qta = num(x, "QTAPROD");
      Denaro costo;
      if (!vero(x, "PREVCONS") && !vero(x, "RICARSCON")) {
        // The purchase total lacks the job order's further costs; the materials
        // total holds them already.
        costo = importo("TOTACQ");
        if (qta > 0) costo = costo.per(fattore(qta));
        costo += importo("COSTOMEDIO") + importo("COSTIVARI");
      } else {
        costo = importo("TOTXXX") + importo("TOTLXXX");
        if (!vero(x, "PREVCONS") && qta > 0) costo = costo.per(fattore(qta));
      }
      costi += costo;
    }
    out.offerto = offerto;
    out.costi = costi;
    return 0;
  });
}

QString TestoTotFatt(const ContestoDitta& ditta, const EsitoTotFatt& e) {
  // "#,###": whole units, grouped, from the amounts' decimals
  const auto intero = [](const Denaro& d) { return FormatNumeroTesto(d.arrotondato(0).testo(), 0); };
  return DizionMsg(667, ditta) + QLatin1Char('\n') + QStringLiteral("(1) ") + intero(e.offerto) + QStringLiteral("   (2) ") +
         intero(e.costi) + QStringLiteral("   (3) ") + intero(e.offerto - e.costi);
}

int CalcPrzAcq(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, long numeroDoc, bool ricarScon) {
  db::Transaction tx(cn);
  const QString righe = db::SafeName(t.righe);
  const QString articoli = db::SafeName(d.catalogo(Db::Articoli).schema() + QStringLiteral(".tbArticoli"));
  const QString dove = QStringLiteral("NUMERO_DOC = $1 AND upper(btrim(COALESCE(CAST(TIPO AS text), ''))) = 'A'");
  BloccaRighe(cn, cn.DefaultDatabase(), t.righe, {QStringLiteral("SQZ")}, dove, {qlonglong(numeroDoc)});
  const db::Result r = cn.execute(
      QStringLiteral("SELECT r.*, a.PREZZ_VEN1 AS prezzo_articolo FROM %1 r JOIN %2 a ON a.NUMERO = r.NUMERO WHERE r.%3 "
                     "AND COALESCE(a.PREZZ_VEN1, 0) <> COALESCE(r.PREZZ_ACQU, 0) ORDER BY r.SQZ")
          .arg(righe, articoli, QString(dove).replace(QStringLiteral("TIPO"), QStringLiteral("r.TIPO"))),
      {qlonglong(numeroDoc)});
  QJsonArray cambiate;
  const int prezzo = r.column(QStringLiteral("prezzo_articolo"));
  for (int i = 0; i < r.rows(); ++i) {
    const auto rs = mg::RecordDi(r, i);
    rs->SetValue(QStringLiteral("PREZZ_ACQU"), num(r.value(i, prezzo)));
    Errore e;
    if (CalcTotMovRR(d, 0, *rs, quantitaPrezzo(*rs), ricarScon, e) != 0) throw e.errore;
    cambiate.append(prezziDi(*rs));
  }
  scriviPrezzi(cn, t, cambiate);
  tx.commit();
  return int(cambiate.size());
}

// ---- The totals sheet ---------------------------------------------------------------------

ValoriFoglio ValoriFoglioDi(const db::Recordset& testa) {
  ValoriFoglio v;
  v.totxxx = importo(testa, "TOTXXX");
  v.totlxxx = importo(testa, "TOTLXXX");
  v.spese = SpeseTesta(testa);
  v.qtaProd = num(testa, "QTAPROD");
  v.ricarico = num(testa, "RICARICO");
  v.cambio = num(testa, "CAMBIO");
  v.preventivo = importo(testa, "PREVENTIVO");
  v.totIva = importo(testa, "TOTIVA");
  if (!vuoto(campo(testa, "SCONTO1"))) v.sconto1 = num(testa, "SCONTO1");
  v.calcQta1 = vero(testa, "CALCQTA1");
  v.calcOf = vero(testa, "CALCOF");
  v.ricarScon = vero(testa, "RICARSCON");
  return v;
}

FoglioDocumento CalcTotDoc(const ContestoDitta& d, const ValoriFoglio& v, bool stimato, bool consuntivo) {
  FoglioDocumento f;
  const int numDec = std::clamp(d.NumDec, 0, Denaro::kDecimali);
  Denaro m = v.totxxx, l = v.totlxxx;
  if (m > Denaro()) m -= v.spese;
  if (stimato && !v.calcQta1 && v.qtaProd > 0) {
    m = m.per(fattore(v.qtaProd));
    l = l.per(fattore(v.qtaProd));
  }
  f.materiali = mostrato(m);
  f.lavorazioni = mostrato(l);
  f.spese = mostrato(v.spese);
  f.costi = mostrato(f.materiali + f.lavorazioni + f.spese);
  const Denaro c = f.costi;
  f.offertaCalcolata = mostrato(c + c.percento(fattore(v.ricarico)));
  f.offertaValuta = mostrato(v.cambio > 0 ? f.offertaCalcolata.diviso(fattore(v.cambio)) : f.offertaCalcolata);
  const Denaro x = f.offertaValuta;
  Denaro preventivo = v.preventivo;
  if (!consuntivo) {
    if (v.calcOf) {
      preventivo = x;
      if (x > Denaro() && v.sconto1) preventivo = (x - x.percento(fattore(*v.sconto1))).arrotondato(numDec);
      f.preventivo = preventivo;
    } else if (!v.ricarScon && preventivo > x && v.ricarico > 0 && !c.zero()) {
      // The markup the typed offer gives over the costs in currency: offer times the
      // rate over the costs, less the hundred.
      const Denaro inCasa = v.cambio > 0 ? preventivo.per(fattore(v.cambio)) : preventivo;
      const Denaro r = inCasa.per(fattore(100.0)).diviso(fattore(c)) - cento();
      if (r > Denaro()) f.ricarico = tasso(r.arrotondato(numDec));
    }
  }
  f.iva = mostrato(v.totIva);
  f.totaleIvato = mostrato((preventivo > Denaro() ? preventivo : x) + f.iva);
  // The profit in the home currency, as its percentage of the costs.
  f.utile = mostrato(preventivo.per(fattore(v.cambio > 0 ? v.cambio : 1.0)) - c);
  f.utilePerc = preventivo > Denaro() && c > Denaro() ? tasso(f.utile.per(fattore(100.0)).diviso(fattore(c), 2)) : 0.0;
  return f;
}

FoglioStima CalcTotDoc1(const QVariant& totxxx, const QVariant& totlxxx, const QVariant& totsxxx, const QVariant& pezzi,
                        const QVariant& prezzoProd, const Denaro& costiDocumento) {
  FoglioStima s;
  s.costi = mostrato(importo(totxxx) + importo(totlxxx) + importo(totsxxx));
  s.differenza = mostrato(s.costi - costiDocumento);
  Denaro ricavo;
  if (!vuoto(pezzi)) ricavo = importo(pezzi);
  if (!vuoto(prezzoProd)) ricavo = importo(prezzoProd).per(Fattore::DaValore(vuoto(pezzi) ? QVariant() : pezzi));
  s.ricavo = mostrato(ricavo);
  s.utile = mostrato(s.ricavo - s.costi);
  s.utilePerc = s.ricavo > Denaro() ? tasso(s.utile.per(fattore(100.0)).diviso(fattore(s.ricavo), 2)) : 0.0;
  return s;
}

int RigheDelGiorno(db::Connection& cn, const ContestoDitta& d, const Tabelle& t, const db::Recordset& testa, const QString& data,
                   GiornoRighe& out, Errore& errore) {
  out = GiornoRighe{};
  const db::Result h = cn.execute(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.testa)),
                                  {testa.Value(QStringLiteral("NUMERO_DOC"))});
  if (h.rows() == 0) return 0;
  const auto rs = mg::RecordDi(h, 0);
  // The header as the sheet holds it, its unsaved changes with it.
  for (const char* c : {"PREVCONS", "MATLAVCOST", "CALCQTA1", "QTAPROD", "RICARSCON"})
    if (testa.HasField(QLatin1String(c))) rs->SetValue(QLatin1String(c), testa.Value(QLatin1String(c)));
  // by delivery date the totals give the day's taxable, its labour and its worked quantity
  Denaro costo = Denaro::DaValore(ModoCosti(t, *rs)), imponibile, iva;
  if (CalcTotMov1(cn, d, *rs, t.righe, costo, imponibile, iva, campo(*rs, "BOLLI"), campo(*rs, "INCASSO"), campo(*rs, "VARIE"),
                  campo(*rs, "SPEDIZ"), campo(*rs, "IMBALLO"), t.preventivo ? QStringLiteral("3001") : QStringLiteral("3000"),
                  errore, data) != 0)
    return -1;
  out.materiali = costo;
  out.lavorazioni = imponibile;
  out.pezzi = iva.comeDouble();  // a quantity
  return 0;
}

FoglioGiorno CalcTotDoc2(const ValoriFoglio& v, const GiornoRighe& g, const Denaro& speseDelleRighe, bool stimato, bool conSpese,
                         const Denaro& speseMostrate, const QVariant& pezzi, const QVariant& prezzo) {
  FoglioGiorno f;
  Denaro m = g.materiali, l = g.lavorazioni;
  if (m > Denaro()) m -= speseDelleRighe;
  if (stimato && !v.calcQta1 && v.qtaProd > 0) {
    m = m.per(fattore(v.qtaProd));
    l = l.per(fattore(v.qtaProd));
  }
  f.materiali = mostrato(m);
  f.lavorazioni = mostrato(l);
  f.costi = mostrato(f.materiali + f.lavorazioni + (conSpese ? speseMostrate : Denaro()));
  Denaro ricavo;
  if (!vuoto(pezzi)) ricavo = importo(pezzi);
  if (!vuoto(prezzo)) ricavo = importo(prezzo).per(Fattore::DaValore(vuoto(pezzi) ? QVariant() : pezzi));
  f.ricavo = mostrato(ricavo);
  f.utile = mostrato(f.ricavo - f.costi);
  f.utilePerc = f.ricavo > Denaro() ? tasso(f.utile.per(fattore(100.0)).diviso(fattore(f.ricavo), 2)) : 0.0;
  return f;
}

double ScontoDaOfferta(const Denaro& preventivo, const Denaro& offertaValuta) {
  if (offertaValuta.zero()) return 0;
  return tasso(cento() - preventivo.per(fattore(100.0)).diviso(fattore(offertaValuta), 4));
}

}  // namespace commesse
