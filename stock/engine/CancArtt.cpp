#include "stock/engine/CancArtt.h"

#include <QDateTime>
#include <algorithm>

#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;
using mg::Strato;

namespace {

struct Domanda {
  int numero;
};
struct Rinuncia {};

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double numero(const QVariant& v) { return proposta::Numero(v); }

QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) && !rs.Eof() && !rs.Bof() ? rs.Value(n) : QVariant();
}

class Storno {
 public:
  Storno(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& riga, IngressoCanc& in,
         EsitoCanc& out)
      : cn_(cn), ditta_(ditta), vrf_(in.codiceChiamante), testa_(testa), riga_(riga), in_(in), out_(out) {}
  int esegui();

 private:
  bool chiedi(int msg) {
    if (const std::optional<bool> si = lettura_.prossima(msg)) return *si;
    throw Domanda{msg};
  }
  bool carico() const { return tipo_ == QLatin1String("C"); }
  bool scarico() const { return tipo_ == QLatin1String("S"); }
  bool ordineF() const { return tipo_ == QLatin1String("X") && clfr_ == QLatin1String("F"); }
  bool impegnoC() const { return tipo_ == QLatin1String("X") && clfr_ == QLatin1String("C"); }
  bool lato0() const { return clfr_ == QLatin1String("O"); }
  void storna();
  int scegli(double qPass);
  double restituisci(int i, double qPass);
  int nuovoStrato(double q);
  double tondo(double q) const { return mg::Tondo(q, m_.decimali); }
  // A party-side "O" load or unload gives the order detail back what its posting took
  // and the orders still hold against it (an order fulfilled or reversed since took
  // its part over): of `q` going back on the layer, the part it gives back to the
  // ordered or committed quantity.
  double rialza(int i, double q) {
    if (!lato0() || !(scarico() || carico())) return 0;
    const double d = tondo(std::min(q, dovuto_));
    if (d <= 0) return 0;
    strati_->RialzaDettaglio(i, scarico() ? QStringLiteral("C") : QStringLiteral("F"), d, riduzioni_);
    dovuto_ = tondo(dovuto_ - d);
    return d;
  }
  QVector<mg::Riduzione> riduzioni_;
  double dovuto_ = 0;  // what the "O" row still gives back to the ordered or committed quantity
  qlonglong documento() const { return qlonglong(numero(campo(testa_, "NUMERO_DOC"))); }

  db::Connection& cn_;
  const ContestoDitta& ditta_;
  QString vrf_;
  db::Recordset& testa_;
  db::Recordset& riga_;
  IngressoCanc& in_;
  EsitoCanc& out_;
  LetturaRisposte lettura_{in_.risposte};
  mg::Magazzino m_;
  std::unique_ptr<mg::Strati> strati_;
  std::shared_ptr<db::Recordset> art_;
  QString tipo_, clfr_;
  bool ricarScon_ = false;
  qlonglong numero_ = 0;
  double qta_ = 0;          // the quantity to reverse, in stock units
  Denaro prezzoStrato_;  // per stock unit
  double valuta_ = 1;
  qlonglong fornitore_ = 0;
  QString var_, var1_, um_;
  QDateTime data_;
  bool oltreLibero_ = false;  // the load came off beyond the article's free quantity (252)
  bool perStrato_ = false;    // the row names its layer (SQZART)
  bool forza_ = false;
};

int Storno::esegui() {
  Sezione sect(QStringLiteral("Sect. CancArtt()"), out_.errore);
  int result = -1;
  const int rc = sect.run([&] {
    try {
      storna();
      mg::Scrivi(cn_);
      result = 0;
    } catch (const Domanda& d) {
      out_.domanda = d.numero;
    } catch (const Rinuncia&) {
    } catch (const mg::Segnalato& s) {
      if (s.errore.presente()) out_.errore = s.errore;
    }
    return 0;
  });
  return rc != 0 ? -1 : result;
}

void Storno::storna() {
  tipo_ = campo(testa_, "TIPO_CAUS").toString().trimmed().toUpper();
  clfr_ = campo(testa_, "CLFR_CAUS").toString().trimmed().toUpper();
  if (tipo_.isEmpty()) {
    out_.argomentiDomanda = {DizionMsg(254, ditta_)};
    if (!chiedi(76)) throw Rinuncia{};
    return;
  }
  ricarScon_ = numero(campo(testa_, "RICARSCON")) != 0;
  m_ = mg::Magazzino::Di(ditta_, mg::SuffissoDeposito(campo(testa_, "DEPOSITO")));
  const QVariant dataTesta = campo(testa_, "DATA");
  data_ = QDateTime(mg::DataDiTesto(vuoto(dataTesta) ? ditta_.DataLav : dataTesta.toString(), ditta_.FmtData), QTime(0, 0));

  const double q = numero(campo(riga_, "QUANTITA"));
  if (q == 0) return;
  double f = numero(campo(riga_, "UNITA_MIS2"));
  if (f == 0) f = 1;
  qta_ = tondo(q * f);
  // The layer the row was posted on is found by the price the posting stored.
  const QVariant orig = campo(riga_, "PREZZ_ORIG");
  if (!orig.isNull())
    prezzoStrato_ = Denaro::DaValore(orig);
  else if (carico() || ordineF())
    prezzoStrato_ = Denaro::DaValore(campo(riga_, "PREZZ_VEND"))
                        .diviso(Fattore::Di(q))
                        .diviso(Fattore::Di(f), std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali));
  else
    prezzoStrato_ = mg::PrezzoStrato(Denaro::DaValore(campo(riga_, "PREZZ_ACQU")), f, ditta_.CnfNumDecD);
  valuta_ = numero(campo(riga_, "VALUTA"));
  if (valuta_ == 0) valuta_ = 1;
  fornitore_ = qlonglong(numero(campo(riga_, "CODICE_CF")));
  var_ = campo(riga_, "VAR").toString().trimmed();
  var1_ = campo(riga_, "VAR1").toString().trimmed();
  um_ = campo(riga_, "UNITA_MIS1").toString();

  const QString codice = campo(riga_, "CODICE").toString().trimmed();
  if (codice.isEmpty()) return;
  // Inside the transaction the article comes with its stock, by code once for the
  // document (a Lotto reads all its rows' codes beforehand); alone, as it stands.
  if (mg::Scorta* s = mg::Scorta::Di(cn_)) {
    numero_ = s->NumeriDi(m_, {codice}).value(0);
    if (numero_ > 0) art_ = s->Articolo(m_, numero_, true);
  } else {
    const db::Result a = cn_.execute(QStringLiteral("SELECT a.* FROM %1 a JOIN %2 k ON k.NUMERO = a.NUMERO WHERE a.CODICE = $1 "
                                                    "ORDER BY a.NUMERO LIMIT 1")
                                         .arg(m_.articoli, m_.art),
                                     {codice});
    if (a.rows() > 0) art_ = mg::RecordDi(a, 0);
  }
  if (!art_) {
    out_.avvisa(250, DizionMsg(250, ditta_));
    return;
  }
  art_->MoveFirst();
  numero_ = art_->Value(QStringLiteral("NUMERO")).toLongLong();
  // A row in the second unit names that unit; the layers count in the stock unit.
  if (f != 1) {
    um_ = art_->Value(QStringLiteral("UNITA_MIS1")).toString();
    if (ordineF() && !vuoto(art_->Value(QStringLiteral("UNITA_MIS0")))) um_ = art_->Value(QStringLiteral("UNITA_MIS0")).toString();
  }
  // Counters first, then the record lock, as every posting engine takes them.
  const mg::Contatori k = mg::BloccaContatori(cn_, m_, numero_);
  mg::BloccaArticolo(cn_, m_, numero_);

  // What a party-side "O" row took off the orders' detail comes back with it: the
  // orders' part of it, and what no order held. A row posted before that was kept
  // gives its whole quantity back on the row of no document.
  QString tabella, chiave;
  const int colSqz = riga_.FieldIndex(QStringLiteral("SQZ"));
  if (lato0() && (scarico() || carico()) && colSqz >= 0 && riga_.RecordKeyText(colSqz, tabella, chiave)) {
    const QVector<mg::Riduzione> prese = mg::PrendiRiduzioni(cn_, m_, tabella, chiave);
    if (prese.isEmpty()) {
      dovuto_ = qta_;
    } else {
      for (const mg::Riduzione& d : prese)
        if (d.quantita != 0) riduzioni_.append(d);
      for (const mg::Riduzione& d : riduzioni_) dovuto_ += d.quantita;
      dovuto_ = tondo(dovuto_);
    }
  }

  // An order or a commitment gives back only what its own detail still holds (a
  // party-side "O" row may have taken part of it): counted on the counters once the
  // layers have released it.
  mg::Variazione v;
  if (scarico()) {
    v.QUANTITA = qta_;
    if (lato0()) v.IMPEGNATO = dovuto_;
  } else if (carico()) {
    if (tondo(qta_ - (k.QUANTITA - k.IMPEGNATO)) > 0) oltreLibero_ = true;
    v.QUANTITA = -qta_;
    if (lato0()) v.ORDINATO = dovuto_;
  }

  strati_ = std::make_unique<mg::Strati>(cn_, m_, numero_);
  const int code = proposta::Codice(vrf_);
  const double sqzArt = numero(campo(riga_, "SQZART"));
  mg::FiltroStrati filtro;
  if ((code == 6 || code == 7) && ditta_.CnfFrzMovOrd && sqzArt > 0) {
    perStrato_ = true;
    filtro.aggiungi(mg::FiltroStrati::Su::Sqz, qlonglong(sqzArt));
  } else if (ditta_.CnfVarSet != 4 || carico() || ordineF()) {
    filtro = mg::FiltroVarianti(var_, var1_, ditta_.CnfVarSet < 5);
  }
  strati_->Leggi(filtro);

  if ((tipo_ == QLatin1String("X") && !impegnoC() && !ordineF()) || tipo_ == QLatin1String("P")) {
    // Another order kind, or a price-only line, put nothing on the layers.
  } else if (impegnoC() || ordineF()) {
    // A commitment or an order is released where this document's own detail sits, in
    // the order the posting put it there; what the detail no longer holds was taken
    // by party-side "O" rows, which now owe it nothing. Nothing of another
    // document's is released.
    const QString t = impegnoC() ? QStringLiteral("C") : QStringLiteral("F");
    const double rilasciato = strati_->Rilascia(t, documento(), qta_, qlonglong(sqzArt));
    if (tondo(qta_ - rilasciato) > 0) mg::CediRiduzioni(cn_, m_, numero_, t, documento(), qta_ - rilasciato);
    for (int i = strati_->Conta() - 1; i >= 0; --i) strati_->EliminaSeVuoto(i);
    (impegnoC() ? v.IMPEGNATO : v.ORDINATO) = -rilasciato;
  } else if (strati_->Vuoti()) {
    nuovoStrato(qta_);
  } else {
    double resto = qta_;
    int passo = 0;
    bool primo = true;
    while (tondo(resto) > 0) {
      if (!primo && passo > 4) {
        // Five layers did not take the quantity back: the rest on the next one, or nothing.
        if (!chiedi(249)) throw Rinuncia{};
        forza_ = true;
        passo = 0;
      }
      primo = false;
      if (strati_->Vuoti()) {
        nuovoStrato(resto);
        break;
      }
      const int i = scegli(resto);
      if (i < 0) {
        nuovoStrato(resto);
        break;
      }
      resto = tondo(resto - restituisci(i, resto));
      const bool tolto = strati_->EliminaSeVuoto(i);
      if (!tolto) strati_->cursore = i + 1;
      else strati_->cursore = i;
      if (strati_->cursore >= strati_->Conta()) strati_->cursore = 0;
      ++passo;
    }
  }
  mg::CambiaContatori(cn_, m_, numero_, v);
  double peso = q;
  Errore ep;
  if (AggiornaPesoTara(QStringLiteral("-"), testa_, *art_, peso, ep) != 0) {
    throw mg::Segnalato{ep};
  }
  if (oltreLibero_) out_.avvisa(252, DizionMsg(252, ditta_));
}

// The layer the pass of a load or an unload gives back to (-1 none).
int Storno::scegli(double qPass) {
  mg::Strati& st = *strati_;
  if (perStrato_) return 0;
  if (prezzoStrato_.zero() && st.SuStrato()) prezzoStrato_ = st.Corrente().PREZZ_ACQU;
  const auto cerca = [&](int da) {
    int scelto = -1, riserva = -1;
    for (int i = da; i < st.Conta(); ++i) {
      const Strato& s = st[i];
      const bool fornitoreOk = s.CODICE_CF == 0 || s.CODICE_CF == fornitore_ || fornitore_ == 0;
      if (ricarScon_ && fornitoreOk && scarico()) return i;
      const bool cambioOk = mg::StessoCambio(s.VALUTA, valuta_);
      if (cambioOk && mg::StessoPrezzo(s.PREZZ_ACQU, prezzoStrato_)) {
        if (fornitoreOk) {
          scelto = i;
          if (carico() && tondo(s.QUANTITA - qPass) >= 0) return i;
          continue;
        }
        if (carico() && tondo(s.libero()) > 0) riserva = i;
        continue;
      }
      if (cambioOk && fornitoreOk && carico() && tondo(s.libero()) > 0) riserva = i;
    }
    return scelto >= 0 ? scelto : riserva;
  };
  if (carico()) {
    // A load comes off the layers of its own price first, from their free stock: the
    // first that can give the whole pass, else the first that has some, so that no
    // other price gives what this one still has.
    int prima = -1;
    for (int i = 0; i < st.Conta(); ++i) {
      const Strato& s = st[i];
      if (!mg::StessoCambio(s.VALUTA, valuta_) || !mg::StessoPrezzo(s.PREZZ_ACQU, prezzoStrato_) ||
          !(s.CODICE_CF == 0 || s.CODICE_CF == fornitore_ || fornitore_ == 0))
        continue;
      if (tondo(s.libero() - qPass) >= 0) return i;
      if (prima < 0 && tondo(s.libero()) > 0) prima = i;
    }
    if (prima >= 0) return prima;
  }
  int i = cerca(st.cursore);
  // A later pass looks at the layers before the cursor too.
  if (i < 0 && st.cursore > 0) i = cerca(0);
  if (i >= 0) return i;
  if (carico() && qPass > 0 && oltreLibero_ && st.Conta() >= 2) return 0;
  if (!scarico() && !out_.avvisato(251)) out_.avvisa(251, DizionMsg(251, ditta_));
  return -1;
}

// Gives back what the layer can take of the pass; the quantity given back.
double Storno::restituisci(int i, double qPass) {
  mg::Strati& st = *strati_;
  Strato& s = st[i];
  const bool parziale = st.Conta() >= 2 && !forza_;
  double reso = qPass;
  if (scarico()) {
    s.QUANTITA += reso;
  } else if (carico()) {
    if (parziale && tondo(qPass - s.libero()) > 0) reso = std::max(0.0, s.libero());
    s.QUANTITA -= reso;
  }
  reso = tondo(reso);
  if (reso == 0) return 0;
  const double ordini = rialza(i, reso);
  if (scarico()) s.IMPEGNATO += ordini;
  else if (carico()) s.ORDINATO += ordini;
  s.DATA = data_;
  st.Salva(i);
  return reso;
}

// No layer takes the quantity of a load or an unload: a layer with its opposite.
int Storno::nuovoStrato(double q) {
  Strato s;
  s.PREZZ_ACQU = prezzoStrato_;
  s.VALUTA = valuta_;
  s.UNITA_MIS1 = um_;
  s.CODICE_CF = carico() ? 0 : fornitore_;
  s.DATA = data_;
  s.VAR = var_;
  s.VAR1 = var1_;
  if (scarico()) {
    s.QUANTITA = q;
  } else if (carico()) {
    s.QUANTITA = -q;
  } else {
    return -1;
  }
  const int i = strati_->Aggiungi(s);
  strati_->cursore = i;
  if (const double ordini = rialza(i, q); ordini > 0) {
    (scarico() ? (*strati_)[i].IMPEGNATO : (*strati_)[i].ORDINATO) = ordini;
    strati_->Salva(i);
  }
  strati_->EliminaSeVuoto(i);
  return i;
}

}  // namespace

int CancArtt(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& riga, IngressoCanc& in,
             EsitoCanc& out) {
  Storno s(cn, ditta, testa, riga, in, out);
  return s.esegui();
}

QString TestoDomandaMg(const ContestoDitta& ditta, int numero, bool senzaCausa) {
  if (numero == 76 && senzaCausa) return DizionMsg(76, ditta) + QStringLiteral("\n\n[") + DizionMsg(254, ditta) + QLatin1Char(']');
  return DizionMsg(numero, ditta);
}

