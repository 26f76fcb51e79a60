#pragma once
// Window and tool-bar helpers of the shared module: placing and showing windows,
// pictures of tools, number formats, the main window's restricted state, the exit.
#include <QString>

// The exit question; true when the user confirmed. `tag` is the main window's Tag:
// "END" asks the fixed question of the restricted state, anything else message 129.
bool UscitaPrg(const QString& tag);
