-- A launch of 2026 on job order 2 (which may therefore not be deleted). The demo's job
-- orders and production quotes are made by the program (demo/engine/).
INSERT INTO produz.tbLancc (CODLANC, TIPO, DATADOC, RIFCOMM, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DATACONS, STATO)
SELECT 2, 'C', '150126', 2, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, 1, '300326', 0
FROM articoli.tbArticoli a WHERE a.CODICE = 'PF-TELAIO-MAC';
