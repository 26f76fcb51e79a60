-- The tables of a further delivery-note book of a year ({LIB} the book's number,
-- from 2 on): empty copies of the year's own note, row and attachment tables, with
-- their defaults. Made when the book is created, dropped with it.
CREATE TABLE tbMov{LIB}{AA} (LIKE tbMov{AA} INCLUDING ALL);
CREATE TABLE tbMovv{LIB}{AA} (LIKE tbMovv{AA} INCLUDING ALL);
CREATE TABLE tbDocc{LIB}{AA} (LIKE tbDocc{AA} INCLUDING ALL);
