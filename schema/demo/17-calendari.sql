-- Demo production calendars of company 001: calendar 1 (the plans name it) with the
-- weekends of both working years, a second calendar with its own hours and a few
-- days off; and the bar-code settings of the operators' badges (Code 128).
INSERT INTO produz.tbCalendd (CODICE, DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2)
  SELECT 1, to_char(d, 'DD-MM-YY'), 1, '08.30', '12.30', '14.00', '18.00'
    FROM generate_series(DATE '2025-01-01', DATE '2026-12-31', INTERVAL '1 day') AS d
   WHERE extract(isodow FROM d) IN (6, 7);

INSERT INTO produz.tbCalend (CODICE, DESCRIZION, ORAAM1, ORAAM2, ORAPM1, ORAPM2) VALUES
  (2, 'TURNO PRODUZIONE', '07.00', '12.00', '13.00', '16.00');
INSERT INTO produz.tbCalendd (CODICE, DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2) VALUES
  (2, '06-01-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '25-04-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '01-05-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '02-06-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '14-08-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '24-12-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '31-12-26', 1, '07.00', '12.00', '13.00', '16.00'),
  (2, '19-12-26', 2, '07.00', '12.00', '13.00', '16.00');
SELECT setval(pg_get_serial_sequence('produz.tbcalend', 'codice'), 2);

INSERT INTO produz.tbBC (STILE, LARGH, ALTEZ, NOTESTO) VALUES (20, 1.6, 0.45, 0);
