#pragma once
// The lists of the company's switches and defaults: type, name, value before
// start-up. The program-wide variables the windows read (core/engine/GlbCnf.h,
// GlbDitta.h), their reset and the company context the engines are given
// (core/engine/ContestoDitta.h) are all made from them, so that a switch is named once.
#include <QString>

// Configuration switches of the company: the start-up sets the first group, the
// switch loader (RicavaVariabXX) the rest, from ANNI tbConf and tbConf1 and PRODUZ tbConf.
#define MORVO_INTERRUTTORI(X) \
  /* Read by the start-up itself. */ \
  X(int, CnfDimCod, 0) \
  X(int, CnfDimDes, 0) \
  X(QString, CnfQryIntegrCF, QString()) \
  X(int, CnfReteTemp, 0) \
  X(int, CnfNnTerm, 0) \
  X(bool, CnfBarraPuls, false) \
  X(bool, AnteprMax, false) \
  /* ANNI tbConf. */ \
  X(bool, CnfPNota, false) \
  X(bool, CnfIvaArt, false) \
  X(int, CnfIvaCod, 0) \
  X(bool, CnfPrdFSc, false) \
  X(int, CnfCodPadr, 0) \
  X(bool, CnfNoSconti, false) \
  X(bool, CnfNoSconti1, false) \
  X(int, CnfNoFatMlt, 0) \
  X(bool, CnfRicTab, false) \
  X(bool, CnfRicIA, false) \
  X(int, CnfOrdCD, 0) \
  X(bool, CnfImage, false) \
  X(QString, CnfImageUnit, QString())  /* 2 characters */ \
  X(bool, CnfCarScar, false) \
  X(int, CnfVarSet, 0) \
  X(QString, CnfUmArt, QString())  /* 4 characters */ \
  X(bool, CnfRiDisArt, false) \
  X(bool, CnfPesiArt, false) \
  X(int, CnfColPesCnf, 0) \
  X(bool, CnfFiscMg, false) \
  X(bool, CnfDC, false) \
  X(bool, CnfAutoLotto, false) \
  X(bool, CnfAutoColPes, false) \
  X(bool, CnfQrySel, false) \
  X(bool, CnfQrySelCF, false) \
  X(bool, CnfQrySel1, false) \
  X(bool, CnfMagOpen, false) \
  X(bool, CnfLimitMg, false) \
  X(int, CnfLimitMgTop, 0) \
  X(int, CnfPortr, 0) \
  X(int, CnfLands, 0) \
  X(QString, CnfNumeroBis, QString()) \
  X(bool, CnfFastExe, false) \
  X(bool, CnfAccesso, false) \
  X(bool, CnfAutoArtic, false) \
  X(bool, CnfNoteArt, false) \
  X(bool, CnfNoteDist, false) \
  X(bool, CnfGestFido, false) \
  X(bool, CnfOrdEvas, false) \
  X(bool, CnfDopoStamp, false) \
  X(bool, CnfTracOrd, false) \
  X(bool, CnfFrzMovOrd, false) \
  X(bool, CnfValutaCorr, false) \
  X(bool, CnfNoScPgCl, false) \
  X(bool, CnfNoScPgFr, false) \
  /* ANNI tbConf1. */ \
  X(QString, CnfAutoCdA, QString()) \
  X(bool, CnfLstVndSpp, false) \
  X(bool, CnfVrfCampTc0, false) \
  X(int, CnfTTasks, 0) \
  X(int, CnfSemaforo, 0) \
  X(int, CnfAreaSepa, 0) \
  X(bool, CnfAutoFatt, false) \
  X(int, CnfAutoFattCod, 0) \
  X(QString, CnfDrawingCodes, QString()) \
  X(QString, CnfCodMatPri, QString()) \
  X(QString, CnfBomCodes, QString()) \
  X(QString, CnfGaranzNote, QString()) \
  X(QString, CnfTrattSup, QString()) \
  X(QString, CnfTrattTer, QString()) \
  X(QString, CnfHFontName, QString()) \
  X(int, CnfHFontSize, 0) \
  X(QString, CnfFontName, QString()) \
  X(int, CnfFontSize, 0) \
  /* PRODUZ tbConf. */ \
  X(int, CnfNumDecD, 2) \
  X(int, CnfNumDecQ, 2) \
  X(int, CnfFindA, 1) \
  X(int, CnfPrdFCod, 1) \
  X(bool, CnfMessaggi, false) \
  X(bool, CnfPrevCons, false) \
  X(bool, CnfCalcOf, false) \
  X(bool, CnfFrzRic, false) \
  X(bool, CnfRicTab1, false) \
  X(double, CnfCostoFisso, 0)

// Company defaults, set at start-up.
#define MORVO_DITTA(X)                                    \
  X(int, CodValuta, 6)                                    \
  X(QString, ValutaNome, QStringLiteral("EURO"))          \
  X(int, NumDec, 2)                                       \
  X(QString, AliqIva, QString()) /* 30 characters, padded */ \
  X(float, PercIva, 0)                                    \
  X(float, PercInd, 0)
