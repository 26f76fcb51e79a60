#pragma once
// The file dialog through which a window has the user choose a file to open or to
// save, or a folder: started in a folder of the installation, with the file types of
// a list in the form "TXT (*.Txt)|*.Txt|... (*.*)|*.*".
#include <QString>

class QWidget;

// Mode "O" a file to open, "S" a file to save, "D" a folder. The chosen path, as the
// installation's drive path ("C:\MORVOW\...") when it lies on a mapped drive, else as
// chosen; empty when the dialog was cancelled.
QString DocApriFile(const QString& mode, const QString& filter, const QString& title, const QString& folder,
                    QWidget* window);
// The file-type list in the dialog's own form: one entry a pair, joined by ";;".
QString FiltroDialogo(const QString& filter);
