#pragma once
// Lends the warehouse-document window the journal posting of its accompanying
// invoices (warehouse/windows/InterfacceMagazzino.h); called once at start-up.
void RegistraContabilitaMagazzino();
