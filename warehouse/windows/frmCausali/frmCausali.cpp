// The behaviour of the causes' window: the search, the tools, the record tab.
#include "warehouse/windows/frmCausali/frmCausali.h"

#include "core/windows/MdDatCtl.h"

#include <QEvent>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"
#include "warehouse/engine/MdCausali.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}  // namespace

void frmCausali::ModoScelta() {
  scelta_ = true;
  NascondiScheda();
  Tool* first = Strumento("Nuovo");
  first->SetToolTipText(QString());
  first->SetCaption(DizionMsg(953));
  for (const char* t : {"Cancella", "Stampa"}) Strumento(t)->SetVisible(false);
  Figure({"Nuovo,Select"});
}

void frmCausali::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  MaskEdBox2->setFocus();
}

// Back on the window: the list read again on its row (another workstation may have
// changed the causes), not while the card holds its row's lock.
bool frmCausali::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && DatCaus->Recordset() && DatCaus->Recordset()->IsOpen()) {
    int mode = 10, skip = LockFlag() ? 1 : 0;
    AdoFormAct(mode, DatCaus, skip);
  }
  return ElencoScheda::event(e);
}

// ---- Search -------------------------------------------------------------------------------

void frmCausali::VerSql() {
  if (SSTab1->currentIndex() != 0 || StrAdo0.isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The apostrophes as descriptions keep them, the user typing on where the cursor was.
    const int at = MaskEdBox2->cursorPosition();
    VrfApici(*MaskEdBox2);
    MaskEdBox2->setCursorPosition(at);
    CondizioneSql q = RicercaCausali(StrAdo0, MaskEdBox2->text(), Tipologia);
    QString none;
    QueryDB2(DatCaus, QString(), q.sql, none, q.params);
    return 0;
  });
}

// ---- Tools ----------------------------------------------------------------------------------

void frmCausali::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    // The first tool keeps its name: its caption tells the pick from the new cause.
    if (tool->Caption() == QLatin1String("Nuovo"))
      Nuovo();
    else
      Conferma();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Stampa")) {
    Stampa();
  } else if (name == QLatin1String("Uscita")) {
    Esci();
  }
}

int frmCausali::Nuovo() {
  if (scelta_ || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. Nuovo() - Starting ..."));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QVariant code = NuovaCausale(*Catalogo::Varie().connessione(), ContestoDaGlobali());
    scheda_.NuovaRiga(code);
    // The list shows the new cause alone: the row the insert gave, not another
    // workstation's new cause still named with the same placeholder.
    s.step(QStringLiteral("Sect. Nuovo() - Query ..."));
    CondizioneSql q = CausaleSola(StrAdo0, code);
    QString none;
    if (QueryDB2(DatCaus, QString(), q.sql, none, q.params) != 0) return -1;
    if (!DatCaus->Recordset() || DatCaus->Recordset()->RecordCount() == 0) return -1;
    s.step(QStringLiteral("Sect. Nuovo() - Opening ..."));
    if (!ApriSchedaNuova()) return -1;
    MaskEdBox1->setFocus();
    MaskEdBox1->setSelection(0, 30);
    return 0;
  });
}

int frmCausali::Cancella() {
  if (scelta_ || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  const QVariant code = DatCaus->Recordset()->Value(QStringLiteral("CODICE_CAUS"));
  if (CausaleRiservata(code)) {
    MsgBox(DizionMsg(119), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const int refusal = CancellaCausale(*Catalogo::Varie().connessione(), code);
    if (refusal != 0) {
      MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
      return -1;
    }
    DatCaus->Refresh();
    const auto& after = DatCaus->Recordset();
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

bool frmCausali::CancellaNuovo() {
  // The rules of "Cancella" (a reserved cause stays), without its question.
  return scheda_.CancellaNuova([](const QVariant& code) { return CancellaCausale(*Catalogo::Varie().connessione(), code); });
}

void frmCausali::Stampa() {
  if (scelta_ || SchedaAperta()) return;
  int mode = 0;
  QString selection;
  StampRpt(-1, mode, 0, PathStampe + QStringLiteral("CausMag.rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd,
           StmpPar);
}

// ---- Record -----------------------------------------------------------------------------------

void frmCausali::Strumenti(bool scheda) {
  for (const char* t : {"Nuovo", "Cancella", "Stampa"}) Strumento(t)->SetEnabled(!scheda);
}

void frmCausali::SchedaMostrata(bool nuovo) {
  const auto& rs = DatCaus->Recordset();
  const QString desc = rs->Value(QStringLiteral("DESC_CAUS")).toString().trimmed();
  // A reserved cause keeps what the program takes it by; a cause just added has
  // all its fields to fill.
  const bool libero = UtService || nuovo || (!CnfAutoCdA.isEmpty() && desc == CnfAutoCdA.trimmed()) ||
                      !CausaleRiservata(rs->Value(QStringLiteral("CODICE_CAUS")));
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox1, Combo1, Combo2}) w->setEnabled(libero);
  AbilitaVendita();
}

void frmCausali::AbilitaVendita() {
  Check2->setEnabled(Combo1->Text() == QLatin1String("S") && Combo2->Text() == QLatin1String("C"));
}

bool frmCausali::Lascia(QWidget* field) {
  if (!DatCaus->Recordset()) return true;
  if (field == MaskEdBox1) VrfApici(*MaskEdBox1);
  return ElencoScheda::Lascia(field);
}

// ---- Events -------------------------------------------------------------------------------------

bool frmCausali::eventFilter(QObject* o, QEvent* e) {
  if (o == MaskEdBox2) {
    if (e->type() == QEvent::FocusOut && CnfRicTab) VerSql();
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}
