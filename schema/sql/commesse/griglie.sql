-- Stored column layouts of the job-order (tbComCnf) and production-quote (tbPrvCnf)
-- windows: GRIGLIA 1 the list grid, 2 the lines grid; COLONNA orders the rows of a
-- grid. Kept outside the program, read at start-up.
CREATE TABLE tbComCnf (
  GRIGLIA smallint NOT NULL CHECK (GRIGLIA IN (1, 2)),
  COLONNA integer NOT NULL,
  INTESTAZIONE citext,
  CAMPO citext,
  BLOCCATO smallint NOT NULL DEFAULT 0,
  LARGHEZZA integer NOT NULL DEFAULT 0,
  FORMATO citext,
  ALLINEAM smallint NOT NULL DEFAULT 0,
  PRIMARY KEY (GRIGLIA, COLONNA)
);
CREATE TABLE tbPrvCnf (LIKE tbComCnf INCLUDING ALL);
