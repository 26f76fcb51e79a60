#pragma once
// The pick lists of the time-recording windows by kind: open launches, the phases of
// a launch, work centres and operators (the window that shows them is
// lookup/windows/pickers/frmProduz1.h, opened by MdElabXXXRT.h).
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/engine/MdRicerca.h"

// What the two search boxes of the pick window hold: a description the rows begin
// with (taken as plain text: "%" and "_" match only themselves) and a code the rows
// equal; empty boxes search nothing.
struct RicercaXXXRT {
  QString descrizione;
  QString codice;
};

// The list of a kind: its statement, its catalog ("ARTICOLI" or "PRODUZ"), its grid
// (captions, fields, widths in twips), the translation filter and the columns the
// two search boxes look in. `record` is the caller's current record (CODLANC and
// TIPO of "Centri (Produzione)").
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
  QString campoDescrizione, campoCodice;
};
ListaXXXRT ListaElabXXXRT(const QString& kind, const QVariantMap& record = {}, const RicercaXXXRT& ricerca = {});
