-- The journal posting of the demo company 001: the accounts the posting needs beside
-- the chart it started with (EU and suspended VAT, the five charges on sales and on
-- purchases, allowances, the packaging levy), the posting links that name them, the
-- VAT registers of the causes put right (purchases in the purchases register, takings
-- in the register of takings, the EU integration in the EU sales register), the model
-- lines of every cause the documents post with, a VAT code half non-deductible, the
-- Intrastat causes, an EU supplier beside the EU customer, and the journal switch on.

INSERT INTO contab.tbPConti (CODCONTO, DESCR1, DESCR2, RIFBANCA, NUOVO) VALUES
  ('342100', 'IVA SU ACQUISTI INTRACOMUNITARI', 'IVA A CREDITO CEE', 0, 0),
  ('342200', 'IVA SOSPESA SU ACQUISTI', 'IVA AD ESIGIBILITA'' DIFFERITA', 0, 0),
  ('762100', 'IVA SU VENDITE INTRACOMUNITARIE', 'INTEGRAZIONE ACQUISTI CEE', 0, 0),
  ('762200', 'IVA SOSPESA SU VENDITE', 'IVA AD ESIGIBILITA'' DIFFERITA', 0, 0),
  ('7610', 'DEBITI DIVERSI', NULL, 0, 0),
  ('761000', 'CONTRIBUTO AMBIENTALE IMBALLAGGI', 'DA VERSARE AL CONSORZIO', 0, 0),
  ('801100', 'BOLLI SU ACQUISTI', NULL, 0, 0),
  ('801200', 'SPESE DI INCASSO SU ACQUISTI', NULL, 0, 0),
  ('801300', 'ALTRE SPESE ACCESSORIE SU ACQUISTI', NULL, 0, 0),
  ('801400', 'IMBALLI SU ACQUISTI', NULL, 0, 0),
  ('8020', 'ONERI FINANZIARI', NULL, 0, 0),
  ('802000', 'ABBUONI E SCONTI PASSIVI', NULL, 0, 0),
  ('9010', 'RICAVI ACCESSORI', NULL, 0, 0),
  ('901000', 'RIMBORSO SPESE BOLLI', NULL, 0, 0),
  ('901100', 'RIMBORSO SPESE DI INCASSO', NULL, 0, 0),
  ('901200', 'ALTRI RICAVI ACCESSORI', NULL, 0, 0),
  ('901300', 'RIMBORSO SPESE DI TRASPORTO', NULL, 0, 0),
  ('901400', 'RIMBORSO SPESE DI IMBALLO', NULL, 0, 0),
  ('9020', 'PROVENTI FINANZIARI', NULL, 0, 0),
  ('902000', 'ABBUONI E SCONTI ATTIVI', NULL, 0, 0);

-- The posting links: allowances granted on sales are a cost, those received on
-- purchases a revenue; each charge on its own account.
UPDATE contab.tbVincoli SET
  PVABB = '802000', PAABB = '902000',
  GENIVAVCEE = '762100', GENIVAACEE = '342100', GENIVAVSOSP = '762200', GENIVAASOSP = '342200',
  GENCONAI = '761000',
  PVBOLL = '901000', PABOLL = '801100', PVINCA = '901100', PAINCA = '801200', PVVAR = '901200', PAVAR = '801300',
  PVSPED = '901300', PASPED = '801000', PVIMB = '901400', PAIMB = '801400'
WHERE ID = 1;

-- Purchases go to the purchases register (their EU integration to the EU sales
-- register), takings to the register of takings.
UPDATE contab.tbCaus SET REGIVA = 2, REGIVACEE = 4 WHERE NUMERO = 2;
UPDATE contab.tbCaus SET REGIVA = 3 WHERE NUMERO = 9;

-- The model lines: the customer or supplier master account, the revenue or cost and
-- the VAT, each on its side; a sales invoice also has its lines with withholding
-- (PROFESS 1), whose customer line takes the amount net of the withholding booked on
-- the withholding account.
INSERT INTO contab.tbCauss (NUMERO, CODCONTO, DAREAVERE, NOTE, PROFESS) VALUES
  (1, '300000', 'D', NULL, 0), (1, '900100', 'A', NULL, 0), (1, '762000', 'A', NULL, 0),
  (1, '300000', 'D', NULL, 1), (1, '900100', 'A', NULL, 1), (1, '762000', 'A', NULL, 1), (1, '341000', 'D', 'RITENUTA D''ACCONTO', 1),
  (2, '700000', 'A', NULL, 0), (2, '800100', 'D', NULL, 0), (2, '342000', 'D', NULL, 0),
  (7, '300000', 'A', NULL, 0), (7, '900100', 'D', NULL, 0), (7, '762000', 'D', NULL, 0),
  (8, '300000', 'D', NULL, 0), (8, '900100', 'A', NULL, 0), (8, '762000', 'A', NULL, 0),
  (9, '410000', 'D', NULL, 0), (9, '900100', 'A', NULL, 0), (9, '762000', 'A', NULL, 0),
  (33, '300000', 'D', NULL, 0), (33, '900100', 'A', NULL, 0), (33, '762000', 'A', NULL, 0),
  (34, '300000', 'D', NULL, 0), (34, '900100', 'A', NULL, 0), (34, '762000', 'A', NULL, 0);

-- A VAT code whose VAT is half non-deductible (cars, telephones), and the EU sales
-- that bear none.
INSERT INTO varie.tbAlqIva (CODICE_IVA, TIPO, PERC_IVA, PERC_IND, NOTE) VALUES
  (5, 'IVA 22% INDETRAIBILE 50%', 22, 50, NULL),
  (41, 'NON IMPONIBILE ART.41 DL 331/93', 0, 0, 'Operazione non imponibile ai sensi dell''art. 41 D.L. 331/93');
SELECT setval(pg_get_serial_sequence('varie.tbalqiva', 'codice_iva'), (SELECT max(CODICE_IVA) FROM varie.tbAlqIva));

-- The Intrastat causes: sales and purchases of goods, and processing on behalf of
-- others (statistical value), by road, ex works.
INSERT INTO anni.tbItCausali (CODICE, XXX, LAVORAZ, CODNATURA, CODCONDIZ, CODMODI) VALUES
  (1, 'ACQUISTO O VENDITA DI MERCI', 0, 1, 1, 3),
  (2, 'LAVORAZIONE PER CONTO TERZI', 1, 4, 1, 3),
  (3, 'RESO O SOSTITUZIONE DI MERCI', 0, 2, 1, 3);
SELECT setval(pg_get_serial_sequence('anni.tbitcausali', 'codice'), (SELECT max(CODICE) FROM anni.tbItCausali));
INSERT INTO anni.tbItNomencl (CODICE, XXX) VALUES
  ('72193400', 'LAMIERE DI ACCIAI INOSSIDABILI LAMINATE A FREDDO');

-- The nomenclature codes of the articles the EU parties buy and sell.
UPDATE articoli.tbArticoli SET NOMENCL = '73269098' WHERE CODICE IN ('PF-STAFFA-90', 'PF-CARRELLO-300', 'PF-RULLO-D60');
UPDATE articoli.tbArticoli SET NOMENCL = '84799097' WHERE CODICE IN ('PF-TELAIO-MAC', 'PF-SUPP-UCP204');
UPDATE articoli.tbArticoli SET NOMENCL = '72193400' WHERE CODICE IN ('MP-LAM-INOX-2');

-- The EU customer's country of origin and province of the goods; an EU supplier.
UPDATE clienti.tbClienti SET ISO1 = 'DE', PROVINTRA = 'BS' WHERE CODICEPLUS = 'C029';
INSERT INTO clienti.tbFornitori (NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, TELEFONO, PART_IVA, ISO, NAZIONE, ESTERO, CEE,
                                 ISO1, PROVINTRA, CODICE_PAG, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, VALUTA, PREZZ_LIST, GESTPART,
                                 RICARSCON, CODICEPLUS)
VALUES ('EDELSTAHL HANDEL WIEN GMBH', 'INDUSTRIESTRASSE 48', '1230', 'WIEN', '', '+43 1 6162200', 'ATU57293811', 'AT', 'AUSTRIA', 1, 1,
        'AT', 'BS', 4, 1, 'IVA 22%', 22, 0, 'EURO', 1, 1, 1, 'F021');

-- Documents are posted to the journal.
UPDATE anni.tbConf SET PNOTA = 1;
