-- The health check of a company's data in one working year: what the engines keep
-- consistent, read back and compared. Run by VerificaDati (admin/engine/MdVerificaDati.h)
-- for the tests and for a maintenance run alike.
--
-- Each statement begins with a line "-- @ <name>" and gives the findings of its
-- checks, one row each, in the same five columns: the check (the number of the
-- message that tells it), the table, the key of the row (a document number, an
-- article code, a layer SQZ), the value expected and the value found, as texts.
-- Nothing found is no row.
--
-- Names are never written here: {CATALOG.table} is the company's table of that
-- catalog, "~" in it the year suffix, "*" the union of every warehouse's table (with
-- the warehouse suffix as RIFMAG, '' for the first) and "^" the union of every
-- delivery-note book's table (with the book as LIBRO, '' for the base book); the
-- engine checks and quotes each name. {PARAMETRI} is the row p of the values:
-- p.dec the decimals of amounts, p.decq those of quantities, p.aa the year suffix
-- (as text, for the tables' labels), p.stile the date style, p.conai whether the
-- company keeps the packaging levy, p.noscadcli whether it keeps no customer
-- instalments, p.pnota whether it posts to the journal.

-- @ contatori
-- Counters (tbArt<k>) against the sums of their layers (tbSituaz<k>), warehouse by
-- warehouse: on hand, ordered, committed.
WITH {PARAMETRI},
a AS (SELECT RIFMAG, NUMERO, QUANTITA, ORDINATO, IMPEGNATO FROM {ARTICOLI.tbArt*} w),
s AS (SELECT RIFMAG, NUMERO, sum(QUANTITA) AS q, sum(ORDINATO) AS o, sum(IMPEGNATO) AS i
      FROM {ARTICOLI.tbSituaz*} w GROUP BY RIFMAG, NUMERO),
c AS (SELECT COALESCE(a.RIFMAG, s.RIFMAG) AS RIFMAG, COALESCE(a.NUMERO, s.NUMERO) AS NUMERO, a.NUMERO IS NOT NULL AS contatore,
             a.QUANTITA, a.ORDINATO, a.IMPEGNATO, s.q, s.o, s.i
      FROM a FULL JOIN s ON s.RIFMAG = a.RIFMAG AND s.NUMERO = a.NUMERO)
SELECT v.controllo, 'ARTICOLI.tbArt' || c.RIFMAG, COALESCE(CAST(art.CODICE AS text), '#' || c.NUMERO),
       CAST(trim_scale(round(CAST(COALESCE(v.atteso, 0) AS numeric), p.decq)) AS text),
       CASE WHEN c.contatore THEN CAST(trim_scale(round(CAST(COALESCE(v.trovato, 0) AS numeric), p.decq)) AS text) END
FROM c CROSS JOIN p
LEFT JOIN {ARTICOLI.tbArticoli} art ON art.NUMERO = c.NUMERO
CROSS JOIN LATERAL (VALUES (9700, c.q, c.QUANTITA), (9701, c.o, c.ORDINATO), (9702, c.i, c.IMPEGNATO)) AS v(controllo, atteso, trovato)
WHERE round(CAST(COALESCE(v.atteso, 0) AS numeric), p.decq) <> round(CAST(COALESCE(v.trovato, 0) AS numeric), p.decq)
ORDER BY 2, 3, 1;

-- @ strati
-- Each layer's ordered and committed quantities against the sums of its detail rows
-- (tbSituaz0 by warehouse, layer and kind: "F" supplier orders, "C" commitments), and
-- the detail rows whose layer is not there (another article's layer counts as none).
WITH {PARAMETRI},
l AS (SELECT RIFMAG, SQZ, NUMERO, ORDINATO, IMPEGNATO FROM {ARTICOLI.tbSituaz*} w),
d AS (SELECT RIFMAG, SQZ, NUMERO, COALESCE(sum(QUANTITA) FILTER (WHERE TIPO = 'F'), 0) AS f,
             COALESCE(sum(QUANTITA) FILTER (WHERE TIPO = 'C'), 0) AS c
      FROM {ARTICOLI.tbSituaz0} GROUP BY RIFMAG, SQZ, NUMERO)
SELECT v.controllo, 'ARTICOLI.tbSituaz' || l.RIFMAG, COALESCE(CAST(art.CODICE AS text), '#' || l.NUMERO) || ' SQZ ' || l.SQZ,
       CAST(trim_scale(round(CAST(v.atteso AS numeric), p.decq)) AS text),
       CAST(trim_scale(round(CAST(COALESCE(v.trovato, 0) AS numeric), p.decq)) AS text)
FROM l CROSS JOIN p
LEFT JOIN d ON d.RIFMAG = l.RIFMAG AND d.SQZ = l.SQZ AND d.NUMERO = l.NUMERO
LEFT JOIN {ARTICOLI.tbArticoli} art ON art.NUMERO = l.NUMERO
CROSS JOIN LATERAL (VALUES (9703, COALESCE(d.f, 0), l.ORDINATO), (9704, COALESCE(d.c, 0), l.IMPEGNATO)) AS v(controllo, atteso, trovato)
WHERE round(CAST(v.atteso AS numeric), p.decq) <> round(CAST(COALESCE(v.trovato, 0) AS numeric), p.decq)
UNION ALL
SELECT 9705, 'ARTICOLI.tbSituaz0',
       COALESCE(CAST(art.CODICE AS text), '#' || x.NUMERO) || ' SQZ ' || x.SQZ || ' RIFMAG ''' || x.RIFMAG || ''' TIPO ' || x.TIPO ||
       ' RIFORD ' || x.RIFORD,
       NULL, CAST(trim_scale(round(CAST(x.QUANTITA AS numeric), p.decq)) AS text)
FROM {ARTICOLI.tbSituaz0} x CROSS JOIN p
LEFT JOIN {ARTICOLI.tbArticoli} art ON art.NUMERO = x.NUMERO
WHERE NOT EXISTS (SELECT 1 FROM l WHERE l.RIFMAG = x.RIFMAG AND l.SQZ = x.SQZ AND l.NUMERO = x.NUMERO)
ORDER BY 2, 3, 1;

-- @ ordini
-- Every open order row's remaining quantity against the detail its own order holds:
-- the detail rows whose RIFORD is the order's NUMERO_DOC, of the order's kind ("C" a
-- customer order, "F" a supplier order), summed per article over the warehouses.
-- An order posts its rows when its head's cause is an order or commitment of its
-- kind (TIPO_CAUS "X", CLFR_CAUS its kind) and the head moves stock (NOMOVMAG 0); an
-- open row is one not fulfilled (RUN 0), not excluded (ESCL 0), with an article and
-- a remaining quantity (QUANTITA > 0), in stock units (times the row's unit factor
-- UNITA_MIS2, as the posting counts it). The year's warehouse movements with such a
-- cause (the commitments of picking lists) hold detail the same way: the detail of
-- an order and of a movement of the same NUMERO_DOC cannot be told apart, so their
-- rows count together.
-- A detail row whose order is not there is told apart; so is one of an order that is
-- closed (RUNDOC 1) or posts nothing. The rows of no document (RIFORD 0, what a
-- party-side "O" posting took beyond the orders' detail) belong to no order. A
-- party-side "O" posting not made from the order lowers the order's detail and not
-- its rows: that order is reported, for its rows to be looked at.
WITH {PARAMETRI},
h AS (SELECT 'MOVIMENT.tbMovOC' AS tab, 'C' AS tipo, NUMERO_DOC, CAST(NUMERO AS text) AS numero, NUMEROBIS, RUNDOC, NOMOVMAG,
             TIPO_CAUS, CLFR_CAUS FROM {MOVIMENT.tbMovOC}
      UNION ALL
      SELECT 'MOVIMENT.tbMovOF', 'F', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, RUNDOC, NOMOVMAG, TIPO_CAUS, CLFR_CAUS
      FROM {MOVIMENT.tbMovOF}
      UNION ALL
      SELECT 'MOVIMENT.tbMov' || p.aa, upper(CAST(CLFR_CAUS AS text)), NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, RUNDOC, NOMOVMAG,
             TIPO_CAUS, CLFR_CAUS
      FROM {MOVIMENT.tbMov~} CROSS JOIN p WHERE TIPO_CAUS = 'X' AND CLFR_CAUS IN ('C', 'F')),
hp AS (SELECT *, TIPO_CAUS = 'X' AND CLFR_CAUS = tipo AND COALESCE(NOMOVMAG, 0) = 0 AS posta FROM h),
r AS (SELECT 'MOVIMENT.tbMovOC' AS tab, NUMERO_DOC, NUMERO, QUANTITA, UNITA_MIS2, RUN, ESCL FROM {MOVIMENT.tbMovvOC}
      UNION ALL SELECT 'MOVIMENT.tbMovOF', NUMERO_DOC, NUMERO, QUANTITA, UNITA_MIS2, RUN, ESCL FROM {MOVIMENT.tbMovvOF}
      UNION ALL SELECT 'MOVIMENT.tbMov' || p.aa, NUMERO_DOC, NUMERO, QUANTITA, UNITA_MIS2, RUN, ESCL FROM {MOVIMENT.tbMovv~} CROSS JOIN p),
aperte AS (SELECT hp.tipo, hp.NUMERO_DOC, r.NUMERO,
                  sum(round(CAST(r.QUANTITA * CASE WHEN r.UNITA_MIS2 > 0 THEN r.UNITA_MIS2 ELSE 1 END AS numeric), p.decq)) AS q
           FROM r JOIN hp ON hp.tab = r.tab AND hp.NUMERO_DOC = r.NUMERO_DOC CROSS JOIN p
           WHERE hp.posta AND COALESCE(r.RUN, 0) = 0 AND COALESCE(r.ESCL, 0) = 0 AND r.QUANTITA > 0 AND r.NUMERO > 0
           GROUP BY hp.tipo, hp.NUMERO_DOC, r.NUMERO),
dett AS (SELECT upper(CAST(TIPO AS text)) AS tipo, RIFORD AS NUMERO_DOC, NUMERO, sum(CAST(QUANTITA AS numeric)) AS q
         FROM {ARTICOLI.tbSituaz0} WHERE TIPO IN ('C', 'F') AND RIFORD <> 0 GROUP BY 1, 2, 3),
c AS (SELECT COALESCE(a.tipo, d.tipo) AS tipo, COALESCE(a.NUMERO_DOC, d.NUMERO_DOC) AS NUMERO_DOC, COALESCE(a.NUMERO, d.NUMERO) AS NUMERO,
             COALESCE(a.q, 0) AS atteso, COALESCE(d.q, 0) AS trovato
      FROM aperte a FULL JOIN dett d ON d.tipo = a.tipo AND d.NUMERO_DOC = a.NUMERO_DOC AND d.NUMERO = a.NUMERO),
-- the documents of each number and kind
ho AS (SELECT tipo, NUMERO_DOC, string_agg(tab, ', ' ORDER BY tab) AS tabelle,
              string_agg(numero || COALESCE(NULLIF('/' || btrim(CAST(NUMEROBIS AS text)), '/'), ''), ', ' ORDER BY tab) AS numeri,
              bool_or(posta AND COALESCE(RUNDOC, 0) = 0) AS aperto
       FROM hp GROUP BY tipo, NUMERO_DOC),
k AS (SELECT c.*, ho.tabelle, ho.numeri, COALESCE(ho.aperto, false) AS aperto
      FROM c CROSS JOIN p LEFT JOIN ho ON ho.tipo = c.tipo AND ho.NUMERO_DOC = c.NUMERO_DOC
      WHERE round(c.atteso, p.decq) <> round(c.trovato, p.decq))
SELECT CASE WHEN k.tabelle IS NULL THEN 9707 WHEN k.aperto THEN 9706 ELSE 9708 END,
       CASE WHEN k.tabelle IS NULL THEN 'ARTICOLI.tbSituaz0' ELSE k.tabelle END,
       CASE WHEN k.tabelle IS NULL THEN 'RIFORD ' || k.NUMERO_DOC || ' TIPO ' || k.tipo ELSE k.numeri END || ' ' ||
         COALESCE(CAST(art.CODICE AS text), '#' || k.NUMERO),
       CAST(trim_scale(round(k.atteso, p.decq)) AS text), CAST(trim_scale(round(k.trovato, p.decq)) AS text)
FROM k CROSS JOIN p LEFT JOIN {ARTICOLI.tbArticoli} art ON art.NUMERO = k.NUMERO
ORDER BY 2, 3, 1;

-- @ totali
-- Document head totals against the sums of their rows, by the rule the documents'
-- totals follow (documents/engine/MdTotDoc.cpp), for the kinds whose totals the
-- program keeps: quotes and customer and supplier orders (rows not fulfilled only),
-- warehouse movements, delivery notes of every book and goods-received notes (rows
-- of value 0 count), accompanying and sales invoices (every row), job orders (the
-- estimate, or the actual values when the head asks for them) and production quotes
-- (the estimate).
-- A fulfilled quote or order (RUNDOC 1) is not compared: its rows are all fulfilled
-- and its head keeps the totals it had. A fulfilled job order keeps its purchase
-- total: its invoiced rows hold no quantity left, their sale values stay.
-- The comparison covers: the rows grouped by VAT code into slots in the order of
-- each code's first row, each slot rounded, with the rate of the code's last row;
-- the head discounts SCONTO1 and, above FATTMAGG, SCONTO on every slot but the stamp
-- duty's (none in the job orders' cost modes); the stamp duty BOLLI on the slot of
-- its VAT code when a row has it and no head discount applies, else in a slot of its
-- own (whether a discount applies is judged there, as when the totals were computed,
-- on the head's TOTXXX1 as it stood); the other charges (INCASSO, VARIE, SPEDIZ,
-- IMBALLO, for job orders also COSTOMEDIO and COSTIVARI) in a slot of their own with
-- the links' VAT, or in the first slot of the links' charges code (any slot with
-- FORZALIQ) when the head's VAT code is among the rows' and is that code; the VAT of
-- each slot rounded, the packaging levy's VAT with it (quotes, customer orders,
-- movements, notes, invoices, job orders); RITENUTA leaving the VAT out of TOTIND;
-- the job orders' workings (rows of kind "L") apart in TOTLXXX, the actual times'
-- cost (COSTOCNS) and the quantity to produce (QTAPROD) of the actual values, the
-- purchase prices of MATLAVCOST. Not covered: a tenth VAT code, which the program
-- refuses.
-- TOTXXX, TOTLXXX (job orders), TOTIVA, TOTIND and TOTACQ are compared at the
-- document's decimals (NUMDEC, else the company's); a total never written counts as 0.
WITH {PARAMETRI},
vin AS (SELECT COALESCE(v.PVALQB, 0) AS pvalqb, COALESCE(v.PAALQB, 0) AS paalqb, COALESCE(CAST(v.PVALPB AS numeric), 0) AS pvalpb,
               COALESCE(CAST(v.PAALPB AS numeric), 0) AS paalpb, COALESCE(v.PVALQI, 0) AS pvalqi, COALESCE(v.PAALQI, 0) AS paalqi,
               COALESCE(CAST(v.PVALPI AS numeric), 0) AS pvalpi, COALESCE(CAST(v.PAALPI AS numeric), 0) AS paalpi
        FROM (SELECT 1) AS uno LEFT JOIN (SELECT * FROM {CONTAB.tbVincoli} ORDER BY ID LIMIT 1) AS v ON true),
-- the heads: the table, how the kind computes (modo: -1 rows not fulfilled, 0 every
-- row, -2 estimate, -3 actual values), whether the levy counts, whether rows of value
-- 0 count, the purchase side
t0 AS (
  SELECT 'MOVIMENT.tbMovPR' AS tab, -1 AS modo, true AS conai, false AS zeri, false AS acq, to_jsonb(x) AS j FROM {MOVIMENT.tbMovPR} x
  UNION ALL SELECT 'MOVIMENT.tbMovOC', -1, true, false, false, to_jsonb(x) FROM {MOVIMENT.tbMovOC} x
  UNION ALL SELECT 'MOVIMENT.tbMovOF', -1, false, false, true, to_jsonb(x) FROM {MOVIMENT.tbMovOF} x
  UNION ALL SELECT 'MOVIMENT.tbMov' || p.aa, 0, true, false, false, to_jsonb(x) FROM {MOVIMENT.tbMov~} x CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMov' || x.LIBRO || p.aa, 0, true, true, false, to_jsonb(x) FROM {BOLLE.tbMov^~} x CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMovCar' || p.aa, 0, false, true, true, to_jsonb(x) FROM {BOLLE.tbMovCar~} x CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovAC' || p.aa, 0, true, false, false, to_jsonb(x) FROM {FATTURE.tbMovAC~} x CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovFV' || p.aa, 0, true, false, false, to_jsonb(x) FROM {FATTURE.tbMovFV~} x CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbCom' || p.aa, CASE WHEN COALESCE(x.PREVCONS, 0) <> 0 THEN -3 ELSE -2 END, true, false, false, to_jsonb(x)
  FROM {COMMESSE.tbCom~} x CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbPrv' || p.aa, -2, true, false, false, to_jsonb(x) FROM {COMMESSE.tbPrv~} x CROSS JOIN p),
-- the heads' values as the totals read them (the tables' columns differ in type:
-- each is read from the row's own text)
t AS (
  SELECT tab, modo, conai, zeri, acq, tab LIKE 'COMMESSE.%' AS comm, CAST(j->>'numero_doc' AS integer) AS NUMERO_DOC,
         j->>'numero' AS numero, j->>'numerobis' AS NUMEROBIS, CAST(j->>'numdec' AS integer) AS NUMDEC,
         CAST(j->>'sconto1' AS numeric) AS SCONTO1, CAST(j->>'sconto' AS numeric) AS SCONTO, CAST(j->>'fattmagg' AS numeric) AS FATTMAGG,
         CAST(j->>'totxxx1' AS numeric) AS TOTXXX1, CAST(j->>'cambio' AS numeric) AS CAMBIO, CAST(j->>'aliqcod' AS numeric) AS ALIQCOD,
         CAST(j->>'forzaliq' AS numeric) AS FORZALIQ, CAST(j->>'ritenuta' AS numeric) AS RITENUTA, CAST(j->>'bolli' AS numeric) AS BOLLI,
         CAST(j->>'incasso' AS numeric) AS INCASSO, CAST(j->>'varie' AS numeric) AS VARIE, CAST(j->>'spediz' AS numeric) AS SPEDIZ,
         CAST(j->>'imballo' AS numeric) AS IMBALLO, COALESCE(CAST(j->>'costomedio' AS numeric), 0) AS costomedio,
         COALESCE(CAST(j->>'costivari' AS numeric), 0) AS costivari, CAST(j->>'matlavcost' AS numeric) AS MATLAVCOST,
         CAST(j->>'ricarscon' AS numeric) AS RICARSCON, CAST(j->>'qtaprod' AS numeric) AS QTAPROD, CAST(j->>'calcqta1' AS numeric) AS CALCQTA1,
         CAST(j->>'totxxx' AS numeric) AS TOTXXX, CAST(j->>'totlxxx' AS numeric) AS TOTLXXX, CAST(j->>'totiva' AS numeric) AS TOTIVA,
         CAST(j->>'totind' AS numeric) AS TOTIND, CAST(j->>'totacq' AS numeric) AS TOTACQ,
         COALESCE(CAST(j->>'rundoc' AS integer), 0) <> 0 AS evaso
  FROM t0 WHERE NOT (modo = -1 AND COALESCE(CAST(j->>'rundoc' AS integer), 0) <> 0)),
righe AS (
  SELECT 'MOVIMENT.tbMovPR' AS tab, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG, COSTOCNS,
         ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {MOVIMENT.tbMovvPR}
  UNION ALL SELECT 'MOVIMENT.tbMovOC', NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG, COSTOCNS,
         ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {MOVIMENT.tbMovvOC}
  UNION ALL SELECT 'MOVIMENT.tbMovOF', NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG, COSTOCNS,
         ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {MOVIMENT.tbMovvOF}
  UNION ALL SELECT 'MOVIMENT.tbMov' || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {MOVIMENT.tbMovv~} CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMov' || LIBRO || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {BOLLE.tbMovv^~} w CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMovCar' || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {BOLLE.tbMovvCar~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovAC' || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {FATTURE.tbMovvAC~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovFV' || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {FATTURE.tbMovvFV~} CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbCom' || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {COMMESSE.tbComm~} CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbPrv' || p.aa, NUMERO_DOC, SQZ, ESCL, RUN, TIPO, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG,
         COSTOCNS, ALIQCOD, CODICE_IVA, PREZZ_CONAI FROM {COMMESSE.tbPrvv~} CROSS JOIN p),
-- the rows that count, with the value each brings (v) and its purchase cost
l0 AS (
  SELECT t.tab, t.NUMERO_DOC, r.SQZ, t.modo, t.conai, t.zeri, COALESCE(t.MATLAVCOST, 0) <> 0 AS matlav,
         upper(btrim(COALESCE(CAST(r.TIPO AS text), ''))) = 'L' AS el,
         COALESCE(CAST(r.QUANTITA AS numeric), 0) AS qta, COALESCE(CAST(r.VALUTA AS numeric), 1) AS valuta,
         COALESCE(CAST(r.PREZZ_ACQU AS numeric), 0) AS acqu,
         COALESCE(CAST(CASE WHEN t.modo = -3
                              THEN CASE WHEN upper(btrim(COALESCE(CAST(r.TIPO AS text), ''))) = 'L' THEN r.COSTOCNS ELSE r.PREZZ_VEND END
                            WHEN t.modo <= -2 AND COALESCE(t.MATLAVCOST, 0) <> 0
                              THEN CASE WHEN COALESCE(t.RICARSCON, 0) <> 0 THEN r.PREZZ_ORIG ELSE r.PREZZ_ACQU END
                            ELSE r.PREZZ_VEND END AS numeric), 0) AS campo,
         CASE WHEN t.modo = -3 AND COALESCE(t.CALCQTA1, 0) = 0 AND COALESCE(t.QTAPROD, 0) > 0 THEN CAST(t.QTAPROD AS numeric) END AS qtaprod,
         trunc(COALESCE(CAST(r.ALIQCOD AS numeric), 0)) AS cod, COALESCE(CAST(r.CODICE_IVA AS numeric), 0) AS perc,
         CASE WHEN t.conai THEN CAST(r.PREZZ_CONAI AS numeric) END AS prconai
  FROM righe r JOIN t ON t.tab = r.tab AND t.NUMERO_DOC = r.NUMERO_DOC
  WHERE COALESCE(r.ESCL, 0) = 0 AND NOT (t.modo = -1 AND COALESCE(r.RUN, 0) <> 0)),
l1 AS (
  SELECT l0.*,
         CASE WHEN modo = -3 THEN CASE WHEN NOT el AND qtaprod IS NOT NULL THEN round(campo * qtaprod, 8) ELSE campo END
              WHEN modo <= -2 AND matlav THEN round(round(campo * valuta, 8) * qta, 8)
              ELSE campo END AS v
  FROM l0 WHERE campo <> 0 OR zeri),
l2 AS (SELECT l1.*, CASE WHEN modo = -3 THEN v ELSE round(round(acqu * valuta, 8) * qta, 8) END AS costo FROM l1),
-- the slots of the rows: one a VAT code
g AS (
  SELECT tab, NUMERO_DOC, cod, (array_agg(perc ORDER BY SQZ DESC))[1] AS perc,
         COALESCE(sum(v) FILTER (WHERE NOT (el AND modo <= -2)), 0) AS imp, COALESCE(sum(v) FILTER (WHERE el AND modo <= -2), 0) AS impl,
         COALESCE(sum(prconai), 0) AS conai, sum(v) AS tot, sum(costo) AS costo, min(SQZ) AS primo
  FROM l2 GROUP BY tab, NUMERO_DOC, cod),
gi AS (SELECT g.*, row_number() OVER (PARTITION BY tab, NUMERO_DOC ORDER BY primo) AS i FROM g),
ga AS (SELECT tab, NUMERO_DOC, count(*) AS n, sum(tot) AS tot, sum(costo) AS costo, array_agg(cod) AS codici FROM gi GROUP BY tab, NUMERO_DOC),
-- what each document's charges do
d0 AS (
  SELECT t.*, COALESCE(t.NUMDEC, p.dec) AS dec,
         CASE WHEN t.acq THEN vin.paalqb ELSE vin.pvalqb END AS alqb, CASE WHEN t.acq THEN vin.paalpb ELSE vin.pvalpb END AS alpb,
         CASE WHEN t.acq THEN vin.paalqi ELSE vin.pvalqi END AS alqi, CASE WHEN t.acq THEN vin.paalpi ELSE vin.pvalpi END AS alpi,
         COALESCE(t.BOLLI, 0) AS bol,
         COALESCE(t.INCASSO, 0) + COALESCE(t.VARIE, 0) + COALESCE(t.SPEDIZ, 0) + COALESCE(t.IMBALLO, 0) +
           CASE WHEN t.comm THEN t.costomedio + t.costivari ELSE 0 END AS spe,
         COALESCE(t.SCONTO1, 0) > 0 OR (t.SCONTO IS NOT NULL AND t.FATTMAGG IS NOT NULL AND t.FATTMAGG > 0 AND
                                         COALESCE(t.CAMBIO, 1) * COALESCE(t.TOTXXX1, 0) > t.FATTMAGG) AS sconti,
         trunc(COALESCE(t.ALIQCOD, 0)) AS aliq, COALESCE(t.FORZALIQ, 0) <> 0 AS forza,
         COALESCE(ga.n, 0) AS n, ga.tot, ga.costo, COALESCE(ga.codici, '{}') AS codici
  FROM t CROSS JOIN p CROSS JOIN vin LEFT JOIN ga ON ga.tab = t.tab AND ga.NUMERO_DOC = t.NUMERO_DOC),
d1 AS (
  SELECT d0.*, round(COALESCE(d0.tot, 0), d0.dec) AS totrighe,
         d0.alqb <> 0 AND d0.bol > 0 AND NOT d0.sconti AND d0.alqb = ANY(d0.codici) AS bollisulcodice,
         d0.spe <> 0 AND NOT d0.forza AND (d0.alqi <> d0.aliq OR NOT d0.aliq = ANY(d0.codici)) AS speseproprie
  FROM d0),
-- the slot the charges join when they take none of their own
sp AS (
  SELECT d1.tab, d1.NUMERO_DOC, min(gi.i) AS slotspese
  FROM d1 JOIN gi ON gi.tab = d1.tab AND gi.NUMERO_DOC = d1.NUMERO_DOC
  WHERE d1.spe > 0 AND NOT d1.speseproprie AND (gi.cod <> d1.alqb OR d1.alqb = 0) AND (gi.cod = d1.alqi OR d1.forza)
  GROUP BY d1.tab, d1.NUMERO_DOC),
d2 AS (
  SELECT d1.*, sp.slotspese,
         d1.SCONTO IS NOT NULL AND d1.FATTMAGG IS NOT NULL AND d1.FATTMAGG > 0 AND
           d1.totrighe - round(d1.totrighe * COALESCE(d1.SCONTO1, 0) / 100, 8) > d1.FATTMAGG AS secondo
  FROM d1 LEFT JOIN sp ON sp.tab = d1.tab AND sp.NUMERO_DOC = d1.NUMERO_DOC),
-- every slot's taxable as the totals leave it
s AS (
  SELECT d2.tab, d2.NUMERO_DOC, gi.perc, gi.conai, round(gi.impl, d2.dec) AS impl,
         CASE WHEN d2.alqb <> 0 AND gi.cod = d2.alqb
                THEN round(round(gi.imp, d2.dec) + CASE WHEN d2.bollisulcodice THEN d2.bol ELSE 0 END, d2.dec)
              ELSE round(sc.scontato + CASE WHEN gi.i = d2.slotspese THEN d2.spe ELSE 0 END, d2.dec) END AS imp
  FROM d2 JOIN gi ON gi.tab = d2.tab AND gi.NUMERO_DOC = d2.NUMERO_DOC
  CROSS JOIN LATERAL (SELECT round(gi.imp, d2.dec) AS a) a0
  CROSS JOIN LATERAL (SELECT CASE WHEN d2.modo > -2 AND COALESCE(d2.SCONTO1, 0) > 0
                                  THEN a0.a - round(a0.a * CAST(d2.SCONTO1 AS numeric) / 100, 8) ELSE a0.a END AS a) a1
  CROSS JOIN LATERAL (SELECT CASE WHEN d2.modo > -2 AND d2.secondo
                                  THEN a1.a - round(a1.a * CAST(d2.SCONTO AS numeric) / 100, 8) ELSE a1.a END AS scontato) sc
  UNION ALL
  SELECT d2.tab, d2.NUMERO_DOC, d2.alpb, 0, 0, round(d2.bol, d2.dec)
  FROM d2 WHERE d2.n > 0 AND d2.bol > 0 AND NOT d2.bollisulcodice
  UNION ALL
  SELECT d2.tab, d2.NUMERO_DOC, d2.alpi, 0, 0, round(d2.spe, d2.dec)
  FROM d2 WHERE d2.n > 0 AND d2.speseproprie),
tot AS (
  SELECT d2.tab, d2.NUMERO_DOC, d2.numero, d2.NUMEROBIS, d2.dec, d2.modo, d2.RITENUTA, d2.comm AND d2.evaso AS commevasa,
         d2.TOTXXX, d2.TOTLXXX, d2.TOTIVA, d2.TOTIND, d2.TOTACQ,
         round(COALESCE(sum(s.imp), 0), d2.dec) AS imp, round(COALESCE(sum(s.impl), 0), d2.dec) AS impl,
         COALESCE(sum(round(round(s.perc * (s.imp + s.impl) / 100, 8) + round(s.conai * s.perc / 100, 8), d2.dec)), 0) AS iva,
         round(COALESCE(d2.costo, 0), 4) AS costo
  FROM d2 LEFT JOIN s ON s.tab = d2.tab AND s.NUMERO_DOC = d2.NUMERO_DOC
  GROUP BY d2.tab, d2.NUMERO_DOC, d2.numero, d2.NUMEROBIS, d2.dec, d2.modo, d2.RITENUTA, d2.comm, d2.evaso, d2.TOTXXX, d2.TOTLXXX,
           d2.TOTIVA, d2.TOTIND, d2.TOTACQ, d2.costo)
SELECT v.controllo, tot.tab, tot.numero || COALESCE(NULLIF('/' || btrim(CAST(tot.NUMEROBIS AS text)), '/'), ''),
       CAST(round(v.atteso, tot.dec) AS text), CAST(round(v.trovato, tot.dec) AS text)
FROM tot
CROSS JOIN LATERAL (VALUES
  (9709, tot.imp, tot.TOTXXX),
  (9713, CASE WHEN tot.modo <= -2 THEN tot.impl END, tot.TOTLXXX),
  (9710, tot.iva, tot.TOTIVA),
  (9711, tot.imp + CASE WHEN tot.modo <= -2 THEN tot.impl ELSE 0 END + CASE WHEN COALESCE(tot.RITENUTA, 0) = 0 THEN tot.iva ELSE 0 END,
   tot.TOTIND),
  (9712, CASE WHEN NOT tot.commevasa THEN tot.costo END, tot.TOTACQ)) AS v(controllo, atteso, trovato)
WHERE v.atteso IS NOT NULL AND round(v.atteso, tot.dec) <> round(COALESCE(v.trovato, 0), tot.dec)
ORDER BY 2, tot.NUMERO_DOC, 1;

-- @ registrazioni
-- Every journal registration of the year balanced: its debit lines and its credit
-- lines one amount, and the head's DARE and AVERE that amount; every VAT row's tax
-- its taxable times its rate, within a cent; the open items of a registration
-- (tbPartite of the registration and the year of its document) adding up to the
-- amount they split (TOTSALDO). And, when the company posts to the journal, every
-- invoice of the year with its registration: a sales one (accompanying and sales
-- invoices, credit notes) by its number and suffix, a purchase invoice by its
-- supplier and the supplier's number (the registration's document number, or its
-- NUMDOC when that number is no whole number; without one, by the invoice's own
-- number).
WITH {PARAMETRI},
h AS (SELECT NUMREG, DATADOC, NUMDOC, FATTFORN, NUMEROBIS, CODICE_CF, SOGGETTO, DARE, AVERE FROM {CONTABPN.tbPNota~}),
hk AS (SELECT h.*, 'NUMREG ' || h.NUMREG ||
                   COALESCE(' ' || NULLIF(btrim(CAST(COALESCE(NULLIF(h.FATTFORN, ''), h.NUMDOC) AS text)), ''), '') ||
                   COALESCE(NULLIF('/' || btrim(CAST(h.NUMEROBIS AS text)), '/'), '') AS chiave FROM h),
l AS (SELECT NUMREG, COALESCE(sum(IMPORTO) FILTER (WHERE DAREAVERE = 'D'), 0) AS dare,
             COALESCE(sum(IMPORTO1) FILTER (WHERE DAREAVERE = 'A'), 0) AS avere
      FROM {CONTABPN.tbPNotaa~} GROUP BY NUMREG),
c AS (SELECT hk.chiave, round(COALESCE(l.dare, 0), p.dec) AS dare, round(COALESCE(l.avere, 0), p.dec) AS avere,
             round(COALESCE(hk.DARE, 0), p.dec) AS hdare, round(COALESCE(hk.AVERE, 0), p.dec) AS havere, hk.NUMREG
      FROM hk CROSS JOIN p LEFT JOIN l ON l.NUMREG = hk.NUMREG),
pa AS (SELECT x.NUMREG, count(*) AS rate, sum(COALESCE(x.DARE, 0) + COALESCE(x.AVERE, 0)) AS somma, max(x.TOTSALDO) AS saldo,
              min(x.TOTSALDO) AS saldomin
       FROM {ANNI.tbPartite} x JOIN h ON h.NUMREG = x.NUMREG CROSS JOIN p
       WHERE EXTRACT(YEAR FROM morvo.data_iso(CAST(x.DATADOC AS text), p.stile)) =
             EXTRACT(YEAR FROM morvo.data_iso(CAST(h.DATADOC AS text), p.stile))
       GROUP BY x.NUMREG),
fat AS (SELECT 'FATTURE.tbMovAC' || p.aa AS tab, false AS acq, x.NUMERO, x.NUMEROBIS, x.FATTFORN, x.CODICE_CF
        FROM {FATTURE.tbMovAC~} x CROSS JOIN p
        UNION ALL
        SELECT 'FATTURE.tbMovFV' || p.aa, false, x.NUMERO, x.NUMEROBIS, x.FATTFORN, x.CODICE_CF FROM {FATTURE.tbMovFV~} x CROSS JOIN p
        UNION ALL
        SELECT 'FATTURE.tbMovNA' || p.aa, false, x.NUMERO, x.NUMEROBIS, x.FATTFORN, x.CODICE_CF FROM {FATTURE.tbMovNA~} x CROSS JOIN p
        UNION ALL
        SELECT 'FATTURE.tbMovFA' || p.aa, true, x.NUMERO, x.NUMEROBIS, x.FATTFORN, x.CODICE_CF FROM {FATTURE.tbMovFA~} x CROSS JOIN p)
SELECT 9714, 'CONTABPN.tbPNotaa' || p.aa, c.chiave, CAST(c.dare AS text), CAST(c.avere AS text)
FROM c CROSS JOIN p WHERE c.dare <> c.avere
UNION ALL
SELECT 9715, 'CONTABPN.tbPNota' || p.aa, c.chiave, CAST(c.dare AS text), CAST(c.hdare AS text)
FROM c CROSS JOIN p WHERE c.hdare <> c.dare
UNION ALL
SELECT 9716, 'CONTABPN.tbPNota' || p.aa, c.chiave, CAST(c.avere AS text), CAST(c.havere AS text)
FROM c CROSS JOIN p WHERE c.havere <> c.avere
UNION ALL
SELECT 9717, 'CONTABPN.tbRegIva' || p.aa, hk.chiave || ' SQZ ' || x.SQZ,
       CAST(round(x.IMPONIBILE * CAST(COALESCE(x.PERC_IVA, 0) AS numeric) / 100, p.dec) AS text), CAST(round(x.IVA, p.dec) AS text)
FROM {CONTABPN.tbRegIva~} x CROSS JOIN p LEFT JOIN hk ON hk.NUMREG = x.NUMREG
WHERE abs(x.IVA - round(x.IMPONIBILE * CAST(COALESCE(x.PERC_IVA, 0) AS numeric) / 100, p.dec)) > 0.01
UNION ALL
SELECT 9718, 'ANNI.tbPartite', hk.chiave, CAST(round(pa.saldo, p.dec) AS text), CAST(round(pa.somma, p.dec) AS text)
FROM pa JOIN hk ON hk.NUMREG = pa.NUMREG CROSS JOIN p
WHERE round(pa.somma, p.dec) <> round(pa.saldo, p.dec) OR pa.saldo <> pa.saldomin
UNION ALL
SELECT 9729, fat.tab,
       CAST(fat.NUMERO AS text) || COALESCE(NULLIF('/' || btrim(CAST(fat.NUMEROBIS AS text)), '/'), '') ||
         CASE WHEN fat.acq THEN ' ' || COALESCE(CAST(fat.FATTFORN AS text), '') ELSE '' END,
       NULL, NULL
FROM fat CROSS JOIN p
WHERE p.pnota
  AND (fat.acq OR NOT EXISTS (SELECT 1 FROM h WHERE rtrim(CAST(h.NUMDOC AS text)) = CAST(fat.NUMERO AS text)
                                             AND COALESCE(h.NUMEROBIS, '') = COALESCE(fat.NUMEROBIS, '') AND COALESCE(h.FATTFORN, '') = ''))
  AND (NOT fat.acq OR NOT EXISTS (SELECT 1 FROM h WHERE h.SOGGETTO = 1 AND h.CODICE_CF = fat.CODICE_CF
                                                 AND COALESCE(h.NUMEROBIS, '') = COALESCE(fat.NUMEROBIS, '')
                                                 AND CASE WHEN btrim(COALESCE(CAST(fat.FATTFORN AS text), '')) = ''
                                                          THEN rtrim(CAST(h.FATTFORN AS text)) = CAST(fat.NUMERO AS text)
                                                          ELSE btrim(COALESCE(CAST(fat.FATTFORN AS text), '')) IN
                                                                 (rtrim(CAST(h.FATTFORN AS text)), rtrim(CAST(h.NUMDOC AS text))) END))
ORDER BY 2, 3, 1;

-- @ scadenze
-- The instalments of the year's documents: those of one document (ANNI tbSosp by kind
-- letter, number, suffix and year; tbSospA of purchase invoices by supplier too)
-- adding up to the amount they split (TOTSALDO); and for accompanying and sales
-- invoices that amount being the document's: TOTIND (or TOTXXX + TOTIVA when it was
-- never written) less the advance, allowance, deposit and gifts, at the exchange rate,
-- with the packaging levy when the company keeps it (the withholding of a sales
-- invoice's party changes it: such instalments are left out); an invoice whose payment
-- has instalments and whose amount is not 0 has them, unless the company keeps no
-- customer instalments.
WITH {PARAMETRI},
-- the year: the company's working year of that suffix
anno AS (SELECT COALESCE((SELECT max(a.ANNO) FROM {ANNI.tbAnni} a WHERE a.ANNO % 100 = CAST(p.aa AS integer)),
                         2000 + CAST(p.aa AS integer)) AS ANNO FROM p),
so AS (SELECT 'ANNI.tbSosp' AS tab, CAST(x.CNT AS text) AS cnt, x.NUMERO, btrim(COALESCE(CAST(x.NUMEROBIS AS text), '')) AS bis,
              CAST(x.DATA AS text) AS data, 0 AS cf, x.TOTXXX, x.TOTSALDO, x.RITENUTA
       FROM {ANNI.tbSosp} x
       UNION ALL
       SELECT 'ANNI.tbSospA', '', x.NUMERO, btrim(COALESCE(CAST(x.NUMEROBIS AS text), '')), CAST(x.DATA AS text), x.CODICE_CF, x.TOTXXX,
              x.TOTSALDO, x.RITENUTA
       FROM {ANNI.tbSospA} x),
gr AS (SELECT so.tab, so.cnt, so.NUMERO, so.bis, EXTRACT(YEAR FROM morvo.data_iso(so.data, p.stile)) AS anno, so.cf,
              sum(COALESCE(so.TOTXXX, 0)) AS somma, max(so.TOTSALDO) AS saldo, min(so.TOTSALDO) AS saldomin,
              max(COALESCE(so.RITENUTA, 0)) AS ritenuta
       FROM so CROSS JOIN p GROUP BY so.tab, so.cnt, so.NUMERO, so.bis, 5, so.cf),
doc AS (SELECT 'FATTURE.tbMovAC' || p.aa AS tab, 'A' AS lettera, false AS conritenuta, x.* FROM {FATTURE.tbMovAC~} x CROSS JOIN p
        UNION ALL
        SELECT 'FATTURE.tbMovFV' || p.aa, 'V', true, x.* FROM {FATTURE.tbMovFV~} x CROSS JOIN p),
da AS (SELECT doc.tab, doc.lettera, doc.conritenuta, doc.NUMERO, btrim(COALESCE(CAST(doc.NUMEROBIS AS text), '')) AS bis,
              EXTRACT(YEAR FROM morvo.data_iso(CAST(doc.DATA AS text), p.stile)) AS anno,
              COALESCE(pg.NUMERO_RATE, 0) AS nrate,
              round((CASE WHEN doc.TOTIND IS NOT NULL AND doc.TOTIND <> 0 THEN doc.TOTIND
                          ELSE COALESCE(doc.TOTXXX, 0) + COALESCE(doc.TOTIVA, 0) END +
                     CASE WHEN p.conai AND COALESCE(doc.SOGGCONAI, 0) <> 0 THEN COALESCE(doc.TOTCONAI, 0) ELSE 0 END) *
                    CASE WHEN doc.CAMBIO > 0 THEN CAST(doc.CAMBIO AS numeric) ELSE 1 END, p.dec) -
              round((COALESCE(doc.ACCONTO, 0) + COALESCE(doc.ABBUONO, 0) + COALESCE(doc.CAPARRA, 0) + COALESCE(doc.TOTOMAG, 0)) *
                    CASE WHEN doc.CAMBIO > 0 THEN CAST(doc.CAMBIO AS numeric) ELSE 1 END, p.dec) AS importo,
              CAST(doc.NUMERO AS text) || COALESCE(NULLIF('/' || btrim(CAST(doc.NUMEROBIS AS text)), '/'), '') AS chiave
       FROM doc CROSS JOIN p LEFT JOIN {VARIE.tbPagam} pg ON pg.CODICE_PAG = doc.CODICE_PAG
       WHERE COALESCE(doc.CODICE_PAG, 0) <> 0)
SELECT 9719, gr.tab,
       CASE WHEN gr.cnt <> '' THEN gr.cnt || ' ' ELSE '' END || gr.NUMERO || CASE WHEN gr.bis <> '' THEN '/' || gr.bis ELSE '' END ||
       ' ' || gr.anno || CASE WHEN gr.cf <> 0 THEN ' CODICE_CF ' || gr.cf ELSE '' END,
       CAST(round(gr.saldo, p.dec) AS text), CAST(round(gr.somma, p.dec) AS text)
FROM gr CROSS JOIN p
WHERE gr.anno IN (SELECT ANNO FROM anno) AND (round(gr.somma, p.dec) <> round(gr.saldo, p.dec) OR gr.saldo <> gr.saldomin)
UNION ALL
SELECT 9720, da.tab, da.chiave, CAST(da.importo AS text), CAST(round(gr.saldo, p.dec) AS text)
FROM da CROSS JOIN p
JOIN gr ON gr.tab = 'ANNI.tbSosp' AND gr.cnt = da.lettera AND gr.NUMERO = da.NUMERO AND gr.bis = da.bis AND gr.anno = da.anno
WHERE NOT (da.conritenuta AND gr.ritenuta <> 0) AND round(gr.saldo, p.dec) <> da.importo
UNION ALL
SELECT 9721, da.tab, da.chiave, CAST(da.importo AS text), NULL
FROM da CROSS JOIN p
WHERE NOT p.noscadcli AND da.nrate > 0 AND da.importo <> 0 AND
      NOT EXISTS (SELECT 1 FROM gr WHERE gr.tab = 'ANNI.tbSosp' AND gr.cnt = da.lettera AND gr.NUMERO = da.NUMERO AND gr.bis = da.bis
                                     AND gr.anno = da.anno)
ORDER BY 2, 3, 1;

-- @ codici
-- Every code a document names present in its table: the VAT codes of heads and rows
-- (and of the parties and the VAT register rows) in tbAlqIva, the payment terms in
-- tbPagam, the warehouse causes in tbCausaliMg (and what the head copied of its cause,
-- TIPO_CAUS and CLFR_CAUS, the cause's kind and side), the accounts of the journal's lines
-- in the chart of accounts, the party of a document among the customers or the
-- suppliers by the document's side (a movement's or a note's by its cause: a
-- customer's or a supplier's, a load from a supplier order a supplier's, an unload of
-- a customer order a customer's). A code 0 or empty names nothing. Units of measure
-- are in no table and are not checked.
WITH {PARAMETRI},
-- the heads and their side: 'C' customers, 'F' suppliers, 'X' by the cause
hc AS (
  SELECT 'MOVIMENT.tbMovPR' AS tab, 'C' AS lato, NUMERO_DOC, CAST(NUMERO AS text) AS numero, NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS,
         CODICE_CF, TIPO_CAUS, CLFR_CAUS FROM {MOVIMENT.tbMovPR}
  UNION ALL SELECT 'MOVIMENT.tbMovOC', 'C', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {MOVIMENT.tbMovOC}
  UNION ALL SELECT 'MOVIMENT.tbMovOF', 'F', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {MOVIMENT.tbMovOF}
  UNION ALL SELECT 'MOVIMENT.tbMovRC', 'F', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {MOVIMENT.tbMovRC}
  UNION ALL SELECT 'MOVIMENT.tbMov' || p.aa, 'X', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {MOVIMENT.tbMov~} CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMov' || LIBRO || p.aa, 'X', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {BOLLE.tbMov^~} w CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMovCar' || p.aa, 'F', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {BOLLE.tbMovCar~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovAC' || p.aa, 'C', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {FATTURE.tbMovAC~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovFV' || p.aa, 'C', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {FATTURE.tbMovFV~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovFA' || p.aa, 'F', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {FATTURE.tbMovFA~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovNA' || p.aa, 'C', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {FATTURE.tbMovNA~} CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbCom' || p.aa, 'C', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {COMMESSE.tbCom~} CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbPrv' || p.aa, 'C', NUMERO_DOC, CAST(NUMERO AS text), NUMEROBIS, ALIQCOD, CODICE_PAG, CODICE_CAUS, CODICE_CF,
    TIPO_CAUS, CLFR_CAUS FROM {COMMESSE.tbPrv~} CROSS JOIN p),
hk AS (SELECT hc.*, hc.numero || COALESCE(NULLIF('/' || btrim(CAST(hc.NUMEROBIS AS text)), '/'), '') AS chiave,
              CASE WHEN hc.lato <> 'X' THEN hc.lato
                   WHEN hc.CLFR_CAUS IN ('C', 'F') THEN upper(CAST(hc.CLFR_CAUS AS text))
                   WHEN hc.CLFR_CAUS = 'O' AND hc.TIPO_CAUS = 'C' THEN 'F'
                   WHEN hc.CLFR_CAUS = 'O' AND hc.TIPO_CAUS = 'S' THEN 'C' END AS parte
       FROM hc),
-- the rows, by their head's table and their own
r AS (
  SELECT 'MOVIMENT.tbMovPR' AS tab, 'MOVIMENT.tbMovvPR' AS righe, NUMERO_DOC, ALIQCOD FROM {MOVIMENT.tbMovvPR}
  UNION ALL SELECT 'MOVIMENT.tbMovOC', 'MOVIMENT.tbMovvOC', NUMERO_DOC, ALIQCOD FROM {MOVIMENT.tbMovvOC}
  UNION ALL SELECT 'MOVIMENT.tbMovOF', 'MOVIMENT.tbMovvOF', NUMERO_DOC, ALIQCOD FROM {MOVIMENT.tbMovvOF}
  UNION ALL SELECT 'MOVIMENT.tbMovRC', 'MOVIMENT.tbMovvRC', NUMERO_DOC, ALIQCOD FROM {MOVIMENT.tbMovvRC}
  UNION ALL SELECT 'MOVIMENT.tbMov' || p.aa, 'MOVIMENT.tbMovv' || p.aa, NUMERO_DOC, ALIQCOD FROM {MOVIMENT.tbMovv~} CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMov' || LIBRO || p.aa, 'BOLLE.tbMovv' || LIBRO || p.aa, NUMERO_DOC, ALIQCOD FROM {BOLLE.tbMovv^~} w CROSS JOIN p
  UNION ALL SELECT 'BOLLE.tbMovCar' || p.aa, 'BOLLE.tbMovvCar' || p.aa, NUMERO_DOC, ALIQCOD FROM {BOLLE.tbMovvCar~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovAC' || p.aa, 'FATTURE.tbMovvAC' || p.aa, NUMERO_DOC, ALIQCOD FROM {FATTURE.tbMovvAC~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovFV' || p.aa, 'FATTURE.tbMovvFV' || p.aa, NUMERO_DOC, ALIQCOD FROM {FATTURE.tbMovvFV~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovFA' || p.aa, 'FATTURE.tbMovvFA' || p.aa, NUMERO_DOC, ALIQCOD FROM {FATTURE.tbMovvFA~} CROSS JOIN p
  UNION ALL SELECT 'FATTURE.tbMovNA' || p.aa, 'FATTURE.tbMovvNA' || p.aa, NUMERO_DOC, ALIQCOD FROM {FATTURE.tbMovvNA~} CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbCom' || p.aa, 'COMMESSE.tbComm' || p.aa, NUMERO_DOC, ALIQCOD FROM {COMMESSE.tbComm~} CROSS JOIN p
  UNION ALL SELECT 'COMMESSE.tbPrv' || p.aa, 'COMMESSE.tbPrvv' || p.aa, NUMERO_DOC, ALIQCOD FROM {COMMESSE.tbPrvv~} CROSS JOIN p),
reg AS (SELECT x.*, 'NUMREG ' || x.NUMREG ||
                    COALESCE(' ' || NULLIF(btrim(CAST(COALESCE(NULLIF(x.FATTFORN, ''), x.NUMDOC) AS text)), ''), '') ||
                    COALESCE(NULLIF('/' || btrim(CAST(x.NUMEROBIS AS text)), '/'), '') AS chiave
        FROM {CONTABPN.tbPNota~} x),
parti AS (SELECT 'CLIENTI.tbClienti' AS tab, CODICE, ALIQCOD, CODICE_PAG FROM {CLIENTI.tbClienti}
          UNION ALL SELECT 'CLIENTI.tbFornitori', CODICE, ALIQCOD, CODICE_PAG FROM {CLIENTI.tbFornitori}),
iva AS (
  SELECT hk.tab, hk.chiave, hk.ALIQCOD AS codice FROM hk WHERE COALESCE(hk.ALIQCOD, 0) <> 0
  UNION
  SELECT r.righe, hk.chiave, r.ALIQCOD FROM r JOIN hk ON hk.tab = r.tab AND hk.NUMERO_DOC = r.NUMERO_DOC WHERE COALESCE(r.ALIQCOD, 0) <> 0
  UNION
  SELECT 'CONTABPN.tbRegIva' || p.aa, reg.chiave, x.CODICE_IVA FROM {CONTABPN.tbRegIva~} x JOIN reg ON reg.NUMREG = x.NUMREG CROSS JOIN p
  WHERE COALESCE(x.CODICE_IVA, 0) <> 0
  UNION
  SELECT parti.tab, CAST(parti.CODICE AS text), parti.ALIQCOD FROM parti WHERE COALESCE(parti.ALIQCOD, 0) <> 0),
pag AS (
  SELECT hk.tab, hk.chiave, hk.CODICE_PAG AS codice FROM hk WHERE COALESCE(hk.CODICE_PAG, 0) <> 0
  UNION
  SELECT 'CONTABPN.tbPNota' || p.aa, reg.chiave, reg.CODICE_PAG FROM reg CROSS JOIN p WHERE COALESCE(reg.CODICE_PAG, 0) <> 0
  UNION
  SELECT parti.tab, CAST(parti.CODICE AS text), parti.CODICE_PAG FROM parti WHERE COALESCE(parti.CODICE_PAG, 0) <> 0)
SELECT 9722, iva.tab, iva.chiave, NULL, CAST(iva.codice AS text)
FROM iva WHERE NOT EXISTS (SELECT 1 FROM {VARIE.tbAlqIva} a WHERE a.CODICE_IVA = iva.codice)
UNION ALL
SELECT 9723, pag.tab, pag.chiave, NULL, CAST(pag.codice AS text)
FROM pag WHERE NOT EXISTS (SELECT 1 FROM {VARIE.tbPagam} a WHERE a.CODICE_PAG = pag.codice)
UNION ALL
SELECT 9724, hk.tab, hk.chiave, NULL, CAST(hk.CODICE_CAUS AS text)
-- -1 and -11 are no causes of the table: they mark the supplier orders and requests
-- for quotation that production planning made
FROM hk WHERE COALESCE(hk.CODICE_CAUS, 0) NOT IN (0, -1, -11)
  AND NOT EXISTS (SELECT 1 FROM {VARIE.tbCausaliMg} a WHERE a.CODICE_CAUS = hk.CODICE_CAUS)
UNION ALL
SELECT 9730, hk.tab, hk.chiave, CAST(c.TIPOLOGIA AS text) || '/' || CAST(c.CLIENT_FORN AS text),
       COALESCE(CAST(hk.TIPO_CAUS AS text), '') || '/' || COALESCE(CAST(hk.CLFR_CAUS AS text), '')
FROM hk JOIN {VARIE.tbCausaliMg} c ON c.CODICE_CAUS = hk.CODICE_CAUS
WHERE hk.TIPO_CAUS IS DISTINCT FROM c.TIPOLOGIA
   OR COALESCE(NULLIF(btrim(CAST(hk.CLFR_CAUS AS text)), ''), '_') <> upper(CAST(c.CLIENT_FORN AS text))
UNION ALL
SELECT 9725, 'CONTABPN.tbPNotaa' || p.aa, reg.chiave || ' SQZ ' || x.SQZ, NULL, CAST(x.NUMCONTO AS text)
FROM {CONTABPN.tbPNotaa~} x JOIN reg ON reg.NUMREG = x.NUMREG CROSS JOIN p
WHERE btrim(COALESCE(CAST(x.NUMCONTO AS text), '')) <> ''
  AND NOT EXISTS (SELECT 1 FROM {CONTAB.tbPConti} c WHERE c.CODCONTO = x.NUMCONTO)
  -- a party's line: "30" (customers) or "70" (suppliers), "0" or "1", the party's code
  -- in seven digits; the chart holds its master account, not the party's
  AND NOT (btrim(CAST(x.NUMCONTO AS text)) ~ '^[37]0[01][0-9]{7}$' AND
           CASE WHEN left(btrim(CAST(x.NUMCONTO AS text)), 1) = '3'
                THEN EXISTS (SELECT 1 FROM {CLIENTI.tbClienti} pc WHERE pc.CODICE = CAST(substr(btrim(CAST(x.NUMCONTO AS text)), 4) AS integer))
                ELSE EXISTS (SELECT 1 FROM {CLIENTI.tbFornitori} pf WHERE pf.CODICE = CAST(substr(btrim(CAST(x.NUMCONTO AS text)), 4) AS integer))
           END)
UNION ALL
SELECT CASE WHEN k.parte = 'C' THEN 9726 ELSE 9727 END, k.tab, k.chiave, NULL, CAST(k.CODICE_CF AS text)
FROM (SELECT hk.tab, hk.chiave, hk.parte, hk.CODICE_CF FROM hk WHERE hk.parte IS NOT NULL
      UNION ALL
      SELECT 'CONTABPN.tbPNota' || p.aa, reg.chiave, CASE WHEN reg.SOGGETTO = 1 THEN 'F' ELSE 'C' END, reg.CODICE_CF FROM reg CROSS JOIN p) k
WHERE COALESCE(k.CODICE_CF, 0) <> 0
  AND NOT EXISTS (SELECT 1 FROM {CLIENTI.tbClienti} c WHERE k.parte = 'C' AND c.CODICE = k.CODICE_CF)
  AND NOT EXISTS (SELECT 1 FROM {CLIENTI.tbFornitori} f WHERE k.parte = 'F' AND f.CODICE = k.CODICE_CF)
ORDER BY 2, 3, 1;
