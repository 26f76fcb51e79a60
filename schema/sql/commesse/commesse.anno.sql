-- The job orders of one year: their heads, of the document layout (COSTIVARI is
-- the total of their sundry costs, DESCRIZIONE what the job order is for).
CREATE TABLE tbCom{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
ALTER TABLE tbCom{AA} ADD COLUMN DESCRIZIONE citext;
