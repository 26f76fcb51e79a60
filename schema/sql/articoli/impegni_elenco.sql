-- The commitments of one article as the windows list them: by delivery date, then
-- in the order they were made.
CREATE INDEX tbImpProd_consegna ON tbImpProd (NUMERO, DATACONS, SQZ);
