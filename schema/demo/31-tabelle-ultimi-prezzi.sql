-- Demo tables of values of two sheets (price a kilo by thickness and width) and the
-- last sale prices of the first customer for two finished products, in both price
-- modes (discounts and markup).
INSERT INTO articoli.tbXConf (NUMERO, TITOLO, RIGA, COLONNA, COLONNADIM, CAMPO1, CAMPO2, CAMPO3)
SELECT a.NUMERO, v.titolo, 'SPESSORE', 'LARGHEZZA', '1000', '1000', '1250', '1500'
FROM (VALUES ('MP-LAM-S235-3', 'LAMIERA S235JR'), ('MP-LAM-INOX-2', 'LAMIERA INOX 304')) v(codice, titolo)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;

INSERT INTO articoli.tbXDati (NUMERO, CAMPO0, CAMPO1, CAMPO2, CAMPO3)
SELECT a.NUMERO, v.sp, v.c1, v.c2, v.c3
FROM (VALUES
  ('MP-LAM-S235-3', '2', '0,99', '0,98', '0,97'), ('MP-LAM-S235-3', '3', '0,98', '0,97', '0,96'),
  ('MP-LAM-S235-3', '5', '0,97', '0,96', '0,95'),
  ('MP-LAM-INOX-2', '1', '4,10', '4,05', '4,00'), ('MP-LAM-INOX-2', '2', '3,95', '3,90', '3,85')) v(codice, sp, c1, c2, c3)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
ORDER BY v.codice, v.sp;

INSERT INTO articoli.tbUltVend (NUMERO, CODICE_CF, PREZZ_LIST, SCON_RICAR, SCONTO1, PREZZ_VEND, RICARSCON, DATA, QUANTITA,
                                TIPODOC, NUMDOC, CODICE_PAG, VALUTA, CAMBIO, OPERATORE)
SELECT a.NUMERO, c.CODICE, v.list, v.sc, v.sc1, v.vend, v.ric, v.data, v.qta, 'OC', v.doc, c.CODICE_PAG, 'EURO', 1, 'ADMIN'
FROM (VALUES
  ('PF-STAFFA-90', 2.80, 10, 0, 2.52, 1, '08-01-26', 200, 1),
  ('PF-STAFFA-90', 2.80, 12, 0, 2.46, 1, '20-01-26', 120, 4),
  ('PF-STAFFA-90', 2.10, 30, 0, 2.73, 0, '25-01-26', 50, 4),
  ('PF-SUPP-UCP204', 9.50, 5, 2, 8.85, 1, '08-01-26', 40, 1),
  ('PF-SUPP-UCP204', 7.40, 25, 0, 9.25, 0, '26-01-26', 10, 5)) v(codice, list, sc, sc1, vend, ric, data, qta, doc)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
JOIN clienti.tbClienti c ON c.CODICEPLUS = 'C001';
