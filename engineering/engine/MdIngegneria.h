#pragma once
// What the engines of production engineering share.
#include <QString>

// A LIKE pattern that finds the typed text anywhere: its own "%", "_" and "\" are
// themselves.
QString ContieneLike(const QString& typed);
