// The totals of the quote and order window, its fulfilled mark and its delivery date.
// Each question comes before the work it decides, and the work is one transaction:
// the re-opening of a fulfilled document's rows, the delivery date carried to its rows
// and stock detail.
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
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

void frmPrdPO::CalcolaDoc() {
  db::Recordset* h = Testa();
  if (!SuRiga(h)) return;
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. CalcolaDoc()"));
  s.run([&] {
    // The totals are written with the header: the open items a satellite left go first.
    if (!PrimaDelCalcolo()) return 0;
    Denaro acquisto, imponibile, iva;
    Errore e;
    if (CalcolaDocPO(*Catalogo::Moviment().connessione(), ContestoDaGlobali(), Kind, *h, acquisto, imponibile, iva, e) != 0) {
      VisErrore(e);
      return 0;
    }
    if (SchedaAperta()) MostraTotali(acquisto, imponibile, iva);
    check2->setChecked(false);
    return 0;
  });
}

void frmPrdPO::CheckEvs_Click() {
  db::Recordset* h = Testa();
  if (!SchedaAperta() || !SuRiga(h)) return;
  ErrSection s(QStringLiteral("Sect. CheckEvs_Click()"));
  s.run([&] {
    const bool righe = Righe() && Righe()->RecordCount() > 0;
    const bool spuntato = CheckEvs->isChecked();
    const int msg = codice() != 5 && codice() != 4000 && !spuntato && righe ? 86 : 3;
    if (!VrfCheckBox(CheckEvs, QStringLiteral("RUNDOC"), msg, *h)) return 0;
    CheckEvs->SetDataChanged(true);
    datMov->CommitBound();
    if (!CheckEvs->isChecked() && righe) {
      if (codice() == 6 || codice() == 7) {
        bool no = CnfFrzMovOrd && MsgBox(DizionMsg(1537), vbYesNo | vbExclamation | vbDefaultButton2, kProgramTitle) != vbYes;
        if (!no) no = MsgBox(DizionMsg(625), vbYesNo | vbExclamation | vbDefaultButton2, kProgramTitle) != vbYes;
        if (no) {
          h->SetValue(QStringLiteral("RUNDOC"), 1);
          datMov->RefreshBound();
          return 0;
        }
      }
      PointerGuard hourglass(PointerGuard::Hourglass);
      if (!SalvaRigaCorrente()) return 0;
      try {
        RiapriDocumentoPO(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, *h);
      } catch (const MorvoError&) {
        // Nothing was re-opened: the document stays fulfilled.
        h->SetValue(QStringLiteral("RUNDOC"), 1);
        datMov->RefreshBound();
        throw;
      }
      ApriRighe();
      check2->setChecked(true);
      if (h->Value(QStringLiteral("RUNDOC")).toInt() != 0) bookmark_ = QVariant();
    }
    return 0;
  });
  bool on = !CheckEvs->isChecked();
  OnOff(on);
  if (codice() == 4000 && on) h->SetValue(QStringLiteral("TIPO_CAUS"), QStringLiteral("P"));
}

bool frmPrdPO::MaskEdBox18_Validate() {
  if (!MaskEdBox18->DataChanged()) return true;
  if (!VrfData(*MaskEdBox18, false, 1, 0)) return false;
  db::Recordset* h = Testa();
  if (!SuRiga(h)) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox18_Validate()"));
  s.run([&] {
    datMov->CommitBound();
    const bool righe = Righe() && Righe()->RecordCount() > 0;
    if (!righe || codice() == 5) return 0;
    const QString data = h->Value(QStringLiteral("DATACONS")).toString().remove(QLatin1Char('-')).trimmed();
    // The questions first; then the rows and the stock detail together.
    bool aRighe = MsgBox(DizionMsg(71), vbYesNo | vbQuestion, kProgramTitle) == vbYes;
    if (aRighe && DateConsegnaDiverse(*Catalogo::Moviment().connessione(), ContestoDaGlobali(), Kind, NumeroDocCorrente()))
      aRighe = MsgBox(DizionMsg(72), vbYesNo | vbQuestion, kProgramTitle) == vbYes;
    // not carried to the rows: neither the rows nor the stock detail move
    if (!aRighe) return 0;
    if (!SalvaRigaCorrente()) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    RidataConsegnaPO(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, *h, data, aRighe);
    if (aRighe) {
      const qlonglong sqz = Righe() && !Righe()->Eof() && !Righe()->Bof() ? Righe()->Value(QStringLiteral("SQZ")).toLongLong() : 0;
      ApriRighe();
      if (sqz && Righe()) Righe()->FindKey(QStringLiteral("SQZ"), sqz);
    }
    return 0;
  });
  return true;
}

bool frmPrdPO::MaskEdBox1_Validate() {
  if (!MaskEdBox1->DataChanged()) return true;
  return VrfData(*MaskEdBox1, false, 1, 0);
}
