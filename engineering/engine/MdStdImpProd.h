#pragma once
// Two procedures on one phase row (a row with a work centre CODICE_CC, its
// description, unit, quantity and cost level NUMLAV_CC / COSTUNIT_CC): of a work
// sheet (tbFass), of a bill of materials' work cycle or of a production sheet. The
// windows that show such rows call them: the work sheets, the bill-of-materials
// editor and its tree, the production sheets.
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Applies cost level `indice` + 1 (the list index of the levels "Lavoraz. 1" to
// "Lavoraz.10"; -1 no choice) of the phase's work centre to the current phase row of
// `fase`: NUMLAV_CC becomes the level and COSTUNIT_CC the centre's cost of that level
// (0 when the centre is gone), and the row is saved. The centre is read on `cn` (the
// caller's connection to the company's ARTICOLI). The level the phase already has
// changes nothing. A cost never given on that level is an error (Invalid use of
// Null, trail "Sect. ElabLavCentro()"): the row keeps its level and cost. The window
// sets its list back to no choice afterwards, whatever the result. 0, or -1 with the
// error in `errore`.
int ElabLavCentro(morvo::db::Connection& cn, int indice, morvo::db::Recordset& fase, Errore& errore);

// The line of a phase under its bill of materials in the tree: the centre's number
// right-aligned in 4 places (nothing for 0), its description in 20 (cut when
// longer), the unit in 4 (blank when none) and the quantity, two spaces between
// them. The current row of `fase` has CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC and
// CODICE (for the trail). On an error `testo` keeps what was built so far and the
// error goes to `errore` (trail "Sect. RigaArtDist1() (" + CODICE + ")").
void RigaArtDist1(QString& testo, const morvo::db::Recordset& fase, Errore& errore);

// The same on the phase's values.
struct FaseAlbero {
  QVariant codice, centro, descrizione, unita, quantita;
};
void RigaArtDist1(QString& testo, const FaseAlbero& fase, Errore& errore);

// ---- The tree of a bill of materials --------------------------------------------------

// A line of a bill as the tree shows it.
struct RigaAlbero {
  QVariant sqz, numero1, codice, descrizione, unita, quantita;
  bool assieme = false;
  bool distinta = false;  // the component has a bill of its own (DIST)
};
// The line's text: the code padded or cut to 15 characters, the description to 50,
// the unit left-aligned in 4 (4 blanks when none), each followed by a blank, then
// the quantity; an assembly line ends with "  (" + `testoAssieme` + ")". On an error
// `testo` keeps what was built and the error goes to `errore` (trail "Sect.
// RigaArtDist() (" + the trimmed code + ")").
void RigaArtDist(QString& testo, const RigaAlbero& riga, const QString& testoAssieme, Errore& errore);

// A node of the tree: its key, its parent's key (empty for the root), its text, and
// whether it can take children (the root, the two groups and every sub-assembly).
struct NodoAlbero {
  QString chiave, padre, testo;
  bool ramo = false;
};
// The texts of the tree that come from the dictionary: the components group (1538),
// the work-cycle group (1566) and the assembly mark (1190).
struct TestiAlbero {
  QString componenti, ciclo, assieme;
};
struct Albero {
  bool trovata = false;    // the article has a bill
  QVector<NodoAlbero> nodi;  // parents before their children, in the order shown
  Errore errore;           // a line or phase whose text failed (the tree is kept)
};
// The tree of the bill of the article `numero` on `cn` (its bills' catalog): the
// product, its components down to three levels (a sub-assembly with a bill of its own
// opened, the third level always leaves), all levels in the head's line order, and
// the phases of its work sheet. One statement per level.
Albero DiagrDist(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const TestiAlbero& testi);
// The keys of the root and of the two groups.
inline const QString kRadice = QStringLiteral("R"), kComponenti = QStringLiteral("C"), kCiclo = QStringLiteral("L");
