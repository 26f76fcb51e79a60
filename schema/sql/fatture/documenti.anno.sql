-- Invoices of one year: accompanying (AC), sales (FV) and purchase (FA)
-- invoices, credit notes (NA), till receipts (SC), invoice receipts (RF) and tax
-- receipts (RI).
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
CREATE TABLE tbMovRF{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvRF{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbMovRI{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
-- a tax receipt says whether it is a takings receipt ("Corrispettivo")
ALTER TABLE tbMovRI{AA} ADD COLUMN CORRISPETT smallint DEFAULT 0;
CREATE TABLE tbMovvRI{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
