#pragma once
// The program-wide state every window reads, grouped by who sets it.
#include <QString>
#include <functional>

#include "core/engine/GlbArrays.h"
#include "core/engine/GlbCnf.h"
#include "core/engine/GlbConn.h"
#include "core/engine/GlbDitta.h"
#include "core/engine/GlbInstall.h"
#include "core/engine/GlbLogin.h"

// A fixed-length text: cut or padded with blanks to n characters.
QString Fisso(const QString& text, int n);

// Puts every program-wide value back to its state before start-up (tests), and
// runs the reset of every part that registered one (the window registry).
void ResetGlobals();
void RegistraAzzeramento(std::function<void()> reset);
