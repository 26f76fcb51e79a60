// "Elenco Prodotti Semilavorati-Finiti": the product picker and the job order's rows
// from the chosen product's bill and cycle (joborders/engine/MdProdottoComm.h), with
// the progress on the main window's bar.
#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QThread>

#include "core/engine/ContestoDitta.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "joborders/engine/MdProdottoComm.h"
#include "joborders/windows/frmCommSP/frmCommSP.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// Yields null when the "Zero" form is not registered or lives on another thread than the caller's,
// since widgets may be touched from their own thread only; the caller tests the result before use.
QProgressBar* barra() {
  QWidget* zero = CollForm.Find(QStringLiteral("Zero"));
  if (!zero || zero->thread() != QThread::currentThread()) return nullptr;
  return zero->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
}

}  // namespace

// Returns 0 once the rows have been written and -1 on every other way out, including a "No" to one
// of the questions.
int frmCommSP::Command1_Click() {
  const auto& testa = DatMov->Recordset();
  if (!testa || !testa->IsOpen() || testa->Eof() || testa->Bof() || !Chiamante.connessione) return -1;
  DatMov->CommitBound();
  // The question is put when the header already carries a product code; an order without one goes
  // straight on.
  if (!testa->Value(QStringLiteral("CODPROD")).toString().trimmed().isEmpty() &&
      MsgBox(DizionMsg(668), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return -1;
  // What the sheet holds is saved first: the rows' transaction rewrites the header
  // and the notes record.
  {
    // A failed save ends the method here, before the picker opens or a row is touched.
    ErrSection s(QStringLiteral("Sect. Command1_Click()"));
    if (s.run([&] {
          if (testa->EditMode() != db::adEditNone) testa->Update();
          return 0;
        }) != 0)
      return -1;
  }
  SalvaLista();

  const long numero = long(testa->Value(QStringLiteral("NUMERO_DOC")).toLongLong());
  const bool ricarScon = testa->Value(QStringLiteral("RICARSCON")).toBool();
  const int deposito = testa->HasField(QStringLiteral("DEPOSITO")) ? testa->Value(QStringLiteral("DEPOSITO")).toInt() : 0;
  // Deposit 0 gives an empty suffix and a positive one gives its number plus one, so deposit 1
  // becomes "2".
  const QString suffisso = deposito > 0 ? QString::number(deposito + 1) : QString();
  const commesse::Tabelle t = commesse::TabelleDi(Codice == QLatin1String("3001"), Text1->text().trimmed().right(2));

  PointerGuard hourglass(PointerGuard::Hourglass);
  // The picker can be destroyed while it is shown, so the pointer clears itself and is tested
  // again before each later use.
  QPointer<frmSeekA> f(new frmSeekA);
  QProgressBar* progresso = nullptr;
  Errore err;
  commesse::EsitoProdotto esito;
  bool fatto = false;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    commesse::Prezzo p;
    QString colonne;
    commesse::ElabPrezz(3, ricarScon, testa->Value(QStringLiteral("PREZZ_LIST")), {}, std::nullopt, nullptr, p, colonne);
    if (ApriSeekA(f, suffisso, colonne + QStringLiteral(", NOTE, PREZZ_VEN1"), -2) != 0 || !f) return -1;
    // This value is compared again after the window closes: a choice counts when it is still
    // "999", the picker was confirmed and an article is there.
    f->vrf->SetText(QStringLiteral("999"));
    f->vrf4->SetText(QStringLiteral("D"));
    f->vrf8->SetText(suffisso);
    f->RicarScon = ricarScon;
    f->Label2->setText(DizionMsg(ricarScon ? 1114 : 1116));
    f->Label3->setText(DizionMsg(ricarScon ? 1115 : 1117));
    f->MaskEdBox1->setEnabled(true);
    f->Cmd1->setEnabled(true);
    // The "Cento" key is taken when free, and given back below if it still points to this picker,
    // so another window's registration is left alone.
    const bool slot = !CollForm.Contains(QStringLiteral("Cento"));
    if (slot) CollForm.Add(f, QStringLiteral("Cento"));
    SetMousePointer(vbDefault);
    ShowModal(f);
    if (slot && CollForm.Find(QStringLiteral("Cento")) == f.data()) CollForm.Remove(QStringLiteral("Cento"));

    commesse::IngressoProdotto in;
    in.numeroDoc = numero;
    const bool scelto = f && f->Confermata() && f->vrf->Text() == QLatin1String("999") && f->Articolo();
    if (!scelto) {
      // Closed without a choice: the product taken off, once confirmed.
      if (testa->Value(QStringLiteral("NUMPROD")).toLongLong() > 0 && MsgBox(DizionMsg(669), vbYesNo | vbQuestion, kMorvo) != vbYes)
        return 0;
    } else {
      in.articolo = f->Articolo()->Value(QStringLiteral("NUMERO")).toLongLong();
      double q = 0;
      // An empty or unreadable quantity leaves the field at its default.
      if (!f->MaskEdBox1->ClipText().trimmed().isEmpty() && ReadNumber(f->MaskEdBox1->ClipText(), q)) in.quantita = q;
    }
    progresso = barra();
    if (progresso && in.articolo != 0) {
      progresso->setValue(0);
      progresso->show();
      // The maximum is kept at 1 or more because QProgressBar shows a busy bar for a 0 to 0 range,
      // and the value is capped: 7 of 5 shows as 5. Events are processed so the bar repaints,
      // without user input, so no click can start a second run halfway.
      in.avanzamento = [progresso](int fatte, int tutte) {
        progresso->setMaximum(qMax(1, tutte));
        progresso->setValue(qMin(fatte, qMax(1, tutte)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      };
    }
    // The questions first; the rows once each has its answer.
    OpzioniChiedi chiedi;
    chiedi.mostra = false;  // the failure once the header is read again
    chiedi.primaDiChiedere = [] { SetMousePointer(vbDefault); };
    fatto = ChiediERipeti(in.risposte, esito, [&] {
              PointerGuard wait(PointerGuard::Hourglass);
              // The attempt can run more than once, so the notices and results of an earlier one
              // are dropped first.
              esito = {};
              Sezione sect(QStringLiteral("Sect. Command1_Click()"), err);
              if (sect.run([&] { return commesse::RigheDaProdotto(*Chiamante.connessione, ContestoDaGlobali(), t, in, esito); }) != 0)
                return -1;
              return 0;
            }, chiedi) == 0;
    return 0;
  });
  // The bar belongs to the main window and outlives this method, so it is hidden and reset whether
  // the rows succeeded or not.
  if (progresso) {
    progresso->hide();
    progresso->setValue(0);
  }
  if (f) f->Unload();
  // The header is read again before the error is shown, so the sheet behind the message matches
  // the stored record.
  if (err.presente()) {
    testaRiletta();
    VisErrore(err);
    return -1;
  }
  // No error but nothing done: the picker did not open, or a question was declined.
  if (!fatto) return -1;
  testaRiletta();
  for (const QString& a : esito.avvisi) MsgBox(a, vbInformation, kMorvo);
  Segna();
  return 0;
}
