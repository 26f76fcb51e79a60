/*
 * Returns the program-wide variables to the values they have before start-up, so that one process
 * can begin again. Other parts add callbacks to a shared list, and a reset runs these first, while
 * the globals still hold their old values. Switches and company defaults take their reset value
 * from the same lists that initialise them, whereas a variable declared by hand has to be cleared
 * by hand here.
 */
#include "core/engine/Globals.h"

#include <vector>

#include "core/engine/MdDiz.h"

// Reset hooks of the parts above the engines (the window registry).
namespace {
std::vector<std::function<void()>>& AzzeramentiRegistrati() {
  // A local static is built on first use, so a part may register from its own static initialiser,
  // whichever source file is initialised first.
  static std::vector<std::function<void()>> l;
  return l;
}
}  // namespace


QString Fisso(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char(' ')); }

void ResetGlobals() {
  // Hooks run in the order they were registered and stay in the list, so a second reset calls them
  // again.
  for (const auto& f : AzzeramentiRegistrati()) f();
  DimenticaTestiDizionario();
  UnitPrg.clear(); UnitDati.clear();
  PathRoot.clear(); PathAltro.clear(); PathDitta.clear(); PathImmag.clear(); PathCondiv.clear(); PathStampe.clear();
  PathDocGen.clear(); PathDocOrd.clear(); PathDocPrd.clear();
  NomeUnit.clear(); ServerSql.clear(); ProvOleDb.clear(); TipoAut.clear();
  UtSql.clear(); PswSql.clear(); PswSqlTr.clear(); UtRpt.clear(); PswRpt.clear();
  TimeoutConn = 0; TimeoutCmd = 0;
  CodIso.clear(); StileData = 0; NazBase.clear(); FmtData.clear(); FmtData2.clear();
  MultiUt = false; PrgBase = false; GestConai = false;
  NomeDatabase = QStringLiteral("morvo"); ServerLocaleDir.clear();

  NomUtente.clear(); PswUtente.clear(); NumUtente = 0; UtService = false;
  DizUtente.clear(); IdxLingua.clear(); DizAperto = false; OggiSessione = QDate();
  NoPrezAcq = NoPrezVen = NoCanCom = false;
  AbilBase = AbilPian = AbilComm = AbilQual = AbilScad = AbilLP = false;
  DataLav.clear(); AnnoSfx.clear(); NomDitta.clear(); TxtScheda.clear(); TxtSchedaDC.clear();

#define MORVO_AZZERA(tipo, nome, valore) nome = valore;
  MORVO_DITTA(MORVO_AZZERA)
#undef MORVO_AZZERA

  ResetCnf();

  StmpTab.clear(); StmpFrm.clear(); StmpOrd.clear(); StmpPar.clear(); TlbCapt.clear(); IntestSedi.clear();
  ListAnni.clear(); ListAnniTb.clear();
  for (QVariantList* l : {&GrComGriglia, &GrComIntest, &GrComCampo, &GrComBlocc, &GrComLargh, &GrComFormato, &GrComAllin,
                          &GrPrvGriglia, &GrPrvIntest, &GrPrvCampo, &GrPrvBlocc, &GrPrvLargh, &GrPrvFormato, &GrPrvAllin})
    l->clear();
  GrComPers = false;
  CommConfig.clear(); AppFileTipo.clear(); AppFileCmd.clear(); AppFileDde.clear();
  OrdComm = 0; TipoCostoComm = 0;

  // Drops only these references: a connection or recordset still shared elsewhere lives on until
  // its last holder lets go.
  ConnDiz.reset(); RsDizForm.reset(); RsDizMsg.reset(); RsDizMemo.reset();
  ConnDitte.reset(); ConnMagFisc.reset(); RsMovFisc.reset(); RsMovvFisc.reset();
}

void ResetCnf() {
#define MORVO_AZZERA(tipo, nome, valore) nome = valore;
  // The value comes from the list, so CnfNumDecD goes back to 2 and CnfFindA to 1, not to zero.
  MORVO_INTERRUTTORI(MORVO_AZZERA)
#undef MORVO_AZZERA
}

void RegistraAzzeramento(std::function<void()> reset) { AzzeramentiRegistrati().push_back(std::move(reset)); }
