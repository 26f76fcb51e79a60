#pragma once
// The lines that follow an article line on request: its note, the notes of its bill
// of materials in a language, and the components of its bill of materials as lines
// without stock movement.
#include <QString>
#include <QVariant>

class Spazz1Finestra;

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// What the line-entry dialog tells about the line just written.
struct IngressoDist {
  QString vrf;                // the caller code
  bool inserisci = false;     // after the current line (true) or at the end
  QString codice;             // the article's CODICE
  QVariant note;              // the article's NOTE
  bool nota = false;          // the tool "Note" is ticked: the article's note alone
  int lingua = -1;            // the list index of the tool "Lingua"; -1 none chosen
  double quantita = 0;        // the QUANTITA of the line just written
  Spazz1Finestra* finestra = nullptr;  // the document window, for the insertion
};

// Lines of text after the article line: with "Note" the first 50 characters of the
// article's note (none for a blank note); otherwise the notes of its bill of
// materials in the chosen language (column STRINGA<n>) up to their first empty
// line. Inserted after the current line of `righe` (the place opened by Spazz1) or
// appended. The work is part of the caller's transaction on `cn`, on which `righe`
// must be open: a failure returns -1 after the report "Sect. NoteDist() [code]", and
// the caller rolls the whole line back.
int NoteDist(morvo::db::Connection& cn, const IngressoDist& in, const morvo::db::Recordset& testata,
             morvo::db::Recordset& righe);

// The components in force of the article's bill of materials (no DATA2), in SQZ order
// (CODICE with CnfOrdCD 1), each as a line of quantity q × its quantity, with its
// variants, extra values and drawing codes. As NoteDist: in the caller's
// transaction, -1 after the report "Sect. MaterDist() [code]".
int MaterDist(morvo::db::Connection& cn, const IngressoDist& in, const morvo::db::Recordset& testata,
              morvo::db::Recordset& righe);
