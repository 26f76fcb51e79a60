#include "accounting/engine/MdAutoFatt.h"

#include <QDate>
#include <cctype>
#include <memory>
#include <optional>
#include <QSet>

#include "accounting/engine/MdPNota.h"
#include "accounting/engine/TestaDifferita.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/TipiDocumento.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "platform/sys/Log.h"

using namespace morvo;

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
bool vero(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
QString tabella(const QString& catalogo, const QString& nome) { return db::SafeName(catalogo.toLower() + QLatin1Char('.') + nome); }

// A "ddmmyy" text as a date (two-digit years below 50 are 20yy); invalid otherwise.
QDate dataDi(const QString& t) {
  const QString s = t.trimmed();
  if (s.size() != 6) return {};
  for (const QChar c : s)
    if (!c.isDigit()) return {};
  const int a = s.mid(4, 2).toInt();
  return QDate(a < 50 ? 2000 + a : 1900 + a, s.mid(2, 2).toInt(), s.left(2).toInt());
}
QString dataTrattini(const QString& d) {
  const QString t = d.trimmed();
  if (t.size() != 6) return t;
  return t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4, 2);
}
// A column of the log: a number or amount longer than its width is shown whole.
QString aDestra(const QString& s, int n) { return s.size() >= n ? s : s.rightJustified(n); }
QString importo(const Denaro& d) {
  const QString s = Format(d.comeDouble(), QStringLiteral("#,###.#0"));
  return aDestra(s.startsWith(DecimalSeparator()) ? QStringLiteral("0") + s : s, 10);
}

struct Candidato {
  qlonglong doc = 0;
  long numero = 0;
  QString bis, data, nome;
  long cf = 0, pag = 0;
  QVariant causa;
  Denaro tot, totL, iva;
  bool riepc = false;
  QString plus;
  int causVend = -1;  // -1: the cause is not in the table
};

struct Gruppo {
  QVector<int> indici;  // into the candidates, in their order
};

// The log line's head of a job order handed over (its key) or skipped (its number).
QString rigaLog(const ContestoDitta& ditta, const Candidato& c, bool chiave, bool conLavoro) {
  const Denaro t = conLavoro ? c.tot + c.iva + c.totL : c.tot + c.iva;
  return QStringLiteral(" ") + DizionMsg(chiave ? 947 : 770, ditta) + aDestra(QString::number(chiave ? c.doc : c.numero), 4) + c.bis.trimmed() +
         QLatin1Char(' ') + DizionMsg(942, ditta) + QLatin1Char(' ') + dataTrattini(c.data) + QLatin1Char(' ') +
         c.nome.trimmed().left(13).leftJustified(13) + QLatin1Char(' ') + importo(t) + QStringLiteral("  ");
}

// Why an invoice was not made, in the program's words: a refusal's message, the
// holder of a lock, or a failure (the server's own text goes to the log).
QString motivo(const ContestoDitta& ditta, const MorvoError& e) {
  if (e.nativeError() == NATIVE_LOCK_TIMEOUT) {
    const QStringList h = e.lockHolder();
    return DizionMsg(87, ditta) + (h.size() > 1 ? QStringLiteral(" (") + QStringList(h.mid(1)).join(QStringLiteral(" - ")) + QLatin1Char(')') : QString());
  }
  sys::Log(QStringLiteral("ElabAutoFatt: ") + e.description());
  return DizionMsg(9555, ditta);
}

class Corsa {
 public:
  Corsa(db::Connection& cn, const ContestoDitta& d, const RichiestaAutoFatt& in, EsitoAutoFatt& out)
      : cn_(cn), ditta_(d), in_(in), out_(out) {
    const QString anno = d.AnnoSfx;
    catCom_ = d.nomeCatalogo(Db::Commesse);
    catFat_ = d.nomeCatalogo(Db::Fatture);
    tabCom_ = QStringLiteral("tbCom") + anno;
    tabComm_ = QStringLiteral("tbComm") + anno;
    const QString k = in.accompagnatorie ? QStringLiteral("AC") : QStringLiteral("FV");
    tabFat_ = QStringLiteral("tbMov") + k + anno;
    tabFatR_ = QStringLiteral("tbMovv") + k + anno;
    com_ = tabella(catCom_, tabCom_);
    comm_ = tabella(catCom_, tabComm_);
    fat_ = tabella(catFat_, tabFat_);
    fatR_ = tabella(catFat_, tabFatR_);
    causale_ = in.accompagnatorie ? 8 : 1;
  }

  int esegui();

 private:
  db::Connection& cn_;
  const ContestoDitta& ditta_;
  const RichiestaAutoFatt& in_;
  EsitoAutoFatt& out_;
  QString catCom_, catFat_, tabCom_, tabComm_, tabFat_, tabFatR_, com_, comm_, fat_, fatR_;
  int causale_ = 1;
  QVector<Candidato> cand_;
  QMap<int, QString> log_;  // the log lines by candidate, written in the candidates' order
  Denaro totale_;
  // read once for the run
  QSet<QString> colTesta_;
  QStringList colRighe_;
  QHash<QString, int> colCom_;  // the job-order heads' columns by name, upper case
  QStringList insTestaColonne_;  // the columns of the head statement made last
  QString insTesta_, insRighe_;
  QVariant tipoDoc_;
  QVariantMap ritenuta_;
  QHash<QString, QPair<QVariant, QVariant>> valute_;
  std::optional<Vincoli> vincoli_;
  QString percorso_;
  LetturePNota letture_;  // what the postings read once for the run

  void leggiCandidati();
  void leggiRun();
  QString condizioneRighe(QVariantList& p, int primo) const;
  void fattura(const Gruppo& g);
  struct Lette {
    db::Result teste, righe;
    // with the number when it was taken in the same round trip: the latest suffix,
    // the head's key and the rows' keys (as many as the rows and texts expected)
    long numero = 0;
    std::vector<db::Result> chiavi;
  };
  Lette leggiCommesse(const QVector<qlonglong>& docs);
  Lette leggiNumerando(const QVector<qlonglong>& docs);
  // The invoice table's next number, under its numbering lock of this transaction,
  // with the caller's statements in its round trip (NumeroSeguente).
  long numera(const std::function<void(db::Batch&)>& before, const std::function<void(db::Batch&)>& with,
              std::vector<db::Result>& answers);
  void aggiungiChiavi(db::Batch& b, qlonglong righe);
  void scriviFattura(const QVector<qlonglong>& docs, Lette& lette, long& numero, QString& bis, qlonglong& chiave);
  void logga(int i, const QString& riga) {
    if (in_.monitor) log_.insert(i, riga);
  }
};

void Corsa::leggiCandidati() {
  QVariantList p;
  QString dove;
  if (!in_.dal.trimmed().isEmpty()) {
    p << in_.dal.trimmed() << in_.al.trimmed();
    dove = QStringLiteral("morvo.data_iso(c.DATA, 0) BETWEEN (SELECT morvo.data_iso($1, 0)) AND (SELECT morvo.data_iso($2, 0))");
  } else {
    p << qlonglong(in_.numeroDal) << qlonglong(in_.numeroAl);
    dove = QStringLiteral("c.NUMERO BETWEEN $1 AND $2");
  }
  const db::Result r = cn_.execute(
      QStringLiteral("SELECT c.NUMERO_DOC, c.NUMERO, c.NUMEROBIS, c.DATA, c.CODICE_CF, c.NOMIN_CF, c.CODICE_PAG, c.CODICE_CAUS, "
                     "c.TOTXXX, c.TOTLXXX, c.TOTIVA, k.FATTRIEPC, k.CODICEPLUS, m.CAUSVEND "
                     "FROM %1 c LEFT JOIN %2 k ON k.CODICE = c.CODICE_CF LEFT JOIN %3 m ON m.CODICE_CAUS = c.CODICE_CAUS "
                     "WHERE COALESCE(c.RUNDOC, 0) = 0 AND btrim(COALESCE(c.NOMIN_CF, '')) <> '' AND %4 "
                     "ORDER BY c.CODICE_CF, c.CODICE_PAG, c.NUMERO, c.NUMEROBIS")
          .arg(com_, tabella(ditta_.nomeCatalogo(Db::Clienti), QStringLiteral("tbClienti")),
               tabella(ditta_.nomeCatalogo(Db::Varie), QStringLiteral("tbCausaliMg")), dove),
      p);
  cand_.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) {
    Candidato c;
    c.doc = r.value(i, 0).toLongLong();
    c.numero = long(num(r.value(i, 1)));
    c.bis = r.text(i, 2);
    c.data = r.text(i, 3);
    c.cf = long(num(r.value(i, 4)));
    c.nome = r.text(i, 5);
    c.pag = long(num(r.value(i, 6)));
    c.causa = r.value(i, 7);
    c.tot = Denaro::DaValore(r.value(i, 8));
    c.totL = Denaro::DaValore(r.value(i, 9));
    c.iva = Denaro::DaValore(r.value(i, 10));
    c.riepc = vero(r.value(i, 11));
    c.plus = r.text(i, 12).trimmed();
    c.causVend = r.value(i, 13).isNull() ? -1 : r.value(i, 13).toInt();
    cand_ << c;
  }
}

// What every invoice of the run takes from elsewhere, read once: the columns of the
// tables, TIPODOC of cause 1, the company's withholding settings, the currencies, the
// posting links of the totals.
void Corsa::leggiRun() {
  const auto colonne = [&](const QString& t) {
    const db::Result r = cn_.execute(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(t));
    QStringList c;
    for (int i = 0; i < r.columns(); ++i) c << r.name(i).toUpper();
    return c;
  };
  const QStringList tc = colonne(com_), tf = colonne(fat_), rc = colonne(comm_), rf = colonne(fatR_);
  for (const QString& c : rc)
    if (c != QLatin1String("SQZ") && c != QLatin1String("NUMERO_DOC") && rf.contains(c)) colRighe_ << c;
  colTesta_ = QSet<QString>(tf.begin(), tf.end());
  (void)tc;
  const db::Result t = cn_.execute(QStringLiteral("SELECT TIPODOC FROM %1 WHERE NUMERO = 1").arg(tabella(ditta_.nomeCatalogo(Db::Contab), QStringLiteral("tbCaus"))));
  if (t.rows() > 0 && !t.value(0, 0).isNull()) tipoDoc_ = t.text(0, 0).trimmed();
  const db::Result w = cn_.execute(QStringLiteral("SELECT INTEGRAT, RITACC, RITIMP, ENASARCO, TIPOCAUSRIT FROM %1 ORDER BY SQZ LIMIT 1")
                                       .arg(tabella(ditta_.nomeCatalogo(Db::Anni), QStringLiteral("tbConf"))));
  if (w.rows() > 0)
    for (int i = 0; i < w.columns(); ++i)
      if (!w.value(0, i).isNull()) ritenuta_.insert(w.name(i).toUpper(), w.value(0, i));
  if (ditta_.CnfValutaCorr) {
    const db::Result v = cn_.execute(QStringLiteral("SELECT XXX, EXTRAEURO, DECIMALI FROM %1").arg(tabella(ditta_.nomeCatalogo(Db::Varie), QStringLiteral("tbValute"))));
    for (int i = 0; i < v.rows(); ++i) valute_.insert(v.text(i, 0).trimmed().toUpper(), {v.value(i, 1), v.value(i, 2)});
  }
  vincoli_ = LeggiVincoli(cn_, ditta_);
  QStringList per{db::CheckedCatalog(catFat_), db::CheckedCatalog(catCom_), db::CheckedCatalog(ditta_.nomeCatalogo(Db::Articoli))};
  if (!cn_.DefaultDatabase().trimmed().isEmpty() && !per.contains(db::CheckedCatalog(cn_.DefaultDatabase()))) per << db::CheckedCatalog(cn_.DefaultDatabase());
  per << QStringLiteral("morvo") << QStringLiteral("public");
  percorso_ = per.join(QLatin1Char(','));
}

// The rows a job order gives an invoice (8.109's Data model), the key list as $primo.
QString Corsa::condizioneRighe(QVariantList& p, int primo) const {
  QString c = QStringLiteral("NUMERO_DOC = ANY(CAST($%1 AS integer[])) AND COALESCE(NOFATT, 0) = 0 AND COALESCE(RUN, 0) = 0 AND "
                             "COALESCE(ESCL, 0) = 0 AND QUANTITA > 0 AND QUANTITA1 > 0")
                  .arg(primo);
  if (!in_.dal.trimmed().isEmpty()) {
    p << in_.dal.trimmed() << in_.al.trimmed();
    // the bounds as sub-selects: worked out once a statement, not once a row
    c += QStringLiteral(" AND morvo.data_iso(DATACONS, 0) BETWEEN (SELECT morvo.data_iso($%1, 0)) AND (SELECT morvo.data_iso($%2, 0))").arg(primo + 1).arg(primo + 2);
  }
  return c;
}

// The job orders' heads, in the invoice's order, and their open rows, read in one
// round trip (under the locks taken before).
Corsa::Lette Corsa::leggiCommesse(const QVector<qlonglong>& docs) {
  const QString lista = db::ArrayText(docs);
  db::Batch b(cn_);
  const int it = b.add(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) ORDER BY array_position(CAST($1 AS integer[]), NUMERO_DOC)").arg(com_),
        {lista});
  QVariantList pr{lista};
  const QString dove = condizioneRighe(pr, 1);
  const int ir = b.add(QStringLiteral("SELECT SQZ, NUMERO_DOC FROM %1 WHERE %2 ORDER BY SQZ").arg(comm_, dove), pr);
  std::vector<db::Result> r = b.run();
  Lette l;
  l.teste = std::move(r[size_t(it)]);
  l.righe = std::move(r[size_t(ir)]);
  return l;
}

// The statements of the latest suffix and of the keys of the head and of `righe` rows,
// for the number's batch.
void Corsa::aggiungiChiavi(db::Batch& b, qlonglong righe) {
  b.add(QStringLiteral("SELECT NUMEROBIS FROM %1 ORDER BY NUMERO DESC, NUMEROBIS DESC NULLS LAST LIMIT 1").arg(fat_));
  ChiaviAvanti(b, catFat_ + QLatin1Char('.') + tabFat_, QStringLiteral("NUMERO_DOC"), 1);
  if (righe > 0) ChiaviAvanti(b, catFat_ + QLatin1Char('.') + tabFatR_, QStringLiteral("SQZ"), righe);
}

// The job orders locked and read in the round trip that takes the invoice table's
// numbering lock and reads the latest number, with the latest suffix and the keys: the
// transaction's search path and the locks of the heads and of the rows first, then
// their reads (each statement of a batch runs after the one before, and reads what was
// committed when it starts: the reads see what the holders of the locks committed), the
// rows' keys as many as the open rows counted under their locks and the texts of the
// job orders (should the rows read turn out otherwise, the invoice takes its keys
// again). A lock another workstation holds throws its refusal, naming the holder.
long Corsa::numera(const std::function<void(db::Batch&)>& before, const std::function<void(db::Batch&)>& with,
                   std::vector<db::Result>& answers) {
  QString table = tabFat_, key = QStringLiteral("NUMERO"), series;
  bool collpes = false;
  QVariant date = in_.dataFatture;
  int gap = 0, seriesMode = 0;
  db::ConnectionInfo numerazione;
  numerazione.catalog = catFat_;
  return NumeroSeguente(ditta_, numerazione, table, key, series, collpes, date, gap, seriesMode, &cn_, before, with, answers);
}

Corsa::Lette Corsa::leggiNumerando(const QVector<qlonglong>& docs) {
  const QString lista = db::ArrayText(docs);
  int bt = -1, br = -1, it = -1, ir = -1;
  const qlonglong testi = in_.riferimento && !docs.isEmpty() ? 2 * qlonglong(docs.size()) - 1 : 0;
  Lette l;
  std::vector<db::Result> a;
  l.numero = numera([&](db::Batch& b) { b.add(QStringLiteral("SELECT set_config('search_path', $1, true)"), {percorso_}); },
                    [&](db::Batch& b) {
                      const int base = b.size();
                      bt = BloccaRighe(b, cn_, catCom_, tabCom_, {QStringLiteral("NUMERO_DOC")},
                                       QStringLiteral("NUMERO_DOC = ANY(CAST($1 AS integer[]))"), {lista}) - base;
                      QVariantList p{lista};
                      br = BloccaRighe(b, cn_, catCom_, tabComm_, {QStringLiteral("SQZ")}, condizioneRighe(p, 1), p) - base;
                      it = b.add(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = ANY(CAST($1 AS integer[])) ORDER BY "
                                                "array_position(CAST($1 AS integer[]), NUMERO_DOC)")
                                     .arg(com_),
                                 {lista}) - base;
                      QVariantList pr{lista};
                      ir = b.add(QStringLiteral("SELECT SQZ, NUMERO_DOC FROM %1 WHERE %2 ORDER BY SQZ").arg(comm_, condizioneRighe(pr, 1)), pr) - base;
                      aggiungiChiavi(b, 0);
                      QVariantList pk{testi, lista};
                      ChiaviAvanti(b, catFat_ + QLatin1Char('.') + tabFatR_, QStringLiteral("SQZ"),
                                   QStringLiteral("(SELECT count(*) FROM %1 WHERE %2) + $1").arg(comm_, condizioneRighe(pk, 2)), pk);
                    },
                    a);
  a.erase(a.begin());  // the search path's
  EsitoBlocco(cn_, a[size_t(bt)]);
  EsitoBlocco(cn_, a[size_t(br)]);
  l.teste = std::move(a[size_t(it)]);
  l.righe = std::move(a[size_t(ir)]);
  for (size_t i = size_t(ir) + 1; i < a.size(); ++i) l.chiavi.push_back(std::move(a[i]));
  return l;
}

// One invoice in one transaction on the job orders `docs` (already locked and
// checked open): its number, head, rows, the job orders' marks and closing, totals,
// schedule and registration. Throws on a failure; a refusal throws its message.
void Corsa::scriviFattura(const QVector<qlonglong>& docs, Lette& lette, long& numero, QString& bis, qlonglong& chiave) {
  const QString lista = db::ArrayText(docs);
  const db::Result& h = lette.teste;
  const db::Result& righe = lette.righe;
  // the invoice's rows: per job order the separator and its reference row, then its
  // open rows; their places and the head's key taken with the latest suffix
  struct Voce {
    qlonglong sqz;  // 0: a text row
    QString testo;
  };
  QVector<Voce> voci;
  for (int j = 0; j < h.rows(); ++j) {
    const qlonglong d = h.value(j, h.column(QStringLiteral("NUMERO_DOC"))).toLongLong();
    if (in_.riferimento) {
      if (!voci.isEmpty()) voci << Voce{0, QString()};
      const int kb = h.column(QStringLiteral("NUMEROBIS")), kd = h.column(QStringLiteral("DATA"));
      voci << Voce{0, DizionMsg(1249, ditta_).trimmed() + QLatin1Char(' ') + DizionMsg(947, ditta_) + QString::number(d) +
                          (kb < 0 ? QString() : h.value(j, kb).toString().trimmed()) + QLatin1Char(' ') + DizionMsg(942, ditta_) + QLatin1Char(' ') +
                          dataTrattini(kd < 0 ? QString() : h.value(j, kd).toString())};
    }
    for (int r = 0; r < righe.rows(); ++r)
      if (righe.value(r, 1).toLongLong() == d) voci << Voce{righe.value(r, 0).toLongLong(), QString()};
  }
  // the number with the latest suffix and the keys of the head and rows, in one round
  // trip, unless they came with the job orders as many as the rows
  std::vector<db::Result> k;
  if (lette.chiavi.size() == 3 && qsizetype(lette.chiavi[2].rows()) == voci.size()) {
    numero = lette.numero;
    k = std::move(lette.chiavi);
  } else {
    numero = numera({}, [&](db::Batch& b) { aggiungiChiavi(b, qlonglong(voci.size())); }, k);
  }
  const db::Result& ultimo = k[0];
  chiave = k[1].value(0, 0).toLongLong();
  bis.clear();
  if (ultimo.rows() > 0) {
    bis = ultimo.text(0, 0).trimmed();
    if (!ditta_.CnfNumeroBis.trimmed().isEmpty()) bis = ditta_.CnfNumeroBis.trimmed();
  }
  // the head: the first job order's columns, the charges of them all
  // the heads' columns by name, found once for the run (every run of the statement
  // gives the table's same columns)
  if (colCom_.isEmpty()) {
    colCom_.reserve(h.columns());
    for (int k = 0; k < h.columns(); ++k) colCom_.insert(h.name(k).toUpper(), k);
  }
  const auto colonna = [&](const char* col) { return colCom_.value(QString::fromLatin1(col).toUpper(), -1); };
  const auto v = [&](const char* col, int r = 0) {
    const int k = colonna(col);
    return k < 0 || k >= h.columns() ? QVariant() : h.value(r, k);
  };
  QVariantMap t;
  t.insert(QStringLiteral("NUMERO_DOC"), chiave);
  t.insert(QStringLiteral("NUMERO"), qlonglong(numero));
  t.insert(QStringLiteral("NUMEROBIS"), bis.isEmpty() ? QVariant() : QVariant(bis));
  t.insert(QStringLiteral("DATA"), in_.dataFatture);
  t.insert(QStringLiteral("DATAREG"), in_.dataFatture);
  t.insert(QStringLiteral("TIPO_CAUS"), QStringLiteral("S"));
  t.insert(QStringLiteral("CLFR_CAUS"), QStringLiteral("C"));
  static const char* const copiati[] = {
      "PREZZ_LIST", "CODICE_CF", "NOMIN_CF", "INDIRIZ_CF", "LOCALIT_CF", "PROVINC_CF", "CAP_CF", "PARTIVA_CF", "SEDEAMM", "CODICE_PAG",
      "TIPO", "ALIQCOD", "PERC_IVA", "VAR1", "ABI", "CAB", "BANCAINC", "CODICE_AG", "CODICE_AG1", "VALUTA", "CAMBIO", "NUMDEC", "COLLPES1",
      "ANNOTAZ", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "ULTVEND", "LINGUART", "DEPOSITO", "RICARSCON", "BOLLI", "INCASSO", "RESA",
      "SPEDIZIONE", "PORTO", "TEMPICONS", "GARANZIA", "TRASPMEZZ", "SOGGCONAI", "ESENCONAI", "FORZALIQ", "PCPART", "ESTERO", "GESTPART",
      "CEE", "CODCAUSINT", "CODCAUSRIT", "CODICE_MRC", "GRUPPO_MRC"};
  for (const char* col : copiati) t.insert(QString::fromLatin1(col), v(col));
  if (num(v("SEDEAMM")) != 0)
    for (const char* col : {"CODICE_CF1", "NOMIN_CF1", "INDIRIZ_CF1", "LOCALIT_CF1", "PROVINC_CF1", "CAP_CF1", "PARTIVA_CF1"}) t.insert(QString::fromLatin1(col), v(col));
  // the charges of the summary's job orders add up; the deposit date is the last one's
  for (const char* col : {"VARIE", "SPEDIZ", "IMBALLO", "ACCONTO", "ABBUONO", "CAPARRA", "COLLPES"}) {
    const int k = colonna(col);
    if (k < 0) continue;
    Denaro s;
    bool qualcuno = false;
    for (int r = 0; r < h.rows(); ++r) {
      if (!h.value(r, k).isNull()) qualcuno = true;
      s += Denaro::DaValore(h.value(r, k));
    }
    t.insert(QString::fromLatin1(col), qualcuno || qstrcmp(col, "COLLPES") == 0 ? QVariant(s.testo()) : QVariant());
  }
  t.insert(QStringLiteral("DATACAP"), v("DATACAP", h.rows() - 1));
  // packages, gross and net weight added as AggiornaPesoTara adds a head: the first job
  // order's always, a joined one's only when the invoice keeps its weights automatic
  {
    const bool automatico = num(v("COLLPES1")) != 0;
    double parti[3] = {0, 0, 0};
    bool scritti = false;
    for (int r = 0; r < h.rows(); ++r) {
      if (r > 0 && !automatico) continue;
      const double q[3] = {NumeroPesoTara(v("NUMCOLLI", r)), NumeroPesoTara(v("PESO", r)), NumeroPesoTara(v("TARA", r))};
      if (q[0] == 0 && q[1] == 0 && q[2] == 0) continue;
      scritti = true;
      for (int k = 0; k < 3; ++k)
        if (q[k] > 0) parti[k] += q[k];
    }
    if (scritti) {
      t.insert(QStringLiteral("NUMCOLLI"), parti[0] > 0 ? TestoColli(parti[0]) : QStringLiteral("0"));
      t.insert(QStringLiteral("PESO"), parti[1] > 0 ? TestoPeso(parti[1]) : QStringLiteral("0"));
      t.insert(QStringLiteral("TARA"), parti[2] > 0 ? TestoPeso(parti[2]) : QStringLiteral("0"));
    }
  }
  if (!tipoDoc_.isNull()) t.insert(QStringLiteral("TIPODOC"), tipoDoc_);
  for (auto i = ritenuta_.constBegin(); i != ritenuta_.constEnd(); ++i) t.insert(i.key(), i.value());
  if (ditta_.CnfValutaCorr) {
    const auto va = valute_.constFind(v("VALUTA").toString().trimmed().toUpper());
    if (va != valute_.constEnd()) {
      if (num(va->first) > 0) t.insert(QStringLiteral("CAMBIO"), va->first);
      t.insert(QStringLiteral("NUMDEC"), va->second);
    }
  }
  QStringList nomi;
  QVariantList valori;
  for (auto i = t.constBegin(); i != t.constEnd(); ++i) {
    if (!colTesta_.contains(i.key())) continue;
    nomi << i.key();
    valori << i.value();
  }
  // the statement of the run's heads, made again only when another head sets other columns
  if (nomi != insTestaColonne_) {
    QStringList colonne, segni;
    for (const QString& n : std::as_const(nomi)) {
      colonne << db::SafeColumn(n);
      segni << QStringLiteral("$%1").arg(segni.size() + 1);
    }
    // the head comes back as written: the totals, schedule and posting take it from there
    insTesta_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *").arg(fat_, colonne.join(QStringLiteral(", ")), segni.join(QStringLiteral(", ")));
    insTestaColonne_ = nomi;
  }
  // the head with its rows, marks and closed job orders in one round trip
  db::Batch b(cn_);
  const int iTesta = b.add(insTesta_, valori);
  QVector<qlonglong> sqzRighe, posRighe, posTesti;
  QStringList testi;
  if (!voci.isEmpty()) {
    const db::Result& seq = k[2];
    for (int i = 0; i < voci.size(); ++i) {
      const qlonglong pos = seq.value(i, 0).toLongLong();
      if (voci[i].sqz == 0) {
        posTesti << pos;
        testi << voci[i].testo;
      } else {
        sqzRighe << voci[i].sqz;
        posRighe << pos;
      }
    }
    if (!testi.isEmpty())
      b.add(QStringLiteral("INSERT INTO %1 (SQZ, NUMERO_DOC, DESCRIZION, UNITA_MIS1) SELECT p, $1, d, '' FROM unnest(CAST($2 AS bigint[]), CAST($3 AS text[])) AS v(p, d)")
                .arg(fatR_),
            {chiave, db::ArrayText(posTesti), db::ArrayText(testi)});
    if (!sqzRighe.isEmpty()) {
      if (insRighe_.isEmpty()) {
        QStringList cols, sel;
        for (const QString& col : colRighe_) {
          cols << db::SafeColumn(col);
          sel << QStringLiteral("r.") + db::SafeColumn(col);
        }
        insRighe_ = QStringLiteral("INSERT INTO %1 (SQZ, NUMERO_DOC, %2) SELECT v.p, $1, %3 FROM unnest(CAST($2 AS bigint[]), CAST($3 AS bigint[])) AS v(p, s) "
                                   "JOIN %4 r ON r.SQZ = v.s ORDER BY v.p")
                        .arg(fatR_, cols.join(QStringLiteral(", ")), sel.join(QStringLiteral(", ")), comm_);
      }
      b.add(insRighe_, {chiave, db::ArrayText(posRighe), db::ArrayText(sqzRighe)});
      // the job orders' rows invoiced: nothing left open, the delivered quantity kept
      b.add(QStringLiteral("UPDATE %1 SET QUANTITA = 0, QUANTITA1 = QUANTITA2, RUN = 1 WHERE SQZ = ANY(CAST($1 AS bigint[]))").arg(comm_),
            {db::ArrayText(sqzRighe)});
    }
  }
  // the job orders with nothing left open are fulfilled (EvasOrdTesta's rule, for all at once)
  b.add(QStringLiteral("UPDATE %1 c SET RUNDOC = 1, EVASO = $2 WHERE c.NUMERO_DOC = ANY(CAST($1 AS integer[])) AND NOT EXISTS "
                       "(SELECT 1 FROM %2 r WHERE r.NUMERO_DOC = c.NUMERO_DOC AND r.QUANTITA > 0 AND COALESCE(r.ESCL, 0) = 0)")
            .arg(com_, comm_),
        {lista, in_.testoEvaso});
  // the invoice's rows as written, for the totals and the posting's rebuild (the totals
  // and the schedule leave them as they are)
  const int iRighe = b.add(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(fatR_), {chiave});
  std::vector<db::Result> scritte = b.run();
  db::Recordset righeScritte;
  righeScritte.OpenResult(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(fatR_), {chiave},
                          std::move(scritte[size_t(iRighe)]), cn_);
  // totals from the rows, the schedule and the registration
  db::Recordset testa;
  testa.OpenResult(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(fat_), {chiave}, std::move(scritte[size_t(iTesta)]), cn_);
  testa.MoveFirst();
  std::shared_ptr<TestaDifferita> differita;
  if (!cn_.deferred()) {
    differita = std::make_shared<TestaDifferita>(catFat_.toLower() + QLatin1Char('.') + tabFat_.toLower());
    cn_.setDeferred(differita);
    db::Connection* c = &cn_;
    std::weak_ptr<TestaDifferita> w = differita;
    testa.SetWriteSink([w, c](db::Recordset::Change& ch) {
      const auto d = w.lock();
      // the transaction has ended: the row is written as usual
      if (!d || c->deferred() != d.get()) return false;
      return d->aggiungi(ch);
    });
  }
  Denaro costo, imponibile, iva;
  Errore e;
  // over the rows just read back: no round trip of their own
  const int ct = vincoli_ ? CalcTotMov1(ditta_, *vincoli_, testa, righeScritte, costo, imponibile, iva, testa.Value(QStringLiteral("BOLLI")),
                                        testa.Value(QStringLiteral("INCASSO")), testa.Value(QStringLiteral("VARIE")),
                                        testa.Value(QStringLiteral("SPEDIZ")), testa.Value(QStringLiteral("IMBALLO")), QStringLiteral("10"), e)
                          : CalcTotMov1(cn_, ditta_, testa, righeScritte, costo, imponibile, iva, testa.Value(QStringLiteral("BOLLI")),
                                        testa.Value(QStringLiteral("INCASSO")), testa.Value(QStringLiteral("VARIE")),
                                        testa.Value(QStringLiteral("SPEDIZ")), testa.Value(QStringLiteral("IMBALLO")), QStringLiteral("10"), e);
  if (ct != 0) throw e.errore;
  if (testa.EditMode() != db::adEditNone) testa.Update();
  ChiusuraFatturaEvas f;
  f.causale = causale_;
  f.posta = ditta_.CnfPNota;
  f.nuova = true;
  f.scadenze = true;
  f.codice = QStringLiteral("10");
  f.salta = num(testa.Value(QStringLiteral("CODICE_PAG"))) == 0 || ditta_.CnfNoScPgCl;
  f.righe = fatR_;
  f.chiave = chiave;
  f.righeAperte = &righeScritte;
  f.letture = &letture_;
  QStringList avvisi;
  if (const int m = ChiudiFatturaEvas(cn_, ditta_, testa, f, in_.posta, avvisi); m != 0)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("RunDDT"), DizionMsg(m, ditta_), m);
  out_.avvisi << avvisi;
}

// An invoice of the group: its job orders locked and checked open, then written in
// one transaction; a lock another workstation holds leaves that job order out.
void Corsa::fattura(const Gruppo& g) {
  QVector<int> resto = g.indici;
  QHash<int, QString> fuori;  // candidates left out, and why
  bool singoli = false;       // after a refusal: each job order locked on its own
  const qint64 s0 = cn_.statementsRun(), v0 = cn_.roundTrips();
  long numero = 0;
  QString bis;
  bool fatta = false;
  QString errore;
  for (int tentativo = 0; tentativo < 2 && !fatta && errore.isEmpty(); ++tentativo) {
    try {
      db::Transaction tx(cn_);
      QVector<qlonglong> docs;
      for (int i : resto) docs << cand_[i].doc;
      std::optional<Lette> lette;
      if (!singoli) {
        lette = leggiNumerando(docs);
      } else {
        cn_.execute(QStringLiteral("SELECT set_config('search_path', $1, true)"), {percorso_});
        QVector<int> presi;
        for (int i : resto) {
          try {
            db::Transaction sp(cn_);
            BloccaRighe(cn_, catCom_, tabCom_, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {cand_[i].doc});
            QVariantList p{db::ArrayText(QVector<qlonglong>{cand_[i].doc})};
            BloccaRighe(cn_, catCom_, tabComm_, {QStringLiteral("SQZ")}, condizioneRighe(p, 1), p);
            sp.commit();
            presi << i;
          } catch (const MorvoError& e) {
            if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
            fuori.insert(i, motivo(ditta_, e));
          }
        }
        resto = presi;
        docs.clear();
        for (int i : resto) docs << cand_[i].doc;
      }
      // read under the locks: a job order another run or a fulfilment closed meanwhile is left
      if (docs.isEmpty()) break;
      if (!lette) lette = leggiCommesse(docs);
      QSet<qlonglong> ok;
      {
        const db::Result& te = lette->teste;
        const int kd = te.column(QStringLiteral("NUMERO_DOC")), kr = te.column(QStringLiteral("RUNDOC"));
        for (int r = 0; r < te.rows(); ++r)
          if (kr < 0 || num(te.value(r, kr)) == 0) ok.insert(te.value(r, kd).toLongLong());
      }
      QVector<int> vive;
      for (int i : resto) {
        if (ok.contains(cand_[i].doc)) vive << i;
        else fuori.insert(i, DizionMsg(664, ditta_));
      }
      const bool tutte = vive.size() == resto.size();
      resto = vive;
      if (resto.isEmpty()) break;
      docs.clear();
      for (int i : resto) docs << cand_[i].doc;
      // the heads and rows of the open ones alone
      if (!tutte) lette = leggiCommesse(docs);
      qlonglong chiave = 0;
      scriviFattura(docs, *lette, numero, bis, chiave);
      if (auto* d = dynamic_cast<TestaDifferita*>(cn_.deferred())) d->chiudi();
      tx.commit();
      fatta = true;
    } catch (const MorvoError& e) {
      if (e.nativeError() == NATIVE_LOCK_TIMEOUT && !singoli && resto.size() > 1) {
        singoli = true;
        continue;
      }
      if (e.nativeError() == NATIVE_LOCK_TIMEOUT && resto.size() == 1 && !singoli) {
        fuori.insert(resto[0], motivo(ditta_, e));
        resto.clear();
        break;
      }
      errore = e.source() == QLatin1String("RunDDT") ? e.description() : motivo(ditta_, e);
    }
  }
  // the log, in the candidates' order
  bool prima = true;
  for (int i : g.indici) {
    const Candidato& c = cand_[i];
    if (fuori.contains(i)) {
      ++out_.rifiutate;
      log_.insert(i, rigaLog(ditta_, c, true, true) + DizionMsg(9554, ditta_) + QLatin1Char(' ') + fuori.value(i));
      continue;
    }
    if (!fatta) {
      ++out_.rifiutate;
      log_.insert(i, rigaLog(ditta_, c, true, true) + DizionMsg(9554, ditta_) + QLatin1Char(' ') + errore);
      continue;
    }
    ++out_.commesse;
    totale_ += c.tot + c.totL + c.iva;
    if (in_.monitor)
      logga(i, rigaLog(ditta_, c, true, true) + (prima ? DizionMsg(951, ditta_).trimmed() + QLatin1Char(' ') + QString::number(numero) + bis : QStringLiteral(" ''    ''")));
    prima = false;
  }
  if (fatta) {
    ++out_.fatture;
    out_.istruzioni << cn_.statementsRun() - s0;
    out_.viaggi << cn_.roundTrips() - v0;
  }
}

int Corsa::esegui() {
  leggiCandidati();
  if (cand_.isEmpty()) {
    out_.rifiuto = 145;
    return -1;
  }
  if (!in_.simulazione) leggiRun();
  QSet<QString> elenco;
  for (const QString& s : in_.clienti) elenco.insert(s.trimmed());
  QVector<Gruppo> gruppi;
  bool primo = true;
  long ultimoCf = 0, ultimoPag = 0;
  for (int i = 0; i < cand_.size(); ++i) {
    const Candidato& c = cand_[i];
    if (!elenco.isEmpty() && elenco.contains(QString::number(c.cf)) == in_.escludi) continue;
    if (c.causVend == 0) continue;
    int errore = 0;
    if (c.cf == 0) errore = 338;
    else if (c.pag == 0) errore = 941;
    else if (dataDi(in_.dataFatture) < dataDi(c.data)) errore = 943;
    if (errore != 0) {
      logga(i, rigaLog(ditta_, c, false, false) + DizionMsg(errore, ditta_).trimmed());
      continue;
    }
    const bool unisci = !primo && c.cf == ultimoCf && (in_.riepilogative || c.riepc) && c.pag == ultimoPag;
    if (!in_.codicePlus.trimmed().isEmpty() && !c.plus.isEmpty() && c.plus.compare(in_.codicePlus.trimmed(), Qt::CaseInsensitive) != 0) continue;
    if (unisci && !gruppi.isEmpty()) gruppi.last().indici << i;
    else gruppi << Gruppo{{i}};
    primo = false;
    ultimoCf = c.cf;
    ultimoPag = c.pag;
  }
  if (in_.simulazione) {
    // the numbers that would be given, from the table's highest
    const db::Result u = cn_.execute(QStringLiteral("SELECT NUMERO, NUMEROBIS FROM %1 ORDER BY NUMERO DESC, NUMEROBIS DESC NULLS LAST LIMIT 1").arg(fat_));
    long numero = u.rows() > 0 ? long(num(u.value(0, 0))) : 0;
    QString bis = u.rows() > 0 ? u.text(0, 1).trimmed() : QString();
    if (u.rows() > 0 && !ditta_.CnfNumeroBis.trimmed().isEmpty()) bis = ditta_.CnfNumeroBis.trimmed();
    for (const Gruppo& g : gruppi) {
      ++numero;
      ++out_.fatture;
      bool prima = true;
      for (int i : g.indici) {
        const Candidato& c = cand_[i];
        ++out_.commesse;
        totale_ += c.tot + c.totL + c.iva;
        logga(i, rigaLog(ditta_, c, true, true) + (prima ? DizionMsg(951, ditta_).trimmed() + QLatin1Char(' ') + QString::number(numero) + bis : QStringLiteral(" ''    ''")));
        prima = false;
      }
    }
  } else {
    // every invoice runs the same statements: each parsed and planned once for the run
    db::ReusedStatements reuse(cn_);
    // and planned once indeed: the server would otherwise plan again at each run the
    // statements whose one plan it judges no cheaper than one for the values (those on
    // a list of keys), costing more than running them. The setting goes with the run.
    cn_.execute(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    struct Ripristino {
      db::Connection& cn;
      ~Ripristino() {
        try {
          if (cn.isOpen() && !cn.inTransaction()) cn.execute(QStringLiteral("RESET plan_cache_mode"));
        } catch (const MorvoError&) {
          // a connection lost mid-run takes the setting with it
        }
      }
    } ripristino{cn_};
    for (int k = 0; k < gruppi.size(); ++k) {
      fattura(gruppi[k]);
      if (in_.avanzamento) in_.avanzamento(k + 1, int(gruppi.size()));
    }
  }
  QStringList testo;
  if (!in_.monitor) testo << DizionMsg(1011, ditta_);
  for (const QString& l : std::as_const(log_)) testo << l;
  if (out_.commesse + out_.rifiutate > 0)
    testo << QString(20, QLatin1Char(' ')) + DizionMsg(954, ditta_).left(24).leftJustified(24) + importo(totale_);
  out_.testo = testo.join(QLatin1Char('\n'));
  return 0;
}

}  // namespace

int ControlloAutoFatt(const RichiestaAutoFatt& in) {
  const bool daData = !in.dal.trimmed().isEmpty(), aData = !in.al.trimmed().isEmpty();
  if ((in.numeroDal <= 0 && !daData) || (in.numeroAl <= 0 && !aData) || (in.numeroDal > 0 && in.numeroAl < in.numeroDal)) return 223;
  // a date that is no date is refused as a wrong range
  if ((daData && !dataDi(in.dal).isValid()) || (aData && !dataDi(in.al).isValid())) return 223;
  if (daData && aData && dataDi(in.dal) > dataDi(in.al)) return 223;
  if (daData != aData) return 223;
  if (!dataDi(in.dataFatture).isValid()) return 223;
  return 0;
}

int ElabAutoFatt(db::Connection& cn, const ContestoDitta& ditta, const RichiestaAutoFatt& in, EsitoAutoFatt& out) {
  out = EsitoAutoFatt{};
  if (const int m = ControlloAutoFatt(in); m != 0) {
    out.rifiuto = m;
    return -1;
  }
  if (!in.simulazione && ditta.CnfPNota && !in.posta) {
    out.rifiuto = 9500;
    return -1;
  }
  Sezione sect(QStringLiteral("Sect. ElabAutoFatt()"), out.errore);
  return sect.run([&] {
    Corsa c(cn, ditta, in, out);
    return c.esegui();
  });
}
