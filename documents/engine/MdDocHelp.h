#pragma once
// Small helpers the document windows share: the chosen variants into a row, the
// delivery stoplight of a document, the warning about a mandatory field left empty,
// month and day names in the user's language, and clearing one field on request.
// None of them saves the row it changes.
#include <QString>
#include <memory>

class QAbstractButton;
class QWidget;

namespace morvo::db {
class Recordset;
}

// The variants a "Variants" button shows ("RED+XL", "RED") into the row's VAR and
// VAR1: nothing for "Variants"; with a "+" VAR the part before it and VAR1 the part
// after it; without one VAR the whole caption (VAR1 as it was).
void Command2ElabVar(const QAbstractButton* button, morvo::db::Recordset& riga);
void Command2ElabVar(const QString& caption, morvo::db::Recordset& riga);

// The delivery stoplight of a document, with the warning days CnfSemaforo (nothing
// when 0): green, yellow (message 1599) when an open row is due within the warning
// days of the working date, red (message 1600) when one is already overdue. Owners
// "402" (load rows by CODICE), "2003" (launch rows not done), "600" (contract rows
// by DATASCAD) and any other (document rows with a quantity, not excluded). The rows
// are read on the connection of `rs`. The image shows the picture; its property
// "Picture" keeps the key ("SLGreen", "SLYellow", "SLRed"). True when it was set.
bool Semaforo_Mngmt(const QString& owner, QWidget*& image, const QString& rowsTable, long key, const morvo::db::Recordset& rs);

// With CnfVrfCampTc0 on, warns (message 712) when the field the company names in
// tbConf1 VRFCAMPTC1 ("T" + a head field, another letter + a row field) is empty in
// the head or in an article row of the document `key`; `lavoro` is reopened on the
// rows found. Never stops the caller: 0.
int VrfCampTC0(const morvo::db::Recordset& testata, std::shared_ptr<morvo::db::Recordset>& lavoro, const QString& rowsTable,
               const QString& key);

// The name of a weekday (category 94, Sunday 1) or month (95) in the user's
// language: in an Italian installation the language's own names (months with a
// capital); otherwise the dictionary's tbControlli (message 631 and "" when missing).
QString MonthDayName(int categoria, long numero);

// Asks message 230; on Yes the field of the current row becomes "" when it holds a
// text, 0 otherwise. The row is not saved.
void AzzeraCampo(const QString& field, morvo::db::Recordset& rs);
