-- Coded values of category 10: the states of a job order or production quote that its
-- card's state combo and the list's "Stato" filter offer. Codes 0 and 2 carry the
-- texts that the done box writes (category 12), so that the filter finds what the box
-- set; codes 2 and 3 count as fulfilled.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (10, 0, 'Da Evadere', 'Open', 'Pendiente', 'مفتوح', 0),
  (10, 1, 'In Lavorazione', 'In progress', 'En curso', 'قيد التنفيذ', 1),
  (10, 2, 'Evaso', 'Fulfilled', 'Cumplido', 'منجز', 2),
  (10, 3, 'Chiuso', 'Closed', 'Cerrado', 'مغلق', 3);
