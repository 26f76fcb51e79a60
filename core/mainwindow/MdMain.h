#pragma once
// The start-up sequence.

// Runs the start-up; 0 when the program goes on in the main window, -1 when it ends.
int Main();
