-- Warehouse movements of one year (also the fiscal warehouse register).
-- The register movements (FISCMG 1) carry their own key as their number: they are
-- held to one mirror per cause and source document instead, and leave the numbers
-- of the plain movements alone.
CREATE TABLE tbMov{AA} (LIKE morvo.layout_tbMov INCLUDING ALL EXCLUDING INDEXES);
ALTER TABLE tbMov{AA} ADD PRIMARY KEY (NUMERO_DOC);
CREATE UNIQUE INDEX tbMov{AA}_numero ON tbMov{AA} (NUMERO, (COALESCE(NUMEROBIS, '')), (right(DATA, 2)))
  WHERE COALESCE(FISCMG, 0) <> 1;
CREATE UNIQUE INDEX tbMov{AA}_registro ON tbMov{AA} (CODICE_CAUS, FATTFORN) WHERE FISCMG = 1;
CREATE TABLE tbMovv{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
