/*
 * Builds the SELECT statements that the plan windows show and carries out the three writes behind
 * them: creating a plan, deleting one with its dependent rows, and changing the warehouse of a
 * settings row. The statement builders use no connection; they return text with its bound values
 * and leave table names unqualified, while the writers put the company's catalog in front through
 * tabella(). Each writer runs in a Sezione bound to the caller's error, opens one transaction and
 * commits just before returning 0. Deletion and the warehouse change take their record locks
 * before they write, and creation takes the new key before its INSERT.
 */
#include "planning/engine/MdPianiProd.h"

#include <QStringList>

#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// A table name cannot be bound as a parameter, so the lower-cased catalog, a dot and the table
// name are joined here and passed through SafeName before they enter the SQL text.
QString tabella(const ContestoDitta& ditta, Db db, const char* nome) {
  return db::SafeName(ditta.nomeCatalogo(db).toLower() + QLatin1Char('.') + QLatin1String(nome));
}

// "ddmmyy" shown as "dd-mm-yy"; another text as it stands
QString trattini(const QString& d) {
  // The length after trimming decides: " 150324 " gives "15-03-24", while the eight characters of
  // "15032024" come back unchanged.
  const QString t = d.trimmed();
  if (t.size() != 6) return t;
  return t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.right(2);
}

}  // namespace

// The column names become part of the SQL text, so each is trimmed and passed through SafeColumn.
// "CODICE, DATA" selects two columns; an empty list, or one of commas alone, selects them all.
CondizioneSql ElencoPianiPP(const QString& colonne) {
  QStringList campi;
  for (const QString& c : colonne.split(QLatin1Char(','), Qt::SkipEmptyParts)) campi << db::SafeColumn(c.trimmed());
  if (campi.isEmpty()) campi << QStringLiteral("*");
  return {QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM tbPianoP ORDER BY CODICE"), {}};
}

CondizioneSql CalendariPP() { return {QStringLiteral("SELECT CODICE, DESCRIZION FROM tbCalend ORDER BY CODICE"), {}}; }

int CreaPiano(db::Connection& cn, const ContestoDitta& ditta, EsitoCreaPiano& out) {
  out = EsitoCreaPiano{};
  Sezione sect(QStringLiteral("Sect. CreaPiano()"), out.errore);
  return sect.run([&] {
    out = EsitoCreaPiano{};
    const QString catalogo = ditta.nomeCatalogo(Db::Produz).toLower();
    db::Transaction tx(cn);
    // the description names the plan's own code: the key is taken before the row is
    // written, never guessed from the highest one (two workstations creating at once)
    const qlonglong piano = ChiaviAvanti(cn, catalogo + QStringLiteral(".tbPianoP"), QStringLiteral("CODICE"), 1).value(0);
    out.piano = int(piano);
    out.descrizione = QStringLiteral("MRP ") + trattini(ditta.DataLav) + QStringLiteral("  ") + DizionMsg(952, ditta) + QString::number(piano);
    // The settings row takes its CODPIAN from the plan row inserted in `p`, so neither can exist
    // without the other. The final RETURNING gives the key of tbPianif, not the plan's code. The
    // description is cut to 30 characters for the table, while out.descrizione keeps the full
    // text.
    const db::Result r = cn.execute(QStringLiteral("WITH p AS (INSERT INTO %1 (CODICE, DESCRIZION1, DATA, DATAULT, CODCALEND) "
                                                   "VALUES ($1, $2, $3, $3, 1) RETURNING CODICE) "
                                                   "INSERT INTO %2 (CODPIAN, DATA) SELECT CODICE, $3 FROM p RETURNING CODICE")
                                        .arg(tabella(ditta, Db::Produz, "tbPianoP"), tabella(ditta, Db::Produz, "tbPianif")),
                                    {piano, out.descrizione.left(30), ditta.DataLav});
    out.impostazioni = r.value(0, 0).toInt();
    tx.commit();
    return 0;
  });
}

int CancPiano(db::Connection& cn, const ContestoDitta& ditta, int piano, EsitoCancPiano& out) {
  out = EsitoCancPiano{};
  Sezione sect(QStringLiteral("Sect. CancPiano()"), out.errore);
  return sect.run([&] {
    out = EsitoCancPiano{};
    const QString catalogo = ditta.nomeCatalogo(Db::Produz);
    db::Transaction tx(cn);
    // the plan's card on another workstation, and its settings row held by a "Modify"
    // or a run, refuse the whole deletion naming the holder
    BloccaRighe(cn, catalogo, QStringLiteral("tbPianoP"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"), {piano});
    // This lock filters on CODPIAN, not on the row's own key, so it covers every settings row of
    // the plan. The planned lines hang on those settings keys rather than on the plan code, which
    // is why the statement below finds them through the keys that `imp` returns.
    BloccaRighe(cn, catalogo, QStringLiteral("tbPianif"), {QStringLiteral("CODICE")}, QStringLiteral("CODPIAN = $1"), {piano});
    // everything in one statement: nothing is skipped, nothing left half deleted
    const db::Result r = cn.execute(
        QStringLiteral("WITH imp AS (DELETE FROM %1 WHERE CODPIAN = $1 RETURNING CODICE), "
                       "righe AS (DELETE FROM %2 WHERE CODICE IN (SELECT CODICE FROM imp) RETURNING 1), "
                       "t0 AS (DELETE FROM %3 WHERE CODPIAN = $1 RETURNING 1), "
                       "t1 AS (DELETE FROM %4 WHERE CODPIAN = $1 RETURNING 1), "
                       "t2 AS (DELETE FROM %5 WHERE CODPIAN = $1 RETURNING 1), "
                       "pf AS (DELETE FROM %6 WHERE CODPIAN = $1 RETURNING 1), "
                       "pl AS (DELETE FROM %7 WHERE CODPIAN = $1 RETURNING 1), "
                       "pp AS (DELETE FROM %8 WHERE CODICE = $1 RETURNING 1) "
                       "SELECT (SELECT count(*) FROM imp), (SELECT count(*) FROM righe), (SELECT count(*) FROM t0), "
                       "(SELECT count(*) FROM t1), (SELECT count(*) FROM t2), (SELECT count(*) FROM pf), "
                       "(SELECT count(*) FROM pl), (SELECT count(*) FROM pp)")
            .arg(tabella(ditta, Db::Produz, "tbPianif"), tabella(ditta, Db::Produz, "tbPianiff"), tabella(ditta, Db::Produz, "tbTracc"),
                 tabella(ditta, Db::Produz, "tbTracc1"), tabella(ditta, Db::Produz, "tbTracc2"), tabella(ditta, Db::Produz, "tbOrdForn"),
                 tabella(ditta, Db::Produz, "tbOrdLav"), tabella(ditta, Db::Produz, "tbPianoP")),
        {piano});
    // The first two counts go back to the caller; the other six deletions are counted in the
    // statement but not reported.
    out.impostazioni = r.value(0, 0).toInt();
    out.righe = r.value(0, 1).toInt();
    tx.commit();
    return 0;
  });
}

CondizioneSql PianiInpP() { return {QStringLiteral("SELECT * FROM tbPianoP ORDER BY CODICE"), {}}; }

// LIMIT 0 gives the table's columns with no rows.
CondizioneSql VuotoInpP(const QString& tabella) {
  return {QStringLiteral("SELECT * FROM ") + db::SafeName(tabella) + QStringLiteral(" LIMIT 0"), {}};
}

CondizioneSql ImpostazioniInpP(int piano) { return {QStringLiteral("SELECT * FROM tbPianif WHERE CODPIAN = $1 ORDER BY CODICE"), {piano}}; }

CondizioneSql RigheInpP(const ContestoDitta& ditta, int codice, int tipo, bool perSqz) {
  // DATACONS is converted by data_iso according to the company's date style, so that the lines
  // sort by date and not by the stored text. SQZ comes last to give lines that are equal in
  // everything else a fixed order.
  const QString ordine = perSqz ? QStringLiteral("SQZ")
                                : QStringLiteral("CODART1, morvo.data_iso(DATACONS, %1) NULLS LAST, CODART, SQZ").arg(ditta.StileData);
  return {QStringLiteral("SELECT * FROM tbPianiff WHERE CODICE = $1 AND TIPOELAB = $2 AND ELAB = 0 ORDER BY ") + ordine, {codice, tipo}};
}

int ScriviDepositoInpP(db::Connection& cn, const ContestoDitta& ditta, int codice, int deposito, Errore& errore) {
  errore = Errore{};
  Sezione sect(QStringLiteral("Sect. ActiveBar22_ComboSelChange()"), errore);
  return sect.run([&] {
    db::Transaction tx(cn);
    // The lock comes before the UPDATE and inside the same transaction, so a refused lock leaves
    // the warehouse as it was.
    BloccaRighe(cn, ditta.nomeCatalogo(Db::Produz), QStringLiteral("tbPianif"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"),
                {codice});
    cn.execute(QStringLiteral("UPDATE %1 SET DEPOSITO = $2 WHERE CODICE = $1").arg(tabella(ditta, Db::Produz, "tbPianif")), {codice, deposito});
    tx.commit();
    return 0;
  });
}

CondizioneSql FornitoreInpP(long codice) {
  // QVariant has no constructor for long, so the code is widened to qlonglong before it is bound.
  return {QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbFornitori WHERE CODICE = $1"), {qlonglong(codice)}};
}
