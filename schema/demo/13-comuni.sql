-- Demo towns (shared VARIE).
INSERT INTO varie.tbComuni (CODICE, COMUNE, CAP, PROVINCIA, REGIONE, PREFTEL) VALUES
  (1, 'MILANO', '20121', 'MI', 'LOMBARDIA', '02'),
  (2, 'SESTO SAN GIOVANNI', '20099', 'MI', 'LOMBARDIA', '02'),
  (3, 'LODI', '26900', 'LO', 'LOMBARDIA', '0371'),
  (4, 'SANT''ANGELO LODIGIANO', '26866', 'LO', 'LOMBARDIA', '0371'),
  (5, 'CODOGNO', '26845', 'LO', 'LOMBARDIA', '0377'),
  (6, 'BERGAMO', '24121', 'BG', 'LOMBARDIA', '035'),
  (7, 'BRESCIA', '25121', 'BS', 'LOMBARDIA', '030'),
  (8, 'TORINO', '10121', 'TO', 'PIEMONTE', '011'),
  (9, 'VERONA', '37121', 'VR', 'VENETO', '045'),
  (10, 'BOLOGNA', '40121', 'BO', 'EMILIA-ROMAGNA', '051'),
  (11, 'REGGIO NELL''EMILIA', '42121', 'RE', 'EMILIA-ROMAGNA', '0522'),
  (12, 'ROMA', '00118', 'RM', 'LAZIO', '06'),
  (13, 'L''AQUILA', '67100', 'AQ', 'ABRUZZO', '0862'),
  (14, 'NAPOLI', '80121', 'NA', 'CAMPANIA', '081');

SELECT setval(pg_get_serial_sequence('varie.tbcomuni', 'codice'), max(CODICE)) FROM varie.tbComuni;
