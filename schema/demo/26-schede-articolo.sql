-- What the satellites of the article card show in the demo: the materials and
-- packaging types of the packaging levy, custom fields of the articles with
-- their window layout, and codes standing for a quantity.

INSERT INTO anni.tbCnMateriali (CODMAT, MATERIALE, CONTRIBUTO) VALUES
  ('1', 'ACCIAIO', 18),
  ('2', 'ALLUMINIO', 15),
  ('3', 'CARTA', 35),
  ('4', 'LEGNO', 9),
  ('5', 'PLASTICA', 104),
  ('6', 'VETRO', 37);
INSERT INTO anni.tbCnTipImb (CODMAT, TIPIMB) VALUES
  ('1', 'FUSTI E TANICHE'), ('1', 'REGGETTE'), ('1', 'SCATOLE IN BANDA STAGNATA'),
  ('2', 'VASCHETTE'), ('2', 'FOGLI SOTTILI'),
  ('3', 'SCATOLE DI CARTONE ONDULATO'), ('3', 'CARTA DA IMBALLO'),
  ('4', 'PALLET'), ('4', 'CASSE'),
  ('5', 'FILM ESTENSIBILE'), ('5', 'SACCHI'), ('5', 'PLURIBALL'),
  ('6', 'BOTTIGLIE');

-- The company's own fields of its articles.
ALTER TABLE articoli.tbArticoli
  ADD COLUMN PARNM1 double precision DEFAULT 0,
  ADD COLUMN PARNM2 double precision DEFAULT 0,
  ADD COLUMN PARTX1 citext DEFAULT '',
  ADD COLUMN PARTX2 citext DEFAULT '',
  ADD COLUMN PARDT1 citext DEFAULT '',
  ADD COLUMN PARBL1 smallint DEFAULT 0,
  ADD COLUMN PARBL2 smallint DEFAULT 0;
INSERT INTO ximpostaz.tbSettWind (WINTIPO, WINCAPTION, WINXX, WINYY, SETROWX, SETCOL1, SETCOL2, SETCOL3,
  NOMECAMPO, CAPTION, MAXLUNGH, FORMATO, MAXLARGH, ONOFF, COLXX) VALUES
  (1, 'Dati tecnici di officina', 9000, 4200, 600, 300, 3300, 6300, 'PARNM1', 'Durezza HRC', 8, '#,##0.0', 1200, 1, 1),
  (1, NULL, 0, 0, 0, 0, 0, 0, 'PARNM2', 'Tempo ciclo (min.)', 8, '#,##0.00', 1200, 1, 1),
  (1, NULL, 0, 0, 0, 0, 0, 0, 'PARTX1', 'Trattamento richiesto', 30, NULL, 2700, 1, 2),
  (1, NULL, 0, 0, 0, 0, 0, 0, 'PARTX2', 'Norma di riferimento', 20, NULL, 2700, 1, 2),
  (1, NULL, 0, 0, 0, 0, 0, 0, 'PARDT1', 'Data omologazione', 8, NULL, 1100, 1, 3),
  (1, NULL, 0, 0, 0, 0, 0, 0, 'PARBL1', 'Collaudo al 100%', 0, NULL, 2400, 1, 3),
  (1, NULL, 0, 0, 0, 0, 0, 0, 'PARBL2', 'Certificato 3.1', 0, NULL, 2400, 0, 3);
UPDATE articoli.tbArticoli SET PARNM1 = 58, PARNM2 = 4.5, PARTX1 = 'BONIFICA E RINVENIMENTO', PARTX2 = 'UNI EN 10083'
WHERE CODICE = 'MP-TON-C40-30';

-- Codes of boxes of screws and nuts.
INSERT INTO articoli.tbCodici (NUMERO, CODICE, QUANTITA)
SELECT NUMERO, 'SC100-' || CODICE, 100 FROM articoli.tbArticoli WHERE CODICE IN ('CM-VITE-M8X25', 'CM-DADO-M8');
