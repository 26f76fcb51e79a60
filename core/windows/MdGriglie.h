#pragma once
// Stored column layouts of the job-order window's grids (COMMESSE tbComCnf for job
// orders, tbPrvCnf for production quotes): loaded once at start-up into the GrCom /
// GrPrv arrays (GlbArrays.h), applied each time a job-order, production-quote or
// picking-list window opens.
#include <QString>
#include <QWidget>

#include "platform/db/Recordset.h"

// Creates the fourteen layout arrays, 20 elements each: grid numbers, widths and
// alignments 0, captions, fields and formats empty, locks false.
void AzzeraGriglieCP();

// Loads the rows of a layout table (GRIGLIA, INTESTAZIONE, CAMPO, BLOCCATO,
// LARGHEZZA, FORMATO, ALLINEAM in the order GRIGLIA, COLONNA), from the current row
// on: kind "C" into the job-order arrays, any other kind into the production-quote
// arrays. A 21st row is an error (reported); the first 20 stay loaded.
int PersGridCP1(const QString& kind, morvo::db::Recordset& rows);

// Applies a loaded layout to a window that has the grids GridMov (list) and GridMovv
// (lines) and the boxes MaskEdBox20 and MaskEdBox40: kind "C" job orders and "L"
// picking lists use the job-order arrays, "P" production quotes the others. Sets
// GrComPers when the lines grid follows a stored layout. 0 when done, -1 after
// reporting an error (the columns set so far stay as set).
int PersGridCP2(const QString& kind, QWidget* window);
