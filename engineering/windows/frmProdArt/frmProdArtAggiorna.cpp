// The runs of the production-sheet window over its list: "RicScon" (the mark-up),
// "WC" (a work centre's line) and "Special Prices". Each asks first, then hands the
// listed sheets to its engine (engineering/engine/MdAggiornaSP.h) and tells after.
#include <QApplication>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "engineering/engine/MdAggiornaSP.h"
#include "engineering/windows/MdFinestreIng.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "engineering/windows/frmProdArt/frmProdArtSP.h"
#include "warehouse/windows/frmEvas.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
// Collects the listed sheets' numbers, takes the options from a modal dialog and passes both to
// the engine function of the same name, then reads the list again to show what was written.
// SchedeElencate() is the step the three runs share, and the order it returns matters: the mark-up
// run goes on after a failed sheet by its place in that order. No run starts while a sheet is
// open, and the mark-up and work centre runs also need the window opened for all articles (RifArt
// 0).
const QString kMorvo = QStringLiteral("Morvo");
}  // namespace

// Reads the keys by position, first to last row, then returns to the row that was current, found
// by its NUMERO_DOC. Without an open recordset the result is empty, which the mark-up and special
// price runs report as nothing to do.
QVector<qlonglong> frmProdArt::SchedeElencate(bool rileggi) {
  QVector<qlonglong> l;
  // Taken before the Refresh: afterwards the same position may hold another sheet, while the key
  // still names the right one.
  const QVariant pos = ChiaveCorrente(DatMovCtl, QStringLiteral("NUMERO_DOC"));
  if (rileggi) DatMovCtl->Refresh();
  const auto& rs = DatMovCtl->Recordset();
  if (!rs || !rs->IsOpen()) return l;
  const int k = rs->FieldIndex(QStringLiteral("NUMERO_DOC"));
  for (int p = 1; p <= rs->RecordCount(); ++p) l.append(rs->ValueAt(p, k).toLongLong());
  if (!pos.isNull()) VaiA(*rs, QStringLiteral("NUMERO_DOC"), pos);
  return l;
}

// The sheets are collected before the dialog opens, so the count in the last question is the
// number handed to the engine. Each "no" leaves before anything is computed.
void frmProdArt::CalcRicSco() {
  if (SchedaAperta() || RifArt > 0) return;
  ErrSection s(QStringLiteral("Sect. CalcRicSco() - Inizialization ..."));
  QVector<qlonglong> schede;
  if (s.run([&] {
        schede = SchedeElencate(true);
        return 0;
      }) != 0)
    return;
  if (schede.isEmpty()) {
    MsgBox(DizionMsg(145), vbInformation, kMorvo);
    return;
  }
  // The modal dialog runs its own event loop, in which it may be destroyed. The QPointer then
  // turns null, which is why d is tested again before each use below.
  QPointer<frmProdArtSP> d = new frmProdArtSP(this);
  d->Modo(QStringLiteral("WW"));
  d->setWindowTitle(DizionMsg(1188));
  d->Label9->setToolTip(QStringLiteral("(") + DizionMsg(1044) + QStringLiteral(" : X = ") + DizionMsg(1470) + QStringLiteral(" : 100) ... IF X > ") +
                        d->Label9->text() + QStringLiteral(" THEN SKIP ..."));
  d->MaskEdBox9->setToolTip(d->Label9->toolTip());
  d->Option2->setText(d->Option2->text() + QStringLiteral(" '") + QStringLiteral("Increm. %") + QLatin1Char('\''));
  ShowModal(d);
  const bool ok = d && d->Confermato(QStringLiteral("WW"));
  ValoriProdArtSP v;
  // The values are taken out here because the dialog is deleted just below.
  if (ok) v = d->Valori();
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!ok) return;
  if (MsgBox(DizionMsg(684), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (MsgBox(DizionMsg(1546), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (MsgBox(DizionMsg(684) + QStringLiteral("  [") + DizionMsg(1562) + QLatin1Char(' ') + QString::number(schede.size()) + QLatin1Char(']'),
             vbYesNo | vbQuestion, kMorvo) != vbYes)
    return;
  IngressoRicarico in;
  in.schede = schede;
  // The dialog's option number is cast straight to the enum, so the two numberings must stay
  // aligned: reordering one would silently apply another rule.
  in.opzione = static_cast<OpzioneRicarico>(v.opzione);
  in.percentuale = v.percentuale;
  in.limite = v.limite;
  in.valore = v.valore;
  auto cn = Catalogo::Produz().connessione();
  // Each pass starts with a fresh outcome and runs from in.da to the end or to the first sheet
  // that fails. If fallita comes back as 4 and the user chooses to go on, the next pass starts
  // from 5, so the failed sheet is skipped and the earlier ones are not marked up twice.
  for (;;) {
    EsitoRicarico out;
    {
      // The leading :: is needed: inside the class the plain name finds the member, which takes no
      // arguments. The block ends the hourglass before a message is shown.
      PointerGuard hourglass(PointerGuard::Hourglass);
      ::CalcRicSco(*cn, ContestoDaGlobali(), in, out);
    }
    if (out.errore.presente()) {
      VisErrore(out.errore);
      break;
    }
    if (out.fallita < 0) {
      QApplication::processEvents();
      SchedeElencate(true);
      MsgBox(DizionMsg(43), vbInformation, kMorvo);
      return;
    }
    mostraFallimento(out.calcolo);
    if (MsgBox(DizionMsg(706), vbYesNo | vbQuestion, kMorvo) == vbYes) break;
    in.da = out.fallita + 1;
  }
  // Reached after an error or when the user stops. Sheets before that point may already have new
  // values, so the list is read again here too.
  s.run([&] {
    SchedeElencate(true);
    return 0;
  });
}

// The rows in memory only decide whether there is anything to do. The numbers for the engine come
// from a fresh read after the dialog is confirmed, and that confirmation is the only question
// asked.
void frmProdArt::ElabCentriSP() {
  if (SchedaAperta() || RifArt > 0) return;
  const auto& rs = DatMovCtl->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) {
    MsgBox(DizionMsg(145), vbInformation, kMorvo);
    return;
  }
  QPointer<frmProdArtSP> d = new frmProdArtSP(this);
  d->Modo(QStringLiteral("WC"));
  d->setWindowTitle(DizionMsg(1470));
  ShowModal(d);
  const bool ok = d && d->Confermato(QStringLiteral("WC"));
  ValoriProdArtSP v;
  if (ok) v = d->Valori();
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!ok) return;
  ErrSection s(QStringLiteral("Sect. ElabCentriSP()"));
  IngressoCentri in;
  if (s.run([&] {
        in.schede = SchedeElencate(true);
        return 0;
      }) != 0)
    return;
  in.centro = v.centro;
  in.costoUnit = v.costoUnit;
  in.quantita = v.quantita;
  in.setup = v.setup;
  in.escluso = v.escluso;
  in.aggiorna = v.aggiorna;
  EsitoCentri out;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    ::ElabCentriSP(*Catalogo::Produz().connessione(), ContestoDaGlobali(), in, out);
  }
  // A refusal and an error are shown the same way, and the list is not read again; only a
  // completed run refreshes it and reports the end.
  if (out.rifiutato() || out.errore.presente()) {
    MostraEsito(out);
  } else {
    QApplication::processEvents();
    s.run([&] {
      SchedeElencate(true);
      return 0;
    });
    MsgBox(DizionMsg(43), vbInformation, kMorvo);
  }
  setFocus();
}

// Also runs when the window was opened for one article. If the list is not a search's result, the
// query for special prices replaces it; a search's result is read again and used as it stands.
void frmProdArt::ElabSpecialPrices() {
  if (SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. ElabSpecialPrices()"));
  QVector<qlonglong> schede;
  if (s.run([&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        if (Check9->Value() == 0) {
          // The confirmed sheets with a customer and a price, the article's or all.
          const CondizioneSql q = ElencoPrezziSpeciali(StrAdo0, RifArt);
          QString sql = q.sql, none;
          // The -1 makes the section's result non-zero, so the method leaves before the dialog
          // opens.
          if (QueryDB2(DatMovCtl, QString(), sql, none, q.params) != 0) return -1;
          // No second read: the query has just loaded these rows.
          schede = SchedeElencate(false);
        } else {
          schede = SchedeElencate(true);
        }
        if (GridSdPrd->isEnabled()) GridSdPrd->setFocus();
        return 0;
      }) != 0)
    return;
  if (schede.isEmpty()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  QPointer<frmEvas> d = new frmEvas(this);
  d->setWindowTitle(DizionMsg(1298));
  d->Opt1->setText(DizionMsg(1027));
  d->Opt2->setText(DizionMsg(1554));
  d->Opt3->setEnabled(false);
  d->Opt4->setEnabled(false);
  d->MaskEdBox16->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
  // The same code is given to Confermato() below; keep the two equal.
  d->vrf() = QStringLiteral("00");
  ShowModal(d);
  const bool ok = d && d->Confermato(QStringLiteral("00"));
  IngressoPrezziSpeciali in;
  if (ok) {
    in.simulazione = d->Opt2->isChecked();
    in.data = d->Data();
  }
  if (d) {
    d->Unload();
    delete d.data();
  }
  if (!ok) return;
  if (MsgBox(DizionMsg(in.simulazione ? 506 : 531), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // The extra question comes only above 100 sheets: 100 pass without it, 101 do not.
  if (schede.size() > 100 && MsgBox(DizionMsg(1546), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  in.schede = schede;
  auto cn = Catalogo::Produz().connessione();
  const ContestoDitta ditta = ContestoDaGlobali();
  // A simulation skips this check. Only the first listed sheet is looked up, and first() is valid
  // because an empty list has already returned. An empty start date means there is nothing to ask.
  if (!in.simulazione) {
    QString inizio;
    if (s.run([&] {
          inizio = InizioPrezzoCorrente(*cn, ditta, schede.first());
          return 0;
        }) != 0)
      return;
    if (!inizio.isEmpty() && MsgBox(DizionMsg(1027) + QStringLiteral("!\n\n") + DizionMsg(1467) + QStringLiteral(": ") +
                                        Format(inizio, QStringLiteral("0#-##-##")),
                                    vbYesNo | vbQuestion, kMorvo) != vbYes)
      return;
  }
  // Tool 4 and tab 1 stay disabled while the engine works. They are enabled again before the
  // outcome is examined, because the branches below return early and would leave them disabled.
  Strumento(4)->SetEnabled(false);
  SSTab1->setTabEnabled(1, false);
  EsitoPrezziSpeciali out;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    ::ElabSpecialPrices(*cn, ditta, in, out);
  }
  SSTab1->setTabEnabled(1, true);
  Strumento(4)->SetEnabled(true);
  // Tested ahead of the general refusal so that the message can carry the customer's number.
  if (out.rifiuto == 9074) {
    MsgBox(DizionMsg(9074) + QStringLiteral(" [") + DizionMsg(1337) + QLatin1Char(' ') + QString::number(out.cliente) + QStringLiteral("]!"),
           vbInformation, kMorvo);
    return;
  }
  if (out.rifiutato()) {
    MostraEsito(out);
    return;
  }
  if (out.errore.presente()) {
    VisErrore(out.errore);
    return;
  }
  // The list ends on its first row here, not on the row SchedeElencate() has just restored.
  s.run([&] {
    SchedeElencate(true);
    if (DatMovCtl->Recordset() && DatMovCtl->Recordset()->RecordCount() > 0) DatMovCtl->Recordset()->MoveFirst();
    return 0;
  });
  QApplication::beep();
  MsgBox(DizionMsg(43), vbInformation, kMorvo);
}
