-- Demo payment terms: the codes the demo parties carry.
INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE, PCPART) VALUES
  (1, 'RIMESSA DIRETTA', 1, 0, 0, 0, 0, '0', 1, NULL),
  (2, 'RI.BA. 30 GG D.F.F.M.', 1, 1, 30, 0, 0, '1', 2, NULL),
  (3, 'RI.BA. 30-60-90 GG D.F.F.M.', 3, 1, 30, 1, 30, '1', 2, NULL),
  (4, 'BONIFICO BANCARIO 60 GG D.F.', 1, 0, 60, 0, 0, '0', 1, NULL);
SELECT setval(pg_get_serial_sequence('varie.tbpagam', 'codice_pag'), (SELECT max(CODICE_PAG) FROM varie.tbPagam));
