// Amounts computed exactly: every case is checked against the server's numeric
// arithmetic on the same values, which is what the accounts are reconciled with.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <random>
#include <vector>

#include "core/engine/Denaro.h"
#include "platform/db/Recordset.h"
#include "platform/sys/MorvoError.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class DenaroTest : public test::MorvoDbTest {
 protected:
  // The server's numeric result of an expression, as an amount.
  Denaro server(const QString& espressione) const {
    return Denaro::DaTesto(valoreIn("ARTICOLI", QStringLiteral("SELECT (%1)::text").arg(espressione)).toString());
  }
  static Denaro d(const char* t) { return Denaro::DaTesto(QString::fromLatin1(t)); }
  static Fattore f(const char* t) { return Fattore::DaTesto(QString::fromLatin1(t)); }
};

TEST_F(DenaroTest, TheBusinessCasesAgreeWithTheServersNumericArithmetic) {
  struct Caso {
    const char* nome;
    Denaro nostro;
    const char* server;
    const char* atteso;
  };
  const Denaro cento = d("100.00");
  const Caso casi[] = {
      {"VAT 22 % of 19.99", d("19.99").percento(f("22"), 2), "round(19.99 * 22 / 100, 2)", "4.40"},
      {"VAT 4 % of 19.99", d("19.99").percento(f("4"), 2), "round(19.99 * 4 / 100, 2)", "0.80"},
      {"19.99 with VAT 22 %", d("19.99") + d("19.99").percento(f("22"), 2), "19.99 + round(19.99 * 22 / 100, 2)", "24.39"},
      {"discounts 10+5+2 on 100.00",
       cento.per(f("0.90")).per(f("0.95")).per(f("0.98")).arrotondato(2), "round(100.00 * 0.90 * 0.95 * 0.98, 2)", "83.79"},
      {"the net of 122.00 with VAT 22 %", d("122.00").diviso(f("1.22"), 2), "round(122.00 / 1.22, 2)", "100.00"},
      {"half up at the cent", d("2.675").arrotondato(2), "round(2.675, 2)", "2.68"},
      {"half away from zero below it", d("-2.675").arrotondato(2), "round(-2.675, 2)", "-2.68"},
      {"1.005 at the cent", d("1.005").arrotondato(2), "round(1.005, 2)", "1.01"},
      {"a price times a quantity", d("0.019").per(Fattore::Di(1250.5), 2), "round(0.019 * 1250.5, 2)", "23.76"},
      {"an exchange rate", d("1234.56").per(Fattore::Di(1.0842), 2), "round(1234.56 * 1.0842, 2)", "1338.51"},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(c.nostro.testo(), Denaro::DaTesto(QString::fromLatin1(c.atteso)).testo()) << c.nome;
    EXPECT_EQ(c.nostro, server(QString::fromLatin1(c.server))) << c.nome;
  }
}

TEST_F(DenaroTest, AThousandLinesOfTenCentsAreAHundredExactly) {
  Denaro somma;
  for (int i = 0; i < 1000; ++i) somma += Denaro::Di(0.10);
  EXPECT_EQ(somma.testo(), QString("100"));
  EXPECT_EQ(somma, server("(SELECT sum(0.10) FROM generate_series(1, 1000))"));
}

TEST_F(DenaroTest, InstalmentsAddUpToTheTotal) {
  const struct {
    const char* totale;
    int parti;
    QStringList rate;
  } casi[] = {
      {"100.00", 3, {"33.33", "33.33", "33.34"}},
      {"100.00", 1, {"100"}},
      {"0.05", 2, {"0.02", "0.03"}},
      {"-10.00", 3, {"-3.33", "-3.33", "-3.34"}},
  };
  for (const auto& c : casi) {
    const Denaro totale = d(c.totale);
    const QVector<Denaro> rate = Ripartisci(totale, c.parti, 2);
    QStringList testi;
    Denaro somma;
    for (const Denaro& r : rate) {
      testi << r.testo();
      somma += r;
    }
    EXPECT_EQ(testi, c.rate) << c.totale << " in " << c.parti;
    EXPECT_EQ(somma, totale) << c.totale;
  }
  EXPECT_EQ(server("trunc(100.00 / 3, 2)"), d("33.33"));
  EXPECT_TRUE(Ripartisci(d("1"), 0, 2).isEmpty());
}

// A double becomes the amount or factor its shortest text gives, found without writing
// the text; and an amount becomes the double its text reads as. Checked against the
// texts over a sweep of values of every magnitude, the refusals included.
TEST_F(DenaroTest, DoublesAreTakenAsTheirShortestText) {
  std::vector<double> valori = {0, -0.0, 0.1, 0.2, 0.1 + 0.2, 1.0 / 3, 19.99, 1250.5, 1.0842, 5e-7, 1e-9, 1.5e-12, 123456789012.5,
                                999999999999999.0, 1e15, 1125899906842623.0, 1125899906842624.0, 1e18, 1e19, -42.125, 2.675, 1e-13};
  std::mt19937_64 caso(1219);
  for (int i = 0; i < 20000; ++i) {
    const int cifre = int(caso() % 14);
    valori.push_back(double(qint64(caso() % 20000000000000LL) - 10000000000000LL) / std::pow(10.0, cifre));
    valori.push_back(std::ldexp(double(caso() % 1000000000), -int(caso() % 60)));
  }
  const auto esito = [](auto&& fn) -> QString {
    try {
      return fn();
    } catch (const MorvoError& e) {
      return QStringLiteral("error %1").arg(e.number());
    }
  };
  for (const double v : valori) {
    const QString testo = QString::number(v, 'g', QLocale::FloatingPointShortest);
    SCOPED_TRACE(testo.toStdString());
    ASSERT_EQ(esito([&] { return Denaro::Di(v).testo(); }), esito([&] { return Denaro::DaTesto(testo).testo(); }));
    ASSERT_EQ(esito([&] {
                const Fattore f = Fattore::Di(v);
                return QStringLiteral("%1e-%2").arg(f.mantissa()).arg(f.scala());
              }),
              esito([&] {
                const Fattore f = Fattore::DaTesto(testo);
                return QStringLiteral("%1e-%2").arg(f.mantissa()).arg(f.scala());
              }));
    if (std::fabs(v) < 1e14) {
      const Denaro d = Denaro::DaTesto(testo);
      ASSERT_EQ(d.comeDouble(), d.testo().toDouble());
    }
  }
}

TEST_F(DenaroTest, TextsInAndOutAndWhatIsRefused) {
  EXPECT_EQ(d("  -0012.5000 ").testo(), QString("-12.5"));
  EXPECT_EQ(d("0.00").testo(), QString("0"));
  EXPECT_EQ(d("-0").testo(), QString("0"));
  EXPECT_EQ(Denaro::Di(0.1 + 0.2).testo(), QString("0.3"));  // the shortest text of the double
  EXPECT_EQ(Denaro::DaValore(QVariant()).testo(), QString("0"));
  EXPECT_EQ(Denaro::DaValore(QVariant(qlonglong(42))).testo(), QString("42"));
  EXPECT_EQ(Denaro::DaValore(QVariant(QString("3.25"))).comeDouble(), 3.25);
  EXPECT_EQ(d("999999999999999.9999").testo(), QString("999999999999999.9999"));
  // More decimals than an amount keeps are rounded half up, never cut.
  EXPECT_EQ(d("0.123456785").testo(), QString("0.12345679"));

  const auto numero = [](auto&& fn) {
    try {
      fn();
    } catch (const MorvoError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(numero([] { Denaro::DaTesto("1000000000000000"); }), 6);  // beyond numeric(19,4): refused
  EXPECT_EQ(numero([] { Denaro::DaTesto("12,50"); }), 13);
  EXPECT_EQ(numero([] { Denaro::DaTesto("abc"); }), 13);
  EXPECT_EQ(numero([] { Denaro::Di(std::numeric_limits<double>::infinity()); }), 6);
  EXPECT_EQ(numero([] { Denaro::DaTesto("1").diviso(Fattore()); }), 11);
  EXPECT_EQ(numero([] { (Denaro::DaTesto("999999999999999") + Denaro::DaTesto("1")).testo(); }), 6);
  EXPECT_EQ(numero([] { Denaro::DaTesto("1").arrotondato(9); }), ERR_INVALID_CALL);
}

// An amount the server holds with more digits than a double keeps is read from its
// text, whether from a recordset's row (as read, or set since) or a statement's answer.
TEST_F(DenaroTest, AmountsAreReadFromTheServersTextNotThroughADouble) {
  auto cn = connect("ARTICOLI");
  cn->execute("CREATE TABLE tbSoldi (K integer PRIMARY KEY, IMPORTO numeric(19,4), QTA double precision)");
  cn->execute("INSERT INTO tbSoldi VALUES (1, 123456789012345.6789, 2.5), (2, 0.1, NULL), (3, NULL, 1)");
  const char* attesi[] = {"123456789012345.6789", "0.1", "0"};
  // A double gives a neighbour of the first, not the amount.
  ASSERT_NE(Denaro::Di(123456789012345.6789).testo(), QString(attesi[0]));
  db::Recordset rs;
  rs.OpenParams("SELECT K, IMPORTO, QTA FROM tbSoldi ORDER BY K", {}, *cn);
  const db::Result r = cn->execute("SELECT IMPORTO, QTA FROM tbSoldi ORDER BY K");
  for (int i = 0; i < 3; ++i, rs.MoveNext()) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Denaro::DaCampo(rs.Fields("IMPORTO")).testo(), QString(attesi[i]));
    EXPECT_EQ(Denaro::DaCella(r, i, 0).testo(), QString(attesi[i]));
  }
  // The same text where a value travels as a QVariant; a double column as its value.
  EXPECT_EQ(r.exactValue(0, 0), QVariant(QString("123456789012345.6789")));
  EXPECT_EQ(r.exactValue(0, 1), QVariant(2.5));
  EXPECT_TRUE(r.exactValue(2, 0).isNull());
  EXPECT_EQ(Denaro::DaCella(r, 0, 1).testo(), QString("2.5"));
  // A value set since the row was read, as it was set.
  rs.MoveFirst();
  rs.SetValue("IMPORTO", QString("19.99"));
  EXPECT_EQ(Denaro::DaCampo(rs.Fields("IMPORTO")).testo(), QString("19.99"));
  rs.CancelUpdate();
  EXPECT_EQ(Denaro::DaCampo(rs.Fields("IMPORTO")).testo(), QString(attesi[0]));
}

}  // namespace
