-- The bills of materials an import stages for review ("Elab. Distinte Basi"), with
-- the work sheets they name: the tables of the company's ARTICOLI, from the same
-- layout (schema/sql/morvo/distinte.sql). NUMERO and NUMERO1 are article keys of the
-- company's ARTICOLI.
CREATE TABLE tbDist (LIKE morvo.layout_tbDist INCLUDING ALL);
CREATE TABLE tbDistt (LIKE morvo.layout_tbDistt INCLUDING ALL);
CREATE TABLE tbFas (LIKE morvo.layout_tbFas INCLUDING ALL);
CREATE TABLE tbFass (LIKE morvo.layout_tbFass INCLUDING ALL);
