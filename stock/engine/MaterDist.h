#pragma once
// The lines that follow an article line on request: its note, the notes of its bill
// of materials in a language, and the components of its bill of materials as lines
// without stock movement.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// Opens an empty line before the current line of `righe` (at the end when it stands
// past the last), with the defaults of the caller code `codice` and the head's
// values `valori` ("DATA", "PERC_IVA" ...): the lines below move down by one, and the
// rows the document window shows with them move along. The document window lends
// it; it throws MorvoError, or leaves the lines as they were after reporting.
using InserisciRiga = std::function<void(morvo::db::Recordset& righe, const QString& codice, const QVariantMap& valori)>;

// What the line-entry dialog tells about the line just written.
struct IngressoDist {
  QString codiceChiamante;    // the caller code
  InserisciRiga inserisci;    // given: the lines go after the current line; empty: at the end
  QString codice;             // the article's CODICE
  QVariant note;              // the article's NOTE
  bool nota = false;          // the tool "Note" is ticked: the article's note alone
  int lingua = -1;            // the list index of the tool "Lingua"; -1 none chosen
  double quantita = 0;        // the QUANTITA of the line just written
};

// Lines of text after the article line: with "Note" the first 50 characters of the
// article's note (none for a blank note); otherwise the notes of its bill of
// materials in the chosen language (column STRINGA<n>) up to their first empty
// line. Inserted after the current line of `righe` (the place `in.inserisci` opens)
// or appended. The work is part of the caller's transaction on `cn`, on which
// `righe` must be open: a failure returns -1 with the error in `errore` (its trail
// "Sect. NoteDist() [code]"), and the caller rolls the whole line back.
int NoteDist(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoDist& in,
             const morvo::db::Recordset& testata, morvo::db::Recordset& righe, Errore& errore);

// The components in force of the article's bill of materials (no DATA2), in SQZ order
// (CODICE with CnfOrdCD 1), each as a line of quantity q × its quantity, with its
// variants, extra values and drawing codes. As NoteDist: in the caller's
// transaction, -1 with the error in `errore` ("Sect. MaterDist() [code]").
int MaterDist(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoDist& in,
              const morvo::db::Recordset& testata, morvo::db::Recordset& righe, Errore& errore);
