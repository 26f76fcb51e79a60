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

const QString kMorvo = QStringLiteral("Morvo");
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
bool suRiga(const db::Recordset* rs) { return rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

}  // namespace

void frmPrdPO::Nominativi() {
  ErrSection s(QStringLiteral("Sect. VisNominativo()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!suRiga(h)) return 0;
    TextNom->ShowValue(TestoNominativo(*h, 37, QString(), QString::number(codice())));
    TextNom1->ShowValue(TestoNominativo(*h, 37, QStringLiteral("1"), QString::number(codice())));
    return 0;
  });
}

void frmPrdPO::Command2_Click() {
  if (!Command2->isEnabled() || !suRiga(Testa())) return;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    db::Recordset* h = Testa();
    const QString kind = Tag.startsWith(QLatin1String("Ordini F")) || Tag.startsWith(QLatin1String("Rich.")) ? QStringLiteral("F")
                                                                                                            : QStringLiteral("C");
    const bool righe = Righe() && Righe()->RecordCount() > 0;
    if (codice() == 6 && righe && h->Value(QStringLiteral("CODICE_CF")).toDouble() > 0 &&
        MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes)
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
  if (!suRiga(Testa())) return;
  ErrSection s(QStringLiteral("Sect. ElabSedeDoc()"));
  s.run([&] {
    bool editable = !CheckEvs->isChecked() && SSTab1->tabText(1) != testoSchedaDC() && SchedaAperta() && lock_;
    datMov->CommitBound();
    QString w = which;
    VisClientiSA(new frmClientiSA, codice(), w, datMov, datMovv, editable);
    if (which.isEmpty() && !vuoto(Testa()->Value(QStringLiteral("NOMIN_CF")))) {
      bool on = true;
      OnOff(on);
    }
    box->ShowValue(TestoNominativo(*Testa(), 37, which, QString::number(codice())));
    return 0;
  });
}

void frmPrdPO::ElabDestCF(const QString& kind) {
  ErrSection s(QStringLiteral("Sect. ElabDestCF()"));
  s.run([&] {
    const QString d = QString::number(codice()).left(1);
    datMov->CommitBound();
    SeekCF(kind, d + d + d);
    TextNom1->ShowValue(TestoNominativo(*Testa(), 37, QStringLiteral("1"), QString::number(codice())));
    return 0;
  });
}

void frmPrdPO::ElabAltreSedi() {
  ErrSection s(QStringLiteral("Sect. ElabAltreSedi()"));
  s.run([&] {
    db::Recordset* h = Testa();
    QString kind = codice() == 7 || codice() == 4000 ? QStringLiteral("F") : QStringLiteral("C");
    datMov->CommitBound();
    auto* w = new frmClientiAS;
    SeekSEDI(w, kind, long(h->Value(QStringLiteral("CODICE_CF")).toLongLong()), true, h);
    TextNom1->ShowValue(TestoNominativo(*h, 37, QStringLiteral("1"), QString::number(codice())));
    return 0;
  });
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

bool frmPrdPO::SalvaTestataScadenze() {
  const std::shared_ptr<db::Recordset> rs = datMov->Recordset();
  if (scadenze_.vuoto() || !rs || !suRiga(rs.get())) return true;
  QVector<int> messaggi;
  Errore e;
  int r = 0;
  const auto cn = rs->Pin();
  {
    // The open items first: a lock another workstation holds on the old ones refuses
    // the save before the header is touched, and the header keeps its pending edit.
    db::Transaction tx(*cn);
    try {
      r = scadenze_.Scrivi(*cn, ContestoDaGlobali(), messaggi, e);
      if (r == 0 && rs->EditMode() != db::adEditNone) rs->Update();
      if (r == 0) tx.commit();
    } catch (const MorvoError& x) {
      e = Errore{x, QStringLiteral("Sect. SalvaTestata()")};
      r = -1;
    }
  }
  rs->Unpin();
  if (r != 0) {
    VisErrore(e);
    return false;
  }
  scadenze_.svuota();
  for (int m : messaggi) MsgBox(DizionMsg(m), vbInformation, kMorvo);
  return true;
}

void frmPrdPO::ActiveBar21_ToolClick(Tool* t) {
  db::Recordset* rs = Testa();
  if (occupata_ || !suRiga(rs) || datMov->Tag().trimmed() == QLatin1String("0")) return;
  if (!StrumentoDisponibile(QStringLiteral("ActiveBar21"), t->Name())) return;
  t->SetEnabled(false);
  const bool elenco = !SchedaAperta();
  CondizioneSql salvata;
  QVariant bookmark;
  bool bloccato = false;
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    if (elenco) {
      // From the list the document is held for the time of the satellite.
      bookmark = rs->Bookmark();
      if (BlockRdAdoTB(lockConn_, datMov, salvata, SchedaPO(Kind, rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong()), lock_,
                       QVariant()) != 0)
        return -1;
      bloccato = true;
    }
    const bool editable = !CheckEvs->isChecked() && SSTab1->tabText(1) != testoSchedaDC() && (elenco || lock_);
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
    return 0;
  });
  // The lock the list took goes, whatever happened; the list comes back on its row.
  // What a satellite changed is written first, with the open items it left.
  if (elenco && (bloccato || lock_)) {
    if (!SalvaTestataScadenze()) {
      if (db::Recordset* h = Testa(); h && h->EditMode() != db::adEditNone) h->CancelUpdate();
      scadenze_.svuota();
    }
    QString key;
    SBlockRdAdoTB(lockConn_, datMov, salvata, lock_, key, bookmark);
  }
  const bool acceso = t->Id() == 1 || t->Id() == 2 || t->Id() == 5 ? Modifica() : true;
  t->SetEnabled(acceso && StrumentoDisponibile(QStringLiteral("ActiveBar21"), t->Name()));
  activateWindow();
  setFocus();
}
