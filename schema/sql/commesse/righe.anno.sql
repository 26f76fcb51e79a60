-- The rows of the job orders of one year (their heads are tbCom of the year), and
-- the production quotes of one year with their rows: all of the document layout.
CREATE TABLE tbComm{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbPrv{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbPrvv{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
-- The recorded period of a working row: start and end date (six digits) and time of
-- day ("hhmm"); the job orders' rows only.
ALTER TABLE tbComm{AA} ADD COLUMN IF NOT EXISTS DATAINIZ citext, ADD COLUMN IF NOT EXISTS ORAINIZ citext,
  ADD COLUMN IF NOT EXISTS DATAFIN citext, ADD COLUMN IF NOT EXISTS ORAFIN citext;
