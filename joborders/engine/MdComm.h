#pragma once
// The business module of the job orders and production quotes (COMMESSE, one header
// and one rows table a year): the list and its searches, the next number, the new
// document with its defaults, its copy into the same or another year, its deletion
// with everything that hangs on it, the done flag and the delivery date carried to the
// rows, the search conditions, and the helpers other subsystems call (the number
// format of generated documents, the order number of machine files, the captions
// file). Operations take the connection they work on and run in one transaction;
// nothing here shows anything: failures are thrown (MorvoError), refusals handed back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace commesse {

// The tables of one kind and year: header, rows and the owner kind of its
// attachments ("C26", "P26"). Job orders "tbCom" / "tbComm", quotes "tbPrv" / "tbPrvv".
struct Tabelle {
  QString testa;
  QString righe;
  QString allegati;
  QString anno;  // two digits
  bool preventivo = false;
};
// The tables of a kind and a two-digit year; a year of any other shape is refused.
Tabelle TabelleDi(bool preventivo, const QString& anno);

// ---- The list ---------------------------------------------------------------------

// The list's columns: the grid's fields and those the window reads of every record.
QString ColonneElenco(const QString& campiGriglia);
// Two conditions as one (" AND "), the second's $n numbered after the first's.
CondizioneSql Unisci(const CondizioneSql& a, const CondizioneSql& b);
// The filters of the main tool bar: the group and state texts (empty: none) and the
// "Visto" position (-1: none).
CondizioneSql FiltriBarra(const QString& gruppo, const QString& stato, int visto);
// "column begins with text": the typed text matched literally ("%" and "_" are
// themselves), whatever apostrophe it was stored with. Empty for an empty text.
CondizioneSql Inizia(const QString& column, const QString& text);
// The list statement: `columns` of the header table with the condition, by `ordine`
// (NUMERO_DOC when empty); `recenti` (the quick list) newest first, and only the
// newest 26 when `limita`.
CondizioneSql Elenco(const QString& columns, const QString& testa, const CondizioneSql& where, bool recenti, bool limita,
                     const QString& ordine = QString());
// The rows of a document in a view ("A" articles, "L" workings, anything else all) and
// an order (0 SQZ, 1 delivery date then SQZ, 2 position then SQZ).
CondizioneSql RigheDi(const QString& righe, long numeroDoc, const QString& vista, int ordine, int stileData);
// The condition and the order of a job order's lines as the card of its lines lists
// them (its QueryDB2): `vista` "A" the lines that are no working, "L" the workings,
// anything else all; `ordine` 1 by delivery date (in the date style `stileData`), 2
// by position, else as entered; each then by SQZ. The order's values are parameters
// after the condition's.
struct VistaRighe {
  CondizioneSql condizione;
  QString ordine;
};
VistaRighe VistaRigheComm(long numeroDoc, const QString& vista, int ordine, int stileData);
// The one record, as the card opens it.
CondizioneSql Record(const QString& testa, long numeroDoc);
// The lists of the combos: product groups (VARIE tbGrpMrc, CODICE_MRC and TIPO),
// nations, zones (VARIE) and call types (COMMESSE tbTipoCh, CODICE and XXX), and the
// empty rows list a window starts with.
CondizioneSql ListaGruppi();
CondizioneSql ListaNazioni();
CondizioneSql ListaZone();
CondizioneSql ListaTipiChiamata();
CondizioneSql RigheVuote(const QString& righe);
// The condition of a window opened for one customer (variant 22) or one document
// (any other), and the filter the picking lists of one job order are opened with.
CondizioneSql FiltroApertura(int variante, qlonglong valore);
QString FiltroListePrelievo(long numeroDoc);
// The rows a document has (0 none).
int ContaRighe(morvo::db::Connection& cn, const QString& righe, long numeroDoc);

// ---- New, duplicate, delete ---------------------------------------------------------

// The next number of a header table, under its numbering lock inside the caller's
// open transaction: the highest number + 1 (1 for an empty table), with a default
// suffix the highest of that suffix (the highest of all when none has it). With
// `conSuffisso` the suffix of that row comes back in `suffisso` (empty otherwise).
long ProssimoNumero(morvo::db::Connection& cn, const QString& testa, const QString& bisDefault, bool conSuffisso,
                    QString& suffisso);

struct NuovaCommessa {
  Tabelle t;
  bool listaVuota = false;    // the window's list shows no record: no suffix inherited
  QString gruppo;             // the product group chosen in the list filter
  QString testoAperto;        // the open state's text (category 12, code 0)
  long cliente = 0;           // the customer a window for one customer presets (0 none)
};
// A new header with its number and every default, in one transaction; its NUMERO_DOC.
// With a customer, its master record (code, name, address lines, VAT number, agents,
// commercial terms) is in the header from the start.
long CreaCommessa(morvo::db::Connection& cn, const ContestoDitta& ditta, const NuovaCommessa& in);

struct Duplicazione {
  Tabelle da;
  QString annoDestinazione;  // two digits
  long numeroDoc = 0;
  bool righe = false;
  QString testoAperto;
};
// The copy of a document (and its rows when asked) into the year given, in one
// transaction: all of it or nothing. The new NUMERO_DOC.
long DuplicaCommessa(morvo::db::Connection& cn, const ContestoDitta& ditta, const Duplicazione& in);

// `rifiuto`: 662 a launch refers to the job order (`lancio`), nothing deleted; 0 deleted
struct EsitoCancellazione : EsitoOperazione {
  QString lancio;           // the launch's code
  QStringList file;         // attachment files to delete once the transaction committed
};
// Deletes a document with its dependants (the tables of every family present: sundry
// costs, picking lists and their notes, payment schedule, machine parts,
// attachments), its rows and its header, in one transaction, after the record locks
// of all of them: a row another workstation holds stops it whole, naming the holder.
// A job order a launch of its year refers to is not deleted (message 662).
EsitoCancellazione CancellaCommessa(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc);

// The done flag cleared with the rows reset (RUN 0, the residual the ordered
// quantity), or ticked: header and rows in one transaction on the connection that
// holds the header's record lock; a row another workstation holds stops it whole.
void CambiaEvaso(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc, bool evaso, const QString& testoStato,
                 bool azzeraRighe);
// The delivery date into the header and the rows not yet fulfilled (with
// `soloConQuantita` only those with a quantity above 0), in one transaction, the
// rows' record locks first. The rows changed.
int DataConsegnaRighe(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc, const QString& data, bool soloConQuantita);

// ---- Helpers of other subsystems ------------------------------------------------------

// The number in a format (ElabFrmNm): a format beginning with "0" and not shorter
// than the number formats it ("000000" turns "123" into "000123"); anything else
// leaves it as it is.
QString FormatoNumero(const QString& formato, const QString& numero);
// The same on the document the recordset stands on (NUMERO), unsaved.
void ElabFrmNm(const QString& formato, morvo::db::Recordset& rs);
// The order number of machine files: the job order's number in five places, the
// year's last two digits in front (modes 0 and above), the row in six places ("_" in
// front in mode 0, "_" and dots in mode 1, none in mode 2, without separator in -1).
QString OrderNo(qlonglong numeroDoc, std::optional<qlonglong> sqz, int anno, int modo);
QString OrderNo(const morvo::db::Recordset& testa, const morvo::db::Recordset* riga, int anno, int modo);

// The captions file of the job-order windows: its path for the company, and its 25
// entries from its lines ("#" comments skipped, the text after the first "--" cut to
// 12 characters, a line without "--" ending the reading).
QString PercorsoCommesseConfig(const ContestoDitta& ditta);
QStringList LeggiCommesseConfig(const QStringList& righe);

// ---- Search conditions ------------------------------------------------------------------

struct CondizioniRicerca {
  QString righe;                 // rows table of the year
  bool esclusi = false;          // "Movimenti esclusi ..." ticked
  QString stato, cnc;
  std::optional<int> gruppo, tipoChiamata;
  QString codProdotto, desProdotto, rifOrdine, rifOfferta, codArticolo;
  QString testoRiga, variante2;
  enum class Colonna { Descrizione, Note, Variante } colonnaRiga = Colonna::Descrizione;
  QString schema1, schema2, elenco, manuale, iso1, iso2, iso3;
  long codiceCF = 0;
  QString nominativo;
  bool destinazione = false;
  QString codOperatore, nomeOperatore;
  enum class Data { Consegna, Inizio, Fine, Scadenze } data = Data::Consegna;
  QDate dal, al;                 // `al` invalid: no date condition
  QString matricola, nazione, zona, localita, provincia;
  QString agente, codAgente, agente2, codAgente2;
};
// The condition of the filled fields (ElabCondiz), every value a parameter; the
// schedule table of the year for "Scadenze di pagamento".
CondizioneSql ElabCondiz(const CondizioniRicerca& c, const ContestoDitta& ditta);
// The products the search offers to pick: the articles with a bill of materials (an
// article condition, for the article pick).
QString ArticoliProdotto();
// The order of the search: by number, or by delivery date and number; both
// descending for the quick list.
QString OrdineRicerca(bool perConsegna, bool recenti, int stileData);
// Whether the payment schedule of the rows table's year is among the tables.
bool ScadenzarioPresente(const QString& righe);

}  // namespace commesse
