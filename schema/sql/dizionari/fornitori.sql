-- Coded value of category 176: the choice of the supplier-conditions window that
-- stands for the article's last purchase price (beside the lists 1 to 4).
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (176, 1, 'Ultimo Prezzo', 'Last Price', 'Último Precio', 'آخر سعر', 0);
