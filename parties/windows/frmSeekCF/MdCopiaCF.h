#pragma once
// The copy of a chosen party into the head of a document: the main party with its
// address, commercial, payment, tax and transport data (in one or two passes), a
// second or third party, or the carrier. The copy is made aside and written into
// the head (DatMov) all at once when it is complete: a copy that stops or fails
// leaves the head as it was. Nothing is saved; the document saves its head.
#include <QString>

class frmSeekCF;
class ChiamanteCF;

enum class FamigliaCF { Nessuna, Principale, Secondaria, Vettore };
// The family of document callers a caller code belongs to.
FamigliaCF FamigliaDocumentoCF(const QString& code);

// How a write-back ended: written (the confirmation goes on), refused or stopped
// with the picker left open, or ended with the picker to be closed.
enum class EsitoCF { Scritto, Aperto, Chiuso };

// Copies the list's current party into the caller's head for a document code.
EsitoCF CopiaCFDocumento(frmSeekCF* picker, ChiamanteCF* caller, const QString& code, const QString& kind);

// The pending collection month a copy leaves its caller is written with the
// document's save: ScriviMeseRiba (parties/engine/MdStdDocCF.h).
