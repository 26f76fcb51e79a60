-- The reserved warehouse causes (numbers 1 to 28 are the program's own) that the
-- postings and the document windows take by their number; new causes of the firm
-- get numbers from 29 on.
INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN, CNT, CAUSVEND, INVENTARIO, TIPODOC) VALUES
  (2, 'RESO A FORNITORE', 'S', 'F', 0, 0, 1, 'DDT'),
  (3, 'CARICO DA FORNITORE', 'C', 'F', 0, 0, 1, 'DDT'),
  (5, 'VENDITA', 'S', 'C', 0, 1, 1, 'DDT'),
  (8, 'FATTURA ACCOMPAGNATORIA', 'S', 'C', 0, 1, 1, 'FT'),
  (9, 'ORDINE FORNITORE', 'X', 'F', 1, 0, 0, 'OF'),
  (10, 'IMPEGNO DA ORDINE CLIENTE', 'X', 'C', 0, 0, 0, 'OC'),
  (11, 'SCARICO PER PRODUZIONE', 'S', '_', 0, 0, 1, 'PL'),
  (12, 'CARICO DA PRODUZIONE', 'C', '_', 0, 0, 1, 'PL'),
  (14, 'RESO DA CLIENTE', 'C', 'C', 0, 0, 1, 'DDT'),
  (16, 'CARICO DA ORDINE FORNITORE', 'C', 'O', 0, 0, 1, 'DDT'),
  (18, 'SCARICO DA ORDINE CLIENTE', 'S', 'O', 0, 1, 1, 'DDT'),
  (20, 'INVENTARIO INIZIALE', 'C', '_', 0, 0, 1, 'INV'),
  (25, 'ORDINE CLIENTE', 'X', 'C', 1, 0, 0, 'OC'),
  (27, 'VARIAZIONE DI PREZZO', 'P', '_', 0, 0, 0, 'VP');
SELECT setval(pg_get_serial_sequence('varie.tbcausalimg', 'codice_caus'),
              GREATEST(28, (SELECT max(CODICE_CAUS) FROM varie.tbCausaliMg)));
