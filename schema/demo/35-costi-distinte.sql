-- A sub-assembly that carries labour of its own: the folded sheet of the welded
-- frame gets a work sheet (laser cut and CNC bending, with set-up), so that costing
-- the frame with every level prices the sheet's labour before the frame; the sheet's
-- stainless plate has stock layers to cost it by availability.
INSERT INTO articoli.tbFas (CODICE, DESCRIZION, DATAI, DATAF, DATAC, DATAU, COSTFISS, LOTTOEC) VALUES
  (6, 'CARTER PIEGATO 600X400', '080124', NULL, '080124', NULL, 0, 10);
SELECT setval(pg_get_serial_sequence('articoli.tbfas', 'codice'), (SELECT max(CODICE) FROM articoli.tbFas));

INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, ORD, FI) VALUES
  (6, 1, 'TAGLIO LASER', 'ORE', 1, 85, 0.2, 0, 10, 1),
  (6, 2, 'PIEGATURA', 'ORE', 1, 60, 0.4, 0.1, 20, 0);

UPDATE articoli.tbDist SET CODSCH = 6, DESSCH = 'CARTER PIEGATO 600X400' WHERE CODICE = 'SL-LAMIERA-PIEG';
