#pragma once
#include <QStringList>
// A small pool of open connections, so that recordsets and statements that take no
// lock do not pay for a new server connection each time.
#include <memory>

#include "platform/db/Connection.h"

namespace morvo::db {

// An open connection for `info`, from the pool or new; it goes back to the pool when
// the last holder lets it go (closed instead when it is in a transaction or broken).
// The catalogs are schemas of one database, so the pool keeps connections per
// server, database and settings, and one given out is set to work in `info.catalog`.
// Throws MorvoError when the connection cannot be opened.
std::shared_ptr<Connection> Acquire(const ConnectionInfo& info);

// Opens `count` connections with these settings (the catalog aside) on threads of
// their own, while the caller goes on, for the pool: the start-up's first readings
// then find them open. Acquire waits for one that is still being opened rather than
// open another; one that cannot be opened is forgotten (Acquire then reports why).
// `warmUp`: statements each new connection runs, in one round trip and with their
// results and errors dropped, before it joins the pool (a new server session reads
// the catalog entries of a table the first time a statement names it: so the
// caller's first readings do not wait for that).
void OpenAhead(const ConnectionInfo& info, int count, const QStringList& warmUp = {});

// Makes `count` threads that OpenAhead will hand its connections to, and loads the
// server's client library on them meanwhile. Called at the program's start, before
// the settings of the connections are known: a thread made while the library is
// being loaded waits for the loading to end (the system's loader holds it), so the
// threads are made first.
void PreparaAperture(int count);

// Closes every idle pooled connection (tests, and before a database is dropped).
void DrainPool();
int PooledCount();

}  // namespace morvo::db
