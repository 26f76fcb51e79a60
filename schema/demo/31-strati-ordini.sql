-- Two bearings bought from two suppliers at two prices: their stock layers in the
-- main warehouse and in the finished-goods one, and an open customer order and an
-- open supplier order of the 6205 as the line posting leaves them: the order rows,
-- the committed and ordered quantities on the layer, their detail by order, and the
-- counters as the sums of the layers.
INSERT INTO articoli.tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, UNITA_MIS0, FATTMOLTP, UNITA_MISP, PESONETTO,
  DIST, ASSIEME, CODICE_CF, PREZZ_VEN1, PREZZ_LIST, PREZZ_ACQU, PREZZ_VEN10, PREZZ_VEN11, RICARICO1, SCORTA_MIN,
  QUANT_RIOR, INVENTARIO) VALUES
  ('CM-CUSC-6205', 'CUSCINETTO RADIALE A SFERE 6205 2RS', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.13, 0, 0, 6, 2.9, 2.9, 2.9, 5.4, 5, 86.21, 40, 150, 1),
  ('CM-CUSC-6304', 'CUSCINETTO RADIALE A SFERE 6304 2RS', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.14, 0, 0, 7, 3.6, 3.6, 3.6, 6.9, 6.4, 91.67, 20, 80, 1);
INSERT INTO articoli.tbArt (NUMERO, DATA_ULTCR)
SELECT NUMERO, '200126' FROM articoli.tbArticoli WHERE CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
INSERT INTO articoli.tbArt2 (NUMERO, DATA_ULTCR)
SELECT NUMERO, '200126' FROM articoli.tbArticoli WHERE CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
INSERT INTO articoli.tbArt3 (NUMERO)
SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');

-- The layers, in the order they were loaded.
INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, v.q, 0, 0, v.p, 1, v.f, 'PZ.', v.d::timestamp
FROM (VALUES ('CM-CUSC-6205', 40, 2.9, 6, '2026-01-12'), ('CM-CUSC-6205', 25, 3.1, 7, '2026-01-20'),
             ('CM-CUSC-6205', 15, 2.75, 7, '2026-01-20'), ('CM-CUSC-6304', 18, 3.6, 7, '2026-01-12')) v(codice, q, p, f, d)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.d, v.p DESC;
INSERT INTO articoli.tbSituaz2 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, v.q, 0, 0, v.p, 1, v.f, 'PZ.', v.d::timestamp
FROM (VALUES ('CM-CUSC-6205', 10, 2.9, 6, '2026-01-12'), ('CM-CUSC-6205', 6, 3.1, 7, '2026-01-20'),
             ('CM-CUSC-6304', 8, 3.6, 7, '2026-01-12'), ('CM-CUSC-6304', 4, 3.75, 6, '2026-01-20')) v(codice, q, p, f, d)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.d;

-- Customer order 7 (cause 25) of 12 bearings 6205, committed on the main warehouse's
-- first layer; supplier order 3 (cause 9) of 100, ordered on the same layer.
INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT 7, '7', '020226', '270226', c.CODICE, c.NOMINATIVO, 0, 25, 'ORDINE CLIENTE', 'X', 'C', 1, 1, 0, 'EURO', 1, 2, 22, 22,
       'IVA 22%'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C003';
INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, COLLPES, PESONETTO, QUANTITA,
                               QUANTITA1, QUANTITA2, DATACONS, VALUTA, SCON_RICAR, PREZZ_ACQU, CODICE_IVA, ALIQCOD,
                               PREZZ_SCONT, LISTT, PREZZ_VEND, PREZZ_SCRC, PREZZ_ORIG, PREZZ_IVATO, CODICE_CF)
SELECT 7, a.NUMERO, a.CODICE, a.DESCRIZION, 'PZ.', 1, 1.56, 1.56, 12, 12, 12, '270226', 1, 0, 5.4, 22, 22, 5.4, 1, 64.8, 0,
       2.9, 79.06, 6
FROM articoli.tbArticoli a WHERE a.CODICE = 'CM-CUSC-6205';

INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT 3, '3', '030226', '200226', f.CODICE, f.NOMINATIVO, 0, 9, 'ORDINE FORNITORE', 'X', 'F', 1, 1, 0, 'EURO', 1, 2, 22, 22,
       'IVA 22%'
FROM clienti.tbFornitori f WHERE f.CODICE = 6;
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, COLLPES, PESONETTO, QUANTITA,
                               QUANTITA1, QUANTITA2, DATACONS, VALUTA, SCON_RICAR, PREZZ_ACQU, CODICE_IVA, ALIQCOD,
                               PREZZ_SCONT, LISTT, PREZZ_VEND, PREZZ_SCRC, PREZZ_ORIG, PREZZ_IVATO, CODICE_CF)
SELECT 3, a.NUMERO, a.CODICE, a.DESCRIZION, 'PZ.', 1, 13, 13, 100, 100, 100, '200226', 1, 0, 2.9, 22, 22, 2.9, 1, 290, 0,
       2.9, 353.8, 6
FROM articoli.tbArticoli a WHERE a.CODICE = 'CM-CUSC-6205';

UPDATE articoli.tbSituaz s SET IMPEGNATO = 12, ORDINATO = 100
FROM articoli.tbArticoli a
WHERE a.NUMERO = s.NUMERO AND a.CODICE = 'CM-CUSC-6205' AND s.PREZZ_ACQU = 2.9 AND s.CODICE_CF = 6;
INSERT INTO articoli.tbSituaz0 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA)
SELECT '', s.NUMERO, s.SQZ, v.tipo, v.doc, v.cons::timestamp, v.q
FROM articoli.tbSituaz s JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
CROSS JOIN (VALUES ('C', 7, '2026-02-27', 12), ('F', 3, '2026-02-20', 100)) v(tipo, doc, cons, q)
WHERE a.CODICE = 'CM-CUSC-6205' AND s.PREZZ_ACQU = 2.9 AND s.CODICE_CF = 6;

-- The counters of both warehouses are the sums of their layers.
UPDATE articoli.tbArt c SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM articoli.tbSituaz GROUP BY NUMERO) s
JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
WHERE c.NUMERO = s.NUMERO AND a.CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');
UPDATE articoli.tbArt2 c SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM articoli.tbSituaz2 GROUP BY NUMERO) s
JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
WHERE c.NUMERO = s.NUMERO AND a.CODICE IN ('CM-CUSC-6205', 'CM-CUSC-6304');

SELECT setval(pg_get_serial_sequence('moviment.tbmovoc', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOC;
SELECT setval(pg_get_serial_sequence('moviment.tbmovof', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOF;
