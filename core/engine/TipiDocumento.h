#pragma once
// The kinds of business document: for each numeric kind (the window code a document
// window carries) its pair of tables, the catalog that holds them, whether they are
// kept per year, the registry key of its window, its print letter and the prefix of
// its attachments' file names. Every window and engine that names a document's tables
// takes them from here.
#include <QString>
#include <QVector>

struct TipoDocumento {
  int codice = 0;
  QString testa;      // the stem of the header table ("tbMov", "tbCom"); empty when the kind has none
  QString righe;      // the stem of the rows table ("tbMovv", "tbComm")
  QString suffisso;   // after the stem ("PR", "Car", "AC"); empty for the plain pair
  QString catalogo;   // "MOVIMENT", "BOLLE", "FATTURE", "COMMESSE", "DOCTRANSF"
  bool annuale = false;  // one pair a year: the year suffix closes the name
  QString chiave;     // the registry key of its window ("Cinque"); empty when it has none
  QString lettera;    // the print letter ("P"); empty when it has none
  QString allegati;   // the attachment file prefix ("CQ"); empty when it has none
};

// Every kind, in the order of their codes' table.
const QVector<TipoDocumento>& TipiDocumento();
// The kind of a code; null for a code that names no document kind.
const TipoDocumento* TipoDocumentoDi(int codice);

// The header and rows tables of a kind: the stem, the suffix, a delivery-note book's
// code and the year suffix (two digits) of a yearly kind. Empty when the kind has no
// such table.
QString TabellaTesta(const TipoDocumento& t, const QString& anno = QString(), const QString& libro = QString());
QString TabellaRighe(const TipoDocumento& t, const QString& anno = QString(), const QString& libro = QString());
// The rows table of a header table's name ("tbMovOC" -> "tbMovvOC", "tbCom24" ->
// "tbComm24"): the stem's last letter doubled. Empty for a name too short to be one.
QString TabellaRigheDi(const QString& testa);
// The kind of a header table of catalog `catalogo` (its base name, "MOVIMENT",
// "BOLLE" ...): the stem and suffix of a kind of that catalog followed only by the
// digits of a book and a year. 0 for a table no kind names.
int TipoDiTabella(const QString& catalogo, const QString& testa);
