-- Attachments of the delivery notes of one year, in the attachments' layout:
-- NUMERO_DOC the note, PATHH the file.
CREATE TABLE tbDocc{AA} (LIKE morvo.layout_tbDocc INCLUDING ALL);
