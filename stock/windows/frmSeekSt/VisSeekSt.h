#pragma once
// Opening the stock situation window (frmSeekSt) for its callers, and the slots of
// the other windows that open it.
#include <QString>
#include <memory>

namespace morvo::db {
class Recordset;
}

// Opens the stock situation of article `numero` in the warehouse of `suffisso` for
// a caller: "" the article window (layers, detail and commitments edited by hand),
// "5", "6", "7", "4000", "4001" the quote and order window (for "6" the committed
// layers, for "7" those on order, for both only the supplier of the caller's row
// when it has one), "100" the line-entry dialog (layers on order), "402" the
// production loads (the layers of each component of the article's bill of
// materials; the caller's rows are the load rows). `chiamante` is the caller's
// recordset on its current row. Nothing for article 0. The window is registered as
// "Duecento", shown modally and unloaded; a failure is reported.
void VisSeekSt(const QString& codice, const QString& suffisso, long numero, std::shared_ptr<morvo::db::Recordset> chiamante);

// Sets the window where the others find it: the price proposals' layer choice
// (NewFrmSeekSt), the "Ordinato Fornitori" tool of the line-entry dialog and the
// "Situazione" tool of the article window.
void RegistraSituazione();
