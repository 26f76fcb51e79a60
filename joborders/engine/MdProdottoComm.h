#pragma once
// What a job order makes, and the rows it gets from it: the price of an article for
// the job order's price list and price mode (ElabPrezz), the job order's rows built
// from its product's bill of materials and work cycle (one transaction: the article
// rows and the work rows, the header's product and weights, the pieces and unit
// price of its notes record), and the job order's totals written back into the
// product article and its bill head ("AggDat").
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/EsitoOperazione.h"
#include "joborders/engine/MdComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace commesse {

// ---- Prices -------------------------------------------------------------------------

// The article's columns of price list `n` (1 to 10; 0 is list 10; out of range is 1).
struct ColonneListino {
  QString prezzo, sconto1, sconto2, sconto3, ricarico;
};
ColonneListino ColonneDelListino(int n);
// The list number of a header's PREZZ_LIST (missing or not a number: 1).
int NumeroListino(const QVariant& prezzList);

// A price computed for the job order.
struct Prezzo {
  Denaro base;
  double sconto1 = 0, sconto2 = 0, sconto3 = 0;  // discount mode
  double ricarico = 0;                           // markup mode
  Denaro prezzo;
};
// The price from the article's values for the list: in discount mode its list price
// and three discounts (a missing list price gives 0 and no discounts), in markup mode
// PREZZ_VEN1, or the price of its first stock layer when it has one (`strato`), and
// the markup. The prices are read from their digits (a numeric column's exact value).
struct ValoriPrezzo {
  QVariant listino, sconto1, sconto2, sconto3, ricarico, prezzoVen1;
};
Prezzo CalcolaPrezzo(bool ricarScon, const ValoriPrezzo& valori, std::optional<Denaro> strato);
// ElabPrezz. Mode 3 only names the columns the computation reads (`colonne`, text to
// append to a select list); mode 2 computes from the article's values (`articolo`,
// by column name) and `strato`, the price of the article's first stock layer when it
// has one; mode 1 (and 0) also writes the base, discounts or markup into `riga`
// (PREZZ_ACQU, SCON_RICAR, and in discount mode SCONTO1, SCONTO2). Discount mode: the
// list price less each discount in turn; markup mode: PREZZ_VEN1, or the layer's
// price, plus the markup.
int ElabPrezz(int mode, bool ricarScon, const QVariant& prezzList, const QHash<QString, QVariant>& articolo, std::optional<Denaro> strato,
              morvo::db::Recordset* riga, Prezzo& prezzo, QString& colonne);

// ---- The product sheet --------------------------------------------------------------

// The requested quantity as stored: 0 (or nothing) is 1.
double QuantitaProdotto(const QVariant& v);
// What the sheet shows as invoiced by pieces: pieces times unit price, exact (the
// price as its digits), a missing value counting as 0.
Denaro FatturatoPezzi(const QVariant& pezzi, const QVariant& prezzo);

// The notes record of the job order (`preventivo` false) or production quote: made
// when missing. Its SQZ.
qlonglong RecordNote(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc);

// The notes record of the job order or production quote, for the sheet to show.
CondizioneSql RecordNoteSql(const Tabelle& t, long numeroDoc);
// The same record by its SQZ, as RecordNote gave it.
CondizioneSql RecordNoteSqzSql(const Tabelle& t, qlonglong sqz);

// The folder the machine-program dialog starts in: the shared folder `condivisa`,
// replaced by the first machine configuration's read folder (PATHREAD) and then by
// its program folder (PATHCNC) when they are not blank.
QString CartellaProgrammi(morvo::db::Connection& cn, const QString& condivisa);

// ---- Rows from the product ----------------------------------------------------------

struct IngressoProdotto {
  long numeroDoc = 0;
  qlonglong articolo = 0;       // the product chosen (its NUMERO); 0: the product taken off
  QVariant quantita;            // the picker's quantity; blank is 1
  Risposte risposte;            // 670 (the bill's article rows), 458 (the cycle's work rows)
  // Progress while the rows are made: done so far out of all.
  std::function<void(int fatte, int tutte)> avanzamento;
};
// The question is 670 or 458 (0 returned: ask, then run again with the answer); the
// notices are for after the transaction (the packaging levy's).
struct EsitoProdotto : EsitoOperazione {
  int righeArticolo = 0, righeLavoro = 0;
};
// Command1 after the picker: in one transaction on the job order's connection (the
// header's record lock first: a job order another workstation holds gets nothing)
// the header takes the product (NUMPROD, CODPROD, DESPROD, NOTEPROD, QTAPROD), the
// notes record its pieces and unit price, and, as answered, the bill's lines become
// article rows ("A", priced by ElabPrezz for QTAPROD times the line's quantity, the
// header's weights following that quantity) and the cycle's phases work rows ("L").
// The answers are asked before anything is written: without one the operation gives
// the question back and writes nothing. With `articolo` 0 the product is taken off
// (pieces and unit price 0). A failing row rolls everything back. Everything is read
// in one round trip and written per table (the rows of each kind by one COPY): the
// round trips do not grow with the bill's lines. 0 done; MorvoError thrown for a
// failure, nothing written.
int RigheDaProdotto(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const IngressoProdotto& in,
                    EsitoProdotto& out);

// "AggDat": the job order's totals into the product: the article of code `codice`
// (a parameter) gets PREZZ_VEN1 = material + work and DATA_ACQUI the working date,
// its bill head PREZZ_VEN1, COST_MAT, COST_LAV and DATAU, in one transaction under
// their record locks. The message to show: 459 a blank code, 145 totals of 0 or less
// (nothing written), 253 no such article (nothing written) or no bill (the article's
// update kept, as the rule says), 43 done.
// What "AggDat" refuses before asking: 459 a blank code, 145 totals of 0 or less; 0.
int VerificaAggiornaProdotto(const QString& codice, const Denaro& materiale, const Denaro& lavoro);
int AggiornaProdotto(morvo::db::Connection& articoli, const ContestoDitta& ditta, const QString& codice, const Denaro& materiale,
                     const Denaro& lavoro);

}  // namespace commesse
