-- The accounting causes: what a journal registration of each kind of document
-- books. NUMERO is the cause (1 sales invoice, 2 purchase invoice, 7 credit note,
-- 8 accompanying invoice, 9 takings, 33 receipt, 34 invoiced delivery note ...);
-- TIPO "V" sales, "A" purchases; REGIVA and REGIVACEE the VAT register and EU VAT
-- register (0 none); SOGGETTO 0 customer, 1 supplier; GESTPART 0 no open items, 1
-- open items, 2 the party's item settled within the registration; CAUSBANCA a
-- collection or payment; NUMDOC and NUMPROT whether the registration takes the
-- document number and a VAT protocol number; TIPODOC the electronic-invoice
-- document type. Flags are 0/1.
CREATE TABLE tbCaus (
  NUMERO integer PRIMARY KEY,
  CAUSALE citext,
  TIPO citext,
  TIPODOC citext,
  NOTE citext,
  REGIVA integer NOT NULL DEFAULT 0,
  REGIVACEE integer NOT NULL DEFAULT 0,
  SOGGETTO integer NOT NULL DEFAULT 0,
  GESTPART integer NOT NULL DEFAULT 0,
  GESTRIT smallint NOT NULL DEFAULT 0,
  CAUSBANCA smallint NOT NULL DEFAULT 0,
  NOTACRED smallint NOT NULL DEFAULT 0,
  IVASOSP smallint NOT NULL DEFAULT 0,
  IVA74TER smallint NOT NULL DEFAULT 0,
  CONTSEMPL smallint NOT NULL DEFAULT 0,
  TIPOPAG citext,
  NUMDOC smallint NOT NULL DEFAULT 0,
  NUMPROT smallint NOT NULL DEFAULT 0,
  AUTONUM smallint NOT NULL DEFAULT 0,
  RETTIFICA smallint NOT NULL DEFAULT 0,
  INSOLUTO smallint NOT NULL DEFAULT 0,
  CAUSANA integer,
  CAUSTES citext
);
