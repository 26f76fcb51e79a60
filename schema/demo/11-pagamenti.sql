-- Demo payment terms: the codes the demo parties carry, each due as its name says:
-- cash on the invoice's date (1 with 0 days), bank receipts at the end of the month
-- after the invoice (3) and then at the following month ends (2), a bank transfer 60
-- days after the invoice's date (1 with 60 days).
INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP, SPESE, PCPART) VALUES
  (1, 'RIMESSA DIRETTA', 1, 1, 0, 0, 0, '0', 1, NULL),
  (2, 'RI.BA. 30 GG D.F.F.M.', 1, 3, 0, 0, 0, '1', 2, NULL),
  (3, 'RI.BA. 30-60-90 GG D.F.F.M.', 3, 3, 0, 2, 0, '1', 2, NULL),
  (4, 'BONIFICO BANCARIO 60 GG D.F.', 1, 1, 60, 0, 0, '0', 1, NULL);
SELECT setval(pg_get_serial_sequence('varie.tbpagam', 'codice_pag'), (SELECT max(CODICE_PAG) FROM varie.tbPagam));
