#pragma once
// The code list of job orders (tbVarie, its captions in tbVarieCnf) and the register of
// machine serial numbers (tbMatricole) of COMMESSE: their lists and searches, a new
// entry, the deletion of an entry (a code still used is kept), and the serial data of
// a job order written into the register. Each write is one transaction on the
// connection given; typed texts are values, never SQL text.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace commesse {

// Which register: the code list or the serial numbers.
enum class Registro { Elenco, Matricole };

// The register's table and key column.
QString TabellaRegistro(Registro r);
QString ChiaveRegistro(Registro r);

// The captions of the code list's technical data (the first row of tbVarieCnf): the
// frame's caption and the two caption lines of CAMPO1-5 and CAMPO6-10; empty when the
// table has no row.
struct DidascalieVarie {
  QString datiTecnici, stringa1, stringa2;
};
DidascalieVarie LeggiVarieCnf(morvo::db::Connection& cn);
// The five captions of a caption line: 15 characters from positions 1, 20, 39, 58 and
// 77 (15 characters and 4 of spacing each), trimmed.
QStringList ElabCampi(const QString& riga);

// The list as a window opens it, of `colonne` (the grid's fields and the key): the code
// list by code, the register by serial number and manual. `ricerca` (the pickers): no
// row until a search when the company opens lists fast (CnfFastExe and CnfQrySelCF);
// otherwise, with CnfAccesso, the code list's newest 26 by code descending.
CondizioneSql ElencoRegistro(Registro r, const QString& colonne, const ContestoDitta& ditta, bool ricerca);
// A search box: kind 1 the code (serial number), 2 the description (manual), the
// entries whose column begins with the typed text ("%" and "_" are themselves); an
// empty box gives the whole list (the code list's newest 26 with CnfFastExe).
CondizioneSql RicercaRegistro(Registro r, int kind, const QString& digitato, const QString& colonne, const ContestoDitta& ditta);
// The one entry of `chiave`.
CondizioneSql VoceRegistro(Registro r, const QString& colonne, const QVariant& chiave);

// A new entry with the placeholder code of new records (CnfAutoCdA): its key.
QVariant NuovaVoce(morvo::db::Connection& cn, Registro r, const ContestoDitta& ditta);
// Deletes an entry under its record lock, in one transaction: another workstation
// holding it (its record tab open) stops it, naming the holder (MorvoError). A code
// that a job order of the working year (`anno`, two digits) or a special price row
// uses is kept: message 47. 0 when deleted.
int CancellaVoce(morvo::db::Connection& cn, Registro r, const QVariant& chiave, const QString& anno);

// The serial data of a job order as the register keeps it.
struct DatiMatricola {
  QString matricola, manuale, schema1, schema2;
};
// Whether the register has the serial number already.
bool MatricolaPresente(morvo::db::Connection& cn, const QString& matricola);
// Writes the serial data into the register: over the entry of the same serial number
// (its record lock taken; a workstation holding it stops it, naming the holder), or
// as a new entry; one transaction.
void ScriviMatricola(morvo::db::Connection& cn, const DatiMatricola& d);

}  // namespace commesse
