-- Currencies; codes up to 6 are the base rows of every installation, 6 the euro.
INSERT INTO varie.tbValute (CODICE, SIGLA, XXX, EXTRAEURO, DECIMALI) VALUES
  (1, 'GBP', 'STERLINA INGLESE', 0.86, 2),
  (2, 'CHF', 'FRANCO SVIZZERO', 0.94, 2),
  (3, 'JPY', 'YEN GIAPPONESE', 162, 0),
  (4, 'SEK', 'CORONA SVEDESE', 11.2, 2),
  (5, 'USD', 'DOLLARO USA', 1.08, 2),
  (6, 'EUR', 'EURO', 1, 2);
SELECT setval(pg_get_serial_sequence('varie.tbvalute', 'codice'), (SELECT max(CODICE) FROM varie.tbValute));
