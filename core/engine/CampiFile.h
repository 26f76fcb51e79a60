#pragma once
// The fields of the text files the imports read (document lines, picking files,
// customer price lists, bills of materials): one table of the limits of the columns
// they fill, and one check of a field against it. A file is refused at its first bad
// field, naming the line and the field, and nothing of it is written:
//  - a control character other than tab (a NUL included) is no part of any field;
//  - a text longer than its column holds is refused, never cut;
//  - a number is read as a box reads a typed one ("1.234.567,89", "2.5", "-0" is 0);
//    one that is no number (NaN, infinity) or beyond what its column holds (1e308)
//    is refused;
//  - a last line without its line end whose fields are short was cut off.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "platform/sys/TextFile.h"

struct ContestoDitta;

enum class TipoCampo { Testo, Intero, Numero };

// What a column takes: a text of at most `lunghezza` characters, a whole number within
// 32 bits, a number whose size stays below `massimo`.
struct LimiteCampo {
  TipoCampo tipo = TipoCampo::Testo;
  int lunghezza = 0;
  double massimo = 0;
};
// The limits of column `colonna` (a name of the program's tables, any case); a
// column the table does not name takes the limits of its kind.
LimiteCampo LimiteColonna(const QString& colonna, TipoCampo tipo = TipoCampo::Testo);

// The messages: 9965 "Line %1 of the file: %2. Nothing was imported." with one of the
// reasons, each naming the field (%1).
enum : int {
  kRigaFile = 9965,
  kCampoNonNumero = 9350,
  kCampoControllo = 10380,   // the field %1 holds a control character (%2)
  kCampoLungo = 10381,       // the field %1 is longer than %2 characters
  kCampoTroppoGrande = 10382,
  kUltimaTroncata = 10383,   // the last line has no line end and its fields are short
  kImportInterrotta = 10384, // stopped by the user: nothing was imported
  kFileIlleggibile = 10385,  // the file could not be read to its end
  kRigaControllo = 10386,    // the line holds a control character (%1)
  kCampoNonIntero = 10387,
  kRigaLunga = 10388,        // the line is longer than an import reads
  kControlloRiga = 10389,    // the progress: "Checking the file: line %1"
  kAnnullaControllo = 10390, // its button: "Cancel"
};

// Why a file is refused: the line (from 1), the reason and what it names. Empty
// (motivo 0) for a good one.
struct RifiutoFile {
  qint64 linea = 0;
  int motivo = 0;
  QString campo, dettaglio;
  bool presente() const { return motivo != 0; }
  // The refusal in the context's language (9965 with the reason); for
  // kImportInterrotta its own text.
  QString testo(const ContestoDitta& ditta) const;
  // The reason alone (9965's second part).
  QString motivoTesto(const ContestoDitta& ditta) const;
};

// The position of the first control character of `v` other than tab, or -1.
qsizetype CarattereControllo(QStringView v);

// A control character in a field.
bool VerificaControllo(QStringView v, const QString& campo, qint64 linea, RifiutoFile& r);
// A control character left anywhere in a line (outside the fields an import reads).
bool VerificaRiga(QStringView line, qint64 linea, RifiutoFile& r);
// The refusal of a last line without its line end whose fields are short.
bool RifiutaTroncata(qint64 linea, RifiutoFile& r);

// Checks a text field (already cut, blanks around it as the import keeps them):
// control characters and length. True when good; else `r` tells why.
bool VerificaTesto(QStringView v, const QString& campo, const LimiteCampo& l, qint64 linea, RifiutoFile& r);
// Reads a number field as a box reads a typed number: true with `valore` (a negative
// zero is 0) when it is one its column holds. An empty field is refused too: the
// caller passes over those it allows to be empty.
bool LeggiNumeroCampo(QStringView v, const QString& campo, const LimiteCampo& l, qint64 linea, double& valore, RifiutoFile& r);
// A whole number field (a reference, a customer's code): within 32 bits.
bool LeggiInteroCampo(QStringView v, const QString& campo, qint64 linea, qlonglong& valore, RifiutoFile& r);

// A source of lines for an import: the next line into `line`, false after the last;
// `senzaFine` true for a last line without its line end.
using FonteRighe = std::function<bool(QString& line, bool& senzaFine)>;
// The lines of a list, each with its end.
FonteRighe RigheDaLista(const QStringList& lines);

// The lines of a file read one at a time for an import's check. Every `passo` lines
// (and at the last) `avanzamento` is told the line reached; false from it stops the
// reading (the user's Esc): the refusal is then kImportInterrotta. A line longer
// than an import reads, a file that stops being readable, are refused too.
class LettoreImport {
 public:
  using Avanzamento = std::function<bool(qint64 linea, qint64 byte, qint64 totale)>;
  explicit LettoreImport(Avanzamento avanzamento = {}, qint64 passo = 4096) : avanzamento_(std::move(avanzamento)), passo_(passo) {}
  bool open(const QString& localPath) { return reader_.open(localPath); }
  // The next line into `line`: false at the end or at a refusal (rifiuto()).
  bool next(QString& line);
  qint64 linea() const { return reader_.lineNumber(); }
  // Whether the line just read is the file's last and has no line end.
  bool senzaFine() const { return !reader_.lineEnded(); }
  const RifiutoFile& rifiuto() const { return rifiuto_; }
  RifiutoFile& rifiuto() { return rifiuto_; }
  // This reader as a source of lines (it must outlive the source).
  FonteRighe fonte() {
    return [this](QString& line, bool& senza) {
      const bool ok = next(line);
      senza = ok && senzaFine();
      return ok;
    };
  }

 private:
  morvo::sys::LineReader reader_;
  Avanzamento avanzamento_;
  qint64 passo_ = 4096;
  RifiutoFile rifiuto_;
};
