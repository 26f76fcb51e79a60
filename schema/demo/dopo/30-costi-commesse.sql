-- The sundry costs of the demo's job order 1 of 2026 (its header's COSTIVARI is their
-- sum of 1700.00, typed on its card).
INSERT INTO commesse.tbCostiVari26 (NUMERO_DOC, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, PREZZ_VEND) VALUES
  (1, 'TRASFERTA SQUADRA MONTAGGIO', 'GG', 2, 350, 700),
  (1, 'NOLEGGIO GRU 30 T', 'ORE', 4, 95, 380),
  (1, 'TRASPORTO ECCEZIONALE', 'VG', 1, 620, 620);
