#pragma once
// The start-up's reads besides the switches (core/engine/MdInterruttori.h): the
// company's years and the working year's currency, the currency's decimals and the
// VAT default, the user's names of the job-order menu entries and the job-order
// grid layouts, and the movement tables the fiscal warehouse keeps open. The main
// window opens them (core/windows/principale/MdMain.h).
#include <QString>

#include "core/engine/MdRicerca.h"

// Every year of the company, oldest first (ANNI tbAnni).
CondizioneSql AnniDitta();
// The currency of year `anno` (ANNI tbAnni VALUTACOD, VALUTAPRDF).
CondizioneSql ValutaAnno(int anno);
// The decimals of currency `codice` (VARIE tbValute).
CondizioneSql DecimaliValuta(int codice);
// The VAT rate `codice` (VARIE tbAlqIva TIPO, PERC_IVA, PERC_IND).
CondizioneSql AliquotaIva(int codice);
// The user's names of the production menu entries (COMMESSE tbVarieCnf).
CondizioneSql VociMenuCommesse();
// The column layouts of the job-order grids, by grid and column: `tabella`
// "tbComCnf" (job orders) or "tbPrvCnf" (estimates), COMMESSE.
CondizioneSql GriglieCommesse(const QString& tabella);
// The head and line tables of the movements of year `annoSfx`, without rows, as the
// fiscal warehouse keeps them open (MOVIMENT).
CondizioneSql TesteMagazzinoFiscale(const QString& annoSfx);
CondizioneSql RigheMagazzinoFiscale(const QString& annoSfx);
