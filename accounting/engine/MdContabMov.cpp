/*
 * Wraps the journal procedures of frmCtFV and the Intrastat step in four lambdas held by one
 * ContabilitaMov. Each lambda clears the outcome it is given, fills its procedure's options from
 * the document's head, runs it on the caller's connection and hands the result back through
 * riporta. The lambdas capture nothing and build a frmCtFV of their own, so what links one call to
 * the next is in the tables and in the head's recordset.
 */
#include "accounting/engine/MdContabMov.h"

#include "accounting/engine/MdStdXItr.h"
#include "accounting/engine/MdPNotaDoc.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using namespace pnota;

namespace {

// The outcome of a procedure as the warehouse operation takes it.
int riporta(int r, const EsitoPNota& e, EsitoContabMov& out) {
  out.errore = e.errore;
  out.domanda = e.domanda;
  // A refusal goes out as the number of its first notice, or -1 when it brought none. This relies
  // on EseguiPNota leaving the refusal's own notice first in the list.
  if (e.rifiuto) out.rifiuto = e.avvisi.isEmpty() ? -1 : e.numeroAvviso(0);
  out.aggiungiAvvisi(e);
  return r;
}

// The accounting cause of an accompanying invoice: the one its head carries, else the
// kind's.
int causale(const db::Recordset& testa, const ContestoDitta& ditta, const QString& modo) {
  const int c = intero(campo(testa, "NUMCAUS"));
  return c > 0 ? c : int(GestCausCont(QStringLiteral("13"), QString(), modo, &testa, ditta));
}

}  // namespace

ContabilitaMov ContabilitaFattureAccompagnatorie() {
  ContabilitaMov c;
  c.crea = [](db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, EsitoContabMov& out) {
    out = EsitoContabMov{};
    frmCtFV f;
    OpzioniGestPNota o;
    o.modo = 0;
    o.numero = long(Numero(campo(testa, "NUMERO")));
    o.dataDoc = o.dataReg = ditta.DataLav;
    o.causale = causale(testa, ditta, QStringLiteral("+"));
    EsitoPNota e;
    return riporta(f.GestPNota(cn, ditta, testa, o, e), e, out);
  };
  c.togli = [](db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe, EsitoContabMov& out) {
    out = EsitoContabMov{};
    frmCtFV f;
    OpzioniGestPNota o;
    o.modo = 1;
    o.numero = long(Numero(campo(testa, "NUMERO")));
    o.dataDoc = o.dataReg = testoT(campo(testa, "DATA"));
    o.causale = causale(testa, ditta, QStringLiteral("+"));
    EsitoPNota e;
    // The Intrastat rows are touched after the registration has gone. A refusal or failure here
    // ends the deletion, with its reason already copied into out.
    if (riporta(f.GestPNota(cn, ditta, testa, o, e), e, out) != 0) return -1;
    IngressoGestIntra in;
    in.modo = 1;
    in.causale = o.causale;
    EsitoPNota ei;
    return riporta(GestIntra(cn, ditta, testa, righe, in, ei), ei, out);
  };
  c.ricostruisci = [](db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe,
                      const Risposte& risposte, EsitoContabMov& out) {
    out = EsitoContabMov{};
    frmCtFV f;
    OpzioniGestPNota1 o;
    // With false the number is the invoice's own NUMERO, whatever FATTFORN holds.
    o.numero = NumeroPNota(testa, false);
    o.dataDoc = testoT(campo(testa, "DATA"));
    o.causale = causale(testa, ditta, QStringLiteral("-"));
    o.codiceCF = long(Numero(campo(testa, "CODICE_CF")));
    o.nomeCF = Testo(campo(testa, "NOMIN_CF"));
    o.codicePag = long(Numero(campo(testa, "CODICE_PAG")));
    o.totale = Denaro::DaValore(campo(testa, "TOTXXX"));
    o.iva = Denaro::DaValore(campo(testa, "TOTIVA"));
    o.risposte = risposte;
    EsitoPNota e;
    return riporta(f.GestPNota1(cn, ditta, testa, righe, o, e), e, out);
  };
  c.cambiaNumero = [](db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, int kind, long nuovo, const QString& nuovoBis,
                      EsitoContabMov& out) {
    out = EsitoContabMov{};
    frmCtFV f;
    OpzioniCambNum o;
    o.vecchio = long(Numero(campo(testa, "NUMERO")));
    o.nuovo = nuovo;
    o.vecchioBis = campo(testa, "NUMEROBIS");
    // A series of blanks becomes Null, the same as no series.
    o.nuovoBis = nuovoBis.trimmed().isEmpty() ? QVariant() : QVariant(nuovoBis.trimmed());
    o.codiceCF = long(Numero(campo(testa, "CODICE_CF")));
    o.tipo = QString::number(kind);
    EsitoPNota e;
    return riporta(f.CambNum(cn, ditta, testa, o, e), e, out);
  };
  return c;
}
