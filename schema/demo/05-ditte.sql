-- The demo installation's two companies. Their users are created by the set-up
-- program, which hashes their passwords.
INSERT INTO ditte.tbDitte (CODICE, TIPO, RETE) VALUES
  (1, 'MORVO DEMO S.R.L.', NULL),
  (2, 'OFFICINE DEMO DUE S.P.A.', NULL);
