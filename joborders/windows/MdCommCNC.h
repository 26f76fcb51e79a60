#pragma once
// The machine program files of job-order parts and the data files of the machine
// technologies, chosen through the file dialog for the machine exchange.
#include <QString>

#include "platform/db/Recordset.h"

// Mode 0: a part's program file, stored in the part's CNC0 and saved at once; mode 1
// the same, left unsaved; modes 2 to 4: a file to read, handed back in `text`. The
// dialog starts in the technology's write folder (modes 0 and 1) or read folder
// (modes 2 to 4), its machine-program folder for modes 1 to 3, the shared folder
// when they are empty. Without a technology: message 34 with `text`. A cancelled
// dialog on a part that names a program file asks message 985 before clearing it.
// True when done (a path, possibly empty, stored or handed back).
bool ElabFileCNC(int mode, const morvo::db::Recordset* tecnologia, morvo::db::Recordset* riga, QString& text);
