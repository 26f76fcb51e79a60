// "Evasione" of the order schedule: the rows with a quantity to fulfil become
// documents (warehouse/engine/MdEvasScad.h). With "All" two questions confirm the
// run into delivery notes (goods-received notes on the supplier side); otherwise
// the fulfilment dialog chooses the target and its options. "Simulation" lists the
// documents the run would make and writes nothing. The stock engine's questions are
// asked with no transaction open and the run made again with the answer.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "warehouse/engine/MdEvasScad.h"
#include "warehouse/windows/frmEvas.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"

using namespace morvo;

namespace {

// Turns the window's filters and tool states into one request, has the engine plan documents from
// it and then carries the plan out. EvasioneScad plans first for the starting target, which serves
// the simulation and the row count in the question; once the user agrees, it plans again with the
// dialog's choices and writes from that second plan. The request `in` is shared by all these
// steps, and later ones overwrite what earlier ones set, so their order counts. The list is
// reapplied only after the run has been tried, whether it failed or not.
const QString kMorvo = QStringLiteral("Morvo");

// True when the recordset stands on a real row. The null test comes first, so a list without a
// recordset just counts as having no row.
bool suRiga(const std::shared_ptr<db::Recordset>& rs) { return rs && !rs->Eof() && !rs->Bof() && rs->AbsolutePosition() >= 1; }

// Only the returned text is used; the two strings handed to ElabLingArt are dropped. The code goes
// in through the local `c`, so whatever the call does to it stays here.
QString testoLingua(int categoria, int codice) {
  QString testo, secondo;
  int c = codice;
  return ElabLingArt(categoria, testo, secondo, c);
}

}  // namespace

// Reads the window without changing it. The target set here is a starting value: EvasioneScad
// replaces it for DdtScarico and, on the customer side, again from the option picked in the
// dialog.
RichiestaEvasScad frmScadOrd::RichiestaEvasione() const {
  RichiestaEvasScad in;
  in.filtri = Filtri(-1);
  const Tool* all = Strumento(QStringLiteral("All"));
  const Tool* blocca = Strumento(QStringLiteral("Blocca"));
  // A tool that isn't found counts as switched off.
  in.all = all && all->Checked();
  in.blocca = blocca && blocca->Checked();
  // without "All" the run keeps to the selected row's party, or to the other site picked
  in.filtri.altreSedi = Check3->isChecked() && !Text5->toolTip().trimmed().isEmpty();
  // The site's name is kept in the tooltip of Text5, not in its text. It is copied even when
  // `altreSedi` is false, so a filled name alone doesn't mean that another site was picked.
  in.filtri.nomeSede = Text5->toolTip().trimmed();
  in.campoOrd = campoOrd_;
  // toLong() gives 0 for an empty or non-numeric box.
  in.fornitore = Text2->text().trimmed().toLong();
  in.data = QString(DataLav).trimmed();
  in.destinazione = OCOF == 1 ? DestinazioneScad::DdtCarico : DestinazioneScad::Ddt;
  in.testoEvaso = testoLingua(12, 0);
  in.testoSedeAmm = testoLingua(100, 0);
  in.testoRifOrdine = QStringLiteral("Rif. Vs. Ord./Off.");
  in.testoRifDdt = QStringLiteral("Rif. Vs. D.D.T.");
  return in;
}

void frmScadOrd::EvasioneScad() {
  const ContestoDitta ditta = ContestoDaGlobali();
  RichiestaEvasScad in = RichiestaEvasione();
  const auto& rs = DatSO->Recordset();
  // A current row is needed only when the run has to take its party from it; "All" and the other
  // sites do without.
  if (!in.all && !Check3->isChecked() && !suRiga(rs)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  // Narrows the run to the party of the selected row. DdtScarico is left out, so there the plan
  // isn't tied to that row's CODICE_CF.
  if (!in.all && modo_ != ModoScad::DdtScarico && suRiga(rs))
    in.filtri.parteRiga = long(rs->Value(QStringLiteral("CODICE_CF")).toLongLong());
  if (modo_ == ModoScad::DdtScarico) in.destinazione = DestinazioneScad::DdtContoLavoro;
  std::shared_ptr<db::Connection> cn = Catalogo::Articoli().connessione();
  const Tool* simula = Strumento(QStringLiteral("Simulation"));
  const bool simulazione = simula && simula->Checked();
  // with "All" the run goes into delivery notes: its rows are planned first, for the question
  EsitoEvasScad piano;
  {
    ErrSection q(QStringLiteral("Sect. Starting ... (frmScadOrd)"));
    int r = 0;
    // Two results are kept apart: run() answers for the section itself, while the engine's own
    // refusal comes back in `r`. The hourglass lives inside the lambda, so it is gone before any
    // message below is shown.
    if (q.run([&] {
          PointerGuard hourglass(PointerGuard::Hourglass);
          r = PreparaEvasScad(*cn, ditta, in, piano);
          return 0;
        }) != 0)
      return;
    if (r != 0) {
      MostraEsito(piano);
      return;
    }
    VisErrore(piano.errore);
  }
  // The simulation ends before the dialog opens, so it lists the plan for the starting target, not
  // for one the user might have picked there.
  if (simulazione) {
    // what the run would make, and nothing written
    QStringList righe{DizionMsg(9652) + QLatin1Char(':')};
    // One line per document, each order number named once: three rows from orders 12, 12 and 15
    // give a row count of 3 and the orders "12, 15".
    for (const DocumentoScad& d : piano.documenti) {
      QStringList ordini;
      for (const RigaScad& r : d.righe)
        if (!ordini.contains(r.numero)) ordini << r.numero;
      righe << DizionMsg(9653).arg(d.parte).arg(d.nomeParte).arg(d.deposito).arg(d.righe.size()).arg(ordini.join(QStringLiteral(", ")));
    }
    MsgBox(righe.join(QLatin1Char('\n')), vbInformation, kMorvo);
    return;
  }
  int totale = 0;
  for (const DocumentoScad& d : piano.documenti) totale += d.righe.size();
  bool confermato = false;
  if (in.all) {
    // The second question is asked only after a Yes to the first; any other answer to either
    // leaves `confermato` false.
    confermato = MsgBox(DizionMsg(3) + QStringLiteral(" (") + DizionMsg(1562) + QStringLiteral(": ") + QString::number(totale) + QLatin1Char(')'),
                        vbYesNo | vbQuestion, kMorvo) == vbYes &&
                 MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) == vbYes;
  } else {
    // A QPointer, because the dialog is a child of this window and may be destroyed while its
    // modal loop runs; the pointer then reads null, and the tests on `d` below hold.
    QPointer<frmEvas> d = new frmEvas(this);
    // The same code is stored in vrf() before the dialog opens and passed to Confermato() after
    // it, so both must come from this one value. The supplier side wins over the mode.
    const QString codice = OCOF == 1 ? QStringLiteral("3006")
                                     : modo_ == ModoScad::Ddt ? QStringLiteral("3005")
                                     : modo_ == ModoScad::Commessa ? QStringLiteral("30050")
                                                                   : QStringLiteral("30051");
    ErrSection s(QStringLiteral("Sect. Menu ... (frmScadOrd)"));
    s.run([&] {
      d->DatCaus->SetRecordset(DatCaus->Recordset());
      d->DBCombo1->Riempi();
      d->setWindowTitle(DizionMsg(1278));
      d->Label1->setText(QStringLiteral("Evasione dell'Ordine?"));
      const bool tre = modo_ == ModoScad::DdtScarico;
      d->Opt1->setText(OCOF == 1 ? QStringLiteral("DDT Carico") : tre ? QStringLiteral("D D T (C/to Lavoro)") : QStringLiteral("D D T"));
      if (tre) d->Opt1->setToolTip(QStringLiteral("(Non evade Mov.to + Movimenta Mag.)"));
      const Tool* blocca = Strumento(QStringLiteral("Blocca"));
      d->Opt1->setEnabled(!(blocca && blocca->Checked()) && modo_ != ModoScad::Commessa);
      d->Opt2->setText(QStringLiteral("Commessa Cliente"));
      d->Opt2->setToolTip(QStringLiteral("(Non evade Mov.to + Non Movimenta Mag.)"));
      d->Opt2->setEnabled(OCOF == 0 && !tre);
      d->Opt3->setEnabled(tre);
      if (tre) {
        d->Opt3->setText(QStringLiteral("Ordine Fornitore"));
        d->Opt3->setToolTip(QStringLiteral("(Non evade Mov.to + Movimenta Mag.)"));
        d->Check1->setEnabled(false);
      }
      // Leaves only the first three options within reach, each subject to its own condition above.
      for (QRadioButton* o : {d->Opt4, d->Opt5, d->Opt6, d->Opt7, d->Opt8}) o->setEnabled(false);
      d->Check6->setEnabled(false);
      d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
      if (OCOF == 0) {
        d->DBCombo2->SetRowSource(DatSL, QStringLiteral("TIPO"));
        d->DBCombo2->Riempi();
        d->DBCombo2->show();
        d->Label14->show();
      }
      d->CheckLog->setEnabled(true);
      d->Check88->setEnabled(true);
      d->Check8->setEnabled(OCOF == 0 && !tre);
      d->Check888->setEnabled(OCOF == 0 && !tre);
      if (!Check888->isChecked()) d->Check888->setProperty("Tag", QStringLiteral("X"));
      d->vrf() = codice;
      ShowModal(d);
      confermato = d && d->Confermato(codice);
      if (!confermato) return 0;
      const int opzione = d->Opzione();
      // A confirmation with no option chosen counts as a cancel, so nothing is written.
      if (opzione == 0) {
        confermato = false;
        return 0;
      }
      // On the supplier side the option doesn't matter: the target stays DdtCarico from
      // RichiestaEvasione.
      if (OCOF == 0) {
        if (tre)
          in.destinazione = opzione == 3 ? DestinazioneScad::OrdineFornitore : DestinazioneScad::DdtContoLavoro;
        else
          in.destinazione = opzione == 2 ? DestinazioneScad::Commessa : DestinazioneScad::Ddt;
      }
      in.libro = d->Libro();
      const QString data = d->Data();
      // An empty date box keeps the working date already in the request.
      if (!data.trimmed().isEmpty()) in.data = data;
      // A disabled box counts as unticked, whatever it shows; DdtScarico disables it above.
      in.esistente = d->Check1->isEnabled() && d->Check1->isChecked();
      in.ultimo = d->Check3->isChecked();
      in.numeroEsistente = frmEvas::Digitato(d->MaskEdBox19).toLong();
      in.bisEsistente = frmEvas::Digitato(d->MaskEdBox18);
      // An existing document needs either "last" or a positive number. With Check1 ticked, Check3
      // clear and the number box empty, the number is 0 and the request gives up the existing
      // document.
      if (in.esistente && !in.ultimo && in.numeroEsistente <= 0) in.esistente = false;
      if (d->DBCombo1->isEnabled() && d->DBCombo1->Scelto()) in.causa = d->DBCombo1->Codice(QStringLiteral("CODICE_CAUS"));
      if (OCOF == 0 && d->DBCombo2->Scelto()) in.statoLav = d->DBCombo2->currentText().trimmed();
      in.rifOrdine = d->Check2->isChecked();
      in.rifDdt = d->Check5->isChecked();
      in.testoRifOrdine = d->Check2->text().trimmed();
      in.testoRifDdt = d->Check5->text().trimmed();
      in.senzaRighe = d->Check8->isChecked();
      in.schede = d->Check888->isChecked();
      in.escluse = d->Check88->isChecked();
      in.log = d->CheckLog->isChecked();
      return 0;
    });
    // Every value was copied into `in` before this point, so the dialog can go. If it has already
    // been destroyed, the null pointer skips a second delete.
    if (d) {
      d->Unload();
      delete d.data();
    }
  }
  if (!confermato) return;
  // the target chosen in the dialog may group the rows otherwise: planned again for it
  EsitoEvasScad out;
  int esito = -1;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (PreparaEvasScad(*cn, ditta, in, piano) != 0) {
      MostraEsito(piano);
      return;
    }
    // `resto` holds the documents still to make and `fatti` those already made, across all the
    // repeats of the run.
    QVector<DocumentoScad> resto = piano.documenti;
    QVector<DocumentoScad> fatti;
    // the question, asked with no transaction open, and the rest of the run again: the
    // documents made before it stay made
    OpzioniChiedi chiedi;
    chiedi.mostra = false;  // the closing message below
    chiedi.primaDiChiedere = [&] {
      // Example: of 5 planned documents 2 are made when a question comes up. They move to `fatti`,
      // `resto` keeps the other 3, and the repeat makes just those, so no document is made twice.
      // This counts on `out.documenti` holding the latest attempt's documents in the order of
      // `resto`.
      fatti << out.documenti;
      resto = resto.mid(out.documenti.size());
    };
    esito = ChiediERipeti(in.risposte, out, [&] { return ::EvasScadOrd(*cn, ditta, in, resto, out); }, chiedi);
    // Adds the last attempt, which no question followed, then puts the full list back into `out`
    // for the messages below.
    fatti << out.documenti;
    out.documenti = fatti;
  }
  // a failure told in the closing message in the program's words has no report of its own
  if (!out.erroreDetto) VisErrore(out.errore);
  QStringList fatti, saltate;
  for (const DocumentoScad& d : out.documenti) {
    // Only documents that got a number are reported as made, while skipped rows are gathered from
    // all of them.
    if (d.numeroDoc > 0) fatti << QString::number(d.numero);
    saltate << d.saltate;
  }
  // After a failure the warnings and the numbers of the documents that remain made share one box;
  // after a success each non-blank warning has its own, followed by the closing text.
  if (esito != 0) {
    QStringList testo = out.avvisi;
    if (!fatti.isEmpty()) testo << DizionMsg(9654) + QStringLiteral(": ") + fatti.join(QStringLiteral(", "));
    MsgBox(testo.join(QLatin1Char('\n')), vbInformation, kMorvo);
  } else {
    for (const QString& a : out.avvisi)
      if (!a.trimmed().isEmpty()) MsgBox(a, vbInformation, kMorvo);
    if (!out.chiusura.isEmpty()) MsgBox(out.chiusura, vbInformation, kMorvo);
  }
  if (!saltate.isEmpty()) MsgBox(DizionMsg(9655) + QStringLiteral(":\n") + saltate.join(QLatin1Char('\n')), vbInformation, kMorvo);
  // a supplier-order run closes the tool until the window is opened again
  if (out.disabilitaEvasione)
    if (Tool* t = Strumento(QStringLiteral("Evasione"))) t->SetEnabled(false);
  // Needed after a failure too, since documents made before it have already changed the orders.
  Applica(-1);
}
