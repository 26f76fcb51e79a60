-- A quote, a customer order delivered in part and a supplier order of the working
-- year 2026 of company 001, ready to be turned into their next documents (each with
-- its party's payment, which an invoice made from it schedules), and the company's
-- posting links. Like the other demo orders of documents only, their
-- quantities are not in the stock counters.

-- Quote 1 to the customer C002: two finished products at the sale price of list 1.
INSERT INTO moviment.tbMovPR (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, TIPO_CAUS,
                              CLFR_CAUS, RICARSCON, PREZZ_LIST, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, RIFVSOFF, CODICE_PAG)
SELECT 1, '1', '190126', '160226', c.CODICE, c.NOMINATIVO, 0, 0, 'P', 'P', 0, '1', 'EURO', 1, 2, 22, 22, 'IVA 22%', 'RICH. 07/26',
       c.CODICE_PAG
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C002';
INSERT INTO moviment.tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, ALIQCOD, CODICE_IVA, VALUTA, DATACONS,
                               LISTT, RUN)
SELECT 1, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.qta, v.qta, a.PREZZ_VEN10, 0, a.PREZZ_VEN10,
       round((a.PREZZ_VEN10 * v.qta)::numeric, 2), round((a.PREZZ_VEN10 * v.qta * 1.22)::numeric, 2), 22, 22, 1, '160226', 1, 0
FROM (VALUES (1, 'PF-CARRELLO-300', 2), (2, 'PF-CERN-INOX60', 40)) v(n, codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.n;
UPDATE moviment.tbMovPR t SET TOTXXX1 = s.imp, TOTXXX = s.imp, TOTIVA = s.iva, TOTIND = s.imp + s.iva
FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) imp, sum(round((PREZZ_VEND * 0.22)::numeric, 2)) iva FROM moviment.tbMovvPR
      GROUP BY NUMERO_DOC) s
WHERE s.NUMERO_DOC = t.NUMERO_DOC;

-- Customer order 10 of the customer C004 (cause 25): the guards delivered in full
-- (fulfilled, residual 0), 30 of the 50 handles delivered, 20 still to deliver; the
-- order stays open and its totals are those of what is left.
INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, PREZZ_LIST, VALUTA, CAMBIO, NUMDEC, ALIQCOD,
                              PERC_IVA, ALIQIVA, RIFVSOFF, CODICE_PAG)
SELECT 10, '10', '020226', '200226', c.CODICE, c.NOMINATIVO, 0, 25, 'ORDINE CLIENTE', 'X', 'C', 1, 0, 0, '1', 'EURO', 1, 2,
       22, 22, 'IVA 22%', 'ORD. 44/26', c.CODICE_PAG
FROM clienti.tbClienti c WHERE c.CODICEPLUS = 'C004';
INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, ALIQCOD, CODICE_IVA, VALUTA, DATACONS,
                               LISTT, RUN)
SELECT 10, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.ordinata, v.residuo, v.consegna, a.PREZZ_VEN10, 0, a.PREZZ_VEN10,
       round((a.PREZZ_VEN10 * v.valore)::numeric, 2), round((a.PREZZ_VEN10 * v.valore * 1.22)::numeric, 2), 22, 22, 1,
       '200226', 1, v.run
FROM (VALUES (1, 'PF-RIPARO-INOX', 4, 0, 4, 4, 1), (2, 'PF-MANIGLIA-AL', 50, 20, 20, 20, 0))
       v(n, codice, ordinata, residuo, consegna, valore, run)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.n;
UPDATE moviment.tbMovOC t SET TOTXXX1 = s.imp, TOTXXX = s.imp, TOTIVA = s.iva, TOTIND = s.imp + s.iva, TOTACQ = s.costo
FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) imp, sum(round((PREZZ_VEND * 0.22)::numeric, 2)) iva,
             sum(QUANTITA * PREZZ_ACQU) costo FROM moviment.tbMovvOC WHERE NUMERO_DOC = 10 AND RUN = 0 GROUP BY NUMERO_DOC) s
WHERE s.NUMERO_DOC = t.NUMERO_DOC;

-- Supplier order 4 to the supplier F002 (cause 9), open: stainless sheet and screws at
-- their purchase prices.
INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS,
                              TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA,
                              CODICE_PAG)
SELECT 4, '4', '090226', '090326', f.CODICE, f.NOMINATIVO, 0, 9, 'ORDINE FORNITORE', 'X', 'F', 1, 1, 0, 'EURO', 1, 2, 22, 22,
       'IVA 22%', f.CODICE_PAG
FROM clienti.tbFornitori f WHERE f.CODICEPLUS = 'F002';
INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1,
                               PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, ALIQCOD, CODICE_IVA, VALUTA, DATACONS,
                               CODICE_CF, RUN)
SELECT 4, a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, v.qta, v.qta, v.qta, a.PREZZ_ACQU, 0, a.PREZZ_ACQU,
       round((a.PREZZ_ACQU * v.qta)::numeric, 2), round((a.PREZZ_ACQU * v.qta * 1.22)::numeric, 2), 22, 22, 1, '090326',
       f.CODICE, 0
FROM (VALUES (1, 'MP-LAM-INOX-2', 400), (2, 'CM-VITE-M10X40', 2000)) v(n, codice, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
CROSS JOIN clienti.tbFornitori f
WHERE f.CODICEPLUS = 'F002'
ORDER BY v.n;
UPDATE moviment.tbMovOF t SET TOTXXX1 = s.imp, TOTXXX = s.imp, TOTIVA = s.iva, TOTIND = s.imp + s.iva, TOTACQ = s.imp
FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) imp, sum(round((PREZZ_VEND * 0.22)::numeric, 2)) iva FROM moviment.tbMovvOF
      WHERE NUMERO_DOC = 4 GROUP BY NUMERO_DOC) s
WHERE s.NUMERO_DOC = t.NUMERO_DOC;

-- The posting links of company 001: the accounts of its chart, stamp duty exempt
-- (VAT code 4), the other charges under the documents' VAT code 22 at 22%, on sales
-- and purchases alike.
INSERT INTO contab.tbVincoli (ID, PVABB, PAABB, GENIVAV, GENIVAA, GENCAS, GENCLI, GENCLIE, GENFOR, GENFORE, GENVEN, GENACQ,
                              PVBOLL, PABOLL, PVINCA, PAINCA, PVVAR, PAVAR, PVSPED, PASPED, PVIMB, PAIMB,
                              PVALQB, PAALQB, PVALPB, PAALPB, PVALQI, PAALQI, PVALPI, PAALPI, FORZCONTRVINC) VALUES
  (1, '999999', '999999', '762000', '342000', '410000', '300000', '301000', '700000', '701000', '900100', '800100',
   '900200', '801000', '900200', '801000', '900200', '801000', '900200', '801000', '900200', '801000',
   4, 4, 0, 0, 22, 22, 22, 22, 0);

SELECT setval(pg_get_serial_sequence('moviment.tbmovpr', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovPR;
SELECT setval(pg_get_serial_sequence('moviment.tbmovoc', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOC;
SELECT setval(pg_get_serial_sequence('moviment.tbmovof', 'numero_doc'), max(NUMERO_DOC)) FROM moviment.tbMovOF;
SELECT setval(pg_get_serial_sequence('contab.tbvincoli', 'id'), max(ID)) FROM contab.tbVincoli;
