-- The stock situation of the demo beyond its opening counters: some negative layers in
-- warehouses 1 and 2 (stock sold before its loading was entered); the counters of the
-- warehouse rows are brought to the sums of their layers. The open orders spread over
-- the working year that order and commit this stock (supplier orders 903 to 905,
-- customer orders 907 and 908) are made by the program (demo/engine/).

-- Negative layers: stock sold before its loading was entered.
INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, v.qta, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1, TIMESTAMP '2026-02-10'
FROM (VALUES ('CM-VITE-M8X25', -40), ('PF-RULLO-D60', -6)) v(codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
-- In the second warehouse, the tubes its open supplier order 905 brings.
INSERT INTO articoli.tbSituaz2 (NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, -12, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1, TIMESTAMP '2026-03-05'
FROM articoli.tbArticoli a WHERE a.CODICE = 'MP-TUBO-40X40';

-- The counters of warehouses 1 and 2 as the sums of their layers.
UPDATE articoli.tbArt t SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, SUM(QUANTITA) AS q, SUM(ORDINATO) AS o, SUM(IMPEGNATO) AS i FROM articoli.tbSituaz GROUP BY NUMERO) s
WHERE s.NUMERO = t.NUMERO;
UPDATE articoli.tbArt2 t SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, SUM(QUANTITA) AS q, SUM(ORDINATO) AS o, SUM(IMPEGNATO) AS i FROM articoli.tbSituaz2 GROUP BY NUMERO) s
WHERE s.NUMERO = t.NUMERO;
