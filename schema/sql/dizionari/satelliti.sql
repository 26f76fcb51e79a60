-- Coded values of the document header satellites: 46 the port terms, 47 the means
-- of transport (RIF1 2 is the transport by carrier, whose carrier lines the
-- transport data keep), 95 the months of a party's excluded months.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (46, 0, 'Franco', 'Carriage paid', 'Portes pagados', 'أجور الشحن مدفوعة', 1),
  (46, 1, 'Assegnato', 'Carriage forward', 'Portes debidos', 'أجور الشحن على المستلم', 2),
  (46, 2, 'Franco con addebito in fattura', 'Carriage paid, charged on the invoice', 'Portes pagados con cargo en factura', 'أجور الشحن مدفوعة ومحملة على الفاتورة', 3),
  (47, 0, 'Mittente', 'Sender', 'Remitente', 'المرسل', 1),
  (47, 1, 'Vettore', 'Carrier', 'Transportista', 'الناقل', 2),
  (47, 2, 'Destinatario', 'Recipient', 'Destinatario', 'المستلم', 3),
  (95, 0, 'Gennaio', 'January', 'Enero', 'يناير', 1),
  (95, 1, 'Febbraio', 'February', 'Febrero', 'فبراير', 2),
  (95, 2, 'Marzo', 'March', 'Marzo', 'مارس', 3),
  (95, 3, 'Aprile', 'April', 'Abril', 'أبريل', 4),
  (95, 4, 'Maggio', 'May', 'Mayo', 'مايو', 5),
  (95, 5, 'Giugno', 'June', 'Junio', 'يونيو', 6),
  (95, 6, 'Luglio', 'July', 'Julio', 'يوليو', 7),
  (95, 7, 'Agosto', 'August', 'Agosto', 'أغسطس', 8),
  (95, 8, 'Settembre', 'September', 'Septiembre', 'سبتمبر', 9),
  (95, 9, 'Ottobre', 'October', 'Octubre', 'أكتوبر', 10),
  (95, 10, 'Novembre', 'November', 'Noviembre', 'نوفمبر', 11),
  (95, 11, 'Dicembre', 'December', 'Diciembre', 'ديسمبر', 12);
