#pragma once
// The dates of job-order rows as the company writes them: six digits of day, month
// and two-digit year in the order of its date format (month first in the US), read
// from what a user types and advanced by the periods of a working sheet.
#include <QDate>
#include <QString>

#include "core/engine/ContestoDitta.h"

namespace commesse {

// The six-digit text of a date in the company's order ("310126").
QString DataCompatta(const ContestoDitta& ditta, const QDate& data);
// The date of a six-digit text (or one with separators: "31-01-26"); invalid for a
// text that is no date. Two-digit years below 50 are 20yy.
QDate LeggiData(const ContestoDitta& ditta, const QString& testo);
// A date as a user types it (six digits, or day, month and year with "-" or "/"),
// checked as the date boxes check it (a real day, within 70 years of today): its
// six-digit text, or empty for a text that is no date.
QString DataDigitata(const ContestoDitta& ditta, const QString& testo);

}  // namespace commesse
