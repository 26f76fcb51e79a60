#pragma once
// The tables of the text-grid prints in the shared catalog DITTE: the cells a print
// lays out (page, row, column, text) in tbStamp or another print table, and the
// 200-character lines composed from them in tbStamp1, which the text reports show;
// and the rows of a document as its screen print lists them. Every workstation prints
// into the same tables: each reads and writes its user's rows only.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// An empty recordset of the print table `table` on `cn`, for the cells to be added to
// (the user, page, row, column and text; every column for tbStampDist).
std::shared_ptr<morvo::db::Recordset> ApriTabellaStampa(const std::shared_ptr<morvo::db::Connection>& cn,
                                                        const QString& table);
// Deletes the user's rows of the print table; the other users' rows stay.
void SvuotaTabellaStampa(morvo::db::Connection& cn, const QString& table, int utente);
// Adds a cell of the user to a print table opened by ApriTabellaStampa.
void AggiungiCella(morvo::db::Recordset& cells, int utente, int pagina, int riga, int colonna, const QString& dati);

// A cell of a print: page, row, column and text.
struct CellaStampa {
  int pagina = 0, riga = 0, colonna = 0;
  QString dati;
};
// The user's cells of tbStamp, by page, row, column and the order they were added.
QVector<CellaStampa> LeggiCelle(morvo::db::Connection& cn, int utente);
// The 200-character lines of cells ordered by page, row and column, pages padded to
// `pageLength` lines (0: not padded).
QStringList RigheStampa(const QVector<CellaStampa>& cells, int firstPage, int pageLength);
// Replaces the user's lines of tbStamp1 by these, in order, in one transaction.
void SostituisciRighe(morvo::db::Connection& cn, int utente, const QStringList& lines);
// The user's lines of tbStamp1 in their order, as the text reports read them.
std::shared_ptr<morvo::db::Recordset> ApriRigheStampa(const std::shared_ptr<morvo::db::Connection>& cn, int utente);

// The rows of the document `numeroDoc` in `rowsTable` (code, description, quantity,
// purchase price, the three discounts, value, VAT percentage) in their order, on `cn`.
std::shared_ptr<morvo::db::Recordset> RigheDocumentoStampa(const std::shared_ptr<morvo::db::Connection>& cn,
                                                           const QString& rowsTable, const QVariant& numeroDoc);
