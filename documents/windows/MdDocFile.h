#pragma once
// The one open, save and folder dialog of the program.
#include <QString>
#include <functional>

class QWidget;

// The dialog's answer in tests: given the mode, the filter, the title and the start
// folder (a path of this machine) as the dialog would show them, the path chosen or
// an empty text for a cancel. Unset: the real dialog.
inline std::function<QString(const QString& mode, const QString& filter, const QString& title, const QString& folder)>
    DocApriFileHook;

// The file dialog: mode "O" opens a file, "D" picks a folder, any other text saves a
// file. An empty filter ("Bitmap (*.Bmp)|*.Bmp|..." pairs of a caption and a pattern),
// title or start folder (a Windows path of the installation) gets its default, which
// is written back into the caller's variable. The result is the path of this machine
// chosen (a folder with its closing "/"), or an empty text when nothing was chosen; a
// path of 256 characters or more gives message 587 and an empty text, and `refused`
// (when given) tells it from a cancel.
QString DocApriFile(QString& mode, QString& filter, QString& title, QString& folder, QWidget* window, bool* refused = nullptr);
