-- The picking lists of the job orders of one year: the pieces and materials of a job
-- order (NUMERO_DOC), row key SQZ. The rows keep the document row layout, which the
-- stock engine reads when a list is fulfilled, and add the drawing, the dimensions
-- and their unit, the list type, the drawing file and the four work centres with the
-- time and cost recorded for each, and the marks of the rows' road (ordered, asked
-- for quotation, available, excluded, worked, printed).
CREATE TABLE IF NOT EXISTS tbLista{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
ALTER TABLE tbLista{AA}
  ALTER COLUMN PREZZ_ACQU TYPE numeric(19,4),
  ALTER COLUMN PREZZ_VEND TYPE numeric(19,4),
  ADD COLUMN IF NOT EXISTS POSIZIONE1 citext,
  ADD COLUMN IF NOT EXISTS DISEGNATORE citext,
  ADD COLUMN IF NOT EXISTS UNITA_MIS11 citext,
  ADD COLUMN IF NOT EXISTS CODICE_TLP integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS RETE citext,
  ADD COLUMN IF NOT EXISTS PATHH citext,
  ADD COLUMN IF NOT EXISTS CODCENTROC1 integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS CODCENTROC2 integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS CODCENTROC3 integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS CODCENTROC4 integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS TEMPOCNS1 double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS TEMPOCNS2 double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS TEMPOCNS3 double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS TEMPOCNS4 double precision DEFAULT 0,
  ADD COLUMN IF NOT EXISTS COSTOCNS1 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS COSTOCNS2 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS COSTOCNS3 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS COSTOCNS4 numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS RIFCOMM integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS STMPREC smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS MATACQ smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS DISP smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS LAVORATO smallint DEFAULT 0;
CREATE INDEX IF NOT EXISTS tbLista{AA}_posizione ON tbLista{AA} (NUMERO_DOC, POSIZIONE1, SQZ);
