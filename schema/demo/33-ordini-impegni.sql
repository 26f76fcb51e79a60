-- Quotes, orders and a request for quotation of 2026 as the quote and order window
-- leaves them, open and fulfilled, with article rows and text rows (no article):
-- the open customer order commits its bearings on the main warehouse's layer, the
-- open supplier order orders them there and traces part of them to that customer
-- order; the fulfilled documents hold nothing. The layer's committed and ordered
-- quantities are the sums of its detail by order, the counters the sums of the layers.

-- Quote 2 to C003, fulfilled (turned into an order): two bearings and a text row.
INSERT INTO moviment.tbMovPR (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF,
                              PROVINC_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, PREZZ_LIST, VALUTA, CAMBIO,
                              NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, NOTE)
SELECT 2, '2', '050226', '200226', c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA, c.PROVINCIA, 1, 0, 'P', 'P', 0, '1',
       'EURO', 1, 2, 22, 22, 'IVA 22%', 'ACCETTATO'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C003';
-- Quote 3 to C005, open: bearings 6206 and a text row for the packing.
INSERT INTO moviment.tbMovPR (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF,
                              PROVINC_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, PREZZ_LIST, VALUTA, CAMBIO,
                              NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, RIFVSOFF)
SELECT 3, '3', '020326', '300326', c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA, c.PROVINCIA, 0, 0, 'P', 'P', 0, '1',
       'EURO', 1, 2, 22, 22, 'IVA 22%', 'RICH. 12/26'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C005';
INSERT INTO moviment.tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, PREZZ_ORIG, ALIQCOD, CODICE_IVA,
                               VALUTA, DATACONS, LISTT, RUN)
SELECT v.doc, COALESCE(a.NUMERO, 0), a.CODICE, COALESCE(a.DESCRIZION, v.testo), a.UNITA_MIS1, v.qta, v.residuo, v.qta,
       COALESCE(a.PREZZ_VEN10, 0), 0, COALESCE(a.PREZZ_VEN10, 0), round((COALESCE(a.PREZZ_VEN10, 0) * v.qta)::numeric, 2),
       round((COALESCE(a.PREZZ_VEN10, 0) * v.qta * 1.22)::numeric, 2), a.PREZZ_ACQU, 22, 22, 1, v.cons, 1, v.run
FROM (VALUES (1, 2, 'CM-CUSC-6304', NULL, 6, 0, '200226', 1), (2, 2, NULL, 'CONSEGNA FRANCO VOSTRO STABILIMENTO', 0, 0, '200226', 1),
             (3, 3, 'CM-CUSC-6206', NULL, 10, 10, '300326', 0), (4, 3, NULL, 'IMBALLO IN CASSA DI LEGNO A PERDERE', 0, 0, '300326', 0))
       v(n, doc, codice, testo, qta, residuo, cons, run)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.n;

-- Customer order 909 (cause 25) of C005, open: 5 bearings 6304 committed on the main
-- warehouse's layer, and a text row. Customer order 910 of C003, fulfilled: its 6
-- bearings delivered, nothing committed any more.
INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF,
                              PROVINC_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO,
                              PREZZ_LIST, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, RIFVSOFF)
SELECT v.doc, v.doc::text, v.data, v.cons, c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA, c.PROVINCIA, v.rundoc, 25,
       'ORDINE CLIENTE', 'X', 'C', 1, 0, 0, '1', 'EURO', 1, 2, 22, 22, 'IVA 22%', v.rif
FROM (VALUES (909, 'C005', '040326', '310326', 0, 'ORD. 31/26'), (910, 'C003', '060226', '200226', 1, 'PREV. 2'))
       v(doc, cliente, data, cons, rundoc, rif)
JOIN clienti.tbClienti c ON c.CODICEPLUS = v.cliente;
INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, COLLPES, PESONETTO, QUANTITA2,
                               QUANTITA, QUANTITA1, PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, PREZZ_ORIG,
                               PREZZ_SCRC, ALIQCOD, CODICE_IVA, VALUTA, DATACONS, LISTT, CODICE_CF, RUN, NOTE1, NOTE2)
SELECT v.doc, COALESCE(a.NUMERO, 0), a.CODICE, COALESCE(a.DESCRIZION, v.testo), a.UNITA_MIS1, 1,
       round((COALESCE(a.PESONETTO, 0) * v.qta)::numeric, 2), round((COALESCE(a.PESONETTO, 0) * v.qta)::numeric, 2), v.qta,
       v.residuo, v.consegna, COALESCE(a.PREZZ_VEN10, 0), 0, COALESCE(a.PREZZ_VEN10, 0),
       round((COALESCE(a.PREZZ_VEN10, 0) * v.valore)::numeric, 2), round((COALESCE(a.PREZZ_VEN10, 0) * v.valore * 1.22)::numeric, 2),
       a.PREZZ_ACQU, 0, 22, 22, 1, v.cons, 1, CASE WHEN a.NUMERO IS NULL THEN 0 ELSE 7 END, v.run, v.offerta, NULL
FROM (VALUES (1, 909, 'CM-CUSC-6304', NULL, 5, 5, 5, 5, '310326', 0, NULL),
             (2, 909, NULL, 'MATERIALE CERTIFICATO 3.1 A RICHIESTA', 0, 0, 0, 0, '310326', 0, NULL),
             (3, 910, 'CM-CUSC-6304', NULL, 6, 0, 6, 6, '200226', 1, '2'))
       v(n, doc, codice, testo, qta, residuo, consegna, valore, cons, run, offerta)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.n;

-- Supplier order 906 (cause 9) to F007, open: 30 bearings 6304 ordered on the same
-- layer at its price, 5 of them for customer order 909.
INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT 906, '906', '050326', '250326', f.CODICE, f.NOMINATIVO, 0, 9, 'ORDINE FORNITORE', 'X', 'F', 1, 1, 0, 'EURO', 1, 2, 22, 22,
       'IVA 22%'
FROM clienti.tbFornitori f WHERE f.CODICEPLUS = 'F007';
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, COLLPES, PESONETTO, QUANTITA,
                               QUANTITA1, QUANTITA2, DATACONS, VALUTA, SCON_RICAR, PREZZ_ACQU, CODICE_IVA, ALIQCOD,
                               PREZZ_SCONT, LISTT, PREZZ_VEND, PREZZ_SCRC, PREZZ_ORIG, PREZZ_IVATO, CODICE_CF, RUN)
SELECT 906, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, 1, 4.2, 4.2, 30, 30, 30, '250326', 1, 0, 3.6, 22, 22, 3.6, 1, 108, 0,
       3.6, 131.76, f.CODICE, 0
FROM articoli.tbArticoli a CROSS JOIN clienti.tbFornitori f
WHERE a.CODICE = 'CM-CUSC-6304' AND f.CODICEPLUS = 'F007';
INSERT INTO moviment.tbTraccOrdOF (SQZ, RIFORD, QUANTITA, NOTE)
SELECT r.SQZ, 909, 5, 'PER ORD. 909' FROM moviment.tbMovvOF r WHERE r.NUMERO_DOC = 906;

-- Request for quotation 1 to F002: stainless sheet and screws, with a text row. It
-- takes the cause a new request takes: it orders nothing.
INSERT INTO moviment.tbMovRC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS,
                              CLFR_CAUS, RICARSCON, DEPOSITO, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, INSVALART)
SELECT 1, '1', '100226', '100326', f.CODICE, f.NOMINATIVO, 0, 0, 'P', '', 1, 0, 'EURO', 1, 2, 22, 22, 'IVA 22%', 0
FROM clienti.tbFornitori f WHERE f.CODICEPLUS = 'F002';
INSERT INTO moviment.tbMovvRC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU,
                               SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, ALIQCOD, CODICE_IVA, VALUTA, DATACONS, CODICE_CF,
                               RUN)
SELECT 1, COALESCE(a.NUMERO, 0), a.CODICE, COALESCE(a.DESCRIZION, v.testo), a.UNITA_MIS1, v.qta, v.qta, v.qta, 0, 0, 0, 0, 0, 22,
       22, 1, '100326', f.CODICE, 0
FROM (VALUES (1, 'MP-LAM-INOX-2', NULL, 200), (2, 'CM-VITE-M10X40', NULL, 1000),
             (3, NULL, 'OFFERTA CON TEMPI DI CONSEGNA', 0)) v(n, codice, testo, qta)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice
CROSS JOIN clienti.tbFornitori f
WHERE f.CODICEPLUS = 'F002'
ORDER BY v.n;

-- The documents' totals: what their open rows are worth (all rows of a fulfilled one).
UPDATE moviment.tbMovPR t SET TOTXXX1 = s.imp, TOTXXX = s.imp, TOTIVA = s.iva, TOTIND = s.imp + s.iva, TOTACQ = s.costo
FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) imp, sum(round((PREZZ_VEND * 0.22)::numeric, 2)) iva,
             sum(COALESCE(QUANTITA2 * PREZZ_ACQU, 0)) costo FROM moviment.tbMovvPR WHERE NUMERO_DOC IN (2, 3) GROUP BY NUMERO_DOC) s
WHERE s.NUMERO_DOC = t.NUMERO_DOC;
UPDATE moviment.tbMovOC t SET TOTXXX1 = s.imp, TOTXXX = s.imp, TOTIVA = s.iva, TOTIND = s.imp + s.iva, TOTACQ = s.costo
FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) imp, sum(round((PREZZ_VEND * 0.22)::numeric, 2)) iva,
             sum(COALESCE(QUANTITA2 * PREZZ_ACQU, 0)) costo FROM moviment.tbMovvOC WHERE NUMERO_DOC IN (909, 910) GROUP BY NUMERO_DOC) s
WHERE s.NUMERO_DOC = t.NUMERO_DOC;
UPDATE moviment.tbMovOF t SET TOTXXX1 = 108, TOTXXX = 108, TOTIVA = 23.76, TOTIND = 131.76, TOTACQ = 108 WHERE t.NUMERO_DOC = 906;

-- The main warehouse's layer of the 6304: the commitment of order 909 and the order of
-- 906, with their detail; then the counters of both warehouses from their layers.
UPDATE articoli.tbSituaz s SET IMPEGNATO = 5, ORDINATO = 30
FROM articoli.tbArticoli a
WHERE a.NUMERO = s.NUMERO AND a.CODICE = 'CM-CUSC-6304' AND s.PREZZ_ACQU = 3.6 AND s.CODICE_CF = 7;
INSERT INTO articoli.tbSituaz0 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA)
SELECT '', s.NUMERO, s.SQZ, v.tipo, v.doc, v.cons::timestamp, v.q
FROM articoli.tbSituaz s JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
CROSS JOIN (VALUES ('C', 909, '2026-03-31', 5), ('F', 906, '2026-03-25', 30)) v(tipo, doc, cons, q)
WHERE a.CODICE = 'CM-CUSC-6304' AND s.PREZZ_ACQU = 3.6 AND s.CODICE_CF = 7;
UPDATE articoli.tbArt c SET QUANTITA = s.q, ORDINATO = s.o, IMPEGNATO = s.i
FROM (SELECT NUMERO, sum(QUANTITA) q, sum(ORDINATO) o, sum(IMPEGNATO) i FROM articoli.tbSituaz GROUP BY NUMERO) s
JOIN articoli.tbArticoli a ON a.NUMERO = s.NUMERO
WHERE c.NUMERO = s.NUMERO AND a.CODICE = 'CM-CUSC-6304';

SELECT setval(pg_get_serial_sequence('moviment.tbmovpr', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovPR;
SELECT setval(pg_get_serial_sequence('moviment.tbmovoc', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOC;
SELECT setval(pg_get_serial_sequence('moviment.tbmovof', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOF;
SELECT setval(pg_get_serial_sequence('moviment.tbmovrc', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovRC;
