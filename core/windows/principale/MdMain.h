#pragma once
// The start-up sequence. Its reads are the engine's statements
// (core/engine/MdInterruttori.h, core/engine/MdAvvio.h, core/engine/MdAccesso.h).

// Runs the start-up; 0 when the program goes on in the main window, -1 when it ends
// (everything it opened has been closed).
int Main();

// Three procedures other windows call; they do nothing.
void StubMainA();
void StubMainB();
void StubMainC();
