/*
 * Posts one article or the valid lines of a bill level: it lists the articles, locks their counter
 * rows, then takes them one at a time through layers, counters and document rows. Each article
 * replaces the record and the layers held in the shared object, so the steps for one article must
 * finish before the next begins. An unload can write several rows, one per layer portion, while
 * the article's counters move once by the whole quantity. A reported failure leaves the result at
 * -1, and what was already written is left for the caller to roll back.
 */
#include "stock/engine/EsegueDist.h"

#include <QDateTime>
#include <QSet>

#include "core/engine/MdDiz.h"
#include "documents/engine/MdTotMov.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using mg::Strato;

namespace {

double numero(const QVariant& v) { return proposta::Numero(v); }

// Gives a null value when the column is missing or the recordset stands on no row, so callers can
// read optional columns without checking first.
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? rs.Value(n) : QVariant();
}

// One article to post: its code, its number in the bill, its variants and its
// quantity per unit of the product.
struct Voce {
  QString codice;
  // Set from the bill line only; posta() finds the article by its code and takes the number from
  // there.
  qlonglong numero1 = 0;
  QString var, var1;
  double perUnita = 1;
};

class Livello {
 public:
  Livello(db::Connection& cn, const ContestoDitta& ditta, IngressoDistinta& in, db::Recordset& testa, db::Recordset& righe,
          EsitoDistinta& out)
      : cn_(cn), ditta_(ditta), in_(in), testa_(testa), righe_(righe), out_(out) {}
  int esegui();

 private:
  // Assemblies are opened only for a plain unload. With side "X", or on a load, the assembly is
  // posted as an article in its own right.
  bool sottoAssiemi() const {
    return (in_.operazione == 1 || in_.operazione == 11 || in_.operazione == 2) && in_.tipo == QLatin1String("S") && in_.lato.isEmpty();
  }
  bool caricoK() const { return in_.tipo == QLatin1String("C"); }
  bool scaricoK() const { return in_.tipo == QLatin1String("S") && in_.lato.isEmpty(); }
  bool rilascio() const { return in_.tipo == QLatin1String("S") && in_.lato == QLatin1String("X"); }
  QVector<Voce> voci();
  void posta(const Voce& v);
  int strato(const Voce& v, const Denaro& prezzo);
  void riga(const Voce& v, double quantita, const QString& var, const QString& var1, const Denaro& prezzo);
  void impegnoProduzione(qlonglong articolo, double quantita);
  QVariant art(const char* name) const { return campo(*art_, name); }
  double tondo(double q) const { return mg::Tondo(q, m_.decimali); }

  db::Connection& cn_;
  const ContestoDitta& ditta_;
  IngressoDistinta& in_;
  db::Recordset& testa_;
  db::Recordset& righe_;
  EsitoDistinta& out_;
  mg::Magazzino m_;
  // Both this record and the layers below belong to the article posta() is working on; strato(),
  // riga() and art() read them and must not be called before they are set.
  std::shared_ptr<db::Recordset> art_;
  std::unique_ptr<mg::Strati> strati_;
  QString data_;
  QDateTime dataMov_;
};

int Livello::esegui() {
  Sezione sect(QStringLiteral("Sect. EsegueDist() (%1)").arg(in_.operazione), out_.errore);
  int result = -1;
  const int rc = sect.run([&] {
    try {
      // The input is held by reference, so the caller's own tipo and lato are trimmed and put in
      // upper case too. The kind tests below compare exact capitals and rely on this.
      in_.tipo = in_.tipo.trimmed().toUpper();
      in_.lato = in_.lato.trimmed().toUpper();
      m_ = mg::Magazzino::Di(ditta_, in_.magazzino);
      const QVariant d = campo(testa_, "DATA");
      data_ = d.isNull() || d.toString().trimmed().isEmpty() ? ditta_.DataLav : d.toString().trimmed();
      dataMov_ = QDateTime(mg::DataDiTesto(data_, ditta_.FmtData), QTime(0, 0));
      const QVector<Voce> lista = voci();
      // The counter rows of every article of the level, locked in article order.
      if (in_.operazione != 10 && !lista.isEmpty()) {
        QStringList codici;
        for (const Voce& v : lista) codici.append(v.codice);
        QVector<qlonglong> numeri;
        // A code used by several lines gives its number once, and a code that is not among the
        // articles gives none here; posta() reports it later.
        const db::Result r = cn_.execute(QStringLiteral("SELECT NUMERO FROM %1 WHERE CODICE = ANY(CAST($1 AS citext[])) ORDER BY NUMERO")
                                             .arg(m_.articoli),
                                         {db::ArrayText(codici)});
        for (int i = 0; i < r.rows(); ++i) numeri.append(r.value(i, 0).toLongLong());
        mg::BloccaContatori(cn_, m_, numeri);
      }
      for (const Voce& v : lista) posta(v);
      mg::Scrivi(cn_);
      // Reached only when every article and the closing Scrivi() went through; any exception
      // before this leaves -1.
      result = 0;
    } catch (const mg::Segnalato& s) {
      if (s.errore.presente()) out_.errore = s.errore;
    }
    return 0;
  });
  return rc != 0 ? -1 : result;
}

QVector<Voce> Livello::voci() {
  QVector<Voce> lista;
  // Here articolo holds the article's code as text; for the other operations it holds the parent's
  // number, which selects the bill lines.
  if (in_.operazione == 0 || in_.operazione == 10) {
    Voce v;
    v.codice = in_.articolo.toString().trimmed();
    v.var = in_.var.toString().trimmed();
    v.var1 = in_.var1.toString().trimmed();
    v.perUnita = 1;
    lista.append(v);
    return lista;
  }
  const QString distt = proposta::TabellaArticoli(ditta_, QStringLiteral("tbDistt"));
  const db::Result r = cn_.execute(QStringLiteral("SELECT NUMERO1, CODICE, COALESCE(QUANTITA, 0), COALESCE(rtrim(VAR), ''), "
                                                  "COALESCE(rtrim(VAR1), ''), COALESCE(ASSIEME, 0) FROM %1 WHERE NUMERO = $1 "
                                                  "AND (DATA2 IS NULL OR rtrim(DATA2) = '') ORDER BY SQZ")
                                       .arg(distt),
                                   {qlonglong(numero(in_.articolo))});
  for (int i = 0; i < r.rows(); ++i) {
    Voce v;
    v.numero1 = r.value(i, 0).toLongLong();
    v.codice = r.value(i, 1).toString().trimmed();
    v.perUnita = r.value(i, 2).toDouble();
    v.var = r.value(i, 3).toString();
    v.var1 = r.value(i, 4).toString();
    if (sottoAssiemi() && r.value(i, 5).toInt() != 0) {
      // One level of assemblies is opened: the assembly's own valid lines, each for
      // its quantity times the assembly's; an assembly without any is skipped.
      const db::Result s = cn_.execute(QStringLiteral("SELECT NUMERO1, CODICE, COALESCE(QUANTITA, 0), COALESCE(rtrim(VAR), ''), "
                                                      "COALESCE(rtrim(VAR1), '') FROM %1 WHERE (DATA2 IS NULL OR rtrim(DATA2) = '') "
                                                      "AND NUMERO = $1 ORDER BY SQZ")
                                           .arg(distt),
                                       {v.numero1});
      for (int j = 0; j < s.rows(); ++j) {
        Voce w;
        w.numero1 = s.value(j, 0).toLongLong();
        w.codice = s.value(j, 1).toString().trimmed();
        // With 2 assemblies per product and 3 pieces per assembly this gives 6, so 10 products
        // unload 60 pieces.
        w.perUnita = s.value(j, 2).toDouble() * v.perUnita;
        w.var = s.value(j, 3).toString();
        w.var1 = s.value(j, 4).toString();
        lista.append(w);
      }
      // The assembly itself is not listed, only its lines. These are not opened further: an
      // assembly among them is posted as a plain article.
      continue;
    }
    lista.append(v);
  }
  return lista;
}

void Livello::posta(const Voce& v) {
  art_ = std::make_shared<db::Recordset>();
  // The join needs a counter record in this warehouse: an article without one counts as not found,
  // gives notice 253 and is left out, while the rest of the level is still posted.
  art_->OpenParams(QStringLiteral("SELECT a.*, k.QUANTITA, k.ORDINATO, k.IMPEGNATO, k.QTAPROD FROM %1 a JOIN %2 k "
                                  "ON k.NUMERO = a.NUMERO WHERE a.CODICE = $1")
                       .arg(m_.articoli, m_.art),
                   {v.codice}, cn_);
  if (art_->RecordCount() == 0) {
    out_.avvisa(253, DizionMsg(253, ditta_) + QStringLiteral(" [") + v.codice + QLatin1Char(']'));
    return;
  }
  art_->MoveFirst();
  const qlonglong numero1 = art("NUMERO").toLongLong();
  Denaro prezzo = Denaro::DaValore(art("PREZZ_ACQU"));
  if (in_.operazione == 0 && in_.testaDistinta && numero(in_.prezzoDistinta) > 0 && in_.aggiornaPrezzo)
    prezzo = Denaro::DaValore(in_.prezzoDistinta);
  const double q = in_.operazione == 0 || in_.operazione == 10 ? in_.quantita : v.perUnita * in_.quantita;
  // Leaves before any layer is read, so this operation writes its row and touches neither layers
  // nor counters.
  if (in_.operazione == 10) {
    riga(v, q, v.var, v.var1, prezzo);
    return;
  }
  strati_ = std::make_unique<mg::Strati>(cn_, m_, numero1);
  strati_->Leggi(mg::FiltroVarianti(v.var, v.var1));
  const bool stock = caricoK() || scaricoK() || rilascio();
  // The branches below index a layer straight away, so an article without any gets an empty one
  // first.
  if (stock && strati_->Vuoti()) strato(v, prezzo);
  mg::Variazione k;
  // The quantity of the row written at the end: the whole quantity, unless an unload splits it and
  // leaves only its last portion here.
  double ultima = q;
  QString var = v.var, var1 = v.var1;
  if (caricoK()) {
    Strato& s = (*strati_)[0];
    s.QUANTITA += q;
    s.DATA = dataMov_;
    strati_->Salva(0);
    strati_->cursore = 0;
    k.QUANTITA = q;
    k.carico = data_;
  } else if (scaricoK()) {
    mg::Strati& st = *strati_;
    const double valuta = numero(art("VALUTA"));
    double resto = q, preso = 0;
    int porzioni = 0, passi = 0;
    int da = st.cursore;
    // Each turn picks a layer and takes a portion from it. To unload 10 from free layers of 4 and
    // 8 at the article's price, the first turn takes 4 and writes a row, the second takes the
    // remaining 6 and leaves the loop, and the row for 6 is written at the end of the method.
    for (;;) {
      if (st.Vuoti()) strato(v, prezzo);
      int trovato = -1, riserva = -1;
      for (int i = da; i < st.Conta(); ++i) {
        const Strato& s = st[i];
        if (tondo(s.libero()) > 0 && mg::StessoCambio(s.VALUTA, valuta) && (s.PREZZ_ACQU.zero() || mg::StessoPrezzo(s.PREZZ_ACQU, prezzo))) {
          trovato = i;
          break;
        }
        // A layer that has stock but fails the price, currency or free-quantity test is only
        // remembered on the first look, so that a better one further on can win. On later looks it
        // is taken at once.
        if (tondo(s.QUANTITA) > 0) {
          if (passi > 0 || porzioni > 0) {
            trovato = i;
            break;
          }
          if (riserva < 0) riserva = i;
        }
      }
      if (trovato < 0) trovato = riserva >= 0 ? riserva : std::min(da, st.Conta() - 1);
      st.cursore = trovato;
      ++passi;
      Strato& s = st[trovato];
      double porzione = 0;
      bool ultimaPorzione = false;
      // A single layer takes all that is left even if it goes below zero: 3 in stock with 5 to
      // unload leaves -2.
      if (tondo(s.QUANTITA - resto) >= 0 || st.Conta() == 1) {
        porzione = resto;
        ultimaPorzione = true;
      } else if (tondo(s.QUANTITA) > 0) {
        porzione = tondo(s.QUANTITA);
      } else if (passi >= 5 || ((passi > 1 || porzioni > 0) && st.Conta() == 2)) {
        // Ends the search when layers without stock keep turning up: after five looks, or from the
        // second with two layers, the rest is charged to the current layer.
        porzione = resto;
        ultimaPorzione = true;
      } else {
        // Nothing here: look again from the next layer.
        da = trovato + 1 < st.Conta() ? trovato + 1 : 0;
        continue;
      }
      s.QUANTITA -= porzione;
      st.Salva(trovato);
      // A line without variants takes those of the layer it was served from. They are read before
      // the layer can be removed just below.
      if (v.var.isEmpty() && v.var1.isEmpty()) {
        var = s.VAR;
        var1 = s.VAR1;
      }
      st.EliminaSeVuoto(trovato);
      if (ultimaPorzione) {
        ultima = porzione;
        break;
      }
      preso = tondo(preso + porzione);
      riga(v, porzione, var, var1, prezzo);
      ++porzioni;
      resto = tondo(q - preso);
      // Removing an emptied layer can shift the others, so the next search starts again from the
      // first.
      st.cursore = 0;
      da = 0;
    }
    k.QUANTITA = -q;
    k.scarico = data_;
  } else if (rilascio()) {
    mg::Strati& st = *strati_;
    int scelto = -1;
    bool segnato = false;
    for (int i = st.cursore; i < st.Conta(); ++i) {
      const Strato& s = st[i];
      if (!mg::StessoPrezzo(s.PREZZ_ACQU, prezzo)) continue;
      // Only a commitment that covers the whole quantity is chosen; a release is not split over
      // layers.
      if (tondo(s.IMPEGNATO - q) >= 0) {
        scelto = i;
        break;
      }
      segnato = true;
    }
    // If the only layer has the right price but too small a commitment, it is used anyway: 2
    // committed less 5 released leaves -3. Otherwise a new layer is made, which then carries the
    // negative commitment.
    if (scelto < 0) scelto = segnato && st.Conta() == 1 ? 0 : strato(v, prezzo);
    Strato& s = st[scelto];
    s.IMPEGNATO -= q;
    st.Salva(scelto);
    st.cursore = scelto;
    // The detail row is booked under the customer order when a production load calls, and under
    // the document's own number otherwise.
    const qlonglong doc = in_.chiamante.startsWith(QLatin1String("Carico da Produzione"))
                              ? qlonglong(numero(in_.ordineCliente))
                              : qlonglong(numero(campo(testa_, "NUMERO_DOC")));
    mg::Dettaglio(cn_, m_, numero1, s.SQZ, QStringLiteral("C"), doc, ditta_.DataLav, -q);
    k.IMPEGNATO = -q;
    k.scarico = data_;
  }
  // Any other kind leaves layers and counters alone and only gets its row.
  if (stock) {
    if (strati_->SuStrato()) strati_->EliminaSeVuoto(strati_->cursore);
    mg::CambiaContatori(cn_, m_, numero1, k);
  }
  riga(v, ultima, var, var1, prezzo);
}

// A layer for an article that has none of the line's variants: the article's
// price, currency and supplier. Its index.
int Livello::strato(const Voce& v, const Denaro& prezzo) {
  Strato s;
  s.PREZZ_ACQU = prezzo;
  const double valuta = numero(art("VALUTA"));
  s.VALUTA = valuta > 0 ? valuta : 1;
  s.UNITA_MIS1 = art("UNITA_MIS1").toString();
  s.DATA = dataMov_;
  s.CODICE_CF = qlonglong(numero(art("CODICE_CF")));
  s.VAR = v.var;
  s.VAR1 = v.var1;
  const int i = strati_->Aggiungi(s);
  // The cursor must stand on the new layer, because posta() works from it and later checks that
  // layer for removal.
  strati_->cursore = i;
  return i;
}

void Livello::riga(const Voce& v, double quantita, const QString& var, const QString& var1, const Denaro& prezzo) {
  const QString codice = art("CODICE").toString().trimmed();
  if (in_.log)
    in_.log(QStringLiteral("\n  ") + codice.leftJustified(15, QLatin1Char(' '), true) + QLatin1Char(' ') +
            art("DESCRIZION").toString().leftJustified(50, QLatin1Char(' '), true) + QStringLiteral("  Q.ty "));
  db::Recordset& rw = righe_;
  rw.AddNew();
  const auto put = [&rw](const char* name, const QVariant& value) { rw.SetValue(QLatin1String(name), value); };
  put("NUMERO_DOC", campo(testa_, "NUMERO_DOC"));
  put("NUMERO", art("NUMERO"));
  put("CODICE", art("CODICE"));
  put("CODICE1", art("CODICE1"));
  put("DESCRIZION", art("DESCRIZION"));
  put("UNITA_MIS1", art("UNITA_MIS1"));
  const double valuta = numero(art("VALUTA"));
  put("VALUTA", valuta == 0 ? 1.0 : valuta);
  const bool singolo = in_.operazione == 0 || in_.operazione == 10;
  put("QUANTITA", quantita);
  put("CODICE_CF", singolo ? qlonglong(0) : qlonglong(numero(art("CODICE_CF"))));
  put("PREZZ_ACQU", prezzo.perServer());
  put("SCON_RICAR", 0.0);
  // The VAT before the prices, so that the value with VAT has it.
  if (caricoK()) {
    // The names cross over: the row's CODICE_IVA takes the article's percentage and ALIQCOD takes
    // its VAT code. Loads use the purchase pair, everything else the sales pair.
    put("CODICE_IVA", art("PERC_IVA"));
    put("ALIQCOD", art("CODICE_IVA"));
  } else {
    put("CODICE_IVA", art("PERC_IV1"));
    put("ALIQCOD", art("CODICE_IV1"));
  }
  Errore er;
  // Works on the row still being built, so it has to come after quantity, price and VAT are set
  // and before Update().
  if (CalcTotMovRR(ditta_, 2, rw, quantita, true, er) != 0) {
    throw mg::Segnalato{er};
  }
  const QVariant pc = caricoK() ? art("PCPARTA") : art("PCPARTV");
  if (!pc.isNull()) put("PCPART", pc.toString().trimmed());
  put("VAR", var);
  put("VAR1", var1);
  put("CODDS", art("CODDS"));
  put("CODDSSP", art("CODDSSP"));
  put("CODDSVR", art("CODDSVR"));
  rw.Update();
  rw.MoveLast();
  ++out_.righe;
  if (in_.log) in_.log(Format(rw.Value(QStringLiteral("QUANTITA")), QStringLiteral("#,###.#0")));
  // Called once per written row with that row's portion, so an unload split into 4 and 6 lowers
  // the commitment in two steps.
  if (in_.operazione == 1 && scaricoK() && in_.impegni) impegnoProduzione(art("NUMERO").toLongLong(), quantita);
  Q_UNUSED(v);
}

// The production commitment of the launch or load the component was consumed for.
void Livello::impegnoProduzione(qlonglong articolo, double quantita) {
  const QString tab = proposta::TabellaArticoli(ditta_, QStringLiteral("tbImpProd"));
  const bool lancio = in_.chiamante.startsWith(QLatin1String("Lanci"));
  const QVariant rif = lancio ? in_.lancio : in_.caricoProduzione;
  const db::Result r = cn_.execute(
      QStringLiteral("SELECT SQZ, COALESCE(QTAPROD, 0) FROM %1 WHERE NUMERO = $1 AND TIPO = $2 AND RIFLANCCAR = $3 ORDER BY SQZ LIMIT 1 FOR UPDATE")
          .arg(tab),
      {articolo, lancio ? QStringLiteral("L") : QStringLiteral("C"), qlonglong(numero(rif))});
  // Without a matching commitment the article's QTAPROD counter is not moved either, which keeps
  // the two in step.
  if (r.rows() == 0) return;
  const double qp = r.value(0, 1).toDouble();
  // A commitment of 10 becomes 6 after a portion of 4, and the next portion of 6 deletes it. The
  // comparison is on the rounded difference, so a tiny floating-point remainder does not keep the
  // row alive.
  if (tondo(qp - quantita) == 0)
    cn_.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(tab), {r.value(0, 0)});
  else
    cn_.execute(QStringLiteral("UPDATE %1 SET QTAPROD = $2 WHERE SQZ = $1").arg(tab), {r.value(0, 0), tondo(qp - quantita)});
  // The article's production commitments are counted on the first warehouse.
  mg::Variazione k;
  k.QTAPROD = -quantita;
  mg::CambiaContatori(cn_, mg::Magazzino::Di(ditta_, QString()), articolo, k);
}

}  // namespace

int EsegueDist(db::Connection& cn, const ContestoDitta& ditta, IngressoDistinta& in, db::Recordset& testa, db::Recordset& righe,
               EsitoDistinta& out) {
  // A new object for each call, so no article, layer or date carries over from one level to the
  // next.
  Livello l(cn, ditta, in, testa, righe, out);
  return l.esegui();
}
