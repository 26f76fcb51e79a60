#pragma once
// The conditions of the search dialogs (lookup/windows/dialogs): what the user filled
// in, in business words, made into the condition the list that opened the dialog puts
// behind its own condition keyword (the pieces joined by " AND ", as Condizione joins them).
// Texts are as typed and trimmed, empty when not filled; dates are the six digits of
// a "##-##-##" box, empty unless the box holds a whole date; a code picked from a
// list is the value of its row, absent when nothing was picked. `stileData` is the
// installation's StileData.
#include <QString>

#include "core/engine/MdRicerca.h"
#include <QVariant>
#include <optional>

// ---- Articles (frmSqlA) ------------------------------------------------------------

struct RicercaArticoli {
  QString codiceDa, codiceA;  // a code beginning with codiceDa, or the range up to codiceA
  QString disegno;            // drawing code, beginning
  QString descrizione;        // beginning
  QString fornitore;          // the supplier of an alternative code, beginning of the name
  QString cliente;            // the customer of an alternative code, beginning of the name
  std::optional<QVariant> gruppo, marca, categoria;
  QString natura;             // nature of goods, equal
  QString ubicazione;         // location, beginning
  int inventario = -1;        // 0 not in the inventory, 1 in it, any other value both
  bool sottoScorta = false;   // available below the minimum stock
  bool soloDistinte = false;  // only articles with a bill of materials
  bool conQuantita = false;   // quantity above 0
  bool soggettoConai = false;
};
QString CondizioneArticoli(const RicercaArticoli& r);

// ---- Bills of materials and the production plan (frmSqlIP) ----------------------------

struct RicercaDistinte {
  bool pianificazione = false;  // the production plan instead of the bills of materials
  bool ancheScadute = false;    // also those whose validity has ended
  bool ancheAssiemi = false;
  // The first box: a supplier (`fornitore` its code) or, otherwise, a work sheet by name.
  bool perFornitore = false;
  QString schedaOFornitore;
  qlonglong fornitore = 0;
  QString articolo;              // beginning of the article's code
  QString disegno;               // beginning of the drawing code of a component
  QString consegna;              // the plan: delivered by; the bills: valid from
  QString validaDa, validaA;     // validity of a component; validaA may be empty
  QString codiceDa, codiceA;     // a range of codes (codiceA empty: open upwards)
};
QString CondizioneDistinte(const RicercaDistinte& r, int stileData);

// ---- Production launches, loads and time records (frmSqlLnc) ---------------------------

enum class ElencoProduzione { Lanci, Carichi, Rilevamenti };

struct RicercaProduzione {
  ElencoProduzione elenco = ElencoProduzione::Lanci;
  std::optional<qlonglong> deposito;  // the code of the warehouse's row (the warehouse is one less)
  int stato = -1;                     // the state's position in its list, -1 for none
  QString statoTesto;                 // the state as its list shows it (loads compare this text)
  QString consegnaDa, consegnaA;      // both, or no date at all
  QString materiale;                  // the code of a material, equal
  QString tabellaRighe;               // time records: the table of their rows
};
QString CondizioneProduzione(const RicercaProduzione& r, int stileData);

// ---- Documents (frmSqlM) ------------------------------------------------------------------

enum class TestoDocumento { Note, Riferimento, Localita, Varianti, NoteRighe };

struct RicercaDocumenti {
  QString codiceFinestra;   // the opener's window code
  QString suffisso;         // of the document tables tbMov<suffix> and tbMovv<suffix>
  // 0 open (with lines neither excluded nor, for some windows, run), 2 open or in state
  // 1, any other value above 0 that state; below 0 every state.
  int evaso = -1;
  std::optional<QString> cnc;   // "C" (also blank) or "CN"
  std::optional<QVariant> gruppo, causale;
  QString articolo;         // beginning of a line's code; ending in "<": equal to the rest
  bool codiceCliente = false;   // the article is the customer's code (CODICE1)
  QString disegno;          // beginning of a line's drawing code
  QString dataDa, dataA;    // both or none
  bool perDataDocumento = false;  // the document's date instead of the delivery date
  bool consegnaRighe = false;     // the delivery date of the lines instead of the header's
  std::optional<qlonglong> agente, agente2;
  QString nominativo;       // beginning of the party's name
  QString testo;            // contained in the field `campoTesto` says
  TestoDocumento campoTesto = TestoDocumento::NoteRighe;
  QString variante2;        // with the variants: also contained in the second variant
  QString descrizioneRiga;  // beginning of a line's description
  QString vostroRiferimento;  // beginning of the party's order or offer reference
  bool senzaMrn = false;
  QString mrn;              // beginning of the M.R.N. (unless senzaMrn)
  QString mezzo;            // beginning of the vehicle
  std::optional<double> importo;  // a line's sale price, equal
  int estero = -1, cee = -1;      // 0 no, 1 yes, any other value both
  // Pieces on the party master `anagrafica` (joined by the opener).
  QString anagrafica;
  QString tipologia;        // the party's type, equal
  bool personaFisica = false, privato = false;
};
// The condition of the documents' search, every typed value one of its parameters
// ($1 ...), so that the opener runs it as it stands.
CondizioneSql CondizioneDocumenti(const RicercaDocumenti& r, int stileData);
// Whether the condition of `r` reads the party master (the opener then joins it).
bool UsaAnagrafica(const RicercaDocumenti& r);

// ---- Launches by state (frmSqlPrd) ---------------------------------------------------

// The state picked in the dialog's list: 0 state 0, 1 state 1, 2 up to 1 (both), 3
// state 2; any other choice none (empty).
QString CondizioneStatoLancio(int scelta);
