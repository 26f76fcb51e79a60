#pragma once
// The pieces of a search condition, built the one way every condition dialog builds
// them: a typed text is always one SQL string (db::QuoteLiteral), compared as every
// search compares texts (core/db/MdRicerca.h: lower case, either apostrophe), "%"
// and "_" kept as wildcards and a backslash taken as itself (LIKE ... ESCAPE '').
// Stored dates ("ddmmyy" texts) and typed dates are compared as dates through
// morvo.data_iso with the installation's StileData.
//
// A condition is the filled pieces in their fixed order, joined by " AND ", without
// the word WHERE; the openers put it behind their own WHERE.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Condizione {
 public:
  // Adds a piece (nothing for an empty one).
  void Aggiungi(const QString& piece);
  Condizione& operator<<(const QString& piece) {
    Aggiungi(piece);
    return *this;
  }
  // The pieces joined by " AND ", trimmed.
  QString Testo() const;
  bool Vuota() const { return pezzi_.isEmpty(); }

  // ---- Pieces over a typed text t (trimmed by the caller) ----------------------------
  // column begins with t ("LIKE 't%'").
  static QString Prefisso(const QString& column, const QString& t);
  // column contains t ("LIKE '%t%'").
  static QString Contiene(const QString& column, const QString& t);
  // column equals t.
  static QString Uguale(const QString& column, const QString& t);
  // A typed text as an SQL string.
  static QString Letterale(const QString& t);
  // The code range over the first characters of `column`: its first len(f)
  // characters from f on and its first len(u) characters up to u, the lengths of
  // the texts as typed. An empty u compares nothing above (open upwards).
  static QString Intervallo(const QString& column, const QString& f, const QString& u);

  // ---- Dates ------------------------------------------------------------------------
  // `stileData` is the installation's StileData, `fmtData` its FmtData.
  // A stored date column as a date.
  static QString DataCampo(const QString& field, int stileData);
  // A date as typed in a "##-##-##" box (six digits, in the order of FmtData).
  static QString DataDigitata(const QString& digits, int stileData);
  // The date a "##-##-##" box holds (six digits in the order of `fmtData`); null when
  // its text is no date.
  static QDate LeggiData(const QString& digits, const QString& fmtData);
  // "field IS NOT NULL".
  static QString Presente(const QString& field);
  // "D(field) BETWEEN B(from) AND B(to)".
  static QString TraDate(const QString& field, const QString& from, const QString& to, int stileData);

  // ---- Codes ------------------------------------------------------------------------
  // A code read from a list's row, written without quotes (a text code quoted; Null
  // as NULL).
  static QString Codice(const QVariant& code);

 private:
  QStringList pezzi_;
};
