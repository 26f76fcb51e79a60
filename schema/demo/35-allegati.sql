-- Attachments: the customer order 10 keeps a copy of the document model (filled
-- from its header with "Compila Dati") and a linked data sheet; the
-- standard models of the company for "Modelli".
INSERT INTO moviment.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, CODICEDOC, RETE, PATHH, NOTE, DATARIF1, CNC) VALUES
  ('OC', 10, 'Documento', 3, '', '\DOCUMENTI\CO0010.DOCX', 'CONFERMA D''ORDINE', '150324', 'C'),
  ('OC', 10, 'Altro ...', 2, 'C:', '\MORVOW\DOCUMENTI\Capitolato-ordine-10.txt', 'CAPITOLATO', '150324', 'C');

INSERT INTO contratti.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, RETE, PATHH, NOTE, DATARIF1, CNC) VALUES
  ('AGMD', 0, 'Documento', '', '\MORVOW\CONDIVISA\DITTA001\Modelli\OFFERTA.DOCX', 'OFFERTA STANDARD', '010324', 'C');
