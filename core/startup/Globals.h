#pragma once
// The program-wide state every window reads, grouped by who sets it.
#include <QString>

#include "core/startup/GlbArrays.h"
#include "core/startup/GlbCnf.h"
#include "core/startup/GlbConn.h"
#include "core/startup/GlbDitta.h"
#include "core/startup/GlbInstall.h"
#include "core/startup/GlbLogin.h"

// A fixed-length text: cut or padded with blanks to n characters.
QString Fisso(const QString& text, int n);

// Puts every program-wide value back to its state before start-up (tests).
void ResetGlobals();
