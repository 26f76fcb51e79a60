#include "engineering/engine/MdIngegneria.h"

#include "articles/engine/MdSatelliti.h"

QString ContieneLike(const QString& typed) { return QLatin1Char('%') + InizioLike(typed); }
