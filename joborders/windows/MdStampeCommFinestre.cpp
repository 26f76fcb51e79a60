/*
 * Runs the print dialogs of the job orders and turns their answers into report requests. Each of
 * the three print functions shows a frmSqlXX, reads its boxes back through DataDialogo and
 * CodiceDialogo, and lets the commesse engine decide which kind of print results. Reports then
 * pass through stampa, which loads the program-wide Stmp arrays before it calls StampRpt; the
 * on-screen selection goes to StmpDoc instead. The registration functions at the end connect the
 * menu command and the customer picker, and have to run before either is used.
 */
#include "joborders/windows/MdStampeCommFinestre.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdTesti.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/principale/Principale.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmCommMN/frmCommMN.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStmpDoc.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kAnalisi = QStringLiteral("Analisi Commesse");
const QString kStampe = QStringLiteral("Stampe Commesse");

// Loads the shared arrays first, because StampRpt is handed those arrays and not the request. The
// selection goes in as a local copy, so the caller's request stays unchanged. Callers pass mode 99
// with a recordset opened for the print, 0 otherwise.
void stampa(const commesse::RichiestaStampa& r, const FonteStampa& fonte, int mode) {
  CaricaRichiesta(r);
  QString selezione = r.selezione;
  StampRpt(0, mode, 0, PathStampe + r.report + QStringLiteral(".rpt"), fonte, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
}

}  // namespace

// The loops overwrite just the positions the request has, so the emptying must come first or
// entries of the previous print could remain behind a shorter request. The arrays keep their size:
// entries beyond it are dropped.
void CaricaRichiesta(const commesse::RichiestaStampa& r) {
  SvuotaRichiesta();
  for (int i = 0; i < r.tab.size() && i < StmpTab.size(); ++i) StmpTab[i] = r.tab[i];
  for (int i = 0; i < r.frm.size() && i < StmpFrm.size(); ++i) StmpFrm[i] = r.frm[i];
  for (int i = 0; i < r.ord.size() && i < StmpOrd.size(); ++i) StmpOrd[i] = r.ord[i];
}

// The mask characters are stripped from a copy, only to see whether anything was typed: "__-__-__"
// leaves nothing and gives an invalid date. The text itself is parsed as typed, except that bare
// digits first get their dashes.
QDate DataDialogo(const MaskEdBox* box) {
  QString t = box->text().trimmed();
  QString cifre = t;
  cifre.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
  if (cifre.isEmpty()) return {};
  if (TuttoCifre(t)) t = DataCifreTrattini(t);
  return LeggiDataTesto(t, FmtData);
}

// The code is zeroed before any test, so it is 0 after a refusal as well as for an empty box; only
// the result tells the two apart. Accepted are 0 to 2147483647, the largest signed 32-bit number:
// " 12 " gives 12, while "-5", "1.5" and "2147483648" are refused.
bool CodiceDialogo(const QString& testo, qlonglong& codice) {
  codice = 0;
  const QString t = testo.trimmed();
  if (t.isEmpty()) return true;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  if (!ok || n < 0 || n > 2147483647) {
    // The callers have the hourglass on at this point, so the normal pointer is restored before
    // the message waits for the user.
    SetMousePointer(vbDefault);
    MsgBox(DizionMsg(223), vbInformation, kMorvo);
    return false;
  }
  codice = n;
  return true;
}

// ---- The job-order window's prints ---------------------------------------------------------

void frmComm::ElabStmpComm() {
  // Tab 1 is the card of a single job order; with no number loaded there is nothing to print and
  // no dialog is opened.
  const bool scheda = SSTab1->Tab() == 1;
  if (scheda && schedaNumero_ == 0) return;
  // Guarded pointer: the dialog can be destroyed while it runs modally, and it then reads as null
  // instead of dangling.
  QPointer<frmSqlXX> d = new frmSqlXX(this);
  std::shared_ptr<db::Recordset> temp;
  ErrSection s(QStringLiteral("Sect. ElabStmpComm()"));
  s.run([&] {
    d->Tag = kStampe;
    d->setWindowTitle(DizionMsg(1369));
    d->vrf->setText(scheda ? (Preventivi() ? QStringLiteral("30010") : QStringLiteral("30000")) : vrf);
    const QVector<commesse::OpzioneStampa> opzioni = commesse::OpzioniStampaComm(Preventivi(), scheda);
    // The dialog numbers its options from 1, the vector from 0: opzioni[0] becomes option 1.
    for (int i = 0; i < opzioni.size(); ++i) d->Opzione(i + 1, opzioni[i].didascalia, opzioni[i].offerta);
    d->Command6->setToolTip(DizionMsg(1138));
    d->Label3->setText(QStringLiteral("............."));
    if (scheda) {
      d->Label3->setText(DizionMsg(1371));
      DizionCmbBx(11, 10, d->Combo1, true);
    }
    // Read before the dialog opens and used again for the request, so the year shown and the year
    // printed are the same.
    const QString anno = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"))->Text().trimmed();
    d->Text1->setText(anno);
    DizionForm(2, d->objectName(), d, QString());
    d->Opt1()->setChecked(true);
    d->Opt1_Click();
    ShowModal(d);
    activateWindow();
    // The Tag set before the dialog opened doubles as its answer: only if it still holds the same
    // text afterwards does the print go on.
    if (!d || d->Tag != kStampe) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    commesse::SceltaStampaComm c;
    c.preventivi = Preventivi();
    c.scheda = scheda;
    c.opzione = d->Scelta();
    c.check1 = d->Check1->isChecked();
    c.dal = DataDialogo(d->MaskEdBox1);
    c.al = DataDialogo(d->MaskEdBox2);
    // The tests stop at the first bad code, so the user sees one message and the print is given
    // up.
    if (!CodiceDialogo(d->MaskEdBox5->text(), c.codice) || !CodiceDialogo(d->Text2->text(), c.cliente) ||
        !CodiceDialogo(d->Text3->text(), c.operatore))
      return 0;
    c.reparto = d->MaskEdBox6->text();
    c.combo1 = d->Combo1->currentText();
    c.combo1Indice = d->Combo1->currentIndex();
    c.combo1Attivo = d->Combo1->isEnabled();
    c.gruppo = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Gruppo"))->Text();
    c.anno = anno;
    const auto& testa = DatMovCtl->Recordset();
    // Document number and notes belong to the card's job order; for a print from the list they
    // keep their defaults.
    if (scheda && testa) {
      c.numeroDoc = testa->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
      c.note = testa->HasField(QStringLiteral("ANNOTAZ2")) ? testa->Value(QStringLiteral("ANNOTAZ2")).toString() : QString();
    }
    c.etichettaDescrizione = Label4->text().trimmed();
    // Entry 10 of the captions file replaces the quantity label; message 1372 serves when it is
    // empty or absent.
    c.etichettaQuantita = CommConfig.value(10).isEmpty() ? DizionMsg(1372) : CommConfig.value(10);
    c.etichettaProdotto = DizionMsg(1373);
    c.titolo1374 = DizionMsg(1374);
    c.titolo1375 = DizionMsg(1375);
    const commesse::RichiestaStampa r = commesse::ElabStmpComm(c);
    switch (r.genere) {
      case commesse::GenereStampa::VideataDati: {
        db::Recordset* l = Testa();
        if (!l || l->RecordCount() == 0) return 0;
        // The rows grid ignores edits while the documents print.
        GridMovv->Tag = QStringLiteral("X");
        db::Recordset heads;
        // The statement is rebuilt from the list's own, so the list's parameters have to be passed
        // along with it.
        heads.OpenParams(QueryAttiva(*l, r.colonneExtra, -1), l->Params(), CnComm);
        std::shared_ptr<db::Recordset> rows;
        StmpDoc(CnComm, heads, rows, TBComm, -1);
        return 0;
      }
      case commesse::GenereStampa::Elenco: {
        db::Recordset* l = Testa();
        if (!l) return 0;
        // The pointer is declared outside the lambda, which keeps this recordset alive until the
        // function ends.
        temp = std::make_shared<db::Recordset>();
        temp->OpenParams(QueryAttiva(*l, r.colonneExtra, -1), l->Params(), CnComm);
        commesse::RichiestaStampa q = r;
        // The records come from the recordset just opened, so the report gets no selection of its
        // own.
        q.selezione.clear();
        stampa(q, FonteStampa::Da(temp), 99);
        return 0;
      }
      case commesse::GenereStampa::Report:
        stampa(r, FonteStampa{}, 0);
        return 0;
      default:
        return 0;
    }
  });
  // Stands after the section so that each early return inside it, once the dialog was created,
  // also gives the rows grid back to editing.
  GridMovv->Tag.clear();
  delete d.data();
}

// ---- "Analisi Commesse" ----------------------------------------------------------------------

int ElabAnalComm(MainFrame* main, const QString& caption) {
  // Returns -1 when right 7 is missing, otherwise the section's result; a cancelled dialog or a
  // year without tables gives 0.
  if (!VerifUT(7)) return -1;
  QPointer<frmSqlXX> d = new frmSqlXX(dynamic_cast<QWidget*>(main));
  ErrSection s(QStringLiteral("Sect. ElabAnalComm()"));
  const int r = s.run([&] {
    d->Tag = kAnalisi;
    d->setWindowTitle(caption);
    const QStringList opzioni = commesse::OpzioniAnalisi();
    for (int i = 0; i < opzioni.size(); ++i) d->Opzione(i + 1, opzioni[i], true);
    d->Command6->setToolTip(DizionMsg(1138));
    // AnnoSfx holds the two year digits: "24" proposes 2024.
    d->Text1->setText(QStringLiteral("20") + AnnoSfx);
    d->vrf->setText(QStringLiteral("3010"));
    DizionForm(2, d->objectName(), d, QString());
    d->Opt1()->setChecked(true);
    d->Opt1_Click();
    ShowModal(d);
    if (auto* w = dynamic_cast<QWidget*>(main)) w->activateWindow();
    if (!d || d->Tag != kAnalisi) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    commesse::SceltaAnalisi a;
    a.opzione = d->Scelta();
    a.dal = DataDialogo(d->MaskEdBox1);
    a.al = DataDialogo(d->MaskEdBox2);
    a.dataLav = LeggiDataTesto(DataCifreTrattini(DataLav), FmtData);
    a.stileData = StileData;
    if (!CodiceDialogo(d->MaskEdBox5->text(), a.centro) || !CodiceDialogo(d->Text3->text(), a.operatore) ||
        !CodiceDialogo(d->Text2->text(), a.cliente))
      return 0;
    a.reparto = d->MaskEdBox6->text();
    const commesse::RichiestaAnalisi q = commesse::ElabAnalComm(a);
    if (q.stampa.report.isEmpty()) return 0;
    // The year's job-order tables.
    const QString yy = QStringLiteral("%1").arg(q.anno % 100, 2, 10, QLatin1Char('0'));
    // The year has to appear among the tbCom tables and also have its tbComm table. Without this
    // test the analysis would query tables that do not exist; instead message 551 names the year.
    if (!AnniTabelle(ContestoDaGlobali(), QStringLiteral("COMMESSE"), QStringLiteral("tbCom")).contains(QString::number(q.anno)) ||
        !EsisteTabella(*Catalogo::Commesse().connessione(), QStringLiteral("tbComm") + yy)) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(551) + QStringLiteral(" (%1)!").arg(q.anno), vbInformation, kMorvo);
      return 0;
    }
    // A summary brings its own SQL and parameters, opened here as the report's source; the other
    // analyses go to the report with their selection and no recordset.
    if (q.stampa.genere == commesse::GenereStampa::Elenco) {
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(q.riepilogo.sql, q.riepilogo.params, Catalogo::Commesse().connessione());
      commesse::RichiestaStampa p = q.stampa;
      p.selezione.clear();
      stampa(p, FonteStampa::Da(rs), 99);
      return 0;
    }
    stampa(q.stampa, FonteStampa{}, 0);
    return 0;
  });
  delete d.data();
  return r;
}

// ---- The picking-list window's print ---------------------------------------------------------

void ElabStmp(const FinestraStampaLista& f) {
  // Same course as the job-order window's print, but everything about the window comes in through
  // `f`, so this function needs no knowledge of the window's class.
  QPointer<frmSqlXX> d = new frmSqlXX(f.finestra);
  ErrSection s(QStringLiteral("Sect. ElabStmp()"));
  s.run([&] {
    d->Tag = kStampe;
    d->setWindowTitle(DizionMsg(1369));
    d->vrf->setText(f.scheda ? QStringLiteral("30020") : QStringLiteral("3002"));
    const QVector<commesse::OpzioneStampa> opzioni = commesse::OpzioniStampaLista(f.scheda);
    for (int i = 0; i < opzioni.size(); ++i) d->Opzione(i + 1, opzioni[i].didascalia, opzioni[i].offerta);
    d->Label3->setText(f.scheda ? QStringLiteral("Stampa record") : QStringLiteral("............."));
    // The combo is filled for the card only; its index is read back in either case.
    if (f.scheda) DizionCmbBx(11, 1, d->Combo1, true);
    d->Text1->setText(QStringLiteral("20") + f.annoSfx);
    DizionForm(2, d->objectName(), d, QString());
    d->Opt1()->setChecked(true);
    d->Opt1_Click();
    ShowModal(d);
    if (f.finestra) f.finestra->activateWindow();
    if (!d || d->Tag != kStampe) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    commesse::SceltaStampaLista c;
    c.scheda = f.scheda;
    c.opzione = d->Scelta();
    c.dal = DataDialogo(d->MaskEdBox1);
    c.al = DataDialogo(d->MaskEdBox2);
    c.posizione = d->MaskEdBox6->text();
    c.combo1Indice = d->Combo1->currentIndex();
    c.annoSfx = f.annoSfx;
    c.numeroDoc = f.numeroDoc;
    c.tipoLista = f.tipoLista;
    c.ordine2 = f.ordine2;
    const commesse::RichiestaStampa r = commesse::ElabStmpLista(c);
    switch (r.genere) {
      case commesse::GenereStampa::VideataDati: {
        // A window without a list control counts as having no records: nothing is printed and no
        // message appears.
        const auto& l = f.elenco ? f.elenco->Recordset() : nullptr;
        if (!l || l->RecordCount() == 0) return 0;
        auto cn = Catalogo::Commesse().connessione();
        db::Recordset heads;
        heads.OpenParams(QueryAttiva(*l, r.colonneExtra, -1), l->Params(), cn);
        std::shared_ptr<db::Recordset> rows;
        StmpDoc(cn, heads, rows, QStringLiteral("tbComm") + f.annoSfx, -1);
        return 0;
      }
      case commesse::GenereStampa::DatiLista:
        // Here the window's data control itself is the source; no second query is run.
        stampa(r, FonteStampa::Da(f.elenco), 0);
        return 0;
      case commesse::GenereStampa::Report:
        stampa(r, FonteStampa{}, 0);
        return 0;
      default:
        return 0;
    }
  });
  delete d.data();
}

void RegistraStampeComm() {
  Principale::RegistraAzione(kAnalisi, [](Principale* main, Tool*, const QString& text) {
    ElabAnalComm(main, text);
    // The dialog is modal: the command stays usable afterwards.
    return -1;
  });
  // The customer picker of the job orders' print dialogs.
  frmSqlXX::ScegliCliente = [](QWidget* parent, qlonglong& code, QString& name) {
    // Code and name are written only if the picker ends hidden, still alive and on a valid record.
    // The result is true only for a code above 0, so the caller has to test it before using either
    // value.
    QPointer<frmSeekCF> picker = new frmSeekCF(parent);
    bool chosen = false;
    if (ApriSeekCF(picker, QStringLiteral("C"), QStringLiteral("0")) == 0 && picker) {
      ShowModal(picker);
      if (picker && picker->stato() == frmSeekCF::Nascosta) {
        const auto& rs = picker->DatSeekCF->Recordset();
        if (rs && rs->IsOpen() && !rs->Eof() && !rs->Bof()) {
          code = rs->Value(QStringLiteral("CODICE")).toLongLong();
          name = rs->Value(QStringLiteral("NOMINATIVO")).toString().trimmed();
          chosen = code > 0;
        }
      }
    }
    // The picker is only hidden after a choice, so it is deleted here; if it is already gone the
    // pointer is null and the delete does nothing.
    delete picker.data();
    return chosen;
  };
}

void RegistraMonitorElenchiComm() {
  RegistraMonitorComm();
  RegistraElenchiComm();
  RegistraStampeComm();
}
