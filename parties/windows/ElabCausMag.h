#pragma once
// A picked warehouse cause into the current row of a document head (CODICE_CAUS,
// DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT), unsaved: the caller saves the head.
#include "platform/db/Recordset.h"

// The cause recordset stands on the picked row. A Null description is copied as an
// empty text. A recordset at its end or beginning copies nothing and tells the user
// with message 254; an error is reported ("Sect. ElabCausMag()") and copies nothing
// further. 0, or -1.
int ElabCausMag(morvo::db::Recordset& head, const morvo::db::Recordset& cause);
