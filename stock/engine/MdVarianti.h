#pragma once
// The variants of an article as the variant quantities of a line read them: the
// article's two lists, whether a line gets the grid of one quantity per variant,
// and the free stock of the variants the grid was filled with.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace morvo::db {
class Connection;
}

// The article's two variant lists: its own (tbVarianti, tbVarianti1, column VAR) or,
// for a VARVAR article, the shared code lists of VARIE (column XXX), each in ORD order.
struct ListeVarianti {
  QStringList prima, seconda;
};
ListeVarianti LeggiVarianti(morvo::db::Connection& cn, const QVariant& numero, bool varvar);

// Whether a line gets the grid: variant switch below 2, a first list with variants,
// and the grid on every side (CnfCarScar) or a load ("C") or supplier order ("X" with
// "F"); never for the bill-of-materials codes 401 and 402.
bool GrigliaVoluta(int cnfVarSet, bool cnfCarScar, int varianti, const QString& tipoCaus, const QString& clfrCaus,
                   const QString& codice);

// A filled cell of the grid: its variant of the first list and, when the grid has
// rows, of the second.
struct VarianteRiga {
  QString var, var1;
};

// The free stock (QUANTITA - IMPEGNATO) of the layers of the warehouse of suffix
// `vrf8` that carry the variants of the filled cells, summed (by both variants when
// `conSeconda`); a VARVARQTA article counts its whole free stock once.
double LiberaVarianti(morvo::db::Connection& cn, const QString& vrf8, const QVariant& numero,
                      const QVector<VarianteRiga>& piene, bool conSeconda, bool varvarqta);

// The names that head the variant quantities of a row of the article `numero`: its
// own first list or, for a VARVAR article, the shared one; the first `quanti` in
// order. False when the article does not exist (no names).
bool NomiVariantiRiga(morvo::db::Connection& cn, const QVariant& numero, int quanti, QStringList& nomi);
