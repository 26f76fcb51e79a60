#pragma once
// What the warehouse-document window is lent by folders after its own: the journal
// posting of its accompanying invoices, set at start-up by the accounting folder
// (RegistraContabilitaMagazzino). While it is empty, an accompanying invoice with the
// journal on is refused (message 9102), never written without its registration.
#include "warehouse/engine/ContabMov.h"

inline ContabilitaMov ContabilitaFattureMov;
