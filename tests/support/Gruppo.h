#pragma once
// A test program that runs a group of cases in one process (one ctest entry per
// suite, see cmake/GruppiTest.cmake) instead of one process per case.
//
//   SupervisionaGruppo   with --morvo_gruppo among the arguments, the process becomes
//                        the supervisor of the group: it runs the cases in a child and,
//                        when the child dies inside a case (a sanitizer's abort, a
//                        signal), names that case and runs the rest in a new child.
//   InstallaAzzeramenti  in the process that runs the cases: between two cases the
//                        program-wide state goes back to what it was at the start (the
//                        installation's globals, the pools and waits of the database
//                        layer, the environment, the current folder, the default
//                        locale), and each case's start and end are noted for the
//                        supervisor.
#include <functional>

namespace morvo::test {

// True in the supervisor, with `rc` its exit code; false in the process that goes on
// to run the cases (the child, or a program run without --morvo_gruppo).
bool SupervisionaGruppo(int& argc, char** argv, int& rc);

// After InitGoogleTest. `azzera` is what a test program adds to the reset (the box
// service of the window tests).
void InstallaAzzeramenti(std::function<void()> azzera = {});

}  // namespace morvo::test
