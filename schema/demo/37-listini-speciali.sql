-- Demo special price lists: one for production job orders (call type 1) and one for
-- repairs (call type 4), each with its layout, rows for the codes the demo job orders
-- carry (CARP-01, RIP-07) and others, cell notes and a picture (the job orders of those
-- codes take their call type on their cards, demo/engine/).
INSERT INTO commesse.tbList (NUMERO_DOC, TITOLO, CODICE_TC, RIGA, COLONNA, COLONNAINIZ, COLONNADIMINIZ, COLONNADIM,
                             CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CAMPONUM, VISCDDS, VISNOTE, RETE, PATHH) VALUES
  (1, 'CARPENTERIA - PREZZI A CORPO', 1, 'LAVORO', 'PREZZI PER FINITURA (EURO)', 2, 1800, 1200,
   'DESCRIZIONE', 'MATERIALE', 'GREZZO', 'VERNICIATO', 'ZINCATO', 1, 1, 1, '', '\MORVOW\IMMAGINI\LISTINO-CARPENTERIA.JPG'),
  (2, 'RIPARAZIONI - TARIFFE', 4, 'INTERVENTO', 'TARIFFE PER URGENZA (EURO)', 1, 2400, 1300,
   'DESCRIZIONE', 'ORDINARIA', 'URGENTE', NULL, NULL, 1, 0, 0, '', NULL);
SELECT setval(pg_get_serial_sequence('commesse.tblist', 'numero_doc'), 2);

INSERT INTO commesse.tbListt (NUMERO_DOC, SQZ, CODDES, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CODICE, DESCRIZION, PCPART, NOMENCL) VALUES
  (1, 1, 'CARP-01', 'TELAIO LINEA VERNICIATURA', 'S235', '1850', '2150', '2400', 'CARP-TELAIO', 'TELAIO PER LINEA DI VERNICIATURA', '', ''),
  (1, 2, 'CARP-02', 'PASSERELLA DI SERVIZIO', 'S275', '980', '1150', '1290', 'CARP-PASS', 'PASSERELLA DI SERVIZIO', '', ''),
  (1, 3, 'CARP-03', 'PARAPETTO A METRO', 'S235', '65', '78', '90', 'CARP-PARAP', 'PARAPETTO (AL METRO)', '', ''),
  (2, 4, 'RIP-07', 'RIPRISTINO SALDATURE TELAIO', '320', '480', NULL, NULL, 'RIP-SALD', 'RIPRISTINO SALDATURE', '', ''),
  (2, 5, 'RIP-08', 'SOSTITUZIONE RULLI', '150', '230', NULL, NULL, 'RIP-RULLI', 'SOSTITUZIONE RULLI', '', '');
SELECT setval(pg_get_serial_sequence('commesse.tblistt', 'sqz'), 5);

INSERT INTO commesse.tbListtNote (SQZ, COL, NOTE_VARIE) VALUES
  (1, 4, 'Verniciatura a polveri RAL a scelta del cliente'),
  (4, 3, 'Intervento entro 24 ore dalla chiamata');
