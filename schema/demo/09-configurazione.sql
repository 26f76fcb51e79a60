-- The configuration rows of both companies (created with their catalogs): company
-- heading, default VAT code, reseller reference; every other switch keeps its
-- default.
UPDATE anni.tbConf SET ANNO = 2026, NOMINATIVO = 'MORVO DEMO S.R.L.', INDIRIZZO = 'VIA DELLE OFFICINE 12',
  CAP = '20121', LOCALITA = 'MILANO', PROVINCIA = 'MI', PART_IVA = '01234567890', TELEFONO2 = '02 1234567',
  RIFRIVEND = 'Installazione dimostrativa', IVACOD = 1;
UPDATE anni002.tbConf SET ANNO = 2026, NOMINATIVO = 'OFFICINE DEMO DUE S.P.A.', INDIRIZZO = 'VIA DEL LAVORO 5',
  CAP = '40121', LOCALITA = 'BOLOGNA', PROVINCIA = 'BO', PART_IVA = '09876543210', TELEFONO2 = '051 7654321',
  RIFRIVEND = 'Installazione dimostrativa', IVACOD = 1;
UPDATE produz.tbConf SET NOMINATIVO = 'MORVO DEMO S.R.L.', RIFRIVEND = 'Installazione dimostrativa';
UPDATE produz002.tbConf SET NOMINATIVO = 'OFFICINE DEMO DUE S.P.A.', RIFRIVEND = 'Installazione dimostrativa';
