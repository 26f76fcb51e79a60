-- What the article card and its satellites show of the demo articles: every sale
-- list priced, the supplier conditions and the customers' codes of some articles,
-- two bills of materials, and the stock layers behind the warehouse counters.

-- Sale lists 3 to 10 and their discounts and markups from the first two lists.
UPDATE articoli.tbArticoli SET
  PREZZ_VEN12 = round((PREZZ_VEN10 * 0.95)::numeric, 3), PREZZ_VEN13 = round((PREZZ_VEN10 * 0.90)::numeric, 3),
  PREZZ_VEN14 = round((PREZZ_VEN10 * 1.10)::numeric, 3),
  PREZZ_VEN30 = PREZZ_VEN10, PREZZ_VEN31 = PREZZ_VEN10, PREZZ_VEN32 = PREZZ_VEN11,
  PREZZ_VEN33 = round((PREZZ_VEN11 * 0.97)::numeric, 3), PREZZ_VEN34 = round((PREZZ_VEN11 * 0.94)::numeric, 3),
  SCONTO11 = 5, SCONTO12 = 10, SCONTO101 = 3, SCONTO30 = 20, SCONTO31 = 30, SCONTO105 = 5, SCONTO106 = 5,
  SCONTO116 = 2, RICARICO2 = round((RICARICO1 * 0.8)::numeric, 2), RICARICO3 = round((RICARICO1 * 0.6)::numeric, 2),
  RICARICO20 = round((RICARICO1 * 1.2)::numeric, 2)
WHERE PREZZ_VEN10 > 0;
-- Markups of the products priced from their cost.
UPDATE articoli.tbArticoli SET RICARICO1 = round(((PREZZ_VEN10 / PREZZ_VEN1 - 1) * 100)::numeric, 2)
WHERE PREZZ_VEN1 > 0 AND RICARICO1 = 0 AND PREZZ_VEN10 > 0;
-- Till prices of the finished products, VAT included.
UPDATE articoli.tbArticoli SET FISSOIVATO = round((PREZZ_VEN10 * 1.22)::numeric, 2) WHERE CODICE LIKE 'PF-%';

-- The conditions of the usual supplier of the raw materials and components, with
-- its own article codes.
INSERT INTO articoli.tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, CNT, PREZZ_LIST, PREZZ_ACQU, DATA, QUANT_RIOR)
SELECT a.NUMERO, a.CODICE_CF, f.NOMINATIVO, 'F' || f.CODICE || '-' || substr(a.CODICE, 4), 'x', a.PREZZ_LIST, a.PREZZ_ACQU,
       '080124', a.QUANT_RIOR
FROM articoli.tbArticoli a JOIN clienti.tbFornitori f ON f.CODICE = a.CODICE_CF
WHERE a.CODICE LIKE 'MP-%' OR a.CODICE LIKE 'CM-%';

-- The codes two customers give some finished products.
INSERT INTO articoli.tbCodAlt (NUMERO, CODICE_CF, NOMINATIVO, CODALT)
SELECT a.NUMERO, c.CODICE, c.NOMINATIVO, v.codalt FROM (VALUES
  ('PF-STAFFA-90', 1, 'ST-9080'),
  ('PF-SUPP-UCP204', 1, 'SUP-204'),
  ('PF-RULLO-D60', 2, 'R60-500Z')) v(codice, cliente, codalt)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice
JOIN clienti.tbClienti c ON c.CODICE = v.cliente;

-- Two bills of materials: the pillow block and the conveyor roller.
INSERT INTO articoli.tbDist (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, ASSIEME, DATAC, DATAI)
SELECT NUMERO, CODICE, DESCRIZION, UNITA_MIS1, ASSIEME, '080124', '080124' FROM articoli.tbArticoli
WHERE CODICE IN ('PF-SUPP-UCP204', 'PF-RULLO-D60');
INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA)
SELECT p.NUMERO, c.NUMERO, c.CODICE, c.DESCRIZION, c.UNITA_MIS1, v.qta FROM (VALUES
  ('PF-SUPP-UCP204', 'CM-CUSC-6204', 1),
  ('PF-SUPP-UCP204', 'CM-VITE-M10X40', 2),
  ('PF-SUPP-UCP204', 'CM-DADO-M10', 2),
  ('PF-RULLO-D60', 'CM-CUSC-6204', 2),
  ('PF-RULLO-D60', 'CM-SEEGER-E20', 2),
  ('PF-RULLO-D60', 'SL-ALBERO-D30', 1)) v(padre, figlio, qta)
JOIN articoli.tbArticoli p ON p.CODICE = v.padre
JOIN articoli.tbArticoli c ON c.CODICE = v.figlio;

-- The stock layers behind the counters of each warehouse: one layer per article at
-- its purchase price from its usual supplier. (The demo has no order documents, so
-- the ordered and committed quantities have no detail rows by order.)
INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT c.NUMERO, c.QUANTITA, c.ORDINATO, c.IMPEGNATO, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1,
       to_timestamp(NULLIF(c.DATA_ULTCR, ''), 'DDMMYY')
FROM articoli.tbArt c JOIN articoli.tbArticoli a ON a.NUMERO = c.NUMERO
WHERE c.QUANTITA <> 0 OR c.ORDINATO <> 0 OR c.IMPEGNATO <> 0;
INSERT INTO articoli.tbSituaz2 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT c.NUMERO, c.QUANTITA, c.ORDINATO, c.IMPEGNATO, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1,
       to_timestamp(NULLIF(c.DATA_ULTCR, ''), 'DDMMYY')
FROM articoli.tbArt2 c JOIN articoli.tbArticoli a ON a.NUMERO = c.NUMERO
WHERE c.QUANTITA <> 0 OR c.ORDINATO <> 0 OR c.IMPEGNATO <> 0;
INSERT INTO articoli.tbSituaz3 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA)
SELECT c.NUMERO, c.QUANTITA, c.ORDINATO, c.IMPEGNATO, a.PREZZ_ACQU, 1, a.CODICE_CF, a.UNITA_MIS1,
       to_timestamp(NULLIF(c.DATA_ULTCR, ''), 'DDMMYY')
FROM articoli.tbArt3 c JOIN articoli.tbArticoli a ON a.NUMERO = c.NUMERO
WHERE c.QUANTITA <> 0 OR c.ORDINATO <> 0 OR c.IMPEGNATO <> 0;
