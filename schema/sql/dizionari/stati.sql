-- Coded values of category 10: the states of a job order or production quote that its
-- card's state combo and the list's "Stato" filter offer. Codes 0 and 2 carry the
-- texts that the done box writes (category 12), so that the filter finds what the box
-- set; codes 2 and 3 count as fulfilled.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (10, 0, 'Da Evadere', 'Open', 'Pendiente', 'مفتوح', 0),
  (10, 1, 'In Lavorazione', 'In progress', 'En curso', 'قيد التنفيذ', 1),
  (10, 2, 'Evaso', 'Fulfilled', 'Cumplido', 'منجز', 2),
  (10, 3, 'Chiuso', 'Closed', 'Cerrado', 'مغلق', 3);

-- Coded values of category 7: the action state of a document row in its detail. The
-- row keeps the English word of its state ("Added", "Changed", "Cancelled!") whatever
-- the user's language, the word rows have always held; the combo shows these texts.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (7, 0, 'Aggiunta', 'Added', 'Añadida', 'مضافة', 0),
  (7, 1, 'Modificata', 'Changed', 'Modificada', 'معدّلة', 1),
  (7, 2, 'Annullata!', 'Cancelled!', '¡Anulada!', 'ملغاة!', 2);
