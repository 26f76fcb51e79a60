#pragma once
// The notes tool of a document window: free text typed in the notes window (kind 9,
// or 14 for job orders) added to the document as description rows.
#include <QLineEdit>
#include <QString>

#include "core/engine/Catalogo.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// Opens the notes window and, when "Salva Conf." ends it, writes its lines as
// description rows of the document of `testa` into `tabella` of `catalogo`, all of
// them or none (a failure is reported); the rows data control is read again on the
// last row. A pending edit of the current row is saved first. True when rows came.
bool DocNote(int kind, morvo::DataControl* righe, morvo::DataControl* testa, const Catalogo& catalogo, const QString& tabella);

// "Chiude Partite" of the warehouse-document window: the journal open items of the
// current document (invoice or credit note) of `codice`. The main window has no
// open-items display yet: message 9203 says so. Message 5 without a document.
void ElabPartDoc(morvo::db::Recordset* testa, const QString& codice);

// Kind 11 of the notes window: a cash register's settings file chosen in the file
// dialog (in the shared folder's "CASSE\\"), its path written into `sorgente`, then
// its lines shown and, with "Salva Conf.", written back. A cancel shows nothing.
void DocNoteCassa(QLineEdit* sorgente, bool editable);
