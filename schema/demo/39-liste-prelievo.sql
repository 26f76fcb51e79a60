-- Demo picking list of company 001: job order 2 of 2026 (carpentry for a painting
-- line) with its drawings, dimensions and specific weights; rows of two suppliers
-- (steel plates and tubes, bolts), a row available from stock and an excluded one;
-- a bracket with a bill of materials (for the request for quotation); work centres 1
-- and 5 with the times and costs recorded, which "Calcola" carries into the job
-- order's working rows of those centres. The job order's notes record, and the
-- compiler's and production manager's sign-offs.
INSERT INTO commesse.tbLista26 (NUMERO_DOC, CODICE1, DISEGNATORE, POSIZIONE, POSIZIONE1, PEZZI, NUMERO, CODICE, DESCRIZION, NOTE,
                                AX, BX, CX, UNITA_MIS11, PESOSP, QUANTITA, UNITA_MIS1, PREZZ_ACQU, PREZZ_VEND, CODICE_TLP, CODICE_CF,
                                DIST, DISP, ESCL, CODCENTROC1, TEMPOCNS1, COSTOCNS1, CODCENTROC2, TEMPOCNS2, COSTOCNS2, RETE, PATHH)
SELECT 2, v.dis, 'ING. FERRARI', v.pos, v.item, v.pz, COALESCE(a.NUMERO, 0), COALESCE(a.CODICE, ''), COALESCE(a.DESCRIZION, v.descr),
       v.mat, v.ax, v.bx, v.cx, 'mm', v.peso, v.q, COALESCE(a.UNITA_MIS1, 'NR'), v.costo, round((v.q * v.costo)::numeric, 2), v.tipo,
       f.CODICE, COALESCE(a.DIST, 0), v.disp, v.escl, v.c1, v.t1, v.k1, v.c2, v.t2, v.k2, 'Z:', v.path
FROM (VALUES
  -- drawing, position, item, pieces, article, description, material, A, B, C, weight, quantity, cost, type, supplier, available, excluded, centres
  (1, 'TAV-101', '1', 'A1', 4, 'MP-LAM-S235-3', NULL, 'S235JR sp. 3', 1000, 500, 3, 7.85, 47.12, 1.1, 1, 'F001', 0, 0, 1, 2.5, 95.0, 5, 1.5, 63.0, '\DISEGNI\TAV-101.DWG'),
  (2, 'TAV-101', '2', 'A2', 8, 'MP-TUBO-40X40', NULL, 'Tubo 40x40 sp. 2', 1200, 0, 0, 0, 8, 4.2, 1, 'F003', 0, 0, 1, 1.0, 38.0, 0, 0, 0, '\DISEGNI\TAV-101.DWG'),
  (3, 'TAV-102', '1', 'B1', 36, 'PF-RULLO-D60', NULL, NULL, 0, 0, 0, 0, 36, 18, 2, 'F001', 1, 0, 0, 0, 0, 0, 0, 0, '\DISEGNI\TAV-102.DWG'),
  (4, 'TAV-102', '2', 'B2', 12, 'PF-STAFFA-90', NULL, 'Staffa a disegno', 0, 0, 0, 0, 12, 6.5, 2, 'F001', 0, 0, 5, 0.8, 33.6, 0, 0, 0, '\DISEGNI\TAV-102.DWG'),
  (5, 'TAV-103', '1', 'C1', 100, NULL, 'BULLONI M10X30 ZINCATI', NULL, 0, 0, 0, 0, 100, 0.12, 2, 'F005', 0, 0, 0, 0, 0, 0, 0, 0, NULL),
  (6, 'TAV-103', '2', 'C2', 2, 'MP-LAM-S235-3', NULL, 'Ritaglio scartato', 300, 200, 3, 7.85, 2.82, 1.1, 1, 'F001', 0, 1, 0, 0, 0, 0, 0, 0, NULL))
  v(o, dis, pos, item, pz, codice, descr, mat, ax, bx, cx, peso, q, costo, tipo, forn, disp, escl, c1, t1, k1, c2, t2, k2, path)
LEFT JOIN articoli.tbArticoli a ON a.CODICE = v.codice
LEFT JOIN clienti.tbFornitori f ON f.CODICEPLUS = v.forn
ORDER BY v.o;

-- The bolts are a free row (no article): the fulfilment passes it over.
INSERT INTO commesse.tbListaNote26 (NUMERO_DOC, NOTE)
VALUES (2, 'Verniciatura a polvere RAL 5015 dopo il montaggio.')
ON CONFLICT DO NOTHING;

UPDATE commesse.tbCom26 SET RESPUFFTEC = 'ING. FERRARI', DATARUF = '150126', RESPPROD = 'P. BONETTI', DATARP = '160126'
WHERE NUMERO_DOC = 2;
