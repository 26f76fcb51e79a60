// The card of the job-order window: entering and leaving it, edit mode with the
// record lock, the done box, the delivery date, the customer and its addresses, the
// rows grid's price captions and the stoplight.
#include <QComboBox>
#include <QPointer>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdDocHelp.h"
#include "joborders/engine/MdTotComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmCommVR.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// The party's name and address lines of the header (columns with `sfx`), each line cut
// to `width` characters.
QString nominativo(const db::Recordset& rs, const QString& sfx, int width) {
  const auto v = [&](const char* c) { return rs.Value(QLatin1String(c) + sfx).toString().trimmed(); };
  QStringList lines;
  for (const QString& l : {v("NOMIN_CF"), v("INDIRIZ_CF"),
                           (v("CAP_CF") + QLatin1Char(' ') + v("LOCALIT_CF") +
                            (v("PROVINC_CF").isEmpty() ? QString() : QStringLiteral(" (") + v("PROVINC_CF") + QLatin1Char(')')))
                               .trimmed(),
                           v("PARTIVA_CF")})
    if (!l.isEmpty()) lines.append(l.left(width));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

bool frmComm::Editando() const { return SSTab1->Tab() == 1 && SSTab1->TabCaption(1) != TxtSchedaDC && property("editing").toBool(); }

CondizioneSql frmComm::SchedaDi(qlonglong key) const { return commesse::Record(TBCom, long(key)); }

CondizioneSql frmComm::RigheDi(qlonglong key) const { return commesse::RigheDi(TBComm, long(key), vista_, ordine_, StileData); }

void frmComm::PrimaDelleRighe(qlonglong key) {
  // Every row of the document, in the order chosen.
  schedaNumero_ = long(key);
  for (QRadioButton* o : {OptArticoli, OptLavorazioni, OptTutte}) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  vista_.clear();
  ordine_ = OptOrd2->isChecked() ? 1 : OptOrd3->isChecked() ? 2 : 0;
  OrdComm = ordine_;
}

void frmComm::SchedaMostrata(bool nuovo) {
  (void)nuovo;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    Semaforo->show();
    // The customer's boxes as the job order shows them.
    NominativoBoxes();
    if (!Preventivi()) {
      const LuceDocumento luce = SemaforoDocumento(*CnComm, ContestoDaGlobali(), QString(), TBComm, schedaNumero_);
      MostraSemaforo(Semaforo, luce.immagine, luce.suggerimento);
    }
    ElabLeftCol(GridMovv, 0, 1, 2, 3);
    // Rows changed where no card saw them (time recorded against the working rows):
    // the totals are computed again as the card is left.
    if (commesse::TotaliDaRicalcolare(*ConnessioneScheda(), Tabelle(), schedaNumero_)) SegnaRicalcolo(true);
    StrumentiRighe();
    return 0;
  });
}

void frmComm::SchedaChiusa() {
  Semaforo->hide();
  setProperty("editing", false);
  schedaNumero_ = 0;
}

void frmComm::OnOff(bool& enable) {
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const auto& rs = DatMovCtl->Recordset();
    if (!rs || rs->RecordCount() == 0) return 0;
    const bool done = rs->Value(QStringLiteral("RUNDOC")).toInt() != 0;
    const bool requested = enable;
    if (done) enable = false;
    if (CnfNnTerm > 1 && requested && !lock_) {
      // Refused: the list statement the card came from stays the one to go back to.
      // Taken: the header and the rows another workstation saved while this card showed
      // them come with the lock, the cursor on the row it stood on.
      db::Recordset* righe = RigaCorrente();
      const qlonglong sqz = righe ? righe->Value(QStringLiteral("SQZ")).toLongLong() : 0;
      if (!BloccaPerModifica()) {
        enable = false;
        return 0;
      }
      if (db::Recordset* r = Righe(); r && sqz > 0 && r->RecordCount() > 0) {
        r->MoveFirst();
        r->FindKey(QStringLiteral("SQZ"), sqz);
        if (r->Eof()) r->MoveLast();
      }
    }
    DidascaliaScheda(enable || done, false);
    const QString nome = DatMovCtl->Recordset()->Value(QStringLiteral("NOMIN_CF")).toString().trimmed();
    const bool noCliente = nome.isEmpty() && (RifCli.isEmpty() || RifCli == QLatin1String("0"));
    const bool on = enable && !noCliente;
    for (QWidget* w : campi_) {
      if (w == MaskEdBox1 || w == MaskEdBox4 || w == MaskEdBox7 || w == Text1 || w == Text2 || w == Command1)
        continue;
      w->setEnabled(on);
    }
    MaskEdBox12->setVisible(!Preventivi());
    Label12->setVisible(!Preventivi());
    // A done document keeps its done box: its click takes the record lock first.
    CheckEvs->setEnabled(on || done);
    Command2->setEnabled(enable || (requested && noCliente && !done));
    ActiveBar23->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Varie"))->SetEnabled(!noCliente);
    setProperty("editing", enable);
    StrumentiRighe();
    return 0;
  });
}

void frmComm::NominativoBoxes() {
  const auto& rs = DatMovCtl->Recordset();
  if (!rs || rs->RecordCount() == 0 || rs->Eof()) return;
  Text1->SetText(nominativo(*rs, QString(), 37));
  Text2->SetText(nominativo(*rs, QStringLiteral("1"), 37));
  LabelZona->setText(rs->Value(QStringLiteral("ZONA")).toString());
  LabelNazione->setText(rs->Value(QStringLiteral("NAZIONE")).toString());
  Combo1->setEditText(rs->Value(QStringLiteral("EVASO")).toString().trimmed());
}

void frmComm::NomiCol() {
  ErrSection s(QStringLiteral("Sect. NomiCol()"));
  s.run([&] {
    const auto& rs = DatMovCtl->Recordset();
    if (!rs || rs->RecordCount() == 0) return 0;
    const bool sconto = rs->Value(QStringLiteral("RICARSCON")).toInt() != 0;
    prezziAcquisto_ = sconto;
    QVector<GridColumn> cols = GridMovv->Columns();
    if (!NoPrezVen) {
      cols[6].Caption = DizionMsg(sconto ? 1114 : 1116);
      cols[7].Caption = DizionMsg(sconto ? 1115 : 1117);
      if (NoPrezAcq)
        for (int c : {6, 7, 11}) cols[c].Visible = sconto;
    }
    const bool secondi = !CnfNoSconti && (sconto || (rs->Value(QStringLiteral("CLFR_CAUS")).toString() == QLatin1String("F") &&
                                                     rs->Value(QStringLiteral("TIPO_CAUS")).toString() == QLatin1String("X")));
    cols[8].Visible = secondi;
    cols[9].Visible = secondi;
    if (secondi) cols[8].Caption = DizionMsg(1210);
    cols[10].Visible = CnfNoFatMlt == 1 || CnfNoFatMlt == 4 || CnfNoFatMlt == 6;
    GridMovv->SetColumns(cols);
    GridMovv->ReBind();
    return 0;
  });
}

void frmComm::CheckEvs_Click() {
  if (SSTab1->Tab() != 1 || !DatMovCtl->Recordset()) return;
  const bool ticked = CheckEvs->Value() == 1;
  const auto indietro = [&] {
    QSignalBlocker quiet(CheckEvs);
    CheckEvs->SetValue(ticked ? 0 : 1);
    CheckEvs->SetDataChanged(false);
  };
  // Several workstations browsing a done document: the flag changes only under the
  // record lock, refused (naming the holder) when another workstation has it.
  if (CnfNnTerm > 1 && !lock_) {
    bool on = true;
    OnOff(on);
    if (!lock_) {
      indietro();
      return;
    }
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    indietro();
    return;
  }
  const QString testo = ElabLingArtTesto(12, ticked ? 1 : 0);
  bool azzera = false;
  Errore err;
  int righe = 0;
  {
    Sezione count(QStringLiteral("Sect. CheckEvs_Click()"), err);
    count.run([&] {
      righe = commesse::ContaRighe(*CnComm, TBComm, schedaNumero_);
      return 0;
    });
  }
  if (!ticked && righe > 0)
    azzera = MsgBox(DizionMsg(3), vbYesNo | vbExclamation | vbDefaultButton2, kMorvo) == vbYes;
  db::Recordset& rs = *DatMovCtl->Recordset();
  {
    Sezione sect(QStringLiteral("Sect. CheckEvs_Click()"), err);
    sect.run([&] {
      // The card's pending edits first, then the flag with its rows, all or nothing.
      CheckEvs->SetDataChanged(false);
      DatMovCtl->CommitBound();
      if (rs.EditMode() != db::adEditNone) rs.Update();
      auto cn = lockConn_ && lockConn_->alive() ? lockConn_ : CnComm;
      commesse::CambiaEvaso(*cn, Tabelle(), schedaNumero_, ticked, testo, azzera);
      return 0;
    });
  }
  ErrSection s(QStringLiteral("Sect. CheckEvs_Click()"));
  s.run([&] {
    rs.Resync();
    DatMovCtl->RefreshBound();
    Combo1->setCurrentText(rs.Value(QStringLiteral("EVASO")).toString());
    if (azzera && !err.presente()) ElabVis(QStringLiteral("%"));
    return 0;
  });
  if (err.presente()) {
    VisErrore(err);
    return;
  }
  bool on = !ticked;
  OnOff(on);
}

bool frmComm::MaskEdBox92_Validate() {
  if (!Editando() || !DatMovCtl->Recordset()) return true;
  const QString now = MaskEdBox92->ClipText();
  if (now == vecchiaData_) return true;
  if (!VrfData(*MaskEdBox92, false, 0, 0)) {
    MaskEdBox92->setFocus();
    return false;
  }
  vecchiaData_ = MaskEdBox92->ClipText();
  const QString data = MaskEdBox92->EditedValue().toString();
  Errore err;
  int righe = 0;
  {
    Sezione count(QStringLiteral("Sect. MaskEdBox92_Validate()"), err);
    count.run([&] {
      righe = commesse::ContaRighe(*CnComm, TBComm, schedaNumero_);
      return 0;
    });
  }
  if (righe == 0 || MsgBox(DizionMsg(71), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    RegistraCampo(DatMovCtl, MaskEdBox92);
    return true;
  }
  MaskEdBox92->SetDataChanged(false);
  RiportaConsegna(data, false);
  return true;
}

bool frmComm::RiportaConsegna(const QString& data, bool soloConQuantita) {
  if (!DatMovCtl->Recordset()) return false;
  db::Recordset& rs = *DatMovCtl->Recordset();
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. MaskEdBox92_Validate()"), err);
    sect.run([&] {
      DatMovCtl->CommitBound();
      if (rs.EditMode() != db::adEditNone) rs.Update();
      auto cn = lockConn_ && lockConn_->alive() ? lockConn_ : CnComm;
      commesse::DataConsegnaRighe(*cn, Tabelle(), schedaNumero_, data, soloConQuantita);
      return 0;
    });
  }
  ErrSection s(QStringLiteral("Sect. MaskEdBox92_Validate()"));
  s.run([&] {
    rs.Resync();
    DatMovCtl->RefreshBound();
    ElabVis(QStringLiteral("%"));
    return 0;
  });
  if (err.presente()) {
    VisErrore(err);
    return false;
  }
  return true;
}

void frmComm::Command2_Click() {
  if (SSTab1->Tab() != 1 || !DatMovCtl->Recordset()) return;
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    DatMovCtl->CommitBound();
    SeekCF(QStringLiteral("C"), vrf);
    const auto& rs = DatMovCtl->Recordset();
    DatMovCtl->RefreshBound();
    if (rs->Value(QStringLiteral("CODICE_CF")).toLongLong() > 0) {
      bool on = true;
      OnOff(on);
    }
    NomiCol();
    NominativoBoxes();
    return 0;
  });
}

void frmComm::Command3_Click() {
  if (!Editando()) return;
  // Among the customer's other addresses, the customer's boxes shown again after it.
  AltraSedeDi(QStringLiteral("C"));
  NominativoBoxes();
}

void frmComm::ElabTextNom(const QString& kind) {
  if (SSTab1->Tab() != 1 || !DatMovCtl->Recordset()) return;
  // The address's window, editable as the card is.
  FinestraSede(kind, kind.isEmpty() ? Text1 : Text2);
  ErrSection s(QStringLiteral("Sect. ElabTextNom()"));
  s.run([&] {
    // A customer named on a card waiting for one opens it.
    if (kind.isEmpty() && !DatMovCtl->Recordset()->Value(QStringLiteral("NOMIN_CF")).toString().trimmed().isEmpty() && Editando()) {
      bool on = true;
      OnOff(on);
    }
    NominativoBoxes();
    return 0;
  });
}

void frmComm::Varie() {
  if (SSTab1->Tab() != 1 || !DatMovCtl->Recordset()) return;
  DatMovCtl->CommitBound();
  const bool done = DatMovCtl->Recordset()->Value(QStringLiteral("RUNDOC")).toInt() != 0;
  ElabCommVR(new frmCommVR(this), this, vrf, Editando() && !done);
  DatMovCtl->RefreshBound();
}
