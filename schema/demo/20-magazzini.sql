-- Demo warehouses: the main one (row 1, made with the company) and two more.
-- Their counter tables are made by the demo loader before the next file runs.
UPDATE articoli.tbDepositi SET TIPO = 'MAGAZZINO CENTRALE', INDIRIZZO = 'VIA DELL''INDUSTRIA 14',
  LOCALITA = 'LUMEZZANE', CAP = '25065', PROVINCIA = 'BS' WHERE CODICE = 1;
INSERT INTO articoli.tbDepositi (CODICE, TIPO, INDIRIZZO, LOCALITA, CAP, PROVINCIA) VALUES
  (2, 'PRODOTTI FINITI', 'VIA DELL''ARTIGIANATO 3', 'LUMEZZANE', '25065', 'BS'),
  (3, 'C/LAVORO TERZISTI', 'VIA CARLO CATTANEO 88', 'GARDONE VAL TROMPIA', '25063', 'BS');
