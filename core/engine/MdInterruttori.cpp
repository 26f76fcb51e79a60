/*
 * Supplies the SELECT statements over the settings tables and copies the rows they give into the
 * global Cnf variables. The window opens the statements and hands the recordsets to the two Leggi
 * functions, which read them column by column. A column read through flag, whole or text must hold
 * a value and throws on Null, while one read through kept then leaves its variable alone. The
 * variables are set one at a time, so a throw halfway leaves the earlier ones new and the later
 * ones old. CnfRicTab and CnfNumeroBis are set by both readers, so the order of the two calls
 * matters.
 */
#include "core/engine/MdInterruttori.h"

#include "core/engine/Globals.h"

using namespace morvo;

namespace {

// "Invalid use of Null": a switch that must hold a value holds none.
constexpr int32_t kErrUsoNull = 94;

// flag, whole and text all go through here, so a Null in any of their columns gives the same error
// with the column named, as in "Invalid use of Null (PNOTA)".
QVariant must(const db::Recordset& rs, const char* column) {
  const QVariant v = rs.Value(QLatin1String(column));
  if (v.isNull())
    throw MorvoError(kErrUsoNull, QStringLiteral("RicavaVariabXX"), QStringLiteral("Invalid use of Null (%1)").arg(QLatin1String(column)));
  return v;
}
// Zero is off and any other number is on, so 1 and -1 both give true.
bool flag(const db::Recordset& rs, const char* column) { return must(rs, column).toInt() != 0; }
int whole(const db::Recordset& rs, const char* column) { return must(rs, column).toInt(); }
QString text(const db::Recordset& rs, const char* column) { return must(rs, column).toString(); }
// A column whose Null keeps the variable as it is.
template <class T, class F>
void kept(const db::Recordset& rs, const char* column, T& var, F convert) {
  // What the variable held before the call acts as its default: nothing is converted or assigned
  // on Null.
  const QVariant v = rs.Value(QLatin1String(column));
  if (!v.isNull()) var = convert(v);
}
const auto asInt = [](const QVariant& v) { return v.toInt(); };
const auto asText = [](const QVariant& v) { return v.toString(); };
const auto asTrimmed = [](const QVariant& v) { return v.toString().trimmed(); };

}  // namespace

// Each column LeggiInterruttoriAnni reads from its first recordset has to be named here, so a new
// switch needs a change in both places.
CondizioneSql InterruttoriAnni() {
  return {QStringLiteral(
      "SELECT PNOTA, IVAART, IVACOD, PRDFSC, CODPADR, NOSCONTI, NOSCONTI1, NOFATMLT, RICTAB, RICIA, ORDCD, IMAGE, "
      "IMAGEUNIT, CARSCAR, VARSET, UMART, RIDISART, PESIART, COLPESCNF, FISCMG, DC, AUTOLOTTO, AUTOCOLPES, QRYSEL, "
      "QRYSELCF, QRYSEL1, MAGOPEN, LIMITMG, LIMITMGTOP, PORTR, LANDS, NUMEROBIS, FASTEXE, ACCESSO, AUTOARTIC, NOTEART, "
      "NOTEDIST, GESTFIDO, ORDEVAS, DOPOSTAMP, TRACORD, FRZMOVORD, VALUTACORR, NOSCPGCL, NOSCPGFR FROM tbConf"),
          {}};
}
CondizioneSql InterruttoriAnni1() {
  return {QStringLiteral(
      "SELECT AUTOCDA, LSTVNDSPP, HFONTNAME, HFONTSIZE, FONTNAME, FONTSIZE, VRFCAMPTC0, VRFCAMPTC1, AREASEPA, AUTOFATT, "
      "AUTOFATTCOD, DRAWINGCODES, CODMATPRI, BOMCODES, TTASKS, SEMAFORO, GARANZ_NOTE, TRATTSUP, TRATTTER FROM tbConf1"),
          {}};
}
// COSTOFISSO is the last column LeggiInterruttoriProduz takes; those after it stay on the row for
// whoever opened it.
CondizioneSql InterruttoriProduz() {
  return {QStringLiteral(
      "SELECT NUMDECD, NUMDECQ, FINDA, PRDFCOD, BACKCOLOR, MESSAGGI, PREVCONS, CALCOF, NUMEROBIS, FRZRIC, RICTAB, "
      "RICTAB1, COSTOFISSO, RIFRIVEND, NOMINATIVO, TECN40, MENUTIL, NNTERM, PRODUZM1, PRODUZM2, PRODUZM3, PRODUZ1, "
      "PRODUZ2, PRODUZ3, BACKLOGO, RITARDO FROM tbConf"),
          {}};
}

// `c` must come from InterruttoriAnni and `c1` from InterruttoriAnni1: the two rows hold different
// columns.
void LeggiInterruttoriAnni(const db::Recordset& c, const db::Recordset& c1, QString& step) {
  CnfPNota = flag(c, "PNOTA");
  CnfIvaArt = flag(c, "IVAART");
  CnfIvaCod = whole(c, "IVACOD");
  CnfPrdFSc = flag(c, "PRDFSC");
  CnfCodPadr = whole(c, "CODPADR");
  CnfNoSconti = flag(c, "NOSCONTI");
  CnfNoSconti1 = flag(c, "NOSCONTI1");
  CnfNoFatMlt = whole(c, "NOFATMLT");
  CnfRicTab = flag(c, "RICTAB");
  CnfRicIA = flag(c, "RICIA");
  CnfOrdCD = whole(c, "ORDCD");
  CnfImage = flag(c, "IMAGE");
  // The unit is read only with images on, so a Null IMAGEUNIT throws only then. With images off
  // the variable is emptied rather than left from an earlier load.
  CnfImageUnit = CnfImage ? Fisso(text(c, "IMAGEUNIT"), 2) : QString();
  CnfCarScar = flag(c, "CARSCAR");
  CnfVarSet = whole(c, "VARSET");
  CnfUmArt = Fisso(text(c, "UMART"), 4);
  CnfRiDisArt = flag(c, "RIDISART");
  CnfPesiArt = flag(c, "PESIART");
  kept(c, "COLPESCNF", CnfColPesCnf, asInt);
  CnfFiscMg = flag(c, "FISCMG");
  CnfDC = flag(c, "DC");
  CnfAutoLotto = flag(c, "AUTOLOTTO");
  CnfAutoColPes = flag(c, "AUTOCOLPES");
  CnfQrySel = flag(c, "QRYSEL");
  CnfQrySelCF = flag(c, "QRYSELCF");
  CnfQrySel1 = flag(c, "QRYSEL1");
  CnfMagOpen = flag(c, "MAGOPEN");
  CnfLimitMg = flag(c, "LIMITMG");
  CnfLimitMgTop = whole(c, "LIMITMGTOP");
  CnfPortr = whole(c, "PORTR");
  CnfLands = whole(c, "LANDS");
  kept(c, "NUMEROBIS", CnfNumeroBis, asTrimmed);
  CnfFastExe = flag(c, "FASTEXE");
  CnfAccesso = flag(c, "ACCESSO");
  CnfAutoArtic = flag(c, "AUTOARTIC");
  CnfNoteArt = flag(c, "NOTEART");
  CnfNoteDist = flag(c, "NOTEDIST");
  CnfGestFido = flag(c, "GESTFIDO");
  CnfOrdEvas = flag(c, "ORDEVAS");
  CnfDopoStamp = flag(c, "DOPOSTAMP");
  CnfTracOrd = flag(c, "TRACORD");
  CnfFrzMovOrd = flag(c, "FRZMOVORD");
  CnfValutaCorr = flag(c, "VALUTACORR");
  // Set before the last two columns of the first row and the whole second row are read. A throw
  // earlier leaves `step` with the text the caller gave it.
  step = QStringLiteral("Loading Variables (1/2) ...");
  CnfNoScPgCl = flag(c, "NOSCPGCL");
  CnfNoScPgFr = flag(c, "NOSCPGFR");

  // Set before the read, so a Null AUTOCDA gives NUOVO and not the value of an earlier load. The
  // other columns read through kept have no such reset.
  CnfAutoCdA = QStringLiteral("NUOVO");
  kept(c1, "AUTOCDA", CnfAutoCdA, asTrimmed);
  CnfLstVndSpp = flag(c1, "LSTVNDSPP");
  CnfVrfCampTc0 = flag(c1, "VRFCAMPTC0");
  CnfTTasks = whole(c1, "TTASKS");
  CnfSemaforo = whole(c1, "SEMAFORO");
  CnfAreaSepa = whole(c1, "AREASEPA");
  CnfAutoFatt = flag(c1, "AUTOFATT");
  CnfAutoFattCod = whole(c1, "AUTOFATTCOD");
  kept(c1, "DRAWINGCODES", CnfDrawingCodes, asText);
  kept(c1, "CODMATPRI", CnfCodMatPri, asText);
  kept(c1, "BOMCODES", CnfBomCodes, asText);
  kept(c1, "GARANZ_NOTE", CnfGaranzNote, asText);
  kept(c1, "TRATTSUP", CnfTrattSup, asText);
  kept(c1, "TRATTTER", CnfTrattTer, asText);
  kept(c1, "HFONTNAME", CnfHFontName, asTrimmed);
  kept(c1, "HFONTSIZE", CnfHFontSize, asInt);
  kept(c1, "FONTNAME", CnfFontName, asTrimmed);
  kept(c1, "FONTSIZE", CnfFontSize, asInt);
}

void LeggiInterruttoriProduz(const db::Recordset& p, const std::function<void(const QVariant&)>& sfondo) {
  AnteprMax = true;
  CnfNumDecD = whole(p, "NUMDECD");
  CnfNumDecQ = whole(p, "NUMDECQ");
  CnfFindA = whole(p, "FINDA");
  CnfPrdFCod = whole(p, "PRDFCOD");
  // An empty function is allowed and skips the colour. The value goes out without a Null check, so
  // `sfondo` has to cope with a null QVariant, and it has already run if a later column throws.
  if (sfondo) sfondo(p.Value(QStringLiteral("BACKCOLOR")));
  CnfMessaggi = flag(p, "MESSAGGI");
  CnfPrevCons = flag(p, "PREVCONS");
  CnfCalcOf = flag(p, "CALCOF");
  // Same variable as in LeggiInterruttoriAnni: a value here replaces the one read there when this
  // runs second, and a Null lets it stand.
  kept(p, "NUMEROBIS", CnfNumeroBis, asTrimmed);
  CnfFrzRic = flag(p, "FRZRIC");
  CnfRicTab = flag(p, "RICTAB");
  CnfRicTab1 = flag(p, "RICTAB1");
  // Read as a double, because whole would lose the decimals.
  CnfCostoFisso = must(p, "COSTOFISSO").toDouble();
}

CondizioneSql AvvioProduz() {
  return {QStringLiteral("SELECT RETETEMP, NNTERM, BACKLOGO, PATHLOGO, PRODUZM1, PRODUZM2, PRODUZM3, BARRAPULS FROM tbConf"), {}};
}

// The single row of `uno`, joined ON true, keeps the answer at one row even when tbConf1 is empty:
// DIMCOD, DIMDES and QRYINTEGRCF are then null, while RISOLUZ and ANNO still carry their values.
// ANNO is the highest year, by the descending order and the limit of one.
CondizioneSql ImpostazioniAnni() {
  return {QStringLiteral("SELECT (SELECT RISOLUZ FROM tbConf LIMIT 1) AS RISOLUZ, d.DIMCOD, d.DIMDES, d.QRYINTEGRCF, "
                         "(SELECT ANNO FROM tbAnni ORDER BY ANNO DESC LIMIT 1) AS ANNO "
                         "FROM (SELECT 1) uno LEFT JOIN LATERAL (SELECT DIMCOD, DIMDES, QRYINTEGRCF FROM tbConf1 LIMIT 1) d ON true"),
          {}};
}

CondizioneSql ProgrammiEsterni() { return {QStringLiteral("SELECT PRODUZ1, PRODUZ2, PRODUZ3 FROM tbConf"), {}}; }

CondizioneSql BarraPulsanti() { return {QStringLiteral("SELECT SQZ, BARRAPULS FROM tbConf"), {}}; }
