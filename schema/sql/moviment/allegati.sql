-- Attachments of the documents of this catalog: TIPOSQL the owner kind ("PR" a
-- quote, "OC" a customer order, "OF" a supplier order, "RC" a request for
-- quotation), NUMERO_DOC the document's NUMERO_DOC. The file is PATHH on the drive
-- RETE, or on the shared folder's drive when RETE is empty. DATARIF1 is a "ddmmyy"
-- text. The same layout as the attachments of the article catalog.
CREATE TABLE tbDocc (LIKE morvo.layout_tbDocc INCLUDING ALL);
