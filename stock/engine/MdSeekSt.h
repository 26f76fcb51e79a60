#pragma once
// The business operations of the stock situation window (frmSeekSt): the layer
// list of each of its modes, the rows it adds by hand (a layer, a detail row of a
// layer, a production commitment) and the rows it deletes, each in one
// transaction on the connection given. They show nothing and throw MorvoError; a
// row another workstation holds throws the lock refusal (native error 1222) with
// nothing changed.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

// A date text of the program ("ddmmyy", "dd-mm-yy", "dd/mm/yyyy"; month first
// with `fmtData` "mmddyy") as a date; null when it is none. Two-digit years below 50
// are 20yy.
QDate DataDiTesto(const QString& text, const QString& fmtData);

// Which layers a mode lists.
enum class FiltroStrati {
  Tutti,        // the article window, production mode
  Impegnati,    // customer-order lines (6): IMPEGNATO > 0
  Ordinati,     // supplier-order lines (7), the line-entry dialog (100): ORDINATO > 0
  Liberi,       // pick mode: QUANTITA - IMPEGNATO > 0
};

// The layer list of article `numero` in the warehouse of `suffisso`: with a
// supplier above 0 only that supplier's layers; the variant searches are texts
// as typed (ModelloLike: "*" and "%" stand for any characters), found anywhere in
// VAR and VAR1. Ordered by DATA, SQZ, or by supplier and variants when asked.
struct ElencoStrati {
  QString sql;
  QVariantList params;
};
ElencoStrati QueryStrati(const ContestoDitta& ditta, const QString& suffisso, long numero, FiltroStrati filtro, long fornitore = 0,
                         const QString& cercaVar = QString(), const QString& cercaVar1 = QString(), bool perFornitore = false);

// A layer entered by hand: the article, its unit and the working date. Its SQZ.
long NuovoStrato(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long numero, const QString& unita);
// A detail row of layer `sqz` (kind "C", the working date). Its SQZ1.
long NuovoDettaglio(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long sqz, long numero);
// A production commitment of the article (kind "C", dated the working date). Its SQZ.
long NuovoImpegno(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero);

// Deletes layer `sqz` of the warehouse of `suffisso` and its detail rows (the rows of
// that warehouse and layer only), all or nothing: the record locks of the layer and
// of every detail row are taken first.
void EliminaStrato(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long sqz);
// Deletes one detail row, or one commitment, under its record lock.
void EliminaDettaglio(morvo::db::Connection& cn, const ContestoDitta& ditta, long sqz1);
void EliminaImpegno(morvo::db::Connection& cn, const ContestoDitta& ditta, long sqz);

// ---- The statements of the window ---------------------------------------------------

// The suppliers (CLIENTI), opened empty: the current layer reads its supplier there.
CondizioneSql FornitoriSeekSt();
// The supplier $1 of a layer (CLIENTI): its name and currency.
CondizioneSql FornitoreStrato(const QVariant& fornitore);
// The detail rows and the production commitments, opened empty until the detail is
// shown.
CondizioneSql DettagliVuotiSeekSt();
CondizioneSql ImpegniVuotiSeekSt();
// The detail rows of layer `sqz` of the warehouse of `suffisso`, by kind, order,
// date and row.
CondizioneSql DettagliStrato(const QString& suffisso, long sqz);
// The production commitments of the article, by delivery date.
CondizioneSql ImpegniArticolo(long numero);
// The components of the bill of materials of article `numero`, in their order.
CondizioneSql ComponentiDistinta(long numero);
// The first unit of article `numero`; Null when the article has none or is gone.
QVariant UnitaArticolo(morvo::db::Connection& cn, long numero);
