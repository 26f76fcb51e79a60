-- Demo articles of a small metalworking firm: raw materials (MP), components
-- (CM), semi-finished (SL) and finished products (PF), consumables (CS) and
-- services (SV). VAT 22% (code 1) on both sides; CODICE_CF is the usual supplier. The
-- finished products the demo sells are no assemblies: an assembly is not entered in a
-- document, only its components are.
INSERT INTO articoli.tbArticoli (CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, UNITA_MIS0, FATTMOLTP,
  UNITA_MISP, PESONETTO, DIST, ASSIEME, CODICE_CF, PREZZ_VEN1, PREZZ_LIST, PREZZ_ACQU,
  PREZZ_VEN10, PREZZ_VEN11, RICARICO1, SCORTA_MIN, QUANT_RIOR, INVENTARIO) VALUES
  ('MP-TON-C40-30', 'TONDO C40 TRAFILATO D.30 MM', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 1, 1.18, 1.18, 1.18, 1.593, 1.51, 35.0, 500, 1000, 1),
  ('MP-TON-C40-50', 'TONDO C40 TRAFILATO D.50 MM', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 1, 1.21, 1.21, 1.21, 1.633, 1.549, 34.96, 300, 800, 1),
  ('MP-TON-INOX-20', 'TONDO INOX AISI 304 D.20 MM', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 2, 4.35, 4.35, 4.35, 5.872, 5.568, 34.99, 100, 250, 1),
  ('MP-LAM-S235-3', 'LAMIERA S235JR SP.3 MM 1500X3000', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 1, 0.98, 0.98, 0.98, 1.323, 1.254, 35.0, 1000, 3000, 1),
  ('MP-LAM-S235-5', 'LAMIERA S235JR SP.5 MM 1500X3000', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 1, 0.97, 0.97, 0.97, 1.31, 1.242, 35.05, 800, 2000, 1),
  ('MP-LAM-INOX-2', 'LAMIERA INOX AISI 304 SP.2 MM 2B', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 2, 3.9, 3.9, 3.9, 5.265, 4.992, 35.0, 200, 500, 1),
  ('MP-TUBO-40X40', 'TUBOLARE QUADRO 40X40X2 S235 BARRA 6 MT', 'MT.', 'MT.', 'MT.', 1, 'KG.', 2.31, 0, 0, 3, 3.1, 3.1, 3.1, 4.185, 3.968, 35.0, 60, 120, 1),
  ('MP-TUBO-60X30', 'TUBOLARE RETTANGOLARE 60X30X2 BARRA 6 MT', 'MT.', 'MT.', 'MT.', 1, 'KG.', 2.62, 0, 0, 3, 3.45, 3.45, 3.45, 4.658, 4.416, 35.01, 60, 120, 1),
  ('MP-PIATTO-50X5', 'PIATTO LAMINATO 50X5 S275 BARRA 6 MT', 'MT.', 'MT.', 'MT.', 1, 'KG.', 1.96, 0, 0, 3, 2.05, 2.05, 2.05, 2.768, 2.624, 35.02, 48, 96, 1),
  ('MP-ALU-6082-40', 'BARRA ALLUMINIO 6082 T6 D.40 MM', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 4, 5.2, 5.2, 5.2, 7.02, 6.656, 35.0, 80, 200, 1),
  ('CM-VITE-M8X25', 'VITE TE M8X25 UNI 5739 8.8 ZINCATA', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.012, 0, 0, 5, 0.045, 0.045, 0.045, 0.09, 0.08, 100.0, 2000, 5000, 1),
  ('CM-VITE-M10X40', 'VITE TE M10X40 UNI 5739 8.8 ZINCATA', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.031, 0, 0, 5, 0.082, 0.082, 0.082, 0.16, 0.14, 95.12, 1500, 4000, 1),
  ('CM-VITE-M12X50', 'VITE TCEI M12X50 UNI 5931 12.9 BRUNITA', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.058, 0, 0, 5, 0.21, 0.21, 0.21, 0.4, 0.36, 90.48, 800, 2000, 1),
  ('CM-DADO-M8', 'DADO ESAGONALE M8 UNI 5588 CL.8 ZINCATO', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.005, 0, 0, 5, 0.012, 0.012, 0.012, 0.03, 0.025, 150.0, 3000, 10000, 1),
  ('CM-DADO-M10', 'DADO ESAGONALE M10 UNI 5588 CL.8 ZINCATO', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.01, 0, 0, 5, 0.019, 0.019, 0.019, 0.04, 0.035, 110.53, 2000, 8000, 1),
  ('CM-ROND-M10', 'RONDELLA PIANA M10 UNI 6592 ZINCATA', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.004, 0, 0, 5, 0.008, 0.008, 0.008, 0.02, 0.018, 150.0, 3000, 10000, 1),
  ('CM-CUSC-6204', 'CUSCINETTO RADIALE A SFERE 6204 2RS', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.11, 0, 0, 6, 2.35, 2.35, 2.35, 4.6, 4.2, 95.74, 50, 200, 1),
  ('CM-CUSC-6206', 'CUSCINETTO RADIALE A SFERE 6206 2RS', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.2, 0, 0, 6, 3.8, 3.8, 3.8, 7.2, 6.6, 89.47, 40, 150, 1),
  ('CM-OR-40X3', 'ANELLO OR NBR 70 SH 40X3', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.002, 0, 0, 6, 0.15, 0.15, 0.15, 0.35, 0.3, 133.33, 200, 1000, 1),
  ('CM-SEEGER-E20', 'ANELLO SEEGER E20 UNI 7435', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.003, 0, 0, 5, 0.06, 0.06, 0.06, 0.15, 0.12, 150.0, 300, 1000, 1),
  ('CM-MOLLA-C12', 'MOLLA A COMPRESSIONE FILO 1.2 D.12 L.40', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.004, 0, 0, 7, 0.32, 0.32, 0.32, 0.7, 0.62, 118.75, 200, 500, 1),
  ('CM-MOTOR-037', 'MOTORIDUTTORE 0,37 KW 1400 GIRI I=1:20', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 9.8, 0, 0, 8, 168.0, 168.0, 168.0, 255.0, 240.0, 51.79, 2, 5, 1),
  ('CM-VERN-RAL7035', 'VERNICE A POLVERE EPOSSIPOLIESTERE RAL 7035', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 9, 6.9, 6.9, 6.9, 9.315, 8.832, 35.0, 50, 150, 1),
  ('CM-VERN-RAL9005', 'VERNICE A POLVERE EPOSSIPOLIESTERE RAL 9005', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 9, 7.2, 7.2, 7.2, 9.72, 9.216, 35.0, 40, 100, 1),
  ('SL-FLANGIA-D120', 'FLANGIA TORNITA D.120 FORO 40 C40', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 2.9, 0, 0, 0, 11.1, 0, 0, 18.5, 17.0, 0, 20, 50, 1),
  ('SL-ALBERO-D30', 'ALBERO RETTIFICATO D.30 L.450 C40', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 2.5, 0, 0, 0, 14.4, 0, 0, 24.0, 22.0, 0, 10, 40, 1),
  ('SL-LAMIERA-PIEG', 'LAMIERA PIEGATA CARTER 600X400 SP.2', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 3.8, 0, 0, 0, 18.6, 0, 0, 31.0, 28.5, 0, 10, 30, 1),
  ('PF-STAFFA-90', 'STAFFA A L 90 GRADI ZINCATA 80X80X5', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.62, 1, 0, 0, 4.08, 0, 0, 6.8, 6.2, 0, 100, 300, 1),
  ('PF-SUPP-UCP204', 'SUPPORTO RITTO CON CUSCINETTO UCP 204', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.65, 1, 0, 0, 8.94, 0, 0, 14.9, 13.8, 0, 20, 60, 1),
  ('PF-CARRELLO-300', 'CARRELLO PORTAPEZZI 300 KG VERNICIATO', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 38.0, 1, 0, 0, 231.0, 0, 0, 385.0, 360.0, 0, 2, 5, 1),
  ('PF-TELAIO-MAC', 'TELAIO SALDATO PER MACCHINA TAGLIO 1200', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 145.0, 1, 0, 0, 750.0, 0, 0, 1250.0, 1190.0, 0, 0, 1, 1),
  ('PF-RIPARO-INOX', 'RIPARO ANTINFORTUNISTICO INOX 500X300', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 4.2, 1, 0, 0, 57.6, 0, 0, 96.0, 89.0, 0, 5, 10, 1),
  ('PF-RULLO-D60', 'RULLO TRASPORTATORE D.60 L.500 ZINCATO', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 2.1, 1, 0, 0, 16.5, 0, 0, 27.5, 25.8, 0, 30, 100, 1),
  ('PF-MANIGLIA-AL', 'MANIGLIA A PONTE ALLUMINIO ANODIZZATO 180', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.21, 1, 0, 0, 5.04, 0, 0, 8.4, 7.9, 0, 50, 200, 1),
  ('PF-CERN-INOX60', 'CERNIERA INOX 60X60 CON PERNO FISSO', 'PZ.', 'PZ.', 'PZ.', 1, 'KG.', 0.09, 1, 0, 0, 3.36, 0, 0, 5.6, 5.1, 0, 50, 200, 1),
  ('CS-DISCO-115', 'DISCO DA TAGLIO INOX 115X1 MM CONF. 25 PZ', 'CF.', 'PZ.', 'CF.', 25, 'KG.', 1.25, 0, 0, 10, 23.75, 23.75, 23.75, 47.5, 43.75, 100.0, 4, 10, 1),
  ('CS-FILO-SG2-08', 'FILO SALDATURA SG2 D.0,8 BOBINA 15 KG', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 10, 2.4, 2.4, 2.4, 3.24, 3.072, 35.0, 60, 150, 1),
  ('CS-GAS-ARCAL', 'MISCELA ARGON CO2 BOMBOLA 14 MC', 'NR.', 'NR.', 'NR.', 1, 'KG.', 0, 0, 0, 11, 62.0, 62.0, 62.0, 83.7, 79.36, 35.0, 2, 4, 1),
  ('CS-OLIO-EMULS', 'OLIO EMULSIONABILE PER LAVORAZIONI FUSTO 20 LT', 'LT.', 'LT.', 'LT.', 1, 'KG.', 0.9, 0, 0, 11, 3.1, 3.1, 3.1, 4.185, 3.968, 35.0, 40, 100, 1),
  ('SV-LAVORO-ORE', 'MANODOPERA DI OFFICINA', 'ORE', 'ORE', 'ORE', 1, 'KG.', 0, 0, 0, 0, 22.8, 0, 0, 38.0, 35.0, 0, 0, 0, 0),
  ('SV-ZINC-CALDO', 'ZINCATURA A CALDO CONTO TERZI', 'KG.', 'KG.', 'KG.', 1, 'KG.', 1, 0, 0, 12, 0.55, 0.55, 0.55, 0.9, 0.85, 63.64, 0, 0, 0),
  ('SV-TRASPORTO', 'TRASPORTO CON AUTOMEZZO PROPRIO', 'NR.', 'NR.', 'NR.', 1, 'KG.', 0, 0, 0, 0, 27.0, 0, 0, 45.0, 45.0, 0, 0, 0, 0);
UPDATE articoli.tbArticoli SET CODICE_IV1 = 1, PERC_IV1 = 22, CODICE_IVA = 1, PERC_IVA = 22,
  VALUTA = 1, VALUTA_TIP = 'EURO', DATA_ACQUI = '080124', CODICE_MRC1 = '';
UPDATE articoli.tbArticoli SET UBICAZ = 'SC-' || substr(CODICE, 1, 2), TEMP_APPRV = 10
  WHERE CODICE LIKE 'MP-%' OR CODICE LIKE 'CM-%';
UPDATE articoli.tbArticoli SET SOGGCONAI = 1, CODMATCONAI = 'AC' WHERE CODICE LIKE 'PF-%';
UPDATE articoli.tbArticoli SET NOTE = 'VERIFICARE CERTIFICATO 3.1 AL RICEVIMENTO' WHERE CODICE LIKE 'MP-%';
UPDATE articoli.tbArticoli SET PREZZ_LIS2 = round((PREZZ_LIST * 0.96)::numeric, 3), ACQ2B = QUANT_RIOR * 2,
  PREZZ_ACQ2 = round((PREZZ_LIST * 0.96)::numeric, 3), SCONTO2 = 4 WHERE CODICE LIKE 'CM-%' AND PREZZ_LIST > 0;

-- Descriptions in English of the finished products.
INSERT INTO articoli.tbLingArt (NUMERO, LINGUA, DESCRIZIONE)
SELECT a.NUMERO, 'GR', v.descr FROM (VALUES
  ('PF-STAFFA-90', 'ZINC PLATED 90 DEGREE ANGLE BRACKET 80X80X5'),
  ('PF-SUPP-UCP204', 'PILLOW BLOCK BEARING UNIT UCP 204'),
  ('PF-CARRELLO-300', 'PAINTED WORKPIECE TROLLEY 300 KG'),
  ('PF-TELAIO-MAC', 'WELDED FRAME FOR 1200 CUTTING MACHINE'),
  ('PF-RIPARO-INOX', 'STAINLESS STEEL SAFETY GUARD 500X300'),
  ('PF-RULLO-D60', 'GALVANISED CONVEYOR ROLLER D.60 L.500'),
  ('PF-MANIGLIA-AL', 'ANODISED ALUMINIUM BRIDGE HANDLE 180'),
  ('PF-CERN-INOX60', 'STAINLESS STEEL HINGE 60X60 FIXED PIN')) v(codice, descr)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
INSERT INTO articoli.tbLingArt (NUMERO, LINGUA, DESCRIZIONE)
SELECT a.NUMERO, 'D', 'WINKEL 90 GRAD VERZINKT 80X80X5' FROM articoli.tbArticoli a WHERE a.CODICE = 'PF-STAFFA-90';

-- The opening stock of warehouse 1 (main warehouse), before the documents of 2026 the
-- program makes (loads, deliveries and receipts move it from here to the stock the demo
-- shows); every other article gets its empty row. Ordered and committed quantities come
-- from the demo's orders only.
INSERT INTO articoli.tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, DATA_ULTCR, DATA_ULTSC)
SELECT a.NUMERO, v.q, v.o, v.i, v.cr, v.sc FROM (VALUES
  ('MP-TON-C40-30', 1850, 0, 0, '120224', '050324'),
  ('MP-TON-C40-50', 960, 0, 0, '120224', '050324'),
  ('MP-TON-INOX-20', 240, 0, 0, '120224', '050324'),
  ('MP-LAM-S235-3', 1200, 0, 0, '120224', '050324'),
  ('MP-LAM-S235-5', 2650, 0, 0, '120224', '050324'),
  ('MP-LAM-INOX-2', 380, 0, 0, '120224', '050324'),
  ('MP-TUBO-40X40', 84, 0, 0, '120224', '050324'),
  ('MP-TUBO-60X30', 150, 0, 0, '120224', '050324'),
  ('MP-PIATTO-50X5', 132, 0, 0, '120224', '050324'),
  ('MP-ALU-6082-40', 175, 0, 0, '120224', '050324'),
  ('CM-VITE-M8X25', 8400, 0, 0, '120224', '050324'),
  ('CM-VITE-M10X40', 5185, 0, 0, '120224', '050324'),
  ('CM-VITE-M12X50', 2300, 0, 0, '120224', '050324'),
  ('CM-DADO-M8', 12500, 0, 0, '120224', '050324'),
  ('CM-DADO-M10', 7600, 0, 0, '120224', '050324'),
  ('CM-ROND-M10', 9800, 0, 0, '120224', '050324'),
  ('CM-CUSC-6204', 164, 0, 0, '120224', '050324'),
  ('CM-CUSC-6206', 98, 0, 0, '120224', '050324'),
  ('CM-OR-40X3', 730, 0, 0, '120224', '050324'),
  ('CM-SEEGER-E20', 1150, 0, 0, '120224', '050324'),
  ('CM-MOLLA-C12', 410, 0, 0, '120224', '050324'),
  ('CM-MOTOR-037', 4, 0, 0, '120224', '050324'),
  ('CM-VERN-RAL7035', 118, 0, 0, '120224', '050324'),
  ('CM-VERN-RAL9005', 66, 0, 0, '120224', '050324'),
  ('SL-FLANGIA-D120', 35, 0, 0, '120224', '050324'),
  ('SL-ALBERO-D30', 22, 0, 0, '120224', '050324'),
  ('SL-LAMIERA-PIEG', 18, 0, 0, '120224', '050324'),
  ('PF-STAFFA-90', 590, 0, 0, '120224', '050324'),
  ('PF-SUPP-UCP204', 76, 0, 0, '120224', '050324'),
  ('PF-TELAIO-MAC', 1, 0, 0, '120224', '050324'),
  ('PF-RIPARO-INOX', 13, 0, 0, '120224', '050324'),
  ('PF-RULLO-D60', 85, 0, 0, '120224', '050324'),
  ('PF-MANIGLIA-AL', 220, 0, 0, '120224', '050324'),
  ('PF-CERN-INOX60', 62, 0, 0, '120224', '050324'),
  ('CS-DISCO-115', 12, 0, 0, '120224', '050324'),
  ('CS-FILO-SG2-08', 135, 0, 0, '120224', '050324'),
  ('CS-GAS-ARCAL', 3, 0, 0, '120224', '050324'),
  ('CS-OLIO-EMULS', 80, 0, 0, '120224', '050324'),
  ('PF-CARRELLO-300', 4, 0, 0, '120224', '050324')) v(codice, q, o, i, cr, sc)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
INSERT INTO articoli.tbArt (NUMERO) SELECT a.NUMERO FROM articoli.tbArticoli a
WHERE NOT EXISTS (SELECT 1 FROM articoli.tbArt c WHERE c.NUMERO = a.NUMERO);

-- Counters of warehouse 2 (finished goods); every other article gets its empty row.
INSERT INTO articoli.tbArt2 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, DATA_ULTCR, DATA_ULTSC)
SELECT a.NUMERO, v.q, v.o, v.i, v.cr, v.sc FROM (VALUES
  ('CM-VITE-M8X25', 1200, 0, 0, '120224', '050324'),
  ('CM-VITE-M10X40', 800, 0, 0, '120224', '050324'),
  ('CM-DADO-M8', 2000, 0, 0, '120224', '050324'),
  ('CM-DADO-M10', 1000, 0, 0, '120224', '050324'),
  ('CM-CUSC-6204', 12, 0, 0, '120224', '050324'),
  ('SL-LAMIERA-PIEG', 4, 0, 0, '120224', '050324'),
  ('PF-STAFFA-90', 420, 0, 0, '120224', '050324'),
  ('PF-SUPP-UCP204', 48, 0, 0, '120224', '050324'),
  ('PF-CARRELLO-300', 6, 0, 0, '120224', '050324'),
  ('PF-TELAIO-MAC', 2, 0, 0, '120224', '050324'),
  ('PF-RIPARO-INOX', 11, 0, 0, '120224', '050324'),
  ('PF-RULLO-D60', 120, 0, 0, '120224', '050324'),
  ('PF-MANIGLIA-AL', 210, 0, 0, '120224', '050324'),
  ('PF-CERN-INOX60', 180, 0, 0, '120224', '050324')) v(codice, q, o, i, cr, sc)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
INSERT INTO articoli.tbArt2 (NUMERO) SELECT a.NUMERO FROM articoli.tbArticoli a
WHERE NOT EXISTS (SELECT 1 FROM articoli.tbArt2 c WHERE c.NUMERO = a.NUMERO);

-- Counters of warehouse 3 (subcontractors); every other article gets its empty row.
INSERT INTO articoli.tbArt3 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, DATA_ULTCR, DATA_ULTSC)
SELECT a.NUMERO, v.q, v.o, v.i, v.cr, v.sc FROM (VALUES
  ('MP-TON-C40-30', 320, 0, 0, '120224', '050324'),
  ('MP-TON-INOX-20', 60, 0, 0, '120224', '050324'),
  ('MP-PIATTO-50X5', 18, 0, 0, '120224', '050324'),
  ('CM-VITE-M8X25', 3000, 0, 0, '120224', '050324'),
  ('CM-VITE-M10X40', 1500, 0, 0, '120224', '050324'),
  ('CM-VITE-M12X50', 400, 0, 0, '120224', '050324'),
  ('CM-DADO-M8', 4000, 0, 0, '120224', '050324'),
  ('CM-ROND-M10', 2500, 0, 0, '120224', '050324'),
  ('CM-CUSC-6206', 20, 0, 0, '120224', '050324'),
  ('CM-SEEGER-E20', 200, 0, 0, '120224', '050324'),
  ('SL-FLANGIA-D120', 60, 0, 0, '120224', '050324'),
  ('SL-ALBERO-D30', 14, 0, 0, '120224', '050324')) v(codice, q, o, i, cr, sc)
JOIN articoli.tbArticoli a ON a.CODICE = v.codice;
INSERT INTO articoli.tbArt3 (NUMERO) SELECT a.NUMERO FROM articoli.tbArticoli a
WHERE NOT EXISTS (SELECT 1 FROM articoli.tbArt3 c WHERE c.NUMERO = a.NUMERO);
