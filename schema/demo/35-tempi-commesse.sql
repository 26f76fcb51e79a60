-- Demo time sharing of company 001: an open job order of 2026 with two bending lines,
-- each priced by a production sheet (1 and 3, whose bending centre 2 foresees 0.03 and
-- 0.1 hours) at 60 an hour, and an open time record of 8 hours of centre 2 over them.
-- And the mark-up presets of a second customer, and a closed one of the first.
WITH h AS (
  INSERT INTO commesse.tbCom26 (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, EVASO, TIPO_CAUS, DESCRIZIONE, OPERATORE, VALUTA,
                                CAMBIO, NUMDEC)
  SELECT (SELECT max(NUMERO) + 1 FROM commesse.tbCom26), '180226', '200426', c.CODICE, c.NOMINATIVO, 0, 'Da Evadere', 'P',
         'PIEGATURE STAFFE E LAMIERE', 'ADMIN', 'EURO', 1, 2
  FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C001'
  RETURNING NUMERO_DOC, DATACONS)
INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, PREZZ_ACQU,
                               DATACONS, RUN, ESCL, CODCENTRO, RIFSP, STATO, TEMPOCNS, COSTOCNS)
SELECT h.NUMERO_DOC, 'L', v.codice, v.descr, 'ORE', v.qta, v.qta, v.qta, 60, h.DATACONS, 0, 0, 2, v.sp, '0', 0, 0
FROM h, (VALUES
  (1, 'PF-STAFFA-90', 'PIEGATURA STAFFE', 500, 1),
  (2, 'SL-LAMIERA-PIEG', 'PIEGATURA LAMIERE', 100, 3)) v(o, codice, descr, qta, sp)
ORDER BY v.o;

WITH r AS (
  INSERT INTO produz.tbProduzCm26 (DATA, DESCRIZIONE, CODICE_CC, DESCRIZ_CC, CODICE_OPER, OPERATORE, TEMPOTOT, RIFPROD, STATO,
                                   RUNDOC, EVASO, DATACONS)
  SELECT '200326', 'PIEGATURE SETTIMANA 12', 2, c.DESCRIZION, 1, 'ADMIN', 8, 'SETT. 12', 2, 0, 'Da Evadere', '200426'
  FROM articoli.tbCC c WHERE c.CODICE = 2
  RETURNING NUMERO_DOC)
INSERT INTO produz.tbProduzCmm26 (NUMERO_DOC, RIFCOMM, DATADOC, CODICE1, CODICE, DESCRIZION, QUANTITA, QUANTITA1, DATACONS, RIFSP, NOTE)
SELECT r.NUMERO_DOC, l.NUMERO_DOC, left(h.DATA, 4) || '26', '', l.CODICE, l.DESCRIZION, l.QUANTITA1, 0, l.DATACONS, l.RIFSP, ''
FROM r, commesse.tbComm26 l JOIN commesse.tbCom26 h ON h.NUMERO_DOC = l.NUMERO_DOC
WHERE h.DESCRIZIONE = 'PIEGATURE STAFFE E LAMIERE' AND l.CODCENTRO = 2 AND l.RIFSP > 0
ORDER BY l.SQZ;

INSERT INTO produz.tbSdPrdIncr (CODICE_CF, LOTTO, QTADIV, LOTTOFRZ, CODICE_MAT, INCRMAT, INCRTOT, DATA1, DATA2, NOTE) VALUES
  (1, 500, 5, 1, 0, 0, 15, '010123', '070124', 'RICARICO 2023'),
  (2, 100, 1, 0, 2, 5, 25, '080124', '', 'LAMIERA INOX'),
  (2, 1000, 10, 1, 0, 0, 12, '080124', '', 'GRANDI LOTTI');
