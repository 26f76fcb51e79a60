#pragma once
// The print requests of the job orders: what the job-order window's "Stampa" (job
// orders and production quotes, list and record tab), the picking-list window's
// "Stampa" and the main window's "Analisi Commesse" hand to the report runner, built
// from what the user chose in the print-type dialog. Nothing here reads or writes the
// database except the analysis' year check: the requests are plain values a window
// passes on.
//
// Every text that reaches a formula value or a selection, typed or read, is a literal
// of the report formula language with its quotes doubled; typed codes arrive as
// numbers. The one statement built here (the summary by article and work) takes its
// dates and customer as parameters.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace commesse {

// A text as a literal of the report formula language: between quotes, its own quotes
// doubled ("O'BRIEN" -> 'O''BRIEN').
QString LetteraleFormula(const QString& testo);
// A date as the formula's date, "Date(2026,3,5)"; an empty (invalid) date is the date
// zero, "Date(1899,12,30)".
QString DataFormula(const QDate& data);
// The notes of a header as the prints carry them: the lines up to the first empty one,
// each cut to 50 characters, joined by single blanks, apostrophes as backquotes, at
// most 1016 characters, in pieces of 254 (the formulas Note, Note1, Note2, Note3; only
// the pieces there is text for).
QStringList PezziNote(const QString& testo);

// What the request asks the window to do.
enum class GenereStampa {
  Nulla,        // nothing (a choice not offered)
  Report,       // the report file over its own tables, with the selection
  Elenco,       // the report file fed with the window's listed records (mode 99)
  VideataDati,  // the screen print of every listed document with its rows
  DatiLista,    // the report file on the window's list data control (picking lists)
};

// A print request: the report file (no ".rpt"), the table entries, formula values and
// sort fields in their order, and the selection formula.
struct RichiestaStampa {
  GenereStampa genere = GenereStampa::Nulla;
  QString report;
  QStringList tab, frm, ord;
  QString selezione;
  QString colonneExtra;  // Elenco and VideataDati: the columns added to the list's own
};

// The choice of the job-order window's print dialog ("Stampe Commesse").
struct SceltaStampaComm {
  bool preventivi = false;  // production quotes (window code 3001)
  bool scheda = false;      // the record tab
  int opzione = 1;          // 1 to 10
  bool check1 = false;
  QDate dal, al;            // the date boxes; invalid when empty
  qlonglong codice = 0;     // MaskEdBox5: customer ("Dettaglio completo") or work centre
  qlonglong cliente = 0;    // Text2
  qlonglong operatore = 0;  // Text3
  QString reparto;          // MaskEdBox6
  QString combo1;           // the text of Combo1
  int combo1Indice = -1;
  bool combo1Attivo = false;
  QString gruppo;           // the window's "Gruppo" tool text
  QString anno;             // the window's "Anno" tool text (four digits)
  qlonglong numeroDoc = 0;  // the current document (record tab)
  // The labels: the description label's caption, the quantity label (message 1372 or
  // the settings' entry 10), the product label (1373), the titles 1374 and 1375.
  QString etichettaDescrizione, etichettaQuantita, etichettaProdotto, titolo1374, titolo1375;
  QString note;  // the header's ANNOTAZ2
};
// The options of the dialog for the window: caption and whether it is offered (the
// document layouts and the commissions print are not).
struct OpzioneStampa {
  QString didascalia;
  bool offerta = true;
};
QVector<OpzioneStampa> OpzioniStampaComm(bool preventivi, bool scheda);
// The request of a confirmed choice.
RichiestaStampa ElabStmpComm(const SceltaStampaComm& s);

// The choice of the picking-list window's print dialog.
struct SceltaStampaLista {
  bool scheda = false;
  int opzione = 1;  // 1 to 7
  QDate dal, al;
  QString posizione;      // MaskEdBox6 (options 6 and 7 of the record tab)
  int combo1Indice = -1;  // the second entry: the marked rows only
  QString annoSfx;        // TBAnn
  qlonglong numeroDoc = 0;
  qlonglong tipoLista = 0;  // the list-type combo's current type, 0 none
  bool ordine2 = false;     // the second sort option
};
QVector<OpzioneStampa> OpzioniStampaLista(bool scheda);
RichiestaStampa ElabStmpLista(const SceltaStampaLista& s);

// The choice of "Analisi Commesse".
struct SceltaAnalisi {
  int opzione = 1;  // 1 to 7
  QDate dal, al;    // the date boxes
  QDate dataLav;    // the working date (options 5 and 6)
  qlonglong centro = 0, operatore = 0, cliente = 0;
  QString reparto;       // MaskEdBox6: a department (1 to 6), the customer's name (7)
  int stileData = 0;
};
QStringList OpzioniAnalisi();
// The request of an analysis: `anno` the four-digit year whose tables it reads (the
// caller checks they exist, message 551); options 1 to 6 a report request, option 7
// also the grouped statement whose rows feed the report.
struct RichiestaAnalisi {
  int anno = 0;
  RichiestaStampa stampa;
  CondizioneSql riepilogo;  // option 7
};
RichiestaAnalisi ElabAnalComm(const SceltaAnalisi& s);

}  // namespace commesse
