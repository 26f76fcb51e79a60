/*
 * Holds the switches as inline variables, so each is one object shared by all the sources that
 * include this header. The values given here stand until the start-up or the loader assigns
 * others. ResetCnf, defined in Globals.cpp, repeats these values by hand, in the same order, so a
 * new switch or a changed start value has to be entered in both places.
 */
#pragma once
// Configuration switches of the company: the start-up sets the first group, the
// switch loader (RicavaVariabXX) the rest, from ANNI tbConf and tbConf1 and PRODUZ tbConf.
#include <QString>

// Read by the start-up itself.
inline int CnfDimCod = 0;
inline int CnfDimDes = 0;
inline QString CnfQryIntegrCF;
inline int CnfReteTemp = 0;
inline int CnfNnTerm = 0;
inline bool CnfBarraPuls = false;
// Reset together with the Cnf switches, although its name lacks their prefix.
inline bool AnteprMax = false;

// ANNI tbConf.
inline bool CnfPNota = false;
inline bool CnfIvaArt = false;
inline int CnfIvaCod = 0;
inline bool CnfPrdFSc = false;
inline int CnfCodPadr = 0;
inline bool CnfNoSconti = false;
// A flag separate from CnfNoSconti: setting one does not change the other.
inline bool CnfNoSconti1 = false;
inline int CnfNoFatMlt = 0;
inline bool CnfRicTab = false;
inline bool CnfRicIA = false;
inline int CnfOrdCD = 0;
inline bool CnfImage = false;
// The type does not hold the text to this length; the code that assigns it has to.
inline QString CnfImageUnit;   // 2 characters
inline bool CnfCarScar = false;
inline int CnfVarSet = 0;
inline QString CnfUmArt;       // 4 characters
inline bool CnfRiDisArt = false;
inline bool CnfPesiArt = false;
inline int CnfColPesCnf = 0;
inline bool CnfFiscMg = false;
inline bool CnfDC = false;
inline bool CnfAutoLotto = false;
inline bool CnfAutoColPes = false;
inline bool CnfQrySel = false;
inline bool CnfQrySelCF = false;
inline bool CnfQrySel1 = false;
inline bool CnfMagOpen = false;
inline bool CnfLimitMg = false;
inline int CnfLimitMgTop = 0;
inline int CnfPortr = 0;
inline int CnfLands = 0;
inline QString CnfNumeroBis;
inline bool CnfFastExe = false;
inline bool CnfAccesso = false;
inline bool CnfAutoArtic = false;
inline bool CnfNoteArt = false;
inline bool CnfNoteDist = false;
inline bool CnfGestFido = false;
inline bool CnfOrdEvas = false;
inline bool CnfDopoStamp = false;
inline bool CnfTracOrd = false;
inline bool CnfFrzMovOrd = false;
inline bool CnfValutaCorr = false;
inline bool CnfNoScPgCl = false;
inline bool CnfNoScPgFr = false;

// ANNI tbConf1.
inline QString CnfAutoCdA;
inline bool CnfLstVndSpp = false;
inline bool CnfVrfCampTc0 = false;
inline int CnfTTasks = 0;
inline int CnfSemaforo = 0;
inline int CnfAreaSepa = 0;
inline bool CnfAutoFatt = false;
inline int CnfAutoFattCod = 0;
inline QString CnfDrawingCodes;
inline QString CnfCodMatPri;
inline QString CnfBomCodes;
inline QString CnfGaranzNote;
inline QString CnfTrattSup;
inline QString CnfTrattTer;
inline QString CnfHFontName;
// Zero until a size is loaded, just as the font name is empty until then.
inline int CnfHFontSize = 0;
inline QString CnfFontName;
inline int CnfFontSize = 0;

// PRODUZ tbConf.
inline int CnfNumDecD = 2;
// Starts at 2, as CnfNumDecD does, so zero here is a loaded value and not the unset state.
inline int CnfNumDecQ = 2;
// This and the next switch start at 1, not at zero like the other whole numbers of the earlier
// groups.
inline int CnfFindA = 1;
inline int CnfPrdFCod = 1;
inline bool CnfMessaggi = false;
inline bool CnfPrevCons = false;
inline bool CnfCalcOf = false;
inline bool CnfFrzRic = false;
// Comes from PRODUZ tbConf, whereas CnfRicTab comes from ANNI tbConf; the two are independent.
inline bool CnfRicTab1 = false;
inline double CnfCostoFisso = 0;

// Puts every switch back to its state before start-up (tests).
void ResetCnf();
