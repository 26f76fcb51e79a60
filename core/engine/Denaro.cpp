#include "core/engine/Denaro.h"

#include <QLocale>
#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

constexpr int32_t kOverflow = 6;
constexpr int32_t kDivisione = 11;
constexpr int kScalaFattore = 12;  // the decimals a factor keeps
constexpr int kCifreFattore = 18;  // what a 64-bit mantissa holds

[[noreturn]] void troppoGrande(const QString& chi) { throw MorvoError(kOverflow, chi, QStringLiteral("Overflow")); }

__int128 potenza(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// n / d rounded by the rule (d > 0 or d < 0; the sign of the quotient is theirs).
__int128 dividi(__int128 n, __int128 d, Arrotondamento regola) {
  __int128 q = n / d, r = n % d;
  if (regola == Arrotondamento::MetaInSu && r != 0) {
    const __int128 ar = r < 0 ? -r : r, ad = d < 0 ? -d : d;
    if (2 * ar >= ad) q += ((n < 0) != (d < 0)) ? -1 : 1;
  }
  return q;
}

// What numeric(19,4) holds: 15 whole digits.
const __int128 kLimite = potenza(15 + Denaro::kDecimali);

__int128 nelLimite(__int128 v, const QString& chi) {
  if (v >= kLimite || v <= -kLimite) troppoGrande(chi);
  return v;
}

struct Letto {
  bool negativo = false;
  QString cifre;  // without the point, no leading zeros
  int scala = 0;  // how many of them are decimals
};

// "-12.50", "3", "1.2345e-05", ".5": a sign, digits with one point, an exponent.
bool leggi(const QString& testo, Letto& out) {
  QString t = testo.trimmed();
  if (t.isEmpty()) return false;
  qsizetype i = 0;
  if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) {
    out.negativo = t.at(0) == QLatin1Char('-');
    ++i;
  }
  QString intera, decimali;
  bool punto = false, almenoUna = false;
  for (; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c.isDigit() && c.unicode() < 128) {
      (punto ? decimali : intera).append(c);
      almenoUna = true;
    } else if (c == QLatin1Char('.') && !punto) {
      punto = true;
    } else {
      break;
    }
  }
  if (!almenoUna) return false;
  int esponente = 0;
  if (i < t.size()) {
    if (t.at(i) != QLatin1Char('e') && t.at(i) != QLatin1Char('E')) return false;
    bool ok = false;
    esponente = t.mid(i + 1).toInt(&ok);
    if (!ok || esponente > 40 || esponente < -40) return false;
  }
  QString cifre = intera + decimali;
  int scala = int(decimali.size()) - esponente;
  if (scala < 0) {
    cifre += QString(-scala, QLatin1Char('0'));
    scala = 0;
  }
  // Trailing decimal zeros and leading zeros say nothing.
  while (scala > 0 && cifre.endsWith(QLatin1Char('0'))) {
    cifre.chop(1);
    --scala;
  }
  while (cifre.size() > 1 && cifre.startsWith(QLatin1Char('0'))) cifre.remove(0, 1);
  if (cifre.isEmpty()) cifre = QStringLiteral("0");
  out.cifre = cifre;
  out.scala = scala;
  if (cifre == QLatin1String("0")) out.negativo = false;
  return true;
}

// The digits as a number of 10^-scala, first cut down to `maxScala` decimals (half up).
__int128 valoreDi(const Letto& l, int maxScala, int& scala, const QString& chi) {
  QString cifre = l.cifre;
  scala = l.scala;
  bool arrotonda = false;
  if (scala > maxScala) {
    const int via = scala - maxScala;
    // The digit after the kept ones decides; the rest cannot turn a 4 into a 5.
    const qsizetype pos = cifre.size() - via;
    arrotonda = pos >= 0 && pos < cifre.size() && cifre.at(pos) >= QLatin1Char('5');
    cifre = pos > 0 ? cifre.left(pos) : QStringLiteral("0");
    scala = maxScala;
  }
  if (cifre.size() > 36) troppoGrande(chi);
  __int128 v = 0;
  for (const QChar c : cifre) v = v * 10 + (c.unicode() - '0');
  if (arrotonda) v += 1;
  return l.negativo ? -v : v;
}

// Null is 0; texts and whole numbers by their digits, other numbers by their shortest text.
template <class T>
T daValore(const QVariant& v, const QString& chi) {
  if (v.isNull()) return T();
  switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return T::DaTesto(v.toString());
    default: {
      bool ok = false;
      const double d = v.toDouble(&ok);
      if (!ok) throw MorvoError(ERR_TYPE_MISMATCH, chi, QStringLiteral("Type mismatch"));
      return T::Di(d);
    }
  }
}

// Powers of ten a double holds exactly.
constexpr double kDieci[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// The shortest decimal text of `v` as digits `m` and decimals `k` (k the fewest that
// give v back), found without writing the text: for k from 0, the whole number nearest
// v x 10^k is the only candidate, and it is v's when m / 10^k (a quotient of two exact
// doubles, so the nearest double to the decimal) is v. Below 2^50 that candidate is
// the right one and unique, so this is the text's own value; false for more than
// `maxScala` decimals or larger digits, where the text decides.
bool decimaleBreve(double v, int maxScala, qint64& m, int& k) {
  for (k = 0; k <= maxScala; ++k) {
    const double x = v * kDieci[k];
    if (!(std::fabs(x) < 1125899906842624.0)) return false;  // 2^50
    m = qint64(std::nearbyint(x));
    if (double(m) / kDieci[k] == v) return true;
  }
  return false;
}

}  // namespace

// ---- Fattore ----

Fattore Fattore::Di(double v) {
  if (!std::isfinite(v)) troppoGrande(QStringLiteral("Fattore"));
  qint64 m = 0;
  int k = 0;
  if (decimaleBreve(v, kScalaFattore, m, k)) return Fattore(m, k);
  return DaTesto(QString::number(v, 'g', QLocale::FloatingPointShortest));
}

Fattore Fattore::DaTesto(const QString& testo) {
  Letto l;
  if (!leggi(testo, l)) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("Fattore"), QStringLiteral("Type mismatch"));
  int scala = 0;
  const __int128 v = valoreDi(l, kScalaFattore, scala, QStringLiteral("Fattore"));
  if (v >= potenza(kCifreFattore) || v <= -potenza(kCifreFattore)) troppoGrande(QStringLiteral("Fattore"));
  return Fattore(qint64(v), scala);
}

Fattore Fattore::DaValore(const QVariant& v) { return daValore<Fattore>(v, QStringLiteral("Fattore")); }

double Fattore::comeDouble() const { return double(mantissa_) / std::pow(10.0, scala_); }

// ---- Denaro ----

Denaro::Denaro(__int128 v) : v_(nelLimite(v, QStringLiteral("Denaro"))) {}

Denaro Denaro::DaFattore(const Fattore& f) {
  const __int128 m = f.mantissa();
  if (f.scala() <= kDecimali) return Denaro(m * potenza(kDecimali - f.scala()));
  return Denaro(dividi(m, potenza(f.scala() - kDecimali), Arrotondamento::MetaInSu));
}

Denaro Denaro::Di(double v) {
  if (!std::isfinite(v)) troppoGrande(QStringLiteral("Denaro"));
  qint64 m = 0;
  int k = 0;
  if (decimaleBreve(v, kDecimali, m, k)) return Denaro(__int128(m) * potenza(kDecimali - k));
  return DaTesto(QString::number(v, 'g', QLocale::FloatingPointShortest));
}

Denaro Denaro::DaTesto(const QString& testo) {
  Letto l;
  if (!leggi(testo, l)) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("Denaro"), QStringLiteral("Type mismatch"));
  int scala = 0;
  const __int128 v = valoreDi(l, kDecimali, scala, QStringLiteral("Denaro"));
  if (l.cifre.size() - l.scala > 15) troppoGrande(QStringLiteral("Denaro"));
  return Denaro(v * potenza(kDecimali - scala));
}

Denaro Denaro::DaValore(const QVariant& v) { return daValore<Denaro>(v, QStringLiteral("Denaro")); }

QString Denaro::testo() const {
  const bool negativo = v_ < 0;
  __int128 a = negativo ? -v_ : v_;
  const __int128 unita = potenza(kDecimali);
  __int128 intera = a / unita, frazione = a % unita;
  // written from the right: the decimals without their trailing zeros, the point, the units
  char b[64];
  int i = int(sizeof b);
  int decimali = kDecimali;
  while (decimali > 0 && frazione % 10 == 0) {
    frazione /= 10;
    --decimali;
  }
  for (int k = 0; k < decimali; ++k) {
    b[--i] = char('0' + int(frazione % 10));
    frazione /= 10;
  }
  if (decimali > 0) b[--i] = '.';
  do {
    b[--i] = char('0' + int(intera % 10));
    intera /= 10;
  } while (intera > 0);
  if (negativo) b[--i] = '-';
  return QString::fromLatin1(b + i, int(sizeof b) - i);
}

double Denaro::comeDouble() const {
  // Held exactly as a double, the count over 10^8 (exact too) is the nearest double to
  // the amount: what its text reads as.
  constexpr __int128 kEsatti = __int128(1) << 53;
  if (v_ < kEsatti && v_ > -kEsatti) return double(qint64(v_)) / 1e8;
  return testo().toDouble();
}

Denaro Denaro::arrotondato(int decimali, Arrotondamento regola) const {
  if (decimali < 0 || decimali > kDecimali)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Denaro"), QStringLiteral("Invalid procedure call or argument"));
  const __int128 u = potenza(kDecimali - decimali);
  return Denaro(dividi(v_, u, regola) * u);
}

Denaro Denaro::per(const Fattore& f, int decimali, Arrotondamento regola) const {
  if (decimali < 0 || decimali > kDecimali)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Denaro"), QStringLiteral("Invalid procedure call or argument"));
  __int128 prodotto = 0;
  if (__builtin_mul_overflow(v_, __int128(f.mantissa()), &prodotto)) troppoGrande(QStringLiteral("Denaro"));
  // In 10^-(8 + scala); to 10^-decimali, then back to hundred-millionths.
  const __int128 q = dividi(prodotto, potenza(kDecimali + f.scala() - decimali), regola);
  return Denaro(q * potenza(kDecimali - decimali));
}

Denaro Denaro::percento(const Fattore& p, int decimali, Arrotondamento regola) const {
  if (decimali < 0 || decimali > kDecimali)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Denaro"), QStringLiteral("Invalid procedure call or argument"));
  __int128 prodotto = 0;
  if (__builtin_mul_overflow(v_, __int128(p.mantissa()), &prodotto)) troppoGrande(QStringLiteral("Denaro"));
  const __int128 q = dividi(prodotto, potenza(kDecimali + p.scala() + 2 - decimali), regola);
  return Denaro(q * potenza(kDecimali - decimali));
}

Denaro Denaro::diviso(const Fattore& f, int decimali, Arrotondamento regola) const {
  if (decimali < 0 || decimali > kDecimali)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Denaro"), QStringLiteral("Invalid procedure call or argument"));
  if (f.zero()) throw MorvoError(kDivisione, QStringLiteral("Denaro"), QStringLiteral("Division by zero"));
  __int128 n = 0;
  if (__builtin_mul_overflow(v_, potenza(f.scala()), &n)) troppoGrande(QStringLiteral("Denaro"));
  const __int128 u = potenza(kDecimali - decimali);
  const __int128 q = dividi(n, __int128(f.mantissa()) * u, regola);
  return Denaro(q * u);
}

Denaro Denaro::operator+(const Denaro& o) const { return Denaro(v_ + o.v_); }
Denaro Denaro::operator-(const Denaro& o) const { return Denaro(v_ - o.v_); }
Denaro Denaro::operator-() const { return Denaro(-v_); }

QVector<Denaro> Ripartisci(const Denaro& totale, int parti, int decimali) {
  QVector<Denaro> rate;
  if (parti < 1) return rate;
  const Denaro una = totale.diviso(Fattore::DaTesto(QString::number(parti)), decimali, Arrotondamento::Tronca);
  Denaro resto = totale;
  for (int i = 1; i < parti; ++i) {
    rate.append(una);
    resto -= una;
  }
  rate.append(resto);
  return rate;
}

Denaro Denaro::DaCampo(const db::Field& campo) { return DaValore(campo.ExactValue()); }

Denaro Denaro::DaCella(const db::Result& r, int riga, int colonna) {
  if (r.isNull(riga, colonna)) return Denaro();
  // A numeric column's text is the value itself; other columns as they read.
  if (r.type(colonna) == 1700) return DaTesto(r.text(riga, colonna));
  return DaValore(r.value(riga, colonna));
}
