-- Demo job orders of company 001 ready for their fulfilment: one of customer C005 to
-- invoice (payment 3, two article rows, a working row and two lines of notes), three
-- more of customer C004 and one of customer C003 for invoicing by month, and a
-- production quote of C005 with one attached drawing. The article rows take stock the
-- demo holds; the field-note boxes of "Evasione" are in CommesseConfigEvas.ini of the
-- company's shared folder (written by morvo-setup).
INSERT INTO commesse.tbCom26 (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF, PROVINC_CF,
                              PARTIVA_CF, RUNDOC, EVASO, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DESCRIZIONE, OPERATORE, VALUTA, CAMBIO,
                              NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, RICARSCON, CODICE_PAG, PREVENTIVO, DESPROD, MATRICOLA, RIFORD,
                              ANNOTAZ1)
SELECT (SELECT max(NUMERO) FROM commesse.tbCom26) + v.o, v.data, v.cons, c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA,
       c.PROVINCIA, c.PART_IVA, 0, 'Da Evadere', 0, 'P', '', v.descr, 'ADMIN', 'EURO', 1, 2, 22, 22, 'IVA 22%', 0, c.CODICE_PAG,
       v.valore, v.prodotto, v.matricola, v.riford, v.note
FROM (VALUES
  (1, '020326', '200326', 'C005', 'STAFFE DI FISSAGGIO NASTRO', 1850.00, 'STAFFA DI FISSAGGIO', 'MT-2026-0003', 'ORD. 118/26',
   E'Fornitura completa di montaggio in sede.\nConsegna franco destino.'),
  (2, '030326', '250326', 'C004', 'STAFFE PER TELAI - LOTTO 1', 420.00, NULL, NULL, NULL, 'Lotto 1 di 3.'),
  (3, '040326', '250326', 'C004', 'STAFFE PER TELAI - LOTTO 2', 420.00, NULL, NULL, NULL, 'Lotto 2 di 3.'),
  (4, '050326', '250326', 'C004', 'STAFFE PER TELAI - LOTTO 3', 420.00, NULL, NULL, NULL, 'Lotto 3 di 3.'),
  (5, '050326', '300326', 'C003', 'TUBI TAGLIATI A MISURA', 260.00, NULL, NULL, NULL, NULL))
  v(o, data, cons, cliente, descr, valore, prodotto, matricola, riford, note)
JOIN clienti.tbClienti c ON c.CODICEPLUS = v.cliente
ORDER BY v.o;

INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS, RUN, CODCENTRO, STATO)
SELECT h.NUMERO_DOC, v.tipo, COALESCE(a.NUMERO, 0), COALESCE(a.CODICE, ''), COALESCE(a.DESCRIZION, v.descr), v.um, v.qta, v.qta,
       v.qta, v.costo, v.prezzo, round((v.prezzo * v.qta)::numeric, 2), 22, 22, 1, h.DATACONS, 0, v.centro, '0'
FROM (VALUES
  ('STAFFE DI FISSAGGIO NASTRO', 1, 'A', 'PF-STAFFA-90', NULL, 'NR', 40, 2.10, 6.50, NULL),
  ('STAFFE DI FISSAGGIO NASTRO', 2, 'A', 'CM-VITE-M8X25', NULL, 'NR', 160, 0.08, 0.25, NULL),
  ('STAFFE DI FISSAGGIO NASTRO', 3, 'L', '', 'MONTAGGIO IN SEDE CLIENTE', 'ORE', 16, 38, 55, 5),
  ('STAFFE PER TELAI - LOTTO 1', 1, 'A', 'PF-STAFFA-90', NULL, 'NR', 20, 2.10, 6.50, NULL),
  ('STAFFE PER TELAI - LOTTO 2', 1, 'A', 'PF-STAFFA-90', NULL, 'NR', 20, 2.10, 6.50, NULL),
  ('STAFFE PER TELAI - LOTTO 3', 1, 'A', 'PF-STAFFA-90', NULL, 'NR', 20, 2.10, 6.50, NULL),
  ('TUBI TAGLIATI A MISURA', 1, 'A', 'MP-TUBO-40X40', NULL, 'M', 30, 4.20, 6.90, NULL))
  v(commessa, o, tipo, codice, descr, um, qta, costo, prezzo, centro)
JOIN commesse.tbCom26 h ON h.DESCRIZIONE = v.commessa AND h.OPERATORE = 'ADMIN' AND h.RUNDOC = 0
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice AND v.tipo = 'A'
ORDER BY h.NUMERO_DOC, v.o;

-- The totals of the new heads are those their rows give.
UPDATE commesse.tbCom26 h SET TOTXXX = t.art, TOTLXXX = t.lav, TOTACQ = t.costo, TOTIVA = round(((t.art + t.lav) * 0.22)::numeric, 2)
FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) FILTER (WHERE TIPO <> 'L') AS art, COALESCE(sum(PREZZ_VEND) FILTER (WHERE TIPO = 'L'), 0) AS lav,
             sum(PREZZ_ACQU * QUANTITA) AS costo
      FROM commesse.tbComm26 GROUP BY NUMERO_DOC) t
WHERE t.NUMERO_DOC = h.NUMERO_DOC
  AND h.DESCRIZIONE IN ('STAFFE DI FISSAGGIO NASTRO', 'STAFFE PER TELAI - LOTTO 1', 'STAFFE PER TELAI - LOTTO 2',
                        'STAFFE PER TELAI - LOTTO 3', 'TUBI TAGLIATI A MISURA');

-- A production quote with its drawing attached.
WITH q AS (
  INSERT INTO commesse.tbPrv26 (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, EVASO, TIPO_CAUS, CLFR_CAUS, DESCRIZIONE, OPERATORE,
                                VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, RICARSCON, CODICE_PAG, TOTXXX, TOTLXXX)
  SELECT (SELECT max(NUMERO) FROM commesse.tbPrv26) + 1, '060326', '300426', c.CODICE, c.NOMINATIVO, 'Da Evadere', 'P', 'P',
         'PREVENTIVO SUPPORTI MOTORE', 'ADMIN', 'EURO', 1, 2, 22, 22, 'IVA 22%', 0, c.CODICE_PAG, 325.00, 220.00
  FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C005'
  RETURNING NUMERO_DOC, DATACONS),
r AS (
  INSERT INTO commesse.tbPrvv26 (NUMERO_DOC, TIPO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU,
                                 PREZZ_SCONT, PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS, CODCENTRO)
  SELECT q.NUMERO_DOC, v.tipo, COALESCE(a.NUMERO, 0), COALESCE(a.CODICE, ''), COALESCE(a.DESCRIZION, v.descr), v.um, v.qta, v.qta,
         v.qta, v.costo, v.prezzo, round((v.prezzo * v.qta)::numeric, 2), 22, 22, 1, q.DATACONS, v.centro
  FROM q, (VALUES ('A', 'PF-STAFFA-120', NULL, 'NR', 25, 4.80, 13.00, NULL),
                  ('L', '', 'SALDATURA SUPPORTI', 'ORE', 4, 42, 55, 3)) v(tipo, codice, descr, um, qta, costo, prezzo, centro)
  LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice AND v.tipo = 'A'
  RETURNING NUMERO_DOC)
INSERT INTO commesse.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, PATHH, NOTE)
SELECT 'P26', q.NUMERO_DOC, 'PDF', 'C:\MORVOW\DOCUMENTI\SUPPORTO-MOTORE.PDF', 'Disegno del supporto' FROM q;
