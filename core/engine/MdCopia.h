#pragma once
// Record copy: a record copied field by field into another recordset (or cleared),
// and the statements of the line insertion (core/windows/Spazz1.h): the rows that
// follow a document line and the first unit of the dimension units.
#include <QString>
#include <QVariant>

#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Recordset.h"

// What a copy mode asks for: 1 (and 3) copy into the current target row and save,
// 2 (and 4) add a target row, copy and save, 5 clear the current target row and
// save, 10 copy without saving. The mode becomes the mapped one (1, 2 or 10); a key
// "field+second" keeps its first field in `key` and gives the second here.
struct ModoCopia {
  bool azzera = false;
  QString seconda;
};
ModoCopia ModoDiCopia(int& mode, QString& key);

// The fields of the source's current row into the target's current row (or, when
// clearing, every field cleared by its type). The key fields are not copied: both
// take `number` when it is above 0. Fields the server fills (identity, time stamp)
// are never copied, fields the target lacks are skipped. `step` follows the field
// being copied ("Sect. (CopiaRecord) Field name [QTA / 8] ..."). Throws MorvoError.
void CopiaCampi(morvo::db::Recordset& target, morvo::db::Recordset& source, const QString& key, const ModoCopia& modo,
                double number, QString& step);

// The whole copy by the mode, saving by plain writes (the windows save through the
// record lock routines: core/windows/Spazz1.h). 0, or -1 with the error and the
// step it was met in in `errore`.
int CopiaRecord(int& mode, morvo::db::Recordset& target, morvo::db::Recordset& source, QString& key, double& number,
                Errore& errore);

// The rows that follow line `sqz` of a document's lines and move with its contents:
// the order tracing of a supplier order (code "7") and the notes of a special price
// list (code "3007"); empty for other codes.
CondizioneSql RigheSeguaci(const QString& code, qlonglong sqz);
// The first coded text of the dimension units (category 157) in the language column
// `lingua` (IdxLingua), read on the dictionary's connection; empty while it is not open.
QString PrimaUnitaMisura(morvo::db::Connection* dizionario, const QString& lingua);
