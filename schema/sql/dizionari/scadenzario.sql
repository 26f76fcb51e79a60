-- Coded values of category 255: the row states the order schedule's "Stato righe"
-- filter offers (every row, open rows, fulfilled rows, open rows with a quantity to
-- fulfil now).
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (255, 0, 'Tutte', 'All', 'Todas', 'الكل', 0),
  (255, 1, 'Aperte', 'Open', 'Abiertas', 'مفتوحة', 1),
  (255, 2, 'Evase', 'Fulfilled', 'Cumplidas', 'منجزة', 2),
  (255, 3, 'Da ...!', 'To fulfil now', 'Por cumplir', 'للتنفيذ الآن', 3);
