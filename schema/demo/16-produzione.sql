-- Demo work centres (in hours, square metres and minutes), work sheets, operators and a production plan of company 001.
INSERT INTO articoli.tbCC (CODICE, DESCRIZION, UNITA_MIS1, TIPOLAV1, COSTOL1, TIPOLAV2, COSTOL2, TIPOLAV3, COSTOL3,
                           PCPART, ANALIT, CODCENTROC, TIPP, NOTE) VALUES
  (1, 'TAGLIO LASER', 'ORE', 'TAGLIO LAMIERA', 85, 'TAGLIO TUBO', 95, NULL, NULL, '800300', '100102', 1, 1, 'LASER FIBRA 4 KW'),
  (2, 'PIEGATURA', 'ORE', 'PIEGATURA CNC', 60, 'PIEGATURA MANUALE', 45, NULL, NULL, '800300', '100102', 1, 1, NULL),
  (3, 'SALDATURA', 'ORE', 'SALDATURA MIG', 48, 'SALDATURA TIG', 55, 'SALDATURA ROBOT', 70, '800300', '100102', 1, 1, NULL),
  (4, 'VERNICIATURA', 'MQ', 'VERNICIATURA A POLVERE', 12, 'SABBIATURA', 8, NULL, NULL, '800300', '100201', 1, 1, 'IMPIANTO A POLVERI'),
  (5, 'MONTAGGIO', 'ORE', 'MONTAGGIO MECCANICO', 38, 'CABLAGGIO', 42, NULL, NULL, '800300', '100102', 1, 1, NULL),
  (6, 'COLLAUDO', 'ORE', 'COLLAUDO FINALE', 40, NULL, NULL, NULL, NULL, '800300', '100102', 1, 0, NULL),
  -- Short steps timed in minutes at the bench, at a cost a minute.
  (9, 'SBAVATURA', 'MIN.', 'SBAVATURA MANUALE', 0.65, 'SMUSSATURA', 0.75, NULL, NULL, '800300', '100102', 1, 1, 'BANCO SBAVATURA');

INSERT INTO articoli.tbOperat (CODICE, NOMINATIVO, REPARTO, QUALIFICA, COSTUNIT, MATRICOLA) VALUES
  (1, 'ROSSI MARIO', 'TAGLIO', 'OPERATORE LASER', 28.50, '00101'),
  (2, 'BIANCHI LUCA', 'PIEGATURA', 'PIEGATORE', 26.00, '00102'),
  (3, 'VERDI GIUSEPPE', 'SALDATURA', 'SALDATORE', 27.00, '00103'),
  (4, 'ESPOSITO ANNA', 'MONTAGGIO', 'MONTATRICE', 25.00, '00104'),
  (5, 'COLOMBO PAOLO', 'QUALITA''', 'COLLAUDATORE', 30.00, '00105');

INSERT INTO articoli.tbFas (CODICE, DESCRIZION, DATAI, DATAF, DATAC, DATAU, COSTFISS, LOTTOEC) VALUES
  (1, 'ARMADIO METALLICO 1000X500', '080124', NULL, '080124', NULL, 25, 10),
  (2, 'STAFFA DI FISSAGGIO', '080124', NULL, '080124', NULL, 0, 200);

INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, ORD, FI) VALUES
  (1, 1, 'TAGLIO LASER', 'ORE', 1, 85, 0.5, 0.25, 10, 1),
  (1, 2, 'PIEGATURA', 'ORE', 1, 60, 0.8, 0.3, 20, 0),
  (1, 3, 'SALDATURA', 'ORE', 1, 48, 1.2, 0, 30, 0),
  (1, 4, 'VERNICIATURA', 'MQ', 1, 12, 3.5, 0, 40, 0),
  (1, 5, 'MONTAGGIO', 'ORE', 1, 38, 0.75, 0, 50, 1),
  (2, 1, 'TAGLIO LASER', 'ORE', 1, 85, 0.02, 0.25, 10, 1),
  (2, 2, 'PIEGATURA', 'ORE', 1, 60, 0.03, 0.2, 20, 1);

-- Plan 2 has no settings row (made before its settings were): the planning window says
-- so when it is chosen.
INSERT INTO produz.tbPianoP (CODICE, DESCRIZION1, DATA, DATAULT, CODCALEND) VALUES
  (1, 'MRP 08-01-24  PIANO N. 1', '080124', '080124', 1),
  (2, 'MRP 15-03-26  PIANO N. 2', '150326', '150326', 1);

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[
    ['articoli.tbcc', 'codice'], ['articoli.tboperat', 'codice'], ['articoli.tbfas', 'codice'],
    ['produz.tbpianop', 'codice']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
