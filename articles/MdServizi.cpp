#include "articles/MdServizi.h"

#include <QTabWidget>

#include "core/dictionary/MdDiz.h"
#include "core/startup/MdDiritti.h"
#include "lookup/helpers/MdStd.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

using namespace morvo;

bool ArtDiritto(int n) { return VerifUT(n); }

void ArtTraduci(QWidget* window) { DizionForm(0, window->objectName(), window, QString()); }

void ArtApici(MaskEdBox* box) { VrfApici(*box); }

bool ArtNumeroRifiutato(MaskEdBox* box, const QVariant& fallback) { return VrfNum(*box, fallback) != 0; }

// Pending: VrfSSTab0 (the edit mark of list-and-record windows) is not in this build.
void ArtSegnoModifica(int, QTabWidget*, QWidget*) {}
