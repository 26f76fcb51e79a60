#pragma once
// The deadline alarms (AllarmCnt, as the task monitor asks for them): which kinds of
// alarm fall within the company's window of days around today. Every date is
// compared as a date (morvo.data_iso with the installation's StileData), the bounds
// of the window included.
#include <QDate>
#include <QString>
#include <array>

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
}

// The alarms by index: 0 fiscal deadline, 1 personal deadline, 2 customer order
// rows due, 3 supplier order rows due, 4 sales instalments due, 5 purchase
// instalments due, 6 backup date, 7 personal alarm.
constexpr int kAllarmi = 8;
// The number of the dictionary text (tbForm) of each alarm, for the caller's texts.
constexpr std::array<int, kAllarmi> kTestiAllarmi{1644, 1645, 1647, 1648, 1642, 1643, 1649, 1650};

struct EsitoAllarmi {
  std::array<bool, kAllarmi> trovati{};
  // 1 when any alarm of indexes 0 to 6 was found, plus 1 for a personal alarm.
  int conta = 0;
};

// The catalogs the alarms read: the company's settings, years and documents.
struct CataloghiAllarmi {
  QString impostaz, anni, moviment;
  static CataloghiAllarmi Di(const ContestoDitta& ditta);
};

// Every group is checked (the task monitor's mode). `oggi` is today. Reads in two
// statements on `cn`; throws MorvoError.
EsitoAllarmi AllarmCnt(morvo::db::Connection& cn, const ContestoDitta& ditta, const QDate& oggi,
                       const CataloghiAllarmi& cataloghi);
inline EsitoAllarmi AllarmCnt(morvo::db::Connection& cn, const ContestoDitta& ditta, const QDate& oggi) {
  return AllarmCnt(cn, ditta, oggi, CataloghiAllarmi::Di(ditta));
}

// A deadline's day and month in the year `anno`: 29 February is 28 February in a year
// without it.
QDate ScadenzaNellAnno(const QDate& data, int anno);
