-- Supplier conditions with all four lists (from 100, 500 and 1000 kg) and a second
-- offer agreed for one customer; the import definition of the customer price lists
-- (file DOCUMENTI\ListiniClienti.txt, delimited by ";": article code, code of an
-- article to create, customer code, customer name, price, discount mode, start,
-- description of a created article).
-- They take the place of the plain condition the article row gave the material.
DELETE FROM articoli.tbArtForn WHERE NUMERO IN (SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = 'MP-TON-C40-50');
INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, CNT, PREZZ_LIST, SCONTO, SCONTO200, PREZZ_ACQU,
  ACQ2B, PREZZ_LIS2, SCONTO2, PREZZ_ACQ2, ACQ3B, PREZZ_LIS3, SCONTO3, PREZZ_ACQ3, ACQ4B, PREZZ_LIS4, SCONTO4, PREZZ_ACQ4,
  CODICE_CFC, DATA, QUANT_RIOR, NOTE1)
SELECT a.NUMERO, f.CODICE, f.NOMINATIVO, v.cod, v.cnt, v.l1, v.s1, v.s1b, v.n1, v.q2, v.l2, v.s2, v.n2, v.q3, v.l3, v.s3, v.n3,
       v.q4, v.l4, v.s4, v.n4, coalesce(c.CODICE, 0), '080124', v.rior, v.nota
FROM (VALUES
  ('MP-TON-C40-50', 'ACCIAI SPECIALI LOMBARDI SPA', 'C40-T50', 'x', 1.30, 5.0, 2.0, 1.21, 100, 1.30, 6.0, 1.22, 500, 1.30, 8.0,
   1.20, 1000, 1.30, 10.0, 1.17, NULL, 800, 'OFF. 2024/031'),
  ('MP-TON-C40-50', 'METALLI NON FERROSI BARONI SRL', 'TR50C40', ' ', 1.28, 4.0, 0.0, 1.23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   'OFFICINE MECCANICHE BRESCIANE SRL', 800, 'PER COMMESSE OMB')
) v(art, forn, cod, cnt, l1, s1, s1b, n1, q2, l2, s2, n2, q3, l3, s3, n3, q4, l4, s4, n4, cli, rior, nota)
JOIN articoli.tbArticoli a ON a.CODICE = v.art
JOIN clienti.tbFornitori f ON f.NOMINATIVO = v.forn
LEFT JOIN clienti.tbClienti c ON c.NOMINATIVO = v.cli;

INSERT INTO ximpostaz.tbImEx (NUMERO, NOME, IMPEXP, TIPOTABELLA, SEPCAMP, SEPCAMPD, PATHH)
VALUES (1, 'LISTINI CLIENTI', 'I', 'D', 1, ';', 'C:\MORVOW\DOCUMENTI\ListiniClienti.txt');
SELECT setval(pg_get_serial_sequence('ximpostaz.tbimex', 'numero'), (SELECT max(NUMERO) FROM ximpostaz.tbImEx));
INSERT INTO ximpostaz.tbImExx (NUMERO, CAMPO, TIPOCAMPO) VALUES
  (1, 'CODICE', 'C'), (1, 'CODICE', 'C'), (1, 'CODICE_CF', 'N'), (1, 'NOMINATIVO', 'C'), (1, 'LISTINO', 'N'),
  (1, 'RICARSCON', 'N'), (1, 'DATA1', 'C'), (1, 'DESCRIZ-ART', 'C');
