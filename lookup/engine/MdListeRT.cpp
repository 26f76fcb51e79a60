/*
 * Turns the kind of a pick list into everything its window needs: the statement with its values,
 * the grid columns and the two fields the searches use. Nothing is run here. The branch for the
 * kind fills the fixed part of the query, and the common tail then adds the search conditions and
 * joins the pieces. The placeholders are numbered by position, so conditions and values have to be
 * appended in step.
 */
#include "lookup/engine/MdListeRT.h"

#include <QStringList>

ListaXXXRT ListaElabXXXRT(const QString& kind, const QVariantMap& record, const RicercaXXXRT& ricerca) {
  ListaXXXRT l;
  using C = ListaXXXRT::Colonna;
  QString select, ordine;
  QStringList dove;
  QVariantList params;
  if (kind == QLatin1String("Centri (Produzione)")) {
    select = QStringLiteral("SELECT CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, RIFDIST, CODSCHED FROM tbLancf");
    params << record.value(QStringLiteral("CODLANC"));
    // The number is fixed because this is the first value of the list. The searches below count on
    // from it: here a description takes $2 and a code after it $3, while in the other lists they
    // take $1 and $2.
    dove << QStringLiteral("CODLANC = $1");
    // A quality record sees every phase of its launch, the others the open ones.
    if (record.value(QStringLiteral("TIPO")).toString().trimmed() != QString::fromUtf8("Qualità"))
      dove << QStringLiteral("COALESCE(Stato, 0) <> 2");
    l.catalogo = QStringLiteral("PRODUZ");
    l.colonne = {C{QStringLiteral("CODICE_CC"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("DESCRIZ_CC"), QStringLiteral("Centro di Lavoro"), 7150, false},
                 C{QStringLiteral("UNITA_MIS1"), QStringLiteral("U.M."), 1500, true}};
    l.filtro = QStringLiteral("2");
    l.campoDescrizione = QStringLiteral("DESCRIZ_CC");
    l.campoCodice = QStringLiteral("CODICE_CC");
  } else if (kind.left(14) == QLatin1String("Ricerca Centri")) {
    // Only the first 14 characters are compared, so whatever follows "Ricerca Centri" in the kind
    // does not matter. The operators below are matched by the last 22 characters instead.
    select = QStringLiteral("SELECT CODICE, DESCRIZION, UNITA_MIS1, COSTOL1 FROM tbCC");
    ordine = QStringLiteral(" ORDER BY DESCRIZION");
    l.catalogo = QStringLiteral("ARTICOLI");
    l.colonne = {C{QStringLiteral("CODICE"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("DESCRIZION"), QStringLiteral("Centro"), 7150, false},
                 C{QStringLiteral("UNITA_MIS1"), QStringLiteral("U.M."), 1500, true}};
    l.filtro = QStringLiteral("3");
    l.campoDescrizione = QStringLiteral("DESCRIZION");
    l.campoCodice = QStringLiteral("CODICE");
  } else if (kind.right(22) == QLatin1String("Operatori (Produzione)")) {
    select = QStringLiteral("SELECT CODICE, NOMINATIVO, REPARTO, QUALIFICA FROM tbOperat");
    ordine = QStringLiteral(" ORDER BY NOMINATIVO");
    l.catalogo = QStringLiteral("ARTICOLI");
    l.colonne = {C{QStringLiteral("CODICE"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("NOMINATIVO"), QStringLiteral("Nominativo"), 7150, false},
                 C{QStringLiteral("REPARTO"), QStringLiteral("Reparto"), 2200, false},
                 C{QStringLiteral("QUALIFICA"), QStringLiteral("Qualifica"), 2200, false}};
    l.filtro = QStringLiteral("4");
    l.campoDescrizione = QStringLiteral("NOMINATIVO");
    l.campoCodice = QStringLiteral("CODICE");
  } else {
    // A kind that matches none of the texts above, an empty one included, gets the list of
    // launches.
    select = QStringLiteral("SELECT CODLANC, DESCRLANC, STATO1, DATACONS FROM tbLanc");
    dove << QStringLiteral("STATO < 2");
    l.catalogo = QStringLiteral("PRODUZ");
    l.colonne = {C{QStringLiteral("CODLANC"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("DESCRLANC"), QStringLiteral("Descrizione Lancio"), 7150, false},
                 C{QStringLiteral("STATO1"), QStringLiteral("Stato"), 3500, false},
                 C{QStringLiteral("DATACONS"), QStringLiteral("Consegna"), 2500, true}};
    l.filtro = QStringLiteral("1");
    l.campoDescrizione = QStringLiteral("DESCRLANC");
    l.campoCodice = QStringLiteral("CODLANC");
  }
  // The searches: values as parameters, the description as a literal beginning.
  const QString descr = ricerca.descrizione.trimmed();
  if (!descr.isEmpty()) {
    // The value goes in before its condition is written, so that params.size() is already its own
    // number.
    params << InizioLetterale(descr);
    dove << ComeRicerca(l.campoDescrizione, QStringLiteral("$%1").arg(params.size()));
  }
  const QString codice = ricerca.codice.trimmed();
  if (!codice.isEmpty()) {
    bool ok = false;
    // Leading zeros do not count: "0012" searches 12. Text such as "12a", or a number beyond 64
    // bits, leaves ok false.
    const qlonglong n = codice.toLongLong(&ok);
    // A code that is no number matches no row (the codes are numbers).
    params << (ok ? QVariant(n) : QVariant(qlonglong(-1)));
    dove << QStringLiteral("%1 = $%2").arg(l.campoCodice).arg(params.size());
  }
  QString sql = select;
  // With code 5 searched among the phases of a launch for a record not of quality, this gives
  // WHERE CODLANC = $1 AND COALESCE(Stato, 0) <> 2 AND CODICE_CC = $2. The order is added last
  // because SQL wants it after the conditions.
  if (!dove.isEmpty()) sql += QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND "));
  l.sql = {sql + ordine, params};
  return l;
}
