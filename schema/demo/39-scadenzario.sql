-- The order schedule of the demo: two open customer orders of one customer, one for
-- each warehouse, with rows due on several dates, their work states and the
-- quantities to deliver now; a supplier order whose rows were bought for two of
-- those customer rows, with its quantity to receive.
INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, CODICE_PAG, RIFVSOFF, VALUTA, CAMBIO, NUMDEC,
                              ALIQCOD, PERC_IVA, ALIQIVA)
SELECT v.n, v.n::text, v.data, v.cons, c.CODICE, c.NOMINATIVO, 0, 25, 'ORDINE CLIENTE', 'X', 'C', 1, 0, v.dep, 1, v.rif,
       'EURO', 1, 2, 22, 22, 'IVA 22%'
FROM (VALUES (940, '020326', '300626', 0, 'ORD. 77/2026'), (941, '090326', '150726', 1, 'ORD. 81/2026')) v(n, data, cons, dep, rif)
JOIN clienti.tbClienti c ON c.CODICEPLUS = 'C002';
INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, QUANTITA3,
                               QTA_SCAR, PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, ALIQCOD, CODICE_IVA, VALUTA, DATACONS, STATOLAV,
                               RUN, ESCL)
SELECT v.doc, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.qta, v.consegna, 0, 0, a.PREZZ_ACQU, a.PREZZ_VEN10,
       round((a.PREZZ_VEN10 * v.qta)::numeric, 2), 22, 22, 1, v.cons, v.stato, 0, 0
FROM (VALUES (940, 'PF-STAFFA-90', 50, 20, '150626', 'PRON'), (940, 'PF-RULLO-D60', 24, 0, '300626', 'LAVO'),
             (940, 'PF-SUPP-UCP204', 12, 12, '100626', 'PRON'), (941, 'PF-STAFFA-90', 80, 0, '150726', 'ATTE'),
             (941, 'PF-RULLO-D60', 30, 10, '010726', 'COLL')) v(doc, codice, qta, consegna, cons, stato)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, CODICE_PAG, VALUTA, CAMBIO, NUMDEC, ALIQCOD,
                              PERC_IVA, ALIQIVA)
SELECT 942, '942', '050326', '200626', f.CODICE, f.NOMINATIVO, 0, 9, 'ORDINE FORNITORE', 'X', 'F', 1, 1, 0, 1, 'EURO', 1, 2,
       22, 22, 'IVA 22%'
FROM clienti.tbFornitori f WHERE f.CODICEPLUS = 'F001';
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU,
                               PREZZ_SCONT, PREZZ_VEND, ALIQCOD, CODICE_IVA, VALUTA, DATACONS, RUN, ESCL, RIFOCF)
SELECT 942, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.qta, v.ricevere, a.PREZZ_ACQU, a.PREZZ_ACQU,
       round((a.PREZZ_ACQU * v.qta)::numeric, 2), 22, 22, 1, v.cons, 0, 0,
       (SELECT r.SQZ FROM moviment.tbMovvOC r WHERE r.NUMERO_DOC = v.oc AND r.CODICE = v.codice)
FROM (VALUES ('PF-STAFFA-90', 80, 40, '200626', 941), ('PF-RULLO-D60', 24, 0, '250626', 940)) v(codice, qta, ricevere, cons, oc)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
-- The numbers given above are the keys' own: the next order takes the one after them.
SELECT setval(pg_get_serial_sequence('moviment.tbmovoc', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOC;
SELECT setval(pg_get_serial_sequence('moviment.tbmovof', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOF;
-- The settings of the schedule's picking import: the separated file, its heading line
-- skipped, the quantities of every open row reset before it is read.
UPDATE produz.tbConf SET PATHFILEA = 'C:\MORVOW\DOCUMENTI\Picking.txt', INIZRIF = 0, INIZCOD = 0, INIZQTA = 0, SEPARAT = ';',
                         DOPOREC = 1, CANCFILE = 0, PREZZI = 0, RESETFLD = 1;
