-- Demo time sharing of company 001: the mark-up presets of a second customer, and a
-- closed one of the first. (The open job order of 2026 with two bending lines priced by
-- production sheets and the time record of 8 hours of centre 2 over it are made by the
-- program, demo/engine/.)
INSERT INTO produz.tbSdPrdIncr (CODICE_CF, LOTTO, QTADIV, LOTTOFRZ, CODICE_MAT, INCRMAT, INCRTOT, DATA1, DATA2, NOTE) VALUES
  (1, 500, 5, 1, 0, 0, 15, '010123', '070124', 'RICARICO 2023'),
  (2, 100, 1, 0, 2, 5, 25, '080124', '', 'LAMIERA INOX'),
  (2, 1000, 10, 1, 0, 0, 12, '080124', '', 'GRANDI LOTTI');
