#pragma once
// The statements of the job-order picker: the open job orders of a year and the lines
// of one of them that a time record may charge (its work centre, priced by a
// production sheet, not done, not excluded, not closed), by SQZ. The year suffix is
// checked; the values go as parameters.
#include <QString>

#include "core/engine/MdRicerca.h"

// Throws MorvoError (947) for a year that names no job-order table.
CondizioneSql CommesseAperteSeek(const QString& anno, const QString& colonne, bool rapido);
// The same searched: `colonna` (NUMERO_DOC or DESCRIZIONE) begins with `testo`, taken
// as text ("%" and "_" match only themselves); `conProdotto` keeps the job orders with
// a product code. With `rapido` the newest first, 26 only without a search.
CondizioneSql CommesseAperteCerca(const QString& anno, const QString& colonne, bool rapido, const QString& colonna,
                                  const QString& testo, bool conProdotto);
CondizioneSql RigheCommessaSeek(const QString& anno, const QString& colonne, qlonglong commessa, qlonglong centro);
