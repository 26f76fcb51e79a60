/*
 * Turns typed texts, dates and codes into SQL fragments and collects the filled ones into a single
 * condition. The static builders keep no state and just return text; Aggiungi stores a piece and
 * Testo joins what was stored.
 */
#include "lookup/engine/Condizione.h"

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

using namespace morvo;

namespace {
const QString kNoEscape = QStringLiteral(" ESCAPE ''");
}

// Pieces are stored without added parentheses, so one that contains OR must bring its own, or the
// AND of Testo would split it.
void Condizione::Aggiungi(const QString& piece) {
  if (!piece.trimmed().isEmpty()) pezzi_.append(piece.trimmed());
}

QString Condizione::Testo() const { return pezzi_.join(QStringLiteral(" AND ")).trimmed(); }

QString Condizione::Letterale(const QString& t) { return db::QuoteLiteral(t); }

QString Condizione::Prefisso(const QString& column, const QString& t) {
  // The wildcard is added before quoting, so it ends up inside the literal: AB becomes 'AB%'.
  return ComeRicerca(column, Letterale(t + QLatin1Char('%'))) + kNoEscape;
}

QString Condizione::Contiene(const QString& column, const QString& t) {
  return ComeRicerca(column, Letterale(QLatin1Char('%') + t + QLatin1Char('%'))) + kNoEscape;
}

QString Condizione::Uguale(const QString& column, const QString& t) { return UgualeRicerca(column, Letterale(t)); }

// With f = A1 and u = B, the first two characters must be at least A1 and the first one at most B,
// so B99 is still inside the range. Both sides go through the same text normalisation before
// comparing.
QString Condizione::Intervallo(const QString& column, const QString& f, const QString& u) {
  const auto part = [&](const QString& t, const char* op) {
    return TestoRicerca(QStringLiteral("substr(CAST(%1 AS text), 1, %2)").arg(column).arg(t.size())) + QLatin1Char(' ') +
           QLatin1String(op) + QStringLiteral(" morvo.testo_ricerca(") + Letterale(t) + QStringLiteral(") COLLATE \"C\"");
  };
  return part(f, ">=") + QStringLiteral(" AND ") + part(u, "<=");
}

QString Condizione::DataCampo(const QString& field, int stileData) {
  return QStringLiteral("morvo.data_iso(%1, %2)").arg(field).arg(stileData);
}

QString Condizione::DataDigitata(const QString& digits, int stileData) {
  return QStringLiteral("morvo.data_iso(%1, %2)").arg(Letterale(digits.trimmed())).arg(stileData);
}

QDate Condizione::LeggiData(const QString& digits, const QString& fmtData) {
  const QString d = digits.trimmed();
  if (d.size() != 6) return QDate();
  for (QChar c : d)
    if (!c.isDigit()) return QDate();
  int a = d.left(2).toInt(), b = d.mid(2, 2).toInt(), y = d.right(2).toInt();
  // Two-digit years pivot at 50: 49 is read as 2049 and 50 as 1950.
  y += y < 50 ? 2000 : 1900;
  const bool monthFirst = fmtData == QLatin1String("mmddyy");
  // 030425 is 4 March 2025 with "mmddyy" and 3 April 2025 otherwise. An impossible day or month
  // yields an invalid date.
  return QDate(y, monthFirst ? a : b, monthFirst ? b : a);
}

QString Condizione::TraDate(const QString& field, const QString& from, const QString& to, int stileData) {
  return DataCampo(field, stileData) + QStringLiteral(" BETWEEN ") + DataDigitata(from, stileData) + QStringLiteral(" AND ") +
         DataDigitata(to, stileData);
}

QString Condizione::Codice(const QVariant& code) {
  if (code.isNull()) return QStringLiteral("NULL");
  bool ok = false;
  const double n = code.toDouble(&ok);
  // A text code stays quoted even when it is all digits. Numbers are written with up to 15
  // significant digits.
  if (ok && code.typeId() != QMetaType::QString) return QString::number(n, 'g', 15);
  return Letterale(code.toString().trimmed());
}

QString Condizione::Presente(const QString& field) { return field + QStringLiteral(" IS NOT NULL"); }
