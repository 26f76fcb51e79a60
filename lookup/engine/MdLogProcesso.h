#pragma once
// The process log of long operations, and the parts of the names of the files a run
// leaves in the shared Temp folder. Telling the user where the log is belongs to the
// window (LogFile_Close with `show`, lookup/windows/helpers/MdStd.h).
#include <QString>
#include <QVariant>

#include "core/engine/Errore.h"

struct ContestoDitta;

// The log of one run of a long operation: a new file "LogFile_Process_<user>_<time>.txt"
// in the Temp folder of the company's shared folder (ditta.PathCondiv, the user
// ditta.NomUtente), open for output under the caller's file number (write its lines
// with morvo::sys::FilePrint), its header dated with ditta.DataLav. `section`
// receives the step text with the path. 0, or -1 with the failure in `errore`
// (trail "Sect. LogFile_Open()\n\n[path]").
int LogFile_Open(int process, const QVariant& title, QString& section, int fileNumber, const ContestoDitta& ditta,
                 Errore& errore);
// Ends and closes the log: the path of its file as the installation writes it
// ("C:\...\Temp\LogFile_Process_..."); empty with the failure in `errore`.
QString LogFile_Close(int fileNumber, Errore& errore);

// The Temp folder of a shared folder, "...\Temp\"; MorvoError when none is set.
QString CartellaTemp(const QString& pathCondiv);
// The local path of an installation path; MorvoError when it has none.
QString PercorsoLocale(const QString& winPath);
// A user name as a part of a file name.
QString UtentePerFile(const QString& nomUtente);
// The present time as a part of a file name, to the millisecond.
QString MarcaTempo();
