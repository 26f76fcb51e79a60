/*
 * Prices a purchase line from the article's supplier conditions in tbArtForn, or from the article
 * itself when no condition carries a price. The rows found may first raise the line's quantity,
 * and only then is the price level picked from it, so that order must stay. Price, discounts, list
 * name, supplier and notes all go into the shared CampiRiga. The second entry point only sets the
 * cost and margin boxes beside a sale price, and PrezScar calls it once its cost is known.
 */
#include "stock/engine/PrezCar.h"

#include "core/engine/MdDiz.h"
#include "documents/engine/MdCalcDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using proposta::Codice;
using proposta::Numero;
using proposta::TestoCodice;
using proposta::Vuoto;

namespace {

QString sect(const QString& step) { return QStringLiteral("Sect. PrezCar() - ") + step; }

void copia(const PrezzoSconti& p, CampiRiga& campi) {
  campi.prezzo = p.prezzo;
  campi.sconto = p.sconto;
  campi.sconto2 = p.sconto2;
  campi.sconto3 = p.sconto3;
}

// The purchase level the quantity reaches in the source's thresholds: 1 below
// ACQ2B (or without it), otherwise the highest of 4, 3, 2 whose threshold is set and
// reached.
int livello(const db::Recordset& s, double q) {
  // With ACQ2B 10, ACQ3B 50 and ACQ4B 0, a quantity of 60 passes over 4, since a threshold of 0
  // counts as not set, and gives 3; a quantity of 9 gives 1 at once.
  const double acq2b = Numero(s.Value(QStringLiteral("ACQ2B")));
  if (acq2b == 0 || q < acq2b) return 1;
  for (int n = 4; n >= 2; --n) {
    const double t = Numero(s.Value(QStringLiteral("ACQ%1B").arg(n)));
    if (t > 0 && t <= q) return n;
  }
  return 1;
}

}  // namespace

int PrezCar(db::Connection& cn, const IngressoPrezzo& in, const QString& party, db::Recordset& articolo,
            CampiRiga& campi, const SceltaRighe& sceltaCondizione, Errore& errore) {
  Sezione es(sect(QStringLiteral("Inizialing ...")), errore);
  return es.run([&] {
    const QString t = in.TIPO_CAUS.trimmed().toUpper();
    const QString k = in.CLFR_CAUS.trimmed().toUpper();
    const bool p = t == QLatin1String("P");
    const bool supplierSide = (t == QLatin1String("X") || t == QLatin1String("C")) && k == QLatin1String("F");
    const QVariant numero = articolo.Value(QStringLiteral("NUMERO"));
    QVariantList params{numero};
    QString sql = QStringLiteral("SELECT * FROM tbArtForn WHERE NUMERO = $1");
    const bool ofParty = Numero(party) > 0 && (p || supplierSide);
    if (ofParty) {
      // Each optional filter appends its value first and then uses the list's size as its
      // placeholder number, so the numbers stay right whichever filters are left out.
      params.append(qlonglong(Numero(party)));
      sql += QStringLiteral(" AND CODICE_CF = $%1").arg(params.size());
    }
    if (!Vuoto(in.testata.DATA)) {
      params.append(in.testata.DATA);
      sql += QStringLiteral(" AND (DATAF IS NULL OR btrim(DATAF) = '' OR morvo.data_iso(DATAF, %1) >= morvo.data_iso($%2, %1))")
                 .arg(in.ditta.StileData)
                 .arg(params.size());
    }
    if (Codice(in.codice) == 7 && in.ditta.CnfTracOrd) {
      params.append(qlonglong(Numero(in.clienteOrdine)));
      sql += QStringLiteral(" AND CODICE_CFC = $%1").arg(params.size());
    }
    // The reads below do not move the cursor, so this order decides which condition supplies the
    // values when kind "P" finds several.
    sql += QStringLiteral(" ORDER BY NOMINATIVO, SQZ");
    auto cond = std::make_shared<db::Recordset>();
    cond->OpenVia(sql, cn.ConnectionString(), cn, params);
    if (ofParty) campi.fornitore = party.trimmed();

    es.step(sect(QStringLiteral("Elaboration ...")));
    if (t == QLatin1String("C") && k.isEmpty()) {
      // A load without a party: the article's base price, no discounts.
      PrezzoSconti ps;
      Errore e;
      if (GestScont(ps, articolo, 0, e) != 0) {
        errore = e;
        return -1;
      }
      copia(ps, campi);
      campi.nomeListino = QStringLiteral("(1°) ") + DizionMsg(1114, in.ditta);
      campi.fornitore = TestoCodice(articolo.Value(QStringLiteral("CODICE_CF")));
      return 0;
    }
    const int conditions = cond->RecordCount();
    if (conditions > 0) {
      const double rior = Numero(cond->Value(QStringLiteral("QUANT_RIOR")));
      // A minimum equal to the article's own is ignored. With 24 on the condition and 12 on the
      // article, a quantity of 10 becomes 24, while 30 stays.
      if (rior > 0 && rior != Numero(articolo.Value(QStringLiteral("QUANT_RIOR"))) && rior > campi.quantita)
        campi.quantita = rior;
    }

    es.step(sect(QStringLiteral("Ending Up ...")));
    if (conditions > 1 && !p) {
      if (!sceltaCondizione) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("PrezCar"), QStringLiteral("frmSeekAF"));
      sceltaCondizione(cond, campi);
      return 0;
    }
    if (!p) campi.nomeListino = QStringLiteral("(1°) ") + DizionMsg(1114, in.ditta);
    // A condition with PREZZ_LIST 0 still names the supplier further down, but thresholds, price
    // and discounts then come from the article's row.
    const bool fromCondition = conditions > 0 && Numero(cond->Value(QStringLiteral("PREZZ_LIST"))) != 0;
    const db::Recordset& s = fromCondition ? *cond : articolo;
    if (!p) {
      const int level = livello(s, campi.quantita);
      PrezzoSconti ps;
      Errore e;
      // On failure the price fields are not written, but a raised quantity and the list name set
      // above remain.
      if (GestScont(ps, s, level, e) != 0) {
        errore = e;
        return -1;
      }
      copia(ps, campi);
      if (level >= 2) campi.nomeListino = QStringLiteral("(%1°) ").arg(level) + DizionMsg(1114, in.ditta);
    }
    if (conditions > 0) {
      campi.fornitore = TestoCodice(cond->Value(QStringLiteral("CODICE_CF")));
      const QVariant code1 = cond->Value(QStringLiteral("CODICE1"));
      // Emptied when the condition has no code, so that none stays from before.
      campi.codiceParte = code1.isNull() ? QString() : code1.toString().trimmed();
      if (t == QLatin1String("X") && k == QLatin1String("F")) {
        const QVariant n1 = cond->Value(QStringLiteral("NOTE1"));
        const QVariant n2 = cond->Value(QStringLiteral("NOTE2"));
        campi.noteFornitore = Vuoto(n1) ? QString() : n1.toString().trimmed();
        if (!Vuoto(n2)) campi.noteFornitore += QLatin1Char('+') + n2.toString().trimmed();
      }
      const QVariant dlv = cond->Value(QStringLiteral("DLVCND"));
      if (in.ditta.CnfVarSet == 6 && !Vuoto(dlv)) campi.var = dlv.toString().trimmed();
    } else {
      campi.fornitore = TestoCodice(articolo.Value(QStringLiteral("CODICE_CF")));
      if (supplierSide) campi.fornitore = party.trimmed() + QLatin1Char('*');
    }
    return 0;
  });
}

void SSLstAcqRic(bool visibile, const QString& tipoCaus, const QString& clfrCaus, const Denaro& costo, bool ricarScon,
                 const ContestoDitta& ditta, CampiRiga& campi) {
  // Returning here leaves the boxes as the caller had them; it does not hide them.
  if (ditta.CnfNoFatMlt == 4 || ditta.NoPrezAcq || !ricarScon || !ditta.CnfLstVndSpp) return;
  const QString t = tipoCaus.trimmed().toUpper();
  if (t != QLatin1String("P") && t != QLatin1String("S") && t != QLatin1String("X") &&
      clfrCaus.trimmed().toUpper() != QLatin1String("C"))
    return;
  campi.etichettaCostoVisibile = visibile;
  campi.costoVisibile = visibile;
  // Cleared before the zero test, so a cost of 0 cannot leave an earlier cost on display.
  campi.costo.reset();
  if (ditta.CnfVarSet == 6) campi.costoBloccato = !visibile;
  campi.margineVisibile = visibile;
  campi.margine.clear();
  if (!costo.zero()) {
    campi.costo = costo;
    campi.margine = QStringLiteral("0");
  }
}
