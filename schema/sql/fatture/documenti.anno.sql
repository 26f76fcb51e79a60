-- Invoices of one year: accompanying (AC), sales (FV) and purchase (FA)
-- invoices, credit notes (NA) and till receipts (SC).
CREATE TABLE tbMovAC{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvAC{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbMovFV{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvFV{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbMovFA{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvFA{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbMovNA{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvNA{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbMovSC{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvSC{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
