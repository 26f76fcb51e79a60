-- Demo production records of company 001 in the working year 2026: two production
-- launches with their rows and phases, two production loads, the production
-- commitments of the open launch and load, and a job order with its sundry costs. The
-- launches and loads are records of their own: what the finished launch and the
-- evaded load brought into stock was loaded by the demo's movements (the program
-- makes them, demo/engine/), so their rows move no stock here.

-- Launches: 1 finished and loaded into stock, 2 in progress.
INSERT INTO produz.tbLanc (CODLANC, DATA, DESCRLANC, DATAINIZ, DATACONS, STATO, STATO1, CARCOMP, UNITA_MIS1, TEMPOTOT,
                           RIFORDCLI, DEPOSITO, LOTTO) VALUES
  (1, '070126', 'RULLI D.60 PER ORDINE 2', '080126', '200126', 2, 'Terminato', 1, 'ORE', 9.5, 2, 0, 'L26-001'),
  (2, '210126', 'SUPPORTI UCP204 SCORTA', '220126', '060226', 1, 'In Esecuzione', 0, 'ORE', 6, 0, 0, 'L26-002');
INSERT INTO produz.tbLancc (CODLANC, TIPO, DATADOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DATAINIZ, DATACONS,
                            STATO, DIST, COSTO)
SELECT v.lancio, 'D', v.data, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.inizio, v.cons, v.stato, 1, v.costo
FROM (VALUES (1, 'PF-RULLO-D60', 24, '070126', '080126', '200126', 2, 807.5),
             (2, 'PF-SUPP-UCP204', 60, '210126', '220126', '060226', 1, 510)) v(lancio, codice, qta, data, inizio, cons, stato, costo)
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

-- What the open launch and the open load will consume, and the totals of the first
-- warehouse that follow from it.
INSERT INTO articoli.tbImpProd (NUMERO, TIPO, RIFLANCCAR, DATAIMP, DATACONS, RIFORDCLI, QTAPROD)
SELECT a.NUMERO, v.tipo, v.rif, DATE '2026-01-22', v.cons, v.ordine, v.qta
FROM (VALUES ('L', 2, 'CM-CUSC-6204', 60, DATE '2026-02-06', 0), ('L', 2, 'CM-VITE-M10X40', 120, DATE '2026-02-06', 0),
             ('L', 2, 'CM-DADO-M10', 120, DATE '2026-02-06', 0), ('C', 2, 'MP-TUBO-40X40', 18, DATE '2026-02-20', 4),
             ('C', 2, 'MP-LAM-S235-3', 64, DATE '2026-02-20', 4), ('C', 2, 'CM-VITE-M8X25', 48, DATE '2026-02-20', 4))
       v(tipo, rif, codice, qta, cons, ordine)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
UPDATE articoli.tbArt t SET QTAPROD = s.q
FROM (SELECT NUMERO, SUM(QTAPROD) AS q FROM articoli.tbImpProd GROUP BY NUMERO) s WHERE s.NUMERO = t.NUMERO;

-- A job order of the year with its sundry costs; COSTIVARI is their sum.
INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, TIPO_CAUS, CODPROD,
                              DESPROD, QTAPROD, NOTE, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT 1, 1, '090126', '270326', c.CODICE, c.NOMINATIVO, 0, 'P', 'PF-TELAIO-MAC', a.DESCRIZION, 2,
       'IMPIANTO DI MOVIMENTAZIONE LINEA 2', 'EURO', 1, 2, 22, 22, 'IVA 22%'
FROM clienti.tbClienti c, articoli.tbArticoli a WHERE c.CODICEPLUS = 'C003' AND a.CODICE = 'PF-TELAIO-MAC';
INSERT INTO commesse.tbCostiVari26 (NUMERO_DOC, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, PREZZ_VEND) VALUES
  (1, 'TRASFERTA SQUADRA MONTAGGIO', 'GG', 2, 350, 700),
  (1, 'NOLEGGIO GRU 30 T', 'ORE', 4, 95, 380),
  (1, 'TRASPORTO ECCEZIONALE', 'VG', 1, 620, 620);
UPDATE commesse.tbCom26 c SET COSTIVARI = (SELECT SUM(PREZZ_VEND) FROM commesse.tbCostiVari26 v WHERE v.NUMERO_DOC = c.NUMERO_DOC);

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[
    ['produz.tblanc', 'codlanc'],
    ['articoli.tbcarp', 'codice'], ['commesse.tbcom26', 'numero_doc']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
