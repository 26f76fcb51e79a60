-- The header columns of the job orders (tbCom) and production quotes (tbPrv) of one
-- year that the document layout has not: the job-order code and ticket, the
-- sign-offs, the machine and its documents, work dates, launch and quality
-- references, call type, invoicing progress, the picking-list state, the header's
-- exclusion flag that the searches read, and RICALCOLO: set where rows change outside
-- the card (time recorded against the working rows), so that the totals are computed
-- again by the next card that leaves the job order or its fulfilment; CalcTot clears
-- it. COSTOMEDIO is an amount here.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['tbCom{AA}', 'tbPrv{AA}'] LOOP
    EXECUTE format($f$
      ALTER TABLE %1$s
        ADD COLUMN IF NOT EXISTS DESCRIZIONE citext,
        ADD COLUMN IF NOT EXISTS CODDES citext,
        ADD COLUMN IF NOT EXISTS REQNUM citext,
        ADD COLUMN IF NOT EXISTS VISTOP smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS VISTOD smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS VISTOC smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS CALCOF smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS RICARICO double precision,
        ADD COLUMN IF NOT EXISTS MATRICOLA citext,
        ADD COLUMN IF NOT EXISTS MANUALE citext,
        ADD COLUMN IF NOT EXISTS SCHEMA1 citext,
        ADD COLUMN IF NOT EXISTS SCHEMA2 citext,
        ADD COLUMN IF NOT EXISTS DATAINIZLAV citext,
        ADD COLUMN IF NOT EXISTS DATAFINLAV citext,
        ADD COLUMN IF NOT EXISTS RIFLANCIO citext,
        ADD COLUMN IF NOT EXISTS ISO1 citext,
        ADD COLUMN IF NOT EXISTS ISO2 citext,
        ADD COLUMN IF NOT EXISTS ISO3 citext,
        ADD COLUMN IF NOT EXISTS CODICE_TC integer,
        ADD COLUMN IF NOT EXISTS GIAFATT numeric(19,4),
        ADD COLUMN IF NOT EXISTS AVANZ double precision,
        ADD COLUMN IF NOT EXISTS AVANZAL citext,
        ADD COLUMN IF NOT EXISTS ANNOTAZ1 citext,
        ADD COLUMN IF NOT EXISTS ANNOTAZ2 citext,
        ADD COLUMN IF NOT EXISTS CNC0 citext,
        ADD COLUMN IF NOT EXISTS NOTEPROD citext,
        ADD COLUMN IF NOT EXISTS DATASP citext,
        ADD COLUMN IF NOT EXISTS RIFCOMM integer DEFAULT 0,
        ADD COLUMN IF NOT EXISTS RIFCOMMBIS citext,
        ADD COLUMN IF NOT EXISTS OPERATORE citext,
        ADD COLUMN IF NOT EXISTS DATARO citext,
        ADD COLUMN IF NOT EXISTS RIFORD citext,
        ADD COLUMN IF NOT EXISTS NUMPROD integer,
        ADD COLUMN IF NOT EXISTS LAVORATO smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS ORDINATO smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS RESPUFFTEC citext,
        ADD COLUMN IF NOT EXISTS DATARUF citext,
        ADD COLUMN IF NOT EXISTS RESPPROD citext,
        ADD COLUMN IF NOT EXISTS DATARP citext,
        ADD COLUMN IF NOT EXISTS ESCL smallint DEFAULT 0,
        ADD COLUMN IF NOT EXISTS RICALCOLO smallint DEFAULT 0,
        ALTER COLUMN COSTOMEDIO DROP DEFAULT$f$, t);
    EXECUTE format('ALTER TABLE %s ALTER COLUMN COSTOMEDIO TYPE numeric(19,4) USING COSTOMEDIO::numeric', t);
  END LOOP;
END
$$;
