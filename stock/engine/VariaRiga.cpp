/*
 * Turns a change of quantity on a posted order row into a signed difference in stock units and
 * carries it to the article's layers, their detail by document and its counters. A customer order
 * moves IMPEGNATO, a supplier order ORDINATO, through the same steps. SalvaRigaConScorta opens the
 * transaction, lays the user's edits over the row as the server has it, lets VariaQuantitaRiga
 * move the stock, then saves the row and commits. Inside a transaction the stock is worked on in
 * the Scorta of the connection, so its writes may wait until Scrivi.
 */
#include "stock/engine/VariaRiga.h"

#include <QDateTime>

#include "lookup/engine/MdStdVal.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/engine/Scorta.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return proposta::Numero(v); }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A missing column and a recordset without a current row both give a null value, so callers need
// no check of their own before reading an optional field.
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? rs.Value(n) : QVariant();
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed().toUpper(); }

}  // namespace

bool RigaMuoveScorta(const db::Recordset& testa, const db::Recordset& riga) {
  const QString tipo = testo(campo(testa, "TIPO_CAUS")), clfr = testo(campo(testa, "CLFR_CAUS"));
  if (tipo != QLatin1String("X") || (clfr != QLatin1String("C") && clfr != QLatin1String("F"))) return false;
  if (numero(campo(testa, "NOMOVMAG")) != 0) return false;
  return numero(campo(riga, "NUMERO")) > 0 && !vuoto(campo(riga, "CODICE"));
}

void VariaQuantitaRiga(db::Connection& cn, const ContestoDitta& ditta, const db::Recordset& testa, const db::Recordset& riga,
                       double quantitaPrima, double quantitaNuova) {
  if (!RigaMuoveScorta(testa, riga)) return;
  const bool impegno = testo(campo(testa, "CLFR_CAUS")) == QLatin1String("C");
  const QString tipo = impegno ? QStringLiteral("C") : QStringLiteral("F");
  const mg::Magazzino m = mg::Magazzino::Di(ditta, mg::SuffissoDeposito(campo(testa, "DEPOSITO")));
  double f = numero(campo(riga, "UNITA_MIS2"));
  if (f == 0) f = 1;
  // Both quantities go to stock units before the subtraction: with UNITA_MIS2 12, going from 2 to
  // 5 gives 60 - 24 = 36. A factor of 0 counts as 1, otherwise each change would come out as
  // nothing.
  const double delta = mg::Tondo(quantitaNuova * f - quantitaPrima * f, m.decimali);
  if (mg::Zero(delta, m.decimali)) return;
  const qlonglong documento = qlonglong(numero(campo(testa, "NUMERO_DOC")));
  const QString codice = campo(riga, "CODICE").toString().trimmed();

  // The article by its code, as the reversal finds it.
  qlonglong articolo = 0;
  // Null outside a transaction; the query below then picks the article by the same rule, the
  // lowest number with that code that has a counter row in the warehouse.
  mg::Scorta* scorta = mg::Scorta::Di(cn);
  if (scorta) {
    articolo = scorta->NumeriDi(m, {codice}).value(0);
  } else {
    const db::Result a = cn.execute(
        QStringLiteral("SELECT a.NUMERO FROM %1 a JOIN %2 k ON k.NUMERO = a.NUMERO WHERE a.CODICE = $1 ORDER BY a.NUMERO LIMIT 1")
            .arg(m.articoli, m.art),
        {codice});
    if (a.rows() > 0) articolo = a.value(0, 0).toLongLong();
  }
  if (articolo <= 0) return;
  // Both locks come before the layers are read, so the choice of layer below rests on rows read
  // once the article is held.
  mg::BloccaContatori(cn, m, articolo);
  mg::BloccaArticolo(cn, m, articolo);

  mg::Strati strati(cn, m, articolo);
  mg::FiltroStrati filtro;
  const double sqzArt = numero(campo(riga, "SQZART"));
  // A row tied to a layer by SQZART looks at that layer alone when CnfFrzMovOrd is on. Otherwise
  // the row's variants choose, except for a customer order with CnfVarSet 4, where the filter gets
  // no condition.
  if (ditta.CnfFrzMovOrd && sqzArt > 0)
    filtro.aggiungi(mg::FiltroStrati::Su::Sqz, qlonglong(sqzArt));
  else if (ditta.CnfVarSet != 4 || !impegno)
    filtro = mg::FiltroVarianti(campo(riga, "VAR").toString().trimmed(), campo(riga, "VAR1").toString().trimmed(), ditta.CnfVarSet < 5);
  strati.Leggi(filtro);

  mg::Variazione v;
  if (delta < 0) {
    // Less: released where the document holds it, the layers going down with it.
    const double tolto = strati.Rilascia(tipo, documento, -delta, qlonglong(sqzArt));
    // From the last down, so that a layer dropping out does not shift the indexes still to visit.
    for (int i = strati.Conta() - 1; i >= 0; --i) strati.EliminaSeVuoto(i);
    (impegno ? v.IMPEGNATO : v.ORDINATO) = -tolto;
  } else {
    // More: on the layer that already holds the document's detail, else on the
    // layer of the row's price, else on a layer of its own.
    int scelto = -1;
    // A detail row may belong to a layer the filter left out; Indice is then negative and the
    // search goes on to the next one.
    if (scorta)
      for (const mg::Scorta::Dett& d : scorta->Dettagli(m, articolo, tipo, documento))
        if ((scelto = strati.Indice(d.sqz)) >= 0) break;
    const QVariant orig = campo(riga, "PREZZ_ORIG");
    // PREZZ_ORIG is taken as it stands, even when it is 0; only a null falls back to PREZZ_ACQU
    // divided by the factor, so 24 for a unit of 12 becomes 2.
    const Denaro prezzo = !orig.isNull() ? Denaro::DaValore(orig) : Denaro::DaValore(campo(riga, "PREZZ_ACQU")).diviso(Fattore::Di(f));
    double valuta = numero(campo(riga, "VALUTA"));
    if (valuta == 0) valuta = 1;
    const qlonglong fornitore = qlonglong(numero(campo(riga, "CODICE_CF")));
    // Runs only when no detail was found. The first layer with equal price and exchange rate wins,
    // and a supplier code of 0 on either side matches any other.
    for (int i = 0; scelto < 0 && i < strati.Conta(); ++i) {
      const mg::Strato& s = strati[i];
      if (mg::StessoPrezzo(s.PREZZ_ACQU, prezzo) && mg::StessoCambio(s.VALUTA, valuta) &&
          (s.CODICE_CF == 0 || fornitore == 0 || s.CODICE_CF == fornitore))
        scelto = i;
    }
    const QVariant dataTesta = campo(testa, "DATA");
    const QDateTime data(mg::DataDiTesto(vuoto(dataTesta) ? ditta.DataLav : dataTesta.toString(), ditta.FmtData), QTime(0, 0));
    if (scelto < 0) {
      mg::Strato s;
      s.PREZZ_ACQU = prezzo;
      s.VALUTA = valuta;
      s.UNITA_MIS1 = campo(riga, "UNITA_MIS1").toString();
      s.VAR = campo(riga, "VAR").toString().trimmed();
      s.VAR1 = campo(riga, "VAR1").toString().trimmed();
      s.CODICE_CF = fornitore;
      s.DATA = data;
      (impegno ? s.IMPEGNATO : s.ORDINATO) = delta;
      scelto = strati.Aggiungi(s);
    } else {
      mg::Strato& s = strati[scelto];
      (impegno ? s.IMPEGNATO : s.ORDINATO) += delta;
      s.DATA = data;
      strati.Salva(scelto);
    }
    // Comes after Aggiungi or Salva because the detail is tied to the layer by its SQZ, which a
    // new layer has only once added.
    mg::Dettaglio(cn, m, articolo, strati[scelto].SQZ, tipo, documento, campo(testa, "DATACONS"), delta);
    (impegno ? v.IMPEGNATO : v.ORDINATO) = delta;
  }
  // After a release v holds the quantity Rilascia reported, not the one asked for, so the counters
  // fall by what the layers gave up.
  mg::CambiaContatori(cn, m, articolo, v);
  mg::Scrivi(cn);
}

int SalvaRigaConScorta(const db::ConnectionInfo& articoli, const ContestoDitta& ditta, const db::Recordset& testa,
                       db::Recordset& righe, double quantitaPrima, Errore& errore) {
  Sezione s(QStringLiteral("Sect. SalvaRiga()"), errore);
  return s.run([&] {
    if (righe.Eof() || righe.Bof()) return 0;
    const QVariant sqz = righe.Value(QStringLiteral("SQZ"));
    // The fields the user changed, as the row holds them now.
    QVector<QPair<QString, QVariant>> cambi;
    for (int i = 0; i < righe.FieldCount(); ++i) {
      if (righe.FieldIsIdentity(i)) continue;
      const QVariant a = righe.Value(i), b = righe.OriginalValue(i);
      // Going to or from null counts as a change; two nulls do not, and values are compared only
      // when both are present.
      if (a.isNull() != b.isNull() || (!a.isNull() && a != b)) cambi.append({righe.FieldName(i), a});
    }
    QString catalogoRighe = righe.Info().catalog;
    if (auto c = righe.ConnectionInUse()) catalogoRighe = c->DefaultDatabase();
    QString tabella, chiave;
    if (!righe.RecordKeyText(righe.Fields(QStringLiteral("SQZ")).index(), tabella, chiave))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("SalvaRiga"), QStringLiteral("The row has no key to save it by."));
    auto cn = db::Acquire(articoli);
    {
      db::Transaction tx(*cn);
      mg::PercorsoOperazione(*cn, catalogoRighe);
      auto riga = std::make_shared<db::Recordset>();
      riga->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(tabella)), {sqz}, cn);
      if (riga->RecordCount() == 0)
        throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("SalvaRiga"), QStringLiteral("The row was deleted by another workstation."));
      riga->MoveFirst();
      // Only the user's changed fields are set, so what another workstation saved in the other
      // columns stays.
      for (const auto& [f, v] : cambi) riga->SetValue(f, v);
      const double nuova = numero(riga->Value(QStringLiteral("QUANTITA")));
      VariaQuantitaRiga(*cn, ditta, testa, *riga, quantitaPrima, nuova);
      riga->Update();
      tx.commit();
    }
    // Reached only after the commit: an earlier failure leaves the pending edit in place. The edit
    // is dropped first, then the row is read again as saved.
    righe.CancelUpdate();
    righe.Resync();
    return 0;
  });
}
