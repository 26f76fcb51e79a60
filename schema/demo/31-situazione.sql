-- The stock situation of the demo: open orders spread over the working year (one of a
-- supplier order without a warehouse, which belongs to the first, and one for the
-- second warehouse), the detail rows of the ordered and committed quantities of the
-- layers by open order, and some negative layers in warehouses 1 and 2; the counters
-- of the warehouse rows are brought to the sums of their layers.

-- Supplier orders 903 to 905 and customer orders 907 and 908, open.
INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, DEPOSITO, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, VALUTA, CAMBIO, NUMDEC)
SELECT v.n, v.n::text, v.data, v.cons, f.CODICE, f.NOMINATIVO, 0, v.dep, 9, 'ORDINE FORNITORE', 'X', 'F', 'EURO', 1, 2
FROM (VALUES (903, '020226', '150426', 'F001', 0), (904, '100326', '300626', 'F002', NULL), (905, '150426', '150926', 'F001', 1))
       v(n, data, cons, forn, dep)
JOIN clienti.tbFornitori f ON f.CODICEPLUS = v.forn;
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, PREZZ_ACQU,
                               PREZZ_VEND, VALUTA, DATACONS, RUN)
SELECT v.doc, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.qta, a.PREZZ_ACQU,
       round((a.PREZZ_ACQU * v.qta)::numeric, 2), 1, v.cons, 0
FROM (VALUES (903, 'MP-LAM-S235-3', 800, '150426'), (903, 'MP-TUBO-40X40', 60, '300426'), (904, 'MP-LAM-S235-3', 1200, '300626'),
             (904, 'CM-VITE-M8X25', 500, '150726'), (905, 'MP-TUBO-40X40', 90, '150926')) v(doc, codice, qta, cons)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, TIPO_CAUS,
                              CLFR_CAUS, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT v.n, v.n::text, v.data, v.cons, c.CODICE, c.NOMINATIVO, 0, 25, 'ORDINE CLIENTE', 'X', 'C', 'EURO', 1, 2, 22, 22, 'IVA 22%'
FROM (VALUES (907, '050326', '200526', 'C003'), (908, '200526', '301126', 'C001')) v(n, data, cons, cliente)
JOIN clienti.tbClienti c ON c.CODICEPLUS = v.cliente;
INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, ALIQCOD, CODICE_IVA, VALUTA, DATACONS, RUN)
SELECT v.doc, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.qta, v.qta, a.PREZZ_ACQU, a.PREZZ_VEN10,
       round((a.PREZZ_VEN10 * v.qta)::numeric, 2), 22, 22, 1, v.cons, 0
FROM (VALUES (907, 'PF-STAFFA-90', 120, '200526'), (907, 'PF-RULLO-D60', 36, '100626'), (908, 'PF-STAFFA-90', 300, '301126'),
             (908, 'PF-SUPP-UCP204', 60, '151026')) v(doc, codice, qta, cons)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

-- Negative layers: stock sold before its loading was entered.
INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, v.qta, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1, TIMESTAMP '2026-02-10'
FROM (VALUES ('CM-VITE-M8X25', -40), ('PF-RULLO-D60', -6)) v(codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
-- In the second warehouse, with the tubes its open supplier order brings.
INSERT INTO articoli.tbSituaz2 (NUMERO, QUANTITA, ORDINATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, -12, 90, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1, TIMESTAMP '2026-03-05'
FROM articoli.tbArticoli a WHERE a.CODICE = 'MP-TUBO-40X40';

-- The detail of every layer's ordered and committed quantity: one row each, on the
-- first open supplier or customer order of the year.
INSERT INTO articoli.tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, DATA, QUANTITA)
SELECT '', s.SQZ, s.NUMERO, 'F', 903, TIMESTAMP '2026-02-02', s.ORDINATO FROM articoli.tbSituaz s WHERE s.ORDINATO <> 0
UNION ALL
SELECT '', s.SQZ, s.NUMERO, 'C', 907, TIMESTAMP '2026-03-05', s.IMPEGNATO FROM articoli.tbSituaz s WHERE s.IMPEGNATO <> 0
UNION ALL
SELECT '2', s.SQZ, s.NUMERO, 'F', 905, TIMESTAMP '2026-04-15', s.ORDINATO FROM articoli.tbSituaz2 s WHERE s.ORDINATO <> 0
UNION ALL
SELECT '2', s.SQZ, s.NUMERO, 'C', 908, TIMESTAMP '2026-05-20', s.IMPEGNATO FROM articoli.tbSituaz2 s WHERE s.IMPEGNATO <> 0;

-- The counters of warehouses 1 and 2 as the sums of their layers.
UPDATE articoli.tbArt t SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, SUM(QUANTITA) AS q, SUM(ORDINATO) AS o, SUM(IMPEGNATO) AS i FROM articoli.tbSituaz GROUP BY NUMERO) s
WHERE s.NUMERO = t.NUMERO;
UPDATE articoli.tbArt2 t SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, SUM(QUANTITA) AS q, SUM(ORDINATO) AS o, SUM(IMPEGNATO) AS i FROM articoli.tbSituaz2 GROUP BY NUMERO) s
WHERE s.NUMERO = t.NUMERO;

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[['moviment.tbmovoc', 'numero_doc'], ['moviment.tbmovof', 'numero_doc']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
