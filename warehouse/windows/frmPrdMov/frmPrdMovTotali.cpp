// The totals of the warehouse-document window and its fulfilled mark.
#include "core/engine/Catalogo.h"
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
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
bool suRiga(const db::Recordset* rs) { return rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

double valore(const MaskEdBox* b) {
  double v = 0;
  return ReadNumber(b->text(), v) ? v : 0;
}

}  // namespace

void frmPrdMov::CalcolaDoc() {
  db::Recordset* h = Testa();
  if (!suRiga(h)) return;
  const ContestoDitta ditta = ContestoDaGlobali();
  if (RifiutoContabile(ditta, Kind)) {
    MsgBox(DizionMsg(9100), vbInformation, kMorvo);
    return;
  }
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. CalcolaDoc()"));
  s.run([&] {
    if (!SalvaRigaCorrente()) return 0;
    datMov->CommitBound();
    if (!SalvaTestataScadenze()) return 0;
    // The totals cover every line, also those the row search hides.
    if (righeFiltrate_) {
      ApriRighe();
      righeFiltrate_ = false;
    }
    double costo = 0, imponibile = 0, iva = 0;
    QVector<int> risposte, messaggi;
    for (;;) {
      Errore e;
      int domanda = 0;
      if (CalcolaDocMov(*CnMov, ditta, Kind, SpcBoll, *h, costo, imponibile, iva, risposte, domanda, messaggi, e) == 0) break;
      // The schedule's question, once its transaction has ended; then the run again.
      if (domanda != 0) {
        risposte.append(MsgBox(DizionMsg(domanda), vbYesNo | vbQuestion, kMorvo));
        continue;
      }
      VisErrore(e);
      return 0;
    }
    for (int m : messaggi) MsgBox(DizionMsg(m), vbInformation, kMorvo);
    if (SchedaAperta()) MostraTotali(costo, imponibile, iva);
    check2->setChecked(false);
    return 0;
  });
}

void frmPrdMov::MostraTotali(double costo, double imponibile, double iva) {
  db::Recordset* h = Testa();
  const int dec = h && h->HasField(QStringLiteral("NUMDEC")) && !h->Value(QStringLiteral("NUMDEC")).isNull()
                      ? h->Value(QStringLiteral("NUMDEC")).toInt()
                      : NumDec;
  MostraTotali(TotaliTestata{costo, imponibile, iva, TotaleDocumentoMov(imponibile, iva, dec), true});
}

void frmPrdMov::MostraTotali(const TotaliTestata& t) {
  const QString f = QStringLiteral("#,##0.00");
  MaskEdBox5->setText(Format(t.costo, f));
  MaskEdBox6->setText(Format(t.imponibile, f));
  MaskEdBox101->setText(Format(t.iva, f));
  MaskEdBox100->setText(Format(t.totale, f));
}

TotaliTestata frmPrdMov::TotaliMostrati() const {
  return TotaliTestata{valore(MaskEdBox5), valore(MaskEdBox6), valore(MaskEdBox101), valore(MaskEdBox100), false};
}

void frmPrdMov::CheckEvs_Click() {
  db::Recordset* h = Testa();
  if (!SchedaAperta() || !suRiga(h)) return;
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
