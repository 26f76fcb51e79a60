/*
 * Puts the program-wide variables back to their start values and offers a helper for fixed-width
 * texts. ResetGlobals works through paths, connection settings, user, company defaults and lists,
 * calls ResetCnf for the configuration switches, and lets go of the connections and recordsets
 * near the end. Start values that are not empty or zero are written out again here, so they must
 * be kept equal to the initialisers in the headers.
 */
#include "core/startup/Globals.h"

#include "core/dictionary/MdDiz.h"

#include "core/startup/CollForm.h"

// Cuts or pads on the right to n characters: with n = 4, "AB" becomes "AB" and two blanks, and
// "ABCDE" becomes "ABCD".
QString Fisso(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char(' ')); }

void ResetGlobals() {
  DimenticaTestiDizionario();
  UnitPrg.clear(); UnitDati.clear();
  PathRoot.clear(); PathAltro.clear(); PathDitta.clear(); PathImmag.clear(); PathCondiv.clear(); PathStampe.clear();
  PathDocGen.clear(); PathDocOrd.clear(); PathDocPrd.clear();
  NomeUnit.clear(); ServerSql.clear(); ProvOleDb.clear(); TipoAut.clear();
  UtSql.clear(); PswSql.clear(); PswSqlTr.clear(); UtRpt.clear(); PswRpt.clear();
  TimeoutConn = 0; TimeoutCmd = 0;
  CodIso.clear(); StileData = 0; NazBase.clear(); FmtData.clear(); FmtData2.clear();
  MultiUt = false; PrgBase = false; GestConai = false;
  // The database name goes back to its default, not to an empty text.
  NomeDatabase = QStringLiteral("morvo"); ServerLocaleDir.clear();

  NomUtente.clear(); PswUtente.clear(); NumUtente = 0; UtService = false;
  DizUtente.clear(); IdxLingua.clear(); DizAperto = false;
  NoPrezAcq = NoPrezVen = NoCanCom = false;
  AbilBase = AbilPian = AbilComm = AbilQual = AbilScad = AbilLP = false;
  DataLav.clear(); AnnoSfx.clear(); NomDitta.clear(); TxtScheda.clear(); TxtSchedaDC.clear();

  // The same values as the initialisers in GlbDitta.h; clearing the currency or its decimals would
  // not restore the start state.
  CodValuta = 6; ValutaNome = QStringLiteral("EURO"); NumDec = 2; AliqIva.clear(); PercIva = 0; PercInd = 0;

  ResetCnf();

  StmpTab.clear(); StmpFrm.clear(); StmpOrd.clear(); StmpPar.clear(); TlbCapt.clear(); IntestSedi.clear();
  ListAnni.clear(); ListAnniTb.clear();
  // The loop runs over addresses, so clear() empties the global lists themselves; a list of values
  // would only empty copies.
  for (QVariantList* l : {&GrComGriglia, &GrComIntest, &GrComCampo, &GrComBlocc, &GrComLargh, &GrComFormato, &GrComAllin,
                          &GrPrvGriglia, &GrPrvIntest, &GrPrvCampo, &GrPrvBlocc, &GrPrvLargh, &GrPrvFormato, &GrPrvAllin})
    l->clear();
  GrComPers = false;
  CommConfig.clear(); AppFileTipo.clear(); AppFileCmd.clear(); AppFileDde.clear();
  OrdComm = 0; TipoCostoComm = 0;

  // ConnDiz is a shared pointer: reset() gives up this reference, and the connection object lives
  // on while another holder keeps one.
  ConnDiz.reset(); RsDizForm.reset(); RsDizMsg.reset(); RsDizMemo.reset();
  ConnDitte.reset(); ConnMagFisc.reset(); RsMovFisc.reset(); RsMovvFisc.reset();
  CollForm.Clear();
}

// Can be called alone to restore just the switches. It assigns each variable of GlbCnf.h in the
// header's order, which makes the two lists easy to compare; a switch left out here would carry
// its value from one test into the next.
void ResetCnf() {
  CnfDimCod = 0;
  CnfDimDes = 0;
  CnfQryIntegrCF.clear();
  CnfReteTemp = 0;
  CnfNnTerm = 0;
  CnfBarraPuls = false;
  AnteprMax = false;
  CnfPNota = false;
  CnfIvaArt = false;
  CnfIvaCod = 0;
  CnfPrdFSc = false;
  CnfCodPadr = 0;
  CnfNoSconti = false;
  CnfNoSconti1 = false;
  CnfNoFatMlt = 0;
  CnfRicTab = false;
  CnfRicIA = false;
  CnfOrdCD = 0;
  CnfImage = false;
  CnfImageUnit.clear();
  CnfCarScar = false;
  CnfVarSet = 0;
  CnfUmArt.clear();
  CnfRiDisArt = false;
  CnfPesiArt = false;
  CnfColPesCnf = 0;
  CnfFiscMg = false;
  CnfDC = false;
  CnfAutoLotto = false;
  CnfAutoColPes = false;
  CnfQrySel = false;
  CnfQrySelCF = false;
  CnfQrySel1 = false;
  CnfMagOpen = false;
  CnfLimitMg = false;
  CnfLimitMgTop = 0;
  CnfPortr = 0;
  CnfLands = 0;
  CnfNumeroBis.clear();
  CnfFastExe = false;
  CnfAccesso = false;
  CnfAutoArtic = false;
  CnfNoteArt = false;
  CnfNoteDist = false;
  CnfGestFido = false;
  CnfOrdEvas = false;
  CnfDopoStamp = false;
  CnfTracOrd = false;
  CnfFrzMovOrd = false;
  CnfValutaCorr = false;
  CnfNoScPgCl = false;
  CnfNoScPgFr = false;
  // The switches of ANNI tbConf1 start here.
  CnfAutoCdA.clear();
  CnfLstVndSpp = false;
  CnfVrfCampTc0 = false;
  CnfTTasks = 0;
  CnfSemaforo = 0;
  CnfAreaSepa = 0;
  CnfAutoFatt = false;
  CnfAutoFattCod = 0;
  CnfDrawingCodes.clear();
  CnfCodMatPri.clear();
  CnfBomCodes.clear();
  CnfGaranzNote.clear();
  CnfTrattSup.clear();
  CnfTrattTer.clear();
  CnfHFontName.clear();
  CnfHFontSize = 0;
  CnfFontName.clear();
  CnfFontSize = 0;
  // The PRODUZ group starts here, and its first four switches go back to 2, 2, 1 and 1, not to
  // zero.
  CnfNumDecD = 2;
  CnfNumDecQ = 2;
  CnfFindA = 1;
  CnfPrdFCod = 1;
  CnfMessaggi = false;
  CnfPrevCons = false;
  CnfCalcOf = false;
  CnfFrzRic = false;
  CnfRicTab1 = false;
  CnfCostoFisso = 0;
}
