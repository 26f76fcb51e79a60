#pragma once
// The log-in driver and the company's years. What the log-in reads, and the
// password check, are the engine's (core/engine/MdAccesso.h).
#include <QString>
#include <memory>

#include "platform/db/Recordset.h"

// Prepares the log-in window, shows it modally and, after a successful log-in,
// stores the user's values (NoPrezAcq, NoPrezVen, DizUtente, DataLav, AnnoSfx,
// NomDitta, PathStampe, TxtScheda, TxtSchedaDC) and sets the application's layout
// direction for the user's language. Arguments:
//   caption      the product caption ("@/MORVO ERP" at start-up);
//   year         in: the company's last year; out: the working year, four digits;
//   company      out: the chosen company, three digits ("001" with one company);
//   enabled      non-zero: log-in; 0: the information box (nothing is read back);
//   singleUser   out: -1 when the user asked to work alone;
//   user         out: the users recordset on the signed-in user (no password column).
// 0 when the user signed in; -1 otherwise (cancelled, information box, no users, error).
int ElabInfoMorvo(QString& caption, QString& year, QString& company, int& enabled, int& singleUser,
                  std::shared_ptr<morvo::db::Recordset>& user);

// Makes the log-in window ahead, while the start-up waits for its first connections;
// the next ElabInfoMorvo shows that one. ScartaLogin drops it when the start-up stops
// before.
void PreparaLogin();
void ScartaLogin();

// Fills ListAnni (0..9) with the ANNO values of a tbAnni recordset ordered by ANNO,
// newest first, at most ten; from the last row unless mode is -1 (then from the
// current row). The recordset's position is kept. 0, or -1 after reporting an error.
int EserciziAzienda(morvo::db::Recordset& anni, int mode);

