#pragma once
// The server's client library, opened the first time the program calls it
// (platform/db/Libpq.cpp).
namespace morvo::db {
// Opens it ahead of the first call; throws MorvoError (E_FAIL) naming the library
// when it cannot be loaded.
void CaricaLibpq();
}  // namespace morvo::db
