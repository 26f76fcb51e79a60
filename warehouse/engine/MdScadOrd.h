#pragma once
// The business module of the order schedule (warehouse/windows/frmScadOrd/): the open
// rows of customer orders (side 0, "OC") or supplier orders (side 1, "OF") joined
// with their heads, narrowed by the filter panel and the search boxes and sorted by a
// grid column. Every typed value goes in as a parameter; a date column sorts by its
// real date, not by its text.
#include <QDate>
#include <QString>

#include <QVector>

#include "core/engine/CampiFile.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

// The three working modes: what the rows are to be fulfilled into, and the row
// column that holds the quantity to fulfil now.
enum class ModoScad { Ddt = 1, Commessa = 2, DdtScarico = 3 };
QString CampoQtaScad(ModoScad modo);

// The row states of the "Stato righe" choice.
enum class StatoRigheScad { Nessuno = 0, Tutte = 1, Aperte = 2, Evase = 3, DaEvadere = 4 };

struct FiltriScad {
  int ocof = 0;                 // 0 customer orders, 1 supplier orders
  ModoScad modo = ModoScad::Ddt;
  bool ordiniEvasi = false;     // "Evaso": fulfilled orders instead of open ones
  QString cnc;                  // "C/CN"
  QString statoLav;             // work state of the row
  StatoRigheScad statoRighe = StatoRigheScad::Nessuno;
  bool soloArticoli = false;    // rows with an article only
  QString gruppo;               // the head's goods group
  QString codicePadre;          // the row's parent code begins with
  QString codice;               // the row's article code, equal
  QString variante, variante1;  // the variants begin with
  long parte = 0;               // the order's party ("Nominativo")
  bool altreSedi = false;       // with a party: the party's other site, by its name
  QString nomeSede;
  long parteRiga = 0;           // without "All": the party of the selected row
  long fornitore = 0;           // the row's supplier (customer side, modes 1 and 2)
  QDate dal, al;                // delivery dates, both or none
  QString cercaCodice, cercaDescrizione, cercaRiferimento, cercaNumero;  // begin with
  long cercaNumeroDoc = 0;      // the order's internal key, equal
  int colonna = -1;             // the grid column to sort by, -1 none
};

// The columns of the list, per side.
QString ColonneScad(int ocof);
// "OC" or "OF".
QString SuffissoScad(int ocof);

// The statement of the list. `ordine` receives the order clause, `campoOrd` the data
// field of the sort column that, in mode 3, goes ahead of the row order of the
// documents a fulfilment makes (empty otherwise).
CondizioneSql QueryScadOrd(const ContestoDitta& ditta, const FiltriScad& f, QString* ordine = nullptr,
                           QString* campoOrd = nullptr);
// Whether a click on a grid column's heading sorts the list.
bool ColonnaOrdinabileScad(int colonna);

// The empty list the window opens with, and its side lists.
CondizioneSql ElencoVuotoScad(int ocof);
CondizioneSql StatiLavScad();
CondizioneSql GruppiScad();
// The warehouse causes offered for the documents a run makes: the customer side's
// unload causes, the supplier side's load causes; in mode 3 the supplier unload
// causes ("S", "F").
CondizioneSql CausaliScad(const QString& tipologia, const QString& clientForn);

// ---- The row detail ---------------------------------------------------------------------
// The bill of materials of a row's article (its key `articolo`): the head (NUMERO, ORD)
// and the component rows of bill `distinta` (0: none, an empty list), by SQZ, by code
// when `cnfOrdCD` is 1, by ORD when the head says so.
CondizioneSql DistintaScad(long articolo);
CondizioneSql RigheDistintaScad(long distinta, int cnfOrdCD, bool perOrd);

// ---- Quantities to fulfil from a picking file ------------------------------------------
// One record a line after the leading lines: the order's internal key, the article
// code and the quantity, in fixed columns (inizCod above 0) or separated.
struct ImpostazioniPicking {
  int inizRif = 0, inizCod = 0, inizQta = 0;  // 1-based start columns
  QString separatore;
  int dopoRec = 0;                            // leading lines skipped
  bool azzera = false;                        // RESETFLD: every open row's quantity to 0 first
};
struct RigaPicking {
  int riga = 0;          // the data line's number (after the skipped lines), as the log shows it
  qlonglong riferimento = 0;
  QString codice;
  double quantita = 0;
};
struct LetturaPicking {
  QVector<RigaPicking> righe;  // the lines to apply
  int lette = 0;               // data lines read
  int saltate = 0;             // blank or zero quantities, or without reference or code
  int valide = 0;              // the lines to apply (kept in `righe` when asked)
  QString errore;              // the refusal of the whole file, naming the line and its text
};
// Reads and checks the whole file: a reference or a quantity present that is no
// number or is negative, or a separated line with fewer than three fields, refuses
// the file whole (false) and nothing is to be written.
// Every field is checked against its column (core/engine/CampiFile.h) and a last
// line without its end that is short is refused. `tieni` false only checks.
bool LeggiPicking(const ContestoDitta& ditta, const ImpostazioniPicking& imp, const QStringList& lines, LetturaPicking& out);
bool LeggiPicking(const ContestoDitta& ditta, const ImpostazioniPicking& imp, const FonteRighe& fonte, bool tieni, LetturaPicking& out);
// The same giving each line to apply to `dai` as it is read, keeping none.
using DaiRigaPicking = std::function<void(const RigaPicking&)>;
bool LeggiPicking(const ContestoDitta& ditta, const ImpostazioniPicking& imp, const FonteRighe& fonte, const DaiRigaPicking& dai, LetturaPicking& out);
// The file read as a stream and checked whole (`avanzamento` told the line reached,
// its false stops the check), then read again for its lines unless `righe` is false
// (only checked and counted: PercorsoFilePicking gives them to ApplicaPicking).
// `letto` false when it cannot be opened.
bool LeggiFilePicking(const ContestoDitta& ditta, const QString& localPath, const ImpostazioniPicking& imp, const LettoreImport::Avanzamento& avanzamento,
                      LetturaPicking& out, bool* letto = nullptr, bool righe = true);
// A walk over the lines to apply, each given to `dai` in its order: false when they
// could not be read whole (nothing is then written).
using PercorsoPicking = std::function<bool(const DaiRigaPicking& dai)>;
// The lines of a file LeggiFilePicking found good, read again as a stream.
PercorsoPicking PercorsoFilePicking(const ContestoDitta& ditta, const QString& localPath, const ImpostazioniPicking& imp);

// The lines not placed that the log shows one by one; the rest are counted in it
// (message kPickingAltreVoci).
inline constexpr int kVociLogPicking = 1000;
enum : int { kPickingAltreVoci = 10410 };
struct EsitoPicking {
  Errore errore;
  QString log;   // the lines not placed in full (the first kVociLogPicking); empty when every quantity found its rows
  int voci = 0;  // all of them
};
// Applies a file read by LeggiPicking in one transaction: with `azzera` the quantity to
// fulfil of every open row of the kind goes to 0 (a row another workstation holds
// stops it, naming the holder), then each line's quantity fills the open rows of its
// article in its order, earliest delivery first; what is left over, and a line with
// no open row, go to the log. 0, or -1 with nothing written.
// The lines go to the server by COPY into a table of the run, a block at a time, and
// are read back from it a page at a time: the memory stays flat in their number.
int ApplicaPicking(morvo::db::Connection& cn, const ContestoDitta& ditta, int ocof, ModoScad modo, bool azzera,
                   const PercorsoPicking& percorso, EsitoPicking& out);
int ApplicaPicking(morvo::db::Connection& cn, const ContestoDitta& ditta, int ocof, ModoScad modo, bool azzera,
                   const QVector<RigaPicking>& righe, EsitoPicking& out);
