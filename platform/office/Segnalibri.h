#pragma once
// Filling the bookmarks of a word-processor file (.docx: w:bookmarkStart/w:bookmarkEnd
// of word/document.xml; .odt: text:bookmark-start/-end of content.xml) with values:
// the text a bookmark encloses is replaced by the value, trimmed and cut to the
// number of characters the bookmark encloses. A bookmark that marks a point, or
// whose name has no value, stays as it is; the ones after it are filled all the
// same. The file is written into a temporary file beside it and put in its place
// only when everything went well: a failure leaves the file as it was.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace morvo::office {

struct EsitoSegnalibri {
  QStringList scritti;     // the bookmarks filled, in document order
  QStringList tralasciati; // those left: no value, a point, nothing enclosed
  QString errore;          // why the file could not be filled (empty: filled)
};

// The value for a bookmark, asked by its name in upper case; none: left as it is.
using ValoreSegnalibro = std::function<std::optional<QString>(const QString& nomeMaiuscolo)>;

// Whether the file is of a kind this fills (.docx or .odt, by its extension).
bool Compilabile(const QString& file);

// Fills the bookmarks of `file`. True when the file was written (or had nothing
// to fill); false with `esito.errore` set, the file unchanged.
bool CompilaSegnalibri(const QString& file, const ValoreSegnalibro& valore, EsitoSegnalibri& esito);

// The bookmarks of a file with the text each encloses, in document order (for the
// callers' checks): "NAME=text".
QStringList LeggiSegnalibri(const QString& file, QString* errore = nullptr);

// A plain .docx of one paragraph per line, each "Caption: " followed by a bookmark
// of that name enclosing `segnaposto` (the model files a new installation starts
// with). False when it cannot be written.
bool CreaModelloDocx(const QString& file, const QStringList& segnalibri, const QString& segnaposto);

}  // namespace morvo::office
