-- Demo job orders of company 001 with costing: article, working and text rows in both
-- price modes (5 by discounts on list prices, 6 by markup on costs), one valued at
-- actual costs with its recorded hours and costs (6), one offered in US dollars (7);
-- and a production quote (2) of the trolley PF-CARRELLO-300, which three past job
-- orders of 2026 (8, 9, 10) produced, for the averages of their workings. The totals
-- of the headers are those the rows give. Keys after those of 33-commesse.sql.
INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF,
                              PROVINC_CF, RUNDOC, EVASO, TIPO_CAUS, DESCRIZIONE, OPERATORE, RIFCOMM, VALUTA, CAMBIO, NUMDEC,
                              ALIQCOD, PERC_IVA, ALIQIVA, RICARSCON, CALCOF, RICARICO, SCONTO1, PREVCONS, CALCQTA1, QTAPROD,
                              CODPROD, DESPROD, NUMPROD, COSTOMEDIO, COSTIVARI, PREVENTIVO)
SELECT v.n, v.n, v.data, v.cons, c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA, c.PROVINCIA, v.run, v.stato, 'P',
       v.descr, 'ADMIN', v.n, v.valuta, v.cambio, 2, 22, 22, 'IVA 22%', v.sconto, v.calcof, v.ricarico, v.sconto1, v.prevcons, 1, 1,
       a.CODICE, a.DESCRIZION, a.NUMERO, v.medio, v.vari, 0
FROM (VALUES
  (5, '020326', '300426', 'C005', 0, 'Da Evadere', 'STRUTTURA PORTANTE PER NASTRO', 'EURO', 1.0, 1, 1, 15.0, 3.0, 0, NULL, 0, 0.0),
  (6, '050326', '150426', 'C006', 0, 'Da Evadere', 'MANUTENZIONE STRAORDINARIA PRESSA', 'EURO', 1.0, 0, 0, NULL, NULL, 1, NULL, 0, 0.0),
  (7, '060326', '200526', 'C007', 0, 'Da Evadere', 'TELAIO MACCHINA PER CLIENTE ESTERO', 'USD', 1.08, 0, 1, 12.0, NULL, 0, NULL, 0, 0.0),
  (8, '120126', '300126', 'C001', 1, 'Evaso', 'CARRELLO PORTAPEZZI LOTTO 1', 'EURO', 1.0, 0, 0, NULL, NULL, 0, 'PF-CARRELLO-300', 120, 35.0),
  (9, '030226', '200226', 'C002', 1, 'Evaso', 'CARRELLO PORTAPEZZI LOTTO 2', 'EURO', 1.0, 0, 0, NULL, NULL, 0, 'PF-CARRELLO-300', 100, 0.0),
  (10, '020326', '100326', 'C001', 1, 'Evaso', 'CARRELLO PORTAPEZZI LOTTO 3', 'EURO', 1.0, 0, 0, NULL, NULL, 0, 'PF-CARRELLO-300', 140, 20.0))
  v(n, data, cons, cliente, run, stato, descr, valuta, cambio, sconto, calcof, ricarico, sconto1, prevcons, prodotto, medio, vari)
JOIN clienti.tbClienti c ON c.CODICEPLUS = v.cliente
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.prodotto;

-- The rows: articles at their list price less the discounts (5) or at their cost plus
-- the markup (the others), workings of the demo centres with their operators and
-- their hours at the labour type's cost, text rows; priced as the rows grid prices them.
INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, QUANTITA2, QUANTITA,
                               QUANTITA1, VALUTA, PREZZ_ACQU, PREZZ_ORIG, SCON_RICAR, SCONTO1, SCONTO2, FATMLT1, PREZZ_SCONT,
                               PREZZ_VEND, PREZZ_IVATO, PREZZ_SCRC, CODICE_IVA, ALIQCOD, PERC_IND, DATACONS, RUN, ESCL, CODCENTRO,
                               NUMLAV, CODICE_OPER, TEMPOCNS, COSTOCNS, QTAARTLAV, FI, STATO)
SELECT v.doc, v.tipo, COALESCE(a.NUMERO, 0), COALESCE(a.CODICE, ''), COALESCE(a.DESCRIZION, v.descr), v.um, 1, v.qta, v.qta, v.qta,
       1, v.base, v.base, v.rate, v.sc2, 0, 1, round(p.tot / v.qta, 2), p.tot, round(p.tot * 1.22, 2),
       round(p.tot - v.base * v.qta, 2), 22, 22, 0, d.DATACONS, d.RUNDOC, 0, v.centro, CASE WHEN v.tipo = 'L' THEN 1 END,
       v.oper, v.ore, v.costo, v.pezzi, CASE WHEN v.tipo = 'L' THEN 1 ELSE 0 END, CASE WHEN d.RUNDOC = 1 THEN '2' ELSE '0' END
FROM (VALUES
  -- 5, by discounts: list price, first and second discount.
  (5, 'A', 'MP-TUBO-60X30', NULL, 'M', 48, 6.40, 10.0, 5.0, NULL, NULL, NULL, NULL, 0),
  (5, 'A', 'MP-LAM-S235-5', NULL, 'KG', 310, 1.55, 8.0, 0.0, NULL, NULL, NULL, NULL, 0),
  (5, 'L', '', 'TAGLIO LASER', 'ORE', 6, 85.00, 0.0, 0.0, 1, 1, NULL, NULL, 0),
  (5, 'L', '', 'SALDATURA', 'ORE', 14, 48.00, 5.0, 0.0, 3, 3, NULL, NULL, 0),
  (5, 'V', '', 'ZINCATURA A CALDO PRESSO TERZI', 'NR', 1, 420.00, 0.0, 0.0, NULL, NULL, NULL, NULL, 0),
  (5, 'V', '', 'CONSEGNA FRANCO CANTIERE', '', 1, 0.00, 0.0, 0.0, NULL, NULL, NULL, NULL, 0),
  -- 6, at actual costs: the hours and costs recorded against its workings.
  (6, 'A', 'PF-SUPP-UCP204', NULL, 'PZ.', 4, 8.94, 30.0, NULL, NULL, NULL, NULL, NULL, 0),
  (6, 'L', '', 'MONTAGGIO', 'ORE', 10, 38.00, 30.0, NULL, 5, 4, 12.5, 475.0, 0),
  (6, 'L', '', 'COLLAUDO', 'ORE', 3, 40.00, 30.0, NULL, 6, 5, 2.5, 100.0, 0),
  (6, 'V', '', 'SMONTAGGIO E PULIZIA GUIDE', 'NR', 1, 150.00, 0.0, NULL, NULL, NULL, NULL, NULL, 0),
  -- 7, for a customer abroad, offered in US dollars.
  (7, 'A', 'MP-TUBO-40X40', NULL, 'M', 90, 4.20, 25.0, NULL, NULL, NULL, NULL, NULL, 0),
  (7, 'L', '', 'SALDATURA', 'ORE', 30, 48.00, 25.0, NULL, 3, 3, NULL, NULL, 0),
  (7, 'L', '', 'VERNICIATURA', 'MQ', 18, 12.00, 25.0, NULL, 4, NULL, NULL, NULL, 0),
  (7, 'V', '', 'IMBALLO IN CASSA PER SPEDIZIONE', 'NR', 1, 260.00, 10.0, NULL, NULL, NULL, NULL, NULL, 0),
  -- 8, 9, 10: three trolleys made, their workings at three centres (9 was not painted).
  (8, 'A', 'MP-LAM-S235-3', NULL, 'KG', 95, 1.10, 30.0, NULL, NULL, NULL, NULL, NULL, 0),
  (8, 'L', '', 'TAGLIO LASER', 'ORE', 1.5, 85.00, 20.0, NULL, 1, 1, NULL, NULL, 1),
  (8, 'L', '', 'SALDATURA', 'ORE', 4, 48.00, 20.0, NULL, 3, 3, NULL, NULL, 1),
  (8, 'L', '', 'VERNICIATURA', 'MQ', 6, 12.00, 20.0, NULL, 4, NULL, NULL, NULL, 1),
  (9, 'A', 'MP-LAM-S235-3', NULL, 'KG', 90, 1.10, 30.0, NULL, NULL, NULL, NULL, NULL, 0),
  (9, 'L', '', 'TAGLIO LASER', 'ORE', 2, 85.00, 20.0, NULL, 1, 1, NULL, NULL, 1),
  (9, 'L', '', 'SALDATURA', 'ORE', 5, 48.00, 20.0, NULL, 3, 3, NULL, NULL, 1),
  (10, 'A', 'MP-LAM-S235-3', NULL, 'KG', 100, 1.10, 30.0, NULL, NULL, NULL, NULL, NULL, 0),
  (10, 'L', '', 'TAGLIO LASER', 'ORE', 1, 85.00, 20.0, NULL, 1, 2, NULL, NULL, 1),
  (10, 'L', '', 'SALDATURA', 'ORE', 3.5, 48.00, 20.0, NULL, 3, 3, NULL, NULL, 1),
  (10, 'L', '', 'VERNICIATURA', 'MQ', 6.5, 12.00, 20.0, NULL, 4, NULL, NULL, NULL, 1))
  v(doc, tipo, codice, descr, um, qta, base, rate, sc2, centro, oper, ore, costo, pezzi)
JOIN commesse.tbCom26 d ON d.NUMERO_DOC = v.doc
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice AND v.tipo = 'A'
-- The line total, as the grid prices with the demo's line total of price by quantity:
-- less the discounts in discount mode, plus the markup otherwise; the unit price is
-- the total by the quantity.
CROSS JOIN LATERAL (SELECT CASE WHEN d.RICARSCON = 1
                                THEN round(v.qta * v.base * (1 - v.rate / 100) * (1 - COALESCE(v.sc2, 0) / 100), 2)
                                ELSE round(v.qta * v.base * (1 + v.rate / 100), 2) END AS tot) p
ORDER BY v.doc, CASE v.tipo WHEN 'A' THEN 0 WHEN 'L' THEN 1 ELSE 2 END, v.centro NULLS LAST;

-- The headers' totals from their rows: materials, workings (their recorded cost when
-- the job order is valued at actual costs), purchases, VAT; and the final offer of
-- those that compute it, in the offer's currency.
WITH r AS (
  SELECT c.NUMERO_DOC, c.TIPO = 'L' AS l, CAST(CASE WHEN h.PREVCONS = 1 AND c.TIPO = 'L' THEN c.COSTOCNS ELSE c.PREZZ_VEND END AS numeric) AS v,
         CAST(c.VALUTA * c.PREZZ_ACQU * c.QUANTITA AS numeric) AS acq, h.PREVCONS = 1 AS cns
  FROM commesse.tbComm26 c JOIN commesse.tbCom26 h ON h.NUMERO_DOC = c.NUMERO_DOC
  WHERE h.NUMERO_DOC BETWEEN 5 AND 10 AND COALESCE(c.ESCL, 0) = 0),
s AS (
  SELECT NUMERO_DOC, round(COALESCE(sum(v) FILTER (WHERE NOT l AND v <> 0), 0), 2) AS m, round(COALESCE(sum(v) FILTER (WHERE l AND v <> 0), 0), 2) AS lav,
         round(COALESCE(sum(CASE WHEN cns THEN v ELSE acq END) FILTER (WHERE v <> 0), 0), 4) AS a
  FROM r GROUP BY NUMERO_DOC)
UPDATE commesse.tbCom26 h
SET TOTXXX = s.m, TOTLXXX = s.lav, TOTACQ = s.a, TOTXXX1 = s.m + s.lav, TOTOMAG = 0
FROM s WHERE h.NUMERO_DOC = s.NUMERO_DOC;
-- The job order's further costs count among its materials.
UPDATE commesse.tbCom26
SET TOTXXX = TOTXXX + COALESCE(COSTOMEDIO, 0) + CAST(COALESCE(COSTIVARI, 0) AS numeric),
    TOTXXX1 = TOTXXX1 + COALESCE(COSTOMEDIO, 0) + CAST(COALESCE(COSTIVARI, 0) AS numeric)
WHERE NUMERO_DOC BETWEEN 5 AND 10;
UPDATE commesse.tbCom26 SET TOTIVA = round(TOTXXX1 * 0.22, 2), TOTIND = TOTXXX1 + round(TOTXXX1 * 0.22, 2)
WHERE NUMERO_DOC BETWEEN 5 AND 10;

UPDATE commesse.tbCom26
SET PREVENTIVO = round((TOTXXX + TOTLXXX) * (1 + CAST(RICARICO AS numeric) / 100)
                       / CAST(CASE WHEN CAMBIO > 0 THEN CAMBIO ELSE 1 END AS numeric)
                       * (1 - CAST(COALESCE(SCONTO1, 0) AS numeric) / 100), 2)
WHERE NUMERO_DOC IN (5, 7);
UPDATE commesse.tbCom26 SET PREVENTIVO = round((TOTXXX + TOTLXXX) * 1.25, 2) WHERE NUMERO_DOC IN (6, 8, 9, 10);

-- The production quote of the trolley: its materials and one working row per centre,
-- the hours to be taken from the averages of the three job orders.
INSERT INTO commesse.tbPrv26 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, EVASO, TIPO_CAUS, CLFR_CAUS, DESCRIZIONE,
                              OPERATORE, RIFCOMM, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, RICARSCON, CODPROD, DESPROD,
                              NUMPROD, QTAPROD, CALCQTA1)
SELECT 2, 2, '100326', '300426', c.CODICE, c.NOMINATIVO, 'Da Evadere', 'P', 'P', 'PREVENTIVO CARRELLI PORTAPEZZI', 'ADMIN', 2,
       'EURO', 1, 2, 22, 22, 'IVA 22%', 0, a.CODICE, a.DESCRIZION, a.NUMERO, 1, 1
FROM clienti.tbClienti c, articoli.tbArticoli a WHERE c.CODICEPLUS = 'C001' AND a.CODICE = 'PF-CARRELLO-300';
INSERT INTO commesse.tbPrvv26 (NUMERO_DOC, TIPO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, QUANTITA2, QUANTITA,
                               QUANTITA1, VALUTA, PREZZ_ACQU, PREZZ_ORIG, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO,
                               CODICE_IVA, ALIQCOD, PERC_IND, DATACONS, CODCENTRO, NUMLAV, FI)
SELECT 2, v.tipo, COALESCE(a.NUMERO, 0), COALESCE(a.CODICE, ''), COALESCE(a.DESCRIZION, v.descr), v.um, 1, v.qta, v.qta, v.qta, 1,
       v.base, v.base, 20, round(round(v.qta * v.base * 1.2, 2) / v.qta, 2), round(v.qta * v.base * 1.2, 2),
       round(round(v.qta * v.base * 1.2, 2) * 1.22, 2),
       22, 22, 0, '300426', v.centro, CASE WHEN v.tipo = 'L' THEN 1 END, CASE WHEN v.tipo = 'L' THEN 1 ELSE 0 END
FROM (VALUES ('A', 'MP-LAM-S235-3', NULL, 'KG', 95.0, 1.10, NULL),
             ('L', '', 'TAGLIO LASER', 'ORE', 1.0, 85.00, 1),
             ('L', '', 'SALDATURA', 'ORE', 1.0, 48.00, 3),
             ('L', '', 'VERNICIATURA', 'MQ', 1.0, 12.00, 4)) v(tipo, codice, descr, um, qta, base, centro)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice AND v.tipo = 'A'
ORDER BY CASE v.tipo WHEN 'A' THEN 0 ELSE 1 END, v.centro NULLS LAST;
UPDATE commesse.tbPrv26 h
SET TOTXXX = s.m, TOTLXXX = s.lav, TOTACQ = s.a, TOTXXX1 = s.m + s.lav, TOTIVA = round((s.m + s.lav) * 0.22, 2),
    TOTIND = s.m + s.lav + round((s.m + s.lav) * 0.22, 2)
FROM (SELECT NUMERO_DOC, round(CAST(COALESCE(sum(PREZZ_VEND) FILTER (WHERE TIPO <> 'L'), 0) AS numeric), 2) AS m,
             round(CAST(COALESCE(sum(PREZZ_VEND) FILTER (WHERE TIPO = 'L'), 0) AS numeric), 2) AS lav,
             round(CAST(sum(VALUTA * PREZZ_ACQU * QUANTITA) AS numeric), 4) AS a
      FROM commesse.tbPrvv26 WHERE NUMERO_DOC = 2 GROUP BY NUMERO_DOC) s
WHERE h.NUMERO_DOC = s.NUMERO_DOC;

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[['commesse.tbcom26', 'numero_doc'], ['commesse.tbprv26', 'numero_doc']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
