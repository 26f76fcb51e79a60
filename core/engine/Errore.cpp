#include "core/engine/Errore.h"

using namespace morvo;

MorvoError AsMorvoError(const std::exception& e, const QString& source) {
  return MorvoError(ERR_INVALID_CALL, source, QString::fromLocal8Bit(e.what()));
}

int MessaggioUtente(const MorvoError& e) {
  const QString st = e.providerErrors().isEmpty() ? QString() : e.providerErrors().first().sqlState;
  if (st == QLatin1String("23505")) return 159;  // a code, a number already used
  if (e.number() == DB_E_ROWCHANGED) return 9901;
  // A deadlock the operation did not get past (met twice, or inside another
  // operation's transaction, which goes back with it): its transaction rolled back.
  if (morvo::db::Stallo(e)) return 9815;
  // A stored or typed query that tried to write, or to read what the query role may
  // not (the server's files, other sessions).
  if (st == QLatin1String("25006") || st == QLatin1String("42501")) return 9975;
  // A query a user typed or a company stored that the server cannot read (more
  // than one statement, a wrong word).
  if (st == QLatin1String("42601")) return 10402;
  // A value a computation needs is empty.
  if (e.number() == 94) return 10401;
  if (st.startsWith(QLatin1String("22")) || st == QLatin1String("23502") || st == QLatin1String("23514")) return 223;
  return 0;
}
