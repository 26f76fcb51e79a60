#pragma once
// The signed-in user and company: filled at log-in, changed by the company switch.
#include <QDate>
#include <QString>

inline QString NomUtente;   // 15 characters, padded
inline QString PswUtente;   // 15 characters, padded; cleared once the log-in is checked
inline int NumUtente = 0;
inline bool UtService = false;
inline QString DizUtente;
inline QString IdxLingua;
inline bool DizAperto = false;
inline bool NoPrezAcq = false;
inline bool NoPrezVen = false;
inline bool NoCanCom = false;
inline bool AbilBase = false;
inline bool AbilPian = false;
inline bool AbilComm = false;
inline bool AbilQual = false;
inline bool AbilScad = false;
inline bool AbilLP = false;
inline QString DataLav;     // 6 digits in the order of FmtData
inline QString AnnoSfx;     // 2 digits: suffix of the yearly tables
inline QDate OggiSessione;  // today as the session has it; unset, the clock's (a test sets its own)
inline QString NomDitta;
inline QString TxtScheda;
inline QString TxtSchedaDC;
