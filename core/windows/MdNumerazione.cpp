/*
 * Puts return codes around numbering, detail and table operations that report failure by throwing
 * MorvoError. The wrappers catch the error, show it under a section name and give the caller a
 * failure value, so these errors do not travel further into the windows. Numbering, detail updates
 * and the list of years take their company context from the globals at the moment of the call.
 */
#include "core/windows/MdNumerazione.h"

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"

using namespace morvo;
using db::Recordset;

namespace {
// A lock not had in time is the lock report (on the connection that waited, when
// it is at hand); any other failure the report of the section.
void report(bool lockReport, db::Connection* cn, const MorvoError& e, const QString& section) {
  if (e.nativeError() == NATIVE_LOCK_TIMEOUT && lockReport) {
    int32_t n = e.number();
    bool lock = false;
    QString s = section;
    VisErrAdo(cn, e, n, lock, s);
  } else {
    VisErrSect(e, QStringLiteral("Sect. ") + section);
  }
}
}  // namespace

long RifRec00(const db::ConnectionInfo& cs, QString& table, QString& keyField, QString& seriesField, bool& collpes1,
              QVariant& date, int& gapMode, int& seriesMode, db::Connection* tx) {
  try {
    return NumeroSeguente(ContestoDaGlobali(), cs, table, keyField, seriesField, collpes1, date, gapMode, seriesMode, tx);
  } catch (const MorvoError& e) {
    // Only a caller that passes its own connection gets the lock report; without one, a lock
    // timeout is shown as an ordinary section error.
    report(tx != nullptr, tx, e, QStringLiteral("RifRec00()"));
    return -1;
  }
}

int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             db::Connection& cn, std::shared_ptr<Recordset>& rs, double& quantity) {
  try {
    AggiornaDettaglio(ContestoDaGlobali(), rifMag, numero, sqz, kind, order, deliveryDate, cn, rs, quantity);
    return 0;
  } catch (const MorvoError& e) {
    // The number goes into the section name, so for 125 the report reads "BlockDB0() (125)". The
    // connection belongs to the caller and is still open to the report.
    report(true, &cn, e, QStringLiteral("BlockDB0() (%1)").arg(numero));
    return -1;
  }
}

int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             const db::ConnectionInfo& cs, std::shared_ptr<Recordset>& rs, double& quantity) {
  try {
    AggiornaDettaglio(ContestoDaGlobali(), rifMag, numero, sqz, kind, order, deliveryDate, cs, rs, quantity);
    return 0;
  } catch (const MorvoError& e) {
    // The connection has gone back to the pool; the error names the holder already.
    report(true, nullptr, e, QStringLiteral("BlockDB0() (%1)").arg(numero));
    return -1;
  }
}

// Three results keep a failed look-up, already reported here, apart from a table that does not
// exist.
Esito EsisteTabellaAdo(db::Connection& cn, const QString& table) {
  try {
    return EsisteTabella(cn, table) ? Esito::Si : Esito::No;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CancTBAdo() - ") + table);
    return Esito::Guasto;
  }
}

int CancTBAdo(db::Connection& cn, QString& table, int& mode) {
  // Mode 1 only asks: -1 tells that the table exists, and nothing is dropped.
  if (mode == 1) return EsisteTabellaAdo(cn, table) == Esito::Si ? -1 : 0;
  try {
    // A table that is not there counts as dropped, so the call can be repeated.
    if (!EsisteTabella(cn, table)) return 0;
    EliminaTabella(cn, table);
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CancTBAdo() - ") + table);
    return -1;
  }
}

int CreaTBAdo(db::Connection& source, QString& sourceTable, db::Connection& target, QString& targetTable) {
  Errore e;
  // This copy tells its failure by a non-zero result and a filled Errore, not by an exception,
  // hence no try block.
  if (CopiaStrutturaTabella(source, sourceTable, target, targetTable, e) == 0) return 0;
  VisErrore(e);
  return -1;
}

int CP_SQL(QString& database, QString& table, QString& fields) {
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<Recordset> rs;
  try {
    QString path = Catalogo::DellaDitta(database).percorso();
    CondizioneSql q = ColonneTabella(table);
    // The query serves for its field names alone; no row is read from it.
    if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs, q.params) != 0) return -1;
    // The prefixes form the outer loop, so names come out grouped by prefix, not in table order:
    // PARTX1, PARNM1, PARNM2 append ", PARNM1, PARNM2, PARTX1". Each name brings its leading comma
    // and fields is never cleared, so the result continues a list the caller has begun.
    for (const char* prefix : {"PARNM", "PARTX", "PARDT", "PARBL"})
      for (int i = 0; i < rs->FieldCount(); ++i)
        if (rs->FieldName(i).startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
          fields += QStringLiteral(", ") + rs->FieldName(i).toUpper();
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CP_SQL()"));
    return -1;
  }
}

void ELabAnnTbs(QString& database, const QString& prefix) {
  // Emptied before the look-up, so that after an error no years of an earlier call remain. The
  // years found fill it from index 0, and the entries behind them stay empty.
  ListAnniTb = EmptyTexts(10);
  try {
    const QStringList years = AnniTabelle(ContestoDaGlobali(), database, prefix);
    for (int i = 0; i < years.size(); ++i) ListAnniTb[i] = years[i];
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. ELabAnnTbs()"));
  }
}
