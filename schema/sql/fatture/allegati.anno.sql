-- Attachments of the invoices and receipts of one year: NUMERO_DOC the document,
-- TIPOSQL its kind ("AC", "FV", "FA", "NA", "SC"), PATHH the file.
CREATE TABLE tbDocc{AA} (LIKE morvo.layout_tbDocc INCLUDING ALL);
