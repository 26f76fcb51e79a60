-- The order schedule's settings of the demo. (Its two open customer orders 940 and 941
-- of one customer, one for each warehouse, with rows due on several dates and the
-- quantities to deliver now, and supplier order 942 bought for two of those rows, are
-- made by the program, demo/engine/.)
-- The settings of the schedule's picking import: the separated file, its heading line
-- skipped, the quantities of every open row reset before it is read.
UPDATE produz.tbConf SET PATHFILEA = 'C:\MORVOW\DOCUMENTI\Picking.txt', INIZRIF = 0, INIZCOD = 0, INIZQTA = 0, SEPARAT = ';',
                         DOPOREC = 1, CANCFILE = 0, PREZZI = 0, RESETFLD = 1;
