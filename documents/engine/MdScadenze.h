#pragma once
// The due dates of a payment schedule: the first from the document date, each next
// one from the one before, by the rules of the payment terms (tbPagam) and the
// party's excluded months and extra days. The chain runs on the natural dates (the
// rule's date before exclusions and extra days), so that exclusions never add up
// from one instalment to the next.
//
// A fixed day or a replacement day the month does not have (31 in April, 30 in
// February) falls on the month's last day; a day below 1 on its first.
#include <QDate>
#include <QString>
#include <QVariant>

#include "core/engine/Errore.h"

// The rules of a payment-terms row: INIZIO_SCAD with INIZIO_GG (first due date) and
// INTERVALLO with INTERV_GG (each next one). Null rules leave the date as it is.
struct RegolePagamento {
  QVariant inizioScad, inizioGg, intervallo, intervGg;
};

// The party's exclusions as the schedule applies them (0: none): two excluded months
// (1 January .. 12 December), each with the day of the following month a due date
// in it moves to, and the days added to every due date.
struct EsclusioniScadenza {
  int mese1 = 0, giorno1 = 0;
  int mese2 = 0, giorno2 = 0;
  int giorniPiu = 0;
};

// The date becomes the last day of its month.
void FineMese(QDate& data);

// The first due date: `scadenza` in the document date, out the due date; `naturale`
// out the rule's date before exclusions and extra days. 0, or -1 with the error in
// `errore` (the dates as far as they came).
int CalcolaDtScad1(const RegolePagamento& regole, QDate& scadenza, QDate& naturale, const EsclusioniScadenza& escl,
                   Errore& errore);
// The next due date: `naturale` in the previous instalment's natural date, out this
// one's; `scadenza` out the due date.
int CalcolaDtScad2(const RegolePagamento& regole, QDate& scadenza, QDate& naturale, const EsclusioniScadenza& escl,
                   Errore& errore);

// A date of a given day in the year and month of `mese`, the day kept within the month.
QDate GiornoDelMese(const QDate& mese, int giorno);
