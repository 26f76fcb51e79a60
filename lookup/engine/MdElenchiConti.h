#pragma once
// The lists of the accounting pickers, on the company's CONTAB catalog: the
// sub-accounts of the chart of accounts (the accounts of six characters but
// 999999), the analytic accounts, the cost centres and the analytic causes.
#include <QString>
#include <QVariant>
#include <optional>

#include "core/engine/MdRicerca.h"

// The condition of the sub-accounts, without its keyword.
QString CondizioneSottoconti();

// The sub-accounts for the sub-account picker, ordered by the column `order`, of the
// class 9 with `classe9`, or beginning with `inizio` when it is given; with
// `perRicerca` the whole chart unfiltered (the picker re-queries it on what is typed).
CondizioneSql SqlElencoSottoconti(bool perRicerca, bool classe9, const std::optional<QString>& inizio, const QString& order);
// The sub-accounts with a description, in code order (the code-table picker's chart).
QString SqlPianoConti();
// The sub-accounts whose `column` begins with `typed` (all for an empty text or one
// of underscores), ordered by that column: the picker's own search.
CondizioneSql SqlRicercaSottoconti(const QString& column, const QString& typed);
// The analytic accounts (codes longer than four characters) with the caller's
// condition `extra` (without its AND; its values in `params`), in code order.
CondizioneSql SqlContiAnalitici(const QString& extra, const QVariantList& params);
// The cost centres and the analytic causes, by number.
QString SqlCentriCosto();
QString SqlCausaliAnalitiche();
// The description of one account of the chart.
CondizioneSql SqlDescrizioneConto(const QVariant& code);
