-- Demo production records of company 001 in the working year 2026: two production
-- launches with their rows and phases and two production loads. The launches and
-- loads are records of their own: what the finished launch and the evaded load brought
-- into stock was loaded by the demo's movements, and what the open launch and load will
-- consume is committed as the program commits it, both made by the program
-- (demo/engine/), so their rows move no stock here.

-- Launches: 1 finished and loaded into stock, 2 in progress, 3 (folded sheets for the
-- frames of the plan) not yet started.
INSERT INTO produz.tbLanc (CODLANC, DATA, DESCRLANC, DATAINIZ, DATACONS, STATO, STATO1, CARCOMP, UNITA_MIS1, TEMPOTOT,
                           RIFORDCLI, DEPOSITO, LOTTO) VALUES
  (1, '070126', 'RULLI D.60 PER ORDINE 2', '080126', '200126', 2, 'Terminato', 1, 'ORE', 9.5, 2, 0, 'L26-001'),
  (2, '210126', 'SUPPORTI UCP204 SCORTA', '220126', '060226', 1, 'In Esecuzione', 0, 'ORE', 6, 0, 0, 'L26-002'),
  (3, '250526', 'LAMIERE PIEGATE PER TELAI', '220626', '010726', 0, 'Da Iniziare', 0, 'ORE', 0, 0, 0, 'L26-006');
INSERT INTO produz.tbLancc (CODLANC, TIPO, DATADOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DATAINIZ, DATACONS,
                            STATO, DIST, COSTO)
SELECT v.lancio, 'D', v.data, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.inizio, v.cons, v.stato, 1, v.costo
FROM (VALUES (1, 'PF-RULLO-D60', 24, '070126', '080126', '200126', 2, 807.5),
             (2, 'PF-SUPP-UCP204', 60, '210126', '220126', '060226', 1, 510),
             (3, 'SL-LAMIERA-PIEG', 5, '250526', '220626', '010726', 0, 0)) v(lancio, codice, qta, data, inizio, cons, stato, costo)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
INSERT INTO produz.tbLancf (CODLANC, RIFDIST, CODICE, CODSCHED, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, COSTUNIT_CC,
                            TEMPUNIT_CC, QUANT_SETUP, TEMPTOT_CC, COSTTOT_CC, FI, STATO)
SELECT r.CODLANC, r.SQZ, r.CODICE, 0, cc.CODICE, cc.DESCRIZION, 1, cc.UNITA_MIS1, cc.COSTOL1, v.tempo, v.setup,
       v.tempo + v.setup, (v.tempo + v.setup) * cc.COSTOL1, v.fi, CASE WHEN r.CODLANC = 1 THEN 2 ELSE v.stato END
FROM (VALUES (1, 1, 4.0, 0.5, 1, 2), (1, 5, 5.0, 0.0, 1, 2), (2, 1, 2.5, 0.5, 1, 2), (2, 5, 3.0, 0.0, 1, 0))
       v(lancio, centro, tempo, setup, fi, stato)
JOIN produz.tbLancc r ON r.CODLANC = v.lancio
JOIN articoli.tbCC cc ON cc.CODICE = v.centro;
INSERT INTO produz.tbProduz (TIPO, CODLANC, DESCRLANC, RIFDIST, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, UNITA_MIS1, CODNOM,
                             NOMINATIVO, DATAINIZ, ORAINIZ, DATAFIN, ORAFIN, STATO)
SELECT 'Lavorazione', f.CODLANC, l.DESCRLANC, f.RIFDIST, f.CODICE_CC, f.DESCRIZ_CC, f.NUMLAV_CC, f.UNITA_MIS1, o.CODICE,
       o.NOMINATIVO, l.DATAINIZ, '0800', CASE WHEN f.STATO = 2 THEN l.DATAINIZ ELSE '' END,
       CASE WHEN f.STATO = 2 THEN '1230' ELSE '' END, f.STATO
FROM produz.tbLancf f JOIN produz.tbLanc l ON l.CODLANC = f.CODLANC
JOIN articoli.tbOperat o ON o.CODICE = CASE WHEN f.CODICE_CC = 1 THEN 1 ELSE 4 END
WHERE f.STATO > 0;

-- Production loads: 1 evaded, 2 open.
INSERT INTO articoli.tbCarP (CODICE, DATACAR, RIFORDCLI, LOTTO, LOTTODATA, RUNDOC, NOTE, DEPOSITO, DATA1, DATA2, DATA3,
                             NUMDOC1, NUMDOC2, NUMDOC3, DISIMPEGN, MOVIMPPRD) VALUES
  (1, '140126', 1, 'L26-003', '', 1, 'STAFFE PER ORDINE 1', 0, '140126', '140126', '140126', 1, 2, 0, 0, 1),
  (2, '280126', 4, 'L26-004', '', 0, 'TELAI PER ORDINE 4', 0, '280126', '280126', '280126', 0, 0, 0, 0, 1);
INSERT INTO articoli.tbCarPP (CODICE, NUMERO, CODICED, DESCRIZION, QUANTITA, VAR, DATACONS, ELAB)
SELECT v.carico, a.NUMERO, a.CODICE, a.DESCRIZION, v.qta, v.lotto, v.cons, 0
FROM (VALUES (1, 'PF-STAFFA-90', 200, 'L26-003', '140126'), (2, 'PF-TELAIO-MAC', 2, 'L26-004', '280126'))
       v(carico, codice, qta, lotto, cons)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[
    ['produz.tblanc', 'codlanc'], ['articoli.tbcarp', 'codice']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
