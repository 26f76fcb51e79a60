#include "core/engine/CampiFile.h"

#include "core/engine/ContestoDitta.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/engine/MdDiz.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// Quantities stay below a billion (the boxes show nine whole digits), every other
// number below what the amounts of the program hold with their decimals (15 whole
// digits): a product or a total of them still fits.
constexpr double kMassimoQuantita = 1e9;
constexpr double kMassimoNumero = 1e12;

struct Voce {
  const char* colonna;
  LimiteCampo limite;
};

// The one table of the columns the imports fill. Codes are as long as the article
// card takes them, descriptions and names as the cards' boxes.
const Voce kLimiti[] = {
    {"CODICE", {TipoCampo::Testo, 15, 0}},
    {"DESCRIZION", {TipoCampo::Testo, 50, 0}},
    {"DESCRIZ-ART", {TipoCampo::Testo, 50, 0}},
    {"NOMINATIVO", {TipoCampo::Testo, 50, 0}},
    {"GRUPPO_MRC", {TipoCampo::Testo, 15, 0}},
    {"CODDS", {TipoCampo::Testo, 30, 0}},
    {"REVV", {TipoCampo::Testo, 15, 0}},
    {"DATA1", {TipoCampo::Testo, 10, 0}},
    {"DATA2", {TipoCampo::Testo, 10, 0}},
    {"QUANTITA", {TipoCampo::Numero, 0, kMassimoQuantita}},
    {"QUANTITA1", {TipoCampo::Numero, 0, kMassimoQuantita}},
    {"QUANT_RIOR", {TipoCampo::Numero, 0, kMassimoQuantita}},
};

}  // namespace

LimiteCampo LimiteColonna(const QString& colonna, TipoCampo tipo) {
  for (const Voce& v : kLimiti)
    if (colonna.compare(QLatin1String(v.colonna), Qt::CaseInsensitive) == 0) return v.limite;
  switch (tipo) {
    case TipoCampo::Testo: return {TipoCampo::Testo, 50, 0};
    case TipoCampo::Intero: return {TipoCampo::Intero, 0, double(std::numeric_limits<qint32>::max())};
    case TipoCampo::Numero: return {TipoCampo::Numero, 0, kMassimoNumero};
  }
  return {};
}

QString RifiutoFile::motivoTesto(const ContestoDitta& ditta) const {
  if (motivo == kRigaControllo) return DizionMsg(kRigaControllo, ditta).arg(dettaglio);
  QString m = DizionMsg(motivo, ditta);
  if (m.contains(QLatin1String("%1"))) m = m.arg(campo);
  if (m.contains(QLatin1String("%1")) || m.contains(QLatin1String("%2"))) m = m.arg(dettaglio);
  return m;
}

QString RifiutoFile::testo(const ContestoDitta& ditta) const {
  if (motivo == kImportInterrotta) return DizionMsg(kImportInterrotta, ditta);
  return DizionMsg(kRigaFile, ditta).arg(linea).arg(motivoTesto(ditta));
}

qsizetype CarattereControllo(QStringView v) {
  const QChar* d = v.data();
  for (qsizetype i = 0, n = v.size(); i < n; ++i) {
    const char16_t c = d[i].unicode();
    // C0 but tab, DEL, and C1 (what Windows-1252 leaves undefined reads as those).
    if ((c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0)) return i;
  }
  return -1;
}

namespace {

QString codiceCarattere(QChar c) { return QStringLiteral("U+") + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper(); }

bool rifiuta(RifiutoFile& r, qint64 linea, int motivo, const QString& campo, const QString& dettaglio = QString()) {
  r.linea = linea;
  r.motivo = motivo;
  r.campo = campo;
  r.dettaglio = dettaglio;
  return false;
}

bool controllo(QStringView v, const QString& campo, qint64 linea, RifiutoFile& r) {
  const qsizetype i = CarattereControllo(v);
  if (i < 0) return true;
  return rifiuta(r, linea, kCampoControllo, campo, codiceCarattere(v[i]));
}

}  // namespace

bool VerificaControllo(QStringView v, const QString& campo, qint64 linea, RifiutoFile& r) { return controllo(v, campo, linea, r); }

bool VerificaRiga(QStringView line, qint64 linea, RifiutoFile& r) {
  const qsizetype i = CarattereControllo(line);
  if (i < 0) return true;
  return rifiuta(r, linea, kRigaControllo, QString(), codiceCarattere(line[i]));
}

bool RifiutaTroncata(qint64 linea, RifiutoFile& r) { return rifiuta(r, linea, kUltimaTroncata, QString()); }

bool VerificaTesto(QStringView v, const QString& campo, const LimiteCampo& l, qint64 linea, RifiutoFile& r) {
  if (!controllo(v, campo, linea, r)) return false;
  const int massimo = l.lunghezza > 0 ? l.lunghezza : 50;
  if (v.trimmed().size() > massimo) return rifiuta(r, linea, kCampoLungo, campo, QString::number(massimo));
  return true;
}

bool LeggiNumeroCampo(QStringView v, const QString& campo, const LimiteCampo& l, qint64 linea, double& valore, RifiutoFile& r) {
  if (!controllo(v, campo, linea, r)) return false;
  const QStringView t = v.trimmed();
  double x = 0;
  bool ok = false;
  // Plain digits with at most one point, nearly every number of a file, are read
  // straight (a point alone is the decimal point in the boxes too); the rest as the
  // boxes read a typed number, in the separators in use.
  if (t.size() > 0 && t.size() < 40) {
    char buf[40];
    qsizetype cifre = 0, punti = 0;
    bool semplice = true;
    // A comma alone is the decimal point too where it is the separator in use.
    const bool virgola = DecimalSeparator() == QLatin1Char(',');
    for (qsizetype i = 0; i < t.size() && semplice; ++i) {
      char16_t c = t[i].unicode();
      if (c == ',' && virgola) c = '.';
      if (c >= '0' && c <= '9')
        ++cifre;
      else if (c == '.' && punti == 0)
        ++punti;
      else if (!(c == '-' && i == 0))
        semplice = false;
      buf[i] = char(c);
    }
    if (semplice && cifre > 0) {
      const auto e = std::from_chars(buf, buf + t.size(), x);
      ok = e.ec == std::errc() && e.ptr == buf + t.size();
    }
  }
  if (!ok && !t.isEmpty()) ok = ReadNumber(t.toString(), x);
  if (!ok || !std::isfinite(x)) return rifiuta(r, linea, kCampoNonNumero, campo, campo);
  const double massimo = l.massimo > 0 ? l.massimo : kMassimoNumero;
  if (std::fabs(x) >= massimo) return rifiuta(r, linea, kCampoTroppoGrande, campo);
  valore = x == 0 ? 0.0 : x;  // no negative zero
  return true;
}

bool LeggiInteroCampo(QStringView v, const QString& campo, qint64 linea, qlonglong& valore, RifiutoFile& r) {
  if (!controllo(v, campo, linea, r)) return false;
  bool ok = false;
  const qlonglong n = v.trimmed().toLongLong(&ok);
  if (!ok) {
    // "12.0" or "-0": a number that is whole.
    double d = 0;
    LimiteCampo l{TipoCampo::Numero, 0, 2147483648.0};
    RifiutoFile nessuno;
    if (!LeggiNumeroCampo(v, campo, l, linea, d, nessuno) || d != std::floor(d)) return rifiuta(r, linea, kCampoNonIntero, campo);
    valore = qlonglong(d);
    return true;
  }
  if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return rifiuta(r, linea, kCampoTroppoGrande, campo);
  valore = n;
  return true;
}

FonteRighe RigheDaLista(const QStringList& lines) {
  qsizetype i = 0;
  return [lines, i](QString& line, bool& senza) mutable {
    senza = false;
    if (i >= lines.size()) return false;
    line = lines[i++];
    return true;
  };
}

bool LettoreImport::next(QString& line) {
  if (rifiuto_.presente()) return false;
  const bool letta = reader_.next(line);
  const qint64 n = reader_.lineNumber();
  if (reader_.error()) {
    rifiuto_ = RifiutoFile{n + 1, kFileIlleggibile, {}, {}};
    return false;
  }
  if (letta && reader_.lineCut()) {
    rifiuto_ = RifiutoFile{n, kRigaLunga, {}, {}};
    return false;
  }
  if (avanzamento_ && (!letta || (passo_ > 0 && n % passo_ == 0)) && !avanzamento_(n, reader_.position(), reader_.size())) {
    rifiuto_ = RifiutoFile{n, kImportInterrotta, {}, {}};
    return false;
  }
  return letta;
}
