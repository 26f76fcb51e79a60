// "Evasione" of the quote and order window: the fulfilment dialog set up for the
// window's kind, then the fulfilment (warehouse/engine/MdEvasDoc.h) in one
// transaction; its questions are asked with no transaction open and the run made
// again with the answer; what it says is shown after its end.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/engine/MdCausali.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/windows/EsitoEvasione.h"
#include "warehouse/windows/frmEvas.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
}  // namespace

void frmPrdPO::EvasDoc() {
  db::Recordset* h = Testa();
  if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  if (h->Value(QStringLiteral("RUNDOC")).toDouble() != 0) {
    MsgBox(DizionMsg(67), vbInformation, kProgramTitle);
    return;
  }
  const int sorgente = codice();
  const QString codiceTesto = QString::number(sorgente);
  QPointer<frmEvas> d = new frmEvas(this);
  RichiestaEvasDoc in;
  bool confermato = false;
  ErrSection s(QStringLiteral("Sect. Starting ..."));
  s.run([&] {
    // the causes of the source's side
    const CondizioneSql cause = ElencoCausali(QStringLiteral("*"), sorgente == 5 || sorgente == 6 ? QStringLiteral("S") : QStringLiteral("C"));
    QString path = Catalogo::Varie().percorso(), sql = cause.sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(d, d->DatCaus, path, sql, cn, rs, cause.params) != 0 || !d) return -1;
    d->DatCaus->SetRecordset(rs);
    d->DBCombo1->Riempi();
    d->setWindowTitle(DizionMsg(1278));
    d->Label1->setText(QStringLiteral("Evasione Documento?"));
    QRadioButton* opts[] = {d->Opt1, d->Opt2, d->Opt3, d->Opt4, d->Opt5, d->Opt6, d->Opt7, d->Opt8};
    const ContestoDitta ditta = ContestoDaGlobali();
    // job orders and production quotes only where the company keeps them
    const bool commesse = (sorgente == 5 || sorgente == 6) &&
                          EsisteTabella(*Catalogo::Commesse().connessione(), QStringLiteral("tbCom") + ditta.AnnoSfx);
    for (int i = 0; i < 8; ++i) {
      const DestinazioneEvas t = DestinazioneEvasDoc(sorgente, i + 1, ditta);
      if (t.kind == 0) {
        opts[i]->setEnabled(false);
        continue;
      }
      opts[i]->setText(t.didascalia);
      opts[i]->setEnabled(t.disponibile && ((t.kind != 3000 && t.kind != 3001) || commesse));
    }
    if (sorgente == 6) d->Opt5->setToolTip(QStringLiteral("(Non evade Mov.to + Non movimenta Mag.)"));
    if (sorgente == 6 && h->Value(QStringLiteral("QTAPROD")).toDouble() > 1) {
      d->MaskEdBox1->setEnabled(true);
      d->Label2->setEnabled(true);
      d->QtaProd = h->Value(QStringLiteral("QTAPROD")).toDouble();
      d->MaskEdBox1->SetText(QString::number(d->QtaProd));
    } else {
      d->MaskEdBox1->setEnabled(false);
    }
    if (sorgente != 5) {
      d->Check2->setChecked(!vuoto(h->Value(QStringLiteral("RIFVSOFF"))));
      d->Check5->setChecked(!vuoto(h->Value(QStringLiteral("RIFVSDDT"))));
      d->CheckLog->setEnabled(true);
    }
    d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
    d->vrf() = codiceTesto;
    ShowModal(d);
    confermato = d && d->Confermato(codiceTesto);
    if (!confermato) return 0;
    in.sorgente = sorgente;
    in.numeroDoc = NumeroDocCorrente();
    in.chiamante = Tag;
    d->Risposte(in);
    if (d->MaskEdBox1->isEnabled()) in.prodotto = frmEvas::Digitato(d->MaskEdBox1).toDouble();
    in.rifOrdine = d->Check2->isChecked();
    in.rifDdt = d->Check5->isChecked();
    in.testoRifOrdine = d->Check2->text().trimmed();
    in.testoRifDdt = d->Check5->text().trimmed();
    in.rifEvasione = d->Check4->isChecked();
    in.note = d->Check6->isChecked();
    in.escluse = d->Check88->isChecked();
    in.senzaRighe = d->Check8->isEnabled() && d->Check8->isChecked();
    in.schede = d->Check888->isEnabled() && d->Check888->isChecked();
    in.log = d->CheckLog->isChecked();
    in.posta = frmEvas::PostaFattura;
    return 0;
  });
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!confermato) return;
  // a row being typed and a header being edited are saved first, and the totals brought up to date
  if (!PrimaDellEvasione()) return;
  if (check2->isChecked()) CalcolaDoc();
  std::shared_ptr<db::Connection> cn = ConnessioneEvasione();
  // an invoice for a party without a code and not in the master: asked before the run
  in.nazione = NazBase;
  {
    ErrSection q(QStringLiteral("Sect. Create document ..."));
    if (q.run([&] {
          if (ChiedeParteOccasionale(*cn, ContestoDaGlobali(), in))
            in.creaParte = MsgBox(DizionMsg(70), vbYesNo | vbQuestion, kProgramTitle) == vbYes;
          return 0;
        }) != 0)
      return;
  }
  EsitoEvasDoc out;
  if (EseguiEvasione(in, out, [&](auto& i, auto& o) { return ::EvasDoc(*cn, ContestoDaGlobali(), i, o); }) != 0) return;
  DopoLEvasione();
  bookmark_ = QVariant();
}
