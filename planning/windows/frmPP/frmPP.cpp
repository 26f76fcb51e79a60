// The behaviour of the production plans: the tools and the card.
#include "planning/windows/frmPP/frmPP.h"

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "parties/windows/frmVAgend.h"
#include "planning/engine/MdPianiProd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}

// form() must run first, since Azioni and Strumenti refer to tools by the names it creates.
// Strumenti(false) then sets the state of the list, with no card open.
frmPP::frmPP(QWidget* parent)
    : ElencoIngegneria(parent, QString(), {{"Pianificazione", "Piani Produttivi"}, {"zToolbar1", "Piani Produttivi"}}) {
  form();
  Azioni({{"Crea", [this] { CreaPiano(); }},
          {"Cancella", [this] { CancPiano(); }},
          {"Note", [this] { Note(); }},
          {"Stampa", [this] { Stampa(); }},
          {"Uscita", [this] { Esci(); }}});
  Strumenti(false);
}

// Testing the tool as well as the card protects direct calls, which do not pass through the bar.
int frmPP::CreaPiano() {
  if (!Strumento("Crea")->Enabled() || SchedaAperta()) return -1;
  const ContestoDitta ditta = ContestoDaGlobali();
  const int r = NuovoSuChiave([&](db::Connection& cn) {
    EsitoCreaPiano out;
    // a plan without its settings row would be of no use to the planning window:
    // both rows or neither
    if (::CreaPiano(cn, ditta, out) != 0) throw out.errore.errore;
    return QVariant(out.piano);
  });
  if (r != 0) return -1;
  // The description is selected up to its 30 characters, so the first key typed replaces it.
  MaskEdBox2->setFocus();
  MaskEdBox2->setSelection(0, 30);
  return 0;
}

int frmPP::CancPiano() {
  if (!Strumento("Cancella")->Enabled() || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // The code is read before the deletion, while the recordset still stands on the plan.
  const int piano = DatPP->Recordset()->Value(QStringLiteral("CODICE")).toInt();
  EsitoCancPiano out;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (::CancPiano(*Catalogo::Produz().connessione(), ContestoDaGlobali(), piano, out) != 0) {
      // The guard is still in scope here, so the pointer is reset by hand; otherwise the error
      // message would appear under an hourglass.
      SetMousePointer(vbDefault);
      VisErrore(out.errore);
      return -1;
    }
  }
  ErrSection s(QStringLiteral("Sect. CancPiano()"));
  return s.run([&] {
    DopoCancellazione();
    return 0;
  });
}

void frmPP::Note() {
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    // Values still in the card's boxes are written to the record first, so that the notes work on
    // current data.
    DatPP->CommitBound();
    DocNote(3, *DatPP->Recordset(), true);
    return 0;
  });
}

void frmPP::Stampa() { StampaElenco(QStringLiteral("PianoP.rpt")); }

// Creating, deleting and printing belong to the list, notes to the card, so the two groups are
// enabled in turn. "Uscita" is not touched.
void frmPP::Strumenti(bool scheda) {
  for (const char* t : {"Crea", "Cancella", "Stampa"}) Strumento(t)->SetEnabled(!scheda);
  Strumento("Note")->SetEnabled(scheda);
}

void frmPP::SchedaMostrata(bool nuovo) { DidascaliaScheda(nuovo); }

void frmPP::SchedaLasciata() { DidascaliaScheda(false); }

// An empty date passes, since ClipText leaves out the mask's dashes and the check is skipped. A
// refused date returns false before the base class sees the move.
bool frmPP::Lascia(QWidget* w) {
  if (!SchedaAperta()) return true;
  // a date the check refuses keeps the focus in its box
  if ((w == MaskEdBox3 || w == MaskEdBox4) && !static_cast<MaskEdBox*>(w)->ClipText().trimmed().isEmpty() &&
      !VrfData(*static_cast<MaskEdBox*>(w), false, 1, 1)) {
    w->setFocus();
    return false;
  }
  return ElencoScheda::Lascia(w);
}
