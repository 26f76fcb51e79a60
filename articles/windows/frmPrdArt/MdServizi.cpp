/*
 * Thin forwarding functions through which the article window reaches rights, translation and input
 * checks.
 */
#include "articles/windows/frmPrdArt/MdServizi.h"

#include "core/windows/MdDizForm.h"
#include "core/windows/MdDiritti.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

using namespace morvo;

bool ArtDiritto(int n) { return VerifUT(n); }

void ArtTraduci(QWidget* window) { DizionForm(0, window->objectName(), window, QString()); }

void ArtApici(MaskEdBox* box) { VrfApici(*box); }

// VrfNum answers with a number; anything but 0 counts as refused.
bool ArtNumeroRifiutato(MaskEdBox* box, const QVariant& fallback) { return VrfNum(*box, fallback) != 0; }

