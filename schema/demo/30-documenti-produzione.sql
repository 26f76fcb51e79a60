-- Demo documents of company 001 in the working year 2026: customer orders fulfilled
-- and open with their rows and attachments, supplier orders, two production
-- launches with their rows and phases, two production loads, the production
-- commitments of the open launch and load, and a job order with its sundry costs.
-- The orders are kept as documents only: their quantities are not in the stock
-- counters (the demo's counters have no detail by order).

-- Customer orders: 1, 2, 3 and 6 fulfilled, 4 and 5 open.
INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, RIFVSOFF, NOTE,
                              CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA)
SELECT v.n, v.n::text, v.data, v.cons, c.CODICE, c.NOMINATIVO, v.run, v.rif, v.note, 25, 'ORDINE CLIENTE', 'X', 'C',
       'EURO', 1, 2, 22, 22, 'IVA 22%'
FROM (VALUES
  (1, '080126', '230126', 'C001', 1, 'ORD. 12/26', 'CONSEGNA IN DUE TRANCHE'),
  (2, '120126', '300126', 'C002', 1, 'ORD. 3318', NULL),
  (3, '150126', '060226', 'C003', 1, NULL, NULL),
  (4, '200126', '200226', 'C001', 0, 'ORD. 19/26', 'URGENTE'),
  (5, '260126', '270226', 'C004', 0, NULL, NULL),
  (6, '300126', '130226', 'C002', 1, 'ORD. 3402', NULL)) v(n, data, cons, cliente, run, rif, note)
JOIN clienti.tbClienti c ON c.CODICEPLUS = v.cliente;

INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, ALIQCOD, CODICE_IVA, VALUTA, DATACONS, RUN)
SELECT v.doc, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, CASE WHEN o.RUNDOC = 1 THEN 0 ELSE v.qta END, v.qta,
       a.PREZZ_ACQU, a.PREZZ_VEN10, round((a.PREZZ_VEN10 * v.qta)::numeric, 2), 22, 22, 1, o.DATACONS, o.RUNDOC
FROM (VALUES
  (1, 'PF-STAFFA-90', 200), (1, 'PF-SUPP-UCP204', 40), (1, 'SV-TRASPORTO', 1),
  (2, 'PF-CARRELLO-300', 4), (2, 'PF-RULLO-D60', 24),
  (3, 'PF-RIPARO-INOX', 6), (3, 'PF-MANIGLIA-AL', 30),
  (4, 'PF-TELAIO-MAC', 2), (4, 'PF-RULLO-D60', 12), (4, 'SV-TRASPORTO', 1),
  (5, 'PF-CERN-INOX60', 10),
  (6, 'PF-STAFFA-90', 150), (6, 'PF-SUPP-UCP204', 20)) v(doc, codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
JOIN moviment.tbMovOC o ON o.NUMERO_DOC = v.doc;

-- Attachments: the signed confirmations of two fulfilled orders and the drawing of an
-- open one; the last is kept on a network share.
INSERT INTO moviment.tbDocc (TIPOSQL, NUMERO_DOC, PATHH, RETE, NOTE, DATARIF1) VALUES
  ('OC', 1, '\MORVOW\DOCUMENTI\ORDINI\OC-0001-CONFERMA.PDF', '', 'CONFERMA D''ORDINE FIRMATA', '090126'),
  ('OC', 2, '\MORVOW\DOCUMENTI\ORDINI\OC-0002-CONFERMA.PDF', '', 'CONFERMA D''ORDINE FIRMATA', '130126'),
  ('OC', 4, '\UFFICIO-TECNICO\DISEGNI\TELAIO-MAC-REV3.PDF', '\\SERVER\TECNICO', 'DISEGNO DEL CLIENTE REV. 3', '200126');

-- Supplier orders: 1 fulfilled, 2 open.
INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, TIPO_CAUS,
                              CLFR_CAUS, VALUTA, CAMBIO, NUMDEC)
SELECT v.n, v.n::text, v.data, v.cons, f.CODICE, f.NOMINATIVO, v.run, 9, 'ORDINE FORNITORE', 'X', 'F', 'EURO', 1, 2
FROM (VALUES (1, '050126', '150126', 'F001', 1), (2, '210126', '100226', 'F002', 0)) v(n, data, cons, forn, run)
JOIN clienti.tbFornitori f ON f.CODICEPLUS = v.forn;
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, PREZZ_ACQU,
                               PREZZ_VEND, VALUTA, RUN)
SELECT v.doc, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, CASE WHEN v.doc = 1 THEN 0 ELSE v.qta END,
       a.PREZZ_ACQU, round((a.PREZZ_ACQU * v.qta)::numeric, 2), 1, CASE WHEN v.doc = 1 THEN 1 ELSE 0 END
FROM (VALUES (1, 'MP-LAM-S235-3', 3000), (1, 'MP-TUBO-40X40', 120), (2, 'MP-LAM-INOX-2', 500)) v(doc, codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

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
    ['moviment.tbmovoc', 'numero_doc'], ['moviment.tbmovof', 'numero_doc'], ['produz.tblanc', 'codlanc'],
    ['articoli.tbcarp', 'codice'], ['commesse.tbcom26', 'numero_doc']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
