-- The code list of job orders with its captions (two lines of five 15-character
-- captions, 19 characters apart) and a renamed menu entry, and the register of machine
-- serial numbers. Codes CARP-01 and RIP-07 are used by job orders of 2026, so they may
-- not be deleted; COLL-02 is free.
INSERT INTO commesse.tbVarieCnf (DATITECNICI, STRINGA1, STRINGA2, VOCEMENU, NOMEVOCEMENU)
VALUES ('Dati tecnici dell''impianto',
        rpad('Potenza kW', 19) || rpad('Tensione V', 19) || rpad('Peso kg', 19) || rpad('Lunghezza mm', 19) || 'Larghezza mm',
        rpad('Verniciatura', 19) || rpad('Norma', 19) || rpad('Classe', 19) || rpad('Collaudo', 19) || 'Garanzia mesi',
        'Elenco Codici Commessa', NULL);

INSERT INTO commesse.tbVarie (CODDES, DESCRIZIONE, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CAMPO6, CAMPO7, CAMPO8, CAMPO9,
                              CAMPO10, NOTE)
VALUES ('CARP-01', 'CARPENTERIA LINEA DI VERNICIATURA', '15', '400', '2800', '12000', '1800', 'RAL 7035', 'EN 1090', 'EXC2',
        'IN SEDE', '24', 'Linea a tre stazioni.'),
       ('RIP-07', 'RIPARAZIONI TELAI', NULL, NULL, NULL, NULL, NULL, NULL, 'EN 1090', 'EXC1', NULL, '6', NULL),
       ('COLL-02', 'COLLAUDI PRESSO CLIENTE', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'CLIENTE', NULL, NULL);

INSERT INTO commesse.tbMatricole (MATRICOLA, MANUALE, SCHEMA1, SCHEMA2, XXX)
VALUES ('MT-2025-0001', 'MAN-SCAF-01', 'SCH-EL-100', 'SCH-PN-100', NULL),
       ('MT-2026-0002', 'MAN-VERN-02', 'SCH-EL-210', 'SCH-PN-210', NULL),
       ('MT-2026-0003', 'MAN-RULL-01', 'SCH-EL-300', NULL, NULL);
