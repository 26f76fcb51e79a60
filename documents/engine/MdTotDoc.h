#pragma once
// The head totals of a document from its lines: the lines grouped by VAT code into
// at most nine slots, the two head discounts, and the charges (stamp duty, collection,
// sundry, shipping, packing) placed with the VAT codes of the company's posting links.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

#include "core/engine/Denaro.h"

struct ContestoDitta;
struct Errore;

namespace morvo::db {
class Connection;
class Recordset;
class Result;
}  // namespace morvo::db

// The VAT codes and rates of the charges, for one side of the posting links.
struct VincoliLato {
  long alqb = 0;    // code of the stamp duty
  double alpb = 0;  // its rate
  long alqi = 0;    // code of the other charges
  double alpi = 0;  // their rate
};
struct Vincoli {
  VincoliLato vendite, acquisti;
};

// The company's one row of tbVincoli, read on `cn` (the company's CONTAB catalog);
// a table without a row gives codes 0. Empty when the table cannot be read.
std::optional<Vincoli> LeggiVincoli(morvo::db::Connection& cn, const ContestoDitta& ditta);
// The statement of that row (for a caller that sends it with others), and the links
// of its result.
QString SqlVincoli(const ContestoDitta& ditta);
Vincoli VincoliDi(const morvo::db::Result& r);

// The nine VAT slots the totals are gathered in.
// A slot is taken by its first line or charge, whatever its code: lines without a
// VAT code (0) still count in the taxable.
struct SlotIva {
  std::array<bool, 9> usato{};
  std::array<long, 9> codice{};
  std::array<double, 9> perc{};
  std::array<Denaro, 9> imponibile{}, imponibileL{}, conai{};  // exact, as the totals are computed
};

// Places the stamp duty and the other charges into the slots. `slotBolli` in: the slot
// of a line with the stamp-duty code (when `bolliTrovato`); out: the slot that took
// the stamp duty (-1 none). `slotSpese` out: the slot the charges took (-1 none).
// Returns the charges still to be merged into a line slot (positive), or, negative,
// those already given a slot of their own. `totale` grows by what is placed.
// `lato` "Y", "E" and "A" use the purchase links, anything else the sales ones; "C"
// also counts the head's COSTOMEDIO and COSTIVARI among the charges. A head without
// NUMDEC rounds to the company's NumDec.
Denaro CalcTotSpese(const ContestoDitta& ditta, int& slotBolli, int& slotSpese, bool& bolliTrovato, bool codiceTestata,
                    const morvo::db::Recordset& testata, const Vincoli& vincoli, SlotIva& slot, Denaro& totale, const Denaro& bolli,
                    const Denaro& incasso, const Denaro& varie, const Denaro& spediz, const Denaro& imballo, const QString& lato);

// Recomputes the head totals (TOTACQ, TOTXXX, TOTLXXX, TOTXXX1, TOTIVA, TOTOMAG,
// TOTIND, CODICE_PAG, NUMCOLLI and COLLPES when COLLPES1 is set, TOTCONAI and
// TOTIVACONAI when asked for) of the current row of `testata` from every row of
// `righe`, without saving the head.
// `costo` in: 0 every line, -1 leaves out the fulfilled lines (RUN), -2 and -3 the
// job-order cost modes; out: the cost total. `imponibile` in: -1 asks for the
// packaging-levy totals; out: the taxable before rounding. `iva` out: the VAT total.
// `codice` the document's code ("11", "8", "7" and "4000" purchases). `dataCons`, only
// in the cost modes: the lines of that delivery date (or none) alone, the head left
// as it is, and `costo`, `imponibile`, `iva` become the taxable, the "L" taxable and
// the worked quantity. Charges that are Null or blank count as 0; a head without
// NUMDEC rounds to the company's NumDec. Every figure exact: the modes are the whole
// numbers -1, -2, -3 (`Denaro::DaValore(-1)`), the totals as the server's numeric
// computes them.
// 0; -1 with the error in `errore` ("Sect. CalcTotMov1()"), the head and arguments as
// they were.
int CalcTotMov1(const ContestoDitta& ditta, const Vincoli& vincoli, morvo::db::Recordset& testata, morvo::db::Recordset& righe,
                Denaro& costo, Denaro& imponibile, Denaro& iva, const QVariant& bolli, const QVariant& incasso,
                const QVariant& varie, const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons = QString());

// The same with the links read on `cn`; -1 when they cannot be read (nothing computed,
// `errore` holds message 9912; the server's text goes to the log).
int CalcTotMov1(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testata,
                morvo::db::Recordset& righe, Denaro& costo, Denaro& imponibile, Denaro& iva, const QVariant& bolli,
                const QVariant& incasso, const QVariant& varie, const QVariant& spediz, const QVariant& imballo,
                const QString& codice, Errore& errore, const QString& dataCons = QString());

// The same over the saved rows of the head's document in `tabellaRighe` (of the
// catalog `cn` works in), gathered by the server in one grouped statement instead of
// read line by line: the same totals, to the cent. Rows not saved yet are not seen:
// a window computing over the rows it holds uses the form above.
int CalcTotMov1(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testata, const QString& tabellaRighe,
                Denaro& costo, Denaro& imponibile, Denaro& iva, const QVariant& bolli, const QVariant& incasso,
                const QVariant& varie, const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons = QString());
// The same with the links already read. `lettore`, when given, runs the grouped
// statement in place of `cn` (an engine that sends it with the lines it still keeps).
using LettoreTotali = std::function<morvo::db::Result(const QString& sql, const QVariantList& parametri)>;
int CalcTotMov1(morvo::db::Connection& cn, const ContestoDitta& ditta, const Vincoli& vincoli, morvo::db::Recordset& testata,
                const QString& tabellaRighe, Denaro& costo, Denaro& imponibile, Denaro& iva, const QVariant& bolli,
                const QVariant& incasso, const QVariant& varie, const QVariant& spediz, const QVariant& imballo,
                const QString& codice, Errore& errore, const QString& dataCons = QString(), const LettoreTotali& lettore = {});
