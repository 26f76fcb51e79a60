-- Supplier conditions of some raw materials: the usual supplier as main supplier
-- (CNT "x") and a second offer, one with a quantity list. They take the place of
-- the plain conditions the article rows gave these materials.
DELETE FROM articoli.tbArtForn WHERE NUMERO IN (SELECT NUMERO FROM articoli.tbArticoli
  WHERE CODICE IN ('MP-TON-C40-30', 'MP-TON-INOX-20', 'MP-TUBO-40X40'));
INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, CNT, PREZZ_LIST, SCONTO, PREZZ_ACQU,
  ACQ2B, PREZZ_LIS2, SCONTO2, PREZZ_ACQ2, DATA, QUANT_RIOR)
SELECT a.NUMERO, f.CODICE, f.NOMINATIVO, v.cod, v.cnt, v.list, v.sc, v.net, v.q2, v.list2, v.sc2, v.net2, '080124', v.rior
FROM (VALUES
  ('MP-TON-C40-30', 'ACCIAI SPECIALI LOMBARDI SPA', 'C40-T30', 'x', 1.25, 5.6, 1.18, 1000, 1.25, 8.0, 1.15, 1000),
  ('MP-TON-C40-30', 'METALLI NON FERROSI BARONI SRL', 'TR30C40', ' ', 1.30, 5.0, 1.235, 0, 0, 0, 0, 500),
  ('MP-TON-INOX-20', 'INOX CENTER ITALIA SRL', 'AISI304-D20', 'x', 4.35, 0, 4.35, 0, 0, 0, 0, 250),
  ('MP-TON-INOX-20', 'ACCIAI SPECIALI LOMBARDI SPA', 'INOX304-20', ' ', 4.60, 3.0, 4.462, 0, 0, 0, 0, 250),
  ('MP-TUBO-40X40', 'TUBIFICIO VALLE SABBIA SPA', 'TQ40402', 'x', 3.10, 0, 3.10, 0, 0, 0, 0, 120)
) v(art, forn, cod, cnt, list, sc, net, q2, list2, sc2, net2, rior)
JOIN articoli.tbArticoli a ON a.CODICE = v.art
JOIN clienti.tbFornitori f ON f.NOMINATIVO = v.forn;
