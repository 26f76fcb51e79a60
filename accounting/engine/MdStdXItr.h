#pragma once
// The Intrastat rows of a document exchanged with a party of another EU country
// (tbIntra of the year in CONTABPN): one row per document, series and
// combined-nomenclature code, with the period, the amounts, the net mass, the party's
// country and VAT number and the transaction codes of the document's Intrastat cause;
// one row for a registration entered by hand. GestIntra removes a document's rows
// (mode 1) or rebuilds them from its lines (mode 0).
//
// It runs inside the caller's transaction on the caller's connection, as the journal
// posting does (accounting/engine/MdPNota.h): a row another workstation holds stops
// it whole, naming the holder, and nothing changes. Rebuilding over rows that exist
// asks message 112 first (`domanda`), unless `senzaDomande`: the rebuild of an EU
// document's registration replaces them unasked.
#include <QString>
#include <QVector>

#include "accounting/engine/MdPNota.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

struct IngressoGestIntra {
  int modo = 0;               // 0 rebuild, 1 remove
  int causale = 0;            // the document's accounting cause (the head's NUMCAUS wins when it has one);
                              // 5: the head is a journal registration; 0: nothing is done
  QString anno;               // the year suffix of tbIntra; empty for AnnoSfx
  bool senzaDomande = false;  // the rows of the document are replaced without asking
  Risposte risposte;          // the answer to 112
};

// `testa` the document head (or the registration), `righe` its lines (NUMERO,
// NOMENCL, PREZZ_VEND, COLLPES), read without moving them. 0, or -1 with `out`.
int GestIntra(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, morvo::db::Recordset& righe,
              IngressoGestIntra& in, EsitoPNota& out);

// The Intrastat document type of the rows of a cause: "F.V." (or "N.C." for a credit
// note) on the sales side, "F.A." ("N.F.") on the suppliers', "F.AC." for the
// accompanying invoices (cause 8), "R.F." for the receipts (cause 33). `tipo` is the
// register's kind, or the cause's when it has no register.
QString TipoDocIntra(int causale, const QString& tipo, int soggetto, bool notaCred);
