-- Attachments of the demo's documents, added once the program has made them: the
-- signed confirmations of two fulfilled customer orders and the drawing of an open
-- one (kept on a network share); customer order 10 keeps a copy of the document model
-- (filled from its header with "Compila Dati") and a linked data sheet; the standard
-- models of the company for "Modelli".
INSERT INTO moviment.tbDocc (TIPOSQL, NUMERO_DOC, PATHH, RETE, NOTE, DATARIF1) VALUES
  ('OC', 1, '\MORVOW\DOCUMENTI\ORDINI\OC-0001-CONFERMA.PDF', '', 'CONFERMA D''ORDINE FIRMATA', '090126'),
  ('OC', 2, '\MORVOW\DOCUMENTI\ORDINI\OC-0002-CONFERMA.PDF', '', 'CONFERMA D''ORDINE FIRMATA', '130126'),
  ('OC', 4, '\UFFICIO-TECNICO\DISEGNI\TELAIO-MAC-REV3.PDF', '\\SERVER\TECNICO', 'DISEGNO DEL CLIENTE REV. 3', '200126');

INSERT INTO moviment.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, CODICEDOC, RETE, PATHH, NOTE, DATARIF1, CNC) VALUES
  ('OC', 10, 'Documento', 3, '', '\DOCUMENTI\CO0010.DOCX', 'CONFERMA D''ORDINE', '150324', 'C'),
  ('OC', 10, 'Altro ...', 2, 'C:', '\MORVOW\DOCUMENTI\Capitolato-ordine-10.txt', 'CAPITOLATO', '150324', 'C');

INSERT INTO contratti.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, RETE, PATHH, NOTE, DATARIF1, CNC) VALUES
  ('AGMD', 0, 'Documento', '', '\MORVOW\CONDIVISA\DITTA001\Modelli\OFFERTA.DOCX', 'OFFERTA STANDARD', '010324', 'C');

-- The drawing attached to the production quote "PREVENTIVO SUPPORTI MOTORE".
INSERT INTO commesse.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, PATHH, NOTE)
SELECT 'P26', q.NUMERO_DOC, 'PDF', 'C:\MORVOW\DOCUMENTI\SUPPORTO-MOTORE.PDF', 'Disegno del supporto'
FROM commesse.tbPrv26 q WHERE q.DESCRIZIONE = 'PREVENTIVO SUPPORTI MOTORE';
