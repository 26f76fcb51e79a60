/*
 * Builds the statements the start-up reads, without running any: each function returns SQL text
 * with its parameters, for the caller to open on the catalog that holds the table. Values travel
 * as $1, but a table name cannot be a parameter, so names that vary are written into the text
 * through SafeName.
 */
#include "core/engine/MdAvvio.h"

#include "platform/db/Connection.h"

using namespace morvo;

CondizioneSql AnniDitta() { return {QStringLiteral("SELECT ANNO FROM tbAnni ORDER BY ANNO"), {}}; }

CondizioneSql ValutaAnno(int anno) {
  return {QStringLiteral("SELECT VALUTACOD, VALUTAPRDF FROM tbAnni WHERE ANNO = $1"), {anno}};
}

CondizioneSql DecimaliValuta(int codice) {
  return {QStringLiteral("SELECT DECIMALI FROM tbValute WHERE CODICE = $1"), {codice}};
}

CondizioneSql AliquotaIva(int codice) {
  return {QStringLiteral("SELECT TIPO, PERC_IVA, PERC_IND FROM tbAlqIva WHERE CODICE_IVA = $1"), {codice}};
}

CondizioneSql VociMenuCommesse() { return {QStringLiteral("SELECT VOCEMENU, NOMEVOCEMENU, SQZ FROM tbVarieCnf"), {}}; }

// COLONNA orders the rows but is not selected, so a column's position is known only from the row
// order within its GRIGLIA.
CondizioneSql GriglieCommesse(const QString& tabella) {
  return {QStringLiteral("SELECT GRIGLIA, INTESTAZIONE, CAMPO, BLOCCATO, LARGHEZZA, FORMATO, ALLINEAM FROM %1 "
                         "ORDER BY GRIGLIA, COLONNA")
              .arg(db::SafeName(tabella)),
          {}};
}

// The suffix completes the table name: "24" reads tbMov24, and tbMovv24 in the function below.
// LIMIT 0 returns the columns alone.
CondizioneSql TesteMagazzinoFiscale(const QString& annoSfx) {
  return {QStringLiteral(
              "SELECT NUMERO_DOC, NUMERO, DATA, FATTFORN, FISCMG, NOMOVMAG, DEPOSITO, CODICE_CF, NOMIN_CF, PREZZ_LIST, NOTE, "
              "CODICE_MRC, GRUPPO_MRC, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, CNT, ALIQCOD, PERC_IVA, "
              "PERC_IND, ALIQIVA, VALUTA, CAMBIO, NUMDEC FROM %1 LIMIT 0")
              .arg(db::SafeName(QStringLiteral("tbMov") + annoSfx)),
          {}};
}

CondizioneSql RigheMagazzinoFiscale(const QString& annoSfx) {
  return {QStringLiteral("SELECT NUMERO_DOC FROM %1 LIMIT 0").arg(db::SafeName(QStringLiteral("tbMovv") + annoSfx)), {}};
}
