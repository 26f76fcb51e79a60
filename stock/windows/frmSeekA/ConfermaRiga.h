#pragma once
// The document path of the line-entry dialog's OK, and its subcontract tool "Conto
// Lav.", as business operations: each runs in one transaction on a connection of the
// company's article catalog (the article's record lock, the posting, the last sale
// price; or the bill-of-materials level: stock/engine/MdPostaRiga.h), and only then
// does the dialog's caller see the rows written, its totals and its head's weights
// change. A question the posting needs answered rolls the transaction back; the
// question is asked and the operation runs again with the answer.
#include "stock/engine/EsegueMg.h"

class frmSeekA;
class ChiamanteSeekA;
class Spazz1Finestra;
struct RigaSeekA;

// The line as the dialog holds it, in the words of the posting.
RigaDaPostare RigaDaDialogo(const RigaSeekA& riga, qlonglong articolo);

// The insertion of a line into a document window's lines (Spazz1): the note lines
// that follow a line written into the window's empty current row go there.
InserisciRiga InserimentoNellaFinestra(Spazz1Finestra* finestra);

// The line into the caller's document, with its last sale price. 0 posted; -1 nothing
// written (refused, given up or failed, the price's record included: the user was
// told).
int PostaRigaDocumento(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& riga);

// The components of the article's bill of materials into the caller's document as
// the head's cause says (EsegueDist operation 2). 0 posted, -1 nothing written.
int PostaContoLavoro(frmSeekA& dialog, ChiamanteSeekA& caller, const RigaSeekA& riga);

// Makes the dialog's OK post through these two (the program calls it at start-up).
void RegistraPostingRighe();
