-- The companies of the installation. CODICE is the company number: its folder is
-- DITTE\DITTAnnn\ and its catalogs carry nnn from company 002 on. TIPO is the name
-- shown in the log-in list and the status bar; RETE, when set, a drive letter
-- (its first character) that holds the company's data tree.
CREATE TABLE tbDitte (
  CODICE integer PRIMARY KEY CHECK (CODICE BETWEEN 1 AND 999),
  TIPO citext,
  RETE citext
);
