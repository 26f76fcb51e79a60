#pragma once
// How the program reads the texts of dates and writes numbers, the same for the
// boxes a user types into and for the layouts of the engines.
#include <QDate>
#include <QString>

// A number as the system writes it: no grouping, its decimal separator, "E" before
// an exponent.
QString NumeroComeSistema(double v);
// A date text with separators ("15-03-24", "1/3/2024") in the order of `fmtData`
// ("mmddyy" month first, anything else day first; the windows pass FmtData).
// Two-digit years below 50 are 20yy, others 19yy, as the database reads them. An
// invalid date for a text that is none (month 13, 31 February ...).
QDate LeggiDataTesto(const QString& text, const QString& fmtData);
// Whether a text is not empty and holds digits only.
bool TuttoCifre(const QString& s);
// A digits-only text laid out as "##-##-##": pairs from the right, the rest first.
QString DataCifreTrattini(const QString& digits);
