/*
 * Writes the fixed-width text lines of a posting log to an already open file number. Each routine
 * runs its body inside a Sezione tied to the caller's errore. The two padding helpers and campo
 * shape every value, so the columns line up whatever the data holds.
 */
#include "stock/engine/MdLogFile.h"

#include "platform/db/Recordset.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

QString aSinistra(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

// At width 5, "42" becomes three spaces and "42", while "123456" becomes "12345".
QString aDestra(const QString& text, int width) {
  return text.size() >= width ? text.left(width) : text.rightJustified(width, QLatin1Char(' '));
}

const QString kQuantita = QStringLiteral("#,###.###0");

QString campo(const db::Recordset& rs, const char* name, const QString& pattern) {
  const QVariant v = rs.Value(QString::fromLatin1(name));
  // A Null field gives an empty text, which aDestra turns into blanks, so it reads differently
  // from a stored zero.
  if (v.isNull()) return QString();
  return pattern.isEmpty() ? v.toString().trimmed() : Format(v, pattern);
}

}  // namespace

int LogFile_Proc0(const QString& codice, const QString& descrizione, const QString& um, double quantita, int fileNumber,
                  Errore& errore) {
  Sezione s(QStringLiteral("Sect. LogFile_Proc0()"), errore);
  return s.run([&] {
    sys::FilePrint(fileNumber, QStringLiteral(" >") + aSinistra(codice, 15) + QLatin1Char(' ') + aSinistra(descrizione, 50) +
                                   QLatin1Char(' ') + aSinistra(um, 4) + QLatin1Char(' ') +
                                   aDestra(Format(quantita, kQuantita), 11));
    return 0;
  });
}

int LogFile_Proc1(db::Recordset& rs, int fileNumber, Errore& errore) {
  Sezione s(QStringLiteral("Sect. LogFile_Proc1()"), errore);
  return s.run([&] {
    sys::FilePrint(fileNumber, QStringLiteral(" >>Suppl. ---- Price ------ Q.ty --- Ordered -- Committed"));
    // There is no MoveFirst, so rows before the caller's current one are not logged. With no row
    // left, only the heading and the empty line are written.
    while (!rs.Eof()) {
      sys::FilePrint(fileNumber, QStringLiteral(" >>") + aDestra(campo(rs, "CODICE_CF", QString()), 5) + QLatin1Char(' ') +
                                     aDestra(campo(rs, "PREZZ_ACQU", QStringLiteral("#,###.#0")), 11) + QLatin1Char(' ') +
                                     aDestra(campo(rs, "QUANTITA", kQuantita), 11) + QLatin1Char(' ') +
                                     aDestra(campo(rs, "ORDINATO", kQuantita), 11) +
                                     aDestra(campo(rs, "IMPEGNATO", kQuantita), 11));
      rs.MoveNext();
    }
    sys::FilePrint(fileNumber, QString());
    // The fulfilment walks the layers again from the top.
    rs.Requery();
    return 0;
  });
}
