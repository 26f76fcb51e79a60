/*
 * Puts a percent sign before the "begins with" pattern of InizioLike, which makes it match
 * anywhere.
 */
#include "engineering/engine/MdIngegneria.h"

#include "articles/engine/MdSatellitiArt.h"

QString ContieneLike(const QString& typed) { return QLatin1Char('%') + InizioLike(typed); }
