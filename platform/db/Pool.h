#pragma once
// A small pool of open connections, so that recordsets and statements that take no
// lock do not pay for a new server connection each time.
#include <memory>

#include "platform/db/Connection.h"

namespace morvo::db {

// An open connection for `info`, from the pool or new; it goes back to the pool when
// the last holder lets it go (closed instead when it is in a transaction or broken).
// Throws MorvoError when the connection cannot be opened.
std::shared_ptr<Connection> Acquire(const ConnectionInfo& info);

// Closes every idle pooled connection (tests, and before a database is dropped).
void DrainPool();
int PooledCount();

}  // namespace morvo::db
