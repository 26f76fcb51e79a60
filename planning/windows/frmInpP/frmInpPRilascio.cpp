// The planning window's release: "Evasione" turns the lines the grid shows into the
// plan's proposals, "EvasSkip" goes on from them to supplier orders in one step. Both
// run through the one ask-and-run-again loop, on the connection that holds the plan
// for "Modify" when this window holds it, and show their progress on the main window.
#include <QApplication>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "planning/engine/Rilascio.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {

void progresso(int pos, int max) {
  if (auto* main = dynamic_cast<Principale*>(Zero())) {
    main->ProgressBar1->setMinimum(0);
    main->ProgressBar1->setMaximum(std::max(1, max));
    main->ProgressBar1->setValue(std::clamp(pos, 0, std::max(1, max)));
  }
  QApplication::processEvents();
}

}  // namespace

QVector<int> frmInpP::RigheMostrate() const {
  QVector<int> v;
  const auto& rs = DatMovv->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return v;
  // the grid rests while its rows are walked, and is put back on its row
  const QString tag = GridMovv->property("Tag").toString();
  GridMovv->setProperty("Tag", QStringLiteral("X"));
  const QVariant pos = rs->Eof() || rs->Bof() ? QVariant() : rs->Bookmark();
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) v << rs->Value(QStringLiteral("SQZ")).toInt();
  if (pos.isValid())
    rs->SetBookmark(pos);
  else
    rs->MoveFirst();
  GridMovv->setProperty("Tag", tag);
  return v;
}

void frmInpP::VaiARiga(int sqz) {
  const auto& rs = DatMovv->Recordset();
  if (sqz <= 0 || !rs || !rs->IsOpen() || rs->RecordCount() == 0) return;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
    if (rs->Value(QStringLiteral("SQZ")).toInt() == sqz) return;
  rs->MoveFirst();
}

IngressoRilascio frmInpP::IngressoRilascioInpP() const {
  IngressoRilascio in;
  in.piano = Piano();
  in.posizione = std::max(0, Combo1_->currentIndex());
  in.tutteModalita = Check5->isChecked();
  in.modoCarico = Check17_->isVisible() && Check17_->Tag == QLatin1String("2") ? 2 : 1;
  in.forzaTot = Check10->isChecked();
  in.righe = RigheMostrate();
  in.avanzamento = progresso;
  return in;
}

void frmInpP::AbilitaRilascio(bool evasione) {
  Strumento(QStringLiteral("Evasione"))->SetEnabled(evasione);
  // the one step to supplier orders only for supplier orders
  Strumento(QStringLiteral("EvasSkip"))->SetEnabled(evasione && Combo1_->currentIndex() == 0 && !Check5->isChecked());
}

void frmInpP::ElabEvas() {
  if (running_) return;
  ErrSection s(QStringLiteral("Sect. ElabEvas()"));
  s.run([&] {
    const IngressoRilascio in = IngressoRilascioInpP();
    std::shared_ptr<db::Connection> cn =
        blocco_.Bloccato() && blocco_.Connessione() ? blocco_.Connessione() : Catalogo::Produz().connessione();
    Risposte risposte;
    EsitoRilascio esito;
    OpzioniChiedi opzioni;
    // the line a procurement question is about is the one shown
    opzioni.primaDiChiedere = [&] {
      SetMousePointer(vbDefault);
      VaiARiga(esito.sqzDomanda);
    };
    running_ = true;
    Command7->setEnabled(false);
    GridMovv->setProperty("Tag", QStringLiteral("X"));
    ChiediERipeti(risposte, esito, [&] {
      SetMousePointer(vbHourglass);
      return RilasciaPianificazione(*cn, ContestoDaGlobali(), in, risposte, esito);
    }, opzioni);
    GridMovv->setProperty("Tag", QString());
    SetMousePointer(vbDefault);
    running_ = false;
    progresso(0, 0);
    if (esito.proposte > 0 && !esito.errore.presente() && esito.rifiuto == 0) {
      // released: the lines leave the grid, and a new release waits for a new look at them
      AbilitaRilascio(false);
      DatMovv->Refresh();
      Command7->setEnabled(true);
      // the plan's lines changed: "RUN >>" runs again
      Pronto();
    } else if (esito.domanda == 0 && esito.rifiuto == 0 && !esito.errore.presente() && risposte.si(709, risposte.volte(709) - 1) == false) {
      // a No to a procurement question: the way back to the criteria stays closed
      // until a release completes or the window is closed
      Command7->setEnabled(false);
    } else {
      Command7->setEnabled(true);
    }
    return 0;
  });
}

void frmInpP::EseguiTotaleInpP() {
  if (running_) return;
  if (Combo1_->currentIndex() != 0 || Check5->isChecked()) return;
  ErrSection s(QStringLiteral("Sect. EseguiTotale()"));
  s.run([&] {
    IngressoTotale in;
    in.rilascio = IngressoRilascioInpP();
    in.note = Check14->isChecked();
    in.dataOperaz = MaskEdBox1_->ClipText().trimmed();
    in.deposito = RigaCorrente(DatP) ? DatP->Recordset()->Value(QStringLiteral("DEPOSITO")).toInt()
                                     : std::max(0, Strumento(QStringLiteral("Deposito"))->ListIndex());
    std::shared_ptr<db::Connection> cn =
        blocco_.Bloccato() && blocco_.Connessione() ? blocco_.Connessione() : Catalogo::Produz().connessione();
    Risposte risposte;
    EsitoTotale esito;
    OpzioniChiedi opzioni;
    opzioni.primaDiChiedere = [&] {
      SetMousePointer(vbDefault);
      VaiARiga(esito.rilascio.sqzDomanda);
    };
    running_ = true;
    GridMovv->setProperty("Tag", QStringLiteral("X"));
    ChiediERipeti(risposte, esito, [&] {
      SetMousePointer(vbHourglass);
      return EseguiTotale(*cn, ContestoDaGlobali(), in, risposte, esito);
    }, opzioni);
    GridMovv->setProperty("Tag", QString());
    SetMousePointer(vbDefault);
    running_ = false;
    progresso(0, 0);
    if (esito.rifiuto == 707) {
      // the grid stays on the line without supplier
      VaiARiga(esito.rilascio.sqzDomanda);
      return 0;
    }
    if (esito.rilascio.proposte > 0 && !esito.errore.presente() && esito.rifiuto == 0) {
      // released (whatever the orders did: the proposals left open wait in the issue window)
      const CondizioneSql q = VuotoInpP();
      DatMovv->SetRecordSource(q.sql, q.params);
      DatMovv->Refresh();
      AbilitaRilascio(false);
      Pronto();
      Criteri();
    }
    return 0;
  });
}
