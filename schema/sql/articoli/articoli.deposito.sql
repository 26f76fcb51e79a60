-- The counters of one warehouse: one row per article (its NUMERO), made with the
-- article and deleted with it. Lists join tbArticoli with this table on NUMERO,
-- so its columns must not repeat names of tbArticoli. A new row carries only
-- NUMERO; the counters start at 0 and the dates empty. QTAINVENT and COSTOINVENT
-- are the inventory quantity and unit cost written together by the inventory.
-- A counter row never outlives its article, and there is no counter row of an
-- article that does not exist.
-- Created again for every warehouse of tbDepositi, so it must run more than once.
CREATE TABLE IF NOT EXISTS tbArt{DEP} (
  NUMERO integer PRIMARY KEY REFERENCES tbArticoli (NUMERO) ON DELETE CASCADE,
  QUANTITA double precision DEFAULT 0,
  ORDINATO double precision DEFAULT 0,
  IMPEGNATO double precision DEFAULT 0,
  QTAPROD double precision DEFAULT 0,
  DATA_ULTCR citext DEFAULT '',
  DATA_ULTSC citext DEFAULT '',
  QTAINVENT double precision DEFAULT 0,
  COSTOINVENT double precision DEFAULT 0
);
