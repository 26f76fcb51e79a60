-- The posting links of company 001: the accounts of its chart, stamp duty exempt
-- (VAT code 4), the other charges under the documents' VAT code 1 at 22%, on sales
-- and purchases alike.
INSERT INTO contab.tbVincoli (ID, PVABB, PAABB, GENIVAV, GENIVAA, GENCAS, GENCLI, GENCLIE, GENFOR, GENFORE, GENVEN, GENACQ,
                              PVBOLL, PABOLL, PVINCA, PAINCA, PVVAR, PAVAR, PVSPED, PASPED, PVIMB, PAIMB,
                              PVALQB, PAALQB, PVALPB, PAALPB, PVALQI, PAALQI, PVALPI, PAALPI, FORZCONTRVINC) VALUES
  (1, '999999', '999999', '762000', '342000', '410000', '300000', '301000', '700000', '701000', '900100', '800100',
   '900200', '801000', '900200', '801000', '900200', '801000', '900200', '801000', '900200', '801000',
   4, 4, 0, 0, 1, 1, 22, 22, 0);

SELECT setval(pg_get_serial_sequence('contab.tbvincoli', 'id'), max(ID)) FROM contab.tbVincoli;
