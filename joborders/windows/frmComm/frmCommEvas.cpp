// "Evasione" of the job-order window: the entry checks, the fulfilment dialog set up
// for a job order or a production quote with the company's field-note boxes, then
// the fulfilment (joborders/engine/MdEvasComm.h) in one transaction; every question
// is asked with no transaction open and the run made again with the answer; what it
// says is shown after its end.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "joborders/engine/MdEvasComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/engine/MdCausali.h"
#include "warehouse/windows/EsitoEvasione.h"
#include "warehouse/windows/frmEvas.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}  // namespace

QVector<CasellaEvas> frmComm::ElabConfEvas(frmEvas* d) {
  const QVector<CasellaEvas> caselle = ::ElabConfEvas(FileConfEvas(ContestoDaGlobali()));
  if (caselle.isEmpty()) return caselle;
  for (int k = 0; k < d->Chk.size() && k < caselle.size(); ++k) {
    d->Chk[k]->setText(caselle[k].didascalia);
    d->Chk[k]->setProperty("Tag", caselle[k].colonna);
  }
  if (Tool* t = d->ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("NoteCampo"))) t->SetEnabled(true);
  return caselle;
}

void frmComm::EvasComm() {
  RichiestaEvasComm in;
  in.preventivo = Preventivi();
  in.numeroDoc = SSTab1->Tab() == 1 ? schedaNumero_ : long(NumeroDocCorrente());
  in.anno = TBCom.right(2);
  in.chiamante = Tag;
  in.chiusi = QStringList{ElabLingArtTesto(10, 2), ElabLingArtTesto(10, 3)};
  in.testoAperto = ElabLingArtTesto(12, 0);
  in.tipoAllegati = TBDocc;
  std::shared_ptr<db::Connection> cn = ConnessioneScheda();
  double qtaProd = 0;
  int controllo = 0;
  {
    ErrSection s(QStringLiteral("Sect. EvasComm()"));
    if (s.run([&] {
          controllo = in.numeroDoc > 0 ? ControlloEvasComm(*cn, ContestoDaGlobali(), in, qtaProd) : 5;
          return 0;
        }) != 0)
      return;
  }
  if (controllo == 5 || controllo == 89 || controllo == 664) {
    MsgBox(DizionMsg(controllo), vbInformation, kMorvo);
    return;
  }
  if (controllo == 208 && MsgBox(DizionMsg(208) + QLatin1Char('\n') + DizionMsg(126), vbYesNo | vbQuestion, kMorvo) != vbYes) return;

  const QString codice = in.preventivo ? QStringLiteral("3001") : QStringLiteral("3000");
  QPointer<frmEvas> d = new frmEvas(this);
  bool confermato = false;
  QVector<CasellaEvas> caselle;
  ErrSection s(QStringLiteral("Sect. EvasComm()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const CondizioneSql cause = ElencoCausali(QStringLiteral("*"), QStringLiteral("S"));
    QString path = Catalogo::Varie().percorso(), sql = cause.sql;
    std::shared_ptr<db::Connection> cc;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(d, d->DatCaus, path, sql, cc, rs, cause.params) != 0 || !d) return -1;
    d->DatCaus->SetRecordset(rs);
    d->DBCombo1->Riempi();
    d->setWindowTitle(DizionMsg(1278));
    QRadioButton* opts[] = {d->Opt1, d->Opt2, d->Opt3, d->Opt4, d->Opt5, d->Opt6, d->Opt7, d->Opt8};
    if (!in.preventivo) {
      d->Label1->setText(QStringLiteral("Evasione Commessa?"));
      for (int i = 0; i < 8; ++i) {
        const DestinazioneComm t = DestinazioneEvasComm(false, i + 1, QString(), AnnoSfx);
        opts[i]->setText(t.didascalia);
        opts[i]->setEnabled(t.disponibile);
      }
      d->Opt6->setToolTip(QStringLiteral("(Non evade Mov.to + Non movimenta Mag.)"));
      d->Check2->setEnabled(true);
      d->Check2->setText(QStringLiteral("Trasferisci Note"));
      d->Check2->setToolTip(QStringLiteral("Il documento generato conterrà le note ..."));
      d->Check4->setText(QStringLiteral("........... Righe"));
      d->Check4->setToolTip(QString());
      d->Check7->setText(QStringLiteral("Corrispettivo"));
      d->Check7->setEnabled(true);
      d->Combo1->setProperty("Tag", QStringLiteral("FATTURE"));
      d->Label6->setProperty("Tag", QStringLiteral("tbMovvFV"));
      d->CheckLog->setEnabled(true);
    } else {
      d->Label1->setText(QStringLiteral("Evasione Preventivo?"));
      for (int i = 0; i < 4; ++i) {
        const DestinazioneComm t = DestinazioneEvasComm(true, i + 1, QString(), AnnoSfx);
        opts[i]->setText(t.didascalia);
        opts[i]->setEnabled(t.disponibile);
      }
      d->Check4->setChecked(false);
      d->Check4->setEnabled(false);
      d->Check7->setText(QStringLiteral("Copia documenti allegati"));
      d->Check7->setChecked(true);
      d->Check7->setEnabled(true);
    }
    d->vrf() = codice;
    d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
    d->MaskEdBox1->SetText(QString::number(qtaProd));
    caselle = ElabConfEvas(d);
    ShowModal(d);
    confermato = d && d->Confermato(codice);
    if (!confermato) return 0;
    in.opzione = d->Opzione();
    in.serie = d->Libro();
    if (d->Combo1->isEnabled() && !d->Combo1->currentText().trimmed().isEmpty()) in.annoDestinazione = d->Combo1->currentText().trimmed().right(2);
    in.data = d->Data();
    in.dataReg = d->MaskEdBox2->isEnabled() ? frmEvas::Digitato(d->MaskEdBox2) : QString();
    in.numeroEsistente = frmEvas::Digitato(d->MaskEdBox19).toLong();
    in.bisEsistente = frmEvas::Digitato(d->MaskEdBox18);
    in.ultimo = d->Check1->isChecked() && d->Check3->isChecked();
    in.esistente = d->Check1->isChecked() && !in.ultimo && in.numeroEsistente > 0;
    if (d->DBCombo1->isEnabled() && d->DBCombo1->Scelto()) in.causa = d->DBCombo1->Codice(QStringLiteral("CODICE_CAUS"));
    in.note = !in.preventivo && d->Check2->isChecked();
    in.righe = !in.preventivo && d->Check4->isChecked();
    in.noteEvasione = d->Check6->isChecked();
    in.allegati = in.preventivo && d->Check7->isEnabled() && d->Check7->isChecked();
    in.corrispettivo = !in.preventivo && d->Check7->isChecked();
    in.log = d->CheckLog->isEnabled() && d->CheckLog->isChecked();
    Tool* nc = d->ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("NoteCampo"));
    in.noteCampo = nc && nc->Enabled() && nc->Checked();
    in.caselle = caselle;
    for (CheckBox* c : d->Chk) in.spuntate << c->isChecked();
    in.posta = frmEvas::PostaFattura;
    return 0;
  });
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!confermato) return;
  // a row being typed and a header being edited (its boxes too) are saved first
  if (lock_) DatMovCtl->CommitBound();
  if (!PrimaDellEvasione()) return;
  in.nazione = NazBase;
  {
    // a box naming no column of the job order, and a customer to add: before the run
    ErrSection q(QStringLiteral("Sect. Create document ..."));
    bool fermo = false;
    if (q.run([&] {
          if (const QString senza = CasellaSenzaColonna(*cn, ContestoDaGlobali(), in); !senza.isEmpty()) {
            MsgBox(DizionMsg(9553) + QLatin1Char('\n') + senza, vbInformation, kMorvo);
            fermo = true;
            return 0;
          }
          if (ChiedeClienteComm(*cn, ContestoDaGlobali(), in)) in.creaCliente = MsgBox(DizionMsg(70), vbYesNo | vbQuestion, kMorvo) == vbYes;
          return 0;
        }) != 0 ||
        fermo)
      return;
  }
  EsitoEvasComm out;
  if (EseguiEvasione(in, out, [&](auto& i, auto& o) { return ::EvasComm(*cn, ContestoDaGlobali(), i, o); }) != 0) return;
  // the window shows the job order as the run left it
  DopoLEvasione();
}
