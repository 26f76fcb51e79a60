#pragma once
// The stock of an article in one warehouse as the posting engine works on it inside
// an operation's transaction: its counters (tbArt<k>), its layers (tbSituaz<k>) read
// and locked in SQZ order, walked with a cursor and written one change at a time,
// and the per-document detail of their ordered and committed quantities
// (tbSituaz0). Quantities are stored rounded to the company's quantity decimals
// (CnfNumDecQ) and judged empty at those decimals.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
}

namespace mg {

// The answer Yes among the answers a window hands back to an engine's question (the
// message box's own value; any other is No).
constexpr int kSi = 6;

// Thrown for a failure a service of another folder handed back (or already wrote into
// the operation's result): the operation rolls back and hands it to its caller with
// the service's own trail.
struct Segnalato {
  Errore errore;
};

// The operations of the engine run on a connection of the company's article
// catalog; inside their transaction its search path also reaches the catalog of the
// document they write (MOVIMENT, COMMESSE ...), so that the document's rows and the
// services the engine calls find their tables by their plain names.
void PercorsoOperazione(morvo::db::Connection& cn, const QString& catalogoDocumento);
// The same set by a statement added to a batch of the operation (its first).
void PercorsoOperazione(morvo::db::Batch& b, const morvo::db::Connection& cn, const QString& catalogoDocumento);

// The tables of one warehouse of the company, checked and qualified, and how the
// company keeps its quantities there.
struct Magazzino {
  QString suffisso;  // "" the first warehouse, "2" the second ...
  QString articoli;  // tbArticoli
  QString art;       // tbArt<k>
  QString situaz;    // tbSituaz<k>
  QString situaz0;   // tbSituaz0
  QString riduzioni; // tbSituaz0Rid
  QString catalogo;  // the article catalog ("ARTICOLI", "ARTICOLI002")
  int decimali = 2;  // the quantity decimals (CnfNumDecQ, 0 to 10)
  QString fmtData;   // how date texts are written (FmtData)
  QString dataLavoro;  // the working date a detail row without a delivery date takes
  int stileData = 0;   // the date style of the server's date reads (StileData)
  static Magazzino Di(const ContestoDitta& ditta, const QString& suffisso);
};

// The warehouse suffix of a document head's DEPOSITO: "" for Null, 0 or less, else
// DEPOSITO + 1.
QString SuffissoDeposito(const QVariant& deposito);

// A quantity at the quantity decimals; and whether it counts as 0 there.
double Tondo(double q, int decimali);
bool Zero(double q, int decimali);
// Two prices the same at the decimals prices are kept with (six); two exchange
// rates the same as the layers keep them (single precision).
bool StessoPrezzo(const Denaro& a, const Denaro& b);
bool StessoCambio(double a, double b);

struct Strato {
  qlonglong SQZ = 0;
  qlonglong NUMERO = 0;
  double QUANTITA = 0, ORDINATO = 0, IMPEGNATO = 0;
  Denaro PREZZ_ACQU;  // the purchase price, per stock unit
  double VALUTA = 1;
  qlonglong CODICE_CF = 0;
  QString VAR, VAR1, UNITA_MIS1;
  QDateTime DATA;
  // Which of the columns the filters look at were Null when read.
  static constexpr quint8 kNullaQuantita = 1, kNulloImpegnato = 2, kNulloPrezzo = 4;
  quint8 nulli = 0;
  double libero() const { return QUANTITA - IMPEGNATO; }
  bool vuoto(int decimali) const { return Zero(QUANTITA, decimali) && Zero(ORDINATO, decimali) && Zero(IMPEGNATO, decimali); }
};

// A condition on the layers with its values: as SQL, numbered from $2 ($1 is the
// article), and as a test of a layer read.
struct FiltroStrati {
  enum class Su {
    Var,             // rtrim(VAR) = value
    Var1,            // rtrim(VAR1) = value
    Prezzo,          // PREZZ_ACQU = value (an amount's text, perServer)
    Prezzo6,         // the same at six decimals
    LiberoOltre,     // QUANTITA - IMPEGNATO > value
    FornitoreOZero,  // CODICE_CF 0, Null or the value
    Sqz,             // SQZ = value
  };
  struct Condizione {
    Su su;
    QVariant valore;
  };
  QString sql;
  QVariantList params;
  QVector<Condizione> condizioni;
  void aggiungi(Su su, const QVariant& value);
  bool ammette(const Strato& s) const;
};
// The variant filter: RTrim(VAR) = var when var is not empty, RTrim(VAR1) = var1 when
// var1 is not empty and `conVar1`.
FiltroStrati FiltroVarianti(const QString& var, const QString& var1, bool conVar1 = true);

// The counters of an article in the warehouse, locked until the transaction ends.
struct Contatori {
  bool trovato = false;
  double QUANTITA = 0, ORDINATO = 0, IMPEGNATO = 0, QTAPROD = 0;
};
Contatori BloccaContatori(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero);
// The counter rows of several articles locked in article order (no deadlock between
// two operations that touch the same articles).
void BloccaContatori(morvo::db::Connection& cn, const Magazzino& m, const QVector<qlonglong>& numeri);

// Adds to the counters (set-based, rounded); a date text given becomes DATA_ULTCR
// (`carico`) or DATA_ULTSC (`scarico`).
struct Variazione {
  double QUANTITA = 0, ORDINATO = 0, IMPEGNATO = 0, QTAPROD = 0;
  QString carico, scarico;
};
void CambiaContatori(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero, const Variazione& v);

// The record lock of the article's master row, held until the transaction ends,
// taken after the article's counter row: a second posting of the same article waits
// for it (as long as the lock wait lasts); a window editing the article refuses it at
// once, told who holds it.
void BloccaArticolo(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero);
// The same for all the articles of a document at once (in article order), after
// their counter rows.
void BloccaArticoli(morvo::db::Connection& cn, const Magazzino& m, QVector<qlonglong> numeri);

// The price on the layers of a line in a unit of `fattore` stock units (the article's
// second unit): the line's price divided by what its unit holds, rounded once at
// `decimali` (the price decimals); a line in the stock unit keeps its price. The
// posting, the generation and the reversal all price a layer so.
Denaro PrezzoStrato(const Denaro& prezzoRiga, double fattore, int decimali);

// What a party-side "O" load or unload took off one detail row.
struct Riduzione {
  QString tipo;        // "F" or "C"
  qlonglong riford = 0;  // the order document of the row; 0 the row of no document
  QDateTime data;      // the row's delivery date
  double quantita = 0;
};

// The detail a document row's posting took off (`fatte`), kept under the row's table
// and key text (Recordset::RecordKeyText) until the row is reversed.
void RegistraRiduzioni(morvo::db::Connection& cn, const Magazzino& m, const QString& tabella, const QString& chiave,
                       qlonglong numero, const QVector<Riduzione>& fatte);
// What the posting of the row took off, in the order it took it, forgotten as it is
// read (the reversal gives it back).
QVector<Riduzione> PrendiRiduzioni(morvo::db::Connection& cn, const Magazzino& m, const QString& tabella, const QString& chiave);
// An order fulfilled or reversed for more than its own detail still holds: the rest
// was taken off its detail by party-side "O" rows, which now owe it nothing (what they
// took of document `riford`, kind `tipo`, goes down by up to `quantita`, the latest
// first), so that their reversal gives it nothing back. Nothing is released on the
// layers. Written with the operation's next statement.
void CediRiduzioni(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero, const QString& tipo, qlonglong riford,
                   double quantita);

// The layers of one article, read with a filter in SQZ order and locked, and a
// cursor over them (0 .. Conta(); Conta() is past the end).
class Strati {
 public:
  Strati(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero);
  void Leggi(const FiltroStrati& filtro);
  int Conta() const { return int(righe_.size()); }
  bool Vuoti() const { return righe_.isEmpty(); }
  Strato& operator[](int i) { return righe_[i]; }
  const Strato& operator[](int i) const { return righe_[i]; }
  bool SuStrato() const { return cursore >= 0 && cursore < Conta(); }
  Strato& Corrente() { return righe_[cursore]; }
  int cursore = 0;

  // Writes the layer's quantities, price, exchange rate, supplier, variants, unit
  // and date as they stand (quantities rounded).
  void Salva(int i);
  // Adds a layer (the database gives its SQZ); it becomes the last one. Its index.
  int Aggiungi(Strato s);
  // Deletes the layer and its detail rows (rows another workstation holds stop the
  // operation, naming the holder); the layers are those left, the cursor on the first.
  void Elimina(int i);
  // Deletes the layer when its three quantities are 0; true when it did.
  bool EliminaSeVuoto(int i);
  // The layer as it stands: deleted when its three quantities are 0 (true), else
  // written (Salva).
  bool SalvaOElimina(int i);
  // The index of the layer of SQZ `sqz` among those read, -1 none.
  int Indice(qlonglong sqz) const;

  // Releases up to `quantita` of what document `riford` holds of kind `tipo` ("F"
  // ORDINATO, "C" IMPEGNATO) on the layers read: along the layers holding its
  // detail rows, the layer `primo` first when it is one of them, then in the order
  // the rows were written; each layer and its row go down together (the layers are
  // saved, none deleted). The quantity released; 0 when the document holds
  // nothing here.
  double Rilascia(const QString& tipo, qlonglong riford, double quantita, qlonglong primo = 0);

  // The detail of kind `tipo` ("F" ORDINATO, "C" IMPEGNATO) of layer `i` lowered by
  // `quantita`, after the layer's own value went down by it (a party-side "O" load or
  // unload): the rows with the earliest delivery date first; what the rows do not
  // hold goes on the row of no document (RIFORD 0), below zero. What each row gave is
  // appended to `fatte`.
  void AbbassaDettaglio(int i, const QString& tipo, double quantita, QVector<Riduzione>& fatte);
  // The detail of kind `tipo` of layer `i` raised by `quantita` after the layer's own
  // value went back up by it (the reversal of such a load or unload): the rows in
  // `fatte` get back what they gave, the last one first, each taken off `fatte` as it
  // is given back; the rest goes on the row of no document.
  void RialzaDettaglio(int i, const QString& tipo, double quantita, QVector<Riduzione>& fatte);

 private:
  morvo::db::Connection& cn_;
  const Magazzino& m_;
  qlonglong numero_;
  FiltroStrati filtro_;
  QVector<Strato> righe_;
};

// The detail row of a layer, kind ("F", "C") and document, changed by a signed
// quantity (created when positive and missing, deleted when it reaches 0); the date
// text is the document's delivery date (the working date when empty).
void Dettaglio(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero, qlonglong sqz, const QString& tipo,
               qlonglong riford, const QVariant& data, double quantita);

// A date text of the documents ("ddmmyy", month first for FmtData "mmddyy") as a date.
QDate DataDiTesto(const QString& testo, const QString& fmtData);

}  // namespace mg
