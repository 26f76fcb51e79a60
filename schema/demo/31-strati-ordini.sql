-- Two bearings bought from two suppliers at two prices: their stock layers in the
-- main warehouse and in the finished-goods one, and the counters as the sums of the
-- layers. The open customer order 7 and supplier order 3 of the 6205 that commit and
-- order them are made by the program (demo/engine/).
INSERT INTO articoli.tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, UNITA_MIS0, FATTMOLTP, UNITA_MISP, PESONETTO,
  DIST, ASSIEME, CODICE_CF, PREZZ_VEN1, PREZZ_LIST, PREZZ_ACQU, PREZZ_VEN10, PREZZ_VEN11, RICARICO1, SCORTA_MIN,
  QUANT_RIOR, INVENTARIO, CODICE_IV1, PERC_IV1, CODICE_IVA, PERC_IVA, VALUTA, VALUTA_TIP) VALUES
  ('CM-CUSC-6205', 'CUSCINETTO RADIALE A SFERE 6205 2RS', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.13, 0, 0, 6, 2.9, 2.9, 2.9, 5.4, 5, 86.21, 40, 150, 1,
   1, 22, 1, 22, 1, 'EURO'),
  ('CM-CUSC-6304', 'CUSCINETTO RADIALE A SFERE 6304 2RS', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.14, 0, 0, 7, 3.6, 3.6, 3.6, 6.9, 6.4, 91.67, 20, 80, 1,
   1, 22, 1, 22, 1, 'EURO');
INSERT INTO articoli.tbArt (NUMERO, DATA_ULTCR)
SELECT NUMERO, '200126' FROM articoli.tbArticoli WHERE CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
INSERT INTO articoli.tbArt2 (NUMERO, DATA_ULTCR)
SELECT NUMERO, '200126' FROM articoli.tbArticoli WHERE CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
INSERT INTO articoli.tbArt3 (NUMERO)
SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');

-- The layers, in the order they were loaded (the 6304's first one before the six of
-- customer order 910 left it).
INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, v.q, 0, 0, v.p, 1, v.f, 'PZ.', v.d::timestamp
FROM (VALUES ('CM-CUSC-6205', 40, 2.9, 6, '2026-01-12'), ('CM-CUSC-6205', 25, 3.1, 7, '2026-01-20'),
             ('CM-CUSC-6205', 15, 2.75, 7, '2026-01-20'), ('CM-CUSC-6304', 24, 3.6, 7, '2026-01-12')) v(codice, q, p, f, d)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.d, v.p DESC;
INSERT INTO articoli.tbSituaz2 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, v.q, 0, 0, v.p, 1, v.f, 'PZ.', v.d::timestamp
FROM (VALUES ('CM-CUSC-6205', 10, 2.9, 6, '2026-01-12'), ('CM-CUSC-6205', 6, 3.1, 7, '2026-01-20'),
             ('CM-CUSC-6304', 8, 3.6, 7, '2026-01-12'), ('CM-CUSC-6304', 4, 3.75, 6, '2026-01-20')) v(codice, q, p, f, d)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.d;

-- The counters of both warehouses are the sums of their layers.
UPDATE articoli.tbArt c SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM articoli.tbSituaz GROUP BY NUMERO) s
JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
WHERE c.NUMERO = s.NUMERO AND a.CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
UPDATE articoli.tbArt2 c SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM articoli.tbSituaz2 GROUP BY NUMERO) s
JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
WHERE c.NUMERO = s.NUMERO AND a.CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
