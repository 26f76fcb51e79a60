-- Bills of materials beside the two of 23-articoli-dettaglio.sql:
-- the angle bracket with its work sheet and a screw no longer used, the welded
-- frame over a folded sheet over a turned flange (three levels), an open load of
-- hinges waiting for their bill, and two bills staged by an import for review.
UPDATE articoli.tbArticoli SET DIST = 1 WHERE CODICE IN ('SL-LAMIERA-PIEG', 'SL-FLANGIA-D120');

INSERT INTO articoli.tbDist (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, ASSIEME, CODSCH, DESSCH, COSTFISS, DATAC, DATAI,
                             CODDS, QTAPROD)
SELECT a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, a.ASSIEME, v.sch, COALESCE(f.DESCRIZION, ''), COALESCE(f.COSTFISS, 0),
       '080124', '080124', v.dis, v.qta
FROM (VALUES ('PF-STAFFA-90', 2, 'DS-ST90-01', 200), ('PF-TELAIO-MAC', 0, 'DS-TL1200', 1),
             ('SL-LAMIERA-PIEG', 0, 'DS-CART600', 10), ('SL-FLANGIA-D120', 0, 'DS-FL120', 20)) v(codice, sch, dis, qta)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
LEFT JOIN articoli.tbFas f ON f.CODICE = v.sch;

INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DIST, ASSIEME, DATA1, DATA2)
SELECT p.NUMERO, c.NUMERO, c.CODICE, c.DESCRIZION, c.UNITA_MIS1, v.qta, c.DIST, c.ASSIEME, v.dal, v.al FROM (VALUES
  (1, 'PF-STAFFA-90', 'MP-LAM-S235-5', 0.62, '080124', ''),
  (2, 'PF-STAFFA-90', 'CM-VITE-M8X25', 2, '080124', '311225'),
  (3, 'PF-STAFFA-90', 'CM-VITE-M10X40', 2, '010126', ''),
  (4, 'PF-STAFFA-90', 'CM-DADO-M10', 2, '080124', ''),
  (5, 'PF-TELAIO-MAC', 'MP-TUBO-40X40', 9, '080124', ''),
  (6, 'PF-TELAIO-MAC', 'MP-LAM-S235-3', 32, '080124', ''),
  (7, 'PF-TELAIO-MAC', 'CM-VITE-M8X25', 24, '080124', ''),
  (8, 'PF-TELAIO-MAC', 'SL-LAMIERA-PIEG', 1, '080124', ''),
  (9, 'SL-LAMIERA-PIEG', 'MP-LAM-INOX-2', 3.8, '080124', ''),
  (10, 'SL-LAMIERA-PIEG', 'SL-FLANGIA-D120', 2, '080124', ''),
  (11, 'SL-FLANGIA-D120', 'MP-TON-C40-50', 2.9, '080124', ''),
  (12, 'SL-FLANGIA-D120', 'CM-VITE-M12X50', 4, '080124', '')) v(n, padre, figlio, qta, dal, al)
JOIN articoli.tbArticoli p ON p.CODICE = v.padre
JOIN articoli.tbArticoli c ON c.CODICE = v.figlio
ORDER BY v.n;

-- An open load of ten hinges, whose bill is still to be made.
INSERT INTO articoli.tbCarP (DATACAR, RIFORDCLI, LOTTO, LOTTODATA, RUNDOC, NOTE, DEPOSITO, DATA1, DATA2, DATA3, MOVIMPPRD)
VALUES ('100326', 0, 'L26-005', '', 0, 'CERNIERE A SCORTA', 0, '100326', '100326', '100326', 1);
INSERT INTO articoli.tbCarPP (CODICE, NUMERO, CODICED, DESCRIZION, QUANTITA, VAR, DATACONS, ELAB)
SELECT (SELECT max(CODICE) FROM articoli.tbCarP), a.NUMERO, a.CODICE, a.DESCRIZION, 10, 'L26-005', '100326', 0
FROM articoli.tbArticoli a WHERE a.CODICE = 'PF-CERN-INOX60';

-- Two bills an import staged for review.
INSERT INTO doctransf.tbDist (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DATAC, DATAI, LIVELDIST, QTAPROD, CODDS)
SELECT a.NUMERO, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, '020326', '020326', 0, v.qta, v.dis
FROM (VALUES ('PF-MANIGLIA-AL', 50, 'DS-MAN180'), ('PF-RIPARO-INOX', 10, 'DS-RIP500')) v(codice, qta, dis)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
INSERT INTO doctransf.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DATA1)
SELECT p.NUMERO, c.NUMERO, c.CODICE, c.DESCRIZION, c.UNITA_MIS1, v.qta, '020326' FROM (VALUES
  (1, 'PF-MANIGLIA-AL', 'MP-ALU-6082-40', 0.25),
  (2, 'PF-MANIGLIA-AL', 'CM-VITE-M8X25', 2),
  (3, 'PF-RIPARO-INOX', 'MP-LAM-INOX-2', 4.2),
  (4, 'PF-RIPARO-INOX', 'CM-VITE-M8X25', 4),
  (5, 'PF-RIPARO-INOX', 'CM-DADO-M8', 4)) v(n, padre, figlio, qta)
JOIN articoli.tbArticoli p ON p.CODICE = v.padre
JOIN articoli.tbArticoli c ON c.CODICE = v.figlio
ORDER BY v.n;
