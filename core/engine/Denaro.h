#pragma once
// Amounts of money, exact: a count of hundred-millionths held in 128 bits, read from
// and written to the server as decimal text (numeric(19,4) columns hold four of those
// decimals), never through binary floating point. Every rounding names its rule.
//
// A factor an amount is multiplied or divided by (a percentage, an exchange rate, a
// quantity, a line factor) is taken exactly as it is written: `Fattore` reads the
// shortest decimal text of a double, so 1.1 is eleven tenths, not its binary
// neighbour.
#include <QString>
#include <QVariant>
#include <QVector>

namespace morvo::db {
class Field;
class Result;
}  // namespace morvo::db

// How an amount loses its extra decimals.
enum class Arrotondamento {
  MetaInSu,  // half away from zero: 2.345 gives 2.35, -2.345 gives -2.35 (the company's rule)
  Tronca,    // towards zero: what an instalment takes before the remainder goes to the last one
};

// A decimal number as written: `mantissa` times ten to the minus `scala`.
class Fattore {
 public:
  Fattore() = default;
  // The shortest decimal text of `v` (at most 12 decimals); a value that is not
  // finite or has more than 18 digits is refused (MorvoError 6, "Overflow").
  static Fattore Di(double v);
  // Text as the server writes numbers ("1.22", "-0.5", "19"); bad text is refused
  // (MorvoError 13).
  static Fattore DaTesto(const QString& testo);
  // Null is 0; numbers and texts as above.
  static Fattore DaValore(const QVariant& v);
  qint64 mantissa() const { return mantissa_; }
  int scala() const { return scala_; }
  bool zero() const { return mantissa_ == 0; }
  double comeDouble() const;

 private:
  Fattore(qint64 m, int s) : mantissa_(m), scala_(s) {}
  qint64 mantissa_ = 0;
  int scala_ = 0;
};

class Denaro {
 public:
  // The decimals an amount keeps while it is computed.
  static constexpr int kDecimali = 8;

  Denaro() = default;
  // As Fattore reads them; more than 8 decimals are rounded half up. An amount beyond
  // what numeric(19,4) holds (15 whole digits) is refused (MorvoError 6).
  static Denaro Di(double v);
  static Denaro DaTesto(const QString& testo);
  static Denaro DaValore(const QVariant& v);
  static Denaro DaFattore(const Fattore& f);
  // A column of a recordset's current row or of a statement's answer, read from the
  // server's decimal text (a numeric column never passes through a double); Null is 0.
  static Denaro DaCampo(const morvo::db::Field& campo);
  static Denaro DaCella(const morvo::db::Result& r, int riga, int colonna);

  // The amount as the server reads it: decimal text with a point, its decimals
  // without trailing zeros ("19.99", "-0.5", "100").
  QString testo() const;
  // For what still computes in double (quantities, the interfaces not moved yet);
  // the nearest double of the exact value.
  double comeDouble() const;
  // The amount as a value for a statement's parameter: its text, which the server
  // casts to the column's numeric exactly.
  QVariant perServer() const { return testo(); }

  // Rounded to `decimali` (0 to 8) by `regola`.
  Denaro arrotondato(int decimali, Arrotondamento regola = Arrotondamento::MetaInSu) const;
  // Times `f`, then rounded to `decimali` by `regola`.
  Denaro per(const Fattore& f, int decimali = kDecimali, Arrotondamento regola = Arrotondamento::MetaInSu) const;
  // `p` percent of the amount, rounded to `decimali` by `regola`.
  Denaro percento(const Fattore& p, int decimali = kDecimali, Arrotondamento regola = Arrotondamento::MetaInSu) const;
  // Divided by `f` (not 0: MorvoError 11, "Division by zero"), rounded likewise.
  Denaro diviso(const Fattore& f, int decimali = kDecimali, Arrotondamento regola = Arrotondamento::MetaInSu) const;

  Denaro operator+(const Denaro& o) const;
  Denaro operator-(const Denaro& o) const;
  Denaro operator-() const;
  Denaro& operator+=(const Denaro& o) { return *this = *this + o; }
  Denaro& operator-=(const Denaro& o) { return *this = *this - o; }
  bool operator==(const Denaro& o) const { return v_ == o.v_; }
  bool operator!=(const Denaro& o) const { return v_ != o.v_; }
  bool operator<(const Denaro& o) const { return v_ < o.v_; }
  bool operator>(const Denaro& o) const { return v_ > o.v_; }
  bool zero() const { return v_ == 0; }

 private:
  explicit Denaro(__int128 v);
  __int128 v_ = 0;  // hundred-millionths
};

// `totale` in `parti` instalments at `decimali`: each the total divided by the number
// of instalments, cut at the decimals, the last one taking what is left, so that they
// add up to the total to the cent (100.00 in 3: 33.33, 33.33, 33.34). No instalments
// for `parti` below 1.
QVector<Denaro> Ripartisci(const Denaro& totale, int parti, int decimali);
