#include "engineering/engine/MdImpDist.h"

#include <QJsonArray>
#include <QLocale>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <future>
#include <vector>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdNewArt.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/CampiFile.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "stock/engine/MdImportArt.h"

using namespace morvo;

namespace impdist {

namespace {

// Reasons of a bad line (message 9965's second part).
enum : int { kNonNumero = 9350, kVuoto = 9351, kTroppoLungo = 9352, kLivello = 9353 };

QString doc(const ContestoDitta& ditta, const QString& table) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::DocTransf)) + QLatin1Char('.') + table);
}
QString catDoc(const ContestoDitta& ditta) { return db::CheckedCatalog(ditta.nomeCatalogo(Db::DocTransf)); }

bool flag(const db::Result& r, int row, const char* col) {
  const int c = r.column(QLatin1String(col));
  return c >= 0 && !r.isNull(row, c) && r.value(row, c).toInt() != 0;
}

// The text without the blanks around it; most are without them already and are kept
// as they are.
QString senzaBordi(const QString& t) {
  const qsizetype n = t.size();
  if (n == 0 || (t.at(0).unicode() > ' ' && t.at(0).unicode() < 128 && t.at(n - 1).unicode() > ' ' && t.at(n - 1).unicode() < 128))
    return t;
  return t.trimmed();
}

QString chiave(const QString& codice) {
  // Codes are mostly upper-case ASCII without blanks around them already: kept as
  // they are, without a copy.
  const qsizetype n = codice.size();
  bool tale = n > 0 && codice.at(0).unicode() > ' ' && codice.at(n - 1).unicode() > ' ';
  for (qsizetype i = 0; tale && i < n; ++i) {
    const char16_t c = codice.at(i).unicode();
    tale = c < 128 && !(c >= 'a' && c <= 'z');
  }
  return tale ? codice : codice.trimmed().toUpper();
}

// A number as the files write it: a point or a comma before the decimals.
bool numero(const QString& text, double& v) {
  const QStringView t = QStringView(text).trimmed();
  if (t.isEmpty()) return false;
  // Plain digits with at most one point (nearly every quantity of a file) are read
  // straight; both readings give the nearest double.
  if (t.size() < 40) {
    char buf[40];
    qsizetype k = 0, punti = 0, cifre = 0;
    bool semplice = true;
    for (qsizetype i = 0; i < t.size() && semplice; ++i) {
      const char16_t c = t[i].unicode();
      if (c >= '0' && c <= '9') {
        ++cifre;
      } else if (c == '.' && cifre > 0 && punti == 0 && i + 1 < t.size()) {
        ++punti;
      } else if (c != '-' || i != 0) {
        semplice = false;
      }
      buf[k++] = char(c);
    }
    if (semplice && cifre > 0) {
      const auto r = std::from_chars(buf, buf + k, v);
      if (r.ec == std::errc() && r.ptr == buf + k) {
        if (v == 0) v = 0;  // no negative zero
        return std::isfinite(v);
      }
    }
  }
  // Else as a box reads a typed number ("2,5", "1.234.567,89"), as the check of the
  // file read it (core/engine/CampiFile.h).
  const bool ok = ReadNumber(t.toString(), v);
  if (ok && v == 0) v = 0;  // no negative zero
  return ok && std::isfinite(v);
}

// A record at level `L` has no parent level: after a top `P` is 1 and `dopoTop` true,
// after a component `P` is its level.
bool privoDiPadre(int P, bool dopoTop, int L) { return (P == 0 && L > 0) || L > P + 1 || (dopoTop && L > 1) || (L == 0 && P > 0); }

// Texts and numbers written straight into COPY's text format (what CopyField writes
// for them), a hundred thousand lines without a variant each.
struct Campi {
  QByteArray& out;
  void sep(bool ultimo) { out += ultimo ? '\n' : '\t'; }
  void operator()(const QString& t, bool ultimo = false) {
    // Plain ASCII without COPY's special characters goes in as it is.
    const qsizetype at = out.size();
    out.resize(at + t.size());
    char* w = out.data() + at;
    bool semplice = true;
    for (const QChar c : t) {
      const char16_t u = c.unicode();
      if (u >= 128 || u == '\\' || u == '\t' || u == '\n' || u == '\r') {
        semplice = false;
        break;
      }
      *w++ = char(u);
    }
    if (!semplice) {
      out.truncate(at);
      const QByteArray u = t.toUtf8();
      if (u.contains('\\') || u.contains('\t') || u.contains('\n') || u.contains('\r'))
        db::Connection::CopyField(out, t);
      else
        out += u;
    }
    sep(ultimo);
  }
  void operator()(double v, bool ultimo = false) {
    // The shortest text that reads back as the same double, as the server parses it.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
    sep(ultimo);
  }
  void operator()(qlonglong v, bool ultimo = false) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
    sep(ultimo);
  }
  void operator()(int v, bool ultimo = false) { (*this)(qlonglong(v), ultimo); }
  void sino(bool v, bool ultimo = false) {
    out += v ? 't' : 'f';
    sep(ultimo);
  }
  void operator()(const std::optional<double>& v, bool ultimo = false) {
    if (!v) {
      out += "\\N";
      sep(ultimo);
    } else {
      (*this)(*v, ultimo);
    }
  }
};
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The extra values of a record by name ("LARGHEZZA+12" -> LARGHEZZA, "12"), up to
// the first empty slot; a slot without "+" has no name and is passed over.
QHash<QString, QString> extra(const Record& r) {
  QHash<QString, QString> x;
  for (int i = 6; i <= 9; ++i) {
    const QString& s = r.slot[size_t(i)];
    if (s.isEmpty()) break;
    const int p = s.indexOf(QLatin1Char('+'));
    if (p <= 0) continue;
    const QString name = s.left(p).trimmed().toUpper();
    const QString value = s.mid(p + 1).trimmed();
    if (!value.isEmpty() && !x.contains(name)) x.insert(name, value);
  }
  return x;
}

const QStringList& nomiMisure() {
  static const QStringList n{QStringLiteral("LARGHEZZA"), QStringLiteral("PROFONDITA"), QStringLiteral("ALTEZZA"),
                             QStringLiteral("PESOLORDO"), QStringLiteral("TARA")};
  return n;
}

}  // namespace

// ---- Options -------------------------------------------------------------------------------

Opzioni LeggiOpzioni(db::Connection& ximp) {
  Opzioni o;
  const db::Result r = ximp.execute(QStringLiteral("SELECT * FROM tbIEDistBas ORDER BY SQZ LIMIT 1"));
  if (r.rows() == 0) return o;
  o.sqz = r.value(0, r.column(QStringLiteral("SQZ")));
  const int l = r.column(QStringLiteral("LIVELLO"));
  if (l >= 0 && !r.isNull(0, l)) o.livello = r.value(0, l).toInt();
  o.newart = flag(r, 0, "NEWART");
  o.revis = flag(r, 0, "REVIS");
  o.monitor = flag(r, 0, "MONITOR");
  o.genuliv1 = flag(r, 0, "GENULIV1");
  o.artugual = flag(r, 0, "ARTUGUAL");
  o.carlav = flag(r, 0, "CARLAV");
  o.codcad = flag(r, 0, "CODCAD");
  o.modart = flag(r, 0, "MODART");
  o.gencomm = flag(r, 0, "GENCOMM");
  o.genstev = flag(r, 0, "GENSTEV");
  o.genmvip = flag(r, 0, "GENMVIP");
  o.gencarp = flag(r, 0, "GENCARP");
  o.genuliv = flag(r, 0, "GENULIV");
  return o;
}

bool LivelloValido(const QString& typed) {
  bool ok = false;
  const int v = typed.trimmed().toInt(&ok);
  return ok && v >= 1 && v <= 10;
}

// ---- Layout -----------------------------------------------------------------------------------

QString ElencoLayout() {
  return QStringLiteral("SELECT NUMERO, NOME, PATHH FROM tbImEx WHERE TIPOTABELLA = 'L' ORDER BY NUMERO");
}

QVector<VoceLayout> ElencoLayouts(db::Connection& ximp) {
  QVector<VoceLayout> v;
  const db::Result r = ximp.execute(ElencoLayout());
  for (int i = 0; i < r.rows(); ++i) v.append(VoceLayout{r.value(i, 0).toLongLong(), r.text(i, 1), r.text(i, 2), !r.isNull(i, 2) && !r.text(i, 2).trimmed().isEmpty()});
  return v;
}

CondizioneSql SqlOpzioni(bool modo2) {
  if (modo2) return {QStringLiteral("SELECT * FROM tbIEDistBas ORDER BY SQZ LIMIT 1"), {}};
  return {QStringLiteral("SELECT LIVELLO, NEWART, REVIS, MONITOR, GENULIV1, ARTUGUAL, CARLAV, CODCAD, MODART, SQZ FROM tbIEDistBas "
                         "ORDER BY SQZ LIMIT 1"),
          {}};
}

CondizioneSql SqlOpzioniRiga(const QVariant& sqz) { return {QStringLiteral("SELECT * FROM tbIEDistBas WHERE SQZ = $1"), {sqz}}; }

int LeggiLayout(db::Connection& ximp, qlonglong numero, Layout& l) {
  l = Layout{};
  const db::Result r = ximp.execute(
      QStringLiteral("SELECT h.PATHH, h.SEPCAMP, h.SEPCAMPD, h.SOSTAPIC, h.CANCARMAG, h.INTESTT, d.CAMPO, d.TIPOCAMPO, d.COLONNA, "
                     "d.LUNGHEZZA, d.INTEGRAT FROM tbImEx h JOIN tbImExx d ON d.NUMERO = h.NUMERO "
                     "WHERE h.NUMERO = $1 AND h.TIPOTABELLA = 'L' ORDER BY d.SQZ"),
      {numero});
  if (r.rows() == 0) return 608;
  l.path = r.text(0, 0);
  l.separato = r.value(0, 1).toInt() != 0;
  l.separatore = r.text(0, 2);
  l.sostapic = r.value(0, 3).toInt() != 0;
  l.cancarmag = r.value(0, 4).toInt() != 0;
  l.intestt = r.value(0, 5).toInt() != 0;
  for (int i = 0; i < r.rows(); ++i) {
    CampoLayout c;
    c.campo = r.text(i, 6).trimmed().toUpper();
    c.tipo = r.text(i, 7).trimmed().toUpper();
    c.colonna = qMax(1, r.value(i, 8).toInt());
    c.lunghezza = qMax(1, r.value(i, 9).toInt());
    if (!r.isNull(i, 10)) c.integrat = r.text(i, 10);
    l.campi.append(c);
  }
  return 0;
}

int CampiObbligatori(const Layout& l, const Opzioni& o, QString& elenco) {
  int n = 0;
  for (const CampoLayout& c : l.campi) {
    if (c.campo == (o.codcad ? QLatin1String("CODDS") : QLatin1String("LIVELLO"))) ++n;
    if (c.campo == QLatin1String("CODICE") || c.campo == QLatin1String("DESCRIZION") || c.campo == QLatin1String("QUANT_RIOR")) ++n;
    if (o.revis && c.campo == QLatin1String("REVV")) ++n;
  }
  if (n >= (o.revis ? 5 : 4)) return 0;
  elenco = o.codcad ? QStringLiteral("[CODDS, CODICE, DESCRIZION, QUANT_RIOR, REVV]")
                    : QStringLiteral("[LIVELLO, CODICE, DESCRIZION, QUANT_RIOR, REVV]");
  return 608;
}

// ---- Records ---------------------------------------------------------------------------------

namespace {

// What each field of a layout fills, worked out once for a whole file.
enum class Destino { Livello, Codice, Descrizione, Quantita, Revisione, CodiceCad, Extra, Niente };
QVector<Destino> destini(const Layout& l, const Opzioni& o) {
  QVector<Destino> d;
  d.reserve(l.campi.size());
  for (const CampoLayout& c : l.campi) {
    if (c.campo == QLatin1String("LIVELLO"))
      d << Destino::Livello;
    else if (c.campo == QLatin1String("CODICE"))
      d << Destino::Codice;
    else if (c.campo == QLatin1String("DESCRIZION"))
      d << Destino::Descrizione;
    else if (c.campo == QLatin1String("QUANT_RIOR"))
      d << Destino::Quantita;
    else if (c.campo == QLatin1String("REVV") && o.revis)
      d << Destino::Revisione;
    else if (c.campo == QLatin1String("CODDS") && o.codcad)
      d << Destino::CodiceCad;
    else if (c.tipo != QLatin1String("X"))
      d << Destino::Extra;
    else
      d << Destino::Niente;
  }
  return d;
}

QString maiuscolo(QStringView v) {
  // Codes are mostly upper-case ASCII already: converted only when they are not.
  for (const QChar c : v)
    if (c.unicode() >= 128 || (c.unicode() >= 'a' && c.unicode() <= 'z')) return v.toString().toUpper();
  return v.toString();
}

// A slot emptied or filled again in its own buffer when no one else holds it: the
// level and the quantity of every line are read without an allocation each.
void svuota(QString& s) {
  if (s.isDetached())
    s.resize(0);
  else
    s = QString();
}
void metti(QString& s, QStringView v) {
  if (s.isDetached()) {
    s.resize(0);
    s.append(v);
  } else {
    s = v.toString();
  }
}

void estrae(QStringView riga, Record& r, const Layout& l, const QVector<Destino>& dest) {
  for (QString& s : r.slot) svuota(s);
  qsizetype pos = 0;  // 0-based reading position of a separated line
  int next = 6;
  const QChar sep = l.separatore.isEmpty() ? QChar() : l.separatore.at(0);
  for (int i = 0; i < l.campi.size(); ++i) {
    const CampoLayout& c = l.campi[i];
    QStringView v;
    if (!l.separato) {
      v = riga.mid(c.colonna - 1, c.lunghezza);
    } else if (pos <= riga.size()) {
      const qsizetype end = sep.isNull() ? -1 : riga.indexOf(sep, pos);
      v = end < 0 ? riga.mid(pos) : riga.mid(pos, end - pos);
      pos = end < 0 ? riga.size() + 1 : end + 1;
    }
    v = v.trimmed();
    QString composto;
    if (!c.integrat.isNull()) {
      composto = c.integrat.toString().trimmed();
      composto += v;
      v = composto;
    }
    if (l.cancarmag && v.size() > c.lunghezza) v = v.left(c.lunghezza).trimmed();
    switch (dest[i]) {
      case Destino::Livello: metti(r.slot[0], v); break;
      case Destino::Codice: r.slot[1] = maiuscolo(v); break;
      case Destino::Descrizione: r.slot[2] = maiuscolo(v); break;
      case Destino::Quantita: metti(r.slot[3], v.isEmpty() ? QStringView(u"1") : v); break;
      case Destino::Revisione: metti(r.slot[4], v); break;
      case Destino::CodiceCad: r.slot[5] = maiuscolo(v); break;
      case Destino::Extra: {
        QString& x = r.slot[size_t(next)];
        x = c.campo;
        x += QLatin1Char('+');
        x += v;
        if (next == 9) return;
        ++next;
        break;
      }
      case Destino::Niente: break;
    }
  }
}

bool bianca(QStringView s) {
  for (const QChar c : s)
    if (!c.isSpace()) return false;
  return true;
}

}  // namespace

int EstraeCampi(const QString& line, Record& r, const Layout& l, const Opzioni& o) {
  estrae(line, r, l, destini(l, o));
  return 0;
}

bool Elab_LivCAD_Liv1(QString& livello, const QString& codiceCad) {
  const QString c = codiceCad.trimmed();
  if (c.isEmpty()) return false;
  if (c == QLatin1String("0"))
    livello = QStringLiteral("0");
  else if (c == QLatin1String("1"))
    livello = QStringLiteral("1");
  else
    livello = QString::number(c.count(QLatin1Char('.')) + 1);
  return true;
}

int Elab_LivCAD_Liv2(QVector<RigaTemp>& righe, int& posizione) {
  enum { Top, Primo, Dentro } stato = Top;
  for (RigaTemp& r : righe) r.liveldist = 0;
  for (int i = 0; i < righe.size(); ++i) {
    RigaTemp& r = righe[i];
    const QString c = r.codds.toString().trimmed();
    if (c.isEmpty()) continue;
    if (c == QLatin1String("0")) stato = Top;
    const bool punto = c.contains(QLatin1Char('.'));
    if ((stato == Top || stato == Primo) && punto) {
      posizione = i + 2;
      return 751;
    }
    r.liveldist = stato == Top ? 0 : stato == Primo ? 1 : int(c.count(QLatin1Char('.'))) + 1;
    stato = stato == Top ? Primo : Dentro;
  }
  return 0;
}

namespace {

// One line of a file cut into `r` and checked: 1 a record, 0 a line passed over (the
// header, a blank line, no CAD code, deeper than the maximum level), -1 refused.
struct LetturaRighe {
  const Layout& l;
  const Opzioni& o;
  const QVector<Destino> dest;
  const QString campoLiv;
  LetturaRighe(const Layout& layout, const Opzioni& opzioni)
      : l(layout), o(opzioni), dest(destini(layout, opzioni)),
        campoLiv(opzioni.codcad ? QStringLiteral("CODDS") : QStringLiteral("LIVELLO")) {}

  // The field of the layout that holds character `pos` of a line; empty when none does.
  QString campoA(QStringView testo, qsizetype pos) const {
    if (l.separato) {
      const QChar sep = l.separatore.isEmpty() ? QChar() : l.separatore.at(0);
      const qsizetype k = sep.isNull() ? 0 : testo.left(pos).count(sep);
      return k < l.campi.size() ? l.campi[k].campo : QString();
    }
    for (const CampoLayout& c : l.campi)
      if (pos >= c.colonna - 1 && pos < c.colonna - 1 + c.lunghezza) return c.campo;
    return QString();
  }

  // `livelloLetto` and `quantita` take the level and quantity of a record.
  int riga(QStringView testo, int i, Record& r, Rifiuto& rifiuto, int* livelloLetto = nullptr, double* quantita = nullptr) const {
    auto rifiuta = [&](int linea, const QString& campo, int motivo, const QString& dettaglio) {
      rifiuto.messaggio = 9965;
      rifiuto.linea = linea;
      rifiuto.campo = campo;
      rifiuto.motivo = motivo;
      rifiuto.dettaglio = dettaglio;
      return -1;
    };
    if (i == 0 && l.intestt) return 0;
    // A control character is no part of any line, not even one passed over.
    if (const qsizetype cc = CarattereControllo(testo); cc >= 0) {
      const QString campo = campoA(testo, cc);
      const QString codice = QStringLiteral("U+") + QStringLiteral("%1").arg(testo[cc].unicode(), 4, 16, QLatin1Char('0')).toUpper();
      return rifiuta(i + 1, campo, campo.isEmpty() ? int(kRigaControllo) : int(kCampoControllo), codice);
    }
    if (bianca(testo)) return 0;
    r.linea = i + 1;
    if (testo.contains(QLatin1Char('\''))) {
      QString line = testo.toString();
      line.replace(QLatin1Char('\''), l.sostapic ? QChar(u' ') : QChar(u'\u2019'));
      estrae(line, r, l, dest);
    } else {
      estrae(testo, r, l, dest);
    }
    if (o.codcad) {
      if (!Elab_LivCAD_Liv1(r.slot[0], r.slot[5])) return 0;
    }
    bool ok = false;
    const int livello = QStringView(r.slot[0]).trimmed().toInt(&ok);
    if (!ok || livello < 0 || livello > 10) return rifiuta(r.linea, campoLiv, kLivello, campoLiv);
    if (livello > o.livello) return 0;
    const QStringView codice = QStringView(r.slot[1]).trimmed();
    if (codice.isEmpty()) return rifiuta(r.linea, QStringLiteral("CODICE"), kVuoto, QStringLiteral("CODICE"));
    static const int lCod = LimiteColonna(QStringLiteral("CODICE")).lunghezza;
    if (codice.size() > lCod) return rifiuta(r.linea, QStringLiteral("CODICE"), kTroppoLungo, QStringLiteral("CODICE"));
    static const QString kDes = QStringLiteral("DESCRIZION"), kQta = QStringLiteral("QUANT_RIOR"), kRev = QStringLiteral("REVV"),
                         kCad = QStringLiteral("CODDS");
    static const LimiteCampo lDes = LimiteColonna(kDes), lQta = LimiteColonna(kQta), lRev = LimiteColonna(kRev), lCad = LimiteColonna(kCad),
                             lMisura = LimiteColonna(QString(), TipoCampo::Numero);
    RifiutoFile f;
    const auto daFile = [&] { return rifiuta(r.linea, f.campo, f.motivo, f.dettaglio.isEmpty() ? f.campo : f.dettaglio); };
    if (!VerificaTesto(r.slot[2], kDes, lDes, r.linea, f) || !VerificaTesto(r.slot[4], kRev, lRev, r.linea, f) ||
        !VerificaTesto(r.slot[5], kCad, lCad, r.linea, f))
      return daFile();
    double q = 0;
    if (!LeggiNumeroCampo(r.slot[3], kQta, lQta, r.linea, q, f)) return daFile();
    if (livelloLetto) *livelloLetto = livello;
    if (quantita) *quantita = q;
    if (!r.slot[6].isEmpty()) {
      const QHash<QString, QString> x = extra(r);
      for (const QString& n : nomiMisure()) {
        double v = 0;
        if (x.contains(n) && !LeggiNumeroCampo(x.value(n), n, lMisura, r.linea, v, f)) return daFile();
      }
    }
    return 1;
  }
};

}  // namespace

bool RecordDaFile(const QStringList& lines, const Layout& l, const Opzioni& o, QVector<Record>& records, Rifiuto& rifiuto) {
  records.clear();
  records.reserve(lines.size());
  rifiuto = Rifiuto{};
  const LetturaRighe lettura(l, o);
  for (int i = 0; i < lines.size(); ++i) {
    Record r;
    const int esito = lettura.riga(lines[i], i, r, rifiuto);
    if (esito < 0) {
      records.clear();
      return false;
    }
    if (esito > 0) records.append(std::move(r));
  }
  return true;
}

bool VerificaFile(LettoreImport& lettore, const Layout& l, const Opzioni& o, Rifiuto& rifiuto, qlonglong* records) {
  rifiuto = Rifiuto{};
  const LetturaRighe lettura(l, o);
  // The levels' structure followed as the walk takes it: the first record without a
  // parent level is the refusal once every line is good.
  int P = 0;
  bool dopoTop = false;
  Rifiuto senzaLivello;
  qlonglong n = 0;
  // A line must reach its last field: in a separated file have every field, in fixed
  // columns reach the last field's column.
  int ultimaColonna = 0;
  for (const CampoLayout& c : l.campi) ultimaColonna = qMax(ultimaColonna, c.colonna);
  const QChar sep = l.separatore.isEmpty() ? QChar() : l.separatore.at(0);
  QString line;
  Record r;
  int i = 0;
  while (lettore.next(line)) {
    if (lettore.senzaFine() && !bianca(line) && !(i == 0 && l.intestt)) {
      const bool corta = l.separato ? (sep.isNull() ? 1 : line.count(sep) + 1) < l.campi.size() : line.size() < ultimaColonna;
      if (corta && CarattereControllo(line) < 0) {
        rifiuto.messaggio = 9965;
        rifiuto.linea = i + 1;
        rifiuto.motivo = kUltimaTroncata;
        return false;
      }
    }
    int L = 0;
    const int esito = lettura.riga(line, i, r, rifiuto, &L);
    if (esito < 0) return false;
    if (esito > 0) {
      ++n;
      if (senzaLivello.messaggio == 0) {
        if (privoDiPadre(P, dopoTop, L)) {
          senzaLivello.messaggio = 1208;
          senzaLivello.linea = r.linea;
          senzaLivello.codice = r.slot[1].trimmed();
        } else {
          dopoTop = P == 0;
          P = P == 0 ? 1 : L;
        }
      }
    }
    ++i;
  }
  if (lettore.rifiuto().presente()) {
    const RifiutoFile& f = lettore.rifiuto();
    rifiuto.messaggio = f.motivo == kImportInterrotta ? int(kImportInterrotta) : 9965;
    rifiuto.linea = int(f.linea);
    rifiuto.motivo = f.motivo;
    rifiuto.campo = f.campo;
    rifiuto.dettaglio = f.dettaglio;
    return false;
  }
  if (senzaLivello.messaggio != 0) {
    rifiuto = senzaLivello;
    return false;
  }
  if (records) *records = n;
  return true;
}

bool RecordDaTabelle(const QVector<RigaTemp>& righe, const Opzioni& o, LetturaRisposte& risposte, QVector<Record>& records,
                     Rifiuto& rifiuto) {
  records.clear();
  rifiuto = Rifiuto{};
  int componenti = 0;
  for (int i = 0; i < righe.size(); ++i) {
    const RigaTemp& t = righe[i];
    const bool invalida = t.liveldist.isNull() || vuoto(t.codice) || vuoto(t.descrizion) || t.quantita.isNull() ||
                          t.quantita.toDouble() == 0;
    if (invalida) {
      if (const std::optional<bool> salta = risposte.prossima(36)) {
        if (*salta) continue;
        records.clear();
        return false;
      }
      rifiuto.messaggio = 36;
      rifiuto.linea = i + 1;
      rifiuto.conteggio = componenti;
      rifiuto.codice = QString::number(t.sqz);
      records.clear();
      return false;
    }
    Record r;
    r.linea = i + 1;
    r.sqz = t.sqz;
    r.slot[0] = QString::number(t.liveldist.toInt());
    r.slot[1] = t.codice.toString().trimmed();
    r.slot[2] = t.descrizion.toString().trimmed();
    r.slot[3] = QString::number(t.quantita.toDouble(), 'g', 17);
    if (o.revis && !t.revv.isNull()) r.slot[4] = t.revv.toString();
    if (o.codcad && !t.codds.isNull()) r.slot[5] = t.codds.toString().trimmed().toUpper();
    if (!t.codiceMat.isNull()) r.codiceMat = t.codiceMat.toString().trimmed();
    if (!t.trattSup.isNull()) r.trattSup = t.trattSup.toString().trimmed();
    if (!t.trattTer.isNull()) r.trattTer = t.trattTer.toString().trimmed();
    if (r.slot[1].size() > LimiteColonna(QStringLiteral("CODICE")).lunghezza) {
      rifiuto.messaggio = 9965;
      rifiuto.linea = r.linea;
      rifiuto.campo = QStringLiteral("CODICE");
      rifiuto.motivo = kTroppoLungo;
      rifiuto.dettaglio = QStringLiteral("CODICE");
      records.clear();
      return false;
    }
    if (t.liveldist.toInt() > o.livello) continue;
    if (t.liveldist.toInt() > 0) ++componenti;
    records.append(r);
  }
  return true;
}

// ---- The walk ------------------------------------------------------------------------------------

namespace {

// Places (indices into a vector the caller keeps) found by a hash: open addressing,
// each place kept with its hash so that keys are compared only when the hashes match,
// and a place found or added in one probe.
class Posti {
 public:
  void riserva(qsizetype n) {
    qsizetype c = 16;
    while (c < 2 * n) c *= 2;
    if (c > qsizetype(voci_.size())) rifai(c);
  }
  // The place of the key with hash `h` (`uguale(place)` compares it), or -1.
  template <class Uguale>
  int trova(size_t h, Uguale uguale) const {
    if (voci_.empty()) return -1;
    const size_t m = voci_.size() - 1;
    for (size_t i = h & m;; i = (i + 1) & m) {
      const Voce& v = voci_[i];
      if (v.posto < 0) return -1;
      if (v.h == h && uguale(v.posto)) return v.posto;
    }
  }
  // The place of the key, or `nuovo` added for it (`aggiunto` true).
  template <class Uguale>
  int trovaOAggiungi(size_t h, Uguale uguale, int nuovo, bool& aggiunto) {
    if (2 * (n_ + 1) > qsizetype(voci_.size())) rifai(std::max<qsizetype>(16, 2 * qsizetype(voci_.size())));
    const size_t m = voci_.size() - 1;
    for (size_t i = h & m;; i = (i + 1) & m) {
      Voce& v = voci_[i];
      if (v.posto < 0) {
        v = Voce{h, nuovo};
        ++n_;
        aggiunto = true;
        return nuovo;
      }
      if (v.h == h && uguale(v.posto)) {
        aggiunto = false;
        return v.posto;
      }
    }
  }

 private:
  struct Voce {
    size_t h = 0;
    int posto = -1;
  };
  void rifai(qsizetype c) {
    std::vector<Voce> vecchie(static_cast<size_t>(c));
    vecchie.swap(voci_);
    const size_t m = voci_.size() - 1;
    for (const Voce& v : vecchie) {
      if (v.posto < 0) continue;
      size_t i = v.h & m;
      while (voci_[i].posto >= 0) i = (i + 1) & m;
      voci_[i] = v;
    }
  }
  std::vector<Voce> voci_;
  qsizetype n_ = 0;
};

size_t hashCodice(const QString& k) { return qHash(QStringView(k), size_t(0x9e3779b97f4a7c15ull)); }
size_t hashCoppia(int a, int b) {
  quint64 x = (quint64(quint32(a)) << 32 | quint32(b)) * 0x9e3779b97f4a7c15ull;
  return size_t(x ^ (x >> 29));
}

// The staged line of a component record (its head apart).
RigaStaged rigaDi(const Record& r, std::optional<double> q, const ImpostazioniGiro& s_) {
  RigaStaged l;
  l.codice = senzaBordi(r.slot[1]);
  l.descrizion = senzaBordi(r.slot[2]);
  if (q)
    l.quantita = *q;
  else
    numero(r.slot[3], l.quantita);
  if (r.slot[6].isEmpty()) {
    l.data1 = s_.dataLav;
  } else {
    const QHash<QString, QString> x = extra(r);
    l.data1 = x.value(QStringLiteral("DATA_ACQUI"), s_.dataLav);
    l.data2 = x.value(QStringLiteral("DATA_SCAD"));
    std::optional<double>* misure[] = {&l.aa, &l.bb, &l.cc, &l.pesolordo, &l.tara};
    for (int m = 0; m < 5 && !x.isEmpty(); ++m) {
      double v = 0;
      if (x.contains(nomiMisure()[m]) && numero(x.value(nomiMisure()[m]), v)) *misure[m] = v;
    }
  }
  if (s_.o.revis) l.revv = r.slot[4];
  if (s_.o.codcad) l.codds = r.slot[5];
  l.codiceMat = r.codiceMat;
  l.trattSup = r.trattSup;
  l.trattTer = r.trattTer;
  return l;
}

// The walk, one record at a time, so that a file's records need not all be kept: the
// heads open, the parents of each level and the lines of each head. `passo` takes a
// record with its position among the records and the record walked before it; false
// (the plan emptied, the refusal given) at a record without a parent level. `fine`
// gives the production quantities.
class Cammino {
 public:
  Cammino(const ImpostazioniGiro& s, const QHash<QString, ArticoloNoto>& noti, Piano& p, Rifiuto& rifiuto, qsizetype attesi)
      : s_(s), o_(s.o), noti_(noti), p_(p), rifiuto_(rifiuto), tabelle_(s.fonte == Fonte::Tabelle) {
    p_ = Piano{};
    p_.righe.reserve(attesi);
    p_.articoli.reserve(attesi);
    articoli_.riserva(attesi);
    chiaviArt_.reserve(attesi);
    righeDi_.riserva(attesi);
    testaDi_.reserve(attesi);
    articoloDi_.reserve(attesi);
    rifiuto_ = Rifiuto{};
    padri_.fill(-1);
  }

  // `L` and `q` the record's level and quantity as its reading found them (the walk
  // reads them again from the slots when they are not given).
  bool passo(const Record& r, int indice, const Record* ultimo, std::optional<int> livello = {}, std::optional<double> q = {}) {
    Piano& p = p_;
    const Opzioni& o = o_;
    const int L = livello ? *livello : r.slot[0].trimmed().toInt();
    if (tabelle_ && L == 0 && !o.genuliv1) P_ = 0;
    // A record without a parent level (a second top where tops are not started
    // again included) refuses the whole source.
    if (privoDiPadre(P_, dopoTop_, L)) return rifiuta(r);
    const QString k = chiave(r.slot[1]);
    if (P_ == 0) {
      const int ai = articolo(r, k, true);
      corrente_ = apriTesta(r, indice, 0, true, false, q);
      if (ai >= 0) testaDi_[ai] = corrente_;
      padri_[0] = corrente_;
      P_ = 1;
      dopoTop_ = true;
      marcaItems_ = false;
      ultimaRiga_ = -1;
      return true;
    }
    if (L < P_) {
      corrente_ = padri_[size_t(L - 1)];
      P_ = L;
    } else if (L == P_ + 1) {
      if (ultimaRiga_ >= 0) p.righe[ultimaRiga_].dist = true;
      const QString ku = chiave(ultimo->slot[1]);
      p.assiemi.insert(ku);
      const int a = articoli_.trova(hashCodice(ku), [&](int i) { return chiaviArt_[i] == ku; });
      if (a >= 0) p.articoli[a].dist = true;
      corrente_ = apriTesta(*ultimo, indice - 1, L - 1, false, false);
      if (a >= 0) testaDi_[a] = corrente_;
      padri_[size_t(P_)] = corrente_;
      if (tabelle_ && o.carlav) marcaItems_ = false;
    }
    if (tabelle_ && !marcaItems_) {
      p.note << Nota{QStringLiteral("\n  Items -----"), 0, {}};
    }
    marcaItems_ = true;
    const int ai = articolo(r, k, false);
    p.teste[corrente_].liveldist = L - 1;
    // The first line of this article under this head, or this line, which becomes it.
    const int testa = corrente_;
    bool nuova = false;
    const int esiste = righeDi_.trovaOAggiungi(
        hashCoppia(testa, ai), [&](int li) { return p.righe[li].testa == testa && articoloDi_[li] == ai; }, int(p.righe.size()),
        nuova);
    if (!o.artugual && !nuova) {
      ultimaRiga_ = esiste;
    } else {
      RigaStaged l = rigaDi(r, q, s_);
      l.testa = corrente_;
      ultimaRiga_ = int(p.righe.size());
      p.righe.append(std::move(l));
      articoloDi_.append(ai);
    }
    P_ = L;
    dopoTop_ = false;
    ++p.componenti;
    return true;
  }

  // The production quantities: a top's own (0 taken as 1); every other head what its
  // parents need. A code that names itself among its parents adds nothing more.
  void fine() {
    Piano& p = p_;
    QVector<QVector<int>> perFiglio(p.teste.size());
    // A line's head is its article's, found through the article's place rather than
    // its code again.
    for (int i = 0; i < p.righe.size(); ++i) {
      const int h = testaDi_[articoloDi_[i]];
      if (h >= 0) perFiglio[h].append(i);
    }
    QVector<int> stato(p.teste.size(), 0);  // 0 to do, 1 in progress, 2 done
    QVector<double> qta(p.teste.size(), 0);
    std::function<double(int)> calcola = [&](int h) -> double {
      if (stato[h] == 2) return qta[h];
      if (stato[h] == 1) return 0;
      stato[h] = 1;
      double q = 0;
      if (p.teste[h].top) q = p.teste[h].qtaprod == 0 ? 1 : p.teste[h].qtaprod;
      for (int li : perFiglio[h]) q += calcola(p.righe[li].testa) * p.righe[li].quantita;
      stato[h] = 2;
      qta[h] = q;
      return q;
    };
    for (int h = 0; h < p.teste.size(); ++h) p.teste[h].qtaprod = calcola(h);
  }

 private:
  // The place of the record's article among the plan's, added when new.
  int articolo(const Record& r, const QString& k, bool assieme) {
    Piano& p = p_;
    const Opzioni& o = o_;
    bool nuovo = false;
    const int ai = articoli_.trovaOAggiungi(
        hashCodice(k), [&](int i) { return chiaviArt_[i] == k; }, int(p.articoli.size()), nuovo);
    if (nuovo) {
      ArticoloImport a;
      a.codice = senzaBordi(r.slot[1]);
      a.descrizione = senzaBordi(r.slot[2]);
      a.dist = assieme;
      if (!tabelle_) {
        if (!r.slot[5].isEmpty()) a.codds = r.slot[5];
        if (!r.slot[4].isEmpty()) a.revv = r.slot[4];
      }
      chiaviArt_.append(k);
      p.articoli.append(std::move(a));
      testaDi_.append(-1);
    } else if (assieme) {
      p.articoli[ai].dist = true;
    }
    if (assieme) p.assiemi.insert(k);
    // The notes of the results.
    if (!tabelle_ && !o.monitor) return ai;
    const QString prima = tabelle_ ? (assieme ? QStringLiteral("\n\n>") : QStringLiteral("\n  ")) : QStringLiteral("\n");
    const QString dopo = QStringLiteral(": ") + r.slot[1];
    p.note << Nota{prima, 1099, dopo};
    if (o.revis && noti_.contains(k) && r.slot[4] != noti_.value(k).revv) p.note << Nota{prima, 1563, dopo};
    return ai;
  }

  int apriTesta(const Record& r, int indice, int livello, bool top, bool trovaSolo, std::optional<double> quantita = {}) {
    Piano& p = p_;
    const QString k = chiave(r.slot[1]);
    const auto it = teste_.constFind(k);
    if (it != teste_.constEnd()) {
      if (o_.modart && !trovaSolo) p.teste[*it].descrizion = r.slot[2].trimmed();
      return *it;
    }
    TestaStaged t;
    t.codice = r.slot[1].trimmed();
    t.descrizion = r.slot[2].trimmed();
    t.liveldist = livello;
    t.top = top;
    if (top) {
      double q = 0;
      if (quantita)
        q = *quantita;
      else
        numero(r.slot[3], q);
      t.qtaprod = q;
    }
    if (o_.codcad) t.codds = r.slot[5];
    t.codiceMat = r.codiceMat;
    t.trattSup = r.trattSup;
    t.trattTer = r.trattTer;
    t.record = indice;
    teste_.insert(k, int(p.teste.size()));
    p.teste.append(std::move(t));
    return int(p.teste.size()) - 1;
  }

  bool rifiuta(const Record& r) {
    rifiuto_.messaggio = 1208;
    rifiuto_.linea = r.linea;
    rifiuto_.codice = r.slot[1].trimmed();
    p_ = Piano{};
    return false;
  }

  const ImpostazioniGiro& s_;
  const Opzioni& o_;
  const QHash<QString, ArticoloNoto>& noti_;
  Piano& p_;
  Rifiuto& rifiuto_;
  const bool tabelle_;
  QHash<QString, int> teste_;     // code -> head
  Posti articoli_;                // code -> article needed
  QVector<QString> chiaviArt_;    // by article: its code (upper case)
  Posti righeDi_;                 // (head, article) -> the first line of the article under the head
  QVector<int> testaDi_;    // by article: its head, or -1
  QVector<int> articoloDi_;  // by line: its article
  std::array<int, 11> padri_;
  int P_ = 0;
  int corrente_ = -1;
  int ultimaRiga_ = -1;
  bool dopoTop_ = false;
  bool marcaItems_ = false;
};

}  // namespace

bool Cammina(const QVector<Record>& records, const ImpostazioniGiro& s, const QHash<QString, ArticoloNoto>& noti, Piano& p,
             Rifiuto& rifiuto) {
  Cammino c(s, noti, p, rifiuto, records.size());
  for (int i = 0; i < records.size(); ++i)
    if (!c.passo(records[i], i, i > 0 ? &records[i - 1] : nullptr)) return false;
  c.fine();
  return true;
}

namespace {

// A part of a file's lines read and cut (on a thread of its own while the walk takes
// the part before): its lines, its records, each line's outcome, and the first refusal.
struct Parte {
  std::vector<QString> testi;
  std::vector<Record> record;
  std::vector<int> livello;
  std::vector<double> quantita;
  int lette = 0;     // lines read
  int letti = 0;     // records cut
  bool finita = false;  // the source has no more lines
  bool rifiutata = false;
  Rifiuto rifiuto;
  // The next `quante` lines of `fonte`, the first of them line `da` (from 0).
  void leggi(const LetturaRighe& lettura, const FonteRighe& fonte, int da, int quante) {
    lette = 0;
    letti = 0;
    rifiutata = false;
    if (testi.size() < size_t(quante)) {
      testi.resize(size_t(quante));
      record.resize(size_t(quante));
      livello.resize(size_t(quante));
      quantita.resize(size_t(quante));
    }
    bool senzaFine = false;
    while (lette < quante && fonte(testi[size_t(lette)], senzaFine)) ++lette;
    finita = lette < quante;
    for (int i = 0; i < lette; ++i) {
      Record& r = record[size_t(letti)];
      r.codiceMat.clear();
      r.trattSup.clear();
      r.trattTer.clear();
      const int esito = lettura.riga(testi[size_t(i)], da + i, r, rifiuto, &livello[size_t(letti)], &quantita[size_t(letti)]);
      if (esito < 0) {
        rifiutata = true;
        return;
      }
      if (esito > 0) ++letti;
    }
  }
};

}  // namespace

bool PianoDaFile(const QList<QStringView>& lines, const Layout& l, const ImpostazioniGiro& s, Piano& p, Rifiuto& rifiuto) {
  qsizetype i = 0;
  const FonteRighe fonte = [&](QString& line, bool& senzaFine) {
    if (i >= lines.size()) return false;
    line = lines[i++].toString();
    senzaFine = false;
    return true;
  };
  return PianoDaFile(fonte, l, s, p, rifiuto);
}

namespace {

// The lines of `fonte` read and cut a part at a time, the next part on a thread of its
// own while this one is walked; two parts in turn, so that no more than two parts of
// the file are held at once. `passo(record, n, prima, livello, quantita)` walks each
// record (`prima` the one walked before it, kept apart since its part is read again;
// false stops the walk: the rest of the file is only checked), `parte()` runs after
// each part walked. False with the refusal of the first bad line, which comes before
// any fault of the structure.
template <class Passo, class DopoParte>
bool perParti(const FonteRighe& fonte, const LetturaRighe& lettura, Passo&& passo, DopoParte&& parte, Rifiuto& rifiuto) {
  constexpr int kParte = 4096;
  Parte parti[2];
  Record ultimo;
  bool haUltimo = false, camminato = true;
  int n = 0, base = 0;
  std::future<void> dopo;
  parti[0].leggi(lettura, fonte, 0, kParte);
  for (int k = 0;; k ^= 1) {
    Parte& x = parti[k];
    if (dopo.valid()) dopo.get();
    if (x.rifiutata) {
      rifiuto = x.rifiuto;
      return false;
    }
    base += x.lette;
    const bool altre = !x.finita;
    if (altre) {
      Parte& y = parti[k ^ 1];
      dopo = std::async(std::launch::async, [&, base] { y.leggi(lettura, fonte, base, kParte); });
    }
    for (int j = 0; j < x.letti && camminato; ++j) {
      const Record* prima = j > 0 ? &x.record[size_t(j - 1)] : haUltimo ? &ultimo : nullptr;
      camminato = passo(x.record[size_t(j)], n + j, prima, x.livello[size_t(j)], x.quantita[size_t(j)]);
    }
    if (camminato) parte();
    n += x.letti;
    if (x.letti > 0) {
      ultimo = x.record[size_t(x.letti - 1)];
      haUltimo = true;
    }
    if (!altre) break;
  }
  return true;
}

}  // namespace

namespace {

// The walk of a text file's records as they are read, nothing of the plan kept: every
// head it opens (a top, or the record before a deeper one) and every component record
// go, a part at a time, by COPY into the run's tables imp_ev_teste and imp_ev_righe,
// numbered in the order the walk meets them; the set-based statements make the plan
// from there, as the walk in memory would (the first of a code's heads and of a head's
// lines of an article, the last description with MODART, a line an assembly when a
// deeper record followed it or one of its repeats).
class CamminoFlusso {
 public:
  CamminoFlusso(db::Connection& cn, const ImpostazioniGiro& s) : cn_(cn), s_(s) {
    cn_.executeScript(QStringLiteral(
        "CREATE TEMP TABLE imp_ev_teste (o bigint, k text, codice text, descrizion text, liveldist integer, top boolean, "
        "qtaprod double precision, codds text, revv text) ON COMMIT DROP; "
        "CREATE TEMP TABLE imp_ev_righe (o bigint, testa text, art text, codice text, descrizion text, quantita double precision, "
        "dist boolean, liveldist integer, data1 text, data2 text, revv text, codds text, aa double precision, bb double precision, "
        "cc double precision, pesolordo double precision, tara double precision) ON COMMIT DROP"));
  }

  // The file's lines walked and copied: false with the refusal (a bad line or a record
  // without a parent level: the file changed since its check).
  bool cammina(const FonteRighe& fonte, const Layout& l, Rifiuto& rifiuto) {
    const LetturaRighe lettura(l, s_.o);
    bool camminato = true;
    const auto passo = [&](const Record& r, int, const Record* prima, int livello, double q) {
      return camminato = this->passo(r, prima, livello, q, rifiuto);
    };
    if (!perParti(fonte, lettura, passo, [&] { manda(false); }, rifiuto) || !camminato) return false;
    chiudiRiga(false);
    manda(true);
    return true;
  }
  int componenti = 0;

 private:
  bool passo(const Record& r, const Record* ultimo, int L, double q, Rifiuto& rifiuto) {
    if (privoDiPadre(P_, dopoTop_, L)) {
      rifiuto.messaggio = 1208;
      rifiuto.linea = r.linea;
      rifiuto.codice = r.slot[1].trimmed();
      return false;
    }
    if (P_ == 0) {
      testa(r, chiave(r.slot[1]), 0, true, q);
      padri_[0] = corrente_ = chiave(r.slot[1]);
      P_ = 1;
      dopoTop_ = true;
      return true;
    }
    if (L == P_ + 1) {
      chiudiRiga(true);
      corrente_ = chiave(ultimo->slot[1]);
      testa(*ultimo, corrente_, L - 1, false, 0);
      padri_[size_t(P_)] = corrente_;
    } else {
      chiudiRiga(false);
      if (L < P_) corrente_ = padri_[size_t(L - 1)];
    }
    // The line waits for the next record, which tells whether it is an assembly.
    riga_ = rigaDi(r, q, s_);
    rigaO_ = o_++;
    rigaArt_ = chiave(r.slot[1]);
    rigaLiv_ = L - 1;
    inAttesa_ = true;
    P_ = L;
    dopoTop_ = false;
    ++componenti;
    return true;
  }

  void testa(const Record& r, const QString& k, int livello, bool top, double q) {
    Campi c{teste_};
    c(o_++);
    c(k);
    c(r.slot[1].trimmed());
    c(r.slot[2].trimmed());
    c(livello);
    c.sino(top);
    c(top ? q : 0.0);
    c(s_.o.codcad ? r.slot[5] : QString());
    c(r.slot[4], true);
  }

  void chiudiRiga(bool assieme) {
    if (!inAttesa_) return;
    inAttesa_ = false;
    const RigaStaged& l = riga_;
    Campi c{righe_};
    c(rigaO_);
    c(corrente_);
    c(rigaArt_);
    c(l.codice);
    c(l.descrizion);
    c(l.quantita);
    c.sino(assieme);
    c(rigaLiv_);
    c(l.data1);
    c(l.data2);
    c(l.revv);
    c(l.codds);
    c(l.aa);
    c(l.bb);
    c(l.cc);
    c(l.pesolordo);
    c(l.tara, true);
  }

  // What is written so far goes to the server once it is large (or, at the end, all).
  void manda(bool tutto) {
    constexpr qsizetype kBlocco = 1 << 20;
    if (!teste_.isEmpty() && (tutto || teste_.size() >= kBlocco)) {
      cn_.CopyIn(QStringLiteral("COPY imp_ev_teste FROM STDIN"), teste_);
      teste_.clear();
    }
    if (!righe_.isEmpty() && (tutto || righe_.size() >= kBlocco)) {
      cn_.CopyIn(QStringLiteral("COPY imp_ev_righe FROM STDIN"), righe_);
      righe_.clear();
    }
  }

  db::Connection& cn_;
  const ImpostazioniGiro& s_;
  QByteArray teste_, righe_;
  qlonglong o_ = 0;
  std::array<QString, 11> padri_;  // by level: the head's code (upper case)
  QString corrente_;
  int P_ = 0;
  bool dopoTop_ = false;
  bool inAttesa_ = false;
  RigaStaged riga_;
  qlonglong rigaO_ = 0;
  QString rigaArt_;
  int rigaLiv_ = 0;
};

}  // namespace

bool PianoDaFile(const FonteRighe& fonte, const Layout& l, const ImpostazioniGiro& s, Piano& p, Rifiuto& rifiuto) {
  rifiuto = Rifiuto{};
  const LetturaRighe lettura(l, s.o);
  const QHash<QString, ArticoloNoto> noti;
  Rifiuto senzaLivello;
  Cammino c(s, noti, p, senzaLivello, 0);
  bool camminato = true;
  const auto passo = [&](const Record& r, int n, const Record* prima, int livello, double q) {
    return camminato = c.passo(r, n, prima, livello, q);
  };
  if (!perParti(fonte, lettura, passo, [] {}, rifiuto)) {
    p = Piano{};
    return false;
  }
  if (!camminato) {
    rifiuto = senzaLivello;
    return false;
  }
  c.fine();
  return true;
}

QHash<QString, ArticoloNoto> ArticoliNoti(db::Connection& art, const QStringList& codici) {
  QHash<QString, ArticoloNoto> n;
  if (codici.isEmpty()) return n;
  const db::Result r = art.execute(QStringLiteral("SELECT CODICE, NUMERO, REVV FROM tbArticoli WHERE CODICE = ANY(CAST($1 AS citext[]))"),
                                   {db::ArrayText(codici)});
  for (int i = 0; i < r.rows(); ++i) n.insert(chiave(r.text(i, 0)), ArticoloNoto{r.value(i, 1).toLongLong(), r.text(i, 2)});
  return n;
}

// ---- Staging rows ------------------------------------------------------------------------------

QVector<RigaTemp> LeggiRigheTemp(db::Connection& doc) {
  QVector<RigaTemp> v;
  const db::Result r = doc.execute(QStringLiteral(
      "SELECT SQZ, LIVELDIST, CODICE, DESCRIZION, QUANTITA, REVV, CODDS, CODICE_MAT, TRATT_SUP, TRATT_TER FROM tbDistTemp ORDER BY SQZ"));
  for (int i = 0; i < r.rows(); ++i) {
    RigaTemp t;
    t.sqz = r.value(i, 0).toLongLong();
    t.liveldist = r.value(i, 1);
    t.codice = r.value(i, 2);
    t.descrizion = r.value(i, 3);
    t.quantita = r.value(i, 4);
    t.revv = r.value(i, 5);
    t.codds = r.value(i, 6);
    t.codiceMat = r.value(i, 7);
    t.trattSup = r.value(i, 8);
    t.trattTer = r.value(i, 9);
    v.append(t);
  }
  return v;
}

QVector<Operazione> LeggiOperazioni(db::Connection& doc) {
  QVector<Operazione> v;
  const db::Result r = doc.execute(QStringLiteral("SELECT SQZ, SQZ1, CODICE_CC, QUANT_CC FROM tbDistTemp1 ORDER BY SQZ, SQZ1"));
  for (int i = 0; i < r.rows(); ++i) v.append(Operazione{r.value(i, 0).toLongLong(), r.value(i, 1).toLongLong(), r.value(i, 2), r.value(i, 3)});
  return v;
}

int ContaDistinteTemp(db::Connection& doc) {
  const db::Result r = doc.execute(QStringLiteral("SELECT COUNT(*) AS VAL1 FROM tbDistTemp WHERE LIVELDIST = 0"));
  return r.value(0, 0).toInt();
}

// ---- Writing ------------------------------------------------------------------------------------

bool CiSonoStaged(db::Connection& art, const ContestoDitta& ditta, bool anchesSchede) {
  QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(doc(ditta, QStringLiteral("tbDist")));
  if (anchesSchede) sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM %1)").arg(doc(ditta, QStringLiteral("tbFas")));
  const db::Result r = art.execute(sql);
  return r.value(0, 0).toBool();
}

namespace {

void bloccoImport(db::Connection& cn, const ContestoDitta& ditta) {
  AttendiBlocco(cn, db::CheckedTableName(catDoc(ditta) + QStringLiteral(".tbDist")), QStringLiteral("import"));
}

void svuotaStaged(db::Connection& cn, const ContestoDitta& ditta) {
  // A staged head or line the editor holds stops the clearing whole.
  if (AltreBloccate(cn)) {
    for (const char* t : {"tbDist", "tbDistt", "tbFass"})
      VerificaBloccate(cn, catDoc(ditta), QLatin1String(t), {QStringLiteral("SQZ")}, QStringLiteral("TRUE"));
    VerificaBloccate(cn, catDoc(ditta), QStringLiteral("tbFas"), {QStringLiteral("CODICE")}, QStringLiteral("TRUE"));
  }
  for (const char* t : {"tbFass", "tbFas", "tbDistt", "tbDist"})
    cn.execute(QStringLiteral("DELETE FROM %1").arg(doc(ditta, QLatin1String(t))));
}

}  // namespace

void ScaricaStaged(db::Connection& art, const ContestoDitta& ditta) {
  db::Transaction tx(art);
  bloccoImport(art, ditta);
  svuotaStaged(art, ditta);
  tx.commit();
}

void CancellaSorgente(db::Connection& d, const QVector<qlonglong>& sqz) {
  if (sqz.isEmpty()) return;
  db::Transaction tx(d);
  const QVariantList k{db::ArrayText(sqz)};
  d.execute(QStringLiteral("DELETE FROM tbDistTemp1 WHERE SQZ = ANY(CAST($1 AS integer[]))"), k);
  d.execute(QStringLiteral("DELETE FROM tbDistTemp WHERE SQZ = ANY(CAST($1 AS integer[]))"), k);
  tx.commit();
}

void CopiaPiano(db::Connection& art, const Piano& p, const QVector<qlonglong>& sqz) {
  const int nt = int(p.teste.size());
  art.executeScript(QStringLiteral(
      "CREATE TEMP TABLE imp_teste (sqz integer, codice text, descrizion text, liveldist integer, qtaprod double precision, "
      "codds text, codice_mat text, tratt_sup text, tratt_ter text) ON COMMIT DROP; "
      "CREATE TEMP TABLE imp_righe (o integer, testa integer, codice text, descrizion text, quantita double precision, dist smallint, "
      "data1 text, data2 text, revv text, codds text, codice_mat text, tratt_sup text, tratt_ter text, aa double precision, "
      "bb double precision, cc double precision, pesolordo double precision, tara double precision) ON COMMIT DROP"));
  QByteArray dt;
  dt.reserve(nt * 64);
  for (int i = 0; i < nt; ++i) {
    const TestaStaged& t = p.teste[i];
    Campi campo{dt};
    campo(sqz[i]);
    campo(t.codice);
    campo(t.descrizion);
    campo(t.liveldist);
    campo(t.qtaprod);
    campo(t.codds);
    campo(t.codiceMat);
    campo(t.trattSup);
    campo(t.trattTer, true);
  }
  if (nt > 0) art.CopyIn(QStringLiteral("COPY imp_teste FROM STDIN"), dt);
  if (p.righe.isEmpty()) return;
  // The lines a part at a time: the server reads one while the next is written, and
  // the text of a hundred thousand lines is never held whole.
  constexpr qsizetype kParte = 256 * 1024;
  int o = 0;
  // A line's room made once (its texts' lengths and the most each number takes) and
  // written through a pointer; a text that is not plain ASCII goes the way of Campi.
  struct Diretto {
    QByteArray& out;
    qsizetype stima = 0;
    char* w = nullptr;
    void apri() {
      const qsizetype at = out.size();
      out.resize(at + stima);
      w = out.data() + at;
    }
    void chiudi() { out.truncate(w - out.constData()); }
    void sep(bool ultimo) { *w++ = ultimo ? '\n' : '\t'; }
    void operator()(const QString& t, bool ultimo = false) {
      const char16_t* c = reinterpret_cast<const char16_t*>(t.constData());
      char* da = w;
      for (qsizetype i = 0, n = t.size(); i < n; ++i) {
        const char16_t u = c[i];
        if (u >= 128 || u == '\\' || u == '\t' || u == '\n' || u == '\r') {
          w = da;
          chiudi();
          Campi{out}(t, ultimo);
          apri();
          return;
        }
        *w++ = char(u);
      }
      sep(ultimo);
    }
    void operator()(double v, bool ultimo = false) {
      w = std::to_chars(w, w + 32, v).ptr;
      sep(ultimo);
    }
    void operator()(qlonglong v, bool ultimo = false) {
      w = std::to_chars(w, w + 24, v).ptr;
      sep(ultimo);
    }
    void operator()(int v, bool ultimo = false) { (*this)(qlonglong(v), ultimo); }
    void operator()(const std::optional<double>& v, bool ultimo = false) {
      if (!v) {
        *w++ = '\\';
        *w++ = 'N';
        sep(ultimo);
      } else {
        (*this)(*v, ultimo);
      }
    }
  };
  art.CopyIn(QStringLiteral("COPY imp_righe FROM STDIN"), [&](QByteArray& dr) {
    dr.reserve(kParte + 4096);
    for (; o < p.righe.size() && dr.size() < kParte; ++o) {
      const RigaStaged& l = p.righe[o];
      // 18 fields: each its separator, a number at most 32 characters.
      Diretto campo{dr, l.codice.size() + l.descrizion.size() + l.data1.size() + l.data2.size() + l.revv.size() + l.codds.size() +
                            l.codiceMat.size() + l.trattSup.size() + l.trattTer.size() + 18 * 33};
      campo.apri();
      campo(o);
      campo(sqz[l.testa]);
      campo(l.codice);
      campo(l.descrizion);
      campo(l.quantita);
      campo(l.dist ? 1 : 0);
      campo(l.data1);
      campo(l.data2);
      campo(l.revv);
      campo(l.codds);
      campo(l.codiceMat);
      campo(l.trattSup);
      campo(l.trattTer);
      campo(l.aa);
      campo(l.bb);
      campo(l.cc);
      campo(l.pesolordo);
      campo(l.tara, true);
      campo.chiudi();
    }
    return o < p.righe.size();
  });
}

namespace {

// The notes of a streamed file's records (MONITOR), in their order, read back a block at
// a time: each record's code, and with REVIS a code whose article of the company has
// another revision.
void noteDalFlusso(db::Connection& art, const Opzioni& o, QVector<Nota>& note) {
  art.executeScript(QStringLiteral(
      "DECLARE imp_note NO SCROLL CURSOR FOR SELECT e.codice, b.NUMERO IS NOT NULL AND e.revv IS DISTINCT FROM COALESCE(CAST(b.REVV AS text), '') "
      "FROM (SELECT o, k, codice, revv FROM imp_ev_teste WHERE top UNION ALL SELECT o, art, codice, revv FROM imp_ev_righe) e "
      "LEFT JOIN tbArticoli b ON b.CODICE = CAST(e.k AS citext) ORDER BY e.o"));
  constexpr int kBlocco = 65536;
  for (;;) {
    const db::Result r = art.executeScriptResult(QStringLiteral("FETCH %1 FROM imp_note").arg(kBlocco));
    for (int i = 0; i < r.rows(); ++i) {
      const QString dopo = QStringLiteral(": ") + r.text(i, 0);
      note << Nota{QStringLiteral("\n"), 1099, dopo};
      if (o.revis && r.value(i, 1).toBool()) note << Nota{QStringLiteral("\n"), 1563, dopo};
    }
    if (r.rows() < kBlocco) break;
  }
  art.executeScript(QStringLiteral("CLOSE imp_note"));
}

// The plan of a text file read as it is walked: its heads and lines copied into the
// run's tables a part at a time, then made by set-based statements into imp_teste and
// imp_righe, as CopiaPiano gives a plan's; its articles created and changed from there.
// False with the refusal in `esito` (the file changed since its check).
bool pianoDalFlusso(db::Connection& art, const ContestoDitta& ditta, const RichiestaScrittura& rq, EsitoScrittura& esito, qlonglong& nt,
                    qlonglong& nr) {
  const bool sim = rq.s.simulazione;
  const Opzioni& o = rq.s.o;
  {
    CamminoFlusso c(art, rq.s);
    const bool camminato = c.cammina(rq.flusso->fonte(), *rq.layout, esito.causa);
    if (rq.flusso->rifiuto().presente()) {
      // the file is no longer the one checked
      esito.causa = Rifiuto{};
      esito.causa.messaggio = kFileCambiato;
      return false;
    }
    if (!camminato) return false;
    esito.componenti = c.componenti;
  }
  // The notes compare the revisions with the articles as they were before the run.
  if (o.monitor) noteDalFlusso(art, o, esito.noteRecord);

  // Each code's article from its first record; an assembly when it heads anything.
  art.execute(QStringLiteral(
      "CREATE TEMP TABLE imp_articoli ON COMMIT DROP AS SELECT a.o, a.k, a.codice, a.descrizion, a.codds, a.revv, "
      "EXISTS (SELECT 1 FROM imp_ev_teste t WHERE t.k = a.k) AS dist FROM (SELECT DISTINCT ON (k) * FROM ("
      "SELECT o, k, codice, descrizion, codds, revv FROM imp_ev_teste WHERE top UNION ALL "
      "SELECT o, art, codice, descrizion, codds, revv FROM imp_ev_righe) e ORDER BY k, o) a"));
  if (!sim)
    esito.articoliCreati = int(InserisciArticoliDa(
        art, ditta,
        QStringLiteral("SELECT a.codice, a.descrizion AS descrizione, a.dist, a.codds, a.revv FROM imp_articoli a WHERE NOT EXISTS "
                       "(SELECT 1 FROM tbArticoli x WHERE x.CODICE = CAST(a.codice AS citext)) ORDER BY a.o")));
  if (o.modart) {
    // A card open elsewhere on one of them stops the import, naming the holder.
    BloccaRighe(art, art.DefaultDatabase(), QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")},
                QStringLiteral("CODICE IN (SELECT CAST(codice AS citext) FROM imp_articoli)"), {});
    art.execute(QStringLiteral("UPDATE tbArticoli a SET DESCRIZION = v.descrizion FROM imp_articoli v "
                               "WHERE a.CODICE = CAST(v.codice AS citext) AND a.DESCRIZION IS DISTINCT FROM v.descrizion"));
  }
  if (!sim)
    art.execute(QStringLiteral("UPDATE tbArticoli SET DIST = 1 WHERE CODICE IN (SELECT CAST(codice AS citext) FROM imp_articoli WHERE dist) "
                               "AND COALESCE(DIST, 0) = 0"));

  // The heads: a code's first, with MODART its last description, the level of its last
  // line; their keys taken in their order.
  nt = art.execute(QStringLiteral(
                       "CREATE TEMP TABLE imp_teste ON COMMIT DROP AS SELECT %1 AS sqz, s.* FROM (SELECT f.o, f.k, f.codice, "
                       "CASE WHEN %2 THEN l.descrizion ELSE f.descrizion END AS descrizion, COALESCE(r.liveldist, f.liveldist) AS liveldist, "
                       "f.top, CASE WHEN NOT f.top THEN 0 WHEN f.qtaprod = 0 THEN 1 ELSE f.qtaprod END AS qtaprod, f.codds, "
                       "CAST('' AS text) AS codice_mat, CAST('' AS text) AS tratt_sup, CAST('' AS text) AS tratt_ter "
                       "FROM (SELECT DISTINCT ON (k) * FROM imp_ev_teste ORDER BY k, o) f "
                       "JOIN (SELECT DISTINCT ON (k) k, descrizion FROM imp_ev_teste ORDER BY k, o DESC) l ON l.k = f.k "
                       "LEFT JOIN (SELECT DISTINCT ON (testa) testa, liveldist FROM imp_ev_righe ORDER BY testa, o DESC) r ON r.testa = f.k "
                       "ORDER BY f.o) s")
                       .arg(ChiaveNuova(catDoc(ditta) + QStringLiteral(".tbDist"), QStringLiteral("SQZ")),
                            o.modart ? QStringLiteral("TRUE") : QStringLiteral("FALSE")))
           .affected();
  // The lines: a head's first of each article (each one with ARTUGUAL), an assembly
  // when a deeper record followed it or any of its repeats.
  const QString righe = o.artugual ? QStringLiteral("SELECT *, dist AS d FROM imp_ev_righe")
                                   : QStringLiteral("SELECT DISTINCT ON (testa, art) *, bool_or(dist) OVER (PARTITION BY testa, art) AS d "
                                                    "FROM imp_ev_righe ORDER BY testa, art, o");
  nr = art.execute(QStringLiteral("CREATE TEMP TABLE imp_righe ON COMMIT DROP AS SELECT g.o, t.sqz AS testa, g.testa AS tk, g.art AS ak, "
                                  "g.codice, g.descrizion, g.quantita, CAST(CASE WHEN g.d THEN 1 ELSE 0 END AS smallint) AS dist, g.data1, "
                                  "g.data2, g.revv, g.codds, CAST('' AS text) AS codice_mat, CAST('' AS text) AS tratt_sup, "
                                  "CAST('' AS text) AS tratt_ter, g.aa, g.bb, g.cc, g.pesolordo, g.tara FROM (%1) g JOIN imp_teste t ON t.k = g.testa")
                       .arg(righe))
           .affected();
  // The production quantities: what every path from a top needs (a top its own, 0
  // taken as 1), a code met again along its own path adding nothing more.
  art.execute(QStringLiteral(
      "WITH RECURSIVE c(h, f, via) AS (SELECT k, qtaprod, ARRAY[k] FROM imp_teste WHERE top UNION ALL "
      "SELECT l.ak, c.f * l.quantita, c.via || l.ak FROM c JOIN imp_righe l ON l.tk = c.h JOIN imp_teste t ON t.k = l.ak "
      "WHERE l.ak <> ALL (c.via)) "
      "UPDATE imp_teste t SET qtaprod = s.q FROM (SELECT h, sum(f) AS q FROM c GROUP BY h) s WHERE t.k = s.h"));
  return true;
}

}  // namespace

int ScriviPiano(db::Connection& art, const ContestoDitta& ditta, const Piano& p, const QVector<Record>& records,
                const RichiestaScrittura& rq, EsitoScrittura& esito) {
  esito = EsitoScrittura{};
  Sezione sect(QStringLiteral("Sect. NewDistArt()"), esito.errore);
  return sect.run([&] {
    const bool sim = rq.s.simulazione;
    const Opzioni& o = rq.s.o;
    const bool tabelle = rq.s.fonte == Fonte::Tabelle;
    // The operations of each assembly row, and the centres they name (ARTICOLI tbCC).
    QHash<qlonglong, QVector<Operazione>> opDi;
    if (tabelle && o.carlav)
      for (const Operazione& op : rq.operazioni) opDi[op.sqz].append(op);

    db::Transaction tx(art);
    // A large file's set-based writes without the bound of a window's statements.
    db::SenzaLimiteTempo(art);
    bloccoImport(art, ditta);
    if (CiSonoStaged(art, ditta, tabelle)) {
      if (!rq.svuota) {
        esito.domanda = 83;
        return -1;
      }
      svuotaStaged(art, ditta);
    }

    qlonglong nt = 0, nr = 0;
    QVector<qlonglong> sqz;
    if (rq.flusso) {
      if (!pianoDalFlusso(art, ditta, rq, esito, nt, nr)) return -1;
    } else {
      // The articles: created when missing (not in simulation), with their counters;
      // MODART gives the found ones the imported description.
      QStringList codici;
      for (const ArticoloImport& a : p.articoli) codici << a.codice;
      QHash<QString, ArticoloNoto> noti = ArticoliNoti(art, codici);
      // The missing ones at once, as the creation service writes them.
      QVector<NuovoArticolo> nuovi;
      if (!sim)
        for (const ArticoloImport& a : p.articoli) {
          if (noti.contains(chiave(a.codice))) continue;
          NuovoArticolo n;
          n.codice = a.codice;
          n.descrizione = a.descrizione;
          n.dist = a.dist;
          n.codDis = a.codds;
          n.revis = a.revv;
          n.servizio = true;
          nuovi << n;
        }
      InserisciArticoli(art, ditta, nuovi);
      esito.articoliCreati = int(nuovi.size());
      if (o.modart && !p.articoli.isEmpty()) {
        QStringList c, d;
        for (const ArticoloImport& a : p.articoli) {
          c << a.codice;
          d << a.descrizione;
        }
        // A card open elsewhere on one of them stops the import, naming the holder.
        BloccaRighe(art, art.DefaultDatabase(), QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")},
                    QStringLiteral("CODICE = ANY(CAST($1 AS citext[]))"), {db::ArrayText(c)});
        art.execute(QStringLiteral("UPDATE tbArticoli a SET DESCRIZION = v.d FROM unnest(CAST($1 AS citext[]), CAST($2 AS text[])) AS v(c, d) "
                                   "WHERE a.CODICE = v.c AND a.DESCRIZION IS DISTINCT FROM v.d"),
                    {db::ArrayText(c), db::ArrayText(d)});
      }
      if (!sim && !p.assiemi.isEmpty()) {
        QStringList c(p.assiemi.begin(), p.assiemi.end());
        art.execute(QStringLiteral("UPDATE tbArticoli SET DIST = 1 WHERE CODICE = ANY(CAST($1 AS citext[])) AND COALESCE(DIST, 0) = 0"),
                    {db::ArrayText(c)});
      }

      // The heads' keys taken first, so that the lines and, in simulation, the heads'
      // own NUMERO can name them.
      nt = p.teste.size();
      nr = p.righe.size();
      if (nt > 0) {
        sqz = ChiaviAvanti(art, catDoc(ditta) + QStringLiteral(".tbDist"), QStringLiteral("SQZ"), nt);
      }
      // The heads and lines reach the server by COPY into tables of the run, and move
      // from there into the staged tables with the articles' numbers, units, drawing
      // codes and dimensions, one statement each.
      CopiaPiano(art, p, sqz);
    }
    if (nt > 0) {
      art.execute(QStringLiteral("INSERT INTO %1 (SQZ, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DATAC, DATAI, LIVELDIST, QTAPROD, CODDS, "
                                 "CODICE_MAT, TRATT_SUP, TRATT_TER) "
                                 "SELECT v.sqz, CASE WHEN $1 THEN v.sqz ELSE COALESCE(a.NUMERO, 0) END, v.codice, v.descrizion, "
                                 "CASE WHEN $1 THEN '' ELSE COALESCE(a.UNITA_MIS1, '') END, $2, $2, v.liveldist, v.qtaprod, "
                                 "COALESCE(v.codds, ''), COALESCE(v.codice_mat, ''), COALESCE(v.tratt_sup, ''), COALESCE(v.tratt_ter, '') "
                                 "FROM imp_teste v LEFT JOIN tbArticoli a ON a.CODICE = CAST(v.codice AS citext) ORDER BY v.sqz")
                      .arg(doc(ditta, QStringLiteral("tbDist"))),
                  {sim, rq.s.dataLav});
      esito.teste = int(nt);
    }
    if (nr > 0) {
      // A line takes its head's NUMERO, its article's number, unit, drawing codes and
      // (where the file gave none or 0) dimensions and weight.
      art.execute(
          QStringLiteral(
              "INSERT INTO %1 (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA_SCARTO, AA, BB, CC, PESOLORDO, "
              "DATA1, DATA2, CODDS, CODDSSP, CODDSVR, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV, DIST) "
              "SELECT h.NUMERO, CASE WHEN $1 THEN 0 ELSE COALESCE(a.NUMERO, 0) END, v.codice, v.descrizion, "
              "CASE WHEN $1 THEN '' ELSE COALESCE(a.UNITA_MIS1, '') END, v.quantita, COALESCE(v.tara, 0), "
              "CASE WHEN COALESCE(v.aa, 0) = 0 AND a.LARGHEZZA IS NOT NULL AND NOT $1 THEN a.LARGHEZZA ELSE COALESCE(v.aa, 0) END, "
              "CASE WHEN COALESCE(v.bb, 0) = 0 AND a.PROFONDITA IS NOT NULL AND NOT $1 THEN a.PROFONDITA ELSE COALESCE(v.bb, 0) END, "
              "CASE WHEN COALESCE(v.cc, 0) = 0 AND a.ALTEZZA IS NOT NULL AND NOT $1 THEN a.ALTEZZA ELSE COALESCE(v.cc, 0) END, "
              "CASE WHEN COALESCE(v.pesolordo, 0) = 0 AND a.PESOLORDO IS NOT NULL AND NOT $1 THEN a.PESOLORDO ELSE COALESCE(v.pesolordo, 0) END, "
              "COALESCE(v.data1, ''), COALESCE(v.data2, ''), "
              "CASE WHEN $2 THEN COALESCE(v.codds, '') WHEN $1 THEN '' ELSE COALESCE(a.CODDS, '') END, "
              "CASE WHEN $1 THEN '' ELSE COALESCE(a.CODDSSP, '') END, CASE WHEN $1 THEN '' ELSE COALESCE(a.CODDSVR, '') END, "
              "COALESCE(v.codice_mat, ''), COALESCE(v.tratt_sup, ''), COALESCE(v.tratt_ter, ''), COALESCE(v.revv, ''), v.dist "
              "FROM imp_righe v JOIN %2 h ON h.SQZ = v.testa LEFT JOIN tbArticoli a ON a.CODICE = CAST(v.codice AS citext) ORDER BY v.o")
              .arg(doc(ditta, QStringLiteral("tbDistt")), doc(ditta, QStringLiteral("tbDist"))),
          {sim, o.codcad});
      esito.righe = int(nr);
    }

    // The work sheets of the assemblies' operations (staging import with CARLAV).
    if (tabelle && o.carlav) {
      QVector<qlonglong> centri;
      for (const Operazione& op : rq.operazioni)
        if (!op.codiceCC.isNull() && op.codiceCC.toLongLong() != 0) centri.append(op.codiceCC.toLongLong());
      QHash<qlonglong, QVariantList> cc;
      if (!centri.isEmpty()) {
        const db::Result r = art.execute(
            QStringLiteral("SELECT CODICE, DESCRIZION, UNITA_MIS1, COSTOL1 FROM tbCC WHERE CODICE = ANY(CAST($1 AS integer[]))"),
            {db::ArrayText(centri)});
        for (int i = 0; i < r.rows(); ++i) cc.insert(r.value(i, 0).toLongLong(), {r.value(i, 1), r.value(i, 2), r.value(i, 3)});
      }
      QJsonArray js, jf;
      LetturaRisposte centri676(rq.risposte);
      QHash<qlonglong, bool> centriVuoti;  // the answer given for each assembly row
      for (int h = 0; h < nt; ++h) {
        const TestaStaged& t = p.teste[h];
        if (t.record < 0) continue;
        const qlonglong rowSqz = records[t.record].sqz;
        const QVector<Operazione> ops = opDi.value(rowSqz);
        if (ops.isEmpty()) continue;
        bool prima = true;
        QJsonArray fasi;
        for (const Operazione& op : ops) {
          if (op.codiceCC.isNull() || op.codiceCC.toLongLong() == 0) {
            // one answer for each row met, its other centre-0 operations following it
            if (!centriVuoti.contains(rowSqz)) {
              const std::optional<bool> passa = centri676.prossima(676);
              if (!passa) {
                esito.domanda = 676;
                esito.sqz = rowSqz;
                return -1;
              }
              centriVuoti.insert(rowSqz, *passa);
            }
            if (!centriVuoti.value(rowSqz)) {
              esito.rinuncia = true;
              return -1;
            }
            continue;
          }
          const auto c = cc.constFind(op.codiceCC.toLongLong());
          if (c == cc.constEnd()) {
            esito.note << Nota{QStringLiteral("\n"), 676, QStringLiteral(" (") + op.codiceCC.toString() + QLatin1Char(')')};
            continue;
          }
          if (prima) esito.note << Nota{QStringLiteral("\n  Tasks -----"), 0, {}};
          prima = false;
          esito.note << Nota{QStringLiteral("\n  ") + (*c)[0].toString(), 0, {}};
          QJsonObject f;
          f[QStringLiteral("o")] = jf.size() + fasi.size();
          f[QStringLiteral("h")] = h;
          f[QStringLiteral("cc")] = double(op.codiceCC.toLongLong());
          f[QStringLiteral("des")] = (*c)[0].toString().left(20);
          f[QStringLiteral("um")] = (*c)[1].toString();
          f[QStringLiteral("costo")] = (*c)[2].isNull() ? QJsonValue() : QJsonValue((*c)[2].toDouble());
          f[QStringLiteral("q")] = op.quantCC.isNull() ? QJsonValue() : QJsonValue(op.quantCC.toDouble());
          fasi.append(f);
        }
        if (sim) continue;
        QJsonObject s;
        s[QStringLiteral("h")] = h;
        s[QStringLiteral("sqz")] = double(sqz[h]);
        s[QStringLiteral("des")] = records[t.record].slot[2].trimmed();
        js.append(s);
        for (const QJsonValue& f : fasi) jf.append(f);
      }
      if (!js.isEmpty()) {
        // The sheets' codes taken first: the heads and phases name them.
        const QVector<qlonglong> k = ChiaviAvanti(art, catDoc(ditta) + QStringLiteral(".tbFas"), QStringLiteral("CODICE"), js.size());
        QHash<int, qlonglong> codiceDi;
        for (int i = 0; i < js.size(); ++i) {
          QJsonObject s = js[i].toObject();
          s[QStringLiteral("codice")] = double(k[i]);
          codiceDi.insert(s[QStringLiteral("h")].toInt(), k[i]);
          js[i] = s;
        }
        for (int i = 0; i < jf.size(); ++i) {
          QJsonObject f = jf[i].toObject();
          f[QStringLiteral("codice")] = double(codiceDi.value(f[QStringLiteral("h")].toInt()));
          jf[i] = f;
        }
        const QString data = rq.s.dataLav.rightJustified(6, QLatin1Char('0'));
        const QString sheets = QString::fromUtf8(QJsonDocument(js).toJson(QJsonDocument::Compact));
        art.execute(QStringLiteral("INSERT INTO %1 (CODICE, DESCRIZION, DATAC, DATAI, DATAU) SELECT v.codice, v.des, $2, $2, '' "
                                   "FROM json_to_recordset(CAST($1 AS json)) AS v(codice integer, des text) ORDER BY v.codice")
                        .arg(doc(ditta, QStringLiteral("tbFas"))),
                    {sheets, data});
        art.execute(QStringLiteral("UPDATE %1 d SET CODSCH = v.codice, DESSCH = v.des FROM json_to_recordset(CAST($1 AS json)) "
                                   "AS v(codice integer, des text, sqz integer) WHERE d.SQZ = v.sqz")
                        .arg(doc(ditta, QStringLiteral("tbDist"))),
                    {sheets});
        if (!jf.isEmpty())
          art.execute(QStringLiteral("INSERT INTO %1 (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, QUANT_CC) "
                                     "SELECT v.codice, v.cc, v.des, v.um, 1, v.costo, v.q FROM json_to_recordset(CAST($1 AS json)) "
                                     "AS v(codice integer, cc integer, des text, um text, costo double precision, "
                                     "q double precision, o bigint) ORDER BY v.o")
                          .arg(doc(ditta, QStringLiteral("tbFass"))),
                      {QString::fromUtf8(QJsonDocument(jf).toJson(QJsonDocument::Compact))});
        esito.schede = int(js.size());
        esito.fasi = int(jf.size());
      }
    }
    tx.commit();
    return 0;
  });
}

namespace {

void daScrittura(const EsitoScrittura& w, const Piano& p, EsitoImport& e) {
  e.domanda = w.domanda;
  e.rinuncia = w.rinuncia;
  e.sqz = w.sqz;
  e.errore = w.errore;
  e.teste = w.teste;
  e.righe = w.righe;
  e.articoliCreati = w.articoliCreati;
  e.schede = w.schede;
  e.componenti = p.componenti;
}

}  // namespace

int Esegue1(db::Connection& art, db::Connection& ximp, const ContestoDitta& ditta, const RichiestaImport& r, EsitoImport& e) {
  e = EsitoImport{};
  Sezione sect(QStringLiteral("Sect. Esegue1() - [Opening DB(s) ...]"), e.errore);
  return sect.run([&] {
    Layout l;
    if (LeggiLayout(ximp, r.layout, l) != 0) {
      e.rifiuto = 608;
      return -1;
    }
    if (CampiObbligatori(l, r.s.o, e.testo) != 0) {
      e.rifiuto = 608;
      return -1;
    }
    sect.step(QStringLiteral("Sect. Esegue1() - [Opening Ascii File ...]"));
    {
      // The whole file checked first as it is read, keeping nothing of it.
      LettoreImport lettore(r.avanzamento);
      if (!lettore.open(r.file)) {
        e.rifiuto = 32;
        return -1;
      }
      qlonglong records = 0;
      if (!VerificaFile(lettore, l, r.s.o, e.causa, &records)) {
        e.rifiuto = e.causa.messaggio;
        return -1;
      }
      if (records == 0) {
        e.rifiuto = 141;
        return -1;
      }
    }
    sect.step(QStringLiteral("Sect. Esegue1() - [Reading File Ascii ...]"));
    // Read again as a stream, walked and written a part at a time: neither the file's
    // text nor its plan is ever held whole.
    LettoreImport lettore;
    if (!lettore.open(r.file)) {
      e.rifiuto = 32;
      return -1;
    }
    RichiestaScrittura w;
    w.s = r.s;
    w.svuota = r.svuota;
    w.flusso = &lettore;
    w.layout = &l;
    EsitoScrittura esito;
    const int rc = ScriviPiano(art, ditta, Piano{}, {}, w, esito);
    daScrittura(esito, Piano{}, e);
    e.componenti = esito.componenti;
    if (esito.causa.messaggio != 0) {
      e.causa = esito.causa;
      e.rifiuto = esito.causa.messaggio;
    }
    if (rc != 0) return -1;
    if (r.s.o.monitor) e.note = QVector<Nota>{Nota{QString(), 871, QStringLiteral(":")}} + esito.noteRecord;
    return 0;
  });
}

int Esegue2(db::Connection& art, db::Connection& d, const ContestoDitta& ditta, const RichiestaImport& r, EsitoImport& e) {
  e = EsitoImport{};
  Sezione sect(QStringLiteral("Sect. Esegue2() - [Opening DB(s) ...]"), e.errore);
  return sect.run([&] {
    QVector<RigaTemp> righe = LeggiRigheTemp(d);
    if (righe.isEmpty()) {
      e.rifiuto = 145;
      return -1;
    }
    if (r.s.o.codcad && vuoto(righe.first().codds)) {
      e.rifiuto = 192;
      return -1;
    }
    sect.step(QStringLiteral("Sect. Esegue2() - [Warehouse references ...]"));
    if (r.s.o.codcad && Elab_LivCAD_Liv2(righe, e.posizione) != 0) {
      e.rifiuto = 751;
      return -1;
    }
    for (const RigaTemp& t : righe) e.letti.append(t.sqz);
    QVector<Record> records;
    LetturaRisposte risposte(r.risposte);
    if (!RecordDaTabelle(righe, r.s.o, risposte, records, e.causa)) {
      if (e.causa.messaggio == 0) {
        e.rinuncia = true;
      } else if (e.causa.messaggio == 36) {
        e.domanda = 36;
        e.sqz = e.causa.codice.toLongLong();
        e.testoDomanda = TestoRifiuto(ditta, e);
      } else {
        e.rifiuto = e.causa.messaggio;
      }
      return -1;
    }
    QStringList codici;
    for (const Record& x : records) codici << x.slot[1].trimmed();
    const QHash<QString, ArticoloNoto> noti = ArticoliNoti(art, codici);
    Piano p;
    if (!Cammina(records, r.s, noti, p, e.causa)) {
      e.rifiuto = e.causa.messaggio;
      return -1;
    }
    RichiestaScrittura w;
    w.s = r.s;
    w.svuota = r.svuota;
    w.risposte = r.risposte;
    if (r.s.o.carlav) w.operazioni = LeggiOperazioni(d);
    EsitoScrittura esito;
    const int rc = ScriviPiano(art, ditta, p, records, w, esito);
    daScrittura(esito, p, e);
    if (e.domanda == 676) e.testoDomanda = TestoRifiuto(ditta, e);
    if (rc != 0) return -1;
    e.note = QVector<Nota>{Nota{QStringLiteral("Opening DB(s) ..."), 0, {}}, Nota{QStringLiteral("\nStarting loop process ..."), 0, {}}} + p.note +
             esito.note + QVector<Nota>{Nota{QStringLiteral("\n\nEnd process!\n"), 0, {}}};
    return 0;
  });
}

QString TestoNote(const ContestoDitta& ditta, const QVector<Nota>& note) {
  QString t;
  for (const Nota& n : note) t += n.prima + (n.messaggio ? DizionMsg(n.messaggio, ditta) : QString()) + n.dopo;
  return t;
}

QString TestoRifiuto(const ContestoDitta& ditta, const EsitoImport& e) {
  const Rifiuto& f = e.causa;
  switch (e.rifiuto) {
    case 9965:
      return RifiutoFile{f.linea, f.motivo, f.campo, f.dettaglio}.testo(ditta);
    case kImportInterrotta:
      return DizionMsg(kImportInterrotta, ditta);
    case 1208:
      return DizionMsg(1208, ditta) + QStringLiteral("\n\n") + DizionMsg(876, ditta) + QLatin1Char(' ') + f.codice + QStringLiteral(" [") +
             DizionMsg(9354, ditta).arg(f.linea) + QLatin1Char(']');
    case 608:
      return e.testo.isEmpty() ? DizionMsg(608, ditta) : DizionMsg(608, ditta) + QStringLiteral("\n\n") + e.testo;
    case 751:
      return DizionMsg(751, ditta) + QStringLiteral(" [") + DizionMsg(9354, ditta).arg(e.posizione) + QLatin1Char(']');
    case 141:
      return DizionMsg(141, ditta) + QLatin1Char(' ') + DizionMsg(1574, ditta) + QLatin1Char('!');
    default:
      break;
  }
  switch (e.domanda) {
    case 36:
      return DizionMsg(36, ditta) + QString::number(f.conteggio) + QStringLiteral("\n\n") + DizionMsg(633, ditta);
    case 676:
      return DizionMsg(676, ditta) + QStringLiteral(" [") + QString::number(e.sqz) + QStringLiteral("]\n\n") + DizionMsg(633, ditta);
    case 83:
      return DizionMsg(83, ditta);
    default:
      break;
  }
  return e.rifiuto ? DizionMsg(e.rifiuto, ditta) : QString();
}

}  // namespace impdist
