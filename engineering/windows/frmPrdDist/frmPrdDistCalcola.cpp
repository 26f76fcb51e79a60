// "Calcola" of the bill editor: the costing face of the component dialog asks the
// options, the window asks its questions before the run, and the run (one
// transaction, engineering/engine/MdStdImpProd.h) prices the card's bill, with every
// sub-assembly below it first when asked, or every bill of the list.
#include <QCoreApplication>
#include <QGridLayout>
#include <QPointer>
#include <QProgressBar>

#include "articles/engine/MdArticoli.h"
#include "core/engine/Globals.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "core/windows/principale/Principale.h"
#include "engineering/engine/MdStdImpProd.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "engineering/windows/frmPrdDist1.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Calcc puts this tag on the dialog before showing it and goes on only if the dialog still carries
// it afterwards; any other value counts as giving up.
const QString kTagCalcola = QStringLiteral("Calcola Distinta Base");

// The texts fill the fields of TestiCalcolo by position, so a number moved or inserted here shifts
// every text after it.
costo::TestiCalcolo testiCalcolo() {
  return {DizionMsg(461), DizionMsg(876), DizionMsg(1468), DizionMsg(335), DizionMsg(1478), DizionMsg(9079), DizionMsg(1053), DizionMsg(460)};
}

// What stopped a run, in the program's words, naming the bill.
void MostraArresto(const costo::EsitoCalcolo& out) {
  // An error takes precedence over a refusal code, which is then not looked at.
  if (out.errore.presente()) {
    VisErrore(out.errore);
    return;
  }
  QString testo;
  // Code 9 names no bill, and 9250 puts the detail on the lines below the text. With 9252, codice
  // "AB1" and dettaglio "X1" the text ends in " [AB1: X1]"; by default it ends in " [AB1]".
  switch (out.rifiuto) {
    case 9:
      testo = DizionMsg(9) + QStringLiteral(" (") + DizionMsg(1468) + QLatin1Char(')');
      break;
    case 9250:
      testo = DizionMsg(9250) + QStringLiteral(":\n") + out.dettaglio;
      break;
    case 9252:
      testo = DizionMsg(9252) + QStringLiteral(" [") + out.codice + QStringLiteral(": ") + out.dettaglio + QLatin1Char(']');
      break;
    default:
      testo = DizionMsg(out.rifiuto) + QStringLiteral(" [") + out.codice + QLatin1Char(']');
  }
  MsgBox(testo, vbInformation, kMorvo);
}
}  // namespace

// Returns 0 once the run has ended without a stop, and -1 when the user gives up or something
// prevents it. The tab decides the scope: the card prices its own bill, the list every row with a
// number.
int frmPrdDist::Calcc() {
  const bool scheda = SSTab1->currentIndex() == 1;
  db::Recordset* rs = testa();
  // The current row needs a nonzero NUMERO on the list too, although the run there takes its codes
  // from all the rows.
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof() ||
      rs->Value(QStringLiteral("NUMERO")).toLongLong() == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  // The costing face of the component dialog.
  QPointer<frmPrdDist1> dlg = new frmPrdDist1(this);
  dlg->Tag = kTagCalcola;
  dlg->setWindowTitle(Strumento("Calcola")->Caption());
  Band* band = dlg->ActiveBar21->Bands(QStringLiteral("Principale"));
  band->Tools(QStringLiteral("Conferma"))->SetVisible(false);
  band->Tools(QStringLiteral("Calcola"))->SetVisible(true);
  for (QWidget* w : dlg->findChildren<QWidget*>(QStringLiteral("Frame3"))) w->hide();
  dlg->Frame1->hide();
  dlg->Frame2->show();
  dlg->Check2->setEnabled(scheda);
  // The labels are built from the grid's own headings, so they follow the captions the user sees
  // on the lines.
  dlg->Check3->setText(GridDistt->Columns().value(3).Caption + QStringLiteral(" - ") + GridDistt->Columns().value(4).Caption +
                       QStringLiteral(" ..."));
  QStringList misure;
  for (int c : {6, 7, 8, 19}) misure << GridDistt->Columns().value(c).Caption;
  dlg->Check1->setText(misure.join(QStringLiteral(" * ")) + QStringLiteral(" ..."));
  QVector<Deposito> depositi;
  {
    ErrSection s(QStringLiteral("Sect. Calcc() - Opening db(s) ..."));
    if (s.run([&] {
          depositi = DepositiArticoli(*Catalogo::Articoli().connessione());
          return 0;
        }) != 0) {
      // The dialog has not been shown yet, so it is deleted by hand on this way out.
      delete dlg;
      return -1;
    }
  }
  for (const Deposito& d : depositi) dlg->Combo2->addItem(VoceDeposito(d));
  if (dlg->Combo2->count() > 0) dlg->Combo2->setCurrentIndex(0);
  // The dimensions switch lives in the parameters' frame: shown on its own here.
  dlg->Check1->setParent(dlg->Frame2);
  // Row 5 across both columns; without a grid layout the box is only reparented, not placed.
  if (auto* g = qobject_cast<QGridLayout*>(dlg->Frame2->layout())) g->addWidget(dlg->Check1, 5, 0, 1, 2);
  dlg->Check1->setEnabled(true);
  // Qt hides a widget when its parent changes, so it has to be shown again explicitly.
  dlg->Check1->show();
  ShowModal(dlg);
  // The QPointer reads null if the dialog was destroyed while it was open, so it is tested before
  // the tag.
  if (!dlg || dlg->Tag != kTagCalcola) {
    if (dlg) delete dlg;
    return -1;
  }
  // Every option is copied out of the controls here, because the dialog is deleted before the run
  // starts.
  costo::IngressoCalcolo in;
  in.testi = testiCalcolo();
  in.opzioni.tipoPrezzo = dlg->Combo1->currentIndex();
  in.opzioni.inizio = dlg->MaskEdBox5->ClipText().trimmed();
  in.opzioni.fine = dlg->MaskEdBox6->ClipText().trimmed();
  in.opzioni.deposito = dlg->Combo2->currentIndex() >= 0 ? SuffissoVoce(dlg->Combo2->currentText()) : QString();
  in.opzioni.scarto = dlg->Check3->Value() != 0;
  in.opzioni.misure = dlg->Check1->Value() != 0;
  in.opzioni.modo = 0;
  // The tab is tested again because a disabled check box can still be ticked.
  in.tuttiLivelli = scheda && dlg->Check2->Value() != 0;
  delete dlg;

  // On the list: the time it may take, and the prices it uses.
  if (!scheda) {
    if (MsgBox(DizionMsg(1546), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
    if (MsgBox(DizionMsg(529), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  }
  if (scheda) {
    // A pending edit of the head goes with the costing.
    if (!salvaTesta()) return -1;
    in.codici = {rs->Value(QStringLiteral("CODICE")).toString().trimmed()};
    in.numeroScheda = rs->Value(QStringLiteral("NUMERO")).toLongLong();
  } else {
    // The loop leaves the recordset past its last row; the bookmark brings the user's row back.
    // Rows whose NUMERO is 0 are skipped.
    const QVariant dove = rs->Bookmark();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      if (rs->Value(QStringLiteral("NUMERO")).toLongLong() != 0) in.codici << rs->Value(QStringLiteral("CODICE")).toString().trimmed();
    if (!dove.isNull()) rs->SetBookmark(dove);
  }
  QProgressBar* barra = nullptr;
  if (Principale* p = FinestraPrincipale()) barra = p->ProgressBar1;
  // Events are processed so that the bar repaints during the run, but user input is excluded, so
  // no click or key can start another operation in the middle of it. A maximum of 0 leaves the
  // range as it was.
  in.avanzamento = [barra](int valore, int massimo) {
    if (!barra) return;
    if (massimo > 0) barra->setRange(0, massimo);
    barra->setValue(valore);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const ContestoDitta ditta = ContestoDaGlobali();
  costo::EsitoCalcolo out;
  OpzioniChiedi chiedi;
  chiedi.mostra = false;  // the stop told below
  ChiediERipeti(in.risposte, out, [&] {
    // The guard lives only as long as one pass, so the hourglass does not outlast it.
    PointerGuard hourglass(PointerGuard::Hourglass);
    // Each pass overwrites the outcome, so only the last one is judged below.
    out = costo::Calcc(*Connessione(), ditta, in);
    return 0;
  }, chiedi);
  // A no to question 461 leaves without any message, before the outcome is looked at.
  if (in.risposte.si(461) == false) return -1;
  if (out.rifiuto != 0 || out.errore.presente()) {
    MostraArresto(out);
    if (scheda) riapriTesta();
    return -1;
  }
  // The prices written: the card's head and lines read again, the list refreshed.
  ErrSection s(QStringLiteral("Sect. Calcc() - Process ending ..."));
  // The head is reopened before its lines are loaded. The section's result is not tested: the
  // costing is already over, so a failed reread does not change the 0 returned.
  s.run([&] {
    if (scheda) {
      riapriTesta();
      CaricaRighe();
    } else {
      DatDistCtl->Refresh();
      if (testa() && testa()->RecordCount() > 0) testa()->MoveFirst();
    }
    return 0;
  });
  QString testo = DizionMsg(43);
  // Only the card shows a price, since a run on the list covers many bills.
  if (scheda) {
    QString fmt = QStringLiteral("*");
    GestNumDecD(nullptr, fmt);
    testo += QStringLiteral(" (") + Format(out.prezzo.comeDouble(), fmt) + QLatin1Char(')');
  }
  // Entries can be missing even when the run succeeds; they are listed one per line under the
  // closing message.
  if (!out.mancanti.isEmpty()) testo += QStringLiteral("\n\n") + DizionMsg(460) + QStringLiteral(":\n") + out.mancanti.join(QLatin1Char('\n'));
  MsgBox(testo, vbInformation, kMorvo);
  activateWindow();
  return 0;
}
