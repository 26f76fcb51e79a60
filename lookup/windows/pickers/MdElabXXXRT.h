#pragma once
// The pick lists of the time-recording windows and of their search dialog: open
// launches, the phases of a launch, work centres and operators, by kind. The kinds of
// the search dialog ("Ricerca ... (Produzione)") write the choice into the dialog's
// boxes; for the other kinds the caller writes the chosen record into its own row.
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "lookup/engine/MdListeRT.h"



// Shows the list of the kind in the production pick window (frmProduz1.h) and gives
// the chosen record (column names in capitals),
// none when cancelled or after an error was reported. The search-dialog kinds also
// write the choice: "Ricerca Lanci (Produzione)" DESCRLANC into MaskEdBox3,
// "Ricerca Centri (Produzione)" the first 20 characters of DESCRIZION into
// MaskEdBox1, "Ricerca Operatori (Produzione)" NOMINATIVO into MaskEdBox2.
std::optional<QVariantMap> ElabXXXRT(const QString& kind, QWidget* caller, const QVariantMap& record = {});
