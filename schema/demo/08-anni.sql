-- The working years of both companies, in euro.
INSERT INTO anni.tbAnni (ANNO, VALUTACOD, VALUTAPRDF) VALUES (2025, 6, 'EURO'), (2026, 6, 'EURO');
INSERT INTO anni002.tbAnni (ANNO, VALUTACOD, VALUTAPRDF) VALUES (2025, 6, 'EURO'), (2026, 6, 'EURO');
