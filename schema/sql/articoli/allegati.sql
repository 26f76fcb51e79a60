-- Attachments of the records of this catalog: TIPOSQL the owner kind ("A" an
-- article, "F" a supplier condition of an article with its supplier in
-- CODICE_CF, "P" a production load, empty a bill of materials), NUMERO_DOC the
-- owner's key. The file is PATHH on the drive RETE, or on the shared folder's
-- drive when RETE is empty. DATARIF1 is a "ddmmyy" text.
CREATE TABLE tbDocc (LIKE morvo.layout_tbDocc INCLUDING ALL);
