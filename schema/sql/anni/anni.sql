-- The company's working years and the home currency of each (VALUTACOD, the code
-- of VARIE tbValute, and VALUTAPRDF, its name); DATAULTST the last print date.
CREATE TABLE tbAnni (
  ANNO integer PRIMARY KEY CHECK (ANNO BETWEEN 1900 AND 2999),
  VALUTACOD integer,
  VALUTAPRDF citext,
  DATAULTST citext
);
