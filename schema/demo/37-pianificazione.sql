-- The demo plan's settings row (plan 1) and the purchase proposals its last release
-- left: twenty lines for three suppliers (steel, stainless steel, tubes) on several
-- delivery dates, two note lines among them, and the customer orders they serve
-- (traceability) for the supplier-order issue.
INSERT INTO produz.tbPianif (CODICE, CODPIAN, DATA, DATA1, DATA2, DELTA, LIVDB, RAGGRUP, UNICOLANC, RAGGCODP, INSNOTE,
                             TRACC, DEPOSITO)
VALUES (1, 1, '080124', '010124', '311226', 2, 3, 3, 0, 0, 1, 1, 0);

INSERT INTO produz.tbOrdForn (SQZ, CODPIAN, CODICE, CODICE1, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, VALUTA, SCON_RICAR,
                              SCONTO1, SCONTO2, PREZZ_VEND, CODICE_IVA, ALIQCOD, PERC_IND, CODICE_CF, NUMERO, DATACONS,
                              UNITA_MIS2, PESONETTO, PERFCORR, ELAB)
SELECT v.sqz, 1, COALESCE(a.CODICE, ''), v.padre, COALESCE(a.DESCRIZION, v.nota), COALESCE(a.UNITA_MIS1, ''), v.qta,
       COALESCE(a.PREZZ_ACQU, 0), 1, 0, 0, 0, round((COALESCE(a.PREZZ_ACQU, 0) * v.qta)::numeric, 2), 22, 22, 0, v.forn,
       COALESCE(a.NUMERO, 0), v.cons, 1, a.PESONETTO, 0, 0
FROM (VALUES
  (1, 'MP-TON-C40-30', 'PF-STAFFA-90', 600, '150526', 1, NULL),
  (2, 'MP-TON-C40-30', 'PF-STAFFA-90', 400, '170526', 1, NULL),
  (3, 'MP-TON-C40-50', 'PF-RULLO-D60', 300, '200526', 1, NULL),
  (4, 'MP-LAM-S235-3', '', 1500, '150526', 1, NULL),
  (5, 'MP-LAM-S235-5', '', 1200, '250526', 1, NULL),
  (6, NULL, '', 0, '250526', 1, 'CONSEGNA CON CERTIFICATO 3.1'),
  (7, 'MP-LAM-S235-3', 'PF-STAFFA-90', 900, '301126', 1, NULL),
  (8, 'MP-TON-C40-50', 'PF-SUPP-UCP204', 250, '151026', 1, NULL),
  (9, 'MP-TON-INOX-20', 'PF-RULLO-D60', 120, '100626', 2, NULL),
  (10, 'MP-TON-INOX-20', 'PF-RULLO-D60', 80, '120626', 2, NULL),
  (11, 'MP-LAM-INOX-2', '', 300, '100626', 2, NULL),
  (12, 'MP-LAM-INOX-2', '', 200, '200626', 2, NULL),
  (13, NULL, '', 0, '200626', 2, 'MATERIALE DECAPATO E PASSIVATO'),
  (14, 'MP-TON-INOX-20', 'PF-SUPP-UCP204', 60, '151026', 2, NULL),
  (15, 'MP-TUBO-40X40', 'PF-STAFFA-90', 120, '150526', 3, NULL),
  (16, 'MP-TUBO-40X40', 'PF-STAFFA-90', 60, '160526', 3, NULL),
  (17, 'MP-TUBO-60X30', '', 90, '200526', 3, NULL),
  (18, 'MP-PIATTO-50X5', '', 48, '010626', 3, NULL),
  (19, 'MP-TUBO-60X30', 'PF-SUPP-UCP204', 36, '151026', 3, NULL),
  (20, 'MP-PIATTO-50X5', 'PF-STAFFA-90', 24, '301126', 3, NULL)
) v(sqz, codice, padre, qta, cons, forn, nota)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

INSERT INTO produz.tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES
  (1, 1, 907, 360), (1, 2, 907, 240), (1, 3, 907, 300), (1, 7, 908, 900), (1, 8, 908, 250),
  (1, 9, 907, 120), (1, 10, 907, 80), (1, 14, 908, 60), (1, 15, 907, 72), (1, 15, 908, 48),
  (1, 16, 908, 60), (1, 19, 908, 36), (1, 20, 908, 24);

SELECT setval(pg_get_serial_sequence('produz.tbpianif', 'codice'), 1);
SELECT setval(pg_get_serial_sequence('produz.tbordforn', 'sqz'), 20);

-- What the planning run meets besides the customer orders: the bolts bought in boxes of
-- 100 (their pack quantity, beside their reorder quantity), and one open requirement
-- document of the workshop (the simulations plan it).
UPDATE articoli.tbArticoli SET QTAPACKC = 100 WHERE CODICE = 'CM-VITE-M8X25';
INSERT INTO articoli.tbFab (NUMERO_DOC, DATA, DATACONS, RUNDOC) VALUES (1, '200526', '150626', 0);
INSERT INTO articoli.tbFabb (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DATACONS)
SELECT 1, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, '150626'
FROM (VALUES ('MP-LAM-S235-3', 400), ('CM-VITE-M8X25', 250)) v(codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
SELECT setval(pg_get_serial_sequence('articoli.tbfab', 'numero_doc'), 1);

-- The shaft of the rollers is turned outside by the steel supplier, ninety days ahead:
-- the planning run buys it from a third supplier, and its line comes too late for the
-- need date, which the release asks about.
UPDATE articoli.tbArticoli SET CODICE_CF = 1, TEMP_APPRV = 90 WHERE CODICE = 'SL-ALBERO-D30';
