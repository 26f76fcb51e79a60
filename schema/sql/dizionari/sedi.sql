-- Coded values of category 100: the kinds of a party's second address (TIPOSEDE).
-- The entry with RIF1 = 1 marks the administrative office.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (100, 1, 'Filiale', 'Branch', 'Sucursal', 'فرع', 0),
  (100, 2, 'Sede Amministrativa', 'Administrative office', 'Sede administrativa', 'المقر الإداري', 1),
  (100, 3, 'Indirizzo Fiscale', 'Tax address', 'Domicilio fiscal', 'العنوان الضريبي', 2),
  (100, 4, 'Sede Operativa', 'Operational site', 'Sede operativa', 'الموقع التشغيلي', 3),
  (100, 5, 'Altro', 'Other', 'Otro', 'أخرى', 4);
