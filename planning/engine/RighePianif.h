#pragma once
// The planned lines of a run corrected before their release: a cell of the planning
// window's grid or the need date, a line's supplier (re-priced from that supplier's
// conditions), a supplier condition chosen among the article's, the deletion of a
// line, and one supplier for every open line of the type.
//
// Each write of one line takes the line's record lock and compares the line with the
// values the window read: a line another workstation changed meanwhile is refused
// naming what changed (10620), one deleted or released meanwhile with 10621; nothing
// is written and the window reads the line again. No lost update.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// A planned line as the window read it: its key and the values an edit writes or
// depends on.
struct RigaPianif {
  int codice = 0;  // CODICE, the plan's settings row
  int sqz = 0;
  int numero = 0;  // NUMERO, the article's key
  QString codart, codart1, note, revv, var, var1, datacons;
  double quantita = 0;
  Denaro prezzo;   // PREZZ_ACQU, the list price
  QVariant valuta; // VALUTA, the currency factor
  double sconto = 0;
  QVariant sconto1, sconto2;  // Null: left out of the value
  Denaro valore;   // PREZZ_VEND
  long fornitore = 0;
  long cliente = 0;
  QVariant codiceIva;
  double tempAppr = 0;  // TEMP_APPRV, the procurement days
};

// The current row of a recordset of planned lines.
RigaPianif RigaPianifDa(const morvo::db::Recordset& rs);

// What the grid and the line fields edit.
enum class CampoRigaP { Nessuno, Quantita, Prezzo, Sconto, Sconto1, Sconto2, Valore, Note, Revisione, Variante1, Variante2, CodPadre, Consegna };
// The field a column bound to `colonna` of tbPianiff edits; Nessuno for the others.
CampoRigaP CampoRigaPDi(const QString& colonna);
// Whether typing into the field asks message 3 first (the list price).
inline bool ChiedeConfermaRigaP(CampoRigaP c) { return c == CampoRigaP::Prezzo; }
// Whether the field holds a number (a cell that holds none keeps its old value).
bool NumericoRigaP(CampoRigaP c);
// Whether the field is an amount (typed in the user's form of money).
inline bool ImportoRigaP(CampoRigaP c) { return c == CampoRigaP::Prezzo || c == CampoRigaP::Valore; }

// One edit: a number (quantity, discounts), an amount (list price, value) or a text.
struct ModificaRigaP {
  CampoRigaP campo = CampoRigaP::Nessuno;
  double numero = 0;
  Denaro importo;
  QString testo;  // note, revision, variants, parent code; the need date "ddmmyy"
};

// The line with the edit and the grid's rules applied, nothing written: the parent
// code and the variants cut to 15 characters, the note to 25 and the revision to 2
// (upper case when the revision is the cell edited); the quantity rounded at its
// decimals; an edit of quantity, price or a discount gives the value (TotaleOForn),
// a typed value gives the first discount that reproduces it and no other discount.
RigaPianif ApplicaModificaRigaP(const ContestoDitta& ditta, const RigaPianif& letta, const ModificaRigaP& m);

struct EsitoRigaPianif : EsitoOperazione {
  RigaPianif riga;  // the line as written
  bool scritta = false;
  bool condizione = false;  // the supplier change found a condition and re-priced the line
};

// A cell of the grid or the need date saved: ApplicaModificaRigaP, then the line
// written when it is as read. `rifiuto` 10620, 10621 or 223 (a value the line cannot
// hold); the lock of a line another operation holds refuses naming the holder.
// 0, or -1 with `errore`.
int ModificaRigaPianif(morvo::db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, const ModificaRigaP& m,
                       EsitoRigaPianif& out);

// "Fornitori": the line's new supplier. The first condition of the line's article for
// that supplier still valid on the need date gives price and discounts (CalcPVend0 on
// that condition) and the value (the price chain); without one the line keeps its
// prices and only changes supplier. Refused as ModificaRigaPianif.
int CambiaFornitoreRigaPianif(morvo::db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, long fornitore,
                              EsitoRigaPianif& out);

// "Forn. Art.": a condition of the article chosen in its suppliers window: its
// supplier, and the price and discounts of its list `lista` (1 to 4), or with list 0
// the article's last purchase price `ultimoPrezzo` with no discounts; the value by the
// price chain. `condizione` the condition's SQZ in tbArtForn (0 with list 0: the
// line keeps its supplier). Refused as ModificaRigaPianif, and with 10628 when the
// condition is no longer there.
struct CondizioneSceltaP {
  int condizione = 0;
  int lista = 1;
  Denaro ultimoPrezzo;
};
int CondizioneRigaPianif(morvo::db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, const CondizioneSceltaP& c,
                         EsitoRigaPianif& out);

// "Cancella": the line deleted when it is as read; its trace rows stay.
int CancellaRigaPianif(morvo::db::Connection& cn, const ContestoDitta& ditta, const RigaPianif& letta, EsitoRigaPianif& out);

struct EsitoStessoForn : EsitoOperazione {
  int righe = 0;  // the lines given the supplier
};
// "Stesso Fornitore": supplier `fornitore` for every open line of settings row
// `codice` and processing type `tipo` (0 for every type at once), their prices as
// they stand. Refused with 707 without a supplier. Every line's record lock is taken
// first: a line another workstation holds refuses the change whole, naming the
// holder, and nothing is written. 0, or -1 with `errore`.
int StessoFornitorePianif(morvo::db::Connection& cn, const ContestoDitta& ditta, int codice, int tipo, long fornitore,
                          EsitoStessoForn& out);

// Whether the line is late for its supplier: the working date plus its procurement
// days falls after its need date (no days, or a need date that is no date: not late).
bool ApprovvigionamentoTardivoP(const ContestoDitta& ditta, const QString& datacons, double tempAppr);
