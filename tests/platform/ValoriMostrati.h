#pragma once
namespace morvo::test {

// The values every amount path is held to: the one function at two and three places
// and with optional places, and the patterns of the windows' designs that write
// through it ("#,###.#0" wrote zero as ",00", "#,##0.##" wrote 4 as "4,").
struct ValoreMostrato {
  double value;
  const char* due;      // 2 places, and "#,###.#0", "#,##0.00"
  const char* tre;      // 3 places
  const char* libero;   // up to 3 places, "#,##0.###"
};
inline const ValoreMostrato kValori[] = {
    {0, "0,00", "0,000", "0"},
    {0.5, "0,50", "0,500", "0,5"},
    {-0.005, "-0,01", "-0,005", "-0,005"},
    {-0.004, "0,00", "-0,004", "-0,004"},
    {1234567.891, "1.234.567,89", "1.234.567,891", "1.234.567,891"},
    {1e12, "1.000.000.000.000,00", "1.000.000.000.000,000", "1.000.000.000.000"},
    {4, "4,00", "4,000", "4"},
    {1.005, "1,01", "1,005", "1,005"},
};

}  // namespace morvo::test
