#pragma once
// Configuration switches of the company. The start-up sets the first group; the
// switch loader sets the rest.
#include <QString>

inline int CnfDimCod = 0;
inline int CnfDimDes = 0;
inline QString CnfQryIntegrCF;
inline int CnfReteTemp = 0;
inline int CnfNnTerm = 0;
inline bool CnfBarraPuls = false;
inline bool AnteprMax = false;
