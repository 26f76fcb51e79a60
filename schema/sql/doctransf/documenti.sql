-- Pro-forma invoices: one header and one rows table for every company and year, of
-- the document layout. They move no stock and are posted nowhere.
CREATE TABLE tbMov (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovv (LIKE morvo.layout_tbMovv INCLUDING ALL);
