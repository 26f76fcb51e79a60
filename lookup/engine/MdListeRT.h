#pragma once
// The pick lists of the time-recording windows by kind: open launches, the phases of
// a launch, work centres and operators (the window that shows them is
// lookup/windows/pickers/MdElabXXXRT.h).
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/engine/MdRicerca.h"

// The list of a kind: its statement, its catalog ("ARTICOLI" or "PRODUZ"), its grid
// (captions, fields, widths in twips) and the translation filter. `record` is the
// caller's current record (CODLANC and TIPO of "Centri (Produzione)").
struct ListaXXXRT {
  CondizioneSql sql;
  QString catalogo;
  struct Colonna {
    QString campo, didascalia;
    int larghezza;
    bool centrata;
  };
  QList<Colonna> colonne;
  QString filtro;
};
ListaXXXRT ListaElabXXXRT(const QString& kind, const QVariantMap& record = {});
