#pragma once
// Small reads and changes the document windows share: the chosen variants into a row,
// the delivery light of a document, the check of a mandatory field left empty, month
// and day names in the user's language. None of them saves the row it changes, nor
// shows anything: the window shows the light, the warning or the message.
#include <QString>
#include <QStringList>
#include <memory>

struct ContestoDitta;

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The variants a "Variants" button shows ("RED+XL", "RED") into the row's VAR and
// VAR1: nothing for "Variants"; with a "+" VAR the part before it and VAR1 the part
// after it; without one VAR the whole caption (VAR1 as it was).
void Command2ElabVar(const QString& caption, morvo::db::Recordset& riga);

// The delivery light of a document: its picture key and the tip that says why.
struct LuceDocumento {
  QString immagine;      // "SLGreen", "SLYellow", "SLRed"; empty: the company keeps no light
  QString suggerimento;  // message 1599 (yellow), 1600 (red), empty (green)
};
// With the warning days CnfSemaforo (no light when 0): green, yellow when an open row
// is due within the warning days of the working date, red when one is already
// overdue. Owners "402" (load rows by CODICE), "2003" (launch rows not done), "600"
// (contract rows by DATASCAD) and any other (document rows with a quantity, not
// excluded). The rows of `rowsTable` for the document `key` are read on `cn`.
LuceDocumento SemaforoDocumento(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& owner,
                                const QString& rowsTable, long key);

// With CnfVrfCampTc0 on, the warning (message 712, the field and where it is empty)
// when the field the company names in tbConf1 VRFCAMPTC1 of its ANNI ("T" + a head
// field, another letter + a row field) is empty in the head or in an article row of
// the document `key`; empty when there is nothing to say. `lavoro` is reopened on the
// rows found. Reads on the connection of the head.
QString VrfCampTC0(const ContestoDitta& ditta, const morvo::db::Recordset& testata,
                   std::shared_ptr<morvo::db::Recordset>& lavoro, const QString& rowsTable, const QString& key);

// The name of a weekday (category 94, Sunday 1) or month (95) in the user's
// language: in an Italian installation (CodIso) the language's own names (months with
// a capital); otherwise the dictionary's coded values, and "" with message 631 in
// `avvisi` when it has none.
QString MonthDayName(const ContestoDitta& ditta, int categoria, long numero, QStringList& avvisi);
