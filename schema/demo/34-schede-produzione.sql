-- Demo production sheets of company 001: the batch table, two sheets of the zinc-plated
-- bracket for the first customer (500 pieces confirmed, 1000 not yet) and one of the
-- bent sheet for the second, with their working lines; the totals are those the
-- computation gives. And the first customer's mark-up preset for batches of 500.
INSERT INTO varie.tbLotti (CODICE, QUANTITA, QTADIV) VALUES
  (1, 100, 1),
  (2, 500, 5),
  (3, 1000, 10);

INSERT INTO produz.tbSdPrd (NUMERO_DOC, DATA, NUMERO, CODICE, DESCRIZION, CODICE_CF, OPERATORE, CONFIRM, LOTTO, LOTTOFRZ,
                            QTADIV, AX, BX, CX, CODICE_MAT, PESO, INCRMAT, COSTOMAT, VERNIC, COLOR, COSTOCOL, COSTOVER,
                            TOTPARZ, INCRTOT, TOTXXX, TOTCONC1, TOTCONC, NOTE)
SELECT v.n, '080124', a.NUMERO, a.CODICE, a.DESCRIZION, v.cliente, 'ADMIN', v.conf, v.lotto, 1, v.div, v.ax, v.bx, v.cx, v.mat,
       v.peso, v.incrmat, v.costomat, v.vernic, v.color, v.costocol, v.costover, v.totparz, v.incrtot, v.totxxx, v.conc1,
       v.totconc, v.note
FROM (VALUES
  (1, 'PF-STAFFA-90', 1, 1, 500, 5, 200, 80, 1.5, 1, 0.19, 5, 0.19, 1, 'RAL 9010 BIANCO PURO', 8.5, 0.14, 10.48, 20, 12.58, 0, 12.58,
   'CONSEGNE MENSILI'),
  (2, 'PF-STAFFA-90', 1, 0, 1000, 10, 200, 80, 1.5, 1, 0.19, 5, 0.19, 1, 'RAL 9010 BIANCO PURO', 8.5, 0.14, 7.16, 20, 8.59, 0, 8.59,
   ''),
  (3, 'SL-LAMIERA-PIEG', 2, 0, 100, 1, 600, 400, 2, 2, 3.81, 10, 13.41, 0, '', 0, 0, 47.01, 15, 54.06, 1, 55, 'PREZZO CONCORDATO'))
  v(n, codice, cliente, conf, lotto, div, ax, bx, cx, mat, peso, incrmat, costomat, vernic, color, costocol, costover, totparz,
    incrtot, totxxx, conc1, totconc, note)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

INSERT INTO produz.tbSdPrdd (NUMERO_DOC, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, TOTXXX, ORD, FI)
VALUES
  (1, 1, 'TAGLIO LASER', 'ORE', 1, 85, 0.02, 0.25, 22.95, 10, '1'),
  (1, 2, 'PIEGATURA', 'ORE', 1, 60, 0.03, 0.2, 13.8, 20, '1'),
  (2, 1, 'TAGLIO LASER', 'ORE', 1, 85, 0.02, 0.25, 22.95, 10, '1'),
  (2, 2, 'PIEGATURA', 'ORE', 1, 60, 0.03, 0.2, 13.8, 20, '1'),
  (3, 2, 'PIEGATURA', 'ORE', 1, 60, 0.1, 0.3, 24, 10, '1'),
  (3, 3, 'SALDATURA', 'ORE', 1, 48, 0.2, 0, 9.6, 20, '0');

INSERT INTO produz.tbSdPrdIncr (CODICE_CF, LOTTO, QTADIV, LOTTOFRZ, CODICE_MAT, INCRMAT, INCRTOT, DATA1, NOTE) VALUES
  (1, 500, 5, 1, 0, 0, 20, '080124', 'RICARICO STANDARD');

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[['varie.tblotti', 'codice'], ['produz.tbsdprd', 'numero_doc']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
