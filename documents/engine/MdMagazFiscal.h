#pragma once
// The fiscal warehouse register: with the company switch CnfFiscMg on, every
// document that moves goods keeps a mirror movement in the year's movement tables of
// the company's MOVIMENT catalog (tbMov<yy>, tbMovv<yy>), marked FISCMG 1 (a register
// movement) and NOMOVMAG 1 (it moves no stock itself). The mirror is found by its
// cause and the source document's reference (FATTFORN, "12-345"), which a unique
// index keeps to one mirror per document.
//
// MagazFiscal keeps the mirror in step, always inside the caller's transaction on the
// caller's connection (any catalog of the company: the register tables are named by
// the MOVIMENT catalog of `ditta`), so that the mirror and its document are written
// together or not at all and always in the company that is open. It shows nothing; it
// throws MorvoError (a row another workstation holds names the holder) and leaves in
// `avvisi` the messages to show once the transaction has ended.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The register header found last, for the lines of one operation that follow: a
// caller that posts several lines of one document in one transaction keeps one of
// these for that transaction only (never across transactions: another workstation
// may have changed or removed the header meanwhile).
struct RegistroFiscale {
  qlonglong chiave = 0;  // NUMERO_DOC of the register header; 0 none
  long causa = 0;
  QString riferimento;
  QVariant data, deposito, codiceCf, codiceMrc;
  int ricerche = 0;      // how many times the header was looked for
  // With `differite` the register lines wait here and ScriviRegistroFiscale writes
  // them in one statement, as the operation writes its own rows.
  bool differite = false;
  QStringList colonne;
  QVector<QVariantList> righe;
};

enum class ModoFiscale { Crea = 2, Cancella = 3, AggiungiRiga = 4, TogliRiga = 5 };

struct IngressoFiscale {
  ModoFiscale modo = ModoFiscale::Crea;
  long causa = 0;              // CODICE_CAUS of the document
  QVariant descrizioneCausa;   // DESC_CAUS; an empty one of cause 5 or 3 is filled (and given back)
  QString tipoCausa, clfrCausa;  // TIPO_CAUS, CLFR_CAUS
  bool avanti = true;          // false: nothing is done
  QString riferimento;         // kind "-" number bis; given back normalised
};

// The reference as the register keeps it: cut to 10 characters, and a blank in
// front when its third character is not "-" (" 8-12" for goods-received note 12).
QString RiferimentoFiscale(const QString& riferimento);
// The letters of the register header's note for a normalised reference ("TD" for
// "12-..."); empty for an unknown kind.
QString LettereFiscali(const QString& riferimento);

// Mode 2 creates the register movement of the document `testa` (no lines); 3 deletes
// it with all its lines (every one locked first: a row another workstation holds
// stops it whole); 4 brings its header in step with `testa` (date, warehouse, party,
// brand) and adds the register line of the current row of `riga`; 5 deletes the
// register line matching that row (code, variants, quantity). Nothing happens unless
// CnfFiscMg is on, `avanti` is set and the cause is not 0; modes 4 and 5 act only on
// article lines. A missing movement is told in mode 4 (message 8), a missing line in
// mode 5 (message 460), in `avvisi`. `cache` may be null. Returns the register
// header's key (0 when none was touched).
qlonglong MagazFiscal(morvo::db::Connection& cn, const ContestoDitta& ditta, IngressoFiscale& in, const morvo::db::Recordset* testa,
                      const morvo::db::Recordset* riga, RegistroFiscale* cache, QStringList& avvisi);

// The register movement of a cause and a (normalised) reference: its key, 0 none.
qlonglong TrovaRegistroFiscale(morvo::db::Connection& cn, const ContestoDitta& ditta, long causa, const QString& riferimento);

// The register lines `cache` holds back, written in one statement (none: nothing).
void ScriviRegistroFiscale(morvo::db::Connection& cn, const ContestoDitta& ditta, RegistroFiscale& cache);
