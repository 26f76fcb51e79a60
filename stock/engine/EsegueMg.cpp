#include "stock/engine/EsegueMg.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdMagazFiscal.h"
#include "documents/engine/MdTotMov.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"
#include "stock/engine/MaterDist.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/PropostaPrezzo.h"
#include "stock/engine/Scorta.h"

using namespace morvo;
using mg::Strato;

namespace {

// A question the posting needs answered before it can go on.
struct Domanda {
  int numero;
};
// The user's No: nothing of the line is kept.
struct Rinuncia {};

enum class Passo { Fatto, Porzione, Saltato };

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double numero(const QVariant& v) { return proposta::Numero(v); }
QVariant opzionale(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// A field by the name the code spells out: found by where its text lies (the record
// keeps what it found), no text made of it.
QVariant campo(const db::Recordset& rs, const char* name) {
  if (rs.Eof() || rs.Bof()) return QVariant();
  const int i = rs.FieldIndex(name);
  return i >= 0 ? rs.Value(i) : QVariant();
}

// Midnight of the day, in local time: the same day line after line is made once.
QDateTime mezzanotte(const QDate& d) {
  thread_local bool fatto = false;
  thread_local QDate giorno;
  thread_local QDateTime valore;
  if (!fatto || d != giorno) {
    giorno = d;
    valore = QDateTime(d, QTime(0, 0));
    fatto = true;
  }
  return valore;
}

// The columns of a document row the posting writes, by number: their fields are found
// once for every row of a document the stock writes (Scorta::Tracciato), once a line
// otherwise.
#define MORVO_COLONNE_RIGA(X)                                                                                        \
  X(NUMERO_DOC) X(NUMERO) X(CODICE) X(CODICE1) X(DESCRIZION) X(UNITA_MIS1) X(UNITA_MIS2) X(COLLPES) X(PESONETTO)     \
  X(TARA) X(QUANTITA) X(QUANTITA1) X(QUANTITA2) X(DATACONS) X(DIST) X(TIPO) X(VALUTA) X(SCON_RICAR) X(SCONTO1)       \
  X(SCONTO2) X(FATMLT1) X(PREZZ_ACQU) X(CODICE_IVA) X(ALIQCOD) X(PERC_IND) X(PCPART) X(PREZZ_SCONT) X(NOMENCL)       \
  X(CODICE_CAT) X(LISTT) X(PREZZ_VEND) X(PREZZ_SCRC) X(PREZZ_ORIG) X(PREZZ_IVATO) X(CODICE_CF) X(VAR) X(VAR1)        \
  X(NOFATT) X(NOTE) X(NOTE1) X(NOTE2) X(REVV) X(CARPROD) X(SQZART) X(NOTE10) X(CODDS) X(CODDSSP) X(CODDSVR)          \
  X(CODCONTO) X(TIPOCONTO) X(TIPOCOSTO) X(SPECIFCOSTO) X(CODCENTROC)
#define MORVO_VOCE(n) n,
enum Col : int { MORVO_COLONNE_RIGA(MORVO_VOCE) kColonne };
#undef MORVO_VOCE
#define MORVO_NOME(n) #n,
const char* const kNomi[kColonne] = {MORVO_COLONNE_RIGA(MORVO_NOME)};
#undef MORVO_NOME
#undef MORVO_COLONNE_RIGA

// The document row being written. Inside a document the stock writes, its values are
// kept by field number and the row handed over whole at the end (Scorta::AggiungiRiga):
// no name is looked up, no value copied field by field into the recordset and out of
// it again. Otherwise (a single line, the window's empty row reused, a service that
// works on the recordset's row while it is built) each value goes into the recordset's
// row as it is set, and Update writes it.
class RigaNuova {
 public:
  RigaNuova(db::Recordset& rw, mg::Scorta::Tracciato* t) : rw_(rw), t_(t) {
    if (t_) {
      campi_ = &mg::Scorta::Campi(*t_, kNomi, kColonne);
      valori_ = QVector<QVariant>(rw_.FieldCount());
      dati_ = QVector<bool>(rw_.FieldCount(), false);
    } else {
      propri_.resize(kColonne);
      for (int i = 0; i < kColonne; ++i) propri_[i] = rw_.FieldIndex(kNomi[i]);
      campi_ = &propri_;
    }
  }
  void put(Col c, const QVariant& v) {
    const int i = (*campi_)[c];
    // a column the rows lack: the recordset's own error, with its name
    if (i < 0) rw_.SetValue(QString::fromLatin1(kNomi[c]), v);
    if (!t_) {
      rw_.SetValue(i, v);
      return;
    }
    valori_[i] = v;
    dati_[i] = true;
  }
  // A column named at run time (the quantities per variant), looked up by its name.
  void put(const QString& nome, const QVariant& v) {
    if (!t_) {
      rw_.SetValue(nome, v);
      return;
    }
    const int i = rw_.FieldIndex(nome);
    if (i < 0) rw_.SetValue(nome, v);  // the recordset's error
    valori_[i] = v;
    dati_[i] = true;
  }
  QVariant get(Col c) const {
    const int i = (*campi_)[c];
    if (i < 0) return rw_.Value(QString::fromLatin1(kNomi[c]));
    return t_ ? (dati_[i] ? valori_[i] : QVariant()) : rw_.Value(i);
  }
  // The row written: through the stock, or the recordset's Update.
  void scrivi(mg::Scorta& s) {
    if (!t_) {
      rw_.Update();
      return;
    }
    s.AggiungiRiga(*t_, std::move(valori_), std::move(dati_));
  }

 private:
  db::Recordset& rw_;
  mg::Scorta::Tracciato* t_;
  const QVector<int>* campi_ = nullptr;
  QVector<int> propri_;
  QVector<QVariant> valori_;
  QVector<bool> dati_;
};

bool codiceTra(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

class Registrazione {
 public:
  Registrazione(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe, IngressoMg& in,
                EsitoMg& out)
      : cn_(cn), ditta_(ditta), testa_(testa), righe_(righe), in_(in), out_(out) {}

  int esegui();

 private:
  const RigaDaPostare& r() const { return in_.riga; }
  double tondo(double q) const { return mg::Tondo(q, m_.decimali); }
  bool zero(double q) const { return mg::Zero(q, m_.decimali); }
  bool chiedi(int msg);
  void leggiArticolo();
  void postaCella();
  Passo effetto();
  Passo carico();
  Passo scarico();
  Passo ordineFornitore();
  Passo impegno();
  // The counter a line of an order or a commitment moves.
  enum class Contatore { Ordinato, Impegnato };
  // The layer `scelto` (a new one at `prezzo` of the supplier when -1) takes the
  // line's quantity into the counter: the layer saved, its detail row written, the
  // article's counters moved by the line.
  Passo alContatore(int scelto, const Denaro& prezzo, Contatore c);
  Passo soloPrezzo();
  Passo senzaStrati();
  void condizioniAcquisto();
  void scriviRiga();
  void preparaPorzione();
  bool acquisto() const { return tipo_ == QLatin1String("C") || ordineF(); }
  bool ordineF() const { return tipo_ == QLatin1String("X") && clfr_ == QLatin1String("F"); }
  bool impegnoC() const { return tipo_ == QLatin1String("X") && clfr_ == QLatin1String("C"); }
  bool lato0() const { return clfr_ == QLatin1String("O"); }
  QVariant art(const char* name) const { return campo(*art_, name); }
  void contatori(const mg::Variazione& v) { mg::CambiaContatori(cn_, m_, numero_, v); }

  db::Connection& cn_;
  const ContestoDitta& ditta_;
  db::Recordset& testa_;
  db::Recordset& righe_;
  IngressoMg& in_;
  EsitoMg& out_;
  std::shared_ptr<db::Recordset> art_;
  mg::Magazzino m_;
  std::unique_ptr<mg::Strati> strati_;
  RegistroFiscale registro_;  // the register header of this posting's rows
  qlonglong numero_ = 0;
  int codice_ = 0;
  LetturaRisposte lettura_{in_.risposte};
  QString tipo_, clfr_, um_, data_;
  QDateTime dataMov_;
  double fattore_ = 1;
  // The line (stock units) and its cell as entered.
  double qtaRiga_ = 0, qtaEntrata_ = 0;
  double daPostare_ = 0, qtaPass_ = 0;
  // Prices per stock unit, as entered and as the passes change them; a pass's price is
  // none while it is the line's own list price (taken as entered, in the line's unit).
  Denaro netto0_, cercato0_;
  double cambio0_ = 1, cambio_ = 1;
  qlonglong fornitore0_ = 0;
  Denaro netto_, cercato_;
  std::optional<Denaro> prezzoPass_;
  // The line's net and list price on the layers and in the article's purchase
  // conditions: per stock unit by the one rule of a line in the second unit.
  Denaro nettoStrato_, listinoStrato_;
  qlonglong fornitore_ = 0;
  QString var_, var1_;
  mg::FiltroStrati filtro_;
  bool forza_ = false;
  int passo_ = 0;
  bool scriveRighe_ = true;
  bool primaRigaCella_ = true;
  bool cercaDopoLibero_ = false;
  qlonglong sqzPass_ = 0;
  // What a party-side "O" pass took off the order detail, kept under the row it goes
  // with once that row is written.
  QVector<mg::Riduzione> riduzioni_;
  // What the line adds to the caller's totals, exact until they are handed over.
  Denaro costo_, imponibile_, iva_;
  QString tabellaRiga_, chiaveRiga_;
  void abbassa(int i, double q) {
    strati_->AbbassaDettaglio(i, tipo_ == QLatin1String("S") ? QStringLiteral("C") : QStringLiteral("F"), q, riduzioni_);
  }
};

bool Registrazione::chiedi(int msg) {
  if (const std::optional<bool> si = lettura_.prossima(msg)) return *si;
  throw Domanda{msg};
}

void Registrazione::leggiArticolo() {
  if (r().articolo <= 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("EsegueMg"), QStringLiteral("No article is chosen."));
  numero_ = r().articolo;
  // Inside the operation's transaction the article comes with its stock, read and
  // locked once for all the lines that use it; alone, it is read as it stands.
  if (mg::Scorta* s = mg::Scorta::Di(cn_)) {
    art_ = s->Articolo(m_, numero_);
  } else {
    const db::Result a = cn_.execute(
        QStringLiteral("SELECT a.* FROM %1 a JOIN %2 k ON k.NUMERO = a.NUMERO WHERE a.NUMERO = $1 FOR UPDATE OF k").arg(m_.articoli, m_.art),
        {numero_});
    art_ = a.rows() > 0 ? mg::RecordDi(a, 0) : nullptr;
  }
  if (!art_)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("EsegueMg"),
                     QStringLiteral("The article %1 has no record in the warehouse.").arg(numero_));
  art_->MoveFirst();
}

int Registrazione::esegui() {
  // A document posts its lines one after the other through the same statements.
  db::ReusedStatements reuse(cn_);
  Sezione sect(QStringLiteral("Sect. EsegueMg() - [Starting ...]"), out_.errore);
  const auto stepText = [&](const QString& t) { sect.step(QStringLiteral("Sect. EsegueMg() - [") + t + QLatin1Char(']')); };
  int result = -1;
  const int rc = sect.run([&] {
    try {
      codice_ = proposta::Codice(r().codiceChiamante);
      forza_ = r().forzaStrati;
      m_ = mg::Magazzino::Di(ditta_, r().magazzino);
      stepText(QStringLiteral("Variables ..."));
      tipo_ = campo(testa_, "TIPO_CAUS").toString().trimmed().toUpper();
      clfr_ = campo(testa_, "CLFR_CAUS").toString().trimmed().toUpper();
      // A head without its warehouse cause cannot say what the line does to the stock.
      if (tipo_.isEmpty()) {
        out_.avvisa(254, DizionMsg(254, ditta_));
        throw Rinuncia{};
      }
      leggiArticolo();
      um_ = ditta_.CnfUmArt;
      if (!art("UNITA_MIS1").isNull()) um_ = art("UNITA_MIS1").toString();
      if (ordineF() && !vuoto(art("UNITA_MIS0"))) um_ = art("UNITA_MIS0").toString();
      const QVariant dataTesta = campo(testa_, "DATA");
      data_ = dataTesta.isNull() || dataTesta.toString().trimmed().isEmpty() ? ditta_.DataLav : dataTesta.toString().trimmed();
      dataMov_ = mezzanotte(mg::DataDiTesto(data_, ditta_.FmtData));

      qtaRiga_ = r().quantita;
      cambio_ = r().cambio;
      // An exchange rate left at 0 is the home currency's.
      if (cambio_ == 0) cambio_ = 1;
      netto_ = r().netto;
      fornitore_ = r().fornitore;

      const int varSet = ditta_.CnfVarSet;
      if (varSet == 3 && tipo_ == QLatin1String("C") && r().var.trimmed().isEmpty() && !chiedi(246)) throw Rinuncia{};

      // The variants of the line and the cells posted one after the other.
      const bool varvarqta = numero(art("VARVARQTA")) != 0;
      QVector<CellaVariante> celle;
      if (varSet > 1) {
        var_ = r().var.trimmed();
        var1_ = r().var1.trimmed();
        if (varSet == 3) {
          var_ = var_.toUpper();
          var1_ = var1_.toUpper();
        }
      } else if (!r().variantiScelte.isEmpty()) {
        const QString c = r().variantiScelte;
        const qsizetype plus = c.indexOf(QLatin1Char('+'));
        var_ = plus < 0 ? c : c.left(plus);
        var1_ = plus < 0 ? QString() : c.mid(plus + 1);
      } else if (!varvarqta) {
        celle = r().celle;
        if (!celle.isEmpty()) {
          var_ = celle.first().var.trimmed();
          var1_ = celle.first().var1.trimmed();
          qtaRiga_ = celle.first().quantita;
        }
      }
      var_ = var_.trimmed();
      var1_ = var1_.trimmed();
      stepText(QStringLiteral("Initializing ... (1)"));
      if (varSet != 4 || tipo_ == QLatin1String("C") || ordineF()) filtro_ = mg::FiltroVarianti(var_, var1_, varSet < 5);

      if (r().secondaUnita) {
        fattore_ = numero(art("FATTMOLTP"));
        if (!(fattore_ > 0)) fattore_ = 1;
      }
      qtaEntrata_ = qtaRiga_;
      qtaRiga_ *= fattore_;
      netto_ = netto_.diviso(Fattore::Di(fattore_));
      nettoStrato_ = mg::PrezzoStrato(r().netto, fattore_, ditta_.CnfNumDecD);
      listinoStrato_ = mg::PrezzoStrato(r().prezzoListino, fattore_, ditta_.CnfNumDecD);

      if (netto_ < Denaro()) {
        out_.avvisa(247, DizionMsg(247, ditta_));
        out_.fuocoListino = r().ricarScon;
        throw Rinuncia{};
      }
      if (netto_.zero() && r().codiceChiamante.trimmed() != QLatin1String("4000") && !chiedi(248)) throw Rinuncia{};

      stepText(QStringLiteral("Initializing ... (2)"));
      if (r().ricarScon) {
        const double b2 = numero(art("ACQ2B")), b3 = numero(art("ACQ3B")), b4 = numero(art("ACQ4B"));
        if (b2 == 0 || qtaRiga_ < b2)
          cercato_ = Denaro::DaValore(art("PREZZ_ACQU"));
        else if (b4 > 0 && qtaRiga_ >= b4)
          cercato_ = Denaro::DaValore(art("PREZZ_ACQ4"));
        else if (b3 > 0 && qtaRiga_ >= b3)
          cercato_ = Denaro::DaValore(art("PREZZ_ACQ3"));
        else
          cercato_ = Denaro::DaValore(art("PREZZ_ACQ2"));
      } else {
        cercato_ = listinoStrato_;
      }
      netto0_ = netto_;
      cambio0_ = cambio_;
      cercato0_ = cercato_;
      fornitore0_ = fornitore_;

      strati_ = std::make_unique<mg::Strati>(cn_, m_, numero_);
      stepText(QStringLiteral("Starting loop ..."));
      postaCella();
      // The further cells, each with its own variants and quantity.
      for (int i = 1; i < celle.size(); ++i) {
        const CellaVariante& c = celle[i];
        var_ = c.var.trimmed();
        var1_ = c.var1.trimmed();
        filtro_ = mg::FiltroVarianti(var_, var1_, true);
        qtaEntrata_ = c.quantita;
        qtaRiga_ = qtaEntrata_ * fattore_;
        netto_ = netto0_;
        cambio_ = cambio0_;
        cercato_ = cercato0_;
        fornitore_ = fornitore0_;
        stepText(QStringLiteral("End loop ..."));
        postaCella();
      }
      stepText(QStringLiteral("End ..."));
      // The caller adds them to the document's totals as they are: at the value decimals.
      out_.costo = (out_.costo + costo_).arrotondato(std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali));
      out_.imponibile += imponibile_;
      out_.iva = (out_.iva + iva_).arrotondato(std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali));
      out_.forzata = forza_;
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
  if (out_.errore.presente()) {
    // Rolled back with the rest: no row of the line is kept.
    out_.righeScritte = 0;
    out_.ultimaRiga = 0;
    out_.riusata = false;
  }
  return rc != 0 ? -1 : result;
}

void Registrazione::postaCella() {
  mg::FiltroStrati f = filtro_;
  const bool scaricoCliente = tipo_ == QLatin1String("S") && clfr_ == QLatin1String("C");
  if ((scaricoCliente || impegnoC()) && ditta_.CnfLstVndSpp && r().ricarScon && r().costo) {
    f.aggiungi(mg::FiltroStrati::Su::Prezzo, r().costo->perServer());
    if (scaricoCliente) f.aggiungi(mg::FiltroStrati::Su::LiberoOltre, qtaRiga_);
    cercato_ = *r().costo;
  }
  strati_->Leggi(f);
  daPostare_ = qtaRiga_;
  passo_ = 0;
  scriveRighe_ = true;
  primaRigaCella_ = true;
  cercaDopoLibero_ = false;
  for (;;) {
    if (passo_ > 4) {
      // Five passes did not post the whole quantity: the rest is forced on, or the line is given up.
      if (!chiedi(249)) throw Rinuncia{};
      forza_ = true;
      passo_ = 0;
    }
    qtaPass_ = daPostare_;
    prezzoPass_.reset();
    sqzPass_ = 0;
    Passo esito = Passo::Fatto;
    if (!(codice_ == 2 && numero(campo(testa_, "NOMOVMAG")) != 0)) esito = effetto();
    if (esito != Passo::Saltato) scriviRiga();
    if (!riduzioni_.isEmpty() && !chiaveRiga_.isEmpty()) {
      mg::RegistraRiduzioni(cn_, m_, tabellaRiga_, chiaveRiga_, numero_, riduzioni_);
      riduzioni_.clear();
    }
    if (strati_->Conta() > 0) {
      if (strati_->cursore < strati_->Conta()) ++strati_->cursore;
      if (strati_->cursore >= strati_->Conta()) strati_->cursore = 0;
    }
    if (esito != Passo::Saltato && tipo_ != QLatin1String("C") && !ordineF()) preparaPorzione();
    ++passo_;
    if (esito == Passo::Fatto) return;
  }
}

// The next portion of an unload or commitment, from the layer the cursor stands on:
// its price (markup mode: with the markup), its exchange rate and supplier.
void Registrazione::preparaPorzione() {
  if (!strati_->SuStrato()) return;
  const Strato& s = strati_->Corrente();
  Denaro nettoBox = netto_;
  if (!r().ricarScon) nettoBox = s.PREZZ_ACQU + s.PREZZ_ACQU.percento(Fattore::Di(r().sconto));
  double qBox = daPostare_;
  const int decD = std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali);
  Denaro nettoMostrato;
  if (fattore_ >= 1) {
    nettoMostrato = nettoBox.per(Fattore::Di(fattore_), decD);
    qBox /= fattore_;
  } else {
    nettoMostrato = nettoBox.diviso(Fattore::Di(fattore_), decD);
    qBox *= fattore_;
  }
  out_.porzione = true;
  out_.netto = nettoMostrato;
  out_.quantita = qBox;
  out_.cambio = s.VALUTA;
  netto_ = nettoBox;
  fornitore_ = s.CODICE_CF;
  cambio_ = s.VALUTA;
}

Passo Registrazione::effetto() {
  if (tipo_ == QLatin1String("P")) return soloPrezzo();
  if (strati_->Vuoti()) return senzaStrati();
  if (tipo_ == QLatin1String("C")) return carico();
  if (tipo_ == QLatin1String("S")) return scarico();
  if (ordineF()) return ordineFornitore();
  if (impegnoC()) return impegno();
  return Passo::Fatto;
}

Passo Registrazione::carico() {
  mg::Strati& st = *strati_;
  const bool reso = clfr_ == QLatin1String("C");
  const Denaro prezzoStrato = reso && cercato_ > Denaro() ? cercato_ : nettoStrato_;
  int scelto = -1, riserva = -1;
  for (int i = st.cursore; i < st.Conta(); ++i) {
    const Strato& s = st[i];
    if (!mg::StessoCambio(s.VALUTA, cambio_) || !(s.PREZZ_ACQU.zero() || mg::StessoPrezzo(s.PREZZ_ACQU, prezzoStrato))) continue;
    // A customer's return goes to the layer whatever its supplier.
    if (reso) fornitore_ = s.CODICE_CF;
    if (s.CODICE_CF == fornitore_) {
      scelto = i;
      break;
    }
    if (s.CODICE_CF == 0) riserva = i;
  }
  bool nuovo = false;
  Strato added;
  Strato* s = nullptr;
  if (scelto < 0) {
    if (riserva >= 0) {
      scelto = riserva;
      s = &st[riserva];
    } else {
      nuovo = true;
      s = &added;
      s->DATA = dataMov_;
    }
    s->PREZZ_ACQU = prezzoStrato;
    s->VALUTA = cambio_;
    s->UNITA_MIS1 = um_;
    s->CODICE_CF = fornitore_;
    s->VAR = var_;
    s->VAR1 = var1_;
  } else {
    s = &st[scelto];
  }
  s->QUANTITA += qtaPass_;
  s->DATA = dataMov_;
  if (lato0()) s->ORDINATO -= qtaPass_;
  if (s->PREZZ_ACQU.zero()) s->PREZZ_ACQU = prezzoStrato;
  if (nuovo) scelto = st.Aggiungi(added);
  st.cursore = scelto;
  sqzPass_ = st[scelto].SQZ;
  out_.prezzoStrato = st[scelto].PREZZ_ACQU;
  if (lato0()) abbassa(scelto, qtaPass_);
  if (nuovo)
    st.EliminaSeVuoto(scelto);
  else
    st.SalvaOElimina(scelto);
  mg::Variazione v;
  v.QUANTITA = qtaPass_;
  if (lato0()) v.ORDINATO = -qtaPass_;
  v.carico = data_;
  contatori(v);
  condizioniAcquisto();
  return Passo::Fatto;
}

// A load writes the line's purchase conditions into the article: into the supplier
// slot the list label names, for the article's own supplier or the document's ("*").
void Registrazione::condizioniAcquisto() {
  QVariantMap sets;
  const auto set = [&](const QString& col, const QVariant& v) { sets.insert(col, v); };
  const bool proprio = clfr_ != QLatin1String("C") && numero(art("CODICE_CF")) == double(r().fornitore);
  if (proprio || r().prezzoAlFornitore) {
    const int slot = r().condizioneFornitore;
    if (slot >= 1 && slot <= 4) {
      const QString n = QString::number(slot);
      set(slot == 1 ? QStringLiteral("PREZZ_LIST") : QStringLiteral("PREZZ_LIS") + n, listinoStrato_.perServer());
      set(slot == 1 ? QStringLiteral("SCONTO") : QStringLiteral("SCONTO") + n, r().sconto);
      set(QStringLiteral("SCONTO%1").arg(slot + 199), r().sconto2.value_or(0));
      set(QStringLiteral("SCONTO%1").arg(slot + 203), r().sconto3.value_or(0));
      set(slot == 1 ? QStringLiteral("PREZZ_ACQU") : QStringLiteral("PREZZ_ACQ") + n, nettoStrato_.perServer());
      set(QStringLiteral("VALUTA"), cambio_);
    }
    if (clfr_ != QLatin1String("C")) {
      set(QStringLiteral("PREZZ_VEN1"), nettoStrato_.perServer());
      set(QStringLiteral("CODICE_CF"), fornitore_);
    }
  }
  mg::CambiaArticolo(cn_, m_, numero_, sets);
}

Passo Registrazione::scarico() {
  mg::Strati& st = *strati_;
  int riserva = st.cursore;
  {
    const Strato& s0 = st[st.cursore];
    if (cercato_.zero()) cercato_ = s0.PREZZ_ACQU;
    if (r().ricarScon && fornitore_ == 0) fornitore_ = s0.CODICE_CF;
  }
  int scelto = -1;
  const bool cammina = passo_ == 0 || cercaDopoLibero_;
  cercaDopoLibero_ = false;
  if (cammina) {
    bool libero = false;
    for (int i = st.cursore; i < st.Conta(); ++i) {
      const Strato& s = st[i];
      if (s.CODICE_CF == fornitore_ && mg::StessoCambio(s.VALUTA, cambio_) &&
          (s.PREZZ_ACQU.zero() || mg::StessoPrezzo(s.PREZZ_ACQU, cercato_))) {
        scelto = i;
        break;
      }
      if (!libero && tondo(s.libero()) > 0) {
        libero = true;
        riserva = i;
        if (r().ricarScon && (fornitore_ == 0 || s.CODICE_CF == 0 || s.CODICE_CF == fornitore_)) {
          scelto = i;
          cercaDopoLibero_ = true;
          break;
        }
      }
    }
    if (scelto < 0) {
      scelto = riserva;
      cambio_ = st[riserva].VALUTA;
      fornitore_ = st[riserva].CODICE_CF;
    }
  } else {
    scelto = st.cursore;
  }
  st.cursore = scelto;
  Strato& s = st[scelto];
  out_.prezzoStrato = s.PREZZ_ACQU;
  if (ditta_.CnfVarSet >= 3 && ditta_.CnfVarSet <= 5) {
    if (r().var.trimmed().isEmpty()) var_ = s.VAR;
    if (ditta_.CnfVarSet < 5 && r().var1.trimmed().isEmpty()) var1_ = s.VAR1;
  }
  sqzPass_ = s.SQZ;
  const double impegnato = lato0() ? s.IMPEGNATO - daPostare_ : s.IMPEGNATO;
  const double libero = s.QUANTITA - impegnato;
  if (tondo(libero - daPostare_) >= 0 || forza_) {
    if (!(tondo(s.QUANTITA) > 0) && !forza_) return Passo::Saltato;
    s.QUANTITA -= daPostare_;
    if (lato0()) s.IMPEGNATO -= daPostare_;
    qtaPass_ = daPostare_;
    prezzoPass_ = s.PREZZ_ACQU;
    if (lato0()) abbassa(scelto, qtaPass_);
    st.SalvaOElimina(scelto);
    mg::Variazione v;
    v.QUANTITA = -qtaRiga_;
    if (lato0()) v.IMPEGNATO = -qtaRiga_;
    v.scarico = data_;
    contatori(v);
    return Passo::Fatto;
  }
  if (!(tondo(s.QUANTITA) > 0) || !(tondo(s.QUANTITA - s.IMPEGNATO) > 0)) return Passo::Saltato;
  qtaPass_ = tondo(s.QUANTITA - s.IMPEGNATO);
  s.QUANTITA -= qtaPass_;
  if (lato0()) s.IMPEGNATO -= qtaPass_;
  daPostare_ = tondo(daPostare_ - qtaPass_);
  prezzoPass_ = s.PREZZ_ACQU;
  if (lato0()) abbassa(scelto, qtaPass_);
  st.SalvaOElimina(scelto);
  return Passo::Porzione;
}

Passo Registrazione::ordineFornitore() {
  mg::Strati& st = *strati_;
  int scelto = -1;
  for (int i = st.cursore; i < st.Conta(); ++i) {
    Strato& s = st[i];
    const bool corrisponde = (s.CODICE_CF == 0 || s.CODICE_CF == fornitore_) && mg::StessoCambio(s.VALUTA, cambio_) &&
                             mg::StessoPrezzo(s.PREZZ_ACQU, nettoStrato_);
    const bool rilevabile = s.CODICE_CF == 0 && zero(s.ORDINATO) && !(tondo(s.libero()) > 0);
    if (corrisponde || rilevabile) {
      if (!corrisponde && zero(s.QUANTITA)) s.PREZZ_ACQU = nettoStrato_;
      scelto = i;
      break;
    }
  }
  return alContatore(scelto, nettoStrato_, Contatore::Ordinato);
}

Passo Registrazione::impegno() {
  mg::Strati& st = *strati_;
  if (cercato_.zero()) cercato_ = st[0].PREZZ_ACQU;
  if (r().ricarScon && fornitore_ == 0) fornitore_ = st[0].CODICE_CF;
  int scelto = -1;
  for (int i = st.cursore; i < st.Conta(); ++i) {
    const Strato& s = st[i];
    if (!((s.CODICE_CF == 0 || s.CODICE_CF == fornitore_) && mg::StessoCambio(s.VALUTA, cambio_) &&
          mg::StessoPrezzo(s.PREZZ_ACQU, cercato_)))
      continue;
    if (forza_ || tondo(s.QUANTITA + s.ORDINATO - s.IMPEGNATO) > 0 || r().ricarScon) {
      scelto = i;
      break;
    }
    // Nothing available here: the next matching layer is taken whatever it has.
    forza_ = true;
  }
  return alContatore(scelto, cercato_, Contatore::Impegnato);
}

Passo Registrazione::alContatore(int scelto, const Denaro& prezzo, Contatore c) {
  mg::Strati& st = *strati_;
  const bool ordine = c == Contatore::Ordinato;
  Strato nuovo;
  Strato& s = scelto >= 0 ? st[scelto] : nuovo;
  if (scelto < 0) {
    s.PREZZ_ACQU = prezzo;
    s.VALUTA = cambio_;
    s.UNITA_MIS1 = um_;
    s.VAR = var_;
    s.VAR1 = var1_;
    s.CODICE_CF = fornitore_;
  }
  // An order names its supplier on the layer it goes into; a commitment leaves the
  // layer's own.
  if (ordine) {
    s.CODICE_CF = fornitore_;
    s.ORDINATO += qtaPass_;
  } else {
    s.IMPEGNATO += qtaPass_;
  }
  s.DATA = dataMov_;
  if (scelto < 0)
    scelto = st.Aggiungi(nuovo);
  else
    st.Salva(scelto);
  st.cursore = scelto;
  const Strato& t = st[scelto];
  sqzPass_ = t.SQZ;
  if (!ordine) prezzoPass_ = t.PREZZ_ACQU;
  out_.prezzoStrato = t.PREZZ_ACQU;
  mg::Dettaglio(cn_, m_, numero_, t.SQZ, ordine ? QStringLiteral("F") : QStringLiteral("C"),
                qlonglong(numero(campo(testa_, "NUMERO_DOC"))), campo(testa_, "DATACONS"), qtaPass_);
  mg::Variazione v;
  (ordine ? v.ORDINATO : v.IMPEGNATO) = qtaRiga_;
  contatori(v);
  return Passo::Fatto;
}

// A price-only line takes the price of a layer and changes nothing.
Passo Registrazione::soloPrezzo() {
  mg::Strati& st = *strati_;
  if (st.Vuoti()) return Passo::Fatto;
  int scelto = -1, riserva = -1;
  for (int i = st.cursore; i < st.Conta(); ++i) {
    const Strato& s = st[i];
    if (s.CODICE_CF == fornitore_ && mg::StessoCambio(s.VALUTA, cambio_) && mg::StessoPrezzo(s.PREZZ_ACQU, cercato_)) {
      scelto = i;
      break;
    }
    if (riserva < 0 && tondo(s.libero()) > 0) {
      riserva = i;
      if (r().ricarScon && (fornitore_ == 0 || s.CODICE_CF == 0 || s.CODICE_CF == fornitore_)) {
        scelto = i;
        break;
      }
    }
  }
  if (scelto < 0 && riserva >= 0) {
    scelto = riserva;
    cambio_ = st[riserva].VALUTA;
    fornitore_ = st[riserva].CODICE_CF;
  }
  if (scelto < 0) return Passo::Fatto;
  st.cursore = scelto;
  out_.prezzoStrato = st[scelto].PREZZ_ACQU;
  prezzoPass_ = st[scelto].PREZZ_ACQU;
  sqzPass_ = st[scelto].SQZ;
  return Passo::Fatto;
}

// The article has no layer that the line may use: the line makes one.
Passo Registrazione::senzaStrati() {
  mg::Strati& st = *strati_;
  Strato s;
  s.VALUTA = cambio_;
  s.UNITA_MIS1 = um_;
  s.DATA = dataMov_;
  s.CODICE_CF = fornitore_;
  s.VAR = var_;
  s.VAR1 = var1_;
  mg::Variazione v;
  if (ordineF()) {
    s.ORDINATO = qtaPass_;
    s.PREZZ_ACQU = nettoStrato_;
    v.ORDINATO = qtaRiga_;
  } else if (impegnoC()) {
    s.IMPEGNATO = qtaPass_;
    s.PREZZ_ACQU = cercato_;
    v.IMPEGNATO = qtaRiga_;
    prezzoPass_ = cercato_;
  } else if (tipo_ == QLatin1String("X")) {
    // Another order kind holds no quantity: there is nothing to keep.
    return Passo::Fatto;
  } else if (tipo_ == QLatin1String("S")) {
    s.QUANTITA = -qtaPass_;
    if (lato0()) s.IMPEGNATO = -qtaPass_;
    s.PREZZ_ACQU = cercato_;
    prezzoPass_ = cercato_;
    // Portions taken before the layers ran out are in the line quantity too.
    v.QUANTITA = -qtaRiga_;
    if (lato0()) v.IMPEGNATO = -qtaRiga_;
    v.scarico = data_;
  } else {
    const bool reso = clfr_ == QLatin1String("C");
    const Denaro prezzoStrato = reso && cercato_ > Denaro() ? cercato_ : nettoStrato_;
    if (reso) {
      s.CODICE_CF = 0;
      fornitore_ = 0;
    }
    s.QUANTITA = qtaPass_;
    if (lato0()) s.ORDINATO = -qtaPass_;
    s.PREZZ_ACQU = prezzoStrato;
    v.QUANTITA = qtaPass_;
    if (lato0()) v.ORDINATO = -qtaPass_;
    v.carico = data_;
  }
  const int i = st.Aggiungi(s);
  st.cursore = i;
  const Strato& t = st[i];
  sqzPass_ = t.SQZ;
  out_.prezzoStrato = t.PREZZ_ACQU;
  if (lato0() && (tipo_ == QLatin1String("S") || tipo_ == QLatin1String("C"))) abbassa(i, qtaPass_);
  contatori(v);
  if (tipo_ == QLatin1String("C") && clfr_ != QLatin1String("C")) {
    mg::CambiaArticolo(cn_, m_, numero_, {{QStringLiteral("PREZZ_VEN1"), nettoStrato_.perServer()}, {QStringLiteral("CODICE_CF"), fornitore_}});
  }
  if (tipo_ == QLatin1String("X"))
    mg::Dettaglio(cn_, m_, numero_, t.SQZ, clfr_, qlonglong(numero(campo(testa_, "NUMERO_DOC"))), campo(testa_, "DATACONS"),
                  qtaPass_);
  st.EliminaSeVuoto(i);
  return Passo::Fatto;
}

void Registrazione::scriviRiga() {
  if (!scriveRighe_) return;
  const double f = fattore_;
  double qRiga = qtaPass_ / f;
  // The line's unit: the list price as entered, a layer's price times what the unit holds.
  const Denaro& listinoE = r().prezzoListino;
  const Denaro prezzoPassE = prezzoPass_ ? prezzoPass_->per(Fattore::Di(f)) : listinoE;
  if (r().ricarScon && tipo_ != QLatin1String("C") && !ordineF()) {
    // One row for the whole quantity as entered; the layers go on being consumed.
    scriveRighe_ = false;
    qRiga = qtaEntrata_;
  }
  db::Recordset& rw = righe_;
  if (rw.RecordCount() > 0 && (in_.righeSenzaCorrente || rw.Eof() || rw.Bof())) rw.MoveLast();
  bool riuso = false;
  if (primaRigaCella_ && rw.RecordCount() > 0 && !rw.Eof() && !rw.Bof()) {
    const bool vuota = numero(rw.Value("PREZZ_VEND")) == 0 && vuoto(rw.Value("DESCRIZION")) &&
                       vuoto(rw.Value("CODICE"));
    riuso = vuota || numero(rw.Value("NUMERO")) == -1;
  }
  primaRigaCella_ = false;
  const int c = codice_;
  const int fatMlt = ditta_.CnfNoFatMlt;
  // the services that work on the recordset's row while it is built take it there
  const bool suRecordset = fatMlt == 2 || fatMlt == 3 || fatMlt == 5 || (ditta_.GestConai && codiceTra(c, {2, 5, 6, 3000, 3001}));
  mg::Scorta::Tracciato* tracciato = riuso || suRecordset ? nullptr : mg::Scorta::TracciatoDi(cn_, rw);
  if (!riuso && !tracciato) rw.AddNew();
  RigaNuova riga(rw, tracciato);
  const auto put = [&riga](Col col, const QVariant& v) { riga.put(col, v); };
  const bool documentoOrdine = codiceTra(c, {5, 6, 7, 4000, 40000, 3000, 3001});

  put(NUMERO_DOC, campo(testa_, "NUMERO_DOC"));
  put(NUMERO, numero_);
  put(CODICE, art("CODICE"));
  const int codPadr = ditta_.CnfCodPadr;
  QString codice1 = r().codice1;
  if (codPadr > 1 && !ordineF() && !(codPadr == 4 && tipo_ == QLatin1String("C") && clfr_ != QLatin1String("C")))
    codice1 = art("CODICE1").isNull() ? QString() : art("CODICE1").toString();
  if (codPadr == 3 && !r().codiceDellaParte.isNull()) codice1 = r().codiceDellaParte.toString().left(15);
  put(CODICE1, codice1);
  put(DESCRIZION, art("DESCRIZION"));
  QVariant um = um_;
  if (r().secondaUnita && f != 1 && !art("UNITA_MIS2").isNull()) um = art("UNITA_MIS2");
  put(UNITA_MIS1, um);
  put(UNITA_MIS2, f);
  const double pesoNetto = numero(art("PESONETTO"));
  double collpes = qRiga;
  if (pesoNetto > 0) collpes = qRiga * pesoNetto;
  if (ditta_.CnfColPesCnf == 1 && numero(art("QTAPL")) > 0)
    collpes = Arrotonda(qRiga / numero(art("QTAPL")), ditta_.CnfNumDecD).toDouble();
  if (fatMlt == 2 && r().fattore) collpes = *r().fattore;
  put(COLLPES, collpes);
  if (pesoNetto > 0) put(PESONETTO, qRiga * pesoNetto);
  if (!art("TARA").isNull()) put(TARA, qRiga * numero(art("TARA")));
  put(QUANTITA, qRiga);
  if (documentoOrdine) {
    put(QUANTITA1, qRiga);
    put(QUANTITA2, qRiga);
    QVariant cons = campo(testa_, "DATA");
    if (tipo_ != QLatin1String("P")) cons = campo(testa_, "DATACONS");
    if (!r().dataConsegna.isEmpty()) cons = r().dataConsegna;
    put(DATACONS, cons);
  }
  if (codiceTra(c, {5, 6, 7})) put(DIST, numero(art("DIST")) != 0 ? 1 : 0);
  if (c == 3000 || c == 3001) put(TIPO, QStringLiteral("A"));
  const double valuta = cambio_ == 0 ? 1 : cambio_;
  put(VALUTA, valuta);
  put(SCON_RICAR, r().sconto);
  if (r().sconto2) put(SCONTO1, *r().sconto2);
  if (r().sconto3) put(SCONTO2, *r().sconto3);
  if (fatMlt == 1 || fatMlt == 4 || fatMlt == 6) {
    put(FATMLT1, r().fattore && *r().fattore != 0 ? *r().fattore : 0.0);
  } else if (fatMlt == 2 || fatMlt == 3 || fatMlt == 5) {
    Errore ef;
    if (ElabFatMlt(rw, *art_, QStringLiteral("VALORE1"), QStringLiteral("VALORE2"), QStringLiteral("PESONETTO"), ef) != 0)
      throw mg::Segnalato{ef};
  }
  const Denaro prezzAcqu = r().ricarScon ? listinoE : prezzoPassE;
  put(PREZZ_ACQU, prezzAcqu.perServer());
  // VAT: the company's, the article's of the line's side, or the head's when forced.
  const bool ivaArticolo = ditta_.CnfIvaArt;
  QVariant codIva = double(ditta_.PercIva), aliq = ditta_.CnfIvaCod, ind;
  bool conInd = false;
  if (!acquisto()) {
    if (!art("CODICE_IV1").isNull() && !art("PERC_IV1").isNull() && ivaArticolo) {
      codIva = art("PERC_IV1");
      aliq = art("CODICE_IV1");
      ind = art("PERC_IN1");
      conInd = true;
    }
  } else if (!art("CODICE_IVA").isNull() && !art("PERC_IVA").isNull() && ivaArticolo) {
    codIva = art("PERC_IVA");
    aliq = art("CODICE_IVA");
    ind = art("PERC_IND");
    conInd = true;
  }
  if ((numero(campo(testa_, "FORZALIQ")) != 0 || !ivaArticolo) && !campo(testa_, "PERC_IVA").isNull()) {
    codIva = campo(testa_, "PERC_IVA");
    aliq = campo(testa_, "ALIQCOD");
    ind = campo(testa_, "PERC_IND");
    conInd = true;
  }
  put(CODICE_IVA, codIva);
  put(ALIQCOD, aliq);
  if (conInd) put(PERC_IND, ind);
  const QVariant pcpart = acquisto() ? art("PCPARTA") : art("PCPARTV");
  if (!pcpart.isNull()) put(PCPART, pcpart.toString().trimmed());

  VociCatena voci;
  voci.prezzo = prezzAcqu;
  voci.valuta = valuta;
  voci.quantita = qRiga;
  voci.sconRicar = r().sconto;
  voci.sconto1 = opzionale(r().sconto2);
  voci.sconto2 = opzionale(r().sconto3);
  voci.fatMlt1 = riga.get(FATMLT1);
  voci.codiceIva = codIva;
  voci.ricarScon = r().ricarScon;
  const EsitoCatena e = CatenaPrezzi(ditta_, voci);
  if (e.scontScritto) put(PREZZ_SCONT, e.scont.perServer());
  put(NOMENCL, art("NOMENCL"));
  put(CODICE_CAT, r().categoria);
  put(LISTT, qlonglong(r().listino));
  put(PREZZ_VEND, e.vend.perServer());
  if (fatMlt != 4) put(PREZZ_SCRC, e.scrc.perServer());
  put(PREZZ_ORIG, out_.prezzoStrato.perServer());
  put(PREZZ_IVATO, e.ivato.perServer());
  put(CODICE_CF, fornitore_);
  put(VAR, var_);
  put(VAR1, var1_);

  if (codiceTra(c, {2, 5, 6, 7, 4000, 3000, 3001}) && numero(art("NOFATT")) != 0) put(NOFATT, 1);
  if (numero(art("VARVARQTA")) != 0) {
    const QVector<QVariant>& vx = r().quantitaVx;
    for (int i = 0; i < vx.size(); ++i)
      if (!vx[i].isNull()) riga.put(QStringLiteral("VX%1").arg(i + 1), vx[i]);
  }
  if (!art("GARANZIA").isNull()) put(NOTE, art("GARANZIA").toString().trimmed());
  if (fatMlt == 5 && r().datiAggiuntivi.contains(QLatin1Char('x'), Qt::CaseInsensitive))
    put(NOTE, r().datiAggiuntivi.left(25));
  if (c == 7 && !r().noteFornitore.isEmpty() && r().noteFornitore != QLatin1String("+")) {
    const QString d = r().noteFornitore;
    const qsizetype plus = d.indexOf(QLatin1Char('+'));
    if (plus > 0) put(NOTE1, d.left(plus));
    put(NOTE2, plus < 0 ? d : d.mid(plus + 1));
  }
  if (codiceTra(c, {7, 4000, 40000}) && !art("REVV").isNull()) put(REVV, art("REVV"));
  if (codiceTra(c, {2, 7, 4000, 40000}) && numero(art("DIST")) != 0 && numero(campo(testa_, "DEPOSITO")) > 0) put(CARPROD, 1);
  if ((c == 6 || c == 7) && ditta_.CnfFrzMovOrd && sqzPass_ > 0) put(SQZART, sqzPass_);
  if (ditta_.GestConai && codiceTra(c, {2, 5, 6, 3000, 3001})) {
    Errore ec;
    if (ElabConai(cn_, ditta_, *art_, testa_, rw, out_.avvisi, ec) != 0) throw mg::Segnalato{ec};
  }
  if (c == 6 && !vuoto(campo(testa_, "RIFVSOFF"))) put(NOTE10, campo(testa_, "RIFVSOFF").toString().left(20).trimmed());
  put(CODDS, art("CODDS"));
  put(CODDSSP, art("CODDSSP"));
  put(CODDSVR, art("CODDSVR"));
  if (in_.chiamante == QLatin1String("Gestione Commesse Analitiche") && !art("ANALIT").isNull()) {
    const QString analit = art("ANALIT").toString();
    put(CODCONTO, analit.left(6).trimmed());
    const QString contab = ditta_.nomeCatalogo(Db::Contab);
    const db::Result x = cn_.execute(QStringLiteral("SELECT TIPOCONTO, TIPOCOSTO, SPECIFCOSTO, CODCENTROC FROM %1 WHERE CodConto = $1")
                                         .arg(db::SafeName(contab + QStringLiteral(".tbXPConti"))),
                                     {analit});
    if (x.rows() > 0) {
      put(TIPOCONTO, x.value(0, 0));
      put(TIPOCOSTO, x.value(0, 1));
      put(SPECIFCOSTO, x.value(0, 2));
      put(CODCENTROC, x.value(0, 3));
    }
  }
  if (tracciato) riga.scrivi(*mg::Scorta::Di(cn_));
  else rw.Update();
  if (!riuso) rw.MoveLast();
  const qlonglong sqz = rw.Value("SQZ").toLongLong();
  const int colSqz = rw.FieldIndex("SQZ");
  if (colSqz < 0 || !rw.RecordKeyText(colSqz, tabellaRiga_, chiaveRiga_)) chiaveRiga_.clear();
  if (out_.righeScritte == 0) out_.riusata = riuso;
  ++out_.righeScritte;
  out_.ultimaRiga = sqz;
  // The register line of a goods-moving document, written with its row.
  if (ditta_.CnfFiscMg && codiceTra(c, {8, 12, 13})) {
    IngressoFiscale f;
    f.modo = ModoFiscale::AggiungiRiga;
    f.causa = long(numero(campo(testa_, "CODICE_CAUS")));
    f.descrizioneCausa = campo(testa_, "DESC_CAUS");
    f.tipoCausa = campo(testa_, "TIPO_CAUS").toString();
    f.clfrCausa = campo(testa_, "CLFR_CAUS").toString();
    f.riferimento = QString::number(c) + QLatin1Char('-') + campo(testa_, "NUMERO").toString().trimmed() +
                    campo(testa_, "NUMEROBIS").toString().trimmed();
    MagazFiscal(cn_, ditta_, f, &testa_, &rw, in_.registro ? in_.registro : &registro_, out_.avvisi);
  }

  double qPeso = qRiga;
  Errore ep;
  if (AggiornaPesoTara(QStringLiteral("+"), testa_, *art_, qPeso, ep) != 0) {
    throw mg::Segnalato{ep};
  }

  if (codiceTra(c, {2, 5, 6, 7, 4000, 40000})) {
    out_.totali = true;
    costo_ += voci.prezzo.per(Fattore::Di(valuta)).per(Fattore::Di(qRiga));
    Denaro valore = e.vend;
    if ((c == 5 || c == 6) && in_.scontoTestata > 0) valore -= valore.percento(Fattore::Di(in_.scontoTestata));
    imponibile_ += valore;
    iva_ += valore.percento(Fattore::DaValore(codIva));
  }
  if (c == 7 && ditta_.CnfTracOrd && r().clienteOrdine > 0) {
    cn_.execute(QStringLiteral("INSERT INTO %1 (SQZ, RIFORD, QUANTITA) VALUES ($1, $2, $3)").arg(db::SafeName(QStringLiteral("tbTraccOrdOF"))),
                {sqz, r().ordineCliente, qRiga});
    out_.tracciabilita = true;
  }
  if (r().note || r().distinta || r().materiali) {
    IngressoDist d;
    d.codiceChiamante = r().codiceChiamante;
    if (riuso) d.inserisci = in_.inserisciRiga;
    d.codice = art("CODICE").toString();
    d.note = art("NOTE");
    d.nota = r().note;
    d.lingua = r().lingua;
    d.quantita = qRiga;
    if ((r().note || r().distinta) && NoteDist(cn_, ditta_, d, testa_, rw, out_.errore) != 0) throw mg::Segnalato{};
    if (r().materiali && MaterDist(cn_, ditta_, d, testa_, rw, out_.errore) != 0) throw mg::Segnalato{};
  }
}

}  // namespace

int EsegueMg(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe, IngressoMg& in,
             EsitoMg& out) {
  Registrazione reg(cn, ditta, testa, righe, in, out);
  return reg.esegui();
}
