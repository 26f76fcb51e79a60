#pragma once
// The inventory at a date: the layers of a warehouse on or before the date, kept in
// the inventory, read with the user's conditions, and laid out as the cells of the
// text-grid print (pages of rows 0 to 8 heading, lines on rows 9 to 57, totals).
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

// What the inventory dialog asks; texts as typed.
struct CondizioniInventario {
  QString suffisso;         // warehouse suffix ("" the first)
  QString data;             // the inventory date, "ddmmyy" or "dd-mm-yy"
  long fornitore = 0;       // a supplier of the layers (0: any)
  long gruppo = 0;          // a product group (0: any)
  QString primoCodice, ultimoCodice;  // a code range when both are given
  long marca = 0;           // a brand (0: any)
  QString var, var1;        // variant prefixes
  QString ordine = QStringLiteral("CODICE");  // CODICE, DESCRIZION or VAR
  bool perGruppo = false;   // grouped by product group, each on its own pages
};

// One layer as the print reads it.
struct StratoInventario {
  QString codice, descrizion, um, var, var1;
  long gruppo = 0;
  double quantita = 0, prezzo = 0, valuta = 1;
};

// Whether the server reads a typed inventory date as a date, in the company's style of dates.
bool DataInventarioValida(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& data);

// The layers the conditions select, in the print's order; every typed text a value
// (prefixes with their LIKE wildcards taken as themselves), the stored dates
// compared as dates. A date that is no date throws MorvoError 223.
QVector<StratoInventario> LeggiInventario(morvo::db::Connection& cn, const ContestoDitta& ditta, const CondizioniInventario& c);

struct CellaInventario {
  int pagina = 1, riga = 0, colonna = 0;
  QVariant valore;
  QString formato;     // as the cell printer takes it ("FMax" with `decimali`, "F" + a pattern)
  QVariant decimali;
};

struct ImpaginazioneInventario {
  QString ditta, indirizzo;     // the company's two heading lines
  QString deposito;             // the warehouse as the list names it
  QString data;                 // "dd-mm-yy"
  long gruppo = 0;              // the group asked for (0: none)
  bool perGruppo = false;
  bool perArticolo = false;     // one line per article instead of one per layer
  QString formatoQuantita = QStringLiteral("#,##0.00");
  int decimaliPrezzo = 2, decimaliValuta = 2;
  // The group's name (TIPO); a Null QVariant for a group not found.
  std::function<QVariant(long)> nomeGruppo;
};

// The company's two heading lines, from its configuration (`anni`: ANNI tbConf).
void IntestazioneInventario(const ContestoDitta& ditta, morvo::db::Connection& anni, ImpaginazioneInventario& p);
// The name (TIPO) of a product group (`varie`: VARIE tbGrpMrc); Null when there is none.
QVariant NomeGruppoMerceologico(morvo::db::Connection& varie, long gruppo);

// The statement of the print of the stock layers of the warehouse of `suffisso`
// with their articles, in the order of a column of tbArticoli.
CondizioneSql StratiArticoli(const QString& suffisso, const QString& ordine);

// The cells of the whole print. A group or the print ending too near the page's end
// for its total lines puts them at the top of a page of their own.
QVector<CellaInventario> ImpaginaInventario(const ContestoDitta& ditta, const QVector<StratoInventario>& strati, const ImpaginazioneInventario& p);

// The rows of a page that the lines use, and the last a total line may take.
constexpr int kPrimaRigaInventario = 9, kUltimaRigaInventario = 57, kFondoInventario = 58;
