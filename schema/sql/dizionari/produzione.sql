-- Coded values of production engineering. Category 160: the units of measure of the
-- work centres (code 0 the unit a new centre gets). Category 258: the ten labour
-- levels of a work centre a phase chooses from. Category 178: the price a costing
-- takes for the components (0 the last purchase price, 1 the free stock layers).
-- Other subsystems list the same categories: rows already there are kept.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (160, 0, 'ORE', 'HRS', 'HRS', 'ساعة', 0),
  (160, 1, 'MIN.', 'MIN.', 'MIN.', 'دقيقة', 1),
  (160, 2, 'PZ.', 'PCS', 'PZS.', 'قطعة', 2),
  (160, 3, 'KG.', 'KG.', 'KG.', 'كغ', 3),
  (160, 4, 'MQ', 'SQM', 'M2', 'م2', 4),
  (160, 5, 'ML', 'LM', 'ML', 'م.ط', 5),
  (160, 6, 'NR.', 'NO.', 'NR.', 'عدد', 6),
  (160, 7, 'QT.', 'QTY', 'CANT', 'كمية', 7),
  (258, 1, 'Lavoraz. 1', 'Labour 1', 'Trabajo 1', 'عمل 1', 1),
  (258, 2, 'Lavoraz. 2', 'Labour 2', 'Trabajo 2', 'عمل 2', 2),
  (258, 3, 'Lavoraz. 3', 'Labour 3', 'Trabajo 3', 'عمل 3', 3),
  (258, 4, 'Lavoraz. 4', 'Labour 4', 'Trabajo 4', 'عمل 4', 4),
  (258, 5, 'Lavoraz. 5', 'Labour 5', 'Trabajo 5', 'عمل 5', 5),
  (258, 6, 'Lavoraz. 6', 'Labour 6', 'Trabajo 6', 'عمل 6', 6),
  (258, 7, 'Lavoraz. 7', 'Labour 7', 'Trabajo 7', 'عمل 7', 7),
  (258, 8, 'Lavoraz. 8', 'Labour 8', 'Trabajo 8', 'عمل 8', 8),
  (258, 9, 'Lavoraz. 9', 'Labour 9', 'Trabajo 9', 'عمل 9', 9),
  (258, 10, 'Lavoraz.10', 'Labour 10', 'Trabajo 10', 'عمل 10', 10),
  (178, 0, 'Ultimo P.Acquisto', 'Last purchase price', 'Último precio de compra', 'آخر سعر شراء', 0),
  (178, 1, 'Per disponibilità', 'By availability', 'Por disponibilidad', 'حسب التوفر', 1)
ON CONFLICT (CATEGORIA, NUMERO) DO NOTHING;

-- Category 13: whether a working line is excluded (the entry's index is ESCL).
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (13, 0, 'No', 'No', 'No', 'لا', 0),
  (13, 1, 'Sì', 'Yes', 'Sí', 'نعم', 1)
ON CONFLICT (CATEGORIA, NUMERO) DO NOTHING;

-- Category 310: the processing types of the planning window, by position (0 supplier
-- orders, 1 work orders, 2 simulation, 3 simulation with the production commitments).
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (310, 0, 'Ordini Fornitori', 'Supplier orders', 'Pedidos a proveedores', 'طلبات الموردين', 0),
  (310, 1, 'Ordini di Lavorazione', 'Work orders', 'Órdenes de trabajo', 'أوامر العمل', 1),
  (310, 2, 'Solo Simulazione', 'Simulation only', 'Solo simulación', 'محاكاة فقط', 2),
  (310, 3, 'Simulazione con Impegni Produz.', 'Simulation with production commitments', 'Simulación con compromisos de producción', 'محاكاة مع التزامات الإنتاج', 3)
ON CONFLICT (CATEGORIA, NUMERO) DO NOTHING;
