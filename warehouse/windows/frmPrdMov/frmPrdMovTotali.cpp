// The totals of the warehouse-document window and its fulfilled mark.
#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

void frmPrdMov::CalcolaDoc() {
  db::Recordset* h = Testa();
  if (!SuRiga(h)) return;
  const ContestoDitta ditta = ContestoDaGlobali();
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. CalcolaDoc()"));
  s.run([&] {
    if (!PrimaDelCalcolo()) return 0;
    OpzioniCalcolaMov o;
    o.contab = &ContabilitaFattureMov;
    // An accompanying invoice's registration is rebuilt with "Ricalcola" ticked; the
    // question offers to tick it (a blocked invoice keeps its registration).
    if (PostaContabile(ditta, Kind) && h->Value(QStringLiteral("BLOC")).toDouble() == 0 && !check2->isChecked() &&
        MsgBox(DizionMsg(1498), vbYesNo | vbQuestion, kProgramTitle) == vbYes)
      check2->setChecked(true);
    o.ricostruisci = check2->isChecked();
    EsitoCalcolaMov out;
    // A question of the schedule or of the journal, once the transaction has ended, its
    // answer to the part that asked it; then the run again.
    OpzioniChiedi chiedi;
    chiedi.mostra = false;  // the journal's messages carry their own icons
    const auto registra = [&](int domanda, bool si) { (out.domandaContab ? o.risposteContab : o.risposte).registra(domanda, si); };
    if (ChiediERipeti(registra, out, [&] { return CalcolaDocMov(*CnMov, ditta, Kind, SpcBoll, *h, o, out); }, chiedi) != 0) {
      MostraAvvisi(out);
      VisErrore(out.errore);
      return 0;
    }
    for (int m : out.messaggi) MsgBox(DizionMsg(m), vbInformation, kProgramTitle);
    MostraAvvisi(out);
    if (SchedaAperta()) MostraTotali(out.costo, out.imponibile, out.iva);
    check2->setChecked(false);
    return 0;
  });
}

void frmPrdMov::CheckEvs_Click() {
  db::Recordset* h = Testa();
  if (!SchedaAperta() || !SuRiga(h)) return;
  ErrSection s(QStringLiteral("Sect. CheckEvs_Click()"));
  const int r = s.run([&] {
    if (!VrfCheckBox(CheckEvs, QStringLiteral("RUNDOC"), 3, *h)) return -1;
    CheckEvs->SetDataChanged(true);
    datMov->CommitBound();
    return 0;
  });
  if (r != 0) return;
  bool on = !CheckEvs->isChecked();
  OnOff(on);
}
