-- The packaging levy: the packaging materials (CODMAT, as the article's CODMATCONAI
-- names them) with their levy per tonne (CONTRIBUTO).
CREATE TABLE tbCnMateriali (
  CODMAT citext PRIMARY KEY,
  MATERIALE citext,
  CONTRIBUTO numeric(19,4) DEFAULT 0
);
