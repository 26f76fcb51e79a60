#pragma once
// The company context: everything an engine reads of the company it works for, in
// one value built by the window that calls it (ContestoDaGlobali) or by a test. The
// switches and company defaults carry the names of the program-wide variables the
// windows read (ditta.CnfNumDecQ, ditta.NumDec); an engine reads them only here, so
// that it runs for any company and in a test without program-wide state.
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/engine/Catalogo.h"
#include "core/engine/Interruttori.h"

struct ContestoDitta {
  // The configuration switches (ANNI tbConf, tbConf1, PRODUZ tbConf and the start-up's).
#define MORVO_CAMPO(tipo, nome, valore) tipo nome = valore;
  MORVO_INTERRUTTORI(MORVO_CAMPO)
  // Currency, decimals and VAT defaults.
  MORVO_DITTA(MORVO_CAMPO)
#undef MORVO_CAMPO

  // The company, its year and its working date.
  QString NomDitta;
  QString DataLav;   // 6 digits in the order of FmtData
  QString AnnoSfx;   // 2 digits: suffix of the yearly tables
  QStringList ListAnni, ListAnniTb;
  // Today, as the signed-in session has it: an engine never reads the clock, so that
  // a run for another day (or a test) gets that day's dates.
  QDate Oggi;
  // Oggi, or for a context built without it the working date: what an engine takes
  // for today.
  QDate oggi() const;

  // The signed-in user.
  QString NomUtente;  // 15 characters, padded
  int NumUtente = 0;
  bool UtService = false;
  bool NoPrezAcq = false, NoPrezVen = false;
  // The language of the texts an engine gives back: the dictionary column, "1" Italian
  // to "4" Arabic, as the user's IdxLingua (anything else reads the Italian).
  QString IdxLingua;

  // The installation's folders (Windows paths, "C:\MORVOW\DITTE\DITTA001\") and formats.
  QString PathRoot, PathAltro, PathDitta, PathImmag, PathCondiv, PathStampe, PathDocGen, PathDocOrd, PathDocPrd;
  QString CodIso;
  int StileData = 0;
  QString FmtData, FmtData2;
  bool MultiUt = false;
  bool GestConai = false;

  // A catalog of this company (or a shared one).
  Catalogo catalogo(Db db) const { return Catalogo::Di(db, PathDitta, PathAltro); }
  // The name of a catalog of this company ("ARTICOLI002").
  QString nomeCatalogo(Db db) const { return catalogo(db).nome(); }
};

// The context of the signed-in company, from the program-wide state: what a window
// passes to the engines it calls. Engines never call it.
ContestoDitta ContestoDaGlobali();
