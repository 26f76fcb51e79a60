#include "articles/engine/MdNewArt.h"

#include "articles/engine/MdArticoli.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

QString CampiNewArt() {
  return QStringLiteral(
      "NUMERO, CODICE, DESCRIZION, DATA_ACQUI, QUANT_RIOR, DIST, REVV, VALUTA_TIP, INVENTARIO, UNITA_MIS0, UNITA_MIS1, "
      "FATTMOLTP, UNITA_MIS2, CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, CODDS, CODDSSP, CODDSVR, LARGHEZZA, "
      "PROFONDITA, ALTEZZA, PESOLORDO");
}

CondizioneSql ArticoloNewArt(const QString& codice) {
  return {QStringLiteral("SELECT ") + CampiNewArt() + QStringLiteral(" FROM tbArticoli WHERE CODICE = $1 LIMIT 1"), {codice.trimmed()}};
}

namespace {

// CnfAutoCdA followed by a number, as the service generates codes.
QString generato(const ContestoDitta& ditta, long n) { return ditta.CnfAutoCdA.trimmed() + QString::number(n); }

}  // namespace

int NuovoArt(db::Connection& cn, const ContestoDitta& ditta, const RichiestaNuovoArt& r, EsitoNuovoArt& esito) {
  esito = EsitoNuovoArt{};
  esito.codice = r.codice;
  Sezione sect(QStringLiteral("Sect. NewArt()"), esito.errore);
  return sect.run([&] {
    const bool generated = r.codice.trimmed().isEmpty();
    if (generated) {
      // A generated code is free by construction: the article is always new.
      if (r.simulazione) {
        const db::Result m = cn.execute(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM tbArticoli"));
        esito.codice = generato(ditta, long(m.value(0, 0).toLongLong()) + 1);
        esito.riuscito = true;
        return 0;
      }
      // Asked before the work begins: no lock is held while the user answers.
      const std::optional<bool> confermato = r.risposte.si(3);
      if (!confermato) esito.domanda = 3;
      if (confermato != true) return -1;
    }

    // A transaction of its own, or a savepoint inside the caller's: a failure leaves
    // the caller's work as it was.
    db::Transaction work(cn);
    if (generated) {
      // A code written by hand may already hold the next generated one: the next free one serves.
      long n = NumeroCodiceAutomatico(cn);
      esito.codice = generato(ditta, n);
      while (CodiceUsato(cn, esito.codice)) esito.codice = generato(ditta, ++n);
    }
    const QVariantList codice{esito.codice.trimmed()};
    const db::Result found = cn.execute(QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1 LIMIT 1"), codice);
    if (found.rows() > 0) {
      if (r.modo == 0) return -1;
      if (r.modo == 2) {
        // The record of a card open elsewhere is not written over.
        BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("NUMERO = $1"),
                    {found.value(0, 0)});
        cn.execute(QStringLiteral("UPDATE tbArticoli SET DESCRIZION = $1 WHERE NUMERO = $2"), {r.descrizione.trimmed(), found.value(0, 0)});
      }
      work.commit();
      esito.numero = long(found.value(0, 0).toLongLong());
      esito.riuscito = true;
      return 0;
    }
    if (r.simulazione) {
      esito.riuscito = true;
      return 0;
    }
    NuovoArticolo a;
    a.codice = esito.codice.trimmed();
    a.descrizione = r.descrizione.trimmed().isEmpty() ? DizionMsg(880, ditta) : r.descrizione;
    a.dist = r.distinta;
    a.codDis = r.codDis;
    a.revis = r.revis;
    a.servizio = true;
    const long numero = ProssimoNumeroArticolo(cn);
    InserisciArticolo(cn, ditta, numero, a);
    work.commit();
    esito.codice = a.codice;
    esito.numero = numero;
    esito.riuscito = true;
    return 0;
  });
}
