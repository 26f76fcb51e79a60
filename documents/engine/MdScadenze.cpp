/*
 * Turns payment-terms codes into due dates. Both procedures apply a rule to a starting date, then
 * hand the result to a shared step that keeps it as the natural date before moving it out of
 * excluded months and adding days. The first starts from the document date in scadenza, the second
 * from the natural date the previous call left. A schedule therefore calls CalcolaDtScad1 once,
 * then CalcolaDtScad2 for each further instalment, passing the same naturale on.
 */
#include "documents/engine/MdScadenze.h"

#include <algorithm>

namespace {

bool nullo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }
int numero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

QDate fineMeseDi(QDate d) {
  FineMese(d);
  return d;
}

// The fixed day of the month: from the day itself on, the next month's.
QDate giornoFisso(const QDate& da, int giorno) {
  // With day 15, the 10th gives the 15th of the same month, while the 15th itself gives the 15th
  // of the next one.
  const QDate mese = da.day() >= giorno ? da.addMonths(1) : da;
  return GiornoDelMese(mese, giorno);
}

// The phases both procedures share: the natural date kept, then the two excluded
// months (a date the first moved can be moved again by the second), then the extra days.
void esclusioni(QDate& scadenza, QDate& naturale, const EsclusioniScadenza& e, Sezione& sect) {
  sect.step(sect.text().section(QStringLiteral(" - "), 0, 0) + QStringLiteral(" - Phase 2 ..."));
  naturale = scadenza;
  // With month 8 moved to day 10 and month 9 to day 5, 31 August becomes 10 September and then 5
  // October. A December date moves to January of the next year.
  if (e.mese1 > 0 && scadenza.month() == e.mese1) scadenza = GiornoDelMese(scadenza.addMonths(1), e.giorno1);
  sect.step(sect.text().section(QStringLiteral(" - "), 0, 0) + QStringLiteral(" - Phase 3 ..."));
  if (e.mese2 > 0 && scadenza.month() == e.mese2) scadenza = GiornoDelMese(scadenza.addMonths(1), e.giorno2);
  if (e.giorniPiu > 0) scadenza = scadenza.addDays(e.giorniPiu);
}

}  // namespace

void FineMese(QDate& data) {
  if (data.isValid()) data = QDate(data.year(), data.month(), data.daysInMonth());
}

QDate GiornoDelMese(const QDate& mese, int giorno) {
  if (!mese.isValid()) return mese;
  return QDate(mese.year(), mese.month(), std::clamp(giorno, 1, mese.daysInMonth()));
}

int CalcolaDtScad1(const RegolePagamento& regole, QDate& scadenza, QDate& naturale, const EsclusioniScadenza& escl,
                   Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcolaDtScad1() - Phase 1 ..."), errore);
  return sect.run([&] {
    if (!scadenza.isValid()) throw morvo::MorvoError(13, QStringLiteral("CalcolaDtScad1"), QStringLiteral("Type mismatch"));
    const QDate d = scadenza;
    if (!nullo(regole.inizioScad)) {
      const int giorni = numero(regole.inizioGg);
      // A blank rule does not get here; code 2 and unlisted codes, 0 included, mean the end of the
      // current month. Code 3 takes 15 January to the end of February, code 8 to 1 February.
      switch (numero(regole.inizioScad)) {
        case 1: scadenza = d.addDays(giorni); break;
        case 3: scadenza = fineMeseDi(d.addMonths(1)); break;
        case 4: scadenza = fineMeseDi(d.addMonths(2)); break;
        case 5: scadenza = fineMeseDi(d.addMonths(3)); break;
        case 6: scadenza = fineMeseDi(d.addMonths(4)); break;
        case 9: scadenza = fineMeseDi(d.addMonths(5)); break;
        case 10: scadenza = fineMeseDi(d.addMonths(6)); break;
        case 7: scadenza = giornoFisso(d, giorni); break;
        case 8: scadenza = fineMeseDi(d).addDays(1); break;
        default: scadenza = fineMeseDi(d); break;
      }
    }
    esclusioni(scadenza, naturale, escl, sect);
    return 0;
  });
}

int CalcolaDtScad2(const RegolePagamento& regole, QDate& scadenza, QDate& naturale, const EsclusioniScadenza& escl,
                   Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcolaDtScad2() - Phase 1 ..."), errore);
  return sect.run([&] {
    if (!naturale.isValid()) throw morvo::MorvoError(13, QStringLiteral("CalcolaDtScad2"), QStringLiteral("Type mismatch"));
    const QDate p = naturale;
    scadenza = p;
    if (!nullo(regole.intervallo)) {
      const int giorni = numero(regole.intervGg);
      // These codes are numbered differently from those of the first due date: 4 is the fixed day
      // here, but the end of the second month ahead there. The two switches cannot be merged.
      switch (numero(regole.intervallo)) {
        case 1: scadenza = p.addDays(giorni); break;
        case 2: scadenza = fineMeseDi(p.addMonths(1)); break;
        case 3: scadenza = fineMeseDi(p.addMonths(2)); break;
        case 6: scadenza = fineMeseDi(p.addMonths(3)); break;
        case 7: scadenza = fineMeseDi(p.addMonths(4)); break;
        case 4: scadenza = giornoFisso(p, giorni); break;
        case 5: scadenza = fineMeseDi(p).addDays(1); break;
        default: scadenza = fineMeseDi(p); break;
      }
    }
    esclusioni(scadenza, naturale, escl, sect);
    return 0;
  });
}
