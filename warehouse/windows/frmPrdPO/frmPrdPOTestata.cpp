// The party of the quote and order window and its header's satellites: the party
// picker with its credit check, the second party, the other sites and the address
// panels; from the list tab a satellite locks the document first, and a document
// another workstation is editing opens none, naming who holds it.
#include <QApplication>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdRete.h"
#include "documents/windows/frmPrdPOAL.h"
#include "documents/windows/frmPrdPODC/frmPrdPODC.h"
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/engine/MdDocPagamento.h"
#include "parties/windows/frmClientiAS.h"
#include "parties/windows/frmClientiSA.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

void frmPrdPO::Command2_Click() {
  if (!Command2->isEnabled() || !SuRiga(Testa())) return;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    db::Recordset* h = Testa();
    const QString kind = Tag.startsWith(QLatin1String("Ordini F")) || Tag.startsWith(QLatin1String("Rich.")) ? QStringLiteral("F")
                                                                                                            : QStringLiteral("C");
    const bool righe = Righe() && Righe()->RecordCount() > 0;
    if (codice() == 6 && righe && h->Value(QStringLiteral("CODICE_CF")).toDouble() > 0 &&
        MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kProgramTitle) != vbYes)
      return 0;
    datMov->CommitBound();
    // The picker writes the chosen party into this window's header (by the caller code).
    SeekCF(kind, QString::number(codice()));
    if (h->Value(QStringLiteral("CODICE_CF")).toDouble() > 0) {
      PausaRete(3, 0);
      bool on = true;
      OnOff(on);
    }
    datMov->RefreshBound();
    NomiCol();
    Nominativi();
    return 0;
  });
  activateWindow();
}

void frmPrdPO::ElabSedeDoc(const QString& which, TextBox* box) {
  if (!SuRiga(Testa())) return;
  FinestraSede(which, box);
  // The party's name there: the card's state follows it.
  if (which.isEmpty() && SuRiga(Testa()) && !vuoto(Testa()->Value(QStringLiteral("NOMIN_CF")))) {
    bool on = true;
    OnOff(on);
    box->ShowValue(TestoNominativo(ContestoDaGlobali(), *Testa(), LarghezzaNome(), which, QString::number(codice())));
  }
}

void frmPrdPO::ElabDestCF(const QString& kind) {
  const QString d = QString::number(codice()).left(1);
  SecondaSedeDa(kind, d + d + d);
}

void frmPrdPO::ElabAltreSedi() {
  if (!SuRiga(Testa())) return;
  AltraSedeDi(codice() == 7 || codice() == 4000 ? QStringLiteral("F") : QStringLiteral("C"));
}

void frmPrdPO::AltraDestinazione(bool editable) {
  QString panel = QStringLiteral("3");
  VisClientiSA(new frmClientiSA, codice(), panel, datMov, datMovv, editable);
}

void frmPrdPO::DatiTrasporto(bool editable) { VisPrdPODT(new frmPrdPODT, Kind, datMov, editable); }

void frmPrdPO::DatiContabili(bool editable) {
  const long righe = Righe() ? long(Righe()->RecordCount()) : 0;
  VisPrdPODC(new frmPrdPODC, this, Kind, datMov->Recordset(), righe, editable);
  // Still editable once the window is gone: the document is computed again.
  if (editable) check2->setChecked(true);
}

void frmPrdPO::Scadenzari(bool editable) {
  const long righe = Righe() ? long(Righe()->RecordCount()) : 0;
  VisPrdPODP(new frmPrdPODP, this, Kind, datMov->Recordset(), righe, editable);
  // A change of the pricing mode relabels the price columns.
  if (check2->isChecked()) NomiCol();
}

void frmPrdPO::CampiPersonalizzati(bool editable) { VisPrdPOAL(new frmPrdPOAL, 1, datMov, editable); }

void frmPrdPO::ApriSatellite(Tool* t, bool editable, bool) {
  const QString n = t->Name();
  if (n == QLatin1String("Cli.") || n == QLatin1String("For.")) {
    if (editable) ElabDestCF(n == QLatin1String("Cli.") ? QStringLiteral("C") : QStringLiteral("F"));
  } else if (n == QLatin1String("Altre Sedi")) {
    if (editable) ElabAltreSedi();
  } else if (n == QLatin1String("Altra Destinazione")) {
    AltraDestinazione(editable);
  } else if (n == QLatin1String("Dati Trasp.")) {
    DatiTrasporto(editable);
  } else if (n == QLatin1String("Dati Cont.")) {
    DatiContabili(editable);
  } else if (n == QLatin1String("Scadenz.")) {
    Scadenzari(editable);
  } else if (n == QLatin1String("Altro")) {
    CampiPersonalizzati(editable);
  } else if (n == QLatin1String("Allegati")) {
    // From the list, under the lock just taken; a fulfilled document only shows them.
    Allegati(editable && Testa() && Testa()->Value(QStringLiteral("RUNDOC")).toDouble() == 0);
  }
}
