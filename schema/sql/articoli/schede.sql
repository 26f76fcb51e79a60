-- Work sheets (routings) and their phases, from the one layout of
-- schema/sql/morvo/distinte.sql.
CREATE TABLE tbFas (LIKE morvo.layout_tbFas INCLUDING ALL);
CREATE TABLE tbFass (LIKE morvo.layout_tbFass INCLUDING ALL);
