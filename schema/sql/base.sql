-- What every catalog relies on: case-insensitive texts and the date rules.
CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;
-- Trigram indexes answer the searches of words anywhere in a text ("%word%").
CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public;
CREATE SCHEMA IF NOT EXISTS morvo;

-- A stored date text ("ddmmyy", "mmddyy", "ddmmyyyy", or with "/", "-", "." between
-- the parts) as a date, read with a date style number: 1 and 101 month first, 3 and
-- 103 (and the other European styles) day first, 2, 102, 11, 111, 12 and 112 year
-- first; style 0 follows the installation's order (morvo.dateorder). Two-digit
-- years below 50 are 20yy, the others 19yy. A text that is no date gives NULL.
CREATE OR REPLACE FUNCTION morvo.data_iso(t text, style integer DEFAULT 0) RETURNS date
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  s text := btrim(coalesce(t, ''));
  p text[];
  a text; b text; c text;
  st integer := coalesce(style, 0) % 100;
  ord text;
  d integer; m integer; y integer;
BEGIN
  IF s = '' THEN RETURN NULL; END IF;
  IF s ~ '^[0-9]{1,4}[-/.][0-9]{1,2}[-/.][0-9]{1,4}$' THEN
    p := regexp_split_to_array(s, '[-/.]');
    a := p[1]; b := p[2]; c := p[3];
  ELSIF s ~ '^[0-9]{6}$' OR s ~ '^[0-9]{8}$' THEN
    IF st IN (2, 11, 12) THEN
      a := left(s, length(s) - 4); b := substr(s, length(s) - 3, 2); c := right(s, 2);
    ELSE
      a := substr(s, 1, 2); b := substr(s, 3, 2); c := substr(s, 5);
    END IF;
  ELSE
    RETURN NULL;
  END IF;

  IF st IN (2, 11, 12) THEN
    ord := 'ymd';
  ELSIF st = 1 THEN
    ord := 'mdy';
  ELSIF st = 0 THEN
    ord := CASE WHEN current_setting('morvo.dateorder', true) = 'mmddyy' THEN 'mdy' ELSE 'dmy' END;
  ELSE
    ord := 'dmy';
  END IF;

  IF ord = 'ymd' THEN
    y := a::integer; m := b::integer; d := c::integer;
    IF length(a) <= 2 THEN y := CASE WHEN y < 50 THEN 2000 + y ELSE 1900 + y END; END IF;
  ELSE
    IF ord = 'mdy' THEN m := a::integer; d := b::integer; ELSE d := a::integer; m := b::integer; END IF;
    y := c::integer;
    IF length(c) <= 2 THEN y := CASE WHEN y < 50 THEN 2000 + y ELSE 1900 + y END;
    ELSIF length(c) = 3 THEN RETURN NULL; END IF;
  END IF;

  IF m < 1 OR m > 12 OR d < 1 OR y < 1 THEN RETURN NULL; END IF;
  IF d > extract(day FROM (make_date(y, m, 1) + interval '1 month - 1 day')) THEN RETURN NULL; END IF;
  RETURN make_date(y, m, d);
END
$$;

-- The text a search compares and a list sorts by: lower case, as citext compares,
-- with the typographic apostrophes (U+2019, U+2018) read as the plain one, so that a
-- text is found whatever apostrophe it was stored or typed with. Used as
-- "morvo.testo_ricerca(col) COLLATE \"C\"" on both sides of a search, so that one
-- index on that expression answers "begins with" and gives the order of the list.
CREATE OR REPLACE FUNCTION morvo.testo_ricerca(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT translate(lower(t), U&'\2019\2018', '''''') $$;

-- Record locks: the key of a record ("schema.table", its key values joined by "|"),
-- as the lock routines take it; and the test a bulk statement uses to pass over the
-- records that another workstation holds (true when this transaction may touch it).
CREATE OR REPLACE FUNCTION morvo.record_key(tbl text, k text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT hashtextextended(lower(tbl) || '|' || k, 0) $$;

CREATE OR REPLACE FUNCTION morvo.record_free(tbl text, k text) RETURNS boolean
LANGUAGE sql VOLATILE AS $$ SELECT pg_try_advisory_xact_lock(morvo.record_key(tbl, k)) $$;
