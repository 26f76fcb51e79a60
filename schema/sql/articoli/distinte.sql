-- Bills of materials: the head of a parent article and its lines, from the one
-- layout of schema/sql/morvo/distinte.sql (DOCTRANSF stages imported bills in
-- tables of the same layout).
CREATE TABLE tbDist (LIKE morvo.layout_tbDist INCLUDING ALL);
CREATE TABLE tbDistt (LIKE morvo.layout_tbDistt INCLUDING ALL);
