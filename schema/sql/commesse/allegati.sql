-- Attachments of the job orders and production quotes: NUMERO_DOC the document,
-- PATHH the file.
CREATE TABLE tbDocc (LIKE morvo.layout_tbDocc INCLUDING ALL);
