-- Coded values of the search-condition dialogs. Category 11: the yes/no/both lists
-- ("Inventario", "Evaso", "Estero", "Cee"): entry 0 no, 1 yes, 2 both. Category 15:
-- the kinds of the "C/CN" list, codes that stay as they are in every language.
-- Category 12: the fulfilment states of a document (code 1 is the text a generation
-- writes into EVASO of the source it fulfils). Category 250: the production states of
-- launches; 256 those of the time records.
INSERT INTO tbControlli (CATEGORIA, NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4, RIF1) VALUES
  (11, 0, 'No', 'No', 'No', 'لا', 0),
  (11, 1, 'Sì', 'Yes', 'Sí', 'نعم', 1),
  (11, 2, 'Tutti', 'All', 'Todos', 'الكل', 2),
  (12, 0, 'Da Evadere', 'Open', 'Pendiente', 'مفتوح', 0),
  (12, 1, 'Evaso', 'Fulfilled', 'Cumplido', 'منجز', 1),
  (15, 0, 'C', 'C', 'C', 'C', 0),
  (15, 1, 'CN', 'CN', 'CN', 'CN', 1),
  (15, 2, 'CO', 'CO', 'CO', 'CO', 2),
  (15, 3, 'PR', 'PR', 'PR', 'PR', 3),
  (15, 4, 'PN', 'PN', 'PN', 'PN', 4),
  (15, 5, 'VS', 'VS', 'VS', 'VS', 5),
  (15, 6, 'CV', 'CV', 'CV', 'CV', 6),
  (250, 0, 'Da Iniziare', 'Not started', 'Por iniciar', 'لم يبدأ', 0),
  (250, 1, 'In Esecuzione', 'In progress', 'En ejecución', 'قيد التنفيذ', 1),
  (250, 2, 'Terminato!', 'Finished!', '¡Terminado!', 'منتهٍ!', 2),
  (256, 0, 'Da Iniziare', 'Not started', 'Por iniciar', 'لم يبدأ', 0),
  (256, 1, 'In Esecuzione', 'In progress', 'En ejecución', 'قيد التنفيذ', 1),
  (256, 2, 'Da Iniziare + In Esecuz.', 'Not started + in progress', 'Por iniciar + en ejecución', 'لم يبدأ + قيد التنفيذ', 2),
  (256, 3, 'Terminato', 'Finished', 'Terminado', 'منتهٍ', 3),
  (256, 4, 'Qualsiasi Stato!', 'Any state!', '¡Cualquier estado!', 'أي حالة!', 4);

-- Long text 24: the help of the range and measure dialog.
INSERT INTO tbMemo (NUMERO, STRINGA1, STRINGA2, STRINGA3, STRINGA4) VALUES
  (24, 'Inserire i due valori richiesti e confermare con F2; Esc annulla.',
       'Enter the two values asked for and confirm with F2; Esc cancels.',
       'Introduzca los dos valores solicitados y confirme con F2; Esc cancela.',
       'أدخل القيمتين المطلوبتين وأكّد بالمفتاح F2؛ Esc للإلغاء.');
