-- Demo rows of the small code tables (shared VARIE and company 001).
-- Codes are written explicitly so that other tables can name them; the identity
-- counters are moved past them at the end of the file.

INSERT INTO varie.tbZone (CODICE, XXX, PREFIX) VALUES
  (1, 'NORD OVEST', 'NO'),
  (2, 'NORD EST', 'NE'),
  (3, 'CENTRO', 'CE'),
  (4, 'SUD E ISOLE', 'SU'),
  (5, 'ESTERO', 'EX');

INSERT INTO varie.tbAspMerc (CODICE_MER, TIPO) VALUES
  (1, 'A VISTA'),
  (2, 'SCATOLE'),
  (3, 'CARTONI'),
  (4, 'BANCALI'),
  (5, 'SFUSO'),
  (6, 'CASSE IN LEGNO');

INSERT INTO varie.tbMateriali (CODICE, XXX, SPESS, PESOSP, COSTO, DISATT, CODCENTRO) VALUES
  (1, 'LAMIERA FE DC01 1,5 MM', 1.5, 7.85, 0.95, 0, 1),
  (2, 'LAMIERA INOX AISI 304 2 MM', 2, 7.93, 3.20, 0, 1),
  (3, 'LAMIERA ALLUMINIO 3 MM', 3, 2.70, 2.80, 0, 1),
  (4, 'LAMIERA ZINCATA 1 MM', 1, 7.85, 1.10, 1, 1);

INSERT INTO varie.tbColori (CODICE, XXX, COSTO, DISATT, CODCENTRO) VALUES
  (1, 'RAL 9010 BIANCO PURO', 8.50, 0, 4),
  (2, 'RAL 7035 GRIGIO LUCE', 8.50, 0, 4),
  (3, 'RAL 5010 BLU GENZIANA', 9.20, 0, 4),
  (4, 'RAL 3000 ROSSO FUOCO', 9.80, 1, 4);

INSERT INTO varie.tbNazioni (CODICE, NAZIONE) VALUES
  (1, 'ITALIA'),
  (2, 'FRANCIA'),
  (3, 'GERMANIA'),
  (4, 'SPAGNA'),
  (5, 'SVIZZERA'),
  (6, 'AUSTRIA');

INSERT INTO varie.tbProvincie (CODICE, XXX) VALUES
  (1, 'MILANO'),
  (2, 'LODI'),
  (3, 'BERGAMO'),
  (4, 'BRESCIA'),
  (5, 'TORINO'),
  (6, 'ROMA');

INSERT INTO varie.tbGrpMrc (CODICE_MRC, TIPO, NOTE, PCPART, PCPARTA, PCPARTV, NOFATMLT) VALUES
  (1, 'MPR', 'MATERIE PRIME', NULL, '800100', '900100', 0),
  (2, 'SEML', 'SEMILAVORATI', NULL, '800200', '900100', 0),
  (3, 'PFIN', 'PRODOTTI FINITI', NULL, '800200', '900100', 0),
  (4, 'MINU', 'MINUTERIA E VITERIA', NULL, '800100', '900100', 0),
  (5, 'SERV', 'SERVIZI E LAVORAZIONI', NULL, '800300', '900200', 0);

INSERT INTO varie.tbSettori (CODICE, XXX, SOTTOCATEGORIA) VALUES
  (1, 'CARPENTERIA LEGGERA', NULL),
  (2, 'QUADRI ELETTRICI', NULL),
  (3, 'ARREDO INDUSTRIALE', NULL),
  (4, 'ARMADI', 'ARREDO INDUSTRIALE'),
  (5, 'BANCHI DA LAVORO', 'ARREDO INDUSTRIALE');

INSERT INTO varie.tbVarianti (CODICE, XXX, NOTE, ORD) VALUES
  (1, 'ROSSO', 'COLORE ROSSO', 1),
  (2, 'BLU', 'COLORE BLU', 2),
  (3, 'VERDE', 'COLORE VERDE', 3),
  (4, 'NERO', 'COLORE NERO', 4);

INSERT INTO varie.tbVarianti1 (CODICE, XXX, NOTE, ORD) VALUES
  (1, 'GREZZO', 'SENZA FINITURA', 1),
  (2, 'ZINCATO', 'ZINCATURA A CALDO', 2),
  (3, 'VERNICIATO', 'VERNICIATURA A POLVERE', 3);

INSERT INTO varie.tbMarche (CODICE, CODICE_MARC, MARCA) VALUES
  (1, 'BOS', 'BOSCH'),
  (2, 'SKF', 'SKF'),
  (3, 'FES', 'FESTO'),
  (4, 'WUR', 'WÜRTH');

INSERT INTO varie.tbAuto (CODICE, MEZZOTRASP, AUTISTA) VALUES
  (1, 'FURGONE IVECO DAILY', 'ROSSI MARIO'),
  (2, 'AUTOCARRO FIAT DUCATO', 'BIANCHI LUCA'),
  (3, 'MEZZO DEL VETTORE', NULL);

INSERT INTO varie.tbTipologie (CODICE, TIPANA, XXX) VALUES
  (1, 'CLIENTE DIRETTO', NULL),
  (2, 'RIVENDITORE', NULL),
  (3, 'DISTRIBUTORE', 'CON ESCLUSIVA DI ZONA'),
  (4, 'PUBBLICA AMMINISTRAZIONE', 'FATTURAZIONE ELETTRONICA PA');

INSERT INTO varie.tbTipAll (CODICE, XXX) VALUES
  (1, 'DISEGNO TECNICO'),
  (2, 'CERTIFICATO DI CONFORMITA'''),
  (3, 'SCHEDA TECNICA'),
  (4, 'FOTOGRAFIA');

INSERT INTO varie.tbReparti (CODICE, XXX, ALIQCOD, CODICE_IVA, PERC_IND) VALUES
  (1, 'REPARTO 1 - IVA 22%', 1, 22, 0),
  (2, 'REPARTO 2 - IVA 10%', 2, 10, 0),
  (3, 'REPARTO 3 - IVA 4%', 3, 4, 0);

INSERT INTO varie.tbStatiLav (CODICE, TIPO, XXX) VALUES
  (1, 'ATTE', 'IN ATTESA MATERIALE'),
  (2, 'LAVO', 'IN LAVORAZIONE'),
  (3, 'COLL', 'IN COLLAUDO'),
  (4, 'PRON', 'PRONTO PER LA SPEDIZIONE');

INSERT INTO commesse.tbTipoCh (CODICE, XXX) VALUES
  (1, 'COMMESSA DI PRODUZIONE'),
  (2, 'INTERVENTO IN GARANZIA'),
  (3, 'MANUTENZIONE PROGRAMMATA'),
  (4, 'RIPARAZIONE');

INSERT INTO commesse.tbTipoLP (CODICE, XXX) VALUES
  (1, 'PRELIEVO DA MAGAZZINO'),
  (2, 'PRELIEVO PER MONTAGGIO'),
  (3, 'CONTO LAVORO');

INSERT INTO contratti.tbCategoria (CODICE_MRC, TIPO, XXX) VALUES
  (1, 'MANU', 'MANUTENZIONE'),
  (2, 'ASSI', 'ASSISTENZA TECNICA'),
  (3, 'NOLE', 'NOLEGGIO');

-- Intrastat: natures of the transaction, modes of transport (the official code
-- leads the text) and delivery conditions, then a few nomenclature codes.
INSERT INTO anni.tbItNatura (CODICE, XXX) VALUES
  (1, 'ACQUISTO O VENDITA'),
  (2, 'RESTITUZIONE O SOSTITUZIONE DI MERCI'),
  (3, 'AIUTI GOVERNATIVI, PRIVATI O COMUNITARI'),
  (4, 'OPERAZIONI IN VISTA DI LAVORAZIONE PER CONTO'),
  (5, 'OPERAZIONI SUCCESSIVE ALLA LAVORAZIONE PER CONTO'),
  (6, 'OPERAZIONI SENZA TRASFERIMENTO DI PROPRIETA'''),
  (7, 'PROGRAMMI COMUNI DI DIFESA'),
  (8, 'FORNITURE PER CONTRATTI DI COSTRUZIONE'),
  (9, 'ALTRE TRANSAZIONI');

INSERT INTO anni.tbItModi (CODICE, XXX) VALUES
  (1, '1 - TRASPORTO MARITTIMO'),
  (2, '2 - TRASPORTO FERROVIARIO'),
  (3, '3 - TRASPORTO STRADALE'),
  (4, '4 - TRASPORTO AEREO'),
  (5, '5 - SPEDIZIONI POSTALI'),
  (6, '7 - INSTALLAZIONI FISSE DI TRASPORTO'),
  (7, '8 - TRASPORTO PER VIE D''ACQUA'),
  (8, '9 - PROPULSIONE PROPRIA');

INSERT INTO anni.tbItCondizioni (CODICE, XXX) VALUES
  (1, 'EXW - FRANCO FABBRICA'),
  (2, 'FCA - FRANCO VETTORE'),
  (3, 'FOB - FRANCO A BORDO'),
  (4, 'CPT - TRASPORTO PAGATO FINO A'),
  (5, 'CIF - COSTO, ASSICURAZIONE E NOLO'),
  (6, 'DAP - RESO AL LUOGO DI DESTINAZIONE'),
  (7, 'DDP - RESO SDOGANATO');

INSERT INTO anni.tbItNomencl (CODICE, XXX) VALUES
  ('73089098', 'COSTRUZIONI E PARTI DI COSTRUZIONI IN FERRO O ACCIAIO'),
  ('73269098', 'ALTRI LAVORI IN FERRO O ACCIAIO'),
  ('84799097', 'ALTRE MACCHINE E APPARECCHI MECCANICI'),
  ('94032080', 'ALTRI MOBILI DI METALLO');

INSERT INTO ximpostaz.tbMailLoc (SQZ, OGGETTO, NOTE) VALUES
  (1, 'INVIO DOCUMENTO', 'Gentile Cliente, in allegato trasmettiamo il documento in oggetto. Cordiali saluti.'),
  (2, 'CONFERMA D''ORDINE', 'Gentile Cliente, in allegato la conferma del Vostro ordine. Restiamo a disposizione per ogni chiarimento.'),
  (3, 'SOLLECITO DI PAGAMENTO', 'Gentile Cliente, dai nostri controlli risulta non ancora saldata la fattura allegata. Vi preghiamo di provvedere.');

-- Move every identity counter past the codes written above.
DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[
    ['varie.tbzone', 'codice'], ['varie.tbaspmerc', 'codice_mer'], ['varie.tbmateriali', 'codice'],
    ['varie.tbcolori', 'codice'], ['varie.tbnazioni', 'codice'], ['varie.tbprovincie', 'codice'],
    ['varie.tbgrpmrc', 'codice_mrc'], ['varie.tbsettori', 'codice'], ['varie.tbvarianti', 'codice'],
    ['varie.tbvarianti1', 'codice'], ['varie.tbmarche', 'codice'], ['varie.tbauto', 'codice'],
    ['varie.tbtipologie', 'codice'], ['varie.tbtipall', 'codice'], ['varie.tbreparti', 'codice'],
    ['varie.tbstatilav', 'codice'], ['commesse.tbtipoch', 'codice'], ['commesse.tbtipolp', 'codice'],
    ['contratti.tbcategoria', 'codice_mrc'], ['anni.tbitnatura', 'codice'], ['anni.tbitmodi', 'codice'],
    ['anni.tbitcondizioni', 'codice'], ['ximpostaz.tbmailloc', 'sqz']]
  LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), max(%I)) FROM %s HAVING max(%I) IS NOT NULL',
                   t[1], t[2], t[2], t[1], t[2]);
  END LOOP;
END
$$;
