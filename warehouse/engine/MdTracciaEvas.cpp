#include "warehouse/engine/MdTracciaEvas.h"

#include <QSet>
#include <algorithm>
#include <memory>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "core/engine/NomeCatalogo.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/VariaRiga.h"

using namespace morvo;

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString codiceDi(const db::Recordset& r) { return r.Value(QStringLiteral("CODICE")).toString().trimmed().toUpper(); }
bool articolo(const db::Recordset& r) { return num(r.Value(QStringLiteral("NUMERO"))) > 0 && !codiceDi(r).isEmpty(); }
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? rs.Value(n) : QVariant();
}
constexpr double kQuasiZero = 1e-9;

}  // namespace

void PrimaDelleRighe(db::Recordset& s, db::Recordset* d, TracciaEvas& t) {
  t = TracciaEvas{};
  if (s.RecordCount() > 0) {
    for (s.MoveFirst(); !s.Eof(); s.MoveNext())
      t.residuo.insert(qlonglong(num(s.Value(QStringLiteral("SQZ")))), num(s.Value(QStringLiteral("QUANTITA"))));
    s.MoveFirst();
  }
  if (d && d->RecordCount() > 0) {
    for (d->MoveFirst(); !d->Eof(); d->MoveNext()) t.presenti << qlonglong(num(d->Value(QStringLiteral("SQZ"))));
    d->MoveFirst();
  }
}

void AbbinaRighe(db::Recordset& s, db::Recordset& d, const TracciaEvas& t, QVector<qlonglong>& sqz, QVector<qlonglong>& sorgente) {
  // What each source row gave this run: what was open less what is open now.
  struct Presa {
    qlonglong sqz;
    QString codice;
    double quantita;
  };
  QVector<Presa> prese;
  QHash<QString, int> ultime;  // the source rows of a code that gave something
  if (s.RecordCount() > 0) {
    for (s.MoveFirst(); !s.Eof(); s.MoveNext()) {
      const qlonglong k = qlonglong(num(s.Value(QStringLiteral("SQZ"))));
      const auto prima = t.residuo.constFind(k);
      if (prima == t.residuo.constEnd() || !articolo(s)) continue;
      const double presa = *prima - num(s.Value(QStringLiteral("QUANTITA")));
      if (presa <= kQuasiZero) continue;
      prese.append({k, codiceDi(s), presa});
      ++ultime[codiceDi(s)];
    }
    s.MoveFirst();
  }
  if (prese.isEmpty() || d.RecordCount() == 0) return;
  // The target's new article rows, in their order, by code.
  struct Nuova {
    qlonglong sqz;
    double quantita;
  };
  QHash<QString, QVector<Nuova>> nuove;
  for (d.MoveFirst(); !d.Eof(); d.MoveNext()) {
    const qlonglong k = qlonglong(num(d.Value(QStringLiteral("SQZ"))));
    if (t.presenti.contains(k) || !articolo(d)) continue;
    nuove[codiceDi(d)].append({k, num(d.Value(QStringLiteral("QUANTITA")))});
  }
  d.MoveFirst();
  for (auto i = nuove.begin(); i != nuove.end(); ++i)
    std::sort(i->begin(), i->end(), [](const Nuova& a, const Nuova& b) { return a.sqz < b.sqz; });
  // The engine writes a source row's target rows together and in the source rows'
  // order: each source row takes the rows of its code until they cover what it gave;
  // the last one of a code takes what is left of it (a delivery beyond the order).
  QHash<QString, int> prossima;
  for (const Presa& p : prese) {
    QVector<Nuova>& coda = nuove[p.codice];
    int& i = prossima[p.codice];
    const bool ultima = --ultime[p.codice] == 0;
    double coperta = 0;
    while (i < coda.size() && (ultima || coperta < p.quantita - kQuasiZero)) {
      sqz << coda[i].sqz;
      sorgente << p.sqz;
      coperta += coda[i].quantita;
      ++i;
    }
  }
}

void ScriviTraccia(db::Connection& cn, const QString& righeDestinazione, const QVector<qlonglong>& sqz, const QVector<qlonglong>& sorgente) {
  if (sqz.isEmpty()) return;
  QStringList testi;
  for (qlonglong k : sorgente) testi << QString::number(k);
  // the rows are the transaction's own: the write goes with its next statement
  db::Batch b(cn);
  b.add(QStringLiteral("UPDATE %1 r SET RIFSQZ = v.s FROM unnest(CAST($1 AS bigint[]), CAST($2 AS text[])) AS v(k, s) WHERE r.SQZ = v.k")
            .arg(righeDestinazione),
        {db::ArrayText(sqz), db::ArrayText(testi)});
  b.later();
}

void ValorePerQuantita(const ContestoDitta& ditta, db::Recordset& riga, double quantita, double nuova) {
  if (ditta.CnfNoFatMlt == 4 || quantita <= 0 || nuova < 0 || mg::Zero(nuova - quantita, ditta.CnfNumDecQ)) return;
  const QVariant vend = riga.Value(QStringLiteral("PREZZ_VEND"));
  if (vend.isNull()) return;
  const Denaro valore =
      Denaro::DaValore(vend).per(Fattore::Di(nuova)).diviso(Fattore::Di(quantita), std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali));
  riga.SetValue(QStringLiteral("PREZZ_VEND"), valore.perServer());
  riga.SetValue(QStringLiteral("PREZZ_IVATO"), CalcTotIvato(0, valore, riga.Value(QStringLiteral("CODICE_IVA")), ditta.CnfNumDecD).perServer());
}

void RestituisciOrdini(db::Connection& cn, const ContestoDitta& ditta, int kind, const db::Recordset& testa, db::Recordset& righe,
                       bool soloCorrente) {
  // The orders a document of this kind fulfils: a customer's for what leaves, a supplier's for what comes in.
  QString lato;
  const QString tipo = campo(testa, "TIPO_CAUS").toString().trimmed().toUpper();
  if (kind == 12 || kind == 13 || (kind == 2 && tipo == QLatin1String("S"))) lato = QStringLiteral("OC");
  else if (kind == 8 || (kind == 2 && tipo == QLatin1String("C"))) lato = QStringLiteral("OF");
  if (lato.isEmpty()) return;
  QHash<qlonglong, double> resa;
  QHash<qlonglong, qlonglong> ordineDi;
  const auto prendi = [&](const db::Recordset& r) {
    if (!articolo(r)) return;
    bool ok = false;
    const qlonglong sqz = r.Value(QStringLiteral("RIFSQZ")).toString().trimmed().toLongLong(&ok);
    const qlonglong ordine = qlonglong(num(r.Value(QStringLiteral("RIFOCF"))));
    const double q = num(r.Value(QStringLiteral("QUANTITA")));
    if (!ok || sqz <= 0 || ordine <= 0 || q <= 0) return;
    resa[sqz] += q;
    ordineDi[sqz] = ordine;
  };
  if (soloCorrente) {
    if (!righe.Eof() && !righe.Bof()) prendi(righe);
  } else if (righe.RecordCount() > 0) {
    for (righe.MoveFirst(); !righe.Eof(); righe.MoveNext()) prendi(righe);
    righe.MoveFirst();
  }
  if (resa.isEmpty()) return;

  const QString mov = ditta.nomeCatalogo(Db::Moviment);
  const QString testaNome = QStringLiteral("tbMov") + lato, righeNome = QStringLiteral("tbMovv") + lato;
  const QString testaTab = db::SafeName(db::CheckedCatalog(mov) + QLatin1Char('.') + testaNome);
  const QString righeTab = db::SafeName(db::CheckedCatalog(mov) + QLatin1Char('.') + righeNome);
  QVector<qlonglong> sqz = resa.keys(), ordini;
  std::sort(sqz.begin(), sqz.end());
  for (qlonglong k : sqz)
    if (!ordini.contains(ordineDi.value(k))) ordini << ordineDi.value(k);
  std::sort(ordini.begin(), ordini.end());
  // The orders and their rows are ours before anything changes.
  BloccaRighe(cn, mov, testaNome, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = ANY(CAST($1 AS bigint[]))"), {db::ArrayText(ordini)});
  BloccaRighe(cn, mov, righeNome, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = ANY(CAST($1 AS bigint[]))"), {db::ArrayText(sqz)});
  db::Recordset teste, rr;
  teste.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS bigint[])) ORDER BY NUMERO_DOC").arg(testaTab),
                   {db::ArrayText(ordini)}, cn);
  rr.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = ANY(CAST($1 AS bigint[])) ORDER BY SQZ").arg(righeTab), {db::ArrayText(sqz)}, cn);
  if (rr.RecordCount() == 0) return;
  QVector<qlonglong> riaperti;
  for (rr.MoveFirst(); !rr.Eof(); rr.MoveNext()) {
    const qlonglong k = qlonglong(num(rr.Value(QStringLiteral("SQZ"))));
    const qlonglong ordine = qlonglong(num(rr.Value(QStringLiteral("NUMERO_DOC"))));
    // a row that is no longer the order's gets nothing
    if (ordine != ordineDi.value(k)) continue;
    teste.FindKey(QStringLiteral("NUMERO_DOC"), ordine);
    if (teste.Eof()) continue;
    const QVariant ordinata = rr.Value(QStringLiteral("QUANTITA2"));
    if (ordinata.isNull()) continue;
    const double prima = num(rr.Value(QStringLiteral("QUANTITA")));
    // what was delivered of it is the most it gets back
    const double resta = mg::Tondo(std::min(resa.value(k), num(ordinata) - prima), ditta.CnfNumDecQ);
    if (resta <= kQuasiZero) continue;
    const double dopo = mg::Tondo(prima + resta, ditta.CnfNumDecQ);
    // the row's value for what is open again: a closed row's stands for what was ordered
    ValorePerQuantita(ditta, rr, prima > kQuasiZero ? prima : num(ordinata), dopo);
    rr.SetValue(QStringLiteral("QUANTITA"), dopo);
    rr.SetValue(QStringLiteral("QUANTITA1"), dopo);
    rr.SetValue(QStringLiteral("RUN"), 0);
    VariaQuantitaRiga(cn, ditta, teste, rr, prima, dopo);
    rr.Update();
    if (!riaperti.contains(ordine)) riaperti << ordine;
  }
  // Each order given something back is open again, with the flag of its cause as the
  // order window gives it, and its totals follow its rows.
  const QString varie = db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::Varie)) + QStringLiteral(".tbCausaliMg"));
  for (qlonglong ordine : riaperti) {
    teste.FindKey(QStringLiteral("NUMERO_DOC"), ordine);
    if (teste.Eof()) continue;
    if (num(teste.Value(QStringLiteral("RUNDOC"))) != 0) {
      teste.SetValue(QStringLiteral("RUNDOC"), 0);
      const db::Result c = cn.execute(QStringLiteral("SELECT CNT FROM %1 WHERE CODICE_CAUS = $1").arg(varie), {teste.Value(QStringLiteral("CODICE_CAUS"))});
      if (c.rows() > 0) teste.SetValue(QStringLiteral("CNT"), num(c.value(0, 0)) != 0 ? 1 : 0);
    }
    Denaro costo = Denaro::DaValore(-1), imponibile = Denaro::DaValore(lato == QLatin1String("OC") ? -1 : 0), iva;
    Errore e;
    if (CalcTotMov1(cn, ditta, teste, db::CheckedCatalog(mov) + QLatin1Char('.') + righeNome, costo, imponibile, iva, teste.Value(QStringLiteral("BOLLI")), teste.Value(QStringLiteral("INCASSO")),
                    teste.Value(QStringLiteral("VARIE")), teste.Value(QStringLiteral("SPEDIZ")), teste.Value(QStringLiteral("IMBALLO")),
                    lato == QLatin1String("OC") ? QStringLiteral("6") : QStringLiteral("7"), e) != 0)
      throw e.errore;
    if (teste.EditMode() != db::adEditNone) teste.Update();
  }
}
