#pragma once
// The start-up sequence. Its reads are the engine's statements
// (core/engine/MdInterruttori.h, core/engine/MdAvvio.h, core/engine/MdAccesso.h).

#include <functional>

// Runs the start-up; 0 when the program goes on in the main window, -1 when it ends
// (everything it opened has been closed). `meanwhile` runs once the first
// connections are being opened, before the first reading waits for them: what the
// program prepares that needs no database (its menu commands, its picture).
int Main(const std::function<void()>& meanwhile = {});

// Three procedures other windows call; they do nothing.
void StubMainA();
void StubMainB();
void StubMainC();
