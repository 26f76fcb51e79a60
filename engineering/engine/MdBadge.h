#pragma once
// The badges and bar-code lists of the operators: what they read (the operators of
// ARTICOLI, the company name and the bar-code settings of PRODUZ) and their page
// layout, in twips from the paper's corner, page by page: the texts, the bar-code
// symbols, the photos and the frames a window then draws on a printer or a PDF.
#include <QString>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"

// One operator as the prints show him.
struct OperatoreBadge {
  qlonglong codice = 0;
  QString nominativo;
  QString foto;  // PATHH as stored
};
// The operators (all for `numero` 0 or below, else the one of that number), by number.
QVector<OperatoreBadge> LeggiOperatoriBadge(morvo::db::Connection& articoli, qlonglong numero);
// The company name of the production settings (its first row).
QString NomeDittaProduz(morvo::db::Connection& produz);

// The bar-code settings (the first row of tbBC; these values when it has none, or
// for a value it leaves empty).
struct ImpostazioniBC {
  int stile = 20;         // the symbology's number (Code 128)
  double larghezza = 1.6;  // inches
  double altezza = 0.45;   // inches
  bool noTesto = false;
};
ImpostazioniBC LeggiImpostazioniBC(morvo::db::Connection& produz);

// The bar-code value of an operator: his number in five digits with leading zeros
// (12 is 00012); a longer number whole, never cut into another operator's code.
QString CodiceBarre(qlonglong codice);

// Where a badge looks for an operator's photo (a Windows path of the installation):
// the path itself when it is a full one, as the operators' window keeps it, else
// a name in the company's pictures folder; empty without a photo.
QString FotoOperatore(const ContestoDitta& ditta, const QString& pathh);

// One thing to draw.
struct ElementoBadge {
  enum Tipo { Testo, Simbolo, Foto, Cornice };
  Tipo tipo = Testo;
  double x = 0, y = 0;  // the top left corner
  double w = 0, h = 0;  // symbols, photos and frames
  QString testo;        // the text, the symbol's value, the photo's path (FotoOperatore)
  bool grassetto = false;
  // A text in "Courier New" 10 points; false: in the printer's own font.
  bool courier = true;
};
struct PaginaBadge {
  int numero = 1;
  QVector<ElementoBadge> elementi;
};

// The texts of the pages, in the user's language.
struct TestiBadge {
  QString titoloBadge;   // 10320
  QString titoloElenco;  // 10321
  QString pagina;        // 10322
  QString data;          // 1101
  QString intestazione;  // 10323, the column headings of the list
};

// The pages of the badges (`badge`) or of the list: four badges a page, on lines 5,
// 18, 31 and 44 (a line is 240 twips), or seven list rows, on lines 7 to 55. Every
// page has its heading; a badge has the company name, the operator's name and
// number, the symbol with its text under it, the photo when the operator has one,
// and its frame. `dataLav` is the working date as printed ("16-12-26").
QVector<PaginaBadge> ImpaginaBadge(const QVector<OperatoreBadge>& operatori, const QString& ditta, const ImpostazioniBC& bc, bool badge,
                                   const TestiBadge& testi, const QString& dataLav, const ContestoDitta& contesto);
