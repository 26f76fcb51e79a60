-- The payment schedules of the demo: two more payment terms, the accounting causes
-- of the documents that reach the journal, a customer with excluded months and
-- extra days, and two accompanying invoices of 2026 with their instalments, as the
-- schedule computes them.

INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE, IVA1RATA) VALUES
  (5, 'RI.BA. 60-90 GG F.M.', 2, 4, 0, 2, 0, '1', 2, 0),
  (6, 'BONIFICO 30-60 GG F.M. IVA ALLA 1^ RATA', 2, 3, 0, 2, 0, '0', 1, 1);
SELECT setval(pg_get_serial_sequence('varie.tbpagam', 'codice_pag'), (SELECT max(CODICE_PAG) FROM varie.tbPagam));

INSERT INTO contab.tbCaus (NUMERO, CAUSALE, TIPO, TIPODOC, REGIVA, SOGGETTO, GESTPART, GESTRIT, NUMDOC, NUMPROT, NOTACRED) VALUES
  (1, 'FATTURA DI VENDITA', 'V', 'TD01', 1, 0, 1, 1, 1, 1, 0),
  (2, 'FATTURA DI ACQUISTO', 'A', 'TD01', 3, 1, 1, 0, 0, 1, 0),
  (7, 'NOTA DI CREDITO A CLIENTE', 'V', 'TD04', 1, 0, 1, 0, 1, 1, 1),
  (8, 'FATTURA ACCOMPAGNATORIA', 'V', 'TD24', 1, 0, 1, 0, 1, 1, 0),
  (9, 'CORRISPETTIVI', 'V', NULL, 2, 0, 0, 0, 0, 0, 0),
  (33, 'RICEVUTA FISCALE', 'V', NULL, 1, 0, 1, 0, 1, 1, 0),
  (34, 'D.D.T. FATTURATO', 'V', NULL, 0, 0, 0, 0, 0, 0, 0);

-- Due dates in August and December move to the 10th of the next month; every due
-- date five days later.
UPDATE clienti.tbClienti SET MESIESCL1 = 8, GGSCAD1 = 10, MESIESCL2 = 12, GGSCAD2 = 10, GGPIU = 5 WHERE CODICEPLUS = 'C010';

-- Accompanying invoice 1 of 15-06-26 to C010, 2000.00 + VAT 440.00 at 60-90 days
-- month end: 31 August is excluded (10 September, then 15 with the extra days),
-- the second counts from 31 August (30 September, then 5 October).
INSERT INTO fatture.tbMovAC26 (NUMERO, DATA, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, NUMCAUS, VALUTA,
                               CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, CODICE_PAG, TIPO, TOTXXX, TOTIVA, GESTPART,
                               SCADTOT1, SCADDAT1, SCADTOT2, SCADDAT2)
SELECT 1, '150626', c.CODICE, c.NOMINATIVO, 1, 3, 'S', 'C', 8, 'EURO', 1, 2, 22, 22, 'IVA 22%', 5, 'RI.BA. 60-90 GG F.M.',
       2000, 440, 1, 1220, '15/09/26', 1220, '05/10/26'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C010';
-- Accompanying invoice 2 of 20-02-26 to C006, 1000.00 + VAT 220.00 at 30-60-90 days.
INSERT INTO fatture.tbMovAC26 (NUMERO, DATA, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, NUMCAUS, VALUTA,
                               CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, CODICE_PAG, TIPO, TOTXXX, TOTIVA, GESTPART,
                               SCADTOT1, SCADDAT1, SCADTOT2, SCADDAT2, SCADTOT3, SCADDAT3)
SELECT 2, '200226', c.CODICE, c.NOMINATIVO, 1, 3, 'S', 'C', 8, 'EURO', 1, 2, 22, 22, 'IVA 22%', 3,
       'RI.BA. 30-60-90 GG D.F.F.M.', 1000, 220, 1, 406.67, '22/03/26', 406.67, '21/04/26', 406.66, '21/05/26'
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C006';

INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, TOTVALUTA, TOTSALDO, CODICE_CF, NOMIN_CF, ESTERO,
                         GESTPART, RITENUTA, CODICE_PAG, TIPO, TP, CAMBIO, VALUTA, CONTROLLO)
SELECT 'A', h.NUMERO, h.DATA, r.n, r.scad, r.imp, r.imp, h.TOTXXX + h.TOTIVA, h.CODICE_CF, h.NOMIN_CF, 0, 1, 0, h.CODICE_PAG,
       p.TIPO, p.TP, 1, 'EURO', ''
FROM (VALUES (1, 1, '15/09/26', 1220.00), (1, 2, '05/10/26', 1220.00),
             (2, 1, '22/03/26', 406.67), (2, 2, '21/04/26', 406.67), (2, 3, '21/05/26', 406.66)) r(doc, n, scad, imp)
JOIN fatture.tbMovAC26 h ON h.NUMERO = r.doc
JOIN varie.tbPagam p ON p.CODICE_PAG = h.CODICE_PAG
ORDER BY r.doc, r.n;
