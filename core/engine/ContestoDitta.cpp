/*
 * Snapshots the program-wide state into a context value, whose oggi() then answers from that copy
 * alone, falling back from the session's day to the working date.
 */
#include "core/engine/ContestoDitta.h"

#include <QDate>

#include "core/engine/Globals.h"

ContestoDitta ContestoDaGlobali() {
  ContestoDitta d;
// The lists that declare the struct's fields also drive this copy, so a switch added there is
// carried over too; the plain fields below need their own line.
#define MORVO_COPIA(tipo, nome, valore) d.nome = ::nome;
  MORVO_INTERRUTTORI(MORVO_COPIA)
  MORVO_DITTA(MORVO_COPIA)
#undef MORVO_COPIA
  d.NomDitta = NomDitta;
  d.DataLav = DataLav;
  d.AnnoSfx = AnnoSfx;
  d.ListAnni = ListAnni;
  d.ListAnniTb = ListAnniTb;
  d.Oggi = OggiSessione.isValid() ? OggiSessione : QDate::currentDate();
  d.NomUtente = NomUtente;
  d.NumUtente = NumUtente;
  d.UtService = UtService;
  d.NoPrezAcq = NoPrezAcq;
  d.NoPrezVen = NoPrezVen;
  d.IdxLingua = IdxLingua;
  d.PathRoot = PathRoot;
  d.PathAltro = PathAltro;
  d.PathDitta = PathDitta;
  d.PathImmag = PathImmag;
  d.PathCondiv = PathCondiv;
  d.PathStampe = PathStampe;
  d.PathDocGen = PathDocGen;
  d.PathDocOrd = PathDocOrd;
  d.PathDocPrd = PathDocPrd;
  d.CodIso = CodIso;
  d.StileData = StileData;
  d.FmtData = FmtData;
  d.FmtData2 = FmtData2;
  d.MultiUt = MultiUt;
  d.GestConai = GestConai;
  return d;
}

QDate ContestoDitta::oggi() const {
  if (Oggi.isValid()) return Oggi;
  const QString t = DataLav.trimmed();
  // An empty or odd-length date gives an invalid QDate, which callers must expect.
  if (t.size() != 6) return QDate();
  const int a = t.left(2).toInt(), b = t.mid(2, 2).toInt();
  int y = t.right(2).toInt();
  // Two-digit years pivot at 50: 49 is 2049, 50 is 1950.
  y += y < 50 ? 2000 : 1900;
  // "030425" is 4 March 2025 under mmddyy, 3 April under any other format.
  return FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}
