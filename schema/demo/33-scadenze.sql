-- The payment schedules of the demo: two more payment terms, the accounting causes
-- of the documents that reach the journal, and a customer with excluded months and
-- extra days. (The two accompanying invoices of 2026 and their instalments are made
-- by the program, demo/engine/.)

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
