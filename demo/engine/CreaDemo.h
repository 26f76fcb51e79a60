#pragma once
// The documents of the demo installation, made by the program's own engines as the
// demo's users would have made them, day by day: quotes and orders created, their
// lines entered with the prices the line entry proposes (and the commitments and
// orders the posting writes), the rows to deliver typed, fulfilments into delivery
// notes, goods-received notes and invoices with their registrations and instalments,
// warehouse movements and notes, job orders with their rows, a picking list and the
// production commitments of the open loads. The master data, settings and code
// tables are the demo rows of schema/demo/ (schema::LoadDemoData), loaded before;
// the rows that name the documents made here (their attachments) are loaded after
// (schema::LoadDemoDataAfterDocuments).
//
// Where an engine asks a question, the demo answers as its user would; where an
// engine refuses, the demo stops with the document and line it was making and the
// engine's own words (MorvoError): the demo has no document the program would not
// have written.
#include <QString>
#include <QStringList>

#include "core/engine/ContestoDitta.h"

namespace demo {

// Makes every document of company 001 (`ditta`: its context as the demo's user
// ADMIN signs in; the working date is set per document). What was made goes to
// `diario`, one line a document. Throws MorvoError.
void CreaDocumentiDemo(const ContestoDitta& ditta, QStringList& diario);

}  // namespace demo
