-- The open time record of 8 hours of centre 2 over the two bending lines of the demo's
-- job order "PIEGATURE STAFFE E LAMIERE" (made by the program), each priced by a
-- production sheet (1 and 3, whose bending centre 2 foresees 0.03 and 0.1 hours).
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
