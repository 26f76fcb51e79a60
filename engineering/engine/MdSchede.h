#pragma once
// The work sheets (routings, tbFas of the company's ARTICOLI) and their phases
// (tbFass): the statements of the window's lists and searches, and what the window
// writes, each write one transaction on the ARTICOLI connection it is given.
#include <QString>
#include <QVariant>

#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The list of the columns `colonne`, by number.
CondizioneSql ElencoSchede(const QString& colonne);
// The first sheet of the list (by number) whose description contains the typed text,
// the text taken as itself; Null when none does.
QVariant PrimaScheda(morvo::db::Connection& cn, const QString& testo);

// A new sheet valid and made on the working date `dataLav`, never used yet, in one
// transaction: its number, as the insert gave it.
QVariant NuovaScheda(morvo::db::Connection& cn, const QString& dataLav);

// Why a sheet may not be deleted: 465 and the code of a bill of materials that names
// it, or 0.
struct EsitoCancScheda : EsitoOperazione {
  QString distinta;
};
EsitoCancScheda RifiutoScheda(morvo::db::Connection& cn, const QVariant& codice);
// Deletes a sheet with its phases, all or nothing, in one transaction on `cn`: the
// bills of materials looked at again (465, nothing deleted), the sheet's record lock
// taken, then the phases and the sheet deleted together only when every phase's
// record lock was taken too. A sheet or phase another workstation holds throws the
// lock refusal naming it, and nothing is deleted.
EsitoCancScheda CancellaScheda(morvo::db::Connection& cn, const QVariant& codice);

// The phases of a sheet, in their order.
CondizioneSql FasiScheda(const QVariant& codice);
// Deletes one phase after its record lock.
void CancellaFase(morvo::db::Connection& cn, const QVariant& sqz);
