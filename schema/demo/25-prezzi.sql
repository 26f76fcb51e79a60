-- What the price proposals of a document line find: the article groups, a group of
-- reselling customers, customer price rows with dates and quantities, group
-- discounts, supplier conditions with quantity levels (one article with two
-- suppliers, one with a condition kept for a customer), the stock layers of two
-- suppliers, and the notes of a bill of materials. Each source wins somewhere:
--   PF-STAFFA-90 for OFFICINE MECCANICHE BRESCIANE: its own price (6.30; 6.00 from
--     100 pieces, 5.70 from 500; the old 6.50 ended, the 6.40 starts in July);
--   PF-CERN-INOX60 for the resellers: their group's price row;
--   screws, nuts and bearings (group MINU) for the resellers: the group discount
--     15 + 5, for OFFICINE MECCANICHE BRESCIANE its own 20;
--   CM-CUSC-6204: two suppliers to choose from, levels from 100 and 500 pieces,
--     and its stock in two layers of the two suppliers;
--   PF-MANIGLIA-AL: a purchase cost kept for OFFICINE MECCANICHE BRESCIANE.

-- Article groups by kind of article.
UPDATE articoli.tbArticoli SET CODICE_MRC = CASE substr(CODICE, 1, 3)
  WHEN 'MP-' THEN 1 WHEN 'SL-' THEN 2 WHEN 'PF-' THEN 3 WHEN 'CM-' THEN 4 WHEN 'SV-' THEN 5 ELSE 0 END,
  CODICE_MRC1 = CASE substr(CODICE, 1, 3)
  WHEN 'MP-' THEN 'MPR' WHEN 'SL-' THEN 'SEML' WHEN 'PF-' THEN 'PFIN' WHEN 'CM-' THEN 'MINU' WHEN 'SV-' THEN 'SERV' ELSE '' END;

-- The resellers, a group of customers.
INSERT INTO varie.tbGrpMrc (CODICE_MRC, TIPO, NOTE, NOFATMLT) VALUES (6, 'RIVE', 'RIVENDITORI', 0);
SELECT setval(pg_get_serial_sequence('varie.tbgrpmrc', 'codice_mrc'), (SELECT max(CODICE_MRC) FROM varie.tbGrpMrc));
UPDATE clienti.tbClienti SET CODICE_MRC = 6, GRUPPO_MRC = 'RIVE'
  WHERE NOMINATIVO IN ('TECNOSTAMPI VENETA SRL', 'ARREDAMENTI METALLICI COLOMBO SRL', 'IDROTERMICA RIZZI SAS');

-- Customer price rows: dates are "ddmmyy", an empty DATA2 is open.
INSERT INTO articoli.tbListP (NUMERO, CODICE, CODICE_CF, NOMINATIVO, CODICE_MRC, GRUPPO_MRC, DATA1, DATA2, QUANTITA,
  LISTINO, SCONTO, SCONTO1, SCONTO2, RICARSCON)
SELECT a.NUMERO, a.CODICE, coalesce(c.CODICE, 0), coalesce(c.NOMINATIVO, '> RIVENDITORI <'), v.grp, v.grpnome, v.d1, v.d2,
       v.qta, v.prezzo, v.sc, v.sc1, 0, 1
FROM (VALUES
  ('PF-STAFFA-90', 'OFFICINE MECCANICHE BRESCIANE SRL', 0, '', '010723', '311223', 0, 6.50, 0, 0),
  ('PF-STAFFA-90', 'OFFICINE MECCANICHE BRESCIANE SRL', 0, '', '010124', '', 0, 6.30, 0, 0),
  ('PF-STAFFA-90', 'OFFICINE MECCANICHE BRESCIANE SRL', 0, '', '010124', '', 100, 6.00, 0, 0),
  ('PF-STAFFA-90', 'OFFICINE MECCANICHE BRESCIANE SRL', 0, '', '010124', '', 500, 5.70, 2, 0),
  ('PF-STAFFA-90', 'OFFICINE MECCANICHE BRESCIANE SRL', 0, '', '010724', '', 0, 6.40, 0, 0),
  ('PF-CERN-INOX60', NULL, 6, 'RIVE', '150124', '', 0, 5.00, 10, 0),
  ('PF-CERN-INOX60', NULL, 6, 'RIVE', '150124', '', 200, 5.00, 10, 5)
) v(art, cli, grp, grpnome, d1, d2, qta, prezzo, sc, sc1)
JOIN articoli.tbArticoli a ON a.CODICE = v.art
LEFT JOIN clienti.tbClienti c ON c.NOMINATIVO = v.cli;

-- Group discounts on the screws, nuts and bearings (article group 4).
INSERT INTO articoli.tbListGrp (CODICE_CF, NOMINATIVO, CODICE_MRC, TIPO, NOTE, CODICE_MRC1, GRUPPO_MRC1, SCONTO, SCONTO1, SCONTO2)
SELECT 0, '> RIVENDITORI <', 4, 'MINU', 'SCONTO RIVENDITORI', 6, 'RIVE', 15, 5, 0
UNION ALL
SELECT c.CODICE, c.NOMINATIVO, 4, 'MINU', 'ACCORDO QUADRO 2024', 0, '', 20, 0, 0
FROM clienti.tbClienti c WHERE c.NOMINATIVO = 'OFFICINE MECCANICHE BRESCIANE SRL';

-- The bearing's usual supplier sells cheaper from 100 and 500 pieces; a second
-- supplier offers it too.
UPDATE articoli.tbArtForn f SET ACQ2B = 100, PREZZ_LIS2 = 2.35, SCONTO2 = 5, PREZZ_ACQ2 = 2.233,
  ACQ3B = 500, PREZZ_LIS3 = 2.35, SCONTO3 = 8, SCONTO202 = 2, PREZZ_ACQ3 = 2.119, QUANT_RIOR = 50,
  NOTE1 = 'CONSEGNA 5 GG', NOTE2 = 'CERTIFICATO DI CONFORMITA'
FROM articoli.tbArticoli a WHERE a.NUMERO = f.NUMERO AND a.CODICE = 'CM-CUSC-6204';
INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, CNT, PREZZ_LIST, SCONTO, PREZZ_ACQU,
  ACQ2B, PREZZ_LIS2, SCONTO2, PREZZ_ACQ2, DATA, QUANT_RIOR, DLVCND)
SELECT a.NUMERO, f.CODICE, f.NOMINATIVO, '6204-2RS-C3', ' ', 2.40, 10, 2.16, 300, 2.40, 12, 2.112, '150124', 100, 'FRANCO DESTINO'
FROM articoli.tbArticoli a, clienti.tbFornitori f
WHERE a.CODICE = 'CM-CUSC-6204' AND f.NOMINATIVO = 'ELETTROFORNITURE SALA SRL';

-- The handle is bought for OFFICINE MECCANICHE BRESCIANE at a price of its own.
INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, CNT, CODICE_CFC, PREZZ_LIST, PREZZ_ACQU, DATA, QUANT_RIOR)
SELECT a.NUMERO, f.CODICE, f.NOMINATIVO, 'MAN-180-AN', ' ', coalesce(c.CODICE, 0), v.list, v.net, '080124', 50
FROM (VALUES (NULL, 4.95, 4.95), ('OFFICINE MECCANICHE BRESCIANE SRL', 4.60, 4.60)) v(cli, list, net)
JOIN articoli.tbArticoli a ON a.CODICE = 'PF-MANIGLIA-AL'
JOIN clienti.tbFornitori f ON f.NOMINATIVO = 'METALLI NON FERROSI BARONI SRL'
LEFT JOIN clienti.tbClienti c ON c.NOMINATIVO = v.cli;

-- The bearings in stock came from both suppliers: two layers, the newer cheaper.
UPDATE articoli.tbSituaz s SET QUANTITA = s.QUANTITA - 64
FROM articoli.tbArticoli a WHERE a.NUMERO = s.NUMERO AND a.CODICE = 'CM-CUSC-6204' AND s.QUANTITA > 64;
INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT a.NUMERO, 64, 2.16, 1, f.CODICE, a.UNITA_MIS1, timestamp '2024-02-20'
FROM articoli.tbArticoli a, clienti.tbFornitori f
WHERE a.CODICE = 'CM-CUSC-6204' AND f.NOMINATIVO = 'ELETTROFORNITURE SALA SRL'
  AND EXISTS (SELECT 1 FROM articoli.tbSituaz s WHERE s.NUMERO = a.NUMERO);

-- Notes of the pillow block's bill of materials, in Italian and in English: the
-- lines before the first empty line go into the document.
UPDATE articoli.tbDist SET
  STRINGA1 = E'Montaggio: ingrassare il cuscinetto prima dell''inserimento.\nSerrare le viti M10 a 45 Nm.\nVerificare la rotazione libera dell''albero.\n\nNote interne: controllo a campione 1 pezzo ogni 50.',
  STRINGA2 = E'Assembly: grease the bearing before fitting.\nTighten the M10 screws to 45 Nm.\nCheck that the shaft turns freely.\n\nInternal: sample check 1 in 50.'
WHERE CODICE = 'PF-SUPP-UCP204';
