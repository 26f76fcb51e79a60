-- The job orders of one year: their heads, of the document layout (COSTIVARI is
-- the total of their sundry costs).
CREATE TABLE tbCom{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
