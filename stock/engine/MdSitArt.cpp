/*
 * Rebuilds one user's list of what an article has in stock, on order, committed and in production,
 * and reads it back by period or whole. RicalcolaSitArt deletes the user's rows and writes the new
 * ones in one transaction, with NUMEROUT keeping users apart. Layers are found by the article's
 * number, orders and launches by its code, so a request must carry both for the same article.
 * Dates stay stored as text and are converted by the server when rows are sorted or filtered.
 */
#include "stock/engine/MdSitArt.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdSituaz.h"

using namespace morvo;

namespace {

QString tabellaMovimenti(const ContestoDitta& ditta, const QString& tabella) {
  return db::SafeName(ditta.nomeCatalogo(Db::Moviment) + QLatin1Char('.') + tabella);
}

// A stored "ddmmyy" text as a date the server compares; Null when unreadable.
QString data(const ContestoDitta& ditta, const QString& colonna) {
  // The argument may be a column or a placeholder such as "$2", so both sides of a comparison go
  // through the same conversion.
  return QStringLiteral("morvo.data_iso(%1, %2)").arg(colonna).arg(ditta.StileData);
}

// A document date shown "0#-##-##": six digits in pairs, any other text as stored.
QString dataMostrata(const QString& colonna) {
  // Leading zeros are restored before the cut: "50324" becomes "050324" and shows as "05-03-24". A
  // Null falls to the ELSE branch and gives an empty text; otherwise it would turn the whole
  // concatenated note Null.
  return QStringLiteral("CASE WHEN btrim(%1) ~ '^[0-9]{1,6}$' THEN substr(lpad(btrim(%1), 6, '0'), 1, 2) || '-' || "
                        "substr(lpad(btrim(%1), 6, '0'), 3, 2) || '-' || substr(lpad(btrim(%1), 6, '0'), 5, 2) "
                        "ELSE COALESCE(btrim(%1), '') END")
      .arg(colonna);
}

}  // namespace

int RicalcolaSitArt(db::Connection& cn, const ContestoDitta& ditta, const RichiestaSitArt& r) {
  const QString sit = db::SafeName(QStringLiteral("tbSitArt"));
  // The first warehouse has no suffix in its table name; warehouse 2 has "2".
  const QString strati = TabellaStrati(ditta, r.deposito <= 1 ? QString() : QString::number(r.deposito));
  const QVariant utente = qlonglong(r.utente), codice = r.codice.trimmed();
  // Day and month are both 01, so the text reads the same whether the day or the month comes
  // first.
  const QString giorno = QStringLiteral("0101") + r.anno;
  db::Transaction tx(cn);
  // The old rows go whole: a row another workstation holds stops the rebuild.
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMEROUT = $1").arg(sit), {utente});
  // Two rows in one statement, the minimum stock and the stock on hand. COALESCE gives an article
  // without layers a quantity of 0 instead of Null.
  int n = int(cn.execute(QStringLiteral("INSERT INTO %1 (NUMEROUT, NOTE, DATACONS, QUANTITA) VALUES ($1, $2, $3, $4), "
                                        "($1, $5, $3, (SELECT COALESCE(SUM(QUANTITA), 0) FROM %2 WHERE NUMERO = $6))")
                             .arg(sit, strati),
                         {utente, r.testoScorta, giorno, r.scortaMin, r.testoGiacenza, qlonglong(r.numero)})
                 .affected());
  // Open order rows of the warehouse, by delivery date and code.
  const auto ordini = [&](const char* kind, const QString& testo, const char* colonna) {
    const QString testa = tabellaMovimenti(ditta, QStringLiteral("tbMov") + QLatin1String(kind)),
                  righe = tabellaMovimenti(ditta, QStringLiteral("tbMovv") + QLatin1String(kind));
    // The quantity lands in the column named by colonna, ORDINATO for "OF" and IMPEGNATO for "OC".
    // Warehouse 1 is looked up as 0, which also matches documents whose DEPOSITO is Null;
    // warehouse 3 is looked up as 2. SQZ is not supplied, so the ORDER BY settles the order in
    // which rows are added.
    return int(cn.execute(QStringLiteral("INSERT INTO %1 (NUMEROUT, NOTE, DATACONS, %2) "
                                         "SELECT $1, $2::text || ' ' || $3 || t.NUMERO_DOC || ' ' || $4 || ' ' || %5, "
                                         "COALESCE(btrim(r.DATACONS), ''), r.QUANTITA "
                                         "FROM %3 r INNER JOIN %4 t ON r.NUMERO_DOC = t.NUMERO_DOC "
                                         "WHERE t.RUNDOC = 0 AND COALESCE(t.DEPOSITO, 0) = $5 AND r.RUN = 0 AND r.CODICE = $6 "
                                         "ORDER BY %6, r.CODICE, r.SQZ")
                              .arg(sit, QLatin1String(colonna), righe, testa, dataMostrata(QStringLiteral("t.DATA")),
                                   data(ditta, QStringLiteral("r.DATACONS"))),
                          {utente, testo, r.testoNumero, r.testoDel, r.deposito - 1, codice})
                   .affected());
  };
  n += ordini("OF", r.testoOrdineF, "ORDINATO");
  n += ordini("OC", r.testoOrdineC, "IMPEGNATO");
  // Launches not wholly loaded, whatever their warehouse: the rows of the product.
  n += int(cn.execute(QStringLiteral("INSERT INTO %1 (NUMEROUT, NOTE, DATACONS, QUANTITA) "
                                     "SELECT $1, $2::text || ' ' || $3 || l.CODLANC || ' ' || $4 || ' ' || %4, "
                                     "COALESCE(btrim(c.DATACONS), ''), c.QUANTITA "
                                     "FROM %2 c INNER JOIN %3 l ON c.CODLANC = l.CODLANC "
                                     "WHERE l.CARCOMP = 0 AND c.DIST = 1 AND c.CODICE = $5 ORDER BY %5, c.CODICE, c.SQZ")
                          .arg(sit, db::SafeName(QStringLiteral("tbLancc")), db::SafeName(QStringLiteral("tbLanc")),
                               dataMostrata(QStringLiteral("l.DATA")), data(ditta, QStringLiteral("c.DATACONS"))),
                      {utente, r.testoLancio, r.testoNumero, r.testoDel, codice})
               .affected());
  tx.commit();
  return n;
}

QString QuerySitArt(const ContestoDitta& ditta, long utente, const QString& primo, const QString& ultimo, QVariantList& params) {
  // The order is fixed by the statement below: $1 user, $2 first day, $3 last day. Earlier
  // contents of the list are replaced.
  params = {qlonglong(utente), primo, ultimo};
  const QString d = data(ditta, QStringLiteral("DATACONS"));
  // Compared as dates because the stored text does not sort by time: "311223" would come after
  // "010124". A Null date fails BETWEEN, which drops the row.
  return QStringLiteral("SELECT * FROM tbSitArt WHERE NUMEROUT = $1 AND %1 BETWEEN %2 AND %3 ORDER BY %1 DESC, SQZ")
      .arg(d, data(ditta, QStringLiteral("$2")), data(ditta, QStringLiteral("$3")));
}

// No date condition, so rows that QuerySitArt hides for a blank date appear here.
CondizioneSql RigheSitArt(long utente) {
  return CondizioneSql{QStringLiteral("SELECT * FROM tbSitArt WHERE NUMEROUT = $1 ORDER BY SQZ"), {qlonglong(utente)}};
}

std::optional<ArticoloSitArt> LeggiArticoloSitArt(db::Connection& cn, long numero) {
  const db::Result a =
      cn.execute(QStringLiteral("SELECT CODICE, DESCRIZION, NUMERO, SCORTA_MIN FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numero)});
  if (a.rows() == 0) return std::nullopt;
  // Filled by position: the columns of the SELECT and the fields of ArticoloSitArt must keep the
  // same order.
  return ArticoloSitArt{a.value(0, 0), a.value(0, 1), a.value(0, 2), a.value(0, 3)};
}
