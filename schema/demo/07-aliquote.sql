-- VAT codes of the demo; code 1 is the companies' default.
INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA, PERC_IND, NOTE) VALUES
  (1, 'IVA 22%', 22, 0, NULL),
  (2, 'IVA 10%', 10, 0, NULL),
  (3, 'IVA 4%', 4, 0, NULL),
  (4, 'ESENTE ART. 10', 0, 0, 'Operazione esente da IVA ai sensi dell''art. 10 D.P.R. 633/72');
SELECT setval(pg_get_serial_sequence('varie.tbalqiva', 'codice_iva'), (SELECT max(CODICE_IVA) FROM varie.tbAlqIva));
