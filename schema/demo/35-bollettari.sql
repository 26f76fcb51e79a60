-- A second delivery-note book of 2026 (for the warehouse branch); its tables are
-- made by the loader once the row is in.
INSERT INTO bolle.tbBol26 (CODICE, TIPO) VALUES (2, 'BOLLETTARIO FILIALE');
SELECT setval(pg_get_serial_sequence('bolle.tbbol26', 'codice'), (SELECT max(CODICE) FROM bolle.tbBol26));
