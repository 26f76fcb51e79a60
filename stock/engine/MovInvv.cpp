#include "stock/engine/MovInvv.h"

#include <optional>
#include <algorithm>

#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "core/engine/Denaro.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdDiz.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdMagazFiscal.h"
#include "documents/engine/MdTotDoc.h"
#include "lookup/engine/MdLogProcesso.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/Format.h"
#include "platform/db/Transaction.h"
#include "stock/engine/ElabUltPVend.h"
#include "stock/engine/EsegueDist.h"
#include "stock/engine/MaterDist.h"
#include "stock/engine/MdLogFile.h"
#include "stock/engine/MdMovProd.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "stock/engine/PropostaPrezzo.h"

namespace db = morvo::db;
namespace sys = morvo::sys;

namespace {

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
double tondo(double v, int dec) { return Arrotonda(v, dec).toDouble(); }

// One unit of the last of `dec` decimals (0.01 at two).
Denaro unaUnita(int dec) { return Denaro::DaTesto(QStringLiteral("1e-%1").arg(std::clamp(dec, 0, Denaro::kDecimali))); }
bool tra(int c, std::initializer_list<int> l) {
  for (int x : l)
    if (x == c) return true;
  return false;
}

// A refusal of bad input: nothing is written, the message is told after.
struct Rifiuto {
  int numero;
  QString testo;
};
// A question to ask once the transaction has rolled back.
struct Domanda {
  int numero;
};
// The user answered No to a question that ends the run: nothing is kept.
struct Fermato {};

// A number as text, as it joins a description ("100", "2,5" in the user's decimal separator); blank for Null.
QString testoNumero(const QVariant& v) {
  return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), morvo::DecimalSeparator());
}

// The progress of a run as the caller follows it (not for the order schedule); back
// to 0 when the run ends, however it ends.
class Progresso {
 public:
  Progresso(const Avanzamento& avanzamento, bool attivo) : avanzamento_(attivo ? avanzamento : Avanzamento()) { a(30); }
  ~Progresso() { a(0); }
  Progresso(const Progresso&) = delete;
  Progresso& operator=(const Progresso&) = delete;
  // Each step is told once, as the caller's bar would change.
  void a(int valore) {
    if (!avanzamento_ || valore == ultimo_) return;
    ultimo_ = valore;
    avanzamento_(valore);
  }

 private:
  Avanzamento avanzamento_;
  int ultimo_ = -1;
};

struct Posting {
  int codice = 0;
  QString desc, tipo, clfr;
  bool inventario = false;
};

class Generazione {
 public:
  Generazione(IngressoMovInvv& in, db::Connection& cn, const ContestoDitta& ditta, db::Recordset& t, db::Recordset& r, int log,
              Sezione& sect, EsitoMovInvv& out)
      : in_(in), modo_(in.modo), f_(in.sorgente), cn_(cn), ditta_(ditta), t_(t), r_(r), tab_(in.tabellaRighe),
        tr_(in.tracciabilita), coeff_(in.coefficiente), perfcorr_(in.corrispondenza), vrf_(in.codice), log_(log),
        sect_(sect), out_(out) {}
  void esegui();

 private:
  // The step reached: the error report's trail, and with `logga` a line of the log.
  void passo(const QString& testo, bool logga = false);
  void logRiga(const QString& codice, const QString& desc, const QString& um, double quantita);
  void riga();
  void postaStrati(qlonglong numero, double& quantita, double sovra, Denaro& prezzoStrato, qlonglong& fornitore,
                   Denaro& origine, double valuta, double fattorePeso, const QString& um, const QString& var,
                   const QString& var1, double& riporto);
  qlonglong articolo(const QString& codice, const QVariant& codice1, const QString& desc, const QString& um, double valuta,
                     const QVariant& aliq, double iva, QVariantMap& art);
  void scriviRiga(qlonglong numero, double quantita, const Denaro& prezzoStrato, qlonglong fornitore, const Denaro& origine,
                  bool parziale, double fattorePeso);
  // `toccata` false: a line the run did not take, left as it is (it still counts
  // in what stays open)
  void aggiornaSorgente(double postata, double sovra, bool primoPasso, bool toccata = true);
  void chiusura();
  std::shared_ptr<Vincoli> vincoliTotali();
  LettoreTotali lettoreTotali();
  bool totaliSorgente(morvo::db::Recordset& h);
  void testaMovimento();
  // the rows and postings a line brings with it
  void ultimoPrezzo(qlonglong numero, double richiesta);
  void contoLavoro(double quantita);
  void schede();
  void materiali(const QString& codice, double quantita);
  void dimensioni();
  void tracciabilita();
  double tondo(double v) const { return ::tondo(v, ditta_.CnfNumDecD); }
  bool zero(double q) const { return mg::Zero(q, m_.decimali); }
  double tondoQ(double q) const { return mg::Tondo(q, m_.decimali); }
  void logga(const QString& testo);

  IngressoMovInvv& in_;
  int& modo_;
  DocumentoSorgente& f_;
  db::Connection& cn_;
  const ContestoDitta& ditta_;
  db::Recordset& t_;
  db::Recordset& r_;
  // The fiscal register of a goods-moving target, kept in step line by line.
  RegistroFiscale registro_{.differite = true};
  bool registroCercato_ = false;
  void registroFiscale();

 public:
  // The register lines of the run, written with its rows.
  void scriviRegistro() { ScriviRegistroFiscale(cn_, ditta_, registro_); }

 private:
  QString tab_;
  db::Recordset* tr_;
  double coeff_;
  int perfcorr_;
  QString vrf_;
  int log_;
  Sezione& sect_;
  EsitoMovInvv& out_;
  std::unique_ptr<Progresso> barra_;

  Chiamante kind_ = Chiamante::Altro;
  bool modo3_ = false, lavoro_ = false;
  int ci_ = 0;
  Posting p_;
  Causale src_;
  QString campo_ = QStringLiteral("QUANTITA1");
  mg::Magazzino m_;
  bool ricarscon_ = false;
  qlonglong partySrc_ = 0;
  int aperte_ = 0;
  bool arrivati_ = false, ultimaNofatt_ = false;
  double restoCosto_ = 0, restoImporto_ = 0, restoIva_ = 0;
  int domande_ = 0;
  int domandeSchede_ = 0;
  QString desc11_, desc12_;
  // the load and unload movements of a subcontract receipt, made once per run
  struct Movimento {
    bool fatto = false;
    db::Recordset testa, righe;
  };
  Movimento carico_, scarico_;
  // per line
  double qtaPostata_ = 0, sovra_ = 0;
  Denaro unitaVend_;  // the line's unit sale price, per stock unit
  Denaro importoRiga_;     // the row's amount when the line began
  double qtaSorgente_ = 0;  // and its quantity still to fulfil then
  bool parziale_ = false, costo_ = false;
  bool logStrati_ = false;  // the layers the line reads first go to the log
  QHash<QString, QVariantList> codiciLetti_;  // the lines' articles by code: NUMERO, UNITA_MIS1, UNITA_MISP, PESONETTO, counters, DIST
  QString sezione_;         // "Processing record [code" of the current line
};

}  // namespace

Chiamante TipoChiamante(const QString& tag) {
  if (tag.left(18) == QLatin1String("Scadenzario Ordini")) return Chiamante::Scadenzario;
  if (tag == QLatin1String("Ordini Cliente")) return Chiamante::OrdiniCliente;
  if (tag == QLatin1String("Ordini di Lavorazione")) return Chiamante::Lavorazione;
  if (tag == QLatin1String("Rich. Offerta Fornitore")) return Chiamante::RichiestaOfferta;
  if (tag.left(6) == QLatin1String("Ordini") || tag == QLatin1String("Preventivi") || tag.left(5) == QLatin1String("Rich.") ||
      tag.left(14) == QLatin1String("Pianificazione") || tag.left(16) == QLatin1String("Emissione Ordini"))
    return Chiamante::Ordini;
  if (tag == QLatin1String("Mandati di fatturazione")) return Chiamante::Mandati;
  if (tag == QLatin1String("Gestione Commesse") || tag.startsWith(QLatin1String("Attivit"))) return Chiamante::Commesse;
  if (tag == QLatin1String("Documenti Sospesi") || tag == QLatin1String("Fatture Proforma")) return Chiamante::Sospesi;
  return Chiamante::Altro;
}

int CodiceInterno(int& ap0, const Causale& s, const Causale& d) {
  int c = s.codice;
  if (ap0 == 100) return -2;
  if (ap0 >= 101 && ap0 <= 199) return -4;
  if (ap0 == 200) return -44;
  if (ap0 == 201) return -45;
  if (ap0 == 300) return -46;
  if (c != 0) {
    if (ap0 == 4 || ap0 == 41) {
      // a source with a cause is fulfilled as it stands
    }
    return c;
  }
  const QString tipo = d.tipo.trimmed().toUpper(), clfr = d.clfr.trimmed().toUpper();
  if (tipo == QLatin1String("S") && clfr != QLatin1String("F")) c = -2;
  if (tipo == QLatin1String("C") && clfr != QLatin1String("C")) c = -3;
  if (tipo == QLatin1String("P") && clfr.isEmpty()) c = -4;
  if (s.tipo.trimmed().toUpper() == QLatin1String("P") && s.clfr.trimmed().toUpper() == QLatin1String("P"))
    c = d.codice == 25 ? -55 : -5;
  if (ap0 == 4 || ap0 == 41) {
    if (tipo == QLatin1String("X") && clfr == QLatin1String("C")) c = -6;
    if (tipo == QLatin1String("P") || (tipo == QLatin1String("X") && clfr == QLatin1String("F"))) {
      c = ap0 == 41 ? -88 : -8;
      if (tipo == QLatin1String("P")) c -= 1;
    }
    if (d.codice == 11) c = -7;
    ap0 = 2;
  }
  return c;
}

int CausaleDiPosting(int ci, int causaDestinazione, bool& soloPrezzo) {
  soloPrezzo = false;
  switch (ci) {
    case 2: return 2;
    case 7: return 8;
    case 9: return 3;
    case 10: case 25: return 5;
    case 13: return 14;
    case 15: return 16;
    case 17: return 18;
    case 19: case 21: return 20;
    case 26: return 27;
    case 0: return 25;
    case -3: return 3;
    case -2: return 5;
    case -1: case -8: case -88: return 9;
    case -6: case -55: return 10;
    case -7: return 11;
    case -44: case -45: case -46: return causaDestinazione;
    case -4: case -5: case -9: case -11: case -89: soloPrezzo = true; return 0;
    default: return 0;
  }
}

namespace {

void Generazione::passo(const QString& testo, bool nelLog) {
  sect_.step(QStringLiteral("Sect. MovInvv() - [") + testo + QLatin1Char(']'));
  if (nelLog) logga(testo);
}

// A line of the process log; a log that cannot take it is left, the run goes on.
void Generazione::logga(const QString& testo) {
  if (log_ == 0) return;
  try {
    sys::FilePrint(log_, testo);
  } catch (const morvo::MorvoError& e) {
    out_.segnalazioni.append(Errore{e, sect_.text()});
    log_ = 0;
  }
}

void Generazione::logRiga(const QString& codice, const QString& desc, const QString& um, double quantita) {
  if (log_ == 0 || parziale_) return;
  Errore e;
  if (LogFile_Proc0(codice, desc, um, quantita, log_, e) != 0) {
    out_.segnalazioni.append(e);
    log_ = 0;
  }
}

void Generazione::esegui() {
  db::Recordset& h = *f_.testa;
  kind_ = TipoChiamante(f_.chiamante);
  barra_ = std::make_unique<Progresso>(in_.avanzamento, kind_ != Chiamante::Scadenzario);
  if (modo_ == 6 || modo_ == 7) throw Rifiuto{9994, DizionMsg(9994, ditta_)};
  const bool noto = tra(modo_, {0, 1, 2, 3, 4, 41, 5, 9, 200, 201, 300}) || (modo_ >= 100 && modo_ <= 199) || modo_ >= 102;
  if (!noto) throw Rifiuto{9994, DizionMsg(9994, ditta_)};
  if (modo_ == 3) {
    modo3_ = true;
    modo_ = 2;
  }
  if (modo_ == 0 || modo_ == 5) lavoro_ = true;
  if (modo_ == 5) modo_ = 2;
  m_ = mg::Magazzino::Di(ditta_, mg::SuffissoDeposito(h.Value("DEPOSITO")));

  src_.codice = int(num(h.Value("CODICE_CAUS")));
  src_.tipo = h.Value("TIPO_CAUS").toString().trimmed().toUpper();
  src_.clfr = h.Value("CLFR_CAUS").toString().trimmed().toUpper();
  if (src_.tipo.isEmpty() ||
      (src_.codice == 0 && src_.tipo != QLatin1String("P") && kind_ != Chiamante::Sospesi))
    throw Rifiuto{60, DizionMsg(60, ditta_) + "\n" + DizionMsg(254, ditta_)};
  passo(QStringLiteral("Variables definition ... (1)"), true);
  Causale dst;
  // a warehouse movement (mode 1) makes its own head below
  if (modo_ != 1) {
    dst.codice = int(num(t_.Value("CODICE_CAUS")));
    dst.tipo = t_.Value("TIPO_CAUS").toString();
    dst.clfr = t_.Value("CLFR_CAUS").toString();
  }
  passo(QStringLiteral("Variables definition ... (2)"), true);
  ci_ = CodiceInterno(modo_, src_, dst);
  if ((ci_ == -1 || ci_ == -11) && !tr_) throw Rifiuto{60, DizionMsg(60, ditta_)};
  bool soloPrezzo = false;
  p_.codice = CausaleDiPosting(ci_, dst.codice, soloPrezzo);
  if (soloPrezzo) p_.tipo = QStringLiteral("P");
  else if (p_.codice == 0) p_.clfr = src_.clfr;
  passo(QStringLiteral("Opening DB(s) ..."), true);
  if (p_.codice >= 1) {
    MemoriaGenerazione::Causa k;
    if (in_.memoria && in_.memoria->causali.contains(p_.codice)) {
      k = in_.memoria->causali.value(p_.codice);
    } else {
      const db::Result c = cn_.execute(
          QStringLiteral("SELECT DESC_CAUS, TIPOLOGIA, CLIENT_FORN, INVENTARIO FROM %1 WHERE CODICE_CAUS = $1")
              .arg(db::SafeName(QStringLiteral("varie.tbCausaliMg"))),
          {p_.codice});
      if (c.rows() == 0) throw Rifiuto{254, DizionMsg(254, ditta_)};
      k = {c.text(0, 0), c.text(0, 1).trimmed().toUpper(), c.text(0, 2).trimmed().toUpper(), c.value(0, 3).toInt() != 0};
      if (in_.memoria) in_.memoria->causali.insert(p_.codice, k);
    }
    p_.desc = k.desc;
    p_.tipo = k.tipo;
    p_.clfr = k.clfr;
    p_.inventario = k.inventario;
  }
  if (modo_ == 2 && ci_ == 9) {
    // the production movements of a subcontract receipt take these descriptions
    const db::Result d = cn_.execute(QStringLiteral("SELECT CODICE_CAUS, DESC_CAUS FROM %1 WHERE CODICE_CAUS IN (11, 12)")
                                         .arg(db::SafeName(QStringLiteral("varie.tbCausaliMg"))));
    for (int i = 0; i < d.rows(); ++i) (d.value(i, 0).toInt() == 11 ? desc11_ : desc12_) = d.text(i, 1);
  }
  if (modo_ == 1) testaMovimento();
  if (modo_ == 106 || modo_ == 107) campo_ = QStringLiteral("QUANTITA3");
  if (modo_ == 200 || modo_ == 201) campo_ = QStringLiteral("QTA_SCAR");
  ricarscon_ = !(modo_ == 100 || modo_ == 101 || modo_ == 200 || modo_ == 201) && vero(h.Value("RICARSCON"));
  partySrc_ = qlonglong(num(h.Value("CODICE_CF")));

  db::Recordset& l = *f_.righe;
  const bool unaRiga = kind_ == Chiamante::Scadenzario && !in_.righeScadenzario;
  if (!unaRiga && l.RecordCount() > 0) {
    // The counter rows of every article of the lines, locked up front in article
    // order, as every posting engine takes them: two runs sharing articles never
    // wait on each other crosswise.
    QVector<qlonglong> numeri;
    for (l.MoveFirst(); !l.Eof(); l.MoveNext()) {
      const qlonglong n = qlonglong(num(l.Value("NUMERO")));
      if (n > 0 && !numeri.contains(n)) numeri.append(n);
    }
    if (modo_ == 2 && ci_ == 9) {
      // A subcontract receipt unloads the components of its products after the lines:
      // they are locked with the lines' articles, in the one article order.
      QVector<qlonglong> prodotti;
      for (l.MoveFirst(); !l.Eof(); l.MoveNext())
        if (const qlonglong n = qlonglong(num(l.Value("NUMERO"))); n > 0 && vero(l.Value("CARPROD"))) prodotti.append(n);
      if (!prodotti.isEmpty()) {
        const QString distt = proposta::TabellaArticoli(ditta_, QStringLiteral("tbDistt"));
        const db::Result c = cn_.execute(
            QStringLiteral("SELECT a.NUMERO FROM %1 a WHERE a.CODICE IN (SELECT d.CODICE FROM %2 d WHERE d.NUMERO = ANY(CAST($1 AS integer[])) "
                           "AND (d.DATA2 IS NULL OR rtrim(d.DATA2) = '') UNION SELECT s.CODICE FROM %2 d JOIN %2 s ON s.NUMERO = d.NUMERO1 "
                           "WHERE d.NUMERO = ANY(CAST($1 AS integer[])) AND COALESCE(d.ASSIEME, 0) <> 0 "
                           "AND (s.DATA2 IS NULL OR rtrim(s.DATA2) = ''))")
                .arg(m_.articoli, distt),
            {db::ArrayText(prodotti)});
        for (int i = 0; i < c.rows(); ++i)
          if (const qlonglong n = c.value(i, 0).toLongLong(); !numeri.contains(n)) numeri.append(n);
      }
    }
    std::sort(numeri.begin(), numeri.end());
    // The articles of the lines' codes, read once for all the lines.
    QStringList codici;
    for (l.MoveFirst(); !l.Eof(); l.MoveNext()) {
      QString c = l.Value("CODICE").toString().trimmed();
      if (!c.isEmpty()) codici.append(c);
    }
    QVector<QPair<QString, QVariantList>> letture;
    if (!codici.isEmpty())
      // found through the index of the codes' search texts (compared as bytes), then
      // kept when equal to a code as a code compares (case aside): the same rows as
      // CODICE = ANY(codes), without the case folding of every comparison of the search
      letture.append({QStringLiteral("SELECT a.CODICE, a.NUMERO, a.UNITA_MIS1, a.UNITA_MISP, a.PESONETTO, k.NUMERO IS NOT NULL, a.DIST "
                                     "FROM %1 a LEFT JOIN %2 k ON k.NUMERO = a.NUMERO "
                                     "WHERE (morvo.testo_ricerca(CAST(a.CODICE AS text)) COLLATE \"C\") = ANY (ARRAY(SELECT "
                                     "morvo.testo_ricerca(c) COLLATE \"C\" FROM unnest(CAST($1 AS text[])) c)) "
                                     "AND lower(CAST(a.CODICE AS text)) = ANY (ARRAY(SELECT lower(c) FROM unnest(CAST($1 AS text[])) c)) "
                                     "ORDER BY a.NUMERO")
                          .arg(m_.articoli, m_.art),
                      {db::ArrayText(codici)}});
    std::vector<db::Result> letti;
    if (mg::Scorta* s = mg::Scorta::Di(cn_)) {
      // a new layer a line, at most, for the lines of a kept document: their numbers
      // taken in the round trip that reads the counters and layers, as are the
      // articles' record locks and the lines' codes
      s->Prenota(m_.situaz, int(codici.size()));
      // the lines take what they need of their articles from the codes' read: the wide
      // master rows are read narrow here, and whole only for a step that asks for one
      s->Carica(m_, numeri, QStringLiteral("CODICE"), true, letture, &letti);
    } else {
      mg::BloccaContatori(cn_, m_, numeri);
      mg::BloccaArticoli(cn_, m_, numeri);
      if (!letture.isEmpty()) letti.push_back(cn_.execute(letture[0].first, letture[0].second));
    }
    if (!codici.isEmpty() && !letti.empty()) {
      const db::Result& r = letti[0];
      for (int i = 0; i < r.rows(); ++i) {
        const QString k = r.text(i, 0).toLower();
        if (codiciLetti_.contains(k)) continue;
        codiciLetti_.insert(k, {r.value(i, 1), r.value(i, 2), r.value(i, 3), r.value(i, 4), r.value(i, 5), r.value(i, 6)});
      }
    }
    l.MoveFirst();
  }
  barra_->a(60);
  // the order schedule fulfils the row it stands on, or every row it handed over
  while (!l.Eof()) {
    riga();
    if (unaRiga) break;
    l.MoveNext();
  }
  chiusura();
  barra_->a(0);
  passo(QStringLiteral("End Process"));
  if (out_.articoloCreato) out_.avvisi << DizionMsg(255, ditta_);
  if (out_.stratoCreato) out_.avvisi << DizionMsg(251, ditta_);
  if (out_.sottoScorta) out_.avvisi << DizionMsg(252, ditta_);
  if (modo_ == 1) out_.avvisi << DizionMsg(43, ditta_);
}

void Generazione::testaMovimento() {
  db::Recordset& h = *f_.testa;
  passo(QStringLiteral("Creating Movement Head ..."), true);
  logga(QString());
  // the next number under the numbering lock this transaction holds, never "the last one + 1" read without it
  QString table = QStringLiteral("tbMov") + ditta_.AnnoSfx, key = QStringLiteral("NUMERO"), series;
  bool collpes = false;
  QVariant date;
  int gap = 0, seriesMode = 0;
  const long numero = NumeroSeguente(ditta_, ditta_.catalogo(Db::Moviment).info(), table, key, series, collpes, date, gap, seriesMode, &cn_);
  const QString tab = db::SafeName(QStringLiteral("tbMov") + ditta_.AnnoSfx);
  const db::Result ultimo = cn_.execute(QStringLiteral("SELECT NUMEROBIS, FATMLT FROM %1 ORDER BY NUMERO DESC, NUMERO_DOC DESC LIMIT 1").arg(tab));
  QStringList names;
  QVariantList values;
  auto put = [&](const char* c, const QVariant& v) {
    names << QLatin1String(c);
    values << v;
  };
  put("NUMERO", qlonglong(numero));
  put("NUMEROBIS", ultimo.rows() > 0 ? ultimo.value(0, 0) : QVariant());
  put("DATA", ditta_.DataLav);
  put("CODICE_CAUS", p_.codice);
  put("TIPO_CAUS", p_.tipo);
  put("CLFR_CAUS", p_.clfr);
  put("DESC_CAUS", p_.desc);
  for (const char* c : {"ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND"}) put(c, h.Value(c));
  put("NOTE", DizionMsg(1015, ditta_) + " " + DizionMsg(952, ditta_) + h.Value("NUMERO").toString().trimmed());
  for (const char* c : {"CODICE_CF", "NOMIN_CF"}) put(c, h.Value(c));
  put("RUNDOC", 1);
  put("CNT", 1);
  for (const char* c : {"RICARSCON", "SOGGCONAI", "ESENCONAI"}) put(c, h.Value(c));
  put("FATMLT", ultimo.rows() > 0 ? ultimo.value(0, 1) : QVariant());
  QStringList marks;
  for (int i = 1; i <= values.size(); ++i) marks << QStringLiteral("$%1").arg(i);
  const QVariant doc = cn_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING NUMERO_DOC").arg(tab, names.join(", "), marks.join(", ")),
                                   values)
                           .value(0, 0);
  t_.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(tab), {doc},
                cn_);
  t_.MoveFirst();
}

void Generazione::riga() {
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  const QString codice = l.Value("CODICE").toString().trimmed().toUpper();
  const bool codiciAlt = tra(ci_, {-8, -9, -88, -89});
  const QVariant codice1 = codiciAlt ? l.Value("CODICE11") : l.Value("CODICE1");
  sezione_ = QStringLiteral("Processing record [") + codice;
  passo(sezione_ + QStringLiteral("] ..."));
  logga(QStringLiteral(" >") + sezione_ + QStringLiteral("] ..."));
  const bool marcati = tra(ci_, {-6, -7, -8, -9, -88, -89});
  QString desc = l.Value("DESCRIZION").toString();
  if (marcati && !vuoto(l.Value("NOTE"))) desc = l.Value("NOTE").toString();
  const double valuta = l.Value("VALUTA").isNull() ? 1.0 : num(l.Value("VALUTA"));
  const double iva = marcati ? double(ditta_.PercIva) : num(l.Value("CODICE_IVA"));
  const QVariant aliq = marcati || l.Value("ALIQCOD").isNull() ? QVariant(ditta_.CnfIvaCod) : l.Value("ALIQCOD");
  const double sr = num(l.Value("SCON_RICAR")), s1 = num(l.Value("SCONTO1")), s2 = num(l.Value("SCONTO2"));
  // The layer price, exact, at the price decimals where it is worked out.
  const int decPrezzo = std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali);
  Denaro prezzoStrato;
  const bool carico = src_.tipo == QLatin1String("C") || (src_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F"));
  if (carico) {
    Denaro v = Denaro::DaValore(l.Value("PREZZ_ACQU"));
    v -= v.percento(Fattore::Di(sr));
    v -= v.percento(Fattore::Di(s1));
    v -= v.percento(Fattore::Di(s2));
    for (const char* c : {"FATMLT1", "FATMLT2", "FATMLT3"})
      if (num(l.Value(c)) != 0) v = v.per(Fattore::Di(num(l.Value(c))));
    prezzoStrato = v.arrotondato(decPrezzo);
  } else {
    prezzoStrato = Denaro::DaValore(ricarscon_ ? l.Value("PREZZ_ORIG") : l.Value("PREZZ_ACQU"));
  }
  const double qtaRiga = num(l.Value("QUANTITA"));
  Denaro origine = Denaro::DaValore(l.Value("PREZZ_ORIG"));
  double q = qtaRiga;
  const double campo = num(l.Value(campo_));
  if ((modo_ == 4 || modo_ == 41) && campo > 0) q = campo;
  q *= coeff_;
  sovra_ = 0;
  parziale_ = false;
  bool salta = false;
  bool intatta = false;  // a line the run does not take now: left as it is
  bool costo = false;
  if (lavoro_ && ci_ != -5 && ci_ != -55 && vero(h.Value("PREVCONS")) && l.Value("TIPO").toString().trimmed() == QLatin1String("L")) {
    const double tempo = num(l.Value("TEMPOCNS"));
    prezzoStrato = tempo != 0 ? Denaro::DaValore(l.Value("COSTOCNS")).diviso(Fattore::Di(tempo), decPrezzo)
                              : Denaro::DaValore(l.Value("COSTOCNS"));
    q = tempo;
    costo = true;
  }
  costo_ = costo;
  // an order taken into a warehouse movement is fulfilled as into any other document
  const bool evasione = tra(ci_, {0, -2, -4, -44, -45, -46, -5, -55, 9, 25}) &&
                        modo_ != 100 && modo_ != 101 && !modo3_ && !costo;
  if (evasione) {
    const QVariant q2 = l.Value("QUANTITA2");
    if (!tra(modo_, {105, 106, 107}) && campo == 0 && num(q2) > 0 && qtaRiga > 0) {
      salta = true;
      intatta = true;
      ++aperte_;
      out_.completo = false;
    } else if (vero(l.Value("RUN"))) {
      // fulfilled by an earlier run: nothing to do, and nothing left open
      salta = true;
    } else if ((campo > 0 && !zero(campo - qtaRiga)) || (!q2.isNull() && !zero(campo - num(q2)))) {
      // A fulfil field equal to what is still to fulfil closes the line, whatever
      // the starting quantity: the last run of an order fulfilled in parts closes it.
      // an over-delivery closes the line as a delivery of all that was left does
      if (campo < qtaRiga && !zero(campo - qtaRiga)) out_.completo = false;
      parziale_ = true;
      if (!zero(campo - qtaRiga)) ++aperte_;
      q = coeff_ * campo;
      if (campo > qtaRiga) {
        q = coeff_ * qtaRiga;
        sovra_ = coeff_ * (campo - qtaRiga);
        --aperte_;
      }
      if (zero(q)) {
        sovra_ = 0;
        salta = true;
        intatta = true;
      }
    }
  }
  QString marca;
  if (tra(ci_, {-1, -11, -8, -88})) marca = QStringLiteral("ELAB");
  else if (tra(ci_, {-9, -89})) marca = QStringLiteral("ELABROF");
  else if (tra(ci_, {-6, -7}) || lavoro_) marca = QStringLiteral("ESCL");
  if (!marca.isEmpty() && !salta) {
    if (vero(l.Value(marca)) || (lavoro_ && marca == QLatin1String("ESCL") && vero(l.Value("RUN"))) ||
        (!codice.isEmpty() && qtaRiga == 0))
      salta = true;
  }
  const bool nota = qtaRiga == 0 && codice.isEmpty();
  if (salta) {
    aggiornaSorgente(0, 0, true, !intatta);
    return;
  }
  // The stock unit: the line's quantity times its factor (2 boxes of 12 are 24
  // pieces, as the posting and the reversal of a line count them), the price
  // divided by it; back on the target line the other way.
  double u = num(l.Value("UNITA_MIS2"));
  if (u <= 0) u = 1;
  // A price per stock unit is the one rule's (rounded once at the price decimals); back
  // in the line's unit it is that price times what the unit holds.
  auto converti = [&](double& qq, double& ss, Denaro& pp, bool avanti) {
    if (!avanti) {
      qq /= u;
      ss /= u;
      if (u != 1) pp = pp.per(Fattore::Di(u));
    } else {
      qq *= u;
      ss *= u;
      pp = mg::PrezzoStrato(pp, u, ditta_.CnfNumDecD);
    }
  };
  const double richiesta = q;
  const QString um = l.Value("UNITA_MIS1").toString();
  logRiga(codice, desc, um, q);
  // What the row is worth and for how much, as it stood before this run touched it:
  // the unit price every part of the line is priced at.
  importoRiga_ = Denaro::DaValore(l.Value("PREZZ_VEND"));
  qtaSorgente_ = qtaRiga;
  {
    // the unit sale price goes to the stock unit as the layer price does
    unitaVend_ = num(l.Value("QUANTITA")) != 0
                     ? Denaro::DaValore(l.Value("PREZZ_VEND")).diviso(Fattore::DaValore(l.Value("QUANTITA")), decPrezzo)
                     : Denaro::DaValore(l.Value("PREZZ_VEND"));
    double z = 0, zz = 0;
    converti(z, zz, unitaVend_, true);
  }
  converti(q, sovra_, prezzoStrato, true);
  qlonglong fornitore = qlonglong(num(l.Value("CODICE_CF")));
  // mode 0 writes no target line but still posts the stock and marks the job order
  const bool articoloRiga = !vero(l.Value("NOFATT")) && num(l.Value("NUMERO")) != 0 && !codice.isEmpty();
  qlonglong numero = 0;
  double fattorePeso = 1;
  bool primo = true;
  double riporto = 0;
  QVariantMap art;
  bool lavorata = false, scrittaRiga = false;
  do {
    double qq = q;
    Denaro pp = prezzoStrato, orig = origine;
    if (articoloRiga) {
      if (numero == 0) {
        passo(sezione_ + QStringLiteral("/Warehouse] ..."));
        logga(QStringLiteral(" >") + sezione_ + QStringLiteral("/Warehouse] ...(") + QString::number(ci_) + QLatin1Char(')'));
        numero = articolo(codice, ci_ == -1 ? QVariant() : codice1, desc, um, valuta, aliq, iva, art);
      }
      if (primo && !tra(ci_, {-4, -5, -11}) && src_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F") &&
          !vuoto(art.value("UNITA_MIS1")) && art.value("UNITA_MIS1").toString().trimmed() == art.value("UNITA_MISP").toString().trimmed() &&
          num(art.value("PESONETTO")) > 0)
        fattorePeso = num(art.value("PESONETTO"));
      riporto = 0;
      logStrati_ = primo;
      passo(sezione_ + (primo ? QStringLiteral("/Load Situation] ...") : QStringLiteral("/Next Loop] ...")));
      // the layers count in the stock unit, whatever unit the line is in
      const QString umStrato =
          (u != 1 || fattorePeso != 1) && !vuoto(art.value("UNITA_MIS1")) ? art.value("UNITA_MIS1").toString() : um;
      if (!tra(ci_, {-4, -5, -11, -9, -89}))
        postaStrati(numero, qq, sovra_, pp, fornitore, orig, valuta, fattorePeso, umStrato, l.Value("VAR").toString(),
                    l.Value("VAR1").toString(), riporto);
    }
    double q0 = qq, s0 = sovra_;
    Denaro p0 = pp;
    converti(q0, s0, p0, false);
    arrivati_ = true;
    passo(sezione_ + QStringLiteral("/Doc.to] ..."));
    if (vero(l.Value("NOFATT"))) {
      ultimaNofatt_ = true;
    } else {
      ultimaNofatt_ = false;
      if (modo_ == 2 || modo_ == 9 || modo_ >= 100) {
        const double conSovra = q0 + s0;
        lavorata = true;
        if (primo && articoloRiga && tra(ci_, {-9, -89}) && vero(art.value("DIST"))) {
          // a request for quotation asks for the materials of the article's bill, not for the article
          materiali(codice, conSovra);
        } else {
          scriviRiga(numero, conSovra, p0, fornitore, orig, parziale_ || riporto > 0 || !primo, fattorePeso);
          if (costo) r_.SetValue("PREZZ_VEND", p0.per(Fattore::Di(conSovra)).per(Fattore::Di(valuta), decPrezzo).perServer());
          if (costo) r_.Update();
          scrittaRiga = true;
          if (primo && numero > 0 && modo_ < 100) ultimoPrezzo(numero, richiesta);
          if ((modo_ == 105 || modo_ == 106) && num(l.Value("NUMERO")) != 0) schede();
        }
      }
    }
    if (primo && articoloRiga && modo_ == 2 && ci_ == 9 && vero(l.Value("CARPROD"))) contoLavoro((qq + sovra_) * fattorePeso);
    passo(sezione_ + QStringLiteral("/End Phase(1)] ..."));
    if (primo) {
      aggiornaSorgente(richiesta / coeff_, s0 / coeff_, true);
      if (tra(ci_, {-1, -11, -6, -7, -8, -88, -9, -89}) && !marca.isEmpty()) {
        l.SetValue(marca, 1);
        l.Update();
      }
    }
    passo(sezione_ + QStringLiteral("/End Phase(2)] ..."));
    sovra_ = 0;
    if (riporto > 0) {
      ++domande_;
      if (domande_ > 4) {
        const int at = domande_ / 5 - 1;
        const std::optional<bool> si = in_.risposte.si(249, at);
        if (!si) throw Domanda{249};
        if (!*si) {
          out_.stratoCreato = true;
          riporto = 0;
        }
      }
      out_.completo = false;
      q = riporto;
      converti(q, sovra_, prezzoStrato, false);
      if (riporto > 0) logRiga(codice, desc, um, q);
      converti(q, sovra_, prezzoStrato, true);
      origine = orig;
    }
    primo = false;
  } while (riporto > 0);
  domande_ = 0;
  if (lavorata && tra(ci_, {-88, -89})) dimensioni();
  if (scrittaRiga && tra(ci_, {-1, -11})) tracciabilita();
  (void)nota;
}

qlonglong Generazione::articolo(const QString& codice, const QVariant& codice1, const QString& desc, const QString& um,
                                double valuta, const QVariant& aliq, double iva, QVariantMap& art) {
  const QString leggi = QStringLiteral(
                            "SELECT a.NUMERO, a.UNITA_MIS1, a.UNITA_MISP, a.PESONETTO, k.NUMERO IS NOT NULL, a.DIST FROM %1 a LEFT JOIN %2 k "
                            "ON k.NUMERO = a.NUMERO WHERE a.CODICE = $1 ORDER BY a.NUMERO LIMIT 1")
                            .arg(m_.articoli, m_.art);
  // Read up front with the others, with its counter row.
  if (const auto it = codiciLetti_.constFind(codice.toLower()); it != codiciLetti_.constEnd() && (*it)[4].toBool()) {
    art.insert("UNITA_MIS1", (*it)[1]);
    art.insert("UNITA_MISP", (*it)[2]);
    art.insert("PESONETTO", (*it)[3]);
    art.insert("DIST", (*it)[5]);
    return (*it)[0].toLongLong();
  }
  db::Result r = cn_.execute(leggi, {codice});
  qlonglong numero = 0;
  if (r.rows() == 0) {
    LockNumbering(cn_, QStringLiteral("tbArticoli"));
    numero = cn_.execute(QStringLiteral("INSERT INTO %1 (CODICE, CODICE1, DESCRIZION, UNITA_MIS1, UNITA_MIS2, FATTMOLTP, VALUTA, "
                                        "CODICE_IVA, CODICE_IV1, PERC_IVA, PERC_IV1) VALUES ($1, $2, $3, $4, $4, 1, $5, $6, $6, $7, $7) "
                                        "RETURNING NUMERO")
                             .arg(m_.articoli),
                         {codice, codice1, desc.toUpper(), um, valuta, aliq, iva})
                 .value(0, 0)
                 .toLongLong();
    // every warehouse of the company gets the new article's counters
    const db::Result dep = cn_.execute(
        QStringLiteral("SELECT CODICE FROM %1 ORDER BY CODICE").arg(proposta::TabellaArticoli(ditta_, QStringLiteral("tbDepositi"))));
    QStringList suffissi{QString()};
    for (int i = 0; i < dep.rows(); ++i) {
      const int c = dep.value(i, 0).toInt();
      if (c > 1 && !suffissi.contains(QString::number(c))) suffissi << QString::number(c);
    }
    for (const QString& s : suffissi)
      cn_.execute(QStringLiteral("INSERT INTO %1 (NUMERO) VALUES ($1) ON CONFLICT DO NOTHING").arg(mg::Magazzino::Di(ditta_, s).art), {numero});
    out_.articoloCreato = true;
    r = cn_.execute(leggi, {codice});
  } else if (!r.value(0, 4).toBool()) {
    // a code without the counters of this warehouse gets them, never a second article
    cn_.execute(QStringLiteral("INSERT INTO %1 (NUMERO) VALUES ($1) ON CONFLICT DO NOTHING").arg(m_.art), {r.value(0, 0)});
  }
  numero = r.value(0, 0).toLongLong();
  art.insert("UNITA_MIS1", r.value(0, 1));
  art.insert("UNITA_MISP", r.value(0, 2));
  art.insert("PESONETTO", r.value(0, 3));
  art.insert("DIST", r.value(0, 5));
  return numero;
}

void Generazione::postaStrati(qlonglong numero, double& q, double sovra, Denaro& prezzo, qlonglong& fornitore, Denaro& origine,
                              double valuta, double fp, const QString& um, const QString& var, const QString& var1,
                              double& riporto) {
  db::Recordset& h = *f_.testa;
  const QString oggi = ditta_.DataLav;
  // Compared and carried at the quantity decimals, as the line posting does.
  q = tondoQ(q);
  sovra = tondoQ(sovra);
  const mg::Contatori cont = mg::BloccaContatori(cn_, m_, numero);
  mg::BloccaArticolo(cn_, m_, numero);
  const bool nuovo = out_.articoloCreato;
  // counters
  // (a delivery's or a receipt's ordered and committed quantities move by what the
  // source order releases on the layers, below)
  mg::Variazione v;
  if (tra(ci_, {9, -46})) {
    v.QUANTITA = (q + sovra) * fp;
    v.carico = oggi;
  } else if (tra(ci_, {10, 25})) {
    if (q > cont.QUANTITA) out_.sottoScorta = true;
    v.QUANTITA = -(q + sovra);
    v.scarico = oggi;
  } else if (tra(ci_, {-1, -8, -88, -45})) {
    v.ORDINATO = q + sovra;
    v.scarico = oggi;
  } else if (tra(ci_, {0, -6, -55})) {
    v.IMPEGNATO = q + sovra;
    v.scarico = oggi;
  } else if (p_.tipo == QLatin1String("C")) {
    v.QUANTITA = q + sovra;
    v.carico = oggi;
  } else if (p_.tipo == QLatin1String("S") || p_.tipo == QLatin1String("X")) {
    if (q > cont.QUANTITA) out_.sottoScorta = true;
    v.QUANTITA = -(q + sovra);
    v.scarico = oggi;
  }
  // layers
  const qlonglong party = tra(ci_, {10, 25, 0, 2, -2, -8, -88}) ? fornitore : (tra(ci_, {-6, -7}) ? 0 : partySrc_);
  mg::FiltroStrati filtro = mg::FiltroVarianti(var, var1, ditta_.CnfVarSet < 5);
  if (ditta_.CnfVarSet == 4 && src_.tipo != QLatin1String("S") && !(src_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F")))
    filtro = mg::FiltroStrati{};
  if (ci_ == -1 || ci_ == -3) {
    if (prezzo > Denaro()) filtro.aggiungi(mg::FiltroStrati::Su::Prezzo6, prezzo.perServer());
    filtro.aggiungi(mg::FiltroStrati::Su::FornitoreOZero, partySrc_);
  }
  mg::Strati s(cn_, m_, numero);
  s.Leggi(filtro);
  if (logStrati_ && log_ != 0) {
    logga(QStringLiteral(" >") + sezione_ + QStringLiteral("/Load Situation] ..."));
    // the candidate layers as the search walks them
    QVariantList p{numero};
    p.append(filtro.params);
    db::Recordset elenco;
    elenco.OpenParams(QStringLiteral("SELECT CODICE_CF, PREZZ_ACQU, QUANTITA, ORDINATO, IMPEGNATO FROM %1 WHERE NUMERO = $1").arg(m_.situaz) +
                          filtro.sql + QStringLiteral(" ORDER BY SQZ"),
                      p, cn_);
    Errore e;
    if (log_ != 0 && LogFile_Proc1(elenco, log_, e) != 0) {
      out_.segnalazioni.append(e);
      log_ = 0;
    }
  }
  logStrati_ = false;
  const bool carico = p_.tipo == QLatin1String("C");
  const bool ordFor = p_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F");
  const bool ordCli = p_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("C");
  const bool scarico = p_.tipo == QLatin1String("S");
  auto nuovoStrato = [&]() {
    mg::Strato n;
    n.NUMERO = numero;
    n.PREZZ_ACQU = prezzo;
    n.VALUTA = valuta;
    n.UNITA_MIS1 = um;
    n.VAR = var;
    n.VAR1 = var1;
    n.DATA = QDateTime(ditta_.oggi(), QTime());
    if (tra(ci_, {0, -1, -2, -3, -8, -88, 9, -46, 10, 17, 19, 25})) n.CODICE_CF = party;
    return s.Aggiungi(n);
  };
  int scelto = -1, riserva = -1, preso = -1;
  bool primoStrato = false;
  if (s.Vuoti()) {
    preso = nuovoStrato();
  } else {
    for (int i = 0; i < s.Conta() && preso < 0; ++i) {
      mg::Strato& x = s[i];
      if (mg::StessoPrezzo(x.PREZZ_ACQU, prezzo)) {
        if (carico) {
          if (!tra(ci_, {-3, 9, -46})) preso = i;
          else if (x.CODICE_CF == party && mg::StessoCambio(x.VALUTA, valuta) && (!tra(ci_, {9, -46}) || x.ORDINATO > 0)) preso = i;
        } else {
          const bool ordine1 = tra(ci_, {-1, -8, -88});
          if ((!ordine1 && x.libero() >= 0) || (ordine1 && (x.CODICE_CF == 0 || x.CODICE_CF == party))) {
            if (tra(ci_, {10, 25})) {
              scelto = i;
              if (tondoQ(x.IMPEGNATO - q) >= 0) preso = i;
            } else if (ci_ != 0 || x.libero() > 0) {
              preso = i;
            }
          }
        }
        if (preso >= 0) break;
      }
      if (perfcorr_ == 0) {
        bool cand = false;
        if (tra(ci_, {10, 25})) cand = tondoQ(x.IMPEGNATO - q) >= 0;
        else if (tra(ci_, {9, -46})) cand = tondoQ(x.ORDINATO - q) >= 0 && tondoQ(x.QUANTITA) <= 0;
        else if (tra(ci_, {0, -2, -6, -7})) cand = tondoQ(x.libero() - q) >= 0;
        if (cand) {
          if (party == 0 || x.CODICE_CF == 0 || x.CODICE_CF == party) scelto = i;
          if (riserva < 0) riserva = i;
        }
        if (ricarscon_ && (scarico || (ordCli && x.IMPEGNATO > 0)) && (x.CODICE_CF == 0 || x.CODICE_CF == fornitore || fornitore == 0)) {
          preso = i;
          break;
        }
        if (scelto < 0 && riserva < 0 && (scarico || ordCli) && x.libero() > 0) riserva = i;
      }
    }
    if (preso < 0) preso = scelto >= 0 ? scelto : riserva;
    if (preso < 0) {
      if (q <= 0 || s.Conta() == 1 || ci_ == -3 || ci_ == 9 || perfcorr_ == -1) {
        preso = nuovoStrato();
        // goods received at a price of their own make their layer: nothing was corrected
        // to tell about; the warning is for what leaves or is committed without a layer
        if (!carico) out_.stratoCreato = true;
      } else {
        preso = 0;
        primoStrato = true;
      }
    }
  }
  mg::Strato& x = s[preso];
  if (!carico && ci_ != -55) {
    prezzo = x.PREZZ_ACQU;
    fornitore = x.CODICE_CF > 0 ? x.CODICE_CF : 0;
  }
  const qlonglong dstDoc = qlonglong(num(t_.Value("NUMERO_DOC")));
  const qlonglong srcDoc = qlonglong(num(h.Value("NUMERO_DOC")));
  const bool multipli = s.Conta() > 1;
  double qp = q;
  if (ordFor) {
    x.ORDINATO += qp + sovra;
    mg::Dettaglio(cn_, m_, numero, x.SQZ, "F", dstDoc, t_.Value("DATACONS"), qp + sovra);
    if (tra(ci_, {-1, -8, -88})) x.CODICE_CF = party;
  } else if (ordCli) {
    if (multipli && !primoStrato && tondoQ(x.QUANTITA) > 0 && tondoQ(qp - x.libero()) > 0) {
      riporto = tondoQ(qp - x.libero());
      qp = tondoQ(x.libero());
    }
    x.IMPEGNATO += qp + sovra;
    mg::Dettaglio(cn_, m_, numero, x.SQZ, "C", dstDoc, t_.Value("DATACONS"), qp + sovra);
  } else if (scarico) {
    if (multipli && !primoStrato) {
      if (tra(ci_, {10, 25}) && tondoQ(x.IMPEGNATO) > 0 && tondoQ(qp - x.IMPEGNATO) > 0) {
        riporto = tondoQ(qp - x.IMPEGNATO);
        qp = tondoQ(x.IMPEGNATO);
      } else if (!tra(ci_, {10, 25}) && tondoQ(x.QUANTITA) > 0 && tondoQ(qp - x.libero()) > 0) {
        riporto = tondoQ(qp - x.libero());
        qp = tondoQ(x.libero());
      }
    }
    if (tra(ci_, {10, 25}) && !nuovo) {
      // The source order releases what it holds, on the layers its detail names; what
      // it does not hold there (nothing, or what a party-side "O" unload took from
      // it) it does not release: another order's commitment stays whole.
      const double rel = s.Rilascia(QStringLiteral("C"), srcDoc, qp, x.SQZ);
      if (tondoQ(qp - rel) > 0) mg::CediRiduzioni(cn_, m_, numero, QStringLiteral("C"), srcDoc, qp - rel);
      v.IMPEGNATO = -rel;
    }
    x.QUANTITA -= qp + sovra;
  } else if (carico) {
    if (p_.codice == 3 && ci_ != -3 && !nuovo) {
      // The source order releases what it holds on the layers its detail names, and
      // nothing of another order's.
      const double rel = s.Rilascia(QStringLiteral("F"), srcDoc, qp, x.SQZ);
      if (tondoQ(qp - rel) > 0) mg::CediRiduzioni(cn_, m_, numero, QStringLiteral("F"), srcDoc, qp - rel);
      v.ORDINATO = -rel;
    }
    x.QUANTITA += (qp + sovra) * fp;
    x.PREZZ_ACQU = prezzo.diviso(Fattore::Di(fp), std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali));
    x.VALUTA = valuta;
    x.UNITA_MIS1 = um;
  }
  if (riporto > 0) {
    // the counters move with what this layer took; the rest goes to the next one
    const double parte = q <= 0 ? 0 : qp / q;
    v.QUANTITA *= v.QUANTITA != 0 && !carico ? parte : 1;
    if (tra(ci_, {0, -6, -55})) v.IMPEGNATO = qp + sovra;
  }
  x.DATA = QDateTime(ditta_.oggi(), QTime());
  s.Salva(preso);
  if (x.PREZZ_ACQU > Denaro()) origine = x.PREZZ_ACQU;
  // The layers the release emptied go, with the one unloaded when it is empty.
  for (int i = s.Conta() - 1; i >= 0; --i) s.EliminaSeVuoto(i);
  mg::CambiaContatori(cn_, m_, numero, v);
  if (!v.carico.isEmpty()) {
    // a load sets the article's current cost and currency factor
    cn_.execute(QStringLiteral("UPDATE %1 SET VALUTA = $2, PREZZ_VEN1 = $3 WHERE NUMERO = $1").arg(m_.articoli),
                {numero, valuta, unitaVend_.diviso(Fattore::Di(fp), std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali)).perServer()});
  }
  q = qp;
}

void Generazione::registroFiscale() {
  if (!ditta_.CnfFiscMg) return;
  const int k = in_.codice.trimmed().toInt();
  if (!tra(k, {8, 10, 11, 12, 13})) return;
  IngressoFiscale f;
  f.causa = long(num(t_.Value("CODICE_CAUS")));
  f.descrizioneCausa = t_.Value("DESC_CAUS");
  f.tipoCausa = t_.Value("TIPO_CAUS").toString();
  f.clfrCausa = t_.Value("CLFR_CAUS").toString();
  f.riferimento = QString::number(k) + QLatin1Char('-') + t_.Value("NUMERO").toString().trimmed() + t_.Value("NUMEROBIS").toString().trimmed();
  // A target without its register movement gets it with its first line.
  if (!registroCercato_) {
    registroCercato_ = true;
    if (TrovaRegistroFiscale(cn_, ditta_, f.causa, f.riferimento) == 0) {
      IngressoFiscale crea = f;
      crea.modo = ModoFiscale::Crea;
      MagazFiscal(cn_, ditta_, crea, &t_, nullptr, &registro_, out_.avvisi);
    }
  }
  f.modo = ModoFiscale::AggiungiRiga;
  MagazFiscal(cn_, ditta_, f, &t_, &r_, &registro_, out_.avvisi);
}

void Generazione::scriviRiga(qlonglong numero, double quantita, const Denaro& prezzoStrato, qlonglong fornitore,
                             const Denaro& origine, bool parziale, double fp) {
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  const bool marcati = tra(ci_, {-6, -7, -8, -9, -88, -89});
  r_.AddNew();
  auto copia = [&](const char* c) {
    if (r_.HasField(c) && l.HasField(c)) r_.SetValue(c, l.Value(c));
  };
  r_.SetValue("NUMERO_DOC", t_.Value("NUMERO_DOC"));
  r_.SetValue("NUMERO", numero);
  r_.SetValue("CODICE", l.Value("CODICE").toString().trimmed().toUpper());
  copia(tra(ci_, {-8, -9, -88, -89}) ? "CODICE11" : "CODICE1");
  r_.SetValue("DESCRIZION", marcati && !vuoto(l.Value("NOTE")) ? l.Value("NOTE") : l.Value("DESCRIZION"));
  copia("UNITA_MIS1");
  if (num(l.Value("UNITA_MIS2")) > 0) copia("UNITA_MIS2");
  if (fp > 1) r_.SetValue("UNITA_MIS2", fp);
  r_.SetValue("QUANTITA", quantita);
  if (p_.codice == 25 || p_.codice == 9 || p_.codice == 0 || ci_ == -55) {
    r_.SetValue("QUANTITA1", quantita);
    r_.SetValue("QUANTITA2", quantita);
    r_.SetValue("DATACONS", tra(ci_, {-8, -9, -88, -89}) || modo_ == 101 ? h.Value("DATA") : l.Value("DATACONS"));
  }
  const double valuta = l.Value("VALUTA").isNull() ? 1.0 : num(l.Value("VALUTA"));
  r_.SetValue("VALUTA", valuta);
  const double ivaPerc = num(l.Value("CODICE_IVA"));
  double sr = num(l.Value("SCON_RICAR")), s1 = num(l.Value("SCONTO1")), s2 = num(l.Value("SCONTO2"));
  double fm = num(l.Value("FATMLT1"));
  const int dec = modo_ == 9 ? ditta_.NumDec : ditta_.CnfNumDecD;
  if (modo_ != 100 && modo_ != 101 && ci_ != -9 && ci_ != -89) {
    Denaro acqu = prezzoStrato;
    // the row's unit price as it stood when the line began (a part carried to another
    // layer comes after the row was updated)
    const double unitaVend = qtaSorgente_ != 0 ? tondo(importoRiga_.comeDouble() / qtaSorgente_) : importoRiga_.comeDouble();
    const bool vendita = !(p_.tipo == QLatin1String("C") || (p_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F")));
    if (costo_) {
      // a cost line goes at its recorded cost, without the line's percentages
      sr = s1 = s2 = fm = 0;
    } else if (!ricarscon_ && vendita && !prezzoStrato.zero() &&
               !mg::StessoPrezzo(prezzoStrato, Denaro::DaValore(l.Value("PREZZ_ACQU")))) {
      // a layer that carries a cost marks the line up from it; one without keeps the line's own cost and markup
      // (the markup is a rate: worked out in double)
      const double costoStrato = prezzoStrato.comeDouble();
      sr = (costoStrato >= unitaVend || quantita == 0 || valuta == 0)
               ? 0
               : std::fabs(unitaVend / (costoStrato * valuta) * 100 - 100);
      if (sr != 0) parziale = true;
      s1 = s2 = fm = 0;
    } else {
      acqu = Denaro::DaValore(l.Value("PREZZ_ACQU"));
    }
    if (fm > 0) r_.SetValue("FATMLT1", fm);
    Errore ef;
    if (tra(ditta_.CnfNoFatMlt, {2, 3, 5, 6}) &&
        ElabFatMlt(r_, l, QStringLiteral("FATMLT1"), QStringLiteral("FATMLT2"), QStringLiteral("FATMLT3"), ef) != 0)
      throw mg::Segnalato{ef};
    // The line's amounts are worked out exactly and rounded once, at the decimals of
    // the value they are.
    const int decD = std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali), decV = std::clamp(dec, 0, Denaro::kDecimali);
    const Fattore qta = Fattore::Di(quantita);
    Denaro vend = importoRiga_.per(Fattore::Di(coeff_));
    if (modo_ == 9) {
      acqu = CalcTotIvato(0, acqu, ivaPerc, ditta_.CnfNumDecD);
      vend = CalcTotIvato(0, vend, ivaPerc, ditta_.NumDec);
    }
    if (costo_) vend = acqu.per(Fattore::Di(valuta)).per(qta, decD);
    const Denaro unit = acqu.per(Fattore::Di(valuta));
    const int fatMlt = ditta_.CnfNoFatMlt;
    const bool dc = ditta_.CnfDC;
    const Denaro base = fatMlt != 4 && dc ? unit.per(qta) : unit;
    Denaro netto;
    const bool vendSrc = !(src_.tipo == QLatin1String("C") || (src_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F")));
    if (!ricarscon_ && vendSrc) {
      netto = base + base.percento(Fattore::Di(sr));
    } else {
      netto = base - base.percento(Fattore::Di(sr));
      if (s1 > 0) netto -= netto.percento(Fattore::Di(s1));
      if (s2 > 0) netto -= netto.percento(Fattore::Di(s2));
    }
    if (parziale) {
      if (fm > 0 && (fatMlt == 1 || fatMlt == 4)) netto = netto.per(Fattore::Di(fm));
      netto = netto.arrotondato(decV);
      vend = netto;
      if (fatMlt != 4 && !dc) vend = netto.per(qta, decV);
      if (modo_ == 9) vend = CalcTotIvato(0, vend, ivaPerc, ditta_.NumDec);
      // The recomputation stands where it gives back the row's unit price, to the last
      // decimal it is rounded at. Where it cannot (a layer or a row without a cost, a
      // cost above the price) the line is worth the row's unit price for what it took,
      // and its margin is over the layer's cost: a priced row never gives a line of 0.
      if (!costo_ && fatMlt != 4 && quantita != 0 && qtaSorgente_ != 0) {
        Denaro dovuto = importoRiga_.per(qta).diviso(Fattore::Di(qtaSorgente_), decV);
        if (modo_ == 9) dovuto = CalcTotIvato(0, dovuto, ivaPerc, ditta_.NumDec);
        const Denaro scarto = vend > dovuto ? vend - dovuto : dovuto - vend;
        if (scarto > unaUnita(decV).per(Fattore::Di(std::fabs(quantita)))) {
          vend = dovuto;
          acqu = modo_ == 9 ? CalcTotIvato(0, prezzoStrato, ivaPerc, ditta_.CnfNumDecD) : prezzoStrato;
          netto = vend.diviso(qta, decV);
          // the markup that gives the price over that cost, where there is one
          const double costo = acqu.comeDouble() * valuta;
          sr = !ricarscon_ && vendSrc && modo_ != 9 && costo > 0 ? (importoRiga_.comeDouble() / qtaSorgente_ / costo - 1) * 100 : 0;
          s1 = s2 = 0;
        }
      }
      r_.SetValue("PREZZ_SCONT", dc ? (quantita != 0 ? vend.diviso(qta, decV) : Denaro()).perServer() : netto.perServer());
    } else {
      QVariant sc = costo_                                       ? unit.perServer()
                    : tra(ci_, {-1, -6, -7, -11, -88, -89}) ? netto.perServer()
                                                               : l.Value("PREZZ_SCONT");
      if (modo_ == 9 && !sc.isNull()) sc = CalcTotIvato(0, Denaro::DaValore(sc), ivaPerc, ditta_.NumDec).perServer();
      r_.SetValue("PREZZ_SCONT", sc);
    }
    r_.SetValue("PREZZ_ACQU", acqu.perServer());
    r_.SetValue("SCON_RICAR", sr);
    if (s1 > 0) r_.SetValue("SCONTO1", s1);
    if (s2 > 0) r_.SetValue("SCONTO2", s2);
    r_.SetValue("PREZZ_VEND", vend.perServer());
    if (modo_ != 9) {
      r_.SetValue("PREZZ_IVATO", CalcTotIvato(0, vend, ivaPerc, ditta_.CnfNumDecD).perServer());
      r_.SetValue("PREZZ_SCRC", (vend - acqu.per(qta)).arrotondato(decD).perServer());
    }
  }
  r_.SetValue("PREZZ_ORIG", origine.perServer());
  if (modo_ == 101) {
    // received goods go into a job order as purchased material, at the note's own net
    // price for their cost and its amount, as the rows added to an existing one
    const QVariant netto = num(l.Value("PREZZ_SCONT")) > 0 ? l.Value("PREZZ_SCONT") : l.Value("PREZZ_ACQU");
    r_.SetValue("PREZZ_ACQU", netto);
    r_.SetValue("PREZZ_SCONT", netto);
    r_.SetValue("PREZZ_VEND", l.Value("PREZZ_VEND"));
    r_.SetValue("SCON_RICAR", 0);
    r_.SetValue("TIPO", QStringLiteral("A"));
    r_.SetValue("QUANTITA1", quantita);
    r_.SetValue("QUANTITA2", quantita);
    r_.SetValue("DATACONS", t_.Value("DATACONS"));
  }
  r_.SetValue("CODICE_IVA", l.Value("CODICE_IVA"));
  r_.SetValue("ALIQCOD", l.Value("ALIQCOD"));
  if (!marcati)
    for (const char* c : {"PERC_IND", "PCPART", "NOTE", "NOMENCL"}) copia(c);
  else
    r_.SetValue("NOTE", l.Value("NOTE1"));
  if (!marcati && ci_ != -1 && ci_ != -11) {
    if (modo_ != 9) copia("CODICE_CAT");
    for (const char* c : {"TIPP", "LISTT", "COLLPES"}) copia(c);
  }
  if (ci_ == -1 && (tab_.startsWith(QLatin1String("tbMovvOF")) || tab_.startsWith(QLatin1String("tbMovvRC"))) &&
      (kind_ == Chiamante::Ordini || kind_ == Chiamante::OrdiniCliente || kind_ == Chiamante::RichiestaOfferta)) {
    copia("NOTE1");
    copia("NOTE2");
  }
  if (ci_ == -5) {
    copia("NOTE1");
    for (const char* c : {"TIPO", "CODICE_OPER", "CODCENTRO", "NUMLAV", "FI", "RIFOF", "POSIZIONE"}) copia(c);
  }
  if ((ci_ == -1 || ci_ == -11) && !l.Value("REVV").isNull()) copia("REVV");
  if (ci_ == -1) copia("CARPROD");
  r_.SetValue("CODICE_CF", fornitore);
  r_.SetValue("ESCL", in_.escluse || modo_ == 105 ? QVariant(1) : l.Value("ESCL"));
  for (const char* c : {"OMAG", "VAR", "VAR1", "CODDS", "CODDSSP", "CODDSVR"}) copia(c);
  Errore ev;
  if (!marcati && ElabVarVx(r_, l, ev) != 0) throw mg::Segnalato{ev};
  if (modo_ == 2 && ci_ == 0) copia("DIST");
  if (ci_ == -4 && modo_ != 103) r_.SetValue("TIPO", numero > 0 ? "A" : "V");
  if (kind_ == Chiamante::OrdiniCliente && vrf_ != QLatin1String("2") &&
      (tab_ == "tbMovv" + ditta_.AnnoSfx || tab_ == "tbMovvFV" + ditta_.AnnoSfx || tab_ == "tbMovvAC" + ditta_.AnnoSfx))
    for (const char* c : {"NOTE10", "NOTE11", "NOTE20", "NOTE21", "DATA", "SAL"}) copia(c);
  if (!(modo_ == 4 || modo_ == 41) && !tra(ci_, {0, -1, -5, -55, -6, -7, -88, -89})) {
    QVariant rif = l.Value("RIFOCF");
    if (kind_ == Chiamante::Ordini || kind_ == Chiamante::OrdiniCliente || kind_ == Chiamante::RichiestaOfferta) rif = h.Value("NUMERO_DOC");
    else if (kind_ == Chiamante::Scadenzario) rif = ci_ == -45 ? l.Value("SQZ") : l.Value("NUMERO_DOC");
    r_.SetValue("RIFOCF", rif);
  }
  if (quantita != 0) {
    if (!l.Value("PESONETTO").isNull()) r_.SetValue("PESONETTO", num(l.Value("PESONETTO")) / quantita);
    if (!l.Value("TARA").isNull()) r_.SetValue("TARA", num(l.Value("TARA")) / quantita);
  }
  // the article is read again only when the head asks for the levy or for its weights
  const bool levy = modo_ < 100 && kind_ != Chiamante::Scadenzario && numero > 0 && tra(ci_, {10, 25, 0, -2, -4, -5, -55}) &&
                    t_.HasField("SOGGCONAI") && vero(t_.Value("SOGGCONAI"));
  const bool pesi = numero > 0 && t_.HasField("COLLPES1") && vero(t_.Value("COLLPES1"));
  std::unique_ptr<db::Recordset> art;
  if (levy || pesi) {
    art = std::make_unique<db::Recordset>();
    art->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = $1").arg(m_.articoli), {numero},
                    cn_);
    if (art->Eof()) art.reset();
    else art->MoveFirst();
  }
  Errore ec;
  if (levy && art && ElabConai(cn_, ditta_, *art, t_, r_, out_.avvisi, ec) != 0)
    throw mg::Segnalato{ec};
  r_.Update();
  registroFiscale();
  if (pesi && art) {
    double q = quantita;
    Errore ep;
    if (AggiornaPesoTara(QStringLiteral("+"), t_, *art, q, ep) != 0)
      throw mg::Segnalato{ep};
  }
  ++out_.righe;
}

void Generazione::ultimoPrezzo(qlonglong numero, double richiesta) {
  if (num(f_.cliente) <= 0) return;
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  const qlonglong cliente = qlonglong(num(f_.cliente));
  const db::Result u = cn_.execute(QStringLiteral("SELECT PREZZ_VEND FROM %1 WHERE CODICE_CF = $1 AND NUMERO = $2 ORDER BY SSMA_TimeStamp DESC LIMIT 1")
                                       .arg(proposta::TabellaArticoli(ditta_, QStringLiteral("tbUltVend"))),
                                   {cliente, numero});
  const double q = num(r_.Value("QUANTITA")) > 0 ? num(r_.Value("QUANTITA")) : 1.0;
  UltPVend v;
  v.cliente = cliente;
  v.listino = Denaro::DaCampo(r_.Fields("PREZZ_ACQU"));
  v.sconRicar = float(num(r_.Value("SCON_RICAR")));
  v.sconto1 = r_.Value("SCONTO1");
  v.sconto2 = r_.Value("SCONTO2");
  v.fatMlt1 = r_.Value("FATMLT1");
  v.netto = Denaro::DaCampo(r_.Fields("PREZZ_VEND")).diviso(Fattore::Di(q));
  v.riferimento = Denaro::DaCampo(r_.Fields("PREZZ_ORIG"));
  v.ricarScon = vero(h.Value("RICARSCON"));
  v.quantita = richiesta;
  v.tipoDoc = DizionMsg(1527, ditta_);
  v.colonnaNumero = tra(ci_, {9, -46, 25, 0, -2, -6}) ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO");
  v.codice1 = l.Value("CODICE1").toString();
  v.nota = ditta_.oggi().toString(ditta_.FmtData == QLatin1String("mmddyy") ? QStringLiteral("MMddyy") : QStringLiteral("ddMMyy"));
  // an unchanged price rewrites the newest row instead of adding one
  const int decPrezzo = std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali);
  const int modo =
      u.rows() > 0 && v.netto.arrotondato(decPrezzo) == Denaro::DaCella(u, 0, 0).arrotondato(decPrezzo) ? 1 : 2;
  db::Recordset art;
  art.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = $1").arg(m_.articoli), {numero},
                 cn_);
  if (art.Eof()) return;
  art.MoveFirst();
  if (ElabUltPVend(cn_, ditta_, modo, v, h, &l, art, out_.errore) != 0) throw mg::Segnalato{};
}

void Generazione::contoLavoro(double quantita) {
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  const qlonglong numero = qlonglong(num(l.Value("NUMERO")));
  const QString dist = proposta::TabellaArticoli(ditta_, QStringLiteral("tbDist"));
  const db::Result d = cn_.execute(QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1").arg(dist), {numero});
  if (d.rows() == 0) return;
  BloccaRighe(cn_, proposta::CatalogoArticoli(ditta_), QStringLiteral("tbDist"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
              {d.value(0, 0)});
  cn_.execute(QStringLiteral("UPDATE %1 SET DATAU = $2 WHERE SQZ = $1").arg(dist), {d.value(0, 0), ditta_.DataLav});
  // one load head and one unload head for the run; a head that cannot be made leaves this line's step
  auto testa = [&](Movimento& m, long causa, const QString& desc) {
    if (m.fatto) return true;
    TestaMovimento t;
    Errore errore;
    if (EsegueDistMv(cn_, ditta_, causa, desc, ditta_.DataLav, h.Value("DEPOSITO"), QString(),
                     QString::number(qlonglong(num(h.Value("NUMERO_DOC")))), QStringLiteral("PL"), {}, t, errore) != 0) {
      // a head that cannot be made is told; the run goes on without this step
      if (errore.presente()) out_.segnalazioni.append(errore);
      return false;
    }
    m.testa.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName("tbMov" + ditta_.AnnoSfx)),
                       {qlonglong(t.NUMERO_DOC)}, cn_);
    m.testa.MoveFirst();
    m.righe.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName("tbMovv" + ditta_.AnnoSfx)),
                       {qlonglong(t.NUMERO_DOC)}, cn_);
    m.fatto = true;
    return true;
  };
  const QString suffisso = mg::SuffissoDeposito(h.Value("DEPOSITO"));
  if (!testa(carico_, 12, desc12_)) return;
  // the product itself: its stock was loaded by the line
  IngressoDistinta c;
  c.operazione = 10;
  c.tipo = QStringLiteral("C");
  c.quantita = quantita;
  c.articolo = l.Value("CODICE").toString().trimmed();
  c.var = l.Value("VAR");
  c.var1 = l.Value("VAR1");
  c.magazzino = suffisso;
  c.chiamante = f_.chiamante;
  EsitoDistinta ec;
  if (EsegueDist(cn_, ditta_, c, carico_.testa, carico_.righe, ec) != 0) {
    out_.errore = ec.errore;
    throw mg::Segnalato{};
  }
  out_.avvisi << ec.avvisi;
  if (!testa(scarico_, 11, desc11_)) return;
  IngressoDistinta s;
  s.operazione = 11;
  s.tipo = QStringLiteral("S");
  s.quantita = quantita;
  s.articolo = numero;
  s.magazzino = suffisso;
  s.chiamante = f_.chiamante;
  EsitoDistinta es;
  if (EsegueDist(cn_, ditta_, s, scarico_.testa, scarico_.righe, es) != 0) {
    out_.errore = es.errore;
    throw mg::Segnalato{};
  }
  out_.avvisi << es.avvisi;
}

void Generazione::schede() {
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  const QString prod = ditta_.nomeCatalogo(Db::Produz);
  const db::Result s = cn_.execute(QStringLiteral("SELECT NUMERO_DOC, LOTTO, COSTOMAT, COSTOVER, COSTO1, COSTO2 FROM %1 WHERE NUMERO = $1 "
                                                  "AND CODICE_CF = $2 AND CONFIRM = 1 ORDER BY LOTTO, NUMERO_DOC")
                                       .arg(db::SafeName(prod + QStringLiteral(".tbSdPrd"))),
                                   {qlonglong(num(l.Value("NUMERO"))), qlonglong(num(h.Value("CODICE_CF")))});
  const QString codice = l.Value("CODICE").toString().trimmed().toUpper();
  if (s.rows() == 0) {
    const int at = domandeSchede_++;
    const std::optional<bool> si = in_.risposte.si(1542, at);
    if (!si) {
      const QString parte = vuoto(h.Value("NOMIN_CF")) ? h.Value("CODICE_CF").toString() : h.Value("NOMIN_CF").toString().trimmed();
      out_.testoDomanda = DizionMsg(1542, ditta_) + ": " + codice + "!\n[" + DizionMsg(1009, ditta_) + ": " + parte + "]\n\n" + DizionMsg(126, ditta_);
      throw Domanda{1542};
    }
    if (!*si) throw Fermato{};
    return;
  }
  // the largest batch not above the line's quantity; the largest of all when none fits
  const double q2 = num(l.Value("QUANTITA2"));
  int scelta = -1;
  for (int i = 0; i < s.rows(); ++i)
    if (num(s.value(i, 1)) > q2) {
      scelta = i - 1;
      break;
    }
  if (scelta < 0) scelta = s.rows() - 1;
  const QVariant scheda = s.value(scelta, 0);
  const double lotto = num(s.value(scelta, 1));
  // the sheet's unit cost is the sum of its four costs, exact
  const Denaro costo = Denaro::DaCella(s, scelta, 2) + Denaro::DaCella(s, scelta, 3) + Denaro::DaCella(s, scelta, 4) + Denaro::DaCella(s, scelta, 5);
  r_.SetValue("RIFSP", scheda);
  r_.SetValue("RIFSQZ", r_.Value("SQZ").toString());
  r_.Update();
  const QVariant rifsqz = r_.Value("RIFSQZ"), rifocf = r_.Value("RIFOCF");
  auto riga = [&](const QString& tipo, const QVariant& desc, const QVariant& um, double quantita, const Denaro& prezzo) {
    r_.AddNew();
    r_.SetValue("NUMERO_DOC", t_.Value("NUMERO_DOC"));
    r_.SetValue("TIPO", tipo);
    r_.SetValue("CODICE", codice);
    r_.SetValue("DESCRIZION", desc);
    r_.SetValue("UNITA_MIS1", um);
    r_.SetValue("UNITA_MIS2", 1);
    for (const char* c : {"QUANTITA", "QUANTITA1", "QUANTITA2"}) r_.SetValue(c, quantita);
    r_.SetValue("NUMERO", 0);
    r_.SetValue("VALUTA", 1);
    r_.SetValue("SCON_RICAR", 0);
    for (const char* c : {"PREZZ_ACQU", "PREZZ_SCONT", "PREZZ_ORIG"}) r_.SetValue(c, prezzo.perServer());
    const Denaro vend = prezzo.per(Fattore::Di(quantita));
    r_.SetValue("PREZZ_VEND", vend.perServer());
    r_.SetValue("CODICE_IVA", l.Value("CODICE_IVA"));
    r_.SetValue("ALIQCOD", l.Value("ALIQCOD"));
    r_.SetValue("PREZZ_IVATO", CalcTotIvato(0, vend, l.Value("CODICE_IVA"), ditta_.CnfNumDecD).perServer());
    r_.SetValue("CODICE_CF", 0);
    r_.SetValue("DATACONS", t_.Value("DATA"));
    r_.SetValue("RIFSP", scheda);
    r_.SetValue("RIFSQZ", rifsqz);
    r_.SetValue("RIFOCF", rifocf);
  };
  riga(QStringLiteral("V"), DizionMsg(1538, ditta_).left(50) + "/" + DizionMsg(1380, ditta_), l.Value("UNITA_MIS1"), lotto, costo);
  r_.Update();
  ++out_.righe;
  const db::Result d = cn_.execute(QStringLiteral("SELECT CODICE_CC, NUMLAV_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC, COSTUNIT_CC, FI FROM %1 "
                                                  "WHERE NUMERO_DOC = $1 AND ESCL = 0 ORDER BY SQZ")
                                       .arg(db::SafeName(prod + QStringLiteral(".tbSdPrdd"))),
                                   {scheda});
  for (int i = 0; i < d.rows(); ++i) {
    riga(QStringLiteral("L"), d.value(i, 2), d.value(i, 3), lotto * num(d.value(i, 4)), Denaro::DaCella(d, i, 5));
    r_.SetValue("CODCENTRO", d.value(i, 0));
    r_.SetValue("NUMLAV", d.value(i, 1));
    r_.SetValue("QTAARTLAV", lotto);
    // the sheet keeps its mark as text, the line as a number
    r_.SetValue("FI", vuoto(d.value(i, 6)) ? 0 : d.value(i, 6).toString().trimmed().toInt());
    r_.SetValue("STATO", QStringLiteral("0"));
    r_.Update();
    ++out_.righe;
  }
  r_.MoveLast();
}

void Generazione::materiali(const QString& codice, double quantita) {
  IngressoDist in;
  in.codiceChiamante = QStringLiteral("3002");
  in.codice = codice;
  in.quantita = quantita;
  const int prima = r_.RecordCount();
  if (MaterDist(cn_, ditta_, in, t_, r_, out_.errore) != 0) throw mg::Segnalato{};
  out_.righe += r_.RecordCount() - prima;
}

void Generazione::dimensioni() {
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  if (!(num(l.Value("AX")) > 0 || num(l.Value("BX")) > 0 || num(l.Value("CX")) > 0)) return;
  QString d;
  if (!l.Value("PEZZI").isNull()) d = f_.didascaliaPezzi + testoNumero(l.Value("PEZZI")) + " - ";
  d += testoNumero(l.Value("AX")) + " x " + testoNumero(l.Value("BX")) + " x " + testoNumero(l.Value("CX"));
  r_.AddNew();
  r_.SetValue("NUMERO_DOC", t_.Value("NUMERO_DOC"));
  r_.SetValue("NUMERO", 0);
  r_.SetValue("DATACONS", h.Value("DATA"));
  r_.SetValue("DESCRIZION", d);
  r_.Update();
  ++out_.righe;
}

void Generazione::tracciabilita() {
  db::Recordset& l = *f_.righe;
  // proposals and work orders keep their traceability with the plan (PRODUZ)
  QString tabella = ditta_.nomeCatalogo(Db::Produz).toLower() + QStringLiteral(".tbTracc1");
  if (kind_ == Chiamante::Lavorazione) tabella = ditta_.nomeCatalogo(Db::Produz).toLower() + QStringLiteral(".tbTracc2");
  else if (kind_ == Chiamante::RichiestaOfferta) tabella = QStringLiteral("tbTraccOrdRC");
  f_.tracciabilita = std::make_shared<db::Recordset>();
  f_.tracciabilita->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1 ORDER BY SQZ1").arg(db::SafeName(tabella)), {l.Value("SQZ")},
                          cn_);
  db::Recordset& d = *f_.tracciabilita;
  const QVariant sqz = r_.Value("SQZ");
  if (d.RecordCount() > 0) d.MoveFirst();
  for (; !d.Eof(); d.MoveNext()) {
    tr_->AddNew();
    tr_->SetValue("SQZ", sqz);
    tr_->SetValue("RIFORD", d.Value("RIFORD"));
    tr_->SetValue("QUANTITA", d.Value("QUANTITA"));
    tr_->Update();
  }
}

void Generazione::aggiornaSorgente(double postata, double sovra, bool primoPasso, bool toccata) {
  db::Recordset& l = *f_.righe;
  db::Recordset& h = *f_.testa;
  if (lavoro_ && vero(h.Value("PREVCONS")) && l.Value("TIPO").toString().trimmed() != QLatin1String("A")) return;
  const bool nota = num(l.Value("QUANTITA")) == 0 && vuoto(l.Value("CODICE"));
  if (nota && !in_.righeNota) return;
  const bool applica = tra(ci_, {0, -2, -4, -44, -45, -46, -5, -55, 9, 25}) &&
                       (modo_ < 100 || tra(modo_, {200, 201, 300})) && !modo3_ && primoPasso && !vero(l.Value("RUN"));
  if (!applica) return;
  const double qta = num(l.Value("QUANTITA"));
  const double campo = num(l.Value(campo_));
  const auto aperta = [&](double resto) {
    if (vero(l.Value("NOFATT")) || vero(l.Value("RUN")) || vero(l.Value("ESCL"))) return;
    restoCosto_ += resto * (l.Value("VALUTA").isNull() ? 1.0 : num(l.Value("VALUTA"))) * num(l.Value("PREZZ_ACQU"));
    restoImporto_ += num(l.Value("PREZZ_VEND"));
    restoIva_ += tondo(num(l.Value("PREZZ_VEND")) * num(l.Value("CODICE_IVA")) / 100);
  };
  if (!toccata) {
    aperta(qta);
    return;
  }
  // what the row was worth, for what was still to fulfil, before this run
  const Denaro importo = Denaro::DaValore(l.Value("PREZZ_VEND"));
  double evasa;
  // the remaining quantity is judged at the quantity decimals, so 0.1 and 0.2 close 0.3
  if (tondoQ(qta - campo) <= 0) {
    evasa = l.Value("QUANTITA2").isNull() ? postata + sovra : num(l.Value("QUANTITA2")) + sovra;
    if (modo_ != 200 && modo_ != 201) {
      l.SetValue("QUANTITA", 0);
      l.SetValue("RUN", 1);
    }
  } else {
    evasa = tondoQ(qta - campo);
    if (modo_ != 200 && modo_ != 201) l.SetValue("QUANTITA", evasa);
  }
  if (modo_ == 200) l.SetValue("QTA_SCARTOT", num(l.Value("QTA_SCARTOT")) + campo);
  if (modo_ != 201) l.SetValue(campo_, evasa);
  // the order schedule's runs too: what remains of a row delivered in part keeps its
  // value (not its subcontract runs, which leave the row's quantity as it is)
  if (!lavoro_ && modo_ != 200 && modo_ != 201) {
    // Worked out exactly from the row's digits, rounded once at the price decimals.
    const int dec = std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali);
    const Denaro unit = Denaro::DaValore(l.Value("PREZZ_ACQU"))
                            .per(l.Value("VALUTA").isNull() ? Fattore::Di(1) : Fattore::DaValore(l.Value("VALUTA")));
    const int fatMlt = ditta_.CnfNoFatMlt;
    const Denaro base = fatMlt != 4 && ditta_.CnfDC ? unit.per(Fattore::Di(evasa)) : unit;
    const Fattore sr = Fattore::DaValore(l.Value("SCON_RICAR"));
    Denaro netto;
    const bool caricoSrc = src_.tipo == QLatin1String("C") || (src_.tipo == QLatin1String("X") && p_.clfr == QLatin1String("F"));
    if (!ricarscon_ && !caricoSrc) {
      netto = base + base.percento(sr);
    } else {
      netto = base - base.percento(sr);
      netto -= netto.percento(Fattore::DaValore(l.Value("SCONTO1")));
      netto -= netto.percento(Fattore::DaValore(l.Value("SCONTO2")));
    }
    if ((fatMlt == 1 || fatMlt == 4) && modo_ != 9 && num(l.Value("FATMLT1")) > 0) netto = netto.per(Fattore::DaValore(l.Value("FATMLT1")));
    netto = netto.arrotondato(dec);
    Denaro vend = fatMlt != 4 && modo_ != 9 && !ditta_.CnfDC ? netto.per(Fattore::Di(evasa), dec) : netto;
    if (fatMlt != 4 && modo_ != 9 && qta != 0) {
      // Where that arithmetic cannot give back the row's unit price (a row without a
      // cost), the row is worth its unit price for the quantity: nothing priced goes to 0.
      const Denaro dovuto = importo.per(Fattore::Di(evasa)).diviso(Fattore::Di(qta), dec);
      const Denaro scarto = vend > dovuto ? vend - dovuto : dovuto - vend;
      if (scarto > unaUnita(dec).per(Fattore::Di(std::fabs(evasa)))) vend = dovuto;
    }
    l.SetValue("PREZZ_VEND", vend.perServer());
    l.SetValue("PREZZ_IVATO", CalcTotIvato(0, vend, l.Value("CODICE_IVA"), ditta_.CnfNumDecD).perServer());
  }
  l.Update();
  aperta(evasa);
}

std::shared_ptr<Vincoli> Generazione::vincoliTotali() {
  std::shared_ptr<Vincoli> vincoli = in_.memoria ? in_.memoria->vincoli : nullptr;
  if (!vincoli) {
    // read once for the run's documents
    try {
      if (std::optional<Vincoli> v = LeggiVincoli(cn_, ditta_)) vincoli = std::make_shared<Vincoli>(*v);
    } catch (const morvo::MorvoError&) {
      // not kept: the totals read them themselves and report it as they do
    }
    if (in_.memoria) in_.memoria->vincoli = vincoli;
  }
  return vincoli;
}

LettoreTotali Generazione::lettoreTotali() {
  // the lines kept back are written in the round trip that gathers their totals
  return [this](const QString& sql, const QVariantList& p) {
    if (mg::Scorta* s = mg::Scorta::Di(cn_)) return s->LeggiScritto(sql, p);
    return cn_.execute(sql, p);
  };
}

bool Generazione::totaliSorgente(db::Recordset& h) {
  // The source's remaining totals as its own window computes them (its rows as this
  // run left them, its charges and discounts, the VAT by rate): the run's sums of what
  // remains would round the VAT row by row and leave the charges out.
  const int k = f_.kind;
  const bool ordini = k == 5 || k == 6 || k == 7 || k == 4000;
  const bool magazzino = k == 2 || k == 8 || k == 12 || k == 13;
  if ((!ordini && !magazzino) || f_.tabellaRighe.isEmpty()) return false;
  Denaro costo = Denaro::DaValore(ordini ? -1 : 0);
  Denaro imponibile = Denaro::DaValore(k == 7 || k == 4000 || k == 8 ? 0 : -1);
  Denaro iva;
  Errore et;
  const std::shared_ptr<Vincoli> vincoli = vincoliTotali();
  const int esito = vincoli ? CalcTotMov1(cn_, ditta_, *vincoli, h, f_.tabellaRighe, costo, imponibile, iva, h.Value("BOLLI"),
                                          h.Value("INCASSO"), h.Value("VARIE"), h.Value("SPEDIZ"), h.Value("IMBALLO"),
                                          QString::number(k), et, QString(), lettoreTotali())
                            : CalcTotMov1(cn_, ditta_, h, f_.tabellaRighe, costo, imponibile, iva, h.Value("BOLLI"), h.Value("INCASSO"),
                                          h.Value("VARIE"), h.Value("SPEDIZ"), h.Value("IMBALLO"), QString::number(k), et);
  if (esito != 0) throw mg::Segnalato{et};
  return true;
}

void Generazione::chiusura() {
  db::Recordset& h = *f_.testa;
  passo(QStringLiteral("Last Operations (Phase 1) ..."));
  barra_->a(100);
  const bool scad = kind_ == Chiamante::Scadenzario;
  const bool completo = out_.completo && aperte_ <= 0;
  bool parziale = false;
  if ((vrf_ == QLatin1String("8") || !scad) && !lavoro_ && modo_ <= 101 && ci_ != -1 && ci_ != -11 && !(completo && ultimaNofatt_) &&
      !completo) {
    parziale = true;
    if (totaliSorgente(h)) {
      h.Update();
    } else {
    double imp = restoImporto_, iva = restoIva_;
    h.SetValue("TOTXXX1", imp);
    if (!h.Value("SCONTO1").isNull()) {
      imp -= imp * num(h.Value("SCONTO1")) / 100;
      iva -= iva * num(h.Value("SCONTO1")) / 100;
    }
    if (!h.Value("SCONTO").isNull() && num(h.Value("FATTMAGG")) > 0 && imp > num(h.Value("FATTMAGG"))) {
      imp -= imp * num(h.Value("SCONTO")) / 100;
      iva -= iva * num(h.Value("SCONTO")) / 100;
    }
    h.SetValue("TOTACQ", restoCosto_);
    h.SetValue("TOTXXX", imp);
    h.SetValue("TOTIVA", iva);
    h.SetValue("TOTIND", ::tondo(imp, ditta_.NumDec) + (num(h.Value("RITENUTA")) == 0 ? iva : 0.0));
    h.Update();
    }
  }
  // the target totals from its lines as written, gathered by the server
  if (out_.righe > 0 && t_.HasField("TOTXXX")) {
    int modo = 0;
    if (p_.codice == 25 || p_.codice == 9 || modo_ == 102) modo = -1;
    else if (ci_ == -5 && kind_ == Chiamante::Commesse) modo = vero(t_.Value("PREVCONS")) ? -3 : -2;
    Denaro costo = Denaro::DaValore(modo);
    Denaro imponibile = Denaro::DaValore(p_.codice == 3 || p_.codice == 9 || p_.codice == 0 ? 0 : -1);
    Denaro iva;
    Errore et;
    std::shared_ptr<Vincoli> vincoli = vincoliTotali();
    const LettoreTotali lettore = lettoreTotali();
    const int esito = vincoli ? CalcTotMov1(cn_, ditta_, *vincoli, t_, tab_, costo, imponibile, iva, t_.Value("BOLLI"), t_.Value("INCASSO"),
                                            t_.Value("VARIE"), t_.Value("SPEDIZ"), t_.Value("IMBALLO"), vrf_, et, QString(), lettore)
                              : CalcTotMov1(cn_, ditta_, t_, tab_, costo, imponibile, iva, t_.Value("BOLLI"), t_.Value("INCASSO"),
                                            t_.Value("VARIE"), t_.Value("SPEDIZ"), t_.Value("IMBALLO"), vrf_, et);
    if (esito != 0) throw mg::Segnalato{et};
    if (modo_ == 9) t_.SetValue("TOTALEPAG", CalcTotIvato(1, imponibile, num(t_.Value("SCONTOVAL")), ditta_.NumDec).perServer());
    // the head this run holds takes its totals with the next statement (or the commit)
    t_.UpdateLater();
  }
  passo(QStringLiteral("Last Operations (Phase 2) ..."));
  // a document fulfilled whole brings its packages and weights to a head that does not count them line by line
  if (!scad && completo && !lavoro_ && !ultimaNofatt_ && arrivati_ && modo_ >= 2 && modo_ <= 99 && ci_ != -1 && ci_ != -11 &&
      t_.HasField("NUMCOLLI") && h.HasField("NUMCOLLI")) {
    double documento = -2;
    Errore ep;
    if (AggiornaPesoTara(QStringLiteral("+"), t_, h, documento, ep) != 0)
      throw mg::Segnalato{ep};
    t_.Update();
  }
  if (scad || modo_ >= 100) return;
  if (tra(ci_, {-6, -7, -8, -9, -88, -89})) return;
  // a warehouse movement is marked even when it was taken in part
  if (!lavoro_ && modo_ != 1 && (parziale || (modo_ == 9 && aperte_ > 0))) return;
  if (modo_ != 1 && !completo && !lavoro_ && !ultimaNofatt_) return;
  if (tab_.startsWith(QLatin1String("tbComm")) && kind_ == Chiamante::Mandati) {
    h.SetValue("RUNCOMM", 1);
  } else {
    h.SetValue("RUNDOC", 1);
    const bool evaso = lavoro_ || kind_ == Chiamante::Mandati ||
                       (kind_ == Chiamante::Commesse && (f_.chiamante != QLatin1String("Gestione Commesse") || modo_ == 9));
    if (evaso && h.HasField("EVASO")) {
      QString testo, codiceTesto;
      int codice = 1;
      h.SetValue("EVASO", TestoCodificato(ditta_, 12, testo, codiceTesto, codice));
    }
  }
  h.SetValue("CNT", 1);
  if (ci_ == -5) {
    h.SetValue("RIFNSOFF", t_.Value("NUMERO_DOC"));
    h.SetValue("RIFNSORD", QVariant());
  }
  h.Update();
}

}  // namespace

// The SQZ numbers a document of a run takes ahead at least, for the ones after it.
constexpr int kSqzAvanti = 64;

int MovInvv(db::Connection& cn, const ContestoDitta& ditta, IngressoMovInvv& in, db::Recordset& testa, db::Recordset& righe,
            EsitoMovInvv& out) {
  // a file number that is not open writes nothing, rather than an error in the transaction
  const int log = in.log != 0 && morvo::sys::FileIsOpen(in.log) ? in.log : 0;
  out = EsitoMovInvv{};
  const DocumentoSorgente& f = in.sorgente;
  if (!f.testa || !f.righe || f.testa->Eof()) {
    out.rifiuto = 60;
    out.avvisi << DizionMsg(60, ditta);
    return -1;
  }
  // Without a log the run keeps its rows back and writes them with the stock at the
  // end, one statement per table; when that writing fails, the run goes again
  // writing each row at its own step, so that the failure comes with the line and
  // the step it belongs to. A logged run writes as it goes: its log is the trail.
  bool scritturaFallita = false;
  const auto corsa = [&](bool differite) {
    Sezione sect(QStringLiteral("Sect. MovInvv() - [Starting Process ...]"), out.errore);
    db::Transaction tx(cn);  // a savepoint of the caller's transaction: a failure undoes the run alone
    db::ReusedStatements reuse(cn);  // every line runs the same statements: each parsed and planned once
    std::optional<mg::Lotto> lotto;
    const int r = sect.run([&] {
      try {
        // The document's stock is written once, at the end of the run.
        lotto.emplace(cn);
        // a run of documents takes the lines' and layers' numbers ahead for several of
        // them: a document finds those an earlier one left
        mg::Scorta* scorta = in.memoria ? mg::Scorta::Di(cn) : nullptr;
        if (scorta) scorta->UsaAvanzi(&in.memoria->sqzAvanzati, kSqzAvanti);
        if (differite) {
          lotto->righe(righe, std::max(f.righe->RecordCount(), 1));
          // the lines' numbers taken with the stock's first reads, not on their own
          if (!in.catalogoRighe.trimmed().isEmpty() && !in.tabellaRighe.trimmed().isEmpty())
            lotto->prenota((in.catalogoRighe.trimmed() + QLatin1Char('.') + in.tabellaRighe.trimmed()).toLower(),
                           std::max(f.righe->RecordCount(), 1));
          lotto->righe(*f.righe, 0);
        }
        Generazione g(in, cn, ditta, testa, righe, log, sect, out);
        g.esegui();
        lotto->scrivi();
        g.scriviRegistro();
        if (scorta) scorta->Avanzi();
      } catch (const Rifiuto& e) {
        out.rifiuto = e.numero;
        out.avvisi = QStringList{e.testo};
        return -1;
      } catch (const Domanda& d) {
        out.domanda = d.numero;
        out.avvisi.clear();
        return -1;
      } catch (const mg::Segnalato& s) {
        if (s.errore.presente()) out.errore = s.errore;
        return -1;
      } catch (const Fermato&) {
        out.avvisi.clear();
        return -1;
      }
      return 0;
    });
    scritturaFallita = r != 0 && differite && lotto && lotto->scritturaFallita();
    lotto.reset();
    if (r == 0) tx.commit();
    return r;
  };
  int r = corsa(log == 0);
  if (r != 0 && scritturaFallita) {
    // Everything of the first run went back with its savepoint: the recordsets are
    // read again as the database has them.
    for (db::Recordset* rs : {&testa, &righe, f.testa.get(), f.righe.get(), in.tracciabilita})
      if (rs && rs->IsOpen() && !rs->Source().isEmpty()) rs->Requery();
    if (f.testa->RecordCount() > 0) f.testa->MoveFirst();
    if (testa.RecordCount() > 0) testa.MoveFirst();
    out = EsitoMovInvv{};
    r = corsa(false);
  }
  return r;
}

namespace {
// A document table of the catalog by a plain name (letters and digits), as the
// server's text "catalog.table"; empty for a name of another shape.
QString NomeTabella(const QString& catalogo, const QString& nome) {
  static const QRegularExpression semplice(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  if (!semplice.match(nome).hasMatch() || !semplice.match(catalogo.trimmed()).hasMatch()) return QString();
  return catalogo.trimmed().toLower() + QLatin1Char('.') + nome.toLower();
}
}  // namespace

int GeneraDocumento(db::Connection& cn, const ContestoDitta& ditta, const RichiestaGenerazione& in, EsitoGenerazione& out) {
  // The log lives outside the database: opened before the transaction and closed after
  // it, so that a run rolled back still ends its log and nothing waits inside it.
  constexpr int kFileLog = 1;
  int log = 0;
  if (in.log) {
    QString section;
    LogFile_Open(in.modo, in.titoloLog, section, kFileLog, ditta, out.erroreLog);
    if (sys::FileIsOpen(kFileLog)) {
      log = kFileLog;
      // "Opening log-file ...\n[path]"
      const qsizetype da = section.lastIndexOf(QLatin1Char('[')), a = section.lastIndexOf(QLatin1Char(']'));
      if (da >= 0 && a > da) out.percorsoLog = section.mid(da + 1, a - da - 1);
    }
  }
  Sezione sect(QStringLiteral("Sect. GeneraDocumento()"), out.errore);
  const int esito = sect.run([&] {
    // the locks, reads, numbering and head of a document are the same statements document after document
    db::ReusedStatements reuse(cn);
    const QString righeSrc = in.tabellaRigheSorgente.trimmed().isEmpty() ? TabellaRigheDi(in.tabellaSorgente) : in.tabellaRigheSorgente;
    // the source lines the run takes: the document's, or those the selection names
    QString doveRighe = QStringLiteral("NUMERO_DOC = $1");
    QVariantList parametriRighe{in.numeroSorgente};
    if (!in.selezioneRighe.trimmed().isEmpty()) {
      doveRighe += QStringLiteral(" AND (") + in.selezioneRighe + QLatin1Char(')');
      parametriRighe += in.parametriSelezione;
    }
    const QString righeDstNome = TabellaRigheDi(in.tabellaDestinazione);
    const QString cat = in.catalogoDocumenti;
    const QString catDst = in.catalogoDestinazione.trimmed().isEmpty() ? cat : in.catalogoDestinazione;
    // An unknown table, or a name that is no table name, is refused with the
    // program's words before anything is read.
    const auto ignota = [&] {
      out.movinvv.rifiuto = 9994;
      out.movinvv.avvisi = QStringList{DizionMsg(9994, ditta)};
      return -1;
    };
    QStringList tabelle{NomeTabella(cat, in.tabellaSorgente), NomeTabella(cat, righeSrc)};
    if (in.modo != 1) tabelle << NomeTabella(catDst, in.tabellaDestinazione) << NomeTabella(catDst, righeDstNome);
    if (righeSrc.isEmpty() || (in.modo != 1 && righeDstNome.isEmpty()) || tabelle.contains(QString())) return ignota();
    db::Transaction tx(cn);
    // the article catalog first, then the target's: its numbering and its lines are
    // found by their plain names, whatever catalog `cn` was opened on (a window's own
    // lock connection runs the fulfilment of the document it holds, and the job
    // orders' catalog has a rows table of the pro-formas' name)
    QStringList percorso{db::CheckedCatalog(proposta::CatalogoArticoli(ditta))};
    for (const QString& c : {catDst, cn.DefaultDatabase(), cat})
      if (!c.trimmed().isEmpty() && !percorso.contains(db::CheckedCatalog(c))) percorso << db::CheckedCatalog(c);
    percorso << QStringLiteral("morvo") << QStringLiteral("public");
    // the tables are looked up with it, in the same round trip; one missing refuses the run, nothing read
    const QString sqlPercorso = QStringLiteral("SELECT set_config('search_path', $1, true), "
                                               "(SELECT bool_and(to_regclass(t) IS NOT NULL) FROM unnest(CAST($2 AS text[])) AS t)");
    const QVariantList parametriPercorso{percorso.join(QLatin1Char(',')), db::ArrayText(tabelle)};
    // a run's later document whose tables an earlier one found sets the path with its first reads
    const QString firma = percorso.join(QLatin1Char(',')) + QLatin1Char('|') + tabelle.join(QLatin1Char(','));
    const bool giaTrovate = in.memoria && in.memoria->tabelleTrovate.contains(firma);
    if (!giaTrovate) {
      if (!cn.execute(sqlPercorso, parametriPercorso).value(0, 1).toBool()) return ignota();
      if (in.memoria) in.memoria->tabelleTrovate.insert(firma);
    }
    const QString src = db::SafeName(cat.toLower() + "." + in.tabellaSorgente);
    const QString srcR = db::SafeName(cat.toLower() + "." + righeSrc);
    // every row the run will touch is ours before anything changes; the head and the
    // lines are read after the locks, in the same round trip (a lock refused throws
    // before anything read is used)
    const QString sqlTesta = QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(src);
    // read after the locks: a mark another run set meanwhile is seen
    const QString sqlRighe = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY SQZ").arg(srcR, doveRighe);
    // The source's locks and reads, counted from the first of them: sent alone, or for
    // a new head with its numbering and what its composing reads.
    // (the search path first: the numbering reads by the plain name)
    int percorsoPosto = -1, bloccoTesta = 0, bloccoRighe = 0, lettaTesta = 0, letteRighe = 0, composte = 0;
    const auto sorgente = [&](db::Batch& b, bool prima, bool perComporre) {
      if (prima) {
        percorsoPosto = giaTrovate ? (b.add(sqlPercorso, parametriPercorso), 0) : -1;
        return;
      }
      int n = percorsoPosto + 1;
      BloccaRighe(b, cn, cat, in.tabellaSorgente, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {in.numeroSorgente});
      bloccoTesta = n++;
      BloccaRighe(b, cn, cat, righeSrc, {QStringLiteral("SQZ")}, doveRighe, parametriRighe);
      bloccoRighe = n++;
      b.add(sqlTesta, {in.numeroSorgente});
      lettaTesta = n++;
      b.add(sqlRighe, parametriRighe);
      letteRighe = n++;
      composte = n;
      if (perComporre)
        for (const auto& [testo, p] : in.sottoNumerazione) b.add(testo, p);
    };
    // A new head is numbered in the same round trip, under the table's numbering lock
    // of this transaction: its number is read now, and given back with the rest if the
    // run is refused.
    const bool nuovaTesta = in.destinazioneEsistente == 0 && in.modo != 1;
    long numero = 0;
    std::vector<db::Result> letti;
    if (nuovaTesta) {
      // an order's text NUMERO would sort "9" after "10": the family numbers by its key
      QString table = in.tabellaDestinazione, series;
      // job orders and production quotes are numbered by their key as well
      static const QRegularExpression kCommesse(QStringLiteral("^tb(Com|Prv)[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
      const bool perChiave = NumeraPerDocumento(table) || kCommesse.match(table).hasMatch();
      QString key = perChiave ? QStringLiteral("NUMERO_DOC") : QStringLiteral("NUMERO");
      bool collpes = false;
      QVariant date = in.testa.value("DATA", ditta.DataLav);
      int gap = 0, seriesMode = 0;
      db::ConnectionInfo numerazione;
      numerazione.catalog = catDst;
      numero = NumeroSeguente(ditta, numerazione, table, key, series, collpes, date, gap, seriesMode, &cn,
                              [&](db::Batch& b) { sorgente(b, true, true); }, [&](db::Batch& b) { sorgente(b, false, true); },
                              letti);
    } else {
      db::Batch letture(cn);
      sorgente(letture, true, false);
      sorgente(letture, false, false);
      letti = letture.run();
    }
    // tables found before and gone since: refused (a read of one of them has failed already)
    if (percorsoPosto >= 0 && !letti[size_t(percorsoPosto)].value(0, 1).toBool()) return ignota();
    EsitoBlocco(cn, letti[size_t(bloccoTesta)]);
    EsitoBlocco(cn, letti[size_t(bloccoRighe)]);
    IngressoMovInvv run;
    DocumentoSorgente& f = run.sorgente;
    f.chiamante = in.chiamante;
    f.kind = TipoDiTabella(cat, in.tabellaSorgente);
    f.tabellaRighe = cat.toLower() + QLatin1Char('.') + righeSrc;
    f.didascaliaPezzi = in.didascaliaPezzi;
    f.cliente = in.cliente;
    f.testa = std::make_shared<db::Recordset>();
    f.testa->OpenResult(sqlTesta, {in.numeroSorgente}, std::move(letti[size_t(lettaTesta)]), cn);
    if (f.testa->Eof()) {
      out.movinvv.rifiuto = 60;
      out.movinvv.avvisi = QStringList{DizionMsg(60, ditta)};
      return -1;
    }
    f.testa->MoveFirst();
    f.righe = std::make_shared<db::Recordset>();
    f.righe->OpenResult(sqlRighe, parametriRighe, std::move(letti[size_t(letteRighe)]), cn);
    const int modo = in.modo;
    if ((modo == 2 || modo == 4 || modo == 41) && f.righe->RecordCount() > 0 && f.righe->HasField(QStringLiteral("RUN"))) {
      // A document whose every article line an earlier run fulfilled has nothing
      // left: refused before a head is made (the number read goes back with the rest).
      bool articoli = false, aperta = false;
      for (f.righe->MoveFirst(); !f.righe->Eof(); f.righe->MoveNext()) {
        if (vuoto(f.righe->Value(QStringLiteral("CODICE")))) continue;
        articoli = true;
        if (!vero(f.righe->Value(QStringLiteral("RUN")))) aperta = true;
      }
      f.righe->MoveFirst();
      if (articoli && !aperta) {
        out.movinvv.rifiuto = 9977;
        out.movinvv.avvisi = QStringList{DizionMsg(9977, ditta)};
        return -1;
      }
    }
    db::Recordset testa, righe;
    QString righeDst = QStringLiteral("tbMovv") + ditta.AnnoSfx;
    LavoroGenerazione lavoro{cn, *f.testa, *f.righe, nullptr, nullptr, QString(), true, {}};
    lavoro.nuova = in.destinazioneEsistente == 0;
    for (size_t i = size_t(composte); nuovaTesta && i < letti.size(); ++i) lavoro.lettureNumerate.push_back(std::move(letti[i]));
    // a step of the fulfilment that refuses: everything goes back, its message says why
    const auto rifiutato = [&](int messaggio) {
      out.rifiuto = messaggio;
      out.movinvv.rifiuto = messaggio;
      out.movinvv.avvisi = QStringList{DizionMsg(messaggio, ditta)};
      return -1;
    };
    if (in.destinazioneEsistente != 0 && modo != 1) {
      // an existing target: locked as the source is, then its lines follow the others
      righeDst = righeDstNome;
      const QString dst = db::SafeName(catDst.toLower() + "." + in.tabellaDestinazione);
      const QString dstR = db::SafeName(catDst.toLower() + "." + righeDst);
      BloccaRighe(cn, catDst, in.tabellaDestinazione, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"),
                  {in.destinazioneEsistente});
      testa.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(dst), {in.destinazioneEsistente}, cn);
      if (testa.Eof()) return rifiutato(68);
      testa.MoveFirst();
      righe.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(dstR), {in.destinazioneEsistente}, cn);
      out.numeroDoc = int(in.destinazioneEsistente);
      out.numero = long(num(testa.Value("NUMERO")));
      lavoro.testa = &testa;
      lavoro.righe = &righe;
      lavoro.tabellaRighe = righeDst;
    } else if (modo != 1) {
      // a warehouse movement (mode 1) makes its own head, with no lines under it
      righeDst = righeDstNome;
      const QString dst = db::SafeName(catDst.toLower() + "." + in.tabellaDestinazione);
      const QString dstR = db::SafeName(catDst.toLower() + "." + righeDst);
      // the new head, with the number read with the source
      QStringList names{"NUMERO"}, marks{"$1"};
      QVariantList values{qlonglong(numero)};
      QVariantMap colonne = in.testa;
      if (in.componi) {
        if (const int m = in.componi(lavoro, colonne); m != 0) return rifiutato(m);
      }
      for (auto i = colonne.constBegin(); i != colonne.constEnd(); ++i) {
        if (i.key().compare("NUMERO", Qt::CaseInsensitive) == 0) continue;
        names << db::SafeColumn(i.key());
        values << i.value();
        marks << QLatin1Char('$') + QString::number(values.size());
      }
      out.numero = numero;
      const QString inserimento = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(dst, names.join(", "), marks.join(", "));
      const QString inserisci = inserimento + QStringLiteral(" RETURNING NUMERO_DOC");
      const QString sqlTestaDst = QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(dst);
      const QString sqlRigheDst = QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(dstR);
      bool letta = false;
      if (!names.contains(QStringLiteral("\"numero_doc\""), Qt::CaseInsensitive) && !names.contains(QStringLiteral("NUMERO_DOC"), Qt::CaseInsensitive)) {
        // The new head comes back whole from its insert, with the key its sequence gave;
        // a key the sequence has just given has no lines yet: only their columns are
        // read, in the same round trip. Any doubt reads them by the key.
        db::Batch b(cn);
        const int ins = b.add(inserimento + QStringLiteral(" RETURNING *"), values);
        const int lr = b.add(QStringLiteral("SELECT * FROM %1 WHERE false").arg(dstR));
        std::vector<db::Result> r = b.run();
        db::Result& nuova = r[size_t(ins)];
        const int k = nuova.column(QStringLiteral("NUMERO_DOC"));
        if (nuova.rows() == 1 && k >= 0) {
          out.numeroDoc = nuova.value(0, k).toInt();
          testa.OpenResult(sqlTestaDst, {out.numeroDoc}, std::move(nuova), cn);
          righe.OpenResult(sqlRigheDst, {out.numeroDoc}, std::move(r[size_t(lr)]), cn);
          letta = true;
        } else {
          out.numeroDoc = cn.execute(QStringLiteral("SELECT currval(pg_get_serial_sequence(%1, 'numero_doc'))").arg(db::QuoteLiteral(dst))).value(0, 0).toInt();
        }
      } else {
        out.numeroDoc = cn.execute(inserisci, values).value(0, 0).toInt();
      }
      if (!letta) {
        testa.OpenParams(sqlTestaDst, {out.numeroDoc}, cn);
        righe.OpenParams(sqlRigheDst, {out.numeroDoc}, cn);
      }
      testa.MoveFirst();
      lavoro.testa = &testa;
      lavoro.righe = &righe;
      lavoro.tabellaRighe = righeDst;
    }
    if (in.primaDelMovimento) {
      if (const int m = in.primaDelMovimento(lavoro); m != 0) return rifiutato(m);
    }
    // supplier orders and requests for quotation keep the traceability of their lines
    std::unique_ptr<db::Recordset> tracc;
    const QString kind = in.tabellaDestinazione.mid(5).toUpper();
    if (kind == QLatin1String("OF") || kind == QLatin1String("RC")) {
      tracc = std::make_unique<db::Recordset>();
      tracc->OpenParams(QStringLiteral("SELECT * FROM %1 WHERE false").arg(db::SafeName(catDst.toLower() + ".tbTraccOrd" + kind)), {}, cn);
    }
    run.modo = modo;
    run.tabellaRighe = righeDst;
    run.catalogoRighe = catDst;
    run.tracciabilita = tracc.get();
    run.coefficiente = in.coefficiente;
    run.corrispondenza = in.corrispondenza;
    run.codice = in.codice;
    run.righeNota = in.righeNota;
    run.escluse = in.escluse;
    run.log = log;
    run.risposte = in.risposte;
    run.avanzamento = in.avanzamento;
    run.memoria = in.memoria;
    if (in.alPostoDelMovimento && modo != 1) {
      if (const int m = in.alPostoDelMovimento(lavoro); m != 0) return rifiutato(m);
    } else if (MovInvv(cn, ditta, run, testa, righe, out.movinvv) != 0) {
      if (out.movinvv.errore.presente()) out.errore = out.movinvv.errore;
      return -1;
    }
    if (in.modo == 1) {
      out.numeroDoc = testa.Value("NUMERO_DOC").toInt();
      out.numero = long(num(testa.Value("NUMERO")));
      lavoro.testa = &testa;
      lavoro.righe = &righe;
    }
    if (in.dopoIlMovimento) {
      if (const int m = in.dopoIlMovimento(lavoro); m != 0) return rifiutato(m);
    }
    tx.commit();
    out.avvisi = lavoro.avvisi;
    return 0;
  });
  if (log != 0) {
    Errore chiusura;
    LogFile_Close(log, chiusura);
    if (chiusura.presente()) out.erroreLog = chiusura;
  }
  return esito;
}
