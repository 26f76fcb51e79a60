#pragma once
// The demo's user at work: what a user does in the program's windows (create a
// document, choose its party, enter a line through the line entry, type a cell of
// the rows grid, "Calcola", "Evasione" ...), done through the engines those windows
// call, in the order and with the answers the user gives. Each step runs as the
// window runs it: its own transaction, its questions answered and the step run
// again; a step an engine refuses stops the demo with the document, the line and
// the engine's words.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

namespace demo {

// A document of the quote and order window: its kind (5, 6, 7, 4000) and key.
struct DocPO {
  int kind = 0;
  qlonglong numeroDoc = 0;
};

// A warehouse document (2 movement, 12 delivery note, 8 goods-received note, 13
// accompanying invoice; its book for delivery notes, "" the base book) and its key.
struct DocMov {
  int kind = 0;
  QString libro;
  qlonglong numeroDoc = 0;
  long numero = 0;
};

// A job order or production quote of a year ("26") and its key.
struct DocComm {
  bool preventivo = false;
  QString anno;
  long numeroDoc = 0;
};

// A working row as the work centre's sheet (Shift+F2) composes it.
struct Lavorazione {
  long centro = 0;
  QString descrizione;       // the row's description (the centre's when empty)
  double ore = 0;
  double costo = 0;          // the hour's cost typed
  long operatore = 0;        // 0 none
  QString unita = QStringLiteral("ORE");
  QString articolo;          // the article the working is for (its code), empty none
};

// How a line is entered, where it differs from what the line entry proposes.
struct Linea {
  QString codice;                  // the article's code
  double quantita = 0;
  QString consegna;                // the delivery date typed ("ddmmyy"); empty the head's
  std::optional<double> prezzo;    // a price typed over the proposed one (list price or cost)
  std::optional<double> sconto;    // a first discount (or markup) typed over the proposed one
  qlonglong ordineCliente = 0;     // a supplier order line: the customer order it serves
};

class UtenteDemo {
 public:
  explicit UtenteDemo(const ContestoDitta& ditta, QStringList& diario);
  ~UtenteDemo();

  const ContestoDitta& ditta() const { return ditta_; }
  // The working date the user signs in with ("ddmmyy"): the documents made after it
  // take it as their date, and its year's tables.
  void giorno(const QString& data);
  // A line of the log of what was made.
  void annota(const QString& testo);

  // Reads beside the windows (the pickers' lists): the first value of a statement
  // on a catalog of the company, and the keys of the demo's codes.
  QVariant valore(Db db, const QString& sql, const QVariantList& params = {}) const;
  void esegui(Db db, const QString& sql, const QVariantList& params = {}) const;
  qlonglong articolo(const QString& codice) const;
  qlonglong cliente(const QString& codicePlus) const;
  qlonglong fornitore(const QString& codicePlus) const;

  // The number the next document of a table takes, set as a setting before it is
  // made: the sequence of its key (orders, requests, job orders), so that the demo
  // keeps its numbers.
  void prossimoNumero(Db db, const QString& tabella, const QString& chiave, long numero) const;

  // ---- The quote and order window -------------------------------------------------
  // "Crea" (the number `numero` set first), F3 with the party `parte` (a customer
  // for 5 and 6, a supplier for 7 and 4000), then the head's boxes typed (`testa`,
  // by field) and the card saved.
  DocPO creaPO(int kind, long numero, qlonglong parte, const QVariantMap& testa = {});
  // The number box of the card typed and saved.
  void numeroPO(const DocPO& d, long numero);
  // The payment chosen in the commercial conditions and the card saved.
  void pagamentoPO(const DocPO& d, int codice);
  // F2: the line entry on the document's rows, its price proposed, confirmed.
  void lineaPO(const DocPO& d, const Linea& l);
  // A text row typed into the grid's empty line (no article).
  void testoPO(const DocPO& d, const QString& testo);
  // The quantity to deliver of the row of the article `codice` typed into the grid.
  void daEvaderePO(const DocPO& d, const QString& codice, double quantita);
  // "Calcola": the head's totals from its rows.
  void calcolaPO(const DocPO& d);
  // "Evasione" of the card: the option of the fulfilment dialog (1 the first target
  // ...), the date of the new document, a delivery note's cause and book, the
  // party's reference; the new document's key.
  struct Evasione {
    int opzione = 1;
    QString data;
    QVariant causa;
    QString libro;
    QString rifDoc;
    bool rifOrdine = false;
  };
  qlonglong evadiPO(const DocPO& d, const Evasione& e);

  // ---- The job-order window ---------------------------------------------------------
  // "Nuova" (the number `numero` set first) for the customer `cliente`, the card's boxes
  // typed (`testa`, by field) and saved.
  DocComm creaCommessa(bool preventivo, long numero, qlonglong cliente, const QVariantMap& testa = {});
  // F2: an article row from the line entry (its cost, or list price, and percentage as
  // typed in `l`); its key.
  qlonglong articoloComm(const DocComm& d, const Linea& l);
  // Shift+F2: a working row from a centre's sheet; its key.
  qlonglong lavorazioneComm(const DocComm& d, const Lavorazione& l);
  // A row typed into the grid's new line (a priced item "V"): description, quantity,
  // base price; its key.
  qlonglong voceComm(const DocComm& d, const QString& descrizione, double quantita, double prezzo);
  // A cell of the row `sqz` typed (a position of commesse::ColonnaRiga).
  void cellaComm(const DocComm& d, qlonglong sqz, int colonna, const QString& testo);
  void cellaComm(const DocComm& d, qlonglong sqz, int colonna, double valore);
  // The row detail window of row `sqz`: its fields typed and saved.
  void dettaglioComm(const DocComm& d, qlonglong sqz, const QVariantMap& campi);
  // Leaving the card: its totals (and final offer) recomputed.
  void calcolaComm(const DocComm& d);
  // Its rows ticked fulfilled and the done flag ticked.
  void evasoComm(const DocComm& d);
  // A time record of job orders: a new one on the working day, its card typed
  // (`campi`), then the lines of job order `d` at centre `centro` added; its number.
  qlonglong tempoComm(const QVariantMap& campi, const DocComm& d, long centro);

  // ---- Production ------------------------------------------------------------------
  // The commitments an open launch (`modo` 5) or load (2) holds on the components of
  // its product `prodotto` for `quantita` units, as its rows commit them when entered:
  // every valid line of the product's bill of materials, in one transaction.
  void impegniProduzione(int modo, qlonglong lancioCarico, qlonglong ordine, const QString& prodotto, double quantita);

  // ---- The warehouse-document window ----------------------------------------------
  // "Crea" (an accompanying invoice with its registration), F3 with the party (a
  // customer but for goods-received notes), the warehouse cause chosen (`causa`, 0
  // none: the kind's own), the head's boxes typed and the card saved.
  DocMov creaMov(int kind, const QString& libro, qlonglong parte, int causa, const QVariantMap& testa = {});
  void lineaMov(const DocMov& d, const Linea& l);
  void pagamentoMov(const DocMov& d, int codice);
  // "Calcola": the totals, and for an accompanying invoice its payment schedule and
  // its registration rebuilt ("Ricalcola" ticked).
  void calcolaMov(const DocMov& d);

  // The traceability window of the supplier order's row of the article `codice`: a row
  // typed (the customer order `ordine` it serves, for `quantita`, a note) and saved.
  void tracciaPO(const DocPO& d, const QString& codice, qlonglong ordine, double quantita, const QString& nota);
  // The row detail window of the row of the article `codice`: its fields typed (by
  // name) and the row saved.
  void dettaglioRigaPO(const DocPO& d, const QString& codice, const QVariantMap& campi);

 private:
  std::shared_ptr<morvo::db::Connection> connessione(Db db) const;
  std::shared_ptr<morvo::db::Recordset> testaPO(const DocPO& d, std::shared_ptr<morvo::db::Connection> cn) const;
  std::shared_ptr<morvo::db::Recordset> testaMov(const DocMov& d, std::shared_ptr<morvo::db::Connection> cn) const;
  std::shared_ptr<morvo::db::Recordset> testaComm(const DocComm& d, std::shared_ptr<morvo::db::Connection> cn) const;
  // The payment `codice` into the head as the commercial conditions put it (with its
  // collection charges), saved.
  void pagamento(morvo::db::Recordset& testa, int kind, int codice) const;
  // The party into the head, as F3 copies it for the window code `codice`.
  void copiaParte(morvo::db::Recordset& testa, const QString& codice, bool cliente, qlonglong parte) const;
  // The line entry of `l` on the document's head and rows: proposal, totals, posting.
  void lineaSu(const QString& codice, morvo::db::Recordset& testa, const QString& sqlRighe, const QVariantList& paramRighe,
               const QString& catalogoRighe, const QString& chiamante, const Linea& l, const QString& documento);
  [[noreturn]] void rifiuto(const QString& passo, const QStringList& avvisi, const Errore& e) const;

  ContestoDitta ditta_;
  QStringList& diario_;
};

}  // namespace demo
