/*
 * Works out how much the document's warehouse can deliver for its open article rows, with one read
 * to find the warehouse and one joined UPDATE for the rows, both in a single transaction.
 */
#include "warehouse/engine/MdDispPO.h"

#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "warehouse/engine/MdPrdPO.h"

using namespace morvo;

int ElabDispp(db::Connection& cn, const ContestoDitta& ditta, int kind, qlonglong numeroDoc, EsitoDispp& out) {
  out = EsitoDispp{};
  Sezione sect(QStringLiteral("Sect. ElabDispp()"), out.errore);
  return sect.run([&] {
    const QString moviment = db::CheckedCatalog(ditta.nomeCatalogo(Db::Moviment)) + QLatin1Char('.');
    const QString articoli = db::CheckedCatalog(ditta.nomeCatalogo(Db::Articoli)) + QLatin1Char('.');
    db::Transaction tx(cn);
    const db::Result h = cn.execute(
        QStringLiteral("SELECT DEPOSITO FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(moviment + TestaPO(kind))), {numeroDoc});
    // A document that is not found ends here with 0, righe at 0 and no error set.
    if (h.rows() == 0) return 0;
    const QString art = db::SafeName(articoli + QStringLiteral("tbArt") + mg::SuffissoDeposito(h.value(0, 0)));
    // With 6 in the record's QUANTITA, 2 in IMPEGNATO and a row of 5, 6 - (-2 + 5) gives 3; a
    // result below 0 becomes 0, one above 5 becomes 5.
    const db::Result u = cn.execute(
        QStringLiteral("UPDATE %1 r SET QUANTITA1 = GREATEST(0, LEAST(COALESCE(r.QUANTITA, 0), "
                       "ROUND(CAST(COALESCE(a.QUANTITA, 0) - (-COALESCE(a.IMPEGNATO, 0) + COALESCE(r.QUANTITA, 0)) AS numeric), CAST($2 AS integer)))) "
                       "FROM %2 a WHERE r.NUMERO_DOC = $1 AND a.NUMERO = r.NUMERO AND COALESCE(r.NUMERO, 0) <> 0 "
                       "AND COALESCE(r.RUN, 0) = 0 AND COALESCE(r.ESCL, 0) = 0")
            .arg(db::SafeName(moviment + RighePO(kind)), art),
        {numeroDoc, ditta.CnfNumDecQ});
    tx.commit();
    out.righe = int(u.affected());
    return 0;
  });
}
