-- Attachments of the contracts: NUMERO_DOC the contract, PATHH the file.
CREATE TABLE tbDocc (LIKE morvo.layout_tbDocc INCLUDING ALL);
