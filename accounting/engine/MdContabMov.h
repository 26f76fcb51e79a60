#pragma once
// The journal posting of the accompanying invoices of the warehouse-document window:
// the procedures of frmCtFV and the Intrastat rows behind the object the warehouse
// operations call (warehouse/engine/ContabMov.h), each in the operation's transaction.
//   crea          GestPNota mode 0: the new invoice's registration, with the working
//                 date as document and registration date and no party or amount yet;
//   togli         GestPNota mode 1 and GestIntra mode 1: the registration and the
//                 Intrastat rows go with the invoice;
//   ricostruisci  GestPNota1 with the invoice's totals and lines (its VAT rows, lines,
//                 open items and, for an EU party, its Intrastat rows);
//   cambiaNumero  CambNum: a new number or series of any of the window's documents.
#include "warehouse/engine/ContabMov.h"

ContabilitaMov ContabilitaFattureAccompagnatorie();
