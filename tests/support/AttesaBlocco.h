#pragma once
// A test that lets a second workstation queue behind the first ends the first only
// once the second is seen waiting for a lock (a row, a key, an advisory lock), and
// asserts that it was: a fixed pause would pass whether or not anybody waited.
#include <QString>
#include <chrono>
#include <thread>

#include "platform/db/Connection.h"

namespace morvo::test {

// Whether a session of this database (of the given application name, user@workstation,
// when one is given) waits for a lock within the time; read on a connection of its own,
// a statement at a time, so each look sees the sessions as they are.
inline bool AttendeBlocco(const db::ConnectionInfo& info, const QString& applicationName = QString(),
                          std::chrono::milliseconds entro = std::chrono::seconds(60)) {
  db::Connection c;
  c.open(info);
  const auto fine = std::chrono::steady_clock::now() + entro;
  for (;;) {
    const bool attende = c.execute("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                   "WHERE NOT l.granted AND a.pid <> pg_backend_pid() AND a.datname = current_database() "
                                   "AND ($1 = '' OR a.application_name = $1)",
                                   {applicationName.isNull() ? QString("") : applicationName})
                             .value(0, 0)
                             .toInt() > 0;
    if (attende) return true;
    if (std::chrono::steady_clock::now() > fine) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace morvo::test
