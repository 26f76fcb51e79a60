-- The import of bills of materials: two layouts of kind "L" for a CAD export (one
-- separated by ";" with a header line, one in fixed columns; their files are written
-- by the demo set-up into DOCUMENTI), and a structure waiting in the staging tables
-- (its levels, and the CAD position codes they follow from) with the operations of its assemblies.
INSERT INTO ximpostaz.tbImEx (NOME, IMPEXP, TIPOTABELLA, SEPCAMP, SEPCAMPD, INTESTT, SOSTAPIC, CANCARMAG, PATHH)
VALUES ('CAD DISTINTE CSV', 'I', 'L', 1, ';', 1, 0, 0, 'C:\MORVOW\DOCUMENTI\DistintaCad.csv'),
       ('CAD DISTINTE FISSO', 'I', 'L', 0, '', 0, 0, 1, 'C:\MORVOW\DOCUMENTI\DistintaCad.txt');
INSERT INTO ximpostaz.tbImExx (NUMERO, CAMPO, TIPOCAMPO, COLONNA, LUNGHEZZA)
SELECT h.NUMERO, v.campo, 'C', v.col, v.lung
FROM ximpostaz.tbImEx h
JOIN (VALUES ('CAD DISTINTE CSV', 1, 'LIVELLO', 1, 2), ('CAD DISTINTE CSV', 2, 'CODICE', 1, 15),
             ('CAD DISTINTE CSV', 3, 'DESCRIZION', 1, 40), ('CAD DISTINTE CSV', 4, 'QUANT_RIOR', 1, 10),
             ('CAD DISTINTE CSV', 5, 'PESOLORDO', 1, 10),
             ('CAD DISTINTE FISSO', 1, 'LIVELLO', 1, 2), ('CAD DISTINTE FISSO', 2, 'CODICE', 3, 15),
             ('CAD DISTINTE FISSO', 3, 'DESCRIZION', 18, 30), ('CAD DISTINTE FISSO', 4, 'QUANT_RIOR', 48, 8)) v(nome, ord, campo, col, lung)
  ON v.nome = h.NOME
ORDER BY h.NUMERO, v.ord;

INSERT INTO doctransf.tbDistTemp (SQZ, LIVELDIST, CODICE, DESCRIZION, QUANTITA, CODDS, CODICE_MAT, TRATT_SUP, TRATT_TER) VALUES
  (1, 0, 'PF-CARRELLO-500', 'CARRELLO PORTAPEZZI 500 KG', 5, '0', 'S235JR', NULL, NULL),
  (2, 1, 'SL-TELAIO-CARR', 'TELAIO SALDATO CARRELLO', 1, '1', 'S235JR', 'VERNICIATO RAL 5010', NULL),
  (3, 2, 'MP-TUBO-40X40', 'TUBO QUADRO 40X40X3', 4.2, '1.1', 'S235JR', NULL, NULL),
  (4, 2, 'MP-LAM-S235-5', 'LAMIERA S235 SP. 5', 0.8, '1.2', 'S235JR', NULL, NULL),
  (5, 1, 'CM-RUOTA-160', 'RUOTA GIREVOLE D.160', 4, '2', NULL, 'ZINCATA', NULL),
  (6, 1, 'CM-VITE-M10X40', 'VITE TE M10X40 8.8', 16, '3', NULL, 'ZINCATA', 'BONIFICATA');
SELECT setval(pg_get_serial_sequence('doctransf.tbdisttemp', 'sqz'), 6);
INSERT INTO doctransf.tbDistTemp1 (SQZ, CODICE_CC, QUANT_CC) VALUES
  (1, 5, 1.5), (2, 1, 0.6), (2, 3, 2.4), (2, 4, 3.2);
