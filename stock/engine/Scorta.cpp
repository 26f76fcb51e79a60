#include "stock/engine/Scorta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/engine/MdLock.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace mg {

double TondoServer(double q, int decimali) {
  if (!std::isfinite(q) || q == 0) return q;
  // The fifteen significant digits the server keeps of a double made numeric.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(q));
  QByteArray cifre;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') cifre.append(*p);
  const int esp = std::atoi(p + 1);
  // value = cifre x 10^(esp - 14); kept to `decimali` decimals
  const int taglio = esp - 14 + decimali;
  if (taglio >= 0) return std::strtod(buf, nullptr) * (q < 0 ? -1 : 1);
  const int tenute = int(cifre.size()) + taglio;
  if (tenute < 0) return 0;
  long long n = tenute == 0 ? 0 : cifre.left(tenute).toLongLong();
  if (cifre.at(tenute) >= '5') ++n;
  if (n == 0) return 0;
  const double r = std::strtod((QByteArray::number(n) + "e-" + QByteArray::number(decimali)).constData(), nullptr);
  return q < 0 ? -r : r;
}

std::shared_ptr<db::Recordset> RecordDi(const db::Result& r, int riga, const QVariantMap& cambi) {
  QStringList nomi;
  QVector<unsigned> tipi;
  QVector<QVariant> valori;
  for (int c = 0; c < r.columns(); ++c) {
    nomi.append(r.name(c));
    tipi.append(r.type(c));
    valori.append(r.value(riga, c));
  }
  for (auto it = cambi.cbegin(); it != cambi.cend(); ++it)
    if (const int c = r.column(it.key()); c >= 0) valori[c] = it.value();
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenRows(nomi, tipi, {valori}, QString());
  return rs;
}

namespace {

// A rate stored in a single-precision column reads back as the shortest text of
// that single.
double valutaLetta(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, float(v));
  return std::strtod(QByteArray(buf, int(r.ptr - buf)).constData(), nullptr);
}

QString rtrim(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

// Arrays as the server reads them from text.
QString numeri(const QVector<qlonglong>& v) { return db::ArrayText(v); }
QString doppi(const QVector<double>& v) { return db::ArrayText(v); }
QString testi(const QStringList& v, const QVector<bool>& nulli = {}) { return db::ArrayText(v, nulli); }
QString istanti(const QVector<QDateTime>& v) {
  QStringList t;
  QVector<bool> n;
  for (const QDateTime& d : v) {
    // written as toString(Qt::ISODateWithMs) writes a local time, without its parser
    QString x;
    if (d.isValid()) {
      const QDate g = d.date();
      const QTime o = d.time();
      if (d.timeSpec() == Qt::LocalTime && g.year() >= 1000 && g.year() <= 9999) {
        char b[24];
        std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", g.year(), g.month(), g.day(), o.hour(), o.minute(), o.second(), o.msec());
        x = QString::fromLatin1(b);
      } else {
        x = d.toString(Qt::ISODateWithMs);
      }
    }
    t.append(x);
    n.append(!d.isValid());
  }
  return testi(t, n);
}

// Whether `nome` (lower case, followed by digits or not) is named as a word in `sql`.
bool nomina(const QByteArray& sql, const char* nome) {
  const qsizetype len = qsizetype(std::strlen(nome));
  const auto parola = [](char c) { return std::isalnum(uchar(c)) || c == '_'; };
  for (qsizetype from = sql.indexOf(nome); from >= 0; from = sql.indexOf(nome, from + len)) {
    if (from > 0 && parola(sql.at(from - 1))) continue;
    qsizetype e = from + len;
    while (e < sql.size() && std::isdigit(uchar(sql.at(e)))) ++e;
    if (e < sql.size() && parola(sql.at(e))) continue;
    return true;
  }
  return false;
}

QString chiaveStrati(const Magazzino& m) {
  return db::CheckedTableName(db::CheckedCatalog(m.catalogo) + QStringLiteral(".tbSituaz") + m.suffisso);
}
QString chiaveDettagli(const Magazzino& m) {
  return db::CheckedTableName(db::CheckedCatalog(m.catalogo) + QStringLiteral(".tbSituaz0"));
}

bool stessoTipo(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A text as a JSON string: quotes, backslashes and control characters escaped.
void jsonTesto(QByteArray& o, const QString& s) {
  static const char kCifre[] = "0123456789abcdef";
  o += '"';
  // plain text (codes, names, most descriptions) goes in as it is, in one piece
  const QChar* p = s.constData();
  const qsizetype n = s.size();
  qsizetype i = 0;
  while (i < n) {
    const char16_t u = p[i].unicode();
    if (u >= 0x80 || u < 0x20 || u == '"' || u == '\\') break;
    ++i;
  }
  if (i == n) {
    const qsizetype at = o.size();
    o.resize(at + n);
    char* d = o.data() + at;
    for (qsizetype k = 0; k < n; ++k) d[k] = char(p[k].unicode());
    o += '"';
    return;
  }
  for (const char c : s.toUtf8()) {
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case '\b': o += "\\b"; break;
      case '\f': o += "\\f"; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      case '\t': o += "\\t"; break;
      default:
        if (uchar(c) < 0x20) {
          o += "\\u00";
          o += kCifre[uchar(c) >> 4];
          o += kCifre[uchar(c) & 15];
        } else {
          o += c;
        }
    }
  }
  o += '"';
}

// A number by its shortest digits that read back as it, as JSON and COPY both take
// them (one not finite as `nulla`): true when `x` is a number.
bool numeroTesto(QByteArray& o, const QVariant& x, const char* nulla) {
  char b[32];
  switch (x.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
      const auto r = std::to_chars(b, b + sizeof b, x.toLongLong());
      o.append(b, qsizetype(r.ptr - b));
      return true;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = x.toDouble();
      if (!std::isfinite(d)) {
        o += nulla;
        return true;
      }
      const auto r = std::to_chars(b, b + sizeof b, d);
      o.append(b, qsizetype(r.ptr - b));
      return true;
    }
    default: return false;
  }
}

// A value as JSON, as QJsonValue would hold it: Null, a date as its ISO text, a
// truth value, a whole number, a number (not finite: null), else its text.
void jsonValore(QByteArray& o, const QVariant& x) {
  if (x.isNull() || !x.isValid()) {
    o += "null";
    return;
  }
  switch (x.typeId()) {
    case QMetaType::QDateTime: jsonTesto(o, x.toDateTime().toString(Qt::ISODateWithMs)); return;
    case QMetaType::QDate: jsonTesto(o, x.toDate().toString(Qt::ISODate)); return;
    case QMetaType::Bool: o += x.toBool() ? "true" : "false"; return;
    default:
      if (!numeroTesto(o, x, "null")) jsonTesto(o, x.toString());
  }
}

// A value in COPY's text format, as the JSON above would give it to the server: Null
// (and a number not finite) as \N, numbers by the shortest digits that read back as
// them, dates as their ISO text.
void copiaValore(QByteArray& o, const QVariant& x) {
  if (x.isNull() || !x.isValid()) {
    o += "\\N";
    return;
  }
  switch (x.typeId()) {
    case QMetaType::QDateTime: o += x.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); return;
    case QMetaType::QDate: o += x.toDate().toString(Qt::ISODate).toLatin1(); return;
    case QMetaType::Bool: o += x.toBool() ? "true" : "false"; return;
    default:
      if (!numeroTesto(o, x, "\\N")) db::Connection::CopyField(o, x.toString());
  }
}

// A table as the SQZ numbers taken for it are kept: lower case, unquoted.
QString chiaveSqz(const QString& tabella) { return QString(tabella).remove(QLatin1Char('"')).toLower(); }

// The SQZ numbers of several tables (their names, how many of each) in one statement:
// each sequence found once, not once a number.
const QString kSqlPrenota = QStringLiteral(
    "WITH q AS MATERIALIZED (SELECT o, CAST(pg_get_serial_sequence(t, 'sqz') AS regclass) AS s, n "
    "FROM unnest(CAST($1 AS text[]), CAST($2 AS integer[])) WITH ORDINALITY AS x(t, n, o)) "
    "SELECT q.o, nextval(q.s) FROM q, generate_series(1, q.n) ORDER BY 1, 2");

}  // namespace

Scorta* Scorta::Di(db::Connection& cn) {
  if (!cn.inTransaction()) return nullptr;
  if (auto* s = dynamic_cast<Scorta*>(cn.deferred())) return s;
  // Another kind of kept writes on the connection: the stock is read and written
  // statement by statement.
  if (cn.deferred()) return nullptr;
  auto s = std::shared_ptr<Scorta>(new Scorta(cn));
  s->self_ = s;
  cn.setDeferred(s);
  return s.get();
}

void Scorta::scriviOra() {
  // The connection owns what it keeps back: a write that finds the server gone closes
  // it, and the closing lets go of this stock while its writing is still on the way.
  const std::shared_ptr<Scorta> tenuta = self_.lock();
  db::Deferred::Own own(cn_);
  try {
    flush(cn_);
  } catch (...) {
    // The transaction is to be rolled back: nothing of what was kept is so.
    forget();
    throw;
  }
}

void Scrivi(db::Connection& cn) {
  auto* s = dynamic_cast<Scorta*>(cn.deferred());
  if (s && s->lotti_ == 0) s->scriviOra();
}

Lotto::Lotto(db::Connection& cn) : cn_(cn) {
  if (Scorta* s = Scorta::Di(cn)) {
    ++s->lotti_;
    scorta_ = s->self_.lock();
  }
}

bool Lotto::scritturaFallita() const { return scorta_ && scorta_->scritturaFallita_; }

Lotto::~Lotto() {
  for (db::Recordset* r : righe_) {
    if (r->IsOpen()) r->SetWriteSink(nullptr);
    if (scorta_) {
      auto& t = scorta_->tracciati_;
      t.erase(std::remove_if(t.begin(), t.end(), [r](const auto& x) { return x->righe == r; }), t.end());
    }
  }
  if (scorta_) --scorta_->lotti_;
}

void Lotto::righe(const std::shared_ptr<db::Recordset>& r, int attese) { righe(*r, attese); }

void Lotto::righe(db::Recordset& r, int attese) {
  std::weak_ptr<Scorta> w = scorta_;
  // Only rows written through the Lotto's own connection wait for its end.
  if (w.expired() || r.ConnectionInUse().get() != &cn_) return;
  db::Connection* cn = &cn_;
  r.SetWriteSink([w, cn, attese](db::Recordset::Change& c) {
    const auto s = w.lock();
    // The transaction has ended: the row is written as usual.
    if (!s || cn->deferred() != s.get()) return false;
    s->CambiaRiga(c, attese);
    return true;
  });
  righe_.append(&r);
  auto t = std::make_unique<Scorta::Tracciato>();
  t->righe = &r;
  t->attese = attese;
  scorta_->tracciati_.push_back(std::move(t));
}

Scorta::Tracciato* Scorta::TracciatoDi(db::Connection& cn, const db::Recordset& righe) {
  auto* s = dynamic_cast<Scorta*>(cn.deferred());
  if (!s) return nullptr;
  for (const auto& t : s->tracciati_) {
    if (t->righe != &righe) continue;
    if (!t->letto) {
      t->letto = true;
      t->ok = t->righe->AddedRowTable(t->tabella, t->colonne, t->tipi);
      if (t->ok) {
        t->tabella = db::SafeName(t->tabella);
        t->campoSqz = t->righe->FieldIndex("SQZ");
        if (t->campoSqz < 0 || t->colonne.value(t->campoSqz).compare(QLatin1String("sqz"), Qt::CaseInsensitive) != 0) t->ok = false;
      }
    }
    return t->ok ? t.get() : nullptr;
  }
  return nullptr;
}

const QVector<int>& Scorta::Campi(Tracciato& t, const char* const* nomi, int n) {
  auto it = t.campi.find(nomi);
  if (it == t.campi.end()) {
    QVector<int> c(n);
    for (int i = 0; i < n; ++i) c[i] = t.righe->FieldIndex(QString::fromLatin1(nomi[i]));
    it = t.campi.insert(nomi, c);
  }
  return *it;
}

qlonglong Scorta::AggiungiRiga(Tracciato& t, QVector<QVariant> valori, QVector<bool> dati) {
  // the row's SQZ, as the sink gives an added row one: the last column written
  const qlonglong sqz = prossimoSqz(t.tabella, t.attese);
  const bool sqzDato = dati.value(t.campoSqz);
  if (!sqzDato && t.campoSqz < valori.size()) {
    valori[t.campoSqz] = sqz;
    dati[t.campoSqz] = true;
  }
  t.righe->AddWritten(valori, dati);
  // the table's columns of the fields set (a field of another table stays in the
  // recordset only), in field order and the SQZ last when it was not given, as Update
  // hands them to a sink
  QVector<int> scritti;
  scritti.reserve(valori.size());
  for (int i = 0; i < valori.size(); ++i)
    if (dati[i] && (sqzDato || i != t.campoSqz) && !t.colonne.at(i).isEmpty()) scritti.append(i);
  if (!sqzDato) scritti.append(t.campoSqz);
  auto lista = t.liste.find(scritti);
  if (lista == t.liste.end()) {
    QStringList l;
    l.reserve(scritti.size());
    for (int i : scritti) l.append(t.colonne.at(i));
    lista = t.liste.insert(scritti, l);
  }
  QVariantList v;
  v.reserve(scritti.size());
  for (int i : scritti) v.append(valori.at(i));
  const QString chiave = t.tabella + QLatin1Char('|') + QString::number(sqz);
  indiceRighe_.insert(chiave, int(righe_.size()));
  righe_.append({t.tabella, true, *lista, std::move(v), {QStringLiteral("sqz")}, {sqz}, t.tipi});
  return sqz;
}

void Lotto::prenota(const QString& tabella, int quante) {
  if (scorta_ && cn_.deferred() == scorta_.get()) scorta_->Prenota(tabella, quante);
}

void Lotto::leggi(const Magazzino& m, const QVector<qlonglong>& numeri) {
  if (scorta_ && cn_.deferred() == scorta_.get()) scorta_->Carica(m, numeri);
}

void Lotto::leggiCodici(const Magazzino& m, const QStringList& codici, const QString& colonne) {
  if (!scorta_ || cn_.deferred() != scorta_.get()) return;
  QVector<qlonglong> n = scorta_->NumeriDi(m, codici);
  n.removeAll(0);
  scorta_->Carica(m, n, colonne, true);
}

QVector<qlonglong> Scorta::NumeriDi(const Magazzino& m, const QStringList& codici) {
  Deposito& d = deposito(m);
  QStringList chiesti;
  for (const QString& c : codici) {
    const QString k = c.trimmed().toUpper();
    if (!k.isEmpty() && !d.codici.contains(k) && !chiesti.contains(k)) chiesti.append(k);
  }
  if (!chiesti.isEmpty()) {
    db::Deferred::Own own(cn_);
    db::ReusedStatements reuse(cn_);
    const db::Result r = cn_.execute(QStringLiteral("SELECT DISTINCT ON (a.CODICE) a.CODICE, a.NUMERO FROM %1 a JOIN %2 k ON k.NUMERO = a.NUMERO "
                                                    "WHERE a.CODICE = ANY(CAST($1 AS citext[])) ORDER BY a.CODICE, a.NUMERO")
                                         .arg(m.articoli, m.art),
                                     {db::ArrayText(chiesti)});
    for (const QString& k : chiesti) d.codici.insert(k, 0);
    for (int i = 0; i < r.rows(); ++i) d.codici.insert(r.value(i, 0).toString(), r.value(i, 1).toLongLong());
  }
  QVector<qlonglong> out;
  out.reserve(codici.size());
  for (const QString& c : codici) out.append(d.codici.value(c.trimmed().toUpper(), 0));
  return out;
}

void Lotto::scrivi() {
  if (scorta_ && cn_.deferred() == scorta_.get()) scorta_->scriviOra();
}

Scorta::Deposito& Scorta::deposito(const Magazzino& m) {
  auto it = depositi_.find(m.art);
  if (it == depositi_.end()) {
    it = depositi_.insert(m.art, Deposito{});
    it->m = m;
  }
  return *it;
}

Scorta::Voce& Scorta::articolo(const Magazzino& m, qlonglong numero) {
  Deposito& d = deposito(m);
  auto it = d.articoli.find(numero);
  if (it != d.articoli.end()) return *it;
  Carica(m, {numero});
  return deposito(m).articoli[numero];
}

void Scorta::Carica(const Magazzino& m, QVector<qlonglong> lista, const QString& colonne, bool blocca,
                    const QVector<QPair<QString, QVariantList>>& insieme, std::vector<db::Result>* letture) {
  Deposito& d = deposito(m);
  std::sort(lista.begin(), lista.end());
  lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
  QVector<qlonglong> nuovi;
  for (qlonglong n : lista)
    if (!d.articoli.contains(n)) nuovi.append(n);
  // Counters locked below one already held: the order every engine keeps is broken.
  if (!nuovi.isEmpty() && nuovi.first() < d.ultimo) FuoriOrdine(m.art, d.ultimo, nuovi.first());
  if (nuovi.isEmpty()) {
    if (blocca) BloccaArticoli(cn_, m, lista);
    if (!insieme.isEmpty()) {
      db::Deferred::Own own(cn_);
      db::Batch b(cn_);
      for (const auto& [sql, p] : insieme) b.add(sql, p);
      std::vector<db::Result> r = b.run();
      if (letture) *letture = std::move(r);
    }
    return;
  }
  const QString arr = numeri(nuovi);
  db::Deferred::Own own(cn_);
  // The stock's statements are the same document after document: each parsed and
  // planned once a connection.
  db::ReusedStatements reuse(cn_);
  // Counters first, in article order, then the layers and their detail: the order
  // every posting takes its locks in.
  db::Batch b(cn_);
  b.add(QStringLiteral("SELECT NUMERO, COALESCE(QUANTITA, 0), COALESCE(ORDINATO, 0), COALESCE(IMPEGNATO, 0), COALESCE(QTAPROD, 0) "
                       "FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) ORDER BY NUMERO FOR UPDATE")
            .arg(m.art),
        {arr});
  // The master rows are wide: a caller that needs a few columns reads only those.
  const bool ridotto = !colonne.trimmed().isEmpty();
  b.add(QStringLiteral("SELECT %2 FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[]))")
            .arg(m.articoli, ridotto ? QStringLiteral("NUMERO, ") + colonne : QStringLiteral("*")),
        {arr});
  b.add(QStringLiteral("SELECT SQZ, NUMERO, COALESCE(QUANTITA, 0), COALESCE(ORDINATO, 0), COALESCE(IMPEGNATO, 0), COALESCE(PREZZ_ACQU, 0), "
                       "COALESCE(VALUTA, 1), COALESCE(CODICE_CF, 0), COALESCE(rtrim(VAR), ''), COALESCE(rtrim(VAR1), ''), "
                       "COALESCE(UNITA_MIS1, ''), DATA, morvo.record_free($2, CAST(SQZ AS text)), QUANTITA IS NULL, "
                       "IMPEGNATO IS NULL, PREZZ_ACQU IS NULL FROM %1 WHERE NUMERO = ANY(CAST($1 AS integer[])) "
                       "ORDER BY NUMERO, SQZ FOR UPDATE")
            .arg(m.situaz),
        {arr, chiaveStrati(m)});
  b.add(QStringLiteral("SELECT SQZ1, NUMERO, SQZ, TIPO, RIFORD, DATA, COALESCE(QUANTITA, 0), morvo.record_free($3, CAST(SQZ1 AS text)) "
                       "FROM %1 WHERE RIFMAG = $1 AND SQZ IN (SELECT SQZ FROM %2 WHERE NUMERO = ANY(CAST($2 AS integer[]))) "
                       "ORDER BY SQZ1 FOR UPDATE")
            .arg(m.situaz0, m.situaz),
        {m.suffisso, arr, chiaveDettagli(m)});
  // After the counters, layers and detail, as BloccaArticoli takes them after Carica.
  const int bloccati = blocca ? BloccaRigheAttese(b, cn_, m.catalogo, QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")},
                                                  QStringLiteral("NUMERO = ANY(CAST($1 AS integer[]))"), {db::ArrayText(lista)})
                              : -1;
  // the numbers wanted in advance, in the same round trip
  QStringList prenotate;
  const int prenotazione = prenotati_.isEmpty() ? -1 : b.add(kSqlPrenota, this->prenotazione(QString(), 0, prenotate));
  const int primaLettura = b.size();
  for (const auto& [sql, p] : insieme) b.add(sql, p);
  std::vector<db::Result> r = b.run();
  if (bloccati >= 0) {
    EsitoBloccoAtteso(cn_, r[size_t(bloccati)]);
    for (qlonglong n : lista) SegnaBloccato(m, n);
  }
  if (prenotazione >= 0) pronti(prenotate, r[size_t(prenotazione)]);
  if (letture) {
    letture->clear();
    for (int i = primaLettura; i < int(r.size()); ++i) letture->push_back(std::move(r[size_t(i)]));
  }
  for (qlonglong n : nuovi) d.articoli.insert(n, Voce{});
  d.ultimo = std::max(d.ultimo, nuovi.last());
  const db::Result& k = r[0];
  for (int i = 0; i < k.rows(); ++i) {
    Voce& v = d.articoli[k.value(i, 0).toLongLong()];
    v.contatori = true;
    v.c.trovato = true;
    v.c.QUANTITA = k.value(i, 1).toDouble();
    v.c.ORDINATO = k.value(i, 2).toDouble();
    v.c.IMPEGNATO = k.value(i, 3).toDouble();
    v.c.QTAPROD = k.value(i, 4).toDouble();
  }
  const auto a = std::make_shared<Letti>();
  a->righe = std::make_shared<db::Result>(std::move(r[1]));
  const int colNumero = a->righe->column(QStringLiteral("NUMERO"));
  for (int i = 0; i < a->righe->rows(); ++i) {
    Voce& v = d.articoli[a->righe->value(i, colNumero).toLongLong()];
    v.record.reset();
    v.letto = a;
    v.rigaLetta = i;
    v.ridotto = ridotto;
  }
  const db::Result& s = r[2];
  // the layers' dates, most of them alike: each text made a date once
  QHash<QByteArray, QDateTime> date;
  for (int i = 0; i < s.rows(); ++i) {
    StratoS x;
    Strato& t = x.s;
    t.SQZ = s.value(i, 0).toLongLong();
    t.NUMERO = s.value(i, 1).toLongLong();
    t.QUANTITA = s.value(i, 2).toDouble();
    t.ORDINATO = s.value(i, 3).toDouble();
    t.IMPEGNATO = s.value(i, 4).toDouble();
    t.PREZZ_ACQU = Denaro::DaCella(s, i, 5);
    t.VALUTA = s.value(i, 6).toDouble();
    t.CODICE_CF = s.value(i, 7).toLongLong();
    t.VAR = s.value(i, 8).toString();
    t.VAR1 = s.value(i, 9).toString();
    t.UNITA_MIS1 = s.value(i, 10).toString();
    if (!s.isNull(i, 11)) {
      const QByteArray testo = s.bytes(i, 11).toByteArray();
      auto d = date.constFind(testo);
      if (d == date.constEnd()) d = date.insert(testo, s.value(i, 11).toDateTime());
      t.DATA = *d;
    }
    x.libero = s.value(i, 12).toBool();
    t.nulli = quint8((s.value(i, 13).toBool() ? Strato::kNullaQuantita : 0) | (s.value(i, 14).toBool() ? Strato::kNulloImpegnato : 0) |
                     (s.value(i, 15).toBool() ? Strato::kNulloPrezzo : 0));
    d.articoli[t.NUMERO].strati.append(x);
  }
  const db::Result& e = r[3];
  for (int i = 0; i < e.rows(); ++i) {
    DettS x;
    x.d.sqz1 = e.value(i, 0).toLongLong();
    x.d.numero = e.value(i, 1).toLongLong();
    x.d.sqz = e.value(i, 2).toLongLong();
    x.d.tipo = e.value(i, 3).toString();
    x.d.riford = e.value(i, 4).toLongLong();
    x.d.data = e.value(i, 5).toDateTime();
    x.d.quantita = e.value(i, 6).toDouble();
    x.d.libera = e.value(i, 7).toBool();
    d.dettagli.append(x);
  }
}

void Scorta::leggiRecord(Deposito& d, qlonglong numero) {
  db::Deferred::Own own(cn_);
  const db::Result a = cn_.execute(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = $1").arg(d.m.articoli), {numero});
  if (a.rows() == 0) return;
  // With what this operation changed and has not written yet.
  Voce& v = d.articoli[numero];
  v.record = RecordDi(a, 0, v.cambiArticolo);
  v.letto.reset();
  v.ridotto = false;
}

void Scorta::CambiaArticolo(const Magazzino& m, qlonglong numero, const QVariantMap& colonne) {
  Voce& v = articolo(m, numero);
  for (auto it = colonne.cbegin(); it != colonne.cend(); ++it) v.cambiArticolo.insert(it.key().toLower(), it.value());
  // a row read and not yet made a record becomes one as it was read, then takes the change
  inRecord(v);
  if (!v.record) return;
  // The record read here (kept on the client) takes the change as the row will.
  v.record->MoveFirst();
  for (auto it = colonne.cbegin(); it != colonne.cend(); ++it)
    if (v.record->HasField(it.key())) v.record->SetValue(it.key(), it.value());
  v.record->Update();
}

void CambiaArticolo(db::Connection& cn, const Magazzino& m, qlonglong numero, const QVariantMap& colonne) {
  if (colonne.isEmpty()) return;
  if (Scorta* s = Scorta::Di(cn)) {
    s->CambiaArticolo(m, numero, colonne);
    return;
  }
  QStringList sets;
  QVariantList p{numero};
  for (auto it = colonne.cbegin(); it != colonne.cend(); ++it) {
    p.append(it.value());
    sets.append(QStringLiteral("%1 = $%2").arg(db::SafeColumn(it.key().toLower())).arg(p.size()));
  }
  cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO = $1").arg(m.articoli, sets.join(QStringLiteral(", "))), p);
}

Contatori Scorta::ContatoriDi(const Magazzino& m, qlonglong numero) {
  const Voce& v = articolo(m, numero);
  return v.contatori ? v.c : Contatori{};
}

void Scorta::Cambia(const Magazzino& m, qlonglong numero, const Variazione& x) {
  Voce& v = articolo(m, numero);
  if (!v.contatori) return;
  const int dec = deposito(m).m.decimali;
  const auto somma = [&](double& c, double d, quint8 bit) {
    if (d == 0) return;
    c = TondoServer(c + d, dec);
    v.cambiati |= bit;
  };
  somma(v.c.QUANTITA, x.QUANTITA, 1);
  somma(v.c.ORDINATO, x.ORDINATO, 2);
  somma(v.c.IMPEGNATO, x.IMPEGNATO, 4);
  somma(v.c.QTAPROD, x.QTAPROD, 8);
  if (!x.carico.isEmpty()) {
    v.carico = x.carico;
    v.cambiati |= 16;
  }
  if (!x.scarico.isEmpty()) {
    v.scarico = x.scarico;
    v.cambiati |= 32;
  }
}

void Scorta::inRecord(Voce& v) {
  if (!v.letto) return;
  // the row's values read from the rows as they are asked for, by the names found once
  v.record = std::make_shared<db::Recordset>();
  v.record->OpenRowOf(v.letto->righe, v.rigaLetta, v.letto->primo.get());
  if (!v.letto->primo) v.letto->primo = v.record;
  v.letto.reset();
}

std::shared_ptr<db::Recordset> Scorta::Articolo(const Magazzino& m, qlonglong numero, bool bastaRidotto) {
  if (recordVecchi_ && lotti_ == 0) {
    // Master rows changed by a statement from elsewhere: read again when asked.
    for (Deposito& d : depositi_)
      for (Voce& v : d.articoli) {
        v.record.reset();
        v.letto.reset();
      }
    recordVecchi_ = false;
  }
  Voce& v = articolo(m, numero);
  if (!v.contatori) return nullptr;
  // Each line takes the article as it stands when it is posted (another workstation
  // may have changed it since the last line); the lines of a Lotto take it as the
  // document read it.
  if ((!v.record && !v.letto) || (v.ridotto && !bastaRidotto) || (v.recordDato && lotti_ == 0)) leggiRecord(deposito(m), numero);
  else inRecord(v);
  Voce& w = deposito(m).articoli[numero];
  w.recordDato = true;
  return w.record;
}

QVector<Strato> Scorta::StratiDi(const Magazzino& m, qlonglong numero, const FiltroStrati& filtro) {
  Voce& v = articolo(m, numero);
  QVector<Strato> out;
  for (StratoS& x : v.strati) {
    if (!filtro.ammette(x.s)) continue;
    if (!x.libero) {
      // A layer whose record lock was taken: a window holding it stops the
      // operation, naming the holder; another operation is waited for.
      db::Deferred::Own own(cn_);
      BloccaRigheAttese(cn_, m.catalogo, QStringLiteral("tbSituaz") + m.suffisso, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"),
                        {x.s.SQZ});
      x.libero = true;
    }
    out.append(x.s);
  }
  return out;
}

void Scorta::SalvaStrato(const Magazzino& m, const Strato& s) {
  Voce& v = articolo(m, s.NUMERO);
  for (StratoS& x : v.strati) {
    if (x.s.SQZ != s.SQZ) continue;
    x.s = s;
    // As the layer would read back.
    x.s.VAR = rtrim(s.VAR);
    x.s.VAR1 = rtrim(s.VAR1);
    x.s.VALUTA = valutaLetta(s.VALUTA);
    x.s.nulli = 0;
    x.cambiato = true;
    return;
  }
}

Strato Scorta::AggiungiStrato(const Magazzino& m, Strato s) {
  articolo(m, s.NUMERO);
  bool nuovo = false;
  if (lotti_ > 0) {
    // Kept with the rest; its SQZ taken now, in the order layers are made.
    s.SQZ = prossimoSqz(m.situaz, 64);
    nuovo = true;
  } else {
    db::Deferred::Own own(cn_);
    const db::Result r = cn_.execute(
      QStringLiteral("INSERT INTO %1 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, VAR1, "
                     "UNITA_MIS1, DATA) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING SQZ")
          .arg(m.situaz),
      {s.NUMERO, s.QUANTITA, s.ORDINATO, s.IMPEGNATO, s.PREZZ_ACQU.perServer(), float(s.VALUTA), s.CODICE_CF, s.VAR.trimmed(), s.VAR1.trimmed(),
       s.UNITA_MIS1, s.DATA.isValid() ? QVariant(s.DATA) : QVariant()});
    s.SQZ = r.value(0, 0).toLongLong();
  }
  s.VAR = rtrim(s.VAR.trimmed());
  s.VAR1 = rtrim(s.VAR1.trimmed());
  s.VALUTA = valutaLetta(s.VALUTA);
  s.nulli = 0;
  Voce& w = deposito(m).articoli[s.NUMERO];
  StratoS x;
  x.s = s;
  x.nuovo = nuovo;
  const auto at = std::upper_bound(w.strati.begin(), w.strati.end(), s.SQZ, [](qlonglong q, const StratoS& y) { return q < y.s.SQZ; });
  w.strati.insert(at, x);
  return s;
}

void Scorta::liberaDettaglio(Deposito& d, DettS& r) {
  if (r.d.libera || r.d.sqz1 > kNuova) return;
  db::Deferred::Own own(cn_);
  BloccaRigheAttese(cn_, d.m.catalogo, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")}, QStringLiteral("SQZ1 = $1"), {r.d.sqz1});
  r.d.libera = true;
}

void Scorta::EliminaStrato(const Magazzino& m, qlonglong numero, qlonglong sqz) {
  Voce& v = articolo(m, numero);
  Deposito& d = deposito(m);
  // The layer goes with its detail rows: those another workstation holds first.
  for (DettS& r : d.dettagli)
    if (!r.tolta && r.d.sqz == sqz) liberaDettaglio(d, r);
  for (int i = int(d.dettagli.size()) - 1; i >= 0; --i) {
    DettS& r = d.dettagli[i];
    if (r.tolta || r.d.sqz != sqz) continue;
    if (r.d.sqz1 > kNuova)
      d.dettagli.remove(i);
    else
      r.tolta = true;
  }
  for (int i = 0; i < v.strati.size(); ++i)
    if (v.strati[i].s.SQZ == sqz) {
      v.strati.remove(i);
      break;
    }
  d.stratiTolti.append(sqz);
}

void Scorta::CambiaDettaglio(const Magazzino& m, qlonglong numero, qlonglong sqz, const QString& tipo, qlonglong riford,
                             const QDateTime& dataNuova, double quantita, bool sempre) {
  Voce& v = articolo(m, numero);
  Deposito& d = deposito(m);
  bool trovata = false;
  for (int i = int(d.dettagli.size()) - 1; i >= 0; --i) {
    DettS& r = d.dettagli[i];
    if (r.tolta || r.d.sqz != sqz || r.d.riford != riford || !stessoTipo(r.d.tipo, tipo)) continue;
    trovata = true;
    liberaDettaglio(d, r);
    r.d.quantita = TondoServer(r.d.quantita + quantita, d.m.decimali);
    r.cambiata = true;
    if (r.d.quantita == 0) {
      if (r.d.sqz1 > kNuova)
        d.dettagli.remove(i);
      else
        r.tolta = true;
    }
  }
  if (trovata || !(quantita > 0 || sempre)) return;
  (void)v;
  DettS r;
  r.d.sqz1 = kNuova + (++nuove_);
  r.d.numero = numero;
  r.d.sqz = sqz;
  r.d.tipo = tipo;
  r.d.riford = riford;
  r.d.data = dataNuova;
  r.d.quantita = quantita;
  r.cambiata = true;
  d.dettagli.append(r);
}

QVector<Scorta::Dett> Scorta::Dettagli(const Magazzino& m, qlonglong numero, const QString& tipo, qlonglong riford) {
  articolo(m, numero);
  const Deposito& d = deposito(m);
  QVector<Dett> out;
  for (const DettS& r : d.dettagli) {
    if (r.tolta || r.d.numero != numero || !stessoTipo(r.d.tipo, tipo)) continue;
    if (riford > 0 && r.d.riford != riford) continue;
    out.append(r.d);
  }
  std::sort(out.begin(), out.end(), [](const Dett& a, const Dett& b) { return a.sqz1 < b.sqz1; });
  return out;
}

bool Scorta::Conosce(const Magazzino& m, qlonglong numero, qlonglong sqz) {
  const Voce& v = articolo(m, numero);
  for (const StratoS& x : v.strati)
    if (x.s.SQZ == sqz) return true;
  return false;
}

void Scorta::Prenota(const QString& tabella, int quante) {
  // only kept rows take their numbers in advance
  if (lotti_ == 0) return;
  const QString k = chiaveSqz(tabella);
  if (quante <= 0 || k.isEmpty() || !sqzPronti_.value(k).isEmpty()) return;
  if (avanzati_) {
    // an earlier document's numbers first: enough of them take no statement
    QVector<qlonglong>& a = (*avanzati_)[k];
    if (a.size() >= quante) {
      QVector<qlonglong>& pronti = sqzPronti_[k];
      for (qsizetype i = a.size() - 1; i >= 0; --i) pronti.append(a[i]);  // taken from the end, the smallest first
      a.clear();
      return;
    }
    quante = std::max(quante, scortaSqz_);
  }
  auto& p = prenotati_[k];
  p = {tabella, std::max(p.second, quante)};
}

void Scorta::UsaAvanzi(QHash<QString, QVector<qlonglong>>* avanzati, int scorta) {
  avanzati_ = avanzati;
  scortaSqz_ = scorta;
}

void Scorta::Avanzi() {
  if (!avanzati_) return;
  for (auto it = sqzPronti_.begin(); it != sqzPronti_.end(); ++it) {
    if (it->isEmpty()) continue;
    QVector<qlonglong>& a = (*avanzati_)[it.key()];
    a += *it;
    std::sort(a.begin(), a.end());  // ascending, as Prenota takes them
    it->clear();
  }
}

QVariantList Scorta::prenotazione(const QString& tabella, int attese, QStringList& tabelle) {
  QVector<qlonglong> quante;
  tabelle.clear();
  if (!tabella.isEmpty()) {
    const auto p = prenotati_.take(chiaveSqz(tabella));
    tabelle.append(tabella);
    quante.append(std::max(attese, p.second));
  }
  for (auto it = prenotati_.cbegin(); it != prenotati_.cend(); ++it)
    if (sqzPronti_.value(it.key()).isEmpty()) {
      tabelle.append(it->first);
      quante.append(it->second);
    }
  prenotati_.clear();
  return {db::ArrayText(tabelle), numeri(quante)};
}

void Scorta::pronti(const QStringList& tabelle, const db::Result& r) {
  // ascending within each table: taken from the end, the smallest first
  QHash<QString, QVector<qlonglong>> dati;
  for (int i = 0; i < r.rows(); ++i) {
    const int t = r.value(i, 0).toInt() - 1;
    if (t >= 0 && t < tabelle.size()) dati[chiaveSqz(tabelle[t])].append(r.value(i, 1).toLongLong());
  }
  for (auto it = dati.begin(); it != dati.end(); ++it) {
    QVector<qlonglong>& pronti = sqzPronti_[it.key()];
    std::sort(it->begin(), it->end(), std::greater<qlonglong>());
    pronti = *it + pronti;
  }
}

qlonglong Scorta::prossimoSqz(const QString& tabella, int attese) {
  const QString k = chiaveSqz(tabella);
  if (sqzPronti_.value(k).isEmpty()) {
    db::Deferred::Own own(cn_);
    db::ReusedStatements reuse(cn_);
    QStringList tabelle;
    const QVariantList p = prenotazione(tabella, std::max({attese, 16, scortaSqz_}), tabelle);
    pronti(tabelle, cn_.execute(kSqlPrenota, p));
  }
  return sqzPronti_[k].takeLast();
}

void Scorta::CambiaRiga(db::Recordset::Change& c, int attese) {
  const QString t = db::SafeName(c.table);
  if (c.added && !c.columns.contains(QStringLiteral("sqz"), Qt::CaseInsensitive)) {
    c.columns.append(QStringLiteral("sqz"));
    c.values.append(prossimoSqz(c.table, attese));
  }
  QStringList chiavi = c.keyColumns;
  QVariantList valoriChiave = c.keyValues;
  if (c.added) {
    const qsizetype k = c.columns.indexOf(QStringLiteral("sqz"), 0);
    chiavi = {QStringLiteral("sqz")};
    valoriChiave = {k >= 0 ? c.values.value(k) : QVariant()};
  }
  QStringList testo{t};
  for (const QVariant& v : valoriChiave) testo.append(v.toString());
  const QString chiave = testo.join(QLatin1Char('|'));
  // A row already kept takes the change: a row added and then changed is written once.
  if (const auto it = indiceRighe_.constFind(chiave); it != indiceRighe_.constEnd() && !c.added) {
    Riga& r = righe_[*it];
    for (int i = 0; i < c.columns.size(); ++i) {
      const qsizetype j = r.colonne.indexOf(c.columns[i]);
      if (j >= 0) {
        r.valori[j] = c.values.value(i);
      } else {
        r.colonne.append(c.columns[i]);
        r.valori.append(c.values.value(i));
      }
    }
    return;
  }
  indiceRighe_.insert(chiave, int(righe_.size()));
  righe_.append({t, c.added, c.columns, c.values, chiavi, valoriChiave, c.types});
}

void Scorta::CediRiduzione(const Magazzino& m, qlonglong numero, const QString& tipo, qlonglong riford, double quantita) {
  deposito(m).cessioni.append({numero, riford, tipo, quantita});
}

db::Deferred::Touch Scorta::touches(const QByteArray& sql) const {
  if (depositi_.isEmpty() && righe_.isEmpty()) return Touch::No;
  const QByteArray word = db::FirstWord(sql);
  const bool legge = word == "SELECT" || word == "VALUES" || word == "SHOW" || word == "TABLE";
  if (!legge) {
    // A change of the stock's tables from elsewhere: what was read of them is read again.
    const QByteArray low = sql.toLower();
    bool cambia = nomina(low, "tbart") || nomina(low, "tbsituaz");
    if (nomina(low, "tbarticoli")) {
      recordVecchi_ = true;
      for (const Deposito& d : depositi_)
        for (const Voce& v : d.articoli)
          if (!v.cambiArticolo.isEmpty()) cambia = true;
    }
    if (cambia) return Touch::Changes;
  }
  // Whatever a statement names, what is kept back reaches the server before it: a
  // view, a function or a table of the run reads the stock under a name of its own.
  return pending() ? Touch::Reads : Touch::No;
}

void Scorta::flush(db::Connection& cn) { scrivi(cn, nullptr, {}, nullptr); }

bool Scorta::pending() const {
  if (!righe_.isEmpty()) return true;
  for (const Deposito& d : depositi_) {
    if (!d.stratiTolti.isEmpty() || !d.cessioni.isEmpty()) return true;
    for (const DettS& x : d.dettagli)
      if (x.cambiata || x.tolta || x.d.sqz1 > kNuova) return true;
    for (const Voce& v : d.articoli) {
      if (v.cambiati != 0 || !v.cambiArticolo.isEmpty()) return true;
      for (const StratoS& x : v.strati)
        if (x.cambiato || x.nuovo) return true;
    }
  }
  return false;
}

db::Result Scorta::LeggiScritto(const QString& sql, const QVariantList& parametri) {
  // Kept alive through a writing that closes the connection (scriviOra).
  const std::shared_ptr<Scorta> tenuta = self_.lock();
  db::Deferred::Own own(cn_);
  db::Result letto;
  try {
    scrivi(cn_, &sql, parametri, &letto);
  } catch (...) {
    forget();
    throw;
  }
  return letto;
}

void Scorta::scrivi(db::Connection& cn, const QString* sql, const QVariantList& parametri, db::Result* letto) {
  db::ReusedStatements reuse(cn);
  db::Batch b(cn);
  struct Nuove {
    Deposito* d;
    int indice;
  };
  QVector<Nuove> inserite;
  // The COPY of each table and set of columns of the added document rows, and its rows.
  QVector<QPair<QString, QByteArray>> copie;
  // The document rows first: those added, then those changed, one statement per
  // table and set of columns.
  // The rows as JSON text, written straight (a document's lines carry many columns):
  // the values as QJsonDocument would write them; a key column set as well keeps the
  // key's value.
  // A column's key as JSON writes it ("name":), made once a thread: every row names it.
  const auto chiaveJson = [](const QString& nome) -> const QByteArray& {
    thread_local QHash<QString, QByteArray> chiavi;
    auto k = chiavi.constFind(nome);
    if (k == chiavi.constEnd()) {
      QByteArray t;
      jsonTesto(t, nome.toLower());
      t += ':';
      if (chiavi.size() >= 4096) chiavi.clear();
      k = chiavi.insert(nome, t);
    }
    return *k;
  };
  // `pronte`, when given, the keys of `colonne` already written (a group's rows share
  // their columns): the row only adds its values.
  const auto json = [&](const QStringList& colonne, const QVariantList& v, const QStringList& chiavi, const QVariantList& vk,
                        QByteArray& o, const QVector<QByteArray>* pronte) {
    o += '{';
    bool primo = true;
    const auto una = [&](const QByteArray& chiave, const QVariant& x) {
      if (!primo) o += ',';
      primo = false;
      o += chiave;
      jsonValore(o, x);
    };
    for (int i = 0; i < colonne.size(); ++i)
      if (chiavi.isEmpty() || !chiavi.contains(colonne[i], Qt::CaseInsensitive))
        una(pronte ? pronte->at(i) : chiaveJson(colonne[i]), i < v.size() ? v.at(i) : QVariant());
    for (int i = 0; i < chiavi.size(); ++i) una(chiaveJson(chiavi[i]), vk.value(i));
    o += '}';
  };
  // Changed rows of one table and key with different columns go in one statement
  // when that is exact: a column some of them leave out keeps its value in those
  // (the JSON gives it Null there, taken as "unchanged"), which holds while none of
  // the rows sets that column to Null.
  struct Unione {
    QStringList colonne;  // in the order met
    QHash<QString, int> presenti;  // lower case: how many rows give it
    QSet<QString> nulle;  // lower case: a row gives it Null
    int righe = 0;
    bool unibile = true;
  };
  QHash<QString, Unione> unioni;  // table and keys
  for (const Riga& r : righe_) {
    if (r.nuova) continue;
    Unione& u = unioni[r.tabella + QLatin1Char('|') + r.chiavi.join(QLatin1Char(','))];
    ++u.righe;
    for (int i = 0; i < r.colonne.size(); ++i) {
      const QString c = r.colonne[i].toLower();
      if (!u.presenti.contains(c)) u.colonne.append(r.colonne[i]);
      ++u.presenti[c];
      if (i < r.valori.size() && (r.valori[i].isNull() || !r.valori[i].isValid())) u.nulle.insert(c);
    }
  }
  for (Unione& u : unioni)
    for (auto it = u.presenti.constBegin(); it != u.presenti.constEnd() && u.unibile; ++it)
      if (it.value() < u.righe && u.nulle.contains(it.key())) u.unibile = false;
  for (const bool nuove : {true, false}) {
    struct Gruppo {
      QString chiave;
      QByteArray righe;
      QVector<qlonglong> numeri;  // a single whole-number key: its values
      bool interi = true;
      const Unione* unione = nullptr;  // changed rows of several column sets
      QVector<QByteArray> chiaviJson;  // rows of one set of columns: their keys, written once
    };
    QVector<Gruppo> gruppi;  // table and columns, the rows
    QHash<QString, int> indice;
    QHash<QString, const Riga*> esempio;
    // the group of added rows that share one list of columns (rows built by field
    // number: AggiungiRiga), found by the list's place without hashing its names again
    QHash<const QString*, int> perLista;
    for (const Riga& r : righe_) {
      if (r.nuova != nuove) continue;
      if (nuove && !r.colonne.isEmpty()) {
        const auto p = perLista.constFind(r.colonne.constData());
        if (p != perLista.constEnd() && esempio.value(gruppi[*p].chiave)->tabella == r.tabella) {
          Gruppo& x = gruppi[*p];
          for (int i = 0; i < r.colonne.size(); ++i) {
            if (i > 0) x.righe += '\t';
            copiaValore(x.righe, i < r.valori.size() ? r.valori.at(i) : QVariant());
          }
          x.righe += '\n';
          continue;
        }
      }
      const QString tk = r.tabella + QLatin1Char('|') + r.chiavi.join(QLatin1Char(','));
      const auto u = nuove ? unioni.constEnd() : unioni.constFind(tk);
      const bool unita = u != unioni.constEnd() && u->unibile;
      // rows of the same columns by the hash of their list (no text of the list made
      // for each row); a list met with the same hash and other columns gets a key of its own
      QString g = unita ? QStringLiteral("*|") + tk : tk + QLatin1Char('|') + QString::number(qHash(r.colonne));
      if (!unita)
        for (int n = 1;; ++n) {
          const auto e = esempio.constFind(g);
          if (e == esempio.constEnd() || (*e)->colonne == r.colonne) break;
          g = tk + QLatin1Char('|') + QString::number(qHash(r.colonne)) + QLatin1Char('#') + QString::number(n);
        }
      auto it = indice.find(g);
      if (it == indice.end()) {
        it = indice.insert(g, int(gruppi.size()));
        gruppi.append({g, {}, {}, true, unita ? &*u : nullptr});
        esempio.insert(g, &r);
      }
      Gruppo& x = gruppi[*it];
      if (nuove && !r.colonne.isEmpty()) perLista.insert(r.colonne.constData(), *it);
      if (nuove) {
        // an added row as a line of the table's COPY: its values in the group's columns
        for (int i = 0; i < r.colonne.size(); ++i) {
          if (i > 0) x.righe += '\t';
          copiaValore(x.righe, i < r.valori.size() ? r.valori.at(i) : QVariant());
        }
        x.righe += '\n';
        continue;
      }
      if (!x.unione && x.chiaviJson.isEmpty())
        for (const QString& c : r.colonne) x.chiaviJson.append(chiaveJson(c));
      x.righe += x.righe.isEmpty() ? '[' : ',';
      json(r.colonne, r.valori, nuove ? QStringList() : r.chiavi, nuove ? QVariantList() : r.valoriChiave, x.righe,
           x.unione ? nullptr : &x.chiaviJson);
      if (!nuove) {
        bool intero = false;
        const qlonglong k = r.valoriChiave.size() == 1 ? r.valoriChiave.first().toLongLong(&intero) : 0;
        if (intero && r.valoriChiave.first().toString() == QString::number(k)) x.numeri.append(k);
        else x.interi = false;
      }
    }
    for (const Gruppo& x : gruppi) {
      const Riga& r = *esempio.value(x.chiave);
      if (nuove) {
        // The added rows go straight into their table (its SQZ given, no key to read
        // back, no trigger on the document rows): the server reads them as it reads a
        // file, with no value of the whole row type to take apart.
        QStringList cols;
        for (const QString& c : r.colonne) cols.append(db::SafeColumn(c.toLower()));
        copie.append({QStringLiteral("COPY %1 (%2) FROM STDIN").arg(r.tabella, cols.join(QStringLiteral(", "))), x.righe});
        continue;
      }
      const QString dati = QString::fromUtf8(x.righe + ']');
      const bool perChiavi = !nuove && x.interi && r.chiavi.size() == 1;
      // The statement of a group's shape (its table, columns, keys, which columns some
      // rows leave out) is the same document after document: made once a thread.
      QString forma = (nuove ? QStringLiteral("I|") : perChiavi ? QStringLiteral("K|") : QStringLiteral("U|")) + x.chiave;
      if (x.unione) {
        forma += QLatin1Char('|');
        for (const QString& c : x.unione->colonne)
          forma += c + (x.unione->presenti.value(c.toLower()) < x.unione->righe ? QLatin1Char('?') : QLatin1Char(','));
      }
      struct Testo {
        QHash<QString, QString> tipi;  // the types it was made with (a table made anew has its own)
        QStringList colonne, chiavi;   // the shape's own, not only its hash
        QString sql;
      };
      thread_local QHash<QString, Testo> testi;
      const QStringList& colonne = x.unione ? x.unione->colonne : r.colonne;
      auto ft = testi.constFind(forma);
      if (ft == testi.constEnd() || ft->tipi != r.tipi || ft->colonne != colonne || ft->chiavi != r.chiavi) {
        QStringList cols, sets, dove;
        for (const QString& c : x.unione ? x.unione->colonne : r.colonne) {
          const QString n = db::SafeColumn(c.toLower());
          cols.append(n);
          // a column some rows leave out: those keep their own value
          sets.append(x.unione && x.unione->presenti.value(c.toLower()) < x.unione->righe ? QStringLiteral("%1 = COALESCE(v.%1, t.%1)").arg(n)
                                                                                           : QStringLiteral("%1 = v.%1").arg(n));
        }
        for (const QString& c : r.chiavi) dove.append(QStringLiteral("t.%1 = v.%1").arg(db::SafeColumn(c.toLower())));
        // The rows read as the columns given, each as its own type, when the table's
        // types are known: the server then makes no record of every column of the
        // table for each row (lines carry some 200).
        QString righe = QStringLiteral("json_populate_recordset(NULL::%1, $1) v").arg(r.tabella);
        QStringList definite;
        bool tutte = !r.tipi.isEmpty();
        for (const QStringList* l : {x.unione ? &x.unione->colonne : &r.colonne, nuove ? nullptr : &r.chiavi})
          for (int i = 0; l && tutte && i < l->size(); ++i) {
            const auto ti = r.tipi.constFind(l->at(i));
            if (ti == r.tipi.constEnd()) tutte = false;
            else definite.append(db::SafeColumn(l->at(i).toLower()) + QLatin1Char(' ') + *ti);
          }
        if (tutte) righe = QStringLiteral("json_to_recordset($1) AS v(%1)").arg(definite.join(QStringLiteral(", ")));
        QString testo;
        if (nuove) {
          testo = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(r.tabella, cols.join(QStringLiteral(", ")), righe);
        } else if (!sets.isEmpty() && !dove.isEmpty()) {
          // The planner cannot tell how many rows the JSON holds: the keys as an array
          // let it find the rows by their index, not by reading the whole table.
          if (perChiavi) dove.append(QStringLiteral("t.%1 = ANY(CAST($2 AS bigint[]))").arg(db::SafeColumn(r.chiavi.first().toLower())));
          testo = QStringLiteral("UPDATE %1 t SET %2 FROM %3 WHERE %4").arg(r.tabella, sets.join(QStringLiteral(", ")), righe, dove.join(QStringLiteral(" AND ")));
        }
        if (testi.size() >= 512) testi.clear();
        ft = testi.insert(forma, {r.tipi, colonne, r.chiavi, testo});
      }
      if (ft->sql.isEmpty()) continue;
      if (nuove || !perChiavi) b.add(ft->sql, {dati});
      else b.add(ft->sql, {dati, numeri(x.numeri)});
    }
  }
  for (Deposito& d : depositi_) {
    const Magazzino& m = d.m;
    QVector<qlonglong> tolte;
    QVector<qlonglong> idCambiate;
    QVector<double> qCambiate;
    QVector<qlonglong> nNum, nSqz, nRif;
    QStringList nTipo;
    QVector<QDateTime> nData;
    QVector<double> nQ;
    for (const DettS& r : d.dettagli) {
      if (r.tolta) {
        tolte.append(r.d.sqz1);
      } else if (r.cambiata && r.d.sqz1 < kNuova) {
        idCambiate.append(r.d.sqz1);
        qCambiate.append(r.d.quantita);
      } else if (r.d.sqz1 > kNuova) {
        nNum.append(r.d.numero);
        nSqz.append(r.d.sqz);
        nRif.append(r.d.riford);
        nTipo.append(r.d.tipo);
        nData.append(r.d.data);
        nQ.append(r.d.quantita);
      }
    }
    if (!tolte.isEmpty())
      b.add(QStringLiteral("DELETE FROM %1 WHERE SQZ1 = ANY(CAST($1 AS integer[]))").arg(m.situaz0), {numeri(tolte)});
    if (!d.stratiTolti.isEmpty())
      b.add(QStringLiteral("WITH d AS (DELETE FROM %1 WHERE RIFMAG = $1 AND SQZ = ANY(CAST($2 AS integer[]))) "
                           "DELETE FROM %2 WHERE SQZ = ANY(CAST($2 AS integer[]))")
                .arg(m.situaz0, m.situaz),
            {m.suffisso, numeri(d.stratiTolti)});
    // The layers to add (written whole, SQZ given) and those changed.
    struct Colonne {
      QVector<qlonglong> sqz, numero, cf;
      QVector<double> q, o, i, val;
      QStringList p, var, var1, um;  // the prices as their decimal text
      QVector<QDateTime> data;
      void aggiungi(const Strato& s) {
        sqz.append(s.SQZ);
        numero.append(s.NUMERO);
        q.append(s.QUANTITA);
        o.append(s.ORDINATO);
        i.append(s.IMPEGNATO);
        p.append(s.PREZZ_ACQU.testo());
        val.append(s.VALUTA);
        cf.append(s.CODICE_CF);
        var.append(s.VAR);
        var1.append(s.VAR1);
        um.append(s.UNITA_MIS1);
        data.append(s.DATA);
      }
      QVariantList valori() const {
        return {numeri(sqz), numeri(numero), doppi(q), doppi(o), doppi(i), testi(p), doppi(val), numeri(cf), testi(var), testi(var1),
                testi(um), istanti(data)};
      }
    } nuovi, cambiati;
    for (const Voce& v : d.articoli)
      for (const StratoS& x : v.strati) {
        if (x.nuovo)
          nuovi.aggiungi(x.s);
        else if (x.cambiato)
          cambiati.aggiungi(x.s);
      }
    const QString colonne = QStringLiteral(
        "FROM unnest(CAST($1 AS integer[]), CAST($2 AS integer[]), CAST($3 AS float8[]), CAST($4 AS float8[]), CAST($5 AS float8[]), "
        "CAST($6 AS numeric[]), CAST($7 AS real[]), CAST($8 AS integer[]), CAST($9 AS text[]), CAST($10 AS text[]), CAST($11 AS text[]), "
        "CAST($12 AS timestamp[])) WITH ORDINALITY AS v(sqz, n, q, o, i, p, val, cf, var, var1, um, data, k)");
    if (!nuovi.sqz.isEmpty())
      b.add(QStringLiteral("INSERT INTO %1 (SQZ, NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, VAR1, "
                           "UNITA_MIS1, DATA) SELECT sqz, n, q, o, i, p, val, cf, var, var1, um, data %2 ORDER BY k")
                .arg(m.situaz, colonne),
            nuovi.valori());
    if (!cambiati.sqz.isEmpty())
      b.add(QStringLiteral("UPDATE %1 s SET QUANTITA = v.q, ORDINATO = v.o, IMPEGNATO = v.i, PREZZ_ACQU = v.p, VALUTA = v.val, "
                           "CODICE_CF = v.cf, VAR = v.var, VAR1 = v.var1, UNITA_MIS1 = v.um, DATA = v.data %2 WHERE s.SQZ = v.sqz")
                .arg(m.situaz, colonne),
            cambiati.valori());
    if (!idCambiate.isEmpty())
      b.add(QStringLiteral("UPDATE %1 d SET QUANTITA = v.q FROM unnest(CAST($1 AS integer[]), CAST($2 AS float8[])) AS v(id, q) "
                           "WHERE d.SQZ1 = v.id")
                .arg(m.situaz0),
            {numeri(idCambiate), doppi(qCambiate)});
    if (!nNum.isEmpty()) {
      inserite.append({&d, b.add(QStringLiteral("INSERT INTO %1 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA) "
                                                "SELECT $1, n, s, t, r, d, q FROM unnest(CAST($2 AS integer[]), CAST($3 AS integer[]), "
                                                "CAST($4 AS text[]), CAST($5 AS integer[]), CAST($6 AS timestamp[]), "
                                                "CAST($7 AS float8[])) WITH ORDINALITY AS x(n, s, t, r, d, q, o) ORDER BY o "
                                                "RETURNING SQZ1")
                                     .arg(m.situaz0),
                                 {m.suffisso, numeri(nNum), numeri(nSqz), testi(nTipo), numeri(nRif), istanti(nData), doppi(nQ)})});
    }
    QHash<QString, QJsonArray> perColonne;
    for (auto it = d.articoli.cbegin(); it != d.articoli.cend(); ++it) {
      if (it->cambiArticolo.isEmpty()) continue;
      QJsonObject o = QJsonObject::fromVariantMap(it->cambiArticolo);
      o.insert(QStringLiteral("numero"), it.key());
      perColonne[QStringList(it->cambiArticolo.keys()).join(QLatin1Char(','))].append(o);
    }
    for (auto it = perColonne.cbegin(); it != perColonne.cend(); ++it) {
      QStringList sets;
      for (const QString& c : it.key().split(QLatin1Char(','))) sets.append(QStringLiteral("%1 = v.%1").arg(db::SafeColumn(c)));
      b.add(QStringLiteral("UPDATE %1 a SET %2 FROM json_populate_recordset(NULL::%1, $1) v WHERE a.NUMERO = v.NUMERO")
                .arg(m.articoli, sets.join(QStringLiteral(", "))),
            {QString::fromUtf8(QJsonDocument(*it).toJson(QJsonDocument::Compact))});
    }
    QVector<qlonglong> cNum, cBit;
    QVector<double> cQ, cO, cI, cP;
    QStringList cCr, cSc;
    for (auto it = d.articoli.cbegin(); it != d.articoli.cend(); ++it) {
      const Voce& v = *it;
      if (!v.contatori || v.cambiati == 0) continue;
      cNum.append(it.key());
      cBit.append(v.cambiati);
      cQ.append(v.c.QUANTITA);
      cO.append(v.c.ORDINATO);
      cI.append(v.c.IMPEGNATO);
      cP.append(v.c.QTAPROD);
      cCr.append(v.carico);
      cSc.append(v.scarico);
    }
    if (!cNum.isEmpty())
      b.add(QStringLiteral("UPDATE %1 a SET QUANTITA = CASE WHEN v.b & 1 <> 0 THEN v.q ELSE a.QUANTITA END, "
                           "ORDINATO = CASE WHEN v.b & 2 <> 0 THEN v.o ELSE a.ORDINATO END, "
                           "IMPEGNATO = CASE WHEN v.b & 4 <> 0 THEN v.i ELSE a.IMPEGNATO END, "
                           "QTAPROD = CASE WHEN v.b & 8 <> 0 THEN v.p ELSE a.QTAPROD END, "
                           "DATA_ULTCR = CASE WHEN v.b & 16 <> 0 THEN v.cr ELSE a.DATA_ULTCR END, "
                           "DATA_ULTSC = CASE WHEN v.b & 32 <> 0 THEN v.sc ELSE a.DATA_ULTSC END "
                           "FROM unnest(CAST($1 AS integer[]), CAST($2 AS integer[]), CAST($3 AS float8[]), CAST($4 AS float8[]), "
                           "CAST($5 AS float8[]), CAST($6 AS float8[]), CAST($7 AS text[]), CAST($8 AS text[])) "
                           "AS v(n, b, q, o, i, p, cr, sc) WHERE a.NUMERO = v.n")
                .arg(m.art),
            {numeri(cNum), numeri(cBit), doppi(cQ), doppi(cO), doppi(cI), doppi(cP), testi(cCr), testi(cSc)});
    if (!d.cessioni.isEmpty()) {
      QVector<qlonglong> rNum, rRif;
      QStringList rTipo;
      QVector<double> rQ;
      for (const Deposito::Cessione& c : d.cessioni) {
        rNum.append(c.numero);
        rRif.append(c.riford);
        rTipo.append(c.tipo);
        rQ.append(c.quantita);
      }
      // As CediRiduzioni, for every record of the warehouse at once: releases of the
      // same article, kind and order add up (taking them one after the other from the
      // latest record gives the same).
      b.add(QStringLiteral("WITH v AS (SELECT n, t, r, round(CAST(sum(q) AS numeric), %2)::float8 AS q FROM unnest(CAST($2 AS bigint[]), "
                           "CAST($3 AS text[]), CAST($4 AS bigint[]), CAST($5 AS float8[])) AS x(n, t, r, q) GROUP BY n, t, r), "
                           "c AS (SELECT s.SQZ1, s.QUANTITA, v.q, COALESCE(sum(s.QUANTITA) OVER (PARTITION BY v.n, v.t, v.r ORDER BY "
                           "s.SQZ1 DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS prima FROM %1 s JOIN v ON "
                           "s.NUMERO = v.n AND s.TIPO = v.t AND s.RIFORD = v.r WHERE s.RIFMAG = $1 AND s.QUANTITA > 0) "
                           "UPDATE %1 t SET QUANTITA = round(CAST(GREATEST(0, t.QUANTITA - LEAST(c.QUANTITA, c.q - c.prima)) AS numeric), "
                           "%2)::float8 FROM c WHERE t.SQZ1 = c.SQZ1 AND c.prima < c.q")
                .arg(m.riduzioni)
                .arg(m.decimali),
            {m.suffisso, numeri(rNum), testi(rTipo), numeri(rRif), doppi(rQ)});
    }
  }
  const int lettura = sql ? b.add(*sql, parametri) : -1;
  if (b.empty() && copie.isEmpty()) return;
  std::vector<db::Result> r;
  try {
    // the added rows first: the read that follows the writes sees them
    for (const auto& [copia, righe] : copie) cn.CopyIn(copia, righe);
    if (!b.empty()) r = b.run();
  } catch (...) {
    // the writing failed, not the read after it
    if (lettura < 0 || b.failed() != lettura) scritturaFallita_ = true;
    throw;
  }
  if (letto && lettura >= 0) *letto = std::move(r[size_t(lettura)]);
  righe_.clear();
  indiceRighe_.clear();
  // Written: the new detail rows take the numbers the database gave, in the order
  // they were made.
  for (const Nuove& n : inserite) {
    const db::Result& x = r[size_t(n.indice)];
    int k = 0;
    for (DettS& d : n.d->dettagli)
      if (!d.tolta && d.d.sqz1 > kNuova && k < x.rows()) d.d.sqz1 = x.value(k++, 0).toLongLong();
  }
  for (Deposito& d : depositi_) {
    d.dettagli.erase(std::remove_if(d.dettagli.begin(), d.dettagli.end(), [](const DettS& x) { return x.tolta; }), d.dettagli.end());
    for (DettS& x : d.dettagli) x.cambiata = false;
    d.stratiTolti.clear();
    d.cessioni.clear();
    for (Voce& v : d.articoli) {
      v.cambiArticolo.clear();
      v.cambiati = 0;
      v.carico.clear();
      v.scarico.clear();
      for (StratoS& x : v.strati) x.cambiato = x.nuovo = false;
    }
  }
}

void Scorta::forget() {
  depositi_.clear();
  indiceRighe_.clear();
  bloccati_.clear();
  righe_.clear();
  sqzPronti_.clear();
  prenotati_.clear();
  recordVecchi_ = false;
}

}  // namespace mg
