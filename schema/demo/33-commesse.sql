-- Demo job orders of company 001 over two years (2025 and 2026) with rows of the three
-- kinds (articles "A", workings "L", priced items "V"), one done, one in a product
-- group, a production quote, and a launch of 2026 on job order 2 (which may therefore
-- not be deleted). Keys from 2 on: the one of 30-documenti-produzione.sql is 1.
INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF,
                              PROVINC_CF, RUNDOC, EVASO, TIPO_CAUS, DESCRIZIONE, CODDES, GRUPPO_MRC, CODICE_MRC, OPERATORE,
                              RIFCOMM, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT v.n, v.n, v.data, v.cons, c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA, c.PROVINCIA, v.run, v.stato, 'P',
       v.descr, v.coddes, g.TIPO, g.CODICE_MRC, 'ADMIN', v.n, 'EURO', 1, 2, 22, 22, 'IVA 22%'
FROM (VALUES
  (2, '120126', '300326', 'C001', 0, 'Da Evadere', 'CARPENTERIA PER LINEA DI VERNICIATURA', 'CARP-01', true),
  (3, '020226', '150226', 'C002', 1, 'Evaso', 'RIPARAZIONE TELAIO MACCHINA', 'RIP-07', false),
  (4, '180226', '200426', 'C004', 0, 'Da Evadere', 'FORNITURA RULLIERE', NULL, false)) v(n, data, cons, cliente, run, stato, descr, coddes, gruppo)
JOIN clienti.tbClienti c ON c.CODICEPLUS = v.cliente
LEFT JOIN varie.tbGrpMrc g ON v.gruppo AND g.CODICE_MRC = (SELECT min(CODICE_MRC) FROM varie.tbGrpMrc);

INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS, RUN, CODCENTRO, STATO)
SELECT v.doc, v.tipo, COALESCE(a.NUMERO, 0), COALESCE(a.CODICE, v.codice), COALESCE(a.DESCRIZION, v.descr), v.um, v.qta,
       CASE WHEN d.RUNDOC = 1 THEN 0 ELSE v.qta END, v.qta, v.costo, round((v.costo * v.qta * 1.3)::numeric, 2), 22, 22, 1,
       d.DATACONS, d.RUNDOC, v.centro, '0'
FROM (VALUES
  (2, 'A', 'MP-LAM-S235-3', NULL, 'KG', 420, 1.1, NULL),
  (2, 'A', 'MP-TUBO-40X40', NULL, 'M', 60, 4.2, NULL),
  (2, 'L', 'TAGLIO', 'TAGLIO E PIEGATURA', 'ORE', 12, 38, 1),
  (2, 'L', 'SALDATURA', 'SALDATURA TELAIO', 'ORE', 20, 42, 5),
  (2, 'V', '', 'TRASPORTO E MONTAGGIO', 'NR', 1, 650, NULL),
  (3, 'A', 'PF-RULLO-D60', NULL, 'NR', 4, 18, NULL),
  (3, 'L', 'SALDATURA', 'RIPRISTINO SALDATURE', 'ORE', 6, 42, 5),
  (4, 'A', 'PF-RULLO-D60', NULL, 'NR', 36, 18, NULL),
  (4, 'V', '', 'COLLAUDO IN SEDE CLIENTE', 'NR', 1, 300, NULL)) v(doc, tipo, codice, descr, um, qta, costo, centro)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice AND v.tipo = 'A'
JOIN commesse.tbCom26 d ON d.NUMERO_DOC = v.doc;

-- A job order of the year before.
INSERT INTO commesse.tbCom25 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, EVASO, TIPO_CAUS, DESCRIZIONE,
                              OPERATORE, RIFCOMM, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT 1, 1, '101125', '201225', c.CODICE, c.NOMINATIVO, 1, 'Evaso', 'P', 'SCAFFALATURA MAGAZZINO RICAMBI', 'ADMIN', 1, 'EURO',
       1, 2, 22, 22, 'IVA 22%'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C003';
INSERT INTO commesse.tbComm25 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU,
                               PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS, RUN, STATO)
VALUES (1, 'A', 'MP-TUBO-40X40', 'TUBO QUADRO 40X40', 'M', 80, 0, 80, 4.2, 436.8, 22, 22, 1, '201225', 1, '0'),
       (1, 'L', 'SALDATURA', 'SALDATURA MONTANTI', 'ORE', 10, 0, 10, 42, 546, 22, 22, 1, '201225', 1, '2');

-- A production quote of the year; it refers to itself.
INSERT INTO commesse.tbPrv26 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, EVASO, TIPO_CAUS, CLFR_CAUS, DESCRIZIONE,
                              OPERATORE, RIFCOMM, RIFNSOFF, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT 1, 1, '050326', '300426', c.CODICE, c.NOMINATIVO, 'Da Evadere', 'P', 'P', 'PREVENTIVO NASTRO TRASPORTATORE', 'ADMIN', 1, '1',
       'EURO', 1, 2, 22, 22, 'IVA 22%'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C001';
INSERT INTO commesse.tbPrvv26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU,
                               PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS)
VALUES (1, 'A', 'PF-RULLO-D60', 'RULLO D.60', 'NR', 20, 20, 20, 18, 468, 22, 22, 1, '300426'),
       (1, 'L', 'MONTAGGIO', 'MONTAGGIO NASTRO', 'ORE', 16, 16, 16, 40, 832, 22, 22, 1, '300426');

-- A launch of 2026 on job order 2.
INSERT INTO produz.tbLancc (CODLANC, TIPO, DATADOC, RIFCOMM, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DATACONS, STATO)
SELECT 2, 'C', '150126', 2, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, 1, '300326', 0
FROM articoli.tbArticoli a WHERE a.CODICE = 'PF-TELAIO-MAC';

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[['commesse.tbcom26', 'numero_doc'], ['commesse.tbcom25', 'numero_doc'],
                                   ['commesse.tbprv26', 'numero_doc']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
