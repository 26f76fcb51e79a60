#include "lookup/engine/MdListeRT.h"

ListaXXXRT ListaElabXXXRT(const QString& kind, const QVariantMap& record) {
  ListaXXXRT l;
  using C = ListaXXXRT::Colonna;
  if (kind == QLatin1String("Centri (Produzione)")) {
    QString sql = QStringLiteral("SELECT CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, RIFDIST, CODSCHED FROM tbLancf WHERE CODLANC = $1");
    // A quality record sees every phase of its launch, the others the open ones.
    if (record.value(QStringLiteral("TIPO")).toString().trimmed() != QString::fromUtf8("Qualità")) sql += QStringLiteral(" AND COALESCE(Stato, 0) <> 2");
    l.sql = {sql, {record.value(QStringLiteral("CODLANC"))}};
    l.catalogo = QStringLiteral("PRODUZ");
    l.colonne = {C{QStringLiteral("CODICE_CC"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("DESCRIZ_CC"), QStringLiteral("Centro di Lavoro"), 7150, false},
                 C{QStringLiteral("UNITA_MIS1"), QStringLiteral("U.M."), 1500, true}};
    l.filtro = QStringLiteral("2");
  } else if (kind.left(14) == QLatin1String("Ricerca Centri")) {
    l.sql = {QStringLiteral("SELECT CODICE, DESCRIZION, UNITA_MIS1, COSTOL1 FROM tbCC ORDER BY DESCRIZION"), {}};
    l.catalogo = QStringLiteral("ARTICOLI");
    l.colonne = {C{QStringLiteral("CODICE"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("DESCRIZION"), QStringLiteral("Centro"), 7150, false},
                 C{QStringLiteral("UNITA_MIS1"), QStringLiteral("U.M."), 1500, true}};
    l.filtro = QStringLiteral("3");
  } else if (kind.right(22) == QLatin1String("Operatori (Produzione)")) {
    l.sql = {QStringLiteral("SELECT CODICE, NOMINATIVO, REPARTO, QUALIFICA FROM tbOperat ORDER BY NOMINATIVO"), {}};
    l.catalogo = QStringLiteral("ARTICOLI");
    l.colonne = {C{QStringLiteral("CODICE"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("NOMINATIVO"), QStringLiteral("Nominativo"), 7150, false},
                 C{QStringLiteral("REPARTO"), QStringLiteral("Reparto"), 2200, false},
                 C{QStringLiteral("QUALIFICA"), QStringLiteral("Qualifica"), 2200, false}};
    l.filtro = QStringLiteral("4");
  } else {
    l.sql = {QStringLiteral("SELECT CODLANC, DESCRLANC, STATO1, DATACONS FROM tbLanc WHERE STATO < 2"), {}};
    l.catalogo = QStringLiteral("PRODUZ");
    l.colonne = {C{QStringLiteral("CODLANC"), QStringLiteral("Cod."), 1100, true},
                 C{QStringLiteral("DESCRLANC"), QStringLiteral("Descrizione Lancio"), 7150, false},
                 C{QStringLiteral("STATO1"), QStringLiteral("Stato"), 3500, false},
                 C{QStringLiteral("DATACONS"), QStringLiteral("Consegna"), 2500, true}};
    l.filtro = QStringLiteral("1");
  }
  return l;
}

