#pragma once
// The accounting causes of the documents that reach the journal, and the data a
// journal entry takes from its cause: the cause list of a document window, the
// cause's settings copied into an entry, the refusal to change a document whose
// registration is already printed in the official books, and the check of one
// journal row. The cause of a document kind is GestCausCont (parties/engine/MdStdDocCF.h).
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The cause kind of a document window: "V" for 10, 13, 14, 16, 33, 36, 37, 38, "A"
// for 11, empty for the others.
QString TipoCausaDocumento(const QString& codice);

// GestCausCont0: `causali` opened on the company's CONTAB with the cause of the kind
// (NUMERO, CAUSALE, TIPODOC). A code without a kind opens nothing: 0. No such cause:
// -1 with `messaggio` 380. A failure: -1 with the error.
int GestCausCont0(const QString& codice, morvo::db::Recordset& causali, const ContestoDitta& ditta, int& messaggio,
                  Errore& errore);

// ElabDatiCaus: the settings of a cause (the current row of `causa`) into the current
// row of a journal entry, unsaved. Mode 0 (a cause picked for an entry) takes the
// open-item and withholding flags from the cause, mode 1 (the posting of documents)
// from `gestPart` and `gestRit`. An empty `descrizione` takes the cause's; `nota`
// comes back with the cause's note for causes above 9 other than 32, 33 and 34
// when it was empty. 0, or -1 with the error (the fields written so far stay).
int ElabDatiCaus(int modo, morvo::db::Recordset& voce, const morvo::db::Recordset& causa, int numero,
                 const QString& descrizione, QString& nota, int gestPart, int gestRit, const ContestoDitta& ditta,
                 Errore& errore);

// VrfCntb: whether a document may still be changed: its registration of the year
// (cause, number or, for cause 2, the supplier's invoice number, and suffix) is not
// printed in the journal, the VAT settlement or a VAT register. The service user
// always may. `stampe` receives the marks read (on `cn`). 0 free; -1 refused with
// `messaggio` 107. A query that fails refuses too (with the error, trail message 845).
int VrfCntb(morvo::db::Connection& cn, morvo::db::Recordset& stampe, const QVariant& causale, const QString& numero,
            const QVariant& numeroBis, const ContestoDitta& ditta, int& messaggio, Errore& errore);

// VrfRigaPN: a journal row without its side, or without the amount of its side, is
// incomplete: -1 with `testo` message 415, the registration's NUMREG and ")!"; 0 when
// complete.
int VrfRigaPN(const ContestoDitta& ditta, const morvo::db::Recordset& testa, const morvo::db::Recordset& riga, QString& testo);
