#pragma once
// Company defaults, set at start-up.
#include <QString>

inline int CodValuta = 6;
inline QString ValutaNome = QStringLiteral("EURO");
inline int NumDec = 2;
inline QString AliqIva;     // 30 characters, padded
inline float PercIva = 0;
inline float PercInd = 0;
