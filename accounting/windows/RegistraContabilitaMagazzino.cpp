/*
 * Sets the ContabilitaFattureMov hook to what ContabilitaFattureAccompagnatorie() returns,
 * replacing its earlier value.
 */
#include "accounting/windows/RegistraContabilitaMagazzino.h"

#include "accounting/engine/MdContabMov.h"
#include "warehouse/windows/InterfacceMagazzino.h"

void RegistraContabilitaMagazzino() { ContabilitaFattureMov = ContabilitaFattureAccompagnatorie(); }
