// "Evasione" of the warehouse-document window: the fulfilment dialog set up for the
// family of the document's cause (a movement of another cause goes straight to its
// counter-movement), then the fulfilment (warehouse/engine/MdEvasMov.h) in one
// transaction; its questions are asked with no transaction open and the run made
// again with the answer; what it says is shown after its end.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/engine/MdCausali.h"
#include "warehouse/engine/MdEvasMov.h"
#include "warehouse/windows/EsitoEvasione.h"
#include "warehouse/windows/frmEvas.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

void frmPrdMov::EvasMov() {
  db::Recordset* h = Testa();
  if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  RichiestaEvasMov in;
  in.modo = Kind == 2 ? 0 : 1;
  in.kindSorgente = Kind;
  in.libroSorgente = Kind == 12 ? SpcBoll : QString();
  in.numeroDoc = NumeroDocCorrente();
  in.chiamante = Tag;
  // a row being typed and a header being edited are saved first
  if (!PrimaDellEvasione()) return;
  std::shared_ptr<db::Connection> cn = ConnessioneEvasione();
  int famiglia = 0;
  {
    EsitoEvasMov pre;
    ErrSection q(QStringLiteral("Sect. Starting ..."));
    int r = 0;
    if (q.run([&] {
          r = PreparaEvasMov(*cn, ditta, in, famiglia, pre);
          return 0;
        }) != 0)
      return;
    if (r != 0) {
      MostraEsito(pre);
      return;
    }
  }
  bool confermato = famiglia == 0;
  if (famiglia != 0) {
    QPointer<frmEvas> d = new frmEvas(this);
    const QString codiceTesto = QString::number(famiglia);
    ErrSection s(QStringLiteral("Sect. Starting ..."));
    s.run([&] {
      // the causes of the target's side: loads for a supplier order, else sales
      const CondizioneSql cause = ElencoCausali(QStringLiteral("*"), famiglia == 36 ? QStringLiteral("C") : QStringLiteral("S"));
      QString path = Catalogo::Varie().percorso(), sql = cause.sql;
      std::shared_ptr<db::Connection> cv;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(d, d->DatCaus, path, sql, cv, rs, cause.params) != 0 || !d) return -1;
      d->DatCaus->SetRecordset(rs);
      d->DBCombo1->Riempi();
      d->setWindowTitle(DizionMsg(1278));
      d->Label1->setText(famiglia == 100 ? QStringLiteral("Evasione DDT Carico?") : QStringLiteral("Evasione Documento?"));
      QRadioButton* opts[] = {d->Opt1, d->Opt2, d->Opt3, d->Opt4, d->Opt5, d->Opt6, d->Opt7, d->Opt8};
      for (int i = 0; i < 8; ++i) {
        const DestinazioneEvasMov t = DestinazioneEvasMovDi(famiglia, i + 1, ditta);
        if (t.codice == -1) {
          if (i < 4) opts[i]->setEnabled(false);
          continue;
        }
        opts[i]->setText(t.didascalia);
        opts[i]->setEnabled(t.disponibile);
      }
      if (famiglia == 100) {
        // a customer's document is never invoiced as a purchase (the run refuses it with 206)
        if (h->Value(QStringLiteral("CLFR_CAUS")).toString().trimmed().toUpper() == QLatin1String("C")) d->Opt1->setEnabled(false);
        d->Opt2->setToolTip(QStringLiteral("(Non evade Mov.to + ins. importi a zero, senza anagrafica cliente)"));
        d->Opt3->setToolTip(QStringLiteral("(Non evade Mov.to + ins. importi a zero, senza anagrafica cliente)"));
        d->Opt4->setToolTip(QStringLiteral("(Non evade Mov.to + Non movimenta Mag.)"));
        // a job order only where the company keeps them; the dialog then lists their years
        const bool commesse = EsisteTabella(*Catalogo::Commesse().connessione(), QStringLiteral("tbCom") + ditta.AnnoSfx);
        d->Opt3->setEnabled(commesse);
        if (commesse) {
          d->Combo1->setProperty("Tag", QStringLiteral("COMMESSE"));
          d->Label6->setProperty("Tag", QStringLiteral("tbComm"));
        }
      } else {
        d->Opt4->setEnabled(false);
      }
      d->MaskEdBox1->setEnabled(false);
      d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
      d->vrf() = codiceTesto;
      // registered while it is open: the job-order picker writes into it
      const bool registrato = !CollForm.Contains(QStringLiteral("Cento"));
      if (registrato) CollForm.Add(d, QStringLiteral("Cento"));
      ShowModal(d);
      if (registrato && CollForm.Contains(QStringLiteral("Cento"))) CollForm.Remove(QStringLiteral("Cento"));
      confermato = d && d->Confermato(codiceTesto);
      if (!confermato) return 0;
      d->Risposte(in);
      if (in.opzione == 3 && famiglia == 100 && d->Combo1->currentIndex() >= 0) in.annoCommessa = d->Combo1->currentText().right(2);
      in.note = d->Check6->isChecked();
      in.log = d->CheckLog->isChecked();
      in.posta = frmEvas::PostaFattura;
      in.totaliCommessa = frmEvas::TotaliCommessa;
      return 0;
    });
    if (d) {
      d->Unload();
      delete d.data();
    }
  } else {
    in.data = Format(DataLav, QStringLiteral("0#-##-##")).remove(QLatin1Char('-'));
  }
  if (!confermato) return;
  EsitoEvasMov out;
  if (EseguiEvasione(in, out, [&](auto& i, auto& o) { return ::EvasMov(*cn, ditta, i, o); }) != 0) return;
  DopoLEvasione();
}

void frmPrdMov::EvasContoLav() {
  db::Recordset* h = Testa();
  if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  RichiestaContoLav in;
  in.kindSorgente = Kind;
  in.libroSorgente = Kind == 12 ? SpcBoll : QString();
  in.numeroDoc = NumeroDocCorrente();
  std::shared_ptr<db::Connection> cn = ConnessioneEvasione();
  int m = 0;
  {
    ErrSection q(QStringLiteral("Sect. EvasContoLav()"));
    if (q.run([&] {
          m = PreparaContoLav(*cn, ditta, in);
          return 0;
        }) != 0)
      return;
  }
  if (m != 0) {
    MsgBox(DizionMsg(m), vbInformation, kProgramTitle);
    return;
  }
  QPointer<frmEvas> d = new frmEvas(this);
  bool confermato = false;
  {
    Tool* t = tool("ActiveBarPrc", "Conto Lav.");
    d->setWindowTitle(t ? t->Caption() : QStringLiteral("Conto Lav."));
    d->Label1->setText(QStringLiteral("Evasione Documento?"));
    d->Opt1->setText(QStringLiteral("Carico da Produzione"));
    d->Opt1->setEnabled(Kind == 8);
    d->Opt2->setText(QStringLiteral("Ordine Fornitore"));
    d->Opt2->setEnabled(Kind != 8);
    for (QRadioButton* o : {d->Opt3, d->Opt4, d->Opt5, d->Opt6, d->Opt7, d->Opt8}) o->setEnabled(false);
    // no option of the dialog but the choice and the date counts here
    for (morvo::CheckBox* c : d->findChildren<morvo::CheckBox*>())
      if (c->objectName().startsWith(QLatin1String("Check"))) c->setEnabled(false);
    d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
    d->vrf() = QStringLiteral("4025");
    ShowModal(d);
    confermato = d && d->Confermato(QStringLiteral("4025"));
    if (confermato) {
      in.opzione = d->Opt1->isChecked() && d->Opt1->isEnabled() ? 1 : d->Opt2->isChecked() && d->Opt2->isEnabled() ? 2 : 0;
      in.data = d->Data();
    }
  }
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!confermato) return;
  const auto manca = [&] {
    // the captions of the window's party and reference labels name what is missing
    auto* sede = findChild<QLabel*>(QStringLiteral("Label2"));
    MsgBox(DizionMsg(99) + QStringLiteral("\n\n[") + (sede ? sede->text() : QString()) + QStringLiteral(", ") + Label6->text() +
               QLatin1Char(']'),
           vbInformation, kProgramTitle);
  };
  if (in.opzione == 1) {
    if (h->Value(QStringLiteral("FATTFORN")).toString().trimmed().isEmpty() || h->Value(QStringLiteral("CODICE_CF")).toDouble() == 0) {
      manca();
      return;
    }
    if (MsgBox(DizionMsg(721), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  }
  EsitoContoLav out;
  int esito = -1;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    esito = ::EvasContoLav(*cn, ditta, in, out);
  }
  if (esito != 0) {
    // the missing party or reference is named by the window's own captions
    if (out.rifiuto == 99 && !out.errore.presente()) manca();
    else MostraEsito(out);
    return;
  }
  MsgBox(DizionMsg(43), vbInformation, kProgramTitle);
}
