-- Warehouse movements of one year (also the fiscal warehouse register).
CREATE TABLE tbMov{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovv{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
